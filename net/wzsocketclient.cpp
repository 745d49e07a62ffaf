/*
 * Keeps the client's end of the connection: bytes from the server are cut into frames, each frame
 * is looked up by its command code, and its handler changes the simulation or sets a flag that the
 * caller polls. Nearly every handler works without a simulation, since sim may be null. Outgoing
 * commands are encoded, queued by SendPacket and handed to the socket by FlushSendQueue, the last
 * step of ClientFrame. Leave and removal requests stay in pending lists until the server confirms
 * them, and CheckPendingData repeats them. A corrupt stream, a malformed or refused command and a
 * stuck or overflowing queue all finish in EndConnection.
 */
#include "net/wzsocketclient.h"

#include <array>
#include <cstring>

#include "app/wzconsole.h"
#include "base/kxpacketreader.h"
#include "base/kxprintf.h"
#include "base/kxtolerance.h"
#include "net/wznetworkuser.h"
#include "platform/wzkeycode.h"
#include "platform/wzwindow.h"
#include "sim/wzflightenvironment.h"
#include "sim/wzflightmessages.h"
#include "sim/wzsimulation.h"
#include "sim/wzworld.h"

// Hands the frames of the stream to the dispatcher.
class WzSocketClient::Sink : public WzNetFrameSink {
public:
    explicit Sink(WzSocketClient &client) : client(client) {}
    // The result is the state of the connection after the frame, so KXFALSE tells the cutter that
    // a handler or a refused code has ended it.
    KXBOOL Frame(const unsigned char *payload, uint32_t length) override { return client.DispatchFrame(payload, length); }

private:
    WzSocketClient &client;
};

// One row of the client's dispatch table.
struct WzSocketClient::Command {
    // REFUSED ends the connection, IGNORED drops the frame and keeps the connection, HANDLED runs
    // the handler. REFUSED is the default, so a code that nobody entered in the table is refused.
    enum Handling { REFUSED, IGNORED, HANDLED };
    Handling handling = REFUSED;
    // Null in refused and ignored rows. DispatchFrame decides on the call by this pointer and not
    // by HANDLED.
    Handler handler = nullptr;
};

