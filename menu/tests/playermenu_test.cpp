// Select Airplane and Select Starting Position of the Simulation menu: another type or start
// position for the player of the loaded flight, through the menu's idents and the choosers'
// script names, on a canvas whose run loop records the take-off.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/wzoption.h"
#include "dialogs/tests/dialogs_support.h"
#include "dialogs/wzguichooseaircraft.h"
#include "dialogs/wzguichoosefield.h"
#include "dialogs/wzguinewflightdialogclass.h"
#include "gui/wzguimessagebox.h"
#include "menu/tests/menuscreen_support.h"
#include "menu/wzguimainmenu.h"
#include "platform/tests/joystick_support.h"
#include "sim/wzflightevents.h"
#include "sim/wzsimulation.h"
#include "sim/wzsimulationevent.h"
#include "sim/wzworld.h"
#include "world/wzairplane.h"

namespace {

// Each test starts with no flight, the settings naming TEST_JET at EAST_AIRBASE (start
// positions RWY_A and RWY_B) and an assignment that needs no joystick, on a machine without
// joysticks.
class PlayerMenu : public ::testing::Test {
public:
    KXRESULT Command(const std::string &line)
    {
        KxRecordingOutput quiet;
        return screen.Command(line.c_str());
    }
    // A new flight, with EAST_AIRBASE placed or not; null on failure.
    WzWorld *NewFlight(bool withField)
    {
        KxRecordingOutput quiet;
        WzWorld &w = catalogue.World();
        w.TerminateSimulation();
        if (w.PrepareSimulation() != KXOK ||
            (withField && w.AddField(nullptr, "EAST_AIRBASE", KxVec3(0.0, 0.0, 0.0), KxAtt3(0.0, 0.0, 0.0), KXFALSE, KXFALSE, 0xffffffff) == nullptr)) {
            return nullptr;
        }
        return &w;
    }
    // An airplane of TEST_JET at that start position; the player or not.
    WzAirplane *AddJet(const char *startPos, KXBOOL isPlayer)
    {
        KxRecordingOutput quiet;
        WzWorld &w = catalogue.World();
        auto *const air = dynamic_cast<WzAirplane *>(w.AddAirplane("TEST_JET", isPlayer, 0));
        if (air != nullptr && startPos != nullptr) {
            w.SettleAirplane(air, startPos);
        }
        return air;
    }
    WzWorld &World(void) { return catalogue.World(); }
    WzGuiDialog *Shown(void) const { return screen.canvas.GetActiveModalDialog(); }
    // "title|message" of the message box on show; "" when none is.
    std::string ShownBox(void) const
    {
        auto *const box = dynamic_cast<WzGuiMessageBoxDialog *>(Shown());
        if (box == nullptr || box->GetMessageItem() == nullptr) {
            return "";
        }
        return WzTestUtf8(box->GetTextMessage()) + "|" + box->GetMessageItem()->GetText().Txt();
    }

