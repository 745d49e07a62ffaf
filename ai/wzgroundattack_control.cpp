/*
 * Turns the phase and aim vectors left by MakeDecision into speed, bank, pitch, load factor and
 * weapon buttons for one step. ApplyControl first resets the controls, then sets speed, then hands
 * the phase to its own law, and last stores the distance and predicted bomb impact. The release
 * code compares those stored values with the current ones to notice a crossing, so they must be
 * updated after it has run.
 */
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "ai/wzgroundattack.h"
#include "app/wzsimulationlookup.h"
#include "weapon/wzweather.h"
#include "world/wzairplane.h"

namespace {

const double attackControlDeg = M_PI / 180.0;
const double attackNoRollLimit = 1e32;

bool IsBomber(WZAIRPLANECATEGORY c)
{
    return c == WZAIRPLANECATEGORY_HEAVYBOMBER || c == WZAIRPLANECATEGORY_WW2BOMBER;
}

// Decides between 80 and 60 deg as the bank limit toward the aim point. WW2 fighters and attackers
// are not in the list and get 60.
bool BanksSteeply(WZAIRPLANECATEGORY c)
{
    return c == WZAIRPLANECATEGORY_AEROBATIC || c == WZAIRPLANECATEGORY_FIGHTER || c == WZAIRPLANECATEGORY_ATTACKER || c == WZAIRPLANECATEGORY_TRAINER;
}

// Crossing a multiple of the spacing between the two distances.
bool Crossed(double before, double now, double spacing)
{
    // With a spacing of 50, going from 2855 to 2845 changes the quotient from 57 to 56 and counts.
    // It works in both directions, and a step that passes several multiples counts once.
    return floor(before / spacing) != floor(now / spacing);
}

}  // namespace

KXRESULT WzGroundAttack::ApplyControl(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    WzAirplaneProperty &prop = air.Prop();
    prop.NeutralDirectAttitudeControl();
    // Clears the fire buttons of the previous step, so a button stays pressed only while the code
    // below sets it again. It has to come before the flare dispenser and the releases.
    prop.SetAllVirtualButton(KXFALSE);
    if (sim.IsPlayingRecord(&air) != KXTRUE) {
        prop.SetVectorMarker(KXTRUE);
    }
    flareDispenser.ApplyControl(air, sim, dt);
    const double cb = cos(prop.GetAttitude().b());
    // The load factor that holds height in a bank: 60 deg needs 2 G. Near 90 deg or inverted the
    // quotient would blow up or turn negative, so 5 G is used below a cosine of 0.1.
    const double levelTurnG = cb < 0.1 ? 5.0 : std::min(1.0 / cb, 5.0);
    if (prop.IsOnGround() != KXTRUE) {
        prop.SetGear(0.0);
    }
    const double distance = sqrt(toAimHorizontalLocal.x * toAimHorizontalLocal.x + toAimHorizontalLocal.z * toAimHorizontalLocal.z);
    KxVec3 impact = prevBombImpact;
    const WzWeather *weather = sim.GetCurrentWeather();
    const KXBOOL hasImpact = weather != nullptr ? prop.ComputeEstimatedBombLandingPosition(impact, *weather) : KXFALSE;
    if (state != INBOUND_BOMB) {
        prop.SetBombBayDoor(0.0);
    }
    const WzGround *target = GetTarget(sim);
    if (target == nullptr) {
        prop.SpeedController(0.6 * prop.GetEstimatedCruiseSpeed());
    } else if (state == GETTINGTHERE || IsEvasive()) {
        // The speed controller is switched off first, since full throttle and afterburner are set
        // by hand here.
        prop.TurnOffSpeedController();
        prop.SetAfterburner(KXTRUE);
        prop.SetThrottle(1.0);
        prop.SetSpoiler(0.0);
    } else {
        prop.SpeedController(inboundSpeed);
    }

    const double y = air.GetPosition().y;
    const double pitch = prop.GetAttitude().p();
    if (target == nullptr) {
        CircleAround(air, sim, 3000.0, 90.0 * attackControlDeg);
    } else if (state == GETTINGTHERE) {
        prop.BankController(flareDispenser.MissileChasing() == KXTRUE ? flareBank : 0.0, attackNoRollLimit);
        // The pitch grows by 15 deg for 100 m of height error: 40 m too low asks for 6 deg up, and
        // from 100 m on the limit holds.
        prop.PitchController(
            std::clamp((air.GetFieldElevation() + attackerAltitude - y) / 100.0 * 15.0 * attackControlDeg, -15.0 * attackControlDeg, 15.0 * attackControlDeg));
    } else {
        const double bank = BankTowardAim(air);
        switch (state) {
        case TURNINBOUND: {
            // An extra load factor on top of the level turn. Beyond 15 deg of pitch either way it
            // pushes or pulls back; otherwise it steers to a height of 1515 m, so at 1482 m it
            // adds 1 G.
            const double base = pitch > 15.0 * attackControlDeg ? -0.8 : (pitch < -15.0 * attackControlDeg ? 2.0 : std::clamp((1515.0 - y) / 33.0, -2.0, 2.0));
            prop.BankController(bank, attackNoRollLimit);
            prop.GController(base + levelTurnG);
            break;
        }
        case INBOUND_AGM_ROCKET:
            prop.BankController(bank, attackNoRollLimit);
            if (distance >= 7000.0) {
                prop.PitchController(std::clamp((1515.0 - y) / 100.0 * 10.0 * attackControlDeg, -10.0 * attackControlDeg, 10.0 * attackControlDeg));
            } else {
                // The sight line to the aim plus the angle of attack, because the nose sits above
                // the flight path. At 1500 m below and 3000 m out that is -26.6 deg, with 3 deg of
                // angle of attack -23.6 deg. The clamp allows no climb toward the aim.
                const double gamma = std::clamp(atan2(toAimLocal.y, distance) + prop.GetAOA(), -30.0 * attackControlDeg, 0.0);
                prop.GController(std::clamp(10.0 * (gamma - pitch), -2.0, 2.0) + levelTurnG);
            }
            ApplyRunRelease(air, sim, distance);
            break;
        case INBOUND_BOMB:
            prop.BankController(bank, attackNoRollLimit);
            prop.PitchController(
                std::clamp((air.GetFieldElevation() + bomberAltitude - y) / 300.0 * 3.0 * attackControlDeg, -5.0 * attackControlDeg, 5.0 * attackControlDeg));
            // Without weather or a prediction there is no impact point to compare, so neither the
            // bay nor the release is touched in this step.
            if (hasImpact == KXTRUE) {
                ApplyBombRun(air, impact);
            }
            break;
        case TURNAWAY:
            ApplyTurnAway(air, dt);
            break;
        default:
            ApplyEvasive(air, sim, dt);
            break;
        }
    }
    prop.SmartRudder(dt);
    // Kept for the next step's crossing tests; storing it before ApplyRunRelease would make both
    // distances equal and stop missiles and rockets from firing.
    prevHorizontalDistance = distance;
    if (hasImpact == KXTRUE) {
        prevBombImpact = impact;
    }
    return KXOK;
}

