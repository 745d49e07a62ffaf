#include "platform/tests/x11_support.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/tests/kxrecordingoutput.h"

#include "platform/wzwindow.h"
#include "render/kxglsl3ddrawing.h"
#include "render/kxglmath.h"
#include "render/kxgldrawcounter.h"
#include "render/kxgldrawkey.h"
#include "render/tests/render_support.h"

namespace {

const char *const renderer3dTitle = "3D renderer test";
const int renderer3dSize = 64;  // window width and height, pixels

// Renderers of every kind, made once for the program; drawing uses identity matrices, so
// positions are normalised device coordinates (view z ahead of the viewer).
struct Kinds {
    KxGLSL3DRenderer *variColor, *perVtx, *perPix, *billboard, *flash, *flashSprite, *marker, *markerSprite, *pointSprite, *sprite, *unshadowed,
        *particleSprite;
};
Kinds kinds;

class Renderer3DTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        OpenTestWindow(renderer3dTitle);
        glEnable(GL_VERTEX_PROGRAM_POINT_SIZE);
        glEnable(GL_POINT_SPRITE);
        kinds = Kinds{KxGLSLCreateVariColor3DRenderer(),
                      KxGLSLCreateVariColorPerVtxShading3DRenderer(),
                      KxGLSLCreateVariColorPerPixShading3DRenderer(),
                      KxGLSLCreateVariColorBillBoard3DRenderer(),
                      KxGLSLCreateFlash3DRenderer(),
                      KxGLSLCreateFlashByPointSprite3DRenderer(),
                      KxGLSLCreateVariColorMarker3DRenderer(),
                      KxGLSLCreateVariColorMarkerByPointSprite3DRenderer(),
                      KxGLSLCreateVariColorPointSprite3DRenderer(),
                      KxGLSLCreateSprite3DRenderer(),
                      KxGLSLCreateVariColorPerPixShadingUnshadowed3DRenderer(),
                      KxGLSLCreateParticleSprite3DRenderer()};
    }
    static void TearDownTestSuite()
    {
        for (KxGLSL3DRenderer *r : {kinds.variColor, kinds.perVtx, kinds.perPix, kinds.billboard, kinds.flash, kinds.flashSprite, kinds.marker,
                                    kinds.markerSprite, kinds.pointSprite, kinds.sprite, kinds.unshadowed, kinds.particleSprite}) {
            KxGLSLDelete3DRenderer(r);
        }
        WzCloseWindow();
    }
    void SetUp() override
    {
        for (KxGLSL3DRenderer *r : {kinds.variColor, kinds.perVtx, kinds.perPix, kinds.billboard, kinds.flash, kinds.flashSprite, kinds.marker,
                                    kinds.markerSprite, kinds.pointSprite, kinds.sprite, kinds.unshadowed, kinds.particleSprite}) {
            ASSERT_NE(nullptr, r);
        }
        ClearDrawing(0, 0, 0, 1);
    }
};

const GLfloat triangle[9] = {-0.8f, -0.8f, 0.5f, 0.8f, -0.8f, 0.5f, 0.0f, 0.8f, 0.5f};
const GLfloat rgbColors[12] = {1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1};

// A buffer object holding the triangle's vertices and then its colours; none bound after.
GLuint MakeTriangleBuffer(void)
{
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(triangle) + sizeof(rgbColors), nullptr, GL_STATIC_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof(triangle), triangle);
    glBufferSubData(GL_ARRAY_BUFFER, sizeof(triangle), sizeof(rgbColors), rgbColors);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return buffer;
}

// A 2 by 2 checker texture on unit 0: white and red on the bottom row, red and white above.
GLuint MakeCheckerTexture(void)
{
    const unsigned char texels[16] = {255, 255, 255, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 255, 255, 255};
    return MakeTestTexture(2, 2, texels, GL_NEAREST);
}

struct Picture {
    const char *name;
    void (*draw)(void);
};

// Eight lights of which 0, 2 and 5 are on: red, green and blue from three sides, with a
// specular highlight each. The lights off, between and after them, are bright enough to
// show if they lit anything.
const struct {
    GLfloat dir[3], color[3];
    int enabled;
} severalLights[KXGLSL_MAX_NUM_LIGHT] = {
    {{-0.6f, 0.0f, 0.8f}, {0.6f, 0.1f, 0.1f}, 1},  {{0.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 1.0f}, 0}, {{0.0f, 0.6f, 0.8f}, {0.1f, 0.5f, 0.1f}, 1},
    {{0.0f, -0.6f, 0.8f}, {1.0f, 0.0f, 1.0f}, 0},  {{0.6f, 0.6f, 0.5f}, {0.0f, 1.0f, 1.0f}, 0}, {{0.6f, 0.0f, 0.8f}, {0.1f, 0.1f, 0.6f}, 1},
    {{-0.6f, -0.6f, 0.5f}, {1.0f, 1.0f, 0.0f}, 0}, {{0.0f, 0.0f, 1.0f}, {0.5f, 0.5f, 0.5f}, 0},
};

// A white quad whose corners lean four ways, lit by the several lights, and the renderer
// lit as before: light 0 alone, white, towards the viewer, white specular light.
void DrawUnderSeveralLights(KxGLSL3DRenderer *r)
{
    const GLfloat quad[12] = {-0.8f, -0.8f, 0.5f, 0.8f, -0.8f, 0.5f, 0.8f, 0.8f, 0.5f, -0.8f, 0.8f, 0.5f};
    const GLfloat normals[12] = {-0.5f, -0.5f, 0.707f, 0.5f, -0.5f, 0.707f, 0.5f, 0.5f, 0.707f, -0.5f, 0.5f, 0.707f};
    const GLfloat white[16] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    const GLfloat ambient[3] = {0.1f, 0.1f, 0.1f}, specular[3] = {0.3f, 0.3f, 0.3f};
    KxGLSLUse3DRenderer(r);
    KxGLSLSet3DRendererAmbientColor(r, ambient);
    KxGLSLSet3DRendererSpecularColor(r, specular);
    KxGLSLSet3DRendererSpecularExponent(r, 6.0f);
    for (int i = 0; i < KXGLSL_MAX_NUM_LIGHT; ++i) {
        EXPECT_EQ(KXOK, KxGLSLSet3DRendererUniformLightDirectionInCameraCoordinatefv(r, i, severalLights[i].dir));
        EXPECT_EQ(KXOK, KxGLSLSet3DRendererLightColor(r, i, severalLights[i].color));
        EXPECT_EQ(KXOK, KxGLSLSet3DRendererLightEnabled(r, i, severalLights[i].enabled));
    }
    EXPECT_EQ(KXOK, KxGLSLDrawPrimitiveVtxNomColfv(r, GL_TRIANGLE_FAN, 4, quad, normals, white));

    const GLfloat towardsViewer[3] = {0, 0, 1}, whiteLight[3] = {1, 1, 1};
    for (int i = 0; i < KXGLSL_MAX_NUM_LIGHT; ++i) {
        KxGLSLSet3DRendererLightEnabled(r, i, i == 0);
        KxGLSLSet3DRendererUniformLightDirectionInCameraCoordinatefv(r, i, towardsViewer);
        KxGLSLSet3DRendererLightColor(r, i, whiteLight);
    }
    KxGLSLSet3DRendererSpecularColor(r, whiteLight);
    KxGLSLSet3DRendererSpecularExponent(r, 80.0f);
    KxGLSLEndUse3DRenderer(r);
}

