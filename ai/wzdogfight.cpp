/*
 * Chooses the enemy a fighter attacks and, at each decision step, the manoeuvre it flies against
 * it. MakeDecision works in stages that build on each other: timers, references left by a flight
 * file, the target, angleOff, then the state change. state, relPos, clock and timeInState carry
 * the result from step to step. The control code picks its controls by state and, in the pursuit
 * states, writes back the relPos that the next decision judges.
 */
#include "ai/wzdogfight.h"

#include <cmath>

#include "ai/wzgotoposition.h"
#include "app/wzrandom.h"
#include "app/wzsimulationlookup.h"
#include "base/kxprintf.h"
#include "base/kxtolerance.h"
#include "world/wzairplane.h"

namespace {

const double deg = M_PI / 180.0;

WzAirplane *AirplaneOf(const WzSimulationLookup &sim, unsigned int key)
{
    return key == WzDogfight::nullSearchKey ? nullptr : static_cast<WzAirplane *>(sim.FindAirplane(key));
}

// The dogfight pilot flying an airplane now, or null.
const WzDogfight *DogfightPilotOf(const WzAirplane &air)
{
    // The Type test has to come before the cast. An airplane flown by a WzDefenderAutopilot
    // reports TYPE_DEFENDER, so it gives null here even while its inner dogfight pilot is
    // fighting.
    const WzAutopilot *pilot = air.GetAutopilot();
    return pilot != nullptr && pilot->Type() == WzAutopilot::TYPE_DOGFIGHT ? static_cast<const WzDogfight *>(pilot) : nullptr;
}

bool IsDragState(int state)
{
    return 200 <= state && state <= 299;
}

double Distance(const WzExistence &a, const WzExistence &b)
{
    return (a.GetPosition() - b.GetPosition()).GetLength();
}

// Height is y, so only x and z count. An enemy 3000 m away on the map and 4000 m higher is at 3000
// m here but at 5000 m by Distance. combatRange is compared with the first, giveUpDistance and the
// wingman ranges with the second.
double HorizontalDistance(const WzExistence &a, const WzExistence &b)
{
    const KxVec3 d = a.GetPosition() - b.GetPosition();
    return sqrt(d.x * d.x + d.z * d.z);
}

}  // namespace

const char *WzDogfight::StateName(int s)
{
    switch (s) {
    case NO_TARGET:
        return "NO_TARGET";
    case APPROACH:
        return "APPROACH";
    case DEFENSIVE_PULL:
        return "DEFENSIVE_PULL";
    case PURSUIT:
        return "PURSUIT";
    case BREAK:
        return "BREAK";
    case LOW_ALTITUDE:
        return "LOW_ALTITUDE";
    case AVOID_COLLISION:
        return "AVOID_COLLISION";
    case FULL_POWER_TURN:
        return "FULL_POWER_TURN";
    case PASS:
        return "PASS";
    case CLOSE_IN:
        return "CLOSE_IN";
    case HOLD_PARKED_RANGE:
        return "HOLD_PARKED_RANGE";
    case HOLD_CIRCLE_RANGE:
        return "HOLD_CIRCLE_RANGE";
    case HOLD_PARKED_TIME:
        return "HOLD_PARKED_TIME";
    case DRAG_LEVEL_NOSE:
        return "DRAG_LEVEL_NOSE";
    case DRAG:
        return "DRAG";
    case DRAG_TURN:
        return "DRAG_TURN";
    case DRAG_PULL_UP:
        return "DRAG_PULL_UP";
    case DRAG_ROLL:
        return "DRAG_ROLL";
    default:
        break;
    }
    return "UNKNOWN";
}

WzDogfight *WzDogfight::Create(void)
{
    return new WzDogfight;
}

WzDogfight::WzDogfight() : gotoPilot(WzGotoPosition::Create()) {}

WzDogfight::~WzDogfight()
{
    WzAutopilot::Delete(gotoPilot);
}

