#ifndef WZ_WORLD_WZSIMINFO_H
#define WZ_WORLD_WZSIMINFO_H

#include "app/wzgndtoairthreat.h"
#include "base/kxstring.h"
#include "world/wzexistencetype.h"

class KxSceneryRectRegion;
class WzExistence;
class WzSimulationLookup;

// Names of things of a flight that records keep without holding pointers to them: an
// object by search key, tag or flight-file id, and a home base by kind and name. They find
// the object again through the simulation's lookup every time they are asked, so a deleted
// object is never reached through them. Resolving fills a cache also on a reference that is
// otherwise read only; main thread only.
class WzSimInfo {
public:
    enum : unsigned int { unresolvedKey = 2147483647 };  // the search key of a reference not resolved yet

    // Kind of a home base; files write them as "AIRPORT" and "CARRIER".
    enum BASE_TYPE {
        BASE_AIRPORT = 0,  // a rectangle region of the field, named by its tag
        BASE_CARRIER = 1   // an aircraft carrier, named by its tag
    };
    static BASE_TYPE StringToBaseType(const char *word);  // BASE_CARRIER for exactly "CARRIER", else BASE_AIRPORT ("AIRPORT" and any other word)

    // An airplane or ground object named by its tag or flight-file id. Once it resolves it
    // stays with that object's search key for good: after the object is deleted it yields
    // null and does not look again by tag or id, until it is set anew.
    class ObjRef {
    public:
        ObjRef() = default;     // kind either, no tag, id -1, unresolved
        void Initialize(void);  // the same

        void SetObject(const WzExistence *obj);                   // resolved to obj's search key; the other fields stay
        void SetKrvIdent(WZEXISTENCETYPE type, int kvnId);        // by kind and flight-file id, no tag, unresolved
        void SetKrvLabel(WZEXISTENCETYPE type, const char *tag);  // by kind and tag (null: empty), id -1, unresolved

        // The object: by the resolved key only; else by tag (the kind's list, either kind
        // airplanes first), then by id when the tag found none; null when nothing matches.
        WzExistence *GetObject(const WzSimulationLookup &sim) const;

        WZEXISTENCETYPE GetType(void) const { return objType; }
        const char *GetLabel(void) const { return label.Txt(); }
        int GetKrvId(void) const { return krvId; }
        unsigned int GetSearchKey(void) const { return searchKey; }  // unresolvedKey while not resolved
        KXBOOL IsResolved(void) const { return searchKey != unresolvedKey ? KXTRUE : KXFALSE; }

    protected:
        WZEXISTENCETYPE objType = WZEXISTENCE_NULL;      // airplane, ground object, or either
        KxString label;                                  // tag of the object; empty when not by tag
        int krvId = -1;                                  // flight-file id; -1 when not by id
        mutable unsigned int searchKey = unresolvedKey;  // resolved key, a cache
    };

    // The same for airplanes only; a reference by tag that finds none does not try its id.
    class AirRef : public ObjRef {
    public:
        WzExistence *GetAircraft(const WzSimulationLookup &sim) const;  // the airplane, or null
    };

    using GndToAirThreat = WzGndToAirThreat;  // a hostile ground object whose air defence reaches a line

    // A base by kind and name, with a cache of what the name resolves to: an airport region
    // of the placed field, or a carrier found again by its search key. A name that failed to
    // resolve is not tried again until Decache. Copied by value with the object that has it.
    class AirBase {
    public:
        AirBase() = default;  // an airport with the empty name, nothing cached

        void CleanUp(void);                      // an airport with the empty name, then Decache
        void SetType(BASE_TYPE t) { type = t; }  // the cache stays
        BASE_TYPE GetType(void) const { return type; }
        void SetName(const KxString &str) { name = str; }     // the cache stays
        const KxString &GetName(void) const { return name; }  // empty for no base

        void Decache(void);  // nothing cached; resolving may be tried again
        KXBOOL IsCached(void) const { return isCached; }
        // Resolves the name: an airport through the field's rectangle regions of that tag (the
        // first one), a carrier through the carrier and ILS list. KXOK when cached afterwards.
        KXRESULT Encache(const WzSimulationLookup &sim) const;
        WzExistence *GetCachedCarrier(const WzSimulationLookup &sim) const;                 // null when not cached, an airport, or gone
        const KxSceneryRectRegion *GetCachedAirportRect(const WzSimulationLookup &) const;  // null when not cached or a carrier

    private:
        KxString name;  // tag of the region or the carrier
        BASE_TYPE type = BASE_AIRPORT;
        mutable KXBOOL isCached = KXFALSE;
        mutable KXBOOL canEncache = KXTRUE;                        // KXFALSE after a failed try, until Decache
        mutable unsigned int carrierKey = unresolvedKey;           // the resolved carrier's search key
        mutable const KxSceneryRectRegion *airportRect = nullptr;  // the resolved region of the field's scenery; not owned
    };
};

#endif
