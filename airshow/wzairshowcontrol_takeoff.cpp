// The diamond take-off (code 15), the level opener (27), the roll back to arrowhead (21) and
// the double farvel (30, and 36 flown the same way).
#include <algorithm>
#include <cmath>

#include "airshow/wzairshowcontrol.h"
#include "base/kxtolerance.h"
#include "vehicle/wzairplaneproperty.h"
#include "world/wzairplane.h"

void WzAirshowControl::HoldHeading(WzAirplane &air, double heading, double limit)
{
    // Taking the sine and then its inverse removes full turns: heading 359 against a wanted 1 is
    // an error of -2 degrees and gives a bank of +10. The result is meant for errors within 90
    // degrees; a limit of 60 is reached at an error of 12.
    const double bank = -5.0 * asin(sin(air.GetAttitude().h() - heading));
    air.Prop().BankController(std::clamp(bank, -limit, limit), unlimited);
}

double WzAirshowControl::KnifeEdgeRudder(double bank)
{
    // Bank 90 gives full rudder one way, bank -90 the other, and nearly upright or inverted flight
    // none.
    if (45.0 * deg < bank && bank < 135.0 * deg) {
        return -1.0;
    }
    return (-135.0 * deg < bank && bank < -45.0 * deg) ? 1.0 : 0.0;
}

// Diamond take-off (code 15)

double WzAirshowControl::TakeoffG(double pitch)
{
    // The aim is 5 degrees of pitch, where the result is exactly 1 G. Pitch 4 already gives the
    // upper limit of 1.1 and pitch 6 the lower limit of 0.9, so corrections stay gentle close to
    // the ground.
    return std::clamp(1.0 + 0.1 * (5.0 - pitch / deg), 0.9, 1.1);
}

KXRESULT WzAirshowControl::MakeDecisionDiamondTakeoff(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    // Followers fly formation from the ground run on; just the leader times the end of the
    // maneuver.
    if (slot != 1) {
        return FormationDecision(air, sim, dt);
    }
    if (takeoffPhase == 0) {
        const WzFormation *four = SlotFormationAP(4);
        // The countdown starts when slot 4 has no station changes left. Without an airplane in
        // slot 4 the phase stays 0.
        if (four != nullptr && four->GetNumTransition() == 0) {
            takeoffPhase = 1;
            waitTime = 5.0;
        }
    }
    if (groundAltitude < KxTolerance) {
        groundAltitude = air.GetPosition().y;
    }
    if (takeoffPhase == 1) {
        EndAfter(waitTime, dt);
    }
    return KXOK;
}

KXRESULT WzAirshowControl::ApplyControlDiamondTakeoff(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    if (slot != 1) {
        return FormationControl(air, sim, dt);
    }
    WzAirplaneProperty &prop = air.Prop();
    // The gear stays down for the first 10 m above the altitude noted on the ground.
    if (air.GetPosition().y > groundAltitude + 10.0) {
        prop.SetGear(0.0);
    }
    prop.TurnOffSpeedController();
    prop.SetThrottle(0.9);
    prop.SetAfterburner(KXTRUE);
    // Up to one and a half times the landing speed the airplane keeps the angle it has standing on
    // its wheels, and it is lifted off only with that margin of speed.
    if (prop.GetVelocity() <= 1.5 * prop.GetEstimatedLandingSpeed()) {
        prop.AOAController(prop.GetGroundStaticPitchAngle(), 9.0);
    } else {
        prop.GController(TakeoffG(air.GetAttitude().p()));
        // With the wheels on the runway the angle of attack cannot go below the standing angle, so
        // the lower limit is relaxed to 0 once flying. The upper limit keeps the tail off the
        // ground.
        const double minAoa = prop.GetFlightState() != WZFLYING ? prop.GetGroundStaticPitchAngle() : 0.0;
        prop.SetGControllerAOALimit(minAoa, prop.GetTailStrikePitchAngle(0.8));
    }
    return KXOK;
}

// Level opener (code 27)

