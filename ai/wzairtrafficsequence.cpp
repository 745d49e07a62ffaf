// The air traffic sequence: its slots, their
// refreshes, the permission to proceed and the runway-incursion test.

#include "ai/wzairtrafficsequence.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "ai/wzairrouteautopilot.h"
#include "ai/wzlandingautopilot.h"
#include "app/wzsimulationlookup.h"
#include "scenery/kxscenery.h"
#include "world/wzairplane.h"
#include "world/wzautopilot.h"
#include "world/wzregionid.h"

namespace {

const int fixRegionId = 11;  // en-route fixes; the region table has no name for it

// Every occurrence of key removed, from the end, each hole filled with the last key.
void RemoveKey(KxArray<unsigned int, 8> &list, unsigned int key)
{
    // Going down, the key swapped into a hole comes from the tail that has already been tested, so
    // none is skipped. With {7, 3, 7} and key 7, index 2 goes, the 3 at index 1 stays, and index 0
    // is filled with it, leaving {3}. The signed index starts an empty list at -1, so the loop
    // does nothing.
    for (long i = (long)list.GetN() - 1; i >= 0; --i) {
        if (list[i] == key) {
            list.DeleteBySwapping(i);
        }
    }
}

const WzAirplane *AsAirplane(const WzExistence *obj, const WzSimulationLookup &sim)
{
    return (obj != nullptr && sim.IsAirplane(obj) == KXTRUE) ? static_cast<const WzAirplane *>(obj) : nullptr;
}

// The landing pilot an airplane flies under (alone, or inside an air-route pilot that is
// landing), or null.
const WzLandingAutopilot *LandingPilotOf(const WzAutopilot *pilot)
{
    if (pilot != nullptr && pilot->Type() == WzAutopilot::TYPE_AIRROUTE) {
        const WzAirRouteAutopilot *route = static_cast<const WzAirRouteAutopilot *>(pilot);
        // An air-route pilot's landing pilot counts only during the approach; in the other route
        // states the answer is null, and the airborne airplane enters no runway's traffic.
        return route->routeState == WzAirRouteAutopilot::STATE_APPROACH ? route->landing : nullptr;
    }
    return pilot != nullptr && pilot->Type() == WzAutopilot::TYPE_LANDING ? static_cast<const WzLandingAutopilot *>(pilot) : nullptr;
}

}  // namespace

WzAirTrafficSequence *WzAirTrafficSequence::Create(void)
{
    return new WzAirTrafficSequence;
}

void WzAirTrafficSequence::Delete(WzAirTrafficSequence *sequence)
{
    delete sequence;
}

// The label lists hold slot indices, so they are reset together with the slots. The runways
// themselves stay, with their traffic emptied, until MakeSlotArray replaces them.
void WzAirTrafficSequence::Initialize(void)
{
    for (int kind = KIND_FIX; kind <= KIND_CARRIER; ++kind) {
        ListOfKind(kind)->Initialize();
    }
    slots.CleanUp();
    ClearSequence();
    ClearRunwayUsage();
}

KxKeyWordList *WzAirTrafficSequence::ListOfKind(int kind)
{
    return const_cast<KxKeyWordList *>(static_cast<const WzAirTrafficSequence *>(this)->ListOfKind(kind));
}

const KxKeyWordList *WzAirTrafficSequence::ListOfKind(int kind) const
{
    switch (kind) {
    case KIND_FIX:
        return &fixList;
    case KIND_VOR:
        return &vorList;
    case KIND_NDB:
        return &ndbList;
    case KIND_AIRPORT:
        return &airportList;
    case KIND_CARRIER:
        return &carrierList;
    default:
        return nullptr;
    }
}

KXRESULT WzAirTrafficSequence::AddSlot(int kind, const char *label, unsigned int facilityKey, KXBOOL deadlockFree)
{
    Slot slot;
    slot.kind = kind;
    slot.label.Set(label);
    slot.facilityKey = facilityKey;
    slot.deadlockFree = deadlockFree;
    // Taken before the append, the count is the index the new slot gets; the keyword carries it as
    // its attribute, which FindSlotIndex reads back.
    const int64_t index = (int64_t)slots.GetN();
    if (slots.AppendItem(slot) != KXOK) {
        return KXERR;
    }
    const char *const words[1] = {label};
    return ListOfKind(kind)->AddKeyWord(1, words, &index);
}

