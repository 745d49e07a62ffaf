#ifndef WZ_WEAPON_WZWEAPONRECORDPACKET_H
#define WZ_WEAPON_WZWEAPONRECORDPACKET_H

#include "app/wzsimulationlookup.h"
#include "base/kxdefs.h"
#include "weapon/wzweaponrecord.h"

// A launch as it travels between network peers: the payload of command 20, little-endian,
// floats in IEEE single precision.
//
//   0-3 command 20 | 4-5 kind | 6-17 x, y, z | 18-29 heading, pitch, bank | 30-33 speed
//   34-37 range | 38-39 power | 40-43 firing object's kind (1 ground object, else 0)
//   44-47 firing object's search key (0xffffffff: none)
//   48-51 maximum speed (guided missiles, rockets, flares)
//   52-55 turn rate | 56-59 seeker angle | 60-63 target's kind | 64-67 target's key
//   (guided missiles and rockets)
//
// Time and credit owner are not sent. Main thread only (the lookup's rule).

enum : int { wzWeaponRecordCommand = 20, wzWeaponRecordMaxPayload = 68 };
enum : unsigned int { wzWeaponRecordNoObjectKey = 0xffffffffu };

int WzGetWeaponRecordPayloadLength(int kind);  // 68 for AIM9, AGM65, RKT, AIM120 and AIM9X, 52 for FLR, else 48

// Writes the payload of record into buffer (room for wzWeaponRecordMaxPayload bytes) and
// returns its length. The firing object and the target are sent by search key with their
// kind, found through sim; one that is neither an airplane nor a ground object of sim goes
// as no object. A kind or power beyond 16 bits is clamped to the field, not wrapped.
int WzEncodeWeaponRecord(unsigned char buffer[], const WzSimulationLookup &sim, const WzWeaponRecord &record);

// Reads a payload of length bytes. KXFALSE, with a message, when the payload is shorter
// than the fields its kind carries, its kind is no launchable weapon (GUN to AIM9X) or a
// number is not finite; record is then left as it was. Otherwise the keys and kinds of the
// firing object and the target are reported as read (a kind without a target reports the
// key 0xffffffff as an airplane), and the record gets the objects sim finds for them: a key
// that is negative as a 32-bit number names no object. Fields the kind does not carry: the
// maximum speed is the launch speed, turn rate and seeker angle 0, no target; credit owner 0.
KXBOOL WzDecodeWeaponRecord(WzWeaponRecord &record, unsigned int &ownerKey, KXBOOL &ownerIsAirplane, unsigned int &targetKey, KXBOOL &targetIsAirplane,
                            const unsigned char buffer[], long long length, const WzSimulationLookup &sim);

#endif
