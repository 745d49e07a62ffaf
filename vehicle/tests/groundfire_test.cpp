/*
 * Checks how a ground object fires its missiles, guns, cannon and turrets. The probe aims at an
 * airplane kept in a lookup and puts its shots into a weapon holder; the tests read them back
 * through Shots and compare them with the remaining rounds and the timers. Time is passed in by
 * hand, so each test plays its own clock. Shots, rounds and timers carry over from call to call,
 * so the table tests reset what matters to a row before firing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/tests/fakelookup.h"
#include "app/wzrandom.h"
#include "vehicle/tests/groundprobe.h"
#include "weapon/wzweapon.h"
#include "weapon/wzweaponholder.h"
#include "vehicle/tests/testunits.h"

namespace {

// A ground object at the origin facing +z, an airplane to shoot at, the pool the shots go to.
class GroundFire : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fixed seed makes the numbers drawn from this generator repeat from run to run, which
        // matters to a test that expects bullets to scatter.
        WzSeedRandom(7);
        site.samRange = 1000.0;
        site.aaaRange = 2000.0;
        site.cannonRange = 3000.0;
        site.numSam = 8;
        // At 900 m straight ahead the airplane lies inside the three ranges above, so a test has
        // to move it to get a refusal.
        bandit = sim.AddAirplane(501, KxVec3(0.0, 0.0, 900.0));
        self = sim.AddGround(77, KxVec3(0.0, 0.0, 0.0));
    }
    std::vector<const WzWeapon *> Shots(void) const
    {
        std::vector<const WzWeapon *> shots;
        // Null starts the walk, each weapon found leads to the next, and null ends it. The
        // pointers refer to weapons in the holder, so a list must be taken anew after a Clear.
        for (const WzWeapon *w = holder.FindNextActiveWeapon(nullptr); w != nullptr; w = holder.FindNextActiveWeapon(w)) {
            shots.push_back(w);
        }
        return shots;
    }
    KXBOOL Missile(const double &time) { return site.FireMissile(time, sim, holder, self); }
    KXBOOL Gun(const double &time, const double &dt) { return site.FireGun(time, dt, sim, holder, self); }

    FakeLookup sim;
    // Takes the address of sim, which therefore has to be declared first: members are constructed
    // in this order and destroyed in reverse.
    WzWeaponHolder holder{&sim};
    GroundProbe site;
    WzExistence *bandit = nullptr;
    WzExistence *self = nullptr;
};

// The radar cross section scales the range of 1000 m. A factor of 0.5 gives a reach of 500 m, so
// 900 m is refused and 450 m accepted; a factor of 2 gives 2000 m, so 1900 m is accepted.
TEST_F(GroundFire, ASamSiteFiresOnlyAtATargetInReachAndOnItsAim)
{
    const struct {
        double distance, radarCrossSection, aimOffset;  // m, factor, degrees off the target direction
        bool fires;
    } cases[] = {
        {900.0, 1.0, 0.0, true},   {900.0, 1.0, 3.0, true},    // cos 3° = 0.99863 > 0.998
        {900.0, 1.0, 4.0, false},                              // cos 4° = 0.99756: off the aim
        {1000.0, 1.0, 0.0, false},                             // (R x range)² must exceed the squared distance
        {999.0, 1.0, 0.0, true},   {1100.0, 1.0, 0.0, false},  // out of range
        {900.0, 0.5, 0.0, false},                              // a stealthy target counts at half the range
        {450.0, 0.5, 0.0, true},   {1900.0, 2.0, 0.0, true},
    };
    for (const auto &c : cases) {
        holder.Clear();
        site.numSam = 8;
        // A launch moves this time forward, so without the reset a later row could be refused for
        // waiting and not for its range or aim.
        site.nextMissileTime = 0.0;
        sim.Of(bandit).position = KxVec3(0.0, 0.0, c.distance);
        sim.Of(bandit).radarCrossSection = c.radarCrossSection;
        site.SetAirTarget(bandit);
        site.SetSamAim(KxAtt3(c.aimOffset * deg, 0.0, 0.0));
        EXPECT_EQ(c.fires ? KXTRUE : KXFALSE, Missile(1.0)) << c.distance << " " << c.radarCrossSection << " " << c.aimOffset;
        const std::vector<const WzWeapon *> shots = Shots();
        // ASSERT, because shots[0] is read below and must exist.
        ASSERT_EQ(c.fires ? 1u : 0u, shots.size());
        // A refused launch must not use up a missile, so the count stays at 8.
        EXPECT_EQ(c.fires ? 7 : 8, site.GetNumSAM());
        if (c.fires) {
            const WzWeapon &m = *shots[0];
            EXPECT_EQ(WZWEAPON_AIM9, m.type);
            EXPECT_EQ(bandit, m.target) << "locked";
            EXPECT_EQ(self, m.firedBy);
            EXPECT_EQ(0.0, m.speed);
            EXPECT_EQ(1020.0, m.maxSpeed);
            EXPECT_EQ(1000.0, m.lifeRemain);
            EXPECT_EQ(M_PI, m.turnRate);
            EXPECT_EQ(M_PI / 6.0, m.seekerAngle);
            EXPECT_EQ(12, m.destructivePower);
            EXPECT_NEAR(c.aimOffset * deg, m.att.h(), 1e-12) << "launched along the SAM aim";
        }
    }
}

// In these cases an even number of missiles left uses the right muzzle and an odd number the left
// one. With the site at x = 10 that gives 10 + 1 = 11 for 8 missiles and 10 - 1 = 9 for 7 and for
// 1. The height of 2 m comes from the mount point.
TEST_F(GroundFire, ALauncherTakesItsMuzzleByTheMissilesLeft)
{
    site.SetPositionAndAttitude(KxVec3(10.0, 0.0, 0.0), KxAtt3(0.0, 0.0, 0.0));
    site.samMountPoint = KxVec3(0.0, 2.0, 0.0);
    site.SetAirTarget(bandit);
    // Moved along with the site, so that the target stays straight ahead and on the aim.
    sim.Of(bandit).position = KxVec3(10.0, 0.0, 900.0);
    const struct {
        int numSam;
        double x;  // the default muzzles are 1 m right and 1 m left, 3 m ahead
    } cases[] = {{8, 11.0}, {7, 9.0}, {1, 9.0}};
    for (const auto &c : cases) {
        holder.Clear();
        site.numSam = c.numSam;
        site.nextMissileTime = 0.0;
        ASSERT_EQ(KXTRUE, Missile(0.0));
        // The vector is a temporary that ends with this statement, but the reference is to the
        // weapon in the holder and stays valid until the next Clear.
        const WzWeapon &m = *Shots()[0];
        EXPECT_NEAR(c.x, m.pos.x, 1e-12) << c.numSam;
        EXPECT_NEAR(2.0, m.pos.y, 1e-12);
        EXPECT_NEAR(3.0, m.pos.z, 1e-12);
    }
    EXPECT_EQ(0, site.GetNumSAM());
    // With the wait removed, the empty launcher is the only reason left for the refusal.
    site.nextMissileTime = 0.0;
    EXPECT_EQ(KXFALSE, Missile(100.0)) << "none left";
}

// The launch at 5 s takes the load from 4 to 2 and sets the next one 10 s later, at 15 s. The
// launch at 15 s empties the load, so it is refilled to 4 and the reload time applies: 15 + 30 =
// 45 s. The total stock drops by one per launch, from 8 to 6.
TEST_F(GroundFire, TheLoadDropsByTwoPerLaunchAndReloads)
{
    site.samReloadCount = 4;
    site.samReloadTime = 30.0;
    site.samLeftInLoad = 4;
    site.SetAirTarget(bandit);
    ASSERT_EQ(KXTRUE, Missile(5.0));
    EXPECT_EQ(2, site.samLeftInLoad);
    EXPECT_EQ(15.0, site.nextMissileTime);
    EXPECT_EQ(KXFALSE, Missile(14.9)) << "waiting for the launcher";
    ASSERT_EQ(KXTRUE, Missile(15.0));
    EXPECT_EQ(4, site.samLeftInLoad) << "emptied and refilled";
    EXPECT_EQ(45.0, site.nextMissileTime);
    EXPECT_EQ(6, site.GetNumSAM());

    site.samReloadCount = 0;
    site.samLeftInLoad = 0;
    ASSERT_EQ(KXTRUE, Missile(45.0));
    EXPECT_EQ(55.0, site.nextMissileTime) << "without a reload count: 10 s";
    // The load is held at 0 and does not go down to -2.
    EXPECT_EQ(0, site.samLeftInLoad);
}

// For a user or an autodrive the trigger decides about firing, and range only decides whether the
// missile gets a lock. The default controller does not fire on the trigger alone. Four of the rows
// launch, which the 8 missiles from SetUp cover without a reset.
TEST_F(GroundFire, ADrivenObjectLocksWhateverTheAimAndFiresOnTheTrigger)
{
    const struct {
        WZVEHICLECONTROLLER who;
        KXBOOL trigger;
        bool hasTarget;
        double distance;
        bool fires;
        bool locked;
    } cases[] = {
        {WZCONTROLLER_USER, KXTRUE, true, 900.0, true, true},      {WZCONTROLLER_USER, KXFALSE, true, 900.0, false, false},
        {WZCONTROLLER_AUTODRIVE, KXTRUE, true, 900.0, true, true}, {WZCONTROLLER_USER, KXTRUE, true, 5000.0, true, false},      // out of range: fired unguided
        {WZCONTROLLER_USER, KXTRUE, false, 900.0, true, false},    {WZCONTROLLER_DEFAULT, KXTRUE, false, 900.0, false, false},  // its own logic needs a lock
    };
    for (const auto &c : cases) {
        holder.Clear();
        site.nextMissileTime = 0.0;
        site.SetWhoIsInControl(c.who);
        site.firingSam = c.trigger;
        // At 90 degrees off the target, an object firing by its own logic would refuse, so the
        // locks seen here cannot come from the aim.
        site.SetSamAim(KxAtt3(90.0 * deg, 0.0, 0.0));  // looking away
        sim.Of(bandit).position = KxVec3(0.0, 0.0, c.distance);
        site.SetAirTarget(c.hasTarget ? bandit : nullptr);
        EXPECT_EQ(c.fires ? KXTRUE : KXFALSE, Missile(0.0)) << c.who << " " << c.trigger << " " << c.distance;
        const std::vector<const WzWeapon *> shots = Shots();
        ASSERT_EQ(c.fires ? 1u : 0u, shots.size());
        if (c.fires) {
            EXPECT_EQ(c.locked ? bandit : nullptr, shots[0]->target);
        }
    }
}

TEST_F(GroundFire, NothingFiresFromADeadObject)
{
    site.SetAirTarget(bandit);
    site.firingAaa = KXTRUE;
    site.firingCannon = KXTRUE;
    site.numCannon = 5;
    // Target, triggers and cannon shells are in place, so the dead state is what holds the fire.
    site.gndState = WZGNDDEAD;
    EXPECT_EQ(KXFALSE, Missile(0.0));
    EXPECT_EQ(KXFALSE, Gun(0.0, 0.1));
    EXPECT_TRUE(Shots().empty());
    EXPECT_EQ(8, site.GetNumSAM());
}

// Each step subtracts dt from the timer, and each burst adds the interval while the timer is below
// zero. In the row with 3 rounds and two muzzles, the first burst uses 2 and brings the timer to
// -0.15, the second uses the last one and brings it to -0.05, where firing stops. With an interval
// of 0 or less, adding it could never lift the timer above zero, so a single burst is fired and
// the timer is set to 0.
TEST_F(GroundFire, AaaBurstsFollowTheTimer)
{
    const struct {
        double interval, dt;
        int positions, bullets;
        int fired;
        double timer;
    } cases[] = {
        {0.1, 0.25, 1, 100, 3, 0.05},                               // the timer goes -0.25, -0.15, -0.05
        {0.1, 0.25, 2, 100, 6, 0.05},                               // one bullet per muzzle and burst
        {0.1, 0.05, 1, 100, 1, 0.05}, {0.1, 0.25, 2, 3, 3, -0.05},  // the rounds run out inside the second burst
        {0.0, 0.25, 1, 100, 1, 0.0},                                // no interval: one burst per step
        {-1.0, 0.25, 2, 100, 2, 0.0},
    };
    for (const auto &c : cases) {
        holder.Clear();
        site.aaaInterval = c.interval;
        site.aaaFireTimer = 0.0;
        site.numAaaPosition = c.positions;
        site.numAaaBullet = c.bullets;
        site.firingAaa = KXTRUE;
        EXPECT_EQ(KXTRUE, Gun(0.0, c.dt));
        EXPECT_EQ((size_t)c.fired, Shots().size()) << c.interval << " " << c.positions << " " << c.bullets;
        EXPECT_EQ(c.bullets - c.fired, site.GetNumAaaBullet());
        EXPECT_NEAR(c.timer, site.aaaFireTimer, 1e-12);
    }
    site.numAaaBullet = 0;
    EXPECT_EQ(KXFALSE, Gun(1.0, 0.25)) << "no rounds: not firing";
    // Rounds are back and only the trigger is released, which shows that each condition stops the
    // gun by itself.
    site.numAaaBullet = 5;
    site.StopFiringAaa();
    EXPECT_EQ(KXFALSE, Gun(1.0, 0.25));
}

TEST_F(GroundFire, AaaBulletsLeaveTheMuzzlesAlongTheAimWithinTheGunsPrecision)
{
    site.SetPositionAndAttitude(KxVec3(100.0, 0.0, 0.0), KxAtt3(90.0 * deg, 0.0, 0.0));
    site.aaaMountPoint = KxVec3(0.0, 2.0, 1.0);
    site.aaaPosition[0] = KxVec3(0.5, 0.0, 3.0);
    site.numAaaPosition = 1;
    site.bulletSpeed = 1000.0;
    site.gunPrecision = 1.0 * deg;
    const KxAtt3 aim(10.0 * deg, 20.0 * deg, 0.0);
    site.SetAaaAim(aim);
    site.aaaInterval = 0.02;
    site.StartFiringAaa();
    // The timer starts at -0.49 and rises by 0.02 per burst, so the bursts from -0.49 to -0.01
    // make 25. A dt of 0.5 would end on zero exactly, where rounding could decide about one more
    // burst.
    ASSERT_EQ(KXTRUE, Gun(0.0, 0.49));
    const std::vector<const WzWeapon *> shots = Shots();
    ASSERT_EQ(25u, shots.size());

    KxVec3 mount, muzzle;
    site.GetAttitude().Mul(mount, site.aaaMountPoint);
    aim.Mul(muzzle, site.aaaPosition[0]);
    // The mount point turns with the vehicle, but the muzzle turns with the aim alone, which is
    // therefore an attitude in world axes and not relative to the vehicle's heading of 90 degrees.
    const KxVec3 origin = site.GetPosition() + mount + muzzle;
    double least = 1.0;
    for (const WzWeapon *w : shots) {
        EXPECT_NEAR(0.0, (w->pos - origin).GetLength(), 1e-9);
        EXPECT_EQ(WZWEAPON_GUN, w->type);
        EXPECT_EQ(1, w->destructivePower);
        EXPECT_EQ(2000.0, w->lifeRemain);
        EXPECT_NEAR(1000.0, w->vel.GetLength(), 1e-9);
        // The product of two vectors is their dot product; divided by the bullet speed it is the
        // cosine of the angle off the aim.
        const double c = w->vel * aim.GetForwardVector() / 1000.0;
        // One degree off in both heading and pitch is about 1.41 degrees together, just inside the
        // 1.5 allowed here.
        EXPECT_GT(c, cos(1.5 * deg)) << "heading and pitch each off by less than the precision";
        least = fmin(least, c);
    }
    // The smallest cosine belongs to the bullet farthest off. Without this check, a gun that
    // ignored its precision would pass as well.
    EXPECT_LT(least, cos(0.1 * deg)) << "the bullets spread";
}

TEST_F(GroundFire, TheCannonFiresEveryOneAndAHalfSecondsWithoutSpread)
{
    site.numCannon = 10;
    site.numCannonPosition = 2;
    site.cannonPosition[0] = KxVec3(0.5, 0.0, 4.0);
    site.cannonPosition[1] = KxVec3(-0.5, 0.0, 4.0);
    const KxAtt3 aim(-30.0 * deg, 5.0 * deg, 0.0);
    site.SetCannonAim(aim);
    site.StartFiringCannon();
    ASSERT_EQ(KXTRUE, Gun(0.0, 2.0));  // bursts at -2.0 and -0.5
    std::vector<const WzWeapon *> shots = Shots();
    ASSERT_EQ(4u, shots.size());
    EXPECT_NEAR(1.0, site.cannonFireTimer, 1e-12);
    EXPECT_EQ(6, site.GetNumCannon());
    for (const WzWeapon *w : shots) {
        EXPECT_EQ(3, w->destructivePower);
        EXPECT_EQ(3000.0, w->lifeRemain);
        EXPECT_NEAR(1.0, w->vel * aim.GetForwardVector() / w->vel.GetLength(), 1e-12);
    }
    // The timer only falls from 1.0 to 0.5, so nothing leaves the barrel. The result is still
    // KXTRUE: it tells that the cannon is in action, not that a shell was fired.
    EXPECT_EQ(KXTRUE, Gun(2.0, 0.5));
    EXPECT_EQ(4u, Shots().size()) << "not due yet";
    site.numCannon = 1;
    site.cannonFireTimer = 0.0;
    EXPECT_EQ(KXTRUE, Gun(3.0, 0.1));
    EXPECT_EQ(0, site.GetNumCannon()) << "the last shell, not one more";
    // The holder is not cleared in this test, so the count is the 4 earlier shells and this one.
    EXPECT_EQ(5u, Shots().size());
    EXPECT_EQ(KXFALSE, Gun(4.0, 3.0));
}

// Rounds and the firing flag belong to each turret's own state. In 0.25 s at an interval of 0.1 s
// three bursts would be due, but two rounds allow only two.
TEST_F(GroundFire, TurretsFireThroughTheirOwnStates)
{
    site.SetNumTurret(2);
    site.turretProp[0].shootingInterval = 0.1;
    site.GetTurretState(0).flags = WzRotatingTurretState::FLAG_FIRING;
    site.GetTurretState(0).numBullet = 2;
    EXPECT_EQ(KXTRUE, Gun(0.0, 0.25));
    EXPECT_EQ(2u, Shots().size()) << "its two rounds";
    EXPECT_EQ(KXFALSE, Gun(1.0, 0.25)) << "no rounds left";
    site.GetTurretState(1).numBullet = 5;
    // Turret 0 has the flag but no rounds, turret 1 has rounds but no flag, so neither fires.
    EXPECT_EQ(KXFALSE, Gun(2.0, 0.25)) << "rounds but no firing flag";
    EXPECT_EQ(2u, Shots().size());
}

}  // namespace
