/*
 * Checks how a terrain grid and a 2D drawing are turned into vertex arrays and GL buffers, and
 * when such a cache is kept, remade or forgotten. The whole suite shares one window and its
 * renderers, while the matrices and the background are set again before each test. Two
 * scene-owning fixtures feed the tests in two ways: their Fill methods build a separate cache
 * whose arrays are compared float by float, and the Draw calls go through the cache held by the
 * grid or drawing itself. Loss of the GL context is only announced through KxScenery::ContextLost;
 * the real context lives on, so old names can still be queried and the tests delete them
 * themselves.
 */
#include "platform/tests/x11_support.h"

#include <cstring>
#include <memory>
#include <vector>

#include "base/tests/kxrecordingoutput.h"
#include "render/kxglslsharedrenderer.h"
#include "render/wzopengl.h"
#include "render/tests/render_support.h"
#include "scenery/kx2ddrawinggraphiccache.h"
#include "scenery/kxscenery.h"
#include "scenery/kxscenerygraphiccacheprimitivetemplate.h"
#include "scenery/tests/drawing_support.h"
#include "scenery/tests/scenery_support.h"

namespace {

const char *const cacheTitle = "Scenery cache test";
const int cacheSide = 64;

// The window is opened once for the suite, so tests run in the same GL context and may leave
// objects behind. A test that changes a global or orphans a GL name has to put that right itself.
class GraphicCacheTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenTestWindowWithSharedRenderers(cacheTitle); }
    static void TearDownTestSuite() { CloseTestWindowWithSharedRenderers(); }
    void SetUp() override
    {
        SetUpOrthographicSharedRenderers();
        SetUpMatrix::SetDirect(KxMatrix4x4());
        // The background is black so that pixels counted as lit come from what the test draws.
        ClearDrawing(0, 0, 0, 1);
    }
    // glGetError also clears the flag it returns, so an error raised in one test is reported there
    // and not carried into the next.
    void TearDown() override { EXPECT_EQ(GL_NO_ERROR, glGetError()); }
};

typedef Kx2DDrawingElement E;

// Copying into a std::vector lets a single EXPECT_EQ compare length and contents, and keeps the
// values after the cache they came from is deleted.
std::vector<float> Floats(const KxArray<float, 1> &a)
{
    return std::vector<float>(a.GetArray(), a.GetArray() + a.GetN());
}

// Narrows the coordinates to float, as stored in the cache arrays, so that the comparisons can be
// exact instead of using a tolerance.
std::vector<float> Points(std::initializer_list<KxVec3> points)
{
    std::vector<float> f;
    for (const KxVec3 &p : points) {
        f.insert(f.end(), {(float)p.x, (float)p.y, (float)p.z});
    }
    return f;
}

int CacheLitPixels(void)
{
    return CountLitPixels(cacheSide, cacheSide);
}

// ---- Batches and matrices --------------------------------------------------------------

TEST_F(GraphicCacheTest, ProtectQuadIsTwoTrianglesSharingTheDiagonal)
{
    KxSceneryGraphicCachePrimitiveTemplate prim;
    const KxVec3 a(1, 2, 3), b(4, 5, 6), c(7, 8, 9), d(10, 11, 12);
    prim.AddProtectQuad(a, b, c, d);
    // The quad a, b, c, d becomes a, b, c and c, d, a. Both triangles run in the same direction
    // round the quad, and a and c are the ends of the shared diagonal.
    EXPECT_EQ(Points({a, b, c, c, d, a}), Floats(prim.protectVtx));
}

TEST_F(GraphicCacheTest, BufferOffsetsFollowTheArraysAndEmptyOnesTakeTheNextOffset)
{
    KxSceneryGraphicCachePrimitiveTemplate prim;
    for (int i = 0; i < 3; ++i) {
        KxSceneryGraphicCachePrimitiveTemplate::AppendVec3(prim.vtx, KxVec3(i, 0, 0));
        KxSceneryGraphicCachePrimitiveTemplate::AppendColor(prim.col, KxRed());
    }
    prim.MakeVbo();
    ASSERT_NE(0u, prim.vboId);
    EXPECT_EQ(GL_TRUE, glIsBuffer(prim.vboId));
    // Offsets are in bytes. Three vertices of 3 floats take 3 * 3 * 4 = 36, so the empty texture
    // coordinate and normal arrays and the colours all begin at 36. Three colours of 4 floats add
    // 48, which puts the empty arrays after them at 84.
    EXPECT_EQ(0u, prim.vtxOffset);
    EXPECT_EQ(36u, prim.texCoordOffset);
    EXPECT_EQ(36u, prim.nomOffset);
    EXPECT_EQ(36u, prim.colOffset);
    for (uint32_t o : {prim.pointVtxOffset, prim.pointColOffset, prim.pointSizeOffset, prim.protectVtxOffset}) {
        EXPECT_EQ(84u, o);
    }
    // Asks GL itself for the size: it equals the last offset, so the buffer holds the two filled
    // arrays with no padding between or after them.
    glBindBuffer(GL_ARRAY_BUFFER, prim.vboId);
    GLint bytes = 0;
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &bytes);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    EXPECT_EQ(84, bytes);
}

