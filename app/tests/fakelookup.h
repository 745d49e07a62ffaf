/*
 * Stands in for the simulation in tests: the test fills lists of airplanes, ground objects and
 * vehicles, and code under test queries them through the WzSimulationLookup interface. The Add
 * methods append an entry and return its address cast to an opaque simulation pointer, and the
 * queries cast that pointer back to read the entry. Calls with an effect, such as damage, kills,
 * firings and messages, are appended to public vectors for the test to inspect afterwards.
 * Terrain, roofs and clock are plain public fields that a test sets before the query. Services
 * with no model here, such as runways, navigation aids and traffic control, give fixed answers.
 */
#ifndef WZ_APP_TESTS_FAKELOOKUP_H
#define WZ_APP_TESTS_FAKELOOKUP_H

#include <algorithm>
#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "app/wzsimulationlookup.h"

// A flight without a world: airplanes and ground objects that the weapons only know through
// the lookup. Objects are handed out as WzExistence pointers to FakeObject entries, which
// only this lookup reads back.
class FakeLookup : public WzSimulationLookup {
public:
    // One layout serves both airplanes and ground objects. Nothing in the entry tells its kind;
    // that follows from which of the two lists holds it.
    struct FakeObject {
        // An entry left at nullSearchKey can still be reached by id or by walking the list, but
        // the key searches skip it.
        unsigned int key = nullSearchKey;
        KxVec3 position;
        KxAtt3 attitude;
        unsigned int airTargetKey = nullSearchKey;
        WZIFF iff = 0;
        KXBOOL alive = KXTRUE;
        // Separate from alive, so a test can make an object inactive while it still lives.
        // GetDamage clears both when the object dies.
        KXBOOL active = KXTRUE;
        KxVec3 velocity;
        double radarCrossSection = 1.0;
        unsigned int airFlag = 0;
        int flightState = 0;
        KxVec3 aimAt;                    // added to the position for GetWhereToAim
        double radius = 10.0;            // approximate collision radius, m
        const KxShell *shell = nullptr;  // collision shell in field coordinates, not owned
        const char *identifier = "FAKE";
        WZAIRPLANECATEGORY category = WZAIRPLANECATEGORY_NORMAL;
        int netType = 0;
        KXBOOL playingRecord = KXFALSE;
        KXBOOL nonGameObject = KXFALSE;
        int strength = 1;              // damage points it can take; it dies when they reach 0
        const char *name = "";         // its name (a ground object's tag), never null
        int kvnId = 0;                 // flight-file id, 0 none
        KXBOOL ilsFacility = KXFALSE;  // a ground object with a carrier part (a carrier or an ILS transmitter)
    };

    // A horizontal field shell: a rectangle at height y over [x0, x1] x [z0, z1].
    struct FakeRoof {
        // The bounds must be ordered, x0 <= x1 and z0 <= z1; with a swapped pair no point passes
        // the range check and the roof is never hit.
        double y, x0, x1, z0, z1;
    };

    // One GetDamage or KillCallBack, in the order of the calls.
    struct DamageCall {
        WzExistence *object;
        int damage;
        WZDIEDOF diedOf;
        KXBOOL killed;  // what GetDamage reported
    };
    struct KillCall {
        WzExistence *object;
        KxVec3 position;
    };

    // An airplane or ground object known by its vehicle property (which the test owns and
    // whose owner it sets to the handle when the code under test needs it).
    struct FakeVehicle {
        // Each Add method sets one of these two pointers and leaves the other null, so asking a
        // ground handle's entry for its airplane property would give null.
        WzAirplaneProperty *airplane = nullptr;
        WzGroundProperty *ground = nullptr;
        unsigned int key = nullSearchKey;
        KXBOOL playingRecord = KXFALSE;
        int movedWithCarrier = 0;  // AfterMovedWithCarrier calls
    };

    WzExistence *AddAirplane(unsigned int key, const KxVec3 &position);           // a new airplane (ids in order of adding)
    WzExistence *AddGround(unsigned int key, const KxVec3 &position);             // a new ground object
    void SetPlayer(WzExistence *object);                                          // the player's object (and airplane, when it is one)
    FakeObject &Of(WzExistence *object);                                          // the entry behind an object
    WzAirplane *AddAirplaneProperty(WzAirplaneProperty &prop, unsigned int key);  // a handle for an airplane's property
    WzGround *AddGroundProperty(WzGroundProperty &prop, unsigned int key);        // a handle for a ground object's property
    // Static because the handle is itself the address of the entry, so no list has to be searched.
    // The reference is writable even from a const handle, and a null handle must not be passed.
    static FakeVehicle &Vehicle(const WzAirplane *airplane);                      // the entry behind a handle
    static FakeVehicle &Vehicle(const WzGround *ground);

