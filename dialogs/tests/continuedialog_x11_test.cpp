// The end-of-flight question drawn under the software renderer as the simulation draws it
// over the stopped flight: at the window's top left, half transparent.
#include "platform/tests/x11_support.h"

#include "dialogs/wzcontinuedialog.h"
#include "gui/tests/gui_support.h"
#include "render/kxglslsharedrenderer.h"
#include "render/tests/render_support.h"

namespace {

const char *const continueTitle = "Continue dialog test";
const int continueWidth = 800, continueHeight = 200;
// Text edges may fall one step either way between software renderers.
const int continueTolerance = 8;

class ContinueDialogX11Test : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenTestWindowWithSharedRenderers(continueTitle); }
    static void TearDownTestSuite() { CloseTestWindowWithSharedRenderers(); }
    void SetUp() override
    {
        ASSERT_NE(nullptr, KxGLSLSharedPlain2DRenderer());
        UseGuiScheme(0);
    }
};

TEST_F(ContinueDialogX11Test, TheQuestionShowsTheClockTheStateAndBothAnswersOverTheFlight)
{
    WzContinueDialog dlg;
    dlg.MakeDialog(nullptr);  // "TIME: 0.00", "PLAYER STATE: " alone
    ASSERT_LE(dlg.GetLeftX() + dlg.GetWidth(), continueWidth);
    ASSERT_LE(dlg.GetTopY() + dlg.GetHeight(), continueHeight);
    ClearDrawing(0.25f, 0.25f, 0.25f, 1.0f);
    UseWindowPixelDrawing();
    dlg.Show(nullptr);
    EXPECT_TRUE(MatchesReferenceIn(ReadDrawnPixels(0, 0, continueWidth, continueHeight), KX_TEST_DATA_DIR, "continue_dialog", continueTolerance));
    // Half transparent: the grey of the stopped flight shows through, and is untouched outside.
    const Rgba inside = DrawnPixel(dlg.GetWidth() - 3, continueHeight - 1 - dlg.GetHeight() / 2);
    EXPECT_FALSE(PixelNear(inside, Rgba{64, 64, 64, 255}, 2));
    EXPECT_TRUE(PixelNear(DrawnPixel(continueWidth - 2, 1), Rgba{64, 64, 64, 255}, 2));
}

}  // namespace
