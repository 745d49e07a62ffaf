/*
 * Cuts polygons at a plane of constant z and compares the result code and the remaining points
 * with a table. Each row goes through one call of KxClipPolygonWithNearZ, whose output array is
 * filled beforehand to show that old items are dropped. The expected points also fix the order of
 * the output, including the place where new points on the plane are inserted.
 */
#include <gtest/gtest.h>

#include <vector>

#include "geometry/kxclip.h"

namespace {

// keepAbove chooses the side that stays: KXTRUE keeps z above nearZ, KXFALSE the part below.
struct ClipCase {
    const char *name;
    std::vector<KxVec3> polygon;
    double nearZ;
    KXBOOL keepAbove;
    KXRESULT res;
    std::vector<KxVec3> expected;
};

TEST(NearZClip, PolygonAtThePlane)
{
    const std::vector<KxVec3> square = {KxVec3(0, 0, -2), KxVec3(1, 0, -2), KxVec3(1, 0, 2), KxVec3(0, 0, 2)};
    // In the triangle row the edge from z = -4 to z = 0 meets z = -1 after 3/4 of its length, so x
    // = 0.75 * 2 = 1.5. When just an edge remains the result is KXERR, but its two points stay in
    // the output.
    const ClipCase cases[] = {
        {"keeps everything", square, -5.0, KXTRUE, KXOK, square},
        {"removes everything", square, -5.0, KXFALSE, KXERR, {}},
        {"keeps the far half", square, -1.0, KXFALSE, KXOK, {KxVec3(0, 0, -2), KxVec3(1, 0, -2), KxVec3(1, 0, -1), KxVec3(0, 0, -1)}},
        {"keeps the near half", square, -1.0, KXTRUE, KXOK, {KxVec3(1, 0, -1), KxVec3(1, 0, 2), KxVec3(0, 0, 2), KxVec3(0, 0, -1)}},
        {"a triangle cut to a quadrilateral",
         {KxVec3(0, 0, -4), KxVec3(2, 0, 0), KxVec3(0, 2, 0)},
         -1.0,
         KXFALSE,
         KXOK,
         {KxVec3(0, 0, -4), KxVec3(1.5, 0, -1), KxVec3(0, 1.5, -1)}},
        {"only an edge on the plane remains",
         {KxVec3(0, 0, -1), KxVec3(1, 0, -1), KxVec3(0, 0, 3)},
         -1.0,
         KXFALSE,
         KXERR,
         {KxVec3(0, 0, -1), KxVec3(1, 0, -1)}},
        {"no point", {}, 0.0, KXTRUE, KXERR, {}},
    };
    for (const ClipCase &c : cases) {
        SCOPED_TRACE(c.name);
        KxArray<KxVec3> out;
        out.AppendItem(KxVec3(9, 9, 9));
        EXPECT_EQ(c.res, KxClipPolygonWithNearZ(out, (long)c.polygon.size(), c.polygon.data(), c.nearZ, c.keepAbove));
        ASSERT_EQ((long)c.expected.size(), out.GetN());
        for (long i = 0; i < out.GetN(); i++) {
            EXPECT_NEAR(c.expected[i].x, out[i].x, 1e-12) << i;
            EXPECT_NEAR(c.expected[i].y, out[i].y, 1e-12) << i;
            // Compared exactly, unlike x and y: a cut point must carry nearZ itself, without
            // rounding error.
            EXPECT_EQ(c.expected[i].z, out[i].z) << i;
        }
    }
}

}  // namespace