KXRESULT WzAirTrafficSequence::MakeSlotArray(const WzSimulationLookup &sim)
{
    const KxScenery *scenery = sim.GetFieldScenery();
    if (scenery == nullptr) {
        return KXERR;
    }
    Initialize();
    // One failed entry turns the result to KXERR for good, but the remaining slots and runways are
    // still built.
    KXRESULT result = KXOK;
    KxArray<const KxSceneryRectRegion *, 16> regions;
    scenery->SearchRegionById(regions, WZ_RGNID_AIRPORT_AREA);
    for (const KxSceneryRectRegion *rgn : regions) {
        const KXBOOL free = rgn->GetSubClassType() == 1 ? KXTRUE : KXFALSE;
        result = AddSlot(KIND_AIRPORT, rgn->GetTag(), ~0u, free) == KXOK ? result : KXERR;
    }
    regions.CleanUp();
    scenery->SearchRegionById(regions, fixRegionId);
    for (const KxSceneryRectRegion *rgn : regions) {
        result = AddSlot(KIND_FIX, rgn->GetTag(), ~0u, KXFALSE) == KXOK ? result : KXERR;
    }
    const struct {
        int kind;
        int (WzSimulationLookup::*count)(void) const;
        WzExistence *(WzSimulationLookup::*get)(int) const;
    } facilities[] = {{KIND_VOR, &WzSimulationLookup::GetNumVOR, &WzSimulationLookup::GetVOR},
                      {KIND_NDB, &WzSimulationLookup::GetNumNDB, &WzSimulationLookup::GetNDB},
                      {KIND_CARRIER, &WzSimulationLookup::GetNumILSFacility, &WzSimulationLookup::GetILS}};
    for (const auto &f : facilities) {
        for (int i = 0; i < (sim.*f.count)(); ++i) {
            const WzExistence *obj = (sim.*f.get)(i);
            result = AddSlot(f.kind, obj->GetName(), sim.GetSearchKey(obj), KXFALSE) == KXOK ? result : KXERR;
        }
    }

    runways.CleanUp();
    runwayMap.CleanUp();
    regions.CleanUp();
    scenery->SearchRegionById(regions, WZ_RGNID_RUNWAY);
    for (const KxSceneryRectRegion *rgn : regions) {
        Runway runway;
        runway.region = rgn;
        // The count before the append is the index the runway will take, so the map entry can be
        // written first; when that fails, the || skips the append and the runway is left out.
        if (runwayMap.Update(rgn->GetSearchKey(), (long)runways.GetN()) != KXOK || runways.AppendItem(runway) != KXOK) {
            result = KXERR;
        }
    }
    return result;
}

void WzAirTrafficSequence::ClearSequence(void)
{
    occupyingMap.Empty();  // refilled at every refresh: their buckets' memory is kept
    incomingMap.Empty();
    // Only the key lists are emptied: the slots keep their places, so the indices in the label
    // lists stay valid.
    for (Slot &slot : slots) {
        slot.occupying.CleanUp();
        slot.incoming.CleanUp();
    }
    lastUpdateTime = 0.0;
    refreshInterval = 3.0;
}

