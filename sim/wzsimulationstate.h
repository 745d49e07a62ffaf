#ifndef WZ_SIM_WZSIMULATIONSTATE_H
#define WZ_SIM_WZSIMULATIONSTATE_H

// The state of a regular flight (WzFlightRun::RunSimulationOneStep), owned by the run loop,
// which sets it to WZSIMSTATE_CENTERJOYSTICK when it starts a flight and ends the flight mode
// once it is WZSIMSTATE_DONE. A header of its own, so that the run loop names it without
// the simulation's class.
enum WZSIMULATIONSTATE : int {
    WZSIMSTATE_CENTERJOYSTICK = 0,  // the joystick-centring screen runs
    WZSIMSTATE_PREPARE = 1,         // the flight is prepared in this frame
    WZSIMSTATE_RUN = 2,             // one simulation step a frame
    WZSIMSTATE_CONTINUEDIALOG = 3,  // the end-of-flight question
    WZSIMSTATE_END = 4,             // the flight is ended in this frame
    WZSIMSTATE_DONE = 5             // finished; further frames do nothing
};

#endif
