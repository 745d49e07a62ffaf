#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "weapon/tests/weaponfakes.h"
#include "weapon/wzweaponholder.h"

namespace {

// A read weapon block of five launches: a gun burst by airplane 0 at 1 s, a flare by
// airplane 1 at 2 s, an AIM9 by airplane 0 at airplane 1 at 3 s, a bomb by nobody at 3 s
// and an AGM65 by ground object 0 naming an unknown target at 5 s.
class WeaponReplay : public ::testing::Test {
protected:
    WeaponReplay()
    {
        airplane0 = sim.AddAirplane(10, KxVec3());
        airplane1 = sim.AddAirplane(11, KxVec3());
        ground0 = sim.AddGround(20, KxVec3());
        FlightFileLines file({"VERSION 4", "NUMRECO 5", "1 0 1 0 0 0 0 0", "900 1500 1 A0 P", "2 5 2 0 0 0 0 0", "5 8 0 A1 N", "3 1 3 0 0 0 0 0",
                              "250 4000 14 A0 P", "800 1.2 0.3 1", "3 3 4 0 0 0 0 0", "100 1 100 N U", "5 2 5 0 0 0 0 0", "200 3000 30 G0 N", "600 0.8 0.2 7",
                              "ENDRECO"});
        EXPECT_EQ(KXTRUE, holder.Load(file.Source()));
    }

    // The kinds and firing objects of the active weapons, oldest first.
    std::vector<std::pair<int, const WzExistence *>> Active(void) const
    {
        std::vector<std::pair<int, const WzExistence *>> active;
        for (const WzWeapon *w = holder.FindNextActiveWeapon(nullptr); w != nullptr; w = holder.FindNextActiveWeapon(w)) {
            active.insert(active.begin(), std::make_pair(w->type, (const WzExistence *)w->firedBy));
        }
        return active;
    }

