#include "geometry/kxsword.h"

#include <math.h>

#include "base/kxtolerance.h"
#include "geometry/kxpolygonmeasure.h"
#include "geometry/kxpolygonshape.h"
#include "geometry/kxtolerancecompare.h"

const char *const KxSword::ClassName = "KxSword";

namespace {

typedef KxList<KxSwordPolygon> PieceList;

// The squared distance from q[i] along the diagonal's line to the nearest other corner,
// no longer searched once it falls below best. KXERR for a diagonal shorter than tol.
KXRESULT DiagonalClearance(double &clearance, const KxVec2 q[], int n, int i, int e, double best)
{
    KxVec2 u = q[e] - q[i];
    if (!(u.GetSquareLength() > KxSquaredTolerance())) {
        return KXERR;
    }
    u /= u.GetLength();
    clearance = 1e32;
    for (int k = 0; k < n && !(clearance < best); ++k) {
        if (k != i && k != e) {
            const KxVec2 off = q[k] - q[i];
            const double d = (off - u * (off * u)).GetSquareLength();
            clearance = d < clearance ? d : clearance;
        }
    }
    return KXOK;
}

// Two minus the largest cosine between the diagonal and the four edges at its ends (their
// absolute values when absolute): larger when the diagonal leaves its corners at wide angles.
double DiagonalAngleScore(const KxVec2 q[], int n, int i, int e, bool absolute)
{
    const KxVec2 v = KxUnitOrAsIs(q[e] - q[i]), w = -v;
    double c[4] = {KxUnitOrAsIs(q[(i + 1) % n] - q[i]) * v, KxUnitOrAsIs(q[(i + n - 1) % n] - q[i]) * v, KxUnitOrAsIs(q[(e + 1) % n] - q[e]) * w,
                   KxUnitOrAsIs(q[(e + n - 1) % n] - q[e]) * w};
    double mx = absolute ? fabs(c[0]) : c[0];
    for (double ck : c) {
        ck = absolute ? fabs(ck) : ck;
        mx = ck > mx ? ck : mx;
    }
    return 2.0 - mx;
}

// Removes corner k from every array of the piece that carries one entry per corner.
void RemoveCorner(KxSwordPolygon &piece, long k)
{
    const long n = piece.points3d.GetN();
    if (piece.vertexIds.GetN() == n) {
        piece.vertexIds.Delete(k);
    }
    if (piece.vertexHandles.GetN() == n) {
        piece.vertexHandles.Delete(k);
    }
    piece.points2d.Delete(k);
    piece.points3d.Delete(k);
}

// Removes every corner that coincides with the nearest kept corner after it, the first
// corner counting as coming after the last.
void RemoveRepeatedCorners(KxSwordPolygon &piece)
{
    const long n = piece.points3d.GetN();
    if (n < 1) {
        return;
    }
    KxVec3 ref = piece.points3d[0];
    for (long k = n - 1; k >= 0; --k) {
        if (KxPointsCoincide(piece.points3d[k], ref)) {
            RemoveCorner(piece, k);
        } else {
            ref = piece.points3d[k];
        }
    }
}

// Appends list b (a top node, or null) after list a (a top node, or null); the joined top.
PieceList *Join(PieceList *a, PieceList *b)
{
    if (a == nullptr) {
        return b;
    }
    return b == nullptr ? a : a->Append(b);
}

}  // namespace

KxSword::KxSword() : nextNewVertexId(-1), polygonList(nullptr), newVertexLog(nullptr) {}

KxSword::~KxSword()
{
    CleanUp();
}

const char *KxSword::WhatItIs() const
{
    return ClassName;
}

void KxSword::CleanUp()
{
    if (polygonList != nullptr) {
        polygonList->DeleteList();
        polygonList = nullptr;
    }
    if (newVertexLog != nullptr) {
        newVertexLog->DeleteList();
        newVertexLog = nullptr;
    }
    nextNewVertexId = -1;
}

KXRESULT KxSword::SetInitialPolygon(long n, const KxVec3 p[])
{
    return SetInitialPolygon(n, p, nullptr, nullptr);
}

KXRESULT KxSword::SetInitialPolygon(long n, const KxVec3 p[], const int ids[])
{
    return SetInitialPolygon(n, p, ids, nullptr);
}

// The projection comes from the polygon's largest corner triangle; without one (fewer than
// three points) the slicer stays empty. Running out of memory also leaves it empty.
KXRESULT KxSword::SetInitialPolygon(long n, const KxVec3 p[], const int ids[], const VertexHandle hds[])
{
    CleanUp();
    if (KxGetPolygonProjectionMatrix(projection, n, p) != KXOK) {
        return KXERR;
    }
    PieceList *piece = new PieceList;
    KxSwordPolygon &x = piece->value;
    bool ok = x.points3d.Set(n, p) == KXOK && x.points2d.Alloc(n, KXFALSE) == KXOK;
    if (ok) {
        for (long i = 0; i < n; ++i) {
            x.points2d[i] = ProjectTo2d(p[i]);
        }
        ok = (ids == nullptr || x.vertexIds.Set(n, ids) == KXOK) && (hds == nullptr || x.vertexHandles.Set(n, hds) == KXOK);
    }
    if (!ok) {
        piece->DeleteList();
        return KXERR;
    }
    polygonList = piece;
    return KXOK;
}

