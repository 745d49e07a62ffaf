/*
 * Fills a k-d tree with the vertices of a shell and lists those found in a box. Build gathers the
 * wanted handles, shuffles them and adds them one at a time through AddVertex; MakeVertexList then
 * runs a traversal that hands its results to Enumerate.
 */
#include <random>

#include "base/kxloopcounter.h"
#include "base/kxprintf.h"
#include "shell/kx3dtree.h"
#include "shell/kxshellstore.h"

// The shuffle draws from its own generator with a fixed seed: a build is repeatable and
// leaves the process-wide generator alone.
void KxShuffleForKdTree(long n, KxShellVertexHandle vtHd[])
{
    std::mt19937 rng(0x4b645472);
    KxLoopCounter ctr;
    ctr.BeginCounter(n);
    for (long k = 0; k < n; ++k) {
        // The draw lies in 0..n-1, so with n = 5 a value of 13 picks slot 3; n = 0 never gets
        // here.
        const long r = (long)(rng() % (unsigned long)n);
        const KxShellVertexHandle swap = vtHd[k];
        vtHd[k] = vtHd[r];
        vtHd[r] = swap;
        ctr.Increment();
    }
    ctr.EndCounter();
}

KXRESULT KxShell3dTree::Build(const KxShell &shl, const KxShellVertexStore *include, const KxShellVertexStore *exclude)
{
    const long n = (long)shl.GetNumVertex();
    if (n < 1) {
        return KXOK;
    }
    // n counts the whole shell, an upper bound for m, since the filters below can only drop
    // vertices.
    if (PreAllocateNode(n) != KXOK) {
        return KXERR;
    }
    KxArray<KxShellVertexHandle, 1, long> list;
    if (list.Alloc(n, KXFALSE) != KXOK) {
        return KXERR;
    }
    long m = 0;
    for (KxShellVertexHandle vtHd = shl.FindNextVertex(KxShellVertexHandle()); !vtHd.IsNull(); vtHd = shl.FindNextVertex(vtHd)) {
        // A null store filters nothing; a vertex held by both stores is left out.
        if ((include == nullptr || include->IsIncluded(vtHd) == KXTRUE) && (exclude == nullptr || exclude->IsIncluded(vtHd) != KXTRUE)) {
            list[m++] = vtHd;
        }
    }
    KxPrintf("Building KDTree\n");
    KxPrintf("  Shuffling\n");
    // Adding vertices in a spatially sorted order could make the tree deep and slow.
    KxShuffleForKdTree(m, list.GetArray());
    KxPrintf("  Adding Node Points\n");
    KxLoopCounter ctr;
    ctr.BeginCounter(m);
    for (long i = 0; i < m; ++i) {
        if (AddVertex(shl, list[i]) != KXOK) {
            // Nodes added before the failure are not removed here.
            return KXERR;
        }
        ctr.Increment();
    }
    ctr.EndCounter();
    KxPrintf("  Done\n");
    return KXOK;
}

// A handle that names no live vertex is reported by GetVertexPosition and not added.
KXRESULT KxShell3dTree::AddVertex(const KxShell &shl, KxShellVertexHandle vtHd)
{
    KxVec3 pos;
    if (shl.GetVertexPosition(pos, vtHd) != KXOK) {
        return KXERR;
    }
    return Add(pos, vtHd);
}

KXRESULT KxShell3dTree::MakeVertexList(KxArray<KxShellVertexHandle, 128, long> &vtHdList, const KxVec3 &c1, const KxVec3 &c2) const
{
    vtHdList.CleanUp();
    KxBoundingBoxMaker3 bbx;
    // The corners may come in any order: (5,0,2) and (1,3,2) span (1,0,2) to (5,3,2).
    bbx.Begin(c1);
    bbx.Add(c2);
    KxKdTreeEnumParam param;
    param.vertexList = &vtHdList;
    return NodeTraverse<1>(nullptr, nullptr, &param, bbx[0], bbx[1]);
}

// The position is not tested here; a failed append is returned to the caller.
KXRESULT KxShell3dTree::Enumerate(const KxKdTreeEnumParam *param, const KxVec3 &, const KxShellVertexHandle &vtHd) const
{
    if (param != nullptr && param->vertexList != nullptr) {
        return param->vertexList->AppendItem(vtHd);
    }
    return KXOK;
}
