/*
 * Answers questions about what touches what in an extended mesh: polygons, edges and vertices
 * through shellSearchTable, face groups and const edges through extSearchTable and the object
 * arrays. Overloads that take pairs, arrays or edge handles mostly reduce to one form, and the
 * list-returning forms turn a failure into an empty list. Base queries that need a missing shell
 * table print a message, whereas the extended queries quietly report nothing found. Queries on
 * whole face groups or const edges walk their polygons or vertex pieces, ask the smaller queries
 * for each, and remove repeats at the end.
 */
#include "base/kxmergesort.h"
#include "base/kxprintf.h"
#include "base/kxvisited.h"
#include "shellext/kxshellext.h"
#include "shellext/kxshellextsearchtable.h"

namespace {

// Searches from the front, one comparison per entry, so it suits short lists; callers with long
// lists switch to SortAndRemoveDuplicates.
template <class H, int N>
bool Holds(const KxArray<H, N> &list, H h)
{
    for (const H &item : list) {
        if (item == h) {
            return true;
        }
    }
    return false;
}

template <class H, int N>
void AppendOnce(KxArray<H, N> &list, H h)
{
    if (!Holds(list, h)) {
        list.AppendItem(h);
    }
}

// Sorts by handle value and removes repeats, from the last index down, by moving the last
// entry into the freed place. Without memory for the keys the handles are sorted in place:
// equal values are one handle, so the order comes out the same.
template <class H, int N>
void SortAndRemoveDuplicates(KxArray<H, N> &list)
{
    const long n = (long)list.GetN();
    if (n < 2) {
        return;
    }
    KxArray<int, 16> keys;
    if (keys.Alloc(n, KXFALSE) == KXOK) {
        for (long i = 0; i < n; ++i) {
            keys[i] = list[i].value;
        }
        KxSortAnyOrder<int, H>(n, keys.GetArray(), list.GetArray());
    } else {
        KxSortAnyOrder(n, list.GetArray(), nullptr);
    }
    // Sorting has put repeats side by side. Going down is what makes the swap harmless: the entry
    // moved into place j is not compared again. For 1, 1, 2, 2, 3, removing index 3 gives 1, 1, 2,
    // 3 and removing index 1 gives 1, 3, 2, so the result has no repeats but need not be sorted.
    for (long j = n - 1; 1 <= j; --j) {
        if (list[j - 1] == list[j]) {
            list.DeleteBySwapping(j);
        }
    }
}

}  // namespace

// ---- base-table queries ----

KXBOOL KxShellExt::SearchOffMessage(const char *operation, int line) const
{
    // KXTRUE means that the table is missing and the caller must give up; every caller tests it
    // before touching shellSearchTable, which would otherwise be a null pointer.
    if (shellSearchTable != nullptr) {
        return KXFALSE;
    }
    KxStreamOut(KXSTDERR, "%s %d\n", operation, line);
    KxStreamOut(KXSTDERR, "Called without SearchTable attached.\n");
    return KXTRUE;
}

int KxShellExt::GetNumEdge(void) const
{
    if (SearchOffMessage("GetNumEdge", __LINE__) == KXTRUE) {
        return 0;
    }
    return shellSearchTable->GetNumEdge(*this);
}

KXRESULT KxShellExt::MoveToNextEdge(EdgeHandle &edge) const
{
    if (SearchOffMessage("MoveToNextEdge", __LINE__) == KXTRUE) {
        return KXERR;
    }
    return shellSearchTable->FindNextEdge(*this, edge);
}

KXRESULT KxShellExt::GetEdge(VertexHandle &v0, VertexHandle &v1, EdgeHandle edge) const
{
    if (SearchOffMessage("GetEdge", __LINE__) == KXTRUE) {
        v0.Nullify();
        v1.Nullify();
        return KXERR;
    }
    // A null edge leaves v0 and v1 as they were, unlike the case above, which nullifies them;
    // callers must look at the result before using them.
    if (edge == nullptr) {
        return KXERR;
    }
    v0 = edge->edVtHd[0];
    v1 = edge->edVtHd[1];
    return KXOK;
}

KXRESULT KxShellExt::GetEdge(VertexHandle edVtHd[2], EdgeHandle edge) const
{
    return GetEdge(edVtHd[0], edVtHd[1], edge);
}

KxShell::Edge KxShellExt::GetEdge(EdgeHandle edge) const
{
    Edge pair;
    // Nullifies both ends itself, since the call does not do so for a null edge.
    if (GetEdge(pair.a, pair.b, edge) != KXOK) {
        pair.a.Nullify();
        pair.b.Nullify();
    }
    return pair;
}

int KxShellExt::GetNumPolygonUsingEdge(EdgeHandle edge) const
{
    if (SearchOffMessage("GetNumPolygonUsingEdge", __LINE__) == KXTRUE) {
        return 0;
    }
    // Counts straight from the edge's own polygon list, without a lookup by vertices.
    return (edge != nullptr ? (int)edge->plList.GetN() : 0);
}

