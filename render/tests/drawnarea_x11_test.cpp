// The part of the viewport that a drawing may have written, against the depth that it wrote:
// the shared renderers' orthographic view of the window tests, 16 pixels a metre, the origin
// at pixel (32, 32).
#include "platform/tests/x11_support.h"

#include <functional>
#include <vector>

#include "render/kxgl.h"
#include "render/kxglbuffermanager.h"
#include "render/kxgldrawkey.h"
#include "render/kxgldrawnarea.h"
#include "render/kxglslsharedrenderer.h"
#include "render/tests/render_support.h"

namespace {

const char *const areaTitle = "Drawn area test";

KxGLDrawnArea Area(int x0, int y0, int x1, int y1)
{
    KxGLDrawnArea a;
    a.x0 = x0;
    a.y0 = y0;
    a.x1 = x1;
    a.y1 = y1;
    return a;
}

// Two triangles of the square from (x0, y0) to (x1, y1) metres at depth 0, or its four sides
// as lines.
std::vector<GLfloat> Square(float x0, float y0, float x1, float y1, bool lines)
{
    if (lines) {
        return {x0, y0, 0, x1, y0, 0, x1, y0, 0, x1, y1, 0, x1, y1, 0, x0, y1, 0, x0, y1, 0, x0, y0, 0};
    }
    return {x0, y0, 0, x1, y0, 0, x1, y1, 0, x0, y0, 0, x1, y1, 0, x0, y1, 0};
}

void DrawArrays(KxGLSL3DRenderer *renderer, GLenum mode, const std::vector<GLfloat> &vtx)
{
    KxGLSLUse3DRenderer(renderer);
    KxGLSLDrawPrimitiveVtxfv(renderer, mode, (GLsizei)(vtx.size() / 3), vtx.data());
    KxGLSLEndUse3DRenderer(renderer);
}

// The drawing with the shared flat renderer in a depth-only section, so by its depth-only twin.
void DrawDepthOnly(GLenum mode, const std::vector<GLfloat> &vtx)
{
    KxGLSLBeginSharedDepthOnly();
    DrawArrays(KxGLSLSharedFlat3DRenderer(), mode, vtx);
    KxGLSLEndSharedDepthOnly();
}

// The first n vertices of a buffer object, as triangles, in a depth-only section.
void DrawBufferDepthOnly(GLuint buffer, size_t n)
{
    KxGLSLBeginSharedDepthOnly();
    KxGLSL3DRenderer *renderer = KxGLSLSharedFlat3DRenderer();
    KxGLSLUse3DRenderer(renderer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    KxGLSLDrawPrimitiveVtxfv(renderer, GL_TRIANGLES, (GLsizei)n, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    KxGLSLEndUse3DRenderer(renderer);
    KxGLSLEndSharedDepthOnly();
}

class DrawnAreaTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenTestWindowWithSharedRenderers(areaTitle); }
    static void TearDownTestSuite() { CloseTestWindowWithSharedRenderers(); }
    void SetUp() override
    {
        SetUpOrthographicSharedRenderers();
        ClearDrawing(0, 0, 0, 1);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glDisable(GL_CULL_FACE);
    }
    void TearDown() override
    {
        glDisable(GL_DEPTH_TEST);
        EXPECT_FALSE(KxGLIsMakingDrawnArea());
        EXPECT_EQ((GLenum)GL_NO_ERROR, glGetError());
    }
};

// An area moved keeps its size; cut to a limit, it keeps the pixels of both, none when they
// share none (a limit that only touches it shares none).
TEST(DrawnAreaRectangles, AnAreaMovesAndIsCutToALimit)
{
    const auto same = [](const KxGLDrawnArea &a, int x0, int y0, int x1, int y1) { return a.x0 == x0 && a.y0 == y0 && a.x1 == x1 && a.y1 == y1; };
    const KxGLDrawnArea area = KxGLDrawnArea::Rectangle(10, 20, 30, 40);
    EXPECT_TRUE(same(area.Moved(5, -25), 15, -5, 45, 35));
    const struct {
        const char *name;
        KxGLDrawnArea limit;
        bool empty;
        int x0, y0, x1, y1;
    } cases[] = {
        {"overlapping its corner", KxGLDrawnArea::Rectangle(30, 50, 100, 100), false, 30, 50, 40, 60},
        {"holding it", KxGLDrawnArea::Rectangle(0, 0, 100, 100), false, 10, 20, 40, 60},
        {"inside it", KxGLDrawnArea::Rectangle(12, 22, 2, 3), false, 12, 22, 14, 25},
        {"touching its right side", KxGLDrawnArea::Rectangle(40, 20, 10, 40), true, 0, 0, 0, 0},
        {"beside it", KxGLDrawnArea::Rectangle(100, 100, 10, 10), true, 0, 0, 0, 0},
        {"empty", KxGLDrawnArea(), true, 0, 0, 0, 0},
    };
    for (const auto &c : cases) {
        const KxGLDrawnArea both = area.Within(c.limit);
        EXPECT_EQ(c.empty, both.IsEmpty()) << c.name;
        if (!c.empty) {
            EXPECT_TRUE(same(both, c.x0, c.y0, c.x1, c.y1)) << c.name;
        }
    }
}

// Each drawing's area holds every pixel whose depth it wrote. A depth-only renderer's
// triangles and lines count with their vertices' rectangle, from arrays or from a buffer
// object: the pixels whose centres lie within a pixel of it, for lines within the line width
// and a pixel, cut at the viewport's edge; what the area cannot bound counts with the whole
// viewport, which the area then says, and no vertex with nothing.
TEST_F(DrawnAreaTest, AnAreaHoldsWhatItsDrawingWrote)
{
    KxGLBufferManager &manager = KxGLBufferManager::GetSharedBufferManager();
    const KxGLBufferManager::Handle unit = manager.Create();
    KxGLVertexBuffer squareVertices;
    const std::vector<GLfloat> square = Square(-1.0f, -0.5f, 0.5f, 1.0f, false);
    for (size_t i = 0; i < square.size(); i += 3) {
        squareVertices.Add(square[i], square[i + 1], square[i + 2]);
    }
    manager.MakeVtx(unit, KxGL::PRIMITIVE_TRIANGLES, squareVertices, 1000);
    ASSERT_NE(nullptr, manager.GetActualBuffer(unit));
    GLuint foreign = 0;  // a buffer filled outside the manager: its box is not known
    glGenBuffers(1, &foreign);
    glBindBuffer(GL_ARRAY_BUFFER, foreign);
    glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)(sizeof(GLfloat) * square.size()), square.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    std::vector<GLfloat> squareAndBeyond = square;  // and a triangle behind the far plane
    const std::vector<GLfloat> beyond = {1.5f, 1.5f, -50.0f, 1.9f, 1.5f, -50.0f, 1.9f, 1.9f, -50.0f};
    squareAndBeyond.insert(squareAndBeyond.end(), beyond.begin(), beyond.end());
    GLuint noted = 0;  // a buffer of them whose triangles are noted, and a box that spans both
    glGenBuffers(1, &noted);
    glBindBuffer(GL_ARRAY_BUFFER, noted);
    glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)(sizeof(GLfloat) * squareAndBeyond.size()), squareAndBeyond.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    const GLfloat spanMin[3] = {-1.0f, -0.5f, -50.0f}, spanMax[3] = {1.9f, 1.9f, 0.0f};
    KxGLNoteBufferObjectBox(noted, spanMin, spanMax);
    KxGLNoteBufferObjectTriangles(noted, 0, squareAndBeyond.data(), (long)(squareAndBeyond.size() / 3));

    const KxGLDrawnArea whole = CurrentViewportArea();
    // The square's pixels: x from 16 to 40, y from 24 to 48; with the centres a pixel beyond
    // them, and two for its sides as lines.
    const KxGLDrawnArea squareArea = Area(15, 23, 41, 49), squareLinesArea = Area(14, 22, 42, 50);
    const struct Case {
        const char *name;
        std::function<void()> draw;
        KxGLDrawnArea expected;
        bool bounded;
    } cases[] = {
        {"triangles from arrays", [&] { DrawDepthOnly(GL_TRIANGLES, square); }, squareArea, true},
        {"lines from arrays", [&] { DrawDepthOnly(GL_LINES, Square(-1.0f, -0.5f, 0.5f, 1.0f, true)); }, squareLinesArea, true},
        {"triangles from a buffer object",
         [&] {
             KxGLSLBeginSharedDepthOnly();
             KxGLSL3DRenderer *renderer = KxGLSLSharedFlat3DRenderer();
             KxGLSLUse3DRenderer(renderer);
             manager.GetActualBuffer(unit)->DrawPrimitiveVtx(renderer, GL_TRIANGLES);
             KxGLSLEndUse3DRenderer(renderer);
             KxGLSLEndSharedDepthOnly();
         },
         squareArea, true},
        {"two drawings",
         [&] {
             DrawDepthOnly(GL_TRIANGLES, square);
             DrawDepthOnly(GL_TRIANGLES, Square(1.0f, -1.5f, 1.5f, -1.0f, false));
         },
         Area(15, 7, 57, 49), true},
        {"beyond the viewport's edge", [&] { DrawDepthOnly(GL_TRIANGLES, Square(1.0f, -0.5f, 5.0f, 1.0f, false)); }, Area(47, 23, whole.x1, 49), true},
        {"triangles beside others beyond the far plane", [&] { DrawDepthOnly(GL_TRIANGLES, squareAndBeyond); }, squareArea, true},
        {"triangles that face culling leaves out",
         [&] {
             glEnable(GL_CULL_FACE);
             glFrontFace(GL_CW);  // the square's triangles turn counter-clockwise
             DrawDepthOnly(GL_TRIANGLES, square);
             glFrontFace(GL_CCW);
             glDisable(GL_CULL_FACE);
         },
         KxGLDrawnArea(), true},
        {"triangles noted for their buffer object", [&] { DrawBufferDepthOnly(noted, squareAndBeyond.size() / 3); }, squareArea, true},
        {"a renderer that draws colour", [&] { DrawArrays(KxGLSLSharedFlat3DRenderer(), GL_TRIANGLES, square); }, whole, false},
        {"points", [&] { DrawDepthOnly(GL_POINTS, square); }, whole, false},
        {"a buffer object filled elsewhere", [&] { DrawBufferDepthOnly(foreign, square.size() / 3); }, whole, false},
        {"no vertex", [&] { DrawDepthOnly(GL_TRIANGLES, {}); }, KxGLDrawnArea(), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ClearDrawing(0, 0, 0, 1);
        KxGLBeginDrawnArea();
        EXPECT_TRUE(KxGLIsMakingDrawnArea());
        c.draw();
        const KxGLDrawnArea area = KxGLEndDrawnArea();
        EXPECT_TRUE(SameArea(c.expected, area));
        EXPECT_EQ(c.bounded, KxGLWasEveryDrawingBounded());
        const KxGLDrawnArea written = WrittenDepthArea();
        EXPECT_TRUE(AreaHolds(area, written)) << SameArea(written, area).message();
        EXPECT_EQ(c.expected.IsEmpty(), written.IsEmpty());
    }
    KxGLForgetBufferObjectBox(noted);
    glDeleteBuffers(1, &noted);
    glDeleteBuffers(1, &foreign);
    manager.Delete(unit);
}

