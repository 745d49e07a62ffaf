// The landing pilot's set-up, choices and decisions, one step at a time, over the sample
// field AOMORI (runtime/): runway 10/28 from x -1525 to 1525 m along z = 0, 45 m wide, in
// the airport area MISAWA; the ILS of runway 10 ("ILS_RW10") and of runway 28 ("ILS_RW28");
// the visual approach MISAWA_VFR28 landing toward -x at (1225, 0, 0); four clearing paths.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ai/wzairtrafficsequence.h"
#include "ai/wzlandingautopilot.h"
#include "ai/wzreadintention.h"
#include "base/tests/kxrecordingoutput.h"
#include "sim/tests/pilotflight_support.h"
#include "sim/wzflightairtraffic.h"
#include "sim/wzflightfieldservices.h"
#include "sim/wzflightlookup.h"
#include "vehicle/wzaircraftcarrierproperty.h"
#include "vehicle/wzils.h"
#include "world/wzairplane.h"
#include "world/wzground.h"

namespace {

const double landingDeg = M_PI / 180.0;
const double landingFeet = 0.304799999536704;

struct LandingPilotDeleter {
    void operator()(WzAutopilot *pilot) const { WzAutopilot::Delete(pilot); }
};
template <class Pilot>
using LandingOwned = std::unique_ptr<Pilot, LandingPilotDeleter>;

class LandingPilot : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(KXOK, flight.UseSampleField("AOMORI")); }

    // A sample airplane flying at pos along heading at speed, gear up.
    WzAirplane *Flying(const char *datFile, const char *type, const KxVec3 &pos, double heading, double speed)
    {
        if (flight.AddSampleAirplane(datFile) != KXOK) {
            return nullptr;
        }
        return PilotFlight::SetFlying(flight.PlaceAirplane(type, "NORTH10000_01"), pos, KxAtt3(heading, 0.0, 0.0), speed);
    }
    WzAirplane *F18(const KxVec3 &pos, double heading, double speed) { return Flying("aircraft/f18e.dat", "F-18E_SUPERHORNET", pos, heading, speed); }
    const WzGround *Ils(const char *name) { return static_cast<const WzGround *>(flight.Sim().GetFieldServices().FindIlsOrCarrierByTag(name)); }

    // A pilot set up for the airplane and landing on that ILS.
    LandingOwned<WzLandingAutopilot> OnIls(const WzAirplane &air, const char *name)
    {
        LandingOwned<WzLandingAutopilot> pilot(WzLandingAutopilot::Create());
        pilot->SetAirplaneInfo(air, M_PI / 2.0);
        pilot->SetIls(air, flight.Sim().GetLookup(), Ils(name));
        return pilot;
    }

    KxRecordingOutput quiet;  // the field's loading lines, the pilots' lines
    PilotFlight flight;
};

