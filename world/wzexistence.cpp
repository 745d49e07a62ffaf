/*
 * Hands out search keys and looks after an object's collision shell, cached regions and motion
 * path. Position, attitude and matrices are fetched from the property through CommonProp. The
 * collision mesh is held twice: once in object axes, which gives the box and radius, and once as a
 * copy that SetTransformationToCollisionShell places in the world. The box test needs only the box
 * and current matrices, while TestTailStrike reads the placed copy and the terrain fields, so both
 * must be up to date before it runs.
 */
#include "world/wzexistence.h"

#include <cmath>
#include <cstring>

#include "base/kxtolerance.h"
#include "scenery/kxscenery.h"
#include "world/wzregionid.h"

unsigned int WzExistence::searchKeySeed = WzExistence::firstSearchKey;

WzExistence::WzExistence()
{
    // Neither call may reach CommonProp or another pure virtual method: the derived part of the
    // object does not exist yet. The same holds for CleanUp in the destructor, when that part is
    // already gone.
    CleanUp();
    Initialize();
}

WzExistence::~WzExistence()
{
    CleanUp();
}

// The counter never hands out the null key: an object under it could not be found, targeted
// or credited, since every lookup reads that key as "no object".
void WzExistence::Initialize(void)
{
    if (searchKeySeed == nullSearchKey) {
        ++searchKeySeed;
    }
    // Each Initialize takes a fresh key, so a key noted for this object before the call no longer
    // matches it. With the counter at 0x7fffffff the object gets 0x80000000.
    searchKey = searchKeySeed++;

    bouncedLastTime = KXFALSE;
    collisionShell.CleanUp();
    collisionShell.SetMatrix(KxMatrix4x4());
    // Drops this object's share only; the mesh lives on while another object holds it.
    collisionMesh.reset();
    collisionShellCenter = KxVec3();
    collisionShellBbx[0] = KxVec3();
    collisionShellBbx[1] = KxVec3();
    collisionRadius = 0.0;
    for (int &cell : latticeCell) {
        cell = -1;
    }
    rectRegionCached = KXFALSE;
    rectRegion.CleanUp();
    airCollision.CleanUp();
    groundCollision.CleanUp();
    vis = WzVisualDnm();
    lod = WzVisualDnm();
    iff = 0;
    startPos.Set("");
    isPlayingRecord = KXFALSE;
    isSubstitute = KXFALSE;
    substitutedIdentifier.Set("");
    terrainElevation = 0.0;
    terrainNormal = KxVec3(0.0, 1.0, 0.0);
    nextWreckEffectTime = 0.0;
    nextDebrisTime = 0.0;
    prevPosition = KxVec3();
    prevTimeStep = 0.1;
    kvnId = 0;
    name.Set("");
    netType = 0;
    netLastAirTarget = nullptr;
    netLastGroundTarget = nullptr;
    netLastAlive = KXTRUE;
    netGroundState = 0;
    isPrimaryTarget = KXFALSE;
    motionPath = nullptr;
    motionPathPoint.CleanUp();
    motionPathIsLoop = KXFALSE;
    motionPathUseOffset = KXFALSE;
    motionPathOffset = KxVec3();
    motionPathIndex = 0;
}

void WzExistence::CleanUp(void)
{
    // collisionMesh, the box and the copied path points survive this call, so
    // UntransformedCollisionShell still returns the mesh afterwards. ClearCollisionShell is the
    // one that drops both shells.
    collisionShell.CleanUp();
    collisionShell.SetMatrix(KxMatrix4x4());
    motionPath = nullptr;
}

// Two objects share one search key after this, until one of them is given another. The mesh in
// object axes is shared, the placed shell is copied, and the raw pointers lead to the same
// targets.
void WzExistence::CopyFrom(const WzExistence &from)
{
    *this = from;
}

unsigned int WzExistence::GetSearchKeySeed(void)
{
    return searchKeySeed;
}

const char *WzExistence::TypeToStr(int type)
{
    switch (type) {
    case WZEXISTENCE_AIRPLANE:
        return "AIR";
    case WZEXISTENCE_GROUND:
        return "GND";
    default:
        return "NULL";
    }
}

int WzExistence::StrToType(const char *str)
{
    if (str == nullptr) {
        return -1;
    }
    // Only the first three characters count and case matters: "AIRPLANE" gives 0, "air" gives -1.
    // The -1 equals WZEXISTENCE_NULL.
    if (strncmp(str, "AIR", 3) == 0) {
        return WZEXISTENCE_AIRPLANE;
    }
    if (strncmp(str, "GND", 3) == 0) {
        return WZEXISTENCE_GROUND;
    }
    return -1;
}

unsigned int WzExistence::GetSearchKey(const WzExistence *obj)
{
    return obj != nullptr ? obj->searchKey : (unsigned int)nullSearchKey;
}

