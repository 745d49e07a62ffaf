/*
 * Draws a scenery tree, its maps, or a single item or drawing element for the editor through
 * OpenGL. An item is placed by loading a model-view matrix through SetUpMatrix, which is state
 * shared by everything drawn here. The drawing methods therefore read the current matrix on entry,
 * compose placements onto it and load it again before they return. Draw and DrawMap recurse: the
 * scenery's frame is loaded before its children are drawn, and each child adds its own placement
 * to it.
 */
#include "render/kxglslsharedrenderer.h"
#include "scenery/kxscenery.h"

namespace {

KxMatrix4x4 EditPlaced(const KxMatrix4x4 &m, const KxSceneryItem &item)
{
    // Works on a copy, so the caller can go on placing other items from the same m. The result
    // takes item coordinates through the item's placement first and then through m.
    KxMatrix4x4 a = m;
    a.Multiply(item.pos, item.att);
    return a;
}

// The vari-colour 3D renderer alone gets m, so that a child starts from its owner's frame.
void SetVariColorModelView(const KxMatrix4x4 &m)
{
    KxGLSL3DRenderer *r = KxGLSLSharedVariColor3DRenderer();
    if (r != nullptr) {
        double columnOrder[16];
        SetUpMatrix::ToColumnOrder(columnOrder, m);
        // The matrix is a uniform of the renderer's program, so the renderer has to be in use
        // while it is set.
        KxGLSLUse3DRenderer(r);
        KxGLSLSet3DRendererModelViewdv(r, columnOrder);
        KxGLSLEndUse3DRenderer(r);
    }
}

void DrawGrid(const KxElevationGrid &grid, double colorScaleR)
{
    // The cache is built on the first draw and kept for later ones.
    if (grid.IsCached() != KXTRUE) {
        grid.MakeCache(colorScaleR, KXFALSE);
    }
    grid.DrawFastFillOnly(colorScaleR);
}

// Each item of a list placed in the frame b, then its own (empty) editor drawing.
template <class T, class DrawFn>
void PlaceEach(const KxListContainer<T> &list, const KxMatrix4x4 &b, DrawFn draw)
{
    for (const KxListItem<T> *i = list.GetFirst(); i != nullptr; i = i->GetNext()) {
        // Starts from b for each item, so placements don't add up along the list.
        SetUpMatrix::SetUp(i->value.pos, i->value.att, b);
        draw(i->value);
    }
}

void DrawPicture(const Kx2DDrawing &drw, const double scale[3], KXBOOL horizontal)
{
    drw.Draw(scale[0], scale[1], scale[2], KXTRUE, horizontal, KXFALSE, KXFALSE, KXFALSE, KXFALSE, -1.0, nullptr);
}

}  // namespace

// The flags f5 to f11 each switch one kind of item on. Here f1, f2 and f4 are only handed to the
// children, and f3 counts only together with f12. Children are visited whatever the flags are, so
// each one decides by the same flags.
void KxScenery::Draw(KXBOOL f1, KXBOOL f2, KXBOOL f3, KXBOOL f4, KXBOOL f5, KXBOOL f6, KXBOOL f7, KXBOOL f8, KXBOOL f9, KXBOOL f10, KXBOOL f11, KXBOOL f12)
{
    const KxMatrix4x4 s = SetUpMatrix::GetCurrent();
    const KxMatrix4x4 b = EditPlaced(s, *this);
    if (f12 == KXTRUE && f3 == KXTRUE) {
        SetUpMatrix::SetDirect(b);
    }
    if (f5 == KXTRUE) {
        PlaceEach(shlList, b, [](const KxSceneryShell &shl) { shl.Draw(KXFALSE, KXFALSE, KXFALSE); });
    }
    if (f6 == KXTRUE) {
        for (const EvgItem *g = evgList.GetFirst(); g != nullptr; g = g->GetNext()) {
            SetUpMatrix::SetUp(g->value.pos, g->value.att, b);
            DrawGrid(g->value.evg, colorScale[0]);
        }
    }
    if (f7 == KXTRUE) {
        for (const DrwItem *d = sbdList.GetFirst(); d != nullptr; d = d->GetNext()) {
            SetUpMatrix::SetUp(d->value.pos, d->value.att, b);
            DrawPicture(d->value.drw, colorScale, KXFALSE);
        }
    }
    if (f8 == KXTRUE) {
        PlaceEach(rgnList, b, [](const KxSceneryRectRegion &rgn) { rgn.Draw(); });
    }
    if (f9 == KXTRUE) {
        PlaceEach(gndList, b, [](const KxSceneryGndObj &gnd) { gnd.Draw(KXFALSE, KXFALSE, KXFALSE); });
    }
    if (f10 == KXTRUE) {
        PlaceEach(airList, b, [](const KxSceneryAir &air) { air.Draw(KXFALSE, KXFALSE, KXFALSE); });
    }
    if (f11 == KXTRUE) {
        PlaceEach(pstList, b, [](const KxSceneryPointSet &pst) { pst.Draw(); });
    }
    // The loops above leave the matrix of the last item drawn, so the scenery's own frame is
    // loaded again for the children. Each child puts back the matrix it found, which gives the
    // next sibling the same start.
    SetVariColorModelView(b);
    for (ScnItem *c = scnList.GetFirst(); c != nullptr; c = c->GetNext()) {
        c->value.Draw(f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12);
    }
    SetUpMatrix::SetDirect(s);
}

