#include <gtest/gtest.h>

#include <memory>

#include "base/kxlittleendian.h"
#include "base/kxpacketreader.h"
#include "base/kxpacketwriter.h"
#include "base/tests/kxrecordingoutput.h"
#include "net/tests/netfullclient.h"
#include "net/tests/netserverfixture.h"
#include "sim/wzflightlookup.h"
#include "sim/wzsimulation.h"
#include "weapon/wzweaponrecordpacket.h"
#include "world/wzairplane.h"

namespace {

// BOB, a protocol peer, and ACE, a client with a world of its own, logged on to a server over
// memory pipes and flying; BOB's frames forgotten.
struct CsFlight {
    WzTestNetServer net;
    WzTestPeer *bob = nullptr;
    std::unique_ptr<WzTestFullClient> ace;

    bool Start(void)
    {
        net.Start();
        const std::vector<WzTestPeer *> peers = net.LogOnPeers({"BOB"});
        if (peers.size() != 1 || !net.Join(*peers[0], 0, "TEST_JET", "AIR_START")) {
            return false;
        }
        bob = peers[0];
        ace = std::make_unique<WzTestFullClient>(net.transport, net.clock, net.server->GetPort(), "ACE");
        WzNetJoinRequest request;
        request.airplane = "TEST_JET";
        request.startPos = "AIR_START_2";
        request.hasFuelAndSmoke = true;
        request.fuelPercent = 80;
        if (!WzTestJoinFullClient(net, *ace, 1, request)) {
            return false;
        }
        const uint32_t bobKey = net.server->GetUserAirplane(0)->SearchKey();
        if (!Run([&] { return AceSim().FindAirplane(bobKey) != nullptr; })) {
            ADD_FAILURE() << "BOB's airplane at ACE";
            return false;
        }
        bob->frames.clear();
        return true;
    }
    bool Run(const std::function<bool()> &done) { return WzTestRunWith(net, *ace, done); }
    WzSimulation &AceSim(void) { return *ace->world.GetSimulation(); }
};

// ACE's launches and damage reports from its own airplane reach the server, which takes them
// and passes them on to BOB as they came: the launch as the record's payload, the damage in
// the client's 26-byte form with the weapon.
TEST(NetClientSend, LaunchesAndDamageOfTheOwnAirplaneReachTheOthers)
{
    CsFlight f;
    ASSERT_TRUE(f.Start());
    WzAirplane &own = *f.ace->Own();
    WzAirplane *bobAtAce = f.AceSim().FindAirplane(f.net.server->GetUserAirplane(0)->SearchKey());
    ASSERT_NE(nullptr, bobAtAce);
    const WzWeaponRecord record = WzTestLaunchRecord(own, WZWEAPON_RKT);
    WzNetPayload launch;
    launch.length = (uint32_t)WzEncodeWeaponRecord(launch.bytes, f.AceSim().GetLookup(), record);
    ASSERT_GT(launch.length, 0u);
    f.ace->client->SendMissileLaunch(record);
    f.ace->client->SendGetDamage(bobAtAce, &own, 4, WZDIEDOF_MISSILE, WZWEAPON_RKT);
    const WzAirplane &bobAtServer = *f.net.server->GetUserAirplane(0);
    const int strength = bobAtServer.Prop().GetDamageTolerance();
    ASSERT_TRUE(f.Run([&] { return f.bob->Count(WZNETCMD_GETDAMAGE) > 0; }));
    ASSERT_NE(nullptr, f.bob->Last(WZNETCMD_MISSILELAUNCH));
    EXPECT_EQ(WzTestBytes(launch.bytes, launch.bytes + launch.length), *f.bob->Last(WZNETCMD_MISSILELAUNCH));
    WzTestBytes damage(26, 0);
    KxPacketWriter w(damage.data(), damage.size());
    for (uint32_t word : {22u, 1u, bobAtAce->SearchKey(), 1u, own.SearchKey()}) {
        w.Put32(word);
    }
    w.Put16(4);
    w.Put16((unsigned int)WZDIEDOF_MISSILE);
    w.Put16((unsigned int)WZWEAPON_RKT);
    EXPECT_EQ(damage, *f.bob->Last(WZNETCMD_GETDAMAGE));
    EXPECT_EQ(strength - 4, bobAtServer.Prop().GetDamageTolerance()) << "applied on the server";
}

// ACE's new loading goes to the server as its weapon configuration, which the server loads
// onto its copy and broadcasts for that airplane.
TEST(NetClientSend, TheOwnLoadingReachesTheOthers)
{
    CsFlight f;
    ASSERT_TRUE(f.Start());
    const uint32_t key = f.ace->Own()->SearchKey();
    const int loading[] = {0, 200};  // 200 rounds of gun
    ASSERT_EQ(KXTRUE, f.ace->client->SendWeaponConfig((int)key, 2, loading));
    ASSERT_TRUE(f.Run([&] { return f.bob->Count(WZNETCMD_WEAPONCONFIG) > 0; }));
    const WzTestBytes &config = *f.bob->Last(WZNETCMD_WEAPONCONFIG);
    ASSERT_GE(config.size(), 10u);
    EXPECT_EQ(key, KxGetLe32(config.data() + 4)) << "the configuration of ACE's airplane";
}

// ACE's own airplane's states go to the server, which applies them; its death goes out once,
// as a removal kept pending until the server reads it back, and the server passes it on.
TEST(NetClientSend, TheOwnAirplanesStatesAndDeathReachTheServer)
{
    CsFlight f;
    ASSERT_TRUE(f.Start());
    WzAirplane &own = *f.ace->Own();
    const WzAirplane &copy = *f.net.server->GetUserAirplane(1);
    ASSERT_EQ(own.SearchKey(), copy.SearchKey());
    EXPECT_EQ(0, (int)own.netType);
    ASSERT_TRUE(f.Run([&] { return copy.netApplied.remoteTime >= 0.0; })) << "a state of ACE's airplane applied";

    own.Prop().SetFlightState(WZDEAD, WZDIEDOF_NULL);
    KxRecordingOutput quiet;
    f.ace->client->SendStateChange();
    f.ace->client->SendStateChange();
    EXPECT_EQ((std::vector<uint32_t>{own.SearchKey()}), f.ace->client->GetPendingRemoveAirplane());
    ASSERT_TRUE(f.Run([&] { return f.ace->client->GetPendingRemoveAirplane().empty(); })) << "read back";
    EXPECT_FALSE(copy.IsAlive());
    EXPECT_EQ(1u, f.bob->Count(WZNETCMD_REMOVEAIRPLANE));
    EXPECT_EQ(own.SearchKey(), KxPacketReader(f.bob->Last(WZNETCMD_REMOVEAIRPLANE)->data() + 4, 4).Get32());
}

}  // namespace
