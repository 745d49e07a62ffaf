#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/tests/fakelookup.h"
#include "app/wzrandom.h"
#include "base/tests/kxrecordingoutput.h"
#include "vehicle/tests/hardpoint_support.h"
#include "vehicle/wzairplaneproperty.h"
#include "weapon/wzweaponholder.h"
#include "weapon/wzweather.h"

namespace {

// Reaches the placement, devices and store settings that the definition and the flight
// model set.
class SlotAirplane : public WzAirplaneProperty {
public:
    void Fly(const KxVec3 &pos, const KxAtt3 &att, const KxVec3 &vel)
    {
        SetPositionAndAttitude(pos, att);
        SetVelocity(vel);
    }
    void SetBombBay(KXBOOL inBay, double door)
    {
        bombInBay = inBay;
        flight.bombBayDoor = door;
    }
    void SetGuns(int n, double interval, int rounds)
    {
        numGun = n;
        gunInterval = interval;
        weapons.gunRounds = rounds;
        for (int i = 0; i < n; ++i) {
            gunPosition[i] = KxVec3((double)i, 0.0, 5.0);
        }
    }
    void SetSmokeGenerators(int n) { numSmokeGenerator = n; }
    void SetManoeuvreSpeeds(double v1, double v2)
    {
        manSpeed1 = v1;
        manSpeed2 = v2;
    }
    void SetAamVisible(KXBOOL visible) { aamVisible = visible; }
    void SetRcs(double rcs, double bayRcs)
    {
        radarCrossSection = rcs;
        bombBayRcs = bayRcs;
    }
    void SetGear(double gear) { flight.landingGear = gear; }
    void SetFlareDispensers(int n)
    {
        numFlarePosition = n;
        for (int i = 0; i < n; ++i) {
            flarePosition[i] = KxVec3(0.0, -1.0, -(double)i);
            flareVelocity[i] = KxVec3(0.0, -10.0, 0.0);
        }
    }
    void SetInternalFlares(int n, int max)
    {
        weapons.flares = n;
        maxFlares = max;
    }
    double GunTimer(void) const { return weapons.gunTimer; }
};

std::vector<int> Config(const WzAirplaneProperty &prop)
{
    KxArray<int, 64> config;
    prop.GetWeaponConfig(config);
    return std::vector<int>(config.begin(), config.end());
}

// The weapons in the pool, oldest first.
std::vector<const WzWeapon *> Launched(const WzWeaponHolder &holder)
{
    std::vector<const WzWeapon *> all;
    for (const WzWeapon *w = holder.FindNextActiveWeapon(nullptr); w != nullptr; w = holder.FindNextActiveWeapon(w)) {
        all.insert(all.begin(), w);
    }
    return all;
}

class WeaponSlots : public ::testing::Test {
protected:
    WeaponSlots() : holder(&sim) { prop.Fly(KxVec3(0.0, 1000.0, 0.0), KxAtt3(0.0, 0.0, 0.0), KxVec3(0.0, 0.0, 200.0)); }

    KXBOOL Fire(WZWEAPONTYPE kind)
    {
        KXBOOL request = KXTRUE;
        const KXBOOL fired = prop.FireWeapon(request, 10.0, holder, nullptr, kind);
        bayRequest = request;
        return fired;
    }