KXRESULT WzAirshowControl::MakeDecisionLevelOpener(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    // The leader runs the timetable for all slots: first 2 and 3 turn out, a second later 1, 4 and
    // 5, and four seconds after that the rolls begin if the leader is agile enough.
    const double h = air.GetAttitude().h();
    if (burstPhase == 0 && refSpeed < KxTolerance) {
        refSpeed = air.Prop().GetVelocity();
    }
    // Rolling and levelling out are judged by each airplane for itself, so phases 3 and 4 are
    // handled before the part reserved for the leader.
    if (burstPhase == 3) {
        if (HalfRollSeen(air.GetAttitude().b(), 162.0 * deg, 126.0 * deg)) {
            waitTime = 6.0;
            burstPhase = 4;
        }
        return KXOK;
    }
    if (burstPhase == 4) {
        EndAfter(waitTime, dt);
        return KXOK;
    }
    if (slot != 1) {
        if (burstPhase == 0) {
            FormationDecision(air, sim, dt);
        }
        return KXOK;
    }
    // One timer serves all steps of the leader: each step refills it with the delay before the
    // next.
    waitTime -= dt;
    if (waitTime >= 0.0) {
        return KXOK;
    }
    if (burstPhase == 0) {
        // The leader flies wings level until the second group opens, so both groups fan out around
        // about the same heading. From 90 degrees the five headings are 110, 100, 90, 80 and 70.
        OpenTo(2, h + 20.0 * deg);
        OpenTo(3, h - 20.0 * deg);
        burstPhase = 1;
        waitTime = 1.0;
    } else if (burstPhase == 1) {
        OpenTo(1, h + 10.0 * deg);
        OpenTo(4, h - 10.0 * deg);
        OpenTo(5, h);
        burstPhase = 2;
        waitTime = 4.0;
    } else if (IsAgile(air) == KXTRUE) {
        // The leader's agility decides for the whole formation, and all slots get the phase in the
        // same call so that they roll together.
        for (int n = 1; n <= numSlot; ++n) {
            if (WzAirshowControl *w = n == 1 ? this : SlotAirshowAP(n)) {
                w->burstPhase = 3;
            }
        }
    } else {
        burstPhase = 4;
        waitTime = 6.0;
    }
    return KXOK;
}

// Slot n (1: this leader) turns out of the formation onto heading.
void WzAirshowControl::OpenTo(int n, double heading)
{
    // The slot may be empty, and then nothing happens. Phase and heading are set together because
    // the control of phase 2 steers by refHeading at once.
    if (WzAirshowControl *w = n == 1 ? this : SlotAirshowAP(n)) {
        w->burstPhase = 2;
        w->refHeading = heading;
    }
}

KXRESULT WzAirshowControl::ApplyControlLevelOpener(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    WzAirplaneProperty &prop = air.Prop();
    // A follower goes from phase 0 straight to 2 through OpenTo, so until its own turn comes it
    // keeps its place in the formation.
    if (slot != 1 && burstPhase <= 1) {
        return FormationControl(air, sim, dt);
    }
    SetSmoke(air, true);
    switch (burstPhase) {
    case 2:
        HoldHeading(air, refHeading, 60.0 * deg);
        prop.SpeedController(refSpeed);
        FlyLevel(air, sim);
        break;
    case 3: {
        const double bank = air.GetAttitude().b();
        RollWithAileron(air, 0.6 * turnDirection);
        // The pull varies with the bank: 2 G upright, 1 G on knife-edge, 0 G inverted, so the
        // airplane does not pull itself downward.
        prop.GController(1.0 + cos(bank));
        prop.SetRudder(KnifeEdgeRudder(bank));
        break;
    }
    default:
        prop.SpeedController(refSpeed);
        // After the roll the wings come level at a limited rate; in phases 0 and 1, which only the
        // leader flies here, the rate is free.
        prop.BankController(0.0, burstPhase == 4 ? 45.0 * deg : unlimited);
        FlyLevel(air, sim);
        break;
    }
    return KXOK;
}

