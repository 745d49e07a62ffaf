/*
 * Simulates one weapon from launch to expiry, whether gun round, missile, rocket, bomb, dropped
 * tank, flare or debris. A launch method fills the state for its kind, and Move then advances it
 * one time step per call. Flight lasts while lifeRemain, a distance in metres, is above zero;
 * after that the weapon stands still and timeRemain counts down in seconds. For guided missiles
 * Move first lets Guide turn the attitude, then ControlSpeed change the speed, and rebuilds the
 * velocity from both.
 */
#include "weapon/wzweapon.h"

#include <cmath>

#include "app/wzatmosphere.h"
#include "base/kxconstants.h"
#include "base/kxmatrix4x4.h"
#include "base/kxtolerance.h"
#include "weapon/wzweather.h"

namespace {

const double gravity = 9.807;             // m/s²
const double missileAcceleration = 50.0;  // m/s² below maxSpeed
const double missileDeceleration = 20.0;  // m/s² above maxSpeed, missiles, rockets and flares
const double highDragFactor = 0.4;        // B500HD
const double highDragMass = 226.8;        // kg, B500HD
const double targetLostBehind = -300.0;   // m along the nose
const double spentTimeRemain = 12.8;      // s the smoke of a spent weapon stays
const double debrisTimeRemain = 0.1;      // s

// The nose is the local +z axis; Guide measures its angles from the same axis, so the two must
// agree.
KxVec3 Forward(const KxAtt3 &att)
{
    KxVec3 f;
    att.Mul(f, KxVec3(0.0, 0.0, 1.0));
    return f;
}

// Rockets are not in this list, so Move adds no samples for them even when Fire was given a trail.
bool LeavesTrailSamples(int type)
{
    return type == WZWEAPON_AIM9 || type == WZWEAPON_AGM65 || type == WZWEAPON_FLR || type == WZWEAPON_AIM120 || type == WZWEAPON_AIM9X;
}

bool IsAirToAir(int type)
{
    return type == WZWEAPON_AIM9 || type == WZWEAPON_AIM120 || type == WZWEAPON_AIM9X;
}

}  // namespace

// With no life and no time left, Move leaves a new weapon untouched until a launch method fills
// it.
WzWeapon::WzWeapon()
    : prev(nullptr), next(nullptr), nextFlare(nullptr), prevFlare(nullptr), type(WZWEAPON_NULL), lifeRemain(0.0), timeRemain(0.0), timeUnguided(0.0),
      speed(0.0), firedBy(nullptr), creditOwner(WZWEAPON_CREDIT_OWNER_UNKNOWN), destructivePower(0), maxSpeed(0.0), turnRate(0.0), seekerAngle(0.0),
      target(nullptr), trail(nullptr)
{
}

int WzWeapon::WeaponTypeToWeaponIndicationType(int type)
{
    switch (type) {
    case WZWEAPON_GUN:
        return 1;
    case WZWEAPON_AIM9:
        return 2;
    case WZWEAPON_AGM65:
        return 3;
    case WZWEAPON_B500:
        return 4;
    case WZWEAPON_RKT:
        return 5;
    case WZWEAPON_FLR:
    case WZWEAPON_IFLR:
        return 6;
    case WZWEAPON_AIM120:
        return 7;
    case WZWEAPON_B250:
        return 8;
    case WZWEAPON_SMK:
        return 9;
    case WZWEAPON_B500HD:
        return 10;
    case WZWEAPON_AIM9X:
        return 11;
    case WZWEAPON_FUEL:
        return 12;
    default:
        return 0;
    }
}

// Seconds after launch before Guide may steer. With 0.5 s and steps of 0.25 s, the first two steps
// fly straight and the third is the first that can turn.
double WzWeapon::UnguidedTimeOf(int type)
{
    switch (type) {
    case WZWEAPON_AIM120:
        return 3.0;
    case WZWEAPON_AIM9X:
        return 0.5;
    case WZWEAPON_AGM65:
        return 1.6;
    default:
        return 0.0;
    }
}

