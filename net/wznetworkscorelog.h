#ifndef WZ_NET_WZNETWORKSCORELOG_H
#define WZ_NET_WZNETWORKSCORELOG_H

#include <cstdint>
#include <string>

#include "net/wznetpayload.h"

// One kill: who killed whom with what, and when. The server keeps the kills of its own
// player and sends each user the records in which that user's airplane was the victim or the
// killer (command 46, 168 bytes); a client keeps what it receives. A user slot is 0 to 63
// for a user of the server, -1 for the server's own player, -2 for no user.
class WzNetworkScoreLog {
public:
    enum { noUser = -2, serverUser = -1, nullKey = 0x7fffffff, payloadSize = 168, textWidth = 32 };

    void FormatKilledMessage(std::string &text) const;  // "You are killed by <killer> [<vehicle>] with <weapon>."
    void FormatScoredMessage(std::string &text) const;  // "You killed <victim> [<vehicle>] with <weapon>."

    int killerUser = noUser;
    int killerKey = nullKey;  // search key
    std::string killerName, killerVehicle;
    int victimUser = noUser;
    int victimKey = nullKey;
    std::string victimName, victimVehicle;
    int weapon = 127;                      // WZWEAPONTYPE; 127 none
    double reserved[3] = {0.0, 0.0, 0.0};  // sent as 0
    double time = 0.0;                     // s of simulation time
};

// The report of one kill to one user: scored false when that user was killed, true when it
// scored. A name whose user slot is below -1 is sent as "a Non-Player Object"; texts are cut
// to 31 characters.
void WzNetEncodeReportScore(WzNetPayload &out, bool scored, const WzNetworkScoreLog &log);
// Null, or the reason the payload is malformed: shorter than 168 bytes, or a time that is not
// finite. The record gets both user slots -2 and texts up to their zero byte within 32 bytes.
const char *WzNetDecodeReportScore(unsigned int &scored, WzNetworkScoreLog &log, const unsigned char *payload, uint32_t length);

#endif
