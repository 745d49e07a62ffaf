/*
 * Keeps the indexes that lead from a shell's vertices and search keys to its edges, and from keys
 * back to handles. KxShell2dSearchTable owns four hash tables and passes each added or deleted
 * edge to three of them: by the edge's own key, by each end vertex, and by the pair of ends. The
 * fourth finds vertices by key. An edge's entries are filed under the keys of its two ends, so it
 * has to be deleted while it still has the ends it was added with. Lookups by vertex or by pair
 * give nullptr rather than an empty list.
 */
#include "shell/kxshell2dsearchtable.h"

#include "base/kxprintf.h"
#include "shell/kxshell2d.h"

KxShell2dVtxToEdgTable::KxShell2dVtxToEdgTable() : table(128) {}

KXRESULT KxShell2dVtxToEdgTable::Prepare()
{
    return table.PrepareTable();
}

KXRESULT KxShell2dVtxToEdgTable::EnableAutoResizing()
{
    table.EnableAutoResizing();
    return KXOK;
}

// Each Reserve spares the growth steps, each a pass over the whole table, that filling a
// known number of items would take; a table that cannot grow now grows as the items come.
void KxShell2dVtxToEdgTable::Reserve(long long nVertex)
{
    if (table.GetNumTable() < nVertex) {
        table.Resize(nVertex);
    }
}

// Files the edge twice, once under each end. With end keys 7 and 9 it is listed under {7} and
// under {9}, so a lookup from either vertex meets it.
KXRESULT KxShell2dVtxToEdgTable::AddEdge(const KxShell2d &shl, KxShell2dEdgeHandle edHd)
{
    KxShell2dVertexHandle ends[2];
    if (shl.GetEdgeVertexHandle(ends[0], ends[1], edHd) != KXOK) {
        KxErrOut("KxShell2dVtxToEdgTable::AddEdge()\n");
        KxErrOut("  Error1\n");
        return KXERR;
    }
    // These keys come from the shell, while GetVtxToEdgTable reads searchKey straight from the
    // vertex; the two must agree or the lookup misses the edge.
    const unsigned int key0[1] = {shl.GetSearchKey(ends[0])}, key1[1] = {shl.GetSearchKey(ends[1])};
    if (table.AddElement(1, key0, edHd) != KXOK) {
        return KXERR;
    }
    if (table.AddElement(1, key1, edHd) != KXOK) {
        table.DeleteElement(1, key0, edHd);  // both ends or neither
        return KXERR;
    }
    return KXOK;
}

// Fails only when the ends cannot be had from the shell. An end under which the edge is not listed
// is reported, but the result is still KXOK.
KXRESULT KxShell2dVtxToEdgTable::DeleteEdge(const KxShell2d &shl, KxShell2dEdgeHandle edHd)
{
    KxShell2dVertexHandle ends[2];
    if (shl.GetEdgeVertexHandle(ends[0], ends[1], edHd) != KXOK) {
        KxErrOut("KxShell2dVtxToEdgTable::DeleteEdge()\n");
        KxErrOut("  Error1\n");
        return KXERR;
    }
    // The loop goes on after a miss, so that the entry under the other end is still removed.
    for (KxShell2dVertexHandle end : ends) {
        const unsigned int key[1] = {shl.GetSearchKey(end)};
        if (table.DeleteElement(1, key, edHd) != KXOK) {
            KxErrOut("KxShell2dVtxToEdgTable::DeleteEdge()\n");
            KxErrOut("  Tried to delete an unregistered edge.\n");
        }
    }
    return KXOK;
}

const KxShell2dEdgeHandleList *KxShell2dVtxToEdgTable::GetVtxToEdgTable(KxShell2dVertexHandle vtHd) const
{
    if (vtHd == nullptr) {
        return nullptr;
    }
    const unsigned int key[1] = {vtHd->value.searchKey};
    const KxShell2dEdgeHandleList *found = table.FindElement(1, key);
    // A list without edges is turned into nullptr, so callers need just one test for a vertex that
    // has no edges.
    return (found != nullptr && 0 < found->GetN() ? found : nullptr);
}

