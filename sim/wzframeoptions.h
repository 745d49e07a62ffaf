#ifndef WZ_SIM_WZFRAMEOPTIONS_H
#define WZ_SIM_WZFRAMEOPTIONS_H

#include "base/kxdefs.h"

// What a run mode asks of the frames it draws: made once by the run mode and handed down,
// unchanged, to every stage of the frame's drawing. The sub windows draw with the clock and
// the time markers off whatever the main window shows.
struct WzFrameOptions {
    KXBOOL demoMode = KXFALSE;        // a demonstration: its caption in the text column, no lock-on or stall warnings
    KXBOOL showClock = KXFALSE;       // the flight's clock in the text column
    KXBOOL showTimeMarker = KXFALSE;  // the time markers taken by the digit keys in the text column
};

#endif
