#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "app/wzatmosphere.h"
#include "app/wzcockpitindicationset.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzflightusercontrol.h"
#include "sim/wzflightenvironment.h"
#include "sim/wzsimulation.h"
#include "vehicle/wzaircraftcarrierproperty.h"
#include "vehicle/wzils.h"

namespace {

// The fixture's catalogue and a simulation with the user's jet at 1000 m heading along +z,
// standing still in the air; stations and other airplanes are added by each test.
class IndicationTest : public ::testing::Test {
protected:
    IndicationTest()
    {
        sim = fixture.MakeSimulation();
        jet = fixture.AddAirplane(*sim, "TEST_JET", KxVec3(0.0, 1000.0, 0.0));
        sim->SetPlayerAirplane(jet, KXFALSE);
        jet->Prop().SetVelocity(KxVec3(0.0, 0.0, 0.0));
        jet->prevPosition = jet->GetPosition();
        jet->prevTimeStep = 0.0;
    }

    WzAirplane *Other(const KxVec3 &pos, const KxAtt3 &att = KxAtt3()) { return fixture.AddAirplane(*sim, "TEST_JET", pos, att); }
    WzGround *Station(const char *type, const KxVec3 &pos, const char *name) { return fixture.AddGround(*sim, type, pos, KxAtt3(), 0, name); }

    WzCockpitIndicationSet Readings(void) const
    {
        WzCockpitIndicationSet set;
        sim->GetUserControl().SimMakeUpCockpitIndicationSet(set);
        return set;
    }

    SimulationFixture fixture;
    std::unique_ptr<WzSimulation> sim;
    WzAirplane *jet = nullptr;
};

TEST_F(IndicationTest, AirspeedFromTheLastStepTheWindAndTheDensity)
{
    const double density = sqrt(WzGetAirDensity(1000.0) / 1.225);
    const struct {
        const char *what;
        bool inop;
        double windX;
        KXBOOL showIas;
        double moved, timeStep;  // metres along z in the last step of that many seconds
        double flightModel;      // the property's speed, m/s
        double expected;
    } cases[] = {
        {"standing in a 10 m/s wind", false, 10.0, KXFALSE, 0.0, 0.1, 0.0, 10.0},
        {"flying 150 m/s in still air", false, 0.0, KXFALSE, 15.0, 0.1, 90.0, 150.0},
        {"into the wind", false, 10.0, KXFALSE, 15.0, 0.1, 90.0, sqrt(150.0 * 150.0 + 100.0)},
        {"no last step: the flight model", false, 10.0, KXFALSE, 15.0, 0.0, 90.0, 90.0},
        {"a step too short: the flight model", false, 10.0, KXFALSE, 15.0, 1e-6, 90.0, 90.0},
        {"indicated: scaled by the density", false, 10.0, KXTRUE, 0.0, 0.1, 0.0, 10.0 * density},
        {"a failed indicator shows its own value", true, 10.0, KXFALSE, 15.0, 0.1, 90.0, -1.0},
        {"a failed indicator, indicated", true, 10.0, KXTRUE, 15.0, 0.1, 90.0, -density},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.inop) {
            ASSERT_EQ(KXOK, jet->Prop().SendCommand("MALFUNCT AIRSPEED 1000m 40m/s"));
        } else {
            jet->Prop().ClearMalfunction();
        }
        ASSERT_EQ(KXOK, sim->GetFlightEnvironment().GetWeather().SetWind(KxVec3(c.windX, 0.0, 0.0)));
        sim->GetConfig().showIAS = c.showIas;
        jet->prevPosition = jet->GetPosition() - KxVec3(0.0, 0.0, c.moved);
        jet->prevTimeStep = c.timeStep;
        jet->Prop().SetVelocity(KxVec3(0.0, 0.0, c.flightModel));
        // A failed indicator's own value, scaled like any other when indicated.
        const double expected = c.expected >= 0.0 ? c.expected : -c.expected * jet->Prop().GetMalfunctioningAirspeedIndication();
        EXPECT_NEAR(Readings().inst.airSpeed, expected, 1e-9);
    }
}

