/*
 * Checks how a flight keeps its airplanes and ground objects, and how the lattice, the carrier,
 * navigation and supply lists, the weapon pool, the views and the event list follow when one is
 * added, boarded or deleted. The RegistryTest fixture gives a test a new empty simulation, which
 * Jet and Ground fill; tests on SimulationFixture alone build their own flights. A test usually
 * adds objects, ties them together through parts of the simulation, deletes or changes one, and
 * then asks the lookups what is left. The order of adding matters, since places in the lists are
 * counted from it. Console, text resource and generic cockpit are shared between simulations, so
 * tests that use them clear them before and after.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/wzapplyoption.h"
#include "app/wzconsole.h"
#include "base/tests/kxrecordingoutput.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzflightcollision.h"
#include "sim/wzflightevents.h"
#include "sim/wzflightfieldservices.h"
#include "sim/wzflightlookup.h"
#include "sim/wzflightusercontrol.h"
#include "sim/wzflightviews.h"
#include "sim/wzsimulationevent.h"
#include "vehicle/wzaircraftcarrierproperty.h"

namespace {

class RegistryTest : public ::testing::Test {
protected:
    // Without counts MakeSimulation gives a flight with no objects. A test may put another
    // simulation into sim later; Jet and Ground look at sim when they are called, so they then add
    // to the new one.
    void SetUp() override { sim = fixture.MakeSimulation(); }

    // Adds a TEST_JET at the end of the current flight's airplane list, so the first call is
    // airplane 0, the next airplane 1. Unless told otherwise the jets share one point 1000 m up
    // and have flight file id 0, which means no id. Callers check the result for null before using
    // it.
    WzAirplane *Jet(const char *name = "", int kvnId = 0, const KxVec3 &pos = KxVec3(0.0, 1000.0, 0.0))
    {
        return fixture.AddAirplane(*sim, "TEST_JET", pos, KxAtt3(), 0, name, kvnId);
    }
    // Ground counterpart of Jet, with the type chosen by the caller because the type decides which
    // lists the object enters. The default place is x = 500 on the ground, the same for every call
    // that gives none; the lattice check after a deleted tank counts on two tanks standing there
    // together.
    WzGround *Ground(const char *type, const char *tag = "", int kvnId = 0, const KxVec3 &pos = KxVec3(500.0, 0.0, 0.0))
    {
        return fixture.AddGround(*sim, type, pos, KxAtt3(), 0, tag, kvnId);
    }

    // Must stay declared before sim: members are destroyed in reverse order, so the flight goes
    // first, while the fixture it was made from still stands.
    SimulationFixture fixture;
    std::unique_ptr<WzSimulation> sim;
};

TEST_F(RegistryTest, ANewSimulationIsAnEmptyFlight)
{
    EXPECT_EQ(0, sim->GetNumAirplane());
    EXPECT_EQ(0, sim->GetNumGround());
    EXPECT_EQ(nullptr, sim->FindNextAirplane(nullptr));
    EXPECT_EQ(nullptr, sim->FindNextGround(nullptr));
    EXPECT_EQ(nullptr, sim->GetPlayerObject());
    EXPECT_EQ(0.0, sim->CurrentTime());
    EXPECT_EQ(KXFALSE, sim->Paused());
    EXPECT_EQ(KXTRUE, sim->GetCanContinue());
    EXPECT_EQ(0, sim->GetLargestKvnId());
    EXPECT_EQ(4, sim->GetThreadPool().GetN());
}

// Each simulation gets the next serial number, also one made where a freed one was: a new
// flight is told from the one it replaced without comparing addresses.
TEST_F(RegistryTest, EverySimulationHasANewSerialNumber)
{
    const unsigned long long first = sim->GetSerialNumber();
    EXPECT_GT(first, 0u);
    unsigned long long previous = first;
    for (int i = 0; i < 3; ++i) {
        // The simulation made here is destroyed at the end of each turn, so the next may well get
        // the same address. The number must still go up by exactly one, which holds only as long
        // as nothing else in the loop makes a simulation.
        auto made = std::make_unique<WzSimulation>(nullptr);
        EXPECT_EQ(previous + 1, made->GetSerialNumber()) << i;
        previous = made->GetSerialNumber();
    }
    EXPECT_EQ(first, sim->GetSerialNumber());
}

// A flight without objects or field has no lattice cells; its first object, of either kind,
// makes the 40 km grid of 64 by 64 cells of 625 m and is filed in it, and the next one goes
// into the same grid. The first stands at (3000, -3000): cell (36, 27).
TEST_F(RegistryTest, TheFirstObjectMakesA40KmLattice)
{
    const struct Case {
        const char *what;
        bool airplaneFirst;
    } cases[] = {
        {"an airplane first", true},
        {"a ground object first", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The lattice belongs to the simulation, so the reference below has to be taken after sim
        // is replaced; one taken earlier would point into the flight that the assignment destroys.
        sim = fixture.MakeSimulation();
        const WzLattice &lattice = sim->GetLattice();
        EXPECT_EQ(0, lattice.GetNumCellX());
        EXPECT_EQ(0, lattice.GetNumCellZ());
        WzLattice::CandidateList found;
        // Asks over 30 km, wider than the grid made later, while there are no cells at all: the
        // search has to come back empty instead of working out an index in a lattice of 0 by 0.
        lattice.GetAirCollisionCandidate(found, KxVec3(0.0, 0.0, 0.0), 30000.0);
        EXPECT_EQ(0, found.GetN());

        WzExistence *first = c.airplaneFirst ? (WzExistence *)Jet("FIRST", 0, KxVec3(3000.0, 1000.0, -3000.0))
                                             : (WzExistence *)Ground("TEST_TANK", "FIRST", 0, KxVec3(3000.0, 0.0, -3000.0));
        ASSERT_NE(nullptr, first);
        // The lattice corners are flat: their y holds the world's z. The edges lie 20 km either
        // side of the origin and not around the first object, which stands off centre on purpose.
        EXPECT_EQ(-20000.0, lattice.GetMin().x);
        EXPECT_EQ(-20000.0, lattice.GetMin().y);
        EXPECT_EQ(20000.0, lattice.GetMax().x);
        EXPECT_EQ(20000.0, lattice.GetMax().y);
        EXPECT_EQ(64, lattice.GetNumCellX());
        EXPECT_EQ(64, lattice.GetNumCellZ());
        // From the lower edge, (3000 + 20000) / 625 = 36.8 gives column 36 and (-3000 + 20000) /
        // 625 = 27.2 gives row 27. latticeCell holds two such pairs, and both name the same cell
        // here.
        const int expected[4] = {36, 27, 36, 27};
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(expected[k], first->latticeCell[k]) << "number " << k;
        }

        WzExistence *second = c.airplaneFirst ? (WzExistence *)Ground("TEST_TANK", "SECOND", 0, KxVec3(-14800.0, 0.0, 9000.0))
                                              : (WzExistence *)Jet("SECOND", 0, KxVec3(-14800.0, 1000.0, 9000.0));
        ASSERT_NE(nullptr, second);
        EXPECT_EQ(64, lattice.GetNumCellX());
        EXPECT_EQ(36, first->latticeCell[0]) << "the first object stays where it was filed";
        // Started at -1 so that indices never written would fail the range check below. For
        // (-14800, 9000) the sums are 5200 / 625 = 8.32 and 29000 / 625 = 46.4, so cell (8, 46),
        // well away from the first object's.
        int i = -1, j = -1;
        lattice.GetIndex(i, j, second->GetPosition());
        EXPECT_EQ(i, second->latticeCell[0]);
        EXPECT_EQ(j, second->latticeCell[1]);
        EXPECT_LE(0, i);
        // Airplanes and ground objects are answered by separate searches, so the kind of the
        // second object picks the call. The list was empty after the first search, and exactly one
        // entry now means that the second object is filed once.
        if (c.airplaneFirst) {
            lattice.GetGndCollisionCandidate(found, second->GetPosition(), 1.0);
        } else {
            lattice.GetAirCollisionCandidate(found, second->GetPosition(), 1.0);
        }
        ASSERT_EQ(1, found.GetN());
        EXPECT_EQ(second, found[0]);
    }
}

TEST_F(RegistryTest, ObjectsAreFoundByKeyPlaceNameTagAndFlightFileId)
{
    WzAirplane *a = Jet("ALPHA", 3);
    WzAirplane *b = Jet("BRAVO", 0);
    WzAirplane *c = Jet("ALPHA", 9);  // a second airplane of the same name
    WzGround *t = Ground("TEST_TANK", "TANK1", 4);
    WzGround *u = Ground("FUEL_TRUCK", "TRUCK1", 0);
    ASSERT_TRUE(a != nullptr && b != nullptr && c != nullptr && t != nullptr && u != nullptr);

    EXPECT_EQ(3, sim->GetNumAirplane());
    EXPECT_EQ(2, sim->GetNumGround());
    // The lookups run while the table is being filled, so all answers are taken before the first
    // check and the objects must exist by then. Both kinds fit in one table because WzExistence is
    // the base of airplanes and ground objects.
    struct Case {
        const char *what;
        WzExistence *found, *expected;
    } cases[] = {
        {"airplane by key", sim->FindAirplane(b->SearchKey()), b},
        {"ground by key", sim->FindGround(u->SearchKey()), u},
        {"airplane key among grounds", sim->FindGround(a->SearchKey()), nullptr},
        {"object by airplane key", sim->FindObject(c->SearchKey()), c},
        {"object by ground key", sim->FindObject(t->SearchKey()), t},
        {"no object key", sim->FindObject(WzSimulationLookup::nullSearchKey), nullptr},
        {"airplane 0", sim->GetAirplaneById(0), a},
        {"airplane 2", sim->GetAirplaneById(2), c},
        {"ground 1", sim->GetGroundById(1), u},
        {"first of the name", sim->FindAirplaneByName("ALPHA"), a},
        {"name is exact", sim->FindAirplaneByName("alpha"), nullptr},
        {"null name", sim->FindAirplaneByName(nullptr), nullptr},
        {"tag", sim->FindGroundByTag("TRUCK1"), u},
        {"airplane name is no tag", sim->FindGroundByTag("BRAVO"), nullptr},
        {"airplane id 9", sim->FindAirplaneByKvnId(9), c},
        {"ground id 4", sim->FindGroundByKvnId(4), t},
        {"id 0 names nothing", sim->FindAirplaneByKvnId(0), nullptr},
        {"negative id", sim->FindGroundByKvnId(-4), nullptr},
        {"next after a", sim->FindNextAirplane(a), b},
        {"next after the last", sim->FindNextAirplane(c), nullptr},
        {"prev of null is the last", sim->FindPrevAirplane(nullptr), c},
        {"prev of the first", sim->FindPrevAirplane(a), nullptr},
        {"next ground of null", sim->FindNextGround(nullptr), t},
        {"prev ground of null", sim->FindPrevGround(nullptr), u},
    };
    // Inside this loop c is the case and hides the airplane c; the checks after the loop mean the
    // airplane again.
    for (const Case &c : cases) {
        EXPECT_EQ(c.expected, c.found) << c.what;
    }
    // Places count from 0 in the order of adding, so the second airplane is 1. A ground object or
    // null is no airplane and gives -1, which is never a place.
    EXPECT_EQ(1, sim->GetAirplaneIdFromHandle(b));
    EXPECT_EQ(-1, sim->GetAirplaneIdFromHandle(t));
    EXPECT_EQ(-1, sim->GetAirplaneIdFromHandle(nullptr));
    EXPECT_EQ(1, sim->GetGroundIdFromHandle(u));
    EXPECT_EQ(-1, sim->GetGroundIdFromHandle(c));
    // The largest id is taken over both kinds: airplanes have 3, 0 and 9, ground objects 4 and 0.
    EXPECT_EQ(9, sim->GetLargestKvnId());
}

TEST_F(RegistryTest, BadPlacesAndForeignObjectsGiveNothingWithTheListsMessages)
{
    Jet();
    Jet();
    Ground("TEST_TANK");
    std::unique_ptr<WzSimulation> other = fixture.MakeSimulation(1, 1);
    // The ids stand just outside either end of the list and at extremes of int. The most negative
    // one is written as a difference because 2147483648 does not fit an int, so its negation would
    // not be an int constant.
    struct Case {
        const char *what;
        int id;
    } cases[] = {{"minus one", -1}, {"the count", 2}, {"far beyond", 1 << 30}, {"most negative", -2147483647 - 1}};
    for (const Case &c : cases) {
        // A new recorder for each case, and Take empties it: the second comparison below sees only
        // the message of the ground lookup, which shows that every bad place is reported exactly
        // once.
        KxRecordingOutput out;
        EXPECT_EQ(nullptr, sim->GetAirplaneById(c.id)) << c.what;
        EXPECT_EQ("KxListContainer::GetItemFromId()\n  Index out of range.\n", out.Take()) << c.what;
        // The flight has two airplanes but one tank, so the first place past the end is 2 in one
        // list and 1 in the other.
        EXPECT_EQ(nullptr, sim->GetGroundById(c.id == 2 ? 1 : c.id)) << c.what;
        EXPECT_EQ("KxListContainer::GetItemFromId()\n  Index out of range.\n", out.Take()) << c.what;
    }
    KxRecordingOutput out;
    // Place 0 exists in both flights, so an answer of 0 here would mean that only the place was
    // looked at. The -1 shows that the list an object belongs to is checked before its place is
    // given.
    EXPECT_EQ(-1, sim->GetAirplaneIdFromHandle(other->GetAirplaneById(0)));
    EXPECT_EQ("KxListContainer::GetId()\n  Tried to access a list item of different list.\n", out.Take());
    EXPECT_EQ(-1, sim->GetGroundIdFromHandle(other->GetGroundById(0)));
    EXPECT_EQ(nullptr, sim->FindNextAirplane(other->GetAirplaneById(0)));
    EXPECT_EQ(nullptr, sim->FindNextGround(other->GetGroundById(0)));

    // Deleting another flight's objects changes neither flight.
    EXPECT_EQ(KXFALSE, sim->DeleteAirplane(other->GetAirplaneById(0)));
    EXPECT_EQ(KXFALSE, sim->DeleteGround(other->GetGroundById(0)));
    EXPECT_EQ(KXFALSE, sim->DeleteAirplane(nullptr));
    EXPECT_EQ(2, sim->GetNumAirplane());
    EXPECT_EQ(1, other->GetNumAirplane());
    EXPECT_EQ(1, other->GetNumGround());
    EXPECT_EQ(other->GetAirplaneById(0), other->FindAirplane(other->GetAirplaneById(0)->SearchKey()));
}

TEST_F(RegistryTest, AnAddedObjectKeepsTheCopiedKeyUnlessANetworkKeyIsGiven)
{
    const WzAirplaneTemplate *tmpl = fixture.World().GetAirplaneTemplate("TEST_JET");
    ASSERT_NE(nullptr, tmpl);
    WzAirplane source;
    source.SetProperty(*tmpl->GetProperty(), L".");
    // A last argument of 0 means that no key came from the network, so the copy goes on under the
    // key of its source.
    WzAirplane *copied = sim->AddAirplane(source, KXFALSE, L".", 0);
    ASSERT_NE(nullptr, copied);
    EXPECT_EQ(source.SearchKey(), copied->SearchKey());
    EXPECT_EQ(copied, sim->FindAirplane(source.SearchKey()));

    // The key lies 1000 above the seed, so neither object made here has it. Adding under it has to
    // push the seed past it, otherwise a seed counting upwards would reach it later and give one
    // key to two objects.
    const unsigned int netKey = WzExistence::GetSearchKeySeed() + 1000;
    WzAirplane other;
    other.SetProperty(*tmpl->GetProperty(), L".");
    WzAirplane *received = sim->AddAirplane(other, KXFALSE, L".", netKey);
    ASSERT_NE(nullptr, received);
    EXPECT_EQ(netKey, received->SearchKey());
    EXPECT_EQ(received, sim->FindAirplane(netKey));
    EXPECT_EQ(nullptr, sim->FindAirplane(other.SearchKey()));
    EXPECT_GT(WzExistence::GetSearchKeySeed(), netKey);  // later objects never take it
}

// A key that another object of the flight has (the same object copied twice, or a peer
// naming a key in use) would put two objects under one key: the newcomer gets a fresh one.
TEST_F(RegistryTest, AKeyAlreadyInTheFlightIsReplacedByAFreshOne)
{
    const WzAirplaneTemplate *tmpl = fixture.World().GetAirplaneTemplate("TEST_JET");
    ASSERT_NE(nullptr, tmpl);
    WzAirplane source;
    source.SetProperty(*tmpl->GetProperty(), L".");
    WzAirplane *first = sim->AddAirplane(source, KXFALSE, L".", 0);
    WzGround *tank = Ground("TEST_TANK");
    ASSERT_TRUE(first != nullptr && tank != nullptr);

    // The same source is added three times more, and the key it would get decides the clash: its
    // own copied key in the first case, the named key in the others. The tank's case shows that
    // keys are unique over both kinds, although airplanes and ground objects are looked up
    // separately.
    struct Case {
        const char *what;
        unsigned int netKey;  // 0: the copied key
        unsigned int taken;
    } cases[] = {
        {"copied twice", 0, first->SearchKey()},
        {"peer names an airplane's key", first->SearchKey(), first->SearchKey()},
        {"peer names a ground object's key", tank->SearchKey(), tank->SearchKey()},
    };
    for (const Case &c : cases) {
        KxRecordingOutput out;
        WzAirplane *added = sim->AddAirplane(source, KXFALSE, L".", c.netKey);
        ASSERT_NE(nullptr, added) << c.what;
        EXPECT_NE(c.taken, added->SearchKey()) << c.what;
        EXPECT_EQ(added, sim->FindAirplane(added->SearchKey())) << c.what;
        // The message names the key that was refused, not the fresh one, so a log shows which
        // object the newcomer clashed with.
        EXPECT_NE(std::string::npos, out.Take().find("Search key " + std::to_string(c.taken) + " is taken")) << c.what;
    }
    EXPECT_EQ(first, sim->FindAirplane(first->SearchKey()));
    EXPECT_EQ(tank, sim->FindGround(tank->SearchKey()));
    // Deleting the original removes only its own entry.
    ASSERT_EQ(KXTRUE, sim->DeleteAirplane(first));
    // The three newcomers are left. Each must still be found under its own key, which would fail
    // if the deletion had removed an entry by more than the first airplane's key.
    for (WzAirplane *air = sim->FindNextAirplane(nullptr); air != nullptr; air = sim->FindNextAirplane(air)) {
        EXPECT_EQ(air, sim->FindAirplane(air->SearchKey()));
    }
}

// The flights share the objects' item blocks: an object a flight deletes, or leaves when
// it goes, gives its item back holding a new object (no name, no collision shell), and an
// object added later in that item is only itself.
TEST_F(RegistryTest, ADeletedObjectLeavesNothingInItsItem)
{
    std::unique_ptr<WzSimulation> keeper = fixture.MakeSimulation();  // holds the blocks
    ASSERT_NE(nullptr, fixture.AddAirplane(*keeper, "TEST_JET", KxVec3(0.0, 1000.0, 0.0), KxAtt3(), 0, "KEPT", 0));
    ASSERT_NE(nullptr, fixture.AddGround(*keeper, "TEST_TANK", KxVec3(), KxAtt3(), 0, "KEPT", 0));
    WzAirplane *jet = Jet("GONE");
    WzGround *tank = Ground("TEST_TANK", "GONE");
    ASSERT_TRUE(jet != nullptr && tank != nullptr);
    // The shell must have vertices before the deletion; otherwise the count of 0 afterwards would
    // prove nothing.
    ASSERT_LT(0, jet->TransformedCollisionShell().GetNumVertex());
    const struct Case {
        const char *what;
        // Read again after the object is deleted. That works only because the item returns to a
        // shared block which keeper's objects hold in memory, and is not freed.
        const WzExistence *object;
        // ASSERT_EQ returns from the function it stands in, so these lambdas must return void. A
        // failed deletion ends the lambda but not the test, and the checks after the call still
        // run.
        std::function<void()> let_go;
    } cases[] = {
        {"a deleted airplane", jet, [&] { ASSERT_EQ(KXTRUE, sim->DeleteAirplane(jet)); }},
        {"a deleted ground object", tank, [&] { ASSERT_EQ(KXTRUE, sim->DeleteGround(tank)); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.let_go();
        EXPECT_STREQ("", c.object->GetName());
        EXPECT_EQ(0, c.object->TransformedCollisionShell().GetNumVertex());
    }
    WzAirplane *left = Jet("LEFT");
    ASSERT_NE(nullptr, left);
    // Here the whole flight goes while left still points to one of its airplanes. The item must be
    // emptied just as by a single deletion, and keeper's own airplane in the shared blocks must
    // stay as it was.
    sim.reset();
    EXPECT_STREQ("", left->GetName()) << "an object of a flight that goes";
    EXPECT_STREQ("KEPT", keeper->FindNextAirplane(nullptr)->GetName());
}

TEST_F(RegistryTest, GroundObjectsAreRegisteredAsCarriersNavigationAidsAndSuppliers)
{
    KxRecordingOutput out;
    WzGround *tank = Ground("TEST_TANK");
    WzGround *truck = Ground("FUEL_TRUCK");
    WzGround *beacon = Ground("TEST_BEACON");
    WzGround *ship = Ground("TEST_CARRIER");
    ASSERT_TRUE(tank != nullptr && truck != nullptr && beacon != nullptr && ship != nullptr);
    ASSERT_EQ(KXTRUE, ship->Prop().IsAircraftCarrier()) << out.Take();

    // Looks for the object itself, by pointer, since a list may hold several entries: the VOR list
    // has both the beacon and the ship.
    auto has = [](const KxArray<WzGround *> &reg, const WzGround *gnd) {
        for (WzGround *g : reg) {
            if (g == gnd) {
                return true;
            }
        }
        return false;
    };
    // One ground object can stand in several lists or in none: the beacon is both VOR and NDB, the
    // carrier is also a VOR station, the truck is only a supplier and the tank is nothing of
    // these.
    struct Case {
        const char *what;
        const WzGround *gnd;
        bool carrier, vor, ndb, supply;
    } cases[] = {
        {"tank", tank, false, false, false, false},
        {"truck", truck, false, false, false, true},
        {"beacon", beacon, false, true, true, false},
        {"carrier", ship, true, true, false, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.carrier, has(sim->GetAircraftCarrierList(), c.gnd)) << c.what;
        EXPECT_EQ(c.vor, has(sim->GetVorList(), c.gnd)) << c.what;
        EXPECT_EQ(c.ndb, has(sim->GetNdbList(), c.gnd)) << c.what;
        EXPECT_EQ(c.supply, has(sim->GetSupplyVehicleList(), c.gnd)) << c.what;
    }
    EXPECT_EQ(2, sim->GetVorList().GetN());

    // Deleting the ship has to take it out of two lists at once and close the gap, so that the
    // beacon moves up to place 0 of the VOR list. The supplier list must not change through either
    // deletion.
    ASSERT_EQ(KXTRUE, sim->DeleteGround(ship));
    EXPECT_EQ(0, sim->GetAircraftCarrierList().GetN());
    ASSERT_EQ(1, sim->GetVorList().GetN());
    EXPECT_EQ(beacon, sim->GetVorList()[0]);
    ASSERT_EQ(KXTRUE, sim->DeleteGround(beacon));
    EXPECT_EQ(0, sim->GetVorList().GetN());
    EXPECT_EQ(0, sim->GetNdbList().GetN());
    EXPECT_EQ(1, sim->GetSupplyVehicleList().GetN());
}

TEST_F(RegistryTest, ACarrierFileThatReadsNowhereLeavesTheShipWithoutItsDeck)
{
    WzWorld::GroundTemplateItem *item = fixture.World().FindGroundTemplate("TEST_CARRIER");
    ASSERT_NE(nullptr, item);
    WzGround ship;
    ship.SetProperty(item->value.GetProperty());
    KxRecordingOutput out;
    WzGround *added = sim->AddGround(ship, KXTRUE, L"nowhere", L"carrier/missing.car", 0);
    ASSERT_NE(nullptr, added);
    const std::string text = out.Take();
    // The text lists the places in the order they are tried: the directory passed in, then the
    // program directory. A change of that order or of the path joining shows up here.
    EXPECT_NE(std::string::npos, text.find("Failed to load Aircraft Carrier.\n  Tried [nowhere/carrier/missing.car]\n  Tried [./carrier/missing.car]\n"))
        << text;
    EXPECT_EQ(KXFALSE, added->Prop().IsAircraftCarrier());
    EXPECT_EQ(0, sim->GetAircraftCarrierList().GetN());
    EXPECT_EQ(1, sim->GetVorList().GetN());  // still a VOR station
    EXPECT_EQ(added, sim->FindGround(added->SearchKey()));

    // Read from the program directory when the template directory has no such file.
    WzGround *second = sim->AddGround(ship, KXTRUE, L"nowhere", L"carrier/testcarrier.car", 0);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(KXTRUE, second->Prop().IsAircraftCarrier()) << out.Take();
    EXPECT_EQ(1, sim->GetAircraftCarrierList().GetN());
}

// Each case sets one reference to the victim, deletes it and looks whether the reference
// is gone; the same reference to a bystander must stay.
TEST_F(RegistryTest, DeletingAnAirplaneClearsEveryReferenceToIt)
{
    // The lambdas in the table capture nothing, so they convert to plain function pointers. All
    // take the same arguments, whether they use them or not, to fit one table; Refer sets the
    // reference and Refers tells whether it is there.
    typedef void (*Refer)(WzSimulation & sim, WzAirplane * to, WzAirplane * shooter, WzGround * gun);
    // The key comes as its own argument because the airplane can no longer be asked for it once it
    // is deleted. The pointer is only compared, never followed.
    typedef bool (*Refers)(WzSimulation & sim, const WzAirplane *to, unsigned int toKey, WzAirplane *shooter, WzGround *gun);
    struct Case {
        const char *what;
        Refer refer;
        Refers refers;
    };
    const Case cases[] = {
        {"player", [](WzSimulation &s, WzAirplane *to, WzAirplane *, WzGround *) { s.SetPlayerAirplane(to, KXFALSE); },
         [](WzSimulation &s, const WzAirplane *to, unsigned int, WzAirplane *, WzGround *) { return s.GetPlayerAirplane() == to; }},
        {"view target", [](WzSimulation &s, WzAirplane *to, WzAirplane *, WzGround *) { s.GetViews().SetViewTargetAirplane(to); },
         [](WzSimulation &s, const WzAirplane *to, unsigned int, WzAirplane *, WzGround *) { return s.GetViews().GetViewTargetAirplane() == to; }},
        {"second view", [](WzSimulation &s, WzAirplane *to, WzAirplane *, WzGround *) { s.GetViews().SetViewSecondAirplane(to); },
         [](WzSimulation &s, const WzAirplane *to, unsigned int, WzAirplane *, WzGround *) { return s.GetViews().GetViewSecondAirplane() == to; }},
        {"view reference", [](WzSimulation &s, WzAirplane *to, WzAirplane *, WzGround *) { s.GetViews().SetViewReferenceObject(to); },
         [](WzSimulation &s, const WzAirplane *to, unsigned int, WzAirplane *, WzGround *) { return s.GetViews().GetViewReferenceObject() == to; }},
        {"ground's air target", [](WzSimulation &, WzAirplane *to, WzAirplane *, WzGround *g) { g->Prop().SetAirTarget(to); },
         [](WzSimulation &, const WzAirplane *to, unsigned int, WzAirplane *, WzGround *g) { return g->Prop().GetAirTarget() == to; }},
        {"airplane's missile target", [](WzSimulation &, WzAirplane *to, WzAirplane *f, WzGround *) { f->Prop().SetAirTargetKey(to->SearchKey()); },
         [](WzSimulation &, const WzAirplane *, unsigned int key, WzAirplane *f, WzGround *) { return f->Prop().GetAirTargetKey() == key; }},
        {"airplane's last reported target", [](WzSimulation &, WzAirplane *to, WzAirplane *f, WzGround *) { f->netLastAirTarget = to; },
         [](WzSimulation &, const WzAirplane *to, unsigned int, WzAirplane *f, WzGround *) { return f->netLastAirTarget == to; }},
        {"ground's last reported target", [](WzSimulation &, WzAirplane *to, WzAirplane *, WzGround *g) { g->netLastAirTarget = to; },
         [](WzSimulation &, const WzAirplane *to, unsigned int, WzAirplane *, WzGround *g) { return g->netLastAirTarget == to; }},
        {"first player", [](WzSimulation &s, WzAirplane *to, WzAirplane *, WzGround *) { s.SetFirstPlayerKrvIdent(WZEXISTENCE_AIRPLANE, to->kvnId); },
         [](WzSimulation &s, const WzAirplane *to, unsigned int, WzAirplane *, WzGround *) { return s.GetFirstPlayer().GetObject(s.GetLookup()) == to; }},
    };
    for (const Case &c : cases) {
        // A new flight for each case, so that a reference left by one case cannot influence the
        // next.
        sim = fixture.MakeSimulation();
        // The ids 7, 8 and 9 differ and are not 0 because the first player is remembered by flight
        // file id; with equal ids the case could find the wrong airplane.
        WzAirplane *victim = Jet("VICTIM", 7);
        WzAirplane *bystander = Jet("BYSTANDER", 8);
        WzAirplane *shooter = Jet("SHOOTER", 9);
        WzGround *gun = Ground("TEST_TANK", "GUN");
        ASSERT_TRUE(victim != nullptr && bystander != nullptr && shooter != nullptr && gun != nullptr);
        shooter->SendCommand("LOADWEPN AIM9 2");
        const unsigned int victimKey = victim->SearchKey();
        c.refer(*sim, victim, shooter, gun);
        // Makes sure that the reference was really set. Without this check a setter that did
        // nothing would pass as a reference cleared by the deletion.
        ASSERT_TRUE(c.refers(*sim, victim, victimKey, shooter, gun)) << c.what;

        ASSERT_EQ(KXTRUE, sim->DeleteAirplane(victim)) << c.what;
        EXPECT_FALSE(c.refers(*sim, victim, victimKey, shooter, gun)) << c.what;
        EXPECT_EQ(nullptr, sim->FindAirplane(victimKey)) << c.what;
        EXPECT_EQ(2, sim->GetNumAirplane()) << c.what;

        // The same reference to a living airplane stays.
        c.refer(*sim, bystander, shooter, gun);
        EXPECT_TRUE(c.refers(*sim, bystander, bystander->SearchKey(), shooter, gun)) << c.what;
    }
}

// Which weapon chases an object: the first of the pool's active order that still flies
// with the object as its target.
TEST_F(RegistryTest, AMissileChasesAnObjectWhileItFliesAfterIt)
{
    WzGround *victim = Ground("TEST_TANK", "VICTIM");
    WzAirplane *striker = Jet("STRIKER");
    WzAirplane *bystander = Jet("BYSTANDER");
    ASSERT_TRUE(victim != nullptr && striker != nullptr && bystander != nullptr);
    WzWeaponHolder &pool = sim->GetWeaponHolder();
    // A place where no weapon is fired from. When nothing chases the object, kind and pos must
    // keep the values they had, so both are set to known ones before such a question.
    const KxVec3 untouched(-1.0, -2.0, -3.0);
    WZWEAPONTYPE kind = WZWEAPON_NULL;
    KxVec3 pos = untouched;
    EXPECT_EQ(KXFALSE, sim->GetLookup().IsMissileChasing(kind, pos, victim));

    // A bullet has no target: it chases nothing, not even "no object".
    ASSERT_GE(pool.Fire(0.0, KxVec3(0.0, 900.0, 0.0), KxAtt3(), 1000.0, 2000.0, 1, striker, KXFALSE, KXFALSE), 0);
    EXPECT_EQ(KXFALSE, sim->GetLookup().IsMissileChasing(kind, pos, nullptr));
    EXPECT_EQ(KXFALSE, sim->GetLookup().IsMissileChasing(nullptr));
    EXPECT_EQ(WZWEAPON_NULL, kind);
    EXPECT_EQ(0.0, (pos - untouched).GetLength());

    const int agm =
        pool.Fire(0.0, WZWEAPON_AGM65, KxVec3(0.0, 500.0, 0.0), KxAtt3(), 300.0, 600.0, 5000.0, 1.0, 0.5, 10, striker, victim->SearchKey(), KXFALSE, KXFALSE);
    ASSERT_GE(agm, 0);
    EXPECT_EQ(KXTRUE, sim->GetLookup().IsMissileChasing(kind, pos, victim));
    EXPECT_EQ(WZWEAPON_AGM65, kind);
    EXPECT_EQ(0.0, (pos - KxVec3(0.0, 500.0, 0.0)).GetLength());
    EXPECT_EQ(KXTRUE, sim->GetLookup().IsMissileChasing(victim));
    // kind and pos still hold the answer about the victim; they are put back so that a search that
    // finds nothing but writes anyway would be noticed.
    kind = WZWEAPON_NULL;
    pos = untouched;
    EXPECT_EQ(KXFALSE, sim->GetLookup().IsMissileChasing(kind, pos, bystander));
    EXPECT_EQ(WZWEAPON_NULL, kind);
    EXPECT_EQ(0.0, (pos - untouched).GetLength());

    // A second one after the victim comes first in the active order; once it is spent the first counts again.
    const int aim =
        pool.Fire(0.0, WZWEAPON_AIM9, KxVec3(10.0, 600.0, 0.0), KxAtt3(), 300.0, 600.0, 5000.0, 1.0, 0.5, 10, bystander, victim->SearchKey(), KXFALSE, KXFALSE);
    ASSERT_GE(aim, 0);
    EXPECT_EQ(KXTRUE, sim->GetLookup().IsMissileChasing(kind, pos, victim));
    EXPECT_EQ(WZWEAPON_AIM9, kind);
    EXPECT_EQ(0.0, (pos - KxVec3(10.0, 600.0, 0.0)).GetLength());
    // Spends the missile without running the simulation. It is still in the pool and still has its
    // target, but with no life left it no longer counts, so the answer falls back from the AIM9 to
    // the AGM65 fired before it.
    pool.GetWeapon(aim)->lifeRemain = 0.0;
    EXPECT_EQ(KXTRUE, sim->GetLookup().IsMissileChasing(kind, pos, victim));
    EXPECT_EQ(WZWEAPON_AGM65, kind);
    pool.GetWeapon(agm)->lifeRemain = 0.0;
    EXPECT_EQ(KXFALSE, sim->GetLookup().IsMissileChasing(kind, pos, victim));
    EXPECT_EQ(KXFALSE, sim->GetLookup().IsMissileChasing(victim));
}

TEST_F(RegistryTest, DeletingAGroundObjectClearsEveryReferenceToIt)
{
    WzGround *victim = Ground("TEST_TANK", "VICTIM", 5);
    WzGround *gunner = Ground("TEST_TANK", "GUNNER");
    WzAirplane *striker = Jet("STRIKER");
    WzAirplane *fighter = Jet("FIGHTER");
    ASSERT_TRUE(victim != nullptr && gunner != nullptr && striker != nullptr && fighter != nullptr);
    striker->SendCommand("UNLOADWP");
    striker->SendCommand("LOADWEPN AGM65 2");
    fighter->SendCommand("LOADWEPN AIM9 2");
    ASSERT_EQ(KXTRUE, striker->Prop().SetGroundTargetKey(victim->SearchKey()));
    // The fighter locks on the striker, not on the victim. It is the counterexample: clearing the
    // locks on a ground object must leave locks on airplanes alone.
    fighter->Prop().SetAirTargetKey(striker->SearchKey());
    gunner->Prop().SetGroundTarget(victim);
    gunner->netLastGroundTarget = victim;
    striker->netLastGroundTarget = victim;
    sim->GetViews().SetViewReferenceObject(victim);
    sim->SetPlayerGround(victim, KXFALSE);
    sim->SetFirstPlayerKrvIdent(WZEXISTENCE_GROUND, 5);
    ASSERT_EQ(victim, sim->GetFirstPlayer().GetObject(sim->GetLookup()));
    // The shot ties two objects together, the striker as its firer and the tank as its target.
    // Each of the two links must be cut only when its own object goes, which is why the striker is
    // deleted separately further down.
    const int shot = sim->GetWeaponHolder().Fire(0.0, WZWEAPON_AGM65, KxVec3(0.0, 500.0, 0.0), KxAtt3(), 300.0, 600.0, 5000.0, 1.0, 0.5, 10, striker,
                                                 victim->SearchKey(), KXFALSE, KXFALSE);
    ASSERT_GE(shot, 0);
    ASSERT_EQ(KXTRUE, sim->GetWeaponHolder().IsLockedOn(victim));

    ASSERT_EQ(KXTRUE, sim->DeleteGround(victim));
    EXPECT_EQ(1, sim->GetNumGround());
    EXPECT_EQ((unsigned int)WzSimulationLookup::nullSearchKey, striker->Prop().GetGroundTargetKey());
    EXPECT_EQ(striker->SearchKey(), fighter->Prop().GetAirTargetKey());  // air locks stay
    EXPECT_EQ(nullptr, gunner->Prop().GetGroundTarget());
    EXPECT_EQ(nullptr, gunner->netLastGroundTarget);
    EXPECT_EQ(nullptr, striker->netLastGroundTarget);
    EXPECT_EQ(nullptr, sim->GetViews().GetViewReferenceObject());
    EXPECT_EQ(nullptr, sim->GetPlayerObject());
    EXPECT_EQ(nullptr, sim->GetFirstPlayer().GetObject(sim->GetLookup()));
    EXPECT_EQ(KXFALSE, sim->GetWeaponHolder().IsLockedOn(victim));
    EXPECT_EQ(nullptr, sim->GetWeaponHolder().GetWeapon(shot)->target);
    EXPECT_EQ(striker, sim->GetWeaponHolder().GetWeapon(shot)->firedBy);
    ASSERT_EQ(KXTRUE, sim->DeleteAirplane(striker));
    EXPECT_EQ(nullptr, sim->GetWeaponHolder().GetWeapon(shot)->firedBy);
    // A deleted object is not filed in the lattice any more.
    WzLattice::CandidateList near;
    sim->GetLattice().GetGndCollisionCandidate(near, KxVec3(500.0, 0.0, 0.0), 100.0);
    // Victim and gunner were both placed at the default (500, 0, 0), so a victim still filed would
    // make this 2.
    ASSERT_EQ(1, near.GetN());
    EXPECT_EQ(gunner, near[0]);
}

TEST_F(RegistryTest, DeletingACarrierUnloadsWhatItCarries)
{
    WzGround *ship = Ground("TEST_CARRIER", "SHIP", 0, KxVec3(0.0, 0.0, 0.0));
    ASSERT_NE(nullptr, ship);
    ASSERT_EQ(KXTRUE, ship->Prop().IsAircraftCarrier());
    WzAirplane *onDeck = Jet("ON_DECK", 0, KxVec3(0.0, 18.0, 0.0));
    WzGround *truck = Ground("FUEL_TRUCK", "ON_DECK_TRUCK", 0, KxVec3(0.0, 18.0, 50.0));
    ASSERT_TRUE(onDeck != nullptr && truck != nullptr);
    WzAircraftCarrierProperty *deck = ship->Prop().GetAircraftCarrierProperty();
    // Loading links both sides: the deck lists the object and the object points to the ship.
    // Deleting either one has to undo both, so the test first makes sure that the objects know
    // their ship.
    ASSERT_EQ(KXTRUE, deck->LoadAirplane(onDeck, sim->GetLookup()));
    ASSERT_EQ(KXTRUE, deck->LoadGround(truck, sim->GetLookup()));
    ASSERT_EQ(ship, onDeck->Prop().OnThisCarrier());
    ASSERT_EQ(ship, truck->Prop().OnThisCarrier());

    // Deleting carried objects takes them off the deck.
    WzGround *spare = Ground("FUEL_TRUCK", "SPARE", 0, KxVec3(5.0, 18.0, 60.0));
    ASSERT_EQ(KXTRUE, deck->LoadGround(spare, sim->GetLookup()));
    ASSERT_EQ(KXTRUE, sim->DeleteGround(spare));
    // Two trucks were loaded, and one is left after the spare is deleted. deck is the ship's own
    // property, so it is asked here, before the ship goes, and not afterwards.
    EXPECT_EQ(1, deck->GetNumGroundLoaded());

    ASSERT_EQ(KXTRUE, sim->DeleteGround(ship));
    EXPECT_EQ(nullptr, onDeck->Prop().OnThisCarrier());
    EXPECT_EQ(nullptr, truck->Prop().OnThisCarrier());
    EXPECT_EQ(0, sim->GetAircraftCarrierList().GetN());
}

TEST_F(RegistryTest, DeletingAnAirplaneOnADeckTakesItOffTheDeck)
{
    WzGround *ship = Ground("TEST_CARRIER", "SHIP", 0, KxVec3(0.0, 0.0, 0.0));
    WzAirplane *a = Jet("A", 0, KxVec3(0.0, 18.0, 0.0));
    WzAirplane *b = Jet("B", 0, KxVec3(0.0, 18.0, 30.0));
    ASSERT_TRUE(ship != nullptr && a != nullptr && b != nullptr);
    WzAircraftCarrierProperty *deck = ship->Prop().GetAircraftCarrierProperty();
    ASSERT_NE(nullptr, deck);
    deck->LoadAirplane(a, sim->GetLookup());
    deck->LoadAirplane(b, sim->GetLookup());
    ASSERT_EQ(KXTRUE, sim->DeleteAirplane(a));
    ASSERT_EQ(1, deck->GetNumAirplaneLoaded());
    // The deck's list closes up: B was loaded second and takes place 0 when A goes.
    EXPECT_EQ(b, deck->GetAirplaneLoaded(0));
}

TEST_F(RegistryTest, TheFirstLivingAirplaneIsSoughtRoundTheListWithoutTheStart)
{
    WzAirplane *a = Jet("A");
    WzAirplane *b = Jet("B");
    WzAirplane *c = Jet("C");
    ASSERT_TRUE(a != nullptr && b != nullptr && c != nullptr);
    // The search begins after the start, goes on from the end of the list to its beginning and
    // stops before it reaches the start again. From B with C dead it looks at C, then at A and
    // returns A; with A dead too it returns null although B lives. From null it simply begins at
    // the first airplane.
    struct Case {
        const char *what;
        std::vector<WzAirplane *> dead;
        const WzAirplane *from, *expected;
    } cases[] = {
        {"all alive, from B", {}, b, c},
        {"C dead, from B: round to A", {c}, b, a},
        {"A and C dead, from B: never B itself", {a, c}, b, nullptr},
        {"from null, A dead", {a}, nullptr, b},
        {"from null, all dead", {a, b, c}, nullptr, nullptr},
        {"from C, all alive: A", {}, c, a},
        {"only B alive, from A", {a, c}, a, b},
    };
    for (const Case &cs : cases) {
        // Every airplane is brought back to flying first, since the deaths of the previous case
        // would otherwise carry over.
        for (WzAirplane *air : {a, b, c}) {
            air->Prop().SetFlightState(WZFLYING, WZDIEDOF_NULL);
        }
        for (WzAirplane *air : cs.dead) {
            air->Prop().SetFlightState(WZDEAD, WZDIEDOF_TERRAIN);
        }
        EXPECT_EQ(cs.expected, sim->FindFirstAliveAirplane(cs.from)) << cs.what;
    }
}

TEST_F(RegistryTest, UniqueFlightFileIdsGoToAirplanesFirstThenGroundObjects)
{
    WzAirplane *a = Jet("", 0);
    WzAirplane *b = Jet("", 5);
    WzAirplane *c = Jet("", 0);
    WzGround *g = Ground("TEST_TANK", "", 0);
    ASSERT_TRUE(a != nullptr && b != nullptr && c != nullptr && g != nullptr);
    // The largest id in use is 5, so numbering goes on from 6: the first airplane gets 6, the
    // third 7 and then the tank 8. The airplane with 5 keeps it, and so a reference to it by id
    // stays valid.
    sim->AssignUniqueKvnId();
    EXPECT_EQ(6, a->kvnId);
    EXPECT_EQ(5, b->kvnId);
    EXPECT_EQ(7, c->kvnId);
    EXPECT_EQ(8, g->kvnId);
    EXPECT_EQ(8, sim->GetLargestKvnId());
    sim->AssignUniqueKvnId();  // nothing left without an id
    EXPECT_EQ(6, a->kvnId);
    EXPECT_EQ(8, g->kvnId);
}

TEST_F(RegistryTest, PrimaryTargetsAreCountedBySide)
{
    WzGround *objects[] = {Ground("TEST_TANK"), Ground("TEST_TANK"), Ground("TEST_TANK"), Ground("FUEL_TRUCK")};
    const int side[] = {3, 3, 0, 3};
    const KXBOOL primary[] = {KXTRUE, KXFALSE, KXTRUE, KXTRUE};
    // Side 3 has three objects, of which the first and the last are primary, which makes 2. The
    // third object is primary too but is on side 0, so it counts there; side 1 has none.
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(nullptr, objects[i]);
        objects[i]->SetIff(side[i]);
        objects[i]->isPrimaryTarget = primary[i];
    }
    EXPECT_EQ(2, sim->GetNumPrimaryGroundTarget(3));
    EXPECT_EQ(1, sim->GetNumPrimaryGroundTarget(0));
    EXPECT_EQ(0, sim->GetNumPrimaryGroundTarget(1));
}

TEST_F(RegistryTest, TheUserBoardsOneObjectAtATime)
{
    WzAirplane *air = Jet("A");
    WzGround *gnd = Ground("FUEL_TRUCK");
    ASSERT_TRUE(air != nullptr && gnd != nullptr);

    EXPECT_EQ(KXTRUE, sim->SetPlayerObject(air, KXFALSE));
    EXPECT_EQ(air, sim->GetPlayerAirplane());
    EXPECT_EQ(air, sim->GetPlayerObject());
    EXPECT_EQ(KXTRUE, sim->IsPlayerAirplane(air));

    // Boarding one kind has to leave the other: if the airplane stayed set beside the truck, the
    // flight would have two player objects. The same is checked the other way round with the
    // airplane call below.
    EXPECT_EQ(KXTRUE, sim->SetPlayerObject(gnd, KXFALSE));
    EXPECT_EQ(nullptr, sim->GetPlayerAirplane());
    EXPECT_EQ(gnd, sim->GetPlayerGround());
    EXPECT_EQ(gnd, sim->GetPlayerObject());
    EXPECT_EQ(KXFALSE, sim->IsPlayerAirplane(air));

    EXPECT_EQ(KXTRUE, sim->SetPlayerAirplane(air, KXFALSE));
    EXPECT_EQ(nullptr, sim->GetPlayerGround());

    // Null is a valid order here and means that the user leaves the object; it succeeds and is not
    // treated as a failed boarding.
    EXPECT_EQ(KXTRUE, sim->SetPlayerObject(nullptr, KXTRUE));
    EXPECT_EQ(nullptr, sim->GetPlayerObject());

    // Adding the player's airplane boards it.
    WzAirplane *player = fixture.AddAirplane(*sim, "TEST_PROP", KxVec3(0.0, 500.0, 0.0), KxAtt3(), 0, "PLAYER", 0, KXTRUE);
    ASSERT_NE(nullptr, player);
    EXPECT_EQ(player, sim->GetPlayerAirplane());
    ASSERT_EQ(KXTRUE, sim->DeleteAirplane(player));
    EXPECT_EQ(nullptr, sim->GetPlayerAirplane());
}

TEST_F(RegistryTest, ResettingToTheFirstPlayerBoardsTheObjectTheFlightFileNamed)
{
    WzAirplane *air = Jet("A", 2);
    WzGround *gnd = Ground("FUEL_TRUCK", "T", 3);
    ASSERT_TRUE(air != nullptr && gnd != nullptr);
    struct Case {
        const char *what;
        WZEXISTENCETYPE type;
        int kvnId;
        WzExistence *expected;
    } cases[] = {
        {"airplane 2", WZEXISTENCE_AIRPLANE, 2, air},
        {"ground 3", WZEXISTENCE_GROUND, 3, gnd},
        {"ground 2 is no object", WZEXISTENCE_GROUND, 2, nullptr},
        {"id 0", WZEXISTENCE_AIRPLANE, 0, nullptr},
    };
    for (const Case &c : cases) {
        // Begins with nobody aboard, so an object found afterwards can only come from the reset.
        sim->SetPlayerObject(nullptr, KXFALSE);
        sim->SetFirstPlayerKrvIdent(c.type, c.kvnId);
        sim->ResetToFirstPlayerObject();
        EXPECT_EQ(c.expected, sim->GetPlayerObject()) << c.what;
    }
    // Names an airplane that exists and then clears the first player again, so that the reset has
    // a real identity to forget.
    sim->SetFirstPlayerKrvIdent(WZEXISTENCE_AIRPLANE, 2);
    sim->ClearFirstPlayer();
    sim->SetPlayerObject(nullptr, KXFALSE);
    sim->ResetToFirstPlayerObject();
    EXPECT_EQ(nullptr, sim->GetPlayerObject());
}

TEST_F(RegistryTest, ObjectsAreFiledInTheLatticeAndAnsweredAsCollisionCandidates)
{
    WzAirplane *air = Jet("A", 0, KxVec3(100.0, 1000.0, 100.0));
    WzGround *gnd = Ground("TEST_TANK", "", 0, KxVec3(-3000.0, 0.0, 4000.0));
    ASSERT_TRUE(air != nullptr && gnd != nullptr);
    // Only x and z of a box count: all have height 0, and yet the airplane at 1000 m is found. Its
    // box lies in one cell, (50 + 20000) / 625 = 32.08 to (150 + 20000) / 625 = 32.24, hence
    // column 32, and the far corner lies in cells where nothing is filed.
    struct Case {
        const char *what;
        KxVec3 min, max;
        int nAir, nGnd;
    } cases[] = {
        {"box round the airplane", KxVec3(50.0, 0.0, 50.0), KxVec3(150.0, 0.0, 150.0), 1, 0},
        {"box round the tank", KxVec3(-3010.0, 0.0, 3990.0), KxVec3(-2990.0, 0.0, 4010.0), 0, 1},
        {"empty corner", KxVec3(15000.0, 0.0, 15000.0), KxVec3(15100.0, 0.0, 15100.0), 0, 0},
    };
    for (const Case &c : cases) {
        KxArray<WzExistence *, 256> airs, gnds;
        sim->GetLookup().GetCollisionCandidate(airs, gnds, c.min, c.max);
        EXPECT_EQ(c.nAir, (int)airs.GetN()) << c.what;
        EXPECT_EQ(c.nGnd, (int)gnds.GetN()) << c.what;
    }
}

// A simulation that still holds objects, carriers and loaded decks frees everything when it
// goes (the sanitizer build reports anything left).
TEST(SimulationLifetime, DestroyingAFlightWithObjectsAndCarriersFreesThem)
{
    SimulationFixture fixture;
    std::unique_ptr<WzSimulation> sim = fixture.MakeSimulation(130, 3);
    WzGround *ship = fixture.AddGround(*sim, "TEST_CARRIER", KxVec3(), KxAtt3(), 0, "SHIP");
    ASSERT_NE(nullptr, ship);
    ASSERT_NE(nullptr, ship->Prop().GetAircraftCarrierProperty());
    // Leaves an airplane on the deck when the flight goes, so that taking the flight down has to
    // cope with links in both directions between objects that are both being destroyed.
    ship->Prop().GetAircraftCarrierProperty()->LoadAirplane(sim->GetAirplaneById(0), sim->GetLookup());
    EXPECT_EQ(130, sim->GetNumAirplane());
    EXPECT_EQ(129, sim->GetAirplaneIdFromHandle(sim->GetAirplaneById(129)));
    sim.reset();
    // The flight made after the large one must hold just its own two airplanes and nothing left
    // over from the 130.
    std::unique_ptr<WzSimulation> next = fixture.MakeSimulation(2, 0);
    EXPECT_EQ(2, next->GetNumAirplane());
}

}  // namespace

namespace {

TEST(PlacementQuery, AnAirplaneIsReportedWhenItsSphereAndBoxMeetTheAskingObjectsPlace)
{
    SimulationFixture fixture;
    std::unique_ptr<WzSimulation> sim = fixture.MakeSimulation();
    WzAirplane *parked = fixture.AddAirplane(*sim, "TEST_JET", KxVec3(0.0, 0.0, 0.0), KxAtt3(), 0, "PARKED");
    WzAirplane *other = fixture.AddAirplane(*sim, "TEST_JET", KxVec3(300.0, 0.0, 0.0), KxAtt3(), 0, "OTHER");
    WzGround *truck = fixture.AddGround(*sim, "FUEL_TRUCK", KxVec3(500.0, 0.0, 500.0));
    ASSERT_TRUE(parked != nullptr && other != nullptr && truck != nullptr);
    // C++ has no arrays of length 0, so the empty list has one null entry; the count of 0 passed
    // with it says that no entry is excluded.
    const WzExistence *none[1] = {nullptr};
    const WzExistence *parkedOnly[1] = {parked};
    struct Case {
        const char *what;
        KxVec3 pos;
        int nExcluded;
        const WzExistence *const *excluded;
        KXBOOL expected;
    } cases[] = {
        {"on top of the parked jet", KxVec3(2.0, 0.0, 3.0), 0, none, KXTRUE},
        {"beside it, boxes apart", KxVec3(14.0, 0.0, 0.0), 0, none, KXFALSE},
        {"far away", KxVec3(1000.0, 0.0, 1000.0), 0, none, KXFALSE},
        {"the parked jet excluded", KxVec3(2.0, 0.0, 3.0), 1, parkedOnly, KXFALSE},
    };
    for (const Case &c : cases) {
        KxRecordingOutput out;
        // The truck asks about c.pos and not about the place where it stands itself, as when
        // looking for a free spot to put something. A hit is also reported as text naming the type
        // of the airplane met, and a miss must stay silent.
        EXPECT_EQ(c.expected, sim->GetCollision().MayCollideWithAir(c.pos, KxAtt3(), 0.5, truck, c.nExcluded, c.excluded)) << c.what;
        EXPECT_EQ(c.expected == KXTRUE ? "Bbx may collide with TEST_JET\n" : "", out.Take()) << c.what;
    }
    // The asking object itself is never reported.
    EXPECT_EQ(KXFALSE, sim->GetCollision().MayCollideWithAir(parked->GetPosition(), KxAtt3(), 0.5, parked, 0, none));
}

}  // namespace

namespace {

TEST_F(RegistryTest, TheIlsAndCarrierListIsSearchedByExactTag)
{
    WzGround *ship = Ground("TEST_CARRIER", "SHIP");
    // This tag contains the other ship's tag, so a search that compared only part of the text
    // could return the wrong ship.
    WzGround *other = Ground("TEST_CARRIER", "OTHER_SHIP");
    WzGround *beacon = Ground("TEST_BEACON", "BEACON");
    ASSERT_TRUE(ship != nullptr && other != nullptr && beacon != nullptr);
    EXPECT_EQ(ship, sim->GetFieldServices().FindIlsOrCarrierByTag("SHIP"));
    EXPECT_EQ(other, sim->GetFieldServices().FindIlsOrCarrierByTag("OTHER_SHIP"));
    EXPECT_EQ(nullptr, sim->GetFieldServices().FindIlsOrCarrierByTag("BEACON"));  // a VOR station is no ILS facility
    EXPECT_EQ(nullptr, sim->GetFieldServices().FindIlsOrCarrierByTag("ship"));
    EXPECT_EQ(nullptr, sim->GetFieldServices().FindIlsOrCarrierByTag(nullptr));
    ASSERT_EQ(KXTRUE, sim->DeleteGround(ship));
    EXPECT_EQ(nullptr, sim->GetFieldServices().FindIlsOrCarrierByTag("SHIP"));
    // Without a placed field there is no scenery to search regions in.
    EXPECT_EQ(nullptr, sim->GetLookup().GetFieldScenery());
}

TEST(SimulationConstruction, ThePromptsAreEmptyWithoutTheProgramsFontsAndTakeTheirTextsByKey)
{
    SimulationFixture fixture;
    std::unique_ptr<WzSimulation> sim = fixture.MakeSimulation();
    EXPECT_EQ(0, sim->GetUserControl().GetEscTwicePrompt().GetWidth());
    EXPECT_EQ(0, sim->GetUserControl().GetEscOnceMorePrompt().GetHeight());

    // Empties the shared text resource, so that the first question finds no text under the key and
    // has to give back the fallback.
    wzTextResource.Initialize();
    EXPECT_STREQ(L"fallback", WzFlightUserControl::PromptText("gamemsg/esctwice", L"fallback"));
    // In this command the key stands between + and #, and the text follows the #. The text then
    // replaces the fallback for this key only; the other prompt's key still gives its own.
    ASSERT_EQ(KXOK, wzTextResource.SendCommand(KxString("+gamemsg/esctwice#Zweimal ESC")));
    EXPECT_STREQ(L"Zweimal ESC", WzFlightUserControl::PromptText("gamemsg/esctwice", L"fallback"));
    EXPECT_STREQ(L"other", WzFlightUserControl::PromptText("gamemsg/esconce", L"other"));
    wzTextResource.Initialize();
}

// The generic cockpit model is read by the first simulation that finds it absent and shared
// from then on; a missing file leaves it absent until a later simulation finds the file.
TEST(SimulationConstruction, TheGenericCockpitIsLoadedOnceAndRetriedWhileMissing)
{
    SimulationFixture fixture;
    // The model is shared by the whole program, so an earlier test may have had it loaded. Without
    // freeing it the first simulation would not find it absent, and the missing file would never
    // be tried.
    WzFlightViews::FreeGenericCockpit();
    std::unique_ptr<WzSimulation> first = fixture.MakeSimulation();
    EXPECT_EQ(nullptr, WzFlightViews::GetGenericCockpit());

    fixture.Dirs().Write("prog/aircraft/cockpit1.srf", "SURF\nV 0 0 0\nV 1 0 0\nV 0 1 0\nF\nV 0 1 2\nE\nEND\n");
    std::unique_ptr<WzSimulation> second = fixture.MakeSimulation();
    const WzVisualSrf *model = WzFlightViews::GetGenericCockpit();
    ASSERT_NE(nullptr, model);
    EXPECT_EQ(3, (int)model->GetNumVertex());

    // The file now has four vertices instead of three, so the vertex count tells whether the third
    // simulation read it again or used the shared model.
    fixture.Dirs().Write("prog/aircraft/cockpit1.srf", "SURF\nV 0 0 0\nV 1 0 0\nV 0 1 0\nV 1 1 0\nF\nV 0 1 3 2\nE\nEND\n");
    std::unique_ptr<WzSimulation> third = fixture.MakeSimulation();
    EXPECT_EQ(model, WzFlightViews::GetGenericCockpit());
    EXPECT_EQ(3, (int)WzFlightViews::GetGenericCockpit()->GetNumVertex()) << "not read again";
    // This simulation read the model, so if it owned it, the model would go with it. Only the
    // explicit call below frees it.
    second.reset();
    EXPECT_EQ(model, WzFlightViews::GetGenericCockpit()) << "it outlives the simulation that read it";
    WzFlightViews::FreeGenericCockpit();
    EXPECT_EQ(nullptr, WzFlightViews::GetGenericCockpit());
}

}  // namespace

namespace {

// Objects that think they stand on a ground object without a deck (a broken link) are told
// off it when that object goes, so that none keeps pointing at the deleted object.
TEST_F(RegistryTest, ABrokenCarrierLinkIsReportedAndUndoneWhenTheObjectGoes)
{
    WzGround *tank = Ground("TEST_TANK", "NOT_A_SHIP");
    WzGround *rider = Ground("FUEL_TRUCK", "RIDER");
    WzAirplane *air = Jet("RIDING");
    ASSERT_TRUE(tank != nullptr && rider != nullptr && air != nullptr);
    // Sets only the object's side of the link. The tank has no deck that lists its riders, so a
    // deletion that went through a deck would miss both; they have to be found from the objects
    // themselves.
    rider->Prop().AfterLoadedOnCarrier(tank);
    air->Prop().AfterLoadedOnCarrier(tank);
    wzConsole.Clear();
    KxRecordingOutput out;
    ASSERT_EQ(KXTRUE, sim->DeleteGround(tank));
    EXPECT_EQ(nullptr, rider->Prop().OnThisCarrier());
    EXPECT_EQ(nullptr, air->Prop().OnThisCarrier());
    // Two reports of two lines each, for the truck first and then for the airplane. The console is
    // shared and was cleared above, so the count covers this deletion alone.
    ASSERT_EQ(4, wzConsole.GetNumLine());
    EXPECT_STREQ(L"WzSimulation::DeleteGround(WzGround *gnd)", wzConsole.GetLine(0));
    EXPECT_STREQ(L"  Reporting Internal Broken Link (Carrier to GND).", wzConsole.GetLine(1));
    EXPECT_STREQ(L"  Reporting Internal Broken Link (Carrier to AIR).", wzConsole.GetLine(3));
    wzConsole.Clear();
}

}  // namespace

namespace {

// The PLRAIR events a flight's event list holds, as (time, key) pairs.
std::vector<std::pair<double, unsigned int>> PlayerChanges(const WzSimulation &sim)
{
    std::vector<std::pair<double, unsigned int>> found;
    const WzSimulationEventStore &store = sim.GetEvents().GetEventStore();
    // Keeps the order of the store, so place n in the result is the nth change recorded. The pairs
    // are copies, and a result taken earlier does not change when more events come in.
    for (long i = 0; i < store.GetNumEvent(); ++i) {
        if (store.GetEvent(i).eventType == WZSIMEVENT_PLRAIR) {
            found.emplace_back(store.GetEvent(i).eventTime, store.GetEvent(i).objKey);
        }
    }
    return found;
}

TEST_F(RegistryTest, EveryRecordedPlayerChangeIsAnEventOfTheNewObjectAtTheClock)
{
    WzAirplane *air = Jet("A");
    WzGround *gnd = Ground("FUEL_TRUCK", "T", 3);
    ASSERT_TRUE(air != nullptr && gnd != nullptr);
    typedef std::vector<std::pair<double, unsigned int>> Events;
    EXPECT_EQ(Events(), PlayerChanges(*sim)) << "adding objects records nothing";

    // The second argument says whether the change is recorded. Here the only real boarding is
    // unrecorded, and the recorded calls board nothing, so none of the three may leave an event.
    sim->SetPlayerAirplane(air, KXFALSE);
    sim->SetPlayerObject(nullptr, KXTRUE);
    sim->SetPlayerGround(nullptr, KXTRUE);
    EXPECT_EQ(Events(), PlayerChanges(*sim)) << "unrecorded changes and boarding nothing";

    sim->SetPlayerGround(gnd, KXTRUE);
    sim->SetPlayerObject(air, KXTRUE);
    // Both times are 0.0 because the clock of this flight has not been moved on; the keys alone
    // tell the two changes apart.
    EXPECT_EQ(Events({{0.0, gnd->SearchKey()}, {0.0, air->SearchKey()}}), PlayerChanges(*sim));

    WzAirplane *player = fixture.AddAirplane(*sim, "TEST_PROP", KxVec3(0.0, 500.0, 0.0), KxAtt3(), 0, "PLAYER", 0, KXTRUE);
    ASSERT_NE(nullptr, player);
    ASSERT_EQ(3u, PlayerChanges(*sim).size());
    EXPECT_EQ(player->SearchKey(), PlayerChanges(*sim)[2].second) << "the added player's own key";

    sim->SetFirstPlayerKrvIdent(WZEXISTENCE_GROUND, 3);
    // Resetting goes the same way as a recorded boarding, so the truck gets a second event of its
    // own, the fourth in all.
    sim->ResetToFirstPlayerObject();
    ASSERT_EQ(4u, PlayerChanges(*sim).size());
    EXPECT_EQ(gnd->SearchKey(), PlayerChanges(*sim)[3].second);
}

}  // namespace

namespace {

// The player's airplane added with a key from the network is recorded under that key, the
// one it keeps, not under the key it was copied with.
TEST_F(RegistryTest, ThePlayerAddedWithANetworkKeyIsRecordedUnderThatKey)
{
    const WzAirplaneTemplate *tmpl = fixture.World().GetAirplaneTemplate("TEST_JET");
    ASSERT_NE(nullptr, tmpl);
    WzAirplane source;
    source.SetProperty(*tmpl->GetProperty(), L".");
    const unsigned int netKey = WzExistence::GetSearchKeySeed() + 500;
    // The new key must be in place before the boarding is recorded. In the other order the event
    // would name the key of source, under which this flight has no object.
    WzAirplane *player = sim->AddAirplane(source, KXTRUE, L".", netKey);
    ASSERT_NE(nullptr, player);
    ASSERT_EQ(netKey, player->SearchKey());
    ASSERT_EQ(1u, PlayerChanges(*sim).size());
    EXPECT_EQ(netKey, PlayerChanges(*sim)[0].second);
    EXPECT_EQ(player, sim->GetPlayerAirplane());
}

}  // namespace
