// The Simulation menu's special flights and missions as the pilot reaches them: through the
// menu's idents and keys and the dialogs' script names, on a canvas whose run loop records
// the set-ups it is asked for and the take-off.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/shared/wzfilename.h"
#include "app/wzflightconfig.h"
#include "dialogs/tests/dialogs_support.h"
#include "dialogs/wzcreatenewsimulationingroundobjectdialogclass.h"
#include "dialogs/wzguimissiondialogs.h"
#include "dialogs/wzguinewflightdialogclass.h"
#include "gui/wzguibutton.h"
#include "gui/wzguimessagebox.h"
#include "menu/tests/menuscreen_support.h"
#include "menu/wzguiconfirmdeleteflightdialog.h"
#include "menu/wzguimainmenu.h"
#include "menu/wzguiselectdayornightdialog.h"
#include "platform/tests/joystick_support.h"
#include "sim/wzworld.h"
#include "world/wzground.h"
#include "sim/wzflightenvironment.h"

namespace {

// The depot's first placement may be driven (flag 0x80) and defended from (0x100).
const char *const missionDepotItems = "GOB\nPOS 100 0 200 0 0 0\nNAM TEST_TANK\nFLG 384\nEND\n";

// Each test starts with no flight, the settings naming TEST_JET at WEST_AIRBASE, and an
// assignment that needs no joystick, on a machine without joysticks.
class MissionMenu : public ::testing::Test {
public:
    // Runs one script line with its output swallowed. Tests check the result where a failed
    // command would make the following checks meaningless.
    KXRESULT Command(const std::string &line)
    {
        KxRecordingOutput quiet;
        return screen.Command(line.c_str());
    }
    // Gives the world a prepared flight, the state in which the menu asks before discarding. The
    // field is added only after PrepareSimulation succeeds; the "or" stops at the first failure.
    KXRESULT LoadFlight(void)
    {
        KxRecordingOutput quiet;
        WzWorld &world = catalogue.World();
        if (world.PrepareSimulation() != KXOK ||
            world.AddField(nullptr, "EAST_AIRBASE", KxVec3(0.0, 0.0, 0.0), KxAtt3(0.0, 0.0, 0.0), KXFALSE, KXFALSE, 0xffffffff) == nullptr) {
            return KXERR;
        }
        return KXOK;
    }
    // The ground-object dialog of the command on the depot, closed with its tank chosen.
    void ChooseDepotTank(const char *ident)
    {
        // Starts from a fresh configuration and overwrites the one the fixture saved, so the
        // no-joystick warning has to be switched off again here. It must be saved before the menu
        // command, whose dialog then lists the objects of DEPOT.
        WzFlightConfig cfg;
        cfg.defField.Set("DEPOT");
        cfg.noJoystickWarning = KXFALSE;
        ASSERT_EQ(KXOK, cfg.Save(WzGetConfigFile()));
        ASSERT_EQ(KXOK, Command(std::string("CLICK $mainMenu ") + ident));
        // The number in brackets tells placements of one type apart; 0 is the depot's first, and
        // the same number turns up in the recorded set-up.
        ASSERT_EQ(KXOK, Command("SELECT $activeModalDialog gndObjList TEST_TANK(0)"));
        ASSERT_EQ(KXOK, Command("CLICK $activeModalDialog ok"));
    }
    WzGuiDialog *Shown(void) const { return screen.canvas.GetActiveModalDialog(); }
    // Gives an empty string when nothing is shown or the dialog is not a message box, so a wrong
    // dialog fails the text comparison instead of crashing.
    std::string ShownMessage(void) const
    {
        auto *const box = dynamic_cast<WzGuiMessageBoxDialog *>(Shown());
        return (box != nullptr && box->GetMessageItem() != nullptr) ? std::string(box->GetMessageItem()->GetText().Txt()) : std::string();
    }
    WzGuiMainMenu &Menu(void) { return *dynamic_cast<WzGuiMainMenu *>(screen.canvas.GetMainMenu()); }
    // Calls the item's callback directly, without the menu or its keys. The index is zero-based,
    // so level 1 of the menu is 0 here.
    void ChooseLevel(int level)  // 0 to 14
    {
        KxRecordingOutput quiet;
        Menu().landingPracticeItem[level]->callBackFunc();
    }

