#ifndef WZ_APP_WZSIMULATIONLOOKUP_H
#define WZ_APP_WZSIMULATIONLOOKUP_H

#include "app/wzairplanecategory.h"
#include "app/wzdiedof.h"
#include "app/wzgndtoairthreat.h"
#include "base/kxarray.h"
#include "base/kxatt3.h"
#include "base/kxdefs.h"
#include "base/kxvec3.h"

class KxScenery;
class KxSceneryPointSet;
class KxSceneryRectRegion;
class WzAirTrafficController;
class WzAirTrafficSequence;
class WzWeather;
class KxShell;
class WzAirplane;
class WzAirplaneProperty;
class WzExistence;
class WzField;
class WzGround;
class WzGroundProperty;
class WzVisualDnm;
class WzWeaponHolder;

typedef int WZIFF;  // an object's side, 0 to 3

// What the flight folders below the world (weapons, vehicle properties, computer pilots)
// ask of the simulation about its objects and the flight. The simulation's lookup component
// implements it and is handed out in the simulation's place; tests of those folders use a
// small fake. Below the world an object is a WzExistence pointer that is handed back here,
// never dereferenced.
//
// Search keys are the objects' 32-bit keys; 0x7fffffff names no object. Ids are the
// 0-based places in the simulation's airplane and ground lists that flight files use.
// Main thread only.
class WzSimulationLookup {
public:
    enum : unsigned int { nullSearchKey = 0x7fffffff };

    virtual ~WzSimulationLookup();

    // Finding objects
    virtual WzExistence *FindAirplane(unsigned int searchKey) const = 0;       // the airplane with the key, or null
    virtual WzExistence *FindGround(unsigned int searchKey) const = 0;         // the ground object with the key, or null
    virtual WzExistence *GetPlayerObject(void) const = 0;                      // the player's airplane, else ground object, else null
    virtual WzExistence *GetAirplaneById(int id) const = 0;                    // the airplane at that place; null with the list's message out of range
    virtual WzExistence *GetGroundById(int id) const = 0;                      // the ground object at that place; likewise
    virtual int GetAirplaneIdFromHandle(const WzExistence *object) const = 0;  // place of an airplane; -1 for null or a ground object
    virtual int GetGroundIdFromHandle(const WzExistence *object) const = 0;    // place of a ground object; -1 for null or an airplane
    virtual WzExistence *FindAirplaneByName(const char *name) const = 0;       // the first airplane of that exact name; null for null
    virtual WzExistence *FindGroundByTag(const char *tag) const = 0;           // the first ground object of that exact name (tag); null for null
    virtual WzExistence *FindAirplaneByKvnId(int kvnId) const = 0;             // the first airplane of that flight-file id; null for 0 or less
    virtual WzExistence *FindGroundByKvnId(int kvnId) const = 0;               // the same over the ground objects
    virtual WzExistence *FindIlsOrCarrierByTag(const char *tag) const = 0;     // the first carrier or ILS transmitter of that exact name; null for null

    // Questions on one object
    virtual KxVec3 GetPosition(const WzExistence *object) const = 0;            // position, m, field coordinates
    virtual KxAtt3 GetAttitude(const WzExistence *object) const = 0;            // heading, pitch, bank
    virtual unsigned int GetSearchKey(const WzExistence *object) const = 0;     // its key; 0x7fffffff for null
    virtual unsigned int GetAirTargetKey(const WzExistence *object) const = 0;  // key of its property's air target; 0x7fffffff when none
    virtual WZIFF GetIFF(const WzExistence *object) const = 0;                  // its side
    virtual KXBOOL IsAlive(const WzExistence *object) const = 0;                // not destroyed
    virtual KXBOOL IsActive(const WzExistence *object) const = 0;               // its property takes part in the flight
    virtual KxVec3 GetVelocity(const WzExistence *object) const = 0;            // an airplane's velocity, m/s, field coordinates
    virtual double GetRadarCrossSection(const WzExistence *object) const = 0;   // an airplane's radar cross-section factor, 1 normal
    virtual unsigned int GetAirFlag(const WzExistence *object) const = 0;       // an airplane's flag bits (airFlag); 0 for a ground object
    virtual int GetFlightState(const WzExistence *object) const = 0;            // an airplane's WZFLIGHTSTATE; 0 for a ground object
    virtual KxVec3 GetWhereToAim(const WzExistence *object) const = 0;          // the point attackers of a ground object aim at

