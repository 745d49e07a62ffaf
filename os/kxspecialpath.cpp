// The platform-neutral forms of the special directories, built on the platform layer's
// wide forms.

#include "os/kxspecialpath.h"

namespace {
typedef KXRESULT (*WideForm)(KxWString &);

KxWString WideOrEmpty(WideForm get)
{
    KxWString path(L"");
    get(path);
    return path;
}

KXRESULT UTF8Form(KxString &path, WideForm get)
{
    KxWString wide;
    if (get(wide) != KXOK) {
        return KXERR;
    }
    path.EncodeUTF8(wide.Txt());
    return KXOK;
}

KxString UTF8OrEmpty(WideForm get)
{
    KxString path("");
    UTF8Form(path, get);
    return path;
}

// The text after a leading '~' and one '/' right after it; null when the path does not
// begin with '~'. A '\' is an ordinary character of a Linux file name.
template <class CharType>
const CharType *RestAfterTilde(const CharType *path)
{
    if (path[0] != '~') {
        return nullptr;
    }
    return path[1] == '/' ? path + 2 : path + 1;
}
}  // namespace

KxWString KxSpecialPath::GetProgramFileNameW(void)
{
    return WideOrEmpty(GetProgramFileName);
}

KxWString KxSpecialPath::GetProgramBaseDirW(void)
{
    return WideOrEmpty(GetProgramBaseDir);
}

KxWString KxSpecialPath::GetUserDirW(void)
{
    return WideOrEmpty(GetUserDir);
}

KxWString KxSpecialPath::GetUserDocDirW(void)
{
    return WideOrEmpty(GetUserDocDir);
}

KxWString KxSpecialPath::GetUserAppDataDirW(void)
{
    return WideOrEmpty(GetUserAppDataDir);
}

KxWString KxSpecialPath::GetAllUsersDirW(void)
{
    return WideOrEmpty(GetAllUsersDir);
}

KXRESULT KxSpecialPath::GetProgramFileNameUTF8(KxString &path)
{
    return UTF8Form(path, GetProgramFileName);
}

KXRESULT KxSpecialPath::GetProgramBaseDirUTF8(KxString &path)
{
    return UTF8Form(path, GetProgramBaseDir);
}

KXRESULT KxSpecialPath::GetUserDirUTF8(KxString &path)
{
    return UTF8Form(path, GetUserDir);
}

KXRESULT KxSpecialPath::GetUserDocDirUTF8(KxString &path)
{
    return UTF8Form(path, GetUserDocDir);
}

KXRESULT KxSpecialPath::GetUserAppDataDirUTF8(KxString &path)
{
    return UTF8Form(path, GetUserAppDataDir);
}

KXRESULT KxSpecialPath::GetAllUsersDirUTF8(KxString &path)
{
    return UTF8Form(path, GetAllUsersDir);
}

KxString KxSpecialPath::GetProgramFileNameUTF8(void)
{
    return UTF8OrEmpty(GetProgramFileName);
}

KxString KxSpecialPath::GetProgramBaseDirUTF8(void)
{
    return UTF8OrEmpty(GetProgramBaseDir);
}

KxString KxSpecialPath::GetUserDirUTF8(void)
{
    return UTF8OrEmpty(GetUserDir);
}

KxString KxSpecialPath::GetUserDocDirUTF8(void)
{
    return UTF8OrEmpty(GetUserDocDir);
}

KxString KxSpecialPath::GetUserAppDataDirUTF8(void)
{
    return UTF8OrEmpty(GetUserAppDataDir);
}

KxString KxSpecialPath::GetAllUsersDirUTF8(void)
{
    return UTF8OrEmpty(GetAllUsersDir);
}

// "~" alone gives the home directory followed by "/"; "~name/x" is the home directory
// joined with "name/x", not another user's home. Without HOME the home part is empty.
KxWString KxSpecialPath::ExpandUser(const KxWString &path)
{
    const wchar_t *rest = RestAfterTilde(path.Txt());
    if (rest == nullptr) {
        return path;
    }
    KxWString home(L"");
    GetUserDir(home);
    KxWString expanded;
    expanded.MakeFullPathName(home.Txt(), rest);
    return expanded;
}

KxString KxSpecialPath::ExpandUser(const KxString &path)
{
    const char *rest = RestAfterTilde(path.Txt());
    if (rest == nullptr) {
        return path;
    }
    KxString home("");
    GetUserDirUTF8(home);
    KxString expanded;
    expanded.MakeFullPathName(home.Txt(), rest);
    return expanded;
}
