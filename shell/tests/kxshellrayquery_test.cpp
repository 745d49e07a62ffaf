/*
 * Checks the point and ray queries of a shell against answers that can be worked out by hand,
 * mostly on a unit cube. The solid test is covered together with the ray counting it builds on:
 * one ray gives a side by parity or stays undecided, and the solid test goes on to further
 * directions. The shooting functions are compared on what they count as a hit, how results are
 * ordered and what is left in the outputs on a miss. Nearest polygon, star shape and interior
 * point tests follow, and random points against exact shapes close the file. Several tests also
 * compare printed text, which KxRecordingOutput captures until Take is called.
 */
#include <gtest/gtest.h>

#include <math.h>

#include <random>
#include <string>
#include <vector>

#include "base/kxmatrix4x4.h"
#include "base/kxtolerance.h"
#include "base/tests/kxrecordingoutput.h"
#include "geometry/kxtolerancecompare.h"
#include "kxshellfixture.h"
#include "shell/kxshellstore.h"

namespace {

typedef KxShell::VertexHandle VtHd;
typedef KxShell::PolygonHandle PlHd;

std::string Txt(const KxVec3 &v)
{
    return v.Txt("%.6lf %.6lf %.6lf");
}

KxMatrix4x4 Translation(const KxVec3 &t)
{
    KxMatrix4x4 m;
    m.LoadIdentity();
    m.Translate(t);
    return m;
}

size_t CountOf(const std::string &text, const std::string &word)
{
    size_t n = 0;
    // The search moves on by one character after a match, so overlapping matches would be counted
    // as well.
    for (size_t at = text.find(word); std::string::npos != at; at = text.find(word, at + 1)) {
        ++n;
    }
    return n;
}

// Fixture polygons: 0 z=0, 1 z=1, 2 y=0, 3 y=1, 4 x=0, 5 x=1 of the unit cube.
struct CubeShell {
    KxShell shell;
    // The initialiser fills shell, so shell must stay declared before it; members are initialised
    // in the order of declaration.
    KxTestCube cube = KxMakeTestCube(shell);
};

TEST(KxShellInsideSolid, ClassifiesPointsOfAClosedCube)
{
    CubeShell c;
    const struct {
        const char *name;
        KxVec3 p;
        KXSIDE side;
    } cases[] = {
        {"centre", KxVec3(0.5, 0.5, 0.5), KXINSIDE},           {"off centre", KxVec3(0.25, 0.7, 0.4), KXINSIDE},
        {"near a corner", KxVec3(0.01, 0.98, 0.02), KXINSIDE}, {"beside", KxVec3(2.0, 0.5, 0.5), KXOUTSIDE},
        {"above", KxVec3(0.5, 3.0, 0.5), KXOUTSIDE},           {"below", KxVec3(0.5, -0.5, 0.5), KXOUTSIDE},
        {"diagonal", KxVec3(-1.0, -1.0, -1.0), KXOUTSIDE},     {"on the bottom face", KxVec3(0.5, 0.0, 0.5), KXBOUNDARY},
        {"on a side face", KxVec3(1.0, 0.3, 0.6), KXBOUNDARY}, {"on an edge", KxVec3(0.0, 0.0, 0.5), KXBOUNDARY},
        {"on a corner", KxVec3(1.0, 1.0, 1.0), KXBOUNDARY},    {"within tolerance of a face", KxVec3(0.5, 0.5, 1.0 + 0.1 * KxTolerance), KXBOUNDARY},
    };
    for (const auto &k : cases) {
        EXPECT_EQ(k.side, c.shell.CheckInsideSolid(k.p, nullptr, nullptr, KXFALSE)) << k.name;
    }
}

TEST(KxShellInsideSolid, WorksInTheFrameOfTheMatrix)
{
    CubeShell c;
    c.shell.SetMatrix(Translation(KxVec3(10, 0, 0)));
    // Points are given in the placed frame. The cube now covers x from 10 to 11, so (0.5, 0.5,
    // 0.5), its centre before the move, counts as outside.
    EXPECT_EQ(KXINSIDE, c.shell.CheckInsideSolid(KxVec3(10.5, 0.5, 0.5), nullptr, nullptr, KXFALSE));
    EXPECT_EQ(KXOUTSIDE, c.shell.CheckInsideSolid(KxVec3(0.5, 0.5, 0.5), nullptr, nullptr, KXFALSE));
    EXPECT_EQ(KXBOUNDARY, c.shell.CheckInsideSolid(KxVec3(11.0, 0.5, 0.5), nullptr, nullptr, KXFALSE));
}

// The face y = 0 split along its diagonal through (0.5, 0, 0.5), straight below the centre.
TEST(KxShellInsideSolid, FirstDirectionOnADiagonalIsUndecidedThenTheNextDecides)
{
    CubeShell c;
    c.shell.DeletePolygon(c.cube.plg[2]);
    // The removed quadrilateral is replaced by two triangles that share the edge from vertex 0 to
    // vertex 5. The cube stays closed, but the point below its centre now lies on an edge.
    const VtHd t1[3] = {c.cube.vtx[0], c.cube.vtx[1], c.cube.vtx[5]};
    const VtHd t2[3] = {c.cube.vtx[0], c.cube.vtx[5], c.cube.vtx[4]};
    c.shell.AddPolygonH(3, t1);
    c.shell.AddPolygonH(3, t2);
    const KxVec3 centre(0.5, 0.5, 0.5);

    int n = -1;
    // Straight down, the ray meets the edge shared by both triangles. It cannot be told whether
    // that is one crossing or two, so no side is given.
    EXPECT_EQ(KXUNKNOWNSIDE, c.shell.CountRayIntersection(n, centre, KxVec3(0, -1, 0), nullptr, nullptr, KXFALSE));
    // One step after straight down: elevation -90 + 30 = -60 degrees, azimuth 95 degrees. From the
    // centre this ray reaches y = 0 near (0.475, 0, 0.788), well away from the diagonal, and
    // crosses a single triangle.
    const double a = -M_PI / 3.0, b = 95.0 * M_PI / 180.0;
    const KxVec3 second(cos(a) * cos(b), sin(a), cos(a) * sin(b));
    EXPECT_EQ(KXINSIDE, c.shell.CountRayIntersection(n, centre, second, nullptr, nullptr, KXFALSE));
    EXPECT_EQ(1, n);

    KXSIDE side = KXOUTSIDE;
    KxRecordingOutput recorded;
    side = c.shell.CheckInsideSolid(centre, nullptr, nullptr, KXFALSE);
    // An undecided direction is no error, so the solid test moves on to the next one without
    // printing anything.
    EXPECT_EQ("", recorded.Take());
    EXPECT_EQ(KXINSIDE, side);
}

// A small triangle facing the point with a corner exactly where trial direction k would
// leave it: that direction grazes the corner and cannot decide.
void AddCornerOnDirection(KxShell &shell, const KxVec3 &p, const KxVec3 &d)
{
    // Both u and w are perpendicular to the direction d, so the triangle lies square to the ray at
    // distance 2 with its first corner exactly on it. The direction d is expected to have unit
    // length.
    const KxVec3 u = KxUnitOrAsIs(d.GetArbitraryPerpendicularVector());
    const KxVec3 w = d ^ u;
    const KxVec3 corner = p + 2.0 * d;
    const KxVec3 tri[3] = {corner, corner + 0.1 * u, corner + 0.1 * w};
    shell.AddPolygonVertexH(3, tri);
}

// The trial directions repeat after 72 steps (12 elevations, 72 azimuths), so blocking the
// first 72 leaves all 256 tries undecided, while the 72nd direction alone still decides.
TEST(KxShellInsideSolid, GivesUpAfterEveryTrialDirectionIsUndecided)
{
    const KxVec3 p(0, 0, 0);
    for (int nBlocked : {71, 72}) {
        KxShell shell;
        double a = -M_PI / 2.0, b = 0.0;
        for (int k = 0; k < nBlocked; ++k) {
            AddCornerOnDirection(shell, p, KxVec3(cos(a) * cos(b), sin(a), cos(a) * sin(b)));
            // These steps must match the trial directions of CheckInsideSolid, or the triangles
            // block nothing. After 72 steps the elevation has made 72 x 30 / 360 = 6 full turns
            // and the azimuth 72 x 95 / 360 = 19, so the sequence is back at its start.
            a += M_PI / 6.0;
            b += 95.0 * M_PI / 180.0;
        }
        KXSIDE side = KXINSIDE;
        KxRecordingOutput recorded;
        side = shell.CheckInsideSolid(p, nullptr, nullptr, KXFALSE);
        const std::string out = recorded.Take();
        if (nBlocked == 72) {
            EXPECT_EQ(KXUNKNOWNSIDE, side);
            EXPECT_EQ("KxShell::IsInsideSolid\n  Could not determine inside/outside/boundary.\n", out);
        } else {
            // The loose triangles enclose nothing, so the test asks only that some side is given,
            // not which one.
            EXPECT_NE(KXUNKNOWNSIDE, side) << "the 72nd direction is still free";
            EXPECT_EQ("", out);
        }
    }
}

TEST(KxShellInsideSolid, EmptyShellIsOutside)
{
    KxShell shell;
    EXPECT_EQ(KXOUTSIDE, shell.CheckInsideSolid(KxVec3(0, 0, 0), nullptr, nullptr, KXFALSE));
    const KxShell::PolygonAndPosition near = shell.FindNearestPolygon(KxVec3(1, 2, 3));
    EXPECT_TRUE(near.plHd.IsNull());
    // The two searches differ when they find nothing: the nearest search returns the zero vector,
    // the ray search returns its own origin.
    KxExpectVec(KxVec3(0, 0, 0), near.pos, "nearest");
    const KxShell::PolygonAndPosition first = shell.FindFirstIntersection(KxVec3(1, 2, 3), KxVec3(0, 0, 1));
    EXPECT_TRUE(first.plHd.IsNull());
    KxExpectVec(KxVec3(1, 2, 3), first.pos, "first");
}

TEST(KxShellCountRay, ParityAndEarlyAnswers)
{
    CubeShell c;
    const struct {
        const char *name;
        KxVec3 org, dir;
        KXSIDE side;
        int count;
    } cases[] = {
        {"from inside", KxVec3(0.5, 0.5, 0.5), KxVec3(1, 0, 0), KXINSIDE, 1},
        {"through two faces", KxVec3(-1, 0.5, 0.5), KxVec3(1, 0, 0), KXOUTSIDE, 2},
        {"long direction", KxVec3(-1, 0.5, 0.5), KxVec3(7, 0, 0), KXOUTSIDE, 2},
        {"away from the box", KxVec3(-1, 0.5, 0.5), KxVec3(-1, 0, 0), KXOUTSIDE, 0},
        {"along a face plane onto an edge", KxVec3(-1, 0, 0.5), KxVec3(1, 0, 0), KXUNKNOWNSIDE, 0},
        {"onto a vertex", KxVec3(-1, -1, -1), KxVec3(1, 1, 1), KXUNKNOWNSIDE, 0},
        {"origin on a face", KxVec3(0.5, 0.5, 0), KxVec3(0, 0, 1), KXBOUNDARY, 0},
        {"origin on a face, parallel", KxVec3(0.5, 0.5, 0), KxVec3(1, 0, 0), KXBOUNDARY, 0},
    };
    for (const auto &k : cases) {
        // The count starts at -1 to show that it is written on each path. An undecided or boundary
        // answer leaves 0 there, not the crossings found so far.
        int n = -1;
        // Odd counts mean inside and even ones outside: one face is crossed from the centre, two
        // when the ray starts at x = -1 and passes right through. The length of the direction does
        // not matter.
        EXPECT_EQ(k.side, c.shell.CountRayIntersection(n, k.org, k.dir, nullptr, nullptr, KXFALSE)) << k.name;
        EXPECT_EQ(k.count, n) << k.name;
    }
}

TEST(KxShellCountRay, StoresAndSkippedPolygons)
{
    CubeShell c;
    c.shell.Encache();
    const KxVec3 centre(0.5, 0.5, 0.5), plusX(1, 0, 0), minusX(-1, 0, 0);
    KxShellPolygonStore onlyXLow(c.shell, 1, &c.cube.plg[4]);
    KxShellPolygonStore xFaces(c.shell);
    xFaces.Add(c.cube.plg[4]);
    xFaces.Add(c.cube.plg[5]);
    const struct {
        const char *name;
        const KxShellPolygonStore *limit, *exclude;
        KxVec3 dir;
        int count;
    } cases[] = {
        {"restricted, away", &onlyXLow, nullptr, plusX, 0},
        {"restricted, towards", &onlyXLow, nullptr, minusX, 1},
        {"excluded", nullptr, &xFaces, plusX, 0},
        {"excluded other", nullptr, &onlyXLow, plusX, 1},
        {"restricted and excluded", &onlyXLow, &xFaces, minusX, 0},
    };
    for (const auto &k : cases) {
        int n = -1;
        // A limiting store admits only its own polygons and an excluding store removes its own.
        // When a polygon is in both, the exclusion wins, as the last row shows with 0.
        c.shell.CountRayIntersection(n, centre, k.dir, k.limit, k.exclude, KXFALSE);
        EXPECT_EQ(k.count, n) << k.name;
    }

    int n = -1;
    // Leaving out the one face the ray would cross gives count 0, and so outside, although the
    // point is the centre. The side describes the polygons that were counted, not the whole solid.
    EXPECT_EQ(KXOUTSIDE, c.shell.CountRayIntersection(n, centre, plusX, c.cube.plg[5], KXFALSE));
    EXPECT_EQ(0, n);
    EXPECT_EQ(KXOUTSIDE, c.shell.CountRayIntersection(n, centre, plusX, c.shell.GetPolygonIdFromHandle(c.cube.plg[5]), KXFALSE));
    EXPECT_EQ(0, n);
    for (int skipNone : {0, 1}) {
        n = -1;
        // A null handle and the id -1 both stand for leaving out nothing, so the face is counted
        // again.
        const KXSIDE side =
            (skipNone == 0 ? c.shell.CountRayIntersection(n, centre, plusX, PlHd(), KXFALSE) : c.shell.CountRayIntersection(n, centre, plusX, -1, KXFALSE));
        EXPECT_EQ(KXINSIDE, side) << skipNone;
        EXPECT_EQ(1, n) << skipNone;
    }
}

TEST(KxShellCountRay, StoreWithoutShellAdmitsNoneAndExcludesNone)
{
    CubeShell c;
    const KxShellPolygonStore unbound;
    int n = -1;
    KxRecordingOutput recorded;
    c.shell.CountRayIntersection(n, KxVec3(-1, 0.5, 0.5), KxVec3(1, 0, 0), &unbound, nullptr, KXFALSE);
    std::string out = recorded.Take();
    // Used as a limit, a store with no shell contains nothing, so no polygon is admitted and its
    // message is printed. Used as an exclusion it removes nothing, and both faces count.
    EXPECT_EQ(0, n);
    EXPECT_NE(std::string::npos, out.find("IsIncluded\n  KxShell hasn't been set!\n"));
    c.shell.CountRayIntersection(n, KxVec3(-1, 0.5, 0.5), KxVec3(1, 0, 0), nullptr, &unbound, KXFALSE);
    EXPECT_EQ(2, n);
}

TEST(KxShellCountRay, VerboseOutputNamesCrossingsAndBadPolygons)
{
    KxShell shell;
    const KxVec3 quad[4] = {KxVec3(0, 0, 1), KxVec3(1, 0, 1), KxVec3(1, 1, 1), KxVec3(0, 1, 1)};
    const PlHd face = shell.AddPolygonVertexH(4, quad);
    // Three points on one line span no plane, so the ray cannot be tested against this polygon and
    // it is reported and skipped.
    const KxVec3 line[3] = {KxVec3(0, 0, 2), KxVec3(1, 0, 2), KxVec3(2, 0, 2)};
    shell.AddPolygonVertexH(3, line);
    shell.Encache();
    int n = -1;
    KxRecordingOutput recorded;
    shell.CountRayIntersection(n, KxVec3(0.5, 0.5, 0), KxVec3(0, 0, 1), nullptr, nullptr, KXTRUE);
    const std::string out = recorded.Take();
    const std::string f = "%10.6lf %10.6lf %10.6lf";
    // The search key is asked from the shell rather than written as a number, so the test depends
    // on the layout of the text but not on how keys are handed out.
    std::string want = "Intersect Key=" + std::to_string(shell.GetSearchKey(face)) + ",Id=0,(" + KxVec3(0.5, 0.5, 1).Txt(f.c_str()) + ")\nnVtx=4\n";
    for (const KxVec3 &p : quad) {
        want += std::string("(") + p.Txt(f.c_str()) + ")\n";
    }
    want += "KxShell::CountRayIntersection\n  Skipping Bad polygon\nCounter=1\n";
    EXPECT_EQ(want, out);
    EXPECT_EQ(1, n);
}

TEST(KxShellShootRay, NearestHitOnFacesEdgesAndVertices)
{
    CubeShell c;
    c.shell.Encache();
    const std::vector<PlHd> &f = c.cube.plg;
    const struct {
        const char *name;
        KxVec3 org, vec;
        PlHd hit;
        KxVec3 at;
    } cases[] = {
        {"face", KxVec3(0.5, 0.5, -1), KxVec3(0, 0, 3), f[0], KxVec3(0.5, 0.5, 0)},
        {"face from inside", KxVec3(0.5, 0.5, 0.5), KxVec3(0, 0, 3), f[1], KxVec3(0.5, 0.5, 1)},
        {"end exactly on the face", KxVec3(0.5, 0.5, -1), KxVec3(0, 0, 1), PlHd(), KxVec3()},
        {"too short", KxVec3(0.5, 0.5, -1), KxVec3(0, 0, 0.5), PlHd(), KxVec3()},
        {"start exactly on the face", KxVec3(0.5, 0.5, 0), KxVec3(0, 0, -1), PlHd(), KxVec3()},
        {"edge: first polygon of the two", KxVec3(-1, -1, 0.5), KxVec3(3, 3, 0), f[2], KxVec3(0, 0, 0.5)},
        {"vertex: first polygon of the three", KxVec3(-1, -1, -1), KxVec3(3, 3, 3), f[0], KxVec3(0, 0, 0)},
        {"miss", KxVec3(2, 2, -1), KxVec3(0, 0, 3), PlHd(), KxVec3()},
    };
    for (const auto &k : cases) {
        const KxVec3 untouched(7, 7, 7);
        KxVec3 at = untouched;
        // The second vector is a displacement, not an end point, and hits at either end do not
        // count: from z = -1 a vector of length 1 stops exactly on the bottom face and finds
        // nothing.
        EXPECT_EQ(k.hit, c.shell.ShootRayH(at, k.org, k.vec)) << k.name;
        // On a miss the position argument must keep what the caller had in it, so only the
        // returned handle tells whether it is valid.
        KxExpectVec(k.hit.IsNull() ? untouched : k.at, at, k.name);
        at = untouched;
        // The variant that returns an id must name the same polygon, with -1 in place of the null
        // handle.
        EXPECT_EQ(k.hit.IsNull() ? -1 : c.shell.GetPolygonIdFromHandle(k.hit), c.shell.ShootRay(at, k.org, k.vec)) << k.name;
    }
}

TEST(KxShellShootRay, AllHitsKeepStorageOrderAndSharedEdgesCountTwice)
{
    CubeShell c;
    const std::vector<PlHd> &f = c.cube.plg;
    KxArray<KxVec3> pos;
    KxArray<PlHd> plg;
    // ShootFiniteRay takes two end points where ShootRayH takes a start and a displacement. This
    // segment enters through the edge at x = 0, y = 0 and leaves through the one at x = 1, y = 1.
    ASSERT_EQ(KXOK, c.shell.ShootFiniteRay(pos, plg, KxVec3(-1, -1, 0.5), KxVec3(2, 2, 0.5)));
    const PlHd wantPlg[4] = {f[2], f[3], f[4], f[5]};
    // Positions run parallel to the polygons and follow storage order, so entry and exit alternate
    // here. A caller who wants the nearest hit must compare distances.
    const KxVec3 wantPos[4] = {KxVec3(0, 0, 0.5), KxVec3(1, 1, 0.5), KxVec3(0, 0, 0.5), KxVec3(1, 1, 0.5)};
    ASSERT_EQ(4, plg.GetN());
    ASSERT_EQ(4, pos.GetN());
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(wantPlg[i], plg[i]) << i;
        KxExpectVec(wantPos[i], pos[i], std::to_string(i));
    }

