// The posing of a ground object's visual model: aims, spinning radars, wheels, steering,
// brake lights, lights, doors, landing-aid colours and turrets.

#include <cmath>
#include <initializer_list>

#include "base/kxtolerance.h"
#include "render/wzvisual.h"
#include "vehicle/wzgroundproperty.h"

namespace {

// Node classes of a ground object's model.
enum {
    CLASS_AAA_HEADING = 1,
    CLASS_AAA_PITCH = 2,
    CLASS_SAM_HEADING = 3,
    CLASS_SAM_PITCH = 4,
    CLASS_CANNON_HEADING = 5,
    CLASS_CANNON_PITCH = 6,
    CLASS_RADAR_SLOW = 10,
    CLASS_RADAR_FAST = 11,
    CLASS_BRAKE = 16,
    CLASS_WHEEL = 22,
    CLASS_STEERING = 23,
    CLASS_LIGHT = 33,
    CLASS_LEFT_DOOR = 40,
    CLASS_RIGHT_DOOR = 41,
    CLASS_REAR_DOOR = 42,
    CLASS_ANY_DOOR = 43
};

}  // namespace

// An aim in world axes seen from the object: its heading and pitch relative to the body.
KxAtt3 WzGroundProperty::AimRelativeToObject(const KxAtt3 &aim) const
{
    // Two axes are carried into the body frame because the forward axis alone would lose the bank.
    // With the body level at heading 30 degrees and the aim level at 50, the relative heading is
    // 20.
    KxVec3 forward = aim.GetForwardVector(), up = aim.GetUpVector();
    attitude.MulInverse(forward, forward);
    attitude.MulInverse(up, up);
    KxAtt3 relative;
    relative.SetTwoVector(forward, up);
    return relative;
}

KXBOOL WzGroundProperty::HasSpinningRadar(const WzVisualDnm &vis)
{
    return (vis.HasClass(CLASS_RADAR_SLOW) == KXTRUE || vis.HasClass(CLASS_RADAR_FAST) == KXTRUE) ? KXTRUE : KXFALSE;
}

// Lists the values SetupVisual poses from, so that Pose can compare them with those of the last
// posing. A value read there but absent here would leave an old pose standing when it alone
// changes, so extend both together.
void WzGroundProperty::GetVisualInputs(VisualInputs &inputs, KXBOOL spinningRadar, const KxVec3 &viewPos, const double &time) const
{
    inputs.Alloc(0, KXFALSE);
    const auto add = [&inputs](std::initializer_list<double> values) {
        for (const double v : values) {
            inputs.AppendItem(v);
        }
    };
    const auto addAtt = [&add](const KxAtt3 &att) { add({att.h(), att.p(), att.b()}); };
    addAtt(aaaAim);
    addAtt(samAim);
    addAtt(cannonAim);
    addAtt(attitude);
    // Time counts as 0 for a model without a radar, so the clock alone does not force a new pose.
    // The light word is masked as in SetupVisual, so its other bits are ignored.
    add({spinningRadar == KXTRUE ? time : 0.0, wheelAngle, steering, brake, (double)(lights & 1), leftDoor, rightDoor, rearDoor});
    // The viewer matters just to these two aids: the kind, three coordinates and the 16 matrix
    // elements that place the viewer in the object's axes.
    if (visualLandingAid == LANDINGAID_PAPI || visualLandingAid == LANDINGAID_VASI) {
        add({(double)visualLandingAid, viewPos.x, viewPos.y, viewPos.z});
        const double *m = inverseMatrix.GetArray();
        for (int i = 0; i < 16; ++i) {
            inputs.AppendItem(m[i]);
        }
    }
    for (int i = 0; i < GetNumTurret(); ++i) {
        add({turretState[i].heading, turretState[i].pitch});
    }
}