int KxShellExt::GetNumPolygonUsingEdge(VertexHandle v0, VertexHandle v1) const
{
    if (SearchOffMessage("GetNumPolygonUsingEdge", __LINE__) == KXTRUE) {
        return 0;
    }
    return shellSearchTable->GetNumPolygonUsingEdge(*this, v0, v1);
}

int KxShellExt::GetNumPolygonUsingEdge(const VertexHandle edVtHd[2]) const
{
    return GetNumPolygonUsingEdge(edVtHd[0], edVtHd[1]);
}

int KxShellExt::GetNumPolygonUsingVertex(VertexHandle vtHd) const
{
    if (SearchOffMessage("GetNumPolygonUsingVertex", __LINE__) == KXTRUE) {
        return 0;
    }
    return shellSearchTable->GetNumPolygonUsingVertex(*this, vtHd);
}

KXRESULT KxShellExt::FindPolygonFromVertex(long &nPl, const PolygonHandle *&plHd, VertexHandle vtHd) const
{
    if (SearchOffMessage("FindPolygonFromVertex", __LINE__) == KXTRUE) {
        return KXERR;
    }
    int n;
    // A vertex used by no polygon is reported as KXERR with nPl = 0, so KXOK promises at least one
    // polygon. When search is off nPl is not written at all, so the result must be checked first.
    if (shellSearchTable->FindPolygonListByVertex(n, plHd, *this, vtHd) != KXOK || n == 0) {
        nPl = 0;
        return KXERR;
    }
    nPl = n;
    return KXOK;
}

KxArray<KxShell::PolygonHandle> KxShellExt::FindPolygonFromVertex(VertexHandle vtHd) const
{
    KxArray<PolygonHandle> list;
    long n;
    const PolygonHandle *plHd;
    if (FindPolygonFromVertex(n, plHd, vtHd) == KXOK) {
        list.Set(n, plHd);
    }
    return list;
}

KXRESULT KxShellExt::FindPolygonFromEdgePiece(long &nPl, const PolygonHandle *&plHd, VertexHandle v0, VertexHandle v1) const
{
    if (SearchOffMessage("FindPolygonFromEdgePiece", __LINE__) == KXTRUE) {
        return KXERR;
    }
    int n;
    // The same contract as for a vertex: KXOK means one or more polygons on the edge, and an edge
    // without polygons is KXERR.
    if (shellSearchTable->FindPolygonListByEdge(n, plHd, *this, v0, v1) != KXOK || n == 0) {
        nPl = 0;
        return KXERR;
    }
    nPl = n;
    return KXOK;
}

KXRESULT KxShellExt::FindPolygonFromEdgePiece(long &nPl, const PolygonHandle *&plHd, const VertexHandle edVtHd[2]) const
{
    return FindPolygonFromEdgePiece(nPl, plHd, edVtHd[0], edVtHd[1]);
}

KxArray<KxShell::PolygonHandle, 2> KxShellExt::FindPolygonFromEdgePiece(VertexHandle v0, VertexHandle v1) const
{
    KxArray<PolygonHandle, 2> list;
    long n;
    const PolygonHandle *plHd;
    if (FindPolygonFromEdgePiece(n, plHd, v0, v1) == KXOK) {
        list.Set(n, plHd);
    }
    return list;
}

KxArray<KxShell::PolygonHandle, 2> KxShellExt::FindPolygonFromEdgePiece(const VertexHandle edVtHd[2]) const
{
    return FindPolygonFromEdgePiece(edVtHd[0], edVtHd[1]);
}

KxArray<KxShell::PolygonHandle, 2> KxShellExt::FindPolygonFromEdgePiece(const Edge &edge) const
{
    return FindPolygonFromEdgePiece(edge.a, edge.b);
}

KxArray<KxShell::PolygonHandle, 2> KxShellExt::FindPolygonFromEdgePiece(EdgeHandle edge) const
{
    KxArray<PolygonHandle, 2> list;
    // Reads the list held by the edge handle directly, so this form needs no table lookup and
    // prints no message.
    if (edge != nullptr) {
        list.Set(edge->plList.GetN(), edge->plList.GetArray());
    }
    return list;
}

