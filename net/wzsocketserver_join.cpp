#include <array>
#include <cstring>
#include <string>

#include "app/wzconsole.h"
#include "base/kxpacketwriter.h"
#include "net/wznetstatepass.h"
#include "net/wzsocketserver.h"
#include "sim/wzflightcollision.h"
#include "sim/wzflightmessages.h"
#include "sim/wzflightusercontrol.h"
#include "sim/wzsimulation.h"
#include "sim/wzstartposinfo.h"
#include "sim/wzworld.h"
#include "world/wzairplane.h"
#include "world/wzairplanetemplate.h"
#include "world/wzground.h"

namespace {

// A joined airplane placed at its start position, standing still when that is on a carrier,
// and set down on the ground or deck below it by a move of no time, as a flight's preparation
// does: a start position on the ground gives the height of the ground itself, so that the
// airplane would otherwise touch it with its body and crash at the next step. Only the joining
// airplane moves: a user's join leaves every other object of the flight as it was.
void SettleJoinedAirplane(WzWorld &world, WzAirplane &air, const std::string &startPos)
{
    world.SettleAirplane(&air, startPos.c_str());
    if (strstr(startPos.c_str(), "CARRIER") != nullptr) {
        air.SendCommand("INITSPED 0kt");
    }
    if (WzSimulation *sim = world.GetSimulation()) {
        sim->SimMoveAirplane(air, 0.0);
    }
}

// The smoke-oil and fuel commands of a join request, as the airplane takes them.
std::array<std::string, 2> JoinOilAndFuelCommands(const WzNetJoinRequest &request)
{
    char fuel[64];
    snprintf(fuel, sizeof(fuel), "INITFUEL %d%%", request.fuelPercent);
    return {request.smokeOil ? "SMOKEOIL 100.0kg" : "SMOKEOIL 0.0kg", fuel};
}

// The add-object command of an airplane (kind 0) or ground object (kind 1), the name form
// when the object has a name.
void EncodeAddObject(WzNetPayload &out, const WzExistence &obj, int kind, int netType, uint32_t flags, uint32_t objFlags, int airClass, int category)
{
    const WzVehicleProperty &prop = obj.CommonProp();
    KxVec3 pos = obj.GetPosition();
    if (kind == 0 && prop.IsOnCarrier() == KXTRUE) {
        pos.y += 0.3;
    }
    const KxAtt3 &att = obj.GetAttitude();
    const bool named = obj.GetName()[0] != 0;
    KxPacketWriter w(out.bytes, named ? 176 : (kind == 0 ? 128 : 120));
    w.Put32(WZNETCMD_ADDOBJECT);
    w.Put16((unsigned int)kind);
    w.Put16((unsigned int)netType);
    w.Put32(obj.SearchKey());
    w.Put16((unsigned int)obj.GetIff());
    w.Put16(0);
    for (int i = 0; i < 3; ++i) {
        w.PutFloat((float)pos[i]);
    }
    w.PutFloat((float)att.h());
    w.PutFloat((float)att.p());
    w.PutFloat((float)att.b());
    w.PutString(std::string(prop.GetIdentifier()).substr(0, 31).c_str(), 32);
    w.PutString(std::string(prop.GetSubstIdName()).substr(0, 31).c_str(), 32);
    w.Put32((uint32_t)obj.kvnId);
    w.Put32(objFlags);
    w.Put32(flags);
    w.PutFloat((float)prop.GetOutsideRadius());
    if (kind == 0 || named) {
        w.Put16((unsigned int)airClass);
        w.Put16((unsigned int)category);
        w.Put32(0);
    }
    if (named) {
        w.PutString(std::string(obj.GetName()).substr(0, 47).c_str(), 48);
    }
    out.length = (uint32_t)w.GetLength();
}

}  // namespace

KXBOOL WzSocketServer::SendCode(int user, uint32_t code)
{
    WzNetPayload p;
    WzNetEncodeCode(p, code);
    return SendPacket(user, p);
}