    WzExistence *FindAirplane(unsigned int searchKey) const override;
    WzExistence *FindGround(unsigned int searchKey) const override;
    WzExistence *GetPlayerObject(void) const override;
    WzExistence *GetAirplaneById(int id) const override;
    WzExistence *GetGroundById(int id) const override;
    int GetAirplaneIdFromHandle(const WzExistence *object) const override;
    int GetGroundIdFromHandle(const WzExistence *object) const override;
    WzExistence *FindAirplaneByName(const char *name) const override { return FindByName(airplanes, name); }
    WzExistence *FindGroundByTag(const char *tag) const override { return FindByName(grounds, tag); }
    WzExistence *FindAirplaneByKvnId(int kvnId) const override { return FindByKvnId(airplanes, kvnId); }
    WzExistence *FindGroundByKvnId(int kvnId) const override { return FindByKvnId(grounds, kvnId); }
    WzExistence *FindIlsOrCarrierByTag(const char *tag) const override;  // the first ILS facility of that name
    WzExistence *GetPlayerAirplane(void) const override;
    WzExistence *FindNextAirplane(const WzExistence *airplane) const override;
    WzExistence *FindNextGround(const WzExistence *ground) const override;
    void GetCollisionCandidate(KxArray<WzExistence *, 256> &airplanes, KxArray<WzExistence *, 256> &grounds, const KxVec3 &min,
                               const KxVec3 &max) const override;  // objects of 100 m cells, as the lattice files them
    KxVec3 GetPosition(const WzExistence *object) const override;
    KxAtt3 GetAttitude(const WzExistence *object) const override;
    unsigned int GetSearchKey(const WzExistence *object) const override;
    unsigned int GetAirTargetKey(const WzExistence *object) const override;
    WZIFF GetIFF(const WzExistence *object) const override;
    KXBOOL IsAlive(const WzExistence *object) const override;
    KXBOOL IsActive(const WzExistence *object) const override;
    KxVec3 GetVelocity(const WzExistence *object) const override;
    double GetRadarCrossSection(const WzExistence *object) const override;
    // Null is accepted here and reads as no flags, unlike most of the getters below, which read
    // the entry unchecked.
    unsigned int GetAirFlag(const WzExistence *object) const override { return object != nullptr ? Entry(object)->airFlag : 0; }
    int GetFlightState(const WzExistence *object) const override { return object != nullptr ? Entry(object)->flightState : 0; }
    KxVec3 GetWhereToAim(const WzExistence *object) const override;
    KXBOOL IsAirplane(const WzExistence *object) const override;
    double GetApproximatedCollideRadius(const WzExistence *object) const override;
    const KxShell *TransformedCollisionShell(const WzExistence *object) const override;
    const char *GetIdentifier(const WzExistence *object) const override;
    WZAIRPLANECATEGORY GetAirplaneCategory(const WzExistence *airplane) const override;
    int GetNetType(const WzExistence *object) const override;
    KXBOOL IsPlayingRecord(const WzExistence *object) const override;
    KXBOOL IsNonGameObject(const WzExistence *object) const override;
    void FireMissileByRecord(WzExistence *airplane, int weaponType) override;                     // appends to firedByRecord
    KXBOOL GetDamage(KXBOOL &killed, WzExistence *object, int damage, WZDIEDOF diedOf) override;  // takes strength; appends to damageCalls
    void KillCallBack(WzExistence *object, const KxVec3 &position) override;                      // appends to killCalls
    KXBOOL GetFieldElevation(double &elevation, const double &x, const double &z) const override;
    void GetFieldElevationAndNormal(double &elevation, KxVec3 &normal, const double &x, const double &z) const override;
    KXBOOL GetFieldShellCollision(KxVec3 &hit, const KxVec3 &from, const KxVec3 &to) const override;  // the roofs
    int GetAreaType(const KxVec3 &position) const override;
    const KxScenery *GetFieldScenery(void) const override { return fieldScenery; }
    WzAirplaneProperty *GetAirplaneProperty(WzAirplane *airplane) const override;
    WzGroundProperty *GetGroundProperty(WzGround *ground) const override;
    KXBOOL IsPlayingRecord(const WzAirplane *airplane) const override;
    KXBOOL IsPlayingRecord(const WzGround *ground) const override;
    void AfterMovedWithCarrier(WzAirplane *airplane) override;  // counts in movedWithCarrier
    unsigned int GetGroundSearchKey(const WzGround *ground) const override;
    double CurrentSimulationTime(void) const override { return currentTime; }
    double GetBaseElevation(void) const override { return baseElevation; }
    // The array is left as the caller passed it; the returned count of 0 is what says that nothing
    // was found.
    int GetRectRegionsAt(KxArray<const KxSceneryRectRegion *, 4> &, const KxVec3 &) const override { return 0; }  // no regions
    // The corner array is not written, so a caller must look at the result before it reads the
    // corners.
    KXRESULT GetRegionRect(KxVec3[4], const KxSceneryRectRegion *) const override { return KXERR; }
    const WzWeather *GetCurrentWeather(void) const override { return nullptr; }
    const WzField *GetField(void) const override { return nullptr; }  // no field: no runway, no landing site
    KXBOOL IsOnRunway(const KxVec3 &) const override { return KXFALSE; }
    KXBOOL CheckRunwayLength(const KxVec3 &, const KxVec3 &, const double &) const override { return KXFALSE; }
    // Clear although there is no runway at all, so code that waits for a clear runway is not held
    // back by this lookup.
    KXBOOL IsRunwayClear(const KxVec3 &, const KxVec3 &, const double &) const override { return KXTRUE; }
    KXRESULT FindRunwayClearingPathCandidate(KxArray<KxPair<const KxSceneryPointSet *, double>> &candidate, const WzExistence &) const override
    {
        // Emptied before the failure is returned, so that paths from an earlier search cannot be
        // taken for a result of this one.
        candidate.CleanUp();
        return KXERR;
    }
    KXRESULT FindRunwayClearingPath(KxArray<KxVec3> &point, const WzExistence &) const override
    {
        point.CleanUp();
        return KXERR;
    }
    WzGround *FindIlsBestForWindFromCandidateArray(const KxArray<WzGround *, 16> &) const override { return nullptr; }
    long FindVisualApproachBestForWindFromCandidateArray(const KxArray<KxVec3, 16> &) const override { return -1; }
    int GetNumVOR(void) const override { return 0; }  // no navigation aids
    int GetNumNDB(void) const override { return 0; }
    int GetNumILSFacility(void) const override { return 0; }
    WzExistence *GetVOR(int) const override { return nullptr; }
    WzExistence *GetNDB(int) const override { return nullptr; }
    WzExistence *GetILS(int) const override { return nullptr; }
    WzAirTrafficSequence *GetAirTrafficSequence(void) const override { return nullptr; }
    WzAirTrafficController *FindAirTrafficController(unsigned int) const override { return nullptr; }      // no traffic control
    double TrueHeadingToMagneticHeading(double trueHeading) const override { return trueHeading; }         // no variation
    const KxSceneryRectRegion *FindAirportFromPosition(const KxVec3 &) const override { return nullptr; }  // no airports, air routes or ground services
    WzExistence *FindVorByTag(const char *) const override { return nullptr; }
    WzExistence *FindNdbByTag(const char *) const override { return nullptr; }
    KxArray<WzGround *> FindILSinRectRegion(const KxSceneryRectRegion *) const override { return KxArray<WzGround *>(); }
    KxArray<const KxSceneryPointSet *> FindVFRApproachInRectRegion(const KxSceneryRectRegion *) const override { return KxArray<const KxSceneryPointSet *>(); }
    KXRESULT FindTakeOffTaxiPathWithinReach(KxArray<const KxSceneryPointSet *> &path, const KxVec3 &) const override
    {
        path.CleanUp();
        return KXERR;
    }
    const KxSceneryPointSet *FindTaxiPathBestForWindFromCandidateArray(const KxArray<const KxSceneryPointSet *> &) const override { return nullptr; }
    WzGround *FindNearbySupplyTruck(KXBOOL &fuel, KXBOOL &ammo, const WzExistence &) const override
    {
        // Both flags are written even though no truck is found, so the caller never reads them
        // uninitialized.
        fuel = ammo = KXFALSE;
        return nullptr;
    }
    WzGround *FindNearestSupplyTruckInTheSameRamp(const KxVec3 &) const override { return nullptr; }
    int GetNumSupplyVehicle(void) const override { return 0; }
    WzGround *GetSupplyVehicle(int) const override { return nullptr; }
    void AddTimedMessageWithNoLog(const char *msg) const override { unloggedMessages.push_back(msg != nullptr ? msg : ""); }
    KXBOOL MayCollide(const KxVec3 &pos, const KxAtt3 &att, const double &margin, const WzExistence *self, int nExcluded,
                      const WzExistence *const excluded[]) const override
    {
        // Forwards everything, so a call through MayCollide also leaves an entry in
        // mayCollideCalls, and ground objects do not count as obstacles in either method.
        return MayCollideWithAir(pos, att, margin, self, nExcluded, excluded);
    }
    // The null test matters because chasedObject starts as null: without it, asking about a null
    // object would answer that it is being chased.
    KXBOOL IsMissileChasing(const WzExistence *object) const override { return object != nullptr && object == chasedObject ? KXTRUE : KXFALSE; }
    // This overload reports no missile even when chasedObject is set, and it leaves both output
    // arguments unwritten.
    KXBOOL IsMissileChasing(int &, KxVec3 &, const WzExistence *) const override { return KXFALSE; }
    KXBOOL IsWeaponGuidedToTarget(int) const override { return KXFALSE; }
    KXBOOL IsWeaponShotBy(int, const WzExistence *) const override { return KXFALSE; }
    WzWeaponHolder *GetWeaponStore(void) override { return nullptr; }
    void FindGroundToAirThreat(KxArray<WzGndToAirThreat> &threat, const KxVec3 &, const KxVec3 &, const WzExistence *) const override { threat.CleanUp(); }
    const WzVisualDnm *GetFlyingWeaponShape(const WzExistence *object, int kind) const override
    {
        // Owner and kind must both match. For another kind of the same owner the answer is null,
        // as it is for every object while flyingShapeOwner is unset.
        return object != nullptr && object == flyingShapeOwner && kind == flyingShapeKind ? flyingShape : nullptr;
    }
    void AddTimedMessage(const char *msg) override { timedMessages.push_back(msg != nullptr ? msg : ""); }  // kept in timedMessages
    double baseElevation = 0.0;                                                                             // m
    const WzExistence *chasedObject = nullptr;                                                              // the one object a missile chases
    const WzExistence *flyingShapeOwner = nullptr;      // the one object with its own weapon shape in flight,
    int flyingShapeKind = -1;                           // for this kind,
    const WzVisualDnm *flyingShape = nullptr;           // this one (not owned)
    std::vector<std::string> timedMessages;             // every AddTimedMessage, in order
    // Mutable because AddTimedMessageWithNoLog is const in the interface but still has to record
    // its text.
    mutable std::vector<std::string> unloggedMessages;  // every AddTimedMessageWithNoLog, in order
    // The sphere test alone over the fake airplanes, dead ones too (bounding shapes are not
    // modelled): one counts when it is neither self nor excluded and lies no farther from pos
    // than its radius plus self's (0 unless self is one of the fake's objects). Every call is
    // appended to mayCollideCalls.
    KXBOOL MayCollideWithAir(const KxVec3 &pos, const KxAtt3 &att, const double &margin, const WzExistence *self, int nExcluded,
                             const WzExistence *const excluded[]) const override;

