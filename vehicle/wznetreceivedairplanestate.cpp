// Reading an airplane-state payload (network command 11) into the received-state record.

#include "vehicle/wznetreceivedairplanestate.h"

#include <cmath>

#include "app/wzpacketfield.h"
#include "base/kxpacketreader.h"

namespace {

// The bytes each form's reader takes: the short forms to their control bytes, the full form
// to its last rate or thrust byte by version.
uint32_t NeededLength(unsigned int version)
{
    // These counts follow the reads in Decode: 72 bytes for version 5 and two more for the thrust
    // and bay door bytes of version 4. A field added there must be counted here. An unlisted
    // version needs 98.
    switch (version) {
    case 4:
        return 74;
    case 5:
        return 72;
    case 0:
        return 83;
    case 1:
        return 95;
    default:
        return 98;
    }
}

double Ratio(unsigned int v, double scale)
{
    return (double)v / scale;
}

double SignedRatio(unsigned int v)
{
    // The byte is read as signed: 99 gives 1.0 and 157, which is -99, gives -1.0.
    return (double)(signed char)(unsigned char)v / 99.0;
}

bool Finite(float v)
{
    return std::isfinite(v);
}

}  // namespace

// The record is reset before anything is read, so a field that a form does not carry has its
// default, such as thrustVector in version 5, whatever an earlier state held.
KXBOOL WzNetReceivedAirplaneState::Decode(const unsigned char *bytes, uint32_t length, double arrivalTime)
{
    *this = WzNetReceivedAirplaneState();
    KxPacketReader in(bytes, length);
    in.Skip(4);
    const float stamp = in.GetFloat();
    in.Skip(4);  // key
    const unsigned int version = in.Get16();
    // The version decides the length needed, so it is read before this test. No field has been
    // stored yet, and a refused payload leaves the defaults.
    if (length < NeededLength(version)) {
        return KXFALSE;
    }
    const bool compact = version == 4 || version == 5;
    // The full form has two more bytes here, so its position starts at byte 16 and that of the
    // short form at byte 14.
    if (!compact) {
        in.Skip(2);
    }
    localTime = arrivalTime;
    remoteTime = stamp;
    // Separate declarators run from left to right, which keeps the order of the payload; calls
    // within one argument list would not promise it.
    const float px = in.GetFloat(), py = in.GetFloat(), pz = in.GetFloat();
    x = px;
    y = py;
    z = pz;
    h = WzDecodeAngleCode(in.Get16());
    p = WzDecodeAngleCode(in.Get16());
    b = WzDecodeAngleCode(in.Get16());
    vx = in.GetSigned16() / 10.0;
    vy = in.GetSigned16() / 10.0;
    vz = in.GetSigned16() / 10.0;
    pitchRate = WzDecodeAngleCode(in.Get16());  // the rates in the encoder's order: pitch, heading, bank
    yawRate = WzDecodeAngleCode(in.Get16());
    rollRate = WzDecodeAngleCode(in.Get16());
    bool finite = Finite(stamp) && Finite(px) && Finite(py) && Finite(pz);
    if (compact) {
        smokeOil = in.GetSigned16();
        fuel = (double)(int32_t)in.Get32();
        payload = in.GetSigned16();
        flightState = (int)in.Get8();
        vgw = Ratio(in.Get8(), 255.0);
        // Two 4-bit ratios share a byte: 0xF8 gives spoiler 15/15 = 1 and landing gear 8/15, about
        // 0.53.
        const unsigned int spoilerGear = in.Get8(), flapBrake = in.Get8();
        spoiler = Ratio(spoilerGear >> 4, 15.0);
        landingGear = Ratio(spoilerGear & 15, 15.0);
        flap = Ratio(flapBrake >> 4, 15.0);
        brake = Ratio(flapBrake & 15, 15.0);
        flags = (int)in.Get16();
        gunBullet = in.GetSigned16();
        numRocket = in.GetSigned16();
        numAim9 = (int)in.Get8();
        numAgm65 = (int)in.Get8();
        numB500 = (int)in.Get8();
        strength = (int)in.Get8();
        // Signed tenths, so 246 is -10 and gives -1.0; the full form sends hundredths in 16 bits.
        g = (signed char)(unsigned char)in.Get8() / 10.0;
        throttle = Ratio(in.Get8(), 99.0);
        elevator = SignedRatio(in.Get8());
        aileron = SignedRatio(in.Get8());
        rudder = SignedRatio(in.Get8());
        elevatorTrim = SignedRatio(in.Get8());
        if (version == 4) {
            const unsigned int vectorReverser = in.Get8(), bayDoor = in.Get8();
            thrustVector = Ratio(vectorReverser >> 4, 15.0);
            thrustReverser = Ratio(vectorReverser & 15, 15.0);
            bombBayDoor = Ratio(bayDoor >> 4, 15.0);
        }
    } else {
        g = in.GetSigned16() / 100.0;
        gunBullet = in.GetSigned16();
        numAim9 = in.GetSigned16();
        numAgm65 = in.GetSigned16();
        numB500 = in.GetSigned16();
        smokeOil = in.GetSigned16();
        const float fuelKg = in.GetFloat(), payloadKg = in.GetFloat();
        finite = finite && Finite(fuelKg) && Finite(payloadKg);
        fuel = fuelKg;
        payload = payloadKg;
        strength = in.GetSigned16();
        flightState = (int)in.Get8();
        vgw = Ratio(in.Get8(), 255.0);
        spoiler = Ratio(in.Get8(), 255.0);
        landingGear = Ratio(in.Get8(), 255.0);
        flap = Ratio(in.Get8(), 255.0);
        brake = Ratio(in.Get8(), 255.0);
        flags = (int)in.Get16();
        throttle = Ratio(in.Get8(), 99.0);
        elevator = SignedRatio(in.Get8());
        aileron = SignedRatio(in.Get8());
        rudder = SignedRatio(in.Get8());
        elevatorTrim = SignedRatio(in.Get8());
        numRocket = in.GetSigned16();
        // The float rates replace the coded ones read above. Version 0 and those from 0x8000 up
        // end before them and keep the coded rates.
        if ((version >> 8) < 128 && version != 0) {
            const float pr = in.GetFloat(), yr = in.GetFloat(), rr = in.GetFloat();
            finite = finite && Finite(yr) && Finite(pr) && Finite(rr);
            yawRate = yr;
            pitchRate = pr;
            rollRate = rr;
            if (version != 1) {
                thrustVector = Ratio(in.Get8(), 255.0);
                thrustReverser = Ratio(in.Get8(), 255.0);
                bombBayDoor = Ratio(in.Get8(), 255.0);
            }
        }
    }
    afterburner = (flags & 0x01) != 0 ? 1 : 0;
    firingGun = (flags & 0x08) != 0 ? 1 : 0;
    if ((flags & 0x02) != 0) {
        // The high byte is a mask of generators: 0x0502 sets bits 0 and 2. With smoke on and no
        // mask given, as in 0x0002, the value 255 sets all eight bits.
        smokeGenerator = (unsigned char)(flags >> 8) != 0 ? (unsigned char)(flags >> 8) : 255;
    }
    beacon = (flags & 0x10) != 0 ? 1 : 0;
    navLight = (flags & 0x20) != 0 ? 1 : 0;
    strobe = (flags & 0x40) != 0 ? 1 : 0;
    landingLight = (flags & 0x80) != 0 ? 1 : 0;
    if (!finite) {
        *this = WzNetReceivedAirplaneState();
        // Values were stored while reading, so the record is reset before refusing; otherwise an
        // infinite position could stay behind with a time stamp that looks received.
        return KXFALSE;
    }
    return KXTRUE;
}
