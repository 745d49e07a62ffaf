// The go-to and speed-only pilots on a real flight (sim/'s PilotFlight), their steps called
// directly on airplanes set into the state each case needs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ai/wzgotoposition.h"
#include "ai/wzreadintention.h"
#include "ai/wzspeedonlyautopilot.h"
#include "app/tests/stderrcapture_support.h"
#include "app/wzatmosphere.h"
#include "base/tests/kxrecordingoutput.h"
#include "sim/tests/pilotflight_support.h"
#include "sim/wzflightlookup.h"
#include "sim/wzflightterrain.h"
#include "vehicle/tests/testunits.h"

namespace {

// Multiplying a climb rate in ft/min by this gives m/s: 800 ft/min becomes about 4.06 m/s.
const double feetPerMinute = 0.0050799999922784;  // m/s

// A flight with one TEST_JET at AIR_START, of the category asked for.
class GotoFlight {
public:
    // Leaves air null when the airplane can't be placed, and Set and TargetBank dereference it
    // without a check, so a test asserts on air before calling them. The category goes in through
    // SendCommand as a text line such as "CATEGORY UTILITY".
    explicit GotoFlight(const char *category = "FIGHTER")
    {
        air = flight.PlaceAirplane("TEST_JET", "AIR_START");
        if (air != nullptr) {
            const std::string line = std::string("CATEGORY ") + category;
            air->SendCommand(line.c_str());
        }
    }
    // The airplane at pos flying along att at speed.
    void Set(const KxVec3 &pos, const KxAtt3 &att, double speed)
    {
        // The velocity is built from the same attitude, so the airplane starts with its flight
        // path along its nose. A test that needs another climb rate has to overwrite the velocity
        // after this call.
        air->Prop().SetPosition(pos);
        air->Prop().SetAttitude(att);
        air->Prop().SetVelocity(att.GetForwardVector() * speed);
    }
    // The bank the bank controller's target stands for at the airplane's heading and pitch.
    double TargetBank(void) const
    {
        // The controller keeps its target as an up vector in the world. MulInverse brings it into
        // a frame with the airplane's heading and pitch but zero bank, so the angle left over is
        // the whole target bank and not its difference from the present one. An up of (-0.5,
        // 0.866, 0) in that frame gives atan2(0.5, 0.866), or 30 deg. Positive is a bank to the
        // left, toward -x.
        const KxAtt3 &att = air->Prop().GetAttitude();
        KxVec3 up;
        KxAtt3(att.h(), att.p(), 0.0).MulInverse(up, air->Prop().GetBankControllerTargetUp());
        return atan2(-up.x, up.y);
    }

