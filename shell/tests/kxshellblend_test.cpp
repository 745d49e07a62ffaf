/*
 * Checks boolean operations on closed polygon shells by comparing volumes, polygon counts, source
 * tags and printed messages with values worked out in advance. The boxes come from one helper, and
 * most operations go through a wrapper that captures what the call prints. One table of box pairs
 * drives both the volume test and the two-part split test, so a new row is exercised by both. The
 * remaining tests cover results that alias an input, an attached search table, curved solids and
 * refused calls.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/tests/kxrecordingoutput.h"
#include "kxshellfixture.h"
#include "shell/kxshell.h"
#include "shell/kxshellblend.h"
#include "shell/kxshellsearch.h"

namespace {

typedef KxShell::VertexHandle VtHd;
typedef KxShell::PolygonHandle PlHd;

// An axis-aligned box from lo to hi with outward faces.
void MakeBox(KxShell &shell, const KxVec3 &lo, const KxVec3 &hi)
{
    // The cube spans 0 to 1, so each coordinate serves as a fraction between lo and hi: with lo.x
    // = 0.5 and hi.x = 1.5, a corner at 1 moves to 1.5. Keep lo below hi on each axis, since
    // swapping one would mirror the box and reverse its faces.
    const KxTestCube cube = KxMakeTestCube(shell, 0.0, 1.0);
    for (const VtHd &vtHd : cube.vtx) {
        KxVec3 p;
        shell.GetVertexPosition(p, vtHd);
        shell.ModifyVertexPosition(vtHd, KxVec3(lo.x + p.x * (hi.x - lo.x), lo.y + p.y * (hi.y - lo.y), lo.z + p.z * (hi.z - lo.z)));
    }
    // Done after the corners have moved, so that the normals belong to the final shape.
    KxStoreOutwardNormals(shell, cube);
}

// Returns the operation's own result code. The recorder exists before the call so that it catches
// the text, which is dropped when printed is null.
KXRESULT Blend(KxShell &result, const KxShell &a, const KxShell &b, KXBOOLEANOPERATION op, std::string *printed = nullptr)
{
    KXRESULT res = KXERR;
    KxRecordingOutput recorded;
    res = KxBlendShell(result, a, b, op);
    const std::string out = recorded.Take();
    if (printed != nullptr) {
        *printed = out;
    }
    return res;
}

struct BoxCase {
    const char *name;
    KxVec3 lo, hi;             // B; A is the unit box
    double vAnd, vOr, vMinus;  // exact volumes
};
// Each row obeys vOr = 1 + volume of B - vAnd and vMinus = 1 - vAnd. In the last row B measures
// 0.5 x 0.5 x 1 = 0.25 and half of it lies in A, giving 0.125, 1.125 and 0.875.
const BoxCase boxCases[] = {
    {"disjoint", {2, 2, 2}, {3, 3, 3}, 0.0, 2.0, 1.0},
    {"nested", {0.25, 0.25, 0.25}, {0.75, 0.75, 0.75}, 0.125, 1.0, 0.875},
    {"touching face to face", {1, 0, 0}, {2, 1, 1}, 0.0, 2.0, 1.0},
    {"overlapping with coplanar faces", {0.5, 0, 0}, {1.5, 1, 1}, 0.5, 1.5, 0.5},
    {"overlapping in general position", {0.5, 0.5, 0.5}, {1.5, 1.5, 1.5}, 0.125, 1.875, 0.875},
    {"overlapping through one face", {0.25, 0.25, 0.5}, {0.75, 0.75, 1.5}, 0.125, 1.125, 0.875},
};

TEST(KxShellBlend, BoxVolumes)
{
    for (const BoxCase &c : boxCases) {
        KxShell a, b;
        MakeBox(a, KxVec3(0, 0, 0), KxVec3(1, 1, 1));
        MakeBox(b, c.lo, c.hi);
        const struct {
            KXBOOLEANOPERATION op;
            double volume;
        } ops[] = {{KXBOOLAND, c.vAnd}, {KXBOOLOR, c.vOr}, {KXBOOLMINUS, c.vMinus}};
        for (const auto &o : ops) {
            KxShell r;
            std::string out;
            ASSERT_EQ(KXOK, Blend(r, a, b, o.op, &out)) << c.name << " op " << o.op;
            EXPECT_NEAR(o.volume, r.ComputeVolume(), 1e-9) << c.name << " op " << o.op;
            // The message must appear for KXBOOLOR and be absent for the other two operations.
            EXPECT_EQ(o.op == KXBOOLOR, std::string::npos != out.find("####newShell.OmitPolygonAfterBlend() is temporarily disabled in KxBlendOr()@kxshell\n"))
                << c.name;
            // Zero volume alone could also come from flat or cancelling leftovers, so the result
            // must hold no polygon either.
            if (o.volume == 0.0) {
                EXPECT_EQ(0, r.GetNumPolygon()) << c.name << " op " << o.op;
            }
        }
        EXPECT_EQ(8, a.GetNumVertex());  // inputs unchanged
        EXPECT_EQ(6, b.GetNumPolygon());
    }
}

TEST(KxShellBlend, PieceCountsOfTheSimpleCases)
{
    // r is reused without clearing, so the counts below also require each blend to replace the
    // previous contents.
    KxShell a, b, r;
    MakeBox(a, KxVec3(0, 0, 0), KxVec3(1, 1, 1));
    MakeBox(b, KxVec3(2, 2, 2), KxVec3(3, 3, 3));
    Blend(r, a, b, KXBOOLAND);
    EXPECT_EQ(16, r.GetNumVertex());  // vertices no polygon uses stay
    Blend(r, a, b, KXBOOLOR);
    EXPECT_EQ(12, r.GetNumPolygon());
    Blend(r, a, b, KXBOOLMINUS);
    EXPECT_EQ(6, r.GetNumPolygon());

    KxShell inner;
    MakeBox(inner, KxVec3(0.25, 0.25, 0.25), KxVec3(0.75, 0.75, 0.75));
    Blend(r, a, inner, KXBOOLMINUS);
    EXPECT_EQ(12, r.GetNumPolygon());  // A's faces and B's turned inward

    KxShell touch;
    MakeBox(touch, KxVec3(1, 0, 0), KxVec3(2, 1, 1));
    Blend(r, a, touch, KXBOOLOR);
    // Twelve faces less the two that coincide on x = 1.
    EXPECT_EQ(10, r.GetNumPolygon());
    for (PlHd plHd = r.FindNextPolygon(PlHd()); !plHd.IsNull(); plHd = r.FindNextPolygon(plHd)) {
        EXPECT_NE(2, r.GetPolygon(plHd)->freeAttribute2);  // the shared piece on x = 1 is gone
    }
}

TEST(KxShellBlend, MixKeepsTaggedPiecesAndOperationFourIsRefused)
{
    KxShell a, b, r;
    MakeBox(a, KxVec3(0, 0, 0), KxVec3(1, 1, 1));
    MakeBox(b, KxVec3(0.5, 0.5, 0.5), KxVec3(1.5, 1.5, 1.5));
    ASSERT_EQ(KXOK, Blend(r, a, b, KXBOOLMIX));
    int bySource[3] = {0, 0, 0};
    for (PlHd plHd = r.FindNextPolygon(PlHd()); !plHd.IsNull(); plHd = r.FindNextPolygon(plHd)) {
        const int src = r.GetPolygon(plHd)->freeAttribute2;
        // Must come before the increment, because the tag is used as an index into three counters.
        ASSERT_TRUE(0 <= src && src <= 2);
        ++bySource[src];
    }
    // Each box has three faces cut by the other, so both must yield more than their original six
    // polygons.
    EXPECT_LT(6, bySource[0]);
    EXPECT_LT(6, bySource[1]);
    EXPECT_EQ(0, bySource[2]);
    EXPECT_NEAR(2.0, r.ComputeVolume(), 1e-9);  // both boxes' surfaces, whole

    const long long nPl = r.GetNumPolygon();
    EXPECT_EQ(KXERR, Blend(r, a, b, (KXBOOLEANOPERATION)4));
    // r already holds the mix of these same inputs, so the count matches whether r is left alone
    // or filled again with the same mix.
    EXPECT_EQ(nPl, r.GetNumPolygon());
    EXPECT_EQ(KXERR, Blend(r, a, b, (KXBOOLEANOPERATION)7));  // any other value: the mix stays
    EXPECT_EQ(nPl, r.GetNumPolygon());
}

TEST(KxShellBlend, AResultThatIsAnInputIsNotLost)
{
    KxShell a, b;
    MakeBox(a, KxVec3(0, 0, 0), KxVec3(1, 1, 1));
    MakeBox(b, KxVec3(0.5, 0.5, 0.5), KxVec3(1.5, 1.5, 1.5));
    ASSERT_EQ(KXOK, Blend(a, a, b, KXBOOLMINUS));
    EXPECT_NEAR(0.875, a.ComputeVolume(), 1e-9);
    // a is now the cut box of volume 0.875, which meets b only along faces, so the union is 0.875
    // + 1 = 1.875, the same as for the two whole boxes.
    ASSERT_EQ(KXOK, Blend(b, a, b, KXBOOLOR));
    EXPECT_NEAR(1.875, b.ComputeVolume(), 1e-9);

    KxShell c, d;
    MakeBox(c, KxVec3(0, 0, 0), KxVec3(1, 1, 1));
    MakeBox(d, KxVec3(0.5, 0.5, 0.5), KxVec3(1.5, 1.5, 1.5));
    KXRESULT res = KXERR;
    KxRecordingOutput recorded;
    res = KxMixShell(d, c, d);
    EXPECT_EQ(KXOK, res);
    EXPECT_NEAR(2.0, d.ComputeVolume(), 1e-9);
}

TEST(KxShellBlend, AnAttachedSearchTableStaysCurrent)
{
    KxShell a, b, r;
    MakeBox(a, KxVec3(0, 0, 0), KxVec3(1, 1, 1));
    MakeBox(b, KxVec3(0.5, 0.5, 0.5), KxVec3(1.5, 1.5, 1.5));
    KxShellSearchTable search;
    // Attached while r is still empty, so the table has to follow everything the blend does to r.
    r.AttachSearchTable(&search);
    ASSERT_EQ(KXOK, Blend(r, a, b, KXBOOLAND));
    EXPECT_EQ(&search, r.GetSearchTable());
    EXPECT_NEAR(0.125, r.ComputeVolume(), 1e-9);
    // Every edge of every polygon is found, and the joined cube is closed: each edge has two.
    for (PlHd plHd = r.FindNextPolygon(PlHd()); !plHd.IsNull(); plHd = r.FindNextPolygon(plHd)) {
        int n;
        const VtHd *v;
        r.GetVertexListOfPolygon(n, v, plHd);
        for (int i = 0; i < n; ++i) {
            int nPl = 0;
            const PlHd *onEdge;
            // The modulo closes the outline: with n = 4, i = 3 pairs the last vertex with the
            // first.
            search.FindPolygonListByEdge(nPl, onEdge, r, v[i], v[(i + 1) % n]);
            EXPECT_EQ(2, nPl);
        }
    }
    // search is declared after r and so is destroyed first; detaching ends the link while both
    // still exist.
    r.DetachSearchTable();
}

TEST(KxShellBlend, SeparateGivesBothParts)
{
    for (const BoxCase &c : boxCases) {
        KxShell a, b, minus, both;
        MakeBox(a, KxVec3(0, 0, 0), KxVec3(1, 1, 1));
        MakeBox(b, c.lo, c.hi);
        KXRESULT res = KXERR;
        KxRecordingOutput recorded;
        // One call fills both results, the difference first and the common part second.
        res = KxSeparateShell(minus, both, a, b);
        ASSERT_EQ(KXOK, res) << c.name;
        EXPECT_NEAR(c.vMinus, minus.ComputeVolume(), 1e-9) << c.name;
        EXPECT_NEAR(c.vAnd, both.ComputeVolume(), 1e-9) << c.name;
    }
}

// Curved solids in general position: the three results fit together as volumes do.
TEST(KxShellBlend, SphereVolumesAddUp)
{
    KxShell a, b;
    KxMakeTestSpherePair(a, b, 10, 8, KxVec3(0.9, 0.13, 0.07));
    KxShell both, either, minus;
    ASSERT_EQ(KXOK, Blend(both, a, b, KXBOOLAND));
    ASSERT_EQ(KXOK, Blend(either, a, b, KXBOOLOR));
    ASSERT_EQ(KXOK, Blend(minus, a, b, KXBOOLMINUS));
    // Volumes are measured on the faceted meshes, not taken from the sphere formula, so the sums
    // can agree to 1e-9 however coarse the facets are.
    const double va = a.ComputeVolume(), vb = b.ComputeVolume(), vAnd = both.ComputeVolume();
    // Without a real overlap the two sums below would hold trivially.
    EXPECT_LT(0.1, vAnd);
    EXPECT_NEAR(va + vb - vAnd, either.ComputeVolume(), 1e-9);
    EXPECT_NEAR(va - vAnd, minus.ComputeVolume(), 1e-9);
}

TEST(KxShellBlend, SlashNeedsASearchTable)
{
    KxShell a, r;
    MakeBox(a, KxVec3(0, 0, 0), KxVec3(1, 1, 1));
    // Starts as KXOK so that the expected KXERR can only come from the call.
    KXRESULT res = KXOK;
    KxRecordingOutput recorded;
    res = KxSlashNewShellByOldShell(r, 0, a, KXTRUE);
    const std::string out = recorded.Take();
    EXPECT_EQ(KXERR, res);
    EXPECT_EQ("KxSlashNewShellByOldShell()\n  KxShellSearchTable must be attached before this process\n", out);
}

}  // namespace
