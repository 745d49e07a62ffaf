#include "sim/wzsimulation.h"

#include "base/kxtolerance.h"
#include "sim/wzflightfieldservices.h"
#include "weapon/wzweapon.h"

// The lookup questions on objects take any airplane or ground object of this flight; a null
// object answers where the interface says so (keys, flags of airplanes).

namespace {

const WzAirplane *AsAirplane(const WzExistence *obj)
{
    return (obj != nullptr && obj->GetType() == WZEXISTENCE_AIRPLANE) ? static_cast<const WzAirplane *>(obj) : nullptr;
}

const WzGround *AsGround(const WzExistence *obj)
{
    return (obj != nullptr && obj->GetType() == WZEXISTENCE_GROUND) ? static_cast<const WzGround *>(obj) : nullptr;
}

}  // namespace

KxVec3 WzSimulation::GetPosition(const WzExistence *obj) const
{
    return obj->GetPosition();
}

KxAtt3 WzSimulation::GetAttitude(const WzExistence *obj) const
{
    return obj->GetAttitude();
}

unsigned int WzSimulation::GetSearchKey(const WzExistence *obj) const
{
    return WzExistence::GetSearchKey(obj);
}

unsigned int WzSimulation::GetAirTargetKey(const WzExistence *obj) const
{
    if (const WzAirplane *air = AsAirplane(obj)) {
        return air->Prop().GetAirTargetKey();
    }
    if (const WzGround *gnd = AsGround(obj)) {
        return gnd->Prop().GetAirTargetKey(*this);
    }
    return nullSearchKey;
}

WZIFF WzSimulation::GetIFF(const WzExistence *obj) const
{
    return obj->GetIff();
}

KXBOOL WzSimulation::IsAlive(const WzExistence *obj) const
{
    return obj->IsAlive();
}

KXBOOL WzSimulation::IsActive(const WzExistence *obj) const
{
    return obj->IsActive();
}

KxVec3 WzSimulation::GetVelocity(const WzExistence *obj) const
{
    KxVec3 vel;
    if (const WzAirplane *air = AsAirplane(obj)) {
        air->Prop().GetVelocity(vel);
    } else if (const WzGround *gnd = AsGround(obj)) {
        gnd->Prop().GetVelocity(vel);
    }
    return vel;
}

double WzSimulation::GetRadarCrossSection(const WzExistence *obj) const
{
    const WzAirplane *air = AsAirplane(obj);
    return air != nullptr ? air->Prop().GetRadarCrossSection() : 1.0;
}

unsigned int WzSimulation::GetAirFlag(const WzExistence *obj) const
{
    const WzAirplane *air = AsAirplane(obj);
    return air != nullptr ? air->airFlag : 0;
}

int WzSimulation::GetFlightState(const WzExistence *obj) const
{
    const WzAirplane *air = AsAirplane(obj);
    return air != nullptr ? (int)air->Prop().GetFlightState() : 0;
}

KxVec3 WzSimulation::GetWhereToAim(const WzExistence *obj) const
{
    KxVec3 pos = obj->GetPosition();
    if (const WzGround *gnd = AsGround(obj)) {
        gnd->GetWhereToAim(pos);
    }
    return pos;
}

void WzSimulation::FireMissileByRecord(WzExistence *air, int weaponType)
{
    const WzAirplane *airplane = AsAirplane(air);
    if (airplane != nullptr) {
        static_cast<WzAirplane *>(air)->Prop().FireMissileByRecord((WZWEAPONTYPE)weaponType);
    }
}

void WzSimulation::GetCollisionCandidate(KxArray<WzExistence *, 256> &airplanes, KxArray<WzExistence *, 256> &grounds, const KxVec3 &min,
                                         const KxVec3 &max) const
{
    int x0, z0, x1, z1;
    lattice.GetIndexRange(x0, z0, x1, z1, min, max);
    WzLattice::CandidateList air, gnd;
    lattice.GetAirCollisionCandidate(air, x0, z0, x1, z1);
    lattice.GetGndCollisionCandidate(gnd, x0, z0, x1, z1);
    for (WzExistence *obj : air) {
        airplanes.AppendItem(obj);
    }
    for (WzExistence *obj : gnd) {
        grounds.AppendItem(obj);
    }
}

