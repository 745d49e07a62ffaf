/*
 * Runs the lattice's const queries on four threads at once and compares the results with those of
 * a single thread. The lattice is built and the expected answers are taken before the threads
 * start. From then on the lattice and the query rounds are shared and only read through const
 * access, while each thread writes to a result list of its own.
 */
#include <gtest/gtest.h>

#include <random>
#include <thread>
#include <vector>

#include "kxshellfixture.h"
#include "shell/kxshelllattice.h"

namespace {

// One round of the lattice's const queries: candidates of a box, of a segment and of a
// polygon, the piercing test and a cell-to-cell ray, flattened into numbers.
struct QueryRound {
    KxVec3 p1, p2;
    KxShellPolygonHandle plHd;
    int cell[6];
};

// Results, counts and handles go into out in a fixed order, so two answers are equal only if their
// lists agree in order too. The segment query adds just its result and its count.
std::vector<int> Answer(const KxShellLattice &ltc, const QueryRound &q)
{
    std::vector<int> out;
    KxArray<KxShellPolygonHandle, 16> list;
    const KxVec3 pnt[2] = {q.p1, q.p2};
    out.push_back((int)ltc.MakePossibllyCollidingPolygonList(list, 2, pnt));
    for (const KxShellPolygonHandle h : list) {
        out.push_back(h.value);
    }
    out.push_back((int)ltc.MakePossibllyCollidingPolygonList(list, q.p2, q.p1));
    out.push_back((int)list.GetN());
    out.push_back((int)ltc.MakePossibllyCollidingPolygonList(list, q.plHd));
    for (const KxShellPolygonHandle h : list) {
        out.push_back(h.value);
    }
    out.push_back((int)ltc.CheckPolygonIntersection(q.plHd));
    out.push_back((int)ltc.ShootFiniteRay(q.p1, q.cell[0], q.cell[1], q.cell[2], q.cell[3], q.cell[4], q.cell[5], KXOUTSIDE));
    return out;
}

}  // namespace

// Several threads querying one built lattice at once get the answers of one thread alone.
TEST(KxShellLatticeMt, ConstQueriesRunOnSeveralThreadsAtOnce)
{
    KxShell shl;
    KxMakeTestBlob(shl, 8, 12);
    KxShellLattice ltc(64);
    ASSERT_EQ(KXOK, ltc.SetDomain(shl, 500));
    std::vector<KxShellPolygonHandle> plg;
    for (KxShellPolygonHandle h = shl.FindNextPolygon(KxShellPolygonHandle()); !h.IsNull(); h = shl.FindNextPolygon(h)) {
        plg.push_back(h);
    }
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> coord(-1.3, 1.3);
    std::uniform_int_distribution<int> pick(0, (int)plg.size() - 1);
    std::vector<QueryRound> round(60);
    for (QueryRound &q : round) {
        q.p1.Set(coord(rng), coord(rng), coord(rng));
        // p2 lies within 0.3 × 1.3 = 0.39 of p1 on each axis, which keeps the segments short.
        q.p2 = q.p1 + KxVec3(coord(rng), coord(rng), coord(rng)) * 0.3;
        q.plHd = plg[pick(rng)];
        ASSERT_EQ(KXOK, ltc.GetBlockIndexAutoBound(q.cell[0], q.cell[1], q.cell[2], q.p1));
        ASSERT_EQ(KXOK, ltc.GetBlockIndexAutoBound(q.cell[3], q.cell[4], q.cell[5], q.p2));
    }
    std::vector<std::vector<int>> expect;
    for (const QueryRound &q : round) {
        expect.push_back(Answer(ltc, q));
    }
    const int nThread = 4;
    // Sized before the threads start: the outer vector then never moves, and thread t can append
    // to got[t] without a lock.
    std::vector<std::vector<std::vector<int>>> got(nThread);
    std::vector<std::thread> worker;
    for (int t = 0; t < nThread; ++t) {
        // t is captured by value because the loop goes on changing it; the rest is captured by
        // reference and outlives the threads, which are joined below.
        worker.emplace_back([&, t]() {
            for (int pass = 0; pass < 3; ++pass) {
                for (size_t i = 0; i < round.size(); ++i) {
                    // The threads start 17 rounds apart, at 0, 17, 34 and 51, so that they work on
                    // different queries side by side.
                    const QueryRound &q = round[(i + t * 17) % round.size()];
                    got[t].push_back(Answer(ltc, q));
                }
            }
        });
    }
    for (std::thread &w : worker) {
        w.join();
    }
    for (int t = 0; t < nThread; ++t) {
        ASSERT_EQ(3 * round.size(), got[t].size());
        for (size_t k = 0; k < got[t].size(); ++k) {
            // Repeats the thread's shift: for t = 3 and k = 70 the round is (10 + 51) % 60 = 1,
            // the one taken in pass 1 at i = 10.
            EXPECT_EQ(expect[(k % round.size() + t * 17) % round.size()], got[t][k]) << "thread " << t << " query " << k;
        }
    }
}
