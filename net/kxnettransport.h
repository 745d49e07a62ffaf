#ifndef WZ_NET_KXNETTRANSPORT_H
#define WZ_NET_KXNETTRANSPORT_H

// The seam under the socket endpoints: stream connections named by handles (0 or more; -1
// is none), never waiting. Every operation returns at once: an accept, a read or a write
// that cannot go on now says so and leaves the connection as it was. KxTcpTransport speaks
// TCP over IPv4; KxMemoryTransport joins endpoints of one process through memory pipes, so
// the endpoints are tested without a network. Single thread.
enum {
    KXNETPOLL_READABLE = 1,  // bytes or the peer's close wait to be read (a listener: a connection waits)
    KXNETPOLL_WRITABLE = 2,  // a write would take bytes
    KXNETPOLL_CLOSED = 4     // the connection failed or the peer is gone
};

enum KXNETCONNECT { KXNETCONNECT_FAILED = -1, KXNETCONNECT_PENDING = 0, KXNETCONNECT_DONE = 1 };

struct KxNetPollEntry {
    int handle = -1;
    int wanted = 0;    // KXNETPOLL_READABLE and/or KXNETPOLL_WRITABLE
    int happened = 0;  // set by Poll
};

class KxNetTransport {
public:
    virtual ~KxNetTransport();

    // Listening.
    virtual int Listen(const char *bindAddress, int port) = 0;          // a listening handle at the address (null: any) and port (0: any free), or -1
    virtual int GetLocalPort(int handle) = 0;                           // the port a handle is bound to, -1 when unknown
    virtual int Accept(int listener, unsigned int peerAddress[4]) = 0;  // a waiting connection's handle and its peer's dotted address, or -1

    // Connecting.
    virtual int BeginConnect(const char *host, int port) = 0;  // a handle whose connection to the host (name or dotted address) is under way, or -1
    virtual KXNETCONNECT CheckConnect(int handle) = 0;         // how the connection of BeginConnect stands

    // Moving bytes.
    virtual long Receive(int handle, unsigned char *buffer, long size) = 0;     // bytes read; 0 none waiting; -1 closed or failed
    virtual long Send(int handle, const unsigned char *bytes, long count) = 0;  // bytes taken, 0 when none fits now; -1 failed
    virtual void Poll(KxNetPollEntry *entries, int count) = 0;                  // what the handles can do now, without waiting
    virtual void Close(int handle) = 0;                                         // ends the connection or the listening; the handle is gone
};

#endif
