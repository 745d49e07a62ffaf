// The manipulator's screen geometry, mouse events and drag steps.
#include <math.h>

#include "base/kxplane.h"
#include "base/kxpointline.h"
#include "base/kxtolerance.h"
#include "geometry/kxlinesegment.h"
#include "geometry/kxpolygonmeasure.h"
#include "geometry/kxscreentransform.h"
#include "gui/wzguidrawingbackend.h"
#include "platform/wzkeycode.h"
#include "platform/wzwindow.h"
#include "resettool/gui3d/wzgui3dinputboxdialog.h"
#include "resettool/gui3d/wzgui3dinputcoorddialog.h"
#include "resettool/gui3d/wzgui3dinterface.h"
#include "resettool/gui3d/wzgui3drotationdialog.h"

namespace {

const double cos3Degrees = 0.998629534755;  // a vertical handle seen this close to +n is not taken
const double cos5Degrees = 0.996195;        // a ray this close to the normal cannot move the point along it
const double sin5Degrees = 0.087156;        // a ray this close to the base plane cannot meet it usefully
const double sin5DegreesRing = 0.087155742748;

double ScreenDistance(const KxVec3 &scrn, int x, int y)
{
    const double dx = scrn.x - x, dy = scrn.y - y;
    return sqrt(dx * dx + dy * dy);
}

}  // namespace

void WzGui3DInterface::WindowSize(int &width, int &height) const
{
    WzGuiDrawing().GetWindowSize(width, height);
}

// The mouse ray through the pixel (mx, myUp): from the near plane to the far plane, the
// direction made unit length unless it is shorter than the tolerance. False when the
// viewport or the matrix lets no pixel back into space.
KXBOOL WzGui3DInterface::MakeMouseRay(KxVec3 &origin, KxVec3 &dir, int mx, int myUp) const
{
    KxVec3 nearPoint, farPoint;
    if (KxTransformScreenCoordTo3DCoord(nearPoint, KxVec3(mx, myUp, -1.0), viewport, projViewModel) != KXOK ||
        KxTransformScreenCoordTo3DCoord(farPoint, KxVec3(mx, myUp, 1.0), viewport, projViewModel) != KXOK) {
        return KXFALSE;
    }
    origin = nearPoint;
    dir = farPoint - nearPoint;
    if (dir.GetLength() >= KxTolerance) {
        dir /= dir.GetLength();
    }
    return KXTRUE;
}

KXRESULT WzGui3DInterface::CalculateLineEndPointForSpecificPixelLength(KxVec3 &start3d, KxVec3 &end3d, KxVec3 &startScreen, KxVec3 &endScreen,
                                                                       const KxVec3 &origin, const KxVec3 &dir, double pixelLength) const
{
    KxVec3 from, to;
    KxTransform3DCoordToScreenCoord(from, origin, viewport, projViewModel);
    KxTransform3DCoordToScreenCoord(to, origin + dir, viewport, projViewModel);
    const double d = sqrt((to.x - from.x) * (to.x - from.x) + (to.y - from.y) * (to.y - from.y));
    if (d <= KxTolerance) {
        return KXERR;  // seen end-on
    }
    to = from + (to - from) * (pixelLength / d);
    KxVec3 end;
    if (KxTransformScreenCoordTo3DCoord(end, to, viewport, projViewModel) != KXOK) {
        return KXERR;
    }
    start3d = origin;
    end3d = end;
    startScreen = from;
    endScreen = to;
    return KXOK;
}

KXBOOL WzGui3DInterface::Is3DLinePicked(const KxVec3 &origin, const KxVec3 &dir, double pixelLength, int mx, int my) const
{
    KxVec3 start3d, end3d, startScreen, endScreen;
    if (CalculateLineEndPointForSpecificPixelLength(start3d, end3d, startScreen, endScreen, origin, dir, pixelLength) != KXOK) {
        return KXFALSE;
    }
    const KxVec2 m(mx, my), a = startScreen.GetXY(), b = endScreen.GetXY();
    return (KxCheckInBetween2(m, a, b) == KXTRUE && KxGetPointLineDistance2(a, b, m) < handleWidth) ? KXTRUE : KXFALSE;
}

