// The air-combat dialog at the program's default window size with the skill list of its
// last enemy open: the list, whose face lies in the dialog's right-hand column near the
// window's right edge, is pushed left so that the whole of it lies inside the window, and a
// click on one of its entries chooses that entry.
#include "platform/tests/x11_support.h"

#include <algorithm>
#include <string>

#include "app/shared/wzfilename.h"
#include "app/wzflightconfig.h"
#include "base/tests/kxrecordingoutput.h"
#include "dialogs/tests/dialogs_support.h"
#include "gui/tests/gui_support.h"
#include "gui/wzguidroplist.h"
#include "menu/wzguiaircombatdialog.h"
#include "render/kxglslsharedrenderer.h"
#include "render/tests/render_support.h"

namespace {

const char *const dropListTitle = "Air combat drop list test";
const int dropListWidth = 960, dropListHeight = 720;  // the program's default window
const int dropListTolerance = 8;                      // edges of text may fall one step either way between software renderers
const int dropListBorder = 4;                         // pixels around the open list in the picture, as far as the window goes

class AirCombatDropListX11Test : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenTestWindowWithSharedRenderers(dropListTitle); }
    static void TearDownTestSuite() { CloseTestWindowWithSharedRenderers(); }
    void SetUp() override
    {
        WzTestFreshConfigFile(WzGetOptionFile);
        ASSERT_NE(nullptr, KxGLSLSharedPlain2DRenderer());
        UseGuiScheme(0);
        WzFlightConfig cfg;
        cfg.defField.Set("AOMORI");
        cfg.defAirplane.Set("F-16_FIGHTING_FALCON");
        KxRecordingOutput quiet;
        dlg.Make(&sample.World());
        dlg.Initialize(&sample.World(), cfg);
    }
    void Click(int x, int y)
    {
        dlg.SetMouseState(KXTRUE, KXFALSE, KXFALSE, x, y);
        dlg.SetMouseState(KXFALSE, KXFALSE, KXFALSE, x, y);
    }

    SampleCatalogue sample;  // the working directory is runtime/ meanwhile
    WzGuiAirCombatDialog dlg;
};

TEST_F(AirCombatDropListX11Test, ARightColumnSkillListOpensWhollyInsideTheWindow)
{
    WzGuiDropList *const skill = dlg.enemyLevelList[WzGuiAirCombatDialog::numEnemy - 1];
    ASSERT_NE(nullptr, skill);
    const WzGuiListBox &list = skill->GetListBox();
    const int listWid = list.GetWidth(), listHei = list.GetHeight();
    ASSERT_GT(skill->GetX0() + listWid, dropListWidth) << "hung below its face, the list would pass the window's right edge";

    Click(skill->GetX0() + skill->GetWidth() / 2, skill->GetY0() + skill->GetHeight() / 2);
    ASSERT_EQ(KXTRUE, skill->IsOpen());
    EXPECT_EQ(dropListWidth, list.GetX0() + list.GetWidth());
    EXPECT_EQ(skill->GetY0() + skill->GetHeight(), list.GetY0());
    EXPECT_EQ(listWid, list.GetWidth());
    EXPECT_EQ(listHei, list.GetHeight());
    ASSERT_LE(list.GetY0() + list.GetHeight(), dropListHeight);

    ClearDrawing(0.0f, 0.0f, 0.0f, 1.0f);
    UseWindowPixelDrawing();
    dlg.Show(nullptr);
    // The open list with its frame, and the dialog around it as far as the window goes.
    const int left = list.GetX0() - dropListBorder, top = list.GetY0() - dropListBorder;
    const int right = std::min(dropListWidth, list.GetX0() + list.GetWidth() + dropListBorder);
    const int bottom = std::min(dropListHeight, list.GetY0() + list.GetHeight() + dropListBorder);
    EXPECT_TRUE(MatchesReferenceIn(ReadDrawnPixels(left, dropListHeight - bottom, right - left, bottom - top), KX_TEST_DATA_DIR, "aircombat_droplist",
                                   dropListTolerance));

    // DEADLY, the fourth entry, where it is drawn: left of the face, so only the pushed list is there.
    const int entryHei = list.GetTotalHeight() / skill->GetNumChoice();
    const int x = list.GetX0() + 10, y = list.GetY0() + 1 + 3 * entryHei + entryHei / 2;
    ASSERT_LT(x, skill->GetX0());
    Click(x, y);
    EXPECT_EQ(KXFALSE, skill->IsOpen());
    EXPECT_EQ("DEADLY", std::string(skill->GetSelectedString().Txt()));
}

}  // namespace