KXBOOL WzSocketServer::SendJoinApproval(int user)
{
    return SendCode(user, WZNETCMD_JOINAPPROVAL);
}

KXBOOL WzSocketServer::SendReject(int user)
{
    return SendCode(user, WZNETCMD_REJECTJOIN);
}

KXBOOL WzSocketServer::SendForceJoin(int user)
{
    return SendCode(user, WZNETCMD_FORCEJOIN);
}

KXBOOL WzSocketServer::SendTestPacket(int user)
{
    return SendCode(user, WZNETCMD_TESTPACKET);
}

KXBOOL WzSocketServer::BroadcastForceJoin(void)
{
    WzNetPayload p;
    WzNetEncodeCode(p, WZNETCMD_FORCEJOIN);
    return BroadcastPacket(p, WZNET_VERSION_COLORS);
}

KXBOOL WzSocketServer::RejectJoin(int user, const char *text)
{
    SendReject(user);
    SendTextMessage(user, text);
    return KXFALSE;
}

// The start position's side, carrier and room; a start position the field lacks passes.
KXBOOL WzSocketServer::CheckStartPosition(int user, const WzNetJoinRequest &request)
{
    const std::string refusal = StartPositionRefusal(request);
    return refusal.empty() ? KXTRUE : RejectJoin(user, refusal.c_str());
}

// The start position's checks, each a refusal's text or empty when it passes; a start
// position the field lacks passes them all.
std::string WzSocketServer::SideRefusal(const WzStartPosInfo &info, const WzNetJoinRequest &request) const
{
    if (info.iff == WzStartPosInfo::ANY_IFF || info.iff == request.iff) {
        return "";
    }
    char text[256];
    snprintf(text, sizeof(text), "** You need to select IFF %d to start from %s **", info.iff + 1, request.startPos.c_str());
    return text;
}

bool WzSocketServer::CarrierLost(const WzStartPosInfo &info) const
{
    if (info.onCarrier == 0) {
        return false;
    }
    const WzGround *carrier = sim->FindGroundByTag(info.carrierTag.Txt());
    return carrier == nullptr || carrier->IsAlive() != KXTRUE;
}

bool WzSocketServer::StartPositionTaken(const WzStartPosInfo &info, const WzNetJoinRequest &request) const
{
    const WzAirplaneTemplate *tmpl = World()->GetAirplaneTemplate(request.airplane.c_str());
    const WzVisualSrf *shape = tmpl != nullptr ? tmpl->GetCollisionSrf() : nullptr;
    KxVec3 pos;
    KxAtt3 att;
    return shape != nullptr && info.InterpretPosition(pos, att) == KXTRUE && sim->GetCollision().SimTestCollision(*shape, pos, att) == KXTRUE;
}

// A user's join: the side first, then the carrier, then the room.
std::string WzSocketServer::StartPositionRefusal(const WzNetJoinRequest &request) const
{
    WzStartPosInfo info;
    if (World()->GetStartPositionInfo(info, request.startPos.c_str()) != KXTRUE) {
        return "";
    }
    const std::string side = SideRefusal(info, request);
    if (!side.empty()) {
        return side;
    }
    if (CarrierLost(info)) {
        return "** The carrier you chose has been destroyed **";
    }
    return StartPositionTaken(info, request) ? "** An airplane is already taking the start position. **" : "";
}

// The server's own join: the carrier first, then the side, then the room.
std::string WzSocketServer::ServerStartPositionRefusal(const WzNetJoinRequest &request) const
{
    WzStartPosInfo info;
    if (World()->GetStartPositionInfo(info, request.startPos.c_str()) != KXTRUE) {
        return "";
    }
    if (CarrierLost(info)) {
        return "** The aircraft carrier you chose has been destroyed. **";
    }
    const std::string side = SideRefusal(info, request);
    if (!side.empty()) {
        return side;
    }
    return StartPositionTaken(info, request) ? "** An airplane is already taking the start position. **" : "";
}

