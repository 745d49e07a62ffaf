/*
 * Computes the eye point, attitude, magnification and reported mode of a view from the simulation
 * and the state that the view selection keeps. SimDecideViewpoint sets the common values and hands
 * over to the airplane or ground variant, which share SimDecideViewpoint_Common for modes that
 * suit both. The caller's view object is updated in place: a mode that returns early leaves the
 * previous eye standing, so the object has to live on between calls. The deciding methods are
 * const and do not advance the selection state. The free eye is the exception: SimDecideViewpoint
 * leaves it alone and SimProcessGhostView moves it.
 */
#include <algorithm>
#include <cmath>

#include "base/kxtolerance.h"
#include "sim/wzflightviews.h"
#include "sim/wzflightusercontrol.h"
#include "sim/wzflightterrain.h"
#include "sim/wzsimulation.h"
#include "vehicle/wzaircraftcarrierproperty.h"

// The eye of every view mode. Notation of the comments: r(X) is X's approximate collision
// radius, att·v the vector v of att's own axes (z forward, y up) turned into world axes,
// "look along v" heading and pitch from v with bank 0. A mode that cannot be shown falls
// back: the whole decision is made again for another mode through SimDecideViewpoint; every
// chain ends at a mode that needs no other object (2, 4 or a cockpit view).

namespace {

const double bombingViewPitch = M_PI / 3.0;             // rad below the nose
// 72 degrees, close to the 71.6 degrees at which an eye 30 m above and 10 m behind sees the
// airplane in the middle.
const double fromTopPitch = 0.4 * M_PI;                 // rad below the horizon
// 72 degrees. Staying short of the vertical keeps the heading meaningful.
const double ghostViewPitchLimit = 1.2566370614359172;  // rad either way
const double ghostViewTopSpeed = 280.0;                 // m/s
const double ghostViewAcceleration = 120.0;             // m/s²
const double ghostViewLowestHeight = 10.0;              // m above the ground or the sea

KxVec3 Turned(const KxAtt3 &att, const KxVec3 &v)
{
    KxVec3 out;
    att.Mul(out, v);
    return out;
}

// v divided by its length, or v itself when it is too short to have a direction.
KxVec3 Normalised(KxVec3 v)
{
    // Comparing squares avoids a root for short vectors. A caller must expect a result of almost
    // no length when the two points coincide.
    if (v.GetSquareLength() > KxTolerance * KxTolerance) {
        v /= v.GetLength();
    }
    return v;
}

// w is 1 for a point, which the matrix also shifts, and 0 for a direction, which it only turns.
KxVec3 Placed(const KxMatrix4x4 &m, const KxVec3 &v, double w)
{
    KxVec3 out;
    m.Mul(out, v, w);
    return out;
}

// The locked target view looks for a target of these weapons.
bool IsGuidedMissile(WZWEAPONTYPE w)
{
    return w == WZWEAPON_AIM9 || w == WZWEAPON_AIM9X || w == WZWEAPON_AIM120 || w == WZWEAPON_AGM65;
}

bool IsCommonMode(WzFlightViews::WZVIEWMODE mode)
{
    // The range test needs the mirror and side views to be consecutive enumerators, as does the
    // heading table in SimDecideViewpoint_Common.
    return mode == WzFlightViews::WZOUTSIDEPLAYER2 || mode == WzFlightViews::WZOUTSIDEPLAYER3 ||
           (mode >= WzFlightViews::WZBACKMIRRORVIEW && mode <= WzFlightViews::WZ90DEGREELEFTVIEW) || mode == WzFlightViews::WZADDITIONALAIRPLANEVIEW;
}

// The eye r(target) and a half behind the target on the line from the shooter, looking at it.
void LookAtTargetFrom(WzFlightViews::ActualViewMode &view, const WzExistence &target, const KxVec3 &shooter, const KxVec3 &up)
{
    KxVec3 d = target.GetPosition() - shooter;
    // With shooter and target at the same point there is no direction, so the world's z axis
    // stands in.
    if (d.Normalize() != KXOK) {
        d.Set(0.0, 0.0, 1.0);
    }
    // For a target 1000 m away with radius 10, the eye is 985 m from the shooter and 15 m short of
    // the target.
    view.viewPoint = target.GetPosition() - d * (1.5 * target.GetApproximatedCollideRadius());
    view.viewAttitude.SetTwoVector(d, up);
}

}  // namespace

