#ifndef WZ_AIRSHOW_WZMISSIONEXTENSION_H
#define WZ_AIRSHOW_WZMISSIONEXTENSION_H

#include <functional>

#include "base/kxarray.h"
#include "base/kxstring.h"

class WzGround;
class WzSimulation;

// What the timed mission extensions (interception, close air support, ground-to-air
// defence) share: the size of the wave they keep coming, the ground weapons they take away
// at the start and their flight-file lines. Main thread only.

// The number wanted after elapsed seconds of mission: first, and one more for each whole
// period (s) that has passed, at most cap; first for a negative elapsed time.
int WzMissionWaveSize(double elapsed, double period, int first, int cap);

// "INITIGUN 0" and then "INITISAM 0" sent to every ground object of the flight for which
// disarm holds: it starts without gun ammunition and without missiles.
void WzDisarmGroundObjects(WzSimulation &sim, const std::function<bool(const WzGround &)> &disarm);

// An extension's flight-file lines: the prefix alone, then the prefix before each of a set-up
// record's encoded lines.
KxArray<KxString> WzMissionExtensionLines(const KxString &prefix, const KxArray<KxString> &recordLines);
// The words of an extension's line after "EXTENSIO" and the ident: a set-up record's keyword
// and values; none for the prefix-only line.
KxArray<KxString> WzMissionRecordWords(const KxConstArrayMask<KxString> &argv);

#endif