KXBOOL WzSimulation::IsAirplane(const WzExistence *obj) const
{
    return AsAirplane(obj) != nullptr ? KXTRUE : KXFALSE;
}

double WzSimulation::GetApproximatedCollideRadius(const WzExistence *obj) const
{
    return obj->GetApproximatedCollideRadius();
}

const KxShell *WzSimulation::TransformedCollisionShell(const WzExistence *obj) const
{
    const WzVisualSrf &shell = obj->TransformedCollisionShell();
    return shell.GetNumVertex() > 0 ? &shell : nullptr;
}

const char *WzSimulation::GetIdentifier(const WzExistence *obj) const
{
    const char *id = obj->GetIdentifier();
    return id != nullptr ? id : "";
}

WZAIRPLANECATEGORY WzSimulation::GetAirplaneCategory(const WzExistence *air) const
{
    const WzAirplane *airplane = AsAirplane(air);
    return airplane != nullptr ? airplane->Prop().GetAirplaneCategory() : WZAIRPLANECATEGORY_NONE;
}

int WzSimulation::GetNetType(const WzExistence *obj) const
{
    return obj->netType;
}

KXBOOL WzSimulation::IsPlayingRecord(const WzExistence *obj) const
{
    return obj->isPlayingRecord;
}

KXBOOL WzSimulation::IsNonGameObject(const WzExistence *obj) const
{
    const WzGround *gnd = AsGround(obj);
    return gnd != nullptr ? gnd->Prop().IsNonGameObject() : KXFALSE;
}

KXBOOL WzSimulation::GetDamage(KXBOOL &killed, WzExistence *obj, int damage, WZDIEDOF diedOf)
{
    return obj->GetDamage(killed, damage, diedOf);
}

// An explosion at the point, from 1 m to the object's radius plus 15 m. A ground object
// whose smoke is drawn as particles burns 1 s and leaves a rising smoke generator; every
// other explosion lasts 10 s.
void WzSimulation::KillCallBack(WzExistence *obj, const KxVec3 &position)
{
    const double radius = obj->GetApproximatedCollideRadius() + 15.0;
    if (AsGround(obj) != nullptr && cfgPtr->useParticle == KXTRUE) {
        explosionHolder.Explode(currentTime, position, 1.0, 1.0, radius, KXTRUE, nullptr, KXTRUE);
        WzParticleGenerator *smoke = particleStore.CreateGenerator(0, position, KxVec3(0.0, 1.0, 0.0), 10.0, position.y);
        if (smoke != nullptr) {
            smoke->SetSize(3.0, 20.0, 3.0);
        }
    } else {
        explosionHolder.Explode(currentTime, position, 10.0, 1.0, radius, KXTRUE, nullptr, KXTRUE);
    }
}

KXBOOL WzSimulation::GetFieldElevation(double &elevation, const double &x, const double &z) const
{
    return field.GetFieldElevation(elevation, x, z) != nullptr ? KXTRUE : KXFALSE;
}

KXBOOL WzSimulation::GetFieldShellCollision(KxVec3 &hit, const KxVec3 &from, const KxVec3 &to) const
{
    return field.GetFieldShellCollision(hit, from, to);
}

int WzSimulation::GetAreaType(const KxVec3 &position) const
{
    return (int)field.GetAreaType(position);
}

const KxScenery *WzSimulation::GetFieldScenery(void) const
{
    return fieldIsSet == KXTRUE ? field.GetFieldPtr() : nullptr;
}

WzAirplaneProperty *WzSimulation::GetAirplaneProperty(WzAirplane *air) const
{
    return air != nullptr ? &air->Prop() : nullptr;
}

WzGroundProperty *WzSimulation::GetGroundProperty(WzGround *gnd) const
{
    return gnd != nullptr ? &gnd->Prop() : nullptr;
}