// The joined airplane's fuel, smoke oil, side, start position, name and the weapons the
// server forbids taken out; the same for a user's airplane and the server's own.
void WzSocketServer::OutfitJoinedAirplane(WzAirplane &air, const WzNetJoinRequest &request, const std::string &name)
{
    if (request.hasFuelAndSmoke) {
        for (const std::string &line : JoinOilAndFuelCommands(request)) {
            air.SendCommand(line.c_str());
        }
    }
    air.SetIff((WZIFF)request.iff);
    SettleJoinedAirplane(*World(), air, request.startPos);
    air.name.Set(name.c_str());
    UnloadForbiddenWeapons(air);
}

void WzSocketServer::UnloadForbiddenWeapons(WzAirplane &air) const
{
    if (cfg.useMissile != KXTRUE) {
        air.Prop().UnloadGuidedAAM();
        air.Prop().UnloadGuidedAGM();
    }
    if (cfg.useUnguidedWeapon != KXTRUE) {
        air.Prop().UnloadUnguidedWeapon();
    }
}

KXBOOL WzSocketServer::ReceiveJoinRequest(int user, const unsigned char *payload, uint32_t length)
{
    if (!InRange(user) || users[(size_t)user].state == WZNETUSER_NOTLOGGEDON) {
        return KXFALSE;
    }
    WzNetworkUser &u = users[(size_t)user];
    WzNetJoinRequest request;
    if (const char *reason = WzNetDecodeJoinRequest(request, payload, length)) {
        return Malformed(user, WZNETCMD_JOINREQUEST, length, reason);
    }
    if (u.state == WZNETUSER_LOGGINGON) {
        return RejectJoin(user, "** Not Ready to Join (Wait until log-on process completes) **");
    }
    SendReadBack(user, WZNETREADBACK_JOINREQUEST, 0);
    if (u.joinState != 0) {
        return KXTRUE;
    }
    if (u.air != nullptr && u.air->IsAlive() == KXTRUE) {
        return RejectJoin(user, "** You are already flying an airplane. **");
    }
    if (joinLocked == KXTRUE) {
        return RejectJoin(user, "** The server is currently not accepting join requests. **");
    }
    if (request.iff < 0 || request.iff > 3) {
        RejectJoin(user, "** The server cannot take that IFF. **");
        return Refuse(user, "join request with an IFF outside 0 to 3");
    }
    if (request.hasFuelAndSmoke && (request.fuelPercent < 0 || request.fuelPercent > 100)) {
        RejectJoin(user, "** The server cannot take that fuel. **");
        return Refuse(user, "join request with fuel outside 0 to 100 %");
    }
    if (World() == nullptr || CheckStartPosition(user, request) != KXTRUE) {
        return KXFALSE;
    }
    WzExistence *obj = World()->AddAirplane(request.airplane.c_str(), KXFALSE, 0);
    WzAirplane *air = obj != nullptr && obj->IsAirplane() == KXTRUE ? static_cast<WzAirplane *>(obj) : nullptr;
    if (air == nullptr) {
        messages.Addf("User %s requests unknown airplane %s.", u.name.c_str(), request.airplane.c_str());
        messages.Add("The request has been rejected.");
        SendReject(user);
        return KXFALSE;
    }
    OutfitJoinedAirplane(*air, request, u.name);
    air->netType = 1;
    AnnounceJoinedAirplane(user, *air);
    return KXTRUE;
}