    FakeLookup sim;
    WzWeaponHolder holder;
    SlotAirplane prop;
    KXBOOL bayRequest = KXFALSE;
};

TEST_F(WeaponSlots, ANewAirplaneAndItsCopies)
{
    WzAirplaneProperty fresh;
    EXPECT_EQ(0, fresh.GetNumWeaponSlot());
    EXPECT_EQ(3000, fresh.GetNumWeapon(WZWEAPON_GUN));
    EXPECT_EQ(20, fresh.GetNumWeapon(WZWEAPON_FLR));
    EXPECT_EQ(-1, fresh.GetRecentlyFiredMissileId());
    EXPECT_EQ(255, fresh.GetSmokeSelector());
    EXPECT_EQ(1700.0, fresh.GetBulletSpeed());
    EXPECT_EQ(3000.0, fresh.GetBulletRange());
    EXPECT_EQ(WzSimulationLookup::nullSearchKey, fresh.GetAirTargetKey());

    ASSERT_EQ(KXOK, HardPoint(prop, {"0m", "0m", "0m", "AIM9*2"}));
    prop.AddWeaponToSlot(WZWEAPON_AIM9, 2);
    SlotAirplane copy = prop;
    KXBOOL request;
    ASSERT_EQ(KXTRUE, copy.FireWeapon(request, 0.0, holder, nullptr, WZWEAPON_AIM9));
    EXPECT_EQ(1, copy.GetNumWeapon(WZWEAPON_AIM9));
    EXPECT_EQ(2, prop.GetNumWeapon(WZWEAPON_AIM9)) << "the template keeps its loading";
}

TEST_F(WeaponSlots, StoreWordsSetWhatAHardPointHolds)
{
    ASSERT_EQ(KXOK, HardPoint(prop, {"1m", "-0.5m", "2m", "AIM9*2", "AIM120", "FUEL&1200", "$INTERNAL", "$OTHER"}));
    ASSERT_EQ(1, prop.GetNumWeaponSlot());
    const WzWeaponSlot &slot = prop.GetWeaponSlot(0);
    EXPECT_EQ(2, slot.maxLoad[WZWEAPON_AIM9]);
    EXPECT_EQ(1, slot.maxLoad[WZWEAPON_AIM120]);
    EXPECT_EQ(1, slot.maxLoad[WZWEAPON_FUEL]);
    EXPECT_EQ(1200, slot.subUnitPerLoad[WZWEAPON_FUEL]);
    EXPECT_EQ(0, slot.maxLoad[WZWEAPON_RKT]);
    EXPECT_EQ(KXFALSE, slot.isExternal);
    EXPECT_EQ(1.0, slot.position.x);
    EXPECT_EQ(-0.5, slot.position.y);
    EXPECT_EQ(2.0, slot.position.z);

    ASSERT_EQ(KXOK, HardPoint(prop, {"0m", "0m", "0m", "RKT", "FLR"}));
    EXPECT_EQ(19, prop.GetWeaponSlot(1).maxLoad[WZWEAPON_RKT]);
    EXPECT_EQ(20, prop.GetWeaponSlot(1).maxLoad[WZWEAPON_FLR]);
    EXPECT_EQ(KXTRUE, prop.GetWeaponSlot(1).isExternal);

    const std::vector<std::vector<std::string>> refused = {{"1m", "0m"},
                                                           {"1", "0m", "0m", "AIM9"},
                                                           {"1m", "0m", "0 m", "AIM9"},
                                                           {"0m", "0m", "0m", "AIM9", "NOSUCH*4"},
                                                           {"0m", "0m", "0m", "IFLR*3"},
                                                           {"0m", "0m", "0m", "DEBRIS"}};
    for (const auto &words : refused) {
        EXPECT_EQ(KXERR, HardPoint(prop, words)) << words[0] << " " << words[1];
    }
    EXPECT_EQ(2, prop.GetNumWeaponSlot()) << "a refused line adds nothing";
}

TEST_F(WeaponSlots, LoadingFillsHardPointsInOrderOneKindEach)
{
    prop.SetInternalFlares(0, 20);
    ASSERT_EQ(KXOK, HardPoint(prop, {"-3m", "0m", "0m", "AIM9*2", "AIM120"}));
    ASSERT_EQ(KXOK, HardPoint(prop, {"3m", "0m", "0m", "AIM9*2", "AIM120"}));
    struct Step {
        WZWEAPONTYPE kind;
        int n;
        int loaded;
        int aim9, aim120;  // carried after the step
    } const steps[] = {
        {WZWEAPON_AIM9, 3, 3, 3, 0}, {WZWEAPON_AIM9, 2, 1, 4, 0},  {WZWEAPON_AIM120, 1, 0, 4, 0},  // no hard point is free for another kind
        {WZWEAPON_RKT, 5, 0, 4, 0},  {WZWEAPON_IFLR, 0, 20, 4, 0}, {(WZWEAPONTYPE)127, 1, 0, 4, 0}, {WZWEAPON_AIM9, 0, 0, 4, 0},
    };
    for (const Step &s : steps) {
        EXPECT_EQ(s.loaded, prop.AddWeaponToSlot(s.kind, s.n)) << s.kind << " x" << s.n;
        EXPECT_EQ(s.aim9, prop.GetNumWeapon(WZWEAPON_AIM9)) << s.kind << " x" << s.n;
        EXPECT_EQ(s.aim120, prop.GetNumWeapon(WZWEAPON_AIM120)) << s.kind << " x" << s.n;
    }
    prop.UnloadGuidedAAM();
    EXPECT_EQ(0, prop.GetNumWeapon(WZWEAPON_AIM9));
    EXPECT_EQ(2, prop.AddWeaponToSlot(WZWEAPON_AIM120, 5)) << "one AIM120 on each emptied hard point";
    EXPECT_EQ(4, prop.GetMaxNumWeapon(WZWEAPON_AIM9));
    EXPECT_EQ(2, prop.GetMaxNumSlotWeapon(WZWEAPON_AIM120));
    EXPECT_EQ(0, prop.LoadWeaponToSlot(WZWEAPON_AIM9, 1)) << "loading a kind replaces its own loadings only";
    EXPECT_EQ(2, prop.GetNumWeapon(WZWEAPON_AIM120));
    EXPECT_EQ(1, prop.LoadWeaponToSlot(WZWEAPON_AIM120, 1)) << "the old AIM120 go, one is loaded";
    EXPECT_EQ(1, prop.GetNumWeapon(WZWEAPON_AIM120));
}

TEST_F(WeaponSlots, CountsOfTheGunFlaresAndSmoke)
{
    prop.SetInternalFlares(5, 30);
    ASSERT_EQ(KXOK, HardPoint(prop, {"0m", "0m", "0m", "FLR*10"}));
    EXPECT_EQ(10, prop.AddWeaponToSlot(WZWEAPON_FLR, 12));
    EXPECT_EQ(15, prop.GetNumWeapon(WZWEAPON_FLR));
    EXPECT_EQ(40, prop.GetMaxNumWeapon(WZWEAPON_FLR));
    EXPECT_EQ(30, prop.GetMaxNumWeapon(WZWEAPON_IFLR));
    prop.SetNumWeapon(WZWEAPON_IFLR, 99);
    EXPECT_EQ(40, prop.GetNumWeapon(WZWEAPON_FLR)) << "the dispenser holds its maximum at most";
    prop.SetNumWeapon(WZWEAPON_GUN, 250);
    EXPECT_EQ(250, prop.GetNumWeapon(WZWEAPON_GUN));
    EXPECT_EQ(0, prop.GetNumSlotWeapon(WZWEAPON_GUN));
    EXPECT_EQ(0, prop.GetNumWeapon(WZWEAPON_SMK));
    prop.SetSmokeOil(1.0);
    EXPECT_EQ(1, prop.GetNumWeapon(WZWEAPON_SMK));
    EXPECT_EQ(KXTRUE, prop.AntiGroundWeaponIsLoaded()) << "gun rounds";
    prop.UnloadUnguidedWeapon();
    EXPECT_EQ(0, prop.GetNumWeapon(WZWEAPON_GUN));
    EXPECT_EQ(KXFALSE, prop.AntiGroundWeaponIsLoaded());
}

TEST_F(WeaponSlots, MissilesLeaveTheFullestExternalHardPointFirst)
{
    ASSERT_EQ(KXOK, HardPoint(prop, {"-2m", "0m", "0m", "AIM9*2"}));
    ASSERT_EQ(KXOK, HardPoint(prop, {"2m", "0m", "0m", "AIM9*2"}));
    ASSERT_EQ(KXOK, HardPoint(prop, {"0m", "-1m", "0m", "AIM9*4", "$INTERNAL"}));
    ASSERT_EQ(7, prop.AddWeaponToSlot(WZWEAPON_AIM9, 7));  // 2, 2, 3
    prop.SetAirTargetKey(77);
    // Counts of the hard points after each launch: externals while they hold any (the
    // fullest, the lowest index on a tie), the internal one last.
    const int expected[][3] = {{1, 2, 3}, {1, 1, 3}, {0, 1, 3}, {0, 0, 3}, {0, 0, 2}, {0, 0, 1}, {0, 0, 0}};
    const double x[] = {-2.0, 2.0, -2.0, 2.0, 0.0, 0.0, 0.0};
    for (int shot = 0; shot < 7; ++shot) {
        ASSERT_EQ(KXTRUE, Fire(WZWEAPON_AIM9)) << "shot " << shot;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(expected[shot][i], prop.GetWeaponSlotLoading(i).count) << "shot " << shot << " hard point " << i;
        }
        const std::vector<const WzWeapon *> pool = Launched(holder);
        ASSERT_EQ((size_t)shot + 1, pool.size());
        EXPECT_EQ(WZWEAPON_AIM9, pool.back()->type);
        EXPECT_NEAR(x[shot], pool.back()->pos.x, 1e-9) << "shot " << shot << " leaves from its hard point";
        EXPECT_NEAR(1000.0 + (shot < 4 ? 0.0 : -1.0), pool.back()->pos.y, 1e-9) << "shot " << shot;
        EXPECT_EQ(12, pool.back()->destructivePower);
        EXPECT_EQ(holder.GetWeaponIndex(pool.back()), prop.GetRecentlyFiredMissileId());
    }
    EXPECT_EQ(KXFALSE, Fire(WZWEAPON_AIM9)) << "none left";
    EXPECT_EQ(7u, Launched(holder).size());
    EXPECT_EQ(WzSimulationLookup::nullSearchKey, prop.GetAirTargetKey()) << "no missile left to guide";
}

