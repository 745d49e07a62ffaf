/*
 * Runs a turret from target choice to shot. MoveGunner picks a target and leaves an aim, a target
 * key and FLAG_FIRING in the state; Turn then moves heading and pitch toward that aim, and
 * FireWeapon shoots along the heading and pitch reached, not along the aim. A step therefore works
 * on fresh values when the three run in that order. The property is read but not changed, apart
 * from the node cache that SetupVisual fills through its names when it poses a model.
 */
#include "vehicle/wzrotatingturret.h"

#include <cmath>

#include "app/wzrandom.h"
#include "base/kxtolerance.h"
#include "render/wzvisual.h"
#include "weapon/wzweaponholder.h"

namespace {

const double farAway = 1.0000000000000002e64;  // squared distance that any candidate beats

// Heading and pitch of a vehicle-frame vector from the mount point, in the turret frame.
KxAtt3 DirectionInTurretFrame(const WzRotatingTurretProperty &prop, const KxVec3 &vehiclePoint)
{
    // The mount position is in vehicle coordinates, so it has to come off before the inverse
    // attitude turns the vector into the turret frame.
    KxVec3 v = vehiclePoint - prop.position;
    prop.attitude.MulInverse(v, v);
    KxAtt3 direction;
    direction.SetForwardVector(v);
    return direction;
}

KxVec3 WorldToVehicle(const KxMatrix4x4 &worldToVehicle, const KxVec3 &world)
{
    KxVec3 local;
    worldToVehicle.Mul(local, world, 1.0);
    return local;
}

// A random aim error of -2.00 to +1.99 degrees.
double AimError(void)
{
    return (double)(WzRand() % 400 - 200) / 100.0 * M_PI / 180.0;
}

double Limit(double value, double low, double high)
{
    return value < low ? low : (value > high ? high : value);
}

}  // namespace

// Slots are keyed by the model's address and fill from the front. A missing node is cached as -1
// too, so the name search is not repeated for that model. The name must be set before the first
// lookup, because a cached number is not looked up again when the name changes.
int WzTurretNodeName::NodeNumberIn(const WzVisualDnm &visual) const
{
    for (int i = 0; i < numCacheSlot; ++i) {
        if (model[i] == &visual) {
            return nodeNumber[i];
        }
    }
    for (int i = 0; i < numCacheSlot; ++i) {
        if (model[i] == nullptr) {
            const int number = visual.GetDnmNodeNumberFromName(name.Txt());
            model[i] = &visual;
            nodeNumber[i] = (number == KxVisualDnm::NO_NODE ? -1 : number);
            return nodeNumber[i];
        }
    }
    return -1;
}

WzRotatingTurretProperty::WzRotatingTurretProperty()
{
    Initialize();
}

void WzRotatingTurretProperty::Initialize(void)
{
    position = KxVec3(0.0, 0.0, 0.0);
    attitude = KxAtt3(0.0, 0.0, 0.0);
    muzzleOffset = 1.0;
    headingMin = -2.0 * M_PI;
    headingMax = 2.0 * M_PI;
    pitchMin = 0.0;
    pitchMax = M_PI / 6.0;
    pitchNeutral = 0.0;
    headingNeutral = 0.0;
    pitchRate = M_PI;
    headingRate = M_PI;
    maxNumBullet = 1000;
    destructivePower = 1;
    weaponType = WZWEAPON_GUN;
    // With neither target flag set, MoveGunner finds no target until the definition sets one.
    flags = 0;
    controlledBy = CONTROLLED_BY_NONE;
    range = 3000.0;
    bulletSpeed = 1700.0;
    shootingInterval = 0.5;
}

WzRotatingTurretState::WzRotatingTurretState()
{
    Initialize();
}

void WzRotatingTurretState::Initialize(void)
{
    airTargetKey = WzSimulationLookup::nullSearchKey;
    gndTargetKey = WzSimulationLookup::nullSearchKey;
    // No property is at hand here, so this is the default load; a turret with another maxNumBullet
    // needs its count set afterwards.
    numBullet = 1000;
    heading = 0.0;
    pitch = 0.0;
    aimHeading = 0.0;
    aimPitch = 0.0;
    fireTimer = 0.0;
    flags = 0;
}

