/*
 * Keeps a graph of vertices and edges in two lists, where each vertex has a 3D position and a
 * cached 2D position on a base plane. Changing the plane or the vertices clears ready flags, and
 * the 2D positions and bounding boxes are recomputed when a query next needs them. Edges hold
 * handles to their two end vertices and raise the reference counts there, so edges have to be
 * deleted before the vertices they use. An attached search table is told of additions and
 * deletions, so that it mirrors the lists. Derived data is tied to elements through creation and
 * deletion hooks, and a failed hook or table step undoes the addition.
 */
#include "shell/kxshell2d.h"

#include "base/kxatt3.h"
#include "base/kxconstants.h"
#include "base/kxonememoryblock.h"
#include "base/kxprintf.h"
#include "base/kxtolerance.h"
#include "geometry/kxboundingboxmaker2.h"
#include "geometry/kxboundingboxmaker3.h"

// The search key and self pointer are set here and not in Initialize(), which CreateVertex() runs
// again on the list item. AddVertexH() gives both their real values afterwards.
KxShell2dVertex::KxShell2dVertex()
{
    Initialize();
    searchKey = 0;
    itemSelf = nullptr;
}

void KxShell2dVertex::Initialize()
{
    pos = KxVec3(0.0, 0.0, 0.0);
    prjPos = KxVec2(0.0, 0.0);
    refCount = 0;
    attrib1 = attrib2 = attrib3 = attrib4 = 0;
    vtHdMap.Nullify();
    specialAttribute = nullptr;
}

// The end handles start as null and stay so until AddEdgeH() fills them. Initialize() does not
// touch them, nor the search key or self pointer.
KxShell2dEdge::KxShell2dEdge()
{
    Initialize();
    vtHd[0] = vtHd[1] = nullptr;
    searchKey = 0;
    itemSelf = nullptr;
}

void KxShell2dEdge::Initialize()
{
    attrib1 = attrib2 = attrib3 = attrib4 = 0;
    attribPointer = nullptr;
    flags = 0;
    specialAttribute = nullptr;
}

// The key seed starts at 1 because GetSearchKey() answers 0 for a null handle. Both lists draw on
// the allocators passed to them, so the allocators have to outlive the lists.
KxShell2d::KxShell2d()
    : projectionReady(KXFALSE), vtxAllocator(16), edgAllocator(16), vtxList(vtxAllocator), edgList(edgAllocator),
      basePlane(KxVec3(0.0, 0.0, 0.0), KxVec3(0.0, 1.0, 0.0)), searchKeySeed(1), bboxReady(KXFALSE), searchTable(nullptr)
{
}

// CleanUp() empties the lists first, so that the allocators then have released items to collect.
// By this time any derived part is already destroyed and the detach hooks called are this class's
// own, so a derived class with data to release has to call CleanUp() in its own destructor. An
// attached table is still used here and must be alive, or have been detached before.
KxShell2d::~KxShell2d()
{
    CleanUp();
    CollectGarbage();
}

// The default hooks accept everything and attach nothing. An attach hook that returns anything but
// KXOK makes the creation fail, and the new item is removed again.
KXRESULT KxShell2d::AttachSpecialAttributeToNewVertex(KxShell2dVertex &, VertexHandle)
{
    return KXOK;
}

KXRESULT KxShell2d::AttachSpecialAttributeToNewEdge(KxShell2dEdge &, EdgeHandle)
{
    return KXOK;
}

// The result of a detach hook is ignored by DestroyVertex() and DestroyEdge(), so a hook cannot
// prevent a deletion.
KXRESULT KxShell2d::DetachSpecialAttributeBeforeDeletingVertex(KxShell2dVertex &)
{
    return KXOK;
}

KXRESULT KxShell2d::DetachSpecialAttributeBeforeDeletingEdge(KxShell2dEdge &)
{
    return KXOK;
}

// Returns the shell to an empty state but lets the key seed run on, so elements added later do not
// repeat earlier keys. An attached search table stays attached and is emptied to match.
void KxShell2d::CleanUp()
{
    basePlane.Set(KxVec3(0.0, 0.0, 0.0), KxVec3(0.0, 1.0, 0.0));
    projectionMatrix.LoadIdentity();
    // The head is fetched anew on each pass because the previous one has been destroyed.
    // DestroyVertex() ignores reference counts; DeleteVertex() would refuse a vertex still used by
    // an edge, and the loop would not end.
    while (vtxList.GetFirst() != nullptr) {
        DestroyVertex(vtxList.GetFirst());
    }
    // The vertices are already gone here, so an edge's detach hook must not follow its end
    // handles. DestroyEdge() itself does not touch the vertices' counts.
    while (edgList.GetFirst() != nullptr) {
        DestroyEdge(edgList.GetFirst());
    }
    vtxList.CleanUp();
    edgList.CleanUp();
    projectionReady = KXFALSE;
    bboxReady = KXFALSE;
    if (searchTable != nullptr) {
        searchTable->Prepare();
    }
}

