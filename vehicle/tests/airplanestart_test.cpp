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

enum Reset { STATE, KEPT };  // reset by InitializeState, or kept by it

// Reads every member through the header's getters, or directly where there is none.
class Probe : public WzAirplaneProperty {
public:
    struct Number {
        const char *name;
        double (*get)(const Probe &);
        double start;
        Reset reset;
    };
    struct Vector {
        const char *name;
        KxVec3 (*get)(const Probe &);
        KxVec3 start;
        Reset reset;
    };
    static const std::vector<Number> &Numbers(void);
    static const std::vector<Vector> &Vectors(void);

    void SwitchEverythingOn(void)
    {
        weapons.gunTimer = 0.5;
        flight.timeInState = 2.0;
        flight.totalWeight = 9000.0;
        flight.movingBackward = KXTRUE;
        flight.airDensity = 0.4;
        flight.propellerAngle = flight.wheelAngle = 1.0;
        flight.pitchAccel = flight.yawAccel = flight.rollAccel = 0.3;
        flight.gHistory[0] = flight.gHistory[1] = flight.gHistory[2] = 2.0;
        flight.lateralForceHistory[0] = flight.lateralForceHistory[1] = 5.0;
        flight.prevPosition = flight.prevVelocity = KxVec3(1.0, 2.0, 3.0);
        ground.touchDownPosition = ground.touchDownVelocity = KxVec3(4.0, 5.0, 6.0);
        flight.gravityForce = flight.force = KxVec3(0.0, -9.0, 0.0);
        flight.currentThrust = 1000.0;
        flight.indicatedClimbRate = 3.0;
        ground.tirePosition[0] = ground.tirePosition[1] = ground.tirePosition[2] = KxVec3(1.0, 1.0, 1.0);
        ground.groundNormal = KxVec3(1.0, 0.0, 0.0);
        ground.needTouchdownCheck = ground.outOfRunway = KXTRUE;
        weapons.airTargetKey = weapons.gndTargetKey = 7;
        weapons.recentlyFiredMissileId = 3;
        speedControllerOn = bankControllerOn = aoaControllerOn = KXTRUE;
        speedControllerIntegral = speedControllerLastError = 4.0;
        gControllerSmoothedG = 3.0;
        tailStrikeAngleComputed = KXTRUE;
        tailStrikePitch = groundStaticPitch = 0.2;
        onArrestingWire = KXTRUE;
    }
};

double Flag(KXBOOL b)
{
    return b == KXTRUE ? 1.0 : 0.0;
}

KxVec3 Att(const KxAtt3 &a)
{
    return KxVec3(a.h(), a.p(), a.b());
}

