#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "base/kxpacketreader.h"
#include "base/kxpacketwriter.h"
#include "base/tests/kxrecordingoutput.h"
#include "net/tests/netserverfixture.h"
#include "net/wznetstatepass.h"
#include "sim/wzflightlookup.h"
#include "sim/wzmissiontraffic.h"
#include "sim/wzworld.h"
#include "weapon/wzkillcredit.h"
#include "weapon/wzweaponrecordpacket.h"
#include "world/wzairplane.h"
#include "world/wzground.h"

namespace {

uint32_t BcWord(const WzTestBytes &frame, size_t at)
{
    return frame.size() >= at + 4 ? KxPacketReader(frame.data() + at, 4).Get32() : 0xffffffffu;
}

// The object keys (at offset 8) of the frames of that code a peer received.
std::multiset<uint32_t> BcKeys(const WzTestPeer &peer, uint32_t code, size_t keyAt = 8)
{
    std::multiset<uint32_t> keys;
    for (const WzTestBytes &frame : peer.frames) {
        if (BcWord(frame, 0) == code) {
            keys.insert(BcWord(frame, keyAt));
        }
    }
    return keys;
}

// ALICE and BOB logged on and flying, and an airplane of the server's own flight; the
// peers' frames forgotten. Empty when a log-on or join fails.
struct BcFlight {
    explicit BcFlight(size_t pipeCapacity = 64 * 1024) : net(pipeCapacity) {}

    WzTestNetServer net;
    std::vector<WzTestPeer *> peers;
    WzAirplane *serverAir = nullptr;

