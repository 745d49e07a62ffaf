// The in-flight keyboard menu driven as the user drives it: keys pushed into the window
// layer's buffer and held down, button functions, and one pass of the simulation's user
// control after each key, as one table of key sequences with the open page after each step.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cockpit/wzsubmenu.h"
#include "platform/wzsubwindowmanager.h"
#include "platform/wzwindow.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzflightusercontrol.h"
#include "world/wzairplane.h"
#include "world/wzground.h"
#include "sim/wzflightviews.h"

namespace {

// The player's jet boarded at 1000 m over the origin, under the standard assignment of
// joystick 0 (no joystick attached), with the cockpit's menu made through its maker; no key
// held or buffered, both sub-windows closed.
class SubMenuControlTest : public ::testing::Test {
protected:
    // The maker is static and shared by the whole test program, so it has to be registered before
    // NewFlight makes a simulation: that is where the menu comes from, and NewFlight asserts that
    // there is one.
    void SetUp() override
    {
        WzSubMenuBase::maker.Register(WzSubMenu::Make);
        ReleaseKeys();
    }
    void TearDown() override
    {
        // Withdraws the maker and lets go of the keys and sub-windows, all of which outlive the
        // fixture and would carry over into the next test in this process.
        WzSubMenuBase::maker.Register(nullptr);
        ReleaseKeys();
        WzCloseSubWindow(0);
        WzCloseSubWindow(1);
        WzSelectMainWindow();
    }
    // Puts the shared window state and the flight back to a known start, once for each row of the
    // table. A failed ASSERT here returns from this function only, so the caller has to look at
    // HasFatalFailure before it uses sim or jet.
    void NewFlight(void)
    {
        ReleaseKeys();
        WzCloseSubWindow(0);
        WzCloseSubWindow(1);
        WzSelectMainWindow();
        // Both hold plain pointers to objects of the previous row's simulation, so they are
        // emptied before the assignment to sim destroys it.
        jet = nullptr;
        beacon.clear();
        sim = fixture.MakeSimulation();
        ASSERT_NE(nullptr, sim);
        ASSERT_NE(nullptr, sim->GetInFlightSubMenu());
        sim->GetConfig().accurateTime = KXFALSE;  // one pass of user control a frame
        // The last argument makes this the user's own airplane, which the assertion on the local
        // user's aircraft confirms; the keys then act on the same jet that the probes read.
        jet = fixture.AddAirplane(*sim, "TEST_JET", KxVec3(0.0, 1000.0, 0.0), KxAtt3(), 1, "OWN", 0, KXTRUE);
        ASSERT_NE(nullptr, jet);
        ASSERT_EQ(jet, sim->GetLocalUser().GetAircraft());
    }
    static void ReleaseKeys(void)
    {
        // Reading a key takes it out of the buffer and 0 means that none is left, so the loop ends
        // with the buffer empty. The held states are separate from the buffer and are cleared by
        // the next loop.
        while (WzInkey() != 0) {
        }
        for (int key = 1; key < WZKEY_NUM_KEYCODE; ++key) {
            WzSetKeyState(key, 0);
        }
    }
    // Ten beacons (VOR and NDB) S0 to S9, S0 nearest, 2 to 11 km north.
    void AddTenBeacons(void)
    {
        // The beacons are added nearest first, from z = 2000 for S0 to z = 11000 for S9, so an
        // index into the vector is also the station's place in a list sorted by distance.
        for (int i = 0; i < 10; ++i) {
            const std::string name = "S" + std::to_string(i);
            beacon.push_back(fixture.AddGround(*sim, "TEST_BEACON", KxVec3(0.0, 0.0, 2000.0 + 1000.0 * i), KxAtt3(), 0, name.c_str()));
            ASSERT_NE(nullptr, beacon.back());
        }
    }
    // Runs the user control alone, without a simulation step, so the flight's clock stands still
    // however many keys a row presses. Buffered keys are taken here, and held keys are seen here.
    void Pass(void)
    {
        double dt = 0.02;
        sim->GetUserControl().SimControlByUser(dt, WZUSERCONTROL_FULL);
    }
    // Moves the clock by 0.5 s. NewFlight has turned accurateTime off, so the frame contains a
    // single pass of user control. The time-mark row needs this: with the clock at 0.5, key 9
    // makes its probe 10 * 0.5 = 5.0 and key 1 then adds 0.5, giving 5.5.
    void Frame(void)
    {
        double dt = 0.5;
        sim->SimulateOneStep(dt, WzSimulation::stepFlown, WzSimulation::stepUnrecorded, WzSimulation::stepNotReplaying, WzSimulation::stepFlying,
                             WZUSERCONTROL_FULL, WzSimulation::stepReserved);
    }
    WzFlightConfig &Cfg(void) { return sim->GetConfig(); }
    int HudGreen(void) const { return sim->GetUserControl().GetHudColor().Gi(); }

