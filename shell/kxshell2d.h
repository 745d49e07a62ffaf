#ifndef KX_SHELL_KXSHELL2D_H
#define KX_SHELL_KXSHELL2D_H

#include <stdio.h>

#include "base/kxdefs.h"
#include "base/kxeditarray.h"
#include "base/kxlistallocator.h"
#include "base/kxlistcontainer.h"
#include "base/kxmatrix4x4.h"
#include "base/kxnocopyable.h"
#include "base/kxplane.h"
#include "base/kxtextoutputstream.h"
#include "base/kxvec2.h"
#include "base/kxvec3.h"
#include "geometry/kxinsidetest.h"
#include "shell/kxshell2dsearchtable.h"

class KxShellVertex;
class KxShell2dLattice;
class KxTwoKeyStore;

// One vertex of a 2D shell: its 3D position and its position in the base plane's frame.
class KxShell2dVertex {
public:
    KxShell2dVertex();  // as Initialize
    void Initialize();  // origin, zero attributes, no mapped vertex

    KxVec3 pos;                                         // 3D position
    KxVec2 prjPos;                                      // position in the base plane's frame
    int refCount;                                       // edge ends at this vertex (a loop edge counts twice)
    int attrib1, attrib2, attrib3, attrib4;             // free for the shell's users
    KxEditArrayObjectHandle<KxShellVertex, 8> vtHdMap;  // mesh vertex this vertex stands for; null when none
    unsigned int searchKey;
    KxShell2dVertexHandle itemSelf;  // the vertex's own list item
    void *specialAttribute;          // data of a derived shell
};

// One straight edge of a 2D shell, from vtHd[0] to vtHd[1].
class KxShell2dEdge {
public:
    KxShell2dEdge();    // as Initialize
    void Initialize();  // zero attributes, flags and pointers

    KxShell2dVertexHandle vtHd[2];           // from and to
    int attrib1, attrib2, attrib3, attrib4;  // free for the shell's users
    void *attribPointer;                     // free pointer attribute
    unsigned int flags;                      // bit 0: virtual edge; other bits free
    unsigned int searchKey;
    KxShell2dEdgeHandle itemSelf;  // the edge's own list item
    void *specialAttribute;        // data of a derived shell
};

// A planar graph of vertices and straight edges on a base plane in 3D; every geometric
// question is answered in the plane's 2D frame. Vertices and edges are addressed by
// handles (pointers to list items that never move) and, through the list index, by ids.
// Several const operations refresh caches (2D positions, list indexes), so a shell is used
// by one thread at a time, even for reading.
class KxShell2d : public KxNoCopyable {
public:
    typedef KxShell2dVertexHandle VertexHandle;
    typedef KxShell2dEdgeHandle EdgeHandle;
    typedef KxEditArrayObjectHandle<KxShellVertex, 8> ShellVertexHandle;

    KxShell2d();           // empty, identity projection
    virtual ~KxShell2d();  // CleanUp, then frees the list storage; virtual, as the attribute hooks are

    virtual KXRESULT AttachSpecialAttributeToNewVertex(KxShell2dVertex &vtx, VertexHandle vtHd);  // after a vertex is made
    virtual KXRESULT AttachSpecialAttributeToNewEdge(KxShell2dEdge &edg, EdgeHandle edHd);        // after an edge is made
    virtual KXRESULT DetachSpecialAttributeBeforeDeletingVertex(KxShell2dVertex &vtx);            // before a vertex goes
    virtual KXRESULT DetachSpecialAttributeBeforeDeletingEdge(KxShell2dEdge &edg);                // before an edge goes

    void CleanUp();                     // removes everything; base plane reset
    void Encache() const;               // index tables for direct id lookups
    void CollectGarbage() const;        // frees allocator blocks with no live item
    void CleanUpVertexEdgeStore();      // nothing to clean in this shell
    unsigned int GetUniqueSearchKey();  // the next search key

