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
#include "base/kxlittleendian.h"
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

    KxPutLe32(buf, networkCommand);
    KxPutLeFloat(buf + 4, WzToFloatField(time));
    KxPutLe32(buf + 8, searchKey);
    KxPutLe16(buf + 12, WzClampToField(damageTolerance, -32768, 32767));
    KxPutLe16(buf + 14, compact == KXTRUE ? 1 : 0);
    KxPutLeFloat(buf + 16, WzToFloatField(position.x));
    KxPutLeFloat(buf + 20, WzToFloatField(position.y));
    KxPutLeFloat(buf + 24, WzToFloatField(position.z));

    if (compact == KXTRUE) {
        KxPutLe16(buf + 28, WzAngleCode(attitude.h()));
        KxPutLe16(buf + 30, WzAngleCode(attitude.p()));
        KxPutLe16(buf + 32, WzAngleCode(attitude.b()));
        buf[34] = (unsigned char)fireBits;
        buf[35] = 0;
        if (!moving) {
            return compactLength;
        }
        KxPutLe16(buf + 36, WzClampToField(velocity.x * 10.0, -32768, 32767));
        KxPutLe16(buf + 38, WzClampToField(velocity.y * 10.0, -32768, 32767));
        KxPutLe16(buf + 40, WzClampToField(velocity.z * 10.0, -32768, 32767));
        KxPutLe16(buf + 42, WzClampToField(rotation * 32768.0 / M_PI, -32767, 32767));
        return compactMovingLength;
    }

    KxPutLeFloat(buf + 28, WzToFloatField(attitude.h()));
    KxPutLeFloat(buf + 32, WzToFloatField(attitude.p()));
    KxPutLeFloat(buf + 36, WzToFloatField(attitude.b()));
    buf[40] = (unsigned char)fireBits;
    buf[41] = 0;
    if (!moving) {
        return fullLength;
    }
    KxPutLeFloat(buf + 42, WzToFloatField(velocity.x));
    KxPutLeFloat(buf + 46, WzToFloatField(velocity.y));
    KxPutLeFloat(buf + 50, WzToFloatField(velocity.z));
    KxPutLeFloat(buf + 54, WzToFloatField(rotation));
    return fullMovingLength;
}

KXRESULT WzGroundProperty::NetworkDecode(unsigned int length, const unsigned char buf[], double &lastPacketTime, double &lastReceiveTime,
                                         const double &currentTime)
{
    if (buf == nullptr || length < headerLength) {
        KxErrOut("Ground state refused: payload of %u bytes, shorter than the %d of its header\n", buf == nullptr ? 0u : length, (int)headerLength);
        return KXERR;
    }
    if (KxGetLe32(buf) != networkCommand) {
        KxErrOut("Ground state refused: command %u instead of %d\n", KxGetLe32(buf), (int)networkCommand);
        return KXERR;
    }
    const bool compact = KxGetLeSigned16(buf + 14) == 1;
    const unsigned int need = compact ? compactLength : fullLength;
    if (length < need) {
        KxErrOut("Ground state refused: payload of %u bytes, shorter than the %u of its %s form\n", length, need, compact ? "compact" : "full");
        return KXERR;
    }
    const bool withMotion = length >= (compact ? (unsigned int)compactMovingLength : (unsigned int)fullMovingLength);

    float f[11] = {};  // time, position, then the full form's angles, velocity and yaw rate
    int nFloat = 4;
    f[0] = KxGetLeFloat(buf + 4);
    for (int i = 0; i < 3; ++i) {
        f[1 + i] = KxGetLeFloat(buf + 16 + 4 * i);
    }
    if (!compact) {
        for (int i = 0; i < 3; ++i) {
            f[4 + i] = KxGetLeFloat(buf + 28 + 4 * i);
        }
        nFloat = 7;
        if (withMotion) {
            for (int i = 0; i < 4; ++i) {
                f[7 + i] = KxGetLeFloat(buf + 42 + 4 * i);
            }
            nFloat = 11;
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

    damageTolerance = KxGetLeSigned16(buf + 12);
    position = KxVec3(f[1], f[2], f[3]);
    int fireBits = 0;
    if (compact) {
        attitude.Set(WzDecodeAngleCode(KxGetLeSigned16(buf + 28)), WzDecodeAngleCode(KxGetLeSigned16(buf + 30)), WzDecodeAngleCode(KxGetLeSigned16(buf + 32)));
        fireBits = buf[34] | (buf[35] << 8);
        if (withMotion) {
            velocity = KxVec3(KxGetLeSigned16(buf + 36) / 10.0, KxGetLeSigned16(buf + 38) / 10.0, KxGetLeSigned16(buf + 40) / 10.0);
            rotation = WzDecodeAngleCode(KxGetLeSigned16(buf + 42));
        }
    } else {
        attitude.Set(f[4], f[5], f[6]);
        fireBits = buf[40] | (buf[41] << 8);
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
