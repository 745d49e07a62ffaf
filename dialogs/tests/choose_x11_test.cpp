// The list chooser drawn under the software renderer: as the server's operator sees it, the
// second page with its cursor, the page rows, the key hints, a search that matched nothing
// and the two text buttons; in aircraft mode, the loading lines with the smoke colour and
// the category switches beside the list; listing fields, the highlighted one from above.
#include "platform/tests/x11_support.h"

#include "dialogs/tests/dialogs_support.h"
#include "dialogs/wzchoose.h"
#include "gui/tests/gui_support.h"
#include "gui/wzguiobject.h"
#include "platform/wzkeycode.h"
#include "platform/wztimer.h"
#include "render/tests/render_support.h"
#include "scenery/kxscenery.h"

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

const char *const chooseAircraftTitle = "List chooser aircraft test";
const int chooseAircraftWidth = 800, chooseAircraftHeight = 360;

class ChooseAircraftX11Test : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenTestWindowWithFonts(chooseAircraftTitle, 16); }
    static void TearDownTestSuite() { CloseTestWindowWithFonts(); }
};

TEST_F(ChooseAircraftX11Test, TheLoadingLinesAndCategoriesStandBesideTheList)
{
    FakeGuiInput input;
    ChooserCatalogue catalogue;
    WzChoose choose(4);
    choose.MakeAirplaneList(&catalogue.World());
    choose.KeyIn(WZKEY_F7, 0);   // heavy bombers hidden: their switch shows a blank
    choose.KeyIn(WZKEY_A, 'a');  // three short-range missiles
    choose.KeyIn(WZKEY_I, 'i');  // 80 percent of fuel
    choose.smokeColor.SetIntRGB(255, 128, 0);
    choose.allowAgm = 0;  // its line turns red
    const int x = 32, y = 24;
    choose.ProcessMouse(x, y, KXFALSE, KXFALSE, KXFALSE, x + 300, y + 176 + 16 * 3 - 4);  // over the fighters' line
    ClearDrawing(0.25f, 0.25f, 0.25f, 1.0f);
    choose.Draw(x, y);
    EXPECT_EQ(3, choose.mouseOverCategory);
    EXPECT_TRUE(
        MatchesReferenceIn(ReadDrawnPixels(0, 0, chooseAircraftWidth, chooseAircraftHeight), KX_TEST_DATA_DIR, "list_chooser_aircraft", chooseTolerance));
}

// The chooser listing the sample fields over its field preview, in the same window; the
// working directory is runtime/ while the sample catalogue lives.
class ChooseFieldX11Test : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenTestWindowWithFonts(chooseAircraftTitle, 16); }
    static void TearDownTestSuite() { CloseTestWindowWithFonts(); }

    SampleCatalogue sample;
};

// AOMORI highlighted: a cursor that moved just now keeps the preview empty, one that has
// rested reads the field, which is drawn from above right of the grey quarter of the list.
TEST_F(ChooseFieldX11Test, TheRestedHighlightedFieldIsDrawnFromAboveBesideTheList)
{
    WzChoose choose(4);
    for (int i = 0; sample.World().GetFieldTemplateName(i) != nullptr; ++i) {
        choose.AddChoice(sample.World().GetFieldTemplateName(i));
    }
    choose.fieldPreview.reset(new KxScenery);
    choose.KeyIn(WZKEY_END, 0);
    choose.KeyIn(WZKEY_HOME, 0);  // the first field, AOMORI: a move
    ASSERT_STREQ("AOMORI", choose.GetChoice());
    ASSERT_NE(0, choose.lastMoveTime);
    choose.lastMoveTime = WzGuiClock();  // moved just now, however slowly the keys ran
    ClearDrawing(0, 0, 0, 1);
    choose.DrawChosenField(&sample.World());
    EXPECT_STREQ("", choose.fieldPreviewName.Txt()) << "read while the cursor moves";

    const int moved = WzGuiClock();
    while (choose.PreviewReady() != 1 && WzGuiClock() - moved < 60000) {
        WzSleep(50);
    }
    ClearDrawing(0, 0, 0, 1);
    choose.DrawChosenField(&sample.World());
    EXPECT_STREQ("AOMORI", choose.fieldPreviewName.Txt());
    choose.Draw(32, 24);
    // The list and its hints over the grey quarter's edge, the field's terrain beside them.
    EXPECT_TRUE(MatchesReferenceIn(ReadDrawnPixels(150, 190, 320, 160), KX_TEST_DATA_DIR, "list_chooser_field", chooseTolerance));
}

}  // namespace
