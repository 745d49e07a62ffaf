/*
 * Places a scenery in the world, answers questions about its ground, regions and shells, and draws
 * it. The field's own position and attitude are the master copy, and Place pushes them into the
 * scenery just before a draw or a query that depends on them. Const methods can therefore write to
 * the scenery. The scenery pointer may be null: queries then report flat ground at height 0, no
 * hit, an empty list or KXERR, and the scenery draws are skipped.
 */
#include <algorithm>

#include "world/wzfield.h"

#include "base/kxconstants.h"
#include "base/kxtolerance.h"
#include "render/wzcommontexture.h"

WzField::WzField() : position(0.0, 0.0, 0.0), attitude(0.0, 0.0, 0.0), scenery(nullptr) {}

void WzField::Initialize(void)
{
    // Only the placement is reset; the scenery and the id name stay.
    position = KxVec3(0.0, 0.0, 0.0);
    attitude = KxAtt3(0.0, 0.0, 0.0);
}

void WzField::SetIdName(const char *name)
{
    idName.Set(name != nullptr ? name : "");
}

// Callers must have ruled out a null scenery, as it is dereferenced at once.
void WzField::Place(void) const
{
    const KxVec3 &at = scenery->pos;
    // The comparison is exact, so even the smallest move is passed on, while a scenery already in
    // place is not written to.
    if (at.x != position.x || at.y != position.y || at.z != position.z) {
        scenery->pos = position;
    }
    if (scenery->att.h() != attitude.h() || scenery->att.p() != attitude.p() || scenery->att.b() != attitude.b()) {
        scenery->att = attitude;
    }
}

void WzField::GetBoundingBox(KxVec3 &mn, KxVec3 &mx) const
{
    // The box is in the scenery's own coordinates, so no Place is needed; GetPlacedBoundingBox
    // adds the placement.
    if (scenery == nullptr) {
        mn = mx = KxVec3(0.0, 0.0, 0.0);
        return;
    }
    KxVec3 box[2];
    scenery->GetBoundingBox(box);
    mn = box[0];
    mx = box[1];
}

// Every corner of the own box turned by the attitude and moved to the position; without a
// scenery the field's position twice.
void WzField::GetPlacedBoundingBox(KxVec3 &mn, KxVec3 &mx) const
{
    KxVec3 box[2];
    GetBoundingBox(box[0], box[1]);
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i pick the low or high x, y and z. All eight corners are needed
        // because a turn can make any of them the extreme: a 10 by 2 by 4 box turned a quarter in
        // heading becomes 4 by 2 by 10.
        KxVec3 corner(box[i & 1].x, box[(i >> 1) & 1].y, box[(i >> 2) & 1].z);
        attitude.Mul(corner, corner);
        corner += position;
        // The first corner starts both limits; starting from zero would pull the origin into the
        // box.
        if (i == 0) {
            mn = mx = corner;
        }
        mn = KxVec3(std::min(mn.x, corner.x), std::min(mn.y, corner.y), std::min(mn.z, corner.z));
        mx = KxVec3(std::max(mx.x, corner.x), std::max(mx.y, corner.y), std::max(mx.z, corner.z));
    }
}

const KxSceneryItem *WzField::GetFieldElevation(double &elv, double x, double z) const
{
    elv = 0.0;
    if (scenery == nullptr) {
        return nullptr;
    }
    Place();
    // Starts as null, so the caller gets null unless the scenery names an item.
    const KxSceneryItem *item = nullptr;
    elv = scenery->GetElevation(item, KxVec3(x, 0.0, z));
    return item;
}

const KxSceneryItem *WzField::GetFieldElevationAndNormal(double &elv, KxVec3 &nom, double x, double z) const
{
    elv = 0.0;
    // Without a scenery the caller still gets a usable upright normal to go with height 0.
    nom = KxVec3(0.0, 1.0, 0.0);
    if (scenery == nullptr) {
        return nullptr;
    }
    Place();
    const KxSceneryItem *item = nullptr;
    scenery->GetElevationAndNormal(item, elv, nom, KxVec3(x, 0.0, z));
    return item;
}

double WzField::GetBaseElevation(void) const
{
    return scenery != nullptr ? scenery->GetBaseElevation() : 0.0;
}

KXSCNAREATYPE WzField::GetAreaType(const KxVec3 &p) const
{
    return scenery != nullptr ? scenery->GetAreaTypeFromPoint(p) : KXSCNAREA_NOAREA;
}

