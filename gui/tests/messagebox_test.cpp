/*
 * Attaches message boxes and number dialogs to a parent dialog, sends keys to that parent and
 * checks which result comes back. The parent passes input on to the attached dialog and is told
 * when it closes, and its handler stores the result and the typed numbers for the test to compare.
 * A box must be made before it is attached, and one that has closed can be attached again. Window
 * size and clipboard are replaced by fakes where a test depends on them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/tests/clipboard_support.h"
#include "gui/tests/gui_support.h"
#include "gui/wzguimessagebox.h"
#include "platform/wzkeycode.h"

namespace {

// The control a box is attached to: it writes down every close it hears of, with the
// numbers of a number dialog read inside the handler, as an application must.
class Parent : public WzGuiDialog {
public:
    // Runs for every close, cancelled ones included, so a cancelled number dialog also leaves its
    // numbers here. A message box matches neither cast and adds only its result.
    void OnModalDialogClosed(int, WzGuiDialog *dialog, int result) override
    {
        results.push_back(result);
        if (auto *one = dynamic_cast<WzGuiInputNumberDialog *>(dialog)) {
            numbers.push_back(one->GetNumber());
        }
        if (auto *two = dynamic_cast<WzGuiInputTwoNumberDialog *>(dialog)) {
            numbers.push_back(two->GetNumber(0));
            numbers.push_back(two->GetNumber(1));
        }
    }
    std::vector<int> results;
    std::vector<double> numbers;
};

// Global because the callback is a plain function with no object to count in. A test that uses it
// has to reset it first.
int callbackCalls = 0;
void CountCallback(WzGuiControlBase *, WzGuiDialog *, int)
{
    ++callbackCalls;
}

TEST(MessageBoxTest, KeysCloseTheBoxWithTheRightResult)
{
    // 10 stands for OK and 20 for Cancel, and an empty list means that the box stays open. Without
    // a Cancel button ESC counts as OK and N does nothing. With one, ENTER and SPACE do nothing,
    // since no button has been given the focus.
    const struct {
        bool cancel;
        int key;
        std::vector<int> results;
    } cases[] = {
        {false, WZKEY_SPACE, {10}}, {false, WZKEY_ESC, {10}}, {false, WZKEY_ENTER, {10}}, {false, WZKEY_Y, {10}}, {false, WZKEY_N, {}},  {false, WZKEY_A, {}},
        {true, WZKEY_ESC, {20}},    {true, WZKEY_ENTER, {}},  {true, WZKEY_SPACE, {}},    {true, WZKEY_Y, {10}},  {true, WZKEY_N, {20}},
    };
    for (const auto &c : cases) {
        Parent parent;
        WzGuiMessageBoxDialog box;
        box.Make(L"Title", L"Message", L"OK", c.cancel ? L"Cancel" : nullptr, 10, 20, KXTRUE);
        parent.AttachModalDialog(&box);
        parent.KeyIn(c.key, KXFALSE, KXFALSE, KXFALSE);
        EXPECT_EQ(c.results, parent.results) << "cancel " << c.cancel << " key " << c.key;
        EXPECT_EQ(c.results.empty() ? &box : nullptr, parent.GetModalDialog()) << "cancel " << c.cancel << " key " << c.key;
    }
}

// SPACE closes a box without Cancel in its key hook and then, as for every dialog, clicks
// the focused button: the OK button there must not close the box a second time.
TEST(MessageBoxTest, SpaceOnTheFocusedOkButtonClosesOnce)
{
    Parent parent;
    WzGuiMessageBoxDialog box;
    box.Make(L"Title", L"Message", L"OK", nullptr, 10, 20, KXTRUE);
    callbackCalls = 0;
    box.SetCloseModalCallBack(CountCallback);
    parent.AttachModalDialog(&box);
    // With the focus on OK, the one key press reaches two places that could close the box, so both
    // the parent and the callback must have counted a single close.
    box.SetFocus(box.GetOkButton());
    parent.KeyIn(WZKEY_SPACE, KXFALSE, KXFALSE, KXFALSE);
    EXPECT_EQ(std::vector<int>{10}, parent.results);
    EXPECT_EQ(1, callbackCalls);
    EXPECT_EQ(KXTRUE, box.GetEndModal());
    EXPECT_EQ(10, box.GetResult());

    // Attached again, the same box closes again.
    parent.AttachModalDialog(&box);
    // The end flag is still set from the first close, so attaching must make the box able to close
    // anew. The callback stays registered and counts this close too.
    parent.KeyIn(WZKEY_Y, KXFALSE, KXFALSE, KXFALSE);
    EXPECT_EQ((std::vector<int>{10, 10}), parent.results);
    EXPECT_EQ(2, callbackCalls);
}

TEST(MessageBoxTest, MessageGoesAboveOrBelowTheButtons)
{
    for (KXBOOL onTop : {KXTRUE, KXFALSE}) {
        WzGuiMessageBoxDialog box;
        box.Make(L"Title", L"Message", L"OK", L"Cancel", 1, 2, onTop);
        const WzGuiDialogItem *const msg = box.GetMessageItem();
        const WzGuiButton *const ok = box.GetOkButton();
        ASSERT_NE(nullptr, msg);
        ASSERT_NE(nullptr, ok);
        EXPECT_EQ(ok->GetY0(), box.GetCancelButton()->GetY0());  // Cancel on OK's row
        EXPECT_LT(ok->GetX0(), box.GetCancelButton()->GetX0());
        if (onTop == KXTRUE) {
            // The added 1 lets the two items touch: the message may end exactly where the button
            // begins.
            EXPECT_LT(msg->GetY0() + msg->GetHeight(), ok->GetY0() + 1);
        } else {
            EXPECT_LT(ok->GetY0() + ok->GetHeight(), msg->GetY0() + 1);
        }
        EXPECT_EQ(KXFALSE, box.GetTransparency());
        EXPECT_EQ(16, box.GetLeftX());
        EXPECT_GE(box.GetLeftX() + box.GetWidth(), box.GetCancelButton()->GetX0() + box.GetCancelButton()->GetWidth());  // fitted around its items
        EXPECT_GE(box.GetTopY() + box.GetHeight(), msg->GetY0() + msg->GetHeight());
    }
}

// A box opened in the smallest window a program allows stays inside it: its title and
// message are wrapped to the window, and the copy button still copies the message whole.
TEST(MessageBoxTest, LongTextsAreWrappedSoThatTheBoxFitsItsWindow)
{
    FakeClipBoard clip;
    RecordingDrawing drawing;
    // The size has to be set before Make, which lays the box out.
    drawing.windowWidth = 512;
    drawing.windowHeight = 512;
    const wchar_t *title = L"KARVELON SIMULATOR RESET TOOL: THE CONFIGURATIONS WERE NOT ALL RESET";
    // The path in the second line has no space to wrap at, so wrapping at spaces alone could not
    // shorten it.
    const wchar_t *message = L"The files below were not removed:\n/home/pilot/.config/karvelon/a_very_long_directory_name/previous_flight.kflight";
    WzGuiMessageBoxDialog box;
    box.Make(title, message, L"OK", nullptr, L"Copy", 1, 0, KXTRUE);
    // Leaves at least as much room on the right as on the left: with a left edge of 16 the box may
    // reach 496.
    EXPECT_LE(box.GetLeftX() + box.GetWidth(), 512 - box.GetLeftX());
    const WzGuiStatic *msg = box.GetMessageItem();
    ASSERT_NE(nullptr, msg);
    EXPECT_LE(msg->GetX0() + msg->GetWidth(), box.GetLeftX() + box.GetWidth());
    EXPECT_LT(msg->GetY0() + msg->GetHeight(), box.GetOkButton()->GetY0() + 1);
    EXPECT_LT(32, msg->GetHeight()) << "two lines given, more drawn";

    Parent parent;
    parent.AttachModalDialog(&box);
    parent.KeyIn(WZKEY_C, KXFALSE, KXFALSE, KXFALSE);
    KxWString copied;
    // The clipboard holds UTF-8, so it is converted back before the comparison. Line breaks added
    // for display would make the two texts differ.
    copied.SetUTF8String(clip.contents.c_str());
    EXPECT_EQ(std::wstring(message), std::wstring(copied.Txt()));
}

TEST(MessageBoxTest, CopyButtonCopiesTheMessageAndLeavesTheBoxOpen)
{
    FakeClipBoard clip;
    Parent parent;
    WzGuiMessageBoxDialog box;
    box.Make(L"Title", L"Gear up \u00e9", L"OK", nullptr, L"Copy", 5, 6, KXTRUE);
    parent.AttachModalDialog(&box);
    ASSERT_NE(nullptr, box.GetCopyButton());
    parent.KeyIn(WZKEY_C, KXFALSE, KXFALSE, KXFALSE);
    EXPECT_EQ("Gear up \xc3\xa9", clip.contents);
    EXPECT_TRUE(parent.results.empty());
    EXPECT_EQ(&box, parent.GetModalDialog());
    parent.KeyIn(WZKEY_Y, KXFALSE, KXFALSE, KXFALSE);
    EXPECT_EQ(std::vector<int>{5}, parent.results);

    WzGuiMessageBoxDialog plain;
    plain.Make(L"Title", L"Message", L"OK", nullptr, 5, 6, KXTRUE);
    EXPECT_EQ(nullptr, plain.GetCopyButton());
    EXPECT_EQ(nullptr, plain.GetCancelButton());
}

TEST(MessageBoxTest, ScriptNamesPressTheButtonsAndARebuildMakesFreshIdents)
{
    Parent parent;
    WzGuiMessageBoxDialog box;
    box.Make(L"Title", L"Message", L"OK", L"Cancel", 1, 2, KXTRUE);
    const int firstOk = box.FindIdent("ok");
    ASSERT_GE(firstOk, 0);
    // Making the box again gives its buttons new idents, so an ident kept from before no longer
    // names the OK button. The script name does, and has to be looked up again.
    box.Make(L"Title", L"Again", L"OK", L"Cancel", 3, 4, KXTRUE);
    EXPECT_NE(firstOk, box.FindIdent("ok"));
    EXPECT_EQ(box.FindIdent("ok"), box.GetOkButton()->GetIdent());
    EXPECT_EQ(box.FindIdent("cancel"), box.GetCancelButton()->GetIdent());
    parent.AttachModalDialog(&box);
    EXPECT_EQ(KXTRUE, box.VirtualClick("cancel"));
    // The result is 4 from the second Make, not 2 from the first.
    EXPECT_EQ(std::vector<int>{4}, parent.results);
    parent.AttachModalDialog(&box);
    EXPECT_EQ(KXTRUE, box.VirtualClick("ok"));
    EXPECT_EQ((std::vector<int>{4, 3}), parent.results);
}

TEST(MessageBoxTest, SelfDestructiveBoxIsDeletedByItsParentAfterItCloses)
{
    Parent parent;
    // The box lives on the heap and the test never deletes it: the parent does. The pointer must
    // not be used after the scheduled deletion.
    auto *box = WzGuiDialog::CreateSelfDestructiveDialog<WzGuiMessageBoxDialog>();
    box->Make(L"Title", L"Message", L"OK", nullptr, 7, 8, KXTRUE);
    parent.AttachModalDialog(box);
    parent.KeyIn(WZKEY_ENTER, KXFALSE, KXFALSE, KXFALSE);
    EXPECT_EQ(std::vector<int>{7}, parent.results);
    // Closing detaches the box at once, while its deletion waits for the call below, so code still
    // running inside the box at that moment keeps a living object.
    EXPECT_EQ(nullptr, parent.GetModalDialog());
    parent.PerformScheduledDeletion();  // deleted here; the sanitizers see a double deletion or a leak
}

TEST(NumberDialogTest, ShowsTheValueAndReturnsWhatTheUserTyped)
{
    Parent parent;
    WzGuiInputNumberDialog dlg;
    // The second argument is the number of decimals, so 2.5 is shown as 2.50.
    dlg.Make(2.5, 2, L"Altitude", L"New altitude", L"Feet", L"OK", L"Cancel", 1, 0);
    parent.AttachModalDialog(&dlg);
    WzGuiTextBox *const box = dlg.GetNumberBox(0);
    ASSERT_NE(nullptr, box);
    EXPECT_EQ("2.50", std::string(box->GetString().Txt()));
    EXPECT_EQ(box, dlg.GetFocus());
    EXPECT_DOUBLE_EQ(2.5, dlg.GetNumber());

    parent.CharIn('7');  // the selected number is replaced at once
    EXPECT_EQ("7", std::string(box->GetString().Txt()));
    parent.KeyIn(WZKEY_ENTER, KXFALSE, KXFALSE, KXFALSE);  // stays with the focused box
    EXPECT_TRUE(parent.results.empty());
    // The number box keeps ENTER for itself, so the focus must move to OK before ENTER can close
    // the dialog.
    parent.KeyIn(WZKEY_TAB, KXFALSE, KXFALSE, KXFALSE);
    ASSERT_EQ(dlg.GetOkButton(), dlg.GetFocus());
    parent.KeyIn(WZKEY_ENTER, KXFALSE, KXFALSE, KXFALSE);
    EXPECT_EQ(std::vector<int>{1}, parent.results);
    EXPECT_EQ(std::vector<double>{7.0}, parent.numbers);
}

TEST(NumberDialogTest, EscCancelsAndEnterClosesNothingInADialogJustMade)
{
    Parent parent;
    WzGuiInputNumberDialog dlg;
    dlg.Make(1.0, 1, L"T", L"M", L"L", L"OK", L"Cancel", 1, 9);
    parent.AttachModalDialog(&dlg);
    // The focus starts in the number box, which takes this ENTER, whereas ESC cancels from there.
    parent.KeyIn(WZKEY_ENTER, KXFALSE, KXFALSE, KXFALSE);
    EXPECT_TRUE(parent.results.empty());
    parent.KeyIn(WZKEY_ESC, KXFALSE, KXFALSE, KXFALSE);
    EXPECT_EQ(std::vector<int>{9}, parent.results);
    EXPECT_EQ(nullptr, parent.GetModalDialog());
}

TEST(NumberDialogTest, TwoNumbersAndIndexesOutsideTheBoxes)
{
    Parent parent;
    WzGuiInputTwoNumberDialog dlg;
    // 1.25 is exact in binary and thus a true tie at one decimal, which rounds to the even digit:
    // 1.2.
    const double values[2] = {1.25, -3.5};
    dlg.Make(values, 1, L"Message", L"Title", L"X", L"Y", L"OK", L"Cancel", 4, 5);
    EXPECT_EQ("1.2", std::string(dlg.GetNumberBox(0)->GetString().Txt()));  // printf rounds half to even here
    EXPECT_EQ("-3.5", std::string(dlg.GetNumberBox(1)->GetString().Txt()));
    EXPECT_DOUBLE_EQ(-3.5, dlg.GetNumber(1));
    // 2 is the first index past the two boxes. An index outside them yields 0.0, which a caller
    // can't tell from a typed zero.
    for (int index : {2, -1, 100}) {
        EXPECT_EQ(0.0, dlg.GetNumber(index)) << index;
    }
    EXPECT_EQ(dlg.GetNumberBox(0), dlg.GetFocus());
    parent.AttachModalDialog(&dlg);
    parent.CharIn('8');
    // TAB also selects the text of the next box, so the 6 replaces -3.5 as the 8 replaced 1.2.
    parent.KeyIn(WZKEY_TAB, KXFALSE, KXFALSE, KXFALSE);
    ASSERT_EQ(dlg.GetNumberBox(1), dlg.GetFocus());
    parent.CharIn('6');
    parent.KeyIn(WZKEY_ESC, KXFALSE, KXFALSE, KXFALSE);
    EXPECT_EQ(std::vector<int>{5}, parent.results);
    // Cancelling does not restore the starting values: the handler reads what was typed, and only
    // the result 5 tells that it was cancelled.
    EXPECT_EQ((std::vector<double>{8.0, 6.0}), parent.numbers);
}

}  // namespace