TEST_F(GraphicCacheTest, MakingTheBufferAgainDeletesTheFirst)
{
    KxSceneryGraphicCachePrimitiveTemplate prim, other;
    KxSceneryGraphicCachePrimitiveTemplate::AppendVec3(prim.vtx, KxVec3(1, 2, 3));
    prim.MakeVbo();
    const GLuint first = prim.vboId;
    other.MakeVbo();  // takes the next name, so that a new name for prim differs from a live one
    prim.MakeVbo();
    ASSERT_NE(0u, prim.vboId);
    // A name handed out again proves the first buffer gone; another name leaves it to glIsBuffer.
    EXPECT_TRUE(prim.vboId == first || glIsBuffer(first) == GL_FALSE);
}

// The ground tile becomes a 16 by 16 grey texture, repeating and linearly filtered, made
// again (not leaked) when a tile texture exists already.
TEST_F(GraphicCacheTest, TheGroundTileIsTheTablesGreyLevels)
{
    // The tile name is a global shared with the rest of the program, so the test notes it here and
    // puts it back at the end, after deleting the tile it made.
    const GLuint before = kxScnGlMapTex;
    KxSceneryPrepareGroundTextureTile();
    const GLuint first = kxScnGlMapTex;
    ASSERT_NE(~(GLuint)0, first);
    KxSceneryPrepareGroundTextureTile();
    EXPECT_TRUE(kxScnGlMapTex == first || glIsTexture(first) == GL_FALSE) << "the first tile deleted";
    glBindTexture(GL_TEXTURE_2D, kxScnGlMapTex);
    GLint width = 0, height = 0, wrapS = 0, wrapT = 0, minFilter = 0, magFilter = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapT);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
    // Four bytes a texel make each row 64 bytes, a multiple of GL's default pack alignment of 4,
    // so the rows arrive without padding and texel i starts at byte 4 * i.
    std::vector<unsigned char> rgba(16 * 16 * 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(16, width);
    EXPECT_EQ(16, height);
    EXPECT_EQ(GL_REPEAT, wrapS);
    EXPECT_EQ(GL_REPEAT, wrapT);
    EXPECT_EQ(GL_LINEAR, minFilter);
    EXPECT_EQ(GL_LINEAR, magFilter);
    const unsigned char row0[16] = {247, 235, 252, 241, 238, 246, 232, 247, 244, 240, 245, 238, 236, 230, 239, 248};
    long sum = 0;
    for (int i = 0; i < 256; ++i) {
        const unsigned char g = KxScenery::groundTileTexture[i];
        EXPECT_LE(230, g);
        sum += g;
        if (i < 16) {
            EXPECT_EQ(row0[i], g) << i;
        }
        // Each table byte is spread over red, green and blue, with full alpha, so the tile can
        // tint nothing and is opaque.
        const unsigned char expected[4] = {g, g, g, 255};
        ASSERT_EQ(0, memcmp(expected, &rgba[i * 4], 4)) << i;
    }
    EXPECT_NEAR(242.0, sum / 256.0, 2.0);
    glDeleteTextures(1, &kxScnGlMapTex);
    kxScnGlMapTex = before;
}

TEST_F(GraphicCacheTest, SetUpGivesTheIdentityAndSetUpLFNegatesTheZRowOnEveryRenderer)
{
    KxGLSL3DRenderer *const renderers[] = {KxGLSLSharedVariColor3DRenderer(),
                                           KxGLSLSharedFlat3DRenderer(),
                                           KxGLSLSharedVariColorShaded3DRenderer(),
                                           KxGLSLSharedMonoColorShaded3DRenderer(),
                                           KxGLSLSharedVariColorShadedWithTexCoord3DRenderer(),
                                           KxGLSLSharedMonoColorShadedWithTexCoord3DRenderer(),
                                           KxGLSLSharedFlash3DRenderer(),
                                           KxGLSLSharedFlashByPointSprite3DRenderer()};
    // The two set-up functions share a signature and differ here just in the sign they leave on
    // the z diagonal.
    struct Case {
        void (*setUp)(const KxVec3 &, const KxAtt3 &, const KxMatrix4x4 &);
        double z;
    } cases[] = {{SetUpMatrix::SetUp, 1.0}, {SetUpMatrix::SetUpLF, -1.0}};
    for (const Case &c : cases) {
        // Starts from a scaling by 2, so a renderer that the call under test fails to reach would
        // still show 2 on its diagonal instead of passing by chance.
        SetUpMatrix::SetDirect(KxMatrix4x4().Scale(2.0, 2.0, 2.0));
        c.setUp(KxVec3(0, 0, 0), KxAtt3(0, 0, 0), KxMatrix4x4());
        // Only element 10 varies. As the matrix is diagonal, the expected array reads the same
        // whether it is stored by rows or by columns.
        const double expected[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, c.z, 0, 0, 0, 0, 1};
        for (KxGLSL3DRenderer *r : renderers) {
            ASSERT_NE(nullptr, r);
            double mv[16];
            KxGLSLGet3DRendererModelViewdv(mv, r);
            for (int i = 0; i < 16; ++i) {
                EXPECT_EQ(expected[i], mv[i]) << "element " << i << ", z " << c.z;
            }
        }
    }
}

