/*
 * Refills the point and line arrays of the drawing buffer from a const mesh: vertices, selected
 * vertices with the path joining them, and const edges. Each rebuild empties its own arrays first,
 * then appends positions, colours and search keys in step, so that an index in one array finds its
 * partner in the others. Points are kept or dropped whole by one shared filter, while segments go
 * through ClipLine and may be shortened. The view port and cross section are read during the
 * rebuild, so changing them later leaves the arrays as they are.
 */
#include "base/kxkeystore.h"
#include "base/kxpointline.h"
#include "shellext/kxshellextdrawingbuffer.h"

KXBOOL KxShellExtDrawingBuffer::PassesPointFilter(const KxVec3 &pos) const
{
    if (viewPortEnabled == KXTRUE) {
        // The corners may come in any order, so they are sorted axis by axis: (5,0,0) and (1,2,3)
        // give the box (1,0,0) to (5,2,3).
        const KxVec3 mn(std::min(viewPort[0].x, viewPort[1].x), std::min(viewPort[0].y, viewPort[1].y), std::min(viewPort[0].z, viewPort[1].z));
        const KxVec3 mx(std::max(viewPort[0].x, viewPort[1].x), std::max(viewPort[0].y, viewPort[1].y), std::max(viewPort[0].z, viewPort[1].z));
        if (KxCheckInsideBoundingBox3(pos, mn, mx) != KXTRUE) {
            return KXFALSE;
        }
    }
    // Only a negative side is dropped; a point for which GetSideOfPlane gives 0 stays.
    return (crossSectionEnabled == KXTRUE && crossSection.GetSideOfPlane(pos) < 0 ? KXFALSE : KXTRUE);
}

void KxShellExtDrawingBuffer::RemakeNormalVertexBuffer(const KxShellExt &shl)
{
    normalVtxBuf.CleanUp();
    normalVtxKeyBuf.CleanUp();
    roundVtxBuf.CleanUp();
    roundVtxKeyBuf.CleanUp();
    for (KxShell::VertexHandle v; shl.MoveToNextVertex(v) == KXTRUE;) {
        KxVec3 pos;
        shl.GetVertexPosition(pos, v);
        if (PassesPointFilter(pos) != KXTRUE) {
            continue;
        }
        const KxShellExt::VertexAttrib *attrib = shl.GetVertexAttrib(v);
        // A vertex without an attribute record counts as not round.
        const bool round = (attrib != nullptr && attrib->IsRound() == KXTRUE);
        (round ? roundVtxBuf : normalVtxBuf).Add(pos);
        (round ? roundVtxKeyBuf : normalVtxKeyBuf).AppendItem(shl.KxShell::GetSearchKey(v));
    }
}

// The points keep the colour of their place in the selection whatever the filter leaves out.
void KxShellExtDrawingBuffer::RemakeSelectedVertexBuffer(const KxShellExt &shl, long n, const KxShell::VertexHandle vtHd[])
{
    selectedVtxBuf.CleanUp();
    selectedVtxColBuf.CleanUp();
    selectedVtxKeyBuf.CleanUp();
    selectedVtxLineVtxBuf.CleanUp();
    selectedVtxLineColBuf.CleanUp();
    for (long i = 0; i < n; ++i) {
        KxVec3 pos;
        shl.GetVertexPosition(pos, vtHd[i]);
        if (PassesPointFilter(pos) == KXTRUE) {
            selectedVtxColBuf.Add(ColorGradation(i, n));
            selectedVtxBuf.Add(pos);
            selectedVtxKeyBuf.AppendItem(shl.KxShell::GetSearchKey(vtHd[i]));
        }
    }
    // Segments are clipped on their own, whatever became of their end points above, so a path can
    // cross the box though both its vertices lie outside.
    for (long i = 0; i + 1 < n; ++i) {
        KxVec3 seg[2];
        shl.GetVertexPosition(seg[0], vtHd[i]);
        shl.GetVertexPosition(seg[1], vtHd[i + 1]);
        if ((viewPortEnabled == KXTRUE || crossSectionEnabled == KXTRUE) && ClipLine(seg, seg) != KXTRUE) {
            continue;
        }
        selectedVtxLineVtxBuf.Add(seg[0]);
        selectedVtxLineVtxBuf.Add(seg[1]);
        // The loop body needs n of at least 2, so the divisor is never zero. With n = 3 the two
        // segments run from 0 to 0.5 and from 0.5 to 1. A clipped segment still takes the full
        // colours of its two vertices.
        selectedVtxLineColBuf.Add(ColorGradation((double)i / (double)(n - 1)));
        selectedVtxLineColBuf.Add(ColorGradation((double)(i + 1) / (double)(n - 1)));
    }
}

