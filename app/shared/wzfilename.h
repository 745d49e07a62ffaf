#ifndef WZ_APP_SHARED_WZFILENAME_H
#define WZ_APP_SHARED_WZFILENAME_H

#include "base/kxdefs.h"
#include "base/kxstring.h"

// Where the simulator keeps what is not part of its installation, and the full name of
// each such file. Four places:
// - the program directory (the working directory after start-up) and "./plugin" in it;
// - the user directory: documents directory / maker folder / "KARVELON";
// - the configuration directory: the user directory's "config";
// - the common directory, shared by the users of one installation: the program directory
//   when it is writable, else the user directory's route.
// Each directory is determined on its first use and printed then; the command line may set
// the user and the configuration directory before that. Every name is built on its first
// call and the same stored text returned afterwards (valid until the process ends). The
// reset tool finds what it deletes through these same functions. Main thread only.

enum { WZKARVELON_VERSION = 20181124 };  // the version number start-up prints; names the first-launch record

extern const wchar_t *const WzProgramName;  // L"KARVELON", a directory level
extern const wchar_t *const WzMakerFolder;  // the maker's directory level, the same in every program of the maker

// Directories
const wchar_t *WzGetPlugInDir(void);               // "./plugin"
const wchar_t *WzGetUserKarvelonDir(void);         // the user directory, determined on first use
const wchar_t *WzGetUserKarvelonConfigDir(void);   // the configuration directory, determined and created on first use
const wchar_t *WzGetCommonKarvelonDir(void);       // the common directory, determined on first use
void WzOverrideUserDir(const wchar_t *dir);        // user directory = copy of dir; null or "": determined again by the rules
void WzOverrideUserConfigDir(const wchar_t *dir);  // the same for the configuration directory
void WzUseLocalFolderSetting(void);                // user and common directory = "."

// First-launch record: index 0 in the common directory, 1 in the configuration directory
const wchar_t *WzGetFirstStartFile(KxWString &fn, int index);  // fn = the record's name; null (fn unchanged) for another index
KXBOOL WzIsFirstStart(void);                                   // no copy opens for reading; else prints "Detected %s" for the first that does
int WzRecordFirstStart(void);                                  // writes every copy that can be written; the number written
void WzDeleteFirstStartFiles(void);                            // removes both copies, each announced by "Removing %s"

// Files in the configuration directory
const wchar_t *WzGetConfigFile(void);                     // "flight.cfg"
const wchar_t *WzGetOptionFile(void);                     // "option.cfg"
const wchar_t *WzGetNetConfigFile(void);                  // "network.cfg"
const wchar_t *WzGetNetInterceptMissionConfigFile(void);  // "netinterceptmission.cfg"
const wchar_t *WzGetNetWelcomeMessageFile(void);          // "netwelcomemsg.txt"
const wchar_t *WzGetFontConfigFile(void);                 // "font.cfg"
const wchar_t *WzGetControlAssignFile(void);              // "ctlassign.cfg"
const wchar_t *WzGetWindowSizeFile(void);                 // "prevwindowsize.cfg"
const wchar_t *WzGetNetServerAddressHistoryFile(void);    // "serverhistory.txt"
const wchar_t *WzGetVoteKarvelonFile(void);               // "pleaseVote.txt"

// Files in the user directory
const wchar_t *WzGetRecentlyUsedFile(void);  // "recent.txt", joined with one separator
const wchar_t *WzGetNetChatLogDir(void);     // "netchatlog", a directory
const wchar_t *WzGetIpBlockFile(void);       // "ipblock.txt"
const wchar_t *WzGetErrFile(void);           // "wzerr.txt"
const wchar_t *WzGetPrevFlightFile(void);    // "prevflight.dat"
const wchar_t *WzGetDebugInfoFile(void);     // "wzdebuginfo.txt"

// Plug-ins, built anew on each call
const wchar_t *WzGetSoundDllFile(void);  // "./plugin/libsndKarvelon64.so"
const wchar_t *WzGetVoiceDllFile(void);  // "./plugin/libvoiceKarvelon64.so"

#endif