const std::vector<Probe::Number> &Probe::Numbers(void)
{
    static const double null = WzSimulationLookup::nullSearchKey;
    static const std::vector<Number> rows = {
        // The flight state and the flight model's state
        {"flight state", [](const Probe &p) { return (double)p.GetFlightState(); }, WZFLYING, STATE},
        {"died of", [](const Probe &p) { return (double)p.GetDiedOf(); }, WZDIEDOF_NULL, STATE},
        {"touchdown check", [](const Probe &p) { return Flag(p.GetNeedTouchdownCheck()); }, 0.0, STATE},
        {"out of runway", [](const Probe &p) { return Flag(p.IsOutOfRunway()); }, 0.0, STATE},
        {"flight timer", [](const Probe &p) { return p.GetFlightTimer(); }, 0.0, STATE},
        {"ground elevation", [](const Probe &p) { return p.GetGroundElevation(); }, 0.0, STATE},
        {"base elevation", [](const Probe &p) { return p.GetTrueAltitude() - p.GetPosition().y; }, 0.0, STATE},
        {"afterburner", [](const Probe &p) { return Flag(p.GetAfterBurner()); }, 0.0, STATE},
        {"throttle", [](const Probe &p) { return p.GetThrottle(); }, 0.0, STATE},
        {"spoiler", [](const Probe &p) { return p.GetSpoiler(); }, 0.0, STATE},
        {"gear", [](const Probe &p) { return p.GetLandingGear(); }, 1.0, STATE},
        {"flap", [](const Probe &p) { return p.GetFlap(); }, 0.0, STATE},
        {"wing sweep", [](const Probe &p) { return p.GetVariableGeometryWingState(); }, 0.0, STATE},
        {"brake", [](const Probe &p) { return Flag(p.GetBrake()); }, 0.0, STATE},
        {"thrust vector", [](const Probe &p) { return p.GetThrustVector(); }, 0.0, STATE},
        {"thrust reverser", [](const Probe &p) { return p.GetThrustReverser(); }, 0.0, STATE},
        {"bomb-bay door", [](const Probe &p) { return p.GetBombBayDoor(); }, 0.0, STATE},
        {"payload", [](const Probe &p) { return p.GetPayload(); }, 0.0, STATE},
        {"fuel", [](const Probe &p) { return p.GetFuelLeft(); }, 0.0, STATE},
        {"speed", [](const Probe &p) { return p.GetVelocity(); }, 0.0, STATE},
        {"aoa", [](const Probe &p) { return p.GetAOA(); }, 0.0, STATE},
        {"sideslip", [](const Probe &p) { return p.GetSSA(); }, 0.0, STATE},
        {"moving backward", [](const Probe &p) { return Flag(p.flight.movingBackward); }, 0.0, STATE},
        {"air density", [](const Probe &p) { return p.flight.airDensity; }, 1.25, STATE},
        {"current thrust", [](const Probe &p) { return p.GetCurrentThrust(); }, 0.0, STATE},
        {"roll rate", [](const Probe &p) { return p.GetRollRate(); }, 0.0, STATE},
        {"previous flight state", [](const Probe &p) { return (double)p.flight.prevFlightState; }, WZGROUND, STATE},
        {"time in state", [](const Probe &p) { return p.flight.timeInState; }, 0.0, STATE},
        {"total weight", [](const Probe &p) { return p.flight.totalWeight; }, 0.0, STATE},
        {"load factor", [](const Probe &p) { return p.GetG(); }, 0.0, STATE},
        {"propeller angle", [](const Probe &p) { return p.flight.propellerAngle; }, 0.0, STATE},
        {"wheel angle", [](const Probe &p) { return p.flight.wheelAngle; }, 0.0, STATE},
        {"pitch acceleration", [](const Probe &p) { return p.flight.pitchAccel; }, 0.0, STATE},
        {"yaw acceleration", [](const Probe &p) { return p.flight.yawAccel; }, 0.0, STATE},
        {"roll acceleration", [](const Probe &p) { return p.flight.rollAccel; }, 0.0, STATE},
        {"g history", [](const Probe &p) { return p.flight.gHistory[0] + 10.0 * p.flight.gHistory[1] + 100.0 * p.flight.gHistory[2]; }, 0.0, STATE},
        {"lateral force history", [](const Probe &p) { return p.flight.lateralForceHistory[0] + 10.0 * p.flight.lateralForceHistory[1]; }, 0.0, STATE},
        {"climb indication", [](const Probe &p) { return p.GetClimbRatioWithTimeDelay(); }, 0.0, STATE},
        {"strength", [](const Probe &p) { return (double)p.GetDamageTolerance(); }, 10.0, STATE},
        // Weapons' state
        {"weapon of choice", [](const Probe &p) { return (double)p.GetWeaponOfChoice(); }, WZWEAPON_GUN, STATE},
        {"gun rounds", [](const Probe &p) { return (double)p.GetGunRounds(); }, 3000.0, STATE},
        {"gun timer", [](const Probe &p) { return p.weapons.gunTimer; }, 0.0, STATE},
        {"flares", [](const Probe &p) { return (double)p.weapons.flares; }, 20.0, STATE},
        {"smoke oil", [](const Probe &p) { return p.GetSmokeOil(); }, 0.0, STATE},
        {"air target", [](const Probe &p) { return (double)p.weapons.airTargetKey; }, null, STATE},
        {"ground target", [](const Probe &p) { return (double)p.weapons.gndTargetKey; }, null, STATE},
        {"last missile", [](const Probe &p) { return (double)p.GetRecentlyFiredMissileId(); }, -1.0, STATE},
        {"queued presses", [](const Probe &p) { return (double)p.GetNumQueuedVirtualButton(); }, 0.0, STATE},
        // Radar, radios and lights
        {"radar range", [](const Probe &p) { return p.GetCurrentRadarRange(); }, 0.0, STATE},
        {"nav 1", [](const Probe &p) { return (double)p.GetVorStationKey(0); }, null, STATE},
        {"nav 2", [](const Probe &p) { return (double)p.GetVorStationKey(1); }, null, STATE},
        {"adf", [](const Probe &p) { return (double)p.GetNdbStationKey(); }, null, STATE},
        {"pending nav 1", [](const Probe &p) { return (double)p.GetPendingVorKvnId(0); }, 0.0, STATE},
        {"pending nav 2", [](const Probe &p) { return (double)p.GetPendingVorKvnId(1); }, 0.0, STATE},
        {"pending adf", [](const Probe &p) { return (double)p.GetPendingNdbKvnId(); }, 0.0, STATE},
        {"obs 1", [](const Probe &p) { return p.GetVorObs(0); }, 0.0, STATE},
        {"obs 2", [](const Probe &p) { return p.GetVorObs(1); }, 0.0, STATE},
        {"heading bug", [](const Probe &p) { return p.GetHeadingBug(); }, 0.0, STATE},
        {"vector marker", [](const Probe &p) { return Flag(p.GetVectorMarker()); }, 0.0, STATE},
        {"beacon", [](const Probe &p) { return Flag(p.GetBeacon()); }, 1.0, STATE},
        {"nav lights", [](const Probe &p) { return Flag(p.GetNavLight()); }, 1.0, STATE},
        {"strobe", [](const Probe &p) { return Flag(p.GetStrobe()); }, 1.0, STATE},
        {"landing light", [](const Probe &p) { return Flag(p.GetLandingLight()); }, 1.0, STATE},
        // Troubles
        {"autopilot trouble", [](const Probe &p) { return Flag(p.CheckAutoPilotInop()); }, 0.0, STATE},
        {"power trouble", [](const Probe &p) { return Flag(p.CheckPowerTrouble()); }, 0.0, STATE},
        {"hud visible", [](const Probe &p) { return Flag(p.CheckHUDVisible()); }, 1.0, STATE},
        // Commanded controls
        {"user rudder", [](const Probe &p) { return p.GetRudderUserInput(); }, 0.0, KEPT},
        {"coordinating rudder", [](const Probe &p) { return p.GetRudderAutoCoordinator(); }, 0.0, KEPT},
        {"gear lever", [](const Probe &p) { return p.GetControlGear(); }, 1.0, KEPT},
        {"brake lever", [](const Probe &p) { return p.GetControlBrake(); }, 0.0, KEPT},
        {"spoiler lever", [](const Probe &p) { return p.GetControlSpoiler(); }, 0.0, KEPT},
        {"throttle lever", [](const Probe &p) { return p.GetControlThrottle(); }, 0.0, KEPT},
        {"flap lever", [](const Probe &p) { return p.GetControlFlap(); }, 0.0, KEPT},
        {"wing sweep lever", [](const Probe &p) { return p.GetControlVgw(); }, 0.0, KEPT},
        {"afterburner switch", [](const Probe &p) { return Flag(p.GetControlAfterburner()); }, 0.0, KEPT},
        {"thrust vector lever", [](const Probe &p) { return p.GetControlThrustVector(); }, 0.0, KEPT},
        {"reverser lever", [](const Probe &p) { return p.GetControlThrustReverser(); }, 0.0, KEPT},
        {"elevator", [](const Probe &p) { return p.GetElevator(); }, 0.0, KEPT},
        {"trim", [](const Probe &p) { return p.GetElvTrim(); }, 0.0, KEPT},
        {"aileron", [](const Probe &p) { return p.GetAileron(); }, 0.0, KEPT},
        {"direct pitch", [](const Probe &p) { return p.GetDirectPitchControl(); }, 0.0, KEPT},
        {"direct roll", [](const Probe &p) { return p.GetDirectRollControl(); }, 0.0, KEPT},
        {"direct yaw", [](const Probe &p) { return p.GetDirectYawControl(); }, 0.0, KEPT},
        {"automatic sweep", [](const Probe &p) { return Flag(p.GetAutoVgw()); }, 1.0, KEPT},
        {"sweep speed 1", [](const Probe &p) { return p.vgwSpeed1; }, 102.0, KEPT},
        {"sweep speed 2", [](const Probe &p) { return p.vgwSpeed2; }, 272.0, KEPT},
        // Flight controllers
        {"speed controller", [](const Probe &p) { return Flag(p.GetSpeedControllerOn()); }, 0.0, KEPT},
        {"speed may burn", [](const Probe &p) { return Flag(p.speedControllerMayUseAfterburner); }, 1.0, KEPT},
        {"speed ceiling", [](const Probe &p) { return p.speedControllerThrottleCeiling; }, 1.0, KEPT},
        {"speed target", [](const Probe &p) { return p.speedControllerTargetSpeed; }, 0.0, KEPT},
        {"speed integral", [](const Probe &p) { return p.speedControllerIntegral; }, 0.0, KEPT},
        {"speed last error", [](const Probe &p) { return p.speedControllerLastError; }, 0.0, KEPT},
        {"bank controller", [](const Probe &p) { return Flag(p.GetBankControllerOn()); }, 0.0, KEPT},
        {"bank roll rate", [](const Probe &p) { return p.bankControllerMaxRollRate; }, 1e+32, KEPT},
        {"pitch controller", [](const Probe &p) { return Flag(p.GetPitchControllerOn()); }, 0.0, KEPT},
        {"pitch target", [](const Probe &p) { return p.pitchControllerTargetPitch; }, 0.0, KEPT},
        {"g controller", [](const Probe &p) { return Flag(p.GetGControllerOn()); }, 0.0, KEPT},
        {"g target", [](const Probe &p) { return p.gControllerTargetG; }, 1.0, KEPT},
        {"g smoothed", [](const Probe &p) { return p.gControllerSmoothedG; }, 1.0, KEPT},
        {"g least aoa", [](const Probe &p) { return p.gControllerMinAOA; }, -M_PI / 2.0, KEPT},
        {"g most aoa", [](const Probe &p) { return p.gControllerMaxAOA; }, M_PI / 2.0, KEPT},
        {"aoa controller", [](const Probe &p) { return Flag(p.GetAOAControllerOn()); }, 0.0, KEPT},
        {"aoa target", [](const Probe &p) { return p.aoaControllerTargetAOA; }, 0.0, KEPT},
        {"aoa g limit", [](const Probe &p) { return p.aoaControllerGLimit; }, 9.0, KEPT},
        // Virtual buttons
        {"fire weapon button", [](const Probe &p) { return Flag(p.GetFireWeaponButton()); }, 0.0, KEPT},
        {"smoke button", [](const Probe &p) { return Flag(p.GetSmokeButton()); }, 0.0, KEPT},
        {"smoke selector", [](const Probe &p) { return (double)p.GetSmokeSelector(); }, 255.0, KEPT},
        {"bomb-bay lever", [](const Probe &p) { return p.GetControlBombBayDoor(); }, 0.0, KEPT},
        // Characteristics
        {"class", [](const Probe &p) { return (double)p.GetAircraftClass(); }, WZAIRCRAFTCLASS_AIRPLANE, KEPT},
        {"jet", [](const Probe &p) { return Flag(p.IsJet()); }, 1.0, KEPT},
        {"has afterburner", [](const Probe &p) { return Flag(p.GetHasAfterburner()); }, 1.0, KEPT},
        {"afterburner thrust", [](const Probe &p) { return p.thrAfterburner; }, 0.0, KEPT},
        {"military thrust", [](const Probe &p) { return p.thrMilitary; }, 0.0, KEPT},
        {"propeller efficiency", [](const Probe &p) { return p.propEfficiency; }, 0.7, KEPT},
        {"propeller least speed", [](const Probe &p) { return p.propVmin; }, 30.0, KEPT},
        {"propeller constant", [](const Probe &p) { return p.GetPropellerConstant(); }, 0.0, KEPT},
        {"clean weight", [](const Probe &p) { return p.cleanWeight; }, 0.0, KEPT},
        {"most fuel", [](const Probe &p) { return p.GetMaxFuelLoad(); }, 0.0, KEPT},
        {"most payload", [](const Probe &p) { return p.GetMaxPayload(); }, 0.0, KEPT},
        {"afterburner fuel", [](const Probe &p) { return p.fuelAfterburner; }, 0.0, KEPT},
        {"military fuel", [](const Probe &p) { return p.fuelMilitary; }, 0.0, KEPT},
        {"reverser ratio", [](const Probe &p) { return p.thrustReverserRatio; }, 0.0, KEPT},
        {"most rounds", [](const Probe &p) { return (double)p.GetMaxGunRounds(); }, 0.0, KEPT},
        {"most flares", [](const Probe &p) { return (double)p.GetMaxNumFlare(); }, 20.0, KEPT},
        {"gun interval", [](const Probe &p) { return p.GetGunInterval(); }, 0.075, KEPT},
        {"tyre radius", [](const Probe &p) { return p.tireRadius; }, 0.3, KEPT},
        {"has spoiler", [](const Probe &p) { return Flag(p.GetHasSpoiler()); }, 1.0, KEPT},
        {"retractable gear", [](const Probe &p) { return Flag(p.HasRetractableLandingGear()); }, 1.0, KEPT},
        {"thrust vectoring", [](const Probe &p) { return Flag(p.thrustVectoring); }, 1.0, KEPT},
        {"post-stall pitch", [](const Probe &p) { return p.postStallPitchRate; }, 0.0, KEPT},
        {"post-stall roll", [](const Probe &p) { return p.postStallRollRate; }, 0.0, KEPT},
        {"post-stall yaw", [](const Probe &p) { return p.postStallYawRate; }, 0.0, KEPT},
        {"brake force", [](const Probe &p) { return p.GetBrakeForce(); }, 0.0, KEPT},
        {"panel in cockpit", [](const Probe &p) { return Flag(p.ShowInstPanelInCockpit()); }, 1.0, KEPT},
        {"hud in cockpit", [](const Probe &p) { return Flag(p.ShowHudInCockpit()); }, 1.0, KEPT},
        {"visual threshold 0", [](const Probe &p) { return p.visualThreshold[0]; }, 0.9, KEPT},
        {"visual threshold 1", [](const Probe &p) { return p.visualThreshold[1]; }, 0.1, KEPT},
        {"visual threshold 2", [](const Probe &p) { return p.visualThreshold[2]; }, 0.8, KEPT},
        {"visual threshold 3", [](const Probe &p) { return p.visualThreshold[3]; }, 0.8, KEPT},
        {"stall horn", [](const Probe &p) { return Flag(p.HasStallHorn()); }, 1.0, KEPT},
        {"gear horn", [](const Probe &p) { return Flag(p.HasGearHorn()); }, 1.0, KEPT},
        {"critical aoa +", [](const Probe &p) { return p.GetCriticalAoaPositive(); }, 0.0, KEPT},
        {"critical aoa -", [](const Probe &p) { return p.GetCriticalAoaNegative(); }, 0.0, KEPT},
        {"most drag aoa", [](const Probe &p) { return p.GetMaxCdAoa(); }, M_PI / 4.0, KEPT},
        {"flat lift 1", [](const Probe &p) { return p.flatClr1; }, 0.0, KEPT},
        {"flat lift 2", [](const Probe &p) { return p.flatClr2; }, 0.0, KEPT},
        {"lift decay 1", [](const Probe &p) { return p.clDecay1; }, 0.0, KEPT},
        {"lift decay 2", [](const Probe &p) { return p.clDecay2; }, 0.0, KEPT},
        {"tyre friction", [](const Probe &p) { return p.GetTireFriction(); }, 0.0, KEPT},
        {"swing wing", [](const Probe &p) { return Flag(p.GetHasVariableGeometryWing()); }, 0.0, KEPT},
        {"swing nose", [](const Probe &p) { return Flag(p.GetHasVariableGeometryNose()); }, 0.0, KEPT},
        {"spoiler drag", [](const Probe &p) { return p.GetCdSpoiler(); }, 0.0, KEPT},
        {"most input aoa", [](const Probe &p) { return p.GetMaxInputAoa(); }, 0.0, KEPT},
        {"most input sideslip", [](const Probe &p) { return p.GetMaxInputSSA(); }, 0.0, KEPT},
        {"manoeuvre speed 3", [](const Probe &p) { return p.GetManeuverSpeed3(); }, 100.0, KEPT},
        {"post-stall speed 1", [](const Probe &p) { return p.postStallSpeed1; }, 99998.0, KEPT},
        {"post-stall speed 2", [](const Probe &p) { return p.postStallSpeed2; }, 99999.0, KEPT},
        {"post-stall power 1", [](const Probe &p) { return p.postStallPower1; }, 0.15, KEPT},
        {"post-stall power 2", [](const Probe &p) { return p.postStallPower2; }, 0.8, KEPT},
        {"pitch manoeuvrability", [](const Probe &p) { return p.cPitMane; }, 0.0, KEPT},
        {"pitch stability", [](const Probe &p) { return p.cPitStab; }, 0.0, KEPT},
        {"yaw manoeuvrability", [](const Probe &p) { return p.cYawMane; }, 0.0, KEPT},
        {"yaw stability", [](const Probe &p) { return p.GetYawStabilityConst(); }, 0.0, KEPT},
        {"roll manoeuvrability", [](const Probe &p) { return p.cRollMan; }, 0.0, KEPT},
        {"no landing flare", [](const Probe &p) { return Flag(p.NoLandingFlare()); }, 0.0, KEPT},
        {"flap detents given", [](const Probe &p) { return Flag(p.flapPositionGiven); }, 0.0, KEPT},
        {"tail strike computed", [](const Probe &p) { return Flag(p.TailStrikeAngleHasBeenComputed()); }, 0.0, KEPT},
        {"tail strike pitch", [](const Probe &p) { return p.tailStrikePitch; }, M_PI / 2.0, KEPT},
        {"standing pitch", [](const Probe &p) { return p.groundStaticPitch; }, 0.0, KEPT},
        {"has hud", [](const Probe &p) { return Flag(p.hasHud); }, 1.0, KEPT},
        {"has panel", [](const Probe &p) { return Flag(p.HasInstPanel()); }, 0.0, KEPT},
        {"panel has hud", [](const Probe &p) { return Flag(p.instPanelHasHud); }, 0.0, KEPT},
        {"panel file", [](const Probe &p) { return (double)p.GetInstPanelFileName().Strlen(); }, 0.0, KEPT},
        {"screen centre given", [](const Probe &p) { return Flag(p.screenCenterGiven); }, 0.0, KEPT},
        {"screen centre x", [](const Probe &p) { return p.screenCenter[0]; }, 0.0, KEPT},
        {"screen centre y", [](const Probe &p) { return p.screenCenter[1]; }, -0.33333333, KEPT},
        {"panel position given", [](const Probe &p) { return Flag(p.instPanelPosGiven); }, 0.0, KEPT},
        {"panel scaling", [](const Probe &p) { return p.GetInstPanelScaling(); }, 1.0, KEPT},
        {"on catapult", [](const Probe &p) { return Flag(p.IsOnCatapult()); }, 0.0, KEPT},
        {"on wire", [](const Probe &p) { return Flag(p.IsCaughtByArrestingWire()); }, 0.0, KEPT},
        {"bombing radar", [](const Probe &p) { return Flag(p.HasBombingRadar()); }, 1.0, KEPT},
        {"air-to-ground radar", [](const Probe &p) { return Flag(p.HasAirToGndRadar()); }, 1.0, KEPT},
        {"air-to-air radar", [](const Probe &p) { return Flag(p.HasAirToAirRadar()); }, 1.0, KEPT},
        {"propeller lines", [](const Probe &p) { return (double)p.GetNumPropellerLine(); }, 0.0, KEPT},
        // Aerodynamics
        {"wing area", [](const Probe &p) { return p.GetWingArea(); }, 0.0, KEPT},
        {"top speed", [](const Probe &p) { return p.GetMaxSpeed(); }, 0.0, KEPT},
        {"critical speed", [](const Probe &p) { return p.GetCriticalSpeed(); }, 0.0, KEPT},
        {"flap lift", [](const Probe &p) { return p.clByFlap; }, 0.0, KEPT},
        {"flap drag", [](const Probe &p) { return p.cdByFlap; }, 0.0, KEPT},
        {"sweep lift", [](const Probe &p) { return p.clVgw; }, 0.0, KEPT},
        {"sweep drag", [](const Probe &p) { return p.cdVgw; }, 0.0, KEPT},
        {"gear drag", [](const Probe &p) { return p.cdByGear; }, 0.0, KEPT},
        {"lift at aoa 0", [](const Probe &p) { return p.GetLiftCoefficientAtZeroAoa(); }, 0.0, KEPT},
        {"lift slope", [](const Probe &p) { return p.GetLiftSlope(); }, 0.0, KEPT},
        {"drag at aoa 0", [](const Probe &p) { return p.GetDragCoefficientAtZeroAoa(); }, 0.0, KEPT},
        {"drag by aoa", [](const Probe &p) { return p.GetDragByAoaCoefficient(); }, 0.0, KEPT},
        {"drag at top speed", [](const Probe &p) { return p.GetDragCoefficientAtMaxSpeed(); }, 0.0, KEPT},
        {"cruise speed", [](const Probe &p) { return p.GetEstimatedCruiseSpeed(); }, 0.0, KEPT},
        {"cruise altitude", [](const Probe &p) { return p.GetReferenceCruisingAltitude(); }, 0.0, KEPT},
        {"cruise throttle", [](const Probe &p) { return p.refTCruise; }, 1.0, KEPT},
        {"landing speed", [](const Probe &p) { return p.GetEstimatedLandingSpeed(); }, 0.0, KEPT},
        {"landing aoa", [](const Probe &p) { return p.refAoaLand; }, 0.0, KEPT},
        {"landing throttle", [](const Probe &p) { return p.refThrLand; }, 0.0, KEPT},
        {"runway", [](const Probe &p) { return p.GetEstimatedRequiredRunwayLength(); }, 0.0, KEPT},
        {"manoeuvre speed 1", [](const Probe &p) { return p.GetMinimumManeuvableSpeed(); }, 0.0, KEPT},
        {"manoeuvre speed 2", [](const Probe &p) { return p.GetFullyManeuvableSpeed(); }, 0.0, KEPT},
        {"most roll input", [](const Probe &p) { return p.GetMaxRollRate(); }, 0.0, KEPT},
        {"engines", [](const Probe &p) { return (double)p.GetNumRealPropeller(); }, 0.0, KEPT},
        {"propeller levers", [](const Probe &p) { return (double)p.propellerLever.GetN(); }, 0.0, KEPT},
        // Weapons' characteristics
        {"hard points", [](const Probe &p) { return (double)p.GetNumWeaponSlot(); }, 0.0, KEPT},
        {"loadings", [](const Probe &p) { return (double)p.weaponSlotLoading.GetN(); }, 0.0, KEPT},
        {"guns", [](const Probe &p) { return (double)p.GetNumGun(); }, 1.0, KEPT},
        {"gun power", [](const Probe &p) { return (double)p.GetGunPower(); }, 1.0, KEPT},
        {"bullet speed", [](const Probe &p) { return p.GetBulletSpeed(); }, 1700.0, KEPT},
        {"bullet range", [](const Probe &p) { return p.GetBulletRange(); }, 3000.0, KEPT},
        {"agm range", [](const Probe &p) { return p.GetAGMRange(); }, 5000.0, KEPT},
        {"rocket range", [](const Probe &p) { return p.GetRocketRange(); }, 10000.0, KEPT},
        {"flare dispensers", [](const Probe &p) { return (double)p.numFlarePosition; }, 0.0, KEPT},
        {"bombs in bay", [](const Probe &p) { return Flag(p.GetBombIsInBombBay()); }, 0.0, KEPT},
        {"bay rcs", [](const Probe &p) { return p.GetBombBayRadarCrossSection(); }, 0.0, KEPT},
        {"stores visible", [](const Probe &p) { return Flag(p.aamVisible) + Flag(p.agmVisible) + Flag(p.rktVisible) + Flag(p.bomVisible); }, 4.0, KEPT},
        {"lead gun sight", [](const Probe &p) { return Flag(p.GetLeadGunSight()); }, 1.0, KEPT},
        {"smoke generators", [](const Probe &p) { return (double)p.GetNumSmokeGenerator(); }, 0.0, KEPT},
        {"beacon off", [](const Probe &p) { return p.beaconOffTime; }, 0.8, KEPT},
        {"beacon on", [](const Probe &p) { return p.beaconOnTime; }, 0.8, KEPT},
        {"strobe off", [](const Probe &p) { return p.strobeOffTime; }, 0.9, KEPT},
        {"strobe on", [](const Probe &p) { return p.strobeOnTime; }, 0.1, KEPT},
        {"category", [](const Probe &p) { return (double)p.GetAirplaneCategory(); }, WZAIRPLANECATEGORY_NONE, KEPT},
        {"rcs", [](const Probe &p) { return p.radarCrossSection; }, 1.0, KEPT},
        {"flap detents", [](const Probe &p) { return (double)p.GetNumFlapPosition(); }, 5.0, KEPT},
        {"flap detent 1", [](const Probe &p) { return p.GetFlapPosition(1); }, 0.25, KEPT},
        {"flap detent 3", [](const Probe &p) { return p.GetFlapPosition(3); }, 0.75, KEPT},
        {"owner", [](const Probe &p) { return p.GetOwner() == nullptr ? 0.0 : 1.0; }, 0.0, KEPT},
    };
    return rows;
}

