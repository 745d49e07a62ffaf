/*
 * Answers questions about a flight's objects, weapons, field and weather by passing each on to
 * whatever holds the answer: the object itself, its property, or a part fetched from the
 * simulation at the time of the call. Questions that fit one kind of object go through AsAirplane
 * or AsGround first and give a neutral answer for the other kinds. Field questions allow for a
 * flight without a field, and those on runways, aids and supply vehicles go unchanged to the field
 * services. A few calls also act on the flight: they fire a missile, deal damage, set off
 * explosions or update a collision shell.
 */
#include "sim/wzflightlookup.h"

#include "base/kxconstants.h"
#include "base/kxtolerance.h"
#include "scenery/kxscenery.h"
#include "sim/wzflightenvironment.h"
#include "sim/wzflightfieldservices.h"
#include "sim/wzsimulation.h"
#include "weapon/wzweapon.h"

// The lookup questions on objects take any airplane or ground object of this flight; a null
// object answers where the interface says so (keys, flags of airplanes).

namespace {

// The type tag is tested before the static_cast, which checks nothing itself. Null and objects of
// another type both come back as null, so callers need one test for both.
const WzAirplane *AsAirplane(const WzExistence *obj)
{
    return (obj != nullptr && obj->GetType() == WZEXISTENCE_AIRPLANE) ? static_cast<const WzAirplane *>(obj) : nullptr;
}

const WzGround *AsGround(const WzExistence *obj)
{
    return (obj != nullptr && obj->GetType() == WZEXISTENCE_GROUND) ? static_cast<const WzGround *>(obj) : nullptr;
}

}  // namespace

WzFlightLookup::WzFlightLookup(WzSimulation &sim) : sim(sim) {}

// obj is dereferenced without a test here, as in the attitude, IFF, alive and active questions, so
// the caller must pass a real object.
KxVec3 WzFlightLookup::GetPosition(const WzExistence *obj) const
{
    return obj->GetPosition();
}

KxAtt3 WzFlightLookup::GetAttitude(const WzExistence *obj) const
{
    return obj->GetAttitude();
}

unsigned int WzFlightLookup::GetSearchKey(const WzExistence *obj) const
{
    return WzExistence::GetSearchKey(obj);
}

unsigned int WzFlightLookup::GetAirTargetKey(const WzExistence *obj) const
{
    if (const WzAirplane *air = AsAirplane(obj)) {
        return air->Prop().GetAirTargetKey();
    }
    if (const WzGround *gnd = AsGround(obj)) {
        // A ground object's key is worked out with this lookup as an argument, while an airplane's
        // property needs nothing further.
        return gnd->Prop().GetAirTargetKey(*this);
    }
    return nullSearchKey;
}

WZIFF WzFlightLookup::GetIFF(const WzExistence *obj) const
{
    return obj->GetIff();
}

KXBOOL WzFlightLookup::IsAlive(const WzExistence *obj) const
{
    return obj->IsAlive();
}

KXBOOL WzFlightLookup::IsActive(const WzExistence *obj) const
{
    return obj->IsActive();
}

KxVec3 WzFlightLookup::GetVelocity(const WzExistence *obj) const
{
    // An object that is neither airplane nor ground gets vel back just as its default constructor
    // left it.
    KxVec3 vel;
    if (const WzAirplane *air = AsAirplane(obj)) {
        air->Prop().GetVelocity(vel);
    } else if (const WzGround *gnd = AsGround(obj)) {
        gnd->Prop().GetVelocity(vel);
    }
    return vel;
}

double WzFlightLookup::GetRadarCrossSection(const WzExistence *obj) const
{
    const WzAirplane *air = AsAirplane(obj);
    // Ground objects and null get the neutral 1.0, so a caller can use the result as a factor
    // without testing the type.
    return air != nullptr ? air->Prop().GetRadarCrossSection() : 1.0;
}

