#ifndef KX_SHELLEXT_KXSHELLEXTORIENTATIONUTIL_H
#define KX_SHELLEXT_KXSHELLEXTORIENTATIONUTIL_H

#include "base/kxarray.h"
#include "base/kxvec3.h"
#include "shell/kxshellstore.h"
#include "shellext/kxshellext.h"

// Makes the vertex order of a mesh's polygons and their stored normals agree: the analyses
// only read the mesh and collect the polygons to reverse and the normals to store; the
// caller applies them. The computed normal of a polygon is the average normal of its loop
// (through the mesh's matrix); a polygon without one is passed over. The floods walk
// neighbours across edges shared by exactly two polygons, which needs search on. One thread.
// FixOrientationOfClosedSolid builds a shell lattice over the mesh for the call only.
class KxShellExt_OrientationUtil {
public:
    struct PolygonNormalPair {
        KxShell::PolygonHandle plHd;
        KxVec3 nom;  // the unit normal to store
    };

    void CleanUp(void);                                                     // forgets visits and both lists
    const KxArray<KxShell::PolygonHandle> &GetPolygonNeedFlip(void) const;  // polygons whose loop should be reversed
    const KxArray<PolygonNormalPair> &GetPolygonNormalPair(void) const;     // polygons and the normals to store

    KXRESULT FixOrientationBasedOnAssignedNormal(const KxShellExt &shl);                                // lists loops against their stored normal
    KXRESULT RecalculateNormalFromCurrentOrientation(const KxShell &shl, KxShell::PolygonHandle plHd);  // pairs the loop's normal; KXERR without one
    KXRESULT RecalculateNormalFromCurrentOrientation(const KxShell &shl);                               // the same for every polygon
    KXRESULT RecalculateNormalFromCurrentOrientation(const KxShell &shl, long n, const KxShell::PolygonHandle plHd[]);   // for each listed one
    KXRESULT RecalculateNormalRespectingCurrentNormal(const KxShell &shl, KxShell::PolygonHandle plHd);                  // keeps the stored side
    KXRESULT RecalculateNormalRespectingCurrentNormal(const KxShell &shl, long n, const KxShell::PolygonHandle plHd[]);  // for each listed one
    static void InvertPolygonAll(KxShellExt &shl);                                                                       // reverses every loop and normal
    KXRESULT FixOrientationFromReliablePolygon(long &nVisited, const KxShellExt &shl, KxShell::PolygonHandle seed,
                                               KXBOOL seedNeedFlip);  // floods from a seed; KXERR when it was visited
    KXRESULT FixOrientationFromReliablePolygon(const KxShellExt &shl, KxShell::PolygonHandle seed, KXBOOL seedNeedFlip);  // the same
    KXRESULT FixOrientationOfClosedSolid(const KxShellExt &shl);  // floods each part from a face the lattice shows facing in or out
    KXRESULT ExpandNormal(const KxShellExt &shl);                 // normals for zero-normal polygons from their neighbours

private:
    KxShellPolygonStore visitedPolygon;  // reached by the floods, kept until CleanUp
    KxArray<KxShell::PolygonHandle> polygonNeedFlip;
    KxArray<PolygonNormalPair> polygonNormalPair;
};

#endif