// The polygon whose vertex cycle is the sequence in either direction; only the first
// occurrence of the sequence's first vertex in a candidate is tried.
KxShell::PolygonHandle KxShellExt::FindPolygonFromVertexSequence(long n, const VertexHandle seq[]) const
{
    if (n < 3) {
        return PolygonHandle();
    }
    // Any matching polygon must contain the edge between the first two vertices, which narrows the
    // search to the few polygons on that edge.
    for (const PolygonHandle &cand : FindPolygonFromEdgePiece(seq[0], seq[1])) {
        int m;
        const VertexHandle *p;
        if (GetVertexListOfPolygon(m, p, cand) != KXOK || m != n) {
            continue;
        }
        // Finds where the candidate's loop meets seq[0], because a loop may start at any of its
        // vertices.
        long i = 0;
        while (i < n && p[i] != seq[0]) {
            ++i;
        }
        if (i == n) {
            continue;
        }
        // Both directions are tested in one pass. For seq a, b, c, d and the loop c, b, a, d the
        // start is i = 2; the following vertices d, c, b match seq[3], seq[2], seq[1], so backward
        // stays true and the polygon is found although its loop is reversed.
        bool forward = true, backward = true;
        for (long j = 1; j < n; ++j) {
            forward = forward && (p[(i + j) % n] == seq[j]);
            backward = backward && (p[(i + j) % n] == seq[n - j]);
        }
        if (forward || backward) {
            return cand;
        }
    }
    return PolygonHandle();
}

KxShell::PolygonHandle KxShellExt::FindPolygonFromVertexSequence(const KxConstArrayMask<VertexHandle> &vtHd) const
{
    return FindPolygonFromVertexSequence(vtHd.GetN(), vtHd.GetArray());
}

KxShell::PolygonHandle KxShellExt::GetNeighborPolygon(PolygonHandle plHd, long edIdx) const
{
    if (SearchOffMessage("GetNeighborPolygon", __LINE__) == KXTRUE) {
        return PolygonHandle();
    }
    int n;
    const VertexHandle *v;
    if (GetVertexListOfPolygon(n, v, plHd) != KXOK || edIdx < 0 || n <= edIdx) {
        return PolygonHandle();
    }
    // The last index is the closing edge between the final and the first vertex: in a loop of 4,
    // index 3 joins v[3] and v[0]. An index outside 0 to n - 1 has been refused above.
    return (edIdx < n - 1 ? GetNeighborPolygon(plHd, v[edIdx], v[edIdx + 1]) : GetNeighborPolygon(plHd, v[0], v[n - 1]));
}

KxShell::PolygonHandle KxShellExt::GetNeighborPolygon(PolygonHandle plHd, VertexHandle v0, VertexHandle v1) const
{
    if (SearchOffMessage("GetNeighborPolygon", __LINE__) == KXTRUE) {
        return PolygonHandle();
    }
    int n;
    const PolygonHandle *pl;
    // A neighbour exists only where exactly two polygons share the edge. A border edge with one
    // polygon and an edge with three or more both give a null handle, which is what stops the
    // orientation floods there.
    if (shellSearchTable->FindPolygonListByEdge(n, pl, *this, v0, v1) != KXOK || n != 2) {
        return PolygonHandle();
    }
    if (pl[0] == plHd) {
        return pl[1];
    }
    // A polygon that is not on this edge gets no neighbour, even when two others share it.
    return (pl[1] == plHd ? pl[0] : PolygonHandle());
}

KxShell::PolygonHandle KxShellExt::GetNeighborPolygon(PolygonHandle plHd, const VertexHandle edVtHd[2]) const
{
    return GetNeighborPolygon(plHd, edVtHd[0], edVtHd[1]);
}

KxArray<KxShell::VertexHandle> KxShellExt::GetConnectedVertex(VertexHandle vtHd) const
{
    KxArray<VertexHandle> list;
    GetConnectedVertex(list, vtHd);
    return list;
}

KxArray<KxShell::VertexHandle> KxShellExt::GetConnectedVertex(VertexHandle vtHd, const Condition &cond) const
{
    KxArray<VertexHandle> list = GetConnectedVertex(vtHd);
    // Runs downwards so that the entry swapped in from the end has already passed the test. If b
    // fails in a, b, c, d, the list becomes a, d, c: nothing is skipped, but the order changes.
    for (long i = (long)list.GetN() - 1; 0 <= i; --i) {
        if (cond.TestEdge(*this, vtHd, list[i]) != KXOK) {
            list[i] = list[list.GetN() - 1];
            list.Alloc(list.GetN() - 1, KXTRUE);
        }
    }
    return list;
}

KxShell::VertexHandle KxShellExt::FindVertex(unsigned int searchKey) const
{
    if (SearchOffMessage("FindVertex", __LINE__) == KXTRUE) {
        return VertexHandle();
    }
    return shellSearchTable->FindVertex(*this, searchKey);
}

KxShell::PolygonHandle KxShellExt::FindPolygon(unsigned int searchKey) const
{
    if (SearchOffMessage("FindPolygon", __LINE__) == KXTRUE) {
        return PolygonHandle();
    }
    return shellSearchTable->FindPolygon(*this, searchKey);
}

KXBOOL KxShellExt::IsVertexUsedByNonManifoldEdge(VertexHandle vtHd) const
{
    for (const VertexHandle &w : GetConnectedVertex(vtHd)) {
        const int n = GetNumPolygonUsingEdge(w, vtHd);
        // Only counts of 0 and 2 pass. An edge with a single polygon also makes this KXTRUE, so
        // vertices on an open border are reported along with those on edges shared by three or
        // more.
        if (n != 0 && n != 2) {
            return KXTRUE;
        }
    }
    return KXFALSE;
}

