/*
 * Flies an airplane in a slot given in its leader's body axes. In each step MakeDecision has to
 * run before ApplyControl: it finds the goal, the distances and the angles and picks the state,
 * and ApplyControl turns that state into controller, lever and button settings. The leader is kept
 * as a search key and looked up again on every use. Queued slot changes are taken one by one as
 * the airplane holds its slot, and the last of them can move other formation airplanes too. The
 * same settings are saved as keyword lines, and a leader read from text waits as an id until the
 * next decision.
 */
#include "ai/wzformation.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "ai/wztakeoffautopilot.h"
#include "app/wzkeywordtable.h"
#include "app/wzsimulationlookup.h"
#include "base/kxprintf.h"
#include "world/wzairplane.h"

namespace {

const double formationDeg = M_PI / 180.0;
const double formationFeet = 0.304799999536704;  // m
const double farDistance = 3000.0;               // m, horizontally: beyond it the far states
const double takeOffTogether = 800.0;            // m from the slot, both on the ground
const double holdRadius = 2.5;                   // m from the goal: holding the slot

// Indexed by the STATE value, so the words must stay in the order of that enum. StrToState relies
// on the same order when it turns an index back into a state.
const char *const stateWords[] = {"INPOSITION", "LOSTPOSITION", "SPEEDCONTROLONLY", "NEEDTAKEOFF", "TOOFAR", "TOOFAR_TOOHIGH", "RECOVER_FROM_LOWALT"};

enum FormationLine { LINE_FORMATIO = 1, LINE_FOM_TRNS, LINE_FOM_AFTR, LINE_FOM_SYNC, LINE_FOMSTATE };

const WzKeywordRow<WzFormation, KxString> formationRows[] = {
    {"FORMATIO", LINE_FORMATIO}, {"FOM_TRNS", LINE_FOM_TRNS}, {"FOM_AFTR", LINE_FOM_AFTR}, {"FOM_SYNC", LINE_FOM_SYNC}, {"FOMSTATE", LINE_FOMSTATE},
};

const int formationReaderNumber = 242;

const WzAirplane *FormationAsAirplane(const WzExistence *obj, const WzSimulationLookup &sim)
{
    // static_cast checks nothing itself, so the simulation has to confirm the type first. Null and
    // objects of another kind both come out as null.
    return (obj != nullptr && sim.IsAirplane(obj) == KXTRUE) ? static_cast<const WzAirplane *>(obj) : nullptr;
}

// The point p of the world in the body of an object placed by m.
KxVec3 InBody(const KxMatrix4x4 &m, const KxVec3 &p)
{
    KxVec3 out;
    m.MulInverse(out, p, 1.0);
    return out;
}

// The line's n numbers after its keyword, each finite; KXFALSE when the line has fewer words
// or a word is not a finite number (notFinite then names it).
KXBOOL ReadNumbers(double value[], int n, long wordCount, const KxString *words, const char *&notFinite)
{
    notFinite = nullptr;
    // A line that is too short fails with notFinite still null, which is how the caller tells it
    // from a line with a bad number. On failure value may be partly filled and must not be used.
    if (wordCount < 1 + n) {
        return KXFALSE;
    }
    for (int i = 0; i < n; ++i) {
        if (WzReadIntentionNumber(value[i], 1, words + 1 + i) != KXOK) {
            notFinite = words[1 + i].Txt();
            return KXFALSE;
        }
    }
    return KXTRUE;
}

// An airplane id read as a number: within the range of int.
KXBOOL IsIdNumber(double v)
{
    // Converting a double outside the range of int is undefined, so the callers test here before
    // their cast. NaN fails the comparison as well.
    return (fabs(v) < 2147483647.0) ? KXTRUE : KXFALSE;
}

}  // namespace

WzFormation *WzFormation::Create(void)
{
    return new WzFormation;
}

WzFormation::~WzFormation()
{
    // takeOff belongs to this object. It is created when NEEDTAKEOFF is first entered and then
    // reused.
    WzAutopilot::Delete(takeOff);
}