KXBOOL WzField::GetFieldShellCollision(KxVec3 &itsc, const KxVec3 &p1, const KxVec3 &p2) const
{
    if (scenery == nullptr) {
        return KXFALSE;
    }
    Place();
    // The identity is passed because Place has already put the placement into the scenery itself.
    return scenery->CheckShellCollision(itsc, p1, p2, KxMatrix4x4()) != nullptr ? KXTRUE : KXFALSE;
}

KXBOOL WzField::GetFieldShellCollision(const KxShell &shl, KxMatrix4x4 shellToWorld) const
{
    if (scenery == nullptr) {
        return KXFALSE;
    }
    Place();
    return scenery->CheckShellCollision(shl, shellToWorld) != nullptr ? KXTRUE : KXFALSE;
}

int WzField::GetRectRegionFromPoint(KxArray<const KxSceneryRectRegion *, 4> &rgn, const KxVec3 &p) const
{
    if (scenery == nullptr) {
        // Clears what an earlier call left in the caller's array, so that the list agrees with the
        // count of 0.
        rgn.CleanUp();
        return 0;
    }
    Place();
    return scenery->GetRectRegionFromPoint(rgn, p);
}

KXRESULT WzField::GetFieldRegionRect(KxVec3 rect[4], const KxSceneryRectRegion *rgn) const
{
    if (scenery == nullptr) {
        return KXERR;
    }
    Place();
    return scenery->GetRegionRect(rect, rgn);
}

KXRESULT WzField::GetFieldRegionCenterLine(KxVec3 &o, KxVec3 &v, const KxSceneryRectRegion *rgn) const
{
    KxVec3 c[4];
    if (rgn == nullptr || GetFieldRegionRect(c, rgn) != KXOK) {
        return KXERR;
    }
    // The corners run round the rectangle, so 0 and 2 are opposite and their midpoint is the
    // centre. Corners (0, 0, 0), (60, 0, 0), (60, 0, 3000), (0, 0, 3000) give o = (30, 0, 1500)
    // and, from the longer side, v = (0, 0, 1). The corner order decides which way v points, and
    // equal sides take the second.
    o = (c[0] + c[2]) / 2.0;
    const KxVec3 a = c[1] - c[0], b = c[2] - c[1];
    v = a.GetSquareLength() > b.GetSquareLength() ? a : b;
    // A region shrunk to a point has no direction, and dividing by its length would fail. o and v
    // are already overwritten by then, so they mean nothing after KXERR.
    if (v.GetSquareLength() <= KxTolerance * KxTolerance) {
        return KXERR;
    }
    v /= v.GetLength();
    return KXOK;
}

KXRESULT WzField::GetFirstPointOfPointSet(KxVec3 &p, const KxSceneryPointSet *pst) const
{
    return scenery != nullptr ? scenery->GetFirstPointOfPointSet(p, pst) : KXERR;
}

KXRESULT WzField::GetPointSet(KxArray<KxVec3, 16> &points, const KxSceneryPointSet *pst) const
{
    points.CleanUp();
    if (scenery == nullptr || pst == nullptr) {
        return KXERR;
    }
    Place();
    // One matrix serves the whole set, so it is fetched once, after Place.
    const KxMatrix4x4 toField = scenery->GetTransformation(pst);
    for (long i = 0; i < pst->GetNumPoint(); ++i) {
        KxVec3 p;
        // The 1.0 makes the matrix's translation apply as well as its rotation.
        toField.Mul(p, pst->GetPointArray()[i], 1.0);
        if (points.AppendItem(p) != KXOK) {
            // A partly filled path is not handed out: the result is either complete or empty.
            points.CleanUp();
            return KXERR;
        }
    }
    return KXOK;
}

KXRESULT WzField::GetGroundSkyColor(KxColor &gnd, KxColor &sky) const
{
    if (scenery == nullptr) {
        return KXERR;
    }
    gnd = scenery->GetGroundColor();
    sky = scenery->GetSkyColor();
    return KXOK;
}

KXBOOL WzField::CanResume(void) const
{
    return scenery != nullptr ? scenery->GetCanResume() : KXFALSE;
}

KXBOOL WzField::CanContinue(void) const
{
    return scenery != nullptr ? scenery->GetCanContinue() : KXFALSE;
}

