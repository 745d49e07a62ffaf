// The computer pilots flying the sample airplanes over the sample field AOMORI (runtime/):
// runway 10/28 from x -1525 to 1525 m along z = 0, 45 m wide, at elevation 0; the ILS of
// runway 10 at (-1225, 0, 150); the taxi path of id 11 "TAXI_RW10" from the ramp to the
// threshold of runway 10.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "ai/wzautotestpilot.h"
#include "ai/wzdogfight.h"
#include "ai/wzgroundattack.h"
#include "ai/wzgotoposition.h"
#include "ai/wzhoveringautopilot.h"
#include "ai/wzreadintention.h"
#include "ai/wztakeoffautopilot.h"
#include "ai/wztaxiingautopilot.h"
#include "ai/wzverticallandingautopilot.h"
#include "app/wzrandom.h"
#include "base/tests/kxrecordingoutput.h"
#include "os/tests/ostest_support.h"
#include "scenery/kxscenery.h"
#include "sim/tests/pilotflight_support.h"
#include "sim/wzflightlookup.h"
#include "vehicle/wzsampledataset.h"
#include "weapon/wzweapon.h"
#include "world/wzairplane.h"
#include "world/wzground.h"
#include "vehicle/tests/testunits.h"

namespace {

const double knot = 1852.0 / 3600.0;  // m/s

double FieldHorizontal(const KxVec3 &a, const KxVec3 &b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z));
}

class AomoriFlight : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(KXOK, flight.UseSampleField("AOMORI")); }

    // A sample airplane (its definition file in runtime/aircraft) at a start position.
    WzAirplane *Place(const char *datFile, const char *type, const char *startPosition)
    {
        if (flight.AddSampleAirplane(datFile) != KXOK) {
            return nullptr;
        }
        return flight.PlaceAirplane(type, startPosition);
    }
    // The same airplane flying at pos along heading at speed, gear up.
    WzAirplane *PlaceFlying(const char *datFile, const char *type, const KxVec3 &pos, const KxAtt3 &att, double speed)
    {
        return PilotFlight::SetFlying(Place(datFile, type, "NORTH10000_01"), pos, att, speed);
    }

    KxRecordingOutput quiet;  // the field's loading lines, the pilots' lines
    PilotFlight flight;
};

// Under the take-off pilot an F-18E rolls along the centre line of runway 10 (never 10 m off
// it) and is airborne within 60 s; within 120 s it is 1500 ft above the field at more than
// 1.2 times its landing speed and circles there.
TEST_F(AomoriFlight, AnF18ETakesOffAlongTheCentreLineAndCircles)
{
    WzAirplane *air = Place("aircraft/f18e.dat", "F-18E_SUPERHORNET", "MISAWA_RW10");
    ASSERT_NE(nullptr, air);
    WzTakeOffAutopilot *pilot = WzTakeOffAutopilot::Create();
    pilot->climbOutAltitude = 1500.0 * 0.3048;
    KxVec3 origin, direction;
    ASSERT_EQ(KXTRUE, WzTakeOffAutopilot::FindRunwayCenterLine(origin, direction, *air, flight.Sim().GetLookup()));
    pilot->UseRunwayCenterLine(origin, direction);
    ASSERT_EQ(KXOK, air->SetAutopilot(pilot));

    double farthestOffLine = 0.0;
    const double airborne = flight.FlyUntil(
        [&] {
            const KxVec3 p = air->GetPosition() - origin;
            farthestOffLine = std::max(farthestOffLine, std::fabs(p.x * direction.z - p.z * direction.x));
            return air->Prop().IsOnGround() != KXTRUE;
        },
        60.0);
    EXPECT_LT(airborne, 60.0);
    EXPECT_LT(farthestOffLine, 10.0);

    const double climbed = flight.FlyUntil([&] { return pilot->takeOffState == WzTakeOffAutopilot::STATE_DONE; }, 120.0 - airborne);
    EXPECT_LT(airborne + climbed, 120.0);
    EXPECT_GE(air->GetPosition().y, 1500.0 * 0.3048);
    EXPECT_GT(air->Prop().GetVelocity(), 1.2 * air->Prop().GetEstimatedLandingSpeed());

    // Circling: it turns through a full circle within a few kilometres, keeping its height.
    const KxVec3 circleStart = air->GetPosition();
    double turned = 0.0, farthest = 0.0, lowest = 1e9;
    double heading = air->GetAttitude().h();
    flight.FlyUntil(
        [&] {
            const double h = air->GetAttitude().h();
            turned += std::fabs(std::remainder(h - heading, 2.0 * M_PI));
            heading = h;
            const KxVec3 d = air->GetPosition() - circleStart;
            farthest = std::max(farthest, std::sqrt(d.x * d.x + d.z * d.z));
            lowest = std::min(lowest, air->GetPosition().y);
            return turned > 2.0 * M_PI;
        },
        120.0);
    EXPECT_GT(turned, 2.0 * M_PI);
    EXPECT_LT(farthest, 5000.0);
    EXPECT_GT(lowest, 1500.0 * 0.3048 - 100.0);
    EXPECT_EQ(WZFLYING, air->Prop().GetFlightState());
}

