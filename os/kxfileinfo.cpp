// The platform-neutral side of the directory listing: filters, entries and accessors.

#include <utility>

#include "os/kxfileinfo.h"
#include "os/kxfileio.h"

namespace {
KxWString LowerAToZ(const wchar_t *text)
{
    KxWString lowered(text);
    for (long i = 0; i < lowered.Strlen(); ++i) {
        if (L'A' <= lowered[i] && lowered[i] <= L'Z') {
            lowered[i] = lowered[i] - L'A' + L'a';
        }
    }
    return lowered;
}

KXBOOL PassesEverything(const KxWString &filter)
{
    const long length = filter.Strlen();
    return (length == 0 || (length == 1 && (L'*' == filter[0] || L'?' == filter[0]))) ? KXTRUE : KXFALSE;
}
}  // namespace

KxFileList::KxFileList() : dir(L""), prefix(L""), postfix(L"") {}

KxFileList::~KxFileList()
{
    CleanUp();
}

KXRESULT KxFileList::FindFileList(const wchar_t *dir, const wchar_t *prefix, const wchar_t *postfix)
{
    KxString sysDir, sysPrefix, sysPostfix;
    KxUnicodeToSystemEncoding(sysDir, dir);
    KxUnicodeToSystemEncoding(sysPrefix, prefix);
    KxUnicodeToSystemEncoding(sysPostfix, postfix);
    return FindFileList(sysDir.Txt(), sysPrefix.Txt(), sysPostfix.Txt());
}

void KxFileList::BeginListing(const char *dir, const char *prefix, const char *postfix)
{
    KxWString filter;
    KxSystemEncodingToUnicode(filter, prefix);
    this->prefix = LowerAToZ(filter.Txt());
    KxSystemEncodingToUnicode(filter, postfix);
    this->postfix = LowerAToZ(filter.Txt());
    KxSystemEncodingToUnicode(this->dir, dir);
    sysDir.Set(dir);
    CleanUp();
}

long KxFileList::GetN(void) const
{
    return fileList.GetN();
}

KXBOOL KxFileList::IsValidIndex(long idx) const
{
    return (0 <= idx && idx < fileList.GetN()) ? KXTRUE : KXFALSE;
}

KXBOOL KxFileList::IsDirectory(long idx) const
{
    return IsValidIndex(idx) == KXTRUE ? fileList[idx].isDir : KXFALSE;
}

const wchar_t *KxFileList::GetFileName(long idx) const
{
    return IsValidIndex(idx) == KXTRUE ? fileList[idx].fName.Txt() : nullptr;
}

const char *KxFileList::GetSystemEncodingName(long idx) const
{
    return IsValidIndex(idx) == KXTRUE ? fileList[idx].fNameSys.Txt() : nullptr;
}

KxWString KxFileList::GetBaseNameW(long idx) const
{
    KxWString fn(GetFileName(idx));
    return fn;
}

KxWString KxFileList::GetFileNameW(long idx) const
{
    KxWString fn;
    GetFileName(fn, idx);
    return fn;
}

const wchar_t *KxFileList::GetFileName(KxWString &fn, long idx) const
{
    if (IsValidIndex(idx) != KXTRUE) {
        fn.Set(L"");
        return nullptr;
    }
    fn.MakeFullPathName(dir.Txt(), fileList[idx].fName.Txt());
    return fn.Txt();
}

const char *KxFileList::GetSystemEncodingNameWithPath(KxString &fn, long idx) const
{
    if (IsValidIndex(idx) != KXTRUE) {
        fn.Set("");
        return nullptr;
    }
    fn.MakeFullPathName(sysDir.Txt(), fileList[idx].fNameSys.Txt());
    return fn.Txt();
}

uint64_t KxFileList::GetSizeLow(long idx) const
{
    return IsValidIndex(idx) == KXTRUE ? fileList[idx].sizeLow : 0;
}

uint64_t KxFileList::GetSizeHigh(long idx) const
{
    return IsValidIndex(idx) == KXTRUE ? fileList[idx].sizeHigh : 0;
}

uint64_t KxFileList::GetSize(long idx) const
{
    if (IsValidIndex(idx) != KXTRUE || fileList[idx].isDir == KXTRUE) {
        return 0;
    }
    return (fileList[idx].sizeHigh << 32) + fileList[idx].sizeLow;
}

void KxFileList::Initialize(void)
{
    CleanUp();
}

void KxFileList::CleanUp(void)
{
    fileList.CleanUp();
}

KXBOOL KxFileList::MatchPrefix(const KxWString &fn, const KxWString &prefix)
{
    if (PassesEverything(prefix) == KXTRUE) {
        return KXTRUE;
    }
    const long length = prefix.Strlen();
    if (fn.Strlen() < length) {
        return KXFALSE;
    }
    for (long i = 0; i < length; ++i) {
        if (fn[i] != prefix[i]) {
            return KXFALSE;
        }
    }
    return KXTRUE;
}

KXBOOL KxFileList::MatchPostfix(const KxWString &fn, const KxWString &postfix)
{
    if (PassesEverything(postfix) == KXTRUE) {
        return KXTRUE;
    }
    const long length = postfix.Strlen();
    const long top = fn.Strlen() - length;
    if (top < 0) {
        return KXFALSE;
    }
    for (long i = 0; i < length; ++i) {
        if (fn[top + i] != postfix[i]) {
            return KXFALSE;
        }
    }
    return KXTRUE;
}

KXRESULT KxFileList::TestAndAddFileInfo(const wchar_t *fn, KXBOOL isDir, uint64_t sizeHigh, uint64_t sizeLow)
{
    KxString sysName;
    KxUnicodeToSystemEncoding(sysName, fn);
    return AddEntry(fn, sysName.Txt(), isDir, sizeHigh, sizeLow);
}

// The filters look at the decoded name; the system name is kept as given, so an entry
// read from disk still opens when its stored bytes are not valid UTF-8.
KXRESULT KxFileList::AddEntry(const wchar_t *fn, const char *sysName, KXBOOL isDir, uint64_t sizeHigh, uint64_t sizeLow)
{
    const KxWString lowered = LowerAToZ(fn);
    if (isDir == KXTRUE || (MatchPrefix(lowered, prefix) == KXTRUE && MatchPostfix(lowered, postfix) == KXTRUE)) {
        FileInfo info;
        info.isDir = isDir;
        info.fName.Set(fn);
        info.fNameSys.Set(sysName);
        info.sizeHigh = sizeHigh;
        info.sizeLow = sizeLow;
        return fileList.Append(std::move(info));
    }
    return KXOK;
}

void KxFileList::TakeListing(KxFileList &listing)
{
    dir = listing.dir;
    sysDir = listing.sysDir;
    prefix = listing.prefix;
    postfix = listing.postfix;
    fileList.MoveFrom(listing.fileList);
}
