/*
 * Checks the message box's dialog without a window: which keys and clicks give which answer, and
 * how its items are laid out. Make builds the dialog for a given window size, KeyIn and
 * ProcessClick feed it one pass of input, and Answer turns that pass into 1, 0 or -1 for still
 * waiting. No loop runs here, so the test plays that part itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "menu/wzkeymessagebox.h"
#include "platform/wzkeycode.h"

namespace {

// How each key and click answers a box with two buttons and one with one: fed to the dialog
// the way the box's loop feeds a pass, then asked for the pass's answer.
TEST(WzKeyMessageBox, KeysAndClicksAnswerAsTheButtonsSay)
{
    enum Click { none, first, second };
    const struct {
        bool twoButtons;
        // WZKEY_NULL means that no key was typed in the pass, which is how the cases with a click
        // are written.
        int key;
        Click click;
        int answer;  // -1: still waiting
    } cases[] = {
        {true, WZKEY_ENTER, none, 1}, {true, WZKEY_Y, none, 1},      {true, WZKEY_ESC, none, 0},    {true, WZKEY_N, none, 0},      {true, WZKEY_A, none, -1},
        {true, WZKEY_NULL, first, 1}, {true, WZKEY_NULL, second, 0}, {false, WZKEY_ENTER, none, 1}, {false, WZKEY_SPACE, none, 1}, {false, WZKEY_ESC, none, -1},
        {false, WZKEY_N, none, -1},   {false, WZKEY_Y, none, -1},    {false, WZKEY_NULL, first, 1}, {false, WZKEY_NULL, none, -1},
    };
    for (const auto &c : cases) {
        WzKeyMessageBoxDialog dialog;
        // A null second label leaves out the second button, and secondBtn is then null, so the
        // table never clicks it in a box with one button.
        dialog.Make("Question", "Overwrite the file?", "(Y)es", c.twoButtons ? "(N)o" : nullptr, 640, 480);
        ASSERT_NE(nullptr, dialog.firstBtn);
        ASSERT_EQ(c.twoButtons, dialog.secondBtn != nullptr);
        if (c.key != WZKEY_NULL) {
            dialog.KeyIn(c.key, KXFALSE, KXFALSE, KXFALSE);
        }
        if (c.click != none) {
            // The click is only noted by the dialog; the answer comes from the call to Answer that
            // follows.
            dialog.ProcessClick(c.click == first ? dialog.firstBtn : dialog.secondBtn);
        }
        // Answer is given the same key as KeyIn. With one button ESC and N keep the box waiting,
        // while with two they answer 0.
        EXPECT_EQ(c.answer, dialog.Answer(c.key)) << "two buttons " << c.twoButtons << " key " << c.key << " click " << c.click;
        EXPECT_EQ(-1, dialog.Answer(WZKEY_NULL)) << "a pass's click answers that pass only";
    }
}

TEST(WzKeyMessageBox, DialogHoldsTheMessageAboveItsButtonsInOneRow)
{
    const struct {
        const char *title;
        const char *second;
        bool twoButtons;
    } cases[] = {{"ERROR", "(N)o", true}, {nullptr, "", false}, {"Note", nullptr, false}};
    for (const auto &c : cases) {
        WzKeyMessageBoxDialog dialog;
        dialog.Make(c.title, "Something went wrong.", "OK", c.second, 640, 480);
        EXPECT_EQ(16, dialog.GetLeftX());
        EXPECT_EQ(16, dialog.GetTopY());
        EXPECT_EQ(KXFALSE, dialog.GetTransparency());
        // The message is item 0 and the buttons follow it, so the count is 2 with one button and 3
        // with two.
        ASSERT_EQ(c.twoButtons ? 3 : 2, dialog.GetNumItem());
        const auto *message = dynamic_cast<const WzGuiStatic *>(dialog.GetItem(0));
        ASSERT_NE(nullptr, message);
        EXPECT_EQ("Something went wrong.", std::string(message->GetText().Txt()));
        EXPECT_EQ(dialog.firstBtn, dialog.GetItem(1));
        EXPECT_GT(dialog.firstBtn->GetY0(), message->GetY0());
        EXPECT_EQ(WZKEY_ENTER, dialog.firstBtn->GetShortcutKey());
        if (c.twoButtons) {
            EXPECT_EQ(dialog.secondBtn, dialog.GetItem(2));
            // Equal Y0 and a larger X0 put the second button to the right of the first in the same
            // row.
            EXPECT_EQ(dialog.firstBtn->GetY0(), dialog.secondBtn->GetY0());
            EXPECT_GT(dialog.secondBtn->GetX0(), dialog.firstBtn->GetX0());
            EXPECT_EQ(WZKEY_ESC, dialog.secondBtn->GetShortcutKey());
            EXPECT_EQ(1, dialog.secondBtn->GetIdent());
        }
        // Fitted to its items: it ends inside the window.
        EXPECT_LT(dialog.GetLeftX() + dialog.GetWidth(), 640);
        EXPECT_LT(dialog.GetTopY() + dialog.GetHeight(), 480);
    }
}

}  // namespace
