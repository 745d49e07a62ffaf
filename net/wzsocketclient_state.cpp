// The client's handlers of the server's objects and their states: the add-object command,
// smoke colours, airplane and ground states, command lines, turret states, ground removals
// and revivals, test autopilots and the side window. Every number is checked by its decoder before it reaches the world.

#include <cstdio>

#include "ai/wzdogfight.h"
#include "base/kxprintf.h"
#include "net/wznetairplanestate.h"
#include "net/wzsocketclient.h"
#include "sim/wzmissiontraffic.h"
#include "sim/wzsimulation.h"
#include "sim/wzworld.h"
#include "world/wzairplane.h"
#include "world/wzground.h"

namespace {

// Sets what both kinds of object share; the pose and the fields of one kind are left to
// OnAddObject. netType matters beyond this handler: NotifyAirplaneState sends states only for
// airplanes whose netType is 0.
void PlaceObject(WzExistence &obj, const WzNetAddObject &add)
{
    obj.name.Set(add.name.c_str());
    obj.SetIff((WZIFF)add.iff);
    obj.netType = (WZNETTYPE)add.netType;
    obj.kvnId = (int)add.objectId;
}

}  // namespace

// The text stays in the client's own message list, and the server gets only the error code. The
// result is always KXFALSE, so that a handler can return the call directly.
KXBOOL WzSocketClient::CannotAdd(const char *message)
{
    messages.Add(message);
    WzNetPayload error;
    WzNetEncodeError(error, WZNETERROR_CANNOTADD);
    SendPacket(error);
    return KXFALSE;
}

// An airplane is tried in three steps: the named type, the substitute, then a match by its
// characteristics. A ground object has only the first two. The common fields and the pose are set
// after one of them has succeeded.
KXBOOL WzSocketClient::OnAddObject(const unsigned char *payload, uint32_t length)
{
    WzNetAddObject add;
    if (const char *reason = WzNetDecodeAddObject(add, payload, length)) {
        return Malformed(WZNETCMD_ADDOBJECT, length, reason);
    }
    WzWorld *world = sim != nullptr ? sim->GetWorldPtr() : nullptr;
    const bool airplane = add.kind == 0;
    // The read back goes out before the world is looked at, so the server also gets it for an
    // object that exists already or cannot be made. In the latter case the error from CannotAdd
    // follows it.
    SendReadBack(airplane ? WZNETREADBACK_ADDAIRPLANE : WZNETREADBACK_ADDGROUND, add.key);
    if (world == nullptr) {
        return KXFALSE;
    }
    const KxVec3 pos(add.pos[0], add.pos[1], add.pos[2]);
    const KxAtt3 att(add.att[0], add.att[1], add.att[2]);
    if (airplane) {
        // A repeated add for a key already held counts as success and changes nothing, so it
        // neither makes a second airplane nor resets the one in flight.
        if (sim->FindAirplane(add.key) != nullptr) {
            KxPrintf("NOTICE : Air #%d already exists.\n", (int)add.key);
            return KXTRUE;
        }
        const KXBOOL player = (add.flags & WZNET_ADDFLAG_PLAYER) != 0 ? KXTRUE : KXFALSE;
        WzExistence *made = world->AddAirplane(add.type.c_str(), player, add.key);
        if (made == nullptr && !add.substitute.empty()) {
            messages.Add("Trying Substitute Airplane.");
            made = world->AddAirplane(add.substitute.c_str(), player, add.key);
        }
        if (made == nullptr) {
            messages.Add("Unknown Airplane is specified.");
            made =
                world->AddMatchingAirplane(add.airClass, add.category, 0, (add.flags & WZNET_ADDFLAG_JET) != 0 ? KXTRUE : KXFALSE, add.radius, player, add.key);
            if (made == nullptr) {
                return CannotAdd("Cannot find a matching airplane.\n");
            }
            messages.Addf("Substitute %.31s", made->GetIdentifier());
        }
        // made has the base type, but each call that fills it creates an airplane, and the
        // downcast rests on that.
        WzAirplane &air = *static_cast<WzAirplane *>(made);
        // When a substitute or a match took the place of the wanted type, the name the server
        // asked for is kept with the airplane.
        if (made->GetIdentifier() != add.type) {
            air.substitutedIdentifier.Set(add.type.c_str());
        }
        PlaceObject(air, add);
        air.Prop().SetPositionAndAttitude(pos, att);
        // The client's own weapon settings are applied to each airplane added here, the player's
        // or not. The two settings work independently of each other.
        if (useMissile != KXTRUE) {
            air.Prop().UnloadGuidedAAM();
            air.Prop().UnloadGuidedAGM();
        }
        if (useUnguidedWeapon != KXTRUE) {
            air.Prop().UnloadUnguidedWeapon();
        }
        return KXTRUE;
    }
    // Ground keys are looked up apart from airplane keys, so an airplane with the same key is no
    // duplicate.
    if (sim->FindGround(add.key) != nullptr) {
        KxPrintf("NOTICE : Gnd #%d already exists.\n", (int)add.key);
        return KXTRUE;
    }
    WzGround *gnd = world->AddGround(add.type.c_str(), KXFALSE, add.key);
    if (gnd == nullptr && !add.substitute.empty()) {
        messages.Add("Trying Substitute Ground");
        gnd = world->AddGround(add.substitute.c_str(), KXFALSE, add.key);
    }
    if (gnd == nullptr) {
        return CannotAdd("Cannot add a ground object.");
    }
    PlaceObject(*gnd, add);
    gnd->Prop().SetPositionAndAttitude(pos, att);
    // Two flag words are in play: objectFlags is taken over whole, while the primary-target mark
    // is a single bit of add.flags.
    gnd->gndFlag = add.objectFlags;
    gnd->isPrimaryTarget = (add.flags & WZNET_ADDFLAG_PRIMARY) != 0 ? KXTRUE : KXFALSE;
    return KXTRUE;
}