void WzDogfight::SetTarget(const WzExistence *airplane)
{
    targetKey = WzExistence::GetSearchKey(airplane);
}

WzAirplane *WzDogfight::GetTarget(const WzSimulationLookup &sim) const
{
    return AirplaneOf(sim, targetKey);
}

void WzDogfight::SetWingman(const WzExistence *airplane)
{
    wingmanKey = WzExistence::GetSearchKey(airplane);
}

WzAirplane *WzDogfight::GetWingman(const WzSimulationLookup &sim) const
{
    return AirplaneOf(sim, wingmanKey);
}

void WzDogfight::SetCover(const WzExistence *airplane)
{
    coverKey = WzExistence::GetSearchKey(airplane);
}

WzAirplane *WzDogfight::GetCover(const WzSimulationLookup &sim) const
{
    return AirplaneOf(sim, coverKey);
}

KXBOOL WzDogfight::CanBeTarget(const WzAirplane &self, const WzAirplane &other) const
{
    const WzAirplaneProperty &prop = other.Prop();
    if ((other.airFlag & WzAirplane::AIRFLAG_NOT_A_TARGET_STATIC) != 0 && prop.GetFlightState() == WZGROUNDSTATIC) {
        return KXFALSE;
    }
    if (targetFlyingAircraftOnly == KXTRUE && prop.IsOnGround() == KXTRUE) {
        return KXFALSE;
    }
    return prop.IsActive() == KXTRUE && other.GetIff() != self.GetIff() ? KXTRUE : KXFALSE;
}

KXBOOL WzDogfight::TargetIsWithinCombatRange(const WzExistence &a, const WzExistence &b) const
{
    return HorizontalDistance(a, b) < combatRange ? KXTRUE : KXFALSE;
}

// Keeps the nearest by slant distance with no upper limit, so a lone enemy at 50 km is still
// chosen. The key is cleared first, so an empty scan leaves no old target behind. Success changes
// only NO_TARGET; a pilot in PURSUIT or CLOSE_IN gets a new target without leaving its state.
KXBOOL WzDogfight::SearchTarget(const WzAirplane &self, const WzSimulationLookup &sim)
{
    targetKey = nullSearchKey;
    const WzAirplane *nearest = nullptr;
    double nearestDistance = 0.0;
    for (WzExistence *e = sim.FindNextAirplane(nullptr); e != nullptr; e = sim.FindNextAirplane(e)) {
        const WzAirplane *other = static_cast<const WzAirplane *>(e);
        if (other == &self || CanBeTarget(self, *other) != KXTRUE) {
            continue;
        }
        const double d = Distance(self, *other);
        if (nearest == nullptr || d < nearestDistance) {
            nearest = other;
            nearestDistance = d;
        }
    }
    if (nearest == nullptr) {
        state = NO_TARGET;
        return KXFALSE;
    }
    if (state == NO_TARGET) {
        state = APPROACH;
    }
    targetKey = nearest->SearchKey();
    relPos = GetRelativePosition(nearest->GetPosition(), self);
    // Equal positions keep the jump from the old target to the new one out of the closing rate
    // that ApplyPursuitSpeed takes from their difference.
    prevRelPos = relPos;
    return KXTRUE;
}

WzAirplane *WzDogfight::GetWingmansTarget(const WzSimulationLookup &sim) const
{
    const WzAirplane *wingman = GetWingman(sim);
    const WzDogfight *pilot = wingman != nullptr ? DogfightPilotOf(*wingman) : nullptr;
    // A wingman that is itself dragging offers no target. BeingChasedByWingmansTarget then fails,
    // so this airplane neither starts nor continues a drag and the pair does not go on dragging
    // for each other.
    if (pilot == nullptr || IsDragState(pilot->state)) {
        return nullptr;
    }
    return pilot->GetTarget(sim);
}