// From the ramp along the taxi path of runway 10 an F-18E holds short while another airplane
// stands on the runway, goes on once it has left, and lines up on the centre line within
// 1 deg and 2 m.
TEST_F(AomoriFlight, AnF18ETaxisHoldsShortOfABusyRunwayAndLinesUp)
{
    WzAirplane *air = Place("aircraft/f18e.dat", "F-18E_SUPERHORNET", "MISAWA_RAMP01");
    WzAirplane *onRunway = flight.PlaceAirplane("F-18E_SUPERHORNET", "RW28");
    ASSERT_NE(nullptr, air);
    ASSERT_NE(nullptr, onRunway);
    KxArray<const KxSceneryPointSet *, 4> paths;
    ASSERT_EQ(KXOK, flight.Sim().GetLookup().GetFieldScenery()->SearchPointSetByTag(paths, "TAXI_RW10"));
    ASSERT_EQ(1, (int)paths.GetN());
    WzTaxiingAutopilot *pilot = WzTaxiingAutopilot::Create();
    pilot->SetMode(WzTaxiingAutopilot::TAXIMODE_TAKEOFF);
    for (long i = 0; i < paths[0]->GetNumPoint(); ++i) {
        ASSERT_EQ(KXOK, pilot->AddTaxiPathPoint(paths[0]->GetTransformedPoint(i)));
    }
    ASSERT_EQ(KXOK, air->SetAutopilot(pilot));

    // It comes to the corner before the runway and waits there, off the runway.
    const KxVec3 corner(-1510.0, 0.0, 200.0);
    const double toCorner = flight.FlyUntil([&] { return FieldHorizontal(air->GetPosition(), corner) < 150.0 && air->Prop().GetVelocity() < 0.1; }, 600.0);
    ASSERT_LT(toCorner, 600.0);
    double closest = 1e9;
    flight.FlyUntil(
        [&] {
            closest = std::min(closest, air->GetPosition().z);
            return false;
        },
        30.0);
    EXPECT_GT(closest, 22.5 + 5.0) << "it entered the runway";
    EXPECT_LT(air->Prop().GetVelocity(), 0.5);

    // The runway clear, it lines up. (A standing airplane keeps the regions it was found in;
    // this one is taken off the runway at once, so they are looked up again.)
    onRunway->Prop().SetPosition(KxVec3(0.0, onRunway->GetPosition().y, -250.0));
    onRunway->rectRegionCached = KXFALSE;
    const double lined = flight.FlyUntil([&] { return pilot->MissionAccomplished(*air, flight.Sim().GetLookup()) == KXTRUE; }, 300.0);
    EXPECT_LT(lined, 300.0);
    EXPECT_EQ(KXTRUE, air->IsAlive());
    EXPECT_LT(std::fabs(air->GetPosition().z), 2.0);
    EXPECT_LT(std::fabs(std::remainder(air->GetAttitude().h() + 90.0 * deg, 2.0 * M_PI)), 1.0 * deg);
}

