// Navigation aids: the VOR, NDB and ILS registers.

#include <cstring>

#include "sim/wzsimulation.h"

namespace {

WzGround *ItemOf(const KxArray<WzGround *> &list, int index)
{
    // With three items, 0 to 2 give an entry; -1 and 3 give null.
    return (index >= 0 && index < (long)list.GetN()) ? list[index] : nullptr;
}

// Exact, case-sensitive match in list order, so of two objects with the same name the earlier one
// is found. A null name or no match gives null.
WzGround *FirstByName(const KxArray<WzGround *> &list, const char *name)
{
    if (name == nullptr) {
        return nullptr;
    }
    for (WzGround *gnd : list) {
        if (0 == strcmp(gnd->GetName(), name)) {
            return gnd;
        }
    }
    return nullptr;
}

}  // namespace

int WzSimulation::GetNumVOR(void) const
{
    return (int)vorList.GetN();
}

int WzSimulation::GetNumNDB(void) const
{
    return (int)ndbList.GetN();
}

// The aircraft carrier list doubles as the ILS register: this count bounds the index of GetILS.
int WzSimulation::GetNumILSFacility(void) const
{
    return (int)aircraftCarrierList.GetN();
}

WzGround *WzSimulation::GetVOR(int index) const
{
    return ItemOf(vorList, index);
}

WzGround *WzSimulation::GetNDB(int index) const
{
    return ItemOf(ndbList, index);
}

WzGround *WzSimulation::GetILS(int index) const
{
    return ItemOf(aircraftCarrierList, index);
}

// The tag is compared with what GetName() returns for each ground object.
WzGround *WzSimulation::FindVorByTag(const char *name) const
{
    return FirstByName(vorList, name);
}

WzGround *WzSimulation::FindNdbByTag(const char *name) const
{
    return FirstByName(ndbList, name);
}

WzGround *WzSimulation::FindIlsOrCarrierByTag(const char *name) const
{
    return FirstByName(aircraftCarrierList, name);
}
