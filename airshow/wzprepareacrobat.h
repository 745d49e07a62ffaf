#ifndef WZ_AIRSHOW_WZPREPAREACROBAT_H
#define WZ_AIRSHOW_WZPREPAREACROBAT_H

#include "base/kxdefs.h"

class WzDemoModeInfo;
class WzWorld;

// The scene of an air show on the world's flight: a display team of airplanes of one type
// (airplaneType, a catalogue identifier) for an acro type (1 to 41), placed before the
// spectator point with their air-show and formation pilots, and the demonstration record
// (reset first in every case) filled with the spectator point, the reference ground object,
// the acro type and the team's formation positions. The leader is the first airplane added
// and the player's. KXOK when the scene is built; KXERR without a flight, for an acro type
// whose figure is not flown, a take-off type without a runway start, an aircraft type not in
// the catalogue (nothing added) and an acro type outside 1 to 41 (the leader stays, unplaced).
// Random choices draw from WzRand. Main thread only.
KXRESULT PrepareAcrobat(WzWorld &world, WzDemoModeInfo &info, const char *airplaneType, int acroType);

// Whether an aircraft type's identifier names the display team whose figures are mirrored:
// it holds "BLUE" and "IMPULSE" in any letter case (ASCII letters only are folded).
KXBOOL IsMirroredDisplayTeam(const char *airplaneType);

#endif
