/*
 * Edits the polygons of a shell: cuts one into triangles, joins two vertex loops along a shared
 * edge, tests whether a loop would make an acceptable polygon, replaces an edge by a chain of
 * vertices, and copies one shell's mesh into another. Joining and testing work on plain handle
 * arrays and leave the shell's polygons alone, so a caller can try a loop before storing it. Loops
 * are cyclic: indices wrap modulo the count, and the last vertex is followed by the first.
 */
#include "base/kxprintf.h"
#include "base/kxtolerance.h"
#include "geometry/kxsword.h"
#include "shell/kxshell.h"
#include "shell/kxshellsearch.h"

// Fills newPlHd, emptied first, with the triangles that replace the polygon. A polygon of three or
// fewer vertices gives KXERR, not a copy of itself. The source is deleted last, so a failed
// triangulation leaves it in place.
KXRESULT KxShell::Triangulate(KxArray<PolygonHandle> &newPlHd, PolygonHandle plHd, KXBOOL deleteSource)
{
    newPlHd.CleanUp();
    const KxShellPolygon *src = GetPolygon(plHd);
    if (src == nullptr || src->GetNumVertex() <= 3) {
        return KXERR;
    }
    KxArray<VertexHandle, 256> vtHd;
    KxArray<KxVec3, 256> pos;
    vtHd.Set(src->GetNumVertex(), src->GetVertexArray());
    if (GetVertexListOfPolygon(pos, plHd) != KXOK) {
        KxErrOut("KXRESULT KxShell::Triangulate()\n");
        KxErrOut("  Cannot retrieve geometry of the polygon.\n");
        return KXERR;
    }
    // Everything needed from the source is copied by here; src is not read again once AddPolygonH
    // starts changing the shell.
    const KxVec3 nom = src->GetNormal();
    const KxColor col = src->GetColor();
    const KxShellItem attr = *src;

    // Going backwards, a deletion moves only entries already compared. The loop a a b c a becomes
    // a b c a here, and the test after it drops the closing a.
    for (long i = vtHd.GetN() - 1; 0 < i; --i) {
        if (vtHd[i] == vtHd[i - 1]) {
            vtHd.Delete(i);
            pos.Delete(i);
        }
    }
    if (2 < vtHd.GetN() && vtHd[vtHd.GetN() - 1] == vtHd[0]) {
        vtHd.Delete(vtHd.GetN() - 1);
        pos.Delete(pos.GetN() - 1);
    }
    if (vtHd.GetN() <= 2) {
        // A loop that shrinks to two vertices or fewer has no area: success with an empty newPlHd.
        if (deleteSource == KXTRUE) {
            DeletePolygon(plHd);
        }
        return KXOK;
    }

    KxArray<int, 256> ids;
    ids.Alloc(vtHd.GetN(), KXFALSE);
    for (long i = 0; i < ids.GetN(); ++i) {
        // Each corner's id is its index in vtHd, which is how the resulting triangles are turned
        // back into vertex handles.
        ids[i] = (int)i;
    }
    KxSword sword;
    if (sword.SetInitialPolygon(pos.GetN(), pos.GetArray(), ids.GetArray()) != KXOK || sword.Triangulate(KXCONVEXNIZE_DEFAULT) != KXOK) {
        KxErrOut("KXRESULT KxShell::Triangulate()\n");
        KxErrOut("  Triangulation failed.\n");
        return KXERR;
    }
    for (int k = 0; k < sword.GetNumPolygon(); ++k) {
        const int *triId = sword.GetVertexIdList(k);
        if (sword.GetNumVertexOfPolygon(k) != 3 || triId == nullptr) {
            KxErrOut("KXRESULT KxShell::Triangulate()\n");
            KxErrOut("  Non-triangular polygon remains.\n");
            for (const PolygonHandle &added : newPlHd) {
                DeletePolygon(added);
            }
            return KXERR;
        }
        const VertexHandle tri[3] = {vtHd[triId[0]], vtHd[triId[1]], vtHd[triId[2]]};
        const PolygonHandle triPlHd = AddPolygonH(3, tri);
        KxShellPolygon *plg = GetPolygonRecordForChange(triPlHd);
        if (plg == nullptr) {
            continue;
        }
        plg->SetColor(col);
        plg->SetNormal(nom);
        plg->CopyAttribute(attr);
        newPlHd.AppendItem(triPlHd);
    }
    if (deleteSource == KXTRUE) {
        DeletePolygon(plHd);
    }
    return KXOK;
}

