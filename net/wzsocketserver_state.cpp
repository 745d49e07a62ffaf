// The server's handlers of what users send while flying: the states, smoke colours, command
// lines and turrets of the airplanes they fly, their removals, the requests to send an object
// again, the state query and the side window. A user acts only on the airplane it flies (or,
// for a removal, one its joins made); what it sends about the server's ground objects is read
// back where a read-back is due and changes nothing.

#include <cstdio>
#include <cstring>

#include "base/kxprintf.h"
#include "net/wznetairplanestate.h"
#include "net/wzsocketserver.h"
#include "sim/wzsimulation.h"
#include "world/wzairplane.h"
#include "world/wzground.h"

namespace {

// A line a client may send for its own airplane: the smoke colour and the smoke oil.
bool IsClientAirCommand(const std::string &line)
{
    for (const char *word : {"SMOKECOL", "SMOKEOIL"}) {
        const size_t n = strlen(word);
        if (line.compare(0, n, word) == 0 && (line.size() == n || line[n] == ' ')) {
            return true;
        }
    }
    return false;
}

}  // namespace

WzAirplane *WzSocketServer::FlownAirplane(int user, uint32_t key) const
{
    WzAirplane *air = users[(size_t)user].air;
    return air != nullptr && air->SearchKey() == key ? air : nullptr;
}

bool WzSocketServer::JoinedBy(int user, const WzExistence *obj) const
{
    return obj != nullptr && obj->IsAirplane() == KXTRUE && WzNetHasKey(users[(size_t)user].joinedAir, obj->SearchKey());
}

KXBOOL WzSocketServer::OnAirplaneState(int user, const unsigned char *payload, uint32_t length)
{
    const uint32_t key = WzNetStateKey(payload, length);
    WzNetReceivedAirplaneState received;
    if (received.Decode(payload, length, SimTime()) != KXTRUE) {
        return Malformed(user, WZNETCMD_AIRPLANESTATE, length, "shorter than its form, or a number that is not finite");
    }
    WzAirplane *air = FlownAirplane(user, key);
    if (air == nullptr) {
        return Refuse(user, "state of an airplane the user does not fly");
    }
    if (air->netLastAlive != KXTRUE) {
        return KXFALSE;
    }
    WzNetTakeReceivedState(*air, received);
    return KXTRUE;
}

void WzSocketServer::ApplyReceivedStates(void)
{
    for (WzNetworkUser &u : users) {
        if (u.state != WZNETUSER_NOTLOGGEDON && u.air != nullptr) {
            const KXBOOL activeBefore = u.air->Prop().IsActive();
            WzNetApplyReceivedState(*u.air);
            if (activeBefore == KXTRUE && u.air->Prop().IsActive() != KXTRUE) {
                const WZFLIGHTSTATE state = u.air->Prop().GetFlightState();
                ScoreLostKill(*u.air, state == WZDEADSPIN || state == WZDEADFLATSPIN || (state == WZDEAD && u.air->Prop().GetDamageTolerance() <= 0));
            }
        }
    }
}

KXBOOL WzSocketServer::OnSmokeColor(int user, const unsigned char *payload, uint32_t length)
{
    WzNetSmokeColor color;
    if (const char *reason = WzNetDecodeSmokeColor(color, payload, length)) {
        return Malformed(user, WZNETCMD_SMOKECOLOR, length, reason);
    }
    WzAirplane *air = FlownAirplane(user, color.key);
    if (air == nullptr) {
        return Refuse(user, "smoke colour of an airplane the user does not fly");
    }
    char line[64];
    snprintf(line, sizeof(line), "SMOKECOL %u %u %u %u", color.generator, color.r, color.g, color.b);
    air->SendCommand(line);
    return ForwardPacket(user, length, payload);
}

KXBOOL WzSocketServer::OnAirCmd(int user, const unsigned char *payload, uint32_t length)
{
    WzNetObjectLine cmd;
    if (const char *reason = WzNetDecodeObjectLine(cmd, payload, length)) {
        return Malformed(user, WZNETCMD_AIRCMD, length, reason);
    }
    WzAirplane *air = FlownAirplane(user, cmd.key);
    if (air == nullptr) {
        return Refuse(user, "command line for an airplane the user does not fly");
    }
    if (!IsClientAirCommand(cmd.line)) {
        return Refuse(user, "airplane command other than SMOKECOL and SMOKEOIL");
    }
    air->SendCommand(cmd.line.c_str());
    return ForwardPacket(user, length, payload);
}

KXBOOL WzSocketServer::OnAirTurretState(int user, const unsigned char *payload, uint32_t length)
{
    uint32_t key = 0;
    if (const char *reason = WzNetDecodeObjectKey(key, payload, length)) {
        return Malformed(user, WZNETCMD_AIRTURRETSTATE, length, reason);
    }
    WzAirplane *air = FlownAirplane(user, key);
    if (air == nullptr) {
        return Refuse(user, "turret state of an airplane the user does not fly");
    }
    return air->Prop().DecodeTurretState(payload, length) == KXOK ? KXTRUE : KXFALSE;
}

