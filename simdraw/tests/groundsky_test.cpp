/*
 * Checks the vertices, colours and normals that WzGroundSky computes, without opening a window or
 * drawing anything. A test calls one builder, then reads the result through GetVertexStore and
 * compares it with numbers worked out by hand. The builders share that one store, and each call
 * replaces what the last one left, so a test must read or copy a result before it builds the next.
 * VertexOf and ColorOf pick single vertices out of the flat arrays, and FirstTriangleFacingAway
 * checks the winding of a whole strip or triangle list. The last test runs the builders twice to
 * show that the store's memory is reused.
 */
#include "simdraw/wzgroundsky.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "base/tests/kxallocationfailure.h"

namespace {

struct Point {
    float x, y, z;
};

// Positions lie packed as three floats per vertex, so vertex 2 starts at float 6. The index is not
// checked; callers assert the vertex count first.
Point VertexOf(const WzGL2VariableVertexStorage &store, int i)
{
    const float *v = store.GetVertexArray() + 3 * i;
    return {v[0], v[1], v[2]};
}

std::vector<float> ColorOf(const WzGL2VariableVertexStorage &store, int i)
{
    const float *c = store.GetColorArray() + 4 * i;
    return {c[0], c[1], c[2], c[3]};
}

// Callers compare the result with exact equality, so the divisor must be the one the builder uses:
// 255 for the fog strip and the gradation, 256 for the mottled grid. Alpha is always 1.
std::vector<float> Bytes(int r, int g, int b, float divisor)
{
    return {(float)r / divisor, (float)g / divisor, (float)b / divisor, 1.0f};
}

KxColor Rgb(int r, int g, int b)
{
    KxColor c;
    c.SetIntRGB(r, g, b);
    return c;
}

// Every triangle that has an area faces the eye in the camera's convention: (second -
// first) × (third - first) points away from the eye. A strip's odd triangles are wound the
// other way, as OpenGL takes them. Returns the first triangle that does not, or -1.
int FirstTriangleFacingAway(const WzGL2VariableVertexStorage &store, bool strip, const Point &eye)
{
    const int n = store.GetNumVertex();
    // In a strip each vertex after the second adds a triangle, so 26 vertices give 24; a list uses
    // three vertices for each, so 378 give 126.
    const int nTri = strip ? n - 2 : n / 3;
    for (int t = 0; t < nTri; ++t) {
        int i0 = strip ? t : 3 * t, i1 = i0 + 1, i2 = i0 + 2;
        if (strip && t % 2 == 1) {
            std::swap(i0, i1);
        }
        const Point a = VertexOf(store, i0), b = VertexOf(store, i1), c = VertexOf(store, i2);
        const double u[3] = {(double)b.x - a.x, (double)b.y - a.y, (double)b.z - a.z};
        const double v[3] = {(double)c.x - a.x, (double)c.y - a.y, (double)c.z - a.z};
        const double n3[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
        const double area = std::sqrt(n3[0] * n3[0] + n3[1] * n3[1] + n3[2] * n3[2]);
        // A triangle without area has no direction to test. Such triangles arise where points
        // coincide, as at the zenith, where a whole ring shrinks to one point.
        if (area < 1e-3) {
            continue;
        }
        const double toTriangle[3] = {(a.x + b.x + c.x) / 3.0 - eye.x, (a.y + b.y + c.y) / 3.0 - eye.y, (a.z + b.z + c.z) / 3.0 - eye.z};
        // The vector runs from the eye to the triangle's centre. A product of exactly 0 means the
        // eye lies in the triangle's plane, and that counts as a failure too.
        if (n3[0] * toTriangle[0] + n3[1] * toTriangle[1] + n3[2] * toTriangle[2] <= 0.0) {
            return t;
        }
    }
    return -1;
}

const Point eyeCentre = {0.0f, 0.0f, 0.0f};  // the eye in the eye-centred frame

TEST(GroundSky, SkyRingsClimbFromTheHorizonToTheZenith)
{
    WzGroundSky groundSky;
    // The angles grow with the square of the ring number, 30 * (k / 8)^2 degrees, which packs the
    // rings close together near the horizon: ring 3 lies at 30 * 9 / 64 = 4.21875.
    const double elevation[9] = {0, 0.46875, 1.875, 4.21875, 7.5, 11.71875, 16.875, 22.96875, 30};
    for (int k = 0; k < WzGroundSky::nRing; ++k) {
        for (int s = 0; s < WzGroundSky::nRingPoint; ++s) {
            const KxVec3 &p = groundSky.GetSkyRingPoint(k, s);
            EXPECT_NEAR(p.x * p.x + p.y * p.y + p.z * p.z, 1.0, 1e-12) << k << " " << s;
            if (k < 9) {
                EXPECT_NEAR(p.y, sin(elevation[k] * M_PI / 180.0), 1e-12) << k << " " << s;
            } else {
                EXPECT_EQ(p.y, 1.0) << s;
            }
        }
        // Point 7 must repeat point 0 bit for bit, not just nearly, so that the ring closes
        // without a gap.
        const KxVec3 &first = groundSky.GetSkyRingPoint(k, 0), &last = groundSky.GetSkyRingPoint(k, 7);
        EXPECT_TRUE(first.x == last.x && first.y == last.y && first.z == last.z) << k;
    }
    // Seven steps make the full circle, so point 2 stands at 2 * 2π / 7 = 4π / 7 round the ring;
    // the cosine of the elevation narrows the circle.
    EXPECT_NEAR(groundSky.GetSkyRingPoint(3, 2).x, sin(4.0 * M_PI / 7.0) * cos(4.21875 * M_PI / 180.0), 1e-12);
}

// The fog strip: 25 pairs across x = -20F to 20F; pairs 1 to 6 the flat ground at the
// horizon angle, pair 16 the sky's top at F / 10.
TEST(GroundSky, FogStripLiesUnderTheFogAtATenthOfTheFarDistance)
{
    struct Case {
        const char *name;
        // The level case fits an angle with the tangent 1000 / 40000 = 0.025: 4000 times its sine
        // is 99.97, and its cosine turns 4000 into 3998.75 and 125 into 124.96. Pitch scales the
        // angle by its cosine, so at -100 m and pitch 0.2 the height is about 10 * 0.98 = 9.8,
        // positive because the ground is then above the eye.
        double h, pitch;
        float groundY, nearZ, farZ;  // the flat ground's height and ends
        // A tolerance of 0 demands the exact value. The nearly vertical case would otherwise come
        // out near -0.0005, so it shows that a pitch this close to the vertical is treated as
        // vertical.
        float tolerance;
    } cases[] = {
        {"level at 1000 m", 1000.0, 0.0, -99.97f, 124.96f, 3998.75f, 0.01f}, {"straight up", 1000.0, M_PI / 2.0, 0.0f, 125.0f, 4000.0f, 0.0f},
        {"straight down", 1000.0, -M_PI / 2.0, 0.0f, 125.0f, 4000.0f, 0.0f}, {"nearly straight up", 1000.0, M_PI / 2.0 - 5e-6, 0.0f, 125.0f, 4000.0f, 0.0f},
        {"below the ground", -100.0, 0.2, 9.8f, 124.99f, 3999.99f, 0.02f},
    };
    WzGroundSky groundSky;
    const KxColor gnd = Rgb(10, 20, 30), sky = Rgb(40, 50, 60);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The far distance of 40000 puts the strip at 4000, which is the F of the comment above: x
        // reaches 20 * 4000 = 80000 and the sky's top 4000 / 10 = 400.
        groundSky.MakeByFogStrip(KxVec3(5.0, c.h, 7.0), KxAtt3(0.3, c.pitch, 0.1), gnd, sky, 40000.0);
        const WzGL2VariableVertexStorage &store = groundSky.GetVertexStore();
        ASSERT_EQ(store.GetNumVertex(), 50);
        ASSERT_EQ(store.GetNumColor(), 50);
        for (int i = 0; i < 50; ++i) {
            EXPECT_EQ(VertexOf(store, i).x, i % 2 == 0 ? -80000.0f : 80000.0f) << i;
            // Vertices 0 to 15 are pairs 0 to 7, the ground; the sky begins with pair 8. Pairs 7
            // and 8 share z = 4000, so the colour changes at once there instead of blending across
            // a quad.
            EXPECT_EQ(ColorOf(store, i), i < 16 ? Bytes(10, 20, 30, 255.0f) : Bytes(40, 50, 60, 255.0f)) << i;
        }
        const Point behind = VertexOf(store, 0), ahead = VertexOf(store, 14);
        EXPECT_EQ(behind.y, 0.0f);
        EXPECT_EQ(behind.z, -4000.0f);
        EXPECT_EQ(ahead.y, 0.0f);
        EXPECT_EQ(ahead.z, 4000.0f);
        for (int pair = 1; pair <= 6; ++pair) {
            EXPECT_NEAR(VertexOf(store, 2 * pair).y, c.groundY, c.tolerance) << pair;
        }
        EXPECT_NEAR(VertexOf(store, 2).z, c.nearZ, 0.01f);
        EXPECT_NEAR(VertexOf(store, 12).z, c.farZ, 0.01f);
        const Point top = VertexOf(store, 32);
        EXPECT_NEAR(top.y, 400.0f, 1e-3f);
        EXPECT_NEAR(top.z, 0.0f, 1e-3f);
        EXPECT_EQ(VertexOf(store, 16).z, 4000.0f);  // the sky starts where the ground ends
        EXPECT_EQ(VertexOf(store, 48).z, -4000.0f);
        // The case below the ground is left out as well, since its flat ground lies above the eye
        // and shows its other side.
        if (c.groundY < 0.0f) {  // ground at eye level is seen edge-on
            EXPECT_EQ(FirstTriangleFacingAway(store, true, eyeCentre), -1);
        }
    }
}

TEST(GroundSky, GradationShadesFromTheHorizonToTheSky)
{
    WzGroundSky groundSky;
    groundSky.MakeGradation(Rgb(10, 20, 30), Rgb(40, 50, 60), Rgb(70, 80, 90));
    const WzGL2VariableVertexStorage &store = groundSky.GetVertexStore();
    // Eleven quads of six vertices: two of ground (0 to 11), eight sky bands (12 to 59) and one
    // for the top of the sky (60 to 65).
    ASSERT_EQ(store.GetNumVertex(), 66);
    ASSERT_EQ(store.GetNumColor(), 66);
    // The band edges go from the horizon colour to the sky colour in eighths, cut down to whole
    // numbers: 70 - 30 / 8 = 66.25 becomes 66, and 70 - 3 * 30 / 8 = 58.75 becomes 58.
    const int edge[9][3] = {{70, 80, 90}, {66, 76, 86}, {62, 72, 82}, {58, 68, 78}, {55, 65, 75}, {51, 61, 71}, {47, 57, 67}, {43, 53, 63}, {40, 50, 60}};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(ColorOf(store, i), Bytes(10, 20, 30, 255.0f)) << i;
    }
    for (int band = 0; band < 8; ++band) {
        for (int v = 0; v < 6; ++v) {
            // Within a band's six vertices, 2 to 4 lie on the upper edge and the others on the
            // lower. Neighbouring bands therefore share an edge colour, and no step shows between
            // them.
            const int *c = edge[(v >= 2 && v <= 4) ? band + 1 : band];
            const int at = 12 + 6 * band + v;
            EXPECT_EQ(ColorOf(store, at), Bytes(c[0], c[1], c[2], 255.0f)) << "band " << band << " vertex " << v;
            const Point p = VertexOf(store, at);
            EXPECT_NEAR(std::hypot(p.y, p.z), 5000.0f, 0.01f) << at;
            EXPECT_EQ(std::fabs(p.x), 100000.0f) << at;
        }
    }
    for (int i = 60; i < 66; ++i) {
        EXPECT_EQ(ColorOf(store, i), Bytes(40, 50, 60, 255.0f)) << i;
        // 2500 is 5000 * sin(30°), the height of the bands' circle at the topmost elevation.
        EXPECT_NEAR(VertexOf(store, i).y, 2500.0f, 0.01f) << i;
    }
    EXPECT_EQ(FirstTriangleFacingAway(store, false, eyeCentre), -1);
}

