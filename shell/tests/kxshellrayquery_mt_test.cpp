/*
 * Puts the same set of ray, side, nearest-polygon and collision queries to one shared const shell
 * from four threads and compares each answer with one computed beforehand on a single thread. Ask
 * gathers the answers for one point into an Answers value, whose equality compares all the fields
 * at once. The reference answers come from a copy of the shell, which leaves the shared one
 * unqueried until the threads start.
 */
#include <gtest/gtest.h>

#include <random>
#include <thread>
#include <vector>

#include "kxshellfixture.h"
#include "shell/kxshellcollision.h"

namespace {

typedef KxShell::PolygonHandle PlHd;

// What one thread asks of a shared shell for one point.
struct Answers {
    KXSIDE side = KXUNKNOWNSIDE;
    PlHd shot, nearest, first, touched;
    long nCrossing = -1;
    bool operator==(const Answers &o) const
    {
        return side == o.side && shot == o.shot && nearest == o.nearest && first == o.first && touched == o.touched && nCrossing == o.nCrossing;
    }
};

Answers Ask(const KxShell &shell, const KxShell &probe, const KxVec3 &p)
{
    Answers a;
    KxVec3 at;
    a.side = shell.CheckInsideSolid(p, nullptr, nullptr, KXFALSE);
    a.shot = shell.ShootRayH(at, p, KxVec3(0.3, 4.0, 0.7));
    a.nearest = shell.FindNearestPolygon(p).plHd;
    a.first = shell.FindFirstIntersection(p, KxVec3(-0.2, 0.1, 1.0)).plHd;
    KxArray<KxVec3> pos;
    KxArray<PlHd> plg;
    shell.ShootFiniteRay(pos, plg, p, p + KxVec3(0, -3, 0.5));
    a.nCrossing = plg.GetN();
    shell.ShootInfiniteRay(pos, plg, p, KxVec3(1, 0, 0));
    // Packs two counts into one number: two finite hits and one infinite hit give 201. The parts
    // stay distinct while the infinite count is below 100.
    a.nCrossing = 100 * a.nCrossing + plg.GetN();
    PlHd other;
    KxCheckShellCollisionEx(at, a.touched, other, shell, probe);
    return a;
}

// Readers on several threads see the same answers as one thread, with trusted normals so
// the stored normals are read too. The threads start before the box cache is filled.
TEST(KxShellRayQueryThreads, ConstQueriesAgreeAcrossThreads)
{
    KxShell shell, probe;
    KxMakeTestSphere(shell, 12, 8, 1.0);
    for (PlHd plHd : shell.AllPolygon()) {
        KxVec3 c;
        // The sphere surrounds the origin, so a polygon's centre also serves as its outward
        // direction.
        shell.SetNormalOfPolygon(plHd, shell.GetCenterOfPolygon(c, plHd));
    }
    shell.SetTrustPolygonNormal(KXTRUE);
    KxMakeTestCube(probe, 0.6, 1.4);

    std::mt19937 rng(3);
    std::uniform_real_distribution<double> u(-1.3, 1.3);
    std::vector<KxVec3> points;
    for (int i = 0; i < 24; ++i) {
        points.push_back(KxVec3(u(rng), u(rng), u(rng)));
    }
    const KxShell copy(shell);
    std::vector<Answers> expected;
    for (const KxVec3 &p : points) {
        expected.push_back(Ask(copy, probe, p));
    }

    // All four result lists exist before any thread starts and each thread appends only to its
    // own, so no lock is needed.
    std::vector<std::vector<Answers>> got(4);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < got.size(); ++t) {
        threads.emplace_back([&, t] {
            for (size_t i = 0; i < points.size(); ++i) {
                // Each thread starts five points further on, thread 2 at point 10 for instance, so
                // different queries overlap in time. The comparison below uses the same shift.
                got[t].push_back(Ask(shell, probe, points[(i + t * 5) % points.size()]));
            }
        });
    }
    for (std::thread &th : threads) {
        // The results may be read only after all threads have ended.
        th.join();
    }
    for (size_t t = 0; t < got.size(); ++t) {
        for (size_t i = 0; i < points.size(); ++i) {
            EXPECT_TRUE(expected[(i + t * 5) % points.size()] == got[t][i]) << "thread " << t << " point " << i;
        }
    }
}

}  // namespace