unsigned int WzFlightLookup::GetAirFlag(const WzExistence *obj) const
{
    const WzAirplane *air = AsAirplane(obj);
    return air != nullptr ? air->airFlag : 0;
}

int WzFlightLookup::GetFlightState(const WzExistence *obj) const
{
    const WzAirplane *air = AsAirplane(obj);
    return air != nullptr ? (int)air->Prop().GetFlightState() : 0;
}

KxVec3 WzFlightLookup::GetWhereToAim(const WzExistence *obj) const
{
    // The object's own position is the starting value, and it is the answer for airplanes. A
    // ground object may replace it with an aim point; the call's result is not looked at, so
    // whatever pos then holds is returned.
    KxVec3 pos = obj->GetPosition();
    if (const WzGround *gnd = AsGround(obj)) {
        gnd->GetWhereToAim(pos);
    }
    return pos;
}

void WzFlightLookup::FireMissileByRecord(WzExistence *air, int weaponType)
{
    const WzAirplane *airplane = AsAirplane(air);
    if (airplane != nullptr) {
        // AsAirplane gives a const pointer, which serves as the type test alone; the cast is made
        // from the caller's non-const air because firing changes the airplane. Null or a ground
        // object fires nothing.
        static_cast<WzAirplane *>(air)->Prop().FireMissileByRecord((WZWEAPONTYPE)weaponType);
    }
}

void WzFlightLookup::GetCollisionCandidate(KxArray<WzExistence *, 256> &airplanes, KxArray<WzExistence *, 256> &grounds, const KxVec3 &min,
                                           const KxVec3 &max) const
{
    const WzLattice &lattice = sim.GetLattice();
    int x0, z0, x1, z1;
    // The box is turned into a range of lattice indexes in x and z, and both candidate lists are
    // fetched by those indexes alone. Height therefore does not narrow the result, and the caller
    // still has to test each candidate exactly.
    lattice.GetIndexRange(x0, z0, x1, z1, min, max);
    WzLattice::CandidateList air, gnd;
    lattice.GetAirCollisionCandidate(air, x0, z0, x1, z1);
    lattice.GetGndCollisionCandidate(gnd, x0, z0, x1, z1);
    // Candidates are appended and the caller's arrays are not emptied first, so an array used
    // again without clearing keeps its earlier entries.
    for (WzExistence *obj : air) {
        airplanes.AppendItem(obj);
    }
    for (WzExistence *obj : gnd) {
        grounds.AppendItem(obj);
    }
}

KXBOOL WzFlightLookup::IsAirplane(const WzExistence *obj) const
{
    return AsAirplane(obj) != nullptr ? KXTRUE : KXFALSE;
}

double WzFlightLookup::GetApproximatedCollideRadius(const WzExistence *obj) const
{
    return obj->GetApproximatedCollideRadius();
}

const KxShell *WzFlightLookup::TransformedCollisionShell(const WzExistence *obj) const
{
    const WzVisualSrf &shell = obj->TransformedCollisionShell();
    // A shell without vertices is reported as null, so callers test the pointer and need not count
    // vertices.
    return shell.GetNumVertex() > 0 ? &shell : nullptr;
}

const char *WzFlightLookup::GetIdentifier(const WzExistence *obj) const
{
    const char *id = obj->GetIdentifier();
    // A missing identifier becomes an empty string, so the result can be compared or printed
    // without a null test.
    return id != nullptr ? id : "";
}

WZAIRPLANECATEGORY WzFlightLookup::GetAirplaneCategory(const WzExistence *air) const
{
    const WzAirplane *airplane = AsAirplane(air);
    return airplane != nullptr ? airplane->Prop().GetAirplaneCategory() : WZAIRPLANECATEGORY_NONE;
}

int WzFlightLookup::GetNetType(const WzExistence *obj) const
{
    return obj->netType;
}

KXBOOL WzFlightLookup::IsPlayingRecord(const WzExistence *obj) const
{
    return obj->isPlayingRecord;
}

