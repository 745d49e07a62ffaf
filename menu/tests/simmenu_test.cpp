// The Simulation menu's fly and retry commands as the pilot reaches them, through the menu's
// idents and the dialogs' script names, on a canvas whose run loop records the take-off.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

#include "ai/wzformation.h"
#include "app/shared/wzfilename.h"
#include "app/wzcontrolassignment.h"
#include "app/wzflightconfig.h"
#include "app/wzflightrecord.h"
#include "dialogs/wzguinewflightdialogclass.h"
#include "gui/wzguimessagebox.h"
#include "menu/tests/menuscreen_support.h"
#include "menu/wzguimissiongoaldialogclass.h"
#include "menu/wzguinojoystickwarningdialogclass.h"
#include "os/tests/ostest_support.h"
#include "platform/tests/joystick_support.h"
#include "platform/wzjoystick.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzflightusercontrol.h"
#include "sim/wzmissiongoal.h"
#include "sim/wznewflightdialoginfo.h"
#include "sim/wzflightextensions.h"
#include "sim/wzflightenvironment.h"
#include "sim/wzsimulation.h"
#include "sim/wzworld.h"
#include "weapon/wzweather.h"
#include "world/wzairplane.h"

namespace {

const char noPreviousFlight[] = "Previous Mission Data is not available or corrupted.";

// Each test starts with no flight, no previous-flight file, the warning switched on and an
// assignment that needs no joystick (the mouse flies), on a machine without joysticks.
class SimMenu : public ::testing::Test {
protected:
    void SetUp() override
    {
        prevFlight = WzTestUserFile(WzGetPrevFlightFile);
        WzTestRemoveMenuSettings();
        WriteAssignment(true);
        KxRecordingOutput quiet;
        ASSERT_EQ(0, WzGetNumKxJoyReader());
    }
    void TearDown() override { WzTestRemoveMenuSettings(); }


    // The mouse set, or the standard set that needs joystick 0's axes.
    static void WriteAssignment(bool mouseFlies)
    {
        WzControlAssignment ctl;
        if (mouseFlies) {
            ctl.CleanUp();
            ASSERT_EQ(KXOK, ctl.SetDefaultMouseAsStick());
        }
        ASSERT_EQ(KXOK, ctl.Save(WzGetControlAssignFile()));
    }

    static void WriteWarningSwitch(KXBOOL sw)
    {
        WzFlightConfig cfg;
        cfg.noJoystickWarning = sw;
        ASSERT_EQ(KXOK, cfg.Save(WzGetConfigFile()));
    }

    enum PLAYER { noPlayer, playerAirplane, playerGround };

    // A flight with the test field placed (or not) and its player; KXERR when a part fails.
    KXRESULT MakeFlight(bool withField, PLAYER player)
    {
        KxRecordingOutput quiet;
        if (world.PrepareSimulation() != KXOK) {
            return KXERR;
        }
        if (withField && world.AddField(nullptr, "TEST_FIELD", KxVec3(0.0, 0.0, 0.0), KxAtt3(0.0, 0.0, 0.0), KXFALSE, KXFALSE, 0xffffffff) == nullptr) {
            return KXERR;
        }
        if (player == playerAirplane && world.AddAirplane("TEST_JET", KXTRUE, 0) == nullptr) {
            return KXERR;
        }
        if (player == playerGround && world.AddGround("TEST_TANK", KXTRUE, 0) == nullptr) {
            return KXERR;
        }
        return KXOK;
    }

    // Create New Flight chosen, and the new-flight dialog it opened (after the discard
    // question's Yes when a flight is loaded); null when none opened.
    WzGuiNewFlightDialogClass *OpenNewFlightDialog(void)
    {
        const bool loaded = (world.SimulationIsPrepared() == KXTRUE);
        if (screen.Command("CLICK $mainMenu sim/create") != KXOK || (loaded && screen.Command("CLICK confirmDeleteDlg ok") != KXOK)) {
            return nullptr;
        }
        return dynamic_cast<WzGuiNewFlightDialogClass *>(screen.canvas.GetActiveModalDialog());
    }

    // The text of the message box on show, or "" when none is.
    std::string ShownMessage(void)
    {
        auto *const box = dynamic_cast<WzGuiMessageBoxDialog *>(screen.canvas.GetActiveModalDialog());
        return (box != nullptr && box->GetMessageItem() != nullptr) ? std::string(box->GetMessageItem()->GetText().Txt()) : std::string();
    }