// Roll back to arrowhead (code 21)

KXRESULT WzAirshowControl::MakeDecisionRollBackToArrowhead(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    // The leader starts the climb and hands out the new stations, while slots 2 and 3 climb, roll
    // and rejoin by their own phases. Slots from 4 up make no decisions here.
    if (slot == 1) {
        RollBackLeaderDecision(air, dt);
        return KXOK;
    }
    if (slot >= 4) {
        return KXOK;
    }
    const WzAirplane *leader = GetLeader(sim);
    const double b = air.GetAttitude().b();
    switch (rollPhase) {
    case 0:
        return FormationDecision(air, sim, dt);
    case 1:
        // A margin of 10 m above the leader must exist before the roll. The count is cleared first
        // because the control of phase 2 reads it from its first call.
        if (leader != nullptr && air.GetPosition().y >= leader->GetPosition().y + 10.0) {
            rollCount = 0.0;
            rollPhase = 2;
        }
        break;
    case 2:
        rollPhase = HalfRollSeen(b, 135.0 * deg, 90.0 * deg) ? 3 : 2;
        break;
    case 3:
        if (fabs(b) < 20.0 * deg) {
            waitTime = 6.0;
            rollPhase = 4;
        }
        break;
    default:
        if (CountDownOut(waitTime, dt) == KXTRUE) {
            // The wingman, not the leader, reports the end: whichever of slots 2 and 3 finishes
            // its 6 seconds first marks the leader as done.
            if (WzAirshowControl *lead = GetAirshowAP(GetLeader(sim))) {
                lead->accomplished = KXTRUE;
            }
        }
        return FormationDecision(air, sim, dt);
    }
    return KXOK;
}

void WzAirshowControl::RollBackLeaderDecision(const WzAirplane &air, const double &dt)
{
    if (rollPhase == 0) {
        if (CountDownOut(waitTime, dt) == KXTRUE) {
            // Leader and both wingmen change phase in one call, so slots 2 and 3 begin to climb at
            // the same moment.
            for (int n = 1; n <= 3; ++n) {
                if (WzAirshowControl *w = n == 1 ? this : SlotAirshowAP(n)) {
                    w->rollPhase = 1;
                }
            }
        }
        return;
    }
    if (rollPhase != 1) {
        return;
    }
    for (int n = 2; n <= 3; ++n) {
        const WzAirplane *w = slotAirplane[n - 1];
        // An empty slot is not waited for. Equal altitude still counts as not above, so the
        // stations do not change while a wingman is level with the leader.
        if (w != nullptr && w->GetPosition().y <= air.GetPosition().y) {
            return;  // not yet above the leader
        }
    }
    const double s = GetSpacing(air);
    const KxVec3 arrowhead[] = {KxVec3(-1.0, -0.6, -2.8), KxVec3(1.0, -0.6, -2.8), KxVec3(0.0, -0.4, -1.8)};  // slots 2 to 4
    for (int n = 2; n <= 4; ++n) {
        if (WzAirshowControl *w = SlotAirshowAP(n)) {
            const KxVec3 p = arrowhead[n - 2] * s;
            // The approach comes in from the side: with p.x at 10 the station starts at 15, then
            // moves to 12.5, 11.25 and 10. Height and distance behind are final from the start,
            // and slot 4, with x at 0, goes straight to its place.
            w->shouldBe = KxVec3(1.5 * p.x, p.y, p.z);
            // Emptied first: the list holds no more than the three new stations
            SetTransitions(*w, {KxVec3(1.25 * p.x, p.y, p.z), KxVec3(1.125 * p.x, p.y, p.z), p});
        }
    }
    rollPhase = 2;
}

