#ifndef KX_SHELL_KXSHELLSEARCH_H
#define KX_SHELL_KXSHELLSEARCH_H

#include "base/kxarray.h"
#include "base/kxdefs.h"
#include "base/kxfixedlengthtomultihashtable.h"
#include "base/kxhashtable.h"
#include "base/kxlistallocator.h"
#include "base/kxlistcontainer.h"
#include "shell/kxshell.h"

// One neighbour of a vertex: the vertex at the other end of an edge and how many polygon
// sides run along that edge. Two elements are equal when they name the same vertex.
struct KxShellVtxToEdgTableElem {
    KxShellVertexHandle vtHd;
    int nPlg = 0;
    bool operator==(const KxShellVtxToEdgTableElem &o) const { return vtHd == o.vtHd; }  // same vertex
};

// One edge: its two vertices in the order the first registering polygon runs along it, the
// polygons using it (one item per use, in registration order) and its place in the chain of
// all edges. A pointer to an entry is the handle of an edge until the table next changes.
struct KxShellEdgToPlgTablePolygonList {
    KxShellVertexHandle edVtHd[2];
    KxArray<KxShellPolygonHandle, 2> plList;
    KxShellEdgToPlgTablePolygonList *prev = nullptr;
    KxShellEdgToPlgTablePolygonList *next = nullptr;
};

// Polygons using one vertex, one item per occurrence, in registration order.
struct KxShellVtxToPlgTableEntry {
    KxArray<KxShellPolygonHandle, 1> plList;
};

typedef KxArray<KxShellVtxToEdgTableElem, 8> KxShellVtxToEdgList;

// Search key -> handle of one kind of item (vertices or polygons).
template <class H>
class KxShellKeyToHandleTable {
public:
    explicit KxShellKeyToHandleTable(long long nBucket);            // empty table
    void Prepare(void);                                             // empties, keeping the size
    KXRESULT Resize(long long nBucket);                             // redistributes; KXERR (table as it was) without memory
    void EnableAutoResizing(long long minSize, long long maxSize);  // limits (0: none)
    KXRESULT Add(const KxShell &shell, H h);                        // registers an item
    KXRESULT Delete(const KxShell &shell, H h);                     // unregisters an item
    H Find(unsigned int key) const;                                 // the item of a key, or null
    KXRESULT SelfDiagnostic(const KxShell &shell, long long nItem, const char *title, const char *missing) const;  // checks and reports

private:
    KxHashTable<H> table;
};

// Vertex search key -> vertex handle.
class KxShellVtxToVtxTable : public KxShellKeyToHandleTable<KxShellVertexHandle> {
public:
    explicit KxShellVtxToVtxTable(long long nBucket);                              // empty table
    KXRESULT AddVertex(const KxShell &shell, KxShellVertexHandle vtHd);            // registers a vertex
    KXRESULT DeleteVertex(const KxShell &shell, KxShellVertexHandle vtHd);         // unregisters a vertex
    KxShellVertexHandle FindVertex(const KxShell &shell, unsigned int key) const;  // the vertex of a key, or null
    KXRESULT SelfDiagnostic(const KxShell &shell) const;                           // checks and reports
};

// Polygon search key -> polygon handle.
class KxShellPlgToPlgTable : public KxShellKeyToHandleTable<KxShellPolygonHandle> {
public:
    explicit KxShellPlgToPlgTable(long long nBucket);                                // empty table
    KXRESULT AddPolygon(const KxShell &shell, KxShellPolygonHandle plHd);            // registers a polygon
    KXRESULT DeletePolygon(const KxShell &shell, KxShellPolygonHandle plHd);         // unregisters a polygon
    KxShellPolygonHandle FindPolygon(const KxShell &shell, unsigned int key) const;  // the polygon of a key, or null
    KXRESULT SelfDiagnostic(const KxShell &shell) const;                             // checks and reports
};

