/*
 * Keeps the elements of a flat picture in an active and a frozen list and carries out the edits on
 * them. Edits of what is drawn, when made through the drawing, advance the change count, which the
 * drawing cache compares with its own copy; setters called on an element directly do not. The
 * boxes are not kept up by the edits and wait for RecomputeBoundingBox. Polygons are cut up by
 * TessellatePolygon, whose result Triangulate writes back into the element for good.
 */
#include "scenery/kx2ddrawing.h"

#include <unordered_map>

#include "base/kxprintf.h"
#include "geometry/kxboundingboxmaker2.h"
#include "geometry/kxpolygonshape.h"
#include "scenery/kxscenery.h"
#include "shell/kxshell2dtessellator.h"

KxListAllocator<Kx2DDrawingElement> Kx2DDrawing::elemAllocator(16);

// ---- Elements -----------------------------------------------------------------------------

Kx2DDrawingElement::Kx2DDrawingElement()
{
    color.SetIntRGBA(0, 0, 0, 255);
    secondColor.SetIntRGBA(0, 0, 0, 255);
    bbx[0].Set(0.0, 0.0);
    bbx[1].Set(0.0, 0.0);
}

void Kx2DDrawingElement::Initialize()
{
    visibleDist = 0.0;
    color = KxBlack();
    convex = KXTRUE;
    pointList.CleanUp();
    texCoordArray.CleanUp();
    texLabel.Set("");
    // The failed mark goes together with the manager and the handle: if it stayed, GetTextureUnit
    // would answer null for the next label without searching.
    texLookupFailed = KXFALSE;
    texMan = nullptr;
    texHd = KxTextureManager::Handle();
    specular = KXFALSE;
}

void Kx2DDrawingElement::SetPointList(const KxArray<KxVec2, 1> &p)
{
    // GetPointList hands out a reference to this same list, so a caller may pass it back.
    if (&p != &pointList) {
        pointList = p;
    }
}

void Kx2DDrawingElement::SetTexCoordArray(const KxArray<KxVec2, 1> &t)
{
    if (&t != &texCoordArray) {
        texCoordArray = t;
    }
}

const KxTextureManager::Unit *Kx2DDrawingElement::GetTextureUnit() const
{
    // The failed mark is tested before the manager because a failed search leaves texMan set and
    // texHd null.
    if (texLabel.Strlen() == 0 || KXTRUE == texLookupFailed) {
        return nullptr;
    }
    if (texMan != nullptr) {
        return texMan->GetTexture(texHd);
    }
    // A picture not yet in a scenery is not marked as failed, so a later call searches once the
    // owners are set.
    if (ownerDrawing == nullptr || ownerDrawing->ownerItem == nullptr || ownerDrawing->ownerItem->owner == nullptr) {
        return nullptr;
    }
    // Unlike a terrain grid's look-up, the manager is kept after a failed search.
    texMan = &ownerDrawing->ownerItem->owner->texMan;
    texHd = texMan->FindTextureFromLabel(texLabel);
    if (!texHd.IsNull()) {
        return texMan->GetTexture(texHd);
    }
    texLookupFailed = KXTRUE;
    return nullptr;
}

// ---- Drawing ------------------------------------------------------------------------------

Kx2DDrawing::Kx2DDrawing() : elemList(elemAllocator), frozenElemList(elemAllocator)
{
    bbx[0].Set(0.0, 0.0);
    bbx[1].Set(0.0, 0.0);
}

Kx2DDrawing::~Kx2DDrawing()
{
    DeleteCache();
    elemList.CleanUp();
    frozenElemList.CleanUp();
}

void Kx2DDrawing::Initialize()
{
    DeleteCache();
    elemList.CleanUp();
    pc2State = 0;
    pc2Element = nullptr;
    Changed();
}

Kx2DDrawing::ElemItem *Kx2DDrawing::CreateElement(Kx2DDrawingElement::OBJTYPE t)
{
    ElemItem *item = elemList.Create();
    if (item == nullptr) {
        return nullptr;
    }
    Kx2DDrawingElement &e = item->value;
    e.Initialize();
    e.elemType = t;
    e.ownerDrawing = this;
    e.listItem = item;
    e.searchKey = KxScenerySearchKeySeed++;
    Changed();
    return item;
}

KXRESULT Kx2DDrawing::DeleteElement(ElemItem *item)
{
    if (item == nullptr || (item->GetContainer() != &elemList && item->GetContainer() != &frozenElemList)) {
        return KXERR;
    }
    // Without this the reader would keep a pointer to a deleted element.
    if (pc2Element == item) {
        pc2Element = nullptr;
        pc2State = 0;
    }
    Changed();
    return (item->GetContainer() == &elemList) ? elemList.Delete(item) : frozenElemList.Delete(item);
}

KXRESULT Kx2DDrawing::FreezeElement(ElemItem *item)
{
    if (item == nullptr || item->GetContainer() != &elemList) {
        return KXERR;
    }
    Changed();
    return frozenElemList.TransferItem(item);
}

KXRESULT Kx2DDrawing::MeltElement(ElemItem *item)
{
    if (item == nullptr || item->GetContainer() != &frozenElemList) {
        return KXERR;
    }
    Changed();
    return elemList.TransferItem(item);
}

KXBOOL Kx2DDrawing::IsFrozen(const ElemItem *item) const
{
    if (item != nullptr && item->GetContainer() == &frozenElemList) {
        return KXTRUE;
    }
    if (item == nullptr || item->GetContainer() != &elemList) {
        KxPrintf("Kx2DDrawing::IsFrozen()\n");
        KxPrintf("  Attempted to access an item that does not belong to this drawing.\n");
    }
    return KXFALSE;
}

