// The ground-state payload of network command 21 and the ground samples of the flight record.
//
// Payload, little-endian, floats in IEEE single precision:
//   0 u32 command 21 | 4 f32 sender's time | 8 u32 search key | 12 i16 damage tolerance
//   14 u16 version: 1 compact, 0 full
// Compact: 16 f32 x3 position | 28 i16 x3 heading, pitch, bank as angle codes
//   34 byte fire bits (1 AAA, 2 cannon) | 35 byte 0
//   and while moving: 36 i16 x3 velocity x 10 | 42 i16 yaw rate code (44 bytes, else 36)
// Full: 16 f32 x3 position | 28 f32 x3 heading, pitch, bank | 40 byte fire bits | 41 byte 0
//   and while moving: 42 f32 x3 velocity | 54 f32 yaw rate (58 bytes, else 42)
// An angle code is rad x 32768 / pi truncated, of which the low 16 bits travel (so -pi and
// +pi both go as -32768); a yaw rate code is limited to -32767 .. 32767.

#include <cmath>

#include "app/wzflightrecord.h"
#include "app/wzpacketfield.h"
#include "base/kxpacketreader.h"
#include "base/kxpacketwriter.h"
#include "base/kxprintf.h"
#include "base/kxtolerance.h"
#include "vehicle/wzaircraftcarrierproperty.h"
#include "vehicle/wzgroundproperty.h"

namespace {

enum { headerLength = 16, compactLength = 36, compactMovingLength = 44, fullLength = 42, fullMovingLength = 58 };

int ToByte(double v, double scale)
{
    return (int)WzClampToField(v * scale, 0, 255);
}

}  // namespace

int WzGroundProperty::NetworkEncode(unsigned char buf[], unsigned int searchKey, const double &time, KXBOOL compact) const
{
    const bool moving = velocity.GetLength() >= KxTolerance || fabs(rotation) > KxTolerance;
    const int fireBits = (firingAaa == KXTRUE ? 1 : 0) | (firingCannon == KXTRUE ? 2 : 0);

    KxPacketWriter out(buf, maxNetworkPayload);
    out.Put32(networkCommand);
    out.PutFloat(WzToFloatField(time));
    out.Put32(searchKey);
    out.Put16(WzClampToField(damageTolerance, -32768, 32767));
    out.Put16(compact == KXTRUE ? 1 : 0);
    out.PutFloat(WzToFloatField(position.x));
    out.PutFloat(WzToFloatField(position.y));
    out.PutFloat(WzToFloatField(position.z));
    if (compact == KXTRUE) {
        out.Put16(WzAngleCode(attitude.h()));
        out.Put16(WzAngleCode(attitude.p()));
        out.Put16(WzAngleCode(attitude.b()));
        out.Put8(fireBits);
        out.Put8(0);
        if (moving) {
            out.Put16(WzClampToField(velocity.x * 10.0, -32768, 32767));
            out.Put16(WzClampToField(velocity.y * 10.0, -32768, 32767));
            out.Put16(WzClampToField(velocity.z * 10.0, -32768, 32767));
            out.Put16(WzClampToField(rotation * 32768.0 / M_PI, -32767, 32767));
        }
    } else {
        out.PutFloat(WzToFloatField(attitude.h()));
        out.PutFloat(WzToFloatField(attitude.p()));
        out.PutFloat(WzToFloatField(attitude.b()));
        out.Put8(fireBits);
        out.Put8(0);
        if (moving) {
            out.PutFloat(WzToFloatField(velocity.x));
            out.PutFloat(WzToFloatField(velocity.y));
            out.PutFloat(WzToFloatField(velocity.z));
            out.PutFloat(WzToFloatField(rotation));
        }
    }
    return out.Overflowed() ? 0 : (int)out.GetLength();
}

