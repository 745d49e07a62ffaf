/*
 * Turns throttle, height and speed into thrust, and derives the lift, drag and brake constants of
 * an airplane from its reference cruise, landing and top-speed figures. AutoCalculate checks the
 * divisors, saves the old constants, lets DeriveConstants overwrite them and puts them back if a
 * result is not finite. The derivation solves the flight step's force laws backward, taking its
 * thrust from the same functions that the step uses for engines without blade elements. A separate
 * check refuses definitions with unusable divisors, and the last methods report on the
 * blade-element engines in realProp.
 */
#include <cmath>

#include "app/wzatmosphere.h"
#include "app/wzstdio.h"
#include "base/kxtolerance.h"
#include "vehicle/wzairplaneproperty.h"

namespace {

// Must equal the gravity of the flight step, or the derived lift would not balance the weight at
// the reference speeds.
const double thrustGravity = 9.807;           // m/s^2
const double sin10Deg = 0.17364817766693033;  // the helicopter's reference descent
const double noAirAltitude = 36000.0;         // m: the density is 0 from here up
const int convergentThrustSteps = 100;        // steps of a blade-element engine's settling
// 100 steps of 0.05 s give an engine 5 s to settle.
const double convergentThrustStep = 0.05;     // s

// Rejects 0, infinities and NaN only. Negative and tiny values pass, so a quotient can still
// overflow, which is why AutoCalculate tests its results as well.
bool IsUsableDivisor(const double &value)
{
    return std::isfinite(value) && value != 0.0;
}

}  // namespace

double WzAirplaneProperty::GetThrust(const double &throttleSetting, const double &altitude, const double &forwardSpeed, KXBOOL withAfterburner) const
{
    if (isJet != KXTRUE) {
        return CalculatePropellerThrust(throttleSetting, altitude, forwardSpeed);
    }
    double base = thrMilitary * throttleSetting;
    // With the afterburner the throttle spans the range from military to full thrust: 50 and 80 kN
    // at throttle 0.5 give 65 kN, and throttle 0 still gives 50.
    if (hasAfterburner == KXTRUE && withAfterburner == KXTRUE) {
        base = thrMilitary + (thrAfterburner - thrMilitary) * throttleSetting;
    }
    return base * WzGetJetEngineEfficiency(altitude);
}

// Power over speed above the minimum speed; below it the propeller constant (negative
// after the derivation of the constants) makes the static thrust twice that at the minimum.
double WzAirplaneProperty::CalculatePropellerThrust(const double &throttleSetting, const double &altitude, const double &forwardSpeed) const
{
    const double ratio = WzGetAirDensity(altitude + ground.baseElevation) / WzGetZeroAirDensity();
    if (forwardSpeed > propVmin) {
        return ratio * thrMilitary * throttleSetting * propEfficiency / forwardSpeed;
    }
    // With thrMilitary * propEfficiency = 100000 and propVmin = 50, propConst is -40: the thrust
    // is 2000 at 50 m/s, where both branches meet, 3000 at 25 and 4000 at rest. This branch never
    // divides by forwardSpeed, so a speed of 0 is harmless.
    return (thrMilitary * propEfficiency / propVmin - (propVmin - forwardSpeed) * propConst) * throttleSetting * ratio;
}

// Without blade-element engines this is plain GetThrust. With them the thrusts of the engines are
// summed, the afterburner flag has no effect, and the angular velocity that the call hands back is
// dropped.
double WzAirplaneProperty::GetConvergentThrust(const double &throttleSetting, const double &altitude, const double &forwardSpeed, KXBOOL withAfterburner)
{
    if (realProp.GetN() == 0) {
        return GetThrust(throttleSetting, altitude, forwardSpeed, withAfterburner);
    }
    const double density = WzGetAirDensity(altitude);
    const KxVec3 velocity(0.0, 0.0, forwardSpeed);
    double thrust = 0.0;
    for (WzPropellerEngine &engine : realProp) {
        double angularVelocity;
        thrust += engine.GetConvergentThrust(angularVelocity, throttleSetting, density, velocity, convergentThrustSteps, convergentThrustStep);
    }
    return thrust;
}