    FakeLookup sim;
    WzExistence *airplane0 = nullptr, *airplane1 = nullptr, *ground0 = nullptr;
    WzWeaponHolder holder{&sim};
};

TEST_F(WeaponReplay, LaunchesTheSamplesOfEachInterval)
{
    const struct {
        double t0, dt;
        std::vector<int> kinds;
    } cases[] = {
        {0.0, 0.5, {}},
        {0.5, 0.6, {WZWEAPON_GUN}},
        {1.0, 0.5, {WZWEAPON_GUN}},  // a replay starting at the first recorded launch plays it
        {0.5, 0.5, {}},              // a step ending on it leaves it to the next step
        {0.9, 2.1, {WZWEAPON_GUN, WZWEAPON_FLR}},
        {0.9, 2.2, {WZWEAPON_GUN, WZWEAPON_FLR, WZWEAPON_AIM9, WZWEAPON_B500}},
        {3.0, 0.0, {}},
        {4.0, 0.9, {}},
        {4.0, 10.0, {WZWEAPON_AGM65}},
    };
    for (const auto &c : cases) {
        holder.Clear();
        holder.PlayRecord(c.t0, c.dt);
        std::vector<int> kinds;
        for (const auto &a : Active()) {
            kinds.push_back(a.first);
        }
        EXPECT_EQ(c.kinds, kinds) << c.t0 << " + " << c.dt;
    }
    EXPECT_EQ(nullptr, holder.GetToSave()) << "replayed launches are not recorded";
}

// Steps that follow one another launch every recorded weapon once, those recorded on the
// boundary between two steps too.
TEST_F(WeaponReplay, ConsecutiveStepsLaunchEachSampleOnce)
{
    holder.Clear();
    for (double t = 0.0; t < 10.0; t += 0.5) {
        holder.PlayRecord(t, 0.5);
    }
    const std::vector<int> expected = {WZWEAPON_GUN, WZWEAPON_FLR, WZWEAPON_AIM9, WZWEAPON_B500, WZWEAPON_AGM65};
    std::vector<int> kinds;
    for (const auto &a : Active()) {
        kinds.push_back(a.first);
    }
    EXPECT_EQ(expected, kinds);
}

TEST_F(WeaponReplay, ReplaysWithTheRecordedObjectsOrNone)
{
    holder.PlayRecord(0.0, 10.0);
    const std::vector<std::pair<int, const WzExistence *>> expected = {
        {WZWEAPON_GUN, airplane0}, {WZWEAPON_FLR, airplane1}, {WZWEAPON_AIM9, airplane0}, {WZWEAPON_B500, nullptr}, {WZWEAPON_AGM65, ground0}};
    EXPECT_EQ(expected, Active());
    const WzWeapon *aim9 = nullptr, *agm65 = nullptr;
    for (const WzWeapon *w = holder.FindNextActiveWeapon(nullptr); w != nullptr; w = holder.FindNextActiveWeapon(w)) {
        if (w->type == WZWEAPON_AIM9) {
            aim9 = w;
        } else if (w->type == WZWEAPON_AGM65) {
            agm65 = w;
        }
    }
    ASSERT_NE(nullptr, aim9);
    ASSERT_NE(nullptr, agm65);
    EXPECT_EQ(airplane1, aim9->target);
    EXPECT_EQ(nullptr, agm65->target) << "an unknown target id replays without a target";
    // An airplane's replayed missile comes off its loading; guns, flares, ground objects and
    // nobody lose nothing here.
    ASSERT_EQ(1u, sim.firedByRecord.size());
    EXPECT_EQ(airplane0, sim.firedByRecord[0].airplane);
    EXPECT_EQ(WZWEAPON_AIM9, sim.firedByRecord[0].weaponType);
}

TEST_F(WeaponReplay, RefreshesLoadingsUpToATime)
{
    const struct {
        double t;
        std::vector<int> kinds;
    } cases[] = {{0.5, {}}, {1.0, {}}, {2.0, {WZWEAPON_FLR}}, {3.0, {WZWEAPON_FLR, WZWEAPON_AIM9}}, {99.0, {WZWEAPON_FLR, WZWEAPON_AIM9}}};
    for (const auto &c : cases) {
        sim.firedByRecord.clear();
        EXPECT_EQ(KXTRUE, holder.RefreshOrdinanceByWeaponRecord(c.t));
        std::vector<int> kinds;
        for (const auto &f : sim.firedByRecord) {
            kinds.push_back(f.weaponType);
        }
        EXPECT_EQ(c.kinds, kinds) << c.t;
    }
    WzWeaponHolder fresh(&sim);
    EXPECT_EQ(KXFALSE, fresh.RefreshOrdinanceByWeaponRecord(99.0)) << "nothing to replay";
}

TEST_F(WeaponReplay, ResumingDropsOnlyThatAirplanesLaterLaunches)
{
    const struct {
        int airplane;
        double t;
        long long left;
    } cases[] = {{0, 3.0, 2}, {0, 0.0, 1}, {1, 2.5, 3}, {1, 2.0, 2}, {1, 0.0, 2}};
    for (const auto &c : cases) {
        WzWeaponHolder h(&sim);
        FlightFileLines file({"VERSION 4", "NUMRECO 3", "1 0 1 0 0 0 0 0", "900 1500 1 A0 P", "2 5 2 0 0 0 0 0", "5 8 0 A1 N", "3 1 3 0 0 0 0 0",
                              "250 4000 14 A0 P", "800 1.2 0.3 1", "ENDRECO"});
        ASSERT_EQ(KXTRUE, h.Load(file.Source()));
        const WzRecord<WzWeaponRecord> *before = h.GetToPlay();
        EXPECT_EQ(KXTRUE, h.DeleteRecordForResumeFlight(c.airplane == 0 ? airplane0 : airplane1, c.t));
        EXPECT_EQ(c.left, h.GetToPlay()->GetNumRecord()) << c.airplane << " at " << c.t;
        if (c.left == 3) {
            EXPECT_EQ(before, h.GetToPlay()) << "nothing dropped keeps the record";
        }
    }
}

TEST_F(WeaponReplay, CuttingASpanMovesTheLaterLaunches)
{
    const struct {
        double t0, t1;
        std::vector<double> times;
    } cases[] = {
        {0.0, 0.5, {0.5, 1.5, 2.5, 2.5, 4.5}},  // before the record: every launch half a second earlier
        {0.5, 0.0, {0.5, 1.5, 2.5, 2.5, 4.5}},  // the same span given the other way round
        {5.5, 9.0, {1.0, 2.0, 3.0, 3.0, 5.0}},  // after the last launch: nothing changes
    };
    for (const auto &c : cases) {
        WzWeaponHolder h(&sim);
        FlightFileLines file({"VERSION 4", "NUMRECO 5", "1 0 1 0 0 0 0 0", "900 1500 1 A0 P", "2 5 2 0 0 0 0 0", "5 8 0 A1 N", "3 1 3 0 0 0 0 0",
                              "250 4000 14 A0 P", "800 1.2 0.3 1", "3 3 4 0 0 0 0 0", "100 1 100 N U", "5 2 5 0 0 0 0 0", "200 3000 30 G0 N", "600 0.8 0.2 7",
                              "ENDRECO"});
        ASSERT_EQ(KXTRUE, h.Load(file.Source()));
        EXPECT_EQ(KXOK, h.DeleteRecord(c.t0, c.t1));
        std::vector<double> times;
        for (long long i = 0; i < h.GetToPlay()->GetNumRecord(); ++i) {
            double t;
            h.GetToPlay()->GetElement(t, i);
            times.push_back(t);
        }
        EXPECT_EQ(c.times, times) << c.t0 << " to " << c.t1;
    }
    WzWeaponHolder fresh(&sim);  // nothing recorded, nothing loaded
    EXPECT_EQ(KXOK, fresh.DeleteRecord(0.0, 1.0));
    EXPECT_EQ(nullptr, fresh.GetToPlay());
}

}  // namespace
