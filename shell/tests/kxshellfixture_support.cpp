/*
 * Builds small meshes through the shell's AddVertexH and AddPolygonH and gives tests helpers for
 * comparing text, vectors and files. Each mesh function first adds vertices, then names them by
 * handle in polygon loops, so the loop order decides which way a face looks. The cube's face table
 * and the table of outward normals share one order, which ties the two cube functions together.
 */
#include "kxshellfixture.h"

#include <gtest/gtest.h>
#include <stdio.h>

#include <fstream>
#include <sstream>

#include "base/kxtextmemoryoutputstream.h"

const char *const KxBadVertexConstText = "KxShell::GetVertex()\n  Trying to access to a frozen vertex or a vertex by a handle for another shell!!\n";
const char *const KxBadPolygonText = "KxShell::GetPolygon()\n  Trying to access to a frozen polygon or by a handle for another shell!!\n";

KxTestCube KxMakeTestCube(KxShell &shell, double lo, double hi)
{
    KxTestCube cube;
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose hi on x, y and z: corner 5 = 1 + 4 is (hi, lo, hi).
        cube.vtx.push_back(shell.AddVertexH(KxVec3((i & 1) ? hi : lo, (i & 2) ? hi : lo, (i & 4) ? hi : lo)));
    }
    // KxStoreOutwardNormals pairs these rows with KxTestCubeOutwardNormal by index, so reorder
    // both together. Row 0 runs along +y, then +x, and (0, 1, 0) × (1, 0, 0) = (0, 0, -1), its
    // outward normal.
    static const int face[6][4] = {
        {0, 2, 3, 1},  // z = lo, seen from below
        {4, 5, 7, 6},  // z = hi
        {0, 1, 5, 4},  // y = lo
        {2, 6, 7, 3},  // y = hi
        {0, 4, 6, 2},  // x = lo
        {1, 3, 7, 5},  // x = hi
    };
    for (const auto &f : face) {
        const KxShellVertexHandle loop[4] = {cube.vtx[f[0]], cube.vtx[f[1]], cube.vtx[f[2]], cube.vtx[f[3]]};
        cube.plg.push_back(shell.AddPolygonH(4, loop));
    }
    return cube;
}

const KxVec3 KxTestCubeOutwardNormal[6] = {{0, 0, -1}, {0, 0, 1}, {0, -1, 0}, {0, 1, 0}, {-1, 0, 0}, {1, 0, 0}};

void KxStoreOutwardNormals(KxShell &shell, const KxTestCube &cube)
{
    for (int i = 0; i < 6; ++i) {
        shell.SetNormalOfPolygon(cube.plg[i], KxTestCubeOutwardNormal[i]);
    }
}

void KxMakeTestGrid(KxShell &shell, int nx, int ny)
{
    std::vector<KxShellVertexHandle> vtx;
    for (int y = 0; y <= ny; ++y) {
        for (int x = 0; x <= nx; ++x) {
            vtx.push_back(shell.AddVertexH(KxVec3(x, y, 0.0)));
        }
    }
    for (int y = 0; y < ny; ++y) {
        for (int x = 0; x < nx; ++x) {
            // A row holds nx + 1 vertices. With nx = 3, the quad at x = 1, y = 1 has i = 5 and
            // corners 5, 6, 10, 9, counter-clockwise seen from +z.
            const int i = y * (nx + 1) + x;
            const KxShellVertexHandle loop[4] = {vtx[i], vtx[i + 1], vtx[i + nx + 2], vtx[i + nx + 1]};
            shell.AddPolygonH(4, loop);
        }
    }
}

KxShellPolygonHandle KxAddTestLoop(KxShell &shell, const std::vector<KxVec3> &pos, std::vector<KxShellVertexHandle> *vtHd)
{
    std::vector<KxShellVertexHandle> loop;
    for (const KxVec3 &p : pos) {
        loop.push_back(shell.AddVertexH(p));
    }
    if (vtHd != nullptr) {
        *vtHd = loop;
    }
    return shell.AddPolygonH((int)loop.size(), loop.data());
}

std::string KxJoinLines(const KxTextMemoryOutputStream &out)
{
    std::string text;
    for (long long i = 0; i < out.GetNumLine(); ++i) {
        text += (0 < i ? "\n" : "");
        text += out[i].Txt();
    }
    return text;
}

int KxCountOccurrences(const std::string &text, const std::string &what)
{
    int n = 0;
    // Stepping on by one character, not by the length of what, is what counts overlaps: "aa" is
    // found twice in "aaa".
    for (size_t at = text.find(what); std::string::npos != at; at = text.find(what, at + 1)) {
        ++n;
    }
    return n;
}

void KxExpectVec(const KxVec3 &want, const KxVec3 &got, const std::string &what)
{
    EXPECT_NEAR(want.x, got.x, 1e-9) << what;
    EXPECT_NEAR(want.y, got.y, 1e-9) << what;
    EXPECT_NEAR(want.z, got.z, 1e-9) << what;
}

KxTestTempFile::KxTestTempFile(const char *name, const std::string &text) : path(testing::TempDir() + name)
{
    // Binary mode keeps line feeds as given. The unnamed stream closes at the end of this
    // statement, so the file is complete when the constructor returns.
    std::ofstream(path, std::ios::binary) << text;
}

KxTestTempFile::~KxTestTempFile()
{
    remove(path.c_str());
}

const char *KxTestTempFile::Name() const
{
    return path.c_str();
}

std::string KxTestTempFile::Text() const
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
