// The airplane's cockpit, controls, controllers, handling characteristics and the smaller
// pieces of its flight state.

#include <cmath>

#include "base/kxtolerance.h"
#include "vehicle/wzairplaneproperty.h"

// Returns a reference, so the empty name for a bad kind or variant has to be static to outlive the
// call.
const KxWString &WzAirplaneProperty::GetWeaponShapeFile(int kind, int staticOrFlying) const
{
    static const KxWString none;
    if (kind < 0 || kind >= numWeaponShapeKind || (staticOrFlying != WEAPONSHAPE_STATIC && staticOrFlying != WEAPONSHAPE_FLYING)) {
        return none;
    }
    return weaponShape[staticOrFlying][kind];
}

// Turns the force into body axes and divides its up component by weight and gravity; 196140 on a
// weight of 10000 reads 2 g.
double WzAirplaneProperty::GetG(void) const
{
    if (flight.totalWeight <= 0.0 || std::isfinite(flight.totalWeight) != true) {
        return 0.0;  // no step has weighed the airplane yet
    }
    KxVec3 body;
    // The last argument 0.0 treats the force as a direction, leaving the airplane's position out.
    inverseMatrix.Mul(body, flight.force, 0.0);
    return body.y / flight.totalWeight / 9.807;
}

// Every force but gravity, and on the ground the ground's support of what the wings and the
// engines do not carry, so that an airplane at rest reads 1 g.
double WzAirplaneProperty::GetFeltG(void) const
{
    const double gravity = 9.807;  // m/s^2
    if (flight.totalWeight <= 0.0 || std::isfinite(flight.totalWeight) != true) {
        return 0.0;  // no step has weighed the airplane yet
    }
    KxVec3 felt = flight.force;
    if (IsOnGround() == KXTRUE) {
        const KxVec3 &n = ground.groundNormal;
        // The support is what remains of gravity along the ground normal. With a weight of 10000
        // on level ground, gravity is 98070; wings carrying 40000 leave 58070 for the ground, and
        // the sum reads 1 g. A negative result means lift exceeds gravity, and the ground cannot
        // pull, so it is ignored.
        const double support = -(n * (flight.force + KxVec3(0.0, -gravity * flight.totalWeight, 0.0)));
        if (support > 0.0) {
            felt += n * support;
        }
    }
    KxVec3 body;
    inverseMatrix.Mul(body, felt, 0.0);
    return body.y / flight.totalWeight / gravity;
}

// Both limits are exclusive, so exactly 4 g leaves no vapor. It relies on GetG, without ground
// support.
KXBOOL WzAirplaneProperty::IsTrailingVapor(void) const
{
    const double g = GetG();
    return (g < -3.0 || g > 4.0) ? KXTRUE : KXFALSE;
}

void WzAirplaneProperty::GetVaporPosition(KxVec3 &pos) const
{
    if (isVgw == KXTRUE) {
        // vgw is 1 with the wing spread (first point) and 0 fully swept (second point)
        pos = vaporPosition[0] * flight.vgw + vaporPosition[1] * (1.0 - flight.vgw);
    } else {
        pos = vaporPosition[0];
    }
}

int WzAirplaneProperty::GetMaxNumTurretBullet(int turret) const
{
    return (turret >= 0 && turret < turretProp.GetN()) ? turretProp[turret].maxNumBullet : 0;
}

// The lowest index wins. Without such a turret pos is left untouched, so the return value must be
// checked.
KXBOOL WzAirplaneProperty::GetFirstPilotControlledTurretPosition(KxVec3 &pos) const
{
    for (long i = 0; i < turretProp.GetN(); ++i) {
        if (turretProp[i].controlledBy == WzRotatingTurretProperty::CONTROLLED_BY_PILOT) {
            matrix.Mul(pos, turretProp[i].position, 1.0);
            return KXTRUE;
        }
    }
    return KXFALSE;
}

// Needs both the turret's property and its state, hence the double bound. The aim goes from turret
// angles through the mounting attitude to the airplane's matrix, as a direction without
// translation.
KXBOOL WzAirplaneProperty::GetFirstPilotControlledTurretDirection(KxVec3 &dir) const
{
    for (long i = 0; i < turretProp.GetN() && i < turretState.GetN(); ++i) {
        if (turretProp[i].controlledBy == WzRotatingTurretProperty::CONTROLLED_BY_PILOT) {
            KxVec3 local = KxAtt3(turretState[i].heading, turretState[i].pitch, 0.0).GetForwardVector();
            turretProp[i].attitude.Mul(local, local);
            matrix.Mul(dir, local, 0.0);
            return KXTRUE;
        }
    }
    return KXFALSE;
}

KxVec3 WzAirplaneProperty::GetInstPanelPos(void) const
{
    if (instPanelPosGiven == KXTRUE) {
        return instPanelPos;
    }
    // Without a given panel position, a point 1.2 along z from the cockpit stands in.
    return cockpitPosition + KxVec3(0.0, 0.0, 1.2);
}

// Makes the live corrections add up to delta, the whole offset still to cover. With all three
// slots busy, the one with the most time left is reused.
void WzAirplaneProperty::AddNetCorrection(const KxVec3 &delta, const double &time)
{
    int slot = -1;
    for (int i = 0; i < 3 && slot < 0; ++i) {
        if (netCorrectionTime[i] <= KxTolerance) {
            slot = i;
        }
    }
    if (slot < 0) {
        slot = 0;
        for (int i = 1; i < 3; ++i) {
            if (netCorrectionTime[i] > netCorrectionTime[slot]) {
                slot = i;
            }
        }
    }
    // The slot must be emptied before the pending sum is taken, or its old remainder would be
    // counted. With delta 10 and 4 pending in other slots, 6 is stored.
    netCorrection[slot] = KxVec3(0.0, 0.0, 0.0);
    netCorrectionTime[slot] = 0.0;
    netCorrection[slot] = delta - GetPendingNetCorrection();
    netCorrectionTime[slot] = time;
}

void WzAirplaneProperty::ApplyNetCorrection(const double &dt)
{
    for (int i = 0; i < 3; ++i) {
        if (netCorrectionTime[i] <= KxTolerance) {
            continue;
        }
        if (netCorrectionTime[i] > dt) {
            // A proportional share keeps the rate constant: 6 with 0.5 s left and dt 0.1 moves
            // 1.2, leaving 4.8 for 0.4 s. The last step adds just the remainder, so it never
            // overshoots.
            const KxVec3 share = netCorrection[i] * (dt / netCorrectionTime[i]);
            position += share;
            netCorrection[i] -= share;
            netCorrectionTime[i] -= dt;
        } else {
            position += netCorrection[i];
            netCorrection[i] = KxVec3(0.0, 0.0, 0.0);
            netCorrectionTime[i] = 0.0;
        }
    }
    RemakeMatrix();
}

KxVec3 WzAirplaneProperty::GetPendingNetCorrection(void) const
{
    KxVec3 sum(0.0, 0.0, 0.0);
    for (int i = 0; i < 3; ++i) {
        // Uses the same time limit as ApplyNetCorrection, so only corrections that will still be
        // applied count.
        if (netCorrectionTime[i] > KxTolerance) {
            sum += netCorrection[i];
        }
    }
    return sum;
}

double WzAirplaneProperty::GetPropellerLever(int engine) const
{
    return (engine >= 0 && engine < propellerLever.GetN()) ? propellerLever[engine] : 0.0;
}