void KxShell2d::Encache() const
{
    vtxList.Encache();
    edgList.Encache();
}

void KxShell2d::CollectGarbage() const
{
    vtxAllocator.CollectGarbage();
    edgAllocator.CollectGarbage();
}

void KxShell2d::CleanUpVertexEdgeStore() {}

// Vertices and edges draw from the same counter, so a key also differs between the two kinds until
// the unsigned counter wraps. In a new shell, two vertices get 1 and 2 and the edge between them
// gets 3. A key used by an addition that later fails is not given out again, which leaves a gap.
unsigned int KxShell2d::GetUniqueSearchKey()
{
    return searchKeySeed++;
}

// The projection matrix turns the forward axis of an attitude onto the plane's normal and
// moves the frame's origin to the plane's origin, so a point of the frame lands at
// origin + R·(x, y, z) with z along the normal.
void KxShell2d::SetBasePlane(const KxPlane &pln)
{
    basePlane = pln;
    KxAtt3 att = KxZeroAtt();
    att.SetForwardVector(pln.GetNormal());
    projectionMatrix.LoadIdentity();
    projectionMatrix.Translate(pln.GetOrigin());
    projectionMatrix.Rotate(att);
    // The cached 2D positions and the box belong to the previous plane, so both are marked stale
    // and left for the next query to rebuild.
    projectionReady = KXFALSE;
    bboxReady = KXFALSE;
}

// Fits a plane through every vertex's 3D position; on failure the plane and the matrix are
// left as they were.
KXRESULT KxShell2d::AutoComputeBasePlane()
{
    // Clearing the flag before the fit is harmless if the fit fails: the next box query just
    // computes the same box again.
    bboxReady = KXFALSE;
    KxOneMemoryBlock<KxVec3, 128> block;
    const int n = vtxList.GetN();
    KxVec3 *pos = block.GetMemoryBlock(n);
    if (pos == nullptr) {
        return KXERR;
    }
    int i = 0;
    for (const VertexItem *item = vtxList.GetFirst(); item != nullptr; item = item->GetNext()) {
        // The array was sized from the list's count, so the index stays within it as long as the
        // count matches the items walked.
        pos[i++] = item->value.pos;
    }
    KxPlane pln;
    if (pln.MakeBestFitPlane(n, pos) != KXOK) {
        return KXERR;
    }
    SetBasePlane(pln);
    return KXOK;
}

// With an identity matrix the projection is simply x and y, so (3, 4, 5) becomes (3, 4).
// ProjectPoint() reads the same matrix, so vertices added or moved in 3D later follow the same
// rule.
void KxShell2d::SetNoTransformation()
{
    projectionMatrix.LoadIdentity();
    for (VertexItem *item = vtxList.GetFirst(); item != nullptr; item = item->GetNext()) {
        item->value.prjPos = KxVec2(item->value.pos.x, item->value.pos.y);
    }
    projectionReady = KXTRUE;
    bboxReady = KXFALSE;
}

// Refreshes the cached 2D position of every vertex, or returns at once if the cache is current.
// Although const, it writes to the vertices, so threads sharing a shell cannot treat it as a pure
// read.
KXRESULT KxShell2d::ComputeProjection() const
{
    if (projectionReady == KXTRUE) {
        return KXOK;
    }
    // A copy is inverted once and used for the whole loop, which leaves the plane-to-space matrix
    // intact and avoids an inversion for each vertex.
    KxMatrix4x4 inverse = projectionMatrix;
    inverse.Invert();
    for (VertexItem *item = vtxList.GetFirst(); item != nullptr; item = item->GetNext()) {
        KxVec3 prj;
        // The final 1.0 makes the translation count, as for a point and not a direction. The
        // plane's origin maps to (0, 0), and so does a point 3 units from it along the normal,
        // since z is dropped.
        inverse.Mul(prj, item->value.pos, 1.0);
        item->value.prjPos = KxVec2(prj.x, prj.y);
    }
    projectionReady = KXTRUE;
    return KXOK;
}

const KxPlane &KxShell2d::GetBasePlane() const
{
    return basePlane;
}

const KxMatrix4x4 &KxShell2d::GetProjectionMatrix() const
{
    return projectionMatrix;
}

// Leaves the cache as it was when there is no vertex.
KXRESULT KxShell2d::ComputeBoundingBox() const
{
    // The 2D box below reads the cached positions, so they have to be brought up to date first.
    ComputeProjection();
    if (vtxList.GetN() == 0) {
        return KXERR;
    }
    KxBoundingBoxMaker2 box2;
    KxBoundingBoxMaker3 box3;
    for (const VertexItem *item = vtxList.GetFirst(); item != nullptr; item = item->GetNext()) {
        box2.Add(item->value.prjPos);
        box3.Add(item->value.pos);
    }
    box2.Get(bbx2Min, bbx2Max);
    box3.Get(bbx3Min, bbx3Max);
    bboxReady = KXTRUE;
    return KXOK;
}

