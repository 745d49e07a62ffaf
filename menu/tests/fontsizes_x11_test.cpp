// Every font size the Option dialog offers (8 to 32 pixels), in the program's default
// 960x720 window with its own fonts: the menu bar and the dialogs a pilot opens from it are
// laid out inside the window, no item over another.
#include "platform/tests/x11_support.h"

#include <string>
#include <vector>

#include "app/shared/wzfilename.h"
#include "app/wzapplyoption.h"
#include "app/wzflightconfig.h"
#include "app/wzoption.h"
#include "base/tests/kxrecordingoutput.h"
#include "dialogs/tests/dialogs_support.h"
#include "dialogs/wzguiconfigdialog.h"
#include "dialogs/wzguikeyassigndialogclass.h"
#include "gui/tests/gui_support.h"
#include "gui/wzguilistbox.h"
#include "gui/wzguipopupmenu.h"
#include "gui/wzguitabcontrol.h"
#include "menu/tests/menuscreen_support.h"
#include "menu/wzguiaircombatdialog.h"
#include "menu/wzguimaincanvas.h"
#include "platform/wzkeycode.h"
#include "render/wzfontrenderer.h"
#include "render/tests/render_support.h"

namespace fontsizes {

const char *const title = "Font sizes test";
const int width = 960, height = 720;  // the program's default window
const int fontSizes[] = {8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32};

struct Box {
    int x0, y0, x1, y1;  // right and bottom edges excluded
};

std::string Describe(const Box &b)
{
    return "(" + std::to_string(b.x0) + "," + std::to_string(b.y0) + ")-(" + std::to_string(b.x1) + "," + std::to_string(b.y1) + ")";
}

bool Overlap(const Box &a, const Box &b)
{
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// The boxes lie inside the window and none overlaps another.
::testing::AssertionResult LaidOut(const std::vector<Box> &boxes)
{
    for (size_t i = 0; i < boxes.size(); ++i) {
        const Box &b = boxes[i];
        if (b.x0 < 0 || b.y0 < 0 || width < b.x1 || height < b.y1) {
            return ::testing::AssertionFailure() << "item " << i << " " << Describe(b) << " leaves the window";
        }
        for (size_t j = 0; j < i; ++j) {
            if (Overlap(boxes[j], b)) {
                return ::testing::AssertionFailure() << "item " << j << " " << Describe(boxes[j]) << " and item " << i << " " << Describe(b) << " overlap";
            }
        }
    }
    return ::testing::AssertionSuccess();
}

std::vector<Box> BarItems(const WzGuiPopUpMenu &bar)
{
    std::vector<Box> boxes;
    for (long i = 0; i < bar.GetNumItem(); ++i) {
        const WzGuiPopUpMenuItem *item = bar.GetItem(i);
        boxes.push_back({item->GetX0(), item->GetY0(), item->GetX0() + item->GetWidth(), item->GetY0() + item->GetHeight()});
    }
    return boxes;
}

// The visible items of a dialog; a tab control stands for the items on its page.
std::vector<Box> DialogItems(const WzGuiDialog &dialog)
{
    std::vector<Box> boxes;
    std::vector<Box> tabs;
    for (long i = 0; i < dialog.GetNumItem(); ++i) {
        const WzGuiDialogItem *item = dialog.GetItem(i);
        const Box b = {item->GetX0(), item->GetY0(), item->GetX0() + item->GetWidth(), item->GetY0() + item->GetHeight()};
        if (item->GetItemType() == WZGUIITEMTYPE_TABCONTROL) {
            tabs.push_back(b);
        } else if (item->IsVisible() == KXTRUE) {
            boxes.push_back(b);
        }
    }
    for (const Box &tab : tabs) {
        std::vector<Box> outside;
        for (const Box &b : boxes) {
            if (b.x0 < tab.x0 || b.y0 < tab.y0 || tab.x1 < b.x1 || tab.y1 < b.y1) {
                outside.push_back(b);
            }
        }
        outside.push_back(tab);
        boxes = outside;
    }
    return boxes;
}

class FontSizesX11Test : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        OpenTestWindowWithFonts(title, 12);
        keptAscii = WzGuiObject::defAsciiRenderer;
        keptUnicode = WzGuiObject::defUnicodeRenderer;
        WzGuiObject::defAsciiRenderer = &wzAsciiRenderer;
        WzGuiObject::defUnicodeRenderer = &wzUnicodeRenderer;
    }
    static void TearDownTestSuite()
    {
        WzGuiObject::defAsciiRenderer = keptAscii;
        WzGuiObject::defUnicodeRenderer = keptUnicode;
        CloseTestWindowWithFonts();
    }
    void TearDown() override
    {
        UseFont(12);
        UseGuiScheme(0);
    }
    // The option's font size applied as the program applies it.
    static void UseFont(int size)
    {
        KxRecordingOutput quiet;
        WzOption option;
        option.fontHeight = size;
        WzApplyNonScreenOption(option);
    }