    // Actions on one object
    virtual void FireMissileByRecord(WzExistence *airplane, int weaponType) = 0;  // a replayed launch takes one such weapon off its loading

    // The player, every object in turn, and the collision lattice
    virtual WzExistence *GetPlayerAirplane(void) const = 0;                        // the player's airplane, or null
    virtual WzExistence *FindNextAirplane(const WzExistence *airplane) const = 0;  // the first for null, then in a fixed order; null after the last
    virtual WzExistence *FindNextGround(const WzExistence *ground) const = 0;      // the same over the ground objects
    // The objects filed in the collision lattice's cells that cover the x and z ranges of the
    // box from min to max, appended to the two arrays: an object filed in several of those
    // cells comes once per cell, and the caller makes them unique.
    virtual void GetCollisionCandidate(KxArray<WzExistence *, 256> &airplanes, KxArray<WzExistence *, 256> &grounds, const KxVec3 &min,
                                       const KxVec3 &max) const = 0;

    // What a hit needs to know of an object
    virtual KXBOOL IsAirplane(const WzExistence *object) const = 0;                         // an airplane (else a ground object)
    virtual double GetApproximatedCollideRadius(const WzExistence *object) const = 0;       // its property's outside radius, m
    virtual const KxShell *TransformedCollisionShell(const WzExistence *object) const = 0;  // its collision shell placed where it is; null without one
    virtual const char *GetIdentifier(const WzExistence *object) const = 0;                 // its property's type name, never null
    virtual WZAIRPLANECATEGORY GetAirplaneCategory(const WzExistence *airplane) const = 0;  // an airplane's category; NONE for a ground object
    virtual int GetNetType(const WzExistence *object) const = 0;                            // WZNETTYPE: 0 for an object of this machine
    virtual KXBOOL IsPlayingRecord(const WzExistence *object) const = 0;                    // it follows its recorded flight
    virtual KXBOOL IsNonGameObject(const WzExistence *object) const = 0;                    // a ground object out of the game; KXFALSE for airplanes

    // Damage: subtracts it from the object's property, killed telling whether it died of it;
    // KXFALSE (killed unchanged) when the object takes no damage, for instance already dead.
    virtual KXBOOL GetDamage(KXBOOL &killed, WzExistence *object, int damage, WZDIEDOF diedOf) = 0;
    virtual void KillCallBack(WzExistence *object, const KxVec3 &position) = 0;  // once when a weapon destroyed it: its explosion and debris

    // The hostile ground objects whose air-defence range reaches the line through p1 and p2,
    // for the airplane (none for null or an airplane of side 8); the list emptied first.
    virtual void FindGroundToAirThreat(KxArray<WzGndToAirThreat> &threat, const KxVec3 &p1, const KxVec3 &p2, const WzExistence *airplane) const = 0;

    // The placed field (without one: the flat base, no item, no shell, area type 0)
    virtual KXBOOL GetFieldElevation(double &elevation, const double &x, const double &z) const = 0;  // m; KXTRUE when a scenery item gave it
    virtual void GetFieldElevationAndNormal(double &elevation, KxVec3 &normal, const double &x, const double &z) const = 0;  // the terrain's, m
    virtual KXBOOL GetFieldShellCollision(KxVec3 &hit, const KxVec3 &from, const KxVec3 &to) const = 0;  // the segment meets a field shell at hit
    virtual int GetAreaType(const KxVec3 &position) const = 0;                                           // under the point; 1 is water
    virtual const KxScenery *GetFieldScenery(void) const = 0;  // the placed field's scenery (its regions by tag); null without one
    // The placed field's rectangle regions holding p's x and z (height ignored), appended; their number.
    virtual int GetRectRegionsAt(KxArray<const KxSceneryRectRegion *, 4> &regions, const KxVec3 &p) const = 0;
    virtual KXRESULT GetRegionRect(KxVec3 corner[4], const KxSceneryRectRegion *region) const = 0;  // its placed corners going round; KXERR without one
    virtual const WzWeather *GetCurrentWeather(void) const = 0;                                     // the flight's wind, fog and clouds; null without them

