/*
 * Runs the server's end of a network flight: it accepts connections, cuts each peer's bytes into
 * frames, dispatches them through a command table and sends queued answers. ServeFrame drives one
 * pass. Bytes enter at ReceivedFrom, go through the slot's cutter and SlotSink, and reach
 * DispatchFrame, which checks the user's state before calling a handler. Outgoing frames are
 * queued by QueueFrame and handed to the socket by WriteQueue. The slot number indexes users,
 * whose entry holds the state, queue, cutter and address these steps share. Queueing, writing or
 * handling a frame can end the connection, so callers check IsClientActive afterwards.
 */
#include "net/wzsocketserver.h"

#include <array>

#include "app/shared/wzfilename.h"
#include "base/kxprintf.h"
#include "net/wznetipblock.h"
#include "sim/wzsimulation.h"
#include "world/wzairplane.h"

// Hands the frames of one slot's stream to the dispatcher.
class WzSocketServer::SlotSink : public WzNetFrameSink {
public:
    // A sink lives only for one Feed in ReceivedFrom, so it carries nothing from one read to the
    // next.
    SlotSink(WzSocketServer &server, int user) : server(server), user(user) {}
    // The answer of DispatchFrame goes back to the cutter, where KXFALSE stops the cutting.
    KXBOOL Frame(const unsigned char *payload, uint32_t length) override { return server.DispatchFrame(user, payload, length); }

private:
    WzSocketServer &server;
    int user;
};

// One row of the dispatch table: what the server does with a code and the lowest user state
// that may send it. A handled code without a handler is taken and has no effect yet: its
// handler comes with the combat commands.
struct WzSocketServer::Command {
    enum Handling { REFUSED, IGNORED, HANDLED };
    // A row that is never filled in stays refused, and its code ends the sender's connection.
    Handling handling = REFUSED;
    // This default holds for ignored rows too: an ignored code sent before log-on counts as
    // malformed unless its row lowers minState.
    int minState = WZNETUSER_LOGGEDON;
    Handler handler = nullptr;
};

