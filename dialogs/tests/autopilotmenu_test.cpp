// The autopilot menus on a simulation made with this folder's dialogs: what each key and
// button hands the player's airplane, which menu the autopilot toggle shows for which
// aircraft, and the toggle through the button function.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ai/wzgotoposition.h"
#include "ai/wzlandingautopilot.h"
#include "ai/wzspeedonlyautopilot.h"
#include "ai/wztakeoffautopilot.h"
#include "dialogs/wzguiautopilotdialog.h"
#include "dialogs/wzinflightdialogs.h"
#include "platform/wzkeycode.h"
#include "platform/wzwindow.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzflightusercontrol.h"
#include "sim/wzinflightmenus.h"
#include "sim/wzloadingdialog.h"
#include "sim/wzsimulation.h"

namespace {

using Menu = WzInFlightDialogMaker;

// A null button gives "(none)", so a menu that lacks a button fails the comparison with a readable
// text instead of crashing the test.
std::string Label(const WzGuiButton *btn)
{
    return btn != nullptr ? btn->GetLabel().GetUTF8String().Txt() : "(none)";
}

// What the player's airplane flies under after a key or a click, and whether the menu closed.
const int noPilot = -1, samePilot = 0;  // else the TYPE_ of a new pilot, the only one queued
// The flags have defaults so that a row can leave them out. They are compared when the resulting
// pilot is a go-to pilot and ignored otherwise; a circle row therefore expects both to be false.
struct Outcome {
    const char *what;
    bool closed;                                      // no dialog is current afterwards
    // The two special values share this field with the TYPE_ constants, so a pilot type listed in
    // a row must not equal -1 or 0, or its row would be checked as "no pilot" or "same pilot".
    int pilot;                                        // noPilot, samePilot (a speed-only pilot given before) or a new pilot's type
    KXBOOL straight = KXFALSE, headingBug = KXFALSE;  // of a new go-to pilot
};

// A flight with the dialogs made, the player in a TEST_JET at 1000 m flying 100 m/s north.
class AutopilotMenuTest : public ::testing::Test {
protected:
    // The dialogs are registered before the simulation is made, because it gets its menus while it
    // is being made. The landing speed set at the end is the 60 m/s from which the go-to pilot's
    // least speed of 72 m/s follows.
    void SetUp() override
    {
        WzInFlightDialogMaker::maker.Register(WzInFlightDialogs::Make);
        sim = fixture.MakeSimulation();
        player = fixture.AddAirplane(*sim, "TEST_JET", KxVec3(120.0, 1000.0, -340.0), KxAtt3(), 0, "PLAYER", 1, KXTRUE);
        ASSERT_NE(nullptr, player);
        ASSERT_EQ(player, sim->GetPlayerAirplane());
        player->Prop().SetVelocity(KxVec3(0.0, 0.0, 100.0));
        ASSERT_EQ(KXOK, player->Prop().SendCommand("REFVLAND 60m/s"));
    }
    void TearDown() override
    {
        // The simulation goes first, while the maker and the fixture it was made with are still
        // there. The maker is then reset because it is static and would otherwise serve the tests
        // that follow.
        sim.reset();
        WzInFlightDialogMaker::maker.Register(nullptr);
    }

    // The null check is an EXPECT because an ASSERT returns without a value and cannot stand in a
    // function that returns a reference.
    WzGuiAutoPilotDialog &AirplaneMenu(void)
    {
        WzGuiAutoPilotDialog *menu = dynamic_cast<WzGuiAutoPilotDialog *>(sim->GetInFlightMenus().GetAutoPilotDialog(Menu::AUTOPILOTMENU_AIRPLANE));
        EXPECT_NE(nullptr, menu);
        return *menu;
    }
    // The menu of that kind made current, as the toggle leaves it.
    WzGuiInFlightDialog *Show(Menu::AUTOPILOTMENU kind)
    {
        // Sets the menu directly instead of going through the toggle, which would choose it from
        // the aircraft. This is how the VTOL and helicopter menus can be tried with the plain jet.
        // The result is null for a kind that has no menu.
        WzGuiInFlightDialog *menu = sim->GetInFlightMenus().GetAutoPilotDialog(kind);
        sim->SetCurrentInFlightDialog(menu);
        return menu;
    }
    // Null both when no autopilot flies and when the current one is of another kind, so a non-null
    // result also proves the type.
    const WzGotoPosition *GoTo(void) const { return dynamic_cast<const WzGotoPosition *>(player->GetAutopilot()); }
    // One choice made on the menu of that kind while a speed-only pilot flies, and its outcome checked.
    void ExpectOutcome(Menu::AUTOPILOTMENU kind, const std::function<void(WzGuiInFlightDialog &)> &choice, const Outcome &expected);

