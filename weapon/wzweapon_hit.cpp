#include <cmath>

#include "app/wzsound.h"
#include "base/kxplane.h"
#include "base/kxpointline.h"
#include "base/kxtolerance.h"
#include "shell/kxshell.h"
#include "weapon/wzexplosionholder.h"
#include "weapon/wzweapon.h"
#include "weapon/wzweaponholder.h"

namespace {

const double debrisRange = 60.0;  // m a piece of debris flies
const int debrisOfAKill = 5;      // pieces thrown where an object dies
const double rocketBlastRadius = 50.0;
const double rocketWaterBlastRadius = 10.0;

// The fuse radius of the missiles that have one, m; 0 for the others.
double ProximityFuseRadius(int type)
{
    switch (type) {
    case WZWEAPON_AIM9:
        return 18.0;
    case WZWEAPON_AIM120:
        return 25.0;
    case WZWEAPON_AIM9X:
        return 23.0;
    default:
        return 0.0;
    }
}

bool IsBombOrTank(int type)
{
    return type == WZWEAPON_B500 || type == WZWEAPON_B250 || type == WZWEAPON_B500HD || type == WZWEAPON_FUEL;
}

bool IsMissileOrRocket(int type)
{
    return type == WZWEAPON_AIM9 || type == WZWEAPON_AGM65 || type == WZWEAPON_RKT || type == WZWEAPON_AIM120 || type == WZWEAPON_AIM9X;
}

// The blast radius of a bomb or tank, m: power x 5 / 2 on land, power / 2 in water, in
// integers as the damage points are.
double BombBlastRadius(int destructivePower)
{
    return (double)(destructivePower * 5 / 2);
}

double BombWaterBlastRadius(int destructivePower)
{
    return (double)(destructivePower / 2);
}

// The counter of gun bullets that met the ground, shared by every bullet of the program:
// only one contact in four makes an effect.
unsigned char gunImpactStep = 0;

}  // namespace

// Proximity fuse: the missile detonates when the object's centre passes within the fuse
// radius of the part of the line it flew this step, with damage falling off from the centre.
KXBOOL WzWeapon::ProximityFuse(WzWeaponHolder &holder, const double &time, WzExistence *object, WzExplosionHolder &explosions, WzSimulationLookup &sim,
                               KxArray<WzKillCredit> &killCredit)
{
    const double fuse = ProximityFuseRadius(type);
    if (fuse <= 0.0) {
        return KXFALSE;
    }
    const KxVec3 c = sim.GetPosition(object);
    KxVec3 foot;
    KxGetNearestPointOnLine3(foot, pos, lastCheckedPos, c);
    const double d = (foot - c).GetLength();
    if (KxCheckInBetween3(foot, pos, lastCheckedPos) != KXTRUE || d >= fuse) {
        return KXFALSE;
    }
    KXBOOL killed = KXFALSE;
    holder.GiveDamage(killed, object, (int)((double)destructivePower * (fuse - d) / fuse + 1.0), WZDIEDOF_MISSILE, *this);
    holder.ThrowMultiDebris(debrisOfAKill, time, pos, sim.GetAttitude(object), debrisRange);
    if (killed == KXTRUE) {
        sim.KillCallBack(object, c);
        AddKillCredit(killCredit, object, time, sim);
    }
    explosions.Explode(time, pos, 20.0, 5.0, fuse, KXTRUE, nullptr, KXTRUE);
    lifeRemain = 0.0;
    target = nullptr;
    return KXTRUE;
}

// The ray from lastCheckedPos along the step's travel against the object's placed shell;
// KXTRUE with the hit point when it meets the shell between the two positions.
KXBOOL WzWeapon::ShootShell(KxVec3 &hit, const WzExistence *object, const WzSimulationLookup &sim) const
{
    const KxShell *shell = sim.TransformedCollisionShell(object);
    if (shell == nullptr) {
        return KXFALSE;
    }
    KxVec3 h;
    if (shell->ShootRayH(h, lastCheckedPos, pos - lastCheckedPos).IsNull() || KxCheckInBetween3(h, pos, lastCheckedPos) != KXTRUE) {
        return KXFALSE;
    }
    hit = h;
    return KXTRUE;
}