    struct MayCollideCall {
        KxVec3 pos;
        KxAtt3 att;
        // Recorded so that a test can check what was passed; neither the margin nor the attitude
        // enters the distance test.
        double margin;
        const WzExistence *self;
        // The pointers are copied out of the caller's array, so the record stays readable after
        // that array is gone.
        std::vector<const WzExistence *> excluded;
    };
    mutable std::vector<MayCollideCall> mayCollideCalls;  // every MayCollideWithAir, in order

    struct RecordedFiring {
        WzExistence *airplane;
        int weaponType;
    };
    std::vector<RecordedFiring> firedByRecord;  // every FireMissileByRecord, in order
    // A call on an object that is already dead adds nothing here, so the size counts hits that
    // landed and not calls made.
    std::vector<DamageCall> damageCalls;        // every GetDamage that took damage
    std::vector<KillCall> killCalls;            // every KillCallBack

    // The field: a flat terrain, tilted by its normal through (0, elevation, 0)
    double fieldElevation = 0.0;              // m at the origin
    // Its y part must not be zero, since the elevation is found by dividing by it.
    KxVec3 fieldNormal{0.0, 1.0, 0.0};        // unit normal of the terrain
    // This is the return value of GetFieldElevation. The elevation itself is computed the same way
    // whether it is set or not.
    KXBOOL fieldItem = KXFALSE;               // a scenery item gives the elevation
    int areaType = 0;                         // everywhere; 1 water
    const KxScenery *fieldScenery = nullptr;  // the placed field's scenery, not owned
    std::vector<FakeRoof> roofs;              // the field shells
    double currentTime = 0.0;                 // the simulated clock, s

private:
    static WzExistence *Handle(const FakeObject &object);
    static const FakeObject *Entry(const WzExistence *object);
    bool IsAirplaneEntry(const FakeObject *entry) const;
    static WzExistence *NextOf(const std::deque<FakeObject> &list, const WzExistence *object);
    static WzExistence *FindByName(const std::deque<FakeObject> &list, const char *name);
    static WzExistence *FindByKvnId(const std::deque<FakeObject> &list, int kvnId);
    static void CandidatesOf(KxArray<WzExistence *, 256> &found, const std::deque<FakeObject> &list, const KxVec3 &min, const KxVec3 &max);

