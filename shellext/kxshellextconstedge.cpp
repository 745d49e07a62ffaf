/*
 * Maintains chains of vertices stored as constraint edges of a shell, from creation through
 * editing and queries to freezing and deletion. Each edge is looked up by handle in
 * constEdgeArray, and a failed lookup gives an error or a neutral value. Operations that change
 * which vertices a live edge holds must keep three things in step: the stored chain, the use
 * counts of its vertices, and extSearchTable when one exists. The table is told about removal
 * while the old chain is still in place, and about addition once the new chain is stored. Freezing
 * moves an edge's vertex uses from the live count to the frozen count, and melting moves them
 * back.
 */
#include "shellext/kxshellext.h"
#include "shellext/kxshellextsearchtable.h"

// Returns a default-constructed handle if the new element can't be looked up. The table is
// notified last, when the chain and loop flag are already set.
KxShellExt::ConstEdgeHandle KxShellExt::AddConstEdge(int n, const VertexHandle vtHd[], KXBOOL isLoop)
{
    const ConstEdgeHandle ceHd = constEdgeArray.Create();
    ConstEdge *ce = constEdgeArray[ceHd];
    if (ce == nullptr) {
        return ConstEdgeHandle();
    }
    ce->Initialize();
    ce->isLoop = isLoop;
    // A negative n is clamped, so it yields an edge with an empty chain.
    ce->vertices.Set(0 < n ? n : 0, vtHd);
    AddVertexUse(n, vtHd, 1, 0);
    if (extSearchTable != nullptr) {
        extSearchTable->ConstEdgeAdded(ceHd);
    }
    return ceHd;
}

KxShellExt::ConstEdgeHandle KxShellExt::AddConstEdge(const KxConstArrayMask<VertexHandle> &vtHd, KXBOOL isLoop)
{
    return AddConstEdge((int)vtHd.GetN(), vtHd.GetArray(), isLoop);
}

// Appends to the end of the chain, so existing vertices keep their positions and only the added
// ones gain a use.
KXRESULT KxShellExt::AddConstEdgeVertex(ConstEdgeHandle ceHd, int n, const VertexHandle vtHd[])
{
    ConstEdge *ce = constEdgeArray[ceHd];
    if (ce == nullptr) {
        return KXERR;
    }
    if (0 < n) {
        ce->vertices.Add(n, vtHd);
        AddVertexUse(n, vtHd, 1, 0);
    }
    if (extSearchTable != nullptr) {
        // Sent even when nothing was appended, with a count of 0 for a zero or negative n.
        extSearchTable->ConstEdgeVertexAdded(ceHd, (0 < n ? n : 0), vtHd);
    }
    return KXOK;
}

KXRESULT KxShellExt::AddConstEdgeVertex(ConstEdgeHandle ceHd, const KxConstArrayMask<VertexHandle> &vtHd)
{
    return AddConstEdgeVertex(ceHd, (int)vtHd.GetN(), vtHd.GetArray());
}

// Replaces the whole chain under the same handle. Uses of the old chain are released and those of
// the new one added, so a vertex in both ends up unchanged: going from {a, b, c} to {b, c, d} nets
// -1 for a, +1 for d and 0 for b and c.
KXRESULT KxShellExt::ModifyConstEdge(ConstEdgeHandle ceHd, int n, const VertexHandle vtHd[], KXBOOL isLoop)
{
    ConstEdge *ce = constEdgeArray[ceHd];
    if (ce == nullptr) {
        return KXERR;
    }
    // Must come before the chain is overwritten, while the edge still holds the vertices it was
    // registered with.
    if (extSearchTable != nullptr) {
        extSearchTable->ConstEdgeAboutToBeDeleted(ceHd);
    }
    AddVertexUse((int)ce->vertices.GetN(), ce->vertices.GetArray(), -1, 0);
    KxArray<VertexHandle, 16> chain;  // vtHd may point into the old chain
    chain.Set(0 < n ? n : 0, vtHd);
    ce->vertices.Set(chain.GetN(), chain.GetArray());
    // An isLoop of 2 means keep the current flag; any other value is stored.
    if (2 != isLoop) {
        ce->isLoop = isLoop;
    }
    AddVertexUse((int)chain.GetN(), chain.GetArray(), 1, 0);
    if (extSearchTable != nullptr) {
        extSearchTable->ConstEdgeAdded(ceHd);
    }
    return KXOK;
}

KXRESULT KxShellExt::ModifyConstEdge(ConstEdgeHandle ceHd, const KxConstArrayMask<VertexHandle> &vtHd, KXBOOL isLoop)
{
    return ModifyConstEdge(ceHd, (int)vtHd.GetN(), vtHd.GetArray(), isLoop);
}

