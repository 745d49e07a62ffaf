#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "sim/tests/navfield_support.h"
#include "vehicle/wzaircraftcarrierproperty.h"

namespace {

// A flight with two VORs of one name, an NDB, a VOR-and-NDB station, a carrier and an ILS
// transmitter (both with a carrier part), and a truck that is none of them.
class NavaidRegisters : public ::testing::Test {
protected:
    void SetUp() override
    {
        vorA = AddTestGround(*flight, "VOR1", KxVec3(-500.0, 0.0, 500.0), {"VORRANGE 40km"});
        ndb = AddTestGround(*flight, "NDB1", KxVec3(-400.0, 0.0, 500.0), {"NDBRANGE 20km"});
        vorB = AddTestGround(*flight, "VOR1", KxVec3(500.0, 0.0, 500.0), {"VORRANGE 30km"});
        both = AddTestGround(*flight, "VORTAC", KxVec3(0.0, 0.0, -500.0), {"VORRANGE 50km", "NDBRANGE 10km"});
        carrier = AddTestCarrier(*flight, "CV1", KxVec3(0.0, 0.0, -8000.0), KxAtt3(0.0, 0.0, 0.0));
        ils = AddTestCarrier(*flight, "ILS09", KxVec3(-1150.0, 0.0, -40.0), Facing(KxVec3(-1.0, 0.0, 0.0)));
        AddTestGround(*flight, "TRUCK", KxVec3(0.0, 0.0, 75.0), {"HTRADIUS 4m"});
    }

    std::unique_ptr<WzSimulation> flight = MakeQuietSimulation();
    WzGround *vorA, *ndb, *vorB, *both, *carrier, *ils;
};

TEST_F(NavaidRegisters, IndexedAccessChecksTheIndex)
{
    WzSimulation &sim = *flight;
    EXPECT_EQ(3, sim.GetNumVOR());
    EXPECT_EQ(2, sim.GetNumNDB());
    EXPECT_EQ(2, sim.GetNumILSFacility());
    struct Case {
        const char *name;
        WzGround *(WzSimulation::*get)(int) const;
        std::vector<WzGround *> want;  // by index
    } cases[] = {
        {"VOR", &WzSimulation::GetVOR, {vorA, vorB, both}},
        {"NDB", &WzSimulation::GetNDB, {ndb, both}},
        {"ILS", &WzSimulation::GetILS, {carrier, ils}},
    };
    for (const Case &c : cases) {
        for (size_t i = 0; i < c.want.size(); ++i) {
            EXPECT_EQ(c.want[i], (sim.*c.get)((int)i)) << c.name << " " << i;
        }
        EXPECT_EQ(nullptr, (sim.*c.get)(-1)) << c.name << " -1";
        EXPECT_EQ(nullptr, (sim.*c.get)((int)c.want.size())) << c.name << " at the count";
        EXPECT_EQ(nullptr, (sim.*c.get)(0x7fffffff)) << c.name << " far out";
    }
}

TEST_F(NavaidRegisters, FindByTagIsExactAndTakesTheFirstAdded)
{
    WzSimulation &sim = *flight;
    struct Case {
        const char *name;
        WzGround *(WzSimulation::*find)(const char *) const;
        const char *tag;
        WzGround *want;
    } cases[] = {
        {"two VORs of one name", &WzSimulation::FindVorByTag, "VOR1", vorA},
        {"a VOR that is also an NDB", &WzSimulation::FindVorByTag, "VORTAC", both},
        {"an NDB is no VOR", &WzSimulation::FindVorByTag, "NDB1", nullptr},
        {"case matters", &WzSimulation::FindVorByTag, "vor1", nullptr},
        {"NDB", &WzSimulation::FindNdbByTag, "NDB1", ndb},
        {"the station as NDB", &WzSimulation::FindNdbByTag, "VORTAC", both},
        {"a VOR is no NDB", &WzSimulation::FindNdbByTag, "VOR1", nullptr},
        {"a carrier", &WzSimulation::FindIlsOrCarrierByTag, "CV1", carrier},
        {"an airport ILS transmitter", &WzSimulation::FindIlsOrCarrierByTag, "ILS09", ils},
        {"a VOR is no ILS", &WzSimulation::FindIlsOrCarrierByTag, "VOR1", nullptr},
        {"a truck is nothing", &WzSimulation::FindIlsOrCarrierByTag, "TRUCK", nullptr},
        {"a prefix is not the name", &WzSimulation::FindIlsOrCarrierByTag, "CV", nullptr},
        {"null", &WzSimulation::FindVorByTag, nullptr, nullptr},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.want, (sim.*c.find)(c.tag)) << c.name;
    }
}

TEST_F(NavaidRegisters, DeletedStationLeavesEveryRegister)
{
    WzSimulation &sim = *flight;
    ASSERT_EQ(KXTRUE, sim.DeleteGround(both));
    EXPECT_EQ(2, sim.GetNumVOR());
    EXPECT_EQ(1, sim.GetNumNDB());
    EXPECT_EQ(nullptr, sim.FindVorByTag("VORTAC"));
    EXPECT_EQ(nullptr, sim.FindNdbByTag("VORTAC"));
    ASSERT_EQ(KXTRUE, sim.DeleteGround(vorA));
    EXPECT_EQ(vorB, sim.FindVorByTag("VOR1")) << "the other VOR of that name";
}

}  // namespace
