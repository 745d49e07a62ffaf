#ifndef WZ_NET_KXMEMORYTRANSPORT_H
#define WZ_NET_KXMEMORYTRANSPORT_H

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "net/kxnettransport.h"

// Connections between endpoints of one process through memory pipes, each direction holding
// at most pipeCapacity bytes that the reader has not taken: a reader that stops reading fills
// its pipe, and the writer's Send then takes nothing, as over a real socket. A connection
// reaches the listener of its port at once and completes when it is begun; the peer address
// is 127.0.0.1. Handles are not reused. Single thread.
class KxMemoryTransport : public KxNetTransport {
public:
    explicit KxMemoryTransport(size_t pipeCapacity = 64 * 1024);

    int Listen(const char *bindAddress, int port) override;  // port 0: the next of 40000 on
    int GetLocalPort(int handle) override;
    int Accept(int listener, unsigned int peerAddress[4]) override;
    int BeginConnect(const char *host, int port) override;  // -1 when no listener holds the port
    KXNETCONNECT CheckConnect(int handle) override;
    long Receive(int handle, unsigned char *buffer, long size) override;
    long Send(int handle, const unsigned char *bytes, long count) override;
    void Poll(KxNetPollEntry *entries, int count) override;
    void Close(int handle) override;

private:
    struct End {
        bool open = true;
        bool listening = false;
        int port = 0;
        int peer = -1;               // the other end of a connection
        std::string inbox;           // bytes written by the peer and not read yet
        std::deque<int> connecting;  // a listener's connections not accepted yet
    };
    End *Find(int handle);  // an open end, or null
    int Add(void);          // a new open end's handle

    size_t pipeCapacity;
    int nextPort = 40000;
    std::vector<End> ends;
};

#endif