void WzRotatingTurretState::MoveGunner(const WzRotatingTurretProperty &prop, const double &, const WzSimulationLookup &sim, WZIFF ownSide, long nAir,
                                       const WzExistence *const *air, long nGnd, const WzExistence *const *gnd, KXBOOL firePermission,
                                       const KxMatrix4x4 &worldToVehicle)
{
    // The lower limits are included and the upper ones are not: with the default pitch range, a
    // target at exactly 30 degrees is refused while one at 0 is accepted.
    const auto withinLimits = [&prop](const KxAtt3 &d) {
        return prop.headingMin <= d.h() && d.h() < prop.headingMax && prop.pitchMin <= d.p() && d.p() < prop.pitchMax;
    };

    const WzExistence *airTarget = nullptr;
    double airDist = farAway;
    if ((prop.flags & WzRotatingTurretProperty::FLAG_ANTI_AIR) != 0 && nAir > 0) {
        for (long i = 0; i < nAir; ++i) {
            if (sim.IsActive(air[i]) != KXTRUE || sim.GetIFF(air[i]) == ownSide) {
                continue;
            }
            const KxVec3 local = WorldToVehicle(worldToVehicle, sim.GetPosition(air[i]));
            // Distances are squared and measured from the vehicle's origin, while the limits are
            // tested from the mount point. The cheap distance test runs first, so a direction is
            // worked out just for a candidate nearer than the best so far.
            const double s = local.GetSquareLength();
            if (s < airDist && withinLimits(DirectionInTurretFrame(prop, local))) {
                airTarget = air[i];
                airDist = s;
            }
        }
    }

    const WzExistence *gndTarget = nullptr;
    double gndDist = farAway;
    KxAtt3 gndDirection;
    if ((prop.flags & WzRotatingTurretProperty::FLAG_ANTI_GROUND) != 0 && nGnd > 0) {
        for (long i = 0; i < nGnd; ++i) {
            if (sim.IsAlive(gnd[i]) != KXTRUE || sim.GetIFF(gnd[i]) == ownSide) {
                continue;
            }
            const KxVec3 local = WorldToVehicle(worldToVehicle, sim.GetWhereToAim(gnd[i]));
            const double s = local.GetSquareLength();
            if (s < gndDist) {
                const KxAtt3 direction = DirectionInTurretFrame(prop, local);
                if (withinLimits(direction)) {
                    gndTarget = gnd[i];
                    gndDist = s;
                    gndDirection = direction;
                }
            }
        }
    }

    // Both keys are cleared on each step, so a target that is lost or outranked does not linger
    // for FireOneShot to pick up.
    airTargetKey = WzSimulationLookup::nullSearchKey;
    gndTargetKey = WzSimulationLookup::nullSearchKey;
    if (airTarget != nullptr && gndTarget != nullptr) {
        // The nearer target wins and a tie goes to the ground target. At most one of the two
        // remains, hence at most one key is set below.
        if (gndDist > airDist) {
            gndTarget = nullptr;
        } else {
            airTarget = nullptr;
        }
    }

    double rangeFactor = 1.0;
    double dist = 0.0;
    if (airTarget != nullptr) {
        dist = airDist;
        // The lead uses the flight time to the target's present position, without refining it. At
        // 850 m and 1700 m/s that is 0.5 s, so an airplane flying at 200 m/s is aimed at 100 m
        // ahead.
        const double t = sqrt(airDist) / prop.bulletSpeed;
        const KxVec3 lead = sim.GetPosition(airTarget) + sim.GetVelocity(airTarget) * t;
        const KxAtt3 direction = DirectionInTurretFrame(prop, WorldToVehicle(worldToVehicle, lead));
        aimHeading = direction.h();
        aimPitch = direction.p();
        airTargetKey = sim.GetSearchKey(airTarget);
        // The radar cross section scales the reach against aircraft: 0.5 with a range of 3000 m
        // allows fire inside 1500 m. Ground targets keep the factor 1.
        rangeFactor = sim.GetRadarCrossSection(airTarget);
    } else if (gndTarget != nullptr) {
        dist = gndDist;
        aimHeading = gndDirection.h();
        aimPitch = gndDirection.p();
        gndTargetKey = sim.GetSearchKey(gndTarget);
    } else {
        aimHeading = 0.0;
        aimPitch = 0.0;
    }

    flags &= ~FLAG_FIRING;
    if ((airTarget != nullptr || gndTarget != nullptr) && firePermission == KXTRUE) {
        // The lead point and the random error can both fall outside the turret's limits, so the
        // sum is clamped. A new error is drawn on each step with fire permission.
        aimHeading = Limit(aimHeading + AimError(), prop.headingMin, prop.headingMax);
        aimPitch = Limit(aimPitch + AimError(), prop.pitchMin, prop.pitchMax);
        const double reach = rangeFactor * prop.range;
        // dist is still squared, so the reach is squared to match. The barrel must also be within
        // 30 degrees of the aim on both axes, which holds fire while the turret is swinging round.
        if (dist < reach * reach && fabs(aimHeading - heading) < M_PI / 6.0 && fabs(aimPitch - pitch) < M_PI / 6.0) {
            flags |= FLAG_FIRING;
        }
    }
}