KXBOOL WzDogfight::BeingChasedByWingmansTarget(const WzAirplane &self, const WzSimulationLookup &sim) const
{
    const WzAirplane *wingman = GetWingman(sim);
    const WzAirplane *chaser = GetWingmansTarget(sim);
    if (wingman == nullptr || chaser == nullptr || Distance(*wingman, *chaser) >= 1200.0 || Distance(*chaser, self) >= 600.0) {
        return KXFALSE;
    }
    KxVec3 p;
    // In the chaser's body frame z runs ahead, and 0.577 is the tangent of 30 degrees. At 500 m
    // ahead, 200 m to the side gives 0.4 and counts, 300 m gives 0.6 and does not. Testing p.z
    // first keeps the divisions away from zero.
    chaser->GetAttitude().MulInverse(p, self.GetPosition() - chaser->GetPosition());
    return p.z > 0.0 && fabs(p.x / p.z) < 0.577 && fabs(p.y / p.z) < 0.577 ? KXTRUE : KXFALSE;
}

KXBOOL WzDogfight::WingmanClosingIn(const WzSimulationLookup &sim) const
{
    const WzAirplane *wingman = GetWingman(sim);
    const WzDogfight *pilot = wingman != nullptr ? DogfightPilotOf(*wingman) : nullptr;
    const WzAirplane *chaser = pilot != nullptr ? pilot->GetTarget(sim) : nullptr;
    return chaser != nullptr && Distance(*wingman, *chaser) < 400.0 ? KXTRUE : KXFALSE;
}

KxVec3 WzDogfight::GetRelativePosition(const KxVec3 &worldPos, const WzAirplane &self) const
{
    KxVec3 rel;
    self.Prop().GetInverseMatrix().Mul(rel, worldPos, 1.0);
    return rel;
}

KXBOOL WzDogfight::GetRelativeAttitude(KxAtt3 &att, const WzAirplane &self, const WzSimulationLookup &sim) const
{
    const WzAirplane *target = GetTarget(sim);
    if (target == nullptr) {
        att = KxAtt3();
        return KXFALSE;
    }
    WzAutopilot::GetRelativeAttitude(att, target->GetAttitude(), self);
    return KXTRUE;
}

double WzDogfight::GetRelativeBank(const WzAirplane &self, const WzSimulationLookup &sim) const
{
    const WzAirplane *target = GetTarget(sim);
    return target != nullptr ? WzAutopilot::GetRelativeBank(target->GetAttitude(), self.GetAttitude()) : 0.0;
}

KXRESULT WzDogfight::MakePriorityDecision(WzAirplane &air)
{
    if (state != NO_TARGET && air.Prop().GetFlightState() != WZSTALL) {
        emergencyMode = EMERGENCY_NONE;
        return KXOK;
    }
    return WzAutopilot::MakePriorityDecision(air);
}

KXRESULT WzDogfight::MakeDecision(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    // The timed hold returns before clock and timeInState advance. With 1.0 s left and dt 0.5, the
    // first step leaves 0.5 and returns; the second reaches 0, switches to APPROACH and goes on
    // with a full decision.
    if (state == HOLD_PARKED_TIME) {
        holdParameter -= dt;
        if (holdParameter >= KxTolerance) {
            return KXOK;
        }
        state = APPROACH;
    }
    clock += dt;
    timeInState += dt;
    // A state set in one step is noticed here in the next, so the first decision made in a new
    // state sees timeInState at 0.
    if (prevState != state) {
        timeInState = 0.0;
        prevState = state;
    }
    ResolvePendingReferences(air, sim);
    if (KeepOrFindTarget(air, sim) != KXTRUE) {
        state = NO_TARGET;
        return KXOK;
    }
    const WzAirplane *target = GetTarget(sim);
    // Beyond this distance the nearest enemy is chosen anew at every step. It may well be the same
    // airplane, as the search has no range limit, and CLOSE_IN then goes on toward it.
    if (Distance(air, *target) > giveUpDistance) {
        target = SearchTarget(air, sim) == KXTRUE ? GetTarget(sim) : nullptr;
        if (target == nullptr) {
            state = NO_TARGET;
            return KXOK;
        }
    }
    UpdateAngleOff();
    // In the range holds timeInState doubles as a one-second search timer, hence the reset after
    // each search. The collision and low-altitude checks in DecideTransition start only when the
    // hold has ended.
    if (state == HOLD_PARKED_RANGE || state == HOLD_CIRCLE_RANGE) {
        if (timeInState > 1.0) {
            SearchTarget(air, sim);
            timeInState = 0.0;
        }
        if (Distance(air, *target) >= holdParameter) {
            return KXOK;
        }
        state = APPROACH;
    }
    DecideTransition(air, sim, dt);
    KxDiagOut("Dogfight %u: %s angleOff %.1lf deg relPos %.0lf %.0lf %.0lf\n", air.SearchKey(), StateName(state), angleOff / deg, relPos.x, relPos.y, relPos.z);
    return KXOK;
}

