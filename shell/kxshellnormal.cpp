// Normals derived from a shell's geometry (polygon normals stored or only computed, vertex
// normals from the polygon normals) and the walks that group polygons by their normals or
// measure how far a group wraps around an axis. Positions and present normals are read
// through the shell matrix.

#include <math.h>

#include "base/kxkeystore.h"
#include "base/kxleastsquare.h"
#include "base/kxpolygonnormal.h"
#include "base/kxprintf.h"
#include "base/kxtolerance.h"
#include "shell/kxshell.h"
#include "shell/kxshellsearch.h"

namespace {

typedef KxShell::VertexHandle VtHd;
typedef KxShell::PolygonHandle PlHd;

bool IsZeroNormal(const KxVec3 &nom)
{
    return nom.GetSquareLength() < KxTolerance * KxTolerance;
}

// Angle in radians of a cosine that rounding may have pushed just outside [-1, 1].
double AngleOfCos(double c)
{
    return acos(c < -1.0 ? -1.0 : (1.0 < c ? 1.0 : c));
}

// p - o with its component along the unit axis removed.
KxVec3 RadialPart(const KxVec3 &p, const KxVec3 &o, const KxVec3 &axis)
{
    const KxVec3 d = p - o;
    return d - axis * (d * axis);
}

void ReportNoSearchTable(const char *operation)
{
    KxErrOut("%s\n", operation);
    KxErrOut("  Error: Search table is not attached.\n");
}

}  // namespace

// Stores the unit normal of the loop's largest corner triangle. A present normal blocks the
// update unless replace is set, and unless ignoreSide is set the new normal is turned to
// the present one's side. KXERR, normal unchanged, for a null or bad polygon, fewer than 3
// vertices, a present normal without replace, or a loop that gives no normal.
KXRESULT KxShell::AutoComputeNormal(PolygonHandle plHd, KXBOOL replace, KXBOOL ignoreSide)
{
    if (plHd.IsNull() || GetPolygonNumVertex(plHd) < 3) {
        return KXERR;
    }
    KxArray<KxVec3, 16> pos;
    KxVec3 present;
    if (GetVertexListOfPolygon(pos, plHd) != KXOK || GetNormalOfPolygon(present, plHd) != KXOK) {
        return KXERR;
    }
    const bool hasPresent = !IsZeroNormal(present);
    if (hasPresent && replace != KXTRUE) {
        return KXERR;
    }
    KxVec3 nom;
    if (KxGetAverageNormalVector(nom, (long)pos.GetN(), pos.GetArray()) != KXOK) {
        return KXERR;
    }
    nom.NormalizeUnlessUnitOrTiny();
    if (ignoreSide != KXTRUE && hasPresent && nom * present < 0.0) {
        nom = -nom;
    }
    return SetNormalOfPolygon(plHd, nom);
}

KXRESULT KxShell::AutoComputeNormalAll(KXBOOL replace, KXBOOL ignoreSide)
{
    KXRESULT res = KXOK;
    for (PolygonHandle plHd : AllPolygon()) {
        if (AutoComputeNormal(plHd, replace, ignoreSide) != KXOK) {
            res = KXERR;
        }
    }
    return res;
}

// Each corner of each live polygon adds the polygon's present normal to its vertex, weighted
// by the corner angle when asked (a corner with a degenerate side then adds nothing); the
// sums are normalised, and a vertex no live polygon uses keeps (0, 0, 0).
KXRESULT KxShell::AutoComputeVertexNormalAll(KXBOOL weightByAngle)
{
    for (VertexHandle vtHd : AllVertex()) {
        vertexArray[vtHd]->SetNormal(KxVec3(0.0, 0.0, 0.0));
    }
    for (PolygonHandle plHd : AllPolygon()) {
        int n;
        const VertexHandle *vtHd;
        KxVec3 plNom;
        if (GetVertexListOfPolygon(n, vtHd, plHd) != KXOK || GetNormalOfPolygon(plNom, plHd) != KXOK) {
            continue;
        }
        if (weightByAngle != KXTRUE) {
            for (int j = 0; j < n; ++j) {
                KxShellVertex *vtx = GetVertexRecordForChange(vtHd[j]);
                if (vtx != nullptr) {
                    vtx->SetNormal(vtx->GetNormal() + plNom);
                }
            }
            continue;
        }
        KxVec3 a, b;
        if (GetVertexPosition(a, vtHd[n - 1]) != KXOK || GetVertexPosition(b, vtHd[0]) != KXOK) {
            continue;
        }
        for (int j = 0; j < n; ++j) {
            KxVec3 c;
            if (GetVertexPosition(c, vtHd[(j + 1) % n]) != KXOK) {
                break;
            }
            KxVec3 u = b - a, w = c - b;
            KxShellVertex *vtx = GetVertexRecordForChange(vtHd[j]);
            if (vtx != nullptr && u.Normalize() == KXOK && w.Normalize() == KXOK) {
                vtx->SetNormal(vtx->GetNormal() + plNom * AngleOfCos(-(u * w)));
            }
            a = b;
            b = c;
        }
    }
    for (VertexHandle vtHd : AllVertex()) {
        KxShellVertex *vtx = vertexArray[vtHd];
        KxVec3 nom = vtx->GetNormal();
        nom.Normalize();
        vtx->SetNormal(nom);
    }
    return KXOK;
}