// The pattern constants by the kind of airplane, with and without a bank limit below the
// table's, against the category table and the pattern's own formulas.
TEST_F(LandingPilot, SetAirplaneInfoTakesTheConstantsOfAgileLightAndHeavyAirplanes)
{
    struct Case {
        const char *dat, *type;
        double bankLimit, maxBank, glideSlope, patternHeight, entryHeight, baseLeg, extension, required;
    } cases[] = {
        {"aircraft/f18e.dat", "F-18E_SUPERHORNET", M_PI / 2.0, 45.0, 4.0, 1000.0, 500.0, 15.0, 15.0, 1800.0},
        {"aircraft/b737.dat", "B737-800", M_PI / 2.0, 27.0, 3.0, 2000.0, 1000.0, 20.0, 40.0, 2200.0},
        {"aircraft/ys11.dat", "YS-11", M_PI / 2.0, 27.0, 3.0, 1000.0, 500.0, 20.0, 40.0, 2200.0},
        {"aircraft/f18e.dat", "F-18E_SUPERHORNET", 20.0 * landingDeg, 20.0, 4.0, 1000.0, 500.0, 15.0, 15.0, 1800.0},
        {"aircraft/b737.dat", "B737-800", 20.0 * landingDeg, 20.0, 3.0, 2000.0, 1000.0, 20.0, 40.0, 2200.0},
    };
    for (const Case &c : cases) {
        WzAirplane *air = Flying(c.dat, c.type, KxVec3(0.0, 1000.0, 8000.0), 0.0, 150.0);
        ASSERT_NE(nullptr, air) << c.type;
        LandingOwned<WzLandingAutopilot> pilot(WzLandingAutopilot::Create());
        pilot->SetAirplaneInfo(*air, c.bankLimit);
        const double v = 1.2 * air->Prop().GetEstimatedLandingSpeed(), a = 9.807 * tan(c.maxBank * landingDeg);
        EXPECT_NEAR(c.maxBank * landingDeg, pilot->maxBank, 1e-6) << c.type;
        EXPECT_NEAR(c.glideSlope * landingDeg, pilot->glideSlope, 1e-9) << c.type;
        EXPECT_NEAR(c.patternHeight * landingFeet, pilot->patternHeight, 1e-6) << c.type;
        EXPECT_NEAR(c.entryHeight * landingFeet, pilot->entryHeightAbovePattern, 1e-6) << c.type;
        EXPECT_EQ(c.baseLeg, pilot->baseLegTime) << c.type;
        EXPECT_EQ(c.baseLeg, pilot->downwindStartTime) << c.type;
        EXPECT_EQ(c.extension, pilot->extensionTime) << c.type;
        EXPECT_EQ(c.required, pilot->requiredRunwayLength) << c.type;
        EXPECT_NEAR(v, pilot->landingSpeed, 1e-9) << c.type;
        EXPECT_NEAR(1.2 * v, pilot->patternSpeed, 1e-9) << c.type;
        EXPECT_NEAR(v * v / a, pilot->landingTurnRadius, 1e-6) << c.type;
        EXPECT_NEAR(1.44 * v * v / a, pilot->patternTurnRadius, 1e-6) << c.type;
        EXPECT_EQ(KXTRUE, pilot->airplaneInfoSet) << c.type;
    }
}

// The legs the traffic sequence reads, and whether the pilot still answers radio calls.
TEST_F(LandingPilot, EveryPhaseReportsItsLegAndRadioAnswer)
{
    const struct {
        int phase;
        WZTRAFFICPATTERNLEG leg;
        KXBOOL responds;
    } cases[] = {{0, LEG_ENTRY, KXTRUE},    {1, LEG_NONE, KXTRUE},    {2, LEG_NONE, KXTRUE},   {3, LEG_DOWNWIND, KXTRUE}, {4, LEG_DOWNWIND, KXTRUE},
                 {5, LEG_DOWNWIND, KXTRUE}, {6, LEG_BASE, KXTRUE},    {7, LEG_BASE, KXTRUE},   {8, LEG_FINAL, KXTRUE},    {9, LEG_FINAL, KXFALSE},
                 {10, LEG_FINAL, KXFALSE},  {11, LEG_FINAL, KXFALSE}, {12, LEG_NONE, KXFALSE}, {13, LEG_NONE, KXFALSE},   {100, LEG_NONE, KXFALSE},
                 {101, LEG_NONE, KXFALSE},  {102, LEG_NONE, KXFALSE}};
    LandingOwned<WzLandingAutopilot> pilot(WzLandingAutopilot::Create());
    for (const auto &c : cases) {
        pilot->landingPhase = c.phase;
        EXPECT_EQ(c.leg, pilot->GetCurrentLeg()) << "phase " << c.phase;
        EXPECT_EQ(c.responds, pilot->DoesRespondToRadioCall()) << "phase " << c.phase;
        EXPECT_EQ(c.phase > 8 ? KXTRUE : KXFALSE, pilot->IsFinalPhaseOfLanding()) << "phase " << c.phase;
    }
}

