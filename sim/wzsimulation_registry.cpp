/*
 * Keeps the airplanes and ground objects of a flight: makes them, finds them, deletes them, and
 * tracks which one the player has. Adding has two stages: a blank object is made inside its list,
 * then, once filled from a copy or by a callback, it gets its final search key and is entered in
 * the search table, the lattice and the lists it belongs to. The object lives inside its list item
 * and points back to it through thisInTheList, which stepping and deletion check against the list.
 * Deletion therefore undoes tables and links first and frees the list item last. Changes of player
 * can be recorded as events that name the object by search key.
 */
#include <cstring>

#include "app/wzconsole.h"
#include "base/kxprintf.h"
#include "base/kxtolerance.h"
#include "sim/wzflightevents.h"
#include "sim/wzflightlookup.h"
#include "sim/wzflightviews.h"
#include "sim/wzsimulation.h"
#include "sim/wzsimulationevent.h"
#include "vehicle/wzaircraftcarrierproperty.h"

namespace {

typedef KxListContainer<WzAirplane>::Item AirplaneItem;
typedef KxListContainer<WzGround>::Item GroundItem;

// The list item that holds an object of a simulation, or null.
const AirplaneItem *RegistryItemOf(const WzAirplane *air)
{
    // thisInTheList is an untyped pointer, so this cast is right only while it holds an
    // AirplaneItem. NewAirplaneInList sets it, and AddAirplane restores it after the copy.
    return air != nullptr ? static_cast<const AirplaneItem *>(air->thisInTheList) : nullptr;
}

const GroundItem *RegistryItemOf(const WzGround *gnd)
{
    return gnd != nullptr ? static_cast<const GroundItem *>(gnd->thisInTheList) : nullptr;
}

// The object is a member of its list item, so the address returned here is valid until the item is
// deleted from the list.
WzAirplane *ValueOf(AirplaneItem *item)
{
    return item != nullptr ? &item->value : nullptr;
}

WzGround *ValueOf(GroundItem *item)
{
    return item != nullptr ? &item->value : nullptr;
}

}  // namespace

// An object's key must be unique in the flight: a copied or received key that another
// object of the flight already has is replaced by a fresh one, with a message, so that the
// search tables never hold two objects under one key.
static void MakeSearchKeyUnique(const WzSimulation &sim, WzExistence &obj, const char *where)
{
    // The old key is held for the message: with key 12 taken and 57 drawn, it reads "Search key 12
    // is taken by another object; the new object gets 57."
    const unsigned int key = obj.SearchKey();
    // The object must not be in the search tables yet, or it would be found itself and lose a good
    // key. Both callers therefore run this before their Add. FindObject looks in both tables, so
    // airplanes and ground objects share one range of keys.
    if (sim.FindObject(key) == nullptr) {
        return;
    }
    obj.SetSearchKeyForNetworkSynchronizationPurpose(WzExistence::GetSearchKeySeed());
    KxErrOut("%s\n", where);
    KxErrOut("  Search key %u is taken by another object; the new object gets %u.\n", key, obj.SearchKey());
}

// Returns the object inside the list, not the one passed in, or null when the list gives no item.
// The source is not const because its property may be completed below before it is handed on.
WzAirplane *WzSimulation::AddAirplane(WzAirplane &air, KXBOOL isPlayer, const wchar_t *tmplDir, unsigned int netSearchKey)
{
    WzAirplane *added = NewAirplaneInList();
    if (added == nullptr) {
        return nullptr;
    }
    // The assignment may overwrite the link to the list item with the source's. Without the saved
    // value, FindNextAirplane and DeleteAirplane would work from the wrong item or reject the
    // airplane.
    void *const inList = added->thisInTheList;
    *added = air;
    added->thisInTheList = inList;
    // A mesh copy takes the positions through the source's placement; the placed shell is
    // made again from the one in object axes, so that placing it later places it once.
    added->collisionShell = added->UntransformedCollisionShell();
    // The angle is worked out on the source, with the source's placed shell, so it has to happen
    // before SetProperty takes the property over.
    if (air.Prop().TailStrikeAngleHasBeenComputed() != KXTRUE) {
        air.Prop().AutoComputeTailStrikePitchAngle(air.TransformedCollisionShell());
    }
    added->SetProperty(air.Prop(), tmplDir);
    return MakeAirplaneKnown(*added, isPlayer, netSearchKey);
}

