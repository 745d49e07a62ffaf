#ifndef WZ_NET_WZNETWORKUSER_H
#define WZ_NET_WZNETWORKUSER_H

#include <cstdint>
#include <string>
#include <vector>

#include "base/kxatt3.h"
#include "base/kxvec3.h"
#include "net/wznetframecutter.h"
#include "net/wznetsendqueue.h"

class WzAirplane;

// A field the server has told a user to load and that the user has not echoed yet.
struct WzNetworkFldToSend {
    KxVec3 pos;  // m
    KxAtt3 att;  // rad
    std::string name;
};

// The states of a user slot.
enum WZNETUSERSTATE {
    WZNETUSER_NOTLOGGEDON = 0,  // a fresh connection, or none
    WZNETUSER_LOGGINGON = 1,    // log-on accepted; the hand-over runs
    WZNETUSER_LOGGEDON = 2      // the hand-over is complete; broadcasts reach it
};

// One of the server's connection slots: the connection's framing and queue, and what the
// log-on, the join and the replication keep for the user. A user is its slot: nothing it
// sends names another. Initialize makes the record fresh for a new connection.
class WzNetworkUser {
public:
    WzNetworkUser() : queue(WzNetSendQueue::serverCapacity) {}
    void Initialize(double now);  // state 0, empty lists and flags, heard at now

    int state = WZNETUSER_NOTLOGGEDON;
    unsigned long connection = 0;            // new for every Initialize: tells a slot's connections apart
    double connectedAt = 0.0;                // the endpoint's clock, s: when the connection was accepted
    double lastHeard = 0.0;                  // the endpoint's clock, s: the last frame received (or the accept)
    double inactivityTime = 0.0;             // s of frame time since the user last sent a command
    std::string name;                        // at most 200 characters, unique among the server and its users
    unsigned int address[4] = {0, 0, 0, 0};  // IPv4, dotted order
    WzAirplane *air = nullptr;               // the airplane the user flies; not owned
    uint32_t version = 0;                    // the network version it logged on with
    int refusals = 0;                        // commands refused for what they asked (not for their form)

    WzNetFrameCutter cutter;
    WzNetSendQueue queue;

    // Hand-over and replication bookkeeping, each entry sent again until acknowledged.
    double nextResendTime = 0.0;  // simulation s
    std::vector<std::string> pendingConfig;
    std::vector<WzNetworkFldToSend> pendingField;
    std::vector<std::string> pendingAirType;
    std::vector<uint32_t> pendingAddGround, pendingAddAir, pendingRemoveAir, pendingRemoveGround;
    std::vector<uint32_t> joinedAir;  // keys of the airplanes this user's joins created
    bool useMissileAck = false, useUnguidedAck = false, showUserNameAck = false, environmentAck = false, prepareAck = false;
    int joinState = 0;     // 0 none; 1 the airplane was sent; 2 the approval was sent
    uint32_t testAir = 0;  // key of the test airplane the user asked for; 0 none
};

void WzNetAddKey(std::vector<uint32_t> &keys, uint32_t key);   // appended unless present
void WzNetDropKey(std::vector<uint32_t> &keys, uint32_t key);  // every entry equal to key removed
bool WzNetHasKey(const std::vector<uint32_t> &keys, uint32_t key);

#endif
