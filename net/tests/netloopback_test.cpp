#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/tests/netfullclient.h"
#include "net/tests/netloopbackflight.h"
#include "net/tests/netserverfixture.h"
#include "sim/wzflightlookup.h"
#include "sim/wzsimulation.h"
#include "weapon/wzkillcredit.h"
#include "weapon/wzweapon.h"
#include "world/wzairplane.h"
#include "world/wzground.h"

namespace {

// A server on 127.0.0.1 and a handful of protocol clients over real TCP: every log-on
// completes and every join is approved, each client holding every joined airplane under
// the server's key; when the clients close, no user and no living airplane of theirs stays.
TEST(NetLoopback, ClientsLogOnAndJoinOverTcp)
{
    WzTestNetServer net(64 * 1024, true);
    net.Start();
    ASSERT_EQ(KXTRUE, net.server->IsStarted());
    ASSERT_GT(net.server->GetPort(), 0);
    const int clients = 5;
    for (int i = 0; i < clients; ++i) {
        net.Connect();
    }
    for (int i = 0; i < clients; ++i) {
        ASSERT_TRUE(net.LogOn(*net.peers[(size_t)i], ("PILOT" + std::to_string(i)).c_str())) << "log-on of client " << i;
    }
    std::vector<uint32_t> keys;
    for (int i = 0; i < clients; ++i) {
        const std::string start = "AIR_START_" + std::to_string(i + 2);
        ASSERT_TRUE(net.Join(*net.peers[(size_t)i], i, "TEST_JET", start.c_str())) << "join of client " << i;
        ASSERT_NE(nullptr, net.server->GetUserAirplane(i));
        keys.push_back(net.server->GetUserAirplane(i)->SearchKey());
    }
    // Every client was told of every airplane, with the server's key.
    for (int i = 0; i < clients; ++i) {
        std::vector<uint32_t> told;
        for (const WzTestBytes &frame : net.peers[(size_t)i]->frames) {
            if (frame.size() >= 12 && frame[0] == WZNETCMD_ADDOBJECT && frame[4] == 0) {
                told.push_back((uint32_t)frame[8] | (uint32_t)frame[9] << 8 | (uint32_t)frame[10] << 16 | (uint32_t)frame[11] << 24);
            }
        }
        for (uint32_t key : keys) {
            EXPECT_NE(told.end(), std::find(told.begin(), told.end(), key)) << "client " << i << " key " << key;
        }
    }
    std::vector<WzAirplane *> joined;
    for (int i = 0; i < clients; ++i) {
        joined.push_back(net.server->GetUserAirplane(i));
        net.peers[(size_t)i]->Close();
    }
    ASSERT_TRUE(net.RunUntil([&] { return net.server->GetNumLoggedOnUser() == 0; })) << "log-off";
    for (WzAirplane *air : joined) {
        EXPECT_FALSE(air->IsAlive());
    }
    EXPECT_EQ(0, net.server->GetNumConnectedClient());
}

// A short flight of a few protocol clients and two clients with a world each; the slow tests
// fly every user slot for 30 s.
TEST(NetLoopback, AFewClientsAndTwoWorldsFlyAndLeave)
{
    EXPECT_EQ("", WzTestFlyOverLoopback(3, 2, 3.0));
}

// The firer's AIM9 passing through the victim's centre, as the machine's weapon pool meets it;
// the kills it makes are credited to credits.
KXBOOL MissileHits(WzSimulation &sim, WzExistence &firer, WZWEAPON_CREDIT_OWNER owner, WzAirplane &victim, KxArray<WzKillCredit> &credits)
{
    WzWeapon missile;
    missile.Fire(WZWEAPON_AIM9, victim.GetPosition() - KxVec3(0.0, 0.0, 5.0), KxAtt3(), 300.0, 900.0, 5000.0, 1.0, 0.5, 30000, &firer, owner, &victim, nullptr);
    missile.lastCheckedPos = missile.pos;
    missile.pos = victim.GetPosition() + KxVec3(0.0, 0.0, 5.0);
    return missile.HitObject(sim.GetWeaponHolder(), sim.CurrentTime(), &victim, sim.GetExplosionHolder(), sim.GetLookup(), credits);
}

// The credits of the flight's kills of victim.
int KillsOf(const WzSimulation &sim, const WzExistence *victim)
{
    const KxArray<WzKillCredit> &credits = sim.GetWeaponHolder().GetKillCredit();
    int kills = 0;
    for (int i = 0; i < credits.GetN(); ++i) {
        kills += credits[i].victim == victim ? 1 : 0;
    }
    return kills;
}

// A server on 127.0.0.1 with a ground site (a TEST_TANK 600 m out) and a computer airplane
// (a TEST_JET at 1000 m), and the client ACE with a world of its own. Join logs it on and has
// it fly a TEST_JET of its join at 1000 m; Until runs frames of both until a condition holds,
// false after 120 s.
struct LoopbackCombat {
    LoopbackCombat()
        : site(net.fixture.AddGround(net.Sim(), "TEST_TANK", KxVec3(0.0, 0.0, 600.0))),
          bandit(net.fixture.AddAirplane(net.Sim(), "TEST_JET", KxVec3(600.0, 1000.0, 0.0)))
    {
        net.Start();
        ace = std::make_unique<WzTestFullClient>(net.transport, net.clock, net.server->GetPort(), "ACE");
    }
    bool Until(const std::function<bool()> &done)
    {
        while (!done()) {
            if (std::chrono::steady_clock::now() - start > std::chrono::seconds(120)) {
                return false;
            }
            net.Frame();
            ace->Frame(net.simTime);
        }
        return true;
    }
    // Logged on, told of the site and the computer airplane, then joined and flying.
    bool Join(void)
    {
        if (site == nullptr || bandit == nullptr || !Until([&] {
                return ace->client->IsReady() == KXTRUE && Sim().FindGround(site->SearchKey()) != nullptr && Sim().FindAirplane(bandit->SearchKey()) != nullptr;
            })) {
            return false;
        }
        WzNetJoinRequest request;
        request.airplane = "TEST_JET";
        request.startPos = "AIR_START";
        ace->client->BeginJoin(request);
        if (!Until([&] { return net.server->GetUserAirplane(0) != nullptr && net.server->GetUser(0)->joinState == 0 && ace->Own() != nullptr; })) {
            return false;
        }
        ace->flyTo = KxVec3(0.0, 1000.0, 0.0);
        ace->Frame(net.simTime);
        return net.server->GetUserAirplane(0)->SearchKey() == ace->Own()->SearchKey();
    }
    WzSimulation &Sim(void) { return *ace->world.GetSimulation(); }  // the client's flight