// 10 km out on runway 10's extended centre line, below the glide path, at 1.1 times the
// approach speed: straight in (phase 8) holding at least 330 m. Farther off the line, above
// the glide path, or flying away: the pattern (phase 0).
TEST_F(LandingPilot, StraightInOnlyFromBelowTheGlidePathHeadingIn)
{
    const WzGround *ils = Ils("ILS_RW10");
    ASSERT_NE(nullptr, ils);
    KxVec3 t;
    KxAtt3 a;
    ils->Prop().GetAircraftCarrierProperty()->GetILS()->GetLandingPositionAndAttitude(t, a);
    a.SetP(0.0);
    const double out = 10000.0;
    struct Case {
        const char *name;
        double along, side, height, turn;
        int phase;
    } cases[] = {
        {"below the glide path, heading in", out, 0.0, 250.0, 0.0, 8},
        {"above the glide path", out, 0.0, 800.0, 0.0, 0},
        {"outside the 30 deg envelope", out, 0.7 * out, 250.0, 0.0, 0},
        {"flying away", out, 0.0, 250.0, M_PI, 0},
        {"too close", 1000.0, 0.0, 20.0, 0.0, 0},
    };
    for (const Case &c : cases) {
        KxVec3 off;
        a.Mul(off, KxVec3(c.side, 0.0, c.along));
        WzAirplane *air = F18(t + off + KxVec3(0.0, c.height, 0.0), a.h() + M_PI + c.turn, 0.0);
        ASSERT_NE(nullptr, air) << c.name;
        LandingOwned<WzLandingAutopilot> pilot(WzLandingAutopilot::Create());
        pilot->SetAirplaneInfo(*air, M_PI / 2.0);
        air->Prop().SetVelocity(air->GetAttitude().GetForwardVector() * 1.1 * pilot->landingSpeed);
        pilot->SetIls(*air, flight.Sim().GetLookup(), ils);
        EXPECT_EQ(WzLandingAutopilot::APPROACH_ILS, pilot->approachKind) << c.name;
        EXPECT_EQ(c.phase, pilot->landingPhase) << c.name;
        if (c.phase == 8) {
            EXPECT_GE(pilot->holdAltitude, 330.0) << c.name;
        }
        EXPECT_NEAR(t.x, pilot->touchDownPoint.x, 1e-6) << c.name;
        ASSERT_EQ(1, (int)pilot->runwayRegions.GetN()) << c.name << ": runway 10/28 under the touch-down point";
        flight.Sim().DeleteAirplane(air);
    }
}

// Entering the pattern: far out (and at any height) it flies on to the entry circle; just
// inside 5 NM a slow airplane first re-establishes (phase 1); at the circle it turns onto
// downwind at once.
TEST_F(LandingPilot, PatternEntryByDistanceSpeedAndHeight)
{
    WzAirplane *air = F18(KxVec3(0.0, 3000.0, 30000.0), M_PI, 150.0);
    ASSERT_NE(nullptr, air);
    LandingOwned<WzLandingAutopilot> pilot = OnIls(*air, "ILS_RW10");
    ASSERT_EQ(WzLandingAutopilot::PHASE_TOPATTERN, pilot->landingPhase);
    const KxVec3 e = pilot->entryCircleCentre;
    const double tpa = pilot->patternAltitude, vp = pilot->patternSpeed, re = pilot->patternTurnRadius;
    struct Case {
        const char *name;
        double distance, height, speed;
        int phase;
    } cases[] = {
        {"far out, high and slow", 9300.0, 3000.0, 0.5 * vp, 0},
        {"inside 5 NM, slow", 9200.0, tpa, 0.7 * vp, 1},
        {"inside 5 NM, settled", 9200.0, tpa, vp, 0},
        {"inside 5 NM, too high", 9200.0, tpa + pilot->entryHeightAbovePattern + 40.0, vp, 1},
        {"at the circle", 1.0 * re, tpa, vp, 3},
    };
    for (const Case &c : cases) {
        pilot->landingPhase = WzLandingAutopilot::PHASE_TOPATTERN;
        pilot->patternRetries = 0;
        air->Prop().SetPosition(KxVec3(e.x, c.height, e.z + c.distance));
        air->Prop().SetVelocity(air->GetAttitude().GetForwardVector() * c.speed);
        ASSERT_EQ(KXOK, pilot->MakeDecision(*air, flight.Sim().GetLookup(), 0.025)) << c.name;
        EXPECT_EQ(c.phase, pilot->landingPhase) << c.name;
    }
}

