/*
 * Keeps the edges of a shell, each with its two end vertices and the polygons along it, for lookup
 * by ends or by number. A linked list owns the edges and sets their numbering, while hash buckets
 * point into its nodes, so nodes must not be freed while a bucket is in use. Build fills both and
 * remembers the shell, whose search keys each later lookup reads again; that shell must therefore
 * outlive the lookups.
 */
#include "shell/kxshelledgelist.h"

#include <new>

#include "base/kxprintf.h"

// The bucket array is allocated without throwing, so it may be null; the other methods test for
// that, and AddEdge then refuses new edges.
KxShellEdgeList::KxShellEdgeList() : nEdge(0), edgeHash(new (std::nothrow) Bucket[NBUCKET]), edgeList(nullptr), shell(nullptr) {}

// Copies the edges in list order and rebuilds each bucket with pointers to the copies in
// the source bucket's order, so the copy answers like the source without reading any shell.
KxShellEdgeList::KxShellEdgeList(const KxShellEdgeList &from) : KxShellEdgeList()
{
    shell = from.shell;
    // Position in this array equals edId, since AddEdge numbers edges in the order they are
    // appended. That lets a source edge in a bucket be translated into its copy.
    KxArray<KxShellEdge *> copyOfId;
    for (const KxList<KxShellEdge> *src = from.edgeList; src != nullptr; src = src->GetNext()) {
        KxList<KxShellEdge> *node = new (std::nothrow) KxList<KxShellEdge>;
        if (node == nullptr || copyOfId.AppendItem(&node->value) != KXOK) {
            delete node;
            KxErrOut("KxShellEdgeList::KxShellEdgeList()\n");
            KxErrOut("  Out of memory while copying an edge list\n");
            // A copy that can't be completed ends up empty instead of partial.
            CleanUp();
            return;
        }
        node->value.edId = src->value.edId;
        node->value.edVtHd[0] = src->value.edVtHd[0];
        node->value.edVtHd[1] = src->value.edVtHd[1];
        node->value.edPlHd = src->value.edPlHd;
        AppendNode(node);
    }
    nEdge = (int)copyOfId.GetN();
    if (edgeHash == nullptr || from.edgeHash == nullptr) {
        return;
    }
    for (int b = 0; b < NBUCKET; ++b) {
        for (const KxShellEdge *edge : from.edgeHash[b]) {
            edgeHash[b].AppendItem(copyOfId[edge->edId]);
        }
    }
}

KxShellEdgeList::~KxShellEdgeList()
{
    CleanUp();
    delete[] edgeHash;
}

KXRESULT KxShellEdgeList::CleanUp(void)
{
    // Buckets are emptied before the nodes they point into are deleted. The bucket array itself
    // stays, so the object can be filled again.
    if (edgeHash != nullptr) {
        for (int b = 0; b < NBUCKET; ++b) {
            edgeHash[b].CleanUp();
        }
    }
    if (edgeList != nullptr) {
        edgeList->DeleteList();
    }
    edgeList = nullptr;
    shell = nullptr;
    nEdge = 0;
    return KXOK;
}

// Walks every live polygon's loop from its first vertex; an edge met again (either
// direction) gets the polygon appended, a new one is created. The list is not emptied first.
KXRESULT KxShellEdgeList::Build(const KxShell &shellIn)
{
    // Must be set before the loop: FindInBucket matches nothing without a shell, and each shared
    // edge would then be added twice.
    shell = &shellIn;
    for (KxShellPolygonHandle plHd : shellIn.AllPolygon()) {
        int n = 0;
        const KxShellVertexHandle *v = nullptr;
        if (shellIn.GetVertexListOfPolygon(n, v, plHd) != KXOK) {
            continue;
        }
        for (int i = 0; i < n; ++i) {
            // The remainder closes the loop; with n = 4 the pairs are 0-1, 1-2, 2-3 and 3-0.
            const KxShellVertexHandle a = v[i], b = v[(i + 1) % n];
            KxShellEdge *edge = FindInBucket(shellIn.GetSearchKey(a), shellIn.GetSearchKey(b), KXTRUE);
            if (edge != nullptr) {
                edge->edPlHd.AppendItem(plHd);
            } else if (AddEdge(a, b, plHd, shellIn) != KXOK) {
                KxErrOut("KxShellEdgeList::Build()\n");
                KxErrOut("  Failed to add a new edge\n");
            }
        }
    }
    if (edgeList != nullptr) {
        edgeList->Encache();
    }
    return KXOK;
}