// Lets make fill the airplane where it will stay, which avoids the copy and the shell repair of
// AddAirplane. The link to the list item is not restored afterwards, so make must leave
// thisInTheList as it finds it.
WzAirplane *WzSimulation::AddAirplaneMadeInPlace(const std::function<void(WzAirplane &)> &make, KXBOOL isPlayer, unsigned int netSearchKey)
{
    WzAirplane *added = NewAirplaneInList();
    if (added == nullptr) {
        return nullptr;
    }
    make(*added);
    WzAirplaneProperty &prop = added->Prop();
    // Tested after make, since make may already have supplied the angle. Here the property belongs
    // to the new airplane itself, so nothing has to be passed on.
    if (prop.TailStrikeAngleHasBeenComputed() != KXTRUE) {
        prop.AutoComputeTailStrikePitchAngle(added->TransformedCollisionShell());
    }
    return MakeAirplaneKnown(*added, isPlayer, netSearchKey);
}

// Makes an empty airplane owned by the list. At this point it can be reached by stepping through
// the list, but not by search key, until MakeAirplaneKnown has run.
WzAirplane *WzSimulation::NewAirplaneInList(void)
{
    AirplaneItem *item = airplaneList.Create();
    if (item == nullptr) {
        return nullptr;
    }
    WzAirplane &added = item->value;
    added.CleanUp();
    added.Initialize();
    // Set after CleanUp and Initialize, so that neither can overwrite the link.
    added.thisInTheList = item;
    return &added;
}

// The airplane, its property set, placed and entered in the search table and the lattice
// and, with isPlayer 1, boarded.
WzAirplane *WzSimulation::MakeAirplaneKnown(WzAirplane &added, KXBOOL isPlayer, unsigned int netSearchKey)
{
    added.SetTransformationToCollisionShell(added.GetMatrix());
    added.ResetDnmState();
    airplaneList.Encache();
    // Zero means that no key was received, and the airplane keeps the one it has. A received key
    // still passes the uniqueness check, so a caller that needs the final key should read it from
    // the returned object.
    if (netSearchKey != 0) {
        added.SetSearchKeyForNetworkSynchronizationPurpose(netSearchKey);
    }
    MakeSearchKeyUnique(*this, added, "WzSimulation::AddAirplane()");
    // Recorded once the key is final, so that the event names the airplane by the key it keeps.
    if (isPlayer == KXTRUE) {
        SetPlayerAirplane(&added, KXTRUE);
    }
    // Comes after the uniqueness check because the table is indexed by the key: a later change of
    // key would leave the airplane filed under the old one.
    airplaneSearch->Add(added.SearchKey(), &added);
    FileInLattice(added);
    return &added;
}

// Works as AddAirplane does, but has no tail strike angle to prepare. The carrier arguments are
// passed through to MakeGroundKnown.
WzGround *WzSimulation::AddGround(WzGround &gnd, KXBOOL loadCarrier, const wchar_t *tmplDir, const wchar_t *carrierFile, unsigned int netSearchKey)
{
    WzGround *added = NewGroundInList();
    if (added == nullptr) {
        return nullptr;
    }
    void *const inList = added->thisInTheList;
    *added = gnd;
    added->thisInTheList = inList;
    // A mesh copy takes the positions through the source's placement; the placed shell is
    // made again from the one in object axes, so that placing it later places it once.
    added->collisionShell = added->UntransformedCollisionShell();
    added->SetProperty(gnd.Prop());
    return MakeGroundKnown(*added, loadCarrier, tmplDir, carrierFile, netSearchKey);
}

// The counterpart of AddAirplaneMadeInPlace: make must likewise leave thisInTheList alone, and any
// property that decides the carrier, VOR, NDB and supply lists must be set by the time it returns.
WzGround *WzSimulation::AddGroundMadeInPlace(const std::function<void(WzGround &)> &make, KXBOOL loadCarrier, const wchar_t *tmplDir,
                                             const wchar_t *carrierFile, unsigned int netSearchKey)
{
    WzGround *added = NewGroundInList();
    if (added == nullptr) {
        return nullptr;
    }
    make(*added);
    return MakeGroundKnown(*added, loadCarrier, tmplDir, carrierFile, netSearchKey);
}

WzGround *WzSimulation::NewGroundInList(void)
{
    GroundItem *item = groundList.Create();
    if (item == nullptr) {
        return nullptr;
    }
    WzGround &added = item->value;
    added.CleanUp();
    added.Initialize();
    added.thisInTheList = item;
    return &added;
}