    SimulationFixture fixture;  // the working directory is its program directory
    WzTestJoystickSet noJoystick{0};
    WzWorld &world = fixture.World();
    WzTestMenuScreen screen{&fixture.World()};
    std::string prevFlight;
};

// Fly refuses, with one message box and nothing else, what cannot fly.
TEST_F(SimMenu, FlyRefusesWithoutAFlightAFieldOrAPlayerThatHasNotFlown)
{
    const struct {
        const char *name;
        bool flight, field;
        PLAYER player;
        bool flown;
        const char *message;
    } cases[] = {
        {"no flight", false, false, noPlayer, false, "Please create or open flight first"},
        {"no field", true, false, playerAirplane, false, "Please Select Field."},
        {"no player", true, true, noPlayer, false, "Please Select Airplane."},
        {"flown player", true, true, playerAirplane, true,
         "This flight has been flown already.\nSelect \"Simulation\"->\"Replay Flight Record\" to replay it,\nor create a new flight to fly."},
    };
    for (const auto &c : cases) {
        world.TerminateSimulation();
        if (c.flight) {
            ASSERT_EQ(KXOK, MakeFlight(c.field, c.player)) << c.name;
        }
        if (c.flown) {
            ASSERT_EQ(KXTRUE, world.GetPlayerAirplane()->Record(0.0, KXTRUE)) << c.name;
        }
        ASSERT_EQ(KXOK, screen.Command("CLICK $mainMenu sim/fly")) << c.name;
        EXPECT_EQ(c.message, ShownMessage()) << c.name;
        EXPECT_EQ(0, screen.runLoop.takeOffs) << c.name;
        EXPECT_FALSE(KxTestExists(prevFlight)) << c.name << ": nothing is written";
        ASSERT_EQ(KXOK, screen.Command("CLICK $activeModalDialog ok")) << c.name;
        EXPECT_EQ(nullptr, screen.canvas.GetActiveModalDialog()) << c.name;
        EXPECT_EQ(c.flight ? KXTRUE : KXFALSE, world.SimulationIsPrepared()) << c.name;
        screen.canvas.Interval();
    }
}

// A player airplane, or a ground object to drive, that has not flown takes off in the
// regular-flight mode at once, the flight written first as the previous-flight file.
TEST_F(SimMenu, FlyWritesThePreviousFlightAndTakesOff)
{
    const PLAYER players[] = {playerAirplane, playerGround};
    for (const PLAYER player : players) {
        world.TerminateSimulation();
        remove(prevFlight.c_str());
        ASSERT_EQ(KXOK, MakeFlight(true, player));
        const int before = screen.runLoop.takeOffs;
        ASSERT_EQ(KXOK, screen.Command("CLICK $mainMenu sim/fly")) << player;
        EXPECT_EQ(nullptr, screen.canvas.GetActiveModalDialog()) << player;
        EXPECT_EQ(before + 1, screen.runLoop.takeOffs) << player;
        EXPECT_EQ(WzRunLoopControl::KXRUNMODE_FLY_REGULAR, screen.runLoop.takeOffRunMode) << player;
        EXPECT_EQ(0u, KxTestReadFile(prevFlight).find("KRVVERSI ")) << player;
    }
}

// Without a joystick for the standard set, and with the warning on, the warning comes
// first and the take-off follows its closing, whichever way it closes. The flight's
// assignment is repaired meanwhile: the mouse flies. With the warning off, or an assignment
// that needs no joystick, no warning opens.
TEST_F(SimMenu, FlyWarnsBeforeTakingOffWhenNoJoystickIsAssigned)
{
    const struct {
        bool standardSet;
        KXBOOL warningOn;
        const char *close;  // null: no warning expected
    } cases[] = {
        {true, KXTRUE, "CLICK noJoystickDialog ok"},
        {true, KXTRUE, "KEYIN ESC"},
        {true, KXFALSE, nullptr},
        {false, KXTRUE, nullptr},
    };
    for (const auto &c : cases) {
        const std::string name = std::string(c.standardSet ? "standard set" : "mouse set") + (c.warningOn == KXTRUE ? ", warning on" : ", warning off");
        world.TerminateSimulation();
        WriteAssignment(!c.standardSet);
        WriteWarningSwitch(c.warningOn);
        ASSERT_EQ(KXOK, MakeFlight(true, playerAirplane));
        const int before = screen.runLoop.takeOffs;
        ASSERT_EQ(KXOK, screen.Command("CLICK $mainMenu sim/fly")) << name;
        if (c.close != nullptr) {
            ASSERT_NE(nullptr, dynamic_cast<WzGuiNoJoystickWarningDialogClass *>(screen.canvas.GetActiveModalDialog())) << name;
            EXPECT_EQ(before, screen.runLoop.takeOffs) << name << ": no take-off while the warning shows";
            ASSERT_EQ(KXOK, screen.Command(c.close)) << name;
        }
        EXPECT_EQ(nullptr, screen.canvas.GetActiveModalDialog()) << name;
        EXPECT_EQ(before + 1, screen.runLoop.takeOffs) << name;
        int joyId = -1, joyAxs = -1;
        KXBOOL reverse = KXFALSE;
        ASSERT_EQ(KXTRUE, world.GetSimulation()->GetUserControl().GetControlAssignment().FindAxisByFunction(joyId, joyAxs, reverse, WZAXISFUNCTION_ELEVATOR))
            << name;
        EXPECT_EQ(WZMOUSEJOYSTICK, joyId) << name;
        screen.canvas.Interval();
    }
}

// A previous-flight file that cannot be written is reported; the take-off goes on.
TEST_F(SimMenu, FlyGoesOnWhenThePreviousFlightCannotBeWritten)
{
    ASSERT_EQ(0, mkdir(prevFlight.c_str(), 0700)) << "a directory in the file's place cannot be replaced";
    ASSERT_EQ(KXOK, MakeFlight(true, playerAirplane));
    {
        KxRecordingOutput output;
        ASSERT_EQ(KXOK, screen.Command("CLICK $mainMenu sim/fly"));
        EXPECT_NE(std::string::npos, output.Text(KXSTDERR).find("Could not write the previous flight file " + prevFlight + "\n")) << output.Text();
    }
    EXPECT_EQ(1, screen.runLoop.takeOffs);
    ASSERT_EQ(0, rmdir(prevFlight.c_str()));
}

// Retry flies the previous-flight file again without writing it; with a flight loaded it
// asks first, and No keeps the flight and the menu as they were.
TEST_F(SimMenu, RetryFliesThePreviousFlightAgainAfterTheQuestion)
{
    ASSERT_EQ(KXOK, MakeFlight(true, playerAirplane));
    ASSERT_EQ(KXOK, screen.Command("CLICK $mainMenu sim/fly"));
    ASSERT_EQ(1, screen.runLoop.takeOffs);
    ASSERT_EQ(KXTRUE, world.GetPlayerAirplane()->Record(0.0, KXTRUE)) << "the flight has been flown";
    const std::string written = KxTestReadFile(prevFlight);
    const WzSimulation *const flown = world.GetSimulation();

    ASSERT_EQ(KXOK, screen.Command("CLICK $mainMenu sim/retry"));
    ASSERT_NE(nullptr, screen.canvas.GetActiveModalDialog()) << "the discard question";
    ASSERT_EQ(KXOK, screen.Command("CLICK confirmDeleteDlg cancel"));
    EXPECT_EQ(nullptr, screen.canvas.GetActiveModalDialog());
    EXPECT_EQ(flown, world.GetSimulation());
    EXPECT_EQ(1, screen.runLoop.takeOffs);
    screen.canvas.Interval();

    ASSERT_EQ(KXOK, screen.Command("CLICK $mainMenu sim/retry"));
    ASSERT_EQ(KXOK, screen.Command("CLICK confirmDeleteDlg ok"));
    EXPECT_EQ(nullptr, screen.canvas.GetActiveModalDialog());
    EXPECT_EQ(2, screen.runLoop.takeOffs);
    EXPECT_EQ(WzRunLoopControl::KXRUNMODE_FLY_REGULAR, screen.runLoop.takeOffRunMode);
    EXPECT_EQ(KXTRUE, world.IsFieldLoaded());
    EXPECT_EQ(KXTRUE, world.PlayerPlaneIsReady()) << "a fresh flight whose player has not flown";
    EXPECT_EQ(written, KxTestReadFile(prevFlight)) << "retry does not write the file again";
    screen.canvas.Interval();

    // Without a flight there is no question.
    world.TerminateSimulation();
    ASSERT_EQ(KXOK, screen.Command("CLICK $mainMenu sim/retry"));
    EXPECT_EQ(nullptr, screen.canvas.GetActiveModalDialog());
    EXPECT_EQ(3, screen.runLoop.takeOffs);
    EXPECT_EQ(KXTRUE, world.PlayerPlaneIsReady());
}

// A retry that fails keeps the loaded flight whole (it is dropped only once the file has
// loaded) and says so in one message box: no file, an empty or short first line, another
// first line, a file that fails to load.
TEST_F(SimMenu, FailedRetryKeepsTheLoadedFlight)
{
    const struct {
        const char *name;
        const char *text;  // null: no file
    } cases[] = {
        {"no file", nullptr},
        {"empty file", ""},
        {"empty first line", "\r\nKRVVERSI 20180930\n"},
        {"short first line", "KRVVER\n"},
        {"another first line", "FIELDNAM TEST_FIELD 0 0 0 0 0 0 FALSE\n"},
        {"a version line without its number", "KRVVERSI\n"},
        {"a newer version", "KRVVERSI 99999999\n"},
        {"a damaged line", "KRVVERSI 20180930\nFIELDNAM TEST_FIELD 0 0 0\n"},
    };
    ASSERT_EQ(KXOK, MakeFlight(true, playerAirplane));
    const WzSimulation *const loaded = world.GetSimulation();
    for (const auto &c : cases) {
        remove(prevFlight.c_str());
        if (c.text != nullptr) {
            KxTestWriteFile(prevFlight, c.text);
        }
        ASSERT_EQ(KXOK, screen.Command("CLICK $mainMenu sim/retry")) << c.name;
        ASSERT_EQ(KXOK, screen.Command("CLICK confirmDeleteDlg ok")) << c.name;
        EXPECT_EQ(noPreviousFlight, ShownMessage()) << c.name;
        EXPECT_EQ(loaded, world.GetSimulation()) << c.name << ": the flight stays";
        EXPECT_EQ(KXTRUE, world.PlayerPlaneIsReady()) << c.name;
        EXPECT_EQ(0, screen.runLoop.takeOffs) << c.name;
        ASSERT_EQ(KXOK, screen.Command("CLICK $activeModalDialog ok")) << c.name;
        screen.canvas.Interval();
    }
}

// A step bound to one dialog and handed another does nothing.
TEST_F(SimMenu, StepsGivenAnotherDialogDoNothing)
{
    ASSERT_EQ(KXOK, MakeFlight(true, playerAirplane));
    WzGuiMessageBoxDialog other;
    screen.canvas.Sim_Fly_JoystickWarningDone(&other, 1);
    screen.canvas.Sim_Retry_DeleteConfirmed(&other, 1);
    EXPECT_EQ(0, screen.runLoop.takeOffs);
    EXPECT_EQ(nullptr, screen.canvas.GetActiveModalDialog());
}

// Create New Flight opens the new-flight dialog from the flight settings, with its wingmen
// and formation pages; OK builds the player's flight on the chosen field, the player on IFF 0
// whatever the dialog says, and nothing flies until the fly command. Fly Now flies at once.
TEST_F(SimMenu, CreateFlightBuildsThePlayersFlightFromTheDialog)
{
    WzFlightConfig cfg;
    cfg.defAirplane.Set("TEST_PROP");
    cfg.defField.Set("TEST_FIELD");
    ASSERT_EQ(KXOK, cfg.Save(WzGetConfigFile()));
    const char *const closes[] = {"CLICK $activeModalDialog ok", "CLICK $activeModalDialog flynow"};
    for (const char *close : closes) {
        const bool flyNow = (std::string(close).find("flynow") != std::string::npos);
        remove(prevFlight.c_str());
        WzGuiNewFlightDialogClass *const dialog = OpenNewFlightDialog();
        ASSERT_NE(nullptr, dialog) << close;
        EXPECT_EQ(KXTRUE, dialog->IsSelfDestructive());
        EXPECT_EQ(1, dialog->option.canAddWingman);
        EXPECT_EQ(1, dialog->option.canSelectFormation);
        EXPECT_EQ(1, dialog->option.canFlyNow);
        EXPECT_EQ(0, dialog->option.raceCourseOnly);
        EXPECT_EQ("TEST_PROP", std::string(dialog->info.playerAirplane.GetTypeName().Txt())) << "the settings' airplane";
        EXPECT_EQ("TEST_FIELD", std::string(dialog->info.fieldName.Txt())) << "the settings' field";
        dialog->info.playerAirplane.iff = 2;
        const int before = screen.runLoop.takeOffs;
        ASSERT_EQ(KXOK, screen.Command(close));

        EXPECT_EQ(nullptr, screen.canvas.GetActiveModalDialog()) << close;
        ASSERT_EQ(KXTRUE, world.SimulationIsPrepared()) << close;
        EXPECT_EQ(KXTRUE, world.IsFieldLoaded()) << close;
        const WzAirplane *const player = world.GetPlayerAirplane();
        ASSERT_NE(nullptr, player) << close;
        EXPECT_STREQ("TEST_PROP", player->GetIdentifier()) << close;
        EXPECT_EQ(0, (int)player->GetIff()) << close;
        EXPECT_EQ(1, world.GetNumAirplaneLoaded()) << close << ": the player alone";
        EXPECT_EQ(before + (flyNow ? 1 : 0), screen.runLoop.takeOffs) << close;
        EXPECT_EQ(flyNow, KxTestExists(prevFlight)) << close << ": the fly command writes the previous flight";
        screen.canvas.Interval();
    }
}

// The kept-flight cases: with a flight loaded the question comes first, and No, or Yes and
// then Cancel or Esc in the new-flight dialog, leave that flight as it was.
TEST_F(SimMenu, CreateFlightKeepsTheLoadedFlightUntilTheDialogIsConfirmed)
{
    const struct {
        const char *name;
        const char *answers[2];  // null: none
    } cases[] = {
        {"No", {"CLICK confirmDeleteDlg cancel", nullptr}},
        {"Yes, then Cancel", {"CLICK confirmDeleteDlg ok", "CLICK $activeModalDialog cancel"}},
        {"Yes, then Esc", {"CLICK confirmDeleteDlg ok", "KEYIN ESC"}},
    };
    ASSERT_EQ(KXOK, MakeFlight(true, playerAirplane));
    const WzSimulation *const loaded = world.GetSimulation();
    for (const auto &c : cases) {
        ASSERT_EQ(KXOK, screen.Command("CLICK $mainMenu sim/create")) << c.name;
        ASSERT_EQ("confirmDeleteDlg", std::string(screen.canvas.GetActiveModalDialog()->GetIdent().Txt())) << c.name;
        for (const char *answer : c.answers) {
            if (answer != nullptr) {
                ASSERT_EQ(KXOK, screen.Command(answer)) << c.name << ": " << answer;
            }
        }
        EXPECT_EQ(nullptr, screen.canvas.GetActiveModalDialog()) << c.name;
        EXPECT_EQ(loaded, world.GetSimulation()) << c.name;
        EXPECT_EQ(KXTRUE, world.PlayerPlaneIsReady()) << c.name;
        EXPECT_EQ(0, screen.runLoop.takeOffs) << c.name;
        screen.canvas.Interval();
    }
}

// The environment of the dialog is applied only when asked for: wind from its direction at
// its speed, night, fog and its visibility, and the overcast layers in pairs (a third number
// alone adds nothing). Without it only day or night is set.
TEST_F(SimMenu, CreateFlightAppliesTheEnvironmentOnlyWhenSpecified)
{
    const int specified[] = {1, 0};
    for (const int specify : specified) {
        WzNewFlightDialogInfo info;
        info.fieldName.Set("TEST_FIELD");
        ASSERT_EQ(KXOK, info.playerAirplane.SetTypeName("TEST_JET"));
        WzNewFlightEnvironmentInfo &env = info.envInfo;
        env.specifyEnvironment = specify;
        env.windDir = M_PI / 2.0;  // from the east (+x)
        env.windSpeed = 10.0;
        env.dayOrNight = WZNIGHT;
        env.fog = 1;
        env.fogVisibility = 3000.0;
        const double layers[] = {1000.0, 1500.0, 4000.0};
        ASSERT_EQ(KXOK, env.cloudLayer.Set(3, layers));
        screen.canvas.Sim_CreateFlight_Create(info);
        ASSERT_EQ(nullptr, dynamic_cast<WzGuiMessageBoxDialog *>(screen.canvas.GetActiveModalDialog())) << ShownMessage();
        ASSERT_EQ(KXTRUE, world.SimulationIsPrepared()) << specify;
        const WzSimulation &sim = *world.GetSimulation();
        EXPECT_EQ(WZNIGHT, sim.GetFlightEnvironment().GetEnvironment()) << specify << ": day or night always";
        const KxVec3 wind = sim.GetFlightEnvironment().GetWeather().GetWind();
        int numLayer = -1;
        const WzWeatherCloudLayer *added = nullptr;
        world.GetSimulation()->GetFlightEnvironment().GetWeather().GetCloudLayer(numLayer, added);
        if (specify == 1) {
            EXPECT_NEAR(-10.0, wind.x, 1e-9);
            EXPECT_NEAR(0.0, wind.z, 1e-9);
            EXPECT_EQ(KXTRUE, sim.GetFlightEnvironment().GetWeather().GetFog());
            EXPECT_DOUBLE_EQ(3000.0, sim.GetFlightEnvironment().GetWeather().GetFogVisibility());
            EXPECT_EQ(1, numLayer);
        } else {
            EXPECT_DOUBLE_EQ(0.0, wind.GetLength()) << "the new flight's calm";
            EXPECT_EQ(0, numLayer);
        }
    }
}

// A field or a player type that cannot be added ends in an "Error!" box and no flight;
// Fly Now is not honoured.
TEST_F(SimMenu, CreateFlightFailsWithAMessageForAFieldOrAirplaneThatIsNotThere)
{
    const struct {
        const char *field, *airplane, *message;
    } cases[] = {
        {"NO_SUCH_FIELD", "TEST_JET", "There is no field named NO_SUCH_FIELD."},
        {"TEST_FIELD", "NO_SUCH_JET", "There is no airplane type named NO_SUCH_JET."},
    };
    for (const auto &c : cases) {
        ASSERT_EQ(KXOK, MakeFlight(true, playerAirplane));
        WzNewFlightDialogInfo info;
        info.fieldName.Set(c.field);
        ASSERT_EQ(KXOK, info.playerAirplane.SetTypeName(c.airplane));
        info.flyNow = 1;
        screen.canvas.Sim_CreateFlight_Create(info);
        EXPECT_EQ(c.message, ShownMessage()) << c.field << " " << c.airplane;
        EXPECT_EQ(KXFALSE, world.SimulationIsPrepared()) << c.field << " " << c.airplane;
        EXPECT_EQ(0, screen.runLoop.takeOffs) << c.field << " " << c.airplane;
        ASSERT_EQ(KXOK, screen.Command("CLICK $activeModalDialog ok"));
        screen.canvas.Interval();
    }
}

// The Simulation column, keys and idents as the menu table gives them: the racing item has no
// key of its own.
TEST_F(SimMenu, SimulationColumnHoldsItsCommandsInOrder)
{
    WzGuiPopUpMenu *const sim = WzTestColumn(*screen.canvas.GetMainMenu(), "Simulation(S)");
    ASSERT_NE(nullptr, sim);
    const struct {
        const char *label;
        int key;
        const char *ident;  // null: none
    } items[] = {
        {"Fly (F)", WZKEY_F, "sim/fly"},
        {"Retry Previous Flight (V)", WZKEY_V, "sim/retry"},
        {"Replay Flight Record (R)", WZKEY_R, "sim/replay"},
        {"Create New Flight (C)", WZKEY_C, "sim/create"},
        {"Select Day/Night (D)", WZKEY_D, "sim/env"},
        {"Disable Ground Fire (G)", WZKEY_G, "sim/disgnd"},
        {"Create Air Combat (B)", WZKEY_B, "sim/aircomb"},
        {"Create Simulation in Ground Object(G)", WZKEY_G, "sim/createg"},
        {"Select Airplane (A)", WZKEY_A, "sim/selair"},
        {"Select Starting Position (T)", WZKEY_T, "sim/selstp"},
        {"Landing Practice (L)", WZKEY_L, nullptr},
        {"Fly Endurance Mode (E)", WZKEY_E, "sim/endurance"},
        {"Fly Intercept Mission (I)", WZKEY_I, "sim/intercept"},
        {"Fly Close Air Support Mission (S)", WZKEY_S, "sim/cas"},
        {"Ground-To-Air Defense Mission (A)", WZKEY_A, "sim/gndtoair"},
        {"Air Racing Mode", 0, "sim/racing"},
    };
    ASSERT_EQ((long)(sizeof(items) / sizeof(items[0])), sim->GetNumItem()) << WzTestItemLabels(*sim);
    for (long i = 0; i < sim->GetNumItem(); ++i) {
        const WzGuiPopUpMenuItem *item = sim->GetItem(i);
        EXPECT_EQ(items[i].label, std::string(item->GetString().GetUTF8String().Txt())) << i;
        EXPECT_EQ(items[i].key, item->GetShortcutKey()) << items[i].label;
        EXPECT_EQ(items[i].ident != nullptr ? screen.canvas.GetMainMenu()->FindIdent(items[i].ident) : 0, item->GetId()) << items[i].label;
    }
}

// The air race asks about the loaded flight, offers the race courses only, and assembles the
// flight as Create New Flight does with the racing mode in it; a field that fails takes the
// mode with its flight.
TEST_F(SimMenu, AirRaceBuildsTheFlightWithTheRacingMode)
{
    ASSERT_EQ(KXOK, MakeFlight(true, playerAirplane));
    ASSERT_EQ(KXOK, screen.Command("CLICK $mainMenu sim/racing"));
    ASSERT_NE(nullptr, screen.canvas.GetActiveModalDialog());
    ASSERT_EQ("confirmDeleteDlg", std::string(screen.canvas.GetActiveModalDialog()->GetIdent().Txt()));
    ASSERT_EQ(KXOK, screen.Command("CLICK confirmDeleteDlg ok"));
    auto *const dialog = dynamic_cast<WzGuiNewFlightDialogClass *>(screen.canvas.GetActiveModalDialog());
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(1, dialog->option.raceCourseOnly);
    EXPECT_EQ(1, dialog->option.canFlyNow);
    ASSERT_EQ(KXOK, screen.Command("CLICK $activeModalDialog cancel"));
    EXPECT_EQ(KXTRUE, world.PlayerPlaneIsReady()) << "cancelled: the loaded flight stays";
    screen.canvas.Interval();

    WzNewFlightDialogInfo info;
    info.fieldName.Set("TEST_FIELD");
    ASSERT_EQ(KXOK, info.playerAirplane.SetTypeName("TEST_JET"));
    screen.canvas.Sim_RacingMode_Create(info);
    ASSERT_EQ("", ShownMessage());
    ASSERT_EQ(KXTRUE, world.SimulationIsPrepared());
    ASSERT_NE(nullptr, world.GetPlayerAirplane());
    EXPECT_EQ(1, world.GetSimulation()->GetExtensions().GetNumExtension());
    EXPECT_NE(nullptr, world.GetSimulation()->GetExtensions().FindExtension("RACINGMODE"));

    info.fieldName.Set("NO_SUCH_FIELD");
    screen.canvas.Sim_RacingMode_Create(info);
    EXPECT_EQ("There is no field named NO_SUCH_FIELD.", ShownMessage());
    EXPECT_EQ(KXFALSE, world.SimulationIsPrepared());
    ASSERT_EQ(KXOK, screen.Command("CLICK $activeModalDialog ok"));
}

// A flight with mission goals shows them before the joystick step, and closing the mission
// in any way still goes on to it: the take-off, or first the warning when no joystick is
// assigned. A mission of texts only, without goals, takes off at once.
TEST_F(SimMenu, FlyShowsTheMissionGoalBeforeTheJoystickStep)
{
    const struct {
        int goals;
        const char *close;  // null: no mission dialog expected
        bool warning;
    } cases[] = {
        {WzMissionGoal::SURVIVE, "CLICK simInfo ok", false},           {WzMissionGoal::SURVIVE | WzMissionGoal::LAND, "KEYIN ENTER", false},
        {WzMissionGoal::DESTROYALLAIR, "CLOSEMODAL 0", false},         {WzMissionGoal::SURVIVE, "CLOSEMODAL 1", false},
        {WzMissionGoal::SURVIVE, "CLICK $activeModalDialog ok", true}, {0, nullptr, false},
    };
    for (const auto &c : cases) {
        const std::string name = c.close != nullptr ? c.close : "no goal";
        world.TerminateSimulation();
        WriteAssignment(!c.warning);
        ASSERT_EQ(KXOK, MakeFlight(true, playerAirplane));
        WzMissionGoal goal;
        goal.goalFlag = c.goals;
        goal.text.AppendItem(KxString("Fly the circuit."));
        world.GetSimulation()->SetMissionGoal(goal);
        const int before = screen.runLoop.takeOffs;
        ASSERT_EQ(KXOK, screen.Command("CLICK $mainMenu sim/fly")) << name;
        if (c.close != nullptr) {
            ASSERT_NE(nullptr, screen.canvas.GetMissionGoalDialog()) << name;
            ASSERT_EQ(screen.canvas.GetMissionGoalDialog(), screen.canvas.GetActiveModalDialog()) << name;
            EXPECT_EQ(before, screen.runLoop.takeOffs) << name << ": no take-off while the mission shows";
            ASSERT_EQ(KXOK, screen.Command(c.close)) << name;
        }
        if (c.warning) {
            ASSERT_NE(nullptr, dynamic_cast<WzGuiNoJoystickWarningDialogClass *>(screen.canvas.GetActiveModalDialog())) << name;
            EXPECT_EQ(before, screen.runLoop.takeOffs) << name << ": no take-off while the warning shows";
            ASSERT_EQ(KXOK, screen.Command("CLICK noJoystickDialog ok")) << name;
        }
        EXPECT_EQ(nullptr, screen.canvas.GetActiveModalDialog()) << name;
        EXPECT_EQ(before + 1, screen.runLoop.takeOffs) << name;
        EXPECT_EQ(WzRunLoopControl::KXRUNMODE_FLY_REGULAR, screen.runLoop.takeOffRunMode) << name;
        screen.canvas.Interval();
    }
}

// Open Mission: OK only loads the chosen mission, Fly Now loads it and flies it through the
// fly command, which refuses a mission that cannot fly with its message box.
TEST_F(SimMenu, MissionSelectionFliesTheMissionOnlyWithFlyNow)
{
    fixture.Dirs().Write("prog/mission/circuit.krv", "KRVVERSI 20180930\nSIMTITLE Circuit\nFIELDNAM TEST_FIELD 0 0 0 0 0 0 FALSE\nAIRPLANE TEST_JET TRUE\n");
    fixture.Dirs().Write("prog/mission/nofield.krv", "KRVVERSI 20180930\nSIMTITLE NoField\nAIRPLANE TEST_JET TRUE\n");
    const struct {
        const char *title, *button;
        int takeOffs;
        const char *message;  // the box shown, "" for none
    } cases[] = {
        {"Circuit", "ok", 0, ""},
        {"Circuit", "flynow", 1, ""},
        {"NoField", "flynow", 0, "Please Select Field."},
    };
    for (const auto &c : cases) {
        const std::string name = std::string(c.title) + " " + c.button;
        world.TerminateSimulation();
        remove(prevFlight.c_str());
        ASSERT_EQ(KXOK, screen.Command("KEYIN F ALT")) << name;
        ASSERT_EQ(KXOK, screen.Command("KEYIN M")) << name;
        ASSERT_EQ(KXOK, screen.Command((std::string("SELECT $activeModalDialog missionList ") + c.title).c_str())) << name;
        ASSERT_EQ(KXOK, screen.Command((std::string("CLICK $activeModalDialog ") + c.button).c_str())) << name;
        EXPECT_EQ(KXTRUE, world.SimulationIsPrepared()) << name << ": the mission is loaded";
        EXPECT_EQ(c.takeOffs, screen.runLoop.takeOffs) << name;
        EXPECT_EQ(c.message, ShownMessage()) << name;
        if (c.takeOffs > 0) {
            EXPECT_EQ(WzRunLoopControl::KXRUNMODE_FLY_REGULAR, screen.runLoop.takeOffRunMode) << name;
            EXPECT_EQ(0, KxTestReadFile(prevFlight).rfind("KRVVERSI", 0)) << name << ": written as the previous flight";
        }
        if (screen.canvas.GetActiveModalDialog() != nullptr) {
            ASSERT_EQ(KXOK, screen.Command("CLOSEMODAL")) << name;
        }
        screen.runLoop.takeOffs = 0;
        screen.canvas.Interval();
    }
}

// The main dialog's quick buttons run the menu's commands: Retry with no previous flight
// answers with its message box, Create opens the new-flight dialog, and Fly Now takes off in
// a flight that is ready once the interval has enabled the button.
TEST_F(SimMenu, TheMainDialogsQuickButtonsRunTheMenusCommands)
{
    ASSERT_EQ(KXOK, screen.Command("CLICK mainDialog retry"));
    EXPECT_EQ(noPreviousFlight, ShownMessage());
    ASSERT_EQ(KXOK, screen.Command("CLOSEMODAL"));
    screen.canvas.Interval();

    ASSERT_EQ(KXOK, screen.Command("CLICK mainDialog create"));
    EXPECT_NE(nullptr, dynamic_cast<WzGuiNewFlightDialogClass *>(screen.canvas.GetActiveModalDialog()));
    ASSERT_EQ(KXOK, screen.Command("CLOSEMODAL"));
    screen.canvas.Interval();

    ASSERT_EQ(KXOK, MakeFlight(true, playerAirplane));
    screen.canvas.Interval();
    const int before = screen.runLoop.takeOffs;
    ASSERT_EQ(KXOK, screen.Command("CLICK mainDialog flynow"));
    EXPECT_EQ(before + 1, screen.runLoop.takeOffs);
    EXPECT_EQ(WzRunLoopControl::KXRUNMODE_FLY_REGULAR, screen.runLoop.takeOffRunMode);
}

// The test field's start positions for the wingmen's cases: on its runway (x -30 to 30, z
// -1000 to 1000, along +z), off every runway, and flying at 1000 m, 250 kt, gear up.
void AddWingmanStartPositions(WzWorld &world)
{
    WzWorld::FieldTemplateItem *item = world.FindFieldTemplate("TEST_FIELD");
    ASSERT_NE(nullptr, item);
    for (const char *line : {"N ON_RUNWAY", "C POSITION 0m 0m -900m", "C ATTITUDE 0deg 0deg 0deg", "C INITSPED 0kt", "C CTLLDGEA TRUE", "N OFF_RUNWAY",
                             "C POSITION 300m 0m 200m", "C ATTITUDE 90deg 0deg 0deg", "C INITSPED 0kt", "C CTLLDGEA TRUE", "N IN_THE_AIR",
                             "C POSITION 0m 1000m 0m", "C ATTITUDE 0deg 0deg 0deg", "C INITSPED 250kt", "C CTLLDGEA FALSE"}) {
        item->value.AddStartPosFileLine(line);
    }
}

std::vector<WzAirplane *> NewFlightWingmen(WzWorld &world)
{
    std::vector<WzAirplane *> wingmen;
    WzSimulation *sim = world.GetSimulation();
    for (WzAirplane *air = sim->FindNextAirplane(nullptr); air != nullptr; air = sim->FindNextAirplane(air)) {
        if (air != sim->GetPlayerAirplane()) {
            wingmen.push_back(air);
        }
    }
    return wingmen;
}

// Free wingmen: only the switched-on slots, each of its own type and fuel at its own start,
// without a computer pilot; a type that cannot be added drops its slot only.
TEST_F(SimMenu, CreateFlightAddsFreeWingmenAtTheirOwnStarts)
{
    AddWingmanStartPositions(world);
    WzNewFlightDialogInfo info;
    info.fieldName.Set("TEST_FIELD");
    ASSERT_EQ(KXOK, info.playerAirplane.SetTypeName("TEST_JET"));
    ASSERT_EQ(KXOK, info.playerAirplane.SetStartPos("ON_RUNWAY"));
    const struct {
        int use;
        const char *type, *start;
        int fuel;
    } slots[] = {{1, "TEST_PROP", "OFF_RUNWAY", 40}, {0, "TEST_JET", "ON_RUNWAY", 75}, {1, "NO_SUCH_JET", "ON_RUNWAY", 75}, {1, "TEST_JET", "IN_THE_AIR", 90}};
    for (int i = 0; i < 4; ++i) {
        info.useWingman[i] = slots[i].use;
        info.wingman[i].SetTypeName(slots[i].type);
        ASSERT_EQ(KXOK, info.wingman[i].SetStartPos(slots[i].start));
        info.wingman[i].fuel = slots[i].fuel;
    }
    info.formation = 3;  // not a formation: free wingmen
    screen.canvas.Sim_CreateFlight_Create(info);
    ASSERT_EQ(nullptr, dynamic_cast<WzGuiMessageBoxDialog *>(screen.canvas.GetActiveModalDialog())) << ShownMessage();
    const std::vector<WzAirplane *> wingmen = NewFlightWingmen(world);
    ASSERT_EQ(2u, wingmen.size());
    EXPECT_STREQ("TEST_PROP", wingmen[0]->GetIdentifier());
    EXPECT_NEAR(300.0, wingmen[0]->GetPosition().x, 1e-6);
    EXPECT_NEAR(200.0, wingmen[0]->GetPosition().z, 1e-6);
    EXPECT_NEAR(1000.0, wingmen[1]->GetPosition().y, 1e-6);
    EXPECT_NEAR(0.4, wingmen[0]->Prop().GetFuelLeft() / wingmen[0]->Prop().GetMaxFuelLoad(), 0.01);
    EXPECT_NEAR(0.9, wingmen[1]->Prop().GetFuelLeft() / wingmen[1]->Prop().GetMaxFuelLoad(), 0.01);
    for (const WzAirplane *air : wingmen) {
        EXPECT_EQ(nullptr, air->GetAutopilot());
        EXPECT_EQ(0, (int)air->GetIff());
    }
}

// A diamond always has three wingmen and a delta five, whatever the switches; an empty or
// unknown wingman type gives the player's. Every formation wingman flies a formation pilot
// led by the player, without a floor, at the player's fuel.
TEST_F(SimMenu, CreateFlightBuildsADiamondOrADeltaInTheAirAndOnTheGround)
{
    AddWingmanStartPositions(world);
    const struct {
        int formation;
        const char *start;
        size_t wingmen;
    } cases[] = {{1, "IN_THE_AIR", 3}, {2, "IN_THE_AIR", 5}, {1, "ON_RUNWAY", 3}, {2, "ON_RUNWAY", 5}, {1, "OFF_RUNWAY", 3}, {2, "OFF_RUNWAY", 5}};
    for (const auto &c : cases) {
        const std::string what = std::string(c.start) + (c.formation == 1 ? " diamond" : " delta");
        WzNewFlightDialogInfo info;
        info.fieldName.Set("TEST_FIELD");
        ASSERT_EQ(KXOK, info.playerAirplane.SetTypeName("TEST_JET"));
        ASSERT_EQ(KXOK, info.playerAirplane.SetStartPos(c.start));
        info.playerAirplane.fuel = 50;
        for (int i = 0; i < WzNewFlightDialogInfo::maxNumWingman; ++i) {
            info.useWingman[i] = 0;
            info.wingman[i].fuel = 100;
        }
        info.wingman[0].SetTypeName("TEST_PROP");
        info.wingman[2].SetTypeName("NO_SUCH_JET");
        info.formation = c.formation;
        screen.canvas.Sim_CreateFlight_Create(info);
        ASSERT_EQ(nullptr, dynamic_cast<WzGuiMessageBoxDialog *>(screen.canvas.GetActiveModalDialog())) << ShownMessage();
        const WzAirplane *player = world.GetPlayerAirplane();
        ASSERT_NE(nullptr, player) << what;
        const std::vector<WzAirplane *> wingmen = NewFlightWingmen(world);
        ASSERT_EQ(c.wingmen, wingmen.size()) << what;
        const double r = 0.85 * player->GetRadiusFromCollision();
        const bool inAir = std::string(c.start) == "IN_THE_AIR";
        const double airSlots[5][2] = {{-1, -1}, {1, -1}, {0, -2}, {-2, -2}, {2, -2}};
        const double groundSlots[5][2] = {{-1, -1}, {1, -1}, {-2, -2}, {-2, -6}, {2, -6}};
        for (size_t k = 0; k < wingmen.size(); ++k) {
            const WzAirplane &w = *wingmen[k];
            EXPECT_STREQ(k == 0 ? "TEST_PROP" : "TEST_JET", w.GetIdentifier()) << what << " " << k;
            const WzFormation *pilot = dynamic_cast<const WzFormation *>(w.GetAutopilot());
            ASSERT_NE(nullptr, pilot) << what << " " << k;
            EXPECT_EQ(player->SearchKey(), pilot->GetLeaderKey()) << what;
            EXPECT_EQ(0.0, pilot->minimumAltitude) << what;
            EXPECT_EQ(KXTRUE, pilot->buttonSync) << what;
            EXPECT_NEAR(player->Prop().GetFuelLeft() / player->Prop().GetMaxFuelLoad(), w.Prop().GetFuelLeft() / w.Prop().GetMaxFuelLoad(), 0.01)
                << what << ": the player's fuel";
            // Placed at the slot in the player's axes (level: the field's axes turned by the heading).
            const double(&slot)[2] = inAir ? airSlots[k] : groundSlots[k];
            KxVec3 offset;
            player->GetAttitude().MulInverse(offset, w.GetPosition() - player->GetPosition());
            EXPECT_NEAR(slot[0] * r, offset.x, 0.01) << what << " " << k;
            EXPECT_NEAR(slot[1] * r, offset.z, 0.01) << what << " " << k;
            EXPECT_NEAR(inAir ? 1.5 * slot[1] : 0.0, offset.y, 0.01) << what << " " << k;
            EXPECT_EQ(inAir ? 0.0 : 1.0, w.Prop().GetLandingGear()) << what << " " << k;
            EXPECT_NEAR(inAir ? player->Prop().GetVelocity() : 0.0, w.Prop().GetVelocity(), 0.01) << what << " " << k;
        }
        const WzFormation *slotPilot = dynamic_cast<const WzFormation *>(wingmen[2]->GetAutopilot());
        if (inAir) {
            EXPECT_EQ(0, slotPilot->GetNumTransition()) << what;
        } else {
            // The slot wingman moves into the diamond's tail; in the delta the rear pair moves up.
            ASSERT_EQ(3, slotPilot->GetNumTransition()) << what;
            EXPECT_NEAR(-3.0, slotPilot->GetTransition(2).y, 1e-9) << what;
            EXPECT_NEAR(-2.0 * r, slotPilot->GetTransition(2).z, 1e-9) << what;
            ASSERT_EQ(c.formation == 2 ? 2 : 0, slotPilot->GetNumAfterTransition()) << what;
            if (c.formation == 2) {
                EXPECT_EQ(world.GetAirplaneIdFromHandle(wingmen[3]), slotPilot->afterTransitionId[0]) << what;
                EXPECT_EQ(world.GetAirplaneIdFromHandle(wingmen[4]), slotPilot->afterTransitionId[1]) << what;
            }
        }
        // On a runway the player moves to 5 r (diamond, half r aside) or 10 r (delta) from the
        // runway's end behind it, making room for the wingmen; off it, it stays where it started.
        const KxVec3 &p = player->GetPosition();
        if (std::string(c.start) == "ON_RUNWAY") {
            EXPECT_NEAR(-1000.0 + (c.formation == 1 ? 5.0 : 10.0) * r, p.z, 0.01) << what;
            EXPECT_NEAR(c.formation == 1 ? 0.5 * r : 0.0, std::fabs(p.x), 0.01) << what;
        } else if (std::string(c.start) == "OFF_RUNWAY") {
            EXPECT_NEAR(300.0, p.x, 1e-6) << what;
            EXPECT_NEAR(200.0, p.z, 1e-6) << what;
        }
    }
}

}  // namespace

