/*
 * Maintains face groups, which are key sets of polygons, and volumes, which are lists of face
 * groups. A change of membership has two companions that must stay in step with it: the live and
 * frozen use counts on the members, and the attached extSearchTable, if there is one. The table is
 * told before a whole group or volume goes and after a new membership is in place. Freezing turns
 * live uses into frozen ones and melting turns them back, while the record keeps its members
 * throughout. Face groups refuse polygons that the table maps to another group; volumes make no
 * such test.
 */
#include "shellext/kxshellext.h"
#include "shellext/kxshellextsearchtable.h"

// ---- face groups ----

// KXTRUE when the attached table maps one of the polygons to a face group other than except
// (a null except: to any face group).
KXBOOL KxShellExt::IsMappedToOtherFaceGroup(int n, const PolygonHandle plHd[], FaceGroupHandle except) const
{
    // Without a table nothing is known about other groups, so the callers go ahead; the rule of
    // one face group per polygon is enforced only while a table is attached.
    if (extSearchTable == nullptr) {
        return KXFALSE;
    }
    for (int i = 0; i < n; ++i) {
        const FaceGroupHandle fg = extSearchTable->FindFaceGroupFromPolygon(plHd[i]);
        // For a polygon mapped to G2, the answer is KXTRUE when except is G1 or null, and KXFALSE
        // when except is G2.
        if (!fg.IsNull() && (except.IsNull() || fg != except)) {
            return KXTRUE;
        }
    }
    return KXFALSE;
}

KxShellExt::FaceGroupHandle KxShellExt::AddFaceGroup(int n, const PolygonHandle plHd[])
{
    // Tested before anything is created, so a refusal leaves the mesh as it was.
    if (IsMappedToOtherFaceGroup(n, plHd, FaceGroupHandle()) == KXTRUE) {
        return FaceGroupHandle();
    }
    const FaceGroupHandle fgHd = faceGroupArray.Create();
    FaceGroup *fg = faceGroupArray[fgHd];
    if (fg == nullptr) {
        return FaceGroupHandle();
    }
    fg->CommonProp::Initialize();
    fg->Initialize();
    for (int i = 0; i < n; ++i) {
        // The key is the plain handle value, not the search key. GetFaceGroupOfAnyState casts it
        // back to a handle, so the two conversions must stay matched.
        const unsigned int key = (unsigned int)plHd[i].value;
        // Asked before Add, so that a repeat is told apart from an Add that fails. From {P1, P1,
        // P2} the set gets two keys, and P1 gains one use, not two.
        if (fg->polygons.IsIncluded(key) == KXTRUE) {
            continue;  // a polygon named twice is one member
        }
        if (fg->polygons.Add(key) != KXOK) {
            // No memory for the member: the group goes, with the uses its members took.
            for (int k = 0; k < i; ++k) {
                // Delete succeeds once per key, so a repeated polygon gives back its single use
                // only once: if {P1, P1, P2} fails at P2, P1 loses one use at k = 0 and none at k
                // = 1.
                if (fg->polygons.Delete((unsigned int)plHd[k].value) == KXOK) {
                    AddPolygonUse(plHd[k], -1, 0);
                }
            }
            faceGroupArray.Delete(fgHd);
            return FaceGroupHandle();
        }
        AddPolygonUse(plHd[i], 1, 0);
    }
    // The table hears of the group only when its member set is complete, so the rollback above has
    // nothing to undo there.
    if (extSearchTable != nullptr) {
        extSearchTable->FaceGroupAdded(fgHd);
    }
    return fgHd;
}

KxShellExt::FaceGroupHandle KxShellExt::AddFaceGroup(const KxConstArrayMask<PolygonHandle> &plHd)
{
    return AddFaceGroup((int)plHd.GetN(), plHd.GetArray());
}

KXRESULT KxShellExt::AddFaceGroupPolygon(FaceGroupHandle fgHd, int n, const PolygonHandle plHd[])
{
    // Answered before the handle is looked at, so an empty list gives KXOK even for a null face
    // group.
    if (n <= 0) {
        return KXOK;
    }
    FaceGroup *fg = faceGroupArray[fgHd];
    // The exception is null, so with a table attached even a polygon already in this same group
    // causes a refusal, and then none of the n polygons is added.
    if (fg == nullptr || IsMappedToOtherFaceGroup(n, plHd, FaceGroupHandle()) == KXTRUE) {
        return KXERR;
    }
    for (int i = 0; i < n; ++i) {
        // A use is taken only where Add reports KXOK; a refused key is passed over and the method
        // still returns KXOK.
        if (fg->polygons.Add((unsigned int)plHd[i].value) == KXOK) {
            AddPolygonUse(plHd[i], 1, 0);
        }
    }
    if (extSearchTable != nullptr) {
        extSearchTable->MultiplePolygonAddedToFaceGroup(fgHd, n, plHd);
    }
    return KXOK;
}