    void SetBasePlane(const KxPlane &pln);                  // new base plane; 2D positions become stale
    KXRESULT AutoComputeBasePlane();                        // best-fit plane of all vertices as base plane
    void SetNoTransformation();                             // identity projection; 2D = (x, y) of 3D
    KXRESULT ComputeProjection() const;                     // refreshes stale 2D positions
    const KxPlane &GetBasePlane() const;                    // the base plane
    const KxMatrix4x4 &GetProjectionMatrix() const;         // base-plane frame to world
    KXRESULT ComputeBoundingBox() const;                    // makes the 2D and 3D box caches; KXERR with no vertex
    KXRESULT GetBoundingBox(KxVec2 &mn, KxVec2 &mx) const;  // the 2D box, made when stale; zeros and KXERR when empty

    VertexHandle AddVertexH(const KxVec3 &pos, int attrib1 = 0);                 // new vertex at a 3D position; null on failure
    VertexHandle AddVertexH(const KxVec2 &pos, int attrib1 = 0);                 // new vertex at a 2D position, 3D (x, y, 0)
    int AddVertex(const KxVec3 &pos, int attrib1 = 0);                           // id of a new vertex, or -1
    KXRESULT DeleteVertex(VertexHandle vtHd);                                    // refused while an edge uses it
    KXRESULT SetVertexPosition(VertexHandle vtHd, const KxVec3 &pos);            // 3D position (2D refreshed when current)
    KXRESULT SetVertexPosition(VertexHandle vtHd, const KxVec2 &pos);            // 2D position only
    int GetNumVertex() const;                                                    // number of vertices
    VertexHandle FindNextVertex(VertexHandle vtHd) const;                        // next in list order; null gives the first
    void RewindVtxPtr();                                                         // vertex cursor to the first vertex
    VertexHandle StepVtxPtr();                                                   // vertex at the cursor; null (and rewound) at the end
    int GetVtIdFromHandle(VertexHandle vtHd) const;                              // id, or -1 for another list's item
    VertexHandle GetVertexHandleFromId(int id) const;                            // handle, or null out of range
    KxListItem<KxShell2dVertex> *GetVertexPointerFromHandle(VertexHandle vtHd);  // the item, modifiable

    const KxVec3 &GetVertexPosition(VertexHandle vtHd) const;                   // 3D position (origin for null)
    const KxVec3 &GetVertexPosition(int id) const;                              // 3D position (origin for a bad id)
    const KxVec2 &GetProjectedVertexPosition(VertexHandle vtHd) const;          // stored 2D position, not refreshed
    KXRESULT GetProjectedVertexPosition(KxVec2 &pos, VertexHandle vtHd) const;  // refreshed 2D position
    KXRESULT GetProjectedVertexPosition(KxVec2 &pos, int id) const;             // refreshed 2D position by id
    int GetVertexReferenceCount(VertexHandle vtHd) const;                       // edge ends at the vertex
    int GetVertexReferenceCount(int id) const;                                  // the same by id
    int GetVertexAttrib1(VertexHandle vtHd) const;                              // attribute 1 (0 for null)
    int GetVertexAttrib2(VertexHandle vtHd) const;                              // attribute 2
    int GetVertexAttrib3(VertexHandle vtHd) const;                              // attribute 3
    int GetVertexAttrib4(VertexHandle vtHd) const;                              // attribute 4
    int GetVertexAttrib1(int id) const;                                         // attribute 1 by id (0 for a bad id)
    int GetVertexAttrib2(int id) const;                                         // attribute 2 by id
    int GetVertexAttrib3(int id) const;                                         // attribute 3 by id
    int GetVertexAttrib4(int id) const;                                         // attribute 4 by id
    KXRESULT SetVertexAttrib1(VertexHandle vtHd, int a);                        // sets attribute 1
    KXRESULT SetVertexAttrib2(VertexHandle vtHd, int a);                        // sets attribute 2
    KXRESULT SetVertexAttrib3(VertexHandle vtHd, int a);                        // sets attribute 3
    KXRESULT SetVertexAttrib4(VertexHandle vtHd, int a);                        // sets attribute 4
    KXRESULT SetVertexAttrib1(int id, int a);                                   // sets attribute 1 by id
    KXRESULT SetVertexAttrib2(int id, int a);                                   // sets attribute 2 by id
    KXRESULT SetVertexAttrib3(int id, int a);                                   // sets attribute 3 by id
    KXRESULT SetVertexAttrib4(int id, int a);                                   // sets attribute 4 by id
    ShellVertexHandle GetVtHdMap(VertexHandle vtHd) const;                      // mapped mesh vertex (null handle for null)
    KXRESULT SetVtHdMap(VertexHandle vtHd, ShellVertexHandle shlVtHd);          // sets the mapped mesh vertex
    unsigned int GetSearchKey(VertexHandle vtHd) const;                         // the vertex's search key (0 for null)
    void *GetSpecialAttributeVertex(VertexHandle vtHd);                         // derived shell's data, null for null
    const void *GetSpecialAttributeVertex(VertexHandle vtHd) const;             // the same, read-only

