/*
 * Picks a ground target and steps the attack pilot through its phases: flying off for room,
 * turning inbound, running in with a weapon drawn for the pass, then turning away or starting
 * over, with evasive legs when chased. MakeDecision settles the target first, then evasion, then
 * the aim point, then the low-altitude check, and last the phase switch, which reads the aim
 * vectors computed just before. ApplyControl turns the resulting state, weaponKind, aim vectors
 * and turnDirection into controls. It answers through released, which ends a missile, rocket or
 * gun run at the next decision.
 */
#include "ai/wzgroundattack.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "app/wzrandom.h"
#include "app/wzsimulationlookup.h"
#include "base/kxprintf.h"
#include "base/kxtolerance.h"
#include "world/wzairplane.h"
#include "world/wzground.h"

namespace {

const double groundAttackDeg = M_PI / 180.0;
const double gravity = 9.807;  // m/s2

// Indexed directly by the STATE value, so 5 to 9 are padded with the first name to keep EVASIVE_0
// at 10 and EVASIVE_1 at 11. A new state needs its entry at its own number, a place in the list of
// StrToState and, above 11, a wider range in StateToStr.
const char *const stateNames[12] = {"GETTINGTHERE", "TURNINBOUND",  "INBOUND_AGM_ROCKET", "INBOUND_BOMB", "TURNAWAY",  "GETTINGTHERE",
                                    "GETTINGTHERE", "GETTINGTHERE", "GETTINGTHERE",       "GETTINGTHERE", "EVASIVE_0", "EVASIVE_1"};

bool IsCategoryOneOf(WZAIRPLANECATEGORY category, std::initializer_list<WZAIRPLANECATEGORY> list)
{
    return std::find(list.begin(), list.end(), category) != list.end();
}

bool IsLight(WZAIRPLANECATEGORY c)
{
    return IsCategoryOneOf(
        c, {WZAIRPLANECATEGORY_AEROBATIC, WZAIRPLANECATEGORY_FIGHTER, WZAIRPLANECATEGORY_ATTACKER, WZAIRPLANECATEGORY_TRAINER, WZAIRPLANECATEGORY_WW2FIGHTER});
}

double Horizontal(const KxVec3 &v)
{
    return sqrt(v.x * v.x + v.z * v.z);
}

// Undoes the heading alone, so pitch and bank do not tilt the result: z is the distance ahead, x
// the distance sideways, and y stays the plain height difference.
KxVec3 InHeadingFrame(const KxAtt3 &att, const KxVec3 &v)
{
    KxVec3 out;
    KxAtt3(att.h(), 0.0, 0.0).MulInverse(out, v);
    return out;
}

// The heading frame's forward direction on the horizontal.
KxVec3 HorizontalForward(const KxAtt3 &att)
{
    return KxAtt3(att.h(), 0.0, 0.0).GetForwardVector();
}

}  // namespace

WzGroundAttack *WzGroundAttack::Create(void)
{
    WzGroundAttack *pilot = new WzGroundAttack;
    pilot->flareDispenser.SetFlareInterval(5.0);
    return pilot;
}

const char *WzGroundAttack::StateToStr(int s)
{
    return 1 <= s && s <= 11 ? stateNames[s] : stateNames[0];
}

WzGroundAttack::STATE WzGroundAttack::StrToState(const char *text)
{
    for (STATE s : {GETTINGTHERE, TURNINBOUND, INBOUND_AGM_ROCKET, INBOUND_BOMB, TURNAWAY, EVASIVE_0, EVASIVE_1}) {
        if (text != nullptr && strcmp(text, stateNames[s]) == 0) {
            return s;
        }
    }
    return GETTINGTHERE;
}

void WzGroundAttack::SetPhase(WzAirplane &air, STATE s)
{
    state = s;
    // ApplyTurnAway and ApplyEvasive pull through GControllerSmooth, so the smoother is captured
    // at the change of phase; assigning state directly would skip this.
    air.Prop().CaptureGControllerSmoother();
}

void WzGroundAttack::SetTarget(const WzExistence *ground)
{
    targetKey = WzExistence::GetSearchKey(ground);
}