TEST_F(WeaponSlots, BombsInABayWaitForTheDoor)
{
    ASSERT_EQ(KXOK, HardPoint(prop, {"0m", "-1m", "0m", "B500*4", "$INTERNAL"}));
    ASSERT_EQ(4, prop.AddWeaponToSlot(WZWEAPON_B500, 4));
    struct Step {
        KXBOOL inBay;
        double door;
        KXBOOL fired, request;
        int left;
    } const steps[] = {
        {KXTRUE, 0.0, KXFALSE, KXTRUE, 4},
        {KXTRUE, 0.949, KXFALSE, KXTRUE, 4},
        {KXTRUE, 0.95, KXTRUE, KXFALSE, 3},
        {KXFALSE, 0.0, KXTRUE, KXFALSE, 2},
    };
    for (const Step &s : steps) {
        prop.SetBombBay(s.inBay, s.door);
        EXPECT_EQ(s.fired, Fire(WZWEAPON_B500)) << "door " << s.door;
        EXPECT_EQ(s.request, bayRequest) << "door " << s.door;
        EXPECT_EQ(s.left, prop.GetNumWeapon(WZWEAPON_B500)) << "door " << s.door;
    }
    const std::vector<const WzWeapon *> pool = Launched(holder);
    ASSERT_EQ(2u, pool.size());
    EXPECT_EQ(WZWEAPON_B500, pool[0]->type);
    EXPECT_EQ(50, pool[0]->destructivePower);
}

