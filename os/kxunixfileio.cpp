// The Linux calls behind KxFileIO: every function that hands a name to the C library.

#include <errno.h>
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
