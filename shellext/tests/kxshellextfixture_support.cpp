#include "kxshellextfixture.h"

#include "base/kxtextmemoryoutputstream.h"

KxTestExtCube KxMakeTestExtCube(KxShellExt &shl, double lo, double hi)
{
    KxTestExtCube cube;
    for (int i = 0; i < 8; ++i) {
        cube.vtx.push_back(shl.AddVertex(KxVec3((i & 1) ? hi : lo, (i & 2) ? hi : lo, (i & 4) ? hi : lo)));
    }
    const int face[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    const KxVec3 nom[6] = {KxVec3(0, 0, -1), KxVec3(0, 0, 1), KxVec3(0, -1, 0), KxVec3(0, 1, 0), KxVec3(-1, 0, 0), KxVec3(1, 0, 0)};
    for (int f = 0; f < 6; ++f) {
        KxShell::VertexHandle loop[4];
        for (int k = 0; k < 4; ++k) {
            loop[k] = cube.vtx[face[f][k]];
        }
        cube.plg.push_back(shl.AddPolygon(4, loop));
        shl.SetPolygonNormal(cube.plg.back(), nom[f]);
    }
    return cube;
}

std::vector<KxShell::PolygonHandle> KxMakeTestExtGrid(KxShellExt &shl, int nx, int ny)
{
    std::vector<KxShell::VertexHandle> v;
    for (int y = 0; y <= ny; ++y) {
        for (int x = 0; x <= nx; ++x) {
            v.push_back(shl.AddVertex(KxVec3(x, y, 0)));
        }
    }
    std::vector<KxShell::PolygonHandle> plg;
    for (int y = 0; y < ny; ++y) {
        for (int x = 0; x < nx; ++x) {
            const int i = y * (nx + 1) + x;
            const KxShell::VertexHandle loop[4] = {v[i], v[i + 1], v[i + nx + 2], v[i + nx + 1]};
            plg.push_back(shl.AddPolygon(4, loop));
            shl.SetPolygonNormal(plg.back(), KxVec3(0, 0, 1));
        }
    }
    return plg;
}

std::string KxLinesOf(const KxTextMemoryOutputStream &out)
{
    std::string text;
    for (long long i = 0; i < out.GetNumLine(); ++i) {
        text += (0 < i ? "\n" : "");
        text += out[i].Txt();
    }
    return text;
}
