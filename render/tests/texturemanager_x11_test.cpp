/*
 * Checks KxTextureManager against a live OpenGL context, judging it by GL state and texels read
 * back as well as by its own answers. A test registers data under a handle, and GetTextureReady or
 * Bind later makes the GL object. TexId then gives the GL name, which ReadTexture and the binding
 * helpers inspect. The window and its GL state are shared by the whole suite while the manager is
 * new for each test, so a test must not leave changed state behind. Checks on deleted names come
 * before the next texture is made, because GL may hand a freed name out again.
 */
#include "platform/tests/x11_support.h"

#include <cstdio>
#include <string>
#include <vector>

#include "base/tests/kxrecordingoutput.h"
#include "image/tests/image_support.h"
#include "platform/wzwindow.h"
#include "render/kxgl.h"
#include "render/kxtexturemanager.h"

namespace {

const char *const textureTitle = "Texture manager test";

typedef KxTextureManager::Handle Handle;
typedef KxTextureManager::Unit Unit;

// The window is opened once for the suite, and googletest builds a new fixture, hence a new
// manager, for each test. No handle or option set in one test reaches the next.
class TextureManagerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenTestWindow(textureTitle); }
    static void TearDownTestSuite() { WzCloseWindow(); }
    void TearDown() override
    {
        // Runs while the context is still open and before the manager member is destroyed. The
        // frame buffer and active unit are then reset because some tests end with others selected,
        // as after Unbind(12), which leaves unit 2 active.
        manager.CleanUp();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glActiveTexture(GL_TEXTURE0);
    }

    KxTextureManager manager;
};

// Gives 0 both for a null unit and for one with no GL object. glGenTextures never returns 0, so 0
// can stand for "not made".
GLuint TexId(const Unit *unit)
{
    return unit != nullptr && unit->GetActualTexture() != nullptr ? unit->GetActualTexture()->texId : 0;
}

GLint BoundFrameBuffer(void)
{
    // Starts at -1, which no binding can have, so a query that writes nothing is not mistaken for
    // the default frame buffer 0.
    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    return bound;
}

GLint ActiveTextureUnit(void)
{
    GLint active = -1;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    // GL reports the enum, not an index: GL_TEXTURE3 comes back as 3.
    return active - GL_TEXTURE0;
}

// GL_TEXTURE_BINDING_2D tells only about the active unit, so this switches to the wanted unit and
// back again. Without the restore, a following ActiveTextureUnit check would see this helper's
// choice instead of the manager's.
GLint BoundTexture(int textureUnit)
{
    GLint before = 0, bound = -1;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &before);
    glActiveTexture(GL_TEXTURE0 + textureUnit);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glActiveTexture(before);
    return bound;
}

struct TextureImage {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;  // texture row 0 first
    // Rows are tightly packed, four bytes a texel: with width 4, texel (1, 2) starts at byte (2 *
    // 4 + 1) * 4 = 36. Coordinates are not checked, so callers assert the size first where it is
    // in question.
    const unsigned char *Texel(int x, int y) const { return rgba.data() + ((size_t)y * width + x) * 4; }
};

// Reads level 0 as RGBA bytes, whatever the internal format. It leaves texture 0 bound on the
// active unit, so a binding there has to be checked before this is called.
TextureImage ReadTexture(GLuint texId)
{
    TextureImage image;
    glBindTexture(GL_TEXTURE_2D, texId);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &image.width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &image.height);
    image.rgba.resize((size_t)image.width * image.height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return image;
}

std::vector<int> Texel(const TextureImage &image, int x, int y)
{
    const unsigned char *t = image.Texel(x, y);
    // Ints rather than bytes, so that a failed comparison prints numbers instead of characters.
    return std::vector<int>(t, t + 4);
}

kxtest::Bytes Png(int w, int h, const std::vector<unsigned char> &rows)
{
    return kxtest::WritePngWithLibpng(w, h, 8, 6, rows, 0, 0, 6);
}