void WzFormation::SetLeader(const WzExistence *leader)
{
    leaderKey = WzExistence::GetSearchKey(leader);
}

WzAirplane *WzFormation::GetLeader(const WzSimulationLookup &sim) const
{
    // Null means no leader is set, or the key no longer leads to an airplane. Callers must expect
    // it at every step: MakeDecision clears the goal, and ApplyControl gives up with KXERR.
    if (leaderKey == WzSimulationLookup::nullSearchKey) {
        return nullptr;
    }
    return const_cast<WzAirplane *>(FormationAsAirplane(sim.FindAirplane(leaderKey), sim));
}

KxVec3 WzFormation::GetGoalPosition(const WzAirplane &leader) const
{
    KxVec3 out;
    // The slot turns with the leader, z being forward: (20, 0, -30) is 20 m along the leader's x
    // axis and 30 m behind it, whatever its attitude. The 1.0 makes the matrix add the leader's
    // position to the rotated slot.
    leader.GetMatrix().Mul(out, shouldBe + landingOffset, 1.0);
    return out;
}

KXRESULT WzFormation::AddTransition(const KxVec3 &slot)
{
    // A full queue is left as it is, and the new slot is dropped with a message.
    if (numTransition >= maxTransition) {
        KxPrintf("A formation queues %d slot transitions; the transition to (%.2lf %.2lf %.2lf) is ignored.\n", (int)maxTransition, slot.x, slot.y, slot.z);
        return KXERR;
    }
    transition[numTransition++] = slot;
    return KXOK;
}

KXRESULT WzFormation::AddAfterTransition(int airplaneId, const KxVec3 &slot)
{
    if (afterTransitionId.AppendItem(airplaneId) != KXOK) {
        return KXERR;
    }
    if (afterTransitionSlot.AppendItem(slot) != KXOK) {
        // The two lists are read in parallel by index, so the id just added is taken back when its
        // slot cannot be stored. Otherwise later slots would go to the wrong airplanes.
        afterTransitionId.Delete(afterTransitionId.GetN() - 1);
        return KXERR;
    }
    return KXOK;
}

const char *WzFormation::StateToStr(int s)
{
    return (1 <= s && s <= RECOVER_FROM_LOWALT) ? stateWords[s] : stateWords[INPOSITION];
}

WzFormation::STATE WzFormation::StrToState(const char *str)
{
    // INPOSITION is the answer for null and for unknown words. The comparison is case-sensitive,
    // so toofar also gives INPOSITION.
    for (int s = 1; str != nullptr && s <= RECOVER_FROM_LOWALT; ++s) {
        if (strcmp(str, stateWords[s]) == 0) {
            return (STATE)s;
        }
    }
    return INPOSITION;
}

double WzFormation::GetMinimumAltitude(const WzAirplane &air)
{
    // 100 ft is 30.48 m, so over a field at 200 m the limit is 230.48 m.
    return air.GetFieldElevation() + 100.0 * formationFeet;
}

unsigned int WzFormation::OverridedControl(void) const
{
    return state == SPEEDCONTROLONLY ? 0x1105 : 0x1104;
}

KXRESULT WzFormation::MakePriorityDecision(WzAirplane &)
{
    return KXOK;
}

void WzFormation::ResetSpeedMemories(void)
{
    // Runs on the change from INPOSITION or NEEDTAKEOFF to LOSTPOSITION, so that sums and previous
    // values gathered before the change do not carry over.
    prevAlongPath = alongPathIntegral = prevLongitudinal = longitudinalIntegral = 0.0;
}

void WzFormation::ResetAllMemories(void)
{
    ResetSpeedMemories();
    prevPathHeading = prevLateral = 0.0;
    prevVerticalError = verticalIntegral = prevRelativePitch = 0.0;
}

