#ifndef WZ_SIM_WZFLIGHTLOOKUP_H
#define WZ_SIM_WZFLIGHTLOOKUP_H

#include "app/wzsimulationlookup.h"
#include "weapon/wzweapontype.h"

class WzSimulation;

// The lookup of one flight: the answers to what the folders below the world (weapons,
// vehicle properties, computer pilots, traffic) ask about the flight's objects, its field,
// its aids, its weapons and its clock (WzSimulationLookup, which states each contract).
//
// The flight (WzSimulation) makes one with itself before anything else and owns it for its
// whole life (WzSimulation::GetLookup); the folders below the world are handed this lookup in
// the flight's place, the flight's weapon pool among them. The lookup keeps no state of its
// own: the questions on one object read the object, the others are answered by the flight,
// its field services and its pools. Code above the world that holds the lookup gets the
// flight back from it (GetFlight). Main thread only.
//
// Files: wzflightlookup.cpp (the questions on objects, the field, the weapons, and the field
// services' answers), wzflightlookup_flight.cpp (the flight's registry, field, clock,
// traffic, messages and placement queries).
class WzFlightLookup : public WzSimulationLookup {
public:
    explicit WzFlightLookup(WzSimulation &sim);  // the lookup of sim
    WzFlightLookup(const WzFlightLookup &) = delete;
    WzFlightLookup &operator=(const WzFlightLookup &) = delete;

    // The flight it answers for
    WzSimulation &GetFlight(void) { return sim; }
    const WzSimulation &GetFlight(void) const { return sim; }

    // Finding objects: the flight's registry
    WzExistence *FindAirplane(unsigned int searchKey) const override;
    WzExistence *FindGround(unsigned int searchKey) const override;
    WzExistence *GetPlayerObject(void) const override;
    WzExistence *GetAirplaneById(int id) const override;
    WzExistence *GetGroundById(int id) const override;
    int GetAirplaneIdFromHandle(const WzExistence *object) const override;
    int GetGroundIdFromHandle(const WzExistence *object) const override;
    WzExistence *FindAirplaneByName(const char *name) const override;
    WzExistence *FindGroundByTag(const char *tag) const override;
    WzExistence *FindAirplaneByKvnId(int kvnId) const override;
    WzExistence *FindGroundByKvnId(int kvnId) const override;
    WzExistence *FindIlsOrCarrierByTag(const char *tag) const override;  // the field services'

    // Questions on one object, which is any airplane or ground object of the flight; the
    // airplane-only answers give their neutral value for a ground object and for null
    KxVec3 GetPosition(const WzExistence *object) const override;
    KxAtt3 GetAttitude(const WzExistence *object) const override;
    unsigned int GetSearchKey(const WzExistence *object) const override;
    unsigned int GetAirTargetKey(const WzExistence *object) const override;  // an airplane's or a ground object's property's
    WZIFF GetIFF(const WzExistence *object) const override;
    KXBOOL IsAlive(const WzExistence *object) const override;
    KXBOOL IsActive(const WzExistence *object) const override;
    KxVec3 GetVelocity(const WzExistence *object) const override;  // the zero vector for null
    double GetRadarCrossSection(const WzExistence *object) const override;
    unsigned int GetAirFlag(const WzExistence *object) const override;
    int GetFlightState(const WzExistence *object) const override;
    KxVec3 GetWhereToAim(const WzExistence *object) const override;  // an airplane's position

    // Actions on one object
    void FireMissileByRecord(WzExistence *airplane, int weaponType) override;  // nothing for a ground object or null

    // The player, every object in turn, and the flight's collision lattice
    WzExistence *GetPlayerAirplane(void) const override;
    WzExistence *FindNextAirplane(const WzExistence *airplane) const override;
    WzExistence *FindNextGround(const WzExistence *ground) const override;
    void GetCollisionCandidate(KxArray<WzExistence *, 256> &airplanes, KxArray<WzExistence *, 256> &grounds, const KxVec3 &min,
                               const KxVec3 &max) const override;

    // What a hit needs to know of an object
    KXBOOL IsAirplane(const WzExistence *object) const override;
    double GetApproximatedCollideRadius(const WzExistence *object) const override;
    const KxShell *TransformedCollisionShell(const WzExistence *object) const override;  // null for a shell without vertices
    const char *GetIdentifier(const WzExistence *object) const override;
    WZAIRPLANECATEGORY GetAirplaneCategory(const WzExistence *airplane) const override;
    int GetNetType(const WzExistence *object) const override;
    KXBOOL IsPlayingRecord(const WzExistence *object) const override;
    KXBOOL IsNonGameObject(const WzExistence *object) const override;

    // Damage, and the explosion of a kill: from 1 m to the object's radius plus 15 m; a
    // ground object whose smoke is drawn as particles burns 1 s and leaves a rising smoke
    // generator, every other explosion lasts 10 s
    KXBOOL GetDamage(KXBOOL &killed, WzExistence *object, int damage, WZDIEDOF diedOf) override;
    void KillCallBack(WzExistence *object, const KxVec3 &position) override;
    void FindGroundToAirThreat(KxArray<WzGndToAirThreat> &threat, const KxVec3 &p1, const KxVec3 &p2, const WzExistence *airplane) const override;

