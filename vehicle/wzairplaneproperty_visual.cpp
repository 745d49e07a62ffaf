#include <algorithm>
#include <cmath>

#include "base/kxmatrix4x4.h"
#include "render/wzvisual.h"
#include "vehicle/wzairplaneproperty.h"
#include "weapon/wzweapon.h"

namespace {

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

const int flarePodShape = 11;  // the built-in shape a hard point with flares shows

// The code of the built-in shape that shows a kind on a hard point.
int BuiltInShapeOf(int kind)
{
    return kind == WZWEAPON_FLR ? flarePodShape : kind;
}

// The type's own model of the kind, unless coarse drawing is asked for or the type has none
// loaded; kinds beyond the type's models (0 to 47) have only the built-in shapes.
const WzVisualDnm *OwnStoreModel(int kind, KXBOOL coarse, const WzVisualDnm *storeModels)
{
    if (coarse == KXTRUE || storeModels == nullptr || kind < 0 || WzAirplaneProperty::numWeaponShapeKind <= kind) {
        return nullptr;
    }
    return storeModels[kind].HasModel() == KXTRUE ? &storeModels[kind] : nullptr;
}

}  // namespace

// Each class of the model's nodes shows what drives it: gear, doors and wheels by the gear
// position, surfaces by the controls, the afterburner, exhaust and reverser by the engine,
// lights by their switches (the beacon and strobe flash on the airplane's clock).
void WzAirplaneProperty::SetupVisual(WzVisualDnm &model) const
{
    const double gear = flight.landingGear;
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

    Blend(model, 1, flight.vgw);
    Blend(model, 4, flight.spoiler);
    Blend(model, 5, flight.flap);
    Blend(model, 11, flight.thrustReverser);
    Blend(model, 9, flight.bombBayDoor);
    Deflect(model, 6, std::clamp(controlElevator + controlElevatorTrim, -1.0, 1.0));
    Deflect(model, 7, controlAileron);
    const double rudder = GetRudder();
    Deflect(model, 8, rudder);
    Deflect(model, 23, rudder);
    model.SetState(2, (hasAfterburner == KXTRUE && flight.afterburner == KXTRUE) ? 1 : 0);
    if (thrustVectoring == KXTRUE) {
        Blend(model, 10, flight.thrustVector);
    }
    if (0.6 < flight.throttle) {
        model.SetShow(20, KXTRUE);
        model.SetShow(18, KXFALSE);
    } else {
        model.SetShow(20, 0.3 < flight.throttle ? KXTRUE : KXFALSE);
        model.SetShow(18, KXTRUE);
    }
    Blend(model, 12, flight.thrustVector);
    Blend(model, 13, std::clamp(2.5 * flight.thrustVector, 0.0, 1.0));
    Blend(model, 16, flight.brake);
    model.SetAngle(3, flight.propellerAngle);
    model.SetRotation(24, flight.propellerAngle);
    model.SetPitch(22, flight.wheelAngle);

    for (long i = 0; i < (long)turretState.GetN(); ++i) {
        turretState[i].SetupVisual(model, turretProp[i]);
    }

    model.SetShow(30, cockpit.navLight);
    model.SetShow(33, cockpit.landingLight);
    model.SetShow(34, (cockpit.landingLight == KXTRUE && 0.2 < gear) ? KXTRUE : KXFALSE);
    model.SetShow(31, IsBeaconFlashing() ? KXTRUE : KXFALSE);
    model.SetShow(32, IsStrobeFlashing() ? KXTRUE : KXFALSE);
    model.CacheTransformation();
}

bool WzAirplaneProperty::IsBeaconFlashing(void) const
{
    return cockpit.beaconLight == KXTRUE && fmod(flight.flightTimer, beaconOffTime + beaconOnTime) < beaconOnTime;
}

bool WzAirplaneProperty::IsStrobeFlashing(void) const
{
    return cockpit.strobeLight == KXTRUE && fmod(flight.flightTimer, strobeOffTime + strobeOnTime) < strobeOnTime;
}