    // Declared before sim and therefore destroyed after it, since members go in reverse order.
    SimulationFixture fixture;
    std::unique_ptr<WzSimulation> sim;
    WzAirplane *jet = nullptr;
    std::vector<WzGround *> beacon;
};

// The values index kindName, so the two lists must keep the same order and length.
enum Kind {
    PRESS,     // the key stroked and let go before the pass
    // The key stays down through the following steps until a RELEASE or PRESS of that same key, or
    // the next row's NewFlight.
    HOLD,      // the key stroked and still held during the pass
    RELEASE,   // the key let go, then a pass
    FUNCTION,  // the button function carried out, without a pass
    OPEN,      // the page opened by the program (the radio-call dialog opens the gunners' page), without a pass
    FRAME      // one frame of 0.5 s simulated, with its pass
};
const char *const kindName[] = {"PRESS", "HOLD", "RELEASE", "FUNCTION", "OPEN", "FRAME"};

struct Step {
    Kind kind;
    // Held as a plain int because its meaning depends on kind; the loop casts it back to the
    // matching enumeration. FRAME ignores it.
    int code;            // key, button function or page
    WZSUBMENU page;      // the open page after the step
    double probe = 0.0;  // what the row's probe reads after the step
};
struct Row {
    const char *name;
    // Runs once the row's flight exists, so it may use jet, sim and the configuration.
    std::function<void(void)> setUp;    // after the flight is made; may be empty
    // One number per step. Where a row watches two things, they are weighted to stay apart: in the
    // heading bug row 1 means that the bug has turned and 10 that the VOR course has, so a 1 also
    // proves the course untouched.
    std::function<double(void)> probe;  // read after each step; empty: none
    // The steps share one flight, so each expectation builds on the one before: G from quality 3
    // gives 1, then 2, 0 and 1 again.
    std::vector<Step> steps;
    std::function<void(void)> check;  // the row's other expectations at its end; may be empty
};

TEST_F(SubMenuControlTest, KeySequencesThroughUserControl)
{
    // A menu can end in two ways: a choice leaves the closing page open until a pass finds no menu
    // key down, while ESC goes to no page at once.
    const WZSUBMENU none = WZSUBMENU_NONE, closing = WZSUBMENU_CLOSING, subWindow = WZSUBMENU_SUBWINDOW, left = WZSUBMENU_LEFTSUBWINDOW,
                    leftView = WZSUBMENU_LEFTCOCKPITVIEW, station = WZSUBMENU_STATIONSELECT, graphics = WZSUBMENU_GRAPHICSCONFIG,
                    gunner = WZSUBMENU_GUNNERORDER;
    // The reference cast relies on the maker registered in SetUp; a menu of another type would
    // throw std::bad_cast.
    const auto offset = [this] { return (double)dynamic_cast<const WzSubMenu &>(*sim->GetInFlightSubMenu()).GetPageOffset(); };
    // The selected receiver, which the NAV function steps through 0, 1, 100 (the ADF) and 200 (the
    // heading bug). Opening a closed page keeps the receiver; only a call with the page already
    // open moves on.
    const auto receiver = [this] { return (double)sim->GetUserInput().Nav(); };
    // A negative index stands for no station. Any other index needs AddTenBeacons to have run in
    // the row's setUp.
    const auto stationKey = [this](int i) { return i < 0 ? (unsigned int)WzExistence::nullSearchKey : beacon[i]->SearchKey(); };
    const int green = 255;  // of the HUD colour before the colour key

    // The table is built before the first flight exists, when sim and jet are still null. Its
    // functions therefore capture this or the locals above and follow the pointers only when
    // called; a value read from sim while building a row would crash.
    const Row rows[] = {
        {"NAV page with ten stations: 9 turns to offset 8, a digit past the list does nothing, 2 tunes the tenth; 9 never reaches the HUD colour",
         [this] { AddTenBeacons(); },
         offset,
         {{FUNCTION, WZBUTTONFUNCTION_OPENVORMENU, station, 0},
          {PRESS, WZKEY_9, station, 8},
          {PRESS, WZKEY_3, station, 8},
          {PRESS, WZKEY_2, closing, 0},
          {PRESS, WZKEY_NULL, none, 0}},
         [&] {
             // With the page at offset 8, digit 2 picks index 8 + 2 - 1 = 9, the last of the ten
             // beacons. Digit 3 would be index 10, past the end, which is why that step changes
             // nothing.
             EXPECT_EQ(stationKey(9), jet->Prop().GetVorStationKey(0));
             // Key 9 with no page open takes green from 255 to 100, as a later row shows, so 255
             // here means that the page kept the key to itself.
             EXPECT_EQ(green, HudGreen());
         }},
        {"NDB page: the ADF function selects receiver 100 for the selector and the page",
         [this] { AddTenBeacons(); },
         receiver,
         {{FUNCTION, WZBUTTONFUNCTION_OPENADFMENU, station, 100}, {PRESS, WZKEY_9, station, 100}, {PRESS, WZKEY_1, closing, 100}},
         [&] {
             // Offset 8 and digit 1 give index 8, the ninth beacon. The VOR receiver must stay
             // untuned, as the choice belongs to the ADF.
             EXPECT_EQ(stationKey(8), jet->Prop().GetNdbStationKey());
             EXPECT_EQ(stationKey(-1), jet->Prop().GetVorStationKey(0));
         }},
        {"the NAV function on its open page moves to the next receiver",
         nullptr,
         receiver,
         {{FUNCTION, WZBUTTONFUNCTION_OPENVORMENU, station, 0},
          {FUNCTION, WZBUTTONFUNCTION_OPENVORMENU, station, 1},
          {FUNCTION, WZBUTTONFUNCTION_OPENVORMENU, station, 100},
          {FUNCTION, WZBUTTONFUNCTION_OPENVORMENU, station, 200},
          {PRESS, WZKEY_ESC, none, 200},
          {FUNCTION, WZBUTTONFUNCTION_OPENVORMENU, station, 200}},
         [&] { EXPECT_EQ(200, dynamic_cast<const WzSubMenu &>(*sim->GetInFlightSubMenu()).GetSelectedReceiver()); }},
        {"6 on the cockpit-view page without a free-fall bomb does nothing; 1 then sets the rear camera and opens the sub-window",
         [this] { jet->Prop().UnloadAllWeapon(); },
         [] { return (double)WzIsSubWindowOpen(0); },
         {{FUNCTION, WZBUTTONFUNCTION_OPENSUBWINDOWMENU, subWindow, 0},
          {PRESS, WZKEY_1, left, 0},
          {PRESS, WZKEY_2, leftView, 0},
          {PRESS, WZKEY_6, leftView, 0},
          {PRESS, WZKEY_1, closing, 1}},
         [&] { EXPECT_EQ(WzFlightViews::WZBACKMIRRORVIEW, sim->GetViews().GetSubWindowViewMode(0)); }},
        {"1 on the left sub-window's page with that sub-window closed only closes the menu",
         nullptr,
         [] { return (double)WzIsSubWindowOpen(0); },
         {{FUNCTION, WZBUTTONFUNCTION_OPENSUBWINDOWMENU, subWindow, 0}, {PRESS, WZKEY_1, left, 0}, {PRESS, WZKEY_1, closing, 0}, {PRESS, WZKEY_NULL, none, 0}},
         [&] { EXPECT_EQ(WzFlightViews::WZCOCKPITVIEW, sim->GetViews().GetSubWindowViewMode(0)); }},
        {"G four times from ground-object quality 3",
         [this] { Cfg().gndLod = 3; },
         [this] { return (double)Cfg().gndLod; },
         {{FUNCTION, WZBUTTONFUNCTION_INFLIGHTCFG, graphics, 3},
          {PRESS, WZKEY_G, graphics, 1},
          {PRESS, WZKEY_G, graphics, 2},
          {PRESS, WZKEY_G, graphics, 0},
          {PRESS, WZKEY_G, graphics, 1}},
         nullptr},
        {"M with smoke type 4 keeps it and the particle setting",
         [this] {
             Cfg().smkType = WZSMOKETYPE_NULL;
             // Set on beforehand so that M switching it off would show.
             Cfg().useParticle = KXTRUE;
         },
         [this] { return (double)Cfg().smkType; },
         {{FUNCTION, WZBUTTONFUNCTION_INFLIGHTCFG, graphics, 4}, {PRESS, WZKEY_M, graphics, 4}},
         [&] { EXPECT_EQ(KXTRUE, Cfg().useParticle); }},
        {"a choice made with 3 keeps the menu closing while 3 is held and closes it in the first pass without a menu key",
         nullptr,
         [] { return (double)WzIsSubWindowOpen(0); },
         {{FUNCTION, WZBUTTONFUNCTION_OPENSUBWINDOWMENU, subWindow, 0},
          {PRESS, WZKEY_1, left, 0},
          {HOLD, WZKEY_3, closing, 1},
          {HOLD, WZKEY_NULL, closing, 1},
          {RELEASE, WZKEY_3, none, 1}},
         [&] { EXPECT_EQ(WzFlightViews::WZMYWEAPONVIEW_OLD, sim->GetViews().GetSubWindowViewMode(0)); }},
        {"the graphics page eats every key, letters too, and no key is held for the controls; another page lets held letters through",
         nullptr,
         [this] { return sim->GetUserInput().ctlThrustReverser; },
         {{HOLD, WZKEY_DOT, none, 1},
          {RELEASE, WZKEY_DOT, none, 0},
          {FUNCTION, WZBUTTONFUNCTION_INFLIGHTCFG, graphics, 0},
          {HOLD, WZKEY_DOT, graphics, 0},
          {PRESS, WZKEY_PAUSEBREAK, graphics, 0},
          {PRESS, WZKEY_U, graphics, 0},
          {RELEASE, WZKEY_DOT, graphics, 0},
          {PRESS, WZKEY_ESC, none, 0},
          {FUNCTION, WZBUTTONFUNCTION_OPENSUBWINDOWMENU, subWindow, 0},
          {HOLD, WZKEY_DOT, subWindow, 1}},
         [&] {
             // The pause key was pressed while the graphics page was open and must not have
             // reached the simulation.
             EXPECT_EQ(KXFALSE, sim->Paused());
             EXPECT_EQ(KXTRUE, Cfg().useSimpleHud) << "U reached the page";
             EXPECT_EQ(0, sim->GetUserControl().GetEscKeyCount()) << "ESC closed the page";
         }},
        {"pages 12 and 15 ignore their keys while the player's airplane plays its record, and stay open; the functions do not open them",
         [this] {
             // Gives the digits stations to choose and 9 a second page to turn to; without them
             // the unchanged readings at the end would prove nothing.
             AddTenBeacons();
             jet->isPlayingRecord = KXTRUE;
         },
         [this] { return (double)jet->Prop().GetGunnerFirePermission(); },
         {{FUNCTION, WZBUTTONFUNCTION_OPENVORMENU, none, 1},
          {FUNCTION, WZBUTTONFUNCTION_OPENADFMENU, none, 1},
          {OPEN, station, station, 1},
          {PRESS, WZKEY_1, station, 1},
          {PRESS, WZKEY_0, station, 1},
          {PRESS, WZKEY_9, station, 1},
          {OPEN, gunner, gunner, 1},
          {PRESS, WZKEY_2, gunner, 1}},
         [&] {
             EXPECT_EQ(stationKey(-1), jet->Prop().GetVorStationKey(0));
             EXPECT_EQ(0.0, offset());
             // The ADF function would have made this 100, so it was refused before it touched the
             // selector.
             EXPECT_EQ(0, sim->GetUserInput().Nav());
         }},
        {"the gunners' orders of a flown airplane",
         nullptr,
         [this] { return (double)jet->Prop().GetGunnerFirePermission(); },
         {{OPEN, gunner, gunner, 1},
          {PRESS, WZKEY_2, closing, 0},
          {OPEN, gunner, gunner, 0},
          {PRESS, WZKEY_1, closing, 1},
          {OPEN, gunner, gunner, 1},
          {PRESS, WZKEY_ESC, none, 1}},
         nullptr},
        {"a digit on an open page reaches the page and its time mark but no button function",
         nullptr,
         [this] { return 10.0 * sim->GetUserControl().GetTimeMarker(9) + sim->GetUserControl().GetTimeMarker(1); },
         {{FRAME, 0, none, 0.0}, {FUNCTION, WZBUTTONFUNCTION_OPENSUBWINDOWMENU, subWindow, 0.0}, {PRESS, WZKEY_9, subWindow, 5.0}, {PRESS, WZKEY_1, left, 5.5}},
         [&] { EXPECT_EQ(green, HudGreen()) << "9 is the HUD colour key"; }},
        {"a digit with no page open triggers its function", nullptr, [this] { return (double)HudGreen(); }, {{PRESS, WZKEY_9, none, 100.0}}, nullptr},
        {"on the heading bug's station page the held digits turn the bug; on a NAV station page they do nothing",
         nullptr,
         [this] { return (jet->Prop().GetHeadingBug() != 0.0 ? 1.0 : 0.0) + (jet->Prop().GetVorObs(0) != 0.0 ? 10.0 : 0.0); },
         {{FUNCTION, WZBUTTONFUNCTION_OPENVORMENU, station, 0},
          {HOLD, WZKEY_7, station, 0},
          {RELEASE, WZKEY_7, station, 0},
          {PRESS, WZKEY_ESC, none, 0},
          {FUNCTION, WZBUTTONFUNCTION_OPENVORMENU, station, 0},
          {FUNCTION, WZBUTTONFUNCTION_OPENVORMENU, station, 0},
          {FUNCTION, WZBUTTONFUNCTION_OPENVORMENU, station, 0},
          {FUNCTION, WZBUTTONFUNCTION_OPENVORMENU, station, 0},
          {HOLD, WZKEY_7, station, 1}},
         nullptr},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        NewFlight();
        // Going on after a failed NewFlight would follow a null sim or jet.
        if (HasFatalFailure()) {
            return;
        }
        if (row.setUp) {
            row.setUp();
        }
        for (size_t i = 0; i < row.steps.size(); ++i) {
            const Step &step = row.steps[i];
            SCOPED_TRACE(::testing::Message() << "step " << i << ": " << kindName[step.kind] << " " << step.code);
            switch (step.kind) {
            case PRESS:
            case HOLD:
                // WZKEY_NULL stands for a pass with no new key; keys held by earlier steps stay
                // down.
                if (step.code != WZKEY_NULL) {
                    // A stroke goes into the buffer and the held state is set separately, because
                    // the menu and the controls can see either one. PRESS leaves the state at 0,
                    // so only the buffer carries the key into the pass.
                    WzPushKey(step.code);
                    WzSetKeyState(step.code, step.kind == HOLD ? 1 : 0);
                }
                Pass();
                break;
            case RELEASE:
                WzSetKeyState(step.code, 0);
                Pass();
                break;
            case FUNCTION:
                sim->GetUserControl().SimProcessButtonFunction((WZBUTTONFUNCTION)step.code, WZUSERCONTROL_FULL);
                break;
            case OPEN:
                // Sets the page directly, past the conditions that the button functions apply,
                // which lets the playback row open pages that those functions refuse.
                sim->GetInFlightSubMenu()->SetSubMenu((WZSUBMENU)step.code);
                break;
            case FRAME:
                Frame();
                break;
            }
            EXPECT_EQ(step.page, sim->GetOpenSubMenu());
            // An empty std::function tests false, and calling it would throw.
            if (row.probe) {
                EXPECT_DOUBLE_EQ(step.probe, row.probe());
            }
        }
        if (row.check) {
            row.check();
        }
    }
}

}  // namespace
