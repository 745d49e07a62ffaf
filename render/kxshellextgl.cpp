/*
 * Fills the GPU buffers of an extended mesh from the arrays of its drawing buffer, tells whether
 * they are ready, and frees them. The buffers are units of one shared manager, and a set holds
 * only their handles. Each Remake function registers the handles still null and then hands over
 * the arrays, so that calling it again refills the same units. The functions cover separate groups
 * of handles, so a changed mesh needs each group that is drawn remade.
 */
#include "render/kxshellextgl.h"

namespace {

const long maxNumVtxPerVbo = 536870911;  // vertices per GPU buffer object

KxGLBufferManager &Manager(void)
{
    return KxGLBufferManager::GetSharedBufferManager();
}

// Registers a unit for a null handle; a registered one is kept and refilled.
void Register(KxShellExtVboSet::Handle &hd)
{
    if (hd.IsNull()) {
        hd = Manager().Create();
    }
}

// A handle whose unit the manager does not find counts as not ready, just like a unit in a state
// other than 1.
KXBOOL IsReady(KxShellExtVboSet::Handle hd)
{
    const KxGLBufferManager::Unit *unit = Manager().GetBufferUnit(hd);
    return (unit != nullptr && unit->GetState() == 1) ? KXTRUE : KXFALSE;
}

}  // namespace

// The destructor calls the shared manager, which therefore has to outlive every set.
KxShellExtVboSet::~KxShellExtVboSet()
{
    CleanUp();
}

// The one list that Initialize and CleanUp go through: a handle left out would be neither
// nullified nor deleted. Its length has to match numHandle, since missing entries would be null
// pointers that both of them dereference. An index outside the range gives null.
KxShellExtVboSet::Handle *KxShellExtVboSet::GetHandle(int i)
{
    Handle *const all[numHandle] = {
        &normalVtxHd,
        &roundVtxHd,
        &selectedVtxHd,
        &selectedVtxLineHd,
        &selectedPolygonHd,
        &edgeHd,
        &shrunkEdgeHd,
        &solidShadedPolygonHd,
        &solidUnshadedPolygonHd,
        &transparentShadedPolygonHd,
        &transparentUnshadedPolygonHd,
        &plainPolygonHd[0],
        &plainPolygonHd[1],
        &plainPolygonHd[2],
        &plainPolygonHd[3],
        &backFaceHd,
        &lightHd,
        &constEdgeHd,
        &selectedConstEdgeHd,
        &selectedConstEdgeArrowHeadHd,
        &selectedFaceGroupHd,
    };
    return (0 <= i && i < numHandle) ? all[i] : nullptr;
}

// Forgets the handles without deleting their units; on a set that owns units, call CleanUp
// instead, or nothing here can free them any more.
void KxShellExtVboSet::Initialize(void)
{
    for (int i = 0; i < numHandle; ++i) {
        GetHandle(i)->Nullify();
    }
}

void KxShellExtVboSet::CleanUp(void)
{
    for (int i = 0; i < numHandle; ++i) {
        Handle *hd = GetHandle(i);
        Manager().Delete(*hd);
        // Nullified so that a second CleanUp, such as the destructor's after an explicit one, does
        // not delete the same unit again.
        hd->Nullify();
    }
}

// Takes no handles from the source: two sets with the same handles would both delete the units.
// The copy needs its own Remake calls before it has buffers to draw.
KxHasShellExtVboSet::KxHasShellExtVboSet(const KxHasShellExtVboSet &) {}

// The target's buffers are deleted, as they were made for what it held before, and the source
// keeps its own. Assigning an object to itself keeps the buffers.
KxHasShellExtVboSet &KxHasShellExtVboSet::operator=(const KxHasShellExtVboSet &from)
{
    if (this != &from) {
        vboSet.CleanUp();
    }
    return *this;
}

// Gives a changeable set even from a const object, so that code which only reads a mesh can still
// make its buffers.
KxShellExtVboSet &KxHasShellExtVboSet::GetVboSet(void) const
{
    return vboSet;
}

