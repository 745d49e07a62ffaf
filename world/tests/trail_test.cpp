#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/tests/kxallocationfailure.h"
#include "base/tests/kxrecordingoutput.h"
#include "render/kxglparticlemanager.h"
#include "render/wzgl2variablevertexstorage.h"
#include "world/wzairplane.h"

namespace {

// One recorded sample of the trail fixtures: time, position, whether smoke generator 0 and
// the vapour were on.
struct TrailSample {
    double t;
    KxVec3 pos;
    bool smoke;
    bool vapour;
};

// An airplane with one green smoke generator 5 m behind its origin and its vapour points
// at x = +-4, flying level along +z, smoke off now, with the given record.
class TrailTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(air.Prop().SendCommand("SMOKEGEN 0m 0m -5m"), KXOK);
        ASSERT_EQ(air.Prop().SendCommand("SMOKECOL 0 0 255 0"), KXOK);
        ASSERT_EQ(air.Prop().SendCommand("VAPORPO0 4m 0m 0m"), KXOK);
        ASSERT_EQ(air.Prop().SendCommand("VAPORPO1 4m 0m 0m"), KXOK);
        ASSERT_EQ(air.Prop().GetNumSmokeGenerator(), 1);
    }
    void TearDown() override { kxAllocationsBeforeFailure = -1; }

    void Record(const std::vector<TrailSample> &samples)
    {
        air.rec = std::make_unique<WzRecord<WzFlightRecord>>();
        for (const TrailSample &s : samples) {
            WzFlightRecord r;
            r.x = s.pos.x, r.y = s.pos.y, r.z = s.pos.z;
            r.control1[5] = s.smoke ? 1 : 0;
            r.control1[6] = s.vapour ? 1 : 0;
            ASSERT_EQ(air.rec->AddElement(r, s.t), KXOK);
        }
    }
    // Samples 0 to n - 1 every 1/16 s along +z, sample i at z = 100 i, all with smoke.
    void RecordStraightTrail(int n)
    {
        std::vector<TrailSample> samples;
        for (int i = 0; i < n; ++i) {
            samples.push_back({i / 16.0, KxVec3(0.0, 0.0, 100.0 * i), true, true});
        }
        Record(samples);
    }
    long Smoke(WZSMOKETYPE type, double now, double remain = 30.0, int step = 4)
    {
        air.MakeSmokeVertexArray(store, now, remain, type, step);
        EXPECT_EQ(store.GetNumNormal(), store.GetNumVertex());
        EXPECT_EQ(store.GetNumColor(), store.GetNumVertex());
        return store.GetNumVertex();
    }
    KxVec3 Vertex(long i) const { return KxVec3(store.GetVertexArray()[3 * i], store.GetVertexArray()[3 * i + 1], store.GetVertexArray()[3 * i + 2]); }
    float Alpha(long i) const { return store.GetColorArray()[4 * i + 3]; }
    // The sample whose generator point (5 m behind it) a smoke vertex lies beside.
    int SampleNear(const KxVec3 &v) const { return (int)std::lround((v.z + 5.0) / 100.0); }

    WzAirplane air;
    WzGL2VariableVertexStorage store;
};

TEST_F(TrailTest, NoTrailWithoutARecordOrWhenItIsTooOld)
{
    KxGLParticleManager particles;
    struct Case {
        const char *name;
        bool record;
        double now, remain;
    } cases[] = {{"no record", false, 1.0, 30.0},
                 {"last sample older than the trail", true, 40.0, 30.0},
                 {"no trail length", true, 0.5, 0.0},
                 {"negative trail length", true, 0.5, -3.0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.record) {
            RecordStraightTrail(16);
        } else {
            air.rec.reset();
        }
        for (WZSMOKETYPE type : {WZSMOKETYPE_NOODLE, WZSMOKETYPE_TOWEL, WZSMOKETYPE_SOLID}) {
            EXPECT_EQ(Smoke(type, c.now, c.remain), 0) << type;
        }
        air.AddSmokeToParticleManager(particles, c.now, c.remain);
        EXPECT_EQ(particles.GetNumParticle(), 0);
        air.MakeVaporVertexArray(store, c.now, c.remain, 4);
        EXPECT_EQ(store.GetNumVertex(), 0);
    }
}