KXBOOL WzGui3DInterface::IsHandlePicked(const KxVec3 &origin, const KxVec3 &dir, int mx, int myUp) const
{
    return (Is3DLinePicked(origin, dir, handleLength, mx, myUp) == KXTRUE || Is3DLinePicked(origin, -dir, handleLength, mx, myUp) == KXTRUE) ? KXTRUE : KXFALSE;
}

KXBOOL WzGui3DInterface::Is3DLinePickedAlsoGetNearestPoint(KxVec3 &nearest, const KxVec3 &p1, const KxVec3 &p2, int mx, int my) const
{
    KxVec3 rayNear, rayFar;
    if (KxTransformScreenCoordTo3DCoord(rayNear, KxVec3(mx, my, -1.0), viewport, projViewModel) != KXOK ||
        KxTransformScreenCoordTo3DCoord(rayFar, KxVec3(mx, my, 1.0), viewport, projViewModel) != KXOK) {
        return KXFALSE;
    }
    KxVec3 onLine, onRay;
    if (KxGetNearestPointOfTwoLine(onLine, onRay, p1, p2, rayNear, rayFar) != KXOK || onLine.IsInBetween(p1, p2) != KXTRUE ||
        onRay.IsInBetween(rayNear, rayFar) != KXTRUE) {
        return KXFALSE;
    }
    KxVec3 scrn;
    KxTransform3DCoordToScreenCoord(scrn, onLine, viewport, projViewModel);
    if (ScreenDistance(scrn, mx, my) >= handleWidth) {
        return KXFALSE;
    }
    nearest = onLine;
    return KXTRUE;
}

void WzGui3DInterface::MakeRotationHandle(KxArray<KxVec3, 37> &ring) const
{
    ring.CleanUp();
    for (int deg = 0; deg < 360; deg += 10) {
        const double a = (double)deg * M_PI * 2.0 / 360.0;
        if (ring.AppendItem(rotationCenter + 1.1 * referenceRadius * (cos(a) * ringU + sin(a) * ringW)) != KXOK) {
            return;
        }
    }
}

KXBOOL WzGui3DInterface::SetMouseState(KXBOOL lb, KXBOOL mb, KXBOOL rb, int mx, int my)
{
    KXBOOL processed = KXFALSE;
    if (lb == KXTRUE && prevLb != KXTRUE) {
        OnLButtonDown(lb, mb, rb, mx, my);
    } else if (lb != KXTRUE && prevLb == KXTRUE && ReleaseDrag() == KXTRUE) {
        processed = KXTRUE;
    }
    if ((mx != prevMx || my != prevMy) && OnMouseMove(lb, mb, rb, mx, my) == KXTRUE) {
        processed = KXTRUE;
    }
    if (rb == KXTRUE && prevRb != KXTRUE) {
        OnRButtonDown(lb, mb, rb, mx, my);
    } else if (rb != KXTRUE && prevRb == KXTRUE && ReleaseDrag() == KXTRUE) {
        processed = KXTRUE;
    }
    prevLb = lb;
    prevMb = mb;
    prevRb = rb;
    prevMx = mx;
    prevMy = my;
    return processed;
}

KXBOOL WzGui3DInterface::ReleaseDrag(void)
{
    if (dragging != KXTRUE) {
        return KXFALSE;
    }
    needRedraw = KXTRUE;
    dragging = KXFALSE;
    return KXTRUE;
}

KXBOOL WzGui3DInterface::OnLButtonUp(KXBOOL, KXBOOL, KXBOOL, int, int)
{
    return ReleaseDrag();
}

KXBOOL WzGui3DInterface::OnRButtonUp(KXBOOL, KXBOOL, KXBOOL, int, int)
{
    return ReleaseDrag();
}

KXBOOL WzGui3DInterface::OnRButtonDown(KXBOOL lb, KXBOOL mb, KXBOOL rb, int mx, int my)
{
    OnLButtonDown(lb, mb, rb, mx, my);
    return KXFALSE;
}