// Changes the flag alone: the chain, the vertex use counts and the search table are not touched.
KXRESULT KxShellExt::SetConstEdgeIsLoop(ConstEdgeHandle ceHd, KXBOOL isLoop)
{
    ConstEdge *ce = constEdgeArray[ceHd];
    if (ce == nullptr) {
        return KXERR;
    }
    ce->isLoop = isLoop;
    return KXOK;
}

KXRESULT KxShellExt::SetConstEdgeLabel(ConstEdgeHandle ceHd, const char label[])
{
    ConstEdge *ce = constEdgeArray[ceHd];
    if (ce == nullptr) {
        return KXERR;
    }
    // A null label is stored as an empty string.
    ce->label.Set(label != nullptr ? label : "");
    return KXOK;
}

KXRESULT KxShellExt::SetConstEdgeIdent(ConstEdgeHandle ceHd, long ident)
{
    ConstEdge *ce = constEdgeArray[ceHd];
    if (ce == nullptr) {
        return KXERR;
    }
    ce->ident = (int)ident;
    return KXOK;
}

KXRESULT KxShellExt::SetConstEdgeIsCrease(ConstEdgeHandle ceHd, KXBOOL crease)
{
    ConstEdge *ce = constEdgeArray[ceHd];
    if (ce == nullptr) {
        return KXERR;
    }
    ce->SetIsCrease(crease);
    return KXOK;
}

KXRESULT KxShellExt::SetConstEdgeAttrib(ConstEdgeHandle ceHd, const ConstEdgeAttrib &attrib)
{
    ConstEdge *ce = constEdgeArray[ceHd];
    if (ce == nullptr) {
        return KXERR;
    }
    ce->label = attrib.label;
    // The cast limits the assignment to the ConstEdgeCoreAttrib part, so the rest of the edge
    // keeps its values; the label is copied separately above.
    static_cast<ConstEdgeCoreAttrib &>(*ce) = attrib;
    return KXOK;
}

// On success vtHd refers to the edge's own chain rather than a copy, so don't hold it across calls
// that modify or delete the edge. On failure the outputs are reset to an empty, non-loop chain.
KXRESULT KxShellExt::GetConstEdge(long &nVt, const VertexHandle *&vtHd, KXBOOL &isLoop, ConstEdgeHandle ceHd) const
{
    const ConstEdge *ce = constEdgeArray[ceHd];
    if (ce == nullptr) {
        nVt = 0;
        vtHd = nullptr;
        isLoop = KXFALSE;
        return KXERR;
    }
    nVt = (long)ce->vertices.GetN();
    vtHd = ce->vertices.GetArray();
    isLoop = ce->isLoop;
    return KXOK;
}

KxConstArrayMask<KxShellExt::VertexHandle> KxShellExt::GetConstEdgeVertex(ConstEdgeHandle ceHd) const
{
    const ConstEdge *ce = constEdgeArray[ceHd];
    return (ce != nullptr ? KxConstArrayMask<VertexHandle>(ce->vertices) : KxConstArrayMask<VertexHandle>());
}

// Three-valued: 2 stands for a handle that finds no edge, so compare with KXTRUE instead of
// testing for non-zero.
KXBOOL KxShellExt::IsConstEdgeLoop(ConstEdgeHandle ceHd) const
{
    const ConstEdge *ce = constEdgeArray[ceHd];
    return (ce != nullptr ? ce->isLoop : (KXBOOL)2);
}

KXBOOL KxShellExt::IsCreaseConstEdge(ConstEdgeHandle ceHd) const
{
    const ConstEdge *ce = constEdgeArray[ceHd];
    return (ce != nullptr ? ce->IsCrease() : KXFALSE);
}

const char *KxShellExt::GetConstEdgeLabel(ConstEdgeHandle ceHd) const
{
    const ConstEdge *ce = constEdgeArray[ceHd];
    return (ce != nullptr ? ce->label.Txt() : "");
}

// Gives -1 when the edge isn't found.
int KxShellExt::GetConstEdgeIdent(ConstEdgeHandle ceHd) const
{
    const ConstEdge *ce = constEdgeArray[ceHd];
    return (ce != nullptr ? ce->ident : -1);
}

KxShellExt::ConstEdgeAttrib KxShellExt::GetConstEdgeAttrib(ConstEdgeHandle ceHd) const
{
    const ConstEdge *ce = constEdgeArray[ceHd];
    if (ce != nullptr) {
        return *ce;
    }
    ConstEdgeAttrib none;
    none.Initialize();
    return none;
}

// KXOK means an open chain with both ends filled in. A one-vertex open chain also succeeds, with
// both points equal because the last index is 1 - 1 = 0. An empty chain or unknown handle leaves
// endPoint untouched.
KXRESULT KxShellExt::GetConstEdgeEndPoint(KxVec3 endPoint[2], ConstEdgeHandle ceHd) const
{
    const ConstEdge *ce = constEdgeArray[ceHd];
    if (ce == nullptr || ce->vertices.GetN() == 0) {
        return KXERR;
    }
    GetVertexPosition(endPoint[0], ce->vertices[0]);
    // A loop has no ends: both points get the first vertex's position, but the result is still
    // KXERR.
    if (ce->isLoop == KXTRUE) {
        endPoint[1] = endPoint[0];
        return KXERR;
    }
    GetVertexPosition(endPoint[1], ce->vertices[ce->vertices.GetN() - 1]);
    return KXOK;
}

