/*
 * Keeps a tree of sceneries and the items placed in them. Each scenery holds its items in lists
 * whose storage comes from allocators shared by the whole program, and a new item is initialised,
 * then given its owner, its list slot and a search key. Owner pointers lead upward and are used to
 * build transformations and to enlarge boxes; the child list leads downward and is used to rebuild
 * boxes, spread colour scales and delete. Boxes and polygon lookups are cached, so a change to an
 * item needs the matching recompute or flag reset before they are read again.
 */
#include "scenery/kxscenery.h"

#include "base/kxconstants.h"
#include "base/kxtolerance.h"
#include "geometry/kxboundingboxmaker3.h"
#include "geometry/kxviewvolume.h"
#include "shell/kxshell2d.h"
#include "shell/kxshell2dlattice.h"

// One counter serves all sceneries and, through the constructor, the air route lists, so items of
// different sceneries and kinds do not share a key.
unsigned int KxScenerySearchKeySeed = 524288;

// Static, so a slot given back by one scenery may next serve another; this is why creators reset
// an item before handing it out.
KxListAllocator<KxSceneryShell> KxScenery::shlAllocator(16);
KxListAllocator<KxSceneryElevationGrid> KxScenery::evgAllocator(16);
KxListAllocator<KxScenery2DDrawing> KxScenery::drwAllocator(16);
KxListAllocator<KxSceneryRectRegion> KxScenery::rgnAllocator(16);
KxListAllocator<KxScenery> KxScenery::scnAllocator(16);
int KxScenery::lightPointSizePix = 3;
KxListAllocator<KxSceneryGndObj> KxScenery::gndAllocator(16);
KxListAllocator<KxSceneryAir> KxScenery::airAllocator(16);
KxListAllocator<KxSceneryPointSet> KxScenery::pstAllocator(16);

namespace {

// Hands out the search key of a new item.
template <class T>
T &Adopt(KxListItem<T> *item, KxScenery *owner)
{
    // Must come after Initialize, since KxSceneryItem::Initialize sets owner back to null.
    T &v = item->value;
    v.listItem = item;
    v.owner = owner;
    v.searchKey = KxScenerySearchKeySeed++;
    return v;
}

}  // namespace

// ---- Items -------------------------------------------------------------------------------

void KxSceneryItem::GetBoundingBox(KxVec3 box[2]) const
{
    // A kind that does not override this has a box shrunk to its own origin, so its owner's box
    // still takes in its position.
    box[0] = KxOrigin();
    box[1] = KxOrigin();
}

// Leaves objType and searchKey alone: the kind is set by the constructor or by CreateDrawingItem,
// the key by Adopt.
void KxSceneryItem::Initialize()
{
    owner = nullptr;
    att = KxZeroAtt();
    pos = KxOrigin();
    fileName.Set("");
    visibleDist = 0.0;
    id = 0;
    tag.Set("");
}

const char *KxSceneryItem::GetObjTypeString(int type)
{
    // Indexed by the type value, so the order must follow the enumerators up to SUBSCENARY; a
    // value outside that range gives UNKNOWN.
    static const char *const text[] = {"GENERIC", "SHELL", "ELEVATIONGRID", "MAP", "SIGNBOARD", "RECTREGION", "SUBSCENARY"};
    return (0 <= type && type <= SUBSCENARY) ? text[type] : "UNKNOWN";
}

// Defines the const and non-const form of a cast that trusts the objType tag, so the tag must
// match the real class. Get2DDrawing accepts two tags because maps and signboards share one class.
#define KX_ITEM_CAST(Kind, Name, Test)                             \
    Kind *KxSceneryItem::Name()                                    \
    {                                                              \
        return (Test) ? static_cast<Kind *>(this) : nullptr;       \
    }                                                              \
    const Kind *KxSceneryItem::Name() const                        \
    {                                                              \
        return (Test) ? static_cast<const Kind *>(this) : nullptr; \
    }