    SimulationFixture fixture;
    std::unique_ptr<WzSimulation> sim;
    WzAirplane *player = nullptr;
};

void AutopilotMenuTest::ExpectOutcome(Menu::AUTOPILOTMENU kind, const std::function<void(WzGuiInFlightDialog &)> &choice, const Outcome &expected)
{
    // A new speed-only pilot is given before the choice, a kind that no menu choice here produces.
    // That keeps three results apart: the pilot removed, left as it was, or replaced.
    ASSERT_EQ(KXOK, player->SetAutopilot(WzSpeedOnlyAutopilot::Create()));
    // Kept for comparing addresses and never dereferenced, since the choice may have replaced the
    // pilot.
    const WzAutopilot *before = player->GetAutopilot();
    WzGuiInFlightDialog *shown = Show(kind);
    ASSERT_NE(nullptr, shown);
    choice(*shown);
    // A choice that closes leaves no current dialog; one that passes through must leave this same
    // menu current, not another.
    EXPECT_EQ(expected.closed ? nullptr : shown, sim->GetCurrentInFlightDialog()) << expected.what;
    if (expected.pilot == noPilot) {
        EXPECT_EQ(nullptr, player->GetAutopilot()) << expected.what;
    } else if (expected.pilot == samePilot) {
        EXPECT_EQ(before, player->GetAutopilot()) << expected.what;
    } else {
        ASSERT_NE(nullptr, player->GetAutopilot()) << expected.what;
        EXPECT_NE(before, player->GetAutopilot()) << expected.what;
        // One pilot in the queue means that the new one took the place of the speed-only pilot and
        // was not lined up behind it.
        EXPECT_EQ(1, player->GetNumAutopilot()) << expected.what;
        EXPECT_EQ(expected.pilot, player->GetAutopilot()->Type()) << expected.what;
        // Pilots of other kinds have no such flags, so the check is skipped for them.
        if (GoTo() != nullptr) {
            EXPECT_EQ(expected.straight, GoTo()->straight) << expected.what;
            EXPECT_EQ(expected.headingBug, GoTo()->followHeadingBug) << expected.what;
        }
    }
}

TEST_F(AutopilotMenuTest, TheSimulationMakesOneMenuOfEachKindWithItself)
{
    EXPECT_NE(nullptr, dynamic_cast<WzGuiAutoPilotDialog *>(sim->GetInFlightMenus().GetAutoPilotDialog(Menu::AUTOPILOTMENU_AIRPLANE)));
    EXPECT_NE(nullptr, dynamic_cast<WzGuiAutoPilotVTOLDialog *>(sim->GetInFlightMenus().GetAutoPilotDialog(Menu::AUTOPILOTMENU_VTOL)));
    EXPECT_NE(nullptr, dynamic_cast<WzGuiAutoPilotHelicopterDialog *>(sim->GetInFlightMenus().GetAutoPilotDialog(Menu::AUTOPILOTMENU_HELICOPTER)));
    // The number of kinds is one past the last valid kind and must give null, not a read beyond
    // the menus.
    EXPECT_EQ(nullptr, sim->GetInFlightMenus().GetAutoPilotDialog(Menu::NUM_AUTOPILOTMENU));
    EXPECT_EQ(nullptr, sim->GetCurrentInFlightDialog());
    for (int kind = 0; kind < Menu::NUM_AUTOPILOTMENU; ++kind) {
        const WzGuiInFlightDialog *menu = sim->GetInFlightMenus().GetAutoPilotDialog((Menu::AUTOPILOTMENU)kind);
        EXPECT_EQ(KXTRUE, sim->GetInFlightMenus().IsAutoPilotDialog(menu)) << kind;
        // Number-key menus: the digits stop being control keys while one is shown, and Esc is theirs.
        EXPECT_EQ(KXTRUE, menu->WouldProcessNumberKey()) << kind;
        EXPECT_EQ(KXTRUE, menu->WouldProcessThisRawKey(WZKEY_ESC)) << kind;
        EXPECT_EQ(KXFALSE, menu->WouldProcessThisRawKey(WZKEY_ENTER)) << kind;
    }
    // Neither null nor another in-flight dialog may count as an autopilot menu. The loading dialog
    // serves as the example because the simulation has one from the start.
    EXPECT_EQ(KXFALSE, sim->GetInFlightMenus().IsAutoPilotDialog(nullptr));
    EXPECT_EQ(KXFALSE, sim->GetInFlightMenus().IsAutoPilotDialog(&sim->GetInFlightMenus().GetLoadingDialog()->GetInFlightDialog()));
}

TEST_F(AutopilotMenuTest, TheMenusListTheirChoicesWithTheirNumbers)
{
    WzGuiAutoPilotDialog &menu = AirplaneMenu();
    EXPECT_EQ("1...Circle", Label(menu.circleButton));
    EXPECT_EQ("2...Straight and Level", Label(menu.straightButton));
    EXPECT_EQ("3...Landing", Label(menu.landingButton));
    EXPECT_EQ("4...Take Off", Label(menu.takeOffButton));
    EXPECT_EQ("5...Fly Heading Bug", Label(menu.flyHeadingBugButton));
    EXPECT_EQ("0...Disengage Autopilot", Label(menu.disengageButton));
    EXPECT_EQ("ESC:Cancel", Label(menu.cancelButton));
    // Six choices and the cancel line.
    EXPECT_EQ(7, menu.GetNumItem());
    // A second Make builds the menu again from nothing.
    menu.Make(sim.get());
    // Still seven after the second Make: had the old items stayed, the count would be fourteen.
    EXPECT_EQ(7, menu.GetNumItem());
    // Both vertical-flight menus are read through their common base class, which holds the
    // buttons. Their labels separate the number with a colon where the airplane menu has three
    // dots.
    for (int kind : {Menu::AUTOPILOTMENU_VTOL, Menu::AUTOPILOTMENU_HELICOPTER}) {
        const WzGuiAutoPilotVerticalFlightDialog *vertical =
            dynamic_cast<WzGuiAutoPilotVerticalFlightDialog *>(sim->GetInFlightMenus().GetAutoPilotDialog((Menu::AUTOPILOTMENU)kind));
        ASSERT_NE(nullptr, vertical);
        EXPECT_EQ("1:Hover", Label(vertical->hoverButton)) << kind;
        EXPECT_EQ("2:Vertical Landing", Label(vertical->verticalLandingButton)) << kind;
        EXPECT_EQ("0:Disengage Autopilot", Label(vertical->disengageButton)) << kind;
        EXPECT_EQ("ESC:Cancel", Label(vertical->cancelButton)) << kind;
        EXPECT_EQ(4, vertical->GetNumItem()) << kind;
    }
}


TEST_F(AutopilotMenuTest, EachKeyOfAMenuDoesItsChoiceAndOtherKeysPassThrough)
{
    // A key that is taken closes the menu, and one that is not taken changes neither the menu nor
    // the pilot. Esc is the row that closes while keeping the pilot.
    const struct {
        Menu::AUTOPILOTMENU menu;
        int key;
        bool taken;  // the key was consumed
        Outcome expected;
    } cases[] = {
        {Menu::AUTOPILOTMENU_AIRPLANE, WZKEY_1, true, {"circle", true, WzAutopilot::TYPE_GOTOPOSITION}},
        {Menu::AUTOPILOTMENU_AIRPLANE, WZKEY_2, true, {"straight", true, WzAutopilot::TYPE_GOTOPOSITION, KXTRUE, KXFALSE}},
        {Menu::AUTOPILOTMENU_AIRPLANE, WZKEY_3, true, {"landing", true, WzAutopilot::TYPE_LANDING}},
        {Menu::AUTOPILOTMENU_AIRPLANE, WZKEY_4, true, {"take off", true, WzAutopilot::TYPE_TAKEOFF}},
        {Menu::AUTOPILOTMENU_AIRPLANE, WZKEY_5, true, {"heading bug", true, WzAutopilot::TYPE_GOTOPOSITION, KXFALSE, KXTRUE}},
        {Menu::AUTOPILOTMENU_AIRPLANE, WZKEY_0, true, {"disengage", true, noPilot}},
        {Menu::AUTOPILOTMENU_AIRPLANE, WZKEY_ESC, true, {"close", true, samePilot}},
        {Menu::AUTOPILOTMENU_AIRPLANE, WZKEY_ENTER, false, {"enter reaches the flight controls", false, samePilot}},
        {Menu::AUTOPILOTMENU_AIRPLANE, WZKEY_9, false, {"no ninth choice", false, samePilot}},
        {Menu::AUTOPILOTMENU_AIRPLANE, WZKEY_A, false, {"a letter", false, samePilot}},
    };
    for (const auto &c : cases) {
        // The choice passed to ExpectOutcome returns nothing, so the key's result comes out
        // through this captured variable and is checked after the call.
        KXBOOL taken = KXFALSE;
        ExpectOutcome(
            c.menu, [&](WzGuiInFlightDialog &menu) { taken = menu.ProcessRawKeyInput(c.key); }, c.expected);
        EXPECT_EQ(c.taken ? KXTRUE : KXFALSE, taken) << c.expected.what;
    }
    // The same rows hold for both menus. A 5, which is a choice on the airplane menu, has to pass
    // through here because these menus end at 2.
    for (Menu::AUTOPILOTMENU kind : {Menu::AUTOPILOTMENU_VTOL, Menu::AUTOPILOTMENU_HELICOPTER}) {
        const struct {
            int key;
            bool taken;
            Outcome expected;
        } vertical[] = {
            {WZKEY_1, true, {"hover", true, WzAutopilot::TYPE_HOVER}},
            {WZKEY_2, true, {"vertical landing", true, WzAutopilot::TYPE_VERTICALLANDING}},
            {WZKEY_0, true, {"disengage", true, noPilot}},
            {WZKEY_ESC, true, {"close", true, samePilot}},
            {WZKEY_ENTER, false, {"enter reaches the flight controls", false, samePilot}},
            {WZKEY_5, false, {"no fifth choice", false, samePilot}},
            {WZKEY_A, false, {"a letter", false, samePilot}},
        };
        for (const auto &c : vertical) {
            SCOPED_TRACE(kind);
            KXBOOL taken = KXFALSE;
            ExpectOutcome(
                kind, [&](WzGuiInFlightDialog &menu) { taken = menu.ProcessRawKeyInput(c.key); }, c.expected);
            EXPECT_EQ(c.taken ? KXTRUE : KXFALSE, taken) << c.expected.what;
        }
    }
}

TEST_F(AutopilotMenuTest, EachButtonDoesWhatItsKeyDoes)
{
    WzGuiAutoPilotDialog &menu = AirplaneMenu();
    // The button pointers are collected once for all rows, so the test relies on showing a menu
    // not replacing its buttons. The null row stands for a click that belongs to no button and
    // must do nothing.
    const struct {
        WzGuiButton *button;
        Outcome expected;
    } cases[] = {
        {menu.circleButton, {"circle", true, WzAutopilot::TYPE_GOTOPOSITION}},
        {menu.straightButton, {"straight", true, WzAutopilot::TYPE_GOTOPOSITION, KXTRUE, KXFALSE}},
        {menu.landingButton, {"landing", true, WzAutopilot::TYPE_LANDING}},
        {menu.takeOffButton, {"take off", true, WzAutopilot::TYPE_TAKEOFF}},
        {menu.flyHeadingBugButton, {"heading bug", true, WzAutopilot::TYPE_GOTOPOSITION, KXFALSE, KXTRUE}},
        {menu.disengageButton, {"disengage", true, noPilot}},
        {menu.cancelButton, {"cancel", true, samePilot}},
        {nullptr, {"no button", false, samePilot}},
    };
    for (const auto &c : cases) {
        // The click goes to the menu through its own type, as the buttons are members of that
        // class. The lambda's argument is the same dialog and is not needed.
        ExpectOutcome(
            Menu::AUTOPILOTMENU_AIRPLANE, [&](WzGuiInFlightDialog &) { menu.OnButtonClick(c.button); }, c.expected);
    }
    for (Menu::AUTOPILOTMENU kind : {Menu::AUTOPILOTMENU_VTOL, Menu::AUTOPILOTMENU_HELICOPTER}) {
        WzGuiAutoPilotVerticalFlightDialog *vertical = dynamic_cast<WzGuiAutoPilotVerticalFlightDialog *>(sim->GetInFlightMenus().GetAutoPilotDialog(kind));
        ASSERT_NE(nullptr, vertical);
        const struct {
            WzGuiButton *button;
            Outcome expected;
        } buttons[] = {
            {vertical->hoverButton, {"hover", true, WzAutopilot::TYPE_HOVER}},
            {vertical->verticalLandingButton, {"vertical landing", true, WzAutopilot::TYPE_VERTICALLANDING}},
            {vertical->disengageButton, {"disengage", true, noPilot}},
            {vertical->cancelButton, {"cancel", true, samePilot}},
            {nullptr, {"no button", false, samePilot}},
        };
        for (const auto &c : buttons) {
            SCOPED_TRACE(kind);
            ExpectOutcome(
                kind, [&](WzGuiInFlightDialog &) { vertical->OnButtonClick(c.button); }, c.expected);
        }
    }
}

TEST_F(AutopilotMenuTest, TheGoToPilotFliesOverThePointAtNoLessThanItsPresentSpeedOr1Point2TimesTheLandingSpeed)
{
    // The pilot holds the greater of the present speed and 1.2 times the landing speed: 1.2 * 60 =
    // 72. So 100 stays 100, 50 is raised to 72, and a standing airplane also gets 72. The row at
    // exactly 72 covers the boundary.
    const struct {
        double speed;     // m/s when the choice is made
        double airspeed;  // m/s the pilot holds
    } cases[] = {
        {100.0, 100.0},  // faster than 1.2 x 60: not slowed down
        {50.0, 72.0},    // slower: never below 1.2 x 60
        {72.0, 72.0},
        {0.0, 72.0},
    };
    for (const auto &c : cases) {
        // The speed has to be set before the choice, since the pilot takes its airspeed at that
        // moment.
        player->Prop().SetVelocity(KxVec3(0.0, 0.0, c.speed));
        Show(Menu::AUTOPILOTMENU_AIRPLANE);
        AirplaneMenu().Circle();
        ASSERT_NE(nullptr, GoTo()) << c.speed;
        EXPECT_NEAR(c.airspeed, GoTo()->airspeed, 1e-9) << c.speed;
        EXPECT_EQ(0.0, GoTo()->throttle) << c.speed;
        EXPECT_EQ(0.0, GoTo()->minimumAltitude) << c.speed;  // no floor: it holds the altitude of the choice
        ASSERT_EQ(1, GoTo()->destinations.GetN()) << c.speed;
        // Compared with exactly zero because no simulation step runs between the choice and the
        // check, so the airplane is still at the point where the pilot was given its destination.
        EXPECT_EQ(0.0, (GoTo()->GetNextWayPoint() - player->GetPosition()).GetLength()) << c.speed;
    }
}

// On the fixture field's runway (along z) and beside it, the terrain under the airplane
// taken as 300 m high.
TEST_F(AutopilotMenuTest, TakeOffClimbsTo1500FeetAboveTheFieldOnTheRunwaysCentreLine)
{
    // Without the field there would be no runway to find, and the first row could not expect a
    // centre line.
    ASSERT_EQ(KXOK, fixture.PlaceField(*sim));
    const struct {
        const char *what;
        KxVec3 position;
        KXBOOL onRunway;
    } cases[] = {
        {"on the runway, a little off its centre line", KxVec3(4.0, 302.0, -900.0), KXTRUE},
        {"beside the runway", KxVec3(1500.0, 302.0, -900.0), KXFALSE},
    };
    for (const auto &c : cases) {
        // The nose is turned 0.1 rad off the runway and the first position lies 4 m beside its
        // centre line. A pilot that took its line from the airplane would then fail the checks
        // below.
        player->Prop().SetPositionAndAttitude(c.position, KxAtt3(0.1, 0.0, 0.0));
        // Set by hand because no step runs here to refresh it. At a height of 302 m the airplane
        // is 2 m above this ground.
        player->terrainElevation = 300.0;  // what the step's terrain cache would keep under it
        Show(Menu::AUTOPILOTMENU_AIRPLANE);
        AirplaneMenu().TakeOff();
        const WzTakeOffAutopilot *pilot = dynamic_cast<const WzTakeOffAutopilot *>(player->GetAutopilot());
        ASSERT_NE(nullptr, pilot) << c.what;
        // The climb is counted from the terrain, not from the airplane's own 302 m, and ends near
        // 757.2 m. The added height is written out in full because it differs from 457.2 by about
        // 7e-7, far more than the tolerance of 1e-9.
        EXPECT_NEAR(300.0 + 457.199999305056, pilot->climbOutAltitude, 1e-9) << c.what;
        EXPECT_EQ(c.onRunway, pilot->useCentreLine) << c.what;
        // Beside the runway there is no centre line to use, so its origin and direction are not
        // looked at.
        if (c.onRunway == KXTRUE) {
            EXPECT_NEAR(0.0, pilot->centreLineOrigin.x, 1e-6) << c.what;  // the runway's line, not the airplane's
            EXPECT_NEAR(0.0, pilot->centreLineDirection.x, 1e-6) << c.what;
            EXPECT_NEAR(1.0, pilot->centreLineDirection.z, 1e-6) << c.what;  // the end the nose points to
        }
        EXPECT_EQ(nullptr, sim->GetCurrentInFlightDialog()) << c.what;
    }
}

// Landing lands on the carrier tuned on NAV1, else on NAV2 (a VOR there is no carrier), else
// leaves the choice to the pilot; it always takes the clearing path and taxis on.
TEST_F(AutopilotMenuTest, LandingTakesTheCarrierOnNav1OrNav2)
{
    WzGround *carrier = fixture.AddGround(*sim, "TEST_CARRIER", KxVec3(0.0, 0.0, 20000.0), KxAtt3(), 0, "CARRIER");
    WzGround *beacon = fixture.AddGround(*sim, "TEST_BEACON", KxVec3(5000.0, 0.0, 0.0), KxAtt3(), 0, "BEACON");
    ASSERT_NE(nullptr, carrier);
    ASSERT_NE(nullptr, beacon);
    // The rows tell a carrier from a beacon by this property, so the test stops here if the
    // fixture's carrier lacks it.
    ASSERT_NE(nullptr, carrier->Prop().GetAircraftCarrierProperty());
    const unsigned int none = WzSimulationLookup::nullSearchKey;
    // The second row puts the beacon on NAV1 to show that a station which is no carrier does not
    // end the search before NAV2. The last row has a beacon alone, which must not become a landing
    // target.
    const struct {
        const char *what;
        unsigned int nav1, nav2;
        bool onCarrier;
    } cases[] = {
        {"carrier on NAV1", carrier->searchKey, none, true},
        {"carrier on NAV2", beacon->searchKey, carrier->searchKey, true},
        {"no carrier tuned", beacon->searchKey, none, false},
    };
    for (const auto &c : cases) {
        // Station 0 is NAV1 and station 1 is NAV2. Both are set on each pass, the unused one to
        // the null key, so no tuning is left from the row before.
        player->Prop().SetVorStation(0, c.nav1);
        player->Prop().SetVorStation(1, c.nav2);
        Show(Menu::AUTOPILOTMENU_AIRPLANE);
        AirplaneMenu().Landing();
        const WzLandingAutopilot *pilot = dynamic_cast<const WzLandingAutopilot *>(player->GetAutopilot());
        ASSERT_NE(nullptr, pilot) << c.what;
        EXPECT_EQ(c.onCarrier ? WzLandingAutopilot::APPROACH_ILS : WzLandingAutopilot::APPROACH_NONE, pilot->approachKind) << c.what;
        // Without a carrier the target has to be the null key, in step with the approach kind of
        // none on the line before.
        EXPECT_EQ(c.onCarrier ? carrier->searchKey : none, pilot->ilsTargetKey) << c.what;
        EXPECT_EQ(KXTRUE, pilot->useClearingPath) << c.what;
        EXPECT_EQ(KXTRUE, pilot->dontStop) << c.what;
        EXPECT_EQ(11.0, pilot->taxi.fastTaxiSpeed) << c.what;
        EXPECT_EQ(5.5, pilot->taxi.slowTaxiSpeed) << c.what;
        EXPECT_EQ(4.0, pilot->taxi.lastTaxiSpeed) << c.what;
        EXPECT_EQ(nullptr, sim->GetCurrentInFlightDialog()) << c.what;
    }
}

TEST_F(AutopilotMenuTest, DisengageLeavesThePlayersControlsWhereThePilotLastSetThem)
{
    ASSERT_EQ(KXOK, player->SetAutopilot(WzGotoPosition::Create()));
    // What the pilot last set, and what the player's controls held before it took over.
    WzAirplaneProperty &prop = player->Prop();
    prop.TurnOffController();
    prop.SetThrottle(0.63);
    prop.SetElevator(0.21);
    prop.SetAileron(-0.34);
    WzFlightControl &input = sim->GetUserInput();
    // These values differ from those set on the airplane, so the checks can tell copied controls
    // from untouched ones.
    input.ctlThrottle = 0.1;
    input.ctlElevator = -0.5;
    input.ctlAileron = 0.5;
    input.ctlRudder = 0.4;

    Show(Menu::AUTOPILOTMENU_AIRPLANE);
    AirplaneMenu().Disengage();
    EXPECT_EQ(nullptr, player->GetAutopilot());
    EXPECT_EQ(0, player->GetNumAutopilot());
    EXPECT_NEAR(0.63, input.ctlThrottle, 1e-9);
    EXPECT_NEAR(0.21, input.ctlElevator, 1e-9);
    EXPECT_NEAR(-0.34, input.ctlAileron, 1e-9);
    // The rudder is the exception: it goes from 0.4 to zero, centred, while throttle, elevator and
    // aileron take the airplane's values.
    EXPECT_EQ(0.0, input.ctlRudder);
    EXPECT_EQ(nullptr, sim->GetCurrentInFlightDialog());
}

TEST_F(AutopilotMenuTest, WithoutAPlayerAirplaneEveryChoiceOnlyClosesTheMenu)
{
    // A second airplane with a pilot of its own shows that, with no player, a choice does not fall
    // on some other airplane.
    WzAirplane *other = fixture.AddAirplane(*sim, "TEST_JET", KxVec3(0.0, 800.0, 0.0));
    ASSERT_NE(nullptr, other);
    ASSERT_EQ(KXOK, other->SetAutopilot(WzSpeedOnlyAutopilot::Create()));
    const WzAutopilot *otherPilot = other->GetAutopilot();
    ASSERT_EQ(KXTRUE, sim->SetPlayerAirplane(nullptr, KXFALSE));
    ASSERT_EQ(nullptr, sim->GetPlayerAirplane());
    for (int key : {WZKEY_1, WZKEY_2, WZKEY_3, WZKEY_4, WZKEY_5, WZKEY_0}) {
        WzGuiInFlightDialog *menu = Show(Menu::AUTOPILOTMENU_AIRPLANE);
        // The key is still taken without a player, so it does not reach the flight controls.
        EXPECT_EQ(KXTRUE, menu->ProcessRawKeyInput(key)) << key;
        EXPECT_EQ(nullptr, sim->GetCurrentInFlightDialog()) << key;
        // The former player is still in the simulation, so its pointer stays valid. It never had a
        // pilot in this test, and no choice may give it one.
        EXPECT_EQ(nullptr, player->GetAutopilot()) << key;
        EXPECT_EQ(otherPilot, other->GetAutopilot()) << key;
    }
}

// The aircraft's class and its thrust direction (the first nozzle position, body axes)
// choose the menu.
TEST_F(AutopilotMenuTest, TheToggleShowsTheMenuOfTheAircraftsKindAndClosesAShownOne)
{
    // The pairs at 0.099 and 0.11 lie on the two sides of the limit for a sideways part of the
    // thrust. The last airplane row has no sideways part at all, yet it gets the VTOL menu because
    // the thrust points backwards; the sign of the forward part counts too.
    const struct {
        const char *what;
        const char *airClass;
        const char *thrust;  // "" the type's own (along the axis)
        Menu::AUTOPILOTMENU menu;
    } cases[] = {
        {"along the axis", "AIRPLANE", "", Menu::AUTOPILOTMENU_AIRPLANE},
        {"slightly sideways", "AIRPLANE", "TRSTDIR0 0.099m 0m 1m", Menu::AUTOPILOTMENU_AIRPLANE},
        {"slightly down", "AIRPLANE", "TRSTDIR0 0m -0.099m 1m", Menu::AUTOPILOTMENU_AIRPLANE},
        {"sideways", "AIRPLANE", "TRSTDIR0 0.11m 0m 1m", Menu::AUTOPILOTMENU_VTOL},
        {"tilted up", "AIRPLANE", "TRSTDIR0 0m 0.2m 1m", Menu::AUTOPILOTMENU_VTOL},
        {"straight down", "AIRPLANE", "TRSTDIR0 0m -1m 0m", Menu::AUTOPILOTMENU_VTOL},
        {"backwards", "AIRPLANE", "TRSTDIR0 0m 0m -1m", Menu::AUTOPILOTMENU_VTOL},
        {"a helicopter", "HELICOPTER", "", Menu::AUTOPILOTMENU_HELICOPTER},
    };
    for (const auto &c : cases) {
        // A new airplane for each row, made the player's at once, keeps the class and thrust
        // direction of one row from affecting the next.
        WzAirplane *air = fixture.AddAirplane(*sim, "TEST_JET", KxVec3(0.0, 500.0, 0.0), KxAtt3(), 0, c.what, 0, KXTRUE);
        ASSERT_NE(nullptr, air) << c.what;
        ASSERT_EQ(KXOK, air->Prop().SendCommand((std::string("AIRCLASS ") + c.airClass).c_str())) << c.what;
        if (c.thrust[0] != 0) {
            ASSERT_EQ(KXOK, air->Prop().SendCommand("TRSTVCTR TRUE")) << c.what;
            ASSERT_EQ(KXOK, air->Prop().SendCommand(c.thrust)) << c.what;
        }
        ASSERT_EQ(air, sim->GetPlayerAirplane()) << c.what;
        // Starts as the count of kinds, which is no menu, so a function that returned true without
        // setting it would fail the comparison.
        Menu::AUTOPILOTMENU kind = Menu::NUM_AUTOPILOTMENU;
        EXPECT_EQ(KXTRUE, WzInFlightMenus::ChooseAutoPilotDialog(kind, air->Prop())) << c.what;
        EXPECT_EQ(c.menu, kind) << c.what;

        // The first toggle has to arrive at the same menu as the direct choice above; the second
        // closes it and leaves the simulation ready for the next row.
        sim->GetInFlightMenus().ToggleAutoPilotDialog();
        EXPECT_EQ(sim->GetInFlightMenus().GetAutoPilotDialog(c.menu), sim->GetCurrentInFlightDialog()) << c.what;
        sim->GetInFlightMenus().ToggleAutoPilotDialog();
        EXPECT_EQ(nullptr, sim->GetCurrentInFlightDialog()) << c.what;
    }
}

TEST_F(AutopilotMenuTest, AnAutopilotOutOfOrderOrNoPlayerAirplaneShowsNoMenu)
{
    ASSERT_EQ(KXOK, player->Prop().SendCommand("MALFUNCT AUTO"));
    ASSERT_EQ(KXTRUE, player->Prop().CheckAutoPilotInop());
    sim->GetInFlightMenus().ToggleAutoPilotDialog();
    EXPECT_EQ(nullptr, sim->GetCurrentInFlightDialog());
    // The whole list is compared, so the message must appear once and with nothing beside it.
    EXPECT_EQ(std::vector<std::wstring>{L"AUTO PILOT MALFUNCTION"}, ShownTimedMessages(*sim));

    ASSERT_EQ(KXTRUE, sim->SetPlayerAirplane(nullptr, KXFALSE));
    sim->GetInFlightMenus().ToggleAutoPilotDialog();
    EXPECT_EQ(nullptr, sim->GetCurrentInFlightDialog());
    // The count is still one: with no player airplane the toggle does nothing and adds no second
    // message.
    EXPECT_EQ(1u, ShownTimedMessages(*sim).size());
}

// The autopilot button function opens the menu for the airplane the user flies, also from
// a script, but not in the network ghost mode nor for an airplane played from its record.
TEST_F(AutopilotMenuTest, TheButtonFunctionTogglesTheMenuWhenTheUserFliesTheAirplane)
{
    // The last two rows refuse for different reasons, one through the control mode passed in and
    // one through the airplane's own flag under full control.
    const struct {
        const char *what;
        WZUSERCONTROL mode;
        KXBOOL playingRecord;
        bool opens;
    } cases[] = {
        {"full control", WZUSERCONTROL_FULL, KXFALSE, true},
        {"a script", WZUSERCONTROL_SCRIPT, KXFALSE, true},
        {"ghost mode", WZUSERCONTROL_VIEWONLY, KXFALSE, false},
        {"played from its record", WZUSERCONTROL_FULL, KXTRUE, false},
    };
    for (const auto &c : cases) {
        player->isPlayingRecord = c.playingRecord;
        sim->GetUserControl().SimProcessButtonFunction(WZBUTTONFUNCTION_OPENAUTOPILOTMENU, c.mode);
        EXPECT_EQ(c.opens ? sim->GetInFlightMenus().GetAutoPilotDialog(Menu::AUTOPILOTMENU_AIRPLANE) : nullptr, sim->GetCurrentInFlightDialog()) << c.what;
        // Where the first stroke opened the menu, this one closes it. In the refused rows it shows
        // that a second stroke does not open it either.
        sim->GetUserControl().SimProcessButtonFunction(WZBUTTONFUNCTION_OPENAUTOPILOTMENU, c.mode);
        EXPECT_EQ(nullptr, sim->GetCurrentInFlightDialog()) << c.what << ", the second stroke";
    }
}

// The user's keys in a pass of user control: the autopilot function's key opens the menu,
// a digit then makes its choice without acting as a control key, and Esc closes the menu
// without counting toward ending the flight.
TEST_F(AutopilotMenuTest, TheUsersKeysOpenTheMenuAndMakeAChoiceInAPassOfUserControl)
{
    // The test takes the menu's key from the default assignment instead of naming one, so it holds
    // for whichever key the defaults give. A result of 0 from the search means that no key has the
    // function.
    WzControlAssignment &assignment = sim->GetUserControl().GetControlAssignment();
    assignment.SetDefault(0);
    assignment.BuildMapping();
    const int menuKey = assignment.FindKeyByFunction(WZBUTTONFUNCTION_OPENAUTOPILOTMENU);
    ASSERT_NE(0, menuKey);
    // Empties the key queue, so that a stroke left from before cannot be read in place of the ones
    // pushed below.
    while (WzInkey() != 0) {
    }
    double dt = 0.025;
    WzPushKey(menuKey);
    sim->GetUserControl().SimControlByUser(dt, WZUSERCONTROL_FULL);
    EXPECT_EQ(sim->GetInFlightMenus().GetAutoPilotDialog(Menu::AUTOPILOTMENU_AIRPLANE), sim->GetCurrentInFlightDialog());
    // Pushed after the pass that opened the menu, so the digit meets a dialog that is already
    // current when its pass begins.
    WzPushKey(WZKEY_2);
    sim->GetUserControl().SimControlByUser(dt, WZUSERCONTROL_FULL);
    EXPECT_EQ(nullptr, sim->GetCurrentInFlightDialog());
    ASSERT_NE(nullptr, GoTo());
    EXPECT_EQ(KXTRUE, GoTo()->straight);
    EXPECT_EQ(0.0, sim->GetUserControl().GetTimeMarker(2)) << "the menu took the digit";

    WzPushKey(menuKey);
    sim->GetUserControl().SimControlByUser(dt, WZUSERCONTROL_FULL);
    ASSERT_NE(nullptr, sim->GetCurrentInFlightDialog());
    WzPushKey(WZKEY_ESC);  // in a pass of its own: a pass offers its keys to the dialog shown when it began
    sim->GetUserControl().SimControlByUser(dt, WZUSERCONTROL_FULL);
    EXPECT_EQ(nullptr, sim->GetCurrentInFlightDialog());
    // Esc was used up by the menu and must not be counted a second time as a wish to end the
    // flight.
    EXPECT_EQ(0, sim->GetUserControl().GetEscKeyCount());
    // The null test comes first, so the flag is read only if the go-to pilot is still there.
    EXPECT_EQ(KXTRUE, GoTo() != nullptr && GoTo()->straight == KXTRUE) << "Esc left the pilot";
    while (WzInkey() != 0) {
    }
}

}  // namespace
