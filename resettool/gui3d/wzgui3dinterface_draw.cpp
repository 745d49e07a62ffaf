// The manipulator's drawing: the fixed-function pipeline in immediate mode, with the
// projection and model-view matrices of the owner's view already loaded. Every handle is the
// segment that picking tests, so what is drawn is exactly what can be grabbed.
#include <math.h>

#include "geometry/kxscreentransform.h"
#include "render/kxgl.h"
#include "resettool/gui3d/wzgui3dinputcoorddialog.h"
#include "resettool/gui3d/wzgui3dinterface.h"

namespace {

void Vertex(const KxVec3 &p)
{
    glVertex3d(p.x, p.y, p.z);
}

void Green(void)
{
    glColor3d(0.0, 1.0, 0.0);
}

// The point at angle deg (degrees) of the circle c + cos·u + sin·w.
KxVec3 OnCircle(const KxVec3 &c, const KxVec3 &u, const KxVec3 &w, int deg)
{
    const double a = (double)deg * M_PI / 180.0;
    return c + cos(a) * u + sin(a) * w;
}

}  // namespace

void WzGui3DInterface::Draw(void)
{
    needRedraw = KXFALSE;
    switch (interfaceType) {
    case INTERFACE_BOX:
        DrawBox();
        break;
    case INTERFACE_POINT1:
        DrawPoint1();
        break;
    case INTERFACE_POINT2:
        DrawPoint2();
        break;
    case INTERFACE_ROTATION:
        DrawRotation();
        break;
    default:
        break;
    }
}

void WzGui3DInterface::DrawLineByPixelLength(const KxVec3 &origin, const KxVec3 &dir, double pixelLength) const
{
    KxVec3 start3d, end3d, startScreen, endScreen;
    if (CalculateLineEndPointForSpecificPixelLength(start3d, end3d, startScreen, endScreen, origin, dir, pixelLength) == KXOK) {
        glBegin(GL_LINES);
        Vertex(start3d);
        Vertex(end3d);
        glEnd();
    }
}

void WzGui3DInterface::DrawHandlePair(const KxVec3 &origin, const KxVec3 &dir) const
{
    DrawLineByPixelLength(origin, dir, handleLength);
    DrawLineByPixelLength(origin, -dir, handleLength);
}

