#ifndef WZ_NET_WZNETCONSOLEMENU_H
#define WZ_NET_WZNETCONSOLEMENU_H

#include <string>
#include <vector>

#include "base/kxdefs.h"

class WzControlAssignment;

// The menus that the network run modes print on the console while they stand by, and the
// addresses of this machine that the server shows. Main thread only.

// The IPv4 addresses of this machine's own host name, dotted, in the resolver's order.
struct WzNetHostAddresses {
    enum STATUS {
        FOUND = 0,
        NAME_UNREADABLE = 1,  // the host's name could not be read
        NAME_UNRESOLVED = 2,  // the name does not resolve to an IPv4 address
    };
    STATUS status = NAME_UNREADABLE;
    std::vector<std::string> address;  // empty unless FOUND
};
WzNetHostAddresses WzNetGetHostAddresses(void);
// The address the server's console dialog shows: the first one, "255.255.255.255" for none.
std::string WzNetShownHostAddress(const WzNetHostAddresses &host);

// The server's menu: its airplane, start position and side (iff 0 to 3, shown from 1), the
// key list ending with the send-message line of the assignment ("NONE" without a key), the
// two locks, the host's addresses and the port.
void WzPrintServerMenu(const WzControlAssignment &assign, const char *airplane, const char *startPos, int iff, KXBOOL serverLocked, KXBOOL joinLocked,
                       int port);
// The client's menu: side, airplane and start position, then its key list.
void WzPrintClientMenu(const WzControlAssignment &assign, const char *airplane, const char *startPos, int iff);

#endif
