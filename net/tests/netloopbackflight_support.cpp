/*
 * Flies the loopback flight in one function that runs stage by stage, each stage waiting on a
 * condition polled between frames. One holder owns the server with its protocol peers and the full
 * clients, and a frame of it advances the server first and the full clients after it. Users are
 * told apart by index throughout: protocol clients come first, the full clients follow, and the
 * server's user slots are read in that same order. The keys, start positions and state frames
 * gathered while joining feed the flying stage and its final distance check. The first stage that
 * fails ends the flight with a text naming it.
 */
#include "net/tests/netloopbackflight.h"

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "base/kxpacketreader.h"
#include "base/kxpacketwriter.h"
#include "net/tests/netfullclient.h"
#include "net/tests/netserverfixture.h"
#include "sim/wzsimulation.h"
#include "world/wzairplane.h"

namespace {

// The 32-bit word at byte offset at. A frame too short to hold it gives 0xffffffff instead of a
// read past its end, so callers can compare the result without checking the length first.
uint32_t LoopWord(const WzTestBytes &frame, size_t at)
{
    return frame.size() >= at + 4 ? KxPacketReader(frame.data() + at, 4).Get32() : 0xffffffffu;
}

// The flight's parties and the frames until each stage is reached.
class LoopFlight {
public:
    // The full clients start as null pointers and are made only once the protocol peers have
    // connected; until then Frame skips them.
    explicit LoopFlight(int fullClients) : net(64 * 1024, true), full((size_t)fullClients) {}

    // Frames until done holds; false after 120 s or 50,000 frames.
    bool Until(const std::function<bool()> &done)
    {
        // The time limit starts anew with each call, while frames keeps counting over the whole
        // flight.
        const auto start = std::chrono::steady_clock::now();
        // The condition is tested before the first frame, so a stage that already holds costs
        // none.
        while (!done()) {
            if (++frames > 50000 || std::chrono::steady_clock::now() - start > std::chrono::seconds(120)) {
                return false;
            }
            Frame();
        }
        return true;
    }
    void Frame(void)
    {
        net.Frame();
        for (auto &c : full) {
            if (c != nullptr) {
                c->Frame(net.simTime);
            }
        }
    }

    WzTestNetServer net;
    std::vector<std::unique_ptr<WzTestFullClient>> full;
    // Raised by Until and by the flying loop, not by Frame, so whoever calls Frame directly has to
    // count for itself.
    long frames = 0;
};

std::string Failed(const char *stage, const std::string &what)
{
    return std::string("stage ") + stage + ": " + what;
}

// A protocol peer's state of its own airplane: the full state the server sent it with the
// airplane, with the peer's time and position.
WzTestBytes MovedState(const WzTestBytes &state, double time, double x, double y, double z)
{
    // Works on a copy, since the same state serves as the template for every frame of the flight.
    // Only the time at byte 4 and the three position floats at bytes 16 to 27 are overwritten; the
    // rest, the airplane's key at byte 8 among it, stays as the server sent it. The state must
    // therefore be at least 28 bytes long.
    WzTestBytes moved = state;
    KxPacketWriter(moved.data() + 4, 4).PutFloat((float)time);
    KxPacketWriter w(moved.data() + 16, 12);
    w.PutFloat((float)x);
    w.PutFloat((float)y);
    w.PutFloat((float)z);
    return moved;
}

}  // namespace