// The box is computed only if the cached one is stale. An empty shell gives KXERR and two zero
// corners, so the result has to be checked to tell this from a real box that is a single point at
// the origin.
KXRESULT KxShell2d::GetBoundingBox(KxVec2 &mn, KxVec2 &mx) const
{
    if (bboxReady != KXTRUE && ComputeBoundingBox() != KXOK) {
        mn = KxVec2(0.0, 0.0);
        mx = KxVec2(0.0, 0.0);
        return KXERR;
    }
    mn = bbx2Min;
    mx = bbx2Max;
    return KXOK;
}

// Works straight from the matrix and so does not depend on the cached positions being ready. That
// lets the 3D versions of AddVertexH() and SetVertexPosition() keep a ready cache ready by
// updating a single vertex.
KxVec2 KxShell2d::ProjectPoint(const KxVec3 &pos) const
{
    KxVec3 prj;
    projectionMatrix.MulInverse(prj, pos, 1.0);
    return KxVec2(prj.x, prj.y);
}

// Makes a list item with default values and runs the attach hook, which therefore sees a vertex
// without position, search key or self pointer. Callers fill those in and handle the search table.
KxShell2d::VertexItem *KxShell2d::CreateVertex()
{
    VertexItem *item = vtxList.Create();
    if (item != nullptr) {
        item->value.Initialize();
        if (AttachSpecialAttributeToNewVertex(item->value, item) != KXOK) {
            // The item is deleted directly from the list and not through DestroyVertex(), so the
            // detach hook is not called for an attribute whose attachment failed.
            vtxList.Delete(item);
            return nullptr;
        }
    }
    return item;
}

KxShell2d::EdgeItem *KxShell2d::CreateEdge()
{
    EdgeItem *item = edgList.Create();
    if (item != nullptr) {
        item->value.Initialize();
        if (AttachSpecialAttributeToNewEdge(item->value, item) != KXOK) {
            edgList.Delete(item);
            return nullptr;
        }
    }
    return item;
}

// The low-level removal: it checks neither the reference count nor the search table, which is the
// work of DeleteVertex(). The hook runs while the vertex is still alive, and just for a vertex of
// this shell; other handles go directly to the list, whose result is returned.
KXRESULT KxShell2d::DestroyVertex(VertexHandle vtHd)
{
    if (vtHd != nullptr && vtHd->GetContainer() == &vtxList) {
        DetachSpecialAttributeBeforeDeletingVertex(const_cast<VertexItem *>(vtHd)->value);
    }
    return vtxList.Delete(const_cast<VertexItem *>(vtHd));
}

KXRESULT KxShell2d::DestroyEdge(EdgeHandle edHd)
{
    if (edHd != nullptr && edHd->GetContainer() == &edgList) {
        DetachSpecialAttributeBeforeDeletingEdge(const_cast<EdgeItem *>(edHd)->value);
    }
    return edgList.Delete(const_cast<EdgeItem *>(edHd));
}

// Handles point to const items, so that outside code changes vertices through the shell's methods.
// This is where the const is removed, and a null handle passes through as null so that callers
// need a single test.
KxShell2dVertex *KxShell2d::Vertex(VertexHandle vtHd) const
{
    return (vtHd != nullptr ? &const_cast<VertexItem *>(vtHd)->value : nullptr);
}

KxShell2dEdge *KxShell2d::Edge(EdgeHandle edHd) const
{
    return (edHd != nullptr ? &const_cast<EdgeItem *>(edHd)->value : nullptr);
}

KxShell2dVertex *KxShell2d::VertexById(int id) const
{
    return Vertex(vtxList.GetItemFromId(id));
}

KxShell2dEdge *KxShell2d::EdgeById(int id) const
{
    return Edge(edgList.GetItemFromId(id));
}

// Creates a vertex, completes its fields and then files it in the search table. Null means that
// nothing was added.
KxShell2d::VertexHandle KxShell2d::AddVertexH(const KxVec3 &pos, int attrib1)
{
    VertexItem *item = CreateVertex();
    if (item == nullptr) {
        return nullptr;
    }
    item->value.pos = pos;
    item->value.attrib1 = attrib1;
    item->value.searchKey = GetUniqueSearchKey();
    item->value.itemSelf = item;
    // If the cache is stale, the 2D position can wait, because ComputeProjection() will go through
    // all vertices, including this one.
    if (projectionReady == KXTRUE) {
        item->value.prjPos = ProjectPoint(pos);
    }
    // Filing comes last so that the table receives a vertex with its key and position already set.
    // If the table refuses it, the vertex is destroyed again, or the list would hold an item the
    // table does not know.
    if (searchTable != nullptr && searchTable->AddVertex(*this, item) != KXOK) {
        DestroyVertex(item);
        return nullptr;
    }
    bboxReady = KXFALSE;
    return item;
}