// Each renderer kind draws a known primitive; the whole window matches its reference.
TEST_F(Renderer3DTest, EachKindDrawsItsPrimitiveLikeTheReference)
{
    const Picture pictures[] = {
        {"varicolor_triangle",
         [] {
             KxGLSLUse3DRenderer(kinds.variColor);
             EXPECT_EQ(KXOK, KxGLSLDrawPrimitiveVtxColfv(kinds.variColor, GL_TRIANGLES, 3, triangle, rgbColors));
             KxGLSLEndUse3DRenderer(kinds.variColor);
         }},
        {"varicolor_lines",
         [] {
             const GLfloat lines[12] = {-0.9f, -0.5f, 0, 0.9f, -0.5f, 0, -0.5f, -0.9f, 0, -0.5f, 0.9f, 0};
             const GLfloat colors[16] = {1, 1, 0, 1, 1, 1, 0, 1, 0, 1, 1, 1, 0, 1, 1, 1};
             KxGLSLUse3DRenderer(kinds.variColor);
             EXPECT_EQ(KXOK, KxGLSLDrawPrimitiveVtxColfv(kinds.variColor, GL_LINES, 4, lines, colors));
             KxGLSLEndUse3DRenderer(kinds.variColor);
         }},
        {"varicolor_textured_quad",
         [] {
             const GLuint texture = MakeCheckerTexture();
             const GLfloat quad[12] = {-0.5f, -0.5f, 0, 0.5f, -0.5f, 0, 0.5f, 0.5f, 0, -0.5f, 0.5f, 0};
             const GLfloat texCoord[8] = {0, 0, 1, 0, 1, 1, 0, 1};
             const GLfloat colors[16] = {1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 0, 1, 0, 1, 0, 1};
             KxGLSLUse3DRenderer(kinds.variColor);
             KxGLSLSet3DRendererTextureType(kinds.variColor, KXGLSL_TEX_TYPE_ATTRIBUTE);
             EXPECT_EQ(KXOK, KxGLSLDrawPrimitiveVtxTexCoordColfv(kinds.variColor, GL_TRIANGLE_FAN, 4, quad, texCoord, colors));
             KxGLSLSet3DRendererTextureType(kinds.variColor, KXGLSL_TEX_TYPE_NONE);
             KxGLSLEndUse3DRenderer(kinds.variColor);
             glDeleteTextures(1, &texture);
         }},
        {"pointsprite_sizes",
         [] {
             const GLfloat points[9] = {-0.6f, 0, 0, 0, 0, 0, 0.6f, 0, 0};
             const GLfloat sizes[3] = {4, 8, 16};
             KxGLSLUse3DRenderer(kinds.pointSprite);
             KxGLSLSet3DRendererPointSpriteClippingType(kinds.pointSprite, KXGLSL_POINTSPRITE_CLIPPING_CIRCLE);
             EXPECT_EQ(KXOK, KxGLSLDrawPrimitiveVtxColPointSizefv(kinds.pointSprite, GL_POINTS, 3, points, rgbColors, sizes));
             KxGLSLSet3DRendererPointSpriteClippingType(kinds.pointSprite, KXGLSL_POINTSPRITE_CLIPPING_NONE);
             KxGLSLEndUse3DRenderer(kinds.pointSprite);
         }},
        {"marker_shapes",
         [] {
             // Four markers of 10 pixels half size: rect, circle, star, empty star.
             const GLfloat corners[8] = {-10, -10, 10, -10, 10, 10, -10, 10};
             const float centres[4][2] = {{-0.5f, 0.5f}, {0.5f, 0.5f}, {-0.5f, -0.5f}, {0.5f, -0.5f}};
             const int types[4] = {KXGLSL_MARKER_TYPE_RECT, KXGLSL_MARKER_TYPE_CIRCLE, KXGLSL_MARKER_TYPE_STAR, KXGLSL_MARKER_TYPE_EMPTY_STAR};
             KxGLSLUse3DRenderer(kinds.marker);
             KxGLSLSet3DRendererViewportDimensionf(kinds.marker, (float)renderer3dSize, (float)renderer3dSize);
             KxGLSLSet3DRendererUniformMarkerDimension(kinds.marker, 10.0f);
             const GLfloat white[4] = {1, 1, 1, 1};
             KxGLSLSet3DRendererUniformColorfv(kinds.marker, white);
             for (int m = 0; m < 4; ++m) {
                 GLfloat vtx[12];
                 for (int k = 0; k < 4; ++k) {
                     vtx[3 * k] = centres[m][0];
                     vtx[3 * k + 1] = centres[m][1];
                     vtx[3 * k + 2] = 0;
                 }
                 KxGLSLSet3DRendererUniformMarkerType(kinds.marker, types[m]);
                 EXPECT_EQ(KXOK, KxGLSLDrawPrimitiveVtxPixelOffsetfv(kinds.marker, GL_TRIANGLE_FAN, 4, vtx, corners));
             }
             KxGLSLEndUse3DRenderer(kinds.marker);
         }},
        {"shaded_triangle",
         [] {
             const GLfloat normals[9] = {0, 0, 1, 0.6f, 0, 0.8f, 0, 0.6f, 0.8f};
             const GLfloat noSpecular[3] = {0, 0, 0};
             const GLfloat ambient[3] = {0.2f, 0.2f, 0.2f};
             const GLfloat towardsViewer[3] = {0, 0, 1};
             KxGLSLUse3DRenderer(kinds.perPix);
             KxGLSLSet3DRendererSpecularColor(kinds.perPix, noSpecular);
             KxGLSLSet3DRendererAmbientColor(kinds.perPix, ambient);
             KxGLSLSet3DRendererUniformLightDirectionInCameraCoordinatefv(kinds.perPix, 0, towardsViewer);
             EXPECT_EQ(KXOK, KxGLSLDrawPrimitiveVtxNomColfv(kinds.perPix, GL_TRIANGLES, 3, triangle, normals, rgbColors));
             KxGLSLEndUse3DRenderer(kinds.perPix);
         }},
        {"several_lights_per_pixel", [] { DrawUnderSeveralLights(kinds.perPix); }},
        {"several_lights_per_vertex", [] { DrawUnderSeveralLights(kinds.perVtx); }},
    };
    for (const Picture &picture : pictures) {
        SCOPED_TRACE(picture.name);
        ClearDrawing(0, 0, 0, 1);
        picture.draw();
        EXPECT_TRUE(MatchesReference(ReadDrawnPixels(0, 0, renderer3dSize, renderer3dSize), picture.name, 8));
    }
    EXPECT_EQ((GLenum)GL_NO_ERROR, glGetError());
}

// A flat red square at view depth 0.5 with fog of blue: f = exp(−(density·0.5)²).
TEST_F(Renderer3DTest, FogMixesTheFogColourByDepth)
{
    const GLfloat quad[12] = {-1, -1, 0.5f, 1, -1, 0.5f, 1, 1, 0.5f, -1, 1, 0.5f};
    const GLfloat red[4] = {1, 0, 0, 1}, blue[4] = {0, 0, 1, 1};
    struct Case {
        int enabled;
        float density;
        Rgba expected;
    } cases[] = {
        {0, 1.0f, {255, 0, 0, 255}},
        {1, 1.0f, {(int)(255 * exp(-0.25) + 0.5), 0, (int)(255 * (1 - exp(-0.25)) + 0.5), 255}},
        {1, 4.0f, {(int)(255 * exp(-4.0) + 0.5), 0, (int)(255 * (1 - exp(-4.0)) + 0.5), 255}},
        {1, 0.0f, {255, 0, 0, 255}},
    };
    KxGLSLUse3DRenderer(kinds.variColor);
    KxGLSLSet3DRendererUniformColorfv(kinds.variColor, red);
    KxGLSLSet3DRendererUniformFogColor(kinds.variColor, blue);
    for (const Case &c : cases) {
        ClearDrawing(0, 0, 0, 1);
        KxGLSLSet3DRendererUniformFogEnabled(kinds.variColor, c.enabled);
        KxGLSLSet3DRendererUniformFogDensity(kinds.variColor, c.density);
        EXPECT_FLOAT_EQ(c.density, KxGLSLGet3DRendererFogDensity(kinds.variColor));
        ASSERT_EQ(KXOK, KxGLSLDrawPrimitiveVtxfv(kinds.variColor, GL_TRIANGLE_FAN, 4, quad));
        EXPECT_TRUE(PixelNear(DrawnPixel(renderer3dSize / 2, renderer3dSize / 2), c.expected, 2)) << "fog " << c.enabled << " density " << c.density;
    }
    KxGLSLSet3DRendererUniformFogEnabled(kinds.variColor, 0);
    KxGLSLEndUse3DRenderer(kinds.variColor);
}

TEST_F(Renderer3DTest, AlphaCutOffDiscardsFragmentsBelowIt)
{
    const GLfloat quad[12] = {-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, 1, 0};
    const GLfloat halfGreen[4] = {0, 1, 0, 0.5f};
    struct Case {
        float cutOff;
        bool drawn;
    } cases[] = {{0.4f, true}, {0.6f, false}, {0.5f, true}};
    KxGLSLUse3DRenderer(kinds.variColor);
    KxGLSLSet3DRendererUniformColorfv(kinds.variColor, halfGreen);
    for (const Case &c : cases) {
        ClearDrawing(0, 0, 0, 1);
        EXPECT_EQ(KXOK, KxGLSLSet3DRendererAlphaCutOff(kinds.variColor, c.cutOff));
        KxGLSLDrawPrimitiveVtxfv(kinds.variColor, GL_TRIANGLE_FAN, 4, quad);
        EXPECT_TRUE(PixelNear(DrawnPixel(10, 10), c.drawn ? Rgba{0, 255, 0, 255} : Rgba{0, 0, 0, 255}, 1)) << c.cutOff;
    }
    KxGLSLSet3DRendererAlphaCutOff(kinds.variColor, 0.005f);
    KxGLSLEndUse3DRenderer(kinds.variColor);

    KxGLSLUse3DRenderer(kinds.marker);
    EXPECT_EQ(KXERR, KxGLSLSet3DRendererAlphaCutOff(kinds.marker, 0.5f));  // markers keep the cut-off 0
    KxGLSLEndUse3DRenderer(kinds.marker);
}

