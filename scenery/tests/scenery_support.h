#ifndef KX_SCENERY_TESTS_SCENERY_SUPPORT_H
#define KX_SCENERY_TESTS_SCENERY_SUPPORT_H

#include <initializer_list>
#include <string>

#include "scenery/kxscenery.h"

// Small fields built in code for the scenery tests and benchmarks.

// A grid item of nx by nz blocks of the given size, every node at elevation elv.
KxSceneryElevationGrid &AddFlatGrid(KxScenery &scn, int nx, int nz, double size, double elv);
// A region with corners (x0, z0) and (x1, z1) in the scenery's XZ plane.
KxSceneryRectRegion &AddRegion(KxScenery &scn, int id, const char *tag, double x0, double z0, double x1, double z1);
// A point set of (x, z) pairs at height 0.
KxSceneryPointSet &AddPointSet(KxScenery &scn, int id, const char *tag, KXSCNAREATYPE area, std::initializer_list<KxVec2> xz);
// A square point set with corners (x0, z0) and (x1, z1).
KxSceneryPointSet &AddSquare(KxScenery &scn, int id, const char *tag, KXSCNAREATYPE area, double x0, double z0, double x1, double z1);
// The root of a terrain field: one n by n grid of 10 m blocks with rolling hills, nRegion
// square regions of 40 m on a lattice over it, a water and a land point set, and a child
// scenery at (500, 0, 500) with a grid and a region of its own; boxes and caches made.
void MakeTerrainField(KxScenery &root, int n, int nRegion);

// A ground object and an airplane of the given name, all else default.
KxSceneryGndObj &AddGnd(KxScenery &scn, const char *name);
KxSceneryAir &AddAir(KxScenery &scn, const char *name);

// Puts each line of text (lines end at line feeds) into a packed file, replacing its lines.
void FillTextFile(KxTextFile &file, const std::string &text);
// Mesh text of a closed box from mn to mx: 8 vertices, 6 quadrilaterals facing out.
std::string BoxSrf(const KxVec3 &mn, const KxVec3 &mx);
// Mesh text of one triangle.
std::string TriangleSrf(const KxVec3 &a, const KxVec3 &b, const KxVec3 &c);
// A shell item at pos with heading h (radians) whose model is the mesh text srf and whose
// collision shell is collSrf (none when empty); lattice made.
KxSceneryShell &AddShell(KxScenery &scn, const std::string &srf, const KxVec3 &pos, double h = 0.0, const std::string &collSrf = "");

#endif
