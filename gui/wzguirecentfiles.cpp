#include "gui/wzguirecentfiles.h"

#include <cstring>
#include <cwchar>
#include <utility>

#include "base/kxprintf.h"

namespace {

// A path with a line feed would come back from the file as two entries.
bool HoldsLineFeed(const KxWString &path)
{
    for (long i = 0; i < path.Strlen(); ++i) {
        if (path[i] == L'\n') {
            return true;
        }
    }
    return false;
}

// Clean UTF-8 decodes and encodes back to the same bytes; the decoder stops at the first
// malformed character, so a damaged line comes back shorter or different.
bool IsCleanUTF8(const KxString &line)
{
    if ((long)strlen(line.Txt()) != line.Strlen()) {
        return false;  // a zero byte inside the line
    }
    KxWString wide;
    wide.SetUTF8String(line.Txt());
    const KxString back = wide.GetUTF8String();
    return back.Strlen() == line.Strlen() && strcmp(back.Txt(), line.Txt()) == 0;
}

}  // namespace

KXRESULT WzGuiRecentFiles::AddFile(const KxWString &path)
{
    if (HoldsLineFeed(path)) {
        return KXERR;
    }
    for (long k = 0; k < fileList.GetN(); ++k) {
        if (fileList[k].Strlen() == path.Strlen() && wcscmp(fileList[k].Txt(), path.Txt()) == 0) {
            if (k > 0) {
                KxWString found(std::move(fileList[k]));
                for (long i = k; i > 0; --i) {
                    fileList[i] = std::move(fileList[i - 1]);
                }
                fileList[0] = std::move(found);
            }
            return KXOK;
        }
    }
    return fileList.Insert(0, path);
}

KXRESULT WzGuiRecentFiles::Save(KxTextOutputStream &out, long maxCount) const
{
    const long n = (maxCount > 0 && maxCount < fileList.GetN() ? maxCount : fileList.GetN());
    KXRESULT res = KXOK;
    for (long i = 0; i < n; ++i) {
        if (out.Printf("%s\n", fileList[i].GetUTF8String().Txt()) != KXOK) {
            res = KXERR;
        }
    }
    return res;
}

KXRESULT WzGuiRecentFiles::Open(KxTextInputStream &in, const char *sourceName)
{
    fileList.CleanUp();
    KXRESULT res = KXOK;
    KxString line;
    for (long lineNumber = 1; in.Gets(line) != nullptr; ++lineNumber) {
        if (!IsCleanUTF8(line)) {
            KxErrOut("%s line %ld: not a UTF-8 path; the line is skipped.\n", sourceName != nullptr ? sourceName : "Recent-file list", lineNumber);
            res = KXERR;
            continue;
        }
        KxWString path;
        path.SetUTF8String(line.Txt());
        if (fileList.Append(std::move(path)) != KXOK) {
            return KXERR;
        }
    }
    return res;
}
