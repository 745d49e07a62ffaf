// The breaks, rolls and turns of the whole team: the level break (code 20), the pitch-up break
// (14), the formation break (28), the rolling combat pitch (13), the vixen break (35), the
// change-over turn (6) and the bonton roll (10).
#include <algorithm>
#include <cmath>

#include "airshow/wzairshowcontrol.h"
#include "base/kxtolerance.h"
#include "vehicle/wzairplaneproperty.h"
#include "world/wzairplane.h"

namespace {

using Self = WzAirshowControl;

// Splits the airplane categories into two groups for IsAgile. The formation break banks this group
// to 60 deg and the rest to 45 deg; a category not listed here falls into the slower group.
bool AgileCategory(const WzAirplane &air)
{
    switch (air.Prop().GetAirplaneCategory()) {
    case WZAIRPLANECATEGORY_AEROBATIC:
    case WZAIRPLANECATEGORY_FIGHTER:
    case WZAIRPLANECATEGORY_ATTACKER:
    case WZAIRPLANECATEGORY_TRAINER:
        return true;
    default:
        return false;
    }
}

}  // namespace

// The shared pieces of the breaks

bool WzAirshowControl::HalfRollSeen(double bank, double upper, double lower)
{
    // The sign of the bank is dropped, so rolls to either side count alike. rollCount serves as a
    // latch here: it goes from 0 to 0.5 when the bank first exceeds upper, and the answer turns
    // true once the bank has come back under lower. With limits of 135 and 90 deg, a bank running
    // 60, 140, 120, 85 gives true at 85, while the early 60 gives false. The latch is not cleared
    // here, so rollCount must be near zero when a new roll is to be watched.
    const double b = fabs(bank);
    if (rollCount < KxTolerance && b > upper) {
        rollCount = 0.5;
    }
    return rollCount > 0.49 && b < lower;
}

// Sets a fixed throttle and cancels the afterburner with it, so one lit in an earlier step does
// not stay on.
void WzAirshowControl::SetPower(WzAirplane &air, double throttle)
{
    air.Prop().SetThrottle(throttle);
    air.Prop().SetAfterburner(KXFALSE);
}

void WzAirshowControl::RollWithAileron(WzAirplane &air, double aileron)
{
    // The bank controller and a direct aileron value both act on the roll, so the controller is
    // released before the aileron is set.
    air.Prop().TurnOffBankController();
    air.Prop().SetAileron(aileron);
}

KXBOOL WzAirshowControl::IsAgile(const WzAirplane &air)
{
    return AgileCategory(air) ? KXTRUE : KXFALSE;
}

// The hand-over of the breaks in slot order: this airplane goes to phase 11 and passes the
// lead of the rest of the line to the next slot, which starts its own countdown of nextWait.
// At the end of the line the pitch-up break ends this airplane's figure, the others turn the
// whole team to phase 12 for a hold of 8 s.
void WzAirshowControl::HandOverBreak(double nextWait)
{
    // Set before the end of the line is looked at: the pitch-up break keeps 11 there, since its
    // later phases follow from the airplane's own attitude, while the other breaks go on to 12 in
    // the loop below.
    breakPhase = 11;
    const bool pitchUp = maneuver == MANEUVER_PITCHUPBREAK;
    // Slots count from 1 and the array from 0, so index slot is the airplane of the next slot. The
    // last slot gets nullptr without reading beyond numSlot, and an empty next slot ends the line
    // in the same way.
    WzAirplane *next = slot < numSlot ? slotAirplane[slot] : nullptr;
    if (next == nullptr) {
        if (pitchUp) {
            // Marks this airplane alone. Its countdown in phase 14 of the pitch-up break later
            // carries the flag to slot 1.
            accomplished = KXTRUE;
            return;
        }
        for (int n = 1; n <= numSlot; ++n) {
            if (WzAirshowControl *w = SlotAirshowAP(n)) {
                w->breakPhase = 12;
                w->holdTime = 8.0;
            }
        }
        return;
    }
    WzAirshowControl *pilot = GetAirshowAP(next);
    if (pilot == nullptr) {
        accomplished = pitchUp ? KXTRUE : accomplished;
        return;
    }
    // Phase 10 is the countdown state of the figures that use this hand-over; when it runs out,
    // the next airplane calls this method in its turn, and so the break travels down the line.
    pilot->breakPhase = 10;
    pilot->waitTime = nextWait;
    // Starts at slot + 2 because slot + 1 is the new leader itself. When slot 1 of five breaks,
    // slots 3, 4 and 5 are switched to slot 2.
    for (int k = slot + 2; k <= numSlot; ++k) {
        SwitchLeader(next, slotAirplane[k - 1]);
    }
}