void WzField::GetMapElevationCache(int &n, const double *&elv) const
{
    // n and elv are left untouched here, so the caller must set them beforehand.
    if (scenery == nullptr) {
        return;
    }
    // The first call computes the cache and later ones reuse it. elv points into the scenery's own
    // array, so it must not be freed or kept beyond the scenery.
    if (scenery->GetMapElevationCache().GetN() == 0) {
        scenery->CalculateMapElevationCache();
    }
    const KxArray<double, 1> &cache = scenery->GetMapElevationCache();
    n = (int)cache.GetN();
    elv = cache.GetArray();
}

void WzField::ApplyColorScale(double r, double g, double b)
{
    if (scenery != nullptr) {
        scenery->SetColorScale(r, g, b);
    }
}

void WzField::CacheMapDrawingOrder(void)
{
    if (scenery != nullptr && scenery->MapDrawingOrderCached() != KXTRUE) {
        scenery->CacheMapDrawingOrder(0.05);
    }
}

KxMatrix4x4 WzField::ViewMatrix(const KxVec3 &viewerPos, const KxAtt3 &viewerAtt)
{
    KxMatrix4x4 view;
    // The view is the inverse of the viewer's placement: for an unturned viewer at (0, 0, 100), a
    // world point at z = 130 lands at z = 30.
    view.MultiplyInverse(viewerPos, viewerAtt);
    return view;
}

void WzField::ShareCommonTextures(void)
{
    WzCommonTexture *common = WzCommonTexture::GetCommonTexture();
    common->LoadGroundTileTexture();
    common->LoadRunwayLightTexture();
    // These are static members, so the setting reaches every scenery and not just this field's.
    // The handles are read after the two loads, which provide them, and belong to the manager set
    // here.
    KxScenery::commonTexManPtr = &common->GetTextureManager();
    KxScenery::commonGroundTexHd = common->GetGroundTileTextureHd();
    KxScenery::commonRunwayLightTexHd = common->GetRunwayLightTextureHd();
}

void WzField::DrawVisual(const KxMatrix4x4 &view, const KxMatrix4x4 &projection, KXBOOL cull) const
{
    // Must come before the scenery draws, since it finds the shared textures through those
    // statics.
    ShareCommonTextures();
    if (scenery != nullptr) {
        Place();
        scenery->DrawVisual(view, KxMatrix4x4(), projection, -1.0, cull);
    }
}

void WzField::DrawVisual(const KxVec3 &viewerPos, const KxAtt3 &viewerAtt, const KxMatrix4x4 &projection, KXBOOL cull) const
{
    DrawVisual(ViewMatrix(viewerPos, viewerAtt), projection, cull);
}

void WzField::DrawMapVisual(WZENVIRONMENT env, const KxVec3 &viewerPos, const KxAtt3 &viewerAtt, const KxMatrix4x4 &projection, const double &nearDist,
                            const double &farDist, KXBOOL drawLights, const double &currentTime, KXBOOL, KXBOOL) const
{
    // Also static: the size stays in force for later draws until the next call. Every environment
    // other than WZNIGHT gets the small one.
    KxScenery::lightPointSize3d = env == WZNIGHT ? 0.4f : 0.1f;
    if (scenery != nullptr) {
        Place();
        scenery->DrawMapVisual(ViewMatrix(viewerPos, viewerAtt), KxIdentity4x4(), projection, nearDist, farDist, drawLights, currentTime);
    }
}

void WzField::DrawMapCoverage(const KxVec3 &viewerPos, const KxAtt3 &viewerAtt, const KxMatrix4x4 &projection) const
{
    if (scenery != nullptr) {
        Place();
        scenery->DrawMapCoverage(ViewMatrix(viewerPos, viewerAtt), projection);
    }
}

void WzField::DrawTerrainCoverage(const KxVec3 &viewerPos, const KxAtt3 &viewerAtt, const KxMatrix4x4 &projection, KXBOOL mapLights) const
{
    ShareCommonTextures();  // the ground tile that DrawVisual lays over the grids
    if (scenery != nullptr) {
        Place();
        scenery->DrawTerrainCoverage(ViewMatrix(viewerPos, viewerAtt), projection, mapLights);
    }
}

void WzField::DrawProtectPolygon(const KxVec3 &viewerPos, const KxAtt3 &viewerAtt, const KxMatrix4x4 &projection, double nearZ) const
{
    if (scenery != nullptr) {
        Place();
        scenery->DrawProtectPolygon(ViewMatrix(viewerPos, viewerAtt), KxMatrix4x4(), projection, nearZ, -1.0);
    }
}