KXBOOL KxShellExt::IsEdgePieceUsedByFaceGroup(const Edge &edge, FaceGroupHandle fgHd) const
{
    for (const PolygonHandle &p : FindPolygonFromEdgePiece(edge)) {
        if (FindFaceGroupFromPolygon(p) == fgHd) {
            return KXTRUE;
        }
    }
    return KXFALSE;
}

KXBOOL KxShellExt::IsVertexUsed(VertexHandle vtHd) const
{
    // Uses the count kept with the vertex instead of a table, so it works with search off; a
    // vertex without attributes is reported as unused.
    const VertexAttrib *attrib = GetVertexAttrib(vtHd);
    return (attrib != nullptr && 0 < attrib->useCount ? KXTRUE : KXFALSE);
}

KxShellExt::ConstEdgeHandle KxShellExt::FindConstEdge(unsigned int searchKey) const
{
    return constEdgeArray.FindObject(searchKey);
}

KxShellExt::FaceGroupHandle KxShellExt::FindFaceGroup(unsigned int searchKey) const
{
    return faceGroupArray.FindObject(searchKey);
}

KxShellExt::VolumeHandle KxShellExt::FindVolume(unsigned int searchKey) const
{
    return volumeArray.FindObject(searchKey);
}

KxShellExt::FaceGroupHandle KxShellExt::FindFaceGroupFromPolygon(PolygonHandle plHd) const
{
    // A null result has two meanings that callers cannot tell apart here: the polygon is in no
    // face group, or no extended table is attached.
    if (plHd.IsNull() || extSearchTable == nullptr) {
        return FaceGroupHandle();
    }
    return extSearchTable->FindFaceGroupFromPolygon(plHd);
}

// ---- const-edge queries ----

KXRESULT KxShellExt::FindConstEdgeFromVertex(long &nCe, const ConstEdgeHandle *&ceHd, VertexHandle vtHd) const
{
    // Without the table neither nCe nor ceHd is written, so both are meaningful only after KXOK.
    return (extSearchTable != nullptr ? extSearchTable->FindConstEdgeFromVertex(nCe, ceHd, vtHd) : KXERR);
}

KXRESULT KxShellExt::FindConstEdgeFromVertex(long &nCe, const ConstEdgeHandle *&ceHd, unsigned int vtKey) const
{
    return (extSearchTable != nullptr ? extSearchTable->FindConstEdgeFromVertex(nCe, ceHd, vtKey) : KXERR);
}

KxArray<KxShellExt::ConstEdgeHandle> KxShellExt::FindConstEdgeFromVertex(VertexHandle vtHd) const
{
    KxArray<ConstEdgeHandle> list;
    long n;
    const ConstEdgeHandle *ceHd;
    if (FindConstEdgeFromVertex(n, ceHd, vtHd) == KXOK) {
        list.Set(n, ceHd);
    }
    return list;
}

int KxShellExt::GetNumConstEdgeUsingVertex(VertexHandle vtHd) const
{
    long n;
    const ConstEdgeHandle *ceHd;
    return (FindConstEdgeFromVertex(n, ceHd, vtHd) == KXOK ? (int)n : 0);
}

KXBOOL KxShellExt::IsVertexUsedByConstEdge(VertexHandle vtHd, ConstEdgeHandle ceHd) const
{
    const ConstEdge *ce = constEdgeArray[ceHd];
    return (ce != nullptr && Holds(ce->vertices, vtHd) ? KXTRUE : KXFALSE);
}

KXBOOL KxShellExt::IsConstEdgeUsingEdgePiece(ConstEdgeHandle ceHd, VertexHandle v0, VertexHandle v1) const
{
    const ConstEdge *ce = constEdgeArray[ceHd];
    if (ce == nullptr || ce->vertices.GetN() < 2) {
        return KXFALSE;
    }
    const long n = (long)ce->vertices.GetN();
    for (long i = 0; i + 1 < n; ++i) {
        const VertexHandle a = ce->vertices[i], b = ce->vertices[i + 1];
        if ((a == v0 && b == v1) || (a == v1 && b == v0)) {
            return KXTRUE;
        }
    }
    // The stored vertices do not repeat the first one, so the closing piece needs its own test. A
    // chain a, b, c has the pieces a-b and b-c, and c-a only when isLoop is KXTRUE.
    const VertexHandle first = ce->vertices[0], last = ce->vertices[n - 1];
    if (ce->isLoop == KXTRUE && ((first == v0 && last == v1) || (first == v1 && last == v0))) {
        return KXTRUE;
    }
    return KXFALSE;
}

KXBOOL KxShellExt::IsConstEdgeUsingEdgePiece(ConstEdgeHandle ceHd, const Edge &edge) const
{
    return IsConstEdgeUsingEdgePiece(ceHd, edge.a, edge.b);
}