// The row for a command code. The table is built once, at the first call, and has one element more
// than the limit so that the limit itself is a valid index. Any larger code, which comes straight
// from the received bytes, gets the refused row instead of an index past the end.
const WzSocketClient::Command &WzSocketClient::CommandFor(uint32_t code)
{
    static const std::array<Command, WZNET_COMMAND_LIMIT + 1> table = [] {
        std::array<Command, WZNET_COMMAND_LIMIT + 1> t;
        auto handled = [&t](uint32_t c, Handler h) {
            t[c].handling = Command::HANDLED;
            t[c].handler = h;
        };
        handled(WZNETCMD_LOGON, &WzSocketClient::OnLogOnComplete);
        handled(WZNETCMD_ERROR, &WzSocketClient::OnError);
        handled(WZNETCMD_LOADFIELD, &WzSocketClient::OnLoadField);
        handled(WZNETCMD_READBACK, &WzSocketClient::OnReadBack);
        handled(WZNETCMD_JOINAPPROVAL, &WzSocketClient::OnJoinApproval);
        handled(WZNETCMD_REJECTJOIN, &WzSocketClient::OnRejectJoin);
        handled(WZNETCMD_REMOVEAIRPLANE, &WzSocketClient::OnRemoveAirplane);
        handled(WZNETCMD_PREPARESIMULATION, &WzSocketClient::OnPrepareSimulation);
        handled(WZNETCMD_VERSIONNOTIFY, &WzSocketClient::OnVersionNotify);
        // Both weapon permissions share one handler, which reads the code from the payload again
        // to tell them apart. OnColor does the same for its three codes.
        handled(WZNETCMD_USEMISSILE, &WzSocketClient::OnPermission);
        handled(WZNETCMD_USEUNGUIDEDWEAPON, &WzSocketClient::OnPermission);
        handled(WZNETCMD_TEXTMESSAGE, &WzSocketClient::OnTextMessage);
        handled(WZNETCMD_ENVIRONMENT, &WzSocketClient::OnEnvironment);
        handled(WZNETCMD_LISTUSER, &WzSocketClient::OnListUser);
        handled(WZNETCMD_CTRLSHOWUSERNAME, &WzSocketClient::OnShowUserName);
        handled(WZNETCMD_CONFIGSTRING, &WzSocketClient::OnConfigString);
        handled(WZNETCMD_AIRPLANELIST, &WzSocketClient::OnAirplaneList);
        handled(WZNETCMD_FORCEJOIN, &WzSocketClient::OnForceJoin);
        for (uint32_t c : {WZNETCMD_FOGCOLOR, WZNETCMD_SKYCOLOR, WZNETCMD_GROUNDCOLOR}) {
            handled(c, &WzSocketClient::OnColor);
        }
        // Objects and states.
        handled(WZNETCMD_ADDOBJECT, &WzSocketClient::OnAddObject);
        handled(WZNETCMD_SMOKECOLOR, &WzSocketClient::OnSmokeColor);
        handled(WZNETCMD_AIRPLANESTATE, &WzSocketClient::OnAirplaneState);
        handled(WZNETCMD_AIRCMD, &WzSocketClient::OnObjectLine);
        handled(WZNETCMD_GNDCMD, &WzSocketClient::OnObjectLine);
        handled(WZNETCMD_AIRTURRETSTATE, &WzSocketClient::OnTurretState);
        handled(WZNETCMD_GNDTURRETSTATE, &WzSocketClient::OnTurretState);
        handled(WZNETCMD_REMOVEGROUND, &WzSocketClient::OnRemoveGround);
        handled(WZNETCMD_ASSIGNSIDEWINDOW, &WzSocketClient::OnAssignSideWindow);
        handled(WZNETCMD_GROUNDSTATE, &WzSocketClient::OnGroundState);
        handled(WZNETCMD_SETTESTAUTOPILOT, &WzSocketClient::OnSetTestAutopilot);
        handled(WZNETCMD_REVIVEGROUND, &WzSocketClient::OnReviveGround);
        // Combat.
        handled(WZNETCMD_LOCKON, &WzSocketClient::OnLockOn);
        handled(WZNETCMD_MISSILELAUNCH, &WzSocketClient::OnMissileLaunch);
        handled(WZNETCMD_GETDAMAGE, &WzSocketClient::OnGetDamage);
        handled(WZNETCMD_WEAPONCONFIG, &WzSocketClient::OnWeaponConfig);
        handled(WZNETCMD_REPORTSCORE, &WzSocketClient::OnReportScore);
        // Codes from 51 up to the limit are accepted without effect. The loop changes only the
        // handling, so a handler entered above for a code in this range would still be called.
        for (uint32_t c = 51; c <= WZNET_COMMAND_LIMIT; ++c) {
            t[c].handling = Command::IGNORED;
        }
        return t;
    }();
    static const Command refused;
    return code <= WZNET_COMMAND_LIMIT ? table[code] : refused;
}

// A port below 0 selects the configured one, and a null user name becomes an empty one. The
// simulation is kept as a plain pointer, so it has to outlive the client.
WzSocketClient::WzSocketClient(KxNetTransport &transport, WzNetClock &clock, const char *userName, int port, WzSimulation *sim, const WzNetConfig &cfg)
    : KxSocketClient(transport, port < 0 ? cfg.portNumber : port), clock(clock), sim(sim), cfg(cfg), userName(userName != nullptr ? userName : ""),
      queue(WzNetSendQueue::clientCapacity)
{
}

WzSocketClient::~WzSocketClient() = default;

// The rest of a frame or unsent bytes of an earlier connection would be read or sent as part of
// the new stream, so both buffers are emptied before the connection is opened.
KXBOOL WzSocketClient::Connect(const char *host, double now)
{
    cutter.Reset();
    queue.Clear();
    return KxSocketClient::Connect(host, now);
}

// The order matters: the handlers run first and queue their echoes and read-backs, the received
// states are applied once after all frames of this pass, and the flush comes last so that the
// answers leave in the same frame.
void WzSocketClient::ClientFrame(void)
{
    CheckReceive();
    ApplyReceivedStates();
    FlushSendQueue();
}

// Sending -----------------------------------------------------------------------------------

KXBOOL WzSocketClient::SendPacket(uint32_t length, const unsigned char *payload)
{
    // This only queues. KXTRUE means that the payload waits in the queue, not that the server has
    // it; the bytes reach the socket in FlushSendQueue.
    const WZNETQUEUED result = queue.Queue(payload, length, clock.Now());
    if (result == WZNETQUEUED_OK) {
        return KXTRUE;
    }
    messages.Add(WzNetSendQueue::Refusal(result));
    // Only an overflow costs the connection. Any other refusal drops this one payload, leaves its
    // message and lets the connection go on.
    if (result == WZNETQUEUED_OVERFLOW) {
        messages.Add("Connection closed.");
        EndConnection();
    }
    return KXFALSE;
}

KXBOOL WzSocketClient::SendPacket(const WzNetPayload &payload)
{
    return SendPacket(payload.length, payload.bytes);
}

