// The Linux calls behind KxFileIO: every function that hands a name to the C library.

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "os/kxfileio.h"

namespace {
// The C library rejects "" as a missing file; a null name is taken as that.
const char *NameOrEmpty(const char *fn)
{
    return fn != nullptr ? fn : "";
}

KxString SystemName(const wchar_t *fn)
{
    KxString sys;
    KxUnicodeToSystemEncoding(sys, fn);
    return sys;
}

KXRESULT ResultOf(int status)
{
    return status == 0 ? KXOK : KXERR;
}
}  // namespace

FILE *KxFileIO::Fopen(const char *fn, const char *mode)
{
    return fopen(NameOrEmpty(fn), mode);
}

FILE *KxFileIO::Fopen(const wchar_t *fn, const char *mode)
{
    return Fopen(SystemName(fn).Txt(), mode);
}

KXRESULT KxFileIO::ChDir(const char *dir)
{
    return ResultOf(chdir(NameOrEmpty(dir)));
}

KXRESULT KxFileIO::ChDir(const wchar_t *dir)
{
    return ChDir(SystemName(dir).Txt());
}

KXRESULT KxFileIO::MkDir(const char *dir)
{
    return ResultOf(mkdir(NameOrEmpty(dir), 0755));
}

KXRESULT KxFileIO::MkDir(const wchar_t *dir)
{
    return MkDir(SystemName(dir).Txt());
}

KXRESULT KxFileIO::Remove(const char *fn)
{
    return ResultOf(remove(NameOrEmpty(fn)));
}

KXRESULT KxFileIO::Remove(const wchar_t *fn)
{
    return Remove(SystemName(fn).Txt());
}

KXRESULT KxFileIO::Rename(const char *from, const char *to)
{
    return ResultOf(rename(NameOrEmpty(from), NameOrEmpty(to)));
}

KXRESULT KxFileIO::Rename(const wchar_t *from, const wchar_t *to)
{
    return Rename(SystemName(from).Txt(), SystemName(to).Txt());
}

KxFileIO::ReplacingFile::~ReplacingFile()
{
    Discard();
}

FILE *KxFileIO::ReplacingFile::Open(const wchar_t *target)
{
    return Open(SystemName(target).Txt());
}

FILE *KxFileIO::ReplacingFile::Open(const char *target)
{
    if (fp != nullptr || tempName.Strlen() > 0) {
        errno = EBUSY;
        return nullptr;
    }
    targetName.Set(NameOrEmpty(target));
    if (targetName.Strlen() == 0) {
        errno = ENOENT;
        return nullptr;
    }
    // Writing through a link has always replaced the file it points to; keep that.
    struct stat st;
    if (lstat(targetName.Txt(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char *real = realpath(targetName.Txt(), nullptr);
        if (real != nullptr) {
            targetName.Set(real);
            free(real);
        }
    }
    mode_t mode;
    if (stat(targetName.Txt(), &st) == 0 && S_ISREG(st.st_mode)) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }

    KxString pattern(targetName);
    pattern.Append(".XXXXXX");
    const int fd = mkstemp(pattern.GetArray());
    if (fd < 0) {
        return nullptr;
    }
    tempName.Set(pattern.Txt());
    fchmod(fd, mode);  // a failure leaves the private 0600 of mkstemp, which is still safe
    fp = fdopen(fd, "w");
    if (fp == nullptr) {
        const int err = errno;
        close(fd);
        unlink(tempName.Txt());
        tempName.Set("");
        errno = err;
    }
    return fp;
}

KXRESULT KxFileIO::ReplacingFile::Commit(void)
{
    if (fp == nullptr) {
        Discard();
        return KXERR;
    }
    KXBOOL good = (ferror(fp) == 0 && fflush(fp) == 0 && fsync(fileno(fp)) == 0) ? KXTRUE : KXFALSE;
    if (fclose(fp) != 0) {
        good = KXFALSE;
    }
    fp = nullptr;
    if (good == KXTRUE && rename(tempName.Txt(), targetName.Txt()) == 0) {
        tempName.Set("");
        return KXOK;
    }
    const int err = errno;
    Discard();
    errno = err;
    return KXERR;
}

void KxFileIO::ReplacingFile::Discard(void)
{
    if (fp != nullptr) {
        fclose(fp);
        fp = nullptr;
    }
    if (tempName.Strlen() > 0) {
        unlink(tempName.Txt());
        tempName.Set("");
    }
}

// The buffer grows until getcwd fits, so a working directory of any length is told.
// When the C library cannot tell it (the directory was removed, no permission on a
// parent, no memory) cwd becomes "".
const char *KxFileIO::Getcwd(KxString &cwd)
{
    KxString buf;
    for (long size = 256; buf.Alloc(size, KXFALSE) == KXOK; size *= 2) {
        if (getcwd(buf.GetArray(), size) != nullptr) {
            cwd.Set(buf.GetArray());
            return cwd.Txt();
        }
        if (ERANGE != errno) {
            break;
        }
    }
    cwd.Set("");
    return cwd.Txt();
}

const wchar_t *KxFileIO::Getcwd(KxWString &cwd)
{
    KxString sys;
    Getcwd(sys);
    KxSystemEncodingToUnicode(cwd, sys.Txt());
    return cwd.Txt();
}

KxWString KxFileIO::GetRealPath(const wchar_t *path)
{
    KxWString result(path);
    char *real = realpath(SystemName(path).Txt(), nullptr);
    if (real != nullptr) {
        KxSystemEncodingToUnicode(result, real);
        free(real);
    }
    return result;
}
