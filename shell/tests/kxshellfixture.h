#ifndef KX_SHELL_TESTS_KXSHELLFIXTURE_H
#define KX_SHELL_TESTS_KXSHELLFIXTURE_H

#include <vector>

#include "shell/kxshell.h"

// Small meshes built in code for the shell tests.
struct KxTestCube {
    std::vector<KxShellVertexHandle> vtx;   // 8 corners, (x, y, z) in {lo, hi}, index = x + 2y + 4z
    std::vector<KxShellPolygonHandle> plg;  // 6 quadrilaterals, loops counter-clockwise seen from outside
};

KxTestCube KxMakeTestCube(KxShell &shell, double lo = 0.0, double hi = 1.0);  // closed unit box, outward faces
void KxMakeTestGrid(KxShell &shell, int nx, int ny);                           // flat grid of nx × ny quads on z = 0

#endif