KXBOOL WzGui3DInterface::OnLButtonDown(KXBOOL, KXBOOL mb, KXBOOL, int mx, int my)
{
    if (mb == KXTRUE) {
        return KXFALSE;
    }
    const KXBOOL shift = (WzGetKeyState(WZKEY_SHIFT) != 0 ? KXTRUE : KXFALSE);
    int width, height;
    WindowSize(width, height);
    const int myUp = height - my;
    switch (interfaceType) {
    case INTERFACE_BOX:
        PickBoxHandle(mx, myUp);
        break;
    case INTERFACE_POINT1:
        if (shift != KXTRUE) {
            PickPoint1(mx, myUp);
        }
        break;
    case INTERFACE_POINT2:
        PickPoint2Handle(mx, myUp);
        break;
    case INTERFACE_ROTATION:
        PickRing(mx, myUp);
        break;
    default:
        break;
    }
    return KXFALSE;
}

// The six face handles, each at its face's centre along the face's axis; every one is
// tried, so the last hit wins.
void WzGui3DInterface::PickBoxHandle(int mx, int myUp)
{
    KxVec3 faceCentre[6];
    GetFaceCentres(faceCentre);
    for (int k = 0; k < 6; ++k) {
        if (IsHandlePicked(faceCentre[k], CoordinateAxis(k / 2), mx, myUp) == KXTRUE) {
            pickedBoxHandle = boxHandleFirst + k;
            dragging = KXTRUE;
            needRedraw = KXTRUE;
        }
    }
}

// A press anywhere starts a drag of the point in its base plane; on the vertical handle,
// unless it is seen within 3 degrees of +n, the drag goes along the normal instead.
void WzGui3DInterface::PickPoint1(int mx, int myUp)
{
    dragging = KXTRUE;
    pickedPointHandle = 0;
    const KxVec3 n = point1Dlg->GetNormalDirection();
    KxVec3 origin, dir;
    if (point1Dlg->ShowVerticalHandle() == KXTRUE && IsHandlePicked(point, n, mx, myUp) == KXTRUE && MakeMouseRay(origin, dir, mx, myUp) == KXTRUE &&
        dir * n < cos3Degrees) {
        pickedPointHandle = 2;
    }
}

KxVec3 WzGui3DInterface::Point2AxisInUse(int i) const
{
    return point2Dlg->UseCustomOrientation() == KXTRUE ? point2Axis[i] : CoordinateAxis(i);
}

void WzGui3DInterface::PickPoint2Handle(int mx, int myUp)
{
    for (int i = 0; i < 3; ++i) {
        if (point2AxisEnabled[i] == KXTRUE && IsHandlePicked(point, Point2AxisInUse(i), mx, myUp) == KXTRUE) {
            pickedPointHandle = i + 1;
            dragging = KXTRUE;
            needRedraw = KXTRUE;
        }
    }
}

// The segment of the ring nearest to the viewer under the mouse, and the ring angle there.
void WzGui3DInterface::PickRing(int mx, int myUp)
{
    KxArray<KxVec3, 37> ring;
    MakeRotationHandle(ring);
    if (ring.GetN() == 0 || ring.AppendItem(ring[0]) != KXOK) {
        return;
    }
    double nearestDepth = 1e32;
    KXBOOL found = KXFALSE;
    KxVec3 grabbed;
    for (long i = 0; i + 1 < ring.GetN(); ++i) {
        KxVec3 nearest, scrn;
        if (Is3DLinePickedAlsoGetNearestPoint(nearest, ring[i], ring[i + 1], mx, myUp) == KXTRUE) {
            KxTransform3DCoordToScreenCoord(scrn, nearest, viewport, projViewModel);
            if (scrn.z < nearestDepth) {
                nearestDepth = scrn.z;
                grabbed = nearest;
                found = KXTRUE;
            }
        }
    }
    if (found == KXTRUE) {
        rotationDragMode = rotationDragModeRing;
        ringAngle = KxCalculateCounterClockwiseAngle(grabbed - rotationCenter, ringU, ringAxis);
        prevRingAngle = ringAngle;
        dragging = KXTRUE;
        needRedraw = KXTRUE;
    }
}

