/*
 * Holds the basic operations on an airplane's property: reset, flight state and death, placement,
 * and small queries on devices and characteristics. State changes pass through SetFlightState,
 * which keeps the first cause of death, and Crash and Overrun build on it. The placement setters
 * remake the matrix, and SetVelocity keeps the speed in step with the vector. The queries compute
 * from the current fields and store nothing.
 */
#include "vehicle/wzairplaneproperty.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstring>

#include "app/wzatmosphere.h"
#include "base/kxprintf.h"
#include "base/kxtolerance.h"

namespace {

// Indexed by WZFLIGHTSTATE and searched by StringToState, so the order must follow the
// enumerators.
const char *const stateName[] = {"WZFLYING", "WZGROUND", "WZSTALL", "WZDEAD", "WZDEADSPIN", "WZDEADFLATSPIN", "WZGROUNDSTATIC", "WZOVERRUN"};
const int numStateName = (int)(sizeof(stateName) / sizeof(stateName[0]));

bool IsDeadOrOverrun(WZFLIGHTSTATE state)
{
    return state == WZDEAD || state == WZDEADSPIN || state == WZDEADFLATSPIN || state == WZOVERRUN;
}

}  // namespace

KXBOOL WzAirplaneProperty::IsAlive(void) const
{
    return flight.flightState != WZDEAD ? KXTRUE : KXFALSE;
}

KXBOOL WzAirplaneProperty::IsActive(void) const
{
    return IsDeadOrOverrun(flight.flightState) ? KXFALSE : KXTRUE;
}

void WzAirplaneProperty::CaptureState(KxArray<KxString> &) const {}

// A whole new property: its fields' initialisers and the base's defaults.
void WzAirplaneProperty::Initialize(void)
{
    *this = WzAirplaneProperty();
}

void WzAirplaneProperty::InitializeState(void)
{
    WzVehicleProperty::InitializeState();
    flight = FlightModelState();
    ground = GroundContact();
    cockpit = CockpitSwitches();
    weapons = WeaponState();
    // The fresh WeaponState has just made the colours white, so the definition's colours are
    // copied in after it.
    std::copy(std::begin(defaultSmokeColor), std::end(defaultSmokeColor), std::begin(weapons.smokeColor));
    trouble.Clear();
}

KxArray<double> WzAirplaneProperty::StandardFlapPositions(void)
{
    const double detents[] = {0.0, 0.25, 0.5, 0.75, 1.0};
    KxArray<double> positions;
    positions.Set(5, detents);
    return positions;
}

void WzAirplaneProperty::SetFlightState(WZFLIGHTSTATE state, WZDIEDOF cause)
{
    // The cause is kept only on the step from an active state into a dead or overrun one. An
    // airplane shot into WZDEADSPIN that later hits the ground as WZDEAD keeps the first cause.
    // The test reads the old state, so it must come before the assignment.
    if (flight.diedOf == WZDIEDOF_NULL && !IsDeadOrOverrun(flight.flightState) && IsDeadOrOverrun(state)) {
        flight.diedOf = cause;
    }
    flight.flightState = state;
    if (state == WZOVERRUN) {
        // Set on entry only: a later change of state leaves the flag on until SetOutOfRunway or
        // InitializeState changes it.
        ground.outOfRunway = KXTRUE;
    }
}

void WzAirplaneProperty::Crash(WZDIEDOF cause)
{
    damageTolerance = 0;
    SetFlightState(WZDEAD, cause);
    // Prints the cause passed in, which differs from GetDiedOf when an earlier cause was kept.
    KxPrintf("Died of: %d\n", (int)cause);
    KxPrintf("Position: %10.6lf %10.6lf %10.6lf\n", position.x, position.y, position.z);
}

void WzAirplaneProperty::Overrun(void)
{
    SetFlightState(WZOVERRUN, WZDIEDOF_OVERRUN);
}

KXBOOL WzAirplaneProperty::IsOnGround(void) const
{
    return (flight.flightState == WZGROUND || flight.flightState == WZGROUNDSTATIC || flight.flightState == WZOVERRUN) ? KXTRUE : KXFALSE;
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
    // Both fields are set before the single remake, so the matrix is never built from a new
    // position with an old attitude.
    position = pos;
    attitude = att;
    RemakeMatrix();
}

void WzAirplaneProperty::SetVelocity(const KxVec3 &vel)
{
    flight.velocity = vel;
    // GetMach and the one-value GetVelocity read this stored length, so writing the vector alone
    // would leave them stale.
    flight.speed = vel.GetLength();
}

double WzAirplaneProperty::GetHorizontalVelocity(void) const
{
    // Height is y, so the horizontal part is x and z.
    return sqrt(flight.velocity.x * flight.velocity.x + flight.velocity.z * flight.velocity.z);
}

double WzAirplaneProperty::GetMach(void) const
{
    return flight.speed / WzGetMachOne(position.y);
}

void WzAirplaneProperty::GetRotationSpeed(KxAtt3 &rate) const
{
    rate.Set(flight.yawRate, flight.pitchRate, flight.rollRate);
}

KXBOOL WzAirplaneProperty::LandingGearIsLocked(void) const
{
    return flight.landingGear >= 1.0 - KxTolerance ? KXTRUE : KXFALSE;
}

KxVec3 WzAirplaneProperty::GetThrustDirection(void) const
{
    if (thrustVectoring != KXTRUE) {
        return KxVec3(0.0, 0.0, 1.0);
    }
    // A linear blend is shorter than a unit vector between two different directions, hence the
    // Normalize. Halfway from (0,0,1) to (0,1,0) it gives (0,0.5,0.5), which becomes about
    // (0,0.707,0.707).
    KxVec3 dir = thrustDir0 * (1.0 - flight.thrustVector) + thrustDir1 * flight.thrustVector;
    dir.Normalize();
    return dir;
}

KXBOOL WzAirplaneProperty::GetHasThrustVectoring(void) const
{
    // Two equal directions, as in the start values, count as no vectoring even with the switch on.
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
    // The sum can leave the range: 0.8 from the user and 0.5 from the coordinator give 1.3,
    // returned as 1.
    const double rudder = rudderUser + rudderCoordinator;
    return rudder < -1.0 ? -1.0 : (rudder > 1.0 ? 1.0 : rudder);
}

double WzAirplaneProperty::MoveDevice(const double &target, const double &current, const double &rate, const double &dt)
{
    // The rate is per second and expected positive, as the comparisons choose the direction. From
    // 0.9 toward 1.0 at rate 2 and dt 0.1 the step is 0.2; 1.1 would pass the target, so exactly
    // 1.0 is returned.
    const double step = rate * dt;
    if (current < target) {
        return current + step < target ? current + step : target;
    }
    return current - step > target ? current - step : target;
}

KXBOOL WzAirplaneProperty::IsTailDragger(void) const
{
    // Body z points forward. The default gears at z -3 with the wheel at 2 give KXFALSE, a
    // nose-wheel layout.
    return (leftGear.z + rightGear.z) / 2.0 > wheel.z ? KXTRUE : KXFALSE;
}

KXBOOL WzAirplaneProperty::CanManeuverPostStall(void) const
{
    return (postStallPitchRate > KxTolerance || postStallRollRate > KxTolerance || postStallYawRate > KxTolerance) ? KXTRUE : KXFALSE;
}