// Level break (code 20)

KXRESULT WzAirshowControl::MakeDecisionLevelBreak(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    // Slots from 7 on never leave formation; ApplyControlLevelBreak makes the same test, and the
    // two must agree.
    if (slot >= 7) {
        return FormationDecision(air, sim, dt);
    }
    if (burstPhase == 0) {
        waitTime -= dt;
        // Follows the present altitude as long as the airplane is in phase 0, so the value freezes
        // at the start of the break and climb below is measured from there. StartLevelBreak
        // replaces it with the leader's altitude for the wingmen.
        refAltitude = air.GetPosition().y;
        if (slot != 1) {
            return FormationDecision(air, sim, dt);
        }
        // Slots 4 to 6 go when less than 0.5 is left on the leader's clock, slots 2 and 3 together
        // with the leader when it has run out. The first call repeats on several steps, which the
        // phase test in StartLevelBreak makes harmless.
        if (waitTime < 0.5) {
            StartLevelBreak(air, 4, 6);
        }
        if (waitTime < KxTolerance) {
            StartLevelBreak(air, 2, 3);
            burstPhase = 1;
        }
        return KXOK;
    }
    const KxAtt3 &att = air.GetAttitude();
    const double climb = air.GetPosition().y - refAltitude;
    KxVec3 vel;
    air.Prop().GetVelocity(vel);
    // The leader pulls up in phase 1 until it has gained 60 m or climbs fast enough, rolls in
    // phase 2 until HalfRollSeen reports it past inverted and back under 90 deg, then holds level
    // for 8 s. EndAfter is reached from this branch alone, so the length of the figure hangs on
    // slot 1.
    if (slot == 1) {
        if (burstPhase == 1 && (climb > 60.0 || vel.y > 19.614)) {
            burstPhase = 2;
        } else if (burstPhase == 2 && HalfRollSeen(att.b(), 135.0 * deg, 90.0 * deg)) {
            waitTime = 8.0;
            burstPhase = 3;
        } else if (burstPhase == 3) {
            EndAfter(waitTime, dt);
        }
    } else if (slot <= 4) {
        // Slots 2 to 4 begin with the roll, so they have one phase fewer than the others and are
        // finished at phase 2.
        if (burstPhase == 1 && HalfRollSeen(att.b(), 135.0 * deg, 90.0 * deg)) {
            burstPhase = 2;
        }
    } else if (burstPhase == 1 && climb > 30.0) {
        // Slots 5 and 6 first climb 30 m above the leader's starting altitude and then roll. The
        // lower limit of 10 deg lets the roll run on until the wings are nearly level, where the
        // other slots stop at 90 deg.
        burstPhase = 2;
    } else if (burstPhase == 2 && HalfRollSeen(att.b(), 135.0 * deg, 10.0 * deg)) {
        burstPhase = 3;
    }
    return KXOK;
}

// Slots first to last still in phase 0 start the break at the leader's altitude.
void WzAirshowControl::StartLevelBreak(const WzAirplane &air, int first, int last)
{
    for (int n = first; n <= last; ++n) {
        WzAirshowControl *w = SlotAirshowAP(n);
        // The phase test keeps a slot that is already breaking from being set back to phase 1 and
        // from getting a new reference altitude.
        if (w != nullptr && w->burstPhase == 0) {
            w->burstPhase = 1;
            w->refAltitude = air.GetPosition().y;
        }
    }
}