KXBOOL WzFlightLookup::IsNonGameObject(const WzExistence *obj) const
{
    const WzGround *gnd = AsGround(obj);
    // The question is put to ground objects; an airplane or null counts as part of the game.
    return gnd != nullptr ? gnd->Prop().IsNonGameObject() : KXFALSE;
}

KXBOOL WzFlightLookup::GetDamage(KXBOOL &killed, WzExistence *obj, int damage, WZDIEDOF diedOf)
{
    return obj->GetDamage(killed, damage, diedOf);
}

void WzFlightLookup::KillCallBack(WzExistence *obj, const KxVec3 &position)
{
    // The blast reaches 15 beyond the object's approximate radius: an object of radius 10 gives
    // 25. obj is read here, before the type test below, so it must not be null.
    const double radius = obj->GetApproximatedCollideRadius() + 15.0;
    const double now = sim.CurrentTime();
    WzExplosionHolder &explosions = sim.GetExplosionHolder();
    // A ground object with particles switched on gets an explosion with 1.0 as its third argument
    // plus a smoke generator. Airplanes, and ground objects with particles off, get 10.0 there and
    // no generator.
    if (AsGround(obj) != nullptr && sim.GetConfig().useParticle == KXTRUE) {
        explosions.Explode(now, position, 1.0, 1.0, radius, KXTRUE, nullptr, KXTRUE);
        WzParticleGenerator *smoke = sim.GetParticleStore().CreateGenerator(0, position, KxVec3(0.0, 1.0, 0.0), 10.0, position.y);
        // The generator may be refused with null; the explosion above has been set off by then and
        // stands without smoke.
        if (smoke != nullptr) {
            smoke->SetSize(3.0, 20.0, 3.0);
        }
    } else {
        explosions.Explode(now, position, 10.0, 1.0, radius, KXTRUE, nullptr, KXTRUE);
    }
}

// Before a field is placed the flight's field holds no scenery, which answers the flat base.
KXBOOL WzFlightLookup::GetFieldElevation(double &elevation, const double &x, const double &z) const
{
    const WzField *field = sim.GetField();
    // With no field the elevation is still set, to 0, so a caller that ignores the result reads a
    // defined height. Otherwise the field writes the elevation, and its returned pointer matters
    // here just as a yes or no.
    if (field == nullptr) {
        elevation = 0.0;
        return KXFALSE;
    }
    return field->GetFieldElevation(elevation, x, z) != nullptr ? KXTRUE : KXFALSE;
}

void WzFlightLookup::GetFieldElevationAndNormal(double &elevation, KxVec3 &normal, const double &x, const double &z) const
{
    // Level ground at height 0 is the answer unless the field reports something higher, so both
    // outputs are set on every path.
    elevation = 0.0;
    normal = KxYVec();
    const WzField *field = sim.GetField();
    if (field != nullptr) {
        double e;
        KxVec3 n;
        field->GetFieldElevationAndNormal(e, n, x, z);
        // Height and normal are replaced together, and just above 0. With e = 12.5 the caller gets
        // 12.5 and the field's normal; with e = -3 it gets 0 and KxYVec(). GetFieldElevation has
        // no such floor and can pass on a negative height.
        if (e > 0.0) {
            elevation = e;
            normal = n;
        }
    }
}

KXBOOL WzFlightLookup::GetFieldShellCollision(KxVec3 &hit, const KxVec3 &from, const KxVec3 &to) const
{
    const WzField *field = sim.GetField();
    return field != nullptr ? field->GetFieldShellCollision(hit, from, to) : KXFALSE;
}

int WzFlightLookup::GetAreaType(const KxVec3 &position) const
{
    const WzField *field = sim.GetField();
    return field != nullptr ? (int)field->GetAreaType(position) : (int)KXSCNAREA_NOAREA;
}

