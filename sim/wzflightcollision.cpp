// Contacts between objects, ground strikes, carrier decks, tail strikes, crashes and the
// collision explosions of the flight's objects.
#include <cmath>
#include <functional>

#include "app/wzsound.h"
#include "base/kxconstants.h"
#include "shell/kxshellcollision.h"
#include "sim/wzflightcollision.h"
#include "sim/wzflightmessages.h"
#include "sim/wzflightterrain.h"
#include "sim/wzsimulation.h"
#include "vehicle/wzaircraftcarrierproperty.h"

namespace {

// The collision explosion of an object: 10 s from 1 m to its radius plus 15 m, with a
// flash, no owner, recorded for the replay.
const double collisionExplosionLife = 10.0;
const double collisionExplosionStart = 1.0;
// Added to the object's radius for the final size: an object of radius 10 m gets an explosion that
// ends at 25 m.
const double collisionExplosionGrowth = 15.0;
const int contactDamage = 12;
const int carrierContactDamage = 100;
const int debrisCount = 5;
const double debrisRange = 60.0;

// A contact with a ground object is looked for only when mid-air collisions are on or the
// object is a racing check point, which is driven or flown through on purpose.
KXBOOL PassesCollisionSwitch(KXBOOL midAirCollision, const WzExistence &other)
{
    return (midAirCollision == KXTRUE || other.CommonProp().IsRacingCheckPoint() == KXTRUE) ? KXTRUE : KXFALSE;
}

// Between two airplanes, when either is a check point: the pair is tested from the one with
// the smaller key, whichever of the two the check point is.
KXBOOL PassesCollisionSwitch(KXBOOL midAirCollision, const WzExistence &a, const WzExistence &b)
{
    return (PassesCollisionSwitch(midAirCollision, a) == KXTRUE || PassesCollisionSwitch(midAirCollision, b) == KXTRUE) ? KXTRUE : KXFALSE;
}

// Each pair of airplanes once (smaller key first), never two that are both out of the flight.
KXBOOL AirPairToTest(KXBOOL midAirCollision, const WzAirplane &a, const WzAirplane &b)
{
    // With keys 3 and 7 only the call (3, 7) passes, and an airplane never pairs with itself,
    // since its key is not smaller than itself. Only b's life is tested here; both callers have
    // tested a's before they start on its contacts.
    return (PassesCollisionSwitch(midAirCollision, a, b) == KXTRUE && a.SearchKey() < b.SearchKey() && b.IsAlive() == KXTRUE &&
            (a.IsActive() == KXTRUE || b.IsActive() == KXTRUE))
               ? KXTRUE
               : KXFALSE;
}

}  // namespace

WzFlightCollision::WzFlightCollision(WzSimulation &sim) : sim(sim) {}

// Runs from the cheapest test to the dearest, so the shells are compared only for pairs the
// spheres and boxes could not rule out. A pair ruled out early leaves point as it was, so point
// may be read only after KXTRUE.
KXBOOL WzFlightCollision::CheckMidAir(KxVec3 &point, const WzExistence &a, const WzExistence &b) const
{
    const double r = a.GetApproximatedCollideRadius() + b.GetApproximatedCollideRadius();
    // Squares are compared to spare a square root. Radii 10 and 8 give r * r = 324, so a distance
    // of 17 (289) goes on to the boxes, and one of exactly 18 is no contact.
    if (!(r * r > (b.GetPosition() - a.GetPosition()).GetSquareLength())) {
        return KXFALSE;
    }
    if (a.MayCollideWith(b, 0.0) != KXTRUE || b.MayCollideWith(a, 0.0) != KXTRUE) {
        return KXFALSE;
    }
    return CheckMidAir(point, a.TransformedCollisionShell(), b);
}

KXBOOL WzFlightCollision::CheckMidAir(KxVec3 &point, const KxShell &shell, const WzExistence &obj) const
{
    KxShellPolygonHandle h1, h2;
    return KxCheckShellCollisionEx(point, h1, h2, shell, obj.TransformedCollisionShell()) == KXTRUE ? KXTRUE : KXFALSE;
}