KXBOOL WzGui3DInterface::OnMouseMove(KXBOOL lb, KXBOOL, KXBOOL rb, int mx, int my)
{
    if (dragging != KXTRUE) {
        return KXFALSE;
    }
    const KXBOOL shift = (WzGetKeyState(WZKEY_SHIFT) != 0 ? KXTRUE : KXFALSE);
    const KXBOOL ctrl = (WzGetKeyState(WZKEY_CTRL) != 0 ? KXTRUE : KXFALSE);
    switch (interfaceType) {
    case INTERFACE_BOX: {
        const KXBOOL moved = DragBox(lb, rb, shift, ctrl, mx, my);
        prevMx = mx;
        prevMy = my;
        if (moved == KXTRUE) {
            needRedraw = KXTRUE;
        }
        return moved;
    }
    case INTERFACE_POINT1:
        if (DragPoint(lb, rb, shift, ctrl, mx, my) == KXTRUE) {
            point1Dlg->SetCoord(point.x, point.y, point.z);
        }
        break;
    case INTERFACE_POINT2:
        if (DragPoint2(lb, rb, shift, ctrl, mx, my) == KXTRUE) {
            point2Dlg->SetCoord(point.x, point.y, point.z);
        }
        break;
    case INTERFACE_ROTATION:
        DragRotation(lb, rb, shift, ctrl, mx, my);
        rotationDlg->SetRotation(rotationAxis, rotationAngle, rotationCenter);
        break;
    default:
        break;
    }
    prevMx = mx;
    prevMy = my;
    needRedraw = KXTRUE;
    return KXTRUE;
}

// The picked face follows the mouse along its axis: the face jumps to the point of the axis
// line nearest to the mouse ray. The right button, or a box that may not be resized, moves
// the whole box instead. Corners are not re-sorted.
KXBOOL WzGui3DInterface::DragBox(KXBOOL lb, KXBOOL rb, KXBOOL, KXBOOL, int mx, int my)
{
    int width, height;
    WindowSize(width, height);
    KxVec3 s, v;
    const int k = pickedBoxHandle - boxHandleFirst;
    if (k < 0 || k > 5 || MakeMouseRay(s, v, mx, height - my) != KXTRUE) {
        return KXFALSE;
    }
    const int a = k / 2, side = k % 2;
    const KxVec3 c = (box[0] + box[1]) / 2.0;
    KxVec3 onRay, q;
    if (KxGetNearestPointOfTwoLine(onRay, q, s, s + v, c, c + CoordinateAxis(a)) != KXOK) {
        return KXFALSE;
    }
    const double delta = q[a] - box[side][a];
    if (rb == KXTRUE || allowResize != KXTRUE) {
        box[0][a] += delta;
        box[1][a] += delta;
    } else if (lb != KXTRUE) {
        return KXFALSE;
    } else {
        box[side][a] += delta;
        if (maintainAspectRatio == KXTRUE) {
            KeepAspectRatio(box, originalBox, a);
        }
    }
    boxDlg->SetCoord(box);
    InvokeCallBack();
    return KXTRUE;
}

// The point in its base plane where the mouse ray meets the plane through the point (or,
// for a ray within about 5 degrees of the plane, the nearest point of a line in the plane
// across the ray); with the right button or the vertical handle, along the plane's normal.
KXBOOL WzGui3DInterface::DragPoint(KXBOOL lb, KXBOOL rb, KXBOOL, KXBOOL, int mx, int my)
{
    int width, height;
    WindowSize(width, height);
    KxVec3 s, v;
    if (MakeMouseRay(s, v, mx, height - my) != KXTRUE) {
        return KXFALSE;
    }
    const int normalIndex = 2 - point1Dlg->GetBasePlane();  // Z of XY, Y of XZ, X of YZ
    const KxVec3 &n = CoordinateAxis(normalIndex);
    const double alongNormal = fabs(n * v);
    if (rb == KXTRUE || pickedPointHandle == 2) {
        KxVec3 onRay, onNormal;
        if (alongNormal >= cos5Degrees || KxGetNearestPointOfTwoLine(onRay, onNormal, s, s + v, point, point + n) != KXOK) {
            return KXFALSE;
        }
        point[normalIndex] = onNormal[normalIndex];
    } else {
        if (lb != KXTRUE) {
            return KXFALSE;
        }
        KxVec3 target;
        if (alongNormal >= sin5Degrees) {
            if (KxPlane(point, n).GetIntersection(target, s, v) != KXOK) {
                return KXFALSE;
            }
        } else {
            KxVec3 onRay;
            if (KxGetNearestPointOfTwoLine(onRay, target, s, s + v, point, point + (n ^ v)) != KXOK) {
                return KXFALSE;
            }
        }
        for (int i = 0; i < 3; ++i) {
            if (i != normalIndex) {
                point[i] = target[i];
            }
        }
    }
    needRedraw = KXTRUE;
    InvokeCallBack();
    return KXTRUE;
}

