// Untrusted streams from three users of a network server over memory pipes, in pieces: each
// piece's first byte names the user (its value modulo 3) and, from 0xf0 on, lets the clock
// run 20 s instead of sending; the second byte gives the piece's length. In a piece, the four
// bytes "KEY0" to "KEY4" stand for the search key of the server's airplane (0), of its ground
// object (1) and of the airplane user 0, 1 or 2 flies (2 to 4; 0 without one), so that inputs
// can name the flight's objects whatever keys a run hands out. The server serves a flight of
// the simulation fixture's field with its own airplane and a ground object, and a frame after
// every piece. Each user reads what the server sent it only at its own pieces, and answers the
// log-on hand-over there as a client does, ahead of the piece: every byte of a user's stream
// reaches the server in a frame of that user's.
//
// The harness traps when a user's state leaves 0 to 2, when a slot that is not connected
// keeps a state other than 0, when a user that never sent a byte loses its connection before
// the log-on deadline, when a piece of one user closes another user's connection that was
// logged on, not idle and reading (nothing waited in its send queue: a user that reads only
// at its own pieces can fill its pipe, and the server drops a peer that takes nothing for
// 10 s while data waits, at any frame), and when a piece of one user changes an object it
// does not own: the server's objects, and the airplanes other users' joins made (position,
// attitude, side, name, command lines, loading, targets, autopilot; strength and flight state
// may change by a hit, and net-alive with them).
//
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "net/kxmemorytransport.h"
#include "net/tests/netpeer.h"
#include "net/tests/netserverfixture.h"
#include "net/wzsocketserver.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzflightevents.h"
#include "sim/wzflightmessages.h"
#include "sim/wzsimulation.h"
#include "sim/wzworld.h"
#include "world/wzairplane.h"
#include "world/wzground.h"

namespace {

// What a user must not change of an object it does not own.
struct Snapshot {
    double pos[3], att[3];
    int iff;
    std::string name;
    long commands;
    int weapons[5];
    unsigned int airTarget, groundTarget;
    const void *autopilot;
    int strength;
    bool netAlive;

