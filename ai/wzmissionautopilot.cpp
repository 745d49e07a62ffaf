#include "ai/wzmissionautopilot.h"

#include <cmath>

#include "app/wzsimulationlookup.h"
#include "base/kxprintf.h"
#include "scenery/kxscenery.h"
#include "vehicle/wzaircraftcarrierproperty.h"
#include "vehicle/wzgroundproperty.h"
#include "weapon/wzweapontype.h"
#include "weapon/wzweather.h"
#include "world/wzairplane.h"
#include "world/wzground.h"

namespace {

const double cosOneDegree = 0.999847695156;
const double minimumWindDot = 0.173648;  // |cos 80 deg|: directions across the wind are never chosen

template <class Pilot>
void Replace(Pilot *&pilot)
{
    WzAutopilot::Delete(pilot);
    pilot = Pilot::Create();
}

template <class Pilot>
void Clear(Pilot *&pilot)
{
    WzAutopilot::Delete(pilot);
    pilot = nullptr;
}

KxVec3 HorizontalPart(const KxVec3 &v)
{
    return KxVec3(v.x, 0.0, v.z);
}

// A direction of ship coordinates in field coordinates, horizontal and of unit length.
KxVec3 HorizontalDirection(const KxMatrix4x4 &m, const KxVec3 &local)
{
    KxVec3 dir;
    m.Mul(dir, local, 0.0);
    dir = HorizontalPart(dir);
    dir.Normalize();
    return dir;
}

// The index of the direction with the smallest dot product with axis among those whose dot
// product has a magnitude above minimumWindDot; -1 when none qualifies.
long BestAgainst(const KxArray<KxVec3> &direction, const KxVec3 &axis)
{
    long best = -1;
    double bestDot = 0.0;
    for (long i = 0; i < (long)direction.GetN(); ++i) {
        const double dot = direction[i] * axis;
        if (fabs(dot) > minimumWindDot && (best < 0 || dot < bestDot)) {
            best = i;
            bestDot = dot;
        }
    }
    return best;
}

}  // namespace

WzMissionAutopilot::WzMissionAutopilot()
{
    CleanUp();
}

WzMissionAutopilot::~WzMissionAutopilot()
{
    ClearSubAutoPilot();
}

void WzMissionAutopilot::CleanUp(void)
{
    readiness = READINESS_24HOUR;
    team.CleanUp();
    homeBase.CleanUp();
    holdingAlt = 4571.99999305;
    holdingTime = 3600.0;
    takeOffAlt = 1523.99999768;
    comeBackAlt = 1828.79999722;
    approachDist = 8046.72;
    rtbFuelThr = 0.2;
    rtbRunOutSAAM = KXTRUE;
    rtbRunOutAAM = KXTRUE;
    rtbRunOutAGM = KXFALSE;
    rtbRunOutGun = KXTRUE;
    nMustBeInTheAir = 1;
    nEngage = 1;
    evasiveGLimit = 5.0;
    state = STATE_INITIAL;
    sameStateTime = 0.0;
    evading = KXFALSE;
    evasionTimer = 0.0;
    flareTimer = 0.0;
    fuelTruckCalled = KXFALSE;
    fuelTruckDismissed = KXFALSE;
    cached = KXFALSE;
    cachedField = nullptr;
    cachedAirportRegion = nullptr;
    cachedCarrierKey = WzSimulationLookup::nullSearchKey;
    sortieLoadoutKnown = KXFALSE;
    ReallocSubAutoPilot();
}

void WzMissionAutopilot::ReallocSubAutoPilot(void)
{
    ResetLandingAutopilot();
    ResetCruiseAutopilot();
    ResetTaxiingAutopilot();
    ResetTakeoffAutopilot();
}

void WzMissionAutopilot::ClearSubAutoPilot(void)
{
    Clear(landingAP);
    Clear(cruiseAP);
    Clear(taxiingAP);
    Clear(takeOffAP);
}

void WzMissionAutopilot::ResetLandingAutopilot(void)
{
    Replace(landingAP);
}

void WzMissionAutopilot::ResetCruiseAutopilot(void)
{
    Replace(cruiseAP);
}

void WzMissionAutopilot::ResetTaxiingAutopilot(void)
{
    Replace(taxiingAP);
}

void WzMissionAutopilot::ResetTakeoffAutopilot(void)
{
    Replace(takeOffAP);
}

