#ifndef KX_SHELL_KXSHELL_H
#define KX_SHELL_KXSHELL_H

#include <stdio.h>
#include <atomic>
#include <functional>
#include <mutex>

#include "base/kxarray.h"
#include "base/kxcolor.h"
#include "base/kxdefs.h"
#include "base/kxeditarray.h"
#include "base/kxhashtable.h"
#include "base/kxmatrix4x4.h"
#include "base/kxplane.h"
#include "base/kxvec3.h"
#include "geometry/kxinsidetest.h"
#include "shell/kxhastextmetadata.h"

class KxKeyStore;
class KxShellSearchTable;
class KxShellReadSrfVariable;  // state of a mesh-text read in progress
class KxTextOutputStream;
class KxShellSpecialAttribute;  // data of a derived shell; the shell never looks into it
class KxShell;
class KxShellVertex;
class KxShellPolygon;
struct KxShellRepairFlipDirectionInfo;
class KxShellPolygonStore;
class KxShellLattice;
class KxShellOctree;

typedef KxEditArrayObjectHandle<KxShellVertex, 8> KxShellVertexHandle;
typedef KxEditArrayObjectHandle<KxShellPolygon, 8> KxShellPolygonHandle;

// Number of constructed vertex and polygon records (whole segments count, not live items).
extern long long KxShellItemMemoryLeakTracker;

// What vertices and polygons share: five free integers for algorithms (zero after creation)
// and a pointer for derived shells. The pointer comes first, so that a derived record's first
// 4-byte field fills the space after the integers (a vertex's key, a polygon's colour).
class KxShellItem {
protected:
    KxShellSpecialAttribute *specialAttribute;  // not owned

public:
    KxShellItem();                                              // zeroed, counted in the tracker
    KxShellItem(const KxShellItem &from);                       // copy, counted in the tracker
    KxShellItem &operator=(const KxShellItem &from) = default;  // copies every field
    ~KxShellItem();                                             // uncounted; reports a count that reaches or passes 0

    void Initialize(void);                                           // zero attributes, null special attribute
    void CopyAttribute(const KxShellItem &from);                     // the five free attributes only
    KXRESULT SetSpecialAttribute(KxShellSpecialAttribute *attr);     // stores the pointer
    KxShellSpecialAttribute *GetSpecialAttribute(void);              // the pointer
    const KxShellSpecialAttribute *GetSpecialAttribute(void) const;  // the pointer
    void SpecialAttributeDetached(void);                             // nulls the pointer

    int freeAttribute0, freeAttribute1, freeAttribute2, freeAttribute3, freeAttribute4;
};

class KxShellVertex : public KxShellItem {
public:
    KxShellVertex();                          // zero attributes and reference count
    void Initialize(void);                    // zero attributes and reference count, null special attribute
    unsigned int GetSearchKey(void) const;    // copy of the key made at creation
    KXRESULT IncrementReferenceCount(void);   // one more use
    KXRESULT DecrementReferenceCount(void);   // one use less; KXERR with a message below 0
    KXRESULT SetPosition(const KxVec3 &pos);  // stored position (before the shell matrix)
    KXRESULT SetNormal(const KxVec3 &nom);    // stored vertex normal
    const KxVec3 &GetPosition(void) const;    // stored position
    const KxVec3 &GetNormal(void) const;      // stored vertex normal
    int GetReferenceCount(void) const;        // uses by live polygons
    KXRESULT SetReferenceCount(int n);        // sets the use count

    KxEditArrayObjectHandle<KxShellVertex, 8> Mapper(const KxShell &shell) const;          // where the shell maps this vertex (null: nowhere)
    KXRESULT SetMapper(KxShell &shell, KxEditArrayObjectHandle<KxShellVertex, 8> toVtHd);  // maps it there (null: removes the mapping)

private:
    friend class KxShell;
    unsigned int searchKey = 0x7FFFFFFF;
    KxVec3 position;     // in the shell's own coordinates
    int referenceCount;  // entries of live polygons' vertex lists naming this vertex
    KxVec3 normal;
};

class KxShell;

class KxShellPolygon : public KxShellItem {
public:
    KxShellPolygon();                                                     // grey, zero normal, no vertex
    void Initialize(void);                                                // as constructed
    KXRESULT SetNormal(const KxVec3 &nom);                                // stored normal (shell coordinates)
    const KxVec3 &GetNormal(void) const;                                  // stored normal
    KXRESULT SetColor(const KxColor &col);                                // colour
    const KxColor &GetColor(void) const;                                  // colour
    int GetNumVertex(void) const;                                         // length of the vertex loop
    const KxShellVertexHandle *GetVertexArray(void) const;                // the loop
    KxShellVertexHandle GetVertexHandle(int i) const;                     // the i-th vertex (null out of range)
    int GetVertexId(const KxShell &shell, int i) const;                   // cached id of the i-th vertex, or -1
    KXRESULT SetVertexList(int n, const KxShellVertexHandle hd[]);        // replaces the loop
    KXRESULT SetVertexList(const KxShell &shell, int n, const int id[]);  // replaces the loop by vertex ids
    void Invert(void);                                                    // reverses the loop, negates the normal

private:
    friend class KxShell;
    KxColor color;  // first: it fills the space after KxShellItem's integers
    KxVec3 normal;
    KxArray<KxShellVertexHandle, 4, int> vertexList;  // an int count, as GetNumVertex gives: 8 bytes less a polygon
};

// A polygon mesh: vertices and polygons in edit arrays, addressed by handles, each with a
// search key unique within the shell (shared with the metadata), soft deletion (freeze and
// melt), an optional placement matrix through which positions are read, and an optional
// attached search table kept current on every topological change.
// Threads: operations that only read records may run on several threads while nobody edits
// the shell, and so may GetBoundingBox, which fills its cache under a lock; Encache, Decache,
// the id lookups' caches, the step cursors and attaching or detaching a table need the shell
// to themselves.
class KxShell : public KxHasTextMetaData {
public:
    typedef KxShellVertexHandle VertexHandle;
    typedef KxShellPolygonHandle PolygonHandle;
    typedef KxPair<VertexHandle, VertexHandle> Edge;

