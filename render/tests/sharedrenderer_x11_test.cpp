#include "platform/tests/x11_support.h"

#include <string>

#include "base/tests/kxrecordingoutput.h"
#include "platform/wzwindow.h"
#include "render/kxglslcpp.h"
#include "render/kxgldrawcounter.h"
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

TEST_F(SharedRendererTest, TheSetHasFourteenRenderersAndTheirOtherNames)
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

}  // namespace
