// The cutting operations of the polygon slicer: pieces divided along a plane, along a
// vertical plane through a line of the XY plane, along the plane of another polygon, or
// along the outline of an overlapping polygon in their plane. Where a cut crosses an edge
// the piece receives a new corner, numbered from nextNewVertexId downward and recorded in
// the new-vertex log when the pieces carry identifiers.
#include "geometry/kxsword.h"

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

PieceList *Join(PieceList *a, PieceList *b)
{
    if (a == nullptr) {
        return b;
    }
    return b == nullptr ? a : a->Append(b);
}

// Whether the cutting polygon reaches the piece: they pierce each other, or they touch and
// an edge of one lies in the other's plane.
bool PolygonReachesPiece(const KxSwordPolygon &piece, long n, const KxVec3 p[])
{
    KxCollisionOfPolygon coll;
    coll.SetPolygon1(piece.points3d.GetN(), piece.points3d.GetArray());
    coll.SetPolygon2(n, p);
    const KXLINEPENETRATION pen = coll.CheckPenetration();
    return pen == KXCROSSING || (pen == KXTOUCHING && coll.OneEdgeLiesOnTheOtherPlane() == KXTRUE);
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
    SlashOnePolygon(polygonList, KxPlane(KxVec3(org.x, org.y, 0.0), nom), 0, nullptr);
    return KXOK;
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
KXRESULT KxSword::SlashByOverlappingPolygon3(long n, const KxVec3 p[], int id)
{
    KxVec3 nom;
    if (KxGetAverageNormalVector(nom, n, p) != KXOK) {
        return KXERR;
    }
    for (long k = 0; k < n; k++) {
        const KxVec3 &a = p[k], &b = p[(k + 1) % n];
        if (KxPointsCoincide(a, b)) {
            continue;
        }
        const KxVec3 wall[4] = {a + nom, b + nom, b - nom, a - nom};
        KxPlane pln;
        if (pln.MakeBestFitPlane(4, wall) == KXOK) {
            SlashOnePolygon(polygonList, pln, 4, wall);
        }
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

// Inserts the point after the first end of every edge, in either direction, that joins e1
// and e2 in every piece but the one at position skipIdx (-1 skips none); the edges are
// those before the call.
KXRESULT KxSword::FindAddSlashPointToNeighborPolygons(const KxVec3 &e1, const KxVec3 &e2, const KxVec3 &pos, const KxVec2 &pos2d, int id, long skipIdx)
{
    long idx = 0;
    for (PieceList *x = polygonList; x != nullptr; x = x->GetNext(), idx++) {
        if (idx == skipIdx) {
            continue;
        }
        KxSwordPolygon &piece = x->value;
        const long n = piece.points3d.GetN();
        const bool withIds = piece.vertexIds.GetN() > 0;
        for (long k = n - 1; k >= 0; k--) {
            const KxVec3 &a = piece.points3d[k], &b = piece.points3d[(k + 1) % n];
            if ((KxPointsCoincide(a, e1) && KxPointsCoincide(b, e2)) || (KxPointsCoincide(a, e2) && KxPointsCoincide(b, e1))) {
                piece.points3d.Insert(k + 1, pos);
                piece.points2d.Insert(k + 1, pos2d);
                if (withIds) {
                    piece.vertexIds.Insert(k + 1, id);
                }
            }
        }
    }
    return KXOK;
}

// Visits the pieces from the last back to x, so that the parts a cut appends at the end are
// never cut again by the same call. A piece is divided along an inside diagonal between its
// slash points; crossing points that give none stay in the piece as corners.
KXRESULT KxSword::SlashOnePolygon(KxList<KxSwordPolygon> *x, const KxPlane &pln, long n, const KxVec3 p[])
{
    if (x == nullptr) {
        return KXOK;
    }
    PieceList *stop = x->GetPrev();
    PieceList *piece = x->GetBottom();
    while (piece != stop) {
        PieceList *prev = piece->GetPrev();
        KxArray<int> slashPoint;
        if (n > 0 && p != nullptr && !PolygonReachesPiece(piece->value, n, p)) {
            FindAddSlashPoint(slashPoint, piece->value, pln);
            piece = prev;
            continue;
        }
        FindAddSlashPoint(slashPoint, piece->value, pln);
        const KxSwordPolygon &y = piece->value;
        PieceList *parts = nullptr;
        if (slashPoint.GetN() == 2) {
            if (KxCheckSeparatability2(y.points2d.GetN(), y.points2d.GetArray(), slashPoint[0], slashPoint[1]) == KXTRUE) {
                parts = SeparateByTwo(y, slashPoint[0], slashPoint[1]);
            }
        } else if (slashPoint.GetN() >= 3) {
            parts = SeparateByMulti(y, slashPoint);
        }
        if (parts != nullptr) {
            polygonList = Join(piece->DeleteFromList(), parts);
        }
        piece = prev;
    }
    return KXOK;
}

// Rebuilds the piece's corners with the points where the plane crosses its edges, and
// lists the positions of the corners on the plane in ascending order. A corner within tol
// of the plane, or whose edge meets the plane within tol of it, is on the plane; a crossing
// at the far end of an edge is left to that end. Identifiers that are not one per corner
// are reported and not extended.
KXRESULT KxSword::FindAddSlashPoint(KxArray<int> &slashPoint, KxSwordPolygon &x, const KxPlane &pln)
{
    const long n = x.points3d.GetN();
    const bool hasIds = x.vertexIds.GetN() > 0;
    const bool idsInStep = x.vertexIds.GetN() == n;
    KxArray<KxVec3, 4> p3;
    KxArray<KxVec2, 4> p2;
    KxArray<int, 4> ids;
    bool inserted = false;
    int k = 0;
    for (long i = 0; i < n; i++) {
        const long j = (i + 1) % n;
        const KxVec3 &pi = x.points3d[i], &pj = x.points3d[j];
        p3.AppendItem(pi);
        p2.AppendItem(x.points2d[i]);
        if (idsInStep) {
            ids.AppendItem(x.vertexIds[i]);
        } else if (hasIds) {
            KxErrOut("KxSword::FindAddSlashPoint()\n  Warning2\n");
        }

        KxVec3 crs;
        if (pln.CheckOnPlane(pi) == KXTRUE) {
            slashPoint.AppendItem(k);
        } else if (pln.GetIntersection(crs, pi, pj - pi) == KXOK && KxPointsCoincide(crs, pi)) {
            slashPoint.AppendItem(k);
        } else if (pln.GetPenetration(crs, pi, pj) == KXOK && !KxPointsCoincide(crs, pj)) {
            k++;
            p3.AppendItem(crs);
            p2.AppendItem(ProjectTo2d(crs));
            slashPoint.AppendItem(k);
            inserted = true;
            if (idsInStep) {
                ids.AppendItem(NewVertexIdAt(crs, x.vertexIds[i], x.vertexIds[j]));
            }
        }
        k++;
    }
    if (inserted) {
        x.points3d.MoveFrom(p3);
        x.points2d.MoveFrom(p2);
        if (hasIds) {
            x.vertexIds.MoveFrom(ids);
            if (x.vertexIds.GetN() != x.points3d.GetN()) {
                KxErrOut("KxSword::FindAddSlashPoint()\n  Warning1\n");
            }
        }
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
// then the second. At least one piece is returned: a copy of x when there is no diagonal.
KxList<KxSwordPolygon> *KxSword::SeparateByMulti(const KxSwordPolygon &x, const KxArray<int> &slashPoint) const
{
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
        copy->value = x;
        return copy;
    }

    KxSwordPolygon partA, partB;
    KxSwordSeparate(partA.points3d, partB.points3d, x.points3d, i1, i2);
    KxSwordSeparate(partA.points2d, partB.points2d, x.points2d, i1, i2);
    if (x.vertexIds.GetN() == x.points3d.GetN()) {
        KxSwordSeparate(partA.vertexIds, partB.vertexIds, x.vertexIds, i1, i2);
    }
    if (x.vertexHandles.GetN() == x.points3d.GetN()) {
        KxSwordSeparate(partA.vertexHandles, partB.vertexHandles, x.vertexHandles, i1, i2);
    }
    partA.attr = x.attr;
    partB.attr = x.attr;

    KxArray<int> slashA, slashB;
    for (int v : slashPoint) {
        if (v <= i1) {
            slashA.AppendItem(v);
        } else if (v <= i2) {
            slashB.AppendItem(v - i1);
        } else {
            slashA.AppendItem(i1 + 1 + (v - i2));
        }
    }
    return Join(SeparateByMulti(partA, slashA), SeparateByMulti(partB, slashB));
}