    EdgeHandle AddEdgeH(VertexHandle vtHd1, VertexHandle vtHd2);                                    // new edge from, to; null on failure
    int AddEdge(int vtId1, int vtId2);                                                              // id of a new edge, or -1
    KXRESULT DeleteEdge(EdgeHandle edHd);                                                           // removes the edge
    KXRESULT DeleteEdge(int edId);                                                                  // removes the edge by id
    int GetNumEdge() const;                                                                         // number of edges
    EdgeHandle FindNextEdge(EdgeHandle edHd) const;                                                 // next in list order; null gives the first
    EdgeHandle FindPrevEdge(EdgeHandle edHd) const;                                                 // previous; null gives the last
    void RewindEdgePtr();                                                                           // edge cursor to the first edge
    EdgeHandle StepEdgePtr();                                                                       // edge at the cursor; null (and rewound) at the end
    int GetEdIdFromHandle(EdgeHandle edHd) const;                                                   // id, or -1 for another list's item
    EdgeHandle GetEdgeHandleFromId(int id) const;                                                   // handle, or null out of range
    KxListItem<KxShell2dEdge> *GetEdgePointerFromHandle(EdgeHandle edHd);                           // the item, modifiable
    KXRESULT GetEdgeVertexHandle(VertexHandle &vtHd1, VertexHandle &vtHd2, EdgeHandle edHd) const;  // the two ends
    KXRESULT GetEdgeVertexId(int &vtId1, int &vtId2, int edId) const;                               // ids of the two ends
    int GetEdgeAttrib1(EdgeHandle edHd) const;                                                      // attribute 1 (0 for null)
    int GetEdgeAttrib2(EdgeHandle edHd) const;                                                      // attribute 2
    int GetEdgeAttrib3(EdgeHandle edHd) const;                                                      // attribute 3
    int GetEdgeAttrib4(EdgeHandle edHd) const;                                                      // attribute 4
    int GetEdgeAttrib1(int id) const;                                                               // attribute 1 by id (0 for a bad id)
    int GetEdgeAttrib2(int id) const;                                                               // attribute 2 by id
    int GetEdgeAttrib3(int id) const;                                                               // attribute 3 by id
    int GetEdgeAttrib4(int id) const;                                                               // attribute 4 by id
    KXRESULT SetEdgeAttrib1(EdgeHandle edHd, int a);                                                // sets attribute 1
    KXRESULT SetEdgeAttrib2(EdgeHandle edHd, int a);                                                // sets attribute 2
    KXRESULT SetEdgeAttrib3(EdgeHandle edHd, int a);                                                // sets attribute 3
    KXRESULT SetEdgeAttrib4(EdgeHandle edHd, int a);                                                // sets attribute 4
    KXRESULT SetEdgeAttrib1(int id, int a);                                                         // sets attribute 1 by id
    KXRESULT SetEdgeAttrib2(int id, int a);                                                         // sets attribute 2 by id
    KXRESULT SetEdgeAttrib3(int id, int a);                                                         // sets attribute 3 by id
    KXRESULT SetEdgeAttrib4(int id, int a);                                                         // sets attribute 4 by id
    void *GetEdgeAttribPointer(EdgeHandle edHd) const;                                              // free pointer (null for null)
    KXRESULT SetEdgeAttribPointer(EdgeHandle edHd, void *ptr);                                      // sets the free pointer
    unsigned int GetEdgeFlag(EdgeHandle edHd) const;                                                // flag word (0 for null)
    KXRESULT SetEdgeFlag(EdgeHandle edHd, unsigned int flags);                                      // sets the flag word
    KXBOOL GetEdgeVirtualFlag(EdgeHandle edHd) const;                                               // the edge does not bound the region
    KXRESULT SetEdgeVirtualFlag(EdgeHandle edHd, KXBOOL isVirtual);                                 // KXTRUE marks it virtual, else real
    unsigned int GetSearchKey(EdgeHandle edHd) const;                                               // the edge's search key (0 for null)
    void *GetSpecialAttributeEdge(EdgeHandle edHd);                                                 // derived shell's data, null for null
    const void *GetSpecialAttributeEdge(EdgeHandle edHd) const;                                     // the same, read-only
    KXBOOL CheckNeighborEdge(VertexHandle vtHd[3], EdgeHandle edHd1, EdgeHandle edHd2) const;       // two edges sharing one vertex, in e1's order
    KXBOOL CheckNeighborEdge(int vtId[3], int edId1, int edId2) const;                              // the same by ids