// The ground object, its property set, placed and entered in the lattice, the search table
// and the carrier, VOR, NDB and supply lists it belongs to; its carrier part read as
// AddGround says.
WzGround *WzSimulation::MakeGroundKnown(WzGround &added, KXBOOL loadCarrier, const wchar_t *tmplDir, const wchar_t *carrierFile, unsigned int netSearchKey)
{
    added.SetTransformationToCollisionShell(added.GetMatrix());
    groundList.Encache();
    FileInLattice(added);
    if (netSearchKey != 0) {
        added.SetSearchKeyForNetworkSynchronizationPurpose(netSearchKey);
    }
    MakeSearchKeyUnique(*this, added, "WzSimulation::AddGround()");
    groundSearch->Add(added.SearchKey(), &added);

    // The carrier file is looked for twice: with tmplDir L"scenery" and carrierFile L"deck.dat",
    // first under scenery, then under the current directory. A null tmplDir counts as an empty
    // one. If both tries fail, the paths are reported and the object stays in the flight without
    // that carrier data.
    if (loadCarrier == KXTRUE && carrierFile != nullptr) {
        const wchar_t *baseDir = tmplDir != nullptr ? tmplDir : L"";
        KxWString first, second;
        first.MakeFullPathName(baseDir, carrierFile);
        if (added.Prop().LoadAircraftCarrierProperty(baseDir, first.Txt()) != KXOK) {
            second.MakeFullPathName(L".", carrierFile);
            if (added.Prop().LoadAircraftCarrierProperty(L".", second.Txt()) != KXOK) {
                // The message function takes narrow text, so the wide paths are converted first.
                KxString firstUtf8, secondUtf8;
                firstUtf8.EncodeUTF8(first.Txt());
                secondUtf8.EncodeUTF8(second.Txt());
                KxErrOut("Failed to load Aircraft Carrier.\n  Tried [%s]\n  Tried [%s]\n", firstUtf8.Txt(), secondUtf8.Txt());
            }
        }
    }

    // Has to follow the loading above, which can be what makes the object a carrier. The tests
    // from here on are independent, so one object can stand in several lists.
    if (added.Prop().IsAircraftCarrier() == KXTRUE) {
        aircraftCarrierList.AppendItem(&added);
    }
    // A range of zero, or one within the tolerance, means that the object has no such beacon.
    if (added.Prop().GetVorRange() > KxTolerance) {
        vorList.AppendItem(&added);
    }
    if (added.Prop().GetNdbRange() > KxTolerance) {
        ndbList.AppendItem(&added);
    }
    // A single test for both supplies, so an object that gives fuel and ammunition is listed once.
    if (added.Prop().SuppliesFuel() == KXTRUE || added.Prop().SuppliesAmmo() == KXTRUE) {
        supplyVehicleList.AppendItem(&added);
    }
    added.ResetDnmState();
    return &added;
}

// What the flight and its other objects keep of obj, beyond the kind-specific links that
// DeleteAirplane and DeleteGround undo: the network's last reported targets, the view
// objects, the first player and the weapons.
void WzSimulation::ForgetDeletedObject(const WzExistence *obj)
{
    for (WzAirplane *air = FindNextAirplane(nullptr); air != nullptr; air = FindNextAirplane(air)) {
        if (air->netLastAirTarget == obj) {
            air->netLastAirTarget = nullptr;
        }
        if (air->netLastGroundTarget == obj) {
            air->netLastGroundTarget = nullptr;
        }
    }
    for (WzGround *gnd = FindNextGround(nullptr); gnd != nullptr; gnd = FindNextGround(gnd)) {
        if (gnd->netLastAirTarget == obj) {
            gnd->netLastAirTarget = nullptr;
        }
        if (gnd->netLastGroundTarget == obj) {
            gnd->netLastGroundTarget = nullptr;
        }
        // Ground objects give their targets as pointers, so both kinds are cleared here. Airplanes
        // give theirs as search keys, which DeleteAirplane and DeleteGround reset by comparing
        // keys.
        if (gnd->Prop().GetAirTarget() == obj) {
            gnd->Prop().SetAirTarget(nullptr);
        }
        if (gnd->Prop().GetGroundTarget() == obj) {
            gnd->Prop().SetGroundTarget(nullptr);
        }
    }
    views->ForgetObject(obj);
    if (firstPlayer.GetObject(*lookup) == obj) {
        firstPlayer.Initialize();
    }
    lattice.Delete(const_cast<WzExistence *>(obj));
    weaponHolder.ObjectIsDeleted(obj);
}

