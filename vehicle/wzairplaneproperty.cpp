#include "vehicle/wzairplaneproperty.h"

#include <cmath>
#include <cstring>

#include "app/wzatmosphere.h"
#include "base/kxprintf.h"
#include "base/kxtolerance.h"

namespace {

const char *const stateName[] = {"WZFLYING", "WZGROUND", "WZSTALL", "WZDEAD", "WZDEADSPIN", "WZDEADFLATSPIN", "WZGROUNDSTATIC", "WZOVERRUN"};
const int numStateName = (int)(sizeof(stateName) / sizeof(stateName[0]));

bool IsDeadOrOverrun(WZFLIGHTSTATE state)
{
    return state == WZDEAD || state == WZDEADSPIN || state == WZDEADFLATSPIN || state == WZOVERRUN;
}

}  // namespace

WzAirplaneProperty::WzAirplaneProperty()
{
    for (int i = 0; i < 3; ++i) {
        netCorrection[i] = KxVec3(0.0, 0.0, 0.0);
        netCorrectionTime[i] = 0.0;
    }
    Initialize();
}

KXBOOL WzAirplaneProperty::IsAlive(void) const
{
    return flightState != WZDEAD ? KXTRUE : KXFALSE;
}

KXBOOL WzAirplaneProperty::IsActive(void) const
{
    return IsDeadOrOverrun(flightState) ? KXFALSE : KXTRUE;
}

void WzAirplaneProperty::CaptureState(KxArray<KxString> &) const {}

void WzAirplaneProperty::Initialize(void)
{
    InitializeState();
    InitializeCharacteristic();
    airClass = WZAIRCRAFTCLASS_AIRPLANE;
    cleanWeight = 0.0;
    maxFuel = 0.0;
    maxPayload = 0.0;
    fuelAfterburner = 0.0;
    fuelMilitary = 0.0;
    thrustReverserRatio = 0.0;
    maxGunRounds = 0;
    maxFlares = 20;
    gunInterval = 0.075;
    leftGear = KxVec3(-3.0, -1.0, -3.0);
    rightGear = KxVec3(3.0, -1.0, -3.0);
    wheel = KxVec3(0.0, -1.0, 2.0);
    tireRadius = 0.3;
    hasSpoiler = KXTRUE;
    retractableGear = KXTRUE;
    thrustVectoring = KXTRUE;
    thrustDir0 = KxVec3(0.0, 0.0, 1.0);
    thrustDir1 = KxVec3(0.0, 0.0, 1.0);
    postStallPitchRate = 0.0;
    postStallRollRate = 0.0;
    postStallYawRate = 0.0;
    radarCrossSection = 1.0;
    InitializeEngineCharacteristic();
    InitializeWeaponCharacteristic();
    InitializeVisualCharacteristic();
    category = WZAIRPLANECATEGORY_NONE;
    const double detents[] = {0.0, 0.25, 0.5, 0.75, 1.0};
    flapPosition.Set(5, detents);
    rudderUser = 0.0;
    rudderCoordinator = 0.0;
    owner = nullptr;
    InitializeDefinitionCharacteristic();
    RemakeMatrix();
    onThisCarrier = nullptr;
}

void WzAirplaneProperty::InitializeState(void)
{
    WzVehicleProperty::InitializeState();
    flightState = WZFLYING;
    diedOf = WZDIEDOF_NULL;
    needTouchdownCheck = KXFALSE;
    outOfRunway = KXFALSE;
    flightTimer = 0.0;
    groundElevation = 0.0;
    for (KxVec3 &tire : tirePosition) {
        tire = KxVec3(0.0, 0.0, 0.0);
    }
    groundNormal = KxVec3(0.0, 1.0, 0.0);
    baseElevation = 0.0;
    afterburner = KXFALSE;
    throttle = 0.0;
    spoiler = flap = vgw = brake = thrustVector = thrustReverser = bombBayDoor = 0.0;
    landingGear = 1.0;
    payload = 0.0;
    fuel = 0.0;
    velocity = KxVec3(0.0, 0.0, 0.0);
    aoa = ssa = 0.0;
    movingBackward = KXFALSE;
    airDensity = 1.25;
    currentThrust = 0.0;
    speed = 0.0;
    pitchRate = yawRate = rollRate = 0.0;
    weaponOfChoice = WZWEAPON_GUN;
    gunRounds = 3000;
    gunTimer = 0.0;
    flares = 20;
    smokeOil = 0.0;
    airTargetKey = WzSimulationLookup::nullSearchKey;
    gndTargetKey = WzSimulationLookup::nullSearchKey;
    prevFlightState = WZGROUND;
    timeInState = 0.0;
    totalWeight = 0.0;
    InitializeWeaponState();
    trouble.Clear();
    InitializeFlightState();
}