    WzTestNetServer net{64 * 1024, true};
    WzGround *site;
    WzAirplane *bandit;
    std::unique_ptr<WzTestFullClient> ace;
    const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

// Ground fire over loopback: the server's site shoots down a client's airplane, and both see
// the missile hit. The client, which does not simulate the site, takes nothing from the hit it
// sees itself; the server's hit destroys the airplane there and everywhere, and the server,
// the client and both flights' records agree on the kill: the victim, the site as the killer,
// the client's loss and its message.
TEST(NetLoopback, AKillByGroundFireIsAgreedByTheServerAndTheClient)
{
    LoopbackCombat combat;
    ASSERT_TRUE(combat.Join());
    WzTestNetServer &net = combat.net;
    WzTestFullClient &ace = *combat.ace;
    WzGround *site = combat.site;
    WzSimulation &clientSim = combat.Sim();
    WzAirplane &copy = *net.server->GetUserAirplane(0);
    WzAirplane &own = *ace.Own();
    WzGround &siteThere = *clientSim.FindGround(site->SearchKey());

    KxArray<WzKillCredit> clientHitCredits, serverHitCredits;
    clientSim.SetNetClient(ace.client.get());
    EXPECT_EQ(KXTRUE, MissileHits(clientSim, siteThere, WZWEAPON_CREDIT_OWNER_NOT_PLAYER, own, clientHitCredits));
    clientSim.SetNetClient(nullptr);
    EXPECT_EQ(KXTRUE, own.Prop().IsActive()) << "the site's hit is the server's to tell";
    EXPECT_EQ(0, clientHitCredits.GetN());

    net.Sim().SetNetServer(net.server.get());
    EXPECT_EQ(KXTRUE, MissileHits(net.Sim(), *site, WZWEAPON_CREDIT_OWNER_NOT_PLAYER, copy, serverHitCredits));
    net.Sim().SetNetServer(nullptr);
    EXPECT_NE(KXTRUE, copy.Prop().IsActive());
    ASSERT_TRUE(combat.Until([&] { return own.Prop().IsActive() != KXTRUE && ace.client->GetLossLog().size() == 1; }));

    const WzNetworkScoreLog &loss = ace.client->GetLossLog()[0];
    EXPECT_EQ("a Non-Player Object", loss.killerName);
    EXPECT_EQ((int)site->SearchKey(), loss.killerKey);
    EXPECT_EQ("ACE", loss.victimName);
    EXPECT_EQ((int)own.SearchKey(), loss.victimKey);
    EXPECT_TRUE(ace.client->GetKillLog().empty());
    EXPECT_NE(ace.log.end(), std::find(ace.log.begin(), ace.log.end(), "You are killed by a Non-Player Object [TEST_TANK] with AIM9."));
    ASSERT_EQ(1, serverHitCredits.GetN());
    EXPECT_EQ(&copy, serverHitCredits[0].victim);
    EXPECT_EQ(site, serverHitCredits[0].killer);
    const KxArray<WzKillCredit> &clientCredits = clientSim.GetWeaponHolder().GetKillCredit();
    ASSERT_EQ(1, clientCredits.GetN()) << "the server's report brings the kill into the client's flight";
    EXPECT_EQ(&own, clientCredits[0].victim);
    EXPECT_EQ(&siteThere, clientCredits[0].killer);
}

// A missile outlives its shooter: the server's site shoots the client's airplane down, the
// client leaves it as its flight ends, and then the missile that airplane fired hits the
// server's airplane on the client's machine. The client's report counts: the victim is
// destroyed on the server, and the kill is the client's, credited once on both machines
// however often it is reported.
TEST(NetLoopback, AMissileWhoseShooterWasShotDownStillDamagesAndScores)
{
    LoopbackCombat combat;
    ASSERT_TRUE(combat.Join());
    WzTestNetServer &net = combat.net;
    WzTestFullClient &ace = *combat.ace;
    WzAirplane *victim = combat.bandit;
    WzSimulation &clientSim = combat.Sim();
    WzAirplane &shooterCopy = *net.server->GetUserAirplane(0);
    WzAirplane &shooter = *ace.Own();
    WzAirplane &victimThere = *clientSim.FindAirplane(victim->SearchKey());

    KxArray<WzKillCredit> credits;
    net.Sim().SetNetServer(net.server.get());
    ASSERT_EQ(KXTRUE, MissileHits(net.Sim(), *combat.site, WZWEAPON_CREDIT_OWNER_NOT_PLAYER, shooterCopy, credits));
    net.Sim().SetNetServer(nullptr);
    ASSERT_TRUE(combat.Until([&] { return shooter.Prop().IsActive() != KXTRUE; })) << "the shooter shot down";
    ace.client->SendUnjoin(shooter.SearchKey(), KXFALSE);
    ASSERT_TRUE(combat.Until([&] { return net.server->GetUserAirplane(0) == nullptr; })) << "the shooter left";

    clientSim.SetNetClient(ace.client.get());
    EXPECT_EQ(KXTRUE, MissileHits(clientSim, shooter, WZWEAPON_CREDIT_OWNER_PLAYER, victimThere, credits));
    clientSim.SetNetClient(nullptr);
    ASSERT_TRUE(combat.Until([&] { return victim->Prop().IsActive() != KXTRUE && ace.client->GetKillLog().size() == 1; }))
        << "the late hit destroys the victim on the server and scores for the client";
    ace.client->SendGetDamage(&victimThere, &shooter, 30000, WZDIEDOF_MISSILE, WZWEAPON_AIM9);
    for (int i = 0; i < 20; ++i) {
        net.Frame();
        ace.Frame(net.simTime);
    }

    ASSERT_EQ(1u, ace.client->GetKillLog().size()) << "one kill however often it is reported";
    const WzNetworkScoreLog &kill = ace.client->GetKillLog()[0];
    EXPECT_EQ("ACE", kill.killerName);
    EXPECT_EQ((int)shooter.SearchKey(), kill.killerKey);
    EXPECT_EQ((int)victim->SearchKey(), kill.victimKey);
    EXPECT_EQ(1, KillsOf(net.Sim(), victim));
    EXPECT_EQ(1, KillsOf(clientSim, &victimThere));
    const KxArray<WzKillCredit> &serverCredits = net.Sim().GetWeaponHolder().GetKillCredit();
    for (int i = 0; i < serverCredits.GetN(); ++i) {
        if (serverCredits[i].victim == victim) {
            EXPECT_EQ(&shooterCopy, serverCredits[i].killer);
        }
    }
}

}  // namespace
