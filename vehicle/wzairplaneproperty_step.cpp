// The airplane's flight-model step: actuators, fuel, lift, drag, thrust, ground friction and
// weight, the integration of translation and rotation, the wind drift and the stall, and the
// readings derived from them (load factor history, lateral force, lagging climb rate).

#include <cmath>

#include "app/wzatmosphere.h"
#include "base/kxtolerance.h"
#include "vehicle/wzairplaneproperty.h"
#include "weapon/wzweather.h"

namespace {

const double stepGravity = 9.807;                           // m/s^2
const double groundPitchBias = 0.03490658503988659;         // 2 deg: the stick rests nose-down on the ground
const double deadFlatSpinRollSlow = 0.08726646259971647;    // 5 deg/s
const double standstillSpeed = 0.083;                       // m/s: slower counts as standing still
const double maxClimbIndication = 20.32;                    // m/s: the indicator's end stop
const double climbIndicationRate = 2.0;                     // m/s per s
const double failedClimbIndicationRate = 30.4799999536704;  // m/s per s toward 0

double ClampStep(const double &value, const double &low, const double &high)
{
    return value < low ? low : (value > high ? high : value);
}

bool IsGroundState(WZFLIGHTSTATE state)
{
    return state == WZGROUNDSTATIC || state == WZOVERRUN || state == WZGROUND;
}

bool IsDeadState(WZFLIGHTSTATE state)
{
    return state == WZDEAD || state == WZDEADSPIN || state == WZDEADFLATSPIN;
}

// 0 below the least manoeuvrable speed, 1 from the fully manoeuvrable speed on, linear between.
double ManeuverFactor(const double &speed, const double &speed1, const double &speed2)
{
    if (speed >= speed2) {
        return 1.0;
    }
    if (speed < speed1) {
        return 0.0;
    }
    return (speed - speed1) / (speed2 - speed1);
}

// What the post-stall direct controls (the reaction jets of a hovering airplane) ask of a
// rate, to be scaled by their manoeuvrability and authority: the commanded fraction of their
// rate limit less the rate while the rate is below the limit. At or beyond the limit they
// still slow the rate back to it rather than stop acting, for at zero airspeed nothing else
// damps a roll, and a rate overshot by one step would otherwise go on for ever. Nothing
// without jets (a limit of 0).
double DirectRateCorrection(const double &limit, const double &control, const double &rate)
{
    if (limit <= 0.0) {
        return 0.0;
    }
    const double wanted = limit * control;
    return fabs(rate) < limit ? wanted - rate : ClampStep(wanted, -limit, limit) - rate;
}

}  // namespace

