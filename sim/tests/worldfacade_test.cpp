/*
 * Drives a WzWorld through making, configuring and ending the single WzSimulation it holds, and
 * checks its queries and setters against that flight. Tests on WorldLifetime start with no flight
 * and make one themselves where they need it; tests on WorldFacade get a prepared one from SetUp
 * and reach into it through sim. The tests share process-wide state: the temporary configuration
 * directory with its settings and control assignment files, and the list of threads in /proc. Each
 * test must therefore leave the files removed, and thread counts are compared with a starting
 * count instead of fixed numbers. A pointer taken from GetSimulation must be fetched again once
 * the flight has been terminated.
 */
#include <gtest/gtest.h>
#include <dirent.h>
#include <stdio.h>
#include <stdlib.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "app/shared/wzfilename.h"
#include "app/wzcontrolassignment.h"
#include "app/wzflightconfig.h"
#include "base/tests/kxrecordingoutput.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzcenterjoystick.h"
#include "sim/wzflightfieldservices.h"
#include "sim/wzflightrun.h"
#include "sim/wzflightlookup.h"
#include "sim/wzflightusercontrol.h"
#include "sim/wzmissiongoal.h"
#include "sim/wzflightreplay.h"
#include "sim/wzmissiontraffic.h"
#include "sim/wzflightenvironment.h"
#include "sim/wzflightterrain.h"
#include "sim/wzsimulation.h"
#include "sim/wzworld.h"
#include "world/wzfield.h"
#include "os/tests/ostest_support.h"
#include "platform/tests/joystick_support.h"

