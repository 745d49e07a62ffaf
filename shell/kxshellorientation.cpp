/*
 * Gives neighbouring polygons of a shell a consistent orientation, so that two polygons sharing an
 * edge run along it in opposite directions. One repair picks its starting polygons by counting ray
 * crossings, the other by comparing vertex order with the stored normals; both then let
 * RecursivelyRepairFlipDirection carry the orientation across shared edges. Free attribute 4 of
 * the polygons is the done-mark they all share, so BeginRepair must save and clear it before any
 * marking and EndRepair must put it back. A search table has to be attached, since neighbours are
 * found through it.
 */
#include <new>

#include "base/kxconstants.h"
#include "base/kxloopcounter.h"
#include "base/kxpolygonnormal.h"
#include "base/kxprintf.h"
#include "shell/kxshell.h"
#include "shell/kxshellsearch.h"

namespace {

typedef KxArray<KxShellRepairFlipDirectionInfo, 4096> RepairStack;

KXBOOL IsMarked(const KxShell &shell, KxShellPolygonHandle plHd)
{
    const KxShellPolygon *plg = shell.GetPolygon(plHd);
    return (plg != nullptr && plg->freeAttribute4 != 0 ? KXTRUE : KXFALSE);
}

void Mark(KxShell &shell, KxShellPolygonHandle plHd)
{
    KxShellPolygon *plg = shell.GetPolygon(plHd);
    if (plg != nullptr) {
        plg->freeAttribute4 = 1;
    }
}

// The unit normal of the polygon's largest triangle by the two edges d1 = t1 - t0 and
// d2 = t2 - t1; KXERR when the polygon has fewer than three vertices or any of the three
// normalisations fails. Centroid of the triangle in cen.
KXRESULT LargestTriangleNormal(KxVec3 &nom, KxVec3 &cen, const KxShell &shell, KxShellPolygonHandle plHd)
{
    KxArray<KxVec3, 128> pos;
    KxVec3 t[3];
    if (shell.GetVertexListOfPolygon(pos, plHd) != KXOK || KxGetLargestTriangleFromPolygon3(t, pos.GetN(), pos.GetArray()) != KXOK) {
        return KXERR;
    }
    // Normalising the edges first makes the length of their cross product depend on the angle
    // between them and not on the triangle's size. For (0,0,0), (2,0,0), (0,2,0) the product is
    // (0, 0, 0.707) and the result (0, 0, 1).
    KxVec3 d1 = t[1] - t[0], d2 = t[2] - t[1];
    if (d1.Normalize() != KXOK || d2.Normalize() != KXOK) {
        return KXERR;
    }
    nom = d1 ^ d2;
    cen = (t[0] + t[1] + t[2]) / 3.0;
    return nom.Normalize();
}

// (t1 - t0) x (t2 - t0) of the largest triangle, not normalised; KXERR below three vertices.
KXRESULT LargestTriangleCross(KxVec3 &cross, const KxShell &shell, KxShellPolygonHandle plHd)
{
    KxArray<KxVec3, 128> pos;
    KxVec3 t[3];
    if (shell.GetVertexListOfPolygon(pos, plHd) != KXOK || KxGetLargestTriangleFromPolygon3(t, pos.GetN(), pos.GetArray()) != KXOK) {
        return KXERR;
    }
    // The callers need the direction, which follows the vertex order; the length is twice the
    // triangle's area.
    cross = (t[1] - t[0]) ^ (t[2] - t[0]);
    return KXOK;
}

// An empty shell counts as covered.
KXBOOL EveryPolygonMarked(const KxShell &shell)
{
    KxLoopCounter ctr;
    ctr.BeginCounter(shell.GetNumPolygon());
    KXBOOL all = KXTRUE;
    for (KxShellPolygonHandle plHd = shell.FindNextPolygon(KxShellPolygonHandle()); !plHd.IsNull(); plHd = shell.FindNextPolygon(plHd)) {
        ctr.Increment();
        if (IsMarked(shell, plHd) != KXTRUE) {
            all = KXFALSE;
        }
    }
    ctr.EndCounter();
    return all;
}

void ReportNotCovered(const char *who)
{
    KxErrOut("%s\n", who);
    KxErrOut("  One or more polygon could not be covered.\n");
    KxErrOut("  Maybe because:\n");
    KxErrOut("    (1)Shell is not closed.\n");
    KxErrOut("    (2)Distorted polygon(s) exist\n");
}

void ReportNoOrientationSearchTable(const char *who)
{
    KxErrOut("%s\n", who);
    KxErrOut("  Search Table is required for this operation.\n");
    KxErrOut("  Use AttachSearchTable(KxShellSearchTable *search);\n");
    KxErrOut("  to attach a search table.\n");
}

// The common start of both repairs: the search table is there, the list is emptied, and
// every polygon's attribute 4 is saved and cleared to 0 (the done-mark). KXERR changes nothing.
KXRESULT BeginRepair(KxShell &shell, const char *who, const char *title, KxArray<KxShellPolygonHandle> &inverted, KxArray<int> &saved)
{
    if (shell.GetSearchTable() == nullptr) {
        ReportNoOrientationSearchTable(who);
        return KXERR;
    }
    KxPrintf("%s\n", title);
    inverted.CleanUp();
    if (shell.SaveFreeAttribute4OfPolygon(saved) != KXOK) {
        return KXERR;
    }
    shell.ClearFreeAttribute4OfPolygon(0);
    return KXOK;
}

// The common end: KXOK when every polygon was reached, else the coverage lines; the saved
// attribute 4 is restored either way.
KXRESULT EndRepair(KxShell &shell, const char *who, const KxArray<int> &saved)
{
    KxPrintf("  Verifying coverage\n");
    const KXRESULT res = (EveryPolygonMarked(shell) == KXTRUE ? KXOK : KXERR);
    if (res != KXOK) {
        ReportNotCovered(who);
    }
    // Must come after the coverage check, which reads the same attribute.
    shell.RestoreFreeAttribute4OfPolygon(saved);
    return res;
}

}  // namespace

