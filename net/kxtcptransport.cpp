/*
 * Maps the transport's calls onto socket calls and keeps no state of its own, since the kernel
 * holds everything behind a descriptor. Listen and BeginConnect look the address up and open a
 * non-blocking socket; Accept makes each new socket non-blocking as well. Polls use a timeout of
 * zero. Results that only mean "not now" become 0 or PENDING, and other errors become -1 or
 * FAILED, so callers need not look at errno.
 */
#include "net/kxtcptransport.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include "base/kxprintf.h"

namespace {

// The first IPv4 stream address of host (null: any local address) and port, or KXFALSE
// with the lookup's message printed.
KXBOOL LookUpTcpAddress(const char *host, int port, int flags, sockaddr_in &address)
{
    addrinfo hints = {};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = flags;
    char service[16];
    // The mask keeps the low 16 bits, so the text is at most five digits and 70000 becomes 4464.
    snprintf(service, sizeof(service), "%d", port & 0xffff);
    addrinfo *found = nullptr;
    // With a null host, AI_PASSIVE from Listen makes the lookup give the wildcard address, which
    // accepts on every local interface.
    const int error = getaddrinfo(host, service, &hints, &found);
    if (error != 0 || found == nullptr) {
        KxPrintf("Cannot look up %s: %s\n", host != nullptr ? host : "(any)", gai_strerror(error));
        return KXFALSE;
    }
    // Copied out first, because freeaddrinfo releases the memory that ai_addr points into.
    address = *reinterpret_cast<const sockaddr_in *>(found->ai_addr);
    freeaddrinfo(found);
    return KXTRUE;
}

// fd made non-blocking and closed on exec, or -1 with fd closed.
int MakeNonBlocking(int fd)
{
    const int flags = fcntl(fd, F_GETFL, 0);
    // O_NONBLOCK is added to the flags just read, so the others are kept. On failure the
    // descriptor is closed here, and callers only pass the -1 on.
    if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0 || fcntl(fd, F_SETFD, FD_CLOEXEC) < 0) {
        KxPrintf("Cannot make a socket non-blocking\n");
        close(fd);
        return -1;
    }
    return fd;
}

// A new non-blocking IPv4 stream socket, or -1.
int OpenNonBlockingSocket(void)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) {
        KxPrintf("Error occuerd in socket(PF_INET,SOCK_STREAM,0);\n");
        return -1;
    }
    return MakeNonBlocking(fd);
}

}  // namespace

int KxTcpTransport::Listen(const char *bindAddress, int port)
{
    sockaddr_in address;
    if (LookUpTcpAddress(bindAddress, port, AI_PASSIVE, address) != KXTRUE) {
        return -1;
    }
    const int fd = OpenNonBlockingSocket();
    if (fd < 0) {
        return -1;
    }
    const int on = 1;
    // The option has to be set before bind to have an effect on it. A failure is printed and
    // listening goes on without it.
    if (setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on)) != 0) {
        KxPrintf("Cannot set SO_REUSEADDR\n");
    }
    if (bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0) {
        close(fd);
        KxPrintf("Error occured in bind()\n");
        return -1;
    }
    if (listen(fd, 16) != 0) {
        close(fd);
        KxPrintf("Error occured in listen()\n");
        return -1;
    }
    return fd;
}

int KxTcpTransport::GetLocalPort(int handle)
{
    sockaddr_in address = {};
    socklen_t size = sizeof(address);
    if (getsockname(handle, reinterpret_cast<sockaddr *>(&address), &size) != 0 || address.sin_family != AF_INET) {
        return -1;
    }
    return ntohs(address.sin_port);
}

int KxTcpTransport::Accept(int listener, unsigned int peerAddress[4])
{
    sockaddr_in address = {};
    socklen_t size = sizeof(address);
    const int fd = accept(listener, reinterpret_cast<sockaddr *>(&address), &size);
    // No waiting connection and a real error both give -1. The new socket is set up separately
    // because on Linux it does not inherit O_NONBLOCK from the listener.
    if (fd < 0 || MakeNonBlocking(fd) < 0) {
        return -1;
    }
    const uint32_t host = ntohl(address.sin_addr.s_addr);
    for (int i = 0; i < 4; ++i) {
        peerAddress[i] = (host >> (24 - 8 * i)) & 0xff;
    }
    return fd;
}

