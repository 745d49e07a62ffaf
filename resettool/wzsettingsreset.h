#ifndef WZ_RESETTOOL_WZSETTINGSRESET_H
#define WZ_RESETTOOL_WZSETTINGSRESET_H

#include "base/kxarray.h"
#include "base/kxdefs.h"
#include "base/kxstring.h"
#include "resettool/wznofollowremove.h"

// The settings files of karvelon that the reset tool deletes, in eight choices. Each choice
// names its files through karvelon's own file-name functions (app/shared/wzfilename.h), so
// the tool deletes exactly what the simulator writes and keeps no list of paths of its own.
// Main thread only.

// The choices, in the order the dialog shows them and the reset removes their files.
enum WZRESETCHOICE {
    WZRESET_FIRSTSTART,  // the first-launch records of this version: common, then configuration directory
    WZRESET_PREVFLIGHT,  // "prevflight.dat" of the user directory
    WZRESET_CONFIG,      // "flight.cfg", the flight settings
    WZRESET_CTLASSIGN,   // "ctlassign.cfg", the control assignments
    WZRESET_OPTION,      // "option.cfg"
    WZRESET_NETCONFIG,   // "network.cfg"
    WZRESET_WINDOWPOS,   // "prevwindowsize.cfg", the window size and position
    WZRESET_BLOCKEDIP,   // "ipblock.txt" of the user directory, the blocked addresses
    WZRESET_NUMCHOICE
};

KxArray<KxWString> WzGetResetChoiceFiles(WZRESETCHOICE choice);  // the files of the choice, in removal order
KxArray<KxWString> WzGetResetStartDirectories(void);             // the user, configuration and common directories

// One file removed as WzRemoveRegularFileNoFollow does below the start directories, its
// path printed ("<path>\n") whether or not it existed, and for a file left in place a line
// "  not removed: <reason>\n" after it.
WzRemoveResult WzRemoveSettingsFile(const wchar_t *path, const KxArray<KxWString> &startDirs);

// For each chosen choice in order, each of its files as WzRemoveSettingsFile removes it.
// Returns one line "<path>: <reason>" per file left in place; a missing file is at its
// default already.
KxArray<KxWString> WzResetSettingsFiles(const KXBOOL chosen[WZRESET_NUMCHOICE]);

#endif