    // A deque keeps references to its elements valid when more are appended at the end. The
    // handles are the addresses of these entries, so a vector, which may move its elements as it
    // grows, would leave earlier handles dangling.
    std::deque<FakeObject> airplanes;  // entries never move
    std::deque<FakeObject> grounds;
    std::deque<FakeVehicle> vehicles;  // entries never move
    // Either an airplane or a ground object, or null for no player.
    WzExistence *player = nullptr;
};


// Definitions, kept in the header (no test support library) so that libFuzzer builds of
// harnesses, which have none, link.

inline WzExistence *FakeLookup::Handle(const FakeObject &object)
{
    // The result is an address in disguise and no real WzExistence, so it may be compared and
    // passed back but never dereferenced as one. The const_cast lets const searches return the
    // non-const pointer that the interface asks for.
    return reinterpret_cast<WzExistence *>(const_cast<FakeObject *>(&object));
}

inline const FakeLookup::FakeObject *FakeLookup::Entry(const WzExistence *object)
{
    // The cast checks nothing, and null stays null. Methods that read through the result need a
    // handle from AddAirplane or AddGround; those that merely compare the address can take any
    // pointer.
    return reinterpret_cast<const FakeObject *>(object);
}

inline WzExistence *FakeLookup::AddAirplane(unsigned int key, const KxVec3 &position)
{
    // Fields other than key and position keep their defaults until the test changes them through
    // Of. Keys are not checked for duplicates: with two airplanes under one key, FindAirplane
    // returns the one added first.
    airplanes.emplace_back();
    airplanes.back().key = key;
    airplanes.back().position = position;
    return Handle(airplanes.back());
}