void WzAirplaneProperty::Move(const double &dt, const KxArray<WzGround *> &carriers, const WzWeather &weather, WzSimulationLookup &sim)
{
    flight.prevFlightState = flight.flightState;
    flight.prevPosition = position;
    flight.prevAttitude = attitude;
    flight.prevVelocity = flight.velocity;

    if (flight.flightState == WZOVERRUN) {
        controlThrottle = 0.0;
        controlAfterburner = KXFALSE;
        flight.velocity = KxVec3(0.0, 0.0, 0.0);
        flight.speed = 0.0;
    }

    flight.landingGear = retractableGear == KXTRUE ? MoveDevice(controlGear, flight.landingGear, 0.5, dt) : 1.0;
    flight.brake = MoveDevice(controlBrake, flight.brake, GetBrakeMovingRate(), dt);
    flight.spoiler = hasSpoiler == KXTRUE ? MoveDevice(controlSpoiler, flight.spoiler, 0.5, dt) : 0.0;
    flight.throttle = MoveDevice(controlThrottle, flight.throttle, 2.0, dt);
    LimitPowerByTrouble();
    if (trouble.flapInop != KXTRUE) {
        flight.flap = MoveDevice(controlFlap, flight.flap, 0.5, dt);
    }
    flight.vgw = MoveDevice(controlVgw, flight.vgw, 0.2, dt);
    flight.thrustVector = MoveDevice(controlThrustVector, flight.thrustVector, 1.0, dt);
    flight.thrustReverser = MoveDevice(controlThrustReverser, flight.thrustReverser, 1.0, dt);
    flight.bombBayDoor = MoveDevice(controlBombBayDoor, flight.bombBayDoor, 1.0 / 3.0, dt);

    if (flight.flightState == WZGROUND) {
        const double turn = flight.speed * dt / tireRadius;
        flight.wheelAngle += flight.movingBackward == KXTRUE ? turn : -turn;
    }

    TurnTurrets(dt);

    double spin = 0.1;
    if (IsActive() == KXTRUE) {
        spin = flight.throttle + 0.1;
    } else {
        flight.throttle = 0.0;
    }
    flight.propellerAngle += 2.0 * M_PI * dt * spin + 0.06283185307179587;

    CalculateAutoPilot(dt);

    if (realProp.GetN() > 0) {
        KxVec3 bodyVelocity;
        inverseMatrix.Mul(bodyVelocity, flight.velocity, 0.0);
        const KXBOOL outOfFuel = flight.fuel <= KxTolerance ? KXTRUE : KXFALSE;
        for (long i = 0; i < realProp.GetN(); ++i) {
            realProp[i].SetRho(flight.airDensity);
            realProp[i].Move(bodyVelocity, flight.throttle, dt, outOfFuel);
            realProp[i].ControlPitch(GetPropellerLever((int)i), dt);
        }
    }

    flight.afterburner = trouble.powerTrouble == KXTRUE ? KXFALSE : controlAfterburner;

    CalculateCurrentState();
    CalculateFuelConsumption(dt);
    CalculateGravitationalForce();
    AdjustGravitationalForceForSlope();
    CalculateForce();
    CalculateTranslation(dt);
    CalculateRotationalAcceleration();
    CalculateRotation(dt);
    ApplyNetCorrection(dt);
    RemakeMatrix();
    CalculateCarrierLanding(dt, carriers, sim);
    CalculateWeather(dt, weather);
    CalculateGround(dt);
    CalculateStall();

    flight.gHistory[2] = flight.gHistory[1];
    flight.gHistory[1] = flight.gHistory[0];
    flight.gHistory[0] = GetG();
    flight.lateralForceHistory[1] = flight.lateralForceHistory[0];
    flight.lateralForceHistory[0] = GetLateralForce();

    flight.timeInState = flight.flightState == flight.prevFlightState ? flight.timeInState + dt : 0.0;
    flight.flightTimer += dt;
    MoveHudFlicker(dt);
}

void WzAirplaneProperty::RecordClimbRatio(const double &dt)
{
    if (trouble.vsiInop == KXTRUE) {
        flight.indicatedClimbRate = MoveDevice(0.0, flight.indicatedClimbRate, failedClimbIndicationRate, dt);
        return;
    }
    flight.indicatedClimbRate += ClampStep(flight.velocity.y - flight.indicatedClimbRate, -climbIndicationRate, climbIndicationRate) * dt;
    flight.indicatedClimbRate = ClampStep(flight.indicatedClimbRate, -maxClimbIndication, maxClimbIndication);
}

void WzAirplaneProperty::CalculateCurrentState(void)
{
    flight.speed = flight.velocity.GetLength();

    KxVec3 body;
    inverseMatrix.Mul(body, flight.velocity, 0.0);
    if (body.z < 0.0) {
        flight.movingBackward = KXTRUE;
        if (IsGroundState(flight.flightState)) {
            body = -body;
        }
    } else {
        flight.movingBackward = KXFALSE;
    }

    if (body.GetSquareLength() >= standstillSpeed) {
        const KxVec3 dir = flight.speed > KxTolerance ? body / flight.speed : body;
        flight.aoa = atan2(-dir.y, dir.z);
        flight.ssa = atan2(dir.x, dir.z);
    } else {
        flight.aoa = 0.0;
        flight.ssa = 0.0;
    }

    flight.airDensity = WzGetAirDensity(position.y + ground.baseElevation);
}

void WzAirplaneProperty::CalculateFuelConsumption(const double &dt)
{
    const double flow = (hasAfterburner == KXTRUE && flight.afterburner == KXTRUE) ? fuelAfterburner : fuelMilitary * flight.throttle;
    for (WzWeaponSlotLoading &loading : weaponSlotLoading) {
        if (loading.kind == WZWEAPON_FUEL && loading.count >= 1 && loading.fuel > KxTolerance) {
            loading.fuel -= flow * dt;
            if (loading.fuel < 0.0) {
                loading.fuel = 0.0;
            }
            return;
        }
    }
    flight.fuel -= flow * dt;
    if (flight.fuel < KxTolerance) {
        flight.fuel = 0.0;
    }
}

double WzAirplaneProperty::GetTotalWeight(void) const
{
    return cleanWeight + flight.fuel + GetPayloadWeight();
}

