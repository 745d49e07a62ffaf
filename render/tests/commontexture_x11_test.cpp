/*
 * Runs the store of common textures against a real GL window: pictures looked up under misc/ in
 * the current directory, and one depth atlas that holds the shadow maps. The fixture moves into a
 * fresh directory, the tests write pictures there, and a load turns a file into a unit of the
 * texture manager, reached again by its handle. Results are read back through the manager and
 * through GL itself. The shadow map tests call ReadyShadowMap before they ask for the atlas, then
 * follow which part of it each map has drawn. The two region tests are plain arithmetic and need
 * no window.
 */
#include "platform/tests/x11_support.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/tests/kxrecordingoutput.h"
#include "image/kxbitmap.h"
#include "image/tests/image_support.h"
#include "platform/wzwindow.h"
#include "render/kxgl.h"
#include "render/wzcommontexture.h"
#include "os/tests/ostest_support.h"

namespace {

const char *const commonTextureTitle = "Common texture test";

typedef WzCommonTexture::Handle Handle;
typedef WzCommonTexture::Unit Unit;

// Each test runs in a directory of its own, with or without pictures under misc/.
class CommonTextureTest : public ::testing::Test {
protected:
    // One window and its GL context serve the whole suite, so GL state that a test leaves behind,
    // such as a bound frame buffer or the scissor test, reaches the next test.
    static void SetUpTestSuite() { OpenTestWindow(commonTextureTitle); }
    static void TearDownTestSuite() { WzCloseWindow(); }
    void SetUp() override
    {
        char cwd[4096];
        ASSERT_NE(nullptr, getcwd(cwd, sizeof(cwd)));
        // The path is kept in a member because TearDown needs it after the local buffer is gone.
        before = cwd;
        ASSERT_EQ(0, chdir(work.c_str()));
    }
    void TearDown() override
    {
        // The textures go while the context is still open, and before the assertion below, which
        // would leave TearDown early on failure. The change of directory then takes the process
        // out of the test's directory before tmp is destroyed with the fixture.
        textures.GetTextureManager().CleanUp();
        ASSERT_EQ(0, chdir(before.c_str()));
    }
    // Names are relative, so the files land in the directory that SetUp entered. A failed ASSERT
    // in here ends only this helper: the test is marked as failed but runs on in its caller.
    static void WriteFile(const char *name, const kxtest::Bytes &bytes)
    {
        // The result is not looked at, because a second call in one test finds the directory
        // already there.
        mkdir("misc", 0755);
        FILE *fp = fopen(name, "wb");
        ASSERT_NE(nullptr, fp);
        ASSERT_EQ(bytes.size(), fwrite(bytes.data(), 1, bytes.size(), fp));
        ASSERT_EQ(0, fclose(fp));
    }

