// Flat and solid clouds drawn through the graphics context, read back and compared with small
// references (KX_WRITE_REFERENCE=1 rewrites them): their buffer units, refilled after a lost
// context, the solid clouds' drawing caches and particle buffers, the overlay inside a cloud
// and the solid clouds as particles.
#include "platform/tests/x11_support.h"

#include <algorithm>
#include <unistd.h>

#include "app/wzrandom.h"
#include "base/tests/kxrecordingoutput.h"
#include "render/kxgl.h"
#include "render/kxglbuffermanager.h"
#include "render/kxglparticlemanager.h"
#include "render/kxglslcpp.h"
#include "render/tests/graphicscontext_support.h"
#include "render/tests/render_support.h"
#include "render/wzcommontexture.h"
#include "render/wzopengl.h"
#include "weapon/wzclouds.h"
#include "weapon/wzparticlestore.h"
#include "weapon/wzsolidcloudgraphiccache.h"
#include "weapon/wzsolidclouds.h"
#include "weapon/wzweather.h"

namespace {

const char *const title = "Weapon drawing test";  // the window of the weapon folder's picture tests
const int side = 64;                              // the window, pixels
const KxVec3 drawingEye(0.0, 1000.0, -9000.0);    // looking along +z at the clouds round the origin
const KxVec3 viewForward(0.0, 0.0, 1.0);          // the view's direction from drawingEye
const int tolerance = 12;                         // per channel: software rasterising of lit, see-through meshes
const int sameTolerance = 2;                      // the same pixels drawn twice

class CloudDrawingTest : public GraphicsContextWindowTest {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_EQ(0, chdir(KX_SOURCE_DIR "/runtime"));  // the program directory: misc/ with the pictures
        OpenWindow(title);
    }
    static void TearDownTestSuite()
    {
        WzCommonTexture::GetCommonTexture()->GetTextureManager().CleanUp();
        CloseWindow();
    }
    void SetUp() override
    {
        GraphicsContextWindowTest::SetUp();
        View(drawingEye, KxAtt3(0.0, 0.0, 0.0));
        WzSetDirectionalLight(drawingEye, KxVec3(0.3, 0.5, -1.0), WZDAY);
        WzFogOff();
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    void TearDown() override
    {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        GraphicsContextWindowTest::TearDown();
    }
    void View(const KxVec3 &eye, const KxAtt3 &att)
    {
        WzSetSceneProjection(TestProjection(side / 2, side / 2, side / 2, 1.0, 40000.0));
        WzSetCameraPosition(eye, att, KXTRUE);
        viewMat = KxMatrix4x4();
        viewMat.MultiplyInverse(eye, att);
    }

    // 16 flat patches 2500 m up and 3 solid clouds from 0 to 1600 m, round the origin.
    void MakeClouds(void)
    {
        WzSeedRandom(561);
        KxRecordingOutput quiet;  // particle counts and lattice progress
        flat.Scatter(16, KxVec3(0.0, 0.0, 0.0), 3000.0, 600.0, 2500.0);
        solid.Make(3, KxVec3(0.0, 0.0, 0.0), 6000.0, 3000.0, 0.0, 1600.0);
    }
    void DrawClouds(void)
    {
        KxRecordingOutput quiet;  // the trace lines of the first drawing
        ClearDrawing(0.2f, 0.4f, 0.8f, 1.0f);
        flat.Draw();
        solid.Draw(WZDAY, weather, viewMat, 1.0, 40000.0, 1.0);
    }
    // The clouds made and their particles in the light of env, sorted along the view.
    void SortedCloudParticles(KxGLParticleManager &manager, WZENVIRONMENT env)
    {
        MakeClouds();
        solid.AddToParticleManager(manager, env, weather, viewForward, viewMat, 1.0, 40000.0, 1.0);
        manager.Sort(drawingEye, viewForward);
    }
    static KxBitmap Drawn(void) { return ReadDrawnPixels(0, 0, side, side); }

    KxMatrix4x4 viewMat;
    WzClouds flat;
    WzSolidClouds solid;
    WzWeather weather;
};

TEST_F(CloudDrawingTest, FlatAndSolidCloudsMatchTheirPictureAndAreRefilledAfterALostContext)
{
    MakeClouds();
    DrawClouds();
    const KxBitmap first = Drawn();
    EXPECT_TRUE(MatchesReferenceIn(first, KX_TEST_DATA_DIR, "clouds_day", tolerance));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE)) << "culling is on again";
    EXPECT_EQ(nullptr, KxGLSLRenderer::GetCurrent()) << "the renderer is ended";

    const int flatHd = flat.GetBufferHandle();
    int solidHd[3];
    for (int i = 0; i < 3; ++i) {
        solidHd[i] = solid.GetCloud(i).GetBufferHandle();
        ASSERT_NE(WzSolidCloud::noBuffer, solidHd[i]) << i;
    }
    ASSERT_NE(WzClouds::noBuffer, flatHd);

    KxGLBufferManager::GetSharedBufferManager().ContextLost();  // the units forget their buffer objects
    WzGL2SolidCloudParticleCache::ContextLost();
    DrawClouds();
    KxGLBufferManager &manager = KxGLBufferManager::GetSharedBufferManager();
    EXPECT_EQ(flatHd, flat.GetBufferHandle()) << "refilled under the handle it had";
    EXPECT_EQ(1, manager.GetBufferUnit(KxGLBufferManager::Handle(flatHd))->GetState());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(solidHd[i], solid.GetCloud(i).GetBufferHandle()) << i;
        EXPECT_EQ(1, manager.GetBufferUnit(KxGLBufferManager::Handle(solidHd[i]))->GetState()) << i;
        EXPECT_EQ(0u, solid.GetCloud(i).GetGraphicCache()->particle.GetBuffer()) << "the old context's particle buffer forgotten";
    }
    const KxBitmap again = Drawn();
    int nDiffer = 0;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            for (int c = 0; c < 3; ++c) {
                nDiffer += abs(first.GetRGBAPixelPointer(x, y)[c] - again.GetRGBAPixelPointer(x, y)[c]) > sameTolerance ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(0, nDiffer) << "the same picture after the lost context";
}

