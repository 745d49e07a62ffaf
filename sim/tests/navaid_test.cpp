/*
 * Checks how a flight finds its navigation aids: by index, by exact tag, by position and heading,
 * and by airport region, and how it turns a home base's name into a position. Each test builds its
 * own flight, adds stations in a chosen order, then queries the flight's WzFlightFieldServices and
 * compares the returned pointers with those the adding calls gave. Order of addition matters,
 * since both the index and the winner among equal names follow it. The later tests also destroy,
 * move or delete stations, to tell apart a destroyed station that is still listed from a deleted
 * one that is gone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "sim/tests/navfield_support.h"
#include "sim/wzflightfieldservices.h"
#include "vehicle/wzaircraftcarrierproperty.h"

namespace {

// Keeps the order of the list, so comparing the result with an expected vector checks count, names
// and order at once.
std::vector<std::string> Names(const KxArray<WzGround *> &list)
{
    std::vector<std::string> names;
    for (const WzGround *g : list) {
        names.push_back(g->GetName());
    }
    return names;
}

// A flight with two VORs of one name, an NDB, a VOR-and-NDB station, a carrier and an ILS
// transmitter (both with a carrier part), and a truck that is none of them.
class NavaidRegisters : public ::testing::Test {
protected:
    // The order of these calls is what the tests expect back: the VORs index as vorA, vorB, both,
    // with the NDB added between them taking no VOR index. Moving vorB before vorA would change
    // which station the tag VOR1 finds.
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

    // Created with the fixture object, thus before SetUp adds to it. Each test gets a new fixture,
    // so a station deleted in one test is present again in the next.
    std::unique_ptr<WzSimulation> flight = MakeQuietSimulation();
    // Without a value until SetUp assigns them. A test that deletes a station may afterwards use
    // only the pointers of the others.
    WzGround *vorA, *ndb, *vorB, *both, *carrier, *ils;
};

TEST_F(NavaidRegisters, IndexedAccessChecksTheIndex)
{
    WzSimulation &sim = *flight;
    EXPECT_EQ(3, sim.GetFieldServices().GetNumVOR());
    EXPECT_EQ(2, sim.GetFieldServices().GetNumNDB());
    EXPECT_EQ(2, sim.GetFieldServices().GetNumILSFacility());
    struct Case {
        const char *name;
        // A pointer to the getter lets one loop put the three registers through the same index
        // checks.
        WzGround *(WzFlightFieldServices::*get)(int) const;
        std::vector<WzGround *> want;  // by index
    } cases[] = {
        {"VOR", &WzFlightFieldServices::GetVOR, {vorA, vorB, both}},
        {"NDB", &WzFlightFieldServices::GetNDB, {ndb, both}},
        {"ILS", &WzFlightFieldServices::GetILS, {carrier, ils}},
    };
    for (const Case &c : cases) {
        for (size_t i = 0; i < c.want.size(); ++i) {
            EXPECT_EQ(c.want[i], (sim.GetFieldServices().*c.get)((int)i)) << c.name << " " << i;
        }
        // Just below the range, just past it (3 for the VORs, 2 for the NDBs and the ILS
        // facilities) and the largest int: each must give null, not an element.
        EXPECT_EQ(nullptr, (sim.GetFieldServices().*c.get)(-1)) << c.name << " -1";
        EXPECT_EQ(nullptr, (sim.GetFieldServices().*c.get)((int)c.want.size())) << c.name << " at the count";
        EXPECT_EQ(nullptr, (sim.GetFieldServices().*c.get)(0x7fffffff)) << c.name << " far out";
    }
}

TEST_F(NavaidRegisters, FindByTagIsExactAndTakesTheFirstAdded)
{
    WzSimulation &sim = *flight;
    struct Case {
        const char *name;
        // The three lookups share this signature, so each row can pair a tag with the register
        // that should know it, or with one that should not.
        WzGround *(WzFlightFieldServices::*find)(const char *) const;
        const char *tag;
        WzGround *want;
    } cases[] = {
        {"two VORs of one name", &WzFlightFieldServices::FindVorByTag, "VOR1", vorA},
        {"a VOR that is also an NDB", &WzFlightFieldServices::FindVorByTag, "VORTAC", both},
        {"an NDB is no VOR", &WzFlightFieldServices::FindVorByTag, "NDB1", nullptr},
        {"case matters", &WzFlightFieldServices::FindVorByTag, "vor1", nullptr},
        {"NDB", &WzFlightFieldServices::FindNdbByTag, "NDB1", ndb},
        {"the station as NDB", &WzFlightFieldServices::FindNdbByTag, "VORTAC", both},
        {"a VOR is no NDB", &WzFlightFieldServices::FindNdbByTag, "VOR1", nullptr},
        {"a carrier", &WzFlightFieldServices::FindIlsOrCarrierByTag, "CV1", carrier},
        {"an airport ILS transmitter", &WzFlightFieldServices::FindIlsOrCarrierByTag, "ILS09", ils},
        {"a VOR is no ILS", &WzFlightFieldServices::FindIlsOrCarrierByTag, "VOR1", nullptr},
        {"a truck is nothing", &WzFlightFieldServices::FindIlsOrCarrierByTag, "TRUCK", nullptr},
        {"a prefix is not the name", &WzFlightFieldServices::FindIlsOrCarrierByTag, "CV", nullptr},
        {"null", &WzFlightFieldServices::FindVorByTag, nullptr, nullptr},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.want, (sim.GetFieldServices().*c.find)(c.tag)) << c.name;
    }
}

TEST_F(NavaidRegisters, DeletedStationLeavesEveryRegister)
{
    WzSimulation &sim = *flight;
    // One deletion has to reach two registers: the VORs drop from 3 to 2 and the NDBs from 2 to 1.
    ASSERT_EQ(KXTRUE, sim.DeleteGround(both));
    EXPECT_EQ(2, sim.GetFieldServices().GetNumVOR());
    EXPECT_EQ(1, sim.GetFieldServices().GetNumNDB());
    EXPECT_EQ(nullptr, sim.GetFieldServices().FindVorByTag("VORTAC"));
    EXPECT_EQ(nullptr, sim.GetFieldServices().FindNdbByTag("VORTAC"));
    // vorA was the first match for VOR1, so its deletion must uncover vorB, which it had hidden.
    ASSERT_EQ(KXTRUE, sim.DeleteGround(vorA));
    EXPECT_EQ(vorB, sim.GetFieldServices().FindVorByTag("VOR1")) << "the other VOR of that name";
}

// Two ILS facilities both covering the position: the one most nearly ahead (smallest
// |sideways / forward|) wins, whatever the order of addition; a destroyed one, or one whose
// ILS does not reach the position, is never chosen.
TEST(NavaidQuery, IlsFromPositionPrefersTheOneAhead)
{
    const KxVec3 at(0.0, 500.0, 0.0);
    const KxAtt3 heading = Facing(KxVec3(1.0, 0.0, 0.0));
    struct Facility {
        double bearing;  // degrees off the nose, from the position
        KXBOOL alive;
        KXBOOL facesPosition;  // its approach looks toward the position (else away)
    };
    // The ratio is the tangent of the bearing: 0.58 at 30 degrees against 0.18 at 10, so 10 wins
    // in either order. At 170 degrees its size is again 0.18, which beats 0.36 at 20 degrees
    // although that facility lies ahead. A lone facility at 80 degrees rates 5.67 and is still
    // found, so the ratio ranks candidates but rejects none here.
    struct Case {
        const char *name;
        std::vector<Facility> facilities;
        int want;  // index into facilities; -1 none
    } cases[] = {
        {"30 degrees, then 10 degrees", {{30.0, KXTRUE, KXTRUE}, {10.0, KXTRUE, KXTRUE}}, 1},
        {"10 degrees, then 30 degrees", {{10.0, KXTRUE, KXTRUE}, {30.0, KXTRUE, KXTRUE}}, 0},
        {"behind rates like ahead", {{170.0, KXTRUE, KXTRUE}, {20.0, KXTRUE, KXTRUE}}, 0},
        {"the nearer one is destroyed", {{30.0, KXTRUE, KXTRUE}, {10.0, KXFALSE, KXTRUE}}, 0},
        {"the nearer one does not reach", {{30.0, KXTRUE, KXTRUE}, {10.0, KXTRUE, KXFALSE}}, 0},
        {"a single one far off the nose", {{80.0, KXTRUE, KXTRUE}}, 0},
        {"none reaches", {{10.0, KXTRUE, KXFALSE}}, -1},
        {"no facility", {}, -1},
    };
    for (const Case &c : cases) {
        // A new flight for each case, or the facilities of earlier cases would compete too.
        NavFlight flight;
        std::vector<WzGround *> added;
        for (const Facility &f : c.facilities) {
            // Every facility stands at ground level, 4000 m away horizontally, so distance cannot
            // decide between them.
            const KxVec3 pos = KxVec3(at.x, 0.0, at.z) + 4000.0 * Horizontal(f.bearing);
            const KxVec3 toPosition(at.x - pos.x, 0.0, at.z - pos.z);
            // Turning the carrier round is what takes the position out of its ILS. They may all
            // share one name because this query goes by position.
            WzGround *g = flight.AddCarrier("CV", pos, Facing(f.facesPosition == KXTRUE ? toPosition : -toPosition));
            if (f.alive != KXTRUE) {
                // With no tolerance left the facility counts as destroyed, while it stays in the
                // flight.
                g->Prop().SetDamageTolerance(0);
            }
            added.push_back(g);
        }
        const WzILS *found = flight.Sim().GetFieldServices().FindIlsFromPosition(at, heading);
        // The query returns the ILS held by the carrier's property, not the ground object, so the
        // expected pointer is taken from there; index -1 stands for null.
        const WzILS *want = c.want >= 0 ? added[c.want]->Prop().GetAircraftCarrierProperty()->GetILS() : nullptr;
        EXPECT_EQ(want, found) << c.name;
    }
}

TEST(NavaidQuery, IlsFacilitiesAndVisualApproachesOfARegion)
{
    NavFlight flight;
    WzGround *home = flight.AddCarrier("ILS09", KxVec3(-1150.0, 0.0, -40.0), Facing(KxVec3(-1.0, 0.0, 0.0)));
    // Lies in neither airport region; the one-name lists expected below would show it if the
    // region test let it through.
    WzGround *sea = flight.AddCarrier("CV1", KxVec3(0.0, 0.0, -8000.0), KxAtt3(0.0, 0.0, 0.0));
    WzGround *other = flight.AddCarrier("ILS2", KxVec3(3500.0, 0.0, 0.0), KxAtt3(0.0, 0.0, 0.0));
    home->Prop().SetDamageTolerance(0);  // destroyed ones are listed all the same
    (void)sea;

    WzSimulation &sim = flight.Sim();
    EXPECT_EQ(std::vector<std::string>{"ILS09"}, Names(sim.GetFieldServices().FindILSinRectRegion(flight.Region("AIRPORT1"))));
    EXPECT_EQ(std::vector<std::string>{"ILS2"}, Names(sim.GetFieldServices().FindILSinRectRegion(flight.Region("AIRPORT2"))));
    // A null region is accepted and gives an empty list.
    EXPECT_EQ(0, sim.GetFieldServices().FindILSinRectRegion(nullptr).GetN());
    EXPECT_EQ(other, sim.GetFieldServices().FindILSinRectRegion(flight.Region("AIRPORT2"))[0]);

    struct Case {
        const char *region;
        std::vector<const char *> want;
    } cases[] = {
        {"AIRPORT1", {"VFR1"}},  // not the one-point VFRONE, not VFROUT starting 1 m outside
        {"AIRPORT2", {"VFR2"}},
        {"TOWER", {}},
    };
    for (const Case &c : cases) {
        const KxArray<const KxSceneryPointSet *> found = sim.GetFieldServices().FindVFRApproachInRectRegion(flight.Region(c.region));
        // Copied into a vector so that the comparison covers the identity of the point sets, their
        // number and their order.
        std::vector<const KxSceneryPointSet *> want, got(found.begin(), found.end());
        for (const char *tag : c.want) {
            want.push_back(flight.PointSet(tag));
        }
        EXPECT_EQ(want, got) << c.region;
    }
    EXPECT_EQ(0, sim.GetFieldServices().FindVFRApproachInRectRegion(nullptr).GetN());

    // The region is a real one, borrowed from the other flight, so the empty results come from
    // this flight having no field and not from a null argument.
    const std::unique_ptr<WzSimulation> empty = MakeQuietSimulation();
    EXPECT_EQ(0, empty->GetFieldServices().FindVFRApproachInRectRegion(flight.Region("AIRPORT1")).GetN()) << "without a placed field";
    EXPECT_EQ(0, empty->GetFieldServices().FindILSinRectRegion(flight.Region("AIRPORT1")).GetN()) << "without a placed field";
}

// A home base's position: the centre of an airport region by tag, or where a carrier by tag
// is now; KXERR once the carrier is gone, and for a name that names nothing.
TEST(NavaidQuery, AirBasePosition)
{
    // The offset shows that airport positions follow the placed field: AIRPORT1 is expected at the
    // offset itself, AIRPORT2 3200 m further along x. The carrier's expected position has no
    // offset added.
    NavFlight flight(KxVec3(100.0, 0.0, 200.0));
    WzGround *cv = flight.AddCarrier("CV1", KxVec3(0.0, 0.0, -8000.0), KxAtt3(0.0, 0.0, 0.0));
    WzSimulation &sim = flight.Sim();

    struct Case {
        const char *name;
        WzSimInfo::BASE_TYPE type;
        const char *base;
        KXRESULT result;
        KxVec3 want;
    } cases[] = {
        {"airport", WzSimInfo::BASE_AIRPORT, "AIRPORT1", KXOK, KxVec3(100.0, 0.0, 200.0)},
        {"second airport", WzSimInfo::BASE_AIRPORT, "AIRPORT2", KXOK, KxVec3(3300.0, 0.0, 200.0)},
        {"carrier", WzSimInfo::BASE_CARRIER, "CV1", KXOK, KxVec3(0.0, 0.0, -8000.0)},
        {"an airport of a carrier's name", WzSimInfo::BASE_AIRPORT, "CV1", KXERR, KxVec3(-1.0, -1.0, -1.0)},
        {"a carrier of a region's name", WzSimInfo::BASE_CARRIER, "AIRPORT1", KXERR, KxVec3(-1.0, -1.0, -1.0)},
        {"no such name", WzSimInfo::BASE_AIRPORT, "NOWHERE", KXERR, KxVec3(-1.0, -1.0, -1.0)},
    };
    for (const Case &c : cases) {
        // A new base for each row, so nothing remembered from an earlier lookup can answer this
        // one.
        WzSimInfo::AirBase base;
        base.SetType(c.type);
        base.SetName(KxString(c.base));
        // A marker value: the failing rows expect it back, which shows that a name that is not
        // found leaves the output untouched.
        KxVec3 pos(-1.0, -1.0, -1.0);
        EXPECT_EQ(c.result, sim.GetFieldServices().GetAirBasePosition(pos, base)) << c.name;
        EXPECT_NEAR(c.want.x, pos.x, 1e-6) << c.name;
        EXPECT_NEAR(c.want.y, pos.y, 1e-6) << c.name;
        EXPECT_NEAR(c.want.z, pos.z, 1e-6) << c.name;
    }

    // This one object serves all the queries below, so the later ones start from a base whose
    // carrier has already been looked up.
    WzSimInfo::AirBase carrierBase;
    carrierBase.SetType(WzSimInfo::BASE_CARRIER);
    carrierBase.SetName(KxString("CV1"));
    KxVec3 pos;
    ASSERT_EQ(KXOK, sim.GetFieldServices().GetAirBasePosition(pos, carrierBase));
    // The second query must read where the carrier is now, not repeat the -8000 of the first.
    cv->Prop().SetPosition(KxVec3(50.0, 0.0, -7000.0));
    ASSERT_EQ(KXOK, sim.GetFieldServices().GetAirBasePosition(pos, carrierBase)) << "the carrier moved";
    EXPECT_NEAR(-7000.0, pos.z, 1e-6);
    ASSERT_EQ(KXTRUE, sim.DeleteGround(cv));
    // Set again so that the zero checked below can only have been written by the call. Unlike an
    // unknown name, a deleted carrier overwrites the output while still returning KXERR, so a
    // caller has to go by the result and not by the position.
    pos = KxVec3(-1.0, -1.0, -1.0);
    EXPECT_EQ(KXERR, sim.GetFieldServices().GetAirBasePosition(pos, carrierBase)) << "the cached carrier was deleted";
    EXPECT_NEAR(0.0, pos.z, 1e-6) << "the output is the origin";
}

}  // namespace