// Too low in the pattern: the first time only the count rises, then the approach factor
// grows by 0.05 each time, never beyond 1.5.
TEST_F(LandingPilot, TooLowRaisesTheApproachFactorFromTheSecondTimeUpToItsLimit)
{
    WzAirplane *air = F18(KxVec3(0.0, 3000.0, 30000.0), M_PI, 150.0);
    ASSERT_NE(nullptr, air);
    LandingOwned<WzLandingAutopilot> pilot = OnIls(*air, "ILS_RW10");
    const double estimated = air->Prop().GetEstimatedLandingSpeed();
    const double expected[] = {1.2, 1.25, 1.30, 1.35, 1.40, 1.45, 1.5, 1.5, 1.5};
    for (int i = 0; i < 9; ++i) {
        pilot->landingPhase = WzLandingAutopilot::PHASE_DOWNWIND;
        air->Prop().SetPosition(KxVec3(0.0, pilot->patternAltitude - 100.0, 3000.0));
        ASSERT_EQ(KXOK, pilot->MakeDecision(*air, flight.Sim().GetLookup(), 0.025));
        EXPECT_EQ(WzLandingAutopilot::PHASE_ADJUST, pilot->landingPhase) << "time " << i + 1;
        EXPECT_NEAR(expected[i], pilot->landingSpeedFactor, 1e-9) << "time " << i + 1;
        EXPECT_NEAR(expected[i] * estimated, pilot->landingSpeed, 1e-6) << "time " << i + 1;
    }
}

// With no landing site the pilot circles (phase 101) and searches again once a simulated
// second; an airplane whose landing speed is not positive never gets a pattern.
TEST_F(LandingPilot, NoSiteOrNoLandingSpeedCircles)
{
    WzAirplane *air = F18(KxVec3(0.0, 3000.0, 30000.0), M_PI, 150.0);
    ASSERT_NE(nullptr, air);
    LandingOwned<WzLandingAutopilot> pilot(WzLandingAutopilot::Create());
    pilot->SetAirplaneInfo(*air, M_PI / 2.0);
    pilot->requiredRunwayLength = 1e6;  // no runway is that long
    pilot->landingSpeed = air->Prop().GetEstimatedLandingSpeed();
    pilot->airplaneInfoSet = KXTRUE;
    ASSERT_EQ(KXOK, pilot->MakeDecision(*air, flight.Sim().GetLookup(), 0.025));
    EXPECT_EQ(WzLandingAutopilot::PHASE_NORUNWAY, pilot->landingPhase);
    EXPECT_GT(pilot->siteSearchWait, 0.9);
    pilot->requiredRunwayLength = 1800.0;
    ASSERT_EQ(KXOK, pilot->MakeDecision(*air, flight.Sim().GetLookup(), 0.5));
    EXPECT_EQ(WzLandingAutopilot::PHASE_NORUNWAY, pilot->landingPhase) << "not searched again within the second";
    ASSERT_EQ(KXOK, pilot->MakeDecision(*air, flight.Sim().GetLookup(), 0.6));
    EXPECT_EQ(WzLandingAutopilot::APPROACH_ILS, pilot->approachKind) << "found once the second is over";

    LandingOwned<WzLandingAutopilot> stalled(WzLandingAutopilot::Create());
    stalled->landingSpeedFactor = 0.0;
    ASSERT_EQ(KXOK, stalled->MakeDecision(*air, flight.Sim().GetLookup(), 0.025));
    EXPECT_EQ(WzLandingAutopilot::PHASE_NORUNWAY, stalled->landingPhase);
    EXPECT_EQ(0.0, stalled->landingTurnRadius);
    EXPECT_EQ(WzLandingAutopilot::APPROACH_NONE, stalled->approachKind);
    ASSERT_EQ(KXOK, stalled->ApplyControl(*air, flight.Sim().GetLookup(), 0.025));
}