// Each reference gets one try: it is cleared whether or not a fitting airplane was found. Running
// before the target check lets a named enemy be taken before a search could settle on the nearest
// one.
void WzDogfight::ResolvePendingReferences(const WzAirplane &air, const WzSimulationLookup &sim)
{
    if (pendingWingmanId >= 0) {
        const WzAirplane *wingman = static_cast<const WzAirplane *>(sim.GetAirplaneById(pendingWingmanId));
        if (wingman != nullptr && wingman->Prop().IsActive() == KXTRUE && wingman->GetIff() == air.GetIff()) {
            wingmanKey = wingman->SearchKey();
        }
        pendingWingmanId = -1;
    }
    if (airTargetName.Strlen() > 0) {
        const WzAirplane *named = static_cast<const WzAirplane *>(sim.FindAirplaneByName(airTargetName.Txt()));
        if (named != nullptr && named->Prop().IsActive() == KXTRUE && named->GetIff() != air.GetIff()) {
            targetKey = named->SearchKey();
        }
        airTargetName.Set("");
    }
}

// An enemy attacking the covered airplane is taken first; a target that is no longer active
// or has changed sides, or none, sends the pilot searching.
KXBOOL WzDogfight::KeepOrFindTarget(const WzAirplane &air, const WzSimulationLookup &sim)
{
    const WzAirplane *target = GetTarget(sim);
    const WzAirplane *cover = GetCover(sim);
    if (target != nullptr && cover != nullptr) {
        const WzDogfight *targetPilot = DogfightPilotOf(*target);
        // A target that already attacks the covered airplane is kept, so a second attacker does
        // not make the pilot switch back and forth. Otherwise the first attacker in list order is
        // taken, not the nearest; its side is checked only after the loop.
        if (targetPilot == nullptr || targetPilot->targetKey != cover->SearchKey()) {
            for (WzExistence *e = sim.FindNextAirplane(nullptr); e != nullptr; e = sim.FindNextAirplane(e)) {
                const WzAirplane *other = static_cast<const WzAirplane *>(e);
                const WzDogfight *pilot = DogfightPilotOf(*other);
                if (other->Prop().IsActive() == KXTRUE && pilot != nullptr && pilot->targetKey == cover->SearchKey()) {
                    targetKey = other->SearchKey();
                    target = other;
                    break;
                }
            }
        }
    }
    if (target != nullptr && target->Prop().IsActive() == KXTRUE && target->GetIff() != air.GetIff()) {
        return KXTRUE;
    }
    return SearchTarget(air, sim) == KXTRUE && GetTarget(sim) != nullptr ? KXTRUE : KXFALSE;
}

// The result lies between 0 and 90 degrees because the sign of relPos.z is dropped: relPos 100, 0,
// -1000 gives 5.7 degrees, measured from the tail. Callers need the sign of relPos.z as well to
// tell front from back.
void WzDogfight::UpdateAngleOff(void)
{
    angleOff = atan2(sqrt(relPos.x * relPos.x + relPos.y * relPos.y), fabs(relPos.z));
}

