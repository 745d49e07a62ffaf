/*
 * Runs the projectile pool: firing, queries, the bullet points near a target and the motion step.
 * Each firing method takes a slot, fills it and moves it to the active list, then passes the
 * launch on for recording and sending, except for debris. New weapons go in at the head, so
 * position in the active list stands for age, and several queries and the flare chain depend on
 * that. A spent weapon can stay listed while its smoke lasts, so a walk that wants live weapons
 * must check lifeRemain itself.
 */
#include "weapon/wzweaponholder.h"

#include <cstdlib>
#include <new>

#include "app/wzrandom.h"
#include "base/kxpointline.h"
#include "base/kxtolerance.h"
#include "weapon/wzpoollist.h"
#include "weapon/wzweather.h"

namespace {

const int calibratorKeptCapacity = 128;  // points; beyond it the calibrator's storage is released when emptied

}  // namespace

WzWeaponHolder::WzWeaponHolder(WzSimulationLookup *sim)
    : sim(sim), activeList(nullptr), freeList(nullptr), toSave(new (std::nothrow) WzRecord<WzWeaponRecord>), toPlay(nullptr), netServer(nullptr),
      netClient(nullptr)
{
    // No slots or trails exist yet, so here this only sets the active list and the calibrator to
    // empty.
    Clear();
    LoadMissilePattern();  // a shape that failed before is tried again with every new flight
}

WzWeaponHolder::~WzWeaponHolder()
{
    // Only the records are owned here. The lookup and the network sinks belong to others and are
    // left alone.
    delete toSave;
    delete toPlay;
}

void WzWeaponHolder::Clear(void)
{
    if (weapon != nullptr) {
        for (int i = 0; i < maxNumWeapon; ++i) {
            // Slots keep their other old contents. Zero life and no trail are enough, as firing
            // fills a slot anew.
            weapon[i].lifeRemain = 0.0;
            weapon[i].trail = nullptr;
        }
        WzPoolLinkInIndexOrder(freeList, weapon.get(), maxNumWeapon);
    }
    activeList = nullptr;
    if (smokeTrail != nullptr) {
        for (int i = 0; i < maxNumSmokeTrail; ++i) {
            smokeTrail[i].inUse = KXFALSE;
        }
    }
    ClearBulletCalibrator();
}

void WzWeaponHolder::MoveToActiveList(WzWeapon *weapon)
{
    // The weapon must be on the free list at this point, which holds for a slot just given by
    // TakeFreeSlot.
    WzPoolUnlink(freeList, weapon);
    WzPoolPush(activeList, weapon);
}

void WzWeaponHolder::MoveToFreeList(WzWeapon *weapon)
{
    WzPoolUnlink(activeList, weapon);
    WzPoolPush(freeList, weapon);
    // Giving the trail back here makes it available to the next launch. The pointer is cleared
    // too, or the free slot would still refer to a trail that another weapon may hold by then.
    if (weapon->trail != nullptr) {
        weapon->trail->inUse = KXFALSE;
        weapon->trail = nullptr;
    }
}

void WzWeaponHolder::SetNetServer(WzNetLaunchSink *server)
{
    // The sink is kept as a bare pointer and called at each launch that is sent, so it must stay
    // alive until another sink or null replaces it.
    netServer = server;
}

void WzWeaponHolder::SetNetClient(WzNetLaunchSink *client)
{
    netClient = client;
}

// The trails are made with the slots: a weapon never flies without the trails there.
WzWeapon *WzWeaponHolder::TakeFreeSlot(void)
{
    // If this allocation fails, the firing returns -1 and the next one tries again.
    if (smokeTrail == nullptr) {
        smokeTrail.reset(new (std::nothrow) WzWeaponSmokeTrail[maxNumSmokeTrail]);
    }
    // The slot is not unlinked here; MoveToActiveList does that. Fill and move one slot before
    // asking for another.
    return smokeTrail != nullptr ? WzPoolFreeHead(weapon, freeList, maxNumWeapon) : nullptr;
}

