// Ground services, boarding and threats: supply vehicles, vehicles the player may change
// to, the air defences along a line, the carrier register and its link check, and start
// positions in use.

#include <cmath>
#include <cstring>

#include "base/kxpointline.h"
#include "base/kxprintf.h"
#include "base/kxtolerance.h"
#include "sim/wzflightfieldservices.h"
#include "sim/wzsimulation.h"
#include "vehicle/wzaircraftcarrierproperty.h"
#include "world/wzregionid.h"

namespace {

// Appends obj unless the list has it already.
void AppendOnce(KxArray<WzExistence *, 256> &list, WzExistence *obj)
{
    // Compares pointers, not names or keys, by a scan of the whole list.
    for (WzExistence *e : list) {
        if (e == obj) {
            return;
        }
    }
    list.AppendItem(obj);
}

}  // namespace

int WzFlightFieldServices::GetNumSupplyVehicle(void) const
{
    return (int)sim.GetSupplyVehicleList().GetN();
}

WzGround *WzFlightFieldServices::GetSupplyVehicle(int index) const
{
    return (index >= 0 && index < (long)sim.GetSupplyVehicleList().GetN()) ? sim.GetSupplyVehicleList()[index] : nullptr;
}

WzGround *WzFlightFieldServices::FindNearbySupplyTruck(KXBOOL &fuel, KXBOOL &ammo, const WzExistence &obj) const
{
    // Both flags are cleared first, so the caller's old values can't pass for an answer when no
    // truck is in reach.
    fuel = KXFALSE;
    ammo = KXFALSE;
    WzGround *answer = nullptr;
    const double r = obj.GetApproximatedCollideRadius();
    for (WzGround *truck : sim.GetSupplyVehicleList()) {
        if (truck->IsAlive() != KXTRUE) {
            continue;
        }
        // Reach is both radii plus a margin of 10 m: a truck of radius 5 and an object of radius
        // 12 give 27 m. The test compares squares (729), which saves a square root, and a truck at
        // exactly 27 m is out of reach.
        const double reach = truck->Prop().GetOutsideRadius() + r + 10.0;
        if ((truck->GetPosition() - obj.GetPosition()).GetSquareLength() >= reach * reach) {
            continue;
        }
        // The flags add up over all trucks in reach while answer is overwritten. With a fuel truck
        // listed before an ammo truck, both flags are set and the ammo truck is returned, so the
        // returned truck need not supply everything the flags report.
        if (truck->Prop().SuppliesFuel() == KXTRUE) {
            fuel = KXTRUE;
            answer = truck;
        }
        if (truck->Prop().SuppliesAmmo() == KXTRUE) {
            ammo = KXTRUE;
            answer = truck;
        }
    }
    return answer;
}

WzGround *WzFlightFieldServices::FindNearestSupplyTruckInTheSameRamp(const KxVec3 &pos) const
{
    KxArray<const KxSceneryRectRegion *, 4> rgn;
    // The region is looked up at height zero, so only x and z of pos decide it. The distance to
    // each truck further down uses the full pos, height included.
    sim.field.GetRectRegionFromPoint(rgn, KxVec3(pos.x, 0.0, pos.z));
    const KxScenery *scn = sim.field.GetFieldPtr();
    if (rgn.GetN() == 0 || scn == nullptr) {
        return nullptr;
    }
    WzGround *answer = nullptr;
    double answerDist = 0.0;
    for (const KxSceneryRectRegion *r : rgn) {
        // Several regions can hold the point, and only runways and taxiways count. A truck
        // standing in two of them is measured twice, which doesn't change the result.
        if (r->id != WZ_RGNID_TAXIWAY && r->id != WZ_RGNID_RUNWAY) {
            continue;
        }
        for (WzGround *truck : sim.GetSupplyVehicleList()) {
            // Idle means here that netType is 0, the speed is below KxTolerance and
            // GetNumAutoDrive gives 0. The truck must also stand in this very region, so a nearer
            // one outside it is ignored.
            if (truck->netType != 0 || truck->Prop().GetVelocity() >= KxTolerance || truck->GetNumAutoDrive() != 0 ||
                scn->IsInsideRectRegion(truck->GetPosition(), r) != KXTRUE) {
                continue;
            }
            const double dist = (truck->GetPosition() - pos).GetLength();
            // The null test lets the first candidate in, whatever its distance; after that only a
            // strictly nearer truck replaces it.
            if (answer == nullptr || dist < answerDist) {
                answer = truck;
                answerDist = dist;
            }
        }
    }
    return answer;
}