// ---- Terrain grid cache ----------------------------------------------------------------

struct GridFixture {
    // Must stay declared before item: members are initialised in order of declaration, and the
    // constructor adds the grid to this scene to get the reference item points at.
    KxScenery scn;
    KxSceneryElevationGrid *item;
    GridFixture(int nx, int nz, double blockSize) : item(&AddFlatGrid(scn, nx, nz, blockSize, 0.0)) {}
    KxElevationGrid &Grid() { return item->evg; }
    // Fills a new cache owned by the fixture. The returned reference is valid until the next Fill
    // or the end of the fixture, because each call replaces the previous cache.
    const KxElevationGridGraphicCache &Fill()
    {
        cache = std::make_unique<KxElevationGridGraphicCache>();
        Grid().FillCache(*cache);
        return *cache;
    }
    std::unique_ptr<KxElevationGridGraphicCache> cache;
};

TEST_F(GraphicCacheTest, FlatGridHasEmptyWallsWithEveryWallOn)
{
    GridFixture f(3, 2, 10.0);
    for (KXBOOL &w : f.Grid().sideWall) {
        w = KXTRUE;
    }
    const KxElevationGridGraphicCache &c = f.Fill();
    // 3 by 2 blocks, two triangles a block, three vertices a triangle and three floats a vertex
    // make 108 floats.
    EXPECT_EQ(3 * 2 * 2 * 3 * 3, (int)c.terrain.vtx.GetN());
    // Walls reach from height 0 up to the edge of the terrain. With every node at elevation 0 they
    // have no height, so switching them on must not add degenerate triangles.
    for (const KxSceneryGraphicCachePrimitiveTemplate &w : c.wall) {
        EXPECT_EQ(0, (int)w.vtx.GetN());
    }
}

// A wall segment has one triangle for each raised end: the first needs height at the first node,
// the second at the other node. This avoids triangles without area where the terrain touches
// height 0.
TEST_F(GraphicCacheTest, WallSegmentAddsATriangleOnlyUnderARaisedEnd)
{
    struct Case {
        double y0, y1;
        std::vector<float> wall;
    } cases[] = {
        {5.0, 0.0, Points({{0, 0, 0}, {10, 0, 0}, {0, 5, 0}})},
        {0.0, 5.0, Points({{10, 0, 0}, {10, 5, 0}, {0, 0, 0}})},
        {5.0, 5.0, Points({{0, 0, 0}, {10, 0, 0}, {0, 5, 0}, {10, 0, 0}, {10, 5, 0}, {0, 5, 0}})},
    };
    for (const Case &c : cases) {
        GridFixture f(1, 1, 10.0);
        f.Grid().sideWall[0] = KXTRUE;
        f.Grid().Node(0, 0).elevation = c.y0;
        f.Grid().Node(1, 0).elevation = c.y1;
        const KxElevationGridGraphicCache &cache = f.Fill();
        EXPECT_EQ(c.wall, Floats(cache.wall[0].vtx)) << c.y0 << " " << c.y1;
        // Side 0 runs along z = 0, so its normal points to -z, away from the grid. Just the first
        // three normals are compared because the number of vertices differs between the cases, but
        // there is at least one triangle in each.
        EXPECT_EQ(Points({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}}), std::vector<float>(cache.wall[0].nom.GetArray(), cache.wall[0].nom.GetArray() + 9));
    }
}