    KxArray<KxVec3> hits;
    // An old entry is put in first: the query has to replace the contents of the array, not add to
    // them.
    hits.AppendItem(KxVec3(9, 9, 9));
    c.shell.ShootRay(hits, KxVec3(-1, -1, 0.5), KxVec3(3, 3, 0));
    ASSERT_EQ(4, hits.GetN());
    for (int i = 0; i < 4; ++i) {
        KxExpectVec(wantPos[i], hits[i], std::to_string(i));
    }

    // A segment that hits nothing still empties both arrays, which hold four entries from the call
    // above.
    ASSERT_EQ(KXOK, c.shell.ShootFiniteRay(pos, plg, KxVec3(5, 5, 5), KxVec3(6, 6, 6)));
    EXPECT_EQ(0, pos.GetN());
    EXPECT_EQ(0, plg.GetN());
}

// Positions are fetched into a buffer of 256 without heap work; larger polygons must still
// be hit by every query.
TEST(KxShellShootRay, PolygonsOfAnySizeAreHit)
{
    // The sizes lie just below, at and just above the buffer length, plus one far beyond it.
    for (int n : {255, 256, 257, 1000}) {
        KxShell shell;
        const PlHd disc = KxMakeTestDisc(shell, n, 1.0);
        const KxVec3 org(0.1, 0.2, -1), at(0.1, 0.2, 0);
        KxVec3 hit;
        EXPECT_EQ(disc, shell.ShootRayH(hit, org, KxVec3(0, 0, 2))) << n;
        KxExpectVec(at, hit, "ShootRayH");
        KxArray<KxVec3> pos;
        KxArray<PlHd> plg;
        shell.ShootFiniteRay(pos, plg, org, KxVec3(0.1, 0.2, 1));
        ASSERT_EQ(1, plg.GetN()) << n;
        EXPECT_EQ(disc, plg[0]) << n;
        shell.ShootRay(pos, org, KxVec3(0, 0, 2));
        ASSERT_EQ(1, pos.GetN()) << n;
        KxExpectVec(at, pos[0], "all hits");
        const KxShell::PolygonAndPosition first = shell.FindFirstIntersection(org, KxVec3(0, 0, 1));
        EXPECT_EQ(disc, first.plHd) << n;
        KxExpectVec(at, first.pos, "first crossing");
        // A ray just outside the rim misses.
        EXPECT_TRUE(shell.ShootRayH(hit, KxVec3(1.01, 0, -1), KxVec3(0, 0, 2)).IsNull()) << n;
    }
}