// The search for the newest sample steps back in 0.05 s; a trail length of years does not
// keep it stepping through the time after the record or before it.
TEST_F(TrailTest, LongTrailLengthFindsTheRecordAtOnce)
{
    RecordStraightTrail(16);
    EXPECT_EQ(Smoke(WZSMOKETYPE_TOWEL, 1.0e7, 1.0e9), 14 * 12);
    Record({{1.0e6, KxVec3(0, 0, 0), true, false}, {1.0e6 + 1.0, KxVec3(0, 0, 100), true, false}});
    EXPECT_EQ(Smoke(WZSMOKETYPE_TOWEL, 10.0, 1.0e9), 0);  // now before the record
}

// Three samples shown, the newest without a newer end: one segment, from sample 1 to 2.
TEST_F(TrailTest, SegmentsAndLidsHaveTheirVertexCounts)
{
    struct Case {
        const char *name;
        WZSMOKETYPE type;
        bool newestOn;
        long vertices;
    } cases[] = {
        {"circle", WZSMOKETYPE_CIRCLE, true, 0},
        {"null", WZSMOKETYPE_NULL, true, 0},
        {"ribbon", WZSMOKETYPE_TOWEL, true, 12},
        {"noodle", WZSMOKETYPE_NOODLE, true, 12},
        {"tube", WZSMOKETYPE_SOLID, true, 48},
        {"lid where the smoke stopped", WZSMOKETYPE_SOLID, false, 12},
        {"ribbon where the smoke stopped", WZSMOKETYPE_TOWEL, false, 12},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Record({{0.0, KxVec3(0, 0, 0), true, false}, {0.0625, KxVec3(0, 0, 100), true, false}, {0.125, KxVec3(0, 0, 200), c.newestOn, false}});
        EXPECT_EQ(Smoke(c.type, 0.125), c.vertices);
    }
}

// A generator off in one sample of a tube leaves a gap between the samples on either side,
// each closed by a lid.
TEST_F(TrailTest, GapInATubeIsClosedByALidOnEachSide)
{
    std::vector<TrailSample> samples;
    for (int i = 0; i < 7; ++i) {
        samples.push_back({i / 16.0, KxVec3(0.0, 0.0, 100.0 * i), i != 3, false});
    }
    Record(samples);
    ASSERT_EQ(Smoke(WZSMOKETYPE_SOLID, 6.0 / 16.0), 3 * 48 + 2 * 12);
    // Tubes 6-5 and 5-4, the lid at 4, the lid at 2, the tube 2-1.
    const int lidSample[2] = {4, 2};
    for (int lid = 0; lid < 2; ++lid) {
        for (long v = 96 + 12 * lid; v < 108 + 12 * lid; ++v) {
            EXPECT_NEAR(Vertex(v).z, 100.0 * lidSample[lid] - 5.0, 1e-3) << "lid " << lid << " vertex " << v;
        }
    }
    for (long v = 120; v < 168; ++v) {
        const int s = SampleNear(Vertex(v));
        EXPECT_TRUE(s == 1 || s == 2) << v;
    }
}

// Every quadrilateral is seen from both sides: its second six vertices repeat the first
// six in the other winding with the normals turned the other way.
TEST_F(TrailTest, QuadrilateralsAreDoubleSided)
{
    RecordStraightTrail(3);
    ASSERT_EQ(Smoke(WZSMOKETYPE_TOWEL, 0.125), 12);
    const int sameCorner[6][2] = {{0, 10}, {1, 9}, {2, 7}, {4, 6}, {5, 10}, {3, 7}};
    for (const auto &pair : sameCorner) {
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(store.GetVertexArray()[3 * pair[0] + k], store.GetVertexArray()[3 * pair[1] + k]) << pair[0];
            EXPECT_EQ(store.GetNormalArray()[3 * pair[0] + k], -store.GetNormalArray()[3 * pair[1] + k]) << pair[0];
        }
    }
    for (long v = 0; v < 12; ++v) {
        EXPECT_EQ(store.GetColorArray()[4 * v + 0], 0.0f);
        EXPECT_EQ(store.GetColorArray()[4 * v + 1], 1.0f);
        EXPECT_EQ(store.GetColorArray()[4 * v + 2], 0.0f);
        EXPECT_FLOAT_EQ(store.GetNormalArray()[3 * v + 1], v < 6 ? -1.0f : 1.0f) << v;  // the ribbon's up vectors
    }
}

