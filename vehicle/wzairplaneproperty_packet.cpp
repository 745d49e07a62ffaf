// The airplane-state payload of network command 11 and the samples of the flight record.

#include <cmath>

#include "app/wzflightrecord.h"
#include "app/wzpacketfield.h"
#include "base/kxpacketwriter.h"
#include "base/kxtolerance.h"
#include "vehicle/wzairplaneproperty.h"
#include "vehicle/wznetreceivedairplanestate.h"

namespace {

// Bounds an integer to lo..hi before it is narrowed, so an oversized count saturates: 40000 gun
// rounds in a signed 16-bit field go out as 32767.
long long ClampInt(long long v, long long lo, long long hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

// The clamp acts on the product, so lo and hi are in code units, not in units of v: a throttle of
// 1.5 with scale 99 gives 148.5 and is held at 99.
int Scaled(double v, double scale, int lo, int hi)
{
    return (int)WzClampToField(v * scale, lo, hi);
}

// The fields both forms carry alike: the position as floats, heading, pitch and bank as angle
// codes, and the velocity in tenths of m/s.
void PutPlaceAndMotion(KxPacketWriter &out, const KxVec3 &position, const KxAtt3 &attitude, const KxVec3 &velocity)
{
    out.PutFloat(WzToFloatField(position.x));
    out.PutFloat(WzToFloatField(position.y));
    out.PutFloat(WzToFloatField(position.z));
    out.Put16((unsigned int)WzAngleCode(attitude.h()));
    out.Put16((unsigned int)WzAngleCode(attitude.p()));
    out.Put16((unsigned int)WzAngleCode(attitude.b()));
    // A tenth of a m/s per unit: 250 m/s is sent as 2500, and anything past 3276.7 m/s along an
    // axis sticks at the field's end.
    out.Put16((unsigned int)WzClampToField(velocity.x * 10.0, -32768, 32767));
    out.Put16((unsigned int)WzClampToField(velocity.y * 10.0, -32768, 32767));
    out.Put16((unsigned int)WzClampToField(velocity.z * 10.0, -32768, 32767));
}

}  // namespace

// Joins the pilot's rudder and the coordinator's share into one code, so 0.7 + 0.5 = 1.2 yields
// 99. Both packet forms and the flight record use it. The sum cannot be split again, so the
// reading side puts it all in rudderUser and zeroes rudderCoordinator.
int WzAirplaneProperty::GetRudderCode(void) const
{
    const double rudder = rudderUser + rudderCoordinator;
    if (rudder < -1.0) {
        return -99;
    }
    if (rudder > 1.0) {
        return 99;
    }
    return Scaled(rudder, 99.0, -99, 99);
}

// Bit i stands for generator i, so generators 0 and 2 trailing give 5. The flag word carries these
// bits from bit 8 up, and the flight record stores them in a single byte.
unsigned int WzAirplaneProperty::GetTrailingSmokeBits(void) const
{
    unsigned int bits = 0;
    for (int i = 0; i < maxNumSmokeGenerator; ++i) {
        if (IsTrailingSmoke(i) == KXTRUE) {
            bits |= 1u << i;
        }
    }
    return bits;
}

// The low byte holds on/off states and the high part the smoke generators. Afterburner with
// generators 0 and 2 gives 0x01 | 0x02 | 0x500 = 0x503; bit 0x02 is set whenever some generator
// trails.
unsigned int WzAirplaneProperty::GetNetworkFlagWord(void) const
{
    unsigned int flags = 0;
    if (GetAfterBurner() == KXTRUE) {
        flags |= 0x01;
    }
    const unsigned int smoke = GetTrailingSmokeBits();
    if (smoke != 0) {
        flags |= 0x02 | (smoke << 8);
    }
    if (IsTrailingVapor() == KXTRUE) {
        flags |= 0x04;
    }
    if (IsFiringGun() == KXTRUE) {
        flags |= 0x08;
    }
    // The four light bits match those in the flight record's control16, but 0x04 and 0x08 mean
    // other things there, so the two words are not interchangeable.
    flags |= (cockpit.beaconLight == KXTRUE ? 0x10u : 0u) | (cockpit.navLight == KXTRUE ? 0x20u : 0u);
    flags |= (cockpit.strobeLight == KXTRUE ? 0x40u : 0u) | (cockpit.landingLight == KXTRUE ? 0x80u : 0u);
    return flags;
}

// Writes one of two layouts behind a common header of command, time and object key, and returns
// the payload length or 0. The buffer must hold netStatePayloadSize bytes. A compact request that
// does not fit is turned down before anything is written, so the same buffer can be used again for
// the long form.
int WzAirplaneProperty::NetworkEncode(unsigned char *buf, int objectKey, const double &senderTime, KXBOOL compact) const
{
    const unsigned int flags = GetNetworkFlagWord();
    const double g = GetG();
    const int numAim9 = GetNumWeapon(WZWEAPON_AIM9), numAgm65 = GetNumWeapon(WZWEAPON_AGM65);
    const int numB500 = GetNumWeapon(WZWEAPON_B500), numRocket = GetNumWeapon(WZWEAPON_RKT);
    const long long pitchCode = WzAngleCode(flight.pitchRate), yawCode = WzAngleCode(flight.yawRate), rollCode = WzAngleCode(flight.rollRate);
    // The wide clamp keeps an extreme load factor convertible while leaving it far outside the
    // compact limit, so the test below still catches it.
    const long long g10 = WzClampToField(g * 10.0, -1000000, 1000000);
    // Refuses instead of clamping, because a cut count or rate would reach the peer as a wrong
    // value. At 12.8 g the code is 128, one more than allowed, and the compact form is refused.
    // Roll rate is left out of the test on purpose of layout: it is clamped when written.
    if (compact == KXTRUE && (numAim9 > 255 || numAgm65 > 255 || numB500 > 255 || numRocket > 255 || pitchCode < -32767 || 32767 < pitchCode ||
                              yawCode < -32767 || 32767 < yawCode || g10 < -127 || 127 < g10 || damageTolerance > 255)) {
        return 0;  // beyond what the compact form holds
    }

    KxPacketWriter out(buf, netStatePayloadSize);
    out.Put32(11);
    out.PutFloat(WzToFloatField(senderTime));
    out.Put32((unsigned int)objectKey);

    if (compact == KXTRUE) {
        // Picks between two compact layouts: version 4 has two extra bytes for thrust vector,
        // reverser and bomb bay door, version 5 omits them when all three are zero. The version
        // number is what tells the layouts apart, so it must follow the same flag as the bytes
        // near the end.
        const bool thrustBytes = (int)WzClampToField(flight.thrustVector * 255.0, 0, 255) != 0 ||
                                 (int)WzClampToField(flight.thrustReverser * 255.0, 0, 255) != 0 ||
                                 (int)WzClampToField(flight.bombBayDoor * 255.0, 0, 255) != 0;
        out.Put16(thrustBytes ? 4 : 5);  // version
        PutPlaceAndMotion(out, position, attitude, flight.velocity);
        out.Put16((int)pitchCode);
        out.Put16((int)yawCode);
        out.Put16((int)ClampInt(rollCode, -32767, 32767));
        out.Put16((int)WzClampToField(weapons.smokeOil, -32768, 32767));
        // Fuel goes as a 32-bit integer and payload as a 16-bit one here, whereas the long form
        // sends both as floats.
        out.Put32((unsigned int)(int)WzClampToField(flight.fuel, -2147483647LL - 1, 2147483647LL));
        out.Put16((int)WzClampToField(flight.payload, -32768, 32767));
        out.Put8((int)flight.flightState);
        out.Put8(Scaled(flight.vgw, 255.0, 0, 255));
        // Two values share a byte with four bits each, in steps of 1/15: spoiler fully out and
        // gear up gives 15 << 4 | 0 = 240.
        out.Put8((Scaled(flight.spoiler, 15.0, 0, 15) << 4) | Scaled(flight.landingGear, 15.0, 0, 15));
        // The brake is sent as all or nothing, switching at 0.5; the flight record keeps its
        // intermediate values.
        out.Put8((Scaled(flight.flap, 15.0, 0, 15) << 4) | (flight.brake >= 0.5 ? 15 : 0));
        out.Put16(flags);
        out.Put16((int)ClampInt(weapons.gunRounds, -32768, 32767));
        out.Put16(numRocket);
        out.Put8(numAim9);
        out.Put8(numAgm65);
        out.Put8(numB500);
        out.Put8((int)ClampInt(damageTolerance, 0, 255));
        // Fits a signed byte because the check at the top has already turned away anything outside
        // -127..127.
        out.Put8((int)g10);
        out.Put8(Scaled(flight.throttle, 99.0, 0, 99));
        out.Put8(Scaled(controlElevator, 99.0, -99, 99));
        out.Put8(Scaled(controlAileron, 99.0, -99, 99));
        out.Put8(GetRudderCode());
        out.Put8(Scaled(controlElevatorTrim, 99.0, -99, 99));
        if (thrustBytes) {
            out.Put8((Scaled(flight.thrustVector, 15.0, 0, 15) << 4) | Scaled(flight.thrustReverser, 15.0, 0, 15));
            out.Put8(Scaled(flight.bombBayDoor, 15.0, 0, 15) << 4);
        }
        out.Put8(0);
    } else {
        // The order and width of these writes are the format itself, so moving or resizing one
        // shifts everything after it.
        out.Put16(3);  // version
        out.Put16(0);
        PutPlaceAndMotion(out, position, attitude, flight.velocity);
        out.Put16((int)pitchCode);
        out.Put16((int)yawCode);
        out.Put16((int)rollCode);
        // Hundredths of a g, so 1 g is 100; the compact form has only tenths.
        out.Put16((int)WzClampToField(g * 100.0, -32768, 32767));
        out.Put16((int)ClampInt(weapons.gunRounds, -32768, 32767));
        out.Put16((int)ClampInt(numAim9, -32768, 32767));
        out.Put16((int)ClampInt(numAgm65, -32768, 32767));
        out.Put16((int)ClampInt(numB500, -32768, 32767));
        out.Put16((int)WzClampToField(weapons.smokeOil, -32768, 32767));
        out.PutFloat(WzToFloatField(flight.fuel));
        out.PutFloat(WzToFloatField(flight.payload));
        out.Put16((int)ClampInt(damageTolerance, -32768, 32767));
        out.Put8((int)flight.flightState);
        out.Put8(Scaled(flight.vgw, 255.0, 0, 255));
        out.Put8(Scaled(flight.spoiler, 255.0, 0, 255));
        out.Put8(Scaled(flight.landingGear, 255.0, 0, 255));
        out.Put8(Scaled(flight.flap, 255.0, 0, 255));
        out.Put8(flight.brake >= 0.5 ? 255 : 0);
        out.Put16(flags);
        out.Put8(Scaled(flight.throttle, 99.0, 0, 99));
        out.Put8(Scaled(controlElevator, 99.0, -99, 99));
        out.Put8(Scaled(controlAileron, 99.0, -99, 99));
        out.Put8(GetRudderCode());
        out.Put8(Scaled(controlElevatorTrim, 99.0, -99, 99));
        out.Put16((int)ClampInt(numRocket, -32768, 32767));
        // The same three rates already went out as angle codes; here they follow as floats in the
        // unit the airplane holds them in.
        out.PutFloat(WzToFloatField(flight.pitchRate));
        out.PutFloat(WzToFloatField(flight.yawRate));
        out.PutFloat(WzToFloatField(flight.rollRate));
        out.Put8(Scaled(flight.thrustVector, 255.0, 0, 255));
        out.Put8(Scaled(flight.thrustReverser, 255.0, 0, 255));
        out.Put8(Scaled(flight.bombBayDoor, 255.0, 0, 255));
        out.Put8(0);
    }
    // An overflowing writer also gives 0, so a caller sees one failure value for both a refused
    // compact form and a payload that did not fit. In the overflow case the buffer may be partly
    // filled.
    return out.Overflowed() ? 0 : (int)out.GetLength();
}

// Packs the present state into one sample for ReadbackFlightRecord to unpack. Velocity and
// rotation rates are not stored, which is why the readback takes them as arguments. Scales must
// stay equal on both sides: 255 for control1 and 99 for the levers in control2.
void WzAirplaneProperty::WriteFlightRecord(WzFlightRecord &sample) const
{
    sample.x = position.x;
    sample.y = position.y;
    sample.z = position.z;
    sample.h = (float)attitude.h();
    sample.p = (float)attitude.p();
    sample.b = (float)attitude.b();
    // The felt load includes the ground's support, so a parked airplane records 1 g and not the
    // near zero that GetG would give.
    sample.g = (float)GetFeltG();
    sample.state = (uint8_t)flight.flightState;
    sample.control1[0] = (uint8_t)Scaled(flight.vgw, 255.0, 0, 255);
    sample.control1[1] = (uint8_t)Scaled(flight.spoiler, 255.0, 0, 255);
    sample.control1[2] = (uint8_t)Scaled(flight.landingGear, 255.0, 0, 255);
    sample.control1[3] = (uint8_t)Scaled(flight.flap, 255.0, 0, 255);
    sample.control1[4] = (uint8_t)Scaled(flight.brake, 255.0, 0, 255);
    sample.control1[5] = (uint8_t)GetTrailingSmokeBits();
    sample.control1[6] = IsTrailingVapor() == KXTRUE ? 1 : 0;
    unsigned int flags = 0;
    flags |= (flight.afterburner == KXTRUE ? 0x01u : 0u) | (cockpit.vectorMarker == KXTRUE ? 0x04u : 0u) | (ground.outOfRunway == KXTRUE ? 0x08u : 0u);
    flags |= (cockpit.beaconLight == KXTRUE ? 0x10u : 0u) | (cockpit.navLight == KXTRUE ? 0x20u : 0u);
    flags |= (cockpit.strobeLight == KXTRUE ? 0x40u : 0u) | (cockpit.landingLight == KXTRUE ? 0x80u : 0u);
    sample.control16 = (uint16_t)flags;
    sample.control2[0] = (uint8_t)(damageTolerance & 0xff);
    sample.control2[1] = (uint8_t)Scaled(flight.throttle, 99.0, 0, 99);
    // Going through int8_t keeps the sign in an unsigned byte: -99 is stored as 157, and the
    // readback casts it back to int8_t before dividing by 99.
    sample.control2[2] = (uint8_t)(int8_t)Scaled(controlElevator, 99.0, -99, 99);
    sample.control2[3] = (uint8_t)(int8_t)Scaled(controlAileron, 99.0, -99, 99);
    sample.control2[4] = (uint8_t)(int8_t)GetRudderCode();
    sample.control2[5] = (uint8_t)(int8_t)Scaled(controlElevatorTrim, 99.0, -99, 99);
    // Taken from the control and not from flight.thrustVector; the readback sets both from this
    // one value.
    sample.control2[6] = (uint8_t)Scaled(controlThrustVector, 99.0, 0, 99);
    sample.control2[7] = (uint8_t)Scaled(flight.bombBayDoor, 99.0, 0, 99);
    sample.control2[8] = (uint8_t)Scaled(flight.thrustReverser, 99.0, 0, 99);

    WriteTurretRecord(sample.turret);
}

// Puts the airplane into the recorded state for one replay step. The order matters: the previous
// values are saved first, wheel travel needs the old pose, and force, velocity and the flow angles
// need the new one.
void WzAirplaneProperty::ReadbackFlightRecord(const WzFlightRecord &sample, const double &dt, const double &replaySpeed, const KxAtt3 &rotationSpeed,
                                              const KxVec3 &force, const KxVec3 &velocityDirection)
{
    flight.prevFlightState = flight.flightState;
    flight.prevPosition = position;
    flight.prevAttitude = attitude;
    flight.prevVelocity = flight.velocity;

    const KxVec3 samplePosition(sample.x, sample.y, sample.z);
    // A state byte above WZOVERRUN names no known state and is read as WZDEAD, so no invalid enum
    // value gets in.
    const WZFLIGHTSTATE sampleState = (sample.state <= (uint8_t)WZOVERRUN) ? (WZFLIGHTSTATE)sample.state : WZDEAD;
    // Rolls the wheels by the distance moved along the body's z axis, seen in the old attitude, so
    // this must come before the pose is replaced. Moving 0.5 m on a 0.25 m tire turns them by -2
    // radians. The radius test prevents a division by zero.
    if (sampleState == WZGROUND && tireRadius > KxTolerance) {
        KxVec3 moved;
        attitude.MulInverse(moved, samplePosition - position);
        flight.wheelAngle -= moved.z / tireRadius;
    }

    position = samplePosition;
    attitude.Set(sample.h, sample.p, sample.b);
    RemakeMatrix();
    SetFlightState(sampleState, WZDIEDOF_NULL);

    flight.vgw = sample.control1[0] / 255.0;
    flight.spoiler = sample.control1[1] / 255.0;
    flight.landingGear = sample.control1[2] / 255.0;
    flight.flap = sample.control1[3] / 255.0;
    flight.brake = sample.control1[4] / 255.0;
    damageTolerance = sample.control2[0];
    const unsigned int flags = sample.control16;
    flight.afterburner = (flags & 0x01) ? KXTRUE : KXFALSE;
    cockpit.vectorMarker = (flags & 0x04) ? KXTRUE : KXFALSE;
    ground.outOfRunway = (flags & 0x08) ? KXTRUE : KXFALSE;
    cockpit.beaconLight = (flags & 0x10) ? KXTRUE : KXFALSE;
    cockpit.navLight = (flags & 0x20) ? KXTRUE : KXFALSE;
    cockpit.strobeLight = (flags & 0x40) ? KXTRUE : KXFALSE;
    cockpit.landingLight = (flags & 0x80) ? KXTRUE : KXFALSE;

    // The load the sample's load factor tells, along the body's up axis, so that GetG reads
    // it back as the flight had it; a sample without one takes the force given.
    flight.totalWeight = GetTotalWeight();
    // A NaN load factor fails this comparison too and so takes the given force.
    if (sample.g <= 9999.0f) {
        attitude.Mul(flight.force, KxVec3(0.0, sample.g * 9.807 * flight.totalWeight, 0.0));
    } else {
        flight.force = force;
    }

    KxVec3 direction = velocityDirection;
    // With no usable direction, as when the airplane stands still, the nose direction is taken.
    // The vector is not normalized, so the resulting speed equals replaySpeed only for a direction
    // of unit length.
    if (direction.GetLength() < KxTolerance) {
        direction = attitude.GetForwardVector();
    }
    SetVelocity(direction * replaySpeed);

    KxVec3 body;
    attitude.MulInverse(body, flight.velocity);
    // The limit is on the squared speed, about 0.29 m/s, below which the angles would swing on
    // noise. A body velocity of (0, -10, 100) gives an angle of attack of atan2(10, 100), about
    // 0.1 radian.
    if (body.GetSquareLength() >= 0.083) {
        flight.aoa = atan2(-body.y, body.z);
        flight.ssa = atan2(body.x, body.z);
    } else {
        flight.aoa = 0.0;
        flight.ssa = 0.0;
    }

    // Uses the throttle left by the preceding sample, as the new one is set further down. The last
    // term is added per call whatever dt is: with dt 0.02 and throttle 0.9 the turn is 0.126 +
    // 0.063 radian.
    flight.propellerAngle += 2.0 * M_PI * dt * (0.1 + flight.throttle) + 0.06283185307179587;

    flight.yawRate = rotationSpeed.h();
    flight.pitchRate = rotationSpeed.p();
    flight.rollRate = rotationSpeed.b();
    flight.throttle = controlThrottle = sample.control2[1] / 99.0;
    controlElevator = (int8_t)sample.control2[2] / 99.0;
    controlAileron = (int8_t)sample.control2[3] / 99.0;
    rudderUser = (int8_t)sample.control2[4] / 99.0;
    rudderCoordinator = 0.0;
    controlElevatorTrim = (int8_t)sample.control2[5] / 99.0;
    flight.thrustVector = controlThrustVector = sample.control2[6] / 99.0;
    flight.bombBayDoor = sample.control2[7] / 99.0;
    flight.thrustReverser = sample.control2[8] / 99.0;

    ReadbackTurretRecord(sample.turret);
}

// Applies a received state in two stages: systems and stores are copied as they come, then the
// motion is carried on to the local clock. Both arguments change: newest gets an adjusted local
// time and is then kept as lastApplied for the next call.
void WzAirplaneProperty::NetworkDecode(WzNetReceivedAirplaneState &lastApplied, WzNetReceivedAirplaneState &newest)
{
    const double tP = lastApplied.remoteTime, tN = newest.remoteTime;
    const double rP = lastApplied.localTime, rN = newest.localTime;
    const double ds = tN - tP, dr = rN - rP;
    // Local seconds passed per sender second, later used as the blend weight. States sent 0.1 s
    // apart and received 0.12 s apart give 1.2; equal sender times give 0 and avoid the division.
    const double h = (ds != 0.0) ? dr / ds : 0.0;

    if (tN > tP) {
        weapons.gunRounds = newest.gunBullet;
        const WZWEAPONTYPE lowered[] = {WZWEAPON_AIM9, WZWEAPON_AGM65, WZWEAPON_B500, WZWEAPON_RKT};
        const int received[] = {newest.numAim9, newest.numAgm65, newest.numB500, newest.numRocket};
        for (int i = 0; i < 4; ++i) {
            // Stores can only go down through the network: with 4 held, a received 6 changes
            // nothing and a received 3 sets 3. Negative counts become 0.
            if (received[i] < GetNumWeapon(lowered[i])) {
                SetNumWeapon(lowered[i], received[i] < 0 ? 0 : received[i]);
            }
        }
        weapons.smokeOil = newest.smokeOil;
        damageTolerance = newest.strength;
        flight.fuel = newest.fuel;
        flight.payload = newest.payload;
        const bool known = 0 <= newest.flightState && newest.flightState <= (int)WZOVERRUN;
        SetFlightState(known ? (WZFLIGHTSTATE)newest.flightState : WZDEAD, WZDIEDOF_NULL);
        // Control and actual position are set together, so that the two agree after the update.
        flight.vgw = controlVgw = newest.vgw;
        flight.spoiler = controlSpoiler = newest.spoiler;
        flight.landingGear = controlGear = newest.landingGear;
        flight.flap = controlFlap = newest.flap;
        flight.brake = controlBrake = newest.brake;
        flight.afterburner = (newest.flags & 0x01) ? KXTRUE : KXFALSE;
        SetFireGunButton(newest.firingGun != 0 ? KXTRUE : KXFALSE);
        if (newest.smokeGenerator != 0) {
            SetSmokeSelector(newest.smokeGenerator);
            SetSmokeButton(KXTRUE);
        } else {
            SetSmokeButton(KXFALSE);
        }
        cockpit.navLight = newest.navLight != 0 ? KXTRUE : KXFALSE;
        cockpit.beaconLight = newest.beacon != 0 ? KXTRUE : KXFALSE;
        cockpit.strobeLight = newest.strobe != 0 ? KXTRUE : KXFALSE;
        cockpit.landingLight = newest.landingLight != 0 ? KXTRUE : KXFALSE;
        flight.throttle = controlThrottle = newest.throttle;
        controlElevator = newest.elevator;
        controlAileron = newest.aileron;
        rudderUser = newest.rudder;
        rudderCoordinator = 0.0;
        controlElevatorTrim = newest.elevatorTrim;
        flight.thrustVector = controlThrustVector = newest.thrustVector;
        flight.thrustReverser = controlThrustReverser = newest.thrustReverser;
        flight.bombBayDoor = controlBombBayDoor = newest.bombBayDoor;
    }

    // An out-of-order or badly timed update moves nothing.
    if (tP >= 0.0 && ds <= 2.0 && (ds <= KxTolerance || dr <= KxTolerance || h < 0.2 || h >= 2.0)) {
        return;
    }

    const KxVec3 before = position;
    KxVec3 pos(newest.x, newest.y, newest.z);
    KxAtt3 att(newest.h, newest.p, newest.b);
    KxVec3 vel(newest.vx, newest.vy, newest.vz);
    KxVec3 rate(newest.pitchRate, newest.yawRate, newest.rollRate);
    // Weights 1 - h and h extend the line through both states: for x going from 100 to 110 with h
    // = 1.2, the result is -20 + 132 = 112, ahead of the newest position. An h below 1 stops short
    // of it.
    if (tP > KxTolerance && ds > KxTolerance && dr > KxTolerance && 0.2 <= h && h < 2.0 && dr <= 2.0) {
        const double k = 1.0 - h;
        pos = KxVec3(lastApplied.x, lastApplied.y, lastApplied.z) * k + pos * h;
        vel = KxVec3(lastApplied.vx, lastApplied.vy, lastApplied.vz) * k + vel * h;
        rate = KxVec3(lastApplied.pitchRate, lastApplied.yawRate, lastApplied.rollRate) * k + rate * h;
        const KxAtt3 lastAtt(lastApplied.h, lastApplied.p, lastApplied.b);
        // Blending direction vectors avoids the jump that averaging angles would make where
        // heading wraps around. If the two vectors form no attitude, the received one stays.
        const KxVec3 forward = lastAtt.GetForwardVector() * k + att.GetForwardVector() * h;
        const KxVec3 up = lastAtt.GetUpVector() * k + att.GetUpVector() * h;
        KxAtt3 blended = att;
        if (blended.SetTwoVector(forward, up) == KXOK) {
            att = blended;
        }
        // For 0.1 s sent and 0.12 s local this stores rP + 0.102, damping arrival jitter in the
        // next ratio. It must happen before newest is copied to lastApplied.
        newest.localTime = rP + 0.9 * ds + 0.1 * dr;  // the peer's clock follows the sender's
    }
    attitude = att;
    SetVelocity(vel);
    flight.pitchRate = rate.x;
    flight.yawRate = rate.y;
    flight.rollRate = rate.z;
    lastApplied = newest;

    // Attitude and velocity change at once, but the position stays put and its error is handed
    // over to be worked off in half a second, so the airplane does not jump.
    position = before;
    RemakeMatrix();
    AddNetCorrection(pos - before, 0.5);
}
