/*
 * Draws a WzField into a 64 by 64 pixel OpenGL window and checks the pixels, the texture pointers
 * handed to KxScenery and a reference picture. The window and the shared renderers are opened once
 * for the suite, while SetUp resets the matrices, the static KxScenery handles and the picture
 * before each test. TearDown turns a leftover OpenGL error into a failure of the test that caused
 * it.
 */
#include "platform/tests/x11_support.h"

#include <unistd.h>

#include "base/kxconstants.h"
#include "base/tests/kxrecordingoutput.h"
#include "render/kxglslsharedrenderer.h"
#include "render/tests/render_support.h"
#include "render/wzcommontexture.h"
#include "scenery/tests/drawing_support.h"
#include "scenery/tests/scenery_support.h"
#include "world/wzfield.h"

namespace {

const char *const title = "Field drawing test";
const int size = 64;
const KxVec3 eye(0.0, 30.0, -20.0);

class FieldDrawingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_EQ(0, chdir(KX_SOURCE_DIR "/runtime"));  // the program directory: misc/
        OpenTestWindowWithSharedRenderers(title);
    }
    static void TearDownTestSuite()
    {
        // The textures go while the window's OpenGL context still exists; after the next line
        // there would be no context left to delete them in.
        WzCommonTexture::GetCommonTexture()->GetTextureManager().CleanUp();
        CloseTestWindowWithSharedRenderers();
    }
    void SetUp() override
    {
        SetUpPerspectiveSharedRenderers();
        SetUpMatrix::SetDirect(KxMatrix4x4());
        // These are statics that survive from test to test, so without the reset a handle left by
        // an earlier test could pass for one set by DrawVisual.
        KxScenery::commonTexManPtr = nullptr;
        KxScenery::commonGroundTexHd = KxTextureManager::Handle();
        glEnable(GL_DEPTH_TEST);
        ClearDrawing(0, 0, 0, 1);
    }
    void TearDown() override { EXPECT_EQ(GL_NO_ERROR, glGetError()); }
};

TEST_F(FieldDrawingTest, DrawingHandsTheCommonTexturesOverEvenWithoutAScenery)
{
    WzField field;
    field.DrawVisual(LookAt(eye, KxOrigin()), TestPerspective(), KXFALSE);
    WzCommonTexture *common = WzCommonTexture::GetCommonTexture();
    EXPECT_EQ(&common->GetTextureManager(), KxScenery::commonTexManPtr);
    ASSERT_FALSE(common->GetGroundTileTextureHd().IsNull());
    EXPECT_TRUE(common->GetGroundTileTextureHd() == KxScenery::commonGroundTexHd);
    EXPECT_TRUE(common->GetRunwayLightTextureHd() == KxScenery::commonRunwayLightTexHd);
    EXPECT_EQ(KXTRUE, KxScenery::IsGroundTextureReady());
    EXPECT_EQ(0, CountLitPixels(size, size));
}

TEST_F(FieldDrawingTest, FieldIsDrawnAtItsPlacementWithTheGroundTile)
{
    KxScenery scn;
    KxSceneryElevationGrid &grid = AddFlatGrid(scn, 2, 2, 2.0, 0.0);  // 4 m square from the scenery's origin
    for (KxElevationGridNode &n : grid.evg.nodes) {
        n.color[0] = n.color[1] = Rgb(200, 60, 60);
    }
    // The box has to be computed after the grid is added, since it depends on the nodes.
    scn.RecomputeBoundingBox();
    WzField field;
    field.SetField(&scn);
    field.SetPosition(KxVec3(4.0, 0.0, 0.0));
    field.SetAttitude(KxAtt3(M_PI / 2, 0.0, 0.0));  // the grid's +x turns onto the field's +z
    KxRecordingOutput quiet;
    field.DrawVisual(LookAt(eye, KxOrigin()), TestPerspective(), KXFALSE);
    // Drawing writes the field's placement into the scenery object itself. The field holds a
    // pointer to scn, which is declared first and so outlives it.
    EXPECT_EQ(4.0, scn.pos.x);
    EXPECT_EQ(M_PI / 2, scn.att.h());

    int x, y;
    KxVec3 inside;
    // The grid's centre (2, 0, 2) is turned by the heading to (-2, 0, 2) and then moved by 4 m to
    // (2, 0, 2).
    KxVisual::MakePlacement(field.GetPosition(), field.GetAttitude()).Mul(inside, KxVec3(2.0, 0.0, 2.0), 1.0);
    FieldPointPixel(x, y, LookAt(eye, KxOrigin()), inside, size);
    const Rgba drawn = DrawnPixel(x, y);
    EXPECT_GT(drawn.r, 100);
    EXPECT_LT(drawn.g, drawn.r);
    FieldPointPixel(x, y, LookAt(eye, KxOrigin()), KxVec3(-2.0, 0.0, 2.0), size);  // where the unplaced grid would lie
    EXPECT_TRUE(PixelNear(DrawnPixel(x, y), Rgba{0, 0, 0, 255}, 0));
    EXPECT_TRUE(MatchesReferenceIn(ReadDrawnPixels(0, 0, size, size), KX_TEST_DATA_DIR, "field_placed", 8));

    // The viewer form: a viewer at the eye facing the origin sees the same picture.
    KxAtt3 att;
    ASSERT_EQ(KXOK, att.SetForwardVector(KxVec3(0, 0, 0) - eye));
    const KxMatrix4x4 view = WzField::ViewMatrix(eye, att), expected = LookAt(eye, KxOrigin());
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(expected.GetArray()[i], view.GetArray()[i], 1e-9) << i;
    }
    ClearDrawing(0, 0, 0, 1);
    field.DrawVisual(eye, att, TestPerspective(), KXFALSE);
    EXPECT_TRUE(MatchesReferenceIn(ReadDrawnPixels(0, 0, size, size), KX_TEST_DATA_DIR, "field_placed", 8));
}

}  // namespace
