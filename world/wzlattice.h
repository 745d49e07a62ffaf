#ifndef WZ_WORLD_WZLATTICE_H
#define WZ_WORLD_WZLATTICE_H

#include <memory>

#include "base/kxarray.h"
#include "base/kxdefs.h"
#include "base/kxvec2.h"
#include "base/kxvec2i.h"
#include "base/kxvec3.h"

class WzExistence;
class WzSimulationLookup;

// One cell of the collision lattice, or its outside element: the airplanes and the ground
// objects filed here, in order of filing. Pointers only; the simulation owns the objects.
class WzLatticeElement {
public:
    int index[2] = {-1, -1};        // (i, j) of the cell; (-1, -1) for the outside element
    KxArray<WzExistence *, 4> air;  // airplanes
    KxArray<WzExistence *, 4> gnd;  // ground objects
};

// A uniform grid over the ground plane of a flight (world x and z; height is ignored) in
// which every airplane and ground object is filed under the cells that the square around
// its collision circle covers, so that collision tests, weapon hits and the searches for
// nearby objects look only at objects in nearby cells. An object or box that is not wholly
// inside the grid is filed and searched in the one outside element, never in the edge cells.
// Each object remembers the cell range it was filed under (WzExistence::latticeCell). A
// cell's element is made when something is first filed under it (or the writable GetElement
// asks for it): a grid of thousands of cells over a flight of a few objects makes few, and a
// cell without one reads as an empty element.
//
// Threads: the candidate queries, GetIndexRange and the const GetElement only read and may
// run on worker threads while nothing changes the lattice; SetUp, Add, Delete, Update and the
// writable GetElement are main-thread only, outside the parallel part of a step.
//
// Glossary: nx, nz cell counts along x and z; x0, z0, x1, z1 an inclusive cell range.
class WzLattice {
public:
    typedef KxArray<WzExistence *, 256> CandidateList;  // 256 entries held inside; no upper limit

    WzLattice();  // no cells, zero extents, an empty outside element

    // Layout. Objects' remembered ranges are not touched: the caller files them again.
    // KXERR, with no cells left, when a count is below 1 or the cells cannot be allocated.
    KXRESULT SetUp(const KxVec2 &corner1, const KxVec2 &corner2, int nx, int nz);
    KXRESULT Initialize(void);                        // one cell from (-1, -1) to (1, 1)
    const KxVec2 &GetMin(void) const { return min; }  // smallest x and z covered
    const KxVec2 &GetMax(void) const { return max; }  // largest x and z covered (exclusive)
    int GetNumCellX(void) const { return nx; }
    int GetNumCellZ(void) const { return nz; }

    // Filing. An object of a type other than airplane or ground object is filed nowhere.
    KXRESULT Add(WzExistence *obj);                  // appended to every element of its range (no check for doubles); the range is stored; KXOK
    KXRESULT Delete(WzExistence *obj);               // every entry of it removed from its remembered range, order kept; KXOK
    KXRESULT Update(const WzSimulationLookup &sim);  // re-files each airplane, then each ground object, whose range changed; KXOK

    // Indices: a point is inside when min <= x < max and min <= z < max.
    KXRESULT GetIndex(int &i, int &j, const KxVec3 &p) const;                                  // the cell of p; (-1, -1) outside; KXOK
    KXRESULT GetIndexRange(int &x0, int &z0, int &x1, int &z1, const WzExistence *obj) const;  // of its square; KXOK
    // Of the box from low to high; (-1, -1, -1, -1), the outside element, when either corner
    // is outside. KXOK.
    KXRESULT GetIndexRange(int &x0, int &z0, int &x1, int &z1, const KxVec3 &low, const KxVec3 &high) const;
    WzLatticeElement &GetElement(int i, int j);              // the cell (made when it has none), or the outside element when (i, j) is none
    const WzLatticeElement &GetElement(int i, int j) const;  // the same, an empty element for a cell that has none
    WzLatticeElement &GetElement(const KxVec3 &p);           // the element of the point's index
    const WzLatticeElement &GetBlock(const KxVec2i &index) const { return GetElement(index.x, index.y); }  // as GetElement(x, y)
    KXRESULT SetUpElement(int i, int j);  // the element gets index (i, j) and empty lists; KXOK
    void TestDraw(void) const {}          // the grid has no picture of its own: draws nothing

    // Candidates: the objects of the elements of a range, each once, in no particular order;
    // a range with x0 > x1 or z0 > z1 gives none. The forms with a point take the cells of the
    // square of half side r around it. Only list is written. KXOK.
    KXRESULT GetAirCollisionCandidate(CandidateList &list, int x0, int z0, int x1, int z1) const;
    KXRESULT GetAirCollisionCandidate(CandidateList &list, const KxVec3 &p, const double &r) const;
    KXRESULT GetGndCollisionCandidate(CandidateList &list, int x0, int z0, int x1, int z1) const;
    KXRESULT GetGndCollisionCandidate(CandidateList &list, const KxVec3 &p, const double &r) const;

private:
    typedef KxArray<WzExistence *, 4> WzLatticeElement::*ObjectList;

    static ObjectList ListOfType(int type);  // the element list for an existence type; null for others
    void GetCollisionCandidate(CandidateList &list, ObjectList which, int x0, int z0, int x1, int z1) const;

    KxVec2 min, max;                                            // corners covered, x and z
    int nx, nz;                                                 // cell counts
    double cellWidth, cellDepth;                                // m along x and z
    std::unique_ptr<std::unique_ptr<WzLatticeElement>[]> cell;  // nx * nz, cell (i, j) at i * nz + j, null until first written
    WzLatticeElement outside;                                   // everything not wholly inside
};

#endif
