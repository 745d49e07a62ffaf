/*
 * Answers adjacency questions about a shell's mesh, such as which polygons use a vertex or an edge
 * and which polygon lies across a side, from hash tables instead of by scanning the mesh. The
 * tables are keyed by the search keys the shell gives, so an item's key must not change while it
 * is registered. KxShellSearchTable sends a vertex to one table and a polygon to the four others,
 * and takes a polygon out again when a later table refuses it. Adding and deleting a polygon read
 * its vertex loop from the shell, so both must happen while the shell holds that loop. Lists and
 * edge entries handed out by queries belong to the tables and last until a later change removes
 * them.
 */
#include "shell/kxshellsearch.h"

#include <unordered_map>

#include "base/kxloopcounter.h"
#include "base/kxprintf.h"

namespace {

// Whether the polygon has u and w as consecutive vertices, the last and first included.
bool PolygonHasSide(const KxShell &shell, KxShellPolygonHandle plHd, KxShellVertexHandle u, KxShellVertexHandle w)
{
    int n;
    const KxShellVertexHandle *vt;
    if (shell.GetVertexListOfPolygon(n, vt, plHd) != KXOK) {
        return false;
    }
    // The modulo closes the loop: with n = 4, i = 3 pairs vt[3] with vt[0]. A side has no
    // direction here, so both orders of u and w match.
    for (int i = 0; i < n; ++i) {
        const KxShellVertexHandle a = vt[i], b = vt[(i + 1) % n];
        if ((a == u && b == w) || (a == w && b == u)) {
            return true;
        }
    }
    return false;
}

// The same test as PolygonHasSide on search keys, for the edge table's self check, which compares
// by key rather than by handle.
bool PolygonHasSideByKey(const KxShell &shell, KxShellPolygonHandle plHd, unsigned int k0, unsigned int k1)
{
    int n;
    const KxShellVertexHandle *vt;
    if (shell.GetVertexListOfPolygon(n, vt, plHd) != KXOK) {
        return false;
    }
    for (int i = 0; i < n; ++i) {
        const unsigned int a = shell.GetSearchKey(vt[i]), b = shell.GetSearchKey(vt[(i + 1) % n]);
        if ((a == k0 && b == k1) || (a == k1 && b == k0)) {
            return true;
        }
    }
    return false;
}

// The vertex loop of a polygon, empty for a polygon that is not live (after the shell's message).
int VertexLoop(const KxShellVertexHandle *&vt, const KxShell &shell, KxShellPolygonHandle plHd)
{
    int n = 0;
    shell.GetVertexListOfPolygon(n, vt, plHd);
    // A null pointer gives a count of 0, so the callers' loops simply do not run for such a
    // polygon.
    return (vt != nullptr ? n : 0);
}

// Index of the first entry equal to plHd, or -1. It is a template because the lists searched have
// different inline sizes. A polygon can be listed more than once, when its loop visits a vertex or
// an edge twice, and callers that delete rely on getting one listing at a time.
template <class L>
long FindFirst(const L &list, KxShellPolygonHandle plHd)
{
    for (long i = 0; i < list.GetN(); ++i) {
        if (list[i] == plHd) {
            return i;
        }
    }
    return -1;
}

}  // namespace

// ---- KxShellKeyToHandleTable, KxShellVtxToVtxTable, KxShellPlgToPlgTable ----

template <class H>
KxShellKeyToHandleTable<H>::KxShellKeyToHandleTable(long long nBucket) : table(nBucket)
{
    // The bucket count passed in is therefore a starting size, not a limit.
    table.EnableAutoResizing();
}

template <class H>
void KxShellKeyToHandleTable<H>::Prepare(void)
{
    table.PrepareTable();
}

template <class H>
KXRESULT KxShellKeyToHandleTable<H>::Resize(long long nBucket)
{
    return table.Resize(nBucket);
}

template <class H>
void KxShellKeyToHandleTable<H>::EnableAutoResizing(long long minSize, long long maxSize)
{
    table.EnableAutoResizing(minSize, maxSize);
}

// The key is asked from the shell at this moment, and Delete asks for it again. The item must
// still be known to the shell under the same key when it is deleted, or its entry is not found.
template <class H>
KXRESULT KxShellKeyToHandleTable<H>::Add(const KxShell &shell, H h)
{
    return table.Add(shell.GetSearchKey(h), h);
}

// The entry is chosen by key alone; the handle stored there is not compared with h.
template <class H>
KXRESULT KxShellKeyToHandleTable<H>::Delete(const KxShell &shell, H h)
{
    return table.Delete(shell.GetSearchKey(h));
}

// An unknown key gives a default-constructed handle, so callers test the result for null instead
// of checking a result code.
template <class H>
H KxShellKeyToHandleTable<H>::Find(unsigned int key) const
{
    const H *h = table.FindElement(key);
    return h != nullptr ? *h : H();
}

// Walks all items of the shell and checks that each key leads back to the same handle. This
// reveals a missing entry as well as two items with one key, since a lookup can return just one of
// them. The text in missing is a printf format and must take exactly one int.
template <class H>
KXRESULT KxShellKeyToHandleTable<H>::SelfDiagnostic(const KxShell &shell, long long nItem, const char *title, const char *missing) const
{
    KXRESULT res = KXOK;
    KxPrintf("%s", title);
    // The hash table's own check answers KXTRUE on success, not KXOK, so the two kinds of result
    // must not be mixed here.
    if (table.SelfDiagnostic() != KXTRUE) {
        res = KXERR;
    }
    KxPrintf("Inverse Check (Shell->Table)\n");
    KxLoopCounter ctr;
    ctr.BeginCounter(nItem);
    // The type of H selects the vertex or the polygon walk of the shell. A null handle both starts
    // the walk and marks its end.
    for (H h = shell.FindNextItem(H()); !h.IsNull(); h = shell.FindNextItem(h)) {
        ctr.Increment();
        if (Find(shell.GetSearchKey(h)) != h) {
            KxPrintf(missing, (int)shell.GetSearchKey(h));
            res = KXERR;
        }
    }
    ctr.EndCounter();
    KxPrintf("Done\n");
    return res;
}

// The member templates are defined in this source file, so both handle types are instantiated here
// for use elsewhere. A table for another handle type needs its own line, or linking fails.
template class KxShellKeyToHandleTable<KxShellVertexHandle>;
template class KxShellKeyToHandleTable<KxShellPolygonHandle>;

KxShellVtxToVtxTable::KxShellVtxToVtxTable(long long nBucket) : KxShellKeyToHandleTable(nBucket) {}

KXRESULT KxShellVtxToVtxTable::AddVertex(const KxShell &shell, KxShellVertexHandle vtHd)
{
    return Add(shell, vtHd);
}

KXRESULT KxShellVtxToVtxTable::DeleteVertex(const KxShell &shell, KxShellVertexHandle vtHd)
{
    return Delete(shell, vtHd);
}

KxShellVertexHandle KxShellVtxToVtxTable::FindVertex(const KxShell &, unsigned int key) const
{
    return Find(key);
}

KXRESULT KxShellVtxToVtxTable::SelfDiagnostic(const KxShell &shell) const
{
    return KxShellKeyToHandleTable::SelfDiagnostic(shell, shell.GetNumVertex(), "**** Self Diagnostics Vertex Search Key to Vertex Handle Table ****\n",
                                                   "  Cannot find correct vertex Key=%d\n");
}

KxShellPlgToPlgTable::KxShellPlgToPlgTable(long long nBucket) : KxShellKeyToHandleTable(nBucket) {}

KXRESULT KxShellPlgToPlgTable::AddPolygon(const KxShell &shell, KxShellPolygonHandle plHd)
{
    return Add(shell, plHd);
}

KXRESULT KxShellPlgToPlgTable::DeletePolygon(const KxShell &shell, KxShellPolygonHandle plHd)
{
    return Delete(shell, plHd);
}

KxShellPolygonHandle KxShellPlgToPlgTable::FindPolygon(const KxShell &, unsigned int key) const
{
    return Find(key);
}

