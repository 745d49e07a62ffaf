/*
 * Works out, on demand, the directories the program writes to and the full names of its files
 * there. An empty userDir, configDir or commonDir means not yet determined: the first getter to
 * need it fills it, and the user and common directories end at "." when no candidate can be
 * written. The configuration directory derives from the user directory, and the file getters build
 * on both and keep their first result. Overrides must therefore come before the first getter call,
 * or names already stored stay at the old place.
 */
#include "app/shared/wzfilename.h"

#include <cstdio>
#include <cwchar>

#include "base/kxprintf.h"
#include "os/kxfileio.h"
#include "os/kxspecialpath.h"

// Both are folder names on disk: after a change to either, settings stored under the old name are
// no longer found.
const wchar_t *const WzProgramName = L"KARVELON";
const wchar_t *const WzMakerFolder = L"KarvelonFlightWorks";

namespace {

KxWString userDir, configDir, commonDir;
// Kept apart from configDir because an override fills configDir without creating anything.
bool configDirMade = false;  // the configuration directory was created (or found) once

KxWString Joined(const wchar_t *dir, const wchar_t *name)
{
    KxWString joined;
    joined.MakeFullPathName(dir, name);
    return joined;
}

void PrintDir(const char *format, const KxWString &dir)
{
    KxPrintf(format, dir.GetUTF8String().Txt());
}

// Whether a file can be created in dir: an empty probe file, removed again.
KXRESULT KxFileWriteTest(const wchar_t *dir)
{
    // A file of this name already in dir would be emptied and then removed.
    const KxWString probe = Joined(dir, L"kxtestfile.kxtst");
    FILE *fp = KxFileIO::Fopen(probe.Txt(), "w");
    if (fp == nullptr) {
        return KXERR;
    }
    fclose(fp);
    KxFileIO::Remove(probe.Txt());
    return KXOK;
}

// base / maker folder / program name, each new level created; empty when base is empty.
KxWString ProgramLevels(const KxWString &base)
{
    if (base.Strlen() == 0) {
        return KxWString();
    }
    const KxWString maker = Joined(base.Txt(), WzMakerFolder);
    // The results of MkDir are not looked at, as the callers' write test decides whether the place
    // can be used. The maker level comes first because the program level is created inside it.
    KxFileIO::MkDir(maker.Txt());
    const KxWString program = Joined(maker.Txt(), WzProgramName);
    KxFileIO::MkDir(program.Txt());
    return program;
}

// The stored name of one file: built once from the directory, '/' and the name.
const wchar_t *FileIn(KxWString &stored, const wchar_t *dir, const wchar_t *name)
{
    // stored is the caller's static, so the returned text outlives the call. dir and name count
    // only while it is empty: "." and "wzerr.txt" give "./wzerr.txt".
    if (stored.Strlen() == 0) {
        stored.Set(dir);
        stored.Append(L"/");
        stored.Append(name);
    }
    return stored.Txt();
}

}  // namespace

const wchar_t *WzGetPlugInDir(void)
{
    return L"./plugin";
}

const wchar_t *WzGetUserKarvelonDir(void)
{
    if (userDir.Strlen() != 0) {
        return userDir.Txt();
    }
    KxWString doc;
    if (KxSpecialPath::GetUserDocDir(doc) == KXOK) {
        const KxWString program = ProgramLevels(doc);
        const KxWString config = Joined(program.Txt(), L"config");
        KxFileIO::MkDir(config.Txt());
        // The probe goes into config, so a user directory is accepted only if settings can be
        // written below it.
        if (KxFileWriteTest(config.Txt()) == KXOK) {
            userDir = program;
        }
    }
    if (userDir.Strlen() == 0) {
        userDir.Set(L".");
    }
    PrintDir("User KARVELON Dir=%s\n", userDir);
    return userDir.Txt();
}

// The directory is created on first use however it was chosen (a given one too, as the
// command line's), so that the settings written there are not lost; a directory that
// exists already stays as it is.
const wchar_t *WzGetUserKarvelonConfigDir(void)
{
    if (configDir.Strlen() == 0) {
        configDir = Joined(WzGetUserKarvelonDir(), L"config");
        PrintDir("KARVELON Config Dir=%s\n", configDir);
    }
    // Outside the block above, since an override leaves configDir filled while the directory may
    // still have to be created.
    if (!configDirMade) {
        KxFileIO::MkDir(configDir.Txt());
        configDirMade = true;
    }
    return configDir.Txt();
}

const wchar_t *WzGetCommonKarvelonDir(void)
{
    if (commonDir.Strlen() != 0) {
        return commonDir.Txt();
    }
    KxWString base;
    if (KxSpecialPath::GetAllUsersDir(base) == KXOK) {
        const KxWString candidate = ProgramLevels(base);
        if (KxFileWriteTest(candidate.Txt()) == KXOK) {
            commonDir = candidate;
        }
    }
    // Each later place is queried only while commonDir is empty. The program directory is taken as
    // it is, without maker and program levels below it.
    if (commonDir.Strlen() == 0 && KxSpecialPath::GetProgramBaseDir(base) == KXOK && KxFileWriteTest(base.Txt()) == KXOK) {
        commonDir = base;
    }
    // The documents directory is asked for directly, so an overridden user directory has no effect
    // here.
    if (commonDir.Strlen() == 0 && KxSpecialPath::GetUserDocDir(base) == KXOK) {
        const KxWString candidate = ProgramLevels(base);
        if (KxFileWriteTest(candidate.Txt()) == KXOK) {
            commonDir = candidate;
        }
    }
    if (commonDir.Strlen() == 0) {
        commonDir.Set(L".");
    }
    PrintDir("Common KARVELON Dir=%s\n", commonDir);
    return commonDir.Txt();
}

