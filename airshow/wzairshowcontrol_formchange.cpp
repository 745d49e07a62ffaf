// The formation changes of the nine-ship team: the diamond-nine to swan bend (code 31), the
// Lancaster to five-four split (33), the champaign split (34) and the big battle to short
// diamond loop (37).
#include <algorithm>
#include <cmath>

#include "airshow/wzairshowcontrol.h"
#include "base/kxtolerance.h"
#include "vehicle/wzairplaneproperty.h"
#include "world/wzairplane.h"

// Steers a nine-ship team through four formation changes, each split into a decision method that
// moves a phase counter on and a control method that reads the same counter to set bank, pull,
// power and smoke. The leader in slot 1 runs the sequence and writes stations, roll targets and
// phases straight into the other pilots' objects. A wingman flies by the formation methods until a
// phase written into it makes it fly for itself, as happens in the two splits. The two methods of
// a change must therefore agree on which slot and phase keeps station.
KxVec3 WzAirshowControl::SlotPosition(KXBOOL (*table)(KxVec3 &, int, const double &), int slot, double spacing)
{
    KxVec3 pos;
    table(pos, slot, spacing);
    return pos;
}

// Expresses v in the airplane's own axes and compares sideways with upward part, so pitch plays no
// role. The limit 0.05 is about 2.9 deg of roll: x 0.04 with y 1.0 passes, 0.06 does not. The test
// on y comes first; it rules out the inverted case and a division by zero.
KXBOOL WzAirshowControl::RolledOnto(const WzAirplane &air, const KxVec3 &v)
{
    KxVec3 local;
    air.GetAttitude().MulInverse(local, v);
    return local.y > KxTolerance && fabs(local.x) / local.y < 0.05 ? KXTRUE : KXFALSE;
}

// The count is cleared first, so legs left from an earlier move are not flown before the new ones.
// Stations are added in list order.
void WzAirshowControl::SetTransitions(WzFormation &pilot, std::initializer_list<KxVec3> stations)
{
    pilot.numTransition = 0;
    for (const KxVec3 &station : stations) {
        pilot.AddTransition(station);
    }
}

// Diamond-nine to swan bend (code 31)

KXRESULT WzAirshowControl::MakeDecisionDiamond9ToSwanBend(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    if (slot != 1) {
        FormationDecision(air, sim, dt);
        return KXOK;
    }
    const double s = GetSpacing(air);
    switch (changeOverPhase) {
    case 0:
        StartChangeOver(air, dt);
        break;
    case 1:
        // The cosine turns negative once the heading is more than 90 deg from the stored one, to
        // either side, and needs no care where the angle wraps.
        if (cos(air.GetAttitude().h() - changeOverHeading) < 0.0) {
            changeOverPhase = 2;
            waitTime = 2.0;
            const KxVec3 p = SlotPosition(GetSwan9Position, 5, s);
            MoveStation(5, p);
            // Slot 6 gets the mirror image of slot 5's station, so only one table entry is read
            // and the pair stays symmetric.
            MoveStation(6, KxVec3(-p.x, p.y, p.z));
        }
        break;
    case 2:
        if (CountDownOut(waitTime, dt) == KXTRUE) {
            changeOverPhase = 3;
            waitTime = 2.0;
            MoveStation(7, KxVec3(-2.0 * s, -1.2 * s, -5.6 * s));
            MoveStation(8, KxVec3(2.0 * s, -1.2 * s, -5.6 * s));
        }
        break;
    case 3:
        if (CountDownOut(waitTime, dt) == KXTRUE) {
            changeOverPhase = 4;
            waitTime = 2.0;
            // Slots 2 and 3 need more than a new station: their changeOverPhase of 1 is what the
            // control method tests before it turns on their smoke.
            for (int n = 2; n <= 3; ++n) {
                if (WzAirshowControl *w = SlotAirshowAP(n)) {
                    w->changeOverPhase = 1;
                    w->shouldBe = KxVec3(n == 2 ? -s : s, -s, -4.8 * s);
                }
            }
        }
        break;
    case 4:
        EndChangeOverTurn(air, 5);
        break;
    default:
        EndAfter(waitTime, dt);
        break;
    }
    return KXOK;
}

