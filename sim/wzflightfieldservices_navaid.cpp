// Navigation aids and approaches: the VOR, NDB and ILS registers, the ILS and visual
// approaches of an airport region, and the position of a home base.

#include <cmath>
#include <cstring>

#include "base/kxtolerance.h"
#include "sim/wzflightfieldservices.h"
#include "sim/wzflightlookup.h"
#include "sim/wzsimulation.h"
#include "vehicle/wzaircraftcarrierproperty.h"
#include "world/wzregionid.h"

namespace {

// The index is tested before the list is read, so a bad one never reaches the array. With three
// entries, 0 to 2 give an object, and -1 and 3 give null.
WzGround *ItemOf(const KxArray<WzGround *> &list, int index)
{
    return (index >= 0 && index < (long)list.GetN()) ? list[index] : nullptr;
}

WzGround *FirstByName(const KxArray<WzGround *> &list, const char *name)
{
    // strcmp must not be given a null pointer, so a null name ends here as not found.
    if (name == nullptr) {
        return nullptr;
    }
    for (WzGround *gnd : list) {
        // The match is case-sensitive over the whole name, and where two objects share a name the
        // earlier one in the list wins.
        if (0 == strcmp(gnd->GetName(), name)) {
            return gnd;
        }
    }
    return nullptr;
}

}  // namespace

int WzFlightFieldServices::GetNumVOR(void) const
{
    return (int)sim.GetVorList().GetN();
}

int WzFlightFieldServices::GetNumNDB(void) const
{
    return (int)sim.GetNdbList().GetN();
}

// Counts the same list that GetILS indexes, so the two can be used together in a loop. That list
// holds carriers as well as ILS transmitters.
int WzFlightFieldServices::GetNumILSFacility(void) const
{
    return (int)sim.GetAircraftCarrierList().GetN();
}

WzGround *WzFlightFieldServices::GetVOR(int index) const
{
    return ItemOf(sim.GetVorList(), index);
}

WzGround *WzFlightFieldServices::GetNDB(int index) const
{
    return ItemOf(sim.GetNdbList(), index);
}

WzGround *WzFlightFieldServices::GetILS(int index) const
{
    return ItemOf(sim.GetAircraftCarrierList(), index);
}

WzGround *WzFlightFieldServices::FindVorByTag(const char *name) const
{
    return FirstByName(sim.GetVorList(), name);
}

WzGround *WzFlightFieldServices::FindNdbByTag(const char *name) const
{
    return FirstByName(sim.GetNdbList(), name);
}

WzGround *WzFlightFieldServices::FindIlsOrCarrierByTag(const char *name) const
{
    return FirstByName(sim.GetAircraftCarrierList(), name);
}

const WzILS *WzFlightFieldServices::FindIlsFromPosition(const KxVec3 &pos, const KxAtt3 &att) const
{
    const WzILS *chosen = nullptr;
    double chosenRating = 1e32;
    for (const WzGround *gnd : sim.GetAircraftCarrierList()) {
        const WzAircraftCarrierProperty *carrier = gnd->Prop().GetAircraftCarrierProperty();
        // The carrier part holds the ILS, so an entry without one has to be passed over before
        // GetILS is called on it.
        if (gnd->IsAlive() != KXTRUE || carrier == nullptr) {
            continue;
        }
        const WzILS *ils = carrier->GetILS();
        if (ils->IsInRange(pos) != KXTRUE) {
            continue;
        }
        KxVec3 v;
        // Turns the world offset to the transmitter into the axes of att: x is then the sideways
        // part and z the part along the facing direction.
        att.MulInverse(v, gnd->GetPosition() - pos);
        // A transmitter almost exactly abeam has z near zero. It gets no rating, which avoids the
        // division.
        const KXBOOL rated = fabs(v.z) > KxTolerance ? KXTRUE : KXFALSE;
        // The rating is the sideways offset per unit of distance along z, with height left out:
        // 100 m aside at 1000 m gives 0.1, and a smaller value is better.
        const double rating = rated == KXTRUE ? fabs(v.x / v.z) : 1e32;
        // The first ILS in range is taken even without a rating, so an ILS in range is never
        // answered with null. Its 1e32 then gives way to the first rated one. On equal ratings the
        // earlier entry stays.
        if (chosen == nullptr || (rated == KXTRUE && rating < chosenRating)) {
            chosen = ils;
            chosenRating = rating;
        }
    }
    return chosen;
}

KxArray<WzGround *> WzFlightFieldServices::FindILSinRectRegion(const KxSceneryRectRegion *rgn) const
{
    KxArray<WzGround *> found;
    // The field pointer is asked for only once a field is set; otherwise scn stays null and the
    // list comes back empty.
    const KxScenery *scn = sim.fieldIsSet == KXTRUE ? sim.field.GetFieldPtr() : nullptr;
    if (scn == nullptr || rgn == nullptr) {
        return found;
    }
    for (WzGround *gnd : sim.GetAircraftCarrierList()) {
        if (scn->IsInsideRectRegion(gnd->GetPosition(), rgn) == KXTRUE) {
            found.AppendItem(gnd);
        }
    }
    return found;
}

KxArray<const KxSceneryPointSet *> WzFlightFieldServices::FindVFRApproachInRectRegion(const KxSceneryRectRegion *rgn) const
{
    KxArray<const KxSceneryPointSet *> found;
    const KxScenery *scn = sim.fieldIsSet == KXTRUE ? sim.field.GetFieldPtr() : nullptr;
    if (scn == nullptr || rgn == nullptr) {
        return found;
    }
    KxArray<const KxSceneryPointSet *, 16> approach;
    scn->SearchPointSetById(approach, WZ_PSTID_VISUAL_APPROACH_PATH);
    for (const KxSceneryPointSet *pst : approach) {
        KxVec3 first;
        // A point set of one point gives no direction to approach along, so at least two are
        // required. Only the first point has to lie in the region; the rest of the path may leave
        // it.
        if (pst->GetNumPoint() > 1 && scn->GetFirstPointOfPointSet(first, pst) == KXOK && scn->IsInsideRectRegion(first, rgn) == KXTRUE) {
            found.AppendItem(pst);
        }
    }
    return found;
}

KXRESULT WzFlightFieldServices::GetAirBasePosition(KxVec3 &pos, const WzSimInfo::AirBase &base) const
{
    // The base is resolved to its carrier or airport on first use and read from its cache
    // afterwards. When that fails, pos is left as the caller had it.
    if (base.IsCached() != KXTRUE && base.Encache(sim.GetLookup()) != KXOK) {
        return KXERR;
    }
    // From here on a failure leaves pos at the origin, so callers must go by the result and not by
    // pos.
    pos = KxVec3(0.0, 0.0, 0.0);
    switch (base.GetType()) {
    case WzSimInfo::BASE_CARRIER: {
        const WzExistence *carrier = base.GetCachedCarrier(sim.GetLookup());
        if (carrier == nullptr) {
            return KXERR;
        }
        pos = carrier->GetPosition();
        return KXOK;
    }
    case WzSimInfo::BASE_AIRPORT: {
        const KxScenery *scn = sim.fieldIsSet == KXTRUE ? sim.field.GetFieldPtr() : nullptr;
        const KxSceneryRectRegion *rgn = base.GetCachedAirportRect(sim.GetLookup());
        if (scn == nullptr || rgn == nullptr) {
            return KXERR;
        }
        pos = scn->GetRectRegionCenter(rgn);
        return KXOK;
    }
    }
    return KXERR;
}
