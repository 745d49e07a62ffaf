#ifndef WZ_NET_WZNETSCORELOG_H
#define WZ_NET_WZNETSCORELOG_H

#include <string>

#include "net/wznetpayload.h"

// One kill: who was destroyed by whom, with which weapon, when. A user slot is 0 to 63 for a
// user of the server, -1 for the server's own player and -2 for no user (an object nobody
// flies); a search key of 0x7FFFFFFF is no object. The server makes one for every kill it
// learns of and tells the users concerned (the score report, command 46); each endpoint keeps
// the kills its own player suffered and scored.
struct WzNetworkScoreLog {
    enum { noUser = -2, serverUser = -1, noKey = 0x7fffffff };

    int killerUser = noUser;
    int killerKey = noKey;
    std::string killerUserName, killerVehicle;
    int victimUser = noUser;
    int victimKey = noKey;
    std::string victimUserName, victimVehicle;
    int weaponType = 0;                    // WZWEAPONTYPE; one without a name reads "NULL"
    double reserved[3] = {0.0, 0.0, 0.0};  // sent as 0
    double time = 0.0;                     // s of the server's simulation time

    std::string FormatKilledMessage(void) const;  // "You are killed by NAME [TYPE] with WEAPON."
    std::string FormatScoredMessage(void) const;  // "You killed NAME [TYPE] with WEAPON."
};

enum { WZNET_REPORTSCORE_SIZE = 168 };

// The score report for one user: scored true when the user made the kill, false when it was
// killed. A user name of a slot below -1 goes as "a Non-Player Object"; texts are cut to 31
// characters, and the reserved fields are zero.
void WzNetEncodeReportScore(WzNetPayload &out, bool scored, const WzNetworkScoreLog &log);

#endif