KXBOOL WzSocketClient::FlushSendQueue(void)
{
    if (IsConnected() != KXTRUE) {
        return KXFALSE;
    }
    const double now = clock.Now();
    if (queue.GetCount() > 0) {
        // The socket may take fewer bytes than offered, and only the count it took is reported to
        // the queue. With 500 bytes waiting and 200 taken, the other 300 are left for a later
        // frame. A negative result is a failure, and the queue is then left untouched.
        const long taken = Send(queue.GetBytes(), (long)queue.GetCount());
        if (taken < 0) {
            return KXFALSE;
        }
        queue.Taken((size_t)taken, now);
    }
    // Asked after Taken, so bytes that went out in this very frame count as progress before the
    // server is judged not to be reading.
    if (queue.IsNotReading(now) == KXTRUE) {
        messages.Add("The server is not reading.");
        messages.Add("Connection closed.");
        EndConnection();
        return KXFALSE;
    }
    return KXTRUE;
}

KXBOOL WzSocketClient::SendLogOn(const char *name, uint32_t version)
{
    WzNetPayload p;
    WzNetEncodeLogOn(p, name, version);
    return SendPacket(p);
}

// Both answer flags are cleared before the request is queued, so an approval or acknowledgement of
// an earlier request is not mistaken for an answer to this one. Null names are sent as empty
// strings.
KXBOOL WzSocketClient::SendJoinRequest(int iff, const char *airplane, const char *startPos, int fuelPercent, KXBOOL smokeOil)
{
    WzNetJoinRequest request;
    request.iff = iff;
    request.airplane = airplane != nullptr ? airplane : "";
    request.startPos = startPos != nullptr ? startPos : "";
    request.hasFuelAndSmoke = true;
    request.fuelPercent = fuelPercent;
    request.smokeOil = smokeOil == KXTRUE;
    joinAcknowledged = KXFALSE;
    joinApproved = KXFALSE;
    WzNetPayload p;
    WzNetEncodeJoinRequest(p, request);
    return SendPacket(p);
}

// Starts a join that is repeated if need be: the waiting flag makes CheckPendingData send the
// request again until its read-back arrives. SendJoinRequest alone does not set that flag.
KXBOOL WzSocketClient::BeginJoin(const WzNetJoinRequest &choice)
{
    waitingForJoinApproval = KXTRUE;
    return SendJoinRequest(choice.iff, choice.airplane.c_str(), choice.startPos.c_str(), choice.fuelPercent, choice.smokeOil ? KXTRUE : KXFALSE);
}

// Repeats unconfirmed requests, at most once per resendSeconds of simTime. Called with nothing
// pending at simTime 100, it sets the due time to 100 + resendSeconds, and a request made just
// afterwards is repeated by the first call later than that. Removals go first: while any is
// pending, the join request is not repeated. A null choice also rules out the join.
void WzSocketClient::CheckPendingData(double simTime, const WzNetJoinRequest *choice)
{
    const bool resendJoin = waitingForJoinApproval == KXTRUE && joinAcknowledged != KXTRUE && choice != nullptr;
    const bool removals = !pendingUnjoin.empty() || !pendingRemoveAir.empty() || !pendingRemoveGround.empty();
    if (!removals && !resendJoin) {
        nextResendTime = simTime + resendSeconds;  // new work waits one interval
        return;
    }
    if (simTime <= nextResendTime) {
        return;
    }
    nextResendTime = simTime + resendSeconds;
    if (removals) {
        KxPrintf("Re-Sending Removal/Unjoin request.\n");
        // The loops walk copies because the send functions work on the pending lists themselves;
        // SendUnjoin, for one, adds its key again, which could invalidate a walk over the
        // original.
        for (uint32_t key : std::vector<uint32_t>(pendingUnjoin)) {
            SendUnjoin(key, KXFALSE);
        }
        for (uint32_t key : std::vector<uint32_t>(pendingRemoveAir)) {
            SendRemoveAirplane(key, KXFALSE);
        }
        for (uint32_t key : std::vector<uint32_t>(pendingRemoveGround)) {
            SendRemoveGround(key, KXFALSE);
        }
    } else {
        // The early return above leaves only the join for this branch, so choice is not null here.
        KxPrintf("Re-Sending Join Request.\n");
        SendJoinRequest(choice->iff, choice->airplane.c_str(), choice->startPos.c_str(), choice->fuelPercent, choice->smokeOil ? KXTRUE : KXFALSE);
    }
}

