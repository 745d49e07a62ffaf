#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/kxpacketreader.h"
#include "base/tests/kxrecordingoutput.h"
#include "net/tests/netfullclient.h"
#include "net/tests/netrunmode.h"
#include "net/tests/netserverfixture.h"
#include "sim/wzmissiontraffic.h"
#include "sim/wzsimulation.h"
#include "world/wzairplane.h"
#include "world/wzground.h"

namespace {

uint32_t JrWord(const WzTestBytes &frame, size_t at)
{
    return frame.size() >= at + 4 ? KxPacketReader(frame.data() + at, 4).Get32() : 0xffffffffu;
}

// The value of the first pair of that code in a (code, value) list; -1 when none.
int JrPairValue(const KxArray<int, 64> &config, int code)
{
    for (long i = 0; i + 1 < (long)config.GetN(); i += 2) {
        if (config[i] == code) {
            return config[i + 1];
        }
    }
    return -1;
}

// What the peer received of the airplane with the key, in order: "add", "state",
// "smoke G R G B", "weapons", and the command lines of smoke oil and fuel.
std::vector<std::string> JrAirplaneStory(const WzTestPeer &peer, uint32_t key)
{
    std::vector<std::string> story;
    for (const WzTestBytes &frame : peer.frames) {
        const uint32_t code = JrWord(frame, 0);
        if (code == WZNETCMD_ADDOBJECT && JrWord(frame, 8) == key) {
            story.push_back("add");
        } else if (code == WZNETCMD_AIRPLANESTATE && JrWord(frame, 8) == key) {
            story.push_back("state");
        } else if (code == WZNETCMD_SMOKECOLOR && JrWord(frame, 4) == key && frame.size() >= 12) {
            story.push_back("smoke " + std::to_string(frame[8]) + " " + std::to_string(frame[9]) + " " + std::to_string(frame[10]) + " " +
                            std::to_string(frame[11]));
        } else if (code == WZNETCMD_WEAPONCONFIG && JrWord(frame, 4) == key) {
            story.push_back("weapons");
        } else if (code == WZNETCMD_AIRCMD && JrWord(frame, 4) == key && frame.size() > 8) {
            const std::string line(frame.begin() + 8, std::find(frame.begin() + 8, frame.end(), 0));
            if (line.rfind("SMOKEOIL", 0) == 0 || line.rfind("INITFUEL", 0) == 0) {
                story.push_back(line);
            }
        }
    }
    return story;
}

// The last weapon configuration the peer received for the key, decoded; empty when none.
KxArray<int, 64> JrLastWeaponConfig(const std::vector<WzTestBytes> &frames, uint32_t key)
{
    KxArray<int, 64> config;
    for (const WzTestBytes &frame : frames) {
        int got = 0;
        KxArray<int, 64> decoded;
        if (JrWord(frame, 0) == WZNETCMD_WEAPONCONFIG && WzDecodeWeaponConfig(got, decoded, frame.data(), (uint32_t)frame.size()) == nullptr &&
            (uint32_t)got == key) {
            config = decoded;
        }
    }
    return config;
}

WzNetJoinRequest JrRequest(const char *airplane, const char *startPos, int iff)
{
    WzNetJoinRequest request;
    request.iff = iff;
    request.airplane = airplane;
    request.startPos = startPos;
    request.fuelPercent = 40;
    request.smokeOil = true;
    return request;
}

// The server's own player joins with two AIM-9, an AGM-65 and red smoke: BOB gets the
// take-off notice, the airplane with the chosen smoke colour among its set-up lines and its
// state, then the weapons it carries, then its smoke oil and fuel.
TEST(NetServerOwnJoin, SendsTheAirplaneItsLoadingAndSmokeToEveryUserInOrder)
{
    WzTestNetServer net;
    net.cfg.notifyJoinLeave = KXTRUE;
    net.Start();
    const std::vector<WzTestPeer *> peers = net.LogOnPeers({"BOB"});
    ASSERT_EQ(1u, peers.size());
    WzTestPeer &bob = *peers[0];
    net.Frame();
    bob.frames.clear();

    const std::vector<int> loading = {WZWEAPON_AIM9, 2, WZWEAPON_AGM65, 1, 32, 0xff0000};
    ASSERT_EQ(KXTRUE, net.server->JoinServerUser(JrRequest("TEST_JET", "AIR_START", 1), loading));
    WzAirplane *air = net.Sim().GetPlayerAirplane();
    ASSERT_NE(nullptr, air);
    EXPECT_EQ(air, net.server->GetPlayerAirplane());
    EXPECT_STREQ("SERVER", air->GetName());
    EXPECT_EQ(1, (int)air->GetIff());
    EXPECT_EQ(1, net.server->GetIff());
    EXPECT_NEAR(1000.0, air->GetPosition().y, 1.0);
    EXPECT_EQ(2, air->Prop().GetNumWeapon(WZWEAPON_AIM9));
    EXPECT_EQ(1, air->Prop().GetNumWeapon(WZWEAPON_AGM65));
    EXPECT_EQ(0xff0000, (air->Prop().GetSmokeColor(0).Ri() << 16) | (air->Prop().GetSmokeColor(0).Gi() << 8) | air->Prop().GetSmokeColor(0).Bi());
    EXPECT_LT(0.0, air->Prop().GetSmokeOil());
    net.Frame();

    const std::vector<std::string> expected = {"add", "smoke 0 255 0 0", "state", "weapons", "SMOKEOIL 100.0kg", "INITFUEL 40%"};
    EXPECT_EQ(expected, JrAirplaneStory(bob, air->SearchKey()));
    const uint32_t key = air->SearchKey();
    const WzTestBytes smoke = {7, 0, 0, 0, (unsigned char)key, (unsigned char)(key >> 8), (unsigned char)(key >> 16), (unsigned char)(key >> 24), 0, 255, 0, 0};
    ASSERT_NE(nullptr, bob.Last(WZNETCMD_SMOKECOLOR));
    EXPECT_EQ(smoke, *bob.Last(WZNETCMD_SMOKECOLOR));
    const KxArray<int, 64> sent = JrLastWeaponConfig(bob.frames, air->SearchKey());
    EXPECT_EQ(2, JrPairValue(sent, WZWEAPON_AIM9));
    EXPECT_EQ(1, JrPairValue(sent, WZWEAPON_AGM65));
    EXPECT_EQ(0xff0000, JrPairValue(sent, WZWEAPON_SMK)) << "the one generator's colour for all";
    const std::vector<std::string> texts = bob.Texts();
    EXPECT_NE(texts.end(), std::find(texts.begin(), texts.end(), "SERVER took off (TEST_JET)"));
    EXPECT_EQ(0u, bob.Count(WZNETCMD_JOINAPPROVAL)) << "the server's own join needs no approval";
}

// What the settings forbid is taken out before the weapons go to the users, so that they
// see what the airplane carries; an empty loading keeps the type's own.
TEST(NetServerOwnJoin, SendsOnlyTheWeaponsTheSettingsAllow)
{
    const struct {
        const char *what;
        KXBOOL useMissile, useUnguided;
        std::vector<int> loading;
        int aim9;      // AIM-9 carried and sent; -1: none sent
        bool rockets;  // rockets carried and sent
    } rows[] = {
        {"everything allowed", KXTRUE, KXTRUE, {WZWEAPON_AIM9, 2, WZWEAPON_RKT, 10}, 2, true},
        {"missiles forbidden", KXFALSE, KXTRUE, {WZWEAPON_AIM9, 2, WZWEAPON_RKT, 10}, -1, true},
        {"unguided forbidden", KXTRUE, KXFALSE, {WZWEAPON_AIM9, 2, WZWEAPON_RKT, 10}, 2, false},
        {"the type's own", KXTRUE, KXTRUE, {}, 4, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        WzTestNetServer net;
        net.cfg.useMissile = row.useMissile;
        net.cfg.useUnguidedWeapon = row.useUnguided;
        net.Start();
        const std::vector<WzTestPeer *> peers = net.LogOnPeers({"BOB"});
        ASSERT_EQ(1u, peers.size());
        peers[0]->frames.clear();
        ASSERT_EQ(KXTRUE, net.server->JoinServerUser(JrRequest("TEST_JET", "AIR_START", 0), row.loading));
        net.Frame();
        const WzAirplane &air = *net.server->GetPlayerAirplane();
        const KxArray<int, 64> sent = JrLastWeaponConfig(peers[0]->frames, air.SearchKey());
        EXPECT_EQ(row.aim9, JrPairValue(sent, WZWEAPON_AIM9));
        EXPECT_EQ(row.aim9 < 0 ? 0 : row.aim9, air.Prop().GetNumWeapon(WZWEAPON_AIM9));
        EXPECT_EQ(row.rockets, JrPairValue(sent, WZWEAPON_RKT) > 0);
        EXPECT_EQ(row.rockets, air.Prop().GetNumWeapon(WZWEAPON_RKT) > 0);
        bool gunLine = false;
        for (const WzTestBytes &frame : peers[0]->frames) {
            gunLine = gunLine || (JrWord(frame, 0) == WZNETCMD_AIRCMD && std::string(frame.begin() + 8, frame.end()).rfind("INITIGUN 0", 0) == 0);
        }
        EXPECT_EQ(row.useUnguided != KXTRUE, gunLine) << "the gun emptied behind the weapons";
    }
}

// Each refusal is printed on the console and leaves nothing behind: no airplane, no player,
// the server's side unchanged, nothing sent to the users.
TEST(NetServerOwnJoin, RefusalsGoToTheConsoleAndLeaveNothing)
{
    const struct {
        const char *what;
        const char *airplane;
        const char *startPos;
        int iff;
        const char *printed;
    } rows[] = {
        {"lost carrier", "TEST_JET", "LOST_CARRIER", 0, "** The aircraft carrier you chose has been destroyed. **"},
        {"side", "TEST_JET", "RWY09_START", 0, "** You need to select IFF 2 to start from RWY09_START **"},
        {"occupied", "TEST_JET", "AIR_START", 0, "** An airplane is already taking the start position. **"},
        {"unknown type", "NO_SUCH_JET", "AIR_START_2", 2, "** Cannot add an airplane **"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        WzTestNetServer net;
        net.cfg.notifyJoinLeave = KXTRUE;
        net.Start();
        const std::vector<WzTestPeer *> peers = net.LogOnPeers({"BOB"});
        ASSERT_EQ(1u, peers.size());
        if (strcmp(row.what, "occupied") == 0) {
            net.fixture.AddAirplane(net.Sim(), "TEST_JET", KxVec3(0.0, 1000.0, 0.0));
        }
        net.Frame();
        peers[0]->frames.clear();
        const int airplanes = net.CountAirplanes();
        const int iff = net.server->GetIff();
        WzTestTakeConsoleLines();
        EXPECT_EQ(KXFALSE, net.server->JoinServerUser(JrRequest(row.airplane, row.startPos, row.iff), {WZWEAPON_AIM9, 2}));
        EXPECT_EQ(1u, WzTestCount(WzTestTakeConsoleLines(), row.printed));
        net.Frame();
        EXPECT_EQ(airplanes, net.CountAirplanes());
        EXPECT_EQ(nullptr, net.Sim().GetPlayerAirplane());
        EXPECT_EQ(nullptr, net.server->GetPlayerAirplane());
        EXPECT_EQ(iff, net.server->GetIff());
        EXPECT_TRUE(peers[0]->frames.empty()) << peers[0]->frames.size() << " frames sent";
    }
}

// A start position on the ground names the ground's own height: the airplane joining there,
// the server's own or a user's, is set down on its gear and stands there alive while the
// flight goes on, rather than touching the runway with its body and crashing.
TEST(NetServerOwnJoin, AnAirplaneJoiningOnTheGroundStandsOnItsGear)
{
    for (bool own : {true, false}) {
        SCOPED_TRACE(own ? "the server's own" : "a user's");
        WzTestNetServer net;
        net.Start();
        const std::vector<WzTestPeer *> peers = net.LogOnPeers({"BOB"});
        ASSERT_EQ(1u, peers.size());
        KxRecordingOutput quiet;
        if (own) {
            ASSERT_EQ(KXTRUE, net.server->JoinServerUser(JrRequest("TEST_JET", "RWY09_START", 1), {}));
        } else {
            ASSERT_TRUE(net.Join(*peers[0], 0, "TEST_JET", "RWY09_START", 1));
        }
        const WzAirplane *air = own ? net.server->GetPlayerAirplane() : net.server->GetUserAirplane(0);
        ASSERT_NE(nullptr, air);
        EXPECT_LT(0.0, air->GetPosition().y) << "on its gear above the runway";
        for (int i = 0; i < 10; ++i) {
            double dt = 0.1;
            net.Sim().SimulateOneStep(dt, WzSimulation::stepFlown, WzSimulation::stepUnrecorded, WzSimulation::stepNotReplaying, WzSimulation::stepStandingBy,
                                      WZUSERCONTROL_FULL, WzSimulation::stepReserved);
            net.Frame();
        }
        EXPECT_EQ(KXTRUE, air->IsAlive());
        EXPECT_EQ(KXTRUE, air->Prop().IsOnGround());
    }
}

// The add-object commands of the hand-over: each object's key, side, place, type, flags and
// radius at the offsets of the command's table, 120 bytes for a ground object and 128 for an
// airplane without a name, 176 for either with one.
TEST(NetServerObjects, AddObjectCommandsCarryEachObjectAtItsSize)
{
    WzTestNetServer net;
    WzGround *depot = net.fixture.AddGround(net.Sim(), "TEST_TANK", KxVec3(10.0, 0.0, 20.0), KxAtt3(0.5, 0.0, 0.0), 2);
    WzGround *named = net.fixture.AddGround(net.Sim(), "TEST_TANK", KxVec3(-10.0, 0.0, 20.0), KxAtt3(), 1, "DEPOT");
    WzAirplane *jet = net.fixture.AddAirplane(net.Sim(), "TEST_JET", KxVec3(0.0, 900.0, 50.0), KxAtt3(1.0, 0.1, -0.2), 3);
    WzAirplane *bandit = net.fixture.AddAirplane(net.Sim(), "TEST_JET", KxVec3(0.0, 1900.0, 50.0), KxAtt3(), 0, "BANDIT");
    ASSERT_TRUE(depot != nullptr && named != nullptr && jet != nullptr && bandit != nullptr);
    depot->isPrimaryTarget = KXTRUE;
    depot->gndFlag = 0x4;
    depot->kvnId = 77;
    jet->airFlag = 0x9;
    net.Start();
    const std::vector<WzTestPeer *> peers = net.LogOnPeers({"BOB"});
    ASSERT_EQ(1u, peers.size());
    ASSERT_TRUE(net.RunUntil([&] { return net.server->GetUser(0)->pendingAddGround.empty() && net.server->GetUser(0)->pendingAddAir.empty(); }));
    const struct {
        const WzExistence *obj;
        int kind;
        uint32_t size, objectFlags, flags;
    } rows[] = {
        {depot, 1, WZNET_ADDOBJECT_GROUND, 0x4, WZNET_ADDFLAG_PRIMARY},
        {named, 1, WZNET_ADDOBJECT_NAMED, 0, 0},
        {jet, 0, WZNET_ADDOBJECT_AIRPLANE, 0x9, WZNET_ADDFLAG_JET},
        {bandit, 0, WZNET_ADDOBJECT_NAMED, 0, WZNET_ADDFLAG_JET},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.obj->GetName());
        const WzTestBytes *frame = nullptr;
        for (const WzTestBytes &f : peers[0]->frames) {
            frame = JrWord(f, 0) == WZNETCMD_ADDOBJECT && JrWord(f, 8) == row.obj->SearchKey() ? &f : frame;
        }
        ASSERT_NE(nullptr, frame);
        ASSERT_EQ(row.size, frame->size());
        WzNetAddObject add;
        ASSERT_EQ(nullptr, WzNetDecodeAddObject(add, frame->data(), (uint32_t)frame->size()));
        EXPECT_EQ(row.kind, add.kind);
        EXPECT_EQ(1, add.netType);
        EXPECT_EQ((int)row.obj->GetIff(), add.iff);
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ((float)row.obj->GetPosition()[i], add.pos[i]) << i;
        }
        EXPECT_FLOAT_EQ((float)row.obj->GetAttitude().h(), add.att[0]);
        EXPECT_FLOAT_EQ((float)row.obj->GetAttitude().p(), add.att[1]);
        EXPECT_FLOAT_EQ((float)row.obj->GetAttitude().b(), add.att[2]);
        EXPECT_EQ(row.obj->CommonProp().GetIdentifier(), add.type);
        EXPECT_EQ((uint32_t)row.obj->kvnId, add.objectId);
        EXPECT_EQ(row.objectFlags, add.objectFlags);
        EXPECT_EQ(row.flags, add.flags);
        EXPECT_FLOAT_EQ((float)row.obj->CommonProp().GetOutsideRadius(), add.radius);
        EXPECT_EQ(std::string(row.obj->GetName()), add.name);
    }
}

// BOB, a protocol peer, and ACE, a client with a world of its own, logged on to a server
// whose flight holds two tanks settled where they stand.
struct JrServedFlight {
    WzTestNetServer net;
    WzTestPeer *bob = nullptr;
    std::unique_ptr<WzTestFullClient> ace;
    WzGround *tank = nullptr, *other = nullptr;

