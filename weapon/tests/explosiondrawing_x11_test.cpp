// Explosions and the frame's particles drawn through the graphics context with the
// program's own pictures (runtime/misc), read back and compared with small references
// (KX_WRITE_REFERENCE=1 rewrites them), and the OpenGL state they leave.
#include "platform/tests/x11_support.h"

#include <unistd.h>

#include <functional>
#include <limits>
#include <vector>

#include "render/kxgl.h"
#include "render/kxglcolortarget.h"
#include "render/kxglbuffermanager.h"
#include "render/kxgldrawcounter.h"
#include "render/kxglparticlemanager.h"
#include "render/kxglslcpp.h"
#include "render/kxglslsharedrenderer.h"
#include "render/tests/graphicscontext_support.h"
#include "render/tests/render_support.h"
#include "render/wzcommontexture.h"
#include "render/wzopengl.h"
#include "app/wzrandom.h"
#include "weapon/wzexplosion.h"
#include "weapon/wzexplosionholder.h"
#include "weapon/wzparticlestore.h"
#include "weapon/wzweaponsmoketrail.h"

namespace {

const char *const explosionTitle = "Weapon drawing test";
const int explosionSide = 64;                 // the window, pixels
const KxVec3 explosionEye(0.0, 20.0, -40.0);  // looking along +z at the origin's column
const int explosionTolerance = 12;            // per channel: software rasterising of lit, textured spheres
const int meshTolerance = 2;                  // the same pixels drawn twice

int *FireballHandles(int i)
{
    int *const all[5] = {&WzExplosion::fireballVboHd, &WzExplosion::halfFireballVboHd, &WzExplosion::reverseFireballVboHd,
                         &WzExplosion::reverseHalfFireballVboHd, &WzExplosion::waterPlumeVboHd};
    return all[i];
}

int TextureType(KxGLSL3DRenderer *renderer)
{
    GLint type = -1;
    glGetUniformiv(renderer->programIdent, renderer->textureTypePos, &type);
    return type;
}

class ExplosionDrawingTest : public GraphicsContextWindowTest {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_EQ(0, chdir(KX_SOURCE_DIR "/runtime"));  // the program directory: misc/ with the pictures
        OpenWindow(explosionTitle);
    }
    static void TearDownTestSuite()
    {
        WzCommonTexture::GetCommonTexture()->GetTextureManager().CleanUp();
        CloseWindow();
    }
    void SetUp() override
    {
        GraphicsContextWindowTest::SetUp();
        for (int i = 0; i < 5; ++i) {  // every test makes the unit meshes afresh
            int *hd = FireballHandles(i);
            KxGLBufferManager::GetSharedBufferManager().Delete(KxGLBufferManager::Handle(*hd));
            *hd = WzExplosion::noBuffer;
        }
        WzSetSceneProjection(TestProjection(explosionSide / 2, explosionSide / 2, explosionSide / 2, 1.0, 4000.0));
        WzSetCameraPosition(explosionEye, KxAtt3(0.0, 0.0, 0.0), KXTRUE);
        WzSetDirectionalLight(explosionEye, KxVec3(0.3, 0.5, -1.0), WZDAY);
        WzFogOff();
        glEnable(GL_DEPTH_TEST);
    }

    static KxBitmap Drawn(void) { return ReadDrawnPixels(0, 0, explosionSide, explosionSide); }
};

// A fireball 30 m up and a hemisphere on the ground beside it, two thirds grown to 12 m,
// with the pictures of the same seeds every time.
void StartTwoExplosions(WzExplosionHolder &holder)
{
    WzSeedRandom(53);
    holder.Explode(0.0, KxVec3(-12.0, 30.0, 0.0), 3.0, 2.0, 12.0, KXFALSE, nullptr, KXFALSE);
    holder.Explode(0.0, KxVec3(12.0, 5.0, 0.0), 3.0, 2.0, 12.0, KXFALSE, nullptr, KXFALSE);
    holder.Move(0.4);  // red, two thirds grown
}