const std::vector<Probe::Vector> &Probe::Vectors(void)
{
    static const KxVec3 zero(0.0, 0.0, 0.0);
    static const std::vector<Vector> rows = {
        {"position", [](const Probe &p) { return p.GetPosition(); }, zero, STATE},
        {"attitude", [](const Probe &p) { return Att(p.GetAttitude()); }, zero, STATE},
        {"tyre 0 ground", [](const Probe &p) { return p.GetElevationAtTire(0); }, zero, STATE},
        {"tyre 1 ground", [](const Probe &p) { return p.GetElevationAtTire(1); }, zero, STATE},
        {"wheel ground", [](const Probe &p) { return p.GetElevationAtTire(2); }, zero, STATE},
        {"ground normal", [](const Probe &p) { return p.GetGroundNormal(); }, KxVec3(0.0, 1.0, 0.0), STATE},
        {"velocity", [](const Probe &p) { return p.flight.velocity; }, zero, STATE},
        {"rates",
         [](const Probe &p) {
             KxAtt3 r;
             p.GetRotationSpeed(r);
             return Att(r);
         },
         zero, STATE},
        {"previous position", [](const Probe &p) { return p.flight.prevPosition; }, zero, STATE},
        {"previous velocity", [](const Probe &p) { return p.flight.prevVelocity; }, zero, STATE},
        {"previous attitude", [](const Probe &p) { return Att(p.flight.prevAttitude); }, zero, STATE},
        {"touch-down position", [](const Probe &p) { return p.GetTouchDownPosition(); }, zero, STATE},
        {"touch-down velocity", [](const Probe &p) { return p.GetTouchDownVelocity(); }, zero, STATE},
        {"touch-down attitude", [](const Probe &p) { return Att(p.GetTouchDownAttitude()); }, zero, STATE},
        {"force", [](const Probe &p) { return p.GetForce(); }, zero, STATE},
        {"weight force", [](const Probe &p) { return p.GetGravitationalForce(); }, zero, STATE},
        {"left gear", [](const Probe &p) { return p.GetTirePosition(0); }, KxVec3(-3.0, -1.0, -3.0), KEPT},
        {"right gear", [](const Probe &p) { return p.GetTirePosition(1); }, KxVec3(3.0, -1.0, -3.0), KEPT},
        {"wheel", [](const Probe &p) { return p.GetTirePosition(2); }, KxVec3(0.0, -1.0, 2.0), KEPT},
        {"thrust direction 0", [](const Probe &p) { return p.thrustDir0; }, KxVec3(0.0, 0.0, 1.0), KEPT},
        {"thrust direction 1", [](const Probe &p) { return p.thrustDir1; }, KxVec3(0.0, 0.0, 1.0), KEPT},
        {"vapour 0", [](const Probe &p) { return p.vaporPosition[0]; }, KxVec3(5.0, 0.0, 0.0), KEPT},
        {"vapour 1", [](const Probe &p) { return p.vaporPosition[1]; }, KxVec3(5.0, 0.0, 0.0), KEPT},
        {"hook", [](const Probe &p) { return p.GetArrestingHookPosition(); }, KxVec3(0.0, -3.0, -1.0), KEPT},
        {"neutral head", [](const Probe &p) { return Att(p.GetNeutralHeadDirection()); }, zero, KEPT},
        {"panel position", [](const Probe &p) { return p.instPanelPos; }, zero, KEPT},
        {"panel attitude", [](const Probe &p) { return Att(p.GetInstPanelAtt()); }, zero, KEPT},
        {"bank target", [](const Probe &p) { return p.bankControllerTargetUp; }, KxVec3(0.0, 1.0, 0.0), KEPT},
        {"gun 0", [](const Probe &p) { return p.gunPosition[0]; }, KxVec3(1.0, 0.0, 5.0), KEPT},
        {"gun 7", [](const Probe &p) { return p.gunPosition[7]; }, KxVec3(1.0, 0.0, 5.0), KEPT},
        {"gun 0 direction", [](const Probe &p) { return p.gunDirection[0]; }, KxVec3(0.0, 0.0, 1.0), KEPT},
        {"gun 7 direction", [](const Probe &p) { return p.gunDirection[7]; }, KxVec3(0.0, 0.0, 1.0), KEPT},
        {"flare 7", [](const Probe &p) { return p.flarePosition[7]; }, zero, KEPT},
        {"flare 7 velocity", [](const Probe &p) { return p.flareVelocity[7]; }, zero, KEPT},
        {"smoke generator 7", [](const Probe &p) { return p.smokeGeneratorPosition[7]; }, zero, KEPT},
    };
    return rows;
}