// The counter only grows: a key at its top (0xffffffff) is stored but leaves the counter
// where it is rather than wrapping it round to 0.
void WzExistence::SetSearchKeyForNetworkSynchronizationPurpose(unsigned int key)
{
    searchKey = key;
    // With the counter at 65540, key 70000 moves it to 70001, while key 65000 leaves it alone. A
    // key below the counter is stored without a check whether another object has it.
    if (key >= searchKeySeed && key != 0xffffffffu) {
        searchKeySeed = key + 1;
    }
}

const char *WzExistence::GetIdentifier(void) const
{
    return CommonProp().GetIdentifier();
}

void WzExistence::SetHomeBaseName(WzSimInfo::BASE_TYPE type, const KxString &baseName)
{
    homeBase.SetType(type);
    homeBase.SetName(baseName);
}

const KxSceneryRectRegion *WzExistence::IsInsideRunway(void) const
{
    // Without the flag the list may be empty or describe an earlier place, so it is not read and
    // the answer is "no runway".
    if (rectRegionCached != KXTRUE) {
        return nullptr;
    }
    for (const KxSceneryRectRegion *rgn : rectRegion) {
        if (rgn != nullptr && rgn->GetId() == WZ_RGNID_RUNWAY) {
            return rgn;
        }
    }
    return nullptr;
}

KXBOOL WzExistence::IsInDeadLockFreeAirport(void) const
{
    if (rectRegionCached != KXTRUE) {
        return KXFALSE;
    }
    for (const KxSceneryRectRegion *rgn : rectRegion) {
        // Id and subclass must match on the same region; an ordinary airport area does not count.
        if (rgn != nullptr && rgn->GetId() == WZ_RGNID_AIRPORT_AREA && rgn->GetSubClassType() == KxSceneryRectRegion::DEADLOCKFREEAP) {
            return KXTRUE;
        }
    }
    return KXFALSE;
}

// Both shells hold the same mesh with the identity placement; the box is the mesh's own, in
// object coordinates, whatever placement the given mesh had.
void WzExistence::SetCollisionShell(const WzVisualSrf &shl)
{
    // Works on a copy, so the caller's mesh keeps its placement. The matrix and the cache are set
    // now because the mesh is const once handed over.
    std::shared_ptr<WzVisualSrf> mesh = std::make_shared<WzVisualSrf>(shl);
    mesh->SetMatrix(KxMatrix4x4());
    mesh->Encache();
    SetCollisionShell(std::move(mesh));
}

// The mesh in object axes is the one given, shared with whoever else holds it (the objects of
// one type), so that an object adds one copy of its type's mesh, the one it places.
void WzExistence::SetCollisionShell(std::shared_ptr<const WzVisualSrf> mesh)
{
    if (mesh == nullptr) {
        ClearCollisionShell();
        return;
    }
    // A copy lands through the shell's own placement, so the placement goes first.
    collisionShell.SetMatrix(KxMatrix4x4());
    collisionShell = *mesh;
    collisionShell.Encache();
    // The move comes after the copy above because it leaves mesh null; from here on the box is
    // read through collisionMesh.
    collisionMesh = std::move(mesh);

    collisionMesh->GetBoundingBox(collisionShellBbx[0], collisionShellBbx[1]);
    collisionShellCenter = (collisionShellBbx[0] + collisionShellBbx[1]) / 2.0;
    // The radius belongs to a sphere around the box's centre, not the object's origin. Corners
    // (-5, -1, -4) and (5, 3, 4) give centre (0, 1, 0) and radius sqrt(180) / 2, about 6.7.
    collisionRadius = (collisionShellBbx[1] - collisionShellBbx[0]).GetLength() / 2.0;
}

const WzVisualSrf &WzExistence::UntransformedCollisionShell(void) const
{
    // One empty shell serves all objects without a mesh, so that a reference can be returned in
    // either case.
    static const WzVisualSrf none;
    return collisionMesh != nullptr ? *collisionMesh : none;
}

void WzExistence::SetTransformationToCollisionShell(const KxMatrix4x4 &mat)
{
    collisionShell.SetMatrix(mat);
}

void WzExistence::ClearCollisionShell(void)
{
    collisionShell.CleanUp();
    collisionShell.SetMatrix(KxMatrix4x4());
    collisionMesh.reset();
}

void WzExistence::GetCollisionShellBbx(KxVec3 &mn, KxVec3 &mx) const
{
    mn = collisionShellBbx[0];
    mx = collisionShellBbx[1];
}

