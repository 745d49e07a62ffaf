#ifndef KX_OS_KXFILEIO_H
#define KX_OS_KXFILEIO_H

// File and directory operations on names. Inside the system a name is wide text (one
// code point per wchar_t); the operating system takes bytes in its own encoding, which
// on Linux is always UTF-8. Every operation on a name comes as two overloads: the byte
// form hands a name already in the system encoding to the C library unchanged, the wide
// form converts the name first and then does exactly what the byte form does. A null
// name is the empty name, which the C library rejects as a missing file. Nothing here
// prints a message; errno is left as the failing call set it. Main thread only: the
// working directory is process-wide.

#include <stdio.h>

#include "base/kxarray.h"
#include "base/kxdefs.h"
#include "base/kxstring.h"

KXRESULT KxUnicodeToSystemEncoding(KxString &out, const wchar_t *text);  // out = system-encoding form of text (null gives ""); always KXOK
KXRESULT KxSystemEncodingToUnicode(KxWString &out, const char *text);    // out = wide form of text (null gives ""); always KXOK

namespace KxFileIO {
FILE *Fopen(const char *fn, const char *mode);     // fopen; null when the file does not open
FILE *Fopen(const wchar_t *fn, const char *mode);  // the same on a wide name

KXRESULT ChDir(const char *dir);     // makes dir the working directory
KXRESULT ChDir(const wchar_t *dir);  // the same on a wide name

KXRESULT MkDir(const char *dir);     // creates one directory, mode 0755 less the umask; KXERR also when it exists
KXRESULT MkDir(const wchar_t *dir);  // the same on a wide name

KXRESULT Remove(const char *fn);     // removes a file or an empty directory
KXRESULT Remove(const wchar_t *fn);  // the same on a wide name

KXRESULT Rename(const char *from, const char *to);        // rename: to, when it exists, replaced in one step
KXRESULT Rename(const wchar_t *from, const wchar_t *to);  // the same on wide names

const char *Getcwd(KxString &cwd);      // cwd = working directory, any length ("" when it cannot be told); returns its text
const wchar_t *Getcwd(KxWString &cwd);  // the same, decoded to wide text
KxWString Getcwd(void);                 // the working directory as a new wide string

KxWString GetRealPath(const wchar_t *path);  // absolute canonical form (links followed); the path itself when it cannot be resolved

KXBOOL CheckFileExist(const char *fn);     // KXTRUE when fn opens for reading ("rb")
KXBOOL CheckFileExist(const wchar_t *fn);  // the same on a wide name

// An open C stream owned by the object and closed when it is destroyed, so that a reader
// may return from anywhere without leaking the stream. The mode's first character decides
// what the whole-file operations allow: 'r' reading, 'w' writing; any other mode (such as
// "a") allows neither, the stream is then used through Fp() only. One thread at a time.
class File {
public:
    File();                                     // holds no file
    File(const char *fn, const char *mode);     // opens fn; holds no file when it does not open
    File(const wchar_t *fn, const char *mode);  // the same on a wide name
    File(File &&incoming);                      // takes over incoming's stream
    File &operator=(File &&incoming);           // closes the own stream, then takes over incoming's
    File(const File &) = delete;
    File &operator=(const File &) = delete;
    virtual ~File();  // closes the stream

    void MoveFrom(File &incoming);  // as the move assignment

    File *Fopen(const char *fn, const char *mode);     // opens fn when no file is held; this on success, else null
    File *Fopen(const wchar_t *fn, const char *mode);  // the same on a wide name
    KXRESULT Fclose(void);                             // closes the held file; KXERR when fclose failed (data not written)
    FILE *Fp(void) const;                              // the held stream, or null

    KxArray<unsigned char> Fread(void);                    // the whole file from its first byte ('r' modes)
    KXRESULT Fwrite(KxConstArrayMask<unsigned char> dat);  // writes and flushes dat ('w' modes); KXERR unless all is written
    KxArray<KxString> ReadText(void);                      // the lines from the current position ('r' modes)
    KXRESULT WriteText(KxConstArrayMask<KxString> text);   // each line and a line feed, flushed ('w' modes); KXERR unless all is written

private:
    FILE *fp;           // null when no file is held
    KxString openMode;  // mode the held file was opened with; "" when none was opened
};

// A file that replaces another only once it is whole. Open makes a new file under a
// temporary name "<target>.XXXXXX" in the target's own directory (mkstemp: never an
// existing file); the caller writes it through Fp(). Commit flushes it to the disk,
// closes it and renames it over the target, which until then stays exactly as it was;
// when any of these fails, or the object goes without Commit, the temporary is removed
// and the target is untouched. A target that is a symbolic link is replaced where the
// link points. The new file gets the old target's permission bits, or those a plain
// fopen would give (0666 less the umask). Main thread only (the umask is read by setting it).
class ReplacingFile {
public:
    ReplacingFile() = default;
    ReplacingFile(const ReplacingFile &) = delete;
    ReplacingFile &operator=(const ReplacingFile &) = delete;
    ~ReplacingFile();  // Discard

    FILE *Open(const char *target);      // the temporary opened for writing; null (errno kept) when it cannot be made or one is open
    FILE *Open(const wchar_t *target);   // the same on a wide name
    FILE *Fp(void) const { return fp; }  // the open temporary, or null
    KXRESULT Commit(void);               // flushed, synced, closed and renamed over the target; KXERR when any step failed
    void Discard(void);                  // the temporary closed and removed; the target untouched

private:
    FILE *fp = nullptr;   // the open temporary
    KxString tempName;    // its name; empty when none exists
    KxString targetName;  // what it replaces (links resolved)
};
}  // namespace KxFileIO

#endif