    // Filter of polygons and edges for algorithms that take one.
    class Condition {
    public:
        virtual KXBOOL TestPolygon(const KxShell &shell, PolygonHandle plHd) const = 0;             // keep the polygon
        virtual KXBOOL TestEdge(const KxShell &shell, VertexHandle v0, VertexHandle v1) const = 0;  // keep the edge
    };
    class PassAll : public Condition {
    public:
        KXBOOL TestPolygon(const KxShell &, PolygonHandle) const override { return KXTRUE; }            // always
        KXBOOL TestEdge(const KxShell &, VertexHandle, VertexHandle) const override { return KXTRUE; }  // always
    };

    // Range over live items; stepping also works backwards (direction -1).
    template <class H>
    class ItemIterator {
    public:
        ItemIterator(const KxShell *shell, H h);
        H operator*() const { return current; }  // the current item
        ItemIterator &operator++();              // one step in the direction
        bool operator==(const ItemIterator &o) const { return shell == o.shell && current == o.current; }
        bool operator!=(const ItemIterator &o) const { return !(*this == o); }
        int dir = 1;  // 1 forward, -1 backward

    private:
        const KxShell *shell;
        H prev, current, next;
    };
    class VertexEnumerator {
    public:
        explicit VertexEnumerator(const KxShell *shell) : shell(shell) {}
        ItemIterator<VertexHandle> begin() const;  // the first live vertex
        ItemIterator<VertexHandle> end() const;    // past the last
    private:
        const KxShell *shell;
    };
    class PolygonEnumerator {
    public:
        explicit PolygonEnumerator(const KxShell *shell) : shell(shell) {}
        ItemIterator<PolygonHandle> begin() const;  // the first live polygon
        ItemIterator<PolygonHandle> end() const;    // past the last
    private:
        const KxShell *shell;
    };

    KxShell();                                   // empty shell
    KxShell(const KxShell &from);                // a copy (no search table)
    virtual ~KxShell();                          // detaches the search table
    KxShell &operator=(const KxShell &from);     // CopyFrom
    KXRESULT CopyFrom(const KxShell &from);      // copies live items, metadata, matrix; KXERR, the shell left empty, without memory
    void MoveFrom(KxShell &from);                // takes over items, keys, counter, metadata, matrix
    void CleanUp(void);                          // removes everything; keys restart at 1
    void CleanUpVertexPolygonStore(void) const;  // nothing to do
    void CollectGarbage(void) const;             // nothing to do

    // Hooks of derived shells; the shell's own do nothing.
    virtual KXRESULT AttachSpecialAttributeToNewVertex(KxShellVertex &vtx, VertexHandle vtHd);     // after creation
    virtual KXRESULT AttachSpecialAttributeToNewPolygon(KxShellPolygon &plg, PolygonHandle plHd);  // after creation
    virtual KXRESULT DetachSpecialAttributeBeforeDeletingVertex(KxShellVertex &vtx);               // before discarding
    virtual KXRESULT DetachSpecialAttributeBeforeDeletingPolygon(KxShellPolygon &plg);             // before discarding

    // Creation
    VertexHandle CreateVertex(void);                              // a reset vertex slot (first half of AddVertexH)
    VertexHandle AddVertexH(const KxVec3 &pos);                   // a new vertex at a position seen through the matrix
    int AddVertex(const KxVec3 &pos);                             // AddVertexH; returns the vertex count - 1
    PolygonHandle CreatePolygon(void);                            // a reset polygon slot (first half of AddPolygonH)
    PolygonHandle AddPolygonH(int n, const VertexHandle vtHd[]);  // a new polygon on vertex handles
    PolygonHandle AddPolygonH(int n, const int vtId[]);           // a new polygon on vertex ids
    PolygonHandle AddPolygonVertexH(int n, const KxVec3 pos[]);   // new vertices and a polygon on them; null and none made on failure
    PolygonHandle AddPolygonVertex(int n, const KxVec3 pos[], int fa4, const int fa4Value[]);  // the same, marking attributes 3 and 4
    int AddPolygonVertex(int n, const KxVec3 pos[]);                                           // AddPolygonVertexH; returns the polygon count - 1, or -1

    // Modification
    KXRESULT ModifyVertexPosition(VertexHandle vtHd, const KxVec3 &pos);                        // position seen through the matrix
    KXRESULT ModifyVertexPosition(int vtId, const KxVec3 &pos);                                 // id form
    KXRESULT ModifyPolygon(PolygonHandle plHd, int n, const VertexHandle vtHd[]);               // replaces the vertex loop
    KXRESULT ModifyPolygon(PolygonHandle plHd, const KxConstArrayMask<VertexHandle> &vtHd);     // replaces the vertex loop
    KXRESULT ModifyPolygon(int plId, int n, const int vtId[]);                                  // id form
    KXRESULT SetPolygonVertex(PolygonHandle plHd, int n, const VertexHandle vtHd[]);            // ModifyPolygon
    KXRESULT SetPolygonVertex(PolygonHandle plHd, const KxConstArrayMask<VertexHandle> &vtHd);  // ModifyPolygon
    KXRESULT SetPolygonVertex(int plId, int n, const int vtId[]);                               // id form
    KXRESULT SetNormalOfPolygon(PolygonHandle plHd, const KxVec3 &nom);                         // normal seen through the matrix
    KXRESULT SetNormalOfPolygon(int plId, const KxVec3 &nom);                                   // id form
    KXRESULT SetColorOfPolygon(PolygonHandle plHd, const KxColor &col);                         // colour
    KXRESULT SetColorOfPolygon(int plId, const KxColor &col);                                   // id form
    KXRESULT InvertPolygon(PolygonHandle plHd);                                                 // reverses the loop and the normal
    KXRESULT InvertPolygon(int plId);                                                           // id form
    void SetMatrix(const KxMatrix4x4 &mat);                                                     // places the shell
    void GetMatrix(KxMatrix4x4 &mat) const;                                                     // the placement (identity when never set)
    void SetTrustPolygonNormal(KXBOOL trust);                                                   // queries take stored normals
    KXBOOL TrustPolygonNormal(void) const;                                                      // whether they do