// A list of fewer than three entries has no spike: its positions i + 1 and i + 2 would be
// one entry.
KXBOOL KxShell::EliminateHangnail(int &nVt, VertexHandle vtHd[])
{
    if (nVt < 3) {
        return KXFALSE;
    }
    for (int i = 0; i < nVt; ++i) {
        if (vtHd[i] == vtHd[(i + 2) % nVt]) {
            // In {a, b, c, b, d} the match is at i = 1, and positions 2 and 3 go, leaving {a, b,
            // d}. Closing the higher gap first keeps the lower position valid. One call removes
            // one spike.
            const int p1 = (i + 1) % nVt, p2 = (i + 2) % nVt;
            const int hi = (p1 < p2 ? p2 : p1), lo = (p1 < p2 ? p1 : p2);
            for (int k = hi; k < nVt - 1; ++k) {
                vtHd[k] = vtHd[k + 1];
            }
            for (int k = lo; k < nVt - 2; ++k) {
                vtHd[k] = vtHd[k + 1];
            }
            nVt -= 2;
            return KXTRUE;
        }
    }
    return KXFALSE;
}

KXBOOL KxShell::BlendPolygonVtId(int &nVt, VertexHandle vtHd[], int capacity, int nVtA, const VertexHandle vtHdA[], int nVtB, const VertexHandle vtHdB[])
{
    // The two counts together bound the joined loop, so the writes below need no further check.
    // When the result is KXFALSE, nVt and vtHd are untouched.
    if (capacity < nVtA + nVtB || nVtA == 0) {
        return KXFALSE;
    }
    for (int i = 0; i < nVtA; ++i) {
        const VertexHandle a0 = vtHdA[i], a1 = vtHdA[(i + 1) % nVtA];
        for (int j = 0; j < nVtB; ++j) {
            const VertexHandle b0 = vtHdB[j], b1 = vtHdB[(j + 1) % nVtB];
            const KXBOOL same = (b0 == a0 && b1 == a1 ? KXTRUE : KXFALSE);
            const KXBOOL opposite = (b0 == a1 && b1 == a0 ? KXTRUE : KXFALSE);
            if (same != KXTRUE && opposite != KXTRUE) {
                continue;
            }
            // The first shared edge found is used. With A = {0, 1, 2, 3} and B = {2, 1, 4, 5} that
            // is edge 1-2: A is written from 2 round to 1, then B adds 4 and 5, giving {2, 3, 0,
            // 1, 4, 5}.
            nVt = 0;
            for (int k = 0; k < nVtA; ++k) {
                vtHd[nVt++] = vtHdA[(i + 1 + k) % nVtA];
            }
            if (3 <= nVtB) {
                for (int k = 0; k < nVtB - 2; ++k) {
                    // B must be walked from A's last written vertex, a0, back to a1: backwards
                    // from j - 1 if both loops run along the edge the same way, forwards from j +
                    // 2 otherwise.
                    const int idx = (same == KXTRUE ? ((j - 1 - k) % nVtB + nVtB) % nVtB : (j + 2 + k) % nVtB);
                    vtHd[nVt++] = vtHdB[idx];
                }
            }
            // Loops sharing several edges in a row leave spikes, and removing one can expose the
            // next, hence the repetition.
            while (EliminateHangnail(nVt, vtHd) == KXTRUE) {
            }
            return KXTRUE;
        }
    }
    return KXFALSE;
}

KXRESULT KxShell::CheckPotentialPolygon(long nVt, const VertexHandle vtHd[], const double &cosThr) const
{
    if (nVt < 3) {
        return KXOK;
    }
    KxArray<KxVec3, 64> pos;
    pos.Alloc(nVt, KXFALSE);
    for (long i = 0; i < nVt; ++i) {
        GetVertexPosition(pos[i], vtHd[i]);
    }
    const double tolSq = KxTolerance * KxTolerance;
    for (long k = 1; k <= nVt; ++k) {
        const KxVec3 &u = pos[k - 1], &w = pos[k % nVt], &z = pos[(k + 1) % nVt];
        KxVec3 d1 = w - u, d2 = z - w;
        if (d1.GetSquareLength() <= tolSq || d2.GetSquareLength() <= tolSq) {
            return KXERR;
        }
        d1.Normalize();
        d2.Normalize();
        // The product is the cosine of the turn at w. A straight run gives 1 and is refused for
        // any threshold up to 1; a square corner gives 0.
        if (cosThr <= d1 * d2) {
            return KXERR;
        }
    }
    for (long i = 0; i < nVt; ++i) {
        const VertexHandle e0 = vtHd[i], e1 = vtHd[(i + 1) % nVt];
        for (long j = i + 1; j < nVt; ++j) {
            const VertexHandle f0 = vtHd[j], f1 = vtHd[(j + 1) % nVt];
            // An edge may occur once in the loop, whichever way it runs.
            if ((e0 == f0 && e1 == f1) || (e0 == f1 && e1 == f0)) {
                return KXERR;
            }
        }
    }
    return KXOK;
}

