/*
 * Runs the training as a loop over drawn conditions: MakeDecision watches the present one and
 * records or replaces it, while ApplyControl sets its controls again at each step. The number of
 * samples held steers more than the end of training: it also picks the afterburner setting and how
 * the airplane is placed for the next condition. Times come from two clocks, simulated dt for
 * steadiness and condition length, and the wall clock for the training time that MoveTo reports.
 */
#include "ai/wzautotestpilot.h"

#include <chrono>
#include <climits>
#include <cmath>

#include "app/wzconsole.h"
#include "app/wzrandom.h"
#include "app/wzsimulationlookup.h"
#include "base/kxconstants.h"
#include "base/kxtolerance.h"
#include "world/wzairplane.h"

namespace {

const double feet = 0.304799999536704;  // m (0.3048 in single precision)
const double metresToFeet = 3.2808399;

// The system clock can be set back while training runs, so a difference of two readings may be
// negative; MoveTo allows for that.
double WallClockSeconds(void)
{
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

WzAutoTestPilot *WzAutoTestPilot::Create(void)
{
    return new WzAutoTestPilot;
}

void WzAutoTestPilot::Delete(WzAutoTestPilot *pilot)
{
    delete pilot;
}

KXRESULT WzAutoTestPilot::MakePriorityDecision(WzAirplane &)
{
    return KXOK;
}

KXRESULT WzAutoTestPilot::MakeDecision(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    lastDecisionTime = WallClockSeconds();
    if (state == STATE_NOTSTARTED) {
        trainingStartTime = lastDecisionTime;
        initialFuel = air.Prop().GetFuelLeft();
        // This step ends with the state change. The first condition is drawn at the next decision,
        // when sampleSetUp is still KXFALSE.
        ChangeState(air);
    } else if (state == STATE_TRAINING) {
        MakeDecisionSpeedControllerTraining(air, sim, dt);
        if (finished == KXTRUE) {
            ChangeState(air);
        }
    }
    return KXOK;
}

KXRESULT WzAutoTestPilot::ApplyControl(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    if (state == STATE_TRAINING) {
        ApplyControlSpeedControllerTraining(air, sim, dt);
    }
    return KXOK;
}

void WzAutoTestPilot::ChangeState(const WzAirplane &air)
{
    if (state == STATE_NOTSTARTED) {
        const WzAirplaneProperty &prop = air.Prop();
        state = STATE_TRAINING;
        // Identity and equipment are copied here because MoveTo fills its set without having the
        // airplane at hand.
        identifier.Set(prop.GetIdentifier());
        hasAfterburner = prop.GetHasAfterburner();
        hasFixedSpeedPropeller = prop.HasFixedSpeedPropeller();
        hasRetractableGear = prop.HasRetractableLandingGear();
    } else if (state == STATE_TRAINING) {
        state = STATE_DONE;
        lastDecisionTime = WallClockSeconds();
    }
    sampleSetUp = KXFALSE;
    steadyTime = 0.0;
    speedTolerance = 0.01;
    finished = KXFALSE;
}

// A failed condition (see the class) is replaced by a new one before the steadiness test;
// a condition held steady long enough is recorded and replaced.
void WzAutoTestPilot::MakeDecisionSpeedControllerTraining(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    if (sampleSetUp != KXTRUE) {
        SetUpNextSpeedControllerSample(air, sim);
        sampleSetUp = KXTRUE;
    }
    conditionTime += dt;
    if (ConditionFailed(air, sim) == KXTRUE) {
        SetUpNextSpeedControllerSample(air, sim);
    }
    const double v = air.Prop().GetVelocity();
    const double p = air.Prop().GetAttitude().p();
    // The references stay fixed while the airplane is inside the band, so a slow drift adds up and
    // ends the steady spell. With speedRef 200 m/s and a tolerance of 0.01, 201.9 passes and 202
    // does not. The starting speedRef of 0 gives a band of zero width, so the first test fails and
    // takes the present values as references.
    if (fabs(v - speedRef) < speedRef * speedTolerance && fabs(p - pitchRef) < pitchTolerance) {
        steadyTime += dt;
        if (steadyTime >= requiredSteadyTime) {
            sim.AddTimedMessage("Converged!");
            // Recording comes before the next set-up, which counts the samples and moves the
            // airplane.
            RecordSpeedControllerSample(air);
            SetUpNextSpeedControllerSample(air, sim);
        }
        return;
    }
    steadyTime = 0.0;
    pitchRef = p;
    speedRef = v;
}

KXBOOL WzAutoTestPilot::ConditionFailed(const WzAirplane &air, const WzSimulationLookup &sim) const
{
    const WzAirplaneProperty &prop = air.Prop();
    if (prop.GetFlightState() != WZFLYING || conditionTime > maximumConditionTime) {
        return KXTRUE;
    }
    double elevation = 0.0;
    KxVec3 normal;
    sim.GetFieldElevationAndNormal(elevation, normal, prop.GetPosition().x, prop.GetPosition().z);
    // With the ground at 400 m, an airplane at 540 m is only 140 m up and the condition fails.
    return prop.GetPosition().y - elevation < minimumConditionHeight ? KXTRUE : KXFALSE;
}

void WzAutoTestPilot::SetUpNextSpeedControllerSample(WzAirplane &air, WzSimulationLookup &sim)
{
    steadyTime = 0.0;
    conditionTime = 0.0;
    // Samples taken in by CopyFrom count towards the target too. A last condition is still drawn
    // and placed below, but MakeDecision sees the flag in the same call and ends training.
    if ((int)samples.GetN() >= targetSampleCount) {
        finished = KXTRUE;
    }

    // The draws in this order. The two altitude draws are summed as 64-bit numbers: their
    // sum does not fit an int.
    const long long r1 = WzRand(), r2 = WzRand();
    // For draws that are not negative this gives 2000 to 29999 ft. A sum of 30000 leaves 2000,
    // plus 2000 is 4000 ft, or about 1219 m.
    altitude = (double)((r1 + r2) % 28000 + 2000) * feet;
    throttle = (double)(WzRand() % 90 + 10) / 100.0;
    flap = (double)(WzRand() % 100) / 100.0;
    propeller = (double)(WzRand() % 100) / 100.0;
    // Follows the count of recorded samples, not of draws, so a dropped condition is replaced by
    // one with the same afterburner setting.
    afterburner = samples.GetN() % 2 == 1 ? KXTRUE : KXFALSE;
    bank = (double)(WzRand() % 100) * (M_PI / 2.2) / 100.0;
    // From -4999 to 5000 ft/min: a draw of 2000 gives 3000 ft/min, about 15.2 m/s of climb.
    vSpeed = (double)(5000 - WzRand() % 10000) / 60.0 * feet;
    gear = (double)(WzRand() % 100) / 100.0;

    WzAirplaneProperty &prop = air.Prop();
    KxString text;
    text.Printf("[%d] m:%.2lfkg pwr:%.2lf alt:%.2lfft vspd:%.2lfft/min bank:%.2lfdeg flp:%.1lf prp:%.1lf gea:%.1lf ab:%d",
                targetSampleCount - (int)samples.GetN(), prop.GetTotalWeight(), throttle, altitude * metresToFeet, vSpeed * metresToFeet * 60.0,
                bank * 180.0 / M_PI, flap, propeller, gear, afterburner == KXTRUE ? 1 : 0);
    wzConsole.Printf("%s\n", text.Txt());  // the console also writes it to the standard output
    sim.AddTimedMessage(text.Txt());

    const KxVec3 at(0.0, altitude, 0.0);
    // Until a first sample is held, each set-up gives the airplane cruise speed along its present
    // heading and puts it in the flying state. Later set-ups keep speed and attitude if it is
    // still flying.
    if (samples.GetN() == 0) {
        prop.SetVelocity(prop.GetAttitude().GetForwardVector() * prop.GetEstimatedCruiseSpeed());
        prop.SetPosition(at);
        prop.SetState(WZFLYING, WZDIEDOF_NULL);
        return;
    }
    prop.SetPosition(at);
    if (prop.GetFuelLeft() < 0.1 * initialFuel) {
        prop.LoadFuel(initialFuel);
    }
    // Without this reset an airplane no longer flying would fail ConditionFailed again at each
    // step.
    if (prop.GetFlightState() != WZFLYING) {
        prop.SetState(WZFLYING, WZDIEDOF_NULL);
        prop.SetAttitude(KxZeroAtt());
        prop.SetVelocity(KxZeroAtt().GetForwardVector() * prop.GetEstimatedCruiseSpeed());
    }
}

void WzAutoTestPilot::ApplyControlSpeedControllerTraining(WzAirplane &air, WzSimulationLookup &sim, const double &)
{
    WzAirplaneProperty &prop = air.Prop();
    prop.SetThrottle(throttle);
    prop.SetAfterburner(afterburner);
    prop.SetGear(gear);
    // The drawn altitude is held only when the climb rate is practically zero; otherwise it is
    // just the starting height.
    if (fabs(vSpeed) < KxTolerance) {
        ControlGForAltitude(air, sim, altitude, 0.0, 6.0);
    } else {
        ControlGForVerticalSpeed(air, sim, vSpeed, 6.0);
    }
    prop.BankController(bank, 1e32);
    prop.SetFlap(flap);
    prop.SetPropellerAll(propeller);
}

void WzAutoTestPilot::RecordSpeedControllerSample(const WzAirplane &air)
{
    WzMachineLearning::SpeedControllerSample sample;
    sample.Capture(air.Prop());
    samples.AppendItem(sample);  // a sample that cannot be kept is reported by the array
}

void WzAutoTestPilot::MoveTo(WzMachineLearning::SampleDataSet &set)
{
    set.identifier = identifier;
    set.hasAfterburner = hasAfterburner;
    set.hasRpm = hasFixedSpeedPropeller;
    set.hasGear = hasRetractableGear;
    const double seconds = std::floor(lastDecisionTime - trainingStartTime);
    // A difference of 3600.8 s adds 3600. The sum is made in double and capped at INT_MAX before
    // the cast, and a clock set back adds nothing. Each call adds the time again.
    set.elapsed = seconds > 0.0 ? (int)std::min((double)INT_MAX, set.elapsed + seconds) : set.elapsed;
    set.samples.MoveFrom(samples);
}

KXRESULT WzAutoTestPilot::CopyFrom(const WzMachineLearning::SampleDataSet &set)
{
    // Identifier, equipment and elapsed time are not taken over from the set.
    return samples.Set(set.samples.GetN(), set.samples.GetArray());
}
