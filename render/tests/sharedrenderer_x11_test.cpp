#include "platform/tests/x11_support.h"

#include <string>
#include <vector>

#include "base/tests/kxrecordingoutput.h"
#include "platform/wzwindow.h"
#include "render/kxglslcpp.h"
#include "render/kxgldrawcounter.h"
#include "render/kxgldrawkey.h"
#include "render/kxglslsharedrenderer.h"
#include "render/tests/render_support.h"

namespace {

const char *const sharedTitle = "Shared renderer test";
const int sharedSize = 32;

class SharedRendererTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        OpenTestWindow(sharedTitle);
        KxGLSLRenderer::CreateSharedRenderer();
    }
    static void TearDownTestSuite()
    {
        KxGLSLRenderer::DeleteSharedRenderer();
        WzCloseWindow();
    }
    void SetUp() override { ClearDrawing(0, 0, 0, 1); }
};

typedef Shared3DRendererAccessor Accessor3D;

const std::vector<Accessor3D> &all3D = allShared3DRenderers;

void ExpectAllMade(bool made)
{
    for (Accessor3D accessor : all3D) {
        EXPECT_EQ(made, accessor() != nullptr);
    }
    EXPECT_EQ(made, KxGLSLSharedPlain2DRenderer() != nullptr);
    EXPECT_EQ(made, KxGLSLSharedBitmapRenderer() != nullptr);
}

TEST_F(SharedRendererTest, TheSetHasSeventeenRenderersAndTheirOtherNames)
{
    ExpectAllMade(true);
    for (size_t i = 0; i < all3D.size(); ++i) {
        for (size_t j = 0; j < i; ++j) {
            EXPECT_NE(all3D[i](), all3D[j]()) << i << " " << j;
        }
    }
    EXPECT_EQ(KxGLSLSharedVariColor3DRenderer(), KxGLSLSharedFlat3DRenderer());
    EXPECT_EQ(KxGLSLSharedVariColorBillBoard3DRenderer(), KxGLSLSharedMonoColorBillBoard3DRenderer());
    EXPECT_EQ(KxGLSLSharedVariColorPerVtxShading3DRenderer(), KxGLSLSharedMonoColorPerVtxShading3DRenderer());
    EXPECT_EQ(KxGLSLSharedVariColorPerPixShading3DRenderer(), KxGLSLSharedMonoColorPerPixShading3DRenderer());
    EXPECT_EQ(KxGLSLSharedVariColorMarker3DRenderer(), KxGLSLSharedMonoColorMarker3DRenderer());
    EXPECT_EQ(KxGLSLSharedVariColorMarkerByPointSprite3DRenderer(), KxGLSLSharedMonoColorMarkerByPointSprite3DRenderer());

    KxGLSL3DRenderer *before = KxGLSLSharedVariColor3DRenderer();
    EXPECT_EQ(KXOK, KxGLSLCreateSharedRenderer());  // only what is missing: nothing
    EXPECT_EQ(before, KxGLSLSharedVariColor3DRenderer());
}

TEST_F(SharedRendererTest, TheShadingSwitchChoosesPerPixelOnlyForOne)
{
    struct Case {
        int perPix;
        Accessor3D expected, expectedWithTexCoord;
    } cases[] = {
        {1, KxGLSLSharedVariColorPerPixShading3DRenderer, KxGLSLSharedVariColorPerPixShadingWithTexCoord3DRenderer},
        {2, KxGLSLSharedVariColorPerVtxShading3DRenderer, KxGLSLSharedVariColorPerVtxShadingWithTexCoord3DRenderer},
        {0, KxGLSLSharedVariColorPerVtxShading3DRenderer, KxGLSLSharedVariColorPerVtxShadingWithTexCoord3DRenderer},
    };
    for (const Case &c : cases) {
        KxGLSLSetPerPixRendering(c.perPix);
        EXPECT_EQ(c.expected(), KxGLSLSharedVariColorShaded3DRenderer()) << c.perPix;
        EXPECT_EQ(c.expected(), KxGLSLSharedMonoColorShaded3DRenderer()) << c.perPix;
        EXPECT_EQ(c.expectedWithTexCoord(), KxGLSLSharedVariColorShadedWithTexCoord3DRenderer()) << c.perPix;
        EXPECT_EQ(c.expectedWithTexCoord(), KxGLSLSharedMonoColorShadedWithTexCoord3DRenderer()) << c.perPix;
    }
}

TEST_F(SharedRendererTest, SetOnAllReachesEveryProgramAndRestoresTheCurrentOne)
{
    KxGLSL3DRenderer *inUse = KxGLSLSharedVariColor3DRenderer();
    KxGLSLUse3DRenderer(inUse);
    EXPECT_EQ(KXOK, KxGLSLSetShared3DRendererViewPortDimension(320.0f, 240.0f));
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ((GLint)inUse->programIdent, current);
    EXPECT_EQ(0, KxGLSLCheck3DRendererIsInUse(inUse));  // such calls belong outside use
    int reached = 0;
    for (Accessor3D accessor : all3D) {
        if (accessor()->uniformViewportWidthPos < 0) {
            continue;
        }
        GLfloat uploaded = 0.0f;
        glGetUniformfv(accessor()->programIdent, accessor()->uniformViewportWidthPos, &uploaded);
        EXPECT_EQ(320.0f, uploaded);
        ++reached;
    }
    EXPECT_LT(0, reached);
    glUseProgram(0);

    EXPECT_EQ(KXOK, KxGLSLSetShared3DRendererSpecularExponent(12.0f));
    EXPECT_EQ(12.0f, KxGLSLSharedVariColorPerVtxShading3DRenderer()->specularExponent);
    EXPECT_EQ(12.0f, KxGLSLSharedVariColorPerPixShadingWithTexCoord3DRenderer()->specularExponent);
    EXPECT_EQ(80.0f, KxGLSLSharedVariColor3DRenderer()->specularExponent);  // not a shading renderer
    KxGLSLSetShared3DRendererSpecularExponent(80.0f);
}