// Overwrites the station only and leaves queued transitions alone; a slot without a formation
// pilot is passed over.
void WzAirshowControl::MoveStation(int n, const KxVec3 &station) const
{
    if (WzFormation *w = SlotFormationAP(n)) {
        w->shouldBe = station;
    }
}

KXRESULT WzAirshowControl::ApplyControlDiamond9ToSwanBend(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    if (slot != 1) {
        FormationControl(air, sim, dt);
        // Slots 5 and up smoke from the start, slots 2 and 3 only after the leader has sent them
        // to their new stations.
        if (slot >= 5 || ((slot == 2 || slot == 3) && changeOverPhase > 0)) {
            SetSmoke(air, true);
        }
        return KXOK;
    }
    ChangeOverLeaderControl(air, sim, 1 <= changeOverPhase && changeOverPhase <= 4);
    return KXOK;
}

// Lancaster to five-four split (code 33): the leader with slots 2 to 5 rolls one way, slot 6
// leading slots 7 to 9 the other.

bool WzAirshowControl::FliesTheSplit(void) const
{
    // Slot 6 starts as a wingman and counts as a leader from the moment SplitLancaster sets its
    // loopPhase to 2.
    return slot == 1 || (slot == 6 && loopPhase >= 2);
}

KXRESULT WzAirshowControl::MakeDecisionLancasterTo5_4Split(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    if (!FliesTheSplit()) {
        return FormationDecision(air, sim, dt);
    }
    const double p = air.GetAttitude().p();
    switch (loopPhase) {
    case 0:
        loopPhase = CountDownOut(waitTime, dt) == KXTRUE ? 1 : 0;
        break;
    case 1:
        if (p > 80.0 * deg) {
            SplitLancaster(air);
        }
        break;
    case 2:
        loopPhase = RolledOnto(air, targetUp1) == KXTRUE ? 3 : 2;
        break;
    case 3:
        // The dive must first pass -55 deg. Without this phase the next test, above -50 deg, would
        // already hold at the top of the climb, where the pitch is near 80 deg.
        loopPhase = p < -55.0 * deg ? 4 : 3;
        break;
    case 4:
        loopPhase = p > -50.0 * deg ? 5 : 4;
        break;
    case 5:
        if (p > -5.0 * deg) {
            waitTime = 4.0;
            loopPhase = 6;
        }
        break;
    default:
        EndAfter(waitTime, dt);
        break;
    }
    return KXOK;
}

// Near the vertical: slot 6 takes slots 7 to 9 the other way, slots 4 and 5 close up into the
// delta; nothing is handed out without an air-show pilot in slot 6.
void WzAirshowControl::SplitLancaster(const WzAirplane &air)
{
    const KxAtt3 &att = air.GetAttitude();
    const double s = GetSpacing(air);
    // Both roll targets come from the leader's attitude at this moment, so they lie 180 deg apart:
    // from a bank of 0 the leader rolls to -90 deg and slot 6 to +90.
    targetUp1 = UpAtBank(att, att.b() - 90.0 * deg);
    // Set before the check on slot 6, so the leader goes on with its roll even when that slot has
    // no pilot.
    loopPhase = 2;
    WzAirshowControl *six = SlotAirshowAP(6);
    if (six == nullptr) {
        return;
    }
    six->targetUp1 = UpAtBank(att, att.b() + 90.0 * deg);
    six->loopG = loopG - 0.1;
    six->loopPhase = 2;
    const KxVec3 sixStation = SlotPosition(GetLancasterPosition, 6, s);
    for (int n = 7; n <= 9; ++n) {
        if (WzAirshowControl *w = SlotAirshowAP(n)) {
            w->SetLeader(slotAirplane[5]);
            // Table stations share one origin, so slot 6's own is subtracted to make them relative
            // to the new leader. With slot 6 at (0, -2, -20), a station of (-5, -3, -30) becomes
            // (-5, -1, -10).
            w->shouldBe = SlotPosition(GetLancasterPosition, n, s) - sixStation;
            w->loopPhase = 2;
        }
    }
    for (int n = 2; n <= 5; ++n) {
        if (WzAirshowControl *w = SlotAirshowAP(n)) {
            if (n >= 4) {
                // Slots 4 and 5 take the delta stations numbered 5 and 6.
                w->shouldBe = SlotPosition(GetDeltaPosition, n + 1, s);
            }
            // For slots 2 to 5 this phase does not end formation flying; it only lets slots 2 and
            // 3 join in with smoke.
            w->loopPhase = 2;
        }
    }
}