KxShell2d::VertexHandle KxShell2d::AddVertexH(const KxVec2 &pos, int attrib1)
{
    VertexItem *item = CreateVertex();
    if (item == nullptr) {
        return nullptr;
    }
    item->value.pos = KxVec3(pos.x, pos.y, 0.0);
    item->value.prjPos = pos;
    item->value.attrib1 = attrib1;
    item->value.searchKey = GetUniqueSearchKey();
    item->value.itemSelf = item;
    if (searchTable != nullptr && searchTable->AddVertex(*this, item) != KXOK) {
        DestroyVertex(item);
        return nullptr;
    }
    bboxReady = KXFALSE;
    return item;
}

// The id is taken from the new count, which relies on the list placing a new item at its end and
// numbering from 0: the fifth vertex gets id 4. A failure gives -1.
int KxShell2d::AddVertex(const KxVec3 &pos, int attrib1)
{
    return (AddVertexH(pos, attrib1) != nullptr ? vtxList.GetN() - 1 : -1);
}

// A vertex of another shell is refused with the list's messages before anything changes,
// so its shell's counts and tables stay intact.
KXRESULT KxShell2d::DeleteVertex(VertexHandle vtHd)
{
    // A count above zero means that some edge still holds this handle, and deleting the vertex
    // would leave that edge with a dangling pointer.
    if (vtHd == nullptr || vtHd->value.refCount != 0) {
        return KXERR;
    }
    if (vtHd->GetContainer() != &vtxList) {
        return vtxList.Delete(const_cast<VertexItem *>(vtHd));
    }
    bboxReady = KXFALSE;
    // The table has to let go of the vertex while it still exists, because it is handed the live
    // item.
    if (searchTable != nullptr) {
        searchTable->DeleteVertex(*this, vtHd);
    }
    return DestroyVertex(vtHd);
}

// The search table is not told of a move. The search key stays the same, and so do the edges,
// since they refer to the vertex by handle.
KXRESULT KxShell2d::SetVertexPosition(VertexHandle vtHd, const KxVec3 &pos)
{
    KxShell2dVertex *vtx = Vertex(vtHd);
    if (vtx == nullptr) {
        return KXERR;
    }
    vtx->pos = pos;
    if (projectionReady == KXTRUE) {
        vtx->prjPos = ProjectPoint(pos);
    }
    bboxReady = KXFALSE;
    return KXOK;
}

KXRESULT KxShell2d::SetVertexPosition(VertexHandle vtHd, const KxVec2 &pos)
{
    KxShell2dVertex *vtx = Vertex(vtHd);
    if (vtx == nullptr) {
        return KXERR;
    }
    vtx->prjPos = pos;
    return KXOK;
}

int KxShell2d::GetNumVertex() const
{
    return vtxList.GetN();
}

KxShell2d::VertexHandle KxShell2d::FindNextVertex(VertexHandle vtHd) const
{
    return vtxList.FindNext(vtHd);
}

void KxShell2d::RewindVtxPtr()
{
    vtxList.RewindPointer();
}

// At the end of the list it returns null and rewinds, so a loop that runs until null can be
// started again without a call to RewindVtxPtr(). A loop left early has to rewind explicitly. The
// position is shared by the whole shell, so two nested loops would disturb each other.
KxShell2d::VertexHandle KxShell2d::StepVtxPtr()
{
    VertexHandle vtHd = vtxList.StepPointer();
    if (vtHd == nullptr) {
        vtxList.RewindPointer();
    }
    return vtHd;
}

int KxShell2d::GetVtIdFromHandle(VertexHandle vtHd) const
{
    return vtxList.GetIdFromItem(vtHd);
}

KxShell2d::VertexHandle KxShell2d::GetVertexHandleFromId(int id) const
{
    return vtxList.GetItemFromId(id);
}

KxListItem<KxShell2dVertex> *KxShell2d::GetVertexPointerFromHandle(VertexHandle vtHd)
{
    return const_cast<VertexItem *>(vtHd);
}

// A null handle answers the origin, which cannot be told from a vertex that really lies there.
// Callers that need the difference have to test the handle first.
const KxVec3 &KxShell2d::GetVertexPosition(VertexHandle vtHd) const
{
    return (vtHd != nullptr ? vtHd->value.pos : KxOrigin());
}

const KxVec3 &KxShell2d::GetVertexPosition(int id) const
{
    return GetVertexPosition(GetVertexHandleFromId(id));
}

const KxVec2 &KxShell2d::GetProjectedVertexPosition(VertexHandle vtHd) const
{
    return (vtHd != nullptr ? vtHd->value.prjPos : KxOrigin2());
}

// Brings the projection up to date before reading, so the answer fits the current plane. On a null
// handle the output is left unchanged.
KXRESULT KxShell2d::GetProjectedVertexPosition(KxVec2 &pos, VertexHandle vtHd) const
{
    ComputeProjection();
    if (vtHd == nullptr) {
        return KXERR;
    }
    pos = vtHd->value.prjPos;
    return KXOK;
}