// The key is noted before the packet is queued, so a request that the queue refuses is still
// repeated later. The key leaves the list in OnRemoveAirplane, when the server removes that
// airplane, and not through a read-back.
KXBOOL WzSocketClient::SendUnjoin(uint32_t key, KXBOOL flag)
{
    WzNetAddKey(pendingUnjoin, key);
    WzNetPayload p;
    WzNetEncodeUnjoin(p, key, flag == KXTRUE);
    return SendPacket(p);
}

KXBOOL WzSocketClient::SendResendJoinApproval(void)
{
    WzNetPayload p;
    WzNetEncodeCode(p, WZNETCMD_RESENDJOINAPPROVAL);
    return SendPacket(p);
}

KXBOOL WzSocketClient::SendListUser(void)
{
    WzNetPayload p;
    WzNetEncodeCode(p, WZNETCMD_LISTUSER);
    return SendPacket(p);
}

KXBOOL WzSocketClient::SendTestPacket(void)
{
    WzNetPayload p;
    WzNetEncodeCode(p, WZNETCMD_TESTPACKET);
    return SendPacket(p);
}

KXBOOL WzSocketClient::SendTextMessage(const char *text)
{
    WzNetPayload p;
    WzNetEncodeTextMessage(p, text, false);
    return SendPacket(p);
}

// The sender's name becomes part of the text here: user "ann" writing "hi" sends "(ann)hi". The
// text must not be null, because it is appended to a std::string.
void WzSocketClient::SendChatMessage(const char *text)
{
    SendTextMessage(("(" + userName + ")" + text).c_str());
}

// Confirms a command of the server. The kind says which command, and the key names the object; the
// handlers pass key 0 where no object is concerned.
KXBOOL WzSocketClient::SendReadBack(int kind, uint32_t key)
{
    WzNetPayload p;
    WzNetEncodeReadBack(p, kind, key);
    return SendPacket(p);
}

// Reading the flag clears it, so one approval is reported once, and a caller that drops the result
// has lost it. ReceivedRejection works the same way.
KXBOOL WzSocketClient::ReceivedApproval(void)
{
    const KXBOOL approved = joinApproved;
    joinApproved = KXFALSE;
    return approved;
}

KXBOOL WzSocketClient::ReceivedRejection(void)
{
    const KXBOOL rejected = joinRejected;
    joinRejected = KXFALSE;
    return rejected;
}

// The code is written even when no end is requested, so it means something only if the result is
// KXTRUE. The handlers below set 5 when none of the listed airplane types is installed and 6 for a
// version error.
KXBOOL WzSocketClient::GetEndReasonRequest(int &code) const
{
    code = endReason;
    return endReasonRequested;
}

// Receiving ---------------------------------------------------------------------------------

KXBOOL WzSocketClient::Received(long count, const unsigned char *bytes)
{
    Sink sink(*this);
    // A handler may end the connection while the cutter is still feeding frames, so the result is
    // taken from the connection itself whenever the stream is not corrupt.
    if (cutter.Feed(bytes, (size_t)count, sink) != WZNETCUT_CORRUPT) {
        return IsConnected();
    }
    wzConsole.Printf("Fatal data loss or corruption.\n");
    wzConsole.Printf("Cannot sustain the connection.\n");
    EndConnection();
    return KXFALSE;
}

// Waiting messages are printed before the list is cleared, so an error that the server reported
// just before closing still reaches the user. The list then holds only the closing notice.
KXBOOL WzSocketClient::ConnectionClosedByServer(void)
{
    for (int i = 0; i < messages.GetNum(); ++i) {
        wzConsole.Printf("%s\n", messages.Get(i));
    }
    messages.Clear();
    messages.Add("Connection Closed by the Server.");
    queue.Clear();
    cutter.Reset();
    return KXTRUE;
}

// Handlers reach this from inside cutter.Feed, so the cutter can be reset while its Feed is still
// running. Unsent commands are discarded, including any answer queued in the same frame.
void WzSocketClient::EndConnection(void)
{
    Disconnect();
    queue.Clear();
    cutter.Reset();
}

KXBOOL WzSocketClient::DispatchFrame(const unsigned char *payload, uint32_t length)
{
    const uint32_t code = WzNetPayloadCode(payload, length);
    const Command &command = CommandFor(code);
    if (command.handling == Command::REFUSED) {
        messages.Add("Unknown or Unimplemented command is received.");
        messages.Add("Connection closed.");
        KxPrintf("Unknown command %d\n", (int)code);
        EndConnection();
        return KXFALSE;
    }
    if (command.handler != nullptr) {
        (this->*command.handler)(payload, length);
    }
    // The handler's own result is not used; only the state of the connection counts. OnLoadField,
    // for example, returns KXFALSE for a field that is not installed, yet the connection stays
    // open and later frames are still dispatched.
    return IsConnected();
}