// The colour is turned into a command line, so it takes the same way into the airplane as the
// lines of OnObjectLine.
KXBOOL WzSocketClient::OnSmokeColor(const unsigned char *payload, uint32_t length)
{
    WzNetSmokeColor color;
    if (const char *reason = WzNetDecodeSmokeColor(color, payload, length)) {
        return Malformed(WZNETCMD_SMOKECOLOR, length, reason);
    }
    WzAirplane *air = sim != nullptr ? sim->FindAirplane(color.key) : nullptr;
    if (air == nullptr) {
        return KXFALSE;
    }
    // Four values of ten digits still fit: 8 letters, 4 spaces, 40 digits and the terminator make
    // 53 of the 64 bytes.
    char line[64];
    snprintf(line, sizeof(line), "SMOKECOL %u %u %u %u", color.generator, color.r, color.g, color.b);
    return air->SendCommand(line) == KXOK ? KXTRUE : KXFALSE;
}

// Received states take two steps: the decoded state is handed to WzNetTakeReceivedState here, and
// ApplyReceivedStates later goes over the airplanes. Without a flight the payload is still
// decoded, with time 0.0, so a bad one is reported either way.
KXBOOL WzSocketClient::OnAirplaneState(const unsigned char *payload, uint32_t length)
{
    WzNetReceivedAirplaneState received;
    if (received.Decode(payload, length, sim != nullptr ? sim->CurrentTime() : 0.0) != KXTRUE) {
        return Malformed(WZNETCMD_AIRPLANESTATE, length, "shorter than its form, or a number that is not finite");
    }
    // The key is read straight from the payload, which is why this follows Decode, where short
    // payloads are turned down.
    WzAirplane *air = sim != nullptr ? sim->FindAirplane(WzNetStateKey(payload, length)) : nullptr;
    // An airplane last known as dead takes no more states, so a late packet cannot move it.
    if (air == nullptr || air->netLastAlive != KXTRUE) {
        return KXFALSE;
    }
    WzNetTakeReceivedState(*air, received);
    return KXTRUE;
}

// Without a flight the loop starts at null and ends at once, so the step through sim is not
// reached.
void WzSocketClient::ApplyReceivedStates(void)
{
    for (WzAirplane *air = sim != nullptr ? sim->FindNextAirplane(nullptr) : nullptr; air != nullptr; air = sim->FindNextAirplane(air)) {
        WzNetApplyReceivedState(*air);
    }
}

// Serves both kinds of object: WZNETCMD_AIRCMD goes to an airplane, any other code that is routed
// here to a ground object.
KXBOOL WzSocketClient::OnObjectLine(const unsigned char *payload, uint32_t length)
{
    const uint32_t code = WzNetPayloadCode(payload, length);
    WzNetObjectLine cmd;
    if (const char *reason = WzNetDecodeObjectLine(cmd, payload, length)) {
        return Malformed(code, length, reason);
    }
    if (sim == nullptr) {
        return KXFALSE;
    }
    if (code == WZNETCMD_AIRCMD) {
        WzAirplane *air = sim->FindAirplane(cmd.key);
        return air != nullptr && air->SendCommand(cmd.line.c_str()) == KXOK ? KXTRUE : KXFALSE;
    }
    WzGround *gnd = sim->FindGround(cmd.key);
    return gnd != nullptr && gnd->SendCommand(cmd.line.c_str()) == KXOK ? KXTRUE : KXFALSE;
}

// Only the key is decoded here; the object's DecodeTurretState gets the whole payload. If it
// refuses, the result is KXFALSE and no malformed command is reported.
KXBOOL WzSocketClient::OnTurretState(const unsigned char *payload, uint32_t length)
{
    const uint32_t code = WzNetPayloadCode(payload, length);
    uint32_t key = 0;
    if (const char *reason = WzNetDecodeObjectKey(key, payload, length)) {
        return Malformed(code, length, reason);
    }
    WzExistence *obj = nullptr;
    if (sim != nullptr) {
        // The cast gives both branches a common type, which pointers to two different derived
        // classes lack.
        obj = code == WZNETCMD_AIRTURRETSTATE ? static_cast<WzExistence *>(sim->FindAirplane(key)) : sim->FindGround(key);
    }
    return obj != nullptr && obj->CommonProp().DecodeTurretState(payload, length) == KXOK ? KXTRUE : KXFALSE;
}

