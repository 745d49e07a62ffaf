#ifndef WZ_SIM_WZFLIGHTCOLLISION_H
#define WZ_SIM_WZFLIGHTCOLLISION_H

#include "app/wzdiedof.h"
#include "base/kxarray.h"
#include "base/kxatt3.h"
#include "base/kxdefs.h"
#include "base/kxvec3.h"

class KxShell;
class WzAirplane;
class WzExistence;
class WzSimulation;
class WzVisualSrf;

// The contacts, collisions and placement queries of one flight: the contacts between
// airplanes and with ground objects found each step, the weapon hits, ground strikes, deck
// landings, bounces and tail strikes that follow from them, the collision explosions and
// crashes, and whether an object could stand somewhere without touching another (the
// questions of driven vehicles, taxiing pilots and the network server's start positions).
//
// The flight (WzSimulation) makes one with itself and owns it for its whole life
// (WzSimulation::GetCollision). It keeps no state of its own: it reads the flight's objects
// and their lattice, the placed field, the settings and the clock, and writes the objects'
// contact lists and damage and the flight's weapon and explosion pools.
//
// Threads: SimComputeAirToObjCollision is one of the three parallel jobs of a step (beside
// the terrain's SimCacheFieldElevation and SimCacheRectRegion) and runs on a worker while the
// main thread waits; it writes only the airplanes' contact lists and reads the rest.
// Everything else here is main-thread only.
//
// Files: wzflightcollision.cpp (contacts, ground and tail strikes, crashes),
// wzflightcollision_placement.cpp (whether an object could stand somewhere).
class WzFlightCollision {
public:
    explicit WzFlightCollision(WzSimulation &sim);  // the collisions of sim's objects
    WzFlightCollision(const WzFlightCollision &) = delete;
    WzFlightCollision &operator=(const WzFlightCollision &) = delete;

    // Contacts and crashes
    void SimComputeAirToObjCollision(void);                                                 // parallel job: every airplane's contacts of this step
    void SimProcessCollisionAndTerrain(const double &dt);                                   // after the jobs: weapon hits, ground strikes, contacts, bounces
    void SimCheckTailStrike(void);                                                          // once a frame
    KXBOOL CheckMidAir(KxVec3 &point, const WzExistence &a, const WzExistence &b) const;    // spheres, boxes, then the shells
    KXBOOL CheckMidAir(KxVec3 &point, const KxShell &shell, const WzExistence &obj) const;  // the shells only
    KXRESULT Explode(WzExistence &obj, KXBOOL playSound);                                   // the collision explosion at the object; KXOK
    // Crash of kind 0 or 1 (terrain: water or land under it) or 2 (a model of the field: land).
    void AirplaneCrash(WzAirplane &air, WZDIEDOF diedOf, int crashKind);

    // Placement queries: whether an object of radius r at pos, or self's collision box placed
    // at pos and att (widened by tol), may touch an object other than self and the excluded.
    // The sphere forms skip the destroyed; the box forms do not. They print the object found.
    KXBOOL MayCollideWithAir(const KxVec3 &pos, const double &r, const WzExistence *self, int nExcluded, const WzExistence *const excluded[]) const;
    KXBOOL MayCollideWithGround(const KxVec3 &pos, const double &r, const WzExistence *self, int nExcluded, const WzExistence *const excluded[]) const;
    KXBOOL MayCollide(const KxVec3 &pos, const double &r, const WzExistence *self, int nExcluded, const WzExistence *const excluded[]) const;
    KXBOOL MayCollideWithAir(const KxVec3 &pos, const KxAtt3 &att, const double &tol, const WzExistence *self, int nExcluded,
                             const WzExistence *const excluded[]) const;
    KXBOOL MayCollideWithGround(const KxVec3 &pos, const KxAtt3 &att, const double &tol, const WzExistence *self, int nExcluded,
                                const WzExistence *const excluded[]) const;
    KXBOOL MayCollide(const KxVec3 &pos, const KxAtt3 &att, const double &tol, const WzExistence *self, int nExcluded,
                      const WzExistence *const excluded[]) const;
    KXBOOL SimTestCollision(const WzVisualSrf &mesh, const KxVec3 &pos, const KxAtt3 &att) const;  // the mesh placed there meets a living object

private:
    KXBOOL IsOnAnyCarrierDeck(const KxVec3 &pos) const;
    void DamageByContact(WzExistence &obj, int damage);  // the cause is a collision; debris when it kills
    void ProcessAirContact(WzAirplane &air);
    void ProcessGroundContact(KxArray<WzExistence *, 128> &bounced);
    KXBOOL MayCollideInBox(KXBOOL air, const KxVec3 &pos, const KxAtt3 &att, const double &tol, const WzExistence *self, int nExcluded,
                           const WzExistence *const excluded[]) const;

    WzSimulation &sim;  // the flight whose objects collide; the owner
};

#endif
