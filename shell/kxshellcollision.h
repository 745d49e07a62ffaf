#ifndef KX_SHELL_KXSHELLCOLLISION_H
#define KX_SHELL_KXSHELLCOLLISION_H

#include "base/kxdefs.h"
#include "base/kxvec3.h"
#include "shell/kxshell.h"

// Polygon-against-polygon contact of two whole shells, each seen through its own matrix, so
// two placed shells are compared in their common frame. Every pair of live polygons is
// tested (no culling beyond the polygon tester's own box test): callers narrow the
// candidates first.

// KXTRUE when some polygon of shell1 meets some polygon of shell2. On KXTRUE the outputs name
// the last meeting pair in loop order (shell1 outer, shell2 inner) and its contact point; on
// KXFALSE the point is the origin and both handles null. Only reads both shells: safe on
// several threads at once while nobody edits them.
KXBOOL KxCheckShellCollisionEx(KxVec3 &itsc, KxShellPolygonHandle &plHd1, KxShellPolygonHandle &plHd2, const KxShell &shell1, const KxShell &shell2);

// KXTRUE when any pair meets; marks freeAttribute3 of every live polygon of both shells with 1
// when it meets a polygon of the other shell, else 0. Writes the marks: must not overlap
// another user of attribute 3.
KXBOOL KxCheckShellCollision(KxShell &shell1, KxShell &shell2);

#endif