// Every divisor of the derivation must be usable before anything is written, so that a
// definition missing one is refused whole instead of becoming an airplane of infinities;
// results that are still no finite numbers (thrust of an absurd engine, a factor of -1 that
// a law divides by) are taken back and refused the same way.
KXRESULT WzAirplaneProperty::AutoCalculate(void)
{
    struct Divisor {
        const char *keyword;
        const double &value;
        bool needed;
    };
    const bool airplane = airClass == WZAIRCRAFTCLASS_AIRPLANE;
    // A divisor is demanded only where the derivation uses it: the landing speed and angle for
    // airplanes, PROPVMIN for anything but a jet.
    const Divisor divisors[] = {
        {"WINGAREA", wingArea, true},     {"MAXSPEED", maxSpeed, true},       {"REFLNRWY", refLandingRun, true},       {"REFVCRUS", refVCruise, true},
        {"REFVLAND", refVLand, airplane}, {"REFAOALD", refAoaLand, airplane}, {"PROPVMIN", propVmin, isJet != KXTRUE},
    };
    for (const Divisor &d : divisors) {
        if (d.needed && !IsUsableDivisor(d.value)) {
            wzStderr.Printf("AUTOCALC needs %s, which must not be 0\n", d.keyword);
            return KXERR;
        }
    }
    // Written as a negated comparison so that NaN is refused too. At zero density the cruise
    // coefficients would divide by 0.
    if (!(refACruise < noAirAltitude)) {
        wzStderr.Printf("AUTOCALC needs REFACRUS below 36000m, where there is air\n");
        return KXERR;
    }

    // Has to list every member that DeriveConstants writes; one left out would keep its new value
    // after a refusal.
    double *const derived[] = {&propConst, &clZero, &clSlope, &cdZero, &cdConst, &cdMaxSpeed, &critSpeed, &brakeForce};
    double before[sizeof(derived) / sizeof(derived[0])];
    for (size_t i = 0; i < sizeof(derived) / sizeof(derived[0]); ++i) {
        before[i] = *derived[i];
    }
    DeriveConstants();
    for (double *value : derived) {
        if (!std::isfinite(*value)) {
            // One bad value restores the whole set, since the constants only fit together.
            for (size_t i = 0; i < sizeof(derived) / sizeof(derived[0]); ++i) {
                *derived[i] = before[i];
            }
            wzStderr.Printf("AUTOCALC gives %s constants that are no finite numbers\n", identifier.Txt());
            return KXERR;
        }
    }
    return KXOK;
}

