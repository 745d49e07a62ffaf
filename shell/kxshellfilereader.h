#ifndef KX_SHELL_KXSHELLFILEREADER_H
#define KX_SHELL_KXSHELLFILEREADER_H

#include <functional>

#include "base/kxarray.h"
#include "base/kxdefs.h"
#include "base/kxstring.h"
#include "base/kxtextinputstream.h"
#include "base/kxtextoutputstream.h"
#include "os/kxfileio.h"

// Reads a mesh exchange file by name, one line at a time. A line may be of any length; it
// is split in place into words as KxArguments splits (at blanks and tabs, a word that
// begins with a double quote running to the next one, trailing control bytes dropped).
// Messages about a line end with the file's name and the line's number, so that a user
// can find what was refused. One thread at a time.
class KxShellFileReader {
public:
    explicit KxShellFileReader(const char *fn);  // opens fn for reading as text
    KXBOOL IsOpen(void) const;                   // the file opened
    long long GetFileSize(void) const;           // bytes in the file; -1 when it is no regular file
    long long GetPosition(void) const;           // bytes read so far; -1 when unknown
    KXBOOL ReadLine(KXBOOL cutAtHash);           // next line into words (cut at its first "#" if asked); KXFALSE when no line follows
    KXRESULT CheckEnd(const char *who) const;    // after the last line: KXERR with a message unless the file was read to its end
    int GetNumWord(void) const;                  // words of the current line
    const char *GetWord(int i) const;            // word i of the current line; "" past the last
    char GetKeyLetter(void) const;               // first character of the first word, a to z as A to Z
    long GetLineNumber(void) const;              // 1-based number of the current line
    void ErrOut(const char *who, const char *reason, const char *more = nullptr) const;  // who, reasons, file and line

private:
    KxFileIO::File file;
    KxString fileName;
    KxString line;              // the current line, cut into words in place
    KxArray<char *, 32> words;  // the words, pointing into line
    int nWord;
    long lineNumber;
    KXBOOL lineLost;  // a line could not be held in memory
};

KXRESULT KxReadShellTextFile(const char *fn,
                             const std::function<KXRESULT(KxTextInputStream &)> &read);  // read's answer on fn's text; KXERR when fn does not open
KXRESULT KxWriteShellTextFile(const char *fn, const std::function<KXRESULT(KxTextOutputStream &)>
                                                  &write);  // replaces fn with what write writes; KXERR when it cannot open, a write fails or the close fails

#endif
