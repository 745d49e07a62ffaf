/*
 * Steps particles and generators through a WzParticleStore and checks their colour, size, motion
 * and number, then checks the particles that the store and the smoke trails hand to a
 * KxGLParticleManager. Store tests create a particle or generator, call Move with a step and a
 * wind, and read the result through the reference they kept. Trail tests build a trail with
 * explicit sample times and convert it at a chosen time, so the age of a sample is the difference
 * of the two. Tests of random velocities seed the generator first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/wzrandom.h"
#include "render/kxglparticlemanager.h"
#include "weapon/wzparticlestore.h"
#include "weapon/wzweaponsmoketrail.h"

namespace {

// Channels from 0 to 255, as the integer getters of KxColor return them.
struct Rgba {
    int r, g, b, a;
};

void ExpectColor(const Rgba &expected, const KxColor &c, const char *what)
{
    EXPECT_EQ(expected.r, c.Ri()) << what;
    EXPECT_EQ(expected.g, c.Gi()) << what;
    EXPECT_EQ(expected.b, c.Bi()) << what;
    EXPECT_EQ(expected.a, c.Ai()) << what;
}

TEST(WzParticle, FireTurnsWhiteYellowRedAndFades)
{
    WzParticleStore store;
    // The floor at -1e9 is out of reach, so only the 1.5 s life can end this particle.
    WzParticle &p = *store.CreateParticle(KxVec3(0.0, 100.0, 0.0), KxVec3(), 0.0, 1.5, -1e9);
    p.SetColorTransition(WZPARTICLECOLORTRANSITION_FIRE);
    ExpectColor({0, 0, 0, 255}, p.GetColor(), "black before the first step");
    // Blue fades out over the first 0.5 s, green over the next and red over the last; halfway
    // through a fade the channel is 127. The alpha scale is the life left in seconds, capped at 1:
    // at age 0.75 there is 0.75 s left, at 1.25 only 0.25 s.
    const struct {
        double age;
        Rgba color;
        double alphaScale;
    } steps[] = {
        {0.25, {255, 255, 127, 255}, 1.0}, {0.5, {255, 255, 0, 255}, 1.0}, {0.75, {255, 127, 0, 255}, 0.75},
        {1.0, {255, 0, 0, 255}, 0.5},      {1.25, {127, 0, 0, 255}, 0.25},
    };
    for (const auto &s : steps) {
        store.Move(0.25, KxVec3());
        ASSERT_EQ(KXTRUE, p.IsAlive()) << s.age;
        ExpectColor(s.color, p.GetColor(), "fire colour");
        EXPECT_NEAR(s.alphaScale, p.GetAlphaScale(), 1e-9) << s.age;
    }
    store.Move(0.25, KxVec3());
    EXPECT_EQ(0, store.GetNumParticle()) << "gone at 1.5 s";
}

TEST(WzParticle, FloorDragGravityAndWind)
{
    WzParticleStore store;
    // One step at -10 m/s takes it from y 1 down to about 0, under the floor at 0.5, with nearly
    // all of its 100 s left.
    WzParticle &falling = *store.CreateParticle(KxVec3(0.0, 1.0, 0.0), KxVec3(0.0, -10.0, 0.0), 0.0, 100.0, 0.5);
    store.Move(0.1, KxVec3());
    EXPECT_EQ(0, store.GetNumParticle()) << "below its floor with life left";
    // Read after the store has dropped the particle, which relies on the store keeping its memory
    // for reuse.
    EXPECT_EQ(KXFALSE, falling.IsAlive());

    WzParticle &coasting = *store.CreateParticle(KxVec3(), KxVec3(10.0, 0.0, 0.0), 0.5, 100.0, -1e9);
    coasting.SetGravity(KxVec3());
    WzParticle &drifting = *store.CreateParticle(KxVec3(), KxVec3(), 0.5, 100.0, -1e9);
    drifting.SetGravity(KxVec3());
    double expected = 10.0;
    for (int i = 0; i < 100; ++i) {
        store.Move(0.1, KxVec3());
        // Drag takes the fraction 0.5 * 0.1 of the velocity in a step, leaving 95 percent, so
        // after 100 steps about 0.06 m/s remains.
        expected *= 1.0 - 0.5 * 0.1;
    }
    EXPECT_NEAR(expected, coasting.GetVelocity().x, 1e-9);
    // The gap to the wind shrinks by the same 5 percent a step: after 200 steps it is about 0.0002
    // m/s, within the tolerance.
    for (int i = 0; i < 200; ++i) {
        store.Move(0.1, KxVec3(0.0, 0.0, 7.0));
    }
    EXPECT_NEAR(7.0, drifting.GetVelocity().z, 1e-3) << "tends to the wind";

    WzParticle &growing = *store.CreateParticle(KxVec3(), KxVec3(), 0.0, 100.0, -1e9);
    // Growth of 0.6 per second is applied while the size is below 4 and the result is not clamped,
    // so 3.6 becomes 4.2 and then stays.
    growing.SetSize(3.0, 4.0, 0.6);
    store.Move(1.0, KxVec3());
    EXPECT_NEAR(3.6, growing.GetSize(), 1e-12);
    store.Move(1.0, KxVec3());
    EXPECT_NEAR(4.2, growing.GetSize(), 1e-12) << "the last step may pass the maximum";
    store.Move(1.0, KxVec3());
    EXPECT_NEAR(4.2, growing.GetSize(), 1e-12);
}

TEST(WzParticleGenerator, EmitsAtItsIntervalAtMostOnceAStep)
{
    WzParticleStore store;
    WzParticleGenerator &fire = *store.CreateGenerator(WZPARTICLEGENERATOR_FIRE, KxVec3(), KxVec3(0.0, 1.0, 0.0), 10.0, -1e9);
    fire.SetSize(3.0, 20.0, 3.0);
    const struct {
        double dt;
        // Particles come in pairs. The 0.5 s step covers several intervals but emits one pair; the
        // time left over is kept, so the following step of only 0.001 s emits again.
        int emitted;
    } steps[] = {{0.03, 0}, {0.03, 2}, {0.03, 0}, {0.03, 2}, {0.5, 2}, {0.001, 2}};
    int total = 0;
    for (const auto &s : steps) {
        store.Move(s.dt, KxVec3());
        total += s.emitted;
        EXPECT_EQ(total, store.GetNumParticle()) << "after a step of " << s.dt;
    }
    const WzParticle &p = *store.FindNextParticle(nullptr);
    store.Move(0.1, KxVec3());
    EXPECT_GT(p.GetVelocity().y, 0.0) << "fire rises";
    // This particle came with the second step and does not grow in the step that emits it, so its
    // age is the sum of the later steps, 0.661 s, and its size 4.983.
    EXPECT_NEAR(3.0 + 3.0 * (0.03 + 0.03 + 0.5 + 0.001 + 0.1), p.GetSize(), 1e-9) << "the generator's sizes";

    // The bound of 200 steps, 20 s, ends the loop even if the generator should not.
    for (int i = 0; i < 200 && store.GetNumGenerator() > 0; ++i) {
        store.Move(0.1, KxVec3());
    }
    EXPECT_EQ(0, store.GetNumGenerator()) << "ends after its 10 s";
}

TEST(WzParticleGenerator, PlainParticlesFallBlackIntoThePositiveOctant)
{
    WzSeedRandom(5u);
    WzParticleStore store;
    store.CreateGenerator(1, KxVec3(0.0, 100.0, 0.0), KxVec3(), 10.0, -1e9);
    for (int i = 0; i < 20; ++i) {
        // A step of 0.06 s is long enough for one emission, so 20 steps give 40 particles.
        store.Move(0.06, KxVec3());
    }
    ASSERT_EQ(40, store.GetNumParticle());
    const WzParticle *last = nullptr;
    for (const WzParticle *p = store.FindNextParticle(nullptr); p != nullptr; p = store.FindNextParticle(p)) {
        last = p;
    }
    // A zero step updates the colour without adding age, so the size can be compared exactly with
    // its starting value.
    store.Move(0.0, KxVec3());  // the newest particles have not moved yet
    ExpectColor({0, 0, 0, 255}, last->GetColor(), "plain particles stay black");
    EXPECT_EQ(3.0, last->GetSize());
    for (const WzParticle *p = store.FindNextParticle(nullptr); p != nullptr; p = store.FindNextParticle(p)) {
        // Older particles have fallen for longer, so adding the full 1.2 s of gravity, 11.76 m/s,
        // can only overstate the upward speed they started with.
        const KxVec3 v = p->GetVelocity() + KxVec3(0.0, 9.8, 0.0) * 1.2;  // gravity taken off (at most 1.2 s of it)
        EXPECT_GE(v.x, 0.0);
        EXPECT_GE(v.z, 0.0);
        EXPECT_GE(v.y, -1e-9);
    }

    // The first emission draws x, y, z of the first particle, then of the second.
    WzSeedRandom(77u);
    // Declarators are initialised from left to right, so the three draws have a fixed order; as
    // arguments of one call they would not.
    const int x = WzRand() % 1000, y = WzRand() % 1000, z = WzRand() % 1000;
    // Seeding again replays the same numbers. Any other draw before the first emission would shift
    // them and fail the comparison.
    WzSeedRandom(77u);
    WzParticleStore fresh;
    WzParticleGenerator &g = *fresh.CreateGenerator(1, KxVec3(), KxVec3(), 10.0, -1e9);
    g.SetUnitNum(1);
    fresh.Move(0.06, KxVec3());
    const WzParticle &first = *fresh.FindNextParticle(nullptr);
    // A draw of 250 gives 5 m/s. The comparison can be exact, also for y, because gravity has not
    // yet acted on a particle in the step that emits it.
    EXPECT_EQ(x / 50.0, first.GetVelocity().x);
    EXPECT_EQ(y / 50.0, first.GetVelocity().y);
    EXPECT_EQ(z / 50.0, first.GetVelocity().z);
}

TEST(WzParticleStore, ClearRecyclesAndTheManagerGetsFadedColours)
{
    WzParticleStore store;
    WzParticle *a = store.CreateParticle(KxVec3(1.0, 2.0, 3.0), KxVec3(), 0.0, 0.5, -1e9);
    a->SetColor(KxColor(1.0, 0.5, 0.25, 0.8));
    a->SetSize(7.0);
    KxGLParticleManager manager;
    store.AddToParticleManager(manager);
    ASSERT_EQ(1, manager.GetNumParticle());
    const KxGLParticleManager::Particle &drawn = manager.particleArray[0];
    EXPECT_EQ(3.0, drawn.position.z);
    EXPECT_EQ(7.0f, drawn.size);
    // The texture holds eight sprites side by side, so pattern 2 starts at 0.25.
    EXPECT_EQ((float)a->GetPattern() / 8.0f, drawn.texCoordS);
    EXPECT_EQ(0.0f, drawn.texCoordT);
    EXPECT_EQ(0.0f, drawn.viewDepth);
    // An alpha of 0.8 is 204, and with 0.5 s of life left the scale is 0.5, which gives 102.
    EXPECT_EQ((int)(204.0f * 0.5f), drawn.color.Ai()) << "alpha times the alpha scale";
    EXPECT_EQ(255, drawn.color.Ri());

    store.Clear();
    EXPECT_EQ(0, store.GetNumParticle());
    // A new manager is needed, since the first one still holds the particle added before.
    KxGLParticleManager none;
    store.AddToParticleManager(none);
    EXPECT_EQ(0, none.GetNumParticle());
    EXPECT_EQ(a, store.CreateParticle(KxVec3(), KxVec3(), 0.0, 1.0, 0.0)) << "the recycled particle is used again";
    store.Initialize();
    EXPECT_EQ(0, store.GetNumParticle());
}

// A trail with samples at the given z, 0.1 s apart, the newest at time end.
WzWeaponSmokeTrail Trail(const std::vector<double> &zs, double end)
{
    WzWeaponSmokeTrail trail;
    trail.Initialize();
    for (size_t i = 0; i < zs.size(); ++i) {
        // Passing 0.1 as the step makes each call store a sample. Three positions with end 1.0 get
        // the times 0.8, 0.9 and 1.0.
        trail.Add(0.1, end - 0.1 * (double)(zs.size() - 1 - i), KxVec3(0.0, 0.0, zs[i]), KxAtt3());
    }
    return trail;
}

TEST(WzWeaponSmokeTrail, ParticleSegments)
{
    struct Case {
        const char *what;
        std::vector<double> zs;
        double weaponZ;
        KXBOOL withCurrent;
        long smokeParticles, flareParticles;
    };
    // A segment gives its length divided by the spacing, rounded down, plus 3: 10 m at 0.5 m gives
    // 20 + 3, and 100 m gives 200 + 3 at 0.5 m, 40 + 3 at 2.5 m and 111 + 3 at 0.9 m. Without a
    // second point there is no segment; one of zero length still gives 3.
    const Case cases[] = {
        {"empty", {}, 5.0, KXTRUE, 0, 0},
        {"one sample with the weapon, 0.5 m apart", {0.0}, 10.0, KXTRUE, 23, 23},
        {"one sample without the weapon", {0.0}, 10.0, KXFALSE, 0, 0},
        {"two samples at one place", {4.0, 4.0}, 4.0, KXFALSE, 3, 3},
        // Spacing by the age of the newer end: 0.5 m at age 0, then 2.5 m (smoke) or 0.9 m (flare) at 0.1 s.
        {"three samples", {0.0, 100.0, 200.0}, 200.0, KXFALSE, 203 + 43, 203 + 114},
    };
    for (const Case &c : cases) {
        const WzWeaponSmokeTrail trail = Trail(c.zs, 1.0);
        KxGLParticleManager smoke, flare;
        trail.AddToParticleManager(smoke, KxVec3(0.0, 0.0, c.weaponZ), 1.0, c.withCurrent);
        trail.AddToParticleManagerAsFlare(flare, KxVec3(0.0, 0.0, c.weaponZ), 1.0, c.withCurrent);
        EXPECT_EQ(c.smokeParticles, smoke.GetNumParticle()) << c.what;
        EXPECT_EQ(c.flareParticles, flare.GetNumParticle()) << c.what;
    }
}

TEST(WzWeaponSmokeTrail, ParticleColoursSizesAndSprites)
{
    // One sample 0.1 s old, the flare 0.6 m ahead of it: four particles, the third 0.05 s old.
    const WzWeaponSmokeTrail young = Trail({0.0}, 1.0);
    KxGLParticleManager flare;
    young.AddToParticleManagerAsFlare(flare, KxVec3(0.0, 0.0, 0.6), 1.1, KXTRUE);
    ASSERT_EQ(4, flare.GetNumParticle());
    // The third of four particles lies halfway along the segment, which sets both its age and its
    // z of 0.3.
    const KxGLParticleManager::Particle &p = flare.particleArray[2];
    ExpectColor({255, 127, 127, 178}, p.color, "flare of age 0.05");
    EXPECT_NEAR(0.7f, p.size, 1e-6);
    EXPECT_NEAR(0.3, p.position.z, 1e-6);
    EXPECT_EQ((float)((2 + 1) % 8) * 0.125f, p.texCoordS) << "the sprite counts from the weapon's ring index";

    // Smoke at ages 1 and 4.5: samples 3.5 s apart.
    WzWeaponSmokeTrail old;
    old.Initialize();
    old.Add(0.1, 0.5, KxVec3(0.0, 0.0, 0.0), KxAtt3());
    old.Add(0.1, 4.0, KxVec3(0.0, 0.0, 1.0), KxAtt3());
    KxGLParticleManager smoke;
    old.AddToParticleManager(smoke, KxVec3(), 5.0, KXFALSE);
    ASSERT_EQ(3, smoke.GetNumParticle());
    ExpectColor({178, 178, 178, 178}, smoke.particleArray[0].color, "smoke of age 1");
    // The size is 0.5 plus 20 times the age, up to a limit of 40, which the smoke of age 4.5 below
    // has reached.
    EXPECT_NEAR(20.5f, smoke.particleArray[0].size, 1e-5);
    EXPECT_EQ(0.125f, smoke.particleArray[0].texCoordS);
    EXPECT_EQ(0.0f, smoke.particleArray[0].texCoordT);
    WzWeaponSmokeTrail older;
    older.Initialize();
    older.Add(0.1, 0.5, KxVec3(0.0, 0.0, 0.0), KxAtt3());
    // Both samples have the same time, so the whole segment is 4.5 s old and its alpha is 1 - 4.5
    // / 5 = 0.1.
    older.Add(0.1, 0.5, KxVec3(0.0, 0.0, 1.0), KxAtt3());
    KxGLParticleManager faded;
    older.AddToParticleManager(faded, KxVec3(), 5.0, KXFALSE);
    ASSERT_EQ(3, faded.GetNumParticle());
    EXPECT_EQ((int)(0.1 * 255.0), faded.particleArray[0].color.Ai()) << "smoke of age 4.5";
    EXPECT_EQ(40.0f, faded.particleArray[0].size);
}

// A missile's full ring of samples, 100 m apart, spent at 6.3 s and lingering 12.8 s more:
// as the smoke fades the particles only get fewer, none of them so faint that it would draw
// nothing, and once the newest sample is 5 s old there are none.
TEST(WzWeaponSmokeTrail, AnAgingTrailAddsOnlyItsVisibleParticles)
{
    WzWeaponSmokeTrail trail;
    trail.Initialize();
    for (int k = 0; k < WzWeaponSmokeTrail::maxNumSample; ++k) {
        trail.Add(0.1, 0.1 * (double)k, KxVec3(0.0, 0.0, 100.0 * (double)k), KxAtt3());
    }
    const double spent = 0.1 * (double)(WzWeaponSmokeTrail::maxNumSample - 1);
    const KxVec3 weapon(0.0, 0.0, 100.0 * (double)WzWeaponSmokeTrail::maxNumSample);
    // A negative count marks the first pass, which has nothing to compare with.
    long lastSmoke = -1, lastFlare = -1;
    for (double since = 0.0; since <= 12.8; since += 0.4) {
        SCOPED_TRACE(since);
        KxGLParticleManager smoke, flare;
        trail.AddToParticleManager(smoke, weapon, spent + since, KXFALSE);
        trail.AddToParticleManagerAsFlare(flare, weapon, spent + since, KXFALSE);
        for (const KxGLParticleManager *m : {&smoke, &flare}) {
            for (long i = 0; i < m->GetNumParticle(); ++i) {
                ASSERT_GT(m->particleArray[i].color.Ai(), 1) << "particle " << i << " draws nothing";
            }
        }
        if (lastSmoke >= 0) {
            EXPECT_LE(smoke.GetNumParticle(), lastSmoke);
            EXPECT_LE(flare.GetNumParticle(), lastFlare);
        }
        // The newest sample was taken at the moment spent, so its age equals since. Steps of 0.4
        // go from 4.8 to 5.2 and stay clear of rounding at exactly 5.
        if (since >= 5.0) {
            EXPECT_EQ(0, smoke.GetNumParticle());
            EXPECT_EQ(0, flare.GetNumParticle());
        }
        lastSmoke = smoke.GetNumParticle();
        lastFlare = flare.GetNumParticle();
    }
}

}  // namespace