// Coordinates go from 0 to 1 over the whole grid, not over each block. Node (1, 2) of this 20 by
// 20 grid is at x = 10 and z = 20, which gives 10 / 20 = 0.5 and 20 / 20 = 1.
TEST_F(GraphicCacheTest, TerrainTextureCoordinateSpansTheGrid)
{
    GridFixture f(2, 2, 10.0);
    const KxElevationGridGraphicCache &c = f.Fill();
    int found = 0;
    for (long v = 0; v < c.terrain.GetNumVertex(); ++v) {
        if (c.terrain.vtx[3 * v] == 10.0f && c.terrain.vtx[3 * v + 2] == 20.0f) {  // node (1, 2)
            EXPECT_EQ(0.5f, c.terrain.texCoord[2 * v]);
            EXPECT_EQ(1.0f, c.terrain.texCoord[2 * v + 1]);
            ++found;
        }
    }
    // Guards the loop above, whose checks would pass unnoticed if no vertex matched the node.
    EXPECT_GT(found, 0);
    EXPECT_EQ(2 * c.terrain.GetNumVertex(), (long)c.terrain.texCoord.GetN());
}

// The count is the triangle itself, 3 vertices, plus three upright fins of 6 vertices each: 3 + 3
// * 6 = 21. Protection does not depend on visibility, so a hidden triangle still gets its full
// shape.
TEST_F(GraphicCacheTest, InvisibleProtectedTriangleAddsNoTerrainButTwentyOneProtectVertices)
{
    GridFixture f(1, 1, 10.0);
    KxElevationGridNode &n = f.Grid().Node(0, 0);
    n.visible[0] = n.visible[1] = KXFALSE;
    n.protectPolygon[1] = KXTRUE;
    // Lifts the whole triangle off the ground; at elevation 0 the centroid and the point below it
    // would coincide and the fin would have no height to check.
    for (KxElevationGridNode &node : f.Grid().nodes) {
        node.elevation = 3.0;
    }
    const KxElevationGridGraphicCache &c = f.Fill();
    EXPECT_EQ(0, (int)c.terrain.vtx.GetN());
    ASSERT_EQ(21 * 3, (int)c.protect.protectVtx.GetN());
    // The triangle first, then the first fin: ground under the centroid, the centroid, corner A, ground under A.
    KxVec3 tri[3];
    ASSERT_EQ(KXOK, f.Grid().GetTriangle(tri, 0, 0, 1));
    const KxVec3 g = (tri[0] + tri[1] + tri[2]) / 3.0;
    // The last three points are only the first half of the fin's quad, which AddProtectQuad splits
    // as ground point, centroid, corner A. That makes 6 vertices, the 18 floats compared below.
    const std::vector<float> expected = Points({tri[0], tri[1], tri[2], KxVec3(g.x, 0, g.z), g, tri[0]});
    EXPECT_EQ(expected, std::vector<float>(c.protect.protectVtx.GetArray(), c.protect.protectVtx.GetArray() + 18));
}

TEST_F(GraphicCacheTest, ColourByElevationColoursTheWallsByTheirOwnHeight)
{
    GridFixture f(1, 1, 10.0);
    KxElevationGrid &g = f.Grid();
    g.sideWall[0] = KXTRUE;
    g.colorByElevation = KXTRUE;
    g.cbeElevation[0] = 0.0;
    g.cbeElevation[1] = 10.0;
    g.cbeColor[0] = KxBlue();
    g.cbeColor[1] = KxRed();
    // Raising both ends of side 0 gives its wall two triangles, hence 6 vertices, with heights of
    // either 0 or 10. These are the two ends of the colour range, blue at the bottom and red at
    // the top.
    g.Node(0, 0).elevation = g.Node(1, 0).elevation = 10.0;
    const KxElevationGridGraphicCache &c = f.Fill();
    ASSERT_EQ(6 * 3, (int)c.wall[0].vtx.GetN());
    for (long v = 0; v < 6; ++v) {
        // Positions take 3 floats a vertex and colours 4, so 3 * v + 1 is the height of vertex v,
        // and 4 * v and 4 * v + 2 are its red and blue.
        const KxColor expected = g.ColorByElevation(c.wall[0].vtx[3 * v + 1]);
        EXPECT_EQ((float)expected.Rd(), c.wall[0].col[4 * v]) << v;
        EXPECT_EQ((float)expected.Bd(), c.wall[0].col[4 * v + 2]) << v;
        if (c.wall[0].vtx[3 * v + 1] == 0.0f) {
            EXPECT_EQ(1.0f, c.wall[0].col[4 * v + 2]) << "a bottom vertex has the colour of elevation 0";
        }
    }
}

TEST_F(GraphicCacheTest, ProtectPolygonOnAnUncachedGridBuildsTheCacheAndDrawsNothing)
{
    GridFixture f(2, 2, 1.0);
    f.Grid().Node(0, 0).protectPolygon[0] = KXTRUE;
    EXPECT_EQ(KXFALSE, f.Grid().IsCached());
    // Drawing has to build the cache by itself when there is none; the second call below must then
    // use the same one.
    f.Grid().DrawProtectPolygon();
    ASSERT_EQ(KXTRUE, f.Grid().IsCached());
    const KxElevationGridGraphicCache *made = f.Grid().GetCache();
    EXPECT_EQ(21 * 3, (int)made->protect.protectVtx.GetN());
    f.Grid().DrawProtectPolygon();
    EXPECT_EQ(made, f.Grid().GetCache());
    // The protect shapes must leave the colours on screen untouched, however often they are drawn.
    EXPECT_EQ(0, CacheLitPixels());
}

