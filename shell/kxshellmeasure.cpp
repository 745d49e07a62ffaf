// Read-only geometric measures of a shell: centres, lengths, distances, areas, volume,
// boxes, angles, normals and colours read back, and tests on polygon vertex loops. Every
// position comes from GetVertexPosition, so the shell matrix applies throughout.

#include <math.h>

#include "base/kxconstants.h"
#include "base/kxpointline.h"
#include "base/kxprintf.h"
#include "base/kxtolerance.h"
#include "geometry/kxboundingboxmaker3.h"
#include "shell/kxshell.h"
#include "shell/kxshellsearch.h"

namespace {

typedef KxShell::VertexHandle VtHd;
typedef KxShell::PolygonHandle PlHd;

const double Pi = 3.14159265358979323846;

// Sum of the segment lengths along vtHd[0 .. n-1], closed back to the first vertex when
// loop is set. Each position is read once; a segment with a bad end adds nothing.
double ChainLength(const KxShell &shell, int n, const VtHd vtHd[], bool loop)
{
    if (n < 2) {
        return 0.0;
    }
    KxVec3 first, prev;
    const bool firstOk = (shell.GetVertexPosition(first, vtHd[0]) == KXOK);
    bool prevOk = firstOk;
    prev = first;
    double sum = 0.0;
    for (int i = 1; i < n; ++i) {
        KxVec3 pos;
        const bool ok = (shell.GetVertexPosition(pos, vtHd[i]) == KXOK);
        if (ok && prevOk) {
            sum += (pos - prev).GetLength();
        }
        prev = pos;
        prevOk = ok;
    }
    if (loop && prevOk && firstOk) {
        sum += (first - prev).GetLength();
    }
    return sum;
}

// Fan of a polygon's loop from its first corner: p0 and S, the sum of
// (p(i+1) - p0) x (p(i+2) - p0). |S| / 2 is the area and p0 . S / 6 the signed volume of the
// cone from the origin. KXERR (nothing useful written) below 3 vertices or on a bad handle.
KXRESULT GetFanCrossSum(KxVec3 &p0, KxVec3 &sum, const KxShell &shell, PlHd plHd)
{
    int n;
    const VtHd *vtHd;
    if (shell.GetVertexListOfPolygon(n, vtHd, plHd) != KXOK || n < 3) {
        return KXERR;
    }
    KxVec3 prev;
    if (shell.GetVertexPosition(p0, vtHd[0]) != KXOK || shell.GetVertexPosition(prev, vtHd[1]) != KXOK) {
        return KXERR;
    }
    sum = KxVec3(0.0, 0.0, 0.0);
    for (int i = 2; i < n; ++i) {
        KxVec3 pos;
        if (shell.GetVertexPosition(pos, vtHd[i]) != KXOK) {
            return KXERR;
        }
        sum += (prev - p0) ^ (pos - p0);
        prev = pos;
    }
    return KXOK;
}

}  // namespace

// ---- centres ----

KxVec3 KxShell::GetCenter(int n, const VertexHandle vtHd[]) const
{
    KxVec3 sum(0.0, 0.0, 0.0);
    int nUsed = 0;
    for (int i = 0; i < n; ++i) {
        KxVec3 pos;
        if (GetVertexPosition(pos, vtHd[i]) == KXOK) {
            sum += pos;
            ++nUsed;
        }
    }
    return 0 < nUsed ? sum / (double)nUsed : sum;
}

KxVec3 &KxShell::GetCenterOfVertexGroup(KxVec3 &cen, int n, const VertexHandle vtHd[]) const
{
    cen = GetCenter(n, vtHd);
    return cen;
}

KxVec3 KxShell::GetCenter(VertexHandle v0, VertexHandle v1) const
{
    KxVec3 cen;
    return GetCenterOfEdge(cen, v0, v1);
}

KxVec3 KxShell::GetCenter(const Edge &edge) const
{
    return GetCenter(edge.a, edge.b);
}