WzGround *WzGroundAttack::GetTarget(const WzSimulationLookup &sim) const
{
    // Looked up afresh at each call, because the object may be gone since the last step; callers
    // have to handle null.
    return targetKey == nullSearchKey ? nullptr : static_cast<WzGround *>(sim.FindGround(targetKey));
}

int WzGroundAttack::GetNumAGMReleasePerPass(const WzAirplane &, const WzSimulationLookup &sim) const
{
    const WzGround *target = GetTarget(sim);
    if (target == nullptr) {
        return 2;
    }
    const int power = WzAirplaneProperty::GetAGMDestructivePower();
    if (power <= 0) {
        return 1;
    }
    // A tolerance of 5 against a power of 2 gives 2.5, so 3 missiles. The floor of 1 also keeps
    // ApplyRunRelease from dividing its window by zero.
    return std::max(1, (int)ceil((double)target->CommonProp().GetDamageTolerance() / (double)power));
}

KXBOOL WzGroundAttack::OutOfThreatRange(const WzAirplane &air, double margin) const
{
    // Measured in three dimensions from the positions stored by StartTurnAway. A range of 3000 m
    // with a margin of 5000 m needs 8000 m; an empty list counts as out of range.
    for (const GndToAirThreat &t : threats) {
        if ((air.GetPosition() - t.pos).GetLength() < t.range + margin) {
            return KXFALSE;
        }
    }
    return KXTRUE;
}

void WzGroundAttack::SearchTarget(const WzAirplane &air, const WzSimulationLookup &sim)
{
    // A set name overrides everything below, including the check of sides. When no living object
    // bears it, targetKey stays unchanged and no other target is tried.
    if (groundTargetName.Strlen() > 0) {
        for (WzExistence *g = sim.FindNextGround(nullptr); g != nullptr; g = sim.FindNextGround(g)) {
            if (g->IsAlive() == KXTRUE && strcmp(g->GetName(), groundTargetName.Txt()) == 0) {
                targetKey = g->SearchKey();
                return;
            }
        }
        return;
    }
    const WzExistence *designated = designatedTargetKey != nullSearchKey ? sim.FindGround(designatedTargetKey) : nullptr;
    // Primary targets are ranked by distance from the designated object, so the pilot works
    // outward from it, while the fallback candidate is ranked by distance from the airplane
    // itself.
    const KxVec3 reference = designated != nullptr ? designated->GetPosition() : air.GetPosition();
    const WzExistence *primary = nullptr, *any = nullptr;
    double primaryDistance = 0.0, anyDistance = 0.0;
    for (WzExistence *g = sim.FindNextGround(nullptr); g != nullptr; g = sim.FindNextGround(g)) {
        if (g->IsAlive() != KXTRUE || g->GetIff() == air.GetIff()) {
            continue;
        }
        const double dp = (g->GetPosition() - reference).GetLength();
        // The designated object is passed over here, since its distance to itself is zero and it
        // would win each time; it gets its turn after the loop, when no other primary target is
        // left.
        if (g->isPrimaryTarget == KXTRUE && g != designated && (primary == nullptr || dp < primaryDistance)) {
            primary = g;
            primaryDistance = dp;
        }
        const double da = (g->GetPosition() - air.GetPosition()).GetLength();
        if (any == nullptr || da < anyDistance) {
            any = g;
            anyDistance = da;
        }
    }
    if (primary == nullptr && designated != nullptr && designated->IsAlive() == KXTRUE && designated->GetIff() != air.GetIff() &&
        designated->isPrimaryTarget == KXTRUE) {
        primary = designated;
    }
    const WzExistence *found = primary != nullptr ? primary : any;
    if (found != nullptr) {
        targetKey = found->SearchKey();
    }
}

KXBOOL WzGroundAttack::BeingChasedByEnemy(const WzAirplane &air, const WzSimulationLookup &sim) const
{
    for (WzExistence *e = sim.FindNextAirplane(nullptr); e != nullptr; e = sim.FindNextAirplane(e)) {
        if (e->GetIff() == air.GetIff()) {
            continue;
        }
        KxVec3 p, f;
        // p is the other airplane's position and f its nose direction, both in this airplane's own
        // axes, so a negative p.z is behind and a positive f.z points the same way as this
        // airplane.
        air.Prop().GetInverseMatrix().Mul(p, e->GetPosition(), 1.0);
        air.GetAttitude().MulInverse(f, e->GetAttitude().GetForwardVector());
        // The sign tests on p.z and f.z come before the divisions and keep them from dividing by
        // zero. An airplane 600 m behind and 200 m aside has a ratio of 0.33 and passes; at 400 m
        // aside it is 0.67 and does not.
        if (-900.0 < p.z && p.z < 0.0 && fabs(p.x / p.z) < 0.5 && fabs(p.y / p.z) < 0.5 && f.z > 0.0 && fabs(f.x / f.z) < 0.5 && fabs(f.y / f.z) < 0.5) {
            return KXTRUE;
        }
    }
    return KXFALSE;
}

