// An untrusted stream from the server to a network client over a memory pipe, in pieces
// whose length the first byte of each gives; the client runs a frame after every piece, and
// answers with its echoes and read-backs, until it closes the connection. The sanitizers
// catch a read past a payload; the harness traps when the client reports a connection it
// has closed.
#include <cstdint>

#include "fuzz/fuzz_check.h"
#include "net/kxmemorytransport.h"
#include "net/wzsocketclient.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    KxFuzzSilenceMessages();
    static KxFuzzQuietSink sink;  // the client's console lines for every broken command
    KxStreamSink *before = KxStreamSink::Install(&sink);
    KxMemoryTransport transport;
    WzNetManualClock clock;
    WzNetConfig cfg;
    const int listener = transport.Listen(nullptr, 0);
    WzSocketClient client(transport, clock, "ACE", transport.GetLocalPort(listener), nullptr, cfg);
    client.Start();
    client.Connect("127.0.0.1", clock.now);
    client.CheckConnect(clock.now);
    unsigned int address[4];
    const int server = transport.Accept(listener, address);
    unsigned char drain[65536];
    for (size_t at = 0; at < size && client.IsConnected() == KXTRUE;) {
        const size_t length = data[at] + 1u;
        ++at;
        const size_t take = length < size - at ? length : size - at;
        transport.Send(server, data + at, (long)take);
        at += take;
        clock.now += 0.1;
        client.ClientFrame();
        client.Messages().Clear();
        long got = 0;
        while ((got = transport.Receive(server, drain, sizeof(drain))) > 0) {
        }
        KxFuzzCheck(got == 0 || client.IsConnected() != KXTRUE);  // a closed end reads -1 only once the client closed
    }
    KxStreamSink::Install(before);
    return 0;
}