KXRESULT WzAirshowControl::ApplyControlLancasterTo5_4Split(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    WzAirplaneProperty &prop = air.Prop();
    if (!FliesTheSplit()) {
        const KXRESULT res = FormationControl(air, sim, dt);
        if (slot == 4 || slot == 5 || slot >= 7 || loopPhase > 1) {
            SetSmoke(air, true);
        }
        return res;
    }
    switch (loopPhase) {
    case 0:
        FlyLevel(air, sim);
        prop.BankController(0.0, 36.0 * deg);
        SetPower(air, 0.8);
        break;
    case 2:
        SetSmoke(air, true);
        prop.BankController(targetUp1, 20.0 * deg);
        prop.GController(1.0);
        prop.TurnOffSpeedController();
        SetPower(air, 0.8);
        break;
    case 5:
    case 6:
        ControlGForVerticalSpeed(air, sim, 0.0, loopG);
        prop.BankController(0.0, unlimited);
        prop.SetThrottle(0.8);
        break;
    default:
        // The pull grows by at most 0.5 over the present G until loopG caps it: at 1.0 it asks for
        // 1.5, and with a loopG of 4.0 at 3.8 it asks for 4.0.
        PullStraight(air, std::min(prop.GetG() + 0.5, loopG));
        prop.SetThrottle(0.8);
        break;
    }
    return KXOK;
}

// Champaign split (code 34): the leader's group fans out over the top, slots 6 and 7 lead
// slots 8 and 9 on into the dive and fan out there.

KXRESULT WzAirshowControl::MakeDecisionChampaignSplit(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    const double p = air.GetAttitude().p();
    const bool front = slot <= 5, pair = slot == 6 || slot == 7;
    // The same phase number means different things by group. In phase 2 slots 1 to 5 roll to their
    // targets while 6 and 7 keep pulling and 8 and 9 follow them; in phase 3 the front group pulls
    // over the top while the rear four roll.
    switch (burstPhase) {
    case 0:
        burstPhase = CountDownOut(waitTime, dt) == KXTRUE ? 1 : 0;
        if (slot != 1) {
            FormationDecision(air, sim, dt);
        }
        break;
    case 1:
        if (slot != 1) {
            FormationDecision(air, sim, dt);
        } else if (p > 80.0 * deg) {
            SplitChampaignFront(air);
        }
        break;
    case 2:
        if (front && RolledOnto(air, targetUp1) == KXTRUE) {
            burstPhase = 3;
        } else if (pair && p < -80.0 * deg) {
            SplitChampaignRear(air);
        } else if (!front && !pair) {
            FormationDecision(air, sim, dt);
        }
        break;
    case 3:
        if (front && p < 5.0 * deg) {
            waitTime = 45.0;
            burstPhase = 5;
        } else if (!front && RolledOnto(air, targetUp1) == KXTRUE) {
            burstPhase = 4;
        }
        break;
    case 4:
        if (p > -5.0 * deg) {
            waitTime = 5.0;
            burstPhase = 5;
        }
        break;
    default:
        if (CountDownOut(waitTime, dt) == KXTRUE) {
            // The first pilot whose count runs out ends the maneuver for the leader as well as for
            // itself.
            if (WzAirshowControl *lead = SlotAirshowAP(1)) {
                lead->accomplished = KXTRUE;
            }
            accomplished = KXTRUE;
        }
        break;
    }
    return KXOK;
}