KXRESULT WzAirshowControl::ApplyControlLevelBreak(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    WzAirplaneProperty &prop = air.Prop();
    if (slot >= 7) {
        return FormationControl(air, sim, dt);
    }
    if (burstPhase == 0) {
        waitTime -= dt;
        if (slot != 1) {
            return FormationControl(air, sim, dt);
        }
        FlyLevel(air, sim);
        prop.BankController(0.0, unlimited);
        SetPower(air, 0.8);
        SetSmoke(air, true);
        return KXOK;
    }
    // The sign of bank and aileron that takes a wingman to its own side: plus for slots 2 and 5,
    // minus for the others. The leader does not use it.
    const double side = slot == 2 || slot == 5 ? 1.0 : -1.0, bank = air.GetAttitude().b();
    // True when this slot has finished its roll, which is phase 2 for slots 2 to 4 and phase 3 for
    // slots 1, 5 and 6. Changing the number of phases in MakeDecisionLevelBreak means changing
    // this line too.
    const bool last = (slot == 1 && burstPhase == 3) || (2 <= slot && slot <= 4 && burstPhase == 2) || burstPhase == 3;
    if (last) {
        FlyLevel(air, sim);
        // Slots 2 and 3 keep 30 deg of bank to opposite sides and go on drawing apart; the others
        // fly out with level wings.
        prop.BankController(slot == 2 || slot == 3 ? side * 30.0 * deg : 0.0, unlimited);
    } else if (slot == 1) {
        prop.GController(burstPhase == 1 ? 4.0 : 1.0);
        if (burstPhase == 1) {
            prop.BankController(0.0, unlimited);
        } else {
            RollWithAileron(air, -0.5);
        }
    } else if (slot <= 3) {
        RollWithAileron(air, 0.8 * side);
        // Lift is used only while the bank lies on the airplane's own side. Slot 2 at 60 deg gets
        // 1 G; past inverted its bank reads negative, for example -60 deg, and the G goes to 0, so
        // lift does not draw it back toward the team.
        prop.GController(sin(bank) * side > 0.0 ? 1.0 : 0.0);
    } else if (slot == 4) {
        prop.GController(0.0);
        RollWithAileron(air, 0.5);
    } else if (burstPhase == 1) {
        prop.BankController(side * 45.0 * deg, unlimited);
        prop.GController(4.0);
    } else {
        RollWithAileron(air, 0.8 * side);
    }
    // Released while the wingmen break, so that the fixed throttle set below governs their power.
    if (slot != 1 && !last) {
        prop.TurnOffSpeedController();
    }
    SetPower(air, 0.8);
    SetSmoke(air, true);
    return KXOK;
}

// Pitch-up break (code 14)

KXRESULT WzAirshowControl::MakeDecisionPitchUpBreak(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    KxVec3 vel;
    air.Prop().GetVelocity(vel);
    const double altitude = air.GetPosition().y;
    // The leader has nobody to hand it the break, so it enters the countdown by itself. The other
    // slots stay in phase 0 until HandOverBreak reaches them.
    if (breakPhase == 0 && slot == 1) {
        breakPhase = 10;
    }
    switch (breakPhase) {
    case 0:
        return FormationDecision(air, sim, dt);
    case 10:
        if (CountDownOut(waitTime, dt) == KXTRUE) {
            // Each following airplane gets a countdown of 1.6 s from this moment, so the pull-ups
            // come 1.6 s apart down the line. The reference altitude for the climb test of phase
            // 11 is taken at the same moment.
            HandOverBreak(1.6);
            refAltitude = altitude;
        }
        break;
    case 11:
        // Any one of steep pitch, 30 m gained or a climb of 15 m/s is enough to start the roll, so
        // an airplane that is slow to raise its nose still gets on.
        if (air.GetAttitude().p() > 45.0 * deg || altitude > refAltitude + 30.0 || vel.y > 15.0) {
            rollCount = 0.0;
            breakPhase = 12;
        }
        break;
    case 12:
        breakPhase = fabs(air.GetAttitude().b()) > 135.0 * deg ? 13 : 12;
        break;
    case 13:
        // A negative vertical speed shows that the airplane is over the top; the 3 s of the
        // closing turn start here.
        if (vel.y < 0.0) {
            holdTime = 3.0;
            breakPhase = 14;
        }
        break;
    default:
        // The countdown stands first in the condition so that it runs on every step, whatever
        // accomplished says. That flag is set by HandOverBreak at the end of the line, so slot 1
        // is told only after the last airplane has held its turn.
        if (CountDownOut(holdTime, dt) == KXTRUE && accomplished == KXTRUE) {
            if (WzAirshowControl *lead = SlotAirshowAP(1)) {
                lead->accomplished = KXTRUE;
            }
        }
        break;
    }
    return KXOK;
}