// Two checks go ahead of the rules of the single states: danger of collision, then low altitude.
// The second spares only a pursuit within 3 degrees of the target, so an aimed attack is not
// broken off for height.
void WzDogfight::DecideTransition(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    WzAirplane *target = GetTarget(sim);
    const WzAirplaneProperty &prop = air.Prop();
    const KxAtt3 &att = prop.GetAttitude();
    if (DangerOfCollision(air, *target) == KXTRUE) {
        state = AVOID_COLLISION;
    } else if (prop.GetPosition().y < GetAllowableAltitude(33.0, air) && !(state == PURSUIT && angleOff <= 3.0 * deg)) {
        state = LOW_ALTITUDE;
        // A raised nose or a climb ends the recovery in the same step, though the airplane is
        // still low. About one time in three a full-power turn follows. The return keeps the
        // switch below from acting on the new state.
        if (att.p() > 30.0 * deg || prop.GetClimbRatio() > 0.0) {
            state = WzRand() % 3 == 1 ? FULL_POWER_TURN : APPROACH;
        }
        return;
    }
    // Also reached in the step that raised the state. A negative product means the target lies
    // behind the nose, which ends the avoidance even if DangerOfCollision still holds.
    if (state == AVOID_COLLISION) {
        const KxVec3 forward = KxAtt3(att.h(), att.p(), 0.0).GetForwardVector();
        if ((target->GetPosition() - air.GetPosition()) * forward < 0.0) {
            state = APPROACH;
        }
        return;
    }
    const double horizontal = HorizontalDistance(air, *target);
    switch (state) {
    // The order of the tests is their priority: range, enemy ahead, enemy behind, time, drag.
    // After 20 s without a result the pilot leaves by a turn or a pass at even odds, so a drag can
    // start only before that.
    case APPROACH:
        if (horizontal >= combatRange) {
            state = CLOSE_IN;
        } else if (relPos.z > 0.0 && angleOff < 30.0 * deg) {
            state = PURSUIT;
        } else if (relPos.z < 0.0 && angleOff < breakAngle) {
            state = BREAK;
            // The break lasts 0 to 0.99 s. ApplyPursuit derives the side of the break from this
            // value too, so it has to stay unchanged until the break is over.
            breakEndTime = clock + (double)(WzRand() % 100) / 100.0;
        } else if (timeInState > 20.0) {
            state = WzRand() % 2 == 0 ? FULL_POWER_TURN : PASS;
        } else if (BeingChasedByWingmansTarget(air, sim) == KXTRUE && att.p() < 45.0 * deg) {
            state = DRAG_LEVEL_NOSE;
            dragBank = 0.0;
            // From 0 the timer drops below zero at the first control step in DRAG, which then
            // chooses a bank at once.
            dragTimer = 0.0;
        }
        break;
    case DEFENSIVE_PULL:
        if (relPos.z > 0.0) {
            state = angleOff < 30.0 * deg ? PURSUIT : APPROACH;
        } else if (angleOff > breakAngle) {
            state = APPROACH;
        }
        break;
    case PURSUIT:
        // Pursuit starts within 30 degrees but ends only beyond 50, or beyond 40 after 20 s, so it
        // does not flicker at the edge. At 45 degrees it goes on at 10 s and ends at 25 s. Half of
        // the exits lead to APPROACH, a quarter each to the turn and the pass.
        if (!((timeInState < 20.0 || angleOff <= 40.0 * deg) && relPos.z >= 0.0 && angleOff <= 50.0 * deg)) {
            const int r = WzRand() % 4;
            state = r == 2 ? FULL_POWER_TURN : (r == 3 ? PASS : APPROACH);
        }
        break;
    case BREAK:
        if (clock > breakEndTime) {
            state = DEFENSIVE_PULL;
        }
        break;
    case LOW_ALTITUDE:
        if (att.p() > 30.0 * deg || prop.GetClimbRatio() > 0.0) {
            state = WzRand() % 3 == 1 ? FULL_POWER_TURN : APPROACH;
        }
        break;
    case FULL_POWER_TURN:
        if (timeInState > 10.0) {
            state = APPROACH;
        } else {
            KxVec3 p;
            // This frame has the own heading and bank but no pitch. The turn ends when the side
            // offset is below a twentieth of the distance ahead, about 3 degrees: at 1000 m, 40 m
            // is enough and 60 m is not.
            KxAtt3(att.h(), 0.0, att.b()).MulInverse(p, target->GetPosition() - air.GetPosition());
            if (p.z > 0.0 && fabs(p.x) < p.z / 20.0) {
                state = APPROACH;
            }
        }
        break;
    case PASS:
        state = APPROACH;
        break;
    case CLOSE_IN: {
        const KxVec3 &t = target->GetPosition();
        // The inner pilot is given the target's place on the map at a fixed height. This is
        // repeated every step because the target moves, and it has to precede gotoPilot's own
        // decision, which ApplyControl then flies.
        gotoPilot->SetSingleDestination(t.x, closeInAltitude, t.z);
        gotoPilot->SetThrottle(1.0);
        gotoPilot->SetUseAfterburner(closeInMaxSpeed == KXTRUE ? KXTRUE : KXFALSE);
        gotoPilot->MakeDecision(air, sim, dt);
        closeInSearchTimer -= dt;
        if (closeInSearchTimer < KxTolerance) {
            // The wait is 1 to 5.95 s, which spreads the scans of several pilots over different
            // steps. The search also renews relPos, which the control of CLOSE_IN does not.
            closeInSearchTimer = 1.0 + (double)(WzRand() % 100) / 20.0;
            SearchTarget(air, sim);
        }
        if (horizontal < combatRange) {
            state = APPROACH;
        }
        break;
    }
    default:
        if (IsDragState(state)) {
            DecideDragTransition(air, sim);
        }
        break;
    }
}