const KxScenery *WzFlightLookup::GetFieldScenery(void) const
{
    const WzField *field = sim.GetField();
    return field != nullptr ? field->GetFieldPtr() : nullptr;
}

WzAirplaneProperty *WzFlightLookup::GetAirplaneProperty(WzAirplane *air) const
{
    // The parameter already has the exact type, so null is the one case to test, here and in
    // GetGroundProperty.
    return air != nullptr ? &air->Prop() : nullptr;
}

WzGroundProperty *WzFlightLookup::GetGroundProperty(WzGround *gnd) const
{
    return gnd != nullptr ? &gnd->Prop() : nullptr;
}

KXBOOL WzFlightLookup::IsPlayingRecord(const WzAirplane *air) const
{
    // The overload is chosen by the pointer's declared type. Null is allowed here and for
    // WzGround, but the overload for WzExistence dereferences its argument untested.
    return air != nullptr ? air->isPlayingRecord : KXFALSE;
}

KXBOOL WzFlightLookup::IsPlayingRecord(const WzGround *gnd) const
{
    return gnd != nullptr ? gnd->isPlayingRecord : KXFALSE;
}

void WzFlightLookup::AfterMovedWithCarrier(WzAirplane *air)
{
    if (air != nullptr) {
        // The shell is placed from the airplane's current matrix, so the airplane's new position
        // and attitude must be in that matrix before this call; otherwise the shell is set to the
        // old placement.
        air->SetTransformationToCollisionShell(air->GetMatrix());
    }
}

unsigned int WzFlightLookup::GetGroundSearchKey(const WzGround *gnd) const
{
    return WzExistence::GetSearchKey(gnd);
}

KXBOOL WzFlightLookup::IsMissileChasing(const WzExistence *obj) const
{
    return obj != nullptr ? sim.GetWeaponHolder().IsLockedOn(obj) : KXFALSE;
}

// Null is no object: the weapons flying without a target do not chase it.
KXBOOL WzFlightLookup::IsMissileChasing(WZWEAPONTYPE &kind, KxVec3 &pos, const WzExistence *obj) const
{
    // The holder reports the type as an int, so it goes through a local and kind is written on
    // success alone. pos is handed to the holder directly, so callers should not rely on it after
    // KXFALSE.
    int type;
    if (obj == nullptr || sim.GetWeaponHolder().IsLockedOn(type, pos, obj) != KXTRUE) {
        return KXFALSE;
    }
    kind = (WZWEAPONTYPE)type;
    return KXTRUE;
}

KXBOOL WzFlightLookup::IsMissileChasing(int &kind, KxVec3 &pos, const WzExistence *obj) const
{
    // The local must be a WZWEAPONTYPE: that selects the overload above. With an int here the call
    // would pick this same function and recurse without end.
    WZWEAPONTYPE type = WZWEAPON_NULL;
    if (IsMissileChasing(type, pos, obj) != KXTRUE) {
        return KXFALSE;
    }
    kind = type;
    return KXTRUE;
}

namespace {

// A weapon that still flies (range left) and is still listed (lingering time left): a gun
// bullet, which lingers for no time, is never one.
const WzWeapon *FlyingWeapon(const WzWeaponHolder &holder, int index)
{
    const WzWeapon *weapon = holder.GetWeapon(index);
    // Both remainders are compared with KxTolerance, so a tiny rest counts as used up. A weapon
    // with range left but timeRemain at 0 gives null, just like an index for which the holder has
    // no weapon.
    return weapon != nullptr && weapon->lifeRemain > KxTolerance && weapon->timeRemain > KxTolerance ? weapon : nullptr;
}

}  // namespace

KXBOOL WzFlightLookup::IsWeaponGuidedToTarget(int index) const
{
    const WzWeapon *weapon = FlyingWeapon(sim.GetWeaponHolder(), index);
    if (weapon == nullptr || weapon->target == nullptr) {
        return KXFALSE;
    }
    // Having a target is not enough: a weapon of any type but these three answers KXFALSE even
    // with its target set.
    return weapon->type == WZWEAPON_AIM9 || weapon->type == WZWEAPON_AIM9X || weapon->type == WZWEAPON_AGM65 ? KXTRUE : KXFALSE;
}