// Returns KXFALSE and changes nothing when air is null or is not in this simulation's list. After
// KXTRUE the airplane is gone and the caller's pointer must not be used again.
KXBOOL WzSimulation::DeleteAirplane(WzAirplane *air)
{
    const AirplaneItem *item = RegistryItemOf(air);
    if (item == nullptr || item->GetContainer() != &airplaneList) {
        return KXFALSE;
    }
    // Read while the airplane is still whole: the key is needed for the search table now and for
    // the other airplanes' targets after CleanUp.
    const unsigned int key = air->SearchKey();
    airplaneSearch->Delete(key);
    air->CleanUp();
    // The local user holds a pointer to the airplane, which would otherwise outlive it.
    if (localUser->GetAircraft() == air) {
        localUser->BoardAircraft(nullptr);
    }
    WzGround *carrier = air->Prop().OnThisCarrier();
    if (carrier != nullptr && carrier->Prop().IsAircraftCarrier() == KXTRUE) {
        carrier->Prop().GetAircraftCarrierProperty()->UnloadAirplane(air, *lookup);
    }
    for (WzAirplane *other = FindNextAirplane(nullptr); other != nullptr; other = FindNextAirplane(other)) {
        if (other != air && other->Prop().GetAirTargetKey() == key) {
            other->Prop().SetAirTargetKey(WzSimulationLookup::nullSearchKey);
        }
    }
    ForgetDeletedObject(air);
    // Must be the last step, because air is stored inside item. The cast is needed since
    // RegistryItemOf returns a const item.
    airplaneList.Delete(const_cast<AirplaneItem *>(item));
    return KXTRUE;
}

// Tells the console of a carrier link that points at a ground object without a carrier part.
static void ReportBrokenCarrierLink(const char *what)
{
    wzConsole.Printf("WzSimulation::DeleteGround(WzGround *gnd)\n");
    wzConsole.Printf("  Reporting Internal Broken Link (Carrier to %s).\n", what);
}

// Accepts and rejects its argument as DeleteAirplane does. The links are undone in both
// directions: from gnd to the carrier it stands on, then from the objects that stand on gnd.
KXBOOL WzSimulation::DeleteGround(WzGround *gnd)
{
    const GroundItem *item = RegistryItemOf(gnd);
    if (item == nullptr || item->GetContainer() != &groundList) {
        return KXFALSE;
    }
    const unsigned int key = gnd->SearchKey();
    groundSearch->Delete(key);
    WzGround *carrier = gnd->Prop().OnThisCarrier();
    if (carrier != nullptr && carrier->Prop().IsAircraftCarrier() == KXTRUE) {
        carrier->Prop().GetAircraftCarrierProperty()->UnloadGround(gnd, *lookup);
    }
    // Null when gnd has no carrier part. Both loops below use this pointer, so
    // CleanUpAircraftCarrierProperty has to wait until they are done.
    WzAircraftCarrierProperty *deck = gnd->Prop().GetAircraftCarrierProperty();
    for (WzGround *other = FindNextGround(nullptr); other != nullptr; other = FindNextGround(other)) {
        if (other == gnd || other->Prop().OnThisCarrier() != gnd) {
            continue;
        }
        // An object can name gnd as its carrier although gnd has no deck to unload it from. That
        // is reported, and the link is still ended, so that no object keeps pointing at the
        // deleted one.
        if (deck != nullptr) {
            deck->UnloadGround(other, *lookup);
        } else {
            ReportBrokenCarrierLink("GND");
        }
        other->Prop().AfterUnloadedFromCarrier();
    }
    for (WzAirplane *air = FindNextAirplane(nullptr); air != nullptr; air = FindNextAirplane(air)) {
        if (air->Prop().OnThisCarrier() == gnd) {
            if (deck != nullptr) {
                deck->UnloadAirplane(air, *lookup);
            } else {
                ReportBrokenCarrierLink("AIR");
                air->Prop().AfterUnloadedFromCarrier();
            }
        }
        // Tested for airplanes on and off the carrier alike, since the target has nothing to do
        // with where the airplane stands.
        if (air->Prop().GetGroundTargetKey() == key) {
            air->Prop().SetGroundTargetKey(WzSimulationLookup::nullSearchKey);
        }
    }
    // Removal from a list that does not hold gnd does nothing, so no test of its kind is needed
    // first.
    RemoveFromRegister(aircraftCarrierList, gnd);
    RemoveFromRegister(vorList, gnd);
    RemoveFromRegister(ndbList, gnd);
    RemoveFromRegister(supplyVehicleList, gnd);
    if (localUser->GetGround() == gnd) {
        localUser->BoardGround(nullptr);
    }
    ForgetDeletedObject(gnd);
    gnd->Prop().CleanUpAircraftCarrierProperty();
    gnd->CleanUp();
    groundList.Delete(const_cast<GroundItem *>(item));
    return KXTRUE;
}

