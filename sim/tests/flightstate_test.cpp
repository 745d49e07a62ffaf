/*
 * Steps a flight through its states, from the joystick screen and the preparation over the run to
 * the question, the end and done, and checks what each passage changes. RunSimulationOneStep takes
 * the state by reference and moves it on; the tests watch that variable, the clock and the
 * recorded samples. Time comes from a scripted millisecond timer kept in three file-wide
 * variables, which the fixture installs and resets. A test therefore calls Prepare first and then
 * RunFrames, which queues the timer readings for its frames from the last reading on.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/wznetlaunchsink.h"
#include "app/wzplugin.h"
#include "base/kxtolerance.h"
#include "base/tests/kxrecordingoutput.h"
#include "platform/wzwindow.h"
#include "sim/tests/simstep_support.h"
#include "sim/wzflightrun.h"
#include "sim/wzflightevents.h"
#include "sim/wzflightviews.h"
#include "sim/wzflightusercontrol.h"
#include "sim/wzflightenvironment.h"
#include "sim/wzsimulation.h"

namespace {

// The millisecond timer under the test's hand: the readings in order, then each further
// reading 100 ms after the one before.
std::vector<long long> flightTimerReadings;
// Index of the next reading to hand out; it stops at the length of the list.
size_t flightTimerNext = 0;
// The reading handed out last. It outlives a change of the list, so that new readings can be
// placed relative to it.
long long flightTimerLast = 0;

long long FlightTimer(void)
{
    // The fallback adds to the old value of flightTimerLast before the assignment replaces it.
    // After a last reading of 1250 the next ones are 1350 and 1450, so code that waits for time to
    // pass cannot hang on a used-up list.
    flightTimerLast = (flightTimerNext < flightTimerReadings.size() ? flightTimerReadings[flightTimerNext++] : flightTimerLast + 100);
    return flightTimerLast;
}

void SetFlightTimerReadings(const std::vector<long long> &readings)
{
    // flightTimerLast is left alone on purpose: the time that passed is measured from the reading
    // before, whichever list that came from.
    flightTimerReadings = readings;
    flightTimerNext = 0;
}

// Readings of a frame of frameMs from the last one on, n frames.
void SetFlightFrames(long long frameMs, int n)
{
    std::vector<long long> readings;
    for (int i = 1; i <= n; ++i) {
        // Multiples of one base rather than steps from the reading before: with a last reading of
        // 1000000, frames of 500 ms get 1000500, 1001000 and so on. One reading serves one frame
        // only while frameMs is 10 or more, because shorter times make PassedTime read again.
        readings.push_back(flightTimerLast + frameMs * i);
    }
    SetFlightTimerReadings(readings);
}

// The time of the airplane's last sample; -1 without one.
double FlightLastSampleTime(const WzAirplane &air)
{
    double t = -1.0;
    // GetElement writes the sample's time into t and is asked only once a record is known to
    // exist. The caller sees -1 both for a missing record and for a missing sample, a value no
    // sample of these flights has, since they start at 0.
    if (air.GetRecord() == nullptr || air.GetRecord()->GetElement(t, air.GetRecord()->GetNumRecord() - 1) == nullptr) {
        return -1.0;
    }
    return t;
}

// A plug-in hook that carries out an action at every sub-step.
class FlightSubStepAction : public WzPlugInHook {
public:
    template <class F>
    explicit FlightSubStepAction(F f) : action(f)
    {
        // The list gets the address of this object, so the hook must stay where it was built until
        // its destructor runs. It has to be declared after the things its action uses, which then
        // are still there when it goes.
        WzPlugInInfo info;
        info.name.Set("substepaction");
        info.hook = this;
        wzPlugInList.Append(std::move(info));
    }
    ~FlightSubStepAction() override { wzPlugInList.CleanUp(); }
    void Initialize(WzWorld *) override {}
    // Only the clock is passed on; an action that needs the simulation or an object captures it
    // itself.
    void Interval(double &clock, WzWorld *, WzSimulation *) override { action(clock); }
    void DrawForeground(double &) override {}
    void WindowBufferSwapped(double &, WzWorld *, WzSimulation *) override {}
    void NetFreeMemory(double &, WzWorld *, WzSimulation *) override {}

private:
    std::function<void(double)> action;
};

// A flight of the step's fixture on the fake timer, the console's lines kept off the output.
class FlightStateTest : public ::testing::Test {
protected:
    FlightStateTest()
    {
        // The clock is set for the class, not for one flight, so it holds for any flight built
        // afterwards, until the destructor takes it out again.
        WzFlightRun::SetMillisecondClock(FlightTimer);
        SetFlightTimerReadings({});
        // With the list empty the first reading is 1000100. The start is far from 0, so a test can
        // go on from it without meeting small or negative times.
        flightTimerLast = 1000000;
        // Keys left over from an earlier test would otherwise be read here as input; an old ESC
        // could move the joystick screen on too early.
        while (WzInkey() != 0) {
        }
    }
    // Null takes the scripted timer out, so that tests without this fixture do not run on it.
    ~FlightStateTest() override { WzFlightRun::SetMillisecondClock(nullptr); }

    // Frames of frameMs from the prepared state until the state leaves state 2 (run), at
    // most maxFrames; the clock after each.
    std::vector<double> RunFrames(WzSimulation &sim, WZSIMULATIONSTATE &state, long long frameMs, int maxFrames)
    {
        // Queues a reading for each of the maxFrames frames, even if the state changes sooner.
        // Unused readings do no harm, because the next call replaces the list.
        SetFlightFrames(frameMs, maxFrames);
        std::vector<double> clocks;
        for (int i = 0; i < maxFrames && state == WZSIMSTATE_RUN; ++i) {
            sim.GetRun().RunSimulationOneStep(state);
            // Noted after the step, so the frame that leaves the run state is in the list too. The
            // length of the list is thus the number of frames stepped, the ending one included.
            clocks.push_back(sim.CurrentTime());
        }
        return clocks;
    }

    // State 1 stepped once: the flight prepared and running.
    void Prepare(WzSimulation &sim, WZSIMULATIONSTATE &state)
    {
        state = WZSIMSTATE_PREPARE;
        sim.GetRun().RunSimulationOneStep(state);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(WZSIMSTATE_RUN, state);
    }

    KxRecordingOutput quiet;
};

TEST_F(FlightStateTest, PassedTimeTakesAtLeastTenMillisecondsAndSurvivesATimerGoingBack)
{
    const struct {
        const char *what;
        std::vector<long long> readings;  // after the base reading of 1000 ms
        double expected;                  // s
    } cases[] = {
        {"a long frame is taken whole", {1250}, 0.25},
        {"exactly 10 ms", {1010}, 0.01},
        {"a short frame waits until 10 ms have passed", {1003, 1006, 1012}, 0.012},
        {"no upper limit", {61000}, 60.0},
        {"the timer went back: new base, then 10 ms from it", {400, 405, 411}, 0.011},
        {"back again while waiting", {1004, 900}, 0.02},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        StepFlight flight(0, 0);
        SetFlightTimerReadings({1000});
        // Leaves 1000 ms as the base for the measured call; its own result is not looked at. In
        // the third case the next call then sees 3 ms, 6 ms and 12 ms and returns 0.012. In the
        // fifth, 400 lies before the base and becomes the new one, 405 is 5 ms on, and 411 gives
        // 0.011.
        flight.sim->GetRun().PassedTime();
        SetFlightTimerReadings(c.readings);
        EXPECT_DOUBLE_EQ(c.expected, flight.sim->GetRun().PassedTime());
        // The prepared readings are used up. As the index stops at the end of the list, a reading
        // taken beyond it would show in the expected time instead.
        EXPECT_EQ(c.readings.size(), flightTimerNext);
    }
}

// Deliberately without the fixture, so the scripted timer is not installed. How long the two calls
// take is then up to the machine, and only the lower bound can be checked.
TEST(FlightStateTimer, TwoCallsInQuickSuccessionGiveAFrameOfAtLeastTenMilliseconds)
{
    StepFlight flight(0, 0);
    flight.sim->GetRun().PassedTime();
    EXPECT_GE(flight.sim->GetRun().PassedTime(), 0.01);
}

TEST_F(FlightStateTest, PreparingStartsTheFlightFromTheBeginning)
{
    StepFlight flight(2, 1);
    WzSimulation &sim = *flight.sim;
    sim.SetPlayerAirplane(flight.air[0], KXFALSE);
    WZSIMULATIONSTATE state;
    Prepare(sim, state);
    for (const WzAirplane *air : flight.air) {
        EXPECT_DOUBLE_EQ(0.0, FlightLastSampleTime(*air)) << "a first sample at time 0";
    }
    // Moves the clock, the terminate flag and the zoom away from their starting values, so the
    // second preparation has something to undo.
    RunFrames(sim, state, 100, 5);
    sim.SetTerminate(KXTRUE);
    sim.GetViews().SetZoom(3.0);

    Prepare(sim, state);
    EXPECT_DOUBLE_EQ(0.0, sim.CurrentTime());
    EXPECT_DOUBLE_EQ(0.0, sim.GetEndTime());
    EXPECT_EQ(KXFALSE, sim.GetTerminate());
    EXPECT_EQ(KXFALSE, sim.Paused());
    EXPECT_DOUBLE_EQ(flight.air[0]->Prop().GetDefaultZoom(), sim.GetViews().GetZoom());
    // The preparation's own time is not the first frame's.
    SetFlightTimerReadings({flightTimerLast + 40});
    // The expected 0.04 s is the distance from the last reading that the preparation took. If the
    // base were still the one from before the preparation, the time spent preparing would be added
    // to the first frame.
    sim.GetRun().RunSimulationOneStep(state);
    EXPECT_NEAR(0.04, sim.CurrentTime(), 1e-12);
}

TEST_F(FlightStateTest, PreparingUnloadsAirToAirMissilesWhereTheyAreNotAllowed)
{
    const struct {
        const char *what;
        unsigned int allowed;
        bool unloaded;
    } cases[] = {
        {"allowed: kept", 0xffffffffu, false},
        {"not allowed: unloaded", 0xffffffffu & ~(unsigned int)WzFlightEnvironment::WZALLOW_AAM, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        StepFlight flight(2, 0);
        WzSimulation &sim = *flight.sim;
        WzAirplane *armed = flight.air[0], *unarmed = flight.air[1];
        armed->Prop().SetNumWeapon(WZWEAPON_AIM9, 2);
        ASSERT_EQ(2, armed->Prop().GetNumWeapon(WZWEAPON_AIM9));
        // Three missile types are set to 0, so that this airplane has nothing to unload and must
        // get no command even where the missiles are forbidden.
        unarmed->Prop().SetNumWeapon(WZWEAPON_AIM9, 0);
        unarmed->Prop().SetNumWeapon(WZWEAPON_AIM9X, 0);
        unarmed->Prop().SetNumWeapon(WZWEAPON_AIM120, 0);
        sim.GetFlightEnvironment().SetAllowedWeaponType(c.allowed);
        // The count before the preparation is also the index at which an appended command will
        // stand.
        const long armedCommands = armed->GetCommand().GetN(), unarmedCommands = unarmed->GetCommand().GetN();
        WZSIMULATIONSTATE state;
        Prepare(sim, state);
        EXPECT_EQ(c.unloaded ? 0 : 2, armed->Prop().GetNumWeapon(WZWEAPON_AIM9));
        // An ASSERT, because the text is read at that index next and the command must exist.
        ASSERT_EQ(armedCommands + (c.unloaded ? 1 : 0), armed->GetCommand().GetN());
        if (c.unloaded) {
            EXPECT_STREQ("ULOADAAM", armed->GetCommand()[armedCommands].Txt()) << "kept, so that the flight file repeats it";
        }
        EXPECT_EQ(unarmedCommands, unarmed->GetCommand().GetN()) << "nothing to unload";
    }
}

TEST_F(FlightStateTest, TheFlightEndsThreeSecondsAfterThePlayerIsDestroyed)
{
    // A tank stands where a jet without a pilot would fall; frames of 0.5 s are one sub-step
    // each, so every clock value is exact.
    StepFlight flight(0, 1);
    WzSimulation &sim = *flight.sim;
    WzGround *player = flight.gnd[0];
    sim.SetPlayerGround(player, KXFALSE);
    // Decides what the question does later: with this off, the dialog state goes straight on to
    // the end.
    sim.SetCanContinue(KXFALSE);
    sim.GetConfig().accurateTime = KXFALSE;
    FlightSubStepAction destroyAt100([player](double clock) {
        KXBOOL killed = KXFALSE;
        // Sub-steps after 100 s call this again; the check for life keeps the damage from being
        // given a second time. The amount is far more than the tank can take, so one hit is
        // enough.
        if (clock >= 100.0 && player->IsAlive() == KXTRUE) {
            player->GetDamage(killed, 100000, WZDIEDOF_BULLET);
        }
    });
    WZSIMULATIONSTATE state;
    Prepare(sim, state);

    // 200 frames of 0.5 s make 100 s. Halves are exact in binary, so the sum has no rounding
    // error, and both the clock and the list of clocks below can be compared for equality.
    RunFrames(sim, state, 500, 200);
    ASSERT_EQ(WZSIMSTATE_RUN, state);
    ASSERT_DOUBLE_EQ(100.0, sim.CurrentTime());
    ASSERT_EQ(KXFALSE, player->IsActive());
    // The moment of destruction, 100 s, plus the three seconds.
    EXPECT_DOUBLE_EQ(103.0, sim.GetEndTime());

    const std::vector<double> clocks = RunFrames(sim, state, 500, 20);
    EXPECT_EQ(WZSIMSTATE_CONTINUEDIALOG, state);
    // The frame that reaches 103.0 still runs on; the one at 103.5, the first beyond the end time,
    // is the last. That makes seven frames out of the 20 allowed.
    EXPECT_EQ((std::vector<double>{100.5, 101.0, 101.5, 102.0, 102.5, 103.0, 103.5}), clocks);
    EXPECT_EQ(KXTRUE, sim.GetTerminate());

    // The flight may not go on (CANCONTI 0): the question ends it in the same frame.
    sim.GetRun().RunSimulationOneStep(state);
    EXPECT_EQ(WZSIMSTATE_END, state);
    sim.GetRun().RunSimulationOneStep(state);
    EXPECT_EQ(WZSIMSTATE_DONE, state);
}

TEST_F(FlightStateTest, AFlightWhoseLastAirplaneIsDeletedEndsInTheNextFrame)
{
    StepFlight flight(1, 1);
    WzSimulation &sim = *flight.sim;
    WZSIMULATIONSTATE state;
    Prepare(sim, state);
    RunFrames(sim, state, 100, 3);
    // No player was set, so this also shows that a missing player alone does not end the flight.
    ASSERT_EQ(WZSIMSTATE_RUN, state) << "computer airplanes alone fly on";
    ASSERT_TRUE(sim.DeleteAirplane(flight.air[0]));

    const std::vector<double> clocks = RunFrames(sim, state, 100, 5);
    EXPECT_EQ(WZSIMSTATE_CONTINUEDIALOG, state);
    EXPECT_EQ(2u, clocks.size());
}

TEST_F(FlightStateTest, TerminateRequestEndsAndTheStateStaysDone)
{
    const struct {
        const char *what;
        bool byEscape;
    } cases[] = {{"terminate requested", false}, {"ESC twice", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        StepFlight flight(1, 0);
        WzSimulation &sim = *flight.sim;
        sim.SetPlayerAirplane(flight.air[0], KXFALSE);
        WZSIMULATIONSTATE state;
        Prepare(sim, state);
        if (c.byEscape) {
            // Both key presses are given before a frame is run, so the two cases must end alike,
            // in the first frame.
            sim.GetUserControl().SimProcessRawKey(WZKEY_ESC);
            sim.GetUserControl().SimProcessRawKey(WZKEY_ESC);
        } else {
            sim.SetTerminate(KXTRUE);
        }
        // A frame of 30 ms records nothing of its own (every 50 ms): the end's last sample does.
        const std::vector<double> clocks = RunFrames(sim, state, 30, 5);
        EXPECT_EQ(1u, clocks.size());
        EXPECT_EQ(WZSIMSTATE_CONTINUEDIALOG, state);
        // The frame moved the clock to 0.03 s, but the last sample is still the one the
        // preparation took at 0. The two steps to the done state then add a sample at 0.03 s, so
        // that the record reaches the end of the flight.
        EXPECT_DOUBLE_EQ(0.0, FlightLastSampleTime(*flight.air[0]));
        sim.GetRun().RunSimulationOneStep(state);
        sim.GetRun().RunSimulationOneStep(state);
        ASSERT_EQ(WZSIMSTATE_DONE, state);
        EXPECT_DOUBLE_EQ(sim.CurrentTime(), FlightLastSampleTime(*flight.air[0]));
        const double clock = sim.CurrentTime();
        // One step more in the done state must change neither the state nor the clock, as a caller
        // may go on stepping.
        sim.GetRun().RunSimulationOneStep(state);
        EXPECT_EQ(WZSIMSTATE_DONE, state);
        EXPECT_DOUBLE_EQ(clock, sim.CurrentTime());
    }
}

TEST_F(FlightStateTest, TheWeatherOfThePreparationIsBackAfterTheFlight)
{
    StepFlight flight(1, 0);
    WzSimulation &sim = *flight.sim;
    // Set before the preparation, since that is the weather the flight has to give back. The later
    // wind differs in both x and z, so each component shows whether it was restored.
    sim.GetFlightEnvironment().GetWeather().SetWind(KxVec3(3.0, 0.0, 4.0));
    sim.GetFlightEnvironment().GetWeather().AddCloudLayer(WzWeatherCloudLayer());
    WZSIMULATIONSTATE state;
    Prepare(sim, state);
    RunFrames(sim, state, 100, 2);
    sim.GetFlightEnvironment().GetWeather().SetWind(KxVec3(-20.0, 0.0, 0.0));
    // Takes the cloud layers away during the flight, so that the one layer found at the end must
    // have been put back.
    sim.GetFlightEnvironment().GetWeather().SetCloudLayer(0, nullptr);
    sim.SetTerminate(KXTRUE);
    RunFrames(sim, state, 100, 1);
    sim.GetRun().RunSimulationOneStep(state);
    sim.GetRun().RunSimulationOneStep(state);
    ASSERT_EQ(WZSIMSTATE_DONE, state);

    EXPECT_DOUBLE_EQ(3.0, sim.GetFlightEnvironment().GetWeather().GetWind().x);
    EXPECT_DOUBLE_EQ(4.0, sim.GetFlightEnvironment().GetWeather().GetWind().z);
    int nLayer = 0;
    const WzWeatherCloudLayer *layers = nullptr;
    sim.GetFlightEnvironment().GetWeather().GetCloudLayer(nLayer, layers);
    EXPECT_EQ(1, nLayer);
}

// A network peer that is told nothing in these flights.
class FlightSilentPeer : public WzNetLaunchSink {
public:
    // The bodies are empty because only the presence of a peer matters here. One class serves as
    // server and as client, as both setters take the same interface.
    void SendMissileLaunch(const WzWeaponRecord &) override {}
    void SendGetDamage(WzExistence *, WzExistence *, int, WZDIEDOF, int) override {}
    void ReportKill(WzExistence *, WzExistence *, int) override {}
    void BroadcastAddAirplane(const WzAirplane *, int) override {}
    void BroadcastAddGround(WzGround *, int) override {}
    void SendChatMessage(const char *) override {}
    // Has to return something, and reports success.
    KXBOOL SendWeaponConfig(int, long, const int *) override { return KXTRUE; }
};

TEST_F(FlightStateTest, PreparingMakesTheCloudsOnlyWhenNoneAreReadyAndNoNetworkRoleIsSet)
{
    enum { noPeer, server, client };
    const struct {
        const char *what;
        int type;
        int role;
        int flat, solid;  // clouds after the preparation
    } cases[] = {
        {"solid", WzFlightEnvironment::solidCloudType, noPeer, 0, 12},
        {"flat", WzFlightEnvironment::flatCloudType, noPeer, 16, 0},
        {"solid on a network server", WzFlightEnvironment::solidCloudType, server, 0, 0},
        {"flat on a network client", WzFlightEnvironment::flatCloudType, client, 0, 0},
        {"none", 0, noPeer, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        StepFlight flight(1, 0);
        WzSimulation &sim = *flight.sim;
        sim.SetPlayerAirplane(flight.air[0], KXFALSE);
        sim.GetConfig().cloudType = c.type;
        // OpenGL display lists need a current context, which this test does not set up.
        sim.GetConfig().useOpenGlListForCloud = KXFALSE;
        FlightSilentPeer peer;
        // Both pointers are set in each case, one of them at most to the peer, so the role is
        // exactly the one in the table.
        sim.SetNetServer(c.role == server ? &peer : nullptr);
        sim.SetNetClient(c.role == client ? &peer : nullptr);
        WZSIMULATIONSTATE state;
        Prepare(sim, state);
        EXPECT_EQ(c.flat, sim.GetFlightEnvironment().GetClouds().GetNumCloud());
        // An ASSERT, because cloud 0 is read next when solid clouds are expected.
        ASSERT_EQ(c.solid, sim.GetFlightEnvironment().GetSolidClouds().GetNumCloud());
        if (c.solid > 0) {
            EXPECT_NEAR(flight.air[0]->GetPosition().x, sim.GetFlightEnvironment().GetSolidClouds().GetCloud(0).GetCenter().x, 15500.0) << "round the player";
        }

        // Flown again (or loaded with its clouds), the flight keeps the clouds it has.
        const KxVec3 first = c.solid > 0 ? sim.GetFlightEnvironment().GetSolidClouds().GetCloud(0).GetCenter() : KxVec3(0.0, 0.0, 0.0);
        sim.SetTerminate(KXTRUE);
        RunFrames(sim, state, 100, 1);
        Prepare(sim, state);
        EXPECT_EQ(c.flat, sim.GetFlightEnvironment().GetClouds().GetNumCloud());
        ASSERT_EQ(c.solid, sim.GetFlightEnvironment().GetSolidClouds().GetNumCloud());
        if (c.solid > 0) {
            // Exactly zero, without a tolerance: the cloud must be the same one and not a new one
            // made near it.
            EXPECT_EQ(0.0, (first - sim.GetFlightEnvironment().GetSolidClouds().GetCloud(0).GetCenter()).GetLength());
        }
        // The peer is declared after the flight and so is destroyed before it; without this the
        // simulation would go on holding a pointer to an object that is gone.
        sim.SetNetServer(nullptr);
        sim.SetNetClient(nullptr);
    }
}

TEST_F(FlightStateTest, TheCentringScreenGoesOnEscapeToThePreparation)
{
    StepFlight flight(1, 0);
    WzSimulation &sim = *flight.sim;
    WZSIMULATIONSTATE state = WZSIMSTATE_CENTERJOYSTICK;
    sim.GetRun().RunSimulationOneStep(state);
    // Without a key the screen stays open, so the change below is due to ESC and not to the second
    // step.
    EXPECT_EQ(WZSIMSTATE_CENTERJOYSTICK, state);
    EXPECT_EQ(KXTRUE, sim.GetRun().HasCenterJoystick());
    WzPushKey(WZKEY_ESC);
    sim.GetRun().RunSimulationOneStep(state);
    EXPECT_EQ(WZSIMSTATE_PREPARE, state);
    EXPECT_EQ(KXFALSE, sim.GetRun().HasCenterJoystick());
}

TEST_F(FlightStateTest, GoingOnEmptiesLaterPlayerChangesAndKeepsTheClock)
{
    StepFlight flight(2, 0);
    WzSimulation &sim = *flight.sim;
    sim.SetPlayerAirplane(flight.air[0], KXFALSE);
    WZSIMULATIONSTATE state;
    Prepare(sim, state);
    RunFrames(sim, state, 500, 4);
    const double clock = sim.CurrentTime();
    WzSimulationEvent before, later;
    before.eventType = later.eventType = WZSIMEVENT_PLRAIR;
    before.objKey = later.objKey = flight.air[1]->SearchKey();
    // Four frames of 0.5 s bring the clock to about 2 s, so the two player changes lie near 1 s
    // and 3 s. Going on from 2 s must drop the later one, which belongs to a future that will now
    // be flown differently, and keep the earlier one.
    sim.GetEvents().GetEventStore().AddEvent(clock - 1.0, before);
    sim.GetEvents().GetEventStore().AddEvent(clock + 1.0, later);
    sim.SetTerminate(KXTRUE);

    sim.GetRun().PrepareContinueSimulation();
    EXPECT_EQ(KXFALSE, sim.GetTerminate());
    EXPECT_DOUBLE_EQ(clock, sim.CurrentTime());
    int plrAir = 0;
    for (long i = 0; i < sim.GetEvents().GetEventStore().GetNumEvent(); ++i) {
        const WzSimulationEvent &e = sim.GetEvents().GetEventStore().GetEvent(i);
        if (e.eventType == WZSIMEVENT_PLRAIR) {
            ++plrAir;
            EXPECT_LT(e.eventTime, clock);
        }
    }
    EXPECT_EQ(1, plrAir);
}

TEST_F(FlightStateTest, ReplayPreparationPlaysTheRecordedObjectsFromTheirFirstSample)
{
    StepFlight flight(2, 1);
    WzSimulation &sim = *flight.sim;
    // KXTRUE makes this the boarding that the replay returns to. The change to the other airplane
    // further down passes KXFALSE and must not replace it.
    sim.SetPlayerAirplane(flight.air[0], KXTRUE);
    WZSIMULATIONSTATE state;
    Prepare(sim, state);
    const KxVec3 start = flight.air[0]->GetPosition();
    RunFrames(sim, state, 500, 4);
    // Makes sure that the airplane has really moved away; otherwise finding it at its start after
    // the replay preparation would prove nothing.
    ASSERT_GT((flight.air[0]->GetPosition() - start).GetLength(), 100.0);
    // Added after the frames were run, so it has no samples and cannot be played from a record.
    WzAirplane *unrecorded = flight.AddJet(KxVec3(0.0, 2000.0, 0.0));
    sim.SetPlayerAirplane(flight.air[1], KXFALSE);

    sim.GetRun().PrepareReplaySimulation();
    EXPECT_EQ(flight.air[0], sim.GetPlayerAirplane()) << "the first player boarded again";
    EXPECT_EQ(KXTRUE, flight.air[0]->isPlayingRecord);
    EXPECT_EQ(KXTRUE, flight.air[1]->isPlayingRecord);
    EXPECT_EQ(KXTRUE, flight.gnd[0]->isPlayingRecord);
    EXPECT_EQ(KXFALSE, unrecorded->isPlayingRecord);
    EXPECT_LT((flight.air[0]->GetPosition() - start).GetLength(), 1e-3);
}

}  // namespace
