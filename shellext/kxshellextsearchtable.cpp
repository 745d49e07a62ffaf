/*
 * Answers reverse questions about an extended mesh: which const edges pass a vertex, which face
 * group holds a polygon, and which volumes list a face group. Attach fills three hash tables,
 * keyed by the mesh's search keys, from what the mesh already holds, and the notification methods
 * then follow later edits. Notices of a deletion read the element's members from the mesh, so they
 * must come while the element still exists. EnableSearch creates this table together with the base
 * mesh's table, DisableSearch removes both, and TestSearchTable compares the tables with the mesh
 * in both directions.
 */
#include "shellext/kxshellextsearchtable.h"

#include <new>

#include "base/kxprintf.h"

// ---- the table ----

KxShellExt::SearchTable::SearchTable() : shl(nullptr), vtKeyToCeHd(16), plKeyToFgHd(16), fgKeyToVlHd(16)
{
    vtKeyToCeHd.EnableAutoResizing();
    plKeyToFgHd.EnableAutoResizing();
    fgKeyToVlHd.EnableAutoResizing();
    vtKeyToCeHd.SetLabel("KxShellExt::SearchTable vertex to const edge");
    fgKeyToVlHd.SetLabel("KxShellExt::SearchTable face group to volume");
    CleanUp();
}

KxShellExt::SearchTable::~SearchTable() {}

void KxShellExt::SearchTable::CleanUp(void)
{
    // A null shl is the detached state: lookups then find nothing and notifications change
    // nothing.
    shl = nullptr;
    vtKeyToCeHd.PrepareTable();
    plKeyToFgHd.CleanUp();
    fgKeyToVlHd.PrepareTable();
}

void KxShellExt::SearchTable::Attach(const KxShellExt *mesh)
{
    // Old entries go first, so attaching again cannot mix the keys of two meshes. A null mesh
    // leaves the table empty and detached.
    CleanUp();
    shl = mesh;
    if (shl == nullptr) {
        return;
    }
    // The handle starts null, which makes the first step go to the first const edge; the walk ends
    // when no next one is found.
    for (ConstEdgeHandle ceHd; shl->MoveToNextConstEdge(ceHd) == KXOK;) {
        long n;
        const VertexHandle *chain;
        KXBOOL isLoop;
        if (shl->GetConstEdge(n, chain, isLoop, ceHd) == KXOK) {
            EnterChain(ceHd, n, chain);
        }
    }
    // Sized before the face groups are entered, from the polygon count: 1000 polygons ask for 251,
    // and a mesh without polygons still asks for 1 because of the added one.
    plKeyToFgHd.Resize(shl->GetNumPolygon() / 4 + 1);
    for (FaceGroupHandle fgHd; shl->MoveToNextFaceGroup(fgHd) == KXOK;) {
        FaceGroupAdded(fgHd);
    }
    for (VolumeHandle vlHd; shl->MoveToNextVolume(vlHd) == KXOK;) {
        VolumeAdded(vlHd);
    }
}

void KxShellExt::SearchTable::Detach(void)
{
    CleanUp();
}

long long KxShellExt::SearchTable::GetNumPolygonTableBucket(void) const
{
    return plKeyToFgHd.GetNumTable();
}

KXRESULT KxShellExt::SearchTable::FindConstEdgeFromVertex(long &nCe, const ConstEdgeHandle *&ceHd, unsigned int vtKey) const
{
    const auto *list = (shl != nullptr ? vtKeyToCeHd.FindElement(1, &vtKey) : nullptr);
    // A list that is present but empty counts as not found, so a caller that gets KXOK has at
    // least one handle.
    if (list == nullptr || list->GetN() == 0) {
        nCe = 0;
        ceHd = nullptr;
        return KXERR;
    }
    nCe = (long)list->GetN();
    // Hands out the list as it lies in the table, without copying it here; use it before the next
    // edit of the mesh changes the table.
    ceHd = list->GetArray();
    return KXOK;
}