WzWeaponSmokeTrail *WzWeaponHolder::TakeFreeTrail(void)
{
    // A linear search is enough for 32 trails. With none free the result is null, and the weapon
    // flies without smoke.
    for (int i = 0; smokeTrail != nullptr && i < maxNumSmokeTrail; ++i) {
        WzWeaponSmokeTrail &trail = smokeTrail[i];
        if (trail.inUse != KXTRUE) {
            trail.inUse = KXTRUE;
            trail.Initialize();
            return &trail;
        }
    }
    return nullptr;
}

int WzWeaponHolder::CreditOwnerOf(const WzExistence *owner) const
{
    // The null test matters when there is no player object: without it, a weapon with no owner
    // would compare equal and be credited to the player.
    return (owner != nullptr && owner == sim->GetPlayerObject()) ? WZWEAPON_CREDIT_OWNER_PLAYER : WZWEAPON_CREDIT_OWNER_NOT_PLAYER;
}

// The launch record of a weapon just filled, appended to toSave at time when record is
// KXTRUE, and sent through the server's and the client's sinks when network is KXTRUE.
void WzWeaponHolder::RecordAndSend(const double &time, const WzWeapon &w, const KxAtt3 &att, KXBOOL record, KXBOOL network)
{
    const bool toRecord = (record == KXTRUE && toSave != nullptr);
    const bool toSend = (network == KXTRUE && (netServer != nullptr || netClient != nullptr));
    // Leaves before the record is built when nobody would receive it.
    if (!toRecord && !toSend) {
        return;
    }
    WzWeaponRecord r;
    r.type = (WZWEAPONTYPE)w.type;
    // Positions, angles and speeds are narrowed from double to float here, so a replayed launch
    // can differ slightly from the one flown.
    r.x = (float)w.pos.x;
    r.y = (float)w.pos.y;
    r.z = (float)w.pos.z;
    r.h = (float)att.h();
    r.p = (float)att.p();
    r.b = (float)att.b();
    r.speed = (float)w.speed;
    r.lifeRemain = (float)w.lifeRemain;
    r.destructivePower = w.destructivePower;
    r.firedBy = w.firedBy;
    r.creditOwner = w.creditOwner;
    r.maxSpeed = (float)w.maxSpeed;
    r.turnRate = (float)w.turnRate;
    r.seekerAngle = (float)w.seekerAngle;
    r.target = w.target;
    if (toRecord) {
        toSave->AddElement(r, time);
    }
    if (toSend && netServer != nullptr) {
        netServer->SendMissileLaunch(r);
    }
    if (toSend && netClient != nullptr) {
        netClient->SendMissileLaunch(r);
    }
}

// Gun bullets are recorded with their attitude (a bullet's slot keeps none) and never sent.
int WzWeaponHolder::Fire(const double &time, const KxVec3 &pos, const KxAtt3 &att, const double &muzzleSpeed, const double &range, int destructivePower,
                         WzExistence *owner, KXBOOL record, KXBOOL)
{
    WzWeapon *w = TakeFreeSlot();
    if (w == nullptr) {
        return -1;
    }
    w->Fire(pos, att, muzzleSpeed, range, destructivePower, owner, CreditOwnerOf(owner));
    MoveToActiveList(w);
    // The attitude passed is the caller's, since the slot does not hold one for a bullet. KXFALSE
    // keeps it off the network whatever the caller asked for.
    RecordAndSend(time, *w, att, record, KXFALSE);
    return GetWeaponIndex(w);
}

int WzWeaponHolder::Fire(const double &time, WZWEAPONTYPE type, const KxVec3 &pos, const KxAtt3 &att, const double &speed, const double &maxSpeed,
                         const double &range, const double &turnRate, const double &seekerAngle, int destructivePower, WzExistence *owner,
                         unsigned int targetKey, KXBOOL record, KXBOOL network)
{
    // The key is tried among the airplanes first, then the ground objects. A key that matches
    // neither leaves target null, and the weapon is still launched, without a target.
    WzExistence *target = sim->FindAirplane(targetKey);
    if (target == nullptr) {
        target = sim->FindGround(targetKey);
    }
    WzWeapon *w = TakeFreeSlot();
    if (w == nullptr) {
        return -1;
    }
    // The trail is taken only once a slot is certain. Taken earlier, it would stay marked as used
    // when the pool is full.
    w->Fire(type, pos, att, speed, maxSpeed, range, turnRate, seekerAngle, destructivePower, owner, CreditOwnerOf(owner), target, TakeFreeTrail());
    MoveToActiveList(w);
    RecordAndSend(time, *w, w->att, record, network);
    return GetWeaponIndex(w);
}

