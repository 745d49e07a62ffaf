/*
 * Takes a client from its log-on request to a slot that may fly, then keeps watching that slot.
 * ReceiveLogOnUser checks the request and settles the name; QueueLogOnData sends a first round and
 * fills the pending lists in the user's WzNetworkUser. CheckPendingUser then repeats, one stage
 * per step, whatever is still unacknowledged, while the read-back handlers erase entries or set
 * flags in the same record. When no stage is left, CompleteLogOn moves the state from
 * WZNETUSER_LOGGINGON to WZNETUSER_LOGGEDON, and ResendObjects takes over with objects, removals
 * and the join approval.
 */
#include <algorithm>
#include <cmath>
#include <strings.h>

#include "base/kxtolerance.h"
#include "base/kxprintf.h"
#include "net/wzsocketserver.h"
#include "sim/wzsimulation.h"
#include "sim/wzworld.h"
#include "world/wzairplane.h"
#include "world/wzground.h"

namespace {

const double handOverInterval = 0.5;  // s between steps of the hand-over
const double echoInterval = 1.5;      // s: the step an echo brings forward
const int mostPerPass = 32;           // entries of a pending list sent in one pass

// Moves the first mostPerPass entries to the end when the list holds more, so the next
// pass starts with the others.
void RotatePass(std::vector<uint32_t> &keys)
{
    // With 40 keys, one pass sends entries 1 to 32 and the rotation puts 33 to 40 in front, so the
    // next pass sends 33 to 40 and then 1 to 24. Without it, unanswered keys at the front would
    // keep the rest from being sent.
    if (keys.size() > (size_t)mostPerPass) {
        std::rotate(keys.begin(), keys.begin() + mostPerPass, keys.end());
    }
}

// Compares the plain difference and does not wrap around a full turn. That is enough for an echo,
// which repeats the value that was sent and differs by the rounding to float.
bool SameAngle(double a, float b)
{
    return std::fabs(a - (double)b) < KxTolerance;
}

}  // namespace

// The decoder returns nullptr on success and a reason text on failure, so logOn is used only after
// the test. The other handlers here follow the same pattern.
KXBOOL WzSocketServer::OnLogOn(int user, const unsigned char *payload, uint32_t length)
{
    WzNetLogOn logOn;
    if (const char *reason = WzNetDecodeLogOn(logOn, payload, length)) {
        return Malformed(user, WZNETCMD_LOGON, length, reason);
    }
    return ReceiveLogOnUser(user, logOn.version, logOn.name.c_str());
}

KXBOOL WzSocketServer::OnError(int user, const unsigned char *payload, uint32_t length)
{
    int errorCode = 0;
    if (const char *reason = WzNetDecodeError(errorCode, payload, length)) {
        return Malformed(user, WZNETCMD_ERROR, length, reason);
    }
    return ReceiveError(user, errorCode);
}

// A name already used by the server's player or a user (compared without case) gets the
// first free " (n)" behind it, the whole kept within the name's 200 characters.
std::string WzSocketServer::UniqueUserName(int user, const std::string &wanted) const
{
    // Slots that are not logged on are passed over, so a name is free again once its user has
    // left. The user's own slot is skipped too, or a name stored there could count against itself.
    auto taken = [this, user](const std::string &name) {
        if (strcasecmp(name.c_str(), userName.c_str()) == 0) {
            return true;
        }
        for (int other = 0; other < maxUser; ++other) {
            if (other != user && users[(size_t)other].state != WZNETUSER_NOTLOGGEDON && strcasecmp(name.c_str(), users[(size_t)other].name.c_str()) == 0) {
                return true;
            }
        }
        return false;
    };
    std::string name = wanted;
    for (int n = 2; taken(name); ++n) {
        const std::string suffix = " (" + std::to_string(n) + ")";
        // The suffix is added to the wanted name, not to the previous try, so "Ann" becomes "Ann
        // (2)" and then "Ann (3)". A name of 200 characters keeps its first 196 before " (2)".
        name = wanted.substr(0, WZNET_LOGON_NAME_LONG - suffix.size()) + suffix;
    }
    return name;
}