// The grid does not notice a write to a node's elevation. Code that edits nodes has to call
// DeleteCache afterwards, or drawing goes on with the old vertices.
TEST_F(GraphicCacheTest, ChangedElevationShowsOnlyAfterDeleteCache)
{
    GridFixture f(1, 1, 1.0);
    KxElevationGrid &g = f.Grid();
    g.DrawFastFillOnly(1.0);
    ASSERT_EQ(KXTRUE, g.IsCached());
    // A copy, not a reference, since DeleteCache below discards the arrays it was taken from.
    const std::vector<float> before = Floats(g.GetCache()->terrain.vtx);
    g.Node(1, 1).elevation = 0.75;
    g.DrawFastFillOnly(1.0);
    EXPECT_EQ(before, Floats(g.GetCache()->terrain.vtx));
    g.DeleteCache();
    EXPECT_EQ(KXFALSE, g.IsCached());
    g.DrawFastFillOnly(1.0);
    EXPECT_NE(before, Floats(g.GetCache()->terrain.vtx));
}

TEST_F(GraphicCacheTest, GridCacheOfALostContextIsForgottenNotDeletedAndMadeAgain)
{
    GridFixture f(1, 1, 1.0);
    f.Grid().DrawFastFillOnly(1.0);
    // The name is taken before the loss, because the redraw replaces the cache that holds it.
    const GLuint old = f.Grid().GetCache()->terrain.vboId;
    KxScenery::ContextLost();
    EXPECT_EQ(KXTRUE, f.Grid().GetCache()->terrain.HasLostBuffer());
    f.Grid().DrawFastFillOnly(1.0);
    ASSERT_EQ(KXTRUE, f.Grid().IsCached());
    EXPECT_EQ(KXFALSE, f.Grid().GetCache()->terrain.HasLostBuffer());
    // The names are sure to differ only because the old buffer is still alive in this context, so
    // GL cannot hand out its name again.
    EXPECT_NE(old, f.Grid().GetCache()->terrain.vboId);
    EXPECT_EQ(GL_TRUE, glIsBuffer(old)) << "the old context's name must not be deleted in the new one";
    glDeleteBuffers(1, &old);  // this test's context never went away
}

// ---- Map and sign-board cache ----------------------------------------------------------

struct DrawingFixture {
    KxScenery scn;
    // Points into the map that scn owns, so scn must be declared first and item is valid no longer
    // than the scene.
    KxScenery2DDrawing *item = &scn.CreateMap()->value;
    Kx2DDrawing &Drw() { return item->drw; }
    Kx2DDrawingElement &Add(E::OBJTYPE t, const KxColor &color, std::initializer_list<KxVec2> points, KXBOOL specular = KXFALSE)
    {
        Kx2DDrawingElement &e = Drw().CreateElement(t)->value;
        Drw().SetColor(&e, color);
        Drw().SetPointList(&e, (long)points.size(), points.begin());
        e.SetSpecular(specular);
        return e;
    }
    // Makes an element textured. The 2 by 2 picture is registered once per label, so several
    // elements may share it. The points double as texture coordinates, which gives exactly one for
    // each point; with another count the element would be drawn untextured.
    void Texture(Kx2DDrawingElement &e, const char *label)
    {
        const unsigned char rgba[16] = {255, 255, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 255};
        if (scn.texMan.FindTextureFromLabel(KxString(label)).IsNull()) {
            scn.texMan.AddTexture(KxString(label), KxTextureManager::FORMAT_RAWRGBA, 2, 2, 16, rgba);
        }
        e.texLabel.Set(label);
        KxArray<KxVec2, 1> t;
        for (const KxVec2 &p : e.pointList) {
            t.AppendItem(p);
        }
        e.SetTexCoordArray(t);
    }
    // Builds a cache owned by the fixture and replaces the one before it. A horizontal drawing
    // puts a point (x, y) at (x, 0, y); otherwise it goes to (x, y, 0).
    const Kx2DDrawingGraphicCache &Fill(KXBOOL horizontal = KXTRUE)
    {
        cache = std::make_unique<Kx2DDrawingGraphicCache>();
        Drw().FillCache(*cache, horizontal);
        return *cache;
    }
    std::unique_ptr<Kx2DDrawingGraphicCache> cache;
};

