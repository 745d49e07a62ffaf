/*
 * Checks the answers a flight gives about runways, airports, navigation aids, supply vehicles and
 * taxi paths. In most tests the same question goes to the flight's lookup and to its field
 * services, and both answers are held against an expected value, so a lookup that forwards to the
 * wrong service fails even if its answer looks plausible. NavFlight supplies the field with its
 * runways and airports, and the tests add the vehicles and aids they need. The last test sets such
 * a flight beside one without a field to show that nothing is shared between them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/wzsimulationlookup.h"
#include "scenery/kxscenery.h"
#include "sim/tests/navfield_support.h"
#include "sim/wzflightfieldservices.h"
#include "sim/wzflightlookup.h"

namespace {

// Turns a missing region into a text the tables can expect, and keeps a null from being
// dereferenced. The std::string result also makes EXPECT_EQ compare characters rather than the
// addresses of two C strings.
std::string TagOf(const KxSceneryRectRegion *rgn)
{
    return rgn != nullptr ? rgn->GetTag() : "(none)";
}

// The folders below the flight ask it through its lookup; every such answer about runways,
// aids and supplies must be the one its field services give, and the right one.
TEST(FlightFieldServices, TheLookupAnswersWhatTheServicesAnswer)
{
    NavFlight flight;
    WzSimulation &sim = flight.Sim();
    const WzFlightFieldServices &services = sim.GetFieldServices();
    const WzSimulationLookup &lookup = sim.GetLookup();
    // The truck stands 225 m further along than the taxiway case's point and only 30 m from the
    // grass case's point, yet just the first finds it: sharing the paved region decides, not the
    // distance.
    WzGround *rampTruck = flight.AddGround("RAMPFUEL", KxVec3(300.0, 0.0, 75.0), {"HTRADIUS 5m", "SPLYFUEL TRUE"});
    struct Case {
        const char *name;
        KxVec3 p;
        KXBOOL onRunway, longEnough;  // longEnough: 500 m east from p all paved
        const char *airport;
        const WzGround *rampTruck;  // the idle supply vehicle standing in the same paved region
    } cases[] = {
        {"west end of RWY09", KxVec3(-1000.0, 0.0, 0.0), KXTRUE, KXTRUE, "AIRPORT1", nullptr},
        {"east end of RWY09", KxVec3(1000.0, 0.0, 0.0), KXTRUE, KXFALSE, "AIRPORT1", nullptr},
        {"on the taxiway", KxVec3(0.0, 0.0, 75.0), KXTRUE, KXTRUE, "AIRPORT1", rampTruck},
        {"on the grass", KxVec3(300.0, 0.0, 45.0), KXFALSE, KXFALSE, "AIRPORT1", nullptr},
        {"the second airport's runway", KxVec3(3050.0, 0.0, 0.0), KXTRUE, KXFALSE, "AIRPORT2", nullptr},
        {"off the field", KxVec3(9000.0, 0.0, 0.0), KXFALSE, KXFALSE, "(none)", nullptr},
    };
    // The 500 m are measured this way from each point: from x = -1000 they end at -500, still on
    // the runway, but from x = 1000 they would run to 1500, past its east end.
    const KxVec3 east(1.0, 0.0, 0.0);
    for (const Case &c : cases) {
        // The taxiway point expects KXTRUE too, so this question covers more pavement than the
        // runway strip itself.
        EXPECT_EQ(c.onRunway, lookup.IsOnRunway(c.p)) << c.name;
        EXPECT_EQ(c.onRunway, services.IsOnRunway(c.p)) << c.name;
        EXPECT_EQ(c.longEnough, lookup.CheckRunwayLength(c.p, east, 500.0)) << c.name;
        EXPECT_EQ(c.longEnough, services.CheckRunwayLength(c.p, east, 500.0)) << c.name;
        // The grass point belongs to AIRPORT1 although it is not paved, so an airport's region is
        // wider than its runways and taxiways.
        EXPECT_EQ(c.airport, TagOf(lookup.FindAirportFromPosition(c.p))) << c.name;
        EXPECT_EQ(c.airport, TagOf(services.FindAirportFromPosition(c.p))) << c.name;
        EXPECT_EQ(c.rampTruck, lookup.FindNearestSupplyTruckInTheSameRamp(c.p)) << c.name;
        EXPECT_EQ(c.rampTruck, services.FindNearestSupplyTruckInTheSameRamp(c.p)) << c.name;
    }
}

// Each register answered through the lookup is the same register, entry by entry, as the
// services', and not another one's.
TEST(FlightFieldServices, TheLookupReadsTheServicesRegisters)
{
    NavFlight flight;
    WzSimulation &sim = flight.Sim();
    const WzFlightFieldServices &services = sim.GetFieldServices();
    const WzSimulationLookup &lookup = sim.GetLookup();
    // The property lines decide which register an object enters: VORRANGE, NDBRANGE and SPLYFUEL
    // each lead to their own, and the carrier counts as an ILS facility. The order of adding
    // matters, since the checks below expect it as the index order.
    WzGround *vor = flight.AddGround("VOR1", KxVec3(-500.0, 0.0, 500.0), {"VORRANGE 40km"});
    WzGround *ndbA = flight.AddGround("NDB1", KxVec3(-400.0, 0.0, 500.0), {"NDBRANGE 20km"});
    WzGround *ndbB = flight.AddGround("NDB2", KxVec3(-300.0, 0.0, 500.0), {"NDBRANGE 20km"});
    WzGround *carrier = flight.AddCarrier("CV1", KxVec3(0.0, 0.0, -8000.0), KxAtt3(0.0, 0.0, 0.0));
    WzGround *fuelA = flight.AddGround("FUEL1", KxVec3(0.0, 0.0, 75.0), {"HTRADIUS 5m", "SPLYFUEL TRUE"});
    WzGround *fuelB = flight.AddGround("FUEL2", KxVec3(40.0, 0.0, 75.0), {"HTRADIUS 5m", "SPLYFUEL TRUE"});
    WzGround *fuelC = flight.AddGround("FUEL3", KxVec3(80.0, 0.0, 75.0), {"HTRADIUS 5m", "SPLYFUEL TRUE"});
    // Member function pointers let one loop walk every register in the table. The two getters need
    // separate types because the lookup returns a WzExistence and the services a WzGround.
    struct Case {
        const char *name;
        int (WzSimulationLookup::*count)(void) const;
        WzExistence *(WzSimulationLookup::*get)(int) const;
        int (WzFlightFieldServices::*ownCount)(void) const;
        WzGround *(WzFlightFieldServices::*ownGet)(int) const;
        std::vector<WzGround *> want;
    } cases[] = {
        {"VOR", &WzSimulationLookup::GetNumVOR, &WzSimulationLookup::GetVOR, &WzFlightFieldServices::GetNumVOR, &WzFlightFieldServices::GetVOR, {vor}},
        {"NDB", &WzSimulationLookup::GetNumNDB, &WzSimulationLookup::GetNDB, &WzFlightFieldServices::GetNumNDB, &WzFlightFieldServices::GetNDB, {ndbA, ndbB}},
        {"ILS",
         &WzSimulationLookup::GetNumILSFacility,
         &WzSimulationLookup::GetILS,
         &WzFlightFieldServices::GetNumILSFacility,
         &WzFlightFieldServices::GetILS,
         {carrier}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ((int)c.want.size(), (lookup.*c.count)()) << c.name;
        EXPECT_EQ((int)c.want.size(), (services.*c.ownCount)()) << c.name;
        for (int i = 0; i < (int)c.want.size(); ++i) {
            EXPECT_EQ(c.want[i], (lookup.*c.get)(i)) << c.name << " " << i;
            EXPECT_EQ(c.want[i], (services.*c.ownGet)(i)) << c.name << " " << i;
        }
        // An index equal to the count is the first one out of range, and the lookup answers it
        // with null.
        EXPECT_EQ(nullptr, (lookup.*c.get)((int)c.want.size())) << c.name << " at the count";
    }
    const WzGround *const supply[] = {fuelA, fuelB, fuelC};
    // The counts are asserted, so a missing truck stops the test before the loop reads by index.
    ASSERT_EQ(3, lookup.GetNumSupplyVehicle());
    ASSERT_EQ(3, services.GetNumSupplyVehicle());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(supply[i], lookup.GetSupplyVehicle(i)) << i;
        EXPECT_EQ(supply[i], services.GetSupplyVehicle(i)) << i;
    }
    EXPECT_EQ(nullptr, lookup.GetSupplyVehicle(3));
    EXPECT_EQ(vor, lookup.FindVorByTag("VOR1"));
    // NDB2 is the second entry, so the search has to go on past the first one.
    EXPECT_EQ(ndbB, lookup.FindNdbByTag("NDB2"));
    EXPECT_EQ(carrier, lookup.FindIlsOrCarrierByTag("CV1"));
    // An object tagged VOR1 does exist in this flight, but a search by tag stays within its own
    // register.
    EXPECT_EQ(nullptr, lookup.FindIlsOrCarrierByTag("VOR1"));
}

// A supply vehicle serves an object within its radius + the object's + 10 m, through the
// lookup as through the services.
TEST(FlightFieldServices, SupplyVehicleInReachIsFoundOutOfReachNot)
{
    // With a truck radius of 5 m and an airplane radius of 12 m the reach is 5 + 12 + 10 = 27 m,
    // so 25 m and 28 m lie on either side of the limit.
    struct Case {
        const char *name;
        double distance;  // m east of the airplane (outside radius 12 m)
        bool found;
    } cases[] = {
        {"well in reach", 20.0, true},
        {"in reach", 25.0, true},
        {"just out of reach", 28.0, false},
        {"far away", 400.0, false},
    };
    for (const Case &c : cases) {
        // A new flight for each case, so that the truck of an earlier, nearer case cannot be found
        // in a later one.
        NavFlight flight;
        const WzAirplane *air = flight.AddAirplane("JET", KxVec3(0.0, 0.0, 75.0), Facing(KxVec3(1.0, 0.0, 0.0)), 12.0, WZGROUNDSTATIC);
        const WzGround *truck = flight.AddGround("FUEL", KxVec3(c.distance, 0.0, 75.0), {"HTRADIUS 5m", "SPLYFUEL TRUE"});
        const WzGround *want = c.found ? truck : nullptr;
        // Filled in by the call along with the vehicle it returns. The truck carries only
        // SPLYFUEL, so ammo is expected to be KXFALSE even when the truck is found.
        KXBOOL fuel = KXFALSE, ammo = KXFALSE;
        EXPECT_EQ(want, flight.Sim().GetFieldServices().FindNearbySupplyTruck(fuel, ammo, *air)) << c.name;
        EXPECT_EQ(c.found ? KXTRUE : KXFALSE, fuel) << c.name;
        EXPECT_EQ(KXFALSE, ammo) << c.name;
        const WzSimulationLookup &lookup = flight.Sim().GetLookup();
        EXPECT_EQ(want, lookup.FindNearbySupplyTruck(fuel, ammo, *air)) << c.name << " through the lookup";
    }
}

// The runway-clearing paths ahead of a vehicle on RWY09, nearest first, and the points of the
// nearest one, through the lookup as through the services.
TEST(FlightFieldServices, RunwayClearingPathsAheadNearestFirst)
{
    NavFlight flight;
    const WzGround *tug = flight.AddGround("TUG", KxVec3(100.0, 0.0, 0.0), {"HTRADIUS 3m"}, 0, Facing(KxVec3(1.0, 0.0, 0.0)));
    const WzSimulationLookup &lookup = flight.Sim().GetLookup();
    const WzFlightFieldServices &services = flight.Sim().GetFieldServices();
    // Each pair holds a path in a and its distance ahead of the vehicle in b.
    KxArray<KxPair<const KxSceneryPointSet *, double>> viaLookup, viaServices;
    ASSERT_EQ(KXOK, lookup.FindRunwayClearingPathCandidate(viaLookup, *tug));
    ASSERT_EQ(KXOK, services.FindRunwayClearingPathCandidate(viaServices, *tug));
    ASSERT_EQ(2, (int)viaLookup.GetN());
    ASSERT_EQ(2, (int)viaServices.GetN());
    const char *const wantTag[] = {"EXIT1", "EXIT2"};
    // Measured from the tug at x = 100 in the direction it faces: EXIT1 begins at x = 200, which
    // is 100 m ahead.
    const double wantAhead[] = {100.0, 500.0};
    for (long i = 0; i < 2; ++i) {
        EXPECT_STREQ(wantTag[i], viaLookup[i].a->tag.Txt()) << i;
        // The same pointer from both sides means the same path of the scenery, not merely one with
        // an equal tag.
        EXPECT_EQ(viaLookup[i].a, viaServices[i].a) << i;
        EXPECT_NEAR(wantAhead[i], viaLookup[i].b, 1e-6) << i;
    }
    // The points are those of EXIT1, the nearer candidate: it starts at x = 200 and its second
    // point has reached z = 75, the line on which the taxiway case above stands.
    KxArray<KxVec3> point;
    ASSERT_EQ(KXOK, lookup.FindRunwayClearingPath(point, *tug));
    ASSERT_EQ(2, (int)point.GetN());
    EXPECT_NEAR(200.0, point[0].x, 1e-6);
    EXPECT_NEAR(75.0, point[1].z, 1e-6);
}

// The services belong to their flight: another flight's registers and field are not seen.
TEST(FlightFieldServices, EachFlightAnswersForItsOwnField)
{
    NavFlight withField;
    withField.AddGround("VOR1", KxVec3(-500.0, 0.0, 500.0), {"VORRANGE 40km"});
    // This flight is never given a field or a ground object, so whatever it answered beyond
    // nothing would have to come from the other flight.
    const std::unique_ptr<WzSimulation> bare = MakeQuietSimulation();
    const WzFlightFieldServices &placed = withField.Sim().GetFieldServices();
    const WzFlightFieldServices &none = bare->GetFieldServices();
    EXPECT_NE(&placed, &none);
    EXPECT_EQ(1, placed.GetNumVOR());
    EXPECT_EQ(0, none.GetNumVOR());
    const KxVec3 onRunway(0.0, 0.0, 0.0);
    EXPECT_EQ(KXTRUE, placed.IsOnRunway(onRunway));
    EXPECT_EQ(KXFALSE, none.IsOnRunway(onRunway));
    EXPECT_EQ(nullptr, none.FindAirportFromPosition(onRunway));
    KxArray<const KxSceneryPointSet *> path;
    // Without a field the search reports KXERR and adds nothing to the list, so a caller can tell
    // this from a search that succeeded.
    EXPECT_EQ(KXERR, none.FindTakeOffTaxiPathWithinReach(path, onRunway));
    EXPECT_EQ(0, (int)path.GetN());
}

}  // namespace