KXRESULT WzGroundAttack::MakePriorityDecision(WzAirplane &)
{
    emergencyMode = EMERGENCY_NONE;
    return KXOK;
}

void WzGroundAttack::StartEvasive(WzAirplane &air)
{
    SetPhase(air, WzRand() % 2 == 1 ? EVASIVE_1 : EVASIVE_0);
    // The timer runs on in all phases, so it has to restart here for the first leg to get its full
    // 8 s.
    evasiveTimer = 0.0;
}

KXRESULT WzGroundAttack::MakeDecision(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    WzAirplaneProperty &prop = air.Prop();
    const WzGround *target = GetTarget(sim);
    // In TURNAWAY a dead target is not replaced, so that the turn can finish relative to the old
    // one. In the other phases the search runs again and the attack restarts from GETTINGTHERE,
    // even out of an evasive turn.
    if ((target == nullptr || target->IsAlive() != KXTRUE) && state != TURNAWAY) {
        SearchTarget(air, sim);
        target = GetTarget(sim);
        prop.SetGroundTargetKey(target != nullptr ? target->SearchKey() : nullSearchKey);
        SetPhase(air, GETTINGTHERE);
    }
    // Comes after the search so that a target just found is dropped too. With no target,
    // ApplyControl slows down and circles.
    if (prop.AntiGroundWeaponIsLoaded() != KXTRUE) {
        targetKey = nullSearchKey;
        target = nullptr;
    }
    evasiveTimer += dt;
    if (evasiveAllowed == KXTRUE && !IsEvasive() && BeingChasedByEnemy(air, sim) == KXTRUE) {
        StartEvasive(air);
    }
    flareDispenser.MakeDecision(air, sim, dt);
    // Sets the sign from the parity of the flare counter instead of flipping it, so repeated steps
    // with the same count keep the same side and the angle's size is preserved.
    flareBank = flareDispenser.GetTimerUpCounter() % 2 == 0 ? fabs(flareBank) : -fabs(flareBank);
    if (flareDispenser.MissileChasing() == KXTRUE && evadeMissile == KXTRUE && !IsEvasive()) {
        StartEvasive(air);
    }
    if (target == nullptr) {
        aimPoint = KxVec3(0.0, 0.0, 0.0);
        return KXOK;
    }
    // Has to precede the floor check and the switch, which would otherwise judge the run by the
    // previous step's vectors.
    UpdateAim(air, *target);

    // The floor: a run that could no longer pull out 60 m above the terrain at 4 G is over.
    if (!IsEvasive() && state != GETTINGTHERE && NeedImmediateRecoveryFromLowAltitude(air, air.GetFieldElevation() + 60.0, 4.0) == KXTRUE) {
        released = KXTRUE;
        SetPhase(air, GETTINGTHERE);
        KxDiagOut("Ground attack %u: floor reached, climbing away\n", air.SearchKey());
        return KXOK;
    }

    const double x = toAimHorizontalLocal.x, z = toAimHorizontalLocal.z;
    switch (state) {
    case GETTINGTHERE:
        // GETTINGTHERE does not steer toward or away from the target; it holds wings level until
        // the distance has grown past the run-in radius.
        if (Horizontal(toAim) > (IsLight(prop.GetAirplaneCategory()) ? radiusLight : radiusHeavy)) {
            SetPhase(air, TURNINBOUND);
        }
        break;
    case TURNINBOUND:
        released = KXFALSE;
        // The test on z demands a target ahead and protects the division. A ratio below 0.1 is
        // about 5.7 deg off the nose: 400 m aside at 5000 m ahead is 0.08 and starts the run.
        if (z > KxTolerance && fabs(x / z) < 0.1) {
            ChooseWeapon(air);
        }
        break;
    case INBOUND_AGM_ROCKET:
    case INBOUND_BOMB:
        // Turning away is tested first, as the branch below also takes released runs. ApplyBombRun
        // does not set released, so a bomb run ends when the aim point falls behind, with z below
        // zero.
        if (turnAwayAfterRelease == KXTRUE && released == KXTRUE) {
            StartTurnAway(air, sim, *target);
        } else if (!(z >= 0.0 && released != KXTRUE)) {
            SetPhase(air, GETTINGTHERE);
        }
        break;
    case TURNAWAY:
        DecideTurnAway(air);
        break;
    case EVASIVE_0:
    case EVASIVE_1:
        // After 8 s the turn reverses if a chaser is still there, which restarts the timer;
        // otherwise the attack begins again with a new run-in.
        if (evasiveTimer > 8.0) {
            if (BeingChasedByEnemy(air, sim) == KXTRUE) {
                SetPhase(air, state == EVASIVE_0 ? EVASIVE_1 : EVASIVE_0);
                evasiveTimer = 0.0;
            } else {
                SetPhase(air, GETTINGTHERE);
            }
        }
        break;
    }
    KxDiagOut("Ground attack %u: %s weapon %d distance %.0lf released %d\n", air.SearchKey(), StateToStr(state), (int)weaponKind, Horizontal(toAim),
              (int)released);
    return KXOK;
}