KXBOOL WzExistence::MayCollideWith(const KxMatrix4x4 &myInverseMatrix, const WzExistence &other, const KxMatrix4x4 &otherMatrix, const double &tol) const
{
    KxMatrix4x4 otherToMine;
    // Takes a point from the other object's axes to the world and from there into this object's
    // axes.
    KxMulMatrix(otherToMine, myInverseMatrix, otherMatrix);

    const KxVec3 &omn = other.collisionShellBbx[0], &omx = other.collisionShellBbx[1];
    KxVec3 corner[8];
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose maximum or minimum for x, y and z: i = 5 takes maximum x, minimum
        // y, maximum z.
        const KxVec3 c((i & 1) != 0 ? omx.x : omn.x, (i & 2) != 0 ? omx.y : omn.y, (i & 4) != 0 ? omx.z : omn.z);
        otherToMine.Mul(corner[i], c, 1.0);
    }

    const KxVec3 mn = collisionShellBbx[0] - KxVec3(tol, tol, tol);
    const KxVec3 mx = collisionShellBbx[1] + KxVec3(tol, tol, tol);
    for (int axis = 0; axis < 3; ++axis) {
        int below = 0, above = 0;
        for (const KxVec3 &c : corner) {
            below += (c[axis] < mn[axis]) ? 1 : 0;
            above += (c[axis] > mx[axis]) ? 1 : 0;
        }
        // All eight corners must lie beyond the same face. With mx.x = 6, corners from x = 7 to 12
        // prove the boxes apart; four below and four above straddle this box and prove nothing.
        // Only this box's axes are tried, so KXTRUE can still mean a gap.
        if (below == 8 || above == 8) {
            return KXFALSE;
        }
    }
    return KXTRUE;
}

KXBOOL WzExistence::MayCollideWith(const WzExistence &other, const double &tol) const
{
    return MayCollideWith(GetInverseMatrix(), other, other.GetMatrix(), tol);
}

// The ground is the horizontal plane at terrainElevation when the normal is (0, 1, 0) within
// the tolerance, else the plane through terrainPoint; depths are measured along the vertical.
KXBOOL WzExistence::TestTailStrike(KxVec3 &contact) const
{
    const KxVec3 up(0.0, 1.0, 0.0);
    const KXBOOL flat = (terrainNormal - up).GetSquareLength() < KxTolerance * KxTolerance ? KXTRUE : KXFALSE;
    // A sloping plane is solved for y by dividing by n.y, which fails for a vertical one.
    if (flat != KXTRUE && fabs(terrainNormal.y) <= KxTolerance) {
        return KXFALSE;
    }
    const KxVec3 &n = terrainNormal;
    const double d = n * terrainPoint;

    for (KxShell::VertexHandle vtHd : collisionShell.AllVertex()) {
        KxVec3 pos;
        if (collisionShell.GetVertexPosition(pos, vtHd) != KXOK) {
            continue;
        }
        // Height of the plane at the vertex's x and z. With n = (0.6, 0.8, 0), d = 0 and x = 4 the
        // ground is at -2.4 / 0.8 = -3, so a vertex at y = -3.1 passes and one at -3.3 strikes.
        const double ground = (flat == KXTRUE) ? terrainElevation : (d - n.x * pos.x - n.z * pos.z) / n.y;
        if (pos.y < ground - 0.2) {
            // The test used the placed position, whereas contact takes the vertex's own. The first
            // hit in vertex order ends the search, and it need not be the deepest.
            contact = collisionShell.GetVertex(vtHd)->GetPosition();
            return KXTRUE;
        }
    }
    return KXFALSE;
}

void WzExistence::DrawApproximatedShadow(const KxMatrix4x4 &viewMat, const KxMatrix4x4 &projMat, const KxMatrix4x4 &projPlnMat) const
{
    // The mesh in object axes is drawn because position and attitude go along as arguments.
    UntransformedCollisionShell().DrawShadow(viewMat, projMat, GetPosition(), GetAttitude(), projPlnMat);
}

void WzExistence::ResetDnmState(void)
{
    vis.ClearState();
    vis.SetStateOfAllPart(0);
    lod.ClearState();
    lod.SetStateOfAllPart(0);
}

void WzExistence::SetMotionPath(const KxSceneryPointSet *pst)
{
    // The pointer is not owned. The points are copied as they stand now, so moving the point set
    // later does not move the path. motionPathIndex and the offset fields are left alone.
    motionPath = pst;
    motionPathPoint.CleanUp();
    motionPathIsLoop = KXFALSE;
    if (pst == nullptr) {
        return;
    }
    motionPathIsLoop = pst->IsLoop();
    for (long i = 0; i < pst->GetNumPoint(); ++i) {
        motionPathPoint.AppendItem(pst->GetTransformedPoint(i));
    }
}

KXRESULT WzExistence::AddReloadCommand(const char *cmd)
{
    reloadCommand.AppendItem(KxString(cmd));
    return KXOK;
}

KxArray<KxString> WzExistence::GetReloadCommand(void) const
{
    return reloadCommand;
}