    // Deletion and soft deletion
    KXRESULT DeleteVertex(VertexHandle vtHd);          // deletes an unused vertex
    KXRESULT DeleteVertex(int vtId);                   // id form
    KXRESULT DeletePolygon(PolygonHandle plHd);        // deletes a polygon
    KXRESULT DeletePolygon(int plId);                  // id form
    KXRESULT FreezeVertex(VertexHandle vtHd);          // hides an unused vertex
    KXRESULT FreezePolygon(PolygonHandle plHd);        // hides a polygon
    KXRESULT MeltVertex(VertexHandle vtHd);            // restores a frozen vertex
    KXRESULT MeltPolygon(PolygonHandle plHd);          // restores a frozen polygon
    KXRESULT DeleteFrozenVertex(VertexHandle vtHd);    // discards a frozen vertex
    KXRESULT DeleteFrozenPolygon(PolygonHandle plHd);  // discards a frozen polygon
    KXRESULT DisposeFrozenVertex(void);                // discards every frozen vertex
    KXRESULT DisposeFrozenPolygon(void);               // discards every frozen polygon

    // Access
    KxShellVertex *GetVertex(VertexHandle vtHd);                                                      // live record, or null after a message
    const KxShellVertex *GetVertex(VertexHandle vtHd) const;                                          // live record, or null after a message
    KxShellVertex *GetVertex(int vtId);                                                               // id form
    const KxShellVertex *GetVertex(int vtId) const;                                                   // id form
    KxShellPolygon *GetPolygon(PolygonHandle plHd);                                                   // live record, or null after a message
    const KxShellPolygon *GetPolygon(PolygonHandle plHd) const;                                       // live record, or null after a message
    KxShellPolygon *GetPolygon(int plId);                                                             // id form
    const KxShellPolygon *GetPolygon(int plId) const;                                                 // id form
    KXRESULT GetVertexPosition(KxVec3 &pos, VertexHandle vtHd) const;                                 // position through the matrix
    KXRESULT GetVertexPosition(KxVec3 &pos, int vtId) const;                                          // id form
    KXRESULT GetVertexListOfPolygon(int &nVtx, const VertexHandle *&vtHd, PolygonHandle plHd) const;  // the loop in place
    KXRESULT GetPolygon(int &nVtx, const VertexHandle *&vtHd, PolygonHandle plHd) const;              // the loop in place
    KXRESULT GetPolygonMaybeFrozen(int &nVtx, const VertexHandle *&vtHd, PolygonHandle plHd) const;   // loop of a live or frozen polygon
    const VertexHandle *GetVertexListOfPolygon(PolygonHandle plHd) const;                             // the loop, or null
    KXRESULT GetVertexListOfPolygon(VertexHandle vtHd[], long maxNVtx, PolygonHandle plHd) const;     // copies the loop
    KXRESULT GetVertexListOfPolygon(KxVec3 vtx[], long maxNVtx, PolygonHandle plHd) const;            // positions of the loop
    KXRESULT GetVertexListOfPolygon(KxVec3 vtx[], long maxNVtx, int plId) const;                      // id form
    template <int N>
    KXRESULT GetVertexListOfPolygon(KxArray<KxVec3, N> &vtx, PolygonHandle plHd) const;  // positions of the loop
    KXRESULT GetVertexListOfPolygon(int vtId[], long maxNVtx, int plId) const;           // ids of the loop
    int GetPolygonNumVertex(PolygonHandle plHd) const;                                   // length of the loop
    int GetNumVertexOfPolygon(PolygonHandle plHd) const;                                 // length of the loop
    int GetNumVertexOfPolygon(int plId) const;                                           // id form
    int GetVertexReferenceCount(VertexHandle vtHd) const;                                // uses of a vertex, -1 after a message
    int GetVertexReferenceCount(int vtId) const;                                         // id form
    long long GetNumVertex(void) const;                                                  // live vertices
    long long GetNumPolygon(void) const;                                                 // live polygons
    KXBOOL IsFrozen(VertexHandle vtHd) const;                                            // frozen vertex
    KXBOOL IsFrozen(PolygonHandle plHd) const;                                           // frozen polygon

    // Identity
    unsigned int GetSearchKey(VertexHandle vtHd) const;              // key of a live vertex, else 0x7FFFFFFF
    unsigned int GetSearchKey(PolygonHandle plHd) const;             // key of a live polygon, else 0x7FFFFFFF
    unsigned int GetSearchKeyMaybeFrozen(VertexHandle vtHd) const;   // key of a live or frozen vertex
    unsigned int GetSearchKeyMaybeFrozen(PolygonHandle plHd) const;  // key of a live or frozen polygon
    unsigned int GetUniqueSearchKey(void);                           // a fresh key from the shell's counter
    void RewindSearchKey(void);                                      // the counter restarts at 1
    int GetVertexIdFromHandle(VertexHandle vtHd) const;              // cached id, or -1
    int GetPolygonIdFromHandle(PolygonHandle plHd) const;            // cached id, or -1
    VertexHandle GetVertexHandleFromId(long id) const;               // the vertex of an id, or null
    PolygonHandle GetPolygonHandleFromId(long id) const;             // the polygon of an id, or null
    void Encache(void) const;                                        // fills both index caches
    void Decache(void) const;                                        // drops both index caches
    KXRESULT ValidateVtId(int n, const int vtId[]) const;            // every id below the vertex count
    KXRESULT ValidatePlId(int n, const int plId[]) const;            // every id within 0 .. polygon count - 1

    // Enumeration
    VertexHandle FindNextVertex(VertexHandle vtHd) const;     // next live vertex (null: the first)
    VertexHandle FindPrevVertex(VertexHandle vtHd) const;     // previous live vertex (null: the last)
    PolygonHandle FindNextPolygon(PolygonHandle plHd) const;  // next live polygon (null: the first)
    PolygonHandle FindPrevPolygon(PolygonHandle plHd) const;  // previous live polygon (null: the last)
    void RewindVtxPtr(void) const;                            // cursor to the start
    VertexHandle StepVtxPtr(void) const;                      // cursor to the next vertex
    void RewindPlgPtr(void) const;                            // cursor to the start
    PolygonHandle StepPlgPtr(void) const;                     // cursor to the next polygon
    VertexEnumerator AllVertex(void) const;                   // range over live vertices
    VertexHandle FindNextItem(VertexHandle vtHd) const;       // FindNextVertex
    PolygonHandle FindNextItem(PolygonHandle plHd) const;     // FindNextPolygon
    VertexHandle FindPrevItem(VertexHandle vtHd) const;       // FindPrevVertex
    PolygonHandle FindPrevItem(PolygonHandle plHd) const;     // FindPrevPolygon
    PolygonEnumerator AllPolygon(void) const;                 // range over live polygons