KXBOOL WzSimulation::IsPlayingRecord(const WzAirplane *air) const
{
    return air != nullptr ? air->isPlayingRecord : KXFALSE;
}

KXBOOL WzSimulation::IsPlayingRecord(const WzGround *gnd) const
{
    return gnd != nullptr ? gnd->isPlayingRecord : KXFALSE;
}

void WzSimulation::AfterMovedWithCarrier(WzAirplane *air)
{
    if (air != nullptr) {
        air->SetTransformationToCollisionShell(air->GetMatrix());
    }
}

unsigned int WzSimulation::GetGroundSearchKey(const WzGround *gnd) const
{
    return WzExistence::GetSearchKey(gnd);
}

KXBOOL WzSimulation::IsMissileChasing(const WzExistence *obj) const
{
    return obj != nullptr ? weaponHolder.IsLockedOn(obj) : KXFALSE;
}

// Null is no object: the weapons flying without a target do not chase it.
KXBOOL WzSimulation::IsMissileChasing(WZWEAPONTYPE &kind, KxVec3 &pos, const WzExistence *obj) const
{
    int type;
    if (obj == nullptr || weaponHolder.IsLockedOn(type, pos, obj) != KXTRUE) {
        return KXFALSE;
    }
    kind = (WZWEAPONTYPE)type;
    return KXTRUE;
}

KXBOOL WzSimulation::IsMissileChasing(int &kind, KxVec3 &pos, const WzExistence *obj) const
{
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
    return weapon != nullptr && weapon->lifeRemain > KxTolerance && weapon->timeRemain > KxTolerance ? weapon : nullptr;
}

}  // namespace

KXBOOL WzSimulation::IsWeaponGuidedToTarget(int index) const
{
    const WzWeapon *weapon = FlyingWeapon(weaponHolder, index);
    if (weapon == nullptr || weapon->target == nullptr) {
        return KXFALSE;
    }
    return weapon->type == WZWEAPON_AIM9 || weapon->type == WZWEAPON_AIM9X || weapon->type == WZWEAPON_AGM65 ? KXTRUE : KXFALSE;
}

KXBOOL WzSimulation::IsWeaponShotBy(int index, const WzExistence *airplane) const
{
    const WzWeapon *weapon = FlyingWeapon(weaponHolder, index);
    return weapon != nullptr && airplane != nullptr && weapon->firedBy == airplane ? KXTRUE : KXFALSE;
}

const WzVisualDnm *WzSimulation::GetFlyingWeaponShape(const WzExistence *obj, int kind) const
{
    if (obj == nullptr || kind < 0 || WzExistence::NUM_WEAPON_SHAPE <= kind || obj->weaponShapeFlying[kind].HasModel() != KXTRUE) {
        return nullptr;
    }
    return &obj->weaponShapeFlying[kind];
}

int WzSimulation::GetRectRegionsAt(KxArray<const KxSceneryRectRegion *, 4> &regions, const KxVec3 &p) const
{
    if (fieldIsSet != KXTRUE) {
        return 0;
    }
    return field.GetRectRegionFromPoint(regions, KxVec3(p.x, 0.0, p.z));
}

const WzWeather *WzSimulation::GetCurrentWeather(void) const
{
    return weather.get();
}

// The lookup's questions about runways, aids and supplies are the field services' answers.

KXBOOL WzSimulation::IsOnRunway(const KxVec3 &p) const
{
    return fieldServices->IsOnRunway(p);
}

KXBOOL WzSimulation::CheckRunwayLength(const KxVec3 &pos, const KxVec3 &dir, const double &length) const
{
    return fieldServices->CheckRunwayLength(pos, dir, length);
}

KXBOOL WzSimulation::IsRunwayClear(const KxVec3 &pos, const KxVec3 &dir, const double &length) const
{
    return fieldServices->IsRunwayClear(pos, dir, length);
}

const KxSceneryRectRegion *WzSimulation::FindAirportFromPosition(const KxVec3 &p) const
{
    return fieldServices->FindAirportFromPosition(p);
}

