/*
 * Checks a ray's first hit in the lattice against the mesh's own search; disagreements become test
 * failures, while the returned bool says only whether the lattice found a polygon.
 */
#include "kxshelllatticehit.h"

#include <gtest/gtest.h>

bool KxTestFirstHitAgreesWithMesh(const KxShell &shell, const KxShellLattice &lattice, const KxVec3 &org, const KxVec3 &dir)
{
    const KxShell::PolygonAndPosition expected = shell.FindFirstIntersection(org, dir);
    KxShell::PolygonHandle found;
    KxVec3 at;
    EXPECT_EQ(KXOK, lattice.FindFirstIntersection(found, at, org, dir, KxShell::PolygonHandle())) << org.Txt() << " along " << dir.Txt();
    EXPECT_EQ(expected.plHd, found) << org.Txt() << " along " << dir.Txt();
    if (found.IsNull()) {
        // A miss must also give a position at the origin, so a leftover crossing fails here.
        EXPECT_LT(at.GetLength(), 1e-12) << org.Txt() << " along " << dir.Txt();
        return false;
    }
    EXPECT_LT((expected.pos - at).GetLength(), 1e-6) << org.Txt() << " along " << dir.Txt();
    return true;
}
