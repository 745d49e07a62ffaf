#ifndef KX_SHELL_TESTS_KXSHELLLATTICEHIT_H
#define KX_SHELL_TESTS_KXSHELLLATTICEHIT_H

#include "shell/kxshell.h"
#include "shell/kxshelllattice.h"

// Whether the lattice's first crossing of a ray is the one that testing every polygon of the
// mesh finds: the same polygon, at the same point within 1e-6, or none with the point left
// at the origin of coordinates. Each difference is reported as a test failure; the answer is
// whether the lattice found a polygon.
bool KxTestFirstHitAgreesWithMesh(const KxShell &shell, const KxShellLattice &lattice, const KxVec3 &org, const KxVec3 &dir);

#endif
