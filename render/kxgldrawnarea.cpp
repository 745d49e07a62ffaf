#include "render/kxgldrawnarea.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <vector>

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

// The window rectangle of the part of the box between the near and far planes (the clip
// space's -w <= z <= w, z moved by zOffset times w as the renderers move it), widened: the
// corners of the box inside and the points where its edges cross either plane. Nothing when
// no part lies between them; the whole viewport when a point lies on or behind the eye's
// plane, where the projection would fold it over.
KxGLDrawnArea DrawnWindowRectangle(const double projection[16], const double modelView[16], GLfloat zOffset, const GLfloat boxMin[3], const GLfloat boxMax[3])
{
    double m[16];
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            m[4 * c + r] = 0.0;
            for (int k = 0; k < 4; ++k) {
                m[4 * c + r] += projection[4 * k + r] * modelView[4 * c + k];
            }
        }
    }
    double clip[8][4];
    for (int corner = 0; corner < 8; ++corner) {
        const double v[4] = {(corner & 1) != 0 ? boxMax[0] : boxMin[0], (corner & 2) != 0 ? boxMax[1] : boxMin[1], (corner & 4) != 0 ? boxMax[2] : boxMin[2],
                             1.0};
        KxGLMultMatrixVectordv(clip[corner], m, v);
        clip[corner][2] += zOffset * clip[corner][3];
    }
    std::vector<std::array<double, 4>> inside;
    for (const double(&p)[4] : clip) {
        if (-p[3] <= p[2] && p[2] <= p[3]) {
            inside.push_back({p[0], p[1], p[2], p[3]});
        }
    }
    for (int a = 0; a < 8; ++a) {
        for (int axis = 1; axis < 8; axis <<= 1) {
            const int b = a | axis;
            if (b == a) {
                continue;  // each edge once, from the corner with the bit clear
            }
            for (const double side : {1.0, -1.0}) {  // the far plane z = w, the near one z = -w
                const double fa = clip[a][2] - side * clip[a][3], fb = clip[b][2] - side * clip[b][3];
                if ((fa < 0.0) != (fb < 0.0)) {
                    const double t = fa / (fa - fb);
                    std::array<double, 4> crossing;
                    for (int i = 0; i < 4; ++i) {
                        crossing[i] = clip[a][i] + t * (clip[b][i] - clip[a][i]);
                    }
                    inside.push_back(crossing);
                }
            }
        }
    }
    if (inside.empty()) {
        return KxGLDrawnArea();
    }
    double xMin = HUGE_VAL, yMin = HUGE_VAL, xMax = -HUGE_VAL, yMax = -HUGE_VAL;
    for (const std::array<double, 4> &p : inside) {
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
        nextDrawingArea = DrawnWindowRectangle(projection, modelView, zOffset, boxMin, boxMax);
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
