#ifndef KX_SHELL_KXSHELL2DTESSELLATOR_H
#define KX_SHELL_KXSHELL2DTESSELLATOR_H

#include <vector>

#include "base/kxarray.h"
#include "base/kxdefs.h"
#include "base/kxfixedlengthtomultihashtable.h"
#include "base/kxlistallocator.h"
#include "base/kxlistcontainer.h"
#include "base/kxmatrix4x4.h"
#include "base/kxnocopyable.h"
#include "base/kxtextoutputstream.h"
#include "base/kxvec2.h"
#include "base/kxvec3.h"
#include "shell/kxshell2d.h"
#include "shell/kxshell2dlattice.h"
#include "shell/kxshell2dsearchtable.h"

class KxShell2dEarCutter;

// One triangle cut off by the tessellator: the start and end of the cut edge, then the apex.
// Since new edges keep the direction of the boundary loop, the corners follow the winding of
// the loop the cut edge belonged to.
class KxShell2dTessTriangle {
public:
    KxShell2dTessTriangle();  // no corners, as Initialize
    void Initialize();        // groupId -1

    KxShell2dVertexHandle vtHd[3];  // corners in the tessellated shell
    int groupId;                    // connected group, set by the debug writer; -1 none
};

// Cuts a planar region into triangles. The region is bounded by the edges of a KxShell2d:
// either a caller's shell (with a search table attached), which the tessellator edits but
// never deletes, or its own shell made from a list of points joined into one closed loop.
// Each RemoveEdge cuts one triangle off at a boundary edge, with the apex taken among the
// vertices near the edge through a cell lattice that the cuts keep current. Tessellate cuts
// a region bounded by a single loop ear by ear (KxShell2dEarCutter) when no quality rule is
// set, and refuses such a loop that encloses no area; otherwise, and for what the ears
// leave, it repeats RemoveEdge over all edges until nothing more can be cut. Optional
// quality rules: a minimum corner angle and the Delaunay condition. One thread at a time.
class KxShell2dTessellator : public KxNoCopyable {
public:
    typedef KxListItem<KxShell2dTessTriangle> TriangleItem;
    typedef KxListContainer<KxShell2dTessTriangle> TriangleList;
    typedef KxArray<KxShell2dVertexHandle, 1> VertexHandleList;

    KxShell2dTessellator();   // no shell, no rule
    ~KxShell2dTessellator();  // deletes an own shell and every triangle

    void Initialize();            // cleans the current shell; no triangles
    KXRESULT CreateOwnShell2d();  // own empty shell with a search table, unless in use; KXERR when the table cannot be attached
    void DeleteOwnShell2d();      // empties and drops the own shell, its table, lattice and triangles

    KXRESULT SetDomain(KxShell2d *shl, int nCell);  // a caller's shell (needs a search table); nCell 0: 100 per edge
    KXRESULT SetDomain(VertexHandleList &vtHdList, long nPoint,
                       const KxVec2 point[]);  // one closed loop through 2D points; entry i is point i's vertex (shared by equal points in a row)
    KXRESULT SetDomain(VertexHandleList &vtHdList, long nPoint, const KxVec3 point[]);  // the same through 3D points on their best-fit plane
    KXRESULT SetDomain(long nPoint, const KxVec2 point[]);                              // the loop without the vertex list
    KXRESULT SetDomain(long nPoint, const KxVec3 point[]);                              // the same through 3D points

    KXRESULT RemoveEdge(KxShell2dEdgeHandle edHd, int searchRange, KXBOOL allowSpecialCase);  // cuts one triangle off at the edge; KXERR when none can be
    int Tessellate(int searchRange, KXBOOL allowSpecialCase);                                 // ears of a single loop, else RemoveEdge passes; edges left uncut
    KXBOOL TriangleSatisfiesDelaunayCondition(const KxShell2dVertexHandle tri[3]) const;      // no listed vertex inside or on the circumcircle
    KXBOOL TriangleSatisfiesDelaunayCondition(KxShell2dVertexHandle vtHd1, KxShell2dVertexHandle vtHd2,
                                              KxShell2dVertexHandle vtHd3) const;  // the same with three arguments