KX_ITEM_CAST(KxSceneryShell, GetShell, SHELL == objType)
KX_ITEM_CAST(KxSceneryRectRegion, GetRectRegion, RECTREGION == objType)
KX_ITEM_CAST(KxSceneryPointSet, GetPointSet, POINTSET == objType)
KX_ITEM_CAST(KxSceneryElevationGrid, GetElevationGrid, ELEVATIONGRID == objType)
KX_ITEM_CAST(KxSceneryGndObj, GetGndObj, GNDOBJ == objType)
KX_ITEM_CAST(KxSceneryAir, GetAirObj, AIROBJ == objType)
KX_ITEM_CAST(KxScenery2DDrawing, Get2DDrawing, MAP == objType || SIGNBOARD == objType)
#undef KX_ITEM_CAST

void KxSceneryRectRegion::GetBoundingBox(KxVec3 box[2]) const
{
    GetMinMax(box[0], box[1]);
}

void KxSceneryRectRegion::Initialize()
{
    KxSceneryItem::Initialize();
    listItem = nullptr;
    min.Set(0.0, 0.0);
    max.Set(0.0, 0.0);
    subClassType = NONE;
}

// The region lies flat, so its 2D y becomes z and the height is 0: a min of (1, 2) gives (1, 0,
// 2).
void KxSceneryRectRegion::GetMinMax(KxVec3 &mn, KxVec3 &mx) const
{
    mn.Set(min.x, 0.0, min.y);
    mx.Set(max.x, 0.0, max.y);
}

void KxSceneryRectRegion::GetMinMax(KxVec2 &mn, KxVec2 &mx) const
{
    mn = min;
    mx = max;
}

const char *KxSceneryRectRegion::GetSubClassTypeString(int t)
{
    return (DEADLOCKFREEAP == t) ? "DEADLOCKFREEAP" : "NONE";
}

// Null and unknown words both give NONE.
KxSceneryRectRegion::SUBCLASSTYPE KxSceneryRectRegion::GetSubClassTypeFromString(const char *text)
{
    return (text != nullptr && 0 == strcmp(text, "DEADLOCKFREEAP")) ? DEADLOCKFREEAP : NONE;
}

// Resets this class's own fields only, as the air and point set versions do; position, tag and
// owner are reset by a separate call in CreatePlacement.
void KxSceneryGndObj::Initialize()
{
    linkedTemplate = nullptr;
    objName.Set("");
    iff = 0;
    primaryTarget = KXFALSE;
    flag = 0;
    motionPathOffset = KXFALSE;
    motionPathName.Set("");
}

void KxSceneryAirAction::Initialize()
{
    actionType = ACTION_NULL;
    airRouteTag.Set("");
    commandLines.CleanUp();
}

void KxSceneryAir::Initialize()
{
    linkedTemplate = nullptr;
    objName.Set("");
    iff = 0;
    landingGear = KXTRUE;
    playerPlane = KXFALSE;
    flag = 0;
    fuel = 100;
    speed = 0.0;
    landWhenLowFuel = 0.0;
    action.Initialize();
    extraKrvLines.CleanUp();
}

KxSceneryPointSet::KxSceneryPointSet() : KxSceneryItem(POINTSET)
{
    Initialize();
}

KxSceneryPointSet::~KxSceneryPointSet()
{
    delete lattice2d;
    delete shell2d;
}

void KxSceneryPointSet::Initialize()
{
    isLoop = KXFALSE;
    areaType = KXSCNAREA_NOAREA;
    pointList.CleanUp();
    // The lattice is built from the shell, so it goes first, as in the destructor. Setting both
    // pointers to null afterwards keeps them from being deleted twice.
    delete lattice2d;
    delete shell2d;
    lattice2d = nullptr;
    shell2d = nullptr;
    shell2dReady = KXFALSE;
    bbxCached = KXFALSE;
}