// The entry point, also for fallbacks. A fallback starts here again so that the reported mode, the
// head turn and the magnification belong to the mode that is really shown and not to the one given
// up.
void WzFlightViews::SimDecideViewpoint(ActualViewMode &view, WZVIEWMODE mode) const
{
    view.viewMode = mode;
    view.headTurnHeading = sim.GetUserInput().viewHeading;
    view.headTurnPitch = sim.GetUserInput().viewPitch;
    view.magnification = 1.0;
    // The test stands before the dispatch, since otherwise the eye that the user has flown would
    // be handled as that of a vehicle.
    if (mode == WZGHOSTVIEW) {
        return;  // moved only by SimProcessGhostView
    }
    if (sim.GetPlayerAirplane() != nullptr) {
        SimDecideViewpoint_Air(view, mode, sim.GetPlayerAirplane());
        return;
    }
    if (sim.GetPlayerGround() != nullptr) {
        SimDecideViewpoint_Gnd(view, mode, sim.GetPlayerGround());
        return;
    }
    const WzAirplane *first = sim.FindNextAirplane((const WzAirplane *)nullptr);
    // With nothing boarded, the first airplane serves as the vehicle. If there is none, or views
    // of others are forbidden, the eye rests 10 m above the origin.
    if (CheckNoExtAirView() == KXTRUE || first == nullptr) {
        view.viewPoint.Set(0.0, 10.0, 0.0);
        view.viewAttitude.Set(0.0, 0.0, 0.0);
        return;
    }
    SimDecideViewpoint_Air(view, mode, first);
}