// The table is built once, on the first call, and indexed directly by code; the extra element
// makes the limit itself a valid index. Any higher code gets the static refused row, so the
// returned reference stays valid in both cases.
const WzSocketServer::Command &WzSocketServer::CommandFor(uint32_t code)
{
    static const std::array<Command, WZNET_COMMAND_LIMIT + 1> table = [] {
        std::array<Command, WZNET_COMMAND_LIMIT + 1> t;
        auto handled = [&t](uint32_t c, int minState, Handler h) {
            t[c].handling = Command::HANDLED;
            t[c].minState = minState;
            t[c].handler = h;
        };
        auto ignored = [&t](uint32_t c) { t[c].handling = Command::IGNORED; };
        // Before log-on.
        handled(WZNETCMD_LOGON, WZNETUSER_NOTLOGGEDON, &WzSocketServer::OnLogOn);
        handled(WZNETCMD_ERROR, WZNETUSER_NOTLOGGEDON, &WzSocketServer::OnError);
        ignored(WZNETCMD_TESTPACKET);  // it only resets the inactivity time
        // ignored() leaves minState at its default, so it is lowered by hand. Otherwise a test
        // packet before log-on would end the connection.
        t[WZNETCMD_TESTPACKET].minState = WZNETUSER_NOTLOGGEDON;
        // During the log-on hand-over.
        handled(WZNETCMD_LOADFIELD, WZNETUSER_LOGGINGON, &WzSocketServer::OnLoadFieldReadBack);
        handled(WZNETCMD_READBACK, WZNETUSER_LOGGINGON, &WzSocketServer::OnReadBack);
        handled(WZNETCMD_JOINREQUEST, WZNETUSER_LOGGINGON, &WzSocketServer::OnJoinRequest);
        handled(WZNETCMD_ENVIRONMENT, WZNETUSER_LOGGINGON, &WzSocketServer::OnEnvironmentRequest);
        handled(WZNETCMD_LISTUSER, WZNETUSER_LOGGINGON, &WzSocketServer::OnListUser);
        handled(WZNETCMD_CONFIGSTRING, WZNETUSER_LOGGINGON, &WzSocketServer::OnConfigStringReadBack);
        handled(WZNETCMD_AIRPLANELIST, WZNETUSER_LOGGINGON, &WzSocketServer::OnListReadBack);
        // Logged on.
        handled(WZNETCMD_UNJOIN, WZNETUSER_LOGGEDON, &WzSocketServer::OnUnjoin);
        handled(WZNETCMD_TEXTMESSAGE, WZNETUSER_LOGGEDON, &WzSocketServer::OnTextMessage);
        handled(WZNETCMD_RESENDJOINAPPROVAL, WZNETUSER_LOGGEDON, &WzSocketServer::OnResendJoinApproval);
        // Flying.
        handled(WZNETCMD_AIRPLANESTATE, WZNETUSER_LOGGEDON, &WzSocketServer::OnAirplaneState);
        handled(WZNETCMD_SMOKECOLOR, WZNETUSER_LOGGEDON, &WzSocketServer::OnSmokeColor);
        handled(WZNETCMD_AIRCMD, WZNETUSER_LOGGEDON, &WzSocketServer::OnAirCmd);
        handled(WZNETCMD_AIRTURRETSTATE, WZNETUSER_LOGGEDON, &WzSocketServer::OnAirTurretState);
        handled(WZNETCMD_REMOVEAIRPLANE, WZNETUSER_LOGGEDON, &WzSocketServer::OnRemoveAirplane);
        handled(WZNETCMD_REMOVEGROUND, WZNETUSER_LOGGEDON, &WzSocketServer::OnRemoveGround);
        for (uint32_t c : {WZNETCMD_GROUNDSTATE, WZNETCMD_GNDTURRETSTATE, WZNETCMD_GNDCMD}) {
            handled(c, WZNETUSER_LOGGEDON, &WzSocketServer::OnGroundObjectCommand);
        }
        handled(WZNETCMD_RESENDAIRREQUEST, WZNETUSER_LOGGEDON, &WzSocketServer::OnResendAirRequest);
        handled(WZNETCMD_RESENDGNDREQUEST, WZNETUSER_LOGGEDON, &WzSocketServer::OnResendGndRequest);
        handled(WZNETCMD_QUERYAIRSTATE, WZNETUSER_LOGGEDON, &WzSocketServer::OnQueryAirState);
        handled(WZNETCMD_REQUESTTOBESIDEWINDOW, WZNETUSER_LOGGEDON, &WzSocketServer::OnRequestToBeSideWindow);
        // Test airplanes and combat.
        handled(WZNETCMD_MISSILELAUNCH, WZNETUSER_LOGGEDON, &WzSocketServer::OnMissileLaunch);
        handled(WZNETCMD_GETDAMAGE, WZNETUSER_LOGGEDON, &WzSocketServer::OnGetDamage);
        handled(WZNETCMD_LOCKON, WZNETUSER_LOGGEDON, &WzSocketServer::OnLockOn);
        handled(WZNETCMD_WEAPONCONFIG, WZNETUSER_LOGGEDON, &WzSocketServer::OnWeaponConfig);
        handled(WZNETCMD_REQUESTTESTAIRPLANE, WZNETUSER_LOGGEDON, &WzSocketServer::OnRequestTestAirplane);
        // 42u is not one of the named constants, so the others are cast to give the braced list
        // the single element type the loop needs.
        for (uint32_t c : {(uint32_t)WZNETCMD_REVIVEGROUND, 42u, (uint32_t)WZNETCMD_FORCEJOIN, (uint32_t)WZNETCMD_FOGCOLOR, (uint32_t)WZNETCMD_SKYCOLOR,
                           (uint32_t)WZNETCMD_GROUNDCOLOR}) {
            ignored(c);
        }
        // This runs after the rows above and sets the handling of the whole range, so a handler
        // entered further up for a code of 51 or more would not be called.
        for (uint32_t c = 51; c <= WZNET_COMMAND_LIMIT; ++c) {
            ignored(c);
        }
        return t;
    }();
    static const Command refused;
    return code <= WZNET_COMMAND_LIMIT ? table[code] : refused;
}