    KxTestCwdGuard cwd;
    WzTestGuiColorSet colors{true};
    static KxFontRenderer *keptAscii, *keptUnicode;
};

KxFontRenderer *FontSizesX11Test::keptAscii = nullptr;
KxFontRenderer *FontSizesX11Test::keptUnicode = nullptr;

// Every item of the menu bar can be reached: the bar takes a second row where one is too
// narrow, and the main dialog moves down below it.
TEST_F(FontSizesX11Test, TheMenuBarAndTheMainDialogFitTheWindow)
{
    for (const int size : fontSizes) {
        UseFont(size);
        WzTestMenuScreen screen;
        screen.canvas.Interval();
        const WzGuiPopUpMenu *bar = screen.canvas.GetMainMenu();
        ASSERT_NE(nullptr, bar);
        ASSERT_EQ(6, bar->GetNumItem());
        EXPECT_TRUE(LaidOut(BarItems(*bar))) << size << " pixels";
        const WzGuiDialog *mainDialog = screen.canvas.GetDialog(0);
        ASSERT_NE(nullptr, mainDialog);
        std::vector<Box> all = BarItems(*bar);
        for (const Box &b : DialogItems(*mainDialog)) {
            all.push_back(b);
        }
        EXPECT_TRUE(LaidOut(all)) << size << " pixels: the bar and the main dialog";
    }
}

// The air-combat dialog's rows of drop lists stand side by side without overlapping.
TEST_F(FontSizesX11Test, TheAirCombatDialogFitsTheWindow)
{
    WzTestFreshConfigFile(WzGetOptionFile);  // no option file: the field picture is on
    SampleCatalogue sample;
    WzFlightConfig cfg;
    cfg.defField.Set("AOMORI");
    for (const int size : fontSizes) {
        UseFont(size);
        WzGuiAirCombatDialog dlg;
        {
            KxRecordingOutput quiet;
            dlg.Make(&sample.World());
            dlg.Initialize(&sample.World(), cfg);
        }
        EXPECT_TRUE(LaidOut(DialogItems(dlg))) << size << " pixels";
    }
}

// A row longer than its list stops at the scroll bar: the bar looks as beside rows of blanks,
// as the key assignments' function lists show at every size.
TEST_F(FontSizesX11Test, ListRowsStopAtTheScrollBar)
{
    const char *const longRows[] = {"VTOL Nozzle Up/Down (Nose for Control)", "X Axis of Point of View (+-90deg)", "VTOL Nozzle Up/Down (Nose for Control)",
                                    "X Axis of Point of View (+-90deg)"};
    const char *const blankRows[] = {" ", " ", " ", " "};
    for (const int size : fontSizes) {
        UseFont(size);
        KxBitmap bar[2];
        for (int k = 0; k < 2; ++k) {
            WzGuiDialog dialog;
            dialog.Initialize();
            dialog.SetTopLeftCorner(8, 8);
            const WzGuiListBox *list = dialog.AddListBox(0, 0, "Axis Function", 4, k == 0 ? longRows : blankRows, 2, 12, KXTRUE);
            ASSERT_NE(nullptr, list);
            dialog.Fit();
            ASSERT_EQ(KXTRUE, list->IsScrollBarVisible());
            int sx0, sy0, sx1, sy1;
            list->GetScrollBarRect(sx0, sy0, sx1, sy1);
            ClearDrawing(0.0f, 0.0f, 0.0f, 1.0f);
            UseWindowPixelDrawing();
            dialog.Show(nullptr);
            bar[k] = ReadDrawnPixels(sx0, height - 1 - sy1, sx1 - sx0 + 1, sy1 - sy0 + 1);
        }
        EXPECT_EQ(0, CountPixelsBeyond(bar[0], bar[1], 0)) << size << " pixels";
    }
}