WzWeaponHolder *WzFlightLookup::GetWeaponStore(void)
{
    // This hands out the simulation's own holder for changing, not a copy; the caller must not
    // delete it.
    return &sim.GetWeaponHolder();
}

KXBOOL WzFlightLookup::IsWeaponShotBy(int index, const WzExistence *airplane) const
{
    const WzWeapon *weapon = FlyingWeapon(sim.GetWeaponHolder(), index);
    // The null test on airplane matters: without it, a null argument would match a weapon whose
    // firedBy is null.
    return weapon != nullptr && airplane != nullptr && weapon->firedBy == airplane ? KXTRUE : KXFALSE;
}

const WzVisualDnm *WzFlightLookup::GetFlyingWeaponShape(const WzExistence *obj, int kind) const
{
    // The tests run from left to right, so kind is known to lie between 0 and NUM_WEAPON_SHAPE - 1
    // before it indexes the array. A slot without a model is answered like a bad kind, with null.
    if (obj == nullptr || kind < 0 || WzExistence::NUM_WEAPON_SHAPE <= kind || obj->weaponShapeFlying[kind].HasModel() != KXTRUE) {
        return nullptr;
    }
    return &obj->weaponShapeFlying[kind];
}

int WzFlightLookup::GetRectRegionsAt(KxArray<const KxSceneryRectRegion *, 4> &regions, const KxVec3 &p) const
{
    const WzField *field = sim.GetField();
    // Regions are looked up on the ground plane: a point at (100, 500, 200) is asked about as
    // (100, 0, 200), so altitude has no influence. Without a field the count is 0 and regions is
    // left as it was.
    return field != nullptr ? field->GetRectRegionFromPoint(regions, KxVec3(p.x, 0.0, p.z)) : 0;
}

const WzWeather *WzFlightLookup::GetCurrentWeather(void) const
{
    return &sim.GetFlightEnvironment().GetWeather();
}

// The lookup's questions about runways, aids and supplies are the field services' answers.

KXBOOL WzFlightLookup::IsOnRunway(const KxVec3 &p) const
{
    return sim.GetFieldServices().IsOnRunway(p);
}

KXBOOL WzFlightLookup::CheckRunwayLength(const KxVec3 &pos, const KxVec3 &dir, const double &length) const
{
    return sim.GetFieldServices().CheckRunwayLength(pos, dir, length);
}

KXBOOL WzFlightLookup::IsRunwayClear(const KxVec3 &pos, const KxVec3 &dir, const double &length) const
{
    return sim.GetFieldServices().IsRunwayClear(pos, dir, length);
}

const KxSceneryRectRegion *WzFlightLookup::FindAirportFromPosition(const KxVec3 &p) const
{
    return sim.GetFieldServices().FindAirportFromPosition(p);
}

KXRESULT WzFlightLookup::FindTakeOffTaxiPathWithinReach(KxArray<const KxSceneryPointSet *> &path, const KxVec3 &pos) const
{
    return sim.GetFieldServices().FindTakeOffTaxiPathWithinReach(path, pos);
}

const KxSceneryPointSet *WzFlightLookup::FindTaxiPathBestForWindFromCandidateArray(const KxArray<const KxSceneryPointSet *> &candidate) const
{
    return sim.GetFieldServices().FindTaxiPathBestForWindFromCandidateArray(candidate);
}

KXRESULT WzFlightLookup::FindRunwayClearingPathCandidate(KxArray<KxPair<const KxSceneryPointSet *, double>> &candidate, const WzExistence &obj) const
{
    return sim.GetFieldServices().FindRunwayClearingPathCandidate(candidate, obj);
}

