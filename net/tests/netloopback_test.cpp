#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/tests/netloopbackflight.h"
#include "net/tests/netserverfixture.h"
#include "world/wzairplane.h"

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

}  // namespace