TEST_F(WeaponSlots, TanksRocketsAndFlares)
{
    ASSERT_EQ(KXOK, HardPoint(prop, {"-3m", "0m", "0m", "FUEL&1200"}));
    ASSERT_EQ(KXOK, HardPoint(prop, {"3m", "0m", "0m", "FUEL", "RKT"}));
    ASSERT_EQ(KXOK, HardPoint(prop, {"0m", "-1m", "-2m", "FLR*2"}));
    EXPECT_EQ(800, prop.GetWeaponSlot(1).subUnitPerLoad[WZWEAPON_FUEL]) << "the default tank";
    EXPECT_EQ(1, prop.AddWeaponToSlot(WZWEAPON_FUEL, 1500)) << "one tank per call";
    EXPECT_EQ(1, prop.AddWeaponToSlot(WZWEAPON_FUEL, 500));
    EXPECT_EQ(0, prop.AddWeaponToSlot(WZWEAPON_FUEL, 500)) << "both tanks hang already";
    EXPECT_EQ(1700.0, prop.GetExternalFuelLeft());
    EXPECT_EQ(0, prop.AddWeaponToSlot(WZWEAPON_RKT, 19)) << "the tank holds that hard point";
    EXPECT_EQ(2, prop.AddWeaponToSlot(WZWEAPON_FLR, 5));

    ASSERT_EQ(KXTRUE, Fire(WZWEAPON_FUEL));
    ASSERT_EQ(KXTRUE, Fire(WZWEAPON_FUEL));
    EXPECT_EQ(0.0, prop.GetExternalFuelLeft());
    const std::vector<const WzWeapon *> tanks = Launched(holder);
    ASSERT_EQ(2u, tanks.size());
    EXPECT_EQ(1200 / 80 + 1, tanks[0]->destructivePower) << "the fuller tank first";
    EXPECT_EQ(500 / 80 + 1, tanks[1]->destructivePower);

    prop.SetInternalFlares(1, 20);
    prop.SetFlareDispensers(2);
    const double y[] = {999.0, 999.0, 999.0};
    const double z[] = {-2.0, -2.0, -1.0};  // the pod twice, then dispenser 1 % 2
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(KXTRUE, Fire(WZWEAPON_FLR)) << "flare " << i;
        const WzWeapon *flare = Launched(holder).back();
        EXPECT_EQ(WZWEAPON_FLR, flare->type);
        EXPECT_NEAR(y[i], flare->pos.y, 1e-9) << "flare " << i;
        EXPECT_NEAR(z[i], flare->pos.z, 1e-9) << "flare " << i;
        EXPECT_NEAR(i < 2 ? 0.0 : -10.0, flare->vel.y, 1e-9) << "the dispenser's velocity is added, flare " << i;
    }
    EXPECT_EQ(0, prop.GetNumWeapon(WZWEAPON_FLR));
    EXPECT_EQ(KXFALSE, Fire(WZWEAPON_FLR));
    EXPECT_EQ(KXTRUE, prop.IsWeaponSlotCurrentlyVisible(2)) << "the empty flare pod stays on";
    EXPECT_EQ(KXFALSE, prop.IsWeaponSlotCurrentlyVisible(0)) << "a dropped tank is gone";
    EXPECT_EQ(KXFALSE, Fire(WZWEAPON_SMK)) << "smoke is not launched";
}

