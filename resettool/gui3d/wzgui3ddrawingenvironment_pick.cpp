/*
 * Decides whether a point, segment or polygon lies under the mouse or inside a window rectangle,
 * and at what depth. Each test projects through a PickFrame, a snapshot of viewport, matrices and
 * near distance, and compares in upward y. The line and polygon picks clip a shape that crosses
 * the near plane, while the rectangle tests refuse a shape with any vertex before it. Away from a
 * segment's ends, and for polygons, the depth comes from the line of sight that GetPickRay builds.
 * Depths are comparable only between tests made with the same camera and near and far distances.
 */
#include <algorithm>

#include "base/kxpointline.h"
#include "base/kxplane.h"
#include "base/kxpolygonnormal.h"
#include "base/kxvec2.h"
#include "geometry/kxclip.h"
#include "geometry/kxinsidetest.h"
#include "geometry/kxlinesegment.h"
#include "geometry/kxpolygonmeasure.h"
#include "geometry/kxscreentransform.h"
#include "resettool/gui3d/wzgui3ddrawingenvironment.h"

namespace {

// What every test takes of the environment at the time of the call.
struct PickFrame {
    int viewport[4];
    KxMatrix4x4 projection, view, product;  // product = projection × view
    double nearDist;

    explicit PickFrame(const WzGui3DDrawingEnvironment &env) : projection(env.GetProjectionMatrix()), view(env.GetViewMatrix())
    {
        env.GetOpenGlCompatibleViewport(viewport);
        KxMulMatrix(product, projection, view);
        double farDist;
        env.GetNearFar(nearDist, farDist);
    }
    KxVec3 ToView(const KxVec3 &p) const
    {
        KxVec3 v;
        view.Mul(v, p, 1.0);
        return v;
    }
    // View z is negative ahead of the camera: with a near distance of 0.5, z = -0.4 is before the
    // plane and z = -0.5 is not. Points behind the camera count as before it too. The far plane is
    // not tested, so a point beyond it can still be picked, with a depth above 1.
    bool BeforeNearPlane(const KxVec3 &viewPoint) const { return viewPoint.z > -nearDist; }
    KxVec3 Project(const KxVec3 &p, const KxMatrix4x4 &mat) const
    {
        KxVec3 scrn;
        KxTransform3DCoordToScreenCoord(scrn, p, viewport, mat);
        return scrn;
    }
};

double SquareDistance2(const KxVec3 &scrn, const KxVec2 &m)
{
    const double dx = scrn.x - m.x, dy = scrn.y - m.y;
    return dx * dx + dy * dy;
}

KxVec2 Flat(const KxVec3 &scrn)
{
    return KxVec2(scrn.x, scrn.y);
}

}  // namespace

int WzGui3DDrawingEnvironment::WindowHeight(void) const
{
    int width, height;
    GetWindowSize(width, height);
    return height;
}

KXBOOL WzGui3DDrawingEnvironment::ProjectVisiblePoint(KxVec3 &scrn, const KxVec3 &p) const
{
    const PickFrame frame(*this);
    // This check precedes the projection because the homogeneous divide would put a point from
    // behind the camera mirrored on the screen, where it could pass for a visible one.
    if (frame.BeforeNearPlane(frame.ToView(p))) {
        return KXFALSE;
    }
    scrn = frame.Project(p, frame.product);
    return KXTRUE;
}

// The line from the viewport pixel (x, y) on the near plane toward the same pixel on the far
// plane, the direction made of unit length unless it is shorter than the tolerance.
KXRESULT WzGui3DDrawingEnvironment::GetPickRay(KxVec3 &org, KxVec3 &dir, double x, double y) const
{
    const PickFrame frame(*this);
    KxVec3 farPoint;
    // Depths -1 and 1 are the near and far planes; both ends come back in world coordinates
    // because the product includes the view.
    if (KxTransformScreenCoordTo3DCoord(org, KxVec3(x, y, -1.0), frame.viewport, frame.product) != KXOK ||
        KxTransformScreenCoordTo3DCoord(farPoint, KxVec3(x, y, 1.0), frame.viewport, frame.product) != KXOK) {
        return KXERR;
    }
    dir = farPoint - org;
    if (dir.GetLength() > KxTolerance) {
        dir.Normalize();
    }
    return KXOK;
}