KXBOOL WzSocketServer::ReceiveLogOnUser(int user, uint32_t version, const char *name)
{
    if (!InRange(user)) {
        return KXFALSE;
    }
    WzNetworkUser &u = users[(size_t)user];
    // A second log-on would make QueueLogOnData append to pending lists that are already filled,
    // and would rename a user who is known to the others.
    if (u.state != WZNETUSER_NOTLOGGEDON) {
        messages.Addf("User %s (#%d): second log-on dropped", NameOf(user), user);
        return KXFALSE;
    }
    std::string wanted = name != nullptr ? name : "";
    // An empty name and the literal USERNAME are treated alike. The replacement goes through
    // UniqueUserName as well, so a second such user becomes "nameless (2)".
    if (wanted.empty() || wanted == "USERNAME") {
        wanted = "nameless";
    }
    wanted.resize(std::min(wanted.size(), (size_t)WZNET_LOGON_NAME_LONG));

    if (serverLocked == KXTRUE) {
        messages.Addf("User %s is rejected because the server is locked.", wanted.c_str());
        return CloseWithText(user, "The server is locked.\n");
    }
    // The old version passes unless sameVersionOnly is set; any other difference is refused. The
    // version is stored before the replies because SendVersionNotify reads it from the slot to
    // decide whether the client knows that command.
    if (version != WZNET_VERSION && (version != WZNET_VERSION_OLD || cfg.sameVersionOnly == KXTRUE)) {
        u.state = WZNETUSER_LOGGINGON;
        u.name = wanted;
        u.version = version;
        SendVersionNotify(user);
        SendError(user, WZNETERROR_VERSION);
        messages.Add("Connection is rejected because of versoin conflict.");
        messages.Addf("  SERVER NET-VERSION : %d", (int)WZNET_VERSION);
        messages.Addf("  CLIENT NET-VERSION : %d", (int)version);
        // The queue is written before the disconnect, since the version notice and the error have
        // to leave while the connection is still there.
        WriteQueue(user);
        DisconnectUser(user);
        return KXFALSE;
    }

    u.state = WZNETUSER_LOGGINGON;
    u.name = UniqueUserName(user, wanted);
    u.air = nullptr;
    u.version = version;
    // QueueLogOnData sends the first round itself, so the first repeat is put half a second ahead
    // to leave time for the echoes.
    u.nextResendTime = SimTime() + handOverInterval;
    if (u.name != wanted) {
        messages.Addf("User name %s is in use; the user logs on as %s.", wanted.c_str(), u.name.c_str());
        const std::string notice = "Your user name is in use; you are logged on as " + u.name + ".";
        SendTextMessage(user, notice.c_str());
    }
    QueueLogOnData(user);
    // QueueLogOnData may disconnect the user when the field cannot be sent, so the result is read
    // from the slot and not assumed.
    return IsUserLoggedOn(user);
}

