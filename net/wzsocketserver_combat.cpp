// The server's handlers of a user's launches and damage reports. A user launches only from
// the airplane it flies and only weapons the server's settings allow; a damage report names
// that airplane as the firing object and a damage that is not negative; a kill it causes is
// scored.

#include "app/wzsimulationlookup.h"
#include "base/kxpacketreader.h"
#include "net/wzsocketserver.h"
#include "sim/wzsimulation.h"
#include "weapon/wzweaponrecordpacket.h"
#include "world/wzairplane.h"
#include "world/wzground.h"

namespace {

enum : uint32_t { WZNET_VERSION_DAMAGEWEAPON = 20100630 };  // damage reports name the weapon: this and later

bool IsGuidedMissile(WZWEAPONTYPE kind)
{
    return kind == WZWEAPON_AIM9 || kind == WZWEAPON_AIM9X || kind == WZWEAPON_AIM120 || kind == WZWEAPON_AGM65;
}

bool IsUnguidedWeapon(WZWEAPONTYPE kind)
{
    return kind == WZWEAPON_RKT || kind == WZWEAPON_B500 || kind == WZWEAPON_B250 || kind == WZWEAPON_B500HD;
}

}  // namespace

KXBOOL WzSocketServer::OnMissileLaunch(int user, const unsigned char *payload, uint32_t length)
{
    if (sim == nullptr) {
        return KXFALSE;
    }
    WzWeaponRecord record;
    unsigned int ownerKey = 0, targetKey = 0;
    KXBOOL ownerIsAirplane = KXFALSE, targetIsAirplane = KXFALSE;
    if (WzDecodeWeaponRecord(record, ownerKey, ownerIsAirplane, targetKey, targetIsAirplane, payload, length, *sim) != KXTRUE) {
        return Malformed(user, WZNETCMD_MISSILELAUNCH, length, "shorter than its kind, no launchable kind, or a number that is not finite");
    }
    if (ownerIsAirplane != KXTRUE || FlownAirplane(user, ownerKey) == nullptr) {
        return Refuse(user, "launch from an object the user does not fly");
    }
    if ((IsGuidedMissile(record.type) && cfg.useMissile != KXTRUE) || (IsUnguidedWeapon(record.type) && cfg.useUnguidedWeapon != KXTRUE)) {
        return Refuse(user, "launch of a weapon the server does not allow");
    }
    sim->NetWeaponLaunch(record);
    return ForwardPacket(user, length, payload);
}

KXBOOL WzSocketServer::OnGetDamage(int user, const unsigned char *payload, uint32_t length)
{
    if (length < 24) {
        return Malformed(user, WZNETCMD_GETDAMAGE, length, "shorter than its fixed part");
    }
    KxPacketReader in(payload, length);
    in.Skip(4);
    const uint32_t victimIsAirplane = in.Get32(), victimKey = in.Get32();
    const uint32_t firerIsAirplane = in.Get32(), firerKey = in.Get32();
    const int damage = in.GetSigned16(), diedOf = in.GetSigned16();
    // Older users do not name the weapon; 127 names none, so the kill's messages read "NULL".
    const int weaponType = users[(size_t)user].version >= WZNET_VERSION_DAMAGEWEAPON && length >= 26 ? in.GetSigned16() : 127;
    if (firerIsAirplane == 0 || FlownAirplane(user, firerKey) == nullptr) {
        return Refuse(user, "damage by an object the user does not fly");
    }
    if (damage < 0) {
        return Refuse(user, "negative damage");
    }
    WzExistence *victim = nullptr;
    if (sim != nullptr && (int32_t)victimKey >= 0) {
        victim = victimIsAirplane != 0 ? static_cast<WzExistence *>(sim->FindAirplane(victimKey)) : sim->FindGround(victimKey);
    }
    KXBOOL killed = KXFALSE;
    if (victim != nullptr && victim->GetDamage(killed, damage, (WZDIEDOF)diedOf) == KXTRUE && killed == KXTRUE) {
        ReportKill(victim, FlownAirplane(user, firerKey), weaponType);
    }
    return ForwardPacket(user, length, payload);
}
