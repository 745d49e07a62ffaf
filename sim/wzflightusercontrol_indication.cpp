// The cockpit readings of a frame: flight and engine instruments, the NAV and ADF
// receivers and the stores of the local user's vehicle; the gun sight's aim; the sorted
// station lists that the user chooses receivers from.

#include "sim/wzflightusercontrol.h"

#include <cmath>

#include "app/wzatmosphere.h"
#include "app/wzcockpitindicationset.h"
#include "base/kxquicksort.h"
#include "base/kxtolerance.h"
#include "sim/wzflightenvironment.h"
#include "sim/wzflightterrain.h"
#include "sim/wzsimulation.h"
#include "vehicle/wzaircraftcarrierproperty.h"
#include "vehicle/wzils.h"
#include "vehicle/wzvor.h"

namespace {

const double seaLevelDensity = 1.225;                // kg/m³
// Tested separately against the sideways and the vertical angle, so the region is a square pyramid
// about the gun axis. A target 57 m right and 57 m up at 100 m ahead passes, with 29.7 degrees on
// either axis, though it lies about 39 degrees off the axis.
const double gunConeHalfAngle = 0.5235987755982988;  // 30 degrees
// Compared with the depth z in the shooter's frame, not with the straight distance, so a target
// off the axis can be a little farther away than this and still count.
const double gunTargetRange = 990.0;                 // m along the shooter's axis
const double halfGravity = 4.9035;                   // m/s², half the acceleration of a falling round
const double smallReading = 1e-05;                   // a time step, smoke sum or ILS range at most this counts as none
const double defaultBulletSpeed = 100.0;             // m/s

// Sums of the (kind, value) pairs of a weapon configuration, by the kinds the readings show.
struct StoreSum {
    // Kinds that the switch in Add doesn't name are dropped, so a new store needs a field and a
    // case here and an append in MakeUpAmmunitionIndication before it shows.
    int gun = 0, aim9 = 0, aim9x = 0, aim120 = 0, agm65 = 0, rocket = 0, b500 = 0, b250 = 0, b500hd = 0, flare = 0;
    int fuelTank = 0, fuel = 0;  // external tanks and the fuel in them
    double smoke = 0.0;

    void Add(int kind, int value)
    {
        switch (kind) {
        case WZWEAPON_GUN:
            gun += value;
            break;
        case WZWEAPON_AIM9:
            aim9 += value;
            break;
        case WZWEAPON_AIM9X:
            aim9x += value;
            break;
        case WZWEAPON_AIM120:
            aim120 += value;
            break;
        case WZWEAPON_AGM65:
            agm65 += value;
            break;
        case WZWEAPON_RKT:
            rocket += value;
            break;
        case WZWEAPON_B500:
            b500 += value;
            break;
        case WZWEAPON_B250:
            b250 += value;
            break;
        case WZWEAPON_B500HD:
            b500hd += value;
            break;
        // Both flare kinds share one sum, which is shown as a single entry.
        case WZWEAPON_FLR:
        case WZWEAPON_IFLR:
            flare += value;
            break;
        case WZWEAPON_FUEL:
            // Each fuel pair is one tank and its value is that tank's load: pairs of 300 and 200
            // give two tanks holding 500.
            ++fuelTank;
            fuel += value;
            break;
        case WZWEAPON_SMK:
            smoke += (double)value;
            break;
        default:
            break;
        }
    }
};

double HorizontalDistance(const KxVec3 &a, const KxVec3 &b)
{
    // Height is left out, so a station 300 m east and 400 m north of the position is 500 m away at
    // whatever altitude the user flies.
    const double dx = a.x - b.x, dz = a.z - b.z;
    return sqrt(dx * dx + dz * dz);
}

// The ILS of a ground object's carrier part, or null without one.
const WzILS *CarrierIls(const WzGround &gnd)
{
    // A ground object without a carrier part is an ordinary case here, and callers take null to
    // mean that the station has no ILS.
    const WzAircraftCarrierProperty *carrier = gnd.Prop().GetAircraftCarrierProperty();
    return carrier != nullptr ? carrier->GetILS() : nullptr;
}

// Both lists grow by one entry, or neither does (the arrays report a failed growth).
void AppendStation(KxArray<WzGround *, 64> &station, KxArray<double, 64> &distance, WzGround *gnd, double d)
{
    // The sort moves stations along with their distances by index, so a station without its
    // distance would shift every later pairing. If the first append fails, the second is not
    // tried.
    if (station.AppendItem(gnd) == KXOK && distance.AppendItem(d) != KXOK) {
        // The entry removed is the last one, so the swap disturbs no other entry.
        station.DeleteBySwapping(station.GetN() - 1);
    }
}

// One (kind, value) pair, or nothing when the list cannot grow by both.
void AppendPair(KxArray<int, 64> &pair, int kind, int value)
{
    // The readers step through the list two at a time. A kind left without its value would make
    // the next kind be read as a value.
    if (pair.AppendItem(kind) == KXOK && pair.AppendItem(value) != KXOK) {
        pair.DeleteBySwapping(pair.GetN() - 1);
    }
}

}  // namespace