KxVec3 &KxShell::GetCenterOfEdge(KxVec3 &cen, VertexHandle v0, VertexHandle v1) const
{
    KxVec3 p0, p1;
    if (GetVertexPosition(p0, v0) == KXOK && GetVertexPosition(p1, v1) == KXOK) {
        cen = (p0 + p1) / 2.0;
    } else {
        cen = KxOrigin();
    }
    return cen;
}

KxVec3 &KxShell::GetCenterOfTriangle(KxVec3 &cen, VertexHandle v0, VertexHandle v1, VertexHandle v2) const
{
    KxVec3 p0, p1, p2;
    if (GetVertexPosition(p0, v0) == KXOK && GetVertexPosition(p1, v1) == KXOK && GetVertexPosition(p2, v2) == KXOK) {
        cen = (p0 + p1 + p2) / 3.0;
    } else {
        cen = KxOrigin();
    }
    return cen;
}

KxVec3 &KxShell::GetCenterOfPolygon(KxVec3 &cen, PolygonHandle plHd) const
{
    int n;
    const VertexHandle *vtHd;
    GetVertexListOfPolygon(n, vtHd, plHd);
    return GetCenterOfVertexGroup(cen, n, vtHd);
}

KxVec3 KxShell::GetCenter(PolygonHandle plHd) const
{
    KxVec3 cen;
    return GetCenterOfPolygon(cen, plHd);
}

KxVec3 KxShell::GetShellCenter(void) const
{
    KxVec3 sum(0.0, 0.0, 0.0);
    long long nUsed = 0;
    for (VertexHandle vtHd : AllVertex()) {
        KxVec3 pos;
        GetVertexPosition(pos, vtHd);
        sum += pos;
        ++nUsed;
    }
    return 0 < nUsed ? sum / (double)nUsed : sum;
}

KxVec3 KxShell::GetBoundingBoxCenter(void) const
{
    KxVec3 mn, mx;
    GetBoundingBox(mn, mx);
    return (mn + mx) / 2.0;
}

// ---- lengths ----

double KxShell::GetEdgeSquareLength(VertexHandle v0, VertexHandle v1) const
{
    KxVec3 p0, p1;
    if (GetVertexPosition(p0, v0) == KXOK && GetVertexPosition(p1, v1) == KXOK) {
        return (p1 - p0).GetSquareLength();
    }
    return 0.0;
}

double KxShell::GetEdgeSquareLength(const VertexHandle edVtHd[2]) const
{
    return GetEdgeSquareLength(edVtHd[0], edVtHd[1]);
}

double KxShell::GetEdgeSquareLength(const Edge &edge) const
{
    return GetEdgeSquareLength(edge.a, edge.b);
}

double KxShell::GetEdgeLength(VertexHandle v0, VertexHandle v1) const
{
    return sqrt(GetEdgeSquareLength(v0, v1));
}

double KxShell::GetEdgeLength(const VertexHandle edVtHd[2]) const
{
    return GetEdgeLength(edVtHd[0], edVtHd[1]);
}

double KxShell::GetEdgeLength(const Edge &edge) const
{
    return GetEdgeLength(edge.a, edge.b);
}

double KxShell::ComputeEdgeLength(VertexHandle v0, VertexHandle v1) const
{
    return GetEdgeLength(v0, v1);
}

double KxShell::GetEdgeLength(int n, const VertexHandle vtHd[]) const
{
    return ChainLength(*this, n, vtHd, false);
}

double KxShell::ComputeEdgeLength(int n, const VertexHandle vtHd[]) const
{
    return ChainLength(*this, n, vtHd, false);
}

double KxShell::GetLoopLength(int n, const VertexHandle vtHd[]) const
{
    return ChainLength(*this, n, vtHd, true);
}

double KxShell::GetLength(const KxConstArrayMask<VertexHandle> &vtHd, KXBOOL loop) const
{
    return ChainLength(*this, (int)vtHd.GetN(), vtHd.GetArray(), loop == KXTRUE);
}

double KxShell::GetEdgeLength(PolygonHandle plHd, int edIdx) const
{
    const Edge edge = GetPolygonEdge(plHd, edIdx);
    return edge.a.IsNull() ? 0.0 : GetEdgeLength(edge);
}

