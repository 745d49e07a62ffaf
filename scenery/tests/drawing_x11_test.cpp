/*
 * Draws small sceneries into a test window and reads colour, depth, stencil and GL state back.
 * Field and TerrainField build the sceneries, and one fixed camera lets a field point be turned
 * into the pixel to look at. PaintedBy and MarkedBy reduce a drawing to a flag a pixel, so that
 * coverage passes can be compared with colour passes. SetUp puts renderers, matrix, shared
 * pointers and GL state in a known condition before each test, and TearDown expects no GL error.
 * EditorDrawingTest adds a camera that has to be back on the renderers after an editor call.
 */
#include "platform/tests/x11_support.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/kxconstants.h"
#include "base/tests/kxrecordingoutput.h"
#include "render/kxglbuffermanager.h"
#include "render/kxgldrawcounter.h"
#include "render/kxglmath.h"
#include "render/kxglslsharedrenderer.h"
#include "render/tests/render_support.h"
#include "scenery/kxscenery.h"
#include "scenery/tests/drawing_support.h"
#include "scenery/tests/scenery_support.h"

namespace {

const char *const title = "Scenery drawing test";
const int size = 96;
const int tolerance = 8;  // per channel: llvmpipe's rounding of the shading may move a little between versions

// The camera: above the field's south side, looking at the origin.
const KxVec3 eye(0.0, 38.0, -26.0);

// Has to agree with what SetUpRenderers loads into the renderers. Both use the default far
// distance of 200, and FieldPointPixel computes its pixels with the same perspective.
KxMatrix4x4 Projection(void)
{
    return TestPerspective();
}

void SetUpRenderers(void)
{
    SetUpPerspectiveSharedRenderers();
}

// The small field: a terrain grid with a hill and walls, two overlapping maps in one
// plane (red first, blue second), a sign board, a shell, a child scenery with a grid of its
// own and a second child far outside the view.
struct Field {
    KxScenery root;
    // These point at items held by root and are good as long as this Field lives.
    KxSceneryElevationGrid *grid = nullptr, *childGrid = nullptr, *farGrid = nullptr;
    KxScenery *child = nullptr, *farChild = nullptr;

    Field()
    {
        grid = &AddFlatGrid(root, 4, 4, 5.0, 0.0);
        // Four blocks of 5 each way, so this position centres the grid: it reaches from -10 to 10
        // in x and z, and node (3, 3), the top of the hill, stands at x = z = 5.
        grid->pos.Set(-10.0, 0.0, -10.0);
        KxElevationGrid &g = grid->evg;
        g.Node(3, 3).elevation = 6.0;
        g.Node(4, 3).elevation = g.Node(3, 4).elevation = g.Node(4, 4).elevation = 3.0;
        for (KxElevationGridNode &n : g.nodes) {
            n.color[0] = n.color[1] = Rgb(60, 160, 60);
        }
        for (int s = 0; s < 4; ++s) {
            g.sideWall[s] = KXTRUE;
            g.sideWallColor[s] = Rgb(140, 90, 40);
        }
        // The normals follow from the elevations, so they are computed again after the hill is
        // raised; otherwise it would be shaded like flat ground.
        g.RecomputeNormal();
        // Both maps lie at y = 0.2, just above the flat ground, and share the square from -4 to 0
        // in x and z. With equal heights the order in which they are created decides which is seen
        // there.
        AddSquareMap(root, KxVec3(0, 0.2, 0), -8, -8, 0, 0, Rgb(220, 40, 40));
        AddSquareMap(root, KxVec3(0, 0.2, 0), -4, -4, 4, 4, Rgb(40, 40, 220));
        KxScenery2DDrawing &board = root.CreateSignBoard()->value;
        board.pos.Set(-9.0, 0.0, 6.0);
        Kx2DDrawingElement &e = board.drw.CreateElement(Kx2DDrawingElement::PLG)->value;
        const KxVec2 p[4] = {{0, 0}, {4, 0}, {4, 3}, {0, 3}};
        board.drw.SetPointList(&e, 4, p);
        board.drw.SetColor(&e, Rgb(240, 240, 240));
        AddShell(root, ColouredBoxSrf(KxVec3(-1.5, 0, -1.5), KxVec3(1.5, 3, 1.5), "230 200 40"), KxVec3(6.0, 0.0, -6.0));

        child = &root.CreateChildScenery()->value;
        child->pos.Set(-5.0, 0.0, 5.0);
        childGrid = &AddFlatGrid(*child, 2, 2, 1.5, 1.0);
        for (KxElevationGridNode &n : childGrid->evg.nodes) {
            n.color[0] = n.color[1] = Rgb(200, 200, 60);
        }
        farChild = &root.CreateChildScenery()->value;
        // The camera stands at z = -26 and looks towards positive z, so this child lies behind it,
        // and far beyond the far distance of 200 as well.
        farChild->pos.Set(3000.0, 0.0, -3000.0);
        farGrid = &AddFlatGrid(*farChild, 2, 2, 10.0, 1.0);
        // The boxes are computed once everything is in place, because DrawVisual decides by them
        // which child it may skip.
        child->RecomputeBoundingBox();
        farChild->RecomputeBoundingBox();
        root.RecomputeBoundingBox();
        KxRecordingOutput quiet;
        // DrawMapVisual paints nothing for maps without a cached order, so this has to come after
        // the last map is added and before the first drawing. The recorder keeps the messages out
        // of the test's output.
        root.CacheMapDrawingOrder(0.05);
    }