KXRESULT KxShellExt::SearchTable::FindConstEdgeFromVertex(long &nCe, const ConstEdgeHandle *&ceHd, VertexHandle vtHd) const
{
    // The qualified call picks the base mesh's key for a vertex. Without a mesh the null key is
    // just a filler, since the overload called next checks shl itself and answers KXERR.
    const unsigned int key = (shl != nullptr ? shl->KxShell::GetSearchKey(vtHd) : (unsigned int)VertexHandle::NullValue);
    return FindConstEdgeFromVertex(nCe, ceHd, key);
}

KxShellExt::FaceGroupHandle KxShellExt::SearchTable::FindFaceGroupFromPolygon(PolygonHandle plHd) const
{
    if (shl == nullptr) {
        return FaceGroupHandle();
    }
    // A polygon leads to a single face group, so this table gives one handle where the other two
    // give lists. A null handle means the polygon is in none.
    const FaceGroupHandle *fg = plKeyToFgHd.FindElement(shl->KxShell::GetSearchKey(plHd));
    return (fg != nullptr ? *fg : FaceGroupHandle());
}

KXRESULT KxShellExt::SearchTable::FindVolumeFromFaceGroup(long &nVl, const VolumeHandle *&vlHd, FaceGroupHandle fgHd) const
{
    const unsigned int key = (shl != nullptr ? shl->GetSearchKey(fgHd) : (unsigned int)FaceGroupHandle::NullValue);
    const auto *list = (shl != nullptr ? fgKeyToVlHd.FindElement(1, &key) : nullptr);
    if (list == nullptr || list->GetN() == 0) {
        nVl = 0;
        vlHd = nullptr;
        return KXERR;
    }
    nVl = (long)list->GetN();
    vlHd = list->GetArray();
    return KXOK;
}

// ---- notifications ----

void KxShellExt::SearchTable::EnterChain(ConstEdgeHandle ceHd, long n, const VertexHandle vtHd[])
{
    // Uses shl unchecked, so callers test it first. A chain of three vertices A, B, C enters the
    // const edge under three keys, and it can then be found from any of them.
    for (long i = 0; i < n; ++i) {
        const unsigned int key = shl->KxShell::GetSearchKey(vtHd[i]);
        vtKeyToCeHd.AddElement(1, &key, ceHd);
    }
}

void KxShellExt::SearchTable::ConstEdgeAdded(ConstEdgeHandle ceHd)
{
    long n;
    const VertexHandle *chain;
    KXBOOL isLoop;
    if (shl != nullptr && shl->GetConstEdge(n, chain, isLoop, ceHd) == KXOK) {
        EnterChain(ceHd, n, chain);
    }
}

// Takes the newly added vertices, not the whole chain; the earlier ones were entered when they
// were added.
void KxShellExt::SearchTable::ConstEdgeVertexAdded(ConstEdgeHandle ceHd, long n, const VertexHandle vtHd[])
{
    if (shl != nullptr) {
        EnterChain(ceHd, n, vtHd);
    }
}

void KxShellExt::SearchTable::ConstEdgeAboutToBeDeleted(ConstEdgeHandle ceHd)
{
    long n;
    const VertexHandle *chain;
    KXBOOL isLoop;
    // The chain comes from the mesh. Once the const edge is gone this call fails and its entries
    // would stay behind, hence the notice before the deletion.
    if (shl == nullptr || shl->GetConstEdge(n, chain, isLoop, ceHd) != KXOK) {
        return;
    }
    for (long i = 0; i < n; ++i) {
        const unsigned int key = shl->KxShell::GetSearchKey(chain[i]);
        // Passes the handle along with the key, so other const edges through the same vertex keep
        // their entries.
        vtKeyToCeHd.DeleteElement(1, &key, ceHd);
    }
}