// Grey surface facing the viewer, ambient 0.2: lit by a light towards the viewer it is
// 0.2 + 1 times the colour, with the light across it only the ambient part is left.
TEST_F(Renderer3DTest, LightingFollowsTheLightDirection)
{
    const GLfloat quad[12] = {-1, -1, 0.5f, 1, -1, 0.5f, 1, 1, 0.5f, -1, 1, 0.5f};
    const GLfloat normals[12] = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
    const GLfloat grey[16] = {0.5f, 0.5f, 0.5f, 1, 0.5f, 0.5f, 0.5f, 1, 0.5f, 0.5f, 0.5f, 1, 0.5f, 0.5f, 0.5f, 1};
    const GLfloat noSpecular[3] = {0, 0, 0}, ambient[3] = {0.2f, 0.2f, 0.2f};
    struct Case {
        GLfloat dir[3];
        int expected;
    } cases[] = {{{0, 0, 1}, 153}, {{1, 0, 0}, 26}, {{0, 0, -1}, 26}, {{0, 0.6f, 0.8f}, 128}};
    for (KxGLSL3DRenderer *r : {kinds.perVtx, kinds.perPix}) {
        KxGLSLUse3DRenderer(r);
        KxGLSLSet3DRendererSpecularColor(r, noSpecular);
        KxGLSLSet3DRendererAmbientColor(r, ambient);
        for (const Case &c : cases) {
            ClearDrawing(0, 0, 0, 1);
            EXPECT_EQ(KXOK, KxGLSLSet3DRendererUniformLightDirectionInCameraCoordinatefv(r, 0, c.dir));
            ASSERT_EQ(KXOK, KxGLSLDrawPrimitiveVtxNomColfv(r, GL_TRIANGLE_FAN, 4, quad, normals, grey));
            EXPECT_TRUE(PixelNear(DrawnPixel(renderer3dSize / 2, renderer3dSize / 2), Rgba{c.expected, c.expected, c.expected, 255}, 2))
                << (r == kinds.perVtx ? "per vertex" : "per pixel") << " light " << c.dir[0] << "," << c.dir[1] << "," << c.dir[2];
        }
        const GLfloat towardsViewer[3] = {0, 0, 1}, white[3] = {1, 1, 1};
        KxGLSLSet3DRendererUniformLightDirectionInCameraCoordinatefv(r, 0, towardsViewer);
        KxGLSLSet3DRendererSpecularColor(r, white);
        KxGLSLEndUse3DRenderer(r);
    }
}

// A checker-textured quad at view depth 0.5 with colours whose alpha runs from 0.3 to 1:
// the sprite kind draws it as the vari-colour kind does with attribute texture coordinates,
// with and without fog and with a cut-off that discards part of it.
TEST_F(Renderer3DTest, SpritesDrawAsTheVariColourKindWithAttributeTextureCoordinates)
{
    const GLuint texture = MakeCheckerTexture();
    const GLfloat quad[12] = {-0.8f, -0.8f, 0.5f, 0.8f, -0.8f, 0.5f, 0.8f, 0.8f, 0.5f, -0.8f, 0.8f, 0.5f};
    const GLfloat texCoord[8] = {0, 0, 1, 0, 1, 1, 0, 1};
    const GLfloat colors[16] = {1, 1, 1, 0.3f, 0.2f, 1, 1, 1, 0.6f, 0.6f, 0.2f, 0.5f, 1, 0.5f, 0.5f, 0.8f};
    const GLfloat blue[4] = {0, 0, 1, 1};
    struct Case {
        int fog;
        float density, cutOff;
    } cases[] = {{0, 0.0f, 0.005f}, {1, 1.5f, 0.005f}, {0, 0.0f, 0.6f}, {1, 3.0f, 0.6f}};
    ClearDrawing(0, 0, 0, 1);
    const KxBitmap blank = ReadDrawnPixels(0, 0, renderer3dSize, renderer3dSize);
    for (const Case &c : cases) {
        KxBitmap drawn[2];
        KxGLSL3DRenderer *const renderers[2] = {kinds.variColor, kinds.sprite};
        for (int k = 0; k < 2; ++k) {
            KxGLSL3DRenderer *r = renderers[k];
            ClearDrawing(0, 0, 0, 1);
            KxGLSLUse3DRenderer(r);
            KxGLSLSet3DRendererTextureIdentifier(r, 0);
            KxGLSLSet3DRendererTextureType(r, KXGLSL_TEX_TYPE_ATTRIBUTE);
            KxGLSLSet3DRendererUniformFogColor(r, blue);
            KxGLSLSet3DRendererUniformFogEnabled(r, c.fog);
            KxGLSLSet3DRendererUniformFogDensity(r, c.density);
            EXPECT_EQ(KXOK, KxGLSLSet3DRendererAlphaCutOff(r, c.cutOff));
            EXPECT_EQ(KXOK, KxGLSLDrawPrimitiveVtxTexCoordColfv(r, GL_TRIANGLE_FAN, 4, quad, texCoord, colors));
            KxGLSLSet3DRendererTextureType(r, KXGLSL_TEX_TYPE_NONE);
            KxGLSLSet3DRendererUniformFogEnabled(r, 0);
            KxGLSLSet3DRendererAlphaCutOff(r, 0.005f);
            KxGLSLEndUse3DRenderer(r);
            drawn[k] = ReadDrawnPixels(0, 0, renderer3dSize, renderer3dSize);
        }
        EXPECT_LT(0, CountPixelsBeyond(drawn[1], blank, 8)) << "fog " << c.fog << " cut-off " << c.cutOff;
        EXPECT_EQ(0, CountPixelsBeyond(drawn[0], drawn[1], 0)) << "fog " << c.fog << " cut-off " << c.cutOff;
    }
    glDeleteTextures(1, &texture);
    EXPECT_EQ((GLenum)GL_NO_ERROR, glGetError());
}

// A sprite sheet of 2 by 2 tiles of 8 texels, each a soft round puff of its own colour whose
// alpha falls to 0 at the tile's edge and whose brightness grows to the right and twice as
// fast upwards (so that a mirrored tile shows), filtered linearly and repeated as the
// particle sheet is, on unit 0.
GLuint MakePuffSheetTexture(void)
{
    const int side = 16, tile = 8;
    const unsigned char tint[4][3] = {{255, 255, 255}, {255, 96, 32}, {64, 255, 128}, {160, 128, 255}};
    std::vector<unsigned char> texels(side * side * 4);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const double dx = (x % tile) + 0.5 - tile / 2.0, dy = (y % tile) + 0.5 - tile / 2.0;
            const double alpha = std::max(0.0, 1.0 - (dx * dx + dy * dy) / (tile * tile / 4.0));
            const unsigned char *c = tint[(y / tile) * 2 + x / tile];
            unsigned char *t = texels.data() + 4 * (y * side + x);
            for (int k = 0; k < 3; ++k) {
                t[k] = (unsigned char)(c[k] * (0.25 + 0.75 * ((x % tile) + 2 * (y % tile)) / (3.0 * tile)));
            }
            t[3] = (unsigned char)(255.0 * alpha + 0.5);
        }
    }
    return MakeTestTexture(side, side, texels.data(), GL_LINEAR);
}