// The bank that turns toward the aim point, mirrored while pulling negative G.
double WzGroundAttack::BankTowardAim(const WzAirplane &air) const
{
    // Positive toward negative local x, the side of growing heading. The gain of 5 turns 10 deg of
    // error into 50 deg of bank and reaches the 80 deg limit at 16 deg.
    const double beta = atan2(-toAimHorizontalLocal.x, toAimHorizontalLocal.z);
    const double limit = BanksSteeply(air.Prop().GetAirplaneCategory()) ? 80.0 * attackControlDeg : 60.0 * attackControlDeg;
    const double bank = std::clamp(5.0 * beta, -limit, limit);
    return air.Prop().GetG() <= 0.0 ? -bank : bank;
}

// Missiles spaced over a 200 m window, rocket salvoes every 40 m of it, the gun held through
// its 150 m; below the window the run is released.
void WzGroundAttack::ApplyRunRelease(WzAirplane &air, WzSimulationLookup &sim, double d)
{
    WzAirplaneProperty &prop = air.Prop();
    double windowEnd = 0.0, windowLength = 0.0;
    if (weaponKind == WZWEAPON_AGM65) {
        windowEnd = agmReleaseDistance;
        windowLength = 200.0;
        // Two missiles give a spacing of 100 m, and the default window from 3050 down to 2850 m
        // holds the multiples 3000 and 2900, one press for each.
        const double spacing = GetTarget(sim) != nullptr ? 200.0 / GetNumAGMReleasePerPass(air, sim) : 100.0;
        prop.SetFireAGMButton(windowEnd - windowLength < d && d < windowEnd && Crossed(prevHorizontalDistance, d, spacing) ? KXTRUE : KXFALSE);
    } else if (weaponKind == WZWEAPON_RKT) {
        windowEnd = rocketReleaseDistance;
        windowLength = 200.0;
        prop.SetFireRocketButton(windowEnd - windowLength < d && d < windowEnd && Crossed(prevHorizontalDistance, d, 40.0) ? KXTRUE : KXFALSE);
    } else if (weaponKind == WZWEAPON_GUN) {
        windowEnd = gunReleaseDistance;
        windowLength = 150.0;
        prop.SetFireGunButton(windowEnd - windowLength < d && d < windowEnd ? KXTRUE : KXFALSE);
    } else {
        return;
    }
    // Depends on distance alone, whether or not anything was fired. The next MakeDecision sees
    // released and ends the run.
    if (d < windowEnd - windowLength) {
        released = KXTRUE;
        prop.SetFireAGMButton(KXFALSE);
        prop.SetFireRocketButton(KXFALSE);
        prop.SetFireGunButton(KXFALSE);
    }
}

