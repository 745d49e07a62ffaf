/*
 * Checks what happens when weapons meet objects, the ground, water and roofs, and how kills are
 * reported, credited and scored. Most tests build a fresh Flight per table row, place boxed
 * objects in its fake lookup, and put a weapon into the pool with a chosen step from one point to
 * another. One call to HitObject or HitGround then resolves that step. The results are read back
 * from the lookup's recorded damage and kill calls, the explosion pool, the debris in the weapon
 * pool and the holder's kill credits. The credit and score tests call the credit code directly
 * instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "shell/tests/kxshellfixture.h"
#include "weapon/tests/weaponfakes.h"
#include "weapon/wzexplosionholder.h"
#include "weapon/wzweaponholder.h"
#include "weapon/wzweather.h"

namespace {

// What the explosion pool shows of one start.
struct Effect {
    // Copied out of the pool entry, so the values stay readable whatever later happens to the
    // explosion. The meaning of the two sizes depends on kind: start and final radius for a
    // fireball, height and radius for a water plume.
    int kind;
    double life, size1, size2;
    KxVec3 pos;
};

// A flight without a world: the fake lookup's objects, each with a closed box centred on its
// position as its placed collision shell, the weapon pool and the explosion pool.
class Flight {
public:
    // The holder keeps a pointer to sim, so sim has to be declared before holder: it is then
    // constructed first and destroyed last.
    Flight() : holder(&sim) {}

    // The default box reaches 5 m from the centre while the radius is 10 m, so a path 8 m off
    // misses the shell yet lies within the radius. The target rows of the missile test depend on
    // that gap. The default strength of 1000 lets an object survive the hits used here.
    WzExistence *AddAirplane(unsigned int key, const KxVec3 &pos, int strength = 1000, double radius = 10.0, double half = 5.0)
    {
        return Equip(sim.AddAirplane(key, pos), pos, strength, radius, half);
    }
    WzExistence *AddGround(unsigned int key, const KxVec3 &pos, int strength = 1000, double radius = 5.0, double half = 2.0)
    {
        return Equip(sim.AddGround(key, pos), pos, strength, radius, half);
    }

    // A live weapon of the kind whose last test was at from and that is now at to.
    WzWeapon &Launch(WZWEAPONTYPE type, int power, const KxVec3 &from, const KxVec3 &to, WzExistence *owner, WzExistence *target = nullptr)
    {
        // The holder has separate calls for bullets, for falling stores and for powered weapons,
        // so the type picks the call. Anything not named in the first two branches, rockets
        // included, takes the last one; flares and debris have calls of their own and are launched
        // by the test that needs them.
        int index;
        if (type == WZWEAPON_GUN) {
            index = holder.Fire(0.0, from, KxAtt3(), 1000.0, 2000.0, power, owner, KXFALSE, KXFALSE);
        } else if (type == WZWEAPON_B500 || type == WZWEAPON_B250 || type == WZWEAPON_B500HD || type == WZWEAPON_FUEL) {
            // The whole step is passed as the bomb's velocity; the test then overwrites the
            // positions, so no motion has to be simulated.
            index = holder.Bomb(0.0, type, from, KxAtt3(), to - from, 300.0, power, owner, KXFALSE, KXFALSE);
        } else {
            // No target key is given here. The target is set by hand below, which lets a row
            // choose it freely.
            index = holder.Fire(0.0, type, from, KxAtt3(), 300.0, 600.0, 5000.0, 1.0, 0.5, power, owner, WzSimulationLookup::nullSearchKey, KXFALSE, KXFALSE);
        }
        // The reference points into the holder's pool, so a test can still read lifeRemain and pos
        // after the hit has spent the weapon.
        WzWeapon &w = *holder.GetWeapon(index);
        // The object test sweeps from lastCheckedPos to pos. All three positions have to be
        // written together, or the sweep would not be the step the test asked for.
        w.lastCheckedPos = from;
        w.lastPos = from;
        w.pos = to;
        w.target = target;
        return w;
    }

    std::vector<Effect> Effects() const
    {
        // Passing nullptr starts the walk and passing the previous entry continues it. The pool
        // yields the newest explosion first, which the tests with two effects rely on when they
        // index the result.
        std::vector<Effect> all;
        for (const WzExplosion *e = explosions.FindNextActiveExplosion(nullptr); e != nullptr; e = explosions.FindNextActiveExplosion(e)) {
            all.push_back(Effect{e->kind, e->timeRemain, e->size1, e->size2, e->pos});
        }
        return all;
    }
    // Counts the explosions kept for saving, which is a different number from the live ones: a
    // blast on the ground is live but adds nothing here.
    long long RecordedEffects() const { return explosions.GetToSave()->GetNumRecord(); }

    int Debris() const
    {
        // Debris pieces live in the weapon pool beside the bullets and missiles, so they are
        // counted by type.
        int n = 0;
        for (const WzWeapon *w = holder.FindNextActiveWeapon(nullptr); w != nullptr; w = holder.FindNextActiveWeapon(w)) {
            n += (w->type == WZWEAPON_DEBRIS) ? 1 : 0;
        }
        return n;
    }

    int Active() const
    {
        // Counts debris too. Comparing this with Debris() therefore shows whether anything other
        // than debris is still flying.
        int n = 0;
        for (const WzWeapon *w = holder.FindNextActiveWeapon(nullptr); w != nullptr; w = holder.FindNextActiveWeapon(w)) {
            ++n;
        }
        return n;
    }

    // The damage the object took, one entry per call, in order.
    std::vector<int> DamageTo(const WzExistence *object) const
    {
        // An empty result means that no damage call named the object, which is stronger than a
        // call with zero damage.
        std::vector<int> damage;
        for (const FakeLookup::DamageCall &call : sim.damageCalls) {
            if (call.object == object) {
                damage.push_back(call.damage);
            }
        }
        return damage;
    }

    // The members are public so that tests can set up the terrain and read the recorded calls
    // directly.
    FakeLookup sim;
    WzWeaponHolder holder;
    WzExplosionHolder explosions;
    // A deque, because each fake object keeps a pointer to its shell and growth at the end of a
    // deque leaves the existing elements where they are. A vector could move them and leave those
    // pointers dangling.
    std::deque<KxShell> shells;

private:
    // Gives a freshly added object its collision box, radius and strength, and returns the same
    // handle so that the Add methods can pass it on. The box is built at c in world coordinates,
    // so changing the object's position later would not move its shell.
    WzExistence *Equip(WzExistence *object, const KxVec3 &c, int strength, double radius, double half)
    {
        shells.emplace_back();
        KxShell &shell = shells.back();
        // The three low bits of i choose the sign on x, y and z. Corner 5, binary 101, is at +half
        // on x, -half on y and +half on z.
        auto corner = [&](int i) { return c + KxVec3((i & 1) ? half : -half, (i & 2) ? half : -half, (i & 4) ? half : -half); };
        // One row per side: z low, z high, y low, y high, x low, x high. Each row goes round its
        // face so that the cross product of successive edges points out of the box; keep that
        // order when editing, so that the six faces stay consistent.
        const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
        for (const auto &f : faces) {
            KxAddTestLoop(shell, {corner(f[0]), corner(f[1]), corner(f[2]), corner(f[3])});
        }
        // Of gives the entry behind the handle for writing, which is how tests reach fields that
        // the Add calls do not set.
        FakeLookup::FakeObject &o = sim.Of(object);
        o.shell = &shell;
        o.radius = radius;
        o.strength = strength;
        return object;
    }
};

// Compares within a millionth on each axis. A mismatch is recorded but does not stop the test, and
// what tells which check it came from.
void ExpectVec(const KxVec3 &want, const KxVec3 &got, const std::string &what)
{
    EXPECT_NEAR(want.x, got.x, 1e-6) << what;
    EXPECT_NEAR(want.y, got.y, 1e-6) << what;
    EXPECT_NEAR(want.z, got.z, 1e-6) << what;
}

// A missile passing 10 m from an airplane that is not its target, and missiles flying
// through it or past their own target: the fused missiles detonate with damage falling off
// with the distance, the others only hit where the step meets the shell or, for their
// target, passes within its radius.
TEST(WeaponHit, MissilesByProximityShellAndTarget)
{
    // For the fused missiles the expected damage is power x (R - d) / R + 1, cut to an integer,
    // with R equal to size2 and d the offset. An AIM9 at 10 m gives 60 x 8 / 18 + 1 = 27.67, so
    // 27; at 20 m it is beyond its 18 m and does nothing. The other kinds deal their full 60 or
    // nothing.
    const struct {
        const char *what;
        WZWEAPONTYPE type;
        double offset;  // m sideways from the airplane's centre
        bool isTarget;
        bool hit;
        int damage;
        double size2;  // the explosion's final radius
        int debris;
        // The step starts at z 300, so the default carries the weapon past the airplane. The row
        // ending at 450 stops 50 m short, which shows that a fuse waits until the weapon is near
        // enough.
        double endZ = 600.0;  // where the step ends; the airplane is at z 500
    } cases[] = {
        {"AIM9 10 m off", WZWEAPON_AIM9, 10.0, false, true, (int)(60 * 8.0 / 18.0 + 1.0), 18.0, 5},
        {"AIM120 10 m off", WZWEAPON_AIM120, 10.0, false, true, (int)(60 * 15.0 / 25.0 + 1.0), 25.0, 5},
        {"AIM9X 10 m off", WZWEAPON_AIM9X, 10.0, false, true, (int)(60 * 13.0 / 23.0 + 1.0), 23.0, 5},
        {"AIM9 20 m off", WZWEAPON_AIM9, 20.0, false, false, 0, 0.0, 0},
        {"AIM9 10 m off, still short of it", WZWEAPON_AIM9, 10.0, false, false, 0, 0.0, 0, 450.0},
        {"AGM65 10 m off", WZWEAPON_AGM65, 10.0, false, false, 0, 0.0, 0},
        {"AGM65 through the airplane", WZWEAPON_AGM65, 0.0, false, true, 60, 20.0, 0},
        {"AGM65 8 m past its target", WZWEAPON_AGM65, 8.0, true, true, 60, 20.0, 0},
        {"AGM65 8 m past another airplane", WZWEAPON_AGM65, 8.0, false, false, 0, 0.0, 0},
        {"rocket 10 m off", WZWEAPON_RKT, 10.0, false, false, 0, 0.0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A new flight for each row, so that damage calls, explosions and debris of one row cannot
        // be counted in the next.
        auto f = std::make_unique<Flight>();
        // The shooter is placed far behind the step, so the bandit is the only airplane near the
        // path.
        WzExistence *shooter = f->AddAirplane(1, KxVec3(0.0, 1000.0, -3000.0));
        WzExistence *bandit = f->AddAirplane(2, KxVec3(0.0, 1000.0, 500.0));
        WzWeapon &w = f->Launch(c.type, 60, KxVec3(c.offset, 1000.0, 300.0), KxVec3(c.offset, 1000.0, c.endZ), shooter, c.isTarget ? bandit : nullptr);
        f->holder.HitObject(1.0, f->explosions, 0.025);

        const std::vector<int> damage = f->DamageTo(bandit);
        // Exactly one call on a hit. ASSERT is needed here because damage[0] is read below and
        // would be out of range on an empty list.
        ASSERT_EQ(c.hit ? 1u : 0u, damage.size());
        EXPECT_EQ(c.hit, w.lifeRemain <= 0.0) << "a hit spends the weapon";
        EXPECT_EQ(c.debris, f->Debris());
        // Checked for misses as well as hits: if a miss did not advance lastCheckedPos, the next
        // test would sweep the same stretch again.
        ExpectVec(w.pos, w.lastCheckedPos, "the next test starts where this one ended");
        if (!c.hit) {
            EXPECT_TRUE(f->Effects().empty());
            continue;
        }
        EXPECT_EQ(c.damage, damage[0]);
        EXPECT_EQ(WZDIEDOF_MISSILE, f->sim.damageCalls[0].diedOf);
        // Even the row that was launched with a target must have let go of it after the hit.
        EXPECT_EQ(nullptr, w.target);
        const std::vector<Effect> effects = f->Effects();
        ASSERT_EQ(1u, effects.size());
        EXPECT_EQ(WzExplosion::WZEXPLOSION_FIREBALL, effects[0].kind);
        EXPECT_DOUBLE_EQ(20.0, effects[0].life);
        EXPECT_DOUBLE_EQ(5.0, effects[0].size1);
        EXPECT_DOUBLE_EQ(c.size2, effects[0].size2);
        // The explosion is expected at the end of the step, not at the point of closest approach
        // or where the path entered the shell.
        ExpectVec(KxVec3(c.offset, 1000.0, c.endZ), effects[0].pos, "at the missile");
        EXPECT_EQ(1, f->RecordedEffects());
        EXPECT_TRUE(f->sim.killCalls.empty());
    }
}

// A gun bullet striking a ground object: a survivor throws one piece of debris and shows a
// small recorded explosion where the bullet met its shell; a killed one throws six pieces,
// shows none, and is called back and credited.
TEST(WeaponHit, GunBulletOnSurvivingAndDyingGroundObject)
{
    // The bullet's power is 12, so strength 100 is left with 88 while strength 10 is used up.
    const struct {
        const char *what;
        int strength;
        bool dies;
        int debris;
        size_t effects;
    } cases[] = {
        {"survives", 100, false, 1, 1},
        {"dies", 10, true, 6, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        auto f = std::make_unique<Flight>();
        WzExistence *shooter = f->AddAirplane(1, KxVec3(0.0, 500.0, -1000.0));
        // The credit's owner depends on whether the firing object is the player, so the player has
        // to be set before the hit.
        f->sim.SetPlayer(shooter);
        const KxVec3 centre(0.0, 4.0, 0.0);  // high enough that the fireball keeps its height
        WzExistence *truck = f->AddGround(7, centre, c.strength);
        WzWeapon &w = f->Launch(WZWEAPON_GUN, 12, KxVec3(0.0, 4.0, -50.0), KxVec3(0.0, 4.0, 50.0), shooter);
        f->holder.HitObject(3.0, f->explosions, 0.025);

        // The damage is the bullet's full power in both rows; it is not cut down to the strength
        // the object had left.
        ASSERT_EQ(std::vector<int>{12}, f->DamageTo(truck));
        EXPECT_EQ(WZDIEDOF_BULLET, f->sim.damageCalls[0].diedOf);
        EXPECT_EQ(c.debris, f->Debris());
        const std::vector<Effect> effects = f->Effects();
        ASSERT_EQ(c.effects, effects.size());
        if (!c.dies) {
            EXPECT_DOUBLE_EQ(5.0, effects[0].life);
            EXPECT_DOUBLE_EQ(3.0, effects[0].size1);
            EXPECT_DOUBLE_EQ(3.0, effects[0].size2);
            // The truck's box reaches 2 m from its centre at z 0, and the bullet arrives from z
            // -50, so it meets the near face at z -2.
            ExpectVec(KxVec3(0.0, 4.0, -2.0), effects[0].pos, "where the bullet met the shell");
            EXPECT_EQ(1, f->RecordedEffects());
            EXPECT_TRUE(f->sim.killCalls.empty());
            EXPECT_EQ(0, f->holder.GetKillCredit().GetN());
            continue;
        }
        ASSERT_EQ(1u, f->sim.killCalls.size());
        EXPECT_EQ(truck, f->sim.killCalls[0].object);
        ExpectVec(centre, f->sim.killCalls[0].position, "the call-back gets the object's position");
        // Holds exactly one entry before [0] is read. The surviving row checked above that a mere
        // hit adds none.
        ASSERT_EQ(1, f->holder.GetKillCredit().GetN());
        const WzKillCredit &credit = f->holder.GetKillCredit()[0];
        EXPECT_EQ(shooter, credit.killer);
        EXPECT_EQ(truck, credit.victim);
        EXPECT_EQ(WZWEAPON_CREDIT_OWNER_PLAYER, credit.creditOwner);
        EXPECT_EQ(WZWEAPON_GUN, credit.weaponType);
        // The credit records where the weapon was, not where the victim stood; the anti-air score
        // later takes its altitude from this point.
        ExpectVec(w.pos, credit.where, "the bullet's position");
        EXPECT_DOUBLE_EQ(3.0, credit.when);
    }
}

// A bomb or rocket reaching the ground blasts everything within its radius, damage falling
// off from the power at the centre; on open water (no scenery item under the point, area
// type 1) a plume of a fifth of the radius replaces the fireball.
TEST(WeaponHit, BlastsOnLandAndWater)
{
    // On land the damage radius is power x 5 / 2 in whole metres, 33 giving 165 / 2 = 82, and the
    // fireball ends 5 m wider, at 87. The rocket's is 50 m. On water a fifth of that is used,
    // again rounded down, so 82 becomes 16, and the plume is ten times as high as its radius.
    const struct {
        const char *what;
        WZWEAPONTYPE type;
        int power;
        int areaType;
        KXBOOL item;
        int kind;
        double size1, size2;  // fireball: start and final radius; plume: height and radius
        double radius;        // of the damage
    } cases[] = {
        {"bomb on land", WZWEAPON_B500, 100, 0, KXFALSE, WzExplosion::WZEXPLOSION_FIREBALL, 0.0, 255.0, 250.0},
        {"bomb on water", WZWEAPON_B500, 100, 1, KXFALSE, WzExplosion::WZEXPLOSION_WATERPLUME, 500.0, 50.0, 50.0},
        {"bomb on a scenery item over water", WZWEAPON_B500, 100, 1, KXTRUE, WzExplosion::WZEXPLOSION_FIREBALL, 0.0, 255.0, 250.0},
        {"odd power rounds the radius down", WZWEAPON_B250, 33, 0, KXFALSE, WzExplosion::WZEXPLOSION_FIREBALL, 0.0, 87.0, 82.0},
        {"tank on water", WZWEAPON_FUEL, 33, 1, KXFALSE, WzExplosion::WZEXPLOSION_WATERPLUME, 160.0, 16.0, 16.0},
        {"rocket on land", WZWEAPON_RKT, 40, 0, KXFALSE, WzExplosion::WZEXPLOSION_FIREBALL, 0.0, 55.0, 50.0},
        {"rocket on water", WZWEAPON_RKT, 40, 1, KXFALSE, WzExplosion::WZEXPLOSION_WATERPLUME, 100.0, 10.0, 10.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        auto f = std::make_unique<Flight>();
        // The terrain must be set before HitGround, which asks the lookup for it. The 2 m
        // elevation differs from zero so that a weapon put at height 0 rather than on the field
        // would be noticed.
        f->sim.areaType = c.areaType;
        f->sim.fieldItem = c.item;
        f->sim.fieldElevation = 2.0;
        WzExistence *bomber = f->AddAirplane(1, KxVec3(0.0, 2000.0, 0.0));
        // The object sits 10 m inside the edge and the other 10 m beyond it, both at field height,
        // so that the distance to the blast is purely horizontal. For the rocket on water the
        // radius is 10 m, which puts the inner object right at the centre.
        WzExistence *inside = f->AddGround(2, KxVec3(c.radius - 10.0, 2.0, 0.0));
        WzExistence *outside = f->AddGround(3, KxVec3(0.0, 2.0, c.radius + 10.0));
        // The step ends at 1.5 m, half a metre below the field, so the weapon has to be lifted to
        // 2 m.
        WzWeapon &w = f->Launch(c.type, c.power, KxVec3(0.0, 12.0, 0.0), KxVec3(0.0, 1.5, 0.0), bomber);
        f->holder.HitGround(5.0, f->explosions);

        EXPECT_LE(w.lifeRemain, 0.0);
        EXPECT_DOUBLE_EQ(2.0, w.pos.y) << "the weapon is put on the ground";
        const std::vector<Effect> effects = f->Effects();
        ASSERT_EQ(1u, effects.size());
        EXPECT_EQ(c.kind, effects[0].kind);
        EXPECT_DOUBLE_EQ(10.0, effects[0].life);
        EXPECT_DOUBLE_EQ(c.size1, effects[0].size1);
        EXPECT_DOUBLE_EQ(c.size2, effects[0].size2);
        EXPECT_EQ(0, f->RecordedEffects());
        // At 10 m from the edge the share left is 10 / radius. A bomb on land gives 100 x 10 / 250
        // = 4, on water 100 x 10 / 50 = 20, and the rocket on water its full 40.
        ASSERT_EQ(std::vector<int>{(int)(c.power * 10.0 / c.radius)}, f->DamageTo(inside));
        // The cause is the same for rocket and bomb rows, because this damage comes from the blast
        // and not from a direct hit.
        EXPECT_EQ(WZDIEDOF_BOMB, f->sim.damageCalls[0].diedOf);
        EXPECT_TRUE(f->DamageTo(outside).empty());
        EXPECT_TRUE(f->DamageTo(bomber).empty());
    }
}

// A blast kills on land with debris and the call-back, in water with the credit only; an
// object already dead takes nothing.
TEST(WeaponHit, BlastKillsOnLandAndInWater)
{
    for (int areaType : {0, 1}) {
        SCOPED_TRACE(areaType == 1 ? "water" : "land");
        auto f = std::make_unique<Flight>();
        f->sim.areaType = areaType;
        WzExistence *bomber = f->AddAirplane(1, KxVec3(0.0, 2000.0, 0.0));
        // With strength 10 the boat dies in both passes. It is 5 m from the centre, so it would
        // take 100 x 245 / 250 = 98 on land and 100 x 45 / 50 = 90 on water.
        WzExistence *boat = f->AddGround(2, KxVec3(5.0, 0.0, 0.0), 10);
        WzExistence *wreck = f->AddGround(3, KxVec3(0.0, 0.0, 5.0));
        // The wreck is as close as the boat, so only its being dead can keep the blast from
        // damaging it.
        f->sim.Of(wreck).alive = KXFALSE;
        f->Launch(WZWEAPON_B500, 100, KxVec3(0.0, 10.0, 0.0), KxVec3(0.0, -1.0, 0.0), bomber);
        f->holder.HitGround(5.0, f->explosions);

        EXPECT_TRUE(f->DamageTo(wreck).empty());
        ASSERT_EQ(1u, f->DamageTo(boat).size());
        ASSERT_EQ(1, f->holder.GetKillCredit().GetN());
        EXPECT_EQ(boat, f->holder.GetKillCredit()[0].victim);
        // The credit above is expected in both passes, while the call-back and the five debris
        // pieces belong to the land pass.
        EXPECT_EQ(areaType == 1 ? 0u : 1u, f->sim.killCalls.size());
        EXPECT_EQ(areaType == 1 ? 0 : 5, f->Debris());
    }
}

// A rocket that hits an object also blasts 50 m around the hit, a bomb striking an object
// power x 5 / 2 m: the object takes the direct damage and the blast's, a neighbour 30 m
// from the blast the blast's, one 70 m away nothing.
TEST(WeaponHit, RocketsAndBombsOnAnObjectBlastAround)
{
    // Both rows come to a 50 m blast, the bomb's power of 20 giving 20 x 5 / 2 = 50. The tank is 5
    // m from the blast, so the rocket does 50 x 45 / 50 = 45 and the bomb 20 x 45 / 50 = 18; the
    // neighbour at 30 m takes 50 x 20 / 50 = 20 and 20 x 20 / 50 = 8.
    const struct {
        const char *what;
        WZWEAPONTYPE type;
        int power;
        std::vector<int> direct;  // the struck object's damage: the hit, then the blast
        // The cause of the direct hit only. A bomb striking an object counts as a bullet there,
        // and its blast is reported separately as a bomb.
        WZDIEDOF cause;
        int nearDamage;
        double hitSize2;  // the hit's explosion
    } cases[] = {
        {"rocket", WZWEAPON_RKT, 50, {50, 45}, WZDIEDOF_MISSILE, 20, 20.0},
        {"bomb", WZWEAPON_B500, 20, {20, 18}, WZDIEDOF_BULLET, 8, 3.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        auto f = std::make_unique<Flight>();
        WzExistence *shooter = f->AddAirplane(1, KxVec3(0.0, 300.0, -2000.0));
        WzExistence *tank = f->AddGround(2, KxVec3(0.0, 4.0, 0.0));
        WzExistence *near = f->AddGround(3, KxVec3(0.0, 4.0, 35.0));
        WzExistence *far = f->AddGround(4, KxVec3(0.0, 4.0, 75.0));
        // The step enters the tank's box at z -2 and ends at z 5. The neighbours' distances of 30
        // and 70 m are measured from that end point.
        f->Launch(c.type, c.power, KxVec3(0.0, 4.0, -20.0), KxVec3(0.0, 4.0, 5.0), shooter);
        f->holder.HitObject(1.0, f->explosions, 0.025);

        // The order matters: the direct hit is given first, then the blast. The default strength
        // keeps the tank alive, so the second damage still applies.
        ASSERT_EQ(c.direct, f->DamageTo(tank));
        EXPECT_EQ(c.cause, f->sim.damageCalls[0].diedOf);
        EXPECT_EQ(WZDIEDOF_BOMB, f->sim.damageCalls[1].diedOf);
        EXPECT_EQ(std::vector<int>{c.nearDamage}, f->DamageTo(near));
        EXPECT_TRUE(f->DamageTo(far).empty());
        const std::vector<Effect> effects = f->Effects();
        // The two explosions are the hit's own and the blast's. The asserted count protects the
        // reads of effects[0] and effects[1].
        ASSERT_EQ(2u, effects.size());  // newest first: the blast, then the hit
        EXPECT_DOUBLE_EQ(55.0, effects[0].size2);
        EXPECT_DOUBLE_EQ(0.0, effects[0].pos.x) << "the blast is at the weapon (a large fireball sits on the ground)";
        EXPECT_DOUBLE_EQ(5.0, effects[0].pos.z);
        EXPECT_DOUBLE_EQ(c.hitSize2, effects[1].size2);
    }
}

// A weapon passes through the object that fired it, but its blast harms it.
TEST(WeaponHit, NoHitOnTheFirerButItsBlastHarmsIt)
{
    // The bomb falls on the tank's spot and ends on the ground, 2 m below the tank's position, so
    // it does 100 x 248 / 250 = 99.2, cut to 99. Bullets and missiles have no blast when they meet
    // the ground, so their lists stay empty.
    const struct {
        const char *what;
        WZWEAPONTYPE type;
        int power;
        std::vector<int> damage;
    } cases[] = {
        {"gun", WZWEAPON_GUN, 10, {}},
        {"missile", WZWEAPON_AGM65, 60, {}},
        {"bomb", WZWEAPON_B500, 100, {(int)(100 * (250.0 - 2.0) / 250.0)}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        auto f = std::make_unique<Flight>();
        // The tank is the firing object of both launches. Its box spans z -2 to 2, so the first
        // step runs right through it.
        WzExistence *tank = f->AddGround(1, KxVec3(0.0, 2.0, 0.0));
        f->Launch(c.type, c.power, KxVec3(0.0, 2.0, -20.0), KxVec3(0.0, 2.0, 20.0), tank);
        f->holder.HitObject(1.0, f->explosions, 0.025);
        EXPECT_TRUE(f->DamageTo(tank).empty()) << "passes through its own shell";

        // A second weapon is launched, since the first is still flying at 2 m and does not touch
        // the ground. The damage list is not reset in between, but it was just shown to be empty.
        f->Launch(c.type, c.power, KxVec3(0.0, 5.0, 0.0), KxVec3(0.0, -1.0, 0.0), tank);
        f->holder.HitGround(2.0, f->explosions);
        EXPECT_EQ(c.damage, f->DamageTo(tank));
    }
}

// Gun bullets meeting the ground make an effect at one contact in four, a plume on water.
TEST(WeaponHit, EveryFourthBulletOnTheGroundMakesAnEffect)
{
    // The bullet counts are multiples of four, so the expected number of effects does not depend
    // on which of the four contacts makes one.
    const struct {
        const char *what;
        int bullets;
        int areaType;
        size_t effects;
        int kind;
    } cases[] = {
        {"eight on land", 8, 0, 2, WzExplosion::WZEXPLOSION_FIREBALL},
        {"four on water", 4, 1, 1, WzExplosion::WZEXPLOSION_WATERPLUME},
        {"twelve on water", 12, 1, 3, WzExplosion::WZEXPLOSION_WATERPLUME},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        auto f = std::make_unique<Flight>();
        f->sim.areaType = c.areaType;
        for (int i = 0; i < c.bullets; ++i) {
            // The bullets come down 10 m apart and end 1 m below the surface; without a correction
            // their effects would appear at -1.
            f->Launch(WZWEAPON_GUN, 5, KxVec3(i * 10.0, 10.0, 0.0), KxVec3(i * 10.0, -1.0, 0.0), nullptr);
        }
        f->holder.HitGround(1.0, f->explosions);
        const std::vector<Effect> effects = f->Effects();
        ASSERT_EQ(c.effects, effects.size());
        for (const Effect &e : effects) {
            EXPECT_EQ(c.kind, e.kind);
            EXPECT_NEAR(0.0, e.pos.y, 1e-9) << "on the ground, not below it";
        }
        EXPECT_EQ(0, f->RecordedEffects());
        // The walk from nullptr finding nothing means that no weapon at all is active, debris
        // included.
        EXPECT_EQ(nullptr, f->holder.FindNextActiveWeapon(nullptr)) << "spent bullets go back to the pool";
    }
}

// The other kinds on the terrain, in water and on a field shell.
TEST(WeaponHit, MissilesFlaresAndDebrisOnTheField)
{
    // The roof row has area type 1 as well, yet expects a fireball: what counts is the shell the
    // missile met, not the water below. The last row expects no effect, so its kind, sizes and
    // place are not compared.
    const struct {
        const char *what;
        WZWEAPONTYPE type;
        int areaType;
        bool roof;
        size_t effects;
        int kind;
        double size1, size2;
        KxVec3 at;
    } cases[] = {
        {"missile on land", WZWEAPON_AIM9, 0, false, 1, WzExplosion::WZEXPLOSION_FIREBALL, 0.0, 20.0, KxVec3(0.0, 0.0, 0.0)},
        {"missile in water", WZWEAPON_AIM120, 1, false, 1, WzExplosion::WZEXPLOSION_WATERPLUME, 20.0, 4.0, KxVec3(0.0, 0.0, 0.0)},
        {"flare on land", WZWEAPON_FLR, 0, false, 1, WzExplosion::WZEXPLOSION_FIREBALL, 0.0, 20.0, KxVec3(0.0, 0.0, 0.0)},
        {"missile on a roof", WZWEAPON_AGM65, 1, true, 1, WzExplosion::WZEXPLOSION_FIREBALL, 0.0, 20.0, KxVec3(0.0, 50.0, 0.0)},
        {"debris", WZWEAPON_DEBRIS, 0, false, 0, 0, 0.0, 0.0, KxVec3()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        auto f = std::make_unique<Flight>();
        f->sim.areaType = c.areaType;
        if (c.roof) {
            // The roof lies at height 50 and covers the point under the weapon, so the step from
            // 60 to 40 passes through it.
            f->sim.roofs.push_back(FakeLookup::FakeRoof{50.0, -10.0, 10.0, -10.0, 10.0});
        }
        const KxVec3 from(0.0, c.roof ? 60.0 : 10.0, 0.0), to(0.0, c.roof ? 40.0 : -3.0, 0.0);
        WzWeapon *w;
        if (c.type == WZWEAPON_DEBRIS) {
            // Debris and flares cannot come from Launch, so they are created by their own calls at
            // the start point and only pos is moved to the end of the step.
            w = f->holder.GetWeapon(f->holder.ThrowDebris(0.0, from, KxVec3(), 60.0));
            w->pos = to;
        } else if (c.type == WZWEAPON_FLR) {
            w = f->holder.GetWeapon(f->holder.DispenseFlare(0.0, from, KxVec3(0.0, -10.0, 0.0), 60.0, 500.0, nullptr, KXFALSE, KXFALSE));
            w->pos = to;
        } else {
            w = &f->Launch(c.type, 60, from, to, nullptr);
        }
        f->holder.HitGround(1.0, f->explosions);
        // Checked before the early continue, because debris is also used up on the ground even
        // though it shows nothing.
        EXPECT_LE(w->lifeRemain, 0.0);
        const std::vector<Effect> effects = f->Effects();
        ASSERT_EQ(c.effects, effects.size());
        if (c.effects == 0) {
            continue;
        }
        EXPECT_EQ(c.kind, effects[0].kind);
        // A missile's or flare's effect lasts 3 here, against 10 for the bomb and rocket blasts
        // tested above.
        EXPECT_DOUBLE_EQ(3.0, effects[0].life);
        EXPECT_DOUBLE_EQ(c.size1, effects[0].size1);
        EXPECT_DOUBLE_EQ(c.size2, effects[0].size2);
        ExpectVec(c.at, w->pos, "the weapon stops where it met the field");
        EXPECT_EQ(0, f->RecordedEffects());
    }
}

// A weapon above the ground and clear of every field shell flies on.
TEST(WeaponHit, NothingHappensAboveTheField)
{
    auto f = std::make_unique<Flight>();
    // The roof is at the height the bomb passes, 50 between 60 and 40, but lies 100 to 110 off to
    // the side. A test that compared heights alone would report a hit.
    f->sim.roofs.push_back(FakeLookup::FakeRoof{50.0, 100.0, 110.0, -10.0, 10.0});
    WzWeapon &w = f->Launch(WZWEAPON_B500, 100, KxVec3(0.0, 60.0, 0.0), KxVec3(0.0, 40.0, 0.0), nullptr);
    f->holder.HitGround(1.0, f->explosions);
    // The life must remain as well as the effects be absent; a weapon could otherwise be spent
    // silently, as debris is.
    EXPECT_GT(w.lifeRemain, 0.0);
    EXPECT_TRUE(f->Effects().empty());
}

// The object test covers the whole path since the previous test, however many motion
// sub-steps it took, and then starts over from the weapon's position.
TEST(WeaponHit, ObjectTestSweepsEverySubStep)
{
    auto f = std::make_unique<Flight>();
    // The tank's box covers z 28 to 32, which the bullet crosses in the second of its four
    // sub-steps, between 25 and 50.
    WzExistence *tank = f->AddGround(1, KxVec3(0.0, 2.0, 30.0));
    // Fired straight through the holder rather than by Launch, because Launch writes the checked
    // position by hand and this test needs the one that firing and moving leave behind.
    const int index = f->holder.Fire(0.0, KxVec3(0.0, 2.0, 0.0), KxAtt3(), 1000.0, 2000.0, 7, nullptr, KXFALSE, KXFALSE);
    const WzWeather weather;
    // Four sub-steps bring the bullet to about z 100. Checking only the last one, from 75 to 100,
    // would miss the tank.
    for (int i = 0; i < 4; ++i) {
        f->holder.Move(0.025, 0.025 * i, weather);  // 25 m a sub-step: well past the tank
    }
    EXPECT_GT(f->holder.GetWeapon(index)->pos.z, 90.0);
    f->holder.HitObject(0.1, f->explosions, 0.025);
    EXPECT_EQ(std::vector<int>{7}, f->DamageTo(tank));
    // The two counts agree only if the bullet itself is no longer active. The tank survives, so a
    // single piece is expected.
    EXPECT_EQ(f->Active(), f->Debris()) << "the spent bullet is freed; only its debris stays";
    EXPECT_EQ(1, f->Debris());
}

// Damage reports to the peers: the server reports kills, and the damage goes out for a
// firing object of this machine; damage by a weapon without a firing object only the server
// reports. A weapon whose firing object another machine simulates hits here without damage
// or report: its machine reports the hit, and the others take the damage from that report.
TEST(WeaponHit, DamageReportsToThePeers)
{
    // The damage is 10, so strength 5 means a kill if it is applied and strength 100 means
    // survival. The remote rows use 5 on purpose: a victim that would have died must be left
    // unharmed.
    const struct {
        const char *what;
        bool server, client;
        int firer;  // 0 none, 1 this machine's, 2 another machine's
        int strength;
        size_t serverDamage, clientDamage, kills;
    } cases[] = {
        {"server, own firer", true, false, 1, 100, 1, 0, 0},  {"server, own firer, kill", true, false, 1, 5, 1, 0, 1},
        {"server, no firer", true, false, 0, 100, 1, 0, 0},   {"server, remote firer", true, false, 2, 5, 0, 0, 0},
        {"client, own firer", false, true, 1, 100, 0, 1, 0},  {"client, no firer", false, true, 0, 100, 0, 0, 0},
        {"client, remote firer", false, true, 2, 5, 0, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        auto f = std::make_unique<Flight>();
        RecordingLaunchSink server, client;
        // Passing nullptr leaves that role empty, so each row runs as a server or as a client.
        // Both sinks are still checked, which shows that nothing goes to the wrong one.
        f->holder.SetNetServer(c.server ? &server : nullptr);
        f->holder.SetNetClient(c.client ? &client : nullptr);
        WzExistence *firer = f->AddAirplane(1, KxVec3(0.0, 1000.0, 0.0));
        // A net type of 0 marks the object as this machine's own and 1 as simulated by another.
        f->sim.Of(firer).netType = (c.firer == 2) ? 1 : 0;
        WzExistence *victim = f->AddGround(2, KxVec3(0.0, 2.0, 0.0), c.strength);
        WzWeapon &w = f->Launch(WZWEAPON_GUN, 10, KxVec3(0.0, 2.0, -20.0), KxVec3(0.0, 2.0, 20.0), c.firer == 0 ? nullptr : firer);

        KXBOOL killed = KXFALSE;
        // GiveDamage is called directly, without a collision test. It returns KXTRUE even when the
        // firer is remote and nothing is applied, since the weapon still counts as having hit.
        ASSERT_EQ(KXTRUE, f->holder.GiveDamage(killed, victim, 10, WZDIEDOF_BULLET, w));
        const bool damagedHere = c.firer != 2;
        // The kill flag follows the damage actually applied here, so a remote firer leaves it
        // false even against strength 5.
        EXPECT_EQ(damagedHere && c.strength <= 10 ? KXTRUE : KXFALSE, killed);
        EXPECT_EQ(damagedHere ? std::vector<int>{10} : std::vector<int>{}, f->DamageTo(victim));
        ASSERT_EQ(c.serverDamage, server.damages.size());
        ASSERT_EQ(c.clientDamage, client.damages.size());
        ASSERT_EQ(c.kills, server.kills.size());
        EXPECT_TRUE(client.kills.empty());
        // Looks at the sink of the role in use. For rows that expect no report the list is empty
        // and the loop checks nothing; the counts asserted above cover those.
        for (const RecordingLaunchSink::Damage &d : c.server ? server.damages : client.damages) {
            EXPECT_EQ(victim, d.victim);
            // Without a firing object firedBy is null, and the server's report must carry that
            // null on.
            EXPECT_EQ(w.firedBy, d.firer);
            EXPECT_EQ(10, d.damage);
            EXPECT_EQ(WZDIEDOF_BULLET, d.diedOf);
            EXPECT_EQ(WZWEAPON_GUN, d.weaponType);
        }
        if (c.kills == 1) {
            EXPECT_EQ(victim, server.kills[0].victim);
            EXPECT_EQ(w.firedBy, server.kills[0].killer);
        }

        // The lists are emptied first so that the final check speaks only of the two refused
        // calls, one without a victim and one with a dead victim.
        server.damages.clear();
        client.damages.clear();
        EXPECT_EQ(KXFALSE, f->holder.GiveDamage(killed, nullptr, 10, WZDIEDOF_BULLET, w));
        f->sim.Of(victim).alive = KXFALSE;
        EXPECT_EQ(KXFALSE, f->holder.GiveDamage(killed, victim, 10, WZDIEDOF_BULLET, w)) << "a dead object takes no damage";
        EXPECT_TRUE(server.damages.empty() && client.damages.empty());
    }
}

// Kills of replayed objects and of ground objects outside the game earn no credit.
TEST(WeaponHit, KillCreditSkipsReplayedAndNonGameVictims)
{
    // The reasons are tried one at a time: being replayed counts for both sorts of victim, being
    // outside the game for ground objects.
    const struct {
        const char *what;
        bool airplane;
        KXBOOL playingRecord, nonGame;
        int credits;
    } cases[] = {
        {"ground object", false, KXFALSE, KXFALSE, 1},         {"replayed ground object", false, KXTRUE, KXFALSE, 0},
        {"non-game ground object", false, KXFALSE, KXTRUE, 0}, {"airplane", true, KXFALSE, KXFALSE, 1},
        {"replayed airplane", true, KXTRUE, KXFALSE, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        auto f = std::make_unique<Flight>();
        WzExistence *victim = c.airplane ? f->AddAirplane(2, KxVec3()) : f->AddGround(2, KxVec3());
        f->sim.Of(victim).playingRecord = c.playingRecord;
        f->sim.Of(victim).nonGameObject = c.nonGame;
        // An array of the test's own, apart from the holder's, so that it holds nothing but what
        // the two calls below add.
        KxArray<WzKillCredit> credits;
        // The weapon does not move, as adding a credit needs no collision; it only has to exist
        // with a type and a position.
        const WzWeapon &w = f->Launch(WZWEAPON_AIM9, 10, KxVec3(), KxVec3(), nullptr);
        w.AddKillCredit(credits, victim, 1.0, f->sim);
        // A null victim must be accepted and add nothing, so the count expected is that of the
        // first call alone.
        w.AddKillCredit(credits, nullptr, 1.0, f->sim);
        EXPECT_EQ(c.credits, credits.GetN());
    }
}

// An airplane that another machine simulates is credited once, however often a stale state
// of that machine revives it here for a hit to kill it again; the objects of this machine,
// and ground objects, which the server revives, are credited at each kill.
TEST(WeaponHit, AnAirplaneSimulatedElsewhereIsCreditedOnce)
{
    // Both conditions are needed for the single credit: the second row changes the machine, the
    // third the sort of object, and each then gives two.
    const struct {
        const char *what;
        bool airplane;
        int netType;
        int credits;  // after two kills
    } cases[] = {
        {"airplane simulated elsewhere", true, 1, 1},
        {"airplane of this machine", true, 0, 2},
        {"ground object simulated elsewhere", false, 1, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        auto f = std::make_unique<Flight>();
        WzExistence *victim = c.airplane ? f->AddAirplane(2, KxVec3()) : f->AddGround(2, KxVec3());
        f->sim.Of(victim).netType = c.netType;
        KxArray<WzKillCredit> credits;
        const WzWeapon &w = f->Launch(WZWEAPON_GUN, 10, KxVec3(), KxVec3(), nullptr);
        // The same victim is credited at two different times, as if it had been revived in
        // between. The second call has to find the first credit in the array it is given.
        w.AddKillCredit(credits, victim, 1.0, f->sim);
        w.AddKillCredit(credits, victim, 2.0, f->sim);
        EXPECT_EQ(c.credits, credits.GetN());
    }
}

// The score lines of the result dialog.
TEST(WeaponHit, KillScores)
{
    FakeLookup sim;
    WzExistence *player = sim.AddAirplane(1, KxVec3());
    WzExistence *wingman = sim.AddAirplane(2, KxVec3());
    WzExistence *bandit = sim.AddAirplane(3, KxVec3());
    WzExistence *site = sim.AddGround(4, KxVec3());
    WzExistence *ownSite = sim.AddGround(5, KxVec3());
    // Sides are told apart by iff. The bandit and the site get 1, while the player, the wingman
    // and ownSite keep the default and so count as friendly.
    sim.Of(bandit).iff = 1;
    sim.Of(bandit).identifier = "MIG21";
    sim.Of(site).iff = 1;
    sim.Of(site).identifier = "SAM";
    sim.SetPlayer(player);
    const int player_ = WZWEAPON_CREDIT_OWNER_PLAYER, other = WZWEAPON_CREDIT_OWNER_NOT_PLAYER, unknown = WZWEAPON_CREDIT_OWNER_UNKNOWN;

    // The score is a base times a weapon factor, cut to an integer: a gun on base 5 gives 7.5, so
    // 7. When an airplane made the kill, the base comes from the altitude: 500 gives 10, 2000
    // gives 20 and 5000 gives 30. When a ground object made it, the base comes from the victim's
    // category. A friendly victim costs a flat 100.
    const struct {
        const char *what;
        WzExistence *killer, *victim;
        // The recorded owner decides whether the player scores. Only when it is unknown is the
        // killer compared with the player, which is why the same kill gives 20 for the player and
        // 0 for the wingman.
        int owner, type;
        double y;
        WZAIRPLANECATEGORY category;
        int score;
        const char *text;
    } air[] = {
        {"low", player, bandit, player_, WZWEAPON_GUN, 500.0, WZAIRPLANECATEGORY_FIGHTER, 15, "Killed MIG21@Low Altitude(10)  By GUN (Times 1.5) = 15"},
        {"mid", player, bandit, player_, WZWEAPON_AIM9, 2000.0, WZAIRPLANECATEGORY_FIGHTER, 20, "Killed MIG21@Mid Altitude(20)  By AAM (Times 1.0) = 20"},
        {"high", player, bandit, player_, WZWEAPON_AGM65, 5000.0, WZAIRPLANECATEGORY_FIGHTER, 60, "Killed MIG21@High Altitude(30)  By AGM (Times 2.0) = 60"},
        {"by a site, fighter", ownSite, bandit, player_, WZWEAPON_AIM9, 0.0, WZAIRPLANECATEGORY_WW2FIGHTER, 20,
         "Killed MIG21Fighter (20)  By AAM (Times 1.0) = 20"},
        {"by a site, attacker", ownSite, bandit, player_, WZWEAPON_RKT, 0.0, WZAIRPLANECATEGORY_WW2DIVEBOMBER, 60,
         "Killed MIG21Fighter (30)  By Rocket (Times 2.0) = 60"},
        {"by a site, trainer", ownSite, bandit, player_, WZWEAPON_AIM120, 0.0, WZAIRPLANECATEGORY_TRAINER, 10,
         "Killed MIG21Trainer (10)  By AAM (Times 1.0) = 10"},
        {"by a site, bomber", ownSite, bandit, player_, WZWEAPON_B500, 0.0, WZAIRPLANECATEGORY_HEAVYBOMBER, 48,
         "Killed MIG21Bomber (40)  By Bomb (Times 1.2) = 48"},
        {"gun, base 5", ownSite, bandit, player_, WZWEAPON_GUN, 0.0, WZAIRPLANECATEGORY_NORMAL, 7,
         "Killed MIG21Non-Combat Airplane(5)  By GUN (Times 1.5) = 7"},
        {"bomb, base 5", ownSite, bandit, player_, WZWEAPON_B250, 0.0, WZAIRPLANECATEGORY_NONE, 6,
         "Killed MIG21Non-Combat Airplane(5)  By Bomb (Times 1.2) = 6"},
        {"a tank", ownSite, bandit, player_, WZWEAPON_FUEL, 0.0, WZAIRPLANECATEGORY_NORMAL, 5, "Killed MIG21Non-Combat Airplane(5)  By ? (Times 1.0) = 5"},
        {"same side", player, wingman, player_, WZWEAPON_AIM9, 2000.0, WZAIRPLANECATEGORY_FIGHTER, -100, "Killed Friendly Airplane   -100"},
        {"another's kill", wingman, bandit, other, WZWEAPON_AIM9, 2000.0, WZAIRPLANECATEGORY_FIGHTER, 0, ""},
        {"unknown owner, the player", player, bandit, unknown, WZWEAPON_AIM9, 2000.0, WZAIRPLANECATEGORY_FIGHTER, 20,
         "Killed MIG21@Mid Altitude(20)  By AAM (Times 1.0) = 20"},
        {"unknown owner, not the player", wingman, bandit, unknown, WZWEAPON_AIM9, 2000.0, WZAIRPLANECATEGORY_FIGHTER, 0, ""},
        {"no killer", nullptr, bandit, player_, WZWEAPON_AIM9, 2000.0, WZAIRPLANECATEGORY_FIGHTER, 0, ""},
        {"no victim", player, nullptr, player_, WZWEAPON_AIM9, 2000.0, WZAIRPLANECATEGORY_FIGHTER, 0, ""},
        {"a ground victim", player, site, player_, WZWEAPON_AIM9, 2000.0, WZAIRPLANECATEGORY_FIGHTER, 0, ""},
    };
    for (const auto &c : air) {
        SCOPED_TRACE(c.what);
        // The bandit is shared by all rows, so its category is written again for each one.
        sim.Of(bandit).category = c.category;
        WzKillCredit credit;
        credit.killer = c.killer;
        credit.victim = c.victim;
        credit.creditOwner = c.owner;
        credit.weaponType = c.type;
        credit.where = KxVec3(0.0, c.y, 0.0);
        // Starts with old text so that the rows expecting an empty string prove that it is cleared
        // even when there is no score.
        KxString text("stale");
        EXPECT_EQ(c.score, credit.GetAntiAirScore(text, sim, player));
        // The text is compared character by character, so the double spaces and the missing space
        // before a category name are part of what is expected.
        EXPECT_STREQ(c.text, text.Txt());
    }

    // Here the base follows the victim's radius: 19.9 still gives 5, 20 gives 10 and 100 gives 20.
    // The weapon factors differ from the anti-air ones; a gun counts 1.0 instead of 1.5 and an AGM
    // 1.2 instead of 2.0, so 5 x 1.2 = 6. A friendly victim costs 200, and an airplane victim
    // scores nothing here.
    const struct {
        const char *what;
        WzExistence *victim;
        int type;
        double radius;
        int score;
        const char *text;
    } ground[] = {
        {"small, gun", site, WZWEAPON_GUN, 10.0, 5, "Destroyed SAM(5)  By GUN (Times 1.0) =5"},
        {"small, AGM", site, WZWEAPON_AGM65, 19.9, 6, "Destroyed SAM(5)  By AGM (Times 1.2) =6"},
        {"middle, rocket", site, WZWEAPON_RKT, 20.0, 15, "Destroyed SAM(10)  By Rocket (Times 1.5) =15"},
        {"large, bomb", site, WZWEAPON_B500HD, 100.0, 30, "Destroyed SAM(20)  By Bomb (Times 1.5) =30"},
        {"large, AAM", site, WZWEAPON_AIM9X, 150.0, 20, "Destroyed SAM(20)  By AAM (Times 1.0) =20"},
        {"flare", site, WZWEAPON_FLR, 10.0, 5, "Destroyed SAM(5)  By ? (Times 1.0) =5"},
        {"same side", ownSite, WZWEAPON_B500, 10.0, -200, "Destroyed Friendly Facility    -200"},
        {"an airplane victim", bandit, WZWEAPON_GUN, 10.0, 0, ""},
    };
    for (const auto &c : ground) {
        SCOPED_TRACE(c.what);
        // Set before scoring because the radius is read through the lookup, not stored in the
        // credit. The place of the kill is left unset, as these rows give no altitude.
        sim.Of(c.victim).radius = c.radius;
        WzKillCredit credit;
        credit.killer = player;
        credit.victim = c.victim;
        credit.creditOwner = WZWEAPON_CREDIT_OWNER_PLAYER;
        credit.weaponType = c.type;
        KxString text("stale");
        EXPECT_EQ(c.score, credit.GetAntiGroundScore(text, sim, player));
        EXPECT_STREQ(c.text, text.Txt());
    }
}

}  // namespace
