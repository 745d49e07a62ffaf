#include "simdraw/wzmakeblackoutpolygon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/tests/kxallocationfailure.h"
#include "base/tests/kxrecordingoutput.h"
#include "platform/wzwindow.h"

namespace {

const int nVertex = 240;              // 5 rings, 8 segments, 2 triangles
const int innerCorner[] = {0, 1, 5};  // P0, P1, P0 of each segment's six vertices
const int outerCorner[] = {2, 3, 4};  // Q1, Q1, Q0

class BlackOutTest : public ::testing::Test {
protected:
    void SetUp() override { WzSetWindowSizeWithoutWindow(800, 600); }
    void TearDown() override { kxAllocationsBeforeFailure = -1; }
    KxGLVertexBuffer2D vtx;
    KxGLColorBuffer col;
};

// Vertex v of segment j of ring k.
long VertexIndex(int k, int j, int v)
{
    return (k * 8 + j) * 6 + v;
}

float Alpha(const KxGLColorBuffer &col, long vertex)
{
    return col[4 * vertex + 3];
}

TEST_F(BlackOutTest, NothingWithinTheThresholds)
{
    for (double g : {9.0, -5.0, 0.0, 1.0, 8.99, -4.99}) {
        vtx.Add(1.0f, 2.0f);
        col.Add(1.0f, 1.0f, 1.0f, 1.0f);
        WzMakeBlackOutPolygon(vtx, col, g);
        EXPECT_EQ(WzBlackOutIsShown(g), KXFALSE) << g;
        EXPECT_EQ(vtx.GetN(), 0) << g;
        EXPECT_EQ(col.GetN(), 0) << g;
    }
}

TEST_F(BlackOutTest, FullVignetteHas240VerticesInBlackOrRed)
{
    struct Case {
        double g;
        float red;
    } cases[] = {{9.1, 0.0f}, {10.0, 0.0f}, {40.0, 0.0f}, {-5.1, 1.0f}, {-8.0, 1.0f}, {-30.0, 1.0f}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.g);
        WzMakeBlackOutPolygon(vtx, col, c.g);
        EXPECT_EQ(WzBlackOutIsShown(c.g), KXTRUE);
        ASSERT_EQ(vtx.GetN(), 2 * nVertex);
        ASSERT_EQ(col.GetN(), 4 * nVertex);
        for (long v = 0; v < nVertex; ++v) {
            EXPECT_EQ(col[4 * v + 0], c.red);
            EXPECT_EQ(col[4 * v + 1], 0.0f);
            EXPECT_EQ(col[4 * v + 2], 0.0f);
        }
    }
}