void WzSimulation::RemoveFromRegister(KxArray<WzGround *> &reg, const WzGround *gnd)
{
    // Going from the end means that a removal can bring in only entries from higher places, which
    // have been compared already, so none is skipped. The signed count makes an empty array start
    // at -1 and end at once.
    for (long long i = (long long)reg.GetN() - 1; i >= 0; --i) {
        if (reg[i] == gnd) {
            reg.DeleteBySwapping(i);
        }
    }
}

// Steps through the list: null gives the first airplane, and null comes back after the last. The
// loops in this code rely on this form. The airplane passed in must still be in the list when the
// next one is asked for.
WzAirplane *WzSimulation::FindNextAirplane(const WzExistence *air) const
{
    // The kind is tested before the cast, since any object may be passed.
    const AirplaneItem *item = (air != nullptr && air->IsAirplane() == KXTRUE) ? RegistryItemOf(static_cast<const WzAirplane *>(air)) : nullptr;
    // A ground object or an airplane of another list ends the walk. Passing the null item on
    // instead would start again at the first airplane, and a loop might not end.
    if (air != nullptr && (item == nullptr || item->GetContainer() != &airplaneList)) {
        return nullptr;
    }
    return ValueOf(airplaneList.FindNext(item));
}

WzAirplane *WzSimulation::FindPrevAirplane(const WzAirplane *air) const
{
    const AirplaneItem *item = RegistryItemOf(air);
    if (air != nullptr && (item == nullptr || item->GetContainer() != &airplaneList)) {
        return nullptr;
    }
    return ValueOf(airplaneList.FindPrev(item));
}

// Follows the same rules as FindNextAirplane, with the kind test reversed.
WzGround *WzSimulation::FindNextGround(const WzExistence *gnd) const
{
    const GroundItem *item = (gnd != nullptr && gnd->IsAirplane() != KXTRUE) ? RegistryItemOf(static_cast<const WzGround *>(gnd)) : nullptr;
    if (gnd != nullptr && (item == nullptr || item->GetContainer() != &groundList)) {
        return nullptr;
    }
    return ValueOf(groundList.FindNext(item));
}

WzGround *WzSimulation::FindPrevGround(const WzGround *gnd) const
{
    const GroundItem *item = RegistryItemOf(gnd);
    if (gnd != nullptr && (item == nullptr || item->GetContainer() != &groundList)) {
        return nullptr;
    }
    return ValueOf(groundList.FindPrev(item));
}

// This id belongs to the list container. It is neither the search key nor the kvnId, and the three
// must not be exchanged.
WzAirplane *WzSimulation::GetAirplaneById(int id) const
{
    return ValueOf(airplaneList.GetItemFromId(id));
}

WzGround *WzSimulation::GetGroundById(int id) const
{
    return ValueOf(groundList.GetItemFromId(id));
}

// Gives -1 for null and for an object that is not an airplane, so the result must be checked
// before it is used as an id.
int WzSimulation::GetAirplaneIdFromHandle(const WzExistence *obj) const
{
    if (obj == nullptr || obj->IsAirplane() != KXTRUE) {
        return -1;
    }
    return airplaneList.GetIdFromItem(RegistryItemOf(static_cast<const WzAirplane *>(obj)));
}

int WzSimulation::GetGroundIdFromHandle(const WzExistence *obj) const
{
    if (obj == nullptr || obj->GetType() != WZEXISTENCE_GROUND) {
        return -1;
    }
    return groundList.GetIdFromItem(RegistryItemOf(static_cast<const WzGround *>(obj)));
}