TEST(GroundSky, CrappyDomeSpansHalfTheFarDistanceFromTheEyeLevelUp)
{
    WzGroundSky groundSky;
    const KxVec3 eye(100.0, 2000.0, -300.0);
    groundSky.MakeCrappyDome(eye, 40000.0);
    const WzGL2VariableVertexStorage &store = groundSky.GetVertexStore();
    ASSERT_EQ(store.GetNumVertex(), 378);
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 378; ++i) {
        const Point p = VertexOf(store, i);
        EXPECT_NEAR(std::sqrt((p.x - 100.0) * (p.x - 100.0) + (p.y - 2000.0) * (p.y - 2000.0) + (p.z + 300.0) * (p.z + 300.0)), 20000.0, 0.01) << i;
        lowest = std::min(lowest, p.y);
        highest = std::max(highest, p.y);
    }
    // The lowest ring stands at elevation 0 and so at exactly the eye's height; the zenith is one
    // radius, 40000 / 2, above it.
    EXPECT_EQ(lowest, 2000.0f);
    EXPECT_EQ(highest, 22000.0f);
    EXPECT_EQ(FirstTriangleFacingAway(store, false, {100.0f, 2000.0f, -300.0f}), -1);
}

TEST(GroundSky, TexturedGridSnapsTowardZeroInTilesOf4050)
{
    // The grid reaches six tiles, 24300, to each side of the snapped eye. For x = -9000, -9000 /
    // 4050 is cut to -2, so the centre is -8100 and the span -32400 to 16200; rounding down would
    // centre it on -12150 instead.
    struct Case {
        double x, z;
        float minX, maxX, minZ, maxZ;
    } cases[] = {
        {-9000.0, 5000.0, -32400, 16200, -20250, 28350},
        {0.0, -4049.9, -24300, 24300, -24300, 24300},
        {4050.0, 0.0, -20250, 28350, -24300, 24300},
        // beyond the 32-bit range the eye counts as at its limit: (2147483647 / 4050) * 4050
        {1e12, -1e12, 2147480100.0f - 24300, 2147480100.0f + 24300, -2147480100.0f - 24300, -2147480100.0f + 24300},
    };
    WzGroundSky groundSky;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.z));
        const KxVec3 eye(c.x, 700.0, c.z);
        // The store holds one row at a time, so the extent of the whole grid has to be gathered
        // over the twelve rows.
        float minX = 1e30f, maxX = -1e30f, minZ = 1e30f, maxZ = -1e30f;
        for (int row = 0; row < 12; ++row) {
            groundSky.MakeTexturedGroundRow(eye, row);
            const WzGL2VariableVertexStorage &store = groundSky.GetVertexStore();
            ASSERT_EQ(store.GetNumVertex(), 26);
            ASSERT_EQ(store.GetNumNormal(), 26);
            for (int i = 0; i < 26; ++i) {
                const Point p = VertexOf(store, i);
                const float *n = store.GetNormalArray() + 3 * i;
                EXPECT_EQ(p.y, 0.0f);
                EXPECT_TRUE(n[0] == 0.0f && n[1] == 1.0f && n[2] == 0.0f) << i;
                const float ulp = std::fabs(p.z) / 8388608.0f;  // a float's step at this size: 256 m near the 32-bit limit
                // In each pair the even vertex has the larger z. This order gives the strip its
                // winding, so swapping the two would turn the ground's face away from an eye above
                // it.
                EXPECT_NEAR(p.z - VertexOf(store, i % 2 == 0 ? i + 1 : i - 1).z, i % 2 == 0 ? 4050.0f : -4050.0f, ulp) << i;
                minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
                minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
            }
            EXPECT_EQ(FirstTriangleFacingAway(store, true, {(float)c.x, 700.0f, (float)c.z}), -1) << row;
        }
        EXPECT_EQ(minX, c.minX);
        EXPECT_EQ(maxX, c.maxX);
        EXPECT_EQ(minZ, c.minZ);
        EXPECT_EQ(maxZ, c.maxZ);
    }
}

