/*
 * Frames the camera on a cube around a target box. Setting the box stores the cube and derives
 * view distance, orthographic height and field of view from it, but leaves view target and
 * attitude alone; Straighten moves those to the cube's centre and the reference attitude. Near and
 * far distances follow the stored cube and the current view only when UpdateNearFar runs, so it
 * belongs after a change of box, attitude, target or distance.
 */
#include "resettool/gui3d/wzgui3ddrawingenvironment.h"

#include <algorithm>
#include <cmath>

#include "base/kxmatrix4x4.h"
#include "geometry/kxboundingboxmaker3.h"

namespace {

const double pi = 3.14159265358979323846;
const double minimumOrthogonalZoom = 0.005;

}  // namespace

WzGui3DDrawingEnvironment::WzGui3DDrawingEnvironment()
{
    // Half a turn of heading: in the matrix UpdateNearFar builds, the camera then stands on the -z
    // side of the target and looks toward +z.
    straightAttitude.Set(-pi, 0.0, 0.0);
    SetTargetBoundingBox(KxVec3(-1.0, -1.0, -1.0), KxVec3(1.0, 1.0, 1.0));
    Straighten();
}

// The box becomes the cube of its largest extent around its centre; the camera distance is
// the cube's diagonal, and the field of view shows the cube from there.
KXRESULT WzGui3DDrawingEnvironment::SetTargetBoundingBox(const KxVec3 &corner1, const KxVec3 &corner2)
{
    KxBoundingBoxMaker3 maker;
    maker.Add(corner1);
    maker.Add(corner2);
    KxVec3 min, max;
    maker.Get(min, max);
    const KxVec3 centre = (min + max) / 2.0;
    const KxVec3 extent = max - min;
    const double half = std::max({extent.x, extent.y, extent.z}) / 2.0;
    targetMin = centre - KxVec3(half, half, half);
    targetMax = centre + KxVec3(half, half, half);

    // For the cube ±1 the edge is 2 and the diagonal 3.464, so the distance is 3.464, the height 2
    // × 1.732 = 3.464 and the angle atan(0.433), about 0.409 radians. The ratio 0.433 holds for
    // larger cubes too; the floor of 0.1 widens the angle once the diagonal falls below 0.2.
    const double diagonal = (targetMax - targetMin).GetLength();
    SetViewDistance(diagonal);
    SetOrthogonalProjectionHeight((targetMax.y - targetMin.y) * 1.732);
    SetFOVY(atan(std::max(0.1, diagonal / 2.0) * 0.866 / diagonal));
    return KXOK;
}

KXRESULT WzGui3DDrawingEnvironment::SetTargetBoundingBox(const KxVec3 corner[2])
{
    return SetTargetBoundingBox(corner[0], corner[1]);
}

void WzGui3DDrawingEnvironment::GetTargetBoundingBox(KxVec3 &min, KxVec3 &max) const
{
    min = targetMin;
    max = targetMax;
}

KXRESULT WzGui3DDrawingEnvironment::Straighten(void)
{
    SetViewTarget((targetMin + targetMax) / 2.0);
    SetViewAttitude(straightAttitude);
    SetZoom(1.0);
    return KXOK;
}

KXRESULT WzGui3DDrawingEnvironment::StraightenAttitude(void)
{
    SetViewAttitude(straightAttitude);
    return KXOK;
}

void WzGui3DDrawingEnvironment::SetStraightAttitude(const KxAtt3 &att)
{
    straightAttitude = att;
}

const KxAtt3 &WzGui3DDrawingEnvironment::GetStraightAttitude(void) const
{
    return straightAttitude;
}

void WzGui3DDrawingEnvironment::SetPerspective(KXBOOL perspective)
{
    SetProjectionMode(perspective == KXTRUE ? PERSPECTIVE : ORTHOGONAL);
}

KXBOOL WzGui3DDrawingEnvironment::GetPerspective(void) const
{
    return GetProjectionMode() == PERSPECTIVE ? KXTRUE : KXFALSE;
}

// A factor of 2 turns a distance of 10 into 5, or a zoom of 1 into 2. The factor must be positive:
// it divides the distance, and only the orthographic branch has a floor.
KXRESULT WzGui3DDrawingEnvironment::Zoom(double factor)
{
    if (GetProjectionMode() == PERSPECTIVE) {
        SetViewDistance(GetViewDistance() / factor);
    } else {
        SetZoom(std::max(minimumOrthogonalZoom, GetZoom() * factor));
    }
    return KXOK;
}

// The view transform is built here from the attitude's angles, whatever the axis convention
// of the view point's own matrix. The camera looks along -z, so the smallest z belongs to
// the farthest corner of the box.
void WzGui3DDrawingEnvironment::UpdateNearFar(void)
{
    const KxAtt3 &att = GetViewAttitude();
    KxMatrix4x4 view;
    // A point passes through these steps from the last to the first: target to the origin,
    // heading, pitch and bank undone, then pushed away by the view distance.
    view.Translate(0.0, 0.0, -GetViewDistance());
    view.Rotate(0.0, 0.0, 1.0, -att.b());
    view.Rotate(1.0, 0.0, 0.0, -att.p());
    view.Rotate(0.0, 1.0, 0.0, -att.h());
    view.Translate(-GetViewTarget());

    double zMin = 0.0, zMax = 0.0;
    for (int corner = 0; corner < 8; ++corner) {
        const KxVec3 p((corner & 1) ? targetMax.x : targetMin.x, (corner & 2) ? targetMax.y : targetMin.y, (corner & 4) ? targetMax.z : targetMin.z);
        KxVec3 v;
        view.Mul(v, p, 1.0);
        zMin = (corner == 0 || v.z < zMin) ? v.z : zMin;
        zMax = (corner == 0 || v.z > zMax) ? v.z : zMax;
    }
    // With z from -4.464 to -2.464 the second term wins: near is 0.2 × 2.464 / 1.02 = 0.483 and
    // far 5 × 1.02 × 4.464 = 22.8. When the box reaches the camera or behind it, zMax no longer
    // gives a usable distance; the first term then keeps near positive as long as some corner lies
    // ahead.
    const double nearDist = -0.2 * std::min(1.02 * zMin / 1000.0, zMax / 1.02);
    const double farDist = -5.0 * (1.02 * zMin);
    SetNearFar(nearDist, farDist);
}