// air is the vehicle the view is decided for; the airplane being watched is viewTargetAirplane,
// which may be null, the same airplane or another.
void WzFlightViews::SimDecideViewpoint_Air(ActualViewMode &view, WZVIEWMODE mode, const WzAirplane *air) const
{
    view.viewMode = mode;
    view.magnification = 1.0;
    const WzAirplaneProperty &prop = air->Prop();
    const KxVec3 &pos = air->GetPosition();
    const KxAtt3 &att = air->GetAttitude();
    const double r = air->GetApproximatedCollideRadius();
    const WzAirplane *target = viewTargetAirplane;

    if (IsCommonMode(mode)) {
        SimDecideViewpoint_Common(view, mode);
        return;
    }
    switch (mode) {
    case WZCOCKPITVIEW:
    case WZBOMBINGVIEW:
        // An airplane that is alive but no longer active is shown from outside. One that is not
        // alive keeps its cockpit view.
        if (prop.IsActive() != KXTRUE && prop.IsAlive() != KXFALSE) {  // spinning down, or overrun
            SimDecideViewpoint(view, prop.GetFlightState() == WZOVERRUN ? WZFROMTOPOFPLAYERPLANE : WZFIXEDPOINTPLAYERPLANE);
            return;
        }
        view.viewPoint = pos + Turned(att, air->GetCockpitPosition());
        view.viewAttitude = att;
        if (mode == WZBOMBINGVIEW) {
            view.viewAttitude.NoseUp(-bombingViewPitch);
        } else {
            const KxAtt3 &neutral = prop.GetNeutralHeadDirection();
            // The neutral head direction is applied first and the user's head turn after it, so
            // the user turns the head relative to the seat's own forward direction.
            view.viewAttitude.YawLeft(neutral.h());
            view.viewAttitude.NoseUp(neutral.p());
            view.viewAttitude.SetB(view.viewAttitude.b() + neutral.b());
            view.viewAttitude.YawLeft(view.headTurnHeading);
            view.viewAttitude.NoseUp(view.headTurnPitch);
        }
        return;

    case WZOUTSIDEPLAYERPLANE: {
        // Only the direction of the stored eye point matters here. The eye itself stays two radii
        // from the airplane, 20 m for a radius of 10.
        const KxVec3 d = Normalised(autoViewPosition - pos);
        const double k = 2.0 * r;
        view.viewPoint = pos + d * k;
        view.viewAttitude.SetForwardVector(-d * k);
        view.viewTargetDistance = k;
        return;
    }
    case WZFIXEDPOINTPLAYERPLANE: {
        const KxVec3 v = pos - autoViewPosition;
        // The eye goes five sixths of the way to the airplane: from a stored point 600 m away, it
        // is 100 m from the airplane.
        view.viewPoint = autoViewPosition + (v * 5.0) / 6.0;
        view.viewAttitude.SetForwardVector(v);
        return;
    }
    case WZVARIABLEPOINTPLAYERPLANE:
        // The stored point is used as it is; SimAutoViewChange drags it along so that it trails
        // within 300 m.
        view.viewPoint = autoViewPosition;
        view.viewAttitude.SetForwardVector(pos - autoViewPosition);
        return;
    case WZFROMTOPOFPLAYERPLANE:
        // The offset and the attitude are in world axes, so the picture does not turn with the
        // airplane.
        view.viewPoint = pos + KxVec3(0.0, 30.0, -10.0);
        view.viewAttitude.Set(0.0, -fromTopPitch, 0.0);
        return;
    case WZPLAYERPLANEFROMSIDE: {
        const double k = 1.5 * prop.GetOutsideRadius();
        // Headings grow to the left, so the view looks left across the airplane from its right
        // side. At heading 0 and k = 15 the eye is at (15, 0, 0) from the airplane, looking along
        // -x.
        const double h = att.h() + M_PI / 2.0;
        view.viewAttitude.Set(h, 0.0, 0.0);
        view.viewPoint = pos + KxVec3(k * sin(h), 0.0, -k * cos(h));
        view.viewTargetDistance = k;
        return;
    }

    case WZANOTHERAIRPLANE: {
        if (CheckNoExtAirView() == KXTRUE || target == nullptr || target == air || target->IsAlive() != KXTRUE) {
            SimDecideViewpoint(view, WZCOCKPITVIEW);
            return;
        }
        const double rt = target->GetApproximatedCollideRadius();
        // Looking from the target toward the vehicle's airplane puts the watched airplane in front
        // and the other one beyond it.
        view.viewAttitude.SetForwardVector(pos - target->GetPosition());
        view.viewAttitude.SetB(target->GetAttitude().b());
        const double standing = target->Prop().GetGroundStandingHeight();
        // Looking up lowers an eye that lies behind the target, so the pitch is limited for a
        // target on the ground. With radius 10 and standing height 2 the limit is asin(0.1), about
        // 5.7 degrees. The test also keeps the argument of asin below sin(p), and so within its
        // range.
        if (target->Prop().IsOnGround() == KXTRUE && sin(view.viewAttitude.p()) * rt > 0.5 * standing) {
            view.viewAttitude.SetP(asin(0.5 * standing / rt));
        }
        // The eye sits to the right, above and behind, so the target does not cover what lies
        // beyond. For rt = 10 the offset is (10, 6, -30), a distance of about 32.2 m.
        const KxVec3 v = Turned(view.viewAttitude, KxVec3(rt, 0.6 * rt, -3.0 * rt));
        view.viewTargetDistance = v.GetLength();
        view.viewPoint = target->GetPosition() + v;
        view.viewPoint.y = std::max(view.viewPoint.y, target->Prop().GetGroundElevation() + 0.5);
        return;
    }
    case WZAIRTOAIRVIEW:
    case WZAIRFROMAIRVIEW: {
        if (CheckNoExtAirView() == KXTRUE) {
            SimDecideViewpoint(view, WZCOCKPITVIEW);
            return;
        }
        const WzAirplane *second = viewSecondAirplane;
        // Without both airplanes there is no line to look along, and the previous eye stays.
        if (target == nullptr || second == nullptr) {
            return;
        }
        const double rt = target->GetApproximatedCollideRadius();
        // A target that is no longer active does not set the up direction; the second airplane's
        // is used instead.
        const KxVec3 up = (target->Prop().IsActive() == KXTRUE ? target->GetAttitude() : second->GetAttitude()).GetUpVector();
        // Both modes place the eye near the target. The first looks from it toward the second
        // airplane, the other along the line from the second airplane to it.
        const KxVec3 d = (mode == WZAIRTOAIRVIEW ? second->GetPosition() - target->GetPosition() : target->GetPosition() - second->GetPosition());
        view.viewAttitude.SetTwoVector(d, up);
        const KxVec3 v = Turned(view.viewAttitude, KxVec3(rt, 0.6 * rt, -3.0 * rt));
        view.viewTargetDistance = v.GetLength();
        view.viewPoint = target->GetPosition() + v;
        view.viewPoint.y = std::max(view.viewPoint.y, 1.0);
        return;
    }
    case WZAIRTOTOWERVIEW:
    case WZAIRTOTOWERVIEWSOLO: {
        if (target == nullptr) {
            SimDecideViewpoint(view, WZCOCKPITVIEW);
            return;
        }
        const KxVec3 d = Normalised(towerViewPosition - target->GetPosition());
        const double k = target->GetRadiusFromCollision() * (mode == WZAIRTOTOWERVIEW ? 3.0 : 1.5);
        // Subtracting d puts the eye on the side away from the tower, so the view past the
        // airplane is toward the tower.
        const KxVec3 w = Turned(target->GetAttitude(), target->GetLookAtOffset()) - d * k;
        view.viewPoint = target->GetPosition() + w;
        view.viewPoint.y = std::max(view.viewPoint.y, towerViewPosition.y);
        view.viewTargetDistance = w.GetLength();
        // Taken after the eye has been raised to the tower's height, so that the airplane stays in
        // the centre.
        view.viewAttitude.SetForwardVector(target->GetPosition() - view.viewPoint);
        return;
    }
    case WZSPOTPLANEVIEW: {
        if (target == nullptr) {
            SimDecideViewpoint(view, WZCOCKPITVIEW);
            return;
        }
        const double k = relViewDist * target->GetApproximatedCollideRadius();
        // relViewAtt serves as a world attitude here. SimAutoViewChange gives it the share of the
        // target's bank.
        view.viewPoint = target->GetPosition() - Turned(relViewAtt, KxVec3(0.0, 0.0, k));
        view.viewAttitude = relViewAtt;
        view.viewTargetDistance = k;
        return;
    }
    case WZTOWERVIEW:
    case WZTOWERVIEW_NOMAGNIFY:
        if (target == nullptr) {
            SimDecideViewpoint(view, WZCOCKPITVIEW);
            return;
        }
        DecideTowerView(view, mode, *target);
        return;

    case WZCARRIERVIEW: {
        const WzExistence *ref = viewReferenceObject;
        // A missing carrier or target keeps the previous eye, while a carrier that is no longer
        // alive leads to the cockpit.
        if (ref == nullptr || target == nullptr) {
            return;
        }
        if (ref->IsAlive() != KXTRUE) {
            SimDecideViewpoint(view, WZCOCKPITVIEW);
            return;
        }
        KxVec3 bridge(25.0, 52.0, -28.0);
        // The type is checked before the cast, as the reference object need not be a ground
        // object. Without a carrier property the default bridge position is used, given in the
        // object's own axes.
        if (ref->GetType() == WZEXISTENCE_GROUND) {
            const WzAircraftCarrierProperty *carrier = static_cast<const WzGround *>(ref)->Prop().GetAircraftCarrierProperty();
            if (carrier != nullptr) {
                bridge = carrier->GetBridgePos();
            }
        }
        const KxVec3 o = Turned(target->GetAttitude(), target->GetLookAtOffset());
        view.viewPoint = ref->GetPosition() + Turned(ref->GetAttitude(), bridge) + o;
        view.viewTargetDistance = o.GetLength();
        view.magnification = 2.0;
        view.viewAttitude.SetForwardVector(target->GetPosition() - view.viewPoint);
        return;
    }
    case WZPLAYERTOGNDVIEW:
    case WZGNDTOPLAYERVIEW: {
        const WzExistence *ref = viewReferenceObject;
        if (ref == nullptr) {
            SimDecideViewpoint(view, WZCOCKPITVIEW);
            return;
        }
        // Aims at the centre of the collision shell, not at the object's origin.
        const KxVec3 c = ref->GetPosition() + Turned(ref->GetAttitude(), ref->GetCollisionShellCenter());
        const KxVec3 d = Normalised(mode == WZPLAYERTOGNDVIEW ? c - pos : pos - c);
        const double k = 2.0 * prop.GetOutsideRadius();
        // The view is tilted down and never up, so the eye is never below the airplane. With k =
        // 20 and a level direction (0, 0, 1), f is (0, -10, 20) and the eye is 10 m above and 20 m
        // behind.
        const KxVec3 f(d.x * k, std::min(d.y * k - 0.5 * k, 0.0), d.z * k);
        view.viewAttitude.SetForwardVector(f);
        view.viewTargetDistance = k;
        view.viewPoint = pos - f;
        return;
    }

    case WZMISSILEVIEW:
    case WZMYWEAPONVIEW_OLD:
    case WZMYWEAPONVIEW_NEW: {
        KXBOOL found = KXFALSE;
        // The three searches write the missile's position and attitude straight into the view, and
        // these are then adjusted below.
        if (mode == WZMISSILEVIEW) {
            found = sim.GetWeaponHolder().FindFirstMissilePositionThatIsReallyGuided(view.viewPoint, view.viewAttitude);
        } else if (mode == WZMYWEAPONVIEW_OLD) {
            found = sim.GetWeaponHolder().FindOldestMissilePosition(view.viewPoint, view.viewAttitude, air);
        } else {
            found = sim.GetWeaponHolder().FindNewestMissilePosition(view.viewPoint, view.viewAttitude, air);
        }
        if (found == KXTRUE) {
            // The bank is removed first; otherwise the 2 m upward would swing around a rolling
            // missile.
            view.viewAttitude.SetB(0.0);
            view.viewPoint += Turned(view.viewAttitude, KxVec3(0.0, 2.0, -10.0));
        } else if (mode == WZMISSILEVIEW || CheckNoExtAirView() == KXTRUE) {
            SimDecideViewpoint(view, WZCOCKPITVIEW);
        } else {
            SimDecideViewpoint(view, WZLOCKEDTARGETVIEW);
        }
        return;
    }
    case WZLOCKEDTARGETVIEW:
        DecideLockedTargetViewOfAirplane(view, *air);
        return;

    case WZVERTICALORBITINGVIEW:
    case WZHORIZONTALORBITINGVIEW:
    case WZTURNVIEW:
        // These modes differ in how SimAutoViewChange turns relViewAtt; the eye is that of the
        // outside view, and so is the reported mode.
        SimDecideViewpoint_Common(view, WZOUTSIDEPLAYER2);
        view.viewMode = WZOUTSIDEPLAYER2;
        if (mode == WZVERTICALORBITINGVIEW) {
            // Levels just the view; relViewAtt keeps its own bank and the orbit goes on from it.
            view.viewAttitude.SetB(0.0);
        }
        return;

    default:  // 11, 12, 27, 29 and above 36: the previous eye stays
        return;
    }
}

