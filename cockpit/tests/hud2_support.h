#ifndef WZ_COCKPIT_TESTS_HUD2_SUPPORT_H
#define WZ_COCKPIT_TESTS_HUD2_SUPPORT_H

#include "app/wzcockpitindicationset.h"
#include "base/kxatt3.h"
#include "cockpit/wzhud2.h"

// Readings of a climbing left turn: two engines (the second on afterburner), thrust
// vectoring, half flaps, the gear coming down, brake and autopilot on, both NAV receivers and
// the ADF tuned, and the gun selected beside a missile that is not ready to fire.
WzCockpitIndicationSet FixedVectorHudReadings(void);

// Every item of one frame of the display, in the order and with the arguments that a
// flight's frame passes (the eye at the origin, the view attitude level, the autopilot flag
// in its shown half-second), between the caller's BeginDrawHud and EndDrawHud.
void DrawVectorHudItems(WzHud2 &hud, const WzCockpitIndicationSet &set, const KxAtt3 &airAtt);

#endif
