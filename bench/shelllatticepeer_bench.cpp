// The shell lattice against peer libraries on each closed mesh of the benchmarks' set
// (bench/benchmeshes.h): the build of a lattice of about one cell per triangle against the
// build of an AABB tree, the point-in-solid test against the peer's side-of-mesh test, and
// the nearest crossing of a ray against the tree's first intersection and against Embree's
// ray cast over its own tree of the mesh in single precision. The lattice's benchmarks count
// the points and rays on which its answers and the peers' disagree (none on these closed
// meshes). Compare the CPU times of each group, e.g.
//   taskset -c 14 bench_shelllatticepeer --benchmark_filter=/scan --benchmark_repetitions=5
#include <CGAL/AABB_face_graph_triangle_primitive.h>
#include <CGAL/AABB_traits.h>
#include <CGAL/AABB_tree.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Side_of_triangle_mesh.h>
#include <CGAL/Surface_mesh.h>
#include <benchmark/benchmark.h>
#include <embree3/rtcore.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/benchmeshes.h"
#include "bench/benchsupport.h"
#include "shell/kxshelllattice.h"

namespace {

typedef CGAL::Exact_predicates_inexact_constructions_kernel Kernel;
typedef CGAL::Surface_mesh<Kernel::Point_3> PeerMesh;
typedef CGAL::AABB_face_graph_triangle_primitive<PeerMesh> PeerPrimitive;
typedef CGAL::AABB_tree<CGAL::AABB_traits<Kernel, PeerPrimitive>> PeerTree;

Kernel::Point_3 ToPeer(const KxVec3 &p)
{
    return Kernel::Point_3(p.x, p.y, p.z);
}

// Embree's scene of a mesh's triangles, committed for ray casts.
class EmbreeScene {
public:
    explicit EmbreeScene(const BenchMesh &mesh) : device(rtcNewDevice(nullptr)), scene(rtcNewScene(device))
    {
        RTCGeometry geometry = rtcNewGeometry(device, RTC_GEOMETRY_TYPE_TRIANGLE);
        float *vertex = (float *)rtcSetNewGeometryBuffer(geometry, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3, 3 * sizeof(float), mesh.vtx.size());
        for (size_t i = 0; i < mesh.vtx.size(); ++i) {
            vertex[3 * i] = (float)mesh.vtx[i].x;
            vertex[3 * i + 1] = (float)mesh.vtx[i].y;
            vertex[3 * i + 2] = (float)mesh.vtx[i].z;
        }
        unsigned *index =
            (unsigned *)rtcSetNewGeometryBuffer(geometry, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3, 3 * sizeof(unsigned), (size_t)mesh.NumTriangle());
        for (size_t i = 0; i < mesh.tri.size(); ++i) {
            index[i] = (unsigned)mesh.tri[i];
        }
        rtcCommitGeometry(geometry);
        rtcAttachGeometry(scene, geometry);
        rtcReleaseGeometry(geometry);
        rtcCommitScene(scene);
    }
    ~EmbreeScene()
    {
        rtcReleaseScene(scene);
        rtcReleaseDevice(device);
    }
    EmbreeScene(const EmbreeScene &) = delete;
    EmbreeScene &operator=(const EmbreeScene &) = delete;