KXRESULT KxShellPlgToPlgTable::SelfDiagnostic(const KxShell &shell) const
{
    return KxShellKeyToHandleTable::SelfDiagnostic(shell, shell.GetNumPolygon(), "**** Self Diagnostics Polygon Search Key to Polygon Handle Table ****\n",
                                                   "  Cannot find correct polygon Key=%d\n");
}

// ---- KxShellVtxToPlgTable ----

KxShellVtxToPlgTable::KxShellVtxToPlgTable(long long nBucket) : table(nBucket)
{
    table.EnableAutoResizing();
}

KxShellVtxToPlgTable::~KxShellVtxToPlgTable()
{
    CleanUp();
}

// The table holds plain pointers to entries that this class allocates and owns. The entries are
// freed first and the buckets emptied afterwards; in the other order the pointers would be lost
// before they could be deleted.
void KxShellVtxToPlgTable::CleanUp(void)
{
    for (long long b = 0; b < table.GetNumTable(); ++b) {
        const auto *bucket = table.GetBucket(b);
        for (int i = 0; i < table.GetBucketN(b); ++i) {
            delete bucket[i].value;
        }
    }
    table.PrepareTable();
}

// Emptying goes through CleanUp, because calling PrepareTable directly, as the key tables do,
// would leak the entries.
void KxShellVtxToPlgTable::Prepare(void)
{
    CleanUp();
}

KXRESULT KxShellVtxToPlgTable::Resize(long long nBucket)
{
    return table.Resize(nBucket);
}

void KxShellVtxToPlgTable::EnableAutoResizing(long long minSize, long long maxSize)
{
    table.EnableAutoResizing(minSize, maxSize);
}

// Registers the loop the shell holds now. AddLoop takes the loop as an argument so that
// ReplacePolygonLoop can register one that is not yet in the shell.
KXRESULT KxShellVtxToPlgTable::AddPolygon(const KxShell &shell, KxShellPolygonHandle plHd)
{
    const KxShellVertexHandle *vt;
    const int n = VertexLoop(vt, shell, plHd);
    return AddLoop(shell, plHd, n, vt);
}

// Either every vertex of the loop lists the polygon once more, or, when a list cannot grow,
// none does and the result is KXERR.
KXRESULT KxShellVtxToPlgTable::AddLoop(const KxShell &shell, KxShellPolygonHandle plHd, int n, const KxShellVertexHandle vt[])
{
    // A vertex that occurs twice gets the polygon twice: for the loop A, B, A, C the list of A
    // holds two listings. DeleteLoop takes one out per visit, so the numbers agree again.
    for (int i = 0; i < n; ++i) {
        const unsigned int key = shell.GetSearchKey(vt[i]);
        KxShellVtxToPlgTableEntry **entry = table.FindElement(key);
        bool added;
        if (entry != nullptr) {
            added = ((*entry)->plList.AppendItem(plHd) == KXOK);
        } else {
            // First polygon at this vertex. The entry gets its polygon before the table learns of
            // it, so on failure the table has no pointer to the object that is deleted below.
            KxShellVtxToPlgTableEntry *created = new KxShellVtxToPlgTableEntry;
            added = (created->plList.AppendItem(plHd) == KXOK && table.Add(key, created) == KXOK);
            if (!added) {
                delete created;
            }
        }
        if (!added) {
            // Exactly the first i vertices have been done. A failure at i = 2 takes the polygon
            // off vt[0] and vt[1] and leaves vt[2] alone, which did not get it.
            DeleteLoop(shell, plHd, i, vt);
            KxErrOut("KxShellVtxToPlgTable::AddPolygon()\n");
            KxErrOut("  Cannot add element\n");
            return KXERR;
        }
    }
    return KXOK;
}

// Must run while the shell still gives the loop. For a polygon that is already gone the loop is
// empty, and the call returns KXOK without taking anything out.
KXRESULT KxShellVtxToPlgTable::DeletePolygon(const KxShell &shell, KxShellPolygonHandle plHd)
{
    const KxShellVertexHandle *vt;
    const int n = VertexLoop(vt, shell, plHd);
    return DeleteLoop(shell, plHd, n, vt);
}

// Takes the polygon out of the lists of the first n vertices of vt, its first listing at
// each vertex.
KXRESULT KxShellVtxToPlgTable::DeleteLoop(const KxShell &shell, KxShellPolygonHandle plHd, int n, const KxShellVertexHandle vt[])
{
    for (int i = 0; i < n; ++i) {
        const unsigned int key = shell.GetSearchKey(vt[i]);
        KxShellVtxToPlgTableEntry **entry = table.FindElement(key);
        // A vertex without an entry ends the call, and the vertices after it are not visited.
        if (entry == nullptr) {
            KxErrOut("KxShellVtxToPlgTable::DeletePolygon()\n");
            KxErrOut("  Cannot find an entry\n");
            return KXERR;
        }
        KxArray<KxShellPolygonHandle, 1> &plList = (*entry)->plList;
        const long at = FindFirst(plList, plHd);
        // An entry that does not list the polygon is passed over without an error, unlike a
        // missing entry.
        if (0 > at) {
            continue;
        }
        plList.Delete(at);
        plList.Shrink();
        // The last polygon has left the vertex, so the entry goes too. The pointer is copied out
        // first because entry points into the table's storage, which table.Delete changes; the
        // object is freed once the table no longer refers to it.
        if (plList.GetN() == 0) {
            KxShellVtxToPlgTableEntry *gone = *entry;
            table.Delete(key);
            delete gone;
        }
    }
    return KXOK;
}

// Null when no polygon uses the vertex. The entry stays owned by the table and is freed when the
// last polygon leaves the vertex or the table is emptied, so the pointer must not be kept across
// such changes.
const KxShellVtxToPlgTableEntry *KxShellVtxToPlgTable::FindPolygonList(const KxShell &shell, KxShellVertexHandle vtHd) const
{
    KxShellVtxToPlgTableEntry *const *entry = table.FindElement(shell.GetSearchKey(vtHd));
    return entry != nullptr ? *entry : nullptr;
}

// Checks both directions: from a vertex to the polygons listed for it, then from a polygon to the
// lists of its vertices.
KXRESULT KxShellVtxToPlgTable::SelfDiagnostic(const KxShell &shell) const
{
    KXRESULT res = KXOK;
    KxErrOut("**** Self Diagnostics Vertex To Polygon List Table ****\n");
    if (table.SelfDiagnostic() != KXTRUE) {
        res = KXERR;
    }
    KxPrintf("Vertex to Polygon\n");
    KxLoopCounter ctr;
    ctr.BeginCounter(shell.GetNumVertex());
    for (KxShellVertexHandle vtHd : shell.AllVertex()) {
        ctr.Increment();
        const KxShellVtxToPlgTableEntry *entry = FindPolygonList(shell, vtHd);
        if (entry == nullptr || entry->plList.GetN() == 0) {
            // Having no list is normal for an unused vertex. It counts as an error when the
            // shell's reference count says that something uses the vertex.
            if (0 < shell.GetVertexReferenceCount(vtHd)) {
                KxPrintf("  The vertex is used, but no polygon is found that is using the vertex.\n");
                res = KXERR;
            }
            continue;
        }
        for (const KxShellPolygonHandle &plHd : entry->plList) {
            const KxShellVertexHandle *vt;
            const int n = VertexLoop(vt, shell, plHd);
            bool listed = false;
            for (int i = 0; i < n && !listed; ++i) {
                // A listed polygon must really have the vertex in its loop; a leftover listing
                // from an earlier loop would show up here.
                listed = (vt[i] == vtHd);
            }
            if (!listed) {
                KxPrintf("  The vertex and polygon mismatch.\n");
                res = KXERR;
            }
        }
    }
    ctr.EndCounter();
    KxPrintf("Polygon to Vertex (must find polygon itself)\n");
    ctr.BeginCounter(shell.GetNumPolygon());
    for (KxShellPolygonHandle plHd : shell.AllPolygon()) {
        ctr.Increment();
        const KxShellVertexHandle *vt;
        const int n = VertexLoop(vt, shell, plHd);
        for (int i = 0; i < n; ++i) {
            const KxShellVtxToPlgTableEntry *entry = FindPolygonList(shell, vt[i]);
            if (entry == nullptr || entry->plList.GetN() == 0) {
                KxStreamOut(KXSTDOUT, "  Cannot find itself!\n");
            } else if (0 <= FindFirst(entry->plList, plHd)) {
                break;
            }
        }
    }
    ctr.EndCounter();
    KxPrintf("Done\n");
    return res;
}

