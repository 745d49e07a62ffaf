// The airplane's cockpit, controls, controllers, handling characteristics and the smaller
// pieces of its flight state.

#include <cmath>

#include "base/kxtolerance.h"
#include "vehicle/wzairplaneproperty.h"

void WzAirplaneProperty::InitializeDefinitionCharacteristic(void)
{
    showInstPanelInCockpit = KXTRUE;
    showHudInCockpit = KXTRUE;
    visualThreshold[0] = 0.9;
    visualThreshold[1] = 0.1;
    visualThreshold[2] = 0.8;
    visualThreshold[3] = 0.8;
    stallHorn = KXTRUE;
    gearHorn = KXTRUE;
    critAoaPlus = 0.0;
    critAoaMinus = 0.0;
    maxCdAoa = M_PI / 4.0;
    flatClr1 = flatClr2 = 0.0;
    clDecay1 = clDecay2 = 0.0;
    tireFriction = 0.0;
    isVgw = KXFALSE;
    vgwNose = KXFALSE;
    cdSpoiler = 0.0;
    maxInputAoa = maxInputSsa = 0.0;
    manSpeed3 = 100.0;
    postStallSpeed1 = 99998.0;
    postStallSpeed2 = 99999.0;
    postStallPower1 = 0.15;
    postStallPower2 = 0.8;
    cPitMane = cPitStab = cYawMane = cYawStab = cRollMan = 0.0;
    noLandingFlare = KXFALSE;
    for (KxWString(&table)[numWeaponShapeKind] : weaponShape) {
        for (KxWString &name : table) {
            name.Set(nullptr);
        }
    }
    flapPositionGiven = KXFALSE;
    tailStrikeAngleComputed = KXFALSE;
    tailStrikePitch = M_PI / 2.0;
    groundStaticPitch = 0.0;
    vaporPosition[0] = KxVec3(5.0, 0.0, 0.0);
    vaporPosition[1] = KxVec3(5.0, 0.0, 0.0);
    arrester = KxVec3(0.0, -3.0, -1.0);
    neutralHeadDirection.Set(0.0, 0.0, 0.0);
    hasHud = KXTRUE;
    hasInstPanel = KXFALSE;
    instPanelHasHud = KXFALSE;
    instPanelFileName.Set(nullptr);
    screenCenterGiven = KXFALSE;
    screenCenter[0] = 0.0;
    screenCenter[1] = -0.33333333;
    instPanelPosGiven = KXFALSE;
    instPanelPos = KxVec3(0.0, 0.0, 0.0);
    instPanelAtt.Set(0.0, 0.0, 0.0);
    instPanelScaling = 1.0;
    onCatapult = KXFALSE;
    onArrestingWire = KXFALSE;
    hasBombingRadar = hasAgRadar = hasAaRadar = KXTRUE;

    controlGear = 1.0;  // with the gear, which starts down: a flight that never moves the lever keeps it down
    controlBrake = controlSpoiler = controlThrottle = controlFlap = controlVgw = 0.0;
    controlAfterburner = KXFALSE;
    controlThrustVector = controlThrustReverser = 0.0;
    controlElevator = controlElevatorTrim = controlAileron = 0.0;
    directPitchControl = directRollControl = directYawControl = 0.0;
    autoVgw = KXTRUE;
    vgwSpeed1 = 102.0;
    vgwSpeed2 = 272.0;

    speedControllerOn = KXFALSE;
    speedControllerMayUseAfterburner = KXTRUE;
    speedControllerThrottleCeiling = 1.0;
    speedControllerTargetSpeed = 0.0;
    speedControllerIntegral = 0.0;
    speedControllerLastError = 0.0;
    bankControllerOn = KXFALSE;
    bankControllerTargetUp = KxVec3(0.0, 1.0, 0.0);
    bankControllerMaxRollRate = 1e+32;
    pitchControllerOn = KXFALSE;
    pitchControllerTargetPitch = 0.0;
    gControllerOn = KXFALSE;
    gControllerTargetG = 1.0;
    gControllerSmoothedG = 1.0;
    gControllerMinAOA = -M_PI / 2.0;
    gControllerMaxAOA = M_PI / 2.0;
    aoaControllerOn = KXFALSE;
    aoaControllerTargetAOA = 0.0;
    aoaControllerGLimit = 9.0;
}

void WzAirplaneProperty::InitializeFlightState(void)
{
    propellerAngle = wheelAngle = 0.0;
    pitchAccel = yawAccel = rollAccel = 0.0;
    radarRange = 0.0;
    vorKey[0] = vorKey[1] = ndbKey = WzSimulationLookup::nullSearchKey;
    pendingNavStation[0] = pendingNavStation[1] = pendingNavStation[2] = 0;
    obs[0] = obs[1] = 0.0;
    headingBug = 0.0;
    vectorMarker = KXFALSE;
    beaconLight = navLight = strobeLight = landingLight = KXTRUE;
    gHistory[0] = gHistory[1] = gHistory[2] = 0.0;
    lateralForceHistory[0] = lateralForceHistory[1] = 0.0;
    prevPosition = prevVelocity = KxVec3(0.0, 0.0, 0.0);
    prevAttitude.Set(0.0, 0.0, 0.0);
    touchDownPosition = touchDownVelocity = KxVec3(0.0, 0.0, 0.0);
    touchDownAttitude.Set(0.0, 0.0, 0.0);
    force = gravityForce = KxVec3(0.0, 0.0, 0.0);
    indicatedClimbRate = 0.0;
}