KXRESULT KxShellExt::AddFaceGroupPolygon(FaceGroupHandle fgHd, const KxConstArrayMask<PolygonHandle> &plHd)
{
    return AddFaceGroupPolygon(fgHd, (int)plHd.GetN(), plHd.GetArray());
}

KXRESULT KxShellExt::ModifyFaceGroup(FaceGroupHandle fgHd, int n, const PolygonHandle plHd[])
{
    FaceGroup *fg = faceGroupArray[fgHd];
    // Passing fgHd as the exception lets the new list keep polygons that are in the group already.
    if (fg == nullptr || IsMappedToOtherFaceGroup(n, plHd, fgHd) == KXTRUE) {
        return KXERR;
    }
    KxArray<PolygonHandle, 16> newList;  // plHd may come from this face group
    newList.Set(0 < n ? n : 0, plHd);
    if (extSearchTable != nullptr) {
        // The call gets only the handle, so it has to come while the set still holds the old
        // members.
        extSearchTable->FaceGroupAboutToBeDeleted(fgHd);
    }
    // Old members give back their use and new ones take one. Going from {P1, P2} to {P2, P3} costs
    // P1 one use, gives P3 one, and leaves P2 where it was.
    for (const PolygonHandle &p : GetFaceGroup(fgHd)) {
        AddPolygonUse(p, -1, 0);
    }
    fg->polygons.CleanUp();
    for (const PolygonHandle &p : newList) {
        if (fg->polygons.Add((unsigned int)p.value) == KXOK) {
            AddPolygonUse(p, 1, 0);
        }
    }
    if (extSearchTable != nullptr) {
        extSearchTable->FaceGroupAdded(fgHd);
    }
    return KXOK;
}

KXRESULT KxShellExt::ModifyFaceGroup(FaceGroupHandle fgHd, const KxConstArrayMask<PolygonHandle> &plHd)
{
    return ModifyFaceGroup(fgHd, (int)plHd.GetN(), plHd.GetArray());
}

void KxShellExt::DeleteFaceGroupPolygon(FaceGroupHandle fgHd, PolygonHandle plHd)
{
    FaceGroup *fg = faceGroupArray[fgHd];
    // A polygon that is not a member ends the call here, before a count or the table is touched.
    if (fg == nullptr || fg->polygons.Delete((unsigned int)plHd.value) != KXOK) {
        return;
    }
    AddPolygonUse(plHd, -1, 0);
    if (extSearchTable != nullptr) {
        // Here the table is told after the removal; it gets the polygon as well, which the set no
        // longer names.
        extSearchTable->PolygonRemovedFromFaceGroup(fgHd, plHd);
    }
}

KxShellExt::FaceGroupHandle KxShellExt::DeleteFaceGroupPolygon(PolygonHandle plHd)
{
    const PolygonAttrib *attrib = GetPolygonAttribMaybeFrozen(plHd);
    // Membership in a live face group holds a live use, so a count of zero settles the question
    // without a search.
    if (attrib == nullptr || IsFrozen(plHd) == KXTRUE || attrib->useCount <= 0) {
        return FaceGroupHandle();
    }
    const FaceGroupHandle fgHd = FindFaceGroupFromPolygon(plHd);
    if (!fgHd.IsNull()) {
        DeleteFaceGroupPolygon(fgHd, plHd);
    }
    // The group is returned so that the caller can tell where the polygon was and put it back;
    // null means nothing was removed.
    return fgHd;
}

KXBOOL KxShellExt::DeleteFaceGroupPolygonMulti(int n, const PolygonHandle plHd[])
{
    KXBOOL removed = KXFALSE;
    // Both tables are needed: the first leads from a key to its polygon, the second from the
    // polygon to its face group. If either is absent, nothing is removed.
    if (shellSearchTable == nullptr || extSearchTable == nullptr) {
        return removed;
    }
    KxShellPolygonStore store(*this, n, plHd);
    KxKeyStore::KeyPointer ptr;
    store.NullifyPointer(ptr);
    while (store.FindNextKey(ptr) == KXOK) {
        // The store holds search keys, unlike the handle values in a face group's set, so each key
        // has to be looked up first.
        const PolygonHandle p = shellSearchTable->FindPolygon(*this, store.GetKey(ptr));
        const FaceGroupHandle fgHd = (p.IsNull() ? FaceGroupHandle() : extSearchTable->FindFaceGroupFromPolygon(p));
        if (!fgHd.IsNull()) {
            DeleteFaceGroupPolygon(fgHd, p);
            removed = KXTRUE;
        }
    }
    return removed;
}

