/*
 * Commands an airplane in two ways, through its setters and toggles and through a WzFlightControl
 * record given to ApplyControl with a mask of WZAPPLYCONTROL bits, and reads the result through
 * the getters. InputAirplane supplies an airplane with an afterburner, two propeller levers and,
 * on request, two turrets. Commands takes a snapshot, so a test can compare the state before and
 * after a call. No test simulates flight between calls: where a flight state or a deployed
 * reverser matters, the test writes it into flight itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/wzflightcontrol.h"
#include "base/kxtolerance.h"
#include "vehicle/wzairplaneproperty.h"

// The user's and the computer pilots' commands: levers, toggles, the stick, and the control
// record of each frame applied group by group.
namespace {

// The using lines make these members of the base class public here, so a test can put the airplane
// into a state without flying it there.
class InputAirplane : public WzAirplaneProperty {
public:
    using WzAirplaneProperty::bankControllerOn;
    using WzAirplaneProperty::flight;
    using WzAirplaneProperty::gControllerOn;
    using WzAirplaneProperty::pitchControllerOn;

    InputAirplane()
    {
        Send("AFTBURNR TRUE");
        // Both levers start at 0.3, away from the 0.9 of BusyRecord, so a propeller command that
        // reaches just one engine shows.
        const double levers[] = {0.3, 0.3};
        propellerLever.Set(2, levers);  // two propeller engines' levers
    }
    // A command that is not taken is reported with its text, so a misspelt keyword does not
    // quietly leave a default in place.
    void Send(const char *line) { EXPECT_EQ(KXOK, SendCommand(line)) << line; }
    // One pilot-controlled turret (heading -90 to 90 degrees, pitch -10 to 60) behind one
    // gunner's turret.
    void AddTurrets(void)
    {
        // The count is set first, because turretProp is indexed right after it. The gunner's
        // turret is 0 and the pilot's is 1; Commands and the tests rely on these numbers.
        SetNumTurret(2);
        WzRotatingTurretProperty &gunner = turretProp[0];
        gunner.controlledBy = WzRotatingTurretProperty::CONTROLLED_BY_GUNNER;
        WzRotatingTurretProperty &pilot = turretProp[1];
        pilot.controlledBy = WzRotatingTurretProperty::CONTROLLED_BY_PILOT;
        pilot.headingMin = -M_PI / 2.0;
        pilot.headingMax = M_PI / 2.0;
        pilot.pitchMin = -10.0 * M_PI / 180.0;
        pilot.pitchMax = 60.0 * M_PI / 180.0;
        pilot.headingNeutral = pilot.pitchNeutral = 0.0;
    }
};

// Every command field a control record can reach.
struct Commands {
    double gear, brake, spoiler, throttle, flap, vgw, thrustVector, reverser, bombBay;
    KXBOOL afterburner, autoVgw, vectorMarker;
    double elevator, trim, aileron, rudder, directPitch, directRoll, directYaw;
    double propeller0, propeller1;
    KXBOOL buttons[10];
    double turretAimHeading, turretAimPitch;
    unsigned int turretFlags, gunnerFlags;

    explicit Commands(const InputAirplane &p)
    {
        gear = p.GetControlGear();
        brake = p.GetControlBrake();
        spoiler = p.GetControlSpoiler();
        throttle = p.GetControlThrottle();
        flap = p.GetControlFlap();
        vgw = p.GetControlVgw();
        thrustVector = p.GetControlThrustVector();
        reverser = p.GetControlThrustReverser();
        bombBay = p.GetControlBombBayDoor();
        afterburner = p.GetControlAfterburner();
        autoVgw = p.GetAutoVgw();
        vectorMarker = p.GetVectorMarker();
        elevator = p.GetElevator();
        trim = p.GetElvTrim();
        aileron = p.GetAileron();
        rudder = p.GetRudderUserInput();
        directPitch = p.GetDirectPitchControl();
        directRoll = p.GetDirectRollControl();
        directYaw = p.GetDirectYawControl();
        propeller0 = p.GetPropellerLever(0);
        propeller1 = p.GetPropellerLever(1);
        // The order is that of the record's button flags. The tenth entry is a constant, so the
        // tenth flag does not show in a snapshot; the tests that use the table of edge functions
        // cover it.
        const KXBOOL b[10] = {p.GetFireWeaponButton(), p.GetFireGunButton(),       p.GetFireAAMButton(),     p.GetFireAGMButton(), p.GetFireRocketButton(),
                              p.GetDropBombButton(),   p.GetDispenseFlareButton(), p.GetCycleWeaponButton(), p.GetSmokeButton(),   KXFALSE};
        for (int i = 0; i < 10; ++i) {
            buttons[i] = b[i];
        }
        // An airplane without AddTurrets has no turret 1 to read, so these fields get zeros first
        // and snapshots stay comparable.
        turretAimHeading = turretAimPitch = 0.0;
        turretFlags = gunnerFlags = 0;
        if (p.GetNumTurret() == 2) {
            turretAimHeading = p.GetTurretState(1).aimHeading;
            turretAimPitch = p.GetTurretState(1).aimPitch;
            turretFlags = p.GetTurretState(1).flags;
            gunnerFlags = p.GetTurretState(0).flags;
        }
    }
};

// A record whose every field differs from the airplane's defaults.
WzFlightControl BusyRecord(void)
{
    WzFlightControl c;
    c.ctlLandingGear = 0.0;  // the lever of a new airplane is down
    c.ctlBrake = 0.6;
    c.ctlSpoiler = 0.4;
    c.ctlAfterburner = KXTRUE;
    c.ctlThrottle = 0.7;
    c.ctlPropeller = 0.9;
    c.ctlFlap = 0.5;
    c.ctlVgw = 0.3;
    // Off, because the lever value in ctlVgw is taken only with the automatic switched off.
    c.autoVgw = KXFALSE;
    c.ctlNozzle = 0.8;
    c.ctlThrustReverser = 0.2;
    c.bombBayDoor = KXTRUE;
    c.velocityIndicator = KXTRUE;
    c.ctlElevator = 0.5;
    c.ctlElevatorTrim = -0.25;
    c.ctlRudder = -0.75;
    c.ctlAileron = 0.5;
    c.sensitivity = 0.5;
    // A quarter of 180 degrees is 45 and an eighth of 90 is 11.25. Both lie inside the limits set
    // by AddTurrets, so no clamping hides the scale.
    c.ctlTurretHeading = 0.25;
    c.ctlTurretPitch = 0.125;
    c.buttonHeld[WzFlightControl::BUTTON_FIREGUN] = KXTRUE;
    c.buttonHeld[WzFlightControl::BUTTON_SMOKE] = KXTRUE;
    return c;
}

// Each group changes exactly its own fields and no other.
TEST(ApplyControl, EachGroupSetsOnlyItsFields)
{
    // STICK stands for seven values, BUTTONS for the buttons together with the pilot's turret
    // firing flag, and TURRET for the two aim angles.
    enum Field { GEAR, BRAKE, SPOILER, THROTTLE, AFTERBURNER, PROPELLER, FLAP, VGW, REVERSER, NOZZLE, BOMBBAY, MARKER, STICK, BUTTONS, TURRET };
    // Throttle and afterburner share a group, so that mask lists two fields. Mask 0 lists none and
    // checks that nothing moves.
    const struct Case {
        unsigned int mask;
        std::initializer_list<Field> changed;
    } cases[] = {
        {WZAPPLYCONTROL_STICK, {STICK}},
        {WZAPPLYCONTROL_THROTTLE, {THROTTLE, AFTERBURNER}},
        {WZAPPLYCONTROL_BUTTON, {BUTTONS}},
        {WZAPPLYCONTROL_VGW, {VGW}},
        {WZAPPLYCONTROL_GEAR, {GEAR}},
        {WZAPPLYCONTROL_BRAKE, {BRAKE}},
        {WZAPPLYCONTROL_SPOILER, {SPOILER}},
        {WZAPPLYCONTROL_FLAP, {FLAP}},
        {WZAPPLYCONTROL_VECTORMARKER, {MARKER}},
        {WZAPPLYCONTROL_THRUSTVECTOR, {NOZZLE}},
        {WZAPPLYCONTROL_THRUSTREVERSER, {REVERSER}},
        {WZAPPLYCONTROL_BOMBBAYDOOR, {BOMBBAY}},
        {WZAPPLYCONTROL_TURRET, {TURRET}},
        {WZAPPLYCONTROL_PROPELLER, {PROPELLER}},
        {0, {}},
    };
    const WzFlightControl record = BusyRecord();
    for (const Case &c : cases) {
        // A new airplane for each mask keeps the effect of one group from hiding in the values
        // left by the one before.
        InputAirplane p;
        p.AddTurrets();
        const Commands before(p);
        p.ApplyControl(record, c.mask);
        const Commands after(p);
        // True when the case lists the field. The checks below compare it with the difference
        // found, so a listed value such as the gear has to move and an unlisted one has to stay.
        auto changed = [&](Field f) {
            for (Field g : c.changed) {
                if (f == g) {
                    return true;
                }
            }
            return false;
        };
        SCOPED_TRACE("mask " + std::to_string(c.mask));
        EXPECT_EQ(changed(GEAR), before.gear != after.gear);
        EXPECT_EQ(changed(BRAKE), before.brake != after.brake);
        EXPECT_EQ(changed(SPOILER), before.spoiler != after.spoiler);
        EXPECT_EQ(changed(THROTTLE), before.throttle != after.throttle);
        EXPECT_EQ(changed(AFTERBURNER), before.afterburner != after.afterburner);
        EXPECT_EQ(changed(PROPELLER), before.propeller0 != after.propeller0 && before.propeller1 != after.propeller1);
        EXPECT_EQ(changed(FLAP), before.flap != after.flap);
        EXPECT_EQ(changed(VGW), before.vgw != after.vgw && before.autoVgw != after.autoVgw);
        EXPECT_EQ(changed(REVERSER), before.reverser != after.reverser);
        EXPECT_EQ(changed(NOZZLE), before.thrustVector != after.thrustVector);
        EXPECT_EQ(changed(BOMBBAY), before.bombBay != after.bombBay);
        EXPECT_EQ(changed(MARKER), before.vectorMarker != after.vectorMarker);
        // Two views of the same seven values are needed: the first is true if they all moved, the
        // second if at least one did. For the stick group both must hold and for the others
        // neither may, so a single stray value is caught.
        const bool stick = before.elevator != after.elevator && before.trim != after.trim && before.aileron != after.aileron && before.rudder != after.rudder &&
                           before.directPitch != after.directPitch && before.directRoll != after.directRoll && before.directYaw != after.directYaw;
        const bool anyStick = before.elevator != after.elevator || before.trim != after.trim || before.aileron != after.aileron ||
                              before.rudder != after.rudder || before.directPitch != after.directPitch || before.directRoll != after.directRoll ||
                              before.directYaw != after.directYaw;
        EXPECT_EQ(changed(STICK), stick);
        EXPECT_EQ(changed(STICK), anyStick);
        // The firing flag counts as a button, since the trigger sets it. The turret group moves
        // the aim but not this flag.
        bool anyButton = before.turretFlags != after.turretFlags;
        for (int i = 0; i < 10; ++i) {
            anyButton = anyButton || before.buttons[i] != after.buttons[i];
        }
        EXPECT_EQ(changed(BUTTONS), anyButton);
        EXPECT_EQ(before.gunnerFlags, after.gunnerFlags) << "a gunner's turret is never the pilot's";
        EXPECT_EQ(changed(TURRET), before.turretAimHeading != after.turretAimHeading && before.turretAimPitch != after.turretAimPitch);
    }
}

TEST(ApplyControl, ValuesOfTheGroups)
{
    InputAirplane p;
    p.AddTurrets();
    const WzFlightControl record = BusyRecord();
    // With the full mask the groups also have to get along with one another. The throttle stays at
    // 0.7 with the afterburner on, because that is above the 0.2 to which a lit afterburner raises
    // it.
    p.ApplyControl(record, WZAPPLYCONTROL_ALL);
    EXPECT_DOUBLE_EQ(0.25, p.GetElevator()) << "times the sensitivity";
    EXPECT_DOUBLE_EQ(0.25, p.GetAileron()) << "times the sensitivity";
    EXPECT_DOUBLE_EQ(-0.25, p.GetElvTrim()) << "trim without sensitivity";
    EXPECT_DOUBLE_EQ(-0.75, p.GetRudderUserInput()) << "rudder without sensitivity";
    // Direct pitch and roll take the stick after the sensitivity, 0.5 * 0.5 = 0.25, while direct
    // yaw takes the rudder as it is.
    EXPECT_DOUBLE_EQ(0.25, p.GetDirectPitchControl());
    EXPECT_DOUBLE_EQ(0.25, p.GetDirectRollControl());
    EXPECT_DOUBLE_EQ(-0.75, p.GetDirectYawControl());
    EXPECT_EQ(KXTRUE, p.GetVectorMarker());
    EXPECT_EQ(0.0, p.GetControlGear());
    EXPECT_EQ(0.6, p.GetControlBrake());
    EXPECT_EQ(0.4, p.GetControlSpoiler());
    EXPECT_EQ(0.7, p.GetControlThrottle());
    EXPECT_EQ(KXTRUE, p.GetControlAfterburner());
    EXPECT_EQ(0.9, p.GetPropellerLever(0));
    EXPECT_EQ(0.9, p.GetPropellerLever(1));
    EXPECT_EQ(0.2, p.GetControlThrustReverser());
    EXPECT_EQ(0.5, p.GetControlFlap());
    EXPECT_EQ(0.3, p.GetControlVgw());
    EXPECT_EQ(KXFALSE, p.GetAutoVgw());
    EXPECT_EQ(KXTRUE, p.GetFireGunButton());
    EXPECT_EQ(KXTRUE, p.GetSmokeButton());
    EXPECT_EQ(KXFALSE, p.GetFireWeaponButton());
    EXPECT_NE(0u, p.GetTurretState(1).flags & WzRotatingTurretState::FLAG_FIRING) << "the gun trigger fires the pilot's turret";
    EXPECT_EQ(0.8, p.GetControlThrustVector());
    EXPECT_DOUBLE_EQ(M_PI / 4.0, p.GetTurretState(1).aimHeading) << "0.25 of half a turn";
    EXPECT_DOUBLE_EQ(M_PI / 16.0, p.GetTurretState(1).aimPitch) << "0.125 of a quarter turn";
    EXPECT_EQ(1.0, p.GetControlBombBayDoor());
}

// Values outside their ranges are clamped (the direct controls are not); the turret's aim
// stays within its limits.
TEST(ApplyControl, ClampsIntoTheRanges)
{
    InputAirplane p;
    p.AddTurrets();
    // The sensitivity keeps its default, which has to be 1 for a stick of 3.0 to reach the direct
    // pitch as 3.0.
    WzFlightControl c;
    c.ctlElevator = 3.0;
    c.ctlAileron = -4.0;
    c.ctlElevatorTrim = 2.0;
    c.ctlRudder = -2.5;
    c.ctlBrake = 1.5;
    c.ctlSpoiler = -0.5;
    c.ctlFlap = 7.0;
    c.ctlThrottle = 1.5;
    c.ctlThrustReverser = -1.0;
    c.ctlLandingGear = 2.0;
    c.autoVgw = KXFALSE;
    c.ctlVgw = -3.0;
    c.ctlNozzle = 1.7;
    c.ctlTurretHeading = -1.0;
    c.ctlTurretPitch = 1.0;
    p.ApplyControl(c, WZAPPLYCONTROL_ALL);
    EXPECT_EQ(1.0, p.GetElevator());
    EXPECT_EQ(-1.0, p.GetAileron());
    EXPECT_EQ(1.0, p.GetElvTrim());
    EXPECT_EQ(-1.0, p.GetRudderUserInput());
    EXPECT_EQ(3.0, p.GetDirectPitchControl());
    EXPECT_EQ(-4.0, p.GetDirectRollControl());
    EXPECT_EQ(-2.5, p.GetDirectYawControl());
    EXPECT_EQ(1.0, p.GetControlBrake());
    EXPECT_EQ(0.0, p.GetControlSpoiler());
    EXPECT_EQ(1.0, p.GetControlFlap());
    EXPECT_EQ(1.0, p.GetControlThrottle());
    EXPECT_EQ(0.0, p.GetControlThrustReverser());
    EXPECT_EQ(1.0, p.GetControlGear());
    EXPECT_EQ(0.0, p.GetControlVgw());
    EXPECT_EQ(1.7, p.GetControlThrustVector()) << "the thrust vector is not clamped";
    // A heading command of -1 asks for -180 degrees and stops at -90; a pitch command of 1 asks
    // for 90 degrees and stops at 60.
    EXPECT_DOUBLE_EQ(-M_PI / 2.0, p.GetTurretState(1).aimHeading);
    EXPECT_DOUBLE_EQ(60.0 * M_PI / 180.0, p.GetTurretState(1).aimPitch);
}

TEST(ApplyControl, ThrottleAndAfterburner)
{
    // In the fourth case -0.3 is clamped to 0 first, and the afterburner then raises it to 0.2. In
    // the other order a throttle below 0.2 would put the afterburner out again and leave 0.
    const struct Case {
        bool hasAfterburner;
        double throttle;
        KXBOOL afterburnerSwitch;
        double expectThrottle;
        KXBOOL expectAfterburner;
    } cases[] = {
        {true, 0.1, KXTRUE, 0.2, KXTRUE},    // the lit afterburner raises the throttle to 0.2
        {true, 0.5, KXTRUE, 0.5, KXTRUE},    //
        {true, 0.5, KXFALSE, 0.5, KXFALSE},  //
        {true, -0.3, KXTRUE, 0.2, KXTRUE},   // the switch is applied after the throttle
        {false, 0.1, KXTRUE, 0.1, KXFALSE},  // no afterburner: the switch is not taken
        {false, 0.9, KXTRUE, 0.9, KXFALSE},  //
    };
    for (const Case &k : cases) {
        InputAirplane p;
        if (!k.hasAfterburner) {
            p.Send("AFTBURNR FALSE");
        }
        WzFlightControl c;
        c.ctlThrottle = k.throttle;
        c.ctlAfterburner = k.afterburnerSwitch;
        p.ApplyControl(c, WZAPPLYCONTROL_THROTTLE);
        EXPECT_DOUBLE_EQ(k.expectThrottle, p.GetControlThrottle()) << k.hasAfterburner << " " << k.throttle;
        EXPECT_EQ(k.expectAfterburner, p.GetControlAfterburner()) << k.hasAfterburner << " " << k.throttle;
    }
}

// With the reverser deployed the throttle follows the deployment, whatever the user's
// throttle says, and the afterburner goes out.
TEST(ApplyControl, DeployedReverserOverridesTheThrottle)
{
    // Where the reverser is out, the throttle equals the deployment: 0.5 deployed gives 0.5 in
    // place of the user's 0.9. A ratio of 0.0 means no reverser, and the deployed value is then
    // ignored.
    const struct Case {
        const char *ratio;  // THRSTREV
        double deployed;
        bool hasAfterburner;
        double expectThrottle;
        KXBOOL expectAfterburner;
    } cases[] = {
        {"0.6", 0.5, true, 0.5, KXFALSE},  {"0.6", 0.1, true, 0.1, KXFALSE},
        {"0.6", 0.5, false, 0.5, KXFALSE}, {"0.6", 0.0, true, 0.9, KXTRUE},  // not deployed: the user's throttle
        {"0.0", 0.5, true, 0.9, KXTRUE},                                     // no reverser
    };
    for (const Case &k : cases) {
        InputAirplane p;
        p.Send((std::string("THRSTREV ") + k.ratio).c_str());
        if (!k.hasAfterburner) {
            p.Send("AFTBURNR FALSE");
        }
        // This is how far the reverser has moved, not its command. ApplyControl changes the
        // command alone, so the position is written here before the call.
        p.flight.thrustReverser = k.deployed;
        WzFlightControl c;
        c.ctlThrottle = 0.9;
        c.ctlAfterburner = KXTRUE;
        c.ctlThrustReverser = 1.0;
        p.ApplyControl(c, WZAPPLYCONTROL_THROTTLE | WZAPPLYCONTROL_THRUSTREVERSER);
        const std::string trace = std::string(k.ratio) + " deployed " + std::to_string(k.deployed);
        EXPECT_DOUBLE_EQ(k.expectThrottle, p.GetControlThrottle()) << trace;
        EXPECT_EQ(k.hasAfterburner ? k.expectAfterburner : KXFALSE, p.GetControlAfterburner()) << trace;
        EXPECT_EQ(1.0, p.GetControlThrustReverser()) << trace;
    }
}

TEST(ApplyControl, WingSweepSwitch)
{
    // Only KXFALSE lets the lever through: 0.6 arrives in that case, and the lever stays at 0.0 in
    // the other two. KXUNDECIDED is stored as it is and not turned into on or off.
    const struct Case {
        KXBOOL autoSwitch;
        KXBOOL expectAuto;
        double expectVgw;
    } cases[] = {{KXTRUE, KXTRUE, 0.0}, {KXFALSE, KXFALSE, 0.6}, {KXUNDECIDED, KXUNDECIDED, 0.0}};
    for (const Case &k : cases) {
        InputAirplane p;
        p.SetAutoVgw(KXFALSE);
        WzFlightControl c;
        c.autoVgw = k.autoSwitch;
        c.ctlVgw = 0.6;
        p.ApplyControl(c, WZAPPLYCONTROL_VGW);
        EXPECT_EQ(k.expectAuto, p.GetAutoVgw()) << k.autoSwitch;
        EXPECT_EQ(k.expectVgw, p.GetControlVgw()) << k.autoSwitch;
    }
}

// The pilot's turrets fire with the gun trigger, or with the weapon trigger while the gun is
// the weapon of choice.
TEST(ApplyControl, PilotTurretTrigger)
{
    // With the AIM9 chosen the weapon trigger does not fire the turret, while the gun trigger
    // fires it under either choice.
    const struct Case {
        bool fireWeapon, fireGun;
        WZWEAPONTYPE choice;
        bool firing;
    } cases[] = {
        {false, false, WZWEAPON_GUN, false}, {true, false, WZWEAPON_GUN, true},  {false, true, WZWEAPON_GUN, true},
        {true, false, WZWEAPON_AIM9, false}, {false, true, WZWEAPON_AIM9, true},
    };
    for (const Case &k : cases) {
        InputAirplane p;
        // The hard point and the missile on it come before the choice, which has to return KXTRUE
        // for the case to mean anything.
        p.Send("HRDPOINT 0m 0m 0m AIM9");
        p.AddWeaponToSlot(WZWEAPON_AIM9, 1);
        ASSERT_EQ(KXTRUE, p.SetWeaponOfChoice(k.choice));
        p.AddTurrets();
        // With the flag set beforehand, the two cases that expect no firing pass only if the call
        // clears it.
        p.GetTurretState(1).flags = WzRotatingTurretState::FLAG_FIRING;  // left from an earlier frame
        WzFlightControl c;
        c.buttonHeld[WzFlightControl::BUTTON_FIREWEAPON] = k.fireWeapon ? KXTRUE : KXFALSE;
        c.buttonHeld[WzFlightControl::BUTTON_FIREGUN] = k.fireGun ? KXTRUE : KXFALSE;
        p.ApplyControl(c, WZAPPLYCONTROL_BUTTON);
        EXPECT_EQ(k.firing, (p.GetTurretState(1).flags & WzRotatingTurretState::FLAG_FIRING) != 0) << k.fireWeapon << k.fireGun << " " << k.choice;
        EXPECT_EQ(0u, p.GetTurretState(0).flags & WzRotatingTurretState::FLAG_FIRING) << "the gunner's turret";
    }
}

// The edge tests of the ten virtual buttons, in the order of the record's button flags.
typedef KXBOOL (WzAirplaneProperty::*JustPressed)(void);
// Index i has to name the same button as buttonHeld[i], since the tests walk both with one index.
const JustPressed virtualButtonEdgeInRecordOrder[] = {
    &WzAirplaneProperty::IsFireWeaponButtonJustPressed,    &WzAirplaneProperty::IsFireGunButtonJustPressed,
    &WzAirplaneProperty::IsFireAAMButtonJustPressed,       &WzAirplaneProperty::IsFireAGMButtonJustPressed,
    &WzAirplaneProperty::IsFireRocketButtonJustPressed,    &WzAirplaneProperty::IsDropBombButtonJustPressed,
    &WzAirplaneProperty::IsDispenseFlareButtonJustPressed, &WzAirplaneProperty::IsCycleWeaponButtonJustPressed,
    &WzAirplaneProperty::IsSmokeButtonJustPressed,         &WzAirplaneProperty::IsCycleSmokeSelectorButtonJustPressed,
};
// A flag added to the record without its function here stops the build, before the loops could
// read past the end of the table.
static_assert(sizeof(virtualButtonEdgeInRecordOrder) / sizeof(virtualButtonEdgeInRecordOrder[0]) == WzFlightControl::numButton, "one edge test a flag");

// Each of the record's button flags presses its own virtual button and no other.
TEST(ApplyControl, EachButtonFlagPressesOnlyItsOwnButton)
{
    for (int held = 0; held < WzFlightControl::numButton; ++held) {
        // On an airplane kept from the round before, a button could already be held and so show no
        // edge.
        InputAirplane p;
        WzFlightControl c;
        c.buttonHeld[held] = KXTRUE;
        p.ApplyControl(c, WZAPPLYCONTROL_BUTTON);
        for (int i = 0; i < WzFlightControl::numButton; ++i) {
            EXPECT_EQ(i == held ? KXTRUE : KXFALSE, (p.*virtualButtonEdgeInRecordOrder[i])()) << "flag " << held << ", button " << i;
        }
    }
}

// The record's ten button flags reach the ten virtual buttons in order, and a held button
// is one press.
TEST(ApplyControl, ButtonsKeepTheirEdges)
{
    InputAirplane p;
    WzFlightControl c;
    for (int i = 0; i < WzFlightControl::numButton; ++i) {
        c.buttonHeld[i] = KXTRUE;
    }
    p.ApplyControl(c, WZAPPLYCONTROL_BUTTON);
    for (int i = 0; i < WzFlightControl::numButton; ++i) {
        EXPECT_EQ(KXTRUE, (p.*virtualButtonEdgeInRecordOrder[i])()) << "button " << i;
    }
    // Applying the same record again is the next frame with the buttons still down. A press is a
    // change from up to down, so none is reported.
    p.ApplyControl(c, WZAPPLYCONTROL_BUTTON);
    for (int i = 0; i < WzFlightControl::numButton; ++i) {
        EXPECT_EQ(KXFALSE, (p.*virtualButtonEdgeInRecordOrder[i])()) << "held button " << i;
    }
    // The release has to be applied in a call of its own. With the flag changed off and on between
    // two calls, the airplane would see a held button and no new press.
    c.buttonHeld[WzFlightControl::BUTTON_DROPBOMB] = KXFALSE;
    p.ApplyControl(c, WZAPPLYCONTROL_BUTTON);
    c.buttonHeld[WzFlightControl::BUTTON_DROPBOMB] = KXTRUE;
    p.ApplyControl(c, WZAPPLYCONTROL_BUTTON);
    EXPECT_EQ(KXTRUE, p.IsDropBombButtonJustPressed()) << "pressed again";
}

TEST(ApplyControl, BombBayOpensOnlyForTheSwitchOn)
{
    const struct {
        KXBOOL sw;
        double door;
    } cases[] = {{KXTRUE, 1.0}, {KXFALSE, 0.0}, {KXUNDECIDED, 0.0}};
    for (const auto &k : cases) {
        InputAirplane p;
        // The door command starts at 1, so KXFALSE and KXUNDECIDED have to close it and cannot
        // pass by leaving it alone. Undecided counts as off here, unlike the wing sweep switch,
        // which keeps the value.
        p.SetBombBayDoor(1.0);
        WzFlightControl c;
        c.bombBayDoor = k.sw;
        p.ApplyControl(c, WZAPPLYCONTROL_BOMBBAYDOOR);
        EXPECT_EQ(k.door, p.GetControlBombBayDoor()) << k.sw;
    }
}

// A dead, spinning or overrun airplane takes no control.
TEST(ApplyControl, InactiveAirplaneTakesNothing)
{
    for (WZFLIGHTSTATE state : {WZDEAD, WZDEADSPIN, WZDEADFLATSPIN, WZOVERRUN}) {
        InputAirplane p;
        p.AddTurrets();
        p.flight.flightState = state;
        const Commands before(p);
        // BusyRecord differs from a new airplane in the fields compared below, so a value that got
        // through would show. Button 1 is the gun trigger, which the record holds down.
        p.ApplyControl(BusyRecord(), WZAPPLYCONTROL_ALL);
        const Commands after(p);
        EXPECT_EQ(before.throttle, after.throttle) << state;
        EXPECT_EQ(before.elevator, after.elevator) << state;
        EXPECT_EQ(before.brake, after.brake) << state;
        EXPECT_EQ(before.buttons[1], after.buttons[1]) << state;
        EXPECT_EQ(before.turretAimHeading, after.turretAimHeading) << state;
    }
}

// The stick does not reach the elevator while the pitch or G controller flies, nor the
// aileron while the bank controller flies; the direct controls take it all the same.
TEST(ApplyControl, ControllersKeepTheirSurfaces)
{
    // The pitch and the G controller each take the elevator alone, and the bank controller the
    // aileron alone. A surface that is taken stays at 0.0.
    const struct Case {
        bool pitch, g, bank;
        bool elevatorTaken, aileronTaken;
    } cases[] = {
        {false, false, false, true, true},
        {true, false, false, false, true},
        {false, true, false, false, true},
        {false, false, true, true, false},
    };
    for (const Case &k : cases) {
        InputAirplane p;
        p.pitchControllerOn = k.pitch ? KXTRUE : KXFALSE;
        p.gControllerOn = k.g ? KXTRUE : KXFALSE;
        p.bankControllerOn = k.bank ? KXTRUE : KXFALSE;
        WzFlightControl c;
        c.ctlElevator = 0.5;
        c.ctlAileron = -0.5;
        p.ApplyControl(c, WZAPPLYCONTROL_STICK);
        const std::string trace = std::to_string(k.pitch) + std::to_string(k.g) + std::to_string(k.bank);
        EXPECT_EQ(k.elevatorTaken ? 0.5 : 0.0, p.GetElevator()) << trace;
        EXPECT_EQ(k.aileronTaken ? -0.5 : 0.0, p.GetAileron()) << trace;
        EXPECT_EQ(0.5, p.GetDirectPitchControl()) << trace;
        EXPECT_EQ(-0.5, p.GetDirectRollControl()) << trace;
        // The setters obey the same rule as the record. The elevator may go from 0.5 to -0.25 in
        // one call; the aileron would stop at the centre on such a change of side, but here it
        // stays negative.
        p.SetElevator(-0.25);
        p.SetAileron(-0.25);
        EXPECT_EQ(k.elevatorTaken ? -0.25 : 0.0, p.GetElevator()) << trace;
        EXPECT_EQ(k.aileronTaken ? -0.25 : 0.0, p.GetAileron()) << trace;
    }
}

// An aileron thrown from one side to the other passes the centre for one frame.
TEST(ControlInputs, AileronReversalPassesTheCentre)
{
    // The steps run on one airplane, as each result depends on the aileron before it. From 0.5 an
    // input of -0.5 gives 0.0, and the same input again gives -0.5. Going to 0 or starting from 0
    // takes no extra call, so -0.7 arrives at once. An input of 0.000005 after -1.0 is too small
    // to count as the other side and is taken directly.
    const struct Step {
        double input, aileron;
    } steps[] = {{0.5, 0.5}, {-0.5, 0.0}, {-0.5, -0.5}, {0.3, 0.0}, {0.3, 0.3}, {0.0, 0.0}, {-0.7, -0.7}, {-2.0, -1.0}, {0.000005, 0.000005}};
    InputAirplane p;
    for (const Step &s : steps) {
        p.SetAileron(s.input);
        EXPECT_EQ(s.aileron, p.GetAileron()) << "input " << s.input;
    }
    InputAirplane q;
    WzFlightControl c;
    const double frames[] = {0.5, -0.5, -0.5};
    const double expected[] = {0.5, 0.0, -0.5};
    for (int i = 0; i < 3; ++i) {
        c.ctlAileron = frames[i];
        q.ApplyControl(c, WZAPPLYCONTROL_STICK);
        EXPECT_EQ(expected[i], q.GetAileron()) << "frame " << i;
    }
}

TEST(ControlInputs, GearOnTheGroundOnlyGoesDown)
{
    // A lever of 1 is down. On the ground 0.0, and even 0.9999, leave a lowered gear at 1.0, while
    // a raised one may still go down. An overrun counts as ground here and a stall as flight.
    const struct Case {
        WZFLIGHTSTATE state;
        double from, value, gear;
    } cases[] = {
        {WZFLYING, 1.0, 0.0, 0.0},       {WZFLYING, 1.0, 0.9999, 0.9999}, {WZFLYING, 0.0, 1.5, 1.0}, {WZFLYING, 1.0, -1.0, 0.0},
        {WZGROUND, 1.0, 0.0, 1.0},       {WZGROUND, 1.0, 0.9999, 1.0},    {WZGROUND, 0.0, 1.0, 1.0}, {WZGROUND, 0.0, 0.999995, 0.999995},
        {WZGROUNDSTATIC, 1.0, 0.0, 1.0}, {WZOVERRUN, 1.0, 0.5, 1.0},      {WZSTALL, 1.0, 0.0, 0.0},
    };
    for (const Case &k : cases) {
        InputAirplane p;
        // The starting position is set before the flight state, because on the ground the setter
        // would refuse to raise the gear to 0.0.
        p.SetGear(k.from);
        p.flight.flightState = k.state;
        p.SetGear(k.value);
        EXPECT_EQ(k.gear, p.GetControlGear()) << p.StateToString(k.state) << " " << k.value;
    }
}

TEST(ControlInputs, Toggles)
{
    // A toggle goes by the halfway mark: from 0.5 the gear goes to 1 and from 0.6 to 0. On the
    // ground a lowered gear stays at 1, because the rule of the setter still holds.
    const struct GearCase {
        WZFLIGHTSTATE state;
        double from, to;
    } gears[] = {{WZFLYING, 1.0, 0.0}, {WZFLYING, 0.0, 1.0}, {WZFLYING, 0.5, 1.0}, {WZFLYING, 0.6, 0.0}, {WZGROUND, 1.0, 1.0}, {WZGROUND, 0.0, 1.0}};
    for (const GearCase &k : gears) {
        InputAirplane p;
        p.SetGear(k.from);
        p.flight.flightState = k.state;
        p.ToggleGear();
        EXPECT_EQ(k.to, p.GetControlGear()) << p.StateToString(k.state) << " " << k.from;
    }
    const struct {
        double from, to;
    } halves[] = {{0.0, 1.0}, {0.5, 1.0}, {0.51, 0.0}, {1.0, 0.0}};
    for (const auto &k : halves) {
        InputAirplane p;
        p.SetBrake(k.from);
        // The spoiler follows the brake and not its own position. From 0.3 it would go to 1 by
        // itself, yet with the brake at 0.51 both go to 0.
        p.SetSpoiler(0.3);
        p.ToggleBrake();
        EXPECT_EQ(k.to, p.GetControlBrake()) << k.from;
        EXPECT_EQ(k.to, p.GetControlSpoiler()) << k.from;
        p.SetFlap(k.from);
        p.ToggleFlap();
        EXPECT_EQ(k.to, p.GetControlFlap()) << k.from;
    }
}

TEST(ControlInputs, ThrottleAndAfterburnerSetters)
{
    // A throttle below 0.2 puts the afterburner out: 0.19 does and 0.2 does not.
    const struct Case {
        double value;
        double throttle;
        KXBOOL afterburner;  // lit before the call
    } cases[] = {{-0.5, 0.0, KXFALSE}, {0.1, 0.1, KXFALSE}, {0.19, 0.19, KXFALSE}, {0.2, 0.2, KXTRUE}, {0.7, 0.7, KXTRUE}, {1.5, 1.0, KXTRUE}};
    for (const Case &k : cases) {
        InputAirplane p;
        // Lighting raises the throttle itself, so the value under test has to be set after it.
        ASSERT_EQ(KXTRUE, p.SetAfterburner(KXTRUE));
        p.SetThrottle(k.value);
        EXPECT_EQ(k.throttle, p.GetControlThrottle()) << k.value;
        EXPECT_EQ(k.afterburner, p.GetControlAfterburner()) << k.value;
    }

    InputAirplane p;
    // Lighting lifts 0.1 to 0.2, and putting the afterburner out leaves the throttle there and
    // does not bring back 0.1. From 0.6 lighting changes nothing, so 0.2 is a floor and not a
    // fixed setting.
    p.SetThrottle(0.1);
    EXPECT_EQ(KXTRUE, p.SetAfterburner(KXTRUE));
    EXPECT_EQ(0.2, p.GetControlThrottle()) << "lighting the afterburner raises the throttle";
    EXPECT_EQ(KXTRUE, p.ToggleAfterburner());
    EXPECT_EQ(KXFALSE, p.GetControlAfterburner());
    EXPECT_EQ(0.2, p.GetControlThrottle());
    p.SetThrottle(0.6);
    EXPECT_EQ(KXTRUE, p.ToggleAfterburner());
    EXPECT_EQ(KXTRUE, p.GetControlAfterburner());
    EXPECT_EQ(0.6, p.GetControlThrottle());

    InputAirplane dry;
    // Without an afterburner both calls return KXFALSE, and a refused call does not raise the
    // throttle from 0.1.
    dry.Send("AFTBURNR FALSE");
    dry.SetThrottle(0.1);
    EXPECT_EQ(KXFALSE, dry.SetAfterburner(KXTRUE));
    EXPECT_EQ(KXFALSE, dry.ToggleAfterburner());
    EXPECT_EQ(KXFALSE, dry.GetControlAfterburner());
    EXPECT_EQ(0.1, dry.GetControlThrottle());
}

TEST(ControlInputs, LeversClamp)
{
    InputAirplane p;
    // Each setter is paired with its getter so that one loop serves them. The aileron does not fit
    // this loop: its step from -0.4 to 0.4 would read 0.0 for one call.
    const struct Case {
        void (WzAirplaneProperty::*set)(const double &);
        double (WzAirplaneProperty::*get)(void) const;
        double low, high;
    } cases[] = {
        {&WzAirplaneProperty::SetBrake, &WzAirplaneProperty::GetControlBrake, 0.0, 1.0},
        {&WzAirplaneProperty::SetSpoiler, &WzAirplaneProperty::GetControlSpoiler, 0.0, 1.0},
        {&WzAirplaneProperty::SetFlap, &WzAirplaneProperty::GetControlFlap, 0.0, 1.0},
        {&WzAirplaneProperty::SetVgw, &WzAirplaneProperty::GetControlVgw, 0.0, 1.0},
        {&WzAirplaneProperty::SetThrustReverser, &WzAirplaneProperty::GetControlThrustReverser, 0.0, 1.0},
        {&WzAirplaneProperty::SetElvTrim, &WzAirplaneProperty::GetElvTrim, -1.0, 1.0},
        {&WzAirplaneProperty::SetRudder, &WzAirplaneProperty::GetRudderUserInput, -1.0, 1.0},
        {&WzAirplaneProperty::SetElevator, &WzAirplaneProperty::GetElevator, -1.0, 1.0},
    };
    for (const Case &k : cases) {
        // The value -0.4 tells the two kinds of range apart: levers from 0 to 1 give 0.0 for it,
        // and those from -1 to 1 keep it.
        for (double v : {-3.0, -0.4, 0.4, 3.0}) {
            (p.*k.set)(v);
            const double expected = v < k.low ? k.low : (v > k.high ? k.high : v);
            EXPECT_EQ(expected, (p.*k.get)()) << "low " << k.low << " value " << v;
        }
    }
    p.SetThrustVector(2.5);
    EXPECT_EQ(2.5, p.GetControlThrustVector());
    p.SetPropellerAll(0.45);
    EXPECT_EQ(0.45, p.GetPropellerLever(0));
    EXPECT_EQ(0.45, p.GetPropellerLever(1));
}

// The neutral direct controls command the rates the airplane already has.
TEST(ControlInputs, NeutralDirectControls)
{
    InputAirplane p;
    p.Send("PSTMPTCH 60deg");  // 1.047 rad/s
    p.Send("PSTMROLL 0deg");
    p.Send("PSTMYAW_ 30deg");
    p.flight.pitchRate = 0.5;
    p.flight.rollRate = 0.3;
    p.flight.yawRate = -0.2;
    // The 9.0 is a marker. These setters do not clamp, so a control that a neutral call skips
    // still reads 9.0.
    p.SetDirectPitchControl(9.0);
    p.SetDirectRollControl(9.0);
    p.SetDirectYawControl(9.0);
    p.NeutralDirectAttitudeControl();
    // The neutral value is the present rate over the highest post-stall rate: 0.5 over 1.047 is
    // about 0.477 for pitch, and -0.2 over 0.524 is about -0.382 for yaw. For roll the highest
    // rate is 0, and the result is 0.0 rather than the infinity of a division by it.
    EXPECT_DOUBLE_EQ(0.5 / (M_PI / 3.0), p.GetDirectPitchControl());
    EXPECT_EQ(0.0, p.GetDirectRollControl()) << "no post-stall roll";
    EXPECT_DOUBLE_EQ(-0.2 / (M_PI / 6.0), p.GetDirectYawControl());

    const struct {
        void (WzAirplaneProperty::*neutral)(void);
        double pitch, roll, yaw;
    } singles[] = {
        {&WzAirplaneProperty::NeutralDirectPitchControl, 0.5 / (M_PI / 3.0), 9.0, 9.0},
        {&WzAirplaneProperty::NeutralDirectRollControl, 9.0, 0.0, 9.0},
        {&WzAirplaneProperty::NeutralDirectYawControl, 9.0, 9.0, -0.2 / (M_PI / 6.0)},
    };
    for (const auto &k : singles) {
        p.SetDirectPitchControl(9.0);
        p.SetDirectRollControl(9.0);
        p.SetDirectYawControl(9.0);
        (p.*k.neutral)();
        EXPECT_DOUBLE_EQ(k.pitch, p.GetDirectPitchControl());
        EXPECT_DOUBLE_EQ(k.roll, p.GetDirectRollControl());
        EXPECT_DOUBLE_EQ(k.yaw, p.GetDirectYawControl());
    }
}

// Reading back gives the record the commands; the spoiler reads 0 unless the brake command
// is exactly 1.
TEST(ReadBackControl, CommandsGoBackIntoTheRecord)
{
    // A brake of 0.999 already hides the spoiler's 0.4, so the comparison with 1 has no tolerance
    // of that size.
    const struct {
        double brake, spoiler, readSpoiler;
    } cases[] = {{1.0, 0.4, 0.4}, {0.999, 0.4, 0.0}, {0.0, 0.4, 0.0}, {1.0, 0.0, 0.0}};
    for (const auto &k : cases) {
        InputAirplane p;
        p.SetGear(0.0);
        p.SetBrake(k.brake);
        p.SetSpoiler(k.spoiler);
        p.SetAfterburner(KXTRUE);
        // At 0.65 the afterburner stays lit; a value below 0.2 would put it out, and KXTRUE could
        // not be read back.
        p.SetThrottle(0.65);
        p.SetFlap(0.25);
        p.SetElevator(-0.3);
        p.SetElvTrim(0.1);
        p.SetAileron(0.2);
        p.SetRudder(-0.6);
        p.SetVgw(0.35);
        p.SetThrustVector(0.45);
        // A filled record tells the fields that are written from those left alone: the throttle
        // goes from 0.7 to 0.65, while the sensitivity keeps its 0.5 and the propeller its 0.9.
        WzFlightControl c = BusyRecord();
        p.ReadBackControl(c);
        EXPECT_EQ(0.0, c.ctlLandingGear);
        EXPECT_EQ(k.brake, c.ctlBrake);
        EXPECT_EQ(k.readSpoiler, c.ctlSpoiler) << "brake " << k.brake;
        EXPECT_EQ(KXTRUE, c.ctlAfterburner);
        EXPECT_EQ(0.65, c.ctlThrottle);
        EXPECT_EQ(0.25, c.ctlFlap);
        EXPECT_EQ(-0.3, c.ctlElevator);
        EXPECT_EQ(0.1, c.ctlElevatorTrim);
        EXPECT_EQ(0.2, c.ctlAileron);
        EXPECT_EQ(-0.6, c.ctlRudder);
        EXPECT_EQ(0.35, c.ctlVgw);
        EXPECT_EQ(0.45, c.ctlNozzle);
        EXPECT_EQ(0.5, c.sensitivity) << "not a command";
        EXPECT_EQ(0.9, c.ctlPropeller) << "not read back";
    }
}

}  // namespace