    // Walks split between threads: polygon handles are the slots below the slot count (live,
    // frozen or deleted), and FindNextPolygon starts after any of them.
    long long GetPolygonSlotCount(void) const;                                   // slots in use
    PolygonHandle FindNextPolygon(PolygonHandle plHd, long long slotEnd) const;  // FindNextPolygon, null from slot slotEnd on

    // Geometric measures; every position is read through the matrix. A bad handle is
    // reported and gives the neutral result (origin, 0, -1, KXERR, white or null handles).
    KxVec3 GetCenter(int n, const VertexHandle vtHd[]) const;                                           // average of the positions (bad vertices skipped)
    KxVec3 &GetCenterOfVertexGroup(KxVec3 &cen, int n, const VertexHandle vtHd[]) const;                // the same into cen
    KxVec3 GetCenter(VertexHandle v0, VertexHandle v1) const;                                           // midpoint; the origin for a bad vertex
    KxVec3 GetCenter(const Edge &edge) const;                                                           // midpoint of an edge
    KxVec3 &GetCenterOfEdge(KxVec3 &cen, VertexHandle v0, VertexHandle v1) const;                       // midpoint into cen
    KxVec3 &GetCenterOfTriangle(KxVec3 &cen, VertexHandle v0, VertexHandle v1, VertexHandle v2) const;  // centroid into cen
    KxVec3 &GetCenterOfPolygon(KxVec3 &cen, PolygonHandle plHd) const;                                  // average of the loop into cen
    KxVec3 GetCenter(PolygonHandle plHd) const;                                                         // average of the loop
    KxVec3 GetShellCenter(void) const;                                                                  // average of all live vertices
    KxVec3 GetBoundingBoxCenter(void) const;                                                            // centre of the shell's box

    double GetEdgeSquareLength(VertexHandle v0, VertexHandle v1) const;               // squared distance; 0 for a bad vertex
    double GetEdgeSquareLength(const VertexHandle edVtHd[2]) const;                   // the same of a pair
    double GetEdgeSquareLength(const Edge &edge) const;                               // the same of an edge
    double GetEdgeLength(VertexHandle v0, VertexHandle v1) const;                     // distance; 0 for a bad vertex
    double GetEdgeLength(const VertexHandle edVtHd[2]) const;                         // the same of a pair
    double GetEdgeLength(const Edge &edge) const;                                     // the same of an edge
    double ComputeEdgeLength(VertexHandle v0, VertexHandle v1) const;                 // distance
    double GetEdgeLength(int n, const VertexHandle vtHd[]) const;                     // length of the open chain
    double ComputeEdgeLength(int n, const VertexHandle vtHd[]) const;                 // length of the open chain
    double GetLoopLength(int n, const VertexHandle vtHd[]) const;                     // length of the closed loop
    double GetLength(const KxConstArrayMask<VertexHandle> &vtHd, KXBOOL loop) const;  // chain, closed when loop
    double GetEdgeLength(PolygonHandle plHd, int edIdx) const;                        // side edIdx of the loop; 0 outside 0 .. n-1
    double GetPolygonEdgeLength(PolygonHandle plHd, int edIdx) const;                 // side edIdx taken modulo n
    Edge GetPolygonEdge(PolygonHandle plHd, int edIdx) const;                         // side edIdx; null handles outside 0 .. n-1

    double GetPointToVertexDistance(const KxVec3 &pos, VertexHandle vtHd) const;        // 0 for a bad vertex
    double GetVertexToPointDistance(VertexHandle vtHd, const KxVec3 &pos) const;        // 0 for a bad vertex
    double GetPointToVertexSquareDistance(const KxVec3 &pos, VertexHandle vtHd) const;  // 0 for a bad vertex
    double GetVertexToPointSquareDistance(VertexHandle vtHd, const KxVec3 &pos) const;  // 0 for a bad vertex

    double GetPolygonArea(PolygonHandle plHd) const;    // area (vector area when not planar)
    double GetAreaOfPolygon(PolygonHandle plHd) const;  // GetPolygonArea
    double ComputeTotalArea(void) const;                // sum over the live polygons
    double ComputeVolume(void) const;                   // signed enclosed volume; > 0 facing outward

    void GetBoundingBox(KxVec3 &mn, KxVec3 &mx) const;                                              // box of all live vertices (cached)
    void GetBoundingBox(KxVec3 bbx[2]) const;                                                       // the same, bbx[0] minimum
    void GetBoundingBox(KxVec3 &mn, KxVec3 &mx, int n, const VertexHandle vtHd[]) const;            // box of listed vertices
    void GetBoundingBox(KxVec3 &mn, KxVec3 &mx, const KxConstArrayMask<VertexHandle> &vtHd) const;  // box of listed vertices
    void GetBoundingBox(KxVec3 bbx[2], int n, const VertexHandle vtHd[]) const;                     // box of listed vertices
    void GetBoundingBox(KxVec3 bbx[2], const KxConstArrayMask<VertexHandle> &vtHd) const;           // box of listed vertices
    double GetBoundingBoxDiagonalLength(void) const;                                                // diagonal of the shell's box

    double ComputeDihedralAngle(PolygonHandle pl0, PolygonHandle pl1) const;  // radians between the normals read back
    double ComputeAngleCos(const VertexHandle vtHd[3]) const;                 // cosine of the turn at the middle vertex
    double ComputeMinimumAngleCos(int n, const VertexHandle vtHd[]) const;    // cosine of the loop's smallest corner
    double ComputeMinimumAngleCos(PolygonHandle plHd) const;                  // the same of a polygon