TEST_F(WeaponSlots, StoresOnViewAndOnRadar)
{
    prop.SetRcs(0.4, 0.5);
    prop.SetGear(1.0);
    prop.SetBombBay(KXTRUE, 0.6);
    EXPECT_DOUBLE_EQ((0.6 + 1.0) * 0.5 + 0.4, prop.GetRadarCrossSection()) << "no stores";
    ASSERT_EQ(KXOK, HardPoint(prop, {"-3m", "0m", "0m", "AIM9"}));
    ASSERT_EQ(KXOK, HardPoint(prop, {"0m", "0m", "0m", "B500", "$INTERNAL"}));
    prop.AddWeaponToSlot(WZWEAPON_B500, 1);
    EXPECT_EQ(KXFALSE, prop.IsWeaponSlotCurrentlyVisible(1)) << "internal";
    EXPECT_DOUBLE_EQ((0.6 + 1.0) * 0.5 + 0.4, prop.GetRadarCrossSection()) << "an internal store";
    prop.AddWeaponToSlot(WZWEAPON_AIM9, 1);
    EXPECT_EQ(KXTRUE, prop.IsWeaponSlotCurrentlyVisible(0));
    EXPECT_EQ(1.0, prop.GetRadarCrossSection());
    prop.SetAamVisible(KXFALSE);
    EXPECT_EQ(KXFALSE, prop.IsWeaponSlotCurrentlyVisible(0));
    EXPECT_DOUBLE_EQ((0.6 + 1.0) * 0.5 + 0.4, prop.GetRadarCrossSection()) << "hidden missiles";
    EXPECT_EQ(KXFALSE, prop.IsWeaponSlotCurrentlyVisible(2));
    EXPECT_EQ(KXFALSE, prop.IsWeaponSlotCurrentlyVisible(-1));
}

TEST_F(WeaponSlots, WeaponConfigurationMergesNeighboursOfOneKind)
{
    struct Case {
        const char *name;
        std::vector<std::vector<std::string>> hardPoints;
        std::vector<std::pair<WZWEAPONTYPE, int>> loads;
        std::vector<int> config;
    } const cases[] = {
        {"two AIM9 pairs", {{"AIM9*2"}, {"AIM9*2"}}, {{WZWEAPON_AIM9, 4}}, {1, 4}},
        {"AGM65 between", {{"AIM9*2"}, {"AGM65"}, {"AIM9*2"}}, {{WZWEAPON_AIM9, 4}, {WZWEAPON_AGM65, 1}}, {1, 2, 2, 1, 1, 2}},
        {"tanks one pair each", {{"FUEL"}, {"FUEL"}}, {{WZWEAPON_FUEL, 300}, {WZWEAPON_FUEL, 900}}, {12, 300, 12, 800}},
        {"internal flares first", {{"RKT"}}, {{WZWEAPON_RKT, 19}, {WZWEAPON_IFLR, 1}}, {200, 20, 4, 19}},
        {"nothing", {{"AIM9"}}, {}, {}},
    };
    for (const Case &c : cases) {
        SlotAirplane plane;
        for (const auto &stores : c.hardPoints) {
            std::vector<std::string> words = {"0m", "0m", "0m"};
            words.insert(words.end(), stores.begin(), stores.end());
            ASSERT_EQ(KXOK, HardPoint(plane, words)) << c.name;
        }
        plane.SetInternalFlares(0, 20);
        for (const auto &load : c.loads) {
            plane.AddWeapon(load.first, load.second);
        }
        EXPECT_EQ(c.config, Config(plane)) << c.name;

        SlotAirplane copy;
        for (const auto &stores : c.hardPoints) {
            std::vector<std::string> words = {"0m", "0m", "0m"};
            words.insert(words.end(), stores.begin(), stores.end());
            ASSERT_EQ(KXOK, HardPoint(copy, words)) << c.name;
        }
        copy.SetInternalFlares(0, 20);
        EXPECT_EQ(KXOK, copy.ApplyWeaponConfig((long)c.config.size(), c.config.data())) << c.name;
        EXPECT_EQ(c.config, Config(copy)) << c.name << ": applying the configuration gives it back";
    }
}

TEST_F(WeaponSlots, SmokeColoursInTheConfiguration)
{
    prop.SetSmokeGenerators(2);
    prop.SetInternalFlares(0, 20);
    const int red[] = {8, 16711680};
    ASSERT_EQ(KXOK, prop.ApplyWeaponConfig(2, red));
    EXPECT_EQ(1.0, prop.GetSmokeOil());
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(255, prop.GetSmokeColor(i).Ri()) << i;
        EXPECT_EQ(0, prop.GetSmokeColor(i).Gi()) << i;
        EXPECT_EQ(0, prop.GetSmokeColor(i).Bi()) << i;
    }
    EXPECT_EQ(std::vector<int>({8, 16711680}), Config(prop));
    const int two[] = {33, 0x00ff00, 39, 0x0000ff, 0, 120};
    ASSERT_EQ(KXOK, prop.ApplyWeaponConfig(6, two));
    EXPECT_EQ(0, prop.GetSmokeColor(7).Bi()) << "generator 7 does not exist: its colour stays";
    EXPECT_EQ(120, prop.GetNumWeapon(WZWEAPON_GUN));
    EXPECT_EQ(std::vector<int>({32, 0xff0000, 33, 0x00ff00}), Config(prop));
    EXPECT_EQ(255, prop.GetSmokeColor(8).Gi()) << "white outside the generators";
    prop.SetSmokeGenerators(0);
    EXPECT_EQ(std::vector<int>(), Config(prop)) << "no generator, no smoke pair";
}

