#ifndef WZ_NET_KXSOCKETCLIENT_H
#define WZ_NET_KXSOCKETCLIENT_H

#include "base/kxdefs.h"
#include "net/kxnettransport.h"

// One outgoing connection over a transport. Like the server it knows nothing of packets and
// never waits: Connect begins the connection, CheckConnect follows it from frame to frame
// and gives up after connectSeconds of the caller's clock, and CheckReceive reads at most
// readLimitPerFrame bytes a frame. Main thread only.
class KxSocketClient {
public:
    enum {
        readLimitPerFrame = 64 * 1024,  // bytes read in one CheckReceive
        receiveChunk = 16 * 1024        // bytes of one read
    };
    static constexpr double connectSeconds = 10.0;  // a connection not made in this time fails

    explicit KxSocketClient(KxNetTransport &transport, int port = -1);  // not started; -1: no port yet
    virtual ~KxSocketClient();                                          // closes the connection
    KxSocketClient(const KxSocketClient &) = delete;
    KxSocketClient &operator=(const KxSocketClient &) = delete;

    // Starting and connecting.
    void Initialize(int port);  // not started, not connected, the port set
    KXBOOL Start(void);         // fails, printing, without a port; fails when started
    KXBOOL Start(int port);     // sets the port, then Start
    // Begins connecting to a host name or dotted address (checked: "Invalid Address");
    // now is the caller's clock in seconds. KXTRUE when the connection is under way.
    KXBOOL Connect(const char *host, double now);
    KXNETCONNECT CheckConnect(double now);  // DONE once connected; FAILED (printed, closed) on refusal or after connectSeconds
    KXBOOL IsConnecting(void) const;        // a connection is under way
    KXBOOL IsConnected(void) const;

    // One frame's work.
    KXBOOL CheckReceive(void);                          // hands waiting bytes to Received; a closed connection to ConnectionClosedByServer
    long Send(const unsigned char *bytes, long count);  // bytes the socket took (0 when full); -1 when not connected or failed

    // Ending.
    KXBOOL Disconnect(void);  // closes the connection, no callback; fails when neither connected nor connecting
    KXBOOL Terminate(void);   // closes the connection and stops; fails when not started

    // Callbacks.
    virtual KXBOOL Received(long count, const unsigned char *bytes) = 0;  // bytes from one read
    virtual KXBOOL ConnectionClosedByServer(void);                        // prints "Connection closed by server."

    static KXBOOL IsUsableHostText(const char *host);  // not empty; a text of digits and dots has exactly three dots

private:
    KxNetTransport &transport;
    KXBOOL started = KXFALSE;
    KXBOOL connected = KXFALSE;
    int port;                     // -1 = not set
    int handle = -1;              // the connection's handle while connecting or connected
    double connectStarted = 0.0;  // seconds of the caller's clock
    unsigned char received[receiveChunk];
};

#endif