    KxTestDir tmp;
    // Members are initialised in the order of their declaration, so tmp has to stay above work,
    // which takes its path from it.
    std::string before, work = tmp.Path();
    WzCommonTexture textures;
};

// A picture of 8-bit RGBA in which all four bytes of a pixel hold the same value. The alpha is
// therefore grey too: Png(4, 4, 90) is see-through, and only a grey of 255 gives an opaque
// picture.
kxtest::Bytes Png(int w, int h, unsigned char grey)
{
    const kxtest::Bytes rows((size_t)w * h * 4, grey);
    return kxtest::WritePngWithLibpng(w, h, 8, 6, rows, 0, 0, 6);
}

// The other tests of this fixture use instances of their own, so what they load never shows up in
// the program's instance.
TEST_F(CommonTextureTest, TheProgramHasOneInstance)
{
    EXPECT_NE(nullptr, WzCommonTexture::GetCommonTexture());
    EXPECT_EQ(WzCommonTexture::GetCommonTexture(), WzCommonTexture::GetCommonTexture());
}

TEST_F(CommonTextureTest, AMissingPictureLeavesItsHandleNullUntilItIsThere)
{
    // The directory is still empty here, so the three loads find no file. They must leave neither
    // a handle nor a half-made unit, which would otherwise pass for a loaded picture.
    textures.LoadGroundTileTexture();
    textures.LoadRunwayLightTexture();
    textures.LoadParticleSpriteTexture();
    EXPECT_TRUE(textures.GetGroundTileTextureHd().IsNull());
    EXPECT_TRUE(textures.GetRunwayLightTextureHd().IsNull());
    EXPECT_TRUE(textures.GetParticleSpriteTextureHd().IsNull());
    EXPECT_EQ(nullptr, textures.GetGroundTileTexture());
    EXPECT_EQ(nullptr, textures.GetRunwayLightTexture());
    EXPECT_EQ(nullptr, textures.GetParticleSpriteTexture());
    EXPECT_FALSE(textures.GetTextureManager().begin() != textures.GetTextureManager().end()) << "no unit added";

    WriteFile("misc/particle_tile.png", Png(16, 16, 200));
    // The earlier failure is not remembered: the same call on the same object succeeds once the
    // file exists.
    textures.LoadParticleSpriteTexture();
    const Handle h = textures.GetParticleSpriteTextureHd();
    ASSERT_FALSE(h.IsNull());
    KxTextureManager &manager = textures.GetTextureManager();
    EXPECT_STREQ("misc/particle_tile.png", manager.GetLabel(h).Txt());
    EXPECT_EQ(Unit::FILTER_LINEAR, manager.GetTextureFilterType(h));
    EXPECT_EQ(Unit::EFFECT_MAKEALPHA_MAXVALUE, manager.GetTextureEffectType(h));
    const Unit *unit = textures.GetParticleSpriteTexture();
    ASSERT_NE(nullptr, unit);
    EXPECT_EQ((std::pair<int, int>(16, 16)), unit->GetSize());
    unsigned char texel[4] = {0, 0, 0, 0};
    // glGetTexImage returns the whole level and takes no rectangle, so the buffer has room for all
    // 16 x 16 texels although only the first is compared.
    std::vector<unsigned char> all(16 * 16 * 4);
    glBindTexture(GL_TEXTURE_2D, unit->GetActualTexture()->texId);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, all.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    memcpy(texel, all.data(), 4);
    // The file's pixel is 200 in all four channels. With the effect the colour becomes full white
    // and the 200 remains as alpha.
    EXPECT_EQ((std::vector<int>{255, 255, 255, 200}), std::vector<int>(texel, texel + 4));
}

// The file is read once; later loads only make the GPU texture again when it is gone.
TEST_F(CommonTextureTest, APictureIsReadOnceAndMadeAgainAfterALostContext)
{
    WriteFile("misc/groundtile.png", Png(8, 4, 90));
    textures.LoadGroundTileTexture();
    const Handle h = textures.GetGroundTileTextureHd();
    ASSERT_FALSE(h.IsNull());
    KxTextureManager &manager = textures.GetTextureManager();
    EXPECT_EQ(KXTRUE, manager.IsReady(h));
    EXPECT_EQ(Unit::FILTER_LINEAR, manager.GetTextureFilterType(h));
    // With the file gone, a later load can succeed only from what the first one kept.
    ASSERT_EQ(0, remove("misc/groundtile.png"));

    // The GL name is copied now, since the unit may hold another one after the context loss below.
    // An unchanged name after the second load shows that no new texture was made.
    const GLuint made = manager.GetTexture(h)->GetActualTexture()->texId;
    textures.LoadGroundTileTexture();
    EXPECT_EQ(h, textures.GetGroundTileTextureHd());
    EXPECT_EQ(made, manager.GetTexture(h)->GetActualTexture()->texId);

    // Only the GPU side is given up by this notice. The handle and the stored file remain, so the
    // next load makes the texture again under the same handle, with no file on the disk.
    manager.ContextLost();
    EXPECT_EQ(KXFALSE, manager.IsReady(h));
    textures.LoadGroundTileTexture();
    EXPECT_EQ(h, textures.GetGroundTileTextureHd());
    EXPECT_EQ(KXTRUE, manager.IsReady(h));
    EXPECT_EQ((std::pair<int, int>(8, 4)), textures.GetGroundTileTexture()->GetSize());
    GLuint old = made;
    // The context was only declared lost and is still alive, so the first texture is deleted by
    // hand. GL silently ignores a name that is no longer in use.
    glDeleteTextures(1, &old);
}

// The ground tile is opaque when no pixel of its picture has alpha below 255; unknown (not
// opaque) while there is no tile. The file is looked at when it is read, once.
TEST_F(CommonTextureTest, TheGroundTileIsOpaqueWhenEveryPixelIs)
{
    kxtest::Bytes onePixelSeeThrough((size_t)4 * 4 * 4, 255);
    // The alpha byte of the pixel at x 3, y 2: pixel 2 * 4 + 3 = 11, byte 11 * 4 + 3 = 47. The
    // value 254 is the nearest one to opaque, so a test of alpha with any slack would miss it.
    onePixelSeeThrough[(size_t)(2 * 4 + 3) * 4 + 3] = 254;
    const struct {
        const char *name;
        kxtest::Bytes file;
        KXBOOL opaque;
    } cases[] = {
        {"colour and alpha, alpha 255", Png(4, 4, 255), KXTRUE},
        {"colour without alpha", kxtest::WritePngWithLibpng(4, 4, 8, 2, kxtest::Bytes((size_t)4 * 4 * 3, 90), 0, 0, 6), KXTRUE},
        {"alpha 90 everywhere", Png(4, 4, 90), KXFALSE},
        {"one pixel of alpha 254", kxtest::WritePngWithLibpng(4, 4, 8, 6, onePixelSeeThrough, 0, 0, 6), KXFALSE},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new instance: one that has read its tile keeps it, and would answer
        // every later case with the first file.
        WzCommonTexture own;
        EXPECT_EQ(KXFALSE, own.IsGroundTileOpaque());  // no tile yet
        WriteFile("misc/groundtile.png", c.file);
        own.LoadGroundTileTexture();
        ASSERT_FALSE(own.GetGroundTileTextureHd().IsNull());
        EXPECT_EQ(c.opaque, own.IsGroundTileOpaque());
        ASSERT_EQ(0, remove("misc/groundtile.png"));
        // The file has just been removed, so a load that looked at the disk again could lose the
        // answer found before.
        own.LoadGroundTileTexture();  // read already: kept
        EXPECT_EQ(c.opaque, own.IsGroundTileOpaque());
        // TearDown cleans up only the fixture's own instance, so this one gives back its texture
        // here, while the context is open.
        own.GetTextureManager().CleanUp();
    }
}

TEST_F(CommonTextureTest, ALargeFileIsReadWhole)
{
    kxtest::Bytes file = Png(4, 4, 255);
    const size_t png = file.size();
    // The decoder stops at the end of the picture, so the filler does not change the 4 x 4 result,
    // yet the reader has to carry all 3000000 bytes.
    file.resize(3000000, 0x5a);  // bytes after the picture's end
    WriteFile("misc/rwlight.png", file);
    textures.LoadRunwayLightTexture();
    const Handle h = textures.GetRunwayLightTextureHd();
    ASSERT_FALSE(h.IsNull());
    const KxArray<unsigned char> &stored = textures.GetTextureManager().GetTextureFileData(h);
    ASSERT_EQ(3000000, stored.GetN());
    // The start is compared byte for byte with the PNG, and the last filler byte below shows that
    // the tail was not cut off or left unfilled.
    EXPECT_EQ(kxtest::Bytes(file.begin(), file.begin() + png), kxtest::Bytes(stored.begin(), stored.begin() + png));
    EXPECT_EQ(0x5a, stored[2999999]);
    EXPECT_EQ((std::pair<int, int>(4, 4)), textures.GetRunwayLightTexture()->GetSize());
}

TEST_F(CommonTextureTest, TheShadowMapAtlasIsMadeOnce)
{
    KxRecordingOutput output;  // each render target prints its names
    // Three maps share one texture, so the walk below expects a single unit. Its side of 4096 is
    // two squares of 2048 next to each other.
    EXPECT_EQ(3, textures.GetMaxNumShadowMap());
    ASSERT_EQ(KXOK, textures.ReadyShadowMap());
    KxTextureManager &manager = textures.GetTextureManager();
    std::vector<std::string> labels;
    for (Handle h : manager.AllTexture()) {
        labels.push_back(manager.GetLabel(h).Txt());
        const Unit *unit = manager.GetTexture(h);
        EXPECT_EQ((std::pair<int, int>(4096, 4096)), unit->GetSize());
        EXPECT_EQ(KXTRUE, unit->IsRenderTarget());
    }
    EXPECT_EQ((std::vector<std::string>{"ShadowMapAtlas"}), labels);

    const Unit *atlas = textures.GetShadowMapAtlas();
    ASSERT_NE(nullptr, atlas);
    // The binding stays in force after the call, so the window's frame buffer is bound again
    // below; otherwise later drawing would go into the atlas.
    atlas->BindFrameBuffer();
    EXPECT_EQ((GLenum)GL_FRAMEBUFFER_COMPLETE, glCheckFramebufferStatus(GL_FRAMEBUFFER));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    // A second call on a ready atlas must change nothing. Adding another unit would show as a
    // second label.
    ASSERT_EQ(KXOK, textures.ReadyShadowMap());
    labels.clear();
    for (Handle h : manager.AllTexture()) {
        labels.push_back(manager.GetLabel(h).Txt());
    }
    EXPECT_EQ(1u, labels.size());

    // Both names are read before the notice, because the unit holds new ones once the atlas is
    // made again. They are deleted at the end of this step, as the real context still owns them.
    GLuint oldTexture = atlas->GetActualTexture()->texId, oldFrameBuffer = atlas->GetActualTexture()->frameBufferId;
    manager.ContextLost();  // the application frame's notice: the atlas is made again
    for (Handle h : manager.AllTexture()) {
        EXPECT_EQ(KXFALSE, manager.IsReady(h));
    }
    ASSERT_EQ(KXOK, textures.ReadyShadowMap());
    for (Handle h : manager.AllTexture()) {
        EXPECT_EQ(KXTRUE, manager.IsReady(h));
    }
    glDeleteTextures(1, &oldTexture);
    glDeleteFramebuffers(1, &oldFrameBuffer);

    manager.CleanUp();  // the manager lets every unit go: the kept handle names none
    ASSERT_EQ(KXOK, textures.ReadyShadowMap());
    // The pointer is fetched again instead of using atlas, which pointed at a unit that CleanUp
    // let go.
    ASSERT_NE(nullptr, textures.GetShadowMapAtlas());
    EXPECT_EQ(KXTRUE, textures.GetShadowMapAtlas()->IsRenderTarget());
}

// A map moved by whole texels carries its texels and its drawn area with it, cut to its
// square, and names the strips that the move brought in; a map whose drawn area is unknown,
// or a move of a side or more, moves nothing.
TEST_F(CommonTextureTest, AMapMovesByWholeTexelsWithItsDrawnArea)
{
    KxRecordingOutput output;  // the render target prints its names
    // Areas are half open: x1 and y1 lie just past the last pixel. Rectangle(2100, 10, 100, 80) is
    // therefore compared as 2100, 10, 2200, 90.
    const auto same = [](const KxGLDrawnArea &a, int x0, int y0, int x1, int y1) { return a.x0 == x0 && a.y0 == y0 && a.x1 == x1 && a.y1 == y1; };
    WzCommonTexture::ShadowMapRegion far{};
    // The second map with a side of 1024 covers x 2048 to 3072 and y 0 to 1024 of the atlas. All
    // coordinates in this test are pixels of the atlas, not of the map.
    ASSERT_EQ(KXOK, WzCommonTexture::GetShadowMapRegion(1, 1024, far));
    ASSERT_EQ(KXOK, textures.ReadyShadowMap());
    const Unit *atlas = textures.GetShadowMapAtlas();
    ASSERT_NE(nullptr, atlas);
    // Fills a rectangle with one depth. The scissor limits glClear to it, and the depth mask must
    // be on, since it gates clears as well as drawing. The clear depth goes back to 1.0 for later
    // clears. The ASSERT leaves only the lambda, so the calls are wrapped in
    // ASSERT_NO_FATAL_FAILURE.
    const auto clearTo = [&](const KxGLDrawnArea &a, double depth) {
        ASSERT_EQ(KXOK, atlas->BindFrameBuffer());
        glEnable(GL_SCISSOR_TEST);
        glScissor(a.x0, a.y0, a.x1 - a.x0, a.y1 - a.y0);
        glDepthMask(GL_TRUE);
        glClearDepth(depth);
        glClear(GL_DEPTH_BUFFER_BIT);
        glClearDepth(1.0);
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    };
    const auto depthAt = [&](int x, int y) {
        // No stored depth is negative, so a read that fails cannot pass for a real value. The
        // lambda returns a value, which rules out ASSERT in it; hence the EXPECT.
        float depth = -1.0f;
        EXPECT_EQ(KXOK, atlas->BindFrameBuffer());
        glReadPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return depth;
    };
    const KxGLDrawnArea drawn = KxGLDrawnArea::Rectangle(2100, 10, 100, 80);
    ASSERT_NO_FATAL_FAILURE(clearTo(KxGLDrawnArea::Rectangle(far.x, far.y, far.size, far.size), 1.0));
    // The order matters: the drawn rectangle lies inside the square, and clearing the square
    // second would wipe it out.
    ASSERT_NO_FATAL_FAILURE(clearTo(drawn, 0.25));
    // The clears above went straight to GL, so the drawn area has to be told to the store by hand;
    // without it the move would be refused.
    textures.SetShadowMapDrawnArea(1, 1024, drawn);

    KxGLDrawnArea broughtIn[2];
    // A move of 30 right and 5 down takes the first drawn texel from (2100, 10) to (2130, 5) and
    // the last one from (2199, 89) to (2229, 84).
    ASSERT_EQ(KXOK, textures.MoveShadowMap(1, far, 30, -5, broughtIn));
    EXPECT_FLOAT_EQ(0.25f, depthAt(2130, 5)) << "the drawn corner, moved";
    EXPECT_FLOAT_EQ(0.25f, depthAt(2229, 84));
    // This point and the next lay inside the rectangle before the move and held 0.25, so they also
    // show that the old place is not left drawn.
    EXPECT_FLOAT_EQ(1.0f, depthAt(2129, 50)) << "beside it, cleared";
    EXPECT_FLOAT_EQ(1.0f, depthAt(2150, 85));
    EXPECT_TRUE(same(textures.GetShadowMapStaleArea(1, far), 2130, 5, 2230, 85));
    // Moving right by 30 uncovers x 2048 to 2078, and moving down by 5 uncovers y 1019 to 1024.
    // Each strip runs the full side, so the two overlap in the corner.
    EXPECT_TRUE(same(broughtIn[0], 2048, 0, 2078, 1024)) << "from the left";
    EXPECT_TRUE(same(broughtIn[1], 2048, 1019, 3072, 1024)) << "from above";

    // The drawn area would now start at 2130 - 1000 = 1130 and end at 1230, wholly left of the
    // square's edge at 2048, so nothing of it is kept. The uncovered strip starts at 3072 - 1000 =
    // 2072.
    ASSERT_EQ(KXOK, textures.MoveShadowMap(1, far, -1000, 0, broughtIn));
    EXPECT_TRUE(textures.GetShadowMapStaleArea(1, far).IsEmpty()) << "moved out of the square";
    EXPECT_TRUE(same(broughtIn[0], 2072, 0, 3072, 1024)) << "from the right";
    EXPECT_TRUE(broughtIn[1].IsEmpty());

    // The last move left the area empty but known. It is set again so that the refusals below can
    // come only from the distance, and so that an unwanted change would be seen.
    textures.SetShadowMapDrawnArea(1, 1024, drawn);
    EXPECT_EQ(KXERR, textures.MoveShadowMap(1, far, 1024, 0, broughtIn)) << "a side";
    EXPECT_EQ(KXERR, textures.MoveShadowMap(1, far, 0, -1024, broughtIn));
    EXPECT_TRUE(same(textures.GetShadowMapStaleArea(1, far), 2100, 10, 2200, 90)) << "nothing moved";
    textures.ForgetShadowMap(1);
    // The same 30 texels were accepted earlier; the forgotten area is what makes the difference.
    EXPECT_EQ(KXERR, textures.MoveShadowMap(1, far, 30, 0, broughtIn)) << "the drawn area unknown";
    EXPECT_EQ(GL_NO_ERROR, glGetError());
}

// A map is cleared where its last drawing wrote: the whole square until a drawing of its
// side is known, after ForgetShadowMap (which forgets the key too) and after the atlas is
// made anew.
TEST_F(CommonTextureTest, AMapIsClearedWhereItsLastDrawingWrote)
{
    KxRecordingOutput output;  // the render target prints its names
    const auto same = [](const KxGLDrawnArea &a, int x0, int y0, int x1, int y1) { return a.x0 == x0 && a.y0 == y0 && a.x1 == x1 && a.y1 == y1; };
    WzCommonTexture::ShadowMapRegion near{}, far{}, smallFar{};
    ASSERT_EQ(KXOK, WzCommonTexture::GetShadowMapRegion(0, 2048, near));
    ASSERT_EQ(KXOK, WzCommonTexture::GetShadowMapRegion(1, 2048, far));
    ASSERT_EQ(KXOK, WzCommonTexture::GetShadowMapRegion(1, 1024, smallFar));
    ASSERT_EQ(KXOK, textures.ReadyShadowMap());
    EXPECT_TRUE(same(textures.GetShadowMapStaleArea(0, near), 0, 0, 2048, 2048)) << "nothing known";

    const KxGLDrawnArea drawn = KxGLDrawnArea::Rectangle(2100, 10, 100, 80);
    textures.SetShadowMapDrawnArea(1, 2048, drawn);
    textures.SetShadowMapKey(1, 7);
    EXPECT_TRUE(same(textures.GetShadowMapStaleArea(1, far), 2100, 10, 2200, 90));
    // The record holds for one map at one side. Asked about a side of 1024, a drawing made at 2048
    // tells nothing, so the whole smaller square counts as stale.
    EXPECT_TRUE(same(textures.GetShadowMapStaleArea(1, smallFar), 2048, 0, 3072, 1024)) << "another side";
    EXPECT_TRUE(same(textures.GetShadowMapStaleArea(0, near), 0, 0, 2048, 2048)) << "another map";
    // An empty area is knowledge, unlike no record at all: nothing needs clearing here, while an
    // unknown map needs its whole square cleared.
    textures.SetShadowMapDrawnArea(1, 2048, KxGLDrawnArea());
    EXPECT_TRUE(textures.GetShadowMapStaleArea(1, far).IsEmpty()) << "a drawing that wrote nothing";

    textures.SetShadowMapDrawnArea(1, 2048, drawn);
    textures.ForgetShadowMap(1);
    // A key of 0 is what a forgotten map reports, in place of the 7 set above.
    EXPECT_EQ(0u, textures.GetShadowMapKey(1));
    EXPECT_TRUE(same(textures.GetShadowMapStaleArea(1, far), 2048, 0, 4096, 2048));

    // The area is recorded again so that there is something to drop: a new texture does not hold
    // the earlier drawing, and trusting the old record would leave the rest of the square
    // uncleared.
    textures.SetShadowMapDrawnArea(1, 2048, drawn);
    const Unit *atlas = textures.GetShadowMapAtlas();
    ASSERT_NE(nullptr, atlas);
    GLuint oldTexture = atlas->GetActualTexture()->texId, oldFrameBuffer = atlas->GetActualTexture()->frameBufferId;
    textures.GetTextureManager().ContextLost();
    ASSERT_EQ(KXOK, textures.ReadyShadowMap());
    EXPECT_TRUE(same(textures.GetShadowMapStaleArea(1, far), 2048, 0, 4096, 2048)) << "a new atlas";
    glDeleteTextures(1, &oldTexture);  // the old context would have taken them
    glDeleteFramebuffers(1, &oldFrameBuffer);
}

// Each map lies in the lower left of its own square of 2048 in the atlas, none over another
// whatever its side, and the texture coordinates of each are its pixels over the atlas's side.
TEST(ShadowMapRegionTest, EachMapHasItsOwnSquareOfTheAtlas)
{
    struct Case {
        long index;
        int size;
        int x, y;
        float left, bottom, side;
    };
    // The third map at 1024 starts at y 2048, so its bottom is 2048 / 4096 = 0.5 and its side 1024
    // / 4096 = 0.25. All these quotients are exact in a float, which allows the plain comparison
    // below.
    const Case cases[] = {{0, 2048, 0, 0, 0.0f, 0.0f, 0.5f},  {1, 2048, 2048, 0, 0.5f, 0.0f, 0.5f},  {2, 2048, 0, 2048, 0.0f, 0.5f, 0.5f},
                          {0, 1024, 0, 0, 0.0f, 0.0f, 0.25f}, {1, 512, 2048, 0, 0.5f, 0.0f, 0.125f}, {2, 1024, 0, 2048, 0.0f, 0.5f, 0.25f}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "map " << c.index << " of " << c.size);
        WzCommonTexture::ShadowMapRegion region{};
        ASSERT_EQ(KXOK, WzCommonTexture::GetShadowMapRegion(c.index, c.size, region));
        EXPECT_EQ(c.x, region.x);
        EXPECT_EQ(c.y, region.y);
        EXPECT_EQ(c.size, region.size);
        EXPECT_LE(region.x + region.size, (int)WzCommonTexture::SHADOWMAP_ATLAS_SIZE);
        EXPECT_LE(region.y + region.size, (int)WzCommonTexture::SHADOWMAP_ATLAS_SIZE);
        EXPECT_EQ(c.left, region.texCoord[0]);
        EXPECT_EQ(c.bottom, region.texCoord[1]);
        EXPECT_EQ(c.side, region.texCoord[2]);
        EXPECT_EQ(c.side, region.texCoord[3]);
    }
    WzCommonTexture::ShadowMapRegion region{};
    // The atlas has room for a fourth square, but only the indices 0 to 2 name a map. Sizes must
    // be above 0 and stay within the 2048 square.
    EXPECT_EQ(KXERR, WzCommonTexture::GetShadowMapRegion(3, 2048, region));
    EXPECT_EQ(KXERR, WzCommonTexture::GetShadowMapRegion(-1, 2048, region));
    EXPECT_EQ(KXERR, WzCommonTexture::GetShadowMapRegion(0, 4096, region)) << "over the square beside it";
    EXPECT_EQ(KXERR, WzCommonTexture::GetShadowMapRegion(0, 0, region));
}