// The box is in the set's own coordinates and is made on first request. Code that changes
// pointList must clear bbxCached, as SetPointList does, or the old box is returned.
void KxSceneryPointSet::GetBoundingBox(KxVec3 box[2]) const
{
    if (bbxCached != KXTRUE) {
        KxBoundingBoxMaker3 maker;
        maker.Make(pointList);
        maker.Get(bbx);
        bbxCached = KXTRUE;
    }
    box[0] = bbx[0];
    box[1] = bbx[1];
}

KXRESULT KxSceneryPointSet::SetPointList(long n, const KxVec3 p[], KXBOOL loop)
{
    isLoop = loop;
    return SetPointList(n, p);
}

// A negative count is taken as an empty list. Clearing the two flags only marks box and polygon as
// stale; they are rebuilt when next asked for. isLoop stays as it was.
KXRESULT KxSceneryPointSet::SetPointList(long n, const KxVec3 p[])
{
    pointList.Set(n > 0 ? n : 0, p);
    shell2dReady = KXFALSE;
    bbxCached = KXFALSE;
    return KXOK;
}

// Climbs from the set to the outermost scenery; each level rotates first and then adds its
// position. Without rotation, point (1, 0, 0) in a set at (10, 0, 0) whose owner stands at (100,
// 0, 0) gives (111, 0, 0).
KxVec3 KxSceneryPointSet::GetTransformedPoint(long i) const
{
    KxVec3 q = pointList[i];
    for (const KxSceneryItem *s = this; s != nullptr; s = s->owner) {
        s->att.Mul(q, q);
        q += s->pos;
    }
    return q;
}

void KxSceneryPointSet::PrepareShell2d() const
{
    const long n = pointList.GetN();
    // Fewer than three points make no polygon; shell2dReady then stays false, which
    // CheckInsidePolygon takes as outside.
    if (n < 3) {
        return;
    }
    if (shell2d == nullptr) {
        shell2d = new KxShell2d;
    }
    if (lattice2d == nullptr) {
        lattice2d = new KxShell2dLattice;
    }
    shell2d->CleanUp();
    KxArray<KxShell2d::VertexHandle, 16> vtx;
    for (const KxVec3 &p : pointList) {
        vtx.AppendItem(shell2d->AddVertexH(KxVec2(p.x, p.z)));
    }
    // The outline is closed whatever isLoop says. Three points give the edges 2-0, 0-1 and 1-2, in
    // the x-z plane with heights dropped.
    shell2d->AddEdgeH(vtx[n - 1], vtx[0]);
    for (long i = 0; i + 1 < n; ++i) {
        shell2d->AddEdgeH(vtx[i], vtx[i + 1]);
    }
    // The second argument grows with the outline but never falls below 64: 10 points give 64, 100
    // points give 101.
    lattice2d->SetDomain(*shell2d, n + 1 > 64 ? n + 1 : 64);
    shell2dReady = KXTRUE;
}

void KxSceneryPointSet::PrepareCache() const
{
    KxVec3 box[2];
    // Called for its side effect of filling the cached box; the copy is not used. After this,
    // CheckInsidePolygon has nothing left to build.
    GetBoundingBox(box);
    if (shell2dReady != KXTRUE) {
        PrepareShell2d();
    }
}

// Takes x and z in the set's own coordinates, not the scenery's. The box test turns away distant
// points before the polygon is built or searched.
KXSIDE KxSceneryPointSet::CheckInsidePolygon(double x, double z) const
{
    if (pointList.GetN() < 3) {
        return KXOUTSIDE;
    }
    KxVec3 box[2];
    GetBoundingBox(box);
    if (x < box[0].x || x > box[1].x || z < box[0].z || z > box[1].z) {
        return KXOUTSIDE;
    }
    if (shell2dReady != KXTRUE) {
        PrepareShell2d();
        // PrepareShell2d returns nothing, so the flag is the only sign of whether it built the
        // polygon.
        if (shell2dReady != KXTRUE) {
            return KXOUTSIDE;
        }
    }
    if (lattice2d == nullptr) {
        return KXOUTSIDE;
    }
    return lattice2d->CheckInsidePolygon(KxVec2(x, z), KXFALSE);
}

