/*
 * Drives the user control of a WzSimulation with piped joystick data, key states and buffered
 * strokes, and checks what reaches the input record, the vehicles, the views and the messages.
 * Input enters at three depths: SimProcessButtonFunction applies one function directly, Pass runs
 * one round of control by the user, and Frame runs a whole simulation step in which the clock
 * moves as well. Key states and the key buffer live outside the simulation, so the fixture clears
 * them before and after a test. Tests that add an assignment call BuildMapping again before they
 * send input. Several tables carry the simulation's state from one row to the next, so the order
 * of their rows matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "base/tests/kxrecordingoutput.h"
#include "os/tests/ostest_support.h"
#include "platform/tests/joystick_support.h"
#include "platform/wzwindow.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzflightmessages.h"
#include "sim/wzflightviews.h"
#include "sim/wzflightusercontrol.h"
#include "sim/wzguiinflightdialog.h"
#include "sim/wzinflightmenus.h"
#include "sim/wzsimulation.h"
#include "weapon/tests/weaponfakes.h"

namespace {

const double radiansPerDegree = M_PI / 180.0;

// The fixture's catalogue and a simulation with one jet at 1000 m, not boarded; one pipe-fed
// joystick of six axes (4 and 5 its hat) and twelve buttons in slot 0 under the standard
// assignment for joystick 0; no key held or buffered.
class UserControlTest : public ::testing::Test {
protected:
    UserControlTest()
    {
        // The calibration file goes into the temporary HOME before the joysticks are counted
        // below; it is what makes axes 4 and 5 the hat that the outside view test moves.
        KxTestWriteFile(home.Join(".kxjoycalib"), "BGNJOY 0\nPOVAXS 4 5\nENDJOY\n");
        devices.Device(0).InitialAxes(6);
        devices.Device(0).InitialButtons(12);
        {
            KxRecordingOutput quiet;
            // Counted inside its own block so that the recorder lives just for this call. A count
            // other than 1 would mean that the piped device did not take slot 0, on which the
            // joystick tests rely.
            EXPECT_EQ(WzGetNumKxJoyReader(), 1);
        }
        ReleaseKeys();
        sim = fixture.MakeSimulation(1, 0);
        // The cast names the airplane overload, since a bare nullptr has no type to choose by.
        // Searching on from null gives the first airplane, here the single one the fixture made.
        jet = sim->FindNextAirplane((const WzAirplane *)nullptr);
        // SetDefault fills in the assignments and BuildMapping follows it; a test that adds an
        // assignment of its own has to repeat the second call.
        sim->GetUserControl().GetControlAssignment().SetDefault(0);
        sim->GetUserControl().GetControlAssignment().BuildMapping();
    }
    ~UserControlTest() override { ReleaseKeys(); }

    // Clears both kinds of key input, which are independent: the buffer of strokes, read with
    // WzInkey, and the held states. A key left over from one test would otherwise act in the next
    // one.
    static void ReleaseKeys(void)
    {
        // WzInkey takes a stroke out of the buffer and gives 0 once it is empty, so the empty body
        // is enough to drain it.
        while (WzInkey() != 0) {
        }
        // Starts at 1 because 0 stands for no key.
        for (int key = 1; key < WZKEY_NUM_KEYCODE; ++key) {
            WzSetKeyState(key, 0);
        }
    }

    // The key the assignment gives the function; fails the test when there is none.
    int KeyOf(WZBUTTONFUNCTION function)
    {
        // Looking the key up keeps the tests independent of the standard key layout. The check
        // does not stop the test, so after a failure the caller goes on with key 0.
        const int key = sim->GetUserControl().GetControlAssignment().FindKeyByFunction(function);
        EXPECT_NE(key, 0) << WzGetButtonFuncString(function);
        return key;
    }

    // Runs the user control alone, without a simulation step around it. dt is the time in seconds
    // for which held functions act, so a test can pass 20 s at once to reach a limit.
    void Pass(double dt, WZUSERCONTROL mode = WZUSERCONTROL_FULL) { sim->GetUserControl().SimControlByUser(dt, mode); }

    // A flown, recorded step with full user control. Tests that depend on the clock use this
    // instead of Pass, because here the clock and the reading of keys take their turns within one
    // step.
    void Frame(double dt)
    {
        sim->SimulateOneStep(dt, WzSimulation::stepFlown, WzSimulation::stepRecorded, WzSimulation::stepNotReplaying, WzSimulation::stepFlying,
                             WZUSERCONTROL_FULL, WzSimulation::stepReserved);
    }

    // The order of these members matters: homeEnv takes its path from home, and both must exist
    // before the constructor looks for joysticks. Destruction runs the other way, so the
    // simulation goes before the fixture, the devices and the directory. jet points into sim and
    // is not owned.
    KxTestDir home;
    KxTestEnv homeEnv{"HOME", home.Path().c_str()};
    WzTestJoystickSet devices{1};
    SimulationFixture fixture;
    std::unique_ptr<WzSimulation> sim;
    WzAirplane *jet = nullptr;
};

// What the button functions of the simulation change, with the functions of the flight
// controls that follow them.
struct ControlState {
    KXBOOL paused;
    int hud[3];  // red, green, blue bytes
    double sensitivity;
    // One bit per button makes a set of presses a single number that is easy to compare and print.
    // numButton must not exceed the bits of an unsigned int, or the shifts become undefined.
    unsigned int pending;  // bit i: pendingPress entry i
    double throttle;
    WzFlightViews::WZVIEWMODE view;  // the main window's requested mode

    static ControlState Of(WzSimulation &sim)
    {
        const WzFlightControl &in = sim.GetUserInput();
        // The initialisers follow the order in which the fields are declared; pending starts at 0
        // and is gathered bit by bit below.
        ControlState s{
            sim.Paused(),   {sim.GetUserControl().GetHudColor().Ri(), sim.GetUserControl().GetHudColor().Gi(), sim.GetUserControl().GetHudColor().Bi()},
            in.sensitivity, 0u,
            in.ctlThrottle, sim.GetViews().GetMainWindowViewMode()};
        for (int i = 0; i < WzFlightControl::numButton; ++i) {
            s.pending |= (in.pendingPress[i] == KXTRUE ? 1u << i : 0u);
        }
        return s;
    }
    // Writes the fields straight into the simulation, except for the pause, which is reached
    // through its button function. The simulation should have no network peer here, since the
    // pause would then be refused.
    void SetInto(WzSimulation &sim) const
    {
        WzFlightControl &in = sim.GetUserInput();
        KxColor col;
        col.SetIntRGB(hud[0], hud[1], hud[2]);
        sim.GetUserControl().SetHudColor(col);
        in.sensitivity = sensitivity;
        for (int i = 0; i < WzFlightControl::numButton; ++i) {
            in.pendingPress[i] = ((pending >> i) & 1u) != 0 ? KXTRUE : KXFALSE;
        }
        in.ctlThrottle = throttle;
        sim.GetViews().SetMainWindowViewMode(view);
        // The pause function toggles, so it may be called only when the state differs; calling it
        // regardless would undo a pause that is already right.
        if (sim.Paused() != paused) {
            sim.GetUserControl().SimProcessButtonFunction(WZBUTTONFUNCTION_PAUSESIMULATION, WZUSERCONTROL_FULL);
        }
    }
};

// Doubles are compared exactly, so a sensitivity or throttle in the table has to be the very value
// the control arrives at, not one close to it.
bool operator==(const ControlState &a, const ControlState &b)
{
    return a.paused == b.paused && a.hud[0] == b.hud[0] && a.hud[1] == b.hud[1] && a.hud[2] == b.hud[2] && a.sensitivity == b.sensitivity &&
           a.pending == b.pending && a.throttle == b.throttle && a.view == b.view;
}

// GoogleTest finds this operator through the type's namespace and prints both states when a
// comparison fails. The switch back to std::dec keeps later numbers on the stream decimal.
std::ostream &operator<<(std::ostream &out, const ControlState &s)
{
    return out << "paused " << s.paused << ", HUD (" << s.hud[0] << ", " << s.hud[1] << ", " << s.hud[2] << "), sensitivity " << s.sensitivity << ", pending 0x"
               << std::hex << s.pending << std::dec << ", throttle " << s.throttle << ", view " << WzFlightViews::ViewmodeToStr(s.view);
}

const unsigned int fireWeaponPress = 1u << WzFlightControl::BUTTON_FIREWEAPON;
const unsigned int dropBombPress = 1u << WzFlightControl::BUTTON_DROPBOMB;
const unsigned int selectPress = 1u << WzFlightControl::BUTTON_SELECTWEAPON;
const unsigned int smokePress = 1u << WzFlightControl::BUTTON_SMOKE;
const unsigned int smokeSelectorPress = 1u << WzFlightControl::BUTTON_CYCLESMOKESELECTOR;

TEST_F(UserControlTest, ButtonFunctionsChangeTheirState)
{
    const ControlState normal{KXFALSE, {100, 255, 100}, 1.0, 0u, 0.5, WzFlightViews::WZCOCKPITVIEW};
    // Builds a row's state as the normal one with a few fields changed, so that a row shows just
    // what matters to it. The changes capture nothing and therefore convert to a plain function
    // pointer.
    auto with = [normal](void (*change)(ControlState &)) {
        ControlState s = normal;
        change(s);
        return s;
    };
    // The HUD rows walk the whole cycle: green, blue, white, red and back to green; a colour
    // outside it, such as (10, 20, 30), goes to green. Sensitivity up stays at 1, while cycling
    // from 1 wraps to 0.25. Weapon and smoke functions do not act at once but leave a pending
    // press, and a second one adds its bit to the first: fire followed by bomb leaves both set.
    // Rows whose two states are equal state that the function changes nothing in that mode.
    const struct {
        WZBUTTONFUNCTION function;
        WZUSERCONTROL mode;
        ControlState before, after;
    } rows[] = {
        {WZBUTTONFUNCTION_CHANGEHUDCOLOR, WZUSERCONTROL_FULL, normal, with([](ControlState &s) { s.hud[0] = s.hud[1] = 100, s.hud[2] = 255; })},
        {WZBUTTONFUNCTION_CHANGEHUDCOLOR, WZUSERCONTROL_FULL, with([](ControlState &s) { s.hud[0] = s.hud[1] = 100, s.hud[2] = 255; }),
         with([](ControlState &s) { s.hud[0] = s.hud[1] = s.hud[2] = 255; })},
        {WZBUTTONFUNCTION_CHANGEHUDCOLOR, WZUSERCONTROL_FULL, with([](ControlState &s) { s.hud[0] = s.hud[1] = s.hud[2] = 255; }),
         with([](ControlState &s) { s.hud[0] = 255, s.hud[1] = s.hud[2] = 100; })},
        {WZBUTTONFUNCTION_CHANGEHUDCOLOR, WZUSERCONTROL_FULL, with([](ControlState &s) { s.hud[0] = 255, s.hud[1] = s.hud[2] = 100; }), normal},
        {WZBUTTONFUNCTION_CHANGEHUDCOLOR, WZUSERCONTROL_VIEWONLY, with([](ControlState &s) { s.hud[0] = 10, s.hud[1] = 20, s.hud[2] = 30; }), normal},
        {WZBUTTONFUNCTION_PAUSESIMULATION, WZUSERCONTROL_FULL, normal, with([](ControlState &s) { s.paused = KXTRUE; })},
        {WZBUTTONFUNCTION_PAUSESIMULATION, WZUSERCONTROL_SCRIPT, with([](ControlState &s) { s.paused = KXTRUE; }), normal},
        {WZBUTTONFUNCTION_PAUSESIMULATION, WZUSERCONTROL_NONE, normal, normal},
        {WZBUTTONFUNCTION_SENSITIVITYUP, WZUSERCONTROL_FULL, with([](ControlState &s) { s.sensitivity = 0.25; }),
         with([](ControlState &s) { s.sensitivity = 0.5; })},
        {WZBUTTONFUNCTION_SENSITIVITYUP, WZUSERCONTROL_FULL, normal, normal},
        {WZBUTTONFUNCTION_SENSITIVITYDOWN, WZUSERCONTROL_FULL, normal, with([](ControlState &s) { s.sensitivity = 0.5; })},
        {WZBUTTONFUNCTION_CYCLESENSITIVITY, WZUSERCONTROL_FULL, normal, with([](ControlState &s) { s.sensitivity = 0.25; })},
        {WZBUTTONFUNCTION_CYCLESENSITIVITY, WZUSERCONTROL_FULL, with([](ControlState &s) { s.sensitivity = 0.75; }), normal},
        {WZBUTTONFUNCTION_FIREWEAPON, WZUSERCONTROL_SCRIPT, normal, with([](ControlState &s) { s.pending = fireWeaponPress; })},
        {WZBUTTONFUNCTION_FIREWEAPON, WZUSERCONTROL_FULL, normal, with([](ControlState &s) { s.pending = fireWeaponPress; })},
        {WZBUTTONFUNCTION_DROPBOMB, WZUSERCONTROL_SCRIPT, with([](ControlState &s) { s.pending = fireWeaponPress; }),
         with([](ControlState &s) { s.pending = fireWeaponPress | dropBombPress; })},
        {WZBUTTONFUNCTION_SELECTWEAPON, WZUSERCONTROL_SCRIPT, normal, with([](ControlState &s) { s.pending = selectPress; })},
        {WZBUTTONFUNCTION_SMOKE, WZUSERCONTROL_SCRIPT, normal, with([](ControlState &s) { s.pending = smokePress; })},
        {WZBUTTONFUNCTION_CYCLESMOKESELECTOR, WZUSERCONTROL_FULL, normal, with([](ControlState &s) { s.pending = smokeSelectorPress; })},
        {WZBUTTONFUNCTION_BRAKEHOLD, WZUSERCONTROL_SCRIPT, normal, normal},  // a one-frame hold would let the brake go again
        {WZBUTTONFUNCTION_THROTTLEUP, WZUSERCONTROL_FULL, normal, with([](ControlState &s) { s.throttle = 0.55; })},
        {WZBUTTONFUNCTION_THROTTLEUP, WZUSERCONTROL_SCRIPT, normal, with([](ControlState &s) { s.throttle = 0.55; })},
        {WZBUTTONFUNCTION_WEAPONVIEW, WZUSERCONTROL_FULL, normal, with([](ControlState &s) { s.view = WzFlightViews::WZMISSILEVIEW; })},
        {WZBUTTONFUNCTION_NULL, WZUSERCONTROL_FULL, normal, normal},
    };
    // The rows share one simulation, but each sets every tracked field first, so none depends on
    // the row before it.
    for (const auto &row : rows) {
        SCOPED_TRACE(::testing::Message() << WzGetButtonFuncString(row.function) << " in mode " << row.mode << " from " << row.before);
        row.before.SetInto(*sim);
        // Makes sure that the starting state was really taken before the function runs; otherwise
        // a wrong result could come from the setup. It stops the test, as the remaining rows would
        // rest on the same setup.
        ASSERT_EQ(ControlState::Of(*sim), row.before);
        sim->GetUserControl().SimProcessButtonFunction(row.function, row.mode);
        EXPECT_EQ(ControlState::Of(*sim), row.after);
    }
}

// The next colour is chosen by red, green and blue alone and the alpha is carried over: (100, 255,
// 100, 128) becomes blue with alpha still 128.
TEST_F(UserControlTest, TheHudColourKeepsItsAlpha)
{
    KxColor faded;
    faded.SetIntRGBA(100, 255, 100, 128);
    const KxColor next = WzFlightUserControl::NextHudColor(faded);
    EXPECT_EQ(next.Bi(), 255);
    EXPECT_EQ(next.Ai(), 128);
    EXPECT_EQ(sim->GetUserControl().GetHudColor().Gi(), 255) << "a new flight's HUD is green";
}

TEST_F(UserControlTest, AJoystickButtonHeldOverManyPassesFiresOnce)
{
    WzControlAssignment &ctl = sim->GetUserControl().GetControlAssignment();
    // Button 7 gets a function whose effect can be counted, since each firing moves the HUD one
    // colour on.
    ASSERT_EQ(KXOK, ctl.AddTriggerAssignment(0, 7, WZBUTTONFUNCTION_CHANGEHUDCOLOR));
    ctl.BuildMapping();
    // Firing happens on the change from released to pressed. The first press turns green (blue
    // byte 100) to blue (255), the two held passes change nothing, and after the release a new
    // press fires again.
    const struct {
        int button;  // the state the device reports before the pass
        int blue;    // of the HUD after it
    } passes[] = {{0, 100}, {1, 255}, {1, 255}, {1, 255}, {0, 255}, {1, 255}};
    int pass = 0;
    for (const auto &p : passes) {
        // The device has to report its state before the pass that reads it.
        devices.Device(0).Button(7, p.button);
        Pass(0.02);
        EXPECT_EQ(sim->GetUserControl().GetHudColor().Bi(), p.blue) << "pass " << pass;
        ++pass;
    }
    // Blue and white share the blue byte 255, so the last pass cannot show the second press by
    // that byte; red rises from 100 to 255 only on reaching white.
    EXPECT_EQ(sim->GetUserControl().GetHudColor().Ri(), 255) << "the second press went on to white";
}

TEST_F(UserControlTest, HeldTrimDownStopsAtMinusOne)
{
    // Held functions such as the trim act only with an airplane boarded, so the jet is boarded
    // first.
    sim->SetPlayerAirplane(jet, KXFALSE);
    WzSetKeyState(KeyOf(WZBUTTONFUNCTION_TRIMDOWN), 1);
    // Trim moves by 0.025 a second, which makes 0.5 in a pass of 20 s: 0 to -0.5, then -1.0, and
    // the third pass would reach -1.5 but is held at the limit.
    for (double expected : {-0.5, -1.0, -1.0}) {
        Pass(20.0);
        EXPECT_DOUBLE_EQ(sim->GetUserInput().ctlElevatorTrim, expected);
    }
    EXPECT_DOUBLE_EQ(jet->Prop().GetElvTrim(), -1.0) << "the airplane took the trim";
}

// What the held functions turn, one pass of 1.8 s each: the receivers by a fifth of pi
// (brought back into 0 to 2 pi), the turret commands by 0.36 up to their ends.
TEST_F(UserControlTest, HeldFunctionsTurnTheReceiversAndTheTurret)
{
    WzControlAssignment &ctl = sim->GetUserControl().GetControlAssignment();
    ASSERT_EQ(KXOK, ctl.AddKeyAssignment(WZKEY_J, WZBUTTONFUNCTION_TURRETLEFT));
    ASSERT_EQ(KXOK, ctl.AddKeyAssignment(WZKEY_K, WZBUTTONFUNCTION_TURRETDOWN));
    ctl.BuildMapping();
    sim->SetPlayerAirplane(jet, KXFALSE);
    WzAirplaneProperty &prop = jet->Prop();
    // The receivers turn 20 degrees a second, so 1.8 s gives 36 degrees, or pi / 5. Turning right
    // from 0.1 gives about -0.528, which is brought back to 5.755; turning left from 6.2 gives
    // about 6.828, which becomes 0.545.
    const double step = M_PI / 5.0;
    enum Reading { BUG, OBS1, OBS2, TURRETHDG, TURRETPCH };
    // Lets a table row name the value it checks. The default branch serves the turret pitch, so
    // every path returns a value.
    auto read = [&](Reading r) {
        switch (r) {
        case BUG:
            return prop.GetHeadingBug();
        case OBS1:
            return prop.GetVorObs(0);
        case OBS2:
            return prop.GetVorObs(1);
        case TURRETHDG:
            return sim->GetUserInput().ctlTurretHeading;
        default:
            return sim->GetUserInput().ctlTurretPitch;
        }
    };
    // nav is the selector's setting: 0 and 1 choose the two NAV receivers, 100 the ADF and 200 the
    // heading bug. The same two keys turn whichever is selected, hence the rows that check that an
    // unselected one stays at its value. The turret moves 0.2 a second: 0.5 + 0.36 = 0.86, while
    // 0.9 + 0.36 is cut to 1.
    const struct {
        const char *what;
        int key1, key2;  // held (0: none)
        int nav;
        Reading reading;
        double before, after;
    } cases[] = {
        {"right turns the bug back through north", WZKEY_8, 0, 200, BUG, 0.1, 0.1 - step + 2.0 * M_PI},
        {"left turns the bug on through north", WZKEY_7, 0, 200, BUG, 6.2, 6.2 + step - 2.0 * M_PI},
        {"left turns NAV 2's OBS", WZKEY_7, 0, 1, OBS2, 1.0, 1.0 + step},
        {"right turns NAV 1's OBS", WZKEY_8, 0, 0, OBS1, 1.0, 1.0 - step},
        {"right wins over left", WZKEY_7, WZKEY_8, 0, OBS1, 1.0, 1.0 - step},
        {"the ADF has nothing to turn", WZKEY_8, 0, 100, BUG, 1.0, 1.0},
        {"the ADF leaves the OBS", WZKEY_8, 0, 100, OBS1, 1.0, 1.0},
        {"the bug turns only while selected", WZKEY_8, 0, 0, BUG, 1.0, 1.0},
        {"turret left up to its end", WZKEY_J, 0, 0, TURRETHDG, 0.5, 0.86},
        {"turret left stops at 1", WZKEY_J, 0, 0, TURRETHDG, 0.9, 1.0},
        {"turret down stops at -1", WZKEY_K, 0, 0, TURRETPCH, -0.9, -1.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ReleaseKeys();
        // Has to come before the starting values are written, because this first pass would
        // overwrite the turret commands. The keys are already released, so it turns nothing.
        Pass(0.02);  // the mouse's turret axes take their place once
        sim->GetUserInput().SelectNav(c.nav);
        // All the readings get the same starting value, whichever one the row checks, so nothing
        // is left over from the row before.
        prop.SetHeadingBug(c.before);
        prop.SetVorObs(0, c.before);
        prop.SetVorObs(1, c.before);
        sim->GetUserInput().ctlTurretHeading = sim->GetUserInput().ctlTurretPitch = c.before;
        for (int key : {c.key1, c.key2}) {
            if (key != 0) {
                WzSetKeyState(key, 1);
            }
        }
        Pass(1.8);
        // The tolerance allows for the rounding when 2 pi is added or taken away.
        EXPECT_NEAR(read(c.reading), c.after, 1e-12);
    }
}

TEST_F(UserControlTest, SelectWeaponCyclesTheDrivenVehiclesWeapon)
{
    WzGround *tank = fixture.AddGround(*sim, "TEST_TANK", KxVec3(0.0, 0.0, 0.0));
    ASSERT_NE(tank, nullptr);
    // Two weapons make the shortest cycle, gun and missile; the SAM given here shows up as
    // WZWEAPON_AIM9 in the choice.
    ASSERT_EQ(KXOK, tank->Prop().SendCommand("USERCTRL GUN SAM"));
    sim->SetPlayerGround(tank, KXFALSE);  // boarding chooses the gun
    // The choice is not reset between rows: each row starts from the weapon the one before left,
    // so rows cannot be reordered freely. The driven vehicle's choice changes at once.
    const struct {
        KXBOOL playingRecord;
        WZUSERCONTROL mode;
        WZWEAPONTYPE before, after;
    } cases[] = {
        {KXFALSE, WZUSERCONTROL_FULL, WZWEAPON_GUN, WZWEAPON_AIM9},
        {KXFALSE, WZUSERCONTROL_VIEWONLY, WZWEAPON_AIM9, WZWEAPON_GUN},  // in any mode
        {KXTRUE, WZUSERCONTROL_FULL, WZWEAPON_GUN, WZWEAPON_GUN},        // a replayed vehicle keeps its choice
    };
    for (const auto &c : cases) {
        tank->isPlayingRecord = c.playingRecord;
        // Guards that chain; if a row starts from the wrong weapon, the later ones say nothing.
        ASSERT_EQ(tank->GetWeaponOfChoice(), c.before);
        sim->GetUserControl().SimProcessButtonFunction(WZBUTTONFUNCTION_SELECTWEAPON, c.mode);
        EXPECT_EQ(tank->GetWeaponOfChoice(), c.after) << "mode " << c.mode << ", replayed " << c.playingRecord;
    }
}

// The jet exists but is not boarded. With it boarded, the same 20 s would have moved the trim to
// -0.5.
TEST_F(UserControlTest, HeldFunctionsNeedABoardedAirplane)
{
    WzSetKeyState(KeyOf(WZBUTTONFUNCTION_TRIMDOWN), 1);
    Pass(20.0);
    EXPECT_DOUBLE_EQ(sim->GetUserInput().ctlElevatorTrim, 0.0);
}

TEST_F(UserControlTest, TheHatTurnsTheOutsideViewAndStopsAtMinusNinety)
{
    // The hat turns the view at 60 degrees a second, 30 in a pass. Pitch starts at -20, so forward
    // gives -50, -80 and then -90 in place of -110, and back gives 10, 40, 70 and then 90 in place
    // of 100. The heading has no such stop and runs on to 120 either way.
    const struct {
        const char *what;
        WzFlightViews::WZVIEWMODE mode;
        int hatX, hatY;               // the hat axes' events
        double heading[4], pitch[4];  // degrees after each pass of 0.5 s
    } cases[] = {
        {"forward pitches down to the stop", WzFlightViews::WZOUTSIDEPLAYER2, 0, -32767, {0, 0, 0, 0}, {-50, -80, -90, -90}},
        {"back pitches up", WzFlightViews::WZOUTSIDEPLAYER3, 0, 32767, {0, 0, 0, 0}, {10, 40, 70, 90}},
        {"right turns the heading down", WzFlightViews::WZOUTSIDEPLAYER2, 32767, 0, {-30, -60, -90, -120}, {-20, -20, -20, -20}},
        {"left turns it up", WzFlightViews::WZOUTSIDEPLAYER3, -32767, 0, {30, 60, 90, 120}, {-20, -20, -20, -20}},
        {"a diagonal does not turn", WzFlightViews::WZOUTSIDEPLAYER2, 32767, -32767, {0, 0, 0, 0}, {-20, -20, -20, -20}},
        {"released", WzFlightViews::WZOUTSIDEPLAYER2, 0, 0, {0, 0, 0, 0}, {-20, -20, -20, -20}},
        {"the cockpit view does not turn it", WzFlightViews::WZCOCKPITVIEW, 0, -32767, {0, 0, 0, 0}, {-20, -20, -20, -20}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts again from the same attitude. The bank of 0.3 is there to show that
        // the outside views set it to 0.
        sim->GetViews().SetRelViewAttitude(KxAtt3(0.0, -20.0 * radiansPerDegree, 0.3));
        sim->GetViews().SetMainWindowViewMode(c.mode);
        // Both axes are sent in every case, zeros included, because the device keeps its last
        // state and the previous case's hat would stay pressed.
        devices.Device(0).Axis(4, c.hatX);
        devices.Device(0).Axis(5, c.hatY);
        for (int i = 0; i < 4; ++i) {
            Pass(0.5);
            const KxAtt3 &att = sim->GetViews().GetRelViewAttitude();
            EXPECT_NEAR(att.h() / radiansPerDegree, c.heading[i], 1e-9) << "pass " << i;
            EXPECT_NEAR(att.p() / radiansPerDegree, c.pitch[i], 1e-9) << "pass " << i;
            // The bank is checked for the outside views alone, as the cockpit view is not expected
            // to touch this attitude.
            if (c.mode != WzFlightViews::WZCOCKPITVIEW) {
                EXPECT_EQ(att.b(), 0.0) << "the bank is held at 0";
            }
        }
    }
}

TEST_F(UserControlTest, TheGhostViewKeepsTheControlsFromTheVehicle)
{
    sim->SetPlayerAirplane(jet, KXFALSE);
    for (WzFlightViews::WZVIEWMODE mode : {WzFlightViews::WZGHOSTVIEW, WzFlightViews::WZOUTSIDEPLAYER2}) {
        sim->GetViews().SetMainWindowViewMode(mode);
        // The two passes use different trims so that the airplane's value can be told apart: 0.5
        // belongs to the ghost view and 0.25 to the outside view.
        sim->GetUserInput().ctlElevatorTrim = (mode == WzFlightViews::WZGHOSTVIEW ? 0.5 : 0.25);
        Pass(0.02);
    }
    EXPECT_DOUBLE_EQ(jet->Prop().GetElvTrim(), 0.25) << "only the outside view handed the trim over";

    sim->GetViews().SetMainWindowViewMode(WzFlightViews::WZGHOSTVIEW);
    devices.Device(0).Button(0, 1);  // FIREWEAPON speeds the free eye up
    Pass(0.5);
    EXPECT_GT(sim->GetViews().GetGhostViewSpeed(), 0.0) << "the ghost view's eye took the controls";
}

// A simulation made without the cockpit's menu maker has no menu: its functions open nothing,
// the digits keep their functions and ESC counts toward the end of the flight.
TEST_F(UserControlTest, WithoutTheMenuMakerTheMenuFunctionsOpenNothing)
{
    ASSERT_EQ(nullptr, sim->GetInFlightSubMenu());
    sim->SetPlayerAirplane(jet, KXFALSE);
    // The ADF function stands last on purpose, because the check after the loop looks at the
    // selector as the final call left it.
    const WZBUTTONFUNCTION menuFunction[] = {WZBUTTONFUNCTION_OPENSUBWINDOWMENU, WZBUTTONFUNCTION_INFLIGHTCFG, WZBUTTONFUNCTION_OPENVORMENU,
                                             WZBUTTONFUNCTION_OPENADFMENU};
    for (WZBUTTONFUNCTION function : menuFunction) {
        sim->GetUserControl().SimProcessButtonFunction(function, WZUSERCONTROL_FULL);
        EXPECT_EQ(WZSUBMENU_NONE, sim->GetOpenSubMenu()) << WzGetButtonFuncString(function);
    }
    EXPECT_EQ(WzFlightControl::NAV_ADF, sim->GetUserInput().Nav()) << "the selector still takes the ADF";
    // Both strokes wait in the buffer and a single pass handles the two: the HUD goes from green
    // to blue, which lowers its green byte from 255 to 100, and ESC raises the count to 1.
    WzPushKey(KeyOf(WZBUTTONFUNCTION_CHANGEHUDCOLOR));
    WzPushKey(WZKEY_ESC);
    Pass(0.02);
    EXPECT_EQ(100, sim->GetUserControl().GetHudColor().Gi());
    EXPECT_EQ(1, sim->GetUserControl().GetEscKeyCount());
}

TEST_F(UserControlTest, TwoEscapesInARowEndTheFlight)
{
    // The count lives on between passes, and another key sets it back to 0. The third stroke
    // therefore counts as a first ESC again, and only the fourth, directly after it, ends the
    // flight.
    const struct {
        int key;
        int count;
        KXBOOL terminate;
    } strokes[] = {{WZKEY_ESC, 1, KXFALSE}, {WZKEY_A, 0, KXFALSE}, {WZKEY_ESC, 1, KXFALSE}, {WZKEY_ESC, 2, KXTRUE}};
    for (const auto &s : strokes) {
        WzPushKey(s.key);
        Pass(0.02);
        EXPECT_EQ(sim->GetUserControl().GetEscKeyCount(), s.count) << WzGetKeyString(s.key);
        EXPECT_EQ(sim->GetTerminate(), s.terminate) << WzGetKeyString(s.key);
    }
}

TEST_F(UserControlTest, DigitKeysMarkTheClock)
{
    // The clock stands at 0.5, 0.75 and 1.75 when the three digits are read. Key 3 first marks 0.5
    // and later replaces it with 1.75. These steps add up exactly in binary, which permits the
    // strict comparisons below.
    const struct {
        int key;
        double dt;
    } frames[] = {{WZKEY_3, 0.5}, {WZKEY_0, 0.25}, {WZKEY_3, 1.0}};
    sim->GetConfig().accurateTime = KXFALSE;  // one sub-step a frame: the keys are read once the clock has moved by the frame
    for (const auto &f : frames) {
        WzPushKey(f.key);
        Frame(f.dt);
    }
    EXPECT_DOUBLE_EQ(sim->GetUserControl().GetTimeMarker(0), 0.75);
    EXPECT_DOUBLE_EQ(sim->GetUserControl().GetTimeMarker(3), 1.75) << "a mark taken again moves";
    // A digit that was not pressed reads 0, and so do the indices 16 and -1, which no digit key
    // stands for.
    EXPECT_DOUBLE_EQ(sim->GetUserControl().GetTimeMarker(9), 0.0);
    EXPECT_DOUBLE_EQ(sim->GetUserControl().GetTimeMarker(16), 0.0);
    EXPECT_DOUBLE_EQ(sim->GetUserControl().GetTimeMarker(-1), 0.0);
}

TEST_F(UserControlTest, ThePauseKeyStopsTheClockAndTheNextOneGoesOn)
{
    const int pause = KeyOf(WZBUTTONFUNCTION_PAUSESIMULATION);
    // The key is read after the clock has moved, so the frame that pauses still counts its 0.1 s.
    // The frame that ends the pause does not, because the simulation was still paused when it
    // began; time moves again in the one after it.
    const struct {
        bool press;
        KXBOOL paused;
        double clock;
    } frames[] = {{true, KXTRUE, 0.1}, {false, KXTRUE, 0.1}, {true, KXFALSE, 0.1}, {false, KXFALSE, 0.2}};
    for (const auto &f : frames) {
        if (f.press) {
            WzPushKey(pause);
        }
        Frame(0.1);
        EXPECT_EQ(sim->Paused(), f.paused);
        EXPECT_NEAR(sim->CurrentTime(), f.clock, 1e-12);
    }
}

// An in-flight dialog that takes one key (0: none) and tells whether it takes the digit keys,
// keeping the keys offered to it.
class KeyTakingDialog : public WzGuiInFlightDialog {
public:
    KeyTakingDialog(int taken, KXBOOL digits) : taken(taken), digits(digits) {}
    KXBOOL ProcessRawKeyInput(int key) override
    {
        offered.push_back(key);
        return key == taken ? KXTRUE : KXFALSE;
    }
    KXBOOL WouldProcessNumberKey(void) const override { return digits; }
    int taken;
    KXBOOL digits;
    std::vector<int> offered;
};

// A key the current dialog takes is no stroke and, held on, no control key until it is let
// go; the others go their usual way after the dialog saw them.
TEST_F(UserControlTest, AKeyTheDialogTakesGoesNowhereElseAndIsNotHeldUntilReleased)
{
    sim->SetPlayerAirplane(jet, KXFALSE);
    const int trimDown = KeyOf(WZBUTTONFUNCTION_TRIMDOWN), pause = KeyOf(WZBUTTONFUNCTION_PAUSESIMULATION);
    KeyTakingDialog dlg(trimDown, KXFALSE);
    // The simulation holds just a pointer to this local object, so it is set back to null before
    // the test ends and the dialog is destroyed.
    sim->SetCurrentInFlightDialog(&dlg);
    // Trim moves 0.025 in a pass of 1 s. It stays at 0 while the key whose stroke was taken
    // remains down, even in the second pass, which has no stroke. The release in the third pass
    // lifts this, so holding the key in the fourth gives -0.025.
    const struct {
        const char *what;
        int push;  // 0 none
        int held;  // the trim key's state during the pass
        double trim;
        KXBOOL paused;
    } passes[] = {
        {"taken while held", trimDown, 1, 0.0, KXFALSE},
        {"still held", 0, 1, 0.0, KXFALSE},
        {"released", 0, 0, 0.0, KXFALSE},
        {"held again without a stroke", 0, 1, -0.025, KXFALSE},
        {"a key it does not take", pause, 0, -0.025, KXTRUE},
    };
    for (const auto &p : passes) {
        if (p.push != 0) {
            WzPushKey(p.push);
        }
        // The held state is set apart from the stroke, so a row can have either one without the
        // other.
        WzSetKeyState(trimDown, p.held);
        Pass(1.0);
        EXPECT_DOUBLE_EQ(p.trim, sim->GetUserInput().ctlElevatorTrim) << p.what;
        EXPECT_EQ(p.paused, sim->Paused()) << p.what;
    }
    // Only strokes are offered to the dialog; the passes in which the key was merely held add
    // nothing here.
    EXPECT_EQ((std::vector<int>{trimDown, pause}), dlg.offered);
    sim->SetCurrentInFlightDialog(nullptr);
}

// While the current dialog takes the digit keys a digit is no button function; the digits
// are control keys again after the pass and without such a dialog.
TEST_F(UserControlTest, DigitKeysAreNoControlKeysWhileTheDialogTakesThem)
{
    WzControlAssignment &ctl = sim->GetUserControl().GetControlAssignment();
    ASSERT_EQ(KXOK, ctl.AddKeyAssignment(WZKEY_1, WZBUTTONFUNCTION_PAUSESIMULATION));
    ctl.BuildMapping();
    KeyTakingDialog digits(0, KXTRUE), others(0, KXFALSE);
    // The pause carries over from row to row: the first digit does nothing, the second pauses, and
    // the third toggles it off again, which is why the last row expects KXFALSE although the key
    // worked.
    const struct {
        const char *what;
        WzGuiInFlightDialog *dlg;
        KXBOOL paused;
    } cases[] = {
        {"a dialog that takes digits", &digits, KXFALSE},
        {"a dialog that does not", &others, KXTRUE},
        {"no dialog", nullptr, KXFALSE},  // the second stroke goes on again
    };
    for (const auto &c : cases) {
        sim->SetCurrentInFlightDialog(c.dlg);
        WzPushKey(WZKEY_1);
        Pass(0.02);
        EXPECT_EQ(c.paused, sim->Paused()) << c.what;
        // Digits are out of use as control keys only during the pass, so the flag must read KXTRUE
        // after it, even with the dialog that takes them.
        EXPECT_EQ(KXTRUE, ctl.useNumberKey) << c.what;
    }
    // The digit was offered to the dialog although it refused it; being no control key means that
    // it does not fall back to the pause function.
    EXPECT_EQ((std::vector<int>{WZKEY_1}), digits.offered);
    sim->SetCurrentInFlightDialog(nullptr);
}

TEST_F(UserControlTest, WithoutControlNoKeyIsReadButTheLockOnIsRefreshed)
{
    sim->SetPlayerAirplane(jet, KXFALSE);
    // Placed 800 m from the jet along z, straight ahead, for the missile to find.
    WzAirplane *enemy = fixture.AddAirplane(*sim, "TEST_JET", jet->GetPosition() + KxVec3(0.0, 0.0, 800.0), KxAtt3(), 1);
    ASSERT_NE(enemy, nullptr);
    ASSERT_EQ(KXTRUE, jet->Prop().SetWeaponOfChoice(WZWEAPON_AIM9));
    // Makes sure that the lock is not there yet, so that the later check proves this pass made it.
    ASSERT_NE(jet->Prop().GetAirTargetKey(), enemy->SearchKey());
    WzPushKey(WZKEY_ESC);
    Pass(0.02, WZUSERCONTROL_NONE);
    EXPECT_EQ(sim->GetUserControl().GetEscKeyCount(), 0);
    // Reading the key here also takes it out of the buffer.
    EXPECT_EQ(WzInkey(), WZKEY_ESC) << "the key stays in the buffer";
    EXPECT_EQ(jet->Prop().GetAirTargetKey(), enemy->SearchKey()) << "the missile locked on the airplane ahead";
}

TEST_F(UserControlTest, TheStepLetsTheUserSteerOnlyWhenFlown)
{
    // Without a pause, keys are read when the flight is flown, not standing by, and has some user
    // control; watching only is enough. While paused even a demonstration reads them, so that the
    // user can end the pause, but WZUSERCONTROL_NONE still shuts them out.
    const struct {
        const char *what;
        KXBOOL demoMode, standby;
        WZUSERCONTROL mode;
        bool paused;
        bool read;  // the key was taken
    } cases[] = {
        {"a regular flight", WzSimulation::stepFlown, WzSimulation::stepFlying, WZUSERCONTROL_FULL, false, true},
        {"watching over the network", WzSimulation::stepFlown, WzSimulation::stepFlying, WZUSERCONTROL_VIEWONLY, false, true},
        {"a demonstration", WzSimulation::stepDemonstration, WzSimulation::stepFlying, WZUSERCONTROL_FULL, false, false},
        {"a network endpoint standing by", WzSimulation::stepFlown, WzSimulation::stepStandingBy, WZUSERCONTROL_FULL, false, false},
        {"no user control", WzSimulation::stepFlown, WzSimulation::stepFlying, WZUSERCONTROL_NONE, false, false},
        {"paused: the user may still go on", WzSimulation::stepDemonstration, WzSimulation::stepFlying, WZUSERCONTROL_FULL, true, true},
        {"paused without user control", WzSimulation::stepFlown, WzSimulation::stepFlying, WZUSERCONTROL_NONE, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ReleaseKeys();
        // The pause function toggles, so it is called only when the row wants the other state; the
        // last row keeps the pause of the one before.
        if ((sim->Paused() == KXTRUE) != c.paused) {
            sim->GetUserControl().SimProcessButtonFunction(WZBUTTONFUNCTION_PAUSESIMULATION, WZUSERCONTROL_FULL);
        }
        // The count is compared with its value before the step, so the check is about this single
        // stroke.
        const int escapes = sim->GetUserControl().GetEscKeyCount();
        WzPushKey(WZKEY_ESC);
        double dt = 0.1;
        sim->SimulateOneStep(dt, c.demoMode, WzSimulation::stepRecorded, WzSimulation::stepNotReplaying, c.standby, c.mode, WzSimulation::stepReserved);
        EXPECT_EQ(sim->GetUserControl().GetEscKeyCount(), c.read ? escapes + 1 : escapes);
        // An unread ESC is still in the buffer, and this check removes it.
        EXPECT_EQ(WzInkey(), c.read ? 0 : WZKEY_ESC);
        // Without this the ESC strokes of successive rows would add up to two in a row and end the
        // flight.
        sim->GetUserControl().SimProcessRawKey(WZKEY_A);  // the count starts again
    }
}

TEST_F(UserControlTest, ControlsReadBackFromTheAirplaneCentreTheRudder)
{
    WzFlightControl given;
    given.ctlElevator = 0.3;
    given.ctlAileron = -0.2;
    given.ctlRudder = 0.7;
    jet->Prop().ApplyControl(given, WZAPPLYCONTROL_ALL);
    // Starts from a rudder that is neither 0 nor the airplane's 0.7, so the 0 below can only come
    // from the call itself. Elevator and aileron take over the airplane's values.
    sim->GetUserInput().ctlRudder = 0.4;
    sim->GetUserControl().ReadControlBackFromAirplane(*jet);
    EXPECT_DOUBLE_EQ(sim->GetUserInput().ctlElevator, 0.3);
    EXPECT_DOUBLE_EQ(sim->GetUserInput().ctlAileron, -0.2);
    EXPECT_EQ(sim->GetUserInput().ctlRudder, 0.0);
}

// The texts of the shown timed messages, slot by slot.
std::vector<std::wstring> NetFlightShownMessages(const WzSimulation &sim)
{
    std::vector<std::wstring> shown;
    for (int slot = 0; slot < WzTimedMessage::NUM_SLOT; ++slot) {
        if (sim.GetMessages().GetTimedMessage(slot)->IsFree() != KXTRUE) {
            shown.emplace_back(sim.GetMessages().GetTimedMessage(slot)->message.Txt());
        }
    }
    return shown;
}

// A network flight goes on for the peers: the pause key only tells so. Its chat lines go to
// the peer of the flight's role; without one they are shown here.
TEST_F(UserControlTest, ANetworkFlightRefusesToPauseAndSendsItsChatToItsPeer)
{
    const struct {
        bool server, client;
    } rows[] = {{true, false}, {false, true}, {false, false}};
    for (const auto &row : rows) {
        SCOPED_TRACE(::testing::Message() << "server " << row.server << ", client " << row.client);
        // The peer lives for one row only, while the simulation keeps a pointer to it; both
        // pointers are therefore cleared before the row ends.
        RecordingLaunchSink peer;
        sim->SetNetServer(row.server ? &peer : nullptr);
        sim->SetNetClient(row.client ? &peer : nullptr);
        // Messages from the row before would otherwise be found among this row's.
        sim->GetMessages().ClearTimedMessage();
        sim->GetUserControl().SimProcessButtonFunction(WZBUTTONFUNCTION_PAUSESIMULATION, WZUSERCONTROL_FULL);
        sim->GetInFlightMenus().SendNetChatMessage("hello");
        // An empty line is neither sent nor shown, which is why the expected lists hold a single
        // hello.
        sim->GetInFlightMenus().SendNetChatMessage("");
        const bool network = row.server || row.client;
        EXPECT_EQ(network ? KXFALSE : KXTRUE, sim->Paused());
        EXPECT_EQ(network ? std::vector<std::string>{"hello"} : std::vector<std::string>{}, peer.chats);
        // With a peer, the refusal to pause is the one message and the chat line is not shown here
        // as well. Without one the pause succeeds silently and only the chat line appears.
        EXPECT_EQ(network ? std::vector<std::wstring>{L"You cannot pause in the network mode."} : std::vector<std::wstring>{L"hello"},
                  NetFlightShownMessages(*sim));
        sim->SetNetServer(nullptr);
        sim->SetNetClient(nullptr);
        // Ends the pause of a row without a network. It comes after the peers are detached, since
        // a network flight would refuse the function.
        if (sim->Paused() == KXTRUE) {
            sim->GetUserControl().SimProcessButtonFunction(WZBUTTONFUNCTION_PAUSESIMULATION, WZUSERCONTROL_FULL);
        }
    }
}

}  // namespace