// The colour of the mottled grid's vertex at (x, z); every row that holds the vertex gives
// it the same colour. Empty when no row holds it.
std::vector<float> MottledColorAt(WzGroundSky &groundSky, const KxVec3 &eye, const KxColor &gnd, int cell, float x, float z)
{
    std::vector<float> found;
    // Two neighbouring rows both hold the line of vertices between them, so the search goes on
    // after a match and checks that the colours agree. A difference would show as a seam.
    for (int row = 0; row < 12; ++row) {
        groundSky.MakeMottledGroundRow(eye, gnd, cell, row);
        const WzGL2VariableVertexStorage &store = groundSky.GetVertexStore();
        for (int i = 0; i < store.GetNumVertex(); ++i) {
            const Point p = VertexOf(store, i);
            // Exact comparison works because the positions asked for are whole numbers that a
            // float holds exactly.
            if (p.x == x && p.z == z) {
                const std::vector<float> c = ColorOf(store, i);
                EXPECT_TRUE(found.empty() || found == c) << "row " << row;
                found = c;
            }
        }
    }
    return found;
}

TEST(GroundSky, MottledGridVariesItsColourInsideAPlainBorder)
{
    // The grid reaches six cells to each side of the snapped eye, and its outermost vertices keep
    // the plain colour. In the last case -120 / 50 is cut to -2, so the centre is -100 and x =
    // -400 is the border; rounding down would put the border at -450. In the clamping cases the
    // channels shift together: by -31, 3 would become -28 and stops at 0; by 29, 250 would become
    // 279 and stops at 255.
    struct Case {
        const char *name;
        KxVec3 eye;
        int gnd[3], cell;
        float x, z;
        int color[3];
    } cases[] = {
        {"inside", KxVec3(100, 1000, 200), {10, 20, 30}, 50, -150, -50, {9, 20, 30}},
        {"inside on a 32-m line", KxVec3(100, 1000, 200), {10, 20, 30}, 50, -150, 0, {9, 17, 28}},
        {"border column", KxVec3(100, 1000, 200), {10, 20, 30}, 50, -200, 0, {10, 20, 30}},
        {"far border column", KxVec3(100, 1000, 200), {10, 20, 30}, 50, 400, 150, {10, 20, 30}},
        {"near border line", KxVec3(100, 1000, 200), {10, 20, 30}, 50, 100, -100, {10, 20, 30}},
        {"far border line", KxVec3(100, 1000, 200), {10, 20, 30}, 50, 100, 500, {10, 20, 30}},
        {"blue clamps at 0", KxVec3(0.5, 10, 0.5), {250, 128, 3}, 1, 0, 0, {219, 97, 0}},
        {"red clamps at 255", KxVec3(0.5, 10, 0.5), {250, 128, 3}, 1, -1, -1, {255, 157, 32}},
        {"negative eye snaps toward zero", KxVec3(-120, 50, -30), {64, 64, 64}, 50, -400, 0, {64, 64, 64}},
    };
    WzGroundSky groundSky;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MottledColorAt(groundSky, c.eye, Rgb(c.gnd[0], c.gnd[1], c.gnd[2]), c.cell, c.x, c.z), Bytes(c.color[0], c.color[1], c.color[2], 256.0f));
    }
    // The grid spans x -200 to 400 and z -100 to 500 for the eye at (100, 1000, 200).
    EXPECT_TRUE(MottledColorAt(groundSky, KxVec3(100, 1000, 200), Rgb(10, 20, 30), 50, -250, 0).empty());
    // Both positions are one cell beyond the grid's edge, so no row may hold them.
    EXPECT_TRUE(MottledColorAt(groundSky, KxVec3(100, 1000, 200), Rgb(10, 20, 30), 50, 0, 550).empty());
}

