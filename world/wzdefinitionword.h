#ifndef WZ_WORLD_WZDEFINITIONWORD_H
#define WZ_WORLD_WZDEFINITIONWORD_H

#include "base/kxarray.h"
#include "base/kxstring.h"

// The words of flight states and of the allowed-weapon bit set, as flight files, commands and
// the run loop's assertions write them. No state; any thread.

// Bits of the allowed-weapon set: the weapon kinds a flight allows.
enum : unsigned int {
    WZ_ALLOWED_GUN = 1,  // GUN
    WZ_ALLOWED_RKT = 2,  // RKT, rockets
    WZ_ALLOWED_AAM = 4,  // AAM, air-to-air missiles
    WZ_ALLOWED_AGM = 8,  // AGM, air-to-ground missiles
    WZ_ALLOWED_BOM = 16  // BOM, bombs
};

const char *WzFlightStateToStr(int flightState);  // "FLYING" to "OVERRUN" for 0 to 7, else "Unknown"
// The bit set of the words GUN, RKT, AAM, AGM and BOM (whole words, a-z folded to upper
// case); other words are ignored.
unsigned int WzArgvToAllowedWeaponType(const KxConstArrayMask<KxString> &argv);
KxString WzAllowedWeaponTypeToStr(unsigned int allowed);  // " GUN RKT ..." for each bit present, in that order; "" for none

#endif