// Steps 5 to 10 of the log-on: everything the user must hold before it may fly, each part
// kept pending until the user acknowledges it.
void WzSocketServer::QueueLogOnData(int user)
{
    WzNetworkUser &u = users[(size_t)user];
    WriteQueue(user);
    SendVersionNotify(user);
    SendUseMissile(user, cfg.useMissile);
    SendUseUnguidedWeapon(user, cfg.useUnguidedWeapon);
    SendControlShowUserName(user, cfg.controlShowUserName);

    // Each line is stored exactly as it is sent, because the read-back is matched by equal text. A
    // limit of 304.8 gives "RADARALTI 304.80m".
    std::vector<std::string> lines;
    if (cfg.sendRadarAltitude == KXTRUE && sim != nullptr) {
        char line[64];
        snprintf(line, sizeof(line), "RADARALTI %.2lfm", sim->GetConfig().radarAltitudeLimit);
        lines.push_back(line);
    }
    if (cfg.disableThirdAirplaneView == KXTRUE) {
        lines.push_back("NOEXAIRVW TRUE");
    }
    for (const std::string &line : lines) {
        u.pendingConfig.push_back(line);
        SendConfigString(user, line.c_str());
    }
    messages.Addf("User %s logged on.", u.name.c_str());

    KxString fieldName;
    WzNetworkFldToSend field;
    if (sim != nullptr && sim->GetLoadedField(fieldName, field.pos, field.att) == KXOK) {
        field.name = fieldName.Txt();
        // The field is put on the pending list before the first send, so the hand-over repeats it
        // until its echo arrives. A failed send ends the log-on here, before the airplane and
        // object lists are filled.
        u.pendingField.push_back(field);
        if (SendLoadField(user, field.name.c_str(), KXFALSE, field.pos, field.att) != KXTRUE) {
            messages.Add("Failed to send field list.");
            DisconnectUser(user);
            return;
        }
    }
    if (const WzWorld *world = World()) {
        // The walk ends at the first null template name. All names become pending, but the call
        // below sends at most 32; later ones move up as echoes erase those in front.
        for (int i = 0; const char *type = world->GetAirplaneTemplateName(i); ++i) {
            u.pendingAirType.push_back(type);
        }
    }
    SendAirplaneList(user, mostPerPass);
    if (sim != nullptr) {
        // Living objects are only noted by key here. ResendObjects sends them after the log-on is
        // complete, and looks each key up again because the object may have died by then.
        for (const WzGround *gnd = sim->FindNextGround(nullptr); gnd != nullptr; gnd = sim->FindNextGround(gnd)) {
            if (gnd->IsAlive() == KXTRUE) {
                WzNetAddKey(u.pendingAddGround, gnd->SearchKey());
            }
        }
        for (const WzAirplane *air = sim->FindNextAirplane(nullptr); air != nullptr; air = sim->FindNextAirplane(air)) {
            if (air->IsAlive() == KXTRUE) {
                WzNetAddKey(u.pendingAddAir, air->SearchKey());
            }
        }
    }
}

KXBOOL WzSocketServer::SendVersionNotify(int user)
{
    // A client too old for the command gets nothing and still counts as success; only a slot out
    // of range gives KXFALSE.
    if (!InRange(user) || users[(size_t)user].version < WZNET_VERSION_VERSIONNOTIFY) {
        return InRange(user) ? KXTRUE : KXFALSE;
    }
    WzNetPayload p;
    WzNetEncodeVersionNotify(p, WZNET_VERSION);
    return SendPacket(user, p);
}

KXBOOL WzSocketServer::SendError(int user, int errorCode)
{
    WzNetPayload p;
    WzNetEncodeError(p, errorCode);
    return SendPacket(user, p);
}

// An error reported by a client is only written to the message log; the connection and the
// hand-over go on unchanged.
KXBOOL WzSocketServer::ReceiveError(int user, int errorCode)
{
    messages.Add(WzNetErrorMessage(errorCode, true, user).c_str());
    return KXTRUE;
}

KXBOOL WzSocketServer::SendLogOnComplete(int user)
{
    WzNetPayload p;
    WzNetEncodeCode(p, WZNETCMD_LOGON);
    // The code goes out up to three times, with the queue written after the first and second. The
    // state is tested again before each copy because the user may be gone after a write; the third
    // copy stays in the queue.
    for (int i = 0; i < 3 && IsUserLoggedOn(user) == KXTRUE; ++i) {
        SendPacket(user, p);
        if (i < 2) {
            WriteQueue(user);
        }
    }
    return KXTRUE;
}

KXBOOL WzSocketServer::SendLoadField(int user, const char *fieldName, KXBOOL loadGround, const KxVec3 &pos, const KxAtt3 &att)
{
    WzNetLoadField field;
    field.name = fieldName != nullptr ? fieldName : "";
    field.loadGround = loadGround == KXTRUE ? 1 : 0;
    // The order h, p, b is the one OnLoadFieldReadBack compares against, so the two must change
    // together.
    const double angle[3] = {att.h(), att.p(), att.b()};
    for (int i = 0; i < 3; ++i) {
        field.pos[i] = (float)pos[i];
        field.att[i] = (float)angle[i];
    }
    WzNetPayload p;
    WzNetEncodeLoadField(p, field);
    return SendPacket(user, p);
}

