/*
 * Scripts the console interface and drives the server and client run loops frame by frame, over
 * memory pipes and a clock the test moves. A frame advances the clock, runs one step of the loop,
 * moves the console's lines into the harness and then reads what the loop sent. The waiting
 * methods repeat such frames until a condition holds or their frame limit is spent. Make has to
 * come before any frame, since it creates the loop the frames run.
 */
#include "net/tests/netrunmode.h"

#include <algorithm>

#include "app/wzconsole.h"
#include "base/kxstring.h"
#include "base/tests/kxrecordingoutput.h"
#include "sim/wzworld.h"

WzTestConsoleUi *WzTestConsoleUi::last = nullptr;

WzTestConsoleUi::~WzTestConsoleUi()
{
    // An older interface destroyed after a newer one was made must leave the pointer to the newer
    // one alone.
    if (last == this) {
        last = nullptr;
    }
}

WZNET_CONSOLE_COMMAND WzTestConsoleUi::TakeButtonCommand(void)
{
    if (buttons.empty()) {
        return WZNET_CONSOLE_NONE;
    }
    const WZNET_CONSOLE_COMMAND command = buttons.front();
    buttons.pop_front();
    return command;
}

WzNetConsoleUi::RESULT WzTestConsoleUi::RunChooser(int, const WzNetConsoleInput &, WzNetChoice &)
{
    if (chooserAnswers.empty()) {
        return RESULT_OK;
    }
    const RESULT answer = chooserAnswers.front();
    chooserAnswers.pop_front();
    return answer;
}

WzNetConsoleUi::RESULT WzTestConsoleUi::RunUserChooser(const WzNetConsoleInput &, int &line)
{
    // With no answer queued, line keeps the caller's value; it is written only together with a
    // scripted result.
    if (userAnswers.empty()) {
        return RESULT_OPEN;
    }
    const std::pair<RESULT, int> answer = userAnswers.front();
    userAnswers.pop_front();
    line = answer.second;
    return answer.first;
}

namespace {

WzNetConsoleUi *MakeTestConsoleUi(WzNetConsoleUi::SIDE side)
{
    // last only observes the new object and does not own it; the destructor clears it, so it does
    // not dangle.
    WzTestConsoleUi::last = new WzTestConsoleUi(side);
    return WzTestConsoleUi::last;
}

// The same start positions as the server fixture's.
void AddTestStartPositions(SimulationFixture &fixture)
{
    WzWorld::FieldTemplateItem *item = fixture.World().FindFieldTemplate("TEST_FIELD");
    if (item == nullptr) {
        return;
    }
    item->value.ClearStartPosFileLine();
    for (const char *line : {"N RWY09_START", "C POSITION 10m 0m -900m", "C ATTITUDE 90deg 0deg 0deg", "P IFF 1", "N AIR_START", "C POSITION 0m 1000m 0m"}) {
        item->value.AddStartPosFileLine(line);
    }
    // One air start for each possible user, clear of AIR_START at x = 0: i = 1 gives AIR_START_1
    // at 200 m, i = 2 gives AIR_START_2 at 400 m.
    for (int i = 1; i <= WzSocketServer::maxUser; ++i) {
        item->value.AddStartPosFileLine(("N AIR_START_" + std::to_string(i)).c_str());
        item->value.AddStartPosFileLine(("C POSITION " + std::to_string(200 * i) + "m 1000m 0m").c_str());
    }
}

}  // namespace

WzTestConsoleUiMaker::WzTestConsoleUiMaker()
{
    WzNetConsoleUi::maker.Register(MakeTestConsoleUi);
}

WzTestConsoleUiMaker::~WzTestConsoleUiMaker()
{
    WzNetConsoleUi::maker.Register(nullptr);
}

std::vector<std::string> WzTestTakeConsoleLines(void)
{
    std::vector<std::string> lines;
    for (long i = 0; i < wzConsole.GetNumLine(); ++i) {
        KxString utf8;
        utf8.EncodeUTF8(wzConsole.GetLine(i));
        lines.push_back(utf8.Txt());
    }
    wzConsole.Clear();
    return lines;
}

size_t WzTestCount(const std::vector<std::string> &lines, const std::string &line)
{
    return (size_t)std::count(lines.begin(), lines.end(), line);
}

// Server ------------------------------------------------------------------------------------

WzTestServerRunMode::WzTestServerRunMode()
{
    AddTestStartPositions(fixture);
    KxRecordingOutput quiet;
    fixture.World().PrepareSimulation();
    // Drops the lines left by earlier work and by the setup, so that console holds only what the
    // frames print.
    WzTestTakeConsoleLines();
}

WzTestServerRunMode::~WzTestServerRunMode()
{
    // Peers and loop go first because they were made with memory and the simulation; members would
    // otherwise outlive the TerminateSimulation call below.
    peers.clear();
    loop.reset();
    KxRecordingOutput quiet;
    fixture.World().TerminateSimulation();
    WzTestTakeConsoleLines();
}

void WzTestServerRunMode::Make(const char *field)
{
    loop = std::make_unique<WzServerRunLoop>(memory, clock, "ALICE", field, 0, &Sim(), cfg, "127.0.0.1");
    loop->standbySleepMs = 0;
    const std::string blockFile = fixture.Dirs().Path("user/ipblock.txt");
    loop->server.SetIpBlockFile(std::wstring(blockFile.begin(), blockFile.end()).c_str());
}

void WzTestServerRunMode::Frame(double seconds)
{
    clock.now += seconds;
    {
        // The inner block ends the recording before the console's lines are taken and the peers
        // read.
        KxRecordingOutput quiet;
        RunServerModeOneStep(Sim(), *loop);
    }
    for (const std::string &line : WzTestTakeConsoleLines()) {
        console.push_back(line);
    }
    for (auto &peer : peers) {
        peer->Receive();
    }
}