// Vertex search key -> polygons using the vertex.
class KxShellVtxToPlgTable {
public:
    explicit KxShellVtxToPlgTable(long long nBucket);  // empty table
    ~KxShellVtxToPlgTable();                           // frees the entries
    KxShellVtxToPlgTable(const KxShellVtxToPlgTable &) = delete;
    KxShellVtxToPlgTable &operator=(const KxShellVtxToPlgTable &) = delete;
    void CleanUp(void);                                                       // frees every entry
    void Prepare(void);                                                       // CleanUp, keeping the size
    KXRESULT Resize(long long nBucket);                                       // redistributes; KXERR (table as it was) without memory
    KXRESULT AddPolygon(const KxShell &shell, KxShellPolygonHandle plHd);     // registers a polygon's vertices (all or none)
    KXRESULT DeletePolygon(const KxShell &shell, KxShellPolygonHandle plHd);  // unregisters them
    KXRESULT AddLoop(const KxShell &shell, KxShellPolygonHandle plHd, int n, const KxShellVertexHandle vt[]);     // the same for a given loop
    KXRESULT DeleteLoop(const KxShell &shell, KxShellPolygonHandle plHd, int n, const KxShellVertexHandle vt[]);  // the same for a given loop
    const KxShellVtxToPlgTableEntry *FindPolygonList(const KxShell &shell, KxShellVertexHandle vtHd) const;       // entry or null
    KXRESULT SelfDiagnostic(const KxShell &shell) const;                                                          // checks and reports
    void EnableAutoResizing(long long minSize, long long maxSize);                                                // limits (0: none)

private:
    KxHashTable<KxShellVtxToPlgTableEntry *> table;  // owns the entries
};

// Edge -> polygons using the edge; also the chain of all edges in creation order.
class KxShellEdgToPlgTable {
public:
    typedef KxListContainer<KxShellEdgToPlgTablePolygonList> EdgeList;  // entries sharing an edge key

    explicit KxShellEdgToPlgTable(long long nBucket);  // empty table
    ~KxShellEdgToPlgTable();                           // destroys the lists
    KxShellEdgToPlgTable(const KxShellEdgToPlgTable &) = delete;
    KxShellEdgToPlgTable &operator=(const KxShellEdgToPlgTable &) = delete;
    void CleanUp(void);                                                       // destroys every list; no edge
    void Prepare(void);                                                       // CleanUp, keeping the size
    KXRESULT Resize(long long nBucket);                                       // redistributes; KXERR (table as it was) without memory
    KXRESULT AddPolygon(const KxShell &shell, KxShellPolygonHandle plHd);     // registers a polygon's sides (all or none)
    KXRESULT DeletePolygon(const KxShell &shell, KxShellPolygonHandle plHd);  // unregisters them
    KXRESULT AddLoop(const KxShell &shell, KxShellPolygonHandle plHd, int n, const KxShellVertexHandle vt[]);     // the same for a given loop
    KXRESULT DeleteLoop(const KxShell &shell, KxShellPolygonHandle plHd, int n, const KxShellVertexHandle vt[]);  // the same for a given loop
    void RenewSolelyUsedSides(const KxShell &shell, KxShellPolygonHandle plHd, int n,
                              const KxShellVertexHandle vt[]);  // the loop's sides that the polygon alone uses to the chain's end, its way
    const KxArray<KxShellPolygonHandle, 2> *GetEdgToPlgTable(unsigned int key0, unsigned int key1, const KxShell &shell) const;  // polygons of an edge by keys
    const KxShellEdgToPlgTablePolygonList *FindEntry(unsigned int key0, unsigned int key1, const KxShell &shell) const;          // entry by keys, or null
    int GetNumEdge(void) const;                                                                                                  // number of edge entries
    const KxShellEdgToPlgTablePolygonList *GetFirstEdge(void) const;                                                             // head of the chain
    KXRESULT SelfDiagnostic(const KxShell &shell) const;                                                                         // checks and reports
    void EnableAutoResizing(long long minSize, long long maxSize);                                                               // limits (0: none)
    static unsigned int EdgeKey(unsigned int key0, unsigned int key1);  // symmetric key of a vertex-key pair

private:
    KxShellEdgToPlgTablePolygonList *FindEntryInList(const EdgeList &list, KxShellVertexHandle v0, KxShellVertexHandle v1) const;
    KXRESULT AddSide(const KxShell &shell, KxShellPolygonHandle plHd, KxShellVertexHandle v0, KxShellVertexHandle v1);
    KXRESULT DeleteSide(const KxShell &shell, KxShellPolygonHandle plHd, KxShellVertexHandle v0, KxShellVertexHandle v1, int pos);

    KxHashTable<EdgeList *> table;  // owns the lists
    KxListAllocator<KxShellEdgToPlgTablePolygonList> allocator;
    int nEdge;
    KxShellEdgToPlgTablePolygonList *edgeHead, *edgeTail;
};

