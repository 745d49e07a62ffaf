#include <cmath>

#include "render/wzvisual.h"
#include "vehicle/wzairplaneproperty.h"

namespace {

double Clamp(double v, double lo, double hi)
{
    return v < lo ? lo : (hi < v ? hi : v);
}

// A class blended from state 0 to state 1 by the ratio.
void Blend(WzVisualDnm &model, int classId, double ratio)
{
    model.SetState(classId, 0, 1, ratio);
}

// A control surface: toward state 1 for positive deflection, toward state 2 for negative.
void Deflect(WzVisualDnm &model, int classId, double deflection)
{
    if (0.0 <= deflection) {
        model.SetState(classId, 0, 1, deflection);
    } else {
        model.SetState(classId, 0, 2, -deflection);
    }
}

}  // namespace

void WzAirplaneProperty::InitializeVisualCharacteristic(void)
{
    beaconOffTime = 0.8;
    beaconOnTime = 0.8;
    strobeOffTime = 0.9;
    strobeOnTime = 0.1;
}

// Each class of the model's nodes shows what drives it: gear, doors and wheels by the gear
// position, surfaces by the controls, the afterburner, exhaust and reverser by the engine,
// lights by their switches (the beacon and strobe flash on the airplane's clock).
void WzAirplaneProperty::SetupVisual(WzVisualDnm &model) const
{
    const double gear = landingGear;
    if (gear < 0.2) {
        model.SetState(0, 0);
    } else if (gear < 0.8) {
        Blend(model, 0, (gear - 0.2) / 0.6);
    } else {
        model.SetState(0, 1);
    }
    if (gear < 0.2) {
        Blend(model, 14, gear / 0.2);
    } else if (gear < 0.8) {
        model.SetState(14, 1);
    } else {
        Blend(model, 14, (1.0 - gear) / 0.2);  // the doors close again behind the lowered gear
    }
    if (gear < 0.2) {
        Blend(model, 17, gear / 0.2);
    } else {
        model.SetState(17, 1);
    }
    model.SetState(22, gear < 0.2 ? 0 : 1);
    if (gear < 0.6) {
        Blend(model, 15, gear / 0.6);
    } else {
        model.SetState(15, 1);
    }

    Blend(model, 1, vgw);
    Blend(model, 4, spoiler);
    Blend(model, 5, flap);
    Blend(model, 11, thrustReverser);
    Blend(model, 9, bombBayDoor);
    Deflect(model, 6, Clamp(controlElevator + controlElevatorTrim, -1.0, 1.0));
    Deflect(model, 7, controlAileron);
    const double rudder = GetRudder();
    Deflect(model, 8, rudder);
    Deflect(model, 23, rudder);
    model.SetState(2, (hasAfterburner == KXTRUE && afterburner == KXTRUE) ? 1 : 0);
    if (thrustVectoring == KXTRUE) {
        Blend(model, 10, thrustVector);
    }
    if (0.6 < throttle) {
        model.SetShow(20, KXTRUE);
        model.SetShow(18, KXFALSE);
    } else {
        model.SetShow(20, 0.3 < throttle ? KXTRUE : KXFALSE);
        model.SetShow(18, KXTRUE);
    }
    Blend(model, 12, thrustVector);
    Blend(model, 13, Clamp(2.5 * thrustVector, 0.0, 1.0));
    Blend(model, 16, brake);
    model.SetAngle(3, propellerAngle);
    model.SetRotation(24, propellerAngle);
    model.SetPitch(22, wheelAngle);

    for (long i = 0; i < (long)turretState.GetN(); ++i) {
        turretState[i].SetupVisual(model, turretProp[i]);
    }

    model.SetShow(30, navLight);
    model.SetShow(33, landingLight);
    model.SetShow(34, (landingLight == KXTRUE && 0.2 < gear) ? KXTRUE : KXFALSE);
    const bool beacon = beaconLight == KXTRUE && fmod(flightTimer, beaconOffTime + beaconOnTime) < beaconOnTime;
    const bool strobe = strobeLight == KXTRUE && fmod(flightTimer, strobeOffTime + strobeOnTime) < strobeOnTime;
    model.SetShow(31, beacon ? KXTRUE : KXFALSE);
    model.SetShow(32, strobe ? KXTRUE : KXFALSE);
    model.CacheTransformation();
}
