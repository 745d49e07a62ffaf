#ifndef WZ_NET_KXSOCKETSERVER_H
#define WZ_NET_KXSOCKETSERVER_H

#include <vector>

#include "base/kxdefs.h"
#include "net/kxnettransport.h"

// A listening endpoint with a fixed table of client slots over a transport. It knows nothing
// of packets: bytes go out as the caller hands them and come in as the transport delivers
// them, to the callbacks a derived class overrides. Nothing waits: a frame of the run mode
// accepts at most one connection, makes one poll over every active slot and reads at most
// readLimitPerFrame bytes from each, so a flooding peer cannot hold up the others. Main
// thread only.
class KxSocketServer {
public:
    enum {
        readLimitPerFrame = 64 * 1024,  // bytes read from one slot in one CheckReceive
        receiveChunk = 16 * 1024        // bytes of one read
    };

    // bindAddress: the local address to listen on (null: every address); port 0 takes a free one.
    KxSocketServer(KxNetTransport &transport, int port, int maxClients, const char *bindAddress = nullptr);
    virtual ~KxSocketServer();  // closes every connection and the listening socket
    KxSocketServer(const KxSocketServer &) = delete;
    KxSocketServer &operator=(const KxSocketServer &) = delete;

    // Listening.
    KXBOOL Start(void);            // listens; fails when started or when the address cannot be bound
    KXBOOL Terminate(void);        // closes every slot and the listening socket, no callback; fails when not started
    KXBOOL IsStarted(void) const;  // listening
    int GetPort(void) const;       // the port listened on (the one taken for port 0), or the port asked for before Start

    // One frame's work.
    KXBOOL CheckAndAcceptConnection(void);                        // accepts one waiting connection into the lowest free slot; KXFALSE when none
    KXBOOL CheckReceive(void);                                    // hands each slot's waiting bytes to ReceivedFrom and reports closed connections
    long Send(int slot, const unsigned char *bytes, long count);  // bytes the slot's socket took (0 when full), -1 for no such slot or a failed socket

    // Slots.
    KXBOOL Disconnect(int slot);                          // closes an active slot, no callback; fails for an inactive slot or index out of range
    int GetNumClient(void) const;                         // the slot count
    KXBOOL IsClientActive(int slot) const;                // KXFALSE for an index out of range
    int GetNumConnectedClient(void) const;                // active slots
    int GetSlotsInUse(void) const { return slotsInUse; }  // one past the highest active slot: every slot from there on is inactive

    // Callbacks.
    virtual KXBOOL ReceivedFrom(int slot, long count, const unsigned char *bytes) = 0;  // bytes from one read
    virtual KXBOOL ConnectionAccepted(int slot, const unsigned int peerAddress[4]);     // prints the slot
    virtual KXBOOL ConnectionClosedByClient(int slot);                                  // prints the slot

private:
    void ReadSlot(int slot);   // reads what waits, up to the frame's limit, and closes the slot when its peer is gone
    void CloseSlot(int slot);  // and lowers slotsInUse past the inactive slots at its top

    KxNetTransport &transport;
    const char *bindAddress;             // null: every local address; the caller's text, kept alive by it
    int port;                            // the port asked for, then the port listened on
    int listener = -1;                   // the listening handle while started
    std::vector<int> slotHandle;         // one a slot; -1 = inactive
    int slotsInUse = 0;                  // slots below it may be active; a frame's work looks at no slot above
    std::vector<KxNetPollEntry> polled;  // the poll of a frame, one entry an active slot
    unsigned char received[receiveChunk];
};

#endif
