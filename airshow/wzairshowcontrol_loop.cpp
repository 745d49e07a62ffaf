// The loops and turns of the air-show pilot: the loop (with the delta loop and bonton and the
// line-abreast loop), the 360-degree turn and the Cuban eight.
#include <algorithm>
#include <cmath>

#include "airshow/wzairshowcontrol.h"
#include "base/kxtolerance.h"
#include "vehicle/wzairplaneproperty.h"
#include "world/wzairplane.h"

namespace {

// The steepest bank at which four fifths of the lift the wing gives at half its highest
// angle of attack (of the elevator and of the wing) carry the airplane level at its present
// speed: the G controller does not reach the higher angles in a sustained turn, and the rest
// wins back the height lost rolling in. 0 when the wing cannot carry it even wings level.
double HoldableBank(const WzAirplane &air)
{
    const WzAirplaneProperty &prop = air.Prop();
    const double weight = prop.GetTotalWeight() * 9.807;  // N
    const double lift = 0.8 * prop.GetLift(0.5 * std::min(prop.GetCriticalAOA(), prop.GetMaxInputAoa()), prop.GetVelocity());
    return lift > weight && weight > 0.0 ? acos(weight / lift) : 0.0;
}

}  // namespace

// Loop (codes 3, 9, 29)

// Whether this object flies the loop itself or keeps station: in the delta loop and bonton a
// wingman joins at the bonton roll, in the line-abreast loop only the leader loops.
bool WzAirshowControl::LoopsItself(void) const
{
    if (maneuver == MANEUVER_DELTALOOPANDBONTON) {
        return slot == 1 || loopPhase > 10;
    }
    return maneuver != MANEUVER_LINEABREASTLOOP || slot == 1;
}

KXRESULT WzAirshowControl::MakeDecisionLoop(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    if (!LoopsItself()) {
        return FormationDecision(air, sim, dt);
    }
    const KxAtt3 &att = air.GetAttitude();
    const double altitude = air.GetPosition().y;
    switch (loopPhase) {
    case 0:
        if (TimerRunning(waitTime, dt) != KXTRUE && fabs(att.p()) < 3.0 * deg && fabs(att.b()) < 0.8 * deg) {
            refAltitude = altitude;
            RecordProfile(loopAltitude, 0, numAltitudeStep - 1, altitude);
            loopPhase = 1;
        }
        break;
    case 1:
        LoopRecordAndSpread(air);
        if (att.p() < -80.0 * deg) {
            loopPhase = 2;
        }
        break;
    case 2:
        if (att.p() > -2.0 * deg) {
            if (maneuver == MANEUVER_DELTALOOPANDBONTON) {
                loopPhase = 10;
            } else {
                holdTime = 6.0;
                loopPhase = 3;
            }
        }
        break;
    case 3:
        EndAfterHold(dt);
        break;
    case 10:
        if (fabs(VerticalSpeed(air)) < 1.0 && TeamFliesLevel()) {
            loopPhase = 11;
            for (int n = 1; n <= 6; ++n) {
                WzAirshowControl *w = SlotAirshowAP(n);
                if (w != nullptr && w->maneuver == MANEUVER_DELTALOOPANDBONTON) {
                    w->loopPhase = 11;
                }
            }
        }
        break;
    case 11:
        if (fabs(att.b()) > 135.0 * deg && rollCount < KxTolerance) {
            rollCount = 90.0 * deg;  // the bonton roll has passed inverted
        } else if (fabs(att.b()) < 90.0 * deg && rollCount > KxTolerance) {
            holdTime = 4.0;
            loopPhase = 12;
        }
        break;
    case 12:
        EndAfter(holdTime, dt);
        if (LevelAndSteady(GetLeader(sim))) {
            return FormationDecision(air, sim, dt);
        }
        break;
    default:
        break;
    }
    return KXOK;
}

// None of the team's airplanes of slots 1 to 6 climbs or sinks faster than 1 m/s.
bool WzAirshowControl::TeamFliesLevel(void) const
{
    for (int n = 1; n <= 6; ++n) {
        if (slotAirplane[n - 1] != nullptr && fabs(VerticalSpeed(*slotAirplane[n - 1])) > 1.0) {
            return false;
        }
    }
    return true;
}

