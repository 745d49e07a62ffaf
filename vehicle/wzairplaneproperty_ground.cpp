#include <cmath>

#include "app/wzrandom.h"
#include "base/kxprintf.h"
#include "shell/kxshell.h"
#include "vehicle/wzaircraftcarrierproperty.h"
#include "vehicle/wzgroundproperty.h"
#include "vehicle/wzairplaneproperty.h"

namespace {

const double degree = M_PI / 180.0;
const double sinOneDegree = 0.017452406437283477;  // the path may dip this far into the ground plane and still skim
const double standStillSpeed = 0.083;              // m/s: at or below it a rolling airplane stands
const double liftOffClearance = 1.0;               // m: higher than this above the ground is flying

bool OnTheGround(WZFLIGHTSTATE state)
{
    return state == WZGROUND || state == WZGROUNDSTATIC || state == WZOVERRUN;
}

bool DeadState(WZFLIGHTSTATE state)
{
    return state == WZDEAD || state == WZDEADSPIN || state == WZDEADFLATSPIN;
}

// -1 for a positive value, else +1: a rough-ground jolt turns against the present angle.
double Against(double angle)
{
    return 0.0 < angle ? -1.0 : 1.0;
}

// The carrier part of a ground object, or null.
WzAircraftCarrierProperty *CarrierPart(WzGround *ground, const WzSimulationLookup &sim)
{
    WzGroundProperty *prop = ground != nullptr ? sim.GetGroundProperty(ground) : nullptr;
    return prop != nullptr ? prop->GetAircraftCarrierProperty() : nullptr;
}

}  // namespace

void WzAirplaneProperty::SetElevationAtTire(int tire, const KxVec3 &groundPoint)
{
    if (0 <= tire && tire < GetNumTire()) {
        ground.tirePosition[tire] = groundPoint;
    }
}

const KxVec3 &WzAirplaneProperty::GetTirePosition(int tire) const
{
    return tire == 0 ? leftGear : (tire == 1 ? rightGear : wheel);
}

const KxVec3 &WzAirplaneProperty::GetElevationAtTire(int tire) const
{
    return (0 <= tire && tire < GetNumTire()) ? ground.tirePosition[tire] : ground.tirePosition[2];
}

// The ground stage of the step: a slow airplane settles into its tyres, rough ground jolts a
// fast one off the runway, the contact test lays it on the tyres, a touch-down is recorded,
// a descent is stopped or bounced, a rolling airplane cannot slide sideways, and the ground
// states follow the clearance and the speed.
void WzAirplaneProperty::CalculateGround(const double &dt)
{
    if (OnTheGround(flight.flightState)) {
        const double settle = (manSpeed1 - flight.speed) / manSpeed1;
        if (0.0 < settle) {
            position.y -= fabs(rightGear.x - leftGear.x) * 0.07853981633974483 * settle * dt;
            RemakeMatrix();
        }
        if (ground.outOfRunway == KXTRUE && IsActive() == KXTRUE) {
            const double v = flight.velocity.GetLength();
            if (8.0 < v) {
                if ((double)(WzRand() % 10000) / 10000.0 < dt / 0.2) {
                    flight.pitchRate = Against(attitude.p()) * 4.0 * (v - 8.0) * degree;
                    flight.rollRate = Against(attitude.b()) * 5.0 * (v - 8.0) * degree;
                }
            } else {
                flight.rollRate = 0.0;
            }
        }
    }

    double clearance = 0.0;
    if (CheckTouchDownAndLayOnGround(clearance) == KXTRUE) {
        if (!OnTheGround(flight.flightState)) {
            ground.touchDownPosition = flight.prevPosition;
            ground.touchDownVelocity = flight.prevVelocity;
            ground.touchDownAttitude = flight.prevAttitude;
            if (DeadState(flight.flightState)) {
                flight.flightState = WZDEAD;
            } else {
                flight.flightState = WZGROUND;
                ground.needTouchdownCheck = KXTRUE;
            }
        }
        if (flight.velocity.y < 0.0) {
            if (airClass == WZAIRCRAFTCLASS_HELICOPTER || flight.speed < 1.25 * refVLand) {
                flight.velocity.y = 0.0;
            } else {
                flight.velocity.y = -0.6 * flight.velocity.y;
            }
        }
    }

    if (OnTheGround(flight.flightState)) {
        KxVec3 body;
        attitude.MulInverse(body, flight.velocity);
        const double along = sqrt(body.x * body.x + body.z * body.z);
        if (KxTolerance <= body.z) {
            attitude.Mul(flight.velocity, KxVec3(0.0, body.y, along));
        } else if (body.z <= -KxTolerance) {
            attitude.Mul(flight.velocity, KxVec3(0.0, body.y, -along));
        }
    }

    if (liftOffClearance < clearance) {
        // A wreck stays a wreck; a spinning one keeps spinning down.
        if (flight.flightState != WZDEADSPIN && flight.flightState != WZDEADFLATSPIN && flight.flightState != WZDEAD) {
            flight.flightState = WZFLYING;
        }
    } else if (flight.flightState == WZGROUND && flight.speed <= standStillSpeed) {
        flight.flightState = WZGROUNDSTATIC;
    } else if (flight.flightState == WZGROUNDSTATIC && standStillSpeed < flight.speed) {
        flight.flightState = WZGROUND;
    }
}