// The common exit for a payload that its decoder rejects. It returns KXFALSE so that a handler can
// report, disconnect and leave in one statement.
KXBOOL WzSocketClient::Malformed(uint32_t code, uint32_t length, const char *reason)
{
    messages.Addf("Server: malformed command %d (%u bytes): %s", (int)code, (unsigned int)length, reason);
    messages.Add("Connection closed.");
    KxPrintf("Server: malformed command %d (%u bytes): %s\n", (int)code, (unsigned int)length, reason);
    EndConnection();
    return KXFALSE;
}

KXBOOL WzSocketClient::OnLogOnComplete(const unsigned char *, uint32_t)
{
    logOnComplete = KXTRUE;
    return KXTRUE;
}

KXBOOL WzSocketClient::OnError(const unsigned char *payload, uint32_t length)
{
    int errorCode = 0;
    if (const char *reason = WzNetDecodeError(errorCode, payload, length)) {
        return Malformed(WZNETCMD_ERROR, length, reason);
    }
    lastErrorCode = errorCode;
    messages.Add(WzNetErrorMessage(errorCode, false, 0).c_str());
    // A version error also asks the caller to end, with reason 6. Other errors only leave their
    // message and lastErrorCode; the connection is not closed here in either case.
    if (errorCode == WZNETERROR_VERSION) {
        messages.Add("Client and Server must use the same version.");
        endReasonRequested = KXTRUE;
        endReason = 6;
    }
    return KXTRUE;
}

// The echo goes first, whatever follows; a field already in place is not loaded again.
KXBOOL WzSocketClient::OnLoadField(const unsigned char *payload, uint32_t length)
{
    WzNetLoadField field;
    if (const char *reason = WzNetDecodeLoadField(field, payload, length)) {
        return Malformed(WZNETCMD_LOADFIELD, length, reason);
    }
    Echo(payload, length);
    const KxVec3 pos(field.pos[0], field.pos[1], field.pos[2]);
    const KxAtt3 att(field.att[0], field.att[1], field.att[2]);
    KxString loaded;
    KxVec3 loadedPos;
    KxAtt3 loadedAtt;
    // The field counts as the same if the names match, the positions lie closer than KxTolerance
    // (compared as squares, which saves the root) and each of the three angles differs by less
    // than KxTolerance. A repeated command then costs only its echo.
    if (sim != nullptr && sim->GetLoadedField(loaded, loadedPos, loadedAtt) == KXOK && field.name == loaded.Txt() &&
        (loadedPos - pos).GetSquareLength() < KxTolerance * KxTolerance && std::fabs(loadedAtt.h() - att.h()) < KxTolerance &&
        std::fabs(loadedAtt.p() - att.p()) < KxTolerance && std::fabs(loadedAtt.b() - att.b()) < KxTolerance) {
        return KXTRUE;
    }
    messages.Addf("Loading Field : %s", field.name.c_str());
    serverField = field.name;
    WzNetPayload request;
    // The bare code without a body goes to the server as a request; OnEnvironment takes the
    // command that carries the values.
    WzNetEncodeCode(request, WZNETCMD_ENVIRONMENT);
    SendPacket(request);
    WzWorld *world = sim != nullptr ? sim->GetWorldPtr() : nullptr;
    // Only bit 0 of loadGround counts: 1 and 3 pass KXTRUE, 2 passes KXFALSE. Without a simulation
    // or a world the field cannot be loaded, and the code goes on to the error messages as for a
    // missing field.
    if (world != nullptr &&
        world->AddField(nullptr, field.name.c_str(), pos, att, (field.loadGround & 1) != 0 ? KXTRUE : KXFALSE, KXFALSE, 0xffffffff) != nullptr) {
        return KXTRUE;
    }
    messages.Add("ERROR:");
    messages.Add("The server is using a field that is not installed on this client.");
    messages.Add("The server may be running a newer version of KARVELON, or ");
    messages.Add("the server has an add-on field installed.");
    messages.Add("Please contact the server manager for this issue.");
    messages.Addf("Field Name=%s\n", field.name.c_str());
    fieldMissing = KXTRUE;
    return KXFALSE;
}

