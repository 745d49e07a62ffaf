#ifndef WZ_NET_TESTS_NETFULLCLIENT_H
#define WZ_NET_TESTS_NETFULLCLIENT_H

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/wznetconfig.h"
#include "base/kxvec3.h"
#include "net/wzsocketclient.h"
#include "sim/wzworld.h"

// A network client with a world of its own: the catalogue of the program directory in the
// working directory (the simulation fixture's), an empty flight that the server's hand-over
// fills, and a WzSocketClient on it. Frame runs one frame at the given simulation time: the
// connection followed, the log-on sent once connected, the player's airplane (once the
// server made it) moved to where the test flies it and its state sent, receive and write.
// Main thread only.
class WzTestFullClient {
public:
    WzTestFullClient(KxNetTransport &transport, WzNetClock &clock, int port, const char *name);
    ~WzTestFullClient();

    void Frame(double simTime);
    WzAirplane *Own(void);  // the airplane the player boards, or null

    WzNetConfig cfg;
    WzWorld world;
    std::unique_ptr<WzSocketClient> client;
    WzNetClock &clock;
    const char *name;
    bool logOnSent = false;
    KxVec3 flyTo;                  // m: where Frame puts the player's airplane
    std::vector<std::string> log;  // the client's messages
};

class WzTestNetServer;

// Frames of the server and then the client, at most 400, until done holds; done's last answer.
bool WzTestRunWith(WzTestNetServer &net, WzTestFullClient &client, const std::function<bool()> &done);
// The client logged on and joined with the request as the server's user slot user, its
// airplane then flown where it stands; false, with a test failure naming the stage, when a
// stage did not complete.
bool WzTestJoinFullClient(WzTestNetServer &net, WzTestFullClient &client, int user, const WzNetJoinRequest &request);

#endif
