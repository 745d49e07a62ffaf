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
    KXRESULT ReadOutsideFace(KxShell &shell, char kind, KxArray<KxShellVertexHandle> *roundVertex);
    KXRESULT ReadInsideFace(KxShell &shell, char kind, KxArray<KxShellPolygonHandle> *brightPolygon);
    KXRESULT CloseFace(KxShell &shell, KxArray<KxShellPolygonHandle> *brightPolygon);

    KxWordList args{" \t", ""};               // words of the current line
    int inPolygon;                            // a face is open
    KxShellPolygonHandle plHd;                // polygon of the last face closed with three or more vertices
    int bright;                               // the open face is bright
    KxArray<KxShellVertexHandle, 16> plVtHd;  // vertices of the open face
    KxArray<KxShellVertexHandle> vtHdList;    // vertices created by this read, in file order
    KxColor color;                            // colour of the open face
    KxVec3 normal;                            // normal of the open face
    int nErrorMessage;                        // messages asked for so far
};

double KxSrfNumber(const char *word);  // leading decimal number of a word, 0 when it has none
long KxSrfInteger(const char *word);   // leading integer of a word (clamped to the long range), 0 when none

#endif