// Overlapping puffs of four tiles, sizes from 5 to 32 pixels and depths from 0.9 behind to
// 0.6 before the viewer, blended over grey with colours whose alpha runs from 0.02 to 1: the
// particle kind, which works the fog out once a point, draws them as the point-sprite kind
// does with its texture on and its clipping off, pixel for pixel, without fog, in light and
// thick fog, and with a cut-off that discards the faint parts or the faint puffs.
TEST_F(Renderer3DTest, ParticleSpritesDrawAsTexturedUnclippedPointSprites)
{
    const GLuint texture = MakePuffSheetTexture();
    const GLfloat points[18] = {-0.5f, -0.4f, -0.9f, 0.3f, -0.3f, -0.3f, -0.1f, 0.2f, 0.2f, 0.4f, 0.5f, 0.6f, -0.55f, 0.45f, 0.45f, 0.0f, 0.0f, 0.0f};
    const GLfloat texCoord[12] = {0, 0, 0.5f, 0, 0, 0.5f, 0.5f, 0.5f, 0.5f, 0, 0, 0};
    const GLfloat colors[24] = {1, 1, 1, 1, 0.7f, 0.7f, 0.7f, 0.5f, 1, 0.5f, 0.2f, 0.8f, 0.3f, 0.6f, 1, 0.3f, 0.9f, 0.9f, 0.9f, 0.02f, 0.5f, 1, 0.5f, 0.6f};
    const GLfloat sizes[6] = {1.0f, 0.6f, 0.45f, 0.3f, 0.15f, 0.8f};  // view units: half the window's height a unit
    const GLfloat fogColor[4] = {0.6f, 0.7f, 0.9f, 1};
    struct Case {
        int fog;
        float density, cutOff;
    } cases[] = {{0, 0.0f, 0.005f}, {1, 0.8f, 0.005f}, {1, 3.0f, 0.005f}, {0, 0.0f, 0.25f}, {1, 1.5f, 0.4f}};
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    ClearDrawing(0.3f, 0.3f, 0.3f, 1);
    const KxBitmap blank = ReadDrawnPixels(0, 0, renderer3dSize, renderer3dSize);
    for (const Case &c : cases) {
        KxBitmap drawn[2];
        KxGLSL3DRenderer *const renderers[2] = {kinds.pointSprite, kinds.particleSprite};
        for (int k = 0; k < 2; ++k) {
            KxGLSL3DRenderer *r = renderers[k];
            ClearDrawing(0.3f, 0.3f, 0.3f, 1);
            KxGLSLUse3DRenderer(r);
            KxGLSLSet3DRendererTextureIdentifier(r, 0);
            KxGLSLSet3DRendererTextureType(r, KXGLSL_TEX_TYPE_BILLBOARD);  // the point-sprite kind's texture switch; the other has none
            KxGLSLSet3DRendererPointSpriteClippingType(r, KXGLSL_POINTSPRITE_CLIPPING_NONE);
            EXPECT_EQ(KXOK, KxGLSLSet3DRendererUniformTextureCoordRange(r, 0.5f));
            EXPECT_EQ(KXOK, KxGLSLSet3DRendererPointSizeMode(r, KXGLSL_POINTSPRITE_SIZE_IN_3DSPACE));
            EXPECT_EQ(KXOK, KxGLSLSet3DRendererViewportDimensionf(r, (float)renderer3dSize, (float)renderer3dSize));
            KxGLSLSet3DRendererUniformFogColor(r, fogColor);
            KxGLSLSet3DRendererUniformFogEnabled(r, c.fog);
            KxGLSLSet3DRendererUniformFogDensity(r, c.density);
            EXPECT_EQ(KXOK, KxGLSLSet3DRendererAlphaCutOff(r, c.cutOff));
            EXPECT_EQ(KXOK, KxGLSLDrawPrimitiveVtxTexCoordColPointSizefv(r, GL_POINTS, 6, points, texCoord, colors, sizes));
            KxGLSLSet3DRendererTextureType(r, KXGLSL_TEX_TYPE_NONE);
            KxGLSLSet3DRendererUniformFogEnabled(r, 0);
            KxGLSLSet3DRendererAlphaCutOff(r, 0.005f);
            KxGLSLSet3DRendererUniformTextureCoordRange(r, 1.0f);
            KxGLSLSet3DRendererPointSizeMode(r, KXGLSL_POINTSPRITE_SIZE_IN_PIXEL);
            KxGLSLEndUse3DRenderer(r);
            drawn[k] = ReadDrawnPixels(0, 0, renderer3dSize, renderer3dSize);
        }
        EXPECT_LT(200, CountPixelsBeyond(drawn[0], blank, 8)) << "fog " << c.fog << " density " << c.density << " cut-off " << c.cutOff;
        EXPECT_EQ(0, CountPixelsBeyond(drawn[0], drawn[1], 0)) << "fog " << c.fog << " density " << c.density << " cut-off " << c.cutOff;
    }
    glDisable(GL_BLEND);
    glDeleteTextures(1, &texture);
    EXPECT_EQ((GLenum)GL_NO_ERROR, glGetError());
}

// The checker texture tiled over a quad at view depth 0.5 by the model coordinates, each
// remapped from -1..1 to 0..1, so that z gives the texture's upper row: tiling takes the
// texel at (x, y), white at the lower left of the quad and red at the lower right; 3D tiling
// mixes those at (x, y), (x, z) and (y, z) in equal parts, white and twice red at both
// places. The lit kinds show the colour unchanged with an ambient light of 1 and no light
// on, which leaves the lighting nothing to add.
TEST_F(Renderer3DTest, ThreeDimensionalTilingMixesThreeTexelsAndTilingTakesOne)
{
    const GLuint texture = MakeCheckerTexture();
    const GLfloat quad[12] = {-1, -1, 0.5f, 1, -1, 0.5f, 1, 1, 0.5f, -1, 1, 0.5f};
    const GLfloat normals[12] = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
    const GLfloat white[16] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    const GLfloat fullAmbient[3] = {1, 1, 1}, noSpecular[3] = {0, 0, 0}, ambient[3] = {0, 0, 0}, whiteLight[3] = {1, 1, 1};
    const Rgba mixed = {255, 85, 85, 255};
    struct Case {
        int textureType;
        Rgba left, right;
    } cases[] = {
        {KXGLSL_TEX_TYPE_TILING, {255, 255, 255, 255}, {255, 0, 0, 255}},
        {KXGLSL_TEX_TYPE_3DTILING, mixed, mixed},
        {KXGLSL_TEX_TYPE_NONE, {255, 255, 255, 255}, {255, 255, 255, 255}},
    };
    for (KxGLSL3DRenderer *r : {kinds.variColor, kinds.perVtx, kinds.perPix}) {
        const bool lit = (r != kinds.variColor);
        KxGLSLUse3DRenderer(r);
        KxGLSLSet3DRendererTextureIdentifier(r, 0);
        if (lit) {
            KxGLSLSet3DRendererAmbientColor(r, fullAmbient);
            KxGLSLSet3DRendererSpecularColor(r, noSpecular);
            EXPECT_EQ(KXOK, KxGLSLSet3DRendererLightEnabled(r, 0, 0));
        }
        for (const Case &c : cases) {
            ClearDrawing(0, 0, 0, 1);
            EXPECT_EQ(KXOK, KxGLSLSet3DRendererTextureType(r, c.textureType));
            ASSERT_EQ(KXOK, lit ? KxGLSLDrawPrimitiveVtxNomColfv(r, GL_TRIANGLE_FAN, 4, quad, normals, white)
                                : KxGLSLDrawPrimitiveVtxColfv(r, GL_TRIANGLE_FAN, 4, quad, white));
            EXPECT_TRUE(PixelNear(DrawnPixel(renderer3dSize / 4, renderer3dSize / 4), c.left, 2)) << "texture type " << c.textureType;
            EXPECT_TRUE(PixelNear(DrawnPixel(3 * renderer3dSize / 4, renderer3dSize / 4), c.right, 2)) << "texture type " << c.textureType;
        }
        KxGLSLSet3DRendererTextureType(r, KXGLSL_TEX_TYPE_NONE);
        if (lit) {
            KxGLSLSet3DRendererAmbientColor(r, ambient);
            KxGLSLSet3DRendererSpecularColor(r, whiteLight);
            KxGLSLSet3DRendererLightEnabled(r, 0, 1);
        }
        KxGLSLEndUse3DRenderer(r);
    }
    glDeleteTextures(1, &texture);
    EXPECT_EQ((GLenum)GL_NO_ERROR, glGetError());
}

// The kind without the shadow-map test has no shadow-map uniforms and lights a triangle of
// three normals, with specular light, as the per-pixel kind does while no map is in use.
TEST_F(Renderer3DTest, TheUnshadowedKindLightsAsThePerPixelKindWithoutShadowMaps)
{
    const GLfloat normals[9] = {0, 0, 1, 0.6f, 0, 0.8f, 0, 0.6f, 0.8f};
    const GLfloat white[3] = {1, 1, 1}, ambient[3] = {0.2f, 0.2f, 0.2f}, slanted[3] = {0.3f, 0.4f, 0.866f};
    EXPECT_GT(0, kinds.unshadowed->useShadowMapPos);
    EXPECT_GT(0, kinds.unshadowed->shadowMapTexturePos);
    EXPECT_EQ(KXERR, KxGLSLSet3DRendererUniformShadowMapMode(kinds.unshadowed, 0, KXGLSL_SHADOWMAP_USE));
    KxBitmap drawn[2];
    KxGLSL3DRenderer *const renderers[2] = {kinds.perPix, kinds.unshadowed};
    for (int k = 0; k < 2; ++k) {
        KxGLSL3DRenderer *r = renderers[k];
        ClearDrawing(0, 0, 0, 1);
        KxGLSLUse3DRenderer(r);
        KxGLSLSet3DRendererSpecularColor(r, white);
        KxGLSLSet3DRendererSpecularExponent(r, 8.0f);
        KxGLSLSet3DRendererAmbientColor(r, ambient);
        KxGLSLSet3DRendererUniformLightDirectionInCameraCoordinatefv(r, 0, slanted);
        EXPECT_EQ(KXOK, KxGLSLDrawPrimitiveVtxNomColfv(r, GL_TRIANGLES, 3, triangle, normals, rgbColors));
        KxGLSLEndUse3DRenderer(r);
        drawn[k] = ReadDrawnPixels(0, 0, renderer3dSize, renderer3dSize);
    }
    ClearDrawing(0, 0, 0, 1);
    EXPECT_LT(0, CountPixelsBeyond(drawn[1], ReadDrawnPixels(0, 0, renderer3dSize, renderer3dSize), 8));
    EXPECT_EQ(0, CountPixelsBeyond(drawn[0], drawn[1], 0));
}