std::string WzTestFlyOverLoopback(int protocolClients, int fullClients, double seconds)
{
    LoopFlight f(fullClients);
    WzTestNetServer &net = f.net;
    // Set before Start, as every client of the flight connects from the one loopback address.
    net.cfg.multiConnLimit = 0;
    net.Start();
    if (net.server->IsStarted() != KXTRUE) {
        return Failed("start", "the server did not start");
    }
    const int users = protocolClients + fullClients;

    // Log-on: the protocol peers first, then the full clients.
    for (int i = 0; i < protocolClients; ++i) {
        WzTestPeer &peer = net.Connect();
        WzNetPayload logOn;
        WzNetEncodeLogOn(logOn, ("PILOT" + std::to_string(i)).c_str(), WZNET_VERSION);
        // Each peer is connected before the next one begins. Later stages take server user i to be
        // protocol client i, and user protocolClients + i to be full client i, so this order must
        // be kept.
        if (!f.Until([&] { return peer.Connected(); })) {
            return Failed("log-on", "protocol client " + std::to_string(i) + " did not connect");
        }
        peer.Send(logOn);
    }
    for (int i = 0; i < fullClients; ++i) {
        f.full[(size_t)i] = std::make_unique<WzTestFullClient>(net.transport, net.clock, net.server->GetPort(), i == 0 ? "ACE" : "BARON");
    }
    const auto allLoggedOn = [&] {
        for (auto &peer : net.peers) {
            // A peer that was closed never satisfies this, so a refused log-on shows as the stage
            // running into its limit.
            if (!peer->LoggedOn() || peer->closed) {
                return false;
            }
        }
        for (auto &c : f.full) {
            if (c->client->IsLogOnComplete() != KXTRUE || c->client->IsReady() != KXTRUE) {
                return false;
            }
        }
        return net.server->GetNumLoggedOnUser() == users;
    };
    if (!f.Until(allLoggedOn)) {
        return Failed("log-on", std::to_string(net.server->GetNumLoggedOnUser()) + " of " + std::to_string(users) + " users logged on");
    }

    // Join: every user with a start position of its own.
    for (int i = 0; i < users; ++i) {
        WzNetJoinRequest request;
        request.airplane = "TEST_JET";
        // User 0 starts at AIR_START_2, user 4 at AIR_START_6.
        request.startPos = "AIR_START_" + std::to_string(i + 2);
        request.hasFuelAndSmoke = true;
        request.fuelPercent = 80;
        if (i < protocolClients) {
            WzNetPayload p;
            WzNetEncodeJoinRequest(p, request);
            net.peers[(size_t)i]->Send(p);
        } else {
            f.full[(size_t)(i - protocolClients)]->client->BeginJoin(request);
        }
    }
    const auto allJoined = [&] {
        for (int i = 0; i < users; ++i) {
            const WzNetworkUser *u = net.server->GetUser(i);
            // An airplane alone is not enough: the join counts as finished only when joinState is
            // 0 as well.
            if (u->air == nullptr || u->joinState != 0) {
                return false;
            }
        }
        return true;
    };
    if (!f.Until(allJoined)) {
        return Failed("join", "not every join was approved and read back");
    }
    std::vector<uint32_t> keys;
    for (int i = 0; i < users; ++i) {
        keys.push_back(net.server->GetUserAirplane(i)->SearchKey());
    }
    // Every party holds every airplane under the server's key.
    std::vector<std::set<uint32_t>> told((size_t)protocolClients);
    // The first state each protocol client receives of its own airplane, kept for MovedState to
    // build on.
    std::vector<WzTestBytes> ownState((size_t)protocolClients);
    // Called once a frame, it gathers as it goes: told and ownState live outside it, because the
    // frames are cleared once read. Returning early at a client that still lacks something loses
    // nothing, as the frames of the clients after it stay queued for the next call.
    const auto everyoneHoldsEveryAirplane = [&] {
        for (int i = 0; i < protocolClients; ++i) {
            for (const WzTestBytes &frame : net.peers[(size_t)i]->frames) {
                if (LoopWord(frame, 0) == WZNETCMD_ADDOBJECT && frame.size() > 12 && frame[4] == 0) {
                    told[(size_t)i].insert(LoopWord(frame, 8));
                } else if (LoopWord(frame, 0) == WZNETCMD_AIRPLANESTATE && LoopWord(frame, 8) == keys[(size_t)i] && ownState[(size_t)i].empty()) {
                    ownState[(size_t)i] = frame;
                }
            }
            net.peers[(size_t)i]->frames.clear();
            if (told[(size_t)i].size() < keys.size() || ownState[(size_t)i].empty()) {
                return false;
            }
        }
        for (auto &c : f.full) {
            for (uint32_t key : keys) {
                const WzAirplane *air = c->world.GetSimulation()->FindAirplane(key);
                if (air == nullptr || air->IsAlive() != KXTRUE) {
                    return false;
                }
            }
            // The flying and log-off stages use Own() without a null check, so it must exist
            // before this stage ends.
            if (c->Own() == nullptr) {
                return false;
            }
        }
        return true;
    };
    if (!f.Until(everyoneHoldsEveryAirplane)) {
        return Failed("join", "a client does not hold every airplane");
    }
    // The wait above compares only the number of keys: with 5 users, 5 keys of which one is
    // foreign would end it. Here each key itself is looked up.
    for (int i = 0; i < protocolClients; ++i) {
        for (uint32_t key : keys) {
            if (told[(size_t)i].count(key) == 0) {
                return Failed("join", "protocol client " + std::to_string(i) + " was not told of airplane " + std::to_string(key));
            }
        }
    }

    // Fly: every owner moves its airplane along x at 100 m/s and sends its state each frame;
    // the server sends every airplane's state each frame.
    const double start = net.simTime;
    std::vector<KxVec3> origin;
    for (int i = 0; i < users; ++i) {
        origin.push_back(net.server->GetUserAirplane(i)->GetPosition());
    }
    // A place computed from the time, not added up frame by frame, so the check after the flight
    // can ask for the same path: 3 s after start it lies 300 m along x from the origin.
    const auto flownTo = [&](int i, double t) { return origin[(size_t)i] + KxVec3(100.0 * (t - start), 0.0, 0.0); };
    while (net.simTime - start < seconds) {
        // The time the coming frame brings, so states and targets are set for the moment they are
        // flown.
        const double t = net.simTime + 0.1;
        for (int i = 0; i < protocolClients; ++i) {
            const KxVec3 p = flownTo(i, t);
            net.peers[(size_t)i]->SendBytes(WzTestFrame(MovedState(ownState[(size_t)i], t, p.x, p.y, p.z)));
        }
        for (int i = 0; i < fullClients; ++i) {
            f.full[(size_t)i]->flyTo = flownTo(protocolClients + i, t);
        }
        double dt = 0.1;  // the server's flight moves its copies as the run mode's step does
        net.Sim().SimulateOneStep(dt, WzSimulation::stepFlown, WzSimulation::stepUnrecorded, WzSimulation::stepNotReplaying, WzSimulation::stepStandingBy,
                                  WZUSERCONTROL_FULL, WzSimulation::stepReserved);
        // Sent after the step, so the states carry the positions just simulated, and before the
        // frame that runs the network.
        net.server->BroadcastAirplaneState();
        f.Frame();
        for (auto &peer : net.peers) {
            // Nothing reads these frames any more, and the states of every airplane would pile up
            // for the whole flight.
            peer->frames.clear();
        }
        if (++f.frames > 50000) {
            return Failed("fly", "more than 50,000 frames");
        }
    }
    // A received state moves the copy over 0.5 s, and a full client's state leaves a frame
    // later: the copy trails its owner by what the owner flies in 0.6 s at most.
    const double trail = 100.0 * 0.6;
    for (int i = 0; i < users; ++i) {
        const KxVec3 owner = flownTo(i, net.simTime);
        const KxVec3 copy = net.server->GetUserAirplane(i)->GetPosition();
        // Both bounds are needed. In a flight of 0.5 s the owner gets 50 m away, so a copy that
        // never moved would still lie within the 60 m trail; the second bound demands at least 25
        // m from its start. For 3 s it demands 150 m of the 300 m flown.
        if ((copy - owner).GetLength() > trail || (copy - origin[(size_t)i]).GetLength() < 50.0 * seconds) {
            return Failed("fly", "the server's airplane of user " + std::to_string(i) + " lies " + std::to_string((copy - owner).GetLength()) +
                                     " m from where its owner flies it, " + std::to_string((copy - origin[(size_t)i]).GetLength()) + " m from its start");
        }
    }

    // Log off: the protocol peers close, the full clients leave their airplanes and close.
    std::vector<WzAirplane *> joined;
    // Taken while the users still hold their airplanes, as the server gives none for a user who
    // has left. The last check reads through these pointers, so the airplane objects must outlast
    // their users.
    for (int i = 0; i < users; ++i) {
        joined.push_back(net.server->GetUserAirplane(i));
    }
    for (auto &c : f.full) {
        c->client->SendUnjoin(c->Own()->SearchKey(), KXFALSE);
    }
    // The confirmations arrive over the same connections, so these are closed only after every
    // unjoin has been answered. The protocol peers send no unjoin: for them the server has to
    // notice the close and end their airplanes by itself.
    if (!f.Until([&] {
            for (auto &c : f.full) {
                if (!c->client->GetPendingUnjoin().empty()) {
                    return false;
                }
            }
            return true;
        })) {
        return Failed("log-off", "an unjoin was not confirmed");
    }
    for (auto &peer : net.peers) {
        peer->Close();
    }
    for (auto &c : f.full) {
        c->client->Disconnect();
    }
    if (!f.Until([&] { return net.server->GetNumLoggedOnUser() == 0 && net.server->GetNumConnectedClient() == 0; })) {
        return Failed("log-off", std::to_string(net.server->GetNumLoggedOnUser()) + " users remain");
    }
    for (WzAirplane *air : joined) {
        if (air->IsAlive() == KXTRUE) {
            return Failed("log-off", "airplane " + std::to_string(air->SearchKey()) + " of a user lives on");
        }
    }
    return "";
}