// Works on the set passed in, not on vboSet, as the other Remake functions do. These units hold
// positions only, so their colour has to come from elsewhere when they are drawn.
void KxHasShellExtVboSet::RemakeNormalVertexVbo(KxShellExtVboSet &set, const KxShellExtDrawingBuffer &buf) const
{
    Register(set.normalVtxHd);
    Register(set.roundVtxHd);
    Manager().MakeVtx(set.normalVtxHd, KxGL::PRIMITIVE_POINTS, buf.normalVtxBuf, maxNumVtxPerVbo);
    Manager().MakeVtx(set.roundVtxHd, KxGL::PRIMITIVE_POINTS, buf.roundVtxBuf, maxNumVtxPerVbo);
}

void KxHasShellExtVboSet::RemakeSelectedVertexVbo(KxShellExtVboSet &set, const KxShellExtDrawingBuffer &buf) const
{
    Register(set.selectedVtxHd);
    Register(set.selectedVtxLineHd);
    Manager().MakeVtxCol(set.selectedVtxHd, KxGL::PRIMITIVE_POINTS, buf.selectedVtxBuf, buf.selectedVtxColBuf, maxNumVtxPerVbo);
    Manager().MakeVtxCol(set.selectedVtxLineHd, KxGL::PRIMITIVE_LINES, buf.selectedVtxLineVtxBuf, buf.selectedVtxLineColBuf, maxNumVtxPerVbo);
}

// Makes the edges, faces, back faces and light points together. The plain units are built from the
// same face positions but not here, so after a change they keep the old shape until
// RemakePlainPolygonVbo runs.
void KxHasShellExtVboSet::RemakePolygonVbo(KxShellExtVboSet &set, const KxShellExtDrawingBuffer &buf) const
{
    Register(set.edgeHd);
    Register(set.shrunkEdgeHd);
    Register(set.solidShadedPolygonHd);
    Register(set.solidUnshadedPolygonHd);
    Register(set.transparentShadedPolygonHd);
    Register(set.transparentUnshadedPolygonHd);
    Register(set.backFaceHd);
    Register(set.lightHd);
    KxGLBufferManager &m = Manager();
    m.MakeVtx(set.edgeHd, KxGL::PRIMITIVE_LINES, buf.edgeVtxBuf, maxNumVtxPerVbo);
    m.MakeVtx(set.shrunkEdgeHd, KxGL::PRIMITIVE_LINES, buf.shrunkEdgeVtxBuf, maxNumVtxPerVbo);
    // Only the shaded passes carry normals; the unshaded ones and the back faces take position and
    // colour.
    m.MakeVtxNomCol(set.solidShadedPolygonHd, KxGL::PRIMITIVE_TRIANGLES, buf.solidShadedVtxBuf, buf.solidShadedNomBuf, buf.solidShadedColBuf, maxNumVtxPerVbo);
    m.MakeVtxCol(set.solidUnshadedPolygonHd, KxGL::PRIMITIVE_TRIANGLES, buf.solidUnshadedVtxBuf, buf.solidUnshadedColBuf, maxNumVtxPerVbo);
    m.MakeVtxNomCol(set.transparentShadedPolygonHd, KxGL::PRIMITIVE_TRIANGLES, buf.transparentShadedVtxBuf, buf.transparentShadedNomBuf,
                    buf.transparentShadedColBuf, maxNumVtxPerVbo);
    m.MakeVtxCol(set.transparentUnshadedPolygonHd, KxGL::PRIMITIVE_TRIANGLES, buf.transparentUnshadedVtxBuf, buf.transparentUnshadedColBuf, maxNumVtxPerVbo);
    m.MakeVtxCol(set.backFaceHd, KxGL::PRIMITIVE_TRIANGLES, buf.backFaceVtxBuf, buf.backFaceColBuf, maxNumVtxPerVbo);
    // Lights are points with a size for each vertex, beside position and colour.
    m.MakeVtxColPointSize(set.lightHd, KxGL::PRIMITIVE_POINTS, buf.lightVtxBuf, buf.lightColBuf, buf.lightPointSizeBuf, maxNumVtxPerVbo);
}

