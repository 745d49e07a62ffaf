#include <gtest/gtest.h>

#include "net/tests/netloopbackflight.h"
#include "net/wzsocketserver.h"

namespace {

// Every user slot taken over TCP, two of them by clients with a world of their own, flying
// 30 s of simulated time.
TEST(NetLoopbackSlow, SixtyFourUsersFlyHalfAMinuteAndLeave)
{
    EXPECT_EQ("", WzTestFlyOverLoopback(WzSocketServer::maxUser - 2, 2, 30.0));
}

}  // namespace