KXBOOL WzSocketClient::OnRemoveGround(const unsigned char *payload, uint32_t length)
{
    WzNetUnjoin removal;  // key and flag, as the unjoin
    if (const char *reason = WzNetDecodeUnjoin(removal, payload, length)) {
        return Malformed(WZNETCMD_REMOVEGROUND, length, reason);
    }
    // The read back is sent even when the client does not hold the object.
    SendReadBack(WZNETREADBACK_REMOVEGROUND, removal.key);
    WzGround *gnd = sim != nullptr ? sim->FindGround(removal.key) : nullptr;
    if (gnd == nullptr) {
        return KXFALSE;
    }
    // The object is marked dead and stays in the flight; it is not deleted here.
    gnd->Prop().SetState(WZGNDDEAD);
    gnd->netLastAlive = KXFALSE;
    return KXTRUE;
}

// A state of a ground object the client holds, applied at once when it keeps pace with the
// last one applied.
KXBOOL WzSocketClient::OnGroundState(const unsigned char *payload, uint32_t length)
{
    // The key lies in the fixed part, so the length is tested before WzNetStateKey reads it. The
    // rest of the form is left to NetworkDecode.
    if (length < WZNET_GROUNDSTATE_HEADER) {
        return Malformed(WZNETCMD_GROUNDSTATE, length, "shorter than its fixed part");
    }
    WzGround *gnd = sim != nullptr ? sim->FindGround(WzNetStateKey(payload, length)) : nullptr;
    if (gnd == nullptr) {
        return KXFALSE;
    }
    // The previous remote and local times are fields of the object, so the pace is judged for each
    // ground object by itself.
    if (gnd->Prop().NetworkDecode(length, payload, gnd->netPrevRemoteTime, gnd->netPrevLocalTime, sim->CurrentTime()) != KXOK) {
        return Malformed(WZNETCMD_GROUNDSTATE, length, "shorter than its form, or a number that is not finite");
    }
    return KXTRUE;
}

KXBOOL WzSocketClient::OnSetTestAutopilot(const unsigned char *payload, uint32_t length)
{
    uint32_t key = 0;
    if (const char *reason = WzNetDecodeObjectKey(key, payload, length)) {
        return Malformed(WZNETCMD_SETTESTAUTOPILOT, length, reason);
    }
    if (length < WZNET_SETTESTAUTOPILOT_SIZE) {
        return Malformed(WZNETCMD_SETTESTAUTOPILOT, length, "shorter than its fixed part");
    }
    WzAirplane *air = sim != nullptr ? sim->FindAirplane(key) : nullptr;
    if (air == nullptr) {
        return KXFALSE;
    }
    // The packet only names the airplane; the kind of pilot and both of its limits are fixed here.
    WzDogfight *pilot = WzDogfight::Create();
    pilot->SetGLimit(7.0);
    pilot->minimumAltitude = 1000.0;
    return air->SetAutopilot(pilot) == KXOK ? KXTRUE : KXFALSE;
}

// The payload is not read, and the answer is KXTRUE even without a flight.
KXBOOL WzSocketClient::OnReviveGround(const unsigned char *, uint32_t)
{
    if (sim != nullptr) {
        sim->GetMissionTraffic().ReviveGround();
    }
    return KXTRUE;
}

// Only the latest assignment is kept: a second one overwrites the first, collected or not. One for
// an airplane the client does not hold leaves the earlier assignment as it was.
KXBOOL WzSocketClient::OnAssignSideWindow(const unsigned char *payload, uint32_t length)
{
    WzNetSideWindow view;
    if (const char *reason = WzNetDecodeAssignSideWindow(view, payload, length)) {
        return Malformed(WZNETCMD_ASSIGNSIDEWINDOW, length, reason);
    }
    WzAirplane *air = sim != nullptr ? sim->FindAirplane(view.key) : nullptr;
    if (air == nullptr) {
        return KXFALSE;
    }
    sideWindowReceived = KXTRUE;
    sideWindowAir = air;
    sideWindowHeading = view.heading;
    sideWindowPitch = view.pitch;
    return KXTRUE;
}

// Asking clears the flag, so one assignment answers KXTRUE once and KXFALSE after that. The
// airplane and angles stay for GetSideWindowAssignment.
KXBOOL WzSocketClient::ReceivedSideWindowAssignment(void)
{
    const KXBOOL received = sideWindowReceived;
    sideWindowReceived = KXFALSE;
    return received;
}

// Gives the stored values without telling whether an assignment has come;
// ReceivedSideWindowAssignment answers that and is to be asked first.
void WzSocketClient::GetSideWindowAssignment(WzAirplane *&air, double &heading, double &pitch) const
{
    air = sideWindowAir;
    heading = sideWindowHeading;
    pitch = sideWindowPitch;
}