// The sites by order of choice: a named visual approach, a named ILS, the nearest ILS of the
// airplane's side, a visual approach found by itself; a one-word LANDING pilot chooses too.
TEST_F(LandingPilot, ChoosesTheNamedSiteFirstThenTheNearestIls)
{
    WzAirplane *air = F18(KxVec3(6000.0, 1500.0, 3000.0), M_PI, 150.0);
    ASSERT_NE(nullptr, air);
    KxVec3 t10, t28;
    KxAtt3 a;
    Ils("ILS_RW10")->Prop().GetAircraftCarrierProperty()->GetILS()->GetLandingPositionAndAttitude(t10, a);
    Ils("ILS_RW28")->Prop().GetAircraftCarrierProperty()->GetILS()->GetLandingPositionAndAttitude(t28, a);
    // Nearer to runway 28's touch-down point, and without wind the x axis decides within the
    // airport: landing toward -x.
    struct Case {
        const char *name, *vfr, *ils;
        int kind;
        double touchDownX;
    } cases[] = {
        {"named visual approach", "MISAWA_VFR28", "ILS_RW10", WzLandingAutopilot::APPROACH_VFR, 1225.0},
        {"named ILS", "", "ILS_RW10", WzLandingAutopilot::APPROACH_ILS, t10.x},
        {"an unknown visual approach, then the named ILS", "NO_SUCH", "ILS_RW10", WzLandingAutopilot::APPROACH_ILS, t10.x},
        {"an unknown ILS, then the nearest", "", "NO_SUCH", WzLandingAutopilot::APPROACH_ILS, t28.x},
        {"nearest ILS", "", "", WzLandingAutopilot::APPROACH_ILS, t28.x},
    };
    for (Case &c : cases) {
        LandingOwned<WzLandingAutopilot> pilot(WzLandingAutopilot::Create());
        pilot->vfrApproachName.Set(c.vfr);
        pilot->ilsName.Set(c.ils);
        ASSERT_EQ(KXOK, pilot->MakeDecision(*air, flight.Sim().GetLookup(), 0.025)) << c.name;
        EXPECT_EQ(c.kind, pilot->approachKind) << c.name;
        EXPECT_NEAR(c.touchDownX, pilot->touchDownPoint.x, 1.0) << c.name;
        EXPECT_LT(pilot->GetRunwayHeadingVector().x * (c.touchDownX > 0.0 ? 1.0 : -1.0), -0.99) << c.name << ": landing toward the runway's far end";
    }

    const KxString word[1] = {KxString("landing")};
    LandingOwned<WzAutopilot> ez(WzReadIntentionEZ(1, word));
    ASSERT_NE(nullptr, ez);
    EXPECT_EQ(WzAutopilot::TYPE_LANDING, ez->Type());
}

// The visual approaches: the named one without a length check; the automatic one only
// with a runway long enough ahead; none on a field without them.
TEST_F(LandingPilot, VisualApproachesByNameAndByLength)
{
    WzAirplane *air = F18(KxVec3(6000.0, 1500.0, 3000.0), M_PI, 150.0);
    ASSERT_NE(nullptr, air);
    LandingOwned<WzLandingAutopilot> pilot(WzLandingAutopilot::Create());
    KxVec3 p, d;
    ASSERT_EQ(KXOK, pilot->ChooseNamedVfrLanding(p, d, "MISAWA_VFR28", flight.Sim().GetLookup()));
    EXPECT_NEAR(1225.0, p.x, 1e-6);
    EXPECT_NEAR(-1.0, d.x, 1e-9);
    EXPECT_EQ(KXOK, pilot->ChooseNamedVfrLanding(p, d, "NORTHSTRIP_VFR36", flight.Sim().GetLookup())) << "no length check by name";
    EXPECT_EQ(KXERR, pilot->ChooseNamedVfrLanding(p, d, "TAXI_RW10", flight.Sim().GetLookup())) << "a point set of another id";
    EXPECT_EQ(KXERR, pilot->ChooseNamedVfrLanding(p, d, nullptr, flight.Sim().GetLookup()));
    ASSERT_EQ(KXOK, pilot->AutoChooseVfrLanding(p, d, 1800.0, *air, flight.Sim().GetLookup()));
    EXPECT_NEAR(1225.0, p.x, 1e-6) << "the north strip is 1500 m long";
    EXPECT_EQ(KXERR, pilot->AutoChooseVfrLanding(p, d, 3000.0, *air, flight.Sim().GetLookup()));
}

