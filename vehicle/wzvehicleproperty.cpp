#include "vehicle/wzvehicleproperty.h"

#include <cmath>

#include "base/kxtolerance.h"

namespace {

enum { turretHeaderSize = 12, turretRecordSize = 8, turretPayloadLimit = 239 };

void PutUnsigned32(unsigned char *buf, unsigned int v)
{
    buf[0] = (unsigned char)(v & 0xff);
    buf[1] = (unsigned char)((v >> 8) & 0xff);
    buf[2] = (unsigned char)((v >> 16) & 0xff);
    buf[3] = (unsigned char)((v >> 24) & 0xff);
}

void PutUnsigned16(unsigned char *buf, unsigned int v)
{
    buf[0] = (unsigned char)(v & 0xff);
    buf[1] = (unsigned char)((v >> 8) & 0xff);
}

unsigned int GetUnsigned32(const unsigned char *buf)
{
    return (unsigned int)buf[0] | ((unsigned int)buf[1] << 8) | ((unsigned int)buf[2] << 16) | ((unsigned int)buf[3] << 24);
}

unsigned int GetUnsigned16(const unsigned char *buf)
{
    return (unsigned int)buf[0] | ((unsigned int)buf[1] << 8);
}

// An angle as rad × 32768/π truncated, of which the low 16 bits travel. Folding by 65536
// first keeps those bits and keeps a wild angle from overflowing the conversion.
unsigned int AngleCode(double angle)
{
    const double code = angle * 32768.0 / M_PI;
    if (!std::isfinite(code)) {
        return 0;
    }
    return (unsigned int)(long long)std::fmod(code, 65536.0) & 0xffff;
}

double DecodeAngle(unsigned int code)
{
    return (double)(short)(unsigned short)code * M_PI / 32768.0;
}

}  // namespace

WzVehicleProperty::WzVehicleProperty()
{
    InitializeState();
    InitializeCharacteristic();
}

WzVehicleProperty::~WzVehicleProperty() = default;

void WzVehicleProperty::InitializeCharacteristic(void)
{
    identifier.Set("");
    substIdName.Set("");
    outsideRadius = 10.0;
    cockpitPosition = KxVec3(0.0, 2.0, 5.0);
    lookAtOffset = KxVec3(0.0, 0.0, 0.0);
    defaultZoom = 1.0;
    additionalView.CleanUp();
    turretProp.CleanUp();
    hasAntiAirTurret = KXFALSE;
    hasAntiGroundTurret = KXFALSE;
    hasPilotControlledTurret = KXFALSE;
    hasGunnerControlledTurret = KXFALSE;
    isRacingCheckPoint = KXFALSE;
}

void WzVehicleProperty::InitializeState(void)
{
    position = KxVec3(0.0, 0.0, 0.0);
    attitude = KxAtt3(0.0, 0.0, 0.0);
    matrix = KxMatrix4x4();
    inverseMatrix = KxMatrix4x4();
    for (WzRotatingTurretState &state : turretState) {
        state.Initialize();
    }
    savedTurretState.CleanUp();
    gunnerFirePermission = KXTRUE;
    damageTolerance = 10;
    onThisCarrier = nullptr;
}

const WzAdditionalViewpoint *WzVehicleProperty::GetAdditionalView(int index) const
{
    return (index >= 0 && index < additionalView.GetN()) ? &additionalView[index] : nullptr;
}

void WzVehicleProperty::RemakeMatrix(void)
{
    matrix = KxMatrix4x4();
    matrix.Translate(position);
    matrix.Rotate(attitude);
    inverseMatrix = KxMatrix4x4();
    inverseMatrix.MultiplyInverse(position, attitude);
}

void WzVehicleProperty::SetNumTurret(int n)
{
    turretProp.Alloc(n, KXFALSE);
    turretState.Alloc(n, KXFALSE);
    for (int i = 0; i < n; ++i) {
        turretProp[i].Initialize();
        turretState[i].Initialize();
    }
}

void WzVehicleProperty::MoveTurretGunner(const double &dt, const WzSimulationLookup &sim, WZIFF ownSide, long nAir, const WzExistence *const *air, long nGnd,
                                         const WzExistence *const *gnd)
{
    for (long i = 0; i < turretProp.GetN(); ++i) {
        if (turretProp[i].controlledBy == WzRotatingTurretProperty::CONTROLLED_BY_GUNNER) {
            turretState[i].MoveGunner(turretProp[i], dt, sim, ownSide, nAir, air, nGnd, gnd, gunnerFirePermission, inverseMatrix);
        }
    }
}

double WzVehicleProperty::GetMaxRotatinTurretRange(void) const
{
    double range = 0.0;
    for (const WzRotatingTurretProperty &prop : turretProp) {
        range = (prop.range > range ? prop.range : range);
    }
    return range;
}