void WzAirTrafficSequence::RefreshAirTrafficSlot(const WzSimulationLookup &sim)
{
    // Everything is rebuilt from what the pilots report now, so an entry that RequestProceed made
    // since the last refresh lasts only if the airplane's own destination confirms it.
    ClearSequence();
    for (const WzExistence *obj = sim.FindNextAirplane(nullptr); obj != nullptr; obj = sim.FindNextAirplane(obj)) {
        const WzAirplane *air = AsAirplane(obj, sim);
        if (air == nullptr || air->IsAlive() != KXTRUE) {
            continue;
        }
        KxString label;
        const int heading = air->GetCurrentDestination(label);
        if (heading != KIND_NONE) {
            AddIncomingObject(sim.GetSearchKey(obj), heading, label.Txt());
        }
        const int occupying = air->GetOccupyingAirportOrFix(label);
        if (occupying != KIND_NONE) {
            AddOccupyingObject(sim.GetSearchKey(obj), occupying, label.Txt());
        }
    }
    // Stamped last because ClearSequence has set the time to 0; the next update then falls one
    // interval later, at 103 s for a refresh at 100 s.
    lastUpdateTime = sim.CurrentSimulationTime();
}

int WzAirTrafficSequence::FindSlotIndex(int kind, const char *label) const
{
    const KxKeyWordList *list = ListOfKind(kind);
    if (list == nullptr || label == nullptr) {
        return -1;
    }
    const int id = list->GetId(label);
    // The keyword's id counts within one kind, its attribute over all slots: after two airports
    // and three fixes the first VOR is slot 5, whatever its id in vorList.
    return id < 0 ? -1 : (int)list->GetAttribute(id);
}

// The key leaves the slot the map named for it, then joins this one.
void WzAirTrafficSequence::AddObject(KxHashTable<long> &map, KxArray<unsigned int, 8> Slot::*list, unsigned int key, int slotIndex)
{
    if (slotIndex < 0 || slotIndex >= (int)slots.GetN()) {
        return;
    }
    const long *before = map.FindElement(key);
    if (before != nullptr && 0 <= *before && *before < (long)slots.GetN()) {
        // This keeps a key in at most one slot per list: moving key 12 from slot 1 to slot 4 takes
        // it out of slot 1, and entering it in slot 1 again does not double it.
        RemoveKey(slots[*before].*list, key);
    }
    if (map.Update(key, slotIndex) == KXOK) {
        (slots[slotIndex].*list).AppendItem(key);
    }
}

void WzAirTrafficSequence::AddIncomingObject(unsigned int key, int slotIndex)
{
    AddObject(incomingMap, &Slot::incoming, key, slotIndex);
}

void WzAirTrafficSequence::AddOccupyingObject(unsigned int key, int slotIndex)
{
    AddObject(occupyingMap, &Slot::occupying, key, slotIndex);
}

void WzAirTrafficSequence::AddIncomingObject(unsigned int key, int kind, const char *label)
{
    AddIncomingObject(key, FindSlotIndex(kind, label));
}

void WzAirTrafficSequence::AddOccupyingObject(unsigned int key, int kind, const char *label)
{
    AddOccupyingObject(key, FindSlotIndex(kind, label));
}

// The asker's own entries do not count: an airplane asking again for the slot it already
// heads for, alone, would otherwise wait for itself for ever.
KXBOOL WzAirTrafficSequence::RequestProceed(unsigned int key, int kind, const char *label)
{
    const int index = FindSlotIndex(kind, label);
    if (index < 0) {
        return KXTRUE;
    }
    const Slot &slot = slots[index];
    if (slot.deadlockFree != KXTRUE) {
        // With 12 incoming and nothing occupying, asker 12 is granted and asker 15 refused. A
        // refused asker gets no entry here and keeps the one it had.
        for (const KxArray<unsigned int, 8> *list : {&slot.incoming, &slot.occupying}) {
            for (unsigned int other : *list) {
                if (other != key) {
                    return KXFALSE;
                }
            }
        }
    }
    // Entered at once rather than at the next refresh, so a second airplane asking in the same
    // step finds the slot taken.
    AddIncomingObject(key, index);
    return KXTRUE;
}

KXBOOL WzAirTrafficSequence::ClearOccupyingAirportOrFix(unsigned int key)
{
    const long *index = occupyingMap.FindElement(key);
    if (index == nullptr || *index < 0 || *index >= (long)slots.GetN()) {
        return KXFALSE;
    }
    RemoveKey(slots[*index].occupying, key);
    return KXTRUE;
}