KxArray<KxShellExt::ConstEdgeHandle> KxShellExt::FindConstEdgeFromEdgePieceKey(unsigned int key0, unsigned int key1) const
{
    KxArray<ConstEdgeHandle> list;
    // The result is not checked, since a failed search simply leaves nothing to return.
    FindConstEdgeFromEdgePieceImpl(list, key0, key1);
    return list;
}

KxArray<KxShellExt::ConstEdgeHandle> KxShellExt::FindConstEdgeFromEdgePiece(VertexHandle v0, VertexHandle v1) const
{
    // The lookup goes by search key, so the handles are translated first; every form that takes an
    // edge piece and returns const edges passes through here.
    return FindConstEdgeFromEdgePieceKey(KxShell::GetSearchKey(v0), KxShell::GetSearchKey(v1));
}

KxArray<KxShellExt::ConstEdgeHandle> KxShellExt::FindConstEdgeFromEdgePiece(const VertexHandle edVtHd[2]) const
{
    return FindConstEdgeFromEdgePiece(edVtHd[0], edVtHd[1]);
}

KxArray<KxShellExt::ConstEdgeHandle> KxShellExt::FindConstEdgeFromPolygon(PolygonHandle plHd) const
{
    KxArray<ConstEdgeHandle> list;
    int n;
    const VertexHandle *v;
    if (GetVertexListOfPolygon(n, v, plHd) != KXOK) {
        return list;
    }
    for (int i = 0; i < n; ++i) {
        for (const ConstEdgeHandle &ceHd : FindConstEdgeFromEdgePiece(v[i], v[(i + 1) % n])) {
            // A const edge often follows several sides of one polygon. If it runs a, b, c along
            // the loop a, b, c, d, it is found for a-b and again for b-c, but listed once.
            AppendOnce(list, ceHd);
        }
    }
    return list;
}

int KxShellExt::GetNumConstEdgeUsingEdgePiece(VertexHandle v0, VertexHandle v1) const
{
    return (int)FindConstEdgeFromEdgePiece(v0, v1).GetN();
}

int KxShellExt::GetNumConstEdgeUsingEdgePiece(const Edge &edge) const
{
    return GetNumConstEdgeUsingEdgePiece(edge.a, edge.b);
}

int KxShellExt::GetNumConstEdgeUsingEdgePiece(EdgeHandle edge) const
{
    return GetNumConstEdgeUsingEdgePiece(GetEdge(edge));
}

KXBOOL KxShellExt::IsEdgePieceConstrained(VertexHandle v0, VertexHandle v1) const
{
    return (0 < GetNumConstEdgeUsingEdgePiece(v0, v1) ? KXTRUE : KXFALSE);
}

KXBOOL KxShellExt::IsEdgePieceConstrained(const Edge &edge) const
{
    return IsEdgePieceConstrained(edge.a, edge.b);
}

KXBOOL KxShellExt::IsEdgePieceConstrained(EdgeHandle edge) const
{
    return IsEdgePieceConstrained(GetEdge(edge));
}

KXBOOL KxShellExt::IsEdgePieceConstrained(PolygonHandle plHd, long edIdx) const
{
    const int n = GetPolygonNumVertex(plHd);
    // The index is checked before GetPolygonEdge is asked, and a null first vertex afterwards
    // covers a failed edge lookup; both count as not constrained.
    if (edIdx < 0 || n <= edIdx) {
        return KXFALSE;
    }
    const Edge edge = GetPolygonEdge(plHd, (int)edIdx);
    return (edge.a.IsNull() ? KXFALSE : IsEdgePieceConstrained(edge));
}

KXBOOL KxShellExt::IsOnCreaseConstEdge(VertexHandle vtHd) const
{
    long n;
    const ConstEdgeHandle *ceHd;
    if (FindConstEdgeFromVertex(n, ceHd, vtHd) != KXOK) {
        return KXFALSE;
    }
    // One crease among the const edges at the vertex is enough; the others are not looked at after
    // it is found.
    for (long i = 0; i < n; ++i) {
        if (IsCreaseConstEdge(ceHd[i]) == KXTRUE) {
            return KXTRUE;
        }
    }
    return KXFALSE;
}

KXBOOL KxShellExt::IsOnCreaseConstEdge(VertexHandle v0, VertexHandle v1) const
{
    // Asks the implementation directly with a small local list, as this test is made for each
    // polygon side around a vertex when smooth shading groups are built.
    KxArray<ConstEdgeHandle, 4> list;
    FindConstEdgeFromEdgePieceImpl(list, KxShell::GetSearchKey(v0), KxShell::GetSearchKey(v1));
    for (const ConstEdgeHandle &ceHd : list) {
        if (IsCreaseConstEdge(ceHd) == KXTRUE) {
            return KXTRUE;
        }
    }
    return KXFALSE;
}