// Draws only the drawings in mapList, here and in the children; the three flags are just passed
// down.
void KxScenery::DrawMap(KXBOOL f1, KXBOOL f2, KXBOOL f3)
{
    KxGLSL3DRenderer *const flat = KxGLSLSharedFlat3DRenderer(), *const mono = KxGLSLSharedMonoColorShaded3DRenderer(),
                            *const vari = KxGLSLSharedVariColorShaded3DRenderer();
    SetUpGroundTexture({flat, mono, vari});
    const KxMatrix4x4 s = SetUpMatrix::GetCurrent();
    const KxMatrix4x4 b = EditPlaced(s, *this);
    // The scenery's own maps must come before the children: a child's DrawMap ends by switching
    // the texture off in these same shared renderers. A later sibling sets the texture up again
    // for itself.
    for (const DrwItem *d = mapList.GetFirst(); d != nullptr; d = d->GetNext()) {
        SetUpMatrix::SetDirect(EditPlaced(b, d->value));
        DrawPicture(d->value.drw, colorScale, KXTRUE);
    }
    SetVariColorModelView(b);
    for (ScnItem *c = scnList.GetFirst(); c != nullptr; c = c->GetNext()) {
        c->value.DrawMap(f1, f2, f3);
    }
    SetUpMatrix::SetDirect(s);
    // Leaves the shared renderers untextured, so that what is drawn next doesn't pick up the
    // ground texture.
    for (KxGLSL3DRenderer *r : {flat, mono, vari}) {
        if (r != nullptr) {
            KxGLSLUse3DRenderer(r);
            KxGLSLSet3DRendererTextureType(r, KXGLSL_TEX_TYPE_NONE);
            KxGLSLEndUse3DRenderer(r);
        }
    }
}

// Gives the matrix from the item's coordinates to those inside the topmost scenery. The placement
// of that topmost scenery, the one without an owner, is left out. The item must not be null.
KxMatrix4x4 KxScenery::GetItemFrame(const KxSceneryItem *item) const
{
    KxArray<const KxScenery *, 16> chain;
    for (const KxScenery *s = item->owner; s != nullptr && s->owner != nullptr; s = s->owner) {
        chain.AppendItem(s);
    }
    KxMatrix4x4 c;
    // The chain was gathered from the item upwards and is applied from the top down. For an item
    // in B, with B in A and A in the root, the chain is B, A and the result is A * B * item. An
    // item directly in the root has an empty chain: i starts at -1 and only the item's own
    // placement remains.
    for (long i = (long)chain.GetN() - 1; i >= 0; --i) {
        c.Multiply(chain[i]->pos, chain[i]->att);
    }
    return c.Multiply(item->pos, item->att);
}