// Appends without looking for an existing edge of the same ends (Build looks first).
// KXERR, nothing changed, when memory runs out.
KXRESULT KxShellEdgeList::AddEdge(KxShellVertexHandle a, KxShellVertexHandle b, KxShellPolygonHandle plHd, const KxShell &shellIn)
{
    if (edgeHash == nullptr) {
        return KXERR;
    }
    KxList<KxShellEdge> *node = new (std::nothrow) KxList<KxShellEdge>;
    if (node == nullptr) {
        return KXERR;
    }
    node->value.edId = nEdge;
    node->value.edVtHd[0] = a;
    node->value.edVtHd[1] = b;
    Bucket &bucket = edgeHash[BucketOf(shellIn.GetSearchKey(a), shellIn.GetSearchKey(b))];
    // The bucket comes last in the test, so when either append fails no bucket is left pointing at
    // the node deleted here.
    if (node->value.edPlHd.AppendItem(plHd) != KXOK || bucket.AppendItem(&node->value) != KXOK) {
        delete node;
        return KXERR;
    }
    ++nEdge;
    return AppendNode(node);
}

KXRESULT KxShellEdgeList::LookUpEdge(const KxShellEdge *&edge, KxShellVertexHandle a, KxShellVertexHandle b, KXBOOL takeReverse) const
{
    // Cleared first, so a failed lookup leaves null and not the caller's old pointer.
    edge = nullptr;
    if (shell != nullptr) {
        edge = FindInBucket(shell->GetSearchKey(a), shell->GetSearchKey(b), takeReverse);
    }
    return edge != nullptr ? KXOK : KXERR;
}

KXRESULT KxShellEdgeList::LookUpEdge(int &edId, KxShellVertexHandle a, KxShellVertexHandle b, KXBOOL takeReverse) const
{
    const KxShellEdge *edge = nullptr;
    const KXRESULT res = LookUpEdge(edge, a, b, takeReverse);
    edId = (edge != nullptr ? edge->edId : -1);
    return res;
}

const KxShellEdge *KxShellEdgeList::GetEdge(int edId) const
{
    if (edId < 0 || nEdge <= edId || edgeList == nullptr) {
        return nullptr;
    }
    const KxList<KxShellEdge> *node = edgeList->Seek(edId);
    return node != nullptr ? &node->value : nullptr;
}

KXRESULT KxShellEdgeList::GetEdge(KxShellVertexHandle &a, KxShellVertexHandle &b, int edId) const
{
    const KxShellEdge *edge = GetEdge(edId);
    if (edge == nullptr) {
        KxErrOut("KxShellEdgeList::GetEdge()\n");
        KxErrOut("  Edge not found\n");
        return KXERR;
    }
    a = edge->edVtHd[0];
    b = edge->edVtHd[1];
    return KXOK;
}

int KxShellEdgeList::GetNumEdge(void) const
{
    return nEdge;
}

// The sum is the same for both directions, so a-b and b-a share a bucket and one search covers
// both: keys 3 and 8 give 11 either way. Unsigned overflow wraps alike in both orders.
unsigned int KxShellEdgeList::BucketOf(unsigned int keyA, unsigned int keyB)
{
    return (keyA + keyB) % (unsigned int)NBUCKET;
}

// Keys of the stored ends are read from the list's shell; without a shell nothing matches.
KxShellEdge *KxShellEdgeList::FindInBucket(unsigned int keyA, unsigned int keyB, KXBOOL takeReverse) const
{
    if (edgeHash == nullptr || shell == nullptr) {
        return nullptr;
    }
    // Different key pairs can share a bucket, as 3 + 8 and 5 + 6 do, so both ends are compared. If
    // an edge was added twice, the first one in the bucket wins.
    for (KxShellEdge *edge : edgeHash[BucketOf(keyA, keyB)]) {
        const unsigned int k0 = shell->GetSearchKey(edge->edVtHd[0]);
        const unsigned int k1 = shell->GetSearchKey(edge->edVtHd[1]);
        if ((k0 == keyA && k1 == keyB) || (takeReverse == KXTRUE && k0 == keyB && k1 == keyA)) {
            return edge;
        }
    }
    return nullptr;
}

// Takes over the node, which DeleteList later frees. Nodes must arrive in edId order, because
// GetEdge uses the id as the position in the list.
KXRESULT KxShellEdgeList::AppendNode(KxList<KxShellEdge> *node)
{
    edgeList = (edgeList == nullptr ? node : edgeList->Append(node));
    return KXOK;
}
