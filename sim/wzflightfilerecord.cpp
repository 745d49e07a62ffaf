// The flight file's integer list of an airplane sample.

#include "sim/wzflightfilerecord.h"

#include <stdint.h>

namespace {
int Clamp(int v, int lo, int hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

uint8_t Byte(int v)
{
    return (uint8_t)Clamp(v, 0, 255);
}

uint8_t SignedByte(int v)
{
    return (uint8_t)(int8_t)Clamp(v, -128, 127);
}
}  // namespace

void WzFlightRecordToList(int value[WZFLIGHTRECORD_NUM_LIST_VALUE], const WzFlightRecord &rec)
{
    value[0] = rec.state;
    for (int i = 0; i < WzFlightRecord::numControl1; ++i) {  // wing, spoiler, gear, flap, brake, smoke, vapour
        value[1 + i] = rec.control1[i];
    }
    value[8] = rec.control16;
    value[9] = rec.control2[0];     // damage tolerance
    value[10] = rec.control2[1];    // throttle
    for (int i = 2; i <= 5; ++i) {  // elevator, aileron, rudder, elevator trim
        value[9 + i] = (int8_t)rec.control2[i];
    }
    value[15] = rec.control2[6];  // thrust vector
    value[16] = rec.control2[8];  // thrust reverser
    value[17] = rec.control2[7];  // bomb-bay door
}

void WzFlightRecordFromList(WzFlightRecord &rec, const int value[WZFLIGHTRECORD_NUM_LIST_VALUE])
{
    rec.state = Byte(value[0]);
    for (int i = 0; i < WzFlightRecord::numControl1; ++i) {
        rec.control1[i] = Byte(value[1 + i]);
    }
    rec.control16 = (uint16_t)Clamp(value[8], 0, 65535);
    rec.control2[0] = Byte(value[9]);
    rec.control2[1] = Byte(value[10]);
    for (int i = 2; i <= 5; ++i) {
        rec.control2[i] = SignedByte(value[9 + i]);
    }
    rec.control2[6] = Byte(value[15]);
    rec.control2[8] = Byte(value[16]);
    rec.control2[7] = Byte(value[17]);
}
