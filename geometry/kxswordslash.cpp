// The cutting operations of the polygon slicer: pieces divided along a plane, along a
// vertical plane through a line of the XY plane, along the plane of another polygon, or
// along the outline of an overlapping polygon in their plane. Where a cut crosses an edge
// the piece receives a new corner, numbered from nextNewVertexId downward and recorded in
// the new-vertex log when the pieces carry identifiers.
#include "geometry/kxsword.h"

#include <utility>

#include "base/kxplane.h"
#include "base/kxpolygonnormal.h"
#include "base/kxprintf.h"
#include "base/kxtolerance.h"
#include "geometry/kxcollisionofpolygon.h"
#include "geometry/kxinsidetest.h"
#include "geometry/kxpolygonshape.h"
#include "geometry/kxtolerancecompare.h"

namespace {

typedef KxList<KxSwordPolygon> PieceList;
typedef KxList<KxSwordNewVertexLog> LogList;

PieceList *JoinSlashPieces(PieceList *a, PieceList *b)
{
    if (a == nullptr) {
        return b;
    }
    return b == nullptr ? a : a->Append(b);
}

// Whether the cutting polygon reaches the piece: they pierce each other, or they touch and
// an edge of one lies in the other's plane. KXERR when memory runs out.
KXRESULT PolygonReachesPiece(bool &reaches, const KxSwordPolygon &piece, long n, const KxVec3 p[])
{
    KxCollisionOfPolygon coll;
    coll.SetPolygon1(piece.points3d.GetN(), piece.points3d.GetArray());
    coll.SetPolygon2(n, p);
    KXLINEPENETRATION pen;
    if (coll.CheckPenetration(pen) != KXOK) {
        return KXERR;
    }
    reaches = (pen == KXCROSSING || (pen == KXTOUCHING && coll.OneEdgeLiesOnTheOtherPlane() == KXTRUE));
    return KXOK;
}

}  // namespace

KXRESULT KxSword::Slash(const KxPlane &pln)
{
    return SlashOnePolygon(polygonList, pln, 0, nullptr);
}

KXRESULT KxSword::Slash(const KxVec2 &org, const KxVec2 &vec)
{
    const KxVec3 nom(-vec.y, vec.x, 0.0);
    if (nom.GetSquareLength() <= KxTolerance * KxTolerance) {
        return KXERR;
    }
    return SlashOnePolygon(polygonList, KxPlane(KxVec3(org.x, org.y, 0.0), nom), 0, nullptr);
}

// A polygon without a best-fit plane (fewer than three points, or no usable normal) gives
// nothing to cut with: KXERR, and the pieces stay as they are.
KXRESULT KxSword::Slash(long n, const KxVec3 p[])
{
    KxPlane pln;
    if (pln.MakeBestFitPlane(n, p) != KXOK) {
        return KXERR;
    }
    return SlashOnePolygon(polygonList, pln, n, p);
}

// Cuts along the wall standing on each edge of the polygon, then marks the pieces whose
// inside point lies inside it. Edges shorter than tol stand no wall and are passed over.
// The pieces are copied first, so that a cut that runs out of memory puts them back.
KXRESULT KxSword::SlashByOverlappingPolygon3(long n, const KxVec3 p[], int id)
{
    KxVec3 nom;
    if (KxGetAverageNormalVector(nom, n, p) != KXOK) {
        return KXERR;
    }
    PieceList *before;
    if (CopyPieces(before) != KXOK) {
        return KXERR;
    }
    const LogMark mark = MarkLog();
    for (long k = 0; k < n; k++) {
        const KxVec3 &a = p[k], &b = p[(k + 1) % n];
        if (KxPointsCoincide(a, b)) {
            continue;
        }
        const KxVec3 wall[4] = {a + nom, b + nom, b - nom, a - nom};
        KxPlane pln;
        if (pln.MakeBestFitPlane(4, wall) == KXOK && SlashOnePolygon(polygonList, pln, 4, wall) != KXOK) {
            if (polygonList != nullptr) {
                polygonList->DeleteList();
            }
            polygonList = before;
            UndoLog(mark);
            return KXERR;
        }
    }
    if (before != nullptr) {
        before->DeleteList();
    }
    for (PieceList *x = polygonList; x != nullptr; x = x->GetNext()) {
        KxSwordPolygon &piece = x->value;
        KxVec3 inside;
        if (KxGetArbitraryInsidePointOfPolygon3(inside, piece.points3d.GetN(), piece.points3d.GetArray(), KXFALSE) == KXOK &&
            KxCheckInsidePolygon3(inside, n, p) == KXINSIDE) {
            piece.attr.fromOverlappingPolygon = KXTRUE;
            piece.attr.overlappingPolygonId = id;
        }
    }
    return KXOK;
}