void ExpectVec(const KxVec3 &want, const KxVec3 &got, const std::string &what)
{
    EXPECT_EQ(want.x, got.x) << what;
    EXPECT_EQ(want.y, got.y) << what;
    EXPECT_EQ(want.z, got.z) << what;
}

void ExpectSmokeColors(const Probe &p, int r, int g, int b, const char *when)
{
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(r, p.GetSmokeColor(i).Ri()) << when << " generator " << i;
        EXPECT_EQ(g, p.GetSmokeColor(i).Gi()) << when << " generator " << i;
        EXPECT_EQ(b, p.GetSmokeColor(i).Bi()) << when << " generator " << i;
    }
}

// Every start value of the table; reset says which rows InitializeState brings back, and
// kept holds what the other rows must keep (null: they too must hold their start values).
void ExpectStartValues(const Probe &p, const char *when, const Probe *kept)
{
    for (const Probe::Number &row : Probe::Numbers()) {
        const double want = (kept != nullptr && row.reset == KEPT) ? row.get(*kept) : row.start;
        EXPECT_EQ(want, row.get(p)) << when << ": " << row.name;
    }
    for (const Probe::Vector &row : Probe::Vectors()) {
        const KxVec3 want = (kept != nullptr && row.reset == KEPT) ? row.get(*kept) : row.start;
        ExpectVec(want, row.get(p), std::string(when) + ": " + row.name);
    }
    for (int i = 0; i < WzAirplaneProperty::numWeaponShapeKind; ++i) {
        for (int form = 0; form < 2; ++form) {
            const std::string name = std::string(when) + ": store model " + std::to_string(i) + " form " + std::to_string(form);
            const long length = kept != nullptr ? kept->GetWeaponShapeFile(i, form).Strlen() : 0;
            EXPECT_EQ(length, p.GetWeaponShapeFile(i, form).Strlen()) << name;
        }
    }
}