// ---- KxShellEdgToPlgTable ----

KxShellEdgToPlgTable::KxShellEdgToPlgTable(long long nBucket) : table(nBucket), allocator(16), nEdge(0), edgeHead(nullptr), edgeTail(nullptr)
{
    table.EnableAutoResizing();
}

KxShellEdgToPlgTable::~KxShellEdgToPlgTable()
{
    CleanUp();
}

// Hash key of an edge, the same for both orders of its ends. The low ten bits of the smaller key
// separate many pairs with equal sums: (5, 9) gives 5 + 9 + 5 = 19, while (6, 8) gives 20. It is
// not unique, since (3, 13) also gives 19, so the table stores a list of edges under a key and
// lookups must compare the ends. Unsigned wrap-around of the sum does no harm.
unsigned int KxShellEdgToPlgTable::EdgeKey(unsigned int key0, unsigned int key1)
{
    return key0 + key1 + ((key0 < key1 ? key0 : key1) & 1023u);
}

// The table owns the edge lists, and these are built on the shared allocator, so they are deleted
// before the allocator collects its memory. The chain of edges links entries inside those lists
// and has to be reset with them.
void KxShellEdgToPlgTable::CleanUp(void)
{
    for (long long b = 0; b < table.GetNumTable(); ++b) {
        const auto *bucket = table.GetBucket(b);
        for (int i = 0; i < table.GetBucketN(b); ++i) {
            delete bucket[i].value;
        }
    }
    table.PrepareTable();
    nEdge = 0;
    edgeHead = nullptr;
    edgeTail = nullptr;
    allocator.CollectGarbage();
}

void KxShellEdgToPlgTable::Prepare(void)
{
    CleanUp();
}

KXRESULT KxShellEdgToPlgTable::Resize(long long nBucket)
{
    return table.Resize(nBucket);
}

void KxShellEdgToPlgTable::EnableAutoResizing(long long minSize, long long maxSize)
{
    table.EnableAutoResizing(minSize, maxSize);
}

// Picks the wanted edge among those whose keys collided. It compares handles in both orders,
// because the polygons on the two sides of an edge usually run along it in opposite directions.
KxShellEdgToPlgTablePolygonList *KxShellEdgToPlgTable::FindEntryInList(const EdgeList &list, KxShellVertexHandle v0, KxShellVertexHandle v1) const
{
    for (EdgeList::Item *item = list.GetFirst(); item != nullptr; item = list.FindNext(item)) {
        KxShellEdgToPlgTablePolygonList &entry = item->value;
        if ((entry.edVtHd[0] == v0 && entry.edVtHd[1] == v1) || (entry.edVtHd[0] == v1 && entry.edVtHd[1] == v0)) {
            return &entry;
        }
    }
    return nullptr;
}

// Storage has three levels: the edge key leads to a list of edges, and each edge has its list of
// polygons. A side that is already known just gains a polygon; a new one also gets an entry, a
// place in the chain and a count in nEdge.
KXRESULT KxShellEdgToPlgTable::AddSide(const KxShell &shell, KxShellPolygonHandle plHd, KxShellVertexHandle v0, KxShellVertexHandle v1)
{
    const unsigned int key = EdgeKey(shell.GetSearchKey(v0), shell.GetSearchKey(v1));
    EdgeList **found = table.FindElement(key);
    EdgeList *list = (found != nullptr ? *found : nullptr);
    if (list == nullptr) {
        list = new EdgeList(allocator);
        if (table.Add(key, list) != KXOK) {
            // The table did not take the list, so it still belongs to this call.
            delete list;
            KxErrOut("KxShellEdgToPlgTable::AddPolygon()\n");
            KxErrOut("  Cannot add an element\n");
            return KXERR;
        }
    }
    KxShellEdgToPlgTablePolygonList *entry = FindEntryInList(*list, v0, v1);
    // The stored ends are left alone, so an edge keeps the direction of the side that first
    // registered it. Neither its place in the chain nor nEdge changes.
    if (entry != nullptr) {
        return entry->plList.AppendItem(plHd);
    }
    EdgeList::Item *item = list->Create();
    if (item == nullptr) {
        return KXERR;
    }
    entry = &item->value;
    entry->edVtHd[0] = v0;
    entry->edVtHd[1] = v1;
    entry->plList.Set(1, &plHd);
    // New edges go to the end of the chain, so enumeration follows the order of registration and
    // not the order of the buckets. The links are addresses of entries, so an entry must not move
    // in memory while it is chained.
    entry->prev = edgeTail;
    entry->next = nullptr;
    if (edgeTail != nullptr) {
        edgeTail->next = entry;
    } else {
        edgeHead = entry;
    }
    edgeTail = entry;
    ++nEdge;
    return KXOK;
}

KXRESULT KxShellEdgToPlgTable::AddPolygon(const KxShell &shell, KxShellPolygonHandle plHd)
{
    const KxShellVertexHandle *vt;
    const int n = VertexLoop(vt, shell, plHd);
    return AddLoop(shell, plHd, n, vt);
}

// Either every side of the loop is registered, or none is and the result is KXERR.
KXRESULT KxShellEdgToPlgTable::AddLoop(const KxShell &shell, KxShellPolygonHandle plHd, int n, const KxShellVertexHandle vt[])
{
    for (int i = 0; i < n; ++i) {
        // Side i runs from the previous vertex to vt[i]. Adding n before the modulo avoids a
        // negative index: with n = 4, side 0 runs from vt[3] to vt[0]. RenewSolelyUsedSides must
        // number the sides in the same way, or the order of the chain would differ after a
        // replacement.
        if (AddSide(shell, plHd, vt[(i + n - 1) % n], vt[i]) != KXOK) {
            // Sides 0 to i - 1 were registered and are taken off again. The edges this call
            // created lose their sole polygon and disappear, while edges that other polygons use
            // stay.
            for (int k = 0; k < i; ++k) {
                DeleteSide(shell, plHd, vt[(k + n - 1) % n], vt[k], k);
            }
            return KXERR;
        }
    }
    return KXOK;
}

// Takes one listing of the polygon off the edge and removes the edge when it was the last. The
// digits in the messages tell how far the lookup came: 2 for no list under the key, 1 for no such
// edge in the list, 0 for an edge that does not list the polygon. The argument pos serves the last
// message alone.
KXRESULT KxShellEdgToPlgTable::DeleteSide(const KxShell &shell, KxShellPolygonHandle plHd, KxShellVertexHandle v0, KxShellVertexHandle v1, int pos)
{
    const unsigned int key = EdgeKey(shell.GetSearchKey(v0), shell.GetSearchKey(v1));
    EdgeList **found = table.FindElement(key);
    if (found == nullptr) {
        KxErrOut("KxShellEdgToPlgTable::DeletePolygon()\n");
        KxErrOut("  Cannot find a polygon to be deleted(2)\n");
        return KXERR;
    }
    EdgeList *list = *found;
    KxShellEdgToPlgTablePolygonList *entry = FindEntryInList(*list, v0, v1);
    if (entry == nullptr) {
        KxErrOut("KxShellEdgToPlgTable::DeletePolygon()\n");
        KxErrOut("  Cannot find a polygon to be deleted(1)\n");
        return KXERR;
    }
    const long at = FindFirst(entry->plList, plHd);
    if (0 > at) {
        KxErrOut("KxShellEdgToPlgTable::DeletePolygon()\n");
        KxErrOut("  Cannot find a polygon to be deleted(0) %d %d\n", (int)entry->plList.GetN(), pos);
        for (const KxShellPolygonHandle &listed : entry->plList) {
            KxErrOut("LIST %d\n", (int)shell.GetSearchKey(listed));
        }
        KxErrOut("WANT %d\n", (int)shell.GetSearchKey(plHd));
        return KXERR;
    }
    entry->plList.Delete(at);
    // Other listings still use the edge, so its entry and its place in the chain remain.
    if (0 < entry->plList.GetN()) {
        return KXOK;
    }
    // The entry leaves the chain before its item is deleted, because prev and next are stored in
    // that item. At either end of the chain there is no neighbour to update, so edgeHead or
    // edgeTail takes the new value instead.
    --nEdge;
    (entry->prev != nullptr ? entry->prev->next : edgeHead) = entry->next;
    (entry->next != nullptr ? entry->next->prev : edgeTail) = entry->prev;
    // The list deletes by item while the lookup returned the value inside it, so the item is found
    // again by address.
    for (EdgeList::Item *item = list->GetFirst(); item != nullptr; item = list->FindNext(item)) {
        if (&item->value == entry) {
            list->Delete(item);
            break;
        }
    }
    // The last edge under this key is gone. The local copy of the pointer is still good after
    // table.Delete, so the table lets go of the list before it is freed.
    if (list->GetN() == 0) {
        table.Delete(key);
        delete list;
    }
    return KXOK;
}

