// The dialogs of standing still on a simulation made with this folder's dialogs: when the
// stationary dialog opens and closes, its buttons, re-supply through the loading chooser,
// the change of vehicle and the chat line.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/tests/kxrecordingoutput.h"
#include "dialogs/wzguichatdialog.h"
#include "dialogs/wzguistationarydialog.h"
#include "dialogs/wzguivehiclechangedialog.h"
#include "dialogs/wzinflightdialogs.h"
#include "gui/wzguibutton.h"
#include "gui/wzguilistbox.h"
#include "gui/wzguitextbox.h"
#include "platform/wzkeycode.h"
#include "platform/wzwindow.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzflightrun.h"
#include "sim/wzflightevents.h"
#include "sim/wzflightusercontrol.h"
#include "sim/wzinflightmenus.h"
#include "sim/wzloadingdialog.h"
#include "sim/wzflightreplay.h"
#include "sim/wzflightenvironment.h"
#include "sim/wzsimulation.h"
#include "sim/wztimedmessage.h"

namespace {

// One counter serves all the tests in the program and is never set back, so a test can't count on
// its starting value. Only the simulation's own CurrentTime() is compared with fixed times.
long long stationaryTimerMs = 0;
long long StationaryTimer(void)
{
    // Time moves by being read, not by waiting: each reading adds 100 ms, so the tests run at full
    // speed and give the same frames on a slow machine.
    return stationaryTimerMs += 100;  // frames of 0.1 s
}

void DrainStationaryInput(void)
{
    // Because || stops at the first non-zero result, the keys are taken out first and the
    // characters only once no key is left. The loop ends when both report 0, so nothing typed in
    // one test reaches the next.
    while (WzInkey() != 0 || WzInkeyChar() != 0) {
    }
}

// The airplane commands and weapon loadings recorded as events, in order: "AIRCMD text" or
// "WPNCFG code count ...".
std::vector<std::string> SupplyEvents(const WzSimulation &sim)
{
    std::vector<std::string> out;
    const WzSimulationEventStore &store = sim.GetEvents().GetEventStore();
    // Events of other types are passed over, so a test can compare the whole result with the exact
    // list of supplies it expects.
    for (long i = 0; i < store.GetNumEvent(); ++i) {
        const WzSimulationEvent &e = store.GetEvent(i);
        if (e.eventType == WZSIMEVENT_AIRCMD) {
            out.push_back(std::string("AIRCMD ") + e.str.Txt());
        } else if (e.eventType == WZSIMEVENT_WPNCFG) {
            std::string line("WPNCFG");
            // Each number gets a space before it, so codes and counts 3, 2, 200, 30 become "WPNCFG
            // 3 2 200 30". The rearming test takes this text apart again and relies on the single
            // spaces.
            for (int v : e.weaponCfg) {
                line += " " + std::to_string(v);
            }
            out.push_back(line);
        }
    }
    return out;
}

// A prepared flight on the fixture field with the dialogs made: the player in a TEST_JET
// standing on the runway, the throttle back, on the test's timer.
class StationaryDialogTest : public ::testing::Test {
protected:
    // The clock and the dialog maker are put in place before MakeSimulation, so that the
    // simulation is made with this folder's dialogs and runs on the test's time from its first
    // step. One test also calls this by hand for each of its cases.
    void SetUp() override
    {
        WzFlightRun::SetMillisecondClock(StationaryTimer);
        DrainStationaryInput();
        WzInFlightDialogMaker::maker.Register(WzInFlightDialogs::Make);
        sim = fixture.MakeSimulation();
        ASSERT_EQ(KXOK, fixture.PlaceField(*sim));
        player = fixture.AddAirplane(*sim, "TEST_JET", KxVec3(0.0, 0.0, 0.0), KxAtt3(), 0, "PLAYER", 1, KXTRUE);
        ASSERT_NE(nullptr, player);
    }
    void TearDown() override
    {
        // The simulation goes first, while the maker and the clock it was made with are still
        // registered. Afterwards both are set back to null so that other tests in the same program
        // don't inherit them. The player pointer is stale from here until the next SetUp.
        sim.reset();
        WzInFlightDialogMaker::maker.Register(nullptr);
        WzFlightRun::SetMillisecondClock(nullptr);
        DrainStationaryInput();
    }
    // Runs the single step that takes a flight from preparing to running; the step changes state
    // through its argument. Tests that need a truck or tank add it before this call. A failed
    // ASSERT in here leaves only this helper, not the test that called it.
    void Prepare(void)
    {
        state = WZSIMSTATE_PREPARE;
        sim->GetRun().RunSimulationOneStep(state);
        ASSERT_EQ(WZSIMSTATE_RUN, state);
    }
    // Frames until the clock reaches t (at most 100), the throttle held at throttle and the
    // brake on, so that the airplane stays where it stands.
    void FlyUntil(double t, double throttle)
    {
        // The 1e-9 takes up rounding: tenths added together may come out a hair under 0.5, and
        // without the margin one frame too many would run. The limit of 100 frames ends the loop
        // if the clock stands still.
        for (int i = 0; i < 100 && sim->CurrentTime() < t - 1e-9; ++i) {
            Controls(throttle);
            sim->GetRun().RunSimulationOneStep(state);
        }
        // Set once more after the loop so that the controls also hold when t was already reached
        // and no frame ran, and so that code called directly afterwards sees this throttle.
        Controls(throttle);
    }
    void Controls(double throttle)
    {
        sim->GetUserInput().ctlThrottle = throttle;
        sim->GetUserInput().ctlBrake = 1.0;
    }
    // The dialog is reached through the simulation's menus and cast back to its real class, which
    // gives access to its buttons. This relies on the maker registered in SetUp; with another
    // maker the cast would give null.
    WzGuiStationaryDialog &Stationary(void) { return *dynamic_cast<WzGuiStationaryDialog *>(sim->GetInFlightMenus().GetStationaryDialog()); }
    // Null means that no dialog is open, which many of the tests check for.
    WzGuiInFlightDialog *Current(void) const { return sim->GetCurrentInFlightDialog(); }
    // Puts the truck 12 units from the player, who stands at the origin. Only with ammo set is it
    // told to supply ammunition as well. The result may be null, so the callers check it.
    WzGround *Truck(KXBOOL ammo)
    {
        WzGround *truck = fixture.AddGround(*sim, "FUEL_TRUCK", KxVec3(12.0, 0.0, 0.0), KxAtt3(), 0, "TRUCK", 2);
        if (truck != nullptr && ammo == KXTRUE) {
            EXPECT_EQ(KXOK, truck->Prop().SendCommand("SPLYAMMO TRUE"));
        }
        return truck;
    }
    // The loading chooser opened by the re-supply function and answered with OK.
    void ResupplyWithOk(void)
    {
        // Opening goes through the button function, as in flight, so the check for a truck nearby
        // is part of what is tested. The caller must have the truck in place and the airplane
        // standing still.
        sim->GetUserControl().SimProcessButtonFunction(WZBUTTONFUNCTION_OPENSUPPLYDLG, WZUSERCONTROL_FULL);
        ASSERT_EQ(&sim->GetInFlightMenus().GetLoadingDialog()->GetInFlightDialog(), Current());
        ASSERT_EQ(KXTRUE, Current()->VirtualClick("ok"));
        // Takes up the OK click without running a frame: no mouse button is down and the pointer
        // is at 0, 0, so the virtual click is the only input.
        sim->GetInFlightMenus().SimProcessLoadingDialog(KXFALSE, KXFALSE, KXFALSE, 0, 0);
        EXPECT_EQ(nullptr, Current()) << "OK closes the chooser";
    }