void WzAirTrafficSequence::ClearRunwayUsage(void)
{
    for (Runway &runway : runways) {
        runway.traffic.CleanUp();
    }
}

void WzAirTrafficSequence::RefreshRunwayUsage(const WzSimulationLookup &sim)
{
    ClearRunwayUsage();
    for (const WzExistence *obj = sim.FindNextAirplane(nullptr); obj != nullptr; obj = sim.FindNextAirplane(obj)) {
        const WzAirplane *air = AsAirplane(obj, sim);
        if (air == nullptr || air->IsAlive() != KXTRUE) {
            continue;
        }
        if (air->Prop().IsOnGround() == KXTRUE) {
            // An airplane on the ground passes its own position as the touch-down point, so its
            // distance is 0 and it sorts to the front. Its regions come from a cache, hence the
            // test of the cache flag.
            if (air->rectRegionCached == KXTRUE) {
                AddLandingOrTakingOffTraffic(LEG_RUNWAY, obj, sim, obj->GetPosition(), (int)air->rectRegion.GetN(), air->rectRegion.GetArray());
            }
            // The landing pilot is not consulted on the ground, so one airplane cannot enter both
            // as standing and as landing.
            continue;
        }
        const WzLandingAutopilot *landing = LandingPilotOf(air->GetAutopilot());
        if (landing != nullptr && landing->runwayRegions.GetN() > 0) {
            AddLandingOrTakingOffTraffic(landing->GetCurrentLeg(), obj, sim, landing->touchDownPoint, (int)landing->runwayRegions.GetN(),
                                         landing->runwayRegions.GetArray());
        }
    }
    // The landing test takes the record before the asker's own as the airplane ahead, so the order
    // must be restored after every rebuild.
    SortRunwayTrafficByDistanceToTouchDown();
}

void WzAirTrafficSequence::AddLandingOrTakingOffTraffic(WZTRAFFICPATTERNLEG leg, const WzExistence *obj, const WzSimulationLookup &sim,
                                                        const KxVec3 &touchDownPos, int nRegion, const KxSceneryRectRegion *const regions[])
{
    for (int i = 0; i < nRegion; ++i) {
        const KxSceneryRectRegion *rgn = regions[i];
        // The regions may be null or of other kinds, and those are skipped. An airplane whose list
        // names two runways gets a record on both.
        const long *index = rgn != nullptr && rgn->GetId() == WZ_RGNID_RUNWAY ? runwayMap.FindElement(rgn->GetSearchKey()) : nullptr;
        if (index == nullptr) {
            continue;
        }
        LandingTraffic record;
        record.objKey = sim.GetSearchKey(obj);
        record.touchDownPos = touchDownPos;
        record.objPos = obj->GetPosition();
        record.distanceSquared = leg == LEG_NONE ? 0.0 : (record.objPos - touchDownPos).GetSquareLength();
        record.leg = leg;
        runways[*index].traffic.AppendItem(record);
    }
}

void WzAirTrafficSequence::SortRunwayTrafficByDistanceToTouchDown(void)
{
    for (Runway &runway : runways) {
        LandingTraffic *first = runway.traffic.GetArray();
        // Squares order the same as distances, so no root is taken. std::sort promises no order
        // among equals, so two airplanes standing on the runway, both at 0, may come either way
        // round.
        std::sort(first, first + runway.traffic.GetN(), [](const LandingTraffic &a, const LandingTraffic &b) { return a.distanceSquared < b.distanceSquared; });
    }
}

const WzAirTrafficSequence::Runway *WzAirTrafficSequence::FindRunway(const KxSceneryRectRegion *region) const
{
    const long *index = region != nullptr ? runwayMap.FindElement(region->GetSearchKey()) : nullptr;
    return (index != nullptr && 0 <= *index && *index < (long)runways.GetN()) ? &runways[*index] : nullptr;
}

