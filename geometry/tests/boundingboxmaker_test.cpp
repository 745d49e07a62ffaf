#include <gtest/gtest.h>

#include "base/kxtolerance.h"
#include "geometry/kxboundingboxmaker2.h"
#include "geometry/kxboundingboxmaker3.h"

namespace {

void ExpectVec(const KxVec3 &expected, const KxVec3 &actual)
{
    EXPECT_EQ(expected.x, actual.x);
    EXPECT_EQ(expected.y, actual.y);
    EXPECT_EQ(expected.z, actual.z);
}

void ExpectVec(const KxVec2 &expected, const KxVec2 &actual)
{
    EXPECT_EQ(expected.x, actual.x);
    EXPECT_EQ(expected.y, actual.y);
}

TEST(BoundingBoxMaker, ClassNames)
{
    const KxBoundingBoxMaker2 box2;
    const KxBoundingBoxMaker3 box3;
    const KxWizard *wizards[] = {&box2, &box3};
    EXPECT_STREQ("KxBoundingBoxMaker2", wizards[0]->WhatItIs());
    EXPECT_STREQ("KxBoundingBoxMaker3", wizards[1]->WhatItIs());
}

TEST(BoundingBoxMaker, NewAndBegunBoxesAreEmptyAtTheOrigin)
{
    KxBoundingBoxMaker3 box;
    KxVec3 mn(9, 9, 9), mx(9, 9, 9);
    box.Get(mn, mx);
    ExpectVec(KxVec3(0, 0, 0), mn);
    ExpectVec(KxVec3(0, 0, 0), mx);
    // The first point replaces the empty box rather than joining the origin.
    box.Add(KxVec3(3, 4, 5));
    box.Get(mn, mx);
    ExpectVec(KxVec3(3, 4, 5), mn);
    ExpectVec(KxVec3(3, 4, 5), mx);
    EXPECT_EQ(0.0, box.GetDiagonalLength());
    ExpectVec(KxVec3(0, 0, 0), box.GetDimension());

    box.Begin();
    box.Get(mn, mx);
    ExpectVec(KxVec3(0, 0, 0), mn);
    ExpectVec(KxVec3(0, 0, 0), mx);
    box.Add(KxVec3(-1, 2, -3));
    ExpectVec(KxVec3(-1, 2, -3), box[0]);

    KxBoundingBoxMaker2 flat;
    ExpectVec(KxVec2(0, 0), flat[0]);
    flat.Add(KxVec2(7, -7));
    ExpectVec(KxVec2(7, -7), flat[0]);
    ExpectVec(KxVec2(7, -7), flat[1]);
}

TEST(BoundingBoxMaker, AddMakeAndRead)
{
    const KxVec3 p[4] = {KxVec3(1, 5, -2), KxVec3(-3, 2, 4), KxVec3(0, 7, 1), KxVec3(2, -1, 0)};
    KxBoundingBoxMaker3 box;
    box.Begin(KxVec3(100, 100, 100));
    box.Make(4, p);
    KxVec3 corners[2];
    box.Get(corners);
    ExpectVec(KxVec3(-3, -1, -2), corners[0]);
    ExpectVec(KxVec3(2, 7, 4), corners[1]);
    ExpectVec(KxVec3(2, 7, 4), box[5]);
    ExpectVec(KxVec3(5, 8, 6), box.GetDimension());
    ExpectVec(KxVec3(-0.5, 3, 1), box.Center());
    ExpectVec(KxVec3(-0.5, 3, 1), box.GetCenter());
    KxVec3 c;
    box.GetCenter(c);
    ExpectVec(KxVec3(-0.5, 3, 1), c);
    EXPECT_DOUBLE_EQ(sqrt(25.0 + 64.0 + 36.0), box.GetDiagonalLength());

    // Counted Add opens the box with its first point after Begin.
    KxBoundingBoxMaker3 added;
    added.Begin();
    added.Add(2, p + 2);
    added.Get(corners);
    ExpectVec(KxVec3(0, -1, 0), corners[0]);
    ExpectVec(KxVec3(2, 7, 1), corners[1]);
    added.Add(0, p);
    added.Add(-3, p);
    ExpectVec(KxVec3(0, -1, 0), added[0]);

    KxArray<KxVec3> array;
    array.Set(4, p);
    KxBoundingBoxMaker3 fromArray;
    fromArray.Make(array);
    ExpectVec(KxVec3(-3, -1, -2), fromArray[0]);
    ExpectVec(KxVec3(2, 7, 4), fromArray[1]);

    const KxVec2 q[3] = {KxVec2(1, 2), KxVec2(-1, 4), KxVec2(3, 0)};
    KxBoundingBoxMaker2 flat;
    flat.Make(3, q);
    KxVec2 mn, mx;
    flat.Get(mn, mx);
    ExpectVec(KxVec2(-1, 0), mn);
    ExpectVec(KxVec2(3, 4), mx);
    ExpectVec(KxVec2(4, 4), flat.GetDimension());
    KxVec2 fc;
    flat.GetCenter(fc);
    ExpectVec(KxVec2(1, 2), fc);
    ExpectVec(KxVec2(1, 2), flat.Center());
}

TEST(BoundingBoxMaker, EmptyMakeChangesNothing)
{
    const KxVec3 p[2] = {KxVec3(1, 1, 1), KxVec3(2, 3, 4)};
    KxBoundingBoxMaker3 box;
    box.Make(2, p);
    box.Make(0, p);
    box.Make(-1, p);
    KxArray<KxVec3> empty;
    box.Make(empty);
    ExpectVec(KxVec3(1, 1, 1), box[0]);
    ExpectVec(KxVec3(2, 3, 4), box[1]);
    // The first-point flag stayed clear: a new point joins the box.
    box.Add(KxVec3(0, 0, 0));
    ExpectVec(KxVec3(0, 0, 0), box[0]);
    ExpectVec(KxVec3(2, 3, 4), box[1]);

    KxBoundingBoxMaker2 flat;
    const KxVec2 q[1] = {KxVec2(5, 6)};
    flat.Make(1, q);
    flat.Make(0, q);
    KxArray<KxVec2> none;
    flat.Make(none);
    ExpectVec(KxVec2(5, 6), flat[0]);
    ExpectVec(KxVec2(5, 6), flat[1]);
}

// A list of the points, freed at the end of the scope.
template <class T>
class PointList {
public:
    PointList(std::initializer_list<T> points)
    {
        for (const T &p : points) {
            KxList<T> *node = new KxList<T>;
            node->value = p;
            top = (top == nullptr ? node : top->Append(node));
        }
    }
    ~PointList() { top->DeleteList(); }
    const KxList<T> *Item(long n) const { return top->Seek(n); }

private:
    KxList<T> *top = nullptr;
};

TEST(BoundingBoxMaker, ListItemAndItsSuccessors)
{
    const PointList<KxVec3> points{KxVec3(9, 9, 9), KxVec3(1, -2, 3), KxVec3(-1, 4, 0), KxVec3(0, 0, 5)};
    KxBoundingBoxMaker3 box;
    box.Make(points.Item(1));
    ExpectVec(KxVec3(-1, -2, 0), box[0]);
    ExpectVec(KxVec3(1, 4, 5), box[1]);
    box.Make(points.Item(3));
    ExpectVec(KxVec3(0, 0, 5), box[0]);
    ExpectVec(KxVec3(0, 0, 5), box[1]);
    box.Make(nullptr);
    ExpectVec(KxVec3(0, 0, 5), box[0]);

    const PointList<KxVec2> flat{KxVec2(3, 1), KxVec2(-2, 6)};
    KxBoundingBoxMaker2 flatBox;
    flatBox.Make(flat.Item(0));
    ExpectVec(KxVec2(-2, 1), flatBox[0]);
    ExpectVec(KxVec2(3, 6), flatBox[1]);
    flatBox.Make(nullptr);
    ExpectVec(KxVec2(3, 6), flatBox[1]);
}

TEST(BoundingBoxMaker, InsideTests)
{
    const KxVec3 p[2] = {KxVec3(0, 0, 1), KxVec3(2, 2, 3)};
    KxBoundingBoxMaker3 box;
    box.Make(2, p);
    const double in = 0.5 * KxTolerance, out = 2.0 * KxTolerance;
    const struct {
        KxVec3 p;
        KXBOOL inside, insideXY;
    } cases[] = {
        {KxVec3(1, 1, 2), KXTRUE, KXTRUE},         {KxVec3(2 + in, 1, 2), KXTRUE, KXTRUE}, {KxVec3(-in, 1, 3 + in), KXTRUE, KXTRUE},
        {KxVec3(2 + out, 1, 2), KXFALSE, KXFALSE}, {KxVec3(1, -out, 2), KXFALSE, KXFALSE}, {KxVec3(1, 1, 10), KXFALSE, KXTRUE},
        {KxVec3(1, 1, 1 - out), KXFALSE, KXTRUE},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.p.Txt());
        EXPECT_EQ(c.inside, box.IsInside(c.p));
        EXPECT_EQ(c.insideXY, box.IsInsideXY(c.p));
        EXPECT_EQ(c.insideXY, box.IsInsideXY(c.p.GetXY()));
    }
    // The plane point stands for (x, y, 0), which lies below this box.
    EXPECT_EQ(KXFALSE, box.IsInside(KxVec2(1, 1)));
    const KxVec3 ground[2] = {KxVec3(0, 0, -1), KxVec3(2, 2, 1)};
    box.Make(2, ground);
    EXPECT_EQ(KXTRUE, box.IsInside(KxVec2(1, 1)));