    // Runways and landing sites of the placed field (none before a field is placed)
    virtual const WzField *GetField(void) const = 0;                                                         // the placed field, or null
    virtual KXBOOL IsOnRunway(const KxVec3 &p) const = 0;                                                    // on a runway or a taxiway
    virtual KXBOOL CheckRunwayLength(const KxVec3 &pos, const KxVec3 &dir, const double &length) const = 0;  // paved along the stretch
    virtual KXBOOL IsRunwayClear(const KxVec3 &pos, const KxVec3 &dir, const double &length) const = 0;      // no airplane on the ground on it
    // The runway-clearing paths ahead of obj on its runway with their distance ahead, nearest
    // first; KXERR when none. The points of the nearest one; KXERR (emptied) when none.
    virtual KXRESULT FindRunwayClearingPathCandidate(KxArray<KxPair<const KxSceneryPointSet *, double>> &candidate, const WzExistence &obj) const = 0;
    virtual KXRESULT FindRunwayClearingPath(KxArray<KxVec3> &point, const WzExistence &obj) const = 0;
    // The ILS facility, or the visual approach of a flat array of (touch-down point, landing
    // direction) pairs (the index of its point), whose landing direction suits the wind best
    // (then the x axis, then the z axis decides); null or -1 when none is eligible.
    virtual WzGround *FindIlsBestForWindFromCandidateArray(const KxArray<WzGround *, 16> &candidate) const = 0;
    virtual long FindVisualApproachBestForWindFromCandidateArray(const KxArray<KxVec3, 16> &candidate) const = 0;

    // The vehicle properties of airplanes and ground objects that the vehicle code knows by
    // pointer (a carrier's cargo, an airplane's carrier)
    virtual WzAirplaneProperty *GetAirplaneProperty(WzAirplane *airplane) const = 0;  // its property; null for null
    virtual WzGroundProperty *GetGroundProperty(WzGround *ground) const = 0;          // its property; null for null
    virtual KXBOOL IsPlayingRecord(const WzAirplane *airplane) const = 0;             // replayed from a record (a deck does not carry it)
    virtual KXBOOL IsPlayingRecord(const WzGround *ground) const = 0;                 // replayed from a record
    virtual void AfterMovedWithCarrier(WzAirplane *airplane) = 0;                     // its deck moved its property: its collision shell follows
    virtual unsigned int GetGroundSearchKey(const WzGround *ground) const = 0;        // its key; 0x7fffffff for null

    // The flight
    virtual double CurrentSimulationTime(void) const = 0;  // the simulated clock, s (CurrentTime is an X11 macro)
    virtual double GetBaseElevation(void) const = 0;       // the placed field's base elevation, m; 0 without one

    // Navigation aids: the VOR, NDB and ILS (carrier) stations of the flight, by index from 0
    virtual int GetNumVOR(void) const = 0;
    virtual int GetNumNDB(void) const = 0;
    virtual int GetNumILSFacility(void) const = 0;
    virtual WzExistence *GetVOR(int index) const = 0;  // null outside the list
    virtual WzExistence *GetNDB(int index) const = 0;
    virtual WzExistence *GetILS(int index) const = 0;