// A generator on now draws from the airplane itself: the newest end at its current place,
// of half-width 0 and alpha 0.8. Played back from its record, the airplane has no such end.
TEST_F(TrailTest, LiveEndReachesTheAirplane)
{
    RecordStraightTrail(3);
    air.Prop().SetSmokeOil(100.0);
    air.Prop().SetSmokeButton(KXTRUE);
    air.Prop().SetPosition(KxVec3(30.0, 40.0, 250.0));
    ASSERT_EQ(air.Prop().IsTrailingSmoke(0), KXTRUE);
    ASSERT_EQ(Smoke(WZSMOKETYPE_TOWEL, 0.125), 24);
    for (int v : {2, 3, 4, 6, 7, 11}) {  // corners 3 and 4 of the first quadrilateral
        EXPECT_NEAR(Vertex(v).x, 30.0, 1e-4) << v;
        EXPECT_NEAR(Vertex(v).y, 40.0, 1e-4) << v;
        EXPECT_NEAR(Vertex(v).z, 245.0, 1e-4) << v;
        EXPECT_FLOAT_EQ(Alpha(v), 0.8f) << v;
    }
    air.isPlayingRecord = KXTRUE;
    EXPECT_EQ(Smoke(WZSMOKETYPE_TOWEL, 0.125), 12);
    EXPECT_NEAR(Vertex(2).z, 195.0, 1e-4);
}

// A sample 4 s old: the ribbon's half-width is 5 (not 10) and the particle's radius 10.
TEST_F(TrailTest, FourSecondOldSampleIsFiveWideAndItsParticleTen)
{
    Record({{0.0, KxVec3(0, 0, 0), true, false}, {0.5, KxVec3(0, 0, 100), true, false}, {4.5, KxVec3(0, 0, 200), true, false}});
    ASSERT_EQ(Smoke(WZSMOKETYPE_TOWEL, 4.5), 12);
    EXPECT_NEAR(Vertex(0).x, 5.0, 1e-5);  // the older end's corners, across the airplane's x
    EXPECT_NEAR(Vertex(1).x, -5.0, 1e-5);
    EXPECT_NEAR(Vertex(0).z, 95.0, 1e-5);
    EXPECT_NEAR(Alpha(0), 0.8 - 0.8 * 4.0 / 30.0, 1e-6);
    EXPECT_NEAR(Alpha(2), 0.8, 1e-6);

    KxGLParticleManager particles;
    air.AddSmokeToParticleManager(particles, 4.5, 30.0);
    ASSERT_GT(particles.GetNumParticle(), 0);
    EXPECT_FLOAT_EQ(particles.particleArray[0].size, 25.0f);  // 2.5 times the radius
}

// Step 4: single samples until the walk has passed eight indices that are multiples of 4,
// then every fourth. A step below 1 counts as 1, every sample; so does the largest step,
// which never reaches its countdown.
TEST_F(TrailTest, OldSmokeUsesEveryStepthSample)
{
    RecordStraightTrail(100);
    struct Case {
        int step;
        std::vector<int> older;  // the older end of each segment, newest first
    } cases[] = {{4, {}}, {1, {}}, {0, {}}, {-3, {}}, {INT_MAX, {}}};
    for (int i = 98; i >= 68; --i) {
        cases[0].older.push_back(i);
    }
    for (int i = 64; i >= 4; i -= 4) {
        cases[0].older.push_back(i);
    }
    for (int i = 98; i >= 1; --i) {
        for (int c = 1; c < 5; ++c) {
            cases[c].older.push_back(i);
        }
    }
    for (const Case &c : cases) {
        SCOPED_TRACE("step " + std::to_string(c.step));
        const long n = Smoke(WZSMOKETYPE_TOWEL, 99.0 / 16.0, 30.0, c.step);
        ASSERT_EQ(n, 12 * (long)c.older.size());
        std::vector<int> older;
        for (long s = 0; s < n / 12; ++s) {
            older.push_back(SampleNear(Vertex(12 * s)));
        }
        EXPECT_EQ(older, c.older);
    }
}

