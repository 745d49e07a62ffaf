// The terrain and region caches of the objects and the carriers' passengers.
#include "base/kxconstants.h"
#include "base/kxtolerance.h"
#include "sim/wzflightlookup.h"
#include "sim/wzflightterrain.h"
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

void WzFlightTerrain::SimCacheFieldElevation(void)
{
    for (KxListItem<WzAirplane> *item = sim.airplaneList.GetFirst(); item != nullptr; item = item->GetNext()) {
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
            sim.field.GetFieldElevationAndNormal(elevation, normal, pos.x, pos.z);
            SetSurface(air, elevation, normal);
            for (int i = 0; i < WzAirplaneProperty::GetNumTire(); ++i) {
                KxVec3 tire;
                prop.GetMatrix().Mul(tire, prop.GetTirePosition(i), 1.0);
                double tireElevation = 0.0;
                sim.field.GetFieldElevation(tireElevation, tire.x, tire.z);
                prop.SetElevationAtTire(i, KxVec3(tire.x, tireElevation, tire.z));
            }
        }
        prop.SetFieldElevation(air.terrainElevation);
        prop.SetFieldNormal(air.terrainNormal);
        prop.SetBaseElevation(sim.field.GetBaseElevation());
    }
    for (KxListItem<WzGround> *item = sim.groundList.GetFirst(); item != nullptr; item = item->GetNext()) {
        UpdateGroundTerrainElevationAndNormal(item->value);
    }
}

void WzFlightTerrain::UpdateGroundTerrainElevationAndNormal(WzGround &gnd)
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
    sim.field.GetFieldElevationAndNormal(elevation, normal, pos.x, pos.z);
    if (elevation > gnd.terrainElevation) {
        SetSurface(gnd, elevation, normal);
    }
}

void WzFlightTerrain::SimCacheRectRegion(void)
{
    for (KxListItem<WzAirplane> *item = sim.airplaneList.GetFirst(); item != nullptr; item = item->GetNext()) {
        CacheRectRegion(item->value, item->value.Prop().GetVelocity());
    }
    for (KxListItem<WzGround> *item = sim.groundList.GetFirst(); item != nullptr; item = item->GetNext()) {
        CacheRectRegion(item->value, item->value.Prop().GetVelocity());
    }
}

// A resting object keeps the regions found once; a moving one is searched again. Without a
// scenery nothing is found, and the cache still counts as made.
void WzFlightTerrain::CacheRectRegion(WzExistence &obj, double speed) const
{
    if (obj.IsAlive() != KXTRUE) {
        obj.rectRegion.CleanUp();
        return;
    }
    if (speed <= KxTolerance && obj.rectRegionCached == KXTRUE) {
        return;
    }
    if (sim.field.GetFieldPtr() != nullptr) {
        const KxVec3 &pos = obj.GetPosition();
        sim.field.GetRectRegionFromPoint(obj.rectRegion, KxVec3(pos.x, 0.0, pos.z));
    }
    obj.rectRegionCached = KXTRUE;
}

// The regions cached under the objects belong to the field just replaced; a resting object
// would otherwise keep them for good. The next step searches the new field.
void WzFlightTerrain::ForgetCachedRegions(void)
{
    auto forget = [](WzExistence &obj) {
        obj.rectRegion.CleanUp();
        obj.rectRegionCached = KXFALSE;
    };
    for (KxListItem<WzAirplane> *item = sim.airplaneList.GetFirst(); item != nullptr; item = item->GetNext()) {
        forget(item->value);
    }
    for (KxListItem<WzGround> *item = sim.groundList.GetFirst(); item != nullptr; item = item->GetNext()) {
        forget(item->value);
    }
}

void WzFlightTerrain::UpdateGroundCarrierLoading(WzGround &gnd, int nCarrier, WzGround *const carrier[])
{
    WzGround *ship = gnd.Prop().OnThisCarrier();
    WzAircraftCarrierProperty *deck = ship != nullptr ? ship->Prop().GetAircraftCarrierProperty() : nullptr;
    if (deck != nullptr) {
        const KxVec3 &pos = gnd.GetPosition();
        KxVec3 normal;
        if (deck->IsOnDeck(pos) != KXTRUE || pos.y > deck->GetDeckHeightAndNormal(normal, pos) + 1.0) {
            deck->UnloadGround(&gnd, sim.GetLookup());
        }
    }
    if (nCarrier > 0) {
        gnd.ProcessLoadingOnAircraftCarrier(nCarrier, carrier, sim.GetLookup());
    }
}
