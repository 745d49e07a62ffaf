/*
 * Fires missiles, bombs, bullets and flares from a WzWeaponHolder into a fake world of two
 * airplanes, then steps time and checks headings, targets, remaining life and smoke trails. A test
 * places the target and fires through Launch, and Fly then moves everything the holder owns.
 * Headings carry the guidance results: positive h is a turn toward -x, negative toward +x. Tests
 * that loop over cases clear the holder before they fire again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "weapon/tests/weaponfakes.h"
#include "weapon/wzweaponholder.h"
#include "weapon/wzweather.h"

namespace {

const double degree = M_PI / 180.0;

class Guidance : public ::testing::Test {
protected:
    // sim is declared before holder, so it exists when the holder takes its address and is
    // destroyed after it.
    Guidance() : holder(&sim)
    {
        shooter = sim.AddAirplane(10, KxVec3(0.0, 0.0, -10.0));
        // Launch passes this key, 20, as the missile's target.
        target = sim.AddAirplane(20, KxVec3());
    }

    // A missile at the origin, nose along +z, 300 m/s, seeker half angle 30 degrees.
    WzWeapon &Launch(WZWEAPONTYPE type, const KxVec3 &targetPos)
    {
        sim.Of(target).position = targetPos;
        const int slot = holder.Fire(0.0, type, KxVec3(), KxAtt3(), 300.0, 600.0, 8000.0, 0.5, 30.0 * degree, 50, shooter, 20, KXFALSE, KXFALSE);
        return *holder.GetWeapon(slot);
    }

    void Fly(double seconds, double dt = 0.1)
    {
        // The small slack keeps rounding from adding a step: ten additions of 0.1 stop just short
        // of 1.0, which would otherwise let an eleventh step through.
        for (double t = 0.0; t < seconds - 1e-9; t += dt) {
            holder.Move(dt, time, weather);
            time += dt;
        }
    }

    FakeLookup sim;
    WzWeaponHolder holder;
    WzWeather weather;
    WzExistence *shooter, *target;
    // Runs on across Fly calls; clearing the holder does not reset it.
    double time = 0.0;
};

// A target 60 degrees left of the nose at the given distance.
KxVec3 SixtyDegreesLeft(double distance)
{
    return KxVec3(-distance * sin(60.0 * degree), 0.0, distance * cos(60.0 * degree));
}

TEST_F(Guidance, Aim9xOutsideItsConeTurnsWhileTheOwnerKeepsTheLock)
{
    struct Case {
        WZWEAPONTYPE type;
        unsigned int ownersAirTarget;
        bool turns;
    };
    const Case cases[] = {
        {WZWEAPON_AIM9X, 20, true},
        {WZWEAPON_AIM120, 20, true},
        {WZWEAPON_AIM9X, WzSimulationLookup::nullSearchKey, false},
        {WZWEAPON_AIM9, 20, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << WzGetWeaponString(c.type) << " owner's target " << c.ownersAirTarget);
        holder.Clear();
        sim.Of(shooter).airTargetKey = c.ownersAirTarget;
        WzWeapon &m = Launch(c.type, SixtyDegreesLeft(10000.0));  // still ahead when guidance starts
        // Stops one 0.05 s step before guidance starts, so the heading must still be exactly 0.
        Fly(m.timeUnguided - 0.05, 0.05);
        EXPECT_EQ(0.0, m.att.h()) << "straight while unguided";
        Fly(0.1, 0.05);
        // Taken after the two steps that cross the end of the unguided time, so the second
        // measured next is guided throughout. At 0.5 rad/s it turns 0.5 rad, less than the 60
        // degrees (1.05 rad) to the target, so the rate limit holds for the whole second.
        const double h0 = m.att.h();
        Fly(1.0);
        if (c.turns) {
            EXPECT_NEAR(0.5, m.att.h() - h0, 1e-6) << "turn rate 0.5 rad/s toward -x";
        } else {
            EXPECT_EQ(0.0, m.att.h());
        }
    }
}

TEST_F(Guidance, Aim9FliesStraightAndDropsATargetFarBehind)
{
    WzWeapon &m = Launch(WZWEAPON_AIM9, SixtyDegreesLeft(1000.0));
    Fly(0.5);
    EXPECT_EQ(target, m.target);
    // Along the nose the target lies at 500 m; it is dropped once it is more than 300 m behind.
    while (m.pos.z < 799.0) {
        Fly(0.1);
        ASSERT_EQ(target, m.target) << "at z " << m.pos.z;
    }
    Fly(0.5);
    EXPECT_EQ(nullptr, m.target);
    EXPECT_EQ(0.0, m.att.h());
}

TEST_F(Guidance, FlaresDecoyAirToAirMissilesOnly)
{
    struct Case {
        WZWEAPONTYPE type;
        KxVec3 flare;     // where a flare hangs; none when z is 0
        double turnSign;  // of the heading change: + toward the flare (-x), - toward the target (+x)
    };
    // The target at (20, 200) is 5.7 degrees right of the nose and the flare at (-50, 500) 5.7
    // degrees left, so the sign of the turn tells which one is followed. The flare at (-600, 500)
    // is 50 degrees off, beyond the 30 degree cone.
    const Case cases[] = {
        {WZWEAPON_AIM9, {-50.0, 0.0, 500.0}, 1.0},    // ahead, inside the cone: decoys though the target is nearer
        {WZWEAPON_AIM9, {-50.0, 0.0, -500.0}, -1.0},  // behind
        {WZWEAPON_AIM9, {-600.0, 0.0, 500.0}, -1.0},  // outside the cone
        {WZWEAPON_AGM65, {-50.0, 0.0, 500.0}, -1.0},  // never considers flares
        {WZWEAPON_AIM9, {0.0, 0.0, 0.0}, -1.0},       // no flare
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << WzGetWeaponString(c.type) << " flare at " << c.flare.x << " " << c.flare.z);
        holder.Clear();
        if (c.flare.z != 0.0) {
            ASSERT_GE(holder.DispenseFlare(0.0, c.flare, KxVec3(0.0, 0.0, 0.001), 60.0, 5000.0, target, KXFALSE, KXFALSE), 0);
        }
        WzWeapon &m = Launch(c.type, KxVec3(20.0, 0.0, 200.0));
        // Guidance must act in the very first step, as only one is flown.
        m.timeUnguided = 0.0;
        Fly(0.1);
        EXPECT_GT(m.att.h() * c.turnSign, 0.0);
        EXPECT_EQ(target, m.target) << "the target stays";
    }
}

TEST_F(Guidance, SpentFlaresStillDecoy)
{
    const int flare = holder.DispenseFlare(0.0, KxVec3(-50.0, 0.0, 500.0), KxVec3(0.0, 0.0, 0.001), 60.0, 5000.0, target, KXFALSE, KXFALSE);
    holder.GetWeapon(flare)->lifeRemain = 0.0;
    WzWeapon &m = Launch(WZWEAPON_AIM9, KxVec3(20.0, 0.0, 200.0));
    Fly(0.1);
    EXPECT_GT(m.att.h(), 0.0);
}

TEST_F(Guidance, RangesAndLifetimes)
{
    // A bullet's range counts its muzzle speed, whatever its curved path.
    const int bullet = holder.Fire(0.0, KxVec3(), KxAtt3(), 1000.0, 2000.0, 1, shooter, KXFALSE, KXFALSE);
    const WzWeapon *b = holder.GetWeapon(bullet);
    // 1000 m/s for 1.9 s uses 1900 of the 2000 m, while gravity has built up about 18.6 m/s of
    // fall.
    Fly(1.9);
    EXPECT_NEAR(100.0, b->lifeRemain, 1e-6);
    EXPECT_LT(b->vel.y, -18.0);
    Fly(0.1);
    EXPECT_EQ(0.0, b->lifeRemain);
    EXPECT_EQ(nullptr, holder.FindNextActiveWeapon(nullptr)) << "a spent bullet is freed at once";

    // A bomb never loses range; a high-drag bomb falls slower.
    const int bomb = holder.Bomb(0.0, WZWEAPON_B500, KxVec3(0.0, 3000.0, 0.0), KxAtt3(), KxVec3(0.0, 0.0, 200.0), 300.0, 100, shooter, KXFALSE, KXFALSE);
    const int drag = holder.Bomb(0.0, WZWEAPON_B500HD, KxVec3(0.0, 3000.0, 0.0), KxAtt3(), KxVec3(0.0, 0.0, 200.0), 300.0, 100, shooter, KXFALSE, KXFALSE);
    Fly(10.0);
    EXPECT_EQ(1.0, holder.GetWeapon(bomb)->lifeRemain);
    // With the velocity updated first, 100 steps of 0.1 s fall 0.01 * g * (1 + 2 + ... + 100) =
    // 50.5 g, about 495 m, where the exact parabola gives 50 g.
    EXPECT_NEAR(3000.0 - 0.5 * 9.807 * (100.0 + 1.0), holder.GetWeapon(bomb)->pos.y, 1e-6) << "velocity first, then place";
    EXPECT_GT(holder.GetWeapon(drag)->pos.y, holder.GetWeapon(bomb)->pos.y);
    EXPECT_LT(holder.GetWeapon(drag)->pos.z, holder.GetWeapon(bomb)->pos.z);
    EXPECT_LT(holder.GetWeapon(bomb)->att.p(), 0.0) << "nose along the velocity";
}

TEST_F(Guidance, SpentMissileStaysPutUntilItsSmokeIsGone)
{
    weather.SetWind(KxVec3(10.0, 0.0, 0.0));
    WzWeapon &m = Launch(WZWEAPON_AIM9, KxVec3(0.0, 0.0, 5000.0));
    Fly(1.0);
    EXPECT_GT(m.pos.x, 9.0) << "drifts with the wind";
    m.lifeRemain = 0.0;
    const KxVec3 where = m.pos;
    // The weapon and its trail must both still be held after 12.7 s and both be released by 12.9
    // s.
    Fly(12.7);
    EXPECT_EQ(where.x, m.pos.x);
    EXPECT_EQ(&m, holder.FindNextActiveWeapon(nullptr));
    EXPECT_EQ(KXTRUE, holder.GetSmokeTrail(0).inUse);
    Fly(0.2);
    EXPECT_EQ(nullptr, holder.FindNextActiveWeapon(nullptr));
    EXPECT_EQ(KXFALSE, holder.GetSmokeTrail(0).inUse);
}

TEST_F(Guidance, MissilesTakeTrailSamplesRocketsDoNot)
{
    WzWeapon &m = Launch(WZWEAPON_AIM9, KxVec3(0.0, 0.0, 5000.0));
    const int rocket =
        holder.Fire(0.0, WZWEAPON_RKT, KxVec3(), KxAtt3(), 300.0, 600.0, 8000.0, 0.0, 0.0, 50, shooter, WzSimulationLookup::nullSearchKey, KXFALSE, KXFALSE);
    // Twenty steps of 0.05 s give a sample every second step, hence 10. Six more seconds would
    // bring 70, but the ring holds 64.
    Fly(1.0, 0.05);
    ASSERT_NE(nullptr, m.trail);
    EXPECT_EQ(10, m.trail->count);
    ASSERT_NE(nullptr, holder.GetWeapon(rocket)->trail);
    EXPECT_EQ(0, holder.GetWeapon(rocket)->trail->count);
    Fly(6.0, 0.05);
    EXPECT_EQ(64, m.trail->count);
}

}  // namespace
