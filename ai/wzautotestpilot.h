#ifndef WZ_AI_WZAUTOTESTPILOT_H
#define WZ_AI_WZAUTOTESTPILOT_H

#include "base/kxarray.h"
#include "base/kxstring.h"
#include "vehicle/wzsampledataset.h"
#include "world/wzautopilot.h"

// Collects training data for the speed controller: flies its airplane through one randomly
// drawn steady condition after another (altitude, throttle, vertical speed, bank, flaps,
// propeller, gear, afterburner), and once speed and pitch have stayed steady for 30 s
// records one sample of the operating point, until it holds the target number of samples.
// A condition is dropped (nothing recorded, the next one drawn) when the airplane leaves the
// flying state, comes below 150 m above the terrain or has flown it for 600 s, so that no
// condition crashes the airplane on purpose or holds it for ever. No emergency recovery ever
// interrupts it. Conditions are drawn from the program's random generator. Main thread only.
class WzAutoTestPilot : public WzAutopilot {
public:
    enum STATE { STATE_NOTSTARTED = 0, STATE_TRAINING = 1, STATE_DONE = 2147483647 };
    static constexpr double minimumConditionHeight = 150.0;  // m above the terrain
    static constexpr double maximumConditionTime = 600.0;    // s of simulated time

    static WzAutoTestPilot *Create(void);        // a new pilot, not started
    static void Delete(WzAutoTestPilot *pilot);  // deletes a pilot made by Create; null does nothing

    int GetState(void) const { return state; }
    void SetTargetSampleCount(int n) { targetSampleCount = n; }  // samples to collect (5000 unless set)
    int GetTargetSampleCount(void) const { return targetSampleCount; }
    int GetNumSample(void) const { return (int)samples.GetN(); }

    // Autopilot operations
    int Type(void) const override { return TYPE_SPEEDCONTROLLERTRAINING; }
    KXRESULT MakePriorityDecision(WzAirplane &air) override;  // no emergency test: KXOK
    // The first step starts training; while training the condition is watched, sampled
    // and drawn again; when enough samples are held the pilot is done. KXOK.
    KXRESULT MakeDecision(WzAirplane &air, WzSimulationLookup &sim, const double &dt) override;
    KXRESULT ApplyControl(WzAirplane &air, WzSimulationLookup &sim, const double &dt) override;  // the condition's controls while training; KXOK

    // The steps of training
    void ChangeState(const WzAirplane &air);  // not started to training, training to done
    void MakeDecisionSpeedControllerTraining(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    void SetUpNextSpeedControllerSample(WzAirplane &air, WzSimulationLookup &sim);  // draws, announces and places the next condition
    void ApplyControlSpeedControllerTraining(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    void RecordSpeedControllerSample(const WzAirplane &air);  // one sample of the present operating point

    // Results
    // The set gets the airplane's identifier and equipment, the training time is added to
    // its elapsed time, and its samples are replaced by this pilot's, which it takes over.
    void MoveTo(WzMachineLearning::SampleDataSet &set);
    // This pilot's samples become a copy of the set's; KXERR, the samples as they were, when
    // the copy cannot be held.
    KXRESULT CopyFrom(const WzMachineLearning::SampleDataSet &set);

    // Fields; start values as made by Create
    double trainingStartTime = 0.0;  // wall clock, s
    double lastDecisionTime = 0.0;   // wall clock, s
    int state = STATE_NOTSTARTED;
    KXBOOL sampleSetUp = KXFALSE;              // the state's first condition is set up
    double steadyTime = 0.0;                   // s speed and pitch have stayed steady
    double conditionTime = 0.0;                // s of simulated time the present condition has been flown
    double speedTolerance = 0.001;             // relative speed band of the steadiness test; 0.01 from the first state change
    double pitchTolerance = 0.5 * M_PI / 180;  // rad
    KXBOOL finished = KXFALSE;                 // enough samples collected
    double requiredSteadyTime = 30.0;          // s
    double initialFuel = 0.0;                  // kg on board when training began
    KxString identifier;                       // the airplane's type
    KXBOOL hasAfterburner = KXFALSE;
    KXBOOL hasRetractableGear = KXFALSE;
    KXBOOL hasFixedSpeedPropeller = KXFALSE;
    int targetSampleCount = 5000;
    KxArray<WzMachineLearning::SpeedControllerSample> samples;  // in recording order
    double pitchRef = 0.0;                                      // rad, reference of the steadiness test
    double speedRef = 0.0;                                      // m/s
    // The present condition
    double throttle = 0.0;   // 0 to 1
    double altitude = 0.0;   // m
    double vSpeed = 0.0;     // m/s
    double bank = 0.0;       // rad
    double flap = 0.0;       // 0 to 1
    double propeller = 0.0;  // 0 to 1
    double gear = 0.0;       // 0 up to 1 down
    KXBOOL afterburner = KXFALSE;

private:
    KXBOOL ConditionFailed(const WzAirplane &air, const WzSimulationLookup &sim) const;  // not flying, too low or flown too long
};

#endif
