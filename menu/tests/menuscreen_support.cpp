/*
 * Gives the menu tests a user directory of their own, a complete menu screen, and a run loop that
 * writes down what the menu asks for instead of starting a flight. A dialog's request reaches the
 * run loop through the canvas, is added to setUps as one line of text, and is answered with the
 * result the test has chosen. The paths of settings and list files go through WzTestUserDir, which
 * must redirect the program before a path is asked for or a menu is made. The remaining helpers
 * turn labels and items into values a test can compare.
 */
#include "menu/tests/menuscreen_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "app/shared/wzfilename.h"
#include "app/shared/wzguicolors.h"
#include "app/wzcontrolassignment.h"
#include "app/wzflightconfig.h"
#include "app/wzmissionsetup.h"
#include "base/kxvec3.h"

// The directory is made at the first call and shared by the tests of the process, so files stay
// from one test to the next until they are removed.
const KxTestDir &WzTestUserDir(void)
{
    // Pointed at again at every call: a test fixture may have moved the user directory since.
    static const KxTestDir dir;
    KxWString wide;
    wide.SetUTF8String(dir.Path().c_str());
    WzOverrideUserDir(wide.Txt());
    return dir;
}

std::string WzTestRecentFile(void)
{
    return WzTestUserDir().Join("recent.txt");
}

// A test may have put a directory in the list's place, so this removes either kind. A missing file
// is no error, and the error code keeps a failure from throwing.
void WzTestForgetRecentFiles(void)
{
    std::error_code ignored;
    std::filesystem::remove_all(WzTestRecentFile(), ignored);
}

// Takes the function and not its result, because the path must be worked out after the user
// directory has been redirected.
std::string WzTestUserFile(const wchar_t *(*fileName)(void))
{
    WzTestUserDir();
    return KxWString(fileName()).GetUTF8String().Txt();
}

// An empty startPos keeps the configuration's own default; it must not be null, as its first
// character is read. If saving the configuration fails, the control assignment is not written.
KXRESULT WzTestWriteMenuSettings(const char *airplane, const char *field, const char *startPos)
{
    WzTestUserDir();
    WzFlightConfig cfg;
    cfg.defAirplane.Set(airplane);
    cfg.defField.Set(field);
    if (startPos[0] != 0) {
        cfg.defStartPos.Set(startPos);
    }
    cfg.noJoystickWarning = KXFALSE;
    WzControlAssignment ctl;
    ctl.CleanUp();
    if (cfg.Save(WzGetConfigFile()) != KXOK || ctl.SetDefaultMouseAsStick() != KXOK) {
        return KXERR;
    }
    return ctl.Save(WzGetControlAssignFile());
}

// Also removes the previous flight's file, which WzTestWriteMenuSettings does not write but a test
// may leave behind. Files that do not exist are passed over.
void WzTestRemoveMenuSettings(void)
{
    remove(WzTestUserFile(WzGetPrevFlightFile).c_str());
    remove(WzTestUserFile(WzGetConfigFile).c_str());
    remove(WzTestUserFile(WzGetControlAssignFile).c_str());
}

WzTestMenuSettings::WzTestMenuSettings(const char *airplane, const char *field, const char *startPos)
{
    // ASSERT returns from the function and cannot be used in a constructor, so a failure is noted
    // and the test goes on.
    EXPECT_EQ(KXOK, WzTestWriteMenuSettings(airplane, field, startPos));
}

WzTestMenuSettings::~WzTestMenuSettings()
{
    WzTestRemoveMenuSettings();
}

WzTestMenuScreen::WzTestMenuScreen(WzWorld *world)
{
    // Comes before the menu is made, because the menu reads the recent-file list at that moment.
    WzTestUserDir();
    runLoop.world = world;
    canvas.MakeMainMenu(&runLoop);
    canvas.MakeMainDialog(&runLoop);
    canvas.SetRunLoop(&runLoop);
}

std::string WzTestUtf8(const KxWString &text)
{
    return std::string(text.GetUTF8String().Txt());
}

// Each label ends with a newline, the last one too, so two entries give "a\nb\n" and an empty menu
// gives an empty string.
std::string WzTestItemLabels(const WzGuiPopUpMenu &menu)
{
    std::string labels;
    for (long i = 0; i < menu.GetNumItem(); ++i) {
        labels += WzTestUtf8(menu.GetItem(i)->GetString()) + "\n";
    }
    return labels;
}

// The label must match in full, and the first match wins. Null means that no item has this label.
WzGuiPopUpMenu *WzTestColumn(WzGuiPopUpMenu &bar, const char *label)
{
    for (long i = 0; i < bar.GetNumItem(); ++i) {
        if (WzTestUtf8(bar.GetItem(i)->GetString()) == label) {
            return bar.GetItem(i)->GetSubMenu();
        }
    }
    return nullptr;
}