void WzFormation::ResolvePendingLeader(const WzSimulationLookup &sim)
{
    if (pendingLeaderId >= 0) {
        SetLeader(FormationAsAirplane(sim.GetAirplaneById(pendingLeaderId), sim));
        // Cleared even when no airplane has that id, so the lookup is made only once for each id
        // read.
        pendingLeaderId = -1;
    }
}

void WzFormation::TakeNextTransition(WzSimulationLookup &sim)
{
    // The caller must make sure that numTransition is above zero, since the first entry is taken
    // without a test.
    shouldBe = transition[0];
    // The new slot has to be held for a full second of its own before the next transition is
    // taken.
    inPositionTimer = 0.0;
    for (int i = 1; i < numTransition; ++i) {
        transition[i - 1] = transition[i];
    }
    --numTransition;
    if (numTransition > 0) {
        return;
    }
    // Reached only when the queue has just run empty. Each listed airplane that is still there and
    // flies a formation autopilot gets its new slot now, so the others move after this one has
    // finished.
    for (int i = 0; i < (int)afterTransitionId.GetN(); ++i) {
        WzExistence *obj = sim.GetAirplaneById(afterTransitionId[i]);
        WzAirplane *other = const_cast<WzAirplane *>(FormationAsAirplane(obj, sim));
        if (other != nullptr && other->GetAutopilot() != nullptr && other->GetAutopilot()->Type() == TYPE_FORMATION) {
            static_cast<WzFormation *>(other->GetAutopilot())->SetShouldBe(afterTransitionSlot[i]);
        }
    }
}

KXRESULT WzFormation::MakeDecision(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    KxDiagOut("%s %d %s\n", "MakeDecision", 272, StateToStr(state));
    flareDispenser.MakeDecision(air, sim, dt);
    const WzAirplaneProperty &prop = air.Prop();
    const double hMin = GetMinimumAltitude(air);
    // Has to come before GetLeader, or a leader just read from text would be missing for this
    // step.
    ResolvePendingLeader(sim);
    // MakeDecision sets this flag but does not clear it. On the ground it then tells a roll-out
    // after landing from an airplane that has yet to take off.
    if (prop.GetFlightState() == WZFLYING && air.GetAGL() > 30.0) {
        airborne = KXTRUE;
    }
    // An airplane holding its slot is exempt, so it can follow its leader down to a landing.
    // airborne keeps the check from firing before the first climb above 30 m.
    if (airborne == KXTRUE && state != INPOSITION && (prop.GetPosition().y < hMin || NeedImmediateRecoveryFromLowAltitude(air, hMin, 4.0) == KXTRUE)) {
        state = RECOVER_FROM_LOWALT;
    }

    const WzAirplane *leader = GetLeader(sim);
    if (leader == nullptr) {
        goal = KxVec3(0.0, 0.0, 0.0);
        horizontalDistance = 0.0;
        angleOffNose = 0.0;
        return KXOK;
    }

    goal = GetGoalPosition(*leader);
    const KxVec3 &pos = prop.GetPosition();
    horizontalDistance = sqrt((goal.x - pos.x) * (goal.x - pos.x) + (goal.z - pos.z) * (goal.z - pos.z));
    const KxVec3 r = InBody(air.GetMatrix(), goal);
    const double goalDistance = r.GetLength();
    KxDiagOut("%lf\n", goalDistance);
    // The absolute value of r.z makes a goal behind count like one ahead, so the angle runs from 0
    // to 90 degrees. For r = (30, 0, -40) it is atan2(30, 40), about 36.9 degrees.
    angleOffNose = atan2(sqrt(r.x * r.x + r.y * r.y), fabs(r.z));

    const KXBOOL onGround = prop.IsOnGround();
    // Set before DecideByState runs, because there it keeps the airplane in INPOSITION to roll
    // along with its leader instead of sending it to NEEDTAKEOFF.
    if (formationTakeOff != KXTRUE && leader->Prop().IsOnGround() == KXTRUE && onGround == KXTRUE && goalDistance < takeOffTogether) {
        formationTakeOff = KXTRUE;
        KxPrintf("Set for formation take off\n");
    }

    // The second must be unbroken, since one step outside the radius restarts it. When a
    // transition is taken here, goal and goalDistance still belong to the old slot for the rest of
    // this step.
    if (goalDistance < holdRadius) {
        inPositionTimer += dt;
        if (inPositionTimer >= 1.0 && numTransition > 0) {
            TakeNextTransition(sim);
        }
    } else {
        inPositionTimer = 0.0;
    }

    // DecideFar returns early on the ground and DecideByState has no case for the far states, so
    // they have to be left here.
    if (onGround == KXTRUE && (state == TOOFAR || state == TOOFAR_TOOHIGH)) {
        state = INPOSITION;
        climbTarget = 0.0;
    }
    if (DecideFar(air) == KXTRUE) {
        return KXOK;
    }
    DecideByState(air, *leader, sim, dt, goalDistance);
    return KXOK;
}

