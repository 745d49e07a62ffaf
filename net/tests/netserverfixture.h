#ifndef WZ_NET_TESTS_NETSERVERFIXTURE_H
#define WZ_NET_TESTS_NETSERVERFIXTURE_H

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/wznetconfig.h"
#include "net/kxmemorytransport.h"
#include "net/kxtcptransport.h"
#include "net/tests/netpeer.h"
#include "net/wzsocketserver.h"
#include "weapon/wzweapontype.h"
#include "sim/tests/simulation_support.h"
#include "weapon/wzweaponrecord.h"

// A launch of that kind by from at 1000 m: speed, range, power and top speed of a rocket.
WzWeaponRecord WzTestLaunchRecord(WzExistence &from, WZWEAPONTYPE kind);

// The start positions of the field "TEST_FIELD" that the server below offers (listed there).
void WzTestNetStartPositions(WzWorld &world);

// A launch of kind from the airplane from, at 1000 m, 200 m/s, as a peer reports it.
WzNetPayload WzTestLaunch(WzSimulation &sim, WzAirplane &from, WZWEAPONTYPE kind);

// A server over memory pipes serving a flight of the simulation fixture's catalogue: the
// field "TEST_FIELD" placed, with the start positions
//   RWY09_START  on the ground, side 1 only (a client asks for IFF 1 there);
//   AIR_START    in the air at (0, 1000, 0), any side;
//   LOST_CARRIER on a carrier "NO_SUCH_SHIP" that the flight does not hold;
//   AIR_START_2 to AIR_START_8 in the air 200 m apart along x;
//   AIR_START_9 to AIR_START_65 in a grid 200 m apart at 1500 m, one for every user slot;
// and the test's clock. Over TCP the server listens on 127.0.0.1, a free port, and each
// frame waits a millisecond for the bytes in flight. Peers connect to it; Frame runs one frame of the server and lets
// every peer read and answer. The server's messages of every frame are kept in log.
// Main thread only; one at a time (the simulation fixture's working directory).
class WzTestNetServer {
public:
    explicit WzTestNetServer(size_t pipeCapacity = 64 * 1024, bool overTcp = false);
    ~WzTestNetServer();

    void Start(void);                                                                  // makes the server with cfg and starts it
    WzTestPeer &Connect(bool answerHandOver = true);                                   // a new peer, accepted by the next frame
    void Frame(double seconds = 0.1);                                                  // the clocks move on, one server frame, the peers read
    bool RunUntil(const std::function<bool()> &done, int frames = 400);                // frames until done holds; false when it never did
    bool LogOn(WzTestPeer &peer, const char *name, uint32_t version = WZNET_VERSION);  // to state 2
    std::vector<WzTestPeer *> LogOnPeers(const std::vector<std::string> &names);       // a peer logged on for each name, in slot order; empty when one fails
    // Starts the server and logs on a peer for each name, each then flying a TEST_JET of its
    // own join from AIR_START, AIR_START_2 ...; empty when one fails.
    std::vector<WzTestPeer *> StartWithFlyingPeers(const std::vector<std::string> &names);
    // The join request of the peer's user; KXTRUE when the approval's read-back closed the join.
    bool Join(WzTestPeer &peer, int user, const char *airplane, const char *startPos, int iff = 0);
    bool Logged(const std::string &text) const;  // a message of the log holds the text
    int CountAirplanes(void);
    int SlotOf(const WzTestPeer &peer) const;  // the slot its connection took, in connection order

    SimulationFixture fixture;
    KxMemoryTransport memory;
    KxTcpTransport tcp;
    const bool overTcp;
    KxNetTransport &transport;
    int frameLimit;  // frames a log-on or join may take
    WzNetManualClock clock;
    WzNetConfig cfg;
    std::unique_ptr<WzSocketServer> server;
    std::vector<std::unique_ptr<WzTestPeer>> peers;
    std::vector<std::string> log;
    double simTime = 0.0;

    WzSimulation &Sim(void) { return *fixture.World().GetSimulation(); }
};

#endif