KXBOOL WzWeapon::IsGuidedMissile(int type)
{
    return (type == WZWEAPON_AIM9 || type == WZWEAPON_AGM65 || type == WZWEAPON_AIM120 || type == WZWEAPON_AIM9X) ? KXTRUE : KXFALSE;
}

KXBOOL WzWeapon::IsBomb(int type)
{
    return (type == WZWEAPON_B500 || type == WZWEAPON_B250 || type == WZWEAPON_B500HD) ? KXTRUE : KXFALSE;
}

void WzWeapon::Fire(const KxVec3 &pos, const KxAtt3 &att, const double &muzzleSpeed, const double &range, int destructivePower, WzExistence *owner,
                    int creditOwner)
{
    type = WZWEAPON_GUN;
    lastPos = pos;
    this->pos = pos;
    lastCheckedPos = pos;
    // The attitude gives the round its direction and is not stored, since the gun branch of Move
    // works on vel alone.
    vel = Forward(att) * muzzleSpeed;
    speed = muzzleSpeed;
    lifeRemain = range;
    // A round leaves no smoke to wait for, so it has no time left once its range is used up.
    timeRemain = 0.0;
    timeUnguided = 0.0;
    this->destructivePower = destructivePower;
    firedBy = owner;
    this->creditOwner = creditOwner;
    maxSpeed = muzzleSpeed;
    turnRate = 0.0;
    seekerAngle = 0.0;
    target = nullptr;
    trail = nullptr;
}

void WzWeapon::Fire(WZWEAPONTYPE type, const KxVec3 &pos, const KxAtt3 &att, const double &speed, const double &maxSpeed, const double &range,
                    const double &turnRate, const double &seekerAngle, int destructivePower, WzExistence *owner, int creditOwner, WzExistence *target,
                    WzWeaponSmokeTrail *trail)
{
    this->type = type;
    lastPos = pos;
    this->pos = pos;
    lastCheckedPos = pos;
    this->att = att;
    lifeRemain = range;
    timeRemain = spentTimeRemain;
    timeUnguided = UnguidedTimeOf(type);
    vel = Forward(att) * speed;
    this->speed = speed;
    this->maxSpeed = maxSpeed;
    this->turnRate = turnRate;
    this->seekerAngle = seekerAngle;
    this->destructivePower = destructivePower;
    firedBy = owner;
    this->creditOwner = creditOwner;
    this->target = target;
    // The trail is kept as a pointer that Move writes through, so it must stay valid while the
    // weapon flies.
    this->trail = trail;
}

void WzWeapon::DispenseFlare(const KxVec3 &pos, const KxVec3 &vel, const double &maxSpeed, const double &range, WzExistence *owner, int creditOwner,
                             WzWeaponSmokeTrail *trail)
{
    type = WZWEAPON_FLR;
    lastPos = pos;
    this->pos = pos;
    lastCheckedPos = pos;
    // This vel is the parameter. The attitude has to be set first, because the member vel is
    // rebuilt from it below.
    att.SetForwardVector(vel);
    att.SetB(0.0);
    speed = vel.GetLength();
    this->vel = Forward(att) * speed;
    lifeRemain = range;
    timeRemain = spentTimeRemain;
    timeUnguided = 0.0;
    this->maxSpeed = maxSpeed;
    turnRate = 0.0;
    seekerAngle = 0.0;
    destructivePower = 0;
    firedBy = owner;
    this->creditOwner = creditOwner;
    target = nullptr;
    this->trail = trail;
}