KXBOOL KxShellExt::IsOnCreaseConstEdge(const Edge &edge) const
{
    return IsOnCreaseConstEdge(edge.a, edge.b);
}

KxArray<KxShell::VertexHandle> KxShellExt::GetConstEdgeConnectedVertex(VertexHandle vtHd) const
{
    KxArray<VertexHandle> list;
    GetConstEdgeConnectedVertex(list, vtHd);
    return list;
}

int KxShellExt::GetNumConstEdgeConnectedVertex(VertexHandle vtHd) const
{
    int count = 0;
    // Counts neighbouring vertices, not const edges: two const edges that run over the same piece
    // to w add one, not two.
    for (const VertexHandle &w : GetConnectedVertex(vtHd)) {
        if (0 < GetNumConstEdgeUsingEdgePiece(vtHd, w)) {
            ++count;
        }
    }
    return count;
}

// Breadth-first walk over the edges at vtHd that lie on no crease const edge; uses only
// local arrays, so parallel drawing tasks may call it at once.
KxArray<KxShell::PolygonHandle, 8> KxShellExt::FindSmoothShadingPolygonGroup(PolygonHandle plHd, VertexHandle vtHd) const
{
    KxArray<PolygonHandle, 8> group;
    group.AppendItem(plHd);
    // The group is both the result and the queue, so polygons appended below get their own turn.
    // With polygons p0 to p3 around the vertex and creases between p1 and p2 and between p3 and
    // p0, a start at p0 reaches p1 and stops, giving p0, p1.
    for (long k = 0; k < (long)group.GetN(); ++k) {
        int n;
        const VertexHandle *u;
        if (GetVertexListOfPolygon(n, u, group[k]) != KXOK) {
            continue;
        }
        for (int i = 0; i < n; ++i) {
            const VertexHandle a = u[i], b = u[(i + 1) % n];
            // Only sides that touch vtHd may be crossed; crossing the others would let the group
            // spread away from the vertex over the whole mesh.
            if ((a != vtHd && b != vtHd) || IsOnCreaseConstEdge(a, b) == KXTRUE) {
                continue;
            }
            long nPl;
            const PolygonHandle *pl;
            if (FindPolygonFromEdgePiece(nPl, pl, a, b) == KXOK) {
                for (long j = 0; j < nPl; ++j) {
                    // The list for an edge includes the polygon being expanded, and a closed fan
                    // leads back to its start. Rejecting repeats is therefore what ends the outer
                    // loop.
                    AppendOnce(group, pl[j]);
                }
            }
        }
    }
    return group;
}

// ---- face-group queries ----

KxArray<KxShellExt::FaceGroupHandle, 2> KxShellExt::FindFaceGroupFromEdgePiece(VertexHandle v0, VertexHandle v1) const
{
    KxArray<FaceGroupHandle, 2> list;
    if (extSearchTable == nullptr) {
        return list;
    }
    for (const PolygonHandle &p : FindPolygonFromEdgePiece(v0, v1)) {
        const FaceGroupHandle fg = FindFaceGroupFromPolygon(p);
        // Polygons outside any face group are left out, so an edge between one group and ungrouped
        // polygons yields a single entry.
        if (!fg.IsNull()) {
            AppendOnce(list, fg);
        }
    }
    return list;
}

KxArray<KxShellExt::FaceGroupHandle, 2> KxShellExt::FindFaceGroupFromEdgePiece(const VertexHandle edVtHd[2]) const
{
    return FindFaceGroupFromEdgePiece(edVtHd[0], edVtHd[1]);
}

KxArray<KxShellExt::FaceGroupHandle, 4> KxShellExt::FindFaceGroupFromVertex(VertexHandle vtHd) const
{
    KxArray<FaceGroupHandle, 4> list;
    if (extSearchTable == nullptr) {
        return list;
    }
    for (const PolygonHandle &p : FindPolygonFromVertex(vtHd)) {
        const FaceGroupHandle fg = FindFaceGroupFromPolygon(p);
        if (!fg.IsNull()) {
            AppendOnce(list, fg);
        }
    }
    return list;
}

int KxShellExt::GetNumFaceGroupUsingVertex(VertexHandle vtHd) const
{
    long n;
    const PolygonHandle *pl;
    if (extSearchTable == nullptr || FindPolygonFromVertex(n, pl, vtHd) != KXOK) {
        return 0;
    }
    // Collects search keys so that a group with many polygons at the vertex counts once; for
    // groups A, A, B the answer is 2.
    KxVisited seen;
    for (long i = 0; i < n; ++i) {
        const FaceGroupHandle fg = FindFaceGroupFromPolygon(pl[i]);
        if (!fg.IsNull()) {
            seen.Add(GetSearchKey(fg));
        }
    }
    return (int)seen.GetN();
}

