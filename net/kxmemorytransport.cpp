/*
 * Joins endpoints of one process by pairs of entries in the ends vector, whose index is the
 * handle. BeginConnect makes both entries of a connection and queues the far one on its listener,
 * Accept hands that one out, Send appends straight to the peer's inbox and Receive takes from the
 * front of its own. Close only marks an entry as not open, so the other side notices when the
 * lookup of its peer index gives null.
 */
#include "net/kxmemorytransport.h"

#include <algorithm>

KxMemoryTransport::KxMemoryTransport(size_t pipeCapacity) : pipeCapacity(pipeCapacity) {}

KxMemoryTransport::End *KxMemoryTransport::Find(int handle)
{
    // The sign is tested before the cast, which would turn -1 into a huge index. A listener's peer
    // is -1, so looking that up gives null too.
    if (handle < 0 || (size_t)handle >= ends.size() || !ends[(size_t)handle].open) {
        return nullptr;
    }
    return &ends[(size_t)handle];
}

int KxMemoryTransport::Add(void)
{
    // Growing the vector can move every End, so a pointer from Find must not be used after this
    // call; callers keep indices.
    ends.emplace_back();
    return (int)ends.size() - 1;
}

int KxMemoryTransport::Listen(const char *, int port)
{
    if (port == 0) {
        port = nextPort++;
    }
    for (const End &end : ends) {
        if (end.open && end.listening && end.port == port) {
            return -1;
        }
    }
    const int handle = Add();
    ends[(size_t)handle].listening = true;
    ends[(size_t)handle].port = port;
    return handle;
}

int KxMemoryTransport::GetLocalPort(int handle)
{
    const End *end = Find(handle);
    return end != nullptr ? end->port : -1;
}

int KxMemoryTransport::Accept(int listener, unsigned int peerAddress[4])
{
    End *end = Find(listener);
    if (end == nullptr || end->connecting.empty()) {
        return -1;
    }
    const int handle = end->connecting.front();
    end->connecting.pop_front();
    const unsigned int loopback[4] = {127, 0, 0, 1};
    std::copy(loopback, loopback + 4, peerAddress);
    return handle;
}

int KxMemoryTransport::BeginConnect(const char *, int port)
{
    int listener = -1;
    for (size_t i = 0; i < ends.size(); ++i) {
        if (ends[i].open && ends[i].listening && ends[i].port == port) {
            listener = (int)i;
        }
    }
    if (listener < 0) {
        return -1;
    }
    // Bytes can be sent from here on, before the listener accepts: they gather in the far end's
    // inbox.
    const int near = Add();
    const int far = Add();
    ends[(size_t)near].peer = far;
    ends[(size_t)far].peer = near;
    ends[(size_t)listener].connecting.push_back(far);
    return near;
}

KXNETCONNECT KxMemoryTransport::CheckConnect(int handle)
{
    return Find(handle) != nullptr ? KXNETCONNECT_DONE : KXNETCONNECT_FAILED;
}

long KxMemoryTransport::Receive(int handle, unsigned char *buffer, long size)
{
    End *end = Find(handle);
    if (end == nullptr) {
        return -1;
    }
    if (end->inbox.empty()) {
        // The peer matters only once the inbox is empty, so bytes sent before a close are still
        // read: after 5 bytes and a close, a large read gives 5 and the next one -1.
        return Find(end->peer) != nullptr ? 0 : -1;
    }
    const size_t got = std::min(end->inbox.size(), (size_t)size);
    std::copy(end->inbox.begin(), end->inbox.begin() + (long)got, buffer);
    end->inbox.erase(0, got);
    return (long)got;
}

long KxMemoryTransport::Send(int handle, const unsigned char *bytes, long count)
{
    End *end = Find(handle);
    End *peer = end != nullptr ? Find(end->peer) : nullptr;
    if (peer == nullptr) {
        return -1;
    }
    // With a capacity of 4096 and 4000 bytes unread, a Send of 200 takes 96.
    const size_t room = pipeCapacity - std::min(pipeCapacity, peer->inbox.size());
    const size_t taken = std::min(room, (size_t)count);
    peer->inbox.append(reinterpret_cast<const char *>(bytes), taken);
    return (long)taken;
}

void KxMemoryTransport::Poll(KxNetPollEntry *entries, int count)
{
    for (int i = 0; i < count; ++i) {
        KxNetPollEntry &entry = entries[i];
        const End *end = Find(entry.handle);
        const End *peer = end != nullptr && !end->listening ? Find(end->peer) : nullptr;
        if (end == nullptr) {
            entry.happened = KXNETPOLL_CLOSED;
            continue;
        }
        const bool gone = !end->listening && peer == nullptr;
        // A lost peer counts as readable, so a caller waiting only for reads goes on to Receive
        // and gets its -1.
        const bool readable = !end->inbox.empty() || !end->connecting.empty() || gone;
        const bool writable = peer != nullptr && peer->inbox.size() < pipeCapacity;
        entry.happened = (readable && (entry.wanted & KXNETPOLL_READABLE) != 0 ? KXNETPOLL_READABLE : 0) |
                         (writable && (entry.wanted & KXNETPOLL_WRITABLE) != 0 ? KXNETPOLL_WRITABLE : 0) | (gone ? KXNETPOLL_CLOSED : 0);
    }
}

void KxMemoryTransport::Close(int handle)
{
    End *end = Find(handle);
    if (end == nullptr) {
        return;
    }
    end->open = false;
    end->inbox.clear();
    // These far ends were never handed out by Accept, so they are closed here; the connecting side
    // then finds its peer gone.
    for (int waiting : end->connecting) {
        ends[(size_t)waiting].open = false;
    }
    end->connecting.clear();
}