TEST_F(ExplosionDrawingTest, FireballAndHemisphereMatchTheirPicture)
{
    ASSERT_GE(wzNumExplosionTex, 1) << "the explosion pictures of runtime/misc";
    WzExplosionHolder holder;
    StartTwoExplosions(holder);
    float before[16];
    KxGLSLGet3DRendererModelViewfv(before, KxGLSLSharedMonoColorPerPixShading3DRenderer());
    glDisable(GL_CULL_FACE);
    holder.Draw(explosionEye, KXTRUE, KXTRUE);
    EXPECT_TRUE(MatchesReferenceIn(Drawn(), KX_TEST_DATA_DIR, "explosion_fireballs", explosionTolerance));

    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE)) << "the holder draws with culling on";
    float after[16];
    KxGLSLGet3DRendererModelViewfv(after, KxGLSLSharedMonoColorPerPixShading3DRenderer());
    EXPECT_TRUE(MatricesNear(after, before)) << "the model-view is put back";
    EXPECT_EQ(KXGLSL_TEX_TYPE_NONE, TextureType(KxGLSLSharedMonoColorPerPixShading3DRenderer()));
    EXPECT_EQ(nullptr, KxGLSLRenderer::GetCurrent()) << "the renderer is ended";
}

TEST_F(ExplosionDrawingTest, UnitMeshesAreMadeOnceAndRefilledAfterALostContext)
{
    WzExplosionHolder holder;
    StartTwoExplosions(holder);
    holder.Draw(explosionEye, KXTRUE, KXTRUE);
    const KxBitmap first = Drawn();
    int made[5];
    for (int i = 0; i < 5; ++i) {
        made[i] = *FireballHandles(i);
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_NE(WzExplosion::noBuffer, made[i]) << "fireball mesh " << i << " made by the first explosion";
    }
    EXPECT_EQ(WzExplosion::noBuffer, made[4]) << "no plume was drawn yet";

    holder.Draw(explosionEye, KXTRUE, KXTRUE);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(made[i], *FireballHandles(i)) << "a second drawing makes nothing";
    }

    KxGLBufferManager::GetSharedBufferManager().ContextLost();  // the units forget their buffer objects
    ClearDrawing(0, 0, 0, 1);
    holder.Draw(explosionEye, KXTRUE, KXTRUE);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(made[i], *FireballHandles(i)) << "refilled under the handle it had";
        EXPECT_EQ(1, KxGLBufferManager::GetSharedBufferManager().GetBufferUnit(KxGLBufferManager::Handle(made[i]))->GetState());
    }
    KxBitmap again = Drawn();
    EXPECT_TRUE(MatchesReferenceIn(again, KX_TEST_DATA_DIR, "explosion_fireballs", explosionTolerance));
    int nDiffer = 0;
    for (int y = 0; y < explosionSide; ++y) {
        for (int x = 0; x < explosionSide; ++x) {
            for (int c = 0; c < 3; ++c) {
                nDiffer += abs(first.GetRGBAPixelPointer(x, y)[c] - again.GetRGBAPixelPointer(x, y)[c]) > meshTolerance ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(0, nDiffer) << "the same picture after the lost context";
}

// With no explosion running, the holder's drawing makes the meshes and draws a look of each
// kind without a pixel, so that the program's code for them is made before the first
// explosion. An explosion's picture is bound to unit 0 for its draw only.
TEST_F(ExplosionDrawingTest, AnEmptyHolderReadiesTheDrawingAndAPictureIsBoundForItsDrawOnly)
{
    ASSERT_GE(wzNumExplosionTex, 1) << "the explosion pictures of runtime/misc";
    WzExplosionHolder holder;
    ClearDrawing(0, 0, 0, 1);
    const KxBitmap empty = Drawn();
    holder.Draw(explosionEye, KXTRUE, KXTRUE);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NE(WzExplosion::noBuffer, *FireballHandles(i)) << "mesh " << i;
    }
    EXPECT_EQ(0, CountPixelsBeyond(Drawn(), empty, 0)) << "no pixel drawn";

    GLuint found = 0;
    glGenTextures(1, &found);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, found);
    StartTwoExplosions(holder);
    glDisable(GL_CULL_FACE);
    holder.Draw(explosionEye, KXTRUE, KXTRUE);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ((GLint)found, bound) << "the texture found on unit 0 is bound again";
    EXPECT_TRUE(MatchesReferenceIn(Drawn(), KX_TEST_DATA_DIR, "explosion_fireballs", explosionTolerance));
    glDeleteTextures(1, &found);
}

TEST_F(ExplosionDrawingTest, WaterPlumeMatchesItsPicture)
{
    WzExplosionHolder holder;
    holder.WaterPlume(0.0, KxVec3(0.0, 0.0, 0.0), 4.0, 12.0, 40.0, nullptr, KXFALSE);
    holder.Move(1.0);
    holder.Draw(explosionEye, KXTRUE, KXTRUE);
    EXPECT_NE(WzExplosion::noBuffer, WzExplosion::waterPlumeVboHd) << "the first plume makes its mesh";
    EXPECT_TRUE(MatchesReferenceIn(Drawn(), KX_TEST_DATA_DIR, "explosion_waterplume", explosionTolerance));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
}