// Beyond 3000 m in the air every state gives way to TOOFAR, or to TOOFAR_TOOHIGH in a steep
// climb far above the altitude to reach; nearer, a far state becomes INPOSITION.
KXBOOL WzFormation::DecideFar(const WzAirplane &air)
{
    const WzAirplaneProperty &prop = air.Prop();
    if (prop.IsOnGround() == KXTRUE) {
        return KXFALSE;
    }
    if (horizontalDistance <= farDistance) {
        if (state == TOOFAR || state == TOOFAR_TOOHIGH) {
            state = INPOSITION;
        }
        climbTarget = 0.0;
        return KXFALSE;
    }
    // This is an altitude, not a height above the goal. At 13000 m the 10000 m beyond the limit
    // give about 875 m, and the cap is reached at about 62.2 km. A higher goal takes precedence in
    // the next line.
    climbTarget = std::min((horizontalDistance - farDistance) * 0.08748866352592401, 5181.599992123968);  // tan 5 deg, 17000 ft
    const double target = std::max(goal.y, climbTarget);
    const double pitch = prop.GetAttitude().p();
    const double climb = prop.GetClimbRatio();
    const double y = prop.GetPosition().y;
    // Entering and leaving use different limits, so the state does not flip at every step. With a
    // target of 1000 m it is entered above 1030.48 m, in a climb with the nose over 30 degrees up,
    // and left below 1000 m, or once the nose drops under -10 degrees or the sink rate passes 2.54
    // m/s.
    if (state == TOOFAR_TOOHIGH) {
        if (pitch < -10.0 * formationDeg || climb < -2.5399999961392004 || target > y) {
            state = TOOFAR;
        }
    } else if (pitch > 30.0 * formationDeg && climb > 2.5399999961392004 && y > target + 100.0 * formationFeet) {
        state = TOOFAR_TOOHIGH;
    } else {
        state = TOOFAR;
    }
    KxVec3 d;
    // Only the heading is undone, so pitch and bank do not disturb the result. A goal straight
    // ahead gives 0, and one towards the airplane's negative x gives a positive angle.
    KxAtt3(prop.GetAttitude().h(), 0.0, 0.0).MulInverse(d, goal - prop.GetPosition());
    headingToGoal = atan2(-d.x, d.z);
    return KXTRUE;
}