// Circling at 3000 m (the one-word CIRCLE pilot) an F-18E stays near its point and within
// 100 m of the altitude for 10 min. Its circle passes over the point, so the farthest it goes
// is the circle's diameter: 3.03 km at the pilot's 150 m/s and a fighter's 57 deg of bank.
TEST_F(AomoriFlight, AnF18ECirclesOverItsPoint)
{
    WzAirplane *air = PlaceFlying("aircraft/f18e.dat", "F-18E_SUPERHORNET", KxVec3(0.0, 3000.0, 8000.0), KxAtt3(180.0 * deg, 0.0, 0.0), 250.0 * knot);
    ASSERT_NE(nullptr, air);
    const KxString word[1] = {KxString("CIRCLE")};
    ASSERT_EQ(KXOK, air->SetAutopilot(WzReadIntentionEZ(1, word)));
    const KxVec3 point = air->GetPosition();
    double farthest = 0.0, altitudeOff = 0.0;
    flight.FlyUntil(
        [&] {
            farthest = std::max(farthest, FieldHorizontal(air->GetPosition(), point));
            altitudeOff = std::max(altitudeOff, std::fabs(air->GetPosition().y - 3000.0));
            return false;
        },
        600.0);
    EXPECT_LT(farthest, 3100.0);
    EXPECT_LT(altitudeOff, 100.0);
    EXPECT_EQ(WZFLYING, air->Prop().GetFlightState());
}

// Three way points are flown in a loop: each passed within 80 m, in order, twice.
TEST_F(AomoriFlight, AnF18EFliesThreeWayPointsInALoop)
{
    WzAirplane *air = PlaceFlying("aircraft/f18e.dat", "F-18E_SUPERHORNET", KxVec3(0.0, 2000.0, 6000.0), KxAtt3(180.0 * deg, 0.0, 0.0), 250.0 * knot);
    ASSERT_NE(nullptr, air);
    WzGotoPosition *pilot = WzGotoPosition::Create();
    const KxVec3 points[3] = {KxVec3(0.0, 2000.0, 0.0), KxVec3(6000.0, 2000.0, -4000.0), KxVec3(-6000.0, 2000.0, -4000.0)};
    for (const KxVec3 &p : points) {
        ASSERT_EQ(KXOK, pilot->AddDestination(p));
    }
    ASSERT_EQ(KXOK, air->SetAutopilot(pilot));
    std::vector<int> passed;
    flight.FlyUntil(
        [&] {
            for (int i = 0; i < 3; ++i) {
                if (FieldHorizontal(air->GetPosition(), points[i]) < 80.0 && (passed.empty() || passed.back() != i)) {
                    passed.push_back(i);
                }
            }
            return passed.size() >= 6;
        },
        900.0);
    EXPECT_EQ((std::vector<int>{0, 1, 2, 0, 1, 2}), passed);
    EXPECT_EQ(WZFLYING, air->Prop().GetFlightState());
}

// The vertical-thrust sample types: the UH-60 and the AV-8B, whose nozzles turn down.
struct VerticalThrustType {
    const char *file, *type;
};
const VerticalThrustType verticalThrustTypes[] = {{"aircraft/uh60.dat", "UH-60_BLACKHAWK"}, {"aircraft/av8b.dat", "AV-8B_HARRIER2"}};

// Flies until the airplane hangs on its thrust over point: thrust vector fully down, within
// 1 m of the point and slower than 0.5 m/s; the simulated seconds that took.
double SettleOver(PilotFlight &flight, const WzAirplane &air, const KxVec3 &point, double maxSeconds)
{
    return flight.FlyUntil(
        [&] {
            const WzAirplaneProperty &prop = air.Prop();
            return prop.GetThrustVector() > 0.99 && (prop.GetPosition() - point).GetLength() < 1.0 && prop.GetVelocity() < 0.5;
        },
        maxSeconds);
}

// Placed still in the air under the hover pilot, each type settles over the point it was
// placed at (the AV-8B first turns its nozzles down), then holds within 3 m of it for 60 s,
// its nose never pitched beyond the pilot's 60 deg recovery limit.
TEST_F(AomoriFlight, AVerticalThrustTypeHoversAtItsPoint)
{
    for (const VerticalThrustType &c : verticalThrustTypes) {
        SCOPED_TRACE(c.type);
        ASSERT_EQ(KXOK, flight.UseSampleField("AOMORI"));
        const KxVec3 point(0.0, 300.0, 1000.0);
        WzAirplane *air = PlaceFlying(c.file, c.type, point, KxAtt3(), 0.0);
        ASSERT_NE(nullptr, air);
        WzHoveringAutopilot *pilot = WzHoveringAutopilot::Create();
        ASSERT_EQ(KXOK, air->SetAutopilot(pilot));
        ASSERT_LT(SettleOver(flight, *air, point, 60.0), 60.0);
        double farthest = 0.0, steepest = 0.0;
        flight.FlyUntil(
            [&] {
                farthest = std::max(farthest, (air->GetPosition() - point).GetLength());
                steepest = std::max(steepest, std::fabs(air->GetAttitude().p()));
                return false;
            },
            60.0);
        EXPECT_LT(farthest, 3.0);
        EXPECT_LT((pilot->hoverPoint - point).GetLength(), 0.1);
        EXPECT_LT(steepest, 60.0 * deg);
        EXPECT_EQ(WzAutopilot::EMERGENCY_NONE, pilot->emergencyMode);
        EXPECT_EQ(WZFLYING, air->Prop().GetFlightState());
    }
}