// Passes 0 by 0 as the size, since a PNG carries its own. The encoded buffer is gone once this
// returns, while the texture is made later, so the tests rely on AddTexture needing it no longer.
Handle AddPng(KxTextureManager &manager, const char *label, int w, int h, const std::vector<unsigned char> &rows)
{
    const kxtest::Bytes png = Png(w, h, rows);
    return manager.AddTexture(label, KxTextureManager::FORMAT_PNG, 0, 0, (long long)png.size(), png.data());
}

TEST_F(TextureManagerTest, APngTextureIsMadeOnFirstUseWithItsSizeAndEffect)
{
    // The file's alpha, 17, differs from the brightest channel, 200, so the alpha read back shows
    // which of them was used. The first effect also turns the colour white; the second keeps it.
    const std::vector<unsigned char> pixel = {10, 200, 30, 17, 10, 200, 30, 17};
    const Handle h = AddPng(manager, "mask", 2, 1, pixel);
    const Unit *unit = manager.GetTexture(h);
    manager.SetTextureEffectType(h, Unit::EFFECT_MAKEALPHA_MAXVALUE);
    EXPECT_EQ(KXFALSE, manager.IsReady(h));
    EXPECT_EQ((std::pair<int, int>(0, 0)), unit->GetSize());

    EXPECT_EQ(unit, manager.GetTextureReady(h));
    EXPECT_EQ(KXTRUE, manager.IsReady(h));
    EXPECT_EQ(KXTRUE, unit->IsBitmapLoaded());
    EXPECT_EQ((std::pair<int, int>(2, 1)), unit->GetSize());
    const GLuint made = TexId(unit);
    const TextureImage image = ReadTexture(made);
    ASSERT_EQ(2, image.width);
    EXPECT_EQ((std::vector<int>{255, 255, 255, 200}), Texel(image, 0, 0));

    EXPECT_EQ(unit, manager.GetTextureReady(h));  // made once
    EXPECT_EQ(made, TexId(unit));
    // Setting the effect already in force keeps the texture, while a different one deletes it at
    // once.
    manager.SetTextureEffectType(h, Unit::EFFECT_MAKEALPHA_MAXVALUE);
    EXPECT_EQ(KXTRUE, manager.IsReady(h));
    manager.SetTextureEffectType(h, Unit::EFFECT_ALPHA_FROM_MAXVALUE);
    EXPECT_EQ(KXFALSE, manager.IsReady(h));
    // Has to come before the next GetTextureReady, which could be given the same name again.
    EXPECT_EQ(GL_FALSE, glIsTexture(made));
    EXPECT_EQ((std::vector<int>{10, 200, 30, 200}), Texel(ReadTexture(TexId(manager.GetTextureReady(h))), 1, 0));

    const unsigned char raw[4] = {10, 200, 30, 17};  // raw pixels get no effect
    const Handle r = manager.AddTexture("raw", KxTextureManager::FORMAT_RAWRGBA, 1, 1, 4, raw);
    manager.SetTextureEffectType(r, Unit::EFFECT_MAKEALPHA_MAXVALUE);
    EXPECT_EQ((std::vector<int>{10, 200, 30, 17}), Texel(ReadTexture(TexId(manager.GetTextureReady(r))), 0, 0));
}