KXRESULT WzFlightLookup::FindRunwayClearingPath(KxArray<KxVec3> &point, const WzExistence &obj) const
{
    // obj comes by reference here, so a caller holding a pointer must rule out null before the
    // call.
    return sim.GetFieldServices().FindRunwayClearingPath(point, obj);
}

WzGround *WzFlightLookup::FindIlsBestForWindFromCandidateArray(const KxArray<WzGround *, 16> &candidate) const
{
    return sim.GetFieldServices().FindIlsBestForWindFromCandidateArray(candidate);
}

long WzFlightLookup::FindVisualApproachBestForWindFromCandidateArray(const KxArray<KxVec3, 16> &candidate) const
{
    return sim.GetFieldServices().FindVisualApproachBestForWindFromCandidateArray(candidate);
}

int WzFlightLookup::GetNumVOR(void) const
{
    return sim.GetFieldServices().GetNumVOR();
}

int WzFlightLookup::GetNumNDB(void) const
{
    return sim.GetFieldServices().GetNumNDB();
}

int WzFlightLookup::GetNumILSFacility(void) const
{
    return sim.GetFieldServices().GetNumILSFacility();
}

WzExistence *WzFlightLookup::GetVOR(int index) const
{
    // The index is passed on without a range test, as in GetNDB, GetILS and GetSupplyVehicle, so
    // what happens out of range is up to the field services.
    return sim.GetFieldServices().GetVOR(index);
}

WzExistence *WzFlightLookup::GetNDB(int index) const
{
    return sim.GetFieldServices().GetNDB(index);
}

WzExistence *WzFlightLookup::GetILS(int index) const
{
    return sim.GetFieldServices().GetILS(index);
}

WzExistence *WzFlightLookup::FindVorByTag(const char *name) const
{
    return sim.GetFieldServices().FindVorByTag(name);
}

WzExistence *WzFlightLookup::FindNdbByTag(const char *name) const
{
    return sim.GetFieldServices().FindNdbByTag(name);
}

WzExistence *WzFlightLookup::FindIlsOrCarrierByTag(const char *name) const
{
    return sim.GetFieldServices().FindIlsOrCarrierByTag(name);
}

KxArray<WzGround *> WzFlightLookup::FindILSinRectRegion(const KxSceneryRectRegion *rgn) const
{
    return sim.GetFieldServices().FindILSinRectRegion(rgn);
}

KxArray<const KxSceneryPointSet *> WzFlightLookup::FindVFRApproachInRectRegion(const KxSceneryRectRegion *rgn) const
{
    return sim.GetFieldServices().FindVFRApproachInRectRegion(rgn);
}

int WzFlightLookup::GetNumSupplyVehicle(void) const
{
    return sim.GetFieldServices().GetNumSupplyVehicle();
}

WzGround *WzFlightLookup::GetSupplyVehicle(int index) const
{
    return sim.GetFieldServices().GetSupplyVehicle(index);
}

WzGround *WzFlightLookup::FindNearbySupplyTruck(KXBOOL &fuel, KXBOOL &ammo, const WzExistence &obj) const
{
    // fuel and ammo are outputs left entirely to the field services; nothing is preset here.
    return sim.GetFieldServices().FindNearbySupplyTruck(fuel, ammo, obj);
}

WzGround *WzFlightLookup::FindNearestSupplyTruckInTheSameRamp(const KxVec3 &pos) const
{
    return sim.GetFieldServices().FindNearestSupplyTruckInTheSameRamp(pos);
}

void WzFlightLookup::FindGroundToAirThreat(KxArray<WzGndToAirThreat> &threat, const KxVec3 &p1, const KxVec3 &p2, const WzExistence *air) const
{
    // threat is handed on without being cleared here, and with no result to test, the array is all
    // the caller has to go by.
    sim.GetFieldServices().FindGroundToAirThreat(threat, p1, p2, air);
}
