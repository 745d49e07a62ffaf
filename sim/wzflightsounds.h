#ifndef WZ_SIM_WZFLIGHTSOUNDS_H
#define WZ_SIM_WZFLIGHTSOUNDS_H

#include "app/wzsound.h"
#include "base/kxdefs.h"

class WzSimulation;

// The continuous sounds of the user's airplane in one flight: the engine by its kind and
// level, the machine gun while a gun or a pilot-controlled turret fires, and one warning,
// a missile after the airplane over the stall horn over the landing-gear horn. Once a step
// the decided sounds go to the sound front end (app/wzsound.h).
//
// The flight (WzSimulation) makes one with itself and owns it for its whole life
// (WzSimulation::GetSounds). The sounds keep no state of their own: every decision reads
// the boarded airplane and the flight's weapon pool. Main thread only.
//
// Files: wzflightsounds.cpp.
class WzFlightSounds {
public:
    struct BlastSound {
        WZSND_ENGINETYPE engine = WZSND_NOENGINE;
        int numEngine = 0;   // 1 with an engine sound
        double level = 0.0;  // 0 to 1
        WZSND_MACHINEGUNTYPE gun = WZSND_MACHINEGUNSILENT;
        WZSND_ALARMTYPE alarm = WZSND_NOALARM;
    };

    explicit WzFlightSounds(WzSimulation &sim);  // the sounds of sim
    WzFlightSounds(const WzFlightSounds &) = delete;
    WzFlightSounds &operator=(const WzFlightSounds &) = delete;

    BlastSound DecideBlastSound(KXBOOL demoMode) const;  // silence without a living boarded airplane
    void SimBlastSound(KXBOOL demoMode);                 // once a step: the decided sounds to the sound front end

private:
    WzSimulation &sim;
};

#endif
