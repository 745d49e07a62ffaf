#ifndef WZ_AI_WZAIRTRAFFICSEQUENCE_H
#define WZ_AI_WZAIRTRAFFICSEQUENCE_H

#include "base/kxarray.h"
#include "base/kxhashtable.h"
#include "base/kxkeywordlist.h"
#include "base/kxstring.h"
#include "base/kxvec3.h"

class KxSceneryRectRegion;
class WzExistence;
class WzSimulationLookup;

// The traffic-pattern leg a landing pilot reports; LEG_RUNWAY stands for an airplane on a
// runway. A landing practice starts on LEG_BASE, LEG_DOGLEG or LEG_FINAL.
enum WZTRAFFICPATTERNLEG { LEG_NONE = 0, LEG_DOWNWIND = 2, LEG_BASE = 4, LEG_DOGLEG = 5, LEG_FINAL = 6, LEG_RUNWAY = 7, LEG_ENTRY = 8 };

// Keeps computer-flown traffic apart where it converges: one slot for every airport area,
// en-route fix, VOR, NDB and ILS facility of the field, knowing which airplanes head for it
// (incoming) and which are at it (occupying), and for every runway the airplanes landing on
// it or standing on it, nearest to the touch-down point first. Slot kinds are the air
// routes' segment kinds: 1 FIX, 2 VOR, 3 NDB, 4 AIRPORT, 5 CARRIER (an ILS facility), 0 none.
// Objects are named by their search keys. The simulation owns one and refreshes it; the
// pilots ask it through the lookup, which hands it out. Main thread only.
class WzAirTrafficSequence {
public:
    enum { KIND_NONE = 0, KIND_FIX = 1, KIND_VOR = 2, KIND_NDB = 3, KIND_AIRPORT = 4, KIND_CARRIER = 5 };

    struct Slot {
        KxArray<unsigned int, 8> occupying, incoming;
        int kind = KIND_NONE;
        KxString label;                  // the region's tag or the facility's name
        unsigned int facilityKey = ~0u;  // the facility's search key; all bits for a region
        KXBOOL deadlockFree = KXFALSE;   // an airport area that any number of airplanes may use at once
        long GetNumObject(void) const { return (long)(occupying.GetN() + incoming.GetN()); }
    };
    struct LandingTraffic {
        unsigned int objKey = ~0u;
        KxVec3 touchDownPos, objPos;
        double distanceSquared = 0.0;  // m^2 from objPos to touchDownPos; 0 for LEG_NONE
        WZTRAFFICPATTERNLEG leg = LEG_NONE;
    };
    struct Runway {
        const KxSceneryRectRegion *region = nullptr;
        KxArray<LandingTraffic, 8> traffic;
    };

    static WzAirTrafficSequence *Create(void);
    static void Delete(WzAirTrafficSequence *sequence);  // null does nothing

    // Building and refreshing (once per flight, then every 3 s and every step)
    void Initialize(void);                                      // no slots, lists or traffic
    KXRESULT MakeSlotArray(const WzSimulationLookup &sim);      // the slots and runways of the placed field; KXERR without one
    void ClearSequence(void);                                   // every slot emptied, the maps too; refresh interval 3 s
    void RefreshAirTrafficSlot(const WzSimulationLookup &sim);  // incoming and occupying airplanes from their pilots
    double GetLastUpdatedTime(void) const { return lastUpdateTime; }
    double GetNextUpdateTime(void) const { return lastUpdateTime + refreshInterval; }
    void ClearRunwayUsage(void);
    // Every runway's traffic: the airplanes standing on it, and those whose landing pilot
    // (alone, or inside an air-route pilot) has it under its touch-down point, with their leg.
    void RefreshRunwayUsage(const WzSimulationLookup &sim);

    // Slots
    int FindSlotIndex(int kind, const char *label) const;  // -1 for no such slot
    int GetNumSlot(void) const { return (int)slots.GetN(); }
    const Slot &GetSlot(int index) const { return slots[index]; }
    void AddIncomingObject(unsigned int key, int slotIndex);
    void AddOccupyingObject(unsigned int key, int slotIndex);
    void AddIncomingObject(unsigned int key, int kind, const char *label);  // nothing without such a slot
    void AddOccupyingObject(unsigned int key, int kind, const char *label);
    // Whether the airplane may proceed to the slot: always for no slot or a deadlock-free
    // airport; otherwise only while no other airplane heads for it or is at it (its own
    // entries do not count), and it is then entered as incoming.
    KXBOOL RequestProceed(unsigned int key, int kind, const char *label);
    KXBOOL ClearOccupyingAirportOrFix(unsigned int key);  // removed from its occupied slot; KXFALSE when it occupied none

    // Runways
    void AddLandingOrTakingOffTraffic(WZTRAFFICPATTERNLEG leg, const WzExistence *obj, const WzSimulationLookup &sim, const KxVec3 &touchDownPos, int nRegion,
                                      const KxSceneryRectRegion *const regions[]);
    void SortRunwayTrafficByDistanceToTouchDown(void);
    KXBOOL FindLandingAndTakingOffTraffic(int &n, const LandingTraffic *&traffic, const KxSceneryRectRegion *runway) const;  // KXFALSE, 0, for no runway
    // Entering the runway now would cross an airplane on final within 1600 m, or one on it
    // that is not taking off away from the asker.
    KXBOOL WillCauseRunwayIncursionFromTakeOffTraffic(const WzExistence *air, const WzSimulationLookup &sim, const KxSceneryRectRegion *runway) const;
    // Landing now would come too close to the traffic ahead: the airplane on final within
    // 1600 m behind another on final, an airplane within five collision radii that is nearer
    // to touch-down, or (within about 1147 m of touch-down) anyone on the runway. KXFALSE
    // when the airplane has no record on that runway.
    KXBOOL WillCauseRunwayIncursionFromLandingTraffic(const WzExistence *air, const WzSimulationLookup &sim, const KxSceneryRectRegion *runway) const;

private:
    WzAirTrafficSequence() = default;
    KxKeyWordList *ListOfKind(int kind);
    const KxKeyWordList *ListOfKind(int kind) const;
    void AddObject(KxHashTable<long> &map, KxArray<unsigned int, 8> Slot::*list, unsigned int key, int slotIndex);
    KXRESULT AddSlot(int kind, const char *label, unsigned int facilityKey, KXBOOL deadlockFree);
    const Runway *FindRunway(const KxSceneryRectRegion *region) const;

    KxKeyWordList airportList, fixList, vorList, ndbList, carrierList;  // label to slot index (the attribute)
    KxHashTable<long> occupyingMap, incomingMap;                        // object key to slot index
    KxArray<Slot, 16> slots;
    KxArray<Runway, 16> runways;
    KxHashTable<long> runwayMap;   // runway region's search key to runway index
    double lastUpdateTime = 0.0;   // s
    double refreshInterval = 3.0;  // s
};

#endif