KXRESULT WzAirshowControl::ApplyControlPitchUpBreak(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    WzAirplaneProperty &prop = air.Prop();
    SetSmoke(air, true);
    if (breakPhase == 0 && slot != 1) {
        return FormationControl(air, sim, dt);
    }
    SetPower(air, 0.6);
    const double b = fabs(air.GetAttitude().b());
    switch (breakPhase) {
    case 11:
        PullStraight(air, 5.0);
        break;
    case 12:
        // Pulls while the bank is under 90 deg and unloads beyond it: at 60 deg the G is 4, at 120
        // deg it is 0, so the airplane does not pull itself toward the ground while it rolls on to
        // 135 deg.
        prop.GController(b < 90.0 * deg ? 4.0 : 0.0);
        RollWithAileron(air, -0.9);
        break;
    case 13:
        prop.BankController(90.0 * deg, unlimited);
        prop.GController(4.0);
        break;
    case 14:
        prop.BankController(70.0 * deg, unlimited);
        FlyLevel(air, sim);
        break;
    default:
        // Flown by the leader and by a following slot during their countdown in phase 10: straight
        // and level, no longer in formation.
        FlyLevel(air, sim);
        prop.BankController(0.0, unlimited);
        break;
    }
    return KXOK;
}

// Formation break (code 28) and rolling combat pitch (code 13)

KXRESULT WzAirshowControl::MakeDecisionFormationBreak(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    // Taken on the first step while still near zero, so each airplane keeps its own entry speed
    // and the speed controller holds it through the turn.
    if (refSpeed < KxTolerance) {
        refSpeed = air.Prop().GetVelocity();
    }
    if (breakPhase == 0) {
        if (slot != 1) {
            return FormationDecision(air, sim, dt);
        }
        // The leader's first wait leads into a second one of 1 s in phase 10 before it turns. With
        // 0.01 s left and a step of 0.02 s the difference is negative, and the new countdown
        // begins in this step.
        if (waitTime - dt >= 0.0) {
            waitTime -= dt;
        } else {
            waitTime = 1.0;
            breakPhase = 10;
        }
        return KXOK;
    }
    BreakLineDecision(2.0, dt);
    return KXOK;
}

// Phases 10 to 12 of the formation break and the rolling combat pitch: the countdown to the
// hand-over, then the hold that ends the figure.
void WzAirshowControl::BreakLineDecision(double nextWait, const double &dt)
{
    // Phase 11 has no branch: an airplane that has broken stays in its turn until the last slot's
    // HandOverBreak lifts the team to phase 12.
    if (breakPhase == 10) {
        waitTime -= dt;
        if (waitTime < 0.0) {
            HandOverBreak(nextWait);
        }
    } else if (breakPhase == 12) {
        EndAfter(holdTime, dt);
    }
}

KXRESULT WzAirshowControl::ApplyControlFormationBreak(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    WzAirplaneProperty &prop = air.Prop();
    SetSmoke(air, true);
    if (breakPhase == 0 && slot != 1) {
        return FormationControl(air, sim, dt);
    }
    // Zero before phase 11, so the countdown is flown wings level. Afterwards turnDirection picks
    // the side: -1 gives an agile airplane -60 deg, another one -45 deg.
    const double bank = breakPhase >= 11 ? M_PI * turnDirection / (IsAgile(air) == KXTRUE ? 3.0 : 4.0) : 0.0;
    prop.BankController(bank, unlimited);
    prop.SpeedController(refSpeed);
    FlyLevel(air, sim);
    return KXOK;
}