    ChooserCatalogue catalogue;
    WzTestJoystickSet noJoystick{0};
    WzTestMenuScreen screen{&catalogue.World()};
    WzTestMenuSettings settings{"TEST_JET", "EAST_AIRBASE", "RWY_A"};
};

// The two items sit after the start in a ground object, before the landing levels, with
// their keys.
TEST_F(PlayerMenu, TheItemsFollowTheGroundObjectStart)
{
    WzGuiPopUpMenu *const column = WzTestColumn(*screen.canvas.GetMainMenu(), "Simulation(S)");
    ASSERT_NE(nullptr, column);
    const std::string labels = WzTestItemLabels(*column);
    EXPECT_NE(std::string::npos,
              labels.find("Create Simulation in Ground Object(G)\nSelect Airplane (A)\nSelect Starting Position (T)\nLanding Practice (L)\n"))
        << labels;
    ASSERT_EQ(KXOK, Command("KEYIN S ALT"));
    Command("KEYIN T");
    EXPECT_EQ("ERROR!|Please create or open flight first", ShownBox()) << "T chooses Select Starting Position";
}

// The flight a refusal is tried on.
// A language rebuild makes the menu anew: the items' idents and the choosers' script names
// still reach them.
TEST_F(PlayerMenu, TheIdentsReachTheCommandsAndChoosersAfterALanguageRebuild)
{
    screen.canvas.AfterReloadOption(WzOption());
    ASSERT_NE(nullptr, NewFlight(true));
    WzAirplane *const player = AddJet("RWY_A", KXTRUE);
    ASSERT_NE(nullptr, player);
    KxRecordingOutput said;
    for (const char *line : {"CLICK $mainMenu sim/selair", "SELECT $activeModalDialog airList TEST_PROP", "CLICK $activeModalDialog ok",
                             "CLICK $mainMenu sim/selstp", "SELECT $activeModalDialog startPosList RWY_B", "CLICK $activeModalDialog ok"}) {
        ASSERT_EQ(KXOK, screen.Command(line)) << line;
    }
    EXPECT_EQ(std::string::npos, said.Text().find("not found")) << said.Text();
    EXPECT_STREQ("TEST_PROP", player->Prop().GetIdentifier());
    EXPECT_STREQ("RWY_B", player->GetStartPos());
}

enum FLIGHT {
    noFlight,
    noFieldReady,  // a player that has not flown, no field
    noFieldFlown,  // a player that has flown, no field
    noPlayer,      // the field alone
    flownPlayer    // the field and a player that has flown
};

// Every refusal is one box, titled by its command, and changes nothing.
TEST_F(PlayerMenu, RefusalsAreOneBoxEachAndChangeNothing)
{
    const struct {
        const char *ident;
        FLIGHT flight;
        const char *box;
    } cases[] = {
        {"sim/selair", noFlight, "ERROR|Please create or open flight first"},  {"sim/selair", noFieldFlown, "ERROR|Field is not chosen."},
        {"sim/selstp", noFlight, "ERROR!|Please create or open flight first"}, {"sim/selstp", noPlayer, "ERROR!|Select Player Airplane First."},
        {"sim/selstp", flownPlayer, "ERROR!|Select Player Airplane First."},   {"sim/selstp", noFieldReady, "ERROR!|Field is not selected."},
    };
    for (const auto &c : cases) {
        const std::string name = std::string(c.ident) + " " + std::to_string(c.flight);
        if (c.flight == noFlight) {
            World().TerminateSimulation();
        } else {
            const bool field = (c.flight == noPlayer || c.flight == flownPlayer);
            ASSERT_NE(nullptr, NewFlight(field)) << name;
            if (c.flight != noPlayer) {
                WzAirplane *const player = AddJet(field ? "RWY_A" : nullptr, KXTRUE);
                ASSERT_NE(nullptr, player) << name;
                if (c.flight == flownPlayer || c.flight == noFieldFlown) {
                    ASSERT_EQ(KXTRUE, player->Record(0.0, KXTRUE)) << name;
                }
            }
        }
        const int airplanes = World().GetNumAirplaneLoaded();
        ASSERT_EQ(KXOK, Command(std::string("CLICK $mainMenu ") + c.ident)) << name;
        EXPECT_EQ(c.box, ShownBox()) << name;
        ASSERT_EQ(KXOK, Command("CLICK $activeModalDialog ok")) << name;
        EXPECT_EQ(nullptr, Shown()) << name;
        EXPECT_EQ(airplanes, World().GetNumAirplaneLoaded()) << name;
    }
}

// Before the player has flown, its own airplane takes the chosen type where it stands, with
// the chooser's fuel; Cancel keeps the type.
TEST_F(PlayerMenu, ChooseAircraftBeforeFlyingReplacesTheTypeOfTheSameAirplane)
{
    ASSERT_NE(nullptr, NewFlight(true));
    WzAirplane *const player = AddJet("RWY_B", KXTRUE);
    ASSERT_NE(nullptr, player);
    const KxVec3 standing = player->GetPosition();
    for (const char *close : {"cancel", "ok"}) {
        ASSERT_EQ(KXOK, Command("CLICK $mainMenu sim/selair"));
        auto *const chooser = dynamic_cast<WzGuiChooseAircraft *>(Shown());
        ASSERT_NE(nullptr, chooser) << close;
        EXPECT_EQ("TEST_JET", Selected(*chooser->airList)) << "the player's type is highlighted";
        ASSERT_EQ(KXOK, Command("SELECT $activeModalDialog airList TEST_PROP"));
        chooser->fuelBox->SetNumber(40);
        ASSERT_EQ(KXOK, Command(std::string("CLICK $activeModalDialog ") + close));
        EXPECT_EQ(nullptr, Shown()) << close;
    }
    EXPECT_EQ(player, World().GetPlayerAirplane());
    EXPECT_EQ(1, World().GetNumAirplaneLoaded());
    EXPECT_STREQ("TEST_PROP", player->Prop().GetIdentifier());
    EXPECT_STREQ("RWY_B", player->GetStartPos());
    EXPECT_NEAR(0.0, (player->GetPosition() - standing).GetLength(), 0.5);
    EXPECT_NEAR(0.4 * player->Prop().GetMaxFuelLoad(), player->Prop().GetFuelLeft(), 1.0);
    EXPECT_EQ(0, screen.runLoop.takeOffs);
}

TEST_F(PlayerMenu, ATypeTheCatalogueLacksKeepsTheTypeButTakesTheLoading)
{
    ASSERT_NE(nullptr, NewFlight(true));
    WzAirplane *const player = AddJet("RWY_A", KXTRUE);
    ASSERT_NE(nullptr, player);
    WzGuiChooseAircraft chooser;
    chooser.selectedAirplane.Set("NO_SUCH_TYPE");
    chooser.selectedFuel = 20;
    KxRecordingOutput quiet;
    screen.canvas.Sim_ChooseAircraft_Select(chooser);
    EXPECT_STREQ("TEST_JET", player->Prop().GetIdentifier());
    EXPECT_NEAR(0.2 * player->Prop().GetMaxFuelLoad(), player->Prop().GetFuelLeft(), 1.0);
}

// After the player has flown, a new player airplane joins the flight on the loaded field,
// preselected at the start position after the flown one; the flown airplane stays with its
// record, and the flight's player events and first player are forgotten. Fly Now flies it.
TEST_F(PlayerMenu, ChooseAircraftAfterFlyingAddsANewPlayerAtTheNextStartPosition)
{
    for (const char *close : {"ok", "flynow"}) {
        ASSERT_NE(nullptr, NewFlight(true)) << close;
        WzAirplane *const flown = AddJet("RWY_A", KXTRUE);
        ASSERT_NE(nullptr, flown) << close;
        ASSERT_EQ(KXTRUE, flown->Record(0.0, KXTRUE)) << close;
        WzSimulation &sim = *World().GetSimulation();
        WzSimulationEvent boarding;
        boarding.eventType = WZSIMEVENT_PLRAIR;
        boarding.objKey = WzExistence::GetSearchKey(flown);
        ASSERT_EQ(KXOK, sim.GetEvents().GetEventStore().AddEvent(0.0, boarding)) << close;
        sim.SetFirstPlayerKrvIdent(WZEXISTENCE_AIRPLANE, 0);
        const int takeOffs = screen.runLoop.takeOffs;

        ASSERT_EQ(KXOK, Command("CLICK $mainMenu sim/selair")) << close;
        auto *const choice = dynamic_cast<WzGuiNewFlightDialogClass *>(Shown());
        ASSERT_NE(nullptr, choice) << close;
        EXPECT_EQ(0, choice->option.canSelectField);
        EXPECT_EQ(1, choice->option.canSelectStartPos);
        EXPECT_EQ(1, choice->option.canChangeLoading);
        EXPECT_EQ(1, choice->option.canFlyNow);
        EXPECT_EQ(0,
                  choice->option.canAddWingman + choice->option.canChangeEnvironment + choice->option.canSelectDayOrNight + choice->option.canSelectFormation)
            << "no wingmen, environment, day or night, formation";
        EXPECT_STREQ("EAST_AIRBASE", choice->info.fieldName.Txt());
        EXPECT_STREQ("RWY_B", choice->info.playerAirplane.GetStartPos().Txt()) << "the one after the flown airplane's";
        ASSERT_EQ(KXOK, Command("CLICK $activeModalDialog playerAirBtn")) << close;
        ASSERT_EQ(KXOK, Command("SELECT $activeModalDialog airList TEST_PROP")) << close;
        ASSERT_EQ(KXOK, Command("CLICK $activeModalDialog ok")) << close;
        ASSERT_EQ(KXOK, Command(std::string("CLICK $activeModalDialog ") + close)) << close;
        EXPECT_EQ(nullptr, Shown()) << close;

        WzAirplane *const player = World().GetPlayerAirplane();
        ASSERT_NE(nullptr, player) << close;
        EXPECT_NE(flown, player) << close;
        EXPECT_EQ(2, World().GetNumAirplaneLoaded()) << close;
        EXPECT_STREQ("TEST_PROP", player->Prop().GetIdentifier()) << close;
        EXPECT_STREQ("RWY_B", player->GetStartPos()) << close;
        EXPECT_NE(nullptr, flown->GetRecord()) << close << ": the flown airplane keeps its record";
        EXPECT_STREQ("RWY_A", flown->GetStartPos()) << close;
        EXPECT_EQ(WZSIMEVENT_NONE, sim.GetEvents().GetEventStore().GetEvent(0).eventType) << close;
        EXPECT_EQ(-1, sim.GetFirstPlayer().GetKrvId()) << close;
        EXPECT_EQ(takeOffs + (std::string(close) == "flynow" ? 1 : 0), screen.runLoop.takeOffs) << close;
    }
}

// A start position that an object of the flight uses refuses the new airplane.
TEST_F(PlayerMenu, ANewPlayerAtAUsedStartPositionIsRefused)
{
    ASSERT_NE(nullptr, NewFlight(true));
    WzAirplane *const flown = AddJet("RWY_A", KXTRUE);
    ASSERT_NE(nullptr, flown);
    ASSERT_EQ(KXTRUE, flown->Record(0.0, KXTRUE));
    ASSERT_NE(nullptr, AddJet("RWY_B", KXFALSE));
    ASSERT_EQ(KXOK, Command("CLICK $mainMenu sim/selair"));
    ASSERT_NE(nullptr, dynamic_cast<WzGuiNewFlightDialogClass *>(Shown()));
    ASSERT_EQ(KXOK, Command("CLICK $activeModalDialog ok"));
    EXPECT_EQ("ERROR!|Start Position\n [RWY_B]is already used.", ShownBox());
    EXPECT_EQ(2, World().GetNumAirplaneLoaded());
    EXPECT_EQ(flown, World().GetPlayerAirplane());
}

// The field chooser lists the loaded field's start positions alone, the player's
// highlighted. A free one moves the player, its own settles it there again, a used one is
// refused, and Cancel changes nothing.
TEST_F(PlayerMenu, ChooseStartPositionMovesThePlayerToAFreeOrItsOwnStartPosition)
{
    ASSERT_NE(nullptr, NewFlight(true));
    WzAirplane *const player = AddJet("RWY_A", KXTRUE);
    ASSERT_NE(nullptr, player);
    const KxVec3 atA = player->GetPosition();
    const struct {
        const char *choice, *close;
        const char *startPos;  // the player's afterwards
    } cases[] = {
        {"RWY_B", "cancel", "RWY_A"},
        {"RWY_B", "ok", "RWY_B"},
        {"RWY_B", "ok", "RWY_B"},  // its own
        {"RWY_A", "ok", "RWY_A"},
    };
    for (const auto &c : cases) {
        const std::string name = std::string(c.choice) + " " + c.close;
        player->SendCommand("POSITION 500m 0m 500m");
        const KxVec3 before = player->GetPosition();
        ASSERT_EQ(KXOK, Command("CLICK $mainMenu sim/selstp")) << name;
        auto *const chooser = dynamic_cast<WzGuiChooseField *>(Shown());
        ASSERT_NE(nullptr, chooser) << name;
        EXPECT_EQ(nullptr, chooser->fieldList) << name;
        EXPECT_EQ((std::vector<std::string>{"RWY_A", "RWY_B"}), Entries(*chooser->startPosList)) << name;
        EXPECT_EQ(player->GetStartPos(), Selected(*chooser->startPosList)) << name;
        ASSERT_EQ(KXOK, Command(std::string("SELECT $activeModalDialog startPosList ") + c.choice)) << name;
        ASSERT_EQ(KXOK, Command(std::string("CLICK $activeModalDialog ") + c.close)) << name;
        EXPECT_EQ("", ShownBox()) << name;
        EXPECT_STREQ(c.startPos, player->GetStartPos()) << name;
        if (std::string(c.close) == "cancel") {
            EXPECT_NEAR(0.0, (player->GetPosition() - before).GetLength(), 0.01) << name;
        } else {
            EXPECT_GT((player->GetPosition() - before).GetLength(), 1.0) << name << ": settled anew";
        }
    }
    EXPECT_NEAR(0.0, (player->GetPosition() - atA).GetLength(), 0.5);

    ASSERT_NE(nullptr, AddJet("RWY_B", KXFALSE));
    ASSERT_EQ(KXOK, Command("CLICK $mainMenu sim/selstp"));
    ASSERT_EQ(KXOK, Command("SELECT $activeModalDialog startPosList RWY_B"));
    ASSERT_EQ(KXOK, Command("CLICK $activeModalDialog ok"));
    EXPECT_EQ("Error|Position RWY_B is Already Used.", ShownBox());
    EXPECT_STREQ("RWY_A", player->GetStartPos());
    EXPECT_NEAR(0.0, (player->GetPosition() - atA).GetLength(), 0.5);
}

}  // namespace