// The derivation proper; AutoCalculate has checked its divisors.
void WzAirplaneProperty::DeriveConstants(void)
{
    // Comes first because the thrusts below go through CalculatePropellerThrust, which reads
    // propConst at or below propVmin.
    if (isJet != KXTRUE) {
        propConst = -(thrMilitary * propEfficiency) / (propVmin * propVmin);
    }

    const double weight = cleanWeight + maxFuel;
    const double rhoCruise = WzGetAirDensity(refACruise);
    const double rhoZero = WzGetAirDensity(0.0);
    if (airClass == WZAIRCRAFTCLASS_AIRPLANE) {
        // Level cruise is taken as angle of attack 0, so the coefficient that carries the
        // full-fuel weight there is clZero.
        clZero = weight * thrustGravity / (0.5 * rhoCruise * refVCruise * refVCruise * wingArea);
        const double clLanding = weight * thrustGravity / (0.5 * rhoZero * refVLand * refVLand * wingArea) / (1.0 + clByFlap) / (1.0 + clVgw);
        // A straight line through cruise and landing: 0.3 at angle 0 and 1.2 at 0.15 rad give a
        // slope of 6 per radian. A negative slope is only reported; it is finite, so AutoCalculate
        // still accepts it.
        clSlope = (clLanding - clZero) / refAoaLand;
        if (clSlope < 0.0) {
            wzStderr.Printf("Negative Cl Slope!!\n");
        }

        const double thrCruise = GetConvergentThrust(refTCruise, refACruise, refVCruise, KXFALSE);
        const double thrMax = GetConvergentThrust(1.0, refACruise, maxSpeed, KXTRUE);
        const double thrLanding = GetConvergentThrust(refThrLand, 0.0, refVLand, KXFALSE);

        cdZero = thrCruise / (0.5 * rhoCruise * refVCruise * refVCruise * wingArea);
        const double cdLanding = thrLanding / (0.5 * rhoZero * refVLand * refVLand * wingArea) / (1.0 + cdByFlap) / (1.0 + cdVgw) / (1.0 + cdByGear);
        // Solves cd = cdConst * a * a + cdZero at the landing angle: 0.065 against 0.02 at 0.15
        // rad gives 0.045 / 0.0225 = 2.
        cdConst = (cdLanding - cdZero) / (refAoaLand * refAoaLand);
        if (cdConst < 0.0) {
            wzStderr.Printf("%s Negative Cd Const (%lf %lf)", identifier.Txt(), cdZero, cdLanding);
        }
        if (cdZero < 0.0) {
            wzStderr.Printf("%s Negative Cd at alpha=0 (%lf %lf)", identifier.Txt(), cdZero, cdLanding);
        }

        cdMaxSpeed = thrMax / (0.5 * rhoCruise * maxSpeed * maxSpeed * wingArea);
        // With both values equal, the speed term in GetDrag adds nothing.
        if (cdMaxSpeed < cdZero) {
            cdMaxSpeed = cdZero;
        }
        if (refVCruise > maxSpeed) {
            wzStderr.Printf("Max Speed is slower than Cruising Speed!!\n");
        }
        // Only 0 asks for a derived value; cruise 200 and maximum 300 give 200 + 30 + 1 = 231.
        if (critSpeed == 0.0) {
            critSpeed = refVCruise + 0.3 * (maxSpeed - refVCruise) + 1.0;
        }
        // The constant force that stops the weight within the landing run: 10000 kg at 70 m/s over
        // 1000 m needs 24500 N.
        brakeForce = refVLand * refVLand * weight / (2.0 * refLandingRun);
    } else if (airClass == WZAIRCRAFTCLASS_HELICOPTER) {
        clZero = 0.0;
        clSlope = 0.0;
        cdConst = 0.0;
        const double thrust = GetThrust(refTCruise, refACruise, maxSpeed * sin10Deg, KXFALSE);
        // The drag at maximum speed balances the thrust component along the flight path, thrust *
        // sin10Deg. With cdConst at 0 it does not depend on the angle of attack.
        cdZero = thrust * sin10Deg / (0.5 * rhoCruise * maxSpeed * maxSpeed * wingArea);
        cdMaxSpeed = cdZero;
        brakeForce = weight * 900.0 / (2.0 * refLandingRun);
    }
}

// The flight model divides by these: the clean weight is the mass that the forces move (and
// must be a positive mass), the yaw stability sets the turn rate on the ground.
KXRESULT WzAirplaneProperty::CheckDefinitionIsUsable(void) const
{
    // The negated comparison also catches NaN; infinity needs the second test.
    if (!(0.0 < cleanWeight) || !std::isfinite(cleanWeight)) {
        wzStderr.Printf("WEIGHCLN must be above 0\n");
        return KXERR;
    }
    const struct {
        const char *keyword;
        const double &value;
    } divisors[] = {{"MANESPD1", manSpeed1}, {"MXIPTROL", maxInputRoll}, {"CYAWSTAB", cYawStab}};
    for (const auto &d : divisors) {
        if (!IsUsableDivisor(d.value)) {
            wzStderr.Printf("%s must not be 0\n", d.keyword);
            return KXERR;
        }
    }
    return KXOK;
}

double WzAirplaneProperty::GetRealPropRPM(int engine) const
{
    if (engine < 0 || (int)realProp.GetN() <= engine) {
        return 0.0;
    }
    // Radians per second to revolutions per minute: 100 rad/s reads about 955.
    return realProp[engine].GetAngularVelocity() * 60.0 / (2.0 * 3.14159265358979323846);
}

void WzAirplaneProperty::GetRPMRangeForSoundEffect(double &low, double &high, int engine) const
{
    // Set first, so that an engine index out of range yields 0 for both.
    low = high = 0.0;
    if (0 <= engine && engine < (int)realProp.GetN()) {
        realProp[engine].GetRPMRangeForSoundEffect(low, high);
    }
}

KXBOOL WzAirplaneProperty::HasFixedSpeedPropeller(void) const
{
    for (const WzPropellerEngine &engine : realProp) {
        for (int i = 0; i < engine.GetNumBlade(); ++i) {
            // One blade whose pitch can vary by more than the tolerance decides for the whole
            // airplane; without blade-element engines the answer is KXFALSE.
            if (KxTolerance < fabs(engine.GetBlade(i).maxPitch - engine.GetBlade(i).minPitch)) {
                return KXTRUE;
            }
        }
    }
    return KXFALSE;
}
