#ifndef WZ_APP_WZNETLAUNCHSINK_H
#define WZ_APP_WZNETLAUNCHSINK_H

#include "app/wzdiedof.h"
#include "base/kxdefs.h"

class WzAirplane;
class WzExistence;
class WzGround;
class WzWeaponRecord;

// What the flight tells the network peers: the weapons' launches, damage and kills, and the
// objects that missions add while the flight runs. The network server implements it by
// sending to every user, the client by sending to the server. The weapon and explosion
// holders and the simulation keep one pointer for each role, null while the flight is not a
// network flight. Main thread only.
class WzNetLaunchSink {
public:
    virtual ~WzNetLaunchSink();

    virtual void SendMissileLaunch(const WzWeaponRecord &record) = 0;  // a launch, sent as command 20
    // A damage report (command 22); firer may be null. The server sends it to every user
    // without the weapon's kind, the client to the server with it.
    virtual void SendGetDamage(WzExistence *victim, WzExistence *firer, int damage, WZDIEDOF diedOf, int weaponType) = 0;
    virtual void ReportKill(WzExistence *victim, WzExistence *killer, int weaponType) = 0;  // the server's score log and its users; killer may be null
    // An object added during the flight, made on every user's machine; netType is the
    // WZNETTYPE the users give it (the missions pass 1).
    virtual void BroadcastAddAirplane(const WzAirplane *air, int netType) = 0;
    virtual void BroadcastAddGround(WzGround *gnd, int netType) = 0;
    virtual int GetNumConnectedUser(void) const;  // the server's connected users; a peer without users has 0
    // A chat line the local user typed (UTF-8, not empty), sent behind the user's name: the
    // server to every user, its console and its timed messages, the client to the server.
    virtual void SendChatMessage(const char *text) = 0;
    // A new loading of an airplane this machine simulates, as (code, value) pairs: the server
    // sends it to every user, the client to the server. KXFALSE when it could not be queued.
    virtual KXBOOL SendWeaponConfig(int key, long n, const int *config) = 0;
};

#endif