    void SetMinimumAngleLimit(const double &angle);               // smallest corner allowed, radians; 0 switches it off
    void SetUseDelaunayCondition(KXBOOL use);                     // apexes must satisfy the Delaunay condition
    int MaxSearchRange() const;                                   // search range covering the whole lattice
    unsigned int GetSearchKey(KxShell2dVertexHandle vtHd) const;  // the vertex's search key in the current shell
    KxShell2d *GetShell2d() const;                                // the current shell, or null
    const KxShell2dSearchTable *GetShell2dSearchTable() const;    // its search table, or null
    const KxShell2dLattice *GetShell2dLattice() const;            // the lattice over the domain, made when not current
    const TriangleList &GetTriangleList() const;                  // triangles in the order they were cut off

    KXRESULT SaveSrf(const char *fn, const KxMatrix4x4 &mat);           // debug: triangles, remaining chains and groups as mesh text
    KXRESULT SaveSrf(KxTextOutputStream &out, const KxMatrix4x4 &mat);  // the same to a stream

private:
    // Two keys in place per bucket: the key sums of neighbouring triangles meet in pairs.
    typedef KxFixedLengthToMultiHashTable<TriangleItem *, 2, 2, long, 2> EdgeToTriangleTable;
    typedef KxFixedLengthToMultiHashTable<TriangleItem *, 3, 1, long, 2> CornerToTriangleTable;

    KXRESULT SetLoopDomain(VertexHandleList &vtHdList, long nPoint, const KxVec2 point2[], const KxVec3 point3[]);  // one of the point arrays
    KXRESULT AddLoop(VertexHandleList &vtHdList, long nPoint, const KxVec2 point2[], const KxVec3 point3[]);        // the loop's vertices and edges
    KXRESULT FailLoopDomain(VertexHandleList &vtHdList);                                                            // empties the loop and the own shell; KXERR
    KXRESULT CutAtCandidate(KxShell2dEdgeHandle edHd, KxShell2dVertexHandle apex, KXBOOL allowSpecialCase);         // every rule, then the cut
    KXBOOL FindSingleLoop(std::vector<KxShell2dVertexHandle> &loop,
                          std::vector<KxShell2dEdgeHandle> &edges) const;  // the edges as one closed loop, in order, with its vertices
    int TessellateLoop(const std::vector<KxShell2dVertexHandle> &loop, const std::vector<KxShell2dEdgeHandle> &edges);  // ear by ear; edges left
    KXRESULT ReplaceLoopEdges(const std::vector<KxShell2dVertexHandle> &loop, const std::vector<KxShell2dEdgeHandle> &edges,
                              const KxShell2dEarCutter &cutter);   // the loop's edges become what the ears left; KXERR, loop kept, without memory
    KXBOOL PassesRules(const KxShell2dVertexHandle tri[3]) const;  // angle, sides, repeat and Delaunay rules
    KXBOOL SatisfiesAngleLimit(const KxVec2 corner[3]) const;      // no corner sharper than minimumAngleLimit
    struct TriangleKeys;
    TriangleKeys KeysOf(const KxShell2dVertexHandle tri[3]) const;     // the search keys of its sides and corners
    TriangleItem *RecordTriangle(const KxShell2dVertexHandle tri[3]);  // in the list and both tables; null, none kept, without memory
    void ForgetTriangle(TriangleItem *item, int filed);                // out of the list and its first `filed` table entries
    void DropConsumedCorners(const KxShell2dVertexHandle tri[3]);      // corners the cut leaves outside go off the lattice
    KXRESULT EnsureLattice() const;                                    // makes the lattice over the shell when it is not current
    void ReleaseTriangles();                                           // empties the list and both tables

    double minimumAngleLimit;  // radians; 0 switches the rule off
    KXBOOL ownShell2d;         // shell2d and its table were made here
    KXBOOL useDelaunayCondition;
    EdgeToTriangleTable edgeTriTable;  // search keys of a side to the (at most two) triangles with it
    CornerToTriangleTable triTable;    // search keys of three corners to their triangle
    KxListAllocator<KxShell2dTessTriangle> triAllocator;
    TriangleList triList;                            // triangles in the order they were cut off
    KxShell2d ownShell;                              // the own shell while ownShell2d is set
    KxShell2dSearchTable ownSearchTable;             // attached to ownShell while ownShell2d is set
    KxShell2d *shell2d;                              // the shell whose domain is consumed
    const KxShell2dSearchTable *shell2dSearchTable;  // its attached search table
    mutable KxShell2dLattice shell2dLattice;         // over the domain, kept current by the cuts unless latticeStale
    mutable bool latticeStale = false;               // cuts of a loop's ears or a new loop left it to be made again
    long latticeCells = 0;                           // the cells it is made with
};

#endif
