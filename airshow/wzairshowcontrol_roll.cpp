// The rolls and the rock-wing pass of the air-show pilot: barrel roll, continuous roll, roll
// on take-off and half Cuban, rock-wing pass.
#include <algorithm>
#include <cmath>

#include "airshow/wzairshowcontrol.h"
#include "base/kxtolerance.h"
#include "vehicle/wzairplaneproperty.h"
#include "world/wzairplane.h"

namespace {

// The aileron that rolls at rate, for an airplane whose full aileron rolls at maxRate; full
// aileron when the airplane cannot roll.
double AileronForRollRate(double rate, double maxRate)
{
    // The quotient keeps the sign of rate and is not limited here: 90 degrees per second asked of
    // an airplane that rolls at 180 gives 0.5.
    return maxRate > KxTolerance ? rate / maxRate : (rate < 0.0 ? -1.0 : 1.0);
}

}  // namespace

// Barrel roll (codes 2, 7, 32)

KXRESULT WzAirshowControl::MakeDecisionBarrelRoll(WzAirplane &air, WzSimulationLookup &, const double &dt)
{
    // Phases run 0 (wait for level flight), 1 (pull up), 2 (roll to inverted), 3 (roll on to
    // upright) and 10 (hold before the end). The bank is taken without its sign, so one set of
    // limits serves rolls to either side.
    const KxAtt3 &att = air.GetAttitude();
    const double altitude = air.GetPosition().y, s = GetSpacing(air), b = fabs(att.b());
    switch (rollPhase) {
    case 0:
        // The timer is tested first, so it is called each time in this phase, whatever the
        // attitude; level flight is needed only once it has run out.
        if (TimerRunning(waitTime, dt) != KXTRUE && fabs(att.p()) < 3.0 * deg && b < 3.0 * deg) {
            refAltitude = altitude;
            rollPhase = 1;
        }
        // Returning here, as phase 10 does too, bypasses the build-up of rollG at the end, so the
        // pull starts to grow with phase 1.
        return KXOK;
    case 1:
        if (att.p() > 25.0 * deg) {
            rollPhase = 2;
        }
        // This test stands apart from the one above: should pitch jump from 14 to 26 degrees
        // between two calls, the phase changes but slots 2 and 3 are still moved sideways in this
        // same call.
        if (att.p() > 15.0 * deg && maneuver == MANEUVER_TRAILTODIAMONDROLL) {
            for (int n = 2; n <= 3; ++n) {
                if (WzFormation *w = SlotFormationAP(n)) {
                    w->shouldBe.x = n == 2 ? -s : s;
                }
            }
        }
        break;
    case 2:
        if (b > 20.0 * deg && maneuver == MANEUVER_SWANTOAPOLLOROLL) {
            for (int n = 2; n <= 3; ++n) {
                if (WzAirshowControl *w = SlotAirshowAP(n)) {
                    // Both wingmen take the station of slot 2, and slot 3 gets it with x negated.
                    // The station is computed afresh on each call, so repeating this while the
                    // bank stays above 20 degrees does not flip the sign back and forth.
                    GetApollo9Position(w->shouldBe, 2, s);
                    w->shouldBe.x *= n == 2 ? 1.0 : -1.0;
                    w->rollPhase = 1;
                }
            }
        }
        if (b > 45.0 * deg && maneuver == MANEUVER_TRAILTODIAMONDROLL) {
            for (int n = 2; n <= 4; ++n) {
                if (WzFormation *w = SlotFormationAP(n)) {
                    // Only y and z change here, because x was already set during the pull-up. Slot
                    // 4 ends twice as far down and back as slots 2 and 3: with s at 10 it sits at
                    // z -20, they at -10.
                    w->shouldBe.y = n == 4 ? -5.0 : -2.5;
                    w->shouldBe.z = n == 4 ? -2.0 * s : -s;
                }
            }
        }
        if (b > 90.0 * deg && maneuver == MANEUVER_SWANTOAPOLLOROLL) {
            for (int n = 5; n <= 8; ++n) {
                if (WzAirshowControl *w = SlotAirshowAP(n)) {
                    GetApollo9Position(w->shouldBe, n, s);
                }
            }
        }
        // One altitude is kept for each 10 degrees of bank, so 95 degrees goes to entry 9.
        // RollOutControl compares against this profile in phase 3, which is why it must be filled
        // on the way to inverted.
        RecordProfile(rollAltitude, (int)(b / (10.0 * deg)), numAltitudeStep - 1, altitude);
        // The unsigned bank peaks at 180 and then falls again, so the limit lies a little below
        // the peak; a test for exactly 180 could be stepped over between two calls.
        if (b > 177.0 * deg) {
            rollPhase = 3;
        }
        break;
    case 3:
        if (b < 3.0 * deg) {
            holdTime = 8.0;
            rollPhase = 10;
        }
        break;
    case 10:
        EndAfterHold(dt);
        return KXOK;
    default:
        return KXOK;
    }
    // The pull grows by one G per second and stops at the first value that reaches 3, so it may
    // end above 3 by less than one time step.
    if (rollG < 3.0) {
        rollG += dt;
    }
    return KXOK;
}