unsigned int KxShellExt::GetSearchKey(ConstEdgeHandle ceHd) const
{
    return constEdgeArray.GetSearchKey(ceHd);
}

long long KxShellExt::GetNumConstEdge(void) const
{
    return constEdgeArray.GetN();
}

KxShellExt::ConstEdgeHandle KxShellExt::GetConstEdgeHandleFromIndex(long index) const
{
    return constEdgeArray.GetObjectHandleFromIndex(index);
}

KXRESULT KxShellExt::MoveToNextConstEdge(ConstEdgeHandle &ceHd) const
{
    return constEdgeArray.MoveToNext(ceHd);
}

KXRESULT KxShellExt::MoveToPrevConstEdge(ConstEdgeHandle &ceHd) const
{
    return constEdgeArray.MoveToPrev(ceHd);
}

// Refused while the edge has live uses. Table removal and the count transfer come before Freeze,
// since both work on the edge while it is still live.
KXRESULT KxShellExt::FreezeConstEdge(ConstEdgeHandle ceHd)
{
    ConstEdge *ce = constEdgeArray[ceHd];
    if (ce == nullptr || ce->useCount != 0) {
        return KXERR;
    }
    if (extSearchTable != nullptr) {
        extSearchTable->ConstEdgeAboutToBeDeleted(ceHd);
    }
    // Live uses go down by one and frozen uses up by one, so the vertices still record that a
    // frozen edge refers to them.
    AddVertexUse((int)ce->vertices.GetN(), ce->vertices.GetArray(), -1, 1);
    return constEdgeArray.Freeze(ceHd);
}

// Reverses FreezeConstEdge. The edge is fetched only after Melt succeeds, when the normal lookup
// can find it again, and is then registered with the table anew.
KXRESULT KxShellExt::MeltConstEdge(ConstEdgeHandle ceHd)
{
    if (constEdgeArray.IsFrozen(ceHd) != KXTRUE || constEdgeArray.Melt(ceHd) != KXOK) {
        return KXERR;
    }
    const ConstEdge *ce = constEdgeArray[ceHd];
    AddVertexUse((int)ce->vertices.GetN(), ce->vertices.GetArray(), 1, -1);
    if (extSearchTable != nullptr) {
        extSearchTable->ConstEdgeAdded(ceHd);
    }
    return KXOK;
}

// Both use counts must be zero, so an edge still referenced by something frozen can't be deleted
// either.
KXRESULT KxShellExt::DeleteConstEdge(ConstEdgeHandle ceHd)
{
    ConstEdge *ce = constEdgeArray[ceHd];
    if (ce == nullptr || ce->useCount != 0 || ce->frozenUseCount != 0) {
        return KXERR;
    }
    if (extSearchTable != nullptr) {
        extSearchTable->ConstEdgeAboutToBeDeleted(ceHd);
    }
    // Releases the vertices while the chain can still be read, before Delete removes the edge.
    AddVertexUse((int)ce->vertices.GetN(), ce->vertices.GetArray(), -1, 0);
    return constEdgeArray.Delete(ceHd);
}

// Edges that can't be deleted are skipped and the result is still KXOK, so success doesn't mean
// that all of them are gone.
KXRESULT KxShellExt::DeleteMultiConstEdge(int n, const ConstEdgeHandle ceHd[])
{
    for (int i = 0; i < n; ++i) {
        DeleteConstEdge(ceHd[i]);
    }
    return KXOK;
}

KXRESULT KxShellExt::DeleteMultiConstEdge(const KxConstArrayMask<ConstEdgeHandle> &ceHd)
{
    return DeleteMultiConstEdge((int)ceHd.GetN(), ceHd.GetArray());
}

KXRESULT KxShellExt::DeleteFrozenConstEdge(ConstEdgeHandle ceHd)
{
    const ConstEdge *ce = constEdgeArray.GetObjectMaybeFrozen(ceHd);
    // IsFrozen is tested first so that ce is dereferenced only for a handle known to be frozen.
    if (constEdgeArray.IsFrozen(ceHd) != KXTRUE || ce->useCount != 0 || ce->frozenUseCount != 0) {
        return KXERR;
    }
    // Only the frozen count drops, as freezing already gave up the live use. The table needs no
    // call for the same reason: the edge left it when frozen.
    AddVertexUse((int)ce->vertices.GetN(), ce->vertices.GetArray(), 0, -1);
    return constEdgeArray.DeleteFrozen(ceHd);
}
