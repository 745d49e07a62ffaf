/*
 * Builds a small world, runs a socket server in it and drives both with scripted peers, over
 * in-memory pipes or TCP. The constructor prepares the simulation, Start creates the server,
 * Connect adds peers, and Frame moves time, server and peers forward together. RunUntil repeats
 * Frame until a condition holds, and LogOn and Join are built on it. Server messages collect in a
 * log that Logged searches. Start has to come before Connect and Frame, since both use the server
 * object.
 */
#include "net/tests/netserverfixture.h"

#include <chrono>
#include <thread>

#include "base/tests/kxrecordingoutput.h"
#include "sim/wzflightlookup.h"
#include "sim/wzworld.h"
#include "weapon/wzweaponrecordpacket.h"

// Appends positions to TEST_FIELD before the field is placed; without that template it does
// nothing. LOST_CARRIER names a ship, so a join there can be refused for the carrier.
void WzTestNetStartPositions(WzWorld &world)
{
    WzWorld::FieldTemplateItem *item = world.FindFieldTemplate("TEST_FIELD");
    if (item == nullptr) {
        return;
    }
    item->value.ClearStartPosFileLine();
    for (const char *line : {"N RWY09_START", "C POSITION 10m 0m -900m", "C ATTITUDE 90deg 0deg 0deg", "P IFF 1", "N AIR_START", "C POSITION 0m 1000m 0m",
                             "N LOST_CARRIER", "P CARRIER NO_SUCH_SHIP 0m 0m 0m 0deg 0deg 0deg", "C POSITION 300m 0m 0m"}) {
        item->value.AddStartPosFileLine(line);
    }
    for (int i = 2; i <= 8; ++i) {
        item->value.AddStartPosFileLine(("N AIR_START_" + std::to_string(i)).c_str());
        item->value.AddStartPosFileLine(("C POSITION " + std::to_string(200 * i) + "m 1000m 0m").c_str());
    }
    // From 9 on the positions form rows of eight at 1500 m: i = 9 gives x = 200 m, z = 200 m, and
    // i = 17 gives x = 200 m, z = 400 m.
    for (int i = 9; i <= WzSocketServer::maxUser + 1; ++i) {
        item->value.AddStartPosFileLine(("N AIR_START_" + std::to_string(i)).c_str());
        item->value.AddStartPosFileLine(("C POSITION " + std::to_string(200 * (i % 8)) + "m 1500m " + std::to_string(200 * (i / 8)) + "m").c_str());
    }
}

// The cast gives both arms of the conditional one type. The frame limit is far higher over TCP
// because frames there also wait on real delivery, at 1 ms or more each.
WzTestNetServer::WzTestNetServer(size_t pipeCapacity, bool overTcp)
    : memory(pipeCapacity), overTcp(overTcp), transport(overTcp ? (KxNetTransport &)tcp : memory), frameLimit(overTcp ? 60000 : 400)
{
    WzTestNetStartPositions(fixture.World());
    KxRecordingOutput quiet;
    fixture.World().PrepareSimulation();
    fixture.PlaceField(Sim());
}

WzTestNetServer::~WzTestNetServer()
{
    // The server was given a pointer to the simulation and the transport, so peers and server go
    // before the simulation is terminated.
    peers.clear();
    server.reset();
    KxRecordingOutput quiet;
    fixture.World().TerminateSimulation();
}

void WzTestNetServer::Start(void)
{
    server = std::make_unique<WzSocketServer>(transport, clock, "SERVER", &Sim(), 0, cfg, "127.0.0.1");
    const std::string blockFile = fixture.Dirs().Path("user/ipblock.txt");
    server->SetIpBlockFile(std::wstring(blockFile.begin(), blockFile.end()).c_str());
    server->Start();
}

// Peers are held by pointer, so the returned reference stays valid when later connections grow the
// vector. No frame runs here; the server takes the connection in a later Frame.
WzTestPeer &WzTestNetServer::Connect(bool answerHandOver)
{
    peers.push_back(std::make_unique<WzTestPeer>(transport, server->GetPort(), answerHandOver));
    return *peers.back();
}

