#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shellext/kxdeleteshrunkpolygon.h"

namespace {

// Loops written as letters, one vertex per letter: "ABAC" is A, B, A, C.
TEST(KxDeleteShrunkPolygon, RepeatsAndSpikesAreRemovedAndShortLoopsDeleted)
{
    struct Case {
        const char *loop;
        const char *after;  // "" when the polygon is deleted
        long changed;
    } cases[] = {
        {"ABCD", "ABCD", 0}, {"AABC", "ABC", 1}, {"ABCC", "ABC", 1},                         // the last vertex repeats the one before it
        {"ABCA", "ABC", 1},                                                                  // the last vertex repeats the first
        {"ABAC", "", 1},                                                                     // spike A-B-A: A C remain, too few
        {"ABACD", "ACD", 1},                                                                 // the spike's A and B go
        {"AB", "", 1},       {"A", "", 1},       {"AAA", "", 1},     {"ABCDCE", "ABCE", 1},  // spike C-D-C in the middle
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.loop);
        KxShellExt shl;
        KxShell::VertexHandle vtx[5];
        for (int i = 0; i < 5; ++i) {
            vtx[i] = shl.AddVertex(KxVec3(i, i * i, 1.0));
        }
        std::vector<KxShell::VertexHandle> loop;
        for (const char *p = c.loop; *p != 0; ++p) {
            loop.push_back(vtx[*p - 'A']);
        }
        const KxShell::PolygonHandle plHd = shl.AddPolygon((int)loop.size(), loop.data());
        ASSERT_FALSE(plHd.IsNull());
        EXPECT_EQ(c.changed, KxDeleteShrunkPolygon(shl));
        if (c.after[0] == 0) {
            EXPECT_EQ(0, shl.GetNumPolygon());
            continue;
        }
        ASSERT_EQ(1, shl.GetNumPolygon());
        int n = 0;
        const KxShell::VertexHandle *got = nullptr;
        ASSERT_EQ(KXOK, shl.GetPolygon(n, got, plHd));
        std::string letters;
        for (int i = 0; i < n; ++i) {
            for (int k = 0; k < 5; ++k) {
                if (got[i] == vtx[k]) {
                    letters += (char)('A' + k);
                }
            }
        }
        EXPECT_EQ(c.after, letters);
    }
}

TEST(KxDeleteShrunkPolygon, CountsEveryPolygonItChanged)
{
    KxShellExt shl;
    KxShell::VertexHandle v[4];
    for (int i = 0; i < 4; ++i) {
        v[i] = shl.AddVertex(KxVec3(i, 0.0, i % 2));
    }
    const KxShell::VertexHandle good[3] = {v[0], v[1], v[2]};
    const KxShell::VertexHandle repeat[4] = {v[0], v[0], v[1], v[3]};
    const KxShell::VertexHandle line[2] = {v[2], v[3]};
    shl.AddPolygon(3, good);
    shl.AddPolygon(4, repeat);
    shl.AddPolygon(2, line);
    EXPECT_EQ(2, KxDeleteShrunkPolygon(shl));
    EXPECT_EQ(2, shl.GetNumPolygon());
    EXPECT_EQ(0, KxDeleteShrunkPolygon(shl));
}

}  // namespace