KXRESULT KxSword::SetInitialPolygon(long n, const KxVec2 p[], const int ids[])
{
    KxArray<KxVec3, 128> p3;
    if (p3.Alloc(n > 0 ? n : 0, KXFALSE) != KXOK) {
        CleanUp();
        return KXERR;
    }
    for (long i = 0; i < n; ++i) {
        p3[i].Set(p[i].x, p[i].y, 0.0);
    }
    return SetInitialPolygon(n, p3.GetArray(), ids, nullptr);
}

KxVec2 KxSword::ProjectTo2d(const KxVec3 &p) const
{
    const double *m = projection.GetArray();
    double x = m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3];
    double y = m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7];
    const double w = m[12] * p.x + m[13] * p.y + m[14] * p.z + m[15];
    if (fabs(w) > KxTolerance) {
        x /= w;
        y /= w;
    }
    return KxVec2(x, y);
}

KXRESULT KxSword::Triangulate(KXCONVEXNIZESTRATEGY strategy)
{
    return ConvexnizeGo(KXTRUE, strategy);
}

KXRESULT KxSword::Convexnize(KXCONVEXNIZESTRATEGY strategy)
{
    return ConvexnizeGo(KXFALSE, strategy);
}

// Works out the parts of every piece, from the last to the first, before replacing any: a
// piece that splits is then replaced by its parts at the end of the list, in that order.
KXRESULT KxSword::ConvexnizeGo(KXBOOL triangulate, KXCONVEXNIZESTRATEGY strategy)
{
    ReplacementList replaced;
    KXRESULT res = KXOK;
    for (PieceList *x = polygonList != nullptr ? polygonList->GetBottom() : nullptr; x != nullptr && res == KXOK; x = x->GetPrev()) {
        PieceList *parts;
        res = ConvexnizeOnePolygon(parts, triangulate, x, strategy);
        if (res == KXOK && parts != x && parts != nullptr && replaced.AppendItem(Replacement{x, parts, false}) != KXOK) {
            parts->DeleteList();
            res = KXERR;
        }
    }
    return Commit(replaced, res);
}

// Splits piece x (which it leaves as it is) along its chosen diagonal and its parts further
// until they are convex, or triangles when triangulating. result is x itself when x needs
// no split or has no diagonal, null when the split leaves no piece, else a new list. KXERR
// when memory runs out; nothing is then made.
KXRESULT KxSword::ConvexnizeOnePolygon(PieceList *&result, KXBOOL triangulate, PieceList *x, KXCONVEXNIZESTRATEGY strategy)
{
    result = x;
    const KxSwordPolygon &piece = x->value;
    if (triangulate != KXTRUE && KxCheckConvexByAngle2(piece.points2d.GetN(), piece.points2d.GetArray()) == KXTRUE) {
        return KXOK;
    }
    int i1, i2;
    if (FindConvexnizeVertexPair(i1, i2, piece, strategy) != KXOK) {
        return KXOK;
    }
    PieceList *list;
    if (SeparateByTwo(list, piece, i1, i2) != KXOK) {
        return KXERR;
    }
    if (list == nullptr) {
        result = nullptr;
        return KXOK;
    }
    PieceList *a = list, *b = list->GetNext();
    PieceList *parts;
    if (b != nullptr) {
        if (ConvexnizeOnePolygon(parts, triangulate, b, strategy) != KXOK) {
            list->DeleteList();
            return KXERR;
        }
        if (parts != b) {
            list = Join(b->DeleteFromList(), parts);
        }
    }
    if (ConvexnizeOnePolygon(parts, triangulate, a, strategy) != KXOK) {
        list->DeleteList();
        return KXERR;
    }
    result = (parts == a ? list : Join(a->DeleteFromList(), parts));
    return KXOK;
}

// With res KXOK, each recorded piece takes its replacement in the order recorded; else every
// replacement is freed and the pieces stay. Returns res.
KXRESULT KxSword::Commit(ReplacementList &replaced, KXRESULT res)
{
    for (Replacement &r : replaced) {
        if (res != KXOK) {
            r.parts->DeleteList();
        } else if (r.inPlace) {
            KxSwordPolygon &piece = r.piece->value, &cut = r.parts->value;
            const bool hadIds = piece.vertexIds.GetN() > 0;
            piece.points3d.MoveFrom(cut.points3d);
            piece.points2d.MoveFrom(cut.points2d);
            if (hadIds) {
                piece.vertexIds.MoveFrom(cut.vertexIds);
            }
            r.parts->DeleteList();
        } else {
            polygonList = Join(r.piece->DeleteFromList(), r.parts);
        }
    }
    return res;
}