KXBOOL WzMissionAutopilot::IsTakingOff(void) const
{
    return state == STATE_TAKEOFF ? KXTRUE : KXFALSE;
}

KXBOOL WzMissionAutopilot::DoesRespondToRadioCall(void) const
{
    switch (state) {
    case STATE_TAKEOFF:
    case STATE_HOLDING:
    case STATE_IN_MISSION:
    case STATE_RTB:
        return KXTRUE;
    case STATE_APPROACH:
        return landingAP != nullptr ? landingAP->DoesRespondToRadioCall() : KXFALSE;
    default:
        return KXFALSE;
    }
}

KXRESULT WzMissionAutopilot::MakePriorityDecision(WzAirplane &)
{
    return KXOK;
}

void WzMissionAutopilot::InitializeInTheAir(WzAirplane &air, WzSimulationLookup &sim)
{
    SetUpHolding(air, sim);
}

// Home base

// Resolves the base once: the field's scenery, the airplane's own base when none is set,
// else the carrier under it or the airport region under it; a named base by its tag.
// Nothing found leaves the field origin as the base point.
void WzMissionAutopilot::Encache(const WzAirplane &air, const WzSimulationLookup &sim)
{
    if (cached == KXTRUE) {
        return;
    }
    cachedField = sim.GetFieldScenery();
    cachedAirportRegion = nullptr;
    cachedCarrierKey = WzSimulationLookup::nullSearchKey;
    if (homeBase.GetName().Strlen() == 0 && air.GetHomeBaseName().Strlen() > 0) {
        homeBase.SetType(air.GetHomeBaseType());
        homeBase.SetName(air.GetHomeBaseName());
    }
    if (homeBase.GetName().Strlen() == 0) {
        const WzGround *carrier = air.Prop().OnThisCarrier();
        if (carrier != nullptr) {
            homeBase.SetType(WzSimInfo::BASE_CARRIER);
            homeBase.SetName(KxString(carrier->GetName()));
            cachedCarrierKey = sim.GetSearchKey(carrier);
        } else if (air.Prop().IsOnGround() == KXTRUE) {
            cachedAirportRegion = sim.FindAirportFromPosition(air.GetPosition());
            if (cachedAirportRegion != nullptr) {
                homeBase.SetType(WzSimInfo::BASE_AIRPORT);
                homeBase.SetName(KxString(cachedAirportRegion->GetTag()));
            }
        }
    } else {
        WzSimInfo::AirBase named;
        named.SetType(homeBase.GetType());
        named.SetName(homeBase.GetName());
        named.Encache(sim);
        if (homeBase.GetType() == WzSimInfo::BASE_CARRIER) {
            cachedCarrierKey = sim.GetSearchKey(named.GetCachedCarrier(sim));
        } else {
            cachedAirportRegion = named.GetCachedAirportRect(sim);
        }
    }
    cached = KXTRUE;
}

const WzExistence *WzMissionAutopilot::GetCachedCarrier(const WzSimulationLookup &sim) const
{
    return cached == KXTRUE && cachedCarrierKey != WzSimulationLookup::nullSearchKey ? sim.FindGround(cachedCarrierKey) : nullptr;
}

KxVec3 WzMissionAutopilot::GetBasePoint(const WzSimulationLookup &sim) const
{
    KxVec3 base(0.0, 0.0, 0.0);
    if (homeBase.GetType() == WzSimInfo::BASE_CARRIER) {
        const WzExistence *carrier = GetCachedCarrier(sim);
        if (carrier != nullptr) {
            base = sim.GetPosition(carrier);
        }
    } else if (cachedField != nullptr && cachedAirportRegion != nullptr && cachedField == sim.GetFieldScenery()) {
        base = cachedField->GetRectRegionCenter(cachedAirportRegion);
    }
    base.y = 0.0;
    return base;
}

KxVec3 WzMissionAutopilot::GetAirportPosition(const WzSimulationLookup &sim) const
{
    KxVec3 p = GetBasePoint(sim);
    p.y = comeBackAlt;
    return p;
}

// Set-ups

KXBOOL WzMissionAutopilot::SetUpTaxiing(WzAirplane &air, WzSimulationLookup &sim)
{
    if (air.Prop().OnThisCarrier() == nullptr) {
        return SetUpTaxiForTakeOff(air, sim);
    }
    return SetUpTaxiingOnAircraftCarrier(air, sim);
}