// Modes 16 and 32: from the tower view position toward the object, magnified 8 times in 16.
void WzFlightViews::DecideTowerView(ActualViewMode &view, WZVIEWMODE mode, const WzExistence &obj) const
{
    view.viewAttitude.SetForwardVector(Normalised(obj.GetPosition() - towerViewPosition));
    view.viewPoint = towerViewPosition;
    // The other tower mode keeps the magnification of 1 set before the dispatch.
    if (mode == WZTOWERVIEW) {
        view.magnification = 8.0;
    }
}

// Mode 28 of an airplane: past the locked target of a guided missile, along the pilot's
// turret or toward the gun aim's point, else straight ahead; magnified 40 times unless a
// target is seen.
void WzFlightViews::DecideLockedTargetViewOfAirplane(ActualViewMode &view, const WzAirplane &air) const
{
    // Tries one source of direction according to the weapon of choice. If that source gives
    // nothing, control drops to the view straight ahead at the end, not to the next weapon's
    // branch.
    const WzAirplaneProperty &prop = air.Prop();
    const KxVec3 up = air.GetAttitude().GetUpVector();
    const WZWEAPONTYPE w = prop.GetWeaponOfChoice();
    if (IsGuidedMissile(w)) {
        const WzExistence *target = nullptr;
        // This missile's target key names a ground object; the other guided ones name an airplane.
        if (w == WZWEAPON_AGM65) {
            target = sim.FindGround(prop.GetGroundTargetKey());
        } else {
            target = sim.FindAirplane(prop.GetAirTargetKey());
        }
        if (target != nullptr) {
            // Returns with magnification 1, because the eye is already close to the target.
            LookAtTargetFrom(view, *target, air.GetPosition(), up);
            return;
        }
    } else if (w == WZWEAPON_GUN && prop.GetHasPilotControlledTurret() == KXTRUE) {
        KxVec3 turretPos, turretDir;
        // Position and direction must both be known before the view is touched.
        if (prop.GetFirstPilotControlledTurretPosition(turretPos) == KXTRUE && prop.GetFirstPilotControlledTurretDirection(turretDir) == KXTRUE) {
            view.viewPoint = turretPos;
            view.viewAttitude.SetTwoVector(turretDir, up);
            view.magnification = 40.0;
            return;
        }
    } else if (w == WZWEAPON_GUN) {
        WzAirplane *target = nullptr;
        KxVec3 aim;
        // Only the aim point is used; the target that the call also fills in is not needed here.
        if (sim.GetUserControl().SimCalculateGunAim(target, aim) == KXTRUE) {
            const double k = air.GetApproximatedCollideRadius();
            KxVec3 d = aim - air.GetPosition();
            if (d.Normalize() == KXOK) {
                // Starting one radius out along the aim keeps the eye from looking through its own
                // airplane.
                view.viewPoint = air.GetPosition() + d * k;
                view.viewAttitude.SetTwoVector(d, up);
                view.viewTargetDistance = k;
                view.magnification = 40.0;
                return;
            }
        }
    }
    // Reached by weapons without an aim of their own and by failed lookups: one radius ahead along
    // the nose.
    const double k = air.GetApproximatedCollideRadius();
    view.viewAttitude = air.GetAttitude();
    view.viewPoint = air.GetPosition() + view.viewAttitude.GetForwardVector() * k;
    view.viewTargetDistance = k;
    view.magnification = 40.0;
}

