#ifndef WZ_NET_WZNETDISPEL_H
#define WZ_NET_WZNETDISPEL_H

#include <string>
#include <vector>

#include "base/kxdefs.h"

class WzSocketServer;

// One line of the server operator's list of users to disconnect: the text shown and the
// connection it was made for, so that a line chosen after its user left, or after another
// user took the slot, disconnects nobody.
struct WzNetDispelLine {
    int user = -1;
    unsigned long connection = 0;  // WzNetworkUser::connection when the line was made
    std::string text;              // "%03d %s ADDR=%u.%u.%u.%u", the name's control characters as blanks
};

std::vector<WzNetDispelLine> WzNetMakeDispelLines(const WzSocketServer &server);  // one for each connected user, in slot order
// Disconnects the line's user when its slot still holds the connection the line was made
// for; KXFALSE, nobody disconnected, otherwise. The caller removes the line either way.
KXBOOL WzNetDispelUser(WzSocketServer &server, const WzNetDispelLine &line);

#endif