// A triangle's normal is its normalised cross product (KXERR with the raw product left in
// nom when degenerate); a longer loop takes the least-squares plane's normal, then the
// largest-triangle normal, turned to the side from which the loop runs counter-clockwise
// (the sign of the loop's area vector), as a triangle's is. (0, 0, 0) and KXERR for a bad
// polygon, one without vertices or one that gives no normal. The stored normal is neither
// read nor changed.
KXRESULT KxShell::ComputeNormalOfPolygonFromGeometry(KxVec3 &nom, PolygonHandle plHd) const
{
    nom = KxVec3(0.0, 0.0, 0.0);
    KxArray<KxVec3, 16> pos;
    if (GetPolygonNumVertex(plHd) < 1 || GetVertexListOfPolygon(pos, plHd) != KXOK) {
        return KXERR;
    }
    const long n = (long)pos.GetN();
    if (n == 3) {
        nom = (pos[1] - pos[0]) ^ (pos[2] - pos[0]);
        return nom.Normalize();
    }
    if (KxFindLeastSquareFittingPlaneNormal(nom, n, pos.GetArray()) == KXOK || KxGetAverageNormalVector(nom, n, pos.GetArray()) == KXOK) {
        KxVec3 area(0.0, 0.0, 0.0);  // twice the loop's area vector, along its counter-clockwise side
        for (long i = 0; i < n; ++i) {
            area += pos[i] ^ pos[(i + 1) % n];
        }
        if (area * nom < 0.0) {
            nom = -nom;
        }
        return KXOK;
    }
    nom = KxVec3(0.0, 0.0, 0.0);
    return KXERR;
}

KXRESULT KxShell::MakePolygonKeyNormalPairFromGeometry(KxPair<unsigned int, KxVec3> &keyNom, PolygonHandle plHd) const
{
    keyNom.a = GetSearchKey(plHd);
    return ComputeNormalOfPolygonFromGeometry(keyNom.b, plHd);
}

KXRESULT KxShell::MakePolygonKeyNormalPairListFromGeometry(KxArray<KxPair<unsigned int, KxVec3>> &keyNom, int n, const PolygonHandle plHd[]) const
{
    if (keyNom.Alloc(0 < n ? n : 0, KXFALSE) != KXOK) {
        return KXERR;
    }
    for (int i = 0; i < n; ++i) {
        MakePolygonKeyNormalPairFromGeometry(keyNom[i], plHd[i]);
    }
    return KXOK;
}

// Grows the group from the seed across shared edges (an edge of exactly two polygons),
// taking a neighbour whose present normal has a dot product of at least cosThr with the
// seed's. Each polygon is looked at once; an excluded one is never taken. The group lists
// the seed first. KXERR without a search table (group untouched) or for a bad seed (group
// emptied).
KXRESULT KxShell::GetPolygonGroupByNormalSimilarity(KxArray<PolygonHandle, 16> &group, PolygonHandle seed, const KxKeyStore *exclude,
                                                    const double &cosThr) const
{
    if (searchTable == nullptr) {
        ReportNoSearchTable("KxShell::GetPolygonGroupByNormalSimilarity()");
        return KXERR;
    }
    KxVec3 seedNom;
    if (GetNormalOfPolygon(seedNom, seed) != KXOK) {
        group.CleanUp();
        return KXERR;
    }
    KxKeyStore visited(256);
    visited.EnableAutoResizing(256, GetNumPolygon() / 4 + 256);
    KxArray<PolygonHandle, 16> work;
    work.Set(1, &seed);
    group.Set(1, &seed);
    visited.Add(GetSearchKey(seed));
    while (0 < work.GetN()) {
        const PolygonHandle cur = work[0];
        const int nEdge = GetPolygonNumVertex(cur);
        for (int i = 0; i < nEdge; ++i) {
            const PolygonHandle nb = searchTable->GetNeighborPolygon(*this, cur, i);
            if (nb.IsNull() || visited.Add(GetSearchKey(nb)) != KXOK) {
                continue;
            }
            if (exclude != nullptr && exclude->IsIncluded(GetSearchKey(nb)) == KXTRUE) {
                continue;
            }
            KxVec3 nom;
            if (GetNormalOfPolygon(nom, nb) == KXOK && cosThr <= nom * seedNom) {
                work.AppendItem(nb);
                group.AppendItem(nb);
            }
        }
        work.DeleteBySwapping(0);
    }
    return KXOK;
}