// From a hover 40 m from the landing point of runway 10's ILS (on the centre line, at
// (-1225, 0, 0)) and 120 m up, each type lands vertically on it: state 3 within 5 m of it,
// unharmed, and it stays there on the ground.
TEST_F(AomoriFlight, AVerticalThrustTypeLandsVerticallyOnTheIlsPoint)
{
    for (const VerticalThrustType &c : verticalThrustTypes) {
        SCOPED_TRACE(c.type);
        ASSERT_EQ(KXOK, flight.UseSampleField("AOMORI"));
        const KxVec3 start(-1190.0, 120.0, 20.0);
        WzAirplane *air = PlaceFlying(c.file, c.type, start, KxAtt3(), 0.0);
        ASSERT_NE(nullptr, air);
        ASSERT_EQ(KXOK, air->SetAutopilot(WzHoveringAutopilot::Create()));
        ASSERT_LT(SettleOver(flight, *air, start, 60.0), 60.0);
        WzVerticalLandingAutopilot *pilot = WzVerticalLandingAutopilot::Create();
        ASSERT_EQ(KXOK, air->SetAutopilot(pilot));
        const double taken = flight.FlyUntil([&] { return pilot->verticalLandingState == WzVerticalLandingAutopilot::STATE_ONGROUND; }, 300.0);
        EXPECT_LT(taken, 300.0);
        EXPECT_LT(FieldHorizontal(air->GetPosition(), pilot->landingPoint), 5.0);
        EXPECT_EQ(KXTRUE, air->IsAlive());

        flight.Fly(10.0);
        EXPECT_EQ(KXTRUE, air->IsAlive());
        EXPECT_EQ(KXTRUE, air->Prop().IsOnGround());
        EXPECT_LT(FieldHorizontal(air->GetPosition(), pilot->landingPoint), 5.0);
        EXPECT_EQ(WzVerticalLandingAutopilot::STATE_ONGROUND, pilot->verticalLandingState);
    }
}

// An F-18E 300 m up, diving 30 deg at 250 kt under a pilot that circles higher, recovers
// clear of the ground.
TEST_F(AomoriFlight, AnF18ERecoversFromADiveNearTheGround)
{
    WzAirplane *air = PlaceFlying("aircraft/f18e.dat", "F-18E_SUPERHORNET", KxVec3(0.0, 300.0, 3000.0), KxAtt3(180.0 * deg, -30.0 * deg, 0.0), 250.0 * knot);
    ASSERT_NE(nullptr, air);
    WzGotoPosition *pilot = WzGotoPosition::Create();
    pilot->SetSingleDestination(KxVec3(0.0, 1000.0, 0.0));
    ASSERT_EQ(KXOK, air->SetAutopilot(pilot));
    double lowest = 1e9;
    flight.FlyUntil(
        [&] {
            lowest = std::min(lowest, air->GetPosition().y);
            return false;
        },
        30.0);
    EXPECT_EQ(WZFLYING, air->Prop().GetFlightState());
    EXPECT_GT(lowest, 30.0);
    EXPECT_GT(air->GetPosition().y, 300.0);
}