KXBOOL WzSocketClient::OnReadBack(const unsigned char *payload, uint32_t length)
{
    WzNetReadBack readBack;
    if (const char *reason = WzNetDecodeReadBack(readBack, payload, length)) {
        return Malformed(WZNETCMD_READBACK, length, reason);
    }
    switch (readBack.kind) {
    case WZNETREADBACK_REMOVEAIRPLANE:
        KxPrintf("Receive Remove Object (Air) Read Back\n");
        WzNetDropKey(pendingRemoveAir, readBack.key);
        return KXTRUE;
    case WZNETREADBACK_REMOVEGROUND:
        KxPrintf("Receive Remove Object (Gnd) Read Back\n");
        WzNetDropKey(pendingRemoveGround, readBack.key);
        return KXTRUE;
    case WZNETREADBACK_JOINREQUEST:
        KxPrintf("Received Join Request Read Back.\n");
        // This stops the repeating in CheckPendingData but approves nothing; the approval is a
        // separate command, taken by OnJoinApproval.
        joinAcknowledged = KXTRUE;
        return KXTRUE;
    default:
        // A kind outside the three above ends the connection, so a new read-back of the server
        // needs its case here first.
        return Malformed(WZNETCMD_READBACK, length, "a read-back kind the client does not take");
    }
}

KXBOOL WzSocketClient::OnJoinApproval(const unsigned char *, uint32_t)
{
    // Each approval is confirmed, a repeated one too, whether or not the caller has already
    // fetched the flag.
    SendReadBack(WZNETREADBACK_JOINAPPROVAL, 0);
    joinApproved = KXTRUE;
    return KXTRUE;
}

KXBOOL WzSocketClient::OnRejectJoin(const unsigned char *, uint32_t)
{
    joinRejected = KXTRUE;
    return KXTRUE;
}

// A removal of an airplane this client asked to leave confirms the leave.
KXBOOL WzSocketClient::OnRemoveAirplane(const unsigned char *payload, uint32_t length)
{
    // The fixed part is 12 bytes, of which only the key in bytes 4 to 7 is used, after the 4 bytes
    // of the command code.
    if (length < 12) {
        return Malformed(WZNETCMD_REMOVEAIRPLANE, length, "shorter than its fixed part");
    }
    KxPacketReader in(payload, length);
    in.Skip(4);
    const uint32_t key = in.Get32();
    if (WzNetHasKey(pendingUnjoin, key)) {
        KxPrintf("Confirmed unjoin request has been received.\n");
        WzNetDropKey(pendingUnjoin, key);
    }
    // Confirmed even if the airplane is unknown here or there is no simulation. A known airplane
    // is then marked dead rather than deleted.
    SendReadBack(WZNETREADBACK_REMOVEAIRPLANE, key);
    if (WzAirplane *air = sim != nullptr ? sim->FindAirplane(key) : nullptr) {
        air->Prop().SetFlightState(WZDEAD, WZDIEDOF_NULL);
        air->netLastAlive = KXFALSE;
    }
    return KXTRUE;
}

KXBOOL WzSocketClient::OnPrepareSimulation(const unsigned char *, uint32_t)
{
    SendReadBack(WZNETREADBACK_PREPARE, 0);
    // The environment is enforced only until the client is ready, so a repeated command does not
    // enforce it again.
    if (ready != KXTRUE && sim != nullptr) {
        sim->GetFlightEnvironment().EnforceEnvironment();
    }
    // The flag comes from OnAirplaneList, so at least one list naming an installed type has to
    // arrive before this command. Otherwise the caller is asked to end with reason 5.
    if (listedAirplaneAvailable == KXTRUE) {
        ready = KXTRUE;
    } else {
        endReasonRequested = KXTRUE;
        endReason = 5;
    }
    return KXTRUE;
}

KXBOOL WzSocketClient::OnVersionNotify(const unsigned char *payload, uint32_t length)
{
    uint32_t version = 0;
    if (const char *reason = WzNetDecodeVersionNotify(version, payload, length)) {
        return Malformed(WZNETCMD_VERSIONNOTIFY, length, reason);
    }
    serverVersion = version;
    messages.Add("Version check");
    messages.Addf("  SERVER NET-VERSION : %u", version);
    messages.Addf("  CLIENT NET-VERSION : %d", (int)WZNET_VERSION);
    static const char *const older[] = {"**** VERSION CONFLICT ****",
                                        "The server is running an older version of",
                                        "KARVELON2000.  Please ask him to download",
                                        "the latest version of KARVELON.",
                                        "You or he may experience glitches during",
                                        "the game, or the connection MAY BE REJECTED.",
                                        ""};
    static const char *const newer[] = {"**** VERSION CONFLICT ****",
                                        "Connection MAY BE REJECTED by the server",
                                        "or may experience incompatibilities during",
                                        "the game.",
                                        "I strongly recommend to download",
                                        "the latest version of KARVELON.",
                                        ""};
    if (version != WZNET_VERSION) {
        // A difference only warns: a lower version gets the first text, a higher one the second,
        // and the connection goes on. Ending for the version is left to OnError.
        for (const char *line : version < WZNET_VERSION ? older : newer) {
            messages.Add(line);
        }
    }
    return KXTRUE;
}