    KXRESULT GetNormalOfPolygon(KxVec3 &nom, PolygonHandle plHd) const;       // stored normal through the matrix
    KXRESULT GetNormalOfPolygon(KxVec3 &nom, int plId) const;                 // id form
    KXRESULT GetNormal(KxVec3 &nom, PolygonHandle plHd) const;                // GetNormalOfPolygon
    KxVec3 GetNormal(PolygonHandle plHd) const;                               // the normal; the origin for a bad polygon
    KXRESULT GetColorOfPolygon(KxColor &col, PolygonHandle plHd) const;       // stored colour
    KXRESULT GetColorOfPolygon(KxColor &col, int plId) const;                 // id form
    KXRESULT GetColor(KxColor &col, PolygonHandle plHd) const;                // GetColorOfPolygon
    KxColor GetColor(PolygonHandle plHd) const;                               // the colour; white for a bad polygon
    KXRESULT GetAverageNormalAtVertex(KxVec3 &nom, VertexHandle vtHd) const;  // unit mean of the normals around; needs the search table

    double GetHeightOfPolygon(PolygonHandle plHd, const VertexHandle baseEdVtHd[2]) const;                        // farthest vertex from the base line
    KXRESULT GetArbitraryInsidePointOfPolygonOnPlane(KxVec3 &pos, PolygonHandle plHd, const KxPlane &pln) const;  // midpoint of the two crossings
    int GetMaxNumVertexOfPolygon(void) const;                                                                     // longest loop among the live polygons
    KxArray<KxVec3> GetMultiVertexPosition(const KxConstArrayMask<VertexHandle> &vtHd) const;                     // positions in order (origin when bad)
    int GetPolygonEdgeIndex(int n, const VertexHandle vtHd[], VertexHandle v0, VertexHandle v1) const;            // first side joining v0, v1; -1
    int GetPolygonEdgeIndex(PolygonHandle plHd, const Edge &edge) const;                                          // the same in a polygon
    int GetPolygonEdgeIndex(PolygonHandle plHd, const VertexHandle edVtHd[2]) const;                              // the same in a polygon
    int GetPolygonEdgeIndex(PolygonHandle plHd, VertexHandle v0, VertexHandle v1) const;                          // the same in a polygon
    KXBOOL IsPolygonUsingVertex(PolygonHandle plHd, VertexHandle vtHd) const;                                     // the vertex is in the loop
    KXBOOL IsPolygonUsingEdgePiece(PolygonHandle plHd, const VertexHandle edVtHd[2]) const;                       // a side joins the two vertices

    // Normals from geometry and grouping by normal; the grouping needs the search table.
    KXRESULT AutoComputeNormal(PolygonHandle plHd, KXBOOL replace, KXBOOL ignoreSide);                              // unit normal of the loop stored
    KXRESULT AutoComputeNormalAll(KXBOOL replace, KXBOOL ignoreSide);                                               // the same for every live polygon
    KXRESULT AutoComputeVertexNormalAll(KXBOOL weightByAngle);                                                      // vertex normals from the polygon normals
    KXRESULT ComputeNormalOfPolygonFromGeometry(KxVec3 &nom, PolygonHandle plHd) const;                             // unit normal of the loop, not stored
    KXRESULT MakePolygonKeyNormalPairFromGeometry(KxPair<unsigned int, KxVec3> &keyNom, PolygonHandle plHd) const;  // key and that normal
    KXRESULT MakePolygonKeyNormalPairListFromGeometry(KxArray<KxPair<unsigned int, KxVec3>> &keyNom, int n,
                                                      const PolygonHandle plHd[]) const;  // one pair per polygon
    KXRESULT GetPolygonGroupByNormalSimilarity(KxArray<PolygonHandle, 16> &group, PolygonHandle seed, const KxKeyStore *exclude,
                                               const double &cosThr) const;  // connected polygons near the seed's normal
    KXRESULT GetCircumferentialAngleOfPolygonGroup(double &minAngle, VertexHandle &minVtHd, double &maxAngle, VertexHandle &maxVtHd, const KxVec3 &o,
                                                   const KxVec3 &axis, int nPl, const PolygonHandle plHd[]) const;  // angular spread about an axis

    // Mesh text files (".srf"); the lists, when given, receive the bright polygons and round vertices
    KXRESULT LoadSrf(const char *fn, KxArray<PolygonHandle> *brightPolygon = nullptr,
                     KxArray<VertexHandle> *roundVertex = nullptr);  // empties, then reads a file
    KXRESULT LoadSrf(FILE *fp, KxArray<PolygonHandle> *brightPolygon = nullptr,
                     KxArray<VertexHandle> *roundVertex = nullptr);  // empties, then reads an open file
    KXRESULT MergeSrf(const char *fn, KxArray<PolygonHandle> *brightPolygon = nullptr, KxArray<VertexHandle> *roundVertex = nullptr);  // adds a file
    KXRESULT MergeSrf(FILE *fp, KxArray<PolygonHandle> *brightPolygon = nullptr, KxArray<VertexHandle> *roundVertex = nullptr);        // adds an open file
    KXRESULT SaveSrf(const char *fn, long long nBright, const PolygonHandle brightPolygon[], long long nRound,
                     const VertexHandle roundVertex[]) const;  // writes a file
    KXRESULT SaveSrf(KxTextOutputStream &out, long long nBright, const PolygonHandle brightPolygon[], long long nRound,
                     const VertexHandle roundVertex[]) const;  // writes to a stream
    KXRESULT BeginReadSrf(void);                               // empties the shell and starts a line-by-line read
    KXRESULT BeginMergeSrf(void);                              // starts a line-by-line read that adds
    KXRESULT ReadSrfOneLine(const char *line, KxArray<PolygonHandle> *brightPolygon = nullptr,
                            KxArray<VertexHandle> *roundVertex = nullptr);  // one line; KXERR when not accepted
    KXRESULT EndReadSrf(void);                                              // ends the read, keeping what was read