// The server's own player joins: refusals before anything is made, then the airplane as the
// player's, outfitted, loaded with the chosen weapons, smoke oil and fuel, and sent to every
// user, followed by what it carries and its smoke oil and fuel. The airplane is loaded before
// it is sent, so that the state that goes with it carries its loading: a client applies that
// state after the commands of its frame and would otherwise take the weapons off again.
KXBOOL WzSocketServer::JoinServerUser(const WzNetJoinRequest &request, const std::vector<int> &loading)
{
    if (World() == nullptr) {
        return KXFALSE;
    }
    const std::string refusal = ServerStartPositionRefusal(request);
    if (!refusal.empty()) {
        wzConsole.Printf("%s\n", refusal.c_str());
        return KXFALSE;
    }
    WzExistence *obj = World()->AddAirplane(request.airplane.c_str(), KXTRUE, 0);
    WzAirplane *air = obj != nullptr && obj->IsAirplane() == KXTRUE ? static_cast<WzAirplane *>(obj) : nullptr;
    if (air == nullptr) {
        wzConsole.Printf("** Cannot add an airplane **\n");
        return KXFALSE;
    }
    iff = request.iff;
    air->SetIff((WZIFF)iff);
    air->name.Set(userName.c_str());
    WzNetSetChosenSmokeColors(*air, loading);
    if (cfg.notifyJoinLeave == KXTRUE) {
        BroadcastChatTextMessage(MakeTakeOffMessage(userName, *air).c_str());
    }
    if (cfg.recordWhenServerMode == KXTRUE) {
        sim->RecordPlayerChange(air);
    }
    if (cfg.disableRadarGunSight == KXTRUE) {
        air->SendCommand("GUNSIGHT FALSE");
    }
    SettleJoinedAirplane(*World(), *air, request.startPos);
    if (!loading.empty()) {
        air->AutoSendCommand((int)loading.size(), loading.data());
    }
    UnloadForbiddenWeapons(*air);
    const std::array<std::string, 2> oilAndFuel = JoinOilAndFuelCommands(request);
    for (const std::string &line : oilAndFuel) {
        air->SendCommand(line.c_str());
    }
    playerAir = air;
    BroadcastAddAirplane(air, 1);
    sim->GetUserControl().ReadControlBackFromAirplane(*air);
    KxArray<int, 64> carried;
    air->Prop().GetWeaponConfig(carried);
    BroadcastWeaponConfig(air->SearchKey(), (long)carried.GetN(), carried.GetArray());
    for (const std::string &line : oilAndFuel) {
        BroadcastAirCmd(air->SearchKey(), line.c_str());
    }
    return KXTRUE;
}

std::string WzSocketServer::MakeTakeOffMessage(const std::string &pilot, const WzAirplane &air)
{
    return pilot.substr(0, 32) + " took off (" + std::string(air.Prop().GetIdentifier()).substr(0, 32) + ")";
}

// Steps 12 to 14 of the join: the take-off notice, then the airplane on every client, the
// joining user's as its own.
void WzSocketServer::AnnounceJoinedAirplane(int user, WzAirplane &air)
{
    WzNetworkUser &u = users[(size_t)user];
    if (cfg.notifyJoinLeave == KXTRUE && air.GetName()[0] != 0) {
        const std::string notice = MakeTakeOffMessage(u.name, air);
        messages.Add(notice.c_str());
        sim->GetMessages().AddTimedMessage(notice.c_str());
        BroadcastChatTextMessage(notice.c_str());
    }
    u.air = &air;
    WzNetAddKey(u.joinedAir, air.SearchKey());
    AirplaneLineCache cache;
    for (int other = 0; other < maxUser; ++other) {
        if (users[(size_t)other].state != WZNETUSER_NOTLOGGEDON) {
            const bool own = other == user;
            SendAddAirplane(other, air.SearchKey(), own ? 0 : 1, own ? KXTRUE : KXFALSE, cache);
            SendAirplaneState(other, air);
        }
    }
    u.joinState = 1;
}

KXBOOL WzSocketServer::ReceivedResendJoinApproval(int user)
{
    WzAirplane *air = GetUserAirplane(user);
    if (air != nullptr && air->IsAlive() == KXTRUE) {
        SendAddAirplane(user, air->SearchKey(), 0, KXTRUE);
        SendAirplaneState(user, *air);
        SendJoinApproval(user);
    } else {
        SendReject(user);
    }
    return KXTRUE;
}