namespace {

// Each number brings its own leading space, so 1 and 4 give " 1 4" straight after the word
// "loading", and an empty list adds nothing.
std::string WeaponText(int n, const int weaponConfig[])
{
    std::string text;
    for (int i = 0; i < n; ++i) {
        text += " " + std::to_string(weaponConfig[i]);
    }
    return text;
}

std::string FlagText(KXBOOL sw)
{
    return sw == KXTRUE ? "1" : "0";
}

}  // namespace

// With two wingmen of level 3 and the loading 1 and 4, the line ends in "wingmen 2 level 3 aam 1
// loading 1 4 fuel 100".
KXRESULT WzTestRunLoop::SetUpEnduranceMode(const char *airplaneName, KXBOOL jet, KXBOOL ww2, const char *fieldName, int numWingman, int wingmanLevel,
                                           KXBOOL allowAAM, int nWeaponConfig, const int weaponConfig[], int fuel)
{
    setUps.push_back("endurance " + std::string(airplaneName) + " jet " + FlagText(jet) + " ww2 " + FlagText(ww2) + " " + fieldName + " wingmen " +
                     std::to_string(numWingman) + " level " + std::to_string(wingmanLevel) + " aam " + FlagText(allowAAM) + " loading" +
                     WeaponText(nWeaponConfig, weaponConfig) + " fuel " + std::to_string(fuel));
    return setUpResult;
}

KXRESULT WzTestRunLoop::SetUpCloseAirSupportMission(const char *airplaneName, const char *fieldName, int nWeaponConfig, const int weaponConfig[], int fuel)
{
    setUps.push_back("cas " + std::string(airplaneName) + " " + fieldName + " loading" + WeaponText(nWeaponConfig, weaponConfig) + " fuel " +
                     std::to_string(fuel));
    return setUpResult;
}

// Only these four values of the info are written down; a difference in another one does not show
// in the line.
KXRESULT WzTestRunLoop::SetUpInterceptMission(const WzInterceptMissionInfo &info)
{
    setUps.push_back("intercept " + std::string(info.playerAirplane.GetTypeName().Txt()) + " " + info.fieldName.Txt() + " wingmen " +
                     std::to_string(info.numWingman) + " attackers " + std::to_string(info.attackerInfo.maxNumAttacker));
    return setUpResult;
}

KXRESULT WzTestRunLoop::SetUpGroundToAirMission(const WzGroundToAirDefenseMissionInfo &info)
{
    setUps.push_back("gndtoair " + std::string(info.fieldName.Txt()) + " object " + std::to_string(info.gobId));
    return setUpResult;
}

KXRESULT WzTestRunLoop::SetUpLandingPracticeMode(const char *fieldName, const char *airplaneName, KXBOOL &leftPattern, int leg, const double &crossWind,
                                                 KXBOOL lowCeiling, KXBOOL lowVisibility)
{
    char wind[32];
    // One fixed decimal, so a wind of 5 reads "5.0"; std::to_string would give six.
    snprintf(wind, sizeof(wind), "%.1f", crossWind);
    setUps.push_back("landing " + std::string(fieldName) + " " + airplaneName + " leg " + std::to_string(leg) + " wind " + wind + " cloud " +
                     FlagText(lowCeiling) + " fog " + FlagText(lowVisibility));
    // The side is an output: the caller's value is overwritten with the test's choice, also when
    // the result is a failure.
    leftPattern = setUpLeftPattern;
    return setUpResult;
}

// Goes into the same list as the set-ups, so the order of set-up and briefing can be checked. It
// succeeds whatever setUpResult says.
KXRESULT WzTestRunLoop::StartShowLandingPracticeInfoMode(KXBOOL leftPattern, int leg, const KxVec3 &wind, KXBOOL lowCeiling, KXBOOL lowVisibility)
{
    char text[96];
    snprintf(text, sizeof(text), "briefing left %d leg %d wind %.1f %.1f %.1f cloud %d fog %d", leftPattern == KXTRUE ? 1 : 0, leg, wind.x, wind.y, wind.z,
             lowCeiling == KXTRUE ? 1 : 0, lowVisibility == KXTRUE ? 1 : 0);
    setUps.push_back(text);
    return KXOK;
}

WzTestGuiColorSet::WzTestGuiColorSet(bool programColors)
{
    if (programColors) {
        WzSetGuiColors();
    }
}

// Null stands for a page out of range as well as for a text not found. Items that are not static
// texts are skipped, and the text must match in full.
const WzGuiStatic *WzTestPageStatic(const WzGuiTabControl &tabs, int page, const char *text)
{
    if (page < 0 || page >= tabs.GetNumTab()) {
        return nullptr;
    }
    for (const WzGuiDialogItem *item : tabs.GetTab(page).pageItem) {
        const WzGuiStatic *line = dynamic_cast<const WzGuiStatic *>(item);
        if (line != nullptr && std::string(line->GetText().Txt()) == text) {
            return line;
        }
    }
    return nullptr;
}
