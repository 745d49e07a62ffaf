// The terrain of the placed field: its height, its regions by id and tag, and the heading
// conventions with its magnetic variation.
#include "sim/wzflightterrain.h"

#include "sim/wzsimulation.h"
#include "world/wzairplane.h"

WzFlightTerrain::WzFlightTerrain(WzSimulation &sim) : sim(sim) {}

KxVec3 WzFlightTerrain::MeanOfCorners(const KxVec3 corner[4])
{
    // The sum does not depend on the order of the corners; for a rectangle the mean is the point
    // where its diagonals cross.
    return (corner[0] + corner[1] + corner[2] + corner[3]) / 4.0;
}

double WzFlightTerrain::GetFieldElevation(double x, double z) const
{
    // Starts at 0 so that the result is defined even if the field writes no height.
    double elevation = 0.0;
    sim.field.GetFieldElevation(elevation, x, z);
    // The form of the test matters: not-a-number fails every comparison and so takes the 0 branch,
    // while testing for elevation < 0.0 would let it through.
    return elevation > 0.0 ? elevation : 0.0;  // water level, and not-a-number, give 0
}

double WzFlightTerrain::GetBaseElevation(void) const
{
    return sim.field.GetBaseElevation();
}

KXRESULT WzFlightTerrain::GetRegionRect(KxVec3 corner[4], const KxSceneryRectRegion *rgn) const
{
    if (sim.fieldIsSet != KXTRUE || rgn == nullptr) {
        return KXERR;
    }
    return sim.field.GetFieldRegionRect(corner, rgn);
}

const KxSceneryRectRegion *WzFlightTerrain::FindFirstRegion(int id, const char *tag) const
{
    const KxScenery *scn = sim.field.GetFieldPtr();
    // The scenery pointer is used only past this test, so callers that get a region back know that
    // a field is set.
    if (sim.fieldIsSet != KXTRUE || scn == nullptr) {
        return nullptr;
    }
    KxArray<const KxSceneryRectRegion *, 16> found;
    if (tag != nullptr) {
        scn->SearchRegionByTag(found, tag);
    } else {
        scn->SearchRegionById(found, id);
    }
    // When several regions match, the first in the search's order wins; no match gives null.
    return found.GetN() > 0 ? found[0] : nullptr;
}

KXRESULT WzFlightTerrain::GetRegionRectById(KxVec3 corner[4], int id) const
{
    const KxSceneryRectRegion *rgn = FindFirstRegion(id, nullptr);
    return rgn != nullptr ? sim.field.GetFieldRegionRect(corner, rgn) : KXERR;
}

KXRESULT WzFlightTerrain::GetRegionRectByTag(KxVec3 corner[4], const char *tag) const
{
    // A null tag must stop here, because FindFirstRegion takes it as a search by id and would
    // return a region with id 0.
    const KxSceneryRectRegion *rgn = tag != nullptr ? FindFirstRegion(0, tag) : nullptr;
    return rgn != nullptr ? sim.field.GetFieldRegionRect(corner, rgn) : KXERR;
}

KXRESULT WzFlightTerrain::GetRegionCenterById(KxVec3 &centre, int id) const
{
    KxVec3 corner[4];
    // On failure centre keeps what the caller had in it.
    if (GetRegionRectById(corner, id) != KXOK) {
        return KXERR;
    }
    centre = MeanOfCorners(corner);
    return KXOK;
}

KXRESULT WzFlightTerrain::GetRegionCenterByTag(KxVec3 &centre, const char *tag) const
{
    KxVec3 corner[4];
    if (GetRegionRectByTag(corner, tag) != KXOK) {
        return KXERR;
    }
    centre = MeanOfCorners(corner);
    return KXOK;
}

KXBOOL WzFlightTerrain::IsSafeTerrainRegionId(int id)
{
    return WzAirplane::IsSafeTerrainRegionId(id);
}

double WzFlightTerrain::GetFieldMagneticVariation(void) const
{
    const KxScenery *scn = sim.field.GetFieldPtr();
    // With 0 here, magnetic and true headings coincide.
    return (sim.fieldIsSet == KXTRUE && scn != nullptr) ? scn->GetMagneticVariation() : 0.0;
}

double WzFlightTerrain::InternalHeadingToTrueHeading(double h) const
{
    return -h;
}

double WzFlightTerrain::TrueHeadingToInternalHeading(double t) const
{
    return -t;
}

double WzFlightTerrain::TrueHeadingToMagneticHeading(double t) const
{
    return t + GetFieldMagneticVariation();
}

double WzFlightTerrain::MagneticHeadingToTrueHeading(double m) const
{
    return m - GetFieldMagneticVariation();
}

double WzFlightTerrain::InternalHeadingToMagnetic(double h) const
{
    // Goes through the true heading, -h: with a variation of 0.1, an internal 0.3 is true -0.3 and
    // magnetic -0.2.
    return GetFieldMagneticVariation() - h;
}

double WzFlightTerrain::MagneticHeadingToInternalHeading(double m) const
{
    // Undoes InternalHeadingToMagnetic while the variation stays the same: -(-0.2 - 0.1) is 0.3
    // again.
    return -(m - GetFieldMagneticVariation());
}
