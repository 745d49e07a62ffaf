#include "render/kxgldrawnarea.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "render/kxglmath.h"

namespace {

// What is noted of a buffer object: the box of its positions, and the positions of the
// separate triangles that it holds from a byte offset on.
struct BufferBounds {
    bool boxed = false;
    std::array<GLfloat, 3> min, max;
    uint32_t trianglesOffset = 0;
    std::vector<GLfloat> triangles;
};

bool makingArea = false;
KxGLDrawnArea areaViewport;  // the viewport taken at Begin
KxGLDrawnArea drawnArea;
double areaLineWidth = 1.0;  // pixels, as taken at Begin
bool nextDrawingBounded = false;
KxGLDrawnArea nextDrawingArea;
bool everyDrawingBounded = true;  // since Begin

// Never destroyed, for the buffers that shared managers free at the program's exit.
std::unordered_map<uint32_t, BufferBounds> &BufferBoxes(void)
{
    static auto *boxes = new std::unordered_map<uint32_t, BufferBounds>;
    return *boxes;
}

// The depth planes are moved out by this share of w where a drawing is placed against them.
const double planeSlack = 1.0 + 1e-5;

// A point in clip coordinates: x, y, z, w.
typedef std::array<double, 4> ClipPoint;

// Positions to clip coordinates: the projection times the model-view, the depth moved by
// zOffset times w as the renderers move it.
class ClipTransform {
public:
    ClipTransform(const double projection[16], const double modelView[16], GLfloat zOffset)
    {
        for (int c = 0; c < 4; ++c) {
            KxGLMultMatrixVectordv(m + 4 * c, projection, modelView + 4 * c);
            m[4 * c + 2] += zOffset * m[4 * c + 3];
        }
    }
    ClipPoint operator()(double x, double y, double z) const
    {
        ClipPoint clip;
        for (int i = 0; i < 4; ++i) {
            clip[i] = m[i] * x + m[i + 4] * y + m[i + 8] * z + m[i + 12];
        }
        return clip;
    }

private:
    double m[16];  // column-major
};

// The box's eight corners in clip coordinates; corner k takes the maximum along axis i when
// bit i of k is set.
std::array<ClipPoint, 8> CornersInClipSpace(const ClipTransform &toClip, const GLfloat boxMin[3], const GLfloat boxMax[3])
{
    std::array<ClipPoint, 8> corners;
    for (int k = 0; k < 8; ++k) {
        corners[k] = toClip((k & 1) != 0 ? boxMax[0] : boxMin[0], (k & 2) != 0 ? boxMax[1] : boxMin[1], (k & 4) != 0 ? boxMax[2] : boxMin[2]);
    }
    return corners;
}

// The point of the segment from `from` to `to` where a plane crosses it, f0 and f1 being the
// plane's linear function at the two ends, of opposite signs.
ClipPoint Crossing(const ClipPoint &from, const ClipPoint &to, double f0, double f1)
{
    const double t = f0 / (f0 - f1);
    ClipPoint crossing;
    for (int i = 0; i < 4; ++i) {
        crossing[i] = from[i] + t * (to[i] - from[i]);
    }
    return crossing;
}

// The points whose hull is the box's part between the near and far planes (-w <= z <= w,
// the planes moved out by planeSlack of w, so that a part which the renderer's rounding in
// single precision keeps counts): the corners between them and the points where the edges
// cross either plane.
struct PartBetweenPlanes {
    int n = 0;
    std::array<ClipPoint, 8 + 12 * 2> point;
};

PartBetweenPlanes BetweenNearAndFar(const std::array<ClipPoint, 8> &corner)
{
    PartBetweenPlanes part;
    for (const ClipPoint &c : corner) {
        if (-c[3] * planeSlack <= c[2] && c[2] <= c[3] * planeSlack) {
            part.point[part.n++] = c;
        }
    }
    for (int a = 0; a < 8; ++a) {
        for (int axis = 1; axis < 8; axis <<= 1) {
            if ((a & axis) != 0) {
                continue;  // each edge once, from its corner with the bit clear
            }
            const ClipPoint &from = corner[a], &to = corner[a | axis];
            for (const double side : {1.0, -1.0}) {  // the far plane z = w, then the near one z = -w
                const double f0 = from[2] - side * planeSlack * from[3], f1 = to[2] - side * planeSlack * to[3];
                if ((f0 < 0.0) != (f1 < 0.0)) {
                    part.point[part.n++] = Crossing(from, to, f0, f1);
                }
            }
        }
    }
    return part;
}

// How far beyond the window rectangle of its vertices a drawing of mode may write a pixel's
// centre, in pixels: one, against the rounding of rasterisation (the software renderer
// places corners to 1/256 of a pixel), and for lines their width more. A triangle writes only
// the pixels whose centres it covers.
double Widening(GLenum mode)
{
    const bool lines = mode == GL_LINES || mode == GL_LINE_STRIP || mode == GL_LINE_LOOP;
    return 1.0 + (lines ? areaLineWidth : 0.0);
}

// The pixels whose centres lie within the window rectangle of the points widened by widening
// each way, kept in the viewport; the whole viewport when a point lies on or behind the
// eye's plane (w <= 0), where the projection would fold the part over.
KxGLDrawnArea WindowRectangleOf(const ClipPoint *point, int n, double widening)
{
    double xMin = HUGE_VAL, yMin = HUGE_VAL, xMax = -HUGE_VAL, yMax = -HUGE_VAL;
    for (int i = 0; i < n; ++i) {
        const ClipPoint &p = point[i];
        if (!(p[3] > 1e-9)) {
            return areaViewport;
        }
        const double x = areaViewport.x0 + (p[0] / p[3] + 1.0) * 0.5 * (areaViewport.x1 - areaViewport.x0);
        const double y = areaViewport.y0 + (p[1] / p[3] + 1.0) * 0.5 * (areaViewport.y1 - areaViewport.y0);
        xMin = std::min(xMin, x);
        yMin = std::min(yMin, y);
        xMax = std::max(xMax, x);
        yMax = std::max(yMax, y);
    }
    const double limit = 1e6;  // beyond any window, and within an int
    KxGLDrawnArea area;
    const auto first = [&](double low) { return (int)std::ceil(std::clamp(low, -limit, limit) - widening - 0.5); };
    const auto end = [&](double high) { return (int)std::floor(std::clamp(high, -limit, limit) + widening - 0.5) + 1; };
    area.x0 = first(xMin);
    area.y0 = first(yMin);
    area.x1 = end(xMax);
    area.y1 = end(yMax);
    return area.Within(areaViewport);
}

// The area of a drawing of mode within the box's part between the near and far planes;
// nothing when it has none.
KxGLDrawnArea BoxArea(const double projection[16], const double modelView[16], GLfloat zOffset, GLenum mode, const GLfloat boxMin[3], const GLfloat boxMax[3])
{
    const PartBetweenPlanes part = BetweenNearAndFar(CornersInClipSpace(ClipTransform(projection, modelView, zOffset), boxMin, boxMax));
    return part.n == 0 ? KxGLDrawnArea() : WindowRectangleOf(part.point.data(), part.n, Widening(mode));
}

// A triangle as the clip volume (-w <= x, y <= w and -w <= z <= w, the depth planes moved out
// as above) cuts it: a convex polygon of its corners inside and the points where its sides
// cross the planes, one more point at most a plane.
struct ClippedTriangle {
    int n = 3;
    std::array<ClipPoint, 3 + 6> point;
};

// The part of the polygon where plane(point) >= 0, plane linear in the point.
template <class Plane>
void CutBy(ClippedTriangle &polygon, Plane plane)
{
    ClippedTriangle cut;
    cut.n = 0;
    for (int i = 0; i < polygon.n; ++i) {
        const ClipPoint &from = polygon.point[i], &to = polygon.point[(i + 1) % polygon.n];
        const double f0 = plane(from), f1 = plane(to);
        if (0.0 <= f0) {
            cut.point[cut.n++] = from;
        }
        if ((f0 < 0.0) != (f1 < 0.0)) {
            cut.point[cut.n++] = Crossing(from, to, f0, f1);
        }
    }
    polygon = cut;
}

// The planes of the clip volume that the point lies beyond, a bit each.
unsigned int PlanesBeyond(const ClipPoint &c)
{
    return (c[0] < -c[3] ? 1u : 0u) | (c[3] < c[0] ? 2u : 0u) | (c[1] < -c[3] ? 4u : 0u) | (c[3] < c[1] ? 8u : 0u) | (c[2] < -c[3] * planeSlack ? 16u : 0u) |
           (c[3] * planeSlack < c[2] ? 32u : 0u);
}

// The window rectangle of the part in the clip volume of a triangle that crosses its planes;
// nothing when it has no part there.
KxGLDrawnArea ClippedTriangleArea(const std::array<ClipPoint, 3> &corner)
{
    ClippedTriangle polygon;
    std::copy(corner.begin(), corner.end(), polygon.point.begin());
    for (int axis = 0; axis < 3 && 0 < polygon.n; ++axis) {
        const double slack = axis == 2 ? planeSlack : 1.0;
        for (const double side : {1.0, -1.0}) {
            CutBy(polygon, [&](const ClipPoint &c) { return slack * c[3] - side * c[axis]; });
        }
    }
    return polygon.n == 0 ? KxGLDrawnArea() : WindowRectangleOf(polygon.point.data(), polygon.n, Widening(GL_TRIANGLES));
}

// The face culling in force, for the triangles that it leaves out for certain: those whose
// corners lie in front of the eye and whose window area has the culled side's sign by more
// than the renderer's snapping of the corners (to 1/256 pixel) can turn it. Moving a corner
// by d pixels changes twice the area by at most d times the opposite side.
struct FaceCulling {
    bool on = false;
    GLint mode = GL_BACK;
    GLint frontFace = GL_CCW;