void WzFlightCollision::SimComputeAirToObjCollision(void)
{
    const KXBOOL midAir = sim.GetConfig().midAirCollision;
    const WzLattice &lattice = sim.GetLattice();
    // All lists are emptied in a pass of their own because the next loop writes into b's list as
    // well as a's. Emptying each airplane's lists at its own turn would erase what an earlier
    // partner had already entered there.
    for (WzAirplane *air = sim.FindNextAirplane(nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        air->airCollision.CleanUp();
        air->groundCollision.CleanUp();
    }

    WzLattice::CandidateList candidate;
    for (WzAirplane *air = sim.FindNextAirplane(nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        WzAirplane &a = *air;
        int x0, z0, x1, z1;
        lattice.GetIndexRange(x0, z0, x1, z1, &a);
        if (a.IsAlive() == KXTRUE) {
            lattice.GetAirCollisionCandidate(candidate, x0, z0, x1, z1);
            for (WzExistence *c : candidate) {
                WzAirplane &b = *static_cast<WzAirplane *>(c);
                KxVec3 point;
                if (AirPairToTest(midAir, a, b) == KXTRUE && CheckMidAir(point, a, b) == KXTRUE) {
                    WzExistence::Collision toB, toA;
                    toB.objKey = b.SearchKey();
                    toB.pos = point;
                    toA.objKey = a.SearchKey();
                    toA.pos = point;
                    a.airCollision.AppendItem(toB);
                    b.airCollision.AppendItem(toA);
                }
            }
        }
        // Even a wreck is tested against the ground objects; only the living are processed.
        if (a.GetPosition().y - a.GetApproximatedCollideRadius() < sim.GetGroundObjectTopHeight()) {
            // Reached only when the sphere's lowest point is below the tallest ground object: at
            // height 500 with radius 12 that point is 488, so with a top height of 300 the search
            // is skipped.
            lattice.GetGndCollisionCandidate(candidate, x0, z0, x1, z1);
            for (WzExistence *g : candidate) {
                KxVec3 point;
                if (PassesCollisionSwitch(midAir, *g) == KXTRUE && g->IsAlive() == KXTRUE && CheckMidAir(point, a, *g) == KXTRUE) {
                    WzExistence::Collision toG;
                    toG.objKey = g->SearchKey();
                    toG.pos = point;
                    a.groundCollision.AppendItem(toG);
                }
            }
        }
    }
}

KXBOOL WzFlightCollision::IsOnAnyCarrierDeck(const KxVec3 &pos) const
{
    for (const WzGround *ship : sim.GetAircraftCarrierList()) {
        const WzAircraftCarrierProperty *deck = ship->Prop().GetAircraftCarrierProperty();
        if (deck != nullptr && deck->IsOnDeck(pos) == KXTRUE) {
            return KXTRUE;
        }
    }
    return KXFALSE;
}

void WzFlightCollision::DamageByContact(WzExistence &obj, int damage)
{
    KXBOOL killed = KXFALSE;
    obj.GetDamage(killed, damage, WZDIEDOF_COLLISION);
    // killed starts as KXFALSE and is read back from GetDamage, so the debris is tied to the hit
    // that destroys the object and not to each contact.
    if (killed == KXTRUE) {
        sim.GetWeaponHolder().ThrowMultiDebris(debrisCount, sim.CurrentTime(), obj.GetPosition(), obj.GetAttitude(), debrisRange);
    }
}

void WzFlightCollision::ProcessAirContact(WzAirplane &a)
{
    const KXBOOL midAir = sim.GetConfig().midAirCollision;
    for (long i = 0; i < a.airCollision.GetN(); ++i) {
        WzAirplane *b = sim.FindAirplane(a.airCollision[i].objKey);
        // The lists were filled earlier in the step, before weapons, ground strikes and other
        // contacts could change who is alive, so the pair is tested again. This also drops the
        // entry held by the larger key, which would otherwise make the pair explode and take
        // damage twice.
        if (b == nullptr || AirPairToTest(midAir, a, *b) != KXTRUE) {
            continue;
        }
        Explode(a, KXTRUE);
        Explode(*b, KXFALSE);
        DamageByContact(a, contactDamage);
        DamageByContact(*b, contactDamage);
    }
    for (long i = 0; i < a.groundCollision.GetN(); ++i) {
        WzGround *g = sim.FindGround(a.groundCollision[i].objKey);
        if (g == nullptr || PassesCollisionSwitch(midAir, *g) != KXTRUE || g->IsAlive() != KXTRUE) {
            continue;
        }
        if (g->Prop().IsRacingCheckPoint() == KXTRUE) {
            WzSoundSetOneTime(WZSND_NOTICE);
            // Marking it dead makes the life test above turn it away while it stays dead, so a
            // check point gives one notice and does the airplane no damage.
            g->Prop().SetState(WZGNDDEAD);
            continue;
        }
        Explode(a, KXTRUE);
        Explode(*g, KXFALSE);
        DamageByContact(a, contactDamage);
        if (g->Prop().GetAircraftCarrierProperty() != nullptr) {
            KXBOOL killed = KXFALSE;
            a.GetDamage(killed, carrierContactDamage, WZDIEDOF_COLLISION);
            // Set outright, so hitting a carrier ends the airplane whatever strength the damage
            // has left it.
            a.Prop().SetFlightState(WZDEAD, WZDIEDOF_COLLISION);
        }
        DamageByContact(*g, contactDamage);
    }
}

void WzFlightCollision::ProcessGroundContact(KxArray<WzExistence *, 128> &bounced)
{
    // Bounces between ground objects are worked out only while the local user drives one; the
    // carrier part of the loop runs either way.
    const KXBOOL userDrivesGround = sim.GetLocalUser().GetGround() != nullptr ? KXTRUE : KXFALSE;
    const WzLattice &lattice = sim.GetLattice();
    WzLattice::CandidateList candidate;
    KxArray<WzGround *, 16> carrier;
    for (WzGround *gnd = sim.FindNextGround(nullptr); gnd != nullptr; gnd = sim.FindNextGround(gnd)) {
        WzGround &g = *gnd;
        // A static object normally sits out as the outer one, but one that bounced last step takes
        // part for another step, and pairOnce then treats it like a movable one. The flags read
        // here are last step's, since the caller renews them only after this method.
        if (g.IsAlive() != KXTRUE || (g.Prop().IsStatic() == KXTRUE && g.BouncedLastTime() != KXTRUE) ||
            g.Prop().SkipGroundToGroundCollisionCheck() == KXTRUE) {
            continue;
        }
        int x0, z0, x1, z1;
        lattice.GetIndexRange(x0, z0, x1, z1, &g);
        lattice.GetGndCollisionCandidate(candidate, x0, z0, x1, z1);

        // Walked from the end because entries are deleted on the way: a deletion at k can then
        // disturb only entries already visited.
        for (long k = candidate.GetN() - 1; k >= 0; --k) {
            WzGround &c = *static_cast<WzGround *>(candidate[k]);
            // Movable pairs once, in address order; a resting static object is never the
            // outer one, so it is met here. An object at rest on the carrier it stands on
            // does not bounce off its deck.
            const bool pairOnce = (c.Prop().IsStatic() == KXTRUE && c.BouncedLastTime() != KXTRUE) || !std::less<const WzGround *>()(&c, &g);
            // Tested in both directions, because either of the two can be the carrier; at a speed
            // of KxTolerance or more an object may bounce even off its own ship.
            const bool restingOn = (g.Prop().OnThisCarrier() == &c && g.Prop().GetVelocity() < KxTolerance) ||
                                   (c.Prop().OnThisCarrier() == &g && c.Prop().GetVelocity() < KxTolerance);
            KxVec3 point;
            if (userDrivesGround == KXTRUE && pairOnce && c.Prop().SkipGroundToGroundCollisionCheck() != KXTRUE && !restingOn && &c != &g &&
                c.IsAlive() == KXTRUE && CheckMidAir(point, g, c) == KXTRUE) {
                g.Bounce(point);
                c.Bounce(point);
                bounced.AppendItem(&g);
                bounced.AppendItem(&c);
            }
            // The list serves twice: after its bounce test each non-carrier is dropped, so what
            // remains at the end is the carriers among the candidates.
            if (c.Prop().GetAircraftCarrierProperty() == nullptr) {
                candidate.DeleteBySwapping(k);
            }
        }

        carrier.CleanUp();
        for (WzExistence *c : candidate) {
            carrier.AppendItem(static_cast<WzGround *>(c));
        }
        sim.GetTerrain().UpdateGroundCarrierLoading(g, (int)carrier.GetN(), carrier.GetArray());
    }
}

void WzFlightCollision::SimProcessCollisionAndTerrain(const double &dt)
{
    // Weapons come first, so the life tests further down already see what they destroyed in this
    // step.
    sim.GetWeaponHolder().HitObject(sim.CurrentTime(), sim.GetExplosionHolder(), dt);
    sim.GetWeaponHolder().HitGround(sim.CurrentTime(), sim.GetExplosionHolder());

    // The ground under each airplane; one standing on a deck is the deck's, not the terrain's.
    for (WzAirplane *air = sim.FindNextAirplane(nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        WzAirplane &a = *air;
        if (a.isPlayingRecord == KXTRUE) {
            continue;
        }
        if (a.Prop().IsOnGround() == KXTRUE && IsOnAnyCarrierDeck(a.GetPosition()) == KXTRUE) {
            a.Prop().SetOutOfRunway(KXFALSE);
            continue;
        }
        WZDIEDOF cause = WZDIEDOF_NULL;
        int kind = 0;
        if (a.HitGround(cause, kind, sim.CurrentTime(), sim.field, sim.GetConfig().crashIsFatal, sim.GetConfig().canLandAnywhere, &sim.GetExplosionHolder()) ==
            KXTRUE) {
            AirplaneCrash(a, cause, kind);
        }
    }

    for (WzAirplane *air = sim.FindNextAirplane(nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        if (air->IsAlive() == KXTRUE) {
            ProcessAirContact(*air);
        }
    }

    // Collected during the pass and turned into flags only after all old flags are cleared.
    // Setting them inside ProcessGroundContact would mix this step's bounces with last step's,
    // which its tests read, and the clearing afterwards would wipe them.
    KxArray<WzExistence *, 128> bounced;
    ProcessGroundContact(bounced);

    for (WzAirplane *air = sim.FindNextAirplane(nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        air->ClearBouncedLastTimeFlag();
    }
    for (WzGround *gnd = sim.FindNextGround(nullptr); gnd != nullptr; gnd = sim.FindNextGround(gnd)) {
        gnd->ClearBouncedLastTimeFlag();
    }
    for (WzExistence *obj : bounced) {
        obj->SetBouncedLastTimeFlag();
    }
}

void WzFlightCollision::SimCheckTailStrike(void)
{
    WzAirplane *userAircraft = sim.GetLocalUser().GetAircraft();
    for (WzAirplane *air = sim.FindNextAirplane(nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        WzAirplane &a = *air;
        KxVec3 p;
        if (a.IsAlive() != KXTRUE || a.isPlayingRecord == KXTRUE || a.isSubstitute == KXTRUE || a.TestTailStrike(p) != KXTRUE) {
            continue;
        }
        if (sim.GetConfig().noTailStrike == KXTRUE) {
            // With the option on nobody crashes; the message and the bounce are for the user's own
            // airplane, and others that touch the ground with the tail are left alone.
            if (&a == userAircraft) {
                sim.GetMessages().AddTimedMessage("Tail Strike!");
                a.Prop().BouncePitchByTailStrike();
            }
        } else if (p.z < -2.0 * fabs(p.x)) {
            AirplaneCrash(a, WZDIEDOF_TAILSTRIKE, 1);  // touched behind, well aft of the wings' span
        } else {
            // With p.x = 6 the limit is -12, so p.z = -8 ends here as a terrain crash, while p.x =
            // 1 and p.z = -10 is beyond the limit of -2 and counts as a tail strike.
            AirplaneCrash(a, WZDIEDOF_TERRAIN, 1);
        }
    }
}

KXRESULT WzFlightCollision::Explode(WzExistence &obj, KXBOOL playSound)
{
    sim.GetExplosionHolder().Explode(sim.CurrentTime(), obj.GetPosition(), collisionExplosionLife, collisionExplosionStart,
                                     obj.GetApproximatedCollideRadius() + collisionExplosionGrowth, KXTRUE, nullptr, KXTRUE);
    if (playSound == KXTRUE) {
        WzSoundSetOneTime(WZSND_BLAST);
    }
    return KXOK;
}

void WzFlightCollision::AirplaneCrash(WzAirplane &air, WZDIEDOF diedOf, int crashKind)
{
    // Kind 2 is a hit on a model of the field, which stands on land.
    const KXSCNAREATYPE area = (crashKind == 0 || crashKind == 1) ? sim.field.GetAreaType(air.GetPosition()) : KXSCNAREA_LAND;
    air.Crash(sim.CurrentTime(), sim.GetConfig().crashIsFatal, &sim.GetExplosionHolder(), diedOf, area);
    if (&air == sim.GetLocalUser().GetAircraft()) {
        // Everything is stopped first and the crash sound comes last, so that the stop does not
        // silence it; engine, gun and alarm are set to their silent values in between.
        WzSoundStopAll();
        WzSoundSetEngine(WZSND_NOENGINE, 0, 0.0);
        WzSoundSetMachineGun(WZSND_MACHINEGUNSILENT);
        WzSoundSetAlarm(WZSND_NOALARM);
        WzSoundSetOneTime(WZSND_OWNCRASH);
    } else {
        WzSoundSetOneTime(WZSND_BLAST);
    }
}