KXRESULT KxShell2d::GetProjectedVertexPosition(KxVec2 &pos, int id) const
{
    return GetProjectedVertexPosition(pos, GetVertexHandleFromId(id));
}

// Counts edge ends and not edges: each corner of a triangle has 2, and a vertex with one edge
// looping back to itself also has 2. Zero is returned for a null handle as well.
int KxShell2d::GetVertexReferenceCount(VertexHandle vtHd) const
{
    return (vtHd != nullptr ? vtHd->value.refCount : 0);
}

int KxShell2d::GetVertexReferenceCount(int id) const
{
    return GetVertexReferenceCount(GetVertexHandleFromId(id));
}

// The attribute accessors share one pattern: a record (null for a null handle or a bad id)
// and a member pointer to the attribute.
namespace {
// A missing record reads as 0, the same as an attribute that was not set. The setter below does
// tell them apart, by returning KXERR.
template <class R>
int KxGetAttrib(const R *rec, int R::*attrib)
{
    return (rec != nullptr ? rec->*attrib : 0);
}

template <class R>
KXRESULT KxSetAttrib(R *rec, int R::*attrib, int a)
{
    if (rec == nullptr) {
        return KXERR;
    }
    rec->*attrib = a;
    return KXOK;
}
}  // namespace

int KxShell2d::GetVertexAttrib1(VertexHandle vtHd) const
{
    return KxGetAttrib(Vertex(vtHd), &KxShell2dVertex::attrib1);
}
int KxShell2d::GetVertexAttrib2(VertexHandle vtHd) const
{
    return KxGetAttrib(Vertex(vtHd), &KxShell2dVertex::attrib2);
}
int KxShell2d::GetVertexAttrib3(VertexHandle vtHd) const
{
    return KxGetAttrib(Vertex(vtHd), &KxShell2dVertex::attrib3);
}
int KxShell2d::GetVertexAttrib4(VertexHandle vtHd) const
{
    return KxGetAttrib(Vertex(vtHd), &KxShell2dVertex::attrib4);
}
int KxShell2d::GetVertexAttrib1(int id) const
{
    return KxGetAttrib(VertexById(id), &KxShell2dVertex::attrib1);
}
int KxShell2d::GetVertexAttrib2(int id) const
{
    return KxGetAttrib(VertexById(id), &KxShell2dVertex::attrib2);
}
int KxShell2d::GetVertexAttrib3(int id) const
{
    return KxGetAttrib(VertexById(id), &KxShell2dVertex::attrib3);
}
int KxShell2d::GetVertexAttrib4(int id) const
{
    return KxGetAttrib(VertexById(id), &KxShell2dVertex::attrib4);
}
KXRESULT KxShell2d::SetVertexAttrib1(VertexHandle vtHd, int a)
{
    return KxSetAttrib(Vertex(vtHd), &KxShell2dVertex::attrib1, a);
}
KXRESULT KxShell2d::SetVertexAttrib2(VertexHandle vtHd, int a)
{
    return KxSetAttrib(Vertex(vtHd), &KxShell2dVertex::attrib2, a);
}
KXRESULT KxShell2d::SetVertexAttrib3(VertexHandle vtHd, int a)
{
    return KxSetAttrib(Vertex(vtHd), &KxShell2dVertex::attrib3, a);
}
KXRESULT KxShell2d::SetVertexAttrib4(VertexHandle vtHd, int a)
{
    return KxSetAttrib(Vertex(vtHd), &KxShell2dVertex::attrib4, a);
}
KXRESULT KxShell2d::SetVertexAttrib1(int id, int a)
{
    return KxSetAttrib(VertexById(id), &KxShell2dVertex::attrib1, a);
}
KXRESULT KxShell2d::SetVertexAttrib2(int id, int a)
{
    return KxSetAttrib(VertexById(id), &KxShell2dVertex::attrib2, a);
}
KXRESULT KxShell2d::SetVertexAttrib3(int id, int a)
{
    return KxSetAttrib(VertexById(id), &KxShell2dVertex::attrib3, a);
}
KXRESULT KxShell2d::SetVertexAttrib4(int id, int a)
{
    return KxSetAttrib(VertexById(id), &KxShell2dVertex::attrib4, a);
}

KxShell2d::ShellVertexHandle KxShell2d::GetVtHdMap(VertexHandle vtHd) const
{
    return (vtHd != nullptr ? vtHd->value.vtHdMap : ShellVertexHandle::Null());
}

// The handle is stored as given and not followed or checked here, so keeping it valid is up to the
// caller.
KXRESULT KxShell2d::SetVtHdMap(VertexHandle vtHd, ShellVertexHandle shlVtHd)
{
    KxShell2dVertex *vtx = Vertex(vtHd);
    if (vtx == nullptr) {
        return KXERR;
    }
    vtx->vtHdMap = shlVtHd;
    return KXOK;
}