TEST_F(WeaponSlots, ConfigurationHelpers)
{
    KxArray<int, 64> old;
    WzAirplaneProperty::MakeUpWeaponConfigForOldVersion(old, 2, 0, 19, 0);
    EXPECT_EQ(std::vector<int>({1, 2, 2, 0, 4, 19, 3, 0}), std::vector<int>(old.begin(), old.end()));
    int config[] = {1, 2, 4, 19, 1, 3, 5};  // an odd count: the last int is no pair
    WzAirplaneProperty::RemoveWeaponFromWeaponConfig(7, config, WZWEAPON_AIM9);
    EXPECT_EQ(std::vector<int>({1, 0, 4, 19, 1, 0, 5}), std::vector<int>(config, config + 7));
}

TEST_F(WeaponSlots, GunVolleysFollowTheInterval)
{
    struct Case {
        int guns;
        int rounds;
        double dt;
        int bullets;
        double timer;
    } const cases[] = {
        {1, 100, 0.25, 4, 0.05},  // volleys at 0, 0.075, 0.15, 0.225
        {2, 100, 0.25, 8, 0.05},
        {2, 7, 0.25, 7, 0.05},  // the last volley stops at the gun whose round is missing
        {3, 100, 0.05, 3, 0.025},
    };
    for (const Case &c : cases) {
        WzWeaponHolder pool(&sim);
        SlotAirplane plane;
        plane.Fly(KxVec3(0.0, 500.0, 0.0), KxAtt3(0.0, 0.0, 0.0), KxVec3(0.0, 0.0, 150.0));
        plane.SetGuns(c.guns, 0.075, c.rounds);
        plane.SetFireGunButton(KXTRUE);
        EXPECT_EQ(KXTRUE, plane.FireGunIfVirtualTriggerIsPressed(1.0, c.dt, pool, nullptr)) << c.guns << " guns";
        EXPECT_EQ((size_t)c.bullets, Launched(pool).size()) << c.guns << " guns, " << c.rounds << " rounds";
        EXPECT_EQ(c.rounds - c.bullets, plane.GetNumWeapon(WZWEAPON_GUN));
        EXPECT_NEAR(c.timer, plane.GunTimer(), 1e-12) << c.guns << " guns";
        const WzWeapon *first = Launched(pool).front();
        EXPECT_NEAR(0.0, first->pos.x, 1e-9) << "gun 1 fires first";
        EXPECT_NEAR(500.0, first->pos.y, 1e-9);
        EXPECT_NEAR(5.0, first->pos.z, 1e-9);
    }
}

TEST_F(WeaponSlots, TheGunFiresOnlyWithTriggerRoundsAndLife)
{
    struct Case {
        const char *name;
        bool fireGun, fireWeapon;
        WZWEAPONTYPE choice;
        int rounds;
        WZFLIGHTSTATE state;
        KXBOOL result;
        size_t bullets;
    } const cases[] = {
        {"fire-gun button", true, false, WZWEAPON_AIM9, 10, WZFLYING, KXTRUE, 1},
        {"fire-weapon with the gun chosen", false, true, WZWEAPON_GUN, 10, WZFLYING, KXTRUE, 1},
        {"fire-weapon with a missile chosen", false, true, WZWEAPON_AIM9, 10, WZFLYING, KXFALSE, 0},
        {"no rounds", true, false, WZWEAPON_GUN, 0, WZFLYING, KXFALSE, 0},
        {"overrun", true, false, WZWEAPON_GUN, 10, WZOVERRUN, KXFALSE, 0},
        {"no trigger", false, false, WZWEAPON_GUN, 10, WZFLYING, KXFALSE, 0},
    };
    for (const Case &c : cases) {
        WzWeaponHolder pool(&sim);
        SlotAirplane plane;
        plane.SetGuns(1, 0.075, c.rounds);
        plane.SetFireGunButton(c.fireGun ? KXTRUE : KXFALSE);
        plane.SetFireWeaponButton(c.fireWeapon ? KXTRUE : KXFALSE);
        if (c.choice != WZWEAPON_GUN) {
            ASSERT_EQ(KXOK, HardPoint(plane, {"0m", "0m", "0m", "AIM9"}));
            plane.AddWeaponToSlot(WZWEAPON_AIM9, 1);
            ASSERT_EQ(KXTRUE, plane.SetWeaponOfChoice(c.choice)) << c.name;
        }
        plane.SetFlightState(c.state, WZDIEDOF_NULL);
        EXPECT_EQ(c.result, plane.FireGunIfVirtualTriggerIsPressed(1.0, 0.02, pool, nullptr)) << c.name;
        EXPECT_EQ(c.bullets, Launched(pool).size()) << c.name;
    }
}