TEST(KxShellShootRay, InfiniteRayIsClippedToTheGrownBox)
{
    CubeShell c;
    const std::vector<PlHd> &f = c.cube.plg;
    const struct {
        const char *name;
        KxVec3 org, dir;
        std::vector<PlHd> hits;
    } cases[] = {
        {"through the box", KxVec3(0.5, 0.5, -5), KxVec3(0, 0, 1), {f[0], f[1]}},
        {"backwards through the box", KxVec3(0.5, 0.5, 5), KxVec3(0, 0, -1), {f[0], f[1]}},
        {"from inside", KxVec3(0.5, 0.5, 0.5), KxVec3(0, 0, 1), {f[1]}},
        {"from inside, short direction", KxVec3(0.5, 0.5, 0.5), KxVec3(0, 0, -0.01), {f[0]}},
        {"outside, pointing away", KxVec3(0.5, 0.5, 5), KxVec3(0, 0, 1), {}},
        {"line missing the box", KxVec3(5, 5, 5), KxVec3(1, 0, 0), {}},
    };
    for (const auto &k : cases) {
        KxArray<KxVec3> pos;
        KxArray<PlHd> plg;
        pos.AppendItem(KxVec3());
        // The ray runs forward only, so from inside just one face is hit, and a direction of
        // length 0.01 reaches as far as a long one. Hits keep storage order even when the ray
        // comes from above and meets face 1 first.
        EXPECT_EQ(KXOK, c.shell.ShootInfiniteRay(pos, plg, k.org, k.dir)) << k.name;
        ASSERT_EQ((long)k.hits.size(), plg.GetN()) << k.name;
        EXPECT_EQ(plg.GetN(), pos.GetN()) << k.name;
        for (long i = 0; i < plg.GetN(); ++i) {
            EXPECT_EQ(k.hits[(size_t)i], plg[i]) << k.name << " " << i;
        }
    }
}