void KxSceneryElevationGrid::GetBoundingBox(KxVec3 box[2]) const
{
    box[0] = evg.bbx[0];
    box[1] = evg.bbx[1];
}

void KxSceneryElevationGrid::Initialize()
{
    KxSceneryItem::Initialize();
    listItem = nullptr;
    evg.Initialize();
}

// A map lies on the ground and a signboard stands upright: the drawing corner (3, 4) becomes (3,
// 0, 4) for a map and (3, 4, 0) for a signboard.
void KxScenery2DDrawing::GetBoundingBox(KxVec3 box[2]) const
{
    if (MAP == objType) {
        box[0].Set(drw.bbx[0].x, 0.0, drw.bbx[0].y);
        box[1].Set(drw.bbx[1].x, 0.0, drw.bbx[1].y);
    } else {
        box[0].Set(drw.bbx[0].x, drw.bbx[0].y, 0.0);
        box[1].Set(drw.bbx[1].x, drw.bbx[1].y, 0.0);
    }
}

void KxScenery2DDrawing::Initialize()
{
    KxSceneryItem::Initialize();
    listItem = nullptr;
    drw.Initialize();
    drw.ownerItem = this;
}

KXRESULT KxSceneryTexturable::TryCacheTexture(const KxScenery *scn) const
{
    const KxTextureManager::Handle h = scn->texMan.FindTextureFromLabel(texLabel);
    if (h.IsNull()) {
        // Remembers the miss, so that TerrainTexture does not search for the same label again at
        // each drawing.
        texLookupFailed = KXTRUE;
        texHd = KxTextureManager::Handle();
        texMan = nullptr;
        return KXERR;
    }
    texMan = &scn->texMan;
    texHd = h;
    return KXOK;
}

// ---- Scenery: fields, creation, storage ---------------------------------------------------

KxScenery::KxScenery()
    : KxSceneryItem(SUBSCENARY), shlList(shlAllocator), evgList(evgAllocator), mapList(drwAllocator), sbdList(drwAllocator), rgnList(rgnAllocator),
      scnList(scnAllocator), gndList(gndAllocator), airList(airAllocator), pstList(pstAllocator), pckFileList(pckFileAllocator)
{
    airRouteList.UseSharedSearchKeySeed(KxScenerySearchKeySeed);
    Reset();
}

KxScenery::~KxScenery()
{
    DeleteList(this);
}

void KxScenery::GetBoundingBox(KxVec3 box[2]) const
{
    box[0] = bbx[0];
    box[1] = bbx[1];
}

void KxScenery::Reset()
{
    KxSceneryItem::Initialize();
    idName.Set("");
    extraKrvLines.CleanUp();
    lastError = ERROR_NOERROR;
    skyColor.SetIntRGBA(23, 106, 189, 255);
    groundColor.SetIntRGBA(0, 0, 215, 255);
    groundSpecular = KXFALSE;
    shlList.CleanUp();
    // Drawings go through ReleaseDrawings, as their elements must be deleted while the list can
    // still reach them.
    ReleaseDrawings(mapList);
    ReleaseDrawings(sbdList);
    evgList.CleanUp();
    airRouteList.CleanUp();
    rgnList.CleanUp();
    gndList.CleanUp();
    airList.CleanUp();
    pstList.CleanUp();
    scnList.CleanUp();
    bbx[0] = KxOrigin();
    bbx[1] = KxOrigin();
    colorScale[0] = colorScale[1] = colorScale[2] = 1.0;
    listItem = nullptr;
    defAreaType = KXSCNAREA_NOAREA;
    baseElevation = 0.0;
    magneticVariation = 0.0;
    canResume = KXTRUE;
    canContinue = KXTRUE;
    texMan.CleanUp();
    // Clearing the flag together with the groups keeps an order made for the old maps from being
    // used for new ones.
    mapDrawingOrder.cached = KXFALSE;
    mapDrawingOrder.groupList.CleanUp();
    mapElevationCache.CleanUp();
    loadingState = 0;
    pckLinesLeft = 0;
    currentPckFile = nullptr;
    currentItem = nullptr;
    currentAirRoute = nullptr;
    baseDir.Set("");
    dataDir.Set("");
    loadChain.CleanUp();
    loadDepth = 0;
}

