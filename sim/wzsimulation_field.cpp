// The placed field of the flight: its placement and its tower views.
#include "base/kxconstants.h"
#include "sim/wzflightairtraffic.h"
#include "sim/wzflightenvironment.h"
#include "sim/wzflightterrain.h"
#include "sim/wzsimulation.h"
#include "world/wzregionid.h"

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
                towerView.AppendItem(WzFlightTerrain::MeanOfCorners(corner));
            }
        }
    }
    fieldIsSet = KXTRUE;
    terrain->ForgetCachedRegions();
    RemakeLattice();
    return &field;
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
