// The terrain and region caches of the objects, the carriers' passengers and the collision
// lattice of a placed field.
#include <cmath>

#include "base/kxconstants.h"
#include "base/kxprintf.h"
#include "base/kxtolerance.h"
#include "sim/wzflightlookup.h"
#include "sim/wzsimulation.h"
#include "vehicle/wzaircraftcarrierproperty.h"

namespace {

// The carrier part of the ship the vehicle stands on, or null when it stands on none or the
// ship has no deck.
const WzAircraftCarrierProperty *DeckUnder(const WzVehicleProperty &prop)
{
    const WzGround *ship = prop.OnThisCarrier();
    return ship != nullptr ? ship->Prop().GetAircraftCarrierProperty() : nullptr;
}

// The cached surface of an object: height, the point on it under the object and its normal.
void SetSurface(WzExistence &obj, double elevation, const KxVec3 &normal)
{
    const KxVec3 &pos = obj.GetPosition();
    obj.terrainElevation = elevation;
    obj.terrainPoint = KxVec3(pos.x, elevation, pos.z);
    obj.terrainNormal = normal;
}

}  // namespace

void WzSimulation::SimCacheFieldElevation(void)
{
    for (KxListItem<WzAirplane> *item = airplaneList.GetFirst(); item != nullptr; item = item->GetNext()) {
        WzAirplane &air = item->value;
        if (air.IsAlive() != KXTRUE) {
            continue;  // a wreck keeps the surface of its last living step
        }
        WzAirplaneProperty &prop = air.Prop();
        const KxVec3 &pos = air.GetPosition();
        SetSurface(air, 0.0, KxYVec());

        const WzAircraftCarrierProperty *deck = DeckUnder(prop);
        if (deck != nullptr) {
            for (int i = 0; i < WzAirplaneProperty::GetNumTire(); ++i) {
                KxVec3 tire, normal;
                prop.GetMatrix().Mul(tire, prop.GetTirePosition(i), 1.0);
                const double height = deck->GetDeckHeightAndNormal(normal, tire);
                prop.SetElevationAtTire(i, KxVec3(tire.x, height, tire.z));
            }
            KxVec3 normal;
            const double height = deck->GetDeckHeightAndNormal(normal, pos);
            SetSurface(air, height, normal);
        } else {
            double elevation = 0.0;
            KxVec3 normal = KxYVec();
            field.GetFieldElevationAndNormal(elevation, normal, pos.x, pos.z);
            SetSurface(air, elevation, normal);
            for (int i = 0; i < WzAirplaneProperty::GetNumTire(); ++i) {
                KxVec3 tire;
                prop.GetMatrix().Mul(tire, prop.GetTirePosition(i), 1.0);
                double tireElevation = 0.0;
                field.GetFieldElevation(tireElevation, tire.x, tire.z);
                prop.SetElevationAtTire(i, KxVec3(tire.x, tireElevation, tire.z));
            }
        }
        prop.SetFieldElevation(air.terrainElevation);
        prop.SetFieldNormal(air.terrainNormal);
        prop.SetBaseElevation(field.GetBaseElevation());
    }
    for (KxListItem<WzGround> *item = groundList.GetFirst(); item != nullptr; item = item->GetNext()) {
        UpdateGroundTerrainElevationAndNormal(item->value);
    }
}

void WzSimulation::UpdateGroundTerrainElevationAndNormal(WzGround &gnd)
{
    if (gnd.IsAlive() != KXTRUE) {
        return;
    }
    const KxVec3 &pos = gnd.GetPosition();
    SetSurface(gnd, 0.0, KxYVec());

    const WzAircraftCarrierProperty *deck = DeckUnder(gnd.Prop());
    if (deck != nullptr) {
        KxVec3 normal;
        const double height = deck->GetDeckHeightAndNormal(normal, pos);
        SetSurface(gnd, height, normal);
    }
    // The terrain wins only when it is higher: a beached carrier's deck lies below it, and
    // terrain below sea level leaves the water surface at 0.
    double elevation = 0.0;
    KxVec3 normal = KxYVec();
    field.GetFieldElevationAndNormal(elevation, normal, pos.x, pos.z);
    if (elevation > gnd.terrainElevation) {
        SetSurface(gnd, elevation, normal);
    }
}

void WzSimulation::SimCacheRectRegion(void)
{
    for (KxListItem<WzAirplane> *item = airplaneList.GetFirst(); item != nullptr; item = item->GetNext()) {
        CacheRectRegion(item->value, item->value.Prop().GetVelocity());
    }
    for (KxListItem<WzGround> *item = groundList.GetFirst(); item != nullptr; item = item->GetNext()) {
        CacheRectRegion(item->value, item->value.Prop().GetVelocity());
    }
}

