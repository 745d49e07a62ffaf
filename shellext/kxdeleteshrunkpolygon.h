#ifndef KX_SHELLEXT_KXDELETESHRUNKPOLYGON_H
#define KX_SHELLEXT_KXDELETESHRUNKPOLYGON_H

#include "shellext/kxshellext.h"

// Cleans degenerate polygons out of a mesh read from a file: in each polygon's loop a vertex
// repeated next to itself is dropped once, and a spike A-B-A loses its A and B; a loop left
// with two vertices or fewer is deleted (out of its face group first). Vertices are compared
// by handle. Returns the number of polygons shortened or deleted. One thread.
long KxDeleteShrunkPolygon(KxShellExt &shl);

#endif