// Expected vertices of a horizontal drawing, where the second coordinate of a point becomes z and
// the height is 0.
std::vector<float> Xz(std::initializer_list<KxVec2> points)
{
    std::vector<float> f;
    for (const KxVec2 &p : points) {
        f.insert(f.end(), {(float)p.x, 0.0f, (float)p.y});
    }
    return f;
}

// Five points give 5 - 2 = 3 triangles, all starting at the first point: 0 1 2, 0 2 3 and 0 3 4.
// Texture coordinates must be repeated in the same order, or the picture would slide over the
// polygon.
TEST_F(GraphicCacheTest, ConvexPolygonBecomesAFanAndTwoPointsMakeNothing)
{
    const KxVec2 p[5] = {{0, 0}, {2, 0}, {3, 1}, {2, 2}, {0, 2}};
    DrawingFixture f;
    Kx2DDrawingElement &e = f.Add(E::PLG, KxRed(), {p[0], p[1], p[2], p[3], p[4]});
    KxArray<KxVec2, 1> t;
    for (const KxVec2 &q : p) {
        t.AppendItem(q / 4.0);
    }
    e.SetTexCoordArray(t);
    const Kx2DDrawingGraphicCache &c = f.Fill();
    ASSERT_EQ(1, (int)c.primitiveList.GetN());
    EXPECT_EQ(E::TRI, c.primitiveList[0].primType);
    EXPECT_EQ(Xz({p[0], p[1], p[2], p[0], p[2], p[3], p[0], p[3], p[4]}), Floats(c.primitiveList[0].vtx));
    std::vector<float> tex;
    for (int k : {0, 1, 2, 0, 2, 3, 0, 3, 4}) {
        tex.insert(tex.end(), {(float)(p[k].x / 4.0), (float)(p[k].y / 4.0)});
    }
    EXPECT_EQ(tex, Floats(c.primitiveList[0].texCoord));

    DrawingFixture two;
    two.Add(E::PLG, KxRed(), {{0, 0}, {1, 0}});
    const Kx2DDrawingGraphicCache &none = two.Fill();
    // Accepts both an empty list and a batch without vertices; what matters is that two points
    // yield no triangle.
    for (long long i = 0; i < none.primitiveList.GetN(); ++i) {
        EXPECT_EQ(0, (int)none.primitiveList[i].vtx.GetN());
    }
}

TEST_F(GraphicCacheTest, QuadrilateralsAndTrianglesTakeOnlyWholeGroups)
{
    struct Case {
        E::OBJTYPE type;
        int nPoint, nVertex;
    } cases[] = {{E::QDR, 6, 6}, {E::TRI, 7, 6}, {E::QDR, 8, 12}, {E::TRI, 2, 0}};
    for (const Case &c : cases) {
        DrawingFixture f;
        Kx2DDrawingElement &e = f.Add(c.type, KxRed(), {});
        KxArray<KxVec2, 1> p;
        for (int i = 0; i < c.nPoint; ++i) {
            // Points on a parabola are all different and no three lie on a line, so a wrong order
            // or a wrongly chosen point shows in the comparison.
            p.AppendItem(KxVec2(i, i * i));
        }
        f.Drw().SetPointList(&e, p);
        const Kx2DDrawingGraphicCache &cache = f.Fill(KXFALSE);
        ASSERT_EQ(1, (int)cache.primitiveList.GetN());
        EXPECT_EQ(c.nVertex, cache.primitiveList[0].GetNumVertex()) << c.type << " of " << c.nPoint;
        if (c.type == E::QDR && c.nPoint == 6) {
            // The quad is split as 0 1 2 and 2 3 0, and points 4 and 5 are dropped. The drawing is
            // upright here, so its normal lies along z.
            EXPECT_EQ(Points({{0, 0, 0}, {1, 1, 0}, {2, 4, 0}, {2, 4, 0}, {3, 9, 0}, {0, 0, 0}}), Floats(cache.primitiveList[0].vtx));
            EXPECT_EQ(-1.0f, cache.primitiveList[0].nom[2]);
        }
    }
}