// Handles the common, tower and locked target modes by themselves. The remaining modes all show
// the view from the user's eye.
void WzFlightViews::SimDecideViewpoint_Gnd(ActualViewMode &view, WZVIEWMODE mode, const WzGround *gnd) const
{
    const WzGroundProperty &prop = gnd->Prop();
    if (IsCommonMode(mode)) {
        SimDecideViewpoint_Common(view, mode);
        return;
    }
    if (mode == WZTOWERVIEW || mode == WZTOWERVIEW_NOMAGNIFY) {
        DecideTowerView(view, mode, *gnd);
        return;
    }
    const KxVec3 userEye = Placed(gnd->GetMatrix(), prop.GetUserViewPoint(), 1.0);
    if (mode == WZLOCKEDTARGETVIEW) {
        DecideLockedTargetViewOfGround(view, *gnd, userEye);
        return;
    }
    // Reports the cockpit view whatever mode was asked for, so the caller sees what is really
    // shown.
    view.viewMode = WZCOCKPITVIEW;
    if (prop.IsActive() != KXTRUE && prop.IsAlive() != KXFALSE) {
        return;  // alive but out of action: the eye stays
    }
    view.viewPoint = userEye;
    view.viewAttitude = gnd->GetAttitude();
    // A gun or one of these missiles turns the view with its aim instead of the vehicle's body.
    if (prop.GetWeaponOfChoice() == WZWEAPON_GUN) {
        view.viewAttitude = prop.GetAaaAim();
    } else if (prop.GetWeaponOfChoice() == WZWEAPON_AIM9 || prop.GetWeaponOfChoice() == WZWEAPON_AGM65) {
        view.viewAttitude = prop.GetSamAim();
    }
    // The head turn comes last and is therefore relative to the aim.
    view.viewAttitude.YawLeft(sim.GetUserInput().viewHeading);
    view.viewAttitude.NoseUp(sim.GetUserInput().viewPitch);
}