// A loaded propeller airplane with a coloured smoke generator, flown into a state that
// leaves no start value standing.
void FlyAway(Probe &p)
{
    WzStderrCapture quietErrors;
    KxRecordingOutput quietOutput;  // the crash reports its cause
    KxWString path;
    path.SetUTF8String((std::string(KX_TEST_DATA_DIR) + "/propplane.dat").c_str());
    ASSERT_EQ(KXOK, p.LoadProperty(path.Txt()));
    ASSERT_EQ(KXOK, p.SendCommand("WPNSHAPE AIM9 STATIC aim9s.srf"));
    ASSERT_LT(0, p.GetNumPropellerLine());
    p.SetPositionAndAttitude(KxVec3(10.0, 500.0, 20.0), KxAtt3(0.5, 0.1, 0.2));
    p.SetVelocity(KxVec3(0.0, 3.0, 80.0));
    p.SetFieldElevation(12.0);
    p.SetFieldNormal(KxVec3(0.0, 0.0, 1.0));
    p.SetBaseElevation(40.0);
    p.SetElevationAtTire(0, KxVec3(1.0, 2.0, 3.0));
    p.SetElevationAtTire(1, KxVec3(1.0, 2.0, 3.0));
    p.SetElevationAtTire(2, KxVec3(1.0, 2.0, 3.0));
    p.SetFlightState(WZGROUND, WZDIEDOF_NULL);
    p.Crash(WZDIEDOF_TERRAIN);
    p.MoveTimer(12.0);
    p.LoadFuel(300.0);
    p.SetSmokeOil(50.0);
    p.SetThrottle(0.7);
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
    p.SetAutoVgw(KXFALSE);
    p.SetFireWeaponButton(KXTRUE);
    p.SetSmokeButton(KXTRUE);
    p.SetSmokeSelector(3);
    p.SetBombBayDoor(1.0);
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
    p.ToggleLight();
    p.SetOnCatapult(KXTRUE);
    ASSERT_EQ(KXOK, p.SendCommand("MALFUNCT AUTOPILOT"));
    ASSERT_EQ(KXOK, p.SendCommand("MALFUNCT POWER 0.5"));
    p.SpeedController(100.0);
    p.GController(2.0);
    p.SwitchEverythingOn();
    p.AddNetCorrection(KxVec3(0.0, 0.0, 4.0), 1.0);
}