KXBOOL WzSocketServer::SendAirplaneList(int user, int mostNames)
{
    if (IsUserLoggedOn(user) != KXTRUE) {
        return KXFALSE;
    }
    const WzNetworkUser &u = users[(size_t)user];
    if (u.pendingAirType.empty()) {
        return KXTRUE;
    }
    WzNetPayload p;
    // The list starts at entry 0 each time. Acknowledged names have been erased by then, so a
    // repeat begins with the first name still missing. A negative limit counts as 0.
    WzNetEncodeAirplaneList(p, u.pendingAirType, 0, (size_t)std::max(mostNames, 0));
    return SendPacket(user, p);
}

KXBOOL WzSocketServer::SendUseMissile(int user, KXBOOL allowed)
{
    WzNetPayload p;
    WzNetEncodeSetting(p, WZNETCMD_USEMISSILE, allowed == KXTRUE ? 1 : 0);
    return SendPacket(user, p);
}

// Users older than the command get a text in its place when the weapons are forbidden.
KXBOOL WzSocketServer::SendUseUnguidedWeapon(int user, KXBOOL allowed)
{
    if (!InRange(user)) {
        return KXFALSE;
    }
    const uint32_t version = users[(size_t)user].version;
    if (version >= WZNET_VERSION_UNGUIDED) {
        WzNetPayload p;
        WzNetEncodeSetting(p, WZNETCMD_USEUNGUIDEDWEAPON, allowed == KXTRUE ? 1 : 0);
        return SendPacket(user, p);
    }
    // Clients between the two versions get the text only when the weapons are forbidden. Still
    // older ones get nothing, and the call reports success.
    if (version >= WZNET_VERSION_COLORS && allowed != KXTRUE) {
        return SendTextMessage(user, "Unguided weapons are not allowed on this server.");
    }
    return KXTRUE;
}

KXBOOL WzSocketServer::SendControlShowUserName(int user, int setting)
{
    WzNetPayload p;
    WzNetEncodeSetting(p, WZNETCMD_CTRLSHOWUSERNAME, setting);
    return SendPacket(user, p);
}

KXBOOL WzSocketServer::SendPrepare(int user)
{
    return SendCode(user, WZNETCMD_PREPARESIMULATION);
}

KXBOOL WzSocketServer::SendReadBack(int user, int kind, uint32_t key)
{
    WzNetPayload p;
    WzNetEncodeReadBack(p, kind, key);
    return SendPacket(user, p);
}

// The hand-over ------------------------------------------------------------------------------

void WzSocketServer::CheckAndSendPendingData(int user, double simTime, double interval)
{
    if (IsUserLoggedOn(user) != KXTRUE) {
        return;
    }
    WzNetworkUser &u = users[(size_t)user];
    if (simTime <= u.nextResendTime) {
        return;
    }
    // The caller's interval sets the wait after this step. A step at 10.0 s from CheckPendingUser
    // allows the next after 10.5 s; an echo at 10.2 s sends nothing, while one at 10.6 s sends the
    // next stage and sets 12.1 s.
    u.nextResendTime = simTime + interval;
    if (!u.pendingConfig.empty()) {
        for (size_t i = 0; i < u.pendingConfig.size() && i < (size_t)mostPerPass; ++i) {
            SendConfigString(user, u.pendingConfig[i].c_str());
        }
    } else if (!u.pendingField.empty()) {
        for (size_t i = 0; i < u.pendingField.size() && i < 8; ++i) {
            const WzNetworkFldToSend &field = u.pendingField[i];
            SendLoadField(user, field.name.c_str(), KXFALSE, field.pos, field.att);
        }
    } else if (!u.pendingAirType.empty()) {
        SendAirplaneList(user, mostPerPass);
    } else if (!u.useMissileAck) {
        SendUseMissile(user, cfg.useMissile);
    } else if (!u.useUnguidedAck) {
        SendUseUnguidedWeapon(user, cfg.useUnguidedWeapon);
    } else if (!u.showUserNameAck) {
        SendControlShowUserName(user, cfg.controlShowUserName);
    } else if (!u.environmentAck) {
        // A prepare read-back that comes early sets its flag but completes nothing, because this
        // test is reached only when the stages above are done.
        SendEnvironment(user);
    } else if (u.prepareAck) {
        CompleteLogOn(user);
    } else {
        SendPrepare(user);
    }
}

