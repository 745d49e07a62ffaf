#ifndef WZ_SIM_WZSIMDRAWING_H
#define WZ_SIM_WZSIMDRAWING_H

#include "base/kxdefs.h"
#include "base/kxmaker.h"

class WzSimulation;

// The drawing of a flight's frames, as the simulation holds it: simdraw/ implements it (the
// world in depth slices, the cockpit displays, the foreground) and the program registers
// its maker at start-up. The object keeps the simulation it is made for, which owns it and
// outlives it; a simulation made without the maker (a test of the lower folders) draws
// nothing. Main thread only, with the OpenGL context current while it draws.
class WzSimDrawing {
public:
    static KxMaker<WzSimDrawing, WzSimulation &> maker;  // the drawing of a simulation; null without a maker

    WzSimDrawing() = default;
    WzSimDrawing(const WzSimDrawing &) = delete;
    WzSimDrawing &operator=(const WzSimDrawing &) = delete;
    virtual ~WzSimDrawing();

    // One whole frame of the flight, ending with the buffer swap: every view, the in-flight
    // dialogs. The flags: a demonstration, show the clock, show the time markers.
    virtual void DrawAllScreen(KXBOOL demoMode, KXBOOL showClock, KXBOOL showTimeMarker) = 0;
};

#endif
