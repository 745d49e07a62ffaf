/*
 * Checks the vertices and colours that WzAddNeedleVertexArray puts into its line and triangle
 * buffers, without opening a window. One test compares a whole needle with corners worked out by
 * hand, the other checks which way a positive angle turns the tip.
 */
#include <gtest/gtest.h>

#include <math.h>

#include <vector>

#include "cockpit/wzgaugeneedle.h"

namespace {

std::vector<float> Floats(const KxArray<float> &b)
{
    return std::vector<float>(b.GetArray(), b.GetArray() + b.GetN());
}

void ExpectNear(const std::vector<float> &expected, const std::vector<float> &got)
{
    // The size check ends this helper before the loop could read past the shorter vector. The
    // calling test itself goes on.
    ASSERT_EQ(expected.size(), got.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(expected[i], got[i], 1e-6) << i;
    }
}

TEST(GaugeNeedle, PentagonFilledAndOutlined)
{
    KxGLVertexBuffer lineVtx, triVtx;
    KxGLColorBuffer lineCol, triCol;
    KxMatrix4x4 m;
    // A corner is doubled first and then moved by (1, 2): the tip (0, 0.7) becomes (1.0, 3.4).
    m.Translate(1, 2, 0).Scale(2, 2, 2);
    WzAddNeedleVertexArray(lineVtx, lineCol, triVtx, triCol, KxWhite(), KxGrayScale(0.3), m, 0.05, 0.7, 0.0, 0.1);
    // Corners in the gauge plane (0.05, -0.1), (-0.05, -0.1), (-0.05, 0.6), (0, 0.7), (0.05, 0.6), then placed.
    const float p[5][3] = {{1.1f, 1.8f, 0}, {0.9f, 1.8f, 0}, {0.9f, 3.2f, 0}, {1.0f, 3.4f, 0}, {1.1f, 3.2f, 0}};
    std::vector<float> tri, line;
    // The fill is a fan around corner 0: triangles 0-1-2, 0-2-3 and 0-3-4, nine vertices in all.
    for (int i = 2; i < 5; ++i) {
        for (int k : {0, i - 1, i}) {
            tri.insert(tri.end(), p[k], p[k] + 3);
        }
    }
    for (int i = 0; i < 5; ++i) {
        line.insert(line.end(), p[i], p[i] + 3);
        line.insert(line.end(), p[(i + 1) % 5], p[(i + 1) % 5] + 3);
    }
    ExpectNear(tri, Floats(triVtx));
    ExpectNear(line, Floats(lineVtx));
    ASSERT_EQ(9, triCol.GetNumElement());
    ASSERT_EQ(10, lineCol.GetNumElement());
    // A grey of 0.3 is 76.5 of 255 and is held as the whole byte 76.
    EXPECT_FLOAT_EQ(76.0f / 255.0f, triCol[0]);
    EXPECT_FLOAT_EQ(1.0f, lineCol[0]);
}

TEST(GaugeNeedle, AngleTurnsClockwise)
{
    KxGLVertexBuffer lineVtx, triVtx;
    KxGLColorBuffer lineCol, triCol;
    // With an identity matrix the vertices are gauge plane coordinates. A counterclockwise turn
    // would put the tip at x = -0.7.
    WzAddNeedleVertexArray(lineVtx, lineCol, triVtx, triCol, KxWhite(), KxWhite(), KxMatrix4x4(), 0.05, 0.7, M_PI / 2.0, 0.0);
    // The tip (0, 0.7) is the end of the third outline segment: at a quarter turn it points right.
    EXPECT_NEAR(0.7, lineVtx[3 * 5], 1e-6);
    EXPECT_NEAR(0.0, lineVtx[3 * 5 + 1], 1e-6);
}

}  // namespace