KXRESULT WzAirshowControl::MakeDecisionRollingCombatPitch(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    if (breakPhase == 0) {
        if (slot != 1) {
            return FormationDecision(air, sim, dt);
        }
        TimerRunning(waitTime, dt);
        const KxAtt3 &att = air.GetAttitude();
        // Phase 0 is left on attitude, not on the timer. The controls aim for 10 deg of pitch and
        // -10 deg of bank, and 5 deg of each shows that the climbing turn has set in.
        if (att.p() > 5.0 * deg && fabs(att.b()) > 5.0 * deg) {
            breakPhase = 10;
        }
        return KXOK;
    }
    BreakLineDecision(1.0, dt);
    return KXOK;
}

KXRESULT WzAirshowControl::ApplyControlRollingCombatPitch(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    WzAirplaneProperty &prop = air.Prop();
    SetSmoke(air, true);
    if (breakPhase == 0 && slot != 1) {
        return FormationControl(air, sim, dt);
    }
    if (breakPhase <= 10) {
        prop.PitchController(10.0 * deg);
        prop.BankController(-10.0 * deg, 30.0 * deg);
    } else {
        // Here rollCount holds the greatest bank reached, in radians, not the latch value of
        // HalfRollSeen. Once it has passed 160 deg it stays there; a test of the present bank
        // would start the roll again as the airplane comes back to 70 deg.
        rollCount = std::max(rollCount, fabs(air.GetAttitude().b()));
        if (rollCount < 160.0 * deg) {
            const double rate = prop.GetMaxRollRate();
            // Scales the aileron to the airplane: a maximum roll rate of 2 pi gives -0.5, while pi
            // / 2 would give -2 and is held at -1. A rate near zero takes full aileron without the
            // division.
            RollWithAileron(air, rate > KxTolerance ? std::max(-M_PI / rate, -1.0) : -1.0);
            prop.GController(1.0);
        } else {
            prop.BankController(70.0 * deg, 180.0 * deg);
            FlyLevel(air, sim);
        }
    }
    prop.TurnOffSpeedController();
    SetPower(air, 0.9);
    return KXOK;
}

// Vixen break (code 35): the leader's loop with the team in formation, then slots 1 to 7 each
// on a line of its own.

namespace {

// Indexed by slot - 1. The pitch table is shorter, because slots 6 and 7 take the level branch in
// ApplyControlVixenBreak and must not index it.
const double vixenBankDeg[] = {0.0, 30.0, -30.0, 60.0, -60.0, 70.0, -70.0};  // slots 1 to 7
const double vixenPitchDeg[] = {45.0, 30.0, 30.0, 15.0, 15.0};               // slots 1 to 5; 6 and 7 level

}  // namespace

KXRESULT WzAirshowControl::MakeDecisionVixenBreak(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    if (loopPhase < 3) {
        if (slot != 1) {
            // loopPhase of a wingman is not advanced here, so it stays in formation until the
            // leader sets phase 4.
            FormationDecision(air, sim, dt);
            return KXOK;
        }
        MakeDecisionLoop(air, sim, dt);
        // Checked right after the loop's own decision, so that the 5 s of level flight are set in
        // the same step in which the loop ends.
        if (loopPhase == 3) {
            waitTime = 5.0;
        }
    } else if (loopPhase == 3) {
        if (CountDownOut(waitTime, dt) == KXTRUE) {
            // Starts slot 1 along with the wingmen. Slots from 8 on are left out and keep flying
            // formation.
            for (int n = 1; n <= 7; ++n) {
                if (WzAirshowControl *w = SlotAirshowAP(n)) {
                    w->loopPhase = 4;
                    w->waitTime = 2.5;
                }
            }
        }
    } else if (loopPhase == 4) {
        if (CountDownOut(waitTime, dt) == KXTRUE) {
            waitTime = 8.0;
            loopPhase = 5;
        }
    } else {
        EndAfter(waitTime, dt);
    }
    return KXOK;
}

