#ifndef KX_BENCH_BENCHMESHES_H
#define KX_BENCH_BENCHMESHES_H

// The closed meshes that the mesh benchmarks measure on, made here as plain positions and
// outward triangles so that each library under test builds its own form of the same mesh:
//   blob     the test blob of 2 x 200 x 150 even triangles, smoothly swollen and dented;
//   scan     about 35,000 vertices of uneven small triangles, as a 3D scan of a small statue
//            gives: noisy, non-convex, with two long ears, its density varying tenfold
//            over the surface and every vertex pushed off the regular pattern;
//   model1m  a knotted tube of 1,000,000 triangles with a bumpy wall.
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "base/kxvec3.h"
#include "shell/kxshell.h"
#include "shell/tests/kxshellfixture.h"

struct BenchMesh {
    std::vector<KxVec3> vtx;
    std::vector<int> tri;  // three vertex indices a triangle, counter-clockwise seen from outside
    long long NumTriangle(void) const { return (long long)tri.size() / 3; }
};

enum class BenchMeshKind { blob, scan, model1m };
const BenchMeshKind benchMeshKinds[] = {BenchMeshKind::blob, BenchMeshKind::scan, BenchMeshKind::model1m};

inline const char *BenchMeshName(BenchMeshKind kind)
{
    return kind == BenchMeshKind::blob ? "blob" : kind == BenchMeshKind::scan ? "scan" : "model1m";
}

inline void BenchMeshToShell(KxShell &shell, const BenchMesh &mesh)
{
    std::vector<KxShell::VertexHandle> vtHd;
    vtHd.reserve(mesh.vtx.size());
    for (const KxVec3 &p : mesh.vtx) {
        vtHd.push_back(shell.AddVertexH(p));
    }
    for (size_t i = 0; i < mesh.tri.size(); i += 3) {
        const KxShell::VertexHandle loop[3] = {vtHd[(size_t)mesh.tri[i]], vtHd[(size_t)mesh.tri[i + 1]], vtHd[(size_t)mesh.tri[i + 2]]};
        shell.AddPolygonH(3, loop);
    }
}

// Reverses every triangle when they enclose a negative volume, as the icosahedron's faces
// listed clockwise do.
inline void BenchMeshTurnOutward(BenchMesh &mesh)
{
    double volume = 0.0;
    for (size_t i = 0; i < mesh.tri.size(); i += 3) {
        const KxVec3 &a = mesh.vtx[(size_t)mesh.tri[i]], &b = mesh.vtx[(size_t)mesh.tri[i + 1]], &c = mesh.vtx[(size_t)mesh.tri[i + 2]];
        volume += a * (b ^ c);
    }
    if (volume < 0.0) {
        for (size_t i = 0; i < mesh.tri.size(); i += 3) {
            std::swap(mesh.tri[i + 1], mesh.tri[i + 2]);
        }
    }
}

inline BenchMesh BenchMeshBlob(void)
{
    KxShell shell;
    KxMakeTestBlob(shell, 151, 200);
    shell.Encache();
    BenchMesh mesh;
    for (KxShell::VertexHandle vtHd : shell.AllVertex()) {
        KxVec3 p;
        shell.GetVertexPosition(p, vtHd);
        mesh.vtx.push_back(p);
    }
    for (KxShell::PolygonHandle plHd : shell.AllPolygon()) {
        const KxShell::VertexHandle *loop = shell.GetVertexListOfPolygon(plHd);
        for (int i = 0; i < 3; ++i) {
            mesh.tri.push_back(shell.GetVertexIdFromHandle(loop[i]));
        }
    }
    return mesh;
}

// The radius of the scanned statue in the direction d (unit): a lumpy body, a head and two
// thin ears, which leave it star-shaped around the origin and so closed without crossings.
inline double BenchScanRadius(const KxVec3 &d)
{
    const KxVec3 head(0.55, 0.0, 0.83), ear1(0.15, 0.35, 0.92), ear2(-0.05, -0.3, 0.95);
    double r =
        1.0 + 0.12 * std::sin(3.1 * d.x + 1.0) * std::cos(2.7 * d.y - 0.5) + 0.07 * std::sin(7.3 * d.z + 4.1 * d.x) + 0.02 * std::sin(19.0 * d.y + 13.0 * d.z);
    r += 0.35 * std::exp(-(d - head).GetSquareLength() / 0.05);
    r += 0.9 * std::exp(-(d - ear1).GetSquareLength() / 0.004) + 0.8 * std::exp(-(d - ear2).GetSquareLength() / 0.005);
    return 0.08 * r;
}