TEST(KxShellShootRay, FirstIntersectionAheadOfTheOrigin)
{
    CubeShell c;
    const std::vector<PlHd> &f = c.cube.plg;
    const struct {
        const char *name;
        KxVec3 org, dir;
        PlHd hit;
        KxVec3 at;
    } cases[] = {
        {"from below", KxVec3(0.5, 0.5, -1), KxVec3(0, 0, 1), f[0], KxVec3(0.5, 0.5, 0)},
        {"from inside", KxVec3(0.5, 0.5, 0.5), KxVec3(0, 0, 1), f[1], KxVec3(0.5, 0.5, 1)},
        {"on a face", KxVec3(0.5, 0.5, 0), KxVec3(0, 0, 1), f[0], KxVec3(0.5, 0.5, 0)},
        {"sideways", KxVec3(-1, 0.5, 0.5), KxVec3(2, 0, 0), f[4], KxVec3(0, 0.5, 0.5)},
        {"pointing away", KxVec3(-1, 0.5, 0.5), KxVec3(-1, 0, 0), PlHd(), KxVec3(-1, 0.5, 0.5)},
    };
    for (const auto &k : cases) {
        // Unlike ShootRayH, this search counts a face on which the origin lies. On a miss it
        // returns a null handle together with the origin.
        const KxShell::PolygonAndPosition r = c.shell.FindFirstIntersection(k.org, k.dir);
        EXPECT_EQ(k.hit, r.plHd) << k.name;
        KxExpectVec(k.at, r.pos, k.name);
    }
}