KXBOOL WzMissionAutopilot::SetUpTaxiingOnAircraftCarrier(WzAirplane &air, WzSimulationLookup &)
{
    const WzGround *carrier = air.Prop().OnThisCarrier();
    if (carrier == nullptr || carrier->Prop().GetAircraftCarrierProperty() == nullptr) {
        return KXFALSE;
    }
    ResetTaxiingAutopilot();
    taxiingAP->SetMode(WzTaxiingAutopilot::TAXIMODE_CATAPULT);
    state = STATE_TAXI_ON_CARRIER;
    return KXTRUE;
}

KXBOOL WzMissionAutopilot::SetUpTaxiForTakeOff(WzAirplane &air, WzSimulationLookup &sim)
{
    KxArray<const KxSceneryPointSet *> paths;
    if (sim.FindTakeOffTaxiPathWithinReach(paths, air.GetPosition()) != KXOK) {
        return KXFALSE;
    }
    const KxSceneryPointSet *path = sim.FindTaxiPathBestForWindFromCandidateArray(paths);
    if (path == nullptr) {
        return KXFALSE;
    }
    KxPrintf("Found taxi path for take off.\n");
    ResetTaxiingAutopilot();
    taxiingAP->SetMode(WzTaxiingAutopilot::TAXIMODE_TAKEOFF);
    for (int i = 0; i < path->GetNumPoint(); ++i) {
        taxiingAP->AddTaxiPathPoint(path->GetTransformedPoint(i));
    }
    state = STATE_TAXI_FOR_TAKEOFF;
    return KXTRUE;
}

// The catapult's line when the airplane stands on it aligned within 1 degree.
KXBOOL WzMissionAutopilot::FindCarrierCentreLine(KxVec3 &origin, KxVec3 &direction, const WzAirplane &air, const WzSimulationLookup &sim) const
{
    const WzGround *carrier = static_cast<const WzGround *>(GetCachedCarrier(sim));
    const WzAircraftCarrierProperty *deck = carrier != nullptr ? carrier->Prop().GetAircraftCarrierProperty() : nullptr;
    if (deck == nullptr || deck->IsOnCatapult(air.GetPosition()) != KXTRUE) {
        return KXFALSE;
    }
    const KxVec3 catapult = HorizontalDirection(carrier->GetMatrix(), deck->GetCatapultVec());
    KxVec3 forward = HorizontalPart(air.GetAttitude().GetForwardVector());
    forward.Normalize();
    if (!(catapult * forward > cosOneDegree)) {
        return KXFALSE;
    }
    origin = air.GetPosition();
    direction = catapult;
    return KXTRUE;
}

void WzMissionAutopilot::SetUpForTakeOff(WzAirplane &air, WzSimulationLookup &sim)
{
    KxVec3 origin, direction;
    const KXBOOL found = taxiingAP != nullptr && taxiingAP->GetMode() == WzTaxiingAutopilot::TAXIMODE_CATAPULT
                             ? FindCarrierCentreLine(origin, direction, air, sim)
                             : WzTakeOffAutopilot::FindRunwayCenterLine(origin, direction, air, sim);
    if (found != KXTRUE) {
        state = STATE_ERROR;
        return;
    }
    ResetTakeoffAutopilot();
    takeOffAP->UseRunwayCenterLine(origin, direction);
    takeOffAP->climbOutAltitude = air.GetPosition().y + takeOffAlt;
    NoteSortieLoadout(air);
    state = STATE_TAKEOFF;
}

void WzMissionAutopilot::SetUpHolding(WzAirplane &, WzSimulationLookup &sim)
{
    ResetCruiseAutopilot();
    KxVec3 p = GetBasePoint(sim);
    p.y = holdingAlt;
    cruiseAP->SetSingleDestination(p);
    state = STATE_HOLDING;
}

void WzMissionAutopilot::SetUpRTB(WzAirplane &, WzSimulationLookup &sim)
{
    ResetCruiseAutopilot();
    cruiseAP->SetSingleDestination(GetAirportPosition(sim));
    state = STATE_RTB;
}

