#ifndef KX_GEOMETRY_KXSWORD_H
#define KX_GEOMETRY_KXSWORD_H

#include "base/kxarray.h"
#include "base/kxdefs.h"
#include "base/kxeditarray.h"
#include "base/kxlist.h"
#include "base/kxmatrix4x4.h"
#include "base/kxplane.h"
#include "base/kxvec2.h"
#include "base/kxvec3.h"
#include "base/kxwizard.h"

class KxShellVertex;

// How a polygon that is not convex is split: which of the diagonals that run inside it is cut.
enum KXCONVEXNIZESTRATEGY {
    KXCONVEXNIZE_DEFAULT = 0,      // as KXCONVEXNIZE_MAXCLEARANCE
    KXCONVEXNIZE_SIGNEDANGLE = 1,  // the largest smallest angle with the four edges at its ends, by signed cosines
    KXCONVEXNIZE_ABSANGLE = 2,     // the same by absolute cosines
    KXCONVEXNIZE_FIRSTFOUND = 3,   // the first diagonal found
    KXCONVEXNIZE_MAXCLEARANCE = 4  // the diagonal whose line keeps farthest from the nearest other corner
};

// What a piece inherits from the cut that made it.
struct KxSwordPolygonAttr {
    KXBOOL fromOverlappingPolygon = KXFALSE;  // the piece lies inside an overlapping polygon
    int overlappingPolygonId = -1;            // that polygon's identifier; -1 while never marked
};

// One piece: its corners in space, the same corners in the initial polygon's plane, and,
// when the caller gave them, one identifier and one mesh vertex handle per corner.
struct KxSwordPolygon {
    typedef KxEditArrayObjectHandle<KxShellVertex, 8> VertexHandle;

    KxSwordPolygonAttr attr;
    KxArray<KxVec3, 4> points3d;             // closed: the last joins the first
    KxArray<KxVec2, 4> points2d;             // points3d mapped by the slicer's projection
    KxArray<int, 4> vertexIds;               // one per corner, or empty
    KxArray<VertexHandle, 4> vertexHandles;  // one per corner, or empty
};

// A vertex that a cut created on an edge.
struct KxSwordNewVertexLog {
    int edgeVertexId1;  // identifier of the edge's first end
    int edgeVertexId2;  // identifier of the edge's second end
    int newVertexId;    // identifier given to the new vertex
    KxVec3 position;
};

// Turns one plane polygon in space into a list of pieces: convex pieces (Convexnize) or
// triangles (Triangulate). Every piece keeps, per corner, its point in space, its point in
// the polygon's own plane and the caller's identifier and mesh vertex handle. Pieces are
// addressed by their position in the list, from 0; positions change when the list changes.
// A slicer keeps all its state in itself: separate slicers may run on separate threads,
// one slicer on one thread at a time.
class KxSword : public KxWizard {
public:
    typedef KxSwordPolygon::VertexHandle VertexHandle;
    static const char *const ClassName;  // "KxSword"

    KxSword();  // no piece
    KxSword(const KxSword &) = delete;
    KxSword &operator=(const KxSword &) = delete;
    ~KxSword();                             // frees every piece and record
    const char *WhatItIs() const override;  // "KxSword"

    // Set-up: discards every piece and record, then makes the polygon the one piece.
    KXRESULT SetInitialPolygon(long n, const KxVec3 p[]);                                             // KXERR (no piece) for fewer than 3 points
    KXRESULT SetInitialPolygon(long n, const KxVec3 p[], const int ids[]);                            // with identifiers, or null
    KXRESULT SetInitialPolygon(long n, const KxVec3 p[], const int ids[], const VertexHandle hds[]);  // with identifiers and handles, or null
    KXRESULT SetInitialPolygon(long n, const KxVec2 p[], const int ids[]);                            // a plane polygon at z = 0

    // Splitting. A piece without an inside diagonal stays as it is. KXERR when memory runs
    // out; the pieces then stay as they were.
    KXRESULT Triangulate(KXCONVEXNIZESTRATEGY strategy);  // every piece into triangles
    KXRESULT Convexnize(KXCONVEXNIZESTRATEGY strategy);   // every piece that is not convex into convex pieces

    // Cuts, KXOK unless stated. Where a cut crosses an edge the piece gets a new corner
    // there; with identifiers, the corner is numbered from -1 downward and logged. KXERR also
    // when memory runs out; the pieces, the log and the numbering then stay as they were.
    KXRESULT Slash(const KxPlane &pln);                    // every piece along the plane
    KXRESULT Slash(const KxVec2 &org, const KxVec2 &vec);  // along the vertical plane through the line org + t vec; KXERR for a zero vec
    KXRESULT Slash(long n, const KxVec3 p[]);              // the pieces the polygon reaches, along its best-fit plane; KXERR without one
    KXRESULT SlashByOverlappingPolygon3(long n, const KxVec3 p[],
                                        int id);    // along the outline of a polygon in the pieces' plane, marking the pieces inside; KXERR without its normal
    KXRESULT UpdateVertexId(int oldId, int newId);  // renames an identifier in every piece and record
    KXRESULT FindAddSlashPointToNeighborPolygons(
        const KxVec3 &e1, const KxVec3 &e2, const KxVec3 &pos, const KxVec2 &pos2d, int id,
        long skipIdx);  // inserts pos into the edge e1 e2 of every piece but skipIdx (-1: none); KXERR (no piece changed) without memory