TEST(KxShellShootRay, PlacedShellAndTrustedNormals)
{
    CubeShell c;
    c.shell.SetMatrix(Translation(KxVec3(10, 0, 0)));
    KxVec3 at;
    EXPECT_EQ(c.cube.plg[0], c.shell.ShootRayH(at, KxVec3(10.5, 0.5, -1), KxVec3(0, 0, 3)));
    KxExpectVec(KxVec3(10.5, 0.5, 0), at, "placed");
    // The ray that would hit the cube before the move now passes it by.
    EXPECT_TRUE(c.shell.ShootRayH(at, KxVec3(0.5, 0.5, -1), KxVec3(0, 0, 3)).IsNull());
    // Back to the original place, since the rows below use the unplaced coordinates.
    c.shell.SetMatrix(Translation(KxVec3(0, 0, 0)));

    // A trusted normal along x turns the bottom face's plane into x = 0, which a ray along z
    // never crosses; a zero normal is never trusted.
    const struct {
        KXBOOL trust;
        KxVec3 normal;
        bool hitsBottom;
    } cases[] = {
        {KXFALSE, KxVec3(1, 0, 0), true},
        {KXTRUE, KxVec3(1, 0, 0), false},
        {KXTRUE, KxVec3(0, 0, -1), true},
        {KXTRUE, KxVec3(0, 0, 0), true},
    };
    for (const auto &k : cases) {
        c.shell.SetTrustPolygonNormal(k.trust);
        c.shell.SetNormalOfPolygon(c.cube.plg[0], k.normal);
        // The ray keeps x = 0.5 all the way, so it is parallel to the plane x = 0 that the wrong
        // normal produces and loses the bottom face. With the flag off, or with a zero normal, the
        // plane is taken from the vertices and the face is hit.
        const bool hits = (c.cube.plg[0] == c.shell.ShootRayH(at, KxVec3(0.5, 0.5, -1), KxVec3(0, 0, 3)));
        EXPECT_EQ(k.hitsBottom, hits) << k.trust << " " << Txt(k.normal);
        EXPECT_EQ(k.hitsBottom, c.cube.plg[0] == c.shell.FindFirstIntersection(KxVec3(0.5, 0.5, -1), KxVec3(0, 0, 1)).plHd);
    }
}