int WzWeaponHolder::Bomb(const double &time, WZWEAPONTYPE type, const KxVec3 &pos, const KxAtt3 &, const KxVec3 &vel, const double &maxSpeed,
                         int destructivePower, WzExistence *owner, KXBOOL record, KXBOOL network)
{
    WzWeapon *w = TakeFreeSlot();
    if (w == nullptr) {
        return -1;
    }
    // The given attitude is ignored: the weapon points along its velocity with zero bank.
    KxAtt3 along;
    along.SetForwardVector(vel);
    along.SetB(0.0);
    // Speed is the length of vel, so a velocity of (3, 0, 4) gives 5. Turn rate and seeker angle
    // are zero, and there is no target and no trail.
    w->Fire(type, pos, along, vel.GetLength(), maxSpeed, 1.0, 0.0, 0.0, destructivePower, owner, CreditOwnerOf(owner), nullptr, nullptr);
    MoveToActiveList(w);
    RecordAndSend(time, *w, w->att, record, network);
    return GetWeaponIndex(w);
}

int WzWeaponHolder::DispenseFlare(const double &time, const KxVec3 &pos, const KxVec3 &vel, const double &maxSpeed, const double &range, WzExistence *owner,
                                  KXBOOL record, KXBOOL network)
{
    WzWeapon *w = TakeFreeSlot();
    if (w == nullptr) {
        return -1;
    }
    w->DispenseFlare(pos, vel, maxSpeed, range, owner, CreditOwnerOf(owner), TakeFreeTrail());
    MoveToActiveList(w);
    RecordAndSend(time, *w, w->att, record, network);
    return GetWeaponIndex(w);
}

int WzWeaponHolder::ThrowDebris(const double &, const KxVec3 &pos, const KxVec3 &vel, const double &range)
{
    WzWeapon *w = TakeFreeSlot();
    if (w == nullptr) {
        return -1;
    }
    // Debris has no owner and is neither recorded nor sent.
    w->ThrowDebris(pos, vel, range);
    MoveToActiveList(w);
    return GetWeaponIndex(w);
}

// Three draws of (WzRand() & 1023) / 16 m/s, forward, up and side in that order, in the
// frame of att.
int WzWeaponHolder::ThrowRandomDebris(const double &time, const KxVec3 &pos, const KxAtt3 &att, const double &range)
{
    KxVec3 local;
    // The mask gives 0 to 1023, so each component lies between 0 and 63.9375 m/s and is never
    // negative: a draw of 512 gives 32 m/s. Separate statements fix the order in which the random
    // numbers are used.
    local.z = (double)(WzRand() & 1023) / 16.0;
    local.y = (double)(WzRand() & 1023) / 16.0;
    local.x = (double)(WzRand() & 1023) / 16.0;
    KxVec3 vel;
    att.Mul(vel, local);
    return ThrowDebris(time, pos, vel, range);
}

void WzWeaponHolder::ThrowMultiDebris(int count, const double &time, const KxVec3 &pos, const KxAtt3 &att, const double &range)
{
    // A count of zero or less throws nothing. When the pool is full the loop still runs and uses
    // up its random numbers.
    for (int i = 0; i < count; ++i) {
        ThrowRandomDebris(time, pos, att, range);
    }
}

KXBOOL WzWeaponHolder::IsLockedOn(const WzExistence *object) const
{
    int type;
    KxVec3 position;
    return IsLockedOn(type, position, object);
}

KXBOOL WzWeaponHolder::IsLockedOn(int &type, KxVec3 &position, const WzExistence *object) const
{
    for (const WzWeapon *w = activeList; w != nullptr; w = w->next) {
        // Spent weapons are skipped, as they may still be listed for their smoke. The weapon's
        // kind is not checked. type and position are written only when KXTRUE is returned.
        if (w->lifeRemain > KxTolerance && w->target == object) {
            type = w->type;
            position = w->pos;
            return KXTRUE;
        }
    }
    return KXFALSE;
}

