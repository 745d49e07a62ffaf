#ifndef WZ_NET_WZNETCOMBATPAYLOAD_H
#define WZ_NET_WZNETCOMBATPAYLOAD_H

#include <cstdint>

#include "net/wznetpayload.h"

class WzExistence;
class WzSimulationLookup;

// The combat reports an endpoint sends about the objects it simulates: a lock-on (its
// target's key -1 when the lock was released) and a damage report. Objects go as a search
// key and an airplane flag (1 airplane, 0 ground object); a key of -1 is no object.
enum { WZNET_LOCKON_SIZE = 20, WZNET_GETDAMAGE_SERVER_SIZE = 24, WZNET_GETDAMAGE_CLIENT_SIZE = 26 };

struct WzNetObjectRef {
    int32_t key = -1;
    bool isAirplane = false;
};

struct WzNetGetDamage {
    WzNetObjectRef victim, firer;
    int damage = 0;
    int diedOf = 0;       // WZDIEDOF
    int weaponType = -1;  // WZWEAPONTYPE; below 0: the server's form, without the weapon
};

// An object as the combat commands carry it: its key and kind when sim finds it by its key
// as an airplane or a ground object, else no object.
WzNetObjectRef WzNetEncodeObject(const WzSimulationLookup &sim, const WzExistence *obj);

void WzNetEncodeLockOn(WzNetPayload &out, const WzNetObjectRef &locker, const WzNetObjectRef &target);
void WzNetEncodeGetDamage(WzNetPayload &out, const WzNetGetDamage &report);  // 24 bytes, or 26 with the weapon

#endif