KXRESULT KxSword::UpdateVertexId(int oldId, int newId)
{
    for (PieceList *x = polygonList; x != nullptr; x = x->GetNext()) {
        for (int &v : x->value.vertexIds) {
            v = (v == oldId ? newId : v);
        }
    }
    for (LogList *r = newVertexLog; r != nullptr; r = r->GetNext()) {
        KxSwordNewVertexLog &log = r->value;
        for (int *v : {&log.edgeVertexId1, &log.edgeVertexId2, &log.newVertexId}) {
            *v = (*v == oldId ? newId : *v);
        }
    }
    return KXOK;
}

// Whether the edge from a to b joins e1 and e2, in either direction.
static bool EdgeJoins(const KxVec3 &a, const KxVec3 &b, const KxVec3 &e1, const KxVec3 &e2)
{
    return (KxPointsCoincide(a, e1) && KxPointsCoincide(b, e2)) || (KxPointsCoincide(a, e2) && KxPointsCoincide(b, e1));
}

// Inserts the point after the first end of every edge, in either direction, that joins e1
// and e2 in every piece but the one at position skipIdx (-1 skips none); the edges are
// those before the call. Room for every insertion is reserved first, so that the insertions
// cannot fail half done.
KXRESULT KxSword::FindAddSlashPointToNeighborPolygons(const KxVec3 &e1, const KxVec3 &e2, const KxVec3 &pos, const KxVec2 &pos2d, int id, long skipIdx)
{
    for (int pass = 0; pass < 2; ++pass) {
        long idx = 0;
        for (PieceList *x = polygonList; x != nullptr; x = x->GetNext(), idx++) {
            if (idx == skipIdx) {
                continue;
            }
            KxSwordPolygon &piece = x->value;
            const long n = piece.points3d.GetN();
            const bool withIds = piece.vertexIds.GetN() > 0;
            long joining = 0;
            for (long k = n - 1; k >= 0; k--) {
                if (!EdgeJoins(piece.points3d[k], piece.points3d[(k + 1) % n], e1, e2)) {
                    continue;
                }
                ++joining;
                if (pass == 1) {
                    piece.points3d.Insert(k + 1, pos);  // within the reserved room: cannot fail
                    piece.points2d.Insert(k + 1, pos2d);
                    if (withIds) {
                        piece.vertexIds.Insert(k + 1, id);
                    }
                }
            }
            if (pass == 0 && 0 < joining &&
                (piece.points3d.Reserve(n + joining) != KXOK || piece.points2d.Reserve(piece.points2d.GetN() + joining) != KXOK ||
                 (withIds && piece.vertexIds.Reserve(piece.vertexIds.GetN() + joining) != KXOK))) {
                return KXERR;
            }
        }
    }
    return KXOK;
}

// The log as it stands, for UndoLog.
KxSword::LogMark KxSword::MarkLog() const
{
    return LogMark{newVertexLog != nullptr ? newVertexLog->GetBottom() : nullptr, nextNewVertexId};
}

// Deletes the records made since the mark and numbers new vertices from where it stood.
void KxSword::UndoLog(const LogMark &mark)
{
    if (mark.last == nullptr) {
        if (newVertexLog != nullptr) {
            newVertexLog->DeleteList();
        }
        newVertexLog = nullptr;
    } else {
        while (mark.last->GetNext() != nullptr) {
            mark.last->GetNext()->DeleteFromList();
        }
    }
    nextNewVertexId = mark.nextNewVertexId;
}