unsigned int KxShell2d::GetSearchKey(VertexHandle vtHd) const
{
    return (vtHd != nullptr ? vtHd->value.searchKey : 0);
}

void *KxShell2d::GetSpecialAttributeVertex(VertexHandle vtHd)
{
    return (vtHd != nullptr ? vtHd->value.specialAttribute : nullptr);
}

const void *KxShell2d::GetSpecialAttributeVertex(VertexHandle vtHd) const
{
    return (vtHd != nullptr ? vtHd->value.specialAttribute : nullptr);
}

// Loops and repeated pairs are accepted here. Both ends must be non-null, because their counts are
// raised without a further test.
KxShell2d::EdgeHandle KxShell2d::AddEdgeH(VertexHandle vtHd1, VertexHandle vtHd2)
{
    if (vtHd1 == nullptr || vtHd2 == nullptr) {
        return nullptr;
    }
    EdgeItem *item = CreateEdge();
    if (item == nullptr) {
        return nullptr;
    }
    item->value.vtHd[0] = vtHd1;
    item->value.vtHd[1] = vtHd2;
    item->value.searchKey = GetUniqueSearchKey();
    item->value.itemSelf = item;
    if (searchTable != nullptr && searchTable->AddEdge(*this, item) != KXOK) {
        DestroyEdge(item);
        return nullptr;
    }
    // The counts rise only after the table has accepted the edge, so the failure path above has no
    // counts to restore. A loop raises its vertex by 2, and DeleteEdge() lowers it by 2 again.
    ++Vertex(vtHd1)->refCount;
    ++Vertex(vtHd2)->refCount;
    return item;
}

int KxShell2d::AddEdge(int vtId1, int vtId2)
{
    VertexHandle vtHd1 = GetVertexHandleFromId(vtId1);
    VertexHandle vtHd2 = GetVertexHandleFromId(vtId2);
    return (AddEdgeH(vtHd1, vtHd2) != nullptr ? edgList.GetN() - 1 : -1);
}

// An edge of another shell is refused with the list's messages before its ends' counts
// change. Search-table inconsistencies are reported by the table and do not stop the deletion.
KXRESULT KxShell2d::DeleteEdge(EdgeHandle edHd)
{
    if (edHd == nullptr) {
        return KXERR;
    }
    if (edHd->GetContainer() != &edgList) {
        return edgList.Delete(const_cast<EdgeItem *>(edHd));
    }
    --Vertex(edHd->value.vtHd[0])->refCount;
    --Vertex(edHd->value.vtHd[1])->refCount;
    // The table is told before the edge is destroyed, while its end handles can still be read.
    // Those vertices still exist too, since the edge's own references kept them from deletion
    // until now.
    if (searchTable != nullptr) {
        searchTable->DeleteEdge(*this, edHd);
    }
    return DestroyEdge(edHd);
}

KXRESULT KxShell2d::DeleteEdge(int edId)
{
    return DeleteEdge(GetEdgeHandleFromId(edId));
}

int KxShell2d::GetNumEdge() const
{
    return edgList.GetN();
}

KxShell2d::EdgeHandle KxShell2d::FindNextEdge(EdgeHandle edHd) const
{
    return edgList.FindNext(edHd);
}

KxShell2d::EdgeHandle KxShell2d::FindPrevEdge(EdgeHandle edHd) const
{
    return edgList.FindPrev(edHd);
}

void KxShell2d::RewindEdgePtr()
{
    edgList.RewindPointer();
}

// Works like StepVtxPtr(), with a separate position for edges, so a vertex loop and an edge loop
// can be nested in each other.
KxShell2d::EdgeHandle KxShell2d::StepEdgePtr()
{
    EdgeHandle edHd = edgList.StepPointer();
    if (edHd == nullptr) {
        edgList.RewindPointer();
    }
    return edHd;
}

int KxShell2d::GetEdIdFromHandle(EdgeHandle edHd) const
{
    return edgList.GetIdFromItem(edHd);
}

KxShell2d::EdgeHandle KxShell2d::GetEdgeHandleFromId(int id) const
{
    return edgList.GetItemFromId(id);
}

KxListItem<KxShell2dEdge> *KxShell2d::GetEdgePointerFromHandle(EdgeHandle edHd)
{
    return const_cast<EdgeItem *>(edHd);
}

KXRESULT KxShell2d::GetEdgeVertexHandle(VertexHandle &vtHd1, VertexHandle &vtHd2, EdgeHandle edHd) const
{
    if (edHd == nullptr) {
        return KXERR;
    }
    vtHd1 = edHd->value.vtHd[0];
    vtHd2 = edHd->value.vtHd[1];
    return KXOK;
}

// Goes from edge id to end handles to vertex ids. If the edge id is bad, both outputs keep their
// former values.
KXRESULT KxShell2d::GetEdgeVertexId(int &vtId1, int &vtId2, int edId) const
{
    VertexHandle vtHd1, vtHd2;
    if (GetEdgeVertexHandle(vtHd1, vtHd2, GetEdgeHandleFromId(edId)) != KXOK) {
        return KXERR;
    }
    vtId1 = GetVtIdFromHandle(vtHd1);
    vtId2 = GetVtIdFromHandle(vtHd2);
    return KXOK;
}

