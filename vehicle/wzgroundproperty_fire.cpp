// A ground object's anti-aircraft guns, cannon and surface-to-air missiles, and its damage.

#include <cmath>

#include "app/wzrandom.h"
#include "app/wzsimulationlookup.h"
#include "base/kxtolerance.h"
#include "vehicle/wzgroundproperty.h"
#include "weapon/wzweaponholder.h"

namespace {

const double cannonInterval = 1.5;        // s between cannon bursts
const int aaaPower = 1, cannonPower = 3;  // damage of one AAA bullet and one cannon shell
const double samMaxSpeed = 1020.0;        // m/s
const int samPower = 12;
const double samLockCosine = 0.998;  // within about 3.6 degrees of the SAM aim
const double samWait = 10.0;         // s between launches within a load

// A random aim error of -precision to +0.98 precision, in steps of a fiftieth of it.
double Spread(double precision)
{
    return (double)((WzRand() % 100) - 50) * precision / 50.0;
}

}  // namespace

// One bullet from each AAA muzzle, each with its own random spread in heading and pitch.
void WzGroundProperty::FireAaaBurst(const double &time, WzWeaponHolder &holder, WzExistence *owner)
{
    for (int k = 0; k < GetNumAaaPosition() && numAaaBullet > 0; ++k) {
        KxVec3 mount, muzzle;
        attitude.Mul(mount, aaaMountPoint);
        aaaAim.Mul(muzzle, aaaPosition[k]);
        const KxVec3 origin = position + mount + muzzle;
        KxAtt3 direction = aaaAim;
        direction.AddH(Spread(gunPrecision));
        direction.AddP(Spread(gunPrecision));
        holder.Fire(time, origin, direction, bulletSpeed, aaaRange, aaaPower, owner, KXTRUE, KXTRUE);
        --numAaaBullet;
    }
}

void WzGroundProperty::FireCannonBurst(const double &time, WzWeaponHolder &holder, WzExistence *owner)
{
    for (int k = 0; k < GetNumCannonPosition() && numCannon > 0; ++k) {
        KxVec3 mount, muzzle;
        attitude.Mul(mount, cannonMountPoint);
        cannonAim.Mul(muzzle, cannonPosition[k]);
        holder.Fire(time, position + mount + muzzle, cannonAim, bulletSpeed, cannonRange, cannonPower, owner, KXTRUE, KXTRUE);
        --numCannon;
    }
}

// The turrets fire what is due; the AAA guns fire a burst each time their timer runs out,
// the cannon every 1.5 s. A burst ends when the rounds run out, and an AAA interval that is
// not positive fires one burst per step (the timer loop would never end).
KXBOOL WzGroundProperty::FireGun(const double &time, const double &dt, const WzSimulationLookup &, WzWeaponHolder &holder, WzExistence *owner)
{
    if (IsAlive() != KXTRUE) {
        return KXFALSE;
    }
    KXBOOL firing = KXFALSE;
    for (long i = 0; i < turretState.GetN(); ++i) {
        if (turretState[i].numBullet > 0 && (turretState[i].flags & WzRotatingTurretState::FLAG_FIRING) != 0) {
            firing = KXTRUE;
        }
        turretState[i].FireWeapon(turretProp[i], time, dt, matrix, holder, owner);
    }

    if (firingAaa == KXTRUE && numAaaBullet > 0) {
        firing = KXTRUE;
        aaaFireTimer -= dt;
        while (aaaFireTimer <= 0.0 && numAaaBullet > 0) {
            FireAaaBurst(time, holder, owner);
            if (!(aaaInterval > 0.0)) {
                aaaFireTimer = 0.0;
                break;
            }
            aaaFireTimer += aaaInterval;
        }
    }

    if (firingCannon == KXTRUE && numCannon >= 1) {
        firing = KXTRUE;
        cannonFireTimer -= dt;
        while (cannonFireTimer <= 0.0 && numCannon > 0) {
            FireCannonBurst(time, holder, owner);
            cannonFireTimer += cannonInterval;
        }
    }
    return firing;
}

// The air target is in reach when (radar cross-section x SAM range)² exceeds its squared
// distance; it is locked when the SAM aim points at it, or whatever the aim when a user or
// a driving program handles the object, which then fires on the user's trigger.
KXBOOL WzGroundProperty::FireMissile(const double &time, const WzSimulationLookup &sim, WzWeaponHolder &holder, WzExistence *owner)
{
    const bool driven = (whoIsInControl == WZCONTROLLER_USER || whoIsInControl == WZCONTROLLER_AUTODRIVE);
    unsigned int lockedKey = WzSimulationLookup::nullSearchKey;
    bool locked = false;
    if (airTarget != nullptr) {
        KxVec3 d = sim.GetPosition(airTarget) - position;
        const double reach = sim.GetRadarCrossSection(airTarget) * samRange;
        if (reach * reach > d.GetSquareLength()) {
            if (d.GetLength() > KxTolerance) {
                d.Normalize();
            }
            if (driven || d * samAim.GetForwardVector() > samLockCosine) {
                locked = true;
                lockedKey = sim.GetSearchKey(airTarget);
            }
        }
    }

    const bool fire = driven ? (firingSam == KXTRUE) : locked;
    if (IsAlive() != KXTRUE || time < nextMissileTime || !fire || numSam <= 0) {
        return KXFALSE;
    }

    const KxVec3 &launcher = samPosition[numSam % GetNumSamPosition()];
    KxVec3 mount, offset;
    attitude.Mul(mount, samMountPoint);
    samAim.Mul(offset, launcher);
    holder.Fire(time, missileType, position + mount + offset, samAim, 0.0, samMaxSpeed, samRange, M_PI, M_PI / 6.0, samPower, owner, lockedKey, KXTRUE, KXTRUE);

    --numSam;
    if (samLeftInLoad > 0) {
        --samLeftInLoad;
    }
    if (samReloadCount > 0 && --samLeftInLoad <= 0) {
        samLeftInLoad = samReloadCount;
        nextMissileTime = time + samReloadTime;
    } else {
        nextMissileTime = time + samWait;
    }
    return KXTRUE;
}

KXBOOL WzGroundProperty::GetDamage(KXBOOL &destroyed, int damage)
{
    destroyed = KXFALSE;
    if (gndState == WZGNDDEAD || damage <= minimumDamage) {
        return KXFALSE;
    }
    damageTolerance -= damage;
    if (damageTolerance <= 0) {
        gndState = WZGNDDEAD;
        damageTolerance = 0;
        destroyed = KXTRUE;
    }
    return KXTRUE;
}
