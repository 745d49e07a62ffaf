#ifndef WZ_SIM_WZFLIGHTREPLAY_H
#define WZ_SIM_WZFLIGHTREPLAY_H

#include <memory>

#include "base/kxdefs.h"
#include "sim/wzreplaydialogbase.h"
#include "sim/wzreplayinfo.h"
#include "sim/wzsimulationstate.h"

class WzAirplane;
class WzSimulation;

// The recording of one flight and its replay. Recording samples every object that is not
// played from its record, answers what the records span and edits them (thinning, rounding,
// cutting a span). A replay watches the flight again from its records: the replay mode
// steers the flight's clock frame by frame, jumps replay the weapons and explosions up to
// their target, the replay dialog and the replay keys change the mode, and from any moment
// the user's airplane may leave its record and be flown on (a resume).
//
// The flight (WzSimulation) makes one with itself and owns it for its whole life; the replay
// keeps its mode, its dialog and whether it runs, and works on the flight's clock, objects,
// pools and events. Main thread only.
//
// Files: wzflightreplay.cpp (the replay), wzflightreplay_record.cpp (the recording).
class WzFlightReplay {
public:
    using WZREPLAYMODE = ::WZREPLAYMODE;  // sim/wzreplayinfo.h
    using ReplayInfo = ::WzReplayInfo;
    static constexpr double replayLeadTime = 30.0;  // s of weapons and explosions replayed before a jump's target
    static constexpr double recordEndTime = 1e32;   // s, later than any sample: the end of a span cut to the end of the records

    explicit WzFlightReplay(WzSimulation &sim);  // the replay of sim: not running, mode play, no dialog
    ~WzFlightReplay();                           // the replay dialog deleted
    WzFlightReplay(const WzFlightReplay &) = delete;
    WzFlightReplay &operator=(const WzFlightReplay &) = delete;

    // The replay's frames (wzflightreplay.cpp)
    // One frame of the replay for the run loop's state (0 centre the joystick, 1 prepare, 2
    // run, 4 end; 5 when done; any other becomes 5).
    void RunReplaySimulationOneStep(WZSIMULATIONSTATE &state, ReplayInfo &info);
    KXBOOL IsReplaying(void) const { return replaying; }  // a replay runs and the user has not taken over

    // Jumps of the clock and what they refresh
    // The weapon and explosion pools emptied, then their records replayed from the clock to
    // t in slices of at most 0.25 s, the clock moved to t; the wreck effects start at t.
    void FastForward(const double &t);
    // The player object named by the last player change before the earlier of the two times,
    // none before the first; nothing when no change lies between the two times. Unrecorded.
    void SimResetPlayerObjectFromRecord(const double &t1, const double &t2);
    void RefreshOrdinance(void);                                  // every airplane its type's default loading and its set-up commands again
    void RefreshOrdinanceByWeaponRecord(const double &t);         // RefreshOrdinance, less what each airplane launched up to t
    void SimSeekNextEventPointereToCurrentTime(const double &t);  // the events play on from the first one not earlier than t

    // The replay mode and the replay dialog
    void SetReplayMode(WZREPLAYMODE mode) { replayMode = mode; }
    WZREPLAYMODE GetReplayMode(void) const { return replayMode; }
    void AddReplayDialog(void);    // a new replay-form dialog in place of any old one; none without the dialog maker
    void AddEditDialog(void);      // the same in its record-editing form
    void EraseReplayDialog(void);  // the dialog deleted
    WzReplayDialogBase *GetReplayDialog(void) const { return replayDialog.get(); }  // null outside a replay or without the maker
    void SetReplayDialogActive(KXBOOL active) { replayDialogActive = active; }      // KXTRUE: drawn and fed with the input
    KXBOOL IsReplayDialogActive(void) const { return replayDialogActive; }

    // The user's input of a replay, from the flight's user-control pass
    void SimProcessReplayKey(int key);                                      // the replay dialog's keys and the replay keys of a raw key
    bool SimReplayDialogTakesDigits(void) const;                            // a time is typed into the replay dialog
    void SimFeedReplayDialogMouse(int lb, int mb, int rb, int mx, int my);  // while the dialog is shown
    void SimFeedReplayDialogChar(int ch);                                   // likewise; dropped otherwise

    // Recording (wzflightreplay_record.cpp): samples of every object, recorded times and edits
    void SimRecordAir(const double &t, KXBOOL forced);   // every airplane not played from its record samples at t; forced: the living only
    void SimRecordGnd(const double &t, KXBOOL forced);   // the same over the ground objects
    double GetFirstRecordTime(void) const;               // earliest first sample of the played airplanes; 0 without one
    double GetLastRecordTime(void) const;                // latest last sample of the played airplanes; never below 0
    double LastRecordedTime(void) const;                 // latest last sample of any airplane; never below 0
    KXBOOL EveryAirplaneIsRecordedAirplane(void) const;  // there are airplanes and every one is played from its record
    KXBOOL AtLeastOneAirplaneIsRecordedAirplane(void) const;
    // Every played airplane, and every played ground object that the user drives, has ended
    // by the clock; lastTime the latest end. KXFALSE with nothing played.
    KXBOOL AllRecordedFlightsAreOver(double &lastTime) const;
    void SimCheckEndOfFlightRecord(void);                                                     // no end yet and all played ended: clock and end at the last
    long long RerecordByNewInterval(const double &interval);                                  // every record thinned; the samples removed
    void AdjustPrecisionOfFlightRecord(const double &positionStep, const double &angleStep);  // every sample rounded toward zero
    KXRESULT DeleteFlightRecord(const double &t0, const double &t1);                          // the span cut out of every record; KXOK

private:
    // The stages of a replay's frames
    void SimPrepareReplayRun(ReplayInfo &info);  // the replay's first frame: pools, dialog, mode, extensions
    void SimReplayFrame(WZSIMULATIONSTATE &state, ReplayInfo &info);
    double SimApplyReplayMode(const double &dt);  // the mode's clock move and caption; the step to simulate
    KXBOOL SimGrantResumeRequest(void);           // the dialog's request granted, or refused with a caption
    void SimResumeFlight(WzAirplane &air, ReplayInfo &info);
    void SimEndReplay(WZSIMULATIONSTATE &state, ReplayInfo &info);
    void SetReplayDialog(KXBOOL editForm);    // AddReplayDialog and AddEditDialog
    void SimJumpToRecordEnd(KXBOOL toFirst);  // HOME and END

    WzSimulation &sim;                                 // the flight replayed and recorded; the owner
    WZREPLAYMODE replayMode = WZREPLAY_PLAY;           // how the clock moves in the next frame
    std::unique_ptr<WzReplayDialogBase> replayDialog;  // null outside a replay
    KXBOOL replayDialogActive = KXFALSE;               // the replay dialog is drawn and takes the input
    KXBOOL replaying = KXFALSE;                        // from a replay's preparation to its end or a resume
};

#endif