KXBOOL WzFlightFieldServices::FindNearbyBoardableVehicle(KxArray<WzExistence *> &vehicle, const WzExistence &obj) const
{
    // Emptied first, so the list and the result at the end speak for this call alone.
    vehicle.CleanUp();
    const double r = obj.GetApproximatedCollideRadius();
    const KxVec3 &pos = obj.GetPosition();
    const KxVec3 reach(2.0 * r, 2.0 * r, 2.0 * r);
    int x0, z0, x1, z1;
    // Only the lattice cells touched by the box around pos are visited, not every object of the
    // flight.
    sim.GetLattice().GetIndexRange(x0, z0, x1, z1, pos - reach, pos + reach);

    KxArray<WzExistence *, 256> air, gnd;
    for (int i = x0; i <= x1; ++i) {
        for (int j = z0; j <= z1; ++j) {
            const WzLatticeElement &cell = sim.GetLattice().GetElement(i, j);
            // An object may be met in more than one cell; without AppendOnce it would be offered
            // to the user more than once.
            for (WzExistence *a : cell.air) {
                AppendOnce(air, a);
            }
            for (WzExistence *g : cell.gnd) {
                AppendOnce(gnd, g);
            }
        }
    }

    for (WzExistence *e : air) {
        // The cast is unchecked and relies on the air lists of the cells holding nothing but
        // airplanes. The ground loop relies on the same for its lists.
        const WzAirplane *a = static_cast<const WzAirplane *>(e);
        // Twice the sum of both radii, so larger vehicles can be boarded from further off: radii
        // of 10 and 8 give 36 m, compared as squares (1296).
        const double limit = 2.0 * (r + a->GetApproximatedCollideRadius());
        // An airplane qualifies when it stands still on the ground and no autopilot is attached.
        // obj itself lies in the searched cells too and has to be left out.
        if (a != &obj && a->Prop().GetFlightState() == WZGROUNDSTATIC && a->GetAutopilot() == nullptr &&
            (a->GetPosition() - pos).GetSquareLength() < limit * limit) {
            vehicle.AppendItem(e);
        }
    }
    for (WzExistence *e : gnd) {
        const WzGround *g = static_cast<const WzGround *>(e);
        const double limit = 2.0 * (r + g->GetApproximatedCollideRadius());
        // Ground vehicles need the boardable flag and have to be alive and at rest. They follow
        // the airplanes in the result.
        if (g != &obj && g->IsAlive() == KXTRUE && (g->gndFlag & WzGround::GNDFLAG_BOARDABLE) != 0 && g->Prop().GetVelocity() < KxTolerance &&
            (g->GetPosition() - pos).GetSquareLength() < limit * limit) {
            vehicle.AppendItem(e);
        }
    }
    return vehicle.GetN() > 0 ? KXTRUE : KXFALSE;
}

void WzFlightFieldServices::FindGroundToAirThreat(KxArray<WzGndToAirThreat> &threat, const KxVec3 &p1, const KxVec3 &p2, const WzExistence *self) const
{
    threat.CleanUp();
    // Without an object to compare sides with, or with an iff of 8, nothing counts as hostile and
    // the list stays empty.
    if (self == nullptr || self->GetIff() == 8) {
        return;
    }
    const WzExistence &air = *self;
    // A null pointer starts the walk at the first ground object, and each call gives the one after
    // its argument until null ends it. The other walks in these services work the same way.
    for (const WzGround *gnd = sim.FindNextGround((const WzGround *)nullptr); gnd != nullptr; gnd = sim.FindNextGround(gnd)) {
        if (gnd->GetIff() == 8 || gnd->GetIff() == air.GetIff()) {
            continue;
        }
        const WzGroundProperty &prop = gnd->Prop();
        // The longer of the two ranges counts, and a weapon with no rounds left adds nothing. With
        // missiles at 8000 m and guns at 2500 m the range is 8000; once the missiles are spent it
        // is 2500. A negative missile range is taken as 0.
        double range = (prop.GetNumSAM() > 0 && prop.GetSAMRange() >= 0.0) ? prop.GetSAMRange() : 0.0;
        if (prop.GetNumAaaBullet() > 0) {
            range = fmax(range, prop.GetAAARange());
        }
        // The first test drops unarmed objects, which would otherwise pass or fail on a range of
        // about zero.
        if (range > KxTolerance && range > KxGetPointLineDistance3(p1, p2, gnd->GetPosition())) {
            WzGndToAirThreat t;
            // The search key is stored, not a pointer, so the entry holds no reference to the
            // object.
            t.gndKey = gnd->SearchKey();
            t.range = range;
            threat.AppendItem(t);
        }
    }
}

long long WzFlightFieldServices::GetNumAircraftCarrier(void) const
{
    return (long long)sim.GetAircraftCarrierList().GetN();
}

// The carrier list has no entry outside 0 to the count - 1: such an index gives null.
WzGround *WzFlightFieldServices::GetAircraftCarrier(long long index) const
{
    // The index is narrowed to long only after the bounds test, so a value too large for long
    // can't wrap round to a valid entry.
    return (index >= 0 && index < (long long)sim.GetAircraftCarrierList().GetN()) ? sim.GetAircraftCarrierList()[(long)index] : nullptr;
}