const KxWString &WzAirplaneProperty::GetWeaponShapeFile(int kind, int staticOrFlying) const
{
    static const KxWString none;
    if (kind < 0 || kind >= numWeaponShapeKind || (staticOrFlying != WEAPONSHAPE_STATIC && staticOrFlying != WEAPONSHAPE_FLYING)) {
        return none;
    }
    return weaponShape[staticOrFlying][kind];
}

double WzAirplaneProperty::GetG(void) const
{
    if (totalWeight <= 0.0 || std::isfinite(totalWeight) != true) {
        return 0.0;  // no step has weighed the airplane yet
    }
    KxVec3 body;
    inverseMatrix.Mul(body, force, 0.0);
    return body.y / totalWeight / 9.807;
}

KXBOOL WzAirplaneProperty::IsTrailingVapor(void) const
{
    const double g = GetG();
    return (g < -3.0 || g > 4.0) ? KXTRUE : KXFALSE;
}

void WzAirplaneProperty::GetVaporPosition(KxVec3 &pos) const
{
    if (isVgw == KXTRUE) {
        // vgw is 1 with the wing spread (first point) and 0 fully swept (second point)
        pos = vaporPosition[0] * vgw + vaporPosition[1] * (1.0 - vgw);
    } else {
        pos = vaporPosition[0];
    }
}

int WzAirplaneProperty::GetMaxNumTurretBullet(int turret) const
{
    return (turret >= 0 && turret < turretProp.GetN()) ? turretProp[turret].maxNumBullet : 0;
}

KXBOOL WzAirplaneProperty::GetFirstPilotControlledTurretPosition(KxVec3 &pos) const
{
    for (long i = 0; i < turretProp.GetN(); ++i) {
        if (turretProp[i].controlledBy == WzRotatingTurretProperty::CONTROLLED_BY_PILOT) {
            matrix.Mul(pos, turretProp[i].position, 1.0);
            return KXTRUE;
        }
    }
    return KXFALSE;
}

KXBOOL WzAirplaneProperty::GetFirstPilotControlledTurretDirection(KxVec3 &dir) const
{
    for (long i = 0; i < turretProp.GetN() && i < turretState.GetN(); ++i) {
        if (turretProp[i].controlledBy == WzRotatingTurretProperty::CONTROLLED_BY_PILOT) {
            KxVec3 local = KxAtt3(turretState[i].heading, turretState[i].pitch, 0.0).GetForwardVector();
            turretProp[i].attitude.Mul(local, local);
            matrix.Mul(dir, local, 0.0);
            return KXTRUE;
        }
    }
    return KXFALSE;
}

KxVec3 WzAirplaneProperty::GetInstPanelPos(void) const
{
    if (instPanelPosGiven == KXTRUE) {
        return instPanelPos;
    }
    return cockpitPosition + KxVec3(0.0, 0.0, 1.2);
}

void WzAirplaneProperty::AddNetCorrection(const KxVec3 &delta, const double &time)
{
    int slot = -1;
    for (int i = 0; i < 3 && slot < 0; ++i) {
        if (netCorrectionTime[i] <= KxTolerance) {
            slot = i;
        }
    }
    if (slot < 0) {
        slot = 0;
        for (int i = 1; i < 3; ++i) {
            if (netCorrectionTime[i] > netCorrectionTime[slot]) {
                slot = i;
            }
        }
    }
    netCorrection[slot] = KxVec3(0.0, 0.0, 0.0);
    netCorrectionTime[slot] = 0.0;
    netCorrection[slot] = delta - GetPendingNetCorrection();
    netCorrectionTime[slot] = time;
}

void WzAirplaneProperty::ApplyNetCorrection(const double &dt)
{
    for (int i = 0; i < 3; ++i) {
        if (netCorrectionTime[i] <= KxTolerance) {
            continue;
        }
        if (netCorrectionTime[i] > dt) {
            const KxVec3 share = netCorrection[i] * (dt / netCorrectionTime[i]);
            position += share;
            netCorrection[i] -= share;
            netCorrectionTime[i] -= dt;
        } else {
            position += netCorrection[i];
            netCorrection[i] = KxVec3(0.0, 0.0, 0.0);
            netCorrectionTime[i] = 0.0;
        }
    }
    RemakeMatrix();
}

KxVec3 WzAirplaneProperty::GetPendingNetCorrection(void) const
{
    KxVec3 sum(0.0, 0.0, 0.0);
    for (int i = 0; i < 3; ++i) {
        if (netCorrectionTime[i] > KxTolerance) {
            sum += netCorrection[i];
        }
    }
    return sum;
}

double WzAirplaneProperty::GetPropellerLever(int engine) const
{
    return (engine >= 0 && engine < propellerLever.GetN()) ? propellerLever[engine] : 0.0;
}