// Contact test and laying on the ground. Only when a tyre reaches its contact point does the
// airplane change: a fast shallow touch-down only drops onto the ground (its attitude stays
// free), a slower one is laid onto its three tyres with its body-frame velocity kept.
KXBOOL WzAirplaneProperty::CheckTouchDownAndLayOnGround(double &clearance)
{
    const KxVec3 *const gear[3] = {&leftGear, &rightGear, &wheel};
    double least = 0.0;
    bool allClear = true;
    for (int i = 0; i < 3; ++i) {
        KxVec3 world;
        matrix.Mul(world, *gear[i], 1.0);
        const double c = world.y - ground.tirePosition[i].y;
        least = (i == 0 || c < least) ? c : least;
        allClear = allClear && KxTolerance < c;
    }
    if (allClear) {
        clearance = least;
        return KXFALSE;
    }
    clearance = 0.0;

    const KxMatrix4x4 before = matrix;
    KxVec3 n = (ground.tirePosition[0] - ground.tirePosition[2]) ^ (ground.tirePosition[1] - ground.tirePosition[2]);
    if (n.y < 0.0) {
        n = -n;
    }
    if (KxTolerance < n.GetLength()) {
        n.Normalize();
    }
    KxVec3 u = flight.velocity;
    if (KxTolerance < u.GetLength()) {
        u.Normalize();
    }
    if (-sinOneDegree <= n * u) {
        if (manSpeed2 < flight.speed) {
            position.y -= least;
            RemakeMatrix();
            return KXTRUE;
        }
        if (manSpeed1 < flight.speed) {
            position.y -= least * (flight.speed - manSpeed1) / (manSpeed2 - manSpeed1);
            RemakeMatrix();
        }
    }

    KxVec3 lw, rw, pw, l0, r0, w0;
    before.Mul(lw, leftGear, 1.0);
    before.Mul(rw, rightGear, 1.0);
    before.Mul(pw, KxVec3((leftGear.x + rightGear.x) / 2.0, wheel.y, wheel.z), 1.0);
    before.Mul(l0, KxVec3(0.0, leftGear.y, 0.0), 1.0);
    before.Mul(r0, KxVec3(0.0, rightGear.y, 0.0), 1.0);
    before.Mul(w0, KxVec3(0.0, wheel.y, 0.0), 1.0);
    const KxVec3 left(lw.x - l0.x, fmax(lw.y, ground.tirePosition[0].y) - l0.y, lw.z - l0.z);
    const KxVec3 right(rw.x - r0.x, fmax(rw.y, ground.tirePosition[1].y) - r0.y, rw.z - r0.z);
    const KxVec3 nose(pw.x - w0.x, fmax(pw.y, ground.tirePosition[2].y) - w0.y, pw.z - w0.z);
    const KxVec3 mains = (left + right) / 2.0;
    const KxVec3 forward = leftGear.z < wheel.z ? nose - mains : mains - nose;
    const KxVec3 up = (left - right) ^ forward;

    KxVec3 bodyVelocity;
    attitude.MulInverse(bodyVelocity, flight.velocity);
    KxAtt3 laid = attitude;
    if (laid.SetTwoVector(forward, up) == KXOK) {
        attitude = laid;
    }
    RemakeMatrix();
    attitude.Mul(flight.velocity, bodyVelocity);

    double sink = 0.0;
    for (int i = 0; i < 3; ++i) {
        KxVec3 world;
        matrix.Mul(world, *gear[i], 1.0);
        sink = fmax(sink, ground.tirePosition[i].y - world.y);
    }
    position.y += sink;
    RemakeMatrix();
    return KXTRUE;
}