KXRESULT WzAirshowControl::ApplyControlRollBackToArrowhead(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    WzAirplaneProperty &prop = air.Prop();
    if (slot == 1) {
        FlyLevel(air, sim);
        SetPower(air, 0.6);
        prop.BankController(0.0, unlimited);
        SetSmoke(air, false);
        return KXOK;
    }
    SetSmoke(air, true);
    if (slot >= 4 || rollPhase == 0 || rollPhase == 4) {
        return FormationControl(air, sim, dt);
    }
    if (rollPhase == 2) {
        // Slots 2 and 3 roll in opposite directions at 135 degrees per second. An airplane that
        // can do 270 uses half aileron, one that can do 90 is held to full, and a rate near zero
        // is kept out of the division.
        const double rate = prop.GetMaxRollRate(), c = slot == 2 ? 1.0 : -1.0;
        RollWithAileron(air, std::clamp(rate > KxTolerance ? c * 135.0 * deg / rate : c, -1.0, 1.0));
        // The airplane holds 1 G until the roll count leaves 0 and is unloaded from then on.
        prop.GController(rollCount < KxTolerance ? 1.0 : 0.0);
        // Less power than the leader's 0.6 makes the rolling airplane drop back toward its station
        // behind.
        SetPower(air, 0.5);
        return KXOK;
    }
    if (rollPhase == 1) {
        ControlGForVerticalSpeed(air, sim, 5.0, 3.0);
        prop.TurnOffSpeedController();
    } else {
        FlyLevel(air, sim);
    }
    SetPower(air, 0.6);
    prop.BankController(0.0, unlimited);
    return KXOK;
}

// Double farvel (codes 30 and 36): the leader and slot 4 roll upside down, slots 2 and 3 hold
// their delta stations mirrored upside down, then all open out upright.

KXRESULT WzAirshowControl::MakeDecisionDoubleFarvel(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    // The leader's timer moves everyone from phase 0 to 3. From phase 3 on each airplane counts
    // its own time, started with the same 2 seconds.
    switch (farvelPhase) {
    case 0:
        // The heading is renewed until the maneuver starts, whereas speed and altitude keep the
        // first value they were given.
        refHeading = air.GetAttitude().h();
        refSpeed = refSpeed < KxTolerance ? air.Prop().GetVelocity() : refSpeed;
        refAltitude = refAltitude < KxTolerance ? air.GetPosition().y : refAltitude;
        // The slot is tested before the subtraction, so followers do not use up their waitTime
        // here.
        if (slot == 1 && (waitTime -= dt) < 0.0) {
            for (int n : {1, 4}) {
                if (WzAirshowControl *w = n == 1 ? this : SlotAirshowAP(n)) {
                    // Count and progress must be zero before phase 1, since both choose the step
                    // within it: pull up, roll, then settle inverted.
                    w->rollCount = 0.0;
                    w->progress = 0.0;
                    w->farvelPhase = 1;
                }
            }
        }
        break;
    case 1:
        FarvelRollDecision(air);
        break;
    case 2:
        if (slot != 1) {
            return FormationDecision(air, sim, dt);
        }
        if ((waitTime -= dt) < 0.0) {
            farvelPhase = 3;
            waitTime = 2.0;
            const double s = GetSpacing(air);
            for (int n = 2; n <= 4; ++n) {
                if (WzAirshowControl *w = SlotAirshowAP(n)) {
                    // The stations go back to the unmirrored delta with twice the distance in z.
                    // Slot 4 flies to its station; slots 2 and 3 leave formation control and bank
                    // away.
                    const KxVec3 p = SlotPosition(GetDeltaPosition, n, s);
                    w->shouldBe = KxVec3(p.x, p.y, 2.0 * p.z);
                    w->farvelPhase = 3;
                    w->waitTime = 2.0;
                }
            }
        }
        break;
    case 3:
        if ((waitTime -= dt) < 0.0) {
            farvelPhase = 4;
            waitTime = 4.0;
        }
        return slot == 4 ? FormationDecision(air, sim, dt) : KXOK;
    default:
        if ((waitTime -= dt) < 0.0) {
            accomplished = KXTRUE;
        }
        break;
    }
    return KXOK;
}