// A drawing outside Begin and End adds to no area, and Begin starts an empty one.
TEST_F(DrawnAreaTest, OnlyTheDrawingBetweenBeginAndEndCounts)
{
    DrawDepthOnly(GL_TRIANGLES, Square(-1.0f, -1.0f, 1.0f, 1.0f, false));
    KxGLBeginDrawnArea();
    const KxGLDrawnArea nothing = KxGLEndDrawnArea();
    EXPECT_TRUE(nothing.IsEmpty());
    EXPECT_FALSE(KxGLIsMakingDrawnArea());
}

// Projections of the tests of the near and far planes: in the slanted one the clip depth is
// half of x, so that the planes cut at x = -2 and 2, and a quarter of x and y is the clip
// space's x and y (16 pixels a unit in the 64-pixel window); in the perspective one w = -z
// and the depth is 0.
const double slanted[16] = {0.25, 0, 0.5, 0, 0, 0.25, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
const double perspective[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0};
const double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Only the part of a box between the near and far planes counts, the depth offset included,
// and a part beyond them by less than the renderer's rounding. A part that reaches the eye's
// plane (w = 0) would fold over: it counts with the whole viewport.
TEST_F(DrawnAreaTest, OnlyThePartOfABoxBetweenTheNearAndFarPlanesCounts)
{
    const KxGLDrawnArea whole = CurrentViewportArea();
    const struct {
        const char *name;
        const double *projection;
        GLfloat x0, x1, zOffset;
        KxGLDrawnArea expected;
    } cases[] = {
        {"between the planes", slanted, -1.5f, 1.5f, 0.0f, Area(19, 23, 45, 41)},
        {"through both planes", slanted, -3.0f, 3.0f, 0.0f, Area(15, 23, 49, 41)},  // cut just beyond x = -2 and 2
        {"beyond the far plane", slanted, 2.5f, 3.0f, 0.0f, KxGLDrawnArea()},
        {"beyond it by less than rounding", slanted, 2.00001f, 3.0f, 0.0f, Area(47, 23, 49, 41)},
        {"before the near plane", slanted, -3.0f, -2.5f, 0.0f, KxGLDrawnArea()},
        {"brought in by the depth offset", slanted, 2.5f, 3.0f, -1.0f, Area(51, 23, 57, 41)},
        {"reaching the eye's plane", perspective, -0.5f, 0.5f, 0.0f, whole},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const GLfloat boxMin[3] = {c.x0, -1.0f, -1.0f}, boxMax[3] = {c.x1, 1.0f, 1.0f};
        KxGLBeginDrawnArea();
        KxGLBoundNextDrawing(c.projection, identity, c.zOffset, GL_TRIANGLES, boxMin, boxMax);
        KxGLAddDrawingToDrawnArea(3);
        EXPECT_TRUE(SameArea(c.expected, KxGLEndDrawnArea()));
    }
}

// Separate triangles count each with its own part in the clip volume: the triangles of a
// grid whose box reaches into the view add nothing where none of them does, and a triangle
// that reaches behind the eye only with its part in front of it.
TEST_F(DrawnAreaTest, OnlyTheTrianglesPartsInTheClipVolumeCount)
{
    const struct {
        const char *name;
        const double *projection;
        std::vector<GLfloat> vtx;
        KxGLDrawnArea expected;
    } cases[] = {
        {"between the planes", slanted, {-1.5f, -1, 0, 1.5f, -1, 0, 0, 1, 0}, Area(19, 23, 45, 41)},
        {"one between, one beyond the far plane", slanted, {-1.5f, -1, 0, -0.5f, -1, 0, -1.0f, 0, 0, 2.5f, 1, 0, 3.0f, 1, 0, 3.0f, 2, 0}, Area(19, 23, 29, 33)},
        {"through the far plane", slanted, {1.0f, -1, 0, 3.0f, -1, 0, 3.0f, 1, 0}, Area(39, 23, 49, 33)},  // cut just beyond x = 2
        {"beyond the far plane", slanted, {2.5f, -1, 0, 3.0f, -1, 0, 3.0f, 1, 0}, KxGLDrawnArea()},
        {"the vertices after the last whole triangle", slanted, {-1.5f, -1, 0, 1.5f, -1, 0, 0, 1, 0, 2.5f, 5, 0}, Area(19, 23, 45, 41)},
        // In the depth range only along the line y = x + 3.5, which passes the viewport
        // by: the rectangle of the triangle's part between the planes would hold most of it.
        {"in the depth range beside the viewport", identity, {-4.0f, -0.5f, 0, 1.0f, 4.5f, 0, 2.0f, -2.0f, -7.5f}, KxGLDrawnArea()},
        // In front of the eye where w >= 0.6, the bottom plane's y = -w: x from -2/3 to 2/3
        // and y from -1 to -0.6 of the viewport.
        {"reaching behind the eye", perspective, {-0.5f, -0.6f, -1, 0.5f, -0.6f, -1, 0, -0.6f, 1}, Area(10, 0, 54, 14)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        KxGLBeginDrawnArea();
        KxGLBoundNextTriangles(c.projection, identity, 0.0f, c.vtx.data(), (GLsizei)(c.vtx.size() / 3));
        KxGLAddDrawingToDrawnArea((GLsizei)(c.vtx.size() / 3));
        EXPECT_TRUE(SameArea(c.expected, KxGLEndDrawnArea()));
    }
}

// A triangle that face culling leaves out adds nothing, by its turn in the window against
// the front face and the culled side; a sliver whose turn the renderer's snapping of its
// corners could reverse counts whatever its turn. The triangles are clockwise in the window.
TEST_F(DrawnAreaTest, TrianglesThatFaceCullingLeavesOutDoNotCount)
{
    const std::vector<GLfloat> turned = {0, 0, 0, 0, 0.5f, 0, 0.5f, 0, 0}, sliver = {0, 0, 0, 0, 0.0005f, 0, 0.5f, 0, 0};
    const KxGLDrawnArea turnedArea = Area(31, 31, 49, 49);
    const struct {
        const char *name;
        bool cull;
        GLenum culled, frontFace;
        const std::vector<GLfloat> &vtx;
        KxGLDrawnArea expected;
    } cases[] = {
        {"no culling", false, GL_BACK, GL_CCW, turned, turnedArea},
        {"back faces culled", true, GL_BACK, GL_CCW, turned, KxGLDrawnArea()},
        {"back faces culled, clockwise in front", true, GL_BACK, GL_CW, turned, turnedArea},
        {"front faces culled", true, GL_FRONT, GL_CCW, turned, turnedArea},
        {"both culled", true, GL_FRONT_AND_BACK, GL_CW, turned, KxGLDrawnArea()},
        {"a sliver, back faces culled", true, GL_BACK, GL_CCW, sliver, Area(31, 31, 49, 33)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.cull) {
            glEnable(GL_CULL_FACE);
        }
        glCullFace(c.culled);
        glFrontFace(c.frontFace);
        KxGLBeginDrawnArea();
        KxGLBoundNextTriangles(identity, identity, 0.0f, c.vtx.data(), (GLsizei)(c.vtx.size() / 3));
        KxGLAddDrawingToDrawnArea((GLsizei)(c.vtx.size() / 3));
        EXPECT_TRUE(SameArea(c.expected, KxGLEndDrawnArea()));
        glDisable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CCW);
    }
}

// A drawing made into a draw key instead draws nothing and counts where it would have drawn,
// in the viewport given to Begin (here beside the window's): a depth-only renderer's
// triangles and lines by their rectangle there, a box added for a drawing without vertices
// by its rectangle, a renderer that draws colour, whose drawing the area cannot bound, with
// the whole viewport given; a drawing of no vertex counts nothing.
TEST_F(DrawnAreaTest, ADrawingMadeIntoAKeyCountsWhereItWouldHaveDrawn)
{
    const KxGLDrawnArea given = KxGLDrawnArea::Rectangle(100, 200, 64, 64);
    const std::vector<GLfloat> square = Square(-1.0f, -0.5f, 0.5f, 1.0f, false);
    const GLfloat squareMin[3] = {-1.0f, -0.5f, 0.0f}, squareMax[3] = {0.5f, 1.0f, 0.0f};
    double projection[16];
    KxGLSLGet3DRendererProjectiondv(projection, KxGLSLSharedFlat3DRenderer());
    // The square's pixels in the viewport given: x from 116 to 140, y from 224 to 248.
    const KxGLDrawnArea squareArea = Area(115, 223, 141, 249);
    const struct {
        const char *name;
        std::function<void()> draw;
        KxGLDrawnArea expected;
        bool bounded;
    } cases[] = {
        {"triangles of a depth-only renderer", [&] { DrawDepthOnly(GL_TRIANGLES, square); }, squareArea, true},
        {"lines of a depth-only renderer", [&] { DrawDepthOnly(GL_LINES, Square(-1.0f, -0.5f, 0.5f, 1.0f, true)); }, Area(114, 222, 142, 250), true},
        {"a box added", [&] { KxGLAddBoxToDrawnArea(projection, identity, 0.0f, GL_TRIANGLES, squareMin, squareMax); }, squareArea, true},
        {"a renderer that draws colour", [&] { DrawArrays(KxGLSLSharedFlat3DRenderer(), GL_TRIANGLES, square); }, given, false},
        {"no vertex", [&] { DrawDepthOnly(GL_TRIANGLES, {}); }, KxGLDrawnArea(), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ClearDrawing(0, 0, 0, 1);
        KxGLBeginDrawKey();
        KxGLBeginDrawnArea(given);
        c.draw();
        EXPECT_TRUE(SameArea(c.expected, KxGLEndDrawnArea()));
        KxGLEndDrawKey();
        EXPECT_EQ(c.bounded, KxGLWasEveryDrawingBounded());
        EXPECT_TRUE(WrittenDepthArea().IsEmpty()) << "nothing drawn";
    }
}

}  // namespace