int WzVehicleProperty::GetNumPilotControlledTurretBullet(void) const
{
    int sum = 0;
    for (long i = 0; i < turretProp.GetN(); ++i) {
        if (turretProp[i].controlledBy == WzRotatingTurretProperty::CONTROLLED_BY_PILOT) {
            sum += turretState[i].numBullet;
        }
    }
    return sum;
}

int WzVehicleProperty::GetMaxNumPilotControlledTurretBullet(void) const
{
    int sum = 0;
    for (const WzRotatingTurretProperty &prop : turretProp) {
        if (prop.controlledBy == WzRotatingTurretProperty::CONTROLLED_BY_PILOT) {
            sum += prop.maxNumBullet;
        }
    }
    return sum;
}

KXBOOL WzVehicleProperty::IsFiringPilotControlledTurret(void) const
{
    for (long i = 0; i < turretProp.GetN(); ++i) {
        if (turretProp[i].controlledBy == WzRotatingTurretProperty::CONTROLLED_BY_PILOT && turretState[i].numBullet > 0 &&
            (turretState[i].flags & WzRotatingTurretState::FLAG_FIRING) != 0) {
            return KXTRUE;
        }
    }
    return KXFALSE;
}

void WzVehicleProperty::SetPilotControlledTurretHeading(const double &h)
{
    for (long i = 0; i < turretProp.GetN(); ++i) {
        const WzRotatingTurretProperty &prop = turretProp[i];
        if (prop.controlledBy == WzRotatingTurretProperty::CONTROLLED_BY_PILOT) {
            const double aim = prop.headingNeutral + h;
            turretState[i].aimHeading = (aim < prop.headingMin ? prop.headingMin : (aim < prop.headingMax ? aim : prop.headingMax));
        }
    }
}

void WzVehicleProperty::SetPilotControlledTurretPitch(const double &p)
{
    for (long i = 0; i < turretProp.GetN(); ++i) {
        const WzRotatingTurretProperty &prop = turretProp[i];
        if (prop.controlledBy == WzRotatingTurretProperty::CONTROLLED_BY_PILOT) {
            const double aim = prop.pitchNeutral + p;
            turretState[i].aimPitch = (aim < prop.pitchMin ? prop.pitchMin : (aim < prop.pitchMax ? aim : prop.pitchMax));
        }
    }
}

KXBOOL WzVehicleProperty::TurretStateChanged(void) const
{
    if (turretState.GetN() != savedTurretState.GetN()) {
        return KXTRUE;
    }
    for (long i = 0; i < turretState.GetN(); ++i) {
        const WzRotatingTurretState &now = turretState[i];
        const WzRotatingTurretStateSave &sent = savedTurretState[i];
        if (now.flags != sent.flags || fabs(now.heading - sent.heading) > KxTolerance || fabs(now.pitch - sent.pitch) > KxTolerance) {
            return KXTRUE;
        }
    }
    return KXFALSE;
}

void WzVehicleProperty::SaveTurretState(void) const
{
    savedTurretState.Alloc(turretState.GetN(), KXFALSE);
    for (long i = 0; i < turretState.GetN(); ++i) {
        savedTurretState[i].flags = turretState[i].flags;
        savedTurretState[i].heading = turretState[i].heading;
        savedTurretState[i].pitch = turretState[i].pitch;
    }
}

int WzVehicleProperty::EncodeTurretState(unsigned char *buf, int objectKey, int command) const
{
    if (turretState.GetN() == 0) {
        return 0;
    }
    PutUnsigned32(buf, (unsigned int)command);
    PutUnsigned32(buf + 4, (unsigned int)objectKey);
    PutUnsigned16(buf + 8, 0);
    PutUnsigned16(buf + 10, 0);
    int length = turretHeaderSize;
    for (long k = 0; k < turretState.GetN() && length <= turretPayloadLimit; ++k) {
        const WzRotatingTurretState &state = turretState[k];
        PutUnsigned32(buf + length, state.flags);
        PutUnsigned16(buf + length + 4, AngleCode(state.heading));
        PutUnsigned16(buf + length + 6, AngleCode(state.pitch));
        length += turretRecordSize;
    }
    return length;
}

KXRESULT WzVehicleProperty::DecodeTurretState(const unsigned char *buf, unsigned int length)
{
    if (length <= turretHeaderSize || GetUnsigned16(buf + 8) != 0 || turretState.GetN() == 0) {
        return KXOK;
    }
    for (long k = 0; k < turretState.GetN() && turretHeaderSize + (k + 1) * turretRecordSize <= (long)length; ++k) {
        const unsigned char *record = buf + turretHeaderSize + k * turretRecordSize;
        WzRotatingTurretState &state = turretState[k];
        state.flags = GetUnsigned32(record);
        state.heading = state.aimHeading = DecodeAngle(GetUnsigned16(record + 4));
        state.pitch = state.aimPitch = DecodeAngle(GetUnsigned16(record + 6));
    }
    return KXOK;
}