// What a direct hit that killed does: five pieces of debris from the weapon, the
// simulation's kill call-back at the object and the credit.
void WzWeapon::Killed(WzWeaponHolder &holder, const double &time, WzExistence *object, WzSimulationLookup &sim, KxArray<WzKillCredit> &killCredit)
{
    holder.ThrowMultiDebris(debrisOfAKill, time, pos, sim.GetAttitude(object), debrisRange);
    sim.KillCallBack(object, sim.GetPosition(object));
    AddKillCredit(killCredit, object, time, sim);
}

KXBOOL WzWeapon::HitObject(WzWeaponHolder &holder, const double &time, WzExistence *object, WzExplosionHolder &explosions, WzSimulationLookup &sim,
                           KxArray<WzKillCredit> &killCredit)
{
    if (lifeRemain <= 0.0 || object == nullptr || object == firedBy) {
        return KXFALSE;
    }
    if (!(type == WZWEAPON_GUN || IsBombOrTank(type) || IsMissileOrRocket(type))) {
        return KXFALSE;  // flares, smoke and debris
    }
    if (ProximityFuse(holder, time, object, explosions, sim, killCredit) == KXTRUE) {
        return KXTRUE;
    }

    const KxVec3 c = sim.GetPosition(object);
    const double r = sim.GetApproximatedCollideRadius(object);
    const double r2 = r * r;
    const double p2 = (pos - c).GetSquareLength();
    const double q2 = (lastCheckedPos - c).GetSquareLength();
    const double l2 = (pos - lastCheckedPos).GetSquareLength() + r2;
    if (p2 > l2 && q2 > l2) {
        return KXFALSE;
    }
    KxVec3 foot;
    KxGetNearestPointOnLine3(foot, pos, lastCheckedPos, c);
    const double d2 = (foot - c).GetSquareLength();

    KxVec3 hit;
    KXBOOL killed = KXFALSE;
    if (type == WZWEAPON_GUN) {
        if ((p2 > r2 && q2 > r2 && d2 > r2) || ShootShell(hit, object, sim) != KXTRUE) {
            return KXFALSE;
        }
        lifeRemain = 0.0;
        if (holder.GiveDamage(killed, object, destructivePower, WZDIEDOF_BULLET, *this) != KXTRUE) {
            return KXTRUE;
        }
        holder.ThrowRandomDebris(time, hit, sim.GetAttitude(object), debrisRange);
        if (killed == KXTRUE) {
            Killed(holder, time, object, sim, killCredit);
        } else {
            explosions.Explode(time, hit, 5.0, 3.0, 3.0, KXTRUE, nullptr, KXTRUE);
        }
        return KXTRUE;
    }

    if (IsBombOrTank(type)) {
        if ((p2 > r2 && q2 > r2 && d2 > r2) || ShootShell(hit, object, sim) != KXTRUE) {
            return KXFALSE;
        }
        lifeRemain = 0.0;
        if (holder.GiveDamage(killed, object, destructivePower, WZDIEDOF_BULLET, *this) == KXTRUE) {
            if (killed == KXTRUE) {
                Killed(holder, time, object, sim, killCredit);
            } else {
                explosions.Explode(time, hit, 5.0, 3.0, 3.0, KXTRUE, nullptr, KXTRUE);
            }
        }
        ExplodeBomb(holder, time, pos, BombBlastRadius(destructivePower), explosions, sim, killCredit);
        return KXTRUE;
    }

    // Missiles and rockets: the target is hit when the step passes through its radius; any
    // other object only where the step meets its shell.
    const bool direct = (object == target && KxCheckInBetween3(foot, pos, lastCheckedPos) == KXTRUE && d2 < r2);
    if (!direct && ShootShell(hit, object, sim) != KXTRUE) {
        return KXFALSE;
    }
    lifeRemain = 0.0;
    target = nullptr;
    if (holder.GiveDamage(killed, object, destructivePower, WZDIEDOF_MISSILE, *this) == KXTRUE) {
        if (killed == KXTRUE) {
            Killed(holder, time, object, sim, killCredit);
        } else {
            explosions.Explode(time, pos, 20.0, 5.0, 20.0, KXTRUE, nullptr, KXTRUE);
        }
    }
    if (type == WZWEAPON_RKT) {
        ExplodeBomb(holder, time, pos, rocketBlastRadius, explosions, sim, killCredit);
    }
    return KXTRUE;
}