KXBOOL WzSocketClient::OnPermission(const unsigned char *payload, uint32_t length)
{
    int32_t allowed = 0;
    const uint32_t code = WzNetPayloadCode(payload, length);
    if (const char *reason = WzNetDecodeSetting(allowed, payload, length)) {
        return Malformed(code, length, reason);
    }
    // Only the value 1 permits the weapon; 0, 2 or -1 all forbid it. The read-back kind must match
    // the code, as it is what tells the server which of the two settings arrived.
    const bool missile = code == WZNETCMD_USEMISSILE;
    (missile ? useMissile : useUnguidedWeapon) = allowed == 1 ? KXTRUE : KXFALSE;
    return SendReadBack(missile ? WZNETREADBACK_USEMISSILE : WZNETREADBACK_USEUNGUIDEDWEAPON, 0);
}

KXBOOL WzSocketClient::OnShowUserName(const unsigned char *payload, uint32_t length)
{
    int32_t setting = 0;
    if (const char *reason = WzNetDecodeSetting(setting, payload, length)) {
        return Malformed(WZNETCMD_CTRLSHOWUSERNAME, length, reason);
    }
    if (sim != nullptr) {
        sim->GetFlightEnvironment().SetShowUserName(setting);
    }
    return SendReadBack(WZNETREADBACK_CTRLSHOWUSERNAME, 0);
}

// Each line of the text goes to the message list and the timed messages; carriage returns
// and line feeds end lines, and what is left of other control characters reads as blanks.
KXBOOL WzSocketClient::OnTextMessage(const unsigned char *payload, uint32_t length)
{
    std::string text;
    if (const char *reason = WzNetDecodeTextMessage(text, payload, length)) {
        return Malformed(WZNETCMD_TEXTMESSAGE, length, reason);
    }
    if (chatLog != nullptr) {
        // The log gets the text as it was decoded, before it is split into lines and its control
        // characters are replaced.
        chatLog->Write(text);
    }
    for (const std::string &line : WzNetSplitLines(text)) {
        const std::string shown = WzNetPrintable(line);
        messages.Add(shown.c_str());
        if (sim != nullptr) {
            sim->GetMessages().AddTimedMessage(shown.c_str());
        }
    }
    return KXTRUE;
}

KXBOOL WzSocketClient::OnEnvironment(const unsigned char *payload, uint32_t length)
{
    WzNetEnvironment env;
    if (const char *reason = WzNetDecodeEnvironment(env, payload, length)) {
        return Malformed(WZNETCMD_ENVIRONMENT, length, reason);
    }
    WzWorld *world = sim != nullptr ? sim->GetWorldPtr() : nullptr;
    if (world != nullptr) {
        // Any value other than WZNIGHT means day. The setter below is called only on a change,
        // while wind, fog and visibility are set anew with each command.
        const WZENVIRONMENT wanted = env.environment == WZNIGHT ? WZNIGHT : WZDAY;
        if (wanted != sim->GetFlightEnvironment().GetEnvironment()) {
            sim->GetFlightEnvironment().SetEnvironment(wanted);
        }
        world->SetWind(KxVec3(env.wind[0], env.wind[1], env.wind[2]));
        sim->GetFlightEnvironment().GetWeather().SetFog((env.flags & WZNETENV_FOG) != 0 ? KXTRUE : KXFALSE);
        world->SetFogVisibility(env.visibility);
    }
    // Each rule has two bits: one says that the server sent the setting, the other gives its
    // value. Sent without on disables the rule; without sent, the on bit is ignored and the
    // present setting stays, with no message.
    struct Rule {
        unsigned int sent, on;
        void (WzFlightEnvironment::*set)(KXBOOL);
        const char *enables, *disables;
    };
    static const Rule rules[] = {
        {WZNETENV_BLACKOUT_SENT, WZNETENV_BLACKOUT_ON, &WzFlightEnvironment::SetBlackOut, "Server Enables Black Out", "Server Disables Black Out"},
        {WZNETENV_MIDAIR_SENT, WZNETENV_MIDAIR_ON, &WzFlightEnvironment::SetMidAirCollision, "Server Enables Collision", "Server Disables Collision"},
        {WZNETENV_LANDANYWHERE_SENT, WZNETENV_LANDANYWHERE_ON, &WzFlightEnvironment::SetCanLandAnywhere, "Server Enables \"Can Land Anywhere\"",
         "Server Disables \"Can Land Anywhere\""},
    };
    for (const Rule &rule : rules) {
        if ((env.flags & rule.sent) != 0) {
            const bool on = (env.flags & rule.on) != 0;
            if (sim != nullptr) {
                (sim->GetFlightEnvironment().*rule.set)(on ? KXTRUE : KXFALSE);
            }
            messages.Add(on ? rule.enables : rule.disables);
        }
    }
    return SendReadBack(WZNETREADBACK_ENVIRONMENT, 0);
}

