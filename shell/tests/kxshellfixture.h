#ifndef KX_SHELL_TESTS_KXSHELLFIXTURE_H
#define KX_SHELL_TESTS_KXSHELLFIXTURE_H

#include <string>
#include <vector>

#include "shell/kxshell.h"

class KxTextMemoryOutputStream;

// Small meshes built in code for the shell tests.
struct KxTestCube {
    std::vector<KxShellVertexHandle> vtx;   // 8 corners, (x, y, z) in {lo, hi}, index = x + 2y + 4z
    std::vector<KxShellPolygonHandle> plg;  // 6 quadrilaterals, loops counter-clockwise seen from outside
};

KxTestCube KxMakeTestCube(KxShell &shell, double lo = 0.0, double hi = 1.0);  // closed unit box, outward faces
extern const KxVec3 KxTestCubeOutwardNormal[6];                               // unit outward normal of each face
void KxStoreOutwardNormals(KxShell &shell, const KxTestCube &cube);           // sets those as the face normals
void KxMakeTestGrid(KxShell &shell, int nx, int ny);                          // flat grid of nx × ny quads on z = 0
void KxMakeTestSphere(KxShell &shell, int nLon, int nStack, double r);        // closed triangulated sphere, 2 nLon (nStack - 1) outward triangles
void KxMakeTestSpherePair(KxShell &a, KxShell &b, int nLon, int nStack, const KxVec3 &offset);  // two unit test spheres, b placed at offset by its matrix
KxShellPolygonHandle KxMakeTestDisc(KxShell &shell, int n, double r);  // regular n-gon on z = 0 around the origin, counter-clockwise from +z
// A closed prism over the regular n-gon of radius 1, z from 0 to height: n quadrilateral
// sides and two caps that are single polygons of n corners, all facing outward.
void KxMakeTestPrism(KxShell &shell, int n, double height);
// New vertices at pos and a polygon over them in order; their handles into vtHd when given.
KxShellPolygonHandle KxAddTestLoop(KxShell &shell, const std::vector<KxVec3> &pos, std::vector<KxShellVertexHandle> *vtHd = nullptr);

// A file in the test's temporary directory holding the bytes of text; removed at the end
// of the scope.
class KxTestTempFile {
public:
    explicit KxTestTempFile(const char *name, const std::string &text = "");  // writes the file
    ~KxTestTempFile();                                                        // removes it
    KxTestTempFile(const KxTestTempFile &) = delete;
    KxTestTempFile &operator=(const KxTestTempFile &) = delete;
    const char *Name() const;  // its path
    std::string Text() const;  // its bytes now

private:
    std::string path;
};

// Checking what the shell reports and computes.
extern const char *const KxBadVertexConstText;                                     // the two lines of a bad vertex in a const read
extern const char *const KxBadPolygonText;                                         // the two lines of a bad polygon
std::string KxJoinLines(const KxTextMemoryOutputStream &out);                      // the stream's lines joined by line feeds
int KxCountOccurrences(const std::string &text, const std::string &what);          // times what appears in text, overlaps counted
void KxExpectVec(const KxVec3 &want, const KxVec3 &got, const std::string &what);  // each coordinate within 1e-9

// A closed, star-shaped but concave triangle mesh around centre: the test sphere with nLat
// stacks and nLon meridians (2 × nLon × (nLat - 1) outward triangles) whose radius swells
// and dents by up to 30 % (shell/tests/kxshellblob_support.cpp, free of the test library).
void KxMakeTestBlob(KxShell &shell, int nLat, int nLon, const KxVec3 &centre = KxVec3(0.0, 0.0, 0.0), double radius = 1.0);

#endif
