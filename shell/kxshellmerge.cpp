/*
 * Merges vertices of a shell by way of a table, kept in the shell, that maps a vertex's search key
 * to the handle of the vertex taking its place. A merge runs in three steps: every vertex is
 * mapped to itself, vertices found close together are mapped to the one with the lowest handle
 * value, and DeleteMappedVertex moves the polygons over and deletes what was replaced. Close
 * vertices are found either with a k-d tree and a caller's tolerance or with a lattice and
 * KxTolerance. Callers may also fill the table themselves and then call DeleteMappedVertex.
 */
#include "base/kxconstants.h"
#include "base/kxloopcounter.h"
#include "base/kxprintf.h"
#include "base/kxtolerance.h"
#include "shell/kx3dtree.h"
#include "shell/kxshell.h"
#include "shell/kxshelllattice.h"

KxShellVertexHandle KxShellVertex::Mapper(const KxShell &shell) const
{
    return shell.FindVertexMapping(this);
}

// The vertex itself holds no mapping; the entry lives in the shell, so a null toVtHd removes it
// there.
KXRESULT KxShellVertex::SetMapper(KxShell &shell, KxShellVertexHandle toVtHd)
{
    return shell.AddVertexMapping(this, toVtHd);
}

KxShell::VertexHandle KxShell::FindVertexMapping(const KxShellVertex *vtx) const
{
    // The result of the lookup is not passed on: callers recognise a vertex without an entry, or a
    // null vtx, by the null handle.
    VertexHandle toVtHd;
    if (vtx != nullptr) {
        vertexMapping.FindElement(toVtHd, vtx->GetSearchKey());
    }
    return toVtHd;
}

KxShell::VertexHandle KxShell::FindVertexMapping(VertexHandle vtHd) const
{
    VertexHandle toVtHd;
    vertexMapping.FindElement(toVtHd, vertexArray.GetSearchKeyMaybeFrozen(vtHd));
    return toVtHd;
}

KXRESULT KxShell::AddVertexMapping(VertexHandle vtHd, VertexHandle toVtHd)
{
    const unsigned int key = vertexArray.GetSearchKeyMaybeFrozen(vtHd);
    // Null is not stored as a target. It removes the entry, and removing one that does not exist
    // is no special case for the caller.
    if (toVtHd.IsNull()) {
        return vertexMapping.DeleteIfExist(key);
    }
    return vertexMapping.Update(key, toVtHd);
}

KXRESULT KxShell::AddVertexMapping(const KxShellVertex *vtx, VertexHandle toVtHd)
{
    if (vtx == nullptr) {
        // A null vertex has no key to file an entry under, so nothing changes and the call still
        // counts as a success.
        return KXOK;
    }
    if (toVtHd.IsNull()) {
        return vertexMapping.DeleteIfExist(vtx->GetSearchKey());
    }
    return vertexMapping.Update(vtx->GetSearchKey(), toVtHd);
}

// One bucket, made with the next mapping: an emptied shell holds no table.
void KxShell::ResetVertexMapping(void)
{
    vertexMapping.CleanUp();
}

// Gives the merge its starting state, in which no live vertex counts as replaced. Without it,
// entries left from earlier use would be carried out by DeleteMappedVertex as well.
void KxShell::MapEveryVertexToItself(void)
{
    for (VertexHandle vtHd = FindNextVertex(VertexHandle()); !vtHd.IsNull(); vtHd = FindNextVertex(vtHd)) {
        AddVertexMapping(vtHd, vtHd);
    }
}

// Follows the mapping from a vertex until a vertex maps to itself; a vertex without an
// entry ends the chain, and so does a chain longer than the vertex count (a loop that only
// a caller's own AddVertexMapping can make).
KxShell::VertexHandle KxShell::FindVertexMappingEnd(VertexHandle vtHd) const
{
    // A chain that repeats no vertex ends within this many lookups, so only a loop can use them
    // up. With 7 to 5, 5 to 2 and 2 to itself, the third lookup returns 2.
    const long long limit = GetNumVertex();
    for (long long step = 0; step <= limit; ++step) {
        const VertexHandle to = FindVertexMapping(vtHd);
        if (to.IsNull() || to == vtHd) {
            return vtHd;
        }
        vtHd = to;
    }
    return vtHd;
}

