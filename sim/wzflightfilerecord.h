#ifndef WZ_SIM_WZFLIGHTFILERECORD_H
#define WZ_SIM_WZFLIGHTFILERECORD_H

#include "app/wzflightrecord.h"

// The version a flight file of this program states on its first line ("KRVVERSI"); the
// reader refuses a file of a newer one.
enum { WZFLIGHTFILE_VERSION = 20180930 };

// The third line of an airplane sample in a flight file (NUMRECOR versions 2 to 4): 18
// integers, in this order: flight state; variable-geometry wing, spoiler, landing gear,
// flap, brake (0 to 255 each); smoke generator bits; vapour trail (0 or 1); status bits;
// damage tolerance; throttle (0 to 99); elevator, aileron, rudder, elevator trim (-99 to 99
// each); thrust vector, thrust reverser, bomb-bay door (0 to 99 each). The reader and the
// writer of flight files both map a sample through these two functions.
enum { WZFLIGHTRECORD_NUM_LIST_VALUE = 18 };
void WzFlightRecordToList(int value[WZFLIGHTRECORD_NUM_LIST_VALUE], const WzFlightRecord &rec);
// The sample's state and control values from the list; each value clamped to what its byte
// (or the 16-bit status) holds, the signed controls to -128 to 127. Position, angles, load
// factor and turrets are left alone.
void WzFlightRecordFromList(WzFlightRecord &rec, const int value[WZFLIGHTRECORD_NUM_LIST_VALUE]);

#endif