WzAirplane *WzSimulation::FindAirplane(unsigned int searchKey) const
{
    // The table stores pointers, so a hit is the address of a stored pointer and a miss is null.
    // The cast selects the const form of FindElement, which a const method does not get by itself
    // through a pointer member.
    WzAirplane *const *found = static_cast<const KxHashTable<WzAirplane *> &>(*airplaneSearch).FindElement(searchKey);
    return found != nullptr ? *found : nullptr;
}

WzGround *WzSimulation::FindGround(unsigned int searchKey) const
{
    WzGround *const *found = static_cast<const KxHashTable<WzGround *> &>(*groundSearch).FindElement(searchKey);
    return found != nullptr ? *found : nullptr;
}

// Trying airplanes first does not hide a ground object, because MakeSearchKeyUnique checks new
// keys against both tables.
WzExistence *WzSimulation::FindObject(unsigned int searchKey) const
{
    WzAirplane *air = FindAirplane(searchKey);
    if (air != nullptr) {
        return air;
    }
    return FindGround(searchKey);
}

// A kvnId of 0 marks an airplane without a number, so zero and negative ids match nothing instead
// of the first unnumbered one. If two airplanes share a number, the earlier in the list is
// returned.
WzAirplane *WzSimulation::FindAirplaneByKvnId(int kvnId) const
{
    if (kvnId <= 0) {
        return nullptr;
    }
    for (WzAirplane *air = FindNextAirplane(nullptr); air != nullptr; air = FindNextAirplane(air)) {
        if (air->kvnId == kvnId) {
            return air;
        }
    }
    return nullptr;
}

WzGround *WzSimulation::FindGroundByKvnId(int kvnId) const
{
    if (kvnId <= 0) {
        return nullptr;
    }
    for (WzGround *gnd = FindNextGround(nullptr); gnd != nullptr; gnd = FindNextGround(gnd)) {
        if (gnd->kvnId == kvnId) {
            return gnd;
        }
    }
    return nullptr;
}

// The comparison is exact, including upper and lower case. Names need not be unique: the first
// match in list order is returned.
WzAirplane *WzSimulation::FindAirplaneByName(const char *name) const
{
    if (name == nullptr) {
        return nullptr;
    }
    for (WzAirplane *air = FindNextAirplane(nullptr); air != nullptr; air = FindNextAirplane(air)) {
        if (strcmp(air->GetName(), name) == 0) {
            return air;
        }
    }
    return nullptr;
}

WzGround *WzSimulation::FindGroundByTag(const char *tag) const
{
    if (tag == nullptr) {
        return nullptr;
    }
    for (WzGround *gnd = FindNextGround(nullptr); gnd != nullptr; gnd = FindNextGround(gnd)) {
        if (strcmp(gnd->GetName(), tag) == 0) {
            return gnd;
        }
    }
    return nullptr;
}

// Searches onward from the airplane after from and wraps round at the end. With A, B, C in the
// list and from B, it tries C, then A, and stops with null on reaching B again, so from itself is
// not returned even if alive. With from null it tries them all from the first.
WzAirplane *WzSimulation::FindFirstAliveAirplane(const WzAirplane *from) const
{
    const int n = GetNumAirplane();
    const WzAirplane *seek = from;
    // The count limits the search to one round, which is what ends it when from is null or is not
    // in the list.
    for (int tried = 0; tried < n; ++tried) {
        seek = FindNextAirplane(seek);
        if (seek == nullptr) {
            seek = FindNextAirplane(nullptr);
        }
        if (seek == nullptr || (from != nullptr && seek == from)) {
            return nullptr;
        }
        if (seek->IsAlive() == KXTRUE) {
            return const_cast<WzAirplane *>(seek);
        }
    }
    return nullptr;
}

int WzSimulation::GetNumPrimaryGroundTarget(WZIFF iff) const
{
    int n = 0;
    for (WzGround *gnd = FindNextGround(nullptr); gnd != nullptr; gnd = FindNextGround(gnd)) {
        if (gnd->GetIff() == iff && gnd->isPrimaryTarget == KXTRUE) {
            ++n;
        }
    }
    return n;
}