// The training pilot on an F-18E collects 3 samples; the file written of them reads back equal.
TEST_F(AomoriFlight, TrainingToThreeSamplesWritesAFileThatReadsBackEqual)
{
    WzSeedRandom(57);
    WzAirplane *air = PlaceFlying("aircraft/f18e.dat", "F-18E_SUPERHORNET", KxVec3(0.0, 3000.0, 0.0), KxAtt3(), 250.0 * knot);
    ASSERT_NE(nullptr, air);
    WzAutoTestPilot *pilot = WzAutoTestPilot::Create();
    pilot->SetTargetSampleCount(3);
    ASSERT_EQ(KXOK, air->SetAutopilot(pilot));
    const double taken = flight.FlyUntil([&] { return pilot->GetState() == WzAutoTestPilot::STATE_DONE; }, 3600.0);
    EXPECT_LT(taken, 3600.0);
    ASSERT_EQ(WzAutoTestPilot::STATE_DONE, pilot->GetState());

    WzMachineLearning::SampleDataSet set;
    pilot->MoveTo(set);
    ASSERT_EQ(3, (int)set.samples.GetN());
    EXPECT_STREQ("F-18E_SUPERHORNET", set.identifier.Txt());
    KxTestDir dir;
    const std::string name = dir.Join("f18e.dat");
    const std::wstring wide(name.begin(), name.end());
    ASSERT_EQ(KXOK, set.SaveFile(wide.c_str()));
    WzMachineLearning::SampleDataSet back;
    ASSERT_EQ(KXOK, back.LoadFile(wide.c_str()));
    ASSERT_EQ(3, (int)back.samples.GetN());
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(set.samples[i].mass, back.samples[i].mass, 1e-6);
        EXPECT_NEAR(set.samples[i].speed, back.samples[i].speed, 1e-6);
        EXPECT_NEAR(set.samples[i].throttle, back.samples[i].throttle, 5e-4);
        EXPECT_EQ(set.samples[i].afterburner, back.samples[i].afterburner);
    }
    const std::string first = KxTestReadFile(name);
    ASSERT_EQ(KXOK, back.SaveFile(wide.c_str()));
    EXPECT_EQ(first, KxTestReadFile(name));
}


// Air combat and ground attack over the field. The airplanes fly at 3000 m with these
// helpers: an armed one with only the weapons a test gives it.
WzAirplane *Armed(WzAirplane *air, std::initializer_list<std::pair<WZWEAPONTYPE, int>> weapons)
{
    if (air != nullptr) {
        air->Prop().UnloadAllWeapon();
        air->Prop().SetNumWeapon(WZWEAPON_GUN, 0);
        for (const auto &w : weapons) {
            air->Prop().SetNumWeapon(w.first, w.second);
        }
    }
    return air;
}

WzDogfight *Dogfight(WzAirplane *air)
{
    WzDogfight *pilot = WzDogfight::Create();
    if (air->SetAutopilot(pilot) != KXOK) {
        return nullptr;
    }
    return pilot;
}

const KxVec3 fightArea(0.0, 3000.0, 40000.0);  // m, north of the field

// The target behind which a pursuer sits: within 30 deg of its nose, 300 to 1500 m ahead.
bool IsBehindItsTarget(const WzDogfight &pilot)
{
    return pilot.state == WzDogfight::PURSUIT && pilot.angleOff < 30.0 * deg && 300.0 < pilot.relPos.z && pilot.relPos.z < 1500.0;
}

// An F-18E 3 km abeam of an enemy F-16 flying straight at 3000 m gets behind it within 90 s
// and fires its gun there; with AIM9 aboard it launches one missile, not before the lock
// timer of 4 s has run. The fights are flown 40 km north of the field, out of the reach of
// its air defence.
TEST_F(AomoriFlight, AnF18EGetsBehindAStraightF16AndFiresGunAndMissile)
{
    ASSERT_EQ(KXOK, flight.AddSampleAirplane("aircraft/f16.dat"));
    for (const bool missiles : {false, true}) {
        SCOPED_TRACE(missiles ? "with AIM9" : "gun only");
        ASSERT_EQ(KXOK, flight.UseSampleField("AOMORI"));
        WzAirplane *f16 = PlaceFlying("aircraft/f16.dat", "F-16_FIGHTING_FALCON", fightArea, KxAtt3(), 250.0 * knot);
        WzAirplane *f18 = Armed(PlaceFlying("aircraft/f18e.dat", "F-18E_SUPERHORNET", fightArea + KxVec3(3000.0, 0.0, 0.0), KxAtt3(), 250.0 * knot),
                                {{WZWEAPON_GUN, 412}, {WZWEAPON_AIM9, missiles ? 2 : 0}});
        ASSERT_TRUE(f16 != nullptr && f18 != nullptr);
        f16->SetIff(1);
        Armed(f16, {});
        const KxString straight[1] = {KxString("STRAIGHT")};
        ASSERT_EQ(KXOK, f16->SetAutopilot(WzReadIntentionEZ(1, straight)));
        WzDogfight *pilot = Dogfight(f18);
        ASSERT_NE(nullptr, pilot);

        double behind = -1.0, firstLock = -1.0, launch = -1.0;
        int missilesAtLaunch = -1;
        bool gunFired = false;
        flight.FlyUntil(
            [&] {
                if (behind < 0.0 && IsBehindItsTarget(*pilot)) {
                    behind = flight.Sim().CurrentTime();
                }
                gunFired = gunFired || (behind >= 0.0 && f18->Prop().GetNumWeapon(WZWEAPON_GUN) < 412);
                if (firstLock < 0.0 && f18->Prop().GetAirTargetKey() == f16->SearchKey()) {
                    firstLock = pilot->clock;
                }
                if (launch < 0.0 && f18->Prop().GetNumWeapon(WZWEAPON_AIM9) < 2) {
                    launch = pilot->clock;
                    missilesAtLaunch = f18->Prop().GetNumWeapon(WZWEAPON_AIM9);
                }
                return behind >= 0.0 && (missiles ? launch >= 0.0 : gunFired);
            },
            120.0);
        EXPECT_GE(behind, 0.0);
        EXPECT_LT(behind, 90.0);
        EXPECT_TRUE(missiles || gunFired);
        if (missiles) {
            EXPECT_GE(launch, 0.0);
            EXPECT_EQ(1, missilesAtLaunch) << "one missile";
            EXPECT_GE(firstLock, 0.0);
            EXPECT_GE(launch - firstLock, 4.0 - 0.05) << "not before the lock timer";
        }
    }
}