// A negative port selects the configured one, while 0 is passed on as given. A null userName
// becomes an empty text, since std::string cannot be built from a null pointer. users gets its
// maxUser entries here, one for each slot number.
WzSocketServer::WzSocketServer(KxNetTransport &transport, WzNetClock &clock, const char *userName, WzSimulation *sim, int port, const WzNetConfig &cfg,
                               const char *bindAddress)
    : KxSocketServer(transport, port < 0 ? cfg.portNumber : port, maxUser, bindAddress), clock(clock), sim(sim), cfg(cfg),
      userName(userName != nullptr ? userName : ""), iff(cfg.defIFFWhenServer), simNow(sim != nullptr ? sim->CurrentTime() : 0.0), users(maxUser)
{
    const double now = clock.Now();
    for (WzNetworkUser &u : users) {
        u.Initialize(now);
    }
}

WzSocketServer::~WzSocketServer() = default;

// The order matters. simNow is set first because handlers read it through SimTime. Receiving comes
// before DisconnectInactiveUser, so a frame that has just arrived resets its user's inactivity in
// time. The flush is last, so that what the earlier steps queued is offered to the sockets in the
// same pass.
void WzSocketServer::ServeFrame(double simTime, double frameTime)
{
    simNow = simTime;
    CheckAndAcceptConnection();
    CheckReceive();
    ApplyReceivedStates();
    CheckPendingUser(simTime);
    DisconnectInactiveUser(frameTime);
    FlushAllSendQueue();
}

// Queues and sending ------------------------------------------------------------------------

KXBOOL WzSocketServer::SendPacket(int user, uint32_t length, const unsigned char *payload)
{
    if (!InRange(user)) {
        return KXFALSE;
    }
    // The state is tested here and not in QueueFrame, because CloseWithText and EndWithError must
    // still reach a peer that has not logged on.
    if (users[(size_t)user].state == WZNETUSER_NOTLOGGEDON) {
        KxPrintf("Tried to send a packet to unlogged-on user.\n");
        messages.Add("Tried to send a packet to unlogged-on user.");
        return KXFALSE;
    }
    return QueueFrame(user, payload, length);
}

KXBOOL WzSocketServer::SendPacket(int user, const WzNetPayload &payload)
{
    return SendPacket(user, payload.length, payload.bytes);
}

// A frame that does not fit makes room by dropping what may be dropped; when it still does
// not fit, a low-priority frame is lost and any other ends the connection, since the peer
// would hold less than the server thinks.
KXBOOL WzSocketServer::QueueFrame(int user, const unsigned char *payload, uint32_t length)
{
    WzNetworkUser &u = users[(size_t)user];
    const WZNETQUEUED result = u.queue.Queue(payload, length, clock.Now());
    switch (result) {
    case WZNETQUEUED_OK:
        return KXTRUE;
    // These two results lose only this frame; the connection stays, and the caller learns of the
    // loss by KXFALSE.
    case WZNETQUEUED_BADSIZE:
    case WZNETQUEUED_DROPPED:
        messages.Add(WzNetSendQueue::Refusal(result));
        return KXFALSE;
    case WZNETQUEUED_OVERFLOW:
        break;
    }
    // The message is built before the disconnect, which puts the user in state 0, where NameOf no
    // longer gives the name.
    messages.Addf("User %s (#%d, %s) has been disconnected: send queue overflow", NameOf(user), user, AddressOf(user).c_str());
    DisconnectUser(user);
    return KXFALSE;
}

// KXFALSE also stands for an empty queue. After a write the answer is whether the connection is
// still there, since WriteQueue may have ended it.
KXBOOL WzSocketServer::FlushSendQueue(int user)
{
    if (!InRange(user) || users[(size_t)user].state == WZNETUSER_NOTLOGGEDON || users[(size_t)user].queue.GetCount() == 0) {
        return KXFALSE;
    }
    WriteQueue(user);
    return IsClientActive(user);
}

// This goes by the connection and not by the log-on, so frames queued for a peer in state 0 are
// written too.
void WzSocketServer::FlushAllSendQueue(void)
{
    for (int user = 0; user < GetSlotsInUse(); ++user) {
        if (IsClientActive(user) == KXTRUE) {
            WriteQueue(user);
        }
    }
}