// Scans the corner pairs i < e. A pair of corners at one place returns at once (splitting
// there removes the repetition); otherwise the strategy rates the pairs whose diagonal runs
// inside the piece. The inside test is the costly part, so it is made only for a pair that
// would improve on the best one found; such corners never give an inside diagonal, since
// the diagonal's midpoint lies on the border.
KXRESULT KxSword::FindConvexnizeVertexPair(int &i1, int &i2, const KxSwordPolygon &x, KXCONVEXNIZESTRATEGY strategy) const
{
    const int n = (int)x.points3d.GetN();
    const KxVec3 *p = x.points3d.GetArray();
    const KxVec2 *q = x.points2d.GetArray();
    i1 = -1;
    i2 = -1;
    double best = 0.0;
    for (int i = 0; i < n; ++i) {
        for (int e = i + 1; e < n; ++e) {
            if (KxPointsCoincide(p[i], p[e])) {
                i1 = i;
                i2 = e;
                return KXOK;
            }
            switch (strategy) {
            case KXCONVEXNIZE_DEFAULT:
            case KXCONVEXNIZE_MAXCLEARANCE: {
                double clearance;
                if (DiagonalClearance(clearance, q, n, i, e, best) == KXOK && best < clearance && KxCheckSeparatability2(n, q, i, e) == KXTRUE) {
                    i1 = i;
                    i2 = e;
                    best = clearance;
                }
                break;
            }
            case KXCONVEXNIZE_SIGNEDANGLE:
            case KXCONVEXNIZE_ABSANGLE: {
                const double score = DiagonalAngleScore(q, n, i, e, strategy == KXCONVEXNIZE_ABSANGLE);
                if (best <= score && KxCheckSeparatability2(n, q, i, e) == KXTRUE) {
                    i1 = i;
                    i2 = e;
                    best = score;
                }
                break;
            }
            case KXCONVEXNIZE_FIRSTFOUND:
                if (KxCheckSeparatability2(n, q, i, e) == KXTRUE) {
                    i1 = i;
                    i2 = e;
                    return KXOK;
                }
                break;
            }
        }
    }
    return (i1 >= 0 && i2 >= 0 && i1 != i2) ? KXOK : KXERR;
}

// The corners of x on either side of the diagonal i1–i2 (i1 < i2) go to a and b, with the
// identifiers and handles when x has one per corner. KXERR when memory runs out.
KXRESULT KxSword::SeparateCorners(KxSwordPolygon &a, KxSwordPolygon &b, const KxSwordPolygon &x, int i1, int i2)
{
    const long n = x.points3d.GetN();
    if (KxSwordSeparate(a.points3d, b.points3d, x.points3d, i1, i2) != KXOK || KxSwordSeparate(a.points2d, b.points2d, x.points2d, i1, i2) != KXOK) {
        return KXERR;
    }
    if (x.vertexIds.GetN() == n && KxSwordSeparate(a.vertexIds, b.vertexIds, x.vertexIds, i1, i2) != KXOK) {
        return KXERR;
    }
    if (x.vertexHandles.GetN() == n && KxSwordSeparate(a.vertexHandles, b.vertexHandles, x.vertexHandles, i1, i2) != KXOK) {
        return KXERR;
    }
    a.attr = x.attr;
    b.attr = x.attr;
    return KXOK;
}

// A copy of every array of from in to. KXERR when memory runs out.
KXRESULT KxSword::CopyPiece(KxSwordPolygon &to, const KxSwordPolygon &from)
{
    to.attr = from.attr;
    const bool copied = to.points3d.Set(from.points3d.GetN(), from.points3d.GetArray()) == KXOK &&
                        to.points2d.Set(from.points2d.GetN(), from.points2d.GetArray()) == KXOK &&
                        to.vertexIds.Set(from.vertexIds.GetN(), from.vertexIds.GetArray()) == KXOK &&
                        to.vertexHandles.Set(from.vertexHandles.GetN(), from.vertexHandles.GetArray()) == KXOK;
    return copied ? KXOK : KXERR;
}

// A copy of the piece list (null when there is no piece). KXERR, and no copy, when memory
// runs out.
KXRESULT KxSword::CopyPieces(PieceList *&copy) const
{
    copy = nullptr;
    for (PieceList *x = polygonList; x != nullptr; x = x->GetNext()) {
        PieceList *node = new PieceList;
        copy = Join(copy, node);
        if (CopyPiece(node->value, x->value) != KXOK) {
            copy->DeleteList();
            copy = nullptr;
            return KXERR;
        }
    }
    return KXOK;
}