// A texture is opaque when the picture it was made from, its effect applied, has no texel of
// alpha below 255; a unit with no picture uploaded since its data was set is not.
TEST_F(TextureManagerTest, ATextureIsOpaqueWhenEveryTexelOfItsUploadIs)
{
    const unsigned char opaquePair[8] = {10, 20, 30, 255, 40, 50, 60, 255};
    // Only the last texel falls short, and by just one step, so looking at the first texel or
    // rounding alpha would give the wrong answer.
    const unsigned char oneSeeThrough[8] = {10, 20, 30, 255, 40, 50, 60, 254};
    const Handle solid = manager.AddTexture("solid", KxTextureManager::FORMAT_RAWRGBA, 2, 1, 8, opaquePair);
    const Handle partly = manager.AddTexture("partly", KxTextureManager::FORMAT_RAWRGBA, 2, 1, 8, oneSeeThrough);
    const Handle masked = AddPng(manager, "masked", 2, 1, std::vector<unsigned char>(opaquePair, opaquePair + 8));
    manager.SetTextureEffectType(masked, Unit::EFFECT_MAKEALPHA_MAXVALUE);  // alpha from the brightest channel: 30 and 60

    EXPECT_EQ(KXFALSE, manager.GetTexture(solid)->IsOpaque());  // not made yet
    const struct {
        Handle h;
        KXBOOL opaque;
        const char *name;
    } cases[] = {{solid, KXTRUE, "opaque pixels"}, {partly, KXFALSE, "one of alpha 254"}, {masked, KXFALSE, "opaque file, see-through effect"}};
    for (const auto &c : cases) {
        ASSERT_NE(nullptr, manager.GetTextureReady(c.h)) << c.name;
        EXPECT_EQ(c.opaque, manager.GetTexture(c.h)->IsOpaque()) << c.name;
    }
    // This unit answered KXTRUE in the loop, so KXFALSE here shows that the answer of the earlier
    // upload is not kept.
    manager.SetTextureFileData(solid, KxTextureManager::FORMAT_RAWRGBA, 2, 1, 8, oneSeeThrough);
    EXPECT_EQ(KXFALSE, manager.GetTexture(solid)->IsOpaque());  // new data, no upload yet
}

TEST_F(TextureManagerTest, TheTopRowOfThePictureIsTheLastTextureRow)
{
    // Red comes first in memory and so is the top row. GL counts rows from the bottom, so blue is
    // expected in texture row 0.
    const unsigned char redOverBlue[8] = {255, 0, 0, 255, 0, 0, 255, 255};
    const Handle h = manager.AddTexture("rows", KxTextureManager::FORMAT_RAWRGBA, 1, 2, 8, redOverBlue);
    const TextureImage image = ReadTexture(TexId(manager.GetTextureReady(h)));
    ASSERT_EQ(2, image.height);
    EXPECT_EQ((std::vector<int>{0, 0, 255, 255}), Texel(image, 0, 0));
    EXPECT_EQ((std::vector<int>{255, 0, 0, 255}), Texel(image, 0, 1));
}

TEST_F(TextureManagerTest, APowerOfTwoUploadHoldsThePictureAtTheOrigin)
{
    // The bytes run from 10 to 69, all different and none 0, so a misplaced texel or a padding
    // texel can't pass for another.
    std::vector<unsigned char> picture(3 * 5 * 4);
    for (size_t i = 0; i < picture.size(); ++i) {
        picture[i] = (unsigned char)(10 + i);
    }
    manager.SetTextureGenerationOption(KxTextureManager::TEXGEN_POWER_OF_TWO);
    const Handle odd = AddPng(manager, "odd", 3, 5, picture);
    const Unit *unit = manager.GetTextureReady(odd);
    ASSERT_NE(nullptr, unit);
    EXPECT_EQ(4, unit->GetUpscaledWidth());
    EXPECT_EQ(8, unit->GetUpscaledHeight());
    // The picture's far corner lies at 3/4 and 5/8 of the enlarged texture. Both are exact in
    // binary, so plain equality works.
    const KxVec2 corner = unit->ScaleTexCoord(1.0, 1.0);
    EXPECT_EQ(0.75, corner.x);
    EXPECT_EQ(0.625, corner.y);
    const TextureImage image = ReadTexture(TexId(unit));
    ASSERT_EQ(4, image.width);
    ASSERT_EQ(8, image.height);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 4; ++x) {
            // Texture row 0 shows picture row 4, the bottom one, and texture row 4 shows row 0.
            // Rows 5 to 7 give a negative number and must be zero padding, as must column 3. For x
            // = 1, y = 3 the row is 1, so the expected bytes start at index (1 * 3 + 1) * 4 = 16.
            const int row = 4 - y;  // picture row shown by texture row y, top row first
            std::vector<int> expected(4, 0);
            if (x < 3 && 0 <= row) {
                expected.assign(picture.begin() + (row * 3 + x) * 4, picture.begin() + (row * 3 + x) * 4 + 4);
            }
            EXPECT_EQ(expected, Texel(image, x, y)) << x << " " << y;
        }
    }

    // Sides that are already powers of two are not enlarged, so coordinates pass through unscaled.
    const Handle even = AddPng(manager, "even", 4, 8, std::vector<unsigned char>(4 * 8 * 4, 7));
    const Unit *evenUnit = manager.GetTextureReady(even);
    EXPECT_EQ(4, ReadTexture(TexId(evenUnit)).width);
    EXPECT_EQ(1.0, evenUnit->ScaleTexCoord(1.0, 1.0).x);
    EXPECT_EQ(1.0, evenUnit->ScaleTexCoord(1.0, 1.0).y);
}