// Visits the pieces from the last back to x and works out what replaces each before
// replacing any, so that the parts a cut appends at the end are never cut again by the same
// call and a cut that runs out of memory changes nothing. A piece is divided along an
// inside diagonal between its slash points; crossing points that give none stay in the
// piece as corners.
KXRESULT KxSword::SlashOnePolygon(KxList<KxSwordPolygon> *x, const KxPlane &pln, long n, const KxVec3 p[])
{
    if (x == nullptr) {
        return KXOK;
    }
    const LogMark mark = MarkLog();
    ReplacementList replaced;
    KXRESULT res = KXOK;
    PieceList *stop = x->GetPrev();
    for (PieceList *piece = x->GetBottom(); piece != stop && res == KXOK; piece = piece->GetPrev()) {
        res = SlashPiece(replaced, piece, pln, n, p);
    }
    if (res != KXOK) {
        UndoLog(mark);
    }
    return Commit(replaced, res);
}

// Records what replaces one piece cut by the plane: its parts, or the piece with the
// crossing corners when it is not divided (or the cutting polygon does not reach it), or
// nothing when the plane adds no corner. KXERR when memory runs out.
KXRESULT KxSword::SlashPiece(ReplacementList &replaced, PieceList *piece, const KxPlane &pln, long n, const KxVec3 p[])
{
    bool reached = true;
    if (0 < n && p != nullptr && PolygonReachesPiece(reached, piece->value, n, p) != KXOK) {
        return KXERR;
    }
    KxSwordPolygon cut;
    KxArray<int> slashPoint;
    bool inserted;
    if (FindAddSlashPoint(slashPoint, inserted, cut, piece->value, pln) != KXOK) {
        return KXERR;
    }
    const KxSwordPolygon &y = (inserted ? cut : piece->value);
    PieceList *parts = nullptr;
    KXRESULT res = KXOK;
    if (reached && slashPoint.GetN() == 2) {
        if (KxCheckSeparatability2(y.points2d.GetN(), y.points2d.GetArray(), slashPoint[0], slashPoint[1]) == KXTRUE) {
            res = SeparateByTwo(parts, y, slashPoint[0], slashPoint[1]);
        }
    } else if (reached && slashPoint.GetN() >= 3) {
        res = SeparateByMulti(parts, y, slashPoint);
    }
    if (res != KXOK) {
        return KXERR;
    }
    Replacement r{piece, parts, false};
    if (parts == nullptr) {
        if (!inserted) {
            return KXOK;
        }
        r.parts = new PieceList;
        r.parts->value = std::move(cut);
        r.inPlace = true;
    }
    if (replaced.AppendItem(r) != KXOK) {
        r.parts->DeleteList();
        return KXERR;
    }
    return KXOK;
}

// Makes in cut the piece's corners with the points where the plane crosses its edges (its
// identifiers too, and its attributes), and lists the positions of the corners on the plane
// in ascending order; inserted tells whether the plane added a corner. A corner within tol
// of the plane, or whose edge meets the plane within tol of it, is on the plane; a crossing
// at the far end of an edge is left to that end. Identifiers that are not one per corner are
// reported and not extended. x is left as it is; KXERR when memory runs out.
KXRESULT KxSword::FindAddSlashPoint(KxArray<int> &slashPoint, bool &inserted, KxSwordPolygon &cut, const KxSwordPolygon &x, const KxPlane &pln)
{
    const long n = x.points3d.GetN();
    const bool hasIds = x.vertexIds.GetN() > 0;
    const bool idsInStep = x.vertexIds.GetN() == n;
    KxArray<KxVec3, 4> &p3 = cut.points3d;
    KxArray<KxVec2, 4> &p2 = cut.points2d;
    KxArray<int, 4> &ids = cut.vertexIds;
    cut.attr = x.attr;
    inserted = false;
    int k = 0;
    for (long i = 0; i < n; i++) {
        const long j = (i + 1) % n;
        const KxVec3 &pi = x.points3d[i], &pj = x.points3d[j];
        if (p3.AppendItem(pi) != KXOK || p2.AppendItem(x.points2d[i]) != KXOK || (idsInStep && ids.AppendItem(x.vertexIds[i]) != KXOK)) {
            return KXERR;
        }
        if (!idsInStep && hasIds) {
            KxErrOut("KxSword::FindAddSlashPoint()\n  Warning2\n");
        }

        KxVec3 crs;
        bool onPlane = false;
        if (pln.CheckOnPlane(pi) == KXTRUE) {
            onPlane = true;
        } else if (pln.GetIntersection(crs, pi, pj - pi) == KXOK && KxPointsCoincide(crs, pi)) {
            onPlane = true;
        } else if (pln.GetPenetration(crs, pi, pj) == KXOK && !KxPointsCoincide(crs, pj)) {
            k++;
            if (p3.AppendItem(crs) != KXOK || p2.AppendItem(ProjectTo2d(crs)) != KXOK ||
                (idsInStep && ids.AppendItem(NewVertexIdAt(crs, x.vertexIds[i], x.vertexIds[j])) != KXOK)) {
                return KXERR;
            }
            onPlane = true;
            inserted = true;
        }
        if (onPlane && slashPoint.AppendItem(k) != KXOK) {
            return KXERR;
        }
        k++;
    }
    if (inserted && hasIds && ids.GetN() != p3.GetN()) {
        KxErrOut("KxSword::FindAddSlashPoint()\n  Warning1\n");
    }
    return KXOK;
}