// A 4 × 4 depth texture of four squares of 2 × 2 texels, square i (column i % 2, row i / 2)
// at depth[i], on the given texture unit.
GLuint MakeDepthAtlas(int unit, const float depth[4])
{
    std::vector<float> texels(16);
    for (int t = 0; t < 16; ++t) {
        texels[t] = depth[(t % 4) / 2 + 2 * (t / 8)];
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT32, 4, 4, 0, GL_DEPTH_COMPONENT, GL_FLOAT, texels.data());
    glActiveTexture(GL_TEXTURE0);
    return texture;
}

// A grey square over the window at view depth 0, lit from the viewer over an ambient of 0.2
// (153 lit, 26 in shadow), tested against three shadow maps whose volumes hold the left half
// of the window, all of it or none of it. Every fragment is at light depth 0.5: a map of
// depth 0.25 shadows what it holds, one of depth 0.75 lights it. The first map whose volume
// holds a fragment decides, whether it is in use or not; outside every volume a fragment is lit.
// The maps are the squares of one texture, each looked up in its own region: the fourth
// square, which no map names, shadows, and so does a map that looks up another's square.
TEST_F(Renderer3DTest, TheFirstShadowMapHoldingAFragmentDecidesItsShadow)
{
    enum Volume { LEFT, WHOLE, AWAY };
    const GLfloat volumeTransform[3][16] = {
        {2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 1},        // x from -1 to 0 onto the map
        {0.9f, 0, 0, 0, 0, 0.9f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1},  // the whole window inside the map
        {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 0, 0, 1},       // far beside the map
    };
    const float shadowing = 0.25f, lighting = 0.75f;
    struct Map {
        int mode;
        Volume volume;
        float depth;
    };
    struct Case {
        const char *name;
        Map map[3];
        int left, right;
    } cases[] = {
        {"the left map shadows its half",
         {{KXGLSL_SHADOWMAP_USE, LEFT, shadowing}, {KXGLSL_SHADOWMAP_NONE, WHOLE, shadowing}, {KXGLSL_SHADOWMAP_NONE, WHOLE, shadowing}},
         26,
         153},
        {"the second map takes the rest",
         {{KXGLSL_SHADOWMAP_USE, LEFT, lighting}, {KXGLSL_SHADOWMAP_USE, WHOLE, shadowing}, {KXGLSL_SHADOWMAP_USE, WHOLE, lighting}},
         153,
         26},
        {"the first map decides its half",
         {{KXGLSL_SHADOWMAP_USE, LEFT, shadowing}, {KXGLSL_SHADOWMAP_USE, WHOLE, lighting}, {KXGLSL_SHADOWMAP_NONE, AWAY, lighting}},
         26,
         153},
        {"a map not in use still holds its volume",
         {{KXGLSL_SHADOWMAP_NONE, WHOLE, shadowing}, {KXGLSL_SHADOWMAP_USE, WHOLE, shadowing}, {KXGLSL_SHADOWMAP_USE, WHOLE, shadowing}},
         153,
         153},
        {"the third map after two beside",
         {{KXGLSL_SHADOWMAP_USE, AWAY, shadowing}, {KXGLSL_SHADOWMAP_USE, AWAY, shadowing}, {KXGLSL_SHADOWMAP_USE, WHOLE, shadowing}},
         26,
         26},
        {"outside every volume",
         {{KXGLSL_SHADOWMAP_USE, AWAY, shadowing}, {KXGLSL_SHADOWMAP_USE, AWAY, shadowing}, {KXGLSL_SHADOWMAP_USE, AWAY, shadowing}},
         153,
         153},
    };
    const GLfloat quad[12] = {-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, 1, 0};
    const GLfloat normals[12] = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
    const GLfloat grey[16] = {0.5f, 0.5f, 0.5f, 1, 0.5f, 0.5f, 0.5f, 1, 0.5f, 0.5f, 0.5f, 1, 0.5f, 0.5f, 0.5f, 1};
    const GLfloat noSpecular[3] = {0, 0, 0}, ambient[3] = {0.2f, 0.2f, 0.2f}, towardsViewer[3] = {0, 0, 1}, white[3] = {1, 1, 1};
    const int atlasUnit = 4;
    KxGLSL3DRenderer *r = kinds.perPix;
    KxGLSLUse3DRenderer(r);
    KxGLSLSet3DRendererSpecularColor(r, noSpecular);
    KxGLSLSet3DRendererAmbientColor(r, ambient);
    KxGLSLSet3DRendererUniformLightDirectionInCameraCoordinatefv(r, 0, towardsViewer);
    EXPECT_EQ(KXOK, KxGLSLSet3DRendererUniformShadowMapTexture(r, atlasUnit));
    for (const Case &c : cases) {
        const float depth[4] = {c.map[0].depth, c.map[1].depth, c.map[2].depth, shadowing};
        const GLuint texture = MakeDepthAtlas(atlasUnit, depth);
        for (int i = 0; i < 3; ++i) {
            const GLfloat region[4] = {0.5f * (float)(i % 2), 0.5f * (float)(i / 2), 0.5f, 0.5f};
            EXPECT_EQ(KXOK, KxGLSLSet3DRendererUniformShadowMapMode(r, i, c.map[i].mode));
            EXPECT_EQ(KXOK, KxGLSLSet3DRendererUniformShadowMapRegion(r, i, region));
            EXPECT_EQ(KXOK, KxGLSLSet3DRendererUniformShadowMapTransformation(r, i, volumeTransform[c.map[i].volume]));
            EXPECT_EQ(KXOK, KxGLSLSet3DRendererUniformLightDistOffset(r, i, 0.0f));
            EXPECT_EQ(KXOK, KxGLSLSet3DRendererUniformLightDistScaling(r, i, 1.0f));
        }
        ClearDrawing(0, 0, 0, 1);
        ASSERT_EQ(KXOK, KxGLSLDrawPrimitiveVtxNomColfv(r, GL_TRIANGLE_FAN, 4, quad, normals, grey));
        EXPECT_TRUE(PixelNear(DrawnPixel(renderer3dSize / 4, renderer3dSize / 2), Rgba{c.left, c.left, c.left, 255}, 2)) << c.name;
        EXPECT_TRUE(PixelNear(DrawnPixel(3 * renderer3dSize / 4, renderer3dSize / 2), Rgba{c.right, c.right, c.right, 255}, 2)) << c.name;
        for (int i = 0; i < 3; ++i) {
            KxGLSLSet3DRendererUniformShadowMapMode(r, i, KXGLSL_SHADOWMAP_NONE);
        }
        glActiveTexture(GL_TEXTURE0 + atlasUnit);
        glBindTexture(GL_TEXTURE_2D, 0);
        glDeleteTextures(1, &texture);
        glActiveTexture(GL_TEXTURE0);
    }
    KxGLSLSet3DRendererSpecularColor(r, white);
    KxGLSLEndUse3DRenderer(r);
    EXPECT_EQ((GLenum)GL_NO_ERROR, glGetError());
}