KXRESULT WzAirshowControl::ApplyControlBarrelRoll(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    WzAirplaneProperty &prop = air.Prop();
    const KxAtt3 &att = air.GetAttitude();
    const double b = fabs(att.b());
    // turnDirection gives the side of the roll, and rollRate its speed as a share of what this
    // airplane can do.
    double a = turnDirection * AileronForRollRate(rollRate, prop.GetMaxRollRate());
    prop.SetThrottle(0.8);
    switch (rollPhase) {
    case 1:
        prop.GController(rollG);
        prop.BankController(0.0, unlimited);
        break;
    case 2: {
        prop.GController(rollG);
        prop.TurnOffBankController();
        // The nose should come down to the horizon just as the airplane is inverted. At 120
        // degrees of bank, half of the remaining 60 is 30; with the pitch at only 20 the nose is
        // dropping too early, so the roll is sped up by a fifth.
        if (b > 90.0 * deg && (180.0 * deg - b) / 2.0 > att.p()) {
            a *= 1.2;
        }
        // The aileron steps toward a, coming to rest on it once the step would overshoot
        const double d = dt * a, c = prop.GetAileron();
        prop.SetAileron(d > fabs(c - a) ? a : (c > a ? a - d : a + d));
        break;
    }
    case 3:
        RollOutControl(air);
        break;
    case 10:
        ControlGForAltitude(air, sim, refAltitude, 0.0, 3.0);
        prop.BankController(0.0, rollRate);
        break;
    default:
        FlyLevel(air, sim);
        prop.BankController(0.0, rollRate);
        break;
    }
    // The swan-to-Apollo roll is flown without smoke. In the others smoke stays on through the
    // roll and goes off in phase 10 once holdTime is used up.
    const bool smoke = maneuver != MANEUVER_SWANTOAPOLLOROLL && (rollPhase != 10 || holdTime > KxTolerance);
    prop.SetSmokeButton(smoke ? KXTRUE : KXFALSE);
    return KXOK;
}