// Draws elevation grids and 2D drawings; for an item of another kind nothing appears and the
// matrix is simply put back. The unnamed flags have no effect.
void KxScenery::DrawItem(const KxSceneryItem *item, KXBOOL, KXBOOL, KXBOOL, KXBOOL, KXBOOL, KXBOOL, KXBOOL)
{
    if (item == nullptr) {
        return;
    }
    const KxMatrix4x4 s = SetUpMatrix::GetCurrent();
    KxMatrix4x4 frame;
    KxMulMatrix(frame, s, GetItemFrame(item));  // in the camera's frame, as the other editor operations
    SetUpMatrix::SetDirect(frame);
    if (const KxSceneryElevationGrid *g = item->GetElevationGrid()) {
        DrawGrid(g->evg, colorScale[0]);
    } else if (const KxScenery2DDrawing *d = item->Get2DDrawing()) {
        // A map is drawn lying flat, any other 2D drawing upright.
        DrawPicture(d->drw, colorScale, item->objType == MAP ? KXTRUE : KXFALSE);
    }
    SetUpMatrix::SetDirect(s);
}

namespace {

// A marker's item placed in the camera's frame as DrawItem places it; the marker itself is
// not drawn, and the camera model-view comes back.
void PlaceMarker(const KxScenery &scn, const KxSceneryItem *item)
{
    if (item == nullptr) {
        return;
    }
    const KxMatrix4x4 s = SetUpMatrix::GetCurrent();
    KxMatrix4x4 frame;
    KxMulMatrix(frame, s, scn.GetItemFrame(item));
    SetUpMatrix::SetDirect(frame);
    SetUpMatrix::SetDirect(s);
}

}  // namespace

void KxScenery::DrawItemAxis(const KxSceneryItem *item, const double &)
{
    PlaceMarker(*this, item);
}

void KxScenery::DrawItemStar(const KxSceneryItem *item)
{
    PlaceMarker(*this, item);
}

// The mode decides how consecutive points are joined. Four points give 3 segments as PLL, 2
// separate ones as LSQ and 4 as PLG, where the last point is joined to the first.
GLenum KxScenery::OutlineMode(Kx2DDrawingElement::OBJTYPE t)
{
    switch (t) {
    case Kx2DDrawingElement::PST:
        return GL_POINTS;
    case Kx2DDrawingElement::PLL:
        return GL_LINE_STRIP;
    case Kx2DDrawingElement::LSQ:
        return GL_LINES;
    case Kx2DDrawingElement::PLG:
        return GL_LINE_LOOP;
    case Kx2DDrawingElement::APL:
    case Kx2DDrawingElement::GQS:
    case Kx2DDrawingElement::QST:
    case Kx2DDrawingElement::QDR:
    case Kx2DDrawingElement::TRI:
        return GL_LINE_STRIP;
    }
    // Reached for a value outside the cases above, which is drawn as a closed loop.
    return GL_LINE_LOOP;
}

void KxScenery::Draw2DDrawingElement(const KxScenery2DDrawing *item, const Kx2DDrawingElement *elem, KXBOOL, KXBOOL outline, KXBOOL points) const
{
    KxMatrix4x4 t;
    KxGLSL3DRenderer *r = KxGLSLSharedVariColor3DRenderer();
    // The null tests stand before GetTransformation, so it is called only with an item. All of
    // this precedes any change of matrix, so returning here leaves nothing to restore.
    if (item == nullptr || elem == nullptr || r == nullptr || GetTransformation(t, item) != KXOK) {
        return;
    }
    const KxMatrix4x4 s = SetUpMatrix::GetCurrent();
    KxMatrix4x4 st;
    KxMulMatrix(st, s, t);
    SetUpMatrix::SetDirect(st);
    KxArray<float, 1> vtx;
    for (const KxVec2 &p : elem->pointList) {
        // Puts the 2D point in the plane its drawing lies in: (3,4) becomes (3,0,4) for a map and
        // (3,4,0) otherwise.
        KxSceneryGraphicCachePrimitiveTemplate::AppendVec3(vtx, item->objType == MAP ? KxVec3(p.x, 0.0, p.y) : KxVec3(p.x, p.y, 0.0));
    }
    const GLsizei n = (GLsizei)elem->pointList.GetN();
    KxGLSLUse3DRenderer(r);
    // The outline and the points are independent: with both flags set, the same vertices are drawn
    // twice. n counts points, not floats.
    if (outline == KXTRUE) {
        KxGLSLDrawPrimitiveVtxfv(r, OutlineMode(elem->elemType), n, vtx.GetArray());
    }
    if (points == KXTRUE) {
        KxGLSLDrawPrimitiveVtxfv(r, GL_POINTS, n, vtx.GetArray());
    }
    KxGLSLEndUse3DRenderer(r);
    SetUpMatrix::SetDirect(s);
}