void KxScenery::Initialize()
{
    Reset();
    CollectGarbage();
}

// Reading the error also clears it, so a second call gives ERROR_NOERROR; a caller that needs the
// code twice must keep it.
KxScenery::ERRORCODE KxScenery::GetLastError() const
{
    const ERRORCODE e = lastError;
    lastError = ERROR_NOERROR;
    return e;
}

const char *KxScenery::ErrorCodeToString(int e)
{
    static const char *const text[] = {"ERROR_NOERROR", "ERROR_IO_FILE_NOT_FOUND", "ERROR_IO_WRITE_ERROR", "ERROR_IO_NEED_NEW_VERSION",
                                       "ERROR_IO_INVALID_FILE"};
    return (0 <= e && e <= ERROR_IO_INVALID_FILE) ? text[e] : "Unknown Error";
}

void KxScenery::SetColorScale(const double &r, const double &g, const double &b)
{
    const double c[3] = {r, g, b};  // the arguments may be this scenery's own factors
    colorScale[0] = c[0];
    colorScale[1] = c[1];
    colorScale[2] = c[2];
    // Overwrites the factors of the whole subtree. A child created later starts at 1.0, from
    // Reset, until this is called again.
    for (ScnItem *s = scnList.GetFirst(); s != nullptr; s = s->GetNext()) {
        s->value.SetColorScale(c[0], c[1], c[2]);
    }
}

void KxScenery::ResetPosition()
{
    pos = KxOrigin();
    att = KxZeroAtt();
}

KxListItem<KxSceneryElevationGrid> *KxScenery::CreateElevationGrid()
{
    EvgItem *item = evgList.Create();
    if (item != nullptr) {
        item->value.Initialize();
        // Gives the still empty grid a valid box at once, because the item's GetBoundingBox only
        // copies what the grid holds.
        Adopt(item, this).evg.RecomputeBoundingBox();
    }
    return item;
}

KxScenery::DrwItem *KxScenery::CreateDrawingItem(KxListContainer<KxScenery2DDrawing> &list, OBJTYPE t)
{
    DrwItem *item = list.Create();
    if (item != nullptr) {
        KxScenery2DDrawing &d = item->value;
        d.Initialize();
        d.drw.DeleteFrozenElement();  // a reused slot must not bring back another picture's elements
        // The kind has to be set here, since maps and signboards share one class and one allocator
        // and the slot may last have held the other kind.
        d.objType = t;
        Adopt(item, this).RecomputeBoundingBox();
    }
    return item;
}

KxListItem<KxScenery2DDrawing> *KxScenery::CreateMap()
{
    return CreateDrawingItem(mapList, MAP);
}

KxListItem<KxScenery2DDrawing> *KxScenery::CreateSignBoard()
{
    return CreateDrawingItem(sbdList, SIGNBOARD);
}

void KxScenery::ReleaseDrawings(KxListContainer<KxScenery2DDrawing> &list)
{
    for (DrwItem *d = list.GetFirst(); d != nullptr; d = d->GetNext()) {
        d->value.drw.Initialize();
        d->value.drw.DeleteFrozenElement();
    }
    list.CleanUp();
}

KxListItem<KxSceneryRectRegion> *KxScenery::CreateRectRegion()
{
    RgnItem *item = rgnList.Create();
    if (item != nullptr) {
        item->value.Initialize();
        Adopt(item, this);
    }
    return item;
}

KxListItem<KxScenery> *KxScenery::CreateChildScenery()
{
    ScnItem *item = scnList.Create();
    if (item != nullptr) {
        item->value.Initialize();
        Adopt(item, this).RecomputeBoundingBox();
    }
    return item;
}

