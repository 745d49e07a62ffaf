#ifndef WZ_APP_WZNETLAUNCHSINK_H
#define WZ_APP_WZNETLAUNCHSINK_H

#include "app/wzdiedof.h"

class WzExistence;
class WzWeaponRecord;

// What the weapons tell the network peers of a flight. The network server implements it by
// sending to every user, the client by sending to the server. The weapon and explosion
// holders keep one pointer for each role, null while the flight is not a network flight.
// Main thread only.
class WzNetLaunchSink {
public:
    virtual ~WzNetLaunchSink();

    virtual void SendMissileLaunch(const WzWeaponRecord &record) = 0;  // a launch, sent as command 20
    // A damage report (command 22); firer may be null. The server sends it to every user
    // without the weapon's kind, the client to the server with it.
    virtual void SendGetDamage(WzExistence *victim, WzExistence *firer, int damage, WZDIEDOF diedOf, int weaponType) = 0;
    virtual void ReportKill(WzExistence *victim, WzExistence *killer, int weaponType) = 0;  // the server's score log and its users; killer may be null
};

#endif