// Vertex search key -> neighbouring vertices with use counts.
class KxShellVtxToEdgTable {
public:
    explicit KxShellVtxToEdgTable(long long nBucket);                                           // empty table
    void Prepare(void);                                                                         // empties, keeping the size
    KXRESULT Resize(long long nBucket);                                                         // redistributes; KXERR (table as it was) without memory
    KXRESULT AddEdge(const KxShell &shell, KxShellVertexHandle v0, KxShellVertexHandle v1);     // one more side along v0-v1
    KXRESULT DeleteEdge(const KxShell &shell, KxShellVertexHandle v0, KxShellVertexHandle v1);  // one side less
    const KxShellVtxToEdgList *FindEdge(const KxShell &shell, KxShellVertexHandle vtHd) const;  // neighbours, or null
    KXRESULT SelfDiagnostic(const KxShell &shell, const KxShellVtxToPlgTable &vtxToPlg) const;  // checks and reports
    void EnableAutoResizing(long long minSize, long long maxSize);                              // limits (0: none)

private:
    KxFixedLengthToMultiHashTable<KxShellVtxToEdgTableElem, 1, 8> table;
};

// Topology tables of one shell, kept current by the shell while attached. Queries hand out
// the table's own storage, valid until the table next changes. Not thread-safe.
class KxShellSearchTable {
public:
    KxShellSearchTable();                            // 1024 buckets per table
    explicit KxShellSearchTable(long long nBucket);  // that many buckets per table
    ~KxShellSearchTable();                           // detaches itself first
    KxShellSearchTable(const KxShellSearchTable &) = delete;
    KxShellSearchTable &operator=(const KxShellSearchTable &) = delete;

    // Maintenance (the shell calls these)
    void SetShellPointer(const KxShell *shell);                               // the shell it serves, or null
    KXRESULT Prepare(void);                                                   // empties; KXERR while attached
    KXRESULT CleanUp(void);                                                   // the same as Prepare
    KXRESULT ResizeForShell(const KxShell &shell);                            // sizes the tables for the shell
    void EnableAutoResizing(int minSize, int maxSize);                        // limits in all tables
    void EnableAutoResizing(void);                                            // no limits in all tables
    KXRESULT AddVertex(const KxShell &shell, KxShellVertexHandle vtHd);       // registers a vertex
    KXRESULT DeleteVertex(const KxShell &shell, KxShellVertexHandle vtHd);    // unregisters a vertex
    KXRESULT AddPolygon(const KxShell &shell, KxShellPolygonHandle plHd);     // registers a polygon in every table, or in none (KXERR)
    KXRESULT DeletePolygon(const KxShell &shell, KxShellPolygonHandle plHd);  // unregisters a polygon
    KXRESULT ReplacePolygonLoop(const KxShell &shell, KxShellPolygonHandle plHd, int n,
                                const KxShellVertexHandle vt[]);  // a new loop for a polygon before the shell changes it; KXERR (old loop kept) without memory
    KXRESULT SelfDiagnostic(const KxShell &shell) const;          // checks every table, prints a report