KXRESULT KxShellEdgToPlgTable::DeletePolygon(const KxShell &shell, KxShellPolygonHandle plHd)
{
    const KxShellVertexHandle *vt;
    const int n = VertexLoop(vt, shell, plHd);
    return DeleteLoop(shell, plHd, n, vt);
}

// Takes the polygon's first listing off every side of the loop.
KXRESULT KxShellEdgToPlgTable::DeleteLoop(const KxShell &shell, KxShellPolygonHandle plHd, int n, const KxShellVertexHandle vt[])
{
    // Uses the side numbering of AddLoop. A loop that runs along an edge twice is listed there
    // twice and loses one listing per pass. The first side that fails ends the call and leaves the
    // later sides registered.
    for (int i = 0; i < n; ++i) {
        if (DeleteSide(shell, plHd, vt[(i + n - 1) % n], vt[i], i) != KXOK) {
            return KXERR;
        }
    }
    return KXOK;
}

// Every side of the loop that the polygon alone uses moves to the end of the chain of edges,
// in the loop's order and running the loop's way, as when that edge is registered afresh.
void KxShellEdgToPlgTable::RenewSolelyUsedSides(const KxShell &shell, KxShellPolygonHandle plHd, int n, const KxShellVertexHandle vt[])
{
    for (int i = 0; i < n; ++i) {
        const KxShellVertexHandle v0 = vt[(i + n - 1) % n], v1 = vt[i];
        EdgeList **found = table.FindElement(EdgeKey(shell.GetSearchKey(v0), shell.GetSearchKey(v1)));
        KxShellEdgToPlgTablePolygonList *entry = (found != nullptr ? FindEntryInList(**found, v0, v1) : nullptr);
        // A side that another polygon also uses keeps its place and direction, just as it would if
        // this polygon were deleted and added again.
        if (entry == nullptr || entry->plList.GetN() != 1 || entry->plList[0] != plHd) {
            continue;
        }
        // The direction is set even when the edge is already last in the chain, because a fresh
        // registration would take it from the new loop.
        entry->edVtHd[0] = v0;
        entry->edVtHd[1] = v1;
        if (entry == edgeTail) {
            continue;
        }
        (entry->prev != nullptr ? entry->prev->next : edgeHead) = entry->next;
        // There is a next entry here: the tail is the one entry without it, and the test above has
        // passed over the tail.
        entry->next->prev = entry->prev;
        entry->prev = edgeTail;
        entry->next = nullptr;
        edgeTail->next = entry;
        edgeTail = entry;
    }
}

// Lookup by search keys. The stored ends are handles, so the shell is asked for their keys, and
// both vertices must still be known to it.
const KxShellEdgToPlgTablePolygonList *KxShellEdgToPlgTable::FindEntry(unsigned int key0, unsigned int key1, const KxShell &shell) const
{
    EdgeList *const *found = table.FindElement(EdgeKey(key0, key1));
    if (found == nullptr) {
        return nullptr;
    }
    for (EdgeList::Item *item = (*found)->GetFirst(); item != nullptr; item = (*found)->FindNext(item)) {
        const KxShellEdgToPlgTablePolygonList &entry = item->value;
        const unsigned int a = shell.GetSearchKey(entry.edVtHd[0]), b = shell.GetSearchKey(entry.edVtHd[1]);
        if ((a == key0 && b == key1) || (a == key1 && b == key0)) {
            return &entry;
        }
    }
    return nullptr;
}

// Null for an edge that is not registered. The list lies inside the edge's entry and goes with it
// when the last polygon leaves the edge.
const KxArray<KxShellPolygonHandle, 2> *KxShellEdgToPlgTable::GetEdgToPlgTable(unsigned int key0, unsigned int key1, const KxShell &shell) const
{
    const KxShellEdgToPlgTablePolygonList *entry = FindEntry(key0, key1, shell);
    return entry != nullptr ? &entry->plList : nullptr;
}

// Counts distinct edges, not sides: two triangles that share one edge give 3 + 3 - 1 = 5.
int KxShellEdgToPlgTable::GetNumEdge(void) const
{
    return nEdge;
}

const KxShellEdgToPlgTablePolygonList *KxShellEdgToPlgTable::GetFirstEdge(void) const
{
    return edgeHead;
}

KXRESULT KxShellEdgToPlgTable::SelfDiagnostic(const KxShell &shell) const
{
    KXRESULT res = KXOK;
    KxPrintf("**** Self Diagnostics Edge To Polygon List Table ****\n");
    if (table.SelfDiagnostic() != KXTRUE) {
        res = KXERR;
    }
    KxPrintf("  Checking Polygon->Edge->Polygon\n");
    KxLoopCounter ctr;
    ctr.BeginCounter(shell.GetNumPolygon());
    for (KxShellPolygonHandle plHd : shell.AllPolygon()) {
        ctr.Increment();
        const KxShellVertexHandle *vt;
        const int n = VertexLoop(vt, shell, plHd);
        for (int i = 0; i < n; ++i) {
            const auto *plList = GetEdgToPlgTable(shell.GetSearchKey(vt[i]), shell.GetSearchKey(vt[(i + 1) % n]), shell);
            if (plList == nullptr || plList->GetN() == 0) {
                KxPrintf("  Cannot find polygon from its own edge(2)\n");
            } else if (0 <= FindFirst(*plList, plHd)) {
                break;
            } else {
                KxPrintf("  Cannot find polygon from its own edge(1)\n");
            }
        }
    }
    ctr.EndCounter();
    KxPrintf("  Checking Edge->Polygon->Edge\n");
    ctr.BeginCounter(nEdge);
    // Follows the chain rather than the buckets, so an entry that is chained but can no longer be
    // reached through its key is noticed as well.
    for (const KxShellEdgToPlgTablePolygonList *entry = edgeHead; entry != nullptr; entry = entry->next) {
        ctr.Increment();
        const unsigned int k0 = shell.GetSearchKey(entry->edVtHd[0]), k1 = shell.GetSearchKey(entry->edVtHd[1]);
        const auto *plList = GetEdgToPlgTable(k0, k1, shell);
        if (plList == nullptr || plList->GetN() == 0) {
            KxPrintf("  Cannot find polygon from an edge(2)\n");
            res = KXERR;
            continue;
        }
        for (const KxShellPolygonHandle &plHd : *plList) {
            if (!PolygonHasSideByKey(shell, plHd, k0, k1)) {
                KxPrintf("  Cannot find polygon from an edge(1)\n");
                res = KXERR;
            }
        }
    }
    ctr.EndCounter();
    KxPrintf("Done\n");
    return res;
}

// ---- KxShellVtxToEdgTable ----

KxShellVtxToEdgTable::KxShellVtxToEdgTable(long long nBucket) : table(nBucket)
{
    table.EnableAutoResizing();
}