// The key of an edge's pair of ends; the table sorts the two words, so the pair is unordered.
static bool KxShell2dPairKey(unsigned int key[2], KxShell2dVertexHandle vtHd1, KxShell2dVertexHandle vtHd2)
{
    if (vtHd1 == nullptr || vtHd2 == nullptr) {
        return false;
    }
    key[0] = vtHd1->value.searchKey;
    key[1] = vtHd2->value.searchKey;
    return true;
}

KxShell2dEdgeFinder::KxShell2dEdgeFinder() : table(128) {}

KXRESULT KxShell2dEdgeFinder::Prepare()
{
    return table.PrepareTable();
}

KXRESULT KxShell2dEdgeFinder::EnableAutoResizing()
{
    table.EnableAutoResizing();
    return KXOK;
}

void KxShell2dEdgeFinder::Reserve(long long nEdge)
{
    if (table.GetNumTable() < nEdge) {
        table.Resize(nEdge);
    }
}

// One entry per edge, under both end keys together. An edge from key 9 to key 7 is therefore also
// found by asking for 7 and 9.
KXRESULT KxShell2dEdgeFinder::AddEdge(const KxShell2d &shl, KxShell2dEdgeHandle edHd)
{
    KxShell2dVertexHandle vtHd1, vtHd2;
    unsigned int key[2];
    if (shl.GetEdgeVertexHandle(vtHd1, vtHd2, edHd) != KXOK || !KxShell2dPairKey(key, vtHd1, vtHd2)) {
        return KXERR;
    }
    return table.AddElement(2, key, edHd);
}

// Stricter than the per-vertex table: an edge that is not registered under its pair of ends gives
// KXERR as well as the message.
KXRESULT KxShell2dEdgeFinder::DeleteEdge(const KxShell2d &shl, KxShell2dEdgeHandle edHd)
{
    KxShell2dVertexHandle vtHd1, vtHd2;
    unsigned int key[2];
    if (shl.GetEdgeVertexHandle(vtHd1, vtHd2, edHd) != KXOK || !KxShell2dPairKey(key, vtHd1, vtHd2)) {
        return KXERR;
    }
    if (table.DeleteElement(2, key, edHd) != KXOK) {
        KxErrOut("KxShell2dEdgeFinder::DeleteEdge()\n");
        KxErrOut("  Tried to delete an unregistered edge.\n");
        return KXERR;
    }
    return KXOK;
}

// Gives a list because several edges may join the same two vertices; nullptr means that none does,
// or that a handle was null.
const KxShell2dEdgeHandleList *KxShell2dEdgeFinder::FindEdge(KxShell2dVertexHandle vtHd1, KxShell2dVertexHandle vtHd2) const
{
    unsigned int key[2];
    if (!KxShell2dPairKey(key, vtHd1, vtHd2)) {
        return nullptr;
    }
    const KxShell2dEdgeHandleList *found = table.FindElement(2, key);
    return (found != nullptr && 0 < found->GetN() ? found : nullptr);
}

KxShell2dSearchTable::KxShell2dSearchTable() : edgeKeyTable(16), vtxKeyTable(16)
{
    // Growth is switched on for all four tables from the start; the two edge tables do not do this
    // in their own constructors.
    EnableAutoResizing();
}

KXRESULT KxShell2dSearchTable::Prepare()
{
    vtxToEdg.Prepare();
    edgeFinder.Prepare();
    edgeKeyTable.PrepareTable();
    vtxKeyTable.PrepareTable();
    return KXOK;
}

KXRESULT KxShell2dSearchTable::EnableAutoResizing()
{
    vtxToEdg.EnableAutoResizing();
    edgeFinder.EnableAutoResizing();
    edgeKeyTable.EnableAutoResizing();
    vtxKeyTable.EnableAutoResizing();
    return KXOK;
}

