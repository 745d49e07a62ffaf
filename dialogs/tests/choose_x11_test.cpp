// The plain list chooser drawn under the software renderer as the server's operator sees it:
// the second page with its cursor, the page rows, the key hints, a search that matched
// nothing and the two text buttons.
#include "platform/tests/x11_support.h"

#include "dialogs/wzchoose.h"
#include "gui/tests/gui_support.h"
#include "render/tests/render_support.h"

namespace {

const char *const chooseTitle = "List chooser test";
const int chooseWidth = 640, chooseHeight = 360;
// Text edges may fall one step either way between software renderers.
const int chooseTolerance = 8;

class ChooseX11Test : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenTestWindowWithFonts(chooseTitle, 16); }
    static void TearDownTestSuite() { CloseTestWindowWithFonts(); }
};

TEST_F(ChooseX11Test, TheSecondPageShowsItsCursorPageRowsHintsSearchAndButtons)
{
    FakeGuiInput input;  // the caret of an even second: "|"
    FakeGuiInput::now = 2000;
    WzChoose choose(4);
    for (const char *text : {"000 alice ADDR=10.0.0.1", "001 bob ADDR=10.0.0.2", "002 carol ADDR=10.0.0.3", "003 dave ADDR=10.0.0.4", "004 erin ADDR=10.0.0.5",
                             "005 frank ADDR=10.0.0.6", "006 grace ADDR=10.0.0.7", "007 heidi ADDR=10.0.0.8", "008 ivan ADDR=10.0.0.9"}) {
        choose.AddChoice(text);
    }
    choose.SetCanCancel(KXTRUE);
    choose.cursor = 5;
    choose.searchMode = 1;
    for (const char c : std::string("zz")) {
        choose.KeyIn(0, c);  // matches nothing: the entries stay, "(No Match)"
    }
    choose.cursor = 5;
    choose.ProcessMouse(32, 32, KXFALSE, KXFALSE, KXFALSE, 40, 32 + 16 * 2 + 8);  // over the entry of row 3
    ClearDrawing(0.25f, 0.25f, 0.25f, 1.0f);
    choose.Draw(32, 32);
    EXPECT_EQ(1, choose.okShown);
    EXPECT_TRUE(MatchesReferenceIn(ReadDrawnPixels(0, 0, chooseWidth, chooseHeight), KX_TEST_DATA_DIR, "list_chooser", chooseTolerance));
}

}  // namespace