KXBOOL WzWeaponHolder::FindFirstMissilePositionThatIsReallyGuided(KxVec3 &position, KxAtt3 &attitude) const
{
    const WzWeapon *best = nullptr;
    for (const WzWeapon *w = activeList; w != nullptr; w = w->next) {
        const bool candidate = (WzWeapon::IsGuidedMissile(w->type) == KXTRUE && w->target != nullptr) || WzWeapon::IsBomb(w->type) == KXTRUE;
        // Keeps the candidate with the largest lifeRemain. The comparison is strict, so of two
        // equal ones the newer stays: 3000, 5000, 5000 from the head gives the second. The firing
        // object plays no part.
        if (candidate && w->lifeRemain > 0.0 && (best == nullptr || w->lifeRemain > best->lifeRemain)) {
            best = w;
        }
    }
    if (best == nullptr) {
        return KXFALSE;
    }
    position = best->pos;
    attitude = best->att;
    return KXTRUE;
}

namespace {

bool IsViewedMissile(const WzWeapon &w, const WzExistence *owner)
{
    // Guided missiles count only while they have a target; bombs count without one. Both must be
    // live and fired by owner.
    return w.firedBy == owner && w.lifeRemain > KxTolerance &&
           ((WzWeapon::IsGuidedMissile(w.type) == KXTRUE && w.target != nullptr) || WzWeapon::IsBomb(w.type) == KXTRUE);
}

}  // namespace

KXBOOL WzWeaponHolder::FindOldestMissilePosition(KxVec3 &position, KxAtt3 &attitude, const WzExistence *owner) const
{
    const WzWeapon *oldest = nullptr;
    for (const WzWeapon *w = activeList; w != nullptr; w = w->next) {
        if (IsViewedMissile(*w, owner)) {
            // Each match replaces the one before, so the last match in a list that runs newest
            // first is the oldest.
            oldest = w;
        }
    }
    if (oldest == nullptr) {
        return KXFALSE;
    }
    position = oldest->pos;
    attitude = oldest->att;
    return KXTRUE;
}

KXBOOL WzWeaponHolder::FindNewestMissilePosition(KxVec3 &position, KxAtt3 &attitude, const WzExistence *owner) const
{
    for (const WzWeapon *w = activeList; w != nullptr; w = w->next) {
        // The first match is the newest, so the search can stop here.
        if (IsViewedMissile(*w, owner)) {
            position = w->pos;
            attitude = w->att;
            return KXTRUE;
        }
    }
    return KXFALSE;
}

const WzWeapon *WzWeaponHolder::FindNextActiveWeapon(const WzWeapon *weapon) const
{
    // Start with null and pass each result back until null returns. Do not free the weapon between
    // calls: its next would then belong to the free list.
    return weapon == nullptr ? activeList : weapon->next;
}

WzWeapon *WzWeaponHolder::GetWeapon(int index)
{
    // A free slot is returned as readily as an active one, so the caller must check that the
    // weapon is in use.
    return (weapon != nullptr && index >= 0 && index < maxNumWeapon) ? &weapon[index] : nullptr;
}

const WzWeapon *WzWeaponHolder::GetWeapon(int index) const
{
    return (weapon != nullptr && index >= 0 && index < maxNumWeapon) ? &weapon[index] : nullptr;
}

int WzWeaponHolder::GetWeaponIndex(const WzWeapon *weapon) const
{
    // Plain pointer subtraction, so weapon must point into this pool: the address of slot 5 gives
    // 5.
    return (int)(weapon - this->weapon.get());
}

void WzWeaponHolder::ObjectIsDeleted(const WzExistence *object)
{
    for (WzWeapon *w = activeList; w != nullptr; w = w->next) {
        // Weapons hold bare pointers, so this must run before a deleted object's pointer could be
        // used. creditOwner is left as set at launch, so credit for the player does not depend on
        // firedBy.
        if (w->firedBy == object) {
            w->firedBy = nullptr;
        }
        if (w->target == object) {
            w->target = nullptr;
        }
    }
}