// The vertical load of the last step pressing into a sloped ground pulls along the nose only.
void WzAirplaneProperty::AdjustGravitationalForceForSlope(void)
{
    if (flight.flightState != WZGROUNDSTATIC && flight.flightState != WZGROUND) {
        return;
    }
    const KxVec3 vertical(0.0, flight.force.y + flight.gravityForce.y, 0.0);
    const double into = ground.groundNormal * vertical;
    if (into < 0.0) {
        const KxVec3 inPlane = vertical - ground.groundNormal * into;
        const KxVec3 nose = attitude.GetForwardVector();
        flight.gravityForce += nose * (inPlane * nose);
    }
}

void WzAirplaneProperty::AfterLoadedOnCarrier(WzGround *carrier)
{
    onThisCarrier = carrier;
    ground.outOfRunway = KXFALSE;
}

void WzAirplaneProperty::AfterUnloadedFromCarrier(void)
{
    onThisCarrier = nullptr;
    onCatapult = KXFALSE;
    onArrestingWire = KXFALSE;
    flight.flightState = WZFLYING;
    const KxVec3 *const gear[3] = {&leftGear, &rightGear, &wheel};
    for (int i = 0; i < 3; ++i) {
        matrix.Mul(ground.tirePosition[i], *gear[i], 1.0);
        ground.tirePosition[i].y = 0.0;
    }
    ground.groundElevation = 0.0;
    ground.groundNormal = KxVec3(0.0, 1.0, 0.0);
}

// Boarding and leaving decks, and the hook and catapult while on one. While the wire holds
// the airplane it loses speed at a rate of 1 per second (0.5 on a moving ship); on the
// catapult it gains 0.28 of its speed per second (0.12 on a moving ship) along the deck.
KXRESULT WzAirplaneProperty::CalculateCarrierLanding(const double &dt, const KxArray<WzGround *> &carriers, WzSimulationLookup &sim)
{
    if (onThisCarrier != nullptr) {
        WzAircraftCarrierProperty *deck = CarrierPart(onThisCarrier, sim);
        if (deck == nullptr) {
            onThisCarrier = nullptr;
            onCatapult = KXFALSE;
            onArrestingWire = KXFALSE;
        } else {
            KxVec3 normal;
            const double deckHeight = deck->GetDeckHeightAndNormal(normal, position);
            if (deck->IsOnDeck(position) != KXTRUE || deckHeight + GetGroundStandingHeight() + 1.0 < position.y) {
                deck->UnloadAirplane(owner, sim);
            }
        }
    } else {
        KxVec3 wheelWorld, leftWorld, rightWorld;
        matrix.Mul(wheelWorld, wheel, 1.0);
        matrix.Mul(leftWorld, leftGear, 1.0);
        matrix.Mul(rightWorld, rightGear, 1.0);
        for (long i = 0; i < (long)carriers.GetN(); ++i) {
            WzAircraftCarrierProperty *deck = CarrierPart(carriers[i], sim);
            if (deck != nullptr && deck->LandedOnTheDeck(flight.prevPosition, position, wheelWorld, leftWorld, rightWorld) == KXTRUE) {
                deck->LoadAirplane(owner, sim);
                break;
            }
        }
    }

    WzAircraftCarrierProperty *deck = CarrierPart(onThisCarrier, sim);
    if (deck == nullptr) {
        return KXOK;
    }
    if (0.5 <= flight.brake) {
        if (deck->IsOnArrester(position) == KXTRUE) {
            onArrestingWire = KXTRUE;
        }
    } else {
        onArrestingWire = KXFALSE;
    }
    if (0.95 <= flight.throttle) {
        if (deck->IsOnCatapult(position) == KXTRUE) {
            onCatapult = KXTRUE;
        } else if (flight.throttle == 0.95) {
            onCatapult = KXFALSE;
        }
    } else {
        onCatapult = KXFALSE;
    }

    const WzGroundProperty *ship = deck->GetOwner();
    const bool shipStands = ship == nullptr || ship->GetRelativeVelocity().GetLength() < KxTolerance;
    if (onArrestingWire == KXTRUE) {
        const double k = shipStands ? 1.0 : 0.5;
        const double slower = fmax(0.0, flight.speed - k * dt * flight.speed);
        if (slower <= KxTolerance) {
            flight.velocity = KxVec3(0.0, 0.0, 0.0);
        } else {
            flight.velocity *= slower / flight.speed;
        }
        flight.speed = slower;
    }
    if (onCatapult == KXTRUE) {
        const double k = shipStands ? 0.28 : 0.12;
        KxVec3 push(0.0, 0.0, k * flight.speed * dt);
        if (ship != nullptr) {
            ship->GetAttitude().Mul(push, push);
        }
        flight.velocity += push;
        flight.speed = flight.velocity.GetLength();
    }
    return KXOK;
}