// The table lookup by the polygon's own vertices also finds the polygon itself, so one hit is
// normal and a second means that another polygon uses the same vertices.
KXBOOL KxShell::IsOverlappingPolygon(PolygonHandle plHd) const
{
    if (searchTable == nullptr) {
        KxErrOut("KxShell::IsOverlappingPolygon()\n");
        KxErrOut("  Search table required.\n");
        return KXFALSE;
    }
    int nVt;
    const VertexHandle *vtHd;
    if (GetVertexListOfPolygon(nVt, vtHd, plHd) != KXOK) {
        return KXFALSE;
    }
    KxArray<PolygonHandle, 16> found;
    searchTable->FindPolygonListByVertexList(found, *this, nVt, vtHd);
    return (1 < found.GetN() ? KXTRUE : KXFALSE);
}

KXBOOL KxShell::FindRepairFlipDirectionOfOneReliablePolygon(KxArray<PolygonHandle> &inverted, PolygonHandle plHd)
{
    if (searchTable == nullptr) {
        KxErrOut("KxShell::FindRepairFlipDirectionOfOneReliablePolygon()\n");
        KxErrOut("  This function needs search table.\n");
        return KXFALSE;
    }
    // An overlapping polygon is closed off with a zero normal and its order left alone; KXFALSE
    // keeps the caller from starting a walk at it.
    if (IsOverlappingPolygon(plHd) == KXTRUE) {
        Mark(*this, plHd);
        SetNormalOfPolygon(plHd, KxOrigin());
        return KXFALSE;
    }
    KxVec3 nom, cen;
    if (LargestTriangleNormal(nom, cen, *this, plHd) != KXOK) {
        return KXFALSE;
    }
    int nItsc;
    // The ray leaves the polygon along its normal with the polygon itself excluded, and each
    // crossing counts whichever way the polygon hit is facing. On a closed cube an inward normal
    // meets the opposite face once, which is odd and gives KXINSIDE, so the polygon is turned; an
    // outward normal meets nothing and the order stays.
    switch (CountRayIntersection(nItsc, cen, nom, plHd, KXFALSE)) {
    case KXINSIDE:
        InvertPolygon(plHd);
        inverted.AppendItem(plHd);
        // The normal was computed from the order before the inversion, hence the sign change.
        SetNormalOfPolygon(plHd, -nom);
        Mark(*this, plHd);
        return KXTRUE;
    case KXOUTSIDE:
        SetNormalOfPolygon(plHd, nom);
        Mark(*this, plHd);
        return KXTRUE;
    default:
        // The ray decided nothing, so the polygon stays unmarked and a walk from another starting
        // polygon can still reach it.
        return KXFALSE;
    }
}