void WzSocketServer::WriteQueue(int user)
{
    WzNetSendQueue &queue = users[(size_t)user].queue;
    const double now = clock.Now();
    if (queue.GetCount() > 0) {
        // Send may take fewer bytes than offered, say 400 of 1000, and Taken is told the number.
        // Taking none is no failure here; only a negative result is.
        const long taken = Send(user, queue.GetBytes(), (long)queue.GetCount());
        if (taken < 0) {
            messages.Addf("Connection Closed By #%d (%s)", user, AddressOf(user).c_str());
            DisconnectUser(user);
            // Going on would use a queue that DisconnectUser has just cleared.
            return;
        }
        queue.Taken((size_t)taken, now);
    }
    // Tested even when there was nothing to write, with the same clock reading that Taken got.
    if (queue.IsNotReading(now) == KXTRUE) {
        messages.Addf("User %s (#%d, %s) has been disconnected: not reading", NameOf(user), user, AddressOf(user).c_str());
        DisconnectUser(user);
    }
}

// Reaches only users who are fully logged on and whose version is at least minVersion. The result
// is KXTRUE even if a single send fails.
KXBOOL WzSocketServer::BroadcastPacket(const WzNetPayload &payload, uint32_t minVersion)
{
    for (int user = 0; user < GetSlotsInUse(); ++user) {
        if (users[(size_t)user].state == WZNETUSER_LOGGEDON && users[(size_t)user].version >= minVersion) {
            SendPacket(user, payload);
        }
    }
    return KXTRUE;
}

// Unlike BroadcastPacket, this includes users still logging on and does not look at versions. The
// sender is left out.
KXBOOL WzSocketServer::ForwardPacket(int user, uint32_t length, const unsigned char *payload)
{
    for (int other = 0; other < GetSlotsInUse(); ++other) {
        if (other != user && users[(size_t)other].state != WZNETUSER_NOTLOGGEDON) {
            SendPacket(other, length, payload);
        }
    }
    return KXTRUE;
}

// Connections ---------------------------------------------------------------------------------

KXBOOL WzSocketServer::ConnectionAccepted(int slot, const unsigned int peerAddress[4])
{
    messages.Addf("Connection Request By #%d", slot);
    messages.Addf("IP-Address %u.%u.%u.%u\n", peerAddress[0], peerAddress[1], peerAddress[2], peerAddress[3]);
    WzNetworkUser &u = users[(size_t)slot];
    // Slots are used again, so the entry is set up anew before the address of this peer goes in.
    u.Initialize(clock.Now());
    std::copy(peerAddress, peerAddress + 4, u.address);
    if (cfg.multiConnLimit > 0) {
        // The new connection is not counted. With a limit of 2, two others from the same address
        // make same 2, and the third is turned away. A limit of 0 or less switches the test off.
        int same = 0;
        for (int other = 0; other < maxUser; ++other) {
            if (other != slot && IsClientActive(other) == KXTRUE && std::equal(u.address, u.address + 4, users[(size_t)other].address)) {
                ++same;
            }
        }
        if (same >= cfg.multiConnLimit) {
            messages.Add("Disconnected due to too many access from the same IP.");
            CloseWithText(slot, "Too many access from the same IP.\n");
            return KXTRUE;
        }
    }
    // An empty ipBlockFile selects the default path. A blocked peer is dropped without a text,
    // unlike one over the connection limit.
    if (WzNetIsBlockedAddress(ipBlockFile.empty() ? WzGetIpBlockFile() : ipBlockFile.c_str(), u.address)) {
        messages.Add("Matched IP-Blocking List.  Disconnecting.\n");
        Disconnect(slot);
        return KXTRUE;
    }
    messages.Add("Waiting for login signal");
    return KXTRUE;
}

// The same clean-up as in DisconnectUser, without the call to Disconnect, as the peer has ended
// the connection itself.
KXBOOL WzSocketServer::ConnectionClosedByClient(int slot)
{
    messages.Addf("Connection Closed By #%d (%s)", slot, AddressOf(slot).c_str());
    CloseUser(slot);
    RemoveJoinedAirplanes(slot);
    return KXTRUE;
}