// Phase 1 of the leader and slot 4: the pull-up, the roll to inverted, and (the leader, once
// steady upside down) the hand-over of the mirrored upside-down stations.
void WzAirshowControl::FarvelRollDecision(const WzAirplane &air)
{
    const KxAtt3 &att = air.GetAttitude();
    // First step: no roll until the nose is 3 degrees up or 1.5 m have been gained, which gives
    // some height to lose during the unloaded roll.
    if (progress < KxTolerance) {
        if (att.p() > 3.0 * deg || air.GetPosition().y > refAltitude + 1.5) {
            progress = 1.0;
        }
        return;
    }
    // Passing 90 degrees ends the free roll; from here the control method lets the bank controller
    // bring the airplane to inverted.
    if (rollCount < 0.5 && fabs(att.b()) > 90.0 * deg) {
        rollCount = 1.0;
    }
    // The leader waits until it is within 2 degrees of inverted and rolls slower than one degree
    // per second, as the others will fly by it. Slot 4 stops here and stays in phase 1 until the
    // leader moves it on.
    if (slot != 1 || rollCount <= 0.5 || fabs(att.b()) <= 178.0 * deg || fabs(RollRate(air)) >= deg) {
        return;
    }
    waitTime = 10.0;
    farvelPhase = 2;
    const double s = GetSpacing(air);
    for (int n = 2; n <= 4; ++n) {
        if (WzAirshowControl *w = SlotAirshowAP(n)) {
            KxVec3 p = SlotPosition(GetDeltaPosition, n, s);
            if (n <= 3) {
                // Slots 2 and 3 swap sides and are told to fly inverted in the same step; slot 4
                // keeps its ordinary station.
                p.x = -p.x;
                w->inverted = KXTRUE;
            }
            w->farvelPhase = 2;
            // The wingmen close in from outside: a final x of 10 is reached through 14.4 and 12.
            w->shouldBe = KxVec3(1.44 * p.x, p.y, p.z);
            SetTransitions(*w, {KxVec3(1.2 * p.x, p.y, p.z), p});
        }
    }
}

KXRESULT WzAirshowControl::ApplyControlDoubleFarvel(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    WzAirplaneProperty &prop = air.Prop();
    const double b = fabs(air.GetAttitude().b());
    // In phase 3 slot 4 alone still flies formation, so the branch for phases 2 and 3 below is
    // reached by the leader and, in phase 3, by slots 2 and 3.
    const bool formation = slot != 1 && (farvelPhase == 2 || (farvelPhase == 3 && slot == 4));
    if (formation) {
        return FormationControl(air, sim, dt);
    }
    prop.SpeedController(refSpeed);
    switch (farvelPhase) {
    case 1:
        if (progress < KxTolerance) {
            prop.BankController(0.0, unlimited);
            prop.GController(2.0);
        } else if (rollCount < 0.5) {
            RollWithAileron(air, turnDirection);
            prop.GController(0.0);
        } else {
            prop.BankController(M_PI, 30.0 * deg);
            // Until 150 degrees of bank the wing stays unloaded, because holding altitude makes
            // sense only once the airplane is nearly inverted.
            if (b > 150.0 * deg) {
                FlyLevel(air, sim);
            } else {
                prop.GController(0.0);
            }
        }
        break;
    case 2:
    case 3:
        // The leader stays upside down while slots 2 and 3 open to opposite sides with 20 degrees
        // of bank.
        prop.BankController(slot == 1 ? M_PI : (slot == 2 ? 20.0 : -20.0) * deg, slot == 1 ? 45.0 * deg : unlimited);
        FlyLevel(air, sim);
        break;
    case 4:
        // An airplane still past 90 degrees rolls upright by aileron first; below that the heading
        // hold takes over and brings it back to the heading flown before the maneuver.
        if (b > 90.0 * deg) {
            RollWithAileron(air, turnDirection);
        } else {
            HoldHeading(air, refHeading, 60.0 * deg);
        }
        FlyLevel(air, sim);
        break;
    default:
        prop.BankController(0.0, unlimited);
        FlyLevel(air, sim);
        break;
    }
    return KXOK;
}
