/*
 * Keeps accepted connections in slotHandle, where a slot's index is the client's number and -1
 * marks it free. After Start, each frame calls CheckAndAcceptConnection and CheckReceive; the
 * latter polls the active handles and passes the ready ones to ReadSlot, which feeds the
 * callbacks. CloseSlot is the one way a slot is freed, and it keeps slotsInUse just above the
 * highest active slot. The polled list and the received buffer are shared by all slots, so a
 * callback must not call CheckReceive.
 */
#include "net/kxsocketserver.h"

#include <algorithm>

#include "base/kxprintf.h"

// A negative maxClients gives a table of no slots, which never accepts a connection.
KxSocketServer::KxSocketServer(KxNetTransport &transport, int port, int maxClients, const char *bindAddress)
    : transport(transport), bindAddress(bindAddress), port(port), slotHandle((size_t)std::max(maxClients, 0), -1)
{
    polled.reserve(slotHandle.size());
}

KxSocketServer::~KxSocketServer()
{
    Terminate();
}

KXBOOL KxSocketServer::Start(void)
{
    if (listener >= 0) {
        return KXFALSE;
    }
    listener = transport.Listen(bindAddress, port);
    if (listener < 0) {
        return KXFALSE;
    }
    // The port found replaces the one asked for, so after port 0 a later Start asks for the same
    // port again.
    port = transport.GetLocalPort(listener);
    std::fill(slotHandle.begin(), slotHandle.end(), -1);
    slotsInUse = 0;
    return KXTRUE;
}

KXBOOL KxSocketServer::Terminate(void)
{
    if (listener < 0) {
        return KXFALSE;
    }
    for (int slot = 0; slot < GetNumClient(); ++slot) {
        Disconnect(slot);
    }
    transport.Close(listener);
    listener = -1;
    return KXTRUE;
}

KXBOOL KxSocketServer::IsStarted(void) const
{
    return listener >= 0 ? KXTRUE : KXFALSE;
}

int KxSocketServer::GetPort(void) const
{
    return port;
}

// A connection waiting while every slot is in use stays in the backlog until a slot frees.
KXBOOL KxSocketServer::CheckAndAcceptConnection(void)
{
    // The search comes before Accept, so with a full table no connection is taken that would have
    // no slot.
    const auto freeSlot = std::find(slotHandle.begin(), slotHandle.end(), -1);
    if (listener < 0 || freeSlot == slotHandle.end()) {
        return KXFALSE;
    }
    unsigned int peerAddress[4] = {0, 0, 0, 0};
    const int handle = transport.Accept(listener, peerAddress);
    if (handle < 0) {
        return KXFALSE;
    }
    *freeSlot = handle;
    const int slot = (int)(freeSlot - slotHandle.begin());
    // The maximum matters when a gap is filled: with slots 0 and 2 active, a client put in slot 1
    // leaves slotsInUse at 3.
    slotsInUse = std::max(slotsInUse, slot + 1);
    // The slot is already filled in, so the callback can Send to it or Disconnect it.
    ConnectionAccepted(slot, peerAddress);
    return KXTRUE;
}

KXBOOL KxSocketServer::CheckReceive(void)
{
    polled.clear();
    const auto inUse = slotHandle.begin() + slotsInUse;
    for (auto handle = slotHandle.begin(); handle != inUse; ++handle) {
        if (*handle >= 0) {
            KxNetPollEntry entry;
            entry.handle = *handle;
            entry.wanted = KXNETPOLL_READABLE;
            polled.push_back(entry);
        }
    }
    transport.Poll(polled.data(), (int)polled.size());
    for (const KxNetPollEntry &entry : polled) {
        // A callback may have closed a slot, or closed one and the transport reused its handle.
        const auto slot = std::find(slotHandle.begin(), slotHandle.begin() + slotsInUse, entry.handle);
        // Any event leads to a read, also a close that was not asked for, since ReadSlot learns of
        // the end from Receive's -1.
        if (entry.happened != 0 && slot != slotHandle.begin() + slotsInUse) {
            ReadSlot((int)(slot - slotHandle.begin()));
        }
    }
    return KXTRUE;
}

void KxSocketServer::ReadSlot(int slot)
{
    const int handle = slotHandle[(size_t)slot];
    // The handle is compared on each round because ReceivedFrom may disconnect the slot; reading
    // then stops. The bytes given to the callback are overwritten by the next read.
    for (long total = 0; total < readLimitPerFrame && slotHandle[(size_t)slot] == handle;) {
        const long got = transport.Receive(handle, received, std::min((long)receiveChunk, readLimitPerFrame - total));
        if (got == 0) {
            return;
        }
        if (got < 0) {
            // The slot is freed before the callback, which therefore sees it as inactive and
            // cannot send a last message to it.
            CloseSlot(slot);
            ConnectionClosedByClient(slot);
            return;
        }
        total += got;
        ReceivedFrom(slot, got, received);
    }
}

long KxSocketServer::Send(int slot, const unsigned char *bytes, long count)
{
    if (IsClientActive(slot) != KXTRUE) {
        return -1;
    }
    return transport.Send(slotHandle[(size_t)slot], bytes, count);
}

void KxSocketServer::CloseSlot(int slot)
{
    transport.Close(slotHandle[(size_t)slot]);
    slotHandle[(size_t)slot] = -1;
    // With slots 0 and 3 active, closing 3 lowers slotsInUse from 4 to 1, while closing 0 leaves
    // it at 4.
    while (slotsInUse > 0 && slotHandle[(size_t)slotsInUse - 1] < 0) {
        --slotsInUse;
    }
}

KXBOOL KxSocketServer::Disconnect(int slot)
{
    if (IsClientActive(slot) != KXTRUE) {
        return KXFALSE;
    }
    CloseSlot(slot);
    return KXTRUE;
}

int KxSocketServer::GetNumClient(void) const
{
    return (int)slotHandle.size();
}

KXBOOL KxSocketServer::IsClientActive(int slot) const
{
    return slot >= 0 && slot < GetNumClient() && slotHandle[(size_t)slot] >= 0 ? KXTRUE : KXFALSE;
}

int KxSocketServer::GetNumConnectedClient(void) const
{
    return (int)std::count_if(slotHandle.begin(), slotHandle.end(), [](int handle) { return handle >= 0; });
}

KXBOOL KxSocketServer::ConnectionAccepted(int slot, const unsigned int *)
{
    KxPrintf("SVR : Connection from Client[%d] is accepted\n", slot);
    return KXTRUE;
}

KXBOOL KxSocketServer::ConnectionClosedByClient(int slot)
{
    KxPrintf("SVR : Connection closed from Client[%d]\n", slot);
    return KXTRUE;
}