// Two unarmed pilots meeting head-on break away from each other and never collide.
TEST_F(AomoriFlight, TwoDogfightPilotsHeadOnAvoidTheCollision)
{
    WzAirplane *a = Armed(PlaceFlying("aircraft/f18e.dat", "F-18E_SUPERHORNET", fightArea + KxVec3(0.0, 0.0, -3000.0), KxAtt3(), 300.0 * knot), {});
    WzAirplane *b =
        Armed(PlaceFlying("aircraft/f18e.dat", "F-18E_SUPERHORNET", fightArea + KxVec3(0.0, 0.0, 3000.0), KxAtt3(180.0 * deg, 0.0, 0.0), 300.0 * knot), {});
    ASSERT_TRUE(a != nullptr && b != nullptr);
    b->SetIff(1);
    WzDogfight *pa = Dogfight(a);
    WzDogfight *pb = Dogfight(b);
    ASSERT_TRUE(pa != nullptr && pb != nullptr);
    bool avoided = false;
    double closest = 1e9;
    flight.FlyUntil(
        [&] {
            avoided = avoided || pa->state == WzDogfight::AVOID_COLLISION || pb->state == WzDogfight::AVOID_COLLISION;
            closest = std::min(closest, (a->GetPosition() - b->GetPosition()).GetLength());
            return false;
        },
        60.0);
    EXPECT_TRUE(avoided);
    EXPECT_GT(closest, a->Prop().GetOutsideRadius()) << "the centres stay out of one airplane's sphere";
    EXPECT_EQ(WZFLYING, a->Prop().GetFlightState()) << "no collision";
    EXPECT_EQ(WZFLYING, b->Prop().GetFlightState());
}

// A pilot chased from 26 deg off its tail by an enemy, with its wingman 1.1 km from the
// chaser, drags the chaser; the wingman gets behind the chaser within 120 s.
TEST_F(AomoriFlight, AChasedPilotDragsItsChaserIntoTheWingmansGuns)
{
    WzAirplane *dragger = Armed(PlaceFlying("aircraft/f18e.dat", "F-18E_SUPERHORNET", fightArea, KxAtt3(), 300.0 * knot), {});
    WzAirplane *chaser = Armed(PlaceFlying("aircraft/f18e.dat", "F-18E_SUPERHORNET", fightArea + KxVec3(-200.0, 0.0, -400.0), KxAtt3(), 300.0 * knot), {});
    WzAirplane *wingman =
        Armed(PlaceFlying("aircraft/f18e.dat", "F-18E_SUPERHORNET", fightArea + KxVec3(500.0, 0.0, -1200.0), KxAtt3(), 300.0 * knot), {{WZWEAPON_GUN, 412}});
    ASSERT_TRUE(dragger != nullptr && chaser != nullptr && wingman != nullptr);
    chaser->SetIff(1);
    WzDogfight *draggerPilot = Dogfight(dragger);
    WzDogfight *chaserPilot = Dogfight(chaser);
    WzDogfight *wingmanPilot = Dogfight(wingman);
    ASSERT_TRUE(draggerPilot != nullptr && chaserPilot != nullptr && wingmanPilot != nullptr);
    draggerPilot->SetWingman(wingman);
    chaserPilot->SetTarget(dragger);
    wingmanPilot->SetTarget(chaser);
    bool dragged = false;
    const double behind = flight.FlyUntil(
        [&] {
            dragged = dragged || (200 <= draggerPilot->state && draggerPilot->state <= 299);
            return wingmanPilot->GetTarget(flight.Sim().GetLookup()) == chaser && IsBehindItsTarget(*wingmanPilot);
        },
        120.0);
    EXPECT_TRUE(dragged);
    EXPECT_LT(behind, 120.0);
    EXPECT_EQ(KXTRUE, dragger->IsAlive());
}