// Near the vertical the leader's group rolls to its fan, slots 8 and 9 join slots 6 and 7.
void WzAirshowControl::SplitChampaignFront(const WzAirplane &air)
{
    const KxAtt3 &att = air.GetAttitude();
    const double s = GetSpacing(air);
    const double fanDeg[] = {30.0, -30.0, 60.0, -60.0};  // slots 2 to 5
    waitTime = 1.0;
    // The leader's target is its present up vector, so it holds its bank as the middle of the fan.
    targetUp1 = att.GetUpVector();
    for (int n = 2; n <= 7; ++n) {
        if (WzAirshowControl *w = SlotAirshowAP(n)) {
            if (n <= 5) {
                // Angles are added to the leader's bank: at 10 deg, slots 2 to 5 aim for 40, -20,
                // 70 and -50.
                w->targetUp1 = UpAtBank(att, att.b() + fanDeg[n - 2] * deg);
            }
            // Slots 6 and 7 get only the phase here, which takes them out of formation; their roll
            // targets follow in the dive.
            w->burstPhase = 2;
        }
    }
    if (WzAirshowControl *w = SlotAirshowAP(8)) {
        w->shouldBe = SlotPosition(GetChampaignPosition, 8, s) - SlotPosition(GetChampaignPosition, 6, s);
        w->SetLeader(slotAirplane[5]);
        w->burstPhase = 2;
    }
    if (WzAirshowControl *w = SlotAirshowAP(9)) {
        w->shouldBe = KxVec3(0.0, -0.2 * s, -2.0 * s);
        w->SetLeader(slotAirplane[6]);
        w->burstPhase = 2;
    }
    burstPhase = 2;
}

// In the dive slot 6 rolls 30 deg one way with slot 8 at 60, slot 7 the other way with slot 9.
void WzAirshowControl::SplitChampaignRear(const WzAirplane &air)
{
    const KxAtt3 &att = air.GetAttitude();
    const double side = slot == 6 ? 1.0 : -1.0;
    targetUp1 = UpAtBank(att, att.b() + side * 30.0 * deg);
    // Adding 2 pairs slot 6 with 8 and slot 7 with 9. The follower's target is built from its
    // leader's attitude, not its own.
    if (WzAirshowControl *w = SlotAirshowAP(slot + 2)) {
        w->targetUp1 = UpAtBank(att, att.b() + side * 60.0 * deg);
        w->burstPhase = 3;
    }
    burstPhase = 3;
}

KXRESULT WzAirshowControl::ApplyControlChampaignSplit(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    WzAirplaneProperty &prop = air.Prop();
    SetSmoke(air, true);
    const bool front = slot <= 5, pair = slot == 6 || slot == 7;
    // Must match the cases in which the decision method calls FormationDecision, or a pilot would
    // decide one way and steer another.
    const bool formation = (burstPhase <= 1 && slot != 1) || (burstPhase == 2 && !front && !pair);
    if (formation) {
        return FormationControl(air, sim, dt);
    }
    switch (burstPhase) {
    case 0:
        FlyLevel(air, sim);
        prop.BankController(0.0, unlimited);
        SetPower(air, 0.8);
        break;
    case 1:
        PullStraight(air, 4.0);
        prop.SetThrottle(0.8);
        break;
    case 2:
    case 3:
        // True for the front group in phase 2 and the rear in phase 3, the two cases that roll;
        // the other two pull straight.
        if (front == (burstPhase == 2)) {
            prop.BankController(targetUp1, unlimited);
            prop.GController(front ? 4.0 : 5.0);
            prop.TurnOffSpeedController();
            SetPower(air, front ? 0.8 : 0.6);
        } else {
            PullStraight(air, front ? 4.0 : 5.0);
            // The rear group cuts its power to 0.6 once its nose is below the horizon.
            SetPower(air, front || air.GetAttitude().p() > 0.0 ? 0.8 : 0.6);
        }
        break;
    case 4:
        PullStraight(air, 5.0);
        SetPower(air, 0.6);
        break;
    default:
        FlyLevel(air, sim);
        prop.BankController(0.0, unlimited);
        SetPower(air, 0.8);
        break;
    }
    return KXOK;
}

