#ifndef WZ_SIM_WZSIMDRAWING_H
#define WZ_SIM_WZSIMDRAWING_H

#include "base/kxmaker.h"
#include "sim/wzframeoptions.h"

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
    // dialogs, as the run mode's options ask.
    virtual void DrawAllScreen(const WzFrameOptions &options) = 0;
};

#endif