double KxShell::GetPolygonEdgeLength(PolygonHandle plHd, int edIdx) const
{
    const int n = GetPolygonNumVertex(plHd);
    if (n < 1) {
        return 0.0;
    }
    return GetEdgeLength(plHd, ((edIdx % n) + n) % n);
}

KxShell::Edge KxShell::GetPolygonEdge(PolygonHandle plHd, int edIdx) const
{
    int n;
    const VertexHandle *vtHd;
    GetVertexListOfPolygon(n, vtHd, plHd);
    if (0 <= edIdx && edIdx < n) {
        return Edge{vtHd[edIdx], vtHd[(edIdx + 1) % n]};
    }
    return Edge{VertexHandle(), VertexHandle()};
}

// ---- distances ----

double KxShell::GetPointToVertexSquareDistance(const KxVec3 &pos, VertexHandle vtHd) const
{
    KxVec3 vtPos;
    return GetVertexPosition(vtPos, vtHd) == KXOK ? (vtPos - pos).GetSquareLength() : 0.0;
}

double KxShell::GetVertexToPointSquareDistance(VertexHandle vtHd, const KxVec3 &pos) const
{
    return GetPointToVertexSquareDistance(pos, vtHd);
}

double KxShell::GetPointToVertexDistance(const KxVec3 &pos, VertexHandle vtHd) const
{
    return sqrt(GetPointToVertexSquareDistance(pos, vtHd));
}

double KxShell::GetVertexToPointDistance(VertexHandle vtHd, const KxVec3 &pos) const
{
    return GetPointToVertexDistance(pos, vtHd);
}

// ---- areas and volume ----

double KxShell::GetPolygonArea(PolygonHandle plHd) const
{
    KxVec3 p0, sum;
    return GetFanCrossSum(p0, sum, *this, plHd) == KXOK ? sum.GetLength() / 2.0 : 0.0;
}

double KxShell::GetAreaOfPolygon(PolygonHandle plHd) const
{
    return GetPolygonArea(plHd);
}

double KxShell::ComputeTotalArea(void) const
{
    double area = 0.0;
    for (PolygonHandle plHd : AllPolygon()) {
        area += GetPolygonArea(plHd);
    }
    return area;
}

// The fan triangles of each polygon and the origin span tetrahedra whose signed volumes
// p0 . ((pi - p0) x (pi+1 - p0)) / 6 add up to the enclosed volume of a closed shell.
double KxShell::ComputeVolume(void) const
{
    double volume = 0.0;
    for (PolygonHandle plHd : AllPolygon()) {
        KxVec3 p0, sum;
        if (GetFanCrossSum(p0, sum, *this, plHd) == KXOK) {
            volume += (p0 * sum) / 6.0;
        }
    }
    return volume;
}

// ---- bounding boxes ----

// The box of all live vertices. A valid cache is read without the lock: its corners were
// written before the flag was released. A stale one is refilled under bbxLock, so that
// several threads may ask at once; an empty shell gives zero corners and leaves the cache
// invalid.
void KxShell::GetBoundingBox(KxVec3 &mn, KxVec3 &mx) const
{
    if (bbxIsValid.load(std::memory_order_acquire) != KXTRUE) {
        std::lock_guard<std::mutex> lock(bbxLock);
        if (bbxIsValid.load(std::memory_order_relaxed) != KXTRUE) {
            if (GetNumVertex() == 0) {
                mn = KxOrigin();
                mx = KxOrigin();
                return;
            }
            KxBoundingBoxMaker3 box;
            for (VertexHandle vtHd : AllVertex()) {
                KxVec3 pos;
                GetVertexPosition(pos, vtHd);
                box.Add(pos);
            }
            box.Get(bbxMin, bbxMax);
            bbxIsValid.store(KXTRUE, std::memory_order_release);
        }
    }
    mn = bbxMin;
    mx = bbxMax;
}

void KxShell::GetBoundingBox(KxVec3 bbx[2]) const
{
    GetBoundingBox(bbx[0], bbx[1]);
}