// Smoke and flare particles of one view, sorted and made into drawing arrays: two near
// squares and two sprites beyond 1000 m.
void MakeViewParticles(KxGLParticleManager &manager)
{
    const KxVec3 forward(0.0, 0.0, 1.0);
    KxColor grey, orange, blue;
    grey.SetIntRGBA(200, 200, 200, 200);
    orange.SetIntRGBA(255, 160, 40, 255);
    blue.SetIntRGBA(80, 120, 255, 160);
    manager.Add(KxVec3(-20.0, 40.0, 0.0), grey, 24.0f, 0.0f, 0.0f);  // near: squares
    manager.Add(KxVec3(0.0, 30.0, 10.0), orange, 20.0f, 0.125f, 0.0f);
    manager.Add(KxVec3(600.0, 400.0, 1500.0), blue, 500.0f, 0.0f, 0.0f);  // beyond 1000 m: a sprite
    manager.Add(KxVec3(-500.0, -300.0, 1200.0), grey, 400.0f, 0.0f, 0.125f);
    manager.Sort(explosionEye, forward);
    manager.MakeBufferForTriangle(forward, 0.125f, 1000.0);
    manager.MakeBufferForPointSprite(1000.0);
}

// A depth slice that holds every particle draws the same picture as the whole arrays; one
// beyond them all draws nothing.
TEST_F(ExplosionDrawingTest, ADepthSliceDrawsTheParticlesAtItsDepths)
{
    KxGLParticleManager manager;
    MakeViewParticles(manager);
    glDisable(GL_DEPTH_TEST);
    WzParticleStore store;
    store.Draw(manager, 1.0, 4000.0);
    EXPECT_TRUE(MatchesReferenceIn(Drawn(), KX_TEST_DATA_DIR, "particles", explosionTolerance));

    ClearDrawing(0, 0, 0, 1);
    const KxBitmap before = Drawn();
    store.Draw(manager, 3000.0, 4000.0);
    EXPECT_EQ(0, CountPixelsBeyond(before, Drawn(), 0)) << "no particle lies 3000 to 4000 m away";
}

// Two slices' shares that meet at a particle's depth draw it once between them: the two
// draw the same picture as the whole arrays, where a particle drawn twice would blend twice.
TEST_F(ExplosionDrawingTest, SharesThatMeetAtAParticlesDepthDrawItOnce)
{
    KxGLParticleManager manager;
    MakeViewParticles(manager);
    glDisable(GL_DEPTH_TEST);
    WzParticleStore store;
    ClearDrawing(0, 0, 0, 1);
    store.Draw(manager);
    const KxBitmap whole = Drawn();

    const double meeting[] = {1540.0, 1240.0, 50.0, 40.0};  // the two sprites' depths and the two squares'
    for (double depth : meeting) {
        SCOPED_TRACE(depth);
        ClearDrawing(0, 0, 0, 1);
        store.Draw(manager, depth, std::numeric_limits<double>::infinity());
        store.Draw(manager, 0.0, depth);
        EXPECT_EQ(0, CountPixelsBeyond(whole, Drawn(), 0));
    }
}