// CloseUser comes before RemoveJoinedAirplanes, so the leaving user is in state 0 by then, and
// broadcasts and forwards pass it over. The user's air pointer is null by then as well, so the
// removal has to go by the slot number.
KXBOOL WzSocketServer::DisconnectUser(int user)
{
    if (!InRange(user)) {
        return KXFALSE;
    }
    Disconnect(user);
    CloseUser(user);
    RemoveJoinedAirplanes(user);
    return KXTRUE;
}

// Clearing the queue and the cutter keeps unsent and half-read frames of this peer from mixing
// with those of the next one in the slot. The address is left alone, so AddressOf still works for
// later messages.
void WzSocketServer::CloseUser(int user)
{
    WzNetworkUser &u = users[(size_t)user];
    u.state = WZNETUSER_NOTLOGGEDON;
    u.air = nullptr;
    u.queue.Clear();
    u.cutter.Reset();
}

// Dispatch ------------------------------------------------------------------------------------

KXBOOL WzSocketServer::ReceivedFrom(int slot, long count, const unsigned char *bytes)
{
    SlotSink sink(*this, slot);
    // Even without corruption the connection may be gone, since the handler of a frame can end it.
    if (users[(size_t)slot].cutter.Feed(bytes, (size_t)count, sink) != WZNETCUT_CORRUPT) {
        return IsClientActive(slot);
    }
    messages.Addf("User %s (#%d, %s) has been disconnected due to fatal data loss or corruption", NameOf(slot), slot, AddressOf(slot).c_str());
    WzNetPayload text;
    WzNetEncodeTextMessage(text, "Fatal data loss or corruption.\n", false);
    // QueueFrame is used because the stream can break before log-on, when SendPacket would refuse.
    // EndWithError adds its error frame behind the text and writes the queue.
    QueueFrame(slot, text);
    EndWithError(slot);
    return KXFALSE;
}

// Every frame resets the user's inactivity. A frame after which its connection closed, or
// its user fell back to state 0, stops the cutting: nothing behind it is dispatched.
KXBOOL WzSocketServer::DispatchFrame(int user, const unsigned char *payload, uint32_t length)
{
    WzNetworkUser &u = users[(size_t)user];
    u.inactivityTime = 0.0;
    u.lastHeard = clock.Now();
    const uint32_t code = WzNetPayloadCode(payload, length);
    const Command &command = CommandFor(code);
    if (command.handling == Command::REFUSED) {
        messages.Addf("Unknown or Unimplemented command [%d] is received", (int)code);
        return EndWithError(user);
    }
    // Kept from before the call, because the handler may change u.state and the result below
    // compares the two.
    const int stateBefore = u.state;
    // Before log-on a forbidden code costs the connection. During the hand-over it is only
    // dropped: an airplane state from a user in WZNETUSER_LOGGINGON returns KXTRUE without
    // reaching its handler.
    if (stateBefore == WZNETUSER_NOTLOGGEDON && command.minState > WZNETUSER_NOTLOGGEDON) {
        return Malformed(user, code, length, "not allowed before log-on");
    }
    if (stateBefore < command.minState || command.handling == Command::IGNORED || command.handler == nullptr) {
        return KXTRUE;  // an object or chat command of a user still logging on is dropped
    }
    (this->*command.handler)(user, payload, length);
    // A user who was in state 0 and stays there, as after a log-on that did not succeed but left
    // the connection open, may go on sending. One who drops to 0 from a higher state may not.
    return IsClientActive(user) == KXTRUE && (stateBefore == WZNETUSER_NOTLOGGEDON || u.state != WZNETUSER_NOTLOGGEDON) ? KXTRUE : KXFALSE;
}

// A payload that breaks its form ends the connection at once, whereas Refuse tolerates a number of
// offences. The message comes first, while NameOf still knows the user.
KXBOOL WzSocketServer::Malformed(int user, uint32_t code, uint32_t length, const char *reason)
{
    messages.Addf("User %s (#%d, %s): malformed command %d (%u bytes): %s", NameOf(user), user, AddressOf(user).c_str(), (int)code, (unsigned int)length,
                  reason);
    return EndWithError(user);
}

