#ifndef WZ_SIM_WZREPLAYINFO_H
#define WZ_SIM_WZREPLAYINFO_H

#include "base/kxdefs.h"

class WzExistence;

// How a replay moves its clock (WzFlightReplay::WZREPLAYMODE), set by the replay dialog's
// buttons and the replay keys. A header of its own, so that the run loop names it
// without the simulation's class.
enum WZREPLAYMODE : int {
    WZREPLAY_PLAY = 0,             // the clock advances with the step
    WZREPLAY_BACKWARD = 1,         // back by the frame time
    WZREPLAY_FASTFORWARD = 2,      // a step of 4 frame times
    WZREPLAY_VERYFASTFORWARD = 3,  // the clock 8 frame times ahead, then a step of 0.01 s
    WZREPLAY_FASTREWIND = 4,       // back by 4 frame times
    WZREPLAY_VERYFASTREWIND = 5,   // back by 8 frame times
    WZREPLAY_PAUSE = 6,            // the clock stands
    WZREPLAY_STEPFORWARD = 7,      // a step of 0.05 s, then pause
    WZREPLAY_STEPBACK = 8          // back by 0.05 s (not below 0), then pause
};

// What the run loop keeps of one replay (WzFlightReplay::ReplayInfo), set when it starts one.
struct WzReplayInfo {
    double startTime = 0.0;                            // s, the first record time, where the replay starts
    KXBOOL editMode = KXFALSE;                         // KXTRUE: the record editor's form of the dialog
    KXBOOL resumed = KXFALSE;                          // the user resumed the flight
    WzExistence *playerObject = nullptr;               // the player object at the start, boarded again at the end; not owned
    void Initialize(const double &start, KXBOOL edit)  // the two given, not resumed, no player object
    {
        startTime = start;
        editMode = edit;
        resumed = KXFALSE;
        playerObject = nullptr;
    }
};

#endif