// The key assignments' tabs keep their labels a character apart, so that Axis, Trigger and
// Keyboard never run together.
TEST_F(FontSizesX11Test, TabLabelsStandApart)
{
    for (const int size : fontSizes) {
        UseFont(size);
        WzGuiKeyAssignDialogClass dlg;
        {
            KxRecordingOutput quiet;
            dlg.Make();
        }
        const WzGuiTabControl *tabs = nullptr;
        for (long i = 0; i < dlg.GetNumItem() && tabs == nullptr; ++i) {
            if (dlg.GetItem(i)->GetItemType() == WZGUIITEMTYPE_TABCONTROL) {
                tabs = static_cast<const WzGuiTabControl *>(dlg.GetItem(i));
            }
        }
        ASSERT_NE(nullptr, tabs);
        ASSERT_EQ(3, tabs->GetNumTab());
        int cw = 0, ch = 0;
        ASSERT_EQ(KXOK, WzGuiObject::GetUnicodeCharacterBitmapSize(cw, ch));
        int tx = tabs->GetX0();
        for (int i = 0; i + 1 < tabs->GetNumTab(); ++i) {
            const WzGuiTabControl::WzGuiTab &tab = tabs->GetTab(i), &next = tabs->GetTab(i + 1);
            const int labelRight = tx + tab.labelLeft + tab.labelBmp.GetWidth();
            tx += tab.tabWid;
            EXPECT_LE(cw - 1, tx + next.labelLeft - labelRight) << size << " pixels, after tab " << i;
        }
    }
}

// TAB brings every item of a dialog larger than the window into it: the key assignments and
// the configuration are reached at every size, item by item.
::testing::AssertionResult EveryTabStopComesIntoTheWindow(WzGuiDialog &dlg)
{
    long tabStops = 0;
    for (long i = 0; i < dlg.GetNumItem(); ++i) {
        const WzGuiDialogItem *item = dlg.GetItem(i);
        tabStops += (item->IsVisible() == KXTRUE && item->IsTabStop() == KXTRUE && item->IsEnabled() == KXTRUE ? 1 : 0);
    }
    for (long k = 0; k < tabStops; ++k) {
        dlg.KeyIn(WZKEY_TAB, KXFALSE, KXFALSE, KXFALSE);
        const WzGuiDialogItem *f = dlg.GetFocus();
        if (f == nullptr) {
            return ::testing::AssertionFailure() << "no focus after " << k + 1 << " TABs";
        }
        // An item that fits the window lies inside it; one wider than the window (a label
        // longer than the window is wide) covers it across.
        const bool fitsAcross = (f->GetWidth() <= width), inAcross = (0 <= f->GetX0() && f->GetX0() + f->GetWidth() <= width);
        const bool acrossOk = (fitsAcross ? inAcross : (f->GetX0() < width && 0 < f->GetX0() + f->GetWidth()));
        if (!acrossOk || f->GetY0() < 0 || height < f->GetY0() + f->GetHeight()) {
            return ::testing::AssertionFailure() << "after " << k + 1 << " TABs the focused item at (" << f->GetX0() << "," << f->GetY0() << ") "
                                                 << f->GetWidth() << "x" << f->GetHeight() << " is not inside the window";
        }
    }
    return ::testing::AssertionSuccess();
}

TEST_F(FontSizesX11Test, TabReachesEveryItemOfTheLargeDialogs)
{
    WzTestFreshConfigFile(WzGetOptionFile);
    SampleCatalogue sample;
    for (const int size : fontSizes) {
        UseFont(size);
        KxRecordingOutput quiet;
        WzGuiKeyAssignDialogClass keys;
        keys.Make();
        EXPECT_TRUE(EveryTabStopComesIntoTheWindow(keys)) << size << " pixels, the key assignments";
        WzFlightConfig cfg;
        WzGuiConfigDialog config;
        config.MakeDialog(&sample.World(), cfg);
        EXPECT_TRUE(EveryTabStopComesIntoTheWindow(config)) << size << " pixels, the configuration";
    }
}

}  // namespace fontsizes