    // Makes two passes over the tree, DrawVisual and then DrawMapVisual. It clears no buffer, so a
    // test that wants a second picture calls ClearDrawing first.
    void Draw(KXBOOL cull = KXFALSE)
    {
        const KxMatrix4x4 view = LookAt(eye, KxOrigin()), identity;
        KxRecordingOutput quiet;
        root.DrawVisual(view, identity, Projection(), -1.0, cull);
        root.DrawMapVisual(view, identity, Projection(), 0.0, 0.0, KXTRUE, -1.0);
    }
};

class SceneryDrawingTest : public ::testing::Test {
protected:
    // The tests of a suite share one window and its GL context, so state left by one test is seen
    // by the next unless SetUp puts it back.
    static void SetUpTestSuite() { OpenTestWindowWithSharedRenderers(title); }
    static void TearDownTestSuite() { CloseTestWindowWithSharedRenderers(); }
    void SetUp() override
    {
        SetUpRenderers();
        SetUpMatrix::SetDirect(KxMatrix4x4());
        // This static pointer is set by some tests to a manager on their own stack. It is cleared
        // here and again in TearDown, so that no later drawing follows it to a manager that is
        // gone.
        KxScenery::commonTexManPtr = nullptr;
        // A static counter that goes on growing from drawing to drawing; a test can expect an
        // exact number only if it starts at zero.
        KxScenery::numSceneryDrawn = 0;
        glEnable(GL_DEPTH_TEST);
        // With less-or-equal a later polygon at an equal depth is drawn over the earlier one; GL's
        // default, less, would reject it.
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_CULL_FACE);
        ClearDrawing(0, 0, 0, 1);
    }
    void TearDown() override
    {
        KxScenery::commonTexManPtr = nullptr;
        // Catches an error raised by any GL call of the test, including those inside the drawing
        // code, without each test having to ask.
        EXPECT_EQ(GL_NO_ERROR, glGetError());
    }
};

void PixelOf(int &px, int &py, const KxVec3 &p)
{
    FieldPointPixel(px, py, LookAt(eye, KxOrigin()), p, size);
}

// Reads what is seen at the pixel where p falls, so p must be in the view and have nothing in
// front of it. The buffer must still hold the drawing in question.
Rgba FieldPixel(const KxVec3 &p)
{
    int x, y;
    PixelOf(x, y, p);
    return DrawnPixel(x, y);
}

int LitPixels(void)
{
    return CountLitPixels(size, size);
}

// Asks the GL program for the uniform instead of trusting what the renderer remembers. The -1
// stays when the query stores nothing, and so cannot pass for an expected type.
int TextureType(KxGLSL3DRenderer *r)
{
    GLint type = -1;
    glGetUniformiv(r->programIdent, r->textureTypePos, &type);
    return type;
}

TEST_F(SceneryDrawingTest, FieldMatchesItsReferenceAndSkipsTheChildOutsideTheView)
{
    Field field;
    field.Draw();
    EXPECT_TRUE(MatchesReferenceIn(ReadDrawnPixels(0, 0, size, size), KX_TEST_DATA_DIR, "scenery_field", tolerance));
    EXPECT_EQ(2, KxScenery::numSceneryDrawn) << "the root and the visible child; the far child is not counted";
    // A grid's cache is made when the grid is drawn, so it serves as a trace: present for the
    // visible child's grid, absent for the one under the skipped child.
    EXPECT_EQ(KXTRUE, field.childGrid->evg.IsCached());
    EXPECT_EQ(KXFALSE, field.farGrid->evg.IsCached()) << "nothing below a skipped child is drawn";
}

// A model-view handed to the shared renderers switches no program: each renderer takes it
// at its next use, and one in use at once; it reads back as it was handed.
TEST_F(SceneryDrawingTest, AModelViewReachesTheRenderersWithoutAProgramSwitch)
{
    const KxMatrix4x4 view = LookAt(eye, KxOrigin());
    KxGLSL3DRenderer *inUse = KxGLSLSharedFlat3DRenderer();
    ASSERT_NE(nullptr, inUse);
    KxGLSLUse3DRenderer(inUse);
    // Counting covers nothing but SetUpLF. The switch made by taking the flat renderer into use
    // just before must not be in the result.
    KxGLResetDrawCount();
    KxGLSetDrawCounting(true);
    SetUpMatrix::SetUpLF(KxVec3(1.0, 2.0, 3.0), KxAtt3(0.5, 0.0, 0.0), view);
    KxGLSetDrawCounting(false);
    EXPECT_EQ(0, KxGLGetDrawCount().programSwitches);

    // The expected matrix is built separately: the view times the placement, written column by
    // column, with z inverted for the renderers' right-handed frame.
    double want[16];
    KxMatrix4x4 placed = view;
    placed.Multiply(KxVec3(1.0, 2.0, 3.0), KxAtt3(0.5, 0.0, 0.0));
    SetUpMatrix::ToColumnOrder(want, placed);
    KxGLInvertZdv(want);
    GLfloat uploaded[16];
    // Read while the renderer is still in use and without another use call, which shows that the
    // matrix was uploaded at once.
    glGetUniformfv(inUse->programIdent, inUse->uniformModelViewPos, uploaded);
    KxGLSLEndUse3DRenderer(inUse);
    for (int i = 0; i < 16; ++i) {
        EXPECT_FLOAT_EQ((float)want[i], uploaded[i]) << "the renderer in use, element " << i;
    }
    // This renderer was not in use when the matrix was handed over. It may take it late, but must
    // have it once its use has begun.
    KxGLSL3DRenderer *later = KxGLSLSharedVariColorShaded3DRenderer();
    KxGLSLUse3DRenderer(later);
    glGetUniformfv(later->programIdent, later->uniformModelViewPos, uploaded);
    KxGLSLEndUse3DRenderer(later);
    for (int i = 0; i < 16; ++i) {
        EXPECT_FLOAT_EQ((float)want[i], uploaded[i]) << "a renderer used afterwards, element " << i;
    }
    const KxMatrix4x4 current = SetUpMatrix::GetCurrent();
    double rows[16];
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            // Transposes the expectation, since GetCurrent returns rows: the x translation is at
            // want[12] and goes to rows[3].
            rows[r * 4 + c] = want[c * 4 + r];
        }
    }
    for (int i = 0; i < 16; ++i) {
        // The matrix read back is held in double precision, so the comparison is tighter than for
        // the uniforms, which passed through float.
        EXPECT_DOUBLE_EQ(rows[i], current.GetArray()[i]);
    }
    SetUpMatrix::SetDirect(KxMatrix4x4());
}