KXBOOL KxShellExt::DeleteFaceGroupPolygonMulti(const KxConstArrayMask<PolygonHandle> &plHd)
{
    return DeleteFaceGroupPolygonMulti((int)plHd.GetN(), plHd.GetArray());
}

KXRESULT KxShellExt::SetFaceGroupLabel(FaceGroupHandle fgHd, const char label[])
{
    FaceGroup *fg = faceGroupArray[fgHd];
    if (fg == nullptr) {
        return KXERR;
    }
    fg->label.Set(label != nullptr ? label : "");
    return KXOK;
}

KXRESULT KxShellExt::SetFaceGroupIdent(FaceGroupHandle fgHd, long ident)
{
    FaceGroup *fg = faceGroupArray[fgHd];
    if (fg == nullptr) {
        return KXERR;
    }
    // Stored as an int, so the value passed must fit into one.
    fg->ident = (int)ident;
    return KXOK;
}

KXRESULT KxShellExt::SetFaceGroupInteriorConstSurfaceFlag(FaceGroupHandle fgHd, KXBOOL flag)
{
    FaceGroup *fg = faceGroupArray[fgHd];
    if (fg == nullptr) {
        return KXERR;
    }
    fg->SetInteriorConstSurfaceFlag(flag);
    return KXOK;
}

KXRESULT KxShellExt::SetFaceGroupTemporaryFlag(int n, const FaceGroupHandle fgHd[], KXBOOL flag)
{
    for (int i = 0; i < n; ++i) {
        FaceGroup *fg = faceGroupArray[fgHd[i]];
        // Handles without a live group are passed over, and the result is KXOK all the same.
        if (fg != nullptr) {
            fg->SetIsTemporary(flag);
        }
    }
    return KXOK;
}

KXRESULT KxShellExt::SetFaceGroupTemporaryFlag(const KxConstArrayMask<FaceGroupHandle> &fgHd, KXBOOL flag)
{
    return SetFaceGroupTemporaryFlag((int)fgHd.GetN(), fgHd.GetArray(), flag);
}

KXRESULT KxShellExt::SetFaceGroupAttrib(FaceGroupHandle fgHd, const FaceGroupAttrib &attrib)
{
    FaceGroup *fg = faceGroupArray[fgHd];
    if (fg == nullptr) {
        return KXERR;
    }
    fg->label = attrib.label;
    // The cast confines the assignment to the core attributes; the label is not among them and is
    // copied separately above.
    static_cast<FaceGroupCoreAttrib &>(*fg) = attrib;
    return KXOK;
}

KxArray<KxShellExt::PolygonHandle> KxShellExt::GetFaceGroup(FaceGroupHandle fgHd) const
{
    // Gives an empty list for a frozen group, so code that adjusts use counts must call this
    // before Freeze or after Melt.
    return (faceGroupArray[fgHd] != nullptr ? GetFaceGroupOfAnyState(fgHd) : KxArray<PolygonHandle>());
}

KxArray<KxShellExt::PolygonHandle> KxShellExt::GetFaceGroupOfAnyState(FaceGroupHandle fgHd) const
{
    // The list is a copy, so callers may change the face group while they walk it.
    KxArray<PolygonHandle> list;
    const FaceGroup *fg = faceGroupArray.GetObjectMaybeFrozen(fgHd);
    if (fg != nullptr) {
        KxKeyStore::KeyPointer ptr;
        fg->polygons.NullifyPointer(ptr);
        while (fg->polygons.FindNextKey(ptr) == KXOK) {
            list.AppendItem(PolygonHandle((int)fg->polygons.GetKey(ptr)));
        }
    }
    return list;
}

const KxKeyStore &KxShellExt::GetFaceGroupRaw(FaceGroupHandle fgHd) const
{
    // The result is a reference, so the empty set for a handle without a live group has to outlive
    // the call.
    static const KxKeyStore noPolygon(0);
    const FaceGroup *fg = faceGroupArray[fgHd];
    return (fg != nullptr ? fg->polygons : noPolygon);
}