int KxShell2d::GetEdgeAttrib1(EdgeHandle edHd) const
{
    return KxGetAttrib(Edge(edHd), &KxShell2dEdge::attrib1);
}
int KxShell2d::GetEdgeAttrib2(EdgeHandle edHd) const
{
    return KxGetAttrib(Edge(edHd), &KxShell2dEdge::attrib2);
}
int KxShell2d::GetEdgeAttrib3(EdgeHandle edHd) const
{
    return KxGetAttrib(Edge(edHd), &KxShell2dEdge::attrib3);
}
int KxShell2d::GetEdgeAttrib4(EdgeHandle edHd) const
{
    return KxGetAttrib(Edge(edHd), &KxShell2dEdge::attrib4);
}
int KxShell2d::GetEdgeAttrib1(int id) const
{
    return KxGetAttrib(EdgeById(id), &KxShell2dEdge::attrib1);
}
int KxShell2d::GetEdgeAttrib2(int id) const
{
    return KxGetAttrib(EdgeById(id), &KxShell2dEdge::attrib2);
}
int KxShell2d::GetEdgeAttrib3(int id) const
{
    return KxGetAttrib(EdgeById(id), &KxShell2dEdge::attrib3);
}
int KxShell2d::GetEdgeAttrib4(int id) const
{
    return KxGetAttrib(EdgeById(id), &KxShell2dEdge::attrib4);
}
KXRESULT KxShell2d::SetEdgeAttrib1(EdgeHandle edHd, int a)
{
    return KxSetAttrib(Edge(edHd), &KxShell2dEdge::attrib1, a);
}
KXRESULT KxShell2d::SetEdgeAttrib2(EdgeHandle edHd, int a)
{
    return KxSetAttrib(Edge(edHd), &KxShell2dEdge::attrib2, a);
}
KXRESULT KxShell2d::SetEdgeAttrib3(EdgeHandle edHd, int a)
{
    return KxSetAttrib(Edge(edHd), &KxShell2dEdge::attrib3, a);
}
KXRESULT KxShell2d::SetEdgeAttrib4(EdgeHandle edHd, int a)
{
    return KxSetAttrib(Edge(edHd), &KxShell2dEdge::attrib4, a);
}
KXRESULT KxShell2d::SetEdgeAttrib1(int id, int a)
{
    return KxSetAttrib(EdgeById(id), &KxShell2dEdge::attrib1, a);
}
KXRESULT KxShell2d::SetEdgeAttrib2(int id, int a)
{
    return KxSetAttrib(EdgeById(id), &KxShell2dEdge::attrib2, a);
}
KXRESULT KxShell2d::SetEdgeAttrib3(int id, int a)
{
    return KxSetAttrib(EdgeById(id), &KxShell2dEdge::attrib3, a);
}
KXRESULT KxShell2d::SetEdgeAttrib4(int id, int a)
{
    return KxSetAttrib(EdgeById(id), &KxShell2dEdge::attrib4, a);
}

void *KxShell2d::GetEdgeAttribPointer(EdgeHandle edHd) const
{
    return (edHd != nullptr ? edHd->value.attribPointer : nullptr);
}

KXRESULT KxShell2d::SetEdgeAttribPointer(EdgeHandle edHd, void *ptr)
{
    KxShell2dEdge *edg = Edge(edHd);
    if (edg == nullptr) {
        return KXERR;
    }
    edg->attribPointer = ptr;
    return KXOK;
}

unsigned int KxShell2d::GetEdgeFlag(EdgeHandle edHd) const
{
    return (edHd != nullptr ? edHd->value.flags : 0);
}

// Replaces the whole word, including bit 0, which SetEdgeVirtualFlag() manages. To keep the other
// bits, read them with GetEdgeFlag() and combine them first.
KXRESULT KxShell2d::SetEdgeFlag(EdgeHandle edHd, unsigned int flags)
{
    KxShell2dEdge *edg = Edge(edHd);
    if (edg == nullptr) {
        return KXERR;
    }
    edg->flags = flags;
    return KXOK;
}

KXBOOL KxShell2d::GetEdgeVirtualFlag(EdgeHandle edHd) const
{
    return ((GetEdgeFlag(edHd) & 1u) != 0 ? KXTRUE : KXFALSE);
}

// Changes bit 0 and keeps the rest: flags of 6 become 7 when set, and 7 becomes 6 when cleared.
KXRESULT KxShell2d::SetEdgeVirtualFlag(EdgeHandle edHd, KXBOOL isVirtual)
{
    KxShell2dEdge *edg = Edge(edHd);
    if (edg == nullptr) {
        return KXERR;
    }
    edg->flags = (isVirtual == KXTRUE ? (edg->flags | 1u) : (edg->flags & ~1u));
    return KXOK;
}