KXBOOL WzGui3DDrawingEnvironment::IsPointPicked(double &depth, int mx, int my, int pickRadius, const KxVec3 &p) const
{
    KxVec3 scrn;
    const KxVec2 m(mx, WindowHeight() - 1 - my);
    // Squares are compared, which spares the root. The limit itself is outside: with radius 5 a
    // point 3 across and 4 up gives 25 < 25 and is not picked, and radius 0 picks nothing.
    if (ProjectVisiblePoint(scrn, p) == KXTRUE && SquareDistance2(scrn, m) < (double)(pickRadius * pickRadius)) {
        depth = scrn.z;
        return KXTRUE;
    }
    return KXFALSE;
}

// A segment crossing the near plane is tested on its visible part, whose ends, already in
// view coordinates, go through the projection alone. Between the ends the depth is that of
// the segment's point nearest to the line of sight through the mouse.
KXBOOL WzGui3DDrawingEnvironment::IsLinePicked(double &depth, int mx, int my, int pickRadius, const KxVec3 &p1, const KxVec3 &p2) const
{
    const PickFrame frame(*this);
    const KxVec3 v1 = frame.ToView(p1), v2 = frame.ToView(p2);
    KxVec3 s1, s2;
    if (frame.BeforeNearPlane(v1) || frame.BeforeNearPlane(v2)) {
        KxVec3 c1, c2;
        // When clipping yields no visible part, the segment is not picked.
        if (KxClipLineWithNearZ(c1, c2, v1, v2, -frame.nearDist, KXFALSE) != KXOK) {
            return KXFALSE;
        }
        s1 = frame.Project(c1, frame.projection);
        s2 = frame.Project(c2, frame.projection);
    } else {
        s1 = frame.Project(p1, frame.product);
        s2 = frame.Project(p2, frame.product);
    }

    const KxVec2 m(mx, WindowHeight() - 1 - my);
    const double r2 = (double)(pickRadius * pickRadius);
    // The ends are tested before the interior, since a mouse just past an end has its foot outside
    // the segment. The first end within the radius decides, even if the second is nearer to the
    // mouse or the viewer. A segment seen end on, as a single pixel, is settled here too.
    for (const KxVec3 &end : {s1, s2}) {
        if (SquareDistance2(end, m) < r2) {
            depth = end.z;
            return KXTRUE;
        }
    }
    KxVec2 foot;
    // The foot lies on the unbounded line, so it must also fall between the two projected ends.
    if (KxGetNearestPointOnLine2(foot, Flat(s1), Flat(s2), m) != KXOK || KxCheckInBetween2(foot, Flat(s1), Flat(s2)) != KXTRUE ||
        (foot - m).GetSquareLength() >= r2) {
        return KXFALSE;
    }
    KxVec3 org, dir, onLine, onRay;
    // The ray is in world coordinates, so the unclipped world ends are used here; they span the
    // same line as the visible part.
    if (GetPickRay(org, dir, m.x, m.y) != KXOK || KxGetNearestPointOfTwoLine(onLine, onRay, p1, p2, org, org + dir) != KXOK) {
        return KXFALSE;
    }
    depth = frame.Project(onLine, frame.product).z;
    return KXTRUE;
}