void WzGroundProperty::SetupVisual(WzVisualDnm &vis, const KxVec3 &viewPos, const double &time) const
{
    const KxAtt3 aaa = AimRelativeToObject(aaaAim), sam = AimRelativeToObject(samAim), cannon = AimRelativeToObject(cannonAim);
    vis.SetHeading(CLASS_AAA_HEADING, aaa.h());
    vis.SetPitch(CLASS_AAA_PITCH, aaa.p());
    vis.SetHeading(CLASS_SAM_HEADING, sam.h());
    vis.SetPitch(CLASS_SAM_PITCH, sam.p());
    vis.SetHeading(CLASS_CANNON_HEADING, cannon.h());
    vis.SetPitch(CLASS_CANNON_PITCH, cannon.p());

    // The angle comes from the absolute time, so skipped posings cause no drift: one turn takes
    // 2.5 s here and 5/3 s below.
    vis.SetHeading(CLASS_RADAR_SLOW, 2.5132741228718345 * time);  // 0.8π rad/s
    vis.SetHeading(CLASS_RADAR_FAST, 3.7699111843077517 * time);  // 1.2π rad/s
    vis.SetPitch(CLASS_WHEEL, wheelAngle);
    // The sign picks the end state and the ratio handed over is not negative: -0.3 goes from state
    // 0 toward state 2 by 0.3.
    if (steering >= 0.0) {
        vis.SetState(CLASS_STEERING, 0, 1, steering);
    } else {
        vis.SetState(CLASS_STEERING, 0, 2, -steering);
    }
    vis.SetState(CLASS_BRAKE, 0, 1, brake);
    vis.SetState(CLASS_LIGHT, lights & 1);
    vis.SetState(CLASS_LEFT_DOOR, 0, 1, leftDoor);
    vis.SetState(CLASS_RIGHT_DOOR, 0, 1, rightDoor);
    vis.SetState(CLASS_REAR_DOOR, 0, 1, rearDoor);
    vis.SetState(CLASS_ANY_DOOR, (leftDoor >= 0.01 || rightDoor >= 0.01 || rearDoor >= 0.01) ? 1 : 0);

    if (visualLandingAid == LANDINGAID_PAPI || visualLandingAid == LANDINGAID_VASI) {
        KxVec3 rel;
        inverseMatrix.Mul(rel, viewPos, 1.0);
        // The viewer's elevation seen along the object's z axis. A viewer 50 up and 1000 ahead
        // gives atan(0.05), about 2.9 degrees; one beside or behind gets 0, which also avoids
        // dividing by a z near zero.
        const double angle = (rel.z > KxTolerance) ? atan(rel.y / rel.z) : 0.0;
        if (visualLandingAid == LANDINGAID_PAPI) {
            vis.SetPapiColor(angle);
        } else {
            vis.SetVasiColor(angle);
        }
    }
    for (int i = 0; i < GetNumTurret(); ++i) {
        turretState[i].SetupVisual(vis, turretProp[i]);
    }
    vis.CacheTransformation();
}

// The tree's classes are known from the last posing while the stamp is the one it left, as
// a new tree comes with a new stamp.
KXBOOL WzGroundPosing::Pose(const WzGroundProperty &prop, WzVisualDnm &model, const KxVec3 &viewPos, const double &time)
{
    // The stamp is tested first because spinningRadar describes the tree of the last posing and
    // would mean nothing for another one.
    if (last.IsUnchangedSince(model) == KXTRUE) {
        WzGroundProperty::VisualInputs now;
        prop.GetVisualInputs(now, spinningRadar, viewPos, time);
        if (last.HasInputs(now) == KXTRUE) {
            return KXFALSE;
        }
    }
    prop.SetupVisual(model, viewPos, time);
    // Refreshed before the inputs are taken, since it decides whether they hold the time.
    // Recording follows the posing because it must keep the stamp the posing left.
    spinningRadar = WzGroundProperty::HasSpinningRadar(model);
    WzGroundProperty::VisualInputs posedFrom;
    prop.GetVisualInputs(posedFrom, spinningRadar, viewPos, time);
    last.Record(model, posedFrom);
    return KXTRUE;
}
