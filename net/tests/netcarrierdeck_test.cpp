// An airplane standing on a carrier's deck, sent to the users of a server: its add-object
// command raises it 0.3 m, so that a client's copy is not laid into the deck it stands on.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/kxpacketreader.h"
#include "net/tests/netfullclient.h"
#include "net/tests/netserverfixture.h"
#include "sim/wzflightlookup.h"
#include "sim/wzsimulation.h"
#include "vehicle/wzaircraftcarrierproperty.h"
#include "world/wzairplane.h"
#include "world/wzground.h"

namespace {

// The add-object command the peer received last for the key, decoded; kind -1 when none.
WzNetAddObject LastAddObject(const WzTestPeer &peer, uint32_t key)
{
    WzNetAddObject last;
    last.kind = -1;
    for (const WzTestBytes &frame : peer.frames) {
        WzNetAddObject add;
        if (frame.size() >= 12 && KxPacketReader(frame.data(), 4).Get32() == WZNETCMD_ADDOBJECT &&
            WzNetDecodeAddObject(add, frame.data(), (uint32_t)frame.size()) == nullptr && add.key == key) {
            last = add;
        }
    }
    return last;
}

// A server whose flight holds a carrier with a jet standing on its deck and a jet standing
// on the field beside it; BOB, a protocol peer, and ACE, a client with a world of its own,
// log on and receive both jets. Each case's height is where the airplane arrives, m above
// where it stands on the server.
TEST(NetCarrierDeck, AnAirplaneOnACarrierDeckArrivesThirtyCentimetresHigher)
{
    WzTestNetServer net;
    WzSimulation &sim = net.Sim();
    WzGround *ship = net.fixture.AddGround(sim, "TEST_CARRIER", KxVec3(600.0, 0.0, 400.0), KxAtt3(0.7, 0.0, 0.0));
    ASSERT_NE(nullptr, ship);
    WzAircraftCarrierProperty *deck = ship->Prop().GetAircraftCarrierProperty();
    ASSERT_NE(nullptr, deck);
    WzAirplane *onDeck = net.fixture.AddAirplane(sim, "TEST_JET", KxVec3(600.0, 0.0, 400.0), KxAtt3(0.7, 0.0, 0.0), 1, "DECK");
    WzAirplane *onField = net.fixture.AddAirplane(sim, "TEST_JET", KxVec3(-300.0, 0.0, -800.0), KxAtt3(), 1, "FIELD");
    ASSERT_TRUE(onDeck != nullptr && onField != nullptr);
    KxVec3 normal;
    const double deckHeight = deck->GetDeckHeightAndNormal(normal, onDeck->GetPosition());
    ASSERT_GT(deckHeight, 1.0) << "the jet is over the deck";
    onDeck->Prop().SetPosition(KxVec3(600.0, deckHeight + onDeck->Prop().GetGroundStandingHeight(), 400.0));
    onField->Prop().SetPosition(KxVec3(-300.0, onField->Prop().GetGroundStandingHeight(), -800.0));
    ASSERT_EQ(KXTRUE, deck->LoadAirplane(onDeck, sim.GetLookup()));
    ASSERT_EQ(KXTRUE, onDeck->Prop().IsOnCarrier());
    ASSERT_EQ(KXFALSE, onField->Prop().IsOnCarrier());

    net.Start();
    const std::vector<WzTestPeer *> peers = net.LogOnPeers({"BOB"});
    ASSERT_EQ(1u, peers.size());
    WzTestFullClient ace(net.transport, net.clock, net.server->GetPort(), "ACE");
    WzSimulation &aceSim = *ace.world.GetSimulation();
    const struct {
        const char *what;
        const WzAirplane *air;
        double raised;  // m
    } cases[] = {
        {"on the carrier's deck", onDeck, 0.3},
        {"on the field", onField, 0.0},
    };
    // Each copy's height the frame it appears, before any state of the airplane reaches it.
    std::vector<double> arrived(2, -1e9);
    for (int frame = 0; frame < 400 && (arrived[0] < -1e8 || arrived[1] < -1e8); ++frame) {
        net.Frame();
        ace.Frame(net.simTime);
        for (size_t i = 0; i < 2; ++i) {
            const WzAirplane *copy = aceSim.FindAirplane(cases[i].air->SearchKey());
            if (copy != nullptr && arrived[i] < -1e8) {
                arrived[i] = copy->GetPosition().y;
            }
        }
    }
    for (size_t i = 0; i < 2; ++i) {
        const auto &c = cases[i];
        SCOPED_TRACE(c.what);
        const double standing = c.air->GetPosition().y;
        const WzNetAddObject add = LastAddObject(*peers[0], c.air->SearchKey());
        ASSERT_EQ(0, add.kind) << "BOB was sent the airplane";
        EXPECT_NEAR(standing + c.raised, add.pos[1], 1e-4);
        EXPECT_NEAR(c.air->GetPosition().x, add.pos[0], 1e-3) << "raised, not moved";
        EXPECT_NEAR(c.air->GetPosition().z, add.pos[2], 1e-3);
        ASSERT_GT(arrived[i], -1e8) << "ACE holds the airplane";
        EXPECT_NEAR(standing + c.raised, arrived[i], 1e-4);
    }
    EXPECT_EQ(KXTRUE, onDeck->Prop().IsOnCarrier()) << "the server's airplane stays where it stands";
    EXPECT_NEAR(deckHeight + onDeck->Prop().GetGroundStandingHeight(), onDeck->GetPosition().y, 1e-9);
}

}  // namespace
