#include <gtest/gtest.h>

#include <cmath>

#include "vehicle/wzairplaneproperty.h"

namespace {

// Reaches the members that the flight-model step and the definition file set.
class StateAirplane : public WzAirplaneProperty {
public:
    void SetLoad(const KxVec3 &worldForce, double weight)
    {
        force = worldForce;
        totalWeight = weight;
    }
    void SetSwingWing(KXBOOL has, double sweep, const KxVec3 &spread, const KxVec3 &swept)
    {
        isVgw = has;
        vgw = sweep;
        vaporPosition[0] = spread;
        vaporPosition[1] = swept;
    }
    void SetCockpit(const KxVec3 &eye) { cockpitPosition = eye; }
    void SetPanel(const KxVec3 &pos)
    {
        instPanelPos = pos;
        instPanelPosGiven = KXTRUE;
    }
    void AddTurret(int controlledBy, const KxVec3 &pos, const KxAtt3 &mount, double heading, double pitch, int maxBullet)
    {
        const int n = GetNumTurret();
        KxArray<WzRotatingTurretProperty> keepProp = turretProp;
        KxArray<WzRotatingTurretState> keepState = turretState;
        SetNumTurret(n + 1);
        for (int i = 0; i < n; ++i) {
            turretProp[i] = keepProp[i];
            turretState[i] = keepState[i];
        }
        turretProp[n].controlledBy = controlledBy;
        turretProp[n].position = pos;
        turretProp[n].attitude = mount;
        turretProp[n].maxNumBullet = maxBullet;
        turretState[n].heading = heading;
        turretState[n].pitch = pitch;
    }
};

void ExpectNear(const KxVec3 &want, const KxVec3 &got, double tol, const char *what)
{
    EXPECT_NEAR(want.x, got.x, tol) << what;
    EXPECT_NEAR(want.y, got.y, tol) << what;
    EXPECT_NEAR(want.z, got.z, tol) << what;
}

TEST(AirplaneState, ANewPropertyHasTheCockpitControlAndHandlingDefaults)
{
    WzAirplaneProperty prop;
    EXPECT_EQ(0.0, prop.GetElevator());
    EXPECT_EQ(0.0, prop.GetControlThrottle());
    EXPECT_EQ(KXTRUE, prop.GetAutoVgw());
    EXPECT_EQ(KXFALSE, prop.GetSpeedControllerOn());
    EXPECT_EQ(KXFALSE, prop.GetGControllerOn());
    EXPECT_DOUBLE_EQ(M_PI / 4.0, prop.GetMaxCdAoa());
    EXPECT_EQ(100.0, prop.GetManeuverSpeed3());
    EXPECT_EQ(KXTRUE, prop.HasStallHorn());
    EXPECT_EQ(KXTRUE, prop.HasGearHorn());
    EXPECT_EQ(KXTRUE, prop.HasHud());
    EXPECT_EQ(KXFALSE, prop.HasInstPanel());
    EXPECT_EQ(1.0, prop.GetInstPanelScaling());
    double x = 1.0, y = 1.0;
    prop.GetScreenCenter(x, y);
    EXPECT_EQ(0.0, x);
    EXPECT_EQ(-0.33333333, y);
    EXPECT_EQ(KXFALSE, prop.IsOnCatapult());
    EXPECT_EQ(KXFALSE, prop.IsCaughtByArrestingWire());
    EXPECT_EQ(nullptr, prop.GetOwner());
    ExpectNear(KxVec3(0.0, -3.0, -1.0), prop.GetArrestingHookPosition(), 0.0, "arresting hook");
    EXPECT_EQ(0, prop.GetWeaponShapeFileName(0, WzAirplaneProperty::WEAPONSHAPE_STATIC).Strlen());
    EXPECT_EQ(0, prop.GetWeaponShapeFileName(48, WzAirplaneProperty::WEAPONSHAPE_FLYING).Strlen()) << "outside the kinds";
    EXPECT_EQ(0, prop.GetWeaponShapeFileName(-1, 5).Strlen());
    ExpectNear(KxVec3(0.0, 0.0, 0.0), prop.GetPendingNetCorrection(), 0.0, "no correction pending");
    EXPECT_EQ(0.0, prop.GetG()) << "an airplane no step has weighed";
    EXPECT_EQ(KXFALSE, prop.IsTrailingVapor());
}

TEST(AirplaneState, VapourTrailsOutsideMinusThreeToFourG)
{
    // The body is level, so the world y force is the body y force; 1000 kg.
    const struct {
        double g;
        KXBOOL trailing;
    } cases[] = {{1.0, KXFALSE}, {3.99, KXFALSE}, {4.01, KXTRUE}, {-2.99, KXFALSE}, {-3.01, KXTRUE}};
    for (const auto &c : cases) {
        StateAirplane prop;
        prop.SetLoad(KxVec3(0.0, c.g * 1000.0 * 9.807, 0.0), 1000.0);
        EXPECT_NEAR(c.g, prop.GetG(), 1e-9);
        EXPECT_EQ(c.trailing, prop.IsTrailingVapor()) << c.g;
    }
}

TEST(AirplaneState, LoadFactorIsTakenAlongTheBodyUpAxis)
{
    StateAirplane prop;
    prop.SetAttitude(KxAtt3(0.0, 0.0, M_PI / 2.0));  // banked 90 degrees: the world up force lies across the body
    prop.SetLoad(KxVec3(0.0, 5.0 * 9.807 * 100.0, 0.0), 100.0);
    EXPECT_NEAR(0.0, prop.GetG(), 1e-9);
    EXPECT_EQ(KXFALSE, prop.IsTrailingVapor());
}

TEST(AirplaneState, VapourPointFollowsTheWingSweep)
{
    const KxVec3 spread(6.0, 0.0, -1.0), swept(3.0, 0.0, -3.0);
    const struct {
        KXBOOL swingWing;
        double vgw;
        KxVec3 want;
    } cases[] = {
        {KXFALSE, 0.0, spread},
        {KXTRUE, 1.0, spread},
        {KXTRUE, 0.0, swept},
        {KXTRUE, 0.5, KxVec3(4.5, 0.0, -2.0)},
    };
    for (const auto &c : cases) {
        StateAirplane prop;
        prop.SetSwingWing(c.swingWing, c.vgw, spread, swept);
        KxVec3 got;
        prop.GetVaporPosition(got);
        ExpectNear(c.want, got, 1e-12, "vapour point");
    }
}

TEST(AirplaneState, PanelSitsAheadOfTheEyeUnlessPlaced)
{
    StateAirplane prop;
    prop.SetCockpit(KxVec3(0.0, 1.0, 4.0));
    ExpectNear(KxVec3(0.0, 1.0, 5.2), prop.GetInstPanelPos(), 1e-12, "default panel");
    prop.SetPanel(KxVec3(0.1, 0.8, 4.6));
    ExpectNear(KxVec3(0.1, 0.8, 4.6), prop.GetInstPanelPos(), 0.0, "placed panel");
}

TEST(AirplaneState, FirstPilotTurretIsFoundAndAimedInTheWorld)
{
    StateAirplane prop;
    KxVec3 pos, dir;
    EXPECT_EQ(KXFALSE, prop.GetFirstPilotControlledTurretPosition(pos));
    EXPECT_EQ(KXFALSE, prop.GetFirstPilotControlledTurretDirection(dir));
    EXPECT_EQ(0, prop.GetMaxNumTurretBullet(0));

    prop.AddTurret(WzRotatingTurretProperty::CONTROLLED_BY_GUNNER, KxVec3(0.0, 2.0, 0.0), KxAtt3(0.0, 0.0, 0.0), 0.0, 0.0, 300);
    prop.AddTurret(WzRotatingTurretProperty::CONTROLLED_BY_PILOT, KxVec3(0.0, -1.0, 3.0), KxAtt3(0.0, 0.0, 0.0), 0.0, M_PI / 2.0, 500);
    prop.SetPositionAndAttitude(KxVec3(100.0, 50.0, 0.0), KxAtt3(0.0, 0.0, 0.0));
    EXPECT_EQ(300, prop.GetMaxNumTurretBullet(0));
    EXPECT_EQ(500, prop.GetMaxNumTurretBullet(1));
    EXPECT_EQ(0, prop.GetMaxNumTurretBullet(2));
    EXPECT_EQ(0, prop.GetMaxNumTurretBullet(-1));
    ASSERT_EQ(KXTRUE, prop.GetFirstPilotControlledTurretPosition(pos));
    ExpectNear(KxVec3(100.0, 49.0, 3.0), pos, 1e-9, "the pilot's turret, not the gunner's");
    ASSERT_EQ(KXTRUE, prop.GetFirstPilotControlledTurretDirection(dir));
    ExpectNear(KxVec3(0.0, 1.0, 0.0), dir, 1e-9, "pitched straight up");

    // The airplane's own attitude turns the aim: pitched up 90 degrees, a level turret points up.
    StateAirplane climbing;
    climbing.AddTurret(WzRotatingTurretProperty::CONTROLLED_BY_PILOT, KxVec3(0.0, 0.0, 0.0), KxAtt3(0.0, 0.0, 0.0), 0.0, 0.0, 10);
    climbing.SetAttitude(KxAtt3(0.0, M_PI / 2.0, 0.0));
    ASSERT_EQ(KXTRUE, climbing.GetFirstPilotControlledTurretDirection(dir));
    ExpectNear(KxVec3(0.0, 1.0, 0.0), dir, 1e-9, "airplane pitched up");
}

TEST(AirplaneState, NetCorrectionsMoveThePositionOverTheirTime)
{
    StateAirplane prop;
    prop.SetPosition(KxVec3(0.0, 0.0, 0.0));
    prop.AddNetCorrection(KxVec3(10.0, 0.0, 0.0), 0.5);
    prop.ApplyNetCorrection(0.25);
    ExpectNear(KxVec3(5.0, 0.0, 0.0), prop.GetPosition(), 1e-9, "half the time, half the way");
    ExpectNear(KxVec3(5.0, 0.0, 0.0), prop.GetPendingNetCorrection(), 1e-9, "the rest pending");
    prop.ApplyNetCorrection(0.5);  // longer than the time left: the rest at once
    ExpectNear(KxVec3(10.0, 0.0, 0.0), prop.GetPosition(), 1e-9, "all the way");
    ExpectNear(KxVec3(0.0, 0.0, 0.0), prop.GetPendingNetCorrection(), 0.0, "nothing pending");
}

TEST(AirplaneState, ACorrectionQueuedWhileAllSlotsAreBusyMakesThePendingTotalItsDelta)
{
    StateAirplane prop;
    prop.AddNetCorrection(KxVec3(1.0, 0.0, 0.0), 0.5);
    prop.AddNetCorrection(KxVec3(3.0, 0.0, 0.0), 0.9);  // the longest
    prop.AddNetCorrection(KxVec3(6.0, 0.0, 0.0), 0.4);
    ExpectNear(KxVec3(6.0, 0.0, 0.0), prop.GetPendingNetCorrection(), 1e-12, "each new delta is the new total");
    prop.AddNetCorrection(KxVec3(0.0, 2.0, 0.0), 0.5);
    ExpectNear(KxVec3(0.0, 2.0, 0.0), prop.GetPendingNetCorrection(), 1e-12, "right after queueing");
    // The 0.9 s slot was replaced, so the slots end by 0.5 s: after 0.5 s the airplane has moved by the delta.
    prop.ApplyNetCorrection(0.5);
    ExpectNear(KxVec3(0.0, 2.0, 0.0), prop.GetPosition(), 1e-9, "moved by the delta");
    ExpectNear(KxVec3(0.0, 0.0, 0.0), prop.GetPendingNetCorrection(), 1e-12, "nothing left");
}

TEST(AirplaneState, InitializeStateLeavesControlsAndCorrections)
{
    StateAirplane prop;
    prop.AddNetCorrection(KxVec3(0.0, 0.0, 4.0), 1.0);
    prop.SetOnCatapult(KXTRUE);
    prop.InitializeState();
    ExpectNear(KxVec3(0.0, 0.0, 4.0), prop.GetPendingNetCorrection(), 0.0, "corrections kept");
    EXPECT_EQ(KXTRUE, prop.IsOnCatapult()) << "a characteristic flag";
    prop.Initialize();
    EXPECT_EQ(KXFALSE, prop.IsOnCatapult());
}

}  // namespace