// Gathers one frame's readings from the local user's vehicle in separate stages: instruments and
// receivers for an airplane, the speed alone for a ground object, then the stores for either.
// Without a vehicle the set stays cleared apart from the stores stage, which then gets an empty
// source.
void WzFlightUserControl::SimMakeUpCockpitIndicationSet(WzCockpitIndicationSet &set) const
{
    // Must come first: the stages append store entries and leave the fields that don't apply
    // untouched, so readings of the previous frame would otherwise remain.
    set.CleanUp();
    const WzAirplane *air = sim.GetLocalUser().GetAircraft();
    // The ground object is asked for only when there is no airplane, so at most one of the two
    // pointers is set and the airplane takes precedence.
    const WzGround *gnd = (air == nullptr ? sim.GetLocalUser().GetGround() : nullptr);
    if (air != nullptr) {
        SimMakeUpAirplaneIndication(set.inst, *air);
        SimMakeUpNavIndication(set, *air);
    } else if (gnd != nullptr) {
        set.inst.airSpeed = gnd->Prop().GetVelocity();
    }
    SimMakeUpAmmunitionIndication(set.ammo, air, gnd);
}

// Airspeed of a failed indicator as it shows, else the speed through the air (the wind taken
// off): of an airplane played from its record the record's own velocity, since a sped-up
// replay moves it farther in a frame than the frame's step; of a flown one the last motion
// step; else the flight model's speed. With "SHOWKIAS_" scaled by the square root of the air
// density over the sea-level one.
double WzFlightUserControl::SimIndicatedAirspeed(const WzAirplane &air) const
{
    const WzAirplaneProperty &prop = air.Prop();
    double speed;
    if (prop.CheckAirspeedInop() == KXTRUE) {
        speed = prop.GetMalfunctioningAirspeedIndication();
    } else if (air.isPlayingRecord == KXTRUE) {
        KxVec3 recordedVelocity;
        prop.GetVelocity(recordedVelocity);
        // The wind is subtracted as a vector before the length is taken: 100 m/s over the ground
        // into a 10 m/s headwind reads 110.
        speed = (recordedVelocity - sim.GetFlightEnvironment().GetWeather().GetWind()).GetLength();
    } else if (air.prevTimeStep > smallReading) {
        const KxVec3 groundVelocity = (air.GetPosition() - air.prevPosition) / air.prevTimeStep;
        speed = (groundVelocity - sim.GetFlightEnvironment().GetWeather().GetWind()).GetLength();
    } else {
        speed = prop.GetVelocity();
    }
    if (sim.GetConfig().showIAS == KXTRUE) {
        // The terrain's base elevation is added because positions are relative to it, while the
        // density depends on the full altitude. At a quarter of the sea-level density the factor
        // is 0.5, so 200 m/s shows as 100.
        speed *= sqrt(WzGetAirDensity(air.GetPosition().y + sim.GetTerrain().GetBaseElevation()) / seaLevelDensity);
    }
    return speed;
}

