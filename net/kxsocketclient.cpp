/*
 * Takes one connection through its states, held in started, handle and connected. Start must come
 * before Connect, which stores the handle; CheckConnect is then called each frame until it gives
 * DONE and sets connected. Until that moment CheckReceive reads nothing and Send returns -1.
 * Disconnect clears handle and connected but leaves started, so Connect can be called again at
 * once.
 */
#include "net/kxsocketclient.h"

#include <algorithm>
#include <cstring>

#include "base/kxprintf.h"

KxSocketClient::KxSocketClient(KxNetTransport &transport, int port) : transport(transport), port(port) {}

KxSocketClient::~KxSocketClient()
{
    Disconnect();
}

void KxSocketClient::Initialize(int newPort)
{
    Disconnect();
    started = KXFALSE;
    port = newPort;
}

KXBOOL KxSocketClient::Start(void)
{
    if (port < 0) {
        KxPrintf("Error: Port not set.\n");
        return KXFALSE;
    }
    if (started == KXTRUE) {
        return KXFALSE;
    }
    started = KXTRUE;
    return KXTRUE;
}

KXBOOL KxSocketClient::Start(int newPort)
{
    // Tested before the port is stored, so a started client keeps its port.
    if (started == KXTRUE) {
        return KXFALSE;
    }
    port = newPort;
    return Start();
}

KXBOOL KxSocketClient::IsUsableHostText(const char *host)
{
    if (host == nullptr || host[0] == 0) {
        return KXFALSE;
    }
    const size_t numeric = strspn(host, "0123456789.");
    if (host[numeric] != 0) {
        return KXTRUE;
    }
    return std::count(host, host + numeric, '.') >= 3 ? KXTRUE : KXFALSE;
}

KXBOOL KxSocketClient::Connect(const char *host, double now)
{
    if (started != KXTRUE) {
        KxPrintf("Client not started.\n");
        KxPrintf("Call Start().\n");
        return KXFALSE;
    }
    if (handle >= 0) {
        return KXFALSE;
    }
    if (IsUsableHostText(host) != KXTRUE) {
        KxPrintf("Invalid Address");
        return KXFALSE;
    }
    handle = transport.BeginConnect(host, port);
    if (handle < 0) {
        KxPrintf("Error occured in connect()\n");
        return KXFALSE;
    }
    connectStarted = now;
    return KXTRUE;
}

KXNETCONNECT KxSocketClient::CheckConnect(double now)
{
    if (connected == KXTRUE) {
        return KXNETCONNECT_DONE;
    }
    if (handle < 0) {
        return KXNETCONNECT_FAILED;
    }
    KXNETCONNECT state = transport.CheckConnect(handle);
    // Only a pending connection can time out: begun at 100.0 and still pending at 110.0 it fails,
    // but one found done at 110.0 is accepted.
    if (state == KXNETCONNECT_PENDING && now - connectStarted >= connectSeconds) {
        state = KXNETCONNECT_FAILED;
    }
    if (state == KXNETCONNECT_DONE) {
        KxPrintf("Connected.\n");
        connected = KXTRUE;
    } else if (state == KXNETCONNECT_FAILED) {
        KxPrintf("Error occured in connect()\n");
        Disconnect();
    }
    return state;
}

KXBOOL KxSocketClient::IsConnecting(void) const
{
    return handle >= 0 && connected != KXTRUE ? KXTRUE : KXFALSE;
}

KXBOOL KxSocketClient::IsConnected(void) const
{
    return connected;
}

KXBOOL KxSocketClient::CheckReceive(void)
{
    // connected is tested again on each round because Received may call Disconnect. A full frame
    // is four reads of 16384 bytes, and after shorter reads the last one is cut to what remains of
    // the limit.
    for (long total = 0; connected == KXTRUE && total < readLimitPerFrame;) {
        const long got = transport.Receive(handle, received, std::min((long)receiveChunk, readLimitPerFrame - total));
        if (got == 0) {
            break;
        }
        if (got < 0) {
            // The callback runs while the client still counts as connected; the handle is closed
            // after it returns.
            ConnectionClosedByServer();
            Disconnect();
            break;
        }
        total += got;
        Received(got, received);
    }
    return KXTRUE;
}

long KxSocketClient::Send(const unsigned char *bytes, long count)
{
    return connected == KXTRUE ? transport.Send(handle, bytes, count) : -1;
}

KXBOOL KxSocketClient::Disconnect(void)
{
    if (handle < 0) {
        return KXFALSE;
    }
    transport.Close(handle);
    handle = -1;
    connected = KXFALSE;
    return KXTRUE;
}

KXBOOL KxSocketClient::Terminate(void)
{
    if (started != KXTRUE) {
        return KXFALSE;
    }
    Disconnect();
    started = KXFALSE;
    return KXTRUE;
}

KXBOOL KxSocketClient::ConnectionClosedByServer(void)
{
    KxPrintf("Connection closed by server.\n");
    return KXTRUE;
}