TEST_F(SceneryDrawingTest, LaterMapCoversTheEarlierAndHidesAModelBehindThePlane)
{
    Field field;
    field.Draw();
    // The point (-2, -2) lies in both squares, (-6, -6) in the red one alone. The wide tolerance
    // leaves room for shading.
    EXPECT_TRUE(PixelNear(FieldPixel(KxVec3(-2, 0.2, -2)), Rgba{40, 40, 220, 255}, 60)) << "overlap: the later, blue map";
    EXPECT_TRUE(PixelNear(FieldPixel(KxVec3(-6, 0.2, -6)), Rgba{220, 40, 40, 255}, 60)) << "the red map alone";

    // A model under the maps' plane, drawn after them, stays hidden; beside the maps it shows.
    KxScenery below;
    // The top of this box, at y = 0.1, is below the maps' plane and above the ground. Only depth
    // written by the maps can keep it hidden; without that it would paint the overlap white. The
    // second box spans x from 6 to 8, outside both maps, and proves that the boxes are drawn at
    // all.
    AddShell(below, ColouredBoxSrf(KxVec3(-1, 0, -1), KxVec3(1, 0.1, 1), "255 255 255"), KxVec3(-2.0, 0.0, -2.0));
    AddShell(below, ColouredBoxSrf(KxVec3(-1, 0, -1), KxVec3(1, 0.1, 1), "255 255 255"), KxVec3(7.0, 0.0, -2.0));
    below.RecomputeBoundingBox();
    const Rgba before = FieldPixel(KxVec3(-2, 0.2, -2));
    below.DrawVisual(LookAt(eye, KxOrigin()), KxMatrix4x4(), Projection(), -1.0, KXFALSE);
    EXPECT_TRUE(PixelNear(FieldPixel(KxVec3(-2, 0.2, -2)), before, 0));
    EXPECT_TRUE(PixelNear(FieldPixel(KxVec3(7, 0.1, -2)), Rgba{255, 255, 255, 255}, 90));
}

// The maps' second pass, which writes their depth without colour, must leave exactly the
// depth of their polygons drawn in colour in the same order, so that what is drawn later at
// the maps' height is decided as it would be against the polygons themselves.
TEST_F(SceneryDrawingTest, MapDepthPassLeavesTheDepthOfThePolygonsDrawnInColour)
{
    KxScenery maps;
    AddSquareMap(maps, KxVec3(0, 0.2, 0), -8, -8, 0, 0, Rgb(220, 40, 40));
    AddSquareMap(maps, KxVec3(0, 0.2, 0), -4, -4, 4, 4, Rgb(40, 40, 220));
    maps.RecomputeBoundingBox();
    {
        KxRecordingOutput quiet;
        maps.CacheMapDrawingOrder(0.05);
    }
    const KxMatrix4x4 view = LookAt(eye, KxOrigin());
    const auto readDepth = [] {
        std::vector<GLuint> depth(size * size);
        glReadPixels(0, 0, size, size, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, depth.data());
        return depth;
    };
    // The reference: each map is drawn in colour, with depth, in list order and in its own frame.
    // The list order has to be the order of DrawMapVisual, or the comparison would be between
    // different pictures.
    for (const auto *m = maps.mapList.GetFirst(); m != nullptr; m = m->GetNext()) {
        SetUpMatrix::SetUpLF(m->value.pos, m->value.att, view);
        m->value.drw.Draw(1.0, 1.0, 1.0, KXTRUE, KXTRUE, KXFALSE, KXFALSE, KXFALSE, KXFALSE, -1.0, nullptr);
    }
    SetUpMatrix::SetDirect(KxMatrix4x4());
    const std::vector<GLuint> want = readDepth();

    ClearDrawing(0, 0, 0, 1);
    maps.DrawMapVisual(view, KxMatrix4x4(), Projection(), 0.0, 0.0, KXTRUE, -1.0);
    // DrawMapVisual ends with culling switched on, while the tests draw with it off.
    glDisable(GL_CULL_FACE);
    const std::vector<GLuint> got = readDepth();
    int written = 0, differing = 0;
    for (size_t i = 0; i < want.size(); ++i) {
        // The cleared depth of 1.0 reads back as the largest unsigned value, so anything else was
        // written by a map.
        written += (want[i] != 0xffffffffu) ? 1 : 0;
        differing += (got[i] != want[i]) ? 1 : 0;
    }
    // Two empty depth buffers would be equal as well, so the comparison below says something only
    // if the maps reach a fair number of pixels.
    EXPECT_LT(200, written) << "the maps cover part of the view";
    EXPECT_EQ(0, differing);
}

// What draw paints over a black screen, a flag a pixel from the bottom row up.
template <class Draw>
std::vector<bool> PaintedBy(Draw draw)
{
    ClearDrawing(0, 0, 0, 1);
    draw();
    // Some passes leave culling on. It is switched off here so that the next drawing does not lose
    // the faces turned away from the camera.
    glDisable(GL_CULL_FACE);
    const KxBitmap drawn = ReadDrawnPixels(0, 0, size, size);
    std::vector<bool> painted;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const unsigned char *p = drawn.GetRGBAPixelPointer(x, y);
            // Any channel above zero counts. What is painted in pure black cannot be told from the
            // background, so the tests use brighter colours.
            painted.push_back(p[0] != 0 || p[1] != 0 || p[2] != 0);
        }
    }
    return painted;
}

// What draw marks in the stencil, drawn as the backdrop's cover marking draws it, a flag a
// pixel.
template <class Draw>
std::vector<bool> MarkedBy(Draw draw)
{
    ClearDrawing(0, 0, 0, 1);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 1, 0xff);
    // A mark is written where a fragment passes both tests. As the stencil and depth functions are
    // both set to always pass, each fragment that is drawn leaves a 1, whatever the depth buffer
    // holds.
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glDepthFunc(GL_ALWAYS);
    draw();
    // Back to the depth function that SetUp chose, so that a colour pass can follow directly.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_STENCIL_TEST);
    std::vector<GLubyte> stencil(size * size);
    // Packs the rows without padding, as the buffer has exactly one byte a pixel; the default
    // alignment of 4 would pad rows whose width is not a multiple of four.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size, size, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, stencil.data());
    std::vector<bool> marked;
    for (GLubyte v : stencil) {
        marked.push_back(v != 0);
    }
    return marked;
}

std::vector<bool> PaintedByMaps(KxScenery &maps)
{
    return PaintedBy([&] { maps.DrawMapVisual(LookAt(eye, KxOrigin()), KxMatrix4x4(), Projection(), 0.0, 0.0, KXTRUE, -1.0); });
}

std::vector<bool> MarkedByMapCoverage(KxScenery &maps)
{
    return MarkedBy([&] { maps.DrawMapCoverage(LookAt(eye, KxOrigin()), Projection()); });
}

