// The in-flight dialogs in a network flight, over memory pipes: a server with its own player,
// BOB (a protocol peer) and ACE (a client with a world of its own), every simulation made with
// this folder's dialogs. Re-arming from a supply truck shows the new loading on every peer;
// a client's change of vehicle is refused.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/kxlittleendian.h"
#include "base/tests/kxrecordingoutput.h"
#include "dialogs/wzguichooseaircraft.h"
#include "dialogs/wzinflightdialogs.h"
#include "net/tests/netfullclient.h"
#include "net/tests/netserverfixture.h"
#include "platform/wzwindow.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzguiinflightdialog.h"
#include "sim/wzinflightmenus.h"
#include "sim/wzsimulation.h"
#include "world/wzairplane.h"
#include "world/wzground.h"

namespace {

// The dialogs' maker registered for the scope's life, so that the simulations made in it
// have their in-flight dialogs.
struct NiDialogMakerScope {
    NiDialogMakerScope() { WzInFlightDialogMaker::maker.Register(WzInFlightDialogs::Make); }
    ~NiDialogMakerScope() { WzInFlightDialogMaker::maker.Register(nullptr); }
};

// The flight: BOB flies from AIR_START, ACE from AIR_START_2, the server's own player from
// AIR_START_3; each endpoint is its flight's network sink. Every airplane is known everywhere.
struct NiFlight {
    NiDialogMakerScope makerScope;
    WzTestNetServer net;
    WzTestPeer *bob = nullptr;
    std::unique_ptr<WzTestFullClient> ace;