// Contact with the terrain at pos (pos.y at or below the elevation there), else with a field
// shell on the last sub-step's segment. Water is terrain contact where no scenery item gives
// the elevation and the area type is 1.
void WzWeapon::HitGround(WzWeaponHolder &holder, const double &time, WzExplosionHolder &explosions, WzSimulationLookup &sim, KxArray<WzKillCredit> &killCredit)
{
    if (lifeRemain <= 0.0) {
        return;
    }
    double e = 0.0;
    const KXBOOL fromItem = sim.GetFieldElevation(e, pos.x, pos.z);
    const bool terrain = (pos.y <= e + KxTolerance);
    KxVec3 hit;
    int areaType = 0;
    if (terrain) {
        areaType = sim.GetAreaType(pos);
    } else if (sim.GetFieldShellCollision(hit, lastPos, pos) != KXTRUE) {
        return;
    }
    lifeRemain = 0.0;
    const bool water = (terrain && fromItem != KXTRUE && areaType == 1);

    if (type == WZWEAPON_GUN) {
        const bool effect = (gunImpactStep % 4 == 0);
        ++gunImpactStep;
        if (!effect) {
            return;
        }
        if (terrain) {
            double elevation = 0.0;
            KxVec3 normal;
            sim.GetFieldElevationAndNormal(elevation, normal, pos.x, pos.z);
            const double length = normal.GetLength();
            if (fabs(length - 1.0) > KxTolerance && length >= KxTolerance) {
                normal = normal / length;
            }
            const KxPlane ground(KxVec3(pos.x, e, pos.z), normal);
            KxVec3 onGround;
            if (ground.GetIntersection(onGround, pos, pos - lastPos) == KXOK) {
                pos = onGround;
            }
        }
        if (water) {
            explosions.WaterPlume(time, pos, 3.0, 1.0, 10.0, nullptr, KXFALSE);
        } else {
            explosions.Explode(time, terrain ? pos : hit, 1.0, 0.0, 5.0, KXTRUE, nullptr, KXFALSE);
        }
        return;
    }

    if (type == WZWEAPON_DEBRIS) {
        return;
    }
    if (terrain) {
        pos.y = e;
    }
    const KxVec3 where = terrain ? pos : hit;
    if (IsBombOrTank(type) || type == WZWEAPON_RKT) {
        const bool rocket = (type == WZWEAPON_RKT);
        if (water) {
            ExplodeBombInWater(holder, time, where, rocket ? rocketWaterBlastRadius : BombWaterBlastRadius(destructivePower), explosions, sim, killCredit);
        } else {
            ExplodeBomb(holder, time, where, rocket ? rocketBlastRadius : BombBlastRadius(destructivePower), explosions, sim, killCredit);
        }
        return;
    }
    if (!terrain) {
        pos = hit;
    }
    if (water) {
        explosions.WaterPlume(time, pos, 3.0, 4.0, 20.0, nullptr, KXFALSE);
    } else {
        explosions.Explode(time, pos, 3.0, 0.0, 20.0, KXTRUE, nullptr, KXFALSE);
    }
}

