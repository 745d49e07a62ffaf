/*
 * Runs a socket client against a server end that the test plays by hand over an in-memory
 * transport, and checks what the client answers, logs and changes in its simulation. ClientBench
 * owns the flight, the pipe, the clock and the client. A test queues payloads with Send, then
 * calls Frame, which runs the client once and gathers its log lines and its outgoing frames.
 * Nothing sent has an effect before that Frame call, and both records grow until a test clears
 * them. CombatClient builds on the bench with two airplanes and a ground object already added, for
 * the tests on locks, damage, launches and kill credits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "base/kxpacketwriter.h"
#include "base/tests/kxrecordingoutput.h"
#include "net/kxmemorytransport.h"
#include "net/tests/netpeer.h"
#include "net/tests/netserverfixture.h"
#include "net/wznetworkscorelog.h"
#include "net/wzsocketclient.h"
#include "sim/tests/simulation_support.h"
#include "ai/wzdogfight.h"
#include "sim/wzflightevents.h"
#include "sim/wzsimulationevent.h"
#include "sim/wzworld.h"
#include "weapon/wzkillcredit.h"
#include "weapon/wzweapon.h"
#include "weapon/wzweaponrecordpacket.h"
#include "world/wzairplane.h"
#include "world/wzground.h"
#include "sim/wzflightenvironment.h"

namespace {

// A client of a flight of the simulation fixture connected over a memory pipe to a server
// end that the test speaks by hand.
class ClientBench : public WzNetFrameSink {
public:
    // Brings the client up to an accepted connection, in an order that matters: the simulation is
    // prepared before the client gets its pointer, and the listener exists before the client asks
    // for its port. Port 0 lets the transport choose one, which GetLocalPort then reads back.
    // Accept comes last because it needs the client's connection to be waiting.
    ClientBench()
    {
        KxRecordingOutput quiet;
        fixture.World().PrepareSimulation();
        listener = transport.Listen(nullptr, 0);
        client = std::make_unique<WzSocketClient>(transport, clock, "ACE", transport.GetLocalPort(listener), fixture.World().GetSimulation(), cfg);
        client->Start();
        client->Connect("127.0.0.1", clock.now);
        client->CheckConnect(clock.now);
        unsigned int address[4];
        server = transport.Accept(listener, address);
    }
    ~ClientBench() override
    {
        // The client goes before the simulation is terminated because it was built with a pointer
        // to that simulation. Left to the member destructors, it would outlive the flight.
        client.reset();
        KxRecordingOutput quiet;
        fixture.World().TerminateSimulation();
    }

    // Puts bytes on the pipe as they are, without framing, so that a test can also send a bad
    // length word.
    void SendBytes(const WzTestBytes &bytes) { transport.Send(server, bytes.data(), (long)bytes.size()); }
    // Drops the last `cut` bytes of the payload before framing it. The frame itself stays well
    // formed and states the shortened length, so what the client meets is a short command and not
    // an unfinished stream.
    void Send(const WzNetPayload &p, uint32_t cut = 0) { SendBytes(WzTestFrame(WzTestBytes(p.bytes, p.bytes + p.length - cut))); }
    // One client frame; what the client sent is cut into frames.
    void Frame(void)
    {
        // Time moves only here, by 0.1 for each call, and before the client runs, so that two
        // frames never see the same clock.
        clock.now += 0.1;
        {
            KxRecordingOutput quiet;
            client->ClientFrame();
        }
        // The lines are copied out and then cleared in the client. The log thus holds each line
        // once and keeps it over later frames.
        for (int i = 0; i < client->Messages().GetNum(); ++i) {
            log.push_back(client->Messages().Get(i));
        }
        client->Messages().Clear();
        unsigned char buffer[65536];
        // Reads until the pipe has nothing more to give, as one client frame may send several
        // frames. The cutter calls the other Frame overload for a frame it has cut out; it is a
        // member, so its state lasts from one call to the next.
        for (long n; (n = transport.Receive(server, buffer, sizeof(buffer))) > 0;) {
            cutter.Feed(buffer, (size_t)n, *this);
        }
    }
    // The sink side of the cutter, told apart from the client step by its arguments. The payload
    // is copied because it comes out of a read buffer that is local to the caller and is
    // overwritten by the next read.
    KXBOOL Frame(const unsigned char *payload, uint32_t length) override
    {
        got.emplace_back(payload, payload + length);
        return KXTRUE;
    }
    // Compares whole lines, not parts of them, over all that was logged since the bench was built.
    bool Logged(const std::string &text) const
    {
        for (const std::string &line : log) {
            if (line == text) {
                return true;
            }
        }
        return false;
    }
    WzSimulation &Sim(void) { return *fixture.World().GetSimulation(); }

    // The members down to cfg are declared before the client because it is built from them. The
    // client sees later changes to cfg as well: a test may set a field after construction and have
    // it count.
    SimulationFixture fixture;
    KxMemoryTransport transport;
    WzNetManualClock clock;
    WzNetConfig cfg;
    std::unique_ptr<WzSocketClient> client;
    // Both are -1 until the constructor has run. The listener stays open for the life of the
    // bench, so a test can connect again and put the newly accepted end into `server`.
    int listener = -1, server = -1;
    WzNetFrameCutter cutter;
    std::vector<WzTestBytes> got;
    std::vector<std::string> log;
};

// The read-back of a kind that carries no key, with 0 in its last argument. Where a key belongs to
// it, as for an added or removed airplane, the tests encode it themselves.
WzNetPayload ReadBackPayload(int kind)
{
    WzNetPayload p;
    WzNetEncodeReadBack(p, kind, 0);
    return p;
}

// Takes the used part of the payload, not its whole buffer, so that two payloads compare equal by
// length and content whatever lies behind them.
WzTestBytes BytesOf(const WzNetPayload &p)
{
    return WzTestBytes(p.bytes, p.bytes + p.length);
}

// An add-object payload written from its field table: an airplane (kind 0) of 128 bytes, of
// the class and category words given, or a ground object (kind 1) of 120, at (100, 2000, -300)
// with heading 0.5, IFF 2.
WzNetPayload AddObjectPayload(int kind, uint32_t key, const char *type, uint32_t flags = 0, float x = 100.0f, int airClass = 0, int category = 0)
{
    WzNetPayload p;
    // The limit is the exact size of the form. The fields common to both kinds come to 120 bytes:
    // 16 up to the first float, 24 for six floats, 64 for two names and 16 for the four words
    // after them. An airplane adds 2 + 2 + 4, which makes 128. The kind lies at byte 4, the key at
    // byte 8 and x at byte 16.
    KxPacketWriter w(p.bytes, kind == 0 ? 128 : 120);
    w.Put32(WZNETCMD_ADDOBJECT);
    w.Put16((unsigned int)kind);
    w.Put16(1);  // simulated elsewhere
    w.Put32(key);
    w.Put16(2);
    w.Put16(0);
    for (float v : {x, 2000.0f, -300.0f, 0.5f, 0.0f, 0.0f}) {
        w.PutFloat(v);
    }
    w.PutString(type, 32);
    w.PutString("", 32);
    w.Put32(12);  // object id
    w.Put32(0);
    w.Put32(flags);
    w.PutFloat(10.0f);
    if (kind == 0) {
        // The casts let a test send a negative word: -1 goes out as 0xFFFF, which the decoder has
        // to read as a value outside its enumeration.
        w.Put16((unsigned int)airClass);
        w.Put16((unsigned int)category);
        w.Put32(0);
    }
    p.length = (uint32_t)w.GetLength();
    return p;
}

// Sends the whole hand-over in one go, then checks the answers byte by byte and in order, and
// after them the state they left. The configuration texts and the airplane list are answered with
// the same bytes, the settings with a read-back of their kind.
TEST(NetClient, AcknowledgesTheHandOverAndAppliesOnlyWhatAServerMaySet)
{
    ClientBench bench;
    const KXBOOL blackOut = bench.Sim().GetConfig().blackOut;
    WzNetPayload radar, blackOutLine, list, missile, unguided, showName, env, prepare, complete;
    WzNetEncodeConfigString(radar, "RADARALTI 100.00m");
    // Asks for the opposite of the current value, so that a client which wrongly applied the line
    // would show it. The line is still echoed; only the setting must stay as it was.
    WzNetEncodeConfigString(blackOutLine, blackOut == KXTRUE ? "GBLACKOUT FALSE" : "GBLACKOUT TRUE");
    // The name sent twice is kept once, and the first appearance decides the order: three names
    // arrive, and GetServerAirplaneTypes gives TEST_JET and NOT_HERE. A type that the client may
    // not have installed stays in the list too.
    WzNetEncodeAirplaneList(list, {"TEST_JET", "NOT_HERE", "TEST_JET"}, 0, 32);
    WzNetEncodeSetting(missile, WZNETCMD_USEMISSILE, 0);
    WzNetEncodeSetting(unguided, WZNETCMD_USEUNGUIDEDWEAPON, 1);
    WzNetEncodeSetting(showName, WZNETCMD_CTRLSHOWUSERNAME, 2);
    WzNetEnvironment environment;
    // Each of the two options has a bit that says it was sent and a bit for its value. Both are
    // set for both options, which gives the two "Server Enables" lines checked below.
    environment.flags = WZNETENV_MIDAIR_SENT | WZNETENV_MIDAIR_ON | WZNETENV_LANDANYWHERE_SENT | WZNETENV_LANDANYWHERE_ON;
    environment.visibility = 5000.0f;
    WzNetEncodeEnvironment(env, environment);
    WzNetEncodeCode(prepare, WZNETCMD_PREPARESIMULATION);
    WzNetEncodeCode(complete, WZNETCMD_LOGON);
    for (const WzNetPayload *p : {&radar, &blackOutLine, &list, &missile, &unguided, &showName, &env, &prepare}) {
        bench.Send(*p);
    }
    bench.Frame();

    // The order is that of sending, so a client that answered late or grouped its answers would
    // fail here even with the right bytes.
    const std::vector<WzTestBytes> expected = {BytesOf(radar),
                                               BytesOf(blackOutLine),
                                               BytesOf(list),
                                               BytesOf(ReadBackPayload(WZNETREADBACK_USEMISSILE)),
                                               BytesOf(ReadBackPayload(WZNETREADBACK_USEUNGUIDEDWEAPON)),
                                               BytesOf(ReadBackPayload(WZNETREADBACK_CTRLSHOWUSERNAME)),
                                               BytesOf(ReadBackPayload(WZNETREADBACK_ENVIRONMENT)),
                                               BytesOf(ReadBackPayload(WZNETREADBACK_PREPARE))};
    EXPECT_EQ(expected, bench.got);
    EXPECT_NEAR(100.0, bench.Sim().GetConfig().radarAltitudeLimit, 1e-9);
    EXPECT_EQ(blackOut, bench.Sim().GetConfig().blackOut);
    EXPECT_EQ((std::vector<std::string>{"TEST_JET", "NOT_HERE"}), bench.client->GetServerAirplaneTypes());
    EXPECT_EQ(KXFALSE, bench.client->ServerAllowAAM());
    EXPECT_EQ(KXTRUE, bench.client->ServerAllowUnguidedWeapon());
    EXPECT_TRUE(bench.Logged("Server Enables Collision"));
    EXPECT_TRUE(bench.Logged("Server Enables \"Can Land Anywhere\""));
    EXPECT_EQ(KXTRUE, bench.Sim().GetConfig().midAirCollision);
    // Ready and logged on are two separate steps: the prepare command gives the first, and the
    // second waits for the log-on code sent next.
    EXPECT_EQ(KXTRUE, bench.client->IsReady());
    EXPECT_EQ(KXFALSE, bench.client->IsLogOnComplete());
    bench.Send(complete);
    bench.Frame();
    EXPECT_EQ(KXTRUE, bench.client->IsLogOnComplete());
    EXPECT_EQ(KXTRUE, bench.client->IsConnected());
}

// All four payloads are handled in one frame, so the expected log is one list in the order of
// sending: the version notice with its closing empty line, the text message, then the error.
TEST(NetClient, ShowsErrorsVersionsTextsAndColours)
{
    ClientBench bench;
    WzNetPayload p;
    // The number is lower than the client's own 20180930, which selects the wording for an older
    // server.
    WzNetEncodeVersionNotify(p, 20080220);
    bench.Send(p);
    // A "\r\n" counts as one line end, and two "\n" in a row leave an empty line between them. The
    // text thus gives four lines: one, two, an empty one and three.
    WzNetEncodeTextMessage(p, "one\r\ntwo\n\nthree", false);
    bench.Send(p);
    // Blue is left at its default, and the test expects it to arrive as 0.
    WzNetColor sky;
    sky.r = 255;
    sky.g = 128;
    WzNetEncodeColor(p, WZNETCMD_SKYCOLOR, sky);
    bench.Send(p);
    WzNetEncodeError(p, WZNETERROR_VERSION);
    bench.Send(p);
    bench.Frame();
    const std::vector<std::string> expected = {"Version check",
                                               "  SERVER NET-VERSION : 20080220",
                                               "  CLIENT NET-VERSION : 20180930",
                                               "**** VERSION CONFLICT ****",
                                               "The server is running an older version of",
                                               "KARVELON2000.  Please ask him to download",
                                               "the latest version of KARVELON.",
                                               "You or he may experience glitches during",
                                               "the game, or the connection MAY BE REJECTED.",
                                               "",
                                               "one",
                                               "two",
                                               "",
                                               "three",
                                               "ERROR : Version Conflict.",
                                               "Client and Server must use the same version."};
    EXPECT_EQ(expected, bench.log);
    // The error also leaves a request to end the session, with its own reason number, apart from
    // the error code that GetLastErrorCode keeps.
    int reason = 0;
    EXPECT_EQ(KXTRUE, bench.client->GetEndReasonRequest(reason));
    EXPECT_EQ(6, reason);
    EXPECT_EQ(WZNETERROR_VERSION, bench.client->GetLastErrorCode());
    EXPECT_EQ(255, bench.Sim().GetFlightEnvironment().GetSkyColor().Ri());
    EXPECT_EQ(128, bench.Sim().GetFlightEnvironment().GetSkyColor().Gi());
    EXPECT_EQ(0, bench.Sim().GetFlightEnvironment().GetSkyColor().Bi());
}

TEST(NetClient, JoinsAndLeaves)
{
    ClientBench bench;
    bench.client->SendJoinRequest(1, "TEST_JET", "AIR_START", 60, KXTRUE);
    // The key is above 65535, so it comes back right only if all the words that carry it are wider
    // than 16 bits.
    bench.client->SendUnjoin(70000, KXFALSE);
    bench.Frame();
    ASSERT_EQ(2u, bench.got.size());
    WzNetJoinRequest request;
    // The decoder returns null when it has read the payload, and otherwise the reason why it could
    // not; hence the comparison with nullptr.
    ASSERT_EQ(nullptr, WzNetDecodeJoinRequest(request, bench.got[0].data(), (uint32_t)bench.got[0].size()));
    EXPECT_EQ(78u, bench.got[0].size());
    EXPECT_EQ("AIR_START", request.startPos);
    EXPECT_EQ(60, request.fuelPercent);
    EXPECT_TRUE(request.smokeOil);
    // Sending the request does not settle it. The key stays pending until the server's removal of
    // that airplane arrives, as happens in the next frame.
    EXPECT_EQ(std::vector<uint32_t>{70000}, bench.client->GetPendingUnjoin());

    WzNetPayload p;
    WzNetEncodeReadBack(p, WZNETREADBACK_JOINREQUEST, 0);
    bench.Send(p);
    WzNetEncodeCode(p, WZNETCMD_JOINAPPROVAL);
    bench.Send(p);
    WzNetEncodeRemove(p, WZNETCMD_REMOVEAIRPLANE, 70000, true);
    bench.Send(p);
    bench.Frame();
    EXPECT_EQ(KXTRUE, bench.client->IsJoinAcknowledged());
    // The approval is handed out once: the first call returns it and clears it, so the second one
    // is false. A caller must act on the first answer.
    EXPECT_EQ(KXTRUE, bench.client->ReceivedApproval());
    EXPECT_EQ(KXFALSE, bench.client->ReceivedApproval());
    EXPECT_TRUE(bench.client->GetPendingUnjoin().empty());
    // The frames of the first round are still in the list, so the answers start at index 2. Three
    // payloads were sent but only two answers came: a read-back is not itself read back.
    ASSERT_EQ(4u, bench.got.size());
    EXPECT_EQ(BytesOf(ReadBackPayload(WZNETREADBACK_JOINAPPROVAL)), bench.got[2]);
    WzNetEncodeReadBack(p, WZNETREADBACK_REMOVEAIRPLANE, 70000);
    EXPECT_EQ(BytesOf(p), bench.got[3]);
}

// The client takes nothing from the server it cannot hold: it prints why and closes.
TEST(NetClient, DisconnectsFromAServerThatSendsWhatItCannotTake)
{
    // One input and the outcome it must have. The bytes are complete with their framing, so a case
    // can also hold a stream that is not a proper frame.
    struct Case {
        std::string what;
        WzTestBytes bytes;
        std::string log;  // the line the client adds; empty: the console's corruption lines
    };
    std::vector<Case> cases;
    WzNetPayload p;
    WzNetEncodeError(p, 4);
    // Most of the short cases are cut one byte below the fixed part of their command, the closest
    // length that must still be refused. The byte count in the expected line is that of the cut
    // payload, without the frame's length word.
    cases.push_back({"short error", WzTestFrame(WzTestBytes(p.bytes, p.bytes + 7)), "Server: malformed command 3 (7 bytes): shorter than its fixed part"});
    WzNetEncodeVersionNotify(p, 1);
    cases.push_back({"short version", WzTestFrame(WzTestBytes(p.bytes, p.bytes + 7)), "Server: malformed command 29 (7 bytes): shorter than its fixed part"});
    WzNetEncodeEnvironment(p, WzNetEnvironment());
    cases.push_back(
        {"short environment", WzTestFrame(WzTestBytes(p.bytes, p.bytes + 27)), "Server: malformed command 33 (27 bytes): shorter than its fixed part"});
    WzNetEnvironment infinite;
    infinite.wind[0] = std::numeric_limits<float>::infinity();
    WzNetEncodeEnvironment(p, infinite);
    cases.push_back({"infinite wind", WzTestFrame(BytesOf(p)), "Server: malformed command 33 (28 bytes): wind or visibility not finite"});
    WzNetEncodeColor(p, WZNETCMD_FOGCOLOR, WzNetColor());
    cases.push_back({"short colour", WzTestFrame(WzTestBytes(p.bytes, p.bytes + 6)), "Server: malformed command 48 (6 bytes): shorter than its fixed part"});
    WzNetEncodeReadBack(p, WZNETREADBACK_ADDAIRPLANE, 0);
    cases.push_back({"read-back kind 0", WzTestFrame(BytesOf(p)), "Server: malformed command 6 (12 bytes): a read-back kind the client does not take"});
    // Bare codes with no more than their four bytes. They are refused as commands the client does
    // not know, with a line that names no length or reason.
    for (uint32_t code : {0u, 2u, 8u, 15u, 17u, 81u}) {
        WzTestBytes payload(4);
        KxPacketWriter(payload.data(), 4).Put32(code);
        cases.push_back({"code " + std::to_string(code), WzTestFrame(payload), "Unknown or Unimplemented command is received."});
    }
    // Objects: keys outside 1 to 0x7FFFFFFE, numbers that are not finite, a kind that does
    // not exist, a cut payload, a state that is not finite.
    cases.push_back({"add-object key 0", WzTestFrame(BytesOf(AddObjectPayload(0, 0, "TEST_JET"))),
                     "Server: malformed command 5 (128 bytes): a key outside 1 to 0x7FFFFFFE"});
    // One above the highest key allowed. It is sent as a ground object, so the key check is tried
    // for both kinds, with the 120-byte form here and the 128-byte form above.
    cases.push_back({"add-object key 0x7FFFFFFF", WzTestFrame(BytesOf(AddObjectPayload(1, 0x7fffffffu, "TEST_JET"))),
                     "Server: malformed command 5 (120 bytes): a key outside 1 to 0x7FFFFFFE"});
    cases.push_back({"add-object at no number", WzTestFrame(BytesOf(AddObjectPayload(0, 5, "TEST_JET", 0, std::numeric_limits<float>::quiet_NaN()))),
                     "Server: malformed command 5 (128 bytes): a position, angle or radius that is not a finite number"});
    p = AddObjectPayload(0, 5, "TEST_JET");
    // Byte 4 is the low byte of the kind word, so this turns kind 0 into kind 2 and leaves the
    // rest valid.
    p.bytes[4] = 2;
    cases.push_back({"add-object kind 2", WzTestFrame(BytesOf(p)), "Server: malformed command 5 (128 bytes): an object kind other than 0 and 1"});
    // 119 is one byte less than the part both kinds share. The payload still carries kind 2 from
    // the case before, so the expected line also shows that the length is checked before the kind.
    cases.push_back(
        {"short add-object", WzTestFrame(WzTestBytes(p.bytes, p.bytes + 119)), "Server: malformed command 5 (119 bytes): shorter than its fixed part"});
    WzTestBytes state(99, 0);
    KxPacketWriter(state.data(), 99).Put32(WZNETCMD_AIRPLANESTATE);
    state[12] = 3;
    KxPacketWriter(state.data() + 16, 4).PutFloat(std::numeric_limits<float>::infinity());
    cases.push_back(
        {"state at no number", WzTestFrame(state), "Server: malformed command 11 (99 bytes): shorter than its form, or a number that is not finite"});
    WzNetEncodeObjectLine(p, WZNETCMD_AIRCMD, 5, "");
    cases.push_back(
        {"short command line", WzTestFrame(WzTestBytes(p.bytes, p.bytes + 8)), "Server: malformed command 30 (8 bytes): shorter than its fixed part"});
    WzNetEncodeAssignSideWindow(p, WzNetSideWindow());
    cases.push_back(
        {"short side window", WzTestFrame(WzTestBytes(p.bytes, p.bytes + 15)), "Server: malformed command 26 (15 bytes): shorter than its fixed part"});
    WzNetEncodeLockOn(p, WzNetLockOn());
    cases.push_back({"short lock-on", WzTestFrame(WzTestBytes(p.bytes, p.bytes + 19)), "Server: malformed command 18 (19 bytes): shorter than its fixed part"});
    WzNetEncodeGetDamage(p, WzNetGetDamage());
    cases.push_back({"short damage", WzTestFrame(WzTestBytes(p.bytes, p.bytes + 23)), "Server: malformed command 22 (23 bytes): shorter than its fixed part"});
    // One pair of weapon and amount. The third argument of the encoder counts the entries of the
    // array, not the pairs, so it is 2 here. Cut to 13 bytes, the payload still claims a pair that
    // it no longer holds in full.
    const int loading[] = {WZWEAPON_AIM9, 2};
    p.length = (uint32_t)WzEncodeWeaponConfig(p.bytes, 5, 2, loading);
    cases.push_back({"weapon configuration naming more pairs than it holds", WzTestFrame(WzTestBytes(p.bytes, p.bytes + 13)),
                     "Server: malformed command 36 (13 bytes): a pair count beyond the payload"});
    WzNetEncodeReportScore(p, true, WzNetworkScoreLog());
    cases.push_back(
        {"short kill report", WzTestFrame(WzTestBytes(p.bytes, p.bytes + 167)), "Server: malformed command 46 (167 bytes): shorter than its fixed part"});
    // Works on the report encoded for the case above, which was cut only in the copy. This one is
    // sent with its full 168 bytes, so the length passes and the infinite time is what stops it.
    KxPacketWriter(p.bytes + 20, 4).PutFloat(std::numeric_limits<float>::infinity());
    cases.push_back({"kill report at no time", WzTestFrame(BytesOf(p)), "Server: malformed command 46 (168 bytes): a time that is not a finite number"});
    // One zeroed buffer serves two commands; the second use overwrites the code and takes only the
    // first 11 bytes.
    WzTestBytes cut(15, 0);
    KxPacketWriter(cut.data(), 4).Put32(WZNETCMD_GROUNDSTATE);
    cases.push_back({"short ground state", WzTestFrame(cut), "Server: malformed command 21 (15 bytes): shorter than its fixed part"});
    KxPacketWriter(cut.data(), 4).Put32(WZNETCMD_SETTESTAUTOPILOT);
    cases.push_back({"short test autopilot", WzTestFrame(WzTestBytes(cut.begin(), cut.begin() + 11)),
                     "Server: malformed command 24 (11 bytes): shorter than its fixed part"});
    WzTestBytes launch(47, 0);
    KxPacketWriter(launch.data(), 4).Put32(WZNETCMD_MISSILELAUNCH);
    cases.push_back({"short launch", WzTestFrame(launch),
                     "Server: malformed command 20 (47 bytes): shorter than its kind, no launchable kind, or a number that is not finite"});
    // Refused by the length word itself, one too large and one too small to hold a four-byte
    // command code. No command is reached, so the client's log is not checked and the closed
    // connection alone decides.
    cases.push_back({"length word 8189", WzTestLengthWord(8189), ""});
    cases.push_back({"length word 3", WzTestLengthWord(3), ""});
    for (const Case &c : cases) {
        // A fresh bench for each case, since the one before has lost its connection and kept its
        // log.
        ClientBench bench;
        bench.SendBytes(c.bytes);
        bench.Frame();
        EXPECT_EQ(KXFALSE, bench.client->IsConnected()) << c.what;
        if (!c.log.empty()) {
            EXPECT_TRUE(bench.Logged(c.log)) << c.what;
        }
    }
}

}  // namespace

namespace {

// Follows the requests that the client repeats when no answer comes. While an unjoin is pending it
// goes out alone and the join request waits; once the removal has arrived the join request takes
// its turn, until it is read back.
TEST(NetClient, ResendsUnjoinsFirstThenTheJoinRequestUntilAcknowledged)
{
    ClientBench bench;
    WzNetJoinRequest choice;
    choice.airplane = "TEST_JET";
    choice.startPos = "AIR_START";
    bench.client->BeginJoin(choice);
    bench.client->SendUnjoin(70000, KXFALSE);
    bench.Frame();
    // Drops the requests as first sent, so that the checks below see only what was sent again.
    bench.got.clear();
    // Repeats are spaced in simulation time. The first check at 0.5 sends at once; at 3.5, 3.0
    // later, it is still too early; at 4.0, 3.5 after the last one, it sends again; 7.0 is once
    // more just 3.0 later.
    const struct {
        double simTime;
        bool hasChoice;
        uint32_t resent;  // 0: nothing
    } steps[] = {{0.5, true, WZNETCMD_UNJOIN}, {3.5, true, 0}, {4.0, true, WZNETCMD_UNJOIN}, {7.0, true, 0}};
    for (const auto &step : steps) {
        bench.client->CheckPendingData(step.simTime, step.hasChoice ? &choice : nullptr);
        bench.Frame();
        EXPECT_EQ(step.resent == 0 ? 0u : 1u, bench.got.size()) << step.simTime;
        if (!bench.got.empty()) {
            // The first byte of a payload is the low byte of its command code, which is enough to
            // tell these commands apart.
            EXPECT_EQ(step.resent, bench.got[0][0]) << step.simTime;
        }
        bench.got.clear();
    }
    WzNetPayload removal;
    // The removal is what settles the unjoin. Without it the client would go on sending that
    // request and the join would not get its turn.
    WzNetEncodeRemove(removal, WZNETCMD_REMOVEAIRPLANE, 70000, false);
    bench.Send(removal);
    bench.Frame();
    bench.got.clear();
    // Enough time has passed for a repeat, so the silence here comes from the null choice and not
    // from the spacing.
    bench.client->CheckPendingData(10.5, nullptr);
    bench.Frame();
    EXPECT_TRUE(bench.got.empty());  // no start position: the join is not asked again
    bench.client->CheckPendingData(14.0, &choice);
    bench.Frame();
    ASSERT_EQ(1u, bench.got.size());
    EXPECT_EQ(WZNETCMD_JOINREQUEST, bench.got[0][0]);
    WzNetPayload readBack;
    WzNetEncodeReadBack(readBack, WZNETREADBACK_JOINREQUEST, 0);
    bench.Send(readBack);
    bench.Frame();
    bench.got.clear();
    // The read-back says that the request arrived, not that it was granted. It ends the repeats,
    // but the client still waits for the approval.
    bench.client->CheckPendingData(20.0, &choice);
    bench.Frame();
    EXPECT_TRUE(bench.got.empty());
    EXPECT_EQ(KXTRUE, bench.client->IsWaitingForJoinApproval());
}

}  // namespace

namespace {

// A connection the client ended for a bad frame leaves nothing behind for the next one.
TEST(NetClient, ANewConnectionStartsWithAFreshStream)
{
    ClientBench bench;
    WzNetPayload p;
    WzNetEncodeError(p, 4);
    // One byte short, so the client closes the connection while handling this frame.
    bench.Send(p, 1);
    bench.Frame();
    ASSERT_EQ(KXFALSE, bench.client->IsConnected());
    ASSERT_EQ(KXTRUE, bench.client->Connect("127.0.0.1", bench.clock.now));
    ASSERT_EQ(KXNETCONNECT_DONE, bench.client->CheckConnect(bench.clock.now));
    unsigned int address[4];
    // The listener is the same, but the new connection has its own server end. Sending on the old
    // one would not reach the client.
    bench.server = bench.transport.Accept(bench.listener, address);
    WzNetEncodeCode(p, WZNETCMD_LOGON);
    bench.Send(p);
    bench.Frame();
    EXPECT_EQ(KXTRUE, bench.client->IsLogOnComplete());
}

// A server may send any class and category words: one outside its enumeration reads as an
// airplane of no category, as a payload too short to hold them does, and an airplane of a type
// the client does not have still gets a stand-in.
TEST(NetClient, AnAddObjectOfAnUnknownClassOrCategoryReadsAsAnAirplaneOfNone)
{
    const struct {
        int airClass, category;
        WZAIRCRAFTCLASS readClass;
        WZAIRPLANECATEGORY readCategory;
    } cases[] = {
        {0, 4, WZAIRCRAFTCLASS_AIRPLANE, WZAIRPLANECATEGORY_FIGHTER},           // known words as they came
        {1, 11, WZAIRCRAFTCLASS_HELICOPTER, WZAIRPLANECATEGORY_WW2DIVEBOMBER},  // the last of each
        {2, 16, WZAIRCRAFTCLASS_AIRPLANE, WZAIRPLANECATEGORY_NONE},             // one past the last of each
        {-1, 12, WZAIRCRAFTCLASS_AIRPLANE, WZAIRPLANECATEGORY_NONE},            // a negative class
        {0x7fff, -1, WZAIRCRAFTCLASS_AIRPLANE, WZAIRPLANECATEGORY_NONE},        // the largest and a negative
    };
    // Raised before use, so the first airplane has key 21 and each case looks for a key of its
    // own.
    uint32_t key = 20;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.airClass) + " " + std::to_string(c.category));
        const WzNetPayload p = AddObjectPayload(0, ++key, "NO_SUCH_JET", 0, 100.0f, c.airClass, c.category);
        // The decoder is tried alone first, where the class and category it read can be seen. The
        // client then gets the same payload, to show that odd words and an unknown type still lead
        // to an airplane under the server's key.
        WzNetAddObject add;
        ASSERT_EQ(nullptr, WzNetDecodeAddObject(add, p.bytes, p.length));
        EXPECT_EQ(c.readClass, add.airClass);
        EXPECT_EQ(c.readCategory, add.category);
        ClientBench bench;
        bench.Send(p);
        bench.Frame();
        EXPECT_NE(nullptr, bench.Sim().FindAirplane(key)) << "a stand-in of an installed type";
    }
}

// The server's objects arrive with its keys, are read back, and a second add-object of a key
// changes nothing; their states, smoke colours and command lines then reach them.
TEST(NetClient, AddsTheServersObjectsWithTheirKeysAndAppliesTheirStates)
{
    ClientBench bench;
    bench.Send(AddObjectPayload(0, 5, "TEST_JET"));
    bench.Frame();
    WzAirplane *air = bench.Sim().FindAirplane(5);
    ASSERT_NE(nullptr, air);
    EXPECT_NEAR(100.0, air->Prop().GetPosition().x, 1e-3);
    // The payload's single-precision numbers reach the airplane as given, with 0.5 as the first of
    // the three angles.
    EXPECT_NEAR(0.5, air->Prop().GetAttitude().h(), 1e-6);
    EXPECT_EQ(2, (int)air->GetIff());
    EXPECT_EQ(1, (int)air->netType);
    EXPECT_EQ(12, air->kvnId);
    WzNetPayload readBack;
    WzNetEncodeReadBack(readBack, WZNETREADBACK_ADDAIRPLANE, 5);
    ASSERT_FALSE(bench.got.empty());
    EXPECT_EQ(BytesOf(readBack), bench.got.back());

    const int airplanes = bench.Sim().GetNumAirplane();
    bench.got.clear();
    // The same key with x at 900 instead of 100. Had the client applied it, or added a second
    // airplane, the position or the count below would differ.
    bench.Send(AddObjectPayload(0, 5, "TEST_JET", 0, 900.0f));
    bench.Frame();
    EXPECT_EQ(airplanes, bench.Sim().GetNumAirplane());
    EXPECT_NEAR(100.0, air->Prop().GetPosition().x, 1e-3) << "the existing airplane unchanged";
    // A repeat is still answered, so a server that goes on asking until it is answered can stop.
    ASSERT_EQ(1u, bench.got.size());
    EXPECT_EQ(BytesOf(readBack), bench.got.back()) << "read back again";

    // A state of it becomes its correction.
    WzAirplaneProperty moved = air->Prop();
    moved.SetPositionAndAttitude(KxVec3(150.0, 2000.0, -300.0), KxAtt3(0.5, 0.0, 0.0));
    WzNetPayload state;
    state.length = (uint32_t)moved.NetworkEncode(state.bytes, 5, 1.0, KXTRUE);
    bench.Send(state);
    bench.Frame();
    EXPECT_EQ(1.0, air->netApplied.remoteTime) << "the first state is applied";
    // A negative time marks an empty pending slot.
    EXPECT_LT(air->netPending.remoteTime, 0.0) << "and none stays pending";

    WzNetPayload line;
    WzNetEncodeObjectLine(line, WZNETCMD_AIRCMD, 5, "SMOKEOIL 5.0kg");
    bench.Send(line);
    // The colour reaches the airplane as a command line too. Only red is set, so "SMOKECOL 0 200 0
    // 0" ends with the default green and blue.
    WzNetSmokeColor color;
    color.key = 5;
    color.r = 200;
    WzNetEncodeSmokeColor(line, color);
    bench.Send(line);
    bench.Frame();
    // Needed before the two reads below: they index back from the end, and with fewer than two
    // entries the subtraction would leave the list.
    ASSERT_GE(air->GetCommand().GetN(), 2u);
    EXPECT_STREQ("SMOKEOIL 5.0kg", air->GetCommand()[air->GetCommand().GetN() - 2].Txt());
    EXPECT_STREQ("SMOKECOL 0 200 0 0", air->GetCommand()[air->GetCommand().GetN() - 1].Txt());

    // The side window names an airplane the client holds.
    WzNetSideWindow view;
    view.key = 5;
    // 1.5 has an exact value in single precision, so the comparison with a double further down can
    // be exact.
    view.heading = 1.5f;
    WzNetEncodeAssignSideWindow(line, view);
    bench.Send(line);
    bench.Frame();
    // Like the join approval, the assignment is reported once, and its values can still be fetched
    // afterwards.
    ASSERT_EQ(KXTRUE, bench.client->ReceivedSideWindowAssignment());
    EXPECT_EQ(KXFALSE, bench.client->ReceivedSideWindowAssignment());
    WzAirplane *viewed = nullptr;
    // Pitch starts at 1.0 so that the expected 0.0 proves it was written.
    double heading = 0.0, pitch = 1.0;
    bench.client->GetSideWindowAssignment(viewed, heading, pitch);
    EXPECT_EQ(air, viewed);
    EXPECT_EQ(1.5, heading);
    EXPECT_EQ(0.0, pitch);
    EXPECT_EQ(KXTRUE, bench.client->IsConnected());
}

}  // namespace

namespace {

// A client holding the server's airplanes 5 and 6 (TEST_JET, with their air-to-air
// missiles) and ground object 7 (TEST_TANK).
struct CombatClient {
    // One frame takes in all three objects, and they can be looked up only after it. The bandit
    // stands at x 400, away from the other airplane at 100.
    CombatClient()
    {
        bench.Send(AddObjectPayload(0, 5, "TEST_JET"));
        bench.Send(AddObjectPayload(0, 6, "TEST_JET", 0, 400.0f));
        bench.Send(AddObjectPayload(1, 7, "TEST_TANK"));
        bench.Frame();
        air = bench.Sim().FindAirplane(5);
        bandit = bench.Sim().FindAirplane(6);
        tank = bench.Sim().FindGround(7);
    }
    ClientBench bench;
    // Borrowed from the simulation inside the bench and valid no longer than it. They stay null if
    // an object was not added, so the tests assert them before use.
    WzAirplane *air = nullptr;
    WzAirplane *bandit = nullptr;
    WzGround *tank = nullptr;
};

// Keys are signed here: -1 as the target releases the lock. The flags say whether a key is looked
// up among the airplanes or the ground objects.
WzNetPayload CombatLockOn(int32_t locker, uint32_t lockerIsAirplane, int32_t target, uint32_t targetIsAirplane)
{
    WzNetLockOn lock{locker, lockerIsAirplane, target, targetIsAirplane};
    WzNetPayload p;
    WzNetEncodeLockOn(p, lock);
    return p;
}

// The bandit, key 6, is the firer. A victim of -1 names no object.
WzNetPayload CombatDamage(int32_t victim, int damage)
{
    WzNetGetDamage hit;
    hit.victimKey = victim;
    hit.firerKey = 6;
    hit.damage = damage;
    WzNetPayload p;
    WzNetEncodeGetDamage(p, hit);
    return p;
}

// Names both sides by their texts and leaves the object keys at their defaults. With `scored` true
// the client takes it as its user's own kill, otherwise as its loss.
WzNetPayload CombatScore(bool scored)
{
    WzNetworkScoreLog log;
    log.killerUser = 3;
    log.killerName = "ALICE";
    log.killerVehicle = "TEST_JET";
    log.victimUser = WzNetworkScoreLog::serverUser;
    log.victimName = "ACE";
    log.victimVehicle = "TEST_PROP";
    log.weapon = 0;
    WzNetPayload p;
    WzNetEncodeReportScore(p, scored, log);
    return p;
}

// What the server says of the combat and of its objects is applied to the objects the client
// holds; a key that names none, or no object, changes nothing.
TEST(NetClient, AppliesCombatAndObjectCommandsToTheObjectsItHolds)
{
    // The lambdas below capture this by reference, so it has to stay in scope as long as the table
    // is used.
    const unsigned int none = WzExistence::nullSearchKey;
    // The steps of a case run in the order of the fields, with one client frame between payload
    // and after.
    struct Case {
        std::string what;
        std::function<void(CombatClient &)> before;  // may be empty
        std::function<WzNetPayload(CombatClient &)> payload;
        std::function<bool(CombatClient &)> after;
    };
    // The damage cases use the bandit as a measure: it is of the same type and unhurt, so after a
    // hit of 1 the airplane must have exactly one less tolerance than the bandit. The lock cases
    // that expect a change or a refusal set target 6 first, so that an empty target cannot pass by
    // chance.
    const std::vector<Case> cases = {
        {"airplane locks on an airplane", nullptr, [](CombatClient &) { return CombatLockOn(5, 1, 6, 1); },
         [](CombatClient &c) { return c.air->Prop().GetAirTargetKey() == 6; }},
        {"lock released", [](CombatClient &c) { c.air->Prop().SetAirTargetKey(6); }, [](CombatClient &) { return CombatLockOn(5, 1, -1, 1); },
         [&](CombatClient &c) { return c.air->Prop().GetAirTargetKey() == none; }},
        {"lock on an airplane the client does not hold", [](CombatClient &c) { c.air->Prop().SetAirTargetKey(6); },
         [](CombatClient &) { return CombatLockOn(5, 1, 99, 1); }, [&](CombatClient &c) { return c.air->Prop().GetAirTargetKey() == none; }},
        {"negative locker key", [](CombatClient &c) { c.air->Prop().SetAirTargetKey(6); }, [](CombatClient &) { return CombatLockOn(-5, 1, -1, 1); },
         [](CombatClient &c) { return c.air->Prop().GetAirTargetKey() == 6; }},
        {"ground object locks on an airplane", nullptr, [](CombatClient &) { return CombatLockOn(7, 0, 5, 1); },
         [](CombatClient &c) { return c.tank->Prop().GetAirTarget() == c.air; }},
        {"launch", nullptr, [](CombatClient &c) { return WzTestLaunch(c.bench.Sim(), *c.bandit, WZWEAPON_RKT); },
         [](CombatClient &c) {
             // A null argument starts the search at the beginning of the holder. Nothing else has
             // been fired in this flight, so the first active weapon must be the launched one.
             const WzWeapon *w = c.bench.Sim().GetWeaponHolder().FindNextActiveWeapon(nullptr);
             return w != nullptr && w->type == WZWEAPON_RKT;
         }},
        {"damage", nullptr, [](CombatClient &) { return CombatDamage(5, 1); },
         [](CombatClient &c) { return c.air->Prop().GetDamageTolerance() == c.bandit->Prop().GetDamageTolerance() - 1; }},
        {"damage without a victim", nullptr, [](CombatClient &) { return CombatDamage(-1, 1); },
         [](CombatClient &c) { return c.air->Prop().GetDamageTolerance() == c.bandit->Prop().GetDamageTolerance(); }},
        {"damage that destroys", nullptr, [](CombatClient &) { return CombatDamage(5, 30000); },
         [](CombatClient &c) { return c.air->Prop().IsActive() != KXTRUE; }},
        {"ground state", nullptr,
         [](CombatClient &c) {
             // Encoded from a moved copy, so that the client's own ground object is still at x 100
             // until the state arrives and takes it to 130.
             WzGroundProperty moved = c.tank->Prop();
             moved.SetPositionAndAttitude(KxVec3(130.0, 0.0, -300.0), c.tank->Prop().GetAttitude());
             WzNetPayload p;
             p.length = (uint32_t)moved.NetworkEncode(p.bytes, 7, 1.0, KXTRUE);
             return p;
         },
         [](CombatClient &c) { return std::fabs(c.tank->Prop().GetPosition().x - 130.0) < 1e-3; }},
        {"test autopilot", nullptr,
         [](CombatClient &) {
             WzNetPayload p;
             // Three words fill the 12 bytes: the code, the airplane's key and a 1.
             KxPacketWriter w(p.bytes, 12);
             w.Put32(WZNETCMD_SETTESTAUTOPILOT);
             w.Put32(5);
             w.Put32(1);
             p.length = (uint32_t)w.GetLength();
             return p;
         },
         [](CombatClient &c) {
             // The type is compared before the cast, and the order of the conditions keeps the
             // cast from being reached with another autopilot or none.
             const WzAutopilot *pilot = c.air->GetAutopilot();
             return pilot != nullptr && pilot->Type() == WzAutopilot::TYPE_DOGFIGHT && static_cast<const WzDogfight *>(pilot)->GetGLimit() == 7.0 &&
                    pilot->minimumAltitude == 1000.0;
         }},
        {"revival", [](CombatClient &c) { c.tank->Prop().SetState(WZGNDDEAD); },
         [](CombatClient &) {
             WzNetPayload p;
             WzNetEncodeCode(p, WZNETCMD_REVIVEGROUND);
             return p;
         },
         [](CombatClient &c) { return c.tank->IsAlive() == KXTRUE; }},
        {"weapon configuration", [](CombatClient &c) { c.bench.cfg.recordWhenClientMode = KXTRUE; },
         [](CombatClient &) {
             // Two pairs, so the encoder is given 4 entries.
             const int loading[] = {WZWEAPON_AIM9, 2, WZWEAPON_RKT, 2};
             WzNetPayload p;
             p.length = (uint32_t)WzEncodeWeaponConfig(p.bytes, 5, 4, loading);
             return p;
         },
         [](CombatClient &c) {
             // Besides loading the airplane, the command leaves one event for key 5. The setup of
             // this case turns on recordWhenClientMode for that, after the client was built.
             const WzSimulationEventStore &events = c.bench.Sim().GetEvents().GetEventStore();
             return c.air->Prop().GetNumWeapon(WZWEAPON_AIM9) == 2 && c.air->Prop().GetNumWeapon(WZWEAPON_RKT) == 2 && events.GetNumEvent() == 1 &&
                    events.GetEvent(0).eventType == WZSIMEVENT_WPNCFG && events.GetEvent(0).objKey == 5;
         }},
        {"kill of this client's airplane", nullptr, [](CombatClient &) { return CombatScore(false); },
         [](CombatClient &c) {
             // The loss goes to one log and not to the other, and weapon 0 is printed as GUN.
             return c.bench.client->GetLossLog().size() == 1 && c.bench.client->GetKillLog().empty() &&
                    c.bench.Logged("You are killed by ALICE [TEST_JET] with GUN.");
         }},
        {"kill scored", nullptr, [](CombatClient &) { return CombatScore(true); },
         [](CombatClient &c) {
             return c.bench.client->GetKillLog().size() == 1 && c.bench.client->GetLossLog().empty() && c.bench.Logged("You killed ACE [TEST_PROP] with GUN.");
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CombatClient client;
        ASSERT_NE(nullptr, client.air);
        ASSERT_NE(nullptr, client.bandit);
        ASSERT_NE(nullptr, client.tank);
        // Many cases need no setup, and calling an empty std::function would throw.
        if (c.before) {
            c.before(client);
        }
        // Built after the setup and from the live client, because some payloads are encoded from
        // the objects it holds.
        const WzNetPayload p = c.payload(client);
        ASSERT_GT(p.length, 0u);
        client.bench.Send(p);
        client.bench.Frame();
        EXPECT_TRUE(c.after(client));
        // Unlike a malformed payload, a key that matches nothing must not cost the connection.
        EXPECT_EQ(KXTRUE, client.bench.client->IsConnected());
    }
}

// A damage report of the server that destroys this client's airplane, fired by the server's
// ground object, puts the kill into the flight's credits with the server's firer, as the
// server's own flight has it; a second report after a stale state revived the airplane for a
// moment credits nothing more.
TEST(NetClient, AKillTheServerReportsIsCreditedOnce)
{
    CombatClient c;
    ASSERT_NE(nullptr, c.air);
    ASSERT_NE(nullptr, c.tank);
    // With firerIsAirplane at 0 the key 7 is a ground object's, and the damage of 30000 is far
    // more than the airplane can take, so one report destroys it.
    WzNetGetDamage hit;
    hit.victimKey = 5;
    hit.firerIsAirplane = 0;
    hit.firerKey = 7;
    hit.damage = 30000;
    hit.diedOf = WZDIEDOF_MISSILE;
    WzNetPayload p;
    WzNetEncodeGetDamage(p, hit);
    const WzWeaponHolder &holder = c.bench.Sim().GetWeaponHolder();
    ASSERT_EQ(0, holder.GetKillCredit().GetN());
    for (int report = 0; report < 2; ++report) {
        // In the first round the airplane flies already and this changes little. In the second it
        // undoes the destruction, so the same report kills again while the number of credits must
        // stay 1.
        c.air->Prop().SetFlightState(WZFLYING, WZDIEDOF_NULL);
        c.bench.Send(p);
        c.bench.Frame();
        EXPECT_NE(KXTRUE, c.air->Prop().IsActive()) << report;
        ASSERT_EQ(1, holder.GetKillCredit().GetN()) << report;
    }
    const WzKillCredit &credit = holder.GetKillCredit()[0];
    EXPECT_EQ(c.air, credit.victim);
    EXPECT_EQ(c.tank, credit.killer);
    // The weapon stays open here; the server's kill report can fill it in, as the next test shows.
    EXPECT_EQ(WZWEAPON_NULL, credit.weaponType) << "the server's form names no weapon";
}

// The server's report of the kill of this client's airplane names the weapon that its damage
// report, in the server's form, did not: the kill credited from that report takes it, and a
// kill credited with a weapon keeps its own.
TEST(NetClient, TheServersKillReportNamesTheWeaponOfACreditedKill)
{
    for (const int credited : {(int)WZWEAPON_NULL, (int)WZWEAPON_AIM9}) {
        SCOPED_TRACE(credited);
        CombatClient c;
        ASSERT_NE(nullptr, c.air);
        ASSERT_NE(nullptr, c.tank);
        WzWeaponHolder &holder = c.bench.Sim().GetWeaponHolder();
        // Appended by hand in place of a damage report, so that the test can choose the weapon the
        // credit starts with.
        WzKillCredit kill;
        kill.victim = c.air;
        kill.killer = c.tank;
        kill.weaponType = credited;
        ASSERT_EQ(KXOK, holder.AppendKillCredit(kill));
        WzNetworkScoreLog log;
        // Killer, victim and their types agree with the credit above, which lets the report be
        // matched to it.
        log.killerKey = 7;
        log.killerVehicle = "TEST_TANK";
        log.victimKey = 5;
        log.victimVehicle = "TEST_JET";
        log.weapon = WZWEAPON_GUN;
        WzNetPayload p;
        WzNetEncodeReportScore(p, false, log);
        c.bench.Send(p);
        c.bench.Frame();
        ASSERT_EQ(1u, c.bench.client->GetLossLog().size());
        ASSERT_EQ(1, holder.GetKillCredit().GetN());
        // WZWEAPON_NULL becomes WZWEAPON_GUN from the report, while WZWEAPON_AIM9 stays although
        // the report says otherwise. In both runs the report adds no second credit.
        EXPECT_EQ(credited == WZWEAPON_NULL ? (int)WZWEAPON_GUN : credited, holder.GetKillCredit()[0].weaponType);
    }
}

// The server's report of a kill that this client's user scored puts the kill into the
// flight's credits, as the server's own flight has it, since the victim, simulated elsewhere,
// is destroyed by the server's states rather than by this machine's hits; a second report of
// it credits nothing more. A report whose victim the flight holds under no airplane of its key
// and type credits nothing.
TEST(NetClient, AKillTheUserScoredIsCreditedOnceInHisFlight)
{
    // The first row matches by key and type. Each of the others breaks one condition: a ground
    // object, a key whose airplane is a TEST_JET and not a TEST_PROP, a key nobody has, and the
    // null key.
    const struct {
        const char *what;
        int victimKey;
        const char *victimVehicle;
        bool credited;
    } cases[] = {
        {"the bandit", 6, "TEST_JET", true},
        {"a ground object", 7, "TEST_TANK", false},
        {"a key of another type", 6, "TEST_PROP", false},
        {"a key the flight does not hold", 99, "TEST_JET", false},
        {"no key", WzNetworkScoreLog::nullKey, "TEST_JET", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        CombatClient client;
        ASSERT_NE(nullptr, client.air);
        ASSERT_NE(nullptr, client.bandit);
        WzNetworkScoreLog log;
        log.killerKey = 5;
        log.killerVehicle = "TEST_JET";
        log.victimKey = c.victimKey;
        log.victimVehicle = c.victimVehicle;
        log.weapon = WZWEAPON_GUN;
        WzNetPayload p;
        WzNetEncodeReportScore(p, true, log);
        const WzWeaponHolder &holder = client.bench.Sim().GetWeaponHolder();
        // Sent twice: the matching victim gives 1 credit after the first round and still 1 after
        // the second, the others 0 both times.
        for (int report = 0; report < 2; ++report) {
            client.bench.Send(p);
            client.bench.Frame();
            ASSERT_EQ(c.credited ? 1 : 0, holder.GetKillCredit().GetN()) << report;
        }
        // The kill log counts reports, so it grows to 2 whether or not the flight credited
        // anything. The log and the credits must not be taken for the same number.
        EXPECT_EQ(2u, client.bench.client->GetKillLog().size());
        if (c.credited) {
            const WzKillCredit &credit = holder.GetKillCredit()[0];
            EXPECT_EQ(client.bandit, credit.victim);
            EXPECT_EQ(client.air, credit.killer);
            EXPECT_EQ(WZWEAPON_GUN, credit.weaponType);
        }
    }
}

}  // namespace
