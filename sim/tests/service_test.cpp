/*
 * Builds small flights and checks what the field services answer about them: supply trucks,
 * boardable vehicles, ground threats along a line, carriers, start positions and the links between
 * carriers and their loads. A test places its objects through a NavFlight, changes their state
 * directly where a case needs it, then compares the pointers, names or printed lines it gets with
 * the expected ones. Tests that loop over a Case table build a new NavFlight for each case, so no
 * object carries over. The flight is never stepped, so objects stay where they were put.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/tests/kxrecordingoutput.h"
#include "sim/tests/navfield_support.h"
#include "sim/wzflightfieldservices.h"
#include "sim/wzflightlookup.h"
#include "vehicle/wzaircraftcarrierproperty.h"
#include "world/wzautopilot.h"

namespace {

// A driving behaviour that never finishes: the truck counts as busy while it has one.
class ParkedDrive : public WzAutoDrive {
public:
    int GetType(void) const override { return TYPE_DRIVETOEXACTPOSITION; }
    KXRESULT Save(const WzSimulationLookup &, const WzGround *, KxTextOutputStream &) const override { return KXOK; }
    KXRESULT ReconnectObjKeyAfterLoading(const WzSimulationLookup &, const KxHashTable<int> &) override { return KXOK; }
    void Control(WzSimulationLookup &, WzGround *) override {}
    // With this fixed answer and the empty Control, a truck can be engaged without having any
    // speed, which keeps the DRIVING case apart from the MOVING one.
    KXBOOL ObjectiveAccomplished(const WzSimulationLookup &, const WzGround *) const override { return KXFALSE; }
};

// A computer pilot that only tells its kind.
class IdlePilot : public WzAutopilot {
public:
    // Both steps return KXOK without touching the airplane, so having a pilot at all is what sets
    // PILOTED apart from PARKED; both stand still 30 m from SELF.
    int Type(void) const override { return TYPE_AIRROUTE; }
    KXRESULT MakeDecision(WzAirplane &, WzSimulationLookup &, const double &) override { return KXOK; }
    KXRESULT ApplyControl(WzAirplane &, WzSimulationLookup &, const double &) override { return KXOK; }
};

// The names are copied, so the result does not depend on the list being left alone afterwards.
// Duplicates are kept: an object listed twice would show up twice and fail the comparison.
std::vector<std::string> Names(const KxArray<WzExistence *> &list)
{
    std::vector<std::string> names;
    for (const WzExistence *e : list) {
        names.push_back(e->GetName());
    }
    std::sort(names.begin(), names.end());  // the order within each kind is not significant
    return names;
}

// Both kinds have the same 5 m radius, so in NearbySupplyTruck the reach does not depend on the
// kind, only the supplies do.
const char *const fuelTruck[] = {"HTRADIUS 5m", "SPLYFUEL TRUE"};
const char *const ammoTruck[] = {"HTRADIUS 5m", "SPLYAMMO TRUE"};

TEST(GroundService, SupplyVehicleRegister)
{
    NavFlight flight;
    WzGround *fuel = flight.AddGround("FUEL", KxVec3(0.0, 0.0, 75.0), {"HTRADIUS 5m", "SPLYFUEL TRUE"});
    // With both supplies switched off, CAR must stay out of the register. That is why BOTH, the
    // third vehicle added, is expected at index 1: the index counts supply vehicles, not ground
    // objects.
    flight.AddGround("CAR", KxVec3(10.0, 0.0, 75.0), {"HTRADIUS 2m", "SPLYFUEL FALSE", "SPLYAMMO FALSE"});
    WzGround *both = flight.AddGround("BOTH", KxVec3(20.0, 0.0, 75.0), {"HTRADIUS 5m", "SPLYFUEL TRUE", "SPLYAMMO TRUE"});
    WzSimulation &sim = flight.Sim();
    EXPECT_EQ(2, sim.GetFieldServices().GetNumSupplyVehicle());
    EXPECT_EQ(fuel, sim.GetFieldServices().GetSupplyVehicle(0));
    EXPECT_EQ(both, sim.GetFieldServices().GetSupplyVehicle(1));
    // Valid indices are 0 and 1, so 2 is the first one past the end.
    for (int bad : {-1, 2, 1000}) {
        EXPECT_EQ(nullptr, sim.GetFieldServices().GetSupplyVehicle(bad)) << bad;
    }
}

// A supply vehicle serves an object nearer than its outside radius + the object's radius +
// 10 m; the last serving one that supplies anything is returned, the outputs tell what any
// of them supplies.
TEST(GroundService, NearbySupplyTruck)
{
    struct Truck {
        bool fuel;
        double distance;  // m along x from the airplane
        bool alive;
    };
    // With a truck radius of 5 m and an airplane radius of 12 m the limit is 5 + 12 + 10 = 27 m,
    // so 25 m is served and 28 m is not. Where two trucks are in reach, the later one stands
    // farther off, 22 m against 20 m, and is still expected: the order of adding decides, not the
    // distance.
    struct Case {
        const char *name;
        std::vector<Truck> trucks;
        int want;  // index; -1 none
        KXBOOL fuel, ammo;
    } cases[] = {
        {"a fuel truck 25 m away", {{true, 25.0, true}}, 0, KXTRUE, KXFALSE},
        {"the same truck 28 m away", {{true, 28.0, true}}, -1, KXFALSE, KXFALSE},
        {"fuel, then ammunition, both in reach", {{true, 20.0, true}, {false, 22.0, true}}, 1, KXTRUE, KXTRUE},
        {"ammunition, then fuel", {{false, 20.0, true}, {true, 22.0, true}}, 1, KXTRUE, KXTRUE},
        {"only the ammunition truck in reach", {{true, 40.0, true}, {false, 22.0, true}}, 1, KXFALSE, KXTRUE},
        {"a destroyed truck serves nobody", {{true, 20.0, false}}, -1, KXFALSE, KXFALSE},
        {"no truck", {}, -1, KXFALSE, KXFALSE},
    };
    for (const Case &c : cases) {
        NavFlight flight;
        const WzAirplane *air = flight.AddAirplane("JET", KxVec3(0.0, 0.0, 75.0), Facing(KxVec3(1.0, 0.0, 0.0)), 12.0, WZGROUNDSTATIC);
        std::vector<WzGround *> added;
        for (const Truck &t : c.trucks) {
            const char *const *lines = t.fuel ? fuelTruck : ammoTruck;
            WzGround *g = flight.AddGround("TRUCK", KxVec3(t.distance, 0.0, 75.0), {lines[0], lines[1]});
            if (!t.alive) {
                // Zero tolerance makes the truck count as destroyed. It stays in the flight at 20
                // m, inside the 27 m limit, so its state alone rules it out.
                g->Prop().SetDamageTolerance(0);
            }
            added.push_back(g);
        }
        // 7 equals neither KXTRUE nor KXFALSE, so the checks below fail if the search leaves an
        // output unwritten, also when it finds no truck.
        KXBOOL fuel = (KXBOOL)7, ammo = (KXBOOL)7;
        const WzGround *found = flight.Sim().GetFieldServices().FindNearbySupplyTruck(fuel, ammo, *air);
        EXPECT_EQ(c.want >= 0 ? added[c.want] : nullptr, found) << c.name;
        EXPECT_EQ(c.fuel, fuel) << c.name;
        EXPECT_EQ(c.ammo, ammo) << c.name;
    }
}

// The nearest supply vehicle that stands idle on the runway or taxiway regions at the
// position: not moving, not driving anywhere, not a peer's.
TEST(GroundService, NearestIdleSupplyTruckOnTheSameRamp)
{
    enum Kind { IDLE, MOVING, DRIVING, NETWORK };
    struct Truck {
        KxVec3 pos;
        Kind kind;
    };
    // The z coordinate tells the surfaces apart: 0 is the runway, 75 the taxiway, 45 the grass. In
    // the moving, driving and peer cases the refused truck is 50 m away and the idle one 300 m, so
    // a search that ignored the state would return index 1. In the runway case the taxiway truck
    // is only 75 m away and the runway truck 1300 m, yet the latter wins because it shares the
    // region of the position.
    struct Case {
        const char *name;
        KxVec3 from;
        std::vector<Truck> trucks;
        int want;  // index; -1 none
    } cases[] = {
        {"an idle truck on the taxiway", KxVec3(0.0, 0.0, 75.0), {{KxVec3(300.0, 0.0, 75.0), IDLE}}, 0},
        {"the nearer of two", KxVec3(0.0, 0.0, 75.0), {{KxVec3(300.0, 0.0, 75.0), IDLE}, {KxVec3(-100.0, 0.0, 75.0), IDLE}}, 1},
        {"equally near: the first", KxVec3(0.0, 0.0, 75.0), {{KxVec3(100.0, 0.0, 75.0), IDLE}, {KxVec3(-100.0, 0.0, 75.0), IDLE}}, 0},
        {"a moving truck is not offered", KxVec3(0.0, 0.0, 75.0), {{KxVec3(300.0, 0.0, 75.0), IDLE}, {KxVec3(50.0, 0.0, 75.0), MOVING}}, 0},
        {"a truck driving somewhere is not offered", KxVec3(0.0, 0.0, 75.0), {{KxVec3(300.0, 0.0, 75.0), IDLE}, {KxVec3(50.0, 0.0, 75.0), DRIVING}}, 0},
        {"a peer's truck is not offered", KxVec3(0.0, 0.0, 75.0), {{KxVec3(300.0, 0.0, 75.0), IDLE}, {KxVec3(50.0, 0.0, 75.0), NETWORK}}, 0},
        {"a truck on the grass is not offered", KxVec3(0.0, 0.0, 75.0), {{KxVec3(300.0, 0.0, 45.0), IDLE}}, -1},
        {"on the runway for a position on it", KxVec3(-800.0, 0.0, 0.0), {{KxVec3(500.0, 0.0, 0.0), IDLE}, {KxVec3(-800.0, 0.0, 75.0), IDLE}}, 0},
        {"from the grass: none", KxVec3(300.0, 0.0, 45.0), {{KxVec3(300.0, 0.0, 75.0), IDLE}}, -1},
    };
    for (const Case &c : cases) {
        NavFlight flight;
        std::vector<WzGround *> added;
        for (const Truck &t : c.trucks) {
            WzGround *g = flight.AddGround("TRUCK", t.pos, {"HTRADIUS 5m", "SPLYFUEL TRUE"});
            if (t.kind == MOVING) {
                // The speed alone matters here. The truck is still at its starting point when the
                // search runs, so its distance remains 50 m.
                g->Prop().SetRelativeVelocity(KxVec3(0.0, 0.0, 3.0));
            } else if (t.kind == DRIVING) {
                g->PushAutoDrive(new ParkedDrive);
            } else if (t.kind == NETWORK) {
                // This field makes the truck a peer's. It stands still and has no drive, so
                // nothing else would exclude it.
                g->netType = 1;
            }
            added.push_back(g);
        }
        // When two trucks are equally near, as at +100 m and -100 m, the one added first is kept;
        // a later truck has to be strictly nearer to replace it.
        EXPECT_EQ(c.want >= 0 ? added[c.want] : nullptr, flight.Sim().GetFieldServices().FindNearestSupplyTruckInTheSameRamp(c.from)) << c.name;
    }
}

// The vehicles the player may change to: parked airplanes without a computer pilot and
// still, living ground vehicles marked boardable, within twice the two radii.
TEST(GroundService, BoardableVehiclesNearby)
{
    NavFlight flight;
    const KxAtt3 east = Facing(KxVec3(1.0, 0.0, 0.0));
    const KxVec3 at(-600.0, 0.0, 75.0);
    // All airplanes have a radius of 10 m, so from SELF the limit to another airplane is 2 * (10 +
    // 10) = 40 m: PARKED at 30 m is inside, FAR at 45 m is not. ROLLING and FLYING are only 20 m
    // away and drop out because of their state.
    WzAirplane *self = flight.AddAirplane("SELF", at, east, 10.0, WZGROUNDSTATIC);
    flight.AddAirplane("PARKED", at + KxVec3(30.0, 0.0, 0.0), east, 10.0, WZGROUNDSTATIC);
    flight.AddAirplane("FAR", at + KxVec3(45.0, 0.0, 0.0), east, 10.0, WZGROUNDSTATIC);
    flight.AddAirplane("ROLLING", at + KxVec3(0.0, 0.0, 20.0), east, 10.0, WZGROUND);
    flight.AddAirplane("FLYING", at + KxVec3(0.0, 20.0, 0.0), east, 10.0, WZFLYING);
    flight.AddAirplane("PILOTED", at + KxVec3(-30.0, 0.0, 0.0), east, 10.0, WZGROUNDSTATIC)->AddAutoPilot(new IdlePilot);
    flight.AddAirplane("REMOTE", at + KxVec3(-3000.0, 0.0, 0.0), east, 10.0, WZGROUNDSTATIC);
    const char *const car[] = {"HTRADIUS 3m"};
    // The cars have a radius of 3 m, which makes the limit from SELF 2 * (10 + 3) = 26 m. JEEP at
    // 20 m is inside and DISTANT at 27 m just outside. LOCKED and MOVING are about 22.4 m away (10
    // m along x, 20 m along z), so they are in reach and drop out for the missing flag and for the
    // speed.
    WzGround *jeep = flight.AddGround("JEEP", at + KxVec3(0.0, 0.0, -20.0), {car[0]});
    jeep->gndFlag = WzGround::GNDFLAG_BOARDABLE;
    flight.AddGround("LOCKED", at + KxVec3(10.0, 0.0, -20.0), {car[0]});
    WzGround *moving = flight.AddGround("MOVING", at + KxVec3(-10.0, 0.0, -20.0), {car[0]});
    moving->gndFlag = WzGround::GNDFLAG_BOARDABLE;
    moving->Prop().SetRelativeVelocity(KxVec3(0.0, 0.0, 2.0));
    WzGround *wreck = flight.AddGround("WRECK", at + KxVec3(20.0, 0.0, -20.0), {car[0]});
    wreck->gndFlag = WzGround::GNDFLAG_BOARDABLE | WzGround::GNDFLAG_NEVERMOVE;
    wreck->Prop().SetDamageTolerance(0);
    WzGround *distant = flight.AddGround("DISTANT", at + KxVec3(0.0, 0.0, -27.0), {car[0]});
    distant->gndFlag = WzGround::GNDFLAG_BOARDABLE;

    KxArray<WzExistence *> found;
    // SELF is also the vehicle that searches, so its name would appear below if the old content
    // stayed or if the search listed its own caller.
    found.AppendItem(self);  // emptied first
    EXPECT_EQ(KXTRUE, flight.Sim().GetFieldServices().FindNearbyBoardableVehicle(found, *self));
    EXPECT_EQ((std::vector<std::string>{"JEEP", "PARKED"}), Names(found));
    // The assertion stops the test before found[0] is read from a list of the wrong length.
    // Names() sorts a copy, so the order of the kinds has to be checked on the array itself.
    ASSERT_EQ(2, found.GetN());
    EXPECT_EQ(KXTRUE, found[0]->IsAirplane()) << "the airplanes first";

    // From the jeep (radius 3): the parked SELF 20 m away is within 2 * (3 + 10), DISTANT 7 m
    // away within 2 * (3 + 3); PARKED, 36 m away, is not.
    EXPECT_EQ(KXTRUE, flight.Sim().GetFieldServices().FindNearbyBoardableVehicle(found, *jeep));
    EXPECT_EQ((std::vector<std::string>{"DISTANT", "SELF"}), Names(found));

    // REMOTE is 3000 m from SELF and out of reach of everything else. The list still holds the two
    // entries of the jeep's search, so the count of 0 shows that a search without a result empties
    // it too.
    const WzAirplane *remote = flight.Sim().FindAirplaneByName("REMOTE");
    ASSERT_NE(nullptr, remote);
    EXPECT_EQ(KXFALSE, flight.Sim().GetFieldServices().FindNearbyBoardableVehicle(found, *remote));
    EXPECT_EQ(0, found.GetN());
}

// Hostile ground objects whose larger of SAM range (with missiles left) and gun range (with
// rounds left) reaches the infinite line through the two points.
TEST(GroundService, GroundToAirThreatsAlongALine)
{
    // The line runs along x at a height of 1000 m with z = 0. The sites are all at that height as
    // well, so the distance of a site from the line is simply the size of its z.
    const KxVec3 p1(0.0, 1000.0, 0.0), p2(10000.0, 1000.0, 0.0);
    struct Site {
        const char *name;
        KxVec3 pos;
        int iff;
        std::vector<const char *> lines;
    };
    // SAM4KM and SHORTSAM are both 4000 m off, but only the 5000 m range reaches. SAMANDGUN at
    // 1500 m is beyond its 1000 m missiles and within its 2000 m gun, so it counts with 2000.
    // BEYONDEND lies 10 km past p2 but only 100 m from the prolonged line, so it counts. EMPTYSAM,
    // FRIEND and NEUTRAL are 1000 m off, well inside 5000 m, and are left out for their missiles
    // or their side.
    const std::vector<Site> sites = {
        {"SAM4KM", KxVec3(5000.0, 1000.0, 4000.0), 1, {"SAMRANGE 5km", "INITISAM 4", "INITIGUN 0"}},
        {"EMPTYSAM", KxVec3(5000.0, 1000.0, 1000.0), 1, {"SAMRANGE 5km", "INITISAM 0", "INITIGUN 0"}},
        {"FRIEND", KxVec3(5000.0, 1000.0, 1000.0), 0, {"SAMRANGE 5km", "INITISAM 4", "INITIGUN 0"}},
        {"NEUTRAL", KxVec3(5000.0, 1000.0, 1000.0), 8, {"SAMRANGE 5km", "INITISAM 4", "INITIGUN 0"}},
        {"GUN", KxVec3(2000.0, 1000.0, 1500.0), 2, {"GUNRANGE 2km", "INITIGUN 100", "INITISAM 0"}},
        {"SHORTSAM", KxVec3(5000.0, 1000.0, -4000.0), 1, {"SAMRANGE 3km", "INITISAM 4", "INITIGUN 0"}},
        {"SAMANDGUN", KxVec3(7000.0, 1000.0, 1500.0), 1, {"SAMRANGE 1km", "INITISAM 2", "GUNRANGE 2km", "INITIGUN 50"}},
        {"BEYONDEND", KxVec3(20000.0, 1000.0, 100.0), 3, {"SAMRANGE 1km", "INITISAM 1", "INITIGUN 0"}},
        {"UNARMED", KxVec3(5000.0, 1000.0, 10.0), 1, {"INITISAM 0", "INITIGUN 0"}},
    };
    NavFlight flight;
    std::vector<unsigned int> key;
    for (const Site &s : sites) {
        WzGround *g = flight.AddGround(s.name, s.pos, {"HTRADIUS 10m"}, s.iff);
        for (const char *line : s.lines) {
            // The lines are sent one at a time so that a refused one is reported with its site,
            // instead of showing up later as a puzzling difference in the threats.
            ASSERT_EQ(KXOK, g->SendCommand(line)) << s.name << ": " << line;
        }
        // A threat names its object by search key, so the keys are kept parallel to sites and one
        // index serves both.
        key.push_back(g->SearchKey());
    }
    const WzAirplane *air = flight.AddAirplane("ATTACKER", p1, Facing(KxVec3(1.0, 0.0, 0.0)), 10.0, WZFLYING, 0);
    KxArray<WzSimInfo::GndToAirThreat> threat;
    threat.New();  // emptied first
    flight.Sim().GetFieldServices().FindGroundToAirThreat(threat, p1, p2, air);
    // Entries are compared by position, so the threats have to come out in the order in which the
    // sites were added.
    struct Want {
        int site;
        double range;
    } want[] = {{0, 5000.0}, {4, 2000.0}, {6, 2000.0}, {7, 1000.0}};
    // The count is asserted first because the loop reads want with the same index; a longer result
    // would run past its end.
    ASSERT_EQ((long)(sizeof(want) / sizeof(want[0])), threat.GetN());
    for (long i = 0; i < threat.GetN(); ++i) {
        EXPECT_EQ(key[want[i].site], threat[i].gndKey) << sites[want[i].site].name;
        EXPECT_DOUBLE_EQ(want[i].range, threat[i].range) << sites[want[i].site].name;
    }

    // Side 8 is neutral both ways: the NEUTRAL site did not threaten side 0, and here no armed
    // site threatens an airplane of side 8. The four entries of the first search must be gone as
    // well.
    const WzAirplane *neutral = flight.AddAirplane("OBSERVER", p1, Facing(KxVec3(1.0, 0.0, 0.0)), 10.0, WZFLYING, 8);
    flight.Sim().GetFieldServices().FindGroundToAirThreat(threat, p1, p2, neutral);
    EXPECT_EQ(0, threat.GetN()) << "nothing threatens side 8";
}

TEST(GroundService, CarrierRegisterChecksTheIndex)
{
    NavFlight flight;
    WzSimulation &sim = flight.Sim();
    EXPECT_EQ(0, sim.GetFieldServices().GetNumAircraftCarrier());
    EXPECT_EQ(nullptr, sim.GetFieldServices().GetAircraftCarrier(0)) << "no carrier";
    WzGround *cv = flight.AddCarrier("CV1", KxVec3(0.0, 0.0, -8000.0), KxAtt3(0.0, 0.0, 0.0));
    WzGround *ils = flight.AddCarrier("ILS09", KxVec3(-1150.0, 0.0, -40.0), KxAtt3(0.0, 0.0, 0.0));
    EXPECT_EQ(2, sim.GetFieldServices().GetNumAircraftCarrier());
    EXPECT_EQ(cv, sim.GetFieldServices().GetAircraftCarrier(0));
    EXPECT_EQ(ils, sim.GetFieldServices().GetAircraftCarrier(1));
    // The two large values catch an index cut to 32 bits. The low 32 bits of 0x100000000 are 0 and
    // those of -0x7fffffffffffffff are 1, so a shortened index would give a real carrier instead
    // of null.
    for (long long bad : {-1LL, 2LL, 0x100000000LL, -0x7fffffffffffffffLL}) {
        EXPECT_EQ(nullptr, sim.GetFieldServices().GetAircraftCarrier(bad)) << bad;
    }
}

TEST(GroundService, StartPositionInUse)
{
    NavFlight flight;
    WzSimulation &sim = flight.Sim();
    EXPECT_EQ(KXTRUE, sim.GetFieldServices().CheckStartPositionIsAvailable(0, "RWY09_1"));
    WzAirplane *air = flight.AddAirplane("JET", KxVec3(-1100.0, 0.0, 0.0), Facing(KxVec3(1.0, 0.0, 0.0)), 10.0, WZGROUNDSTATIC);
    EXPECT_EQ(KXTRUE, sim.GetFieldServices().CheckStartPositionIsAvailable(0, "RWY09_1")) << "no start position yet";
    // This field is what occupies the position. The same airplane at the same place left RWY09_1
    // available just before.
    air->startPos.Set("RWY09_1");
    EXPECT_EQ(KXFALSE, sim.GetFieldServices().CheckStartPositionIsAvailable(0, "RWY09_1"));
    EXPECT_EQ(KXFALSE, sim.GetFieldServices().CheckStartPositionIsAvailable(7, "RWY09_1")) << "the first argument is not used";
    EXPECT_EQ(KXTRUE, sim.GetFieldServices().CheckStartPositionIsAvailable(0, "rwy09_1")) << "exact comparison";
    // RWY09 is only the beginning of the name in use, and a partial match does not occupy a
    // position.
    EXPECT_EQ(KXTRUE, sim.GetFieldServices().CheckStartPositionIsAvailable(0, "RWY09"));
    // Ground vehicles take start positions too, so the check has to look through both kinds of
    // object.
    WzGround *tank = flight.AddGround("TANK", KxVec3(0.0, 0.0, 75.0), {"HTRADIUS 4m"});
    tank->startPos.Set("RAMP_2");
    EXPECT_EQ(KXFALSE, sim.GetFieldServices().CheckStartPositionIsAvailable(0, "RAMP_2"));
}

// The carrier links of every object: what a carrier lists against what each object says it
// stands on. Each broken link prints one line and makes the answer KXFALSE.
TEST(GroundService, CarrierLinkCheck)
{
    // A link has two halves: the carrier's list and the object's own carrier pointer.
    // NOT_LINKED_BACK has the pointer without the list entry, NOT_SET the entry without the
    // pointer, OTHER_CARRIER both halves but for different ships, and NO_CARRIER_PART a pointer to
    // a ship that has no carrier property.
    enum Break { NONE, NOT_LINKED_BACK, NOT_SET, OTHER_CARRIER, NO_CARRIER_PART };
    // OTHER_CARRIER expects two lines because the mismatch is met twice: from CV1, which lists the
    // object, and from the object, which points to CV2, where it is not listed. The text is
    // compared exactly, so a change of the printed wording has to be repeated here.
    struct Case {
        const char *name;
        bool ground;  // the carried object is a ground vehicle (else an airplane)
        Break fault;
        std::vector<std::string> lines;  // what follows "<kind> <key>[<type>] "
    } cases[] = {
        {"an airplane loaded", false, NONE, {}},
        {"a ground vehicle loaded", true, NONE, {}},
        {"an airplane on a carrier that does not list it", false, NOT_LINKED_BACK, {"is set as on carrier, but the not linked back from the carrier."}},
        {"a listed airplane that thinks it is not on board", false, NOT_SET, {"is linked from a carrier, but aircraft is not set as on carrier."}},
        {"a listed vehicle that thinks it is not on board", true, NOT_SET, {"is linked from a carrier, but ground is not set as on carrier."}},
        {"an airplane listed by one carrier, on another",
         false,
         OTHER_CARRIER,
         {"is not linked to the carrier on which it is supposed to be.", "is set as on carrier, but the not linked back from the carrier."}},
        {"a vehicle listed by one carrier, on another",
         true,
         OTHER_CARRIER,
         {"is not linked to the carrier on which it is supposed to be.", "is set as on carrier, but the not linked back from the carrier."}},
        {"an airplane on a ship without a deck", false, NO_CARRIER_PART, {"is set as on carrier, but the ground object does not have carrier property."}},
        {"a vehicle on a ship without a deck", true, NO_CARRIER_PART, {"is set as on carrier, but the ground object does not have carrier property."}},
    };
    for (const Case &c : cases) {
        NavFlight flight;
        WzSimulation &sim = flight.Sim();
        WzGround *cv1 = flight.AddCarrier("CV1", KxVec3(0.0, 0.0, -8000.0), KxAtt3(0.0, 0.0, 0.0));
        WzGround *cv2 = flight.AddCarrier("CV2", KxVec3(0.0, 0.0, -12000.0), KxAtt3(0.0, 0.0, 0.0));
        WzGround *barge = flight.AddGround("BARGE", KxVec3(3000.0, 0.0, -8000.0), {"HTRADIUS 40m"});
        // Only the base type is kept. The lambdas below cast it back by c.ground without a
        // run-time check, so they must branch on the same flag as the creation here.
        WzExistence *obj;
        if (c.ground) {
            obj = flight.AddGround("JEEP", KxVec3(0.0, 18.0, -8000.0), {"HTRADIUS 3m"});
        } else {
            obj = flight.AddAirplane("JET", KxVec3(0.0, 18.0, -8000.0), KxAtt3(0.0, 0.0, 0.0), 10.0, WZGROUNDSTATIC);
        }
        WzAircraftCarrierProperty &part1 = *cv1->Prop().GetAircraftCarrierProperty();
        // Loading through the carrier sets both halves of the link; the NONE cases pass the check
        // straight after it.
        auto load = [&](WzAircraftCarrierProperty &part) {
            return c.ground ? part.LoadGround(static_cast<WzGround *>(obj), sim.GetLookup())
                            : part.LoadAirplane(static_cast<WzAirplane *>(obj), sim.GetLookup());
        };
        // Changes the object's half only and leaves the carriers' lists alone, which is how the
        // links get broken. A null carrier takes the object off board.
        auto setOn = [&](WzGround *carrier) {
            if (c.ground) {
                static_cast<WzGround *>(obj)->Prop().AfterLoadedOnCarrier(carrier);
            } else {
                static_cast<WzAirplane *>(obj)->Prop().AfterLoadedOnCarrier(carrier);
            }
        };
        switch (c.fault) {
        case NONE:
            ASSERT_EQ(KXTRUE, load(part1)) << c.name;
            break;
        case NOT_LINKED_BACK:
            setOn(cv1);
            break;
        case NOT_SET:
            ASSERT_EQ(KXTRUE, load(part1)) << c.name;
            // The pointer is cleared after loading; in the other order the load would set it again
            // and leave the link whole.
            setOn(nullptr);
            break;
        case OTHER_CARRIER:
            ASSERT_EQ(KXTRUE, load(part1)) << c.name;
            setOn(cv2);
            break;
        case NO_CARRIER_PART:
            setOn(barge);
            break;
        }
        // Created after the scene is set up and just before the check, so that anything printed
        // during the setup stays out of the compared text.
        KxRecordingOutput out;
        EXPECT_EQ(c.lines.empty() ? KXTRUE : KXFALSE, sim.GetFieldServices().TestAircraftCarrierDataIntegrity()) << c.name;
        std::string want;
        // The head names the carried object and not a carrier, so both lines of an OTHER_CARRIER
        // case begin alike.
        const std::string head = std::string(c.ground ? "Ground " : "Aircraft ") + std::to_string(obj->SearchKey()) + "[" + obj->GetIdentifier() + "] ";
        for (const std::string &line : c.lines) {
            want += head + line + "\n";
        }
        EXPECT_EQ(want, out.Take()) << c.name;
        // These are the cases that went through load, so CV1 still lists the object. In the other
        // two no carrier ever listed it, and clearing the pointer below is enough.
        if (c.fault == NOT_SET || c.fault == OTHER_CARRIER || c.fault == NONE) {
            part1.ForceClearLoadedObject();  // the objects go in any order at the end of the flight
        }
        setOn(nullptr);
    }
}

TEST(GroundService, CarrierLinkCheckOfAFlightWithoutCarriers)
{
    NavFlight flight;
    flight.AddAirplane("JET", KxVec3(0.0, 0.0, 0.0), KxAtt3(0.0, 0.0, 0.0), 10.0, WZGROUNDSTATIC);
    flight.AddGround("TANK", KxVec3(0.0, 0.0, 75.0), {"HTRADIUS 4m"});
    // With no carrier and nothing set as on board there is no link to break, so the check has to
    // succeed without printing.
    KxRecordingOutput out;
    EXPECT_EQ(KXTRUE, flight.Sim().GetFieldServices().TestAircraftCarrierDataIntegrity());
    EXPECT_EQ("", out.Take());
}

}  // namespace