inline WzExistence *FakeLookup::AddGround(unsigned int key, const KxVec3 &position)
{
    // Ground objects have their own list, so their ids start at 0 again and a key may also be in
    // use by an airplane without the two searches disturbing each other.
    grounds.emplace_back();
    grounds.back().key = key;
    grounds.back().position = position;
    return Handle(grounds.back());
}

inline void FakeLookup::SetPlayer(WzExistence *object)
{
    player = object;
}

inline FakeLookup::FakeObject &FakeLookup::Of(WzExistence *object)
{
    // Gives write access to the entry, which is how a test changes an object after adding it. The
    // handle must not be null and must come from AddAirplane or AddGround, not from the property
    // methods, whose handles point to FakeVehicle entries.
    return *reinterpret_cast<FakeObject *>(object);
}

inline WzExistence *FakeLookup::FindIlsOrCarrierByTag(const char *tag) const
{
    for (const FakeObject &o : grounds) {
        // The null test on tag comes first because comparing a std::string with a null pointer is
        // undefined. The entry's own name has no such test, which is why it must never be null.
        if (tag != nullptr && o.ilsFacility == KXTRUE && std::string(o.name) == tag) {
            return Handle(o);
        }
    }
    return nullptr;
}

inline WzExistence *FakeLookup::FindByName(const std::deque<FakeObject> &list, const char *name)
{
    for (const FakeObject &o : list) {
        if (name != nullptr && std::string(o.name) == name) {
            return Handle(o);
        }
    }
    return nullptr;
}

inline WzExistence *FakeLookup::FindByKvnId(const std::deque<FakeObject> &list, int kvnId)
{
    for (const FakeObject &o : list) {
        // Since 0 marks an entry without a flight-file id, the test for a positive id keeps a
        // search for 0 from returning the first such entry.
        if (kvnId > 0 && o.kvnId == kvnId) {
            return Handle(o);
        }
    }
    return nullptr;
}

inline WzExistence *FakeLookup::FindAirplane(unsigned int searchKey) const
{
    for (const FakeObject &o : airplanes) {
        // The second condition keeps a search for nullSearchKey from matching an entry whose key
        // was never set.
        if (o.key == searchKey && searchKey != nullSearchKey) {
            return Handle(o);
        }
    }
    return nullptr;
}

inline WzExistence *FakeLookup::FindGround(unsigned int searchKey) const
{
    for (const FakeObject &o : grounds) {
        if (o.key == searchKey && searchKey != nullSearchKey) {
            return Handle(o);
        }
    }
    return nullptr;
}

inline WzExistence *FakeLookup::GetPlayerObject(void) const
{
    return player;
}

inline WzExistence *FakeLookup::GetAirplaneById(int id) const
{
    // An id is the index in the list. With two airplanes, ids 0 and 1 give their handles, while 2
    // and -1 give null.
    return (id >= 0 && id < (int)airplanes.size()) ? Handle(airplanes[id]) : nullptr;
}

inline WzExistence *FakeLookup::GetGroundById(int id) const
{
    return (id >= 0 && id < (int)grounds.size()) ? Handle(grounds[id]) : nullptr;
}

inline int FakeLookup::GetAirplaneIdFromHandle(const WzExistence *object) const
{
    for (size_t i = 0; i < airplanes.size(); ++i) {
        // Compares addresses without reading through the handle, so null or a ground object's
        // handle simply falls through to -1.
        if (Entry(object) == &airplanes[i]) {
            return (int)i;
        }
    }
    return -1;
}

inline int FakeLookup::GetGroundIdFromHandle(const WzExistence *object) const
{
    for (size_t i = 0; i < grounds.size(); ++i) {
        if (Entry(object) == &grounds[i]) {
            return (int)i;
        }
    }
    return -1;
}

inline KxVec3 FakeLookup::GetPosition(const WzExistence *object) const
{
    return Entry(object)->position;
}

inline KxAtt3 FakeLookup::GetAttitude(const WzExistence *object) const
{
    return Entry(object)->attitude;
}