// The point moves to the point of the picked axis's line (through the point) nearest to the
// mouse ray.
KXBOOL WzGui3DInterface::DragPoint2(KXBOOL, KXBOOL, KXBOOL, KXBOOL, int mx, int my)
{
    if (pickedPointHandle < 1 || pickedPointHandle > 3) {
        return KXFALSE;
    }
    int width, height;
    WindowSize(width, height);
    const int myUp = height - my;
    KxVec3 rayNear, rayFar, onRay, onAxis;
    if (KxTransformScreenCoordTo3DCoord(rayNear, KxVec3(mx, myUp, -1.0), viewport, projViewModel) != KXOK ||
        KxTransformScreenCoordTo3DCoord(rayFar, KxVec3(mx, myUp, 1.0), viewport, projViewModel) != KXOK ||
        KxGetNearestPointOfTwoLine(onRay, onAxis, rayNear, rayFar, point, point + Point2AxisInUse(pickedPointHandle - 1)) != KXOK) {
        return KXFALSE;
    }
    point = onAxis;
    needRedraw = KXTRUE;
    InvokeCallBack();
    return KXTRUE;
}

// Seen within about 5 degrees of the ring's plane, the mouse's travel turns the angle, half a
// revolution across the window's larger side, the sign by the side of the projected axis it
// moves to; otherwise the angle follows the ring angle under the mouse. A ray that does not
// meet the ring's plane, or a view that lets no pixel back into space, leaves the angle.
KXBOOL WzGui3DInterface::DragRotation(KXBOOL, KXBOOL, KXBOOL, KXBOOL, int mx, int my)
{
    int width, height;
    WindowSize(width, height);
    const int larger = (width > height ? width : height);
    KxVec3 centre, viewNear, viewAt;
    KxTransform3DCoordToScreenCoord(centre, rotationCenter, viewport, projViewModel);
    if (KxTransformScreenCoordTo3DCoord(viewNear, KxVec3(centre.x, centre.y, -1.0), viewport, projViewModel) == KXOK &&
        KxTransformScreenCoordTo3DCoord(viewAt, centre, viewport, projViewModel) == KXOK) {
        KxVec3 viewRay = viewAt - viewNear;
        if (viewRay.GetLength() >= KxTolerance) {
            viewRay /= viewRay.GetLength();
        }
        if (fabs(viewRay * ringAxis) < sin5DegreesRing) {
            if (larger > 0) {
                KxVec3 axisEnd;
                KxTransform3DCoordToScreenCoord(axisEnd, rotationCenter + ringAxis, viewport, projViewModel);
                KxVec2 t(axisEnd.x - centre.x, axisEnd.y - centre.y);
                if (t * t > KxTolerance * KxTolerance) {
                    t /= t.GetLength();
                }
                const double dx = mx - prevMx, dy = prevMy - my;
                const double turn = sqrt(dx * dx + dy * dy) * M_PI / (double)larger;
                rotationAngle += (t.x * dy - t.y * dx > 0.0 ? -turn : turn);
            }
        } else {
            KxVec3 s, v, hit;
            if (MakeMouseRay(s, v, mx, height - my) == KXTRUE && KxPlane(rotationCenter, ringAxis).GetIntersection(hit, s, v) == KXOK) {
                ringAngle = KxCalculateCounterClockwiseAngle(hit - rotationCenter, ringU, ringAxis);
                rotationAngle += ringAngle - prevRingAngle;
                prevRingAngle = ringAngle;
            }
        }
    }
    needRedraw = KXTRUE;
    InvokeCallBack();
    return KXTRUE;
}

KXBOOL WzGui3DInterface::SetTouchState(long, const WzVec2i[])
{
    return KXFALSE;
}

KXBOOL WzGui3DInterface::KeyIn(int, KXBOOL, KXBOOL, KXBOOL)
{
    return KXFALSE;
}
