#ifndef WZ_NET_TESTS_NETLOOPBACKFLIGHT_H
#define WZ_NET_TESTS_NETLOOPBACKFLIGHT_H

#include <string>

// A whole network flight over TCP on 127.0.0.1: a server, protocolClients protocol clients
// (hand-spoken frames through the real framing and codec) and fullClients clients with a
// world each log on, join with a TEST_JET each, fly seconds of simulated time (0.1 s a frame,
// the clocks passed in), and log off. Checked on the way: every log-on completes, every join
// is approved, every client holds every airplane under the server's key, the server's copy of
// each airplane follows the states its owner sends, and at the end no user and no living
// airplane of theirs remains. Empty when all held, else the stage reached and what failed;
// a stage fails after 120 s or 50,000 frames.
std::string WzTestFlyOverLoopback(int protocolClients, int fullClients, double seconds);

#endif