// The ILS of the airport region (or the carrier) whose reversed landing direction lies most
// against the wind, then the +x axis, then the +z axis; null when none qualifies.
const WzGround *WzMissionAutopilot::ChooseIls(const WzSimulationLookup &sim) const
{
    if (homeBase.GetType() == WzSimInfo::BASE_CARRIER) {
        return static_cast<const WzGround *>(GetCachedCarrier(sim));
    }
    KxArray<WzGround *> ils = sim.FindILSinRectRegion(cachedAirportRegion);
    if (ils.GetN() == 0) {
        return nullptr;
    }
    KxPrintf("SetUpApproach\n");
    KxPrintf("  ILS auto selected.\n");
    KxArray<WzGround *, 16> candidate;
    for (WzGround *g : ils) {
        candidate.AppendItem(g);
    }
    return sim.FindIlsBestForWindFromCandidateArray(candidate);
}

// A visual approach of the airport region: its first point and its direction (second point
// minus first), the one most against the wind, else the first.
KXBOOL WzMissionAutopilot::ChooseVfr(KxVec3 &point, KxVec3 &direction, const WzSimulationLookup &sim) const
{
    KxArray<const KxSceneryPointSet *> vfr = sim.FindVFRApproachInRectRegion(cachedAirportRegion);
    KxArray<KxVec3> dir;
    for (const KxSceneryPointSet *path : vfr) {
        KxVec3 d = path->GetNumPoint() >= 2 ? path->GetTransformedPoint(1) - path->GetTransformedPoint(0) : KxVec3(0.0, 0.0, 0.0);
        if (d.GetLength() >= KxTolerance) {
            d.Normalize();
        }
        dir.AppendItem(d);
    }
    if (vfr.GetN() == 0 || vfr[0]->GetNumPoint() < 1) {
        return KXFALSE;
    }
    KxPrintf("SetUpApproach\n");
    KxPrintf("  VFR approach path auto selected.\n");
    long best = -1;
    const WzWeather *weather = sim.GetCurrentWeather();
    KxVec3 wind = weather != nullptr ? weather->GetWind() : KxVec3(0.0, 0.0, 0.0);
    if (wind.GetLength() > KxTolerance) {
        wind.Normalize();
        best = BestAgainst(dir, wind);
    }
    if (best < 0 || vfr[best]->GetNumPoint() < 1) {
        best = 0;
    }
    point = vfr[best]->GetTransformedPoint(0);
    direction = dir[best];
    return KXTRUE;
}

void WzMissionAutopilot::SetUpApproach(WzAirplane &air, WzSimulationLookup &sim)
{
    const WzGround *ils = nullptr;
    KxVec3 vfrPoint, vfrDirection;
    if (homeBase.GetType() == WzSimInfo::BASE_CARRIER) {
        ils = ChooseIls(sim);
        if (ils == nullptr) {
            return;
        }
    } else {
        if (cachedAirportRegion == nullptr || cachedField == nullptr) {
            return;
        }
        ils = ChooseIls(sim);
        if (ils == nullptr && (sim.FindILSinRectRegion(cachedAirportRegion).GetN() > 0 || ChooseVfr(vfrPoint, vfrDirection, sim) != KXTRUE)) {
            return;
        }
    }
    ResetLandingAutopilot();
    landingAP->SetAirplaneInfo(air, M_PI / 2.0);
    landingAP->useClearingPath = KXTRUE;
    landingAP->dontStop = KXTRUE;
    if (ils != nullptr) {
        landingAP->SetIls(air, sim, ils);
    } else {
        landingAP->SetVfr(air, sim, vfrPoint, vfrDirection);
    }
    state = STATE_APPROACH;
}

// Queries

void WzMissionAutopilot::NoteSortieLoadout(const WzAirplane &air)
{
    const WzAirplaneProperty &prop = air.Prop();
    const int aim9 = prop.GetNumWeapon(WZWEAPON_AIM9) + prop.GetNumWeapon(WZWEAPON_AIM9X);
    sortieHadSAAM = aim9 > 0 ? KXTRUE : KXFALSE;
    sortieHadAAM = aim9 + prop.GetNumWeapon(WZWEAPON_AIM120) > 0 ? KXTRUE : KXFALSE;
    sortieHadAGM = prop.GetNumWeapon(WZWEAPON_AGM65) > 0 ? KXTRUE : KXFALSE;
    sortieHadGun = prop.GetNumWeapon(WZWEAPON_GUN) > 0 ? KXTRUE : KXFALSE;
    sortieLoadoutKnown = KXTRUE;
}