    // The placed field; before one is placed, the answers of a field without a scenery
    KXBOOL GetFieldElevation(double &elevation, const double &x, const double &z) const override;
    // The terrain's height and normal; 0 and (0, 1, 0) below sea level and without a field.
    void GetFieldElevationAndNormal(double &elevation, KxVec3 &normal, const double &x, const double &z) const override;
    KXBOOL GetFieldShellCollision(KxVec3 &hit, const KxVec3 &from, const KxVec3 &to) const override;
    int GetAreaType(const KxVec3 &position) const override;
    const KxScenery *GetFieldScenery(void) const override;
    int GetRectRegionsAt(KxArray<const KxSceneryRectRegion *, 4> &regions, const KxVec3 &p) const override;
    KXRESULT GetRegionRect(KxVec3 corner[4], const KxSceneryRectRegion *region) const override;
    const WzWeather *GetCurrentWeather(void) const override;

    // Runways and landing sites: the field services'
    const WzField *GetField(void) const override;
    KXBOOL IsOnRunway(const KxVec3 &p) const override;
    KXBOOL CheckRunwayLength(const KxVec3 &pos, const KxVec3 &dir, const double &length) const override;
    KXBOOL IsRunwayClear(const KxVec3 &pos, const KxVec3 &dir, const double &length) const override;
    KXRESULT FindRunwayClearingPathCandidate(KxArray<KxPair<const KxSceneryPointSet *, double>> &candidate, const WzExistence &obj) const override;
    KXRESULT FindRunwayClearingPath(KxArray<KxVec3> &point, const WzExistence &obj) const override;
    WzGround *FindIlsBestForWindFromCandidateArray(const KxArray<WzGround *, 16> &candidate) const override;
    long FindVisualApproachBestForWindFromCandidateArray(const KxArray<KxVec3, 16> &candidate) const override;

    // Vehicle properties by pointer; null gives null and KXFALSE, and nothing is moved
    WzAirplaneProperty *GetAirplaneProperty(WzAirplane *airplane) const override;
    WzGroundProperty *GetGroundProperty(WzGround *ground) const override;
    KXBOOL IsPlayingRecord(const WzAirplane *airplane) const override;
    KXBOOL IsPlayingRecord(const WzGround *ground) const override;
    void AfterMovedWithCarrier(WzAirplane *airplane) override;
    unsigned int GetGroundSearchKey(const WzGround *ground) const override;

    // The flight
    double CurrentSimulationTime(void) const override;
    double GetBaseElevation(void) const override;

    // Navigation aids, air routes, airports and ground services: the field services'
    int GetNumVOR(void) const override;
    int GetNumNDB(void) const override;
    int GetNumILSFacility(void) const override;
    WzExistence *GetVOR(int index) const override;
    WzExistence *GetNDB(int index) const override;
    WzExistence *GetILS(int index) const override;
    const KxSceneryRectRegion *FindAirportFromPosition(const KxVec3 &p) const override;
    WzExistence *FindVorByTag(const char *tag) const override;
    WzExistence *FindNdbByTag(const char *tag) const override;
    KxArray<WzGround *> FindILSinRectRegion(const KxSceneryRectRegion *rgn) const override;
    KxArray<const KxSceneryPointSet *> FindVFRApproachInRectRegion(const KxSceneryRectRegion *rgn) const override;
    KXRESULT FindTakeOffTaxiPathWithinReach(KxArray<const KxSceneryPointSet *> &path, const KxVec3 &pos) const override;
    const KxSceneryPointSet *FindTaxiPathBestForWindFromCandidateArray(const KxArray<const KxSceneryPointSet *> &candidate) const override;
    WzGround *FindNearbySupplyTruck(KXBOOL &fuel, KXBOOL &ammo, const WzExistence &obj) const override;
    WzGround *FindNearestSupplyTruckInTheSameRamp(const KxVec3 &pos) const override;
    int GetNumSupplyVehicle(void) const override;
    WzGround *GetSupplyVehicle(int index) const override;

    // Traffic: the flight's sequence and controller, and the placed field's variation
    WzAirTrafficSequence *GetAirTrafficSequence(void) const override;
    WzAirTrafficController *FindAirTrafficController(unsigned int key) const override;
    double TrueHeadingToMagneticHeading(double trueHeading) const override;

    // Weapons of the flight's pool. Null is no object: the weapons flying without a target
    // (gun bullets) chase nothing.
    KXBOOL IsMissileChasing(const WzExistence *object) const override;
    KXBOOL IsMissileChasing(int &kind, KxVec3 &pos, const WzExistence *object) const override;
    KXBOOL IsMissileChasing(WZWEAPONTYPE &kind, KxVec3 &pos, const WzExistence *object) const;  // the same with the kind's own type
    // A weapon still flies while it has range left and is still listed (lingering time left).
    KXBOOL IsWeaponGuidedToTarget(int index) const override;
    KXBOOL IsWeaponShotBy(int index, const WzExistence *airplane) const override;
    WzWeaponHolder *GetWeaponStore(void) override;
    const WzVisualDnm *GetFlyingWeaponShape(const WzExistence *object, int kind) const override;  // its WPNSHAPE ... FLYING model

    // Messages: the flight's timed messages
    void AddTimedMessage(const char *msg) override;
    void AddTimedMessageWithNoLog(const char *msg) const override;

    // Placement collision queries: the flight's box forms
    KXBOOL MayCollideWithAir(const KxVec3 &pos, const KxAtt3 &att, const double &margin, const WzExistence *self, int nExcluded,
                             const WzExistence *const excluded[]) const override;
    KXBOOL MayCollide(const KxVec3 &pos, const KxAtt3 &att, const double &margin, const WzExistence *self, int nExcluded,
                      const WzExistence *const excluded[]) const override;

private:
    WzSimulation &sim;  // the owner
};

#endif
