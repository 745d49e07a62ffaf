// The air-combat set-up as the pilot reaches it: the dialog's lists and presets on a small
// catalogue, its checks with their codes, the flight it builds (sides, pilots, skills,
// pairs), and the Simulation menu's command around it with its messages.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ai/wzdogfight.h"
#include "ai/wzgotoposition.h"
#include "app/shared/wzfilename.h"
#include "app/wzflightconfig.h"
#include "app/wzoption.h"
#include "dialogs/tests/dialogs_support.h"
#include "gui/tests/gui_support.h"
#include "gui/wzguibutton.h"
#include "gui/wzguidroplist.h"
#include "gui/wzguimessagebox.h"
#include "menu/tests/menuscreen_support.h"
#include "menu/wzguiaircombatdialog.h"
#include "menu/wzguiconfirmdeleteflightdialog.h"
#include "platform/tests/joystick_support.h"
#include "sim/wzflightenvironment.h"
#include "sim/wzflightlookup.h"
#include "sim/wzsimulation.h"
#include "sim/wzworld.h"
#include "world/wzairplane.h"

namespace {

// Fields beside the chooser catalogue's: all starts in order, SOUTH near the end, no NORTH.
const std::vector<std::string> airCombatStarts = {"RAMP", "NORTH_A", "NORTH_B", "NORTH_C", "SOUTH_1", "SOUTH_2", "SOUTH_3", "SOUTH_4", "SOUTH_5"};
const std::vector<std::string> airCombatLateSouth = {"NORTH_A", "NORTH_B", "NORTH_C", "SOUTH_1", "SOUTH_2"};
const std::vector<std::string> airCombatNoNorth = {"RAMP", "RWY"};

// Each test starts with no flight, the settings naming TEST_JET at COMBAT, and an
// assignment that needs no joystick, on a machine without joysticks.
class AirCombat : public ::testing::Test {
public:
    void SetUp() override { ASSERT_EQ(KXOK, WzTestWriteMenuSettings("TEST_JET", "COMBAT")); }
    void TearDown() override { WzTestRemoveMenuSettings(); }

    WzWorld &World(void) { return catalogue.World(); }
    KXRESULT Command(const std::string &line)
    {
        KxRecordingOutput quiet;
        return screen.Command(line.c_str());
    }
    // A flight of its own on EAST_AIRBASE, to see whether a command keeps it: its serial
    // number (a new flight may take the freed block of the old one, never its number), 0
    // when it could not be made.
    unsigned long long LoadFlight(void)
    {
        KxRecordingOutput quiet;
        if (World().PrepareSimulation() != KXOK ||
            World().AddField(nullptr, "EAST_AIRBASE", KxVec3(0.0, 0.0, 0.0), KxAtt3(0.0, 0.0, 0.0), KXFALSE, KXFALSE, 0xffffffff) == nullptr) {
            return 0;
        }
        return LoadedFlight();
    }
    // The serial number of the world's flight; 0 without one.
    unsigned long long LoadedFlight(void)
    {
        const WzSimulation *const sim = World().GetSimulation();
        return sim != nullptr ? sim->GetSerialNumber() : 0;
    }
    // The dialog made and preset for the world as the command opens it, on that field.
    void Open(WzGuiAirCombatDialog &dlg, const char *field)
    {
        KxRecordingOutput quiet;
        WzFlightConfig cfg;
        cfg.defAirplane.Set("TEST_JET");
        cfg.defField.Set(field);
        dlg.Make(&World());
        dlg.Initialize(&World(), cfg);
    }
    WzGuiDialog *Shown(void) const { return screen.canvas.GetActiveModalDialog(); }
    std::string ShownMessage(void) const
    {
        auto *const box = dynamic_cast<WzGuiMessageBoxDialog *>(Shown());
        return (box != nullptr && box->GetMessageItem() != nullptr) ? std::string(box->GetMessageItem()->GetText().Txt()) : std::string();
    }

