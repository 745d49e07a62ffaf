// A ground object's motion step: the drive controls, motion paths, constant rotations,
// drift, hugging the ground, and the user's weapon of choice.

#include <cmath>

#include "app/wzflightcontrol.h"
#include "base/kxmatrix4x4.h"
#include "base/kxtolerance.h"
#include "vehicle/wzaircraftcarrierproperty.h"
#include "vehicle/wzgroundproperty.h"

namespace {

double ClampMove(double v, double lo, double hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

// value moved toward target by at most step, stopping on it.
double Approach(double value, double target, double step)
{
    if (fabs(target - value) <= step) {
        return target;
    }
    return value < target ? value + step : value - step;
}

// The horizontal (x, z) of v turned by -heading: the direction in the object's heading axes.
void ToHeadingAxes(double &x, double &z, const KxVec3 &v, double heading)
{
    const double c = cos(-heading), s = sin(-heading);
    x = c * v.x - s * v.z;
    z = s * v.x + c * v.z;
}

// The turn rate that steers toward a direction at bearing (rad, positive left).
double SteerToward(double bearing, double maxRotation)
{
    return ClampMove(3.0 * bearing, -maxRotation, maxRotation);
}

}  // namespace

void WzGroundProperty::SetOwnerGroundPlane(const KxVec3 &point, const KxVec3 &normal)
{
    ownerGroundPoint = point;
    ownerGroundNormal = normal;
}

void WzGroundProperty::GetVelocity(KxVec3 &vel) const
{
    attitude.Mul(vel, velocity);
}

double WzGroundProperty::GetVelocity(void) const
{
    return velocity.GetLength();
}

void WzGroundProperty::SetVelocity(const KxVec3 &vel)
{
    attitude.MulInverse(velocity, vel);
}

double WzGroundProperty::CalculateBrakeAcceleration(const double &brakeSetting) const
{
    return brakeSetting * maxBrake;
}

double WzGroundProperty::CalculateCurrentTurnRate(const double &steeringSetting) const
{
    return CalculateTurnRate(steeringSetting, velocity.GetLength());
}

// Full rate above the least manoeuvring speed, in proportion to the speed below it; a
// vehicle going backward (velocity z not above 0) turns the other way.
double WzGroundProperty::CalculateTurnRate(const double &steeringSetting, const double &speed) const
{
    if (fabs(speed) <= KxTolerance) {
        return 0.0;
    }
    const double sign = velocity.z > 0.0 ? 1.0 : -1.0;
    const double rate = (speed > minimumManeuvableSpeed) ? maxRotation : fabs(speed) * maxRotation / minimumManeuvableSpeed;
    return sign * rate * steeringSetting;
}

// The user's controls: throttle or reverser, brake and doors always; with driving as the
// weapon of choice the aileron input steers, with the gun or the SAM the rudder steers and
// the stick slews the aim, and the fire button fires the chosen weapon.
void WzGroundProperty::ApplyControl(const WzFlightControl &ctl, unsigned int)
{
    whoIsInControl = WZCONTROLLER_USER;
    if (ctl.ctlThrustReverser > KxTolerance) {
        accel = 0.0;
        reverse = ctl.ctlThrustReverser;
        desiredSpeed = -ctl.ctlThrustReverser * maxSpeedReverse;
    } else {
        reverse = 0.0;
        accel = ctl.ctlThrottle;
        desiredSpeed = maxSpeed * ctl.ctlThrottle;
    }
    brake = ctl.ctlBrake;
    leftDoorCommand = ctl.ctlLeftDoor;
    rightDoorCommand = ctl.ctlRightDoor;
    rearDoorCommand = ctl.ctlRearDoor;

    const KXBOOL fire = ctl.buttonHeld[WzFlightControl::BUTTON_FIREWEAPON];
    if (weaponOfChoice == WZWEAPON_NULL) {
        steering = ctl.ctlAileron;
        aimPitchInput = 0.0;
        aimHeadingInput = 0.0;
        firingAaa = KXFALSE;
        firingSam = KXFALSE;
        return;
    }
    steering = ctl.ctlRudder;
    aimPitchInput = ctl.ctlElevator;
    aimHeadingInput = ctl.ctlAileron;
    firingAaa = (weaponOfChoice == WZWEAPON_GUN ? fire : KXFALSE);
    firingSam = (weaponOfChoice == WZWEAPON_GUN ? KXFALSE : fire);
}

void WzGroundProperty::PrepareUserWeaponofChoice(void)
{
    if (userControl == 0 || (userControl & USERCTRL_DRIVE) != 0) {
        weaponOfChoice = WZWEAPON_NULL;
    } else if ((userControl & USERCTRL_GUN) != 0) {
        weaponOfChoice = WZWEAPON_GUN;
    } else if ((userControl & USERCTRL_SAM) != 0) {
        weaponOfChoice = WZWEAPON_AIM9;
    } else {
        weaponOfChoice = WZWEAPON_NULL;
    }
}

// Driving (WZWEAPON_NULL), the AAA gun (WZWEAPON_GUN) and the SAM (WZWEAPON_AIM9) in turn,
// among those the object lets its user handle.
KXBOOL WzGroundProperty::CycleWeaponOfChoiceByUser(void)
{
    if (userControl == 0) {
        return KXFALSE;
    }
    const bool d = (userControl & USERCTRL_DRIVE) != 0, g = (userControl & USERCTRL_GUN) != 0, s = (userControl & USERCTRL_SAM) != 0;
    const WZWEAPONTYPE now = weaponOfChoice;
    const bool gun = now == WZWEAPON_GUN, sam = now == WZWEAPON_AIM9;
    if (!d && !g && !s) {
        weaponOfChoice = WZWEAPON_NULL;
        return KXFALSE;
    }
    if (d && g && s) {
        weaponOfChoice = (now == WZWEAPON_NULL ? WZWEAPON_GUN : (gun ? WZWEAPON_AIM9 : (sam ? WZWEAPON_NULL : WZWEAPON_GUN)));
    } else if (d && g) {
        weaponOfChoice = (gun || sam) ? WZWEAPON_NULL : WZWEAPON_GUN;
    } else if (d && s) {
        weaponOfChoice = sam ? WZWEAPON_NULL : WZWEAPON_AIM9;
    } else if (g && s) {
        weaponOfChoice = gun ? WZWEAPON_AIM9 : WZWEAPON_GUN;
    } else {
        weaponOfChoice = d ? WZWEAPON_NULL : (g ? WZWEAPON_GUN : WZWEAPON_AIM9);
    }
    return KXTRUE;
}

// The nearest point of the owner's ground plane; the forward vector is laid into the plane
// (n x (f x n)) so that the heading stays. A normal too short to use leaves the attitude.
void WzGroundProperty::PutOnGround(void)
{
    KxVec3 n = ownerGroundNormal;
    if (n.Normalize() != KXOK) {
        return;
    }
    position -= n * ((position - ownerGroundPoint) * n);
    const KxVec3 f = attitude.GetForwardVector();
    const KxVec3 forward = n ^ (f ^ n);
    KxAtt3 att = attitude;
    if (att.SetTwoVector(forward, n) == KXOK) {
        attitude = att;
    }
}

void WzGroundProperty::DriveStep(const double &dt)
{
    const double v = velocity.z, s = desiredSpeed;
    const double k = (s > 0.0 ? maxAccel : maxAccelReverse) * dt;
    double speed = (k > fabs(v - s)) ? s : (v < s ? v + k : v - k);

    const double b = brake * maxBrake * dt;
    if (b > fabs(speed)) {
        speed = 0.0;
    } else {
        speed = (speed > 0.0 ? speed - b : speed + b);
    }

    const double speedBefore = velocity.GetLength();
    rotation = (speedBefore > KxTolerance) ? CalculateCurrentTurnRate(steering) : 0.0;

    const double threshold = maxStableSpeedStraight - (maxStableSpeedStraight - maxStableSpeed) * fabs(steering);
    if (speedBefore < threshold) {
        velocity = KxVec3(0.0, 0.0, speed);
        drifting = KXFALSE;
    } else {
        // The body turns while the velocity lags behind it.
        velocity.z = speed;
        const double a = -rotation * dt;
        const double x = cos(a) * velocity.x - sin(a) * velocity.z;
        const double z = sin(a) * velocity.x + cos(a) * velocity.z;
        velocity.x = x;
        velocity.z = z;
        drifting = KXTRUE;
    }

    aaaAim.AddH(aimRotationSpeed * dt * aimHeadingInput);
    aaaAim.SetP(ClampMove(aaaAim.p() + aimPitchSpeed * dt * aimPitchInput, aaaMinPitch, aaaMaxPitch));
    if (syncAaaSam == KXTRUE) {
        samAim = aaaAim;
    }
}

void WzGroundProperty::Move(KxVec3 &pathOffset, int &pathIndex, KXBOOL useOffset, int nPathPoint, const KxVec3 pathPoint[], KXBOOL loop, const double &dt)
{
    if (whoIsInControl == WZCONTROLLER_USER || whoIsInControl == WZCONTROLLER_AUTODRIVE) {
        DriveStep(dt);
    }

    const KxVec3 positionBefore = position;
    const KxAtt3 attitudeBefore = attitude;
    const auto changed = [&]() {
        return position.x != positionBefore.x || position.y != positionBefore.y || position.z != positionBefore.z || attitude.h() != attitudeBefore.h() ||
               attitude.p() != attitudeBefore.p() || attitude.b() != attitudeBefore.b();
    };
    const bool moving = velocity.GetLength() >= KxTolerance || fabs(rotation) > KxTolerance || fabs(constHeadingRate) > KxTolerance ||
                        fabs(constPitchRate) > KxTolerance || fabs(constBankRate) > KxTolerance;

    // A carrier carries its cargo and ILS from its placement before the step to the new one,
    // and without a motion path cruises by itself.
    WzAircraftCarrierProperty *carrier = GetAircraftCarrierProperty();
    const auto followPathOrCruise = [&]() {
        if (nPathPoint > 0) {
            ManeuverAlongMotionPath(pathOffset, pathIndex, nPathPoint, pathPoint, loop, useOffset);
        } else if (carrier != nullptr) {
            carrier->Maneuver(dt);
        }
    };

    if (piggyBack != KXTRUE && moving) {
        const KxMatrix4x4 matrixBefore = matrix;
        if (wheelRadius > KxTolerance) {
            wheelAngle -= velocity.z * dt / wheelRadius;
        }
        KxVec3 worldVelocity;
        attitude.Mul(worldVelocity, velocity);
        position += worldVelocity * dt;
        attitude.AddH(rotation * dt);
        if (fabs(constHeadingRate) > KxTolerance) {
            attitude.YawLeft(constHeadingRate * dt);
        }
        if (fabs(constPitchRate) > KxTolerance) {
            attitude.NoseUp(constPitchRate * dt);
        }
        attitude.AddB(constBankRate * dt);
        if ((position - positionBefore).GetLength() >= KxTolerance && MustStayOnGround() == KXTRUE) {
            PutOnGround();
        }
        if (changed()) {
            RemakeMatrix();
        }
        if (carrier != nullptr) {
            carrier->MoveCargoAndILS(matrix, matrixBefore, dt);
        }
        followPathOrCruise();
        isStatic = KXFALSE;
    } else {
        if (carrier != nullptr) {
            carrier->MoveCargoAndILS(matrix, matrix, dt);
        }
        followPathOrCruise();
        if (changed()) {
            RemakeMatrix();
        }
        isStatic = KXTRUE;
    }
    TurnTurretsAndDoors(dt);
}

void WzGroundProperty::TurnTurretsAndDoors(const double &dt)
{
    TurnTurrets(dt);
    leftDoor = Approach(leftDoor, leftDoorCommand, 2.0 * dt);
    rightDoor = Approach(rightDoor, rightDoorCommand, 2.0 * dt);
    rearDoor = Approach(rearDoor, rearDoorCommand, 2.0 * dt);
}

void WzGroundProperty::ManeuverAlongMotionPath(KxVec3 &pathOffset, int &pathIndex, int nPathPoint, const KxVec3 pathPoint[], KXBOOL loop, KXBOOL useOffset)
{
    const auto stop = [this]() {
        velocity = KxVec3(0.0, 0.0, 0.0);
        rotation = 0.0;
    };
    if (nPathPoint <= 0 || pathPoint == nullptr) {
        stop();
        return;
    }
    if (useOffset == KXTRUE && pathOffset.GetLength() < KxTolerance) {
        // The path is carried to wherever the object starts.
        pathOffset = position - pathPoint[0];
        if (CanFloat() != KXTRUE) {
            pathOffset.y = 0.0;
        }
    }
    if (pathIndex < 0) {
        pathIndex = 0;
    }
    if (pathIndex >= nPathPoint) {
        stop();
        return;
    }
    const auto advance = [&]() {
        ++pathIndex;
        if (pathIndex >= nPathPoint && loop == KXTRUE) {
            pathIndex = 0;
        }
    };

    KxVec3 d = pathPoint[pathIndex] + pathOffset - position;
    double x = 0.0, z = 0.0;
    if (CanFloat() != KXTRUE) {
        d.y = 0.0;
        if (airTarget == nullptr && groundTarget == nullptr) {
            KxAtt3 aim = aaaAim;
            if (aim.SetForwardVector(d) == KXOK) {
                aaaAim = aim;
                samAim = aim;
                cannonAim = aim;
            }
        }
        if (d.x * d.x + d.z * d.z < 10.0) {
            advance();
        }
        ToHeadingAxes(x, z, d, attitude.h());
        rotation = SteerToward(atan2(-x, z), maxRotation);
        velocity = KxVec3(0.0, 0.0, maxSpeed);
        return;
    }

    if (d.GetSquareLength() < 10.0) {
        advance();
    }
    const double length = d.GetLength();
    if (length <= KxTolerance) {
        stop();
        return;
    }
    const KxVec3 u = d / length;
    if (StayUpright() == KXTRUE) {
        rotation = 0.0;
        attitude.MulInverse(velocity, u);
        velocity *= maxSpeed;
        return;
    }
    attitude.SetP(atan(u.y));
    ToHeadingAxes(x, z, u, attitude.h());
    rotation = SteerToward(atan2(-x, z), maxRotation);
    velocity = KxVec3(x, u.y, z) * maxSpeed;
}