void KxShellExt::SearchTable::FaceGroupAdded(FaceGroupHandle fgHd)
{
    // The array gives null for a deleted or frozen face group, and there is then no polygon list
    // to walk.
    if (shl == nullptr || shl->faceGroupArray[fgHd] == nullptr) {
        return;
    }
    for (const PolygonHandle &p : shl->GetFaceGroup(fgHd)) {
        PolygonAddedToFaceGroup(fgHd, p);
    }
}

void KxShellExt::SearchTable::PolygonAddedToFaceGroup(FaceGroupHandle fgHd, PolygonHandle plHd)
{
    if (shl != nullptr) {
        plKeyToFgHd.Update(shl->KxShell::GetSearchKey(plHd), fgHd);
    }
}

void KxShellExt::SearchTable::MultiplePolygonAddedToFaceGroup(FaceGroupHandle fgHd, long n, const PolygonHandle plHd[])
{
    for (long i = 0; i < n; ++i) {
        PolygonAddedToFaceGroup(fgHd, plHd[i]);
    }
}

// The face group is ignored because the polygon's key alone names the entry. When a polygon moves
// from group 1 to group 2, the removal must therefore be reported before the addition; the other
// way round would erase the new entry for group 2.
void KxShellExt::SearchTable::PolygonRemovedFromFaceGroup(FaceGroupHandle, PolygonHandle plHd)
{
    if (shl != nullptr) {
        plKeyToFgHd.Delete(shl->KxShell::GetSearchKey(plHd));
    }
}

void KxShellExt::SearchTable::MultiplePolygonRemovedFromFaceGroup(FaceGroupHandle fgHd, long n, const PolygonHandle plHd[])
{
    for (long i = 0; i < n; ++i) {
        PolygonRemovedFromFaceGroup(fgHd, plHd[i]);
    }
}

void KxShellExt::SearchTable::FaceGroupAboutToBeDeleted(FaceGroupHandle fgHd)
{
    if (shl == nullptr || shl->faceGroupArray[fgHd] == nullptr) {
        return;
    }
    // Walks the group's own polygon list, so the group must still hold its polygons at this point.
    for (const PolygonHandle &p : shl->GetFaceGroup(fgHd)) {
        PolygonRemovedFromFaceGroup(fgHd, p);
    }
}

// Enters the listings of face groups that exist, live or frozen (a frozen face group keeps
// its key, so its entries are right again once it is melted); a deleted one has no key.
void KxShellExt::SearchTable::EnterVolume(VolumeHandle vlHd, long n, const FaceGroupHandle fgHd[])
{
    for (long i = 0; i < n; ++i) {
        const unsigned int key = shl->faceGroupArray.GetSearchKeyMaybeFrozen(fgHd[i]);
        // Without this test, deleted face groups would share one entry under the null key.
        if (FaceGroupHandle::NullValue != key) {
            fgKeyToVlHd.AddElement(1, &key, vlHd);
        }
    }
}

void KxShellExt::SearchTable::VolumeAdded(VolumeHandle vlHd)
{
    long n;
    const FaceGroupHandle *fgHd;
    if (shl != nullptr && shl->GetVolume(n, fgHd, vlHd) == KXOK) {
        EnterVolume(vlHd, n, fgHd);
    }
}

void KxShellExt::SearchTable::MultipleFaceGroupAddedToVolume(VolumeHandle vlHd, long n, const FaceGroupHandle fgHd[])
{
    if (shl != nullptr) {
        EnterVolume(vlHd, n, fgHd);
    }
}

void KxShellExt::SearchTable::VolumeAboutToBeDeleted(VolumeHandle vlHd)
{
    long n;
    const FaceGroupHandle *fgHd;
    if (shl == nullptr || shl->GetVolume(n, fgHd, vlHd) != KXOK) {
        return;
    }
    for (long i = 0; i < n; ++i) {
        // Uses the same key lookup as EnterVolume, so a frozen face group loses its entry too.
        // Otherwise it would still lead to the deleted volume after being melted.
        const unsigned int key = shl->faceGroupArray.GetSearchKeyMaybeFrozen(fgHd[i]);
        if (FaceGroupHandle::NullValue != key) {
            fgKeyToVlHd.DeleteElement(1, &key, vlHd);
        }
    }
}