void KxShell::GetBoundingBox(KxVec3 &mn, KxVec3 &mx, int n, const VertexHandle vtHd[]) const
{
    KxBoundingBoxMaker3 box;
    box.Make(*this, n, vtHd);
    box.Get(mn, mx);
}

void KxShell::GetBoundingBox(KxVec3 &mn, KxVec3 &mx, const KxConstArrayMask<VertexHandle> &vtHd) const
{
    GetBoundingBox(mn, mx, (int)vtHd.GetN(), vtHd.GetArray());
}

void KxShell::GetBoundingBox(KxVec3 bbx[2], int n, const VertexHandle vtHd[]) const
{
    GetBoundingBox(bbx[0], bbx[1], n, vtHd);
}

void KxShell::GetBoundingBox(KxVec3 bbx[2], const KxConstArrayMask<VertexHandle> &vtHd) const
{
    GetBoundingBox(bbx[0], bbx[1], (int)vtHd.GetN(), vtHd.GetArray());
}

double KxShell::GetBoundingBoxDiagonalLength(void) const
{
    KxVec3 mn, mx;
    GetBoundingBox(mn, mx);
    return (mx - mn).GetLength();
}

// ---- angles ----

// The normals are brought to unit length first (a zero one stays zero), so that normals
// stored at another length or stretched by a scaling matrix still give their true angle.
double KxShell::ComputeDihedralAngle(PolygonHandle pl0, PolygonHandle pl1) const
{
    KxVec3 n0, n1;
    if (GetNormalOfPolygon(n0, pl0) != KXOK || GetNormalOfPolygon(n1, pl1) != KXOK) {
        return 0.0;
    }
    n0.Normalize();
    n1.Normalize();
    const double c = n0 * n1;
    if (c <= -1.0) {
        return Pi;
    }
    return 1.0 <= c ? 0.0 : acos(c);
}

double KxShell::ComputeAngleCos(const VertexHandle vtHd[3]) const
{
    KxVec3 a, b, c;
    if (GetVertexPosition(a, vtHd[0]) != KXOK || GetVertexPosition(b, vtHd[1]) != KXOK || GetVertexPosition(c, vtHd[2]) != KXOK) {
        return 1.0;
    }
    KxVec3 u = b - a, w = c - b;
    if (u.Normalize() != KXOK || w.Normalize() != KXOK) {
        return 1.0;
    }
    return u * w;
}

// Walks the loop with e the unit direction into the current corner and e' the one out of
// it; the corner's cosine is -(e . e'). Every edge direction is normalised as it is met, so
// only the corners next to an edge not longer than KxTolerance are skipped. -1 for n <= 2,
// when no corner qualifies, or when a vertex cannot be read.
double KxShell::ComputeMinimumAngleCos(int n, const VertexHandle vtHd[]) const
{
    if (n <= 2) {
        return -1.0;
    }
    KxVec3 before, prev;
    if (GetVertexPosition(before, vtHd[n - 2]) != KXOK || GetVertexPosition(prev, vtHd[n - 1]) != KXOK) {
        return -1.0;
    }
    const double lo = (1.0 - KxTolerance) * (1.0 - KxTolerance);
    const double hi = (1.0 + KxTolerance) * (1.0 + KxTolerance);
    KxVec3 e = prev - before;
    e.Normalize();
    double result = -1.0;
    for (int i = 0; i < n; ++i) {
        KxVec3 pos;
        if (GetVertexPosition(pos, vtHd[i]) != KXOK) {
            return -1.0;
        }
        KxVec3 e2 = pos - prev;
        const double sq = e.GetSquareLength();
        if (e2.Normalize() == KXOK && lo <= sq && sq <= hi) {
            const double c = -(e * e2);
            result = (result < c ? c : result);
        }
        e = e2;
        prev = pos;
    }
    return result;
}

double KxShell::ComputeMinimumAngleCos(PolygonHandle plHd) const
{
    int n;
    const VertexHandle *vtHd;
    if (GetVertexListOfPolygon(n, vtHd, plHd) != KXOK) {
        return -1.0;
    }
    return ComputeMinimumAngleCos(n, vtHd);
}