KXBOOL WzMissionAutopilot::CheckReturnToBaseCondition(const WzAirplane &air) const
{
    if (state == STATE_HOLDING && sameStateTime >= holdingTime) {
        return KXTRUE;
    }
    const WzAirplaneProperty &prop = air.Prop();
    if (prop.GetFuelLeft() < rtbFuelThr * prop.GetMaxFuelLoad()) {
        return KXTRUE;
    }
    if (sortieLoadoutKnown != KXTRUE) {
        const_cast<WzMissionAutopilot *>(this)->NoteSortieLoadout(air);  // a pilot read from a flight file: from its present load
    }
    const int aim9 = prop.GetNumWeapon(WZWEAPON_AIM9) + prop.GetNumWeapon(WZWEAPON_AIM9X);
    if (rtbRunOutSAAM == KXTRUE && sortieHadSAAM == KXTRUE && aim9 == 0) {
        return KXTRUE;
    }
    if (rtbRunOutAAM == KXTRUE && sortieHadAAM == KXTRUE && aim9 + prop.GetNumWeapon(WZWEAPON_AIM120) == 0) {
        return KXTRUE;
    }
    if (rtbRunOutAGM == KXTRUE && sortieHadAGM == KXTRUE && prop.GetNumWeapon(WZWEAPON_AGM65) == 0) {
        return KXTRUE;
    }
    return rtbRunOutGun == KXTRUE && sortieHadGun == KXTRUE && prop.GetNumWeapon(WZWEAPON_GUN) == 0 ? KXTRUE : KXFALSE;
}

namespace {

// The team entries, and the asking airplane when it is none of them, whose live airplane is
// flown by a mission pilot in one of the two states.
int CountTeam(const KxArray<WzSimInfo::AirRef> &team, const WzAirplane &self, const WzMissionAutopilot &selfPilot, const WzSimulationLookup &sim,
              WzMissionAutopilot::STATE a, WzMissionAutopilot::STATE b)
{
    int n = 0;
    KXBOOL selfCounted = KXFALSE;
    for (const WzSimInfo::AirRef &ref : team) {
        WzAirplane *mate = static_cast<WzAirplane *>(ref.GetAircraft(sim));
        if (mate == nullptr || mate->IsAlive() != KXTRUE) {
            continue;
        }
        if (mate == &self) {
            selfCounted = KXTRUE;
        }
        const WzMissionAutopilot *pilot = dynamic_cast<const WzMissionAutopilot *>(mate->GetAutopilot());
        if (pilot != nullptr && (pilot->state == a || pilot->state == b)) {
            ++n;
        }
    }
    if (selfCounted != KXTRUE && (selfPilot.state == a || selfPilot.state == b)) {
        ++n;
    }
    return n;
}

}  // namespace

int WzMissionAutopilot::GetNumAirplaneInMissionOrTakingOff(const WzAirplane &air, const WzSimulationLookup &sim) const
{
    return CountTeam(team, air, *this, sim, STATE_IN_MISSION, STATE_TAKEOFF);
}

int WzMissionAutopilot::GetNumAirplaneInHoldingOrTakingOff(const WzAirplane &air, const WzSimulationLookup &sim) const
{
    return CountTeam(team, air, *this, sim, STATE_HOLDING, STATE_TAKEOFF);
}

// Evasion

void WzMissionAutopilot::SetUpEvadingFromMissile(void)
{
    evading = KXTRUE;
    evasionTimer = 6.0;
    flareTimer = 1.0;
}

void WzMissionAutopilot::SetUpEvasiveManeuverIfMissileIsChasing(const WzAirplane &air, const WzSimulationLookup &sim)
{
    int kind = 0;
    KxVec3 missile;
    if (sim.IsMissileChasing(kind, missile, &air) == KXTRUE && (missile - air.GetPosition()).GetSquareLength() < 4000000.0) {
        SetUpEvadingFromMissile();
    }
}

void WzMissionAutopilot::ClearEmergencyManeuver(WzAirplane &air)
{
    evading = KXFALSE;
    air.Prop().TurnOffController();
}

void WzMissionAutopilot::StayStill(WzAirplane &air)
{
    WzAirplaneProperty &prop = air.Prop();
    prop.TurnOffSpeedController();
    prop.SetThrottle(0.0);
    prop.SetAfterburner(KXFALSE);
    prop.SetBrake(1.0);
}