KXBOOL KxShellExt::IsEdgeOnFaceGroupBoundary(VertexHandle v0, VertexHandle v1) const
{
    const KxArray<PolygonHandle, 2> pl = FindPolygonFromEdgePiece(v0, v1);
    FaceGroupHandle remembered;
    for (const PolygonHandle &p : pl) {
        const FaceGroupHandle fg = FindFaceGroupFromPolygon(p);
        // Keeps the first group found and looks for a different one. Polygons with groups A and B
        // make a boundary, A and A do not, and A beside an ungrouped polygon does not either.
        if (remembered.IsNull()) {
            remembered = fg;
        } else if (!fg.IsNull() && fg != remembered) {
            return KXTRUE;
        }
    }
    // A lone polygon that belongs to a group makes its edge a boundary, because the group ends at
    // the mesh border there.
    return (pl.GetN() == 1 && !remembered.IsNull() ? KXTRUE : KXFALSE);
}

KXBOOL KxShellExt::IsEdgeOnFaceGroupBoundary(const VertexHandle edVtHd[2]) const
{
    return IsEdgeOnFaceGroupBoundary(edVtHd[0], edVtHd[1]);
}

namespace {

// Turns a store of search keys back into handles. A key whose object cannot be found is skipped,
// so the list can be shorter than the store.
template <class H>
KxArray<H> HandlesOfStore(const KxKeyStore &store, const KxEditArray<typename KxShellExt::FaceGroup, 8> &array)
{
    KxArray<H> list;
    KxKeyStore::KeyPointer ptr;
    store.NullifyPointer(ptr);
    while (store.FindNextKey(ptr) == KXOK) {
        const H h = array.FindObject(store.GetKey(ptr));
        if (!h.IsNull()) {
            list.AppendItem(h);
        }
    }
    return list;
}

}  // namespace

KxArray<KxShellExt::FaceGroupHandle> KxShellExt::GetVertexConnectedNeighborFaceGroup(FaceGroupHandle fgHd) const
{
    const KxShellVertexStore vertices = GetFaceGroupVertex(fgHd);
    // A store is used because a neighbour is met once for each shared polygon and vertex, and
    // adding by key keeps one entry for it.
    FaceGroupStore neighbors(*this);
    KxKeyStore::KeyPointer ptr;
    vertices.NullifyPointer(ptr);
    while (vertices.FindNextKey(ptr) == KXOK) {
        // The vertex store holds keys, so each must be turned into a handle before its polygons
        // can be found; with search off the handle is null.
        const VertexHandle v = (shellSearchTable != nullptr ? shellSearchTable->FindVertex(*this, vertices.GetKey(ptr)) : VertexHandle());
        for (const PolygonHandle &p : FindPolygonFromVertex(v)) {
            const FaceGroupHandle fg = FindFaceGroupFromPolygon(p);
            if (!fg.IsNull() && fg != fgHd) {
                neighbors.Add(fg);
            }
        }
    }
    return HandlesOfStore<FaceGroupHandle>(neighbors, faceGroupArray);
}

KxArray<KxShellExt::FaceGroupHandle> KxShellExt::GetEdgeConnectedNeighborFaceGroup(FaceGroupHandle fgHd) const
{
    const KxArray<PolygonHandle> own = GetFaceGroup(fgHd);
    // Lets polygons of the group itself be dismissed before their face group is looked up; on
    // inner edges that is all of them.
    const KxShellPolygonStore ownStore(*this, own.GetN(), own.GetArray());
    FaceGroupStore neighbors(*this);
    for (const PolygonHandle &p : own) {
        int n;
        const VertexHandle *v;
        if (GetVertexListOfPolygon(n, v, p) != KXOK) {
            continue;
        }
        // Starting at 1 and wrapping with i % n covers the closing side as well: for n = 3 the
        // pairs are 0-1, 1-2 and 2-0. Groups that touch only at a vertex are not reached this way.
        for (int i = 1; i <= n; ++i) {
            for (const PolygonHandle &q : FindPolygonFromEdgePiece(v[i - 1], v[i % n])) {
                if (ownStore.IsIncluded(q) != KXTRUE) {
                    const FaceGroupHandle fg = FindFaceGroupFromPolygon(q);
                    if (!fg.IsNull() && fg != fgHd) {
                        neighbors.Add(fg);
                    }
                }
            }
        }
    }
    return HandlesOfStore<FaceGroupHandle>(neighbors, faceGroupArray);
}

KxArray<KxShellExt::ConstEdgeHandle> KxShellExt::FindConstEdgeFromFaceGroup(FaceGroupHandle fgHd) const
{
    KxArray<ConstEdgeHandle> list;
    for (const PolygonHandle &p : GetFaceGroup(fgHd)) {
        int n;
        const VertexHandle *v;
        if (GetVertexListOfPolygon(n, v, p) != KXOK) {
            continue;
        }
        for (int i = 1; i <= n; ++i) {
            KxArray<ConstEdgeHandle, 4> found;
            FindConstEdgeFromEdgePieceImpl(found, KxShell::GetSearchKey(v[i - 1]), KxShell::GetSearchKey(v[i % n]));
            for (const ConstEdgeHandle &ce : found) {
                // Repeats are searched for while the list has fewer than 8 entries; beyond that
                // each search would cost more and more, so entries are appended unchecked and
                // cleaned once at the end. The test after the loops must use the same limit, or
                // unchecked repeats could be returned.
                if (8 <= list.GetN()) {
                    list.AppendItem(ce);
                } else {
                    AppendOnce(list, ce);
                }
            }
        }
    }
    if (7 < list.GetN()) {
        SortAndRemoveDuplicates(list);
    }
    return list;
}

