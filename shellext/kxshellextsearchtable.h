#ifndef KX_SHELLEXT_KXSHELLEXTSEARCHTABLE_H
#define KX_SHELLEXT_KXSHELLEXTSEARCHTABLE_H

#include "base/kxfixedlengthtomultihashtable.h"
#include "base/kxhashtable.h"
#include "shellext/kxshellext.h"

// The reverse look-ups of an extended mesh, kept current by the mesh's notifications while
// attached: const edges through a vertex (one entry per chain position), the face group of a
// polygon, and the volumes of a face group (one entry per listing), all keyed by search key.
// A removal must be notified while the items involved are still live, an addition once the
// new content exists. Look-ups only read and may run on several threads at once while the
// mesh is not edited; notifications run on the editing thread.
class KxShellExt::SearchTable {
public:
    SearchTable();   // empty, detached
    ~SearchTable();  // frees the tables
    SearchTable(const SearchTable &) = delete;
    SearchTable &operator=(const SearchTable &) = delete;

    void CleanUp(void);                  // detached and empty; the polygon table back to 1 bucket
    void Attach(const KxShellExt *shl);  // CleanUp, then every live item of the mesh entered
    void Detach(void);                   // CleanUp

    KXRESULT FindConstEdgeFromVertex(long &nCe, const ConstEdgeHandle *&ceHd, VertexHandle vtHd) const;   // in place; KXERR when none
    KXRESULT FindConstEdgeFromVertex(long &nCe, const ConstEdgeHandle *&ceHd, unsigned int vtKey) const;  // the same by key
    template <int N>
    KXRESULT FindConstEdgeFromVertex(KxArray<ConstEdgeHandle, N> &ceHd, VertexHandle vtHd) const;        // copy; emptied on KXERR
    FaceGroupHandle FindFaceGroupFromPolygon(PolygonHandle plHd) const;                                  // its face group, or null
    KXRESULT FindVolumeFromFaceGroup(long &nVl, const VolumeHandle *&vlHd, FaceGroupHandle fgHd) const;  // in place; KXERR when none

    void ConstEdgeAdded(ConstEdgeHandle ceHd);                                                           // enters the chain
    void ConstEdgeVertexAdded(ConstEdgeHandle ceHd, long n, const VertexHandle vtHd[]);                  // enters those vertices
    void ConstEdgeAboutToBeDeleted(ConstEdgeHandle ceHd);                                                // removes the chain
    void FaceGroupAdded(FaceGroupHandle fgHd);                                                           // enters its polygons
    void PolygonAddedToFaceGroup(FaceGroupHandle fgHd, PolygonHandle plHd);                              // enters one polygon
    void MultiplePolygonAddedToFaceGroup(FaceGroupHandle fgHd, long n, const PolygonHandle plHd[]);      // enters polygons
    void PolygonRemovedFromFaceGroup(FaceGroupHandle fgHd, PolygonHandle plHd);                          // removes one polygon's entry
    void MultiplePolygonRemovedFromFaceGroup(FaceGroupHandle fgHd, long n, const PolygonHandle plHd[]);  // removes entries
    void FaceGroupAboutToBeDeleted(FaceGroupHandle fgHd);                                                // removes its polygons' entries
    void VolumeAdded(VolumeHandle vlHd);                                                                 // enters its listings
    void MultipleFaceGroupAddedToVolume(VolumeHandle vlHd, long n, const FaceGroupHandle fgHd[]);        // enters those listings
    void VolumeAboutToBeDeleted(VolumeHandle vlHd);                                                      // removes its listings

    long long GetNumPolygonTableBucket(void) const;  // buckets of the polygon-to-face-group table

private:
    void EnterChain(ConstEdgeHandle ceHd, long n, const VertexHandle vtHd[]);
    void EnterVolume(VolumeHandle vlHd, long n, const FaceGroupHandle fgHd[]);

    const KxShellExt *shl;                                             // the attached mesh; null while detached
    KxFixedLengthToMultiHashTable<ConstEdgeHandle, 1, 4> vtKeyToCeHd;  // vertex key -> const edges
    KxHashTable<FaceGroupHandle> plKeyToFgHd;                          // polygon key -> face group
    KxFixedLengthToMultiHashTable<VolumeHandle, 1, 4> fgKeyToVlHd;     // face-group key -> volumes
};

template <int N>
KXRESULT KxShellExt::SearchTable::FindConstEdgeFromVertex(KxArray<ConstEdgeHandle, N> &ceHd, VertexHandle vtHd) const
{
    long n;
    const ConstEdgeHandle *found;
    if (FindConstEdgeFromVertex(n, found, vtHd) != KXOK) {
        ceHd.Set(0, nullptr);
        return KXERR;
    }
    ceHd.Set(n, found);
    return KXOK;
}

#endif