void Kx2DDrawing::DeleteFrozenElement()
{
    // No change mark is needed, as FillCache walks the active list only.
    frozenElemList.CleanUp();
}

KXRESULT Kx2DDrawing::SetPointList(Kx2DDrawingElement *elem, const KxArray<KxVec2, 1> &p)
{
    elem->SetPointList(p);
    elem->convex = KxCheckConvexByAngle2((long)elem->pointList.GetN(), elem->pointList.GetArray());
    Changed();
    return KXOK;
}

KXRESULT Kx2DDrawing::SetPointList(Kx2DDrawingElement *elem, long n, const KxVec2 p[])
{
    // When p is the element's own array the points stay as they are, whatever n says, and only the
    // convexity is worked out anew. Otherwise a negative n gives an empty list.
    if (p != elem->pointList.GetArray()) {
        elem->pointList.Set(n > 0 ? n : 0, p);
    }
    elem->convex = KxCheckConvexByAngle2((long)elem->pointList.GetN(), elem->pointList.GetArray());
    Changed();
    return KXOK;
}

KXRESULT Kx2DDrawing::SetColor(Kx2DDrawingElement *elem, const KxColor &c)
{
    elem->color = c;
    Changed();
    return KXOK;
}

KXRESULT Kx2DDrawing::SetSecondColor(Kx2DDrawingElement *elem, const KxColor &c)
{
    elem->secondColor = c;
    Changed();
    return KXOK;
}

KXRESULT Kx2DDrawing::SetVisibleDistance(Kx2DDrawingElement *elem, double d)
{
    elem->visibleDist = d;
    return KXOK;
}

void Kx2DDrawing::RecomputeBoundingBox()
{
    KxBoundingBoxMaker2 all;
    // The origin goes into the picture's box but not into an element's: the points (10, 20) and
    // (30, 5) alone give an element box of (10, 5) to (30, 20) and a picture box of (0, 0) to (30,
    // 20).
    all.Add(KxVec2(0.0, 0.0));
    for (ElemItem *i = elemList.GetFirst(); i != nullptr; i = i->GetNext()) {
        Kx2DDrawingElement &e = i->value;
        KxBoundingBoxMaker2 one;
        for (const KxVec2 &p : e.pointList) {
            one.Add(p);
            all.Add(p);
        }
        one.Get(e.bbx);
    }
    all.Get(bbx);
}

void Kx2DDrawing::TessellatePolygon(KxShell2dTessellator &tess, const KxArray<KxVec2, 1> &p, KxArray<long, 1> &corners)
{
    const long n = (long)p.GetN();
    KxShell2dTessellator::VertexHandleList vtx;
    tess.SetDomain(vtx, n, p.GetArray());
    // The tessellator names triangle corners by its own vertex handles, so this table leads from a
    // vertex's search key back to the index of the point in p.
    std::unordered_map<unsigned int, long> index;
    for (long i = 0; i < (long)vtx.GetN() && i < n; ++i) {
        index[tess.GetSearchKey(vtx[i])] = i;
    }
    tess.Tessellate(100, KXFALSE);
    for (const KxShell2dTessellator::TriangleItem *tri = tess.GetTriangleList().GetFirst(); tri != nullptr; tri = tri->GetNext()) {
        long corner[3];
        bool valid = true;
        for (int k = 0; k < 3; ++k) {
            const auto found = index.find(tess.GetSearchKey(tri->value.vtHd[k]));
            // Once one corner is unknown, valid stays false, which also keeps found from being
            // read at the end of the table; such a triangle is dropped whole.
            valid = valid && found != index.end();
            corner[k] = valid ? found->second : -1;
        }
        if (valid) {
            for (long c : corner) {
                corners.AppendItem(c);
            }
        }
    }
}

KXRESULT Kx2DDrawing::Triangulate(KxShell2dTessellator &tess, Kx2DDrawingElement *elem)
{
    const long n = (long)elem->pointList.GetN();
    // A polygon of three points is a triangle already and keeps its kind. One of six points that
    // is cut into four triangles ends as a TRI of 12 points.
    if (Kx2DDrawingElement::PLG == elem->elemType && n > 3) {
        const KxArray<KxVec2, 1> p = elem->pointList;
        // Texture coordinates survive only when there is one per point; otherwise triTex stays
        // empty and the old ones are discarded.
        const bool withTex = (long)elem->texCoordArray.GetN() == n;
        const KxArray<KxVec2, 1> t = elem->texCoordArray;
        KxArray<long, 1> corners;
        TessellatePolygon(tess, p, corners);
        KxArray<KxVec2, 1> triPoint, triTex;
        for (long k : corners) {
            triPoint.AppendItem(p[k]);
            if (withTex) {
                triTex.AppendItem(t[k]);
            }
        }
        elem->elemType = Kx2DDrawingElement::TRI;
        elem->pointList.MoveFrom(triPoint);
        elem->texCoordArray.MoveFrom(triTex);
    }
    Changed();
    return KXOK;
}

KXRESULT Kx2DDrawing::TriangulateAll()
{
    KxShell2dTessellator tess;
    for (ElemItem *i = elemList.GetFirst(); i != nullptr; i = i->GetNext()) {
        Triangulate(tess, &i->value);
    }
    // Triangulate has advanced the count for each element already, so three elements raise it by
    // four in all; the cache tests only whether the count differs.
    Changed();
    return KXOK;
}
