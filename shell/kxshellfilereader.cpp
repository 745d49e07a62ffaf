/*
 * Reads a text file line by line for parsers and offers whole-file read and write helpers built on
 * callbacks. ReadLine overwrites one line buffer and fills a table of pointers into it, so words
 * from GetWord last only until the next ReadLine. Callers loop until ReadLine gives KXFALSE, then
 * ask CheckEnd whether that was the true end or a failure.
 */
#include "shell/kxshellfilereader.h"

#include <ctype.h>
#include <limits.h>
#include <string.h>
#include <sys/stat.h>

#include "base/kxprintf.h"
#include "base/kxstringutil.h"

KxShellFileReader::KxShellFileReader(const char *fn) : file(fn, "r"), nWord(0), lineNumber(0), lineLost(KXFALSE)
{
    fileName.Set(fn);
}

KXBOOL KxShellFileReader::IsOpen(void) const
{
    return file.Fp() != nullptr ? KXTRUE : KXFALSE;
}

long long KxShellFileReader::GetFileSize(void) const
{
    struct stat st;
    // Asks the open descriptor, not the name, so the answer concerns the very file being read.
    if (file.Fp() == nullptr || fstat(fileno(file.Fp()), &st) != 0 || !S_ISREG(st.st_mode)) {
        return -1;
    }
    return (long long)st.st_size;
}

long long KxShellFileReader::GetPosition(void) const
{
    return file.Fp() != nullptr ? (long long)ftello(file.Fp()) : -1;
}

KXBOOL KxShellFileReader::ReadLine(KXBOOL cutAtHash)
{
    // Cleared before the read, so after a failure GetWord gives "" and not pointers into an
    // overwritten buffer.
    nWord = 0;
    if (line.Fgets(file.Fp()) == nullptr) {
        return KXFALSE;
    }
    ++lineNumber;
    char *text = line.GetArray();
    if (cutAtHash == KXTRUE) {
        char *hash = strchr(text, '#');
        if (hash != nullptr) {
            *hash = 0;
        }
    }
    // A word takes at least one byte and one separator, so this many slots hold every word.
    const size_t length = strlen(text);
    // For "a b c", length 5 gives 5 / 2 + 1 = 3 slots; the cap keeps the cast to int below in
    // range.
    const long maxWord = (long)(length < (size_t)INT_MAX ? length / 2 + 1 : INT_MAX / 2);
    if (words.Alloc(maxWord + 1, KXFALSE) != KXOK) {
        // Remembered because feof may already be true on a last line without a newline, and
        // CheckEnd would then report success.
        lineLost = KXTRUE;
        return KXFALSE;
    }
    KxArguments(&nWord, words.GetArray(), (int)maxWord, text);
    return KXTRUE;
}

// The line reader stops alike at the end of the file, on a read error (a directory, a
// failing disk) and when a line cannot be held; only the first is a complete read.
KXRESULT KxShellFileReader::CheckEnd(const char *who) const
{
    FILE *fp = file.Fp();
    if (lineLost != KXTRUE && fp != nullptr && feof(fp) != 0 && ferror(fp) == 0) {
        return KXOK;
    }
    ErrOut(who, "  The file could not be read to its end.\n");
    return KXERR;
}

int KxShellFileReader::GetNumWord(void) const
{
    return nWord;
}

const char *KxShellFileReader::GetWord(int i) const
{
    return (0 <= i && i < nWord) ? words[i] : "";
}

char KxShellFileReader::GetKeyLetter(void) const
{
    // The cast keeps bytes above 127 from reaching toupper as negative values; a line without
    // words gives 0.
    return (char)toupper((unsigned char)GetWord(0)[0]);
}

long KxShellFileReader::GetLineNumber(void) const
{
    return lineNumber;
}

void KxShellFileReader::ErrOut(const char *who, const char *reason, const char *more) const
{
    KxErrOut("%s\n", who);
    KxErrOut("%s", reason);
    if (more != nullptr) {
        KxErrOut("%s", more);
    }
    KxErrOut("  (%s line %ld)\n", fileName.Txt(), lineNumber);
}

KXRESULT KxReadShellTextFile(const char *fn, const std::function<KXRESULT(KxTextInputStream &)> &read)
{
    KxFileIO::File file(fn, "r");
    if (file.Fp() == nullptr) {
        return KXERR;
    }
    KxTextFileInputStream in(file.Fp());
    return read(in);
}

KXRESULT KxWriteShellTextFile(const char *fn, const std::function<KXRESULT(KxTextOutputStream &)> &write)
{
    KxFileIO::File file(fn, "w");
    if (file.Fp() == nullptr) {
        return KXERR;
    }
    KxTextFileOutputStream out(file.Fp());
    KXRESULT res = write(out);
    if (out.WriteFailed() == KXTRUE || ferror(file.Fp()) != 0) {
        res = KXERR;
    }
    // Fclose runs even after a failed write, and buffered text may fail only when flushed here.
    return file.Fclose() == KXOK ? res : KXERR;
}
