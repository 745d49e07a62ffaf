/*
 * Drives a socket server and a socket client against each other in one thread, over memory pipes
 * and, in the parameterised test, loopback TCP as well. Recording subclasses keep what the
 * callbacks deliver, and the tests compare those records with what was sent. Nothing moves by
 * itself: bytes, accepts and closes show up only when a test calls the matching check method, so
 * the helpers repeat such calls until a condition holds. Timeouts are tested with times passed in
 * as numbers, which keeps those tests from waiting for real seconds.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/tests/kxrecordingoutput.h"
#include "net/kxmemorytransport.h"
#include "net/kxsocketclient.h"
#include "net/kxsocketserver.h"
#include "net/kxtcptransport.h"
#include "net/tests/netframes.h"
#include "net/wznetframecutter.h"
#include "net/wznetsendqueue.h"

namespace {

class RecordingSocketServer : public KxSocketServer {
public:
    // Port 0 asks for a free port, so tests read the real one with GetPort() after Start(). The
    // record gets one entry per slot here, which keeps indexing by slot valid for slots below
    // maxClients.
    RecordingSocketServer(KxNetTransport &transport, int maxClients) : KxSocketServer(transport, 0, maxClients, "127.0.0.1"), got((size_t)maxClients) {}
    KXBOOL ReceivedFrom(int slot, long count, const unsigned char *bytes) override
    {
        // Appends, because one send may arrive in several pieces; the tests compare the joined
        // bytes.
        got[(size_t)slot].insert(got[(size_t)slot].end(), bytes, bytes + count);
        return KXTRUE;
    }
    KXBOOL ConnectionAccepted(int slot, const unsigned int peerAddress[4]) override
    {
        peer =
            std::to_string(peerAddress[0]) + "." + std::to_string(peerAddress[1]) + "." + std::to_string(peerAddress[2]) + "." + std::to_string(peerAddress[3]);
        ++accepted;
        // The base class still handles the event after it is recorded, and its answer is passed on
        // unchanged.
        return KxSocketServer::ConnectionAccepted(slot, peerAddress);
    }
    KXBOOL ConnectionClosedByClient(int slot) override
    {
        ++closed;
        return KxSocketServer::ConnectionClosedByClient(slot);
    }

    std::vector<WzTestBytes> got;  // a slot's bytes
    std::string peer;
    int accepted = 0;
    int closed = 0;
};

// Keeps the bytes received and counts the server's closes, so that a test can tell one notice from
// a repeated one.
class RecordingSocketClient : public KxSocketClient {
public:
    explicit RecordingSocketClient(KxNetTransport &transport) : KxSocketClient(transport) {}
    KXBOOL Received(long count, const unsigned char *bytes) override
    {
        got.insert(got.end(), bytes, bytes + count);
        return KXTRUE;
    }
    KXBOOL ConnectionClosedByServer(void) override
    {
        ++closed;
        return KXTRUE;
    }

    WzTestBytes got;
    int closed = 0;
};

// Runs step until done holds, at most 60 s of real time (a loaded machine included).
bool RunUntil(const std::function<void()> &step, const std::function<bool()> &done)
{
    // The steady clock is used because a change of the system time must not shorten or stretch the
    // limit.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The condition is tested before the first step, so one that already holds runs no step at
    // all.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Connects the client to the server and waits until both ends see the connection.
void ConnectPair(RecordingSocketServer &server, RecordingSocketClient &client)
{
    ASSERT_EQ(KXTRUE, client.Start(server.GetPort()));
    ASSERT_EQ(KXTRUE, client.Connect("127.0.0.1", 0.0));
    // The count is compared with its value before this connection, so the helper also works for a
    // second or third client on the same server.
    const int acceptedBefore = server.accepted;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Both ends are stepped in each round, since a single thread plays both and neither
            // side would advance while waiting for the other.
            server.CheckAndAcceptConnection();
            client.CheckConnect(0.0);
        },
        [&] { return server.accepted > acceptedBefore && client.IsConnected() == KXTRUE; }));
}

// The i / 251 term shifts the pattern so that it does not repeat every 256 bytes: byte 0 is 0,
// while byte 256 is 1792 + 1, which is 1 after the cast. A block lost or doubled at such a
// distance therefore shows up in the comparison.
WzTestBytes CountingBytes(size_t n)
{
    WzTestBytes bytes(n);
    for (size_t i = 0; i < n; ++i) {
        bytes[i] = (unsigned char)(i * 7 + i / 251);
    }
    return bytes;
}

// Sends all bytes, a short send keeping its tail for the next round.
void SendAll(const std::function<long(const unsigned char *, long)> &send, const WzTestBytes &bytes, const std::function<void()> &step)
{
    size_t at = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            // A result of 0 means that nothing fitted this time and the same tail is offered
            // again; a negative one fails the test.
            const long taken = send(bytes.data() + at, (long)(bytes.size() - at));
            ASSERT_GE(taken, 0);
            at += (size_t)taken;
            // The step lets the receiver drain, without which a payload larger than the
            // transport's buffer would never be taken whole.
            step();
        },
        [&] { return at == bytes.size(); }));
}

// Any kind other than "tcp" yields the memory transport.
std::unique_ptr<KxNetTransport> MakeTransport(const std::string &kind)
{
    if (kind == "tcp") {
        return std::make_unique<KxTcpTransport>();
    }
    return std::make_unique<KxMemoryTransport>();
}

class NetSocketOverTransport : public ::testing::TestWithParam<std::string> {};

// Bytes both ways, then a close from each side, over loopback TCP on a free port and over
// memory pipes alike.
TEST_P(NetSocketOverTransport, ConnectSendReceiveAndClose)
{
    KxRecordingOutput output;
    const std::unique_ptr<KxNetTransport> transport = MakeTransport(GetParam());
    RecordingSocketServer server(*transport, 4);
    ASSERT_EQ(KXTRUE, server.Start());
    EXPECT_GT(server.GetPort(), 0);
    // A server that is already running refuses a second start.
    EXPECT_EQ(KXFALSE, server.Start());
    RecordingSocketClient client(*transport);
    ConnectPair(server, client);
    EXPECT_EQ("127.0.0.1", server.peer);
    EXPECT_EQ(KXTRUE, server.IsClientActive(0));
    EXPECT_EQ(1, server.GetNumConnectedClient());

    const WzTestBytes up = CountingBytes(300000);
    SendAll([&](const unsigned char *bytes, long n) { return client.Send(bytes, n); }, up, [&] { server.CheckReceive(); });
    // SendAll ends when the sender's side has taken the last byte, which may be before the server
    // has read it, so reading goes on here.
    ASSERT_TRUE(RunUntil([&] { server.CheckReceive(); }, [&] { return server.got[0].size() >= up.size(); }));
    EXPECT_EQ(up, server.got[0]);

    const WzTestBytes down = CountingBytes(200000);
    SendAll([&](const unsigned char *bytes, long n) { return server.Send(0, bytes, n); }, down, [&] { client.CheckReceive(); });
    ASSERT_TRUE(RunUntil([&] { client.CheckReceive(); }, [&] { return client.got.size() >= down.size(); }));
    EXPECT_EQ(down, client.got);

    // The server closes a second client; that client notices once.
    RecordingSocketClient second(*transport);
    ConnectPair(server, second);
    // The first client still holds slot 0, so the second one sits in slot 1.
    EXPECT_EQ(KXTRUE, server.Disconnect(1));
    ASSERT_TRUE(RunUntil([&] { second.CheckReceive(); }, [&] { return second.closed > 0; }));
    EXPECT_EQ(1, second.closed);
    EXPECT_EQ(KXFALSE, second.IsConnected());

    // The first client closes; the server reports it once and frees the slot.
    EXPECT_EQ(KXTRUE, client.Disconnect());
    ASSERT_TRUE(RunUntil([&] { server.CheckReceive(); }, [&] { return server.closed > 0; }));
    // One more check after the close was seen, to show that it is not reported a second time.
    server.CheckReceive();
    EXPECT_EQ(1, server.closed);
    EXPECT_EQ(0, server.GetNumConnectedClient());
    // The slot is free now, so a send to it yields -1 instead of a count.
    EXPECT_EQ(-1, server.Send(0, up.data(), 10));
    EXPECT_NE(std::string::npos, output.Text().find("SVR : Connection closed from Client[0]\n"));
    EXPECT_EQ(KXTRUE, server.Terminate());
    EXPECT_EQ(KXFALSE, server.Terminate());
}

INSTANTIATE_TEST_SUITE_P(Transports, NetSocketOverTransport, ::testing::Values("memory", "tcp"));

TEST(NetSocket, OneFrameReadsAtMost64KiBFromASlot)
{
    // The pipe is larger than the payload, so the single Send below can take all 200000 bytes at
    // once and only the server's read limit spreads them over frames.
    KxMemoryTransport transport(1024 * 1024);
    RecordingSocketServer server(transport, 2);
    ASSERT_EQ(KXTRUE, server.Start());
    RecordingSocketClient client(transport);
    ConnectPair(server, client);
    const WzTestBytes up = CountingBytes(200000);
    ASSERT_EQ((long)up.size(), client.Send(up.data(), (long)up.size()));
    // With 64 KiB a frame the totals are 65536, 131072, 196608 and then 200000, the last frame
    // reading only the remaining 3392 bytes.
    for (size_t frames = 1; frames <= 4; ++frames) {
        server.CheckReceive();
        EXPECT_EQ(std::min(up.size(), frames * KxSocketServer::readLimitPerFrame), server.got[0].size());
    }
}

TEST(NetSocket, FullServerAcceptsWhenASlotFrees)
{
    KxRecordingOutput output;
    KxMemoryTransport transport;
    RecordingSocketServer server(transport, 1);
    ASSERT_EQ(KXTRUE, server.Start());
    RecordingSocketClient first(transport);
    RecordingSocketClient second(transport);
    ConnectPair(server, first);
    ASSERT_EQ(KXTRUE, second.Start(server.GetPort()));
    // The client's side of the connection can begin while the server is full; it is the accept
    // that has to wait.
    ASSERT_EQ(KXTRUE, second.Connect("127.0.0.1", 0.0));
    EXPECT_EQ(KXFALSE, server.CheckAndAcceptConnection());
    EXPECT_EQ(1, server.accepted);
    first.Disconnect();
    // The server learns of the close by reading, so the slot becomes free here and not at the
    // client's Disconnect().
    server.CheckReceive();
    EXPECT_EQ(KXTRUE, server.CheckAndAcceptConnection());
    EXPECT_EQ(2, server.accepted);
    EXPECT_EQ(KXTRUE, server.IsClientActive(0));
}

// The slots in use end at the highest active one, whichever closes and whoever reads:
// a client in the top slot keeps every slot below it in use and is still read.
TEST(NetSocket, SlotsInUseEndAtTheHighestActiveSlot)
{
    KxRecordingOutput output;
    KxMemoryTransport transport;
    RecordingSocketServer server(transport, 4);
    ASSERT_EQ(KXTRUE, server.Start());
    EXPECT_EQ(0, server.GetSlotsInUse());
    std::vector<std::unique_ptr<RecordingSocketClient>> clients;
    for (int i = 0; i < 3; ++i) {
        clients.push_back(std::make_unique<RecordingSocketClient>(transport));
        ConnectPair(server, *clients.back());
        EXPECT_EQ(i + 1, server.GetSlotsInUse());
    }
    // Slot 0 is closed by the server and slot 1 by its client. Only the second counts in closed,
    // which is why 1 is expected below.
    ASSERT_EQ(KXTRUE, server.Disconnect(0));
    clients[1]->Disconnect();
    server.CheckReceive();
    EXPECT_EQ(1, server.closed);
    EXPECT_EQ(3, server.GetSlotsInUse());
    const unsigned char byte = 42;
    ASSERT_EQ(1, clients[2]->Send(&byte, 1));
    server.CheckReceive();
    EXPECT_EQ(WzTestBytes{byte}, server.got[2]);
    // Slots 0 and 1 are already empty, so closing the top one drops the count from 3 straight to
    // 0.
    ASSERT_EQ(KXTRUE, server.Disconnect(2));
    EXPECT_EQ(0, server.GetSlotsInUse());
    RecordingSocketClient again(transport);
    ConnectPair(server, again);
    EXPECT_EQ(KXTRUE, server.IsClientActive(0));
    EXPECT_EQ(1, server.GetSlotsInUse());
}

// A transport whose connections never complete.
class NeverConnectingTransport : public KxMemoryTransport {
public:
    // With the answer fixed at pending, only the client's own time limit can end an attempt.
    KXNETCONNECT CheckConnect(int) override { return KXNETCONNECT_PENDING; }
};

TEST(NetSocket, ConnectGivesUpAfterTenSecondsOfTheCallersClock)
{
    KxRecordingOutput output;
    NeverConnectingTransport transport;
    // A real listener gives the client a port that it can begin connecting to.
    const int listener = transport.Listen(nullptr, 0);
    RecordingSocketClient client(transport);
    ASSERT_EQ(KXTRUE, client.Start(transport.GetLocalPort(listener)));
    ASSERT_EQ(KXTRUE, client.Connect("127.0.0.1", 50.0));
    EXPECT_EQ(KXFALSE, client.Connect("127.0.0.1", 50.0));
    // The attempt began at 50.0, so 59.9 is still inside the ten seconds and 60.0 is the first
    // moment that counts as too late.
    EXPECT_EQ(KXNETCONNECT_PENDING, client.CheckConnect(59.9));
    EXPECT_EQ(KXTRUE, client.IsConnecting());
    EXPECT_EQ(KXNETCONNECT_FAILED, client.CheckConnect(60.0));
    EXPECT_EQ(KXFALSE, client.IsConnecting());
    EXPECT_EQ(KXFALSE, client.IsConnected());
    EXPECT_NE(std::string::npos, output.Text().find("Error occured in connect()\n"));
}

TEST(NetSocket, ClientChecksItsStartAndHostText)
{
    // Three numbers are refused and five pass, so the check is looser than a strict parse of a
    // dotted address.
    const struct {
        const char *host;
        bool usable;
    } hosts[] = {{"", false}, {"10.0.1", false}, {"10.0.0.1", true}, {"1.2.3.4.5", true}, {"host-1", true}, {".5", false}};
    for (const auto &h : hosts) {
        EXPECT_EQ(h.usable ? KXTRUE : KXFALSE, KxSocketClient::IsUsableHostText(h.host)) << h.host;
    }
    KxRecordingOutput output;
    KxMemoryTransport transport;
    RecordingSocketClient client(transport);
    // The calls come in the wrong order on purpose: connecting before starting, then starting
    // without a port. Take() is compared after each, so every message is tied to its own call.
    EXPECT_EQ(KXFALSE, client.Connect("127.0.0.1", 0.0));
    EXPECT_EQ("Client not started.\nCall Start().\n", output.Take());
    EXPECT_EQ(KXFALSE, client.Start());
    EXPECT_EQ("Error: Port not set.\n", output.Take());
    EXPECT_EQ(KXTRUE, client.Start(40000));
    EXPECT_EQ(KXFALSE, client.Start(40001));
    EXPECT_EQ(KXFALSE, client.Connect("10.0.1", 0.0));
    EXPECT_EQ("Invalid Address", output.Take());
    EXPECT_EQ(-1, client.Send(reinterpret_cast<const unsigned char *>("x"), 1));
}

// The server queues a frame for each of two users every quarter second of its clock and
// flushes both queues; one user reads, the other stops. The one that stops is found not
// reading ten seconds after its socket last took a byte, while the other is served all along.
TEST(NetSocket, PeerThatStopsReadingIsFoundAfterTenSeconds)
{
    KxRecordingOutput output;
    // The pipe is kept small so that it soon fills for the user that stops reading.
    KxMemoryTransport transport(16 * 1024);
    RecordingSocketServer server(transport, 2);
    ASSERT_EQ(KXTRUE, server.Start());
    RecordingSocketClient reader(transport);
    RecordingSocketClient stopper(transport);
    ConnectPair(server, reader);
    ConnectPair(server, stopper);
    WzNetSendQueue queues[2] = {WzNetSendQueue(WzNetSendQueue::serverCapacity), WzNetSendQueue(WzNetSendQueue::serverCapacity)};
    double lastTaken[2] = {0.0, 0.0};
    WzNetFrameCutter cutter;
    WzTestFrameRecord readerFrames;
    int framesQueued = 0;
    double now = 0.0;
    // The time is only a number advanced by a quarter second a round. The 60 second bound ends the
    // loop should the stopped user never be found.
    for (; now < 60.0 && queues[1].IsNotReading(now) != KXTRUE; now += 0.25) {
        const WzTestBytes text = WzTestPayload(32, 0, 1000, (unsigned char)framesQueued++);
        for (int slot = 0; slot < 2; ++slot) {
            ASSERT_EQ(WZNETQUEUED_OK, queues[slot].Queue(text.data(), (uint32_t)text.size(), now));
            const long taken = server.Send(slot, queues[slot].GetBytes(), (long)queues[slot].GetCount());
            ASSERT_GE(taken, 0);
            if (taken > 0) {
                lastTaken[slot] = now;
            }
            // The queue is told how much the socket took, even when that is 0, so that it can drop
            // the sent bytes and judge how long nothing has moved.
            queues[slot].Taken((size_t)taken, now);
        }
        reader.CheckReceive();
        ASSERT_EQ(WZNETCUT_OK, cutter.Feed(reader.got.data(), reader.got.size(), readerFrames));
        // Cleared after feeding, or the next round would feed the same bytes to the cutter twice.
        reader.got.clear();
        EXPECT_EQ(KXFALSE, queues[0].IsNotReading(now));
    }
    // The stopped user was still being served after the first second, so the ten seconds are shown
    // to run from the last byte taken and not from the start.
    EXPECT_GT(lastTaken[1], 1.0);
    EXPECT_GE(now - lastTaken[1], WzNetSendQueue::notReadingSeconds);
    // Time moves in steps of 0.25, so the discovery may come slightly after the limit but must
    // stay within half a second of it.
    EXPECT_LT(now - lastTaken[1], WzNetSendQueue::notReadingSeconds + 0.5);
    EXPECT_EQ(framesQueued, (int)readerFrames.frames.size());
}

}  // namespace