void WzDogfight::DecideDragTransition(const WzAirplane &air, const WzSimulationLookup &sim)
{
    if (BeingChasedByWingmansTarget(air, sim) != KXTRUE) {
        state = APPROACH;
        return;
    }
    const KxAtt3 &att = air.GetAttitude();
    switch (state) {
    case DRAG_LEVEL_NOSE:
        if (fabs(att.p()) < 20.0 * deg) {
            state = DRAG;
        }
        break;
    case DRAG:
        if (WingmanClosingIn(sim) == KXTRUE) {
            // One random byte picks manoeuvre and side, a quarter each: 0 to 63 turns with +1, 64
            // to 127 with -1, 128 to 191 pulls up with +1, the rest with -1.
            const int b = WzRand() & 255;
            if (b < 128) {
                state = DRAG_TURN;
                dragDirection = b < 64 ? 1.0 : -1.0;
            } else {
                state = DRAG_PULL_UP;
                passedInverted = 0;
                dragDirection = b < 192 ? 1.0 : -1.0;
            }
        }
        break;
    case DRAG_TURN:
        if (timeInState > 15.0) {
            state = DRAG;
        }
        break;
    case DRAG_PULL_UP:
        if (fabs(att.b()) < 10.0 * deg && att.p() > 10.0 * deg) {
            state = DRAG_ROLL;
        }
        break;
    case DRAG_ROLL:
        // The roll starts near wings level, where the end test would already pass. The bank must
        // therefore first exceed 90 degrees, which passedInverted remembers, before a bank under
        // 10 degrees returns to DRAG.
        if (passedInverted == 0) {
            if (fabs(att.b()) > 90.0 * deg) {
                passedInverted = 1;
            }
        } else if (fabs(att.b()) < 10.0 * deg) {
            state = DRAG;
        }
        break;
    default:
        break;
    }
}