// The alphas at the six ring edges, centre outward: the strength times 1, 1.44, 1.96, 2.56,
// 3.24 and 4, at most 1.
TEST_F(BlackOutTest, AlphasGrowOutwardFromTheStrength)
{
    struct Case {
        double g;
        double edge[6];
    } cases[] = {
        {9.1, {0.1 / 6, 0.1 / 6 * 1.44, 0.1 / 6 * 1.96, 0.1 / 6 * 2.56, 0.1 / 6 * 3.24, 0.1 / 6 * 4}},
        {10.0, {1.0 / 6, 0.24, 1.96 / 6, 2.56 / 6, 0.54, 4.0 / 6}},
        {-8.0, {0.5, 0.72, 0.98, 1, 1, 1}},
        {15.0, {1, 1, 1, 1, 1, 1}},
        {-11.0, {1, 1, 1, 1, 1, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.g);
        WzMakeBlackOutPolygon(vtx, col, c.g);
        ASSERT_EQ(col.GetNumElement(), nVertex);
        for (int k = 0; k < 5; ++k) {
            for (int j = 0; j < 8; ++j) {
                for (int v : innerCorner) {
                    EXPECT_NEAR(Alpha(col, VertexIndex(k, j, v)), c.edge[k], 1e-6) << "ring " << k << " segment " << j;
                }
                for (int v : outerCorner) {
                    EXPECT_NEAR(Alpha(col, VertexIndex(k, j, v)), c.edge[k + 1], 1e-6) << "ring " << k << " segment " << j;
                }
            }
        }
    }
}

// The rings reach the window's diagonal around its centre; the outer corner Q0 of segment
// 0 lies on the +x axis and that of segment 2 on the +y axis (downward on the screen).
TEST_F(BlackOutTest, RingsReachTheWindowDiagonal)
{
    struct Case {
        int w, h;
        float cx, cy;
        float radius[6];
    } cases[] = {
        {800, 600, 400, 300, {0, 200, 400, 600, 800, 1000}},
        {1920, 1080, 960, 540, {0, 440, 880, 1321, 1761, 2202}},
        {801, 601, 400, 300, {0, 200, 400, 600, 800, 1001}},  // D = 1001.0005, halves truncated
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        WzSetWindowSizeWithoutWindow(c.w, c.h);
        WzMakeBlackOutPolygon(vtx, col, 12.0);
        ASSERT_EQ(vtx.GetNumElement(), nVertex);
        for (int k = 0; k < 5; ++k) {
            const long p0 = VertexIndex(k, 0, 0), q0 = VertexIndex(k, 0, 4), q0Down = VertexIndex(k, 2, 4);
            EXPECT_EQ(vtx[2 * p0], c.cx + c.radius[k]) << "ring " << k;
            EXPECT_EQ(vtx[2 * p0 + 1], c.cy) << "ring " << k;
            EXPECT_EQ(vtx[2 * q0], c.cx + c.radius[k + 1]) << "ring " << k;
            EXPECT_EQ(vtx[2 * q0Down], c.cx) << "ring " << k;
            EXPECT_EQ(vtx[2 * q0Down + 1], c.cy + c.radius[k + 1]) << "ring " << k;
        }
        // The diagonal directions use 0.7071: the outer rim's corner up and to the right.
        const long rimDiagonal = VertexIndex(4, 0, 2);
        EXPECT_EQ(vtx[2 * rimDiagonal], c.cx + c.radius[5] * 0.7071f);
        EXPECT_EQ(vtx[2 * rimDiagonal + 1], c.cy + c.radius[5] * 0.7071f);
    }
}

// Every triangle of ring 0 fans from the centre; its second triangle has no area.
TEST_F(BlackOutTest, InnerRingFansFromTheCentre)
{
    WzMakeBlackOutPolygon(vtx, col, 10.0);
    for (int j = 0; j < 8; ++j) {
        for (int v : innerCorner) {
            EXPECT_EQ(vtx[2 * VertexIndex(0, j, v)], 400.0f) << j;
            EXPECT_EQ(vtx[2 * VertexIndex(0, j, v) + 1], 300.0f) << j;
        }
    }
}

TEST_F(BlackOutTest, TextShowsTheLoadFactorAtTheCentre)
{
    struct Case {
        double g;
        const char *text;
    } cases[] = {{9.64, "9.6G"}, {-6.5, "-6.5G"}, {15.0, "15.0G"}, {9.96, "10.0G"}};
    for (const Case &c : cases) {
        EXPECT_STREQ(WzBlackOutText(c.g).Txt(), c.text) << c.g;
    }
    struct Position {
        int w, h, x, y;
    } positions[] = {{800, 600, 380, 300}, {1921, 1081, 940, 540}};
    for (const Position &p : positions) {
        WzSetWindowSizeWithoutWindow(p.w, p.h);
        int x = 0, y = 0;
        WzGetBlackOutTextPosition(x, y);
        EXPECT_EQ(x, p.x) << p.w;
        EXPECT_EQ(y, p.y) << p.h;
    }
}

// A buffer that cannot grow is reported; both buffers then hold the same whole vertices,
// those of the full vignette that fitted.
TEST_F(BlackOutTest, FailedGrowthKeepsTheBuffersInStep)
{
    KxGLVertexBuffer2D fullVtx;
    KxGLColorBuffer fullCol;
    WzMakeBlackOutPolygon(fullVtx, fullCol, 12.0);
    for (long allowed : {0L, 1L, 2L, 5L, 9L}) {
        SCOPED_TRACE(allowed);
        KxGLVertexBuffer2D v;
        KxGLColorBuffer c;
        KxRecordingOutput recorded;
        kxAllocationsBeforeFailure = allowed;
        WzMakeBlackOutPolygon(v, c, 12.0);
        kxAllocationsBeforeFailure = -1;
        EXPECT_NE(recorded.Take().find("  Out of memory!!!\n"), std::string::npos);
        const long n = v.GetNumElement();
        EXPECT_LT(n, nVertex);
        EXPECT_EQ(v.GetN(), 2 * n);
        EXPECT_EQ(c.GetN(), 4 * n);
        for (long i = 0; i < 2 * n; ++i) {
            EXPECT_EQ(v[i], fullVtx[i]) << i;
        }
        for (long i = 0; i < 4 * n; ++i) {
            EXPECT_EQ(c[i], fullCol[i]) << i;
        }
    }
}

}  // namespace