// ---- normals and colours read back ----

// The stored normal mapped forward as a direction (w = 0); the homogeneous divide applies
// only when the matrix's last row makes w' exceed the tolerance. Not normalised.
KXRESULT KxShell::GetNormalOfPolygon(KxVec3 &nom, PolygonHandle plHd) const
{
    const KxShellPolygon *plg = GetPolygon(plHd);
    if (plg == nullptr) {
        return KXERR;
    }
    if (matrixIsSet == KXTRUE) {
        matrix.Mul(nom, plg->GetNormal(), 0.0);
    } else {
        nom = plg->GetNormal();
    }
    return KXOK;
}

KXRESULT KxShell::GetNormalOfPolygon(KxVec3 &nom, int plId) const
{
    return GetNormalOfPolygon(nom, GetPolygonHandleFromId(plId));
}

KXRESULT KxShell::GetNormal(KxVec3 &nom, PolygonHandle plHd) const
{
    return GetNormalOfPolygon(nom, plHd);
}

KxVec3 KxShell::GetNormal(PolygonHandle plHd) const
{
    KxVec3 nom(0.0, 0.0, 0.0);
    GetNormalOfPolygon(nom, plHd);
    return nom;
}

KXRESULT KxShell::GetColorOfPolygon(KxColor &col, PolygonHandle plHd) const
{
    const KxShellPolygon *plg = GetPolygon(plHd);
    if (plg == nullptr) {
        return KXERR;
    }
    col = plg->GetColor();
    return KXOK;
}

KXRESULT KxShell::GetColorOfPolygon(KxColor &col, int plId) const
{
    return GetColorOfPolygon(col, GetPolygonHandleFromId(plId));
}

KXRESULT KxShell::GetColor(KxColor &col, PolygonHandle plHd) const
{
    return GetColorOfPolygon(col, plHd);
}

KxColor KxShell::GetColor(PolygonHandle plHd) const
{
    KxColor col = KxWhite();
    GetColorOfPolygon(col, plHd);
    return col;
}

// Unit sum of the normals (read back) of the polygons around a live vertex; (0, 0, 0) and
// KXOK for a vertex no polygon uses. KXERR for a bad vertex or without a search table.
KXRESULT KxShell::GetAverageNormalAtVertex(KxVec3 &nom, VertexHandle vtHd) const
{
    if (searchTable == nullptr) {
        KxErrOut("KxShell::GetAverageNormalAtVertex()\n");
        KxErrOut("  Search Table is required for this operation.\n");
        KxErrOut("  Use AttachSearchTable(KxShellSearchTable *search);\n");
        KxErrOut("  to attach a search table.\n");
        return KXERR;
    }
    if (GetVertex(vtHd) == nullptr) {
        return KXERR;
    }
    int nPl;
    const PolygonHandle *plHd;
    nom = KxVec3(0.0, 0.0, 0.0);
    if (searchTable->FindPolygonListByVertex(nPl, plHd, *this, vtHd) != KXOK) {
        return KXOK;
    }
    for (int i = 0; i < nPl; ++i) {
        KxVec3 plNom;
        if (GetNormalOfPolygon(plNom, plHd[i]) == KXOK) {
            nom += plNom;
        }
    }
    nom.Normalize();
    return KXOK;
}

// ---- other questions ----

double KxShell::GetHeightOfPolygon(PolygonHandle plHd, const VertexHandle baseEdVtHd[2]) const
{
    int n;
    const VertexHandle *vtHd;
    KxVec3 a, b;
    if (GetVertexListOfPolygon(n, vtHd, plHd) != KXOK || GetVertexPosition(a, baseEdVtHd[0]) != KXOK || GetVertexPosition(b, baseEdVtHd[1]) != KXOK) {
        return 0.0;
    }
    double height = 0.0;
    for (int i = 0; i < n; ++i) {
        KxVec3 pos;
        if (GetVertexPosition(pos, vtHd[i]) == KXOK) {
            const double d = KxGetPointLineDistance3(a, b, pos);
            height = (height < d ? d : height);
        }
    }
    return height;
}