TEST(AirplaneStart, AFreshPropertyHoldsEveryStartValue)
{
    const Probe fresh;
    ExpectStartValues(fresh, "fresh", nullptr);
    ExpectSmokeColors(fresh, 255, 255, 255, "fresh");
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(255, fresh.GetDefaultSmokeColor(i).Ri()) << i;
    }
    ExpectVec(KxVec3(0.0, 0.0, 0.0), fresh.GetPendingNetCorrection(), "fresh: net correction");
}

TEST(AirplaneStart, InitializeBringsEveryStartValueBack)
{
    Probe p;
    FlyAway(p);
    p.Initialize();
    ExpectStartValues(p, "after Initialize", nullptr);
    ExpectSmokeColors(p, 255, 255, 255, "after Initialize");
}

TEST(AirplaneStart, InitializeStateResetsTheStateAndKeepsTheRest)
{
    Probe p;
    FlyAway(p);
    const Probe flown = p;
    p.InitializeState();
    ExpectStartValues(p, "after InitializeState", &flown);
    for (int i = 0; i < 8; ++i) {  // the current smoke colours go back to the definition's
        EXPECT_EQ(flown.GetDefaultSmokeColor(i).Gi(), p.GetSmokeColor(i).Gi()) << i;
    }
    EXPECT_EQ(40, p.GetSmokeColor(1).Gi()) << "propplane.dat colours generator 1";
    ExpectVec(flown.GetPendingNetCorrection(), p.GetPendingNetCorrection(), "net corrections kept");
}

}  // namespace