void WzWeapon::ThrowDebris(const KxVec3 &pos, const KxVec3 &vel, const double &range)
{
    type = WZWEAPON_DEBRIS;
    lastPos = pos;
    this->pos = pos;
    lastCheckedPos = pos;
    this->vel = vel;
    speed = vel.GetLength();
    lifeRemain = range;
    timeRemain = debrisTimeRemain;
    timeUnguided = 0.0;
    maxSpeed = 0.0;
    turnRate = 0.0;
    seekerAngle = 0.0;
    destructivePower = 0;
    firedBy = nullptr;
    creditOwner = WZWEAPON_CREDIT_OWNER_NOT_PLAYER;
    att = KxZeroAtt();
    target = nullptr;
    trail = nullptr;
}

// The lock holds while the launcher's current air target is this weapon's own target; choosing
// another one ends it.
KXBOOL WzWeapon::IsOwnerStillHaveTarget(const WzSimulationLookup &sim) const
{
    if (firedBy == nullptr || target == nullptr) {
        return KXFALSE;
    }
    return sim.GetAirTargetKey(firedBy) == sim.GetSearchKey(target) ? KXTRUE : KXFALSE;
}

void WzWeapon::PointAlongVelocity(void)
{
    att.SetForwardVector(vel);
    att.SetB(0.0);
}

// The speed is not clamped to maxSpeed, so it can swing around it: with maxSpeed 700, speed 698
// and steps of 0.1 s it runs 703, 701, 699, 704.
void WzWeapon::ControlSpeed(const double &dt)
{
    if (speed < maxSpeed) {
        speed += missileAcceleration * dt;
    } else if (speed > maxSpeed) {
        speed -= missileDeceleration * dt;
    }
}

// Pursuit: the aim point is the target, or the flare nearest along the nose inside the
// seeker cone and within the remaining range (air-to-air missiles only); the missile turns
// toward it by at most turnRate × dt in yaw, then in pitch, while the aim point is inside
// the cone (AIM120 and AIM9X also outside it while the launcher keeps the lock). A target
// out of the cone and more than 300 m behind is dropped.
void WzWeapon::Guide(const double &dt, const WzWeapon *flares, const WzSimulationLookup &sim)
{
    if (target != nullptr && timeUnguided < KxTolerance) {
        // Inverting the weapon's own placement gives a world-to-weapon transform, so z below is
        // the distance ahead along the nose and x and y are the offsets across it.
        KxMatrix4x4 frame;
        frame.Translate(pos);
        frame.Rotate(att);
        frame.Invert();
        KxVec3 aim;
        frame.Mul(aim, sim.GetPosition(target), 1.0);
        if (IsAirToAir(type) && flares != nullptr) {
            double best = lifeRemain;
            for (const WzWeapon *flare = flares; flare != nullptr; flare = flare->prevFlare) {
                KxVec3 f;
                frame.Mul(f, flare->pos, 1.0);
                if (f.z > 0.0 && f.z < best && atan2(sqrt(f.x * f.x + f.y * f.y), f.z) < seekerAngle) {
                    // Only the local aim point changes, not target, so the missile returns to its
                    // target as soon as no flare qualifies.
                    aim = f;
                    best = f.z;
                }
            }
        }
        // The result runs from 0 to pi, so a point behind the nose gives more than 90 degrees. An
        // aim point of (30, 40, 50) is 50 m off the nose line and 50 m ahead, hence 45 degrees.
        const double offAxis = atan2(sqrt(aim.x * aim.x + aim.y * aim.y), aim.z);
        const bool keepsLock = (type == WZWEAPON_AIM120 || type == WZWEAPON_AIM9X) && IsOwnerStillHaveTarget(sim) == KXTRUE;
        if (offAxis < seekerAngle || keepsLock) {
            const double m = turnRate * dt;
            // A point at positive x gives a negative yaw, which YawLeft turns the other way. At
            // 0.5 rad/s and 0.02 s the limit m is 0.01, so an aim point at x 10, z 100 asks for
            // about -0.1 and gets -0.01.
            double yaw = atan2(-aim.x, aim.z), pitch = atan2(aim.y, aim.z);
            yaw = (yaw < -m ? -m : (yaw > m ? m : yaw));
            pitch = (pitch < -m ? -m : (pitch > m ? m : pitch));
            att.YawLeft(yaw);
            att.NoseUp(pitch);
        } else if (aim.z < targetLostBehind) {
            target = nullptr;
        }
    }
    // Counted down after the test above and with or without a target, so the delay runs from
    // launch.
    if (timeUnguided > 0.0) {
        timeUnguided -= dt;
    }
}