TEST_F(WeaponSlots, LaunchAttitudeFollowsTheFlightPathWithSpeed)
{
    ASSERT_EQ(KXOK, HardPoint(prop, {"0m", "0m", "0m", "RKT"}));
    prop.SetManoeuvreSpeeds(50.0, 150.0);
    const KxAtt3 att(0.0, 0.0, 0.3);                                 // level, banked
    const KxVec3 climb = KxVec3(0.0, 1.0, 1.0) * (1.0 / sqrt(2.0));  // 45 degrees up
    struct Case {
        double speed;
        double pitch;  // of the rocket, rad
    } const cases[] = {
        {40.0, 0.0},
        {200.0, atan2(1.0, 1.0)},
        {100.0, atan2(0.5 * climb.y, 0.5 * climb.z + 0.5)},
    };
    for (const Case &c : cases) {
        WzWeaponHolder pool(&sim);
        SlotAirplane plane;
        ASSERT_EQ(KXOK, HardPoint(plane, {"0m", "0m", "0m", "RKT"}));
        plane.SetManoeuvreSpeeds(50.0, 150.0);
        plane.AddWeaponToSlot(WZWEAPON_RKT, 19);
        plane.Fly(KxVec3(0.0, 100.0, 0.0), att, climb * c.speed);
        KXBOOL request;
        ASSERT_EQ(KXTRUE, plane.FireWeapon(request, 0.0, pool, nullptr, WZWEAPON_RKT));
        const WzWeapon *rocket = Launched(pool).back();
        EXPECT_NEAR(c.pitch, rocket->att.p(), 1e-9) << "speed " << c.speed;
        EXPECT_NEAR(c.speed, rocket->speed, 1e-9) << "a rocket starts at the airspeed";
        EXPECT_NEAR(0.3, rocket->att.b(), 1e-12) << "with the airplane's bank, speed " << c.speed;
        EXPECT_EQ(18, plane.GetNumWeapon(WZWEAPON_RKT));
    }
}

TEST_F(WeaponSlots, DamageKillsAtZeroStrength)
{
    for (unsigned int seed = 1; seed <= 12; ++seed) {
        SlotAirplane plane;
        plane.SetDamageTolerance(5);
        KXBOOL killed = KXTRUE;
        EXPECT_EQ(KXTRUE, plane.GetDamage(killed, 4, WZDIEDOF_MISSILE));
        EXPECT_EQ(KXFALSE, killed);
        EXPECT_EQ(WZFLYING, plane.GetFlightState());

        WzSeedRandom(seed);
        const int r = WzRand() % 700 / 100;
        WzSeedRandom(seed);
        EXPECT_EQ(KXTRUE, plane.GetDamage(killed, 1, WZDIEDOF_MISSILE)) << "seed " << seed;
        EXPECT_EQ(KXTRUE, killed) << "damage equal to the strength kills";
        const WZFLIGHTSTATE expected = r == 0 ? WZDEAD : (r <= 3 ? WZDEADSPIN : WZDEADFLATSPIN);
        EXPECT_EQ(expected, plane.GetFlightState()) << "seed " << seed;
        EXPECT_EQ(r == 0 ? 0 : 1, plane.GetDamageTolerance()) << "seed " << seed;
        EXPECT_EQ(WZDIEDOF_MISSILE, plane.GetDiedOf());
        EXPECT_EQ(KXFALSE, plane.GetDamage(killed, 1, WZDIEDOF_BULLET)) << "a falling wreck takes no more damage";
        EXPECT_EQ(KXFALSE, killed);
    }
}

TEST_F(WeaponSlots, BombImpactEstimate)
{
    WzWeather weather;
    ASSERT_EQ(KXOK, weather.SetWind(KxVec3(5.0, 0.0, -2.0)));
    struct Case {
        KxVec3 pos, vel;
        KXBOOL found;
        double t;  // s to the impact
    } const cases[] = {
        {KxVec3(10.0, 100.0, 20.0), KxVec3(50.0, 0.0, 100.0), KXTRUE, sqrt(200.0 / 9.807)},
        {KxVec3(0.0, 100.0, 0.0), KxVec3(0.0, 30.0, 100.0), KXTRUE, (30.0 + sqrt(900.0 + 19.614 * 100.0)) / 9.807},
        {KxVec3(0.0, -100.0, 0.0), KxVec3(0.0, 0.0, 100.0), KXFALSE, 0.0},
    };
    for (const auto &c : cases) {
        SlotAirplane plane;
        plane.Fly(c.pos, KxAtt3(0.0, 0.0, 0.0), c.vel);
        KxVec3 impact(-1.0, -1.0, -1.0);
        EXPECT_EQ(c.found, plane.ComputeEstimatedBombLandingPosition(impact, weather)) << c.pos.y;
        if (c.found == KXTRUE) {
            EXPECT_NEAR(c.pos.x + (c.vel.x + 5.0) * c.t, impact.x, 1e-9);
            EXPECT_EQ(0.0, impact.y);
            EXPECT_NEAR(c.pos.z + (c.vel.z - 2.0) * c.t, impact.z, 1e-9);
        }
    }
    EXPECT_NEAR(4.516, sqrt(200.0 / 9.807), 0.001);
}

