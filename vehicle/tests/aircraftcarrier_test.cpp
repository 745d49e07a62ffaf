/*
 * Exercises the carrier part of a ship property against real airplane and ground properties, with
 * a fake lookup that turns object handles back into them. The first fixture builds the deck
 * polygons and zones in code, and its tests send ship coordinates through the ship's matrix and
 * compare the answers about deck, landing, loading and steering in the world. The second fixture
 * writes small mesh and carrier files to a temporary directory, loads ships from them and reads
 * back the arresting wire lines. Those lines go to one store shared by the carriers, so a drawing
 * pass has to begin before the vertices of a single ship can be checked. A last test feeds hooks
 * straight to the line builder, without a ship or a lookup.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/kxtolerance.h"
#include "base/tests/kxrecordingoutput.h"
#include "app/tests/fakelookup.h"
#include "os/tests/ostest_support.h"
#include "render/wzgl2variablevertexstorage.h"
#include "vehicle/wzaircraftcarrierproperty.h"
#include "vehicle/wzairplaneproperty.h"
#include "vehicle/wzgroundproperty.h"
#include "vehicle/tests/testunits.h"

namespace {

// Handles of the fake lookup for properties the test owns, set as their owners.
WzAirplane *Add(FakeLookup &sim, WzAirplaneProperty &prop, unsigned int key)
{
    // The handle is what the carrier calls take and what OnThisCarrier() returns, so tests compare
    // handles and not property addresses.
    WzAirplane *handle = sim.AddAirplaneProperty(prop, key);
    prop.SetOwner(handle);
    return handle;
}

WzGround *Add(FakeLookup &sim, WzGroundProperty &prop, unsigned int key)
{
    WzGround *handle = sim.AddGroundProperty(prop, key);
    prop.SetOwner(handle);
    return handle;
}

struct Box {  // an axis-aligned rectangle at one height, ship coordinates
    double x0, x1, z0, z1, y;
};

// The corners go round the perimeter, (x0,z0), (x1,z0), (x1,z1), (x0,z1), so the outline does not
// cross itself. Swapping two neighbours would turn the rectangle into a bow tie.
std::vector<KxVec3> Corners(const Box &b)
{
    return {KxVec3(b.x0, b.y, b.z0), KxVec3(b.x1, b.y, b.z0), KxVec3(b.x1, b.y, b.z1), KxVec3(b.x0, b.y, b.z1)};
}

// The function returns void because ASSERT_FALSE needs that. A failed ASSERT leaves this helper
// and not the calling test, which goes on with the polygon missing.
void AddPolygon(KxShell &shell, const std::vector<KxVec3> &corners, const KxVec3 &normal)
{
    const KxShell::PolygonHandle plHd = shell.AddPolygonVertexH((int)corners.size(), corners.data());
    ASSERT_FALSE(plHd == KxShell::PolygonHandle());
    shell.SetNormalOfPolygon(plHd, normal);
}

// Copies the corners into the array type that SetArrester() and SetCatapult() are given, keeping
// their order.
KxArray<KxVec3> Outline(const std::vector<KxVec3> &corners)
{
    KxArray<KxVec3> out;
    for (const KxVec3 &c : corners) {
        out.AppendItem(c);
    }
    return out;
}

// The flight deck 30 m wide and 240 m long at 18 m, the wire zone across its rear part, the
// catapult along the bow.
const Box flightDeck = {-15.0, 15.0, -120.0, 120.0, 18.0};
// Both zones lie wholly inside the flight deck and are 100 m apart along z (-60 to 40), so a point
// can be on the deck and in neither zone.
const Box wireZone = {-10.0, 10.0, -100.0, -60.0, 18.0};
const Box catapultZone = {-3.0, 3.0, 40.0, 100.0, 18.0};

// A ship with a carrier part built in code, placed off the origin and turned, whose
// objects are reached through the test resolver.
class CarrierTest : public ::testing::Test {
protected:
    // The deck must exist before a test uses carrier, which is null until MakeDeck() has run.
    void SetUp() override
    {
        ASSERT_EQ(KXOK, ship.SendCommand("IDENTIFY CARRIER"));
        ASSERT_EQ(KXOK, ship.SendCommand("STRENGTH 100"));
        // The radius limits how far from the ship the zone checks reach. The farthest zone corner,
        // (10, 18, -100), is about 102 m from the centre, so 200 m covers both zones.
        ASSERT_EQ(KXOK, ship.SendCommand("HTRADIUS 200m"));
        shipObject = Add(sim, ship, 77);
        MakeDeck({{Corners(flightDeck), KxVec3(0.0, 1.0, 0.0)}});
        // With an offset and a 30 degree heading, ship and world coordinates differ, so a check
        // that mixes them up gives a wrong result instead of passing by chance.
        ship.SetPositionAndAttitude(KxVec3(500.0, 0.0, -300.0), KxAtt3(30.0 * deg, 0.0, 0.0));
    }

    // A new carrier part on the ship with these deck polygons (in mesh order) and the zones.
    void MakeDeck(const std::vector<std::pair<std::vector<KxVec3>, KxVec3>> &polygons)
    {
        // The ship takes ownership in SetAircraftCarrierProperty() and drops the part it had. A
        // test that calls MakeDeck() again must therefore use carrier afresh and keep no older
        // pointer to the part.
        WzAircraftCarrierProperty *part = new WzAircraftCarrierProperty;
        for (const auto &p : polygons) {
            AddPolygon(part->GetDeckShell(), p.first, p.second);
        }
        // Preparation comes after the last polygon, since it works on the finished shell: it
        // normalises the normals and fills in a missing one.
        ASSERT_EQ(KXOK, part->PrepareDeckShell());
        part->SetArrester(Outline(Corners(wireZone)));
        part->SetCatapult(Outline(Corners(catapultZone)));
        ship.SetAircraftCarrierProperty(part);
        carrier = part;
    }

    // The last argument 1.0 makes the matrix apply the ship's position as well as its rotation.
    // The result holds for the ship's present pose, so call this after moving the ship.
    KxVec3 World(const KxVec3 &local) const
    {
        KxVec3 w;
        ship.GetMatrix().Mul(w, local, 1.0);
        return w;
    }
    // Inverse of World() for the same pose. An object fixed to the deck keeps the same Local()
    // result while the ship moves.
    KxVec3 Local(const KxVec3 &world) const
    {
        KxVec3 l;
        ship.GetInverseMatrix().Mul(l, world, 1.0);
        return l;
    }
    // Turns a direction by the attitude alone. Using World() here would add the ship's position to
    // the vector.
    KxVec3 ShipDirection(const KxVec3 &local) const
    {
        KxVec3 w;
        ship.GetAttitude().Mul(w, local);
        return w;
    }

    // Members are destroyed in reverse order, so the ship goes before the lookup that holds its
    // handle.
    FakeLookup sim;
    WzGroundProperty ship;
    WzGround *shipObject = nullptr;
    WzAircraftCarrierProperty *carrier = nullptr;  // owned by ship
};

void ExpectNear(const KxVec3 &expected, const KxVec3 &actual, double tol, const std::string &what)
{
    EXPECT_NEAR(expected.x, actual.x, tol) << what;
    EXPECT_NEAR(expected.y, actual.y, tol) << what;
    EXPECT_NEAR(expected.z, actual.z, tol) << what;
}

// Checks the deck query by world point and by ship point on the same cases. The deck edge counts
// as deck: x = 15.0 is on it, 15.01 is not.
TEST_F(CarrierTest, DeckHeightAndNormalUnderAPoint)
{
    struct Case {
        const char *what;
        KxVec3 local;  // the point, ship coordinates
        KxAtt3 shipAttitude;
        bool onDeck;
    };
    const Case cases[] = {
        {"middle of the deck", KxVec3(0.0, 30.0, 0.0), KxAtt3(30.0 * deg, 0.0, 0.0), true},
        {"below the deck, height ignored", KxVec3(5.0, 2.0, -50.0), KxAtt3(30.0 * deg, 0.0, 0.0), true},
        {"exactly on the side edge", KxVec3(15.0, 25.0, 10.0), KxAtt3(30.0 * deg, 0.0, 0.0), true},
        {"exactly on a corner", KxVec3(-15.0, 25.0, 120.0), KxAtt3(30.0 * deg, 0.0, 0.0), true},
        {"just off the side", KxVec3(15.01, 25.0, 10.0), KxAtt3(30.0 * deg, 0.0, 0.0), false},
        {"beyond the bow", KxVec3(0.0, 25.0, 121.0), KxAtt3(30.0 * deg, 0.0, 0.0), false},
        {"ship rolled and pitched", KxVec3(8.0, 30.0, 40.0), KxAtt3(-70.0 * deg, 2.0 * deg, 5.0 * deg), true},
    };
    for (const Case &c : cases) {
        ship.SetAttitude(c.shipAttitude);
        // Taken after SetAttitude(), because the same ship point has another world position in
        // each attitude. IsOnDeckLocal() gets the unconverted point and must agree.
        const KxVec3 point = World(c.local);
        EXPECT_EQ(c.onDeck ? KXTRUE : KXFALSE, carrier->IsOnDeck(point)) << c.what;
        EXPECT_EQ(c.onDeck ? KXTRUE : KXFALSE, carrier->IsOnDeckLocal(c.local)) << c.what;
        KxVec3 normal;
        const double height = carrier->GetDeckHeightAndNormal(normal, point);
        if (c.onDeck) {
            // The deck point straight below in ship axes, seen in the world.
            const KxVec3 deckPoint = World(KxVec3(c.local.x, flightDeck.y, c.local.z));
            // The height returned is a world height with KxTolerance added, so for a level ship at
            // y = 0 it is 18 + KxTolerance. With the ship rolled and pitched it also depends on
            // where on the deck the point lies.
            EXPECT_NEAR(deckPoint.y + KxTolerance, height, 1e-9) << c.what;
            ExpectNear(ShipDirection(KxVec3(0.0, 1.0, 0.0)), normal, 1e-12, c.what);
        } else {
            // Off the deck the result is exactly 0 with a +Y normal. Since 0 can also be a real
            // height, callers need IsOnDeck() to tell the two apart.
            EXPECT_EQ(0.0, height) << c.what;
            ExpectNear(KxVec3(0.0, 1.0, 0.0), normal, 0.0, c.what);
        }
    }
}

TEST_F(CarrierTest, FirstPolygonMeetingTheVerticalGivesTheHeight)
{
    // In mesh order: a wall standing across the deck (seen from above it is a line), a raised
    // platform, the flight deck under both, and a sloped ramp at the stern.
    const std::vector<KxVec3> wall = {KxVec3(-5.0, 0.0, 0.0), KxVec3(5.0, 0.0, 0.0), KxVec3(5.0, 30.0, 0.0), KxVec3(-5.0, 30.0, 0.0)};
    // The platform stands before the flight deck in the mesh and covers part of it, so points
    // above it must give 25 and not 18.
    const Box platform = {-4.0, 4.0, -4.0, 4.0, 25.0};
    // The ramp rises 10 m over 20 m towards the stern, so z = -140 gives 18 + 5 = 23. The normal
    // (0, 2, 1) is perpendicular to the slope (0, 10, -20), as 20 - 20 = 0.
    const std::vector<KxVec3> ramp = {KxVec3(-15.0, 18.0, -130.0), KxVec3(15.0, 18.0, -130.0), KxVec3(15.0, 28.0, -150.0), KxVec3(-15.0, 28.0, -150.0)};
    KxVec3 rampNormal(0.0, 2.0, 1.0);
    rampNormal.Normalize();
    MakeDeck({{wall, KxVec3(0.0, 0.0, 1.0)},
              {Corners(platform), KxVec3(0.0, 0.0, 0.0)},    // no normal: taken as +Y
              {Corners(flightDeck), KxVec3(0.0, 3.0, 0.0)},  // normalised when prepared
              {ramp, rampNormal}});
    // An unturned ship at the origin makes ship and world coordinates equal, so the cases below
    // pass their points without World().
    ship.SetPositionAndAttitude(KxVec3(0.0, 0.0, 0.0), KxAtt3(0.0, 0.0, 0.0));

    struct Case {
        const char *what;
        KxVec3 point;
        double height;
        KxVec3 normal;
    };
    // A point on the wall's line, z = 0, must fall through to the next polygon below it, although
    // the wall comes first. At x = 1 that is the platform; at x = 4.5, past the platform's edge at
    // 4, it is the flight deck.
    const Case cases[] = {
        {"on the wall's line, over the platform", KxVec3(1.0, 50.0, 0.0), 25.0, KxVec3(0.0, 1.0, 0.0)},
        {"over the platform only", KxVec3(3.0, 50.0, 3.0), 25.0, KxVec3(0.0, 1.0, 0.0)},
        {"on the wall's line, past the platform", KxVec3(4.5, 50.0, 0.0), 18.0, KxVec3(0.0, 1.0, 0.0)},
        {"the flight deck", KxVec3(10.0, 50.0, 50.0), 18.0, KxVec3(0.0, 1.0, 0.0)},
        {"half-way up the ramp", KxVec3(0.0, 50.0, -140.0), 23.0, rampNormal},
    };
    for (const Case &c : cases) {
        KxVec3 normal;
        EXPECT_NEAR(c.height + KxTolerance, carrier->GetDeckHeightAndNormal(normal, c.point), 1e-9) << c.what;
        ExpectNear(c.normal, normal, 1e-12, c.what);
    }
}

// Zone membership ignores height but leaves out the outline: x = 10 is the wire zone's side and z
// = 100 the catapult's end, and neither counts.
TEST_F(CarrierTest, ZonesCountOnlyStrictlyInsideOnALiveShipInReach)
{
    struct Case {
        const char *what;
        KxVec3 local;
        KXBOOL arrester, catapult;
    };
    const Case cases[] = {
        {"inside the wire zone, any height", KxVec3(0.0, 40.0, -80.0), KXTRUE, KXFALSE},
        {"on the wire zone's outline", KxVec3(10.0, 18.0, -80.0), KXFALSE, KXFALSE},
        {"on the catapult", KxVec3(1.0, 18.0, 70.0), KXFALSE, KXTRUE},
        {"on the catapult's end line", KxVec3(0.0, 18.0, 100.0), KXFALSE, KXFALSE},
        {"on the deck between them", KxVec3(0.0, 18.0, 0.0), KXFALSE, KXFALSE},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.arrester, carrier->IsOnArrester(World(c.local))) << c.what;
        EXPECT_EQ(c.catapult, carrier->IsOnCatapult(World(c.local))) << c.what;
    }
    // The deck counts its edge, the zones do not.
    EXPECT_EQ(KXTRUE, carrier->IsOnDeck(World(KxVec3(15.0, 18.0, -80.0))));

    ASSERT_EQ(KXOK, ship.SendCommand("HTRADIUS 70m"));  // the catapult's middle is 70 m from the ship's centre
    // This point was on the catapult with the 200 m radius. It is now out of reach, since sqrt(1 +
    // 70 * 70) is about 70.007 even before its height is counted, while the point at z = 50 is
    // about 53 m away and still counts.
    EXPECT_EQ(KXFALSE, carrier->IsOnCatapult(World(KxVec3(1.0, 18.0, 70.0))));
    EXPECT_EQ(KXTRUE, carrier->IsOnCatapult(World(KxVec3(1.0, 18.0, 50.0))));
    // Repeats the check that has just succeeded, so the ship's state is the one thing that
    // changed.
    ship.SetState(WZGNDDEAD);
    EXPECT_EQ(KXFALSE, carrier->IsOnCatapult(World(KxVec3(1.0, 18.0, 50.0))));
}

TEST_F(CarrierTest, TouchDownNeedsAWheelAtTheDeckComingFromAbove)
{
    // One tolerance comes from the deck height query, which returns 18 + KxTolerance, and the
    // second is the margin for touching. The parentheses fix the order of rounding, because the
    // level roll case sits exactly on this limit.
    const double d = (flightDeck.y + KxTolerance) + KxTolerance;  // the touch-down height
    struct Case {
        const char *what;
        double previousY, currentY;
        double gearY[3];
        double z;  // along the deck
        KXBOOL landed;
    };
    // A landing needs three things together: the previous position not below the touch-down
    // height, no climb from previous to current, and at least one wheel at or under that height.
    // Equal heights pass, which keeps a level roll on the deck. The case at z = 130 is beyond the
    // deck's end at 120.
    const Case cases[] = {
        {"main wheels on the deck", 20.0, 19.6, {d, d, d + 0.5}, 0.0, KXTRUE},
        {"one wheel a little into it", 20.0, 19.6, {d + 0.2, d - 0.1, d + 0.5}, 0.0, KXTRUE},
        {"level roll, previous at the touch-down height", d, d, {d, d, d}, 0.0, KXTRUE},
        {"every wheel above", 20.0, 19.6, {d + 0.01, d + 0.2, d + 0.5}, 0.0, KXFALSE},
        {"previous below the deck", d - 0.01, d - 0.02, {d - 2.0, d - 2.0, d - 2.0}, 0.0, KXFALSE},
        {"climbing", 19.5, 19.6, {d, d, d}, 0.0, KXFALSE},
        {"off the deck", 20.0, 19.6, {d, d, d}, 130.0, KXFALSE},
    };
    ship.SetAttitude(KxAtt3(0.0, 0.0, 0.0));  // heights in ship and world agree
    for (const Case &c : cases) {
        // The previous position lies 1 m behind the current one, so the airplane travels forward
        // along the deck.
        const KxVec3 previous = World(KxVec3(0.0, c.previousY, c.z - 1.0));
        const KxVec3 current = World(KxVec3(0.0, c.currentY, c.z));
        const KxVec3 g1 = World(KxVec3(-2.0, c.gearY[0], c.z));
        const KxVec3 g2 = World(KxVec3(2.0, c.gearY[1], c.z));
        const KxVec3 g3 = World(KxVec3(0.0, c.gearY[2], c.z + 5.0));
        EXPECT_EQ(c.landed, carrier->LandedOnTheDeck(previous, current, g1, g2, g3)) << c.what;
    }
}

// Loading subtracts the ship's velocity and unloading adds it back. An airplane slower than half
// the ship's speed is set to rest on the deck instead: 7 is under 7.5 and gives 0, while exactly
// 7.5 is not under it and gives 7.5 - 15 = -7.5.
TEST_F(CarrierTest, AnAirplaneKeepsItsVelocityRelativeToTheShip)
{
    struct Case {
        const char *what;
        double shipSpeed, airplaneSpeed;  // m/s along the ship's forward axis
        double relative;                  // m/s along it after loading
    };
    const Case cases[] = {
        {"landing faster than the ship", 15.0, 20.0, 5.0},
        {"taxiing slower than half the ship's speed", 15.0, 7.0, 0.0},
        {"at exactly half the ship's speed", 15.0, 7.5, -7.5},
        {"on a ship at rest", 0.0, 7.0, 7.0},
    };
    for (const Case &c : cases) {
        // A new airplane for each case under the same key. The unloading at the end of the loop
        // takes its handle off the ship before the property is destroyed.
        WzAirplaneProperty airplane;
        WzAirplane *object = Add(sim, airplane, 5);
        // The ship's velocity is set in ship axes and the airplane's in world axes, hence the
        // conversion of the forward axis.
        ship.SetRelativeVelocity(KxVec3(0.0, 0.0, c.shipSpeed));
        const KxVec3 forward = ShipDirection(KxVec3(0.0, 0.0, 1.0));
        airplane.SetVelocity(forward * c.airplaneSpeed);

        ASSERT_EQ(KXTRUE, carrier->LoadAirplane(object, sim)) << c.what;
        EXPECT_EQ(shipObject, airplane.OnThisCarrier()) << c.what;
        EXPECT_EQ(KXTRUE, carrier->IsAirplaneLoaded(object)) << c.what;
        // The velocity is read after this refused call, so the check also shows that a second load
        // does not subtract the ship's speed again.
        EXPECT_EQ(KXFALSE, carrier->LoadAirplane(object, sim)) << c.what << ": loaded twice";
        KxVec3 v;
        airplane.GetVelocity(v);
        ExpectNear(forward * c.relative, v, 1e-12, c.what);

        airplane.SetVelocity(forward * 2.0);  // rolling forward on the deck
        ASSERT_EQ(KXTRUE, carrier->UnloadAirplane(object, sim)) << c.what;
        airplane.GetVelocity(v);
        // With the ship at 15 m/s, an airplane rolling at 2 m/s over the deck leaves with 17 m/s
        // in the world.
        ExpectNear(forward * (2.0 + c.shipSpeed), v, 1e-12, c.what);
        EXPECT_EQ(nullptr, airplane.OnThisCarrier()) << c.what;
        EXPECT_EQ(WZFLYING, airplane.GetFlightState()) << c.what;
        EXPECT_EQ(KXFALSE, carrier->UnloadAirplane(object, sim)) << c.what << ": not carried any more";
    }
}

// Loading onto a second carrier takes the airplane off the first, so it is never in both lists.
// The airplane left behind moves up to index 0.
TEST_F(CarrierTest, AnAirplaneMovesFromOneDeckToTheNext)
{
    WzGroundProperty other;
    ASSERT_EQ(KXOK, other.SendCommand("STRENGTH 100"));
    WzGround *otherObject = Add(sim, other, 78);
    WzAircraftCarrierProperty *otherCarrier = new WzAircraftCarrierProperty;
    other.SetAircraftCarrierProperty(otherCarrier);

    WzAirplaneProperty first, second;
    WzAirplane *a = Add(sim, first, 1);
    WzAirplane *b = Add(sim, second, 2);
    ASSERT_EQ(KXTRUE, otherCarrier->LoadAirplane(a, sim));
    ASSERT_EQ(KXTRUE, otherCarrier->LoadAirplane(b, sim));
    EXPECT_EQ(otherObject, first.OnThisCarrier());

    ASSERT_EQ(KXTRUE, carrier->LoadAirplane(a, sim));
    EXPECT_EQ(shipObject, first.OnThisCarrier());
    EXPECT_EQ(KXFALSE, otherCarrier->IsAirplaneLoaded(a));
    ASSERT_EQ(1, otherCarrier->GetNumAirplaneLoaded());
    EXPECT_EQ(b, otherCarrier->GetAirplaneLoaded(0));
}

TEST_F(CarrierTest, GroundObjectsAreCarriedOnceAndNeverInACircle)
{
    // Collects the messages printed from here on. Take() returns the text and empties it, so each
    // check sees what was printed since the last one.
    KxRecordingOutput out;
    WzGroundProperty truck[3], escort;
    WzGround *t[3];
    const char *const name[3] = {"IDENTIFY TRUCK0", "IDENTIFY TRUCK1", "IDENTIFY TRUCK2"};
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(KXOK, truck[i].SendCommand(name[i]));
        t[i] = Add(sim, truck[i], 100 + i);
    }
    ASSERT_EQ(KXOK, escort.SendCommand("IDENTIFY ESCORT"));
    WzGround *e = Add(sim, escort, 200);
    WzAircraftCarrierProperty *escortDeck = new WzAircraftCarrierProperty;
    escort.SetAircraftCarrierProperty(escortDeck);

    // This refusal, like those for a circle further down, prints nothing. Loading or unloading the
    // wrong object does print an error.
    EXPECT_EQ(KXFALSE, carrier->LoadGround(shipObject, sim)) << "the ship itself";
    for (WzGround *g : t) {
        ASSERT_EQ(KXTRUE, carrier->LoadGround(g, sim));
        EXPECT_EQ(shipObject, sim.GetGroundProperty(g)->OnThisCarrier());
    }
    EXPECT_EQ("", out.Take());
    EXPECT_EQ(KXFALSE, carrier->LoadGround(t[1], sim));
    // The message names the object by its IDENTIFY text and its lookup key, 100 + 1 for the second
    // truck.
    EXPECT_EQ("Error!  WzAircraftCarrierProperty::LoadGround()\n  [TRUCK1](101) is already loaded.\n", out.Take());

    // The escort carries the ship, so the ship cannot carry the escort, nor can a truck on
    // the ship's deck carry it.
    ASSERT_EQ(KXTRUE, escortDeck->LoadGround(shipObject, sim));
    EXPECT_EQ(KXFALSE, carrier->LoadGround(e, sim));
    WzAircraftCarrierProperty *truckDeck = new WzAircraftCarrierProperty;
    truck[0].SetAircraftCarrierProperty(truckDeck);
    // The circle check has to follow the whole chain: truck 0 is on the ship and the ship is on
    // the escort, so truck 0 can take neither of them.
    EXPECT_EQ(KXFALSE, truckDeck->LoadGround(e, sim));
    EXPECT_EQ(KXFALSE, truckDeck->LoadGround(shipObject, sim));
    EXPECT_EQ("", out.Take());

    // Unloading puts the last in the place of the one taken off.
    ASSERT_EQ(KXTRUE, carrier->UnloadGround(t[0], sim));
    EXPECT_EQ(nullptr, truck[0].OnThisCarrier());
    ASSERT_EQ(2, carrier->GetNumGroundLoaded());
    // The list was t0, t1, t2. Taking off t0 moves t2 into index 0 and leaves t1 where it was, so
    // indices do not stay valid across an unload.
    EXPECT_EQ(t[2], carrier->GetGroundLoaded(0));
    EXPECT_EQ(t[1], carrier->GetGroundLoaded(1));
    EXPECT_EQ(KXFALSE, carrier->UnloadGround(t[0], sim));
    EXPECT_EQ("Error!  WzAircraftCarrierProperty::UnloadGround()\n  [TRUCK0](100) is not loaded.\n", out.Take());

    // Empties the carrier's list and nothing else, so the trucks go on naming the ship as their
    // carrier. Whoever calls it has to deal with that link.
    carrier->ForceClearLoadedObject();
    EXPECT_EQ(0, carrier->GetNumGroundLoaded());
    EXPECT_EQ(shipObject, truck[1].OnThisCarrier()) << "the objects are not touched";
}

TEST_F(CarrierTest, CarriedObjectsAndTheILSMoveWithTheShip)
{
    WzAirplaneProperty parked, replayed;
    WzAirplane *p = Add(sim, parked, 1);
    WzAirplane *r = Add(sim, replayed, 2);
    WzGroundProperty truck, jeep;
    WzGround *t = Add(sim, truck, 10);
    WzGround *j = Add(sim, jeep, 11);
    WzAircraftCarrierProperty *truckDeck = new WzAircraftCarrierProperty;
    truck.SetAircraftCarrierProperty(truckDeck);  // the jeep rides on the truck

    // The parts of the pose to be kept are written in ship coordinates. The vehicles are placed
    // through World() before loading, and the same numbers are expected again after the ship has
    // moved.
    const KxVec3 parkedLocal(4.0, 20.5, -30.0), truckLocal(-8.0, 19.0, 60.0), jeepLocal(-8.0, 21.0, 61.0);
    parked.SetPositionAndAttitude(World(parkedLocal), KxAtt3(ship.GetAttitude().h() + 0.5, 0.05, 0.0));
    replayed.SetPositionAndAttitude(World(parkedLocal), ship.GetAttitude());
    truck.SetPositionAndAttitude(World(truckLocal), ship.GetAttitude());
    jeep.SetPositionAndAttitude(World(jeepLocal), KxAtt3(ship.GetAttitude().h() - 1.0, 0.0, 0.0));
    ASSERT_EQ(KXTRUE, carrier->LoadAirplane(p, sim));
    ASSERT_EQ(KXTRUE, carrier->LoadAirplane(r, sim));
    ASSERT_EQ(KXTRUE, carrier->LoadGround(t, sim));
    // The jeep is in the truck's list and not in the ship's, so it can follow the ship only if
    // moving the truck passes the move on.
    ASSERT_EQ(KXTRUE, truckDeck->LoadGround(j, sim));
    // An airplane playing a record takes its position from that record, so the carrier must leave
    // it alone although it is loaded.
    FakeLookup::Vehicle(r).playingRecord = KXTRUE;
    // Heading in ship axes, found as the difference of two converted points. The subtraction
    // cancels the ship's position, so the vector can be compared across moves.
    const KxVec3 parkedForward = Local(parked.GetPosition() + parked.GetAttitude().GetForwardVector()) - parkedLocal;
    const KxVec3 jeepForward = Local(jeep.GetPosition() + jeep.GetAttitude().GetForwardVector()) - jeepLocal;
    const KxVec3 replayedAt = replayed.GetPosition();
    carrier->SetLocalILS(KxVec3(0.0, 18.0, -110.0), KxAtt3(M_PI, 3.0 * deg, 0.0), 20000.0);

    // A move with the whole of a turn, and a move of the position alone.
    ship.SetPositionAndAttitude(KxVec3(620.0, 1.0, -250.0), KxAtt3(75.0 * deg, 1.0 * deg, -2.0 * deg));
    // The attitude stays as set just before, so this checks that a change of position alone also
    // carries the objects along.
    ship.SetPosition(KxVec3(640.0, 0.0, -240.0));

    ExpectNear(parkedLocal, Local(parked.GetPosition()), 1e-9, "parked airplane");
    ExpectNear(parkedForward, Local(parked.GetPosition() + parked.GetAttitude().GetForwardVector()) - parkedLocal, 1e-9, "its heading");
    KxVec3 parkedOrigin;
    // The matrix must take the airplane's own origin to its new position. A stale matrix would
    // still give the old place although GetPosition() is right.
    parked.GetMatrix().Mul(parkedOrigin, KxVec3(0.0, 0.0, 0.0), 1.0);
    ExpectNear(parked.GetPosition(), parkedOrigin, 1e-9, "its matrix follows");
    ExpectNear(truckLocal, Local(truck.GetPosition()), 1e-9, "truck");
    ExpectNear(jeepLocal, Local(jeep.GetPosition()), 1e-9, "jeep on the truck");
    ExpectNear(jeepForward, Local(jeep.GetPosition() + jeep.GetAttitude().GetForwardVector()) - jeepLocal, 1e-9, "the jeep's heading");
    ExpectNear(replayedAt, replayed.GetPosition(), 0.0, "a replayed airplane stays where its record puts it");
    // Counts one move for each of the two ship moves, and none for the replayed airplane.
    EXPECT_EQ(2, FakeLookup::Vehicle(p).movedWithCarrier);
    EXPECT_EQ(0, FakeLookup::Vehicle(r).movedWithCarrier);

    KxVec3 ilsPos;
    KxAtt3 ilsAtt;
    carrier->GetILS()->GetLandingPositionAndAttitude(ilsPos, ilsAtt);
    // The ILS was set once in ship coordinates before the moves, so its world position and axis
    // must have been worked out again from the ship's new pose.
    ExpectNear(World(KxVec3(0.0, 18.0, -110.0)), ilsPos, 1e-9, "ILS touch-down point");
    ExpectNear(ShipDirection(KxAtt3(M_PI, 3.0 * deg, 0.0).GetForwardVector()), ilsAtt.GetForwardVector(), 1e-9, "ILS approach axis");
    EXPECT_DOUBLE_EQ(20000.0, carrier->GetILS()->GetRange());
}

// State 0 is cruising and state 1 turning about. The time limits in both loops end the test if the
// state never changes.
TEST_F(CarrierTest, AShipWithoutAPathCruisesAndTurnsAbout)
{
    ASSERT_EQ(KXOK, ship.SendCommand("MAXSPEED 12m/s"));
    ASSERT_EQ(KXOK, ship.SendCommand("MAXROTAT 1deg"));
    // A step of 0.5 is exact in binary, so 1200 steps add up to exactly 600 s. A step such as 0.1
    // would gather rounding error and could shift the start of the turn.
    const double dt = 0.5, heading0 = ship.GetAttitude().h();
    double t = 0.0;
    while (carrier->GetManeuverState() == 0 && t < 700.0) {
        ASSERT_EQ(KXOK, carrier->Maneuver(dt));
        t += dt;
        ExpectNear(KxVec3(0.0, 0.0, 12.0), ship.GetRelativeVelocity(), 0.0, "cruising speed");
    }
    EXPECT_DOUBLE_EQ(600.0, t) << "the first turn starts after 600 s";
    // From a heading of 30 degrees the target is 210, compared as it stands and not wrapped to
    // -150.
    EXPECT_NEAR(heading0 + M_PI, carrier->GetManeuverTargetHeading(), 1e-12);
    EXPECT_NEAR(1.0 * deg, ship.GetRotation(), 1e-12);

    // The ground motion step turns the ship at its turn rate; the turn ends within one and
    // a half steps of the opposite heading.
    while (carrier->GetManeuverState() == 1 && t < 1000.0) {
        // Maneuver() sets the rotation rate but does not turn the ship, so the test does the
        // turning. At 1 degree per second a step is 0.5 degrees, and the half turn takes about 180
        // s, well inside the limit of 1000.
        ship.SetAttitude(KxAtt3(ship.GetAttitude().h() + ship.GetRotation() * dt, 0.0, 0.0));
        ASSERT_EQ(KXOK, carrier->Maneuver(dt));
        t += dt;
    }
    EXPECT_EQ(0, carrier->GetManeuverState());
    EXPECT_NEAR(heading0 + M_PI, ship.GetAttitude().h(), 1.5 * dt * 1.0 * deg + 1e-12);
    EXPECT_EQ(0.0, ship.GetRotation());
    // The cruise timer is full again at the end of the turn, ready for the next leg.
    EXPECT_DOUBLE_EQ(600.0, carrier->GetManeuverTimer());
}

TEST_F(CarrierTest, AShipThatCannotTurnKeepsTurningOnTheSpot)
{
    ASSERT_EQ(KXOK, ship.SendCommand("MAXSPEED 12m/s"));
    ASSERT_EQ(KXOK, ship.SendCommand("MAXROTAT 0deg"));
    const double heading0 = ship.GetAttitude().h();
    // 600 steps of 1 s use up the cruise and the other 60 fall in the turn. With a turn rate of 0
    // the target is never reached, so the ship stays in state 1 with its heading unchanged.
    for (int i = 0; i < 660; ++i) {
        ASSERT_EQ(KXOK, carrier->Maneuver(1.0));
    }
    EXPECT_EQ(1, carrier->GetManeuverState());
    EXPECT_EQ(0.0, ship.GetRotation());
    EXPECT_EQ(heading0, ship.GetAttitude().h());
}

// The part belongs to one ship and points back to it as its owner, so copying or assigning the
// property must not share the pointer, or two ships would own one part.
TEST_F(CarrierTest, ACopiedShipPropertyHasNoCarrierPart)
{
    WzGroundProperty copy(ship);
    EXPECT_EQ(KXFALSE, copy.IsAircraftCarrier());
    EXPECT_EQ(nullptr, copy.GetAircraftCarrierProperty());
    WzGroundProperty assigned;
    assigned.SetAircraftCarrierProperty(new WzAircraftCarrierProperty);
    assigned = ship;
    EXPECT_EQ(KXFALSE, assigned.IsAircraftCarrier()) << "the part it had is deleted, the ship's not shared";
    ASSERT_EQ(KXTRUE, ship.IsAircraftCarrier());
    EXPECT_EQ(&ship, ship.GetAircraftCarrierProperty()->GetOwner());
    // Initialize() drops the part too, so the fixture's carrier pointer must not be used after
    // this.
    ship.Initialize();
    EXPECT_EQ(KXFALSE, ship.IsAircraftCarrier());
}

}  // namespace

namespace {

// Ships loaded from a carrier file whose wire runs from (-15, 20, -40) to (15, 20, -40) in
// ship coordinates, and default airplanes placed by where their hook is.
class ArrestingWireTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One four-cornered face serves as deck, wire zone and catapult alike. It ends at z = -60
        // while the wire is at z = -40, so the lines drawn do not come from the zone.
        const char *zone = "SURF\nV -10 18 -100\nV 10 18 -100\nV 10 18 -60\nV -10 18 -60\nF\nV 0 1 2 3\nE\n";
        for (const char *mesh : {"deck.srf", "wire.srf", "cat.srf"}) {
            KxTestWriteFile(dir.Join(mesh), zone);
        }
        KxTestWriteFile(dir.Join("wired.car"), "deck.srf\nwire.srf\ncat.srf\nnobridge.dnm\nARRESTINGWIRE -15m 20m -40m 15m 20m -40m\n");
        // The same ship without the ARRESTINGWIRE line, for the case of a carrier that has no
        // wire.
        KxTestWriteFile(dir.Join("plain.car"), "deck.srf\nwire.srf\ncat.srf\nnobridge.dnm\n");
    }
    // Loads the part, registers the ship and then places it. The missing bridge model does not
    // make loading fail; its messages go to the local recorder, and other output is recorded again
    // as before once this returns.
    void LoadShip(WzGroundProperty &ship, const char *file, unsigned int key, const KxVec3 &pos, double heading)
    {
        KxWString base, name;
        base.SetUTF8String(dir.Path().c_str());
        name.SetUTF8String(dir.Join(file).c_str());
        KxRecordingOutput quiet;  // the bridge model is missing
        ASSERT_EQ(KXOK, ship.LoadAircraftCarrierProperty(base.Txt(), name.Txt()));
        Add(sim, ship, key);
        ship.SetPositionAndAttitude(pos, KxAtt3(heading, 0.0, 0.0));
    }
    // Reads the store shared by the carriers, three floats for each vertex. Two vertices in a row
    // make one line.
    static std::vector<KxVec3> Drawn(void)
    {
        const WzGL2VariableVertexStorage &store = WzAircraftCarrierProperty::GetArrestingWireStore();
        std::vector<KxVec3> v;
        for (int i = 0; i < store.GetNumVertex(); ++i) {
            const float *p = store.GetVertexArray() + 3 * i;
            v.push_back(KxVec3(p[0], p[1], p[2]));
        }
        return v;
    }
    static void ExpectLines(const std::vector<KxVec3> &expected, const std::string &what)
    {
        const std::vector<KxVec3> drawn = Drawn();
        // An ASSERT, because the loop below indexes drawn by the expected count.
        ASSERT_EQ(expected.size(), drawn.size()) << what;
        for (size_t i = 0; i < expected.size(); ++i) {
            // The store holds floats, which near 2000 are about 0.0001 apart, so the tolerance is
            // wider than in the tests on doubles.
            ExpectNear(expected[i], drawn[i], 1e-3, what + ", vertex " + std::to_string(i));
        }
    }

    KxTestDir dir;
    FakeLookup sim;
};

TEST_F(ArrestingWireTest, TheWireFollowsTheShip)
{
    // At heading 0 the wire is just shifted: 1000 - 15 = 985 and 2000 - 40 = 1960. At a quarter
    // turn the ship's +z points along world -x and its +x along world +z, so (-15, -40) becomes
    // (1000 + 40, 2000 - 15).
    const struct {
        double heading;
        std::vector<KxVec3> line;
    } cases[] = {
        {0.0, {KxVec3(985.0, 20.0, 1960.0), KxVec3(1015.0, 20.0, 1960.0)}},
        {M_PI / 2, {KxVec3(1040.0, 20.0, 1985.0), KxVec3(1040.0, 20.0, 2015.0)}},
    };
    for (const auto &c : cases) {
        WzGroundProperty ship;
        LoadShip(ship, "wired.car", 10, KxVec3(1000.0, 0.0, 2000.0), c.heading);
        // Starts the store empty. Without it the lines of the earlier case would still be there
        // and the vertex count would be wrong.
        WzAircraftCarrierProperty::BeginDrawArrestingWire();
        EXPECT_EQ(1, ship.GetAircraftCarrierProperty()->DrawArrestingWire());
        ExpectLines(c.line, "heading " + std::to_string(c.heading));
    }

    WzGroundProperty plain;
    LoadShip(plain, "plain.car", 11, KxVec3(), 0.0);
    WzAircraftCarrierProperty::BeginDrawArrestingWire();
    // Having no wire is not a failure: the call still returns 1 and adds no vertices.
    EXPECT_EQ(1, plain.GetAircraftCarrierProperty()->DrawArrestingWire());
    ExpectLines({}, "a carrier without a wire");
}

TEST_F(ArrestingWireTest, ACarriedAirplanesHookPullsTheWirePastItsMiddle)
{
    WzGroundProperty ship, otherShip;
    LoadShip(ship, "wired.car", 10, KxVec3(), 0.0);
    LoadShip(otherShip, "wired.car", 12, KxVec3(0.0, 0.0, 500.0), 0.0);
    // The wire's middle is at z = -40. A caught hook at -30 is 10 m ahead of it and bends the wire
    // into two lines meeting at the hook; at -50 it has not reached the middle and the wire stays
    // straight.
    const struct {
        const char *what;
        KxVec3 hook;
        bool caught;
        std::vector<KxVec3> lines;
    } cases[] = {
        {"pulled forward", KxVec3(0.0, 20.0, -30.0), true, {KxVec3(-15, 20, -40), KxVec3(0, 20, -30), KxVec3(0, 20, -30), KxVec3(15, 20, -40)}},
        {"short of the middle", KxVec3(0.0, 20.0, -50.0), true, {KxVec3(-15, 20, -40), KxVec3(15, 20, -40)}},
        {"not caught", KxVec3(0.0, 20.0, -30.0), false, {KxVec3(-15, 20, -40), KxVec3(15, 20, -40)}},
    };
    for (const auto &c : cases) {
        WzAirplaneProperty jet;
        WzAirplane *jetObject = Add(sim, jet, 5);
        jet.SetPositionAndAttitude(KxVec3(), KxAtt3(0.0, 0.0, 0.0));
        KxVec3 hookOffset;
        // Read with the airplane at the origin and unturned, so the hook position is also its
        // offset from the airplane. The attitude must stay the same below for the subtraction to
        // hold.
        jet.GetTransformedArrestingHookPosition(hookOffset);
        jet.SetPositionAndAttitude(c.hook - hookOffset, KxAtt3(0.0, 0.0, 0.0));  // its hook at c.hook
        ASSERT_EQ(KXTRUE, ship.GetAircraftCarrierProperty()->LoadAirplane(jetObject, sim)) << c.what;
        jet.SetCaughtByArrestingWire(c.caught ? KXTRUE : KXFALSE);
        WzAircraftCarrierProperty::BeginDrawArrestingWire();
        ship.GetAircraftCarrierProperty()->DrawArrestingWire();
        ExpectLines(c.lines, c.what);

        WzAircraftCarrierProperty::BeginDrawArrestingWire();
        otherShip.GetAircraftCarrierProperty()->DrawArrestingWire();
        // The airplane may still be caught, but this ship looks at its own loaded airplanes, so
        // its wire stays straight at 500 - 40 = 460.
        ExpectLines({KxVec3(-15, 20, 460), KxVec3(15, 20, 460)}, std::string(c.what) + ": a ship that does not carry the airplane");
        // Takes the handle off the ship before jet is destroyed at the end of the loop, and leaves
        // no airplane loaded for the next case.
        ASSERT_EQ(KXTRUE, ship.GetAircraftCarrierProperty()->UnloadAirplane(jetObject, sim));
    }
}

// The cases give each hook as alive, caught, position and direction of travel. A hook pulls when
// its offset from the middle has a positive component along that direction: from (0, 20, -40) to
// (2, 20, -30) that is +10, facing backwards it is negative, and at the middle it is 0, which does
// not count.
TEST(ArrestingWireLines, TheFirstLiveHookPastTheMiddlePulls)
{
    typedef WzAircraftCarrierProperty::WireHook Hook;
    const KxVec3 a(-15, 20, -40), b(15, 20, -40), ahead(0, 0, 1);
    const struct {
        const char *what;
        std::vector<Hook> hooks;
        std::vector<KxVec3> lines;
    } cases[] = {
        {"no airplane", {}, {a, b}},
        {"first dead, second and third alive past the middle",
         {{KXFALSE, KXTRUE, KxVec3(1, 20, -30), ahead}, {KXTRUE, KXTRUE, KxVec3(2, 20, -30), ahead}, {KXTRUE, KXTRUE, KxVec3(3, 20, -30), ahead}},
         {a, KxVec3(2, 20, -30), KxVec3(2, 20, -30), b}},
        {"travelling backwards past the middle", {{KXTRUE, KXTRUE, KxVec3(0, 20, -30), KxVec3(0, 0, -1)}}, {a, b}},
        {"exactly at the middle", {{KXTRUE, KXTRUE, KxVec3(0, 20, -40), ahead}}, {a, b}},
        {"hook free", {{KXTRUE, KXFALSE, KxVec3(0, 20, -30), ahead}}, {a, b}},
    };
    for (const auto &c : cases) {
        // A fresh store for each case, so the shared one and its drawing pass play no part here.
        WzGL2VariableVertexStorage store;
        // With no airplane the count is 0 and data() may be null, so the pointer must not be read
        // in that case.
        WzAircraftCarrierProperty::AppendArrestingWire(store, a, b, (int)c.hooks.size(), c.hooks.data());
        ASSERT_EQ((int)c.lines.size(), store.GetNumVertex()) << c.what;
        for (size_t i = 0; i < c.lines.size(); ++i) {
            const float *p = store.GetVertexArray() + 3 * i;
            ExpectNear(c.lines[i], KxVec3(p[0], p[1], p[2]), 1e-6, std::string(c.what) + ", vertex " + std::to_string(i));
        }
    }
}

}  // namespace