// The elements are stored by value and own nothing, so emptying the table is enough.
void KxShellVtxToEdgTable::Prepare(void)
{
    table.PrepareTable();
}

KXRESULT KxShellVtxToEdgTable::Resize(long long nBucket)
{
    return table.Resize(nBucket);
}

void KxShellVtxToEdgTable::EnableAutoResizing(long long minSize, long long maxSize)
{
    table.EnableAutoResizing(minSize, maxSize);
}

namespace {

// Accepts a null list, so the result of a table lookup can be passed straight in. The pointer
// returned leads into the list, which lets AddEdge and DeleteEdge change the counter in place.
KxShellVtxToEdgTableElem *FindNeighbor(KxShellVtxToEdgList *list, KxShellVertexHandle vtHd)
{
    if (list != nullptr) {
        for (KxShellVtxToEdgTableElem &elem : *list) {
            if (elem.vtHd == vtHd) {
                return &elem;
            }
        }
    }
    return nullptr;
}

}  // namespace

// An edge is stored twice, once under each end, and both copies carry nPlg, the number of polygon
// sides that run along it. The two counters change together: when a second triangle comes to the
// edge A-B, both go from 1 to 2.
KXRESULT KxShellVtxToEdgTable::AddEdge(const KxShell &shell, KxShellVertexHandle v0, KxShellVertexHandle v1)
{
    const unsigned int k0 = shell.GetSearchKey(v0), k1 = shell.GetSearchKey(v1);
    KxShellVtxToEdgTableElem *elem = FindNeighbor(table.FindElement(1, &k0), v1);
    if (elem != nullptr) {
        ++elem->nPlg;
        // The first end knows the edge, so the other end must know it too; if it does not, the two
        // halves of the table disagree.
        KxShellVtxToEdgTableElem *back = FindNeighbor(table.FindElement(1, &k1), v0);
        if (back == nullptr) {
            KxErrOut("KxShellVtxToEdgTable::AddEdge()\n");
            KxErrOut("  Detected a conflict in the table.\n");
            return KXERR;
        }
        ++back->nPlg;
        return KXOK;
    }
    KxShellVtxToEdgTableElem toV1, toV0;
    toV1.vtHd = v1;
    toV1.nPlg = 1;
    toV0.vtHd = v0;
    toV0.nPlg = 1;
    // The second end is tried only after the first has succeeded, so on failure there is at most
    // the first half to take back.
    if (table.AddElement(1, &k0, toV1) != KXOK || table.AddElement(1, &k1, toV0) != KXOK) {
        if (FindNeighbor(table.FindElement(1, &k0), v1) != nullptr) {
            table.DeleteElement(1, &k0, toV1);  // the first end went in: nothing of the edge stays
        }
        KxErrOut("KxFixedLengthToMultiHashTable::AddElement()\n");
        KxErrOut("  Out of memory warning.\n");
        KxErrOut("KxShellVtxToEdgTable::AddEdge()\n");
        KxErrOut("  Cannot add a new element.\n");
        return KXERR;
    }
    return KXOK;
}

// Lowers the counter at both ends and removes the neighbour where it reaches 0, so an edge shared
// by two polygons survives the first deletion.
KXRESULT KxShellVtxToEdgTable::DeleteEdge(const KxShell &shell, KxShellVertexHandle v0, KxShellVertexHandle v1)
{
    const unsigned int k0 = shell.GetSearchKey(v0), k1 = shell.GetSearchKey(v1);
    // Both ends are looked up before anything is changed, so an edge with an unknown end leaves
    // the counters as they were.
    if (table.FindElement(1, &k0) == nullptr || table.FindElement(1, &k1) == nullptr) {
        return KXERR;
    }
    bool foundBoth = true;
    const struct {
        unsigned int key;
        KxShellVertexHandle other;
    } ends[2] = {{k0, v1}, {k1, v0}};
    for (int e = 0; e < 2; ++e) {
        // Looked up anew for each end, because removing an element at the first end changes the
        // table.
        KxShellVtxToEdgList *list = table.FindElement(1, &ends[e].key);
        if (list == nullptr) {
            KxErrOut("KxShellVtxToEdgTable::DeleteEdge()\n");
            KxErrOut("  Vertex to edge table has inconsistency.\n");
            return KXERR;
        }
        KxShellVtxToEdgTableElem *elem = FindNeighbor(list, ends[e].other);
        if (elem == nullptr) {
            // One half missing does not stop the other from being lowered; the result is KXERR all
            // the same.
            foundBoth = false;
            continue;
        }
        if (--elem->nPlg == 0) {
            // A copy is passed because elem points into the list that DeleteElement changes. It is
            // taken after the counter was lowered, so it equals the stored element in both fields.
            const KxShellVtxToEdgTableElem gone = *elem;
            table.DeleteElement(1, &ends[e].key, gone);
        }
    }
    return foundBoth ? KXOK : KXERR;
}

const KxShellVtxToEdgList *KxShellVtxToEdgTable::FindEdge(const KxShell &shell, KxShellVertexHandle vtHd) const
{
    const unsigned int key = shell.GetSearchKey(vtHd);
    return table.FindElement(1, &key);
}

// Compares the table with the real polygon loops in both directions. It relies on vtxToPlg to find
// the polygons around a vertex, so an error in that table can be reported here too.
KXRESULT KxShellVtxToEdgTable::SelfDiagnostic(const KxShell &shell, const KxShellVtxToPlgTable &vtxToPlg) const
{
    KXRESULT res = KXOK;
    KxPrintf("**** Self Diagnostics Vertex To Edge Table ****\n");
    KxPrintf("Checking Table Entries\n");
    KxLoopCounter ctr;
    ctr.BeginCounter(shell.GetNumVertex());
    for (KxShellVertexHandle u : shell.AllVertex()) {
        ctr.Increment();
        const KxShellVtxToEdgList *list = FindEdge(shell, u);
        if (shell.GetVertexReferenceCount(u) == 0 || list == nullptr) {
            continue;
        }
        for (const KxShellVtxToEdgTableElem &elem : *list) {
            // A polygon with the side u-w uses u, so u's polygon list is where to look.
            bool used = false;
            const KxShellVtxToPlgTableEntry *users = vtxToPlg.FindPolygonList(shell, u);
            for (long i = 0; users != nullptr && i < users->plList.GetN() && !used; ++i) {
                used = PolygonHasSide(shell, users->plList[i], u, elem.vtHd);
            }
            if (!used) {
                KxPrintf("Vertex to Edge Table is corrupted (2)\n");
                KxPrintf("  VtKey=(%d,%d)\n", (int)shell.GetSearchKey(u), (int)shell.GetSearchKey(elem.vtHd));
                res = KXERR;
                // One bad neighbour is enough to report a vertex; the rest of its list is skipped.
                break;
            }
        }
    }
    ctr.EndCounter();
    KxPrintf("Checking Actual Edge -> Table Entry\n");
    ctr.BeginCounter(shell.GetNumPolygon());
    for (KxShellPolygonHandle plHd : shell.AllPolygon()) {
        ctr.Increment();
        const KxShellVertexHandle *vt;
        const int n = VertexLoop(vt, shell, plHd);
        for (int i = 0; i < n; ++i) {
            const KxShellVtxToEdgList *list = FindEdge(shell, vt[i]);
            // Looking from each vertex to the next one covers the closing side as well. The cast
            // merely satisfies FindNeighbor, which takes a list it could change; nothing is
            // written here.
            if (FindNeighbor(const_cast<KxShellVtxToEdgList *>(list), vt[(i + 1) % n]) == nullptr) {
                KxPrintf("Vertex To Edge Table is corrupted (3)\n");
                res = KXERR;
            }
        }
    }
    ctr.EndCounter();
    KxPrintf("Done.\n");
    return res;
}

// ---- KxShellSearchTable: maintenance ----

KxShellSearchTable::KxShellSearchTable() : KxShellSearchTable(1024) {}