// Pushes the unmarked neighbours of a polygon, each with the direction in which it has to run
// along the shared edge. A polygon can be pushed several times through different edges; the walk
// skips the records that come up after it is marked.
KXRESULT KxShell::AddNeighborToList(KxArray<KxShellRepairFlipDirectionInfo, 4096> &todo, PolygonHandle plHd) const
{
    int nVt;
    const VertexHandle *vtHd;
    if (searchTable == nullptr || GetVertexListOfPolygon(nVt, vtHd, plHd) != KXOK) {
        return KXOK;
    }
    for (int i = 0; i < nVt; ++i) {
        const VertexHandle a0 = vtHd[i], a1 = vtHd[(i + 1) % nVt];
        int nPl;
        const PolygonHandle *plHdOnEdge;
        // Only an edge with exactly two polygons fixes the neighbour's orientation. Open edges and
        // edges where three or more polygons meet therefore stop the walk.
        if (searchTable->FindPolygonListByEdge(nPl, plHdOnEdge, *this, a0, a1) != KXOK || nPl != 2) {
            continue;
        }
        const PolygonHandle neighbor = (plHdOnEdge[0] == plHd ? plHdOnEdge[1] : plHdOnEdge[0]);
        if (IsMarked(*this, neighbor) == KXTRUE) {
            continue;
        }
        KxShellRepairFlipDirectionInfo info;
        info.plHd = neighbor;
        // Reversed on purpose: if this polygon runs from A to B, the neighbour must run from B to
        // A.
        info.vtHd[0] = a1;
        info.vtHd[1] = a0;
        todo.AppendItem(info);
    }
    return KXOK;
}

// Looks for the shared edge in the polygon and turns the polygon if it runs along that edge
// against the recorded direction. With B, A recorded, a triangle A, B, C contains A to B and is
// inverted, while C, B, A already fits.
KXRESULT KxShell::RepairFlipDirectionOfOnePolygon(KxArray<PolygonHandle> &inverted, KxShellRepairFlipDirectionInfo &info)
{
    int nVt;
    const VertexHandle *vtHd;
    if (GetVertexListOfPolygon(nVt, vtHd, info.plHd) != KXOK) {
        return KXOK;
    }
    for (int k = 0; k < nVt; ++k) {
        const VertexHandle q0 = vtHd[k], q1 = vtHd[(k + 1) % nVt];
        if (q0 == info.vtHd[0] && q1 == info.vtHd[1]) {
            break;
        }
        if (q0 == info.vtHd[1] && q1 == info.vtHd[0]) {
            InvertPolygon(info.plHd);
            inverted.AppendItem(info.plHd);
            // Leaves at once, because the inversion changes the order that this loop is stepping
            // through.
            break;
        }
    }
    KxVec3 nom, cen;
    // Computed after any inversion so that the normal agrees with the final order; when no normal
    // can be made, the stored one is left as it is.
    if (LargestTriangleNormal(nom, cen, *this, info.plHd) == KXOK) {
        SetNormalOfPolygon(info.plHd, nom);
    }
    return KXOK;
}

// An iterative depth-first walk: the record pushed last is taken next, and removed from its
// place once its polygon is done (records pushed meanwhile move down by one).
KXRESULT KxShell::RecursivelyRepairFlipDirection(int &nDone, KxArray<PolygonHandle> &inverted, PolygonHandle plHd)
{
    // The stack type has room for 4096 records built in, so it is created on the heap. Keeping the
    // pending polygons here also means that call depth does not grow with the size of the shell.
    RepairStack *todo = new (std::nothrow) RepairStack;
    if (todo == nullptr) {
        return KXERR;
    }
    AddNeighborToList(*todo, plHd);
    while (0 < todo->GetN()) {
        const long idx = todo->GetN() - 1;
        // A copy, since AddNeighborToList appends to the same array while the record is still in
        // use.
        KxShellRepairFlipDirectionInfo info = (*todo)[idx];
        if (IsMarked(*this, info.plHd) != KXTRUE) {
            ++nDone;
            RepairFlipDirectionOfOnePolygon(inverted, info);
            Mark(*this, info.plHd);
            AddNeighborToList(*todo, info.plHd);
        }
        todo->Delete(idx);
    }
    delete todo;
    return KXOK;
}