namespace {

// Compares exactly, without a tolerance, so it suits values that are stored and handed back
// unaltered, not computed ones.
bool SameVec(const KxVec3 &a, const KxVec3 &b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// Compares the stored angles exactly and does not wrap them: two attitudes a full turn apart count
// as different.
bool SameAtt(const KxAtt3 &a, const KxAtt3 &b)
{
    return a.h() == b.h() && a.p() == b.p() && a.b() == b.b();
}

// The threads of this process: a flight runs a pool of workers, so the count tells whether
// a flight is alive.
int ThreadCount(void)
{
    // The count stays 0 if the directory can't be opened. Each thread has one entry named by its
    // id, so skipping names that begin with a dot drops just "." and "..".
    int n = 0;
    DIR *dir = opendir("/proc/self/task");
    if (dir != nullptr) {
        for (dirent *e = readdir(dir); e != nullptr; e = readdir(dir)) {
            if (e->d_name[0] != '.') {
                ++n;
            }
        }
        closedir(dir);
    }
    return n;
}

// The thread count once it is the expected one, or the count when a generous deadline has
// passed: a thread that a join has waited for can stay listed in /proc for a moment after.
int ThreadCountOnceItIs(int expected)
{
    // The steady clock keeps the deadline right even if the wall clock is set during the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int n = ThreadCount();
    while (n != expected && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        n = ThreadCount();
    }
    // On a timeout this is the last count seen, not an error value, so the caller's EXPECT_EQ
    // prints how many threads were really there.
    return n;
}

// The threads of the process before any test runs, when no flight has been made yet.
const int threadsWithoutFlight = ThreadCount();

// The thread count at the start of a test: the workers of an earlier test's flight, joined
// already, may still be listed for a moment.
int ThreadCountWithoutFlight(void)
{
    return ThreadCountOnceItIs(threadsWithoutFlight);
}

// The settings file's name is fixed at its first use in the process: one temporary
// configuration directory serves every test of this program.
class ConfigDirEnvironment : public ::testing::Environment {
public:
    // gtest runs this once, before the first test, so the override is in place before any test
    // body or fixture asks for a file name.
    void SetUp() override
    {
        // Widens the path one char at a time, which holds for ASCII paths; a multibyte character
        // would come out as several wide ones.
        const std::wstring wide(dir.begin(), dir.end());
        WzOverrideUserConfigDir(wide.c_str());
    }
    // Runs after the last test, while tmp still exists as a member of this object.
    void TearDown() override { WzOverrideUserConfigDir(nullptr); }

private:
    // Must stay declared before dir: members are initialised in declaration order, and dir's
    // initialiser calls tmp.Path().
    KxTestDir tmp;
    std::string dir = tmp.Path();
};
::testing::Environment *const configDirEnvironment = ::testing::AddGlobalTestEnvironment(new ConfigDirEnvironment);

// A world over the fixture catalogue; the settings file is removed after each test.
class WorldLifetime : public ::testing::Test {
protected:
    // gtest calls this even when a failed ASSERT has ended the body early, so one test's settings
    // can't reach the next. WorldFacade defines only SetUp and inherits this.
    void TearDown() override { RemoveConfig(); }

    static void RemoveConfig(void)
    {
        // remove() takes a narrow path, hence the conversion from the wide name. Its result is
        // ignored, so calling this with no file present is fine.
        KxString name;
        name.EncodeUTF8(WzGetConfigFile());
        remove(name.Txt());
    }

    // Writes the settings file with the fog switched as drawFog at visibility (m).
    void WriteConfig(KXBOOL drawFog, double visibility)
    {
        WzFlightConfig cfg;
        cfg.drawFog = drawFog;
        cfg.fogVisibility = visibility;
        // A failed ASSERT returns from this helper only; the calling test goes on, with the
        // failure recorded.
        ASSERT_EQ(KXOK, cfg.Save(WzGetConfigFile()));
    }

    // Constructed before any member of a derived fixture, which lets WorldFacade bind its world
    // reference to fixture.World().
    SimulationFixture fixture;
    KxRecordingOutput quiet;  // the workers' readiness lines
};

// Follows one flight from before it exists until after its end, with the thread count as outside
// evidence that its workers come and go.
TEST_F(WorldLifetime, PrepareMakesOneFlightAndTerminateDeletesIt)
{
    WzWorld &world = fixture.World();
    EXPECT_EQ(KXFALSE, world.SimulationIsPrepared());
    EXPECT_EQ(nullptr, world.GetSimulation());
    // Ending a flight that doesn't exist is reported as an error. The same call at the end of the
    // test shows that the world is back in this first state.
    EXPECT_EQ(KXERR, world.TerminateSimulation());

    const int threads = ThreadCountWithoutFlight();
    EXPECT_EQ(KXOK, world.PrepareSimulation());
    ASSERT_EQ(KXTRUE, world.SimulationIsPrepared());
    WzSimulation *sim = world.GetSimulation();
    ASSERT_NE(nullptr, sim);
    EXPECT_EQ(&world, sim->GetWorldPtr());
    EXPECT_EQ(sim, static_cast<const WzWorld &>(world).GetSimulation());
    EXPECT_EQ(threads, ThreadCount());  // the workers start with the flight's first step
    // Asking for the pool is what brings the workers up here: the count just before is still the
    // starting one, and just after it is higher by numWorkerThread. Swapping these lines with the
    // check above would break that check.
    EXPECT_EQ(WzSimulation::numWorkerThread, sim->GetThreadPool().GetN());
    EXPECT_EQ(threads + WzSimulation::numWorkerThread, ThreadCount());

    // A second prepare keeps the flight and what it holds.
    ASSERT_NE(nullptr, fixture.AddAirplane(*sim, "TEST_JET", KxVec3(0.0, 1000.0, 0.0)));
    EXPECT_EQ(KXOK, world.PrepareSimulation());
    EXPECT_EQ(sim, world.GetSimulation());
    // The equal pointer alone would prove little, since a new flight could be allocated at the old
    // address. A new flight would hold no airplane, so the count of 1 shows that the old one was
    // kept.
    EXPECT_EQ(1, world.GetSimulation()->GetNumAirplane());
    EXPECT_EQ(threads + WzSimulation::numWorkerThread, ThreadCount());

    // From here on sim refers to the ended flight and must not be dereferenced.
    EXPECT_EQ(KXOK, world.TerminateSimulation());
    EXPECT_EQ(KXFALSE, world.SimulationIsPrepared());
    EXPECT_EQ(nullptr, world.GetSimulation());
    EXPECT_EQ(threads, ThreadCountOnceItIs(threads));
    EXPECT_EQ(KXERR, world.TerminateSimulation());
}

// Uses a world of its own instead of the fixture's, so that the test can choose the moment it is
// destroyed.
TEST_F(WorldLifetime, DestroyingTheWorldDeletesTheFlight)
{
    const int threads = ThreadCountWithoutFlight();
    std::unique_ptr<WzWorld> world(new WzWorld);
    ASSERT_EQ(KXOK, world->PrepareSimulation());
    EXPECT_EQ(threads, ThreadCount());
    // The workers have to be running before the reset. Without them the count would be the same
    // before and after, and the last check would pass whatever the destructor did.
    EXPECT_EQ(WzSimulation::numWorkerThread, world->GetSimulation()->GetThreadPool().GetN());
    EXPECT_EQ(threads + WzSimulation::numWorkerThread, ThreadCount());
    world.reset();
    EXPECT_EQ(threads, ThreadCountOnceItIs(threads));
}

// Each file written here has its own visibility (1234, 5678, 2500), so the number found in the
// settings or the weather tells which file it came from.
TEST_F(WorldLifetime, PrepareAppliesTheSettingsFileAndApplyConfigRereadsIt)
{
    WzWorld &world = fixture.World();
    EXPECT_EQ(KXERR, world.ApplyConfig(KXTRUE));  // no flight

    WriteConfig(KXFALSE, 1234.0);
    ASSERT_EQ(KXOK, world.PrepareSimulation());
    // This reference stays usable through the second prepare below only because that call keeps
    // the flight, which the address check there confirms.
    WzSimulation &sim = *world.GetSimulation();
    EXPECT_EQ(KXFALSE, sim.GetFlightEnvironment().GetWeather().GetFog());
    EXPECT_DOUBLE_EQ(1234.0, sim.GetFlightEnvironment().GetWeather().GetFogVisibility());
    EXPECT_DOUBLE_EQ(1234.0, sim.GetConfig().fogVisibility);

    // Read without applying: the settings change, the weather stays.
    WriteConfig(KXTRUE, 5678.0);
    EXPECT_EQ(KXOK, world.ApplyConfig(KXFALSE));
    // The settings and the weather now differ on purpose: 5678 has been read into the flight's
    // settings while the weather still shows 1234.
    EXPECT_DOUBLE_EQ(5678.0, sim.GetConfig().fogVisibility);
    EXPECT_EQ(KXFALSE, sim.GetFlightEnvironment().GetWeather().GetFog());
    EXPECT_DOUBLE_EQ(1234.0, sim.GetFlightEnvironment().GetWeather().GetFogVisibility());

    EXPECT_EQ(KXOK, world.ApplyConfig(KXTRUE));
    EXPECT_EQ(KXTRUE, sim.GetFlightEnvironment().GetWeather().GetFog());
    EXPECT_DOUBLE_EQ(5678.0, sim.GetFlightEnvironment().GetWeather().GetFogVisibility());

    // A second prepare reads the file again over the same flight.
    WriteConfig(KXFALSE, 2500.0);
    EXPECT_EQ(KXOK, world.PrepareSimulation());
    EXPECT_EQ(&sim, world.GetSimulation());
    EXPECT_DOUBLE_EQ(2500.0, sim.GetFlightEnvironment().GetWeather().GetFogVisibility());

    // A missing file is the load's failure; preparing still succeeds.
    RemoveConfig();
    EXPECT_EQ(KXERR, world.ApplyConfig(KXTRUE));
    EXPECT_EQ(KXOK, world.PrepareSimulation());
}

// A world over the fixture catalogue with a prepared flight; output kept off the streams.
class WorldFacade : public WorldLifetime {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use sim without
    // checking it for null.
    void SetUp() override
    {
        ASSERT_EQ(KXOK, world.PrepareSimulation());
        sim = world.GetSimulation();
    }

    // Places the field at the origin with no rotation, so that positions in the world equal
    // positions in the field's own coordinates. The runway query's test points rely on this.
    void PlaceTestField(void)
    {
        WzField fld;
        fld.SetField(fixture.FieldScenery());
        ASSERT_NE(nullptr, fld.GetFieldPtr());
        sim->SetField(fld, KxVec3(0.0, 0.0, 0.0), KxAtt3(0.0, 0.0, 0.0));
    }

    WzWorld &world = fixture.World();
    // Valid for the flight made in SetUp. A test that terminates the flight and prepares another
    // must assign this again.
    WzSimulation *sim = nullptr;
};

// Built on WorldLifetime because WorldFacade's SetUp would already have made a flight.
TEST_F(WorldLifetime, WithoutAFlightTheWorldsOperationsGiveTheirFixedAnswers)
{
    WzWorld &world = fixture.World();
    fixture.Dirs().Errors();
    // Answers of different types are cast to long long so that one table can hold them all. The
    // pointer queries are reduced to a comparison first: 0 there means that null came back.
    const struct {
        const char *name;
        std::function<long long(WzWorld &)> call;
        long long expected;
    } cases[] = {
        {"SetWind", [](WzWorld &w) { return (long long)w.SetWind(KxVec3(1.0, 0.0, 0.0)); }, KXERR},
        {"SetFogVisibility", [](WzWorld &w) { return (long long)w.SetFogVisibility(1000.0); }, KXERR},
        {"AddOvercastLayer", [](WzWorld &w) { return (long long)w.AddOvercastLayer(1000.0, 2000.0); }, KXERR},
        {"GetPlayerAirplane", [](WzWorld &w) { return (long long)(w.GetPlayerAirplane() != nullptr); }, 0},
        {"GetPlayerGround", [](WzWorld &w) { return (long long)(w.GetPlayerGround() != nullptr); }, 0},
        {"PlayerPlaneIsReady", [](WzWorld &w) { return (long long)w.PlayerPlaneIsReady(); }, KXFALSE},
        {"PlayerGroundIsReady", [](WzWorld &w) { return (long long)w.PlayerGroundIsReady(); }, KXFALSE},
        {"IsFlightRecord", [](WzWorld &w) { return (long long)w.IsFlightRecord(); }, KXFALSE},
        {"GetNumAirplaneLoaded", [](WzWorld &w) { return (long long)w.GetNumAirplaneLoaded(); }, 0},
        {"GetNumPrimaryGroundTarget", [](WzWorld &w) { return (long long)w.GetNumPrimaryGroundTarget(1); }, 0},
        {"IsFieldLoaded", [](WzWorld &w) { return (long long)w.IsFieldLoaded(); }, KXFALSE},
        {"GetAirplaneIdFromHandle", [](WzWorld &w) { return (long long)w.GetAirplaneIdFromHandle(nullptr); }, -1},
        {"TieDownCarrier", [](WzWorld &w) { return (long long)w.TieDownCarrier(); }, KXERR},
        {"CheckInterceptMissionAvailable", [](WzWorld &w) { return (long long)w.CheckInterceptMissionAvailable(); }, KXFALSE},
        {"CheckCloseAirSupportMissionAvailable", [](WzWorld &w) { return (long long)w.CheckCloseAirSupportMissionAvailable(); }, KXFALSE},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.expected, c.call(world)) << c.name;
    }
    EXPECT_EQ("", fixture.Dirs().Errors());

    // The starting values are deliberately not defaults, so finding them again shows that the
    // refused call left the name and the position alone.
    KxString name("kept");
    KxVec3 pos(1.0, 2.0, 3.0);
    KxAtt3 att(0.1, 0.2, 0.3);
    EXPECT_EQ(KXERR, world.GetLoadedField(name, pos, att));
    EXPECT_STREQ("kept", name.Txt());
    EXPECT_TRUE(SameVec(KxVec3(1.0, 2.0, 3.0), pos));

    // A stand-alone non-null address, taken from an unrelated object; the test only compares it.
    // Starting from null, the check below could not tell a cleared pointer from an untouched one.
    const KxSceneryRectRegion *rgn = reinterpret_cast<const KxSceneryRectRegion *>(&world);
    KxVec3 rect[4];
    EXPECT_EQ(KXERR, world.GetRunwayRectFromPosition(rgn, rect, KxVec3(0.0, 0.0, 0.0)));
    EXPECT_EQ(nullptr, rgn);

    // Without a flight nothing happens and nothing breaks.
    world.SetEmptyField();
    world.Jump(1.0);
    world.JumpToFirstRecordTime();
    world.JumpToLastRecordTime();
    // The calls above yield nothing that is looked at, so the evidence is indirect: no flight was
    // made as a side effect, and no error text was written.
    EXPECT_EQ(KXFALSE, world.SimulationIsPrepared());
    EXPECT_EQ("", fixture.Dirs().Errors());
}

TEST_F(WorldFacade, SetUpOperationsChangeTheFlight)
{
    sim->GetFlightEnvironment().SetEnvironment(WZNIGHT);
    EXPECT_EQ(WZNIGHT, sim->GetFlightEnvironment().GetEnvironment());
    sim->SetCanContinue(KXFALSE);
    EXPECT_EQ(KXFALSE, sim->GetCanContinue());

    // Clears the whole mask first, so that the running value expected below can start at 0.
    EXPECT_EQ(KXOK, sim->GetFlightEnvironment().SetAllowedWeaponType(0u));
    EXPECT_EQ(0u, sim->GetFlightEnvironment().GetAllowedWeaponType());
    const struct {
        std::function<void(WzSimulation &, KXBOOL)> allow;
        unsigned int bit;
    } switches[] = {
        {[](WzSimulation &s, KXBOOL a) { s.GetFlightEnvironment().AllowGun(a); }, WzFlightEnvironment::WZALLOW_GUN},
        {[](WzSimulation &s, KXBOOL a) { s.GetFlightEnvironment().AllowRocket(a); }, WzFlightEnvironment::WZALLOW_ROCKET},
        {[](WzSimulation &s, KXBOOL a) { s.GetFlightEnvironment().AllowAAM(a); }, WzFlightEnvironment::WZALLOW_AAM},
        {[](WzSimulation &s, KXBOOL a) { s.GetFlightEnvironment().AllowAGM(a); }, WzFlightEnvironment::WZALLOW_AGM},
        {[](WzSimulation &s, KXBOOL a) { s.GetFlightEnvironment().AllowBomb(a); }, WzFlightEnvironment::WZALLOW_BOMB},
    };
    // Mirrors the mask step by step. The first round adds one bit at a time until all five are
    // set, and the second takes them away until 0 is left. Comparing the whole mask after each
    // call also catches a switch that disturbs another one's bit.
    unsigned int expected = 0u;
    for (const KXBOOL allow : {KXTRUE, KXFALSE}) {
        for (const auto &s : switches) {
            s.allow(*sim, allow);
            expected = allow == KXTRUE ? (expected | s.bit) : (expected & ~s.bit);
            EXPECT_EQ(expected, sim->GetFlightEnvironment().GetAllowedWeaponType()) << s.bit << " " << allow;
        }
    }

    WzGround *gnd = fixture.AddGround(*sim, "TEST_TANK", KxVec3(0.0, 0.0, 0.0));
    ASSERT_NE(nullptr, gnd);
    EXPECT_EQ(KXTRUE, sim->SetPlayerGround(gnd, KXFALSE));
    EXPECT_EQ(gnd, sim->GetPlayerGround());
    EXPECT_EQ(gnd, world.GetPlayerGround());
    // No field has been placed in this test, and a start position name that isn't found counts as
    // available rather than taken.
    EXPECT_EQ(KXTRUE, sim->GetFieldServices().CheckStartPositionIsAvailable(0, "NO_SUCH_POSITION"));

    // Hides the fixture's member of the same name for the rest of this body.
    KxRecordingOutput quiet;  // the clouds' particle counts and lattice progress
    sim->GetFlightEnvironment().MakeSolidCloud(2, KxVec3(0.0, 0.0, 0.0), 30000.0, 6000.0, 2000.0, 2800.0);
    ASSERT_EQ(2, sim->GetFlightEnvironment().GetSolidClouds().GetNumCloud());
    // Index 1 is the second and last of the two clouds. The upper corner's height is expected at
    // the last argument given to MakeSolidCloud, 2800, with a small tolerance because the box is
    // computed.
    KxVec3 box[2];
    sim->GetFlightEnvironment().GetSolidClouds().GetCloud(1).GetBoundingBox(box);
    EXPECT_NEAR(2800.0, box[1].y, 1e-6);
    sim->GetFlightEnvironment().TestSolidCloud();
    EXPECT_EQ(2, sim->GetFlightEnvironment().GetSolidClouds().GetNumCloud()) << "the test changes nothing";
}

TEST_F(WorldFacade, TheFlightsStateMachinePreparesItsReplay)
{
    WzAirplane *air = fixture.AddAirplane(*sim, "TEST_JET", KxVec3(0.0, 1000.0, 0.0));
    ASSERT_NE(nullptr, air);
    sim->SetPlayerAirplane(air, KXFALSE);
    // Passed by reference and advanced by the call: one step takes it from the prepare state to
    // the run state.
    WZSIMULATIONSTATE state = WZSIMSTATE_PREPARE;
    sim->GetRun().RunSimulationOneStep(state);
    EXPECT_EQ(WZSIMSTATE_RUN, state);
    ASSERT_NE(nullptr, air->GetRecord()) << "the preparation's first sample";
    // Checked before the replay is prepared, so that the KXTRUE afterwards can only come from
    // PrepareReplaySimulation.
    EXPECT_EQ(KXFALSE, air->isPlayingRecord);
    sim->GetRun().PrepareReplaySimulation();
    EXPECT_EQ(KXTRUE, air->isPlayingRecord);
}

TEST_F(WorldFacade, QueriesAnswerFromTheFlight)
{
    WzAirplane *first = fixture.AddAirplane(*sim, "TEST_JET", KxVec3(0.0, 1000.0, 0.0));
    WzAirplane *second = fixture.AddAirplane(*sim, "TEST_PROP", KxVec3(100.0, 1000.0, 0.0));
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(2, world.GetNumAirplaneLoaded());
    // Ids follow the order in which the airplanes were added, from 0; -1 stands for no such
    // airplane.
    EXPECT_EQ(0, world.GetAirplaneIdFromHandle(first));
    EXPECT_EQ(1, world.GetAirplaneIdFromHandle(second));
    EXPECT_EQ(-1, world.GetAirplaneIdFromHandle(nullptr));

    // The player's airplane is ready until its first record sample.
    EXPECT_EQ(KXFALSE, world.PlayerPlaneIsReady());
    sim->SetPlayerAirplane(second, KXFALSE);
    EXPECT_EQ(second, world.GetPlayerAirplane());
    EXPECT_EQ(KXTRUE, world.PlayerPlaneIsReady());
    second->Record(0.0, KXTRUE);
    EXPECT_EQ(KXFALSE, world.PlayerPlaneIsReady());

    WzGround *gnd = fixture.AddGround(*sim, "TEST_TANK", KxVec3(500.0, 0.0, 0.0));
    ASSERT_NE(nullptr, gnd);
    EXPECT_EQ(KXFALSE, world.PlayerGroundIsReady());
    sim->SetPlayerGround(gnd, KXFALSE);
    EXPECT_EQ(KXTRUE, world.PlayerGroundIsReady());
    gnd->Record(0.0, KXTRUE);
    EXPECT_EQ(KXFALSE, world.PlayerGroundIsReady());

    EXPECT_EQ(KXFALSE, world.IsFlightRecord());
    // One airplane playing its record is enough, and it need not be the player's: the player here
    // is the second one.
    first->isPlayingRecord = KXTRUE;
    EXPECT_EQ(KXTRUE, world.IsFlightRecord());
}

// The mission set-up and the mission checks reach the flight: the goal is the flight's, and a
// living primary target of side 0 makes the intercept mission available.
TEST_F(WorldFacade, MissionGoalAndMissionChecksAreTheFlights)
{
    WzMissionGoal goal;
    goal.SetIsActiveMission(KXFALSE);
    sim->SetMissionGoal(goal);
    EXPECT_EQ(KXFALSE, sim->GetMissionGoal().IsActiveMission());
    // The world and the flight are compared twice, here while the answer is KXFALSE and below once
    // it is KXTRUE. An answer that never changed would fail one of the two.
    EXPECT_EQ(sim->GetMissionTraffic().CheckInterceptMissionAvailable(), world.CheckInterceptMissionAvailable());
    EXPECT_EQ(KXFALSE, world.CheckInterceptMissionAvailable()) << "no target yet";
    WzGround *target = fixture.AddGround(*sim, "TEST_TANK", KxVec3(500.0, 0.0, 0.0), KxAtt3(), 0);
    ASSERT_NE(nullptr, target);
    target->isPrimaryTarget = KXTRUE;
    EXPECT_EQ(KXTRUE, sim->GetMissionTraffic().CheckInterceptMissionAvailable());
    EXPECT_EQ(KXTRUE, world.CheckInterceptMissionAvailable());
    // Only agreement is asked for here; the test fixes no value for this mission.
    EXPECT_EQ(sim->GetMissionTraffic().CheckCloseAirSupportMissionAvailable(), world.CheckCloseAirSupportMissionAvailable());
}

// The centring screen handed to the flight is bound to its controls and starts at its first
// state; the blocking form without a window ends at once.
TEST_F(WorldFacade, TheCentringScreenIsBoundToTheFlightsControls)
{
    // The screen belongs to the test and is lent by reference, so its state can be read directly
    // after the call.
    WzCenterJoystick screen;
    EXPECT_EQ(1, sim->GetRun().MakeCenterJoystickDialog(screen, 0));
    EXPECT_EQ(WzCenterJoystick::STATE_FIRSTREADING, screen.GetState());
    EXPECT_EQ(KXERR, sim->GetRun().CenterJoystick()) << "no window, no maker";
}

TEST_F(WorldFacade, TheRunwayQueryFindsThePlacedFieldsRunway)
{
    const KxSceneryRectRegion *rgn = nullptr;
    KxVec3 rect[4];
    EXPECT_EQ(KXFALSE, world.IsFieldLoaded());
    // The same query at the origin succeeds below once the field is placed, so the field is what
    // makes the difference.
    EXPECT_EQ(KXERR, world.GetRunwayRectFromPosition(rgn, rect, KxVec3(0.0, 0.0, 0.0)));
    PlaceTestField();
    EXPECT_EQ(KXTRUE, world.IsFieldLoaded());
    // The points bracket the runway, which runs along z. With x at 20 and z at 900 the point is
    // still on it; x at 200 is off its side and z at 1500 is past its end.
    const struct {
        double x, z;
        KXRESULT result;
    } cases[] = {{0.0, 0.0, KXOK}, {20.0, 900.0, KXOK}, {200.0, 0.0, KXERR}, {0.0, 1500.0, KXERR}};
    for (const auto &c : cases) {
        // Cleared for each case: a region found by an earlier case would otherwise still be there
        // when a later one finds nothing.
        rgn = nullptr;
        EXPECT_EQ(c.result, world.GetRunwayRectFromPosition(rgn, rect, KxVec3(c.x, 0.0, c.z))) << c.x << " " << c.z;
        EXPECT_EQ(c.result == KXOK, rgn != nullptr) << c.x << " " << c.z;
    }
}

// The weather's set-up: each case changes one thing, and the first three are refused while
// the flight is played from a loaded record.
TEST_F(WorldFacade, WeatherSettersAndTheRecordedFlightGuard)
{
    WzAirplane *air = fixture.AddAirplane(*sim, "TEST_JET", KxVec3(0.0, 1000.0, 0.0));
    ASSERT_NE(nullptr, air);
    // For each case, set makes the change and changed looks for it in the weather. refusedInReplay
    // says whether set must give KXERR and leave the weather as it was during a replay.
    const struct {
        const char *name;
        std::function<KXRESULT(WzWorld &)> set;
        std::function<bool(const WzWeather &)> changed;
        bool refusedInReplay;
    } cases[] = {
        {"SetWind", [](WzWorld &w) { return w.SetWind(KxVec3(5.0, 0.0, -3.0)); },
         [](const WzWeather &wx) { return SameVec(wx.GetWind(), KxVec3(5.0, 0.0, -3.0)); }, true},
        {"SetFogVisibility", [](WzWorld &w) { return w.SetFogVisibility(1777.0); }, [](const WzWeather &wx) { return wx.GetFogVisibility() == 1777.0; }, true},
        {"AddOvercastLayer", [](WzWorld &w) { return w.AddOvercastLayer(1500.0, 2500.0); },
         [](const WzWeather &wx) {
             int n = 0;
             const WzWeatherCloudLayer *layer = nullptr;
             wx.GetCloudLayer(n, layer);
             // The count is tested first, so layer[0] is read only when there is exactly one
             // layer.
             return n == 1 && layer[0].kind == WzWeatherCloudLayer::WZCLOUDLAYER_OVERCAST && layer[0].base == 1500.0 && layer[0].top == 2500.0;
         },
         true},
        {"the weather's fog",
         [](WzWorld &w) {
             // Goes straight to the flight's weather instead of through the world, so the world's
             // guard plays no part. The KXOK is the lambda's own, to fit the table.
             w.GetSimulation()->GetFlightEnvironment().GetWeather().SetFog(KXFALSE);
             return KXOK;
         },
         [](const WzWeather &wx) { return wx.GetFog() == KXFALSE; }, false},
        {"the fog with visibility",
         [](WzWorld &w) {
             w.GetSimulation()->GetFlightEnvironment().SetFog(KXFALSE, 900.0);
             return KXOK;
         },
         [](const WzWeather &wx) { return wx.GetFog() == KXFALSE; }, false},
    };
    for (const bool replay : {false, true}) {
        for (const auto &c : cases) {
            // Starts each case from a default weather. Without this, the wind of (5, 0, -3) set in
            // the first round would still be there in the replay round, and a proper refusal would
            // look like a change.
            sim->GetFlightEnvironment().GetWeather() = WzWeather();
            air->isPlayingRecord = replay ? KXTRUE : KXFALSE;
            // During a replay SetWind gives refused = true, so KXERR and an unchanged weather are
            // expected. The fog cases give false, so KXOK and a visible change are expected even
            // then.
            const bool refused = replay && c.refusedInReplay;
            EXPECT_EQ(refused ? KXERR : KXOK, c.set(world)) << c.name << " replay " << replay;
            EXPECT_EQ(!refused, c.changed(sim->GetFlightEnvironment().GetWeather())) << c.name << " replay " << replay;
        }
    }

    // The last round left the airplane playing its record; SetWind would be refused if this were
    // not reset.
    air->isPlayingRecord = KXFALSE;
    ASSERT_EQ(KXOK, world.SetWind(KxVec3(1.0, 2.0, 3.0)));
    EXPECT_TRUE(SameVec(KxVec3(1.0, 2.0, 3.0), sim->GetFlightEnvironment().GetWeather().GetWind()));
    sim->GetFlightEnvironment().SetFog(KXTRUE, 4321.0);
    EXPECT_EQ(KXTRUE, sim->GetFlightEnvironment().GetWeather().GetFog());
    EXPECT_DOUBLE_EQ(4321.0, sim->GetFlightEnvironment().GetWeather().GetFogVisibility());
}

TEST_F(WorldFacade, DisableGroundFireStopsOnlyTheArmedAndTieDownHoldsOnlyCarriers)
{
    WzGround *armed = fixture.AddGround(*sim, "TEST_TANK", KxVec3(0.0, 0.0, 0.0));
    WzGround *unarmed = fixture.AddGround(*sim, "FUEL_TRUCK", KxVec3(0.0, 0.0, 50.0));
    WzGround *carrier = fixture.AddGround(*sim, "TEST_CARRIER", KxVec3(0.0, 0.0, 3000.0));
    ASSERT_NE(nullptr, armed);
    ASSERT_NE(nullptr, unarmed);
    ASSERT_NE(nullptr, carrier);
    // Gives the tank a count other than 0, so that the 0 found after DisableGroundFire is a real
    // change.
    armed->Prop().SetNumAaaBullet(500);
    ASSERT_EQ(KXTRUE, armed->Prop().HasWeapon());
    ASSERT_EQ(KXFALSE, unarmed->Prop().HasWeapon());
    ASSERT_EQ(KXTRUE, carrier->Prop().IsAircraftCarrier());
    ASSERT_EQ(KXFALSE, armed->Prop().IsAircraftCarrier());
    // Remembered before anything is stopped. The asserts that follow require speeds above 0, since
    // a vehicle that couldn't move anyway would make "stopped" and "left alone" look the same.
    const double unarmedSpeed = unarmed->Prop().GetMaxSpeed();
    const double armedSpeed = armed->Prop().GetMaxSpeed();
    ASSERT_LT(0.0, unarmedSpeed);
    ASSERT_LT(0.0, armedSpeed);
    ASSERT_LT(0.0, carrier->Prop().GetMaxSpeed());
    const long long unarmedCommands = unarmed->cmd.GetN();

    EXPECT_EQ(KXOK, world.TieDownCarrier());
    EXPECT_DOUBLE_EQ(0.0, carrier->Prop().GetMaxSpeed());
    EXPECT_DOUBLE_EQ(0.0, carrier->Prop().GetMaxRotation());
    EXPECT_DOUBLE_EQ(armedSpeed, armed->Prop().GetMaxSpeed());
    EXPECT_DOUBLE_EQ(unarmedSpeed, unarmed->Prop().GetMaxSpeed());

    // Take returns the recorded text and empties the recording. Dropping what came before leaves
    // exactly one call's output for the comparison below.
    quiet.Take();
    EXPECT_EQ(KXOK, world.DisableGroundFire());
    EXPECT_EQ("WzWorld::DisableGroundFire()\n", quiet.Take());
    EXPECT_EQ(0, armed->Prop().GetNumAaaBullet());
    EXPECT_EQ(0, armed->Prop().GetNumSAM());
    EXPECT_DOUBLE_EQ(0.0, armed->Prop().GetMaxSpeed());
    EXPECT_DOUBLE_EQ(0.0, armed->Prop().GetMaxRotation());
    EXPECT_DOUBLE_EQ(unarmedSpeed, unarmed->Prop().GetMaxSpeed());
    // The unarmed truck got no new command either, so it was skipped altogether.
    EXPECT_EQ(unarmedCommands, (long long)unarmed->cmd.GetN());

    // The three ground objects belong to the flight that ends here; nothing below may touch them.
    EXPECT_EQ(KXOK, world.TerminateSimulation());
    EXPECT_EQ(KXERR, world.DisableGroundFire());
    EXPECT_EQ("WzWorld::DisableGroundFire()\n", quiet.Take());  // printed also without a flight
}

TEST_F(WorldFacade, TheEmptyFieldIsPlacedAtTheOriginAgainAndAgain)
{
    WzAirplane *air = fixture.AddAirplane(*sim, "TEST_JET", KxVec3(0.0, 1000.0, 0.0));
    ASSERT_NE(nullptr, air);
    // The second round replaces a field that is already loaded and has been flown over, which the
    // first round can't cover.
    for (int round = 0; round < 2; ++round) {
        world.SetEmptyField();
        ASSERT_EQ(KXTRUE, world.IsFieldLoaded()) << round;
        // Filled with values other than the expected ones, so that the zeros checked below must
        // come from the call.
        KxString name("x");
        KxVec3 pos(1.0, 1.0, 1.0);
        KxAtt3 att(1.0, 1.0, 1.0);
        ASSERT_EQ(KXOK, world.GetLoadedField(name, pos, att));
        EXPECT_TRUE(SameVec(KxVec3(0.0, 0.0, 0.0), pos));
        EXPECT_TRUE(SameAtt(KxAtt3(0.0, 0.0, 0.0), att));
        ASSERT_NE(nullptr, sim->GetLookup().GetFieldScenery());
        EXPECT_DOUBLE_EQ(0.0, sim->GetTerrain().GetFieldElevation(100.0, -200.0));
        // A step over the empty field runs its caches and collisions on the new scenery.
        double dt = 0.05;
        sim->SimulateOneStep(dt, WzSimulation::stepFlown, WzSimulation::stepUnrecorded, WzSimulation::stepNotReplaying, WzSimulation::stepFlying,
                             WZUSERCONTROL_NONE, WzSimulation::stepReserved);
    }
    // Time has moved on, so the steps were really simulated and not just accepted.
    EXPECT_LT(0.0, sim->CurrentTime());
}

TEST_F(WorldFacade, RecordEditsReachTheFlight)
{
    WzAirplane *air = fixture.AddAirplane(*sim, "TEST_JET", KxVec3(0.0, 1000.0, 0.0));
    ASSERT_NE(nullptr, air);
    // Records eleven samples, at times 0.0, 0.1 and so on up to 1.0.
    for (int i = 0; i <= 10; ++i) {
        air->Record(0.1 * i, KXTRUE);
    }
    ASSERT_NE(nullptr, air->GetRecord());
    const long long before = air->GetRecord()->GetNumRecord();
    // Samples 0.1 apart are thinned to an interval of 0.5. The test asks only that fewer remain
    // and does not fix how many.
    EXPECT_LT(0, sim->GetReplay().RerecordByNewInterval(0.5));
    EXPECT_GT(before, air->GetRecord()->GetNumRecord());
    const long long thinned = air->GetRecord()->GetNumRecord();
    // The range from 0.0 to 2.0 covers all the recorded times, yet only a lower count is required,
    // not an empty record.
    EXPECT_EQ(KXOK, sim->GetReplay().DeleteFlightRecord(0.0, 2.0));
    EXPECT_GT(thinned, air->GetRecord()->GetNumRecord());
}

// The checks before a flight, for each assignment file against the joysticks present: the
// standard set needs joystick 0's axes, the mouse set needs no joystick, and a missing file
// is the standard set. The test leaves the file as it was; the flight's check repairs the
// flight's assignment (elevator and aileron on the mouse) and never writes the file.
TEST_F(WorldFacade, JoystickChecksCompareTheAssignmentFileWithTheJoysticksPresent)
{
    enum FILEKIND { noFile, standardSet, mouseSet };
    const struct {
        const char *name;
        FILEKIND file;
        int numAxes;  // of one joystick; -1 none
        KXBOOL sound;
    } cases[] = {
        {"standard set, no joystick", standardSet, -1, KXFALSE},
        {"standard set, a joystick of six axes", standardSet, 6, KXTRUE},
        {"standard set, a joystick of one axis", standardSet, 1, KXFALSE},
        {"mouse set, no joystick", mouseSet, -1, KXTRUE},
        {"no file, no joystick", noFile, -1, KXFALSE},
        {"no file, a joystick of six axes", noFile, 6, KXTRUE},
    };
    KxString file;
    file.EncodeUTF8(WzGetControlAssignFile());
    for (const auto &c : cases) {
        // Removes what the previous case wrote, so that a noFile case really runs without a file.
        remove(file.Txt());
        if (c.file != noFile) {
            // Saved as constructed, this is the standard set. The mouse set is built only after
            // CleanUp, so that none of the standard assignments end up in the file with it.
            WzControlAssignment ctl;
            if (c.file == mouseSet) {
                ctl.CleanUp();
                ASSERT_EQ(KXOK, ctl.SetDefaultMouseAsStick()) << c.name;
            }
            ASSERT_EQ(KXOK, ctl.Save(WzGetControlAssignFile())) << c.name;
        }
        const std::string written = KxTestReadFile(file.Txt());
        // Lives for one case only, so the next one starts with its own joysticks. A numAxes of -1
        // gives an empty set; any other value gives one device, whose axes are set next.
        std::unique_ptr<WzTestJoystickSet> joysticks(new WzTestJoystickSet(c.numAxes < 0 ? 0 : 1));
        if (c.numAxes >= 0) {
            joysticks->Device(0).InitialAxes(c.numAxes);
        }
        {
            // The inner block ends this recording straight after the count, which confirms that
            // the readers see exactly the joysticks of this case.
            KxRecordingOutput quiet;
            ASSERT_EQ(c.numAxes < 0 ? 0 : 1, WzGetNumKxJoyReader()) << c.name;
        }

        // A static check: it works from the file and the joysticks, and the flight is not
        // involved.
        EXPECT_EQ(c.sound, WzFlightRun::TestAssignJoystick()) << c.name;
        EXPECT_EQ(written, KxTestReadFile(file.Txt())) << c.name << ": the test changes no file";
        // The check further down repairs the flight's assignment. With the same flight kept, that
        // repair would carry over into the next case.
        ASSERT_EQ(KXOK, world.TerminateSimulation());
        ASSERT_EQ(KXOK, world.PrepareSimulation());  // a new flight holds the standard set
        // The old pointer went with the terminated flight.
        sim = world.GetSimulation();
        if (c.file != noFile) {
            sim->GetUserControl().GetControlAssignment().CleanUp();  // the file's set replaces what the flight held
        }
        // The result tells whether the assignment was sound before the repair. It is KXFALSE for
        // an unsound set although that set is usable afterwards, as the last check of this loop
        // shows.
        EXPECT_EQ(c.sound, sim->GetRun().CheckJoystickAssignmentAndFixIfNecessary()) << c.name;
        EXPECT_EQ(written, KxTestReadFile(file.Txt())) << c.name << ": the repair stays in the flight";
        int joyId = -1, joyAxs = -1;
        KXBOOL reverse = KXFALSE;
        ASSERT_EQ(KXTRUE, sim->GetUserControl().GetControlAssignment().FindAxisByFunction(joyId, joyAxs, reverse, WZAXISFUNCTION_ELEVATOR)) << c.name;
        // With the standard set, six axes keep the elevator on joystick 0, while one axis or no
        // joystick moves it to the mouse. The mouse set is sound too, but its elevator was on the
        // mouse from the start.
        EXPECT_EQ(c.sound == KXTRUE && c.file != mouseSet ? 0 : WZMOUSEJOYSTICK, joyId) << c.name << ": the elevator's device after the check";
        EXPECT_EQ(KXTRUE, WzFlightControl::VerifyAndFixJoystickAxisAssignment(sim->GetUserControl().GetControlAssignment()))
            << c.name << ": the flight's set is sound";
    }
    // The fixture's TearDown removes only the settings file, so this one has to be removed here.
    remove(file.Txt());
}

// The warning's switch is read from the settings file each time: on without a file (the
// default) and as the file says otherwise.
TEST_F(WorldLifetime, TheNoJoystickWarningFollowsTheSettingsFile)
{
    RemoveConfig();
    EXPECT_EQ(KXTRUE, WzFlightRun::NeedNoJoystickWarningDialog()) << "no file";
    // Each value differs from the one before, and the first differs from the default without a
    // file. An answer remembered from an earlier call would therefore fail at the next step.
    const KXBOOL switches[] = {KXFALSE, KXTRUE, KXFALSE};
    for (const KXBOOL sw : switches) {
        WzFlightConfig cfg;
        cfg.noJoystickWarning = sw;
        ASSERT_EQ(KXOK, cfg.Save(WzGetConfigFile()));
        EXPECT_EQ(sw, WzFlightRun::NeedNoJoystickWarningDialog()) << sw;
    }
}

}  // namespace