KXBOOL WzSocketClient::OnListUser(const unsigned char *payload, uint32_t length)
{
    WzNetListUserEntry entry;
    if (const char *reason = WzNetDecodeListUser(entry, payload, length)) {
        return Malformed(WZNETCMD_LISTUSER, length, reason);
    }
    const char *server = (entry.flags & 2) != 0 ? "(SERVER)" : "";
    // Bit 0 of the flags says whether key and IFF are printed, bit 1 marks the server. Flags 1
    // with key 7 and IFF 0 print "[0007] (IFF=0)" and the name; flags 2 print stars for both
    // numbers and "(SERVER)" after the name.
    if ((entry.flags & 1) != 0) {
        wzConsole.Printf("[%04u] (IFF=%d) %s %s\n", entry.key, entry.iff, entry.name.c_str(), server);
    } else {
        wzConsole.Printf("[****] (IFF=*) %s %s\n", entry.name.c_str(), server);
    }
    return KXTRUE;
}

// Echoed in every case, so the server stops sending it; applied only when it is one of the
// two lines a server may set.
KXBOOL WzSocketClient::OnConfigString(const unsigned char *payload, uint32_t length)
{
    std::string line;
    if (const char *reason = WzNetDecodeConfigString(line, payload, length)) {
        return Malformed(WZNETCMD_CONFIGSTRING, length, reason);
    }
    Echo(payload, length);
    if (WzNetIsServerConfigLine(line.c_str()) && sim != nullptr) {
        sim->GetFlightEnvironment().SendConfigString(line.c_str());
    }
    return KXTRUE;
}

KXBOOL WzSocketClient::OnAirplaneList(const unsigned char *payload, uint32_t length)
{
    std::vector<std::string> names;
    if (const char *reason = WzNetDecodeAirplaneList(names, payload, length)) {
        return Malformed(WZNETCMD_AIRPLANELIST, length, reason);
    }
    Echo(payload, length);
    // The byte right after the 4-byte code has to be 1 for the names to be used; a list with any
    // other value is only echoed.
    if (payload[4] != 1) {
        return KXTRUE;
    }
    const WzWorld *world = sim != nullptr ? sim->GetWorldPtr() : nullptr;
    for (const std::string &name : names) {
        // Names add up over several lists, and a name already known is skipped, so a list sent
        // twice does not fill the vector with duplicates.
        if (std::find(serverAirType.begin(), serverAirType.end(), name) == serverAirType.end()) {
            serverAirType.push_back(name);
        }
        // One installed type is enough to let OnPrepareSimulation make the client ready. Nothing
        // in this handler takes the flag back.
        if (world != nullptr && world->GetAirplaneTemplate(name.c_str()) != nullptr) {
            listedAirplaneAvailable = KXTRUE;
        }
    }
    return KXTRUE;
}

KXBOOL WzSocketClient::OnForceJoin(const unsigned char *, uint32_t)
{
    // Acts as if the user had pressed J, so no join request is sent from here.
    WzPushKey(WZKEY_J);
    return KXTRUE;
}

KXBOOL WzSocketClient::OnColor(const unsigned char *payload, uint32_t length)
{
    WzNetColor color;
    const uint32_t code = WzNetPayloadCode(payload, length);
    if (const char *reason = WzNetDecodeColor(color, payload, length)) {
        return Malformed(code, length, reason);
    }
    if (sim != nullptr) {
        KxColor c;
        c.SetIntRGBA((int)color.r, (int)color.g, (int)color.b, 255);
        if (code == WZNETCMD_FOGCOLOR) {
            sim->GetFlightEnvironment().SetFogColor(c);
        } else if (code == WZNETCMD_SKYCOLOR) {
            sim->GetFlightEnvironment().SetSkyColor(c);
        } else {
            // The table sends only the three colour codes here, so what remains is the ground
            // colour. A further code given to this handler would land here as well.
            sim->GetFlightEnvironment().SetGroundColor(c);
        }
    }
    return KXTRUE;
}