namespace {

// Calls segment(from, to) for every piece of a const edge, the closing piece of a loop last.
template <class F>
void ForEachPiece(const KxShellExt &shl, KxShellExt::ConstEdgeHandle ceHd, F segment)
{
    long n;
    const KxShell::VertexHandle *chain;
    KXBOOL isLoop;
    // An edge that can't be read yields no pieces, and the callers go on with the next one.
    if (shl.GetConstEdge(n, chain, isLoop, ceHd) != KXOK) {
        return;
    }
    for (long i = 0; i + 1 < n; ++i) {
        segment(chain[i], chain[i + 1]);
    }
    // A loop a, b, c gives ab, bc and then ca; a single vertex gives nothing, as its closing piece
    // would join it to itself.
    if (isLoop == KXTRUE && 1 < n) {
        segment(chain[n - 1], chain[0]);
    }
}

}  // namespace

void KxShellExtDrawingBuffer::RemakeConstEdgeBuffer(const KxShellExt &shl, long n, const KxShellExt::ConstEdgeHandle skip[])
{
    constEdgeVtxBuf.CleanUp();
    constEdgeKeyBuf.CleanUp();
    KxKeyStore skipped(16);
    for (long i = 0; i < n; ++i) {
        // Edges are matched by search key, so a repeated handle does no harm and n = 0 skips
        // nothing.
        skipped.Add(shl.GetSearchKey(skip[i]));
    }
    for (KxShellExt::ConstEdgeHandle ce; shl.MoveToNextConstEdge(ce) == KXOK;) {
        const unsigned int key = shl.GetSearchKey(ce);
        if (skipped.IsIncluded(key) == KXTRUE) {
            continue;
        }
        ForEachPiece(shl, ce, [&](KxShell::VertexHandle a, KxShell::VertexHandle b) {
            KxVec3 seg[2];
            shl.GetVertexPosition(seg[0], a);
            shl.GetVertexPosition(seg[1], b);
            if ((viewPortEnabled == KXTRUE || crossSectionEnabled == KXTRUE) && ClipLine(seg, seg) != KXTRUE) {
                // This leaves the lambda only: the edge's other pieces are still tried.
                return;
            }
            constEdgeVtxBuf.Add(seg[0]);
            constEdgeVtxBuf.Add(seg[1]);
            // One key goes with two vertices: key k belongs to vertices 2k and 2k + 1.
            constEdgeKeyBuf.AppendItem(key);
        });
    }
}

// Clipped only while the view port is on (then also by the cross-section plane when that is
// on); with the view port off a selected segment stays whole.
void KxShellExtDrawingBuffer::RemakeSelectedConstEdgeBuffer(const KxShellExt &shl, long n, const KxShellExt::ConstEdgeHandle ceHd[])
{
    selectedConstEdgeVtxBuf.CleanUp();
    selectedConstEdgeKeyBuf.CleanUp();
    selectedConstEdgeArrowHeadVtxBuf.CleanUp();
    // An edge listed twice is appended twice, since nothing here removes duplicates.
    for (long i = 0; i < n; ++i) {
        const unsigned int key = shl.GetSearchKey(ceHd[i]);
        ForEachPiece(shl, ceHd[i], [&](KxShell::VertexHandle a, KxShell::VertexHandle b) {
            KxVec3 seg[2];
            shl.GetVertexPosition(seg[0], a);
            shl.GetVertexPosition(seg[1], b);
            if (viewPortEnabled == KXTRUE && ClipLine(seg, seg) != KXTRUE) {
                return;
            }
            selectedConstEdgeVtxBuf.Add(seg[0]);
            selectedConstEdgeVtxBuf.Add(seg[1]);
            selectedConstEdgeKeyBuf.AppendItem(key);
            // The arrow head is made from the ends left after clipping, so it follows the drawn
            // part of the segment.
            selectedConstEdgeArrowHeadVtxBuf.AddArrowHeadTriangle(seg[0], seg[1], 0.2);
        });
    }
}
