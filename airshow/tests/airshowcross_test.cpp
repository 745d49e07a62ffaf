// The crossing figures at their edges, stepped directly on TEST_JETs flying at AIR_START: the
// tack cross's turn and pass correction and its closing turn, the big heart's smoke after the
// partner has passed, the letter eight's rejoin throttle, the star figures' return altitudes
// and reference airplanes; and the sample team's big heart flown whole.
#include <gtest/gtest.h>

#include <cmath>

#include "airshow/tests/airshow_support.h"
#include "airshow/tests/figurebench_support.h"
#include "base/tests/kxrecordingoutput.h"
#include "vehicle/wzairplaneproperty.h"

namespace {

using Self = WzAirshowControl;

// The bank (deg) that the airplane's bank controller was last asked for.
double CrossTargetBankDeg(const WzAirplane &air)
{
    KxAtt3 level = air.GetAttitude();
    level.SetB(0.0);
    KxVec3 up;
    level.MulInverse(up, air.Prop().GetBankControllerTargetUp());
    return atan2(-up.x, up.y) / figureDeg;
}

void CrossFly(WzAirplane &air, const KxVec3 &pos, double headingDeg, double speed)
{
    const KxAtt3 att(headingDeg * figureDeg, 0.0, 0.0);
    PilotFlight::SetFlying(&air, pos, att, speed);
}

// Slot 5 turning onto its outbound heading, 90 deg left of an entry heading of 0: 7 deg of
// bank per degree of error, at most 70.
TEST(AirshowCross, TackCrossBankByHeadingError)
{
    const struct {
        double errorDeg, bankDeg;
    } rows[] = {{5.0, 35.0}, {10.0, 70.0}, {30.0, 70.0}, {-5.0, -35.0}, {0.0, 0.0}, {-175.0, -70.0}};
    FigureBench b(Self::MANEUVER_TACKCROSS);
    ASSERT_TRUE(b.Ready());
    WzAirshowControl &p = b.Pilot();
    p.slot = 5;
    p.tackPhase = 2;
    p.entryHeading = 0.0;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.errorDeg);
        CrossFly(b.Air(), b.Air().GetPosition(), 90.0 - row.errorDeg, 130.0);
        ASSERT_EQ(KXOK, b.Control());
        EXPECT_NEAR(row.bankDeg, CrossTargetBankDeg(b.Air()), 1e-6);
    }
}

// Slot 6 flying back head-on at slot 5, 1000 m ahead, offset across its line: within 2 r it
// moves its heading target away from slot 5 by (2 r - d) deg, at most 1 deg, which the turn
// flies as 7 deg of bank; at 2 r or wider it flies straight on.
TEST(AirshowCross, TackCrossPassCorrection)
{
    FigureBench b(Self::MANEUVER_TACKCROSS, 2);
    ASSERT_TRUE(b.Ready(2));
    b.MakeTeam({6, 5});
    WzAirshowControl &p = b.Pilot(0);
    p.tackPhase = 5;
    p.entryHeading = 0.0;  // outbound -90 deg, back on +90 deg
    const double r = b.Air(0).GetRadiusFromCollision();
    ASSERT_GT(r, 1.0);
    const KxVec3 own(0.0, 1000.0, 0.0);
    const KxAtt3 back(90.0 * figureDeg, 0.0, 0.0);
    KxVec3 across;
    back.Mul(across, KxVec3(1.0, 0.0, 0.0));
    const struct {
        double offset;   // m across the line
        double bankDeg;  // magnitude; its lift points away from slot 5
    } rows[] = {{1.0, 7.0}, {-1.0, 7.0}, {2.0 * r - 0.5, 3.5}, {-(2.0 * r - 0.25), 1.75}, {2.0 * r, 0.0}, {-2.0 * r - 3.0, 0.0}, {4.0 * r, 0.0}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.offset);
        CrossFly(b.Air(0), own, 90.0, 150.0);
        const KxVec3 partner = own + back.GetForwardVector() * 1000.0 + across * row.offset;
        CrossFly(b.Air(1), partner, -90.0, 150.0);
        ASSERT_EQ(KXOK, b.Control(0));
        const double bank = CrossTargetBankDeg(b.Air(0));
        EXPECT_NEAR(row.bankDeg, std::fabs(bank), 1e-6);
        if (row.bankDeg > 0.0) {
            EXPECT_LT(b.Air(0).Prop().GetBankControllerTargetUp() * (partner - own), 0.0) << "turns toward slot 5";
        }
    }
    // Slot 5 itself makes no correction
    b.Pilot(1).tackPhase = 5;
    b.Pilot(1).entryHeading = 0.0;
    CrossFly(b.Air(1), own + back.GetForwardVector() * 1000.0 + across, -90.0, 150.0);
    CrossFly(b.Air(0), own, 90.0, 150.0);
    ASSERT_EQ(KXOK, b.Control(1));
    EXPECT_NEAR(0.0, CrossTargetBankDeg(b.Air(1)), 1e-6);
}