    ~NiFlight()
    {
        if (ace != nullptr) {
            AceSim().SetNetClient(nullptr);
        }
        net.Sim().SetNetServer(nullptr);
    }
    bool Start(void)
    {
        net.Start();
        net.Sim().SetNetServer(net.server.get());
        const std::vector<WzTestPeer *> peers = net.LogOnPeers({"BOB"});
        if (peers.size() != 1 || !net.Join(*peers[0], 0, "TEST_JET", "AIR_START")) {
            return false;
        }
        bob = peers[0];
        ace = std::make_unique<WzTestFullClient>(net.transport, net.clock, net.server->GetPort(), "ACE");
        AceSim().SetNetClient(ace->client.get());
        WzNetJoinRequest request;
        request.airplane = "TEST_JET";
        request.startPos = "AIR_START_2";
        if (!WzTestJoinFullClient(net, *ace, 1, request)) {
            return false;
        }
        WzNetJoinRequest own;
        own.airplane = "TEST_JET";
        own.startPos = "AIR_START_3";
        KxRecordingOutput quiet;
        if (net.server->JoinServerUser(own, {}) != KXTRUE) {
            ADD_FAILURE() << "the server's own join";
            return false;
        }
        const uint32_t serverKey = ServerPlayer().SearchKey(), bobKey = net.server->GetUserAirplane(0)->SearchKey();
        if (!Run([&] { return AceSim().FindAirplane(serverKey) != nullptr && AceSim().FindAirplane(bobKey) != nullptr; })) {
            ADD_FAILURE() << "the other airplanes at ACE";
            return false;
        }
        bob->frames.clear();
        return true;
    }
    bool Run(const std::function<bool()> &done) { return WzTestRunWith(net, *ace, done); }
    WzSimulation &AceSim(void) { return *ace->world.GetSimulation(); }
    WzAirplane &ServerPlayer(void) { return *net.Sim().GetPlayerAirplane(); }
    // The pilot's own flight and airplane: ACE's on the client, the server's player's on the server.
    WzSimulation &SimOf(bool onClient) { return onClient ? AceSim() : net.Sim(); }
    WzAirplane &PilotOf(bool onClient) { return onClient ? *ace->Own() : ServerPlayer(); }
    WzGround *AddBeside(WzSimulation &sim, const WzAirplane &air, const char *type)
    {
        return net.fixture.AddGround(sim, type, air.GetPosition() + KxVec3(12.0, 0.0, 0.0));
    }
    // The last weapon configuration BOB received for the key, decoded; empty when none.
    KxArray<int, 64> BobsLastLoading(uint32_t key) const
    {
        KxArray<int, 64> config;
        for (const WzTestBytes &frame : bob->frames) {
            int got = 0;
            KxArray<int, 64> decoded;
            if (frame.size() >= 4 && KxGetLe32(frame.data()) == WZNETCMD_WEAPONCONFIG &&
                WzDecodeWeaponConfig(got, decoded, frame.data(), (uint32_t)frame.size()) == nullptr && (uint32_t)got == key) {
                config = decoded;
            }
        }
        return config;
    }
};

// The value of the first pair of that code in a (code, value) list; -1 when none.
int NiPairValue(const KxArray<int, 64> &config, int code)
{
    for (long i = 0; i + 1 < (long)config.GetN(); i += 2) {
        if (config[i] == code) {
            return config[i + 1];
        }
    }
    return -1;
}

// The airplane's pilot re-arms at a truck that supplies fuel and ammunition beside it, with
// aams AIM-9 chosen in the loading chooser, and answers OK.
void NiRearm(NiFlight &f, WzSimulation &sim, WzAirplane &air, int aams)
{
    WzGround *truck = f.AddBeside(sim, air, "FUEL_TRUCK");
    ASSERT_NE(nullptr, truck);
    ASSERT_EQ(KXOK, truck->Prop().SendCommand("SPLYAMMO TRUE"));
    sim.GetInFlightMenus().OpenLoadingDialog(KXTRUE, KXTRUE, air);
    WzGuiChooseAircraft *chooser = dynamic_cast<WzGuiChooseAircraft *>(sim.GetInFlightMenus().GetLoadingDialog());
    ASSERT_NE(nullptr, chooser);
    ASSERT_EQ(&chooser->GetInFlightDialog(), sim.GetCurrentInFlightDialog());
    chooser->ChangeLoading(WZWEAPON_AIM9, aams);
    ASSERT_EQ(KXTRUE, sim.GetCurrentInFlightDialog()->VirtualClick("ok"));
    while (WzInkey() != 0) {
    }
    sim.GetInFlightMenus().SimProcessLoadingDialog(KXFALSE, KXFALSE, KXFALSE, 0, 0);
    EXPECT_EQ(nullptr, sim.GetCurrentInFlightDialog()) << "OK closes the chooser";
}

// A pilot who fired everything re-arms: the airplane's own machine tells its peers, and every
// copy of the airplane carries the new missiles, a full gun and full flares. On ACE the
// loading goes to the server, which loads its copy and passes it on to BOB (and back to ACE);
// on the server it goes to every user.
TEST(NetInFlightSupply, EveryPeerShowsTheReArmedWeapons)
{
    for (bool onClient : {true, false}) {
        SCOPED_TRACE(onClient ? "ACE re-arms" : "the server's player re-arms");
        NiFlight f;
        ASSERT_TRUE(f.Start());
        WzAirplane &air = f.PilotOf(onClient);
        const uint32_t key = air.SearchKey();
        WzAirplane *copy = f.SimOf(!onClient).FindAirplane(key);
        ASSERT_NE(nullptr, copy);
        const int emptied[] = {WZWEAPON_GUN, 0, WZWEAPON_IFLR, 0};
        for (WzAirplane *a : {&air, copy}) {  // what both machines saw fired
            a->Prop().ApplyWeaponConfig(4, emptied);
        }
        ASSERT_EQ(0, copy->Prop().GetNumWeapon(WZWEAPON_AIM9));
        ASSERT_EQ(0, copy->Prop().GetGunRounds());

        NiRearm(f, f.SimOf(onClient), air, 2);
        ASSERT_EQ(2, air.Prop().GetNumWeapon(WZWEAPON_AIM9));
        ASSERT_TRUE(f.Run([&] { return copy->Prop().GetNumWeapon(WZWEAPON_AIM9) == 2 && NiPairValue(f.BobsLastLoading(key), WZWEAPON_AIM9) == 2; }))
            << "the copy carries " << copy->Prop().GetNumWeapon(WZWEAPON_AIM9) << " AIM-9";
        EXPECT_EQ(air.Prop().GetMaxGunRounds(), copy->Prop().GetGunRounds());
        EXPECT_EQ(air.Prop().GetMaxNumFlare(), copy->Prop().GetNumWeapon(WZWEAPON_FLR));
        EXPECT_EQ(air.Prop().GetMaxNumFlare(), NiPairValue(f.BobsLastLoading(key), WZWEAPON_IFLR));
        for (int i = 0; i < 5; ++i) {
            f.net.Frame();
            f.ace->Frame(f.net.simTime);
        }
        EXPECT_EQ(2, air.Prop().GetNumWeapon(WZWEAPON_AIM9)) << "the server's echo leaves the re-armed airplane as it is";
    }
}

// A network client stays in its airplane, with the message, where the server's own player
// boards the tank beside it.
TEST(NetInFlightVehicleChange, OnlyAClientIsRefused)
{
    for (bool onClient : {true, false}) {
        SCOPED_TRACE(onClient ? "ACE" : "the server's player");
        NiFlight f;
        ASSERT_TRUE(f.Start());
        WzSimulation &sim = f.SimOf(onClient);
        WzAirplane &air = f.PilotOf(onClient);
        WzGround *tank = f.AddBeside(sim, air, "TEST_TANK");
        ASSERT_NE(nullptr, tank);
        tank->gndFlag |= WzGround::GNDFLAG_BOARDABLE;
        const std::vector<std::wstring> before = ShownTimedMessages(sim);

        const KXBOOL boarded = sim.GetInFlightMenus().PlayerChangeVehicleIfPossible(tank->SearchKey());
        if (onClient) {
            EXPECT_EQ(KXFALSE, boarded);
            EXPECT_EQ(&air, sim.GetPlayerAirplane());
            EXPECT_EQ(nullptr, sim.GetPlayerGround());
            std::vector<std::wstring> expected = before;
            expected.push_back(L"Change-of-vehilce not supported in the network environment, yet.");
            EXPECT_EQ(expected, ShownTimedMessages(sim));
        } else {
            EXPECT_EQ(KXTRUE, boarded);
            EXPECT_EQ(tank, sim.GetPlayerGround());
        }
    }
}

}  // namespace