KXBOOL WzSocketServer::CompleteLogOn(int user)
{
    WzNetworkUser &u = users[(size_t)user];
    // The state test makes completion happen once per log-on, so the texts and the welcome message
    // are not repeated.
    if (u.state != WZNETUSER_LOGGINGON) {
        return KXFALSE;
    }
    u.state = WZNETUSER_LOGGEDON;
    messages.Addf("User %s log-on process completed.", u.name.c_str());
    SendTextMessage(user, "** Log-on process completed **");
    SendLogOnComplete(user);
    if (cfg.sendWelcomeMessage == KXTRUE && !welcomeMessage.empty()) {
        SendTextMessage(user, welcomeMessage.c_str());
    }
    return KXTRUE;
}

void WzSocketServer::CheckPendingUser(double simTime)
{
    simNow = simTime;
    // The log-on limit is measured with clock.Now(), while the resend steps use simTime; the two
    // must not be mixed.
    const double now = clock.Now();
    // One cache serves the whole pass, so users who are sent the same airplane share the entry
    // under its key.
    PassLineCache lines;
    for (int user = 0; user < GetSlotsInUse(); ++user) {
        WzNetworkUser &u = users[(size_t)user];
        if (u.state != WZNETUSER_LOGGEDON) {
            DropUnfinishedLogOn(user, now);
        }
        // The state is read again here and not in an else branch, because DropUnfinishedLogOn may
        // just have closed the connection.
        if (u.state == WZNETUSER_LOGGINGON) {
            CheckAndSendPendingData(user, simTime, handOverInterval);
        } else if (u.state == WZNETUSER_LOGGEDON) {
            ResendObjects(user, simTime, lines);
        }
    }
}

double WzSocketServer::LogOnLimit(void) const
{
    // Zero or a negative setting falls back to logOnSeconds.
    return cfg.logOnTimeOut > 0 ? (double)cfg.logOnTimeOut : logOnSeconds;
}

// A connection that stays silent, or that logs on and never answers the hand-over, would
// hold its slot for ever; past the limit it gets the time-out text and is closed.
void WzSocketServer::DropUnfinishedLogOn(int user, double now)
{
    // The time runs from the connection, not from the log-on request, so slow hand-overs count
    // too. With a limit of 60 and connectedAt at 100, the user is dropped from 160 on.
    if (IsClientActive(user) == KXTRUE && now - users[(size_t)user].connectedAt >= LogOnLimit()) {
        messages.Addf("User %d (%s) disconnected due to time out.\n", user, AddressOf(user).c_str());
        CloseWithText(user, "Connection Timed Out.\n");
    }
}