// Vertex counts size the tables keyed by one vertex, edge counts those keyed by an edge or a pair
// of ends.
void KxShell2dSearchTable::Reserve(long long nVertex, long long nEdge)
{
    vtxToEdg.Reserve(nVertex);
    edgeFinder.Reserve(nEdge);
    if (vtxKeyTable.GetNumTable() < nVertex) {
        vtxKeyTable.Resize(nVertex);
    }
    if (edgeKeyTable.GetNumTable() < nEdge) {
        edgeKeyTable.Resize(nEdge);
    }
}

// A null vertex is accepted and ignored, whereas AddEdge answers a null edge with KXERR.
KXRESULT KxShell2dSearchTable::AddVertex(const KxShell2d &shl, KxShell2dVertexHandle vtHd)
{
    return (vtHd == nullptr || vtxKeyTable.Add(shl.GetSearchKey(vtHd), vtHd) == KXOK) ? KXOK : KXERR;
}

KXRESULT KxShell2dSearchTable::DeleteVertex(const KxShell2d &shl, KxShell2dVertexHandle vtHd)
{
    if (vtHd != nullptr) {
        vtxKeyTable.Delete(shl.GetSearchKey(vtHd));
    }
    return KXOK;
}

// The edge enters every table or, when one cannot take it, none.
KXRESULT KxShell2dSearchTable::AddEdge(const KxShell2d &shl, KxShell2dEdgeHandle edHd)
{
    if (edHd == nullptr) {
        return KXERR;
    }
    const unsigned int key = shl.GetSearchKey(edHd);
    if (edgeKeyTable.Add(key, edHd) != KXOK) {
        return KXERR;
    }
    if (vtxToEdg.AddEdge(shl, edHd) != KXOK) {
        edgeKeyTable.Delete(key);
        return KXERR;
    }
    if (edgeFinder.AddEdge(shl, edHd) != KXOK) {
        // Undoes the two earlier steps. The per-vertex entries can be found again because the
        // edge's ends have not changed since they were added.
        vtxToEdg.DeleteEdge(shl, edHd);
        edgeKeyTable.Delete(key);
        return KXERR;
    }
    return KXOK;
}

// Nothing is put back on failure: the entry under the edge's own key goes first and stays gone
// whatever the other two tables answer.
KXRESULT KxShell2dSearchTable::DeleteEdge(const KxShell2d &shl, KxShell2dEdgeHandle edHd)
{
    if (edHd == nullptr) {
        return KXERR;
    }
    edgeKeyTable.Delete(shl.GetSearchKey(edHd));
    return (vtxToEdg.DeleteEdge(shl, edHd) == KXOK && edgeFinder.DeleteEdge(shl, edHd) == KXOK ? KXOK : KXERR);
}

const KxShell2dEdgeHandleList *KxShell2dSearchTable::GetVtxToEdgTable(KxShell2dVertexHandle vtHd) const
{
    return vtxToEdg.GetVtxToEdgTable(vtHd);
}

const KxShell2dEdgeHandleList *KxShell2dSearchTable::FindEdge(KxShell2dVertexHandle vtHd1, KxShell2dVertexHandle vtHd2) const
{
    return edgeFinder.FindEdge(vtHd1, vtHd2);
}

// The table yields a pointer to the stored handle, so an unknown key has to be caught before it is
// dereferenced; it gives a null handle.
KxShell2dEdgeHandle KxShell2dSearchTable::FindEdge(unsigned int searchKey) const
{
    const KxShell2dEdgeHandle *found = edgeKeyTable.FindElement(searchKey);
    return (found != nullptr ? *found : nullptr);
}

KxShell2dVertexHandle KxShell2dSearchTable::FindVertex(unsigned int searchKey) const
{
    const KxShell2dVertexHandle *found = vtxKeyTable.FindElement(searchKey);
    return (found != nullptr ? *found : nullptr);
}