// The aim point leads a moving target by the flight time of the weapon of the pass.
void WzGroundAttack::UpdateAim(const WzAirplane &air, const WzGround &target)
{
    const WzAirplaneProperty &prop = air.Prop();
    KxVec3 targetVel;
    target.Prop().GetVelocity(targetVel);
    aimPoint = target.GetPosition();
    if (targetVel.GetLength() > KxTolerance) {
        // An AGM65 keeps this zero and aims at the target itself. The gun and bomb branches use
        // toAim from the previous step, because it is recomputed only after the lead; their times
        // are capped at 10 s and 20 s.
        double t = 0.0;
        KxVec3 vel;
        prop.GetVelocity(vel);
        if (weaponKind == WZWEAPON_GUN) {
            t = prop.GetBulletSpeed() > KxTolerance ? std::min(toAim.GetLength() / prop.GetBulletSpeed(), 10.0) : 0.0;
        } else if (weaponKind == WZWEAPON_B500 || weaponKind == WZWEAPON_B250) {
            const double vy = vel.y, h = toAim.y;
            const double root = (vy / 2.0) * (vy / 2.0) - 2.0 * gravity * h;
            t = root > 0.0 ? std::min((vy / 2.0 + sqrt(root)) / gravity, 20.0) : 0.0;
        } else if (weaponKind == WZWEAPON_RKT) {
            // The rocket's horizontal speed along the own path; without horizontal speed the
            // rockets lead nothing.
            const double speed = vel.GetLength();
            // The ratio is the level share of the flight path. On a path with a share of 0.8, a
            // rocket speed of 700 m/s gives 560 m/s, and 2450 m then takes about 4.4 s.
            const double horizontal = speed > KxTolerance ? Horizontal(vel) / speed * WzAirplaneProperty::GetRocketSpeed() : 0.0;
            t = horizontal > KxTolerance ? 2450.0 / horizontal : 0.0;
        }
        aimPoint = aimPoint + targetVel * t;
    }
    toAim = aimPoint - air.GetPosition();
    const KxVec3 horizontal(toAim.x, 0.0, toAim.z);
    toAimLocal = InHeadingFrame(air.GetAttitude(), toAim);
    toAimHorizontalLocal = InHeadingFrame(air.GetAttitude(), horizontal);
}