    ChooserCatalogue catalogue{{{"COMBAT", airCombatStarts, ""}, {"LATE_SOUTH", airCombatLateSouth, ""}, {"NO_NORTH", airCombatNoNorth, ""}}};
    WzTestJoystickSet noJoystick{0};
    WzTestMenuScreen screen{&catalogue.World()};
};

// The lists of a slot: 0 the player, 1 and 2 the wingmen, 3 to 7 the enemies.
WzGuiDropList *AirCombatAirList(WzGuiAirCombatDialog &dlg, int slot)
{
    return slot == 0 ? dlg.playerAirList : slot <= 2 ? dlg.wingmanAirList[slot - 1] : dlg.enemyAirList[slot - 3];
}

WzGuiDropList *AirCombatStartList(WzGuiAirCombatDialog &dlg, int slot)
{
    return slot == 0 ? dlg.playerStpList : slot <= 2 ? dlg.wingmanStpList[slot - 1] : dlg.enemyStpList[slot - 3];
}

std::vector<std::string> AirCombatStarts(WzGuiAirCombatDialog &dlg)
{
    std::vector<std::string> starts;
    for (int slot = 0; slot < WzGuiAirCombatDialog::numSlot; ++slot) {
        starts.push_back(AirCombatStartList(dlg, slot)->GetSelectedString().Txt());
    }
    return starts;
}

std::vector<WzAirplane *> AirCombatAirplanes(WzSimulation &sim)
{
    std::vector<WzAirplane *> airplanes;
    for (WzAirplane *air = sim.FindNextAirplane(nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        airplanes.push_back(air);
    }
    return airplanes;
}

// Every list holds the catalogue in its order; the player and the wingmen start from the
// first NORTH start on, the enemies from the first SOUTH one on, and a slot past the list's
// end has none. Only the settings' aircraft is chosen (the catalogue has no SU-27 or MiG-29),
// every skill is ACE and the missiles are on.
TEST_F(AirCombat, OpensWithTheCatalogueAndTheNorthAndSouthStarts)
{
    WzGuiAirCombatDialog dlg;
    Open(dlg, "COMBAT");
    EXPECT_EQ((std::vector<std::string>{"EAST_AIRBASE", "WEST_AIRBASE", "EAST_HARBOUR", "north_strip", "EAST_AIRRACE", "COMBAT", "LATE_SOUTH", "NO_NORTH"}),
              Entries(*dlg.fieldList));
    EXPECT_EQ("COMBAT", std::string(dlg.fieldList->GetSelectedString().Txt()));
    for (int slot = 0; slot < WzGuiAirCombatDialog::numSlot; ++slot) {
        EXPECT_EQ((std::vector<std::string>{"NONE", "TEST_JET", "TEST_PROP", "TEST_BOMBER", "EAST_GLIDER"}), Entries(*AirCombatAirList(dlg, slot))) << slot;
        EXPECT_EQ(airCombatStarts, Entries(*AirCombatStartList(dlg, slot))) << slot;
        EXPECT_EQ(slot == 0 ? "TEST_JET" : "", std::string(AirCombatAirList(dlg, slot)->GetSelectedString().Txt())) << slot;
    }
    for (WzGuiDropList *skill : {dlg.wingmanLevelList[0], dlg.wingmanLevelList[1], dlg.enemyLevelList[0], dlg.enemyLevelList[4]}) {
        EXPECT_EQ("ACE", std::string(skill->GetSelectedString().Txt()));
    }
    EXPECT_EQ(KXTRUE, dlg.useMissileBtn->GetCheck());
    EXPECT_EQ(KXTRUE, dlg.IsStartPosMarkerValid());
    EXPECT_DOUBLE_EQ(-800.0, dlg.GetStartPosMarker().z) << "the marker at NORTH_A";

    const struct {
        const char *field;
        std::vector<std::string> starts;  // slot order
    } fields[] = {
        {"COMBAT", {"NORTH_A", "NORTH_B", "NORTH_C", "SOUTH_1", "SOUTH_2", "SOUTH_3", "SOUTH_4", "SOUTH_5"}},
        {"LATE_SOUTH", {"NORTH_A", "NORTH_B", "NORTH_C", "SOUTH_1", "SOUTH_2", "", "", ""}},
        {"NO_NORTH", {"", "", "", "", "", "", "", ""}},
    };
    for (const auto &f : fields) {
        WzGuiAirCombatDialog other;
        Open(other, f.field);
        EXPECT_EQ(f.starts, AirCombatStarts(other)) << f.field;
        // Choosing the field again in the list refills the same way.
        dlg.fieldList->SelectByString(f.field, KXFALSE);
        dlg.OnDropListSelChange(dlg.fieldList, -1);
        EXPECT_EQ(f.starts, AirCombatStarts(dlg)) << f.field << " chosen";
    }
}

// The check comes first: codes 1 and 2 leave the loaded flight as it was; code 3 comes after
// it was replaced by the field alone; a field that does not load leaves no flight.
// The dialog is laid out to the window it opens in: the widest faces that fit, narrower
// ones in a narrower window.
TEST_F(AirCombat, TheDialogFitsTheWindowItOpensIn)
{
    RecordingDrawing drawing;
    int previousFace = 0;
    const struct {
        int windowWidth;
        bool narrower;  // than in the window before
    } cases[] = {{1400, false}, {960, false}, {800, true}, {700, true}};
    for (const auto &c : cases) {
        const int windowWidth = c.windowWidth;
        SCOPED_TRACE(windowWidth);
        drawing.windowWidth = windowWidth;
        drawing.windowHeight = 720;
        WzGuiAirCombatDialog dlg;
        Open(dlg, "COMBAT");
        EXPECT_LE(dlg.GetLeftX() + dlg.GetWidth(), windowWidth);
        ASSERT_NE(nullptr, dlg.playerAirList);
        const int face = dlg.playerAirList->GetWidth();
        if (c.narrower) {
            EXPECT_GT(previousFace, face) << "a narrower window, narrower lists";
        } else if (previousFace > 0) {
            EXPECT_EQ(previousFace, face) << "the widest faces wherever they fit";
        }
        previousFace = face;
        EXPECT_EQ("TEST_JET", std::string(dlg.playerAirList->GetSelectedString().Txt())) << "the rebuilt dialog keeps its preset";
    }
}

TEST_F(AirCombat, ChecksTheChoicesWithTheirCodes)
{
    struct Choice {
        int slot;
        const char *aircraft;  // null: as opened
        const char *start;     // null: as opened
    };
    const struct {
        const char *name;
        const char *field;
        std::vector<Choice> choices;
        int code;
        bool keepsFlight;
    } cases[] = {
        {"no NORTH start for the player", "NO_NORTH", {}, WzGuiAirCombatDialog::ERROR_NO_START_POSITION, true},
        {"an enemy past the SOUTH starts", "LATE_SOUTH", {{6, "TEST_JET", nullptr}}, WzGuiAirCombatDialog::ERROR_NO_START_POSITION, true},
        {"a wingman on NONE", "COMBAT", {{1, "TEST_JET", "NONE"}}, WzGuiAirCombatDialog::ERROR_NO_START_POSITION, true},
        {"a wingman on the player's start", "COMBAT", {{1, "TEST_PROP", "NORTH_A"}}, WzGuiAirCombatDialog::ERROR_SHARED_START, true},
        {"two enemies on one start", "COMBAT", {{3, "TEST_JET", "RAMP"}, {7, "TEST_JET", "RAMP"}}, WzGuiAirCombatDialog::ERROR_SHARED_START, true},
        {"an empty slot on the player's start", "COMBAT", {{2, nullptr, "NORTH_A"}}, WzGuiAirCombatDialog::ERROR_NONE, false},
        {"a NONE slot on the player's start", "COMBAT", {{2, "NONE", "NORTH_A"}}, WzGuiAirCombatDialog::ERROR_NONE, false},
        {"two empty slots on one start", "COMBAT", {{4, nullptr, "RAMP"}, {5, nullptr, "RAMP"}}, WzGuiAirCombatDialog::ERROR_NONE, false},
        {"the player's NONE", "COMBAT", {{0, "NONE", nullptr}}, WzGuiAirCombatDialog::ERROR_NO_PLAYER, false},
        {"no field and no player", "NOSUCHFIELD", {{0, "NONE", nullptr}}, WzGuiAirCombatDialog::ERROR_NO_FIELD, false},
    };
    for (const auto &c : cases) {
        const unsigned long long before = LoadFlight();
        ASSERT_NE(0u, before) << c.name;
        WzGuiAirCombatDialog dlg;
        Open(dlg, c.field);
        for (const Choice &choice : c.choices) {
            if (choice.aircraft != nullptr) {
                AirCombatAirList(dlg, choice.slot)->SelectByString(choice.aircraft, KXFALSE);
            }
            if (choice.start != nullptr) {
                AirCombatStartList(dlg, choice.slot)->SelectByString(choice.start, KXFALSE);
            }
        }
        KxRecordingOutput quiet;
        EXPECT_EQ(c.code == WzGuiAirCombatDialog::ERROR_NONE ? KXTRUE : KXFALSE, dlg.CreateFlight()) << c.name;
        EXPECT_EQ(c.code, dlg.errorCode) << c.name;
        WzSimulation *const after = World().GetSimulation();
        EXPECT_EQ(c.keepsFlight, LoadedFlight() == before) << c.name;
        if (c.code == WzGuiAirCombatDialog::ERROR_NO_PLAYER) {
            ASSERT_NE(nullptr, after) << c.name;
            EXPECT_EQ(nullptr, after->FindNextAirplane(nullptr)) << c.name << ": the field alone";
        }
        if (c.code == WzGuiAirCombatDialog::ERROR_NO_FIELD) {
            EXPECT_EQ(nullptr, after) << c.name;
        }
        World().TerminateSimulation();
    }
}

// A jet player, a propeller wingman at ACE, a jet wingman at NOVICE and five jet enemies of
// every skill, missiles off: sides 0 and 1 on their starts, the dogfight pilots' G limits
// (the propeller's scaled down, its own limit not), the enemies paired (1, 2), (3, 4).
TEST_F(AirCombat, BuildsTheFlightWithSidesSkillsAndPairs)
{
    const unsigned long long before = LoadFlight();
    ASSERT_NE(0u, before);
    WzGuiAirCombatDialog dlg;
    Open(dlg, "COMBAT");
    dlg.wingmanAirList[0]->SelectByString("TEST_PROP", KXFALSE);
    dlg.wingmanAirList[1]->SelectByString("TEST_JET", KXFALSE);
    dlg.wingmanLevelList[1]->Select(0);
    for (int k = 0; k < WzGuiAirCombatDialog::numEnemy; ++k) {
        dlg.enemyAirList[k]->SelectByString("TEST_JET", KXFALSE);
        dlg.enemyLevelList[k]->Select(k);
    }
    dlg.useMissileBtn->SetCheck(KXFALSE);
    {
        KxRecordingOutput quiet;
        ASSERT_EQ(KXTRUE, dlg.CreateFlight());
    }
    WzSimulation *const sim = World().GetSimulation();
    ASSERT_NE(nullptr, sim);
    EXPECT_NE(before, sim->GetSerialNumber()) << "the old flight was replaced";
    EXPECT_EQ(0u, sim->GetFlightEnvironment().GetAllowedWeaponType() & WzFlightEnvironment::WZALLOW_AAM);
    const std::vector<WzAirplane *> airplanes = AirCombatAirplanes(*sim);
    ASSERT_EQ(8u, airplanes.size());
    EXPECT_EQ(airplanes[0], sim->GetPlayerAirplane());
    EXPECT_EQ(nullptr, airplanes[0]->GetAutopilot());

    const struct {
        int iff;
        double startZ;  // m, of the start position
        double pilotG;  // the dogfight pilot's limit
        double ownG;    // the airplane's own, for later radio orders
        int wingmanOf;  // the index of the paired airplane; -1 none
    } expected[] = {
        {0, -800.0, 0.0, 9.0, -1}, {0, -700.0, 4.75, 7.0, -1}, {0, -600.0, 3.0, 3.0, -1}, {1, -500.0, 3.0, 3.0, 4},
        {1, -400.0, 5.0, 5.0, 3},  {1, -300.0, 7.0, 7.0, 6},   {1, -200.0, 9.0, 9.0, 5},  {1, -100.0, 11.0, 11.0, -1},
    };
    for (size_t i = 0; i < airplanes.size(); ++i) {
        const WzAirplane &air = *airplanes[i];
        EXPECT_EQ(expected[i].iff, air.GetIff()) << i;
        EXPECT_NEAR(expected[i].startZ, air.GetPosition().z, 1e-6) << i;
        EXPECT_DOUBLE_EQ(expected[i].ownG, air.gLimit) << i;
        if (i == 0) {
            continue;
        }
        ASSERT_NE(nullptr, air.GetAutopilot()) << i;
        ASSERT_EQ(WzAutopilot::TYPE_DOGFIGHT, air.GetAutopilot()->Type()) << i;
        const auto *pilot = static_cast<const WzDogfight *>(air.GetAutopilot());
        EXPECT_DOUBLE_EQ(expected[i].pilotG, pilot->GetGLimit()) << i;
        EXPECT_DOUBLE_EQ(1000.0, pilot->minimumAltitude) << i;
        EXPECT_EQ(expected[i].wingmanOf < 0 ? nullptr : airplanes[expected[i].wingmanOf], pilot->GetWingman(sim->GetLookup())) << i;
    }
}

// Types that do not fight fly at their cruise speed to the slot's altitude straight above
// their start; the enemy dogfighters around such a slot pair across it.
TEST_F(AirCombat, NonFightersClimbToTheirSlotsAltitude)
{
    WzGuiAirCombatDialog dlg;
    Open(dlg, "COMBAT");
    dlg.wingmanAirList[1]->SelectByString("TEST_BOMBER", KXFALSE);
    const char *const enemies[] = {"TEST_JET", "TEST_BOMBER", "TEST_PROP", "EAST_GLIDER", "NONE"};
    for (int k = 0; k < WzGuiAirCombatDialog::numEnemy; ++k) {
        dlg.enemyAirList[k]->SelectByString(enemies[k], KXFALSE);
    }
    {
        KxRecordingOutput quiet;
        ASSERT_EQ(KXTRUE, dlg.CreateFlight());
    }
    WzSimulation &sim = *World().GetSimulation();
    EXPECT_NE(0u, sim.GetFlightEnvironment().GetAllowedWeaponType() & WzFlightEnvironment::WZALLOW_AAM);
    const std::vector<WzAirplane *> airplanes = AirCombatAirplanes(sim);
    ASSERT_EQ(6u, airplanes.size());  // player, wingman 2, enemies 1 to 4
    const struct {
        size_t index;
        double altitude;  // m
    } climbers[] = {{1, 4000.0}, {3, 5000.0}, {5, 3000.0}};
    for (const auto &c : climbers) {
        const WzAirplane &air = *airplanes[c.index];
        ASSERT_NE(nullptr, air.GetAutopilot()) << c.index;
        ASSERT_EQ(WzAutopilot::TYPE_GOTOPOSITION, air.GetAutopilot()->Type()) << c.index;
        const auto *pilot = static_cast<const WzGotoPosition *>(air.GetAutopilot());
        ASSERT_EQ(1, (int)pilot->destinations.GetN()) << c.index;
        EXPECT_DOUBLE_EQ(c.altitude, pilot->destinations[0].y) << c.index;
        EXPECT_DOUBLE_EQ(air.GetPosition().x, pilot->destinations[0].x) << c.index;
        EXPECT_DOUBLE_EQ(air.GetPosition().z, pilot->destinations[0].z) << c.index;
        EXPECT_DOUBLE_EQ(2000.0, pilot->minimumAltitude) << c.index;
        EXPECT_DOUBLE_EQ(air.Prop().GetEstimatedCruiseSpeed(), pilot->airspeed) << c.index;
        EXPECT_DOUBLE_EQ(0.0, pilot->throttle) << c.index;
    }
    const auto *first = static_cast<const WzDogfight *>(airplanes[2]->GetAutopilot());
    const auto *third = static_cast<const WzDogfight *>(airplanes[4]->GetAutopilot());
    ASSERT_EQ(WzAutopilot::TYPE_DOGFIGHT, first->Type());
    ASSERT_EQ(WzAutopilot::TYPE_DOGFIGHT, third->Type());
    EXPECT_EQ(airplanes[4], first->GetWingman(sim.GetLookup()));
    EXPECT_EQ(airplanes[2], third->GetWingman(sim.GetLookup()));
}

// The item sits after Disable Ground Fire and answers Alt+S, B and its ident, also in the
// menu a language change rebuilds.
TEST_F(AirCombat, TheItemFollowsDisableGroundFireAndAnswersItsKey)
{
    screen.canvas.AfterReloadOption(WzOption());
    WzGuiPopUpMenu *const sim = WzTestColumn(*screen.canvas.GetMainMenu(), "Simulation(S)");
    ASSERT_NE(nullptr, sim);
    EXPECT_NE(std::string::npos, WzTestItemLabels(*sim).find("Disable Ground Fire (G)\nCreate Air Combat (B)\nCreate Simulation in Ground Object(G)\n"))
        << WzTestItemLabels(*sim);
    ASSERT_EQ(KXOK, Command("KEYIN S ALT"));
    Command("KEYIN B");
    ASSERT_NE(nullptr, screen.canvas.GetAirCombatDialog());
    EXPECT_EQ(screen.canvas.GetAirCombatDialog(), Shown());
    ASSERT_EQ(KXOK, Command("CLICK $activeModalDialog cancel"));
    EXPECT_EQ(nullptr, Shown());
    ASSERT_EQ(KXOK, Command("CLICK $mainMenu sim/aircomb"));
    EXPECT_EQ(screen.canvas.GetAirCombatDialog(), Shown());
}

// The menu command: the dialog at once without a flight, after the discard question with
// one (No keeps the flight and opens nothing); the same dialog object every time, rebuilt.
TEST_F(AirCombat, TheCommandOpensTheKeptDialogAtOnceOrAfterTheDiscardQuestion)
{
    ASSERT_EQ(KXOK, Command("CLICK $mainMenu sim/aircomb"));
    WzGuiAirCombatDialog *const dlg = screen.canvas.GetAirCombatDialog();
    ASSERT_NE(nullptr, dlg);
    EXPECT_EQ(dlg, Shown());
    ASSERT_EQ(KXOK, Command("SELECT $activeModalDialog playerAir TEST_PROP"));
    ASSERT_EQ(KXOK, Command("CLICK $activeModalDialog cancel"));
    EXPECT_EQ(nullptr, Shown()) << "Cancel shows no message";

    const unsigned long long loaded = LoadFlight();
    ASSERT_NE(0u, loaded);
    ASSERT_EQ(KXOK, Command("CLICK $mainMenu sim/aircomb"));
    ASSERT_NE(nullptr, dynamic_cast<WzGuiConfirmDeleteFlightDialog *>(Shown()));
    ASSERT_EQ(KXOK, Command("CLICK confirmDeleteDlg cancel"));
    EXPECT_EQ(nullptr, Shown());
    EXPECT_EQ(loaded, LoadedFlight());

    ASSERT_EQ(KXOK, Command("CLICK $mainMenu sim/aircomb"));
    ASSERT_EQ(KXOK, Command("CLICK confirmDeleteDlg ok"));
    EXPECT_EQ(dlg, Shown());
    EXPECT_EQ(dlg, screen.canvas.GetAirCombatDialog());
    EXPECT_EQ("TEST_JET", std::string(dlg->playerAirList->GetSelectedString().Txt())) << "no choice survives an opening";
    EXPECT_EQ(loaded, LoadedFlight()) << "the flight stays until the dialog builds its own";
    ASSERT_EQ(KXOK, Command("KEYIN ESC"));
    EXPECT_EQ(nullptr, Shown());
    EXPECT_EQ(loaded, LoadedFlight());
}

// OK (ENTER) builds the flight and leaves it prepared; Fly Now! builds it and takes off; a
// failed build shows its code's text in an "Error" box and prints it. Enemy 1 (no script name) is given
// its aircraft on the dialog itself.
TEST_F(AirCombat, OkAndFlyNowBuildTheFlightAndFailuresShowTheirText)
{
    const struct {
        const char *name;
        const char *enemy1;              // null: none
        std::vector<std::string> lines;  // after the dialog opened
        int takeOffs;
        std::string message;
    } cases[] = {
        {"ok", "TEST_JET", {"CLICK $activeModalDialog ok"}, 0, ""},
        {"enter", nullptr, {"KEYIN ENTER"}, 0, ""},
        {"fly now", "TEST_JET", {"CLICK $activeModalDialog flynow"}, 1, ""},
        {"code 1",
         nullptr,
         {"SELECT $activeModalDialog fieldList NO_NORTH", "CLICK $activeModalDialog flynow"},
         0,
         "Start position for at least one airplane is not chosen."},
        {"code 2",
         "TEST_PROP",
         {"SELECT $activeModalDialog playerStp SOUTH_1", "CLICK $activeModalDialog flynow"},
         0,
         "Two or more airplanes are using same starting position."},
        {"code 3", nullptr, {"SELECT $activeModalDialog playerAir NONE", "CLICK $activeModalDialog flynow"}, 0, "Please select player airplane."},
    };
    for (const auto &c : cases) {
        World().TerminateSimulation();
        screen.runLoop.takeOffs = 0;
        ASSERT_EQ(KXOK, Command("CLICK $mainMenu sim/aircomb")) << c.name;
        ASSERT_EQ(screen.canvas.GetAirCombatDialog(), Shown()) << c.name;
        if (c.enemy1 != nullptr) {
            screen.canvas.GetAirCombatDialog()->enemyAirList[0]->SelectByString(c.enemy1, KXFALSE);
        }
        KxRecordingOutput printed;
        for (const std::string &line : c.lines) {
            ASSERT_EQ(KXOK, screen.Command(line.c_str())) << c.name << ": " << line;
        }
        const std::string out = printed.Text(KXSTDOUT);
        EXPECT_EQ(!c.message.empty(), out.find("Air combat not created: " + c.message + "\n") != std::string::npos) << c.name << ": " << out;
        EXPECT_EQ(c.takeOffs, screen.runLoop.takeOffs) << c.name;
        EXPECT_EQ(c.message, ShownMessage()) << c.name;
        if (c.message.empty()) {
            EXPECT_EQ(nullptr, Shown()) << c.name;
            ASSERT_NE(nullptr, World().GetSimulation()) << c.name;
            EXPECT_NE(nullptr, World().GetSimulation()->GetPlayerAirplane()) << c.name;
        } else {
            ASSERT_EQ(KXOK, Command("CLICK $activeModalDialog ok")) << c.name;
        }
    }
}

}  // namespace