    KxBoundingBoxMaker2 flat;
    const KxVec2 q[2] = {KxVec2(0, 0), KxVec2(2, 2)};
    flat.Make(2, q);
    EXPECT_EQ(KXTRUE, flat.IsInside(KxVec2(2 + in, 0)));
    EXPECT_EQ(KXFALSE, flat.IsInside(KxVec2(2 + out, 0)));
    EXPECT_EQ(KXTRUE, flat.IsInside(KxVec3(1, 1, 100)));
}

// A stand-in for the mesh: positions through a transformation, handles it may reject.
class FakeShell {
public:
    KXRESULT GetVertexPosition(KxVec3 &pos, int vtHd) const
    {
        if (vtHd < 0 || vtHd >= 3) {
            return KXERR;
        }
        const KxVec3 stored[3] = {KxVec3(0, 0, 0), KxVec3(1, 2, 3), KxVec3(-1, 0, 1)};
        pos = stored[vtHd] + KxVec3(10, 0, 0);
        return KXOK;
    }
};

TEST(BoundingBoxMaker, MeshVertices)
{
    const FakeShell shell;
    KxBoundingBoxMaker3 box;
    const int handles[4] = {1, 7, 2, -1};
    box.Make(shell, 4, handles);
    ExpectVec(KxVec3(9, 0, 1), box[0]);
    ExpectVec(KxVec3(11, 2, 3), box[1]);

    // No vertex leaves an empty box at the origin that the next point opens.
    box.Make(shell, 0, handles);
    ExpectVec(KxVec3(0, 0, 0), box[0]);
    box.Add(KxVec3(5, 5, 5));
    ExpectVec(KxVec3(5, 5, 5), box[0]);
    const int rejected[1] = {9};
    box.Make(shell, 1, rejected);
    ExpectVec(KxVec3(0, 0, 0), box[1]);
}

}  // namespace