void WzGroundAttack::ChooseWeapon(WzAirplane &air)
{
    WzAirplaneProperty &prop = air.Prop();
    KxArray<WZWEAPONTYPE, 8> candidates;
    // WW2ATTACKER counts as light here but not in IsLight, so it may use the gun, rockets and
    // AGM65 yet flies the longer run-in of radiusHeavy.
    const bool light = IsCategoryOneOf(prop.GetAirplaneCategory(), {WZAIRPLANECATEGORY_AEROBATIC, WZAIRPLANECATEGORY_FIGHTER, WZAIRPLANECATEGORY_ATTACKER,
                                                                    WZAIRPLANECATEGORY_TRAINER, WZAIRPLANECATEGORY_WW2FIGHTER, WZAIRPLANECATEGORY_WW2ATTACKER});
    if (light && prop.GetNumWeapon(WZWEAPON_GUN) > 0) {
        candidates.AppendItem(WZWEAPON_GUN);
    }
    for (WZWEAPONTYPE kind : {WZWEAPON_B500, WZWEAPON_B250, WZWEAPON_AGM65, WZWEAPON_RKT}) {
        if ((light || kind == WZWEAPON_B500 || kind == WZWEAPON_B250) && prop.GetNumWeapon(kind) > 0) {
            candidates.AppendItem(kind);
        }
    }
    if (candidates.GetN() == 0) {
        weaponKind = WZWEAPON_B500;  // a bomber with only gun, AGM65 or rockets still flies a bombing run
        SetPhase(air, INBOUND_BOMB);
        return;
    }
    // Kinds on board have equal odds whatever their counts: with gun, B500 and rockets, one chance
    // in three each. The gun shares INBOUND_AGM_ROCKET with missiles and rockets.
    weaponKind = candidates[WzRand() % (int)candidates.GetN()];
    prop.SetWeaponOfChoice(weaponKind);
    SetPhase(air, weaponKind == WZWEAPON_B500 || weaponKind == WZWEAPON_B250 ? INBOUND_BOMB : INBOUND_AGM_ROCKET);
}

void WzGroundAttack::StartTurnAway(WzAirplane &air, WzSimulationLookup &sim, const WzGround &target)
{
    // The searched path runs from the airplane through the target area to radiusLight beyond it,
    // along the present heading.
    const KxVec3 end = target.GetPosition() + HorizontalForward(air.GetAttitude()) * radiusLight;
    KxArray<WzGndToAirThreat> found;
    sim.FindGroundToAirThreat(found, air.GetPosition(), end, &air);
    threats.CleanUp();
    for (const WzGndToAirThreat &t : found) {
        const WzExistence *g = sim.FindGround(t.gndKey);
        if (g != nullptr) {
            GndToAirThreat threat;
            // The position is copied, so OutOfThreatRange needs no lookup later; a threat
            // destroyed during the turn still counts until the next turn away.
            threat.pos = g->GetPosition();
            threat.range = t.range;
            threats.AppendItem(threat);
        }
    }
    const double h = air.GetAttitude().h();
    const WzExistence *player = sim.GetPlayerObject();
    if (player == nullptr) {
        turnAwayHeading = WzRand() % 2 == 0 ? h + 135.0 * groundAttackDeg : h - 135.0 * groundAttackDeg;
    } else {
        // A negative local x is the side toward which heading grows, so the airplane turns 135 deg
        // toward the player's side.
        turnAwayHeading =
            InHeadingFrame(air.GetAttitude(), player->GetPosition() - air.GetPosition()).x < 0.0 ? h + 135.0 * groundAttackDeg : h - 135.0 * groundAttackDeg;
    }
    turnAwayOrigin = target.GetPosition();
    SetPhase(air, TURNAWAY);
}

void WzGroundAttack::DecideTurnAway(WzAirplane &air)
{
    KxVec3 vel;
    air.Prop().GetVelocity(vel);
    // Compares with the direction of flight, not the nose. The wrap takes the short way round: a
    // wanted 3.0 against a present -3.0 gives 6.0, which becomes -0.28 rad, about -16 deg.
    double delta = remainder(turnAwayHeading - atan2(-vel.x, vel.z), 2.0 * M_PI);
    if (delta <= -M_PI) {
        delta += 2.0 * M_PI;
    }
    // Within 15 deg the old direction is kept, so the bank does not flip from side to side around
    // the wanted heading.
    if (fabs(delta) > 15.0 * groundAttackDeg) {
        turnDirection = (0.0 < delta && delta < M_PI) ? 1 : -1;
    }
    if (Horizontal(air.GetPosition() - turnAwayOrigin) > turnAwayDistance && OutOfThreatRange(air, 5000.0) == KXTRUE) {
        SetPhase(air, GETTINGTHERE);
    }
}