void WzFormation::DecideByState(WzAirplane &air, const WzAirplane &leader, WzSimulationLookup &sim, const double &dt, double goalDistance)
{
    const WzAirplaneProperty &prop = air.Prop();
    switch (state) {
    case INPOSITION:
        if (prop.IsOnGround() == KXTRUE && airborne == KXTRUE) {
            break;  // rolling out after a landing
        }
        if (prop.IsOnGround() == KXTRUE && formationTakeOff != KXTRUE) {
            state = NEEDTAKEOFF;
            // A later take-off finds the autopilot already made and uses it again.
            if (takeOff == nullptr) {
                takeOff = WzTakeOffAutopilot::Create();
            }
            takeOffStartAltitude = prop.GetPosition().y;
            break;
        }
        // The product of the two forward vectors is the cosine of the angle between them, and
        // 0.7071 is that of 45 degrees. Pointing further than that from the leader's direction
        // loses the position at any distance, whereas being off the nose counts only beyond 80 m.
        if (prop.GetAttitude().GetForwardVector() * leader.GetAttitude().GetForwardVector() < 0.7071067811865476 ||
            (goalDistance > 80.0 && angleOffNose > 30.0 * formationDeg)) {
            state = LOSTPOSITION;
            ResetSpeedMemories();
        }
        break;
    case LOSTPOSITION:
        // Tighter than the limits for losing the position. A goal 75 m away and 28 degrees off the
        // nose changes neither state, so small movements do not switch the controls back and
        // forth.
        if (angleOffNose < 25.0 * formationDeg && goalDistance < 70.0) {
            state = INPOSITION;
            ResetAllMemories();
        }
        break;
    case NEEDTAKEOFF:
        if (takeOff != nullptr) {
            takeOff->MakeDecision(air, sim, dt);
        }
        // Measured from the height at which NEEDTAKEOFF began: from 100 m the take-off ends at 252
        // m. The airplane then joins up through LOSTPOSITION.
        if (prop.GetPosition().y >= takeOffStartAltitude + 152.0) {
            state = LOSTPOSITION;
            ResetSpeedMemories();
        }
        break;
    case RECOVER_FROM_LOWALT:
        // Recovery starts below 100 ft over the field but ends only above 300 ft and in a climb,
        // so it is not entered again at once.
        if (prop.GetPosition().y > GetMinimumAltitude(air) + 200.0 * formationFeet && prop.GetClimbRatio() > 0.0) {
            state = LOSTPOSITION;
        }
        break;
    default:
        break;
    }
}

KXRESULT WzFormation::ApplyControl(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    flareDispenser.ApplyControl(air, sim, dt);
    WzAirplaneProperty &prop = air.Prop();
    prop.NeutralDirectAttitudeControl();
    const WzAirplane *leader = GetLeader(sim);
    if (leader == nullptr) {
        return KXERR;
    }
    // With both airplanes practically standing still, the wingman is held on its brakes. The
    // return skips the lever copy and the state's control, either of which could change the brake
    // again.
    if (leader->Prop().GetVelocity() <= 0.5 && prop.GetVelocity() <= 0.5) {
        prop.SetBrake(1.0);
        prop.SpeedController(0.0);
        prop.SetRudder(0.0);
        prop.SmartRudder(dt);
        return KXOK;
    }

    const WzAirplaneProperty &lead = leader->Prop();
    if (airborne == KXTRUE && air.GetAGL() <= 30.0 && lead.GetLandingGear() >= 0.5 && useLandingOffset == KXTRUE) {
        // k grows from 0 at 30 m to 1 at the ground. At 15 m it is 0.5, so a slot of (20, -4, -20)
        // gives the goal (20, -6, -30). The offset is kept in a member, and the next MakeDecision
        // applies it through GetGoalPosition.
        const double k = (30.0 - air.GetAGL()) / 30.0;
        landingOffset = KxVec3(0.0, k * shouldBe.y, k * shouldBe.z);
    } else {
        landingOffset = KxVec3(0.0, 0.0, 0.0);
    }
    // Runs before the state's own control, so that the brake set by the low-altitude recovery
    // replaces the one copied from the leader.
    CopyLeaderLevers(air, *leader);
    // Two G more than the leader leaves room to close in, within 5 to 9: a leader at 1 G gives 5,
    // at 4 G gives 6 and at 8 G gives 9.
    const double gLimit = std::clamp(lead.GetG() + 2.0, 5.0, 9.0);

    switch (state) {
    case INPOSITION:
        ApplyInPosition(air, *leader, sim, dt);
        break;
    case LOSTPOSITION:
        ApplyLostPosition(air, *leader, sim, dt, gLimit);
        break;
    case SPEEDCONTROLONLY:
        prop.TurnOffBankController();
        prop.TurnOffGController();
        prop.TurnOffPitchController();
        break;
    case NEEDTAKEOFF:
        if (takeOff != nullptr) {
            takeOff->ApplyControl(air, sim, dt);
        }
        break;
    case TOOFAR:
        ApplyTooFar(air, *leader, sim, dt, gLimit);
        break;
    case TOOFAR_TOOHIGH:
        ApplyTooFarTooHigh(air, *leader, dt, gLimit);
        break;
    case RECOVER_FROM_LOWALT:
        ApplyRecoverFromLowAltitude(air);
        break;
    default:
        break;
    }
    return KXOK;
}