// A map's side by the window it serves: the near map always the whole square, the far maps
// a texel to a pixel of the window's larger side, a power of two within 512 and 2048.
TEST(ShadowMapRegionTest, EachMapIsSizedByTheWindow)
{
    // A larger side of 600 goes up to 1024, and 4000 would go up to 4096 but is cut to 2048. Width
    // and height are swapped in one pair to show that the order does not count.
    const struct {
        int width, height;
        int far;
    } cases[] = {
        {160, 120, 512},                         // the smallest side
        {600, 400, 1024},                        // the next power of two
        {512, 512, 512},                         // exactly a power of two stays
        {960, 720, 1024},                        // the benchmark's window
        {720, 960, 1024},                        // the larger side, whichever it is
        {1920, 1080, 2048}, {4000, 3000, 2048},  // never over the square of the atlas
        {0, 0, 512},                             // a window not open yet
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        EXPECT_EQ(2048, WzCommonTexture::GetShadowMapSize(0, c.width, c.height));
        EXPECT_EQ(c.far, WzCommonTexture::GetShadowMapSize(1, c.width, c.height));
        EXPECT_EQ(c.far, WzCommonTexture::GetShadowMapSize(2, c.width, c.height));
    }
}

// The program directory of the repository holds every picture that the start-up and the
// common textures look for under misc/.
TEST_F(CommonTextureTest, TheProgramDirectoryHoldsThePictures)
{
    // This leaves the test's own directory for the repository's; TearDown returns to the starting
    // directory from either.
    ASSERT_EQ(0, chdir(KX_SOURCE_DIR "/runtime"));
    textures.LoadGroundTileTexture();
    textures.LoadRunwayLightTexture();
    textures.LoadParticleSpriteTexture();
    ASSERT_NE(nullptr, textures.GetGroundTileTexture());
    ASSERT_NE(nullptr, textures.GetRunwayLightTexture());
    ASSERT_NE(nullptr, textures.GetParticleSpriteTexture());
    // The sizes are those of the stored pictures, so replacing one with another size means
    // changing it here too. The sprite sheet's 256 pixels give 32 for each of its 8 sprites a
    // side.
    EXPECT_EQ((std::pair<int, int>(128, 128)), textures.GetGroundTileTexture()->GetSize());
    EXPECT_EQ((std::pair<int, int>(32, 32)), textures.GetRunwayLightTexture()->GetSize());
    EXPECT_EQ((std::pair<int, int>(256, 256)), textures.GetParticleSpriteTexture()->GetSize());  // 8 x 8 sprites

    std::vector<std::string> names = {"misc/particle01.png", "misc/title00.png", "misc/banner.png"};
    // Three kinds with the numbers 01 to 10 add 30 names to the three above.
    for (const char *kind : {"explosion", "flash", "cloud"}) {
        for (int k = 1; k <= 10; ++k) {
            char name[64];
            snprintf(name, sizeof(name), "misc/%s%02d.png", kind, k);
            names.push_back(name);
        }
    }
    for (const std::string &name : names) {
        // A new bitmap for each name, so that a failed load cannot show the width of the picture
        // before it.
        KxBitmap bmp;
        EXPECT_EQ(KXOK, bmp.LoadPng(name.c_str())) << name;
        EXPECT_LT(0, bmp.GetWidth()) << name;
    }
}

}  // namespace
