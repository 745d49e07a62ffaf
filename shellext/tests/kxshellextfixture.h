#ifndef KX_SHELLEXT_TESTS_KXSHELLEXTFIXTURE_H
#define KX_SHELLEXT_TESTS_KXSHELLEXTFIXTURE_H

#include <functional>
#include <string>
#include <vector>

#include "shellext/kxshellext.h"

typedef KxShell::VertexHandle VtHd;
typedef KxShell::PolygonHandle PlHd;
typedef KxShellExt::ConstEdgeHandle CeHd;
typedef KxShellExt::FaceGroupHandle FgHd;
typedef KxShellExt::VolumeHandle VlHd;

// Small extended meshes built in code for the shellext tests.
struct KxTestExtCube {
    std::vector<KxShell::VertexHandle> vtx;   // 8 corners, index = x + 2y + 4z over {0, 1}
    std::vector<KxShell::PolygonHandle> plg;  // 6 quadrilaterals, counter-clockwise seen from outside
};

KxTestExtCube KxMakeTestExtCube(KxShellExt &shl, double lo = 0.0, double hi = 1.0);      // closed box, outward loops and normals
std::vector<KxShell::PolygonHandle> KxMakeTestExtGrid(KxShellExt &shl, int nx, int ny);  // nx × ny unit quads on z = 0, vertices (nx + 1)(ny + 1) row by row
std::string KxLinesOf(const class KxTextMemoryOutputStream &out);  // the stream's lines joined by line feeds (a text ending in one ends in one)
// Every live item of the mesh in order as text: the mesh text the writer gives, then what
// it leaves out (attribute flags, element sizes, live use counts, const-edge attributes),
// items named by their place in order, so that two meshes with the same contents give the
// same text whatever their handles.
std::string KxDescribeExtMesh(const KxShellExt &shl);
// Reads an empty file and a directory opened as a file (whose first read fails) through
// read, which must tell the end of the file (KXOK) from the read error (KXERR).
void KxExpectReadErrorIsNoEndOfFile(const std::function<KXRESULT(KxShellExt &, class KxTextInputStream &)> &read);

#endif