// The second half of the barrel roll: the altitudes of the first half mirrored, and a pull
// against a flight path that sinks below half the bank.
void WzAirshowControl::RollOutControl(WzAirplane &air)
{
    WzAirplaneProperty &prop = air.Prop();
    const KxAtt3 &att = air.GetAttitude();
    const double b = fabs(att.b());
    const double a = turnDirection * AileronForRollRate(rollRate, prop.GetMaxRollRate());
    prop.TurnOffBankController();
    // Low means below the altitude recorded at the same bank in the first half; this one
    // comparison steers pull, aileron and throttle.
    const bool low = ProfileAltitude(rollAltitude, b) > air.GetPosition().y;
    // Beyond 90 degrees of bank lift points downward, so a low airplane pulls 0.3 G less and a
    // high one 0.3 G more.
    if (b > 90.0 * deg) {
        prop.GController(low ? rollG - 0.3 : rollG + 0.3);
    }
    // Rolling faster when low turns the lift upward sooner, and rolling slower when high lets the
    // airplane sink back to the profile.
    prop.SetAileron(low ? 1.2 * a : 0.8 * a);
    prop.SetThrottle(low ? 0.6 : 0.8);
    if (b < 90.0 * deg) {
        KxVec3 vel;
        prop.GetVelocity(vel);
        KxAtt3 path = att;
        // The pitch of the flight path is wanted here, not that of the nose; the nose serves as a
        // substitute when no attitude can be built from the two vectors.
        const double p = path.SetTwoVector(vel, att.GetUpVector()) == KXOK ? path.p() : att.p();
        // The path may point down by half the bank. At 60 degrees of bank and a path of -40, sink
        // is -30 + 40 = 10 degrees, and 10 / 5 adds 2 G, which is also the most that is added.
        const double sink = -b / 2.0 - p;
        prop.GController(sink > 0.0 ? rollG + std::clamp(sink / deg / 5.0, 0.0, 2.0) : rollG);
    }
}

// Continuous roll (code 16)

KXRESULT WzAirshowControl::MakeDecisionContinuousRoll(WzAirplane &air, WzSimulationLookup &, const double &dt)
{
    const double b = fabs(air.GetAttitude().b());
    switch (rollPhase) {
    case 0: {
        waitTime -= dt;
        // The reference follows the airplane until the roll starts, so the altitude held during
        // the roll is the one reached when the climb became fast enough.
        refAltitude = air.GetPosition().y;
        KxVec3 vel;
        air.Prop().GetVelocity(vel);
        // Waiting alone does not start the roll. Once the time is up the control method pulls 3 G,
        // and that pull builds the climb tested for here.
        if (waitTime < KxTolerance && vel.y > 5.0) {
            rollPhase = 1;
        }
        break;
    }
    case 1: {
        // Half rolls counted on the inverted and the upright passes
        double &c = rollCount;
        const bool upright = b<45.0 * deg, inverted = b> 135.0 * deg;
        // The highest count is tested first and one call advances at most one step. Inverted
        // passes give 0.5, 1.5, 2.5 and 3.5, upright ones 1, 2 and 3, so the roll ends on the way
        // up from the fourth inverted pass. Banks between 45 and 135 degrees count as neither, so
        // wavering around 90 adds nothing.
        if (c > 3.49 && b < 90.0 * deg) {
            rollPhase = 2;
            holdTime = 4.0;
        } else if (c > 2.99 && inverted) {
            c = 3.5;
        } else if (c > 2.49 && upright) {
            c = 3.0;
        } else if (c > 1.99 && inverted) {
            c = 2.5;
        } else if (c > 1.49 && upright) {
            c = 2.0;
        } else if (c > 0.99 && inverted) {
            c = 1.5;
        } else if (c > 0.49 && upright) {
            c = 1.0;
        } else if (c < 0.49 && inverted) {
            c = 0.5;
        }
        break;
    }
    case 2:
        EndAfter(holdTime, dt);
        break;
    default:
        break;
    }
    return KXOK;
}

KXRESULT WzAirshowControl::ApplyControlContinuousRoll(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    WzAirplaneProperty &prop = air.Prop();
    const double bank = air.GetAttitude().b(), b = fabs(bank);
    // One G of correction for each 10 m below the reference, negative when above it.
    const double climb = (refAltitude - air.GetPosition().y) / 10.0;
    switch (rollPhase) {
    case 0:
        if (waitTime < KxTolerance) {
            prop.GController(3.0);
        } else {
            FlyLevel(air, sim);
        }
        prop.SetThrottle(0.9);
        prop.BankController(0.0, unlimited);
        prop.SmartRudder(dt);
        break;
    case 1: {
        prop.TurnOffBankController();
        prop.SetAileron(0.6 * turnDirection);
        // Near knife-edge the wing carries no load, since its lift would push the airplane
        // sideways. Inverted, negative G holds it up: 10 m low gives 1 + 1 = 2 G upright and -1 -
        // 1 = -2 G inverted.
        double g = 0.0;
        if (b < 45.0 * deg) {
            g = std::clamp(1.0 + climb, 1.0, 3.0);
        } else if (b > 135.0 * deg) {
            g = std::clamp(-1.0 - climb, -2.2, -1.0);
        }
        prop.GController(g);
        // The rudder holds the nose up on the knife-edge passes
        const bool left = 45.0 * deg < bank && bank < 135.0 * deg, right = -135.0 * deg < bank && bank < -45.0 * deg;
        prop.SetRudder(left ? -1.0 : (right ? 1.0 : 0.0));
        break;
    }
    default:
        prop.SetThrottle(0.9);
        prop.BankController(0.0, unlimited);
        FlyLevel(air, sim);
        // Phase 2 can begin at any bank below 90 degrees, when the rudder may still be fully
        // deflected from the knife-edge pass, so it is centred here.
        prop.SetRudder(0.0);
        break;
    }
    prop.SetSmokeButton(KXTRUE);
    return KXOK;
}