// The closing turn at 72 deg of bank ends the figure after 3 s, pulling the most its 3 G give
// to hold the figure's altitude: the burst point is never set in this figure and stays at the
// origin, and a turn held on it would dive at the least G instead (losing about 37 m).
TEST(AirshowCross, TackCrossClosingTurnHoldsItsAltitude)
{
    FigureBench b(Self::MANEUVER_TACKCROSS);
    ASSERT_TRUE(b.Ready());
    WzAirshowControl &p = b.Pilot();
    p.slot = 5;
    p.tackPhase = 9;
    p.waitTime = 3.0;
    const double altitude = b.Air().GetPosition().y;
    p.refAltitude = altitude;
    ASSERT_EQ(0.0, p.burstPoint.y);
    PilotFlight::SetFlying(&b.Air(), b.Air().GetPosition(), KxAtt3(0.0, 0.0, 72.0 * figureDeg), 140.0);
    const double flown = b.flight.FlyUntil([&] { return p.accomplished == KXTRUE; }, 5.0);
    EXPECT_NEAR(3.0, flown, 0.15);
    EXPECT_NEAR(3.0, b.Air().Prop().GetGControllerTarget(), 1e-9);
    EXPECT_GT(b.Air().GetPosition().y, altitude - 25.0);
    EXPECT_EQ(WZFLYING, b.Air().Prop().GetFlightState());
}

// Slot 5 pulling out of the heart: its smoke stays on while slot 6 is ahead, and goes off 0.5 s
// after slot 6 has passed behind it.
TEST(AirshowCross, BigHeartSmokeOffHalfASecondAfterThePass)
{
    const struct {
        double partnerAhead;  // m; NAN: no partner
        double smokeOff;      // s; NAN: stays on
    } rows[] = {{-50.0, 0.5}, {300.0, NAN}, {NAN, NAN}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.partnerAhead);
        FigureBench b(Self::MANEUVER_BIGHEART, 2);
        ASSERT_TRUE(b.Ready(2));
        b.MakeTeam({5, std::isnan(row.partnerAhead) ? 0 : 6});
        WzAirshowControl &p = b.Pilot(0);
        p.burstPhase = 4;
        p.holdTime = 0.5;
        const KxVec3 own(0.0, 1000.0, 0.0);
        PilotFlight::SetFlying(&b.Air(0), own, KxAtt3(0.0, -20.0 * figureDeg, 0.0), 150.0);
        if (!std::isnan(row.partnerAhead)) {
            CrossFly(b.Air(1), own + KxVec3(20.0, 0.0, row.partnerAhead), 0.0, 150.0);
        }
        b.Air(0).Prop().SetSmokeButton(KXTRUE);
        double off = NAN;
        for (double t = figureDt; t < 2.0 && std::isnan(off); t += figureDt) {
            b.Decide(0);
            b.Control(0);
            if (b.Air(0).Prop().GetSmokeButton() != KXTRUE) {
                off = t;
            }
        }
        EXPECT_EQ(4, p.burstPhase);
        if (std::isnan(row.smokeOff)) {
            EXPECT_TRUE(std::isnan(off)) << off;
        } else {
            EXPECT_NEAR(row.smokeOff, off, 1.5 * figureDt);
        }
    }
}