template <class T>
KxListItem<T> *KxScenery::CreatePlacement(KxListContainer<T> &list)
{
    KxListItem<T> *item = list.Create();
    if (item != nullptr) {
        // Reaches the base version, which the kind's own Initialize does not call. Without it, a
        // reused slot would keep its former position and tag.
        item->value.KxSceneryItem::Initialize();
        item->value.Initialize();
        Adopt(item, this);
    }
    return item;
}

KxListItem<KxSceneryGndObj> *KxScenery::CreateGndObj()
{
    return CreatePlacement(gndList);
}

KxListItem<KxSceneryAir> *KxScenery::CreateAir()
{
    return CreatePlacement(airList);
}

KxListItem<KxSceneryPointSet> *KxScenery::CreatePointSet()
{
    return CreatePlacement(pstList);
}

// Works from the deepest scenery upward: the children live in slots of scnList, so their own lists
// must be emptied before that list is. Position, colours and caches are left alone, unlike in
// Reset.
KXRESULT KxScenery::DeleteList(KxScenery *scn)
{
    for (ScnItem *c = scn->scnList.GetFirst(); c != nullptr; c = c->GetNext()) {
        DeleteList(&c->value);
    }
    scn->shlList.CleanUp();
    scn->evgList.CleanUp();
    scn->airRouteList.CleanUp();
    ReleaseDrawings(scn->mapList);
    ReleaseDrawings(scn->sbdList);
    scn->rgnList.CleanUp();
    scn->gndList.CleanUp();
    scn->airList.CleanUp();
    scn->pstList.CleanUp();
    scn->scnList.CleanUp();
    return KXOK;
}

// Affects the storage of all sceneries, not of one, because the allocators are shared. The
// allocator of drawing elements is included, since drawings keep their elements there.
void KxScenery::CollectGarbage()
{
    shlAllocator.CollectGarbage();
    evgAllocator.CollectGarbage();
    drwAllocator.CollectGarbage();
    rgnAllocator.CollectGarbage();
    scnAllocator.CollectGarbage();
    gndAllocator.CollectGarbage();
    airAllocator.CollectGarbage();
    pstAllocator.CollectGarbage();
    pckFileAllocator.CollectGarbage();
    Kx2DDrawing::elemAllocator.CollectGarbage();
}

void KxScenery::SelfDiagnostic()
{
    shlAllocator.SelfDiagnostic();
    evgAllocator.SelfDiagnostic();
    drwAllocator.SelfDiagnostic();
    rgnAllocator.SelfDiagnostic();
    scnAllocator.SelfDiagnostic();
    gndAllocator.SelfDiagnostic();
    airAllocator.SelfDiagnostic();
    pstAllocator.SelfDiagnostic();
    pckFileAllocator.SelfDiagnostic();
}

// ---- Transformations ----------------------------------------------------------------------

KxMatrix4x4 &KxScenery::ComputeTransformation(KxMatrix4x4 &m, const KxVec3 &p, const KxAtt3 &a) const
{
    // The old content of m is dropped. Translation comes first and then the three rotations, so a
    // point is rotated before it is moved. IsItemVisible repeats this sequence and must stay in
    // step with it.
    m = KxMatrix4x4();
    m.Translate(p);
    m.RotateXZ(a.h());
    m.RotateZY(a.p());
    m.RotateXY(a.b());
    return m;
}

// Gives the matrix from the coordinates of the item's owner to the outermost ones; the item's own
// placement is left out. Null gives the identity.
KXRESULT KxScenery::GetParentTransformation(KxMatrix4x4 &m, const KxSceneryItem *item) const
{
    m = KxMatrix4x4();
    if (item == nullptr) {
        return KXOK;
    }
    KxArray<const KxScenery *, 16> chain;
    for (const KxScenery *s = item->owner; s != nullptr; s = s->owner) {
        chain.AppendItem(s);
    }
    // The chain was gathered from the inside out, so it is multiplied backwards: for owner A
    // inside scenery R the result is R * A.
    for (long i = chain.GetN() - 1; i >= 0; --i) {
        KxMatrix4x4 t;
        ComputeTransformation(t, chain[i]->pos, chain[i]->att);
        KxMulMatrix(m, m, t);
    }
    return KXOK;
}

