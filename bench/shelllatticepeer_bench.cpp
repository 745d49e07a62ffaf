// The shell lattice against a peer library on a closed 60,000-triangle mesh made here: the
// build of a lattice of about one cell per triangle against the build of an AABB tree, the
// point-in-solid test against the peer's side-of-mesh test, and the nearest crossing of a
// ray against the tree's first intersection. Compare the CPU times of each pair.
#include <CGAL/AABB_face_graph_triangle_primitive.h>
#include <CGAL/AABB_traits.h>
#include <CGAL/AABB_tree.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Side_of_triangle_mesh.h>
#include <CGAL/Surface_mesh.h>
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "shell/kxshelllattice.h"
#include "shell/tests/kxshellfixture.h"

namespace {

typedef CGAL::Exact_predicates_inexact_constructions_kernel Kernel;
typedef CGAL::Surface_mesh<Kernel::Point_3> PeerMesh;
typedef CGAL::AABB_face_graph_triangle_primitive<PeerMesh> PeerPrimitive;
typedef CGAL::AABB_tree<CGAL::AABB_traits<Kernel, PeerPrimitive>> PeerTree;

Kernel::Point_3 ToPeer(const KxVec3 &p)
{
    return Kernel::Point_3(p.x, p.y, p.z);
}

// The blob of 2 x 200 x 150 triangles, the same triangles as the peer's mesh, both built,
// and query points and directions spread over the blob's box grown by a tenth.
struct PeerScene {
    PeerScene() : lattice(65536)
    {
        KxMakeTestBlob(shell, 151, 200);
        std::vector<PeerMesh::Vertex_index> peerVertex;
        shell.Encache();
        for (KxShell::VertexHandle vtHd : shell.AllVertex()) {
            KxVec3 p;
            shell.GetVertexPosition(p, vtHd);
            peerVertex.push_back(peerMesh.add_vertex(ToPeer(p)));
        }
        for (KxShell::PolygonHandle plHd : shell.AllPolygon()) {
            const KxShell::VertexHandle *loop = shell.GetVertexListOfPolygon(plHd);
            peerMesh.add_face(peerVertex[shell.GetVertexIdFromHandle(loop[0])], peerVertex[shell.GetVertexIdFromHandle(loop[1])],
                              peerVertex[shell.GetVertexIdFromHandle(loop[2])]);
        }
        lattice.SetDomain(shell, shell.GetNumPolygon());
        peerTree.insert(faces(peerMesh).first, faces(peerMesh).second, peerMesh);
        peerTree.build();
        KxVec3 mn, mx;
        shell.GetBoundingBox(mn, mx);
        const KxVec3 grow = (mx - mn) * 0.1;
        mn -= grow;
        mx += grow;
        std::mt19937 rng(7);
        std::uniform_real_distribution<double> u(0.0, 1.0);
        std::normal_distribution<double> n(0.0, 1.0);
        for (int i = 0; i < 1024; ++i) {
            point.push_back(KxVec3(mn.x + u(rng) * (mx.x - mn.x), mn.y + u(rng) * (mx.y - mn.y), mn.z + u(rng) * (mx.z - mn.z)));
            KxVec3 d(n(rng), n(rng), n(rng));
            d.Normalize();
            dir.push_back(d);
        }
    }
    KxShell shell;
    KxShellLattice lattice;
    PeerMesh peerMesh;
    PeerTree peerTree;
    std::vector<KxVec3> point, dir;
};

const PeerScene &ThePeerScene()
{
    static const PeerScene scene;
    return scene;
}

void BM_LatticeBuild(benchmark::State &state)
{
    const PeerScene &s = ThePeerScene();
    for (auto _ : state) {
        KxShellLattice lattice(65536);
        lattice.SetDomain(s.shell, s.shell.GetNumPolygon());
        benchmark::DoNotOptimize(lattice.GetNumCellMarkedAsInsideOrOutside());
    }
}
BENCHMARK(BM_LatticeBuild)->Unit(benchmark::kMillisecond);

void BM_PeerTreeBuild(benchmark::State &state)
{
    const PeerScene &s = ThePeerScene();
    for (auto _ : state) {
        PeerTree tree(faces(s.peerMesh).first, faces(s.peerMesh).second, s.peerMesh);
        tree.build();
        benchmark::DoNotOptimize(tree.size());
    }
}
BENCHMARK(BM_PeerTreeBuild)->Unit(benchmark::kMillisecond);

void BM_LatticeCheckInsideSolidOnPeerMesh(benchmark::State &state)
{
    const PeerScene &s = ThePeerScene();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.lattice.CheckInsideSolid(s.point[i++ % s.point.size()], KXFALSE));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LatticeCheckInsideSolidOnPeerMesh);

// The side-of-mesh test over the scene's tree, built once beforehand as the lattice is.
void BM_PeerSideOfTriangleMesh(benchmark::State &state)
{
    const PeerScene &s = ThePeerScene();
    const CGAL::Side_of_triangle_mesh<PeerMesh, Kernel, CGAL::Default, PeerTree> side(s.peerTree);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(side(ToPeer(s.point[i++ % s.point.size()])));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PeerSideOfTriangleMesh);

void BM_LatticeFindFirstIntersectionOnPeerMesh(benchmark::State &state)
{
    const PeerScene &s = ThePeerScene();
    size_t i = 0;
    for (auto _ : state) {
        KxShell::PolygonHandle found;
        KxVec3 at;
        const size_t k = i++ % s.point.size();
        s.lattice.FindFirstIntersection(found, at, s.point[k], s.dir[k], KxShell::PolygonHandle());
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LatticeFindFirstIntersectionOnPeerMesh);

void BM_PeerFirstIntersection(benchmark::State &state)
{
    const PeerScene &s = ThePeerScene();
    size_t i = 0;
    for (auto _ : state) {
        const size_t k = i++ % s.point.size();
        const Kernel::Ray_3 ray(ToPeer(s.point[k]), Kernel::Vector_3(s.dir[k].x, s.dir[k].y, s.dir[k].z));
        benchmark::DoNotOptimize(s.peerTree.first_intersection(ray));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PeerFirstIntersection);

}  // namespace
