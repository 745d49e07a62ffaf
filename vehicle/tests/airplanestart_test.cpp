/*
 * Compares an airplane property, member by member, with two tables of expected values, one for
 * plain numbers and flags and one for three-component vectors and attitudes. Each table row pairs
 * a reader function with a start value and says whether InitializeState resets that member or
 * keeps it. FlyAway loads a definition and then moves members off their start values, because a
 * reset can be seen only on a member that has changed first. ExpectStartValues walks both tables
 * and takes the wanted value either from the row or from a copy of the airplane made before the
 * reset. Smoke colours and the pending net correction have no rows, so the tests check them
 * separately.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/tests/stderrcapture_support.h"
#include "base/tests/kxrecordingoutput.h"
#include "vehicle/wzairplaneproperty.h"

// The start values of an airplane property: what a fresh one holds, what Initialize gives
// back after a loaded definition and a flown state, and what InitializeState resets while it
// keeps the characteristics, the commanded controls and the controllers.

namespace {

// The mark matters only when ExpectStartValues is given a copy to compare with. Without one, rows
// of both kinds must hold their start values, which is how the fresh and the Initialize tests use
// the tables.
enum Reset { STATE, KEPT };  // reset by InitializeState, or kept by it

// Reads every member through the header's getters, or directly where there is none.
class StartProbe : public WzAirplaneProperty {
public:
    // One row for a member that can be expressed as a double. Enums, counts, keys and flags are
    // converted too, so that a single comparison loop serves them all.
    struct Number {
        const char *name;
        // A plain function pointer, so the lambdas in the table must not capture anything. It
        // takes a StartProbe and not the base class, because C++ lets a derived class reach
        // protected base members only through its own type.
        double (*get)(const StartProbe &);
        // Compared exactly, with no tolerance, so it must be the very double the property stores.
        // The row for screen centre y holds -0.33333333 for this reason: -1.0 / 3.0 is a different
        // double and would fail.
        double start;
        Reset reset;
    };
    // The same kind of row for members with three components. Attitudes go through Att first, so
    // they fit here as well.
    struct Vector {
        const char *name;
        KxVec3 (*get)(const StartProbe &);
        KxVec3 start;
        Reset reset;
    };
    // The tables are built inside functions at the first call, so nullSearchKey is read while a
    // test runs and not during the static initialisation of the program. Later calls return the
    // same vector.
    static const std::vector<Number> &Numbers(void);
    static const std::vector<Vector> &Vectors(void);

    // Writes straight into members to move them off their start values, as a supplement to the
    // setters that FlyAway calls. Each value is chosen to differ from the start value in the
    // tables where that is a known number: the air density becomes 0.4 against 1.25, the last
    // missile 3 against -1. A value equal to the start would let a missing reset pass unnoticed.
    void SwitchEverythingOn(void)
    {
        weapons.gunTimer = 0.5;
        flight.timeInState = 2.0;
        flight.totalWeight = 9000.0;
        flight.movingBackward = KXTRUE;
        flight.airDensity = 0.4;
        flight.propellerAngle = flight.wheelAngle = 1.0;
        flight.pitchAccel = flight.yawAccel = flight.rollAccel = 0.3;
        // All three slots are filled because one row reads them together as slot 0 + 10 * slot 1 +
        // 100 * slot 2. Here that gives 2 + 20 + 200 = 222. If a reset cleared all but slot 1, the
        // row would read 20 instead of 0, and the size of the number tells which slot was left.
        flight.gHistory[0] = flight.gHistory[1] = flight.gHistory[2] = 2.0;
        // Read as slot 0 + 10 * slot 1, so 5 + 50 = 55 before the reset and 0 after it.
        flight.lateralForceHistory[0] = flight.lateralForceHistory[1] = 5.0;
        flight.prevPosition = flight.prevVelocity = KxVec3(1.0, 2.0, 3.0);
        ground.touchDownPosition = ground.touchDownVelocity = KxVec3(4.0, 5.0, 6.0);
        flight.gravityForce = flight.force = KxVec3(0.0, -9.0, 0.0);
        flight.currentThrust = 1000.0;
        flight.indicatedClimbRate = 3.0;
        ground.tirePosition[0] = ground.tirePosition[1] = ground.tirePosition[2] = KxVec3(1.0, 1.0, 1.0);
        // The start normal is (0, 1, 0), so a normal along x differs from it in two components.
        ground.groundNormal = KxVec3(1.0, 0.0, 0.0);
        ground.needTouchdownCheck = ground.outOfRunway = KXTRUE;
        weapons.airTargetKey = weapons.gndTargetKey = 7;
        weapons.recentlyFiredMissileId = 3;
        // The controllers are marked KEPT: InitializeState must leave these switches on, while
        // Initialize must turn them off again.
        speedControllerOn = bankControllerOn = aoaControllerOn = KXTRUE;
        // The integral and the last error carry over between steps of the speed controller.
        // InitializeState must leave both at 4.0, and Initialize must bring both back to 0.
        speedControllerIntegral = speedControllerLastError = 4.0;
        // The smoothed value starts at 1.0 and not at 0, so 3.0 tells a kept value from one that
        // was set back.
        gControllerSmoothedG = 3.0;
        tailStrikeAngleComputed = KXTRUE;
        // The two start values differ: the tail strike pitch starts at M_PI / 2 and the standing
        // pitch at 0. The value 0.2 is neither, so one assignment moves both.
        tailStrikePitch = groundStaticPitch = 0.2;
        onArrestingWire = KXTRUE;
    }
};

// Turns a flag into 1.0 or 0.0 for the number table. The test is for equality with KXTRUE, so a
// value other than KXTRUE reads as 0.0, even if it is not zero.
double Flag(KXBOOL b)
{
    return b == KXTRUE ? 1.0 : 0.0;
}

// Packs h, p and b into x, y and z so that attitudes can share the vector table. The angles are
// taken as they are: a full turn does not count as equal to zero in the comparison that follows.
KxVec3 Att(const KxAtt3 &a)
{
    return KxVec3(a.h(), a.p(), a.b());
}

// To cover a new member, add a row here and also a step in FlyAway or SwitchEverythingOn that
// changes it. With both in place a wrong mark shows up: a KEPT row fails if InitializeState resets
// the member, and a STATE row fails if it does not. Without the changing step the flown copy still
// holds the start value, and the row passes with either mark.
const std::vector<StartProbe::Number> &StartProbe::Numbers(void)
{
    // Held as a double because the start column is one. The rows convert the stored key the same
    // way, so both sides of the comparison go through the same conversion.
    static const double null = WzSimulationLookup::nullSearchKey;
    // Some rows combine or derive what they read. The base elevation is the true altitude minus
    // the position's y, exact here because the position is reset to zero too. The visible stores
    // add four flags, so 4.0 means all four are on. The panel file is checked by its length, 0 for
    // an empty name, and the owner by whether the pointer is null. Gun rounds are a STATE row with
    // start 3000, so InitializeState must give 3000 rounds whatever limit the loaded definition
    // set.
    static const std::vector<Number> rows = {
        // The flight state and the flight model's state
        {"flight state", [](const StartProbe &p) { return (double)p.GetFlightState(); }, WZFLYING, STATE},
        {"died of", [](const StartProbe &p) { return (double)p.GetDiedOf(); }, WZDIEDOF_NULL, STATE},
        {"touchdown check", [](const StartProbe &p) { return Flag(p.GetNeedTouchdownCheck()); }, 0.0, STATE},
        {"out of runway", [](const StartProbe &p) { return Flag(p.IsOutOfRunway()); }, 0.0, STATE},
        {"flight timer", [](const StartProbe &p) { return p.GetFlightTimer(); }, 0.0, STATE},
        {"ground elevation", [](const StartProbe &p) { return p.GetGroundElevation(); }, 0.0, STATE},
        {"base elevation", [](const StartProbe &p) { return p.GetTrueAltitude() - p.GetPosition().y; }, 0.0, STATE},
        {"afterburner", [](const StartProbe &p) { return Flag(p.GetAfterBurner()); }, 0.0, STATE},
        {"throttle", [](const StartProbe &p) { return p.GetThrottle(); }, 0.0, STATE},
        {"spoiler", [](const StartProbe &p) { return p.GetSpoiler(); }, 0.0, STATE},
        {"gear", [](const StartProbe &p) { return p.GetLandingGear(); }, 1.0, STATE},
        {"flap", [](const StartProbe &p) { return p.GetFlap(); }, 0.0, STATE},
        {"wing sweep", [](const StartProbe &p) { return p.GetVariableGeometryWingState(); }, 0.0, STATE},
        {"brake", [](const StartProbe &p) { return Flag(p.GetBrake()); }, 0.0, STATE},
        {"thrust vector", [](const StartProbe &p) { return p.GetThrustVector(); }, 0.0, STATE},
        {"thrust reverser", [](const StartProbe &p) { return p.GetThrustReverser(); }, 0.0, STATE},
        {"bomb-bay door", [](const StartProbe &p) { return p.GetBombBayDoor(); }, 0.0, STATE},
        {"payload", [](const StartProbe &p) { return p.GetPayload(); }, 0.0, STATE},
        {"fuel", [](const StartProbe &p) { return p.GetFuelLeft(); }, 0.0, STATE},
        {"speed", [](const StartProbe &p) { return p.GetVelocity(); }, 0.0, STATE},
        {"aoa", [](const StartProbe &p) { return p.GetAOA(); }, 0.0, STATE},
        {"sideslip", [](const StartProbe &p) { return p.GetSSA(); }, 0.0, STATE},
        {"moving backward", [](const StartProbe &p) { return Flag(p.flight.movingBackward); }, 0.0, STATE},
        {"air density", [](const StartProbe &p) { return p.flight.airDensity; }, 1.25, STATE},
        {"current thrust", [](const StartProbe &p) { return p.GetCurrentThrust(); }, 0.0, STATE},
        {"roll rate", [](const StartProbe &p) { return p.GetRollRate(); }, 0.0, STATE},
        {"previous flight state", [](const StartProbe &p) { return (double)p.flight.prevFlightState; }, WZGROUND, STATE},
        {"time in state", [](const StartProbe &p) { return p.flight.timeInState; }, 0.0, STATE},
        {"total weight", [](const StartProbe &p) { return p.flight.totalWeight; }, 0.0, STATE},
        {"load factor", [](const StartProbe &p) { return p.GetG(); }, 0.0, STATE},
        {"propeller angle", [](const StartProbe &p) { return p.flight.propellerAngle; }, 0.0, STATE},
        {"wheel angle", [](const StartProbe &p) { return p.flight.wheelAngle; }, 0.0, STATE},
        {"pitch acceleration", [](const StartProbe &p) { return p.flight.pitchAccel; }, 0.0, STATE},
        {"yaw acceleration", [](const StartProbe &p) { return p.flight.yawAccel; }, 0.0, STATE},
        {"roll acceleration", [](const StartProbe &p) { return p.flight.rollAccel; }, 0.0, STATE},
        {"g history", [](const StartProbe &p) { return p.flight.gHistory[0] + 10.0 * p.flight.gHistory[1] + 100.0 * p.flight.gHistory[2]; }, 0.0, STATE},
        {"lateral force history", [](const StartProbe &p) { return p.flight.lateralForceHistory[0] + 10.0 * p.flight.lateralForceHistory[1]; }, 0.0, STATE},
        {"climb indication", [](const StartProbe &p) { return p.GetClimbRatioWithTimeDelay(); }, 0.0, STATE},
        {"strength", [](const StartProbe &p) { return (double)p.GetDamageTolerance(); }, 10.0, STATE},
        // Weapons' state
        {"weapon of choice", [](const StartProbe &p) { return (double)p.GetWeaponOfChoice(); }, WZWEAPON_GUN, STATE},
        {"gun rounds", [](const StartProbe &p) { return (double)p.GetGunRounds(); }, 3000.0, STATE},
        {"gun timer", [](const StartProbe &p) { return p.weapons.gunTimer; }, 0.0, STATE},
        {"flares", [](const StartProbe &p) { return (double)p.weapons.flares; }, 20.0, STATE},
        {"smoke oil", [](const StartProbe &p) { return p.GetSmokeOil(); }, 0.0, STATE},
        {"air target", [](const StartProbe &p) { return (double)p.weapons.airTargetKey; }, null, STATE},
        {"ground target", [](const StartProbe &p) { return (double)p.weapons.gndTargetKey; }, null, STATE},
        {"last missile", [](const StartProbe &p) { return (double)p.GetRecentlyFiredMissileId(); }, -1.0, STATE},
        {"queued presses", [](const StartProbe &p) { return (double)p.GetNumQueuedVirtualButton(); }, 0.0, STATE},
        // Radar, radios and lights
        {"radar range", [](const StartProbe &p) { return p.GetCurrentRadarRange(); }, 0.0, STATE},
        {"nav 1", [](const StartProbe &p) { return (double)p.GetVorStationKey(0); }, null, STATE},
        {"nav 2", [](const StartProbe &p) { return (double)p.GetVorStationKey(1); }, null, STATE},
        {"adf", [](const StartProbe &p) { return (double)p.GetNdbStationKey(); }, null, STATE},
        {"pending nav 1", [](const StartProbe &p) { return (double)p.GetPendingVorKvnId(0); }, 0.0, STATE},
        {"pending nav 2", [](const StartProbe &p) { return (double)p.GetPendingVorKvnId(1); }, 0.0, STATE},
        {"pending adf", [](const StartProbe &p) { return (double)p.GetPendingNdbKvnId(); }, 0.0, STATE},
        {"obs 1", [](const StartProbe &p) { return p.GetVorObs(0); }, 0.0, STATE},
        {"obs 2", [](const StartProbe &p) { return p.GetVorObs(1); }, 0.0, STATE},
        {"heading bug", [](const StartProbe &p) { return p.GetHeadingBug(); }, 0.0, STATE},
        {"vector marker", [](const StartProbe &p) { return Flag(p.GetVectorMarker()); }, 0.0, STATE},
        {"beacon", [](const StartProbe &p) { return Flag(p.GetBeacon()); }, 1.0, STATE},
        {"nav lights", [](const StartProbe &p) { return Flag(p.GetNavLight()); }, 1.0, STATE},
        {"strobe", [](const StartProbe &p) { return Flag(p.GetStrobe()); }, 1.0, STATE},
        {"landing light", [](const StartProbe &p) { return Flag(p.GetLandingLight()); }, 1.0, STATE},
        // Troubles
        {"autopilot trouble", [](const StartProbe &p) { return Flag(p.CheckAutoPilotInop()); }, 0.0, STATE},
        {"power trouble", [](const StartProbe &p) { return Flag(p.CheckPowerTrouble()); }, 0.0, STATE},
        {"hud visible", [](const StartProbe &p) { return Flag(p.CheckHUDVisible()); }, 1.0, STATE},
        // Commanded controls
        {"user rudder", [](const StartProbe &p) { return p.GetRudderUserInput(); }, 0.0, KEPT},
        {"coordinating rudder", [](const StartProbe &p) { return p.GetRudderAutoCoordinator(); }, 0.0, KEPT},
        {"gear lever", [](const StartProbe &p) { return p.GetControlGear(); }, 1.0, KEPT},
        {"brake lever", [](const StartProbe &p) { return p.GetControlBrake(); }, 0.0, KEPT},
        {"spoiler lever", [](const StartProbe &p) { return p.GetControlSpoiler(); }, 0.0, KEPT},
        {"throttle lever", [](const StartProbe &p) { return p.GetControlThrottle(); }, 0.0, KEPT},
        {"flap lever", [](const StartProbe &p) { return p.GetControlFlap(); }, 0.0, KEPT},
        {"wing sweep lever", [](const StartProbe &p) { return p.GetControlVgw(); }, 0.0, KEPT},
        {"afterburner switch", [](const StartProbe &p) { return Flag(p.GetControlAfterburner()); }, 0.0, KEPT},
        {"thrust vector lever", [](const StartProbe &p) { return p.GetControlThrustVector(); }, 0.0, KEPT},
        {"reverser lever", [](const StartProbe &p) { return p.GetControlThrustReverser(); }, 0.0, KEPT},
        {"elevator", [](const StartProbe &p) { return p.GetElevator(); }, 0.0, KEPT},
        {"trim", [](const StartProbe &p) { return p.GetElvTrim(); }, 0.0, KEPT},
        {"aileron", [](const StartProbe &p) { return p.GetAileron(); }, 0.0, KEPT},
        {"direct pitch", [](const StartProbe &p) { return p.GetDirectPitchControl(); }, 0.0, KEPT},
        {"direct roll", [](const StartProbe &p) { return p.GetDirectRollControl(); }, 0.0, KEPT},
        {"direct yaw", [](const StartProbe &p) { return p.GetDirectYawControl(); }, 0.0, KEPT},
        {"automatic sweep", [](const StartProbe &p) { return Flag(p.GetAutoVgw()); }, 1.0, KEPT},
        {"sweep speed 1", [](const StartProbe &p) { return p.vgwSpeed1; }, 102.0, KEPT},
        {"sweep speed 2", [](const StartProbe &p) { return p.vgwSpeed2; }, 272.0, KEPT},
        // Flight controllers
        {"speed controller", [](const StartProbe &p) { return Flag(p.GetSpeedControllerOn()); }, 0.0, KEPT},
        {"speed may burn", [](const StartProbe &p) { return Flag(p.speedControllerMayUseAfterburner); }, 1.0, KEPT},
        {"speed ceiling", [](const StartProbe &p) { return p.speedControllerThrottleCeiling; }, 1.0, KEPT},
        {"speed target", [](const StartProbe &p) { return p.speedControllerTargetSpeed; }, 0.0, KEPT},
        {"speed integral", [](const StartProbe &p) { return p.speedControllerIntegral; }, 0.0, KEPT},
        {"speed last error", [](const StartProbe &p) { return p.speedControllerLastError; }, 0.0, KEPT},
        {"bank controller", [](const StartProbe &p) { return Flag(p.GetBankControllerOn()); }, 0.0, KEPT},
        {"bank roll rate", [](const StartProbe &p) { return p.bankControllerMaxRollRate; }, 1e+32, KEPT},
        {"pitch controller", [](const StartProbe &p) { return Flag(p.GetPitchControllerOn()); }, 0.0, KEPT},
        {"pitch target", [](const StartProbe &p) { return p.pitchControllerTargetPitch; }, 0.0, KEPT},
        {"g controller", [](const StartProbe &p) { return Flag(p.GetGControllerOn()); }, 0.0, KEPT},
        {"g target", [](const StartProbe &p) { return p.gControllerTargetG; }, 1.0, KEPT},
        {"g smoothed", [](const StartProbe &p) { return p.gControllerSmoothedG; }, 1.0, KEPT},
        {"g least aoa", [](const StartProbe &p) { return p.gControllerMinAOA; }, -M_PI / 2.0, KEPT},
        {"g most aoa", [](const StartProbe &p) { return p.gControllerMaxAOA; }, M_PI / 2.0, KEPT},
        {"aoa controller", [](const StartProbe &p) { return Flag(p.GetAOAControllerOn()); }, 0.0, KEPT},
        {"aoa target", [](const StartProbe &p) { return p.aoaControllerTargetAOA; }, 0.0, KEPT},
        {"aoa g limit", [](const StartProbe &p) { return p.aoaControllerGLimit; }, 9.0, KEPT},
        // Virtual buttons
        {"fire weapon button", [](const StartProbe &p) { return Flag(p.GetFireWeaponButton()); }, 0.0, KEPT},
        {"smoke button", [](const StartProbe &p) { return Flag(p.GetSmokeButton()); }, 0.0, KEPT},
        {"smoke selector", [](const StartProbe &p) { return (double)p.GetSmokeSelector(); }, 255.0, KEPT},
        {"bomb-bay lever", [](const StartProbe &p) { return p.GetControlBombBayDoor(); }, 0.0, KEPT},
        // Characteristics
        {"class", [](const StartProbe &p) { return (double)p.GetAircraftClass(); }, WZAIRCRAFTCLASS_AIRPLANE, KEPT},
        {"jet", [](const StartProbe &p) { return Flag(p.IsJet()); }, 1.0, KEPT},
        {"has afterburner", [](const StartProbe &p) { return Flag(p.GetHasAfterburner()); }, 1.0, KEPT},
        {"afterburner thrust", [](const StartProbe &p) { return p.thrAfterburner; }, 0.0, KEPT},
        {"military thrust", [](const StartProbe &p) { return p.thrMilitary; }, 0.0, KEPT},
        {"propeller efficiency", [](const StartProbe &p) { return p.propEfficiency; }, 0.7, KEPT},
        {"propeller least speed", [](const StartProbe &p) { return p.propVmin; }, 30.0, KEPT},
        {"propeller constant", [](const StartProbe &p) { return p.GetPropellerConstant(); }, 0.0, KEPT},
        {"clean weight", [](const StartProbe &p) { return p.cleanWeight; }, 0.0, KEPT},
        {"most fuel", [](const StartProbe &p) { return p.GetMaxFuelLoad(); }, 0.0, KEPT},
        {"most payload", [](const StartProbe &p) { return p.GetMaxPayload(); }, 0.0, KEPT},
        {"afterburner fuel", [](const StartProbe &p) { return p.fuelAfterburner; }, 0.0, KEPT},
        {"military fuel", [](const StartProbe &p) { return p.fuelMilitary; }, 0.0, KEPT},
        {"reverser ratio", [](const StartProbe &p) { return p.thrustReverserRatio; }, 0.0, KEPT},
        {"most rounds", [](const StartProbe &p) { return (double)p.GetMaxGunRounds(); }, 0.0, KEPT},
        {"most flares", [](const StartProbe &p) { return (double)p.GetMaxNumFlare(); }, 20.0, KEPT},
        {"gun interval", [](const StartProbe &p) { return p.GetGunInterval(); }, 0.075, KEPT},
        {"tyre radius", [](const StartProbe &p) { return p.tireRadius; }, 0.3, KEPT},
        {"has spoiler", [](const StartProbe &p) { return Flag(p.GetHasSpoiler()); }, 1.0, KEPT},
        {"retractable gear", [](const StartProbe &p) { return Flag(p.HasRetractableLandingGear()); }, 1.0, KEPT},
        {"thrust vectoring", [](const StartProbe &p) { return Flag(p.thrustVectoring); }, 1.0, KEPT},
        {"post-stall pitch", [](const StartProbe &p) { return p.postStallPitchRate; }, 0.0, KEPT},
        {"post-stall roll", [](const StartProbe &p) { return p.postStallRollRate; }, 0.0, KEPT},
        {"post-stall yaw", [](const StartProbe &p) { return p.postStallYawRate; }, 0.0, KEPT},
        {"brake force", [](const StartProbe &p) { return p.GetBrakeForce(); }, 0.0, KEPT},
        {"panel in cockpit", [](const StartProbe &p) { return Flag(p.ShowInstPanelInCockpit()); }, 1.0, KEPT},
        {"hud in cockpit", [](const StartProbe &p) { return Flag(p.ShowHudInCockpit()); }, 1.0, KEPT},
        {"visual threshold 0", [](const StartProbe &p) { return p.visualThreshold[0]; }, 0.9, KEPT},
        {"visual threshold 1", [](const StartProbe &p) { return p.visualThreshold[1]; }, 0.1, KEPT},
        {"visual threshold 2", [](const StartProbe &p) { return p.visualThreshold[2]; }, 0.8, KEPT},
        {"visual threshold 3", [](const StartProbe &p) { return p.visualThreshold[3]; }, 0.8, KEPT},
        {"stall horn", [](const StartProbe &p) { return Flag(p.HasStallHorn()); }, 1.0, KEPT},
        {"gear horn", [](const StartProbe &p) { return Flag(p.HasGearHorn()); }, 1.0, KEPT},
        {"critical aoa +", [](const StartProbe &p) { return p.GetCriticalAoaPositive(); }, 0.0, KEPT},
        {"critical aoa -", [](const StartProbe &p) { return p.GetCriticalAoaNegative(); }, 0.0, KEPT},
        {"most drag aoa", [](const StartProbe &p) { return p.GetMaxCdAoa(); }, M_PI / 4.0, KEPT},
        {"flat lift 1", [](const StartProbe &p) { return p.flatClr1; }, 0.0, KEPT},
        {"flat lift 2", [](const StartProbe &p) { return p.flatClr2; }, 0.0, KEPT},
        {"lift decay 1", [](const StartProbe &p) { return p.clDecay1; }, 0.0, KEPT},
        {"lift decay 2", [](const StartProbe &p) { return p.clDecay2; }, 0.0, KEPT},
        {"tyre friction", [](const StartProbe &p) { return p.GetTireFriction(); }, 0.0, KEPT},
        {"swing wing", [](const StartProbe &p) { return Flag(p.GetHasVariableGeometryWing()); }, 0.0, KEPT},
        {"swing nose", [](const StartProbe &p) { return Flag(p.GetHasVariableGeometryNose()); }, 0.0, KEPT},
        {"spoiler drag", [](const StartProbe &p) { return p.GetCdSpoiler(); }, 0.0, KEPT},
        {"most input aoa", [](const StartProbe &p) { return p.GetMaxInputAoa(); }, 0.0, KEPT},
        {"most input sideslip", [](const StartProbe &p) { return p.GetMaxInputSSA(); }, 0.0, KEPT},
        {"manoeuvre speed 3", [](const StartProbe &p) { return p.GetManeuverSpeed3(); }, 100.0, KEPT},
        {"post-stall speed 1", [](const StartProbe &p) { return p.postStallSpeed1; }, 99998.0, KEPT},
        {"post-stall speed 2", [](const StartProbe &p) { return p.postStallSpeed2; }, 99999.0, KEPT},
        {"post-stall power 1", [](const StartProbe &p) { return p.postStallPower1; }, 0.15, KEPT},
        {"post-stall power 2", [](const StartProbe &p) { return p.postStallPower2; }, 0.8, KEPT},
        {"pitch manoeuvrability", [](const StartProbe &p) { return p.cPitMane; }, 0.0, KEPT},
        {"pitch stability", [](const StartProbe &p) { return p.cPitStab; }, 0.0, KEPT},
        {"yaw manoeuvrability", [](const StartProbe &p) { return p.cYawMane; }, 0.0, KEPT},
        {"yaw stability", [](const StartProbe &p) { return p.GetYawStabilityConst(); }, 0.0, KEPT},
        {"roll manoeuvrability", [](const StartProbe &p) { return p.cRollMan; }, 0.0, KEPT},
        {"no landing flare", [](const StartProbe &p) { return Flag(p.NoLandingFlare()); }, 0.0, KEPT},
        {"flap detents given", [](const StartProbe &p) { return Flag(p.flapPositionGiven); }, 0.0, KEPT},
        {"tail strike computed", [](const StartProbe &p) { return Flag(p.TailStrikeAngleHasBeenComputed()); }, 0.0, KEPT},
        {"tail strike pitch", [](const StartProbe &p) { return p.tailStrikePitch; }, M_PI / 2.0, KEPT},
        {"standing pitch", [](const StartProbe &p) { return p.groundStaticPitch; }, 0.0, KEPT},
        {"has hud", [](const StartProbe &p) { return Flag(p.hasHud); }, 1.0, KEPT},
        {"has panel", [](const StartProbe &p) { return Flag(p.HasInstPanel()); }, 0.0, KEPT},
        {"panel has hud", [](const StartProbe &p) { return Flag(p.instPanelHasHud); }, 0.0, KEPT},
        {"panel file", [](const StartProbe &p) { return (double)p.GetInstPanelFileName().Strlen(); }, 0.0, KEPT},
        {"screen centre given", [](const StartProbe &p) { return Flag(p.screenCenterGiven); }, 0.0, KEPT},
        {"screen centre x", [](const StartProbe &p) { return p.screenCenter[0]; }, 0.0, KEPT},
        {"screen centre y", [](const StartProbe &p) { return p.screenCenter[1]; }, -0.33333333, KEPT},
        {"panel position given", [](const StartProbe &p) { return Flag(p.instPanelPosGiven); }, 0.0, KEPT},
        {"panel scaling", [](const StartProbe &p) { return p.GetInstPanelScaling(); }, 1.0, KEPT},
        {"on catapult", [](const StartProbe &p) { return Flag(p.IsOnCatapult()); }, 0.0, KEPT},
        {"on wire", [](const StartProbe &p) { return Flag(p.IsCaughtByArrestingWire()); }, 0.0, KEPT},
        {"bombing radar", [](const StartProbe &p) { return Flag(p.HasBombingRadar()); }, 1.0, KEPT},
        {"air-to-ground radar", [](const StartProbe &p) { return Flag(p.HasAirToGndRadar()); }, 1.0, KEPT},
        {"air-to-air radar", [](const StartProbe &p) { return Flag(p.HasAirToAirRadar()); }, 1.0, KEPT},
        {"propeller lines", [](const StartProbe &p) { return (double)p.GetNumPropellerLine(); }, 0.0, KEPT},
        // Aerodynamics
        {"wing area", [](const StartProbe &p) { return p.GetWingArea(); }, 0.0, KEPT},
        {"top speed", [](const StartProbe &p) { return p.GetMaxSpeed(); }, 0.0, KEPT},
        {"critical speed", [](const StartProbe &p) { return p.GetCriticalSpeed(); }, 0.0, KEPT},
        {"flap lift", [](const StartProbe &p) { return p.clByFlap; }, 0.0, KEPT},
        {"flap drag", [](const StartProbe &p) { return p.cdByFlap; }, 0.0, KEPT},
        {"sweep lift", [](const StartProbe &p) { return p.clVgw; }, 0.0, KEPT},
        {"sweep drag", [](const StartProbe &p) { return p.cdVgw; }, 0.0, KEPT},
        {"gear drag", [](const StartProbe &p) { return p.cdByGear; }, 0.0, KEPT},
        {"lift at aoa 0", [](const StartProbe &p) { return p.GetLiftCoefficientAtZeroAoa(); }, 0.0, KEPT},
        {"lift slope", [](const StartProbe &p) { return p.GetLiftSlope(); }, 0.0, KEPT},
        {"drag at aoa 0", [](const StartProbe &p) { return p.GetDragCoefficientAtZeroAoa(); }, 0.0, KEPT},
        {"drag by aoa", [](const StartProbe &p) { return p.GetDragByAoaCoefficient(); }, 0.0, KEPT},
        {"drag at top speed", [](const StartProbe &p) { return p.GetDragCoefficientAtMaxSpeed(); }, 0.0, KEPT},
        {"cruise speed", [](const StartProbe &p) { return p.GetEstimatedCruiseSpeed(); }, 0.0, KEPT},
        {"cruise altitude", [](const StartProbe &p) { return p.GetReferenceCruisingAltitude(); }, 0.0, KEPT},
        {"cruise throttle", [](const StartProbe &p) { return p.refTCruise; }, 1.0, KEPT},
        {"landing speed", [](const StartProbe &p) { return p.GetEstimatedLandingSpeed(); }, 0.0, KEPT},
        {"landing aoa", [](const StartProbe &p) { return p.refAoaLand; }, 0.0, KEPT},
        {"landing throttle", [](const StartProbe &p) { return p.refThrLand; }, 0.0, KEPT},
        {"runway", [](const StartProbe &p) { return p.GetEstimatedRequiredRunwayLength(); }, 0.0, KEPT},
        {"manoeuvre speed 1", [](const StartProbe &p) { return p.GetMinimumManeuvableSpeed(); }, 0.0, KEPT},
        {"manoeuvre speed 2", [](const StartProbe &p) { return p.GetFullyManeuvableSpeed(); }, 0.0, KEPT},
        {"most roll input", [](const StartProbe &p) { return p.GetMaxRollRate(); }, 0.0, KEPT},
        {"engines", [](const StartProbe &p) { return (double)p.GetNumRealPropeller(); }, 0.0, KEPT},
        {"propeller levers", [](const StartProbe &p) { return (double)p.propellerLever.GetN(); }, 0.0, KEPT},
        // Weapons' characteristics
        {"hard points", [](const StartProbe &p) { return (double)p.GetNumWeaponSlot(); }, 0.0, KEPT},
        {"loadings", [](const StartProbe &p) { return (double)p.weaponSlotLoading.GetN(); }, 0.0, KEPT},
        {"guns", [](const StartProbe &p) { return (double)p.GetNumGun(); }, 1.0, KEPT},
        {"gun power", [](const StartProbe &p) { return (double)p.GetGunPower(); }, 1.0, KEPT},
        {"bullet speed", [](const StartProbe &p) { return p.GetBulletSpeed(); }, 1700.0, KEPT},
        {"bullet range", [](const StartProbe &p) { return p.GetBulletRange(); }, 3000.0, KEPT},
        {"agm range", [](const StartProbe &p) { return p.GetAGMRange(); }, 5000.0, KEPT},
        {"rocket range", [](const StartProbe &p) { return p.GetRocketRange(); }, 10000.0, KEPT},
        {"flare dispensers", [](const StartProbe &p) { return (double)p.numFlarePosition; }, 0.0, KEPT},
        {"bombs in bay", [](const StartProbe &p) { return Flag(p.GetBombIsInBombBay()); }, 0.0, KEPT},
        {"bay rcs", [](const StartProbe &p) { return p.GetBombBayRadarCrossSection(); }, 0.0, KEPT},
        {"stores visible", [](const StartProbe &p) { return Flag(p.aamVisible) + Flag(p.agmVisible) + Flag(p.rktVisible) + Flag(p.bomVisible); }, 4.0, KEPT},
        {"lead gun sight", [](const StartProbe &p) { return Flag(p.GetLeadGunSight()); }, 1.0, KEPT},
        {"smoke generators", [](const StartProbe &p) { return (double)p.GetNumSmokeGenerator(); }, 0.0, KEPT},
        {"beacon off", [](const StartProbe &p) { return p.beaconOffTime; }, 0.8, KEPT},
        {"beacon on", [](const StartProbe &p) { return p.beaconOnTime; }, 0.8, KEPT},
        {"strobe off", [](const StartProbe &p) { return p.strobeOffTime; }, 0.9, KEPT},
        {"strobe on", [](const StartProbe &p) { return p.strobeOnTime; }, 0.1, KEPT},
        {"category", [](const StartProbe &p) { return (double)p.GetAirplaneCategory(); }, WZAIRPLANECATEGORY_NONE, KEPT},
        {"rcs", [](const StartProbe &p) { return p.radarCrossSection; }, 1.0, KEPT},
        {"flap detents", [](const StartProbe &p) { return (double)p.GetNumFlapPosition(); }, 5.0, KEPT},
        {"flap detent 1", [](const StartProbe &p) { return p.GetFlapPosition(1); }, 0.25, KEPT},
        {"flap detent 3", [](const StartProbe &p) { return p.GetFlapPosition(3); }, 0.75, KEPT},
        {"owner", [](const StartProbe &p) { return p.GetOwner() == nullptr ? 0.0 : 1.0; }, 0.0, KEPT},
    };
    return rows;
}

// Follows the same rules as the number table. Where a member is an array, a few elements stand for
// the whole: guns are read at index 0 and 7, flares and smoke generators at 7. A loop that stops
// short of index 7 when it sets the start values is caught by that.
const std::vector<StartProbe::Vector> &StartProbe::Vectors(void)
{
    // Start value for positions, velocities and forces at rest, and for attitudes with all three
    // angles at zero. It has to come before the rows, which copy it.
    static const KxVec3 zero(0.0, 0.0, 0.0);
    // The tyres appear twice with different marks. The points read with GetElevationAtTire belong
    // to the state and go back to zero, while those read with GetTirePosition, such as (-3, -1,
    // -3) for the left gear, are part of the characteristics and must survive InitializeState.
    static const std::vector<Vector> rows = {
        {"position", [](const StartProbe &p) { return p.GetPosition(); }, zero, STATE},
        {"attitude", [](const StartProbe &p) { return Att(p.GetAttitude()); }, zero, STATE},
        {"tyre 0 ground", [](const StartProbe &p) { return p.GetElevationAtTire(0); }, zero, STATE},
        {"tyre 1 ground", [](const StartProbe &p) { return p.GetElevationAtTire(1); }, zero, STATE},
        {"wheel ground", [](const StartProbe &p) { return p.GetElevationAtTire(2); }, zero, STATE},
        {"ground normal", [](const StartProbe &p) { return p.GetGroundNormal(); }, KxVec3(0.0, 1.0, 0.0), STATE},
        {"velocity", [](const StartProbe &p) { return p.flight.velocity; }, zero, STATE},
        {"rates",
         [](const StartProbe &p) {
             // GetRotationSpeed hands its result back through a reference argument, so this row
             // needs a local to receive it and cannot be a single expression like the others.
             KxAtt3 r;
             p.GetRotationSpeed(r);
             return Att(r);
         },
         zero, STATE},
        {"previous position", [](const StartProbe &p) { return p.flight.prevPosition; }, zero, STATE},
        {"previous velocity", [](const StartProbe &p) { return p.flight.prevVelocity; }, zero, STATE},
        {"previous attitude", [](const StartProbe &p) { return Att(p.flight.prevAttitude); }, zero, STATE},
        {"touch-down position", [](const StartProbe &p) { return p.GetTouchDownPosition(); }, zero, STATE},
        {"touch-down velocity", [](const StartProbe &p) { return p.GetTouchDownVelocity(); }, zero, STATE},
        {"touch-down attitude", [](const StartProbe &p) { return Att(p.GetTouchDownAttitude()); }, zero, STATE},
        {"force", [](const StartProbe &p) { return p.GetForce(); }, zero, STATE},
        {"weight force", [](const StartProbe &p) { return p.GetGravitationalForce(); }, zero, STATE},
        {"left gear", [](const StartProbe &p) { return p.GetTirePosition(0); }, KxVec3(-3.0, -1.0, -3.0), KEPT},
        {"right gear", [](const StartProbe &p) { return p.GetTirePosition(1); }, KxVec3(3.0, -1.0, -3.0), KEPT},
        {"wheel", [](const StartProbe &p) { return p.GetTirePosition(2); }, KxVec3(0.0, -1.0, 2.0), KEPT},
        {"thrust direction 0", [](const StartProbe &p) { return p.thrustDir0; }, KxVec3(0.0, 0.0, 1.0), KEPT},
        {"thrust direction 1", [](const StartProbe &p) { return p.thrustDir1; }, KxVec3(0.0, 0.0, 1.0), KEPT},
        {"vapour 0", [](const StartProbe &p) { return p.vaporPosition[0]; }, KxVec3(5.0, 0.0, 0.0), KEPT},
        {"vapour 1", [](const StartProbe &p) { return p.vaporPosition[1]; }, KxVec3(5.0, 0.0, 0.0), KEPT},
        {"hook", [](const StartProbe &p) { return p.GetArrestingHookPosition(); }, KxVec3(0.0, -3.0, -1.0), KEPT},
        {"neutral head", [](const StartProbe &p) { return Att(p.GetNeutralHeadDirection()); }, zero, KEPT},
        {"panel position", [](const StartProbe &p) { return p.instPanelPos; }, zero, KEPT},
        {"panel attitude", [](const StartProbe &p) { return Att(p.GetInstPanelAtt()); }, zero, KEPT},
        {"bank target", [](const StartProbe &p) { return p.bankControllerTargetUp; }, KxVec3(0.0, 1.0, 0.0), KEPT},
        {"gun 0", [](const StartProbe &p) { return p.gunPosition[0]; }, KxVec3(1.0, 0.0, 5.0), KEPT},
        {"gun 7", [](const StartProbe &p) { return p.gunPosition[7]; }, KxVec3(1.0, 0.0, 5.0), KEPT},
        {"gun 0 direction", [](const StartProbe &p) { return p.gunDirection[0]; }, KxVec3(0.0, 0.0, 1.0), KEPT},
        {"gun 7 direction", [](const StartProbe &p) { return p.gunDirection[7]; }, KxVec3(0.0, 0.0, 1.0), KEPT},
        {"flare 7", [](const StartProbe &p) { return p.flarePosition[7]; }, zero, KEPT},
        {"flare 7 velocity", [](const StartProbe &p) { return p.flareVelocity[7]; }, zero, KEPT},
        {"smoke generator 7", [](const StartProbe &p) { return p.smokeGeneratorPosition[7]; }, zero, KEPT},
    };
    return rows;
}

// Compares each component by itself, so a failure names the component that is wrong. The
// comparison is exact: -0.0 equals 0.0, but a NaN fails even against another NaN. EXPECT is used
// rather than ASSERT so that one bad component does not hide the rest.
void ExpectVec(const KxVec3 &want, const KxVec3 &got, const std::string &what)
{
    EXPECT_EQ(want.x, got.x) << what;
    EXPECT_EQ(want.y, got.y) << what;
    EXPECT_EQ(want.z, got.z) << what;
}

// Expects the same current colour for generators 0 to 7, whether or not the definition sets up
// that many. The channels are compared as whole numbers, with 255, 255, 255 for white.
void ExpectSmokeColors(const StartProbe &p, int r, int g, int b, const char *when)
{
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(r, p.GetSmokeColor(i).Ri()) << when << " generator " << i;
        EXPECT_EQ(g, p.GetSmokeColor(i).Gi()) << when << " generator " << i;
        EXPECT_EQ(b, p.GetSmokeColor(i).Bi()) << when << " generator " << i;
    }
}

// Every start value of the table; reset says which rows InitializeState brings back, and
// kept holds what the other rows must keep (null: they too must hold their start values).
void ExpectStartValues(const StartProbe &p, const char *when, const StartProbe *kept)
{
    // A failing row does not end the loop, so one run lists every number that differs, each with
    // the name of its row and the moment of the check.
    for (const StartProbe::Number &row : StartProbe::Numbers()) {
        // After InitializeState the throttle row is marked STATE and wants its start value 0.0,
        // although FlyAway set 0.7. The elevator row is marked KEPT and wants what the flown copy
        // returns, not 0.0. With a null copy both want 0.0.
        const double want = (kept != nullptr && row.reset == KEPT) ? row.get(*kept) : row.start;
        EXPECT_EQ(want, row.get(p)) << when << ": " << row.name;
    }
    for (const StartProbe::Vector &row : StartProbe::Vectors()) {
        // The same choice for vectors: the touch-down position must return to zero, while the
        // position of gun 0 must match the flown copy.
        const KxVec3 want = (kept != nullptr && row.reset == KEPT) ? row.get(*kept) : row.start;
        ExpectVec(want, row.get(p), std::string(when) + ": " + row.name);
    }
    // Store models are kept by InitializeState, but they are file names and fit neither table, so
    // they get a loop of their own over each kind and its two forms.
    for (int i = 0; i < WzAirplaneProperty::numWeaponShapeKind; ++i) {
        for (int form = 0; form < 2; ++form) {
            const std::string name = std::string(when) + ": store model " + std::to_string(i) + " form " + std::to_string(form);
            // Only the length of the name is compared. Without a copy to compare with, 0 is
            // wanted, which means that no model file is set. With one, the length must be the same
            // as before the reset.
            const long length = kept != nullptr ? kept->GetWeaponShapeFile(i, form).Strlen() : 0;
            EXPECT_EQ(length, p.GetWeaponShapeFile(i, form).Strlen()) << name;
        }
    }
}

// A loaded propeller airplane with a coloured smoke generator, flown into a state that
// leaves no start value standing.
void FlyAway(StartProbe &p)
{
    // Both capture objects are locals at the top of the function, so they live until FlyAway
    // returns and span the load, the crash and the malfunction commands.
    WzStderrCapture quietErrors;
    KxRecordingOutput quietOutput;  // the crash reports its cause
    KxWString path;
    // LoadProperty takes the wide text of a KxWString, so the path is joined as UTF-8 first and
    // then converted. The joined std::string is a temporary that lives until the end of this
    // statement, long enough for the pointer from c_str.
    path.SetUTF8String((std::string(KX_TEST_DATA_DIR) + "/propplane.dat").c_str());
    // A failed ASSERT returns from FlyAway but not from the test that called it. The test is
    // marked as failed and goes on with a half-prepared airplane, so the first failure in the
    // output is the one to look at.
    ASSERT_EQ(KXOK, p.LoadProperty(path.Txt()));
    // Gives one store a model file, so that the store model loop has a name that Initialize must
    // clear and InitializeState must keep.
    ASSERT_EQ(KXOK, p.SendCommand("WPNSHAPE AIM9 STATIC aim9s.srf"));
    // Guards the choice of test data. The propeller line row starts at 0, so with a definition
    // that has no propeller lines it would pass without showing that Initialize removes them or
    // that InitializeState keeps them.
    ASSERT_LT(0, p.GetNumPropellerLine());
    // From here on the values are picked to differ from the tables, not to describe a plausible
    // flight. It does not matter that the airplane is both 500 up and crashed into terrain.
    p.SetPositionAndAttitude(KxVec3(10.0, 500.0, 20.0), KxAtt3(0.5, 0.1, 0.2));
    p.SetVelocity(KxVec3(0.0, 3.0, 80.0));
    p.SetFieldElevation(12.0);
    p.SetFieldNormal(KxVec3(0.0, 0.0, 1.0));
    // Gives the base elevation row something to find, since that row works from the true altitude
    // and the height of the position.
    p.SetBaseElevation(40.0);
    p.SetElevationAtTire(0, KxVec3(1.0, 2.0, 3.0));
    p.SetElevationAtTire(1, KxVec3(1.0, 2.0, 3.0));
    p.SetElevationAtTire(2, KxVec3(1.0, 2.0, 3.0));
    p.SetFlightState(WZGROUND, WZDIEDOF_NULL);
    // Comes after SetFlightState because that call passes WZDIEDOF_NULL, the start value of the
    // cause. In the other order the crash would be followed by a call that hands in the null cause
    // again.
    p.Crash(WZDIEDOF_TERRAIN);
    p.MoveTimer(12.0);
    p.LoadFuel(300.0);
    p.SetSmokeOil(50.0);
    p.SetThrottle(0.7);
    // The gear starts at 1.0, so it has to go to 0.0 here, whereas the flap, spoiler and brake
    // start at 0 and are moved up.
    p.SetGear(0.0);
    p.SetFlap(0.5);
    p.SetSpoiler(0.5);
    p.SetBrake(1.0);
    p.SetElvTrim(0.2);
    p.SetRudder(0.3);
    p.SetElevator(0.4);
    p.SetAileron(0.4);
    p.SetThrustVector(0.5);
    p.SetThrustReverser(0.5);
    p.SetDirectPitchControl(0.2);
    // The automatic sweep starts switched on, so turning it off is what makes the change.
    // InitializeState must leave it off.
    p.SetAutoVgw(KXFALSE);
    p.SetFireWeaponButton(KXTRUE);
    p.SetSmokeButton(KXTRUE);
    p.SetSmokeSelector(3);
    p.SetBombBayDoor(1.0);
    // Nothing after this takes the press from the queue on purpose. It has to be waiting there so
    // that the reset can be seen to empty it.
    p.PressVirtualButton(WzAirplaneProperty::VIRTUALBUTTON_CYCLEWEAPON);
    p.TurnOnRadar();
    p.SetVorStation(0, 4);
    p.SetVorStation(1, 5);
    p.SetNdbStation(6);
    p.SetPendingVorKvnId(0, 2);
    p.SetPendingVorKvnId(1, 3);
    p.SetPendingNdbKvnId(4);
    p.SetVorObs(0, 1.0);
    p.SetVorObs(1, 1.5);
    p.SetHeadingBug(2.0);
    p.SetVectorMarker(KXTRUE);
    // The beacon, navigation, strobe and landing lights all start switched on, so the change
    // wanted here is away from on.
    p.ToggleLight();
    p.SetOnCatapult(KXTRUE);
    // The two troubles are set through the command interface, and the commands must succeed or the
    // trouble rows would prove nothing. Both rows are marked STATE, so InitializeState has to
    // clear them just as Initialize does.
    ASSERT_EQ(KXOK, p.SendCommand("MALFUNCT AUTOPILOT"));
    ASSERT_EQ(KXOK, p.SendCommand("MALFUNCT POWER 0.5"));
    p.SpeedController(100.0);
    // The target starts at 1.0, so 2.0 is a real change. Asking for 1.0 would leave the row at its
    // start value.
    p.GController(2.0);
    // Runs after the setters and controller calls above, so that its direct writes replace
    // whatever those calls left in the same members.
    p.SwitchEverythingOn();
    // The correction has no row in the tables. The tests that look at it call ExpectVec on it
    // directly.
    p.AddNetCorrection(KxVec3(0.0, 0.0, 4.0), 1.0);
}

// The base case for the other two tests. If this fails, a start value in the tables or the
// constructor has changed, and failures after a reset should be read with that in mind.
TEST(AirplaneStart, AFreshPropertyHoldsEveryStartValue)
{
    const StartProbe fresh;
    // The null copy makes KEPT rows count as well, so the characteristics, controls and
    // controllers are checked against their start values too.
    ExpectStartValues(fresh, "fresh", nullptr);
    ExpectSmokeColors(fresh, 255, 255, 255, "fresh");
    // ExpectSmokeColors reads the current colours. The default colours, which InitializeState
    // copies back from, are held apart and need their own check, done here on the red channel.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(255, fresh.GetDefaultSmokeColor(i).Ri()) << i;
    }
    ExpectVec(KxVec3(0.0, 0.0, 0.0), fresh.GetPendingNetCorrection(), "fresh: net correction");
}

// Uses the same flown airplane as the InitializeState test but passes no copy to compare with.
// Everything the definition loaded, such as propeller lines and the store model, must therefore be
// gone, along with the flown state.
TEST(AirplaneStart, InitializeBringsEveryStartValueBack)
{
    StartProbe p;
    FlyAway(p);
    p.Initialize();
    ExpectStartValues(p, "after Initialize", nullptr);
    ExpectSmokeColors(p, 255, 255, 255, "after Initialize");
}

// Checks both directions at once. A reset that does too little fails on the STATE rows, and one
// that does too much fails on the KEPT rows.
TEST(AirplaneStart, InitializeStateResetsTheStateAndKeepsTheRest)
{
    StartProbe p;
    FlyAway(p);
    // Has to be a copy made before the reset, since a reference to p would change along with it
    // and the KEPT rows would compare p with itself. It also supplies the loaded characteristics,
    // so the test need not repeat the numbers in the data file.
    const StartProbe flown = p;
    p.InitializeState();
    ExpectStartValues(p, "after InitializeState", &flown);
    for (int i = 0; i < 8; ++i) {  // the current smoke colours go back to the definition's
        EXPECT_EQ(flown.GetDefaultSmokeColor(i).Gi(), p.GetSmokeColor(i).Gi()) << i;
    }
    // Keeps the loop above from passing for the wrong reason. If no colour had been loaded, it
    // would compare 255 with 255 for each generator. The value 40 shows that generator 1 went back
    // to the loaded colour and not to white.
    EXPECT_EQ(40, p.GetSmokeColor(1).Gi()) << "propplane.dat colours generator 1";
    // The correction is neither state nor characteristic in the tables, but it has to outlive
    // InitializeState. The copy holds what was pending after FlyAway added (0, 0, 4), and p must
    // still hold the same.
    ExpectVec(flown.GetPendingNetCorrection(), p.GetPendingNetCorrection(), "net corrections kept");
}

}  // namespace