TEST_F(CloudDrawingTest, TheFirstDrawingMakesTheCacheOnceAndTheParticleBuffer)
{
    MakeClouds();
    WzSolidCloud &cloud = const_cast<WzSolidCloud &>(solid.GetCloud(0));
    KxRecordingOutput output;
    cloud.Draw(WZDAY, weather);
    EXPECT_EQ("Draw 318\nDraw 320\n", output.Take());
    const WzSolidCloudGraphicCache *cache = cloud.GetGraphicCache();
    ASSERT_NE(nullptr, cache);
    EXPECT_EQ(146 * 3, cache->nVtx);
    const float *vtx = cache->vtx.GetArray();
    const unsigned int buffer = cache->particle.GetBuffer();
    ASSERT_NE(0u, buffer);
    cloud.Draw(WZNIGHT, weather);
    EXPECT_EQ("", output.Take()) << "no trace lines the second time";
    EXPECT_EQ(vtx, cache->vtx.GetArray()) << "the cache is not made again";
    EXPECT_EQ(buffer, cache->particle.GetBuffer());
}

TEST_F(CloudDrawingTest, ParticleBufferHoldsPositionsTextureCoordinatesAndPointSizes)
{
    WzSolidCloudParticle p[10];
    for (int i = 0; i < 10; ++i) {
        p[i].position = KxVec3(i, 2.0 * i, -3.0 * i);
        p[i].size = 50.0;
    }
    WzGL2SolidCloudParticleCache cache;
    cache.Make(10, p);
    ASSERT_EQ(10, cache.GetNumParticle());
    ASSERT_NE(0u, cache.GetBuffer());
    EXPECT_EQ(240u, cache.GetBufferSize());
    unsigned int offset[3];
    cache.GetOffset(offset);
    EXPECT_EQ(0u, offset[0]);
    EXPECT_EQ(120u, offset[1]);
    EXPECT_EQ(200u, offset[2]);

    float data[60];
    glBindBuffer(GL_ARRAY_BUFFER, cache.GetBuffer());
    glGetBufferSubData(GL_ARRAY_BUFFER, 0, sizeof(data), data);
    GLint bound = -1;
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &bound);
    EXPECT_EQ(0, bound);
    for (int i = 0; i < 10; ++i) {
        EXPECT_FLOAT_EQ((float)i, data[3 * i]);
        EXPECT_FLOAT_EQ(-3.0f * i, data[3 * i + 2]);
        EXPECT_FLOAT_EQ(0.0f, data[30 + 2 * i]);
        EXPECT_FLOAT_EQ(0.0f, data[30 + 2 * i + 1]);
        EXPECT_FLOAT_EQ(100.0f, data[50 + i]) << "twice the radius";
    }

    // A second make replaces the buffer; no particles, no buffer.
    cache.Make(0, p);
    EXPECT_EQ(0u, cache.GetBuffer());
    EXPECT_EQ(0u, cache.GetBufferSize());
}