// The bay opens 1500 m out; a bomber drops a bomb every 60 m of impact-point travel within
// 200 m of the aim, the others one as the predicted impact crosses 30 m from it.
void WzGroundAttack::ApplyBombRun(WzAirplane &air, const KxVec3 &impact)
{
    WzAirplaneProperty &prop = air.Prop();
    const double d1 = (prevBombImpact - aimPoint).GetLength();
    const double d2 = (impact - aimPoint).GetLength();
    if (d1 < 1500.0) {
        prop.SetBombBayDoor(1.0);
    }
    // A bomber releases as the distance passes 180, 120 and 60 m. For the others the product turns
    // negative when the two distances lie on different sides of 30 m: 34 then 27 gives 4 times -3.
    const bool release = IsBomber(prop.GetAirplaneCategory()) ? d1 < 200.0 && Crossed(d1, d2, 60.0) : (d1 - 30.0) * (d2 - 30.0) < 0.0;
    if (release) {
        prop.SetFireWeaponButton(KXTRUE);
    }
}

void WzGroundAttack::ApplyTurnAway(WzAirplane &air, const double &dt)
{
    WzAirplaneProperty &prop = air.Prop();
    // The wanted climb toward a fixed height above the field, 1 for each 50 m of error and at most
    // 5 either way; c below is the climb in excess of it.
    const double w = std::clamp((air.GetFieldElevation() + 243.8399996293632 - air.GetPosition().y) / 50.0, -5.0, 5.0);
    const double c = prop.GetClimbRatio() - w;
    const double a0 = 1.369438406004566;  // acos 0.2
    // At a cosine of 0.2 the 5 G pulled below just carries the weight. Climbing too little reduces
    // the bank by up to 20 deg, and climbing too much steepens it toward 90 deg: an excess of -3.5
    // gives about 68.5 deg.
    const double bank = c <= 0.0 ? a0 - std::min(-c / 7.0, 1.0) * 20.0 * attackControlDeg : a0 + std::min(c / 7.0, 1.0) * (90.0 * attackControlDeg - a0);
    prop.BankController(turnDirection >= 1 ? bank : -bank, attackNoRollLimit);
    prop.GControllerSmooth(5.0, 2.0, dt);
    prop.TurnOffSpeedController();
    prop.SetThrottle(1.0);
    prop.SetAfterburner(KXTRUE);
    prop.SetSpoiler(0.0);
    prop.SetBrake(0.0);
}

// Evasive turns; a loaded attacker jettisons a B500 every step.
void WzGroundAttack::ApplyEvasive(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    WzAirplaneProperty &prop = air.Prop();
    const double sigma = state == EVASIVE_0 ? 1.0 : -1.0;
    const double pitch = prop.GetAttitude().p();
    if (IsBomber(prop.GetAirplaneCategory())) {
        prop.BankController(sigma * 45.0 * attackControlDeg, attackNoRollLimit);
        prop.PitchController(3.0 * attackControlDeg);
        // Bombers leave here, so they neither pull 5 G nor jettison.
        return;
    }
    // Close to vertical the bank angle says little, so the ailerons are centred until the pitch is
    // back under 70 deg.
    if (fabs(pitch) >= 70.0 * attackControlDeg) {
        prop.TurnOffBankController();
        prop.SetAileron(0.0);
    } else {
        // Level flight banks 60 deg. With the nose 30 deg up it becomes 90, so the pull no longer
        // raises the nose; with the nose 60 deg down it becomes 0, so the pull lifts it.
        prop.BankController(sigma * std::clamp(pitch / attackControlDeg + 60.0, 0.0, 90.0) * attackControlDeg, attackNoRollLimit);
    }
    prop.GControllerSmooth(5.0, 1.6, dt);
    const int b500 = prop.GetNumWeapon(WZWEAPON_B500);
    WzWeaponHolder *store = sim.GetWeaponStore();
    // One or two B500 are kept when there is no AGM65 and there are fewer than 11 rockets; without
    // a weapon store nothing is dropped.
    if (store != nullptr && b500 > 0 && (prop.GetNumWeapon(WZWEAPON_AGM65) >= 1 || prop.GetNumWeapon(WZWEAPON_RKT) >= 11 || b500 >= 3)) {
        KXBOOL bayRequest = KXFALSE;
        prop.FireWeapon(bayRequest, sim.CurrentSimulationTime(), *store, &air, WZWEAPON_B500);
    }
}