// After the user's slot was closed: every living airplane of its joins goes from every
// client, so that nothing it flew is left behind flying.
void WzSocketServer::RemoveJoinedAirplanes(int user)
{
    std::vector<uint32_t> joined;
    joined.swap(users[(size_t)user].joinedAir);
    for (uint32_t key : joined) {
        const WzAirplane *air = sim != nullptr ? sim->FindAirplane(key) : nullptr;
        if (air != nullptr && air->IsAlive() == KXTRUE) {
            BroadcastRemoveAirplane(key, KXTRUE);
        }
    }
}

// Only an airplane the user's own joins made may be left; the removal goes out also when the
// airplane is gone already, so that every client forgets it.
KXBOOL WzSocketServer::ReceiveUnjoin(int user, const unsigned char *payload, uint32_t length)
{
    WzNetUnjoin unjoin;
    if (const char *reason = WzNetDecodeUnjoin(unjoin, payload, length)) {
        return Malformed(user, WZNETCMD_UNJOIN, length, reason);
    }
    if (!WzNetHasKey(users[(size_t)user].joinedAir, unjoin.key)) {
        return Refuse(user, "unjoin of an airplane the user does not fly");
    }
    if (WzAirplane *air = sim != nullptr ? sim->FindAirplane(unjoin.key) : nullptr) {
        for (WzNetworkUser &u : users) {
            if (u.air == air) {
                u.air = nullptr;
            }
        }
        if (cfg.notifyJoinLeave == KXTRUE) {
            const std::string notice = std::string(air->GetName()).substr(0, 32) + " has left the airplane.";
            messages.Add(notice.c_str());
            sim->GetMessages().AddTimedMessage(notice.c_str());
            BroadcastChatTextMessage(notice.c_str());
        }
    }
    return BroadcastRemoveAirplane(unjoin.key, unjoin.flag ? KXTRUE : KXFALSE);
}

KXBOOL WzSocketServer::ReceiveListUser(int user)
{
    WzNetListUserEntry entry;
    entry.flags = 2;
    entry.name = userName;
    if (playerAir != nullptr && playerAir->IsAlive() == KXTRUE) {
        entry.flags = 3;
        entry.iff = playerAir->GetIff();
        entry.key = playerAir->SearchKey();
    }
    WzNetPayload p;
    WzNetEncodeListUser(p, entry);
    SendPacket(user, p);
    for (const WzNetworkUser &u : users) {
        if (u.state == WZNETUSER_NOTLOGGEDON) {
            continue;
        }
        WzNetListUserEntry listed;
        listed.name = u.name;
        if (u.air != nullptr && u.air->IsAlive() == KXTRUE) {
            listed.flags = 1;
            listed.iff = u.air->GetIff();
            listed.key = u.air->SearchKey();
        }
        WzNetEncodeListUser(p, listed);
        SendPacket(user, p);
    }
    return KXTRUE;
}

void WzSocketServer::PrintPlayerList(void)
{
    if (playerAir != nullptr && playerAir->IsAlive() == KXTRUE) {
        wzConsole.Printf("[%04u] (SERVER) (IFF=%d) %s\n", playerAir->SearchKey(), (int)playerAir->GetIff(), userName.c_str());
    } else {
        wzConsole.Printf("[****] (SERVER) %s\n", userName.c_str());
    }
    for (int user = 0; user < maxUser; ++user) {
        const WzNetworkUser &u = users[(size_t)user];
        if (u.state == WZNETUSER_NOTLOGGEDON) {
            continue;
        }
        const std::string address = AddressOf(user);
        if (u.air != nullptr && u.air->IsAlive() == KXTRUE) {
            wzConsole.Printf("[%04u] (IFF=%d) IP-ADDR=%s %s\n", u.air->SearchKey(), (int)u.air->GetIff(), address.c_str(), u.name.c_str());
        } else {
            wzConsole.Printf("[****] (IFF=*)  IP-ADDR=%s %s\n", address.c_str(), u.name.c_str());
        }
    }
}