void WzFlightUserControl::SimMakeUpAirplaneIndication(WzInstrumentIndication &inst, const WzAirplane &air) const
{
    const WzAirplaneProperty &prop = air.Prop();
    inst.heading = sim.GetTerrain().InternalHeadingToMagnetic(air.GetAttitude().h());
    inst.headingBug = sim.GetTerrain().InternalHeadingToMagnetic(prop.GetHeadingBug());
    // The heading bug is the selector's fourth position, after the two NAV receivers and the ADF,
    // so at most one of these four shows as selected.
    inst.headingBugSelected = (sim.GetUserInput().Nav() == WzFlightControl::NAV_FOURTH ? KXTRUE : KXFALSE);
    const KxAtt3 indicated = prop.GetIndicatedAttitude();
    inst.pitch = indicated.p();
    inst.bank = indicated.b();
    // Only the heading component of the rotation is used, as the turn rate.
    KxAtt3 rate;
    prop.GetRotationSpeed(rate);
    inst.turnRate = rate.h();
    inst.sideSlip = prop.GetSSA();
    inst.altitude = prop.GetIndicatedTrueAltitude();
    inst.verticalSpeed = prop.GetClimbRatioWithTimeDelay();
    inst.airSpeed = SimIndicatedAirspeed(air);
    // The speed marks are fixed multiples of the airplane's estimated landing and cruise speeds.
    // An estimated cruise of 200 m/s gives 280, 300 and 340 for the three below, so the scale ends
    // above its highest mark.
    inst.speedVfe = 1.8 * prop.GetEstimatedLandingSpeed();
    inst.speedVno = 1.4 * prop.GetEstimatedCruiseSpeed();
    inst.speedVne = 1.5 * prop.GetEstimatedCruiseSpeed();
    inst.speedRange = 1.7 * prop.GetEstimatedCruiseSpeed();
    // The airplane is shown with one engine and one fuel tank, so only element 0 of these arrays
    // is filled.
    inst.numEngine = 1;
    inst.throttle[0] = prop.GetThrottle();
    inst.afterBurner[0] = prop.GetAfterBurner();
    inst.numFuelTank = 1;
    inst.fuelLeft[0] = prop.GetFuelLeft();
    inst.fuelCapacity[0] = prop.GetMaxFuelLoad();
    inst.mach = prop.GetMach();
    inst.gForce = prop.GetFeltG();
    inst.hasThrustVectoring = prop.GetHasThrustVectoring();
    inst.thrustDirection = prop.GetThrustDirection();
    inst.hasRetractableGear = prop.HasRetractableLandingGear();
    inst.gear = prop.GetLandingGear();
    // The brake is a switch in the property but a fraction in the reading, so it is either fully
    // on or off.
    inst.brake = (prop.GetBrake() == KXTRUE ? 1.0 : 0.0);
    inst.flap = prop.GetFlap();
    inst.hasSpoiler = prop.GetHasSpoiler();
    inst.spoiler = prop.GetSpoiler();
    inst.autopilot = (air.GetAutopilot() != nullptr ? KXTRUE : KXFALSE);
    inst.elevator = prop.GetElevator();
    inst.elevatorTrim = prop.GetElvTrim();
    inst.aileron = prop.GetAileron();
    inst.rudder = prop.GetRudderUserInput();
    KxVec3 velocity;
    prop.GetVelocity(velocity);
    // The inverse attitude turns the world velocity into the airplane's own axes. Unlike the
    // airspeed, it keeps the wind in.
    air.GetAttitude().MulInverse(inst.velocity, velocity);
}

void WzFlightUserControl::SimMakeUpNavIndication(WzCockpitIndicationSet &set, const WzAirplane &air) const
{
    const WzAirplaneProperty &prop = air.Prop();
    for (int i = 0; i < 2; ++i) {
        WzVORIndication &vor = set.vor[i];
        vor.receiverId = i;
        // The flags go through locals because the indication takes them by setters, while the
        // name, course and deviations are written straight into its fields.
        KXBOOL tuned = KXFALSE, isIls = KXFALSE, hasDme = KXFALSE;
        const KXBOOL inRange =
            GetVorIlsIndication(i, vor.stationName, tuned, isIls, vor.toFrom, vor.obs, vor.lateralDeviation, vor.glideSlopeDeviation, hasDme, vor.dmeDistance);
        vor.SetInRange(inRange);
        vor.SetTuned(tuned);
        vor.SetIsILS(isIls);
        vor.SetIsDME(hasDme);
        // The loop index doubles as the selector value, so the selector's values 0 and 1 have to
        // stay the two NAV receivers in this order.
        vor.SetSelected(sim.GetUserInput().Nav() == i ? KXTRUE : KXFALSE);
        vor.SetInop(prop.CheckVORInop());
    }
    WzADFIndication &adf = set.adf;
    adf.receiverId = 0;
    KXBOOL tuned = KXFALSE;
    // This call also writes tuned, the station name and the bearing, so it has to run before
    // SetTuned below.
    adf.SetInRange(GetAdfIndication(adf.stationName, tuned, adf.bearing));
    adf.SetTuned(tuned);
    adf.SetSelected(sim.GetUserInput().Nav() == WzFlightControl::NAV_ADF ? KXTRUE : KXFALSE);
    adf.SetInop(prop.CheckADFInop());
}

