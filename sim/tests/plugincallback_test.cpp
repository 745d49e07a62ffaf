/*
 * Tests the plug-in callback object against a simulation made from the fixture's catalogue. One
 * group asks for the field regions under a world point, with and without corners and with no field
 * at all; the other walks the airplanes and ground objects and reads their names, kinds, positions
 * and velocity. The simulation starts without a field, so a test that needs one calls PlaceField
 * first.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/tests/kxrecordingoutput.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzcallback20080220.h"
#include "world/wzairplane.h"
#include "world/wzfield.h"
#include "world/wzground.h"

namespace {

// Compares by distance with a tolerance of 1e-6, because moving points between field and world
// coordinates can leave rounding errors.
bool Near(const KxVec3 &a, const KxVec3 &b)
{
    return (a - b).GetLength() < 1e-6;
}

// GoogleTest makes a new object of this class for each test, so no field or airplane carries over.
// The simulation is declared after the fixture and is therefore destroyed before it.
class PlugInCallBackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sim = fixture.MakeSimulation();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use sim
        // without checking it.
        ASSERT_NE(nullptr, sim);
    }
    // The fixture field with its origin at fieldAt.
    void PlaceField(void)
    {
        KxScenery *scn = fixture.FieldScenery();
        ASSERT_NE(nullptr, scn);
        WzField fld;
        fld.SetField(scn);
        KxRecordingOutput quiet;  // the lattice's lines
        sim->SetField(fld, fieldAt, KxAtt3());
    }

    // The offset makes world and field coordinates differ, so a lookup that ignored the field's
    // position would give wrong regions.
    const KxVec3 fieldAt = KxVec3(1000.0, 0.0, 0.0);
    SimulationFixture fixture;
    std::unique_ptr<WzSimulation> sim;
    WzCallBack20080220 callBack;
};

// The regions under a point in world coordinates: the runway (id 1) inside the airport
// area (id 4) of the fixture field, whose origin lies at (1000, 0, 0).
TEST_F(PlugInCallBackTest, FieldRegionsUnderAPoint)
{
    PlaceField();
    const struct {
        double x, z;
        std::string idsAndTags;
    } cases[] = {
        {1000.0, 0.0, "1 RWY09;4 TEST_AIRPORT;"},
        {1020.0, 900.0, "1 RWY09;4 TEST_AIRPORT;"},
        {1400.0, -1400.0, "4 TEST_AIRPORT;"},
        {1000.0, 1600.0, ""},
        {0.0, 0.0, ""},
    };
    // Subtracting the origin gives the field's coordinates: (1020, 900) becomes (20, 900), inside
    // the runway's 30 m half width, while (1400, -1400) becomes (400, -1400), in the airport area
    // alone. World (0, 0) becomes (-1000, 0), outside both.
    for (const auto &c : cases) {
        KxArray<WzTerrainRegionId20080220> regions;
        const int n = callBack.GetFieldRegion(regions, sim.get(), c.x, c.z, 1);
        EXPECT_EQ(regions.GetN(), n) << c.x << ", " << c.z;
        std::string found;
        // The text is joined in the order of the answer, so the runway coming before the airport
        // area is part of what is checked.
        for (long i = 0; i < regions.GetN(); ++i) {
            found += std::to_string(regions[i].id) + " " + regions[i].tag + ";";
            EXPECT_TRUE(Near(fieldAt, regions[i].origin)) << c.x << ", " << c.z << ": the regions lie at the field's origin";
        }
        EXPECT_EQ(c.idsAndTags, found) << c.x << ", " << c.z;
    }

    // The runway's corners, from its minimum going round.
    KxArray<WzTerrainRegionId20080220> regions;
    // regions[0] is read below, so a wrong count has to end the test here.
    ASSERT_EQ(2, callBack.GetFieldRegion(regions, sim.get(), 1000.0, 0.0, 1));
    // The runway spans x -30 to 30 and z -1000 to 1000 in the field; adding 1000 to x gives 970 to
    // 1030.
    const KxVec3 runway[4] = {KxVec3(970, 0, -1000), KxVec3(1030, 0, -1000), KxVec3(1030, 0, 1000), KxVec3(970, 0, 1000)};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(Near(runway[i], regions[0].corner[i])) << "corner " << i;
    }
}

// Without bit 0 of the flags the corners of the answers are left as they were.
TEST_F(PlugInCallBackTest, CornersOnlyOnRequest)
{
    PlaceField();
    KxArray<WzTerrainRegionId20080220> regions;
    // Two elements are made beforehand, as many as the answer will hold, so that their corners can
    // be marked.
    ASSERT_EQ(KXOK, regions.Alloc(2, KXFALSE));
    for (long i = 0; i < 2; ++i) {
        for (KxVec3 &corner : regions[i].corner) {
            // The height of -7 cannot come from this field, which lies at height 0, so a corner
            // that was written would be noticed.
            corner = KxVec3(-7.0, -7.0, -7.0);
        }
    }
    ASSERT_EQ(2, callBack.GetFieldRegion(regions, sim.get(), 1000.0, 0.0, 0));
    for (long i = 0; i < 2; ++i) {
        // A nonzero id shows that the element was filled in even though its corners were left
        // alone.
        EXPECT_NE(0, regions[i].id);
        for (const KxVec3 &corner : regions[i].corner) {
            EXPECT_TRUE(Near(KxVec3(-7.0, -7.0, -7.0), corner)) << "region " << i;
        }
    }
    // The value 2 has bit 1 set and bit 0 clear, so it tells a test of that one bit from a test
    // for any nonzero flags.
    ASSERT_EQ(2, callBack.GetFieldRegion(regions, sim.get(), 1000.0, 0.0, 2));
    EXPECT_TRUE(Near(KxVec3(-7.0, -7.0, -7.0), regions[0].corner[0])) << "only bit 0 asks for them";
}

TEST_F(PlugInCallBackTest, WithoutAFieldTheAnswerIsEmpty)
{
    KxArray<WzTerrainRegionId20080220> regions;
    // Three old elements are put in first, so the call has to empty the array as well as return 0.
    ASSERT_EQ(KXOK, regions.Alloc(3, KXFALSE));
    EXPECT_EQ(0, callBack.GetFieldRegion(regions, sim.get(), 0.0, 0.0, 1));
    EXPECT_EQ(0, regions.GetN());
}

// A plug-in walks the objects forwards and backwards and tells their kinds apart.
TEST_F(PlugInCallBackTest, ObjectsWalkedBothWaysWithTheirNamesAndKinds)
{
    // The order of adding matters: the walks below expect the jet first and the propeller airplane
    // second.
    WzAirplane *jet = fixture.AddAirplane(*sim, "TEST_JET", KxVec3(0, 100, 0), KxAtt3(), 0, "LEAD");
    WzAirplane *prop = fixture.AddAirplane(*sim, "TEST_PROP", KxVec3(50, 100, 0), KxAtt3(), 0, "WING");
    WzGround *tank = fixture.AddGround(*sim, "TEST_TANK", KxVec3(300, 0, 0), KxAtt3(), 0, "TANK1");
    ASSERT_NE(nullptr, jet);
    ASSERT_NE(nullptr, prop);
    ASSERT_NE(nullptr, tank);

    EXPECT_EQ(2, callBack.GetNumAirplane(sim.get()));
    EXPECT_EQ(1, callBack.GetNumGround(sim.get()));
    EXPECT_EQ(jet, callBack.FindNextAirplane(sim.get(), nullptr));
    EXPECT_EQ(prop, callBack.FindNextAirplane(sim.get(), jet));
    EXPECT_EQ(nullptr, callBack.FindNextAirplane(sim.get(), prop));
    // Null starts a backward walk at the last object, just as it starts a forward walk at the
    // first.
    EXPECT_EQ(prop, callBack.FindPrevAirplane(sim.get(), nullptr));
    EXPECT_EQ(jet, callBack.FindPrevAirplane(sim.get(), prop));
    EXPECT_EQ(tank, callBack.FindNextGround(sim.get(), nullptr));
    // The tank is the only ground object, so it is both first and last.
    EXPECT_EQ(tank, callBack.FindPrevGround(sim.get(), nullptr));
    EXPECT_EQ(nullptr, callBack.FindNextGround(sim.get(), tank));

    EXPECT_EQ(KXTRUE, callBack.IsAirplane(jet));
    EXPECT_EQ(KXFALSE, callBack.IsGround(jet));
    EXPECT_EQ(KXTRUE, callBack.IsGround(tank));
    EXPECT_EQ(KXFALSE, callBack.IsAirplane(tank));
    EXPECT_STREQ("WING", callBack.GetAirplaneName(prop));
    EXPECT_STREQ("TEST_PROP", callBack.GetAirplaneTypeName(prop));
    EXPECT_STREQ("TANK1", callBack.GetGroundName(tank));
    EXPECT_STREQ("TEST_TANK", callBack.GetGroundTypeName(tank));
    EXPECT_EQ(KXTRUE, callBack.IsJet(jet));
    EXPECT_EQ(KXFALSE, callBack.IsJet(prop));
    EXPECT_TRUE(Near(KxVec3(50, 100, 0), callBack.GetAirplanePosition(prop)));
    EXPECT_TRUE(Near(KxVec3(300, 0, 0), callBack.GetGroundPosition(tank)));

    prop->Prop().SetVelocity(KxVec3(0, 0, 40));
    KxVec3 velocity;
    // Comparing addresses shows that the call returns the caller's own vector by reference, not a
    // copy.
    EXPECT_EQ(&velocity, &callBack.GetAirplaneSpeed(velocity, prop));
    EXPECT_TRUE(Near(KxVec3(0, 0, 40), velocity));
}

}  // namespace