// Mode 28 of a ground vehicle: past the target of its missile, along its gun aim or its
// pilot's turret, else ahead of the user's eye; magnified 40 times unless a target is seen.
void WzFlightViews::DecideLockedTargetViewOfGround(ActualViewMode &view, const WzGround &gnd, const KxVec3 &userEye) const
{
    const WzGroundProperty &prop = gnd.Prop();
    const KxVec3 up = gnd.GetAttitude().GetUpVector();
    // Eye and attitude are set first, so each branch below changes just what differs from the
    // plain view ahead.
    view.viewPoint = userEye;
    view.viewAttitude = gnd.GetAttitude();
    if (IsGuidedMissile(gnd.GetWeaponOfChoice())) {
        // Kept for the case without a target: the view then looks along the launcher's aim.
        view.viewAttitude = prop.GetSamAim();
        const WzExistence *target = (prop.GetWeaponOfChoice() == WZWEAPON_AGM65 ? prop.GetGroundTarget() : prop.GetAirTarget());
        if (target != nullptr) {
            LookAtTargetFrom(view, *target, gnd.GetPosition(), up);
            return;
        }
    } else if (prop.GetWeaponOfChoice() == WZWEAPON_GUN) {
        view.viewAttitude = prop.GetAaaAim();
        KxVec3 turretPos, turretDir;
        if (prop.GetHasPilotControlledTurret() == KXTRUE && prop.GetFirstPilotControlledTurretPosition(turretPos) == KXTRUE &&
            prop.GetFirstPilotControlledTurretDirection(turretDir) == KXTRUE) {
            // A turret replaces the gun aim when both its values are known; otherwise the user's
            // eye and the gun aim remain.
            view.viewPoint = turretPos;
            view.viewAttitude.SetTwoVector(turretDir, up);
        }
        view.magnification = 40.0;
        return;
    }
    view.viewPoint += view.viewAttitude.GetForwardVector() * gnd.GetApproximatedCollideRadius();
    view.magnification = 40.0;
}