// A store readies each program that has nothing to draw, once for the sprite sheet and for
// the window's framebuffer and a framebuffer object: beyond every particle, two more calls,
// which draw no pixel and leave the scene's model-view, then none; another store readies its
// own; a store whose draw of every particle drew both programs readies nothing, on the
// screen, and both again in a picture.
TEST_F(ExplosionDrawingTest, AStoreReadiesEachProgramWithNothingToDrawOnceAScreenAndAPicture)
{
    KxGLParticleManager manager;
    MakeViewParticles(manager);
    glDisable(GL_DEPTH_TEST);
    ClearDrawing(0, 0, 0, 1);
    const KxBitmap empty = Drawn();
    float before[16];
    KxGLSLGet3DRendererModelViewfv(before, KxGLSLSharedParticleSprite3DRenderer());
    const auto calls = [](const std::function<void(void)> &draw) {
        KxGLResetDrawCount();
        KxGLSetDrawCounting(true);
        draw();
        KxGLSetDrawCounting(false);
        return KxGLGetDrawCount().drawCalls;
    };
    const auto beyondEveryParticle = [&](const WzParticleStore &store) { return calls([&] { store.Draw(manager, 3000.0, 4000.0); }); };
    WzParticleStore store, other;
    const long long first = beyondEveryParticle(store), second = beyondEveryParticle(store), another = beyondEveryParticle(other);
    EXPECT_EQ(second + 2, first) << "a sprite and a triangle";
    EXPECT_EQ(second + 2, another);
    EXPECT_EQ(0, CountPixelsBeyond(empty, Drawn(), 0)) << "neither shows";
    float after[16];
    KxGLSLGet3DRendererModelViewfv(after, KxGLSLSharedParticleSprite3DRenderer());
    EXPECT_TRUE(MatricesNear(after, before)) << "the scene's model-view is put back";

    WzParticleStore drawing;
    const long long everyParticle = calls([&] { drawing.Draw(manager); });
    EXPECT_EQ(everyParticle, calls([&] { drawing.Draw(manager); })) << "both programs drew";
    EXPECT_EQ(second, beyondEveryParticle(drawing));

    KxGLColorTarget picture;
    ASSERT_EQ(KXOK, picture.Begin(explosionSide, explosionSide));
    const long long pictureFirst = beyondEveryParticle(drawing), pictureSecond = beyondEveryParticle(drawing);
    std::vector<unsigned char> rgba;
    picture.End();
    ASSERT_EQ(KXOK, picture.ReadDrawing(rgba));
    EXPECT_EQ(pictureSecond + 2, pictureFirst) << "a picture's framebuffer readies both again";
    EXPECT_EQ(std::vector<unsigned char>(rgba.size(), 0), rgba) << "the picture stays transparent black";
}

// Far particles become point sprites, near ones camera-facing squares, all from the common
// sprite sheet.
TEST_F(ExplosionDrawingTest, ParticlesMatchTheirPicture)
{
    KxGLParticleManager manager;
    MakeViewParticles(manager);
    ASSERT_EQ(2, manager.spriteVtxBuf.GetNumElement());
    ASSERT_EQ(12, manager.triangleVtxBuf.GetNumElement());

    glDisable(GL_DEPTH_TEST);
    WzParticleStore store;
    store.Draw(manager);
    ASSERT_NE(nullptr, WzCommonTexture::GetCommonTexture()->GetParticleSpriteTexture()) << "the sprite sheet is loaded on first need";
    EXPECT_TRUE(MatchesReferenceIn(Drawn(), KX_TEST_DATA_DIR, "particles", explosionTolerance));

    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_POINT_SPRITE));
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_PROGRAM_POINT_SIZE));
    EXPECT_EQ(KXGLSL_TEX_TYPE_NONE, TextureType(KxGLSLSharedVariColor3DRenderer()));
    EXPECT_EQ(nullptr, KxGLSLRenderer::GetCurrent());
}

// A spent missile's trail across the view, 3 m between samples, its newest sample 1.5 s old
// and its oldest 7.8 s: the part older than 5 s has faded out and adds no particle, and the
// rest draws the picture the whole trail drew.
TEST_F(ExplosionDrawingTest, AnAgedTrailDrawsOnlyItsVisibleSmoke)
{
    WzWeaponSmokeTrail trail;
    trail.Initialize();
    const auto sampleX = [](int k) { return -90.0 + 3.0 * (double)k; };
    for (int k = 0; k < WzWeaponSmokeTrail::maxNumSample; ++k) {
        trail.Add(0.1, 0.1 * (double)k, KxVec3(sampleX(k), 20.0, 150.0), KxAtt3());
    }
    KxGLParticleManager manager;
    trail.AddToParticleManager(manager, KxVec3(sampleX(WzWeaponSmokeTrail::maxNumSample), 20.0, 150.0), 7.8, KXFALSE);
    ASSERT_GT(manager.GetNumParticle(), 0);
    for (long i = 0; i < manager.GetNumParticle(); ++i) {
        ASSERT_GT(manager.particleArray[i].position.x, sampleX(28)) << "particle " << i << " lies where the smoke is 5 s old or older";
    }
    const KxVec3 forward(0.0, 0.0, 1.0);
    manager.Sort(explosionEye, forward);
    manager.MakeBufferForTriangle(forward, 0.125f, 1000.0);
    manager.MakeBufferForPointSprite(1000.0);
    glDisable(GL_DEPTH_TEST);
    WzParticleStore store;
    store.Draw(manager);
    EXPECT_TRUE(MatchesReferenceIn(Drawn(), KX_TEST_DATA_DIR, "trail_aged", explosionTolerance));
}

}  // namespace