// Crossings of the plane with the sides of the loop, the closing side first. Exactly two
// give their midpoint; none, one, a third, or a bad polygon give KXERR, pos unchanged.
KXRESULT KxShell::GetArbitraryInsidePointOfPolygonOnPlane(KxVec3 &pos, PolygonHandle plHd, const KxPlane &pln) const
{
    int n;
    const VertexHandle *vtHd;
    KxVec3 prev;
    if (GetVertexListOfPolygon(n, vtHd, plHd) != KXOK || GetVertexPosition(prev, vtHd[n - 1]) != KXOK) {
        return KXERR;
    }
    KxVec3 crs[2];
    int nCrs = 0;
    for (int i = 0; i < n; ++i) {
        KxVec3 cur, c;
        if (GetVertexPosition(cur, vtHd[i]) != KXOK) {
            return KXERR;
        }
        if (pln.GetPenetration(c, prev, cur) == KXOK) {
            if (2 <= nCrs) {
                return KXERR;
            }
            crs[nCrs++] = c;
        }
        prev = cur;
    }
    if (nCrs != 2) {
        return KXERR;
    }
    pos = (crs[0] + crs[1]) / 2.0;
    return KXOK;
}

// Visits the live polygons in slot order, which gives the same maximum as a walk by id
// without filling the id cache or walking the array once per polygon.
int KxShell::GetMaxNumVertexOfPolygon(void) const
{
    int maxN = 0;
    for (PolygonHandle plHd : AllPolygon()) {
        const int n = polygonArray[plHd]->GetNumVertex();
        maxN = (maxN < n ? n : maxN);
    }
    return maxN;
}

KxArray<KxVec3> KxShell::GetMultiVertexPosition(const KxConstArrayMask<VertexHandle> &vtHd) const
{
    KxArray<KxVec3> pos;
    if (pos.Alloc(vtHd.GetN(), KXFALSE) == KXOK) {
        for (long i = 0; i < vtHd.GetN(); ++i) {
            pos[i] = KxOrigin();
            GetVertexPosition(pos[i], vtHd[i]);
        }
    }
    return pos;
}

int KxShell::GetPolygonEdgeIndex(int n, const VertexHandle vtHd[], VertexHandle v0, VertexHandle v1) const
{
    for (int i = 0; i < n; ++i) {
        const VertexHandle a = vtHd[i], b = vtHd[(i + 1) % n];
        if ((a == v0 && b == v1) || (a == v1 && b == v0)) {
            return i;
        }
    }
    return -1;
}

int KxShell::GetPolygonEdgeIndex(PolygonHandle plHd, const Edge &edge) const
{
    return GetPolygonEdgeIndex(plHd, edge.a, edge.b);
}

int KxShell::GetPolygonEdgeIndex(PolygonHandle plHd, const VertexHandle edVtHd[2]) const
{
    return GetPolygonEdgeIndex(plHd, edVtHd[0], edVtHd[1]);
}

int KxShell::GetPolygonEdgeIndex(PolygonHandle plHd, VertexHandle v0, VertexHandle v1) const
{
    int n;
    const VertexHandle *vtHd;
    if (GetVertexListOfPolygon(n, vtHd, plHd) != KXOK) {
        return -1;
    }
    return GetPolygonEdgeIndex(n, vtHd, v0, v1);
}

KXBOOL KxShell::IsPolygonUsingVertex(PolygonHandle plHd, VertexHandle vtHd) const
{
    int n;
    const VertexHandle *loop;
    GetVertexListOfPolygon(n, loop, plHd);
    for (int i = 0; i < n; ++i) {
        if (loop[i] == vtHd) {
            return KXTRUE;
        }
    }
    return KXFALSE;
}

KXBOOL KxShell::IsPolygonUsingEdgePiece(PolygonHandle plHd, const VertexHandle edVtHd[2]) const
{
    return 0 <= GetPolygonEdgeIndex(plHd, edVtHd) ? KXTRUE : KXFALSE;
}