double WzAirplaneProperty::GetPayloadWeight(void) const
{
    static const struct {
        WZWEAPONTYPE kind;
        double kg;  // one store
    } storeWeight[] = {
        {WZWEAPON_AIM9, 90.0},  {WZWEAPON_AIM9X, 90.0},   {WZWEAPON_AIM120, 150.0}, {WZWEAPON_AGM65, 300.0},
        {WZWEAPON_B500, 250.0}, {WZWEAPON_B500HD, 250.0}, {WZWEAPON_B250, 120.0},   {WZWEAPON_RKT, 10.0},
    };
    double kg = flight.payload + weapons.smokeOil;
    for (const auto &store : storeWeight) {
        kg += store.kg * (double)GetNumSlotWeapon(store.kind);
    }
    for (const WzWeaponSlotLoading &loading : weaponSlotLoading) {
        if (loading.kind == WZWEAPON_FLR && loading.count > 0) {
            kg += 150.0;
        } else if (loading.kind == WZWEAPON_FUEL && loading.count >= 1) {
            kg += loading.fuel + 150.0;
        }
    }
    return kg;
}

void WzAirplaneProperty::CalculateGravitationalForce(void)
{
    flight.totalWeight = GetTotalWeight();
    flight.gravityForce = KxVec3(0.0, -stepGravity * flight.totalWeight, 0.0);
}

double WzAirplaneProperty::GetThrustWeightRatio(void) const
{
    if (isJet != KXTRUE) {
        return 0.0;
    }
    const double weight = GetTotalWeight();
    return KxTolerance < weight ? thrAfterburner / (stepGravity * weight) : 0.0;  // a later WEIGHCLN line may empty it
}

// The lift coefficient follows the linear law between the critical angles, stays flat for a
// range beyond each, then decays to 0.
double WzAirplaneProperty::GetLift(const double &a, const double &v) const
{
    if (IsActive() != KXTRUE) {
        return 0.0;
    }
    const double flapFactor = 1.0 + clByFlap * flight.flap;
    const auto cl = [&](const double &angle) { return (clZero + clSlope * angle) * flapFactor; };
    const double cp = critAoaPlus, cm = critAoaMinus;

    double coefficient = 0.0;
    if (cm <= a && a <= cp) {
        coefficient = cl(a);
    } else if (cp <= a && a < cp + flatClr1) {
        coefficient = cl(cp);
    } else if (cm - flatClr2 < a && a <= cm) {
        coefficient = cl(cm);
    } else if (cp + flatClr1 <= a && a < cp + flatClr1 + clDecay1) {
        coefficient = (1.0 - (a - cp - flatClr1) / clDecay1) * cl(cp);
    } else if (cm - flatClr2 - clDecay2 < a && a <= cm - flatClr2) {
        coefficient = (1.0 - (cm - flatClr2 - a) / clDecay2) * cl(cm);
    }
    if (isVgw == KXTRUE) {
        coefficient *= 1.0 + clVgw * flight.vgw;
    }
    return coefficient * 0.5 * flight.airDensity * v * v * wingArea;
}

// The drag coefficient grows with the square of the angle (folded into -90 to 90 degrees and
// limited to the angle of maximum drag) and, above the critical speed, toward its value at
// the maximum speed; spoiler, swept wing, flaps and gear add their shares.
double WzAirplaneProperty::GetDrag(const double &aoaIn, const double &v) const
{
    double a = aoaIn;
    if (a > M_PI / 2.0) {
        a = M_PI - a;
    } else if (a < -M_PI / 2.0) {
        a = -M_PI - a;
    }
    double c = ClampStep(a, -maxCdAoa, maxCdAoa);
    if (flight.flightState == WZDEADFLATSPIN) {
        c = 0.0;
    }

    double cd = cdConst * c * c + cdZero;
    if (!(v < critSpeed && cdZero < cdMaxSpeed)) {
        if (maxSpeed - critSpeed > KxTolerance) {
            cd += (cdMaxSpeed - cdZero) * (v - critSpeed) / (maxSpeed - critSpeed);
        }
        if (cd < 0.0) {
            cd = cdMaxSpeed;
        }
    }

    if (hasSpoiler == KXTRUE) {
        cd *= 1.0 + cdSpoiler * flight.spoiler;
    }
    if (isVgw == KXTRUE) {
        cd *= 1.0 + cdVgw * flight.vgw;
    }
    cd *= 1.0 + cdByFlap * flight.flap;
    cd *= 1.0 + cdByGear * flight.landingGear;
    return cd * 0.5 * flight.airDensity * v * v * wingArea;
}