    // Air routes, airports and ground services of the placed field (what the air-route and
    // mission pilots ask)
    virtual const KxSceneryRectRegion *FindAirportFromPosition(const KxVec3 &p) const = 0;      // the airport area holding p, or null
    virtual WzExistence *FindVorByTag(const char *tag) const = 0;                               // the first VOR of that exact name; null for null
    virtual WzExistence *FindNdbByTag(const char *tag) const = 0;                               // likewise for the NDBs
    virtual KxArray<WzGround *> FindILSinRectRegion(const KxSceneryRectRegion *rgn) const = 0;  // the ILS facilities standing in it
    virtual KxArray<const KxSceneryPointSet *> FindVFRApproachInRectRegion(const KxSceneryRectRegion *rgn) const = 0;  // visual approaches starting in it
    // The take-off taxi paths starting on the runway or taxiway at pos (KXERR when no region
    // is there), and the one of them best for the wind (null for none).
    virtual KXRESULT FindTakeOffTaxiPathWithinReach(KxArray<const KxSceneryPointSet *> &path, const KxVec3 &pos) const = 0;
    virtual const KxSceneryPointSet *FindTaxiPathBestForWindFromCandidateArray(const KxArray<const KxSceneryPointSet *> &candidate) const = 0;
    // A supply vehicle close enough to serve obj (fuel and ammo tell what those in reach
    // supply), the nearest idle one on the same ramp as pos, and every one by index; null for none.
    virtual WzGround *FindNearbySupplyTruck(KXBOOL &fuel, KXBOOL &ammo, const WzExistence &obj) const = 0;
    virtual WzGround *FindNearestSupplyTruckInTheSameRamp(const KxVec3 &pos) const = 0;
    virtual int GetNumSupplyVehicle(void) const = 0;
    virtual WzGround *GetSupplyVehicle(int index) const = 0;  // null outside 0 to count - 1

    // Traffic
    virtual WzAirTrafficSequence *GetAirTrafficSequence(void) const = 0;  // the flight's sequence at airports, fixes and runways; null without one
    virtual WzAirTrafficController *FindAirTrafficController(unsigned int key) const = 0;  // the controller of that key, or null
    virtual double TrueHeadingToMagneticHeading(double trueHeading) const = 0;             // rad, by the placed field's variation

    // Weapons
    virtual KXBOOL IsMissileChasing(const WzExistence *object) const = 0;  // a live weapon has the object as its target
    // The same, with the kind (WZWEAPONTYPE) and place of the first such weapon of the pool's
    // active order; KXFALSE leaves them as they were.
    virtual KXBOOL IsMissileChasing(int &kind, KxVec3 &pos, const WzExistence *object) const = 0;
    // The weapon of that pool slot (0 to 1023) still flies as an AIM9, AIM9X or AGM65 with a
    // target; KXFALSE outside the pool and for every other kind.
    virtual KXBOOL IsWeaponGuidedToTarget(int index) const = 0;
    virtual KXBOOL IsWeaponShotBy(int index, const WzExistence *airplane) const = 0;  // that slot's weapon still flies, fired by the airplane
    virtual WzWeaponHolder *GetWeaponStore(void) = 0;  // the flight's weapon pool, which computer pilots fire into; null without one
    // The object's own shape of a weapon kind (0 to 47) in flight, from its type's definition;
    // null for a null object, a kind outside 0 to 47 or a shape that is not loaded.
    virtual const WzVisualDnm *GetFlyingWeaponShape(const WzExistence *object, int kind) const = 0;

    // Messages
    virtual void AddTimedMessage(const char *msg) = 0;                 // UTF-8 (null: empty) shown for a while on the flight's screen and recorded
    virtual void AddTimedMessageWithNoLog(const char *msg) const = 0;  // shown, not recorded

    // Placement collision queries
    // KXTRUE when self, placed at pos and att, may touch an airplane other than self and the
    // nExcluded objects of excluded: an airplane near pos (dead ones too) whose outside sphere
    // meets self's there and whose bounding shape and self's come within margin (m) of each
    // other. Prints "Bbx may collide with <identifier>" for the airplane found.
    virtual KXBOOL MayCollideWithAir(const KxVec3 &pos, const KxAtt3 &att, const double &margin, const WzExistence *self, int nExcluded,
                                     const WzExistence *const excluded[]) const = 0;
    // The same over the airplanes and the ground objects.
    virtual KXBOOL MayCollide(const KxVec3 &pos, const KxAtt3 &att, const double &margin, const WzExistence *self, int nExcluded,
                              const WzExistence *const excluded[]) const = 0;
};

#endif