// A polygon and a triangle list can share a batch because both end up as triangles. Colour,
// specular flag and texture belong to the batch as a whole, so a difference in one of them needs a
// new batch.
TEST_F(GraphicCacheTest, TriangleElementsShareABatchOnlyWithEqualColourSpecularAndTexture)
{
    const KxVec2 a(0, 0), b(1, 0), c(0, 1);
    struct Case {
        const char *what;
        KxColor secondColor;
        KXBOOL secondSpecular;
        bool secondTextured;
        int nPrimitive;
    } cases[] = {
        {"same look", KxRed(), KXFALSE, false, 1},
        {"other colour", KxGreen(), KXFALSE, false, 2},
        {"other specular flag", KxRed(), KXTRUE, false, 2},
        {"textured after untextured", KxRed(), KXFALSE, true, 2},
    };
    for (const Case &k : cases) {
        DrawingFixture f;
        f.Add(E::PLG, KxRed(), {a, b, c});
        Kx2DDrawingElement &second = f.Add(E::TRI, k.secondColor, {a, b, c}, k.secondSpecular);
        if (k.secondTextured) {
            f.Texture(second, "tile");
        }
        const Kx2DDrawingGraphicCache &cache = f.Fill();
        ASSERT_EQ(k.nPrimitive, (int)cache.primitiveList.GetN()) << k.what;
        if (k.secondTextured) {
            EXPECT_EQ(0u, cache.primitiveList[0].texId);
            EXPECT_NE(0u, cache.primitiveList[1].texId);
            EXPECT_EQ(2 * cache.primitiveList[1].GetNumVertex(), (long)cache.primitiveList[1].texCoord.GetN());
        }
    }

    // The opposite order matters on its own: joining would leave the textured batch with fewer
    // texture coordinates than vertices.
    DrawingFixture f;  // an untextured element does not join a textured batch either
    f.Texture(f.Add(E::TRI, KxRed(), {a, b, c}), "tile");
    f.Add(E::TRI, KxRed(), {a, b, c});
    EXPECT_EQ(2, (int)f.Fill().primitiveList.GetN());
}

// Points of the strip come in pairs across it. Even points take the first colour and odd ones the
// second, so the shade runs from one long side to the other.
TEST_F(GraphicCacheTest, ShadedQuadStripAlternatesItsTwoColours)
{
    DrawingFixture f;
    Kx2DDrawingElement &e = f.Add(E::GQS, KxRed(), {{0, 0}, {0, 1}, {1, 0}, {1, 1}});
    f.Drw().SetSecondColor(&e, KxBlue());
    const Kx2DDrawingGraphicCache &c = f.Fill();
    ASSERT_EQ(1, (int)c.primitiveList.GetN());
    const std::vector<float> red = {1, 0, 0, 1}, blue = {0, 0, 1, 1};
    std::vector<float> expected;
    for (const std::vector<float> *col : {&red, &blue, &red, &blue}) {
        expected.insert(expected.end(), col->begin(), col->end());
    }
    EXPECT_EQ(expected, Floats(c.primitiveList[0].col));
}

TEST_F(GraphicCacheTest, TextureCoordinatesOfAnotherCountAreLeftOutAndTheElementUntextured)
{
    DrawingFixture f;
    Kx2DDrawingElement &e = f.Add(E::TRI, KxRed(), {{0, 0}, {1, 0}, {0, 1}});
    f.Texture(e, "tile");
    // Two coordinates for three points. The element keeps its texture label, yet the batch must
    // have neither coordinates nor a texture, since the arrays would not match vertex for vertex.
    KxArray<KxVec2, 1> two;
    two.AppendItem(KxVec2(0, 0));
    two.AppendItem(KxVec2(1, 0));
    e.SetTexCoordArray(two);
    const Kx2DDrawingGraphicCache &c = f.Fill();
    ASSERT_EQ(1, (int)c.primitiveList.GetN());
    EXPECT_EQ(0, (int)c.primitiveList[0].texCoord.GetN());
    EXPECT_EQ(0u, c.primitiveList[0].texId);
}

// The cache stores the colour scale and the change count it was made with, and Draw compares both
// with the present ones to decide whether to remake it.
TEST_F(GraphicCacheTest, CacheIsKeptWithinToleranceOfItsColourScaleAndRemadeAfterAChange)
{
    DrawingFixture f;
    Kx2DDrawingElement &e = f.Add(E::TRI, KxRed(), {{0, 0}, {1, 0}, {0, 1}});
    KxRecordingOutput quiet;
    // near differs from one by a millionth and counts as equal, while far differs by a tenth and
    // does not. After drawing with near and then one, the stored scale is therefore still near.
    const double one = 1.0, near = 1.000001, far = 1.1;
    f.Drw().Draw(one, one, near, KXTRUE, KXFALSE, KXFALSE, KXFALSE, KXFALSE, KXFALSE, -1.0, nullptr);
    ASSERT_EQ(KXTRUE, f.Drw().IsCached());
    f.Drw().Draw(one, one, one, KXTRUE, KXFALSE, KXFALSE, KXFALSE, KXFALSE, KXFALSE, -1.0, nullptr);
    EXPECT_EQ(near, f.Drw().GetCache()->colorScale[2]) << "kept";
    f.Drw().Draw(one, one, far, KXTRUE, KXFALSE, KXFALSE, KXFALSE, KXFALSE, KXFALSE, -1.0, nullptr);
    EXPECT_EQ(far, f.Drw().GetCache()->colorScale[2]) << "remade";

    // The colour scale stays at far for the next draw, so the change count is the one reason left
    // to remake the cache.
    f.Drw().SetColor(&e, KxGreen());
    f.Drw().Draw(one, one, far, KXTRUE, KXFALSE, KXFALSE, KXFALSE, KXFALSE, KXFALSE, -1.0, nullptr);
    EXPECT_EQ(f.Drw().GetChangeCount(), f.Drw().GetCache()->changeCount);
    EXPECT_EQ(0.0f, f.Drw().GetCache()->primitiveList[0].color.Rd()) << "remade with the new colour";
    EXPECT_NE(std::string::npos, quiet.Text().find("Making map cache! MakeCache 601"));
}