int KxTcpTransport::BeginConnect(const char *host, int port)
{
    sockaddr_in address;
    if (LookUpTcpAddress(host, port, 0, address) != KXTRUE) {
        return -1;
    }
    char dotted[INET_ADDRSTRLEN] = "";
    inet_ntop(AF_INET, &address.sin_addr, dotted, sizeof(dotted));
    KxPrintf("Trying to : %s\n", dotted);
    const int fd = OpenNonBlockingSocket();
    if (fd < 0) {
        return -1;
    }
    // On a non-blocking socket EINPROGRESS is the normal answer: the handshake goes on and
    // CheckConnect finds out how it ends.
    if (connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0 && errno != EINPROGRESS) {
        close(fd);
        return -1;
    }
    return fd;
}

KXNETCONNECT KxTcpTransport::CheckConnect(int handle)
{
    pollfd entry = {handle, POLLOUT, 0};
    if (poll(&entry, 1, 0) < 0) {
        return errno == EINTR ? KXNETCONNECT_PENDING : KXNETCONNECT_FAILED;
    }
    // No event yet means the handshake is still running; the socket becomes writable when it
    // succeeds and also reports an event when it fails.
    if (entry.revents == 0) {
        return KXNETCONNECT_PENDING;
    }
    int error = 0;
    socklen_t size = sizeof(error);
    // Writability alone does not tell success from refusal; SO_ERROR does. Reading it also clears
    // it, so a failure should be acted on at the first report.
    if (getsockopt(handle, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0) {
        return KXNETCONNECT_FAILED;
    }
    return KXNETCONNECT_DONE;
}

long KxTcpTransport::Receive(int handle, unsigned char *buffer, long size)
{
    // A result of 0 is the peer's orderly close and ends up as -1 below. The size must be above 0,
    // since an empty read would give 0 as well.
    const ssize_t got = recv(handle, buffer, (size_t)size, 0);
    if (got > 0) {
        return (long)got;
    }
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
        return 0;
    }
    return -1;
}

long KxTcpTransport::Send(int handle, const unsigned char *bytes, long count)
{
    // May take fewer bytes than count; the caller keeps the rest and sends it later. MSG_NOSIGNAL
    // turns the signal for a lost peer into an error return.
    const ssize_t sent = send(handle, bytes, (size_t)count, MSG_NOSIGNAL);
    if (sent >= 0) {
        return (long)sent;
    }
    return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? 0 : -1;
}

void KxTcpTransport::Poll(KxNetPollEntry *entries, int count)
{
    std::vector<pollfd> fds((size_t)count);
    for (int i = 0; i < count; ++i) {
        fds[i].fd = entries[i].handle;
        fds[i].events = (short)(((entries[i].wanted & KXNETPOLL_READABLE) != 0 ? POLLIN : 0) | ((entries[i].wanted & KXNETPOLL_WRITABLE) != 0 ? POLLOUT : 0));
        // Cleared before the poll, so when it fails or finds nothing, no entry shows events of an
        // earlier call.
        entries[i].happened = 0;
    }
    if (count == 0 || poll(fds.data(), (nfds_t)count, 0) <= 0) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        const short got = fds[i].revents;
        // Errors and hang-ups are reported whether asked for or not. A peer's orderly close shows
        // as POLLIN, so it arrives as READABLE and the following Receive gives -1.
        entries[i].happened = ((got & POLLIN) != 0 ? KXNETPOLL_READABLE : 0) | ((got & POLLOUT) != 0 ? KXNETPOLL_WRITABLE : 0) |
                              ((got & (POLLERR | POLLHUP | POLLNVAL)) != 0 ? KXNETPOLL_CLOSED : 0);
    }
}

void KxTcpTransport::Close(int handle)
{
    if (handle >= 0) {
        close(handle);
    }
}
