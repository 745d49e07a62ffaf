#ifndef WZ_SIM_WZFLIGHTRUN_H
#define WZ_SIM_WZFLIGHTRUN_H

#include <memory>

#include "base/kxarray.h"
#include "base/kxdefs.h"
#include "base/kxstring.h"
#include "sim/wzframeoptions.h"
#include "sim/wzsimulationstate.h"

class WzCenterJoystick;
class WzContinueQuestion;
class WzSimulation;

// The run of one flight from its start to its end: one frame of a regular flight for the
// run loop's state (sim/wzsimulationstate.h), the preparation, continuation and end of a
// flight (also used by the replay, demonstration and network modes), the frame timer, the
// joystick checks and the joystick-centring screen before a flight, the end-of-flight check
// and question, the replay preparation, and the demonstrations' end rule and record trimming.
//
// The flight (WzSimulation) makes one with itself and owns it for its whole life
// (WzSimulation::GetRun). The run keeps the frame timer's base, the centring screen and the
// end-of-flight question; the clock, the pause, the termination request and the end time
// stay on the flight, where the step and the other components read them. Main thread only.
//
// Files: wzflightrun.cpp (the states, preparation, end, timer and centring screen),
// wzflightrun_continue.cpp (the end-of-flight question), wzflightrun_demo.cpp
// (demonstrations), wzflightrun_joystick.cpp (the joystick checks).
class WzFlightRun {
public:
    explicit WzFlightRun(WzSimulation &sim);  // the run of sim, before its first frame
    ~WzFlightRun();                           // the screen and the question, when open, deleted
    WzFlightRun(const WzFlightRun &) = delete;
    WzFlightRun &operator=(const WzFlightRun &) = delete;

    // The frames of a regular flight
    void RunSimulationOneStep(WZSIMULATIONSTATE &state);  // the frame's work for the state, which it may move on
    // The frame of the state: the centring screen (0), a blue screen (1, 4, 5), the flight
    // through SimDrawAllScreen with the run mode's options (2), the end-of-flight screen (3).
    void DrawInNormalSimulationMode(WZSIMULATIONSTATE state, const WzFrameOptions &options) const;

    // Preparation, continuation and end
    void PrepareRunSimulation(void);       // clock, schedule, pools, first samples, environment and timer set for the first frame
    void AfterSimulation(void);            // sounds stopped, weapon and explosion records collected, events sorted, start weather back
    void PrepareContinueSimulation(void);  // the player's vehicle reset to fly on from the clock; the dialog's time not simulated
    // Replay preparation: the first player boarded again and every recorded object put at
    // its first sample and played from its record; after a flight and after a flight file.
    void PrepareReplaySimulation(void);
    void SimCheckEndOfSimulation(void);  // once a step: the end scheduled 3 s after the player's vehicle stopped, or now without airplanes

    // The frame timer
    double PassedTime(void);  // s of real time since the previous call, at least 0.01 (see the .cpp)
    // The millisecond timer that PassedTime reads; null: the window layer's monotonic timer.
    static void SetMillisecondClock(long long (*source)(void));
    static void ClearKeyBuffer(void);  // polls the devices and drops keys and characters until none is waiting

    // The end-of-flight question (wzflightrun_continue.cpp), made through the dialog maker;
    // without the maker, or when the flight or its field may not go on, the flight ends.
    int CheckContinueOneStep(void);      // 0 end the flight, 1 go on flying, 2 no answer yet
    void CheckContinueDraw(void) const;  // the end-of-flight screen: the flight as it stopped, the question over it
    const WzContinueQuestion *GetContinueDialog(void) const { return continueDialog.get(); }  // null while not asking
    WzContinueQuestion *GetContinueDialog(void) { return continueDialog.get(); }

    // Joystick checks before a flight (wzflightrun_joystick.cpp): the user's control
    // assignment file against the joysticks present, and the flight settings' warning switch.
    // A file that does not read leaves the assignment or the settings at what they held.
    static KXBOOL TestAssignJoystick(void);                 // KXTRUE: the file's elevator and aileron axes are present; a repair is discarded
    static KXBOOL NeedNoJoystickWarningDialog(void);        // KXTRUE: the settings file's JSWARNING is on (the default, without a file)
    KXBOOL CheckJoystickAssignmentAndFixIfNecessary(void);  // the file reloaded into the flight's assignment and repaired; KXTRUE: no repair needed

    // Joystick centring: one step of the screen (made when missing; done: deleted, state 1)
    void CenterJoystickOneStep(WZSIMULATIONSTATE &state);
    void CreateCenterJoystick(void);  // a new screen in place of any old one
    void DeleteCenterJoystick(void);
    void CenterJoystickDraw(void) const;  // nothing without a screen
    KXBOOL HasCenterJoystick(void) const { return centerJoystick != nullptr ? KXTRUE : KXFALSE; }
    int MakeCenterJoystickDialog(WzCenterJoystick &screen, int unused);  // the screen bound to this flight's controls; 1
    KXRESULT CenterJoystick(void);  // the blocking centring screen on this flight's controls (WzFlightControl::CenterJoystick)

    // Demonstrations (wzflightrun_demo.cpp; their run and cameras live in airshow/): the
    // dogfight's end rule, and the record trimming that the demonstrations and the network
    // modes run every step when they do not keep the whole record
    KXBOOL DemoModeOneSideWon(void) const;           // KXTRUE when IFF 0 or IFF 1 (or both) has no active airplane
    KXRESULT DemoModeRipOffEarlyPartOfRecord(void);  // airplanes, ground objects, explosions, weapons: the latest 2048 samples each; KXOK

private:
    static long long ReadMillisecondClock(void);
    void ResetStepSchedule(void);   // clock 0, events rewound, the recording and computer-pilot schedule from the start
    void UnloadForbiddenAAM(void);  // air-to-air missiles off every airplane when they are not allowed
    void ResetGearAndFlapHistory(void);
    void AddCommandEvents(int eventType, unsigned int objKey, const KxArray<KxString, 1> &cmd);

    WzSimulation &sim;
    long long lastTimerMs = 0;                           // the millisecond timer at the end of the previous frame
    std::unique_ptr<WzCenterJoystick> centerJoystick;    // only while the centring screen runs
    std::unique_ptr<WzContinueQuestion> continueDialog;  // only while the end-of-flight question is asked
};

#endif