KxShellVertexStore KxShellExt::GetFaceGroupVertex(FaceGroupHandle fgHd) const
{
    KxShellVertexStore store(*this);
    for (const PolygonHandle &p : GetFaceGroup(fgHd)) {
        int n;
        const VertexHandle *loop;
        if (GetVertexListOfPolygon(n, loop, p) == KXOK) {
            store.Add(n, loop);
        }
    }
    return store;
}

const char *KxShellExt::GetFaceGroupLabel(FaceGroupHandle fgHd) const
{
    const FaceGroup *fg = faceGroupArray[fgHd];
    return (fg != nullptr ? fg->label.Txt() : "");
}

int KxShellExt::GetFaceGroupIdent(FaceGroupHandle fgHd) const
{
    const FaceGroup *fg = faceGroupArray[fgHd];
    // SetFaceGroupIdent accepts -1 as well, so this value alone does not prove that the group is
    // absent.
    return (fg != nullptr ? fg->ident : -1);
}

KxShellExt::FaceGroupAttrib KxShellExt::GetFaceGroupAttrib(FaceGroupHandle fgHd) const
{
    const FaceGroup *fg = faceGroupArray[fgHd];
    if (fg != nullptr) {
        // Copies just the attribute part of the record; the member polygons are not part of the
        // result.
        return *fg;
    }
    FaceGroupAttrib none;
    none.Initialize();
    return none;
}

KXBOOL KxShellExt::IsFaceGroupTemporary(FaceGroupHandle fgHd) const
{
    const FaceGroup *fg = faceGroupArray[fgHd];
    return (fg != nullptr ? fg->IsTemporary() : KXFALSE);
}

KXBOOL KxShellExt::IsInteriorConstSurface(FaceGroupHandle) const
{
    return KXFALSE;
}

unsigned int KxShellExt::GetSearchKey(FaceGroupHandle fgHd) const
{
    return faceGroupArray.GetSearchKey(fgHd);
}

long long KxShellExt::GetNumFaceGroup(void) const
{
    return faceGroupArray.GetN();
}

KxShellExt::FaceGroupHandle KxShellExt::FindFirstFaceGroup(void) const
{
    // A null handle stands for the position before the first face group.
    return faceGroupArray.FindNext(FaceGroupHandle());
}

KXRESULT KxShellExt::MoveToNextFaceGroup(FaceGroupHandle &fgHd) const
{
    return faceGroupArray.MoveToNext(fgHd);
}

KXRESULT KxShellExt::MoveToPrevFaceGroup(FaceGroupHandle &fgHd) const
{
    return faceGroupArray.MoveToPrev(fgHd);
}

KXRESULT KxShellExt::FreezeFaceGroup(FaceGroupHandle fgHd)
{
    if (faceGroupArray[fgHd] == nullptr) {
        return KXERR;
    }
    if (extSearchTable != nullptr) {
        extSearchTable->FaceGroupAboutToBeDeleted(fgHd);
    }
    // Must precede Freeze, after which GetFaceGroup would return nothing. Each member swaps a live
    // use for a frozen one: counts of 1 and 0 become 0 and 1.
    for (const PolygonHandle &p : GetFaceGroup(fgHd)) {
        AddPolygonUse(p, -1, 1);
    }
    return faceGroupArray.Freeze(fgHd);
}

// Refuses, like AddFaceGroup, when the table meanwhile maps one of the polygons to another
// face group: melting would put the polygon in two face groups.
KXRESULT KxShellExt::MeltFaceGroup(FaceGroupHandle fgHd)
{
    if (faceGroupArray.IsFrozen(fgHd) != KXTRUE) {
        return KXERR;
    }
    // The group is still frozen, so GetFaceGroup would give an empty list and the test below would
    // find no conflict.
    const KxArray<PolygonHandle> own = GetFaceGroupOfAnyState(fgHd);
    // The mapping is tested first and Melt runs only if it passes, so a conflict leaves the group
    // frozen.
    if (IsMappedToOtherFaceGroup((int)own.GetN(), own.GetArray(), fgHd) == KXTRUE || faceGroupArray.Melt(fgHd) != KXOK) {
        return KXERR;
    }
    for (const PolygonHandle &p : GetFaceGroup(fgHd)) {
        AddPolygonUse(p, 1, -1);
    }
    if (extSearchTable != nullptr) {
        extSearchTable->FaceGroupAdded(fgHd);
    }
    return KXOK;
}