// Null stands for this scenery's own placement alone, without its owners. Otherwise the item's
// placement is applied first and the owner chain after it.
KXRESULT KxScenery::GetTransformation(KxMatrix4x4 &m, const KxSceneryItem *item) const
{
    if (item == nullptr) {
        ComputeTransformation(m, pos, att);
        return KXOK;
    }
    GetParentTransformation(m, item);
    KxMatrix4x4 t;
    ComputeTransformation(t, item->pos, item->att);
    KxMulMatrix(m, m, t);
    return KXOK;
}

KxMatrix4x4 KxScenery::GetTransformation(const KxSceneryItem *item) const
{
    KxMatrix4x4 m;
    GetTransformation(m, item);
    return m;
}

// ---- Boxes --------------------------------------------------------------------------------

void KxScenery::TransformBoundingBox(KxVec3 box[2], const KxVec3 &p, const KxAtt3 &a)
{
    KxBoundingBoxMaker3 maker;
    // The three bits of i pick min or max for x, y and z, so 5 (binary 101) is max x, min y, max
    // z. The box of the eight rotated corners can be larger than the item itself. The input is
    // overwritten only after the loop has read it.
    for (int i = 0; i < 8; ++i) {
        KxVec3 c(box[(i >> 2) & 1].x, box[(i >> 1) & 1].y, box[i & 1].z);
        a.Mul(c, c);
        maker.Add(c + p);
    }
    maker.Get(box);
}

void KxScenery::RecomputeBoundingBox()
{
    KxBoundingBoxMaker3 maker;
    // The origin always counts, so an empty scenery has a valid box of zero size.
    maker.Add(KxOrigin());
    // Brings an item's box from its own coordinates into this scenery's before adding it.
    auto take = [&maker](const KxSceneryItem &item) {
        KxVec3 box[2];
        item.GetBoundingBox(box);
        TransformBoundingBox(box, item.pos, item.att);
        maker.Add(box[0]);
        maker.Add(box[1]);
    };
    for (const ShlItem *i = shlList.GetFirst(); i != nullptr; i = i->GetNext()) {
        take(i->value);
    }
    for (EvgItem *i = evgList.GetFirst(); i != nullptr; i = i->GetNext()) {
        i->value.evg.RecomputeBoundingBox();
        take(i->value);
    }
    for (DrwItem *i = mapList.GetFirst(); i != nullptr; i = i->GetNext()) {
        i->value.RecomputeBoundingBox();
        take(i->value);
    }
    for (DrwItem *i = sbdList.GetFirst(); i != nullptr; i = i->GetNext()) {
        i->value.RecomputeBoundingBox();
        take(i->value);
    }
    for (const RgnItem *i = rgnList.GetFirst(); i != nullptr; i = i->GetNext()) {
        take(i->value);
    }
    for (const GndItem *i = gndList.GetFirst(); i != nullptr; i = i->GetNext()) {
        take(i->value);
    }
    for (const AirItem *i = airList.GetFirst(); i != nullptr; i = i->GetNext()) {
        take(i->value);
    }
    for (const PstItem *i = pstList.GetFirst(); i != nullptr; i = i->GetNext()) {
        take(i->value);
    }
    for (ScnItem *i = scnList.GetFirst(); i != nullptr; i = i->GetNext()) {
        // The child must be rebuilt before it is taken, since take reads its stored box; the
        // recursion thus settles the deepest sceneries first.
        i->value.RecomputeBoundingBox();
        take(i->value);
    }
    maker.Get(bbx);
}