KXRESULT WzGroundProperty::NetworkDecode(unsigned int length, const unsigned char buf[], double &lastPacketTime, double &lastReceiveTime,
                                         const double &currentTime)
{
    KxPacketReader in(buf, length);
    const uint32_t command = in.Get32();
    float f[11] = {};  // time, position, then the full form's angles, velocity and yaw rate
    int nFloat = 0;
    f[nFloat++] = in.GetFloat();
    in.Skip(4);  // the sender's search key, by which the caller found this object
    const int strength = in.GetSigned16();
    const bool compact = in.GetSigned16() == 1;
    if (in.ShortRead()) {
        KxErrOut("Ground state refused: payload of %u bytes, shorter than the %d of its header\n", buf == nullptr ? 0u : length, (int)headerLength);
        return KXERR;
    }
    if (command != networkCommand) {
        KxErrOut("Ground state refused: command %u instead of %d\n", command, (int)networkCommand);
        return KXERR;
    }

    int code[7] = {};  // the compact form's angle codes, then its velocity x 10 and yaw-rate code
    for (int i = 0; i < 3; ++i) {
        f[nFloat++] = in.GetFloat();
    }
    for (int i = 0; i < 3; ++i) {
        if (compact) {
            code[i] = in.GetSigned16();
        } else {
            f[nFloat++] = in.GetFloat();
        }
    }
    const int fireBits = (int)in.Get16();
    if (in.ShortRead()) {
        KxErrOut("Ground state refused: payload of %u bytes, shorter than the %d of its %s form\n", length, compact ? (int)compactLength : (int)fullLength,
                 compact ? "compact" : "full");
        return KXERR;
    }
    const bool withMotion = in.GetRemaining() >= (compact ? compactMovingLength - compactLength : fullMovingLength - fullLength);
    for (int i = 0; withMotion && i < 4; ++i) {
        if (compact) {
            code[3 + i] = in.GetSigned16();
        } else {
            f[nFloat++] = in.GetFloat();
        }
    }
    for (int i = 0; i < nFloat; ++i) {
        if (!std::isfinite(f[i])) {
            KxErrOut("Ground state refused: a number of the payload is not finite\n");
            return KXERR;
        }
    }

    const double t = f[0];
    if (lastPacketTime >= 0.0) {
        const double sent = t - lastPacketTime;
        if (!(sent > KxTolerance)) {
            return KXOK;  // not newer than the last one accepted
        }
        const double pace = (currentTime - lastReceiveTime) / sent;
        if (!(0.8 < pace && pace < 1.2)) {
            return KXOK;  // out of pace: dropped
        }
    }

    damageTolerance = strength;
    position = KxVec3(f[1], f[2], f[3]);
    if (compact) {
        attitude.Set(WzDecodeAngleCode(code[0]), WzDecodeAngleCode(code[1]), WzDecodeAngleCode(code[2]));
        if (withMotion) {
            velocity = KxVec3(code[3] / 10.0, code[4] / 10.0, code[5] / 10.0);
            rotation = WzDecodeAngleCode(code[6]);
        }
    } else {
        attitude.Set(f[4], f[5], f[6]);
        if (withMotion) {
            velocity = KxVec3(f[7], f[8], f[9]);
            rotation = f[10];
        }
    }
    if (!withMotion) {
        velocity = KxVec3(0.0, 0.0, 0.0);
        rotation = 0.0;
    }
    firingAaa = (fireBits & 1) != 0 ? KXTRUE : KXFALSE;
    firingCannon = (fireBits & 2) != 0 ? KXTRUE : KXFALSE;
    RemakeMatrix();

    lastPacketTime = t;
    lastReceiveTime = currentTime;
    return KXOK;
}

void WzGroundProperty::WriteRecord(WzGroundRecord &record) const
{
    record.x = position.x;
    record.y = position.y;
    record.z = position.z;
    record.h = (float)attitude.h();
    record.p = (float)attitude.p();
    record.b = (float)attitude.b();
    record.state = (uint8_t)gndState;
    record.strength = (uint8_t)(damageTolerance & 0xff);
    record.steering = (int8_t)WzClampToField(127.0 * steering, -128, 127);
    record.leftDoor = (uint8_t)ToByte(leftDoor, 255.0);
    record.rightDoor = (uint8_t)ToByte(rightDoor, 255.0);
    record.rearDoor = (uint8_t)ToByte(rearDoor, 255.0);
    record.brake = (uint8_t)ToByte(brake, 255.0);
    record.lights = lights;
    const KxAtt3 *aim[3] = {&aaaAim, &samAim, &cannonAim};
    float *to[3] = {record.aaaAim, record.samAim, record.cannonAim};
    for (int i = 0; i < 3; ++i) {
        to[i][0] = (float)aim[i]->h();
        to[i][1] = (float)aim[i]->p();
        to[i][2] = (float)aim[i]->b();
    }

    WriteTurretRecord(record.turret);
}

// A replayed carrier carries its cargo and ILS from the placement before the sample.
void WzGroundProperty::ReadbackRecord(const WzGroundRecord &record, const double &dt, const double &speed)
{
    const KxMatrix4x4 matrixBefore = matrix;
    if (wheelRadius > KxTolerance) {
        wheelAngle -= speed * dt / wheelRadius;
    }
    position = KxVec3(record.x, record.y, record.z);
    attitude.Set(record.h, record.p, record.b);
    RemakeMatrix();
    steering = record.steering / 128.0;
    leftDoor = record.leftDoor / 255.0;
    rightDoor = record.rightDoor / 255.0;
    rearDoor = record.rearDoor / 255.0;
    brake = record.brake / 255.0;
    lights = record.lights;
    gndState = (record.state == (uint8_t)WZGNDALIVE ? WZGNDALIVE : WZGNDDEAD);
    damageTolerance = record.strength;
    velocity = KxVec3(0.0, 0.0, speed);
    aaaAim.Set(record.aaaAim[0], record.aaaAim[1], record.aaaAim[2]);
    samAim.Set(record.samAim[0], record.samAim[1], record.samAim[2]);
    cannonAim.Set(record.cannonAim[0], record.cannonAim[1], record.cannonAim[2]);
    if (GetAircraftCarrierProperty() != nullptr) {
        GetAircraftCarrierProperty()->MoveCargoAndILS(matrix, matrixBefore, dt);
    }

    ReadbackTurretRecord(record.turret);
}