KxArray<KxShellExt::FaceGroupHandle, 2> KxShellExt::FindFaceGroupFromConstEdge(ConstEdgeHandle ceHd) const
{
    KxArray<FaceGroupHandle, 2> list;
    KxArray<VertexHandle, 16> chain;
    KXBOOL isLoop = KXFALSE;
    if (GetConstEdge(chain, isLoop, ceHd) != KXOK) {
        return list;
    }
    if (isLoop == KXTRUE && 0 < chain.GetN()) {
        // Repeating the first vertex turns the closing piece into an ordinary pair, so the loop
        // below needs no special case: a, b, c becomes a, b, c, a.
        chain.AppendItem(chain[0]);
    }
    bool large = false;
    for (long i = 0; i + 1 < (long)chain.GetN(); ++i) {
        for (const FaceGroupHandle &fg : FindFaceGroupFromEdgePiece(chain[i], chain[i + 1])) {
            if (large) {
                list.AppendItem(fg);
            } else {
                AppendOnce(list, fg);
            }
            // Once 33 entries are reached the flag stays set, and it also triggers the cleaning
            // below. Until then the list has no repeats, so a short list is returned in the order
            // in which the groups were met.
            large = large || (33 <= list.GetN());
        }
    }
    if (large) {
        SortAndRemoveDuplicates(list);
    }
    return list;
}

KxArray<KxShellExt::FaceGroupHandle> KxShellExt::GetConstEdgeConnectedNeighborFaceGroup(FaceGroupHandle fgHd, ConstEdgeHandle ceHd) const
{
    KxArray<FaceGroupHandle> list;
    KxArray<VertexHandle, 1> chain;
    KXBOOL isLoop = KXFALSE;
    // A null group is refused before the walk, where it would be compared with the null handles
    // returned for ungrouped polygons.
    if (fgHd.IsNull() || ceHd.IsNull() || GetConstEdge(chain, isLoop, ceHd) != KXOK) {
        return list;
    }
    if (isLoop == KXTRUE && 0 < chain.GetN()) {
        chain.AppendItem(chain[0]);
    }
    for (long i = 0; i + 1 < (long)chain.GetN(); ++i) {
        // Decided anew for each piece: a group counts only if it meets fgHd on the same piece. If
        // a-b lies between fgHd and G1 while b-c lies between G2 and G3, only G1 is returned.
        bool touches = false;
        KxArray<FaceGroupHandle, 4> across;
        for (const PolygonHandle &p : FindPolygonFromEdgePiece(chain[i], chain[i + 1])) {
            const FaceGroupHandle fg = FindFaceGroupFromPolygon(p);
            if (fg == fgHd) {
                touches = true;
            } else if (!fg.IsNull()) {
                across.AppendItem(fg);
            }
        }
        if (touches) {
            for (const FaceGroupHandle &fg : across) {
                // An empty list has nothing to compare with, and from 8 entries on repeats are
                // left for the sort below, so the search runs only in between.
                if (1 <= list.GetN() && list.GetN() <= 7) {
                    AppendOnce(list, fg);
                } else {
                    list.AppendItem(fg);
                }
            }
        }
    }
    if (7 < list.GetN()) {
        SortAndRemoveDuplicates(list);
    }
    return list;
}

KxArray<KxShell::VertexHandle> KxShellExt::GetFaceGroupInsideVertex(FaceGroupHandle fgHd) const
{
    KxArray<VertexHandle> list;
    for (const PolygonHandle &p : GetFaceGroup(fgHd)) {
        int n;
        const VertexHandle *v;
        if (GetVertexListOfPolygon(n, v, p) != KXOK) {
            continue;
        }
        for (int i = 0; i < n; ++i) {
            // Keeps vertices seen by this face group alone and not on a border or other edge whose
            // polygon count is neither 0 nor 2. Ungrouped polygons do not count as another group,
            // so a vertex shared with them can still qualify.
            if (FindFaceGroupFromVertex(v[i]).GetN() == 1 && IsVertexUsedByNonManifoldEdge(v[i]) != KXTRUE) {
                list.AppendItem(v[i]);
            }
        }
    }
    // Each vertex was appended once for every polygon of the group around it, so one where four
    // quads meet is in the list four times until this call.
    SortAndRemoveDuplicates(list);
    return list;
}