// Rock-wing pass (code 23)

KXRESULT WzAirshowControl::MakeDecisionRockWing(WzAirplane &air, WzSimulationLookup &, const double &dt)
{
    if (rockPhase == 0) {
        // A speed or altitude near zero counts as not yet set; a value already present is kept,
        // and later calls do not overwrite what the first one took.
        if (refSpeed < KxTolerance) {
            refSpeed = air.Prop().GetVelocity();
        }
        if (refAltitude < KxTolerance) {
            refAltitude = air.GetPosition().y;
        }
        if (CountDownOut(waitTime, dt) == KXTRUE) {
            waitTime = 5.0;
            rockPhase = 1;
        }
    } else if (rockPhase <= 6) {
        // Odd phases wait for a bank beyond +45 degrees, even ones for a bank beyond -45. Six
        // phases therefore make three swings to each side, and phase 7 counts down the 5 seconds
        // set above.
        if (RockSign() * air.GetAttitude().b() > 45.0 * deg) {
            ++rockPhase;
        }
    } else
        EndAfter(waitTime, dt);
    return KXOK;
}

KXRESULT WzAirshowControl::ApplyControlRockWing(WzAirplane &air, WzSimulationLookup &sim, const double &)
{
    WzAirplaneProperty &prop = air.Prop();
    ControlGForAltitude(air, sim, refAltitude, 0.0, 3.0);
    prop.SpeedController(refSpeed);
    prop.SetGear(rockGearDown == KXTRUE ? 1.0 : 0.0);
    if (1 <= rockPhase && rockPhase <= 6) {
        prop.BankController(RockSign() * 45.0 * deg, 45.0 * deg);
        // The rudder works against the bank in proportion: 22.5 degrees gives -0.5, and full
        // deflection is reached at 45.
        prop.SetRudder(std::clamp(-air.GetAttitude().b() / (45.0 * deg), -1.0, 1.0));
    } else {
        prop.BankController(0.0, unlimited);
        prop.SetRudder(0.0);
    }
    return KXOK;
}

double WzAirshowControl::RockSign(void) const
{
    // The sign matters only in phases 1 to 6, and both callers check the phase before they ask for
    // it.
    return rockPhase % 2 == 1 ? 1.0 : -1.0;
}

// Roll on take-off and half Cuban (code 17): slot 5 rolls after lift-off and turns back along
// the runway, slot 6 accelerates low and flies a half Cuban eight; other slots fly nothing.

namespace {

double Slot5Speed(const WzAirplane &air)  // m/s
{
    // Slot 5 begins its climb above this speed and later flies back along the runway at it.
    return air.Prop().IsJet() == KXTRUE ? 85.0 : 35.0;
}

double Slot6Speed(const WzAirplane &air)  // m/s
{
    // Above this speed slot 6 ends its low run and pulls up.
    return air.Prop().IsJet() == KXTRUE ? 100.0 : 45.0;
}

void FullPowerWithGearUpWhenFlying(WzAirplaneProperty &prop)
{
    prop.SetThrottle(1.0);
    prop.SetAfterburner(KXTRUE);
    // The state is checked at each call, so the wheels stay down until the airplane has really
    // left the ground.
    if (prop.GetFlightState() == WZFLYING) {
        prop.SetGear(0.0);
    }
}

}  // namespace