KXRESULT KxShellExt::DeleteFaceGroup(FaceGroupHandle fgHd)
{
    if (faceGroupArray[fgHd] == nullptr) {
        return KXERR;
    }
    // The table and the use counts both come before Delete, since both depend on members that go
    // with the record.
    if (extSearchTable != nullptr) {
        extSearchTable->FaceGroupAboutToBeDeleted(fgHd);
    }
    for (const PolygonHandle &p : GetFaceGroup(fgHd)) {
        AddPolygonUse(p, -1, 0);
    }
    return faceGroupArray.Delete(fgHd);
}

KXRESULT KxShellExt::DeleteFrozenFaceGroup(FaceGroupHandle fgHd)
{
    // Melting makes the members readable through GetFaceGroup again. The table is not told,
    // because FreezeFaceGroup already took the group out of it, and no mapping is tested, as the
    // group goes at once.
    if (faceGroupArray.IsFrozen(fgHd) != KXTRUE || faceGroupArray.Melt(fgHd) != KXOK) {
        return KXERR;
    }
    for (const PolygonHandle &p : GetFaceGroup(fgHd)) {
        AddPolygonUse(p, 0, -1);
    }
    return faceGroupArray.Delete(fgHd);
}

// ---- volumes ----

// Use counts of the face groups a volume lists. A frozen face group keeps its record and is
// counted; a listing of a deleted one names no record and is skipped.
void KxShellExt::AddFaceGroupUse(const Volume &vl, int live, int frozen)
{
    // Every listing counts: a volume that lists {G1, G1} gives G1 two uses, and the same list
    // takes two away later.
    for (const FaceGroupHandle &fgHd : vl.faceGroups) {
        FaceGroup *fg = faceGroupArray.GetObjectMaybeFrozen(fgHd);
        if (fg != nullptr) {
            fg->useCount += live;
            fg->frozenUseCount += frozen;
        }
    }
}

KxShellExt::VolumeHandle KxShellExt::AddVolume(int n, const FaceGroupHandle fgHd[])
{
    const VolumeHandle vlHd = volumeArray.Create();
    Volume *vl = volumeArray[vlHd];
    if (vl == nullptr) {
        return VolumeHandle();
    }
    vl->CommonProp::Initialize();
    vl->Initialize();
    // The list is kept as given, with its order and repeats; a face group may be listed by several
    // volumes.
    vl->faceGroups.Set(0 < n ? n : 0, fgHd);
    AddFaceGroupUse(*vl, 1, 0);
    if (extSearchTable != nullptr) {
        extSearchTable->VolumeAdded(vlHd);
    }
    return vlHd;
}

KxShellExt::VolumeHandle KxShellExt::AddVolume(const KxConstArrayMask<FaceGroupHandle> &fgHd)
{
    return AddVolume((int)fgHd.GetN(), fgHd.GetArray());
}

KXRESULT KxShellExt::AddVolumeFaceGroup(VolumeHandle vlHd, int n, const FaceGroupHandle fgHd[])
{
    Volume *vl = volumeArray[vlHd];
    if (vl == nullptr) {
        return KXERR;
    }
    if (0 < n) {
        // The temporary volume lets AddFaceGroupUse count just the new entries. Adding G2 to a
        // volume that lists G1 must raise G2 by one and leave G1 alone.
        Volume added;
        added.faceGroups.Set(n, fgHd);
        AddFaceGroupUse(added, 1, 0);
        vl->faceGroups.Add(n, added.faceGroups.GetArray());
    }
    if (extSearchTable != nullptr) {
        extSearchTable->MultipleFaceGroupAddedToVolume(vlHd, (0 < n ? n : 0), fgHd);
    }
    return KXOK;
}

KXRESULT KxShellExt::ModifyVolume(VolumeHandle vlHd, int n, const FaceGroupHandle fgHd[])
{
    Volume *vl = volumeArray[vlHd];
    if (vl == nullptr) {
        return KXERR;
    }
    KxArray<FaceGroupHandle, 16> newList;  // fgHd may point into the old list
    newList.Set(0 < n ? n : 0, fgHd);
    if (extSearchTable != nullptr) {
        extSearchTable->VolumeAboutToBeDeleted(vlHd);
    }
    // Reads the old list, so it must run before Set; the second call then counts the new list.
    AddFaceGroupUse(*vl, -1, 0);
    vl->faceGroups.Set(newList.GetN(), newList.GetArray());
    AddFaceGroupUse(*vl, 1, 0);
    if (extSearchTable != nullptr) {
        extSearchTable->VolumeAdded(vlHd);
    }
    return KXOK;
}