TEST_F(CloudDrawingTest, AnEyeInsideACloudShowsTheOverlay)
{
    MakeClouds();
    const WzSolidCloud &cloud = solid.GetCloud(0);
    const KxVec3 eye(cloud.GetCenter().x, 400.0, cloud.GetCenter().z);
    ASSERT_EQ(KXTRUE, solid.IsInCloud(eye));
    View(eye, KxAtt3(0.0, 0.0, 0.0));
    ClearDrawing(0.0f, 0.0f, 0.0f, 1.0f);
    KxColor fog;
    fog.SetIntRGB(153, 153, 153);
    solid.ReduceVisibilityByPolygon(viewMat, fog, KXFALSE);
    const int covered = (int)(153 * (1.0 - 0.4 * 0.4 * 0.4 * 0.4 * 0.4) + 0.5);  // five layers of 0.6 over black
    EXPECT_TRUE(PixelNear(DrawnPixel(side / 2, side / 2), Rgba{covered, covered, covered, 255}, 3));
}

TEST_F(CloudDrawingTest, SolidCloudsAsParticlesMatchTheirPicture)
{
    KxGLParticleManager manager;
    SortedCloudParticles(manager, WZDAY);
    ASSERT_LT(0, manager.GetNumParticle());
    manager.MakeBufferForTriangle(viewForward, 0.125f, 1000.0);
    manager.MakeBufferForPointSprite(1000.0);
    ClearDrawing(0.2f, 0.4f, 0.8f, 1.0f);
    glDisable(GL_DEPTH_TEST);
    WzParticleStore store;
    store.Draw(manager);
    EXPECT_TRUE(MatchesReferenceIn(Drawn(), KX_TEST_DATA_DIR, "clouds_particles", tolerance));
}

// The far particles go as point sprites, which take the scene's fog: none when it is off (the
// night's dark grey stays dark, where a fog left on would paint them its colour), its colour
// over them when it is on.
TEST_F(CloudDrawingTest, FarParticlesTakeTheScenesFog)
{
    KxGLParticleManager manager;
    SortedCloudParticles(manager, WZNIGHT);
    manager.MakeBufferForPointSprite(0.0);
    ASSERT_LT(0, manager.spriteVtxBuf.GetNumElement());
    for (const bool fog : {false, true}) {
        if (fog) {
            WzFogOn(KxColor(1.0, 0.0, 0.0), 1000.0);  // red, its visibility ending far short of the clouds
        } else {
            WzFogOn(KxColor(1.0, 1.0, 1.0), 1000.0);  // a fog before, which would whiten them
            WzFogOff();
        }
        ClearDrawing(0.0f, 0.0f, 0.0f, 1.0f);
        glDisable(GL_DEPTH_TEST);
        WzParticleStore store;
        store.Draw(manager);
        const KxBitmap drawn = Drawn();
        int brightest[3] = {0, 0, 0};
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const unsigned char *p = drawn.GetRGBAPixelPointer(x, y);
                if (p[0] + p[1] + p[2] > brightest[0] + brightest[1] + brightest[2]) {
                    brightest[0] = p[0], brightest[1] = p[1], brightest[2] = p[2];
                }
            }
        }
        if (fog) {
            EXPECT_LT(128, brightest[0]) << "the fog's red";
            EXPECT_GE(8, std::max(brightest[1], brightest[2])) << "nothing but the fog";
        } else {
            EXPECT_LT(10, brightest[0]) << "drawn";
            EXPECT_GE(52, std::max({brightest[0], brightest[1], brightest[2]})) << "grey 0.15 and a shade of at most 0.05";
        }
    }
    WzFogOff();
}

// The near particles go as squares across the line of sight, which take the scene's fog by
// their depth as the far ones do: the clouds all drawn as squares in a partial fog.
TEST_F(CloudDrawingTest, NearParticlesTakeTheScenesFog)
{
    KxGLParticleManager manager;
    SortedCloudParticles(manager, WZDAY);
    manager.MakeBufferForTriangle(viewForward, 0.125f, 40000.0);
    ASSERT_LT(0, manager.triangleVtxBuf.GetNumElement());
    WzFogOn(KxColor(0.6, 0.3, 0.1), 15000.0);  // orange, the clouds 8 to 10 km away half in it
    ClearDrawing(0.0f, 0.0f, 0.0f, 1.0f);
    glDisable(GL_DEPTH_TEST);
    WzParticleStore store;
    store.Draw(manager);
    WzFogOff();
    EXPECT_TRUE(MatchesReferenceIn(Drawn(), KX_TEST_DATA_DIR, "clouds_squares_fogged", tolerance));
}

}  // namespace