TEST_F(TextureManagerTest, BindLeavesTextureUnitZeroActive)
{
    const unsigned char white[4] = {255, 255, 255, 255};
    const Handle h = manager.AddTexture("white", KxTextureManager::FORMAT_RAWRGBA, 1, 1, 4, white);
    const Unit *unit = manager.GetTexture(h);
    EXPECT_EQ(KXOK, unit->Bind(3));  // made here
    EXPECT_EQ(KXTRUE, manager.IsReady(h));
    EXPECT_EQ((GLint)TexId(unit), BoundTexture(3));
    EXPECT_EQ(0, ActiveTextureUnit());
    GLint filter = 0;
    // Parameters are read from the texture bound to the active unit, so unit 3 must be selected
    // first. GL's default minifying filter is a mipmap one, so GL_NEAREST shows that the filter
    // was set.
    glActiveTexture(GL_TEXTURE3);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    EXPECT_EQ(GL_NEAREST, filter);

    glActiveTexture(GL_TEXTURE2);
    EXPECT_EQ(KXOK, unit->Bind(10));  // on whichever unit was active
    EXPECT_EQ((GLint)TexId(unit), BoundTexture(2));
    EXPECT_EQ(0, ActiveTextureUnit());

    // Unlike Bind, Unbind leaves the unit it cleared active. With 12 it clears the unit already
    // active, here 2, and stays on it.
    manager.Unbind(3);
    EXPECT_EQ(3, ActiveTextureUnit());
    EXPECT_EQ(0, BoundTexture(3));
    glActiveTexture(GL_TEXTURE2);
    manager.Unbind(12);
    EXPECT_EQ(0, BoundTexture(2));
    EXPECT_EQ(2, ActiveTextureUnit());

    const unsigned char notPng[4] = {1, 2, 3, 4};
    const Handle bad = manager.AddTexture("bad", KxTextureManager::FORMAT_PNG, 0, 0, 4, notPng);
    KxRecordingOutput output;                           // the decoder's own lines
    EXPECT_EQ(KXOK, manager.GetTexture(bad)->Bind(0));  // an empty texture object, not tried again
    // Ready means that a GL object exists, not that it holds a picture; IsBitmapLoaded tells the
    // two apart.
    EXPECT_EQ(KXTRUE, manager.IsReady(bad));
    EXPECT_EQ(KXFALSE, manager.GetTexture(bad)->IsBitmapLoaded());
}