// A coverage pass leaves no colour and no depth, and gives the write masks back with
// culling on (which it then switches off again for the next drawing).
void ExpectNoColourNoDepthAndTheMasksBack(void)
{
    EXPECT_TRUE(PixelNear(DrawnPixel(size / 2, size / 2), Rgba{0, 0, 0, 255}, 0)) << "no colour";
    float depth = 0.0f;
    glReadPixels(size / 2, size / 2, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    EXPECT_EQ(1.0f, depth) << "no depth";
    GLboolean color[4], depthMask = GL_FALSE;
    glGetBooleanv(GL_COLOR_WRITEMASK, color);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    EXPECT_TRUE(color[0] && color[1] && color[2] && color[3] && depthMask);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    glDisable(GL_CULL_FACE);
}

long CountSet(const std::vector<bool> &flags)
{
    return (long)std::count(flags.begin(), flags.end(), true);
}

// Two 2 by 2 textures made on the GPU: one opaque, one with a see-through texel.
const unsigned char opaqueTexels[16] = {200, 200, 200, 255, 240, 240, 240, 255, 240, 240, 240, 255, 200, 200, 200, 255};
// Differs from opaqueTexels in one value, the second texel's alpha of 128, so a difference in the
// result comes from transparency alone.
const unsigned char seeThroughTexels[16] = {200, 200, 200, 255, 240, 240, 240, 128, 240, 240, 240, 255, 200, 200, 200, 255};

// Making the textures needs a current GL context. The manager comes first because members are
// initialized in the order of declaration and the handles are made through it. An object of this
// type must outlive the drawings that reach its manager through commonTexManPtr.
struct GroundTiles {
    KxTextureManager manager;
    KxTextureManager::Handle opaque = Made("opaque", opaqueTexels), seeThrough = Made("see-through", seeThroughTexels);

    KxTextureManager::Handle Made(const char *label, const unsigned char texels[16])
    {
        const KxTextureManager::Handle h = manager.AddTexture(KxString(label), KxTextureManager::FORMAT_RAWRGBA, 2, 2, 16, texels);
        EXPECT_EQ(KXOK, manager.GetTexture(h)->MakeActualTexture());
        return h;
    }
};

// The coverage pass marks exactly the pixels that the colour pass paints, when each of them
// is painted opaquely; it paints no colour and writes no depth, and gives the write masks
// back with culling on. A fill under a ground texture with a see-through texel, a polyline
// and a map not drawn yet (no cache to draw from) mark nothing.
TEST_F(SceneryDrawingTest, MapCoverageMarksThePixelsTheMapsPaintOpaquely)
{
    // Each case builds a new scenery, so no cache is carried over from the texture setting of the
    // case before. Where the manager is null the tile handle is set but has no effect.
    GroundTiles tiles;
    KxTextureManager &manager = tiles.manager;
    const KxTextureManager::Handle opaqueTile = tiles.opaque, seeThroughTile = tiles.seeThrough;
    const struct {
        const char *name;
        KxTextureManager *texMan;
        KxTextureManager::Handle tile;
        bool polylineOnly, drawnFirst, marks;
    } cases[] = {
        {"no ground texture", nullptr, opaqueTile, false, true, true},
        {"an opaque ground texture", &manager, opaqueTile, false, true, true},
        {"a see-through ground texture", &manager, seeThroughTile, false, true, false},
        {"a polyline", nullptr, opaqueTile, true, true, false},
        {"not drawn yet", nullptr, opaqueTile, false, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        KxScenery::commonTexManPtr = c.texMan;
        KxScenery::commonGroundTexHd = c.tile;
        KxScenery maps;
        if (c.polylineOnly) {
            KxScenery2DDrawing &m = maps.CreateMap()->value;
            m.pos = KxVec3(0, 0.2, 0);
            Kx2DDrawingElement &e = m.drw.CreateElement(Kx2DDrawingElement::PLL)->value;
            const KxVec2 p[3] = {{-8, -8}, {8, -6}, {8, 8}};
            m.drw.SetPointList(&e, 3, p);
            m.drw.SetColor(&e, Rgb(255, 255, 255));
        } else {
            AddSquareMap(maps, KxVec3(0, 0.2, 0), -8, -8, 0, 0, Rgb(220, 40, 40));
            AddSquareMap(maps, KxVec3(0, 0.2, 0), -4, -4, 4, 4, Rgb(40, 40, 220));
        }
        maps.RecomputeBoundingBox();
        {
            KxRecordingOutput quiet;
            maps.CacheMapDrawingOrder(0.05);
        }
        // The colour pass must come first, as the coverage pass draws from the caches that it
        // makes. The case that leaves it out checks that missing caches lead to no marks and not
        // to wrong ones.
        const std::vector<bool> painted = c.drawnFirst ? PaintedByMaps(maps) : std::vector<bool>();
        const std::vector<bool> marked = MarkedByMapCoverage(maps);
        ExpectNoColourNoDepthAndTheMasksBack();
        if (c.marks) {
            EXPECT_LT(200, CountSet(marked)) << "the maps cover part of the view";
            EXPECT_TRUE(marked == painted);
        } else {
            EXPECT_EQ(0, CountSet(marked));
        }
        if (c.drawnFirst) {
            // Shows that the maps were in the view, so that an absence of marks is a decision of
            // the coverage pass and not an empty picture.
            EXPECT_LT(0, CountSet(painted));
        }
    }
}

// Ground grids without anything else: a hill grid in front of the camera, and a child
// scenery's grid beside it unless asked to leave the child out.
struct TerrainField {
    KxScenery root;
    KxSceneryElevationGrid *grid = nullptr;
    KxScenery *child = nullptr;

    // Without the child the field shows exactly the root's grid, which gives the expected picture
    // for the cases in which the walk stops before the child.
    explicit TerrainField(bool withChild)
    {
        grid = &AddFlatGrid(root, 4, 4, 5.0, 0.0);
        grid->pos.Set(-10.0, 0.0, -10.0);
        grid->evg.Node(3, 3).elevation = 6.0;
        grid->evg.RecomputeNormal();
        if (withChild) {
            child = &root.CreateChildScenery()->value;
            // The root's grid ends at x = 10, so the child's grid, from 11 to 15, stands just
            // beside it.
            child->pos.Set(11.0, 0.0, -2.0);
            AddFlatGrid(*child, 2, 2, 2.0, 1.0);
            child->RecomputeBoundingBox();
        }
        root.RecomputeBoundingBox();
    }
    // To be called after the last map is added and before a pass that draws maps. It is kept out
    // of the constructor because the tests add items first.
    void CacheMaps(void)
    {
        KxRecordingOutput quiet;
        root.CacheMapDrawingOrder(0.05);
    }
    std::vector<bool> Painted(void)
    {
        return PaintedBy([&] { root.DrawVisual(LookAt(eye, KxOrigin()), KxMatrix4x4(), Projection(), -1.0, KXFALSE); });
    }
    // mapLights tells the pass whether the field will be drawn with the lights of its maps; a
    // light may leave see-through pixels, so the answer decides whether the grids after such a map
    // can be marked.
    std::vector<bool> Marked(KXBOOL mapLights)
    {
        return MarkedBy([&] { root.DrawTerrainCoverage(LookAt(eye, KxOrigin()), Projection(), mapLights); });
    }
};

// The terrain coverage marks the pixels that the field paints with its grids, in the field's
// drawing order, as long as nothing drawn before a grid (the grids and maps before it, a
// shell, a sign board) may leave a see-through pixel in front of it: a see-through texel of
// the ground tile or of a grid's own texture, a light of a map drawn with its lights, any
// shell or sign board, which the walk does not look into.
TEST_F(SceneryDrawingTest, TerrainCoverageMarksTheGridsPaintedBeforeAnythingSeeThrough)
{
    GroundTiles tiles;
    KxTextureManager &manager = tiles.manager;
    const KxTextureManager::Handle opaqueTile = tiles.opaque, seeThroughTile = tiles.seeThrough;
    // What is to be marked: the same pixels as the whole field paints, those of the root's grid
    // alone, or nothing.
    enum Marks { ALL_GRIDS, ROOT_GRID, NONE };
    // The expected marks trace the drawing order: the root's shells and maps come before its grids
    // and block them all, a sign board comes after them and blocks only the child, and a shell
    // inside the child blocks only the child's grid.
    enum Addition { NOTHING, SHELL, CHILD_SHELL, SIGN_BOARD, LIT_MAP, OWN_OPAQUE_TEXTURE, OWN_SEE_THROUGH_TEXTURE };
    const struct {
        const char *name;
        KxTextureManager *texMan;
        KxTextureManager::Handle tile;
        Addition addition;
        KXBOOL mapLights;
        Marks marks;
    } cases[] = {
        {"grids alone", nullptr, opaqueTile, NOTHING, KXTRUE, ALL_GRIDS},
        {"an opaque ground tile", &manager, opaqueTile, NOTHING, KXTRUE, ALL_GRIDS},
        {"a see-through ground tile", &manager, seeThroughTile, NOTHING, KXTRUE, NONE},
        {"a shell before the grids", nullptr, opaqueTile, SHELL, KXTRUE, NONE},
        {"a shell before the child's grid", nullptr, opaqueTile, CHILD_SHELL, KXTRUE, ROOT_GRID},
        {"a sign board before the child", nullptr, opaqueTile, SIGN_BOARD, KXTRUE, ROOT_GRID},
        {"a map with lights, drawn with them", nullptr, opaqueTile, LIT_MAP, KXTRUE, NONE},
        {"a map with lights, drawn without them", nullptr, opaqueTile, LIT_MAP, KXFALSE, ALL_GRIDS},
        {"an opaque texture of the first grid's own", nullptr, opaqueTile, OWN_OPAQUE_TEXTURE, KXTRUE, ALL_GRIDS},
        {"a see-through texture of the first grid's own", nullptr, opaqueTile, OWN_SEE_THROUGH_TEXTURE, KXTRUE, NONE},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        KxScenery::commonTexManPtr = c.texMan;
        KxScenery::commonGroundTexHd = c.tile;
        TerrainField field(true);
        KxRecordingOutput quiet;  // the shells' lattice reports
        switch (c.addition) {
        case SHELL:
            // At (300, 0, 300) the added item lies beyond the far distance of 200 and paints no
            // pixel. The walk must stop because the item is there, not because of what it covers,
            // and the painted picture stays that of the grids.
            AddShell(field.root, ColouredBoxSrf(KxVec3(-1, 0, -1), KxVec3(1, 1, 1), "255 0 0"), KxVec3(300, 0, 300));
            break;
        case CHILD_SHELL:
            AddShell(*field.child, ColouredBoxSrf(KxVec3(-1, 0, -1), KxVec3(1, 1, 1), "255 0 0"), KxVec3(300, 0, 300));
            break;
        case SIGN_BOARD:
            field.root.CreateSignBoard()->value.pos.Set(300.0, 0.0, 300.0);
            break;
        case LIT_MAP: {
            KxScenery2DDrawing &map = AddSquareMap(field.root, KxVec3(300, 0.2, 300), 0, 0, 4, 4, Rgb(220, 40, 40));
            // The point element is the light; the square on its own is an opaque fill and would
            // not stop the walk.
            Kx2DDrawingElement &light = map.drw.CreateElement(Kx2DDrawingElement::PST)->value;
            const KxVec2 p[1] = {{1, 1}};
            map.drw.SetPointList(&light, 1, p);
            break;
        }
        case OWN_OPAQUE_TEXTURE:
        case OWN_SEE_THROUGH_TEXTURE: {
            const unsigned char *texels = c.addition == OWN_OPAQUE_TEXTURE ? opaqueTexels : seeThroughTexels;
            // The grid's label is looked up in the manager of its own scenery, so the texture goes
            // into root.texMan and not into the common one, and the two labels must be the same.
            const KxTextureManager::Handle own = field.root.texMan.AddTexture(KxString("own"), KxTextureManager::FORMAT_RAWRGBA, 2, 2, 16, texels);
            ASSERT_EQ(KXOK, field.root.texMan.GetTexture(own)->MakeActualTexture());
            field.grid->evg.texLabel = "own";
            break;
        }
        case NOTHING:
            break;
        }
        // Boxes first, then the map order, both after the addition: each is worked out from the
        // items present at the time.
        field.root.RecomputeBoundingBox();
        field.CacheMaps();
        // Taken before any colour drawing of this field, unlike the maps' test: the terrain
        // coverage does not depend on a colour pass having gone before.
        const std::vector<bool> marked = field.Marked(c.mapLights);
        ExpectNoColourNoDepthAndTheMasksBack();
        switch (c.marks) {
        case ALL_GRIDS:
            EXPECT_LT(200, CountSet(marked)) << "the grids cover part of the view";
            EXPECT_TRUE(marked == field.Painted());
            break;
        case ROOT_GRID: {
            TerrainField rootGridAlone(false);
            const std::vector<bool> rootGrid = rootGridAlone.Painted();
            // If the child's grid were out of view, the picture of the root's grid would equal the
            // whole one and this case could not tell whether the child was left out.
            EXPECT_LT(CountSet(rootGrid), CountSet(field.Painted())) << "the child's grid is in the view";
            EXPECT_TRUE(marked == rootGrid);
            break;
        }
        case NONE:
            EXPECT_EQ(0, CountSet(marked));
            break;
        }
    }
}

TEST_F(SceneryDrawingTest, MapsWithoutACachedOrderDrawNothingAndStillLeaveTheState)
{
    Field field;
    KxScenery uncached;
    AddSquareMap(uncached, KxVec3(0, 0.2, 0), -8, -8, 8, 8, Rgb(255, 255, 255));
    uncached.RecomputeBoundingBox();
    // The state is set to the opposite of what is expected afterwards, colour mask and depth mask
    // included, so the checks can pass only if DrawMapVisual sets it, even with nothing to draw.
    glDisable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glColorMask(GL_FALSE, GL_TRUE, GL_FALSE, GL_TRUE);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    uncached.DrawMapVisual(LookAt(eye, KxOrigin()), KxMatrix4x4(), Projection(), 0.0, 0.0, KXTRUE, -1.0);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    GLint func = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &func);
    EXPECT_EQ(GL_LEQUAL, func);
    GLboolean color[4], depth = GL_FALSE;
    glGetBooleanv(GL_COLOR_WRITEMASK, color);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depth);
    EXPECT_TRUE(color[0] && color[1] && color[2] && color[3] && depth);
    EXPECT_TRUE(PixelNear(DrawnPixel(size / 2, size / 2), Rgba{0, 0, 0, 255}, 0));
    // CacheMapDrawingOrder was not called for this scenery, so its map must be passed over before
    // a drawing cache is made for it.
    EXPECT_EQ(KXFALSE, uncached.mapList.GetFirst()->value.drw.IsCached());
    glDisable(GL_CULL_FACE);
}