// A case that lacks its object either leaves the previous eye or starts the decision again for the
// cockpit. The caller has set the mode already, so it is changed here just where another one is to
// be reported.
void WzFlightViews::SimDecideViewpoint_Common(ActualViewMode &view, WZVIEWMODE mode) const
{
    const WzExistence *boarded = sim.GetPlayerObject();
    switch (mode) {
    case WZOUTSIDEPLAYER2:
    case WZOUTSIDEPLAYER3: {
        // A boarded ground vehicle is followed itself; otherwise the watched airplane is, which
        // may differ from the player's.
        const WzExistence *followed = (boarded != nullptr && boarded->GetType() == WZEXISTENCE_GROUND ? boarded : viewTargetAirplane);
        if (followed == nullptr) {
            return;
        }
        // The distance scales with the object: relViewDist 3 and radius 10 give 30 m.
        const double k = relViewDist * followed->GetApproximatedCollideRadius();
        const KxVec3 lookAt = followed->GetPosition() + Turned(followed->GetAttitude(), followed->GetLookAtOffset());
        if (mode == WZOUTSIDEPLAYER2) {
            // Used as a world attitude, so the camera keeps its direction while the followed
            // object turns.
            view.viewAttitude = relViewAtt;
        } else {
            KxAtt3 reference = followed->GetAttitude();
            KxAtt3 recorded;
            // The delayed camera uses the attitude of 0.8 s ago, so the object is seen to turn
            // before the view follows. Without a record for that time the present attitude serves.
            if (sim.GetConfig().useDelayedCamera == KXTRUE && followed->GetAttitudeFromRecord(recorded, sim.CurrentTime() - 0.8) == KXOK) {
                reference = recorded;
            }
            // Forward and up are both carried over, so the bank of relViewAtt relative to the
            // object is kept as well.
            view.viewAttitude.SetTwoVector(Turned(reference, relViewAtt.GetForwardVector()), Turned(reference, relViewAtt.GetUpVector()));
        }
        view.viewPoint = lookAt - Turned(view.viewAttitude, KxVec3(0.0, 0.0, k));
        view.viewTargetDistance = k;
        return;
    }
    case WZBACKMIRRORVIEW:
    case WZ45DEGREERIGHTVIEW:
    case WZ45DEGREELEFTVIEW:
    case WZ90DEGREERIGHTVIEW:
    case WZ90DEGREELEFTVIEW: {
        // Indexed by the distance from the mirror view, so the table must follow the order of the
        // enumerators. Positive headings are to the left: index 1 is 45 degrees right, index 2 is
        // 45 degrees left.
        static const double heading[5] = {M_PI, -M_PI / 4.0, M_PI / 4.0, -M_PI / 2.0, M_PI / 2.0};
        view.headTurnHeading = heading[mode - WZBACKMIRRORVIEW];
        // The fixed direction replaces the user's head turn, in the view's fields as well.
        view.headTurnPitch = 0.0;
        // With nothing boarded the view is taken from the airplane the dispatch decides for.
        const WzExistence *vehicle = (boarded != nullptr ? boarded : sim.FindNextAirplane((const WzAirplane *)nullptr));
        if (vehicle == nullptr || (vehicle->IsActive() != KXTRUE && vehicle->IsAlive() != KXFALSE)) {
            // The new decision also restores the user's head turn, which was overwritten above.
            SimDecideViewpoint(view, WZCOCKPITVIEW);
            return;
        }
        view.viewPoint = vehicle->GetPosition() + Turned(vehicle->GetAttitude(), vehicle->GetCockpitPosition());
        view.viewAttitude = vehicle->GetAttitude();
        view.viewAttitude.YawLeft(view.headTurnHeading);
        view.viewAttitude.NoseUp(view.headTurnPitch);
        // From here on the view counts as a cockpit view with a turned head.
        view.viewMode = WZCOCKPITVIEW;
        return;
    }
    case WZADDITIONALAIRPLANEVIEW: {
        if (boarded == nullptr) {
            return;
        }
        // CycleCockpitView sets this index. If the boarded vehicle has no such viewpoint, the
        // cockpit is shown.
        const WzAdditionalViewpoint *extra = boarded->GetAdditionalView(mainWindowViewIndex);
        if (extra == nullptr) {
            SimDecideViewpoint(view, WZCOCKPITVIEW);
            return;
        }
        // The kind decides the reported mode; a kind not named here keeps the mode that was asked
        // for.
        if (extra->kind == WzAdditionalViewpoint::KIND_OUTSIDE) {
            view.viewMode = WZOUTSIDEPLAYER2;
        } else if (extra->kind == WzAdditionalViewpoint::KIND_CABIN) {
            view.viewMode = WZADDITIONALAIRPLANEVIEW_CABIN;
        }
        const KxMatrix4x4 &m = boarded->GetMatrix();
        view.viewPoint = Placed(m, extra->position, 1.0);
        // Forward and up are turned without the shift of position, which would spoil them as
        // directions.
        view.viewAttitude.SetTwoVector(Placed(m, extra->attitude.GetForwardVector(), 0.0), Placed(m, extra->attitude.GetUpVector(), 0.0));
        view.viewAttitude.YawLeft(sim.GetUserInput().viewHeading);
        view.viewAttitude.NoseUp(sim.GetUserInput().viewPitch);
        return;
    }
    default:
        return;
    }
}