    // Exchange mesh files: ".msh" nodes and elements, ".ms3" vertices and faces, the Dat and
    // Tri forms. Readers keep what they made before a failure; writers count in nSkipped
    // the polygons the format cannot hold.
    KXRESULT MergeMsh(const char *fn);                      // adds the mesh of an ".msh" file
    KXRESULT LoadMsh(const char *fn);                       // empties, then MergeMsh
    KXRESULT SaveMsh(int &nSkipped, const char *fn) const;  // writes triangles and quadrilaterals as an ".msh" file
    KXRESULT MergeMs3(const char *fn);                      // adds the mesh of an ".ms3" file
    KXRESULT LoadMs3(const char *fn);                       // empties, then MergeMs3
    KXRESULT SaveMs3(int &nSkipped, const char *fn) const;  // writes triangles and quadrilaterals as an ".ms3" file
    KXRESULT MergeDat(const char *fn);                      // adds the mesh of a Dat file
    KXRESULT LoadDat(const char *fn);                       // empties, then MergeDat
    KXRESULT LoadTri(const char *fn);                       // adds the mesh of a Tri file (does not empty)

    // STL files, ASCII and binary (kxshellstl.cpp). The writers visit polygons in shell order,
    // split those that are not triangles and count in nSkipped the ones that could not be
    // split; a null solid name writes the default title. The binary file holds the triangles
    // first, then the pieces of split polygons. The reader tells the two forms apart by their
    // first 1024 bytes, joins corners that lie within KxTolerance of a vertex it made earlier
    // in the same read, and colours every polygon white with the file's normal. A damaged or
    // cut-short file keeps what could be read and gives KXERR with a message naming the file;
    // a file that cannot be opened or is neither form changes nothing.
    KXRESULT SaveStl(int &nSkipped, FILE *fp, const char *solidName) const;           // ASCII to an open file; KXERR when a write failed
    KXRESULT SaveStl(int &nSkipped, const char *fn, const char *solidName) const;     // ASCII to a new file; KXERR when it cannot be written
    KXRESULT SaveStl(FILE *fp, const char *solidName) const;                          // the same, count discarded
    KXRESULT SaveStl(const char *fn, const char *solidName) const;                    // the same, count discarded
    KXRESULT SaveBinStl(int &nSkipped, FILE *fp, const char *solidName) const;        // binary to an open file; KXERR when a write failed
    KXRESULT SaveBinStl(int &nSkipped, const char *fn, const char *solidName) const;  // binary to a new file; KXERR when it cannot be written
    KXRESULT SaveBinStl(FILE *fp, const char *solidName) const;                       // the same, count discarded
    KXRESULT SaveBinStl(const char *fn, const char *solidName) const;                 // the same, count discarded
    KXRESULT MergeStl(const char *fn);                                                // adds the file's triangles
    KXRESULT LoadStl(const char *fn);                                                 // empties once the file is known STL, then reads

    // Vertex mapping and coincident-vertex merging (kxshellmerge.cpp). The mapping joins a
    // vertex (by search key) to another vertex of the shell; a merge maps every group of
    // coincident vertices onto the one with the smallest handle, rewrites the polygons onto the
    // survivors and deletes the others, counting in nDeleted the vertices really deleted.
    VertexHandle FindVertexMapping(const KxShellVertex *vtx) const;                        // the vertex's target, or null
    VertexHandle FindVertexMapping(VertexHandle vtHd) const;                               // the same by handle
    KXRESULT AddVertexMapping(VertexHandle vtHd, VertexHandle toVtHd);                     // sets or replaces (null target: removes)
    KXRESULT AddVertexMapping(const KxShellVertex *vtx, VertexHandle toVtHd);              // the same by record
    void ResetVertexMapping(void);                                                         // empties the mapping (one bucket)
    KXRESULT MakeVertexMappingToDeleteVertexAtTheSamePositionByKdTree(const double &tol);  // maps vertices within tol per coordinate
    KXRESULT DeleteVertexAtTheSamePositionByKdTree(int &nDeleted, const double &tol);      // that mapping, then rewrite and delete
    KXRESULT DeleteVertexAtTheSamePosition(int &nDeleted, int nx, int ny, int nz);         // same-cell vertices closer than KxTolerance
    KXRESULT DeleteVertexAtTheSamePosition(int nx, int ny, int nz);                        // the same, count discarded

    // Editing polygons as a whole (kxshelledit.cpp)
    KXRESULT Triangulate(KxArray<PolygonHandle> &newPlHd, PolygonHandle plHd, KXBOOL deleteSource);  // triangles on the polygon's vertices
    static KXBOOL EliminateHangnail(int &nVt, VertexHandle vtHd[]);                                  // removes one out-and-back spike
    static KXBOOL BlendPolygonVtId(int &nVt, VertexHandle vtHd[], int capacity, int nVtA, const VertexHandle vtHdA[], int nVtB,
                                   const VertexHandle vtHdB[]);                                       // joins two loops along their first shared edge
    KXRESULT CheckPotentialPolygon(long nVt, const VertexHandle vtHd[], const double &cosThr) const;  // short edges, straight corners, repeated edges
    KXRESULT OmitPolygonAfterBlend(void);  // joins pieces of one source polygon after a boolean (at most 257 joins; kxshellblend.cpp)

    // Orientation repair (kxshellorientation.cpp): makes polygons that share an edge run it in
    // opposite directions and their normals agree with their loops, listing every polygon it
    // turns over in inverted (emptied first). Both need the search table; both borrow the
    // polygons' free attribute 4 and restore it. KXOK when every polygon was reached.
    KXRESULT RepairPolygonOrientationAssumingClosedShell(KxArray<PolygonHandle> &inverted);                            // seeds oriented by ray parity
    KXRESULT RepairPolygonOrientationAssumingClosedShell(void);                                                        // the same, list discarded
    KXRESULT RepairPolygonOrientationBasedOnNormal(KxArray<PolygonHandle> &inverted);                                  // seeds oriented by their stored normals
    KXRESULT RepairPolygonOrientationBasedOnNormal(void);                                                              // the same, list discarded
    KXBOOL FindRepairFlipDirectionOfOneReliablePolygon(KxArray<PolygonHandle> &inverted, PolygonHandle plHd);          // orients one polygon by its ray
    KXRESULT RecursivelyRepairFlipDirection(int &nDone, KxArray<PolygonHandle> &inverted, PolygonHandle plHd);         // spreads its orientation
    KXRESULT AddNeighborToList(KxArray<KxShellRepairFlipDirectionInfo, 4096> &todo, PolygonHandle plHd) const;         // pushes unmarked neighbours
    KXRESULT RepairFlipDirectionOfOnePolygon(KxArray<PolygonHandle> &inverted, KxShellRepairFlipDirectionInfo &info);  // agrees with the edge
    KXBOOL IsOverlappingPolygon(PolygonHandle plHd) const;                                                             // another polygon uses the same vertices