void WzAirplaneProperty::CalculateForce(void)
{
    double v = flight.speed, a = flight.aoa;
    if (flight.flightState == WZGROUNDSTATIC) {
        v = 0.0;
        a = 0.0;
    }
    const double lift = GetLift(a, v);
    const double drag = GetDrag(a, v);

    // Ground friction from the load the last step pressed into the ground.
    KxVec3 friction(0.0, 0.0, 0.0);
    if (IsGroundState(flight.flightState)) {
        const double normalLoad = -(ground.groundNormal * (flight.force + flight.gravityForce));
        const double rolling = normalLoad > 0.0 ? normalLoad * tireFriction : 0.0;
        const double braking = airClass == WZAIRCRAFTCLASS_HELICOPTER ? brakeForce : flight.brake * brakeForce;
        KxVec3 horizontal(flight.velocity.x, 0.0, flight.velocity.z);
        const double length = horizontal.GetLength();
        if (length > KxTolerance) {
            friction = horizontal * (-(rolling > braking ? rolling : braking) / length);
        }
    }

    KxVec3 dir = GetThrustDirection();
    if (thrustReverserRatio > KxTolerance && flight.thrustReverser > KxTolerance) {
        dir = -dir * thrustReverserRatio * flight.thrustReverser;
    }

    double thrust = 0.0;
    if (flight.fuel > KxTolerance && IsActive() == KXTRUE && IsOnArrestingWire() != KXTRUE) {
        if (realProp.GetN() > 0) {
            for (const WzPropellerEngine &engine : realProp) {
                thrust += engine.GetForce().z;
            }
        } else {
            KxVec3 worldDir;
            matrix.Mul(worldDir, dir, 0.0);
            thrust = GetThrust(flight.throttle, position.y, flight.velocity * worldDir, flight.afterburner);
        }
    } else {
        flight.afterburner = KXFALSE;
        flight.throttle = 0.0;
    }

    const KxVec3 body(-lift * cos(a) * sin(flight.ssa) + thrust * dir.x, lift * cos(a) * cos(flight.ssa) + thrust * dir.y, lift * sin(a) + thrust * dir.z);
    KxVec3 total;
    matrix.Mul(total, body, 0.0);
    const double velocityLength = flight.velocity.GetLength();
    if (velocityLength > KxTolerance) {
        total -= flight.velocity * (drag / velocityLength);
    }
    total += friction;
    flight.currentThrust = thrust;
    flight.force = total;
}

// A nearly stopped airplane on its gear is held still rather than left creeping: below
// 0.083 m/s the horizontal velocity becomes 0 while the step's forces would not make it
// faster. Forces that do (thrust, a slope) start it rolling from rest. Without a mass (a
// WEIGHCLN line sent after the load, with no fuel or stores left) the forces move nothing
// rather than turning the velocity and the position into infinities.
void WzAirplaneProperty::CalculateTranslation(const double &dt)
{
    const double m = GetTotalWeight();
    const bool gearCarries = flight.landingGear >= 0.9 || airClass == WZAIRCRAFTCLASS_HELICOPTER;
    const double before = GetHorizontalVelocity();
    if (KxTolerance < m) {
        flight.velocity += (flight.force + flight.gravityForce) / m * dt;
    }
    if (before < standstillSpeed && gearCarries && IsGroundState(flight.flightState) && GetHorizontalVelocity() <= before) {
        flight.velocity.x = 0.0;
        flight.velocity.z = 0.0;
    }
    position += flight.velocity * dt;
}

double WzAirplaneProperty::GetInputAOA(void) const
{
    if (IsOnCarrier() == KXTRUE && (onCatapult == KXTRUE || onArrestingWire == KXTRUE)) {
        return 0.0;
    }
    return (controlElevator + controlElevatorTrim) * maxInputAoa;
}

void WzAirplaneProperty::GetPitchManeuvabilityConst(double &man, double &stab) const
{
    man = ManeuverFactor(flight.speed, manSpeed1, manSpeed2) * cPitMane;
    if (postStallPitchRate <= KxTolerance && fabs(controlElevator) < 0.1 && man < 0.1 * cPitMane) {
        man = 0.1 * cPitMane;
    }
    stab = cPitStab;
}