TEST(GroundSky, MottledGridFacesAnEyeAboveTheGround)
{
    WzGroundSky groundSky;
    for (int cell : {50, 150, 4050}) {
        for (int row = 0; row < 12; ++row) {
            groundSky.MakeMottledGroundRow(KxVec3(-777.0, 300.0, 1234.0), Rgb(80, 90, 40), cell, row);
            ASSERT_EQ(groundSky.GetVertexStore().GetNumVertex(), 26);
            EXPECT_EQ(FirstTriangleFacingAway(groundSky.GetVertexStore(), true, {-777.0f, 300.0f, 1234.0f}), -1) << cell << " " << row;
        }
    }
}

// A cell size below 1 m, which would divide by zero, counts as 1 m.
TEST(GroundSky, MottledGridOfNoCellSizeUsesOneMetre)
{
    WzGroundSky groundSky;
    for (int cell : {0, -50}) {
        groundSky.MakeMottledGroundRow(KxVec3(10.5, 100.0, 20.5), Rgb(80, 90, 40), cell, 0);
        const WzGL2VariableVertexStorage &store = groundSky.GetVertexStore();
        ASSERT_EQ(store.GetNumVertex(), 26) << cell;
        // With 1 m cells the eye at 10.5 snaps to 10 and the row runs from 10 - 6 = 4 to 16. In z
        // it snaps to 20, so row 0, the one with the smallest z, lies between 14 and 15.
        EXPECT_EQ(VertexOf(store, 0).x, 4.0f) << cell;
        EXPECT_EQ(VertexOf(store, 24).x, 16.0f) << cell;
        EXPECT_EQ(VertexOf(store, 0).z, 15.0f) << cell;
        EXPECT_EQ(VertexOf(store, 1).z, 14.0f) << cell;
    }
}