    // Octree of the solid's inside and outside (kxshelloctree.cpp)
    KXRESULT BuildOctree(KxShellOctree &oct, int nLevel, double bbxScale) const;  // replaces the octree's tree; KXERR when out of memory

    // Search table
    KXRESULT AttachSearchTable(KxShellSearchTable *table) const;  // registers the shell with a table
    KXRESULT DetachSearchTable(void) const;                       // forgets the table
    const KxShellSearchTable *GetSearchTable(void) const;         // the attached table, or null

    // Special attributes
    KxShellSpecialAttribute *GetSpecialAttributeVertex(VertexHandle vtHd);                           // of a live vertex
    const KxShellSpecialAttribute *GetSpecialAttributeVertex(VertexHandle vtHd) const;               // of a live vertex
    KxShellSpecialAttribute *GetSpecialAttributePolygon(PolygonHandle plHd);                         // of a live polygon
    const KxShellSpecialAttribute *GetSpecialAttributePolygon(PolygonHandle plHd) const;             // of a live polygon
    const KxShellSpecialAttribute *GetSpecialAttributeVertexMaybeFrozen(VertexHandle vtHd) const;    // of a live or frozen vertex
    const KxShellSpecialAttribute *GetSpecialAttributePolygonMaybeFrozen(PolygonHandle plHd) const;  // of a live or frozen polygon
    KXRESULT SetSpecialAttributeVertex(VertexHandle vtHd, KxShellSpecialAttribute *attr);            // stores the pointer
    KXRESULT SetSpecialAttributePolygon(PolygonHandle plHd, KxShellSpecialAttribute *attr);          // stores the pointer

    // Free attribute 4 as a scratch mark
    KXRESULT SaveFreeAttribute4OfVertex(KxArray<int> &saved) const;                                  // attribute 4 of live vertices
    KXRESULT SaveFreeAttribute4OfPolygon(KxArray<int> &saved) const;                                 // attribute 4 of live polygons
    KXRESULT RestoreFreeAttribute4OfVertex(const KxArray<int> &saved) const;                         // writes them back in order
    KXRESULT RestoreFreeAttribute4OfPolygon(const KxArray<int> &saved) const;                        // writes them back in order
    KXRESULT RestoreFreeAttribute4OfVertex(int n, const KxPair<VertexHandle, int> saved[]) const;    // last pair first
    KXRESULT RestoreFreeAttribute4OfPolygon(int n, const KxPair<PolygonHandle, int> saved[]) const;  // last pair first
    KXRESULT ClearFreeAttribute4OfVertex(int value);                                                 // every live vertex := value
    KXRESULT ClearFreeAttribute4OfPolygon(int value);                                                // every live polygon := value
    KXRESULT SaveFreeAttribute4OfVertexAndNeighbor(KxArray<KxPair<VertexHandle, int>, 64> &saved, int n, const VertexHandle vtHd[],
                                                   int value) const;  // marks vertices and their neighbours
    KXRESULT SaveFreeAttribute4OfPolygonAndNeighbor(KxArray<KxPair<PolygonHandle, int>, 64> &saved, int n, const PolygonHandle plHd[],
                                                    int value) const;  // marks polygons and their neighbours

    // Ray, inside and nearest-polygon queries. Positions, points and directions are in the
    // frame of the shell's matrix. These only read the shell (ShootInfiniteRay through the
    // guarded box cache) and may run on several threads at once while nobody edits it, except
    // IsStarShape, which borrows the vertices' free attribute 4 (saved and restored) and is
    // single-thread: it needs the shell to itself.
    struct PolygonAndPosition {
        PolygonHandle plHd;  // null when nothing was found
        KxVec3 pos;          // the point found on it
    };
    KXBOOL GetTrustedNormalOfPolygon(KxVec3 &nom, PolygonHandle plHd) const;  // stored normal when trusted and not zero
    KXSIDE CountRayIntersection(int &nItsc, const KxVec3 &org, const KxVec3 &vec, const KxShellPolygonStore *limitToThese, const KxShellPolygonStore *exclude,
                                KXBOOL watch) const;  // side by the parity of ray crossings
    KXSIDE CountRayIntersection(int &nItsc, const KxVec3 &org, const KxVec3 &vec, PolygonHandle plHdSkip,
                                KXBOOL watch) const;  // the same, skipping one polygon
    KXSIDE CountRayIntersection(int &nItsc, const KxVec3 &org, const KxVec3 &vec, int plIdSkip,
                                KXBOOL watch) const;  // the same, skipping a polygon id (negative: none)
    KXSIDE CheckInsideSolid(const KxVec3 &pos, const KxShellPolygonStore *limitToThese, const KxShellPolygonStore *exclude,
                            KXBOOL watch) const;                                                            // side of a point against a closed shell
    PolygonAndPosition FindNearestPolygonWithPrecisionFlag(const KxVec3 &pos, KXBOOL highPrecision) const;  // nearest polygon and the nearest point on it
    PolygonAndPosition FindNearestPolygon(const KxVec3 &pos) const;                                         // the same, plain projection
    PolygonAndPosition FindNearestPolygonHighPrecision(const KxVec3 &pos) const;                            // the same, best-fit planes and refined projection
    KXBOOL ImproveNearestPointOnPolygon(KxVec3 &nearPos, double &bestDist2, KXBOOL &first, PolygonHandle plHd, const KxVec3 &pos,
                                        KXBOOL highPrecision) const;  // a point of the polygon strictly nearer than bestDist2 (any, when first)
    KXBOOL ShootSegmentAtPolygon(KxVec3 &crs, PolygonHandle plHd, const KxVec3 &p1,
                                 const KxVec3 &p2) const;                              // segment crosses the polygon strictly between its ends
    PolygonHandle ShootRayH(KxVec3 &crs, const KxVec3 &org, const KxVec3 &vec) const;  // nearest polygon on org .. org + vec, or null
    int ShootRay(KxVec3 &crs, const KxVec3 &org, const KxVec3 &vec) const;             // its id, or -1
    void ShootRay(KxArray<KxVec3> &crs, const KxVec3 &org, const KxVec3 &vec) const;   // every crossing of org .. org + vec
    KXRESULT ShootFiniteRay(KxArray<KxVec3> &crs, KxArray<PolygonHandle> &plHd, const KxVec3 &p1,
                            const KxVec3 &p2) const;  // every crossing of p1 .. p2 with its polygon; KXERR, lists kept, without memory
    KXBOOL ClipRayByBoundingBox(KxVec3 &p1, KxVec3 &p2, const KxVec3 &org, const KxVec3 &vec) const;  // part of the ray inside the grown bounding box
    KXRESULT ShootInfiniteRay(KxArray<KxVec3> &crs, KxArray<PolygonHandle> &plHd, const KxVec3 &org, const KxVec3 &vec) const;  // every crossing ahead of org
    PolygonAndPosition FindFirstIntersection(const KxVec3 &org, KxVec3 vec) const;    // nearest crossing ahead of org, or null with org
    KXBOOL IsStarShape(const KxVec3 &pos) const;                                      // every vertex and edge seen from pos (single thread)
    KxVec3 &GetArbitraryInsidePointOfPolygon(KxVec3 &pos, PolygonHandle plHd) const;  // some point inside a polygon