// The identifier of the vertex created at pos: the one a neighbouring piece cut at the
// same place already made, or a new one recorded in the log.
int KxSword::NewVertexIdAt(const KxVec3 &pos, int edgeId1, int edgeId2)
{
    for (LogList *r = newVertexLog; r != nullptr; r = r->GetNext()) {
        if (KxPointsCoincide(r->value.position, pos)) {
            return r->value.newVertexId;
        }
    }
    LogList *record = new LogList;
    record->value.edgeVertexId1 = edgeId1;
    record->value.edgeVertexId2 = edgeId2;
    record->value.newVertexId = nextNewVertexId;
    record->value.position = pos;
    newVertexLog = (newVertexLog == nullptr ? record : newVertexLog->Append(record));
    return nextNewVertexId--;
}

// Divides x (left as it is) along the first inside diagonal between two of its slash
// points, then each part along the slash points it received, until no part has an inside
// diagonal between its slash points. The parts come in outline order of the first part,
// then the second. At least one piece is made: a copy of x when there is no diagonal.
// KXERR, and no list, when memory runs out.
KXRESULT KxSword::SeparateByMulti(PieceList *&list, const KxSwordPolygon &x, const KxArray<int> &slashPoint) const
{
    list = nullptr;
    const long m = slashPoint.GetN();
    const long n = x.points2d.GetN();
    int i1 = -1, i2 = -1;
    for (long a = 0; a + 1 < m && i1 < 0; a++) {
        for (long b = a + 1; b < m; b++) {
            if (slashPoint[b] <= slashPoint[a]) {
                KxErrOut("KxSword::SeparateByMulti()\n  Warning (Potentially an internal error)\n");
            }
            if (KxCheckSeparatability2(n, x.points2d.GetArray(), slashPoint[a], slashPoint[b]) == KXTRUE) {
                i1 = (slashPoint[a] < slashPoint[b] ? slashPoint[a] : slashPoint[b]);
                i2 = (slashPoint[a] < slashPoint[b] ? slashPoint[b] : slashPoint[a]);
                break;
            }
        }
    }
    if (i1 < 0) {
        PieceList *copy = new PieceList;
        if (CopyPiece(copy->value, x) != KXOK) {
            copy->DeleteList();
            return KXERR;
        }
        list = copy;
        return KXOK;
    }

    KxSwordPolygon partA, partB;
    if (SeparateCorners(partA, partB, x, i1, i2) != KXOK) {
        return KXERR;
    }
    KxArray<int> slashA, slashB;
    for (int v : slashPoint) {
        const KXRESULT res = (v <= i1 ? slashA.AppendItem(v) : (v <= i2 ? slashB.AppendItem(v - i1) : slashA.AppendItem(i1 + 1 + (v - i2))));
        if (res != KXOK) {
            return KXERR;
        }
    }
    PieceList *listA, *listB;
    if (SeparateByMulti(listA, partA, slashA) != KXOK) {
        return KXERR;
    }
    if (SeparateByMulti(listB, partB, slashB) != KXOK) {
        listA->DeleteList();
        return KXERR;
    }
    list = JoinSlashPieces(listA, listB);
    return KXOK;
}