KXRESULT KxShell::RepairPolygonOrientationAssumingClosedShell(KxArray<PolygonHandle> &inverted)
{
    KxArray<int> saved;
    if (BeginRepair(*this, "KxShell::RepairPolygonOrientationAssumingClosedShell()", "KxShell::RepairFlipDirectionAssumingClosedShell", inverted, saved) !=
        KXOK) {
        return KXERR;
    }

    KxPrintf("  Marking Overlapping Polygon\n");
    KxLoopCounter ctr;
    ctr.BeginCounter(GetNumPolygon());
    int nOverlap = 0;
    for (PolygonHandle plHd = FindNextPolygon(PolygonHandle()); !plHd.IsNull(); plHd = FindNextPolygon(plHd)) {
        ctr.Increment();
        // Done before any starting polygon is chosen: marked polygons are neither tried as a start
        // nor entered by a walk, so no orientation is passed on through them.
        if (IsOverlappingPolygon(plHd) == KXTRUE) {
            Mark(*this, plHd);
            SetNormalOfPolygon(plHd, KxOrigin());
            ++nOverlap;
        }
    }
    ctr.EndCounter();
    KxPrintf("[%d overlap]\n", nOverlap);

    KxPrintf("  Repairing Flip Direction\n");
    int nTry = 0, nDone = 0;
    ctr.BeginCounter(GetNumPolygon());
    for (PolygonHandle plHd = FindNextPolygon(PolygonHandle()); !plHd.IsNull(); plHd = FindNextPolygon(plHd)) {
        ctr.Increment();
        if (IsMarked(*this, plHd) == KXTRUE) {
            continue;
        }
        ++nTry;
        // A walk cannot leave its connected part, so each separate part needs a start of its own.
        // For two separate cubes of six quads whose first rays both decide, two tries orient all
        // twelve polygons and the line below prints #TST=2 #DONE=12.
        if (FindRepairFlipDirectionOfOneReliablePolygon(inverted, plHd) == KXTRUE) {
            ++nDone;
            RecursivelyRepairFlipDirection(nDone, inverted, plHd);
        }
    }
    ctr.EndCounter();
    KxPrintf("#TST=%d #DONE=%d\n", nTry, nDone);

    return EndRepair(*this, "KxShell::RepairFlipDirectionAssumingClosedShell()", saved);
}

KXRESULT KxShell::RepairPolygonOrientationAssumingClosedShell(void)
{
    KxArray<PolygonHandle> inverted;
    return RepairPolygonOrientationAssumingClosedShell(inverted);
}

// Needs no closed shell, because it shoots no rays: pass 1 starts from polygons with a usable
// stored normal, and pass 2 takes what those walks did not reach.
KXRESULT KxShell::RepairPolygonOrientationBasedOnNormal(KxArray<PolygonHandle> &inverted)
{
    KxArray<int> saved;
    if (BeginRepair(*this, "KxShell::RepairPolygonOrientationBasedOnNormal()", "KxShell::RepairPolygonOrientationBasedOnNormal", inverted, saved) != KXOK) {
        return KXERR;
    }

    int nDone = 0;
    KxLoopCounter ctr;
    KxPrintf("  Repairing Flip Direction (Pass 1)\n");
    ctr.BeginCounter(GetNumPolygon());
    for (PolygonHandle plHd = FindNextPolygon(PolygonHandle()); !plHd.IsNull(); plHd = FindNextPolygon(plHd)) {
        ctr.Increment();
        KxVec3 nom;
        // A normal no longer than the tolerance has no dependable direction, so such a polygon
        // waits for a walk or for pass 2.
        if (IsMarked(*this, plHd) == KXTRUE || GetNormalOfPolygon(nom, plHd) != KXOK || nom.GetSquareLength() <= KxTolerance * KxTolerance) {
            continue;
        }
        KxVec3 cross;
        // A negative dot product means the vertex order opposes the stored normal: a cross product
        // of (0, 0, 4) with a normal of (0, 0, -1) gives -4, and the polygon is turned.
        if (LargestTriangleCross(cross, *this, plHd) == KXOK && cross * nom < 0.0) {
            inverted.AppendItem(plHd);
            InvertPolygon(plHd);
            // The normal read above already fits the reversed order, so it is stored unchanged.
            SetNormalOfPolygon(plHd, nom);
            Mark(*this, plHd);
        }
        RecursivelyRepairFlipDirection(nDone, inverted, plHd);
    }
    ctr.EndCounter();

    KxPrintf("  Repairing Flip Direction (Pass 2)\n");
    ctr.BeginCounter(GetNumPolygon());
    for (PolygonHandle plHd = FindNextPolygon(PolygonHandle()); !plHd.IsNull(); plHd = FindNextPolygon(plHd)) {
        ctr.Increment();
        if (IsMarked(*this, plHd) == KXTRUE) {
            continue;
        }
        KxVec3 cross;
        // With no normal to go by, the existing vertex order is accepted and the normal is derived
        // from it; the walk then adapts the neighbours to this polygon.
        if (LargestTriangleCross(cross, *this, plHd) == KXOK) {
            cross.Normalize();
            SetNormalOfPolygon(plHd, cross);
        }
        // Marks the polygon even when it gave no triangle, so the coverage check does not fail on
        // it.
        Mark(*this, plHd);
        RecursivelyRepairFlipDirection(nDone, inverted, plHd);
    }
    ctr.EndCounter();

    return EndRepair(*this, "KxShell::RepairPolygonOrientationBasedOnNormal()", saved);
}

KXRESULT KxShell::RepairPolygonOrientationBasedOnNormal(void)
{
    // Serves callers that do not need to know which polygons were turned; the list is dropped on
    // return.
    KxArray<PolygonHandle> inverted;
    return RepairPolygonOrientationBasedOnNormal(inverted);
}
