#ifndef KX_SHELL_KXSHELLREADSRFVARIABLE_H
#define KX_SHELL_KXSHELLREADSRFVARIABLE_H

#include "base/kxarray.h"
#include "base/kxcolor.h"
#include "base/kxstring.h"
#include "base/kxvec3.h"
#include "base/kxwordlist.h"
#include "shell/kxshell.h"

// State of one mesh-text read, line by line, into a shell. Face indices refer to the
// vertices this read created, in the order of their lines. Messages about bad lines are
// limited to ten per read.
class KxShellReadSrfVariable {
public:
    KxShellReadSrfVariable();  // no open face, nothing read
    KXRESULT ReadOneLine(KxShell &shell, const char *line, KxArray<KxShellPolygonHandle> *brightPolygon,
                         KxArray<KxShellVertexHandle> *roundVertex);  // one line; KXERR when not accepted
    void PrintErrorMessage(const char *msg);                          // prints within the limit
    int GetNumErrorMessage(void) const;                               // messages this read has asked for

private:
    KXRESULT ReadOutsideFace(KxShell &shell, char kind, const char *const word[], long nWord, KxArray<KxShellVertexHandle> *roundVertex);
    KXRESULT ReadInsideFace(KxShell &shell, char kind, const char *const word[], long nWord, KxArray<KxShellPolygonHandle> *brightPolygon);
    KXRESULT CloseFace(KxShell &shell, KxArray<KxShellPolygonHandle> *brightPolygon);

    KxWordList args{" \t", ""};               // words of the current line when it needs the whole split
    int inPolygon;                            // a face is open
    KxShellPolygonHandle plHd;                // polygon of the last face closed with three or more vertices
    int bright;                               // the open face is bright
    KxArray<KxShellVertexHandle, 16> plVtHd;  // vertices of the open face
    KxArray<KxShellVertexHandle> vtHdList;    // vertices created by this read, in file order
    KxColor color;                            // colour of the open face
    KxVec3 normal;                            // normal of the open face
    int nErrorMessage;                        // messages asked for so far
};

// The leading decimal number of a word, correctly rounded; "nan", "inf" and "infinity" (any
// case, signed) give NaN and infinity as the C library reads them, so that a reader can
// refuse them; 0 when the word has no number.
double KxSrfNumber(const char *word);
double KxSrfNumber(const char *word, const char *&end);                     // the same; end is past the bytes read, word when none
double KxSrfNumber(const char *word, const char *&end, const char *limit);  // the same; the bytes before limit may be read (null: none)
long KxSrfInteger(const char *word);                                        // leading integer of a word (clamped to the long range), 0 when none
long KxSrfInteger(const char *word, const char *&end);                      // the same; end is past the digits, word when none

// The words of a line as KxWordList splits it at blanks and tabs (and commas when
// commasSeparate), found where they lie: the starts of at most maxWord words go to word.
// Nothing cuts the words off, so a word may be read only by KxSrfNumber, KxSrfInteger or
// its first byte, which stop where the word ends. Answers the number of words, or -1 when
// the line needs the whole split: a word opens with a double quote, a comma separates, or
// there are more than maxWord words.
long KxSrfWordStarts(const char *line, bool commasSeparate, const char *word[], long maxWord);

#endif