// Slot 4 closing on its station 20 m behind the leader tells the leader to open the throttle
// fully when it would be there within 1.7 s, to close it to 0.2 beyond 6 s, and nothing in
// between or while hardly closing.
TEST(AirshowCross, LetterEightRejoinThrottle)
{
    const struct {
        double behind;   // m short of the station
        double closing;  // m/s faster than the leader
        int rejoin;
        double throttle;
    } rows[] = {{10.0, 10.0, 1, 0.9}, {80.0, 10.0, -1, 0.2}, {40.0, 10.0, 0, -1.0}, {10.0, 1.5, 0, -1.0}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.behind);
        FigureBench b(Self::MANEUVER_LETTEREIGHT, 2);
        ASSERT_TRUE(b.Ready(2));
        b.MakeTeam({1, 4});
        WzAirshowControl &lead = b.Pilot(0);
        WzAirshowControl &four = b.Pilot(1);
        lead.turnPhase = 1;
        lead.refSpeed = 130.0;
        four.turnPhase = 4;
        four.SetShouldBe(KxVec3(0.0, 0.0, -20.0));
        const KxVec3 leaderAt(0.0, 1000.0, 0.0);
        CrossFly(b.Air(0), leaderAt, 0.0, 130.0);
        CrossFly(b.Air(1), leaderAt - KxVec3(0.0, 0.0, 20.0 + row.behind), 0.0, 130.0 + row.closing);
        ASSERT_EQ(KXOK, b.Decide(1));
        EXPECT_EQ(row.rejoin, lead.rejoinThrottle);
        ASSERT_EQ(KXOK, b.Control(0));
        const WzAirplaneProperty &prop = b.Air(0).Prop();
        if (row.rejoin == 0) {
            EXPECT_EQ(KXTRUE, prop.GetSpeedControllerOn());
            EXPECT_NEAR(130.0, prop.GetSpeedControllerTarget(), 1e-9);
        } else {
            EXPECT_EQ(KXFALSE, prop.GetSpeedControllerOn());
            EXPECT_EQ(row.throttle, prop.GetControlThrottle());
            EXPECT_EQ(row.rejoin > 0 ? KXTRUE : KXFALSE, prop.GetControlAfterburner());
        }
    }
}

// The leader turns the team back: code 26 stacks the return altitudes 25 m apart by slot, the
// star of David keeps every airplane's own.
TEST(AirshowCross, UpwardBurstReturnAltitudesBySlot)
{
    for (int code : {Self::MANEUVER_BOMBBURST6, Self::MANEUVER_STAROFDAVID}) {
        SCOPED_TRACE(code);
        FigureBench b(code, 6);
        ASSERT_TRUE(b.Ready(6));
        b.MakeTeam({1, 2, 3, 4, 5, 6});
        for (int i = 0; i < 6; ++i) {
            b.Pilot(i).burstPhase = 4;
            b.Pilot(i).refAltitude = 500.0 + i;
            b.Pilot(i).progress = 0.7;
        }
        b.Pilot(0).refAltitude = 300.0;
        b.Pilot(0).waitTime = 0.01;
        ASSERT_EQ(KXOK, b.Decide(0));
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(5, b.Pilot(i).burstPhase);
            EXPECT_EQ(0.0, b.Pilot(i).progress);
            const double want = i == 0 ? 300.0 : (code == Self::MANEUVER_BOMBBURST6 ? 300.0 + 25.0 * i : 500.0 + i);
            EXPECT_EQ(want, b.Pilot(i).refAltitude);
        }
    }
}

// The airplane each slot crosses behind, by code; 0: none.
TEST(AirshowCross, StarCrossReferenceAirplanes)
{
    const struct {
        int code;
        int refSlot[10];  // slots 0 to 9
    } rows[] = {
        {Self::MANEUVER_STARCROSS, {0, 6, 3, 5, 0, 1, 2, 0, 0, 0}},
        {Self::MANEUVER_BOMBBURST6, {0, 6, 3, 4, 2, 1, 5, 0, 0, 0}},
        {Self::MANEUVER_STAROFDAVID, {0, 6, 3, 4, 2, 1, 5, 0, 0, 0}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.code);
        FigureBench b(row.code, 9);
        ASSERT_TRUE(b.Ready(9));
        b.MakeTeam({1, 2, 3, 4, 5, 6, 7, 8, 9});
        for (int n = 0; n <= 9; ++n) {
            const int ref = row.refSlot[n];
            EXPECT_EQ(ref != 0 ? &b.Air(ref - 1) : nullptr, b.Pilot(0).GetStarCrossRefAir(n)) << "slot " << n;
        }
    }
    // An empty slot gives none
    FigureBench b(Self::MANEUVER_STARCROSS, 2);
    ASSERT_TRUE(b.Ready(2));
    b.MakeTeam({1, 2});
    EXPECT_EQ(nullptr, b.Pilot(0).GetStarCrossRefAir(1));
    EXPECT_EQ(&b.Air(1), b.Pilot(0).GetStarCrossRefAir(6));
}

// The sample team's big heart whole: the two solos part at the top, cross at the bottom and end
// level, both under control, within 45 s (about 29 s flown).
TEST(AirshowCross, ShortShowBigHeart)
{
    AirshowFlight f;
    ASSERT_TRUE(f.Ready());
    ASSERT_EQ(KXOK, f.Prepare(20));
    ASSERT_EQ(2u, f.Team().size());
    EXPECT_EQ("", f.FlyWholeShow(45.0));
    const WzAirshowControl *second = WzAirshowControl::GetAirshowAP(f.Team()[1]);
    ASSERT_NE(nullptr, second);
    EXPECT_GE(second->burstPhase, 4) << "slot 6 pulled through too";
}

}  // namespace