// Objects on the clients -------------------------------------------------------------------

KXBOOL WzSocketServer::SendAddAirplane(int user, uint32_t key, int netType, KXBOOL isPlayerAirplane)
{
    AirplaneLineCache cache;
    return SendAddAirplane(user, key, netType, isPlayerAirplane, cache);
}

const WzSocketServer::AirplaneLines &WzSocketServer::LinesFor(AirplaneLineCache &cache, const WzAirplane &air, unsigned int version)
{
    for (const std::unique_ptr<AirplaneLines> &lines : cache) {
        if (lines->version == version) {
            return *lines;
        }
    }
    std::unique_ptr<AirplaneLines> lines(new AirplaneLines);
    lines->version = version;
    if (air.Prop().EncodeProperty(lines->mainLine, lines->turretLine, version) != KXOK) {
        wzConsole.Printf("** Cannot encode the lines of airplane [%04u] **\n", air.SearchKey());
    }
    lines->engineLine = air.Prop().EncodeEngineProperty(version);
    cache.push_back(std::move(lines));
    return *cache.back();
}

// cache holds the airplane's lines already encoded for this sending; the airplane must not
// have changed since they were.
KXBOOL WzSocketServer::SendAddAirplane(int user, uint32_t key, int netType, KXBOOL isPlayerAirplane, AirplaneLineCache &cache)
{
    if (!InRange(user)) {
        return KXFALSE;
    }
    WzNetworkUser &u = users[(size_t)user];
    WzNetAddKey(u.pendingAddAir, key);
    WzAirplane *air = sim != nullptr ? sim->FindAirplane(key) : nullptr;
    if (air == nullptr) {
        return KXFALSE;
    }
    const WzAirplaneProperty &prop = air->Prop();
    const uint32_t flags = (isPlayerAirplane == KXTRUE ? 1u : 0u) | (prop.IsJet() == KXTRUE ? 2u : 0u);
    WzNetPayload p;
    EncodeAddObject(p, *air, 0, netType, flags, air->airFlag, (int)prop.GetAircraftClass(), (int)prop.GetAirplaneCategory());
    if (SendPacket(user, p) != KXTRUE) {
        return KXFALSE;
    }
    // Every frame after the first is encoded in the payload of the first: the frame is
    // copied into the send queue, and one payload of the frame limit serves all the lines.
    const AirplaneLines &lines = LinesFor(cache, *air, u.version);
    WriteQueue(user);
    for (long i = 0; i < lines.mainLine.GetN(); ++i) {
        SendAirCmd(user, key, lines.mainLine[i].Txt(), p);
    }
    WriteQueue(user);
    for (long i = 0; i < lines.turretLine.GetN(); ++i) {
        SendAirCmd(user, key, lines.turretLine[i].Txt(), p);
    }
    SendAirCmd(user, key, cfg.disableRadarGunSight == KXTRUE || prop.GetLeadGunSight() != KXTRUE ? "GUNSIGHT FALSE" : "GUNSIGHT TRUE", p);
    if (cfg.useUnguidedWeapon != KXTRUE) {
        for (const char *line : {"ULOADGUN", "ULOADBOM", "ULOADRKT"}) {
            SendAirCmd(user, key, line, p);
        }
    }
    for (int i = 0; netType == 1 && i < prop.GetNumSmokeGenerator(); ++i) {
        WzNetEncodeAirplaneSmokeColor(p, *air, i);
        SendPacket(user, p);
    }
    WriteQueue(user);
    for (long i = 0; i < lines.engineLine.GetN(); ++i) {
        SendAirCmd(user, key, lines.engineLine[i].Txt(), p);
    }
    return KXTRUE;
}