// The projection, the model-view matrix and the fog that the frame sets several times a
// frame are kept in each renderer and uploaded at its next use: setting them switches no
// program, a renderer in use takes them at once and stays in use, and every renderer
// draws with them once used.
TEST_F(SharedRendererTest, SharedMatricesAndFogWaitInEachRendererForItsNextUse)
{
    KxGLSL3DRenderer *inUse = KxGLSLSharedVariColor3DRenderer();
    KxGLSLUse3DRenderer(inUse);
    const GLfloat projection[16] = {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const GLfloat modelView[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 5, 1};
    const GLfloat fogColor[4] = {0.5f, 0.25f, 0.125f, 1};
    KxGLResetDrawCount();
    KxGLSetDrawCounting(true);
    EXPECT_EQ(KXOK, KxGLSLSetShared3DRendererProjection(projection));
    EXPECT_EQ(KXOK, KxGLSLSetShared3DRendererModelView(modelView));
    EXPECT_EQ(KXOK, KxGLSLSetShared3DRendererFog(1, fogColor, 0.25f));
    KxGLSetDrawCounting(false);
    EXPECT_EQ(0, KxGLGetDrawCount().programSwitches);
    EXPECT_EQ(1, KxGLSLCheck3DRendererIsInUse(inUse));
    GLfloat uploaded[16];
    glGetUniformfv(inUse->programIdent, inUse->uniformProjectionPos, uploaded);
    EXPECT_EQ(3.0f, uploaded[5]) << "the renderer in use takes the projection at once";
    KxGLSLEndUse3DRenderer(inUse);

    for (Accessor3D accessor : all3D) {
        KxGLSL3DRenderer *r = accessor();
        GLfloat back[16];
        KxGLSLGet3DRendererProjectionfv(back, r);
        EXPECT_EQ(3.0f, back[5]);
        EXPECT_EQ(0.25f, KxGLSLGet3DRendererFogDensity(r));
        KxGLSLUse3DRenderer(r);
        const struct {
            GLint location;
            int index;
            GLfloat want;
        } uniforms[] = {
            {r->uniformProjectionPos, 5, 3.0f}, {r->uniformModelViewPos, 14, 5.0f}, {r->uniformFogDensityPos, 0, 0.25f},
            {r->uniformFogEnabledPos, 0, 1.0f}, {r->uniformFogColorPos, 1, 0.25f},
        };
        for (const auto &u : uniforms) {
            if (u.location < 0) {
                continue;
            }
            GLfloat value[16] = {};
            glGetUniformfv(r->programIdent, u.location, value);
            EXPECT_EQ(u.want, value[u.index]) << "uniform at " << u.location << " of program " << r->programIdent;
        }
        KxGLSLEndUse3DRenderer(r);
    }
    const GLfloat identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    KxGLSLSetShared3DRendererProjection(identity);
    KxGLSLSetShared3DRendererModelView(identity);
    KxGLSLSetShared3DRendererFog(0, fogColor, 1.0f);
    glUseProgram(0);
}

TEST_F(SharedRendererTest, LostAndDeletedSetsAreMadeAgainWhole)
{
    EXPECT_EQ(KXOK, KxGLSLSharedRendererLost());
    ExpectAllMade(false);
    EXPECT_EQ(KXOK, KxGLSLCreateSharedRenderer());
    ExpectAllMade(true);
    EXPECT_EQ(KXOK, KxGLSLDeleteSharedRenderer());
    ExpectAllMade(false);
    EXPECT_EQ((GLenum)GL_NO_ERROR, glGetError());
    KxGLSLRenderer::CreateSharedRenderer();
    ExpectAllMade(true);
}

const std::string mixedUp = "Warning: Current-Renderer has been mixed up somewhere.\n";

TEST_F(SharedRendererTest, ANewObjectEndsThePreviousOneAndTheOuterOneWarns)
{
    KxRecordingOutput output;
    {
        KxGLSL2DRenderer outer;
        EXPECT_EQ(&outer, KxGLSLRenderer::GetCurrent());
        EXPECT_EQ(nullptr, (KxGLSL3DRenderer *)outer);
        EXPECT_EQ(1, KxGLSLSharedPlain2DRenderer()->inUse);
        {
            KxGLSLPlain3DRenderer inner;
            EXPECT_EQ(&inner, KxGLSLRenderer::GetCurrent());
            EXPECT_EQ(0, KxGLSLSharedPlain2DRenderer()->inUse);
            EXPECT_EQ(1, KxGLSLSharedVariColor3DRenderer()->inUse);
            GLint current = 0;
            glGetIntegerv(GL_CURRENT_PROGRAM, &current);
            EXPECT_EQ((GLint)KxGLSLSharedVariColor3DRenderer()->programIdent, current);
            EXPECT_EQ("", output.Take());

            outer.UseWindowCoordinateTopLeftAsOrigin();  // no longer current: refused
            const std::string refused = output.Take();
            EXPECT_EQ(0u, refused.find("UseWindowCoordinateTopLeftAsOrigin ")) << refused;
            EXPECT_NE(std::string::npos, refused.find("\n  Error!  Trying to do something with non-current renderer.\n"));

            outer.EndUseRenderer();  // ended already: only the warning
            const std::string warned = output.Take();
            EXPECT_EQ(0u, warned.find("EndUseRenderer ")) << warned;
            EXPECT_EQ(mixedUp, warned.substr(warned.size() - mixedUp.size()));
            EXPECT_EQ(&inner, KxGLSLRenderer::GetCurrent());
            EXPECT_EQ(1, KxGLSLSharedVariColor3DRenderer()->inUse);
        }
        EXPECT_EQ(nullptr, KxGLSLRenderer::GetCurrent());
        EXPECT_EQ(0, KxGLSLSharedVariColor3DRenderer()->inUse);
        EXPECT_EQ("", output.Take());
    }
    const std::string destroyed = output.Take();  // the outer object's destructor
    EXPECT_NE(std::string::npos, destroyed.find(mixedUp)) << destroyed;

    {
        KxGLSLShaded3DRenderer shaded;
        shaded.EndUseRenderer();
        EXPECT_EQ(nullptr, (KxGLSL3DRenderer *)shaded);
        EXPECT_EQ("", output.Take());
    }
    EXPECT_NE(std::string::npos, output.Take().find(mixedUp));  // destroying an ended object
}

TEST_F(SharedRendererTest, EachKindTakesItsSharedRenderer)
{
    KxGLSLSetPerPixRendering(0);
    EXPECT_EQ(KxGLSLSharedVariColor3DRenderer(), (KxGLSL3DRenderer *)KxGLSLPlain3DRenderer());
    EXPECT_EQ(KxGLSLSharedVariColorPerVtxShading3DRenderer(), (KxGLSL3DRenderer *)KxGLSLPerVertexShaded3DRenderer());
    EXPECT_EQ(KxGLSLSharedVariColorPerPixShading3DRenderer(), (KxGLSL3DRenderer *)KxGLSLShaded3DRenderer());
    EXPECT_EQ(KxGLSLSharedVariColorBillBoard3DRenderer(), (KxGLSL3DRenderer *)KxGLSLBillboard3DRenderer());
    EXPECT_EQ(KxGLSLSharedVariColorMarkerByPointSprite3DRenderer(), (KxGLSL3DRenderer *)KxGLSLMarker3DRenderer());
    EXPECT_EQ(KxGLSLSharedFlashByPointSprite3DRenderer(), (KxGLSL3DRenderer *)KxGLSLFlash3DRenderer());
    EXPECT_EQ(KxGLSLSharedVariColorPointSprite3DRenderer(), (KxGLSL3DRenderer *)KxGLSLPointSprite3DRenderer());
    EXPECT_EQ(KxGLSLSharedParticleSprite3DRenderer(), (KxGLSL3DRenderer *)KxGLSLParticleSprite3DRenderer());
    EXPECT_EQ(KxGLSLSharedSprite3DRenderer(), (KxGLSL3DRenderer *)KxGLSLSprite3DRenderer());
    EXPECT_EQ(nullptr, KxGLSLRenderer::GetCurrent());
}

TEST_F(SharedRendererTest, ForwardingReachesTheHeldRenderer)
{
    KxColor orange;
    orange.SetIntRGBA(255, 128, 0, 255);
    {
        KxGLSLPlain3DRenderer plain3d;
        plain3d.SetUniformColor(orange);
        const GLfloat *c = KxGLSLSharedVariColor3DRenderer()->uniformColor;
        EXPECT_EQ(1.0f, c[0]);
        EXPECT_EQ(128.0f / 255.0f, c[1]);
        EXPECT_EQ(0.0f, c[2]);
        EXPECT_EQ(1.0f, c[3]);
        const double model[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0.5, 0, 0, 1};
        plain3d.SetModelView(model);
        double back[16] = {0};
        plain3d.GetModelView(back);
        EXPECT_EQ(0.5, back[12]);
        const double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        plain3d.SetModelView(identity);
    }
    {
        KxGLSL2DRenderer plain2d;
        plain2d.SetUniformColor(orange);
        EXPECT_EQ(128.0f / 255.0f, KxGLSLSharedPlain2DRenderer()->uniformColor[1]);
        plain2d.SetUniformPointSize(7.0f);
        GLfloat attrib[4] = {0, 0, 0, 0};
        glGetVertexAttribfv((GLuint)KxGLSLSharedPlain2DRenderer()->attribPointSizePos, GL_CURRENT_VERTEX_ATTRIB, attrib);
        EXPECT_EQ(7.0f, attrib[0]);
        float untouched[16] = {5};
        plain2d.GetProjection(untouched);  // no 3D renderer: the output stays
        EXPECT_EQ(5.0f, untouched[0]);
    }
}

// A square outline: the line loop closes it, a strip and points (kind 7 too) do not.
TEST_F(SharedRendererTest, PrimitiveKindsMapToTheirModes)
{
    const float a = 2.0f * 8.5f / sharedSize - 1.0f, b = 2.0f * 23.5f / sharedSize - 1.0f;  // centres of pixels 8 and 23
    const float square[12] = {a, a, 0, b, a, 0, b, b, 0, a, b, 0};
    struct Case {
        int type;
        bool closingEdge, firstEdge;
    } cases[] = {{3, true, true}, {2, false, true}, {0, false, false}, {7, false, false}, {1, false, true}};
    const int closingX = 8, midY = 16;  // on the edge from the last corner back to the first
    for (const Case &c : cases) {
        ClearDrawing(0, 0, 0, 1);
        {
            KxGLSLPlain3DRenderer r;
            const float white[4] = {1, 1, 1, 1};
            r.SetUniformColor(white);
            r.DrawVtx((KxGL::PRIMITIVE_TYPE)c.type, 4, square);
        }
        const Rgba closing = DrawnPixel(closingX, midY);
        const Rgba first = DrawnPixel(midY, closingX);
        EXPECT_EQ(c.closingEdge, closing.r == 255) << "kind " << c.type;
        EXPECT_EQ(c.firstEdge, first.r == 255) << "kind " << c.type;
    }
    EXPECT_EQ((GLenum)GL_LINE_LOOP, KxGLPrimitiveMode(KxGL::PRIMITIVE_LINE_LOOP));
    EXPECT_EQ((GLenum)GL_POINTS, KxGLPrimitiveMode(-1));
}

// ---- depth-only sections ----

// A unit square at model z 0 (two triangles), tipped back 50 degrees about x and 4 units
// ahead, under a perspective projection, so that its depth changes across the window and w
// is not 1. Its vertex alpha runs from 0 at the bottom to 1 at the top.
const GLfloat tippedSquare[18] = {-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, -1, 0, 1, 1, 0, -1, 1, 0};
const GLfloat tippedNormals[18] = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
const GLfloat tippedColors[24] = {1, 1, 1, 0, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1};
const GLfloat tippedModelView[16] = {1, 0, 0, 0, 0, 0.6427876f, 0.7660444f, 0, 0, -0.7660444f, 0.6427876f, 0, 0, 0, -4, 1};
const GLfloat tippedProjection[16] = {3, 0, 0, 0, 0, 3, 0, 0, 0, 0, -1.3529412f, -1, 0, 0, -3.5294118f, 0};
const GLuint clearedDepth = 0xffffffffu;

// The depth buffer of the window, one value a pixel.
std::vector<GLuint> ReadDepth(void)
{
    std::vector<GLuint> depth(sharedSize * sharedSize);
    glReadPixels(0, 0, sharedSize, sharedSize, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, depth.data());
    return depth;
}

// A 2 by 2 texture on unit 0 whose texels are opaque at the bottom left and top right and
// clear (alpha 0) at the others.
GLuint MakeClearCheckerTexture(void)
{
    const unsigned char texels[16] = {255, 255, 255, 255, 255, 255, 255, 0, 255, 255, 255, 0, 255, 255, 255, 255};
    return MakeTestTexture(2, 2, texels, GL_NEAREST);
}

// What the caller sets on the renderer before a section opens.
enum DepthSetting { PLAIN, DEPTH_OFFSET, VERTEX_ALPHA_CUT_OFF, TEXTURE_CUT_OFF };

void ApplyDepthSetting(KxGLSL3DRenderer *r, DepthSetting setting)
{
    const GLfloat identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    KxGLSLUse3DRenderer(r);
    KxGLSLSet3DRendererProjectionfv(r, tippedProjection);
    KxGLSLSet3DRendererModelViewfv(r, tippedModelView);
    KxGLSLSet3DRendererZOffsetEnabled(r, setting == DEPTH_OFFSET ? 1 : 0);
    KxGLSLSet3DRendererZOffset(r, setting == DEPTH_OFFSET ? -0.05f : 0.0f);
    KxGLSLSet3DRendererAlphaCutOff(r, (setting == VERTEX_ALPHA_CUT_OFF || setting == TEXTURE_CUT_OFF) ? 0.5f : 0.005f);
    KxGLSLSet3DRendererTextureType(r, setting == TEXTURE_CUT_OFF ? KXGLSL_TEX_TYPE_TILING : KXGLSL_TEX_TYPE_NONE);
    KxGLSLSet3DRendererTextureIdentifier(r, 0);
    KxGLSLSet3DRendererUniformTextureTilingMatrixfv(r, identity);
    KxGLSLEndUse3DRenderer(r);
}

// The square with the renderer, in colour and depth; vertex alpha only when the setting
// cuts off by it (else opaque, so that only the texture can cut off).
void DrawTippedSquare(KxGLSL3DRenderer *r, bool shaded, DepthSetting setting)
{
    std::vector<GLfloat> colors(tippedColors, tippedColors + 24);
    if (setting != VERTEX_ALPHA_CUT_OFF) {
        for (int v = 0; v < 6; ++v) {
            colors[4 * v + 3] = 1.0f;
        }
    }
    KxGLSLUse3DRenderer(r);
    const KXRESULT drawn = shaded ? KxGLSLDrawPrimitiveVtxNomColfv(r, GL_TRIANGLES, 6, tippedSquare, tippedNormals, colors.data())
                                  : KxGLSLDrawPrimitiveVtxColfv(r, GL_TRIANGLES, 6, tippedSquare, colors.data());
    EXPECT_EQ(KXOK, drawn);
    KxGLSLEndUse3DRenderer(r);
}

// A depth-only section must leave exactly the depth that drawing in colour leaves, pixel
// for pixel, for each renderer that has a depth-only twin and with what the caller set
// before the section (depth offset, cut-off by vertex alpha or by a texture's alpha): a
// later drawing at equal depth is then decided as before, and a cut-off fragment writes no
// depth in either.
TEST_F(SharedRendererTest, ADepthOnlySectionLeavesTheDepthOfTheColourDrawing)
{
    const struct {
        const char *name;
        Accessor3D accessor;
        bool shaded;
    } renderers[] = {
        {"vari-colour", KxGLSLSharedVariColor3DRenderer, false},
        {"per-vertex", KxGLSLSharedVariColorPerVtxShading3DRenderer, true},
        {"per-pixel", KxGLSLSharedVariColorPerPixShading3DRenderer, true},
        {"per-vertex with texture coordinates", KxGLSLSharedVariColorPerVtxShadingWithTexCoord3DRenderer, true},
        {"per-pixel with texture coordinates", KxGLSLSharedVariColorPerPixShadingWithTexCoord3DRenderer, true},
    };
    const struct {
        const char *name;
        DepthSetting setting;
        bool cutsOff;
    } settings[] = {
        {"plain", PLAIN, false},
        {"depth offset", DEPTH_OFFSET, false},
        {"vertex alpha cut-off", VERTEX_ALPHA_CUT_OFF, true},
        {"texture cut-off", TEXTURE_CUT_OFF, true},
    };
    const GLuint texture = MakeClearCheckerTexture();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    for (const auto &renderer : renderers) {
        KxGLSL3DRenderer *colour = renderer.accessor();
        int plainWritten = 0;
        for (const auto &setting : settings) {
            const std::string name = std::string(renderer.name) + ", " + setting.name;
            ApplyDepthSetting(colour, setting.setting);
            ClearDrawing(0, 0, 0, 1);
            DrawTippedSquare(colour, renderer.shaded, setting.setting);
            const std::vector<GLuint> want = ReadDepth();

            ClearDrawing(0, 0, 0, 1);
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            EXPECT_EQ(KXOK, KxGLSLBeginSharedDepthOnly());
            KxGLSL3DRenderer *depthOnly = renderer.accessor();
            EXPECT_NE(colour, depthOnly) << name << ": the section hands out the depth-only twin";
            DrawTippedSquare(depthOnly, renderer.shaded, setting.setting);
            EXPECT_EQ(KXOK, KxGLSLEndSharedDepthOnly());
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            const std::vector<GLuint> got = ReadDepth();

            int written = 0, differing = 0, firstDiffering = -1;
            for (size_t i = 0; i < want.size(); ++i) {
                written += (want[i] != clearedDepth) ? 1 : 0;
                if (got[i] != want[i]) {
                    firstDiffering = (differing++ == 0) ? (int)i : firstDiffering;
                }
            }
            EXPECT_EQ(0, differing) << name << ": first at pixel " << firstDiffering;
            if (setting.setting == PLAIN) {
                plainWritten = written;
                EXPECT_LT(sharedSize * sharedSize / 4, written) << name;
            } else if (setting.cutsOff) {
                EXPECT_LT(plainWritten / 4, written) << name;
                EXPECT_GT(plainWritten * 3 / 4, written) << name << ": the cut-off leaves part of the square without depth";
            }
            EXPECT_EQ(renderer.accessor(), colour) << name << ": the renderer again after the section";
        }
        ApplyDepthSetting(colour, PLAIN);
    }
    glDeleteTextures(1, &texture);
    const GLfloat identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    KxGLSLSetShared3DRendererProjection(identity);
    KxGLSLSetShared3DRendererModelView(identity);
    glUseProgram(0);
}

// What a caller sets on the renderer it is handed in a section is found on the renderer
// after the outermost section ends, uploaded at its next use, as if that renderer had been
// handed out; an inner section's end gives nothing back yet, and an end without a section
// is refused.
TEST_F(SharedRendererTest, ValuesSetInADepthOnlySectionComeBackToTheirRenderer)
{
    KxGLSL3DRenderer *colour = KxGLSLSharedVariColorPerPixShading3DRenderer();
    KxGLSLUse3DRenderer(colour);
    KxGLSLSet3DRendererAlphaCutOff(colour, 0.25f);
    KxGLSLEndUse3DRenderer(colour);

    ASSERT_EQ(KXOK, KxGLSLBeginSharedDepthOnly());
    KxGLSL3DRenderer *depthOnly = KxGLSLSharedVariColorPerPixShading3DRenderer();
    ASSERT_NE(colour, depthOnly);
    EXPECT_EQ(0.25f, depthOnly->drawing.alphaCutOff) << "taken at the start";
    ASSERT_EQ(KXOK, KxGLSLBeginSharedDepthOnly());
    KxGLSLUse3DRenderer(depthOnly);
    GLfloat uploaded = 0.0f;
    glGetUniformfv(depthOnly->programIdent, depthOnly->uniformAlphaCutOffPos, &uploaded);
    EXPECT_EQ(0.25f, uploaded);
    KxGLSLSet3DRendererZOffsetEnabled(depthOnly, 1);
    KxGLSLSet3DRendererZOffset(depthOnly, -0.125f);
    const GLfloat red[4] = {1, 0, 0, 0.5f};
    KxGLSLSet3DRendererUniformColorfv(depthOnly, red);
    KxGLSLEndUse3DRenderer(depthOnly);
    EXPECT_EQ(KXOK, KxGLSLEndSharedDepthOnly());
    EXPECT_EQ(depthOnly, KxGLSLSharedVariColorPerPixShading3DRenderer()) << "the outer section is still open";
    EXPECT_EQ(0.0f, colour->drawing.zOffset);
    EXPECT_EQ(KXOK, KxGLSLEndSharedDepthOnly());
    EXPECT_EQ(KXERR, KxGLSLEndSharedDepthOnly());
    EXPECT_EQ(colour, KxGLSLSharedVariColorPerPixShading3DRenderer());

    EXPECT_EQ(-0.125f, colour->drawing.zOffset);
    EXPECT_EQ(0.5f, colour->uniformColor[3]);
    KxGLSLUse3DRenderer(colour);
    GLint enabled = 0;
    GLfloat offset = 0.0f;
    glGetUniformiv(colour->programIdent, colour->useZOffsetPos, &enabled);
    glGetUniformfv(colour->programIdent, colour->zOffsetPos, &offset);
    EXPECT_EQ(1, enabled);
    EXPECT_EQ(-0.125f, offset);
    KxGLSLSet3DRendererZOffsetEnabled(colour, 0);
    KxGLSLSet3DRendererZOffset(colour, 0.0f);
    KxGLSLSet3DRendererAlphaCutOff(colour, 0.005f);
    const GLfloat white[4] = {1, 1, 1, 1};
    KxGLSLSet3DRendererUniformColorfv(colour, white);
    KxGLSLEndUse3DRenderer(colour);
    glUseProgram(0);
}

// A shadow map is drawn in a section and its key may be made outside one: a drawing keys
// alike in both, so that a map whose casters did not change is kept.
TEST_F(SharedRendererTest, ADrawingKeysAlikeInAndOutOfADepthOnlySection)
{
    const auto key = [](bool depthOnly) {
        if (depthOnly) {
            KxGLSLBeginSharedDepthOnly();
        }
        KxGLBeginDrawKey();
        DrawTippedSquare(KxGLSLSharedVariColorShaded3DRenderer(), true, PLAIN);
        DrawTippedSquare(KxGLSLSharedFlat3DRenderer(), false, PLAIN);
        const uint64_t made = KxGLEndDrawKey();
        if (depthOnly) {
            KxGLSLEndSharedDepthOnly();
        }
        return made;
    };
    EXPECT_EQ(key(false), key(true));
    glUseProgram(0);
}

// ---- The per-pixel renderer's variants for single draws ----

const GLfloat identity16[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// A unit cube's corners at the centre c, half size h, each axis alone.
// An unlit draw of positions and colours that sets no texture gets the vari-colour
// renderer's untextured variant, which draws the same pixels as the vari-colour renderer with
// every value that one has, shared or set on it alone (matrices, depth offset, cut-off,
// uniform colour, fog), though a texture with clear texels is bound. While the vari-colour
// renderer has a texture set, or depth alone is drawn, the draw gets what the vari-colour
// accessor hands out.
TEST_F(SharedRendererTest, AnUntexturedUnlitDrawGetsTheVariantAndLooksTheSame)
{
    KxGLSL3DRenderer *const variColor = KxGLSLSharedVariColor3DRenderer();
    const GLuint texture = MakeClearCheckerTexture();
    const GLfloat fogColour[4] = {0.25f, 0.5f, 0.75f, 1.0f}, uniformColour[4] = {0.75f, 0.5f, 0.25f, 1.0f};
    for (DepthSetting setting : {PLAIN, DEPTH_OFFSET, VERTEX_ALPHA_CUT_OFF}) {
        ApplyDepthSetting(variColor, setting);
        KxGLSLUse3DRenderer(variColor);
        KxGLSLSet3DRendererUniformFogEnabled(variColor, 1);
        KxGLSLSet3DRendererUniformFogDensity(variColor, 0.2f);
        KxGLSLSet3DRendererUniformFogColor(variColor, fogColour);
        KxGLSLSet3DRendererUniformColorfv(variColor, uniformColour);
        KxGLSLEndUse3DRenderer(variColor);
        for (bool colourArray : {true, false}) {
            const auto draw = [&](KxGLSL3DRenderer *r) {
                ClearDrawing(0, 0, 0, 1);
                if (colourArray) {
                    DrawTippedSquare(r, false, setting);
                } else {
                    KxGLSLUse3DRenderer(r);
                    EXPECT_EQ(KXOK, KxGLSLDrawPrimitiveVtxfv(r, GL_TRIANGLES, 6, tippedSquare));
                    KxGLSLEndUse3DRenderer(r);
                }
                return ReadDrawnPixels(0, 0, sharedSize, sharedSize);
            };
            const KxBitmap reference = draw(variColor);
            KxGLSL3DRenderer *const chosen = KxGLSLSharedVariColorForUntexturedDraw();
            EXPECT_EQ(KxGLSLSharedVariColorUntextured3DRenderer(), chosen) << setting;
            EXPECT_EQ(0, CountPixelsBeyond(reference, draw(chosen), 0)) << setting << " colour array " << colourArray;
            ClearDrawing(0, 0, 0, 1);
            EXPECT_LT(0, CountPixelsBeyond(reference, ReadDrawnPixels(0, 0, sharedSize, sharedSize), 8)) << setting << ": nothing drawn";
        }
    }

    ApplyDepthSetting(variColor, TEXTURE_CUT_OFF);
    EXPECT_EQ(variColor, KxGLSLSharedVariColorForUntexturedDraw());
    ApplyDepthSetting(variColor, PLAIN);
    ASSERT_EQ(KXOK, KxGLSLBeginSharedDepthOnly());
    EXPECT_EQ(KxGLSLSharedVariColor3DRenderer(), KxGLSLSharedVariColorForUntexturedDraw());
    EXPECT_NE(variColor, KxGLSLSharedVariColorForUntexturedDraw());
    EXPECT_EQ(KXOK, KxGLSLEndSharedDepthOnly());
    KxGLSLUse3DRenderer(variColor);
    KxGLSLSet3DRendererUniformFogEnabled(variColor, 0);
    KxGLSLEndUse3DRenderer(variColor);
    glDeleteTextures(1, &texture);
}

struct Box {
    GLfloat min[3], max[3];
};
Box Around(GLfloat x, GLfloat y, GLfloat z, GLfloat h)
{
    return Box{{x - h, y - h, z - h}, {x + h, y + h, z + h}};
}

// A map's volume as the shadow test finds it: with the light's clip coordinates half the
// view coordinates, depth offset 0 and scale 1, the volume holds view x, y and z from -1.996
// to 1.996. A box that lies wholly beyond one of its faces cannot be shadowed; one that
// touches, straddles or encloses it may be, and so may a box whose corners lie behind the
// light, while another map in use reaches it, or when no box is known.
TEST(ShadowMapReach, ABoxIsOutsideOnlyWhenItLiesBeyondAFaceOfEveryMapInUse)
{
    const GLfloat half[16] = {0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 1};
    const GLfloat away[16] = {0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 50, 0, 0, 1};  // its volume far along x
    const GLfloat behind[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, -1, 0, 0, 0, 0};         // w = -z: ahead only for z < 0
    const GLfloat movedAlongX[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 0, 0, 1};
    const GLfloat region[4] = {0, 0, 1, 1};
    struct Map {
        int mode;
        const GLfloat *transform;
        GLfloat offset;
    };
    const Map off = {KXGLSL_SHADOWMAP_NONE, half, 0.0f}, inUse = {KXGLSL_SHADOWMAP_USE, half, 0.0f};
    const Map inUseAway = {KXGLSL_SHADOWMAP_USE, away, 0.0f}, debugOnly = {KXGLSL_SHADOWMAP_DEBUG, half, 0.0f};
    struct Case {
        const char *name;
        Map map[3];
        const GLfloat *modelView;
        bool boxKnown;
        Box box;
        int reaches;
    } cases[] = {
        {"inside", {inUse, off, off}, identity16, true, Around(0, 0, 0, 0.5f), 1},
        {"beyond +x", {inUse, off, off}, identity16, true, Around(3.5f, 0, 0, 0.5f), 0},
        {"beyond -x", {inUse, off, off}, identity16, true, Around(-4, 0, 0, 1), 0},
        {"beyond +y", {inUse, off, off}, identity16, true, Around(0, 2.75f, 0, 0.25f), 0},
        {"beyond -z", {inUse, off, off}, identity16, true, Around(0, 0, -3.25f, 0.75f), 0},
        {"touching the face", {inUse, off, off}, identity16, true, Around(2.5f, 0, 0, 0.6f), 1},
        {"straddling the face", {inUse, off, off}, identity16, true, Around(2, 0, 0, 0.5f), 1},
        {"enclosing the volume", {inUse, off, off}, identity16, true, Around(0, 0, 0, 10), 1},
        {"beside two faces at once, near the edge", {inUse, off, off}, identity16, true, Box{{1.5f, 1.5f, -1}, {3, 3, 1}}, 1},
        {"the model-view moves it out", {inUse, off, off}, movedAlongX, true, Around(0, 0, 0, 0.5f), 0},
        {"the map is off", {off, off, off}, identity16, true, Around(0, 0, 0, 0.5f), 0},
        {"a map tested only for its volume", {debugOnly, off, off}, identity16, true, Around(0, 0, 0, 0.5f), 0},
        {"the first misses, the third reaches", {inUseAway, off, inUse}, identity16, true, Around(0, 0, 0, 0.5f), 1},
        {"every map in use misses", {inUseAway, inUseAway, off}, identity16, true, Around(0, 0, 0, 0.5f), 0},
        {"no box", {inUse, off, off}, identity16, false, Box{}, 1},
        {"no box, no map", {off, off, off}, identity16, false, Box{}, 0},
        {"corners behind the light", {{KXGLSL_SHADOWMAP_USE, behind, 0.0f}, off, off}, identity16, true, Around(0, 0, 3, 1), 1},
        {"the depth offset moves the volume off the box", {{KXGLSL_SHADOWMAP_USE, half, 0.6f}, off, off}, identity16, true, Box{{-1, -1, -3}, {1, 1, -2}}, 0},
        {"the depth offset keeps a box it still holds", {{KXGLSL_SHADOWMAP_USE, half, 0.6f}, off, off}, identity16, true, Around(0, 0, 0, 0.5f), 1},
    };
    for (const Case &c : cases) {
        KxGLSL3DRenderer *record = KxGLSLCreateAndInitialize3DRenderer();  // no program: staging keeps the maps in the record
        ASSERT_NE(nullptr, record);
        for (int i = 0; i < 3; ++i) {
            KxGLSLStage3DRendererShadowMap(record, i, 4, region, c.map[i].transform, c.map[i].offset, 1.0f);
            KxGLSLStage3DRendererShadowMapMode(record, i, c.map[i].mode);
        }
        EXPECT_NE(0u, record->staged & KXGLSL_STAGED_SHADOWMAP) << c.name;
        EXPECT_EQ(c.reaches, KxGLSL3DRendererShadowMapsMayReach(record, c.modelView, c.boxKnown ? c.box.min : nullptr, c.boxKnown ? c.box.max : nullptr))
            << c.name;
        KxGLSLForget3DRenderer(record);
    }
}

// The shared renderers over the 32-pixel window with identity matrices, lit from the viewer
// over an ambient of 0.2 (a grey square 153 lit, 26 in the shadow), without specular light, and map 0 in use on a one-texel depth
// texture of depth 0.25 on unit 4, whose volume holds the left half of the window (x from -1
// to 0): a fragment at view depth 0 lies at light depth 0.5 there and is in its shadow.
class PerPixVariantTest : public SharedRendererTest {
protected:
    void SetUp() override
    {
        SharedRendererTest::SetUp();
        KxGLSLSetPerPixRendering(1);
        KxGLSLSetShared3DRendererProjection(identity16);
        KxGLSLSetShared3DRendererModelView(identity16);
        LightSharedRenderersFromViewer(0.2f);
        const GLfloat towardsViewer[3] = {0, 0, 1}, noSpecular[3] = {0, 0, 0};
        KxGLSLSetShared3DRendererDirectionalLightInCameraCoordinatefv(0, towardsViewer);
        KxGLSLSetShared3DRendererSpecularColor(noSpecular);
        const float depth = 0.25f;
        glGenTextures(1, &atlas);
        glActiveTexture(GL_TEXTURE0 + atlasUnit);
        glBindTexture(GL_TEXTURE_2D, atlas);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT32, 1, 1, 0, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
        glActiveTexture(GL_TEXTURE0);
        const GLfloat leftHalf[16] = {2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 1}, region[4] = {0, 0, 1, 1};
        KxGLSLSetShared3DRendererShadowMap(0, atlasUnit, region, leftHalf, 0.0f, 1.0f);
    }
    void TearDown() override
    {
        KxGLSLSetShared3DRendererShadowMapOff(0);
        glActiveTexture(GL_TEXTURE0 + atlasUnit);
        glBindTexture(GL_TEXTURE_2D, 0);
        glActiveTexture(GL_TEXTURE0);
        glDeleteTextures(1, &atlas);
        const GLfloat white[3] = {1, 1, 1};
        KxGLSLSetShared3DRendererSpecularColor(white);
        KxGLSLSetPerPixRendering(0);  // as the renderers start, which the tests after these expect
        glUseProgram(0);
    }
    // A grey square at view depth 0 facing the viewer, drawn with the renderer as a model's
    // lit triangles are (no texture of its own), or with a texture type that it sets and
    // takes back (the texture on unit 0), read back.
    static KxBitmap DrawSquare(KxGLSL3DRenderer *r, const Box &square, int textureType = KXGLSL_TEX_TYPE_NONE)
    {
        const GLfloat x0 = square.min[0], x1 = square.max[0], y0 = square.min[1], y1 = square.max[1];
        const GLfloat vtx[12] = {x0, y0, 0, x1, y0, 0, x1, y1, 0, x0, y1, 0};
        const GLfloat nom[12] = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
        const GLfloat grey[16] = {0.5f, 0.5f, 0.5f, 1, 0.5f, 0.5f, 0.5f, 1, 0.5f, 0.5f, 0.5f, 1, 0.5f, 0.5f, 0.5f, 1};
        ClearDrawing(0, 0, 0, 1);
        KxGLSLUse3DRenderer(r);
        if (textureType != KXGLSL_TEX_TYPE_NONE) {
            KxGLSLSet3DRendererTextureType(r, textureType);
            KxGLSLSet3DRendererTextureIdentifier(r, 0);
        }
        EXPECT_EQ(KXOK, KxGLSLDrawPrimitiveVtxNomColfv(r, GL_TRIANGLE_FAN, 4, vtx, nom, grey));
        if (textureType != KXGLSL_TEX_TYPE_NONE) {
            KxGLSLSet3DRendererTextureType(r, KXGLSL_TEX_TYPE_NONE);
        }
        KxGLSLEndUse3DRenderer(r);
        return ReadDrawnPixels(0, 0, sharedSize, sharedSize);
    }
    static int CountShadowed(const KxBitmap &drawn)  // pixels lit by the ambient light alone (26)
    {
        int n = 0;
        for (int y = 0; y < sharedSize; ++y) {
            for (int x = 0; x < sharedSize; ++x) {
                const unsigned char *p = drawn.GetRGBAPixelPointer(x, y);
                n += (20 <= p[0] && p[0] <= 32) ? 1 : 0;
            }
        }
        return n;
    }
    const int atlasUnit = 4;
    GLuint atlas = 0;
};

// Setting the shadow maps on the shared renderers switches no program and waits for each
// renderer that tests the maps to be used; the renderers that do not test them keep none.
TEST_F(PerPixVariantTest, SharedShadowMapsWaitForTheNextUseOfTheRenderersThatTestThem)
{
    const GLfloat moved[16] = {3, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 1}, region[4] = {0.5f, 0, 0.5f, 1};
    KxGLResetDrawCount();
    KxGLSetDrawCounting(true);
    EXPECT_EQ(KXOK, KxGLSLSetShared3DRendererShadowMap(2, atlasUnit, region, moved, 0.125f, 2.0f));
    KxGLSetDrawCounting(false);
    EXPECT_EQ(0, KxGLGetDrawCount().programSwitches);
    for (KxGLSL3DRenderer *r : {KxGLSLSharedVariColorPerPixShading3DRenderer(), KxGLSLSharedVariColorPerPixShadingUntextured3DRenderer()}) {
        ASSERT_LE(0, r->useShadowMapPos);
        KxGLSLUse3DRenderer(r);
        GLfloat use[3] = {}, transform[48] = {}, offset[3] = {};
        GLint unit = -1;
        for (int i = 0; i < 3; ++i) {
            glGetUniformfv(r->programIdent, r->useShadowMapPos + i, use + i);
        }
        glGetUniformfv(r->programIdent, r->shadowMapTransformPos + 2, transform);
        glGetUniformfv(r->programIdent, r->lightDistOffsetPos + 2, offset);
        glGetUniformiv(r->programIdent, r->shadowMapTexturePos, &unit);
        KxGLSLEndUse3DRenderer(r);
        EXPECT_EQ(1.0f, use[0]);
        EXPECT_EQ(0.0f, use[1]);
        EXPECT_EQ(1.0f, use[2]);
        EXPECT_EQ(3.0f, transform[0]);
        EXPECT_EQ(0.125f, offset[0]);
        EXPECT_EQ(atlasUnit, unit);
    }
    for (KxGLSL3DRenderer *r : {KxGLSLSharedVariColorPerPixShadingWithTexCoord3DRenderer(), KxGLSLSharedVariColorPerPixShadingUnshadowed3DRenderer(),
                                KxGLSLSharedVariColorPerPixShadingUntexturedUnshadowed3DRenderer()}) {
        EXPECT_GT(0, r->useShadowMapPos);
        EXPECT_EQ(0.0f, r->useShadowMap[0]);
    }
    KxGLSLSetShared3DRendererShadowMapOff(2);
    EXPECT_EQ(0.0f, KxGLSLSharedVariColorPerPixShading3DRenderer()->useShadowMap[2]);
    EXPECT_EQ(0.0f, KxGLSLSharedVariColorPerPixShadingUntextured3DRenderer()->useShadowMap[2]);
}

// An untextured draw gets the variant that leaves out what it does not need, and looks
// exactly as with the per-pixel renderer: a square that the map's volume holds wholly or in
// part keeps the shadow test and its shadow; one beside the volume, or any square while the
// map is off, draws without the test. Per vertex, the per-vertex renderer draws.
TEST_F(PerPixVariantTest, AnUntexturedDrawGetsTheVariantItNeedsAndLooksTheSame)
{
    KxGLSL3DRenderer *const perPix = KxGLSLSharedVariColorPerPixShading3DRenderer();
    KxGLSL3DRenderer *const untextured = KxGLSLSharedVariColorPerPixShadingUntextured3DRenderer();
    KxGLSL3DRenderer *const bare = KxGLSLSharedVariColorPerPixShadingUntexturedUnshadowed3DRenderer();
    struct Case {
        const char *name;
        bool mapOn;
        Box square;
        KxGLSL3DRenderer *expected;
        bool shadowed;  // some pixels in the shadow
    } cases[] = {
        {"inside the volume", true, Box{{-0.9f, -0.5f, 0}, {-0.1f, 0.5f, 0}}, untextured, true},
        {"across its face", true, Box{{-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}}, untextured, true},
        {"beside the volume", true, Box{{0.2f, -0.5f, 0}, {0.9f, 0.5f, 0}}, bare, false},
        {"inside, the map off", false, Box{{-0.9f, -0.5f, 0}, {-0.1f, 0.5f, 0}}, bare, false},
    };
    for (const Case &c : cases) {
        if (!c.mapOn) {
            KxGLSLSetShared3DRendererShadowMapOff(0);
        }
        KxGLSL3DRenderer *chosen = KxGLSLSharedVariColorShadedUntextured3DRenderer(identity16, c.square.min, c.square.max);
        EXPECT_EQ(c.expected, chosen) << c.name;
        EXPECT_EQ(c.expected, KxGLSLSharedVariColorShadedFor(0, identity16, c.square.min, c.square.max)) << c.name;
        const KxBitmap reference = DrawSquare(perPix, c.square), drawn = DrawSquare(chosen, c.square);
        EXPECT_EQ(0, CountPixelsBeyond(reference, drawn, 0)) << c.name;
        EXPECT_EQ(c.shadowed, 0 < CountShadowed(drawn)) << c.name;
        ClearDrawing(0, 0, 0, 1);
        EXPECT_LT(0, CountPixelsBeyond(drawn, ReadDrawnPixels(0, 0, sharedSize, sharedSize), 8)) << c.name << ": nothing drawn";
    }
    KxGLSLSetPerPixRendering(0);
    const Box anywhere = Around(0, 0, 0, 0.5f);
    EXPECT_EQ(KxGLSLSharedVariColorPerVtxShading3DRenderer(), KxGLSLSharedVariColorShadedUntextured3DRenderer(identity16, anywhere.min, anywhere.max));
    EXPECT_EQ(KxGLSLSharedVariColorPerVtxShading3DRenderer(), KxGLSLSharedVariColorShadedFor(1, identity16, anywhere.min, anywhere.max));
    KxGLSLSetPerPixRendering(1);
}

// A draw that sets its own texture gets a renderer that textures, whatever its box: the
// per-pixel renderer where the map reaches it, its unshadowed variant beside the volume, each
// drawing the texture as the per-pixel renderer does. A draw that brings no texture of its
// own draws with the per-pixel renderer itself while that one has a texture set, never with
// an untextured variant, which would drop the texture.
TEST_F(PerPixVariantTest, ATexturedDrawIsNeverGivenAnUntexturedVariant)
{
    const unsigned char texels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 0, 255};
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    KxGLSL3DRenderer *const perPix = KxGLSLSharedVariColorPerPixShading3DRenderer();
    struct Case {
        const char *name;
        Box square;
        KxGLSL3DRenderer *expected;
    } cases[] = {
        {"inside the volume", Box{{-0.9f, -0.5f, 0}, {-0.1f, 0.5f, 0}}, perPix},
        {"beside the volume", Box{{0.2f, -0.5f, 0}, {0.9f, 0.5f, 0}}, KxGLSLSharedVariColorPerPixShadingUnshadowed3DRenderer()},
    };
    for (const Case &c : cases) {
        KxGLSL3DRenderer *chosen = KxGLSLSharedVariColorShadedFor(1, identity16, c.square.min, c.square.max);
        EXPECT_EQ(c.expected, chosen) << c.name;
        ASSERT_LE(0, chosen->useTexturePos) << c.name;
        const KxBitmap reference = DrawSquare(perPix, c.square, KXGLSL_TEX_TYPE_TILING);
        EXPECT_EQ(0, CountPixelsBeyond(reference, DrawSquare(chosen, c.square, KXGLSL_TEX_TYPE_TILING), 0)) << c.name;
        EXPECT_LT(0, CountPixelsBeyond(reference, DrawSquare(perPix, c.square), 8)) << c.name << ": the texture shows";
    }

    const Box beside = cases[1].square;
    KxGLSLUse3DRenderer(perPix);
    KxGLSLSet3DRendererTextureType(perPix, KXGLSL_TEX_TYPE_TILING);
    KxGLSLEndUse3DRenderer(perPix);
    EXPECT_EQ(perPix, KxGLSLSharedVariColorShadedUntextured3DRenderer(identity16, beside.min, beside.max));
    KxGLSLUse3DRenderer(perPix);
    KxGLSLSet3DRendererTextureType(perPix, KXGLSL_TEX_TYPE_NONE);
    KxGLSLEndUse3DRenderer(perPix);
    EXPECT_EQ(KxGLSLSharedVariColorPerPixShadingUntexturedUnshadowed3DRenderer(),
              KxGLSLSharedVariColorShadedUntextured3DRenderer(identity16, beside.min, beside.max));
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(1, &texture);
}

// Inside a depth-only section every draw of a lit model, inside a map's volume or beside it,
// textured or not, gets the depth-only twin that the per-pixel accessor hands out there,
// never a lit variant, which would shade every fragment of the depth pass.
TEST_F(PerPixVariantTest, ADepthOnlySectionGivesEveryDrawTheDepthOnlyTwin)
{
    KxGLSL3DRenderer *const perPix = KxGLSLSharedVariColorPerPixShading3DRenderer();
    const Box inside{{-0.9f, -0.5f, 0}, {-0.1f, 0.5f, 0}}, beside{{0.2f, -0.5f, 0}, {0.9f, 0.5f, 0}};
    ASSERT_EQ(KXOK, KxGLSLBeginSharedDepthOnly());
    KxGLSL3DRenderer *const twin = KxGLSLSharedVariColorPerPixShading3DRenderer();
    EXPECT_NE(perPix, twin);
    for (const Box &box : {inside, beside}) {
        for (int textured = 0; textured < 2; ++textured) {
            EXPECT_EQ(twin, KxGLSLSharedVariColorShadedFor(textured, identity16, box.min, box.max)) << "textured " << textured;
        }
        EXPECT_EQ(twin, KxGLSLSharedVariColorShadedUntextured3DRenderer(identity16, box.min, box.max));
    }
    EXPECT_EQ(KXOK, KxGLSLEndSharedDepthOnly());
    EXPECT_EQ(KxGLSLSharedVariColorPerPixShadingUntexturedUnshadowed3DRenderer(), KxGLSLSharedVariColorShadedFor(0, identity16, beside.min, beside.max));
}

// The shading setters leave the lighting in the per-pixel renderer's variants for their next
// use, making none of their programs current, and each takes it when used.
TEST_F(PerPixVariantTest, TheVariantsTakeTheSharedLightingAtTheirNextUse)
{
    const GLfloat colour[3] = {0.25f, 0.5f, 0.75f}, ambient[3] = {0.125f, 0.25f, 0.375f};
    glUseProgram(0);
    GLint current = 0;
    KxGLResetDrawCount();
    KxGLSetDrawCounting(true);
    EXPECT_EQ(KXOK, KxGLSLSetShared3DRendererLightColor(0, colour));
    EXPECT_EQ(KXOK, KxGLSLSetShared3DRendererAmbientColor(ambient));
    EXPECT_EQ(KXOK, KxGLSLSetShared3DRendererSpecularExponent(24.0f));
    KxGLSetDrawCounting(false);
    EXPECT_EQ(3 * (4 + 1), KxGLGetDrawCount().programSwitches) << "the four shading renderers and the program before, for each setter";
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(0, current);
    for (KxGLSL3DRenderer *r : {KxGLSLSharedVariColorPerPixShadingUntextured3DRenderer(), KxGLSLSharedVariColorPerPixShadingUntexturedUnshadowed3DRenderer(),
                                KxGLSLSharedVariColorPerPixShadingUnshadowed3DRenderer()}) {
        EXPECT_NE(0u, r->staged & KXGLSL_STAGED_LIGHTING);
        KxGLSLUse3DRenderer(r);
        GLfloat lightColour[3] = {}, ambientUploaded[3] = {}, exponent = 0.0f;
        glGetUniformfv(r->programIdent, r->uniformLightColorPos, lightColour);
        glGetUniformfv(r->programIdent, r->uniformAmbientColorPos, ambientUploaded);
        glGetUniformfv(r->programIdent, r->uniformSpecularExponentPos, &exponent);
        KxGLSLEndUse3DRenderer(r);
        EXPECT_EQ(0.5f, lightColour[1]);
        EXPECT_EQ(0.375f, ambientUploaded[2]);
        EXPECT_EQ(24.0f, exponent);
        EXPECT_EQ(0u, r->staged);
    }
    const GLfloat white[3] = {1, 1, 1};
    KxGLSLSetShared3DRendererLightColor(0, white);
    KxGLSLSetShared3DRendererSpecularExponent(80.0f);
}

}  // namespace
