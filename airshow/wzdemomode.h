#ifndef WZ_AIRSHOW_WZDEMOMODE_H
#define WZ_AIRSHOW_WZDEMOMODE_H

#include "base/kxdefs.h"
#include "sim/wzdemomodeinfo.h"

class WzSimulation;
class WzWorld;

// The run of a demonstration: a flight that computer pilots fly while the camera chooses its
// own views, until a key, a mouse button, the time limit or the rules of its kind end it.
// The set-up of the kind assembles the flight and fills the info; then PrepareRunDemoMode
// once, DemoModeOneStep once a frame until it answers 0, then AfterDemoMode once. The info
// holds the run's state (the owner is the caller); times are of the flight's clock, which
// starts at 0 when the flight is prepared. Main thread only.
//
// The world forms pass the call to the world's flight and answer 0 without one.
//
// Files: wzdemomode.cpp (the run); the cameras are declared in airshow/wzdemomodecamera.h,
// the fly-by's scenes and script in airshow/wzconcordeflyby.h.

// Starts the demonstration of info's kind: the time limit (s; not above KxTolerance: none)
// kept in the info, the message shown in green in every frame (any length; null: none), the
// flight prepared to run, the kind's first view chosen. KXOK.
KXRESULT PrepareRunDemoMode(WzSimulation &sim, WzDemoModeInfo &info, const char *msg, const double &timeLimit);
// One frame: the end checks, the user's input, the view schedule, one step of the flight
// (recorded with record KXTRUE), the records trimmed unless keepRecord is KXTRUE, the
// kind's end rules. 1 while the demonstration goes on, 0 when it has ended.
int DemoModeOneStep(WzSimulation &sim, WzDemoModeInfo &info, KXBOOL record, KXBOOL keepRecord);
// Ends the flight and drops the keys waiting, so that the key that ended the demonstration
// does not reach the menu; the message is taken down. KXOK.
KXRESULT AfterDemoMode(WzSimulation &sim, WzDemoModeInfo &info);

KXRESULT PrepareRunDemoMode(WzWorld &world, WzDemoModeInfo &info, const char *msg, const double &timeLimit);
int DemoModeOneStep(WzWorld &world, WzDemoModeInfo &info, KXBOOL record, KXBOOL keepRecord);
KXRESULT AfterDemoMode(WzWorld &world, WzDemoModeInfo &info);

// Whether the user's input of one frame ends a demonstration: a key code other than 0 and
// ALT (WZKEY_ALT), a left or right button going down (a WZMOUSEEVENT_ code; the middle
// button does not), or more than one touch.
KXBOOL DemoModeInputEndsDemonstration(int key, int mouseEvent, int numTouch);

#endif