// The heading to fly back on in the frame of the own heading, level: x sideways, z forward.
KxVec3 WzAirshowControl::ReverseHeadingAhead(const WzAirplane &air) const
{
    // Both attitudes carry a heading alone, so pitch and bank have no influence. Flying the wanted
    // heading gives (0, 0, 1), flying exactly away from it gives z = -1.
    KxVec3 f = KxAtt3(reverseHeading, 0.0, 0.0).GetForwardVector(), ahead;
    KxAtt3(air.GetAttitude().h(), 0.0, 0.0).MulInverse(ahead, f);
    return ahead;
}

KXRESULT WzAirshowControl::MakeDecisionRollOnTakeoff(WzAirplane &air, WzSimulationLookup &, const double &dt)
{
    // Slots 5 and 6 both count in takeoffPhase, but the same number means a different step for
    // each, so the control method must split by slot in the same way.
    const KxAtt3 &att = air.GetAttitude();
    const double altitude = air.GetPosition().y, speed = air.Prop().GetVelocity(), b = fabs(att.b());
    KxVec3 vel;
    air.Prop().GetVelocity(vel);
    if (slot == 5) {
        switch (takeoffPhase) {
        case 0:
            if (groundAltitude < KxTolerance) {
                groundAltitude = altitude;
            }
            // The opposite heading is renewed during the ground run and stays fixed once phase 1
            // begins, before any rolling or turning can disturb it.
            reverseHeading = att.h() + M_PI;
            if (speed > Slot5Speed(air)) {
                takeoffPhase = 1;
            }
            break;
        case 1:
            if (altitude > groundAltitude + 150.0) {
                rollCount = 0.0;
                takeoffPhase = 2;
            }
            break;
        case 2:
            // The inverted pass has to be recorded as 0.5 first; without that condition the
            // upright attitude at the start would end the roll at once.
            if (rollCount > 0.49 && b < 90.0 * deg) {
                takeoffPhase = 3;
            } else if (rollCount < KxTolerance && b > 170.0 * deg) {
                rollCount = 0.5;
            }
            break;
        case 3:
            if (vel.y < 0.0) {
                takeoffPhase = 4;
            }
            break;
        case 4: {
            const KxVec3 ahead = ReverseHeadingAhead(air);
            // A small sideways part also occurs when flying exactly the wrong way, so the forward
            // part must be positive as well.
            if (ahead.z > KxTolerance && fabs(ahead.x) < 0.052407779) {
                waitTime = 3.0;
                takeoffPhase = 5;
            }
            break;
        }
        case 5:
            EndAfter(waitTime, dt);
            break;
        default:
            break;
        }
    } else if (slot == 6) {
        switch (takeoffPhase) {
        case 0:
            if (groundAltitude < KxTolerance) {
                groundAltitude = altitude;
            }
            if (altitude > groundAltitude + 4.0) {
                takeoffPhase = 1;
            }
            break;
        case 1:
            if (speed > Slot6Speed(air)) {
                takeoffPhase = 2;
            }
            break;
        case 2:
            // The nose well below the horizon while inverted means that the top of the loop is
            // behind the airplane and the descending line has begun.
            if (att.p() < -20.0 * deg && b > 90.0 * deg) {
                rollCount = 0.0;
                takeoffPhase = 3;
            }
            break;
        case 3:
            // The airplane enters inverted, so 0.5 is noted at the start, 1 when upright, 1.5 when
            // inverted again, and below 120 degrees the pull-out may begin. That makes about one
            // and a half rolls on the way down.
            if (rollCount >= 1.49 && b < 120.0 * deg) {
                takeoffPhase = 4;
            } else if (rollCount >= 0.99 && b > 150.0 * deg) {
                rollCount = 1.5;
            } else if (rollCount >= 0.49 && b < 90.0 * deg) {
                rollCount = 1.0;
            } else if (rollCount < KxTolerance && b > 135.0 * deg) {
                rollCount = 0.5;
            }
            break;
        case 4:
            if (att.p() > -2.0 * deg) {
                waitTime = 10.0;
                takeoffPhase = 5;
            }
            break;
        case 5:
            EndAfter(waitTime, dt);
            break;
        default:
            break;
        }
    }
    return KXOK;
}