// The compass card shows the magnetic heading, the true heading (clockwise from north) plus
// the field's variation, and the heading bug is formed the same way from the internal
// heading it holds: a bug set to the heading flown stands at the top of the card.
TEST_F(IndicationTest, TheCompassShowsTheMagneticHeadingWithTheBugOnTheSameCard)
{
    const double deg = M_PI / 180.0;
    KxScenery *field = fixture.FieldScenery();
    ASSERT_NE(nullptr, field);
    field->magneticVariation = 10.0 * deg;
    ASSERT_EQ(KXOK, fixture.PlaceField(*sim));
    const struct {
        const char *flying;
        double internalHeading, magnetic;
    } cases[] = {{"north", 0.0, 10.0}, {"east", -90.0, 100.0}, {"south", 180.0, -170.0}, {"west", 90.0, -80.0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.flying);
        jet->Prop().SetAttitude(KxAtt3(c.internalHeading * deg, 0.0, 0.0));
        jet->Prop().SetHeadingBug(c.internalHeading * deg);
        const WzCockpitIndicationSet set = Readings();
        EXPECT_NEAR(c.magnetic * deg, set.inst.heading, 1e-9);
        EXPECT_NEAR(set.inst.heading, set.inst.headingBug, 1e-9);
    }
}

TEST_F(IndicationTest, FlightReadingsOfTheUsersAirplane)
{
    const KxAtt3 att(0.5, 0.1, -0.2);
    jet->Prop().SetAttitude(att);
    jet->Prop().SetVelocity(att.GetForwardVector() * 100.0 + att.GetUpVector() * 5.0);
    jet->Prop().SetHeadingBug(0.3);
    sim->GetUserInput().SelectNav(WzFlightControl::NAV_FOURTH);
    const WzCockpitIndicationSet set = Readings();
    EXPECT_DOUBLE_EQ(set.inst.heading, -0.5) << "no field: no variation, the true heading";
    EXPECT_DOUBLE_EQ(set.inst.headingBug, -0.3);
    EXPECT_EQ(set.inst.headingBugSelected, KXTRUE);
    EXPECT_DOUBLE_EQ(set.inst.pitch, 0.1);
    EXPECT_DOUBLE_EQ(set.inst.bank, -0.2);
    EXPECT_DOUBLE_EQ(set.inst.speedVne, 1.5 * jet->Prop().GetEstimatedCruiseSpeed());
    EXPECT_DOUBLE_EQ(set.inst.speedVfe, 1.8 * jet->Prop().GetEstimatedLandingSpeed());
    EXPECT_EQ(set.inst.numEngine, 1);
    EXPECT_DOUBLE_EQ(set.inst.fuelCapacity[0], jet->Prop().GetMaxFuelLoad());
    EXPECT_EQ(set.inst.autopilot, KXFALSE);
    EXPECT_NEAR(set.inst.velocity.x, 0.0, 1e-9) << "the velocity in the airplane's own axes";
    EXPECT_NEAR(set.inst.velocity.y, 5.0, 1e-9);
    EXPECT_NEAR(set.inst.velocity.z, 100.0, 1e-9);
}

TEST_F(IndicationTest, NothingBoardedLeavesTheSetCleared)
{
    sim->SetPlayerAirplane(nullptr, KXFALSE);
    const WzCockpitIndicationSet set = Readings();
    EXPECT_EQ(set.inst.airSpeed, 0.0);
    EXPECT_EQ(set.ammo.ammo.GetN(), 0);
    EXPECT_EQ(set.vor[0].flags, 0u);
}