KXRESULT KxShellExt::SetVolumeLabel(VolumeHandle vlHd, const char label[])
{
    Volume *vl = volumeArray[vlHd];
    if (vl == nullptr) {
        return KXERR;
    }
    vl->label.Set(label != nullptr ? label : "");
    return KXOK;
}

KXRESULT KxShellExt::SetVolumeAttrib(VolumeHandle vlHd, const Volume &attrib)
{
    Volume *vl = volumeArray[vlHd];
    if (vl == nullptr) {
        return KXERR;
    }
    // Only the label is taken from attrib; its face group list is ignored, so the use counts need
    // no change.
    vl->label = attrib.label;
    return KXOK;
}

KxShellExt::Volume KxShellExt::GetVolumeAttrib(VolumeHandle vlHd) const
{
    Volume copy;
    const Volume *vl = volumeArray[vlHd];
    if (vl != nullptr) {
        // Copies the common properties only. The face group list of the returned volume stays
        // empty; GetVolume gives access to the real one.
        static_cast<CommonProp &>(copy) = *vl;
    }
    return copy;
}

KXRESULT KxShellExt::GetVolume(long &nFg, const FaceGroupHandle *&fgHd, VolumeHandle vlHd) const
{
    const Volume *vl = volumeArray[vlHd];
    if (vl == nullptr) {
        nFg = 0;
        fgHd = nullptr;
        return KXERR;
    }
    nFg = (long)vl->faceGroups.GetN();
    // Points into the volume's own list, so it is good only until that list changes or the volume
    // goes.
    fgHd = vl->faceGroups.GetArray();
    return KXOK;
}

const char *KxShellExt::GetVolumeLabel(VolumeHandle vlHd) const
{
    const Volume *vl = volumeArray[vlHd];
    return (vl != nullptr ? vl->label.Txt() : "");
}

unsigned int KxShellExt::GetSearchKey(VolumeHandle vlHd) const
{
    return volumeArray.GetSearchKey(vlHd);
}

long long KxShellExt::GetNumVolume(void) const
{
    return volumeArray.GetN();
}

KXRESULT KxShellExt::MoveToNextVolume(VolumeHandle &vlHd) const
{
    return volumeArray.MoveToNext(vlHd);
}

KXRESULT KxShellExt::MoveToPrevVolume(VolumeHandle &vlHd) const
{
    return volumeArray.MoveToPrev(vlHd);
}

KXRESULT KxShellExt::FreezeVolume(VolumeHandle vlHd)
{
    Volume *vl = volumeArray[vlHd];
    if (vl == nullptr) {
        return KXERR;
    }
    if (extSearchTable != nullptr) {
        extSearchTable->VolumeAboutToBeDeleted(vlHd);
    }
    AddFaceGroupUse(*vl, -1, 1);
    return volumeArray.Freeze(vlHd);
}

KXRESULT KxShellExt::MeltVolume(VolumeHandle vlHd)
{
    if (volumeArray.IsFrozen(vlHd) != KXTRUE || volumeArray.Melt(vlHd) != KXOK) {
        return KXERR;
    }
    // The record is looked up after melting, because the array gives null for a frozen volume.
    AddFaceGroupUse(*volumeArray[vlHd], 1, -1);
    if (extSearchTable != nullptr) {
        extSearchTable->VolumeAdded(vlHd);
    }
    return KXOK;
}

KXRESULT KxShellExt::DeleteVolume(VolumeHandle vlHd)
{
    Volume *vl = volumeArray[vlHd];
    if (vl == nullptr) {
        return KXERR;
    }
    if (extSearchTable != nullptr) {
        extSearchTable->VolumeAboutToBeDeleted(vlHd);
    }
    AddFaceGroupUse(*vl, -1, 0);
    return volumeArray.Delete(vlHd);
}

KXRESULT KxShellExt::DeleteFrozenVolume(VolumeHandle vlHd)
{
    if (volumeArray.IsFrozen(vlHd) != KXTRUE || volumeArray.Melt(vlHd) != KXOK) {
        return KXERR;
    }
    // Only the frozen use is left to return. Over a volume's life, a face group listed once goes
    // from live 1, frozen 0 to 0 and 1 on freezing, and to 0 and 0 here.
    AddFaceGroupUse(*volumeArray[vlHd], 0, -1);
    return volumeArray.Delete(vlHd);
}