// The program takes the enabled lights first and their count, then the lights off, each in
// the order of the indices; each setter uploads them so, whatever it changed.
TEST_F(Renderer3DTest, TheProgramTakesTheEnabledLightsPackedFirst)
{
    struct Case {
        const char *name;
        std::vector<int> enabled;
    } cases[] = {
        {"none", {}},
        {"light 0 alone, as created", {0}},
        {"the last alone", {7}},
        {"off between on", {0, 2, 5}},
        {"off before on", {3, 4, 6, 7}},
        {"all", {0, 1, 2, 3, 4, 5, 6, 7}},
    };
    const auto light = [](int i, int component) { return (GLfloat)(i * 10 + component); };
    for (KxGLSL3DRenderer *r : {kinds.perVtx, kinds.perPix, kinds.unshadowed}) {
        KxGLSLUse3DRenderer(r);
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            std::vector<int> order = c.enabled;
            for (int i = 0; i < KXGLSL_MAX_NUM_LIGHT; ++i) {
                const bool on = std::find(c.enabled.begin(), c.enabled.end(), i) != c.enabled.end();
                if (!on) {
                    order.push_back(i);
                }
                // A direction and a colour to tell the lights apart, set after switching: the
                // last setter's upload must carry the packing.
                EXPECT_EQ(KXOK, KxGLSLSet3DRendererLightEnabled(r, i, on ? 1 : 0));
                const GLfloat dir[3] = {1, (GLfloat)i, 0}, color[3] = {light(i, 0), light(i, 1), light(i, 2)};
                EXPECT_EQ(KXOK, KxGLSLSet3DRendererUniformLightDirectionInCameraCoordinatefv(r, i, dir));
                EXPECT_EQ(KXOK, KxGLSLSet3DRendererLightColor(r, i, color));
            }
            GLint count = -1;
            glGetUniformiv(r->programIdent, r->uniformEnabledLightCountPos, &count);
            EXPECT_EQ((GLint)c.enabled.size(), count);
            for (int slot = 0; slot < KXGLSL_MAX_NUM_LIGHT; ++slot) {
                const std::string index = "[" + std::to_string(slot) + "]";
                GLfloat pos[4] = {-1, -1, -1, -1}, color[3] = {-1, -1, -1};
                glGetUniformfv(r->programIdent, glGetUniformLocation(r->programIdent, ("lightPos" + index).c_str()), pos);
                glGetUniformfv(r->programIdent, glGetUniformLocation(r->programIdent, ("lightColor" + index).c_str()), color);
                const int i = order[slot];
                EXPECT_EQ(std::vector<GLfloat>(r->lightPos + 4 * i, r->lightPos + 4 * i + 4), std::vector<GLfloat>(pos, pos + 4)) << "slot " << slot;
                EXPECT_EQ((std::vector<GLfloat>{light(i, 0), light(i, 1), light(i, 2)}), std::vector<GLfloat>(color, color + 3)) << "slot " << slot;
            }
        }
        const GLfloat towardsViewer[3] = {0, 0, 1}, white[3] = {1, 1, 1};
        for (int i = 0; i < KXGLSL_MAX_NUM_LIGHT; ++i) {
            KxGLSLSet3DRendererLightEnabled(r, i, i == 0);
            KxGLSLSet3DRendererUniformLightDirectionInCameraCoordinatefv(r, i, towardsViewer);
            KxGLSLSet3DRendererLightColor(r, i, white);
        }
        KxGLSLEndUse3DRenderer(r);
    }
    EXPECT_EQ(KXERR, KxGLSLSet3DRendererLightEnabled(kinds.perPix, KXGLSL_MAX_NUM_LIGHT, 1));
    EXPECT_EQ(KXERR, KxGLSLSet3DRendererLightEnabled(kinds.perPix, -1, 1));
    EXPECT_EQ(KXERR, KxGLSLSet3DRendererLightEnabled(kinds.variColor, 0, 1));  // no lighting
    EXPECT_EQ(KXERR, KxGLSLSet3DRendererLightEnabled(nullptr, 0, 1));
}

TEST_F(Renderer3DTest, SettersCacheTheirValues)
{
    KxGLSL3DRenderer *r = kinds.perPix;
    KxGLSLUse3DRenderer(r);

    const GLdouble projection[16] = {1.5, 0, 0, 0, 0, 2.25, 0, 0, 0, 0, -1, -1, 0, 0, -0.1, 0};
    KxGLSLSet3DRendererProjectiondv(r, projection);
    GLfloat projectionf[16];
    GLdouble projectiond[16];
    KxGLSLGet3DRendererProjectionfv(projectionf, r);
    KxGLSLGet3DRendererProjectiondv(projectiond, r);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ((GLfloat)projection[i], projectionf[i]);
        EXPECT_EQ(projection[i], projectiond[i]);
    }

    // A world light direction is turned by the model-view (a quarter turn x toward y);
    // a camera direction is only normalised.
    GLfloat rotation[16];
    KxGLMakeXYRotationfv(rotation, M_PI / 2);
    KxGLSLSet3DRendererModelViewfv(r, rotation);
    const GLfloat alongX[3] = {2, 0, 0};
    EXPECT_EQ(KXOK, KxGLSLSet3DRendererUniformLightDirectionfv(r, 1, alongX));
    EXPECT_NEAR(0.0f, r->lightPos[4], 1e-6);
    EXPECT_NEAR(1.0f, r->lightPos[5], 1e-6);
    EXPECT_EQ(0.0f, r->lightPos[7]);
    EXPECT_EQ(KXOK, KxGLSLSet3DRendererUniformLightDirectionInCameraCoordinatefv(r, 1, alongX));
    EXPECT_EQ(1.0f, r->lightPos[4]);
    EXPECT_EQ(0.0f, r->lightPos[5]);
    GLfloat uploaded[4];
    glGetUniformfv(r->programIdent, glGetUniformLocation(r->programIdent, "lightPos[1]"), uploaded);
    EXPECT_EQ(1.0f, uploaded[0]);

    GLfloat before[KXGLSL_MAX_NUM_LIGHT * 4];
    memcpy(before, r->lightPos, sizeof(before));
    EXPECT_EQ(KXERR, KxGLSLSet3DRendererUniformLightDirectionfv(r, 8, alongX));
    EXPECT_EQ(KXERR, KxGLSLSet3DRendererUniformLightDirectionfv(r, -1, alongX));
    EXPECT_EQ(0, memcmp(before, r->lightPos, sizeof(before)));
    const GLfloat identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    KxGLSLSet3DRendererModelViewfv(r, identity);
    KxGLSLSet3DRendererProjectionfv(r, identity);

    EXPECT_EQ(KXOK, KxGLSLSet3DRendererTextureType(r, KXGLSL_TEX_TYPE_3DTILING));
    GLfloat coeff[3];
    glGetUniformfv(r->programIdent, r->textureSampleCoeffPos, coeff);
    EXPECT_EQ(0.33333334f, coeff[0]);
    EXPECT_EQ(0.33333334f, coeff[2]);
    KxGLSLSet3DRendererTextureType(r, KXGLSL_TEX_TYPE_NONE);

    const GLfloat specular[3] = {0.25f, 0.5f, 0.75f};
    GLfloat specularBack[3] = {0, 0, 0};
    KxGLSLSet3DRendererSpecularColor(r, specular);
    EXPECT_EQ(KXOK, KxGLSLGet3DRendererSpecularColor(specularBack, r));
    EXPECT_EQ(0.75f, specularBack[2]);
    EXPECT_EQ(KXERR, KxGLSLGet3DRendererSpecularColor(specularBack, kinds.variColor));  // no specular colour
    const GLfloat white[3] = {1, 1, 1};
    KxGLSLSet3DRendererSpecularColor(r, white);

    EXPECT_EQ(KXOK, KxGLSLSet3DRendererUniformShadowMapMode(r, 2, KXGLSL_SHADOWMAP_USE));
    EXPECT_EQ(1.0f, r->useShadowMap[2]);
    EXPECT_EQ(KXERR, KxGLSLSet3DRendererUniformShadowMapMode(r, 3, KXGLSL_SHADOWMAP_USE));
    KxGLSLSet3DRendererUniformShadowMapMode(r, 2, KXGLSL_SHADOWMAP_NONE);
    const GLfloat whole[4] = {0, 0, 1, 1}, corner[4] = {0.5f, 0.5f, 0.5f, 0.5f};
    EXPECT_EQ(KXOK, KxGLSLSet3DRendererUniformShadowMapRegion(r, 2, corner));
    EXPECT_EQ((std::vector<GLfloat>(corner, corner + 4)), std::vector<GLfloat>(r->shadowMapRegion + 8, r->shadowMapRegion + 12));
    EXPECT_EQ(KXERR, KxGLSLSet3DRendererUniformShadowMapRegion(r, 3, corner));
    EXPECT_EQ(KXERR, KxGLSLSet3DRendererUniformShadowMapRegion(kinds.unshadowed, 0, corner));
    EXPECT_EQ(KXOK, KxGLSLSet3DRendererUniformShadowMapRegion(r, 2, whole));
    KxGLSLEndUse3DRenderer(r);

    // Point-size mode 2 switches both size terms off.
    KxGLSLUse3DRenderer(kinds.pointSprite);
    EXPECT_EQ(KXOK, KxGLSLSet3DRendererPointSizeMode(kinds.pointSprite, 2));
    GLfloat inPixel = -1, in3D = -1;
    glGetUniformfv(kinds.pointSprite->programIdent, kinds.pointSprite->usePointSizeInPixelPos, &inPixel);
    glGetUniformfv(kinds.pointSprite->programIdent, kinds.pointSprite->usePointSizeIn3DPos, &in3D);
    EXPECT_EQ(0.0f, inPixel);
    EXPECT_EQ(0.0f, in3D);
    KxGLSLSet3DRendererPointSizeMode(kinds.pointSprite, KXGLSL_POINTSPRITE_SIZE_IN_PIXEL);
    KxGLSLEndUse3DRenderer(kinds.pointSprite);

    EXPECT_EQ(KXERR, KxGLSLSet3DRendererAlphaCutOff(nullptr, 0.5f));
    EXPECT_EQ(0.0f, KxGLSLGet3DRendererFogDensity(nullptr));
}