// ---- the mesh's search switch ----

KXRESULT KxShellExt::EnableSearch(void)
{
    // Enabling twice is refused and leaves the present tables untouched.
    if (shellSearchTable != nullptr || extSearchTable != nullptr) {
        return KXERR;
    }
    KxShellSearchTable *base = new (std::nothrow) KxShellSearchTable;
    SearchTable *ext = new (std::nothrow) SearchTable;
    // The order matters: the base table is attached only after both allocations succeeded. On
    // failure both are freed, deleting null being harmless, and the members stay null, so search
    // is on with both tables or not at all.
    if (base == nullptr || ext == nullptr || AttachSearchTable(base) != KXOK) {
        delete base;
        delete ext;
        return KXERR;
    }
    shellSearchTable = base;
    extSearchTable = ext;
    // Reads the mesh as it stands now, so elements made before search was enabled are found as
    // well.
    extSearchTable->Attach(this);
    return KXOK;
}

KXRESULT KxShellExt::DisableSearch(void)
{
    if (shellSearchTable != nullptr) {
        // Detached before it is deleted, so the base mesh does not keep using freed memory.
        // Disabling when search is already off does nothing and still answers KXOK.
        DetachSearchTable();
        delete shellSearchTable;
        shellSearchTable = nullptr;
    }
    if (extSearchTable != nullptr) {
        extSearchTable->Detach();
        delete extSearchTable;
        extSearchTable = nullptr;
    }
    return KXOK;
}

KXBOOL KxShellExt::IsSearchEnabled(void) const
{
    return (shellSearchTable != nullptr && extSearchTable != nullptr ? KXTRUE : KXFALSE);
}

const KxShellExt::SearchTable *KxShellExt::GetExtSearchTable(void) const
{
    // Null while search is off. The mesh keeps ownership, and DisableSearch ends the pointer's
    // life.
    return extSearchTable;
}