void WzRotatingTurretState::Turn(const WzRotatingTurretProperty &prop, const double &dt)
{
    const auto approach = [](double value, double target, double step) {
        // Landing exactly on the target when it is within one step keeps the turret from swinging
        // back and forth across it.
        if (fabs(target - value) <= step) {
            return target;
        }
        return value < target ? value + step : value - step;
    };
    heading = approach(heading, aimHeading, prop.headingRate * dt);
    pitch = approach(pitch, aimPitch, prop.pitchRate * dt);
}

void WzRotatingTurretState::FireWeapon(const WzRotatingTurretProperty &prop, const double &time, const double &dt, const KxMatrix4x4 &vehicleToWorld,
                                       WzWeaponHolder &holder, WzExistence *owner)
{
    if (numBullet <= 0 || (flags & FLAG_FIRING) == 0) {
        // A zero timer while idle makes the first shot leave in the very step that firing begins.
        fireTimer = 0.0;
        return;
    }
    fireTimer -= dt;
    // One long step can owe several shots. From 0 with a dt of 1.2 s and an interval of 0.5 s, the
    // timer goes to -1.2, -0.7, -0.2 and 0.3, giving three shots; the remainder carries over, so
    // the rate does not depend on the step length. The bullet count also ends the loop.
    while (fireTimer <= 0.0 && numBullet > 0) {
        FireOneShot(prop, time, vehicleToWorld, holder, owner);
        --numBullet;
        fireTimer += prop.shootingInterval;
    }
}

void WzRotatingTurretState::FireOneShot(const WzRotatingTurretProperty &prop, const double &time, const KxMatrix4x4 &vehicleToWorld, WzWeaponHolder &holder,
                                        WzExistence *owner) const
{
    KxVec3 start;
    // The last argument is 1.0 for a point, which takes the vehicle's translation, and 0.0 for the
    // direction below, which is just rotated.
    vehicleToWorld.Mul(start, prop.position, 1.0);
    KxVec3 direction = KxAtt3(heading, pitch, 0.0).GetForwardVector();
    prop.attitude.Mul(direction, direction);
    vehicleToWorld.Mul(direction, direction, 0.0);
    KxAtt3 shotAttitude;
    shotAttitude.SetForwardVector(direction);
    // The muzzle offset is added along the barrel in world axes, so it must wait until the
    // direction has gone from turret to vehicle to world.
    start += shotAttitude.GetForwardVector() * prop.muzzleOffset;

    const KxVec3 still(0.0, 0.0, 0.0);
    switch (prop.weaponType) {
    case WZWEAPON_GUN:
        holder.Fire(time, start, shotAttitude, prop.bulletSpeed, prop.range, prop.destructivePower, owner, KXTRUE, KXTRUE);
        break;
    case WZWEAPON_B500:
    case WZWEAPON_B250:
        holder.Bomb(time, prop.weaponType, start, shotAttitude, still, 340.0, prop.destructivePower, owner, KXTRUE, KXTRUE);
        break;
    case WZWEAPON_FLR:
        holder.DispenseFlare(time, start, still, 120.0, 1000.0, owner, KXTRUE, KXTRUE);
        break;
    case WZWEAPON_AIM9:
    case WZWEAPON_AGM65:
    case WZWEAPON_RKT:
    case WZWEAPON_AIM120: {
        // MoveGunner sets at most one key, so this takes whichever exists; with neither set, the
        // null key is passed on.
        const unsigned int target = (airTargetKey != WzSimulationLookup::nullSearchKey ? airTargetKey : gndTargetKey);
        holder.Fire(time, prop.weaponType, start, shotAttitude, 1.0, 800.0, prop.range, M_PI / 2.0, M_PI / 4.0, prop.destructivePower, owner, target, KXTRUE,
                    KXTRUE);
        break;
    }
    default:
        break;
    }
}

void WzRotatingTurretState::SetupVisual(WzVisualDnm &model, const WzRotatingTurretProperty &prop) const
{
    // The three nodes are independent: a model may have any of them, and a node number of -1
    // leaves that part unposed.
    const int turretNode = prop.dnmTurretName.NodeNumberIn(model);
    if (turretNode >= 0) {
        model.SetAngleByDnmNodeNumber(turretNode, heading, pitch);
    }
    const int headingNode = prop.dnmHeadingName.NodeNumberIn(model);
    if (headingNode >= 0) {
        model.SetAngleByDnmNodeNumber(headingNode, heading, 0.0);
    }
    const int pitchNode = prop.dnmPitchName.NodeNumberIn(model);
    if (pitchNode >= 0) {
        model.SetAngleByDnmNodeNumber(pitchNode, 0.0, pitch);
    }
}
