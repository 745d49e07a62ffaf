/*
 * Shortens each polygon's loop in a local copy until no repeat or spike is left, then writes back
 * only loops that changed. Polygons to delete are collected and removed after the walk, so
 * FindNextPolygon does not have to step on from a deleted one.
 */
#include "shellext/kxdeleteshrunkpolygon.h"

#include "base/kxarray.h"

namespace {

// One pass over the loop: removes the first repeat or spike found; false when there is none.
bool RemoveOneShrink(KxArray<KxShell::VertexHandle, 16> &loop)
{
    const long n = loop.GetN();
    for (long i = 0; i < n; ++i) {
        if (loop[i] == loop[(i + 1) % n]) {
            loop.Delete(i);
            return true;
        }
        if (loop[i] == loop[(i + 2) % n]) {
            loop.Delete(i);
            // The spike's tip has moved into slot i, or to slot 0 when i was last.
            loop.Delete(i % loop.GetN());
            return true;
        }
    }
    return false;
}

}  // namespace

long KxDeleteShrunkPolygon(KxShellExt &shl)
{
    long nChanged = 0;
    KxArray<KxShell::PolygonHandle> toDelete;
    KxArray<KxShell::VertexHandle, 16> loop;
    for (KxShell::PolygonHandle plHd = shl.FindNextPolygon(KxShell::PolygonHandle()); !plHd.IsNull(); plHd = shl.FindNextPolygon(plHd)) {
        int nVtx = 0;
        const KxShell::VertexHandle *vtHd = nullptr;
        if (shl.GetPolygon(nVtx, vtHd, plHd) != KXOK || nVtx < 1) {
            continue;
        }
        loop.Set(nVtx, vtHd);
        bool deleted = false;
        // One removal can expose another: A B C B A D becomes A B A D, then A D, which is deleted.
        // Stopping at two also matters because there i + 2 wraps back to i and would match itself.
        while (!deleted) {
            if (loop.GetN() <= 2) {
                toDelete.AppendItem(plHd);
                deleted = true;
            } else if (!RemoveOneShrink(loop)) {
                break;
            }
        }
        if (deleted) {
            ++nChanged;
        } else if (loop.GetN() != nVtx) {
            shl.SetPolygonVertex(plHd, (int)loop.GetN(), loop.GetArray());
            ++nChanged;
        }
    }
    for (const KxShell::PolygonHandle &plHd : toDelete) {
        shl.ForceDeletePolygon(plHd);
    }
    return nChanged;
}