TEST_F(WeaponSlots, TargetKeysNeedTheirMissiles)
{
    EXPECT_EQ(KXFALSE, prop.SetAirTargetKey(5));
    EXPECT_EQ(WzSimulationLookup::nullSearchKey, prop.GetAirTargetKey());
    EXPECT_EQ(KXFALSE, prop.SetGroundTargetKey(6));
    ASSERT_EQ(KXOK, HardPoint(prop, {"0m", "0m", "0m", "AIM120"}));
    ASSERT_EQ(KXOK, HardPoint(prop, {"0m", "0m", "0m", "AGM65"}));
    prop.AddWeaponToSlot(WZWEAPON_AIM120, 1);
    EXPECT_EQ(5u, prop.GetAirTargetKey()) << "the key was kept";
    EXPECT_EQ(WzSimulationLookup::nullSearchKey, prop.GetGroundTargetKey());
    prop.AddWeaponToSlot(WZWEAPON_AGM65, 1);
    EXPECT_EQ(6u, prop.GetGroundTargetKey());
    EXPECT_EQ(KXTRUE, prop.SetGroundTargetKey(9));
    EXPECT_EQ(9u, prop.GetGroundTargetKey());
}

TEST_F(WeaponSlots, ReplayedLaunchesTakeTheFullestLoadingAnywhere)
{
    ASSERT_EQ(KXOK, HardPoint(prop, {"0m", "0m", "0m", "RKT"}));
    ASSERT_EQ(KXOK, HardPoint(prop, {"0m", "0m", "0m", "RKT", "$INTERNAL"}));
    prop.AddWeaponToSlot(WZWEAPON_RKT, 30);  // 19 and 11
    prop.FireMissileByRecord(WZWEAPON_RKT);
    EXPECT_EQ(18, prop.GetWeaponSlotLoading(0).count);
    EXPECT_EQ(11, prop.GetWeaponSlotLoading(1).count);
    prop.FireMissileByRecord(WZWEAPON_AIM9);
    EXPECT_EQ(29, prop.GetNumWeapon(WZWEAPON_RKT));
}

TEST_F(WeaponSlots, ShowSlotConfigListsTheLoadings)
{
    ASSERT_EQ(KXOK, HardPoint(prop, {"0m", "0m", "0m", "AIM9*2"}));
    ASSERT_EQ(KXOK, HardPoint(prop, {"0m", "0m", "0m", "B500"}));
    prop.AddWeaponToSlot(WZWEAPON_AIM9, 2);
    KxRecordingOutput out;
    prop.ShowSlotConfig();
    EXPECT_EQ("--------\n[0] w1 n2\n[1] w0 n0\n", out.Text());
}

// Counts and capacities come from definition files and peers: sums of huge ones stay at the
// largest int instead of overflowing, and configuration codes that name no kind load nothing.
TEST_F(WeaponSlots, HugeCountsFromFilesAndPeersStayInRange)
{
    ASSERT_EQ(KXOK, HardPoint(prop, {"0m", "0m", "0m", "RKT*2147483647", "FLR*2147483647"}));
    ASSERT_EQ(KXOK, HardPoint(prop, {"0m", "0m", "0m", "RKT*2147483647"}));
    EXPECT_EQ(2147483647, prop.GetMaxNumSlotWeapon(WZWEAPON_RKT));
    EXPECT_EQ(2147483647, prop.GetMaxNumWeapon(WZWEAPON_FLR));
    const int config[] = {4, 2147483647, 4, 2147483647, 100000, 5, -7, 5, 47, 3};
    ASSERT_EQ(KXOK, prop.ApplyWeaponConfig(10, config));
    EXPECT_EQ(2147483647, prop.GetNumWeapon(WZWEAPON_RKT));
    EXPECT_EQ(2147483647, prop.GetWeaponSlotLoading(1).count);
    EXPECT_EQ(KXTRUE, prop.SetWeaponOfChoice(WZWEAPON_RKT));
}

}  // namespace