// The periodic check of a logged-on user: objects not read back (ground objects first), then
// removals, then a join approval; each walk sends at most mostPerPass entries.
void WzSocketServer::ResendObjects(int user, double simTime, PassLineCache &lines)
{
    WzNetworkUser &u = users[(size_t)user];
    const size_t pending = u.pendingAddAir.size() + u.pendingAddGround.size();
    // Ten or more waiting objects are repeated every 0.5 s, nine or fewer every 1.5 s.
    const double interval = pending > 9 ? handOverInterval : echoInterval;
    if (simTime <= u.nextResendTime) {
        return;
    }
    u.nextResendTime = simTime + interval;
    if (pending > 0 && sim != nullptr) {
        for (size_t i = 0; i < u.pendingAddGround.size() && i < (size_t)mostPerPass && IsUserLoggedOn(user) == KXTRUE;) {
            const WzGround *gnd = sim->FindGround(u.pendingAddGround[i]);
            if (gnd == nullptr || gnd->IsAlive() != KXTRUE) {
                // A dead or missing object is overwritten by the last key, and i stays put so that
                // the moved key is examined next. Dropped keys do not count towards the 32 sent.
                u.pendingAddGround[i] = u.pendingAddGround.back();
                u.pendingAddGround.pop_back();
                continue;
            }
            SendAddGround(user, u.pendingAddGround[i++], 1);
        }
        // As long as one ground object is unacknowledged, the pass ends here and airplanes wait.
        if (!u.pendingAddGround.empty()) {
            RotatePass(u.pendingAddGround);
            return;
        }
        for (size_t i = 0; i < u.pendingAddAir.size() && i < (size_t)mostPerPass && IsUserLoggedOn(user) == KXTRUE;) {
            WzAirplane *air = sim->FindAirplane(u.pendingAddAir[i]);
            if (air == nullptr || air->IsAlive() != KXTRUE) {
                u.pendingAddAir[i] = u.pendingAddAir.back();
                u.pendingAddAir.pop_back();
                continue;
            }
            // The user's own airplane is announced with different arguments and followed by its
            // state at once; other airplanes get the announcement alone.
            const bool own = air == u.air;
            const uint32_t key = u.pendingAddAir[i++];
            SendAddAirplane(user, key, own ? 0 : 1, own ? KXTRUE : KXFALSE, lines[key]);
            if (own) {
                SendAirplaneState(user, *air);
            }
        }
        RotatePass(u.pendingAddAir);
    } else if (!u.pendingRemoveAir.empty() || !u.pendingRemoveGround.empty()) {
        for (size_t i = 0; i < u.pendingRemoveAir.size() && i < (size_t)mostPerPass; ++i) {
            SendRemoveAirplane(user, u.pendingRemoveAir[i], KXFALSE);
        }
        for (size_t i = 0; i < u.pendingRemoveGround.size() && i < (size_t)mostPerPass; ++i) {
            SendRemoveGround(user, u.pendingRemoveGround[i], KXFALSE);
        }
    } else if (u.joinState == 2) {
        SendJoinApproval(user);
    }
}

void WzSocketServer::DisconnectInactiveUser(double frameTime)
{
    // The cap keeps a long frame from jumping over a warning. At 58 s, a frame of 25 s counts as
    // 10, which gives 68 and so the first warning, and the counter is then set to 60.1.
    const double step = frameTime > 10.0 ? 10.0 : frameTime;
    for (int user = 0; user < GetSlotsInUse(); ++user) {
        WzNetworkUser &u = users[(size_t)user];
        if (u.state == WZNETUSER_NOTLOGGEDON) {
            continue;
        }
        const double t = u.inactivityTime;
        u.inactivityTime = t + step;
        if (t < 60.0 && t + step >= 60.0) {
            // A value just past the threshold keeps this branch from matching again in the next
            // frame.
            u.inactivityTime = 60.1;
            SendTextMessage(user, "No activity for 60 seconds.");
            SendTextMessage(user, "Please do something, or you will be disconnected in 120 seconds.");
        } else if (t < 120.0 && t + step >= 120.0) {
            u.inactivityTime = 120.1;
            SendTextMessage(user, "No activity for 120 seconds.");
            SendTextMessage(user, "Please do something, or you will be disconnected in 60 seconds.");
        } else if (t + step > 180.0) {
            messages.Addf("User #%d (%s) has been disconnected due to no activity.", user, AddressOf(user).c_str());
            u.inactivityTime = 0.0;
            DisconnectUser(user);
            continue;
        } else {
            continue;
        }
        // Only the two warning branches get here, since the others continue.
        if (IsUserLoggedOn(user) == KXTRUE && u.version > WZNET_VERSION_SHOWUSERNAME) {
            SendControlShowUserName(user, cfg.controlShowUserName);
        }
    }
}

// Echoes and read-backs of the hand-over -----------------------------------------------------