KXBOOL WzAirTrafficSequence::FindLandingAndTakingOffTraffic(int &n, const LandingTraffic *&traffic, const KxSceneryRectRegion *runway) const
{
    const Runway *found = FindRunway(runway);
    // Set before the test, so a caller that gets KXFALSE sees no traffic. The pointer given out
    // below leads into the runway's own array and holds only until that traffic is next changed.
    n = 0;
    traffic = nullptr;
    if (found == nullptr) {
        return KXFALSE;
    }
    n = (int)found->traffic.GetN();
    traffic = found->traffic.GetArray();
    return KXTRUE;
}

KXBOOL WzAirTrafficSequence::WillCauseRunwayIncursionFromTakeOffTraffic(const WzExistence *asker, const WzSimulationLookup &sim,
                                                                        const KxSceneryRectRegion *runway) const
{
    const Runway *found = FindRunway(runway);
    if (found == nullptr) {
        return KXFALSE;
    }
    const unsigned int askerKey = sim.GetSearchKey(asker);
    for (const LandingTraffic &t : found->traffic) {
        if (t.objKey == askerKey) {
            continue;
        }
        // 2560000 is 1600 m squared: on final at 1500 m (2250000) the landing airplane blocks the
        // asker, at 1700 m (2890000) it does not. Airplanes on the other flying legs do not count.
        if (t.leg == LEG_FINAL && t.distanceSquared < 2560000.0) {
            return KXTRUE;
        }
        if (t.leg == LEG_RUNWAY) {
            const WzAirplane *other = AsAirplane(sim.FindAirplane(t.objKey), sim);
            const WzAutopilot *pilot = other != nullptr ? other->GetAutopilot() : nullptr;
            if (pilot == nullptr || pilot->IsTakingOff() != KXTRUE) {
                return KXTRUE;
            }
            KxVec3 vel;
            other->Prop().GetVelocity(vel);
            // The product is positive while the other airplane moves away from the asker. One 300
            // m ahead and running off at 40 m/s gives 12000 and is no obstacle; standing still
            // gives 0, coming back gives less, and both block.
            if ((other->GetPosition() - asker->GetPosition()) * vel <= 0.0) {
                return KXTRUE;
            }
        }
    }
    return KXFALSE;
}

KXBOOL WzAirTrafficSequence::WillCauseRunwayIncursionFromLandingTraffic(const WzExistence *asker, const WzSimulationLookup &sim,
                                                                        const KxSceneryRectRegion *runway) const
{
    const Runway *found = FindRunway(runway);
    const unsigned int askerKey = sim.GetSearchKey(asker);
    long own = -1;
    for (long i = 0; found != nullptr && i < (long)found->traffic.GetN() && own < 0; ++i) {
        own = found->traffic[i].objKey == askerKey ? i : -1;
    }
    if (own < 0) {
        return KXFALSE;
    }
    const LandingTraffic &r = found->traffic[own];
    // The limit is 1147.22 m squared; farther out, an airplane on the runway is no reason by
    // itself to answer KXTRUE.
    const bool close = r.leg == LEG_FINAL && r.distanceSquared < 1316113.7284;
    // The list is sorted, so the record before its own is the next airplane nearer to touch-down.
    // The roots are needed because a difference of squares is no distance: 3000 m behind 1800 m
    // leaves 1200 m, which is too close.
    if (r.leg == LEG_FINAL && own > 0 && found->traffic[own - 1].leg == LEG_FINAL &&
        sqrt(r.distanceSquared) - sqrt(found->traffic[own - 1].distanceSquared) < 1600.0) {
        return KXTRUE;
    }
    const double radius = sim.GetApproximatedCollideRadius(asker);
    for (long j = 0; j < (long)found->traffic.GetN(); ++j) {
        const LandingTraffic &other = found->traffic[j];
        if (j == own) {
            continue;
        }
        // Only the farther of two close airplanes is caught here, so the two do not both give way
        // to each other. A radius of 10 m makes the limit 50 m.
        if ((other.objPos - asker->GetPosition()).GetLength() < 5.0 * radius && other.distanceSquared < r.distanceSquared) {
            return KXTRUE;
        }
        if (close && other.leg == LEG_RUNWAY) {
            return KXTRUE;
        }
    }
    return KXFALSE;
}