KXBOOL WzSocketServer::SendAddGround(int user, uint32_t key, int netType)
{
    if (!InRange(user)) {
        return KXFALSE;
    }
    WzNetAddKey(users[(size_t)user].pendingAddGround, key);
    const WzGround *gnd = sim != nullptr ? sim->FindGround(key) : nullptr;
    if (gnd == nullptr) {
        return KXFALSE;
    }
    WzNetPayload p;
    EncodeAddObject(p, *gnd, 1, netType, gnd->isPrimaryTarget == KXTRUE ? 0x8000u : 0u, gnd->gndFlag, 0, 0);
    if (SendPacket(user, p) != KXTRUE) {
        messages.Add("TIMEOUT while sending object");
        return KXFALSE;
    }
    return KXTRUE;
}

void WzSocketServer::BroadcastAddAirplane(const WzAirplane *air, int netType)
{
    if (air == nullptr) {
        return;
    }
    AirplaneLineCache cache;
    for (int user = 0; user < maxUser; ++user) {
        if (users[(size_t)user].state != WZNETUSER_NOTLOGGEDON) {
            SendAddAirplane(user, air->SearchKey(), netType, users[(size_t)user].air == air ? KXTRUE : KXFALSE, cache);
            SendAirplaneState(user, *air);
        }
    }
}

void WzSocketServer::BroadcastAddGround(WzGround *gnd, int netType)
{
    for (int user = 0; gnd != nullptr && user < maxUser; ++user) {
        if (users[(size_t)user].state != WZNETUSER_NOTLOGGEDON) {
            SendAddGround(user, gnd->SearchKey(), netType);
        }
    }
}

KXBOOL WzSocketServer::SendAirplaneState(int user, const WzAirplane &air)
{
    WzNetPayload p;
    p.length = (uint32_t)air.Prop().NetworkEncode(p.bytes, (int)air.SearchKey(), SimTime(), KXFALSE);
    return p.length > 0 ? SendPacket(user, p) : KXFALSE;
}

// A removal stays pending for the user until its read-back.
KXBOOL WzSocketServer::SendRemove(int user, uint32_t code, uint32_t key, KXBOOL flag)
{
    if (!InRange(user)) {
        return KXFALSE;
    }
    WzNetworkUser &u = users[(size_t)user];
    WzNetAddKey(code == WZNETCMD_REMOVEAIRPLANE ? u.pendingRemoveAir : u.pendingRemoveGround, key);
    WzNetPayload p;
    WzNetEncodeRemove(p, code, key, flag == KXTRUE);
    return SendPacket(user, p);
}

KXBOOL WzSocketServer::BroadcastRemoveAirplane(uint32_t key, KXBOOL flag)
{
    if (WzAirplane *air = sim != nullptr ? sim->FindAirplane(key) : nullptr) {
        air->Prop().SetFlightState(WZDEAD, WZDIEDOF_NULL);
        air->netLastAlive = KXFALSE;
    }
    for (int user = 0; user < maxUser; ++user) {
        if (users[(size_t)user].state != WZNETUSER_NOTLOGGEDON) {
            SendRemoveAirplane(user, key, flag);
        }
    }
    return KXTRUE;
}

KXBOOL WzSocketServer::SendAirCmd(int user, uint32_t key, const char *line)
{
    WzNetPayload p;
    return SendAirCmd(user, key, line, p);
}

KXBOOL WzSocketServer::SendAirCmd(int user, uint32_t key, const char *line, WzNetPayload &scratch)
{
    WzNetEncodeObjectLine(scratch, WZNETCMD_AIRCMD, key, line);
    return SendPacket(user, scratch);
}

KXBOOL WzSocketServer::BroadcastAirCmd(uint32_t key, const char *line)
{
    WzNetPayload p;
    WzNetEncodeObjectLine(p, WZNETCMD_AIRCMD, key, line);
    return BroadcastPacket(p, WZNET_VERSION_AIRCMD);
}
