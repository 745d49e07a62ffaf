// The geometry operations that keep points in growing arrays, when storage runs out: each
// failure is answered and reported, and leaves the caller's data as it was.

#include <gtest/gtest.h>

#include <math.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/kxplane.h"
#include "base/tests/kxallocationfailure.h"
#include "base/tests/kxrecordingoutput.h"
#include "geometry/kxclip.h"
#include "geometry/kxpolygonpenetration.h"
#include "geometry/kxsword.h"
#include "geometry/kxtracelinesegment.h"
#include "geometry/kxtriangulateconvexpolygon.h"
#include "geometry/kxuniquecolorassignmentutil.h"

namespace {

// An operation on data that a case owns: setUp puts the data in its starting state, run
// answers whether the operation succeeded, and state writes out everything it may change.
struct Operation {
    const char *name;
    // Called again before each attempt, with no limit on allocations, so it must undo whatever the
    // attempt before it did.
    std::function<void()> setUp;
    std::function<bool()> run;
    // Compared as text, so a change that the text does not show goes unnoticed.
    std::function<std::string()> state;
};

// Runs the operation with 0, 1, 2, ... allocations allowed until it succeeds; every failure
// before must be reported and leave the state as it was, and the success must give what a
// run with plenty of memory gives. The number of failures.
long FailuresBeforeSuccess(const Operation &op)
{
    // The reference run: its state is what the first success under a limit has to reproduce.
    op.setUp();
    EXPECT_TRUE(op.run()) << "with plenty of memory";
    const std::string wanted = op.state();
    long failures = 0;
    // The bound only ends the loop for an operation that goes on failing; that ends in ADD_FAILURE
    // below.
    for (long allowed = 0; allowed < 1000; ++allowed) {
        SCOPED_TRACE(allowed);
        op.setUp();
        // Taken before the limit is set, so that building this text does not fall into the limited
        // stretch.
        const std::string before = op.state();
        // A new recorder for each attempt, so that the report of an earlier failure cannot stand
        // in for a missing one.
        KxRecordingOutput recorded;
        kxAllocationsBeforeFailure = allowed;
        const bool succeeded = op.run();
        // Lifted before anything is checked, since state and the messages of the checks need
        // memory of their own.
        kxAllocationsBeforeFailure = -1;
        if (succeeded) {
            EXPECT_EQ(wanted, op.state());
            // Here failures equals allowed: an operation that first succeeds with 3 allocations
            // has failed with 0, 1 and 2, and the answer is 3.
            return failures;
        }
        ++failures;
        EXPECT_NE("", recorded.Take()) << "a failure is reported";
        EXPECT_EQ(before, op.state());
        // EXPECT_EQ records a difference but carries on, so this test ends the loop; otherwise a
        // damaged state could be reported anew on each further pass.
        if (before != op.state()) {
            return failures;
        }
    }
    ADD_FAILURE() << "never succeeded";
    return failures;
}

// Serves two- and three-dimensional points alike by writing x and y only; a z is not part of the
// text. The line end keeps two lists written one after the other apart.
template <class V>
void Write(std::ostringstream &out, const V *p, long n)
{
    for (long i = 0; i < n; ++i) {
        out << " (" << p[i].x << " " << p[i].y << ")";
    }
    out << "\n";
}

// Puts into text what the slicer shows of itself: the pieces with their corners, ids and overlap
// answer, then the log of new vertices. The failure checks for the slicer rest on this text.
std::string Pieces(const KxSword &sword)
{
    std::ostringstream out;
    for (int k = 0; k < sword.GetNumPolygon(); ++k) {
        const int n = sword.GetNumVertexOfPolygon(k);
        const KxVec3 *p = sword.GetPolygon(k);
        const int *ids = sword.GetVertexIdList(k);
        // Gives the text a definite number even where the call below does not set one.
        int overlapping = -1;
        out << "piece " << k << (sword.IsFromOverlappingPolygon3(k, overlapping) == KXTRUE ? " inside " : " ") << overlapping << ":";
        for (int i = 0; i < n; ++i) {
            // A piece without an id list is written with 0, which Numbers never gives, as it
            // counts from 1.
            out << " (" << p[i].x << " " << p[i].y << " " << p[i].z << " #" << (ids != nullptr ? ids[i] : 0) << ")";
        }
        out << "\n";
    }
    for (int i = 0; i < sword.GetNumNewVertex(); ++i) {
        const KxSwordNewVertexLog *log = sword.GetNewVertexLog(i);
        out << "new " << log->newVertexId << " on " << log->edgeVertexId1 << "-" << log->edgeVertexId2 << "\n";
    }
    return out.str();
}

// A regular polygon of n corners around (cx, cy) in the XY plane, numbered from 1.
std::vector<KxVec3> Ring(int n, double cx, double cy, double r)
{
    std::vector<KxVec3> p;
    for (int i = 0; i < n; ++i) {
        // Starts at (cx + r, cy) and runs counter-clockwise; the first corner is not repeated at
        // the end. Ring(8, 0, 0, 1) begins with (1, 0) and then about (0.707, 0.707).
        p.push_back(KxVec3(cx + r * cos(i * 6.283185307179586 / n), cy + r * sin(i * 6.283185307179586 / n), 0.0));
    }
    return p;
}

// A comb in the XY plane: teeth rising from y = 0 to y = 2 between gaps, so that the line
// y = 1 crosses it many times.
std::vector<KxVec3> Comb(int teeth)
{
    std::vector<KxVec3> p = {KxVec3(0, -1, 0), KxVec3(2 * teeth, -1, 0)};
    // Goes from the last tooth back to the first, so that the outline runs counter-clockwise after
    // the base edge. Comb(6) has 2 + 6 * 4 = 26 corners, and y = 1 meets two sides of each tooth,
    // 12 crossings in all.
    for (int t = teeth - 1; t >= 0; --t) {
        p.push_back(KxVec3(2 * t + 1.5, 0, 0));
        p.push_back(KxVec3(2 * t + 1.5, 2, 0));
        p.push_back(KxVec3(2 * t + 0.5, 2, 0));
        p.push_back(KxVec3(2 * t + 0.5, 0, 0));
    }
    return p;
}

std::vector<int> Numbers(size_t n)
{
    std::vector<int> ids;
    for (size_t i = 0; i < n; ++i) {
        ids.push_back((int)i + 1);
    }
    return ids;
}

// A sawtooth standing in the plane y = 0 across the plane z = 0 more than 16 times, whose
// crossings near the square [-1, 1]^2 of z = 0 lie on its border: the polygons straddle each
// other's planes without an obvious crossing.
std::vector<KxVec3> Sawtooth(void)
{
    std::vector<KxVec3> p;
    // Points half a unit apart from x = -10 to x = -2 with z changing sign each time: 17 points
    // and 16 crossings, the last point at z = 1.
    for (int i = 0; i <= 16; ++i) {
        p.push_back(KxVec3(-10 + 0.5 * i, 0, i % 2 == 0 ? 1 : -1));
    }
    // The falling edge from x = -1.5 to -0.5 meets z = 0 at x = -1 and the rising one from 0.5 to
    // 1.5 at x = 1, exactly on the square's border. Between them the outline stays at z = -1, so
    // it does not cross inside the square.
    for (const KxVec3 &v : {KxVec3(-1.5, 0, 1), KxVec3(-0.5, 0, -1), KxVec3(0.5, 0, -1), KxVec3(1.5, 0, 1)}) {
        p.push_back(v);
    }
    // The signs are swapped against the first run, so the edge from (1.5, 0, 1) to (2, 0, -1)
    // crosses as well.
    for (int i = 0; i <= 16; ++i) {
        p.push_back(KxVec3(2 + 0.5 * i, 0, i % 2 == 0 ? -1 : 1));
    }
    // Closes the outline well below the teeth; the last edge, back up to z = 1 at x = -10, adds
    // one more crossing, which makes 36.
    p.push_back(KxVec3(10, 0, -5));
    p.push_back(KxVec3(-10, 0, -5));
    return p;
}

class GeometryUnderFailingAllocator : public testing::Test {
protected:
    // Lifts the limit even when a test leaves an attempt before the line that does so, so that it
    // does not carry over into the next test.
    void TearDown() override { kxAllocationsBeforeFailure = -1; }
};

TEST_F(GeometryUnderFailingAllocator, ClippingKeepsTheCallersPointsOnFailure)
{
    const std::vector<KxVec3> ring = Ring(24, 0, 0, 1);
    std::vector<KxVec2> star;
    for (int i = 0; i < 16; ++i) {
        // Radii of 2 and 0.5 in turn make a star with eight tips, which starBox just encloses.
        const double r = (i % 2 == 0 ? 2.0 : 0.5), a = i * 6.283185307179586 / 16;
        star.push_back(KxVec2(r * cos(a), r * sin(a)));
    }
    const KxConstArrayMask<KxVec2> starMask((long)star.size(), star.data());
    const KxRectTemplate<KxVec2> starBox(KxVec2(-2, -2), KxVec2(2, 2));
    // Inline room for two points only, so that longer results have to ask for storage.
    KxArray<KxVec2, 2, long> ins, outs;
    KxArray<KxVec3> clipped;
    const auto twoLists = [&] {
        std::ostringstream out;
        Write(out, ins.GetArray(), ins.GetN());
        Write(out, outs.GetArray(), outs.GetN());
        return out.str();
    };
    // The point (7, 7) lies outside starBox and off the segment, so it cannot be a result of the
    // clip: if a failing clip clears, replaces or extends the list, the text changes.
    const auto fillLists = [&] {
        ins.Set(1, nullptr);
        ins[0] = KxVec2(7, 7);
        outs.Set(0, nullptr);
    };
    // The segment across the star is inside it from about x = -0.92 to x = 0.70, which leaves one
    // stretch inside and two outside.
    const Operation cases[] = {
        {"a segment across a star", fillLists, [&] { return KxClipLineByPolygon(ins, outs, KxVec2(-3, 0.1), KxVec2(3, 0.2), starMask, starBox) == KXOK; },
         twoLists},
        {"a ring at a near plane",
         [&] {
             clipped.Set(1, nullptr);
             clipped[0] = KxVec3(7, 7, 7);
         },
         [&] { return KxClipPolygonWithNearZ(clipped, (long)ring.size(), ring.data(), 0.0, KXTRUE) == KXOK; },
         [&] {
             std::ostringstream out;
             Write(out, clipped.GetArray(), clipped.GetN());
             return out.str();
         }},
    };
    for (const Operation &c : cases) {
        SCOPED_TRACE(c.name);
        // At least one failure is demanded, because a case that never needed storage would pass
        // without having tested anything.
        EXPECT_LT(0, FailuresBeforeSuccess(c));
    }
}

TEST_F(GeometryUnderFailingAllocator, PenetrationOfManyCrossingsIsAnsweredOrFails)
{
    const std::vector<KxVec3> saw = Sawtooth();
    const std::vector<KxVec3> square = {KxVec3(-1, -1, 0), KxVec3(1, -1, 0), KxVec3(1, 1, 0), KxVec3(-1, 1, 0)};
    KXLINEPENETRATION pen = KXOVERLAPPING;  // an answer the operation never gives
    const Operation op{"sawtooth and square", [&] { pen = KXOVERLAPPING; },
                       [&] { return KxGetPolygonPenetration(pen, (long)saw.size(), saw.data(), (long)square.size(), square.data()) == KXOK; },
                       [&] { return std::to_string((int)pen); }};
    EXPECT_LT(0, FailuresBeforeSuccess(op));
    // Comparing states alone would not notice a run that reports success without setting pen, as
    // both texts would then show the starting value.
    EXPECT_NE(KXOVERLAPPING, pen);
}

TEST_F(GeometryUnderFailingAllocator, SlicerKeepsItsPiecesOnFailure)
{
    // The cutter is centred at (0.5, 0.2) with radius 0.6 and so reaches to x = -0.1, a little
    // over the cut at x = 0, and overlaps both halves of the ring.
    const std::vector<KxVec3> ring = Ring(12, 0, 0, 1), comb = Comb(6), cutter = Ring(10, 0.5, 0.2, 0.6);
    const std::vector<KxVec3> octagon = Ring(8, 0, 0, 1);
    const std::vector<int> ringIds = Numbers(ring.size()), combIds = Numbers(comb.size()), octagonIds = Numbers(octagon.size());
    // An upright rectangle in the plane x = 0.2, taller and longer than the ring, so it passes
    // through the half with positive x only.
    const std::vector<KxVec3> wall = {KxVec3(0.2, -3, -1), KxVec3(0.2, 3, -1), KxVec3(0.2, 3, 1), KxVec3(0.2, -3, 1)};
    KxSword sword;
    // The ring cut in two at x = 0, so that later cuts find two pieces and a log.
    const auto halvedRing = [&] {
        // ASSERT_EQ returns from the function it stands in, which must return void: a failure here
        // leaves this lambda, not the whole test.
        ASSERT_EQ(KXOK, sword.SetInitialPolygon((long)ring.size(), ring.data(), ringIds.data()));
        ASSERT_EQ(KXOK, sword.Slash(KxPlane(KxVec3(0, 0, 0), KxVec3(1, 0, 0))));
    };
    const auto state = [&] { return Pieces(sword); };
    // The cases share one sword, so each setUp begins with SetInitialPolygon and none depends on
    // what the case before it left behind.
    const Operation cases[] = {
        {"a plane across both halves", halvedRing, [&] { return sword.Slash(KxPlane(KxVec3(0, 0.3, 0), KxVec3(0, 1, 0))) == KXOK; }, state},
        {"a line across both halves", halvedRing, [&] { return sword.Slash(KxVec2(0, -0.3), KxVec2(1, 0.1)) == KXOK; }, state},
        {"a polygon standing across one half", halvedRing, [&] { return sword.Slash((long)wall.size(), wall.data()) == KXOK; }, state},
        {"an overlapping polygon", halvedRing, [&] { return sword.SlashByOverlappingPolygon3((long)cutter.size(), cutter.data(), 5) == KXOK; }, state},
        {"a comb cut through its teeth", [&] { ASSERT_EQ(KXOK, sword.SetInitialPolygon((long)comb.size(), comb.data(), combIds.data())); },
         [&] { return sword.Slash(KxPlane(KxVec3(0, 1, 0), KxVec3(0, 1, 0))) == KXOK; }, state},
        {"triangles of both halves", halvedRing, [&] { return sword.Triangulate(KXCONVEXNIZE_DEFAULT) == KXOK; }, state},
        {"convex pieces of a comb", [&] { ASSERT_EQ(KXOK, sword.SetInitialPolygon((long)comb.size(), comb.data(), combIds.data())); },
         [&] { return sword.Convexnize(KXCONVEXNIZE_DEFAULT) == KXOK; }, state},
        {"a point on an edge of an octagon that fills its storage",
         [&] { ASSERT_EQ(KXOK, sword.SetInitialPolygon((long)octagon.size(), octagon.data(), octagonIds.data())); },
         [&] { return sword.FindAddSlashPointToNeighborPolygons(octagon[1], octagon[0], KxVec3(9, 9, 9), KxVec2(9, 9), 99, -1) == KXOK; }, state},
    };
    for (const Operation &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_LT(0, FailuresBeforeSuccess(c));
    }
}

TEST_F(GeometryUnderFailingAllocator, PolylineStaysAsItWasOnFailure)
{
    const std::vector<KxVec3> first = {KxVec3(0, 0, 0), KxVec3(1, 0, 0)};
    const std::vector<KxVec3> longer = Ring(20, 0, 0, 5);
    KxTraceLineSegment line;
    const auto state = [&] {
        std::ostringstream out;
        out << line.GetNumPoint() << " points, length " << line.GetTotalLength() << ", loop " << line.IsLoop() << ", at " << line.GetCurrentPosition().x << " "
            << line.GetCurrentPosition().y << ", segment " << line.GetCurrentSegment();
        return out.str();
    };
    // Moving to the middle of the only segment, (0.5, 0), takes the position away from the start,
    // so a failing call that resets it shows up in the state.
    const auto setFirstAndMove = [&] {
        ASSERT_EQ(KXOK, line.SetLineSegment((long)first.size(), first.data(), KXFALSE));
        ASSERT_EQ(KXOK, line.MoveByDistance(0.5));
    };
    const Operation cases[] = {
        {"a longer loop", setFirstAndMove, [&] { return line.SetLineSegment((long)longer.size(), longer.data(), KXTRUE) == KXOK; }, state},
        {"the lengths again",
         [&] {
             ASSERT_EQ(KXOK, line.SetLineSegment((long)longer.size(), longer.data(), KXFALSE));
             // A side of this ring is about 1.56 long, so a distance of 2.0 ends in the second
             // segment and the current segment is part of what must survive.
             ASSERT_EQ(KXOK, line.MoveByDistance(2.0));
         },
         [&] { return line.ResetLineSegment() == KXOK; }, state},
    };
    for (const Operation &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_LT(0, FailuresBeforeSuccess(c));
    }
}

TEST_F(GeometryUnderFailingAllocator, ColorTableStaysAsItWasOnFailure)
{
    std::unique_ptr<KxUniqueColorAssignmentUtil> made;
    KxColor given;
    // Sixteen colours fill a new table's own room: the next one needs storage.
    const auto fullTable = [&] {
        // A new object each time, since the class has no way to take a colour out of its table
        // again.
        made.reset(new KxUniqueColorAssignmentUtil);
        // Twelve palette colours and four made ones give sixteen. The made ones are greys of 64,
        // 191, 32 and 96, each halving the first of the widest gaps left by those before.
        for (int i = 0; i < 4; ++i) {
            ASSERT_EQ(KXOK, made->MakeNewColor(given));
        }
        // A colour that is neither in the palette nor among the made ones, so a failing call that
        // writes to given is seen.
        given.SetIntRGB(1, 2, 3);
    };
    const auto state = [&] {
        // The walk below marks colours as used, so it works on a copy and leaves the marks of the
        // real table alone. Those marks are cleared in the copy and so are not part of the text.
        KxUniqueColorAssignmentUtil copy = *made;
        copy.ClearUsed();
        std::ostringstream out;
        // FindUnused and Use together list the table in order; each pass marks at least the entry
        // just found, so the loop ends. Equal colours are written once.
        for (const KxUniqueColorAssignmentUtil::ColorInfo *info = copy.FindUnused(); info != nullptr; info = copy.FindUnused()) {
            out << " " << info->color.Ri() << "," << info->color.Gi() << "," << info->color.Bi();
            copy.Use(info->color);
        }
        out << " given " << given.Ri() << "," << given.Gi() << "," << given.Bi();
        return out.str();
    };
    const Operation cases[] = {
        {"a new colour", fullTable, [&] { return made->MakeNewColor(given) == KXOK; }, state},
        {"black in front", fullTable, [&] { return made->UseBlack() == KXOK; }, state},
        {"white in front", fullTable, [&] { return made->UseWhite() == KXOK; }, state},
        {"an unused colour once every one is taken",
         [&] {
             fullTable();
             // With all sixteen taken, GetUnused cannot answer from the table and has to go
             // through MakeNewColor, which needs room for a seventeenth.
             for (const KxUniqueColorAssignmentUtil::ColorInfo *info = made->FindUnused(); info != nullptr; info = made->FindUnused()) {
                 made->Use(info->color);
             }
         },
         [&] { return made->GetUnused(given) == KXOK; }, state},
    };
    for (const Operation &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_LT(0, FailuresBeforeSuccess(c));
    }
}

// A convex polygon is cut into all its triangles or, when memory runs out, into none: never
// a list whose index triples have slipped.
TEST_F(GeometryUnderFailingAllocator, ConvexTriangulationIsWholeOrEmpty)
{
    const std::vector<KxVec3> ring = Ring(40, 0.0, 0.0, 1.0);
    std::vector<KxVec2> flat;
    for (const KxVec3 &p : ring) {
        flat.push_back(KxVec2(p.x, p.y));
    }
    std::string triangles;
    // The triangulation returns a list and no result code, so success is read from its length: 40
    // corners give 38 triangles and 114 indices. The indices are also kept as text: an empty list
    // leaves the cleared string as it was, while a partial one counts as a changed state.
    const auto write = [&](const KxArray<long, 1> &indices) {
        std::ostringstream out;
        for (long i : indices) {
            out << " " << i;
        }
        triangles = out.str();
        return indices.GetN() == 3 * ((long)ring.size() - 2);
    };
    const Operation cases[] = {
        {"in the plane", [&] { triangles.clear(); },
         [&] { return write(KxTriangulateConvexPolygon(KxConstArrayMask<KxVec2>((long)flat.size(), flat.data()))); }, [&] { return triangles; }},
        {"in space", [&] { triangles.clear(); }, [&] { return write(KxTriangulateConvexPolygon(KxConstArrayMask<KxVec3>((long)ring.size(), ring.data()))); },
         [&] { return triangles; }},
    };
    for (const Operation &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_LT(0, FailuresBeforeSuccess(c));
    }
}

}  // namespace