namespace {

// Replay refuses a flight whose player has not flown and replays one without a player or
// with a flown one, after the joystick warning (closed either way) when it is due; the Play
// Record button runs the same command.
TEST_F(SimMenu, ReplayNeedsAFlightRecord)
{
    const struct {
        const char *name;
        bool flight;
        PLAYER player;
        bool flown;
        KXBOOL warningOn;
        const char *command;
        const char *close;  // null: no warning expected
        bool replays;
    } cases[] = {
        {"no flight", false, noPlayer, false, KXFALSE, "CLICK $mainMenu sim/replay", nullptr, false},
        {"player not flown", true, playerAirplane, false, KXFALSE, "CLICK $mainMenu sim/replay", nullptr, false},
        {"flown player", true, playerAirplane, true, KXFALSE, "CLICK $mainMenu sim/replay", nullptr, true},
        {"no player", true, noPlayer, false, KXFALSE, "CLICK $mainMenu sim/replay", nullptr, true},
        {"warning closed", true, playerAirplane, true, KXTRUE, "CLICK $mainMenu sim/replay", "CLICK noJoystickDialog ok", true},
        {"warning escaped", true, playerAirplane, true, KXTRUE, "CLICK $mainMenu sim/replay", "KEYIN ESC", true},
        {"play record button", true, playerAirplane, true, KXFALSE, "CLICK mainDialog playRecord", nullptr, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        world.TerminateSimulation();
        WriteAssignment(false);
        WriteWarningSwitch(c.warningOn);
        if (c.flight) {
            ASSERT_EQ(KXOK, MakeFlight(true, c.player));
        }
        if (c.flown) {
            ASSERT_EQ(KXTRUE, world.GetPlayerAirplane()->Record(0.0, KXTRUE));
        }
        screen.runLoop.replays.clear();
        ASSERT_EQ(KXOK, screen.Command(c.command));
        if (!c.replays) {
            EXPECT_EQ("There is no flight record.", ShownMessage());
            ASSERT_EQ(KXOK, screen.Command("CLICK $activeModalDialog ok"));
        }
        if (c.close != nullptr) {
            ASSERT_NE(nullptr, dynamic_cast<WzGuiNoJoystickWarningDialogClass *>(screen.canvas.GetActiveModalDialog()));
            EXPECT_TRUE(screen.runLoop.replays.empty()) << "no replay while the warning shows";
            ASSERT_EQ(KXOK, screen.Command(c.close));
        }
        EXPECT_EQ(nullptr, screen.canvas.GetActiveModalDialog());
        EXPECT_EQ(c.replays ? std::vector<KXBOOL>{KXFALSE} : std::vector<KXBOOL>{}, screen.runLoop.replays) << "a plain replay";
        screen.canvas.Interval();
    }
}

}  // namespace

namespace {

// The Flight Record Utility menu, reached by its keys as a pilot does (Alt+U, then T, S or E).
class RecordUtilityMenu : public SimMenu {
protected:
    // A flight whose player airplane has flown: samples every 0.5 s from 0 to 3 s, the
    // first one at the given position and heading.
    void MakeFlownFlight(const KxVec3 &firstPosition, float firstHeading)
    {
        ASSERT_EQ(KXOK, MakeFlight(true, playerAirplane));
        for (int i = 0; i <= 6; ++i) {
            WzFlightRecord sample;
            if (i == 0) {
                sample.x = firstPosition.x;
                sample.y = firstPosition.y;
                sample.z = firstPosition.z;
                sample.h = firstHeading;
            }
            ASSERT_EQ(KXTRUE, world.GetPlayerAirplane()->Record(0.5 * i, sample, KXTRUE));
        }
    }
    long long PlayerSamples(void) { return world.GetPlayerAirplane()->GetRecord()->GetNumRecord(); }
    const WzFlightRecord &FirstPlayerSample(void)
    {
        double t;
        return *world.GetPlayerAirplane()->GetRecord()->GetElement(t, 0);
    }