KXRESULT WzAirshowControl::ApplyControlVixenBreak(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    WzAirplaneProperty &prop = air.Prop();
    if (slot != 1 && (loopPhase < 4 || slot > 7)) {
        FormationControl(air, sim, dt);
        return KXOK;
    }
    if (loopPhase < 3) {
        return ApplyControlLoop(air, sim, dt);
    }
    if (loopPhase == 3) {
        FlyLevel(air, sim);
        prop.BankController(0.0, unlimited);
        prop.SetThrottle(0.9);
        return KXOK;
    }
    const int n = std::clamp(slot, 1, 7);
    // The bank lasts for phase 4 alone, 2.5 s, and gives each slot its heading; in phase 5 the
    // wings come level and the pitch carries on along that line.
    prop.BankController(loopPhase == 4 ? vixenBankDeg[n - 1] * deg : 0.0, unlimited);
    if (n >= 6) {
        ControlGForVerticalSpeed(air, sim, 0.0, 5.0);
    } else {
        prop.PitchController(vixenPitchDeg[n - 1] * deg);
    }
    prop.SetThrottle(1.0);
    return KXOK;
}

// Change-over turn (code 6)

KXRESULT WzAirshowControl::MakeDecisionChangeOverTurn(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    if (slot != 1) {
        FormationDecision(air, sim, dt);
        return KXOK;
    }
    const double r = air.GetRadiusFromCollision();
    switch (changeOverPhase) {
    case 0:
        if (StartChangeOver(air, dt)) {
            // Moves the wingmen sideways into a flat row at the start of the turn; y and z are
            // left for the half-way point. With a radius of 10 m, slot 5 goes to x = -20 and slot
            // 4 directly in line with the leader.
            const double across[] = {-1.0, 1.0, 0.0, -2.0, 2.0};  // slots 2 to 6, in radii
            for (int n = 2; n <= 6; ++n) {
                if (WzAirshowControl *w = SlotAirshowAP(n)) {
                    w->changeOverPhase = 1;
                    w->shouldBe.x = r * across[n - 2];
                }
            }
        }
        break;
    case 1:
        // A negative cosine means more than 90 deg away from the entry heading, for turns to
        // either side and across the wrap of the angle. Phase 2 must wait for this, since the
        // closing test in EndChangeOverTurn would already hold at the entry.
        if (cos(air.GetAttitude().h() - changeOverHeading) < 0.0) {
            changeOverPhase = 2;
            waitTime = 8.0;
            const double t[] = {-1.0, -1.0, -2.0, -2.0, -2.0};  // slots 2 to 6
            for (int n = 2; n <= 6; ++n) {
                if (WzFormation *w = SlotFormationAP(n)) {
                    // Slots 2 and 3 drop 2 m and one radius back, slots 4 to 6 drop 4 m and two
                    // radii, which turns the row into a wedge.
                    w->shouldBe.y = 2.0 * t[n - 2];
                    w->shouldBe.z = r * t[n - 2];
                }
            }
        }
        break;
    case 2:
        EndChangeOverTurn(air, 3);
        break;
    default:
        EndAfter(waitTime, dt);
        break;
    }
    return KXOK;
}

// Phase 0 of the leader's full turns: the altitude and heading of the entry on the first step,
// then the wait; true when the turn starts (phase 1 with 5 s and the entry speed).
bool WzAirshowControl::StartChangeOver(const WzAirplane &air, const double &dt)
{
    // A stored altitude near zero means that nothing has been recorded yet. The values come from
    // the first step, so the turn is measured from the heading before the wait.
    if (changeOverAltitude < KxTolerance) {
        changeOverAltitude = air.GetPosition().y;
        changeOverHeading = air.GetAttitude().h();
    }
    if (CountDownOut(waitTime, dt) != KXTRUE) {
        return false;
    }
    changeOverPhase = 1;
    waitTime = 5.0;
    changeOverSpeed = air.Prop().GetVelocity();
    return true;
}