    bool LeavesOut(const std::array<ClipPoint, 3> &corner) const;
};

const double facingMargin = 0.05;  // pixels of twice the area a pixel of the perimeter

FaceCulling CurrentFaceCulling(void)
{
    FaceCulling culling;
    culling.on = glIsEnabled(GL_CULL_FACE) == GL_TRUE;
    glGetIntegerv(GL_CULL_FACE_MODE, &culling.mode);
    glGetIntegerv(GL_FRONT_FACE, &culling.frontFace);
    return culling;
}

bool FaceCulling::LeavesOut(const std::array<ClipPoint, 3> &corner) const
{
    if (!on) {
        return false;
    }
    if (mode == GL_FRONT_AND_BACK) {
        return true;
    }
    const double w = areaViewport.x1 - areaViewport.x0, h = areaViewport.y1 - areaViewport.y0;
    std::array<std::array<double, 2>, 3> window;
    for (int k = 0; k < 3; ++k) {
        if (!(corner[k][3] > 1e-9)) {
            return false;
        }
        window[k] = {corner[k][0] / corner[k][3] * 0.5 * w, corner[k][1] / corner[k][3] * 0.5 * h};
    }
    const double twiceArea = (window[1][0] - window[0][0]) * (window[2][1] - window[0][1]) - (window[2][0] - window[0][0]) * (window[1][1] - window[0][1]);
    double perimeter = 0.0;  // each side as its two legs, no shorter than it
    for (int k = 0; k < 3; ++k) {
        perimeter += std::abs(window[(k + 1) % 3][0] - window[k][0]) + std::abs(window[(k + 1) % 3][1] - window[k][1]);
    }
    if (std::abs(twiceArea) <= facingMargin * perimeter) {
        return false;
    }
    const bool front = (0.0 < twiceArea) == (frontFace == GL_CCW);
    return mode == GL_BACK ? !front : front;
}

}  // namespace