    // Segment and ray queries through a lattice built over this shell, which tests only the
    // polygons of the cells around the segment; a null lattice, or one over another shell,
    // tests every polygon. Thread rules as above.
    KXRESULT ShootFiniteRay(KxArray<KxVec3> &crs, KxArray<PolygonHandle> &plHd, const KxVec3 &p1, const KxVec3 &p2,
                            const KxShellLattice *ltc) const;  // every crossing of p1 .. p2 with its polygon; KXERR, lists kept, without memory
    KXRESULT ShootInfiniteRay(KxArray<KxVec3> &crs, KxArray<PolygonHandle> &plHd, const KxVec3 &org, const KxVec3 &vec,
                              const KxShellLattice *ltc) const;  // every crossing ahead of org

protected:
    KxShellVertex *GetVertexRecordForChange(VertexHandle vtHd) const;     // live record or null, message of a changing use
    KxShellPolygon *GetPolygonRecordForChange(PolygonHandle plHd) const;  // live record or null, with the message
    void ReleaseVertices(const KxShellPolygon &plg);                      // lowers the counts of a loop
    void AcquireVertices(const KxShellPolygon &plg);                      // raises the counts of a loop
    void GrowBoundingBox(const KxVec3 &pos);                              // widens a valid box cache
    KXRESULT FailCopy(void);                                              // CopyFrom's end without memory: message, empty shell, KXERR
    KXRESULT ReadSrfFile(FILE *fp, const char *source, KXBOOL merge, KxArray<PolygonHandle> *brightPolygon,
                         KxArray<VertexHandle> *roundVertex);                           // LoadSrf and MergeSrf
    KXRESULT ReadStlFile(const char *fn, const std::function<void(void)> &emptyFirst);  // MergeStl; emptyFirst (when set) runs once the file is known STL
    void MapEveryVertexToItself(void);                                                  // first step of both merges
    VertexHandle FindVertexMappingEnd(VertexHandle vtHd) const;                         // end of the vertex's mapping chain
    KXRESULT DeleteMappedVertex(int &nDeleted);                                         // rewrites polygons onto the survivors, deletes the rest

    KxHashTable<VertexHandle> vertexMapping;  // vertex search key -> vertex handle
    KXBOOL matrixIsSet;
    KxMatrix4x4 matrix;
    KxEditArray<KxShellVertex, 8> vertexArray;
    mutable VertexHandle currentVertex;
    KxEditArray<KxShellPolygon, 8> polygonArray;
    mutable PolygonHandle currentPolygon;
    mutable KxShellSearchTable *searchTable;  // not owned
    unsigned int searchKeySeed;               // shared by vertices, polygons and metadata
    KXBOOL trustPolygonNormal;
    KxShellReadSrfVariable *readSrfVar;      // owned; a mesh-text read in progress
    mutable std::atomic<KXBOOL> bbxIsValid;  // set, under bbxLock, once bbxMin and bbxMax are filled
    mutable KxVec3 bbxMin, bbxMax;
    mutable std::mutex bbxLock;  // serialises filling the box cache from const queries
};

// One record of the orientation walk: the polygon to visit and the edge it was reached
// through, in the direction the polygon must run it.
struct KxShellRepairFlipDirectionInfo {
    KxShellPolygonHandle plHd;
    KxShellVertexHandle vtHd[2];
};

// Replaces the edge a-b, in every polygon along it, by the chain chain[0] = a .. chain[n-1] = b
// (reversed where a polygon runs b to a); needs the search table (kxshelledit.cpp).
KXRESULT KxReplaceShellEdge(KxShell &shell, KxShellVertexHandle a, KxShellVertexHandle b, long n, const KxShellVertexHandle chain[]);
// Appends copies of the source's live vertices (through its matrix) and polygons to dst;
// colours, normals and attributes are not copied (kxshelledit.cpp).
KXRESULT KxAddShell(KxShell &dst, const KxShell &src);

template <int N>
KXRESULT KxShell::GetVertexListOfPolygon(KxArray<KxVec3, N> &vtx, PolygonHandle plHd) const
{
    const int n = GetPolygonNumVertex(plHd);
    if (n < 1 || vtx.Alloc(n, KXFALSE) != KXOK) {
        return KXERR;
    }
    return GetVertexListOfPolygon(vtx.GetArray(), n, plHd);
}

template <class H>
KxShell::ItemIterator<H>::ItemIterator(const KxShell *shell, H h) : shell(shell), current(h)
{
    next = (current.IsNull() ? H() : shell->FindNextItem(current));
}

template <class H>
KxShell::ItemIterator<H> &KxShell::ItemIterator<H>::operator++()
{
    if (0 < dir) {
        prev = current;
        current = next;
        next = (current.IsNull() ? H() : shell->FindNextItem(current));
    } else {
        next = current;
        current = prev;
        prev = (current.IsNull() ? H() : shell->FindPrevItem(current));
    }
    return *this;
}

#endif