// The first half of the loop records the altitude at every 10 deg of the loop angle, so that
// the second half can fly the mirror image; on the way down the delta spreads (code 9) or the
// line abreast closes into a delta (code 29).
void WzAirshowControl::LoopRecordAndSpread(WzAirplane &air)
{
    const KxAtt3 &att = air.GetAttitude();
    const double p = att.p(), altitude = air.GetPosition().y, s = GetSpacing(air);
    const bool inverted = fabs(att.b()) > 90.0 * deg;
    if (p > 0.0) {
        const int k = (int)(p / (10.0 * deg));
        if (!inverted) {
            RecordProfile(loopAltitude, k, 8, altitude);
        } else {
            RecordProfile(loopAltitude, std::max(17 - k, 9), numAltitudeStep - 1, altitude);
        }
    }
    if (maneuver == MANEUVER_DELTALOOPANDBONTON && inverted && p < 0.0) {
        for (int n = 2; n <= 6; ++n) {
            if (WzAirshowControl *w = SlotAirshowAP(n)) {
                const double f = n <= 3 ? 1.0 - 2.0 * (10.0 * deg + p) / (60.0 * deg) : 1.0 - 2.0 * p / (70.0 * deg);
                GetDeltaPosition(w->shouldBe, n, s);
                w->shouldBe *= f;
            }
        }
    }
    if (maneuver == MANEUVER_LINEABREASTLOOP && inverted) {
        WzAirshowControl *w4 = SlotAirshowAP(4);
        if (p < 0.0 && w4 != nullptr && w4->loopPhase == 0) {
            KxVec3 delta4;
            GetDeltaPosition(delta4, 4, s);
            w4->shouldBe = KxVec3(delta4.x, 2.0 * delta4.y, delta4.z);
            w4->AddTransition(delta4);
            w4->loopPhase = 1;
        }
        if (p < -45.0 * deg) {
            for (int n = 2; n <= 3; ++n) {
                if (WzAirshowControl *w = SlotAirshowAP(n)) {
                    GetDeltaPosition(w->shouldBe, n, s);
                }
            }
        }
    }
}

KXRESULT WzAirshowControl::ApplyControlLoop(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    if (!LoopsItself()) {
        return FormationControl(air, sim, dt);
    }
    WzAirplaneProperty &prop = air.Prop();
    const double b = fabs(air.GetAttitude().b());
    WzAirplane *leader = GetLeader(sim);
    const bool wingman = slot != 1 && leader != nullptr;
    switch (loopPhase) {
    case 1:
    case 2:
        LoopPullControl(air);
        break;
    case 3:
    case 10:
        FlyLevel(air, sim);
        prop.BankController(0.0, unlimited);
        prop.SetThrottle(loopThrottle);
        break;
    case 11:
        prop.GController(b < 45.0 * deg ? 1.2 : (b > 135.0 * deg ? -0.8 : 0.0));
        prop.TurnOffBankController();
        prop.SetAileron(-0.7);
        if (wingman) {
            prop.SpeedController(leader->Prop().GetVelocity());
        }
        break;
    case 12:
        if (LevelAndSteady(leader)) {
            SetSmoke(air, holdTime > KxTolerance);
            return FormationControl(air, sim, dt);
        }
        FlyLevel(air, sim);
        prop.BankController(0.0, 60.0 * deg);
        prop.SetThrottle(loopThrottle);
        if (wingman) {
            prop.SpeedController(leader->Prop().GetVelocity());
        }
        break;
    default:
        FlyLevel(air, sim);
        prop.BankController(0.0, 36.0 * deg);
        prop.SetThrottle(loopThrottle);
        prop.SetAfterburner(KXFALSE);
        break;
    }
    SetSmoke(air, (loopPhase != 3 && loopPhase != 12) || holdTime > KxTolerance);
    return KXOK;
}

// The pull of the loop: up to the top at loopG, coming down on the altitudes of the way up.
void WzAirshowControl::LoopPullControl(WzAirplane &air)
{
    WzAirplaneProperty &prop = air.Prop();
    const KxAtt3 &att = air.GetAttitude();
    const double p = att.p();
    prop.TurnOffBankController();
    prop.SetAileron(0.0);
    if (p > 0.0) {
        prop.SetThrottle(loopThrottle);
        prop.GController(std::min(loopG, prop.GetG() + 0.5));
    } else if (VerticalSpeed(air) < 0.0) {
        const double loopAngle = fabs(att.b()) <= 90.0 * deg ? -p : p + M_PI;
        const double m = ProfileAltitude(loopAltitude, loopAngle) - air.GetPosition().y;
        prop.GController(loopG + std::clamp(m / 5.0, -0.5, 3.0));
        prop.SetThrottle(std::clamp(0.5 - m / 50.0, 0.1, 0.9));
    } else {
        prop.GController(loopG);
        prop.SetThrottle(loopThrottle);
    }
}

// 360-degree turn (code 4)

KXRESULT WzAirshowControl::MakeDecision360Turn(WzAirplane &air, WzSimulationLookup &, const double &dt)
{
    const KxAtt3 &att = air.GetAttitude();
    if (turnSpeed < KxTolerance) {
        turnSpeed = air.Prop().GetVelocity();
    }
    const double fromEntry = cos(att.h() - turnEntryHeading);
    switch (turnPhase) {
    case 0:
        if (TimerRunning(waitTime, dt) != KXTRUE && fabs(att.p()) < 3.0 * deg && fabs(att.b()) < 3.0 * deg) {
            turnEntryHeading = att.h();
            refAltitude = air.GetPosition().y;
            turnPhase = 1;
        }
        break;
    case 1:
        if (fromEntry < -0.984807753) {  // more than 170 deg round
            turnPhase = 2;
        }
        break;
    case 2:
        if (fromEntry > 0.965925826) {  // within 15 deg of the entry heading
            turnPhase = 3;
            holdTime = 6.0;
            if (loopAfterTurn == KXTRUE) {
                InitializeParameter();
                maneuver = MANEUVER_LOOP;
                refAltitude = 0.0;
                waitTime = 2.0;
                air.Prop().TurnOffSpeedController();
            }
        }
        break;
    case 3:
        EndAfterHold(dt);
        break;
    default:
        break;
    }
    return KXOK;
}