double WzAirplaneProperty::GetRollManeuvabilityConst(void) const
{
    return ManeuverFactor(flight.speed, manSpeed1, manSpeed2) * cRollMan;
}

double WzAirplaneProperty::GetYawManeuvabilityConst(void) const
{
    double man = ManeuverFactor(flight.speed, manSpeed1, manSpeed2) * cYawMane;
    if (flight.flightState == WZGROUND && flight.speed > KxTolerance && flight.velocity.y < KxTolerance && man < 3.0 * cYawMane) {
        man = 3.0 * cYawMane;
    }
    return man;
}

void WzAirplaneProperty::CalculateRotationalAcceleration(void)
{
    if (flight.flightState == WZDEADSPIN) {
        flight.pitchAccel = -M_PI / 2.0 - attitude.p() - 0.5 * flight.pitchRate;
        flight.yawAccel = 0.5 * flight.yawAccel;
        flight.rollAccel = M_PI / 2.0 - flight.rollRate;
        return;
    }
    if (flight.flightState == WZDEADFLATSPIN) {
        const double horizontal = fabs(flight.velocity.x) > fabs(flight.velocity.z) ? fabs(flight.velocity.x) : fabs(flight.velocity.z);
        const double k = flight.velocity.y > -horizontal ? deadFlatSpinRollSlow : M_PI;
        flight.pitchAccel = -M_PI / 6.0 - flight.aoa - 0.5 * flight.pitchRate;
        flight.yawAccel = M_PI / 6.0 - flight.ssa - 0.5 * flight.yawRate;
        flight.rollAccel = k - flight.rollRate;
        return;
    }

    const bool onGround = IsGroundState(flight.flightState);
    double inputAoa = GetInputAOA();
    double inputSsa = GetInputSSA();
    if (onGround) {
        inputAoa -= flight.brake >= 0.5 ? 2.0 * groundPitchBias : groundPitchBias;
        if (wheel.z > leftGear.z && wheel.z > rightGear.z) {
            const double standing = GetGroundStaticPitchAngle();
            if (inputAoa < standing) {
                inputAoa = standing;
            }
        }
    }

    double pitchMan, pitchStab;
    GetPitchManeuvabilityConst(pitchMan, pitchStab);
    const double yawMan = GetYawManeuvabilityConst();
    const double rollMan = GetRollManeuvabilityConst();
    if (onGround && ground.outOfRunway != KXTRUE) {
        flight.rollRate = 0.0;
    }

    flight.pitchAccel = airClass == WZAIRCRAFTCLASS_HELICOPTER ? 0.0 : (inputAoa - flight.aoa) * pitchMan - pitchStab * flight.pitchRate;

    // Rolling backward the tail leads: the commanded sideslip is taken from behind.
    const double s = flight.ssa;
    if (onGround) {
        KxVec3 body;
        inverseMatrix.Mul(body, flight.velocity, 0.0);
        if (body.z < -standstillSpeed) {
            inputSsa = M_PI - inputSsa;
            if (inputSsa > s + M_PI) {
                inputSsa -= 2.0 * M_PI;
            } else if (inputSsa < s - M_PI) {
                inputSsa += 2.0 * M_PI;
            }
        } else if (body.z <= standstillSpeed) {
            inputSsa = s;
        }
    }
    if (inputSsa > s + M_PI / 2.0) {
        inputSsa -= M_PI;
    } else if (inputSsa < s - M_PI / 2.0) {
        inputSsa += M_PI;
    }
    flight.yawAccel = (inputSsa - s) * yawMan - cYawStab * flight.yawRate;
    flight.rollAccel = (maxInputRoll * controlAileron - flight.rollRate) * rollMan;

    if (flight.flightState != WZGROUNDSTATIC && flight.throttle > postStallPower1) {
        double authority = 1.0 - ManeuverFactor(flight.speed, postStallSpeed1, postStallSpeed2);
        if (flight.throttle <= postStallPower2) {
            authority *= (flight.throttle - postStallPower1) / (postStallPower2 - postStallPower1);
        }
        flight.pitchAccel += cPitMane * authority * DirectRateCorrection(postStallPitchRate, directPitchControl, flight.pitchRate);
        flight.yawAccel += cYawMane * authority * DirectRateCorrection(postStallYawRate, directYawControl, flight.yawRate);
        flight.rollAccel += authority * cRollMan * DirectRateCorrection(postStallRollRate, directRollControl, flight.rollRate);
    }
}