// The flare: a load factor of 1 to 1.2, throttle 0, the angle of attack limited so that the
// pitch stays between 0 and the tail-strike limit; a stall in it starts no recovery.
TEST_F(LandingPilot, TheFlareHoldsTheLoadFactorAndAStallInItIsNoEmergency)
{
    WzAirplane *air = F18(KxVec3(0.0, 3000.0, 30000.0), M_PI, 150.0);
    ASSERT_NE(nullptr, air);
    LandingOwned<WzLandingAutopilot> pilot = OnIls(*air, "ILS_RW10");
    const KxVec3 t = pilot->touchDownPoint;
    KxVec3 along;
    pilot->runwayAttitude.Mul(along, KxVec3(0.0, 0.0, 200.0));
    air->Prop().SetPosition(t + along + KxVec3(0.0, pilot->standingHeight + 5.0, 0.0));
    air->Prop().SetAttitude(KxAtt3(pilot->runwayAttitude.h() + M_PI, 0.0, 0.0));
    air->Prop().SetVelocity(KxVec3(-pilot->landingSpeed * along.x / 200.0, -3.0, -pilot->landingSpeed * along.z / 200.0));
    pilot->landingPhase = pilot->phaseAtDecision = WzLandingAutopilot::PHASE_FINAL;
    ASSERT_EQ(KXOK, pilot->ApplyControl(*air, flight.Sim().GetLookup(), 0.025));
    EXPECT_EQ(KXTRUE, pilot->inFlare);
    EXPECT_GE(air->Prop().GetGControllerTarget(), 1.0);
    EXPECT_LE(air->Prop().GetGControllerTarget(), 1.2);
    EXPECT_EQ(0.0, air->Prop().GetControlThrottle());

    air->Prop().SetState(WZSTALL, WZDIEDOF_NULL);
    ASSERT_EQ(KXOK, pilot->MakePriorityDecision(*air));
    EXPECT_EQ(WzLandingAutopilot::PHASE_FINAL, pilot->landingPhase);
    EXPECT_EQ(WzAutopilot::EMERGENCY_NONE, pilot->emergencyMode);
    pilot->inFlare = KXFALSE;
    const double before = pilot->landingSpeed;
    ASSERT_EQ(KXOK, pilot->MakePriorityDecision(*air));
    EXPECT_EQ(WzLandingAutopilot::PHASE_STALLRECOVERY, pilot->landingPhase);
    EXPECT_EQ(WzAutopilot::EMERGENCY_STALL, pilot->emergencyMode);
    EXPECT_NEAR(before + 0.05 * air->Prop().GetEstimatedLandingSpeed(), pilot->landingSpeed, 1e-9);
}

// Two airplanes on final 1000 m apart: the rear one must go round, the front one may land.
TEST_F(LandingPilot, TheRearOfTwoAirplanesOnFinalIsToldOfTheIncursion)
{
    WzAirplane *front = F18(KxVec3(0.0, 3000.0, 30000.0), M_PI, 150.0);
    WzAirplane *rear = F18(KxVec3(0.0, 3000.0, 31000.0), M_PI, 150.0);
    ASSERT_NE(nullptr, front);
    ASSERT_NE(nullptr, rear);
    LandingOwned<WzLandingAutopilot> pilot = OnIls(*front, "ILS_RW10");
    ASSERT_EQ(1, (int)pilot->runwayRegions.GetN());
    const KxVec3 t = pilot->touchDownPoint;
    KxVec3 out;
    pilot->runwayAttitude.Mul(out, KxVec3(0.0, 0.0, 1.0));
    front->Prop().SetPosition(t + 3000.0 * out + KxVec3(0.0, 200.0, 0.0));
    rear->Prop().SetPosition(t + 4000.0 * out + KxVec3(0.0, 250.0, 0.0));
    WzAirTrafficSequence *sequence = flight.Sim().GetAirTraffic().GetAirTrafficSequence();
    ASSERT_NE(nullptr, sequence);
    ASSERT_EQ(KXOK, sequence->MakeSlotArray(flight.Sim().GetLookup()));
    sequence->ClearRunwayUsage();
    for (const WzAirplane *air : {front, rear}) {
        sequence->AddLandingOrTakingOffTraffic(LEG_FINAL, air, flight.Sim().GetLookup(), t, 1, pilot->runwayRegions.GetArray());
    }
    sequence->SortRunwayTrafficByDistanceToTouchDown();
    const KxSceneryRectRegion *runway = pilot->runwayRegions[0];
    EXPECT_EQ(KXTRUE, sequence->WillCauseRunwayIncursionFromLandingTraffic(rear, flight.Sim().GetLookup(), runway));
    EXPECT_EQ(KXFALSE, sequence->WillCauseRunwayIncursionFromLandingTraffic(front, flight.Sim().GetLookup(), runway));
    rear->Prop().SetPosition(t + 5000.0 * out + KxVec3(0.0, 300.0, 0.0));
    sequence->ClearRunwayUsage();
    for (const WzAirplane *air : {front, rear}) {
        sequence->AddLandingOrTakingOffTraffic(LEG_FINAL, air, flight.Sim().GetLookup(), t, 1, pilot->runwayRegions.GetArray());
    }
    sequence->SortRunwayTrafficByDistanceToTouchDown();
    EXPECT_EQ(KXFALSE, sequence->WillCauseRunwayIncursionFromLandingTraffic(rear, flight.Sim().GetLookup(), runway)) << "2000 m apart";
}