// Particles along a 10-m segment whose ends have radii 2 and 0.1 are spaced 0.1 m apart.
TEST_F(TrailTest, ParticlesAreSpacedByTheSmallerRadius)
{
    Record({{0.0, KxVec3(0, 0, -100), true, false}, {1.0, KxVec3(0, 0, 0), true, false}, {1.1599, KxVec3(0, 0, 10), true, false}});
    KxGLParticleManager particles;
    air.AddSmokeToParticleManager(particles, 1.16, 30.0);
    ASSERT_EQ(particles.GetNumParticle(), 101);
    const KxGLParticleManager::Particle &first = particles.particleArray[0], &last = particles.particleArray[100];
    EXPECT_NEAR(first.position.z, -5.0, 1e-9);
    EXPECT_NEAR(last.position.z, -5.0 + 10.0 * 100.0 / 101.0, 1e-9);
    EXPECT_FLOAT_EQ(first.size, 5.0f);
    const double g = 1.0 - 0.16 / 30.0;
    EXPECT_EQ(first.color.Ai(), (int)(0.8 * g * g * 0.5 * 255.0));
    EXPECT_EQ(first.color.Gi(), 255);
    EXPECT_EQ(first.color.Ri(), 0);
    for (int k : {0, 1, 7, 8, 100}) {  // consecutive cells of an eight-cell strip from the walk index 1
        EXPECT_FLOAT_EQ(particles.particleArray[k].texCoordS, 0.125f * (float)((k + 1) % 8)) << k;
        EXPECT_EQ(particles.particleArray[k].texCoordT, 0.0f) << k;
    }
}

// Replaying, the record reaches beyond now: the newest end is the recorded path at now.
TEST_F(TrailTest, ReplayEndsTheTrailWhereThePathIsAtNow)
{
    Record({{0.0, KxVec3(0, 0, 0), true, false},
            {1.0, KxVec3(0, 0, 10), true, false},
            {2.0, KxVec3(0, 0, 20), true, false},
            {3.0, KxVec3(0, 0, 30), true, false}});
    air.isPlayingRecord = KXTRUE;
    ASSERT_EQ(Smoke(WZSMOKETYPE_TOWEL, 2.5), 24);
    for (int v : {2, 3, 4, 6, 7, 11}) {
        EXPECT_NEAR(Vertex(v).z, 20.0, 1e-5) << v;  // (25 - 5) m: half-way from sample 2 to 3
        EXPECT_NEAR(Vertex(v).x, 0.0, 1e-5) << v;   // half-width 0: the end lies ahead of now
    }
    EXPECT_NEAR(Vertex(12).z, 5.0, 1e-5);  // the next segment runs from sample 1 to 2
    EXPECT_NEAR(Vertex(14).z, 15.0, 1e-5);

    KxGLParticleManager particles;
    air.AddSmokeToParticleManager(particles, 2.5, 30.0);
    ASSERT_GT(particles.GetNumParticle(), 0);
    EXPECT_NEAR(particles.particleArray[0].position.z, 15.0, 1e-9);
}

// Vapour: a line from each wing tip a segment, fading toward the old end of the half
// second it lasts.
TEST_F(TrailTest, VapourDrawsALineFromEachWingTip)
{
    std::vector<TrailSample> samples;
    for (int i = 0; i <= 8; ++i) {
        samples.push_back({i / 16.0, KxVec3(0.0, 0.0, 100.0 * i), false, i != 5});
    }
    Record(samples);
    air.MakeVaporVertexArray(store, 0.5, 0.5, 4);
    // Segments 7-8, 6-7, 5-6 and 4-5 (5 has no vapour but its neighbours do), 3-4, 2-3, 1-2.
    ASSERT_EQ(store.GetNumVertex(), 4 * 7);
    ASSERT_EQ(store.GetNumColor(), 4 * 7);
    const double walk[7] = {0.5, 7 / 16.0, 6 / 16.0, 5 / 16.0, 4 / 16.0, 3 / 16.0, 2 / 16.0};
    double before = 1.0;
    for (int s = 0; s < 7; ++s) {
        const double alpha = (walk[s] / 0.5) * (walk[s] / 0.5);
        const long v = 4 * s;
        EXPECT_NEAR(Alpha(v), alpha, 1e-6) << s;
        EXPECT_NEAR(Alpha(v + 1), before, 1e-6) << s;
        EXPECT_NEAR(Alpha(v + 2), alpha, 1e-6) << s;
        EXPECT_NEAR(Alpha(v + 3), before, 1e-6) << s;
        EXPECT_EQ(Vertex(v).x, 4.0) << s;
        EXPECT_EQ(Vertex(v + 2).x, -4.0) << s;
        EXPECT_EQ(Vertex(v).z, 100.0 * (7 - s)) << s;
        EXPECT_EQ(Vertex(v + 1).z, 100.0 * (8 - s)) << s;
        before = alpha;
    }
}

