/*
 * Puts an airplane property into a chosen state and reads it back through its queries, without
 * running a flight-model step. Small subclasses write the members that have no setter, while the
 * controls go through the public setters, the toggles and the text commands of SendCommand. The
 * table-driven tests build a new object for each row, so one row cannot colour the next. Within
 * the other tests the order of calls matters, because each expectation builds on the state left by
 * the calls before it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "vehicle/wzairplaneproperty.h"

namespace {

// Reaches the members that the flight-model step and the definition file set.
class StateAirplane : public WzAirplaneProperty {
public:
    // The force is in world axes and leaves gravity out: 1000 kg under 9807 N upward reads as 1 g.
    // Despite its name, weight is a mass in kilograms.
    void SetLoad(const KxVec3 &worldForce, double weight)
    {
        flight.force = worldForce;
        flight.totalWeight = weight;
    }
    // A sweep of 1 means fully spread and 0 fully swept, and the vapour points go in the matching
    // order, spread at index 0 and swept at index 1.
    void SetSwingWing(KXBOOL has, double sweep, const KxVec3 &spread, const KxVec3 &swept)
    {
        isVgw = has;
        flight.vgw = sweep;
        vaporPosition[0] = spread;
        vaporPosition[1] = swept;
    }
    void SetCockpit(const KxVec3 &eye) { cockpitPosition = eye; }
    // The flag has to go with the position, since it marks the panel as placed; without a placed
    // panel the query derives a position from the eye.
    void SetPanel(const KxVec3 &pos)
    {
        instPanelPos = pos;
        instPanelPosGiven = KXTRUE;
    }
    // Appends one turret at index n. The property and state arrays are copied before SetNumTurret
    // and written back afterwards, so the turrets added earlier keep their values whatever the
    // resize does to the elements. On a second call n is 1: turret 0 is restored and turret 1 is
    // filled in.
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

// Checks each axis on its own, so one failure still reports the others. A tolerance of 0.0 asks
// for exact equality and suits values that are stored and returned without arithmetic.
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
    // Both start away from the expected values, so a call that wrote nothing would fail.
    double x = 1.0, y = 1.0;
    prop.GetScreenCenter(x, y);
    EXPECT_EQ(0.0, x);
    // The default is this eight-digit literal. Comparing with -1.0 / 3.0 would fail, as the
    // comparison is exact.
    EXPECT_EQ(-0.33333333, y);
    EXPECT_EQ(KXFALSE, prop.IsOnCatapult());
    EXPECT_EQ(KXFALSE, prop.IsCaughtByArrestingWire());
    EXPECT_EQ(nullptr, prop.GetOwner());
    ExpectNear(KxVec3(0.0, -3.0, -1.0), prop.GetArrestingHookPosition(), 0.0, "arresting hook");
    EXPECT_EQ(0, prop.GetWeaponShapeFile(0, WzAirplaneProperty::WEAPONSHAPE_STATIC).Strlen());
    EXPECT_EQ(0, prop.GetWeaponShapeFile(48, WzAirplaneProperty::WEAPONSHAPE_FLYING).Strlen()) << "outside the kinds";
    EXPECT_EQ(0, prop.GetWeaponShapeFile(-1, 5).Strlen());
    ExpectNear(KxVec3(0.0, 0.0, 0.0), prop.GetPendingNetCorrection(), 0.0, "no correction pending");
    // A NaN from dividing by a zero weight would fail here too, because NaN compares equal to
    // nothing.
    EXPECT_EQ(0.0, prop.GetG()) << "an airplane no step has weighed";
    EXPECT_EQ(KXFALSE, prop.IsTrailingVapor());
}

TEST(AirplaneState, VapourTrailsOutsideMinusThreeToFourG)
{
    // The body is level, so the world y force is the body y force; 1000 kg.
    const struct {
        // The rows sit 0.01 g on either side of each limit, which leaves the behaviour at exactly
        // 4 g and -3 g open.
        double g;
        KXBOOL trailing;
    } cases[] = {{1.0, KXFALSE}, {3.99, KXFALSE}, {4.01, KXTRUE}, {-2.99, KXFALSE}, {-3.01, KXTRUE}};
    for (const auto &c : cases) {
        StateAirplane prop;
        // For 4.01 g this is 4.01 * 1000 * 9.807 = 39326.07 N.
        prop.SetLoad(KxVec3(0.0, c.g * 1000.0 * 9.807, 0.0), 1000.0);
        EXPECT_NEAR(c.g, prop.GetG(), 1e-9);
        EXPECT_EQ(c.trailing, prop.IsTrailingVapor()) << c.g;
    }
}

// On the ground the ground carries what the wings do not: an airplane at rest reads 1 g, one
// whose wings already lift its weight as much, one in the air only what its forces give.
TEST(AirplaneState, TheGroundsSupportCountsInTheLoadFactor)
{
    // w is the same weight as a force, 9807 N, so the rows can give lift as a fraction of it.
    const double weight = 1000.0, w = weight * 9.807;
    // The ground adds what the lift leaves of the weight, but it cannot pull down: half the weight
    // on the wings gives 0.5 + 0.5 = 1, while 1.2 stays 1.2. On the slope the ground carries 0.8
    // of the weight along its normal, and the level body's up axis sees 0.8 of that, hence 0.8 *
    // 0.8 = 0.64.
    const struct {
        const char *what;
        WZFLIGHTSTATE state;
        KxVec3 force, normal;
        double g;
    } cases[] = {
        {"standing", WZGROUNDSTATIC, KxVec3(0.0, 0.0, 0.0), KxVec3(0.0, 1.0, 0.0), 1.0},
        {"rolling with half the weight on the wings", WZGROUND, KxVec3(0.0, 0.5 * w, 0.0), KxVec3(0.0, 1.0, 0.0), 1.0},
        {"lifting off with the wings carrying more than the weight", WZGROUND, KxVec3(0.0, 1.2 * w, 0.0), KxVec3(0.0, 1.0, 0.0), 1.2},
        {"overrun, standing", WZOVERRUN, KxVec3(0.0, 0.0, 0.0), KxVec3(0.0, 1.0, 0.0), 1.0},
        {"flying without lift", WZFLYING, KxVec3(0.0, 0.0, 0.0), KxVec3(0.0, 1.0, 0.0), 0.0},
        {"standing on a slope of 0.6 over 0.8", WZGROUNDSTATIC, KxVec3(0.0, 0.0, 0.0), KxVec3(0.6, 0.8, 0.0), 0.64},
    };
    for (const auto &c : cases) {
        StateAirplane prop;
        prop.SetFlightState(c.state, WZDIEDOF_NULL);
        prop.SetFieldNormal(c.normal);
        prop.SetLoad(c.force, weight);
        EXPECT_NEAR(c.g, prop.GetFeltG(), 1e-9) << c.what;
    }
}

// The force is worth 5 g, beyond the vapour limit of 4. Had the load been measured along world up,
// both expectations would fail.
TEST(AirplaneState, LoadFactorIsTakenAlongTheBodyUpAxis)
{
    StateAirplane prop;
    prop.SetAttitude(KxAtt3(0.0, 0.0, M_PI / 2.0));  // banked 90 degrees: the world up force lies across the body
    prop.SetLoad(KxVec3(0.0, 5.0 * 9.807 * 100.0, 0.0), 100.0);
    EXPECT_NEAR(0.0, prop.GetG(), 1e-9);
    EXPECT_EQ(KXFALSE, prop.IsTrailingVapor());
}

// The point is interpolated linearly between the two positions: at 0.5, x is (6 + 3) / 2 = 4.5 and
// z is (-1 - 3) / 2 = -2. The first row has a sweep of 0 but no swing wing, so it must still give
// the spread point.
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

// The default lies 1.2 m ahead of the eye along z, 4.0 + 1.2 = 5.2, at the same height. That sum
// needs a small tolerance, whereas a placed panel comes back exactly.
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
    // With no turrets the queries report failure, and the output vectors are not to be relied on.
    EXPECT_EQ(KXFALSE, prop.GetFirstPilotControlledTurretPosition(pos));
    EXPECT_EQ(KXFALSE, prop.GetFirstPilotControlledTurretDirection(dir));
    EXPECT_EQ(0, prop.GetMaxNumTurretBullet(0));

    // The gunner's turret is added first on purpose: a search that simply took index 0 would
    // return the wrong one.
    prop.AddTurret(WzRotatingTurretProperty::CONTROLLED_BY_GUNNER, KxVec3(0.0, 2.0, 0.0), KxAtt3(0.0, 0.0, 0.0), 0.0, 0.0, 300);
    prop.AddTurret(WzRotatingTurretProperty::CONTROLLED_BY_PILOT, KxVec3(0.0, -1.0, 3.0), KxAtt3(0.0, 0.0, 0.0), 0.0, M_PI / 2.0, 500);
    // With a level attitude the world position is a plain sum: (100 + 0, 50 - 1, 0 + 3).
    prop.SetPositionAndAttitude(KxVec3(100.0, 50.0, 0.0), KxAtt3(0.0, 0.0, 0.0));
    EXPECT_EQ(300, prop.GetMaxNumTurretBullet(0));
    EXPECT_EQ(500, prop.GetMaxNumTurretBullet(1));
    EXPECT_EQ(0, prop.GetMaxNumTurretBullet(2));
    EXPECT_EQ(0, prop.GetMaxNumTurretBullet(-1));
    ASSERT_EQ(KXTRUE, prop.GetFirstPilotControlledTurretPosition(pos));
    ExpectNear(KxVec3(100.0, 49.0, 3.0), pos, 1e-9, "the pilot's turret, not the gunner's");
    // The direction is a unit vector that leaves out the airplane's position, unlike the query
    // above.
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
    // 10 m over 0.5 s is 20 m/s, so the first 0.25 s covers 5 m.
    prop.AddNetCorrection(KxVec3(10.0, 0.0, 0.0), 0.5);
    prop.ApplyNetCorrection(0.25);
    ExpectNear(KxVec3(5.0, 0.0, 0.0), prop.GetPosition(), 1e-9, "half the time, half the way");
    ExpectNear(KxVec3(5.0, 0.0, 0.0), prop.GetPendingNetCorrection(), 1e-9, "the rest pending");
    prop.ApplyNetCorrection(0.5);  // longer than the time left: the rest at once
    ExpectNear(KxVec3(10.0, 0.0, 0.0), prop.GetPosition(), 1e-9, "all the way");
    ExpectNear(KxVec3(0.0, 0.0, 0.0), prop.GetPendingNetCorrection(), 0.0, "nothing pending");
}

// A delta replaces the pending total instead of adding to it. For the totals to read 1, 3 and 6,
// the second correction contributes 2 and the third 3. Replacing the 0.9 s slot takes its 2 away
// and leaves 4 along x, so the fourth has to contribute (-4, 2, 0) for the total to become (0, 2,
// 0).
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
    // No position was set, so this also relies on a new airplane starting at the origin.
    ExpectNear(KxVec3(0.0, 2.0, 0.0), prop.GetPosition(), 1e-9, "moved by the delta");
    ExpectNear(KxVec3(0.0, 0.0, 0.0), prop.GetPendingNetCorrection(), 1e-12, "nothing left");
}

// InitializeState resets less than Initialize: the catapult flag survives the first and is cleared
// by the second, so the order of the two calls matters here.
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

namespace {

// The getters read the commanded lever, not the actuator that follows it during a step, so a value
// shows at once. Trim runs from -1 to 1, while brake, flap, sweep and reverser stop at 0 or 1.
TEST(AirplaneControls, LeversAreClampedIntoTheirRanges)
{
    const struct {
        const char *what;
        // Member pointers need exactly these signatures; a lever whose setter takes its value
        // another way cannot join the table.
        void (WzAirplaneProperty::*set)(const double &);
        double (WzAirplaneProperty::*get)(void) const;
        double value, want;
    } cases[] = {
        {"brake", &WzAirplaneProperty::SetBrake, &WzAirplaneProperty::GetControlBrake, 1.5, 1.0},
        {"brake", &WzAirplaneProperty::SetBrake, &WzAirplaneProperty::GetControlBrake, -0.5, 0.0},
        {"spoiler", &WzAirplaneProperty::SetSpoiler, &WzAirplaneProperty::GetControlSpoiler, 0.4, 0.4},
        {"flap", &WzAirplaneProperty::SetFlap, &WzAirplaneProperty::GetControlFlap, 2.0, 1.0},
        {"wing sweep", &WzAirplaneProperty::SetVgw, &WzAirplaneProperty::GetControlVgw, -1.0, 0.0},
        {"reverser", &WzAirplaneProperty::SetThrustReverser, &WzAirplaneProperty::GetControlThrustReverser, 3.0, 1.0},
        {"trim", &WzAirplaneProperty::SetElvTrim, &WzAirplaneProperty::GetElvTrim, -1.7, -1.0},
        {"trim", &WzAirplaneProperty::SetElvTrim, &WzAirplaneProperty::GetElvTrim, 0.3, 0.3},
        {"rudder", &WzAirplaneProperty::SetRudder, &WzAirplaneProperty::GetRudderUserInput, 1.2, 1.0},
        {"thrust vector, not clamped", &WzAirplaneProperty::SetThrustVector, &WzAirplaneProperty::GetControlThrustVector, 1.4, 1.4},
    };
    for (const auto &c : cases) {
        WzAirplaneProperty prop;
        (prop.*c.set)(c.value);
        EXPECT_EQ(c.want, (prop.*c.get)()) << c.what << " " << c.value;
    }
}

TEST(AirplaneControls, PropellerLeversMoveTogether)
{
    WzAirplaneProperty prop;
    // The command creates the engines and so must come first, since a lever without an engine
    // reads 0.0.
    ASSERT_EQ(KXOK, prop.SendCommand("NREALPRP 2"));
    EXPECT_EQ(1.0, prop.GetPropellerLever(0)) << "a new engine's lever";
    prop.SetPropellerAll(0.3);
    EXPECT_EQ(0.3, prop.GetPropellerLever(0));
    EXPECT_EQ(0.3, prop.GetPropellerLever(1));
    EXPECT_EQ(0.0, prop.GetPropellerLever(2)) << "no third engine";
    EXPECT_EQ(0.0, prop.GetPropellerLever(-1));
}

// ToggleLight looks at the beacon alone and sets all the lights alike, rather than flipping each.
// That is why the strobe, already off, stays off in the first call.
TEST(AirplaneControls, Lights)
{
    WzAirplaneProperty prop;
    EXPECT_EQ(KXTRUE, prop.GetBeacon());
    prop.ToggleStrobe();
    EXPECT_EQ(KXFALSE, prop.GetStrobe());
    EXPECT_EQ(KXTRUE, prop.GetNavLight()) << "one light at a time";
    prop.ToggleLight();  // the beacon is on: all off
    EXPECT_EQ(KXFALSE, prop.GetBeacon());
    EXPECT_EQ(KXFALSE, prop.GetNavLight());
    EXPECT_EQ(KXFALSE, prop.GetStrobe());
    EXPECT_EQ(KXFALSE, prop.GetLandingLight());
    // Turned on beforehand, so that a ToggleLight which flipped each light would switch it off and
    // fail below.
    prop.ToggleLandingLight();
    prop.ToggleLight();  // the beacon is off: all on
    EXPECT_EQ(KXTRUE, prop.GetLandingLight());
    EXPECT_EQ(KXTRUE, prop.GetStrobe());
}

// Starts the radar at any range, on the steps or off them.
class RadarAirplane : public WzAirplaneProperty {
public:
    void SetRange(double range) { cockpit.radarRange = range; }
};

TEST(AirplaneControls, RadarRangeSteps)
{
    // Upward steps wrap from 100 to 0 and downward ones from 0 to 100. A range off the steps, such
    // as 7, lands where the wrap would: 0 going up, 100 going down. A direction of 0 counts as up,
    // taking 5 to 10.
    const struct {
        double from;
        int direction;
        double want;
    } cases[] = {
        {0.0, -1, 100.0}, {100.0, 1, 0.0}, {7.0, 1, 0.0}, {7.0, -1, 100.0}, {25.0, 1, 50.0}, {10.0, -1, 5.0}, {5.0, 0, 10.0},
    };
    for (const auto &c : cases) {
        RadarAirplane prop;
        prop.SetRange(c.from);
        prop.ToggleRadarRange(c.direction);
        EXPECT_EQ(c.want, prop.GetCurrentRadarRange()) << c.from << " " << c.direction;
    }
    RadarAirplane up, down;
    up.SetRange(50.0);
    up.IncreaseRadarRange();
    EXPECT_EQ(100.0, up.GetCurrentRadarRange());
    down.SetRange(5.0);
    down.ReduceRadarRange();
    EXPECT_EQ(0.0, down.GetCurrentRadarRange());
    WzAirplaneProperty prop;
    prop.TurnOnRadar();
    EXPECT_EQ(5.0, prop.GetCurrentRadarRange());
    ASSERT_EQ(KXOK, prop.SendCommand("MALFUNCT RADAR"));
    EXPECT_EQ(0.0, prop.GetCurrentRadarRange()) << "out of order";
    ASSERT_EQ(KXOK, prop.SendCommand("REPAIRFN RADAR"));
    EXPECT_EQ(5.0, prop.GetCurrentRadarRange()) << "the setting survives the repair";
    EXPECT_EQ(KXTRUE, prop.HasAirToAirRadar());
    EXPECT_EQ(KXTRUE, prop.HasBombingRadar());
}

// There are two receivers, at indices 0 and 1. A bad index is ignored on writing, but reading
// differs by query: the station key gives the null key, the pending id gives 0 and the course
// setting falls back to receiver 0.
TEST(AirplaneControls, NavigationReceivers)
{
    WzAirplaneProperty prop;
    prop.SetVorStation(1, 524300u);
    prop.SetVorStation(2, 1u);  // no third receiver: ignored
    EXPECT_EQ(WzSimulationLookup::nullSearchKey, prop.GetVorStationKey(0));
    EXPECT_EQ(524300u, prop.GetVorStationKey(1));
    EXPECT_EQ(WzSimulationLookup::nullSearchKey, prop.GetVorStationKey(2));
    prop.SetVorObs(0, 1.5);
    prop.SetVorObs(-1, 0.5);
    EXPECT_EQ(1.5, prop.GetVorObs(0));
    EXPECT_EQ(0.0, prop.GetVorObs(1));
    EXPECT_EQ(1.5, prop.GetVorObs(7)) << "another receiver reads the first";
    // The command counts receivers from one, so NAV2 and OBS2 both reach index 1. Its station ids
    // are read back through the pending queries, not as the search keys that SetVorStation stores.
    ASSERT_EQ(KXOK, prop.SendCommand("SETCNTRL NAV2:31 NDB:12 OBS2:0.25"));
    EXPECT_EQ(31, prop.GetPendingVorKvnId(1));
    EXPECT_EQ(0, prop.GetPendingVorKvnId(0));
    EXPECT_EQ(0, prop.GetPendingVorKvnId(2));
    EXPECT_EQ(12, prop.GetPendingNdbKvnId());
    EXPECT_EQ(0.25, prop.GetVorObs(1));
    prop.SetNdbStation(600000u);
    EXPECT_EQ(600000u, prop.GetNdbStationKey());
    prop.UnsetNdbStation();
    EXPECT_EQ(WzSimulationLookup::nullSearchKey, prop.GetNdbStationKey());
    prop.SetHeadingBug(2.0);
    EXPECT_EQ(2.0, prop.GetHeadingBug());
    EXPECT_EQ(KXFALSE, prop.GetVectorMarker());
    prop.SetVectorMarker(KXTRUE);
    EXPECT_EQ(KXTRUE, prop.GetVectorMarker());
}

}  // namespace