    bool Start(void)
    {
        net.Start();
        peers = net.LogOnPeers({"ALICE", "BOB"});
        if (peers.size() != 2 || !net.Join(*peers[0], 0, "TEST_JET", "AIR_START") || !net.Join(*peers[1], 1, "TEST_JET", "AIR_START_2")) {
            return false;
        }
        serverAir = net.fixture.AddAirplane(net.Sim(), "TEST_JET", KxVec3(0.0, 3000.0, 0.0), KxAtt3(), 2, "BANDIT");
        net.Frame();
        Forget();
        return serverAir != nullptr;
    }
    void Forget(void)
    {
        for (WzTestPeer *peer : peers) {
            peer->frames.clear();
        }
    }
    WzAirplane &Air(int user) { return *net.server->GetUserAirplane(user); }
};

// Every living airplane's state goes to every user but the one flying it, in the short form
// where it fits; a dead airplane's goes to nobody.
TEST(NetBroadcast, AirplaneStatesGoToEveryUserButTheOneFlyingIt)
{
    BcFlight f;
    ASSERT_TRUE(f.Start());
    WzAirplane *wreck = f.net.fixture.AddAirplane(f.net.Sim(), "TEST_JET", KxVec3(500.0, 3000.0, 0.0));
    ASSERT_NE(nullptr, wreck);
    wreck->Prop().SetFlightState(WZDEAD, WZDIEDOF_NULL);
    ASSERT_EQ(KXTRUE, f.net.server->BroadcastAirplaneState());
    f.net.Frame();
    const uint32_t alice = f.Air(0).SearchKey(), bob = f.Air(1).SearchKey(), server = f.serverAir->SearchKey();
    EXPECT_EQ((std::multiset<uint32_t>{bob, server}), BcKeys(*f.peers[0], WZNETCMD_AIRPLANESTATE));
    EXPECT_EQ((std::multiset<uint32_t>{alice, server}), BcKeys(*f.peers[1], WZNETCMD_AIRPLANESTATE));
    for (const WzTestBytes &frame : f.peers[0]->frames) {
        if (BcWord(frame, 0) == WZNETCMD_AIRPLANESTATE) {
            EXPECT_EQ(73u, frame.size()) << "the short form of version 5";
        }
    }
}

// A user that reads nothing holds one state per airplane however many passes go out; a
// frame that is no state and does not fit drops it with "send queue overflow", its airplane
// removed, while the other user is served.
TEST(NetBroadcast, AFullQueueKeepsTheNewestStatesAndOverflowsOnOtherFrames)
{
    BcFlight f(4096);
    ASSERT_TRUE(f.Start());
    WzTestPeer &bob = *f.peers[1];
    bob.stopReading = true;
    for (int pass = 0; pass < 40; ++pass) {  // 4 s, below the 10 s of a peer that does not read
        f.net.server->BroadcastAirplaneState();
        f.net.Frame();
    }
    ASSERT_EQ(WZNETUSER_LOGGEDON, f.net.server->GetUserState(1));
    EXPECT_LE(f.net.server->GetUser(1)->queue.GetFrameCount(), 2) << "ALICE's and the server's airplane, each its newest state";
    const uint32_t bobKey = f.Air(1).SearchKey();
    for (int i = 0; i < 2000 && f.net.server->GetUserState(1) == WZNETUSER_LOGGEDON; ++i) {
        f.net.server->BroadcastTextMessage(std::string(200, 'x').c_str());
    }
    f.net.Frame();
    EXPECT_EQ(WZNETUSER_NOTLOGGEDON, f.net.server->GetUserState(1));
    EXPECT_TRUE(f.net.Logged("User BOB (#1, 127.0.0.1) has been disconnected: send queue overflow"));
    EXPECT_EQ(WZNETUSER_LOGGEDON, f.net.server->GetUserState(0));
    EXPECT_TRUE(f.net.RunUntil([&] { return BcKeys(*f.peers[0], WZNETCMD_REMOVEAIRPLANE, 4).count(bobKey) > 0; }, 400)) << "ALICE told";
}

// A ground object sends its state when it changed since the last pass: the first pass, and
// then a change of its strength alone; standing still it sends nothing.
TEST(NetBroadcast, GroundStatesGoOutOnlyWhenTheObjectChanged)
{
    BcFlight f;
    ASSERT_TRUE(f.Start());
    WzGround *tank = f.net.fixture.AddGround(f.net.Sim(), "TEST_TANK", KxVec3(500.0, 0.0, 100.0));
    ASSERT_NE(nullptr, tank);
    const auto pass = [&] {
        f.net.server->BroadcastGroundState();
        f.net.Frame();
        return BcKeys(*f.peers[0], WZNETCMD_GROUNDSTATE).count(tank->SearchKey());
    };
    EXPECT_EQ(1u, pass()) << "first pass";
    EXPECT_EQ(1u, pass()) << "standing still";
    KXBOOL killed = KXFALSE;
    ASSERT_GT(tank->Prop().GetDamageTolerance(), 2);
    ASSERT_EQ(KXTRUE, tank->GetDamage(killed, tank->Prop().GetDamageTolerance() - 1, WZDIEDOF_NULL));
    ASSERT_EQ(KXFALSE, killed);
    EXPECT_EQ(2u, pass()) << "its strength changed";
    EXPECT_EQ(2u, BcKeys(*f.peers[1], WZNETCMD_GROUNDSTATE).count(tank->SearchKey()));
}

// The scan reports a death of the server's own airplane once, as a removal every user reads
// back, and a new air target and its release as lock-ons.
TEST(NetBroadcast, StateChangeScanReportsDeathsAndLockOnsOnce)
{
    BcFlight f;
    ASSERT_TRUE(f.Start());
    WzAirplane &target = f.Air(0);
    ASSERT_EQ(KXTRUE, f.serverAir->Prop().SetAirTargetKey(target.SearchKey()));
    f.net.server->BroadcastStateChange();
    f.net.server->BroadcastStateChange();
    f.net.Frame();
    const auto lockOn = [](uint32_t locker, int32_t targetKey) {
        WzTestBytes expected(20, 0);
        KxPacketWriter w(expected.data(), expected.size());
        w.Put32(18);
        w.Put32(locker);
        w.Put32(1);
        w.Put32((uint32_t)targetKey);
        w.Put32(1);
        return expected;
    };
    for (WzTestPeer *peer : f.peers) {
        ASSERT_EQ(1u, peer->Count(WZNETCMD_LOCKON));
        EXPECT_EQ(lockOn(f.serverAir->SearchKey(), (int32_t)target.SearchKey()), *peer->Last(WZNETCMD_LOCKON));
    }
    f.Forget();
    f.serverAir->Prop().SetAirTargetKey(0x7fffffff);
    f.serverAir->Prop().SetFlightState(WZDEAD, WZDIEDOF_NULL);
    f.net.server->BroadcastStateChange();
    f.net.server->BroadcastStateChange();
    f.net.Frame();
    for (WzTestPeer *peer : f.peers) {
        EXPECT_EQ(lockOn(f.serverAir->SearchKey(), -1), *peer->Last(WZNETCMD_LOCKON)) << "released";
        ASSERT_EQ(1u, peer->Count(WZNETCMD_REMOVEAIRPLANE));
        EXPECT_EQ(f.serverAir->SearchKey(), BcWord(*peer->Last(WZNETCMD_REMOVEAIRPLANE), 4));
        EXPECT_EQ(0u, BcWord(*peer->Last(WZNETCMD_REMOVEAIRPLANE), 8)) << "removal flag";
    }
    EXPECT_EQ(KXFALSE, f.serverAir->netLastAlive);
}

// A user's request makes one test airplane of the server's side, flown by a pilot and known
// to every user; a second one while the first lives is refused and makes nothing.
TEST(NetBroadcast, OneLivingTestAirplaneAUser)
{
    BcFlight f;
    ASSERT_TRUE(f.Start());
    std::string eagle = VehicleData("jetfighter.dat");
    const size_t at = eagle.find("IDENTIFY \"test jet\"");
    ASSERT_NE(std::string::npos, at);
    eagle.replace(at, strlen("IDENTIFY \"test jet\""), "IDENTIFY F-15C_EAGLE");
    f.net.fixture.Dirs().Write("prog/aircraft/eagle.dat", eagle);
    const std::string prog = f.net.fixture.Dirs().Path("prog");
    {
        KxRecordingOutput quiet;
        ASSERT_EQ(1, f.net.fixture.World().LoadAirplaneTemplate(std::wstring(prog.begin(), prog.end()).c_str(), "aircraft/eagle.dat", "aircraft/model.dnm",
                                                                "aircraft/box.srf", nullptr, nullptr));
    }
    WzNetPayload request;
    WzNetEncodeCode(request, WZNETCMD_REQUESTTESTAIRPLANE);
    const int before = f.net.CountAirplanes();
    f.peers[1]->Send(request);
    f.net.Frame();
    ASSERT_EQ(before + 1, f.net.CountAirplanes());
    WzAirplane *test = f.net.Sim().FindAirplaneByName("TEST AIRPLANE");
    ASSERT_NE(nullptr, test);
    EXPECT_EQ(3, (int)test->GetIff());
    EXPECT_EQ(0, (int)test->netType);
    EXPECT_EQ(1, test->GetNumAutopilot());
    f.net.Frame();
    for (WzTestPeer *peer : f.peers) {
        EXPECT_EQ(1u, BcKeys(*peer, WZNETCMD_ADDOBJECT).count(test->SearchKey())) << "known to every user";
    }

    const int refusals = f.net.server->GetUser(1)->refusals;
    f.peers[1]->Send(request);
    f.net.Frame();
    EXPECT_EQ(before + 1, f.net.CountAirplanes());
    EXPECT_EQ(refusals + 1, f.net.server->GetUser(1)->refusals);
    EXPECT_FALSE(f.peers[1]->closed);

    test->Prop().SetFlightState(WZDEAD, WZDIEDOF_NULL);
    f.peers[1]->Send(request);
    f.net.Frame();
    EXPECT_EQ(before + 2, f.net.CountAirplanes()) << "the first one is dead";
}

// The 168-byte score report at its offsets, texts zero-padded.
WzTestBytes BcScore(uint16_t scored, int16_t weapon, float time, uint32_t killerKey, const char *killerName, const char *killerType, uint32_t victimKey,
                    const char *victimName, const char *victimType)
{
    WzTestBytes b(168, 0);
    KxPacketWriter(b.data(), 4).Put32(46);
    KxPacketWriter(b.data() + 4, 4).Put16(scored);
    KxPacketWriter(b.data() + 6, 2).Put16((unsigned int)weapon);
    KxPacketWriter(b.data() + 20, 4).PutFloat(time);
    KxPacketWriter(b.data() + 28, 4).Put32(killerKey);
    memcpy(b.data() + 32, killerName, strlen(killerName));
    memcpy(b.data() + 64, killerType, strlen(killerType));
    KxPacketWriter(b.data() + 100, 4).Put32(victimKey);
    memcpy(b.data() + 104, victimName, strlen(victimName));
    memcpy(b.data() + 136, victimType, strlen(victimType));
    return b;
}

// Each kill goes to the users who suffered and scored it; an object nobody flies is "a
// Non-Player Object"; the server's own player's kills go to its own logs and messages.
TEST(NetBroadcast, KillsReachTheUsersWhoSufferedAndScoredThem)
{
    BcFlight f;
    ASSERT_TRUE(f.Start());
    WzSocketServer &server = *f.net.server;
    WzAirplane &alice = f.Air(0);
    WzGround *tank = f.net.fixture.AddGround(f.net.Sim(), "TEST_TANK", KxVec3(500.0, 0.0, 100.0));
    ASSERT_NE(nullptr, tank);
    const float now = (float)f.net.Sim().CurrentTime();
    const char *jet = alice.Prop().GetIdentifier();

    KxRecordingOutput quiet;
    server.ReportKill(f.serverAir, &alice, WZWEAPON_AIM9);
    server.ReportKill(&alice, tank, WZWEAPON_GUN);
    f.net.Frame();
    ASSERT_EQ(2u, f.peers[0]->Count(WZNETCMD_REPORTSCORE));
    EXPECT_EQ(0u, f.peers[1]->Count(WZNETCMD_REPORTSCORE)) << "BOB had no part";
    std::vector<WzTestBytes> scores;
    for (const WzTestBytes &frame : f.peers[0]->frames) {
        if (BcWord(frame, 0) == WZNETCMD_REPORTSCORE) {
            scores.push_back(frame);
        }
    }
    EXPECT_EQ(BcScore(1, WZWEAPON_AIM9, now, alice.SearchKey(), "ALICE", jet, f.serverAir->SearchKey(), "a Non-Player Object", jet), scores[0]);
    EXPECT_EQ(BcScore(0, WZWEAPON_GUN, now, tank->SearchKey(), "a Non-Player Object", tank->Prop().GetIdentifier(), alice.SearchKey(), "ALICE", jet),
              scores[1]);
    EXPECT_TRUE(server.GetLossLog().empty());
    EXPECT_TRUE(server.GetKillLog().empty());

    // The server's own player (in an airplane of its own, the first one's kill being scored)
    // shot down by ALICE, and then shooting down BOB.
    WzAirplane *player = f.net.fixture.AddAirplane(f.net.Sim(), "TEST_JET", KxVec3(0.0, 3500.0, 0.0), KxAtt3(), 2, "PLAYER");
    ASSERT_NE(nullptr, player);
    ASSERT_EQ(KXTRUE, f.net.Sim().SetPlayerAirplane(player, KXFALSE));
    f.Forget();
    server.ReportKill(player, &alice, WZWEAPON_AIM120);
    server.ReportKill(&f.Air(1), player, 127);
    f.net.Frame();
    ASSERT_NE(nullptr, f.peers[0]->Last(WZNETCMD_REPORTSCORE));
    ASSERT_NE(nullptr, f.peers[1]->Last(WZNETCMD_REPORTSCORE));
    EXPECT_EQ(BcScore(1, WZWEAPON_AIM120, now, alice.SearchKey(), "ALICE", jet, player->SearchKey(), "SERVER", jet), *f.peers[0]->Last(WZNETCMD_REPORTSCORE));
    EXPECT_EQ(BcScore(0, 127, now, player->SearchKey(), "SERVER", jet, f.Air(1).SearchKey(), "BOB", jet), *f.peers[1]->Last(WZNETCMD_REPORTSCORE));
    ASSERT_EQ(1u, server.GetLossLog().size());
    ASSERT_EQ(1u, server.GetKillLog().size());
    EXPECT_TRUE(f.net.Logged(std::string("You are killed by ALICE [") + jet + "] with AIM120."));
    EXPECT_TRUE(f.net.Logged(std::string("You killed BOB [") + jet + "] with NULL."));
    EXPECT_EQ(KXTRUE, f.net.Sim().SetPlayerAirplane(nullptr, KXFALSE));
}

// A user's damage report, in the client's form, of an AIM9 hit by firer on victim.
WzNetPayload BcDamage(const WzExistence &victim, const WzAirplane &firer, int amount)
{
    WzNetPayload p;
    KxPacketWriter w(p.bytes, 26);
    for (uint32_t word : {(uint32_t)WZNETCMD_GETDAMAGE, victim.IsAirplane() == KXTRUE ? 1u : 0u, victim.SearchKey(), 1u, firer.SearchKey()}) {
        w.Put32(word);
    }
    w.Put16((unsigned int)amount);
    w.Put16(0);
    w.Put16(WZWEAPON_AIM9);
    p.length = (uint32_t)w.GetLength();
    return p;
}

// A destruction is scored once. BOB's state sent before BOB learned of the hit brings its
// destroyed airplane back to life on the server for a moment; ALICE's second hit then is
// no second kill, for neither user. A ground object revived and destroyed again is scored
// again.
TEST(NetBroadcast, AKillIsScoredOncePerDestruction)
{
    BcFlight f;
    ASSERT_TRUE(f.Start());
    WzAirplane &alice = f.Air(0), &bob = f.Air(1);
    const WzAirplaneProperty bobBeforeTheHit = bob.Prop();
    const int strength = bob.Prop().GetDamageTolerance();
    KxRecordingOutput quiet;
    f.peers[0]->Send(BcDamage(bob, alice, strength + 10));
    f.net.Frame();
    ASSERT_NE(KXTRUE, bob.Prop().IsActive());
    WzNetPayload stale;
    stale.length = (uint32_t)bobBeforeTheHit.NetworkEncode(stale.bytes, (int)bob.SearchKey(), bob.netApplied.remoteTime + 1.0, KXTRUE);
    ASSERT_GT(stale.length, 0u);
    f.peers[1]->Send(stale);
    f.net.Frame();
    ASSERT_EQ(KXTRUE, bob.Prop().IsActive()) << "the stale state revives the airplane here";
    f.peers[0]->Send(BcDamage(bob, alice, strength + 10));
    f.net.Frame();
    ASSERT_NE(KXTRUE, bob.Prop().IsActive());
    ASSERT_TRUE(f.net.RunUntil([&] { return f.peers[0]->Count(WZNETCMD_REPORTSCORE) + f.peers[1]->Count(WZNETCMD_REPORTSCORE) >= 2; }, 20));
    f.net.Frame();
    EXPECT_EQ(1u, f.peers[0]->Count(WZNETCMD_REPORTSCORE)) << "ALICE scored once";
    EXPECT_EQ(1u, f.peers[1]->Count(WZNETCMD_REPORTSCORE)) << "BOB was killed once";
    const KxArray<WzKillCredit> &credits = f.net.Sim().GetWeaponHolder().GetKillCredit();
    ASSERT_EQ(1, credits.GetN()) << "the reported kill is in the server's flight once";
    EXPECT_EQ(&bob, credits[0].victim);
    EXPECT_EQ(&alice, credits[0].killer);
    EXPECT_EQ(WZWEAPON_AIM9, credits[0].weaponType);

    WzGround *tank = f.net.fixture.AddGround(f.net.Sim(), "TEST_TANK", KxVec3(0.0, 0.0, 900.0));
    ASSERT_NE(nullptr, tank);
    const int tankStrength = tank->Prop().GetDamageTolerance();
    for (int destruction = 1; destruction <= 2; ++destruction) {
        for (int hit = 0; hit < 2; ++hit) {
            f.peers[0]->Send(BcDamage(*tank, alice, tankStrength + 10));
            f.net.Frame();
        }
        EXPECT_NE(KXTRUE, tank->IsAlive()) << destruction;
        EXPECT_EQ(1u + (size_t)destruction, f.peers[0]->Count(WZNETCMD_REPORTSCORE)) << destruction;
        EXPECT_EQ(1 + destruction, credits.GetN()) << destruction;
        f.net.Sim().GetMissionTraffic().ReviveGround();
        f.net.server->BroadcastReviveGround();
        ASSERT_EQ(KXTRUE, tank->IsAlive()) << destruction;
    }
}

// BOB's own machine counts his airplane's damage, and his states carry the strength it counts,
// so a hit that did not destroy his airplane here may destroy it there. His state that shows
// it shot down after a hit here, or his removal of it once the hits here add up to its
// strength, scores the last hit's kill, once, as a destruction here would; a state or a
// removal of a crash, with strength left or without a hit here, scores nothing.
TEST(NetBroadcast, AKillThatTheVictimsMachineMadeIsScoredForTheLastHit)
{
    enum Hitter { NONE, ALICE, SERVER };
    const struct {
        const char *what;
        Hitter hitter;
        int hitsShort;        // the hits here add up to BOB's strength less this
        bool removal;         // BOB's machine removes the airplane, else its state shows it
        WZFLIGHTSTATE state;  // in BOB's state
        int strengthLeft;
        bool scored;
    } cases[] = {
        {"ALICE's hit, then dead", ALICE, 1, false, WZDEAD, 0, true},       {"ALICE's hit, then spinning", ALICE, 1, false, WZDEADSPIN, 1, true},
        {"the server's hit, then dead", SERVER, 1, false, WZDEAD, 0, true}, {"a crash after a hit", ALICE, 3, false, WZDEAD, 3, false},
        {"a crash without a hit", NONE, 0, false, WZDEAD, 0, false},        {"the server's hits, then removed", SERVER, 0, true, WZDEAD, 0, true},
        {"ALICE's hits, then removed", ALICE, 0, true, WZDEAD, 0, true},    {"removed after hits short of the strength", SERVER, 1, true, WZDEAD, 0, false},
        {"removed without a hit", NONE, 0, true, WZDEAD, 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        BcFlight f;
        ASSERT_TRUE(f.Start());
        WzAirplane &alice = f.Air(0), &bob = f.Air(1);
        KxRecordingOutput quiet;
        const int strength = bob.Prop().GetDamageTolerance();
        // Two hits; BOB's states restore the strength here between them, as they would.
        for (const int damage : {1, strength - 1 - c.hitsShort}) {
            if (c.hitter == ALICE) {
                f.peers[0]->Send(BcDamage(bob, alice, damage));
                f.net.Frame();
            } else if (c.hitter == SERVER) {  // as the weapon holder hits: the damage taken, then the report
                KXBOOL killed = KXFALSE;
                ASSERT_EQ(KXTRUE, bob.GetDamage(killed, damage, WZDIEDOF_BULLET));
                ASSERT_NE(KXTRUE, killed);
                WzNetLaunchSink &sink = *f.net.server;
                sink.SendGetDamage(&bob, f.serverAir, damage, WZDIEDOF_BULLET, WZWEAPON_GUN);
            }
            bob.Prop().SetDamageTolerance(strength);
        }
        ASSERT_EQ(KXTRUE, bob.Prop().IsActive()) << "the hits did not destroy the airplane here";
        if (c.removal) {
            WzNetPayload p;
            WzNetEncodeRemove(p, WZNETCMD_REMOVEAIRPLANE, bob.SearchKey(), false);
            f.peers[1]->Send(p);
            f.net.Frame();
        }
        WzAirplaneProperty there = bob.Prop();
        there.SetFlightState(c.state, WZDIEDOF_BULLET);
        there.SetDamageTolerance(c.strengthLeft);
        for (int state = 1; state <= 2; ++state) {
            WzNetPayload p;
            p.length = (uint32_t)there.NetworkEncode(p.bytes, (int)bob.SearchKey(), bob.netApplied.remoteTime + state, KXTRUE);
            ASSERT_GT(p.length, 0u);
            f.peers[1]->Send(p);
            f.net.Frame();
            ASSERT_NE(KXTRUE, bob.Prop().IsActive()) << state;
        }
        for (int frame = 0; frame < 5; ++frame) {
            f.net.Frame();
        }
        EXPECT_EQ(c.scored ? 1u : 0u, f.peers[1]->Count(WZNETCMD_REPORTSCORE)) << "BOB killed";
        EXPECT_EQ(c.scored && c.hitter == ALICE ? 1u : 0u, f.peers[0]->Count(WZNETCMD_REPORTSCORE)) << "ALICE scored";
        const KxArray<WzKillCredit> &credits = f.net.Sim().GetWeaponHolder().GetKillCredit();
        ASSERT_EQ(c.scored ? 1 : 0, credits.GetN());
        if (c.scored) {
            EXPECT_EQ(&bob, credits[0].victim);
            EXPECT_EQ(c.hitter == ALICE ? static_cast<WzExistence *>(&alice) : f.serverAir, credits[0].killer);
            EXPECT_EQ(c.hitter == ALICE ? WZWEAPON_AIM9 : WZWEAPON_GUN, credits[0].weaponType);
        }
    }
}

// A user's damage report that destroys another user's airplane scores the kill for both; one
// that names another's airplane as the firer is refused: no damage, no score.
TEST(NetBroadcast, AUsersKillIsScoredAndAForgedOneRefused)
{
    BcFlight f;
    ASSERT_TRUE(f.Start());
    WzAirplane &alice = f.Air(0), &bob = f.Air(1);
    const auto damage = [](const WzAirplane &victim, const WzAirplane &firer, int amount) { return BcDamage(victim, firer, amount); };
    const int strength = bob.Prop().GetDamageTolerance();
    f.peers[0]->Send(damage(bob, bob, strength + 10));  // ALICE names BOB's airplane as the firer
    f.net.Frame();
    EXPECT_EQ(1, f.net.server->GetUser(0)->refusals);
    EXPECT_EQ(strength, bob.Prop().GetDamageTolerance());
    EXPECT_EQ(0u, f.peers[0]->Count(WZNETCMD_REPORTSCORE) + f.peers[1]->Count(WZNETCMD_REPORTSCORE));

    KxRecordingOutput quiet;
    f.peers[0]->Send(damage(bob, alice, strength + 10));
    ASSERT_TRUE(f.net.RunUntil([&] { return f.peers[1]->Count(WZNETCMD_REPORTSCORE) == 1; }, 20));
    f.net.Frame();
    EXPECT_LT(bob.Prop().GetDamageTolerance(), strength);
    ASSERT_EQ(1u, f.peers[0]->Count(WZNETCMD_REPORTSCORE));
    EXPECT_EQ(1u, KxPacketReader(f.peers[0]->Last(WZNETCMD_REPORTSCORE)->data() + 4, 2).Get16()) << "ALICE scored";
    EXPECT_EQ(0u, KxPacketReader(f.peers[1]->Last(WZNETCMD_REPORTSCORE)->data() + 4, 2).Get16()) << "BOB was killed";
    EXPECT_EQ((unsigned int)WZWEAPON_AIM9, KxPacketReader(f.peers[1]->Last(WZNETCMD_REPORTSCORE)->data() + 6, 2).Get16());
}

// As the flight's sink the server sends its own launches and damage to every user, and tells
// the simulation how many users are connected.
TEST(NetBroadcast, TheFlightsLaunchesAndDamageReachEveryUser)
{
    BcFlight f;
    ASSERT_TRUE(f.Start());
    WzSimulation &sim = f.net.Sim();
    EXPECT_EQ(0, sim.NetServerGetNumConnectedUser());
    sim.SetNetServer(f.net.server.get());
    EXPECT_EQ(2, sim.NetServerGetNumConnectedUser());
    const WzWeaponRecord record = WzTestLaunchRecord(*f.serverAir, WZWEAPON_RKT);
    WzNetPayload launch;
    launch.length = (uint32_t)WzEncodeWeaponRecord(launch.bytes, sim.GetLookup(), record);
    f.net.server->SendMissileLaunch(record);
    f.net.server->SendGetDamage(&f.Air(0), f.serverAir, 3, WZDIEDOF_MISSILE, WZWEAPON_RKT);
    sim.SetNetServer(nullptr);
    f.net.Frame();
    WzTestBytes damage(24, 0);
    KxPacketWriter w(damage.data(), damage.size());
    for (uint32_t word : {22u, 1u, f.Air(0).SearchKey(), 1u, f.serverAir->SearchKey()}) {
        w.Put32(word);
    }
    w.Put16(3);
    w.Put16((unsigned int)WZDIEDOF_MISSILE);
    for (WzTestPeer *peer : f.peers) {
        ASSERT_NE(nullptr, peer->Last(WZNETCMD_MISSILELAUNCH));
        EXPECT_EQ(WzTestBytes(launch.bytes, launch.bytes + launch.length), *peer->Last(WZNETCMD_MISSILELAUNCH));
        ASSERT_NE(nullptr, peer->Last(WZNETCMD_GETDAMAGE));
        EXPECT_EQ(damage, *peer->Last(WZNETCMD_GETDAMAGE)) << "the server's 24-byte form";
    }
    EXPECT_EQ(0, sim.NetServerGetNumConnectedUser());
}

}  // namespace

// The lines of one user's airplane, in the order a peer received them.
std::vector<std::string> BcAirplaneLines(const WzTestPeer &peer, uint32_t key)
{
    std::vector<std::string> lines;
    for (const WzTestBytes &frame : peer.frames) {
        WzNetObjectLine line;
        if (BcWord(frame, 0) == WZNETCMD_AIRCMD && WzNetDecodeObjectLine(line, frame.data(), (uint32_t)frame.size()) == nullptr && line.key == key) {
            lines.push_back(line.line);
        }
    }
    return lines;
}

// The frames that follow a joined airplane's add-object frame on a watcher, up to the first
// that is neither a command line nor a smoke colour.
std::vector<WzTestBytes> BcSetUpFrames(const WzTestPeer &peer, uint32_t key)
{
    std::vector<WzTestBytes> setUp;
    bool added = false;
    for (const WzTestBytes &frame : peer.frames) {
        const uint32_t code = BcWord(frame, 0);
        if (!added) {
            added = code == WZNETCMD_ADDOBJECT && frame.size() >= 12 && BcWord(frame, 8) == key;
            continue;
        }
        if (code != WZNETCMD_AIRCMD && code != WZNETCMD_SMOKECOLOR) {
            break;
        }
        setUp.push_back(frame);
    }
    return setUp;
}

// Every frame of a joined airplane's set-up, byte for byte and in order, with and without
// the unguided weapons' unload lines: the definition's lines, the turrets', the gun sight,
// the unloads, a smoke colour for each generator, then the engine's lines.
TEST(NetBroadcast, AJoinedAirplanesSetUpFramesInOrder)
{
    for (KXBOOL unguided : {KXTRUE, KXFALSE}) {
        SCOPED_TRACE(unguided == KXTRUE ? "unguided allowed" : "unguided forbidden");
        WzTestNetServer net;
        net.cfg.useUnguidedWeapon = unguided;
        net.Start();
        WzTestPeer &watcher = net.Connect();
        WzTestPeer &pilot = net.Connect();
        ASSERT_TRUE(net.LogOn(watcher, "WATCHER", WZNET_VERSION));
        ASSERT_TRUE(net.LogOn(pilot, "PILOT", WZNET_VERSION));
        ASSERT_TRUE(net.Join(pilot, net.SlotOf(pilot), "TEST_JET", "AIR_START"));
        const WzAirplane *air = net.server->GetUserAirplane(net.SlotOf(pilot));
        ASSERT_NE(nullptr, air);
        const uint32_t key = air->SearchKey();

        std::vector<WzTestBytes> want;
        WzNetPayload p;
        const auto line = [&](const char *text) {
            WzNetEncodeObjectLine(p, WZNETCMD_AIRCMD, key, text);
            want.emplace_back(p.bytes, p.bytes + p.length);
        };
        KxArray<KxString> mainLine, turretLine;
        ASSERT_EQ(KXOK, air->Prop().EncodeProperty(mainLine, turretLine, WZNET_VERSION));
        for (const KxArray<KxString> *lines : {&mainLine, &turretLine}) {
            for (long i = 0; i < lines->GetN(); ++i) {
                line((*lines)[i].Txt());
            }
        }
        line(air->Prop().GetLeadGunSight() == KXTRUE ? "GUNSIGHT TRUE" : "GUNSIGHT FALSE");
        if (unguided != KXTRUE) {
            line("ULOADGUN"), line("ULOADBOM"), line("ULOADRKT");
        }
        ASSERT_LT(0, air->Prop().GetNumSmokeGenerator()) << "the type must make smoke for the test to tell";
        for (int i = 0; i < air->Prop().GetNumSmokeGenerator(); ++i) {
            WzNetEncodeAirplaneSmokeColor(p, *air, i);
            want.emplace_back(p.bytes, p.bytes + p.length);
        }
        const KxArray<KxString> engine = air->Prop().EncodeEngineProperty(WZNET_VERSION);
        ASSERT_LT(0, engine.GetN()) << "the type must have engine lines for the test to tell";
        for (long i = 0; i < engine.GetN(); ++i) {
            line(engine[i].Txt());
        }
        EXPECT_EQ(want, BcSetUpFrames(watcher, key));
    }
}

// A joined airplane reaches every user with the set-up lines of that user's version, also
// when users of several versions watch the one join.
TEST(NetBroadcast, AJoinedAirplanesLinesFollowEachWatchersVersion)
{
    WzTestNetServer net;
    net.Start();
    WzTestPeer &current = net.Connect();
    WzTestPeer &old = net.Connect();
    WzTestPeer &pilot = net.Connect();
    ASSERT_TRUE(net.LogOn(current, "CURRENT", WZNET_VERSION));
    ASSERT_TRUE(net.LogOn(old, "OLD", WZNET_VERSION_OLD));
    ASSERT_TRUE(net.LogOn(pilot, "PILOT", WZNET_VERSION));
    ASSERT_TRUE(net.Join(pilot, net.SlotOf(pilot), "TEST_JET", "AIR_START"));
    const WzAirplane *air = net.server->GetUserAirplane(net.SlotOf(pilot));
    ASSERT_NE(nullptr, air);

    const struct {
        const char *who;
        const WzTestPeer &peer;
        uint32_t version;
    } watchers[] = {{"current", current, WZNET_VERSION}, {"old", old, WZNET_VERSION_OLD}, {"pilot", pilot, WZNET_VERSION}};
    std::vector<std::vector<std::string>> wanted;
    for (const auto &w : watchers) {
        KxArray<KxString> mainLine, turretLine;
        ASSERT_EQ(KXOK, air->Prop().EncodeProperty(mainLine, turretLine, w.version));
        std::vector<std::string> want;
        for (long i = 0; i < mainLine.GetN(); ++i) {
            want.push_back(mainLine[i].Txt());
        }
        for (long i = 0; i < turretLine.GetN(); ++i) {
            want.push_back(turretLine[i].Txt());
        }
        std::vector<std::string> got = BcAirplaneLines(w.peer, air->SearchKey());
        ASSERT_LE(want.size(), got.size()) << w.who;
        got.resize(want.size());
        EXPECT_EQ(want, got) << w.who;
        wanted.push_back(want);
    }
    EXPECT_NE(wanted[0], wanted[1]) << "the two versions must be told the airplane apart for the test to tell";
}