TEST_F(SceneryDrawingTest, RenderersEndAtNoTextureWithAndWithoutTheGroundTexture)
{
    KxTextureManager manager;
    const unsigned char grey[16] = {200, 200, 200, 255, 240, 240, 240, 255, 240, 240, 240, 255, 200, 200, 200, 255};
    const KxTextureManager::Handle tile = manager.AddTexture(KxString("tile"), KxTextureManager::FORMAT_RAWRGBA, 2, 2, 16, grey);
    ASSERT_EQ(KXOK, manager.GetTexture(tile)->MakeActualTexture());
    for (KxTextureManager *texMan : {(KxTextureManager *)nullptr, &manager}) {
        KxScenery::commonTexManPtr = texMan;
        // The handle is the same in both runs and only the manager differs; a ground texture is
        // ready only when there is a manager to find the handle in.
        KxScenery::commonGroundTexHd = tile;
        EXPECT_EQ(texMan != nullptr ? KXTRUE : KXFALSE, KxScenery::IsGroundTextureReady());
        // Built anew for each run, so that its caches are made under the current texture setting.
        Field field;
        ClearDrawing(0, 0, 0, 1);
        field.Draw();
        for (KxGLSL3DRenderer *r : {KxGLSLSharedFlat3DRenderer(), KxGLSLSharedMonoColorShaded3DRenderer(), KxGLSLSharedVariColorShaded3DRenderer(),
                                    KxGLSLSharedMonoColorShadedWithTexCoord3DRenderer()}) {
            // A texture type left on a shared renderer would carry over to whoever uses it next,
            // who may have no texture bound.
            EXPECT_EQ(KXGLSL_TEX_TYPE_NONE, TextureType(r)) << (texMan != nullptr ? "with" : "without") << " the ground texture";
        }
        EXPECT_EQ(0, KxGLSLCheck3DRendererIsInUse(KxGLSLSharedVariColorShaded3DRenderer()));
    }
}

