#include <algorithm>

#include "app/wzsound.h"
#include "base/kxtolerance.h"
#include "weapon/wzexplosionholder.h"
#include "weapon/wzweaponholder.h"

namespace {

// Sorted by address with each object once: the lattice files an object in every cell it
// touches.
void MakeUnique(KxArray<WzExistence *, 256> &objects)
{
    std::sort(objects.begin(), objects.end());
    WzExistence **last = std::unique(objects.begin(), objects.end());
    objects.Alloc((long)(last - objects.begin()), KXTRUE);
}

bool IsDone(const WzWeapon &w)
{
    return w.lifeRemain <= KxTolerance && w.timeRemain <= KxTolerance;
}

}  // namespace

// Each weapon meets the airplanes, then the ground objects, filed in the lattice cells that
// the box of its swept segment covers. dt is not needed: the segment is what moved since the
// previous test.
void WzWeaponHolder::HitObject(const double &time, WzExplosionHolder &explosions, const double &)
{
    KxArray<WzExistence *, 256> airplanes, grounds;
    for (WzWeapon *w = activeList, *next = nullptr; w != nullptr; w = next) {
        next = w->next;
        if (w->lifeRemain > 0.0) {
            const KxVec3 mn(std::min(w->pos.x, w->lastCheckedPos.x), std::min(w->pos.y, w->lastCheckedPos.y), std::min(w->pos.z, w->lastCheckedPos.z));
            const KxVec3 mx(std::max(w->pos.x, w->lastCheckedPos.x), std::max(w->pos.y, w->lastCheckedPos.y), std::max(w->pos.z, w->lastCheckedPos.z));
            airplanes.Set(0, nullptr);
            grounds.Set(0, nullptr);
            sim->GetCollisionCandidate(airplanes, grounds, mn, mx);
            MakeUnique(airplanes);
            MakeUnique(grounds);
            for (WzExistence *airplane : airplanes) {
                if (sim->IsAlive(airplane) == KXTRUE && w->HitObject(*this, time, airplane, explosions, *sim, killCredit) == KXTRUE) {
                    if (sim->IsActive(airplane) == KXTRUE) {
                        WzSoundSetOneTime(airplane == sim->GetPlayerAirplane() ? WZSND_OWNDAMAGE : WZSND_DAMAGE);
                    } else {
                        WzSoundSetOneTime(WZSND_BLAST);
                    }
                }
            }
            for (WzExistence *ground : grounds) {
                if (sim->IsAlive(ground) == KXTRUE && w->HitObject(*this, time, ground, explosions, *sim, killCredit) == KXTRUE) {
                    WzSoundSetOneTime(sim->IsAlive(ground) == KXTRUE ? WZSND_DAMAGE : WZSND_BLAST);
                }
            }
        }
        w->lastCheckedPos = w->pos;
        if (IsDone(*w)) {
            MoveToFreeList(w);
        }
    }
}

void WzWeaponHolder::HitGround(const double &time, WzExplosionHolder &explosions)
{
    for (WzWeapon *w = activeList, *next = nullptr; w != nullptr; w = next) {
        next = w->next;
        w->HitGround(*this, time, explosions, *sim, killCredit);
        if (IsDone(*w)) {
            MoveToFreeList(w);
        }
    }
}

// The machine that simulates the firing object alone decides what its weapons hit: every
// other machine shows the hit and takes the damage from that machine's report, so that each
// hit is applied once everywhere and the server learns of every kill. The report goes to the
// peers for a firing object of this machine; damage by a weapon whose firing object is gone
// or unknown only the server tells.
KXBOOL WzWeaponHolder::GiveDamage(KXBOOL &killed, WzExistence *object, int damage, WZDIEDOF diedOf, const WzWeapon &weapon)
{
    killed = KXFALSE;
    if (object == nullptr || sim->IsAlive(object) != KXTRUE) {
        return KXFALSE;
    }
    if (weapon.firedBy != nullptr && sim->GetNetType(weapon.firedBy) != 0) {
        return KXTRUE;
    }
    if (sim->GetDamage(killed, object, damage, diedOf) != KXTRUE) {
        return KXFALSE;
    }
    if (killed == KXTRUE && netServer != nullptr) {
        netServer->ReportKill(object, weapon.firedBy, weapon.type);
    }
    if (weapon.firedBy == nullptr) {
        if (netServer != nullptr) {
            netServer->SendGetDamage(object, nullptr, damage, diedOf, weapon.type);
        }
    } else {
        if (netServer != nullptr) {
            netServer->SendGetDamage(object, weapon.firedBy, damage, diedOf, weapon.type);
        }
        if (netClient != nullptr) {
            netClient->SendGetDamage(object, weapon.firedBy, damage, diedOf, weapon.type);
        }
    }
    return KXTRUE;
}
