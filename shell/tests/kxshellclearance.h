#ifndef KX_SHELL_TESTS_KXSHELLCLEARANCE_H
#define KX_SHELL_TESTS_KXSHELLCLEARANCE_H

#include <random>

#include "shell/kxshell.h"

// Whether a query stays well away from every polygon of a mesh, so that rounding cannot make
// a crossing or an inside answer depend on how a query computes it.
bool KxTestPointIsClearOfMesh(const KxShell &shell, const KxVec3 &p, double clearance);  // no polygon within clearance of p
bool KxTestSegmentIsClearOfMesh(const KxShell &shell, const KxVec3 &p1, const KxVec3 &p2,
                                double clearance);                                // ends clear, no edge within clearance of the segment
KxVec3 KxTestRandomPoint(std::mt19937 &rng, const KxVec3 &mn, const KxVec3 &mx);  // uniform in the box
KxVec3 KxTestRandomDirection(std::mt19937 &rng);                                  // unit vector, uniform over the sphere

#endif