// A bucket count below one is raised to one, so 0 and -5 both give a single bucket per table. The
// object starts without a shell.
KxShellSearchTable::KxShellSearchTable(long long nBucket)
    : shell(nullptr), vtxToVtx(nBucket < 1 ? 1 : nBucket), vtxToEdg(nBucket < 1 ? 1 : nBucket), plgToPlg(nBucket < 1 ? 1 : nBucket),
      vtxToPlg(nBucket < 1 ? 1 : nBucket), edgToPlg(nBucket < 1 ? 1 : nBucket)
{
}

// An attached shell is told to let go, so that it does not keep using a destroyed table. The shell
// must therefore still exist at this point unless the pointer was set to null before.
KxShellSearchTable::~KxShellSearchTable()
{
    if (shell != nullptr) {
        shell->DetachSearchTable();
    }
}

// The shell is not owned. A non-null pointer means attached: it makes Prepare and CleanUp refuse
// and makes the destructor call back to the shell.
void KxShellSearchTable::SetShellPointer(const KxShell *shellIn)
{
    shell = shellIn;
}

KXRESULT KxShellSearchTable::Prepare(void)
{
    // Emptying the tables of an attached shell would leave its vertices and polygons unregistered,
    // so the shell has to be detached first.
    if (shell != nullptr) {
        return KXERR;
    }
    vtxToVtx.Prepare();
    plgToPlg.Prepare();
    vtxToEdg.Prepare();
    vtxToPlg.Prepare();
    edgToPlg.Prepare();
    return KXOK;
}

KXRESULT KxShellSearchTable::CleanUp(void)
{
    return Prepare();
}

// KXERR when a table cannot be resized; every table keeps its entries either way.
KXRESULT KxShellSearchTable::ResizeForShell(const KxShell &shellIn)
{
    // Aims at about four vertices or polygons per bucket, and one edge per bucket in a closed
    // triangle mesh, which has 3 edges for every 2 triangles. For 1000 vertices and 2000 polygons
    // this gives 251 buckets in the vertex tables, 501 for the polygon keys and 3001 for the
    // edges. The added 1 keeps the count above zero for an empty shell.
    const long long nVt = shellIn.GetNumVertex(), nPl = shellIn.GetNumPolygon();
    // All five calls run before any result is looked at, so one table that refuses does not keep
    // the others from being resized.
    const KXRESULT res[] = {vtxToVtx.Resize(nVt / 4 + 1), vtxToEdg.Resize(nVt / 4 + 1), vtxToPlg.Resize(nVt / 4 + 1), plgToPlg.Resize(nPl / 4 + 1),
                            edgToPlg.Resize(3 * nPl / 2 + 1)};
    for (KXRESULT r : res) {
        if (r != KXOK) {
            return KXERR;
        }
    }
    return KXOK;
}

void KxShellSearchTable::EnableAutoResizing(int minSize, int maxSize)
{
    vtxToVtx.EnableAutoResizing(minSize, maxSize);
    vtxToEdg.EnableAutoResizing(minSize, maxSize);
    plgToPlg.EnableAutoResizing(minSize, maxSize);
    vtxToPlg.EnableAutoResizing(minSize, maxSize);
    edgToPlg.EnableAutoResizing(minSize, maxSize);
}

void KxShellSearchTable::EnableAutoResizing(void)
{
    EnableAutoResizing(0, 0);
}

// A new vertex enters the key table alone. The other tables learn of it when a polygon that uses
// it is added.
KXRESULT KxShellSearchTable::AddVertex(const KxShell &shellIn, KxShellVertexHandle vtHd)
{
    return vtxToVtx.AddVertex(shellIn, vtHd);
}

// Removes just the key. Polygons that use the vertex must be taken out first, or the other tables
// go on referring to it.
KXRESULT KxShellSearchTable::DeleteVertex(const KxShell &shellIn, KxShellVertexHandle vtHd)
{
    return vtxToVtx.DeleteVertex(shellIn, vtHd);
}

// Registers the polygon in all four tables or, when one of them cannot take it, in none:
// the tables already done are undone and the result is KXERR.
KXRESULT KxShellSearchTable::AddPolygon(const KxShell &shellIn, KxShellPolygonHandle plHd)
{
    if (plgToPlg.AddPolygon(shellIn, plHd) != KXOK) {
        return KXERR;
    }
    const KxShellVertexHandle *vt;
    const int n = VertexLoop(vt, shellIn, plHd);
    if (AddLoop(shellIn, plHd, n, vt) != KXOK) {
        // AddLoop has already undone its own part, so the key entry is all that is left to remove.
        plgToPlg.DeletePolygon(shellIn, plHd);
        return KXERR;
    }
    return KXOK;
}

// The loop is taken out even when the polygon's key was missing, so as much as possible is
// removed; a failure in either part gives KXERR. The shell must still hold the loop.
KXRESULT KxShellSearchTable::DeletePolygon(const KxShell &shellIn, KxShellPolygonHandle plHd)
{
    const KXRESULT res = plgToPlg.DeletePolygon(shellIn, plHd);
    const KxShellVertexHandle *vt;
    const int n = VertexLoop(vt, shellIn, plHd);
    return (DeleteLoop(shellIn, plHd, n, vt) == KXOK ? res : KXERR);
}

// The new loop is registered beside the old one before the old one goes, so that a table
// that cannot take it keeps the old one whole. The tables then answer as when the polygon is
// deleted and added again, but for the order of a vertex's neighbours.
KXRESULT KxShellSearchTable::ReplacePolygonLoop(const KxShell &shellIn, KxShellPolygonHandle plHd, int n, const KxShellVertexHandle vt[])
{
    // The shell must still hold the old loop here, since this is the loop to be taken out. The
    // shell itself is not changed, so storing the new loop is left to the caller.
    const KxShellVertexHandle *old;
    const int nOld = VertexLoop(old, shellIn, plHd);
    // For a moment both loops are registered. When A, B, C becomes A, B, D, the polygon is listed
    // twice at A and B and once at C and D; deleting the old loop leaves one listing at A, B and D
    // and none at C.
    if (AddLoop(shellIn, plHd, n, vt) != KXOK) {
        return KXERR;
    }
    const KXRESULT res = DeleteLoop(shellIn, plHd, nOld, old);
    // The edge A-B in that example never ran empty and so kept its old place in the chain; this
    // moves it to where a fresh registration would put it. It must come after the deletion: before
    // that the polygon is listed twice there, and the side would not count as used by it alone.
    edgToPlg.RenewSolelyUsedSides(shellIn, plHd, n, vt);
    return res;
}

// The loop's vertices, sides and edges in every table that depends on them, or in none.
KXRESULT KxShellSearchTable::AddLoop(const KxShell &shellIn, KxShellPolygonHandle plHd, int n, const KxShellVertexHandle vt[])
{
    if (vtxToPlg.AddLoop(shellIn, plHd, n, vt) != KXOK) {
        return KXERR;
    }
    // The edge table has cleaned up after itself, so just the vertex lists filled above need
    // undoing.
    if (edgToPlg.AddLoop(shellIn, plHd, n, vt) != KXOK) {
        vtxToPlg.DeleteLoop(shellIn, plHd, n, vt);
        return KXERR;
    }
    for (int i = 0; i < n; ++i) {
        // Sides are counted from vt[i] to its successor here, unlike in the edge table. AddEdge
        // leaves nothing behind for a new edge it could not store, so the undo covers sides 0 to i
        // - 1, followed by the two tables that took the whole loop.
        if (vtxToEdg.AddEdge(shellIn, vt[i], vt[(i + 1) % n]) != KXOK) {
            for (int k = 0; k < i; ++k) {
                vtxToEdg.DeleteEdge(shellIn, vt[k], vt[(k + 1) % n]);
            }
            edgToPlg.DeleteLoop(shellIn, plHd, n, vt);
            vtxToPlg.DeleteLoop(shellIn, plHd, n, vt);
            return KXERR;
        }
    }
    return KXOK;
}