// The intention lines: what the writer writes reads back the same; a value that does not
// read, or is not finite, keeps its field.
TEST_F(LandingPilot, IntentionLinesReadBackAndKeepFieldsOnBadValues)
{
    LandingOwned<WzAutopilot> read(
        ReadIntentionLines({"LANDING_ 0 1", "GNDTARGT \"MAIN CARRIER\"", "VFRAPRCH MISAWA_VFR28", "FASTTAXI 20kt", "SLOWTAXI 5m/s", "LASTTAXI 3m/s",
                            "SPDONRWY 40kt", "CLRPATH_ FALSE", "DONTSTOP TRUE", "STOPDIST 0.1km", "MINIALTI 100", "ENDINTEN"}));
    ASSERT_NE(nullptr, read);
    ASSERT_EQ(WzAutopilot::TYPE_LANDING, read->Type());
    const WzLandingAutopilot &pilot = static_cast<const WzLandingAutopilot &>(*read);
    EXPECT_EQ(KXFALSE, pilot.checkRunwayClear);
    EXPECT_EQ(KXTRUE, pilot.exitRunway);
    EXPECT_STREQ("MAIN CARRIER", pilot.ilsName.Txt());
    EXPECT_STREQ("MISAWA_VFR28", pilot.vfrApproachName.Txt());
    EXPECT_NEAR(20.0 * 1852.0 / 3600.0, pilot.taxi.fastTaxiSpeed, 1e-6);
    EXPECT_NEAR(5.0, pilot.taxi.slowTaxiSpeed, 1e-9);
    EXPECT_NEAR(3.0, pilot.taxi.lastTaxiSpeed, 1e-9);
    EXPECT_NEAR(40.0 * 1852.0 / 3600.0, pilot.taxi.speedOnRunway, 1e-6);
    EXPECT_EQ(KXFALSE, pilot.useClearingPath);
    EXPECT_EQ(KXTRUE, pilot.dontStop);
    EXPECT_NEAR(100.0, pilot.stopDistance, 1e-9);
    EXPECT_EQ(100.0, pilot.minimumAltitude);

    LandingOwned<WzAutopilot> back(ReadIntentionLines(TextLines(SavedIntentionText(pilot, flight.Sim().GetLookup()))));
    ASSERT_NE(nullptr, back);
    EXPECT_EQ(SavedIntentionText(pilot, flight.Sim().GetLookup()), SavedIntentionText(*back, flight.Sim().GetLookup()));

    LandingOwned<WzAutopilot> bad(
        ReadIntentionLines({"LANDING_ x 0", "STOPDIST nanm", "STOPDIST", "FASTTAXI infm/s", "FASTTAXI 10", "CLRPATH_ MAYBE", "NOSUCHWD 1", "ENDINTEN"}));
    ASSERT_NE(nullptr, bad);
    const WzLandingAutopilot &kept = static_cast<const WzLandingAutopilot &>(*bad);
    EXPECT_EQ(KXTRUE, kept.checkRunwayClear);
    EXPECT_EQ(KXFALSE, kept.exitRunway);
    EXPECT_EQ(300.0, kept.stopDistance);
    EXPECT_NEAR(10.2888888, kept.taxi.fastTaxiSpeed, 1e-6);
    EXPECT_EQ(KXTRUE, kept.useClearingPath);

    EXPECT_EQ(nullptr, ReadIntentionLines({"LANDING_ 1 1", "STOPDIST 10m"})) << "no end line";
}

}  // namespace