    // Queries
    KxShellVertexHandle FindVertex(const KxShell &shell, unsigned int key) const;                                    // vertex of a key, or null
    KxShellPolygonHandle FindPolygon(const KxShell &shell, unsigned int key) const;                                  // polygon of a key, or null
    const KxShellVtxToPlgTableEntry *FindPolygonListByVertex(const KxShell &shell, KxShellVertexHandle vtHd) const;  // polygons at a vertex
    KXRESULT FindPolygonListByVertex(int &nPl, const KxShellPolygonHandle *&plHd, const KxShell &shell,
                                     KxShellVertexHandle vtHd) const;                    // the same as count and pointer
    int GetNumPolygonUsingVertex(const KxShell &shell, KxShellVertexHandle vtHd) const;  // polygons at a vertex
    const KxArray<KxShellPolygonHandle, 2> *FindPolygonListByEdge(const KxShell &shell, unsigned int key0, unsigned int key1) const;  // polygons along an edge
    const KxArray<KxShellPolygonHandle, 2> *FindPolygonListByEdge(const KxShell &shell, KxShellVertexHandle v0,
                                                                  KxShellVertexHandle v1) const;  // the same by vertices
    const KxArray<KxShellPolygonHandle, 2> *FindPolygonListByEdge(const KxShell &shell,
                                                                  const KxShellEdgToPlgTablePolygonList *edge) const;  // the same by entry
    KXRESULT FindPolygonListByEdge(int &nPl, const KxShellPolygonHandle *&plHd, const KxShell &shell, unsigned int key0,
                                   unsigned int key1) const;  // as count and pointer
    KXRESULT FindPolygonListByEdge(int &nPl, const KxShellPolygonHandle *&plHd, const KxShell &shell, KxShellVertexHandle v0,
                                   KxShellVertexHandle v1) const;  // as count and pointer
    KXRESULT FindPolygonListByEdge(int &nPl, const KxShellPolygonHandle *&plHd, const KxShell &shell,
                                   const KxShellEdgToPlgTablePolygonList *edge) const;                        // as count and pointer
    int GetNumPolygonUsingEdge(const KxShell &shell, unsigned int key0, unsigned int key1) const;             // polygons along an edge
    int GetNumPolygonUsingEdge(const KxShell &shell, KxShellVertexHandle v0, KxShellVertexHandle v1) const;   // the same by vertices
    int GetNumPolygonUsingEdge(const KxShell &shell, const KxShellEdgToPlgTablePolygonList *edge) const;      // the same by entry
    const KxShellVtxToEdgList *FindEdge(const KxShell &shell, KxShellVertexHandle vtHd) const;                // neighbours of a vertex, or null
    int GetNumEdge(const KxShell &shell) const;                                                               // number of edges
    KXRESULT RewindEdgeEnumHandle(const KxShell &shell, const KxShellEdgToPlgTablePolygonList *&edge) const;  // the first edge
    KXRESULT FindNextEdge(const KxShell &shell, const KxShellEdgToPlgTablePolygonList *&edge) const;          // the next edge (null: the first)
    KXRESULT GetEdge(const KxShell &shell, KxShellVertexHandle &v0, KxShellVertexHandle &v1,
                     const KxShellEdgToPlgTablePolygonList *edge) const;  // vertices of an edge
    KXRESULT GetEdge(const KxShell &shell, unsigned int &key0, unsigned int &key1,
                     const KxShellEdgToPlgTablePolygonList *edge) const;                                           // vertex keys of an edge
    KxShell::Edge GetEdge(const KxShell &shell, const KxShellEdgToPlgTablePolygonList *edge) const;                // vertices of an edge
    KxShellPolygonHandle GetNeighborPolygon(const KxShell &shell, KxShellPolygonHandle plHd, long edgeIdx) const;  // polygon across a side
    KxShellPolygonHandle GetNeighborPolygon(const KxShell &shell, KxShellPolygonHandle plHd, KxShellVertexHandle v0,
                                            KxShellVertexHandle v1) const;  // polygon across a side
    KXRESULT GetSharedEdge(KxShellVertexHandle &v0, KxShellVertexHandle &v1, const KxShell &shell, KxShellPolygonHandle pl0,
                           KxShellPolygonHandle pl1) const;                                                       // an edge two polygons share
    KXBOOL CheckPolygonNeighbor(KxShellPolygonHandle pl0, KxShellPolygonHandle pl1, const KxShell &shell) const;  // pl1 across a side of pl0
    KXBOOL CheckPolygonExist(const KxShell &shell, int nVt, const KxShellVertexHandle vtHd[]) const;              // a polygon of exactly these vertices
    template <int N>
    KXRESULT FindPolygonListByVertexList(KxArray<KxShellPolygonHandle, N> &result, const KxShell &shell, int nVt,
                                         const KxShellVertexHandle vtHd[]) const;  // polygons of exactly these vertices

private:
    KXRESULT AddLoop(const KxShell &shell, KxShellPolygonHandle plHd, int n, const KxShellVertexHandle vt[]);
    KXRESULT DeleteLoop(const KxShell &shell, KxShellPolygonHandle plHd, int n, const KxShellVertexHandle vt[]);
    KXRESULT CollectPolygonsOfVertexSet(KxArray<KxShellPolygonHandle, 16> &result, const KxShell &shell, int nVt, const KxShellVertexHandle vtHd[]) const;

    const KxShell *shell;  // the shell served; null while detached
    KxShellVtxToVtxTable vtxToVtx;
    KxShellVtxToEdgTable vtxToEdg;
    KxShellPlgToPlgTable plgToPlg;
    KxShellVtxToPlgTable vtxToPlg;
    KxShellEdgToPlgTable edgToPlg;
};

template <int N>
KXRESULT KxShellSearchTable::FindPolygonListByVertexList(KxArray<KxShellPolygonHandle, N> &result, const KxShell &shell, int nVt,
                                                         const KxShellVertexHandle vtHd[]) const
{
    KxArray<KxShellPolygonHandle, 16> found;
    const KXRESULT res = CollectPolygonsOfVertexSet(found, shell, nVt, vtHd);
    result.Set(found.GetN(), found.GetArray());
    return res;
}

#endif