KXRESULT WzAirplaneProperty::ComputeCarrierLandingAfterReadingFlightRecord(const double &dt, const KxArray<WzGround *> &carriers, WzSimulationLookup &sim)
{
    return CalculateCarrierLanding(dt, carriers, sim);
}

KXBOOL WzAirplaneProperty::IsOnArrestingWire(void) const
{
    return (IsOnCarrier() == KXTRUE && onArrestingWire == KXTRUE) ? KXTRUE : KXFALSE;
}

KXBOOL WzAirplaneProperty::CheckHasJustTouchDown(void) const
{
    return (!OnTheGround(flight.prevFlightState) && OnTheGround(flight.flightState)) ? KXTRUE : KXFALSE;
}

KXBOOL WzAirplaneProperty::CheckHasJustAirborne(void) const
{
    return (flight.prevFlightState == WZGROUND && flight.flightState == WZFLYING) ? KXTRUE : KXFALSE;
}

KXBOOL WzAirplaneProperty::CheckSafeTouchDown(WZDIEDOF &cause) const
{
    const double limit45 = 0.7853981633974483;
    if (flight.landingGear < 0.9) {
        cause = WZDIEDOF_LANDINGGEAR;
        return KXFALSE;
    }
    if (ground.touchDownAttitude.b() < -limit45 || limit45 < ground.touchDownAttitude.b()) {
        cause = WZDIEDOF_BANK;
        return KXFALSE;
    }
    if (ground.touchDownAttitude.p() < -0.17453292519943295 || limit45 < ground.touchDownAttitude.p()) {
        cause = WZDIEDOF_PITCH;
        return KXFALSE;
    }
    cause = WZDIEDOF_NULL;
    return KXTRUE;
}

// The standing pitch puts the rearmost and foremost gears on level ground; the tail-strike
// pitch is where the first shell point behind the rearmost gear reaches the ground, never
// less than the standing pitch.
void WzAirplaneProperty::AutoComputeTailStrikePitchAngle(const KxShell &collisionShell)
{
    KxVec2 gear[3] = {KxVec2(leftGear.z, leftGear.y), KxVec2(rightGear.z, rightGear.y), KxVec2(wheel.z, wheel.y)};
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2 - i; ++j) {
            if (gear[j + 1].x < gear[j].x) {
                const KxVec2 t = gear[j];
                gear[j] = gear[j + 1];
                gear[j + 1] = t;
            }
        }
    }
    const double zr = gear[0].x, yr = gear[0].y;
    groundStaticPitch = -atan2(gear[2].y - yr, gear[2].x - zr);

    double h = M_PI / 2.0;
    for (KxShell::VertexHandle vtHd = collisionShell.FindNextVertex(KxShell::VertexHandle()); !vtHd.IsNull(); vtHd = collisionShell.FindNextVertex(vtHd)) {
        KxVec3 v;
        if (collisionShell.GetVertexPosition(v, vtHd) != KXOK || zr <= v.z) {
            continue;
        }
        if (v.y - yr <= 0.0) {
            KxPrintf("Warning : Wrong Collision Shell.\n");
            KxPrintf("   [%s]\n", identifier.Txt());
        }
        h = fmin(h, atan2(v.y - yr, zr - v.z));
    }
    tailStrikePitch = fmax(h, groundStaticPitch);
    tailStrikeAngleComputed = KXTRUE;
}

double WzAirplaneProperty::GetTailStrikePitchAngle(const double &factor) const
{
    if (tailStrikeAngleComputed != KXTRUE) {
        KxPrintf("TailStrikeAngle is not computed for %s\n", identifier.Txt());
    }
    return factor * tailStrikePitch;
}