KXBOOL WzFlightFieldServices::CheckStartPositionIsAvailable(int, const char *startPos)
{
    // No start position asked for can't be in use; this also keeps null away from strcmp.
    if (startPos == nullptr) {
        return KXTRUE;
    }
    for (const WzAirplane *air = sim.FindNextAirplane((const WzAirplane *)nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        if (0 == strcmp(air->GetStartPos(), startPos)) {
            return KXFALSE;
        }
    }
    for (const WzGround *gnd = sim.FindNextGround((const WzGround *)nullptr); gnd != nullptr; gnd = sim.FindNextGround(gnd)) {
        if (0 == strcmp(gnd->GetStartPos(), startPos)) {
            return KXFALSE;
        }
    }
    return KXTRUE;
}

namespace {

// The check of a carried object's own link: the object it says it stands on must have a
// carrier part that lists it. kind is "Aircraft" or "Ground". (Whether an object is marked
// as on a carrier is the carrier pointer itself, so mark and pointer always agree.)
template <class Obj>
KXBOOL CheckOwnCarrierLink(const Obj &obj, const char *kind, KXBOOL (WzAircraftCarrierProperty::*isLoaded)(const Obj *) const)
{
    const WzVehicleProperty &prop = obj.CommonProp();
    const WzGround *carrier = prop.OnThisCarrier();
    // An object that names no carrier has no link to check, which counts as agreement.
    if (carrier == nullptr) {
        return KXTRUE;
    }
    const WzAircraftCarrierProperty *part = carrier->Prop().GetAircraftCarrierProperty();
    if (part == nullptr) {
        KxPrintf("%s %u[%s] is set as on carrier, but the ground object does not have carrier property.\n", kind, obj.SearchKey(), prop.GetIdentifier());
        return KXFALSE;
    }
    // The caller passes the member function that fits Obj, so one template serves the separate
    // airplane and ground registers of the carrier.
    if ((part->*isLoaded)(&obj) != KXTRUE) {
        KxPrintf("%s %u[%s] is set as on carrier, but the not linked back from the carrier.\n", kind, obj.SearchKey(), prop.GetIdentifier());
        return KXFALSE;
    }
    return KXTRUE;
}

// The two checks of an object that carrier lists as carried.
KXBOOL CheckCarriedLink(const WzExistence &obj, const WzGround *carrier, const char *kind, const char *noun)
{
    const WzVehicleProperty &prop = obj.CommonProp();
    if (prop.IsOnCarrier() != KXTRUE) {
        KxPrintf("%s %u[%s] is linked from a carrier, but %s is not set as on carrier.\n", kind, obj.SearchKey(), prop.GetIdentifier(), noun);
        return KXFALSE;
    }
    // The object is on a carrier, but it must be this one: if carrier A lists an airplane that
    // says it stands on B, the link fails here.
    if (prop.OnThisCarrier() != carrier) {
        KxPrintf("%s %u[%s] is not linked to the carrier on which it is supposed to be.\n", kind, obj.SearchKey(), prop.GetIdentifier());
        return KXFALSE;
    }
    return KXTRUE;
}

}  // namespace

// Checks the links from both ends. The first pass goes from each listed carrier to the objects it
// carries, the second from each object to the carrier it names. Either alone would miss a link
// that exists only on the other side. A failure only sets result and the loops run on, so one call
// reports all broken links.
KXBOOL WzFlightFieldServices::TestAircraftCarrierDataIntegrity(void) const
{
    KXBOOL result = KXTRUE;
    for (const WzGround *carrier : sim.GetAircraftCarrierList()) {
        const WzAircraftCarrierProperty *part = carrier->Prop().GetAircraftCarrierProperty();
        // An entry without a carrier part can't list anything, so this pass skips it. Objects that
        // claim to stand on it are caught by the second pass.
        if (part == nullptr) {
            continue;
        }
        for (const WzAirplane *air = sim.FindNextAirplane((const WzAirplane *)nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
            // The link is checked only for airplanes this carrier lists; the others are not its
            // concern and must not count as failures.
            if (part->IsAirplaneLoaded(air) == KXTRUE && CheckCarriedLink(*air, carrier, "Aircraft", "aircraft") != KXTRUE) {
                result = KXFALSE;
            }
        }
        for (const WzGround *gnd = sim.FindNextGround((const WzGround *)nullptr); gnd != nullptr; gnd = sim.FindNextGround(gnd)) {
            if (part->IsGroundLoaded(gnd) == KXTRUE && CheckCarriedLink(*gnd, carrier, "Ground", "ground") != KXTRUE) {
                result = KXFALSE;
            }
        }
    }
    // Finds what the first pass can't: an object that names a carrier which doesn't list it, or
    // which has no carrier part.
    for (const WzAirplane *air = sim.FindNextAirplane((const WzAirplane *)nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        if (CheckOwnCarrierLink<WzAirplane>(*air, "Aircraft", &WzAircraftCarrierProperty::IsAirplaneLoaded) != KXTRUE) {
            result = KXFALSE;
        }
    }
    for (const WzGround *gnd = sim.FindNextGround((const WzGround *)nullptr); gnd != nullptr; gnd = sim.FindNextGround(gnd)) {
        if (CheckOwnCarrierLink<WzGround>(*gnd, "Ground", &WzAircraftCarrierProperty::IsGroundLoaded) != KXTRUE) {
            result = KXFALSE;
        }
    }
    return result;
}