KXRESULT WzAirshowControl::ApplyControlRollOnTakeoff(WzAirplane &air, WzSimulationLookup &sim, const double &)
{
    if (slot != 5 && slot != 6) {
        return KXOK;
    }
    WzAirplaneProperty &prop = air.Prop();
    const KxAtt3 &att = air.GetAttitude();
    const double groundPitch = prop.GetGroundStaticPitchAngle(), tailStrike = prop.GetTailStrikePitchAngle(0.8);
    if (slot == 5) {
        switch (takeoffPhase) {
        case 0:
            prop.SetThrottle(1.0);
            prop.SetAfterburner(KXTRUE);
            break;
        case 1:
            prop.SetThrottle(1.0);
            prop.SetAfterburner(KXTRUE);
            // The pull fades as the nose nears 30 degrees: pitch 10 gives the full 4 G, 28 gives 2
            // G, and from 29.5 up it stays at 0.5 G.
            prop.GController(std::clamp(30.0 - att.p() / deg, 0.5, 4.0));
            prop.SetGControllerAOALimit(groundPitch, tailStrike);
            break;
        case 2:
            prop.TurnOffBankController();
            prop.SetAileron(-AileronForRollRate(60.0 * deg, prop.GetMaxRollRate()));
            prop.GController(2.0);
            break;
        case 3:
            // The airplane goes to knife-edge on the side it already leans to, so the 4 G pull
            // turns it rather than lifting it.
            prop.BankController(att.b() < 0.0 ? -90.0 * deg : 90.0 * deg, unlimited);
            prop.GController(4.0);
            break;
        default: {
            // A positive bank turns toward -x
            const KxVec3 ahead = ReverseHeadingAhead(air);
            const double e = atan2(-ahead.x, ahead.z) / deg;
            // Within 10 degrees of the heading the bank shrinks with the error, so 5 degrees asks
            // for 35. At 10 degrees both formulas give 70, so the bank does not jump.
            prop.BankController((fabs(e) < 10.0 ? 7.0 * e : 70.0) * deg, 60.0 * deg);
            prop.SetGear(0.0);
            ControlGForVerticalSpeed(air, sim, 0.0, 6.0);
            prop.SpeedController(Slot5Speed(air));
            break;
        }
        }
    } else {
        switch (takeoffPhase) {
        case 0:
            FullPowerWithGearUpWhenFlying(prop);
            prop.GController(1.1);
            prop.SetGControllerAOALimit(groundPitch, tailStrike);
            break;
        case 1:
            FullPowerWithGearUpWhenFlying(prop);
            ControlGForAltitude(air, sim, groundAltitude + 7.0, 0.0, 3.0);
            break;
        case 2:
            prop.SetThrottle(1.0);
            prop.SetAfterburner(KXTRUE);
            prop.GController(4.0);
            break;
        case 3:
            prop.TurnOffBankController();
            prop.SetAileron(0.6 * turnDirection);
            // No pull during the roll, since lift would bend the descending line in changing
            // directions.
            prop.GController(0.0);
            break;
        case 4:
            prop.SetThrottle(1.0);
            prop.SetAfterburner(KXTRUE);
            // The pull follows the upward share of the lift: 4 G upright, 2 G at 60 degrees of
            // bank, and nothing past 90, where pulling would steepen the dive.
            prop.GController(fabs(att.b()) < 90.0 * deg ? 4.0 * cos(att.b()) : 0.0);
            prop.BankController(0.0, unlimited);
            break;
        default:
            prop.SpeedController(Slot5Speed(air));
            FlyLevel(air, sim);
            prop.BankController(0.0, unlimited);
            break;
        }
    }
    prop.SetSmokeButton(KXTRUE);
    return KXOK;
}
