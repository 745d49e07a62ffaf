#ifndef KX_OS_KXSPECIALPATH_H
#define KX_OS_KXSPECIALPATH_H

// The directories the system places its files in: the running program's file and its
// directory, the user's home, documents and application-data directories (the last two
// created when missing, on every call that asks for them) and the all-users directory;
// and the expansion of a leading "~". No state: every call asks the operating system.
//
// The platform layer fills a byte string (the operating system's UTF-8 bytes) or a wide
// string (the same text decoded) and returns KXOK, or returns KXERR and leaves the string
// as it was. The W forms return the wide text, "" on failure; the UTF8 forms give UTF-8
// text encoded from the wide form.

#include "base/kxdefs.h"
#include "base/kxstring.h"

class KxSpecialPath {
public:
    static KXRESULT GetProgramFileName(KxString &path);  // full name of the running program file
    static KXRESULT GetProgramFileName(KxWString &path);
    static KXRESULT GetProgramBaseDir(KxString &path);  // directory of the program file, with its trailing '/'
    static KXRESULT GetProgramBaseDir(KxWString &path);
    static KXRESULT GetUserDir(KxString &path);  // value of HOME; KXERR when HOME is not set
    static KXRESULT GetUserDir(KxWString &path);
    static KXRESULT GetUserDocDir(KxString &path);  // HOME's "Documents", created when missing
    static KXRESULT GetUserDocDir(KxWString &path);
    static KXRESULT GetUserAppDataDir(KxString &path);  // HOME's "ApplicationData", created when missing
    static KXRESULT GetUserAppDataDir(KxWString &path);
    static KXRESULT GetAllUsersDir(KxString &path);  // none on Linux: always KXERR
    static KXRESULT GetAllUsersDir(KxWString &path);

    static KxWString GetProgramFileNameW(void);  // the wide forms' text, "" on failure
    static KxWString GetProgramBaseDirW(void);
    static KxWString GetUserDirW(void);
    static KxWString GetUserDocDirW(void);
    static KxWString GetUserAppDataDirW(void);
    static KxWString GetAllUsersDirW(void);

    static KXRESULT GetProgramFileNameUTF8(KxString &path);  // path = UTF-8 of the wide form; unchanged on KXERR
    static KXRESULT GetProgramBaseDirUTF8(KxString &path);
    static KXRESULT GetUserDirUTF8(KxString &path);
    static KXRESULT GetUserDocDirUTF8(KxString &path);
    static KXRESULT GetUserAppDataDirUTF8(KxString &path);
    static KXRESULT GetAllUsersDirUTF8(KxString &path);

    static KxString GetProgramFileNameUTF8(void);  // UTF-8 of the wide form, "" on failure
    static KxString GetProgramBaseDirUTF8(void);
    static KxString GetUserDirUTF8(void);
    static KxString GetUserDocDirUTF8(void);
    static KxString GetUserAppDataDirUTF8(void);
    static KxString GetAllUsersDirUTF8(void);

    static KxWString ExpandUser(const KxWString &path);  // a leading "~" or "~/" becomes the home directory joined with the rest
    static KxString ExpandUser(const KxString &path);    // the same on UTF-8 text
};

#endif