    // 2D shell files: the .s2d format and a mesh-text dump for inspection.
    KXRESULT SaveS2d(const char *fn) const;           // writes the .s2d file; KXERR when it cannot be written
    KXRESULT SaveS2d(KxTextOutputStream &out) const;  // the .s2d text to a stream
    KXRESULT LoadS2d(const char *fn);                 // replaces the content by a .s2d file's; KXERR when it cannot be read
    KXRESULT LoadS2d(FILE *fp, const char *source);   // the same from an open file; messages name source
    KXRESULT SaveSrf(const char *fn) const;           // debug: vertices, edges as two-vertex faces, in mesh text
    KXRESULT SaveSrf(KxTextOutputStream &out) const;  // the same to a stream

    // Cutting one triangle off the region bounded by the edges, each cut with its removability
    // test, and putting a triangle back. A lattice given (it may be null) is kept current.
    KXBOOL CheckEdgeVertexTriangleIsRemovable(EdgeHandle edHd, VertexHandle vtHd,
                                              const KxShell2dLattice *ltc) const;                                    // triangle (edge start, edge end, vertex)
    KXRESULT RemoveEdgeVertexTriangle(EdgeHandle edHd, VertexHandle vtHd, KXBOOL skipCheck, KxShell2dLattice *ltc);  // cut at one edge with an existing apex
    KXBOOL CheckEdgeEdgeTriangleIsRemovable(EdgeHandle edHd1, EdgeHandle edHd2, KXBOOL allowSpecialCase,
                                            const KxShell2dLattice *ltc) const;  // triangle of two edges sharing one vertex
    KXRESULT RemoveEdgeEdgeTriangle(EdgeHandle edHd1, EdgeHandle edHd2, KXBOOL skipCheck, KXBOOL allowSpecialCase,
                                    KxShell2dLattice *ltc);  // cut at two neighbouring edges
    KXBOOL CheckThreeEdgeTriangleIsRemovable(EdgeHandle edHd1, EdgeHandle edHd2, EdgeHandle edHd3,
                                             const KxShell2dLattice *ltc) const;  // triangle whose three sides are edges
    KXRESULT RemoveThreeEdgeTriangle(EdgeHandle edHd1, EdgeHandle edHd2, EdgeHandle edHd3, KXBOOL skipCheck,
                                     KxShell2dLattice *ltc);  // removes a triangle bounded by three edges
    KXBOOL CheckEdgeNewVertexTriangleIsRemovable(EdgeHandle edHd, const KxVec3 &pos,
                                                 const KxShell2dLattice *ltc) const;  // triangle of an edge and a point not yet a vertex
    KXRESULT RemoveEdgeNewVertexTriangle(EdgeHandle edHd, const KxVec3 &pos, KXBOOL skipCheck, KxShell2dLattice *ltc);  // cut with a new apex vertex at pos
    KXBOOL TestAllVertexExcluded(const VertexHandle tri[3], const KxShell2dLattice *ltc) const;  // no other vertex inside or on the triangle
    KXBOOL TestAllVertexExcluded(VertexHandle vtHd1, VertexHandle vtHd2, const KxVec2 &p3,
                                 const KxShell2dLattice *ltc) const;                                            // the same with a free third corner
    KXRESULT RemoveTriangle(const VertexHandle tri[3], KxShell2dLattice *ltc, const KxTwoKeyStore *constEdge);  // puts a triangle back; needs a search table
    KXRESULT FixLatticeAfterRemovingTriangle(KxShell2dLattice &ltc, VertexHandle vtHd1, VertexHandle vtHd2,
                                             VertexHandle vtHd3) const;  // inside cells under a removed triangle become outside
    KXRESULT FixLatticeAfterUndoingTriangle(KxShell2dLattice &ltc, VertexHandle vtHd1, VertexHandle vtHd2,
                                            VertexHandle vtHd3) const;  // outside cells under a restored triangle become inside

