// The main menu's Help column, reached as a script reaches it (Alt+H, then a letter): the
// four documents go to the desktop's opener and start no command; About and Support open
// their dialogs.
#include <gtest/gtest.h>

#include <string>

#include "app/wzapplyoption.h"
#include "app/wzoption.h"
#include "base/tests/kxrecordingoutput.h"
#include "menu/tests/menuscreen_support.h"
#include "menu/tests/urlopener_support.h"
#include "menu/wzguiaboutdialog.h"
#include "menu/wzguimaincanvas.h"
#include "menu/wzguimainmenu.h"
#include "menu/wzguisupportkarvelondialogclass.h"
#include "platform/wzkeycode.h"

namespace {

// A canvas with its main menu and run loop in place, so that typed commands reach the Help column
// as they would from a script.
struct HelpMenuScreen {
    HelpMenuScreen()
    {
        WzClearTextResource();
        // The main menu has to exist before Menu is called, since Menu casts and dereferences it
        // without a check.
        canvas.MakeMainMenu(&runLoop);
        canvas.SetRunLoop(&runLoop);
    }
    ~HelpMenuScreen() { canvas.Interval(); }
    KXRESULT Command(const char *line) { return canvas.ProcessCommand(KxString(line)); }
    WzGuiMainMenu &Menu(void) { return *static_cast<WzGuiMainMenu *>(canvas.GetMainMenu()); }

    // The canvas is declared last and so destroyed first, while the run loop that it and its menu
    // were given still exists.
    KxRecordingOutput quiet;
    WzTestRunLoop runLoop;
    WzGuiMainCanvas canvas;
};

// The table gives the column's order from top to bottom, and each menu member must point to the
// very item found at that place.
TEST(WzGuiMainMenuHelp, TheColumnIsLastWithItsSixItems)
{
    HelpMenuScreen screen;
    WzGuiMainMenu &menu = screen.Menu();
    // The last item is fetched by count minus one, so an empty menu would ask for index -1.
    ASSERT_GE(menu.GetNumItem(), 1);
    WzGuiPopUpMenuItem *const help = menu.GetItem(menu.GetNumItem() - 1);
    EXPECT_EQ("Help(H)", WzTestUtf8(help->GetString()));
    EXPECT_EQ(WZKEY_H, help->GetShortcutKey());
    ASSERT_NE(nullptr, help->GetSubMenu());
    const struct {
        // These pointers are copied from the menu before the rebuild further down, so they are
        // good for the first half of the test and not after it.
        WzGuiPopUpMenuItem *item;
        const char *label;
        int key;
    } items[] = {
        {menu.helpEnglishItem, "Help - English (E)", WZKEY_E},   {menu.defKeyEnglishItem, "Default Key Strokes and Controls - (N)", WZKEY_N},
        {menu.helpJapaneseItem, "Help - Japanese (J)", WZKEY_J}, {menu.defKeyJapaneseItem, "Default Key Strokes and Controls - Japanese (P)", WZKEY_P},
        {menu.aboutItem, "About KARVELON (A)", WZKEY_A},         {menu.supportItem, "Support KARVELON Project", WZKEY_S},
    };
    ASSERT_EQ(6, help->GetSubMenu()->GetNumItem());
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(items[i].item, help->GetSubMenu()->GetItem(i)) << items[i].label;
        EXPECT_EQ(items[i].label, WzTestUtf8(items[i].item->GetString()));
        EXPECT_EQ(items[i].key, items[i].item->GetShortcutKey()) << items[i].label;
        EXPECT_EQ(0, items[i].item->GetId()) << items[i].label;
        EXPECT_FALSE(items[i].item->callBackFunc) << items[i].label << ": the menu runs it, no command is bound";
    }

    // A language change rebuilds the column with its texts, the members on the new items.
    wzTextResource.SendCommand(KxString("+menu/helpMenu#Aide(H)"));
    wzTextResource.SendCommand(KxString("+menu/help-About#A propos (A)"));
    // Reloading the options rebuilds the menu, so the Help item is fetched anew instead of using
    // the pointer taken earlier.
    screen.canvas.AfterReloadOption(WzOption());
    WzGuiPopUpMenuItem *const rebuilt = menu.GetItem(menu.GetNumItem() - 1);
    EXPECT_EQ("Aide(H)", WzTestUtf8(rebuilt->GetString()));
    ASSERT_NE(nullptr, menu.aboutItem);
    // About is the fifth of the six items, hence index 4. This fails if the member were left
    // pointing to an item of the old column.
    EXPECT_EQ(menu.aboutItem, rebuilt->GetSubMenu()->GetItem(4));
    EXPECT_EQ("A propos (A)", WzTestUtf8(menu.aboutItem->GetString()));
    WzClearTextResource();
}

// A document leaves its path at the opener and no dialog, while A and S leave nothing at the
// opener and one dialog.
TEST(WzGuiMainMenuHelp, EachLetterRunsItsItem)
{
    const struct {
        const char *key;
        const char *opened;  // what reaches the opener
        const char *dialog;  // the modal dialog opened, or null
    } cases[] = {
        {"E", "document/english.html\n", nullptr},
        {"N", "document/control.html\n", nullptr},
        {"J", "document/japanese.html\n", nullptr},
        {"P", "document/controlj.html\n", nullptr},
        {"A", "", "about"},
        {"S", "", "support"},
    };
    for (const auto &c : cases) {
        // The opener is new for each letter, so a document opened by an earlier case cannot show
        // up in this one.
        FakeUrlOpener opener;
        HelpMenuScreen screen;
        // Alt+H has to come first: it opens the column, and the plain letter that follows then
        // picks an item in it.
        ASSERT_EQ(KXOK, screen.Command("KEYIN H ALT")) << c.key;
        ASSERT_EQ(KXOK, screen.Command((std::string("KEYIN ") + c.key).c_str())) << c.key;
        EXPECT_EQ(c.opened, opener.Opened()) << c.key;
        WzGuiDialog *const modal = screen.canvas.GetActiveModalDialog();
        if (c.dialog == nullptr) {
            EXPECT_EQ(nullptr, modal) << c.key << ": a document starts no command";
        } else if (std::string(c.dialog) == "about") {
            // The cast checks the dialog's type and also fails on null, so a menu item that opened
            // nothing is caught as well.
            EXPECT_NE(nullptr, dynamic_cast<WzGuiAboutDialog *>(modal)) << c.key;
        } else {
            auto *const support = dynamic_cast<WzGuiSupportKarvelonDialogClass *>(modal);
            ASSERT_NE(nullptr, support) << c.key;
            // The support page from the menu must not count as the first start, which the dialog
            // is told when it is made.
            EXPECT_EQ(KXFALSE, support->IsFirstStart());
        }
    }
}

}  // namespace