TEST_F(SceneryDrawingTest, CullingFollowsTheFlagWhereGridsAreDrawnAndIsLeftAloneElsewhere)
{
    // With grids the state afterwards equals cull, whatever it was before; without grids it equals
    // the state before, whatever cull says. Each row has the two values differ, so neither rule
    // can pass for the other.
    struct Case {
        bool withGrids, enabledBefore;
        KXBOOL cull;
        bool enabledAfter;
    } cases[] = {{true, false, KXTRUE, true}, {true, true, KXFALSE, false}, {false, true, KXFALSE, true}, {false, false, KXTRUE, false}};
    for (const Case &c : cases) {
        KxScenery scn;
        if (c.withGrids) {
            AddFlatGrid(scn, 1, 1, 4.0, 0.0);
        }
        AddShell(scn, ColouredBoxSrf(KxVec3(-1, 0, -1), KxVec3(1, 1, 1), "255 0 0"), KxVec3(0, 0, 0));
        scn.RecomputeBoundingBox();
        c.enabledBefore ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
        // Set to the direction that is not expected, so that reading counter-clockwise afterwards
        // shows that DrawVisual sets it, with grids or without.
        glFrontFace(GL_CW);
        scn.DrawVisual(LookAt(eye, KxOrigin()), KxMatrix4x4(), Projection(), -1.0, c.cull);
        EXPECT_EQ(c.enabledAfter, (bool)glIsEnabled(GL_CULL_FACE)) << c.withGrids << c.enabledBefore << c.cull;
        GLint front = 0;
        glGetIntegerv(GL_FRONT_FACE, &front);
        EXPECT_EQ(GL_CCW, front);
    }
    glDisable(GL_CULL_FACE);
}