TEST_F(TextureManagerTest, ARenderTargetIsACompleteDepthFrameBuffer)
{
    const Handle h = manager.AddShadowMapTexture("ShadowMap0", KxTextureManager::FORMAT_RAWZ, 64, 32);
    // Recording must start before the unit is made, because the line checked below is printed
    // during that call.
    KxRecordingOutput output;
    const Unit *unit = manager.GetTextureReady(h);
    ASSERT_NE(nullptr, unit);
    const GLuint frameBuffer = unit->GetActualTexture()->frameBufferId;
    EXPECT_NE(0u, frameBuffer);
    EXPECT_EQ("Frame Buffer  " + std::to_string(frameBuffer) + "  Texture Id " + std::to_string(TexId(unit)) + "\n", output.Take());
    EXPECT_EQ(0, BoundFrameBuffer());

    EXPECT_EQ(KXOK, unit->BindFrameBuffer());
    EXPECT_EQ((GLint)frameBuffer, BoundFrameBuffer());
    EXPECT_EQ((GLenum)GL_FRAMEBUFFER_COMPLETE, glCheckFramebufferStatus(GL_FRAMEBUFFER));
    glViewport(0, 0, 64, 32);
    // 0.25 differs from GL's default clear depth of 1.0, so finding it in the texture proves that
    // the clear reached it through the frame buffer. The default is put back because the context
    // outlives this test.
    glClearDepth(0.25);
    glClear(GL_DEPTH_BUFFER_BIT);
    glClearDepth(1.0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    // Filled with -1, outside the depth range, so a read that writes nothing fails the checks. The
    // tolerance allows for rounding in the stored depth.
    std::vector<float> depth(64 * 32, -1.0f);
    glBindTexture(GL_TEXTURE_2D, TexId(unit));
    glGetTexImage(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_NEAR(0.25f, depth[0], 1e-6);
    EXPECT_NEAR(0.25f, depth[64 * 32 - 1], 1e-6);

    // A width of 0 asks for the widest texture the context allows. GetSize still reports the 0
    // that was asked for, not the real width.
    const Handle wide = manager.AddShadowMapTexture("wide", KxTextureManager::FORMAT_RAWZ, 0, 4);
    const Unit *wideUnit = manager.GetTextureReady(wide);
    GLint maxSize = 0, width = 0, height = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    glBindTexture(GL_TEXTURE_2D, TexId(wideUnit));
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(maxSize, width);
    EXPECT_EQ(4, height);
    EXPECT_EQ((std::pair<int, int>(0, 4)), wideUnit->GetSize());
}

// A depth texture larger than the context allows has no image: its frame buffer is not
// complete, which is reported and answered KXERR, and the unit is not ready (nothing to draw
// a shadow into), so a shadow map asked for again fails again.
TEST_F(TextureManagerTest, AnIncompleteFrameBufferIsReported)
{
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    const Handle h = manager.AddShadowMapTexture("too wide", KxTextureManager::FORMAT_RAWZ, maxSize + 1, 4);
    const Unit *unit = manager.GetTexture(h);
    KxRecordingOutput output;
    EXPECT_EQ(KXERR, unit->MakeActualTexture());
    // GL can hold several error flags and returns one a call, so they are drained in a loop.
    // Otherwise the errors of the oversized request would show up in a later check.
    while (glGetError() != GL_NO_ERROR) {
    }
    const std::string printed = output.Take();
    EXPECT_NE(std::string::npos, printed.find("\nGL_FRAMEBUFFER_INCOMPLETE_")) << printed;
    // The message is 32 characters long with its newline, so this requires it to be the last thing
    // printed.
    EXPECT_EQ(printed.size() - 32, printed.rfind("Cannot generate a frame buffer.\n")) << printed;
    EXPECT_EQ(nullptr, unit->GetActualTexture());
    EXPECT_EQ(KXFALSE, manager.IsReady(h));
    EXPECT_EQ(0, BoundFrameBuffer()) << "the deleted frame buffer is bound no more";
    EXPECT_EQ(nullptr, manager.GetTextureReady(h));
    while (glGetError() != GL_NO_ERROR) {
    }
}

// After a lost context the old names belong to no one: forgetting them must not delete
// them (in the new context they could be new objects), and every unit makes new ones.
TEST_F(TextureManagerTest, AfterALostContextEveryUnitIsMadeAgainWithoutDeletions)
{
    const unsigned char white[4] = {255, 255, 255, 255};
    const Handle picture = manager.AddTexture("white", KxTextureManager::FORMAT_RAWRGBA, 1, 1, 4, white);
    const Handle frozen = manager.AddTexture("frozen", KxTextureManager::FORMAT_RAWRGBA, 1, 1, 4, white);
    const Handle target = manager.AddShadowMapTexture("ShadowMap1", KxTextureManager::FORMAT_RAWZ, 16, 16);
    KxRecordingOutput output;
    std::vector<GLuint> before, frameBuffers;
    for (Handle h : {picture, frozen, target}) {
        const Unit *unit = manager.GetTextureReady(h);
        ASSERT_NE(nullptr, unit);
        before.push_back(TexId(unit));
        frameBuffers.push_back(unit->GetActualTexture()->frameBufferId);
    }
    // The context is not really lost, so the old names can still be looked up afterwards. One unit
    // is frozen across the call to show that freezing does not let it keep its old name.
    manager.FreezeTexture(frozen);
    manager.ContextLost();
    manager.MeltTexture(frozen);
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(GL_TRUE, glIsTexture(before[i])) << i;
    }
    EXPECT_EQ(GL_TRUE, glIsFramebuffer(frameBuffers[2]));
    for (Handle h : {picture, frozen, target}) {
        EXPECT_EQ(KXFALSE, manager.IsReady(h));
        const Unit *unit = manager.GetTextureReady(h);
        ASSERT_NE(nullptr, unit);
        // The old textures still exist, so GL can't reuse their names, and an equal name would
        // mean that a unit had kept its old one.
        for (GLuint old : before) {
            EXPECT_NE(old, TexId(unit));
        }
    }
    EXPECT_EQ((std::vector<int>{255, 255, 255, 255}), Texel(ReadTexture(TexId(manager.GetTexture(picture))), 0, 0));
    EXPECT_EQ(KXOK, manager.GetTexture(target)->BindFrameBuffer());
    EXPECT_EQ((GLenum)GL_FRAMEBUFFER_COMPLETE, glCheckFramebufferStatus(GL_FRAMEBUFFER));
    // The manager has forgotten these names, so the test must delete them itself. Only the third
    // unit, the shadow map, has its frame buffer deleted here.
    glDeleteTextures((GLsizei)before.size(), before.data());
    glDeleteFramebuffers(1, &frameBuffers[2]);
}

// At namespace scope because the lambdas below become plain function pointers and so can't capture
// a local.
const unsigned char whitePixel[4] = {255, 255, 255, 255};

TEST_F(TextureManagerTest, ChangesOfWhatATextureShowsDeleteIt)
{
    const unsigned char *white = whitePixel;
    const Handle h = manager.AddTexture("white", KxTextureManager::FORMAT_RAWRGBA, 1, 1, 4, white);
    // The rows run in order on one handle, each starting from the settings the rows before it
    // left. The "same" rows hold only while their values match the current setting, so they come
    // before the "other" rows that change it.
    struct Change {
        const char *name;
        void (*apply)(KxTextureManager &, Handle);
        bool deletes;
    } changes[] = {
        {"same filter", [](KxTextureManager &m, Handle t) { m.SetTextureFilterType(t, Unit::FILTER_NEAREST); }, false},
        {"other filter", [](KxTextureManager &m, Handle t) { m.SetTextureFilterType(t, Unit::FILTER_LINEAR); }, true},
        {"same noise", [](KxTextureManager &m, Handle t) { m.SetRandomNoiseLevel(t, 0.05); }, false},
        {"other noise", [](KxTextureManager &m, Handle t) { m.SetRandomNoiseLevel(t, 0.5); }, true},
        {"file name", [](KxTextureManager &m, Handle t) { m.SetTextureFileName(t, L"w.png"); }, false},
        {"new data", [](KxTextureManager &m, Handle t) { m.SetTextureFileData(t, KxTextureManager::FORMAT_RAWRGBA, 1, 1, 4, whitePixel); }, true},
        {"refused data", [](KxTextureManager &m, Handle t) { m.SetTextureFileData(t, KxTextureManager::FORMAT_RAWZ, 1, 1, 4, whitePixel); }, true},
    };
    for (const Change &c : changes) {
        const GLuint made = TexId(manager.GetTextureReady(h));
        ASSERT_NE(0u, made) << c.name;
        c.apply(manager, h);
        // Checked right after the change, before the next round's GetTextureReady makes a texture
        // again, perhaps under the same name.
        EXPECT_EQ(c.deletes ? KXFALSE : KXTRUE, manager.IsReady(h)) << c.name;
        EXPECT_EQ(c.deletes ? GL_FALSE : GL_TRUE, glIsTexture(made)) << c.name;
    }
    const GLuint made = TexId(manager.GetTextureReady(h));
    // Deleting the handle frees the GL texture at once, without waiting for CleanUp.
    manager.Delete(h);
    EXPECT_EQ(GL_FALSE, glIsTexture(made));
}

}  // namespace