    ~JrServedFlight() { net.Sim().SetNetServer(nullptr); }
    bool Start(void)
    {
        tank = Settled(KxVec3(200.0, 0.0, 300.0));
        other = Settled(KxVec3(-200.0, 0.0, 300.0));
        net.Start();
        net.Sim().SetNetServer(net.server.get());
        const std::vector<WzTestPeer *> peers = net.LogOnPeers({"BOB"});
        if (peers.size() != 1 || tank == nullptr || other == nullptr) {
            return false;
        }
        bob = peers[0];
        ace = std::make_unique<WzTestFullClient>(net.transport, net.clock, net.server->GetPort(), "ACE");
        return Run([&] { return AceTank() != nullptr && ace->world.GetSimulation()->FindGround(other->SearchKey()) != nullptr; });
    }
    WzGround *Settled(const KxVec3 &pos)
    {
        WzGround *gnd = net.fixture.AddGround(net.Sim(), "TEST_TANK", pos);
        if (gnd != nullptr) {
            gnd->Settle(pos);
            gnd->Settle(KxAtt3(0.5, 0.0, 0.0));
        }
        return gnd;
    }
    bool Run(const std::function<bool()> &done)
    {
        for (int i = 0; i < 400 && !done(); ++i) {
            net.Frame();
            ace->Frame(net.simTime);
        }
        return done();
    }
    WzGround *AceTank(void) { return ace->world.GetSimulation()->FindGround(tank->SearchKey()); }
    size_t BobGot(uint32_t code, uint32_t key, size_t keyAt)
    {
        return (size_t)std::count_if(bob->frames.begin(), bob->frames.end(),
                                     [&](const WzTestBytes &f) { return JrWord(f, 0) == code && JrWord(f, keyAt) == key; });
    }
};

// ACE's copy of the server's own airplane carries the chosen loading and smoke colour once
// the commands that follow it arrived, and keeps them when the state that came with the
// airplane is applied at the end of ACE's frame.
TEST(NetServerOwnJoin, AClientsCopyCarriesTheChosenLoadingAndSmoke)
{
    JrServedFlight f;
    ASSERT_TRUE(f.Start());
    const std::vector<int> loading = {WZWEAPON_AIM9, 2, WZWEAPON_AGM65, 1, 32, 0x0000ff};
    ASSERT_EQ(KXTRUE, f.net.server->JoinServerUser(JrRequest("TEST_JET", "AIR_START", 1), loading));
    const uint32_t key = f.net.server->GetPlayerAirplane()->SearchKey();
    WzSimulation &aceSim = *f.ace->world.GetSimulation();
    ASSERT_TRUE(f.Run([&] { return aceSim.FindAirplane(key) != nullptr && aceSim.FindAirplane(key)->Prop().GetNumWeapon(WZWEAPON_AGM65) == 1; }));
    for (int i = 0; i < 5; ++i) {
        f.net.Frame();
        f.ace->Frame(f.net.simTime);
    }
    const WzAirplane &copy = *aceSim.FindAirplane(key);
    EXPECT_EQ(2, copy.Prop().GetNumWeapon(WZWEAPON_AIM9));
    EXPECT_EQ(255, copy.Prop().GetSmokeColor(0).Bi());
    EXPECT_EQ(0, copy.Prop().GetSmokeColor(0).Ri());
    EXPECT_LT(0.0, copy.Prop().GetSmokeOil());
    EXPECT_STREQ("SERVER", copy.GetName());
    EXPECT_EQ(1, (int)copy.GetIff());
    EXPECT_EQ(1, (int)copy.netType);
}

// A tank destroyed and revived: alive again on the server where it was settled, on both
// clients, and its next death reported again; the next ground pass sends every ground
// object, the one after only what changed.
TEST(NetReviveGround, ADestroyedTankLivesAgainEverywhereAndEveryGroundObjectIsSentNext)
{
    JrServedFlight f;
    ASSERT_TRUE(f.Start());
    f.tank->Prop().SetState(WZGNDDEAD);
    f.tank->Prop().SetPosition(KxVec3(900.0, 0.0, 900.0));
    f.net.server->BroadcastStateChange();
    ASSERT_TRUE(f.Run([&] { return f.AceTank()->IsAlive() != KXTRUE; }));
    EXPECT_EQ(KXFALSE, f.tank->netLastAlive);
    f.net.server->BroadcastGroundState();
    f.bob->frames.clear();

    f.net.Sim().GetMissionTraffic().ReviveGround();
    EXPECT_EQ(KXTRUE, f.net.server->BroadcastReviveGround());
    ASSERT_TRUE(f.Run([&] { return f.AceTank()->IsAlive() == KXTRUE; }));
    EXPECT_EQ(KXTRUE, f.tank->IsAlive());
    EXPECT_EQ(KXTRUE, f.tank->netLastAlive);
    EXPECT_NEAR(200.0, f.tank->GetPosition().x, 1e-6) << "back where it was settled";
    EXPECT_NEAR(0.5, f.tank->GetAttitude().h(), 1e-6);
    EXPECT_LE(1u, f.BobGot(WZNETCMD_ADDOBJECT, f.tank->SearchKey(), 8)) << "sent again";
    ASSERT_EQ(1u, f.bob->Count(WZNETCMD_REVIVEGROUND));
    EXPECT_EQ((WzTestBytes{0x23, 0, 0, 0}), *f.bob->Last(WZNETCMD_REVIVEGROUND)) << "the code alone";

    f.bob->frames.clear();
    f.net.server->BroadcastGroundState();
    f.net.Frame();
    EXPECT_EQ(1u, f.BobGot(WZNETCMD_GROUNDSTATE, f.tank->SearchKey(), 8));
    EXPECT_EQ(1u, f.BobGot(WZNETCMD_GROUNDSTATE, f.other->SearchKey(), 8)) << "unchanged, and sent all the same";
    f.bob->frames.clear();
    f.net.server->BroadcastGroundState();
    f.net.Frame();
    EXPECT_EQ(0u, f.bob->Count(WZNETCMD_GROUNDSTATE)) << "nothing changed since";

    f.tank->Prop().SetState(WZGNDDEAD);
    f.net.server->BroadcastStateChange();
    f.net.Frame();
    EXPECT_EQ(1u, f.BobGot(WZNETCMD_REMOVEGROUND, f.tank->SearchKey(), 4)) << "the second death is reported too";
}

// The revival goes only to users whose log-on is complete.
TEST(NetReviveGround, GoesOnlyToUsersWhoseLogOnIsComplete)
{
    WzTestNetServer net;
    net.Start();
    WzTestPeer &done = net.Connect();
    ASSERT_TRUE(net.LogOn(done, "DONE"));
    WzTestPeer &logging = net.Connect();
    logging.unanswered.push_back(WZNETCMD_PREPARESIMULATION);
    net.frameLimit = 20;
    EXPECT_FALSE(net.LogOn(logging, "LATE"));
    net.server->BroadcastReviveGround();
    net.Frame();
    EXPECT_EQ(1u, done.Count(WZNETCMD_REVIVEGROUND));
    EXPECT_EQ(0u, logging.Count(WZNETCMD_REVIVEGROUND));
}

}  // namespace