void WzOverrideUserDir(const wchar_t *dir)
{
    userDir.Set(dir);
    // configDir itself is not cleared: if still empty it will follow the new user directory, if
    // already determined it stays where it was.
    configDirMade = false;
}

void WzOverrideUserConfigDir(const wchar_t *dir)
{
    configDir.Set(dir);
    configDirMade = false;
}

void WzUseLocalFolderSetting(void)
{
    userDir.Set(L".");
    commonDir.Set(L".");
}

const wchar_t *WzGetFirstStartFile(KxWString &fn, int index)
{
    const wchar_t *dir = nullptr;
    if (index == 0) {
        dir = WzGetCommonKarvelonDir();
    } else if (index == 1) {
        dir = WzGetUserKarvelonConfigDir();
    } else {
        return nullptr;
    }
    // Eight digits and the terminating null take 9 of the 16 places.
    wchar_t name[16];
    swprintf(name, 16, L"%d", (int)WZKARVELON_VERSION);
    fn.MakeFullPathName(dir, name);
    return fn.Txt();
}

KXBOOL WzIsFirstStart(void)
{
    KxWString fn;
    // Index 2 yields null and ends the loop. One copy that opens is enough, so a record that could
    // be written in only one of the two directories still counts.
    for (int index = 0; WzGetFirstStartFile(fn, index) != nullptr; ++index) {
        FILE *fp = KxFileIO::Fopen(fn.Txt(), "rb");
        if (fp != nullptr) {
            fclose(fp);
            KxPrintf("Detected %s\n", fn.GetUTF8String().Txt());
            return KXFALSE;
        }
    }
    return KXTRUE;
}

int WzRecordFirstStart(void)
{
    int written = 0;
    KxWString fn;
    for (int index = 0; WzGetFirstStartFile(fn, index) != nullptr; ++index) {
        FILE *fp = KxFileIO::Fopen(fn.Txt(), "w");
        if (fp != nullptr) {
            const bool whole = (fwrite("KX\n", 1, 3, fp) == 3);
            // fclose stands first so that the file is closed after a short write too. Its result
            // matters because buffered bytes may fail to reach the disk only then.
            if (fclose(fp) == 0 && whole) {
                ++written;
            }
        }
    }
    return written;
}

void WzDeleteFirstStartFiles(void)
{
    KxWString fn;
    for (int index = 0; WzGetFirstStartFile(fn, index) != nullptr; ++index) {
        KxPrintf("Removing %s\n", fn.GetUTF8String().Txt());
        KxFileIO::Remove(fn.Txt());
    }
}

// name must be a string literal: L"" next to "flight.cfg" joins into L"flight.cfg". Each expansion
// has its own static, and the directory getter runs on every call, though its result is used only
// on the first.
#define WZ_CONFIG_FILE(function, name)                                 \
    const wchar_t *function(void)                                      \
    {                                                                  \
        static KxWString stored;                                       \
        return FileIn(stored, WzGetUserKarvelonConfigDir(), L"" name); \
    }
#define WZ_USER_FILE(function, name)                             \
    const wchar_t *function(void)                                \
    {                                                            \
        static KxWString stored;                                 \
        return FileIn(stored, WzGetUserKarvelonDir(), L"" name); \
    }

WZ_CONFIG_FILE(WzGetConfigFile, "flight.cfg")
WZ_CONFIG_FILE(WzGetOptionFile, "option.cfg")
WZ_CONFIG_FILE(WzGetNetConfigFile, "network.cfg")
WZ_CONFIG_FILE(WzGetNetInterceptMissionConfigFile, "netinterceptmission.cfg")
WZ_CONFIG_FILE(WzGetNetWelcomeMessageFile, "netwelcomemsg.txt")
WZ_CONFIG_FILE(WzGetFontConfigFile, "font.cfg")
WZ_CONFIG_FILE(WzGetControlAssignFile, "ctlassign.cfg")
WZ_CONFIG_FILE(WzGetWindowSizeFile, "prevwindowsize.cfg")
WZ_CONFIG_FILE(WzGetNetServerAddressHistoryFile, "serverhistory.txt")
WZ_CONFIG_FILE(WzGetVoteKarvelonFile, "pleaseVote.txt")
WZ_USER_FILE(WzGetNetChatLogDir, "netchatlog")
WZ_USER_FILE(WzGetIpBlockFile, "ipblock.txt")
WZ_USER_FILE(WzGetErrFile, "wzerr.txt")
WZ_USER_FILE(WzGetPrevFlightFile, "prevflight.dat")
WZ_USER_FILE(WzGetDebugInfoFile, "wzdebuginfo.txt")

const wchar_t *WzGetRecentlyUsedFile(void)
{
    static KxWString stored;
    if (stored.Strlen() == 0) {
        stored.MakeFullPathName(WzGetUserKarvelonDir(), L"recent.txt");
    }
    return stored.Txt();
}

// The path repeats the text of WzGetPlugInDir, so moving the plug-ins means changing both library
// names as well.
const wchar_t *WzGetSoundDllFile(void)
{
    static KxWString stored;
    stored.Set(L"./plugin/libsndKarvelon64.so");
    return stored.Txt();
}

const wchar_t *WzGetVoiceDllFile(void)
{
    static KxWString stored;
    stored.Set(L"./plugin/libvoiceKarvelon64.so");
    return stored.Txt();
}