void WzFlightUserControl::SimMakeUpAmmunitionIndication(WzAmmunitionIndication &ammo, const WzAirplane *air, const WzGround *gnd) const
{
    // Starts with no pairs and no weapon chosen. The ground branch never touches the smoke fields,
    // and the airplane branch leaves readyMs at 0, so an airplane's missiles show no wait.
    StoreSource src;
    if (air != nullptr) {
        const WzAirplaneProperty &prop = air->Prop();
        prop.GetWeaponConfig(src.pair);
        // Fixed guns and the turrets the pilot controls count as one gun, and the capacity below
        // is summed the same way so that count and maximum match.
        const int guns = prop.GetNumWeapon(WZWEAPON_GUN) + prop.GetNumPilotControlledTurretBullet();
        if (guns > 0) {
            AppendPair(src.pair, WZWEAPON_GUN, guns);
        }
        if (prop.GetSmokeOil() > 0.0) {
            // The oil is cut to a whole number. An amount below 1 becomes a pair of value 0, and
            // the smoke entry then shows only if smoke is the weapon of choice.
            AppendPair(src.pair, WZWEAPON_SMK, (int)prop.GetSmokeOil());
        }
        src.gunMax = prop.GetMaxNumWeapon(WZWEAPON_GUN) + prop.GetMaxNumPilotControlledTurretBullet();
        src.choice = prop.GetWeaponOfChoice();
        src.smokeSelector = prop.GetSmokeSelector() & 0xff;
        // One bit for each generator, from the lowest up: three generators give (1 << 3) - 1 = 7.
        src.smokeGeneratorMask = (1 << prop.GetNumSmokeGenerator()) - 1;
    } else if (gnd != nullptr) {
        gnd->Prop().GetWeaponConfig(src.pair);
        // Seconds become whole milliseconds, so 1.5 s gives 1500.
        src.readyMs = (int)(gnd->Prop().GetTimeBeforeNextMissileCanBeShot(sim.CurrentTime()) * 1000.0);
        src.choice = gnd->Prop().GetWeaponOfChoice();
    }
    MakeUpAmmunitionIndication(ammo, src);
}