inline unsigned int FakeLookup::GetSearchKey(const WzExistence *object) const
{
    // Null yields the null key, so a caller can pass the result of a failed search straight on and
    // get a key that finds nothing.
    return object != nullptr ? Entry(object)->key : nullSearchKey;
}

inline unsigned int FakeLookup::GetAirTargetKey(const WzExistence *object) const
{
    return object != nullptr ? Entry(object)->airTargetKey : nullSearchKey;
}

inline WZIFF FakeLookup::GetIFF(const WzExistence *object) const
{
    // Reads the entry without a null test, as do the liveness, velocity and radar getters that
    // follow; the caller must hold a valid object.
    return Entry(object)->iff;
}

inline KXBOOL FakeLookup::IsAlive(const WzExistence *object) const
{
    return Entry(object)->alive;
}

inline KXBOOL FakeLookup::IsActive(const WzExistence *object) const
{
    return Entry(object)->active;
}

inline KxVec3 FakeLookup::GetVelocity(const WzExistence *object) const
{
    return Entry(object)->velocity;
}

inline double FakeLookup::GetRadarCrossSection(const WzExistence *object) const
{
    return Entry(object)->radarCrossSection;
}

inline KxVec3 FakeLookup::GetWhereToAim(const WzExistence *object) const
{
    // The offset is added along the field axes and is not turned with the object's attitude.
    return Entry(object)->position + Entry(object)->aimAt;
}

inline void FakeLookup::FireMissileByRecord(WzExistence *airplane, int weaponType)
{
    // The firing is only noted; no missile comes into being and the airplane's entry does not
    // change.
    firedByRecord.push_back(RecordedFiring{airplane, weaponType});
}

inline bool FakeLookup::IsAirplaneEntry(const FakeObject *entry) const
{
    // Tells airplanes from ground objects by looking for the address in the airplane list. The
    // pointer is never read through, so null gives false.
    for (const FakeObject &o : airplanes) {
        if (&o == entry) {
            return true;
        }
    }
    return false;
}

inline WzExistence *FakeLookup::GetPlayerAirplane(void) const
{
    // With a ground object as the player this gives null while GetPlayerObject still returns it.
    return (player != nullptr && IsAirplaneEntry(Entry(player))) ? player : nullptr;
}

inline WzExistence *FakeLookup::NextOf(const std::deque<FakeObject> &list, const WzExistence *object)
{
    // Null asks for the start of the list. With entries a and b, null gives a, a gives b, and b
    // gives null, which ends the walk.
    if (object == nullptr) {
        return list.empty() ? nullptr : Handle(list.front());
    }
    // Written as i + 1 < size because size is unsigned: size - 1 would wrap around for an empty
    // list. The last entry is left out since it has no successor, and an object from another list
    // also ends at null.
    for (size_t i = 0; i + 1 < list.size(); ++i) {
        if (Entry(object) == &list[i]) {
            return Handle(list[i + 1]);
        }
    }
    return nullptr;
}

inline WzExistence *FakeLookup::FindNextAirplane(const WzExistence *airplane) const
{
    return NextOf(airplanes, airplane);
}

inline WzExistence *FakeLookup::FindNextGround(const WzExistence *ground) const
{
    return NextOf(grounds, ground);
}

// Cells of 100 m; an object is filed in every cell its square (x - r, z - r) to
// (x + r, z + r) touches, so one that spans cells comes once per cell of the box.
inline void FakeLookup::CandidatesOf(KxArray<WzExistence *, 256> &found, const std::deque<FakeObject> &list, const KxVec3 &min, const KxVec3 &max)
{
    const double cell = 100.0;
    // Uses floor because a plain cast rounds toward zero: x = -50 belongs in cell -1, but the cast
    // would put it in cell 0 together with x = 50. The fmin and fmax let the caller give the two
    // corners in any order. Height plays no part.
    const long cx0 = (long)std::floor(std::fmin(min.x, max.x) / cell), cx1 = (long)std::floor(std::fmax(min.x, max.x) / cell);
    const long cz0 = (long)std::floor(std::fmin(min.z, max.z) / cell), cz1 = (long)std::floor(std::fmax(min.z, max.z) / cell);
    for (const FakeObject &o : list) {
        // The object's own range of cells. At x = 95 with radius 10 it reaches from 85 to 105 and
        // so lies in cells 0 and 1.
        const long ox0 = (long)std::floor((o.position.x - o.radius) / cell), ox1 = (long)std::floor((o.position.x + o.radius) / cell);
        const long oz0 = (long)std::floor((o.position.z - o.radius) / cell), oz1 = (long)std::floor((o.position.z + o.radius) / cell);
        // Walks the overlap of both cell ranges, and not at all when they are apart. An object at
        // (95, 95) with radius 10 and a box from 0 to 150 on both axes share cells 0 and 1 each
        // way, so its handle is appended four times. Callers have to cope with such repeats.
        for (long x = std::max(cx0, ox0); x <= std::min(cx1, ox1); ++x) {
            for (long z = std::max(cz0, oz0); z <= std::min(cz1, oz1); ++z) {
                found.AppendItem(Handle(o));
            }
        }
    }
}