KXRESULT KxShellSearchTable::DeleteLoop(const KxShell &shellIn, KxShellPolygonHandle plHd, int n, const KxShellVertexHandle vt[])
{
    // The later tables are worked on even when an earlier one reports an error, so one
    // inconsistency does not leave the polygon registered in the rest.
    KXRESULT res = vtxToPlg.DeleteLoop(shellIn, plHd, n, vt);
    res = (edgToPlg.DeleteLoop(shellIn, plHd, n, vt) == KXOK ? res : KXERR);
    for (int i = 0; i < n; ++i) {
        vtxToEdg.DeleteEdge(shellIn, vt[i], vt[(i + 1) % n]);
    }
    return res;
}

KXRESULT KxShellSearchTable::SelfDiagnostic(const KxShell &shellIn) const
{
    KXRESULT res = vtxToVtx.SelfDiagnostic(shellIn);
    // The call stands before the test of res, so every table is checked and prints its report even
    // after one has failed; an earlier KXERR is kept.
    res = (vtxToEdg.SelfDiagnostic(shellIn, vtxToPlg) == KXOK ? res : KXERR);
    res = (plgToPlg.SelfDiagnostic(shellIn) == KXOK ? res : KXERR);
    res = (vtxToPlg.SelfDiagnostic(shellIn) == KXOK ? res : KXERR);
    res = (edgToPlg.SelfDiagnostic(shellIn) == KXOK ? res : KXERR);
    return res;
}

// ---- KxShellSearchTable: queries ----

KxShellVertexHandle KxShellSearchTable::FindVertex(const KxShell &shellIn, unsigned int key) const
{
    return vtxToVtx.FindVertex(shellIn, key);
}

KxShellPolygonHandle KxShellSearchTable::FindPolygon(const KxShell &shellIn, unsigned int key) const
{
    return plgToPlg.FindPolygon(shellIn, key);
}

const KxShellVtxToPlgTableEntry *KxShellSearchTable::FindPolygonListByVertex(const KxShell &shellIn, KxShellVertexHandle vtHd) const
{
    return vtxToPlg.FindPolygonList(shellIn, vtHd);
}

// A vertex without polygons gives KXERR with a count of 0 and a null pointer, so this result need
// not mean a fault. The array belongs to the table and may change with the next polygon added or
// deleted.
KXRESULT KxShellSearchTable::FindPolygonListByVertex(int &nPl, const KxShellPolygonHandle *&plHd, const KxShell &shellIn, KxShellVertexHandle vtHd) const
{
    const KxShellVtxToPlgTableEntry *entry = vtxToPlg.FindPolygonList(shellIn, vtHd);
    if (entry == nullptr || entry->plList.GetN() == 0) {
        nPl = 0;
        plHd = nullptr;
        return KXERR;
    }
    nPl = (int)entry->plList.GetN();
    plHd = entry->plList.GetArray();
    return KXOK;
}

// Counts listings, so a polygon whose loop visits the vertex twice counts twice.
int KxShellSearchTable::GetNumPolygonUsingVertex(const KxShell &shellIn, KxShellVertexHandle vtHd) const
{
    const KxShellVtxToPlgTableEntry *entry = vtxToPlg.FindPolygonList(shellIn, vtHd);
    return entry != nullptr ? (int)entry->plList.GetN() : 0;
}

// The order of the two keys does not matter, as the edge key and the comparison of the ends are
// both symmetric.
const KxArray<KxShellPolygonHandle, 2> *KxShellSearchTable::FindPolygonListByEdge(const KxShell &shellIn, unsigned int key0, unsigned int key1) const
{
    return edgToPlg.GetEdgToPlgTable(key0, key1, shellIn);
}

const KxArray<KxShellPolygonHandle, 2> *KxShellSearchTable::FindPolygonListByEdge(const KxShell &shellIn, KxShellVertexHandle v0, KxShellVertexHandle v1) const
{
    return edgToPlg.GetEdgToPlgTable(shellIn.GetSearchKey(v0), shellIn.GetSearchKey(v1), shellIn);
}

// The edge entry already holds its polygon list, so no lookup is needed.
const KxArray<KxShellPolygonHandle, 2> *KxShellSearchTable::FindPolygonListByEdge(const KxShell &, const KxShellEdgToPlgTablePolygonList *edge) const
{
    return edge != nullptr ? &edge->plList : nullptr;
}

namespace {

// Common end of the three overloads below: a missing or empty list becomes a count of 0, a null
// pointer and KXERR.
KXRESULT AsCountAndPointer(int &nPl, const KxShellPolygonHandle *&plHd, const KxArray<KxShellPolygonHandle, 2> *plList)
{
    if (plList == nullptr || plList->GetN() == 0) {
        nPl = 0;
        plHd = nullptr;
        return KXERR;
    }
    nPl = (int)plList->GetN();
    plHd = plList->GetArray();
    return KXOK;
}

}  // namespace

KXRESULT KxShellSearchTable::FindPolygonListByEdge(int &nPl, const KxShellPolygonHandle *&plHd, const KxShell &shellIn, unsigned int key0,
                                                   unsigned int key1) const
{
    return AsCountAndPointer(nPl, plHd, FindPolygonListByEdge(shellIn, key0, key1));
}

KXRESULT KxShellSearchTable::FindPolygonListByEdge(int &nPl, const KxShellPolygonHandle *&plHd, const KxShell &shellIn, KxShellVertexHandle v0,
                                                   KxShellVertexHandle v1) const
{
    return AsCountAndPointer(nPl, plHd, FindPolygonListByEdge(shellIn, v0, v1));
}

KXRESULT KxShellSearchTable::FindPolygonListByEdge(int &nPl, const KxShellPolygonHandle *&plHd, const KxShell &shellIn,
                                                   const KxShellEdgToPlgTablePolygonList *edge) const
{
    return AsCountAndPointer(nPl, plHd, FindPolygonListByEdge(shellIn, edge));
}

// For an edge of loops that do not repeat a side, 0 means not registered, 1 a border edge, 2 an
// edge between two polygons, and more a branching one.
int KxShellSearchTable::GetNumPolygonUsingEdge(const KxShell &shellIn, unsigned int key0, unsigned int key1) const
{
    const auto *plList = FindPolygonListByEdge(shellIn, key0, key1);
    return plList != nullptr ? (int)plList->GetN() : 0;
}

int KxShellSearchTable::GetNumPolygonUsingEdge(const KxShell &shellIn, KxShellVertexHandle v0, KxShellVertexHandle v1) const
{
    const auto *plList = FindPolygonListByEdge(shellIn, v0, v1);
    return plList != nullptr ? (int)plList->GetN() : 0;
}

int KxShellSearchTable::GetNumPolygonUsingEdge(const KxShell &shellIn, const KxShellEdgToPlgTablePolygonList *edge) const
{
    const auto *plList = FindPolygonListByEdge(shellIn, edge);
    return plList != nullptr ? (int)plList->GetN() : 0;
}

const KxShellVtxToEdgList *KxShellSearchTable::FindEdge(const KxShell &shellIn, KxShellVertexHandle vtHd) const
{
    return vtxToEdg.FindEdge(shellIn, vtHd);
}

int KxShellSearchTable::GetNumEdge(const KxShell &) const
{
    return edgToPlg.GetNumEdge();
}

// Hands out the first edge itself, so a loop that starts here must deal with that edge before
// calling FindNextEdge.
KXRESULT KxShellSearchTable::RewindEdgeEnumHandle(const KxShell &, const KxShellEdgToPlgTablePolygonList *&edge) const
{
    edge = edgToPlg.GetFirstEdge();
    return edge != nullptr ? KXOK : KXERR;
}

// A null edge starts the walk, and the walk ends with null and KXERR; calling again with that null
// starts over. The next link is read from the edge passed in, so that edge must still be
// registered.
KXRESULT KxShellSearchTable::FindNextEdge(const KxShell &, const KxShellEdgToPlgTablePolygonList *&edge) const
{
    edge = (edge == nullptr ? edgToPlg.GetFirstEdge() : edge->next);
    return edge != nullptr ? KXOK : KXERR;
}

