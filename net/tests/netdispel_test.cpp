/*
 * Checks that a line made by WzNetMakeDispelLines stays bound to one connection, not to a slot
 * number. Two peers log on and get a line apiece, one leaves, a third takes the free slot, and the
 * old lines are then tried against the server. The lines are taken once and kept, so they outlive
 * the connections they describe.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/tests/netserverfixture.h"
#include "net/wznetdispel.h"

namespace {

TEST(NetDispel, ALineDisconnectsOnlyTheConnectionItWasMadeFor)
{
    WzTestNetServer net;
    net.Start();
    // The literal is split because "\x01b" would be read as the single byte 0x1b; the control byte
    // appears in the line as a space.
    std::vector<WzTestPeer *> peers = net.LogOnPeers({"alice", "bo\x01"
                                                               "b"});
    ASSERT_EQ(2u, peers.size());
    const std::vector<WzNetDispelLine> lines = WzNetMakeDispelLines(*net.server);
    ASSERT_EQ(2u, lines.size());
    const int aliceSlot = lines[0].user, bobSlot = lines[1].user;
    ASSERT_STREQ("alice", net.server->GetUserName(aliceSlot));
    char expected[64];
    snprintf(expected, sizeof(expected), "%03d bo b ADDR=", bobSlot);
    EXPECT_EQ(0u, lines[1].text.find(expected)) << lines[1].text;

    // Bob leaves and a newcomer takes his slot: his old line disconnects nobody.
    peers[1]->Close();
    ASSERT_TRUE(net.RunUntil([&] { return net.server->IsClientActive(bobSlot) != KXTRUE; }));
    EXPECT_FALSE(WzNetDispelUser(*net.server, lines[1])) << "the user has left";
    WzTestPeer &carol = net.Connect();
    ASSERT_TRUE(net.LogOn(carol, "carol"));
    ASSERT_STREQ("carol", net.server->GetUserName(bobSlot)) << "the free slot is taken again";
    EXPECT_FALSE(WzNetDispelUser(*net.server, lines[1])) << "the slot was retaken";
    EXPECT_TRUE(net.server->IsClientActive(bobSlot));

    // Alice's line still names her connection.
    EXPECT_TRUE(WzNetDispelUser(*net.server, lines[0]));
    EXPECT_FALSE(net.server->IsClientActive(aliceSlot));
    EXPECT_FALSE(WzNetDispelUser(*net.server, lines[0])) << "a line is good for one disconnection";
    const std::vector<WzNetDispelLine> after = WzNetMakeDispelLines(*net.server);
    ASSERT_EQ(1u, after.size());
    // The slot is padded to three digits: slot 1 gives "001 carol ADDR=".
    EXPECT_EQ(0u, after[0].text.find(std::to_string(bobSlot).insert(0, 3 - std::to_string(bobSlot).size(), '0') + " carol ADDR="));
}

}  // namespace
