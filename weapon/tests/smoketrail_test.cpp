/*
 * Builds smoke trails with known sample times and places and checks the ring of samples and the
 * triangle strips made from them. Add fills the ring; MakeVertexArray then writes vertices,
 * normals and colours into up to four strips, depending on the smoke type. A strip runs from the
 * weapon back to the oldest sample, two vertices to a point, so pair p starts at float 6p of the
 * vertices and normals and at 8p of the colours. The last test repeats a build with allocation
 * made to fail.
 */
#include <gtest/gtest.h>

#include <vector>

#include "base/tests/kxallocationfailure.h"
#include "render/wzgl2variablevertexstorage.h"
#include "weapon/wzweaponsmoketrail.h"

namespace {

// One strip for each side of a square tube; the flat ribbon uses only the first. Tests pass the
// same arrays to several builds, which relies on a build emptying them.
struct TrailArrays {
    WzGL2VariableVertexStorage strip[4];
};

// A trail of samples along +z, one every step metres, at 0.1 s intervals up to time end.
WzWeaponSmokeTrail StraightTrail(int n, double step, double end)
{
    WzWeaponSmokeTrail trail;
    trail.Initialize();
    for (int i = 0; i < n; ++i) {
        trail.Add(0.1, end - 0.1 * (n - 1 - i), KxVec3(0.0, 0.0, step * i), KxAtt3());
    }
    return trail;
}

TEST(WzWeaponSmokeTrail, SamplesEveryTenthOfASecond)
{
    WzWeaponSmokeTrail trail;
    trail.Initialize();
    // The third call reaches 0.12 s and stores a sample. The extra 0.02 s is not carried over, or
    // the fifth call would already store the next one; it comes with the sixth.
    const int expectedCount[] = {0, 0, 1, 1, 1, 2, 2, 2, 3};
    for (int step = 0; step < 9; ++step) {
        trail.Add(0.04, step * 0.04, KxVec3(0.0, 0.0, step), KxAtt3());
        EXPECT_EQ(expectedCount[step], trail.count) << "step " << step + 1;
    }
    EXPECT_EQ(2.0, trail.pos[0].z);
    EXPECT_EQ(5.0, trail.pos[1].z);
}

TEST(WzWeaponSmokeTrail, The65thSampleOverwritesTheOldest)
{
    WzWeaponSmokeTrail trail = StraightTrail(65, 1.0, 6.4);
    EXPECT_EQ(64, trail.count);
    // Once the ring is full, head is the oldest sample: z 0 was overwritten by z 64, so the oldest
    // is now z 1 in slot 1.
    EXPECT_EQ(1, trail.head);
    EXPECT_EQ(64.0, trail.pos[0].z) << "the newest took the oldest's place";
    EXPECT_EQ(1.0, trail.pos[trail.head].z);
}

TEST(WzWeaponSmokeTrail, RibbonWidthsAlphasAndNozzle)
{
    const WzWeaponSmokeTrail trail = StraightTrail(4, 10.0, 1.0);  // samples at z 0, 10, 20, 30, times 0.7 to 1.0
    TrailArrays a;
    trail.MakeVertexArray(a.strip, KxVec3(0.0, 0.0, 35.0), KxAtt3(), WZSMOKETYPE_CIRCLE, 1.0);
    ASSERT_EQ(10, a.strip[0].GetNumVertex()) << "nozzle pair and four sample pairs";
    EXPECT_EQ(10, a.strip[0].GetNumNormal());
    EXPECT_EQ(10, a.strip[0].GetNumColor());
    for (int k = 1; k < 4; ++k) {
        EXPECT_EQ(0, a.strip[k].GetNumVertex());
    }
    struct Pair {
        float x, z, alpha;
    };
    // The first pair is the nozzle, 1.5 m behind the weapon at z 35 and 0.1 m in half width. The
    // samples follow from the newest, widening from 1 over 2 to 2.5. At ages up to 0.3 s the alpha
    // stays at its cap of 0.7.
    const Pair pairs[] = {{0.1f, 33.5f, 0.7f}, {1.0f, 30.0f, 0.7f}, {2.0f, 20.0f, 0.7f}, {2.5f, 10.0f, 0.7f}, {2.5f, 0.0f, 0.7f}};
    for (int p = 0; p < 5; ++p) {
        EXPECT_NEAR(pairs[p].x, a.strip[0].GetVertexArray()[6 * p + 0], 1e-5) << "pair " << p;
        EXPECT_NEAR(pairs[p].z, a.strip[0].GetVertexArray()[6 * p + 2], 1e-5) << "pair " << p;
        EXPECT_NEAR(-pairs[p].x, a.strip[0].GetVertexArray()[6 * p + 3], 1e-5) << "pair " << p;
        EXPECT_NEAR(pairs[p].alpha, a.strip[0].GetColorArray()[8 * p + 3], 1e-6) << "pair " << p;
        EXPECT_EQ(1.0f, a.strip[0].GetNormalArray()[6 * p + 1]) << "the weapon's up vector";
    }

    // Alpha fades with age: 1 - age / 5, at most 0.7.
    trail.MakeVertexArray(a.strip, KxVec3(0.0, 0.0, 35.0), KxAtt3(), WZSMOKETYPE_TOWEL, 5.2);
    // Pair 1 is the newest sample, taken at 1.0, so at 5.2 it is 4.2 s old and its alpha is 0.16.
    EXPECT_NEAR(1.0 - 4.2 / 5.0, a.strip[0].GetColorArray()[8 * 1 + 3], 1e-6);
    trail.MakeVertexArray(a.strip, KxVec3(0.0, 0.0, 35.0), KxAtt3(), WZSMOKETYPE_NOODLE, 10.0);
    // The oldest sample is 9.3 s old here; 1 - 9.3 / 5 is negative and must come out as 0.
    EXPECT_EQ(0.0f, a.strip[0].GetColorArray()[8 * 4 + 3]);
}

TEST(WzWeaponSmokeTrail, RibbonSkipsCoincidentPointsAndTheNozzleOfAWeaponAtItsNewestSample)
{
    WzWeaponSmokeTrail trail;
    trail.Initialize();
    trail.Add(0.1, 0.1, KxVec3(0.0, 0.0, 0.0), KxAtt3());
    trail.Add(0.1, 0.2, KxVec3(0.0, 0.0, 0.0), KxAtt3());
    trail.Add(0.1, 0.3, KxVec3(0.0, 0.0, 5.0), KxAtt3());
    TrailArrays a;
    trail.MakeVertexArray(a.strip, KxVec3(0.0, 0.0, 5.0), KxAtt3(), WZSMOKETYPE_CIRCLE, 0.3);
    // No nozzle pair; the newest sample lies at the weapon and the oldest where the middle one is: one pair.
    EXPECT_EQ(2, a.strip[0].GetNumVertex());
    // Widths go by a sample's place in the trail, counted with the skipped ones: the middle sample
    // keeps 2 and does not take the newest one's 1.
    EXPECT_NEAR(2.0, a.strip[0].GetVertexArray()[0], 1e-6) << "the middle sample keeps its own half width";

    WzWeaponSmokeTrail empty;
    empty.Initialize();
    // The strips still hold the pair built above, so this also shows that an empty trail clears
    // them.
    empty.MakeVertexArray(a.strip, KxVec3(0.0, 0.0, 5.0), KxAtt3(), WZSMOKETYPE_CIRCLE, 0.3);
    EXPECT_EQ(0, a.strip[0].GetNumVertex());
}

TEST(WzWeaponSmokeTrail, SmokeTypes)
{
    const WzWeaponSmokeTrail trail = StraightTrail(5, 10.0, 1.0);
    const struct {
        int type;
        // Five samples and the nozzle make six pairs, 12 vertices. The types -1 and 17 stand for
        // values out of range, which must give empty strips and not an error.
        long counts[4];
    } cases[] = {
        {WZSMOKETYPE_CIRCLE, {12, 0, 0, 0}}, {WZSMOKETYPE_SOLID, {12, 12, 12, 12}}, {WZSMOKETYPE_NULL, {0, 0, 0, 0}}, {-1, {0, 0, 0, 0}}, {17, {0, 0, 0, 0}},
    };
    TrailArrays a;
    a.strip[2].AddVertex(1.0f, 2.0f, 3.0f);  // emptied first
    for (const auto &c : cases) {
        trail.MakeVertexArray(a.strip, KxVec3(0.0, 0.0, 45.0), KxAtt3(), c.type, 1.0);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(c.counts[k], a.strip[k].GetNumVertex()) << "type " << c.type << " set " << k;
            EXPECT_EQ(c.counts[k], a.strip[k].GetNumColor()) << "type " << c.type << " set " << k;
        }
    }
    // SOLID: the sides of a square tube, corners on the weapon's axes.
    trail.MakeVertexArray(a.strip, KxVec3(0.0, 0.0, 45.0), KxAtt3(), WZSMOKETYPE_SOLID, 1.0);
    const struct {
        float vx, vy, ux, uy;  // the sample pair's corners at half width 1 (the newest sample)
    } sides[4] = {{0, 1, -1, 0}, {1, 0, 0, 1}, {0, -1, 1, 0}, {-1, 0, 0, -1}};
    // Floats 6 to 11 are the second pair, the newest sample, as the nozzle pair comes first.
    // Neighbouring sides share a corner, such as (0, 1) in strips 0 and 1, which closes the tube.
    // The normal at a corner points outward, so its y equals the corner's y.
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(sides[k].vx, a.strip[k].GetVertexArray()[6 + 0], 1e-5) << "set " << k;
        EXPECT_NEAR(sides[k].vy, a.strip[k].GetVertexArray()[6 + 1], 1e-5) << "set " << k;
        EXPECT_NEAR(sides[k].ux, a.strip[k].GetVertexArray()[9 + 0], 1e-5) << "set " << k;
        EXPECT_NEAR(sides[k].uy, a.strip[k].GetVertexArray()[9 + 1], 1e-5) << "set " << k;
        EXPECT_NEAR(sides[k].vy, a.strip[k].GetNormalArray()[6 + 1], 1e-5) << "set " << k;
    }
}