// With a null edge v0 and v1 are left as they were. Otherwise they come in the direction of the
// side that registered the edge, or that last renewed it.
KXRESULT KxShellSearchTable::GetEdge(const KxShell &, KxShellVertexHandle &v0, KxShellVertexHandle &v1, const KxShellEdgToPlgTablePolygonList *edge) const
{
    if (edge == nullptr) {
        return KXERR;
    }
    v0 = edge->edVtHd[0];
    v1 = edge->edVtHd[1];
    return KXOK;
}

KXRESULT KxShellSearchTable::GetEdge(const KxShell &shellIn, unsigned int &key0, unsigned int &key1, const KxShellEdgToPlgTablePolygonList *edge) const
{
    if (edge == nullptr) {
        return KXERR;
    }
    key0 = shellIn.GetSearchKey(edge->edVtHd[0]);
    key1 = shellIn.GetSearchKey(edge->edVtHd[1]);
    return KXOK;
}

// There is no result code here: a null edge shows as two default-constructed handles.
KxShell::Edge KxShellSearchTable::GetEdge(const KxShell &, const KxShellEdgToPlgTablePolygonList *edge) const
{
    KxShell::Edge result{KxShellVertexHandle(), KxShellVertexHandle()};
    if (edge != nullptr) {
        result.a = edge->edVtHd[0];
        result.b = edge->edVtHd[1];
    }
    return result;
}

// Side edgeIdx runs from vt[edgeIdx] to the next vertex. With n = 4, index 3 is the closing side
// between vt[3] and vt[0], and 4 is refused. A polygon without a loop has n = 0, so any index
// gives a null handle.
KxShellPolygonHandle KxShellSearchTable::GetNeighborPolygon(const KxShell &shellIn, KxShellPolygonHandle plHd, long edgeIdx) const
{
    const KxShellVertexHandle *vt;
    const int n = VertexLoop(vt, shellIn, plHd);
    if (edgeIdx < 0 || edgeIdx >= n) {
        return KxShellPolygonHandle();
    }
    if (edgeIdx < n - 1) {
        return GetNeighborPolygon(shellIn, plHd, vt[edgeIdx], vt[edgeIdx + 1]);
    }
    return GetNeighborPolygon(shellIn, plHd, vt[0], vt[n - 1]);
}

KxShellPolygonHandle KxShellSearchTable::GetNeighborPolygon(const KxShell &shellIn, KxShellPolygonHandle plHd, KxShellVertexHandle v0,
                                                            KxShellVertexHandle v1) const
{
    const auto *plList = FindPolygonListByEdge(shellIn, v0, v1);
    // A neighbour is defined just where the edge has exactly two listings. A border edge has one,
    // and with three or more there is no single polygon across, so both cases give a null handle.
    if (plList == nullptr || plList->GetN() != 2) {
        return KxShellPolygonHandle();
    }
    if ((*plList)[0] == plHd) {
        return (*plList)[1];
    }
    if ((*plList)[1] == plHd) {
        return (*plList)[0];
    }
    // The edge joins two other polygons and is not a side of plHd.
    return KxShellPolygonHandle();
}

KXRESULT KxShellSearchTable::GetSharedEdge(KxShellVertexHandle &v0, KxShellVertexHandle &v1, const KxShell &shellIn, KxShellPolygonHandle pl0,
                                           KxShellPolygonHandle pl1) const
{
    // The polygon with fewer vertices is scanned to save lookups: between a quad and a polygon of
    // 20 vertices, at most 4 edges are tried. When the numbers are equal pl0 is scanned. The ends
    // come back in the direction of the scanned polygon, so their order depends on the sizes.
    const bool scanSecond = shellIn.GetPolygonNumVertex(pl1) < shellIn.GetPolygonNumVertex(pl0);
    const KxShellPolygonHandle scanned = (scanSecond ? pl1 : pl0), target = (scanSecond ? pl0 : pl1);
    const KxShellVertexHandle *vt;
    const int n = VertexLoop(vt, shellIn, scanned);
    for (int i = 0; i < n; ++i) {
        const auto *plList = FindPolygonListByEdge(shellIn, vt[i], vt[(i + 1) % n]);
        if (plList != nullptr && 0 <= FindFirst(*plList, target)) {
            v0 = vt[i];
            v1 = vt[(i + 1) % n];
            return KXOK;
        }
    }
    v0 = KxShellVertexHandle();
    v1 = KxShellVertexHandle();
    return KXERR;
}

// Goes through GetNeighborPolygon, so an edge used by three polygons makes no neighbours here,
// although GetSharedEdge would find it.
KXBOOL KxShellSearchTable::CheckPolygonNeighbor(KxShellPolygonHandle pl0, KxShellPolygonHandle pl1, const KxShell &shellIn) const
{
    const int n = shellIn.GetPolygonNumVertex(pl0);
    for (int e = 0; e < n; ++e) {
        if (GetNeighborPolygon(shellIn, pl0, e) == pl1) {
            return KXTRUE;
        }
    }
    return KXFALSE;
}

// The order and the direction of the given vertices do not matter, as the search compares vertex
// sets.
KXBOOL KxShellSearchTable::CheckPolygonExist(const KxShell &shellIn, int nVt, const KxShellVertexHandle vtHd[]) const
{
    KxArray<KxShellPolygonHandle, 16> found;
    return (CollectPolygonsOfVertexSet(found, shellIn, nVt, vtHd) == KXOK ? KXTRUE : KXFALSE);
}

// Polygons whose vertex set is exactly the given one, in the order of the first vertex's
// polygon list. The counts live in a local map, so the shell is not written at all.
KXRESULT KxShellSearchTable::CollectPolygonsOfVertexSet(KxArray<KxShellPolygonHandle, 16> &result, const KxShell &shellIn, int nVt,
                                                        const KxShellVertexHandle vtHd[]) const
{
    result.Set(0, nullptr);
    if (nVt < 1) {
        return KXERR;
    }
    KxArray<KxShellPolygonHandle, 32> candidate;
    for (int i = 0; i < nVt; ++i) {
        if (shellIn.GetVertex(vtHd[i]) == nullptr) {
            return KXERR;
        }
        const KxShellVtxToPlgTableEntry *entry = vtxToPlg.FindPolygonList(shellIn, vtHd[i]);
        // A vertex that no polygon uses rules out a match at once.
        if (entry == nullptr || entry->plList.GetN() == 0) {
            return KXERR;
        }
        // The polygon lists of all given vertices are strung together, so a polygon appears as
        // often as it touches them.
        if (candidate.Add(entry->plList.GetN(), entry->plList.GetArray()) != KXOK) {
            return KXERR;
        }
    }
    std::unordered_map<int, int> count;
    for (const KxShellPolygonHandle &plHd : candidate) {
        // For the vertices A, B and C, the triangle A, B, C reaches 3, while its neighbour A, B, D
        // stops at 2.
        ++count[plHd.value];
    }
    for (const KxShellPolygonHandle &plHd : candidate) {
        // The size test drops larger polygons that merely contain the given vertices. The last
        // test is needed because a match stands in the candidates nVt times; keeping its first
        // appearance gives the order of the first vertex's list.
        if (count[plHd.value] != nVt || shellIn.GetPolygonNumVertex(plHd) != nVt || 0 <= FindFirst(result, plHd)) {
            continue;
        }
        const KxShellVertexHandle *vt;
        const int n = VertexLoop(vt, shellIn, plHd);
        // The count can mislead when a vertex is given twice. For A, A, B the triangle A, B, C is
        // counted twice through A and once through B, which makes 3 and equals nVt, yet C was not
        // asked for. Comparing the loop itself rejects it.
        bool allGiven = true;
        for (int i = 0; i < n && allGiven; ++i) {
            allGiven = false;
            for (int j = 0; j < nVt && !allGiven; ++j) {
                allGiven = (vt[i] == vtHd[j]);
            }
        }
        if (allGiven && result.AppendItem(plHd) != KXOK) {
            // A result cut short by a failure is emptied, so the caller does not take it for the
            // full set.
            result.Set(0, nullptr);
            return KXERR;
        }
    }
    // Finding nothing is also KXERR, which is what CheckPolygonExist turns into KXFALSE.
    return 0 < result.GetN() ? KXOK : KXERR;
}
