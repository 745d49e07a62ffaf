// Untrusted streams from three users of a network server over memory pipes, in pieces: each
// piece's first byte names the user (its value modulo 3) and, from 0xf0 on, lets the clock
// run 20 s instead of sending; the second byte gives the piece's length. The server serves a
// frame after every piece. The harness traps when a user's state leaves 0 to 2, when a slot
// that is not connected keeps a state other than 0, or when a user that never sent a byte
// loses its connection before the log-on deadline.
#include <cstdint>
#include <memory>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "net/kxmemorytransport.h"
#include "net/wzsocketserver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    KxFuzzSilenceMessages();
    KxMemoryTransport transport;
    WzNetManualClock clock;
    WzNetConfig cfg;
    WzSocketServer server(transport, clock, "SERVER", nullptr, 0, cfg);
    server.SetIpBlockFile(L"/nonexistent/ipblock.txt");
    if (server.Start() != KXTRUE) {
        return 0;
    }
    const int users = 4;  // the fourth never sends
    std::vector<int> handle;
    for (int i = 0; i < users; ++i) {
        handle.push_back(transport.BeginConnect("127.0.0.1", server.GetPort()));
        server.CheckAndAcceptConnection();
    }
    double simTime = 0.0;
    unsigned char drain[65536];
    for (size_t at = 0; at + 2 <= size;) {
        const int user = data[at] % 3;
        const bool wait = data[at] >= 0xf0;
        const size_t length = data[at + 1];
        at += 2;
        const size_t take = length < size - at ? length : size - at;
        if (wait) {
            clock.now += 20.0;
            simTime += 20.0;
        } else {
            transport.Send(handle[(size_t)user], data + at, (long)take);
            at += take;
        }
        clock.now += 0.1;
        simTime += 0.1;
        server.ServeFrame(simTime, 0.1);
        server.Messages().Clear();
        for (int h : handle) {
            while (transport.Receive(h, drain, sizeof(drain)) > 0) {
            }
        }
        for (int slot = 0; slot < users; ++slot) {
            const int state = server.GetUserState(slot);
            KxFuzzCheck(state >= 0 && state <= 2);
            KxFuzzCheck(state == 0 || server.IsClientActive(slot) == KXTRUE);
        }
        KxFuzzCheck(clock.now >= WzSocketServer::logOnSeconds || server.IsClientActive(3) == KXTRUE);
    }
    return 0;
}
