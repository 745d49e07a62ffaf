#include "platform/tests/x11_support.h"

#include <unistd.h>

#include "base/tests/kxrecordingoutput.h"
#include "platform/wzwindow.h"
#include "program/wzlazywindowapplication.h"
#include "render/kxglslsharedrenderer.h"
#include "render/wzcommontexture.h"
#include "render/wzopengl.h"

namespace {

// After a lost context the application starts the graphics context again and makes the
// common textures forget their GPU side, so that their next load makes them anew.
TEST(WzLazyWindowApplication, ContextLostAndRecreatedStartsTheGraphicsAgain)
{
    ASSERT_EQ(0, chdir(KX_SOURCE_DIR "/runtime"));  // the program directory: misc/
    OpenTestWindow("Context loss test");
    KxRecordingOutput quiet;
    WzInitializeOpenGL();
    WzCommonTexture *common = WzCommonTexture::GetCommonTexture();
    common->LoadGroundTileTexture();
    const WzCommonTexture::Handle tile = common->GetGroundTileTextureHd();
    ASSERT_FALSE(tile.IsNull());
    ASSERT_EQ(KXTRUE, common->GetTextureManager().IsReady(tile));

    WzLazyWindowApplication application;
    application.ContextLostAndRecreated();
    EXPECT_NE(nullptr, KxGLSLSharedPlain2DRenderer());
    EXPECT_EQ(KXFALSE, common->GetTextureManager().IsReady(tile));  // forgotten, not deleted through the lost context
    EXPECT_TRUE(tile == common->GetGroundTileTextureHd());
    common->LoadGroundTileTexture();
    EXPECT_EQ(KXTRUE, common->GetTextureManager().IsReady(tile));

    WzUninitializeOpenGL();
    WzCloseWindow();
}

}  // namespace
