#include "render/kxgldrawnarea.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

#include "render/kxglmath.h"

namespace {

struct BufferBox {
    std::array<GLfloat, 3> min, max;
};

bool makingArea = false;
KxGLDrawnArea areaViewport;  // the viewport taken at Begin
KxGLDrawnArea drawnArea;
int areaWidening = 1;  // pixels each way: the line width and one
bool nextDrawingBounded = false;
KxGLDrawnArea nextDrawingArea;

// Never destroyed, for the buffers that shared managers free at the program's exit.
std::unordered_map<uint32_t, BufferBox> &BufferBoxes(void)
{
    static auto *boxes = new std::unordered_map<uint32_t, BufferBox>;
    return *boxes;
}

KxGLDrawnArea AreaInside(const KxGLDrawnArea &area, const KxGLDrawnArea &limit)
{
    KxGLDrawnArea cut;
    cut.x0 = std::max(area.x0, limit.x0);
    cut.y0 = std::max(area.y0, limit.y0);
    cut.x1 = std::min(area.x1, limit.x1);
    cut.y1 = std::min(area.y1, limit.y1);
    return cut;
}

// A point in clip coordinates: x, y, z, w.
typedef std::array<double, 4> ClipPoint;

// The box's eight corners in clip coordinates, the depth moved by zOffset times w as the
// renderers move it; corner k takes the maximum along axis i when bit i of k is set.
std::array<ClipPoint, 8> CornersInClipSpace(const double projection[16], const double modelView[16], GLfloat zOffset, const GLfloat boxMin[3],
                                            const GLfloat boxMax[3])
{
    std::array<ClipPoint, 8> corners;
    for (int k = 0; k < 8; ++k) {
        const double v[4] = {(k & 1) != 0 ? boxMax[0] : boxMin[0], (k & 2) != 0 ? boxMax[1] : boxMin[1], (k & 4) != 0 ? boxMax[2] : boxMin[2], 1.0};
        double view[4];
        KxGLMultMatrixVectordv(view, modelView, v);
        KxGLMultMatrixVectordv(corners[k].data(), projection, view);
        corners[k][2] += zOffset * corners[k][3];
    }
    return corners;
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
    const double planeSlack = 1.0 + 1e-5;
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
                    const double t = f0 / (f0 - f1);
                    ClipPoint &crossing = part.point[part.n++];
                    for (int i = 0; i < 4; ++i) {
                        crossing[i] = from[i] + t * (to[i] - from[i]);
                    }
                }
            }
        }
    }
    return part;
}

// The window rectangle of the points, widened and kept in the viewport; the whole viewport
// when a point lies on or behind the eye's plane (w <= 0), where the projection would fold
// the part over.
KxGLDrawnArea WindowRectangleOf(const PartBetweenPlanes &part)
{
    double xMin = HUGE_VAL, yMin = HUGE_VAL, xMax = -HUGE_VAL, yMax = -HUGE_VAL;
    for (int i = 0; i < part.n; ++i) {
        const ClipPoint &p = part.point[i];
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
    area.x0 = (int)std::floor(std::clamp(xMin, -limit, limit)) - areaWidening;
    area.y0 = (int)std::floor(std::clamp(yMin, -limit, limit)) - areaWidening;
    area.x1 = (int)std::ceil(std::clamp(xMax, -limit, limit)) + areaWidening + 1;
    area.y1 = (int)std::ceil(std::clamp(yMax, -limit, limit)) + areaWidening + 1;
    return AreaInside(area, areaViewport);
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

void KxGLBeginDrawnArea(void)
{
    GLint v[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, v);
    areaViewport = KxGLDrawnArea::Rectangle(v[0], v[1], v[2], v[3]);
    GLfloat lineWidth = 1.0f;
    glGetFloatv(GL_LINE_WIDTH, &lineWidth);
    areaWidening = 1 + (int)std::ceil(std::max(lineWidth, 1.0f));
    drawnArea = KxGLDrawnArea();
    nextDrawingBounded = false;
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

void KxGLBoundNextDrawing(const double projection[16], const double modelView[16], GLfloat zOffset, const GLfloat boxMin[3], const GLfloat boxMax[3])
{
    if (makingArea) {
        const PartBetweenPlanes part = BetweenNearAndFar(CornersInClipSpace(projection, modelView, zOffset, boxMin, boxMax));
        nextDrawingArea = part.n == 0 ? KxGLDrawnArea() : WindowRectangleOf(part);
        nextDrawingBounded = true;
    }
}

void KxGLAddDrawingToDrawnArea(GLsizei n)
{
    if (!makingArea) {
        return;
    }
    if (0 < n) {
        drawnArea.Add(nextDrawingBounded ? nextDrawingArea : areaViewport);
    }
    nextDrawingBounded = false;
}

void KxGLNoteBufferObjectBox(uint32_t name, const GLfloat boxMin[3], const GLfloat boxMax[3])
{
    BufferBoxes()[name] = BufferBox{{boxMin[0], boxMin[1], boxMin[2]}, {boxMax[0], boxMax[1], boxMax[2]}};
}

void KxGLForgetBufferObjectBox(uint32_t name)
{
    BufferBoxes().erase(name);
}

bool KxGLGetBufferObjectBox(uint32_t name, GLfloat boxMin[3], GLfloat boxMax[3])
{
    const std::unordered_map<uint32_t, BufferBox> &boxes = BufferBoxes();
    const auto found = boxes.find(name);
    if (found == boxes.end()) {
        return false;
    }
    std::copy(found->second.min.begin(), found->second.min.end(), boxMin);
    std::copy(found->second.max.begin(), found->second.max.end(), boxMax);
    return true;
}