void WzWeapon::ExplodeBomb(WzWeaponHolder &holder, const double &time, const KxVec3 &position, const double &radius, WzExplosionHolder &explosions,
                           WzSimulationLookup &sim, KxArray<WzKillCredit> &killCredit)
{
    explosions.Explode(time, position, 10.0, 0.0, radius + 5.0, KXTRUE, nullptr, KXFALSE);
    WzSoundSetOneTime(WZSND_BLAST);
    BlastDamage(holder, time, position, radius, sim, killCredit, true);
}

void WzWeapon::ExplodeBombInWater(WzWeaponHolder &holder, const double &time, const KxVec3 &position, const double &radius, WzExplosionHolder &explosions,
                                  WzSimulationLookup &sim, KxArray<WzKillCredit> &killCredit)
{
    explosions.WaterPlume(time, position, 10.0, radius, 10.0 * radius, nullptr, KXFALSE);
    WzSoundSetOneTime(WZSND_BLAST);
    BlastDamage(holder, time, position, radius, sim, killCredit, false);
}

// Every living airplane, then every living ground object, closer than radius to position
// takes damage falling off from the power at the centre to 0 at the radius.
void WzWeapon::BlastDamage(WzWeaponHolder &holder, const double &time, const KxVec3 &position, const double &radius, WzSimulationLookup &sim,
                           KxArray<WzKillCredit> &killCredit, bool onLand)
{
    for (WzExistence *airplane = sim.FindNextAirplane(nullptr); airplane != nullptr; airplane = sim.FindNextAirplane(airplane)) {
        BlastDamageOne(holder, time, airplane, position, radius, sim, killCredit, onLand);
    }
    for (WzExistence *ground = sim.FindNextGround(nullptr); ground != nullptr; ground = sim.FindNextGround(ground)) {
        BlastDamageOne(holder, time, ground, position, radius, sim, killCredit, onLand);
    }
}

void WzWeapon::BlastDamageOne(WzWeaponHolder &holder, const double &time, WzExistence *object, const KxVec3 &position, const double &radius,
                              WzSimulationLookup &sim, KxArray<WzKillCredit> &killCredit, bool onLand)
{
    if (sim.IsAlive(object) != KXTRUE) {
        return;
    }
    const KxVec3 at = sim.GetPosition(object);
    const double d = (at - position).GetLength();
    if (!(d < radius)) {
        return;
    }
    KXBOOL killed = KXFALSE;
    holder.GiveDamage(killed, object, (int)((double)destructivePower * (radius - d) / radius), WZDIEDOF_BOMB, *this);
    if (killed != KXTRUE) {
        return;
    }
    AddKillCredit(killCredit, object, time, sim);
    if (onLand) {
        holder.ThrowMultiDebris(debrisOfAKill, time, at, sim.GetAttitude(object), debrisRange);
        sim.KillCallBack(object, at);
    }
}

void WzWeapon::AddKillCredit(KxArray<WzKillCredit> &killCredit, WzExistence *victim, const double &time, const WzSimulationLookup &sim) const
{
    if (victim == nullptr || sim.IsPlayingRecord(victim) == KXTRUE || (sim.IsAirplane(victim) != KXTRUE && sim.IsNonGameObject(victim) == KXTRUE)) {
        return;
    }
    // An airplane that another machine simulates comes back to life here for a moment from a
    // state that machine sent before it learned of the destruction: its kill is credited once.
    if (sim.IsAirplane(victim) == KXTRUE && sim.GetNetType(victim) != 0 && WzKillCreditsHold(killCredit, victim)) {
        return;
    }
    WzKillCredit credit;
    credit.killer = firedBy;
    credit.victim = victim;
    credit.creditOwner = creditOwner;
    credit.weaponType = type;
    credit.where = pos;
    credit.when = time;
    killCredit.AppendItem(credit);
}