// Rewrites every polygon that uses a vertex mapped elsewhere onto the ends of the mapping
// chains, then deletes every live vertex that does not map to itself. nDeleted counts only
// the vertices that were deleted (a vertex still in use elsewhere is refused and stays).
KXRESULT KxShell::DeleteMappedVertex(int &nDeleted)
{
    KxLoopCounter ctr;
    ctr.BeginCounter(GetNumPolygon());
    KxArray<VertexHandle, 16> newVtHd;
    for (PolygonHandle plHd = FindNextPolygon(PolygonHandle()); !plHd.IsNull(); plHd = FindNextPolygon(plHd)) {
        int nVt;
        const VertexHandle *vtHd;
        if (GetVertexListOfPolygon(nVt, vtHd, plHd) == KXOK) {
            KXBOOL mapped = KXFALSE;
            for (int i = 0; i < nVt && mapped == KXFALSE; ++i) {
                const VertexHandle to = FindVertexMapping(vtHd[i]);
                mapped = (to.IsNull() || to == vtHd[i] ? KXFALSE : KXTRUE);
            }
            if (mapped == KXTRUE && newVtHd.Alloc(nVt, KXFALSE) == KXOK) {
                for (int i = 0; i < nVt; ++i) {
                    // The new loop is built in its own array, so the polygon's list is only read
                    // until ModifyPolygon. It keeps nVt corners even when some merge: 4, 7, 9 with
                    // 7 mapped to 4 becomes 4, 4, 9.
                    newVtHd[i] = FindVertexMappingEnd(vtHd[i]);
                }
                ModifyPolygon(plHd, nVt, newVtHd.GetArray());
            }
        }
        ctr.Increment();
    }
    ctr.EndCounter();

    // Handles are collected first and deleted afterwards, so that the walk never has to step on
    // from a vertex that is already gone.
    KxArray<VertexHandle, 16> toDelete;
    for (VertexHandle vtHd = FindNextVertex(VertexHandle()); !vtHd.IsNull(); vtHd = FindNextVertex(vtHd)) {
        const VertexHandle to = FindVertexMapping(vtHd);
        if (!to.IsNull() && to != vtHd) {
            toDelete.AppendItem(vtHd);
        }
    }
    nDeleted = 0;
    for (const VertexHandle &vtHd : toDelete) {
        if (DeleteVertex(vtHd) == KXOK) {
            ++nDeleted;
        }
    }
    return KXOK;
}

KXRESULT KxShell::MakeVertexMappingToDeleteVertexAtTheSamePositionByKdTree(const double &tol)
{
    MapEveryVertexToItself();

    KxShell3dTree tree;
    const long nVtx = (long)GetNumVertex();
    tree.PreAllocateNode(nVtx);
    if (0 < nVtx) {
        KxArray<VertexHandle, 1, long> list;
        for (VertexHandle vtHd = FindNextVertex(VertexHandle()); !vtHd.IsNull(); vtHd = FindNextVertex(vtHd)) {
            list.AppendItem(vtHd);
        }
        KxPrintf("Building KDTree\n");
        KxPrintf("  Shuffling\n");
        // Nodes are added one at a time, and points arriving in spatial order would make a k-d
        // tree deep and slow to search; a shuffled order keeps it shallow.
        KxShuffleForKdTree(list.GetN(), list.GetArray());
        KxPrintf("  Adding Node Points\n");
        KxLoopCounter ctr;
        ctr.BeginCounter(list.GetN());
        for (const VertexHandle &vtHd : list) {
            KxVec3 pos;
            GetVertexPosition(pos, vtHd);
            tree.Add(pos, vtHd);
            ctr.Increment();
        }
        ctr.EndCounter();
        KxPrintf("  Done\n");
    }

    KxLoopCounter ctr;
    ctr.BeginCounter(nVtx);
    KxArray<VertexHandle, 128, long> found;
    const KxVec3 box = KxXYZ() * tol;
    for (VertexHandle vtHd = FindNextVertex(VertexHandle()); !vtHd.IsNull(); vtHd = FindNextVertex(vtHd)) {
        ctr.Increment();
        // This vertex already joined the group of an earlier one and will be replaced, so it
        // starts no group of its own.
        if (FindVertexMapping(vtHd) != vtHd) {
            continue;
        }
        KxVec3 pos;
        GetVertexPosition(pos, vtHd);
        // The match is by coordinate ranges around the vertex, not by distance as in the lattice
        // version.
        if (tree.MakeVertexList(found, pos - box, pos + box) != KXOK) {
            KxErrOut("  KdTree Search has been failed.\n");
            continue;
        }
        // The vertex is in the tree itself, so its own search should find at least one entry;
        // exactly one means it has no neighbour.
        if (found.GetN() == 0) {
            KxErrOut("  KdTree seems to be broken.\n");
            continue;
        }
        if (found.GetN() == 1) {
            continue;
        }
        // The lowest handle value wins whatever order the tree reports: 9, 4, 6 are all mapped to
        // 4, and 4 to itself, which keeps it alive.
        VertexHandle minVtHd = found[0];
        for (const VertexHandle &f : found) {
            if (f.value < minVtHd.value) {
                minVtHd = f;
            }
        }
        for (const VertexHandle &f : found) {
            AddVertexMapping(f, minVtHd);
        }
    }
    ctr.EndCounter();

    // Groups can overlap and overwrite each other's entries, which may leave chains. This pass
    // points each vertex straight at the end of its chain: 9 to 6 to 3 becomes 9 to 3. A chain
    // that comes back to f is reported and f is mapped to itself, so it stays.
    for (VertexHandle f = FindNextVertex(VertexHandle()); !f.IsNull(); f = FindNextVertex(f)) {
        VertexHandle g = FindVertexMapping(f);
        while (!g.IsNull()) {
            const VertexHandle next = FindVertexMapping(g);
            if (next.IsNull() || next == g) {
                break;
            }
            g = next;
            if (g == f) {
                KxErrOut("Internal Error!\nMapping Loop detected!\n");
                break;
            }
        }
        AddVertexMapping(f, g);
    }
    return KXOK;
}