void WzAirplaneProperty::SetFlightState(WZFLIGHTSTATE state, WZDIEDOF cause)
{
    if (diedOf == WZDIEDOF_NULL && !IsDeadOrOverrun(flightState) && IsDeadOrOverrun(state)) {
        diedOf = cause;
    }
    flightState = state;
    if (state == WZOVERRUN) {
        outOfRunway = KXTRUE;
    }
}

void WzAirplaneProperty::Crash(WZDIEDOF cause)
{
    damageTolerance = 0;
    SetFlightState(WZDEAD, cause);
    KxPrintf("Died of: %d\n", (int)cause);
    KxPrintf("Position: %10.6lf %10.6lf %10.6lf\n", position.x, position.y, position.z);
}

void WzAirplaneProperty::Overrun(void)
{
    SetFlightState(WZOVERRUN, WZDIEDOF_OVERRUN);
}

KXBOOL WzAirplaneProperty::IsOnGround(void) const
{
    return (flightState == WZGROUND || flightState == WZGROUNDSTATIC || flightState == WZOVERRUN) ? KXTRUE : KXFALSE;
}

WZFLIGHTSTATE WzAirplaneProperty::StringToState(const char *text)
{
    for (int i = 0; text != nullptr && i < numStateName; ++i) {
        if (strcmp(text, stateName[i]) == 0) {
            return (WZFLIGHTSTATE)i;
        }
    }
    return WZDEAD;
}

const char *WzAirplaneProperty::StateToString(int state)
{
    return (state >= 0 && state < numStateName) ? stateName[state] : stateName[WZDEAD];
}

void WzAirplaneProperty::SetPosition(const KxVec3 &pos)
{
    position = pos;
    RemakeMatrix();
}

void WzAirplaneProperty::SetAttitude(const KxAtt3 &att)
{
    attitude = att;
    RemakeMatrix();
}

void WzAirplaneProperty::SetPositionAndAttitude(const KxVec3 &pos, const KxAtt3 &att)
{
    position = pos;
    attitude = att;
    RemakeMatrix();
}

void WzAirplaneProperty::SetVelocity(const KxVec3 &vel)
{
    velocity = vel;
    speed = vel.GetLength();
}

double WzAirplaneProperty::GetHorizontalVelocity(void) const
{
    return sqrt(velocity.x * velocity.x + velocity.z * velocity.z);
}

double WzAirplaneProperty::GetMach(void) const
{
    return speed / WzGetMachOne(position.y);
}

void WzAirplaneProperty::GetRotationSpeed(KxAtt3 &rate) const
{
    rate.Set(yawRate, pitchRate, rollRate);
}

KXBOOL WzAirplaneProperty::LandingGearIsLocked(void) const
{
    return landingGear >= 1.0 - KxTolerance ? KXTRUE : KXFALSE;
}

KxVec3 WzAirplaneProperty::GetThrustDirection(void) const
{
    if (thrustVectoring != KXTRUE) {
        return KxVec3(0.0, 0.0, 1.0);
    }
    KxVec3 dir = thrustDir0 * (1.0 - thrustVector) + thrustDir1 * thrustVector;
    dir.Normalize();
    return dir;
}

KXBOOL WzAirplaneProperty::GetHasThrustVectoring(void) const
{
    return (thrustVectoring == KXTRUE && (thrustDir0 - thrustDir1).GetLength() > KxTolerance) ? KXTRUE : KXFALSE;
}

KXBOOL WzAirplaneProperty::GetHasThrustReverser(void) const
{
    return thrustReverserRatio > KxTolerance ? KXTRUE : KXFALSE;
}

double WzAirplaneProperty::GetFlapPosition(int index) const
{
    if (flapPosition.GetN() == 0) {
        return 0.0;
    }
    return (index >= 0 && index < flapPosition.GetN()) ? flapPosition[index] : flapPosition[0];
}

double WzAirplaneProperty::GetRudder(void) const
{
    const double rudder = rudderUser + rudderCoordinator;
    return rudder < -1.0 ? -1.0 : (rudder > 1.0 ? 1.0 : rudder);
}

double WzAirplaneProperty::MoveDevice(const double &target, const double &current, const double &rate, const double &dt)
{
    const double step = rate * dt;
    if (current < target) {
        return current + step < target ? current + step : target;
    }
    return current - step > target ? current - step : target;
}

KXBOOL WzAirplaneProperty::IsTailDragger(void) const
{
    return (leftGear.z + rightGear.z) / 2.0 > wheel.z ? KXTRUE : KXFALSE;
}

KXBOOL WzAirplaneProperty::CanManeuverPostStall(void) const
{
    return (postStallPitchRate > KxTolerance || postStallRollRate > KxTolerance || postStallYawRate > KxTolerance) ? KXTRUE : KXFALSE;
}
