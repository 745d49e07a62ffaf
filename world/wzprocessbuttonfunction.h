#ifndef WZ_WORLD_WZPROCESSBUTTONFUNCTION_H
#define WZ_WORLD_WZPROCESSBUTTONFUNCTION_H

#include "app/wzcontrolfunction.h"

class WzExistence;
class WzFlightControl;

// One stroke of a button function (a translated key stroke or joystick button press) on the
// user's control state: stick, rudder, throttle and lever steps, switches, and, when the
// player object is an airplane, its flap detents, radar range and lights (a ground object's
// lights too). The functions that open menus, change views or pause belong to the
// simulation and change nothing here; so does every function without a player object where
// it needs one. The time is passed on for the effects that will need it. Main thread only.
void ProcessButtonFunction(WzFlightControl &ctl, const double &ctime, WzExistence *player, WZBUTTONFUNCTION function);

#endif
