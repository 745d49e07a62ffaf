#ifndef WZ_MENU_TESTS_MENUSCREEN_SUPPORT_H
#define WZ_MENU_TESTS_MENUSCREEN_SUPPORT_H

#include <string>
#include <vector>

#include "base/kxstring.h"
#include "base/tests/kxrecordingoutput.h"
#include "gui/tests/gui_support.h"
#include "gui/wzguipopupmenu.h"
#include "gui/wzguistatic.h"
#include "gui/wzguitabcontrol.h"
#include "menu/wzguimaincanvas.h"
#include "os/tests/ostest_support.h"

// What the canvas asks of its run loop, recorded; the world is the test's (null: none).
class WzTestRunLoop : public WzRunLoopControl {
public:
    void SetTerminateFlag(KXBOOL sw) override { terminate = sw; }
    void SetNeedReloadOption(KXBOOL sw) override { reload = sw; }
    void PopRunMode(void) override { ++pops; }
    WzWorld *GetWorld(void) override { return world; }
    void TakeOff(int runMode) override
    {
        takeOffRunMode = runMode;
        ++takeOffs;
    }
    void StartReplayRecord(KXBOOL editMode) override { replays.push_back(editMode); }
    KXRESULT StartDogFightDemo(void) override { return StartDemo("dogfight", "", "", 0); }
    KXRESULT StartLandingDemo(const char *field, const char *type) override { return StartDemo("landing", field, type, 0); }
    KXRESULT StartCarrierLandingDemo(const char *field, const char *type) override { return StartDemo("carrier", field, type, 0); }
    KXRESULT StartAirShowDemo(const char *field, const char *type, int acroType) override { return StartDemo("airshow", field, type, acroType); }

    // The set-ups record their call and give setUpResult; the landing practice's pattern side is setUpLeftPattern.
    KXRESULT SetUpEnduranceMode(const char *airplaneName, KXBOOL jet, KXBOOL ww2, const char *fieldName, int numWingman, int wingmanLevel, KXBOOL allowAAM,
                                int nWeaponConfig, const int weaponConfig[], int fuel) override;
    KXRESULT SetUpCloseAirSupportMission(const char *airplaneName, const char *fieldName, int nWeaponConfig, const int weaponConfig[], int fuel) override;
    KXRESULT SetUpInterceptMission(const WzInterceptMissionInfo &info) override;
    KXRESULT SetUpGroundToAirMission(const WzGroundToAirDefenseMissionInfo &info) override;
    KXRESULT SetUpLandingPracticeMode(const char *fieldName, const char *airplaneName, KXBOOL &leftPattern, int leg, const double &crossWind, KXBOOL lowCeiling,
                                      KXBOOL lowVisibility) override;
    KXRESULT StartShowLandingPracticeInfoMode(KXBOOL leftPattern, int leg, const KxVec3 &wind, KXBOOL lowCeiling, KXBOOL lowVisibility) override;
    void StartNetServerMode(const char *userName, const char *fieldName, int port) override { StartNet("server", userName, fieldName, port); }
    void StartNetClientMode(const char *userName, const char *hostName, int port) override { StartNet("client", userName, hostName, port); }

    WzWorld *world = nullptr;  // not owned
    KXBOOL terminate = KXFALSE;
    KXBOOL reload = KXFALSE;
    int pops = 0;                 // PopRunMode calls
    int takeOffRunMode = 0;       // of the last take-off; 0: none asked
    int takeOffs = 0;             // take-offs asked
    std::vector<KXBOOL> replays;  // the edit flags of the replays asked, in order
    KXRESULT setUpResult = KXOK;
    KXBOOL setUpLeftPattern = KXTRUE;
    std::vector<std::string> setUps;  // one line a set-up call: its name and arguments

    // The demonstrations asked, in order: "kind field type acroType".
    std::vector<std::string> demos;
    // The network modes asked, in order: "server user field port" or "client user host port",
    // each text in brackets so that an empty one shows.
    std::vector<std::string> netStarts;

private:
    void StartNet(const char *kind, const char *user, const char *place, int port)
    {
        netStarts.push_back(std::string(kind) + " [" + user + "] [" + place + "] " + std::to_string(port));
    }
    KXRESULT StartDemo(const char *kind, const char *field, const char *type, int acroType)
    {
        demos.push_back(std::string(kind) + " " + field + " " + type + " " + std::to_string(acroType));
        return KXOK;
    }
};

// The user directory of a test program: one fresh directory for the whole process, pointed
// at again by every call (a fixture may have moved the user directory since). Some file
// names ("recent.txt", the previous-flight file) are built once, at their first use; the
// configuration files are named anew at every use. Tests that write "recent.txt" call
// WzTestForgetRecentFiles first.
const KxTestDir &WzTestUserDir(void);
std::string WzTestRecentFile(void);  // "recent.txt" in it
// A per-user file's name (WzGetPrevFlightFile ...) in UTF-8, in that directory.
std::string WzTestUserFile(const wchar_t *(*fileName)(void));
void WzTestForgetRecentFiles(void);  // removes "recent.txt", whatever it is
// The flight settings naming that default aircraft, field and start position (empty: the
// default) with the no-joystick warning off, and an assignment that flies with the mouse;
// KXERR when either does not write.
KXRESULT WzTestWriteMenuSettings(const char *airplane, const char *field, const char *startPos = "");
void WzTestRemoveMenuSettings(void);  // the previous-flight, settings and assignment files removed, whatever they are

// A canvas as start-up leaves it: the main menu and the main dialog made, the run loop
// attached, on the world given (null: none); the output of the command lines and the
// commands recorded.
struct WzTestMenuScreen {
    explicit WzTestMenuScreen(WzWorld *world = nullptr);
    KXRESULT Command(const char *line) { return canvas.ProcessCommand(KxString(line)); }  // one GUI command line, as a script's GUI: line

    KxRecordingOutput output;
    WzTestRunLoop runLoop;
    WzGuiMainCanvas canvas;
};

// WzTestWriteMenuSettings when it is made, WzTestRemoveMenuSettings when it goes.
class WzTestMenuSettings {
public:
    WzTestMenuSettings(const char *airplane, const char *field, const char *startPos = "");
    ~WzTestMenuSettings();
    WzTestMenuSettings(const WzTestMenuSettings &) = delete;
    WzTestMenuSettings &operator=(const WzTestMenuSettings &) = delete;
};

// The program's GUI colours (WzSetGuiColors) while it lives when asked for, the toolkit's
// own otherwise; the colours before it are put back when it goes.
class WzTestGuiColorSet {
public:
    explicit WzTestGuiColorSet(bool programColors);

private:
    GuiColorsKept kept;
};

std::string WzTestUtf8(const KxWString &text);
const WzGuiStatic *WzTestPageStatic(const WzGuiTabControl &tabs, int page, const char *text);  // the page's static text that reads text, or null
std::string WzTestItemLabels(const WzGuiPopUpMenu &menu);                                      // the labels of the items, one a line
WzGuiPopUpMenu *WzTestColumn(WzGuiPopUpMenu &bar, const char *label);                          // the column of the bar item with that label, or null

#endif
