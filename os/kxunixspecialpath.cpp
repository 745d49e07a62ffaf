// The Linux flavour of the special directories: the program file is the target of
// "/proc/self/exe", the home directory is HOME, and there is no all-users directory.

#include <stdlib.h>
#include <unistd.h>

#include "os/kxfileio.h"
#include "os/kxspecialpath.h"

namespace {
// The target of "/proc/self/exe" in a buffer that grows until the whole target fits.
KXRESULT ReadProgramFileName(KxString &path)
{
    KxString buf;
    for (long size = 256; buf.Alloc(size, KXFALSE) == KXOK; size *= 2) {
        const ssize_t length = readlink("/proc/self/exe", buf.GetArray(), size);
        if (length < 0) {
            return KXERR;
        }
        if (length < size) {
            path.Set(length, buf.GetArray());
            return KXOK;
        }
    }
    return KXERR;
}

// Everything up to and including the last '/' ("" without one). On Linux only '/'
// separates: ':' and '\' are ordinary characters of a file name. A byte of a UTF-8
// sequence is never below 0x80, so no '/' hides inside a character.
void CutToDirectoryPart(KxString &path)
{
    const char *name = path.Txt();
    long dirLength = 0;
    for (long i = 0; i < path.Strlen(); ++i) {
        if (name[i] == '/') {
            dirLength = i + 1;
        }
    }
    path.Set(dirLength, name);
}

// HOME joined with one of its subdirectories, which is created when missing; whether the
// creation succeeds is not examined. KXERR without HOME.
KXRESULT GetHomeSubdirectory(KxString &path, const char *subdir)
{
    const char *home = getenv("HOME");
    if (home == nullptr) {
        return KXERR;
    }
    KxString joined(home);
    const long length = joined.Strlen();
    if (length == 0 || joined[length - 1] != '/') {
        joined.Append("/");
    }
    joined.Append(subdir);
    KxFileIO::MkDir(joined.Txt());
    path.Set(joined.Txt());
    return KXOK;
}

template <class GetBytes>
KXRESULT DecodedForm(KxWString &path, GetBytes getBytes)
{
    KxString bytes;
    if (getBytes(bytes) != KXOK) {
        return KXERR;
    }
    path.SetUTF8String(bytes.Txt());
    return KXOK;
}
}  // namespace

KXRESULT KxSpecialPath::GetProgramFileName(KxString &path)
{
    return ReadProgramFileName(path);
}

KXRESULT KxSpecialPath::GetProgramFileName(KxWString &path)
{
    return DecodedForm(path, [](KxString &bytes) { return GetProgramFileName(bytes); });
}

KXRESULT KxSpecialPath::GetProgramBaseDir(KxString &path)
{
    KxString fn;
    if (ReadProgramFileName(fn) != KXOK) {
        return KXERR;
    }
    CutToDirectoryPart(fn);
    path.Set(fn.Txt());
    return KXOK;
}

KXRESULT KxSpecialPath::GetProgramBaseDir(KxWString &path)
{
    return DecodedForm(path, [](KxString &bytes) { return GetProgramBaseDir(bytes); });
}

KXRESULT KxSpecialPath::GetUserDir(KxString &path)
{
    const char *home = getenv("HOME");
    if (home == nullptr) {
        return KXERR;
    }
    path.Set(home);
    return KXOK;
}

KXRESULT KxSpecialPath::GetUserDir(KxWString &path)
{
    return DecodedForm(path, [](KxString &bytes) { return GetUserDir(bytes); });
}

KXRESULT KxSpecialPath::GetUserDocDir(KxString &path)
{
    return GetHomeSubdirectory(path, "Documents");
}

KXRESULT KxSpecialPath::GetUserDocDir(KxWString &path)
{
    return DecodedForm(path, [](KxString &bytes) { return GetUserDocDir(bytes); });
}

KXRESULT KxSpecialPath::GetUserAppDataDir(KxString &path)
{
    return GetHomeSubdirectory(path, "ApplicationData");
}

KXRESULT KxSpecialPath::GetUserAppDataDir(KxWString &path)
{
    return DecodedForm(path, [](KxString &bytes) { return GetUserAppDataDir(bytes); });
}

KXRESULT KxSpecialPath::GetAllUsersDir(KxString &)
{
    return KXERR;
}

KXRESULT KxSpecialPath::GetAllUsersDir(KxWString &)
{
    return KXERR;
}