TEST_F(IndicationTest, ADrivenVehicleShowsItsSpeedAndItsStores)
{
    WzGround *tank = Station("TEST_TANK", KxVec3(0.0, 0.0, 0.0), "");
    ASSERT_NE(tank, nullptr);
    sim->SetPlayerGround(tank, KXFALSE);
    tank->Prop().SetVelocity(KxVec3(3.0, 0.0, 4.0));
    const WzCockpitIndicationSet set = Readings();
    EXPECT_DOUBLE_EQ(set.inst.airSpeed, 5.0);
    EXPECT_EQ(set.inst.altitude, 0.0) << "only the speed";
    ASSERT_EQ(KXOK, tank->Prop().SendCommand("INITIGUN 300"));
    ASSERT_EQ(KXOK, tank->Prop().SendCommand("INITISAM 2"));
    const WzAmmunitionIndication ammo = Readings().ammo;
    ASSERT_EQ(ammo.ammo.GetN(), 2);
    EXPECT_EQ(ammo.ammo[0].type, WZWEAPONINDICATION_GUN);
    EXPECT_EQ(ammo.ammo[0].count, 300);
    EXPECT_EQ(ammo.ammo[0].maxCount, 0) << "a vehicle's gun shows no capacity";
    EXPECT_EQ(ammo.ammo[1].type, WZWEAPONINDICATION_AIM9);
    EXPECT_EQ(ammo.ammo[1].count, 2);
    EXPECT_EQ(ammo.ammo[1].missileWait, (int)(tank->Prop().GetTimeBeforeNextMissileCanBeShot(0.0) * 1000.0));
}

struct Entry {
    int type, selected, count, maxCount, fuelLoad, missileWait, smokeSelection, smokeMask;
};

