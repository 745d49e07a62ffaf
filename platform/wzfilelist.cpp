/*
 * Splits one KxFileList scan of a directory into the caller's arrays of base names, with
 * directories either dropped or kept apart.
 */
#include "platform/wzfilelist.h"

#include "os/kxfileinfo.h"

KXRESULT WzFindFileList(KxArray<KxWString> &list, const wchar_t *dir, const wchar_t *prefix, const wchar_t *extension)
{
    KxFileList listing;
    if (listing.FindFileList(dir, prefix, extension) != KXOK) {
        return KXERR;
    }
    list.CleanUp();
    for (long i = 0; i < listing.GetN(); ++i) {
        // A failed Append returns KXERR with the old contents already gone and the list holding
        // only the names before it.
        if (listing.IsDirectory(i) != KXTRUE && list.Append(listing.GetBaseNameW(i)) != KXOK) {
            return KXERR;
        }
    }
    return KXOK;
}

KXRESULT WzFindFileDirList(KxArray<KxWString> &files, KxArray<KxWString> &dirs, const wchar_t *dir, const wchar_t *extension)
{
    KxFileList listing;
    if (listing.FindFileList(dir, L"", extension) != KXOK) {
        return KXERR;
    }
    files.CleanUp();
    dirs.CleanUp();
    for (long i = 0; i < listing.GetN(); ++i) {
        // The conditional yields a reference, so Append changes the caller's own array, not a
        // copy.
        if ((listing.IsDirectory(i) == KXTRUE ? dirs : files).Append(listing.GetBaseNameW(i)) != KXOK) {
            return KXERR;
        }
    }
    return KXOK;
}