    KXRESULT BuildSearchTable(KxShell2dSearchTable &table) const;  // fills a table from the shell; KXERR, table empty, without memory
    KXRESULT AttachSearchTable(KxShell2dSearchTable *table);       // attaches and fills; KXERR, none attached, when one is or the fill fails
    KXRESULT DetachSearchTable();                                  // KXERR when none is attached
    const KxShell2dSearchTable *GetSearchTable() const;            // the attached table, or null

    // Geometric queries on the 2D positions (each brings the projection up to date first).
    // A lattice given to them only narrows the candidate edges; null means every edge. The
    // crossings, chains and connected edges answer KXERR when memory runs out, and their
    // lists then stay as they were.
    KXSIDE CheckInsidePolygon(const KxVec2 &p, KXBOOL watch) const;  // ray vote over the real edges: inside, outside, boundary or a tie
    KXSIDE CheckInsidePolygon(const KxVec3 &p) const;                // the same for a 3D point taken into the base plane's frame
    KXRESULT ShootFiniteRay(KxArray<KxVec2> &crs, KxShell2dEdgeHandleList &crsEdg, const KxVec2 &p1, const KxVec2 &p2, const KxShell2dLattice *ltc,
                            VertexHandle exclude1, VertexHandle exclude2) const;  // crossings of segment p1p2, edges at an excluded vertex skipped
    KXRESULT ShootFiniteRay(KxArray<KxVec2> &crs, const KxVec2 &p1, const KxVec2 &p2, const KxShell2dLattice *ltc, VertexHandle exclude1,
                            VertexHandle exclude2) const;  // the same without the edge list
    KXRESULT ShootFiniteRay(KxArray<KxVec3> &crs, KxShell2dEdgeHandleList &crsEdg, const KxVec3 &p1, const KxVec3 &p2,
                            const KxShell2dLattice *ltc) const;  // crossings of a 3D segment, returned in 3D
    KXRESULT ShootFiniteRay(KxArray<KxVec3> &crs, const KxVec3 &p1, const KxVec3 &p2, const KxShell2dLattice *ltc) const;  // the same without the edge list
    KXRESULT ShootInfiniteRay(KxArray<KxVec2> &crs, KxShell2dEdgeHandleList &crsEdg, const KxVec2 &org, const KxVec2 &dir, const KxShell2dLattice *ltc,
                              VertexHandle exclude1, VertexHandle exclude2) const;  // crossings of the half-line from org along dir; KXERR for an empty shell
    KXRESULT ShootInfiniteRay(KxArray<KxVec3> &crs, KxShell2dEdgeHandleList &crsEdg, const KxVec3 &org, const KxVec3 &dir,
                              const KxShell2dLattice *ltc) const;  // the same for a 3D half-line, returned in 3D
    KXRESULT
    MakeEdgeChain(KxArray<EdgeHandle, 16> &chainEdg, KxArray<VertexHandle, 16> &chainVtx, EdgeHandle edHd0,
                  const double &angleLimit) const;  // run of edges through two-edge vertices turning less than the limit (radians); needs a search table
    KXRESULT FindConnectedEdge(KxArray<EdgeHandle, 16> &connected,
                               EdgeHandle edHd0) const;                      // every edge reachable through shared vertices, edHd0 first; needs a search table
    KXBOOL CheckEdgeIntersection(EdgeHandle edHd1, EdgeHandle edHd2) const;  // the edges cross or touch; never when they share a vertex
    KXBOOL CheckSelfIntersection(const KxShell2dLattice *ltc) const;         // some two edges cross
    double GetCosineCornerAngle(VertexHandle vtHd) const;                    // cosine of the corner at a two-edge vertex; 0 otherwise or without a search table
    KXBOOL TestTriHasNonZeroArea(const KxVec2 tri[3]) const;                 // no side shorter than tol, no corner within tol of the opposite line
    KXBOOL TestTriHasNonZeroArea(const VertexHandle tri[3]) const;           // the same for three vertices
    KXBOOL TestTriHasNonZeroArea(VertexHandle vtHd1, VertexHandle vtHd2, const KxVec2 &p3) const;      // the same for two vertices and a point
    double GetEdgeSquareLength(EdgeHandle edHd) const;                                                 // squared 2D length (0 for null)
    double GetEdgeLength(EdgeHandle edHd) const;                                                       // 2D length (0 for null)
    const KxVec2 &GetEdgeVector(KxVec2 &vec, EdgeHandle edHd) const;                                   // to end minus from end in 2D, into vec (zero for null)
    KXRESULT MoveVertexAndUpdateLattice(VertexHandle vtHd, KxShell2dLattice &ltc, const KxVec2 &pos);  // new 2D position, the lattice's lists kept current

private:
    typedef KxListItem<KxShell2dVertex> VertexItem;
    typedef KxListItem<KxShell2dEdge> EdgeItem;