// Walks the vertices of the listed polygons along the shell's edges from the first vertex
// of the first polygon, giving each vertex the angle about the axis (right-hand rule) of the
// vertex it was reached from plus the turn between them, and reports the smallest and
// largest angle with the vertex where each occurs. The angles are not limited to ±π. The
// axis must be of unit length. KXERR with 0, 0 and null handles for an empty list or a first
// polygon without vertices; KXERR, outputs untouched, without a search table.
KXRESULT KxShell::GetCircumferentialAngleOfPolygonGroup(double &minAngle, VertexHandle &minVtHd, double &maxAngle, VertexHandle &maxVtHd, const KxVec3 &o,
                                                        const KxVec3 &axis, int nPl, const PolygonHandle plHd[]) const
{
    if (nPl <= 0) {
        minAngle = 0.0;
        maxAngle = 0.0;
        minVtHd = VertexHandle();
        maxVtHd = VertexHandle();
        return KXERR;
    }
    if (searchTable == nullptr) {
        ReportNoSearchTable("KxShell::GetCircumferentialAngleOfPolygonGroup()");
        return KXERR;
    }
    const VertexHandle start = (0 < GetPolygonNumVertex(plHd[0]) ? GetPolygon(plHd[0])->GetVertexHandle(0) : VertexHandle());
    minAngle = 0.0;
    maxAngle = 0.0;
    minVtHd = start;
    maxVtHd = start;
    if (start.IsNull()) {
        return KXERR;
    }

    KxKeyStore inGroup(nPl + 1), visited(nPl + 1);
    for (int i = 0; i < nPl; ++i) {
        int n;
        const VertexHandle *vtHd;
        GetVertexListOfPolygon(n, vtHd, plHd[i]);
        for (int j = 0; j < n; ++j) {
            inGroup.Add(GetSearchKey(vtHd[j]));
        }
    }
    visited.Add(GetSearchKey(start));
    KxArray<KxPair<VertexHandle, double>, 16> work;
    work.AppendItem(KxPair<VertexHandle, double>{start, 0.0});
    while (0 < work.GetN()) {
        const VertexHandle v = work[0].a;
        const double a = work[0].b;
        const KxShellVtxToEdgList *partners = searchTable->FindEdge(*this, v);
        KxVec3 pos;
        const bool placed = (partners != nullptr && GetVertexPosition(pos, v) == KXOK);
        KxVec3 r = RadialPart(pos, o, axis);
        const bool follow = (placed && r.Normalize() == KXOK);
        for (int i = 0; follow && i < partners->GetN(); ++i) {
            const VertexHandle w = (*partners)[i].vtHd;
            const unsigned int key = GetSearchKey(w);
            if (inGroup.IsIncluded(key) != KXTRUE || visited.Add(key) != KXOK || GetVertexPosition(pos, w) != KXOK) {
                continue;
            }
            KxVec3 s = RadialPart(pos, o, axis);
            if (s.GetSquareLength() <= KxTolerance * KxTolerance) {
                continue;
            }
            s.Normalize();
            const double theta = AngleOfCos(s * r);
            const double aw = (0.0 <= ((r ^ s) * axis) ? a + theta : a - theta);
            if (maxAngle < aw) {
                maxAngle = aw;
                maxVtHd = w;
            }
            if (aw < minAngle) {
                minAngle = aw;
                minVtHd = w;
            }
            work.AppendItem(KxPair<VertexHandle, double>{w, aw});
        }
        work.DeleteBySwapping(0);
    }
    return KXOK;
}
