/*
 * Resolves stored references to airplanes, ground objects and bases into live objects, remembering
 * what was found. Object references keep a search key after the first successful lookup by label
 * or id, and later calls use that key alone. A base must go through Encache before its cached
 * getters return anything, and a failed attempt blocks further ones until Decache.
 */
#include "world/wzsiminfo.h"

#include <cstring>

#include "app/wzsimulationlookup.h"
#include "base/kxarray.h"
#include "scenery/kxscenery.h"
#include "world/wzexistence.h"

void WzSimInfo::ObjRef::Initialize(void)
{
    objType = WZEXISTENCE_NULL;
    label.Set("");
    krvId = -1;
    searchKey = unresolvedKey;
}

void WzSimInfo::ObjRef::SetObject(const WzExistence *obj)
{
    // Type, label and id stay as they were; a resolved key takes precedence over them in the
    // lookups.
    searchKey = WzExistence::GetSearchKey(obj);
}

void WzSimInfo::ObjRef::SetKrvIdent(WZEXISTENCETYPE type, int kvnId)
{
    objType = type;
    label.Set("");
    krvId = kvnId;
    searchKey = unresolvedKey;
}

void WzSimInfo::ObjRef::SetKrvLabel(WZEXISTENCETYPE type, const char *tag)
{
    objType = type;
    label.Set(tag != nullptr ? tag : "");
    krvId = -1;
    searchKey = unresolvedKey;
}

WzExistence *WzSimInfo::ObjRef::GetObject(const WzSimulationLookup &sim) const
{
    // Once a key is set there is no return to label or id: if neither lookup finds it, the result
    // is null.
    if (searchKey != unresolvedKey) {
        WzExistence *air = sim.FindAirplane(searchKey);
        return air != nullptr ? air : sim.FindGround(searchKey);
    }
    WzExistence *found = nullptr;
    if (label.Txt()[0] != 0) {
        // A reference typed neither airplane nor ground tries airplanes first, then ground
        // objects.
        if (objType != WZEXISTENCE_GROUND) {
            found = sim.FindAirplaneByName(label.Txt());
        }
        if (found == nullptr && objType != WZEXISTENCE_AIRPLANE) {
            found = sim.FindGroundByTag(label.Txt());
        }
    }
    // The id is a fallback for a label that is empty or finds nothing; 0 and -1 mean no id.
    if (found == nullptr && krvId > 0) {
        if (objType != WZEXISTENCE_GROUND) {
            found = sim.FindAirplaneByKvnId(krvId);
        }
        if (found == nullptr && objType != WZEXISTENCE_AIRPLANE) {
            found = sim.FindGroundByKvnId(krvId);
        }
    }
    if (found != nullptr) {
        // Only success is stored, so an unresolved reference is searched again on the next call.
        searchKey = sim.GetSearchKey(found);
    }
    return found;
}

WzExistence *WzSimInfo::AirRef::GetAircraft(const WzSimulationLookup &sim) const
{
    WzExistence *found = nullptr;
    if (searchKey != unresolvedKey) {
        return sim.FindAirplane(searchKey);
    } else if (label.Txt()[0] != 0) {
        found = sim.FindAirplaneByName(label.Txt());
    } else if (krvId > 0) {
        found = sim.FindAirplaneByKvnId(krvId);
    }
    if (found != nullptr) {
        searchKey = sim.GetSearchKey(found);
    }
    return found;
}

void WzSimInfo::AirBase::CleanUp(void)
{
    type = BASE_AIRPORT;
    name.Set("");
    Decache();
}

// Keeps type and name, so the same base can be looked up afresh.
void WzSimInfo::AirBase::Decache(void)
{
    isCached = KXFALSE;
    canEncache = KXTRUE;
    carrierKey = unresolvedKey;
    airportRect = nullptr;
}

KXRESULT WzSimInfo::AirBase::Encache(const WzSimulationLookup &sim) const
{
    if (isCached == KXTRUE) {
        return KXOK;
    }
    if (canEncache != KXTRUE) {
        return KXERR;
    }
    if (type == BASE_AIRPORT) {
        const KxScenery *scenery = sim.GetFieldScenery();
        KxArray<const KxSceneryRectRegion *, 4> found;
        if (scenery != nullptr && scenery->SearchRegionByTag(found, name.Txt()) == KXOK && found.GetN() > 0) {
            // When several regions carry the tag, the first one is taken.
            airportRect = found[0];
            carrierKey = unresolvedKey;
            isCached = KXTRUE;
            return KXOK;
        }
    } else if (type == BASE_CARRIER) {
        const WzExistence *carrier = sim.FindIlsOrCarrierByTag(name.Txt());
        if (carrier != nullptr) {
            airportRect = nullptr;
            carrierKey = sim.GetSearchKey(carrier);
            isCached = KXTRUE;
            return KXOK;
        }
    }
    isCached = KXFALSE;
    // Spares later calls a repeated search that has already failed.
    canEncache = KXFALSE;
    return KXERR;
}

WzExistence *WzSimInfo::AirBase::GetCachedCarrier(const WzSimulationLookup &sim) const
{
    // A cached airport has no carrier key and so gives null here.
    if (isCached != KXTRUE || carrierKey == unresolvedKey) {
        return nullptr;
    }
    return sim.FindGround(carrierKey);
}

const KxSceneryRectRegion *WzSimInfo::AirBase::GetCachedAirportRect(const WzSimulationLookup &) const
{
    return isCached == KXTRUE ? airportRect : nullptr;
}

WzSimInfo::BASE_TYPE WzSimInfo::StringToBaseType(const char *word)
{
    // The match is case-sensitive, and any other word, or null, means an airport.
    return word != nullptr && strcmp(word, "CARRIER") == 0 ? BASE_CARRIER : BASE_AIRPORT;
}
