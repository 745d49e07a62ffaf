#include "platform/tests/x11_support.h"

#include "gui/tests/gui_support.h"
#include "gui/wzguimessagebox.h"
#include "gui/wzguistatic.h"
#include "render/kxglslsharedrenderer.h"
#include "render/tests/render_support.h"

namespace {

const char *const boxTitle = "GUI message box test";
const int boxWindowWidth = 960, boxWindowHeight = 720;  // the program's default window
const int boxTolerance = 8;                             // text edges may fall one step either way between software renderers

class MessageBoxX11Test : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenTestWindowWithSharedRenderers(boxTitle); }
    static void TearDownTestSuite() { CloseTestWindowWithSharedRenderers(); }
    void SetUp() override
    {
        ASSERT_NE(nullptr, KxGLSLSharedPlain2DRenderer());
        UseGuiScheme(0);
    }
};

// A message longer than the window is wide, with a file name and underscores in it: the box
// is wrapped to the window, its text whole and above its buttons.
TEST_F(MessageBoxX11Test, ALongMessageIsWrappedInsideTheWindowAboveTheButtons)
{
    WzGuiMessageBoxDialog box;
    box.Make(L"Error!",
             L"The flight could not be saved because the directory /home/pilot/flights/long_directory_name_for_the_test does not exist "
             L"or cannot be written. Choose another directory and try again.",
             L"OK", L"Cancel", 1, 0, KXTRUE);
    ASSERT_LE(box.GetLeftX() + box.GetWidth(), boxWindowWidth);
    ASSERT_LE(box.GetTopY() + box.GetHeight(), boxWindowHeight);
    const WzGuiStatic *message = box.GetMessageItem();
    ASSERT_NE(nullptr, message);
    EXPECT_LE(message->GetY0() + message->GetHeight(), box.GetOkButton()->GetY0());

    ClearDrawing(0.0f, 0.0f, 0.0f, 1.0f);
    UseWindowPixelDrawing();
    box.Show(nullptr);
    const int bottom = box.GetTopY() + box.GetHeight();
    EXPECT_TRUE(MatchesReferenceIn(ReadDrawnPixels(box.GetLeftX(), boxWindowHeight - bottom, box.GetWidth(), box.GetHeight()), KX_TEST_DATA_DIR,
                                   "messagebox_wrapped", boxTolerance));
}

}  // namespace