// list: the parts of x on either side of the diagonal i1–i2 (i1 < i2), both holding the two
// corners; x itself is left as it is. When the two corners are at one place the parts lose
// their repeated corners. A part of fewer than three corners is dropped; null when both
// are. KXERR, and no list, when memory runs out.
KXRESULT KxSword::SeparateByTwo(PieceList *&list, const KxSwordPolygon &x, int i1, int i2) const
{
    list = nullptr;
    const bool coincident = KxPointsCoincide(x.points3d[i1], x.points3d[i2]);
    PieceList *parts[2] = {new PieceList, new PieceList};
    if (SeparateCorners(parts[0]->value, parts[1]->value, x, i1, i2) != KXOK) {
        parts[0]->DeleteList();
        parts[1]->DeleteList();
        return KXERR;
    }
    for (PieceList *part : parts) {
        if (coincident) {
            RemoveRepeatedCorners(part->value);
        }
        if (part->value.points3d.GetN() < 3) {
            part->DeleteList();
            continue;
        }
        list = Join(list, part);
    }
    return KXOK;
}

PieceList *KxSword::FindPiece(long idx) const
{
    return polygonList != nullptr ? polygonList->Seek(idx) : nullptr;
}

int KxSword::GetNumPolygon() const
{
    return polygonList != nullptr ? (int)polygonList->GetNumObject() : 0;
}

int KxSword::GetNumVertexOfPolygon(long idx) const
{
    const PieceList *piece = FindPiece(idx);
    return piece != nullptr ? (int)piece->value.points3d.GetN() : 0;
}

const KxVec3 *KxSword::GetPolygon(long idx) const
{
    const PieceList *piece = FindPiece(idx);
    return piece != nullptr ? piece->value.points3d.GetArray() : nullptr;
}

const int *KxSword::GetVertexIdList(long idx) const
{
    const PieceList *piece = FindPiece(idx);
    return piece != nullptr && piece->value.vertexIds.GetN() > 0 ? piece->value.vertexIds.GetArray() : nullptr;
}

const KxSword::VertexHandle *KxSword::GetVtHdList(long idx) const
{
    const PieceList *piece = FindPiece(idx);
    return piece != nullptr && piece->value.vertexHandles.GetN() > 0 ? piece->value.vertexHandles.GetArray() : nullptr;
}

KXRESULT KxSword::GetVertexListOfPolygon(const KxVec3 *out[], long capacity, int idx) const
{
    const PieceList *piece = FindPiece(idx);
    const long n = piece != nullptr ? piece->value.points3d.GetN() : 0;
    for (long i = 0; i < n && i < capacity; ++i) {
        out[i] = &piece->value.points3d[i];
    }
    return capacity >= n ? KXOK : KXERR;
}

KXRESULT KxSword::GetVertexListOfPolygon(KxVec3 out[], long capacity, int idx) const
{
    const PieceList *piece = FindPiece(idx);
    const long n = piece != nullptr ? piece->value.points3d.GetN() : 0;
    for (long i = 0; i < n && i < capacity; ++i) {
        out[i] = piece->value.points3d[i];
    }
    return capacity >= n ? KXOK : KXERR;
}

KXRESULT KxSword::GetVertexListOfPolygon(KxVec2 out[], long capacity, int idx) const
{
    const PieceList *piece = FindPiece(idx);
    const long n = piece != nullptr ? piece->value.points3d.GetN() : 0;
    for (long i = 0; i < n && i < capacity; ++i) {
        out[i] = piece->value.points3d[i].GetXY();
    }
    return capacity >= n ? KXOK : KXERR;
}

KXBOOL KxSword::IsFromOverlappingPolygon3(long idx) const
{
    const PieceList *piece = FindPiece(idx);
    return piece != nullptr ? piece->value.attr.fromOverlappingPolygon : KXFALSE;
}

KXBOOL KxSword::IsFromOverlappingPolygon3(long idx, int &id) const
{
    const PieceList *piece = FindPiece(idx);
    if (piece == nullptr) {
        return KXFALSE;
    }
    id = piece->value.attr.overlappingPolygonId;
    return piece->value.attr.fromOverlappingPolygon;
}

int KxSword::GetNumNewVertex() const
{
    return newVertexLog != nullptr ? (int)newVertexLog->GetNumObject() : 0;
}

const KxSwordNewVertexLog *KxSword::GetNewVertexLog(int idx) const
{
    const LogList *record = newVertexLog != nullptr ? newVertexLog->Seek(idx) : nullptr;
    return record != nullptr ? &record->value : nullptr;
}

void KxSword::Encache()
{
    if (polygonList != nullptr) {
        polygonList->Encache();
    }
    if (newVertexLog != nullptr) {
        newVertexLog->Encache();
    }
}
