// The collision lattice of the flight's objects over the placed field.
#include <cmath>

#include "base/kxprintf.h"
#include "sim/wzsimulation.h"

void WzSimulation::ComputeLatticeSize(int &nx, int &nz, const KxVec3 &mn, const KxVec3 &mx, KXBOOL print)
{
    // A damaged field may give a box too large, or not a number: the counts stay within what
    // an int holds, and such a field ends with one cell per axis as large as the box.
    const auto count = [](double extent) {
        const double n = std::floor(extent / latticeCellSize) + 1.0;
        return (n >= 1.0 && n <= (double)latticeMaxCellPerAxis) ? (int)n : (n > 1.0 ? latticeMaxCellPerAxis : 1);
    };
    nx = count(mx.x - mn.x);
    nz = count(mx.z - mn.z);
    if (print == KXTRUE) {
        KxPrintf(" NX=%d, NY=%d\n", nx, nz);
    }
    while ((nx / latticeHalvingCount) * (nz / latticeHalvingCount) > 1) {
        if (print == KXTRUE) {
            KxPrintf("Lattice Size Too Big! Reducing.");
        }
        if (nx > latticeHalvingCount) {
            nx /= 2;
        }
        if (nz > latticeHalvingCount) {
            nz /= 2;
        }
        if (print == KXTRUE) {
            KxPrintf("%d %d\n", nx, nz);
        }
    }
}

// A grid that fails to allocate its cells is not tried again: the objects filed in its
// outside element stay there, where every query still finds them.
void WzSimulation::FileInLattice(WzExistence &obj)
{
    if (latticeIsMade != KXTRUE) {
        const KxVec2 corner(latticeHalfSizeBeforeField, latticeHalfSizeBeforeField);
        lattice.SetUp(-corner, corner, latticeCellsBeforeField, latticeCellsBeforeField);
        latticeIsMade = KXTRUE;
    }
    lattice.Add(&obj);
}

void WzSimulation::RemakeLattice(void)
{
    latticeIsMade = KXTRUE;
    lattice.Initialize();

    KxVec3 mn, mx;
    field.GetPlacedBoundingBox(mn, mx);
    mn.x -= latticeMargin;
    mn.z -= latticeMargin;
    mx.x += latticeMargin;
    mx.z += latticeMargin;
    KxPrintf("WzLattice");
    KxPrintf(" %10.6lf %10.6lf to %10.6lf %10.6lf\n", mn.x, mn.z, mx.x, mx.z);

    int nx, nz;
    ComputeLatticeSize(nx, nz, mn, mx, KXTRUE);
    lattice.SetUp(KxVec2(mn.x, mn.z), KxVec2(mx.x, mx.z), nx, nz);  // without memory for the cells every object goes to the outside element
    for (KxListItem<WzAirplane> *item = airplaneList.GetFirst(); item != nullptr; item = item->GetNext()) {
        lattice.Add(&item->value);
    }
    for (KxListItem<WzGround> *item = groundList.GetFirst(); item != nullptr; item = item->GetNext()) {
        lattice.Add(&item->value);
    }
}