namespace {

// The caller passes its own __LINE__, so the printed number tells which check failed.
void ReportTestFailure(int line, const char *message)
{
    KxPrintf("%s %d\n", "TestSearchTable", line);
    KxPrintf("%s\n", message);
}

template <class H, int N>
bool TableListHolds(const KxArray<H, N> &list, H h)
{
    for (const H &item : list) {
        if (item == h) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Checks the extended table against the mesh and prints every inconsistency; all six checks
// always run.
KXBOOL KxShellExt::TestSearchTable(void) const
{
    // With search off there is nothing to contradict the mesh, which counts as a pass.
    if (extSearchTable == nullptr) {
        return KXTRUE;
    }
    KXBOOL ok = KXTRUE;
    for (ConstEdgeHandle ceHd; MoveToNextConstEdge(ceHd) == KXOK;) {
        for (const VertexHandle &v : constEdgeArray[ceHd]->vertices) {
            KxArray<ConstEdgeHandle, 4> found;
            if (extSearchTable->FindConstEdgeFromVertex(found, v) != KXOK) {
                ReportTestFailure(__LINE__, "Error!  Const-edge cannot be found from a vertex.");
                ok = KXFALSE;
            } else if (!TableListHolds(found, ceHd)) {
                ReportTestFailure(__LINE__, "Error!  Const-edge to vertex table does not include what's supposed to be included.");
                ok = KXFALSE;
            }
        }
    }
    // The opposite direction of the check above: it catches stale entries, such as those of a
    // const edge deleted without notice.
    for (VertexHandle v = FindNextVertex(VertexHandle()); !v.IsNull(); v = FindNextVertex(v)) {
        KxArray<ConstEdgeHandle, 4> found;
        // The result is ignored because a vertex without const edges is normal.
        extSearchTable->FindConstEdgeFromVertex(found, v);
        for (const ConstEdgeHandle &ceHd : found) {
            const ConstEdge *ce = constEdgeArray[ceHd];
            if (ce == nullptr) {
                ReportTestFailure(__LINE__, "Error!  Const-edge is found from a vertex, but the const-edge does not exist.");
                ok = KXFALSE;
            } else if (!TableListHolds(ce->vertices, v)) {
                ReportTestFailure(__LINE__, "Error!  Const-edge is found from a vertex, but the const-edge is not using the vertex.");
                ok = KXFALSE;
            }
        }
    }
    for (FaceGroupHandle fgHd; MoveToNextFaceGroup(fgHd) == KXOK;) {
        const KxArray<PolygonHandle> list = GetFaceGroup(fgHd);
        for (int pass = 0; pass < 2; ++pass) {
            for (const PolygonHandle &p : list) {
                if (extSearchTable->FindFaceGroupFromPolygon(p) != fgHd) {
                    ReportTestFailure(__LINE__, "Error!  Polygon to face group table is corrupted.");
                    ok = KXFALSE;
                }
            }
        }
    }
    // This walk signals success with KXTRUE, unlike the const edge, face group and volume walks,
    // which use KXOK.
    for (PolygonHandle p; MoveToNextPolygon(p) == KXTRUE;) {
        const FaceGroupHandle fgHd = extSearchTable->FindFaceGroupFromPolygon(p);
        if (!fgHd.IsNull()) {
            const FaceGroup *fg = faceGroupArray[fgHd];
            // Membership in a face group is asked by the handle's value, not by the search key the
            // table uses.
            if (fg == nullptr || fg->polygons.IsIncluded((unsigned int)p.value) != KXTRUE) {
                ReportTestFailure(__LINE__, "Error!  Polygon to FaceGroup table is corrupted.");
                ok = KXFALSE;
            }
        }
    }
    for (VolumeHandle vlHd; MoveToNextVolume(vlHd) == KXOK;) {
        long nFg;
        const FaceGroupHandle *fgHd;
        if (GetVolume(nFg, fgHd, vlHd) != KXOK) {
            ReportTestFailure(__LINE__, "Error!  Cannot get volume face groups.");
            ok = KXFALSE;
            // Skips to the next volume, as nFg and fgHd hold nothing usable after the failure.
            continue;
        }
        for (long i = 0; i < nFg; ++i) {
            if (faceGroupArray[fgHd[i]] == nullptr) {
                continue;  // frozen and deleted face groups are not looked up
            }
            long nVl;
            const VolumeHandle *vl;
            bool found = false;
            if (extSearchTable->FindVolumeFromFaceGroup(nVl, vl, fgHd[i]) == KXOK) {
                // Several volumes may list the same face group, so the search runs through the
                // list until this volume turns up.
                for (long j = 0; j < nVl && !found; ++j) {
                    found = (vl[j] == vlHd);
                }
            }
            if (!found) {
                ReportTestFailure(__LINE__, "Error!  Face group to volume table is corrupted.");
                ok = KXFALSE;
            }
        }
    }
    for (FaceGroupHandle fgHd; MoveToNextFaceGroup(fgHd) == KXOK;) {
        long nVl;
        const VolumeHandle *vl;
        if (extSearchTable->FindVolumeFromFaceGroup(nVl, vl, fgHd) != KXOK) {
            // A face group that belongs to no volume is valid and is not reported.
            continue;
        }
        for (long j = 0; j < nVl; ++j) {
            const Volume *volume = volumeArray[vl[j]];
            if (volume == nullptr || !TableListHolds(volume->faceGroups, fgHd)) {
                ReportTestFailure(__LINE__, "Error!  FaceGroup to Volume table is corrupted.");
                ok = KXFALSE;
            }
        }
    }
    return ok;
}