    // The utility command of that key chosen; its number dialog, or null when none opened.
    WzGuiInputNumberDialog *ChooseUtility(const char *key)
    {
        if (screen.Command("KEYIN U ALT") != KXOK || screen.Command((std::string("KEYIN ") + key).c_str()) != KXOK) {
            return nullptr;
        }
        return dynamic_cast<WzGuiInputNumberDialog *>(screen.canvas.GetActiveModalDialog());
    }
    // The number typed into the dialog and the dialog closed with that result.
    void Answer(WzGuiInputNumberDialog &dialog, double number, int result)
    {
        dialog.GetNumberBox(0)->SetRealNumber(number, 4);
        ASSERT_EQ(KXOK, screen.Command(result == KXOK ? "CLOSEMODAL 1" : "CLOSEMODAL 0"));
    }
    // The message box's text, closed with its OK; "" when none was on show.
    std::string TakeMessage(void)
    {
        const std::string text = ShownMessage();
        if (!text.empty()) {
            EXPECT_EQ(KXOK, screen.Command("CLICK $activeModalDialog ok"));
        }
        EXPECT_EQ(nullptr, screen.canvas.GetActiveModalDialog()) << "nothing follows the message";
        return text;
    }
};

// All three commands refuse without a flight and while the player has not flown, and ask
// nothing else.
TEST_F(RecordUtilityMenu, EveryCommandNeedsAFlightRecord)
{
    WriteWarningSwitch(KXFALSE);
    for (bool flight : {false, true}) {
        for (const char *key : {"T", "S", "E"}) {
            SCOPED_TRACE(::testing::Message() << (flight ? "player not flown, " : "no flight, ") << key);
            world.TerminateSimulation();
            if (flight) {
                ASSERT_EQ(KXOK, MakeFlight(true, playerAirplane));
            }
            EXPECT_EQ(nullptr, ChooseUtility(key));
            EXPECT_EQ("There is no flight record.", TakeMessage());
            EXPECT_TRUE(screen.runLoop.replays.empty());
        }
    }
}

// The interval is asked with 0.05 s; 0 to 2 s thins the record, anything else is refused
// and leaves it whole; Cancel does nothing.
TEST_F(RecordUtilityMenu, TimeIntervalIsHeldToZeroToTwoSeconds)
{
    const struct {
        double interval;
        int result;
        const char *message;
        long long samples;  // left of 7
    } cases[] = {
        {0.0, KXOK, "No reduction in data length", 7},
        {-0.1, KXOK, "Invalid Interval", 7},
        {2.5, KXOK, "Invalid Interval", 7},
        {1.0, KXERR, "", 7},
        {1.0, KXOK, "Reduced 3 steps", 4},
        {2.0, KXOK, "Reduced 4 steps", 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.interval << " closed with " << c.result);
        world.TerminateSimulation();
        MakeFlownFlight(KxVec3(0.0, 0.0, 0.0), 0.0f);
        WzGuiInputNumberDialog *const dialog = ChooseUtility("T");
        ASSERT_NE(nullptr, dialog);
        EXPECT_DOUBLE_EQ(0.05, dialog->GetNumber()) << "the default, not the last value";
        Answer(*dialog, c.interval, c.result);
        EXPECT_EQ(c.message, TakeMessage());
        EXPECT_EQ(c.samples, PlayerSamples());
    }
}

// The precision is asked with 0.01 m; 0.001 to 1 m rounds positions to it and angles to a
// tenth of it, at most 0.01 rad. A coordinate 3000 km out keeps its value at 1 mm, where
// its quotient does not fit 32 bits.
TEST_F(RecordUtilityMenu, SpacePrecisionIsHeldToOneMillimetreToOneMetre)
{
    const struct {
        double precision;
        const char *message;
        double x;  // of 1.23456
        double y;  // of 3000000.1234
        double h;  // of 0.13777
    } cases[] = {
        {0.001, "Done.", 1.234, 3000000.1234, 0.1377},
        {0.0009, "Invalid Precision", 1.23456, 3000000.1234, 0.13777},
        {0.0001, "Invalid Precision", 1.23456, 3000000.1234, 0.13777},
        {0.05, "Done.", 1.2, 3000000.1, 0.135},
        {0.5, "Done.", 1.0, 3000000.0, 0.13},
        {1.0, "Done.", 1.0, 3000000.0, 0.13},
        {1.5, "Invalid Precision", 1.23456, 3000000.1234, 0.13777},
    };
    const double farOut = 3000000.1234;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.precision);
        world.TerminateSimulation();
        MakeFlownFlight(KxVec3(1.23456, farOut, 0.0), 0.13777f);
        WzGuiInputNumberDialog *const dialog = ChooseUtility("S");
        ASSERT_NE(nullptr, dialog);
        EXPECT_DOUBLE_EQ(0.01, dialog->GetNumber());
        Answer(*dialog, c.precision, KXOK);
        EXPECT_EQ(c.message, TakeMessage());
        EXPECT_NEAR(c.x, FirstPlayerSample().x, 1e-9);
        EXPECT_NEAR(c.h, FirstPlayerSample().h, 1e-6);
        EXPECT_NEAR(c.y, FirstPlayerSample().y, 1e-6);
        EXPECT_EQ(7, PlayerSamples());
    }
    EXPECT_DOUBLE_EQ(0.001, WzGuiMainCanvas::AnglePrecisionFor(0.01)) << "the default's";
}