GLint ArrayEnabled(GLint location)
{
    GLint enabled = -1;
    glGetVertexAttribiv((GLuint)location, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
    return enabled;
}

TEST_F(Renderer3DTest, DrawingThatDoesNotFitTheRendererDrawsNothing)
{
    KxGLSLUse3DRenderer(kinds.perVtx);
    EXPECT_EQ(KXERR, KxGLSLDrawPrimitiveVtxfv(kinds.perVtx, GL_TRIANGLES, 3, triangle));  // has a normal
    EXPECT_EQ(0, ArrayEnabled(kinds.perVtx->attribColorPos));
    EXPECT_EQ(0, ArrayEnabled(kinds.perVtx->attribTexCoordPos));
    KxGLSLEndUse3DRenderer(kinds.perVtx);
    EXPECT_TRUE(PixelNear(DrawnPixel(renderer3dSize / 2, renderer3dSize / 2), Rgba{0, 0, 0, 255}, 0));

    EXPECT_EQ(KXERR, KxGLSLDrawPrimitiveVtxColfv(nullptr, GL_TRIANGLES, 3, triangle, rgbColors));  // never a crash
    EXPECT_EQ(KXERR, KxGLSLDrawPrimitiveVtxNomColfv(nullptr, GL_TRIANGLES, 3, triangle, triangle, rgbColors));

    const GLfloat offsets[6] = {0, 0, 0, 0, 0, 0};
    KxGLSLUse3DRenderer(kinds.marker);
    EXPECT_EQ(KXERR, KxGLSLDrawPrimitiveVtxColfv(kinds.marker, GL_TRIANGLES, 3, triangle, rgbColors));  // has a pixel offset
    EXPECT_EQ(KXOK, KxGLSLDrawPrimitiveVtxColPixelOffsetfv(kinds.marker, GL_TRIANGLES, 3, triangle, rgbColors, offsets));
    KxGLSLEndUse3DRenderer(kinds.marker);
}

TEST_F(Renderer3DTest, UseAndEndOfUseSwitchTheArrays)
{
    KxGLSL3DRenderer *r = kinds.variColor;
    const GLuint before = KxGLSLUse3DRenderer(r);
    EXPECT_EQ(1, KxGLSLCheck3DRendererIsInUse(r));
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ((GLint)r->programIdent, current);
    EXPECT_EQ(1, ArrayEnabled(r->attribVertexPos));
    EXPECT_EQ(1, ArrayEnabled(r->attribTexCoordPos));

    // A drawing without texture coordinates turns their array off; end of use then leaves it.
    KxGLSLDrawPrimitiveVtxColfv(r, GL_TRIANGLES, 3, triangle, rgbColors);
    EXPECT_EQ(0, r->texCoordArrayEnabled);
    EXPECT_EQ(0, ArrayEnabled(r->attribTexCoordPos));
    EXPECT_EQ(1, r->colorArrayEnabled);

    KxRecordingOutput output;
    EXPECT_EQ(r->programIdent, KxGLSLUse3DRenderer(r));  // again without ending: warns and goes on
    EXPECT_EQ("Warning!!!! A 3DRenderer is activated again without being de-activated after last use!!!!\n", output.Take());
    EXPECT_EQ(1, KxGLSLCheck3DRendererIsInUse(r));
    KxGLSLEndUse3DRenderer(r);
    EXPECT_EQ(0, KxGLSLCheck3DRendererIsInUse(r));
    EXPECT_EQ(0, ArrayEnabled(r->attribVertexPos));
    EXPECT_EQ(0, ArrayEnabled(r->attribColorPos));
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ((GLint)r->programIdent, current);  // end of use keeps the program
    glUseProgram(before);

    EXPECT_EQ(before, KxGLSLUse3DRenderer(nullptr));
    KxGLSLEndUse3DRenderer(nullptr);
}

TEST_F(Renderer3DTest, TheUniformColourColoursDrawingsWithoutAColourArray)
{
    const GLfloat quad[12] = {-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, 1, 0};
    const GLfloat magenta[4] = {1, 0, 1, 1};
    for (KxGLSL3DRenderer *r : {kinds.variColor, kinds.markerSprite}) {
        KxGLSLUse3DRenderer(r);
        EXPECT_EQ(KXOK, KxGLSLSet3DRendererUniformColorfv(r, magenta));
        KxGLSLEndUse3DRenderer(r);
    }
    KxGLSLUse3DRenderer(kinds.variColor);
    KxGLSLDrawPrimitiveVtxfv(kinds.variColor, GL_TRIANGLE_FAN, 4, quad);
    KxGLSLEndUse3DRenderer(kinds.variColor);
    EXPECT_TRUE(PixelNear(DrawnPixel(5, 5), Rgba{255, 0, 255, 255}, 1));
}

// Six vertices of the flash drawing are two triangles whatever the caller wants.
TEST_F(Renderer3DTest, FlashQuadsAreTriangles)
{
    const GLfloat centre[18] = {0};
    const GLfloat offsets[18] = {-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, -1, 0, 1, 1, 0, -1, 1, 0};
    const GLfloat white[24] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    KxGLSLUse3DRenderer(kinds.flash);
    KxGLSLSet3DRendererUniformFlashSize(kinds.flash, 0.9f);
    EXPECT_EQ(KXOK, KxGLSLDrawPrimitiveVtxColVoffsetfv(kinds.flash, 6, centre, white, offsets));
    KxGLSLEndUse3DRenderer(kinds.flash);
    EXPECT_TRUE(PixelNear(DrawnPixel(renderer3dSize / 2, renderer3dSize / 2), Rgba{255, 255, 255, 255}, 1));  // the core
    EXPECT_TRUE(PixelNear(DrawnPixel(1, 1), Rgba{0, 0, 0, 255}, 1));                                          // outside the quad
}

TEST_F(Renderer3DTest, SphereMapNeedsARenderer)
{
    float bitmap[4 * 4 * 4];
    for (float &f : bitmap) {
        f = 0.5f;
    }
    EXPECT_EQ(KXERR, KxGLSL3DRendererApplySphereMap(4, 4, bitmap, nullptr, 0));
    EXPECT_EQ(0.5f, bitmap[0]);
    EXPECT_EQ(KXOK, KxGLSL3DRendererApplySphereMap(4, 4, bitmap, kinds.perVtx, 0));
    EXPECT_EQ(0.0f, bitmap[3]);                      // pixel (0, 0) lies outside the sphere
    EXPECT_FLOAT_EQ(1.0f, bitmap[4 * (2 * 4 + 2)]);  // (2, 2) faces the light: its colour times N·L = 1, not the pixel's
}

// The layer's counter counts only while it is switched on: every drawing is one draw call,
// and a program switch is a use of a program other than the current one, whoever made
// that one current (each case starts from no program, set outside the layer).
TEST_F(Renderer3DTest, TheDrawCounterCountsDrawsAndProgramSwitchesOnlyWhileOn)
{
    const GLfloat towardsViewer[9] = {0, 0, -1, 0, 0, -1, 0, 0, -1};
    const struct {
        const char *what;
        bool counting;
        std::vector<KxGLSL3DRenderer *> uses;  // each used, drawn with once (the lit one with normals) and ended, in turn
        long long drawCalls, programSwitches;
    } cases[] = {
        {"nothing while off", false, {kinds.variColor, kinds.perVtx}, 0, 0},
        {"one program", true, {kinds.variColor}, 1, 1},
        {"the same program again is no switch", true, {kinds.variColor, kinds.variColor, kinds.variColor}, 3, 1},
        {"two programs in turn", true, {kinds.variColor, kinds.perVtx, kinds.variColor}, 3, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        glUseProgram(0);
        KxGLResetDrawCount();
        KxGLSetDrawCounting(c.counting);
        EXPECT_EQ(c.counting, KxGLIsDrawCounting());
        for (KxGLSL3DRenderer *renderer : c.uses) {
            KxGLSLUse3DRenderer(renderer);
            const KXRESULT drawn = (renderer == kinds.perVtx ? KxGLSLDrawPrimitiveVtxNomColfv(renderer, GL_TRIANGLES, 3, triangle, towardsViewer, rgbColors)
                                                             : KxGLSLDrawPrimitiveVtxColfv(renderer, GL_TRIANGLES, 3, triangle, rgbColors));
            EXPECT_EQ(KXOK, drawn);
            KxGLSLEndUse3DRenderer(renderer);
        }
        KxGLSetDrawCounting(false);
        const KxGLDrawCount count = KxGLGetDrawCount();
        EXPECT_EQ(c.drawCalls, count.drawCalls);
        EXPECT_EQ(c.programSwitches, count.programSwitches);
    }
    KxGLResetDrawCount();
    EXPECT_EQ(0, KxGLGetDrawCount().drawCalls);
    EXPECT_EQ(0, KxGLGetDrawCount().programSwitches);
}

// The key of one drawing of the reference triangle, with a change of one of its parts: made
// without drawing or counting anything, the same as the reference's for the same drawing and
// another for a change of the renderer, a matrix, the primitive, a vertex or a colour, or of
// the contents of the buffer object drawn from; the renderers draw again after the key.
TEST_F(Renderer3DTest, TheDrawKeyTellsDrawingsApartWithoutDrawing)
{
    const GLfloat identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const GLfloat moved[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0.001f, 0, 0, 1};
    GLfloat otherVertex[9], otherColour[12];
    memcpy(otherVertex, triangle, sizeof(triangle));
    memcpy(otherColour, rgbColors, sizeof(rgbColors));
    otherVertex[7] += 0.001f;
    otherColour[5] = 0.5f;
    struct Drawing {
        KxGLSL3DRenderer *renderer;
        const GLfloat *modelView, *projection;
        GLenum mode;
        const GLfloat *vtx, *col;
    };
    const auto keyOf = [&identity](const Drawing &d) {
        KxGLSLUse3DRenderer(d.renderer);
        KxGLSLSet3DRendererModelViewfv(d.renderer, d.modelView);
        KxGLSLSet3DRendererProjectionfv(d.renderer, d.projection);
        KxGLBeginDrawKey();
        EXPECT_TRUE(KxGLIsMakingDrawKey());
        EXPECT_EQ(KXOK, KxGLSLDrawPrimitiveVtxColfv(d.renderer, d.mode, 3, d.vtx, d.col));
        const uint64_t key = KxGLEndDrawKey();
        KxGLSLSet3DRendererModelViewfv(d.renderer, identity);
        KxGLSLSet3DRendererProjectionfv(d.renderer, identity);
        KxGLSLEndUse3DRenderer(d.renderer);
        return key;
    };
    const std::unique_ptr<KxGLSL3DRenderer, void (*)(KxGLSL3DRenderer *)> second(KxGLSLCreateVariColor3DRenderer(), KxGLSLDelete3DRenderer);
    ASSERT_NE(nullptr, second);
    const Drawing reference = {kinds.variColor, identity, identity, GL_TRIANGLES, triangle, rgbColors};
    const struct {
        const char *what;
        Drawing drawing;
        bool sameKey;
    } cases[] = {
        {"the same drawing", reference, true},
        {"another renderer", {second.get(), identity, identity, GL_TRIANGLES, triangle, rgbColors}, false},
        {"a moved model-view", {kinds.variColor, moved, identity, GL_TRIANGLES, triangle, rgbColors}, false},
        {"another projection", {kinds.variColor, identity, moved, GL_TRIANGLES, triangle, rgbColors}, false},
        {"another primitive", {kinds.variColor, identity, identity, GL_LINE_LOOP, triangle, rgbColors}, false},
        {"a moved vertex", {kinds.variColor, identity, identity, GL_TRIANGLES, otherVertex, rgbColors}, false},
        {"another colour", {kinds.variColor, identity, identity, GL_TRIANGLES, triangle, otherColour}, false},
    };
    const KxBitmap cleared = ReadDrawnPixels(0, 0, renderer3dSize, renderer3dSize);
    KxGLResetDrawCount();
    KxGLSetDrawCounting(true);
    const uint64_t referenceKey = keyOf(reference);
    EXPECT_NE(0u, referenceKey);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.sameKey, keyOf(c.drawing) == referenceKey);
    }

    // From a bound buffer object: the same key for the same drawing until the buffer's
    // change is noted.
    const GLuint buffer = MakeTriangleBuffer();
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const Drawing fromBuffer = {kinds.variColor, identity, identity, GL_TRIANGLES, nullptr, (const GLfloat *)(uintptr_t)sizeof(triangle)};
    const uint64_t bufferKey = keyOf(fromBuffer);
    EXPECT_EQ(bufferKey, keyOf(fromBuffer));
    KxGLNoteBufferObjectChanged(buffer);
    EXPECT_NE(bufferKey, keyOf(fromBuffer)) << "the buffer filled anew";
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDeleteBuffers(1, &buffer);

    KxGLSetDrawCounting(false);
    EXPECT_FALSE(KxGLIsMakingDrawKey());
    EXPECT_EQ(0, KxGLGetDrawCount().drawCalls);
    EXPECT_EQ(0, CountPixelsBeyond(ReadDrawnPixels(0, 0, renderer3dSize, renderer3dSize), cleared, 0)) << "drawn while making keys";

    KxGLSLUse3DRenderer(kinds.variColor);
    EXPECT_EQ(KXOK, KxGLSLDrawPrimitiveVtxColfv(kinds.variColor, GL_TRIANGLES, 3, triangle, rgbColors));
    KxGLSLEndUse3DRenderer(kinds.variColor);
    EXPECT_LT(100, CountPixelsBeyond(ReadDrawnPixels(0, 0, renderer3dSize, renderer3dSize), cleared, 0)) << "drawn after the keys";
}

