/*
 * Picks targets for a ground object, turns its cannon, AAA and SAM aims toward them, and starts or
 * stops its guns. DefaultControl runs one step: a queued autodrive takes the whole step, otherwise
 * the search timer may call SearchTarget, and the stored targets then feed LeadPoint and AimAt.
 * LockOn writes the same two target slots, by angle off the chosen weapon's aim instead of by
 * distance. Distances are compared squared.
 */
#include <cmath>

#include "app/wzrandom.h"
#include "base/kxtolerance.h"
#include "scenery/kxscenery.h"
#include "vehicle/wzairplaneproperty.h"
#include "world/wzground.h"

namespace {

const double farAway2 = 1e10;  // squared distance a search starts from: 100 km squared
const unsigned int airFlagNoTargetOnGround = 0x20;

double Distance2(const KxVec3 &a, const KxVec3 &b)
{
    const KxVec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

// Where a shell fired now meets a target at p moving at v, seen from pos: the shell flies
// the distance at the bullet speed and falls by half of g on the way.
KxVec3 LeadPoint(const KxVec3 &pos, const KxVec3 &p, const KxVec3 &v, const double &bulletSpeed)
{
    // The flight time comes from the present distance, with no second pass for the target's own
    // travel. A target 1000 m away and a 500 m/s shell give t = 2 s, so the point moves by 2 v and
    // rises by 4.9035 * 4 = 19.6 m. bulletSpeed must not be zero.
    const double t = (p - pos).GetLength() / bulletSpeed;
    return KxVec3(p.x + v.x * t, p.y + v.y * t + 4.9035 * t * t, p.z + v.z * t);
}

}  // namespace

// The aim-at point is in the object's own axes, so it is rotated before the position is added.
// Otherwise the aim is the middle height of the collision box, straight up whatever the tilt:
// heights 0 and 3 give 1.5 m.
void WzGround::GetWhereToAim(KxVec3 &pos) const
{
    if (prop.UseAimAtPoint() == KXTRUE) {
        prop.GetAttitude().Mul(pos, prop.GetAimAtPoint());
        pos += prop.GetPosition();
    } else {
        pos = prop.GetPosition() + KxVec3(0.0, (collisionShellBbx[0].y + collisionShellBbx[1].y) / 2.0, 0.0);
    }
}

// Moves curAim toward target by at most one step of dt. Angles are world headings and pitches. On
// KXFALSE newAim equals curAim, so callers may store it without testing the result.
KXBOOL WzGround::AimAt(KxAtt3 &newAim, const KxAtt3 &curAim, const KxVec3 &target, const KxVec3 &mount, const double &dt, const double &minPitch,
                       const double &maxPitch) const
{
    newAim = curAim;

    KxVec3 mountPos;
    prop.GetAttitude().Mul(mountPos, mount);
    mountPos += prop.GetPosition();
    KxAtt3 desired;
    desired.SetForwardVector(target - mountPos);

    // Wrapping takes the short way round: from 3.0 to -3.0 the difference is -6.0, which becomes
    // 0.28, so the heading rises past pi. A difference still out of range after nine turns is
    // refused.
    double dh = desired.h() - curAim.h();
    for (int i = 0; i < 9 && (dh < -M_PI || dh > M_PI); ++i) {
        dh += (dh < -M_PI ? 2.0 * M_PI : -2.0 * M_PI);
    }
    if (dh < -M_PI || dh > M_PI) {
        return KXFALSE;
    }
    const double sh = prop.GetAimRotationSpeed() * dt;
    if (fabs(dh) < sh) {
        newAim.SetH(desired.h());
    } else if (dh < 0.0) {
        newAim.SetH(curAim.h() - sh);
    } else if (dh > 0.0) {
        newAim.SetH(curAim.h() + sh);
    }

    const double dp = desired.p() - curAim.p();
    const double sp = prop.GetAimPitchSpeed() * dt;
    if (fabs(dp) < sp) {
        newAim.SetP(desired.p());
    } else if (dp < 0.0) {
        newAim.SetP(curAim.p() - sp);
    } else if (dp > 0.0) {
        newAim.SetP(curAim.p() + sp);
    }

    // Limiting comes after the step, so a target outside the pitch range holds the aim at the
    // limit while the heading goes on turning.
    if (newAim.p() < minPitch) {
        newAim.SetP(minPitch);
    }
    if (newAim.p() > maxPitch) {
        newAim.SetP(maxPitch);
    }
    return KXTRUE;
}

// The nearest candidates become the targets. The object itself is never its own target, not
// even when it may target its own side.
KXRESULT WzGround::SearchTarget(const WzSimulationLookup &sim)
{
    if (prop.IsAntiGround() == KXTRUE) {
        WzExistence *best = nullptr;
        // Pass 0 accepts primary targets only; pass 1 runs when it found none. A primary target 20
        // km away therefore wins over an ordinary one at 1 km.
        for (int pass = 0; pass < 2 && best == nullptr; ++pass) {
            double best2 = farAway2;
            for (WzExistence *obj = sim.FindNextGround(nullptr); obj != nullptr; obj = sim.FindNextGround(obj)) {
                const WzGround *gnd = static_cast<const WzGround *>(obj);
                if (gnd == this || (pass == 0 && gnd->isPrimaryTarget != KXTRUE)) {
                    continue;
                }
                const WZGROUNDTYPE type = gnd->prop.GetGroundType();
                if ((gndFlag & GNDFLAG_ANYGROUNDTARGET) == 0 && type != WZGROUNDTYPE_TANK && type != WZGROUNDTYPE_NAVYSHIP) {
                    continue;
                }
                if (gnd->prop.IsNonGameObject() == KXTRUE || gnd->prop.IsAlive() != KXTRUE) {
                    continue;
                }
                if (gnd->iff == iff && prop.TargetAny() != KXTRUE) {
                    continue;
                }
                const double d2 = Distance2(gnd->GetPosition(), GetPosition());
                if (d2 < best2) {
                    best2 = d2;
                    best = obj;
                }
            }
        }
        prop.SetGroundTarget(best);
    }

    WzExistence *bestAir = nullptr;
    double best2 = farAway2;
    for (WzExistence *air = sim.FindNextAirplane(nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        if ((sim.GetAirFlag(air) & airFlagNoTargetOnGround) != 0 && sim.GetFlightState(air) == WZGROUNDSTATIC) {
            continue;
        }
        if (air->IsActive() != KXTRUE || (air->iff == iff && prop.TargetAny() != KXTRUE)) {
            continue;
        }
        const double d2 = Distance2(air->GetPosition(), GetPosition());
        if (d2 < best2) {
            best2 = d2;
            bestAir = air;
        }
    }
    prop.SetAirTarget(bestAir);
    return KXOK;
}

KXRESULT WzGround::DefaultControl(WzSimulationLookup &sim, const double &dt)
{
    // While autodrives are queued, the return below skips searching, aiming and firing, and the
    // search timer stands still.
    if (autoDrive.GetN() > 0) {
        if (prop.GetWhoIsInControl() != WZCONTROLLER_USER) {
            prop.SetWhoIsInControl(WZCONTROLLER_AUTODRIVE);
        }
        WzAutoDrive *active = GetActiveAutoDrive();
        active->Control(sim, this);
        if (active->ObjectiveAccomplished(sim, this) == KXTRUE) {
            DeleteLastAutoDrive();
        }
        return KXOK;
    }

    searchTimer -= dt;
    if (searchTimer < KxTolerance && (prop.GetNumSAM() > 0 || prop.GetNumAaaBullet() > 0 || prop.GetNumCannon() > 0 || (gndFlag & GNDFLAG_SEARCHTARGET) != 0 ||
                                      prop.TrackAirTarget() == KXTRUE)) {
        SearchTarget(sim);
        // The next search follows after 0.0 to 7.9 s: a draw of 137 leaves 57, thus 5.7 s. Random
        // waits spread the searches of many objects over different steps.
        searchTimer = (double)(WzRand() % 80) / 10.0;
    }

    const KXBOOL simulatedHere = (netType == 0 ? KXTRUE : KXFALSE);
    // Firing is cleared first and granted again below only while a live target is in range, so it
    // ends when the target dies or leaves. With another netType the firing state is left alone,
    // but the aims still turn.
    if (simulatedHere == KXTRUE) {
        prop.StopFiringAaa();
        prop.StopFiringCannon();
    }

    if (motionPath != nullptr && motionPath->IsLoop() != KXTRUE && motionPathIndex >= motionPath->GetNumPoint() &&
        (gndFlag & GNDFLAG_APPROACHGROUNDTARGET) != 0) {
        motionPath = nullptr;
    }

    const KxVec3 &pos = GetPosition();
    const WzGround *gndTarget = static_cast<const WzGround *>(prop.GetGroundTarget());
    if (prop.IsAntiGround() == KXTRUE && gndTarget != nullptr && gndTarget->prop.IsAlive() == KXTRUE && prop.GetNumCannon() > 0) {
        KxVec3 aimPoint, vel;
        gndTarget->GetWhereToAim(aimPoint);
        gndTarget->prop.GetVelocity(vel);
        const KxVec3 lead = LeadPoint(pos, aimPoint, vel, prop.GetBulletSpeed());
        const double q = Distance2(pos, lead);
        const double r = prop.GetCannonRange();
        // The aim follows out to sqrt(1.5), about 1.22 times the range, while firing needs the
        // range itself: with 2000 m it tracks inside 2449 m and fires inside 2000 m. Farther out
        // the cannon returns at once to the body's attitude.
        if (q >= 1.5 * r * r) {
            prop.SetCannonAim(prop.GetAttitude());
        } else {
            if (simulatedHere == KXTRUE && q < r * r) {
                prop.StartFiringCannon();
            }
            KxAtt3 aim;
            AimAt(aim, prop.GetCannonAim(), lead, prop.GetCannonMountPoint(), dt, prop.GetCannonMinPitch(), prop.GetCannonMaxPitch());
            prop.SetCannonAim(aim);
        }
    }

    WzExistence *airTarget = prop.GetAirTarget();
    if (airTarget != nullptr && airTarget->IsAlive() == KXTRUE) {
        const KxVec3 p = airTarget->GetPosition();
        const KxVec3 lead = LeadPoint(pos, p, sim.GetVelocity(airTarget), prop.GetBulletSpeed());
        const double q = Distance2(pos, lead);
        const double r = prop.GetAAARange();
        if (q < 1.5 * r * r) {
            if (simulatedHere == KXTRUE && q < r * r) {
                prop.StartFiringAaa();
            }
            KxAtt3 aim;
            AimAt(aim, prop.GetAaaAim(), lead, prop.GetAaaMountPoint(), dt, prop.GetAaaMinPitch(), prop.GetAaaMaxPitch());
            prop.SetAaaAim(aim);
        }
        const double samRange = prop.GetSAMRange();
        // SAMs point at the target itself, without lead. An object without SAMs that tracks air
        // targets follows at any distance.
        if ((prop.GetNumSAM() > 0 && Distance2(pos, p) < 1.5 * samRange * samRange) || (prop.GetNumSAM() <= 0 && prop.TrackAirTarget() == KXTRUE)) {
            KxAtt3 aim;
            AimAt(aim, prop.GetSamAim(), p, prop.GetSamMountPoint(), dt, prop.GetSamMinPitch(), prop.GetSamMaxPitch());
            prop.SetSamAim(aim);
        }
    }

    if ((gndFlag & GNDFLAG_APPROACHGROUNDTARGET) != 0 && gndTarget != nullptr && gndTarget->prop.IsAlive() == KXTRUE) {
        KxVec3 rel;
        prop.GetAttitude().MulInverse(rel, gndTarget->GetPosition() - pos);
        const double maxRot = prop.GetMaxRotation();
        // rel is in the body's axes, z ahead, and a target at negative x gives a positive turn.
        // With x = -100 and z = 1000 the angle is 0.0997 and the turn 0.498, before the cap at
        // maxRot.
        double turn = 5.0 * atan2(-rel.x, rel.z);
        turn = (turn > maxRot ? maxRot : (turn < -maxRot ? -maxRot : turn));
        prop.SetRotation(turn);
        // The object drives only with the target less than 45 degrees to either side and more than
        // 1500 m away (1500 squared is 2250000); otherwise it stands and turns on the spot.
        if (rel.z <= fabs(rel.x) || rel.x * rel.x + rel.y * rel.y + rel.z * rel.z <= 2250000.0) {
            prop.SetRelativeVelocity(KxVec3());
        } else {
            prop.SetRelativeVelocity(KxVec3(0.0, 0.0, prop.GetMaxSpeed()));
        }
    }
    return KXOK;
}

// Off-axis angle of a point in the aim's frame (z along the aim); negative when behind.
static double GunneryOffAxisAngle(const KxVec3 &local)
{
    if (local.z <= 0.0) {
        return -1.0;
    }
    return atan2(sqrt(local.x * local.x + local.y * local.y), local.z);
}

// Chooses, within 60 degrees of the reference axis, the candidate with the smallest angle off it,
// however near the others are. Both slots are overwritten, with null when nothing qualifies.
// Ground candidates have no range or height test.
void WzGround::LockOn(WzSimulationLookup &sim, const double &radarAltLimit)
{
    KxAtt3 ref;
    switch (prop.GetWeaponOfChoice()) {
    case 0:
        ref = prop.GetAaaAim();
        break;
    case 1:
    case 2:
        ref = prop.GetSamAim();
        break;
    default:
        ref = prop.GetAttitude();
        break;
    }
    const KxVec3 &pos = GetPosition();

    WzExistence *airCandidate = nullptr;
    double bestAngle = M_PI / 2.0;
    for (WzExistence *air = sim.FindNextAirplane(nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        if (air->IsAlive() != KXTRUE || air->iff == iff) {
            continue;
        }
        const KxVec3 p = air->GetPosition();
        const double rcs = sim.GetRadarCrossSection(air);
        // An aircraft must be within 1000 m, higher than this object, or above a limit that rises
        // as the cross-section shrinks. A radarAltLimit of 150 and rcs 0.3 ask for more than 850
        // m.
        if (!(Distance2(p, pos) < 1000000.0 || p.y > pos.y || p.y > radarAltLimit + (1.0 - rcs) * 1000.0)) {
            continue;
        }
        KxVec3 local;
        ref.MulInverse(local, p - pos);
        const double angle = GunneryOffAxisAngle(local);
        const double reach = prop.GetSAMRange() * rcs;
        if (angle >= 0.0 && angle < M_PI / 3.0 && angle < bestAngle && local.x * local.x + local.y * local.y + local.z * local.z < reach * reach) {
            airCandidate = air;
            bestAngle = angle;
        }
    }
    prop.SetAirTarget(airCandidate);

    WzExistence *gndCandidate = nullptr;
    bestAngle = M_PI / 2.0;
    for (WzExistence *obj = sim.FindNextGround(nullptr); obj != nullptr; obj = sim.FindNextGround(obj)) {
        const WzGround *gnd = static_cast<const WzGround *>(obj);
        if (gnd == this || gnd->prop.IsAlive() != KXTRUE || gnd->iff == iff || gnd->prop.IsNonGameObject() == KXTRUE) {
            continue;
        }
        KxVec3 local;
        ref.MulInverse(local, gnd->prop.GetPosition() - pos);
        const double angle = GunneryOffAxisAngle(local);
        if (angle >= 0.0 && angle < M_PI / 3.0 && angle < bestAngle) {
            gndCandidate = obj;
            bestAngle = angle;
        }
    }
    prop.SetGroundTarget(gndCandidate);
}