// The clock counts only through the flashing lights, the rudder as the sum SetupVisual
// deflects by.
void WzAirplaneProperty::GetVisualInputs(VisualInputs &inputs) const
{
    inputs.Alloc(0, KXFALSE);
    const auto flag = [](bool on) { return on ? 1.0 : 0.0; };
    for (const double v : {flight.landingGear,
                           flight.vgw,
                           flight.spoiler,
                           flight.flap,
                           flight.thrustReverser,
                           flight.bombBayDoor,
                           controlElevator,
                           controlElevatorTrim,
                           controlAileron,
                           GetRudder(),
                           flag(GetAfterBurner() == KXTRUE),
                           flag(thrustVectoring == KXTRUE),
                           flight.thrustVector,
                           flight.throttle,
                           flight.brake,
                           flight.propellerAngle,
                           flight.wheelAngle,
                           (double)cockpit.navLight,
                           (double)cockpit.landingLight,
                           flag(IsBeaconFlashing()),
                           flag(IsStrobeFlashing())}) {
        inputs.AppendItem(v);
    }
    for (long i = 0; i < (long)turretState.GetN(); ++i) {
        inputs.AppendItem(turretState[i].heading);
        inputs.AppendItem(turretState[i].pitch);
    }
}

// The hard point placed by placement (or the airplane's matrix), divided by the homogeneous
// coordinate where that is not too small.
KxVec3 WzAirplaneProperty::GetOrdinancePosition(int index, const KxMatrix4x4 *placement) const
{
    KxVec3 pos;
    (placement != nullptr ? *placement : GetMatrix()).Mul(pos, weaponSlot[index].position, 1.0);
    return pos;
}

const WzVisualDnm *WzAirplaneProperty::GetOrdinanceShape(KxVec3 &pos, int index, KXBOOL coarse, const WzVisualDnm *storeModels,
                                                         const KxMatrix4x4 *placement) const
{
    if (IsWeaponSlotCurrentlyVisible(index) != KXTRUE) {
        return nullptr;
    }
    pos = GetOrdinancePosition(index, placement);
    const int kind = weaponSlotLoading[index].kind;
    const WzVisualDnm *own = OwnStoreModel(kind, coarse, storeModels);
    return own != nullptr ? own : WzWeapon::GetMountedShape(BuiltInShapeOf(kind), coarse);
}

void WzAirplaneProperty::DrawOrdinanceVisual(KXBOOL coarse, const WzVisualDnm *storeModels, const KxMatrix4x4 &viewMat, const KxMatrix4x4 &projMat,
                                             unsigned int drawFlag, const KxMatrix4x4 *placement) const
{
    for (int i = 0; i < GetNumWeaponSlot(); ++i) {
        if (IsWeaponSlotCurrentlyVisible(i) != KXTRUE) {
            continue;
        }
        const KxVec3 pos = GetOrdinancePosition(i, placement);
        const int kind = weaponSlotLoading[i].kind;
        const WzVisualDnm *own = OwnStoreModel(kind, coarse, storeModels);
        if (own != nullptr) {
            own->Draw(viewMat, projMat, pos, GetAttitude(), drawFlag);
        } else {
            WzWeapon::DrawVisual(BuiltInShapeOf(kind), coarse, viewMat, projMat, pos, GetAttitude(), drawFlag);
        }
    }
}

void WzAirplaneProperty::DrawOrdinanceShadow(KXBOOL coarse, const WzVisualDnm *storeModels, const KxMatrix4x4 &viewMat, const KxMatrix4x4 &projMat,
                                             const KxMatrix4x4 &projPlnMat, const KxMatrix4x4 *placement) const
{
    for (int i = 0; i < GetNumWeaponSlot(); ++i) {
        KxVec3 pos;
        const WzVisualDnm *shape = GetOrdinanceShape(pos, i, coarse, storeModels, placement);
        if (shape != nullptr) {
            shape->DrawShadow(viewMat, projMat, pos, GetAttitude(), projPlnMat);
        }
    }
}

// The chooser's view has no view and projection of its own: every store is drawn under the
// placement as the model-view, detailed, opaque and transparent polygons both.
void WzAirplaneProperty::DrawOrdinance(unsigned int, const KxMatrix4x4 *placement, const WzVisualDnm *storeModels) const
{
    for (int i = 0; i < GetNumWeaponSlot(); ++i) {
        KxVec3 pos;
        const WzVisualDnm *shape = GetOrdinanceShape(pos, i, KXFALSE, storeModels, placement);
        if (shape != nullptr) {
            shape->Draw(pos, GetAttitude());
        }
    }
}