// A two-vertex polygon and a collinear triangle inside the cube have no plane: every query
// skips them and answers as for the cube alone.
TEST(KxShellShootRay, PolygonsWithoutAPlaneAreSkipped)
{
    CubeShell c;
    // Both shapes pass through the cube's centre, right in the way of the rays shot below, so a
    // query that did not skip them could report them.
    const KxVec3 two[2] = {KxVec3(0.2, 0.5, 0.5), KxVec3(0.8, 0.5, 0.5)};
    const KxVec3 line[3] = {KxVec3(0.5, 0.2, 0.5), KxVec3(0.5, 0.5, 0.5), KxVec3(0.5, 0.8, 0.5)};
    c.shell.AddPolygonVertexH(2, two);
    c.shell.AddPolygonVertexH(3, line);
    KxRecordingOutput recorded;
    EXPECT_EQ(KXINSIDE, c.shell.CheckInsideSolid(KxVec3(0.3, 0.4, 0.6), nullptr, nullptr, KXFALSE));
    KxVec3 at;
    // The ray runs along the two-vertex polygon. It also starts exactly on the face x = 0, which
    // does not count as a hit, so the face x = 1 is the answer.
    EXPECT_EQ(c.cube.plg[5], c.shell.ShootRayH(at, KxVec3(0.0, 0.5, 0.5), KxVec3(2, 0, 0)));
    EXPECT_EQ(c.cube.plg[1], c.shell.FindFirstIntersection(KxVec3(0.5, 0.5, 0.25), KxVec3(0, 0, 1)).plHd);
    KxArray<KxVec3> pos;
    KxArray<PlHd> plg;
    c.shell.ShootInfiniteRay(pos, plg, KxVec3(0.5, 0.5, -3), KxVec3(0, 0, 1));
    EXPECT_EQ(2, plg.GetN());
    std::string out = recorded.Take();
    // The skipping is silent unless the verbose flag is passed, as in the call below.
    EXPECT_EQ("", out);
    int n = -1;
    c.shell.CountRayIntersection(n, KxVec3(0.3, 0.4, 0.6), KxVec3(1, 0, 0), nullptr, nullptr, KXTRUE);
    out = recorded.Take();
    EXPECT_EQ(2u, CountOf(out, "Skipping Bad polygon"));
    EXPECT_EQ(1, n);
}