// The server is served before the peers receive, so whatever a peer sends in response reaches the
// server in the next frame at the earliest.
void WzTestNetServer::Frame(double seconds)
{
    simTime += seconds;
    clock.now += seconds;
    {
        KxRecordingOutput quiet;  // the accept lines
        server->ServeFrame(simTime, seconds);
    }
    for (int i = 0; i < server->Messages().GetNum(); ++i) {
        log.push_back(server->Messages().Get(i));
    }
    server->Messages().Clear();
    for (auto &peer : peers) {
        peer->Receive();
    }
    if (overTcp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// The condition is tested before each frame and once after the last, so one that already holds
// costs no frame. A count of zero or less means frameLimit.
bool WzTestNetServer::RunUntil(const std::function<bool()> &done, int frames)
{
    frames = frames > 0 ? frames : frameLimit;
    for (int i = 0; i < frames; ++i) {
        if (done()) {
            return true;
        }
        Frame();
    }
    return done();
}

bool WzTestNetServer::LogOn(WzTestPeer &peer, const char *name, uint32_t version)
{
    WzNetPayload logOn;
    WzNetEncodeLogOn(logOn, name, version);
    Frame();
    if (!RunUntil([&peer] { return peer.Connected(); })) {
        return false;
    }
    peer.Send(logOn);
    // A closed connection ends the wait early but still counts as failure.
    return RunUntil([&peer] { return peer.LoggedOn() || peer.closed; }) && !peer.closed;
}

std::vector<WzTestPeer *> WzTestNetServer::LogOnPeers(const std::vector<std::string> &names)
{
    std::vector<WzTestPeer *> logged;
    for (const std::string &name : names) {
        WzTestPeer &peer = Connect();
        if (!LogOn(peer, name.c_str())) {
            return {};
        }
        logged.push_back(&peer);
    }
    return logged;
}

// Peer 0 starts from AIR_START and peer 1 from AIR_START_2, matching the names added to the field.
// One failed log-on or join gives an empty list, so callers need only check its size.
std::vector<WzTestPeer *> WzTestNetServer::StartWithFlyingPeers(const std::vector<std::string> &names)
{
    Start();
    std::vector<WzTestPeer *> peers = LogOnPeers(names);
    for (size_t i = 0; i < peers.size(); ++i) {
        const std::string start = i == 0 ? "AIR_START" : "AIR_START_" + std::to_string(i + 1);
        if (!Join(*peers[i], (int)i, "TEST_JET", start.c_str())) {
            return {};
        }
    }
    return peers.size() == names.size() ? peers : std::vector<WzTestPeer *>();
}

WzNetPayload WzTestLaunch(WzSimulation &sim, WzAirplane &from, WZWEAPONTYPE kind)
{
    WzWeaponRecord record;
    record.type = kind;
    record.y = 1000.0f;
    record.speed = 200.0f;
    record.lifeRemain = 1000.0f;
    record.destructivePower = 10;
    record.firedBy = &from;
    record.maxSpeed = 300.0f;
    WzNetPayload p;
    p.length = (uint32_t)WzEncodeWeaponRecord(p.bytes, sim.GetLookup(), record);
    return p;
}

// The user argument must be the peer's slot on the server. Counts taken before sending keep
// answers to an earlier request from ending this wait.
bool WzTestNetServer::Join(WzTestPeer &peer, int user, const char *airplane, const char *startPos, int iff)
{
    WzNetJoinRequest request;
    request.iff = iff;
    request.airplane = airplane;
    request.startPos = startPos;
    request.hasFuelAndSmoke = true;
    request.fuelPercent = 80;
    WzNetPayload p;
    WzNetEncodeJoinRequest(p, request);
    const size_t approvals = peer.Count(WZNETCMD_JOINAPPROVAL);
    const size_t rejections = peer.Count(WZNETCMD_REJECTJOIN);
    peer.Send(p);
    const bool approved = RunUntil([&] {
        return peer.closed || peer.Count(WZNETCMD_REJECTJOIN) > rejections ||
               (peer.Count(WZNETCMD_JOINAPPROVAL) > approvals && server->GetUser(user)->joinState == 0);
    });
    Frame();  // the rejection's text
    return approved && !peer.closed && peer.Count(WZNETCMD_REJECTJOIN) == rejections;
}

bool WzTestNetServer::Logged(const std::string &text) const
{
    for (const std::string &line : log) {
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

int WzTestNetServer::CountAirplanes(void)
{
    int n = 0;
    for (const WzAirplane *air = Sim().FindNextAirplane(nullptr); air != nullptr; air = Sim().FindNextAirplane(air)) {
        ++n;
    }
    return n;
}

// Compares addresses, so the peer must be the object Connect returned; otherwise the result is -1.
int WzTestNetServer::SlotOf(const WzTestPeer &peer) const
{
    for (size_t i = 0; i < peers.size(); ++i) {
        if (peers[i].get() == &peer) {
            return (int)i;
        }
    }
    return -1;
}

WzWeaponRecord WzTestLaunchRecord(WzExistence &from, WZWEAPONTYPE kind)
{
    WzWeaponRecord record;
    record.type = kind;
    record.y = 1000.0f;
    record.speed = 250.0f;
    record.lifeRemain = 1500.0f;
    record.destructivePower = 8;
    record.firedBy = &from;
    record.maxSpeed = 350.0f;
    return record;
}