// A key made while drawing is the key made instead of the same drawing, from arrays or from a
// buffer object, and another for another drawing; meanwhile the drawing is drawn and counted
// as without a key: the same picture as the plain drawing's, one draw call a drawing.
TEST_F(Renderer3DTest, TheDrawKeyMadeWhileDrawingIsTheKeyMadeInsteadOfDrawing)
{
    GLfloat movedVertex[9];
    memcpy(movedVertex, triangle, sizeof(triangle));
    movedVertex[7] -= 0.5f;
    const GLuint buffer = MakeTriangleBuffer();
    const struct {
        const char *what;
        GLuint buffer;
        const GLfloat *vtx, *col;
    } cases[] = {
        {"from arrays", 0, triangle, rgbColors},
        {"a moved vertex", 0, movedVertex, rgbColors},
        {"from a buffer object", buffer, nullptr, (const GLfloat *)(uintptr_t)sizeof(triangle)},
    };
    const auto draw = [](const auto &c) {
        glBindBuffer(GL_ARRAY_BUFFER, c.buffer);
        KxGLSLUse3DRenderer(kinds.variColor);
        EXPECT_EQ(KXOK, KxGLSLDrawPrimitiveVtxColfv(kinds.variColor, GL_TRIANGLES, 3, c.vtx, c.col));
        KxGLSLEndUse3DRenderer(kinds.variColor);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    };
    const auto clear = [] {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    };
    clear();
    const KxBitmap blank = ReadDrawnPixels(0, 0, renderer3dSize, renderer3dSize);
    std::vector<uint64_t> keys;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        clear();
        draw(c);
        const KxBitmap plain = ReadDrawnPixels(0, 0, renderer3dSize, renderer3dSize);

        KxGLBeginDrawKey();
        draw(c);
        const uint64_t instead = KxGLEndDrawKey();

        clear();
        KxGLResetDrawCount();
        KxGLSetDrawCounting(true);
        KxGLBeginDrawKeyWhileDrawing();
        EXPECT_TRUE(KxGLIsMakingDrawKey());
        EXPECT_FALSE(KxGLIsDrawKeyInsteadOfDrawing());
        draw(c);
        const uint64_t whileDrawing = KxGLEndDrawKey();
        KxGLSetDrawCounting(false);
        EXPECT_FALSE(KxGLIsMakingDrawKey());

        EXPECT_EQ(instead, whileDrawing);
        EXPECT_EQ(1, KxGLGetDrawCount().drawCalls);
        EXPECT_EQ(0, CountPixelsBeyond(ReadDrawnPixels(0, 0, renderer3dSize, renderer3dSize), plain, 0)) << "drawn while making the key";
        EXPECT_LT(100, CountPixelsBeyond(plain, blank, 0)) << "the plain drawing shows the triangle";
        keys.push_back(whileDrawing);
    }
    EXPECT_NE(keys[0], keys[1]);
    EXPECT_NE(keys[0], keys[2]);
    glDeleteBuffers(1, &buffer);
}

}  // namespace
