/*
 * Drives the simulation's air traffic controller with one jet and checks what it says, what it
 * assigns and how the flight file keeps it. A test places the jet, often with a carrier that has
 * an ILS, then requests an approach or reads an ATC block from text. Process runs at times the
 * test chooses, and the messages and the airplane's WzAirTrafficInfo are compared. That info holds
 * the fixes, approach, stage and assigned values, so earlier steps of a test shape later results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/wzflightfilelinesource.h"
#include "base/kxtextinputstream.h"
#include "base/kxtextmemoryoutputstream.h"
#include "base/tests/kxrecordingoutput.h"
#include "sim/tests/pilotflight_support.h"
#include "sim/wzflightairtraffic.h"
#include "sim/wzflightmessages.h"
#include "sim/wzflightlookup.h"
#include "vehicle/wzaircraftcarrierproperty.h"
#include "vehicle/wzils.h"
#include "world/wzairplane.h"
#include "world/wzairtrafficcontroller.h"
#include "world/wzground.h"
#include "world/tests/voicephrase_support.h"
#include "world/wzvoicephrase.h"
#include "sim/wzflightenvironment.h"
#include "sim/wzflightterrain.h"

namespace {

const double atcFeet = 0.304799999536704;
const double atcDegree = M_PI / 180.0;

std::string AtcNarrow(const std::wstring &w)
{
    return std::string(w.begin(), w.end());
}

// The words of the flight file that end an unfinished block in these tests.
const char *const atcEnclosing[] = {"AIRPLANE", "GROUNDOB", nullptr};

// A flight on the fixture field with the simulation's controller and one jet.
class AtcTest : public ::testing::Test {
protected:
    AtcTest() : sim(flight.Sim()), atc(*sim.GetAirTraffic().FindAirTrafficController(WzAirTrafficController::PrimaryAirTrafficControllerKey)) {}

    // The jet at pos flying toward the magnetic heading (degrees) at speed (m/s).
    WzAirplane *Flying(const KxVec3 &pos, double magneticDegrees, double speed)
    {
        // The heading comes in magnetic degrees while positions lie in true directions, so it is
        // converted first. In these axes true heading 0 points to +z and 90 degrees to +x, hence
        // sin for x and cos for z.
        const double t = sim.GetTerrain().MagneticHeadingToTrueHeading(magneticDegrees * atcDegree);
        KxAtt3 att;
        att.SetForwardVector(KxVec3(sin(t), 0.0, cos(t)));
        air = PilotFlight::SetFlying(flight.PlaceAirplane("TEST_JET", "AIR_START"), pos, att, speed);
        air->name = "Viper1";
        return air;
    }
    // The block lines read into the airplane's info (one line source, so the last line read
    // can be looked at); the result of Load.
    KXRESULT ReadBlock(const std::vector<std::string> &lines)
    {
        text.clear();
        for (const std::string &l : lines) {
            text.push_back(l.c_str());
        }
        text.push_back(nullptr);
        memory.reset(new KxTextMemoryInputStream(text.data()));
        // The source reads from *memory, so memory is renewed first. Both stay in the fixture so
        // that a test can ask source for the next line after Load has returned.
        source.reset(new WzFlightFileLineSource(*memory, "atc.krv"));
        source->SetEnclosingKeywords(atcEnclosing);
        return air->GetAirTrafficInfo().Load(sim.GetLookup(), *source);
    }
    std::string Saved(void)
    {
        KxTextMemoryOutputStream out;
        EXPECT_EQ(KXOK, air->GetAirTrafficInfo().Save(out, sim.GetLookup()));
        std::string saved;
        // The bound i + 1 leaves out the stream's last entry, so the result has one line less than
        // GetNumLine reports. The 14 lines expected of a saved block rest on this.
        for (long long i = 0; i + 1 < out.GetNumLine(); ++i) {
            saved += std::string(out[i].Txt()) + "\n";
        }
        return saved;
    }
    // Returns the messages on show and then clears them, so the next call gives what was said in
    // between. Some tests call it for the clearing alone, before the step they want to look at.
    std::vector<std::string> Shown(void)
    {
        std::vector<std::string> shown;
        for (const std::wstring &w : ShownTimedMessages(sim)) {
            shown.push_back(AtcNarrow(w));
        }
        sim.GetMessages().ClearTimedMessage();
        return shown;
    }
    // A carrier named tag at pos, one frame flown so that its ILS stands where the ship is.
    WzGround *Carrier(const char *tag, const KxVec3 &pos)
    {
        // The tests make the carrier before the jet, because the frame flown here would move a jet
        // already in the air and run the controller once.
        WzGround *gnd = flight.PlaceGround("TEST_CARRIER", pos);
        gnd->name = tag;
        flight.Fly(PilotFlight::frameTime);
        return gnd;
    }
    WzAirTrafficInfo &Info(void) { return air->GetAirTrafficInfo(); }

    // flight has to stay before sim and atc: members are initialised in the order of their
    // declaration, and both references are taken from it.
    PilotFlight flight;
    WzSimulation &sim;
    WzAirTrafficController &atc;
    WzAirplane *air = nullptr;
    std::vector<const char *> text;
    std::unique_ptr<KxTextMemoryInputStream> memory;
    std::unique_ptr<WzFlightFileLineSource> source;
};

TEST_F(AtcTest, TheSimulationOwnsOneControllerByKeyAndName)
{
    EXPECT_EQ(WzAirTrafficController::PrimaryAirTrafficControllerKey, atc.SearchKey());
    EXPECT_STREQ("PrimaryAirTrafficController", atc.GetName());
    EXPECT_EQ(KXTRUE, atc.IsEnrouteController());
    EXPECT_EQ(KXTRUE, atc.IsApproachController());
    EXPECT_EQ(KXTRUE, atc.IsTowerController());
    EXPECT_EQ(KXTRUE, atc.IsGroundController());
    EXPECT_EQ(nullptr, sim.GetAirTraffic().FindAirTrafficController(WzAirTrafficController::NullAirTrafficControllerKey));
    EXPECT_EQ(&atc, sim.GetAirTraffic().FindAirTrafficControllerByName(KxString("PrimaryAirTrafficController")));
    EXPECT_EQ(nullptr, sim.GetAirTraffic().FindAirTrafficControllerByName(KxString("primaryairtrafficcontroller")));
    atc.SetIsTowerController(KXFALSE);
    EXPECT_EQ(KXFALSE, atc.IsTowerController());
    EXPECT_EQ(KXTRUE, atc.IsGroundController());
}

TEST_F(AtcTest, AltitudesAreRoundedAndSaidInFeetOrFlightLevels)
{
    // 830 ft field + 1500 ft is 2330 ft, rounded up to 2400 ft.
    EXPECT_NEAR(2400.0, WzAirTrafficController::RoundUpAltitude(830.0 * atcFeet + 457.199999305056, 0.0, 100.0) / atcFeet, 1e-6);
    // The second argument is the height of altitude zero above sea level; it counts in the
    // rounding but not in the result. 2001 ft above sea level, given as a height 100 m lower,
    // becomes 3000 ft, again 100 m lower. An exact multiple such as 2000 ft stays.
    EXPECT_NEAR(3000.0, (WzAirTrafficController::RoundUpAltitude(2001.0 * atcFeet - 100.0, 100.0, 1000.0) + 100.0) / atcFeet, 1e-6);
    EXPECT_NEAR(2000.0, (WzAirTrafficController::RoundUpAltitude(2000.0 * atcFeet - 100.0, 100.0, 1000.0) + 100.0) / atcFeet, 1e-6);

    Flying(KxVec3(0.0, 3000.0, 0.0), 90.0, 150.0);
    struct Case {
        double feet;
        const char *said;
    } cases[] = {
        {17550.0, "Climb maintain 17550, "},
        {17600.0, "Climb maintain Flight Level 180, "},
        {9800.0, "Maintain 9800, "},
        {2000.0, "Descend maintain 2000, "},
    };
    // The jet flies at 3000 m, about 9843 ft. So 17550 ft is a climb, 2000 ft a descent, and 9800
    // ft, some 43 ft away, counts as maintaining. Between 17550 and 17600 ft the wording changes
    // to flight levels; 17600 ft is said as 180, yet given still returns 17600 ft.
    for (const Case &c : cases) {
        WzVoicePhraseAssembly msg;
        double given = 0.0;
        EXPECT_EQ(KXTRUE, WzAirTrafficController::AddAltitudeMessage(given, msg, sim.GetLookup(), *air, c.feet * atcFeet));
        EXPECT_EQ(std::vector<std::string>{c.said}, WzVoicePhraseLines(msg)) << c.feet;
        EXPECT_DOUBLE_EQ(c.feet * atcFeet, given);
    }
}

TEST_F(AtcTest, HeadingsAreSaidToTheNearestFiveDegrees)
{
    // The values lie around the rounding edges: 2 goes down to north and 3 goes up to 005. North
    // is said as 360 and not 000, and smaller numbers are filled up to three digits.
    struct Case {
        double degrees;
        const char *element;
    } cases[] = {{358.0, "360"}, {2.0, "360"}, {3.0, "005"}, {92.0, "090"}, {183.0, "185"}};
    for (const Case &c : cases) {
        Flying(KxVec3(0.0, 3000.0, 0.0), c.degrees, 150.0);
        const double t = sim.GetTerrain().MagneticHeadingToTrueHeading(c.degrees * atcDegree);
        WzVoicePhraseAssembly msg;
        double heading = 0.0, timeForTurn = -1.0;
        // The target lies 200 km away along the heading the jet already has, so the heading to say
        // is the jet's own and the turn takes almost no time.
        ASSERT_EQ(KXTRUE, WzAirTrafficController::AddHeadingMessage(heading, timeForTurn, msg, sim.GetLookup(), *air,
                                                                    KxVec3(200000.0 * sin(t), 3000.0, 200000.0 * cos(t))));
        ASSERT_EQ(3, msg.GetN());
        EXPECT_STREQ(c.element, msg[1].text.Txt()) << c.degrees;
        EXPECT_EQ(WZVOICE_PHRASE_HEADING, msg[1].phraseType);
        EXPECT_LT(timeForTurn, 1.0);
        sim.DeleteAirplane(air);
    }
}

TEST_F(AtcTest, AFixInsideTheTurnCircleAsksToSlowDown)
{
    // 150 m/s: a 20-degree turn of about 6300 m radius; the fix 500 m to the right.
    Flying(KxVec3(0.0, 3000.0, 0.0), 0.0, 150.0);
    KxVec3 right;
    // Turns the jet's own x axis into world directions. The turn circle on that side has its
    // centre about 6300 m away, so a fix 500 m out lies some 5800 m from the centre, inside the
    // circle, where the turn cannot reach it.
    air->GetAttitude().Mul(right, KxVec3(1.0, 0.0, 0.0));
    const KxVec3 fix = air->GetPosition() + right * 500.0;
    char fixLine[128];
    snprintf(fixLine, sizeof(fixLine), "FIX DOGLEGENTRY %.1lfm %.1lfm %.1lfm", fix.x, fix.y, fix.z);
    ASSERT_EQ(KXOK, ReadBlock({"DEFATC", fixLine, "NEXTFIX 0", "APPROACH", "TYPE \"ILS\"", "ENDAPPROACH", "ENDATC"}));
    ASSERT_EQ(KXOK, Info().ReconnectAtcAndApproach(sim.GetLookup(), *air));
    ASSERT_EQ(&atc, Info().GetAirTrafficController(sim.GetLookup()));

    // The request for a heading fails without a message or a notice. The advice to slow down comes
    // from Process, which also sets the notice flag and records its own time as the last contact.
    EXPECT_EQ(KXFALSE, atc.AirplaneRequestHeading(sim.GetLookup(), *air));
    EXPECT_EQ(KXFALSE, atc.GetAndClearNeedNoticeFlag());
    EXPECT_TRUE(Shown().empty());
    atc.Process(sim.GetLookup(), 10.0);
    EXPECT_EQ(std::vector<std::string>{"Viper1, Reduce Speed to 200kt or slower."}, Shown());
    EXPECT_EQ(KXTRUE, atc.GetAndClearNeedNoticeFlag());
    EXPECT_DOUBLE_EQ(10.0, Info().GetLastAtcContactTime());
}

TEST_F(AtcTest, MembershipKeepsOneKeyAndForgetsAirplanesThatAreGone)
{
    Flying(KxVec3(0.0, 3000.0, 0.0), 0.0, 150.0);
    EXPECT_EQ(KXOK, atc.AddAirplane(sim.GetLookup(), air));
    EXPECT_EQ(KXOK, atc.AddAirplane(sim.GetLookup(), air));
    EXPECT_EQ(1, atc.GetNumAirplane());
    EXPECT_EQ(KXFALSE, atc.AirplaneCheckIn(sim.GetLookup(), air));
    EXPECT_EQ(KXFALSE, atc.AirplaneCheckIn(sim.GetLookup(), nullptr));
    EXPECT_EQ(KXTRUE, atc.AirplaneCancelIFR(sim.GetLookup(), *air));
    EXPECT_EQ((std::vector<std::string>{"IFR Cancellation Received.", "Frequency change approved. Squawk VFR."}), Shown());
    EXPECT_EQ(0, atc.GetNumAirplane());
    EXPECT_EQ(KXFALSE, Info().IsTalkingToAtc());

    EXPECT_EQ(KXTRUE, atc.AirplaneCheckIn(sim.GetLookup(), air));
    EXPECT_EQ(KXTRUE, sim.DeleteAirplane(air));
    // The controller still holds the key of the deleted jet, and Process drops the entry. From
    // here on air points to a deleted object and is not used again.
    atc.Process(sim.GetLookup(), 1.0);
    EXPECT_EQ(0, atc.GetNumAirplane());
}

// From far out, the ILS approach to a carrier: the initial contact, the vectors and speeds
// before the first approach fix, then the clearance.
TEST_F(AtcTest, AnIlsRequestIsVectoredAndCleared)
{
    WzGround *carrier = Carrier("CARRIER_A", KxVec3(0.0, 0.0, 0.0));
    Flying(KxVec3(0.0, 3000.0, 60000.0), 180.0, 150.0);
    EXPECT_EQ(KXERR, atc.AirplaneRequestApproachByILS(sim.GetLookup(), *air, carrier, "HOME"));  // not checked in: refused
    EXPECT_EQ(WzApproach::APP_NULL, Info().GetApproach().appType);
    ASSERT_EQ(KXTRUE, air->AtcRequestIlsApproach(sim.GetLookup(), &atc, carrier));
    ASSERT_EQ(5, Info().GetFixes().GetN());
    EXPECT_EQ(WzApproach::APP_ILS, Info().GetApproach().appType);

    atc.Process(sim.GetLookup(), 1.0);
    const std::vector<std::string> first = Shown();
    // The first contact comes as three lines: the instruction, an empty line and what to expect.
    // The numbers in the instruction depend on the geometry, so its start and one word are
    // compared.
    ASSERT_EQ(3u, first.size());
    EXPECT_EQ(0u, first[0].find("Viper1, turn ")) << first[0];
    EXPECT_NE(std::string::npos, first[0].find("maintain")) << first[0];
    EXPECT_EQ("", first[1]);
    EXPECT_EQ("Expect ILS CARRIER_A approach.", first[2]);
    EXPECT_EQ(WzAirTrafficInfo::STAGE_ENROUTE, Info().GetStage());

    // From an en-route way point 4 km before the first approach fix at 100 m/s: the speed and
    // the vector-for sentence, once.
    const KxVec3 downwind = Info().GetFixes()[0].GetPosition();
    const KxVec3 wayPoint = downwind + KxVec3(0.0, 0.0, 4000.0);
    char fixLine[128];
    snprintf(fixLine, sizeof(fixLine), "FIX WAYPOINT %.1lfm %.1lfm %.1lfm", wayPoint.x, wayPoint.y, wayPoint.z);
    // Reading this block replaces the five fixes by the single way point; selecting the approach
    // again appends five, which makes six.
    ASSERT_EQ(KXOK, ReadBlock({"DEFATC", fixLine, "NEXTFIX 0", "APPROACH", "TYPE \"ILS\"", "GROUND \"CARRIER_A\"", "ENDAPPROACH", "ENDATC"}));
    ASSERT_EQ(KXOK, Info().ReconnectAtcAndApproach(sim.GetLookup(), *air));
    ASSERT_EQ(KXOK, Info().SelectApproachByILS(sim.GetLookup(), *air, carrier, ""));
    ASSERT_EQ(6, Info().GetFixes().GetN());
    const KxVec3 toDownwind = Info().GetFixes()[1].GetPosition() - Info().GetFixes()[0].GetPosition();
    KxAtt3 att;
    att.SetForwardVector(KxVec3(toDownwind.x, 0.0, toDownwind.z));
    // The jet sits on the way point itself, pointing 10 degrees off the leg to the downwind entry.
    // Process therefore counts fix 0 as reached, steps to fix 1 and is left with a turn to ask
    // for.
    att.SetH(att.h() + 10.0 * atcDegree);
    PilotFlight::SetFlying(air, Info().GetFixes()[0].GetPosition(), att, 100.0);
    Info().SetLastAtcContactTime(0.0);
    Info().AssignAltitude(air->GetPosition().y);
    atc.Process(sim.GetLookup(), 2.0);
    const std::vector<std::string> second = Shown();
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(1, Info().GetNextFixIndex());
    EXPECT_EQ("Vector for ILS CARRIER_A approach.", second.back());
    EXPECT_NE(std::string::npos, second[0].find("Increase speed 210kt.")) << second[0];
    // The assigned speed is 1.5 times the estimated landing speed. The jet's 100 m/s is about 194
    // kt, below the 210 kt said, so the sentence asks for an increase.
    EXPECT_NEAR(1.5 * air->Prop().GetEstimatedLandingSpeed(), Info().GetAssignedAirSpeed(), 1e-9);
    atc.Process(sim.GetLookup(), 3.0);
    for (const std::string &line : Shown()) {
        EXPECT_EQ(std::string::npos, line.find("Vector for")) << line;
    }

    // At the localizer intercept the clearance; a facility that is gone leaves its name out.
    EXPECT_EQ(KXTRUE, Info().SelectFirstFixForApproach(WzFlightPlanFix::FIX_LOCALIZERINTERCEPT));
    Info().SetLastAtcContactTime(-1.0);
    // The approach keeps the carrier's key, so after the deletion that key finds nothing and the
    // sentence is "Cleared for approach." without type and name.
    sim.DeleteGround(carrier);
    atc.Process(sim.GetLookup(), 4.0);
    const std::vector<std::string> cleared = Shown();
    ASSERT_GE(cleared.size(), 3u);
    EXPECT_EQ("Intercept Localizer.", cleared[1]);
    EXPECT_EQ("Cleared for approach.", cleared[2]);
    EXPECT_EQ(WzAirTrafficInfo::STAGE_CLEARED, Info().GetStage());
    atc.Process(sim.GetLookup(), 5.0);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(AtcTest, EnRouteTheCruiseLevelIsKept)
{
    WzGround *carrier = Carrier("CARRIER_A", KxVec3(0.0, 0.0, 0.0));
    Flying(KxVec3(0.0, 3000.0, 400000.0), 180.0, 200.0);
    ASSERT_EQ(KXTRUE, air->AtcRequestIlsApproach(sim.GetLookup(), &atc, carrier));
    // The jet's reference cruise is 20000 ft: 19000 ft while the assigned heading is north
    // (none yet), 18000 ft once it is south; a higher assigned altitude is kept.
    atc.Process(sim.GetLookup(), 1.0);
    Shown();
    EXPECT_NEAR(19000.0, Info().GetAssignedAltitude() / atcFeet, 1e-6);
    // A negative cosine means a heading in the southern half, toward the carrier. It was assigned
    // in the same Process call that chose 19000 ft from the heading before it, so the 18000 ft
    // shows up in a later call.
    EXPECT_LT(cos(Info().GetAssignedHeading()), 0.0);
    // 23000 ft is above the 18000 ft for a southern heading and stays; the 15000 ft assigned
    // further down is below it and is raised to 18000 ft.
    Info().AssignAltitude(23000.0 * atcFeet);
    Info().SetLastAtcContactTime(-1.0);
    atc.Process(sim.GetLookup(), 2.0);
    EXPECT_NEAR(23000.0, Info().GetAssignedAltitude() / atcFeet, 1e-6);
    Info().AssignAltitude(15000.0 * atcFeet);
    Info().SetLastAtcContactTime(-1.0);
    atc.Process(sim.GetLookup(), 3.0);
    EXPECT_NEAR(18000.0, Info().GetAssignedAltitude() / atcFeet, 1e-6);
}

TEST_F(AtcTest, TheIlsPatternHasFiveFixesAboveTheTerrain)
{
    WzGround *carrier = Carrier("CARRIER_A", KxVec3(0.0, 0.0, 0.0));
    Flying(KxVec3(0.0, 3000.0, 60000.0), 180.0, 150.0);
    // Touch-down at the origin, course outward to +z (landing toward -z), 3-degree slope.
    const KxAtt3 ils(0.0, 3.0 * atcDegree, 0.0);
    ASSERT_EQ(KXOK, Info().CalculateFlightPathFromTdPosHeadingAndGlideSlope(sim.GetLookup(), *air, KxVec3(0.0, 0.0, 0.0), ils, 1));
    const KxArray<WzFlightPlanFix, 1> &fixes = Info().GetFixes();
    ASSERT_EQ(5, fixes.GetN());
    const WzFlightPlanFix::FIXTYPE kinds[5] = {WzFlightPlanFix::FIX_DOWNWINDENTRY, WzFlightPlanFix::FIX_BASEENTRY, WzFlightPlanFix::FIX_DOGLEGENTRY,
                                               WzFlightPlanFix::FIX_LOCALIZERINTERCEPT, WzFlightPlanFix::FIX_GLIDESLOPEINTERCEPT};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(kinds[i], fixes[i].GetFixType()) << i;
    }
    const KxVec3 gsi = fixes[4].GetPosition();
    EXPECT_NEAR(1500.0 * atcFeet, gsi.y, 1e-9);
    // The distance follows from the 3-degree slope: 1500 ft is 457.2 m, and 457.2 / tan(3 degrees)
    // is about 8724 m from touch-down.
    EXPECT_NEAR(8724.0, sqrt(gsi.x * gsi.x + gsi.z * gsi.z), 1.0);
    const KxVec3 outward = KxUnitVector(KxVec3(gsi.x, 0.0, gsi.z));

    // The airplane on the extended centre line is as far from both downwind entries: the
    // right pattern, whose base leg runs along the course turned by -90 degrees.
    const KxVec3 rightBase = KxAtt3(M_PI - M_PI / 2.0, 0.0, 0.0).GetForwardVector();
    // The product of two unit vectors is -1 when they are opposite. Base entry minus dogleg entry
    // points back along the base leg, so -1 means that the leg is flown along rightBase.
    EXPECT_NEAR(-1.0, KxUnitVector(fixes[1].GetPosition() - fixes[2].GetPosition()) * rightBase, 1e-9);
    EXPECT_GT((fixes[0].GetPosition() - fixes[1].GetPosition()) * -outward, 0.0);  // downwind flown against the landing direction

    // Selecting again keeps the en-route way point before the approach fixes.
    ASSERT_EQ(KXOK, ReadBlock({"DEFATC", "FIX WAYPOINT 10.0m 0.0m 20.0m", "NEXTFIX 0", "ENDATC"}));
    ASSERT_EQ(KXOK, Info().SelectApproachByILS(sim.GetLookup(), *air, carrier, "HOME"));
    // The call hands in the text of the approach's own name, the very string the selection sets,
    // and HOME must survive that. The count is six because the earlier approach fixes are
    // replaced; adding to them would give eleven.
    ASSERT_EQ(KXOK, Info().SelectApproachByILS(sim.GetLookup(), *air, carrier, Info().GetApproach().destinationName.Txt()));
    ASSERT_EQ(6, Info().GetFixes().GetN());
    EXPECT_EQ(WzFlightPlanFix::FIX_WAYPOINT, Info().GetFixes()[0].GetFixType());
    EXPECT_EQ(0, Info().GetNextFixIndex());
    EXPECT_STREQ("HOME", Info().GetApproach().destinationName.Txt());
}

// A selection that fails changes nothing; a flat glide slope fails at once.
TEST_F(AtcTest, AFailedSelectionKeepsTheApproach)
{
    WzGround *carrier = Carrier("CARRIER_A", KxVec3(0.0, 0.0, 0.0));
    Flying(KxVec3(0.0, 3000.0, 60000.0), 180.0, 150.0);
    ASSERT_EQ(KXTRUE, air->AtcRequestIlsApproach(sim.GetLookup(), &atc, carrier));
    const KxVec3 before = Info().GetFixes()[0].GetPosition();
    KxRecordingOutput output;
    // With a slope of 1e-6 rad the final leg would be 457.2 m / 1e-6, some 457000 km long, so the
    // calculation is refused.
    EXPECT_EQ(KXERR, Info().CalculateFlightPathFromTdPosHeadingAndGlideSlope(sim.GetLookup(), *air, KxVec3(), KxAtt3(0.0, 1e-6, 0.0), 1));
    EXPECT_NE(std::string::npos, output.Take().find("Cannot calculate Lfinal."));
    WzGround *tank = flight.PlaceGround("TEST_TANK", KxVec3(100.0, 0.0, 0.0));
    // The tank gives no ILS to select, and the null facility below fails the same way. Type, key,
    // fixes and controller must still be those of the carrier's approach afterwards.
    EXPECT_EQ(KXERR, Info().SelectApproachByILS(sim.GetLookup(), *air, tank, "ELSEWHERE"));
    EXPECT_EQ(KXERR, atc.AirplaneRequestApproachByILS(sim.GetLookup(), *air, nullptr, ""));
    EXPECT_EQ(WzApproach::APP_ILS, Info().GetApproach().appType);
    EXPECT_EQ(carrier->SearchKey(), Info().GetApproach().facilityKey);
    ASSERT_EQ(5, Info().GetFixes().GetN());
    // Compared exactly and not within a tolerance, because the position has to be the untouched
    // one.
    EXPECT_EQ(before.x, Info().GetFixes()[0].GetPosition().x);
    EXPECT_EQ(&atc, Info().GetAirTrafficController(sim.GetLookup()));
}

// The approach to an airport by its name: of the ILS facilities inside its area, the one
// whose course has the smallest component along the wind; a name of no airport area, or an
// area without a facility, selects nothing.
TEST_F(AtcTest, AnAirportsApproachIsTheIlsWhoseCourseLiesMostAgainstTheWind)
{
    Flying(KxVec3(0.0, 3000.0, 60000.0), 180.0, 150.0);
    EXPECT_EQ(KXFALSE, Info().SelectApproachByAirportName(sim.GetLookup(), *air, "TEST_AIRPORT")) << "no facility in the area yet";
    WzGround *const north = flight.PlaceGround("TEST_CARRIER", KxVec3(0.0, 0.0, -800.0), KxAtt3(0.0, 0.0, 0.0));
    WzGround *const east = flight.PlaceGround("TEST_CARRIER", KxVec3(200.0, 0.0, 800.0), KxAtt3(M_PI / 2.0, 0.0, 0.0));
    // This ship is turned half round from the first. In the first wind, which blows along the
    // north course, its component would be about -10 against 0 for the east ship, so it would win
    // if the airport area did not shut it out.
    WzGround *const outside = flight.PlaceGround("TEST_CARRIER", KxVec3(5000.0, 0.0, 0.0), KxAtt3(M_PI, 0.0, 0.0));
    flight.Fly(PilotFlight::frameTime);  // the ILS stand where the ships are
    const auto course = [](const WzGround *gnd) {
        KxVec3 td;
        KxAtt3 att;
        gnd->Prop().GetAircraftCarrierProperty()->GetILS()->GetLandingPositionAndAttitude(td, att);
        return att.GetForwardVector();
    };
    const KxVec3 northCourse = course(north), eastCourse = course(east), outsideCourse = course(outside);
    const KxVec3 winds[] = {northCourse * 10.0, eastCourse * 10.0, northCourse * -10.0, eastCourse * -10.0, outsideCourse * 10.0};
    for (const KxVec3 &wind : winds) {
        ASSERT_EQ(KXOK, sim.GetFlightEnvironment().GetWeather().SetWind(wind));
        // Components in the level plane. With the wind along the north course the north ship has
        // about 10 and the east ship about 0, so east is expected; with that wind reversed the
        // north ship has about -10 and is expected.
        const double northAlong = northCourse.x * wind.x + northCourse.z * wind.z, eastAlong = eastCourse.x * wind.x + eastCourse.z * wind.z;
        const WzGround *const expected = (eastAlong < northAlong ? east : north);  // the first of equals
        Info().GetApproach().CleanUp();
        ASSERT_EQ(KXTRUE, Info().SelectApproachByAirportName(sim.GetLookup(), *air, "TEST_AIRPORT")) << wind.x << "," << wind.z;
        EXPECT_EQ(expected->SearchKey(), Info().GetApproach().facilityKey) << wind.x << "," << wind.z;
        EXPECT_STREQ("TEST_AIRPORT", Info().GetApproach().destinationName.Txt());
        EXPECT_EQ(WzApproach::APP_ILS, Info().GetApproach().appType);
    }
    for (const char *name : {"NO_SUCH_AIRPORT", "", static_cast<const char *>(nullptr)}) {
        EXPECT_EQ(KXFALSE, Info().SelectApproachByAirportName(sim.GetLookup(), *air, name)) << (name != nullptr ? name : "null");
    }
    EXPECT_EQ(KXERR, Info().CalculateFlightPath(sim.GetField()->GetFieldPtr(), *air, WzAirTrafficInfo::STAGE_APPROACH));
}

TEST(AtcWords, FixAndApproachWords)
{
    // Words have to match whole and in capitals: waypoint and WAYPOINTS both give 0, the type of
    // NULL. DONWINDENTRY is also the spelling in saved flights, so reading and writing depend on
    // exactly these letters.
    struct Case {
        const char *word;
        int fix;
    } cases[] = {
        {"NULL", 0},     {"GROUND", 1},   {"DONWINDENTRY", 2}, {"BASEENTRY", 3}, {"DOGLEGENTRY", 4}, {"LOCALIZERINTERCEPT", 5}, {"GLIDESLOPEINTERCEPT", 6},
        {"WAYPOINT", 8}, {"waypoint", 0}, {"WAYPOINTS", 0},    {"", 0}};
    for (const Case &c : cases) {
        EXPECT_EQ(c.fix, (int)WzFlightPlanFix::StringToFixType(c.word)) << c.word;
    }
    // FIX_NAMELESSAPPROACH has no word of its own and gives NULL, which reads back as 0. Numbers
    // outside the known types, here 9 and -1, give NULL as well.
    EXPECT_STREQ("NULL", WzFlightPlanFix::FixTypeToString(WzFlightPlanFix::FIX_NAMELESSAPPROACH));
    EXPECT_STREQ("NULL", WzFlightPlanFix::FixTypeToString(9));
    EXPECT_STREQ("NULL", WzFlightPlanFix::FixTypeToString(-1));
    EXPECT_STREQ("DONWINDENTRY", WzFlightPlanFix::FixTypeToString(2));
    EXPECT_EQ(WzApproach::APP_ILS, WzApproach::StringToAppType("ILS"));
    EXPECT_EQ(WzApproach::APP_VISUAL, WzApproach::StringToAppType("VISUAL"));
    EXPECT_EQ(WzApproach::APP_NULL, WzApproach::StringToAppType("ils"));
    EXPECT_STREQ("NULL", WzApproach::AppTypeToString(7));
}

TEST_F(AtcTest, TheBlockReadsFixesAndIgnoresWhatItCannotUse)
{
    Flying(KxVec3(0.0, 3000.0, 0.0), 0.0, 150.0);
    KxRecordingOutput output;
    ASSERT_EQ(KXOK, ReadBlock({"BEGINATC", "", "UNKNOWN 1", "FIX WAYPOINT 10.0m 0.0m", "FIX WAYPOINT 10.0m 0.0m 20.0m", "FIX WAYPOINT,1ft,nan,3",
                               "FIX NOWORD 1.0m 2.0m 3.0m", "NEXTFIX 7", "APPROACH", "TYPE \"VISUAL\"", "DEST \"\"", "ENDAPPROACH", "ENDATC"}));
    EXPECT_NE(std::string::npos, output.Take().find("atc.krv line 6: a FIX line needs three finite lengths"));
    const KxArray<WzFlightPlanFix, 1> &fixes = Info().GetFixes();
    ASSERT_EQ(2, fixes.GetN());
    EXPECT_EQ(WzFlightPlanFix::FIX_WAYPOINT, fixes[0].GetFixType());
    EXPECT_DOUBLE_EQ(10.0, fixes[0].GetPosition().x);
    EXPECT_DOUBLE_EQ(20.0, fixes[0].GetPosition().z);
    EXPECT_EQ(WzFlightPlanFix::FIX_NULL, fixes[1].GetFixType());
    // NEXTFIX is stored as read, even beyond the number of fixes. The range is tested where the
    // index is used, so 7 with two fixes means no next way point and no turn point reached.
    EXPECT_EQ(7, Info().GetNextFixIndex());
    EXPECT_EQ(nullptr, Info().GetNextWayPoint());  // out of range: no next fix
    EXPECT_EQ(KXFALSE, Info().AirplaneReachTurnPoint(*air));
    EXPECT_EQ(WzApproach::APP_VISUAL, Info().GetApproach().appType);
    EXPECT_EQ(KXFALSE, Info().IsTalkingToAtc());

    // A flight-file line ends the block: what was read stays, the line goes back to the reader.
    ASSERT_EQ(KXERR, ReadBlock({"DEFATC", "FIX BASEENTRY 1.0m 2.0m 3.0m", "APPROACH", "TYPE \"ILS\"", "AIRPLANE TEST_JET FALSE", "ENDATC"}));
    EXPECT_NE(std::string::npos, output.Take().find("atc.krv line 5: ENDAPPROACH missing before this line"));
    EXPECT_EQ(1, Info().GetFixes().GetN());
    EXPECT_EQ(WzApproach::APP_ILS, Info().GetApproach().appType);
    KxString next;
    ASSERT_NE(nullptr, source->Gets(next));
    EXPECT_STREQ("AIRPLANE TEST_JET FALSE", next.Txt());
    EXPECT_EQ(KXERR, ReadBlock({"DEFATC", "FIX BASEENTRY 1.0m 2.0m 3.0m"}));  // the file ends inside the block
    EXPECT_EQ(1, Info().GetFixes().GetN());
}

TEST_F(AtcTest, TheBlockIsWrittenOnlyUnderControlAndReadsBack)
{
    WzGround *carrier = Carrier("CARRIER A", KxVec3(0.0, 0.0, 0.0));
    Flying(KxVec3(0.0, 3000.0, 60000.0), 180.0, 150.0);
    EXPECT_EQ("", Saved());
    ASSERT_EQ(KXTRUE, air->AtcRequestIlsApproach(sim.GetLookup(), &atc, carrier));
    const std::string saved = Saved();
    const std::vector<std::string> lines = TextLines(saved);
    // BEGINATC, DEFATC, five FIX lines, NEXTFIX and six lines for the approach and the end make
    // 14, so the tail compared below starts at index 8.
    ASSERT_EQ(14u, lines.size()) << saved;
    EXPECT_EQ("BEGINATC", lines[0]);
    EXPECT_EQ("DEFATC", lines[1]);
    EXPECT_EQ(0u, lines[2].find("FIX DONWINDENTRY ")) << lines[2];
    EXPECT_EQ("NEXTFIX 0", lines[7]);
    EXPECT_EQ((std::vector<std::string>{"APPROACH", "TYPE \"ILS\"", "DEST \"\"", "GROUND \"CARRIER A\"", "ENDAPPROACH", "ENDATC"}),
              std::vector<std::string>(lines.begin() + 8, lines.end()));

    const std::vector<std::string> block(lines.begin() + 1, lines.end());
    // Cancelled so that the contact found afterwards comes from the block and the reconnection,
    // not from the earlier request.
    atc.AirplaneCancelIFR(sim.GetLookup(), *air);
    ASSERT_EQ(KXOK, ReadBlock(block));
    EXPECT_STREQ("", Info().GetApproach().destinationName.Txt());
    ASSERT_EQ(KXOK, Info().ReconnectAtcAndApproach(sim.GetLookup(), *air));
    EXPECT_EQ(&atc, Info().GetAirTrafficController(sim.GetLookup()));
    EXPECT_EQ(saved, Saved());
}

// What the reconnection after loading makes of a block.
TEST_F(AtcTest, ReconnectionByTheBlocksContents)
{
    WzGround *carrier = Carrier("CARRIER_A", KxVec3(0.0, 0.0, 0.0));
    Flying(KxVec3(0.0, 3000.0, 60000.0), 180.0, 150.0);
    const std::vector<std::string> approach = {"APPROACH", "TYPE \"ILS\"", "GROUND \"CARRIER_A\"", "ENDAPPROACH", "ENDATC"};
    struct Case {
        std::vector<std::string> head;
        const char *type;
        KXRESULT result;
        KXBOOL talking;
        long fixes;
    } cases[] = {
        {{"DEFATC"}, "ILS", KXOK, KXTRUE, 5},                                                                 // asks for the ILS approach
        {{"DEFATC", "FIX WAYPOINT 1m 2m 3m", "FIX WAYPOINT 4m 5m 6m", "NEXTFIX 1"}, "ILS", KXOK, KXTRUE, 2},  // set up already: checked in
        {{"DEFATC"}, "NULL", KXERR, KXFALSE, 0},
        {{"ATCNAME \"ELSEWHERE\""}, "ILS", KXERR, KXFALSE, 0},
        {{}, "ILS", KXERR, KXFALSE, 0},  // no controller
    };
    for (const Case &c : cases) {
        // The cases share one jet, so its membership from the round before is taken away first; a
        // case that expects no contact would otherwise start with one.
        atc.RemoveAirplane(sim.GetLookup(), air);
        std::vector<std::string> lines = c.head;
        for (const std::string &l : approach) {
            lines.push_back(l == "TYPE \"ILS\"" ? std::string("TYPE \"") + c.type + "\"" : l);
        }
        ASSERT_EQ(KXOK, ReadBlock(lines));
        EXPECT_EQ(c.result, Info().ReconnectAtcAndApproach(sim.GetLookup(), *air)) << lines[0];
        EXPECT_EQ(c.talking, Info().IsTalkingToAtc()) << lines[0];
        EXPECT_EQ(c.fixes, Info().GetFixes().GetN()) << lines[0];
        // The key of the named ground object is found in each case, including those where the
        // reconnection returns KXERR.
        EXPECT_EQ(carrier->SearchKey(), Info().GetApproach().facilityKey) << lines[0];
    }
}

}  // namespace

namespace {

// The simulation's step runs the controller once a frame.
TEST_F(AtcTest, TheStepRunsTheController)
{
    WzGround *carrier = Carrier("CARRIER_A", KxVec3(0.0, 0.0, 0.0));
    Flying(KxVec3(0.0, 3000.0, 60000.0), 180.0, 150.0);
    ASSERT_EQ(KXTRUE, air->AtcRequestIlsApproach(sim.GetLookup(), &atc, carrier));
    Shown();
    flight.Fly(PilotFlight::frameTime);
    const std::vector<std::string> shown = Shown();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ("Expect ILS CARRIER_A approach.", shown.back());
    EXPECT_EQ(KXFALSE, atc.GetAndClearNeedNoticeFlag());  // the step took the notice
}

}  // namespace