// Enlarges the boxes of the owner chain to hold one new or moved item. It never shrinks a box;
// after a removal or a move inward only RecomputeBoundingBox makes it tight again.
KXRESULT KxScenery::RecursivelyUpdateBoundingBox(const KxSceneryItem *item)
{
    if (item == nullptr || item->owner == nullptr) {
        return KXOK;
    }
    KxScenery *own = item->owner;
    KxVec3 box[2];
    item->GetBoundingBox(box);
    TransformBoundingBox(box, item->pos, item->att);
    // Two opposite corners are enough, as both boxes are aligned with the axes. If the item fits,
    // the owner's box does not change and the climb can stop.
    if (KxCheckInsideBoundingBox3(box[0], own->bbx[0], own->bbx[1]) == KXTRUE && KxCheckInsideBoundingBox3(box[1], own->bbx[0], own->bbx[1]) == KXTRUE) {
        return KXOK;
    }
    KxBoundingBoxMaker3 maker;
    maker.Add(own->bbx[0]);
    maker.Add(own->bbx[1]);
    maker.Add(box[0]);
    maker.Add(box[1]);
    maker.Get(own->bbx);
    return RecursivelyUpdateBoundingBox(own);
}

// Takes the owner's matrix ready made, so a loop over one scenery's items need not walk the owner
// chain for each. The corners come in the same bit order as in TransformBoundingBox.
KXRESULT KxScenery::GetTransformedBoundingBox(KxVec3 corner[8], const KxSceneryItem *item, const KxMatrix4x4 &ownerMatrix) const
{
    KxVec3 box[2];
    item->GetBoundingBox(box);
    for (int i = 0; i < 8; ++i) {
        KxVec3 c(box[(i >> 2) & 1].x, box[(i >> 1) & 1].y, box[i & 1].z);
        item->att.Mul(c, c);
        ownerMatrix.Mul(corner[i], c + item->pos, 1.0);
    }
    return KXOK;
}

KXRESULT KxScenery::GetTransformedBoundingBox(KxVec3 corner[8], const KxSceneryItem *item) const
{
    KxVec3 box[2];
    item->GetBoundingBox(box);
    const KxMatrix4x4 m = GetTransformation(item);
    for (int i = 0; i < 8; ++i) {
        m.Mul(corner[i], KxVec3(box[(i >> 2) & 1].x, box[(i >> 1) & 1].y, box[i & 1].z), 1.0);
    }
    return KXOK;
}

KXBOOL KxScenery::IsItemVisible(const KxMatrix4x4 &ownerToView, const KxMatrix4x4 &projection, const KxSceneryItem *item) const
{
    KxVec3 box[2];
    item->GetBoundingBox(box);
    // A distance of 0, the value from Initialize, means no limit. The viewer is at the origin of
    // view space, and squares are compared: with a limit of 100, a box centre 120 away gives 14400
    // > 10000 and the item is hidden.
    if (item->visibleDist > KxTolerance) {
        KxVec3 c = (box[0] + box[1]) / 2.0;
        item->att.Mul(c, c);
        KxVec3 v;
        ownerToView.Mul(v, c + item->pos, 1.0);
        if (v.GetSquareLength() > item->visibleDist * item->visibleDist) {
            return KXFALSE;
        }
    }
    KxMatrix4x4 modelView = ownerToView;
    modelView.Translate(item->pos);
    modelView.RotateXZ(item->att.h());
    modelView.RotateZY(item->att.p());
    modelView.RotateXY(item->att.b());
    return KxIsBoundingBoxVisible(box, modelView, projection);
}

// Fills the caches of the whole subtree ahead of time; point lists set afterwards are stale again
// and get rebuilt on their next query.
void KxScenery::PreparePointSetCache()
{
    for (const PstItem *i = pstList.GetFirst(); i != nullptr; i = i->GetNext()) {
        i->value.PrepareCache();
    }
    for (ScnItem *i = scnList.GetFirst(); i != nullptr; i = i->GetNext()) {
        i->value.PreparePointSetCache();
    }
}