void WzAirplaneProperty::CalculateRotation(const double &dt)
{
    flight.pitchRate += flight.pitchAccel * dt;
    flight.yawRate += flight.yawAccel * dt;
    flight.rollRate += flight.rollAccel * dt;
    attitude.NoseUp(flight.pitchRate * dt);
    attitude.YawLeft(flight.yawRate * dt);
    attitude.SetB(attitude.b() + flight.rollRate * dt);
}

void WzAirplaneProperty::CalculateWindDrift(KxVec3 &drift, const WzWeather &weather) const
{
    if (flight.flightState == WZFLYING || flight.flightState == WZSTALL) {
        drift = weather.GetWind();
    } else if (IsGroundState(flight.flightState)) {
        double share = 1.0;
        if (manSpeed2 > KxTolerance) {
            share = pow(flight.speed / manSpeed2, 5.0);
            share = share < 1.0 ? share : 1.0;
        }
        drift = weather.GetWind() * share;
    } else {
        drift = KxVec3(0.0, 0.0, 0.0);
    }
}

void WzAirplaneProperty::CalculateWeather(const double &dt, const WzWeather &weather)
{
    if (IsDeadState(flight.flightState)) {
        return;
    }
    KxVec3 drift;
    CalculateWindDrift(drift, weather);
    position += drift * dt;
    RemakeMatrix();
}

void WzAirplaneProperty::CalculateStall(void)
{
    if (airClass == WZAIRCRAFTCLASS_HELICOPTER || flight.flightState != WZFLYING) {
        return;
    }
    if (critAoaMinus <= flight.aoa && flight.aoa <= critAoaPlus) {
        return;
    }
    if (flight.speed > manSpeed1 || thrustVectoring != KXTRUE) {
        flight.flightState = WZSTALL;
        return;
    }
    // A slow vectoring aircraft whose thrust points mostly upward hangs on its thrust.
    const KxVec3 dir = GetThrustDirection();
    if (fabs(dir.x) > dir.y || fabs(dir.z) > dir.y) {
        flight.flightState = WZSTALL;
    }
}

void WzAirplaneProperty::GetAcceleration(KxVec3 &a) const
{
    if (flight.totalWeight <= 0.0 || std::isfinite(flight.totalWeight) != true) {
        a = KxVec3(0.0, 0.0, 0.0);  // no step has weighed the airplane yet
        return;
    }
    a = (flight.force + flight.gravityForce) / flight.totalWeight;
}

double WzAirplaneProperty::GetLateralForce(void) const
{
    KxVec3 bodyForce, bodyVelocity;
    attitude.MulInverse(bodyForce, flight.force + flight.gravityForce);
    attitude.MulInverse(bodyVelocity, flight.velocity);
    const double beta = atan2(-bodyVelocity.x, bodyVelocity.z);
    return bodyForce.x * cos(beta) + bodyForce.z * sin(beta);
}

// The coordinating rudder holds the sideslip that cancels the lateral force, plus what the
// pilot's rudder asks for. Without yaw authority (slow, or no yaw constant) there is no such
// sideslip, and the coordination stays off rather than dividing by zero.
void WzAirplaneProperty::SmartRudder(const double &)
{
    const double yawMan = GetYawManeuvabilityConst();
    if (flight.speed < manSpeed1 || IsOnGround() == KXTRUE || maxInputSsa <= KxTolerance || yawMan <= KxTolerance) {
        rudderCoordinator = 0.0;
        return;
    }
    const double s = -maxInputSsa * rudderUser;
    KxVec3 bodyVelocity;
    attitude.MulInverse(bodyVelocity, flight.velocity);
    const double beta = atan2(-bodyVelocity.x, bodyVelocity.z);
    const double m = GetTotalWeight();
    if (m * flight.speed <= KxTolerance) {
        rudderCoordinator = 0.0;  // no mass or no speed: the lateral acceleration is not defined
        return;
    }
    const double lateral = flight.lateralForceHistory[0];
    rudderCoordinator = ((cYawStab / yawMan) * (-lateral / (m * flight.speed)) + s + 4.0 * (beta - s)) / maxInputSsa - rudderUser;
}

void WzAirplaneProperty::ConfigureRudderBySSA(const double &sideslip)
{
    if (maxInputSsa <= KxTolerance) {
        rudderUser = 0.0;  // no sideslip range to command
        return;
    }
    rudderUser = ClampStep(-sideslip / maxInputSsa, -1.0, 1.0);
}