void WzFormation::CopyLeaderLevers(WzAirplane &air, const WzAirplane &leader)
{
    WzAirplaneProperty &prop = air.Prop();
    const WzAirplaneProperty &lead = leader.Prop();
    if (gearCopy == KXTRUE) {
        prop.SetGear(lead.GetLandingGear());
    }
    prop.SetFlap(lead.GetFlap());
    // The wingman's own speed controller brakes with the spoiler; copying the leader's over
    // it every step would take that brake away.
    if (prop.GetSpeedControllerOn() != KXTRUE) {
        prop.SetSpoiler(lead.GetSpoiler());
    }
    prop.SetBrake(lead.GetBrake() == KXTRUE ? 1.0 : 0.0);
    if (buttonSync == KXTRUE) {
        prop.SetFireWeaponButton(lead.GetFireWeaponButton());
        prop.SetFireGunButton(lead.GetFireGunButton());
        prop.SetFireAAMButton(lead.GetFireAAMButton());
        prop.SetFireAGMButton(lead.GetFireAGMButton());
        prop.SetFireRocketButton(lead.GetFireRocketButton());
        prop.SetDropBombButton(lead.GetDropBombButton());
        prop.SetDispenseFlareButton(lead.GetDispenseFlareButton());
        // The leader's weapon is copied outright below, so the cycle button stays released.
        // Pressing it too could move the choice away from the leader's.
        prop.SetCycleWeaponButton(KXFALSE);
        prop.SetSmokeButton(lead.GetSmokeButton());
        prop.SetWeaponOfChoice(lead.GetWeaponOfChoice());
    }
}

void WzFormation::ApplyInPosition(WzAirplane &air, const WzAirplane &leader, WzSimulationLookup &sim, const double &dt)
{
    WzAirplaneProperty &prop = air.Prop();
    Mode0LateralControl(air, leader, dt);
    Mode0VerticalControl(air, leader, dt);
    if (prop.IsOnGround() == KXTRUE && airborne == KXTRUE) {
        KxVec3 forward;
        // The leader's nose direction is brought into this airplane's axes, where x is its
        // sideways part. Parallel airplanes give no rudder, and a leader pointing 30 degrees aside
        // gives 0.5. The roll-out thus follows the leader's direction, not the slot.
        prop.GetAttitude().MulInverse(forward, leader.GetAttitude().GetForwardVector());
        prop.SetRudder(-forward.x);
        DecelerationAfterLanding(air, sim, dt);
    } else if (prop.IsOnGround() == KXTRUE) {
        prop.SetRudder(0.0);
        prop.SmartRudder(dt);
        Mode0SpeedControl(air, leader, dt);
    } else {
        Mode0SpeedControl(air, leader, dt);
        prop.SetRudder(0.0);
        prop.SmartRudder(dt);
    }
}