KxGLDrawnArea KxGLDrawnArea::Rectangle(int x, int y, int width, int height)
{
    KxGLDrawnArea area;
    area.x0 = x;
    area.y0 = y;
    area.x1 = x + width;
    area.y1 = y + height;
    return area;
}

bool KxGLDrawnArea::IsEmpty(void) const
{
    return x1 <= x0 || y1 <= y0;
}

void KxGLDrawnArea::Add(const KxGLDrawnArea &other)
{
    if (other.IsEmpty()) {
        return;
    }
    if (IsEmpty()) {
        *this = other;
        return;
    }
    x0 = std::min(x0, other.x0);
    y0 = std::min(y0, other.y0);
    x1 = std::max(x1, other.x1);
    y1 = std::max(y1, other.y1);
}

KxGLDrawnArea KxGLDrawnArea::Moved(int dx, int dy) const
{
    return Rectangle(x0 + dx, y0 + dy, x1 - x0, y1 - y0);
}

KxGLDrawnArea KxGLDrawnArea::Within(const KxGLDrawnArea &limit) const
{
    KxGLDrawnArea both;
    both.x0 = std::max(x0, limit.x0);
    both.y0 = std::max(y0, limit.y0);
    both.x1 = std::min(x1, limit.x1);
    both.y1 = std::min(y1, limit.y1);
    return both.IsEmpty() ? KxGLDrawnArea() : both;
}

void KxGLBeginDrawnArea(void)
{
    GLint v[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, v);
    KxGLBeginDrawnArea(KxGLDrawnArea::Rectangle(v[0], v[1], v[2], v[3]));
}

void KxGLBeginDrawnArea(const KxGLDrawnArea &viewport)
{
    areaViewport = viewport;
    GLfloat lineWidth = 1.0f;
    glGetFloatv(GL_LINE_WIDTH, &lineWidth);
    areaLineWidth = std::max(lineWidth, 1.0f);
    drawnArea = KxGLDrawnArea();
    nextDrawingBounded = false;
    everyDrawingBounded = true;
    makingArea = true;
}

KxGLDrawnArea KxGLEndDrawnArea(void)
{
    makingArea = false;
    nextDrawingBounded = false;
    return drawnArea;
}