    KxRecordingOutput quiet;
    SimulationFixture fixture;
    // Declared after the fixture that makes it, so it would be destroyed before the fixture even
    // if TearDown had not already let it go.
    std::unique_ptr<WzSimulation> sim;
    WzAirplane *player = nullptr;
    // Handed to each step and changed by it. SetUp doesn't reset it; Prepare does, so Prepare has
    // to come before FlyUntil.
    WZSIMULATIONSTATE state = WZSIMSTATE_PREPARE;
};

TEST_F(StationaryDialogTest, StandingStillWithTheThrottleBackShowsTheDialogFromHalfASecondOnAndThrottleUpClosesIt)
{
    Prepare();
    FlyUntil(0.4, 0.05);
    // Makes sure the airplane really counts as standing, so that the missing dialog below is due
    // to the time and not to movement.
    ASSERT_EQ(WZGROUNDSTATIC, player->Prop().GetFlightState());
    EXPECT_EQ(nullptr, Current()) << "not before 0.5 s";
    FlyUntil(0.5, 0.05);
    // One more frame, begun with the clock already at 0.5 s, so that the opening rule is applied
    // at that time and not only in the frame leading up to it.
    sim->GetRun().RunSimulationOneStep(state);
    EXPECT_EQ(&Stationary().GetInFlightDialog(), Current());
    sim->GetUserInput().ctlThrottle = 0.1;
    // The transition is called directly, without a frame, so the throttle is the only thing that
    // differs between the checks: 0.1 closes the dialog and 0.05 opens it again.
    sim->GetInFlightMenus().SimInFlightDialogTransition();
    EXPECT_EQ(nullptr, Current()) << "the throttle at 0.1 closes it";
    sim->GetUserInput().ctlThrottle = 0.05;
    sim->GetInFlightMenus().SimInFlightDialogTransition();
    EXPECT_EQ(&Stationary().GetInFlightDialog(), Current()) << "and back";
}

// The bar keeps to the top centre as the window takes other sizes while it is shown; a
// window narrower than the bar keeps its left end, where the flight is ended, in view.
TEST_F(StationaryDialogTest, TheBarKeepsToTheTopCentreOfAResizedWindow)
{
    const KeptWindowSize window(1024, 768);
    Prepare();
    FlyUntil(0.6, 0.05);
    ASSERT_EQ(&Stationary(), Current());
    const int width = Stationary().GetWidth();
    // One of the cases below uses a window 100 narrower than the bar; this keeps that window's
    // width above 100.
    ASSERT_GT(width, 200);
    // 512 is half of the 1024 window. The halves are whole numbers: a bar 301 wide would start at
    // 512 - 150 = 362.
    EXPECT_EQ(512 - width / 2, Stationary().GetLeftX());
    struct Case {
        int width, height, left;
    };
    // Wider, narrower than the bar, then the first size again. In the second case centring would
    // give a negative left: a bar of 400 in a window of 300 would start at 150 - 200 = -50, and 0
    // is expected instead. The last case shows that the bar finds its way back to the centre.
    const Case cases[] = {
        {1600, 400, 800 - width / 2},
        {width - 100, 300, 0},
        {1024, 768, 512 - width / 2},
    };
    for (const Case &c : cases) {
        WzSetWindowSizeWithoutWindow(c.width, c.height);
        // The target is half a frame ahead of the clock, so one frame of 0.1 s runs, and that
        // frame has to move the bar. The low throttle keeps the dialog open.
        FlyUntil(sim->CurrentTime() + 0.05, 0.05);
        ASSERT_EQ(&Stationary(), Current());
        EXPECT_EQ(c.left, Stationary().GetLeftX()) << c.width << "x" << c.height;
        EXPECT_EQ(0, Stationary().GetTopY()) << c.width << "x" << c.height;
    }
}

// The chat line keeps to the bottom left corner as the window takes other sizes while it is
// open.
TEST_F(StationaryDialogTest, TheChatLineKeepsToTheBottomLeftOfAResizedWindow)
{
    const KeptWindowSize window(1024, 768);
    Prepare();
    sim->GetUserControl().SimProcessButtonFunction(WZBUTTONFUNCTION_INFLTMESSAGE, WZUSERCONTROL_FULL);
    WzGuiInFlightDialog &chat = sim->GetInFlightMenus().GetChatDialog()->GetInFlightDialog();
    ASSERT_EQ(&chat, Current());
    const int height = chat.GetHeight();
    // The dialog's top is the window height less its own height, so its lower edge lies on the
    // window's. The height is read once, and the checks below expect it to stay the same.
    EXPECT_EQ(768 - height, chat.GetTopY());
    // Passes the 0.5 s at which the stationary dialog would open. The chat line has to remain the
    // current dialog, as the loop checks.
    FlyUntil(0.6, 0.05);
    // One height below and one above the starting 768, so the line has to move up and then down.
    // The width changes to 800, which must leave the left edge at 0.
    for (const int windowHeight : {500, 900}) {
        WzSetWindowSizeWithoutWindow(800, windowHeight);
        FlyUntil(sim->CurrentTime() + 0.05, 0.05);
        ASSERT_EQ(&chat, Current());
        EXPECT_EQ(0, chat.GetLeftX()) << windowHeight;
        EXPECT_EQ(windowHeight - height, chat.GetTopY()) << windowHeight;
    }
}

// The replay of a flight that stood still with the throttle back: the airplane is only
// watched, so the dialog of standing still stays shut all the way through.
TEST_F(StationaryDialogTest, AReplayOfAStandingFlightNeverShowsTheDialog)
{
    Prepare();
    FlyUntil(3.0, 0.0);
    ASSERT_EQ(&Stationary().GetInFlightDialog(), Current()) << "the flight itself shows it";
    // The step taken in the END state closes the flight and reports DONE; the replay is prepared
    // only after that.
    state = WZSIMSTATE_END;
    sim->GetRun().RunSimulationOneStep(state);
    ASSERT_EQ(WZSIMSTATE_DONE, state);

    // The replay's frames on the test's timer, which moves on at every reading.
    sim->GetRun().PrepareReplaySimulation();
    WzFlightReplay::ReplayInfo replay;
    // Replay time starts at the first record, and the replay keeps its own state variable, apart
    // from that of the flight.
    replay.Initialize(sim->GetReplay().GetFirstRecordTime(), KXFALSE);
    WZSIMULATIONSTATE replayState = WZSIMSTATE_PREPARE;
    sim->GetReplay().RunReplaySimulationOneStep(replayState, replay);
    ASSERT_EQ(WZSIMSTATE_RUN, replayState);
    ASSERT_EQ(KXTRUE, sim->GetReplay().IsReplaying());
    // Stops at 2.5 s, short of the 3 s that were flown, so the recording can't run out during the
    // checks. The limit of 60 frames guards against a clock that doesn't move.
    for (int i = 0; i < 60 && sim->CurrentTime() < 2.5; ++i) {
        // The live throttle is held at zero as well, so the controls alone would allow the dialog.
        // What keeps it shut has to be the replay.
        Controls(0.0);
        sim->GetReplay().RunReplaySimulationOneStep(replayState, replay);
        // Checked in each frame: if the airplane were not standing, the missing dialog would prove
        // nothing.
        ASSERT_EQ(WZGROUNDSTATIC, player->Prop().GetFlightState()) << sim->CurrentTime();
        EXPECT_EQ(nullptr, Current()) << sim->CurrentTime();
    }
    // Shows that the loop ended by reaching the time and not by using up its 60 frames.
    EXPECT_GE(sim->CurrentTime(), 2.5);
}

TEST_F(StationaryDialogTest, AnotherCurrentDialogIsNeverReplaced)
{
    Prepare();
    WzGuiInFlightDialog *autopilot = sim->GetInFlightMenus().GetAutoPilotDialog(WzInFlightDialogMaker::AUTOPILOTMENU_AIRPLANE);
    // Made current before 0.5 s have passed. The flight then runs to 1.0 s, well past the moment
    // when the stationary dialog would otherwise take its place.
    sim->SetCurrentInFlightDialog(autopilot);
    FlyUntil(1.0, 0.05);
    EXPECT_EQ(autopilot, Current());
}

TEST_F(StationaryDialogTest, SetUpDisablesTheConfirmationAndEnablesWhatIsNear)
{
    const struct {
        const char *what;
        bool truck, vehicle;
    } cases[] = {{"nothing near", false, false}, {"a fuel truck near", true, false}, {"a boardable tank near", false, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a new simulation so that a truck or tank from the case before
        // can't enable a button. The first pass throws away the flight the framework had just set
        // up, and the last one is left for the framework to tear down.
        TearDown();
        SetUp();
        if (c.truck) {
            ASSERT_NE(nullptr, Truck(KXFALSE));
        }
        if (c.vehicle) {
            // On the other side of the airplane from where the truck would stand. The boardable
            // flag is set by hand below, because the test depends on the tank being open to a
            // change of vehicle.
            WzGround *tank = fixture.AddGround(*sim, "TEST_TANK", KxVec3(-14.0, 0.0, 0.0), KxAtt3(), 0, "TANK", 3);
            ASSERT_NE(nullptr, tank);
            tank->gndFlag |= WzGround::GNDFLAG_BOARDABLE;
        }
        Prepare();
        FlyUntil(0.6, 0.0);
        WzGuiStationaryDialog &dlg = Stationary();
        ASSERT_EQ(&dlg.GetInFlightDialog(), Current());
        EXPECT_EQ(KXTRUE, dlg.endFlightButton->GetEnabled());
        EXPECT_EQ(KXFALSE, dlg.confirmEndFlightButton->GetEnabled());
        // The two choices are checked in all the cases, so a truck must not enable Change Vehicle
        // and a tank must not enable Re-supply.
        EXPECT_EQ(c.truck ? KXTRUE : KXFALSE, dlg.supplyButton->GetEnabled());
        EXPECT_EQ(c.vehicle ? KXTRUE : KXFALSE, dlg.changeVehicleButton->GetEnabled());
        // These are the names that VirtualClick uses in the other tests; a result below 0 would
        // mean that no such item exists.
        for (const char *ident : {"endFlight", "confirmEndFlight", "supply", "changeVehicle"}) {
            EXPECT_GE(dlg.FindIdent(ident), 0) << ident;
        }
    }
}

// While the bar is shown its two choices follow what is near: a fuel truck that drives up
// (one called by radio) enables Re-supply, a boardable tank that comes enables Change
// Vehicle, and both are disabled again when they leave; the confirmation asked for stays.
TEST_F(StationaryDialogTest, TheChoicesFollowWhatComesNearWhileTheBarIsShown)
{
    WzGround *truck = Truck(KXFALSE);
    WzGround *tank = fixture.AddGround(*sim, "TEST_TANK", KxVec3(0.0, 0.0, 0.0), KxAtt3(), 0, "TANK", 3);
    ASSERT_NE(nullptr, truck);
    ASSERT_NE(nullptr, tank);
    tank->gndFlag |= WzGround::GNDFLAG_BOARDABLE;
    // The truck's near position is read from the truck itself and therefore has to be taken before
    // the next line sends it away. The far position is 400 off along both ground axes.
    const KxVec3 far(400.0, 0.0, 400.0), nearTruck = truck->GetPosition(), nearTank(-14.0, 0.0, 0.0);
    truck->Prop().SetPosition(far);
    // Both are moved before the first step, so the flight begins with nothing near. The 30 units
    // keep the tank from standing inside the truck.
    tank->Prop().SetPosition(far + KxVec3(30.0, 0.0, 0.0));
    Prepare();
    FlyUntil(0.6, 0.0);
    WzGuiStationaryDialog &dlg = Stationary();
    ASSERT_EQ(&dlg.GetInFlightDialog(), Current());
    // Clicked once, before the cases. SetUp disables the confirmation, so if the bar were set up
    // afresh whenever its choices change, the last check of the loop would fail.
    dlg.OnButtonClick(dlg.endFlightButton);
    const struct {
        const char *what;
        KxVec3 truckAt, tankAt;
        KXBOOL supply, change;
    } cases[] = {
        {"nothing near", far, far + KxVec3(30.0, 0.0, 0.0), KXFALSE, KXFALSE},
        {"the truck drove up", nearTruck, far + KxVec3(30.0, 0.0, 0.0), KXTRUE, KXFALSE},
        {"the tank came too", nearTruck, nearTank, KXTRUE, KXTRUE},
        {"both left", far, far + KxVec3(30.0, 0.0, 0.0), KXFALSE, KXFALSE},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        truck->Prop().SetPosition(c.truckAt);
        tank->Prop().SetPosition(c.tankAt);
        FlyUntil(sim->CurrentTime() + 0.05, 0.0);
        ASSERT_EQ(&dlg.GetInFlightDialog(), Current());
        EXPECT_EQ(c.supply, dlg.supplyButton->GetEnabled());
        EXPECT_EQ(c.change, dlg.changeVehicleButton->GetEnabled());
        EXPECT_EQ(KXTRUE, dlg.confirmEndFlightButton->GetEnabled()) << "the confirmation asked for stays";
    }
}

TEST_F(StationaryDialogTest, EndFlightThenConfirmEndFlightEndsTheFlight)
{
    Prepare();
    FlyUntil(0.6, 0.0);
    WzGuiStationaryDialog &dlg = Stationary();
    // Calling the handler directly goes round the check of whether the button is enabled, which
    // leaves a pressed flag for SetUp to clear.
    dlg.OnButtonClick(dlg.confirmEndFlightButton);  // as a click would, were it enabled
    EXPECT_EQ(KXTRUE, dlg.CheckConfirmEndButtonPressed());
    dlg.SetUp(KXFALSE, KXFALSE);
    EXPECT_EQ(KXFALSE, dlg.CheckConfirmEndButtonPressed()) << "SetUp clears the pressed flags";
    EXPECT_EQ(KXFALSE, dlg.confirmEndFlightButton->GetEnabled()) << "disabled until End Flight";
    // Clears what the direct click above may have set, so that the final check can only be met by
    // the two clicks that follow.
    sim->SetTerminate(KXFALSE);
    ASSERT_EQ(KXTRUE, dlg.VirtualClick("endFlight"));
    EXPECT_EQ(KXTRUE, dlg.confirmEndFlightButton->GetEnabled());
    ASSERT_EQ(KXTRUE, dlg.VirtualClick("confirmEndFlight"));
    EXPECT_EQ(KXTRUE, sim->GetTerminate());
}

TEST_F(StationaryDialogTest, ReSupplyFromAFuelTruckRefuelsAndRepairsOnly)
{
    ASSERT_NE(nullptr, Truck(KXFALSE));
    Prepare();
    FlyUntil(0.6, 0.0);
    ResupplyWithOk();
    const int strength = player->Prop().GetDamageTolerance();
    // The whole list is compared, so the order counts, fuel before strength, and a weapon loading
    // from a truck without ammunition would fail the test. The fuel figure is read from the
    // chooser, not fixed here.
    EXPECT_EQ((std::vector<std::string>{"AIRCMD INITFUEL " + std::to_string(sim->GetInFlightMenus().GetLoadingDialog()->GetSelectedFuel()) + "%",
                                        "AIRCMD STRENGTH " + std::to_string(strength)}),
              SupplyEvents(*sim));
}

TEST_F(StationaryDialogTest, RearmingWithGunsForbiddenLoadsNoGunsAndNoTurretsButFullFlares)
{
    ASSERT_NE(nullptr, Truck(KXTRUE));
    // Clears bit 0 and leaves all the others set, giving 0xfffffffe. The guns looked for below
    // have code 0.
    sim->GetFlightEnvironment().SetAllowedWeaponType(0xffffffffu & ~1u);
    Prepare();
    FlyUntil(0.6, 0.0);
    ResupplyWithOk();
    const std::vector<std::string> events = SupplyEvents(*sim);
    ASSERT_GE(events.size(), 1u);
    const std::string &load = events[0];
    // A search backwards that may only start at position 0, so it finds the word at the very
    // beginning or not at all.
    EXPECT_EQ(0u, load.rfind("WPNCFG", 0)) << load;
    const std::string flares = " 200 " + std::to_string(player->Prop().GetMaxNumFlare());
    // Tests that the text ends with the flares. With a maximum of 30, "WPNCFG 3 2 200 30" is 17
    // long and " 200 30" is 7, so the match has to be at 10.
    EXPECT_EQ(load.size() - flares.size(), load.rfind(flares)) << "flares last, full: " << load;
    for (const std::string &e : events) {
        EXPECT_EQ(std::string::npos, e.find("TURRETAM")) << e;
    }
    // The pairs hold no gun entry (code 0).
    std::vector<int> pairs;
    // Starts at 7, just past "WPNCFG ". For "WPNCFG 3 2" it reads 3 at 7 and 2 at 9; no space
    // follows the 2, so the position is set to the length, 10, and the loop ends.
    for (size_t at = 7; at < load.size();) {
        const size_t next = load.find(' ', at);
        pairs.push_back(std::stoi(load.substr(at, next - at)));
        at = (next == std::string::npos ? load.size() : next + 1);
    }
    // Steps by two so that only codes are compared. A count of 0 is allowed and must not be taken
    // for a gun.
    for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
        EXPECT_NE(0, pairs[i]) << load;
    }
}

TEST_F(StationaryDialogTest, ReSupplyAwayFromATruckOrOnceItLeftChangesNothing)
{
    WzGround *truck = Truck(KXFALSE);
    ASSERT_NE(nullptr, truck);
    Prepare();
    FlyUntil(0.6, 0.0);
    sim->GetUserControl().SimProcessButtonFunction(WZBUTTONFUNCTION_OPENSUPPLYDLG, WZUSERCONTROL_FULL);
    ASSERT_EQ(&sim->GetInFlightMenus().GetLoadingDialog()->GetInFlightDialog(), Current());
    // No frame runs after the move, so the refusal has to come from a check made when OK is
    // handled and not from the one made when the chooser was opened.
    truck->Prop().SetPosition(KxVec3(500.0, 0.0, 0.0));  // drove off while the chooser was open
    ASSERT_EQ(KXTRUE, Current()->VirtualClick("ok"));
    sim->GetInFlightMenus().SimProcessLoadingDialog(KXFALSE, KXFALSE, KXFALSE, 0, 0);
    EXPECT_EQ(nullptr, Current());
    EXPECT_TRUE(SupplyEvents(*sim).empty());
    // A second try with the truck gone: this time the chooser doesn't open at all, and the player
    // is told why.
    sim->GetUserControl().SimProcessButtonFunction(WZBUTTONFUNCTION_OPENSUPPLYDLG, WZUSERCONTROL_FULL);
    EXPECT_EQ(nullptr, Current());
    EXPECT_EQ((std::vector<std::wstring>{L"## YOU NEED TO BE CLOSE TO THE FUEL/SUPPLY VEHICLE ##"}), ShownTimedMessages(*sim));
}

TEST_F(StationaryDialogTest, VehicleChangeListsTheNearVehiclesWithTheFirstSelectedAndOkBoardsIt)
{
    std::vector<WzGround *> tanks;
    for (int i = 0; i < 3; ++i) {
        // Three tanks in a row 14 units to one side, at -8, 0 and 8, with the keys 10, 11 and 12.
        WzGround *tank = fixture.AddGround(*sim, "TEST_TANK", KxVec3(-14.0, 0.0, -8.0 + 8.0 * i), KxAtt3(), 0, "", 10 + i);
        ASSERT_NE(nullptr, tank);
        tank->gndFlag |= WzGround::GNDFLAG_BOARDABLE;
        tanks.push_back(tank);
    }
    Prepare();
    FlyUntil(0.6, 0.0);
    ASSERT_EQ(KXTRUE, sim->GetInFlightMenus().OpenVehicleChangeDialog());
    WzGuiVehicleChangeDialog &dlg = *dynamic_cast<WzGuiVehicleChangeDialog *>(sim->GetInFlightMenus().GetVehicleChangeDialog());
    ASSERT_EQ(&dlg.GetInFlightDialog(), Current());
    ASSERT_EQ(3, dlg.vehicleList->GetNumChoice());
    EXPECT_EQ(0, dlg.vehicleList->GetSelection());
    // The number stored with the row is the vehicle's search key. It is read before the click and
    // compared afterwards, so the test doesn't depend on the order in which the tanks are listed.
    const unsigned int first = (unsigned int)dlg.vehicleList->GetIntAttrib(0);
    KxString name;
    ASSERT_EQ(KXTRUE, dlg.vehicleList->GetString(name, 0));
    EXPECT_STREQ("TEST_TANK", name.Txt()) << "by type, not by name";
    ASSERT_EQ(KXTRUE, dlg.VirtualClick("ok"));
    EXPECT_EQ(nullptr, Current());
    ASSERT_NE(nullptr, sim->GetPlayerGround());
    EXPECT_EQ(first, sim->GetPlayerGround()->SearchKey());

    // A vehicle that is no longer near is refused with a message, and the dialog closes all the same.
    dlg.SetUp(1, std::vector<WzExistence *>{player}.data());
    sim->SetCurrentInFlightDialog(&dlg);
    // Moved after the list was filled, so the row is still there to be chosen and the distance has
    // to be checked again on OK.
    player->Prop().SetPosition(KxVec3(800.0, 0.0, 0.0));
    ASSERT_EQ(KXTRUE, dlg.VirtualClick("ok"));
    EXPECT_EQ(nullptr, Current());
    EXPECT_EQ((std::vector<std::wstring>{L"The vehilce is no longer nearby."}), ShownTimedMessages(*sim));
}

TEST_F(StationaryDialogTest, ClearingTheUserInterfaceLeavesNeitherADialogNorTheReplayDialog)
{
    Prepare();
    sim->GetInFlightMenus().OpenChatDialog();
    ASSERT_NE(nullptr, Current());
    // Set by hand, without a replay running, so that ClearUserInterface has both a dialog and this
    // flag to clear.
    sim->GetReplay().SetReplayDialogActive(KXTRUE);
    sim->ClearUserInterface();
    EXPECT_EQ(nullptr, Current());
    EXPECT_EQ(KXFALSE, sim->GetReplay().IsReplayDialogActive());
}

TEST_F(StationaryDialogTest, ChatShowsTheBareLineWithoutNetworkClearKeepsTheDialogAndCancelKeepsTheText)
{
    Prepare();
    WzGuiChatDialog &chat = *dynamic_cast<WzGuiChatDialog *>(sim->GetInFlightMenus().GetChatDialog());
    sim->GetUserControl().SimProcessButtonFunction(WZBUTTONFUNCTION_INFLTMESSAGE, WZUSERCONTROL_FULL);
    ASSERT_EQ(&chat.GetInFlightDialog(), Current());
    EXPECT_EQ(KXTRUE, chat.WouldProcessNumberKey());
    EXPECT_EQ(chat.messageBox, chat.GetFocus());
    // 150 letters against a limit of 140: the last ten have to be dropped without closing the
    // dialog or losing the earlier ones.
    for (int i = 0; i < 150; ++i) {
        chat.CharIn('a' + i % 26);
    }
    EXPECT_EQ((long)WzGuiChatDialog::lengthLimit, chat.messageBox->GetString().Strlen()) << "no more than 140 characters";

    ASSERT_EQ(KXTRUE, chat.VirtualClick("clear"));
    EXPECT_EQ(0, chat.messageBox->GetString().Strlen());
    EXPECT_EQ(&chat.GetInFlightDialog(), Current()) << "Clear stays";

    chat.messageBox->SetText("kept");
    ASSERT_EQ(KXTRUE, chat.VirtualClick("cancel"));
    EXPECT_EQ(nullptr, Current());
    // Opening shows the same dialog object again, which is why the text can outlast Cancel and why
    // chat remains a valid reference all through the test.
    sim->GetInFlightMenus().OpenChatDialog();
    EXPECT_STREQ("kept", chat.messageBox->GetString().Txt()) << "Cancel keeps the text";

    ASSERT_EQ(KXTRUE, chat.VirtualClick("send"));
    EXPECT_EQ(nullptr, Current());
    EXPECT_EQ(0, chat.messageBox->GetString().Strlen());
    // Without a network the line is shown to the player just as it was typed, with no name in
    // front.
    EXPECT_EQ((std::vector<std::wstring>{L"kept"}), ShownTimedMessages(*sim));
    EXPECT_DOUBLE_EQ(15.0, WzTimedMessage::showTime);

    sim->GetInFlightMenus().OpenChatDialog();
    ASSERT_EQ(KXTRUE, chat.VirtualClick("send"));
    EXPECT_EQ(nullptr, Current()) << "an empty line closes too";
    // The one message counted is "kept" from before; no frame has run since, so it is still being
    // shown.
    EXPECT_EQ(1u, ShownTimedMessages(*sim).size()) << "and is not sent";
}

// Keys and characters typed faster than the frames take them reach the chat line in the
// order they were typed: a Backspace between two letters rubs out the first one only.
TEST_F(StationaryDialogTest, ChatTakesTypedKeysAndCharactersInTheirOrder)
{
    Prepare();
    WzGuiChatDialog &chat = *dynamic_cast<WzGuiChatDialog *>(sim->GetInFlightMenus().GetChatDialog());
    sim->GetUserControl().SimProcessButtonFunction(WZBUTTONFUNCTION_INFLTMESSAGE, WZUSERCONTROL_FULL);
    ASSERT_EQ(&chat.GetInFlightDialog(), Current());
    const struct {
        // Traced: h, ho, h after the first Backspace, hi, then Left puts the caret between the two
        // letters, Backspace removes the h, and a goes in before the i, giving "ai". If all the
        // keys were handled before the characters, the Backspaces would find an empty line.
        int key, ch;
    } typed[] = {{WZKEY_H, 'h'}, {WZKEY_O, 'o'}, {WZKEY_BS, 8}, {WZKEY_I, 'i'}, {WZKEY_LEFT, 0}, {WZKEY_BS, 8}, {WZKEY_A, 'a'}};
    for (const auto &t : typed) {
        WzPushKey(t.key);
        // Left has no character, so only its key is queued. The others put in one of each, as real
        // typing does.
        if (t.ch != 0) {
            WzPushChar(t.ch);
        }
    }
    // A single call has to take everything that is waiting; the two checks at the end show that
    // neither a key nor a character was left behind.
    sim->GetInFlightMenus().SimProcessChatMode(chat);
    EXPECT_STREQ("ai", chat.messageBox->GetString().Txt());
    EXPECT_EQ(0, WzInkey());
    EXPECT_EQ(0, WzInkeyChar());
}

}  // namespace