TEST_F(SceneryDrawingTest, ProtectPassWritesDepthOnlyAndRestoresTheMasks)
{
    Field field;
    field.grid->evg.Node(0, 0).protectPolygon[0] = KXTRUE;
    // A cache would hold the grid as it was before the flag was set, so it is dropped and made
    // again at the next drawing.
    field.grid->evg.DeleteCache();
    // Both forms of the call are tried with the same camera: form 0 passes view and projection,
    // form 1 the current matrix, already in the renderers' right-handed frame, as an editor has
    // it.
    for (int form = 0; form < 2; ++form) {
        ClearDrawing(0, 0, 0, 1);
        if (form == 0) {
            field.root.DrawProtectPolygon(LookAt(eye, KxOrigin()), KxMatrix4x4(), Projection(), 1.0, -1.0);
        } else {
            KxMatrix4x4 camera = LookAt(eye, KxOrigin());
            double columnOrder[16];
            SetUpMatrix::ToColumnOrder(columnOrder, camera);
            KxGLInvertZdv(columnOrder);
            SetUpMatrix::SetDirect(columnOrder);
            field.root.DrawProtectPolygon(SetUpMatrix::GetCurrent());
            SetUpMatrix::SetDirect(KxMatrix4x4());
        }
        GLboolean color[4], depth = GL_FALSE;
        glGetBooleanv(GL_COLOR_WRITEMASK, color);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depth);
        EXPECT_TRUE(color[0] && color[1] && color[2] && color[3] && depth);
        EXPECT_EQ(0, LitPixels()) << "form " << form;
        // The protected triangle's depth now hides what lies under it.
        int x, y;
        // Block (0, 0) reaches from (-10, -10) to (-5, -5) in x and z, so this point lies 1 and 4
        // into it.
        PixelOf(x, y, KxVec3(-9.0, 0.0, -6.0));  // inside triangle 0 of block (0, 0)
        GLfloat z = 1.0f;
        glReadPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &z);
        // The depth was cleared to 1, so a smaller value here means that the protected triangle
        // was written although nothing is to be seen.
        EXPECT_LT(z, 1.0f) << "form " << form;
    }
}

TEST_F(SceneryDrawingTest, LosingAndRemakingTheContextDrawsTheSameImage)
{
    Field field;
    field.Draw();
    // The picture is drawn twice before it is kept, so that the reference comes from filled caches
    // and not from the run that fills them.
    ClearDrawing(0, 0, 0, 1);
    field.Draw();
    const KxBitmap before = ReadDrawnPixels(0, 0, size, size);
    const GLuint oldBuffer = field.grid->evg.GetCache()->terrain.vboId;

    // Renderers, buffer manager and sceneries each hold GL names of their own and have to be told
    // separately. The new renderers are made only after all three have dropped the old names, and
    // need projection, light and matrix again.
    KxGLSLSharedRendererLost();
    KxGLBufferManager::GetSharedBufferManager().ContextLost();
    KxScenery::ContextLost();
    SetUpRenderers();
    SetUpMatrix::SetDirect(KxMatrix4x4());
    ClearDrawing(0, 0, 0, 1);
    field.Draw();
    EXPECT_EQ(GL_NO_ERROR, glGetError());
    // A new buffer name shows that the terrain was uploaded again and not drawn from the name held
    // before the loss.
    EXPECT_NE(oldBuffer, field.grid->evg.GetCache()->terrain.vboId);
    EXPECT_EQ(KXFALSE, field.grid->evg.GetCache()->terrain.HasLostBuffer());
    const KxBitmap after = ReadDrawnPixels(0, 0, size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const unsigned char *a = before.GetRGBAPixelPointer(x, y), *b = after.GetRGBAPixelPointer(x, y);
            // Compared without tolerance: both pictures come from the same GL in the same run, so
            // even a difference of one step means that something was not restored.
            ASSERT_EQ(0, memcmp(a, b, 4)) << x << ", " << y << ": " << (int)a[0] << " " << (int)a[1] << " " << (int)a[2] << " / " << (int)b[0] << " "
                                          << (int)b[1] << " " << (int)b[2];
        }
    }
}

// ---- Editor drawing --------------------------------------------------------------------

class EditorDrawingTest : public SceneryDrawingTest {
protected:
    // The camera as the editor puts it into the vari-colour 3D renderer.
    void SetCamera()
    {
        double columnOrder[16];
        SetUpMatrix::ToColumnOrder(columnOrder, LookAt(eye, KxOrigin()));
        KxGLInvertZdv(columnOrder);
        SetUpMatrix::SetDirect(columnOrder);
        // Read back from SetUpMatrix and not kept from LookAt, so that it is in the frame and
        // precision in which the editor calls receive and return it.
        camera = SetUpMatrix::GetCurrent();
    }
    void ExpectCameraOnEveryRenderer()
    {
        // The editor calls must give the camera back unchanged, not recompute it, hence the byte
        // comparison of the doubles. Call SetCamera, or set camera by hand, before this.
        double expected[16];
        SetUpMatrix::ToColumnOrder(expected, camera);
        for (KxGLSL3DRenderer *r :
             {KxGLSLSharedVariColor3DRenderer(), KxGLSLSharedFlat3DRenderer(), KxGLSLSharedMonoColorShaded3DRenderer(),
              KxGLSLSharedMonoColorShadedWithTexCoord3DRenderer(), KxGLSLSharedFlash3DRenderer(), KxGLSLSharedFlashByPointSprite3DRenderer()}) {
            double mv[16];
            KxGLSLGet3DRendererModelViewdv(mv, r);
            EXPECT_EQ(0, memcmp(expected, mv, sizeof(mv)));
        }
    }
    KxMatrix4x4 camera;
};

TEST_F(EditorDrawingTest, AllFlagsOffDrawNothing)
{
    Field field;
    SetCamera();
    const KXBOOL f = KXFALSE;
    field.root.Draw(f, f, f, f, f, f, f, f, f, f, f, f);
    EXPECT_EQ(0, LitPixels());
    ExpectCameraOnEveryRenderer();
}