KXBOOL WzSocketServer::OnRemoveAirplane(int user, const unsigned char *payload, uint32_t length)
{
    WzNetUnjoin removal;  // the removal has the unjoin's layout: key and flag
    if (const char *reason = WzNetDecodeUnjoin(removal, payload, length)) {
        return Malformed(user, WZNETCMD_REMOVEAIRPLANE, length, reason);
    }
    SendReadBack(user, WZNETREADBACK_REMOVEAIRPLANE, removal.key);
    if (!WzNetHasKey(users[(size_t)user].joinedAir, removal.key)) {
        return Refuse(user, "removal of an airplane the user's joins did not make");
    }
    WzAirplane *air = sim != nullptr ? sim->FindAirplane(removal.key) : nullptr;
    if (air == nullptr) {
        return KXFALSE;
    }
    if (air->Prop().IsActive() == KXTRUE) {
        ScoreLostKill(*air, false);
    }
    air->Prop().SetFlightState(WZDEAD, WZDIEDOF_NULL);
    air->netLastAlive = KXFALSE;
    return ForwardPacket(user, length, payload);
}

// The ground objects are the server's: a client's removal is read back and changes nothing,
// its ground states, ground turret states and ground command lines are taken and dropped.
KXBOOL WzSocketServer::OnRemoveGround(int user, const unsigned char *payload, uint32_t length)
{
    WzNetUnjoin removal;
    if (const char *reason = WzNetDecodeUnjoin(removal, payload, length)) {
        return Malformed(user, WZNETCMD_REMOVEGROUND, length, reason);
    }
    return SendReadBack(user, WZNETREADBACK_REMOVEGROUND, removal.key);
}

KXBOOL WzSocketServer::OnGroundObjectCommand(int user, const unsigned char *payload, uint32_t length)
{
    uint32_t key = 0;
    if (const char *reason = WzNetDecodeObjectKey(key, payload, length)) {
        return Malformed(user, WzNetPayloadCode(payload, length), length, reason);
    }
    return KXFALSE;
}

KXBOOL WzSocketServer::OnResendAirRequest(int user, const unsigned char *payload, uint32_t length)
{
    uint32_t key = 0;
    if (const char *reason = WzNetDecodeObjectKey(key, payload, length)) {
        return Malformed(user, WZNETCMD_RESENDAIRREQUEST, length, reason);
    }
    const WzAirplane *air = sim != nullptr ? sim->FindAirplane(key) : nullptr;
    if (air == nullptr || air->Prop().IsActive() != KXTRUE) {
        return KXTRUE;
    }
    const bool own = air == users[(size_t)user].air;
    return SendAddAirplane(user, key, own ? 0 : 1, own ? KXTRUE : KXFALSE);
}

KXBOOL WzSocketServer::OnResendGndRequest(int user, const unsigned char *payload, uint32_t length)
{
    uint32_t key = 0;
    if (const char *reason = WzNetDecodeObjectKey(key, payload, length)) {
        return Malformed(user, WZNETCMD_RESENDGNDREQUEST, length, reason);
    }
    const WzGround *gnd = sim != nullptr ? sim->FindGround(key) : nullptr;
    if (gnd == nullptr || gnd->IsAlive() != KXTRUE) {
        return KXTRUE;
    }
    return SendAddGround(user, key, 1);
}

// The full state of each listed airplane, so that the asking client takes it without
// extrapolation; keys that name no airplane are passed over.
KXBOOL WzSocketServer::OnQueryAirState(int user, const unsigned char *payload, uint32_t length)
{
    std::vector<uint32_t> keys;
    if (const char *reason = WzNetDecodeQueryAirState(keys, payload, length)) {
        return Malformed(user, WZNETCMD_QUERYAIRSTATE, length, reason);
    }
    KxPrintf("ReceiveQueryAirState\n");
    for (uint32_t key : keys) {
        if (const WzAirplane *air = sim != nullptr ? sim->FindAirplane(key) : nullptr) {
            KxPrintf("Sending: %d %s\n", (int)key, WzNetPrintable(air->GetName()).c_str());
            SendAirplaneState(user, *air);
        }
    }
    return KXTRUE;
}

KXBOOL WzSocketServer::OnRequestToBeSideWindow(int user, const unsigned char *payload, uint32_t length)
{
    WzNetSideWindow view;
    if (const char *reason = WzNetDecodeSideWindowRequest(view, payload, length)) {
        return Malformed(user, WZNETCMD_REQUESTTOBESIDEWINDOW, length, reason);
    }
    if (playerAir == nullptr) {
        return SendError(user, WZNETERROR_REJECTED);
    }
    view.key = playerAir->SearchKey();
    WzNetPayload p;
    WzNetEncodeAssignSideWindow(p, view);
    return SendPacket(user, p);
}