bool WzTestServerRunMode::RunUntil(const std::function<bool()> &done, int frames, double seconds)
{
    // The condition is tested before each frame and once after the last, so one that already holds
    // costs no frame. The defaults allow 400 frames of 0.1 s, or 40 s on the test's clock.
    for (int i = 0; i < frames; ++i) {
        if (done()) {
            return true;
        }
        Frame(seconds);
    }
    return done();
}

bool WzTestServerRunMode::Host(void)
{
    return RunUntil([this] { return loop->stage >= 3; }, 10);
}

WzTestPeer *WzTestServerRunMode::LogOnPeer(const char *name)
{
    // The peer stays in peers even when the log-on fails. Each is held by its own unique_ptr, so a
    // returned pointer stays valid when later peers make the vector grow.
    peers.push_back(std::make_unique<WzTestPeer>(memory, loop->server.GetPort()));
    WzTestPeer &peer = *peers.back();
    if (!RunUntil([&peer] { return peer.Connected(); })) {
        return nullptr;
    }
    WzNetPayload logOn;
    WzNetEncodeLogOn(logOn, name, WZNET_VERSION);
    peer.Send(logOn);
    // Waiting for closed as well ends the wait at once when the server hangs up, instead of
    // spending all the frames.
    const bool done = RunUntil([&peer] { return peer.LoggedOn() || peer.closed; });
    return done && !peer.closed ? &peer : nullptr;
}

// Client ------------------------------------------------------------------------------------

WzTestClientRunMode::WzTestClientRunMode()
{
    AddTestStartPositions(fixture);
    KxRecordingOutput quiet;
    fixture.World().PrepareSimulation();
    WzTestTakeConsoleLines();
}

WzTestClientRunMode::~WzTestClientRunMode()
{
    loop.reset();
    KxRecordingOutput quiet;
    fixture.World().TerminateSimulation();
    WzTestTakeConsoleLines();
}

void WzTestClientRunMode::Make(const char *host, bool listen)
{
    int port = 45999;
    if (listen) {
        // Port 0 leaves the choice to the transport, so the number is asked for afterwards; 45999
        // is used only when nobody listens.
        listener = memory.Listen(nullptr, 0);
        port = memory.GetLocalPort(listener);
    }
    loop = std::make_unique<WzClientRunLoop>(memory, clock, "BOB", port, &Sim(), cfg);
    loop->standbySleepMs = 0;
    loop->SetServerAddress(host);
    const std::string history = fixture.Dirs().Path("user/serverhistory.txt");
    loop->historyFile = std::wstring(history.begin(), history.end());
}

void WzTestClientRunMode::Frame(double seconds)
{
    clock.now += seconds;
    {
        KxRecordingOutput quiet;
        RunClientModeOneStep(Sim(), *loop);
    }
    for (const std::string &line : WzTestTakeConsoleLines()) {
        console.push_back(line);
    }
    // Tried each frame until a connection is accepted; without a listener, server stays -1 and
    // nothing is read.
    if (server < 0 && listener >= 0) {
        unsigned int address[4];
        server = memory.Accept(listener, address);
    }
    unsigned char buffer[65536];
    // Reads until nothing more is waiting. The cutter lives across frames, so a message split
    // between two reads is still handed whole to the other Frame overload.
    for (long n; server >= 0 && (n = memory.Receive(server, buffer, sizeof(buffer))) > 0;) {
        cutter.Feed(buffer, (size_t)n, *this);
    }
}

bool WzTestClientRunMode::RunUntil(const std::function<bool()> &done, int frames)
{
    for (int i = 0; i < frames; ++i) {
        if (done()) {
            return true;
        }
        Frame();
    }
    return done();
}

void WzTestClientRunMode::Send(const WzNetPayload &p)
{
    // Needs an accepted connection, which LogOn waits for before its first Send.
    const WzTestBytes frame = WzTestFrame(WzTestBytes(p.bytes, p.bytes + p.length));
    memory.Send(server, frame.data(), (long)frame.size());
}

bool WzTestClientRunMode::LogOn(void)
{
    if (!RunUntil([this] { return loop->stage == 3 && server >= 0 && Sent(WZNETCMD_LOGON) > 0; })) {
        return false;
    }
    WzNetLoadField field;
    field.name = "TEST_FIELD";
    field.loadGround = 1;
    // p is reused for all four messages, so each is sent before the next is encoded.
    WzNetPayload p;
    WzNetEncodeLoadField(p, field);
    Send(p);
    WzNetEncodeAirplaneList(p, {"TEST_JET"}, 0, 1);
    Send(p);
    WzNetEncodeCode(p, WZNETCMD_PREPARESIMULATION);
    Send(p);
    WzNetEncodeCode(p, WZNETCMD_LOGON);  // the log-on's completion
    Send(p);
    return RunUntil([this] { return loop->NetReady() == KXTRUE && loop->fieldReceived == KXTRUE && loop->client.IsReady() == KXTRUE; });
}

size_t WzTestClientRunMode::Sent(uint32_t code) const
{
    // Compares the code's low 16 bits, low byte first: code 300 (0x012c) matches a payload
    // starting 0x2c, 0x01. Payloads under four bytes are not counted.
    return (size_t)std::count_if(got.begin(), got.end(),
                                 [code](const WzTestBytes &f) { return f.size() >= 4 && f[0] == (code & 0xff) && f[1] == ((code >> 8) & 0xff); });
}

KXBOOL WzTestClientRunMode::Frame(const unsigned char *payload, uint32_t length)
{
    // Copies the bytes, since the read buffer they may point into is overwritten by the next read.
    got.emplace_back(payload, payload + length);
    return KXTRUE;
}