unsigned int KxShell2d::GetSearchKey(EdgeHandle edHd) const
{
    return (edHd != nullptr ? edHd->value.searchKey : 0);
}

void *KxShell2d::GetSpecialAttributeEdge(EdgeHandle edHd)
{
    return (edHd != nullptr ? edHd->value.specialAttribute : nullptr);
}

const void *KxShell2d::GetSpecialAttributeEdge(EdgeHandle edHd) const
{
    return (edHd != nullptr ? edHd->value.specialAttribute : nullptr);
}

// Two edges that share exactly one vertex, without loops or a repeated pair: the three
// vertices in e1's direction with the shared one in the middle.
KXBOOL KxShell2d::CheckNeighborEdge(VertexHandle vtHd[3], EdgeHandle edHd1, EdgeHandle edHd2) const
{
    if (edHd1 == nullptr || edHd2 == nullptr) {
        return KXFALSE;
    }
    const VertexHandle a = edHd1->value.vtHd[0], b = edHd1->value.vtHd[1];
    const VertexHandle c = edHd2->value.vtHd[0], d = edHd2->value.vtHd[1];
    // Vertices are compared by handle, so two separate vertices at the same position do not count
    // as shared. With loops and equal pairs ruled out here, at most one vertex can match below.
    if (a == b || c == d || (a == c && b == d) || (a == d && b == c)) {
        return KXFALSE;
    }
    // The shared vertex is the start of the first edge, so the second edge's other end goes in
    // front. For edges P-Q and R-P the result is R, P, Q.
    if (a == c || a == d) {
        vtHd[0] = (a == c ? d : c);
        vtHd[1] = a;
        vtHd[2] = b;
        return KXTRUE;
    }
    // The shared vertex is the end of the first edge, so the second edge's other end comes last.
    // Edges P-Q and R-Q give P, Q, R, whichever way the second one runs.
    if (b == c || b == d) {
        vtHd[0] = a;
        vtHd[1] = b;
        vtHd[2] = (b == c ? d : c);
        return KXTRUE;
    }
    return KXFALSE;
}

// Bad ids become null handles, which the handle version rejects. The ids are written only after
// success, so the caller's array is unchanged on KXFALSE.
KXBOOL KxShell2d::CheckNeighborEdge(int vtId[3], int edId1, int edId2) const
{
    VertexHandle vtHd[3];
    EdgeHandle edHd1 = GetEdgeHandleFromId(edId1);
    EdgeHandle edHd2 = GetEdgeHandleFromId(edId2);
    if (CheckNeighborEdge(vtHd, edHd1, edHd2) != KXTRUE) {
        return KXFALSE;
    }
    for (int i = 0; i < 3; ++i) {
        vtId[i] = GetVtIdFromHandle(vtHd[i]);
    }
    return KXTRUE;
}

// The table files every vertex and edge, or it is left empty with KXERR.
KXRESULT KxShell2d::BuildSearchTable(KxShell2dSearchTable &table) const
{
    table.Prepare();
    for (const VertexItem *item = vtxList.GetFirst(); item != nullptr; item = item->GetNext()) {
        if (table.AddVertex(*this, item) != KXOK) {
            KxErrOut("KxShell2d::BuildSearchTable()\n");
            KxErrOut("  Cannot file a vertex\n");
            table.Prepare();
            return KXERR;
        }
    }
    for (const EdgeItem *item = edgList.GetFirst(); item != nullptr; item = item->GetNext()) {
        if (table.AddEdge(*this, item) != KXOK) {
            KxErrOut("KxShell2d::BuildSearchTable()\n");
            KxErrOut("  Cannot file an edge\n");
            table.Prepare();
            return KXERR;
        }
    }
    return KXOK;
}

// A shell takes one table at a time, and an existing one has to be detached first. Whatever the
// given table held is discarded by the rebuild. The shell stores just the pointer and does not
// take ownership.
KXRESULT KxShell2d::AttachSearchTable(KxShell2dSearchTable *table)
{
    if (searchTable != nullptr) {
        KxErrOut("KxShell2d::AttachSearchTable()\n");
        KxErrOut("  SearchTable is already attached\n");
        return KXERR;
    }
    if (table == nullptr) {
        return KXERR;
    }
    if (BuildSearchTable(*table) != KXOK) {
        return KXERR;  // not attached: a table that misses items would answer wrongly
    }
    searchTable = table;
    return KXOK;
}

// Forgets the table without clearing or deleting it, so it remains the caller's to release. Its
// contents no longer follow the shell, and attaching it again rebuilds them.
KXRESULT KxShell2d::DetachSearchTable()
{
    if (searchTable == nullptr) {
        return KXERR;
    }
    searchTable = nullptr;
    return KXOK;
}

const KxShell2dSearchTable *KxShell2d::GetSearchTable() const
{
    return searchTable;
}
