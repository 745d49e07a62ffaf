#ifndef KX_SHELL_KXSHELL2DSEARCHTABLE_H
#define KX_SHELL_KXSHELL2DSEARCHTABLE_H

#include "base/kxarray.h"
#include "base/kxdefs.h"
#include "base/kxfixedlengthtomultihashtable.h"
#include "base/kxhashtable.h"
#include "base/kxlistallocator.h"

class KxShell2d;
class KxShell2dVertex;
class KxShell2dEdge;

typedef const KxListItem<KxShell2dVertex> *KxShell2dVertexHandle;
typedef const KxListItem<KxShell2dEdge> *KxShell2dEdgeHandle;
typedef KxArray<KxShell2dEdgeHandle, 2> KxShell2dEdgeHandleList;  // two in place: the edges at a vertex of a loop

// Vertex search key to the edges that end at the vertex; an edge from a vertex to itself is
// listed twice under it.
class KxShell2dVtxToEdgTable {
public:
    KxShell2dVtxToEdgTable();  // 128 empty buckets

    KXRESULT Prepare();                                                                 // empties the table, keeping its size
    KXRESULT EnableAutoResizing();                                                      // resizes with the load, no bounds
    void Reserve(long long nVertex);                                                    // buckets for that many vertices at once, unless it has them
    KXRESULT AddEdge(const KxShell2d &shl, KxShell2dEdgeHandle edHd);                   // lists the edge under both ends
    KXRESULT DeleteEdge(const KxShell2d &shl, KxShell2dEdgeHandle edHd);                // removes the edge from both ends
    const KxShell2dEdgeHandleList *GetVtxToEdgTable(KxShell2dVertexHandle vtHd) const;  // edges at a vertex, or null

private:
    KxFixedLengthToMultiHashTable<KxShell2dEdgeHandle, 1, 2, long, 1> table;  // a loop's two edges and its key in place
};

// Unordered pair of vertex search keys to the edges between the two vertices.
class KxShell2dEdgeFinder {
public:
    KxShell2dEdgeFinder();  // 128 empty buckets

    KXRESULT Prepare();                                                   // empties the table, keeping its size
    KXRESULT EnableAutoResizing();                                        // resizes with the load, no bounds
    void Reserve(long long nEdge);                                        // buckets for that many edges at once, unless it has them
    KXRESULT AddEdge(const KxShell2d &shl, KxShell2dEdgeHandle edHd);     // lists the edge under its pair of ends
    KXRESULT DeleteEdge(const KxShell2d &shl, KxShell2dEdgeHandle edHd);  // removes the edge from its pair
    const KxShell2dEdgeHandleList *FindEdge(KxShell2dVertexHandle vtHd1, KxShell2dVertexHandle vtHd2) const;  // edges between two vertices, or null

private:
    KxFixedLengthToMultiHashTable<KxShell2dEdgeHandle, 2, 2, long, 2> table;  // two keys in place: a loop's key sums meet in pairs
};

// Topology lookups of one KxShell2d in constant time: the edges at a vertex, the edges
// between two vertices, and the vertex or edge of a search key. The shell keeps an attached
// table current; it never owns it. One thread at a time.
class KxShell2dSearchTable {
public:
    KxShell2dSearchTable(const KxShell2dSearchTable &) = delete;
    KxShell2dSearchTable &operator=(const KxShell2dSearchTable &) = delete;
    KxShell2dSearchTable();  // empty, auto-resizing

    KXRESULT Prepare();                                                       // empties all four tables, keeping their sizes
    KXRESULT EnableAutoResizing();                                            // all four tables resize with the load
    void Reserve(long long nVertex, long long nEdge);                         // buckets for that many vertices and edges at once, unless they have them
    KXRESULT AddVertex(const KxShell2d &shl, KxShell2dVertexHandle vtHd);     // files the vertex's key
    KXRESULT DeleteVertex(const KxShell2d &shl, KxShell2dVertexHandle vtHd);  // removes the vertex's key
    KXRESULT AddEdge(const KxShell2d &shl, KxShell2dEdgeHandle edHd);         // files the edge's key, ends and pair
    KXRESULT DeleteEdge(const KxShell2d &shl, KxShell2dEdgeHandle edHd);      // removes the edge's key, ends and pair

    const KxShell2dEdgeHandleList *GetVtxToEdgTable(KxShell2dVertexHandle vtHd) const;                        // edges at a vertex, or null
    const KxShell2dEdgeHandleList *FindEdge(KxShell2dVertexHandle vtHd1, KxShell2dVertexHandle vtHd2) const;  // edges between two vertices, or null
    KxShell2dEdgeHandle FindEdge(unsigned int searchKey) const;                                               // edge of a search key, or null
    KxShell2dVertexHandle FindVertex(unsigned int searchKey) const;                                           // vertex of a search key, or null

private:
    KxShell2dVtxToEdgTable vtxToEdg;
    KxShell2dEdgeFinder edgeFinder;
    KxHashTable<KxShell2dEdgeHandle> edgeKeyTable;
    KxHashTable<KxShell2dVertexHandle> vtxKeyTable;
};

#endif