KXRESULT KxShell::DeleteVertexAtTheSamePositionByKdTree(int &nDeleted, const double &tol)
{
    nDeleted = 0;
    MakeVertexMappingToDeleteVertexAtTheSamePositionByKdTree(tol);
    return DeleteMappedVertex(nDeleted);
}

// The lattice only sorts the vertices into cells here, so it leaves its empty cells
// unclassified: a classification would cast rays through a shell that need not be closed.
KXRESULT KxShell::DeleteVertexAtTheSamePosition(int &nDeleted, int nx, int ny, int nz)
{
    nDeleted = 0;
    KxShellLattice ltc(16384);
    ltc.DisableInsideOutsideInfo();
    MapEveryVertexToItself();
    // Without a lattice nothing is compared: the call reports success with nDeleted at 0.
    if (ltc.SetDomain(*this, nx, ny, nz) != KXOK) {
        return KXOK;
    }

    // Squared lengths are compared, which saves a root per pair. The test is strict, so two
    // vertices exactly KxTolerance apart stay separate.
    const double tolSq = KxTolerance * KxTolerance;
    KxLoopCounter ctr;
    // The cast comes before the multiplication, so the product is formed in 64 bits: 2000 cells
    // each way give 8000000000, too many for a 32-bit int.
    ctr.BeginCounter((int64_t)nx * ny * nz);
    for (int z = 0; z < nz; ++z) {
        for (int y = 0; y < ny; ++y) {
            for (int x = 0; x < nx; ++x) {
                ctr.Increment();
                const KxShellLatticeElem *cell = ltc.GetBlock(x, y, z);
                if (cell == nullptr) {
                    continue;
                }
                const auto &vtx = cell->vtxList;
                for (long a = 0; a < vtx.GetN(); ++a) {
                    KxVec3 pa;
                    GetVertexPosition(pa, vtx[a]);
                    // Only vertices listed in the same cell are compared, each pair once. The work
                    // grows with the square of a cell's count, so the choice of nx, ny and nz
                    // decides the speed.
                    for (long b = a + 1; b < vtx.GetN(); ++b) {
                        KxVec3 pb;
                        GetVertexPosition(pb, vtx[b]);
                        if ((pa - pb).GetSquareLength() < tolSq) {
                            // Present targets are compared, not the vertices, so an entry only
                            // ever moves to a lower handle value and no loop can form. For 4, 7
                            // and 9 at one spot, 7 and 9 are mapped to 4; the pair 7, 9 then finds
                            // 4 on both sides and changes nothing.
                            const VertexHandle mA = FindVertexMapping(vtx[a]);
                            const VertexHandle mB = FindVertexMapping(vtx[b]);
                            if (mA.value < mB.value) {
                                AddVertexMapping(vtx[b], mA);
                            } else {
                                AddVertexMapping(vtx[a], mB);
                            }
                        }
                    }
                }
            }
        }
    }
    ctr.EndCounter();
    return DeleteMappedVertex(nDeleted);
}

KXRESULT KxShell::DeleteVertexAtTheSamePosition(int nx, int ny, int nz)
{
    int nDeleted;
    return DeleteVertexAtTheSamePosition(nDeleted, nx, ny, nz);
}