// The stores in their fixed order. An entry shows when it has a count or is the weapon of
// choice (so an empty gun still shows while selected).
void WzFlightUserControl::MakeUpAmmunitionIndication(WzAmmunitionIndication &ammo, const StoreSource &src)
{
    StoreSum sum;
    // The test on i + 1 leaves out a last kind that has no value: with five items the loop reads
    // pairs 0 and 2 and stops.
    for (long i = 0; i + 1 < src.pair.GetN(); i += 2) {
        sum.Add(src.pair[i], src.pair[i + 1]);
    }
    const WZWEAPONTYPE choice = src.choice;
    auto append = [&ammo, choice](int type, int count, WZWEAPONTYPE weapon) -> WzAmmunitionIndication::Ammunition * {
        // An entry is dropped only when it is both empty and not chosen. Callers must expect null
        // for that and for a failed append.
        if (count <= 0 && choice != weapon) {
            return nullptr;
        }
        WzAmmunitionIndication::Ammunition entry;
        entry.type = type;
        entry.selected = (choice == weapon ? KXTRUE : KXFALSE);
        entry.count = count;
        if (ammo.ammo.AppendItem(entry) != KXOK) {
            return nullptr;
        }
        // Points into the array itself, so the caller fills in the extra fields at once, before
        // another append could move the entries.
        return &ammo.ammo[ammo.ammo.GetN() - 1];
    };
    // The same wait is given to each air-to-air missile entry, since the source holds one time for
    // the whole vehicle.
    auto appendMissile = [&append, &src](int type, int count, WZWEAPONTYPE weapon) {
        if (WzAmmunitionIndication::Ammunition *entry = append(type, count, weapon)) {
            entry->missileWait = src.readyMs;
        }
    };
    if (WzAmmunitionIndication::Ammunition *gun = append(WZWEAPONINDICATION_GUN, sum.gun, WZWEAPON_GUN)) {
        gun->maxCount = src.gunMax;
    }
    appendMissile(WZWEAPONINDICATION_AIM9, sum.aim9, WZWEAPON_AIM9);
    appendMissile(WZWEAPONINDICATION_AIM9X, sum.aim9x, WZWEAPON_AIM9X);
    appendMissile(WZWEAPONINDICATION_AIM120, sum.aim120, WZWEAPON_AIM120);
    append(WZWEAPONINDICATION_AGM65, sum.agm65, WZWEAPON_AGM65);
    append(WZWEAPONINDICATION_RKT, sum.rocket, WZWEAPON_RKT);
    append(WZWEAPONINDICATION_B500, sum.b500, WZWEAPON_B500);
    append(WZWEAPONINDICATION_B250, sum.b250, WZWEAPON_B250);
    append(WZWEAPONINDICATION_B500HD, sum.b500hd, WZWEAPON_B500HD);
    append(WZWEAPONINDICATION_FLR, sum.flare, WZWEAPON_FLR);
    // The count is the number of tanks, not the fuel, so a fitted tank still shows when its load
    // is 0.
    if (WzAmmunitionIndication::Ammunition *tank = append(WZWEAPONINDICATION_FUEL, sum.fuelTank, WZWEAPON_FUEL)) {
        tank->fuelLoad = sum.fuel;
    }
    // The count is only 1 or 0, to say whether smoke is carried; the amount of oil is not shown.
    if (WzAmmunitionIndication::Ammunition *smoke = append(WZWEAPONINDICATION_SMOKE, sum.smoke > 0.0 ? 1 : 0, WZWEAPON_SMK)) {
        // Smoke that is chosen but used up still gets an entry, but keeps the entry's default
        // switches.
        if (sum.smoke > smallReading) {
            smoke->smokeSelection = src.smokeSelector;
            smoke->smokeGeneratorMask = src.smokeGeneratorMask;
        }
    }
}

KXBOOL WzFlightUserControl::GetVorIlsIndication(int receiver, KxString &name, KXBOOL &tuned, KXBOOL &isIls, int &toFrom, double &obs, double &lateralDeviation,
                                                double &glideSlopeDeviation, KXBOOL &hasDme, double &distance) const
{
    const WzAirplane *air = sim.GetLocalUser().GetAircraft();
    // Set ahead of the airplane test, because this is the one output written when there is no
    // airplane.
    toFrom = 0;
    if (air == nullptr) {
        return KXFALSE;
    }
    const WzAirplaneProperty &prop = air->Prop();
    // The ILS deviations and the distance are measured from the rear gear, the VOR deviation from
    // the airplane's position.
    KxVec3 gear;
    prop.GetTransformedRearGearPosition(gear);

    // Cleared before the station lookup, so that each early return below leaves defined values.
    // The course is left alone until a station is found.
    tuned = isIls = hasDme = KXFALSE;
    name.Set("");
    lateralDeviation = glideSlopeDeviation = distance = 0.0;
    const WzGround *station = sim.FindGround(prop.GetVorStationKey(receiver));
    if (station == nullptr) {
        return KXFALSE;
    }
    tuned = KXTRUE;
    name.Set(station->GetName());
    obs = prop.GetVorObs(receiver) - sim.GetTerrain().GetFieldMagneticVariation();

    const WzILS *ils = CarrierIls(*station);
    if (ils != nullptr) {
        if (ils->IsInRange(gear) != KXTRUE) {
            // Out of the ILS's reach the station still counts as tuned, with its name and course
            // set, but isIls, the deviations and the distance keep their cleared values.
            return KXFALSE;
        }
        isIls = KXTRUE;
        // An ILS leaves toFrom at 0, and a VOR leaves the glide slope deviation at 0.
        ils->GetDeviation(lateralDeviation, glideSlopeDeviation, gear);
    } else {
        // The course is handed over with its sign turned: an OBS of 1.5 with a variation of 0.1
        // gives obs 1.4 and passes -1.4.
        WzVor::GetDeviation(toFrom, lateralDeviation, station->GetPosition(), air->GetPosition(), -obs);
    }
    hasDme = station->Prop().HasDme();
    // This is the slant distance, height included, unlike the station lists: 500 m away on the map
    // and 1200 m below reads 1300.
    distance = (gear - station->GetPosition()).GetLength();
    return KXTRUE;
}