void WzFormation::ApplyLostPosition(WzAirplane &air, const WzAirplane &leader, WzSimulationLookup &sim, const double &dt, double gLimit)
{
    WzAirplaneProperty &prop = air.Prop();
    const WzAirplaneProperty &lead = leader.Prop();
    KxVec3 target;
    // Aims 50 m ahead of the slot, so the airplane still has a point to steer for as it draws
    // level. The speed below is worked out from the slot itself.
    leader.GetMatrix().Mul(target, KxVec3(shouldBe.x, shouldBe.y, shouldBe.z + 50.0), 1.0);
    KxVec3 leaderVelocity;
    lead.GetVelocity(leaderVelocity);
    FollowTarget(air, sim, target, lead.GetAttitude(), leaderVelocity, lead.GetG(), dt, gLimit, -3.0, KXFALSE);
    // A stronger spoiler gives a smaller divisor and so allows a faster approach: GetCdSpoiler()
    // of 1.0 gives 11, and 2.5 or more gives 5.
    const double q = std::clamp(11.0 - 4.0 * (prop.GetCdSpoiler() - 1.0), 5.0, 20.0);
    const double distance = (goal - prop.GetPosition()).GetLength();
    // With q at 11 and 240 m to go, the airplane flies 20 m/s faster than its leader. The surplus
    // ends at 50 m/s, and within 20 m the speeds are matched.
    prop.SpeedController(lead.GetVelocity() + std::clamp((distance - 20.0) / q, 0.0, 50.0));
    prop.SetRudder(0.0);
    prop.SmartRudder(dt);
}

void WzFormation::ApplyTooFar(WzAirplane &air, const WzAirplane &leader, WzSimulationLookup &sim, const double &dt, double gLimit)
{
    WzAirplaneProperty &prop = air.Prop();
    const double b = DragBank(gLimit);
    // Bank is five times the heading error, so 0.1 rad asks for 0.5 rad, up to the limit from
    // DragBank on either side.
    prop.BankController(std::clamp(5.0 * headingToGoal, -b, b), 1e32);
    ControlGForAltitude(air, sim, std::max(goal.y, climbTarget), 0.0, gLimit);
    prop.SpeedController(leader.Prop().GetVelocity() + 100.0);
    prop.SetRudder(0.0);
    prop.SmartRudder(dt);
}

void WzFormation::ApplyTooFarTooHigh(WzAirplane &air, const WzAirplane &leader, const double &dt, double gLimit)
{
    WzAirplaneProperty &prop = air.Prop();
    const double a = 5.0 * headingToGoal;
    // Rolls past the vertical, so that pulling brings the nose down and round towards the goal. A
    // heading error of 10 degrees makes a 50 and the bank 130 degrees. The fixed banks of 100 and
    // 260 degrees equal M_PI - a at the 80-degree limits, so the command does not jump there.
    double bank = M_PI - a;
    if (a < -80.0 * formationDeg) {
        bank = 4.537856055185257;  // 260 deg
    } else if (a > 80.0 * formationDeg) {
        bank = 1.7453292519943295;  // 100 deg
    }
    prop.BankController(bank, 1e32);
    prop.GController(gLimit);
    prop.SpeedController(leader.Prop().GetVelocity() + 100.0);
    prop.SetRudder(0.0);
    prop.SmartRudder(dt);
}

// Wings level, pulling while upright and pushing while inverted; the throttle is the pilot's
// own here, so the speed controller is switched off for it to act.
void WzFormation::ApplyRecoverFromLowAltitude(WzAirplane &air)
{
    WzAirplaneProperty &prop = air.Prop();
    prop.BankController(0.0, 1e32);
    const double bank = prop.GetAttitude().b();
    // Between 80 and 110 degrees of bank, lift acts mostly sideways and would not raise the
    // airplane, so no G is asked for until the roll has gone further.
    if (-80.0 * formationDeg < bank && bank < 80.0 * formationDeg) {
        prop.GController(GetDefaultGLimit(air));
    } else if (bank < -110.0 * formationDeg || bank > 110.0 * formationDeg) {
        prop.GController(-1.0);
    } else {
        prop.GController(0.0);
    }
    prop.TurnOffSpeedController();
    // Power comes in only once the sinking has stopped. Until then the throttle is closed and the
    // brake is on, which keeps the speed from building up in the descent. Level flight counts as
    // not sinking.
    const KXBOOL sinking = prop.GetClimbRatio() < 0.0 ? KXTRUE : KXFALSE;
    prop.SetThrottle(sinking == KXTRUE ? 0.0 : 1.0);
    prop.SetAfterburner(sinking == KXTRUE ? KXFALSE : KXTRUE);
    prop.SetBrake(sinking == KXTRUE ? 1.0 : 0.0);
}

