#include <gtest/gtest.h>

#include <random>
#include <thread>
#include <vector>

#include "kxshellclearance.h"
#include "kxshellfixture.h"
#include "shell/kxshelllattice.h"

namespace {

typedef KxShell::PolygonHandle PlHd;

// What one query point gives: its side, the crossings of a segment from it, the parity of a
// ray from it and the polygon found first along that ray.
struct LatticeAnswer {
    KXSIDE side;
    std::vector<int> segmentHits;
    int parity;
    std::vector<int> rayHits;
    int first;
    bool operator==(const LatticeAnswer &o) const
    {
        return side == o.side && segmentHits == o.segmentHits && parity == o.parity && rayHits == o.rayHits && first == o.first;
    }
};

std::vector<int> Values(const KxArray<PlHd, 16> &plHd)
{
    std::vector<int> v;
    for (long i = 0; i < (long)plHd.GetN(); ++i) {
        v.push_back(plHd[i].value);
    }
    return v;
}

LatticeAnswer AskLattice(const KxShellLattice &lattice, const KxVec3 &p, const KxVec3 &q, const KxVec3 &dir)
{
    LatticeAnswer a;
    a.side = lattice.CheckInsideSolid(p, KXFALSE);
    KxArray<KxVec3, 16> crs;
    KxArray<PlHd, 16> plHd;
    lattice.ShootFiniteRay(crs, plHd, p, q, 0, nullptr, KXFALSE);
    a.segmentHits = Values(plHd);
    a.parity = lattice.ShootRay(crs, plHd, p, dir, KXFALSE);
    a.rayHits = Values(plHd);
    PlHd found;
    KxVec3 at;
    lattice.FindFirstIntersection(found, at, p, dir, PlHd());
    a.first = found.value;
    return a;
}

// Four threads asking the same lattice at once get what one thread gets, on points spread
// over the box.
void ExpectThreadsAnswerAsOneThread(const KxShellLattice &lattice, const KxVec3 &mn, const KxVec3 &mx)
{
    std::mt19937 rng(11);
    std::normal_distribution<double> n(0.0, 1.0);
    const int nQuery = 400;
    std::vector<KxVec3> p, q, dir;
    for (int i = 0; i < nQuery; ++i) {
        p.push_back(KxTestRandomPoint(rng, mn, mx));
        q.push_back(KxTestRandomPoint(rng, mn, mx));
        dir.push_back(KxVec3(n(rng), n(rng), n(rng)));
    }
    std::vector<LatticeAnswer> expected;
    for (int i = 0; i < nQuery; ++i) {
        expected.push_back(AskLattice(lattice, p[i], q[i], dir[i]));
    }
    const int nThread = 4;
    std::vector<std::vector<LatticeAnswer>> got(nThread);
    std::vector<std::thread> threads;
    for (int t = 0; t < nThread; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < nQuery; ++i) {
                const int k = (i + t * 97) % nQuery;  // each thread in its own order
                got[t].push_back(AskLattice(lattice, p[k], q[k], dir[k]));
            }
        });
    }
    for (std::thread &th : threads) {
        th.join();
    }
    for (int t = 0; t < nThread; ++t) {
        for (int i = 0; i < nQuery; ++i) {
            EXPECT_TRUE(expected[(i + t * 97) % nQuery] == got[t][i]) << "thread " << t << ", query " << i;
        }
    }
}

TEST(KxShellLatticeQueryThreads, ConcurrentQueriesAnswerAsOneThreadDoes)
{
    KxShell shell;
    KxMakeTestBlob(shell, 8, 12);
    KxMakeTestCube(shell, 3.0, 4.0);
    KxShellLattice lattice(256);
    ASSERT_EQ(KXOK, lattice.SetDomain(shell, 2000));
    KxVec3 mn, mx;
    shell.GetBoundingBox(mn, mx);
    ExpectThreadsAnswerAsOneThread(lattice, mn, mx);
}

// The same with a sub-lattice over the one cell that holds every polygon; the queries then
// pass through both lattices.
TEST(KxShellLatticeQueryThreads, ConcurrentQueriesThroughASubLattice)
{
    KxShell shell;
    KxMakeTestBlob(shell, 8, 12, KxVec3(0.5, 0.5, 0.5), 0.3);
    KxShellLattice lattice(256);
    ASSERT_EQ(KXOK, lattice.SetDomain(shell, KxVec3(-10, -10, -10), KxVec3(10, 10, 10), 20, 20, 20));
    ASSERT_EQ(KXOK, lattice.MakeSubLattice(1000));
    ASSERT_NE(nullptr, lattice.GetSubLattice());
    ExpectThreadsAnswerAsOneThread(lattice, KxVec3(-0.5, -0.5, -0.5), KxVec3(1.5, 1.5, 1.5));
}

}  // namespace
