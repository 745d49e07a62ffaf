#ifndef KX_SHELL_KXSHELLEDGELIST_H
#define KX_SHELL_KXSHELLEDGELIST_H

#include "base/kxarray.h"
#include "base/kxdefs.h"
#include "base/kxlist.h"
#include "shell/kxshell.h"

// One edge of a shell: an unordered pair of vertices and the polygons that run along it.
class KxShellEdge {
public:
    int edId;                                 // 0-based position in creation order
    KxShellVertexHandle edVtHd[2];            // ends, in the direction of the polygon that created the edge
    KxArray<KxShellPolygonHandle, 1> edPlHd;  // polygons using the edge, in the order found (twice when used twice)
};

// A snapshot of the edges of one shell's live polygons: every distinct edge gets an id in
// the order it is first met and can be found again from its two ends or its id. It is not
// attached to the shell and does not follow later edits: rebuild after CleanUp.
// Threads: const lookups may run at once on a list nobody changes; Build, AddEdge and
// CleanUp need the list to themselves.
class KxShellEdgeList {
public:
    KxShellEdgeList();                             // empty, no shell
    KxShellEdgeList(const KxShellEdgeList &from);  // an independent copy (no index cache)
    KxShellEdgeList &operator=(const KxShellEdgeList &from) = delete;
    ~KxShellEdgeList();  // frees every edge

    KXRESULT CleanUp(void);                                                                                           // empties the list, forgets the shell
    KXRESULT Build(const KxShell &shell);                                                                             // adds the edges of all live polygons
    KXRESULT AddEdge(KxShellVertexHandle a, KxShellVertexHandle b, KxShellPolygonHandle plHd, const KxShell &shell);  // appends a new edge (a, b)

    KXRESULT LookUpEdge(const KxShellEdge *&edge, KxShellVertexHandle a, KxShellVertexHandle b, KXBOOL takeReverse) const;  // the edge (a, b), or null
    KXRESULT LookUpEdge(int &edId, KxShellVertexHandle a, KxShellVertexHandle b, KXBOOL takeReverse) const;                 // its id, or -1
    const KxShellEdge *GetEdge(int edId) const;                                                                             // the edge of an id, or null
    KXRESULT GetEdge(KxShellVertexHandle &a, KxShellVertexHandle &b, int edId) const;                                       // its ends; KXERR after a message
    int GetNumEdge(void) const;                                                                                             // number of edges

private:
    enum { NBUCKET = 16384 };  // fixed, whatever the shell's size
    typedef KxArray<KxShellEdge *, 1> Bucket;

    static unsigned int BucketOf(unsigned int keyA, unsigned int keyB);                         // (keyA + keyB) mod NBUCKET
    KxShellEdge *FindInBucket(unsigned int keyA, unsigned int keyB, KXBOOL takeReverse) const;  // first match in creation order
    KXRESULT AppendNode(KxList<KxShellEdge> *node);                                             // joins a node to the end of edgeList

    int nEdge;                      // number of edges = nodes of edgeList
    Bucket *edgeHash;               // NBUCKET buckets of non-owning pointers; null when it could not be allocated
    KxList<KxShellEdge> *edgeList;  // owned nodes in creation order; null when empty
    const KxShell *shell;           // the shell built from; null after construction and CleanUp
};

#endif