TEST_F(EditorDrawingTest, FlagSixDrawsOnlyTheGridsOfTheWholeTree)
{
    Field field;
    SetCamera();
    const KXBOOL f = KXFALSE, t = KXTRUE;
    KxRecordingOutput quiet;
    // Flags 5, 6 and 8 to 11 are on. All but flag 6 only place items and draw nothing, so what
    // appears is due to flag 6, and the placements must not disturb it.
    field.root.Draw(f, f, f, f, t, t, f, t, t, t, t, f);
    EXPECT_TRUE(MatchesReferenceIn(ReadDrawnPixels(0, 0, size, size), KX_TEST_DATA_DIR, "scenery_editor_grids", tolerance));
    EXPECT_EQ(KXTRUE, field.childGrid->evg.IsCached());
    EXPECT_EQ(KXTRUE, field.farGrid->evg.IsCached()) << "no culling";
    // The missing caches show that neither the sign board nor the maps were drawn, which the
    // picture alone might hide.
    EXPECT_EQ(KXFALSE, field.root.sbdList.GetFirst()->value.drw.IsCached());
    EXPECT_EQ(KXFALSE, field.root.mapList.GetFirst()->value.drw.IsCached());
    ExpectCameraOnEveryRenderer();
}

TEST_F(EditorDrawingTest, ItemOfAGroundObjectDrawsNothingAndAGridDrawsInTheCamerasFrame)
{
    Field field;
    KxSceneryGndObj &gnd = field.root.CreateGndObj()->value;
    gnd.pos.Set(1, 0, 1);
    SetCamera();
    const KXBOOL f = KXFALSE;
    field.root.DrawItem(&gnd, f, f, f, f, f, f, f);
    EXPECT_EQ(0, LitPixels());
    ExpectCameraOnEveryRenderer();

    // The call goes to the root although the grid belongs to the child, so the owner's placement
    // has to be added.
    field.root.DrawItem(field.childGrid, f, f, f, f, f, f, f);  // in the child's frame at (-5, 0, 5)
    // The child stands at (-5, 0, 5) and the middle node of its grid at (1.5, 1, 1.5), which gives
    // (-3.5, 1, 6.5). A grid drawn in the root's frame would leave this pixel black.
    EXPECT_TRUE(PixelNear(FieldPixel(KxVec3(-3.5, 1.0, 6.5)), Rgba{200, 200, 60, 255}, 120));
    ExpectCameraOnEveryRenderer();
}

// The markers place their item as DrawItem does and draw nothing, for any kind of item;
// so do the placements of flags 5 and 8 to 11 when they are the only flags.
TEST_F(EditorDrawingTest, MarkersAndPlacementsDrawNothingAndBringTheCameraBack)
{
    Field field;
    KxSceneryGndObj &gnd = field.root.CreateGndObj()->value;
    gnd.pos.Set(1, 0, 1);
    SetCamera();
    // Covers an item of the root, one of a child, one far out of view and no item at all; null
    // must be accepted as well.
    const KxSceneryItem *const items[] = {&gnd, field.childGrid, field.farGrid, nullptr};
    for (const KxSceneryItem *item : items) {
        field.root.DrawItemAxis(item, 10.0);
        field.root.DrawItemStar(item);
        EXPECT_EQ(0, LitPixels()) << item;
        ExpectCameraOnEveryRenderer();
    }
    const KXBOOL f = KXFALSE, t = KXTRUE;
    // The flags of the grid test with flag 6 switched off, which leaves only placements.
    field.root.Draw(f, f, f, f, t, f, f, t, t, t, t, f);
    EXPECT_EQ(0, LitPixels());
    ExpectCameraOnEveryRenderer();
}

}  // namespace

namespace {

// Whether a pixel within one of (x, y) is lit.
bool LitNear(int x, int y)
{
    // Reads three by three pixels around the point, because a line one pixel wide may be
    // rasterized one pixel to the side. The point must be at least one pixel inside the window.
    const KxBitmap drawn = ReadDrawnPixels(x - 1, y - 1, 3, 3);
    for (int i = 0; i < 9; ++i) {
        const unsigned char *p = drawn.GetRGBAPixelPointer(i % 3, i / 3);
        if (p[0] > 100) {
            return true;
        }
    }
    return false;
}

TEST_F(EditorDrawingTest, ElementOutlineClosesAPolygonButNotAQuadrilateralStrip)
{
    KxScenery scn;
    KxScenery2DDrawing &board = scn.CreateSignBoard()->value;
    Kx2DDrawingElement &e = board.drw.CreateElement(Kx2DDrawingElement::PLG)->value;
    // The corners run bottom left, bottom right, top right, top left. The bottom edge therefore
    // joins two successive points, while the left edge exists only if the last point is joined to
    // the first.
    const KxVec2 p[4] = {{-4, -4}, {4, -4}, {4, 4}, {-4, 4}};
    board.drw.SetPointList(&e, 4, p);
    const double back[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -20, 1};  // 20 in front of the camera
    SetUpMatrix::SetDirect(back);
    camera = SetUpMatrix::GetCurrent();
    KxGLSL3DRenderer *r = KxGLSLSharedVariColor3DRenderer();
    const GLfloat white[4] = {1, 1, 1, 1};
    // The colour is a uniform of the program, so it is set while the renderer is in use; the
    // outline drawn below is expected to show in it.
    KxGLSLUse3DRenderer(r);
    KxGLSLSet3DRendererUniformColorfv(r, white);
    KxGLSLEndUse3DRenderer(r);
    int leftX, midY, bottomX, bottomY;
    // FieldPointPixel expects a left-handed view and flips z itself, so the matrix is written with
    // z mirrored: a point at z = 0 becomes 20, then -20 as in back. At that distance half the
    // window spans about 11.5, so x = -4 falls on pixel 31 of 96, and the two points looked at are
    // (31, 48) and (48, 31).
    FieldPointPixel(leftX, midY, KxMatrix4x4().Scale(1, 1, -1).Translate(0, 0, -20), KxVec3(-4, 0, 0), size);
    FieldPointPixel(bottomX, bottomY, KxMatrix4x4().Scale(1, 1, -1).Translate(0, 0, -20), KxVec3(0, -4, 0), size);
    for (Kx2DDrawingElement::OBJTYPE t : {Kx2DDrawingElement::PLG, Kx2DDrawingElement::QDR}) {
        // Only the type changes and the points stay, so the difference on the left edge comes from
        // the way the type is outlined.
        e.SetElemType(t);
        ClearDrawing(0, 0, 0, 1);
        scn.Draw2DDrawingElement(&board, &e, KXFALSE, KXTRUE, KXFALSE);
        EXPECT_TRUE(LitNear(bottomX, bottomY)) << t;
        EXPECT_EQ(t == Kx2DDrawingElement::PLG, LitNear(leftX, midY)) << "the closing edge, " << t;
        ExpectCameraOnEveryRenderer();
    }
}

}  // namespace