KXBOOL WzSocketServer::OnLoadFieldReadBack(int user, const unsigned char *payload, uint32_t length)
{
    WzNetLoadField echo;
    if (const char *reason = WzNetDecodeLoadField(echo, payload, length)) {
        return Malformed(user, WZNETCMD_LOADFIELD, length, reason);
    }
    std::vector<WzNetworkFldToSend> &fields = users[(size_t)user].pendingField;
    for (size_t i = 0; i < fields.size(); ++i) {
        const WzNetworkFldToSend &f = fields[i];
        const KxVec3 d(f.pos.x - echo.pos[0], f.pos.y - echo.pos[1], f.pos.z - echo.pos[2]);
        // The position went out as floats, so the echo is matched within a tolerance; the squared
        // distance is compared with the squared tolerance, which needs no root. An echo that
        // matches no entry leaves the field pending.
        if (f.name == echo.name && d.x * d.x + d.y * d.y + d.z * d.z < KxTolerance * KxTolerance && SameAngle(f.att.h(), echo.att[0]) &&
            SameAngle(f.att.p(), echo.att[1]) && SameAngle(f.att.b(), echo.att[2])) {
            fields.erase(fields.begin() + (long)i);
            break;
        }
    }
    CheckAndSendPendingData(user, SimTime(), echoInterval);
    return KXTRUE;
}

KXBOOL WzSocketServer::OnListReadBack(int user, const unsigned char *payload, uint32_t length)
{
    std::vector<std::string> names;
    if (const char *reason = WzNetDecodeAirplaneList(names, payload, length)) {
        return Malformed(user, WZNETCMD_AIRPLANELIST, length, reason);
    }
    // Only a list whose byte at offset 4 is 1 acknowledges names. The byte is read after the
    // decoder has accepted the payload; other lists return KXTRUE and change nothing.
    if (payload[4] == 1) {
        std::vector<std::string> &pending = users[(size_t)user].pendingAirType;
        for (const std::string &name : names) {
            pending.erase(std::remove(pending.begin(), pending.end(), name), pending.end());
        }
        CheckAndSendPendingData(user, SimTime(), echoInterval);
    }
    return KXTRUE;
}

KXBOOL WzSocketServer::OnReadBack(int user, const unsigned char *payload, uint32_t length)
{
    WzNetReadBack readBack;
    if (const char *reason = WzNetDecodeReadBack(readBack, payload, length)) {
        return Malformed(user, WZNETCMD_READBACK, length, reason);
    }
    WzNetworkUser &u = users[(size_t)user];
    switch (readBack.kind) {
    case WZNETREADBACK_ADDAIRPLANE:
        if (u.pendingAddAir.empty()) {
            return KXTRUE;
        }
        WzNetDropKey(u.pendingAddAir, readBack.key);
        // The read-back of the user's own airplane moves joinState from 1 to 2 and sends the
        // approval. ResendObjects repeats it while the state is 2, and the approval's read-back
        // sets 0.
        if (u.joinState == 1 && u.air != nullptr && u.air->SearchKey() == readBack.key) {
            SendJoinApproval(user);
            u.joinState = 2;
        }
        return KXTRUE;
    case WZNETREADBACK_ADDGROUND:
        WzNetDropKey(u.pendingAddGround, readBack.key);
        return KXTRUE;
    case WZNETREADBACK_REMOVEAIRPLANE:
        WzNetDropKey(u.pendingRemoveAir, readBack.key);
        return KXTRUE;
    case WZNETREADBACK_REMOVEGROUND:
        WzNetDropKey(u.pendingRemoveGround, readBack.key);
        return KXTRUE;
    // This and the other flag read-backs send nothing themselves; the next due step of
    // CheckPendingUser sees the flag and goes on to the following stage.
    case WZNETREADBACK_ENVIRONMENT:
        u.environmentAck = true;
        return KXTRUE;
    case WZNETREADBACK_JOINAPPROVAL:
        u.joinState = 0;
        return KXTRUE;
    case WZNETREADBACK_PREPARE:
        u.prepareAck = true;
        return KXTRUE;
    case WZNETREADBACK_USEMISSILE:
        u.useMissileAck = true;
        return KXTRUE;
    case WZNETREADBACK_USEUNGUIDEDWEAPON:
        u.useUnguidedAck = true;
        return KXTRUE;
    case WZNETREADBACK_CTRLSHOWUSERNAME:
        u.showUserNameAck = true;
        return KXTRUE;
    default:
        return Malformed(user, WZNETCMD_READBACK, length, "a read-back kind the server does not take");
    }
}