// Back within 5 deg of the entry heading: the closing phase with 5 s of level flight.
void WzAirshowControl::EndChangeOverTurn(const WzAirplane &air, int closingPhase)
{
    // Comparing cosines avoids the wrap at a full circle: an entry heading of 2 deg and a present
    // one of 358 deg differ by 4 deg and end the turn.
    if (cos(air.GetAttitude().h() - changeOverHeading) > cos(5.0 * deg)) {
        changeOverPhase = closingPhase;
        waitTime = 5.0;
    }
}

// The leader of the full turns: wings level at the entry and after the turn, the set bank in
// it, always at the entry altitude.
void WzAirshowControl::ChangeOverLeaderControl(WzAirplane &air, WzSimulationLookup &sim, bool turning)
{
    WzAirplaneProperty &prop = air.Prop();
    SetSmoke(air, false);
    if (turning) {
        prop.BankController(turnDirection * changeOverBank, 30.0 * deg);
        prop.SpeedController(changeOverSpeed);
    } else {
        prop.BankController(0.0, 180.0 / 7.0 * deg);
        prop.SetThrottle(0.6);
    }
    ControlGForAltitude(air, sim, changeOverAltitude, 0.0, 3.0);
}

KXRESULT WzAirshowControl::ApplyControlChangeOverTurn(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    if (slot != 1) {
        FormationControl(air, sim, dt);
        // Phase 1 is given to slots 2 to 6 at the start of the turn, so they begin to smoke
        // together; the leader's own control keeps its smoke off.
        if (changeOverPhase > 0) {
            SetSmoke(air, true);
        }
        return KXOK;
    }
    ChangeOverLeaderControl(air, sim, changeOverPhase == 1 || changeOverPhase == 2);
    return KXOK;
}

// Bonton roll (code 10)

KXRESULT WzAirshowControl::MakeDecisionBontonRoll(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    const double b = fabs(air.GetAttitude().b());
    switch (rollPhase) {
    case 0:
        if (slot != 1) {
            FormationDecision(air, sim, dt);
        } else if (TimerRunning(waitTime, dt) != KXTRUE) {
            // Slots 1 to 6 enter the roll in the same step, which keeps them together. Higher
            // slots remain in phase 0 and in formation.
            for (int n = 1; n <= 6; ++n) {
                if (WzAirshowControl *w = n == 1 ? this : SlotAirshowAP(n)) {
                    w->rollPhase = 1;
                }
            }
        }
        break;
    case 1:
        rollCount = std::max(rollCount, b);
        // The greatest bank shows that the airplane has been nearly inverted, and the present bank
        // under 90 deg that it is coming upright. Without the first test the roll would end as
        // soon as it began.
        if (rollCount > 135.0 * deg && b < 90.0 * deg) {
            rollPhase = 2;
        }
        break;
    case 2:
        // A wingman waits for the leader to settle, not for itself, since it takes up formation on
        // the leader again in phase 3.
        if (LevelAndSteady(slot == 1 ? &air : GetLeader(sim))) {
            holdTime = 3.0;
            rollPhase = 3;
        }
        break;
    default:
        EndAfter(holdTime, dt);
        if (slot != 1) {
            FormationDecision(air, sim, dt);
        }
        break;
    }
    return KXOK;
}

KXRESULT WzAirshowControl::ApplyControlBontonRoll(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    WzAirplaneProperty &prop = air.Prop();
    const WzAirplane *leader = slot != 1 ? GetLeader(sim) : nullptr;
    if (rollPhase == 1) {
        RollWithAileron(air, turnDirection >= 0.0 ? 0.5 : -0.5);
    } else if (slot != 1 && rollPhase != 2) {
        return FormationControl(air, sim, dt);
    } else {
        FlyLevel(air, sim);
        prop.BankController(0.0, 36.0 * deg);
        if (slot == 1) {
            SetPower(air, 0.5);
        }
    }
    // Reached by wingmen in phases 1 and 2, when FormationControl does not run and would not keep
    // them at the leader's speed.
    if (leader != nullptr) {
        prop.SpeedController(leader->Prop().GetVelocity());
    }
    return KXOK;
}