    // The distance along the unit direction to the nearest crossing, infinity for none.
    float FirstHit(const KxVec3 &org, const KxVec3 &dir) const
    {
        RTCIntersectContext context;
        rtcInitIntersectContext(&context);
        RTCRayHit hit;
        hit.ray.org_x = (float)org.x;
        hit.ray.org_y = (float)org.y;
        hit.ray.org_z = (float)org.z;
        hit.ray.dir_x = (float)dir.x;
        hit.ray.dir_y = (float)dir.y;
        hit.ray.dir_z = (float)dir.z;
        hit.ray.tnear = 0.0f;
        hit.ray.tfar = std::numeric_limits<float>::infinity();
        hit.ray.mask = 0xFFFFFFFFu;
        hit.ray.flags = 0;
        hit.ray.time = 0.0f;
        hit.hit.geomID = RTC_INVALID_GEOMETRY_ID;
        hit.hit.instID[0] = RTC_INVALID_GEOMETRY_ID;
        rtcIntersect1(scene, &context, &hit);
        return hit.ray.tfar;
    }

private:
    RTCDevice device;
    RTCScene scene;
};

// One mesh of the set as every library builds it, all built, and query points and
// directions spread over the mesh's box grown by a tenth.
struct PeerScene {
    explicit PeerScene(const BenchMesh &mesh) : lattice(65536), embree(mesh)
    {
        BenchMeshToShell(shell, mesh);
        std::vector<PeerMesh::Vertex_index> peerVertex;
        for (const KxVec3 &p : mesh.vtx) {
            peerVertex.push_back(peerMesh.add_vertex(ToPeer(p)));
        }
        for (size_t i = 0; i < mesh.tri.size(); i += 3) {
            peerMesh.add_face(peerVertex[(size_t)mesh.tri[i]], peerVertex[(size_t)mesh.tri[i + 1]], peerVertex[(size_t)mesh.tri[i + 2]]);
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
        CountDisagreements(mx - mn);
    }
    // The queries' answers side by side, which for a closed mesh without crossings agree:
    // the side of each point (a point on the surface is left out) and the distance to the
    // first crossing of each ray, within Embree's single precision.
    void CountDisagreements(const KxVec3 &box)
    {
        const CGAL::Side_of_triangle_mesh<PeerMesh, Kernel, CGAL::Default, PeerTree> side(peerTree);
        const double near = 1e-4 * box.GetLength();
        for (size_t k = 0; k < point.size(); ++k) {
            const KXSIDE ours = lattice.CheckInsideSolid(point[k], KXFALSE);
            const CGAL::Bounded_side peer = side(ToPeer(point[k]));
            if (ours != KXBOUNDARY && peer != CGAL::ON_BOUNDARY && (ours == KXINSIDE) != (peer == CGAL::ON_BOUNDED_SIDE)) {
                ++sideDisagreements;
            }
            KxShell::PolygonHandle found;
            KxVec3 at;
            lattice.FindFirstIntersection(found, at, point[k], dir[k], KxShell::PolygonHandle());
            const double peerDist = embree.FirstHit(point[k], dir[k]);
            if (found.IsNull() != !std::isfinite(peerDist) || (!found.IsNull() && near < std::fabs((at - point[k]).GetLength() - peerDist))) {
                ++hitDisagreements;
            }
        }
    }
    int sideDisagreements = 0, hitDisagreements = 0;
    KxShell shell;
    KxShellLattice lattice;
    PeerMesh peerMesh;
    PeerTree peerTree;
    EmbreeScene embree;
    std::vector<KxVec3> point, dir;
};

const PeerScene &ThePeerScene(BenchMeshKind kind)
{
    static std::unique_ptr<PeerScene> scene[3];
    if (scene[(int)kind] == nullptr) {
        QuietOutput quiet;
        scene[(int)kind].reset(new PeerScene(GetBenchMesh(kind)));
    }
    return *scene[(int)kind];
}

void BM_LatticeBuild(benchmark::State &state, BenchMeshKind kind)
{
    const PeerScene &s = ThePeerScene(kind);
    QuietOutput quiet;
    for (auto _ : state) {
        KxShellLattice lattice(65536);
        lattice.SetDomain(s.shell, s.shell.GetNumPolygon());
        benchmark::DoNotOptimize(lattice.GetNumCellMarkedAsInsideOrOutside());
    }
}

void BM_PeerTreeBuild(benchmark::State &state, BenchMeshKind kind)
{
    const PeerScene &s = ThePeerScene(kind);
    for (auto _ : state) {
        PeerTree tree(faces(s.peerMesh).first, faces(s.peerMesh).second, s.peerMesh);
        tree.build();
        benchmark::DoNotOptimize(tree.size());
    }
}

void BM_LatticeCheckInsideSolid(benchmark::State &state, BenchMeshKind kind)
{
    const PeerScene &s = ThePeerScene(kind);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.lattice.CheckInsideSolid(s.point[i++ % s.point.size()], KXFALSE));
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["disagreements"] = s.sideDisagreements;
}

// The side-of-mesh test over the scene's tree, built once beforehand as the lattice is.
void BM_PeerSideOfTriangleMesh(benchmark::State &state, BenchMeshKind kind)
{
    const PeerScene &s = ThePeerScene(kind);
    const CGAL::Side_of_triangle_mesh<PeerMesh, Kernel, CGAL::Default, PeerTree> side(s.peerTree);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(side(ToPeer(s.point[i++ % s.point.size()])));
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_LatticeFindFirstIntersection(benchmark::State &state, BenchMeshKind kind)
{
    const PeerScene &s = ThePeerScene(kind);
    size_t i = 0;
    for (auto _ : state) {
        KxShell::PolygonHandle found;
        KxVec3 at;
        const size_t k = i++ % s.point.size();
        s.lattice.FindFirstIntersection(found, at, s.point[k], s.dir[k], KxShell::PolygonHandle());
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["disagreements"] = s.hitDisagreements;
}

void BM_PeerFirstIntersection(benchmark::State &state, BenchMeshKind kind)
{
    const PeerScene &s = ThePeerScene(kind);
    size_t i = 0;
    for (auto _ : state) {
        const size_t k = i++ % s.point.size();
        const Kernel::Ray_3 ray(ToPeer(s.point[k]), Kernel::Vector_3(s.dir[k].x, s.dir[k].y, s.dir[k].z));
        benchmark::DoNotOptimize(s.peerTree.first_intersection(ray));
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_EmbreeFirstIntersection(benchmark::State &state, BenchMeshKind kind)
{
    const PeerScene &s = ThePeerScene(kind);
    size_t i = 0;
    for (auto _ : state) {
        const size_t k = i++ % s.point.size();
        benchmark::DoNotOptimize(s.embree.FirstHit(s.point[k], s.dir[k]));
    }
    state.SetItemsProcessed(state.iterations());
}

// Each benchmark once for each mesh of the set, as <benchmark>/<mesh>, the meshes' groups one
// after another.
const bool peerBenchmarksRegistered = [] {
    typedef void (*Bench)(benchmark::State &, BenchMeshKind);
    const struct {
        const char *name;
        Bench bench;
        bool milliseconds;
    } benches[] = {{"BM_LatticeBuild", BM_LatticeBuild, true},
                   {"BM_PeerTreeBuild", BM_PeerTreeBuild, true},
                   {"BM_LatticeCheckInsideSolid", BM_LatticeCheckInsideSolid, false},
                   {"BM_PeerSideOfTriangleMesh", BM_PeerSideOfTriangleMesh, false},
                   {"BM_LatticeFindFirstIntersection", BM_LatticeFindFirstIntersection, false},
                   {"BM_PeerFirstIntersection", BM_PeerFirstIntersection, false},
                   {"BM_EmbreeFirstIntersection", BM_EmbreeFirstIntersection, false}};
    for (BenchMeshKind kind : benchMeshKinds) {
        for (const auto &b : benches) {
            benchmark::RegisterBenchmark((std::string(b.name) + "/" + BenchMeshName(kind)).c_str(), b.bench, kind)
                ->Unit(b.milliseconds ? benchmark::kMillisecond : benchmark::kNanosecond);
        }
    }
    return true;
}();

}  // namespace
