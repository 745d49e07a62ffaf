#include <gtest/gtest.h>

#include <cmath>

#include "base/kxatt3.h"
#include "base/kxmatrix4x4.h"
#include "weapon/wzsolidclouds.h"

namespace {

TEST(WzSolidCloudsOverlay, FiveSquaresAcrossTheLineOfSight)
{
    const struct {
        const char *what;
        KxVec3 eye;
        KxAtt3 att;
    } cases[] = {
        {"at the origin looking north", KxVec3(0.0, 0.0, 0.0), KxAtt3(0.0, 0.0, 0.0)},
        {"turned east, climbing and banked", KxVec3(100.0, 50.0, -20.0), KxAtt3(M_PI / 2, 0.3, 0.5)},
    };
    const double depth[5] = {400.0, 350.0, 300.0, 250.0, 200.0};
    const double corner[6][2] = {{3, 3}, {-3, 3}, {-3, -3}, {-3, -3}, {3, -3}, {3, 3}};  // A, B, C, then C, D, A
    for (const auto &c : cases) {
        KxMatrix4x4 view;
        view.MultiplyInverse(c.eye, c.att);
        float vtx[WzSolidClouds::numOverlayVtx * 3];
        WzSolidClouds::MakeOverlayVertexArray(vtx, view);
        for (int sq = 0; sq < 5; ++sq) {
            for (int k = 0; k < 6; ++k) {
                const double d = depth[sq];
                KxVec3 expected;
                c.att.Mul(expected, KxVec3(corner[k][0] * d, corner[k][1] * d, d));
                expected = expected + c.eye;
                const float *v = vtx + 3 * (6 * sq + k);
                EXPECT_NEAR(expected.x, v[0], 0.01) << c.what << ", square " << sq << " corner " << k;
                EXPECT_NEAR(expected.y, v[1], 0.01) << c.what << ", square " << sq << " corner " << k;
                EXPECT_NEAR(expected.z, v[2], 0.01) << c.what << ", square " << sq << " corner " << k;
                const KxVec3 ahead = KxVec3(v[0], v[1], v[2]) - c.eye;
                EXPECT_NEAR(d, ahead * c.att.GetForwardVector(), 0.01) << c.what << ": the square stands across the line of sight";
            }
        }
    }
}

TEST(WzSolidCloudsOverlay, ColourOfTheFog)
{
    const struct {
        int r, g, b, a;
        float expected[4];
    } cases[] = {
        {153, 153, 153, 255, {0.6f, 0.6f, 0.6f, 0.6f}},
        {25, 25, 25, 255, {25 / 255.0f, 25 / 255.0f, 25 / 255.0f, 0.6f}},
        {255, 0, 51, 0, {1.0f, 0.0f, 0.2f, 0.6f}},
    };
    for (const auto &c : cases) {
        KxColor color;
        color.SetIntRGBA(c.r, c.g, c.b, c.a);
        float rgba[4];
        WzSolidClouds::GetOverlayColor(rgba, color);
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(c.expected[i], rgba[i]) << c.r << " " << c.g << " " << c.b << ", component " << i;
        }
    }
}

}  // namespace