    bool SameBesidesHits(const Snapshot &o) const
    {
        return memcmp(pos, o.pos, sizeof(pos)) == 0 && memcmp(att, o.att, sizeof(att)) == 0 && iff == o.iff && name == o.name && commands == o.commands &&
               memcmp(weapons, o.weapons, sizeof(weapons)) == 0 && airTarget == o.airTarget && groundTarget == o.groundTarget && autopilot == o.autopilot &&
               (strength != o.strength || netAlive == o.netAlive);
    }
    bool Same(const Snapshot &o) const { return SameBesidesHits(o) && strength == o.strength && netAlive == o.netAlive; }
};

void TakeCommon(Snapshot &s, const WzExistence &obj)
{
    const KxVec3 p = obj.GetPosition();
    const KxAtt3 a = obj.GetAttitude();
    s.pos[0] = p.x;
    s.pos[1] = p.y;
    s.pos[2] = p.z;
    s.att[0] = a.h();
    s.att[1] = a.p();
    s.att[2] = a.b();
    s.iff = (int)obj.GetIff();
    s.name = obj.GetName();
    s.netAlive = obj.netLastAlive == KXTRUE;
}

Snapshot Take(const WzAirplane &air)
{
    Snapshot s{};
    TakeCommon(s, air);
    s.commands = (long)air.GetCommand().GetN();
    const WZWEAPONTYPE kinds[5] = {WZWEAPON_GUN, WZWEAPON_AIM9, WZWEAPON_AGM65, WZWEAPON_RKT, WZWEAPON_B500};
    for (int i = 0; i < 5; ++i) {
        s.weapons[i] = air.Prop().GetNumWeapon(kinds[i]);
    }
    s.airTarget = air.Prop().GetAirTargetKey();
    s.groundTarget = air.Prop().GetGroundTargetKey();
    s.autopilot = air.GetAutopilot();
    s.strength = air.Prop().GetDamageTolerance();
    return s;
}

Snapshot Take(const WzGround &gnd)
{
    Snapshot s{};
    TakeCommon(s, gnd);
    s.commands = (long)gnd.cmd.GetN();
    s.airTarget = WzExistence::GetSearchKey(gnd.Prop().GetAirTarget());
    s.strength = gnd.Prop().GetDamageTolerance();
    return s;
}

// The flight, made once for the run: the field placed, the server's airplane and its ground
// object. They are made again only after an input that changed them (a hit), by that input,
// so that what each input allocates it also frees (libFuzzer runs an input that keeps memory
// once more to look for a leak); every other object an input made is deleted after it, so
// that every input meets the same flight, with the same keys, without the cost of making the
// server's objects again.
struct StreamFlight {
    StreamFlight()
    {
        WzTestNetStartPositions(fixture.World());
        fixture.World().PrepareSimulation();
        fixture.PlaceField(Sim());
    }
    ~StreamFlight() { fixture.World().TerminateSimulation(); }
    WzSimulation &Sim(void) { return *fixture.World().GetSimulation(); }
    void MakeServerObjects(void)  // the server's airplane and ground object, unless they are there as made
    {
        if (serverAir == nullptr) {
            serverAir = fixture.AddAirplane(Sim(), "TEST_JET", KxVec3(0.0, 3000.0, 0.0));
            KxFuzzCheck(serverAir != nullptr);
            airAsMade = Take(*serverAir);
        }
        if (tank == nullptr) {
            tank = fixture.AddGround(Sim(), "TEST_TANK", KxVec3(0.0, 0.0, 500.0));
            KxFuzzCheck(tank != nullptr);
            tankAsMade = Take(*tank);
        }
    }
    void Clear(void)  // every object but the server's objects as they were made
    {
        if (serverAir != nullptr && !Take(*serverAir).Same(airAsMade)) {
            serverAir = nullptr;
        }
        if (tank != nullptr && !Take(*tank).Same(tankAsMade)) {
            tank = nullptr;
        }
        for (WzAirplane *air = Sim().FindNextAirplane(nullptr), *next = nullptr; air != nullptr; air = next) {
            next = Sim().FindNextAirplane(air);
            if (air != serverAir) {
                Sim().DeleteAirplane(air);
            }
        }
        for (WzGround *gnd = Sim().FindNextGround(nullptr), *next = nullptr; gnd != nullptr; gnd = next) {
            next = Sim().FindNextGround(gnd);
            if (gnd != tank) {
                Sim().DeleteGround(gnd);
            }
        }
        Sim().GetWeaponHolder().Clear();
        Sim().GetMessages().ClearTimedMessage();
        Sim().GetEvents().GetEventStore().CleanUp();  // the timed messages' events: an input gives back all it took
        MakeServerObjects();
    }
    SimulationFixture fixture;
    WzAirplane *serverAir = nullptr;
    WzGround *tank = nullptr;
    Snapshot airAsMade{}, tankAsMade{};
};

StreamFlight &Flight(void)
{
    WzAirplaneAllocator();  // the pools first, so that they outlive the flight
    WzGroundAllocator();
    static StreamFlight flight;
    return flight;
}

// The flight's objects that user does not own, with their search keys (one each), into shot.
void NotOwnedBy(std::vector<std::pair<unsigned int, Snapshot>> &shot, WzSocketServer &server, WzSimulation &sim, int user)
{
    shot.clear();
    const std::vector<uint32_t> &own = server.GetUser(user)->joinedAir;
    for (const WzAirplane *air = sim.FindNextAirplane(nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        if (!WzNetHasKey(own, air->SearchKey())) {
            shot.emplace_back(air->SearchKey(), Take(*air));
        }
    }
    for (const WzGround *gnd = sim.FindNextGround(nullptr); gnd != nullptr; gnd = sim.FindNextGround(gnd)) {
        shot.emplace_back(gnd->SearchKey(), Take(*gnd));
    }
}

// The owner slot of every airplane a user's join made, by search key; the server's own are
// not in it. Gathered once a piece, before its frame, rather than searched for every object:
// a user the frame drops loses its joins with its connection, and the airplanes they made go
// with it. Only the slots of the run's connections can own one: the server takes the lowest
// free slot, and no other connection is ever made.
std::map<unsigned int, int> JoinOwners(const WzSocketServer &server, int connections)
{
    std::map<unsigned int, int> owner;
    for (int user = 0; user < connections; ++user) {
        for (uint32_t key : server.GetUser(user)->joinedAir) {
            owner.emplace(key, user);  // the lowest slot, should two claim one key
        }
    }
    return owner;
}

// The piece with each "KEYn" replaced by the key it stands for.
WzTestBytes WithKeys(const uint8_t *data, size_t n, const unsigned int keys[5])
{
    WzTestBytes piece(data, data + n);
    for (size_t i = 0; i + 4 <= piece.size(); ++i) {
        if (memcmp(piece.data() + i, "KEY", 3) == 0 && piece[i + 3] >= '0' && piece[i + 3] <= '4') {
            const unsigned int key = keys[piece[i + 3] - '0'];
            for (int b = 0; b < 4; ++b) {
                piece[i + (size_t)b] = (unsigned char)(key >> (8 * b));
            }
            i += 3;
        }
    }
    return piece;
}

void Fuzz(StreamFlight &flight, const uint8_t *data, size_t size)
{
    WzSimulation &sim = flight.Sim();
    flight.MakeServerObjects();
    WzAirplane *serverAir = flight.serverAir;
    WzGround *tank = flight.tank;

    KxMemoryTransport transport(1 << 20);  // room for all a run sends to a user that reads only at its own pieces
    WzNetManualClock clock;
    WzNetConfig cfg;
    auto server = std::make_unique<WzSocketServer>(transport, clock, "SERVER", &sim, 0, cfg, "127.0.0.1");
    server->SetIpBlockFile(L"/nonexistent/ipblock.txt");
    server->SetPlayerAirplane(serverAir);
    KxFuzzCheck(server->Start() == KXTRUE);
    const int users = 4;  // the fourth never sends
    std::vector<std::unique_ptr<WzTestPeer>> peers;
    for (int i = 0; i < users; ++i) {
        peers.push_back(std::make_unique<WzTestPeer>(transport, server->GetPort(), i < 3));
        peers.back()->keepFrames = false;  // the checks read the server, not what the users got
        server->CheckAndAcceptConnection();
    }
    double simTime = 0.0;
    std::vector<std::pair<unsigned int, Snapshot>> before;  // one piece's snapshot, its storage kept for the next
    for (size_t at = 0; at + 2 <= size;) {
        const int user = data[at] % 3;
        const bool wait = data[at] >= 0xf0;
        const size_t length = data[at + 1];
        at += 2;
        const size_t take = length < size - at ? length : size - at;
        if (wait) {
            clock.now += 20.0;
            simTime += 20.0;
        } else {
            const unsigned int keys[5] = {serverAir->SearchKey(), tank->SearchKey(), WzExistence::GetSearchKey(server->GetUserAirplane(0)),
                                          WzExistence::GetSearchKey(server->GetUserAirplane(1)), WzExistence::GetSearchKey(server->GetUserAirplane(2))};
            peers[(size_t)user]->Receive();  // its answers to what came since its last piece, ahead of the piece
            peers[(size_t)user]->SendBytes(WithKeys(data + at, take, keys));
            at += take;
        }
        NotOwnedBy(before, *server, sim, user);
        const std::map<unsigned int, int> owners = JoinOwners(*server, users);
        bool kept[users];
        for (int slot = 0; slot < users; ++slot) {
            const WzNetworkUser &u = *server->GetUser(slot);
            kept[slot] = !wait && slot != user && u.state == WZNETUSER_LOGGEDON && u.inactivityTime < 170.0 && u.queue.GetCount() == 0;
        }
        clock.now += 0.1;
        simTime += 0.1;
        server->ServeFrame(simTime, 0.1);
        server->Messages().Clear();
        for (int slot = 0; slot < users; ++slot) {
            const int state = server->GetUserState(slot);
            KxFuzzCheck(state >= 0 && state <= 2);
            KxFuzzCheck(state == 0 || server->IsClientActive(slot) == KXTRUE);
            KxFuzzCheck(!kept[slot] || server->IsClientActive(slot) == KXTRUE);
        }
        KxFuzzCheck(clock.now >= WzSocketServer::logOnSeconds || server->IsClientActive(3) == KXTRUE);
        for (const auto &entry : before) {
            const auto found = owners.find(entry.first);
            const int owner = found != owners.end() ? found->second : -1;
            if (owner >= 0 && server->IsClientActive(owner) != KXTRUE) {
                continue;  // its user left, which takes its airplane out
            }
            const WzAirplane *air = sim.FindAirplane(entry.first);
            const WzGround *gnd = air == nullptr ? sim.FindGround(entry.first) : nullptr;
            KxFuzzCheck(air != nullptr || gnd != nullptr);
            KxFuzzCheck(entry.second.SameBesidesHits(air != nullptr ? Take(*air) : Take(*gnd)));
        }
    }
    peers.clear();
    server.reset();
    flight.Clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    KxFuzzSilenceMessages();
    static KxFuzzQuietSink sink;
    KxStreamSink *before = KxStreamSink::Install(&sink);
    Fuzz(Flight(), data, size);
    KxStreamSink::Install(before);
    return 0;
}