    // The order of these members matters. The screen takes the address of the catalogue's world,
    // so the catalogue must be built before it and outlive it, and the joystick set is in place
    // before the canvas is made. The settings come last and are removed first.
    ChooserCatalogue catalogue{{{"DEPOT", {"RAMP"}, missionDepotItems}}};
    WzTestJoystickSet noJoystick{0};
    WzTestMenuScreen screen{&catalogue.World()};
    WzTestMenuSettings settings{"TEST_JET", "WEST_AIRBASE"};
};

using MissionDialogCheck = std::function<bool(WzGuiDialog *)>;

// Makes a check for one dialog class. A dynamic_cast of null gives null, so the check is simply
// false when no dialog is shown, which the answer No relies on.
template <class T>
MissionDialogCheck MissionDialogIs(void)
{
    return [](WzGuiDialog *d) { return dynamic_cast<T *>(d) != nullptr; };
}

// One row of the command table. The action takes the fixture as an argument, so a row may either
// click a menu ident or call ChooseLevel.
struct MissionDialogCommand {
    const char *name;
    std::function<void(MissionMenu &)> choose;
    MissionDialogCheck opens;
};

// Every dialog command opens its dialog at once without a flight; with one, the discard
// question comes first: No keeps the flight and opens nothing, Yes opens the dialog.
TEST_F(MissionMenu, EachCommandOpensItsDialogAtOnceOrAfterTheDiscardQuestion)
{
    // Captures the ident pointer by value, which is enough for string literals. The ASSERT_EQ
    // inside returns from the lambda only, so a failed click shows up again in the dialog check
    // that follows.
    const auto click = [](const char *ident) { return [ident](MissionMenu &t) { ASSERT_EQ(KXOK, t.Command(std::string("CLICK $mainMenu ") + ident)); }; };
    const MissionDialogCommand commands[] = {
        {"endurance", click("sim/endurance"), MissionDialogIs<WzGuiEnduranceModeDialog>()},
        {"intercept", click("sim/intercept"), MissionDialogIs<WzGuiInterceptMissionDialog>()},
        {"cas", click("sim/cas"), MissionDialogIs<WzGuiCloseAirSupportMissionDialog>()},
        {"gndtoair", click("sim/gndtoair"),
         [](WzGuiDialog *d) {
             // Both ground commands open the same class, so the type alone cannot tell them apart;
             // the groundToAir flag does, 1 here and 0 for "createg".
             auto *g = dynamic_cast<WzCreateNewSimulationInGroundObjectDialogClass *>(d);
             return g != nullptr && g->groundToAir == 1;
         }},
        {"createg", click("sim/createg"),
         [](WzGuiDialog *d) {
             auto *g = dynamic_cast<WzCreateNewSimulationInGroundObjectDialogClass *>(d);
             return g != nullptr && g->groundToAir == 0;
         }},
        {"landing", [](MissionMenu &t) { t.ChooseLevel(4); }, MissionDialogIs<WzGuiNewFlightDialogClass>()},
    };
    for (const auto &c : commands) {
        // The previous round leaves its flight prepared, and with it this command would open the
        // question instead of its dialog.
        catalogue.World().TerminateSimulation();
        c.choose(*this);
        EXPECT_TRUE(c.opens(Shown())) << c.name;
        ASSERT_EQ(KXOK, Command("CLICK $activeModalDialog cancel")) << c.name;
        EXPECT_EQ(nullptr, Shown()) << c.name;

        ASSERT_EQ(KXOK, LoadFlight()) << c.name;
        // No comes first because it leaves the screen empty for the second try. Yes leaves the
        // dialog open, to be cancelled after the loop.
        for (const char *answer : {"cancel", "ok"}) {
            c.choose(*this);
            ASSERT_NE(nullptr, dynamic_cast<WzGuiConfirmDeleteFlightDialog *>(Shown())) << c.name;
            ASSERT_EQ(KXOK, Command(std::string("CLICK $activeModalDialog ") + answer)) << c.name;
            EXPECT_EQ(std::string(answer) == "ok", c.opens(Shown())) << c.name << " " << answer;
            EXPECT_EQ(KXTRUE, catalogue.World().SimulationIsPrepared()) << c.name << ": only the set-up replaces the flight";
        }
        ASSERT_EQ(KXOK, Command("CLICK $activeModalDialog cancel")) << c.name;
    }
    // Opening and cancelling all the dialogs must not have reached the run loop.
    EXPECT_TRUE(screen.runLoop.setUps.empty());
    EXPECT_EQ(0, screen.runLoop.takeOffs);
}

// OK hands the dialog's choice to the run loop's set-up; one that succeeds takes off in the
// regular-flight mode, one that fails starts nothing.
TEST_F(MissionMenu, MissionOkSetsTheFlightUpAndTakesOffOnlyWhenTheSetUpSucceeds)
{
    // Each text is only the start of the recorded line; the loading and fuel that follow are not
    // compared here.
    const struct {
        const char *ident;
        const char *setUp;
    } cases[] = {
        {"sim/endurance", "endurance TEST_JET jet 1 ww2 0 WEST_AIRBASE wingmen 0 level 0 aam 1 loading"},
        {"sim/intercept", "intercept TEST_JET WEST_AIRBASE wingmen 1 attackers 3"},
        {"sim/cas", "cas TEST_JET WEST_AIRBASE loading"},
    };
    // The failing result has to run first. The recorded take-off mode is never reset, so the
    // expected 0 holds only until the first success sets it.
    for (const KXRESULT result : {KXERR, KXOK}) {
        // The recording run loop prepares no flight, so even after a success the next command
        // opens its dialog without the discard question.
        for (const auto &c : cases) {
            screen.runLoop.setUps.clear();
            screen.runLoop.setUpResult = result;
            const int before = screen.runLoop.takeOffs;
            ASSERT_EQ(KXOK, Command(std::string("CLICK $mainMenu ") + c.ident));
            ASSERT_EQ(KXOK, Command("CLICK $activeModalDialog ok"));
            ASSERT_EQ(1u, screen.runLoop.setUps.size()) << c.ident;
            EXPECT_EQ(0u, screen.runLoop.setUps[0].find(c.setUp)) << screen.runLoop.setUps[0];
            EXPECT_EQ(before + (result == KXOK ? 1 : 0), screen.runLoop.takeOffs) << c.ident;
            EXPECT_EQ(result == KXOK ? WzRunLoopControl::KXRUNMODE_FLY_REGULAR : 0, screen.runLoop.takeOffRunMode) << c.ident;
        }
    }
    // The list is cleared before each command, so this is the line of the last one, "sim/cas" with
    // a successful set-up.
    EXPECT_NE(std::string::npos, screen.runLoop.setUps[0].find(" fuel 100"));
}

// The fifteen levels by their items; levels 1, 3, 7, 8, 9, 12 and 13 are calm, 15 has both
// low cloud and low visibility. The briefing follows a set-up that succeeds only.
TEST_F(MissionMenu, EachLandingLevelSetsItsLegWindCloudAndVisibility)
{
    // Indexed from 0, so row 1 is level 2: leg 6, wind 2.5, neither low cloud nor low visibility.
    // Winds are texts because they are compared as printed, to one decimal.
    const struct {
        int leg;
        const char *wind;
        int cloud, fog;
    } levels[] = {
        {6, "0.0", 0, 0}, {6, "2.5", 0, 0}, {5, "0.0", 0, 0}, {4, "2.5", 0, 0}, {4, "5.0", 0, 0}, {4, "7.5", 0, 0}, {6, "0.0", 1, 0}, {5, "0.0", 1, 0},
        {4, "0.0", 1, 0}, {4, "2.5", 1, 0}, {4, "5.0", 1, 0}, {6, "0.0", 0, 1}, {4, "0.0", 0, 1}, {4, "5.0", 0, 1}, {4, "7.5", 1, 1},
    };
    ASSERT_EQ(WzGuiMainMenu::numLandingPracticeLevel, (int)(sizeof(levels) / sizeof(levels[0])));
    for (int i = 0; i < WzGuiMainMenu::numLandingPracticeLevel; ++i) {
        screen.runLoop.setUps.clear();
        // The set-up hands the pattern side back through a reference. Changing it every level
        // proves that the briefing takes it from there and not from a fixed value.
        screen.runLoop.setUpLeftPattern = (i % 2 == 0 ? KXTRUE : KXFALSE);
        ChooseLevel(i);
        EXPECT_EQ(i, screen.canvas.GetLandingPracticeLevel());
        auto *const choice = dynamic_cast<WzGuiNewFlightDialogClass *>(Shown());
        ASSERT_NE(nullptr, choice) << i;
        EXPECT_EQ(1, choice->option.canSelectField);
        // A sum of 0 checks the four flags at once: the pilot may choose the field here, but not
        // the start position, wingmen, loading or Fly Now.
        EXPECT_EQ(0, choice->option.canFlyNow + choice->option.canAddWingman + choice->option.canSelectStartPos + choice->option.canChangeLoading);
        ASSERT_EQ(KXOK, Command("CLICK $activeModalDialog ok"));
        char expected[2][160];
        snprintf(expected[0], sizeof(expected[0]), "landing WEST_AIRBASE TEST_JET leg %d wind %s cloud %d fog %d", levels[i].leg, levels[i].wind,
                 levels[i].cloud, levels[i].fog);
        // The cross wind of the set-up becomes the first component of the briefing's wind vector
        // and the others stay 0. For level 2 this gives "briefing left 0 leg 6 wind 2.5 0.0 0.0
        // cloud 0 fog 0".
        snprintf(expected[1], sizeof(expected[1]), "briefing left %d leg %d wind %s 0.0 0.0 cloud %d fog %d", i % 2 == 0 ? 1 : 0, levels[i].leg, levels[i].wind,
                 levels[i].cloud, levels[i].fog);
        // Comparing the whole list also fixes the order, set-up before briefing, and rules out
        // further calls.
        EXPECT_EQ((std::vector<std::string>{expected[0], expected[1]}), screen.runLoop.setUps) << "level " << i + 1;
    }
    screen.runLoop.setUps.clear();
    screen.runLoop.setUpResult = KXERR;
    ChooseLevel(0);
    ASSERT_EQ(KXOK, Command("CLICK $activeModalDialog ok"));
    EXPECT_EQ(1u, screen.runLoop.setUps.size()) << "no briefing after a failed set-up";
    // Covers the successful levels above as well: landing practice goes to its briefing and asks
    // for no take-off here.
    EXPECT_EQ(0, screen.runLoop.takeOffs);

    // Index 15 is one past the last level and gives leg 6 without cross wind, the same as level 1.
    const WzGuiMainCanvas::LandingPracticeLevel outside = WzGuiMainCanvas::LandingPracticeLevelOf(15);
    EXPECT_EQ(6, outside.leg);
    EXPECT_EQ(0.0, outside.crossWind);
}

// The level items are reached by their keys, as a script does: Alt+S, L, then 1 to 9 and A to F.
TEST_F(MissionMenu, TheLandingLevelsAreReachedByTheirKeys)
{
    const char keys[] = "123456789ABCDEF";
    for (int i = 0; i < WzGuiMainMenu::numLandingPracticeLevel; ++i) {
        // Alt+S opens the Simulation menu, L its landing levels, and the third key picks one. Only
        // this first result is asserted; the level and the dialog checked below show whether the
        // other two keys arrived.
        ASSERT_EQ(KXOK, Command("KEYIN S ALT"));
        Command("KEYIN L");
        Command(std::string("KEYIN ") + keys[i]);
        EXPECT_EQ(i, screen.canvas.GetLandingPracticeLevel()) << keys[i];
        ASSERT_NE(nullptr, dynamic_cast<WzGuiNewFlightDialogClass *>(Shown())) << keys[i];
        // Closes the dialog so that the next round's keys go to the menu again.
        ASSERT_EQ(KXOK, Command("CLICK $activeModalDialog cancel"));
    }
    EXPECT_TRUE(screen.runLoop.setUps.empty());
}

// Covers the command without a flight, which only shows a message, and then three choices made in
// turn on one flight.
TEST_F(MissionMenu, DayOrNightOpensOnDayAndOnlyOkChangesTheFlight)
{
    ASSERT_EQ(KXOK, Command("CLICK $mainMenu sim/env"));
    EXPECT_EQ("Please create or open flight first", ShownMessage());
    ASSERT_EQ(KXOK, Command("CLICK $activeModalDialog ok"));

    ASSERT_EQ(KXOK, LoadFlight());
    const struct {
        const char *choice, *close;
        WZENVIRONMENT after;
    } cases[] = {{"night", "cancel", WZNIGHT}, {"night", "ok", WZNIGHT}, {"day", "ok", WZDAY}};
    // Starts at night, so that a dialog that opens on day is seen not to follow the flight. The
    // rows build on each other: the flight is still at night after the first two, and only "day"
    // closed with OK changes it.
    catalogue.World().GetSimulation()->GetFlightEnvironment().SetEnvironment(WZNIGHT);
    for (const auto &c : cases) {
        ASSERT_EQ(KXOK, Command("CLICK $mainMenu sim/env"));
        auto *const dialog = dynamic_cast<WzGuiMainCanvas::SelectDayOrNightDialog *>(Shown());
        ASSERT_NE(nullptr, dialog);
        EXPECT_EQ(KXTRUE, dialog->dayButton->GetCheck()) << "whatever the flight's environment";
        EXPECT_EQ(KXFALSE, dialog->nightButton->GetCheck());
        ASSERT_EQ(KXOK, Command(std::string("CLICK $activeModalDialog ") + c.choice));
        ASSERT_EQ(KXOK, Command(std::string("CLICK $activeModalDialog ") + c.close));
        EXPECT_EQ(nullptr, Shown());
        EXPECT_EQ(c.after, catalogue.World().GetSimulation()->GetFlightEnvironment().GetEnvironment()) << c.choice << " " << c.close;
    }
}

// Without Fly Now the flight stays prepared with the chosen object as player, ready for Fly.
TEST_F(MissionMenu, AGroundObjectStartWithoutFlyNowLeavesThePreparedFlight)
{
    // The saved configuration keeps its default for Fly Now, so OK prepares the flight and stops
    // there, with no dialog left open.
    ChooseDepotTank("sim/createg");
    EXPECT_EQ(nullptr, Shown());
    WzWorld &world = catalogue.World();
    EXPECT_EQ(KXTRUE, world.SimulationIsPrepared());
    ASSERT_NE(nullptr, world.GetPlayerGround());
    EXPECT_EQ(0, screen.runLoop.takeOffs);
    EXPECT_EQ(WZDAY, world.GetSimulation()->GetFlightEnvironment().GetEnvironment());

    // Starts the flight that was left prepared; this is the first and only take-off of the test.
    ASSERT_EQ(KXOK, Command("CLICK $mainMenu sim/fly"));
    EXPECT_EQ(1, screen.runLoop.takeOffs);
}

TEST_F(MissionMenu, GroundToAirOkHandsTheChosenObjectToTheSetUp)
{
    // Unlike "sim/createg", this OK goes through the run loop's set-up and takes off at once. The
    // recorded object 0 is the number chosen as TEST_TANK(0).
    ChooseDepotTank("sim/gndtoair");
    EXPECT_EQ((std::vector<std::string>{"gndtoair DEPOT object 0"}), screen.runLoop.setUps);
    EXPECT_EQ(1, screen.runLoop.takeOffs);
}

}  // namespace