KXBOOL WzSocketServer::Refuse(int user, const char *reason)
{
    WzNetworkUser &u = users[(size_t)user];
    if (++u.refusals == 1) {  // one line per user, so that a flood of refusals does not crowd out the list
        messages.Addf("User %s (#%d, %s): refused: %s", NameOf(user), user, AddressOf(user).c_str(), reason);
    }
    // The count may reach maxRefusal without harm: if that were 10, the eleventh refusal would end
    // the connection.
    if (u.refusals > maxRefusal) {
        messages.Addf("User %s (#%d, %s) has been disconnected: too many refused commands", NameOf(user), user, AddressOf(user).c_str());
        EndWithError(user);
    }
    return KXFALSE;
}

// The text is written at once because DisconnectUser clears the queue and would take it along. The
// result is always KXFALSE.
KXBOOL WzSocketServer::CloseWithText(int user, const char *text)
{
    WzNetPayload p;
    WzNetEncodeTextMessage(p, text, false);
    if (QueueFrame(user, p) == KXTRUE) {
        WriteQueue(user);
    }
    DisconnectUser(user);
    return KXFALSE;
}

// Works as CloseWithText does, but with the fatal error code. Handlers can return its KXFALSE
// directly.
KXBOOL WzSocketServer::EndWithError(int user)
{
    WzNetPayload error;
    WzNetEncodeError(error, WZNETERROR_FATAL);
    if (QueueFrame(user, error) == KXTRUE) {
        WriteQueue(user);
    }
    DisconnectUser(user);
    return KXFALSE;
}

std::string WzSocketServer::AddressOf(int user) const
{
    const unsigned int *a = users[(size_t)user].address;
    // A dotted address needs at most 15 characters, as in 255.255.255.255. The text is returned as
    // a std::string, so the local buffer may go.
    char text[32];
    snprintf(text, sizeof(text), "%u.%u.%u.%u", a[0], a[1], a[2], a[3]);
    return text;
}

// Made for messages: it never returns null, and the name is shown only for a user above state 0.
const char *WzSocketServer::NameOf(int user) const
{
    const WzNetworkUser &u = users[(size_t)user];
    return u.state != WZNETUSER_NOTLOGGEDON ? u.name.c_str() : "(not logged on)";
}

// Users ---------------------------------------------------------------------------------------

KXBOOL WzSocketServer::IsUserLoggedOn(int user) const
{
    return InRange(user) && users[(size_t)user].state != WZNETUSER_NOTLOGGEDON ? KXTRUE : KXFALSE;
}

KXBOOL WzSocketServer::UserHasAirplane(int user) const
{
    return InRange(user) && users[(size_t)user].air != nullptr ? KXTRUE : KXFALSE;
}

// Gives null for a user in state 0 or a slot out of range, where NameOf would give a printable
// text for the former.
const char *WzSocketServer::GetUserName(int user) const
{
    return IsUserLoggedOn(user) == KXTRUE ? users[(size_t)user].name.c_str() : nullptr;
}

// -1 marks a slot out of range, to tell it from a user in state 0.
int WzSocketServer::GetUserState(int user) const
{
    return InRange(user) ? users[(size_t)user].state : -1;
}

const WzNetworkUser *WzSocketServer::GetUser(int user) const
{
    return InRange(user) ? &users[(size_t)user] : nullptr;
}

WzAirplane *WzSocketServer::GetUserAirplane(int user) const
{
    return InRange(user) ? users[(size_t)user].air : nullptr;
}

// Users in the middle of the hand-over are counted too.
int WzSocketServer::GetNumLoggedOnUser(void) const
{
    int n = 0;
    for (const WzNetworkUser &u : users) {
        n += u.state != WZNETUSER_NOTLOGGEDON ? 1 : 0;
    }
    return n;
}

// Only the pointers are dropped; the users stay logged on, and UserHasAirplane answers KXFALSE for
// them afterwards.
void WzSocketServer::ClearUserAirplaneForMemoryCleanUpPurpose(void)
{
    for (WzNetworkUser &u : users) {
        u.air = nullptr;
    }
}

WzWorld *WzSocketServer::World(void) const
{
    return sim != nullptr ? sim->GetWorldPtr() : nullptr;
}

// The time of the latest ServeFrame, or the flight's time at construction before the first one.
// All handlers of one pass therefore see the same time.
double WzSocketServer::SimTime(void) const
{
    return simNow;
}
