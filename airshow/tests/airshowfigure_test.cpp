// The figures' phases and controls at their edges, stepped directly on TEST_JETs flying at
// AIR_START (PilotFlight over TEST_FIELD), and one short show of the sample team flown whole.
#include <gtest/gtest.h>

#include <cmath>

#include "airshow/tests/airshow_support.h"
#include "airshow/tests/figurebench_support.h"
#include "airshow/wzairshowcontrol.h"
#include "base/tests/kxrecordingoutput.h"
#include "sim/tests/pilotflight_support.h"
#include "sim/wzsimulation.h"
#include "world/wzairplane.h"

namespace {

TEST(AirshowFigure, BarrelRollRecordsRampsAndHolds)
{
    FigureBench b(WzAirshowControl::MANEUVER_BARRELROLL);
    ASSERT_TRUE(b.Ready());
    WzAirshowControl &p = b.Pilot();
    const double altitude = b.Air().GetPosition().y;

    // A bank of 95 deg records the altitude from the 90 deg step on
    p.rollPhase = 2;
    for (double &h : p.rollAltitude) {
        h = -1.0;
    }
    b.Attitude(0, 30.0, 95.0);
    EXPECT_EQ(KXOK, b.Decide());
    for (int k = 0; k < WzAirshowControl::numAltitudeStep; ++k) {
        EXPECT_EQ(k >= 9 ? altitude : -1.0, p.rollAltitude[k]) << k;
    }

    // With rollG at 1 it takes 2 s of phases 1 to 3 to reach 3 G, no further
    p.rollG = 1.0;
    p.rollPhase = 1;
    b.Attitude(0, 10.0, 0.0);
    for (int i = 0; i < 79; ++i) {
        b.Decide();
    }
    EXPECT_LT(p.rollG, 3.0 - 0.5 * figureDt);
    b.Decide();
    EXPECT_NEAR(3.0, p.rollG, 1e-9);
    for (int i = 0; i < 10; ++i) {
        b.Decide();
    }
    EXPECT_LE(p.rollG, 3.0 + figureDt) << "it stops at 3 (one step more for the sum's rounding)";

    // The closing level flight lasts 8 s
    p.rollPhase = 3;
    b.Attitude(0, 0.0, 2.0);
    EXPECT_EQ(KXOK, b.Decide());
    EXPECT_EQ(10, p.rollPhase);
    EXPECT_NEAR(8.0, b.DecideUntilAccomplished(0, 20.0), 2.0 * figureDt);
    EXPECT_EQ(10, p.rollPhase) << "the phase stays";
}

// Mirrored, the aileron step is negative: the aileron takes a - d or a + d, never a.
TEST(AirshowFigure, MirroredBarrelRollAileronStep)
{
    FigureBench b(WzAirshowControl::MANEUVER_BARRELROLL);
    ASSERT_TRUE(b.Ready());
    WzAirshowControl &p = b.Pilot();
    WzAirplaneProperty &prop = b.Air().Prop();
    p.turnDirection = -1.0;
    p.rollPhase = 2;
    b.Attitude(0, 30.0, 40.0);
    const double a = -p.rollRate / prop.GetMaxRollRate(), d = figureDt * a;
    ASSERT_LT(a, 0.0);
    for (double c : {a, 0.5 * a, 1.5 * a, a - 0.5 * d}) {
        prop.TurnOffBankController();
        prop.SetAileron(c);
        ASSERT_EQ(c, prop.GetAileron());
        EXPECT_EQ(KXOK, b.Control());
        const double got = prop.GetAileron();
        EXPECT_TRUE(fabs(got - (a - d)) < 1e-12 || fabs(got - (a + d)) < 1e-12) << "from " << c << " got " << got;
        EXPECT_NE(a, got);
    }
}

// A 360-degree turn with a loop after it becomes a leader's loop, unmirrored, that starts 2 s
// later with wings level.
TEST(AirshowFigure, TurnThenLoop)
{
    FigureBench b(WzAirshowControl::MANEUVER_360TURN);
    ASSERT_TRUE(b.Ready());
    WzAirshowControl &p = b.Pilot();
    p.loopAfterTurn = KXTRUE;
    p.slot = 5;
    p.turnDirection = -1.0;
    p.turnPhase = 2;
    p.turnEntryHeading = 0.05;
    b.Air().Prop().SpeedController(100.0);
    b.Attitude(0, 0.0, 0.0);
    EXPECT_EQ(KXOK, b.Decide());
    EXPECT_EQ(WzAirshowControl::MANEUVER_LOOP, p.maneuver);
    EXPECT_EQ(1, p.slot);
    EXPECT_EQ(1.0, p.turnDirection);
    EXPECT_EQ(0.0, p.refAltitude);
    EXPECT_EQ(KXFALSE, b.Air().Prop().GetSpeedControllerOn());
    int steps = 0;
    while (p.loopPhase == 0 && steps < 200) {
        b.Decide();
        ++steps;
    }
    EXPECT_EQ(1, p.loopPhase);
    EXPECT_NEAR(2.0 / figureDt, steps, 2.0);
}

TEST(AirshowFigure, CubanEightEntrySpeed)
{
    for (double speed : {120.0, 0.0}) {
        FigureBench b(WzAirshowControl::MANEUVER_CUBANEIGHT);
        ASSERT_TRUE(b.Ready());
        WzAirshowControl &p = b.Pilot();
        p.waitTime = 0.01;
        b.Air().Prop().SetVelocity(KxVec3(0.0, 0.0, speed));
        EXPECT_EQ(KXOK, b.Decide());
        EXPECT_EQ(1, p.loopPhase);
        EXPECT_EQ(speed, p.loopAltitude[0]) << "the entry speed";
        for (int phase : {4, 9, 14, 19}) {
            p.loopPhase = phase;
            EXPECT_EQ(KXOK, b.Control());
            EXPECT_EQ(KXTRUE, b.Air().Prop().GetSpeedControllerOn()) << phase;
            EXPECT_EQ(speed, b.Air().Prop().GetSpeedControllerTarget()) << phase;
        }
    }
}

// The continuous roll climbs above 5 m/s before it rolls, then counts its half rolls to 3.5.
TEST(AirshowFigure, ContinuousRollCountsHalfRolls)
{
    FigureBench b(WzAirshowControl::MANEUVER_CONTINUOUSROLL);
    ASSERT_TRUE(b.Ready());
    WzAirshowControl &p = b.Pilot();
    p.waitTime = 0.0;
    b.VerticalSpeed(0, 4.9);
    b.Decide();
    EXPECT_EQ(0, p.rollPhase) << "not climbing yet";
    b.VerticalSpeed(0, 5.1);
    b.Decide();
    ASSERT_EQ(1, p.rollPhase);
    const double counted[] = {0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 3.5};
    for (int i = 0; i < 7; ++i) {
        b.Attitude(0, 10.0, i % 2 == 0 ? 160.0 : 20.0);
        b.Decide();
        b.Decide();  // counted once per pass
        EXPECT_EQ(counted[i], p.rollCount) << i;
    }
    EXPECT_EQ(1, p.rollPhase);
    b.Attitude(0, 10.0, 80.0);
    b.Decide();
    EXPECT_EQ(2, p.rollPhase);
    EXPECT_NEAR(4.0, b.DecideUntilAccomplished(0, 10.0), 2.0 * figureDt);
}

// Each rock must pass 45 deg; one that settles exactly on 45 deg does not count.
TEST(AirshowFigure, RockWingPassesFortyFiveDegreesEachWay)
{
    FigureBench b(WzAirshowControl::MANEUVER_ROCKWING);
    ASSERT_TRUE(b.Ready());
    WzAirshowControl &p = b.Pilot();
    p.waitTime = 0.01;
    b.Decide();
    ASSERT_EQ(1, p.rockPhase);
    EXPECT_NEAR(b.Air().GetPosition().y, p.refAltitude, 1e-9);
    for (int phase = 1; phase <= 6; ++phase) {
        const double sign = phase % 2 == 1 ? 1.0 : -1.0;
        b.Attitude(0, 0.0, sign * 45.0);
        for (int i = 0; i < 10; ++i) {
            b.Decide();
        }
        EXPECT_EQ(phase, p.rockPhase) << "at 45 deg";
        b.Attitude(0, 0.0, -sign * 60.0);
        b.Decide();
        EXPECT_EQ(phase, p.rockPhase) << "the other way";
        b.Attitude(0, 0.0, sign * 46.0);
        b.Decide();
        EXPECT_EQ(phase + 1, p.rockPhase);
    }
    EXPECT_NEAR(5.0, b.DecideUntilAccomplished(0, 10.0), 2.0 * figureDt);
    p.rockGearDown = KXTRUE;
    b.Control();
    EXPECT_EQ(1.0, b.Air().Prop().GetControlGear());
}

// The corkscrew pair: slot 6 is released 2 s after the start, slot 5 waits at least 20 s for
// it to bank between 45 and 180 deg, and the pair ends 5 s after that.
TEST(AirshowFigure, CorkscrewPairTimes)
{
    FigureBench b(WzAirshowControl::MANEUVER_CORKSCREW, 2);
    ASSERT_TRUE(b.Ready(2));
    WzAirshowControl &lead = b.Pilot(0), &flyer = b.Pilot(1);
    lead.slot = 5;
    lead.corkScrewPhase = 10;
    lead.waitTime = 2.0;
    lead.slotAirplane[5] = &b.Air(1);
    flyer.slot = 6;
    flyer.corkScrewPhase = 10;
    flyer.SetLeader(&b.Air(0));
    double t = 0.0;
    while (lead.corkScrewPhase == 10 && t < 10.0) {
        b.Decide(0);
        t += figureDt;
    }
    EXPECT_NEAR(2.0, t, 2.0 * figureDt);
    EXPECT_EQ(11, lead.corkScrewPhase);
    EXPECT_EQ(0, flyer.corkScrewPhase) << "released";

    b.Attitude(1, 0.0, 50.0);
    t = 0.0;
    while (lead.corkScrewPhase == 11 && t < 40.0) {
        b.Decide(0);
        t += figureDt;
    }
    EXPECT_NEAR(20.0, t, 2.0 * figureDt);
    EXPECT_EQ(12, flyer.corkScrewPhase);
    EXPECT_NEAR(5.0, b.DecideUntilAccomplished(0, 10.0), 2.0 * figureDt);

    // Banked 45 deg or level, the flyer is not seen turning
    for (double bank : {45.0, 180.0, 0.0}) {
        FigureBench c(WzAirshowControl::MANEUVER_CORKSCREW, 2);
        ASSERT_TRUE(c.Ready(2));
        c.Pilot(0).slot = 5;
        c.Pilot(0).corkScrewPhase = 11;
        c.Pilot(0).waitTime = 0.0;
        c.Pilot(0).slotAirplane[5] = &c.Air(1);
        c.Pilot(1).slot = 6;
        c.Attitude(1, 0.0, bank);
        c.Decide(0);
        EXPECT_EQ(11, c.Pilot(0).corkScrewPhase) << bank;
    }
}

// The flyer banks the nearer wing toward the line, then circles it with the line overhead.
TEST(AirshowFigure, CorkscrewFlyerCirclesTheLine)
{
    AirshowFlight f;
    ASSERT_TRUE(f.Ready());
    ASSERT_EQ(KXOK, f.Prepare(1));
    std::vector<WzAirplane *> team = f.Team();
    ASSERT_EQ(2u, team.size());
    WzAirshowControl *flyer = WzAirshowControl::GetAirshowAP(team[1]);
    ASSERT_NE(nullptr, flyer);
    double farthest = 0.0, nearest = 1e9;
    f.flight.FlyUntil(
        [&] {
            if (flyer->corkScrewPhase == 1) {
                KxVec3 foot = team[1]->GetPosition().GetNearestPointOnLine(flyer->corkScrewAxisPos, flyer->corkScrewAxisPos + flyer->corkScrewAxisDir);
                const double d = (foot - team[1]->GetPosition()).GetLength();
                farthest = std::max(farthest, d);
                nearest = std::min(nearest, d);
            }
            return flyer->corkScrewPhase == 12;
        },
        40.0);
    EXPECT_EQ(12, flyer->corkScrewPhase);
    EXPECT_LT(farthest, 3.0 * flyer->corkScrewRadius) << "it circles the line, not away from it";
    EXPECT_GT(nearest, 0.2 * flyer->corkScrewRadius);
}

TEST(AirshowFigure, LoopEntryAndBonton)
{
    FigureBench b(WzAirshowControl::MANEUVER_LOOP);
    ASSERT_TRUE(b.Ready());
    WzAirshowControl &p = b.Pilot();
    p.waitTime = 0.0;
    b.Attitude(0, 0.0, 1.0);
    for (int i = 0; i < 200; ++i) {
        b.Decide();
    }
    EXPECT_EQ(0, p.loopPhase) << "1 deg of bank is not level enough";
    EXPECT_EQ(KXFALSE, p.accomplished);
    b.Attitude(0, 0.0, 0.5);
    b.Decide();
    EXPECT_EQ(1, p.loopPhase);

    // The bonton roll waits until every airplane of slots 1 to 6 flies level within 1 m/s
    FigureBench c(WzAirshowControl::MANEUVER_DELTALOOPANDBONTON, 2);
    ASSERT_TRUE(c.Ready(2));
    WzAirshowControl &lead = c.Pilot(0), &wing = c.Pilot(1);
    lead.loopPhase = 10;
    lead.slotAirplane[0] = &c.Air(0);
    lead.slotAirplane[1] = &c.Air(1);
    wing.slot = 2;
    c.VerticalSpeed(0, 0.0);
    c.VerticalSpeed(1, 1.5);
    c.Decide(0);
    EXPECT_EQ(10, lead.loopPhase);
    c.VerticalSpeed(1, -0.5);
    c.Decide(0);
    EXPECT_EQ(11, lead.loopPhase);
    EXPECT_EQ(11, wing.loopPhase) << "the wingman joins the roll";
}

// The rock-wing pass of the sample team flown whole: accomplished, nobody out of control.
TEST(AirshowFigure, ShortShowRockWingPass)
{
    AirshowFlight f;
    ASSERT_TRUE(f.Ready());
    ASSERT_EQ(KXOK, f.Prepare(25));
    EXPECT_EQ("", f.FlyWholeShow(50.0));
    EXPECT_NEAR(100.0, f.Leader()->GetPosition().y, 15.0) << "the pass holds its height";
}

}  // namespace