    // Pieces by position; a position that names no piece gives 0, null or KXFALSE.
    int GetNumPolygon() const;                                                           // number of pieces
    int GetNumVertexOfPolygon(long idx) const;                                           // number of corners of a piece
    const KxVec3 *GetPolygon(long idx) const;                                            // the corners in space
    const int *GetVertexIdList(long idx) const;                                          // the identifiers; null when the piece has none
    const VertexHandle *GetVtHdList(long idx) const;                                     // the handles; null when the piece has none
    KXRESULT GetVertexListOfPolygon(const KxVec3 *out[], long capacity, int idx) const;  // pointers to the corners; KXERR when cut short
    KXRESULT GetVertexListOfPolygon(KxVec3 out[], long capacity, int idx) const;         // copies of the corners; KXERR when cut short
    KXRESULT GetVertexListOfPolygon(KxVec2 out[], long capacity, int idx) const;         // x and y of the corners; KXERR when cut short
    KXBOOL IsFromOverlappingPolygon3(long idx) const;                                    // the piece lies inside an overlapping polygon
    KXBOOL IsFromOverlappingPolygon3(long idx, int &id) const;                           // the same, with that polygon's identifier
    int GetNumNewVertex() const;                                                         // number of vertices the cuts created
    const KxSwordNewVertexLog *GetNewVertexLog(int idx) const;                           // one of them; null when there is none
    void Encache();  // position tables: indexed queries in constant time until the next change

private:
    typedef KxList<KxSwordPolygon> PieceList;
    typedef KxList<KxSwordNewVertexLog> LogList;

    // A piece and what takes its place once every piece of an operation has been worked out:
    // its parts at the end of the list, or, in place, the corners of the one part.
    struct Replacement {
        PieceList *piece;
        PieceList *parts;  // owned until committed
        bool inPlace;      // parts is one node whose corners replace the piece's
    };
    typedef KxArray<Replacement, 16> ReplacementList;

    // The log and numbering as they stood before an operation, to undo what it added.
    struct LogMark {
        LogList *last;  // the last record then, or null
        int nextNewVertexId;
    };

    void CleanUp();
    KxVec2 ProjectTo2d(const KxVec3 &p) const;
    PieceList *FindPiece(long idx) const;
    KXRESULT ConvexnizeGo(KXBOOL triangulate, KXCONVEXNIZESTRATEGY strategy);
    KXRESULT ConvexnizeOnePolygon(PieceList *&result, KXBOOL triangulate, PieceList *x, KXCONVEXNIZESTRATEGY strategy);
    KXRESULT FindConvexnizeVertexPair(int &i1, int &i2, const KxSwordPolygon &x, KXCONVEXNIZESTRATEGY strategy) const;
    KXRESULT SeparateByTwo(PieceList *&list, const KxSwordPolygon &x, int i1, int i2) const;
    KXRESULT Commit(ReplacementList &replaced, KXRESULT res);
    LogMark MarkLog() const;
    void UndoLog(const LogMark &mark);
    KXRESULT SlashOnePolygon(PieceList *x, const KxPlane &pln, long n, const KxVec3 p[]);
    KXRESULT SlashPiece(ReplacementList &replaced, PieceList *piece, const KxPlane &pln, long n, const KxVec3 p[]);
    KXRESULT FindAddSlashPoint(KxArray<int> &slashPoint, bool &inserted, KxSwordPolygon &cut, const KxSwordPolygon &x, const KxPlane &pln);
    int NewVertexIdAt(const KxVec3 &pos, int edgeId1, int edgeId2);
    KXRESULT SeparateByMulti(PieceList *&list, const KxSwordPolygon &x, const KxArray<int> &slashPoint) const;
    static KXRESULT SeparateCorners(KxSwordPolygon &a, KxSwordPolygon &b, const KxSwordPolygon &x, int i1, int i2);
    static KXRESULT CopyPiece(KxSwordPolygon &to, const KxSwordPolygon &from);
    KXRESULT CopyPieces(PieceList *&copy) const;

    int nextNewVertexId;     // identifier of the next vertex a cut creates; counts down from -1
    KxMatrix4x4 projection;  // maps the initial polygon's plane onto the XY plane
    PieceList *polygonList;  // first piece, or null; owned
    LogList *newVertexLog;   // first record, or null; owned
};

// Appends items 0 … i1 and i2 … n - 1 of from to a, and items i1 … i2 to b; needs 0 ≤ i1 ≤ i2 < n.
// KXERR when a or b cannot grow; they then hold part of their items.
template <class T, int N, int M>
KXRESULT KxSwordSeparate(KxArray<T, N> &a, KxArray<T, N> &b, const KxArray<T, M> &from, int i1, int i2)
{
    const int n = (int)from.GetN();
    if (a.Add(i1 + 1, from.GetArray()) != KXOK || a.Add(n - i2, from.GetArray() + i2) != KXOK) {
        return KXERR;
    }
    return b.Add(i2 - i1 + 1, from.GetArray() + i1);
}

#endif