double WzAirplaneProperty::GetGroundStaticPitchAngle(void) const
{
    if (tailStrikeAngleComputed != KXTRUE) {
        KxPrintf("GroundStaticAngle is not computed for %s\n", identifier.Txt());
    }
    return groundStaticPitch;
}

KXBOOL WzAirplaneProperty::BouncePitchByTailStrike(void)
{
    if (tailStrikeAngleComputed == KXTRUE && 0.98 * tailStrikePitch < attitude.p()) {
        attitude.SetP(0.98 * tailStrikePitch);
        flight.pitchRate = -0.17453292519943295;
        RemakeMatrix();
    }
    return KXTRUE;
}

// The brake's deceleration a (brake force over the total weight) grows linearly from 0 during
// the first 0.5 s, so the speed falls as S - a t^2 until then and linearly afterwards.
void WzAirplaneProperty::CalculateGroundDescelerateDistanceAndTime(double &distance, double &time, const double &fromSpeed, const double &toSpeed) const
{
    const double weight = GetTotalWeight();
    const double a = KxTolerance < weight ? brakeForce / weight : 0.0;
    if (fromSpeed <= toSpeed) {
        distance = 0.0;
        time = 0.0;
        return;
    }
    if (!(KxTolerance < a)) {
        distance = HUGE_VAL;
        time = HUGE_VAL;
        return;
    }
    const double t = sqrt((fromSpeed - toSpeed) / a);
    if (t < 0.5) {
        distance = fromSpeed * t - (a / 3.0) * t * t * t;
        time = t;
        return;
    }
    const double h = fromSpeed - a / 4.0;
    const double t2 = (h - toSpeed) / a;
    distance = 0.5 * fromSpeed - a / 24.0 + t2 * (h - a * t2 / 2.0);
    time = 0.5 + t2;
}

void WzAirplaneProperty::CalculateGroundStopDistanceAndTime(double &distance, double &time, const double &speed) const
{
    CalculateGroundDescelerateDistanceAndTime(distance, time, speed, 0.0);
}

// Yaw on the ground follows the rudder's commanded sideslip against the present one. A yaw
// stability of 0 (a CYAWSTAB line sent after the load) gives no yaw rather than an infinite one.
double WzAirplaneProperty::GetGroundYawSpeed(const double &rudder) const
{
    if (fabs(cYawStab) <= KxTolerance) {
        return 0.0;
    }
    return GetYawManeuvabilityConst() / cYawStab * (maxInputSsa * rudder - flight.ssa);
}

double WzAirplaneProperty::CalculateMaxTurnRateOnGround(void) const
{
    if (fabs(cYawStab) <= KxTolerance) {
        return 0.0;
    }
    return GetYawManeuvabilityConst() * maxInputSsa / cYawStab;
}

double WzAirplaneProperty::CalculateTurnRatiusOnGround(const double &speed) const
{
    const double rate = CalculateMaxTurnRateOnGround();
    return rate <= KxTolerance ? 1.0 : speed / rate;
}

// The gear that lies farthest back (rear) or forward, on the centre line: the left gear when
// it is strictly beyond both others, else the right gear when it is strictly beyond the
// wheel, else the wheel.
void WzAirplaneProperty::GetTransformedRearGearPosition(KxVec3 &pos) const
{
    const KxVec3 &g = (leftGear.z < rightGear.z && leftGear.z < wheel.z) ? leftGear : (rightGear.z < wheel.z ? rightGear : wheel);
    matrix.Mul(pos, KxVec3(0.0, g.y, g.z), 1.0);
}

void WzAirplaneProperty::GetTransformedFrontGearPosition(KxVec3 &pos) const
{
    const KxVec3 &g = (rightGear.z < leftGear.z && wheel.z < leftGear.z) ? leftGear : (wheel.z < rightGear.z ? rightGear : wheel);
    matrix.Mul(pos, KxVec3(0.0, g.y, g.z), 1.0);
}

void WzAirplaneProperty::GetTransformedArrestingHookPosition(KxVec3 &pos) const
{
    matrix.Mul(pos, arrester, 1.0);
}

double WzAirplaneProperty::GetGroundStandingHeight(void) const
{
    return fmax(-leftGear.y, fmax(-rightGear.y, -wheel.y));
}