    VertexItem *CreateVertex();                        // a fresh vertex item with the hook called
    EdgeItem *CreateEdge();                            // a fresh edge item with the hook called
    KXRESULT DestroyVertex(VertexHandle vtHd);         // hook and removal, no bookkeeping
    KXRESULT DestroyEdge(EdgeHandle edHd);             // hook and removal, no bookkeeping
    KxShell2dVertex *Vertex(VertexHandle vtHd) const;  // the record of one of this shell's vertices, or null
    KxShell2dEdge *Edge(EdgeHandle edHd) const;        // the record of one of this shell's edges, or null
    KxShell2dVertex *VertexById(int id) const;         // the record by id, or null with the id messages
    KxShell2dEdge *EdgeById(int id) const;             // the record by id, or null with the id messages
    KxVec2 ProjectPoint(const KxVec3 &pos) const;      // 2D position of a 3D point by the current matrix
    KXBOOL IsOwnEdge(EdgeHandle edHd) const;           // a non-null edge of this shell
    KXBOOL IsOwnVertex(VertexHandle vtHd) const;       // a non-null vertex of this shell

    mutable int projectionReady;  // the stored 2D positions agree with the matrix
    mutable KxListAllocator<KxShell2dVertex> vtxAllocator;
    mutable KxListAllocator<KxShell2dEdge> edgAllocator;
    mutable KxListContainer<KxShell2dVertex> vtxList;
    mutable KxListContainer<KxShell2dEdge> edgList;
    KxPlane basePlane;
    KxMatrix4x4 projectionMatrix;  // base-plane frame to world
    unsigned int searchKeySeed;
    mutable int bboxReady;
    mutable KxVec2 bbx2Min, bbx2Max;    // box of the 2D positions
    mutable KxVec3 bbx3Min, bbx3Max;    // box of the 3D positions
    KxShell2dSearchTable *searchTable;  // attached table, not owned
};

#endif