// The floats of every strip: vertices, normals and colours in turn.
std::vector<float> StripFloats(const TrailArrays &a)
{
    std::vector<float> floats;
    for (const WzGL2VariableVertexStorage &s : a.strip) {
        floats.insert(floats.end(), s.GetVertexArray(), s.GetVertexArray() + 3 * s.GetNumVertex());
        floats.insert(floats.end(), s.GetNormalArray(), s.GetNormalArray() + 3 * s.GetNumNormal());
        floats.insert(floats.end(), s.GetColorArray(), s.GetColorArray() + 4 * s.GetNumColor());
    }
    return floats;
}

// Once the stores have grown for a trail, building it again allocates nothing and gives
// the same strips, so that drawing the trails of a second frame takes no memory.
TEST(WzWeaponSmokeTrail, ASecondBuildAllocatesNothing)
{
    const WzWeaponSmokeTrail trail = StraightTrail(64, 10.0, 6.4);
    for (int type : {WZSMOKETYPE_TOWEL, WZSMOKETYPE_SOLID}) {
        // New arrays for each type, so that the first build has to grow them itself.
        TrailArrays a;
        trail.MakeVertexArray(a.strip, KxVec3(0.0, 0.0, 645.0), KxAtt3(), type, 6.4);
        const std::vector<float> first = StripFloats(a);
        // Guards against comparing two empty results: 64 samples alone need 6 position floats
        // each.
        ASSERT_LT(64u * 6u, first.size()) << "type " << type;
        // At 0 the next allocation fails. Only the build runs under this setting; the copy in
        // first is made before it, and -1 turns it off again before the checks, which need memory
        // of their own.
        kxAllocationsBeforeFailure = 0;
        trail.MakeVertexArray(a.strip, KxVec3(0.0, 0.0, 645.0), KxAtt3(), type, 6.4);
        kxAllocationsBeforeFailure = -1;
        for (const WzGL2VariableVertexStorage &s : a.strip) {
            EXPECT_EQ(KXFALSE, s.HasFailed()) << "type " << type;
        }
        EXPECT_EQ(first, StripFloats(a)) << "type " << type;
    }
}

}  // namespace