// A resting object keeps the regions found once; a moving one is searched again. Without a
// scenery nothing is found, and the cache still counts as made.
void WzSimulation::CacheRectRegion(WzExistence &obj, double speed) const
{
    if (obj.IsAlive() != KXTRUE) {
        obj.rectRegion.CleanUp();
        return;
    }
    if (speed <= KxTolerance && obj.rectRegionCached == KXTRUE) {
        return;
    }
    if (field.GetFieldPtr() != nullptr) {
        const KxVec3 &pos = obj.GetPosition();
        field.GetRectRegionFromPoint(obj.rectRegion, KxVec3(pos.x, 0.0, pos.z));
    }
    obj.rectRegionCached = KXTRUE;
}

void WzSimulation::UpdateGroundCarrierLoading(WzGround &gnd, int nCarrier, WzGround *const carrier[])
{
    WzGround *ship = gnd.Prop().OnThisCarrier();
    WzAircraftCarrierProperty *deck = ship != nullptr ? ship->Prop().GetAircraftCarrierProperty() : nullptr;
    if (deck != nullptr) {
        const KxVec3 &pos = gnd.GetPosition();
        KxVec3 normal;
        if (deck->IsOnDeck(pos) != KXTRUE || pos.y > deck->GetDeckHeightAndNormal(normal, pos) + 1.0) {
            deck->UnloadGround(&gnd, *lookup);
        }
    }
    if (nCarrier > 0) {
        gnd.ProcessLoadingOnAircraftCarrier(nCarrier, carrier, *lookup);
    }
}

void WzSimulation::ComputeLatticeSize(int &nx, int &nz, const KxVec3 &mn, const KxVec3 &mx, KXBOOL print)
{
    // A damaged field may give a box too large, or not a number: the counts stay within what
    // an int holds, and such a field ends with one cell per axis as large as the box.
    const auto count = [](double extent) {
        const double n = std::floor(extent / latticeCellSize) + 1.0;
        return (n >= 1.0 && n <= (double)latticeMaxCellPerAxis) ? (int)n : (n > 1.0 ? latticeMaxCellPerAxis : 1);
    };
    nx = count(mx.x - mn.x);
    nz = count(mx.z - mn.z);
    if (print == KXTRUE) {
        KxPrintf(" NX=%d, NY=%d\n", nx, nz);
    }
    while ((nx / latticeHalvingCount) * (nz / latticeHalvingCount) > 1) {
        if (print == KXTRUE) {
            KxPrintf("Lattice Size Too Big! Reducing.");
        }
        if (nx > latticeHalvingCount) {
            nx /= 2;
        }
        if (nz > latticeHalvingCount) {
            nz /= 2;
        }
        if (print == KXTRUE) {
            KxPrintf("%d %d\n", nx, nz);
        }
    }
}

// A grid that fails to allocate its cells is not tried again: the objects filed in its
// outside element stay there, where every query still finds them.
void WzSimulation::FileInLattice(WzExistence &obj)
{
    if (latticeIsMade != KXTRUE) {
        const KxVec2 corner(latticeHalfSizeBeforeField, latticeHalfSizeBeforeField);
        lattice.SetUp(-corner, corner, latticeCellsBeforeField, latticeCellsBeforeField);
        latticeIsMade = KXTRUE;
    }
    lattice.Add(&obj);
}

void WzSimulation::RemakeLattice(void)
{
    latticeIsMade = KXTRUE;
    lattice.Initialize();

    KxVec3 mn, mx;
    field.GetPlacedBoundingBox(mn, mx);
    mn.x -= latticeMargin;
    mn.z -= latticeMargin;
    mx.x += latticeMargin;
    mx.z += latticeMargin;
    KxPrintf("WzLattice");
    KxPrintf(" %10.6lf %10.6lf to %10.6lf %10.6lf\n", mn.x, mn.z, mx.x, mx.z);

    int nx, nz;
    ComputeLatticeSize(nx, nz, mn, mx, KXTRUE);
    lattice.SetUp(KxVec2(mn.x, mn.z), KxVec2(mx.x, mx.z), nx, nz);  // without memory for the cells every object goes to the outside element
    for (KxListItem<WzAirplane> *item = airplaneList.GetFirst(); item != nullptr; item = item->GetNext()) {
        lattice.Add(&item->value);
    }
    for (KxListItem<WzGround> *item = groundList.GetFirst(); item != nullptr; item = item->GetNext()) {
        lattice.Add(&item->value);
    }
}