void WzWeapon::Move(const double &dt, const double &time, const WzWeather &weather, const WzWeapon *flares, const WzSimulationLookup &sim)
{
    if (lifeRemain <= 0.0) {
        if (timeRemain > 0.0) {
            timeRemain -= dt;
            if (timeRemain <= KxTolerance) {
                timeRemain = 0.0;
            }
        }
        return;
    }
    switch (type) {
    case WZWEAPON_GUN:
        vel.y -= gravity * dt;
        break;
    case WZWEAPON_AIM9:
    case WZWEAPON_AGM65:
    case WZWEAPON_AIM120:
    case WZWEAPON_AIM9X:
        Guide(dt, flares, sim);
        ControlSpeed(dt);
        // Velocity is rebuilt from the nose direction, so gravity does not bend a missile's path.
        vel = Forward(att) * speed;
        break;
    case WZWEAPON_B500:
    case WZWEAPON_B250:
    case WZWEAPON_FUEL:
        vel.y -= gravity * dt;
        PointAlongVelocity();
        break;
    case WZWEAPON_B500HD: {
        vel.y -= gravity * dt;
        const double rho = WzGetAirDensity(pos.y);
        const double v2 = vel.GetSquareLength();
        // The drag direction is vel divided by its length, so a bomb almost at rest must skip
        // this. At 200 m/s and density 1.225 the drag is 0.4 × 40000 × 1.225 / 226.8, about 86
        // m/s².
        if (v2 > KxTolerance * KxTolerance) {
            vel += (vel / sqrt(v2)) * (-(highDragFactor * v2 * rho / highDragMass) * dt);
        }
        PointAlongVelocity();
        break;
    }
    case WZWEAPON_RKT:
        ControlSpeed(dt);
        vel = Forward(att) * speed;
        break;
    case WZWEAPON_FLR:
        vel.y -= gravity * dt;
        PointAlongVelocity();
        // Gravity has just changed vel, so speed must be measured again before it is compared with
        // maxSpeed.
        speed = vel.GetLength();
        if (speed > maxSpeed) {
            speed -= missileDeceleration * dt;
            vel = Forward(att) * speed;
        }
        break;
    case WZWEAPON_DEBRIS:
        vel.y -= gravity * dt;
        speed = vel.GetLength();
        // Debris tumbles by half a turn of heading, one turn of pitch and one and a half turns of
        // bank per second.
        att.SetH(att.h() + M_PI * dt);
        att.SetP(att.p() + 2.0 * M_PI * dt);
        att.SetB(att.b() + 3.0 * M_PI * dt);
        break;
    default:
        break;
    }
    // Taken before pos changes, so that lastPos and pos bound this step's path, wind drift
    // included.
    lastPos = pos;
    pos += vel * dt;
    pos += weather.GetWind() * dt;
    // Bombs and tanks use up no range here, however long they fall. The others pay speed × dt
    // without the wind: a round at 1000 m/s with 2000 m of range lasts 20 steps of 0.1 s.
    if (IsBomb(type) != KXTRUE && type != WZWEAPON_FUEL) {
        lifeRemain -= speed * dt;
        if (lifeRemain <= KxTolerance) {
            lifeRemain = 0.0;
        }
    }
    // The step that uses up the range adds no sample.
    if (LeavesTrailSamples(type) && trail != nullptr && lifeRemain > 0.0) {
        trail->Add(dt, time, pos, att);
    }
}