// The mouse is classified against the window outline (the clipped one when the polygon
// crosses the near plane); the depth is that of the line of sight's crossing with the
// polygon's plane.
KXBOOL WzGui3DDrawingEnvironment::IsPolygonPicked(double &depth, int mx, int my, int nVertex, const KxVec3 vertex[]) const
{
    const PickFrame frame(*this);
    KxArray<KxVec3> viewVertex;
    bool crossesNearPlane = false;
    for (int i = 0; i < nVertex; ++i) {
        // View coordinates are kept for all vertices, because the clipping needs the whole polygon
        // as soon as one vertex is before the near plane.
        const KxVec3 v = frame.ToView(vertex[i]);
        crossesNearPlane = crossesNearPlane || frame.BeforeNearPlane(v);
        if (viewVertex.AppendItem(v) != KXOK) {
            return KXFALSE;
        }
    }
    KxArray<KxVec2> outline;
    if (crossesNearPlane) {
        KxArray<KxVec3> clipped;
        if (KxClipPolygonWithNearZ(clipped, nVertex, viewVertex.GetArray(), -frame.nearDist, KXFALSE) != KXOK) {
            return KXFALSE;
        }
        // Clipping can change the number of vertices, so this loop runs over the clipped count and
        // not nVertex.
        for (long i = 0; i < clipped.GetN(); ++i) {
            if (outline.AppendItem(Flat(frame.Project(clipped[i], frame.projection))) != KXOK) {
                return KXFALSE;
            }
        }
    } else {
        for (int i = 0; i < nVertex; ++i) {
            if (outline.AppendItem(Flat(frame.Project(vertex[i], frame.product))) != KXOK) {
                return KXFALSE;
            }
        }
    }

    const KxVec2 m(mx, WindowHeight() - 1 - my);
    const KXSIDE side = KxCheckInsidePolygon2(m, outline.GetN(), outline.GetArray());
    if (side != KXINSIDE && side != KXBOUNDARY) {
        return KXFALSE;
    }
    KxVec3 centre, normal, org, dir, crossing;
    // The plane comes from the original world vertices, matching the world ray. It runs through
    // the polygon's centre with the averaged normal, so for vertices that are not coplanar the
    // depth is that of this plane. If no crossing is found there is no pick, even with the mouse
    // on the outline.
    if (KxGetCenterOfPolygon3(centre, nVertex, vertex) != KXOK || KxGetAverageNormalVector(normal, nVertex, vertex) != KXOK ||
        GetPickRay(org, dir, m.x, m.y) != KXOK || KxPlane(centre, normal).GetIntersection(crossing, org, dir) != KXOK) {
        return KXFALSE;
    }
    depth = frame.Project(crossing, frame.product).z;
    return KXTRUE;
}

KXBOOL WzGui3DDrawingEnvironment::IsPointWithinRect(double &depth, int x0, int y0, int x1, int y1, const KxVec3 &p) const
{
    const int h = WindowHeight();
    // In a window 480 high, y 10 becomes 469 and y 100 becomes 379. The flip reverses the order of
    // the two edges, so they are sorted in the comparison, and the corners may come in any order.
    const double yUp0 = h - 1 - y0, yUp1 = h - 1 - y1;
    KxVec3 scrn;
    if (ProjectVisiblePoint(scrn, p) == KXTRUE && std::min(x0, x1) <= scrn.x && scrn.x <= std::max(x0, x1) && std::min(yUp0, yUp1) <= scrn.y &&
        scrn.y <= std::max(yUp0, yUp1)) {
        depth = scrn.z;
        return KXTRUE;
    }
    return KXFALSE;
}

KXBOOL WzGui3DDrawingEnvironment::IsLineWithinRect(double &depth, int x0, int y0, int x1, int y1, const KxVec3 &p1, const KxVec3 &p2) const
{
    const KxVec3 ends[2] = {p1, p2};
    return IsPolygonWithinRect(depth, x0, y0, x1, y1, 2, ends);
}

KXBOOL WzGui3DDrawingEnvironment::IsLineWithinRect(double &depth, int x0, int y0, int x1, int y1, const KxVec3 p[2]) const
{
    return IsPolygonWithinRect(depth, x0, y0, x1, y1, 2, p);
}

KXBOOL WzGui3DDrawingEnvironment::IsPolygonWithinRect(double &depth, int x0, int y0, int x1, int y1, long long nVertex, const KxVec3 vertex[]) const
{
    double nearest = 1e32;
    for (long long i = 0; i < nVertex; ++i) {
        // Each vertex's depth goes into a local first, so a later vertex outside the rectangle
        // leaves the caller's depth as it was.
        double d;
        if (IsPointWithinRect(d, x0, y0, x1, y1, vertex[i]) != KXTRUE) {
            return KXFALSE;
        }
        nearest = std::min(nearest, d);
    }
    depth = nearest;
    return KXTRUE;
}