KXBOOL WzFlightUserControl::GetAdfIndication(KxString &name, KXBOOL &tuned, double &bearing) const
{
    const WzAirplane *air = sim.GetLocalUser().GetAircraft();
    if (air == nullptr) {
        // Nothing is written in this case, so the caller's own starting values stand.
        return KXFALSE;
    }
    const WzGround *station = sim.FindGround(air->Prop().GetNdbStationKey());
    if (station == nullptr) {
        name.Set("");
        tuned = KXFALSE;
        bearing = 0.0;
        return KXFALSE;
    }
    name.Set(station->GetName());
    tuned = KXTRUE;
    KxVec3 offset;
    air->GetAttitude().MulInverse(offset, station->GetPosition() - air->GetPosition());
    // Positive to the left: a station directly to the right has x above 0 and z at 0, which gives
    // -pi/2.
    bearing = atan2(-offset.x, offset.z);
    return KXTRUE;
}

// The shooter's frame has x to the right, y up and z along the gun. A round flies straight
// at the bullet speed and falls; the time of flight is the target's distance along the gun
// over the speed at which the round closes on it, so a target flying away at the rounds'
// speed or faster gives no aim.
KXBOOL WzFlightUserControl::SimCalculateGunAim(WzAirplane *&target, KxVec3 &aim) const
{
    target = nullptr;
    const WzAirplane *shooterAir = sim.GetLocalUser().GetAircraft();
    const WzGround *shooterGnd = (shooterAir == nullptr ? sim.GetLocalUser().GetGround() : nullptr);
    // The cast gives both branches a common type, since the airplane and ground pointers don't
    // convert to each other.
    const WzExistence *shooter = (shooterAir != nullptr ? (const WzExistence *)shooterAir : shooterGnd);
    if (shooter == nullptr || shooter->GetWeaponOfChoice() != WZWEAPON_GUN) {
        return KXFALSE;
    }

    const KxVec3 &pos = shooter->GetPosition();
    KxAtt3 att;
    KxMatrix4x4 toShooter;
    double bulletSpeed = defaultBulletSpeed;
    if (shooterGnd != nullptr) {
        // A ground object's frame follows its gun's aim rather than its body. The matrix first
        // built runs from gun to world, so it is inverted to bring targets into the gun's frame.
        att = shooterGnd->Prop().GetAaaAim();
        toShooter.Translate(pos);
        toShooter.Rotate(att);
        if (toShooter.Invert() != KXOK) {
            return KXFALSE;
        }
        bulletSpeed = shooterGnd->Prop().GetBulletSpeed();
    } else {
        att = shooterAir->GetAttitude();
        toShooter = shooterAir->GetInverseMatrix();
        bulletSpeed = shooterAir->Prop().GetBulletSpeed();
    }

    WzAirplane *found = nullptr;
    // Any start value above the target range works, since the range test already rejects whatever
    // is farther.
    double bestZ = 100000.0;
    for (WzAirplane *air = sim.FindNextAirplane((const WzAirplane *)nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        // For a ground shooter shooterAir is null, so this excludes no airplane but the dead ones.
        if (air == shooterAir || air->IsAlive() != KXTRUE) {
            continue;
        }
        KxVec3 p;
        toShooter.Mul(p, air->GetPosition(), 1.0);
        // The first test rejects targets behind or beside the gun and keeps z from being 0 in the
        // divisions after it. Nearest means the smallest depth along the gun, and of two equal
        // depths the first found stays.
        if (p.z > smallReading && atan(fabs(p.x) / p.z) < gunConeHalfAngle && atan(fabs(p.y) / p.z) < gunConeHalfAngle && p.z < bestZ && p.z < gunTargetRange) {
            found = air;
            bestZ = p.z;
        }
    }
    if (found == nullptr) {
        return KXFALSE;
    }

    KxVec3 velocity, p, v;
    found->Prop().GetVelocity(velocity);
    // The last argument tells points from directions: 1.0 applies the shooter's position, 0.0 only
    // turns the vector.
    toShooter.Mul(p, found->Prop().GetPosition(), 1.0);
    toShooter.Mul(v, velocity, 0.0);
    const double closingSpeed = bulletSpeed - v.z;
    // Also keeps the division below away from zero and from a negative time of flight.
    if (closingSpeed <= KxTolerance) {
        return KXFALSE;
    }
    const double t = p.z / closingSpeed;
    KxVec3 travel;
    att.Mul(travel, KxVec3(0.0, 0.0, bulletSpeed * t));
    // The point where a target with this velocity must be now for a round fired along the gun to
    // meet it after t. With rounds at 1000 m/s and a target 600 m ahead flying straight away at
    // 200, t is 0.75 s. The round travels 750 m, less 150 m of target motion gives 600, and the
    // drop lowers the point by 2.76 m.
    aim = pos + travel - velocity * t - KxVec3(0.0, halfGravity * t * t, 0.0);
    // Set only once an aim exists, so the target stays null on every failing return. The aim
    // itself is not written in those cases.
    target = found;
    return KXTRUE;
}

void WzFlightUserControl::SortStationList(KxArray<WzGround *, 64> &station, KxArray<double, 64> &distance)
{
    if (distance.GetN() >= 2) {
        // The distances are the sort keys and the stations move with them, so both arrays must be
        // equally long, which AppendStation ensures.
        KxQuickSort((long)distance.GetN(), distance.GetArray(), station.GetArray());
    }
}

void WzFlightUserControl::MakeSortedVorList(KxArray<WzGround *, 64> &station, KxArray<double, 64> &distance, const KxVec3 &pos) const
{
    // The caller's arrays are emptied first, so they can be reused from call to call.
    station.CleanUp();
    distance.CleanUp();
    for (WzGround *vor : sim.GetVorList()) {
        const double d = HorizontalDistance(pos, vor->GetPosition());
        if (vor->IsAlive() == KXTRUE && vor->Prop().GetVorRange() >= d) {
            AppendStation(station, distance, vor, d);
        }
    }
    // Carriers go into the same list before the one sort, so they end up mixed with the VORs by
    // distance.
    for (WzGround *carrier : sim.GetAircraftCarrierList()) {
        const WzILS *ils = CarrierIls(*carrier);
        const double d = HorizontalDistance(pos, carrier->GetPosition());
        // The ILS is tested for null before its range is read. A carrier exactly at its range is
        // left out, while a VOR exactly at its range is kept.
        if (carrier->IsAlive() == KXTRUE && ils != nullptr && ils->GetRange() > d) {
            AppendStation(station, distance, carrier, d);
        }
    }
    SortStationList(station, distance);
}

void WzFlightUserControl::MakeSortedNdbList(KxArray<WzGround *, 64> &station, KxArray<double, 64> &distance, const KxVec3 &pos) const
{
    station.CleanUp();
    distance.CleanUp();
    for (WzGround *ndb : sim.GetNdbList()) {
        const double d = HorizontalDistance(pos, ndb->GetPosition());
        // A beacon must be alive and reach the position; one exactly at its range still counts.
        if (ndb->IsAlive() == KXTRUE && ndb->Prop().GetNdbRange() >= d) {
            AppendStation(station, distance, ndb, d);
        }
    }
    SortStationList(station, distance);
}

void WzFlightUserControl::MakeSortedIlsList(KxArray<WzGround *, 64> &station, KxArray<double, 64> &distance, const KxVec3 &pos) const
{
    station.CleanUp();
    distance.CleanUp();
    for (WzGround *carrier : sim.GetAircraftCarrierList()) {
        const WzILS *ils = (carrier != nullptr ? CarrierIls(*carrier) : nullptr);
        // The position plays no part in the choice, only in the order. An ILS without a real range
        // is left out.
        if (ils != nullptr && ils->GetRange() > smallReading) {
            AppendStation(station, distance, carrier, HorizontalDistance(pos, carrier->GetPosition()));
        }
    }
    SortStationList(station, distance);
}