// A store that cannot grow is reported; it keeps the same whole quadrilaterals in step.
TEST_F(TrailTest, FailedGrowthKeepsTheStoreInStep)
{
    RecordStraightTrail(40);
    const long full = Smoke(WZSMOKETYPE_SOLID, 39.0 / 16.0);
    ASSERT_GT(full, 0);
    for (long allowed : {0L, 3L, 7L, 12L}) {
        SCOPED_TRACE(allowed);
        WzGL2VariableVertexStorage part;
        KxRecordingOutput recorded;
        kxAllocationsBeforeFailure = allowed;
        air.MakeSmokeVertexArray(part, 39.0 / 16.0, 30.0, WZSMOKETYPE_SOLID, 4);
        kxAllocationsBeforeFailure = -1;
        EXPECT_NE(recorded.Take().find("  Out of memory!!!"), std::string::npos);
        EXPECT_TRUE(part.HasFailed());
        EXPECT_LT(part.GetNumVertex(), full);
        EXPECT_EQ(part.GetNumNormal(), part.GetNumVertex());
        EXPECT_EQ(part.GetNumColor(), part.GetNumVertex());
        EXPECT_EQ(part.GetNumVertex() % 12, 0);
        for (long i = 0; i < 3 * part.GetNumVertex(); ++i) {
            ASSERT_EQ(part.GetVertexArray()[i], store.GetVertexArray()[i]) << i;
        }
    }
}

// The floats a store holds: vertices, normals and colours in turn.
std::vector<float> StoreFloats(const WzGL2VariableVertexStorage &s)
{
    std::vector<float> floats(s.GetVertexArray(), s.GetVertexArray() + 3 * s.GetNumVertex());
    floats.insert(floats.end(), s.GetNormalArray(), s.GetNormalArray() + 3 * s.GetNumNormal());
    floats.insert(floats.end(), s.GetColorArray(), s.GetColorArray() + 4 * s.GetNumColor());
    return floats;
}

// Once the store has grown for a trail, building the trail again allocates nothing and
// gives the same, so that a second frame's trails take no memory.
TEST_F(TrailTest, ASecondBuildAllocatesNothing)
{
    RecordStraightTrail(40);
    const double now = 39.0 / 16.0;
    const std::vector<std::pair<const char *, std::function<void(WzGL2VariableVertexStorage &)>>> builders = {
        {"tubes", [&](WzGL2VariableVertexStorage &s) { air.MakeSmokeVertexArray(s, now, 30.0, WZSMOKETYPE_SOLID, 4); }},
        {"ribbons", [&](WzGL2VariableVertexStorage &s) { air.MakeSmokeVertexArray(s, now, 30.0, WZSMOKETYPE_TOWEL, 4); }},
        {"vapour", [&](WzGL2VariableVertexStorage &s) { air.MakeVaporVertexArray(s, now, 0.5, 4); }},
    };
    for (const auto &b : builders) {
        WzGL2VariableVertexStorage fresh;
        b.second(fresh);
        const std::vector<float> first = StoreFloats(fresh);
        ASSERT_LT(12u, first.size()) << b.first;
        kxAllocationsBeforeFailure = 0;
        b.second(fresh);
        kxAllocationsBeforeFailure = -1;
        EXPECT_FALSE(fresh.HasFailed()) << b.first;
        EXPECT_EQ(first, StoreFloats(fresh)) << b.first;
    }
}

}  // namespace
