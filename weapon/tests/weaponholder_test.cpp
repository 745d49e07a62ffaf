/*
 * Checks the weapon pool from launch to drawing, against a fake simulation that supplies the
 * airplanes and ground objects. A firing takes a slot from the pool and, for missiles and flares,
 * a smoke trail; freeing a weapon or clearing the pool hands them back, and the tests read the
 * outcome through the holder's own queries. Launch records and network sinks are looked at beside
 * the slots, because one firing can feed all three. The later tests step, draw or turn the live
 * weapons into particles, and there the order of calls matters: move before calibrating, begin a
 * draw before drawing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "app/wzrandom.h"
#include "base/kxmatrix4x4.h"
#include "base/tests/kxallocationfailure.h"
#include "render/kxglparticlemanager.h"
#include "weapon/tests/weaponfakes.h"
#include "weapon/wzweapongraphiccache.h"
#include "weapon/wzweaponholder.h"
#include "weapon/wzweather.h"

namespace {

// Gives each test a fresh pool and three objects whose search keys, 10, 20 and 30, are what a
// firing takes as its target. Making the shooter the player decides the credit owner of what it
// fires.
class WeaponPool : public ::testing::Test {
protected:
    WeaponPool() : holder(&sim)
    {
        shooter = sim.AddAirplane(10, KxVec3(0.0, 1000.0, 0.0));
        // The bandit is 3000 m straight ahead of the shooter along z, at the same height, so a
        // bullet fired with a zero attitude flies towards it.
        bandit = sim.AddAirplane(20, KxVec3(0.0, 1000.0, 3000.0));
        tank = sim.AddGround(30, KxVec3(100.0, 0.0, 0.0));
        sim.SetPlayer(shooter);
    }

    // Returns the slot index, or -1 from a full pool. By default the launch is neither recorded
    // nor sent, so a test that looks at the record or at a sink has to ask for it. The default
    // target key 20 is the bandit.
    int FireMissile(WZWEAPONTYPE type = WZWEAPON_AIM9, unsigned int targetKey = 20, KXBOOL record = KXFALSE, KXBOOL network = KXFALSE)
    {
        return holder.Fire(1.0, type, KxVec3(0.0, 1000.0, 0.0), KxAtt3(), 300.0, 600.0, 5000.0, 1.0, 0.5, 50, shooter, targetKey, record, network);
    }

    // Walks the active weapons through the public query: null asks for the first one, each weapon
    // found asks for the one after it, and null ends the walk.
    int ActiveCount() const
    {
        int n = 0;
        for (const WzWeapon *w = holder.FindNextActiveWeapon(nullptr); w != nullptr; w = holder.FindNextActiveWeapon(w)) {
            ++n;
        }
        return n;
    }

    // Must stay declared before the holder, which is built with its address: members are
    // constructed in the order of declaration and destroyed in reverse.
    FakeLookup sim;
    WzWeaponHolder holder;
    WzExistence *shooter, *bandit, *tank;
};

// Every firing operation of a full pool.
TEST_F(WeaponPool, FullPoolRefusesEveryFiring)
{
    // Debris fills the pool because it takes neither a record flag nor a network flag, so the
    // record and the sink are still empty when the refused firings are tried.
    for (int i = 0; i < WzWeaponHolder::maxNumWeapon; ++i) {
        ASSERT_EQ(i, holder.ThrowDebris(0.0, KxVec3(), KxVec3(0.0, 1.0, 0.0), 60.0)) << "slots go out in index order";
    }
    // Remembered before the refusals: a refused firing that still linked a weapon in would change
    // the head of the active list.
    const WzWeapon *newest = holder.FindNextActiveWeapon(nullptr);
    RecordingLaunchSink server;
    holder.SetNetServer(&server);
    // The firings run while this table is built, in the order of its rows, so the server sink has
    // to be set before it. Gun, missile, bomb and flare ask for recording and sending, which makes
    // a refusal that still did either one visible below.
    const struct {
        const char *what;
        int result;
    } cases[] = {
        {"gun", holder.Fire(1.0, KxVec3(), KxAtt3(), 1000.0, 2000.0, 1, shooter, KXTRUE, KXTRUE)},
        {"missile", FireMissile(WZWEAPON_AIM9, 20, KXTRUE, KXTRUE)},
        {"bomb", holder.Bomb(1.0, WZWEAPON_B500, KxVec3(), KxAtt3(), KxVec3(0.0, -1.0, 100.0), 300.0, 100, shooter, KXTRUE, KXTRUE)},
        {"flare", holder.DispenseFlare(1.0, KxVec3(), KxVec3(0.0, 0.0, 50.0), 60.0, 500.0, shooter, KXTRUE, KXTRUE)},
        {"debris", holder.ThrowDebris(1.0, KxVec3(), KxVec3(), 60.0)},
        {"random debris", holder.ThrowRandomDebris(1.0, KxVec3(), KxAtt3(), 60.0)},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(-1, c.result) << c.what;
    }
    EXPECT_EQ(newest, holder.FindNextActiveWeapon(nullptr));
    EXPECT_EQ(WzWeaponHolder::maxNumWeapon, ActiveCount());
    EXPECT_EQ(0, holder.GetToSave()->GetNumRecord());
    EXPECT_TRUE(server.launches.empty());
}

TEST_F(WeaponPool, ThirtyThirdMissileFliesWithoutATrailAndFreedTrailsGoLowestFirst)
{
    int slot[40];
    for (int i = 0; i < 33; ++i) {
        // Missiles on even turns and flares on odd ones draw on the same 32 trails. Turn 32 is a
        // missile: it gets a slot, but no trail is left for it. Running out of trails does not
        // refuse a launch.
        slot[i] = (i % 2 == 0 ? FireMissile() : holder.DispenseFlare(0.0, KxVec3(), KxVec3(0.0, 0.0, 50.0), 60.0, 500.0, shooter, KXFALSE, KXFALSE));
        ASSERT_GE(slot[i], 0);
    }
    for (int i = 0; i < 32; ++i) {
        ASSERT_EQ(&holder.GetSmokeTrail(i), holder.GetWeapon(slot[i])->trail) << "weapon " << i;
        EXPECT_EQ(KXTRUE, holder.GetSmokeTrail(i).inUse);
    }
    EXPECT_EQ(nullptr, holder.GetWeapon(slot[32])->trail);

    // Slots come back last freed first, trails lowest index first. With 20 freed before 5, the
    // next missile gets slot 5 and trail 5, as trails 0 to 4 are still taken; the one after it
    // gets 20 for both.
    holder.MoveToFreeList(holder.GetWeapon(slot[20]));
    holder.MoveToFreeList(holder.GetWeapon(slot[5]));
    EXPECT_EQ(KXFALSE, holder.GetSmokeTrail(5).inUse);
    EXPECT_EQ(KXFALSE, holder.GetSmokeTrail(20).inUse);
    const int first = FireMissile();
    EXPECT_EQ(slot[5], first) << "the most recently freed slot goes out first";
    EXPECT_EQ(&holder.GetSmokeTrail(5), holder.GetWeapon(first)->trail);
    const int second = FireMissile();
    EXPECT_EQ(slot[20], second);
    EXPECT_EQ(&holder.GetSmokeTrail(20), holder.GetWeapon(second)->trail);
    // A trail handed out again has to start without samples, or the new weapon's smoke would run
    // on from the path of the one before.
    EXPECT_EQ(0, holder.GetWeapon(second)->trail->count);

    EXPECT_EQ(nullptr, holder.GetWeapon(holder.ThrowDebris(0.0, KxVec3(), KxVec3(), 1.0))->trail);
    EXPECT_EQ(nullptr, holder.GetWeapon(holder.Fire(0.0, KxVec3(), KxAtt3(), 1.0, 1.0, 1, shooter, KXFALSE, KXFALSE))->trail);
}

TEST_F(WeaponPool, ClearPutsEverySlotBack)
{
    FireMissile();
    holder.Fire(0.0, KxVec3(), KxAtt3(), 1000.0, 2000.0, 1, shooter, KXFALSE, KXFALSE);
    holder.Clear();
    EXPECT_EQ(0, ActiveCount());
    EXPECT_EQ(KXFALSE, holder.GetSmokeTrail(0).inUse);
    // Two slots were in use before the clear, and the next launch gets index 0 again.
    EXPECT_EQ(0, FireMissile());
    // Valid indices are 0 to 1023. One step outside on either side gives null, so a caller may
    // pass the -1 of a refused firing straight in.
    EXPECT_EQ(nullptr, holder.GetWeapon(-1));
    EXPECT_EQ(nullptr, holder.GetWeapon(1024));
    EXPECT_NE(nullptr, holder.GetWeapon(1023));
}

// A pool that never fired has no slots: every query and step finds nothing, and clearing
// does not make them. Each firing operation, as the first of a pool, makes all 1024 free
// slots and takes slot 0.
TEST(WeaponPoolSlots, TheFirstFiringMakesTheSlots)
{
    FakeLookup sim;
    WzExistence *shooter = sim.AddAirplane(10, KxVec3(0.0, 1000.0, 0.0));
    const KxAtt3 level;
    const struct Case {
        const char *what;
        bool trailed;  // the weapon takes a smoke trail
        // The functions hold the shooter and the attitude by reference, which works because both
        // are declared before the table and outlive it. Each function is called twice on the same
        // pool.
        std::function<int(WzWeaponHolder &)> fire;
    } cases[] = {
        {"gun", false, [&](WzWeaponHolder &h) { return h.Fire(1.0, KxVec3(), level, 1000.0, 2000.0, 1, shooter, KXFALSE, KXFALSE); }},
        {"missile", true,
         [&](WzWeaponHolder &h) { return h.Fire(1.0, WZWEAPON_AIM9, KxVec3(), level, 300.0, 600.0, 5000.0, 1.0, 0.5, 50, shooter, 20, KXFALSE, KXFALSE); }},
        {"bomb", false,
         [&](WzWeaponHolder &h) { return h.Bomb(1.0, WZWEAPON_B500, KxVec3(), level, KxVec3(0.0, -1.0, 100.0), 300.0, 100, shooter, KXFALSE, KXFALSE); }},
        {"flare", true, [&](WzWeaponHolder &h) { return h.DispenseFlare(1.0, KxVec3(), KxVec3(0.0, 0.0, 50.0), 60.0, 500.0, shooter, KXFALSE, KXFALSE); }},
        {"debris", false, [&](WzWeaponHolder &h) { return h.ThrowDebris(1.0, KxVec3(), KxVec3(), 60.0); }},
        {"random debris", false, [&](WzWeaponHolder &h) { return h.ThrowRandomDebris(1.0, KxVec3(), level, 60.0); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new holder for each case, since the first firing makes the slots for good and the next
        // kind would no longer be the first.
        WzWeaponHolder holder(&sim);
        holder.Clear();
        holder.Move(0.1, 1.0, WzWeather());
        // Null for an index that is in range: before the first firing there is no weapon behind
        // any index, so the range alone does not tell whether the result can be used.
        EXPECT_EQ(nullptr, holder.GetWeapon(0));
        EXPECT_EQ(nullptr, holder.GetWeapon(1023));
        // Trails are handed out by reference and can be asked for before any slot exists; they
        // then read as unused and empty.
        EXPECT_EQ(KXFALSE, holder.GetSmokeTrail(31).inUse);
        EXPECT_EQ(0, holder.GetSmokeTrail(31).count);
        EXPECT_EQ(nullptr, holder.FindNextActiveWeapon(nullptr));
        EXPECT_EQ(KXFALSE, holder.IsLockedOn(shooter));

        ASSERT_EQ(0, c.fire(holder));
        ASSERT_NE(nullptr, holder.GetWeapon(0));
        EXPECT_EQ(holder.GetWeapon(0), holder.FindNextActiveWeapon(nullptr));
        EXPECT_EQ(nullptr, holder.FindNextActiveWeapon(holder.GetWeapon(0))) << "one weapon flies";
        ASSERT_NE(nullptr, holder.GetWeapon(1023));
        // Slot 1023 is not flying, yet it can be fetched and turned back into its index: GetWeapon
        // looks at the index, not at whether the weapon is active.
        EXPECT_EQ(1023, holder.GetWeaponIndex(holder.GetWeapon(1023)));
        EXPECT_EQ(1, c.fire(holder)) << "the rest are free in index order";
        EXPECT_EQ(c.trailed ? &holder.GetSmokeTrail(0) : nullptr, holder.GetWeapon(0)->trail) << "a missile or flare takes trail 0";
        EXPECT_EQ(c.trailed ? KXTRUE : KXFALSE, holder.GetSmokeTrail(0).inUse);
    }
}

TEST_F(WeaponPool, FiringFillsTheSlotAndTheRecord)
{
    RecordingLaunchSink server, client;
    holder.SetNetServer(&server);
    holder.SetNetClient(&client);
    const KxAtt3 level(0.3, 0.0, 0.0);
    const int gun = holder.Fire(2.0, KxVec3(1.0, 2.0, 3.0), level, 1000.0, 2000.0, 7, shooter, KXTRUE, KXTRUE);
    const WzWeapon &g = *holder.GetWeapon(gun);
    EXPECT_EQ(WZWEAPON_GUN, g.type);
    EXPECT_EQ(0.0, g.timeRemain);
    EXPECT_EQ(2000.0, g.lifeRemain);
    // The heading of 0.3 turns the velocity away from the z axis, so the length is compared, with
    // a little room for rounding.
    EXPECT_NEAR(1000.0, g.vel.GetLength(), 1e-9);
    // The credit follows the airplane that fires: the shooter is the player here, while the
    // bandit's missile below is credited to somebody else.
    EXPECT_EQ(WZWEAPON_CREDIT_OWNER_PLAYER, g.creditOwner);
    EXPECT_TRUE(server.launches.empty()) << "gun bullets are never sent";

    const int missile = holder.Fire(3.0, WZWEAPON_AIM120, KxVec3(), level, 300.0, 600.0, 5000.0, 1.0, 0.5, 50, bandit, 10, KXTRUE, KXTRUE);
    const WzWeapon &m = *holder.GetWeapon(missile);
    // This 3.0 belongs to the weapon type and not to the firing time, which happens to be 3.0 too:
    // the AGM65 below is fired at the same time and gets 1.6.
    EXPECT_EQ(3.0, m.timeUnguided);
    EXPECT_EQ(12.8, m.timeRemain);
    // The launch names its target by key, and the weapon holds the object found for that key: key
    // 10 becomes the shooter.
    EXPECT_EQ(shooter, m.target);
    EXPECT_EQ(WZWEAPON_CREDIT_OWNER_NOT_PLAYER, m.creditOwner);
    // One launch reaches both sinks when both are set. The count is one because the gun round
    // before it was not sent.
    ASSERT_EQ(1u, server.launches.size());
    ASSERT_EQ(1u, client.launches.size());
    EXPECT_EQ(WZWEAPON_AIM120, server.launches[0].type);
    EXPECT_EQ(shooter, server.launches[0].target);
    EXPECT_EQ(0.5f, client.launches[0].seekerAngle);

    const int toGround = holder.Fire(3.0, WZWEAPON_AGM65, KxVec3(), level, 300.0, 600.0, 5000.0, 1.0, 0.5, 50, shooter, 30, KXFALSE, KXFALSE);
    EXPECT_EQ(tank, holder.GetWeapon(toGround)->target);
    EXPECT_EQ(1.6, holder.GetWeapon(toGround)->timeUnguided);
    // No object has key 99. The missile is still fired, only without a target.
    EXPECT_EQ(nullptr, holder.GetWeapon(FireMissile(WZWEAPON_AIM9, 99))->target);

    // The attitude passed in has a pitch of 1.0 and a bank of 0.5, and neither is kept: the nose
    // follows the velocity and the bank becomes zero.
    const int bomb = holder.Bomb(4.0, WZWEAPON_B500, KxVec3(), KxAtt3(0.0, 1.0, 0.5), KxVec3(0.0, -100.0, 0.0), 300.0, 100, shooter, KXTRUE, KXFALSE);
    const WzWeapon &b = *holder.GetWeapon(bomb);
    EXPECT_NEAR(-M_PI / 2.0, b.att.p(), 1e-9) << "a bomb dropped straight down points its nose down";
    EXPECT_EQ(0.0, b.att.b());
    EXPECT_EQ(1.0, b.lifeRemain);
    EXPECT_NEAR(-100.0, b.vel.y, 1e-9);
    EXPECT_EQ(nullptr, b.trail);

    const WzRecord<WzWeaponRecord> &saved = *holder.GetToSave();
    // Gun, AIM120 and bomb asked to be recorded; the AGM65 and the AIM9 between them did not. The
    // bomb is therefore element 2, although it was the fifth weapon fired.
    ASSERT_EQ(3, saved.GetNumRecord());
    double t;
    const WzWeaponRecord &gunRecord = *saved.GetElement(t, 0);
    EXPECT_EQ(2.0, t);
    EXPECT_EQ(WZWEAPON_GUN, gunRecord.type);
    // Records hold floats, so the expected value is a float literal: the double 0.3 would not
    // compare equal to it.
    EXPECT_EQ(0.3f, gunRecord.h);
    EXPECT_EQ(1000.0f, gunRecord.maxSpeed);
    EXPECT_EQ(2000.0f, gunRecord.lifeRemain);
    const WzWeaponRecord &bombRecord = *saved.GetElement(t, 2);
    EXPECT_EQ(4.0, t);
    EXPECT_EQ(1.0f, bombRecord.lifeRemain);
    // The speed in a bomb's record is the length of its velocity, 100 for (0, -100, 0), and not
    // the 300 passed beside it.
    EXPECT_EQ(100.0f, bombRecord.speed);
}

TEST_F(WeaponPool, RandomDebrisDrawsForwardUpSide)
{
    WzSeedRandom(1234u);
    // Seeding twice with the same number lets the test make the three draws itself and then have
    // the holder repeat them, so their order counts. A draw keeps its low ten bits: 1040 leaves
    // 16, which gives 1.0 m/s, and the range is 0 to 63.9375.
    const double forward = (WzRand() & 1023) / 16.0, up = (WzRand() & 1023) / 16.0, side = (WzRand() & 1023) / 16.0;
    WzSeedRandom(1234u);
    const KxAtt3 att(M_PI / 2.0, 0.0, 0.0);
    const int slot = holder.ThrowRandomDebris(0.0, KxVec3(5.0, 6.0, 7.0), att, 60.0);
    const WzWeapon &d = *holder.GetWeapon(slot);
    KxVec3 expected;
    // In the thrower's own axes x is side, y is up and z is forward; the attitude then turns the
    // vector into world axes.
    att.Mul(expected, KxVec3(side, up, forward));
    EXPECT_NEAR(expected.x, d.vel.x, 1e-9);
    EXPECT_NEAR(expected.y, d.vel.y, 1e-9);
    EXPECT_NEAR(expected.z, d.vel.z, 1e-9);
    EXPECT_EQ(WZWEAPON_DEBRIS, d.type);
    EXPECT_EQ(nullptr, d.firedBy);
    EXPECT_EQ(0.1, d.timeRemain);
    holder.ThrowMultiDebris(5, 0.0, KxVec3(), att, 60.0);
    EXPECT_EQ(6, ActiveCount());
}

TEST_F(WeaponPool, QueriesOnLiveWeapons)
{
    EXPECT_EQ(KXFALSE, holder.IsLockedOn(bandit));
    KxVec3 p;
    KxAtt3 a;
    EXPECT_EQ(KXFALSE, holder.FindFirstMissilePositionThatIsReallyGuided(p, a));
    const int older = FireMissile();
    holder.GetWeapon(older)->pos = KxVec3(1.0, 0.0, 0.0);
    const int newer = FireMissile();
    holder.GetWeapon(newer)->pos = KxVec3(2.0, 0.0, 0.0);
    // The older missile still has the 5000 it was launched with, so the newest missile and the one
    // with the most range left are now different weapons and the queries can be told apart.
    holder.GetWeapon(newer)->lifeRemain = 4000.0;
    int type = -1;
    EXPECT_EQ(KXTRUE, holder.IsLockedOn(type, p, bandit));
    EXPECT_EQ(2.0, p.x) << "the newest";
    EXPECT_EQ(KXTRUE, holder.FindFirstMissilePositionThatIsReallyGuided(p, a));
    EXPECT_EQ(1.0, p.x) << "the most range left";
    EXPECT_EQ(KXTRUE, holder.FindOldestMissilePosition(p, a, shooter));
    EXPECT_EQ(1.0, p.x);
    EXPECT_EQ(KXTRUE, holder.FindNewestMissilePosition(p, a, shooter));
    EXPECT_EQ(2.0, p.x);
    EXPECT_EQ(KXFALSE, holder.FindNewestMissilePosition(p, a, bandit));

    // The holder forgets its pointers to a deleted object, as target here and as the one who fired
    // below, but keeps the weapons flying. The fake simulation itself still has both objects,
    // which is why the names further down still find them.
    holder.ObjectIsDeleted(bandit);
    EXPECT_EQ(KXFALSE, holder.IsLockedOn(bandit));
    EXPECT_EQ(nullptr, holder.GetWeapon(newer)->target);
    holder.ObjectIsDeleted(shooter);
    EXPECT_EQ(nullptr, holder.GetWeapon(older)->firedBy);

    const struct {
        const char *text;
        WzExistence *object;
    } names[] = {{"A0", shooter}, {"A", shooter}, {"A1", bandit},  {"G0", tank},     {"A2", nullptr},
                 {"N", nullptr},  {"", nullptr},  {"g0", nullptr}, {"A-1", nullptr}, {nullptr, nullptr}};
    // The letter is case sensitive and picks airplane or ground object, and the number is the
    // index among them. A missing number counts as 0; an index with no object, a negative one, an
    // empty text and a null pointer find nothing.
    for (const auto &n : names) {
        EXPECT_EQ(n.object, holder.FindObjectByAxxGxxN(n.text)) << (n.text != nullptr ? n.text : "(null)");
    }
}

TEST_F(WeaponPool, BulletCalibratorMarksBulletsThatPassedTheTarget)
{
    holder.Fire(0.0, KxVec3(0.0, 1000.0, 0.0), KxAtt3(), 1000.0, 5000.0, 1, shooter, KXFALSE, KXFALSE);
    // The slow bullet covers about 400 m in the 4 s of the loop and never gets to the target, so
    // just one mark is expected, from the fast one.
    holder.Fire(0.0, KxVec3(10.0, 1000.0, 0.0), KxAtt3(), 100.0, 5000.0, 1, shooter, KXFALSE, KXFALSE);
    WzWeather calm;
    for (int i = 0; i < 40; ++i) {
        holder.Move(0.1, i * 0.1, calm);
        // Has to follow the move, because the mark is placed on the segment the bullet has just
        // flown.
        holder.CalculateBulletCalibrator(bandit);
        if (holder.GetBulletCalibrator().GetN() > 0) {
            break;
        }
    }
    ASSERT_EQ(1, holder.GetBulletCalibrator().GetN());
    // The foot of a perpendicular on a sloping path lies off the target's z by about the drop
    // times the slope. A free fall of 3 s gives about 44 m and 0.03 at this speed, so 1.3 m, which
    // the tolerance covers.
    EXPECT_NEAR(3000.0, holder.GetBulletCalibrator()[0].z, 2.0) << "the foot on the bullet's last, sloping, segment";
    EXPECT_LT(holder.GetBulletCalibrator()[0].y, 1000.0) << "the bullet has dropped";
    holder.ClearBulletCalibrator();
    EXPECT_EQ(0, holder.GetBulletCalibrator().GetN());
}

// A draw pass of a pool whose gun rounds and debris grow in number (a dogfight's) gives the
// graphic cache room for all of them at BeginDraw: each row fires and throws more, and the
// pass's tracers, debris points and triangles then fit with every allocation failing.
TEST_F(WeaponPool, BeginDrawGivesTheCacheRoomForEveryActiveWeapon)
{
    const struct {
        int moreGuns, moreDebris;
    } rows[] = {{3, 0}, {0, 2}, {10, 5}, {1, 1}, {40, 0}};
    // Running totals, not the counts of one row: nothing is freed between rows, so the passes draw
    // 3, 3, 13, 14 and 54 gun rounds with 0, 2, 7, 8 and 8 pieces of debris.
    int guns = 0, debris = 0;
    for (const auto &r : rows) {
        for (int i = 0; i < r.moreGuns; ++i, ++guns) {
            ASSERT_LE(0, holder.Fire(1.0, KxVec3(0.0, 1000.0, 0.0), KxAtt3(), 1000.0, 2000.0, 1, shooter, KXFALSE, KXFALSE));
        }
        for (int i = 0; i < r.moreDebris; ++i, ++debris) {
            ASSERT_LE(0, holder.ThrowDebris(1.0, KxVec3(), KxVec3(0.0, 1.0, 0.0), 60.0));
        }
        SCOPED_TRACE(::testing::Message() << guns << " gun rounds, " << debris << " pieces of debris");
        holder.BeginDraw();
        kxAllocationsBeforeFailure = 0;  // any allocation now fails
        holder.Draw(KXFALSE, KxMatrix4x4(), KxMatrix4x4(), KXTRUE, 4, 1.0, 3);
        // Turned off right after the draw, before anything else allocates; left at 0 it would make
        // the next row's BeginDraw fail as well.
        kxAllocationsBeforeFailure = -1;
        const WzWeaponGraphicCache &cache = WzWeaponGraphicCache::GetCache();
        EXPECT_EQ(KXFALSE, cache.lineStore.HasFailed());
        EXPECT_EQ(KXFALSE, cache.pointStore.HasFailed());
        EXPECT_EQ(KXFALSE, cache.triangleStore.HasFailed());
        // The cache is shared, yet it holds this pass alone: the second row expects the vertices
        // of 3 tracers, not of 6.
        EXPECT_EQ(WzWeapon::verticesPerTracer * guns, cache.lineStore.GetNumDrawable(KXFALSE, KXTRUE));
        EXPECT_EQ(debris, cache.pointStore.GetNumDrawable(KXFALSE, KXFALSE));
        EXPECT_EQ(WzWeapon::verticesPerDebris * debris, cache.triangleStore.GetNumDrawable(KXTRUE, KXFALSE));
    }
}

// Smoke as particles: each trail from the weapon's place (while it is live) back through its
// two samples at z = 10 m (1.25 s) and z = 0 (1.0 s), seen at 1.5 s. The first segment has
// 20 / 0.5 + 3 particles; the older one 10 / spacing + 3, the spacing being the size at the
// newer sample's age 0.25 s: 5.5 m for smoke, 1.5 m for flare light.
TEST_F(WeaponPool, SmokeTrailsBecomeParticlesNewestWeaponFirst)
{
    const int missile = FireMissile();
    const int flare = holder.DispenseFlare(1.0, KxVec3(0.0, 1000.0, 0.0), KxVec3(0.0, 0.0, 50.0), 60.0, 500.0, shooter, KXFALSE, KXFALSE);
    const int bullet = holder.Fire(1.0, KxVec3(), KxAtt3(), 1000.0, 2000.0, 1, shooter, KXFALSE, KXFALSE);
    ASSERT_LE(0, bullet);
    // The samples are added by hand instead of by moving the weapons, which fixes the times and
    // distances that the particle counts depend on.
    for (int index : {missile, flare}) {
        WzWeapon *w = holder.GetWeapon(index);
        ASSERT_NE(nullptr, w->trail);
        w->trail->Add(0.5, 1.0, KxVec3(0.0, 1000.0, 0.0), KxAtt3());
        w->trail->Add(0.5, 1.25, KxVec3(0.0, 1000.0, 10.0), KxAtt3());
        w->pos = KxVec3(index == flare ? 1.0 : -1.0, 1000.0, 30.0);
    }

    struct Case {
        const char *what;
        double missileLife, flareLife;
        // Quotients are cut to whole numbers before the 3 is added. The first segment is 20.02 m
        // long with its 1 m sideways step: 40.05 becomes 40, so 43. The older one gives 10 / 5.5 =
        // 1.8, so 4, and 10 / 1.5 = 6.7, so 9.
        long flareParticles, missileParticles;
    };
    const Case cases[] = {
        {"both live", 100.0, 100.0, 43 + 9, 43 + 4},
        {"the missile spent", 0.0, 100.0, 43 + 9, 4},
        {"both spent", 0.0, 0.0, 9, 4},
    };
    for (const Case &c : cases) {
        holder.GetWeapon(missile)->lifeRemain = c.missileLife;
        holder.GetWeapon(flare)->lifeRemain = c.flareLife;
        KxGLParticleManager manager;
        holder.AddToParticleManager(manager, 1.5);
        ASSERT_EQ(c.flareParticles + c.missileParticles, manager.GetNumParticle()) << c.what;
        // The missile's particles follow directly after the flare's, so the flare's count is the
        // index of the missile's first. The assertion on the total keeps that index inside the
        // array.
        const KxVec3 first = manager.particleArray[0].position, firstOfMissile = manager.particleArray[c.flareParticles].position;
        // A spent weapon loses the segment up to its own place, and its trail then starts at the
        // newest sample.
        const KxVec3 flareStart = c.flareLife > 0.0 ? KxVec3(1.0, 1000.0, 30.0) : KxVec3(0.0, 1000.0, 10.0);
        const KxVec3 missileStart = c.missileLife > 0.0 ? KxVec3(-1.0, 1000.0, 30.0) : KxVec3(0.0, 1000.0, 10.0);
        EXPECT_NEAR(0.0, (first - flareStart).GetLength(), 1e-9) << c.what << ": the flare comes first";
        EXPECT_NEAR(0.0, (firstOfMissile - missileStart).GetLength(), 1e-9) << c.what;

        KxGLParticleManager one;
        holder.GetWeapon(bullet)->AddToParticleManager(one, 1.5);
        EXPECT_EQ(0, one.GetNumParticle()) << "a bullet has no trail";
    }
}

}  // namespace