KXRESULT WzAirshowControl::ApplyControl360Turn(WzAirplane &air, WzSimulationLookup &sim, const double &)
{
    WzAirplaneProperty &prop = air.Prop();
    const KxAtt3 &att = air.GetAttitude();
    prop.SpeedController(turnSpeed);
    switch (turnPhase) {
    case 1:
    case 2:
        // No steeper than the wing can hold level: a steeper turn would sink into the ground
        prop.BankController(turnDirection * std::min(turnBank, HoldableBank(air)), unlimited);
        ControlGForAltitude(air, sim, refAltitude, 0.0, 9.0);
        break;
    case 3:
        // Rolling out onto the entry heading; a positive bank turns the heading up
        prop.BankController(std::clamp(3.0 * asin(sin(turnEntryHeading - att.h())), -turnBank, turnBank), unlimited);
        ControlGForAltitude(air, sim, refAltitude, 0.0, 9.0);
        break;
    default:
        FlyLevel(air, sim);
        prop.BankController(0.0, unlimited);
        break;
    }
    SetSmoke(air, turnPhase != 3 || holdTime > KxTolerance);
    return KXOK;
}

// Cuban eight (code 8): two five-eighths loops, each with rolls on the 35 deg down line;
// phases 11 to 20 repeat phases 1 to 10.

KXRESULT WzAirshowControl::MakeDecisionCubanEight(WzAirplane &air, WzSimulationLookup &, const double &dt)
{
    const KxAtt3 &att = air.GetAttitude();
    const double p = att.p(), b = fabs(att.b());
    if (loopPhase == 0) {
        if (CountDownOut(waitTime, dt) == KXTRUE) {
            refAltitude = air.GetPosition().y;
            loopAltitude[0] = air.Prop().GetVelocity();  // the entry speed
            loopPhase = 1;
        }
        return KXOK;
    }
    if (loopPhase == 21) {
        if (p > -2.0 * deg) {
            waitTime = 5.0;
            loopPhase = 22;
        }
        return KXOK;
    }
    if (loopPhase == 22) {
        EndAfter(waitTime, dt);
        return KXOK;
    }
    const int half = loopPhase > 10 ? 10 : 0;
    switch (loopPhase - half) {
    case 1:
        loopPhase += (p > 88.0 * deg || b > 90.0 * deg) ? 1 : 0;
        break;
    case 2:
        loopPhase += p < 0.0 ? 1 : 0;
        break;
    case 3:
        loopPhase += p < -35.0 * deg ? 1 : 0;
        break;
    case 4:
        loopPhase += b < 5.0 * deg ? 1 : 0;
        break;
    case 5:
        loopPhase += b > 175.0 * deg ? 1 : 0;
        break;
    case 6:
        loopPhase += b < 45.0 * deg ? 4 : 0;
        break;
    case 10:
        loopPhase += p > -2.0 * deg ? 1 : 0;
        break;
    default:
        break;
    }
    return KXOK;
}

KXRESULT WzAirshowControl::ApplyControlCubanEight(WzAirplane &air, WzSimulationLookup &sim, const double &)
{
    WzAirplaneProperty &prop = air.Prop();
    const double entrySpeed = loopAltitude[0];
    const int stage = loopPhase > 10 && loopPhase <= 20 ? loopPhase - 10 : loopPhase;
    if (loopPhase == 0 || loopPhase >= 22) {
        if (loopPhase == 0) {
            FlyLevel(air, sim);
        } else {
            ControlGForAltitude(air, sim, refAltitude, 0.0, 3.0);
            SetSmoke(air, false);
        }
        prop.BankController(0.0, 36.0 * deg);
        prop.SetThrottle(0.9);
        prop.SetAfterburner(KXFALSE);
    } else if (stage <= 3) {
        prop.GController(5.0);
        prop.TurnOffBankController();
        prop.SetAileron(0.0);
        prop.SetThrottle(stage == 3 ? 0.5 : 1.0);
        prop.SetAfterburner(KXFALSE);
        if (stage == 1) {
            prop.TurnOffSpeedController();
            prop.SetSpoiler(0.0);
            SetSmoke(air, true);
        }
    } else if (stage <= 9) {
        prop.GController(0.0);
        prop.TurnOffBankController();
        prop.SetAileron(0.4 * turnDirection);
        prop.SpeedController(entrySpeed);
    } else {
        ControlGForRollOut(air, sim, refAltitude, 45.0 * deg, -45.0 * deg, 6.0, -2.0);
        prop.BankController(0.0, unlimited);
        if (loopPhase == 21) {
            prop.SetThrottle(0.5);
            prop.SetAfterburner(KXFALSE);
            prop.SetSpoiler(0.0);
        } else {
            prop.SpeedController(entrySpeed);
        }
    }
    return KXOK;
}