// "A" or "G" followed by a decimal id (none read as 0); any other text names nothing.
WzExistence *WzWeaponHolder::FindObjectByAxxGxxN(const char *text) const
{
    if (text == nullptr || (text[0] != 'A' && text[0] != 'G')) {
        return nullptr;
    }
    // Reading stops at the first character that is not a digit, so "A12" names airplane 12 and
    // "G7x" ground object 7.
    const long id = strtol(text + 1, nullptr, 10);
    // Where long is wider than int, this refuses an id such as 3000000000 that the cast below
    // would alter.
    if (id < -2147483647L || id > 2147483647L) {
        return nullptr;
    }
    return text[0] == 'A' ? sim->GetAirplaneById((int)id) : sim->GetGroundById((int)id);
}

const WzWeaponSmokeTrail &WzWeaponHolder::GetSmokeTrail(int index) const
{
    // Stands in when no trails have been made, so the caller gets a valid reference. Once they
    // exist, index is used unchecked.
    static const WzWeaponSmokeTrail unused;
    return smokeTrail != nullptr ? smokeTrail[index] : unused;
}

void WzWeaponHolder::ClearBulletCalibrator(void)
{
    // A store grown past 128 points, say to 256, is released. A smaller one is only emptied, so
    // that repeated calculations can reuse its memory.
    if (bulletCalibrator.GetCapacity() > calibratorKeptCapacity) {
        bulletCalibrator.CleanUp();
    } else {
        bulletCalibrator.Set(0, nullptr);
    }
}

void WzWeaponHolder::CalculateBulletCalibrator(const WzExistence *target)
{
    ClearBulletCalibrator();
    if (target == nullptr) {
        return;
    }
    const KxVec3 targetPos = sim->GetPosition(target);
    for (const WzWeapon *w = activeList; w != nullptr; w = w->next) {
        KxVec3 foot;
        // Only bullets count, and only when the target lies between the two ends of the last step.
        // A bullet going from z 0 to z 20 along the axis past a target at (3, 0, 12) gives the
        // point (0, 0, 12).
        if (w->type == WZWEAPON_GUN && KxCheckInBetween3(targetPos, w->pos, w->lastPos) == KXTRUE &&
            KxGetNearestPointOnLine3(foot, w->lastPos, w->pos, targetPos) == KXOK) {
            bulletCalibrator.AppendItem(foot);
        }
    }
}

const KxArray<KxVec3, 64> &WzWeaponHolder::GetBulletCalibrator(void) const
{
    return bulletCalibrator;
}

// The flare chain: each active flare's prevFlare is the next newer one, so that walking from
// the oldest flare through prevFlare visits every flare, oldest first.
void WzWeaponHolder::BuildFlareChain(const WzWeapon *&oldestFlare)
{
    // The walk goes from newest to oldest. With flares C, B, A, newest first, B gets C as
    // prevFlare and A as nextFlare, and A, the last one met, becomes oldestFlare. Without flares
    // the result is null.
    WzWeapon *previous = nullptr;
    for (WzWeapon *w = activeList; w != nullptr; w = w->next) {
        if (w->type == WZWEAPON_FLR) {
            w->nextFlare = nullptr;
            w->prevFlare = previous;
            if (previous != nullptr) {
                previous->nextFlare = w;
            }
            previous = w;
        }
    }
    oldestFlare = previous;
}

void WzWeaponHolder::Move(const double &dt, const double &time, const WzWeather &weather)
{
    if (activeList == nullptr) {
        return;
    }
    const WzWeapon *flares = nullptr;
    // The chain is rebuilt at every step, before anything moves, because flares launched or freed
    // since the last step change it.
    BuildFlareChain(flares);
    for (WzWeapon *w = activeList, *next = nullptr; w != nullptr; w = next) {
        // Read before the weapon can be freed, as moving it to the free list changes its links.
        next = w->next;
        w->Move(dt, time, weather, flares, *sim);
        // Both must have run out: a weapon with no life but 2.5 left in timeRemain keeps its slot
        // and trail.
        if (w->lifeRemain <= KxTolerance && w->timeRemain <= KxTolerance) {
            MoveToFreeList(w);
        }
    }
}

const WzRecord<WzWeaponRecord> *WzWeaponHolder::GetToSave(void) const
{
    return toSave;
}