// The results fit a cycle of 0.5 shared equally by the lights: 4 lights at 0.3 are 0.6 of the way
// through, and 0.6 * 4 = 2.4 gives light 2. At 0.5 the cycle is back at light 0. With fewer than
// three lights, or a negative time, the answer is -1 for none.
TEST_F(GraphicCacheTest, ApproachLightsFlashOneAtATimeFromThreeLightsOn)
{
    struct Case {
        long nLight;
        double t;
        long lit;
    } cases[] = {{4, 0.3, 2}, {4, 0.5, 0}, {4, -1.0, -1}, {2, 0.3, -1}, {3, 0.49999, 2}, {4, 0.0, 0}};
    for (const Case &c : cases) {
        EXPECT_EQ(c.lit, Kx2DDrawing::FlashingLight(c.nLight, c.t)) << c.nLight << " lights at " << c.t;
    }
}

TEST_F(GraphicCacheTest, LightsAreDrawnOnlyWithDrawLights)
{
    for (E::OBJTYPE t : {E::PST, E::APL}) {
        DrawingFixture f;
        f.Add(t, KxWhite(), {{-1, -1}, {0, 0}, {1, 1}, {1, -1}});
        KxRecordingOutput quiet;
        const double one = 1.0;
        // Cleared for each type, since the lights drawn for the first type would otherwise be
        // counted in the dark check of the second.
        ClearDrawing(0, 0, 0, 1);
        f.Drw().Draw(one, one, one, KXFALSE, KXFALSE, KXFALSE, KXFALSE, KXFALSE, KXFALSE, 0.3, nullptr);
        EXPECT_EQ(0, CacheLitPixels()) << t;
        // The fourth argument is the one that differs from the call above; it switches the lights
        // on. The screen was still black, so the pixels counted next come from this call.
        f.Drw().Draw(one, one, one, KXTRUE, KXFALSE, KXFALSE, KXFALSE, KXFALSE, KXFALSE, 0.3, nullptr);
        EXPECT_GT(CacheLitPixels(), 0) << t;
    }
}

TEST_F(GraphicCacheTest, DrawingCacheOfALostContextIsForgottenAndItsTexturesMadeAgain)
{
    DrawingFixture f;
    Kx2DDrawingElement &e = f.Add(E::TRI, KxRed(), {{0, 0}, {1, 0}, {0, 1}});
    f.Texture(e, "tile");
    KxRecordingOutput quiet;
    const double one = 1.0;
    f.Drw().Draw(one, one, one, KXTRUE, KXFALSE, KXFALSE, KXFALSE, KXFALSE, KXFALSE, -1.0, nullptr);
    // Both names are read before the loss, as the redraw replaces the cache that holds them.
    const GLuint oldBuffer = f.Drw().GetCache()->primitiveList[0].vboId, oldTexture = f.Drw().GetCache()->primitiveList[0].texId;
    ASSERT_NE(0u, oldTexture);
    KxScenery::ContextLost();
    f.Drw().Draw(one, one, one, KXTRUE, KXFALSE, KXFALSE, KXFALSE, KXFALSE, KXFALSE, -1.0, nullptr);
    const Kx2DDrawingGraphicCache::Primitive &now = f.Drw().GetCache()->primitiveList[0];
    EXPECT_EQ(KXFALSE, now.HasLostBuffer());
    // As the old buffer and texture still exist in this context, GL must give the new ones other
    // names, so a kept name would mean that nothing was made again.
    EXPECT_NE(oldBuffer, now.vboId);
    EXPECT_NE(oldTexture, now.texId) << "the texture was made again in the new context";
    // Finding the old names alive shows that the redraw dropped them without a delete call. In a
    // truly new context the same numbers could belong to other objects.
    EXPECT_EQ(GL_TRUE, glIsBuffer(oldBuffer));
    EXPECT_EQ(GL_TRUE, glIsTexture(oldTexture));
    glDeleteBuffers(1, &oldBuffer);  // this test's context never went away
    glDeleteTextures(1, &oldTexture);
}

}  // namespace