// Big battle to short diamond loop (code 37): the leader's loop, the wingmen moved from the
// big battle to the short diamond while the leader is upside down.

KXRESULT WzAirshowControl::MakeDecisionBigBattleToShortDiamondLoop(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    if (slot != 1) {
        return FormationDecision(air, sim, dt);
    }
    MakeDecisionLoop(air, sim, dt);
    const KxAtt3 &att = air.GetAttitude();
    // Past the vertical the bank flips beyond 90 deg, so while inverted the pitch falls from 90
    // through 0 to negative values. The thresholds in CloseToShortDiamond are met in that order.
    if (fabs(att.b()) > 90.0 * deg) {
        CloseToShortDiamond(air, att.p());
    }
    return KXOK;
}

void WzAirshowControl::CloseToShortDiamond(const WzAirplane &air, double pitch)
{
    const double s = GetSpacing(air), lx = shouldBe.x;
    // Yields a pilot the first time only and marks it with loopPhase 2. The caller runs on every
    // decision while inverted, and without the mark the transitions would be restarted each time.
    auto once = [this](int n) {
        WzAirshowControl *w = SlotAirshowAP(n);
        if (w == nullptr || w->loopPhase >= 2) {
            return static_cast<WzAirshowControl *>(nullptr);
        }
        w->loopPhase = 2;
        return w;
    };
    if (pitch < 85.0 * deg) {
        for (int n : {4, 7}) {
            if (WzAirshowControl *w = once(n)) {
                const KxVec3 p = SlotPosition(GetDiamond9Position, n, s);
                // Slots 4 and 7 first go to a point 2.0 below their final station, then rise into
                // it.
                SetTransitions(*w, {KxVec3(p.x, p.y - 2.0, p.z), p});
            }
        }
    }
    if (pitch < 70.0 * deg) {
        if (WzAirshowControl *w = once(6)) {
            w->shouldBe = SlotPosition(GetDiamond9Position, 6, s);
        }
        if (WzAirshowControl *w = once(8)) {
            const KxVec3 p = SlotPosition(GetDiamond9Position, 8, s);
            // Only x and y change at once; z keeps its old value until the transition brings slot
            // 8 to the full station.
            w->shouldBe.x = p.x;
            w->shouldBe.y = p.y - 2.0;
            SetTransitions(*w, {p});
        }
    }
    if (pitch < 0.0) {
        if (WzAirshowControl *w = once(9)) {
            const KxVec3 p = SlotPosition(GetDiamond9Position, 9, s);
            SetTransitions(*w, {KxVec3(0.5 * lx, p.y - 4.0, p.z), KxVec3(0.25 * lx, p.y - 4.0, p.z), p});
        }
    }
}

KXRESULT WzAirshowControl::ApplyControlBigBattleToShortDiamondLoop(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    const KXRESULT res = slot != 1 ? FormationControl(air, sim, dt) : ApplyControlLoop(air, sim, dt);
    // Comes after the control call, so it overrides the smoke setting the loop makes for the
    // leader.
    SetSmoke(air, true);
    return res;
}