void WzFormation::SaveIntention(FILE *fp, const WzSimulationLookup &sim) const
{
    const WzAirplane *leader = GetLeader(sim);
    // An id still waiting to be resolved is written when there is no leader, so saving before the
    // first decision does not lose it. -1 stands for none, and ResolvePendingLeader ignores it
    // when it is read back.
    const int id = leader != nullptr ? sim.GetAirplaneIdFromHandle(leader) : std::max(pendingLeaderId, -1);
    fprintf(fp, "FORMATIO %d %.2lf %.2lf %.2lf\n", id, shouldBe.x, shouldBe.y, shouldBe.z);
    fprintf(fp, "FOMSTATE %s\n", StateToStr(state));
    for (int i = 0; i < numTransition; ++i) {
        fprintf(fp, "FOM_TRNS %.2lf %.2lf %.2lf\n", transition[i].x, transition[i].y, transition[i].z);
    }
    for (int i = 0; i < (int)afterTransitionId.GetN(); ++i) {
        if (afterTransitionId[i] >= 0) {
            const KxVec3 &s = afterTransitionSlot[i];
            fprintf(fp, "FOM_AFTR %d %.2lf %.2lf %.2lf\n", afterTransitionId[i], s.x, s.y, s.z);
        }
    }
    fprintf(fp, "FOM_SYNC %s\n", buttonSync == KXTRUE ? "TRUE" : "FALSE");
}

KXRESULT WzFormation::ReadIntention(KxTextInputStream &in, const KxString &firstLine)
{
    // Static, so the flag is shared by all formation autopilots and lasts from one call to the
    // next.
    static KXBOOL reported = KXFALSE;
    return ReadIntentionLines(in, firstLine, formationReaderNumber, reported, [this, &in](long wordCount, const KxString *words) {
        const WzKeywordRow<WzFormation, KxString> *row = WzFindKeyword(formationRows, words[0].Txt());
        if (row == nullptr) {
            return KXFALSE;
        }
        double v[4];
        const char *notFinite = nullptr;
        switch (row->GetBehaviour()) {
        case LINE_FORMATIO:
            if (ReadNumbers(v, 4, wordCount, words, notFinite) == KXTRUE && IsIdNumber(v[0]) == KXTRUE) {
                // Only noted here, and looked up by the next MakeDecision. The cast drops any
                // fraction, so 3.7 becomes 3.
                pendingLeaderId = (int)v[0];
                shouldBe = KxVec3(v[1], v[2], v[3]);
            }
            break;
        case LINE_FOM_TRNS:
            if (ReadNumbers(v, 3, wordCount, words, notFinite) == KXTRUE) {
                AddTransition(KxVec3(v[0], v[1], v[2]));
            }
            break;
        case LINE_FOM_AFTR:
            if (ReadNumbers(v, 4, wordCount, words, notFinite) == KXTRUE && IsIdNumber(v[0]) == KXTRUE) {
                AddAfterTransition((int)v[0], KxVec3(v[1], v[2], v[3]));
            }
            break;
        case LINE_FOM_SYNC: {
            // Starts undecided so that a word giving no clear yes or no leaves buttonSync
            // unchanged.
            KXBOOL flag = KXUNDECIDED;
            if (WzReadIntentionFlag(flag, (int)wordCount - 1, words + 1) == KXOK && flag != KXUNDECIDED) {
                buttonSync = flag;
            }
            break;
        }
        case LINE_FOMSTATE:
            if (wordCount >= 2) {
                state = StrToState(words[1].Txt());
            }
            break;
        default:
            break;
        }
        // Reached from every case, so one report serves all the number lines. The line still
        // counts as known, and KXTRUE is returned even when its values were dropped.
        if (notFinite != nullptr) {
            ReportNotFinite(in, words[0].Txt(), notFinite);
        }
        return KXTRUE;
    });
}