bool KxGLIsMakingDrawnArea(void)
{
    return makingArea;
}

bool KxGLWasEveryDrawingBounded(void)
{
    return everyDrawingBounded;
}

void KxGLBoundNextDrawing(const double projection[16], const double modelView[16], GLfloat zOffset, GLenum mode, const GLfloat boxMin[3],
                          const GLfloat boxMax[3])
{
    if (makingArea) {
        nextDrawingArea = BoxArea(projection, modelView, zOffset, mode, boxMin, boxMax);
        nextDrawingBounded = true;
    }
}

void KxGLAddBoxToDrawnArea(const double projection[16], const double modelView[16], GLfloat zOffset, GLenum mode, const GLfloat boxMin[3],
                           const GLfloat boxMax[3])
{
    if (makingArea) {
        drawnArea.Add(BoxArea(projection, modelView, zOffset, mode, boxMin, boxMax));
    }
}

void KxGLBoundNextTriangles(const double projection[16], const double modelView[16], GLfloat zOffset, const GLfloat *vtx, GLsizei n)
{
    if (!makingArea) {
        return;
    }
    nextDrawingArea = KxGLDrawnArea();
    nextDrawingBounded = true;
    const FaceCulling culling = CurrentFaceCulling();
    const ClipTransform toClip(projection, modelView, zOffset);
    for (GLsizei i = 0; i + 3 <= n; i += 3) {
        std::array<ClipPoint, 3> corner;
        std::array<unsigned int, 3> beyond;
        for (int k = 0; k < 3; ++k) {
            const GLfloat *p = vtx + 3 * (i + k);
            corner[k] = toClip(p[0], p[1], p[2]);
            beyond[k] = PlanesBeyond(corner[k]);
        }
        if ((beyond[0] & beyond[1] & beyond[2]) != 0 || culling.LeavesOut(corner)) {
            continue;  // wholly beyond one plane, or left out
        }
        nextDrawingArea.Add((beyond[0] | beyond[1] | beyond[2]) == 0 ? WindowRectangleOf(corner.data(), 3, Widening(GL_TRIANGLES))
                                                                     : ClippedTriangleArea(corner));
    }
}

void KxGLAddDrawingToDrawnArea(GLsizei n)
{
    if (!makingArea) {
        return;
    }
    if (0 < n) {
        drawnArea.Add(nextDrawingBounded ? nextDrawingArea : areaViewport);
        everyDrawingBounded = everyDrawingBounded && nextDrawingBounded;
    }
    nextDrawingBounded = false;
}

void KxGLNoteBufferObjectBox(uint32_t name, const GLfloat boxMin[3], const GLfloat boxMax[3])
{
    BufferBounds &bounds = BufferBoxes()[name];
    bounds.boxed = true;
    std::copy(boxMin, boxMin + 3, bounds.min.begin());
    std::copy(boxMax, boxMax + 3, bounds.max.begin());
}

void KxGLNoteBufferObjectTriangles(uint32_t name, uint32_t byteOffset, const GLfloat *vtx, long n)
{
    BufferBounds &bounds = BufferBoxes()[name];
    bounds.trianglesOffset = byteOffset;
    bounds.triangles.assign(vtx, vtx + 3 * std::max(n, 0L));
}

void KxGLForgetBufferObjectNotes(uint32_t name)
{
    std::unordered_map<uint32_t, BufferBounds> &boxes = BufferBoxes();
    const auto found = boxes.find(name);
    if (found != boxes.end()) {
        found->second.boxed = false;
        found->second.trianglesOffset = 0;
        found->second.triangles.clear();
    }
}

void KxGLForgetBufferObjectBox(uint32_t name)
{
    BufferBoxes().erase(name);
}

bool KxGLGetBufferObjectBox(uint32_t name, GLfloat boxMin[3], GLfloat boxMax[3])
{
    const std::unordered_map<uint32_t, BufferBounds> &boxes = BufferBoxes();
    const auto found = boxes.find(name);
    if (found == boxes.end() || !found->second.boxed) {
        return false;
    }
    std::copy(found->second.min.begin(), found->second.min.end(), boxMin);
    std::copy(found->second.max.begin(), found->second.max.end(), boxMax);
    return true;
}

const GLfloat *KxGLGetBufferObjectTriangles(uint32_t name, uint32_t byteOffset, long n)
{
    const std::unordered_map<uint32_t, BufferBounds> &boxes = BufferBoxes();
    const auto found = boxes.find(name);
    if (found == boxes.end() || found->second.trianglesOffset != byteOffset || (long)found->second.triangles.size() < 3 * n) {
        return nullptr;
    }
    return found->second.triangles.data();
}
