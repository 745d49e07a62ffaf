// The placed field: placement and tower views, terrain, area type, regions by id and tag,
// and the heading conventions.
#include <cmath>

#include "base/kxconstants.h"
#include "sim/wzflightairtraffic.h"
#include "sim/wzflightenvironment.h"
#include "sim/wzsimulation.h"
#include "world/wzregionid.h"

namespace {

KxVec3 MeanOfCorners(const KxVec3 c[4])
{
    return (c[0] + c[1] + c[2] + c[3]) / 4.0;
}

}  // namespace

WzField *WzSimulation::SetField(const WzField &fld, const KxVec3 &pos, const KxAtt3 &att)
{
    KxScenery *scn = fld.GetFieldPtr();
    airTraffic->ForgetPreparation();  // the next step makes the new field's traffic slots
    flightEnvironment->TakeFieldLook(fld);

    field.CleanUp();
    field.Initialize();
    field.SetIdName(fld.GetIdName());
    field.SetField(scn);
    field.SetPosition(pos);
    field.SetAttitude(att);

    if (scn != nullptr) {
        // The first query places the scenery at the field, here on the main thread: the
        // parallel jobs of a step then only read its placement.
        double elevation;
        field.GetFieldElevation(elevation, pos.x, pos.z);

        KxArray<const KxSceneryRectRegion *, 16> viewpoint;
        scn->SearchRegionById(viewpoint, WZ_RGNID_VIEWPOINT);
        for (const KxSceneryRectRegion *rgn : viewpoint) {
            KxVec3 corner[4];
            if (field.GetFieldRegionRect(corner, rgn) == KXOK) {
                towerView.AppendItem(MeanOfCorners(corner));
            }
        }
    }
    fieldIsSet = KXTRUE;
    ForgetCachedRegions();
    RemakeLattice();
    return &field;
}

// The regions cached under the objects belong to the field just replaced; a resting object
// would otherwise keep them for good. The next step searches the new field.
void WzSimulation::ForgetCachedRegions(void)
{
    auto forget = [](WzExistence &obj) {
        obj.rectRegion.CleanUp();
        obj.rectRegionCached = KXFALSE;
    };
    for (KxListItem<WzAirplane> *item = airplaneList.GetFirst(); item != nullptr; item = item->GetNext()) {
        forget(item->value);
    }
    for (KxListItem<WzGround> *item = groundList.GetFirst(); item != nullptr; item = item->GetNext()) {
        forget(item->value);
    }
}

KXRESULT WzSimulation::GetLoadedField(KxString &idName, KxVec3 &pos, KxAtt3 &att) const
{
    if (fieldIsSet != KXTRUE) {
        return KXERR;
    }
    idName.Set(field.GetIdName());
    pos = field.GetPosition();
    att = field.GetAttitude();
    return KXOK;
}

const WzField *WzSimulation::GetField(void) const
{
    return fieldIsSet == KXTRUE ? &field : nullptr;
}

WzField *WzSimulation::GetField(void)
{
    return fieldIsSet == KXTRUE ? &field : nullptr;
}

int WzSimulation::GetNumTowerView(void) const
{
    return (int)towerView.GetN();
}

const KxVec3 &WzSimulation::GetTowerView(int index) const
{
    return (0 <= index && index < (int)towerView.GetN()) ? towerView[index] : KxOrigin();
}

double WzSimulation::GetFieldElevation(double x, double z) const
{
    double elevation = 0.0;
    field.GetFieldElevation(elevation, x, z);
    return elevation > 0.0 ? elevation : 0.0;  // water level, and not-a-number, give 0
}

double WzSimulation::GetBaseElevation(void) const
{
    return field.GetBaseElevation();
}

KXRESULT WzSimulation::GetRegionRect(KxVec3 corner[4], const KxSceneryRectRegion *rgn) const
{
    if (fieldIsSet != KXTRUE || rgn == nullptr) {
        return KXERR;
    }
    return field.GetFieldRegionRect(corner, rgn);
}

const KxSceneryRectRegion *WzSimulation::FindFirstRegion(int id, const char *tag) const
{
    const KxScenery *scn = field.GetFieldPtr();
    if (fieldIsSet != KXTRUE || scn == nullptr) {
        return nullptr;
    }
    KxArray<const KxSceneryRectRegion *, 16> found;
    if (tag != nullptr) {
        scn->SearchRegionByTag(found, tag);
    } else {
        scn->SearchRegionById(found, id);
    }
    return found.GetN() > 0 ? found[0] : nullptr;
}

KXRESULT WzSimulation::GetRegionRectById(KxVec3 corner[4], int id) const
{
    const KxSceneryRectRegion *rgn = FindFirstRegion(id, nullptr);
    return rgn != nullptr ? field.GetFieldRegionRect(corner, rgn) : KXERR;
}

KXRESULT WzSimulation::GetRegionRectByTag(KxVec3 corner[4], const char *tag) const
{
    const KxSceneryRectRegion *rgn = tag != nullptr ? FindFirstRegion(0, tag) : nullptr;
    return rgn != nullptr ? field.GetFieldRegionRect(corner, rgn) : KXERR;
}

KXRESULT WzSimulation::GetRegionCenterById(KxVec3 &centre, int id) const
{
    KxVec3 corner[4];
    if (GetRegionRectById(corner, id) != KXOK) {
        return KXERR;
    }
    centre = MeanOfCorners(corner);
    return KXOK;
}

KXRESULT WzSimulation::GetRegionCenterByTag(KxVec3 &centre, const char *tag) const
{
    KxVec3 corner[4];
    if (GetRegionRectByTag(corner, tag) != KXOK) {
        return KXERR;
    }
    centre = MeanOfCorners(corner);
    return KXOK;
}

KXBOOL WzSimulation::IsSafeTerrainRegionId(int id)
{
    return WzAirplane::IsSafeTerrainRegionId(id);
}

double WzSimulation::GetFieldMagneticVariation(void) const
{
    const KxScenery *scn = field.GetFieldPtr();
    return (fieldIsSet == KXTRUE && scn != nullptr) ? scn->GetMagneticVariation() : 0.0;
}

double WzSimulation::InternalHeadingToTrueHeading(double h) const
{
    return -h;
}

double WzSimulation::TrueHeadingToInternalHeading(double t) const
{
    return -t;
}

double WzSimulation::TrueHeadingToMagneticHeading(double t) const
{
    return t + GetFieldMagneticVariation();
}

double WzSimulation::MagneticHeadingToTrueHeading(double m) const
{
    return m - GetFieldMagneticVariation();
}

double WzSimulation::InternalHeadingToMagnetic(double h) const
{
    return GetFieldMagneticVariation() - h;
}

double WzSimulation::MagneticHeadingToInternalHeading(double m) const
{
    return -(m - GetFieldMagneticVariation());
}