inline void FakeLookup::GetCollisionCandidate(KxArray<WzExistence *, 256> &airplaneFound, KxArray<WzExistence *, 256> &groundFound, const KxVec3 &min,
                                              const KxVec3 &max) const
{
    // Neither array is emptied here, and dead or inactive objects are not filtered out; both are
    // left to the caller.
    CandidatesOf(airplaneFound, airplanes, min, max);
    CandidatesOf(groundFound, grounds, min, max);
}

inline KXBOOL FakeLookup::IsAirplane(const WzExistence *object) const
{
    return IsAirplaneEntry(Entry(object)) ? KXTRUE : KXFALSE;
}

inline double FakeLookup::GetApproximatedCollideRadius(const WzExistence *object) const
{
    return Entry(object)->radius;
}

inline const KxShell *FakeLookup::TransformedCollisionShell(const WzExistence *object) const
{
    return Entry(object)->shell;
}

inline const char *FakeLookup::GetIdentifier(const WzExistence *object) const
{
    return Entry(object)->identifier;
}

inline WZAIRPLANECATEGORY FakeLookup::GetAirplaneCategory(const WzExistence *airplane) const
{
    // The category of a ground object is never reported, even if a test set it. Null also gives
    // the NONE value, because the list search fails before the entry is read.
    return IsAirplaneEntry(Entry(airplane)) ? Entry(airplane)->category : WZAIRPLANECATEGORY_NONE;
}

inline int FakeLookup::GetNetType(const WzExistence *object) const
{
    return Entry(object)->netType;
}

inline KXBOOL FakeLookup::IsPlayingRecord(const WzExistence *object) const
{
    return Entry(object)->playingRecord;
}

inline KXBOOL FakeLookup::IsNonGameObject(const WzExistence *object) const
{
    // Airplanes answer KXFALSE whatever their flag says; the flag counts for ground objects alone.
    // Null is not an airplane and would be read through, so it must not be passed.
    return IsAirplaneEntry(Entry(object)) ? KXFALSE : Entry(object)->nonGameObject;
}

inline KXBOOL FakeLookup::GetDamage(KXBOOL &killed, WzExistence *object, int damage, WZDIEDOF diedOf)
{
    FakeObject &o = Of(object);
    // Tested before anything is changed, so a dead object loses no more strength and is not killed
    // twice. On this return killed keeps the value the caller gave it.
    if (o.alive != KXTRUE) {
        return KXFALSE;
    }
    // Strength is not held at 0. Starting from 3, a hit of 2 leaves 1 and the object lives; a
    // second hit of 2 leaves -1 and kills it; a third is refused and not recorded.
    o.strength -= damage;
    killed = KXFALSE;
    if (o.strength <= 0) {
        o.alive = KXFALSE;
        o.active = KXFALSE;
        killed = KXTRUE;
    }
    // Appended after the outcome is known, so the record carries the same killed value that the
    // caller receives.
    damageCalls.push_back(DamageCall{object, damage, diedOf, killed});
    return KXTRUE;
}

inline void FakeLookup::KillCallBack(WzExistence *object, const KxVec3 &position)
{
    // Only the call is recorded. The object's state is not touched here, since GetDamage has its
    // own handling of death.
    killCalls.push_back(KillCall{object, position});
}

// The plane through (0, fieldElevation, 0) with the normal fieldNormal (never vertical).
inline KXBOOL FakeLookup::GetFieldElevation(double &elevation, const double &x, const double &z) const
{
    // Solves the plane equation for y. With fieldElevation 10 and normal (0.6, 0.8, 0), the point
    // x = 4, z = 0 gives 10 - 2.4 / 0.8 = 7.
    elevation = fieldElevation - (fieldNormal.x * x + fieldNormal.z * z) / fieldNormal.y;
    return fieldItem;
}

inline void FakeLookup::GetFieldElevationAndNormal(double &elevation, KxVec3 &normal, const double &x, const double &z) const
{
    // Shares the plane formula so that both queries agree on the height. The returned item flag is
    // dropped because this method has no way to report it.
    GetFieldElevation(elevation, x, z);
    normal = fieldNormal;
}

inline KXBOOL FakeLookup::GetFieldShellCollision(KxVec3 &hit, const KxVec3 &from, const KxVec3 &to) const
{
    for (const FakeRoof &roof : roofs) {
        // A positive product means both ends lie on the same side of the roof. An end exactly on
        // it gives 0 and still counts as a crossing. Level segments are skipped, even in the plane
        // of the roof, because the division below would be by zero.
        if ((from.y - roof.y) * (to.y - roof.y) > 0.0 || from.y == to.y) {
            continue;
        }
        // The fraction of the way from from to to, between 0 and 1 after the test above. Going
        // from y = 30 down to 10 through a roof at 15 gives -15 / -20 = 0.75.
        const double t = (roof.y - from.y) / (to.y - from.y);
        const KxVec3 p = from + (to - from) * t;
        // The edges belong to the roof. Roofs are tried in list order and the first one crossed is
        // returned, not the one nearest to from; without a crossing, hit stays unchanged.
        if (roof.x0 <= p.x && p.x <= roof.x1 && roof.z0 <= p.z && p.z <= roof.z1) {
            hit = p;
            return KXTRUE;
        }
    }
    return KXFALSE;
}