TEST(KxShellNearestPolygon, VertexFaceAndEdgeCandidates)
{
    CubeShell c;
    const std::vector<PlHd> &f = c.cube.plg;
    const struct {
        const char *name;
        KxVec3 p;
        PlHd plHd;
        KxVec3 at;
    } cases[] = {
        {"beyond a corner: first polygon using it", KxVec3(1.5, 1.5, 1.5), f[1], KxVec3(1, 1, 1)},
        {"above the top face", KxVec3(0.5, 0.5, 2), f[1], KxVec3(0.5, 0.5, 1)},
        {"just inside the bottom", KxVec3(0.3, 0.6, 0.1), f[0], KxVec3(0.3, 0.6, 0)},
        {"beyond an edge", KxVec3(0.5, -1, -1), f[0], KxVec3(0.5, 0, 0)},
        {"beside a side face", KxVec3(-3, 0.25, 0.75), f[4], KxVec3(0, 0.25, 0.75)},
    };
    // Without stored normals the faces are fitted; with them the plain search projects onto
    // the plane of the stored normal through the centre.
    for (bool stored : {false, true}) {
        if (stored) {
            // The normals stay in the shell, so the cases run once without them and once with them
            // and must give the same answers.
            KxStoreOutwardNormals(c.shell, c.cube);
        }
        for (const auto &k : cases) {
            for (KXBOOL high : {KXFALSE, KXTRUE}) {
                const KxShell::PolygonAndPosition r = (high == KXTRUE ? c.shell.FindNearestPolygonHighPrecision(k.p) : c.shell.FindNearestPolygon(k.p));
                // When several polygons are equally near, the first in storage order is reported:
                // (1, 1, 1) belongs to faces 1, 3 and 5 and gives face 1, while the edge below
                // (0.5, -1, -1) belongs to faces 0 and 2 and gives face 0.
                EXPECT_EQ(k.plHd, r.plHd) << k.name << " high " << high << " stored " << stored;
                KxExpectVec(k.at, r.pos, k.name);
            }
        }
    }
}

TEST(KxShellStarShape, ConvexShellAroundInsideAndOutsidePoints)
{
    CubeShell c;
    int mark = 100;
    for (VtHd v : c.cube.vtx) {
        // Each vertex gets a different number, so the check after the call notices values that
        // were swapped as well as values that were lost.
        c.shell.GetVertex(v)->freeAttribute4 = mark++;
    }
    const struct {
        KxVec3 p;
        KXBOOL star;
    } cases[] = {
        {KxVec3(0.5, 0.5, 0.5), KXTRUE},
        {KxVec3(0.1, 0.8, 0.3), KXTRUE},
        {KxVec3(3, 0.5, 0.5), KXFALSE},
        {KxVec3(-2, -2, -2), KXFALSE},
    };
    for (const auto &k : cases) {
        // From a point inside a convex shell no face hides a vertex; from outside, the near faces
        // hide some of the far ones.
        EXPECT_EQ(k.star, c.shell.IsStarShape(k.p)) << Txt(k.p);
        mark = 100;
        for (VtHd v : c.cube.vtx) {
            EXPECT_EQ(mark++, c.shell.GetVertex(v)->freeAttribute4) << Txt(k.p);
        }
    }
}

// A box with a second, smaller box inside it: from a point between them the inner box hides
// part of the outer one.
TEST(KxShellStarShape, HiddenVertexIsNotStarShaped)
{
    KxShell shell;
    KxMakeTestCube(shell, 0.0, 4.0);
    // Asked before the inner box is added, so the change of answer below can come only from that
    // box. The line from here to the corner (4, 4, 4) then runs through the inner box from (1, 1,
    // 1) to (2, 2, 2).
    EXPECT_EQ(KXTRUE, shell.IsStarShape(KxVec3(0.5, 0.5, 0.5)));
    KxMakeTestCube(shell, 1.0, 2.0);
    EXPECT_EQ(KXFALSE, shell.IsStarShape(KxVec3(0.5, 0.5, 0.5)));
}