// An AV-8B with rockets and gun makes passes on an enemy TANK_MBT until the tank is
// destroyed or no anti-ground weapon is left, never lower than 30 m above the terrain.
TEST_F(AomoriFlight, AnAV8BAttacksATankWithRocketsAndGunAboveTheFloor)
{
    ASSERT_EQ(KXOK, flight.AddSampleAirplane("aircraft/av8b.dat"));
    WzAirplane *av8b = Armed(PlaceFlying("aircraft/av8b.dat", "AV-8B_HARRIER2", KxVec3(0.0, 1500.0, -6000.0), KxAtt3(), 250.0 * knot),
                             {{WZWEAPON_GUN, 300}, {WZWEAPON_RKT, 38}});
    WzGround *tank = flight.PlaceGround("TANK_MBT", KxVec3(0.0, 0.0, -800.0), KxAtt3(), 1);
    ASSERT_TRUE(av8b != nullptr && tank != nullptr);
    WzGroundAttack *pilot = WzGroundAttack::Create();
    ASSERT_EQ(KXOK, av8b->SetAutopilot(pilot));
    double lowest = 1e9;
    int passes = 0;
    WzGroundAttack::STATE before = pilot->state;
    const double flown = flight.FlyUntil(
        [&] {
            lowest = std::min(lowest, av8b->GetAGL());
            if (pilot->state == WzGroundAttack::INBOUND_AGM_ROCKET && before != pilot->state) {
                ++passes;
            }
            before = pilot->state;
            return tank->IsAlive() != KXTRUE || av8b->Prop().AntiGroundWeaponIsLoaded() != KXTRUE;
        },
        900.0);
    EXPECT_LT(flown, 900.0);
    EXPECT_GE(passes, 1);
    EXPECT_GE(lowest, 30.0);
    EXPECT_EQ(KXTRUE, av8b->IsAlive());
}

// A B500 from the AV-8B falls within 100 m of the aim point.
TEST_F(AomoriFlight, AnAV8BDropsAB500NearItsAimPoint)
{
    ASSERT_EQ(KXOK, flight.AddSampleAirplane("aircraft/av8b.dat"));
    WzAirplane *av8b = Armed(PlaceFlying("aircraft/av8b.dat", "AV-8B_HARRIER2", KxVec3(0.0, 1500.0, -6000.0), KxAtt3(), 250.0 * knot), {{WZWEAPON_B500, 2}});
    WzGround *tank = flight.PlaceGround("TANK_MBT", KxVec3(0.0, 0.0, -800.0), KxAtt3(), 1);
    ASSERT_TRUE(av8b != nullptr && tank != nullptr);
    WzGroundAttack *pilot = WzGroundAttack::Create();
    ASSERT_EQ(KXOK, av8b->SetAutopilot(pilot));
    const WzWeaponHolder &pool = flight.Sim().GetWeaponHolder();
    bool seen = false;
    KxVec3 lastBomb;
    const double fell = flight.FlyUntil(
        [&] {
            bool flying = false;
            for (const WzWeapon *w = pool.FindNextActiveWeapon(nullptr); w != nullptr; w = pool.FindNextActiveWeapon(w)) {
                if (w->type == WZWEAPON_B500 && w->lifeRemain > 0.0) {
                    flying = true;
                    lastBomb = w->pos;
                }
            }
            seen = seen || flying;
            return seen && !flying;
        },
        400.0);
    ASSERT_LT(fell, 400.0);
    EXPECT_LT(FieldHorizontal(lastBomb, tank->GetPosition()), 100.0);
}

}  // namespace