inline int FakeLookup::GetAreaType(const KxVec3 &) const
{
    return areaType;
}

inline WzAirplane *FakeLookup::AddAirplaneProperty(WzAirplaneProperty &prop, unsigned int key)
{
    vehicles.emplace_back();
    // Stores the address and not a copy, so the property must outlive every use of the handle, and
    // changes on either side are seen by both.
    vehicles.back().airplane = &prop;
    vehicles.back().key = key;
    // This handle points to a FakeVehicle. It must go to Vehicle and the WzAirplane methods, never
    // to those taking a WzExistence, which would read the memory as a FakeObject. The searches by
    // key, name or id do not see these entries.
    return reinterpret_cast<WzAirplane *>(&vehicles.back());
}

inline WzGround *FakeLookup::AddGroundProperty(WzGroundProperty &prop, unsigned int key)
{
    vehicles.emplace_back();
    vehicles.back().ground = &prop;
    vehicles.back().key = key;
    return reinterpret_cast<WzGround *>(&vehicles.back());
}

inline FakeLookup::FakeVehicle &FakeLookup::Vehicle(const WzAirplane *airplane)
{
    return *reinterpret_cast<FakeVehicle *>(const_cast<WzAirplane *>(airplane));
}

inline FakeLookup::FakeVehicle &FakeLookup::Vehicle(const WzGround *ground)
{
    return *reinterpret_cast<FakeVehicle *>(const_cast<WzGround *>(ground));
}

inline WzAirplaneProperty *FakeLookup::GetAirplaneProperty(WzAirplane *airplane) const
{
    return airplane != nullptr ? Vehicle(airplane).airplane : nullptr;
}

inline WzGroundProperty *FakeLookup::GetGroundProperty(WzGround *ground) const
{
    return ground != nullptr ? Vehicle(ground).ground : nullptr;
}

inline KXBOOL FakeLookup::IsPlayingRecord(const WzAirplane *airplane) const
{
    // Unlike the overload for WzExistence, this one accepts null and answers KXFALSE.
    return airplane != nullptr ? Vehicle(airplane).playingRecord : KXFALSE;
}

inline KXBOOL FakeLookup::IsPlayingRecord(const WzGround *ground) const
{
    return ground != nullptr ? Vehicle(ground).playingRecord : KXFALSE;
}

inline void FakeLookup::AfterMovedWithCarrier(WzAirplane *airplane)
{
    if (airplane != nullptr) {
        ++Vehicle(airplane).movedWithCarrier;
    }
}

inline unsigned int FakeLookup::GetGroundSearchKey(const WzGround *ground) const
{
    // The cast gives both arms of the conditional the same type, the one the method returns.
    return ground != nullptr ? Vehicle(ground).key : (unsigned int)nullSearchKey;
}

inline KXBOOL FakeLookup::MayCollideWithAir(const KxVec3 &pos, const KxAtt3 &att, const double &margin, const WzExistence *self, int nExcluded,
                                            const WzExistence *const excluded[]) const
{
    MayCollideCall call{pos, att, margin, self, {}};
    // A null array is recorded as an empty exclusion list, whatever nExcluded says.
    for (int i = 0; i < nExcluded && excluded != nullptr; ++i) {
        call.excluded.push_back(excluded[i]);
    }
    // Recorded before the test runs, so the call is kept whether or not a collision is found.
    mayCollideCalls.push_back(call);

    double selfRadius = 0.0;
    // Both lists are searched because self may be a ground object. If it is in neither, or null,
    // the radius stays 0 and the test is that of a point against each sphere.
    for (const std::deque<FakeObject> *list : {&airplanes, &grounds}) {
        for (const FakeObject &o : *list) {
            if (Handle(o) == self) {
                selfRadius = o.radius;
            }
        }
    }
    for (const FakeObject &o : airplanes) {
        const WzExistence *handle = Handle(o);
        // Without the test for self, an airplane asking about its own position would always
        // collide with itself at distance 0.
        if (handle == self || std::find(call.excluded.begin(), call.excluded.end(), handle) != call.excluded.end()) {
            continue;
        }
        // Measured from pos and not from self's stored position, so a caller can ask about a place
        // it has not reached yet. With two radii of 10, an airplane 20 m away counts and one 21 m
        // away does not.
        if ((o.position - pos).GetLength() <= o.radius + selfRadius) {
            return KXTRUE;
        }
    }
    return KXFALSE;
}

#endif
