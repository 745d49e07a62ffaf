#ifndef WZ_NET_KXTCPTRANSPORT_H
#define WZ_NET_KXTCPTRANSPORT_H

#include "net/kxnettransport.h"

// TCP over IPv4 through non-blocking POSIX sockets; a handle is the socket's descriptor.
// Addresses are looked up with getaddrinfo; listening sockets reuse their address (a restart
// on the same port does not wait for old connections) and no socket lingers on close. A
// write to a peer that is gone fails; it never raises SIGPIPE.
class KxTcpTransport : public KxNetTransport {
public:
    int Listen(const char *bindAddress, int port) override;
    int GetLocalPort(int handle) override;
    int Accept(int listener, unsigned int peerAddress[4]) override;
    int BeginConnect(const char *host, int port) override;
    KXNETCONNECT CheckConnect(int handle) override;
    long Receive(int handle, unsigned char *buffer, long size) override;
    long Send(int handle, const unsigned char *bytes, long count) override;
    void Poll(KxNetPollEntry *entries, int count) override;
    void Close(int handle) override;
};

#endif