KXRESULT WzSimulation::FindTakeOffTaxiPathWithinReach(KxArray<const KxSceneryPointSet *> &path, const KxVec3 &pos) const
{
    return fieldServices->FindTakeOffTaxiPathWithinReach(path, pos);
}

const KxSceneryPointSet *WzSimulation::FindTaxiPathBestForWindFromCandidateArray(const KxArray<const KxSceneryPointSet *> &candidate) const
{
    return fieldServices->FindTaxiPathBestForWindFromCandidateArray(candidate);
}

KXRESULT WzSimulation::FindRunwayClearingPathCandidate(KxArray<KxPair<const KxSceneryPointSet *, double>> &candidate, const WzExistence &obj) const
{
    return fieldServices->FindRunwayClearingPathCandidate(candidate, obj);
}

KXRESULT WzSimulation::FindRunwayClearingPath(KxArray<KxVec3> &point, const WzExistence &obj) const
{
    return fieldServices->FindRunwayClearingPath(point, obj);
}

WzGround *WzSimulation::FindIlsBestForWindFromCandidateArray(const KxArray<WzGround *, 16> &candidate) const
{
    return fieldServices->FindIlsBestForWindFromCandidateArray(candidate);
}

long WzSimulation::FindVisualApproachBestForWindFromCandidateArray(const KxArray<KxVec3, 16> &candidate) const
{
    return fieldServices->FindVisualApproachBestForWindFromCandidateArray(candidate);
}

int WzSimulation::GetNumVOR(void) const
{
    return fieldServices->GetNumVOR();
}

int WzSimulation::GetNumNDB(void) const
{
    return fieldServices->GetNumNDB();
}

int WzSimulation::GetNumILSFacility(void) const
{
    return fieldServices->GetNumILSFacility();
}

WzGround *WzSimulation::GetVOR(int index) const
{
    return fieldServices->GetVOR(index);
}

WzGround *WzSimulation::GetNDB(int index) const
{
    return fieldServices->GetNDB(index);
}

WzGround *WzSimulation::GetILS(int index) const
{
    return fieldServices->GetILS(index);
}

WzGround *WzSimulation::FindVorByTag(const char *name) const
{
    return fieldServices->FindVorByTag(name);
}

WzGround *WzSimulation::FindNdbByTag(const char *name) const
{
    return fieldServices->FindNdbByTag(name);
}

WzGround *WzSimulation::FindIlsOrCarrierByTag(const char *name) const
{
    return fieldServices->FindIlsOrCarrierByTag(name);
}

KxArray<WzGround *> WzSimulation::FindILSinRectRegion(const KxSceneryRectRegion *rgn) const
{
    return fieldServices->FindILSinRectRegion(rgn);
}

KxArray<const KxSceneryPointSet *> WzSimulation::FindVFRApproachInRectRegion(const KxSceneryRectRegion *rgn) const
{
    return fieldServices->FindVFRApproachInRectRegion(rgn);
}

int WzSimulation::GetNumSupplyVehicle(void) const
{
    return fieldServices->GetNumSupplyVehicle();
}

WzGround *WzSimulation::GetSupplyVehicle(int index) const
{
    return fieldServices->GetSupplyVehicle(index);
}

WzGround *WzSimulation::FindNearbySupplyTruck(KXBOOL &fuel, KXBOOL &ammo, const WzExistence &obj) const
{
    return fieldServices->FindNearbySupplyTruck(fuel, ammo, obj);
}

WzGround *WzSimulation::FindNearestSupplyTruckInTheSameRamp(const KxVec3 &pos) const
{
    return fieldServices->FindNearestSupplyTruckInTheSameRamp(pos);
}

void WzSimulation::FindGroundToAirThreat(KxArray<WzGndToAirThreat> &threat, const KxVec3 &p1, const KxVec3 &p2, const WzExistence *air) const
{
    fieldServices->FindGroundToAirThreat(threat, p1, p2, air);
}