// The free eye of the main window: the elevator pitches it (90° a second, within ±72°), the
// aileron turns it (180° a second), the bank dies away, the weapon buttons drive it forward
// or back at up to 280 m/s, never below 10 m above the ground or the sea.
void WzFlightViews::SimProcessGhostView(double dt)
{
    // Works on the main window's view in place, since that object is the free eye's only position
    // and attitude.
    ActualViewMode &view = mainWindowActualViewMode;
    KxAtt3 &att = view.viewAttitude;
    att.SetP(std::clamp(att.p() + (M_PI / 2.0) * sim.GetUserInput().ctlElevator * dt, -ghostViewPitchLimit, ghostViewPitchLimit));
    att.SetH(att.h() + M_PI * sim.GetUserInput().ctlAileron * dt);
    // Halved at each call: a bank of 40 degrees becomes 20, then 10.
    att.SetB(0.5 * att.b());

    double targetSpeed = 0.0;
    // The fire button wins when both are held. With neither held the wanted speed is 0 and the eye
    // slows down.
    if (sim.GetUserInput().buttonHeld[WzFlightControl::BUTTON_FIREWEAPON] == KXTRUE) {
        targetSpeed = ghostViewTopSpeed;
    } else if (sim.GetUserInput().buttonHeld[WzFlightControl::BUTTON_SELECTWEAPON] == KXTRUE) {
        targetSpeed = -ghostViewTopSpeed;
    }
    if (targetSpeed > ghostViewSpeed) {
        // Speed changes by 120 m/s each second, so full speed takes about 2.3 s from rest. The min
        // stops it at the wanted value: 275 with dt 0.1 becomes 280, not 287.
        ghostViewSpeed = std::min(targetSpeed, ghostViewSpeed + ghostViewAcceleration * dt);
    } else {
        ghostViewSpeed = std::max(targetSpeed, ghostViewSpeed - ghostViewAcceleration * dt);
    }
    // Uses the attitude and speed just computed, so the controls act within the same step.
    view.viewPoint += att.GetForwardVector() * (ghostViewSpeed * dt);

    const double elevation = sim.GetTerrain().GetFieldElevation(view.viewPoint.x, view.viewPoint.z);
    // Terrain below sea level counts as sea: an elevation of -5 gives a lowest height of 10, while
    // 100 gives 110.
    const double lowest = (elevation > 0.0 ? elevation + ghostViewLowestHeight : ghostViewLowestHeight);
    // Taken after the move, for the ground under the new position, so an eye flown into a slope is
    // lifted along it.
    view.viewPoint.y = std::max(view.viewPoint.y, lowest);
}
