/*
 * Checks which aircraft troubles a reliability allows, how often one strikes the boarded airplane,
 * what several of them do to controls and event list, and which engine and warning sounds are
 * chosen. The trouble tests read their results from captured output lines, from the airplane's
 * property and from the recorded events; the sound tests ask for the decision directly and mostly
 * run from tables. Time does not pass by itself: a test sets the clock or flies frames. Captured
 * output and plug-in sounds are emptied by each look, so a test looks once before the step it
 * wants to observe. Tests that count random results seed the generator first to make them
 * repeatable.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "ai/wzautotestpilot.h"
#include "app/wzrandom.h"
#include "app/wzsound.h"
#include "base/tests/kxrecordingoutput.h"
#include "os/tests/ostest_support.h"
#include "sim/tests/simstep_support.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzflightrun.h"
#include "sim/wzflightevents.h"
#include "sim/wzflightusercontrol.h"
#include "sim/wzinflightmenus.h"
#include "sim/wzflightreplay.h"
#include "sim/wzflightsounds.h"
#include "sim/wzflighttroubles.h"
#include "sim/wzsimulation.h"

namespace {

// The number of lines of the text that are exactly line.
int CountTroubleLines(const std::string &text, const std::string &line)
{
    int n = 0;
    for (const std::string &l : TextLines(text)) {
        n += (l == line ? 1 : 0);
    }
    return n;
}

// The list grows as the reliability falls, and its order counts because the vectors are compared
// element by element: at 55 the troubles 4, 5 and 6 stand after 7 and 8. From 100 upwards the list
// is empty, and 99 already allows trouble 0.
TEST(SimAircraftTrouble, TheReliabilityDecidesWhichTroublesArePossible)
{
    const struct {
        int reliability;
        std::vector<int> troubles;
    } cases[] = {
        {100, {}},
        {150, {}},
        {99, {0}},
        {95, {0}},
        {90, {0}},
        {85, {0, 1, 2, 3}},
        {75, {0, 1, 2, 3, 7, 8}},
        {55, {0, 1, 2, 3, 7, 8, 4, 5, 6}},
        {0, {0, 1, 2, 3, 7, 8, 4, 5, 6, 9, 10, 11, 12, 13}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.reliability);
        const KxArray<WZAIRCRAFTTROUBLE, 16> possible = WzFlightTroubles::PossibleAircraftTrouble(c.reliability);
        // Copied into a std::vector so that length and order are compared in one go and a mismatch
        // prints both lists.
        std::vector<int> got(possible.begin(), possible.end());
        EXPECT_EQ(c.troubles, got);
    }
}

// With reliability 85 the four possible troubles come about equally often.
TEST(SimAircraftTrouble, ARandomTroubleIsDrawnEvenlyFromThePossibleOnes)
{
    // Each trouble sent here prints one line, so the captured text serves as the tally of the
    // draws.
    KxRecordingOutput output;
    StepFlight flight(1, 0);
    // A fixed seed keeps the counts the same from run to run; without it the tolerance below could
    // be missed by chance.
    WzSeedRandom(62);
    const int draws = 2000;
    for (int i = 0; i < draws; ++i) {
        flight.sim->GetTroubles().SendAircraftRandomTrouble(*flight.air[0], 85, KXFALSE);
    }
    const std::string text = output.Take();
    int total = 0;
    for (const char *line : {"Landing Gear Lock", "Auto pilot failure.", "Flaps inop", "Radar inop"}) {
        SCOPED_TRACE(line);
        const int n = CountTroubleLines(text, line);
        // With 2000 draws each line is expected 500 times, give or take 100. The standard
        // deviation of an even draw is about 19, so only a clearly uneven choice fails.
        EXPECT_NEAR(draws / 4, n, draws / 20);
        total += n;
    }
    // Each draw must have printed exactly one of the four lines: a fifth kind of trouble, or a
    // draw without effect, would leave the total below 2000.
    EXPECT_EQ(draws, total) << "no other trouble";
    EXPECT_EQ(0, flight.sim->GetEvents().GetEventStore().GetNumEvent()) << "nothing recorded when not asked";

    // Recording is asked for here, but a reliability of 100 has an empty list of possible
    // troubles, so there is nothing to draw. The Take above emptied the output, so any text now
    // would come from this call.
    flight.sim->GetTroubles().SendAircraftRandomTrouble(*flight.air[0], 100, KXTRUE);
    EXPECT_EQ("", output.Take()) << "a reliable airplane never fails";
}

// The interval is tested first with a chance of 1, then the chance with calls spaced so that each
// one is a due check. The chance of a check is the frequency divided by 360, so 3.6 gives 0.01.
TEST(SimAircraftTrouble, ChecksComeEveryTwentySecondsWithTheFrequencysChance)
{
    KxRecordingOutput output;
    StepFlight flight(1, 0);
    WzSimulation &sim = *flight.sim;
    sim.SetPlayerAirplane(flight.air[0], KXFALSE);
    sim.GetConfig().reliability = 95;  // the gear lock only: nothing recorded, one line each

    // Frequency 360: every check gives a trouble, so the output shows when checks happen.
    sim.GetConfig().troubleFrequency = 360.0;
    // The clock must pass 10 s before the first check. That check falls at 10.5, so 30.4 (19.9 s
    // later) is too early and 30.6 (20.1 s later) is due; counted from 30.6, 50.0 is again too
    // early.
    const struct {
        double clock;
        bool checked;
    } schedule[] = {{10.0, false}, {10.5, true}, {30.4, false}, {30.6, true}, {50.0, false}};
    for (const auto &s : schedule) {
        SCOPED_TRACE(s.clock);
        sim.SetClock(s.clock);
        sim.GetTroubles().SimPlayerAircraftGetTrouble();
        EXPECT_EQ(s.checked ? "Landing Gear Lock\n" : "", output.Take());
    }

    // Frequency 3.6: one check in a hundred.
    sim.GetConfig().troubleFrequency = 3.6;
    WzSeedRandom(2026);
    const int checks = 20000;
    double t = 100.0;
    // A step of 20.001 s is just over the interval, so no call is skipped as too early. The start
    // at 100 s is also more than 20 s after the last check at 30.6.
    for (int i = 0; i < checks; ++i, t += 20.001) {
        sim.SetClock(t);
        sim.GetTroubles().SimPlayerAircraftGetTrouble();
    }
    // 20000 checks at 0.01 give about 200 troubles, and 50 either way are accepted; the standard
    // deviation is about 14.
    EXPECT_NEAR(checks / 100, CountTroubleLines(output.Take(), "Landing Gear Lock"), checks / 400);

    sim.GetConfig().troubleFrequency = 0.0;
    // The time t runs on from the loop before, so these 100 calls are due checks as well. Starting
    // again from a smaller time could give silence merely because no check was due.
    for (int i = 0; i < 100; ++i, t += 20.001) {
        sim.SetClock(t);
        sim.GetTroubles().SimPlayerAircraftGetTrouble();
    }
    EXPECT_EQ("", output.Take()) << "frequency 0 never";
}

// A working directory with the app folder's recording sound plug-in loaded from its plug-in
// directory; the one-time sounds it heard since the last look.
class RecordingSoundPlugIn {
public:
    // The plug-in is looked for below the working directory, so the directory is changed for the
    // loading and put back afterwards. Failures are reported with EXPECT because the ASSERT macros
    // return from their function, which a constructor does not allow.
    RecordingSoundPlugIn()
    {
        char cwd[4096];
        EXPECT_NE(nullptr, getcwd(cwd, sizeof(cwd)));
        EXPECT_EQ(0, chdir(dir.Path().c_str()));
        EXPECT_EQ(0, mkdir("plugin", 0755));
        // A relative target would be resolved from the plugin directory, where the link lies, and
        // not from the directory the test was started in.
        EXPECT_EQ(0, symlink(KX_TEST_SOUND_PLUGIN, "plugin/libsndKarvelon64.so"));
        {
            KxRecordingOutput quiet;
            WzSoundInitialize();
        }
        // RTLD_NOLOAD loads nothing: it gives a handle only if the sound layer has already loaded
        // this library, and null otherwise. The path is relative, so this must come before the
        // change back to the old directory. The handle counts as a reference of its own, which the
        // destructor releases.
        handle = dlopen("./plugin/libsndKarvelon64.so", RTLD_NOW | RTLD_NOLOAD);
        EXPECT_EQ(0, chdir(cwd));
    }
    ~RecordingSoundPlugIn()
    {
        // The sound layer shuts down first, while the handle still keeps the library in memory.
        WzSoundTerminate();
        if (handle != nullptr) {
            dlclose(handle);
        }
    }
    std::string Take(void)
    {
        // The function is looked up by name at each call; a missing plug-in or symbol gives null
        // and leads to the "(no plug-in)" text, which then fails the comparisons of the tests.
        const auto log = reinterpret_cast<const char *(*)(void)>(handle != nullptr ? dlsym(handle, "WzTestPlugInLog") : nullptr);
        const std::string text = (log != nullptr ? log() : "(no plug-in)");
        // The plug-in's log is cumulative, so only the part after the length seen last time is
        // new: after a log of 10 characters, the next call starts at index 10. The log must never
        // get shorter, since substr throws when the start lies past the end.
        const std::string news = text.substr(taken);
        taken = text.size();
        return news;
    }

private:
    KxTestDir dir;
    void *handle = nullptr;
    size_t taken = 0;
};

// One frame of 0.1 s after another, the user's controls applied.
void FlyTroubleFrames(WzSimulation &sim, int n)
{
    for (int i = 0; i < n; ++i) {
        // Set anew for each frame, so every step starts from 0.1 s.
        double dt = 0.1;
        sim.SimulateOneStep(dt, WzSimulation::stepFlown, WzSimulation::stepUnrecorded, WzSimulation::stepNotReplaying, WzSimulation::stepFlying,
                            WZUSERCONTROL_FULL, WzSimulation::stepReserved);
    }
}

// Height decides the form of the lock. At 50 m the lever stays at 1.0 and the next gear button
// brings it only to 0.2; at 1000 m the lever jumps to 0.6 at once, and the button then moves it to
// 0.0. The third row moves the lever to the same 0.6 by hand and is heard, which shows that the
// silence of the second belongs to the trouble and not to the movement.
TEST(SimAircraftTrouble, TheGearLockStopsTheGearPartWay)
{
    KxRecordingOutput quiet;
    RecordingSoundPlugIn sound;
    const struct {
        const char *what;
        double height;  // m
        bool trouble;   // else the user moves the lever to where the trouble would
        double leverAfterTrouble;
        double leverAfterButton;  // the next gear button
        const char *sounds;       // one-time sounds while the gear moves
    } cases[] = {
        {"just off the runway: the first retraction stops at 0.2", 50.0, true, 1.0, 0.2, "OneTime 8;"},
        {"at 1000 m with the gear down: stuck at 0.6 at once, silently", 1000.0, true, 0.6, 0.0, ""},
        {"the lever moved to 0.6 by the user sounds", 1000.0, false, 0.6, 0.0, "OneTime 8;"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        StepFlight flight(0, 0);
        WzSimulation &sim = *flight.sim;
        WzAirplane *air = flight.AddJet(KxVec3(0.0, c.height, 0.0));
        sim.SetPlayerAirplane(air, KXFALSE);
        // Frequency 0 keeps random troubles out of the frames flown below, so the one sent by hand
        // is the only one.
        sim.GetConfig().troubleFrequency = 0.0;
        sim.GetRun().PrepareRunSimulation();
        sim.GetUserInput().ctlLandingGear = 1.0;
        FlyTroubleFrames(sim, 2);
        ASSERT_DOUBLE_EQ(1.0, air->Prop().GetLandingGear());
        // Drops what was heard while the flight was set up, so that the later looks hold only the
        // sounds of the gear movement under test.
        sound.Take();

        if (c.trouble) {
            sim.GetTroubles().SendAircraftTrouble(*air, WZTROUBLE_GEARLOCK, KXTRUE);
        } else {
            sim.GetUserInput().ctlLandingGear = 0.6;
        }
        EXPECT_DOUBLE_EQ(c.leverAfterTrouble, sim.GetUserInput().ctlLandingGear);
        // In the high cases the lever has already moved, so the gear is given 30 frames, 3 s, to
        // follow it before the button is pressed. In the low case the lever is still at 1.0 and
        // there is nothing to watch until the button starts the retraction.
        if (c.height > 100.0) {
            FlyTroubleFrames(sim, 30);
            EXPECT_NEAR(0.6, air->Prop().GetLandingGear(), 0.01);
            EXPECT_EQ(c.sounds, sound.Take());
        }
        sim.GetUserControl().SimProcessButtonFunction(WZBUTTONFUNCTION_LANDINGGEAR, WZUSERCONTROL_FULL);
        EXPECT_DOUBLE_EQ(c.leverAfterButton, sim.GetUserInput().ctlLandingGear);
        if (c.height < 100.0) {
            FlyTroubleFrames(sim, 5);
            // "OneTime 8;" is 10 characters long, so only the first sound is compared and later
            // ones in these frames do not matter.
            EXPECT_EQ(c.sounds, sound.Take().substr(0, 10)) << "the retraction is heard";
        }
        EXPECT_EQ(0, sim.GetEvents().GetEventStore().GetNumEvent()) << "the gear lock is not recorded";
    }
}

TEST(SimAircraftTrouble, AnAutopilotFailureRemovesThePilotAndIsRecorded)
{
    KxRecordingOutput output;
    SimulationFixture fixture;
    std::unique_ptr<WzSimulation> sim = fixture.MakeSimulation(1, 0);
    WzAirplane *air = sim->FindNextAirplane(nullptr);
    sim->SetPlayerAirplane(air, KXFALSE);
    ASSERT_EQ(KXTRUE, air->AddAutoPilot(WzAutoTestPilot::Create()));
    // Empties the output of the setup, so that the next look holds the failure line alone.
    output.Take();
    sim->SetClock(42.0);
    sim->GetTroubles().SendAircraftTrouble(*air, WZTROUBLE_AUTOPILOT, KXTRUE);
    EXPECT_EQ("Auto pilot failure.\n", output.Take());
    EXPECT_EQ(nullptr, air->GetAutopilot());
    EXPECT_EQ(KXTRUE, air->Prop().CheckAutoPilotInop());
    ASSERT_EQ(1, sim->GetEvents().GetEventStore().GetNumEvent());
    // The failure is stored as a command text together with the airplane's search key and the
    // clock, which is what a replay needs to send it to the same airplane at the same time.
    const WzSimulationEvent &e = sim->GetEvents().GetEventStore().GetEvent(0);
    EXPECT_EQ(WZSIMEVENT_AIRCMD, e.eventType);
    EXPECT_STREQ("MALFUNCT AUTO", e.str.Txt());
    EXPECT_EQ(air->SearchKey(), e.objKey);
    EXPECT_DOUBLE_EQ(42.0, e.eventTime);

    // With the autopilot failed, asking for its dialog puts a message on show. The check for an
    // empty list must stop the test, because back() on an empty vector is undefined.
    sim->GetInFlightMenus().ToggleAutoPilotDialog();
    const std::vector<std::wstring> shown = ShownTimedMessages(*sim);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(L"AUTO PILOT MALFUNCTION", shown.back());
}

// The commands a trouble records carry the readings of their moment and come back when the
// event list is played again.
TEST(SimAircraftTrouble, RecordedCommandsAreReplayed)
{
    KxRecordingOutput quiet;
    StepFlight flight(1, 0);
    WzSimulation &sim = *flight.sim;
    WzAirplane &air = *flight.air[0];
    // Three different values, one of them negative, show in the recorded text that each reading
    // lands in its own place, with two decimals.
    air.Prop().SetAttitude(KxAtt3(0.1, 0.2, -0.3));
    sim.SetClock(5.0);
    sim.GetTroubles().SendAircraftTrouble(air, WZTROUBLE_ATTITUDE, KXTRUE);
    sim.GetTroubles().SendAircraftTrouble(air, WZTROUBLE_POWER30, KXTRUE);
    sim.GetTroubles().SendAircraftTrouble(air, (WZAIRCRAFTTROUBLE)14, KXTRUE);
    ASSERT_EQ(2, sim.GetEvents().GetEventStore().GetNumEvent()) << "a value outside 0 to 13 does nothing";
    EXPECT_STREQ("MALFUNCT ATTITUDE 0.10rad 0.20rad -0.30rad", sim.GetEvents().GetEventStore().GetEvent(0).str.Txt());
    EXPECT_STREQ("MALFUNCT POWER 0.3", sim.GetEvents().GetEventStore().GetEvent(1).str.Txt());
    ASSERT_EQ(KXTRUE, air.Prop().CheckAttitudeIndicatorInop());

    // Takes the failure away by hand, so that the indicator can only fail again through the
    // replayed event.
    air.Prop().ClearMalfunction();
    sim.GetRun().AfterSimulation();  // the flight's end sorts the events it added
    // The order matters: the events are sorted first, then the position in the list is set back to
    // time 0, then the list is played. The event lies at 5.0 s, so playing up to 4.9 leaves the
    // indicator working and playing up to 5.1 makes it fail.
    sim.GetReplay().SimSeekNextEventPointereToCurrentTime(0.0);
    sim.GetEvents().SimPlayTimedEvent(4.9);
    EXPECT_EQ(KXFALSE, air.Prop().CheckAttitudeIndicatorInop());
    sim.GetEvents().SimPlayTimedEvent(5.1);
    EXPECT_EQ(KXTRUE, air.Prop().CheckAttitudeIndicatorInop());
}

// A trouble cleared sends its repair command (recorded on request); the gear lock has none.
TEST(SimAircraftTrouble, ClearingATroubleRepairsItAndIsRecordedOnRequest)
{
    KxRecordingOutput quiet;
    StepFlight flight(1, 0);
    WzSimulation &sim = *flight.sim;
    WzAirplane &air = *flight.air[0];
    // The member pointer names the check that shows the trouble's effect. Where it is null, no
    // trouble is sent beforehand, and the row only shows that clearing records nothing even when
    // recording is asked for.
    const struct {
        WZAIRCRAFTTROUBLE trouble;
        KXBOOL record;
        const char *event;  // the recorded command; null: none
        KXBOOL (WzAirplaneProperty::*inop)(void) const;
    } cases[] = {
        {WZTROUBLE_ATTITUDE, KXTRUE, "REPAIRFN ATTITUDE", &WzAirplaneProperty::CheckAttitudeIndicatorInop},
        {WZTROUBLE_AUTOPILOT, KXFALSE, nullptr, &WzAirplaneProperty::CheckAutoPilotInop},
        {WZTROUBLE_GEARLOCK, KXTRUE, nullptr, nullptr},
        {(WZAIRCRAFTTROUBLE)14, KXTRUE, nullptr, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "trouble " << (int)c.trouble);
        // The airplane and the event list are shared by all rows, so both are reset to keep one
        // row's failure or event out of the next.
        air.Prop().ClearMalfunction();
        sim.GetEvents().GetEventStore().CleanUp();
        if (c.inop != nullptr) {
            // Sent without recording, so an event counted further down can only come from the
            // clearing.
            sim.GetTroubles().SendAircraftTrouble(air, c.trouble, KXFALSE);
            ASSERT_EQ(KXTRUE, (air.Prop().*c.inop)());
        }
        sim.GetTroubles().ClearAircraftTrouble(air, c.trouble, c.record);
        if (c.inop != nullptr) {
            EXPECT_EQ(KXFALSE, (air.Prop().*c.inop)());
        }
        ASSERT_EQ(c.event != nullptr ? 1 : 0, sim.GetEvents().GetEventStore().GetNumEvent());
        if (c.event != nullptr) {
            EXPECT_STREQ(c.event, sim.GetEvents().GetEventStore().GetEvent(0).str.Txt());
        }
    }
}

// Changes the property by definition lines, as a flight file's commands do.
void SendSoundLines(WzAirplane &air, const std::vector<const char *> &lines)
{
    for (const char *line : lines) {
        // A refused line ends this helper but not the calling test, which goes on with the lines
        // sent so far and the failure already noted.
        ASSERT_EQ(KXOK, air.Prop().SendCommand(line)) << line;
    }
}

// Low and descending with the gear up, a gear horn on board, the stall horn far off.
const std::vector<const char *> gearHornApproach = {"GEARHORN TRUE", "CTLLDGEA FALSE", "CTLTHROT 0.1", "CTLIFLAP 0.0"};

// The rows show an order of precedence: a missile warning beats the stall horn, which beats the
// gear horn. A demonstration silences the gear horn but not the missile warning. The gear horn's
// height limit of 500 ft is 152.4 m, so 100 m lies below it and 160 m above.
TEST(SimBlastSound, TheWarningsFollowTheirRules)
{
    const struct {
        const char *what;
        const char *fixture;
        double height;                    // m
        double climb;                     // m/s
        std::vector<const char *> lines;  // sent to the boarded airplane
        double speed;                     // m/s
        bool missile;                     // a missile chases it
        KXBOOL demo;
        WZSND_ALARMTYPE alarm;
    } cases[] = {
        {"gear up, 100 m, descending, throttle 0.1", "jetfighter.dat", 100.0, -3.0, gearHornApproach, 50.0, false, KXFALSE, WZSND_LANDINGGEARHORN},
        {"throttle 0.5, flaps 0.2, fast",
         "jetfighter.dat",
         100.0,
         -3.0,
         {"GEARHORN TRUE", "CTLLDGEA FALSE", "CTLTHROT 0.5", "CTLIFLAP 0.2"},
         150.0,
         false,
         KXFALSE,
         WZSND_NOALARM},
        {"flaps out",
         "jetfighter.dat",
         100.0,
         -3.0,
         {"GEARHORN TRUE", "CTLLDGEA FALSE", "CTLTHROT 0.5", "CTLIFLAP 0.8"},
         50.0,
         false,
         KXFALSE,
         WZSND_LANDINGGEARHORN},
        {"climbing", "jetfighter.dat", 100.0, 3.0, gearHornApproach, 50.0, false, KXFALSE, WZSND_NOALARM},
        {"above 500 ft", "jetfighter.dat", 160.0, -3.0, gearHornApproach, 50.0, false, KXFALSE, WZSND_NOALARM},
        {"gear down", "jetfighter.dat", 100.0, -3.0, {"GEARHORN TRUE", "CTLLDGEA TRUE", "CTLTHROT 0.1"}, 50.0, false, KXFALSE, WZSND_NOALARM},
        {"no gear horn on board", "jetfighter.dat", 100.0, -3.0, {"GEARHORN FALSE", "CTLLDGEA FALSE", "CTLTHROT 0.1"}, 50.0, false, KXFALSE, WZSND_NOALARM},
        {"stall horn over the gear horn",
         "jetfighter.dat",
         100.0,
         -3.0,
         {"GEARHORN TRUE", "CTLLDGEA FALSE", "CTLTHROT 0.1", "STALHORN TRUE", "CRITAOAP -5deg"},
         50.0,
         false,
         KXFALSE,
         WZSND_STALLHORN},
        {"a missile over both horns",
         "jetfighter.dat",
         100.0,
         -3.0,
         {"GEARHORN TRUE", "CTLLDGEA FALSE", "CTLTHROT 0.1", "STALHORN TRUE", "CRITAOAP -5deg"},
         50.0,
         true,
         KXFALSE,
         WZSND_MISSILEWARNING},
        {"a helicopter never stalls", "helicopter.dat", 1000.0, 0.0, {"STALHORN TRUE", "CRITAOAP -5deg"}, 50.0, false, KXFALSE, WZSND_NOALARM},
        {"a demonstration keeps the horns quiet", "jetfighter.dat", 100.0, -3.0, gearHornApproach, 50.0, false, KXTRUE, WZSND_NOALARM},
        {"but not the missile warning", "jetfighter.dat", 100.0, -3.0, gearHornApproach, 50.0, true, KXTRUE, WZSND_MISSILEWARNING},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        KxRecordingOutput quiet;
        StepFlight flight(0, 0);
        WzSimulation &sim = *flight.sim;
        WzAirplane *air = flight.AddAirplane(c.fixture, KxVec3(0.0, c.height, 0.0));
        ASSERT_NE(nullptr, air);
        sim.SetPlayerAirplane(air, KXFALSE);
        SendSoundLines(*air, c.lines);
        // The velocity also sets the angle of attack: sinking at 3 m/s with 50 m/s forward gives
        // about 3.4 degrees for a level nose. That is above the critical angle of -5 degrees in
        // the stall rows, so the horn's condition is met without a real stall.
        air->Prop().SetVelocity(KxVec3(0.0, c.climb, c.speed));
        if (c.missile) {
            // The enemy starts 2000 m behind, as the boarded airplane flies towards positive z,
            // and has it as its target.
            WzAirplane *enemy = flight.AddJet(KxVec3(0.0, c.height, -2000.0));
            enemy->Prop().SetNumWeapon(WZWEAPON_AIM9, 2);
            enemy->Prop().SetAirTargetKey(air->SearchKey());
            KXBOOL bay = KXFALSE;
            // The launch must succeed, or the row would go on to test the alarm with no missile in
            // the air.
            ASSERT_EQ(KXTRUE, enemy->Prop().FireWeapon(bay, sim.CurrentTime(), sim.GetWeaponHolder(), enemy, WZWEAPON_AIM9));
        }
        EXPECT_EQ(c.alarm, sim.GetSounds().DecideBlastSound(c.demo).alarm);
    }
}

// The level is normally the throttle, but an RPM range given for the propeller replaces it by the
// place of the RPM within that range: a standing propeller in -1000 to 1000 gives (0 + 1000) /
// 2000 = 0.5, although the throttle is 0.8. A demonstration reports a jet at level 0 even for the
// propeller plane, still with one engine.
TEST(SimBlastSound, TheEngineSoundsByKindAndLevel)
{
    const struct {
        const char *what;
        const char *fixture;
        std::vector<const char *> lines;
        KXBOOL demo;
        WZSND_ENGINETYPE engine;
        double level;
    } cases[] = {
        {"a jet at its throttle", "jetfighter.dat", {"CTLTHROT 0.7", "CTLABRNR FALSE"}, KXFALSE, WZSND_JET, 0.7},
        {"with the afterburner", "jetfighter.dat", {"CTLTHROT 1.0", "CTLABRNR TRUE"}, KXFALSE, WZSND_JETAFTERBURNER, 1.0},
        {"a propeller airplane at its throttle", "propplane.dat", {"CTLTHROT 0.8"}, KXFALSE, WZSND_PROPELLER, 0.8},
        {"a propeller's RPM range: the standing propeller halfway up it",
         "propplane.dat",
         {"CTLTHROT 0.8", "REALPROP 0 SNDRPMRANGE -1000 1000"},
         KXFALSE,
         WZSND_PROPELLER,
         0.5},
        {"a demonstration: a silent jet", "propplane.dat", {"CTLTHROT 0.8"}, KXTRUE, WZSND_JET, 0.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        KxRecordingOutput quiet;
        StepFlight flight(0, 0);
        WzAirplane *air = flight.AddAirplane(c.fixture, KxVec3(0.0, 1000.0, 0.0));
        ASSERT_NE(nullptr, air);
        flight.sim->SetPlayerAirplane(air, KXFALSE);
        SendSoundLines(*air, c.lines);
        const WzFlightSounds::BlastSound sound = flight.sim->GetSounds().DecideBlastSound(c.demo);
        EXPECT_EQ(c.engine, sound.engine);
        EXPECT_EQ(1, sound.numEngine);
        EXPECT_DOUBLE_EQ(c.level, sound.level);
        EXPECT_EQ(WZSND_MACHINEGUNSILENT, sound.gun);
    }
}

TEST(SimBlastSound, EverythingStopsWithoutALivingAirplaneAboard)
{
    KxRecordingOutput quiet;
    StepFlight flight(1, 1);
    WzSimulation &sim = *flight.sim;
    // All five fields must be at rest, so a single sound left running is enough to fail the check.
    const auto silent = [](const WzFlightSounds::BlastSound &s) {
        return s.engine == WZSND_NOENGINE && s.numEngine == 0 && s.level == 0.0 && s.gun == WZSND_MACHINEGUNSILENT && s.alarm == WZSND_NOALARM;
    };
    sim.SetPlayerAirplane(flight.air[0], KXFALSE);
    // Shows first that the boarded jet does make a sound; otherwise the two silent results below
    // would prove nothing. The same simulation is used throughout, so only the boarded object
    // changes.
    ASSERT_FALSE(silent(sim.GetSounds().DecideBlastSound(KXFALSE)));
    sim.SetPlayerGround(flight.gnd[0], KXFALSE);
    EXPECT_TRUE(silent(sim.GetSounds().DecideBlastSound(KXFALSE))) << "in a ground vehicle";
    sim.SetPlayerObject(nullptr, KXFALSE);
    EXPECT_TRUE(silent(sim.GetSounds().DecideBlastSound(KXFALSE))) << "nothing boarded";
}

}  // namespace