TEST(StoreList, EntriesFromTheWeaponPairsInTheirFixedOrder)
{
    const struct {
        const char *what;
        std::vector<int> pair;
        WZWEAPONTYPE choice;
        std::vector<Entry> entries;
    } cases[] = {
        {"internal and dispensable flares add up", {WZWEAPON_FLR, 5, WZWEAPON_IFLR, 200}, WZWEAPON_NULL, {{WZWEAPONINDICATION_FLR, 0, 205, 0, 0, 0, 0, 0}}},
        {"two tanks of 500 and 300", {WZWEAPON_FUEL, 500, WZWEAPON_FUEL, 300}, WZWEAPON_FUEL, {{WZWEAPONINDICATION_FUEL, 1, 2, 0, 800, 0, 0, 0}}},
        {"an empty gun still shows while selected", {}, WZWEAPON_GUN, {{WZWEAPONINDICATION_GUN, 1, 0, 600, 0, 0, 0, 0}}},
        {"the fixed order, missiles with their wait",
         {WZWEAPON_AIM120, 2, WZWEAPON_B250, 4, WZWEAPON_GUN, 300, WZWEAPON_AIM9, 2, WZWEAPON_AIM9X, 1},
         WZWEAPON_AIM9,
         {{WZWEAPONINDICATION_GUN, 0, 300, 600, 0, 0, 0, 0},
          {WZWEAPONINDICATION_AIM9, 1, 2, 0, 0, 1500, 0, 0},
          {WZWEAPONINDICATION_AIM9X, 0, 1, 0, 0, 1500, 0, 0},
          {WZWEAPONINDICATION_AIM120, 0, 2, 0, 0, 1500, 0, 0},
          {WZWEAPONINDICATION_B250, 0, 4, 0, 0, 0, 0, 0}}},
        {"one pair a kind and one summed",
         {WZWEAPON_RKT, 7, WZWEAPON_AGM65, 1, WZWEAPON_RKT, 7, WZWEAPON_B500, 2, WZWEAPON_B500HD, 3},
         WZWEAPON_NULL,
         {{WZWEAPONINDICATION_AGM65, 0, 1, 0, 0, 0, 0, 0},
          {WZWEAPONINDICATION_RKT, 0, 14, 0, 0, 0, 0, 0},
          {WZWEAPONINDICATION_B500, 0, 2, 0, 0, 0, 0, 0},
          {WZWEAPONINDICATION_B500HD, 0, 3, 0, 0, 0, 0, 0}}},
        {"smoke carried: one entry with the switches", {WZWEAPON_SMK, 1}, WZWEAPON_SMK, {{WZWEAPONINDICATION_SMOKE, 1, 1, 0, 0, 0, 5, 7}}},
        {"no smoke oil left", {WZWEAPON_SMK, 0}, WZWEAPON_NULL, {}},
        {"kinds without an entry are passed over", {99, 5, WZWEAPON_DEBRIS, 2}, WZWEAPON_NULL, {}},
        {"nothing carried", {}, WZWEAPON_NULL, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        WzFlightUserControl::StoreSource src;
        ASSERT_EQ(KXOK, src.pair.Set((long)c.pair.size(), c.pair.data()));
        src.choice = c.choice;
        src.gunMax = 600;
        src.readyMs = 1500;
        src.smokeSelector = 5;
        src.smokeGeneratorMask = 7;
        WzAmmunitionIndication ammo;
        WzFlightUserControl::MakeUpAmmunitionIndication(ammo, src);
        ASSERT_EQ((size_t)ammo.ammo.GetN(), c.entries.size());
        for (size_t i = 0; i < c.entries.size(); ++i) {
            const WzAmmunitionIndication::Ammunition &a = ammo.ammo[(long)i];
            const Entry &e = c.entries[i];
            EXPECT_EQ(a.type, e.type) << "entry " << i;
            EXPECT_EQ(a.selected, e.selected) << "entry " << i;
            EXPECT_EQ(a.count, e.count) << "entry " << i;
            EXPECT_EQ(a.maxCount, e.maxCount) << "entry " << i;
            EXPECT_EQ(a.fuelLoad, e.fuelLoad) << "entry " << i;
            EXPECT_EQ(a.missileWait, e.missileWait) << "entry " << i;
            EXPECT_EQ(a.smokeSelection, e.smokeSelection) << "entry " << i;
            EXPECT_EQ(a.smokeGeneratorMask, e.smokeMask) << "entry " << i;
        }
    }
}

TEST_F(IndicationTest, TheUsersEmptyGunStaysOnTheList)
{
    ASSERT_EQ(KXTRUE, jet->Prop().SetWeaponOfChoice(WZWEAPON_GUN));
    const int noGun[] = {WZWEAPON_GUN, 0};
    ASSERT_EQ(KXOK, jet->Prop().ApplyWeaponConfig(2, noGun));
    ASSERT_EQ(jet->Prop().GetWeaponOfChoice(), WZWEAPON_GUN);
    const WzCockpitIndicationSet set = Readings();
    ASSERT_GE(set.ammo.ammo.GetN(), 1);
    EXPECT_EQ(set.ammo.ammo[0].type, WZWEAPONINDICATION_GUN);
    EXPECT_EQ(set.ammo.ammo[0].selected, KXTRUE);
    EXPECT_EQ(set.ammo.ammo[0].count, 0);
    EXPECT_EQ(set.ammo.ammo[0].maxCount, 600);
}

TEST_F(IndicationTest, NavReceiversShowTheirStations)
{
    WzGround *vor = Station("TEST_BEACON", KxVec3(0.0, 0.0, 20000.0), "ALPHA");
    WzGround *carrier = Station("TEST_CARRIER", KxVec3(0.0, 0.0, -50000.0), "SHIP");
    ASSERT_NE(vor, nullptr);
    ASSERT_NE(carrier, nullptr);
    ASSERT_NE(carrier->Prop().GetAircraftCarrierProperty(), nullptr);
    jet->Prop().SetVorStation(0, vor->SearchKey());
    jet->Prop().SetVorStation(1, carrier->SearchKey());
    jet->Prop().SetVorObs(0, 0.25);
    sim->GetUserInput().SelectNav(1);

    const WzCockpitIndicationSet set = Readings();
    const WzVORIndication &nav1 = set.vor[0], &nav2 = set.vor[1];
    EXPECT_EQ(nav1.receiverId, 0);
    EXPECT_STREQ(nav1.stationName.Txt(), "ALPHA");
    EXPECT_EQ(nav1.IsTuned(), KXTRUE);
    EXPECT_EQ(nav1.IsInRange(), KXTRUE);
    EXPECT_EQ(nav1.IsILS(), KXFALSE);
    EXPECT_EQ(nav1.IsSelected(), KXFALSE);
    EXPECT_DOUBLE_EQ(nav1.obs, 0.25);
    EXPECT_NE(nav1.toFrom, 0);
    KxVec3 gear;
    jet->Prop().GetTransformedRearGearPosition(gear);
    EXPECT_DOUBLE_EQ(nav1.dmeDistance, (gear - vor->GetPosition()).GetLength());
    EXPECT_EQ(nav1.IsDME(), vor->Prop().HasDme());

    EXPECT_EQ(nav2.receiverId, 1);
    EXPECT_STREQ(nav2.stationName.Txt(), "SHIP") << "the carrier's ILS is out of range";
    EXPECT_EQ(nav2.IsTuned(), KXTRUE);
    EXPECT_EQ(nav2.IsInRange(), KXFALSE);
    EXPECT_EQ(nav2.IsILS(), KXFALSE);
    EXPECT_EQ(nav2.IsDME(), KXFALSE);
    EXPECT_EQ(nav2.dmeDistance, 0.0);
    EXPECT_EQ(nav2.toFrom, 0);
    EXPECT_EQ(nav2.IsSelected(), KXTRUE);

    ASSERT_EQ(KXOK, jet->Prop().SendCommand("MALFUNCT VOR"));
    EXPECT_EQ(Readings().vor[0].IsInop(), KXTRUE);
}

TEST_F(IndicationTest, ACarrierInsideItsApproachShowsTheIls)
{
    WzGround *carrier = Station("TEST_CARRIER", KxVec3(0.0, 0.0, 0.0), "SHIP");
    ASSERT_NE(carrier, nullptr);
    double dt = 0.0;
    sim->SimMove(dt);  // the carrier's ILS follows its placement
    KxVec3 touchDown;
    KxAtt3 approach;
    carrier->Prop().GetAircraftCarrierProperty()->GetILS()->GetLandingPositionAndAttitude(touchDown, approach);
    jet->Prop().SetPositionAndAttitude(touchDown + approach.GetForwardVector() * 3000.0, KxAtt3(approach.h() + M_PI, 0.0, 0.0));
    jet->Prop().SetVorStation(0, carrier->SearchKey());
    const WzVORIndication nav1 = Readings().vor[0];
    EXPECT_EQ(nav1.IsInRange(), KXTRUE);
    EXPECT_EQ(nav1.IsILS(), KXTRUE);
    EXPECT_EQ(nav1.toFrom, 0);
    EXPECT_NEAR(nav1.glideSlopeDeviation, 0.0, 0.05) << "on the glide path, give or take the gear's place";
}

TEST_F(IndicationTest, AStationThatIsGoneLeavesTheReceiverUntuned)
{
    WzGround *vor = Station("TEST_BEACON", KxVec3(0.0, 0.0, 20000.0), "ALPHA");
    jet->Prop().SetVorStation(0, vor->SearchKey());
    jet->Prop().SetNdbStation(vor->SearchKey());
    ASSERT_EQ(KXTRUE, sim->DeleteGround(vor));
    const WzCockpitIndicationSet set = Readings();
    EXPECT_EQ(set.vor[0].IsTuned(), KXFALSE);
    EXPECT_EQ(set.vor[0].IsInRange(), KXFALSE);
    EXPECT_STREQ(set.vor[0].stationName.Txt(), "");
    EXPECT_EQ(set.adf.IsTuned(), KXFALSE);
    EXPECT_EQ(set.adf.bearing, 0.0);
}

TEST_F(IndicationTest, NdbBearingsFromTheNose)
{
    WzGround *ndb = Station("TEST_BEACON", KxVec3(0.0, 0.0, 5000.0), "NDB");
    jet->Prop().SetNdbStation(ndb->SearchKey());
    sim->GetUserInput().SelectNav(WzFlightControl::NAV_ADF);
    const struct {
        const char *what;
        KxVec3 at;
        double bearing;
    } cases[] = {
        {"straight ahead", KxVec3(0.0, 0.0, 5000.0), 0.0},
        {"straight behind", KxVec3(0.0, 0.0, -5000.0), M_PI},
        {"abeam on +x", KxVec3(5000.0, 1000.0, 0.0), -M_PI / 2.0},
        {"far out, no range limit", KxVec3(0.0, 0.0, 1e7), 0.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ndb->Prop().SetPosition(c.at);
        const WzADFIndication adf = Readings().adf;
        EXPECT_NEAR(fabs(adf.bearing), fabs(c.bearing), 1e-9);
        if (c.bearing != M_PI) {
            EXPECT_NEAR(adf.bearing, c.bearing, 1e-9);
        }
        EXPECT_EQ(adf.IsInRange(), KXTRUE);
        EXPECT_EQ(adf.IsTuned(), KXTRUE);
        EXPECT_EQ(adf.IsSelected(), KXTRUE);
        EXPECT_STREQ(adf.stationName.Txt(), "NDB");
    }
}

TEST_F(IndicationTest, GunAimFindsTheNearestAirplaneInTheCone)
{
    ASSERT_EQ(KXTRUE, jet->Prop().SetWeaponOfChoice(WZWEAPON_GUN));
    const double bulletSpeed = jet->Prop().GetBulletSpeed();
    ASSERT_GT(bulletSpeed, 100.0);
    const double side40 = 500.0 * tan(40.0 * M_PI / 180.0);
    const struct {
        const char *what;
        std::vector<KxVec3> others;  // relative to the shooter
        double awayAt;               // m/s along +z of every other airplane
        int target;                  // index into others, -1 none
    } cases[] = {
        {"500 m ahead", {KxVec3(0, 0, 500)}, 0.0, 0},
        {"995 m ahead is out of reach", {KxVec3(0, 0, 995)}, 0.0, -1},
        {"40 degrees to the side", {KxVec3(side40, 0, 500)}, 0.0, -1},
        {"40 degrees above", {KxVec3(0, side40, 500)}, 0.0, -1},
        {"behind", {KxVec3(0, 0, -300)}, 0.0, -1},
        {"the nearer of two", {KxVec3(0, 0, 600), KxVec3(20, 0, 300)}, 0.0, 1},
        {"flying away slower than the rounds", {KxVec3(0, 0, 500)}, bulletSpeed - 1.0, 0},
        {"flying away faster than the rounds", {KxVec3(0, 0, 500)}, bulletSpeed + 1.0, -1},
        {"flying away as fast as the rounds", {KxVec3(0, 0, 500)}, bulletSpeed, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<WzSimulation> flight = fixture.MakeSimulation();
        WzAirplane *shooter = fixture.AddAirplane(*flight, "TEST_JET", KxVec3(0, 1000, 0));
        flight->SetPlayerAirplane(shooter, KXFALSE);
        ASSERT_EQ(KXTRUE, shooter->Prop().SetWeaponOfChoice(WZWEAPON_GUN));
        std::vector<WzAirplane *> others;
        for (const KxVec3 &at : c.others) {
            others.push_back(fixture.AddAirplane(*flight, "TEST_JET", shooter->GetPosition() + at));
            others.back()->Prop().SetVelocity(KxVec3(0, 0, c.awayAt));
        }
        WzAirplane *target = others.empty() ? nullptr : others[0];
        KxVec3 aim;
        const KXBOOL found = flight->GetUserControl().SimCalculateGunAim(target, aim);
        EXPECT_EQ(found, c.target >= 0 ? KXTRUE : KXFALSE);
        EXPECT_EQ(target, c.target >= 0 ? others[(size_t)c.target] : nullptr);
        if (found == KXTRUE) {
            const KxVec3 &p = target->GetPosition();
            const double t = (p.z - shooter->GetPosition().z) / (bulletSpeed - c.awayAt);
            EXPECT_GT(t, 0.0);
            EXPECT_NEAR(aim.x, 0.0, 1e-6);
            EXPECT_NEAR(aim.y, 1000.0 - 4.9035 * t * t, 1e-6);
            EXPECT_NEAR(aim.z, (bulletSpeed - c.awayAt) * t, 1e-6);
        }
    }
}

TEST_F(IndicationTest, GunAimNeedsTheGunSelectedAndALivingTarget)
{
    WzAirplane *ahead = Other(KxVec3(0, 1000, 400));
    WzAirplane *target = nullptr;
    KxVec3 aim;
    ASSERT_EQ(KXTRUE, jet->Prop().SetWeaponOfChoice(WZWEAPON_AIM9));
    EXPECT_EQ(KXFALSE, sim->GetUserControl().SimCalculateGunAim(target, aim)) << "missiles selected";
    ASSERT_EQ(KXTRUE, jet->Prop().SetWeaponOfChoice(WZWEAPON_GUN));
    EXPECT_EQ(KXTRUE, sim->GetUserControl().SimCalculateGunAim(target, aim));
    ahead->Prop().SetFlightState(WZDEAD, WZDIEDOF_COLLISION);
    EXPECT_EQ(KXFALSE, sim->GetUserControl().SimCalculateGunAim(target, aim)) << "a dead airplane is no target";
    EXPECT_EQ(target, nullptr);
    sim->SetPlayerAirplane(nullptr, KXFALSE);
    EXPECT_EQ(KXFALSE, sim->GetUserControl().SimCalculateGunAim(target, aim)) << "no shooter";
}

TEST_F(IndicationTest, StationListsNearestFirstWithinRange)
{
    WzGround *far = Station("TEST_BEACON", KxVec3(60000.0, 0.0, 0.0), "EDGE");  // VOR range 60 km: at it exactly
    WzGround *near = Station("TEST_BEACON", KxVec3(0.0, 0.0, 1000.0), "NEAR");
    WzGround *mid = Station("TEST_BEACON", KxVec3(-3000.0, 500.0, 4000.0), "MID");
    WzGround *beyond = Station("TEST_BEACON", KxVec3(0.0, 0.0, 60001.0), "BEYOND");
    WzGround *carrier = Station("TEST_CARRIER", KxVec3(0.0, 0.0, -15000.0), "SHIP");  // ILS range 15 km: at it exactly
    ASSERT_NE(carrier, nullptr);
    KxArray<WzGround *, 64> station;
    KxArray<double, 64> distance;
    const KxVec3 here(0.0, 3000.0, 0.0);

    sim->GetUserControl().MakeSortedVorList(station, distance, here);
    const std::vector<WzGround *> vors = {near, mid, carrier, far};  // the carrier by its VOR only
    ASSERT_EQ((size_t)station.GetN(), vors.size());
    for (size_t i = 0; i < vors.size(); ++i) {
        EXPECT_EQ(station[(long)i], vors[i]) << i;
    }
    EXPECT_DOUBLE_EQ(distance[1], 5000.0) << "horizontal distances";
    EXPECT_DOUBLE_EQ(distance[3], 60000.0);

    carrier->Prop().SetPosition(KxVec3(0.0, 0.0, -14999.0));
    sim->GetUserControl().MakeSortedVorList(station, distance, here);
    EXPECT_EQ(station.GetN(), 5) << "inside its ILS range the carrier comes again";

    sim->GetUserControl().MakeSortedNdbList(station, distance, here);
    EXPECT_EQ(station.GetN(), 4) << "every beacon within 40 nm";
    EXPECT_EQ(station[0], near);

    beyond->Prop().SetState(WZGNDDEAD);
    carrier->Prop().SetState(WZGNDDEAD);
    sim->GetUserControl().MakeSortedNdbList(station, distance, here);
    EXPECT_EQ(station.GetN(), 3) << "the dead are not listed";
    sim->GetUserControl().MakeSortedIlsList(station, distance, KxVec3(0.0, 0.0, 1e6));
    ASSERT_EQ(station.GetN(), 1) << "every ILS facility, dead or far";
    EXPECT_EQ(station[0], carrier);
}

}  // namespace