void KxHasShellExtVboSet::RemakePlainPolygonVbo(KxShellExtVboSet &set, const KxShellExtDrawingBuffer &buf) const
{
    // The order fixes what each plain handle holds: 0 solid shaded, 1 solid unshaded, 2
    // transparent shaded, 3 transparent unshaded. Only positions are taken, without normals or
    // colours.
    const KxGLVertexBuffer *const vtx[4] = {&buf.solidShadedVtxBuf, &buf.solidUnshadedVtxBuf, &buf.transparentShadedVtxBuf, &buf.transparentUnshadedVtxBuf};
    for (KxShellExtVboSet::Handle &hd : set.plainPolygonHd) {
        Register(hd);
    }
    for (int i = 0; i < 4; ++i) {
        Manager().MakeVtx(set.plainPolygonHd[i], KxGL::PRIMITIVE_TRIANGLES, *vtx[i], maxNumVtxPerVbo);
    }
}

void KxHasShellExtVboSet::RemakeSelectedPolygonVbo(KxShellExtVboSet &set, const KxShellExtDrawingBuffer &buf) const
{
    Register(set.selectedPolygonHd);
    // A selected polygon is drawn as coloured lines, not as filled triangles.
    Manager().MakeVtxCol(set.selectedPolygonHd, KxGL::PRIMITIVE_LINES, buf.selectedPlgVtxBuf, buf.selectedPlgColBuf, maxNumVtxPerVbo);
}

void KxHasShellExtVboSet::RemakeConstEdgeVbo(KxShellExtVboSet &set, const KxShellExtDrawingBuffer &buf) const
{
    Register(set.constEdgeHd);
    Manager().MakeVtx(set.constEdgeHd, KxGL::PRIMITIVE_LINES, buf.constEdgeVtxBuf, maxNumVtxPerVbo);
}

// Two units, because one buffer has one primitive type: the edges are lines and their arrow heads
// triangles.
void KxHasShellExtVboSet::RemakeSelectedConstEdgeVbo(KxShellExtVboSet &set, const KxShellExtDrawingBuffer &buf) const
{
    Register(set.selectedConstEdgeHd);
    Register(set.selectedConstEdgeArrowHeadHd);
    Manager().MakeVtx(set.selectedConstEdgeHd, KxGL::PRIMITIVE_LINES, buf.selectedConstEdgeVtxBuf, maxNumVtxPerVbo);
    Manager().MakeVtx(set.selectedConstEdgeArrowHeadHd, KxGL::PRIMITIVE_TRIANGLES, buf.selectedConstEdgeArrowHeadVtxBuf, maxNumVtxPerVbo);
}

void KxHasShellExtVboSet::RemakeSelectedFaceGroupVbo(KxShellExtVboSet &set, const KxShellExtDrawingBuffer &buf) const
{
    Register(set.selectedFaceGroupHd);
    Manager().MakeVtx(set.selectedFaceGroupHd, KxGL::PRIMITIVE_TRIANGLES, buf.selectedFaceGroupVtxBuf, maxNumVtxPerVbo);
}

// One ready unit of the five is enough: a mesh with only its light unit ready counts as prepared.
// Edges and back faces are not looked at.
KXBOOL KxHasShellExtVboSet::IsPolygonVboPrepared(void) const
{
    const KxShellExtVboSet::Handle hd[5] = {vboSet.solidShadedPolygonHd, vboSet.solidUnshadedPolygonHd, vboSet.transparentShadedPolygonHd,
                                            vboSet.transparentUnshadedPolygonHd, vboSet.lightHd};
    for (const KxShellExtVboSet::Handle &h : hd) {
        if (!h.IsNull() && IsReady(h) == KXTRUE) {
            return KXTRUE;
        }
    }
    return KXFALSE;
}

// Unlike the coloured passes, all four units have to be ready; a single null or unready handle
// gives KXFALSE.
KXBOOL KxHasShellExtVboSet::IsPlainPolygonVboPrepared(void) const
{
    for (const KxShellExtVboSet::Handle &h : vboSet.plainPolygonHd) {
        if (h.IsNull() || IsReady(h) != KXTRUE) {
            return KXFALSE;
        }
    }
    return KXTRUE;
}