// An icosahedron with each face cut into 59 x 59 triangles (34,812 vertices, 69,620
// triangles) projected on the unit sphere; the vertices then moved along the surface by up
// to a third of an edge, pulled towards one side (ten times as dense there as opposite),
// set at the statue's radius and given a scanner's noise of a thousandth of its size.
inline BenchMesh BenchMeshScan(void)
{
    const int k = 59;
    const double g = (1.0 + std::sqrt(5.0)) / 2.0;
    const KxVec3 ico[12] = {KxVec3(-1, g, 0),  KxVec3(1, g, 0),  KxVec3(-1, -g, 0), KxVec3(1, -g, 0), KxVec3(0, -1, g),  KxVec3(0, 1, g),
                            KxVec3(0, -1, -g), KxVec3(0, 1, -g), KxVec3(g, 0, -1),  KxVec3(g, 0, 1),  KxVec3(-g, 0, -1), KxVec3(-g, 0, 1)};
    const int face[20][3] = {{0, 11, 5}, {0, 5, 1}, {0, 1, 7}, {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                             {3, 9, 4},  {3, 4, 2}, {3, 2, 6}, {3, 6, 8},  {3, 8, 9},   {4, 9, 5}, {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    BenchMesh mesh;
    // The points of the faces' grids, shared along the edges: the same point from two faces
    // is found by its position rounded to a millionth.
    std::map<std::tuple<long long, long long, long long>, int> index;
    auto pointOf = [&](const KxVec3 &p) {
        const auto key = std::make_tuple(std::llround(p.x * 1e6), std::llround(p.y * 1e6), std::llround(p.z * 1e6));
        const auto found = index.find(key);
        if (found != index.end()) {
            return found->second;
        }
        mesh.vtx.push_back(p);
        index[key] = (int)mesh.vtx.size() - 1;
        return (int)mesh.vtx.size() - 1;
    };
    for (const int *f : face) {
        std::vector<int> grid;  // row i, column j at (i * (2k + 3 - i)) / 2 + j
        for (int i = 0; i <= k; ++i) {
            for (int j = 0; i + j <= k; ++j) {
                grid.push_back(pointOf(ico[f[0]] + (ico[f[1]] - ico[f[0]]) * ((double)i / k) + (ico[f[2]] - ico[f[0]]) * ((double)j / k)));
            }
        }
        auto at = [&](int i, int j) { return grid[(size_t)((i * (2 * k + 3 - i)) / 2 + j)]; };
        for (int i = 0; i < k; ++i) {
            for (int j = 0; i + j < k; ++j) {
                mesh.tri.insert(mesh.tri.end(), {at(i, j), at(i + 1, j), at(i, j + 1)});
                if (i + j + 1 < k) {
                    mesh.tri.insert(mesh.tri.end(), {at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)});
                }
            }
        }
    }
    std::mt19937 rng(35);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    const double edge = 2.0 / (std::sqrt(g * g + 1.0) * k);  // an edge of the grid on the unit sphere, about
    const KxVec3 dense(0.3, -0.8, 0.5);
    for (KxVec3 &p : mesh.vtx) {
        p.Normalize();
        KxVec3 shift(u(rng), u(rng), u(rng));
        shift -= p * (shift * p);
        p += shift * (edge / 3.0);
        p.Normalize();
        p += dense * 0.45;
        p.Normalize();
        p *= BenchScanRadius(p) * (1.0 + 0.001 * u(rng));
    }
    BenchMeshTurnOutward(mesh);
    return mesh;
}

// A trefoil knot's tube of 3125 rings of 160 vertices, whose wall swells and dents by up to
// a tenth: 1,000,000 triangles, closed around the knot.
inline BenchMesh BenchMeshModel1m(void)
{
    const int nRing = 3125, nAround = 160;
    BenchMesh mesh;
    mesh.vtx.reserve((size_t)nRing * nAround);
    for (int i = 0; i < nRing; ++i) {
        const double t = 2.0 * M_PI * i / nRing;
        const KxVec3 c(std::sin(t) + 2.0 * std::sin(2.0 * t), std::cos(t) - 2.0 * std::cos(2.0 * t), -std::sin(3.0 * t));
        const KxVec3 d1(std::cos(t) + 4.0 * std::cos(2.0 * t), -std::sin(t) + 4.0 * std::sin(2.0 * t), -3.0 * std::cos(3.0 * t));
        const KxVec3 d2(-std::sin(t) - 8.0 * std::sin(2.0 * t), -std::cos(t) + 8.0 * std::cos(2.0 * t), 9.0 * std::sin(3.0 * t));
        KxVec3 tangent = d1, binormal = d1 ^ d2;
        tangent.Normalize();
        binormal.Normalize();
        const KxVec3 normal = binormal ^ tangent;
        for (int j = 0; j < nAround; ++j) {
            const double a = 2.0 * M_PI * j / nAround;
            const double r = 0.4 * (1.0 + 0.06 * std::sin(5.0 * a + 37.0 * t) + 0.04 * std::sin(131.0 * t) * std::cos(3.0 * a));
            mesh.vtx.push_back(c + (normal * std::cos(a) + binormal * std::sin(a)) * r);
        }
    }
    for (int i = 0; i < nRing; ++i) {
        for (int j = 0; j < nAround; ++j) {
            const int a = i * nAround + j, b = i * nAround + (j + 1) % nAround;
            const int c = ((i + 1) % nRing) * nAround + j, d = ((i + 1) % nRing) * nAround + (j + 1) % nAround;
            mesh.tri.insert(mesh.tri.end(), {a, d, c, a, b, d});
        }
    }
    return mesh;
}

// Each kind made once, on first use.
inline const BenchMesh &GetBenchMesh(BenchMeshKind kind)
{
    static BenchMesh made[3];
    BenchMesh &mesh = made[(int)kind];
    if (mesh.tri.empty()) {
        mesh = kind == BenchMeshKind::blob ? BenchMeshBlob() : kind == BenchMeshKind::scan ? BenchMeshScan() : BenchMeshModel1m();
    }
    return mesh;
}

#endif
