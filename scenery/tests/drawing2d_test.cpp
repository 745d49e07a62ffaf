/*
 * Checks the 2D picture container and its elements first, then the map and sign board items that
 * place such a picture in a scenery. Add builds elements through the drawing's own calls, Active
 * reads the active list back in order and TriangleArea measures a triangle list, so that the tests
 * can compare order, counts and areas. The later tests go through KxScenery, because the plane of
 * an item's box, the order of the map list and the texture manager depend on the owner. Nothing
 * here opens a window.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "base/tests/kxrecordingoutput.h"
#include "scenery/kx2ddrawing.h"
#include "scenery/kxscenery.h"

// Exact comparisons for the expectations; the values compared are set, not computed.
static bool operator==(const KxVec2 &a, const KxVec2 &b)
{
    return a.x == b.x && a.y == b.y;
}
// EXPECT_EQ compares inside gtest's own templates and finds these operators by argument lookup, so
// they stand in the global namespace beside the vector types and not in the anonymous one below.
static bool operator==(const KxVec3 &a, const KxVec3 &b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
static bool operator==(const KxColor &a, const KxColor &b)
{
    return a.Ri() == b.Ri() && a.Gi() == b.Gi() && a.Bi() == b.Bi() && a.Ai() == b.Ai();
}
// gtest prints the operands of a failed comparison through a stream operator when it finds one,
// and falls back to a dump of the raw bytes when it does not.
static std::ostream &operator<<(std::ostream &o, const KxVec2 &v)
{
    return o << "(" << v.x << ", " << v.y << ")";
}
static std::ostream &operator<<(std::ostream &o, const KxVec3 &v)
{
    return o << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

namespace {

typedef Kx2DDrawingElement E;

// Appends an element of type t. The points go in through SetPointList, which also settles the
// convexity, while the texture coordinates are written straight into their array, so their count
// may differ from the number of points. The drawing owns the element; the reference is good until
// the element is deleted, and it survives freezing and melting, on which the list tests rely.
Kx2DDrawingElement &Add(Kx2DDrawing &d, E::OBJTYPE t, std::vector<KxVec2> p, std::vector<KxVec2> tex = {})
{
    Kx2DDrawing::ElemItem *item = d.CreateElement(t);
    EXPECT_NE(nullptr, item);
    d.SetPointList(&item->value, (long)p.size(), p.data());
    item->value.texCoordArray.Set((long)tex.size(), tex.data());
    return item->value;
}

// FindNextElem(nullptr) yields the first active element and a null result ends the walk. Frozen
// elements are kept on a list of their own and do not turn up here.
std::vector<const Kx2DDrawingElement *> Active(const Kx2DDrawing &d)
{
    std::vector<const Kx2DDrawingElement *> v;
    for (const Kx2DDrawing::ElemItem *i = d.FindNextElem(nullptr); i != nullptr; i = d.FindNextElem(i)) {
        v.push_back(&i->value);
    }
    return v;
}

// Sums half the absolute cross product of each group of three points: (0, 0), (1, 0), (1, 1) gives
// u = (1, 0), v = (1, 1) and an area of 0.5. Because the absolute value is taken per triangle,
// opposite windings do not cancel, and triangles that overlap make the sum too large. One or two
// points left over at the end are ignored.
double TriangleArea(const KxArray<KxVec2, 1> &p)
{
    double a = 0.0;
    for (long i = 0; i + 2 < (long)p.GetN(); i += 3) {
        const KxVec2 u = p[i + 1] - p[i], v = p[i + 2] - p[i];
        a += std::fabs(u.x * v.y - u.y * v.x) / 2.0;
    }
    return a;
}

}  // namespace

// The drawing's box begins at the origin, the elements' own boxes do not: a runs from (5, 5), yet
// the drawing from (0, 0). While b is frozen its point (-30, 40) counts for nothing; once melted
// it pulls the minimum to x = -30, leaves the minimum y at 0 and lifts the maximum y to 40. An
// element without points gets a box of zeros.
TEST(Drawing2D, BoxesHoldTheOriginAndSkipFrozenElements)
{
    Kx2DDrawing d;
    Kx2DDrawingElement &a = Add(d, E::PLL, {{5, 5}, {10, 20}});
    Kx2DDrawingElement &b = Add(d, E::PST, {{-30, 40}});
    Kx2DDrawingElement &empty = Add(d, E::PST, {});
    d.FreezeElement(b.listItem);
    b.bbx[0].Set(7, 7);  // a frozen element keeps whatever box it had
    d.RecomputeBoundingBox();
    EXPECT_EQ(KxVec2(0, 0), d.bbx[0]);
    EXPECT_EQ(KxVec2(10, 20), d.bbx[1]);
    EXPECT_EQ(KxVec2(5, 5), a.bbx[0]);
    EXPECT_EQ(KxVec2(10, 20), a.bbx[1]);
    EXPECT_EQ(KxVec2(0, 0), empty.bbx[0]);
    EXPECT_EQ(KxVec2(0, 0), empty.bbx[1]);
    EXPECT_EQ(KxVec2(7, 7), b.bbx[0]);

    d.MeltElement(b.listItem);
    d.RecomputeBoundingBox();
    EXPECT_EQ(KxVec2(-30, 0), d.bbx[0]);
    EXPECT_EQ(KxVec2(10, 40), d.bbx[1]);
}

TEST(Drawing2D, FreezeMeltAndDeleteCheckTheList)
{
    Kx2DDrawing d, other;
    Kx2DDrawingElement &a = Add(d, E::PST, {{1, 1}});
    Kx2DDrawingElement &b = Add(d, E::PLL, {{2, 2}});
    Kx2DDrawingElement &c = Add(d, E::TRI, {{3, 3}});
    // An element of another drawing: the calls on d must refuse it with an error and leave d's
    // active list as it was.
    Kx2DDrawingElement &stranger = Add(other, E::PST, {{4, 4}});

    EXPECT_EQ(KXOK, d.FreezeElement(a.listItem));
    EXPECT_EQ(KXERR, d.FreezeElement(a.listItem));  // already frozen
    EXPECT_EQ(KXERR, d.MeltElement(b.listItem));    // active
    EXPECT_EQ(KXERR, d.FreezeElement(stranger.listItem));
    EXPECT_EQ(KXERR, d.DeleteElement(stranger.listItem));
    EXPECT_EQ((std::vector<const Kx2DDrawingElement *>{&b, &c}), Active(d));
    EXPECT_EQ(KXTRUE, d.IsFrozen(a.listItem));
    EXPECT_EQ(KXFALSE, d.IsFrozen(b.listItem));
    {
        // IsFrozen has no error value to return, so a foreign item yields KXFALSE together with a
        // message. The recorder lives in this block alone, so it holds the text of this one call.
        KxRecordingOutput rec;
        EXPECT_EQ(KXFALSE, d.IsFrozen(stranger.listItem));
        EXPECT_EQ("Kx2DDrawing::IsFrozen()\n  Attempted to access an item that does not belong to this drawing.\n", rec.Text());
    }

    EXPECT_EQ(KXOK, d.MeltElement(a.listItem));  // back at the end of the active list
    EXPECT_EQ((std::vector<const Kx2DDrawingElement *>{&b, &c, &a}), Active(d));
    // Null stands for the place after the end, so the backward search starts with the last
    // element, here the one just melted.
    EXPECT_EQ(&a, &d.FindPrevElem(nullptr)->value);

    d.FreezeElement(c.listItem);
    EXPECT_EQ(KXOK, d.DeleteElement(c.listItem));  // a frozen element can be deleted too
    EXPECT_EQ(0, d.frozenElemList.GetN());
    // At this point a and b are active and c is gone. Freezing b leaves one element on each list,
    // so the counts after Initialize show which of the two lists it emptied.
    d.FreezeElement(b.listItem);
    d.Initialize();  // active elements go, frozen ones stay
    EXPECT_EQ(0, d.elemList.GetN());
    EXPECT_EQ(1, d.frozenElemList.GetN());
    d.DeleteFrozenElement();
    EXPECT_EQ(0, d.frozenElemList.GetN());
}

TEST(Drawing2D, CreateResetsTheElementAndHandsOutSearchKeys)
{
    Kx2DDrawing d;
    Kx2DDrawingElement &a = Add(d, E::PLG, {{0, 0}, {1, 0}, {0, 1}});
    a.texLabel.Set("GRASS");
    a.specular = KXTRUE;
    d.SetColor(&a, KxColor(1, 0, 0, 1));
    a.visibleDist = 500;
    d.DeleteElement(a.listItem);  // the slot is reused without being built again
    // The seed is global and moves on with each element created, by other tests too, so it is read
    // just before the creation and compared relative to that: the new element takes the old value
    // and the seed advances by one.
    const unsigned int seed = KxScenerySearchKeySeed;
    Kx2DDrawing::ElemItem *item = d.CreateElement(E::APL);
    const Kx2DDrawingElement &b = item->value;
    EXPECT_EQ(E::APL, b.GetElemType());
    EXPECT_EQ(0, b.GetPointList().GetN());
    EXPECT_STREQ("", b.texLabel);
    EXPECT_EQ(KXFALSE, b.GetSpecular());
    EXPECT_EQ(KXTRUE, b.IsConvex());
    EXPECT_EQ(0.0, b.VisibleDist());
    EXPECT_EQ(KxBlack(), b.GetColor());
    EXPECT_EQ(seed, b.searchKey);
    EXPECT_EQ(seed + 1, KxScenerySearchKeySeed);
    EXPECT_EQ(&d, b.ownerDrawing);
    EXPECT_EQ(item, b.listItem);
}

// The arrow's last point (1, 1) is a notch: the cross products of its successive edges are 4, 1,
// -2 and 1, and the one negative turn makes it concave. For the square they all have the same
// sign.
TEST(Drawing2D, SetPointListSetsConvexity)
{
    struct Case {
        const char *name;
        std::vector<KxVec2> p;
        KXBOOL convex;
    } cases[] = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, KXTRUE},
        {"arrow", {{0, 0}, {2, 1}, {0, 2}, {1, 1}}, KXFALSE},
    };
    for (const Case &c : cases) {
        Kx2DDrawing d;
        Kx2DDrawingElement &e = Add(d, E::PLG, c.p);
        EXPECT_EQ(c.convex, e.IsConvex()) << c.name;
        EXPECT_EQ((long)c.p.size(), (long)e.GetPointList().GetN()) << c.name;
        // Source and destination are the same array here. Emptying or resizing the destination
        // before reading the source would lose the points, so the count has to come out unchanged.
        d.SetPointList(&e, e.pointList);  // its own array: kept as it is
        EXPECT_EQ((long)c.p.size(), (long)e.GetPointList().GetN()) << c.name;
    }
}

// The count tells whoever keeps something derived from the drawing that it is out of date. It must
// move for changes of elements, points and colours made through the drawing. It stays for the
// visible distance and the box, and for a setter called on the element itself, which goes past the
// drawing.
TEST(Drawing2D, ChangesOfWhatIsDrawnAdvanceTheChangeCount)
{
    struct Case {
        const char *name;
        std::function<void(Kx2DDrawing &, Kx2DDrawingElement &)> op;
        bool changes;
    } cases[] = {
        {"create", [](Kx2DDrawing &d, Kx2DDrawingElement &) { d.CreateElement(E::PST); }, true},
        {"delete", [](Kx2DDrawing &d, Kx2DDrawingElement &e) { d.DeleteElement(e.listItem); }, true},
        {"freeze", [](Kx2DDrawing &d, Kx2DDrawingElement &e) { d.FreezeElement(e.listItem); }, true},
        {"points", [](Kx2DDrawing &d, Kx2DDrawingElement &e) { d.SetPointList(&e, 0, nullptr); }, true},
        {"colour", [](Kx2DDrawing &d, Kx2DDrawingElement &e) { d.SetColor(&e, KxWhite()); }, true},
        {"second colour", [](Kx2DDrawing &d, Kx2DDrawingElement &e) { d.SetSecondColor(&e, KxWhite()); }, true},
        {"triangulate", [](Kx2DDrawing &d, Kx2DDrawingElement &) { d.TriangulateAll(); }, true},
        {"visible distance", [](Kx2DDrawing &d, Kx2DDrawingElement &e) { d.SetVisibleDistance(&e, 100.0); }, false},
        {"box", [](Kx2DDrawing &d, Kx2DDrawingElement &) { d.RecomputeBoundingBox(); }, false},
        {"element setter", [](Kx2DDrawing &, Kx2DDrawingElement &e) { e.SetSpecular(KXTRUE); }, false},
    };
    for (const Case &c : cases) {
        Kx2DDrawing d;
        Kx2DDrawingElement &e = Add(d, E::PLG, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        // Read after Add, whose own CreateElement and SetPointList calls advance the count as
        // well. Only a difference is looked for below, not a number of steps, as one operation may
        // advance it more than once.
        const unsigned long before = d.GetChangeCount();
        c.op(d, e);
        EXPECT_EQ(c.changes, d.GetChangeCount() != before) << c.name;
    }
}

// A polygon of n points becomes n - 2 triangles, or 3 * (n - 2) points: 6 for the square, 12 for
// the six-point L. Texture coordinates follow only when there is one for each point; three for
// four points are dropped. A polygon that already is a triangle keeps its type, and so does a
// quadrilateral strip. An area of -1 switches the area check off.
TEST(Drawing2D, TriangulateTurnsPolygonsIntoTriangleLists)
{
    const std::vector<KxVec2> square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const std::vector<KxVec2> uv4 = {{0, 0}, {0.5, 0}, {0.5, 0.5}, {0, 0.5}};
    struct Case {
        const char *name;
        E::OBJTYPE type;
        std::vector<KxVec2> p, tex;
        E::OBJTYPE typeAfter;
        long nPoint, nTex;
        double area;  // of the triangles, for TRI results
    } cases[] = {
        {"square", E::PLG, square, {}, E::TRI, 6, 0, 1.0},
        {"square with four coordinates", E::PLG, square, uv4, E::TRI, 6, 6, 1.0},
        {"square with three coordinates", E::PLG, square, {{0, 0}, {1, 0}, {1, 1}}, E::TRI, 6, 0, 1.0},
        {"L shape", E::PLG, {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, {}, E::TRI, 12, 0, 3.0},
        {"triangle", E::PLG, {{0, 0}, {1, 0}, {0, 1}}, {}, E::PLG, 3, 0, 0.5},
        {"quadrilateral", E::QDR, square, {}, E::QDR, 4, 0, -1},
    };
    for (const Case &c : cases) {
        Kx2DDrawing d;
        Kx2DDrawingElement &e = Add(d, c.type, c.p, c.tex);
        d.TriangulateAll();
        EXPECT_EQ(c.typeAfter, e.GetElemType()) << c.name;
        // Fatal, since the checks after it read the points by index and mean nothing with a wrong
        // count.
        ASSERT_EQ(c.nPoint, (long)e.GetPointList().GetN()) << c.name;
        EXPECT_EQ(c.nTex, (long)e.GetTexCoordArray().GetN()) << c.name;
        if (c.area >= 0) {
            EXPECT_NEAR(c.area, TriangleArea(e.GetPointList()), 1e-9) << c.name;
        }
        for (long i = 0; i < (long)e.GetTexCoordArray().GetN(); ++i) {
            // every texture coordinate stays with its point: here uv is half the point
            EXPECT_EQ(e.GetPointList()[i] / 2.0, e.GetTexCoordArray()[i]) << c.name << " " << i;
        }
    }
}

// The picture's box from (-1, 0) to (1, 2) is laid flat for a map, its y becoming the field's z,
// and stands upright for a sign board, its y staying y.
TEST(Drawing2D, ItemBoxLiesInTheMapOrSignBoardPlane)
{
    KxScenery scn;
    KxScenery2DDrawing &map = scn.CreateMap()->value;
    KxScenery2DDrawing &sbd = scn.CreateSignBoard()->value;
    EXPECT_EQ(KxSceneryItem::MAP, map.GetObjType());
    EXPECT_EQ(KxSceneryItem::SIGNBOARD, sbd.GetObjType());
    EXPECT_EQ(&map, map.Get2DDrawing());
    EXPECT_EQ(nullptr, scn.Get2DDrawing());
    for (KxScenery2DDrawing *item : {&map, &sbd}) {
        Add(item->GetDrawing(), E::PLL, {{-1, 0}, {1, 2}});
        item->RecomputeBoundingBox();
    }
    KxVec3 box[2];
    map.GetBoundingBox(box);
    EXPECT_EQ(KxVec3(-1, 0, 0), box[0]);
    EXPECT_EQ(KxVec3(1, 0, 2), box[1]);
    sbd.GetBoundingBox(box);
    EXPECT_EQ(KxVec3(-1, 0, 0), box[0]);
    EXPECT_EQ(KxVec3(1, 2, 0), box[1]);

    // With the board moved to z = -5 the scenery's box joins z = -5 from the board, z = 2 from the
    // map and y = 2 from the board, so each item has to be taken in at its own place.
    sbd.pos.Set(0, 0, -5);
    scn.RecomputeBoundingBox();
    EXPECT_EQ(KxVec3(-1, 0, -5), scn.bbx[0]);
    EXPECT_EQ(KxVec3(1, 2, 2), scn.bbx[1]);
}

// The map is given an active element, a frozen one and a tag before the lists are emptied. The
// sign board created next must show none of them, and its back pointers must name the new item and
// its scenery.
TEST(Drawing2D, ReusedMapSlotStartsEmpty)
{
    KxScenery scn;
    KxScenery2DDrawing &map = scn.CreateMap()->value;
    Kx2DDrawingElement &e = Add(map.GetDrawing(), E::PST, {{1, 1}});
    Add(map.GetDrawing(), E::PST, {{2, 2}});
    map.GetDrawing().FreezeElement(e.listItem);
    map.tag.Set("OLD");
    scn.DeleteList(&scn);
    KxScenery2DDrawing &again = scn.CreateSignBoard()->value;
    EXPECT_EQ(KxSceneryItem::SIGNBOARD, again.GetObjType());
    EXPECT_EQ(0, again.GetDrawing().elemList.GetN());
    EXPECT_EQ(0, again.GetDrawing().frozenElemList.GetN());
    EXPECT_STREQ("", again.GetTag());
    EXPECT_EQ(&again, again.GetDrawing().ownerItem);
    EXPECT_EQ(&scn, again.owner);
}

// The order comes from a work list whose first entry is taken out by moving the last into its
// place: taking the root leaves A and B, B moves to the front and comes next, then A, which adds
// its own child. The root's sign board must not appear among the maps.
TEST(Drawing2D, MapListTakesTheRootThenChildrenThroughTheWorkList)
{
    KxScenery root;
    KxScenery &a = root.CreateChildScenery()->value;
    KxScenery &b = root.CreateChildScenery()->value;
    KxScenery &a1 = a.CreateChildScenery()->value;
    const KxScenery2DDrawing *r0 = &root.CreateMap()->value;
    const KxScenery2DDrawing *r1 = &root.CreateMap()->value;
    const KxScenery2DDrawing *ma = &a.CreateMap()->value;
    const KxScenery2DDrawing *mb = &b.CreateMap()->value;
    const KxScenery2DDrawing *ma1 = &a1.CreateMap()->value;
    root.CreateSignBoard();
    KxArray<const KxScenery2DDrawing *, 16> list;
    list.AppendItem(nullptr);  // emptied first
    root.MakeListOfMap(list);
    // root, then B (the last child moves into the first place), then A, then A's child
    const std::vector<const KxScenery2DDrawing *> expect = {r0, r1, mb, ma, ma1};
    EXPECT_EQ(expect, std::vector<const KxScenery2DDrawing *>(list.begin(), list.end()));
}

// A failed search is remembered per element, so it is not repeated at each drawing. A texture
// added later therefore reaches only elements that have not been looked up yet, such as f. Where
// no search takes place, for want of a label or of a manager, the flag stays clear.
TEST(Drawing2D, MissingTextureIsLookedUpOnce)
{
    KxScenery scn;
    KxScenery2DDrawing &map = scn.CreateMap()->value;
    Kx2DDrawingElement &e = Add(map.GetDrawing(), E::PLG, {{0, 0}, {1, 0}, {0, 1}});
    EXPECT_EQ(nullptr, e.GetTextureUnit());  // no label
    EXPECT_EQ(KXFALSE, e.texLookupFailed);

    e.texLabel.Set("RUNWAY");
    EXPECT_EQ(nullptr, e.GetTextureUnit());
    EXPECT_EQ(KXTRUE, e.texLookupFailed);
    EXPECT_EQ(&scn.texMan, e.texMan);  // the manager is kept after a failed search
    const KxTextureManager::Handle h = scn.texMan.AddTexture(KxString("RUNWAY"));
    ASSERT_FALSE(h.IsNull());
    EXPECT_EQ(nullptr, e.GetTextureUnit());  // not searched again

    Kx2DDrawingElement &f = Add(map.GetDrawing(), E::PLG, {{0, 0}, {1, 0}, {0, 1}});
    f.texLabel.Set("RUNWAY");
    EXPECT_EQ(scn.texMan.GetTexture(h), f.GetTextureUnit());
    EXPECT_NE(nullptr, f.GetTextureUnit());

    Kx2DDrawing loose;  // a picture outside a scenery has no manager to ask
    Kx2DDrawingElement &g = Add(loose, E::PLG, {{0, 0}, {1, 0}, {0, 1}});
    g.texLabel.Set("RUNWAY");
    EXPECT_EQ(nullptr, g.GetTextureUnit());
    EXPECT_EQ(KXFALSE, g.texLookupFailed);
}
