// Reading a directory on Linux for KxFileList, with the C library's directory functions
// and stat.

#include <dirent.h>
#include <string.h>
#include <sys/stat.h>
#include <wchar.h>

#include "os/kxfileinfo.h"
#include "os/kxfileio.h"

namespace {
// A name ending in one "/" opens as the same name without it ("/" stays "/"). A backslash
// is an ordinary character of a name.
KxString DirectoryToOpen(const char *dir)
{
    KxString open(dir);
    const long length = open.Strlen();
    if (2 <= length && open[length - 1] == '/') {
        open.Set(length - 1, dir);
    }
    return open;
}

// A name that could not be stored on disk: empty, "." or "..", or holding a '/'. Names that
// are not valid UTF-8 can decode to such a name (a cut, or an overlong form of '.' or '/'),
// which would then name the directory itself, its parent or a path outside it.
bool NamesAnotherPlace(const KxWString &name)
{
    const wchar_t *text = name.Txt();
    if (text[0] == 0 || wcscmp(text, L".") == 0 || wcscmp(text, L"..") == 0) {
        return true;
    }
    return wcschr(text, L'/') != nullptr;
}
}  // namespace

// Entries whose status cannot be asked (a link to a missing target, an entry removed
// meanwhile) are left out rather than listed with made-up values, and so are entries
// whose decoded name would name another place. Each entry keeps the bytes of its name as
// stored on disk as its system name, which may not be valid UTF-8. The entries are gathered
// apart and replace the previous listing only once all are kept.
KXRESULT KxFileList::FindFileList(const char *dir, const char *prefix, const char *postfix)
{
    const char *dirArg = dir != nullptr ? dir : "";
    DIR *dp = opendir(DirectoryToOpen(dirArg).Txt());
    if (dp == nullptr) {
        return KXERR;
    }

    KxFileList listing;
    listing.BeginListing(dirArg, prefix, postfix);
    KXRESULT result = KXOK;

    KxString path;
    KxWString name;
    for (struct dirent *entry = readdir(dp); entry != nullptr; entry = readdir(dp)) {
        if (entry->d_ino == 0 || strcmp(entry->d_name, ".") == 0 || strcmp(entry->d_name, "..") == 0) {
            continue;
        }
        path.MakeFullPathName(dirArg, entry->d_name);
        struct stat status;
        if (stat(path.Txt(), &status) != 0) {
            continue;
        }
        KxSystemEncodingToUnicode(name, entry->d_name);
        if (NamesAnotherPlace(name)) {
            continue;
        }
        const uint64_t size = S_ISDIR(status.st_mode) ? 0 : (uint64_t)status.st_size & 0x7fffffffffffffffULL;
        if (listing.AddEntry(name.Txt(), entry->d_name, S_ISDIR(status.st_mode) ? KXTRUE : KXFALSE, size >> 32, size & 0xffffffffULL) != KXOK) {
            result = KXERR;
            break;
        }
    }
    closedir(dp);
    if (result == KXOK) {
        TakeListing(listing);
    }
    return result;
}