KXRESULT KxReplaceShellEdge(KxShell &shell, KxShellVertexHandle a, KxShellVertexHandle b, long n, const KxShellVertexHandle chain[])
{
    const KxShellSearchTable *search = shell.GetSearchTable();
    if (search == nullptr) {
        KxErrOut("KxReplaceShellEdge()\n");
        KxErrOut("  This function requires search table.\n");
        return KXERR;
    }
    const KxArray<KxShellPolygonHandle, 2> *found = search->FindPolygonListByEdge(shell, a, b);
    if (found == nullptr || found->GetN() == 0) {
        return KXERR;
    }
    // A copy, because ModifyPolygon below changes the shell while this list is being walked.
    const KxArray<KxShellPolygonHandle, 2> plHdList = *found;
    KxArray<KxShellVertexHandle, 16> newVtHd;
    for (const KxShellPolygonHandle &plHd : plHdList) {
        int m;
        const KxShellVertexHandle *q;
        if (shell.GetVertexListOfPolygon(m, q, plHd) != KXOK) {
            return KXERR;
        }
        newVtHd.CleanUp();
        KXBOOL replaced = KXFALSE;
        // The chain must include its own ends, since a and b themselves are never copied. With
        // chain {a, m, b}, the loop {p, a, b, q} becomes {p, a, m, b, q}; a loop running from b to
        // a gets the chain reversed.
        for (int k = 0; k < m; ++k) {
            const KxShellVertexHandle next = q[(k + 1) % m];
            if (q[k] == a && next == b) {
                newVtHd.Add(n, chain);
                replaced = KXTRUE;
            } else if (q[k] == b && next == a) {
                for (long c = n - 1; 0 <= c; --c) {
                    newVtHd.AppendItem(chain[c]);
                }
                replaced = KXTRUE;
            } else if (q[k] != a && q[k] != b) {
                newVtHd.AppendItem(q[k]);
            }
        }
        if (replaced != KXTRUE) {
            KxErrOut("KxReplaceShellEdge()\n");
            KxErrOut("  The search table is broken.\n");
            return KXERR;
        }
        shell.ModifyPolygon(plHd, (int)newVtHd.GetN(), newVtHd.GetArray());
    }
    return KXOK;
}

KXRESULT KxAddShell(KxShell &dst, const KxShell &src)
{
    // Maps the search key of each source vertex to its new vertex in dst, so all vertices must be
    // added before the first polygon. Only positions and loops are carried over.
    KxHashTable<KxShellVertexHandle> newVtHd(1024);
    for (KxShellVertexHandle vtHd = src.FindNextVertex(KxShellVertexHandle()); !vtHd.IsNull(); vtHd = src.FindNextVertex(vtHd)) {
        KxVec3 pos;
        src.GetVertexPosition(pos, vtHd);
        newVtHd.Update(src.GetSearchKey(vtHd), dst.AddVertexH(pos));
    }
    KxArray<KxShellVertexHandle, 16> loop;
    for (KxShellPolygonHandle plHd = src.FindNextPolygon(KxShellPolygonHandle()); !plHd.IsNull(); plHd = src.FindNextPolygon(plHd)) {
        int n;
        const KxShellVertexHandle *vtHd;
        if (src.GetVertexListOfPolygon(n, vtHd, plHd) != KXOK) {
            continue;
        }
        loop.Alloc(n, KXFALSE);
        for (int i = 0; i < n; ++i) {
            if (newVtHd.FindElement(loop[i], src.GetSearchKey(vtHd[i])) != KXOK) {
                return KXERR;
            }
        }
        dst.AddPolygonH(n, loop.GetArray());
    }
    return KXOK;
}