    // Declared ahead of flight because members are built in this order and destroyed in reverse:
    // the recorder is there before the flight loads anything and outlasts it.
    KxRecordingOutput quiet;
    PilotFlight flight;
    WzAirplane *air = nullptr;
};

// Speed and throttle exclude each other: setting one zeroes the other, and ApplyControl picks the
// mode from what is left. With 0.7 throttle the speed controller is off and the throttle goes
// straight through; after SetSpeed(200) the controller is on with 200 m/s as its target.
TEST(GotoPosition, SpeedAndThrottleModes)
{
    GotoFlight f;
    ASSERT_NE(nullptr, f.air);
    WzGotoPosition pilot;
    pilot.SetSingleDestination(0.0, 1000.0, 5000.0);
    pilot.SetThrottle(0.7);
    EXPECT_DOUBLE_EQ(0.0, pilot.airspeed);
    pilot.ApplyControl(*f.air, f.flight.Sim().GetLookup(), 0.025);
    EXPECT_EQ(KXFALSE, f.air->Prop().GetSpeedControllerOn());
    EXPECT_DOUBLE_EQ(0.7, f.air->Prop().GetControlThrottle());

    pilot.SetSpeed(200.0);
    EXPECT_DOUBLE_EQ(0.0, pilot.throttle);
    pilot.ApplyControl(*f.air, f.flight.Sim().GetLookup(), 0.025);
    EXPECT_EQ(KXTRUE, f.air->Prop().GetSpeedControllerOn());
    EXPECT_DOUBLE_EQ(200.0, f.air->Prop().GetSpeedControllerTarget());
}

TEST(GotoPosition, StatesWaypointsAndDefaults)
{
    struct Case {
        const char *text;
        WzGotoPosition::STATE state;
    } cases[] = {{"normal", WzGotoPosition::NORMAL}, {"CAPTURE", WzGotoPosition::CAPTURE}, {"TOOHIGH", WzGotoPosition::TOOHIGH}, {"", WzGotoPosition::NORMAL}};
    // The names are matched without regard to case, and an empty one gives NORMAL.
    for (const Case &c : cases) {
        EXPECT_EQ(c.state, WzGotoPosition::StrToState(c.text)) << c.text;
    }
    EXPECT_STREQ("CAPTURE", WzGotoPosition::StateToStr(WzGotoPosition::CAPTURE));

    WzGotoPosition *pilot = WzGotoPosition::Create();
    EXPECT_EQ(1, pilot->Type());
    EXPECT_EQ(0x1104u, pilot->OverridedControl());
    // The block reader's cases below expect these same two defaults, 150 and 330, wherever a block
    // doesn't set them, so a change here has to be made there too.
    EXPECT_DOUBLE_EQ(150.0, pilot->airspeed);
    EXPECT_DOUBLE_EQ(330.0, pilot->minimumAltitude);
    EXPECT_DOUBLE_EQ(0.0, pilot->GetNextWayPoint().GetLength());  // no destination: the origin
    WzAutopilot::Delete(pilot);
}

// The state a manoeuvring airplane 400 m above its destination, pitched up 40 deg, reaches
// from each state at each climb rate: it enters above 700 ft/min and leaves below 500.
TEST(GotoPosition, TooHighHysteresis)
{
    // A climb of 600 ft/min lies between the two thresholds, so those rows keep whatever state
    // they started in. The other ways out of TOOHIGH are tested at 800 ft/min, where the climb
    // rate alone would keep the state: being just 100 m above the destination, or having the nose
    // down. The heavy bomber row meets the fighter's entry conditions and still stays NORMAL.
    struct Case {
        const char *category;
        WzGotoPosition::STATE from;
        double heightAbove, pitchDeg, climbFeetPerMinute;
        WzGotoPosition::STATE expected;
    } cases[] = {
        {"FIGHTER", WzGotoPosition::NORMAL, 400.0, 40.0, 800.0, WzGotoPosition::TOOHIGH},
        {"FIGHTER", WzGotoPosition::NORMAL, 400.0, 40.0, 600.0, WzGotoPosition::NORMAL},
        {"FIGHTER", WzGotoPosition::TOOHIGH, 400.0, 40.0, 600.0, WzGotoPosition::TOOHIGH},
        {"FIGHTER", WzGotoPosition::TOOHIGH, 400.0, 40.0, 400.0, WzGotoPosition::NORMAL},
        {"FIGHTER", WzGotoPosition::TOOHIGH, 100.0, 40.0, 800.0, WzGotoPosition::NORMAL},
        {"FIGHTER", WzGotoPosition::TOOHIGH, 400.0, -10.0, 800.0, WzGotoPosition::NORMAL},
        {"FIGHTER", WzGotoPosition::NORMAL, 250.0, 40.0, 800.0, WzGotoPosition::NORMAL},  // below 1000 ft above
        {"HEAVYBOMBER", WzGotoPosition::NORMAL, 400.0, 40.0, 800.0, WzGotoPosition::NORMAL},
    };
    for (const Case &c : cases) {
        GotoFlight f(c.category);
        ASSERT_NE(nullptr, f.air);
        WzGotoPosition pilot;
        pilot.SetSingleDestination(0.0, 1000.0, 20000.0);
        pilot.state = c.from;
        f.Set(KxVec3(0.0, 1000.0 + c.heightAbove, 0.0), KxAtt3(0.0, c.pitchDeg * deg, 0.0), 150.0);
        // Set sends the airplane along its nose, which at 40 deg of pitch and 150 m/s would be a
        // climb of about 96 m/s. Replacing the velocity keeps the pitch but makes the climb
        // exactly the row's: 600 ft/min is about 3.05 m/s.
        KxVec3 vel(0.0, c.climbFeetPerMinute * feetPerMinute, 150.0);
        f.air->Prop().SetVelocity(vel);
        pilot.MakeDecision(*f.air, f.flight.Sim().GetLookup(), 0.025);
        EXPECT_EQ(c.expected, pilot.state) << c.category << " " << c.from << " " << c.heightAbove << " " << c.pitchDeg << " " << c.climbFeetPerMinute;
    }
}

TEST(GotoPosition, ExtremePitchAsksForTheRecovery)
{
    // The nose-up limit depends on the category, as 75 deg is an emergency for the heavy bomber
    // but not for the fighter; 75 deg nose down is one for both. The destination is at the
    // airplane's own altitude, so height plays no part.
    struct Case {
        const char *category;
        double pitchDeg;
        WzAutopilot::EMERGENCY expected;
    } cases[] = {
        {"HEAVYBOMBER", 75.0, WzAutopilot::EMERGENCY_PITCH}, {"FIGHTER", 75.0, WzAutopilot::EMERGENCY_NONE},
        {"FIGHTER", -75.0, WzAutopilot::EMERGENCY_PITCH},    {"HEAVYBOMBER", -75.0, WzAutopilot::EMERGENCY_PITCH},
        {"HEAVYBOMBER", 60.0, WzAutopilot::EMERGENCY_NONE},
    };
    for (const Case &c : cases) {
        GotoFlight f(c.category);
        ASSERT_NE(nullptr, f.air);
        WzGotoPosition pilot;
        pilot.SetSingleDestination(0.0, 3000.0, 20000.0);
        f.Set(KxVec3(0.0, 3000.0, 0.0), KxAtt3(0.0, c.pitchDeg * deg, 0.0), 150.0);
        pilot.MakeDecision(*f.air, f.flight.Sim().GetLookup(), 0.025);
        EXPECT_EQ(c.expected, pilot.emergencyMode) << c.category << " " << c.pitchDeg;
    }
}

TEST(GotoPosition, BankLimitsByCategoryHeightAndSpeed)
{
    // A positive heightAbove puts the airplane above its destination: -600 places the destination
    // at 3600 m with the airplane at 3000 m. For UTILITY the limit is 20 deg at 1500 ft below and
    // rises to 40 deg; at -381 m, 250 ft higher, it is 30. The fighter's limit grows with speed
    // instead, by 20 deg from 300 to 350 kt before the cap.
    struct Case {
        const char *category;
        double heightAbove, speed, expectedDeg;
    } cases[] = {
        {"NORMAL", 1000.0, 150.0, 30.0},         {"UTILITY", 1000.0, 120.0, 40.0}, {"UTILITY", -600.0, 120.0, 20.0},  // 1500 ft and more below the destination
        {"UTILITY", -457.2 + 76.2, 120.0, 30.0},                                                                      // 250 ft up from there: half way
        {"FIGHTER", 1000.0, 180.055555, 76.0},                                                                        // 350 kt: 40 + 40 capped at 76
        {"FIGHTER", 1000.0, 154.33333, 60.0},                                                                         // 300 kt: 40 + 20
    };
    for (const Case &c : cases) {
        GotoFlight f(c.category);
        ASSERT_NE(nullptr, f.air);
        WzGotoPosition pilot;
        f.Set(KxVec3(0.0, 3000.0, 0.0), KxAtt3(), c.speed);
        // This lies about 87 deg or more off the nose, so the turn asked for is large enough to
        // run into the bank limit, which is what the test reads. The sign is dropped below because
        // the limit is a size.
        pilot.SetSingleDestination(-20000.0, 3000.0 - c.heightAbove, 1000.0);  // far to the left
        pilot.MakeDecision(*f.air, f.flight.Sim().GetLookup(), 0.025);
        pilot.ApplyControl(*f.air, f.flight.Sim().GetLookup(), 0.025);
        EXPECT_NEAR(c.expectedDeg * deg, fabs(f.TargetBank()), 1e-3) << c.category << " " << c.heightAbove << " " << c.speed;
        EXPECT_LE(f.air->Prop().GetGControllerTarget(), 5.133565494438747 + 1e-9);
    }

    // With the straight flag set the target bank has to be zero although a destination is given.
    // Set isn't called, so the airplane is still where AIR_START put it.
    GotoFlight straight("FIGHTER");
    WzGotoPosition pilot;
    pilot.straight = KXTRUE;
    pilot.SetSingleDestination(-20000.0, 3000.0, 1000.0);
    pilot.MakeDecision(*straight.air, straight.flight.Sim().GetLookup(), 0.025);
    pilot.ApplyControl(*straight.air, straight.flight.Sim().GetLookup(), 0.025);
    EXPECT_NEAR(0.0, straight.TargetBank(), 1e-9);
}

TEST(GotoPosition, TurnLockHoldsUntilWithinNinetyDegrees)
{
    GotoFlight f;
    ASSERT_NE(nullptr, f.air);
    WzGotoPosition pilot;
    pilot.SetSingleDestination(0.0, 1000.0, 0.0);
    struct Step {
        double offDeg;
        int expected;
    } steps[] = {{170.0, 0}, {-176.0, -1}, {176.0, -1}, {120.0, -1}, {80.0, 0}, {176.0, 1}};
    // One pilot goes through all the steps, so their order matters. At -176 deg the destination is
    // 4988 m behind and 349 m to the right, and the turn locks right (-1). At 176 it has moved 349
    // m to the left, yet the lock stays; without it, a target nearly dead astern could flip the
    // turn back and forth. 80 deg releases the lock, so the last step can lock left (1). At 170
    // deg no lock begins.
    for (const Step &s : steps) {
        // The destination 5 km away, s.offDeg off the nose (positive to the left).
        const KxVec3 dest(-5000.0 * sin(s.offDeg * deg), 1000.0, 5000.0 * cos(s.offDeg * deg));
        // Replacing the destination must leave turnDirection alone, or the lock couldn't carry
        // over from step to step.
        pilot.SetSingleDestination(dest);
        f.Set(KxVec3(0.0, 1000.0, 0.0), KxAtt3(), 150.0);
        pilot.MakeDecision(*f.air, f.flight.Sim().GetLookup(), 0.025);
        EXPECT_EQ(s.expected, pilot.turnDirection) << s.offDeg;
    }
    pilot.ApplyControl(*f.air, f.flight.Sim().GetLookup(), 0.025);
    EXPECT_GT(f.TargetBank(), 0.0);  // the locked turn banks its own way
}

TEST(GotoPosition, WaypointsFlyInALoopAndTheLastOneAccomplishes)
{
    GotoFlight f;
    ASSERT_NE(nullptr, f.air);
    WzGotoPosition pilot;
    pilot.SetSingleDestination(0.0, 1000.0, 3000.0);
    pilot.AddDestination(KxVec3(3000.0, 1000.0, 3000.0));
    pilot.AddDestination(KxVec3(3000.0, 1000.0, 0.0));
    for (int i = 0; i < 3; ++i) {
        // 50 m to the side of a waypoint counts as having reached it.
        f.Set(pilot.destinations[i] + KxVec3(50.0, 0.0, 0.0), KxAtt3(), 150.0);
        // Asked before MakeDecision, which moves destinationIndex on to the next waypoint. At the
        // third one the mission is accomplished, yet the index still wraps from 2 to 0 and the
        // loop goes on.
        EXPECT_EQ(i == 2 ? KXTRUE : KXFALSE, pilot.MissionAccomplished(*f.air, f.flight.Sim().GetLookup())) << i;
        pilot.MakeDecision(*f.air, f.flight.Sim().GetLookup(), 0.025);
        EXPECT_EQ((i + 1) % 3, pilot.destinationIndex) << i;
    }

    // CAPTURE lasts for one decision: the three waypoints give way to a single one at the
    // airplane's present altitude, 2000 m, and the state returns to NORMAL.
    pilot.state = WzGotoPosition::CAPTURE;
    f.Set(KxVec3(123.0, 2000.0, 456.0), KxAtt3(), 150.0);
    pilot.MakeDecision(*f.air, f.flight.Sim().GetLookup(), 0.025);
    EXPECT_EQ(WzGotoPosition::NORMAL, pilot.state);
    ASSERT_EQ(1, (int)pilot.destinations.GetN());
    EXPECT_DOUBLE_EQ(2000.0, pilot.destinations[0].y);
}

// The lines after INTENTIO read by the intention reader.
WzAutopilot *Read(const std::string &text)
{
    // The text must start after the INTENTIO line. The result is null when the block makes no
    // pilot; otherwise the caller releases it with WzAutopilot::Delete.
    return ReadIntentionLines(TextLines(text));
}

TEST(GotoIntention, SavedPilotsReadBack)
{
    GotoFlight f;
    WzGotoPosition pilot;
    pilot.SetSingleDestination(100.5, 2000.0, -300.25);
    pilot.AddDestination(KxVec3(1.0, 2.0, 3.0));
    pilot.SetSpeed(180.0);
    pilot.useAfterburner = KXTRUE;
    pilot.state = WzGotoPosition::CAPTURE;
    pilot.minimumAltitude = 450.0;
    const std::string text = SavedIntentionText(pilot, f.flight.Sim().GetLookup());
    // The whole text is compared, so the order of the lines and the number formats are fixed here
    // as well. THROTTLE is 0 because SetSpeed cleared it.
    EXPECT_EQ("INTENTIO\nGOTOPOSI 100.5 2000 -300.25\nGOTOPOSI 1 2 3\nSTATE CAPTURE\nAIRSPEED 180.000000m/s\nTHROTTLE 0.000000\nAFTERBURNER TRUE\nMINIALTI "
              "450\nENDINTEN\n",
              text);
    WzAutopilot *read = Read(text.substr(strlen("INTENTIO\n")));
    ASSERT_NE(nullptr, read);
    ASSERT_EQ(WzAutopilot::TYPE_GOTOPOSITION, read->Type());
    const WzGotoPosition &back = *static_cast<WzGotoPosition *>(read);
    ASSERT_EQ(2, (int)back.destinations.GetN());
    EXPECT_DOUBLE_EQ(-300.25, back.destinations[0].z);
    EXPECT_DOUBLE_EQ(3.0, back.destinations[1].z);
    EXPECT_DOUBLE_EQ(180.0, back.airspeed);
    EXPECT_EQ(KXTRUE, back.useAfterburner);
    EXPECT_EQ(WzGotoPosition::CAPTURE, back.state);
    EXPECT_DOUBLE_EQ(450.0, back.minimumAltitude);
    WzAutopilot::Delete(read);

    // A pilot without destinations doesn't come back with an empty list but with one at the
    // origin. Both give the same next waypoint, so it flies the same way.
    WzGotoPosition empty;
    read = Read(SavedIntentionText(empty, f.flight.Sim().GetLookup()).substr(strlen("INTENTIO\n")));
    ASSERT_NE(nullptr, read);
    ASSERT_EQ(1, (int)static_cast<WzGotoPosition *>(read)->destinations.GetN());  // one destination at the origin
    EXPECT_DOUBLE_EQ(0.0, static_cast<WzGotoPosition *>(read)->GetNextWayPoint().GetLength());
    WzAutopilot::Delete(read);
}

TEST(GotoIntention, BlocksAndValues)
{
    WzStderrCapture err;
    KxRecordingOutput quiet;
    // When made is false no pilot exists and the numbers in the row aren't looked at. In the other
    // rows a value that can't be used leaves the default: "100furlongs" keeps 150 m/s, and a
    // GOTOPOSI line with inf adds no destination. AFTERBURNER is different, since an unknown word
    // gives KXUNDECIDED. An altitude given before the first GOTOPOSI is kept over a later one, 500
    // over 800.
    struct Case {
        const char *what;
        std::string text;
        bool made;
        double airspeed, minimumAltitude, throttle;
        KXBOOL afterburner;
        int destinations;
        const char *message;  // a part of the error output, or ""
    } cases[] = {
        {"nothing", "NOTHING_\nMINIALTI 330\nENDINTEN\n", false, 0, 0, 0, KXFALSE, 0, ""},
        {"end first", "ENDINTEN\nGOTOPOSI 1 2 3\n", false, 0, 0, 0, KXFALSE, 0, ""},
        {"air show", "AIRSHOW_\nUNKNOWN words\nENDINTEN\n", false, 0, 0, 0, KXFALSE, 0, ""},
        {"minimum altitude before wins", "MINIALTI 500\nGOTOPOSI 1 2 3\nMINIALTI 800\nENDINTEN\n", true, 150, 500, 0, KXFALSE, 1, ""},
        {"bad unit", "GOTOPOSI 1 2 3\nAIRSPEED 100furlongs\nTHROTTLE 0.4\nAFTERBURNER maybe\n\nENDINTEN\n", true, 150, 330, 0.4, KXUNDECIDED, 1, ""},
        {"not finite", "GOTOPOSI 1 2 3\nGOTOPOSI inf 2 3\nTHROTTLE nan\nAIRSPEED infm/s\nENDINTEN\n", true, 150, 330, 0, KXFALSE, 1, "not a finite number"},
        {"no end", "GOTOPOSI 1 2 3\nAIRSPEED 100m/s\n", false, 0, 0, 0, KXFALSE, 0, ""},
        {"unknown word", "GOTOPOSI 1 2 3\nWHATEVER 1\nENDINTEN\n", true, 150, 330, 0, KXFALSE, 1, "Unrecognized Token WHATEVER"},
        // After the unknown word: the message comes once a run. The block's reader takes the word as GOTOPOSI; the class reader compares whole words.
        {"longer class word", "GOTOPOSITION 1 2 3\nENDINTEN\n", true, 150, 330, 0, KXFALSE, 0, ""},
    };
    for (const Case &c : cases) {
        // Drops what earlier cases printed, so that the Take after the read returns this case's
        // output alone.
        err.Take();
        WzAutopilot *pilot = Read(c.text);
        EXPECT_EQ(c.made, pilot != nullptr) << c.what;
        if (pilot != nullptr) {
            const WzGotoPosition &g = *static_cast<WzGotoPosition *>(pilot);
            EXPECT_DOUBLE_EQ(c.airspeed, g.airspeed) << c.what;
            EXPECT_DOUBLE_EQ(c.minimumAltitude, g.minimumAltitude) << c.what;
            EXPECT_DOUBLE_EQ(c.throttle, g.throttle) << c.what;
            EXPECT_EQ(c.afterburner, g.useAfterburner) << c.what;
            EXPECT_EQ(c.destinations, (int)g.destinations.GetN()) << c.what;
        }
        const std::string message = err.Take();
        // An empty message means that the output isn't checked, not that there must be none.
        if (*c.message != '\0') {
            EXPECT_NE(std::string::npos, message.find(c.message)) << c.what << ": " << message;
        }
        WzAutopilot::Delete(pilot);
    }
}

TEST(GotoIntention, OneWordForms)
{
    // The first word decides, in any case of letters, and the words after it do no harm. An
    // unknown word or an empty list makes no pilot.
    struct Case {
        std::vector<const char *> words;
        bool made;
        KXBOOL straight;
    } cases[] = {
        {{"Circle"}, true, KXFALSE}, {{"STRAIGHT"}, true, KXTRUE}, {{"straight", "and", "level"}, true, KXTRUE},
        {{"LOOP"}, false, KXFALSE},  {{}, false, KXFALSE},
    };
    for (const Case &c : cases) {
        std::vector<KxString> words(c.words.begin(), c.words.end());
        WzAutopilot *pilot = WzReadIntentionEZ((long)words.size(), words.data());
        // The check for an empty list is needed because words[0] doesn't exist in the last row.
        EXPECT_EQ(c.made, pilot != nullptr) << (c.words.empty() ? "" : c.words[0]);
        if (pilot != nullptr) {
            ASSERT_EQ(WzAutopilot::TYPE_GOTOPOSITION, pilot->Type());
            // Starting in CAPTURE, the pilot takes its destination from wherever the airplane is
            // at its first decision, so these forms need no coordinates.
            EXPECT_EQ(WzGotoPosition::CAPTURE, static_cast<WzGotoPosition *>(pilot)->state);
            EXPECT_EQ(c.straight, static_cast<WzGotoPosition *>(pilot)->straight);
        }
        WzAutopilot::Delete(pilot);
    }
}

TEST(SpeedOnlyAutopilot, HoldsTheTrueAirspeedOf150KnotsIndicated)
{
    GotoFlight f;
    ASSERT_NE(nullptr, f.air);
    WzSpeedOnlyAutopilot *pilot = WzSpeedOnlyAutopilot::Create();
    EXPECT_EQ(15, pilot->Type());
    EXPECT_EQ(0xfffffffdu, pilot->OverridedControl());
    f.Set(KxVec3(0.0, 3500.0, 0.0), KxAtt3(), 10.0);  // slow enough to stall: still no recovery
    EXPECT_EQ(KXOK, pilot->Control(*f.air, f.flight.Sim().GetLookup(), 0.025));
    EXPECT_EQ(WzAutopilot::EMERGENCY_NONE, pilot->emergencyMode);
    // 150 kt is 77.17 m/s. Dynamic pressure goes with density times speed squared, so the true
    // airspeed is the indicated one divided by the root of the density ratio to 1.225 kg/m3: a
    // ratio of 0.7 would give about 92.2 m/s. The base elevation is added because the density
    // depends on the height above sea level, not above the field's zero.
    const double expected = 77.166666 / sqrt(WzGetAirDensity(3500.0 + f.flight.Sim().GetTerrain().GetBaseElevation()) / 1.225);
    EXPECT_NEAR(expected, f.air->Prop().GetSpeedControllerTarget(), 1e-9);
    // Makes sure that the density really changed the number; with a ratio of 1 the check above
    // would also accept a pilot that makes no correction.
    EXPECT_GT(expected, 77.166666);
    WzAutopilot::Delete(pilot);
}

}  // namespace
