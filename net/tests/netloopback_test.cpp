#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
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

// The site's AIM9 passing through the victim's centre, as the machine's weapon pool meets it;
// the kills it makes are credited to credits.
KXBOOL SiteMissileHits(WzSimulation &sim, WzExistence &site, WzAirplane &victim, KxArray<WzKillCredit> &credits)
{
    WzWeapon missile;
    missile.Fire(WZWEAPON_AIM9, victim.GetPosition() - KxVec3(0.0, 0.0, 5.0), KxAtt3(), 300.0, 900.0, 5000.0, 1.0, 0.5, 30000, &site,
                 WZWEAPON_CREDIT_OWNER_NOT_PLAYER, &victim, nullptr);
    missile.lastCheckedPos = missile.pos;
    missile.pos = victim.GetPosition() + KxVec3(0.0, 0.0, 5.0);
    return missile.HitObject(sim.GetWeaponHolder(), sim.CurrentTime(), &victim, sim.GetExplosionHolder(), sim.GetLookup(), credits);
}

// Ground fire over loopback: the server's site shoots down a client's airplane, and both see
// the missile hit. The client, which does not simulate the site, takes nothing from the hit it
// sees itself; the server's hit destroys the airplane there and everywhere, and the server,
// the client and both flights' records agree on the kill: the victim, the site as the killer,
// the client's loss and its message.
TEST(NetLoopback, AKillByGroundFireIsAgreedByTheServerAndTheClient)
{
    WzTestNetServer net(64 * 1024, true);
    WzGround *site = net.fixture.AddGround(net.Sim(), "TEST_TANK", KxVec3(0.0, 0.0, 600.0));
    ASSERT_NE(nullptr, site);
    net.Start();
    WzTestFullClient ace(net.transport, net.clock, net.server->GetPort(), "ACE");
    const auto start = std::chrono::steady_clock::now();
    const auto until = [&](const std::function<bool()> &done) {
        while (!done()) {
            if (std::chrono::steady_clock::now() - start > std::chrono::seconds(120)) {
                return false;
            }
            net.Frame();
            ace.Frame(net.simTime);
        }
        return true;
    };
    WzSimulation &clientSim = *ace.world.GetSimulation();
    ASSERT_TRUE(until([&] { return ace.client->IsReady() == KXTRUE && clientSim.FindGround(site->SearchKey()) != nullptr; }));
    WzNetJoinRequest request;
    request.airplane = "TEST_JET";
    request.startPos = "AIR_START";
    ace.client->BeginJoin(request);
    ASSERT_TRUE(until([&] { return net.server->GetUserAirplane(0) != nullptr && net.server->GetUser(0)->joinState == 0 && ace.Own() != nullptr; }));
    ace.flyTo = KxVec3(0.0, 1000.0, 0.0);
    ace.Frame(net.simTime);
    WzAirplane &copy = *net.server->GetUserAirplane(0);
    WzAirplane &own = *ace.Own();
    ASSERT_EQ(copy.SearchKey(), own.SearchKey());
    WzGround &siteThere = *clientSim.FindGround(site->SearchKey());

    KxArray<WzKillCredit> clientHitCredits, serverHitCredits;
    clientSim.SetNetClient(ace.client.get());
    EXPECT_EQ(KXTRUE, SiteMissileHits(clientSim, siteThere, own, clientHitCredits));
    clientSim.SetNetClient(nullptr);
    EXPECT_EQ(KXTRUE, own.Prop().IsActive()) << "the site's hit is the server's to tell";
    EXPECT_EQ(0, clientHitCredits.GetN());

    net.Sim().SetNetServer(net.server.get());
    EXPECT_EQ(KXTRUE, SiteMissileHits(net.Sim(), *site, copy, serverHitCredits));
    net.Sim().SetNetServer(nullptr);
    EXPECT_NE(KXTRUE, copy.Prop().IsActive());
    ASSERT_TRUE(until([&] { return own.Prop().IsActive() != KXTRUE && ace.client->GetLossLog().size() == 1; }));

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

}  // namespace