// Starts at 0, so a flight with no numbered object gives 0, and numbering then begins at 1.
int WzSimulation::GetLargestKvnId(void) const
{
    int largest = 0;
    for (WzAirplane *air = FindNextAirplane(nullptr); air != nullptr; air = FindNextAirplane(air)) {
        largest = air->kvnId > largest ? air->kvnId : largest;
    }
    for (WzGround *gnd = FindNextGround(nullptr); gnd != nullptr; gnd = FindNextGround(gnd)) {
        largest = gnd->kvnId > largest ? gnd->kvnId : largest;
    }
    return largest;
}

// Numbers above the largest in use, so existing ids stay as they are and no new one collides.
// Airplanes numbered 0, 4, 0 and ground objects numbered 2, 0 become 5, 4, 6 and 2, 7.
void WzSimulation::AssignUniqueKvnId(void)
{
    int next = GetLargestKvnId() + 1;
    for (WzAirplane *air = FindNextAirplane(nullptr); air != nullptr; air = FindNextAirplane(air)) {
        if (air->kvnId == 0) {
            air->kvnId = next++;
        }
    }
    for (WzGround *gnd = FindNextGround(nullptr); gnd != nullptr; gnd = FindNextGround(gnd)) {
        if (gnd->kvnId == 0) {
            gnd->kvnId = next++;
        }
    }
}

// The first player is given by kind and kvnId, not by pointer, and is looked up when it is needed.
void WzSimulation::SetFirstPlayerKrvIdent(WZEXISTENCETYPE objType, int kvnId)
{
    firstPlayer.SetKrvIdent(objType, kvnId);
}

void WzSimulation::ClearFirstPlayer(void)
{
    firstPlayer.Initialize();
}

WzAirplane *WzSimulation::GetPlayerAirplane(void) const
{
    return localUser->GetAircraft();
}

WzGround *WzSimulation::GetPlayerGround(void) const
{
    return localUser->GetGround();
}

// The aircraft takes precedence; the ground object is returned when there is none, and null when
// there is neither.
WzExistence *WzSimulation::GetPlayerObject(void) const
{
    if (localUser->GetAircraft() != nullptr) {
        return localUser->GetAircraft();
    }
    return localUser->GetGround();
}

KXBOOL WzSimulation::IsPlayerAirplane(const WzAirplane *air) const
{
    // Without the null test, a null airplane would count as the player's whenever the player has
    // no aircraft.
    return (air != nullptr && localUser->GetAircraft() == air) ? KXTRUE : KXFALSE;
}

// Null makes the player leave the aircraft, and this is not recorded even with record KXTRUE. The
// recorded event uses the search key, so the key must be final before this is called with record
// set.
KXBOOL WzSimulation::SetPlayerAirplane(WzAirplane *air, KXBOOL record)
{
    if (air != nullptr && record == KXTRUE) {
        RecordPlayerChange(air);
    }
    localUser->BoardAircraft(air);
    return KXTRUE;
}

KXBOOL WzSimulation::SetPlayerGround(WzGround *gnd, KXBOOL record)
{
    if (gnd != nullptr && record == KXTRUE) {
        RecordPlayerChange(gnd);
    }
    localUser->BoardGround(gnd);
    return KXTRUE;
}

// Null is handled as leaving the aircraft. An object of another kind gives KXFALSE and leaves the
// player where it was.
KXBOOL WzSimulation::SetPlayerObject(WzExistence *obj, KXBOOL record)
{
    if (obj == nullptr) {
        return SetPlayerAirplane(nullptr, record);
    }
    switch (obj->GetType()) {
    case WZEXISTENCE_AIRPLANE:
        return SetPlayerAirplane(static_cast<WzAirplane *>(obj), record);
    case WZEXISTENCE_GROUND:
        return SetPlayerGround(static_cast<WzGround *>(obj), record);
    default:
        return KXFALSE;
    }
}

// When the first player is unset or cannot be found, the player keeps the present object.
// Otherwise an event is recorded on every call, even if the player already has that object.
void WzSimulation::ResetToFirstPlayerObject(void)
{
    WzExistence *obj = firstPlayer.GetObject(*lookup);
    if (obj != nullptr) {
        SetPlayerObject(obj, KXTRUE);
    }
}

void WzSimulation::RecordPlayerChange(const WzExistence *obj)
{
    if (obj == nullptr) {
        return;
    }
    WzSimulationEvent e;
    // The same event type serves airplanes and ground objects; the key tells which object is
    // meant.
    e.eventType = WZSIMEVENT_PLRAIR;
    e.objKey = obj->SearchKey();
    events->AddEvent(e);
}