// Once every builder has run, building the same again takes no memory and gives the same.
TEST(GroundSky, SecondCallAllocatesNothing)
{
    WzGroundSky groundSky;
    const KxVec3 eye(123.0, 456.0, 789.0);
    const KxAtt3 att(0.5, 0.1, 0.0);
    // The lambdas hold references, so groundSky, eye and att must outlive this list.
    std::vector<std::function<void()>> builders = {
        [&] { groundSky.MakeByFogStrip(eye, att, Rgb(1, 2, 3), Rgb(4, 5, 6), 40000.0); },
        [&] { groundSky.MakeGradation(Rgb(1, 2, 3), Rgb(4, 5, 6), Rgb(7, 8, 9)); },
        [&] { groundSky.MakeCrappyDome(eye, 40000.0); },
        [&] { groundSky.MakeTexturedGroundRow(eye, 5); },
        [&] { groundSky.MakeMottledGroundRow(eye, Rgb(1, 2, 3), 50, 5); },
    };
    std::vector<std::vector<float>> first;
    for (auto &build : builders) {
        build();
        const WzGL2VariableVertexStorage &store = groundSky.GetVertexStore();
        // Copied, because the next builder overwrites the store.
        first.emplace_back(store.GetVertexArray(), store.GetVertexArray() + 3 * store.GetNumVertex());
    }
    // From here on the builders have to manage with the memory that the first round left in the
    // store.
    kxAllocationsBeforeFailure = 0;
    for (size_t i = 0; i < builders.size(); ++i) {
        builders[i]();
        const WzGL2VariableVertexStorage &store = groundSky.GetVertexStore();
        // Failures in this loop must not end the test early, hence EXPECT and not ASSERT: the
        // counter outlives the test and has to be set back below.
        EXPECT_EQ(store.HasFailed(), KXFALSE) << i;
        EXPECT_EQ(std::vector<float>(store.GetVertexArray(), store.GetVertexArray() + 3 * store.GetNumVertex()), first[i]) << i;
    }
    kxAllocationsBeforeFailure = -1;
}

}  // namespace