// Every vertex is in plain sight of the origin, but an edge of the near triangle (in x = 0)
// passes through the triangle that the origin spans with an edge of the far one (in z = 0).
TEST(KxShellStarShape, EdgeCrossingTheViewOfAnotherEdgeIsNotStarShaped)
{
    KxShell shell;
    const KxVec3 far[3] = {KxVec3(-1, 5, 0), KxVec3(1, 5, 0), KxVec3(0.5, 6, 0)};
    shell.AddPolygonVertexH(3, far);
    // The far triangle alone passes, although the origin lies in its plane.
    EXPECT_EQ(KXTRUE, shell.IsStarShape(KxVec3(0, 0, 0)));
    const KxVec3 nearTri[3] = {KxVec3(0, 2, -1), KxVec3(0, 2, 1), KxVec3(0, 3, 1)};
    // The edge from (0, 2, -1) to (0, 2, 1) cuts z = 0 at (0, 2, 0). The triangle from the origin
    // to (-1, 5, 0) and (1, 5, 0) covers x from -0.4 to 0.4 at y = 2, so the cut lies inside it.
    shell.AddPolygonVertexH(3, nearTri);
    EXPECT_EQ(KXFALSE, shell.IsStarShape(KxVec3(0, 0, 0)));
}

TEST(KxShellInsidePoint, TriangleCentroidAndConcavePolygon)
{
    KxShell shell;
    const KxVec3 tri[3] = {KxVec3(0, 0, 0), KxVec3(3, 0, 0), KxVec3(0, 3, 3)};
    const PlHd t = shell.AddPolygonVertexH(3, tri);
    // An L shape, for which the mean of the vertices will not do: it is about (1.67, 1.67, 0), in
    // the notch outside the polygon.
    const KxVec3 ell[6] = {KxVec3(0, 0, 0), KxVec3(4, 0, 0), KxVec3(4, 1, 0), KxVec3(1, 1, 0), KxVec3(1, 4, 0), KxVec3(0, 4, 0)};
    const PlHd l = shell.AddPolygonVertexH(6, ell);
    KxVec3 in;
    KxExpectVec(KxVec3(1, 1, 1), shell.GetArbitraryInsidePointOfPolygon(in, t), "centroid");
    // The result is written to the argument, and a reference to that same argument is returned.
    EXPECT_EQ(&in, &shell.GetArbitraryInsidePointOfPolygon(in, l));
    EXPECT_EQ(KXINSIDE, KxCheckInsidePolygon3(in, 6, ell)) << Txt(in);
}

// Random points against an analytic answer, kept away from the surface: a placed, rotated
// box and a sphere of triangles (inside its inscribed radius or outside its circumradius).
TEST(KxShellInsideSolid, RandomPointsAgreeWithAnalyticShapes)
{
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> u(-2.0, 2.0);

    KxShell box;
    KxMakeTestCube(box, -1.0, 1.0);
    KxMatrix4x4 place;
    place.LoadIdentity();
    place.Translate(KxVec3(0.3, -0.2, 0.1));
    place.Rotate(KxAtt3(0.4, 0.3, 0.2));
    box.SetMatrix(place);
    KxMatrix4x4 toBox = place;
    // The placement maps box coordinates to the outside frame, so its inverse brings a random
    // point back to where the box is simply -1..1 on each axis.
    toBox.Invert();

    KxShell sphere;
    KxMakeTestSphere(sphere, 16, 10, 1.5);
    // The flat facets lie inside the sphere; this radius, about 1.40, allows for 10 divisions one
    // way and 16 the other. With the margin, points between about 1.38 and 1.52 from the origin
    // are left out, as the exact sphere cannot tell their side of the mesh.
    const double inscribed = 1.5 * cos(M_PI / 10) * cos(M_PI / 16), margin = 0.02;

    int nBox = 0, nSphere = 0;
    for (int i = 0; i < 400; ++i) {
        const KxVec3 p(u(rng), u(rng), u(rng));
        KxVec3 local;
        toBox.Mul(local, p, 1.0);
        // In box coordinates the largest absolute coordinate decides alone: below 1 is inside,
        // above 1 outside.
        const double depth = fmax(fabs(local.x), fmax(fabs(local.y), fabs(local.z)));
        if (fabs(depth - 1.0) > margin) {
            EXPECT_EQ(depth < 1.0 ? KXINSIDE : KXOUTSIDE, box.CheckInsideSolid(p, nullptr, nullptr, KXFALSE)) << Txt(p);
            ++nBox;
        }
        const double r = p.GetLength();
        if (r < inscribed - margin || r > 1.5 + margin) {
            EXPECT_EQ(r < 1.5 ? KXINSIDE : KXOUTSIDE, sphere.CheckInsideSolid(p, nullptr, nullptr, KXFALSE)) << Txt(p);
            ++nSphere;
        }
    }
    // Makes sure that the margins did not filter out most of the 400 points.
    EXPECT_GT(nBox, 300);
    EXPECT_GT(nSphere, 300);
}

}  // namespace