// Editing starts the replay in its editing form, at once or after the joystick warning,
// however the warning is closed.
TEST_F(RecordUtilityMenu, EditRecordReplaysForEditingAfterTheJoystickWarning)
{
    const struct {
        const char *name;
        bool joystickNeeded;
        KXBOOL warningOn;
        const char *close;  // null: no warning expected
    } cases[] = {
        {"mouse flies", false, KXTRUE, nullptr},
        {"warning off", true, KXFALSE, nullptr},
        {"warning closed", true, KXTRUE, "CLICK noJoystickDialog ok"},
        {"warning escaped", true, KXTRUE, "KEYIN ESC"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        world.TerminateSimulation();
        WriteAssignment(!c.joystickNeeded);
        WriteWarningSwitch(c.warningOn);
        MakeFlownFlight(KxVec3(0.0, 0.0, 0.0), 0.0f);
        screen.runLoop.replays.clear();
        EXPECT_EQ(nullptr, ChooseUtility("E"));
        if (c.close != nullptr) {
            ASSERT_NE(nullptr, dynamic_cast<WzGuiNoJoystickWarningDialogClass *>(screen.canvas.GetActiveModalDialog()));
            EXPECT_TRUE(screen.runLoop.replays.empty()) << "no replay while the warning shows";
            ASSERT_EQ(KXOK, screen.Command(c.close));
        }
        EXPECT_EQ(nullptr, screen.canvas.GetActiveModalDialog());
        EXPECT_EQ(std::vector<KXBOOL>{KXTRUE}, screen.runLoop.replays) << "the editing replay";
    }
}

}  // namespace