void WzGui3DInterface::DrawRectMarker(const KxVec3 &pos) const
{
    KxVec3 scrn;
    KxTransform3DCoordToScreenCoord(scrn, pos, viewport, projViewModel);
    const double offset[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    KxVec3 corner[4];
    for (int i = 0; i < 4; ++i) {
        const KxVec3 at(scrn.x + offset[i][0] * markerSize, scrn.y + offset[i][1] * markerSize, scrn.z);
        if (KxTransformScreenCoordTo3DCoord(corner[i], at, viewport, projViewModel) != KXOK) {
            return;
        }
    }
    glBegin(GL_LINE_LOOP);
    for (const KxVec3 &p : corner) {
        Vertex(p);
    }
    glEnd();
}

// A dotted line of 2 guideLineLength through a point along a direction, width 1.
void WzGui3DInterface::DrawDottedGuide(const KxVec3 &through, const KxVec3 &dir) const
{
    glPushAttrib(GL_ENABLE_BIT);
    glLineWidth(1.0f);
    glLineStipple(1, 0x0003);
    glEnable(GL_LINE_STIPPLE);
    glBegin(GL_LINES);
    Vertex(through - guideLineLength * dir);
    Vertex(through + guideLineLength * dir);
    glEnd();
    glPopAttrib();
}

// The dashed edges, a dot and a handle pair on each face, and while a face is dragged a
// solid guide along its axis.
void WzGui3DInterface::DrawBox(void) const
{
    Green();
    glLineStipple(1, 0xF0F0);
    glEnable(GL_LINE_STIPPLE);
    glBegin(GL_LINES);
    for (int side = 0; side < 2; ++side) {
        const double z = box[side].z;
        const KxVec3 loop[4] = {KxVec3(box[0].x, box[0].y, z), KxVec3(box[1].x, box[0].y, z), KxVec3(box[1].x, box[1].y, z), KxVec3(box[0].x, box[1].y, z)};
        for (int i = 0; i < 4; ++i) {
            Vertex(loop[i]);
            Vertex(loop[(i + 1) % 4]);
        }
    }
    const double cornerX[4] = {box[0].x, box[1].x, box[1].x, box[0].x}, cornerY[4] = {box[0].y, box[0].y, box[1].y, box[1].y};
    for (int i = 0; i < 4; ++i) {
        Vertex(KxVec3(cornerX[i], cornerY[i], box[0].z));
        Vertex(KxVec3(cornerX[i], cornerY[i], box[1].z));
    }
    glEnd();
    glDisable(GL_LINE_STIPPLE);

    KxVec3 faceCentre[6];
    GetFaceCentres(faceCentre);
    glPointSize((float)markerSize);
    glLineWidth((float)handleWidth);
    for (int k = 0; k < 6; ++k) {
        glBegin(GL_POINTS);
        Vertex(faceCentre[k]);
        glEnd();
        DrawHandlePair(faceCentre[k], CoordinateAxis(k / 2));
    }
    glPointSize(1.0f);
    glLineWidth(1.0f);

    if (dragging == KXTRUE && boxHandleFirst <= pickedBoxHandle && pickedBoxHandle <= boxHandleLast) {
        const int k = pickedBoxHandle - boxHandleFirst;
        glBegin(GL_LINES);
        Vertex(faceCentre[k] - guideLineLength * CoordinateAxis(k / 2));
        Vertex(faceCentre[k] + guideLineLength * CoordinateAxis(k / 2));
        glEnd();
    }
}

// The drop from the point to its base plane with the rectangle between the origin and the
// foot, the normal's guide once the vertical handle was picked, the vertical handle, and
// the square marker.
void WzGui3DInterface::DrawPoint1(void) const
{
    const KxVec3 &p = point;
    Green();
    glBegin(GL_LINE_STRIP);
    if (point1Dlg->IsBasePlaneChecked() == KXTRUE) {
        const int plane = point1Dlg->GetBasePlane();
        const KxVec3 strip[3][6] = {
            {p, KxVec3(p.x, p.y, 0), KxVec3(p.x, 0, 0), KxVec3(0, 0, 0), KxVec3(0, p.y, 0), KxVec3(p.x, p.y, 0)},
            {p, KxVec3(p.x, 0, p.z), KxVec3(0, 0, p.z), KxVec3(0, 0, 0), KxVec3(p.x, 0, 0), KxVec3(p.x, 0, p.z)},
            {p, KxVec3(0, p.y, p.z), KxVec3(0, 0, p.z), KxVec3(0, 0, 0), KxVec3(0, p.y, 0), KxVec3(0, p.y, p.z)},
        };
        for (const KxVec3 &v : strip[plane]) {
            Vertex(v);
        }
    }
    glEnd();
    const KxVec3 n = point1Dlg->GetNormalDirection();
    if (pickedPointHandle == 2) {
        DrawDottedGuide(p, n);
    }
    if (point1Dlg->ShowVerticalHandle() == KXTRUE) {
        glLineWidth((float)handleWidth);
        DrawHandlePair(p, n);
        glLineWidth(1.0f);
    }
    DrawRectMarker(p);
}

// The dot, a handle pair on each enabled axis, and the guide of the axis being dragged.
void WzGui3DInterface::DrawPoint2(void) const
{
    Green();
    glPointSize((float)markerSize);
    glBegin(GL_POINTS);
    Vertex(point);
    glEnd();
    glPointSize(1.0f);
    for (int i = 0; i < 3; ++i) {
        const KxVec3 axis = Point2AxisInUse(i);
        if (point2AxisEnabled[i] == KXTRUE) {
            glLineWidth((float)handleWidth);
            DrawHandlePair(point, axis);
        }
        if (dragging == KXTRUE && pickedPointHandle == i + 1) {
            DrawDottedGuide(point, axis);
        }
    }
    glLineWidth(1.0f);
}

// The axis, the drum that turns (and mirrors) with the angle, the ring handle and, once the
// ring was picked, the spoke to where it was grabbed; magenta while dragging.
void WzGui3DInterface::DrawRotation(void) const
{
    const KxVec3 &c = rotationCenter;
    const double r = referenceRadius;
    if (dragging == KXTRUE) {
        glColor3d(1.0, 0.0, 1.0);
    } else {
        Green();
    }
    glLineWidth((float)handleWidth);
    glBegin(GL_LINES);
    Vertex(c + guideLineLength * rotationAxis);
    Vertex(c - guideLineLength * rotationAxis);
    glEnd();
    glLineWidth(1.0f);

    const KxMatrix4x4 drum = TurnAboutAxis(rotationAxis, rotationAngle, r, mirrorFactor);
    KxVec3 u, w, a;
    drum.Mul(u, ringU, 0.0);
    drum.Mul(w, ringW, 0.0);
    drum.Mul(a, ringAxis, 0.0);
    glBegin(GL_LINES);
    for (int deg = 0; deg < 360; deg += 30) {
        const KxVec3 rim = OnCircle(c, u, w, deg);
        Vertex(rim + a);
        Vertex(rim - a);
    }
    glEnd();
    for (const KxVec3 &end : {a, -a}) {
        glBegin(GL_LINE_LOOP);
        for (int deg = 0; deg < 360; deg += 10) {
            Vertex(OnCircle(c, u, w, deg) + end);
        }
        glEnd();
    }

    glLineWidth((float)handleWidth);
    const double ringRadius = 1.1 * r;
    glBegin(GL_LINE_LOOP);
    for (int deg = 0; deg < 360; deg += 10) {
        Vertex(OnCircle(c, ringRadius * ringRefDir, ringRadius * (ringRefDir ^ rotationAxis), deg));
    }
    glEnd();
    if (rotationDragMode == rotationDragModeRing) {
        glBegin(GL_LINES);
        Vertex(c);
        Vertex(c + ringRadius * (cos(ringAngle) * ringU - sin(ringAngle) * ringW));
        glEnd();
    }
    glLineWidth(1.0f);
}
