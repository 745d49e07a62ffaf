#include "world/wzsiminfo.h"

#include "app/wzsimulationlookup.h"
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
    if (searchKey != unresolvedKey) {
        WzExistence *air = sim.FindAirplane(searchKey);
        return air != nullptr ? air : sim.FindGround(searchKey);
    }
    WzExistence *found = nullptr;
    if (label.Txt()[0] != 0) {
        if (objType != WZEXISTENCE_GROUND) {
            found = sim.FindAirplaneByName(label.Txt());
        }
        if (found == nullptr && objType != WZEXISTENCE_AIRPLANE) {
            found = sim.FindGroundByTag(label.Txt());
        }
    }
    if (found == nullptr && krvId > 0) {
        if (objType != WZEXISTENCE_GROUND) {
            found = sim.FindAirplaneByKvnId(krvId);
        }
        if (found == nullptr && objType != WZEXISTENCE_AIRPLANE) {
            found = sim.FindGroundByKvnId(krvId);
        }
    }
    if (found != nullptr) {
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
}
