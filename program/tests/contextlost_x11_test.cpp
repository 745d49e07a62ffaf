#include "platform/tests/x11_support.h"

#include <unistd.h>

#include "base/tests/kxrecordingoutput.h"
#include "platform/wzwindow.h"
#include "program/wzlazywindowapplication.h"
#include "render/kxglslsharedrenderer.h"
#include "render/wzcommontexture.h"
#include "render/wzopengl.h"
#include "scenery/kxscenery.h"

namespace {

// After a lost context the application starts the graphics context again and makes the
// common textures and the scenery drawing caches forget their GPU side, so that their next
// load or draw makes them anew.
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

    KxScenery field;
    KxSceneryElevationGrid &grid = field.CreateElevationGrid()->value;
    grid.evg.Create(1, 1, 10.0, 10.0, KxWhite());
    grid.evg.MakeCache(1.0, KXFALSE);
    const GLuint terrainBuffer = grid.evg.GetCache()->terrain.vboId;

    WzLazyWindowApplication application;
    application.ContextLostAndRecreated();
    EXPECT_EQ(KXTRUE, grid.evg.GetCache()->terrain.HasLostBuffer());  // made again at the grid's next draw
    EXPECT_EQ(terrainBuffer, grid.evg.GetCache()->terrain.vboId);
    EXPECT_NE(nullptr, KxGLSLSharedPlain2DRenderer());
    EXPECT_EQ(KXFALSE, common->GetTextureManager().IsReady(tile));  // forgotten, not deleted through the lost context
    EXPECT_TRUE(tile == common->GetGroundTileTextureHd());
    common->LoadGroundTileTexture();
    EXPECT_EQ(KXTRUE, common->GetTextureManager().IsReady(tile));

    WzUninitializeOpenGL();
    WzCloseWindow();
}

}  // namespace
