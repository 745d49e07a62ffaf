// The reset dialog and the tool's canvas without a window: what the buttons, the
// confirmation's answers, the menu and the keys do, under a temporary HOME and program
// directory (resettool_support.h).

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

#include "app/shared/wzfilename.h"
#include "base/tests/kxrecordingoutput.h"
#include "gui/tests/gui_support.h"
#include "gui/wzguilistbox.h"
#include "gui/wzguimessagebox.h"
#include "os/tests/ostest_support.h"
#include "platform/wzkeycode.h"
#include "resettool/resetkarvelondialog.h"
#include "resettool/tests/resettool_support.h"
#include "resettool/wzgui3dapp.h"
#include "resettool/wzgui3dmaincanvas.h"

namespace {

// Narrow copy of a wide text, for the file calls and for comparison with the printed output. It
// returns a std::string because the converted KxString is a temporary that ends with the
// statement.
std::string Utf8(const wchar_t *text)
{
    return KxWString(text).GetUTF8String().Txt();
}

// An item's label as a std::string, so that EXPECT_EQ compares the characters and not pointers.
std::string Label(const WzGuiDialogItem *item)
{
    return item->GetLabel().GetUTF8String().Txt();
}

// Each test gets a new fixture and so a new canvas with its own reset dialog, built before SetUp
// runs. The files and the end flag outlast the fixture: SetUp writes two of the files again, while
// the flag cannot be taken back.
class ResetDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps gtest from running the test body, so no reset is tried
        // when this check fails.
        ASSERT_NE("", TestRoot());
        KxRecordingOutput quiet;
        option = Utf8(WzGetOptionFile());
        KxTestWriteFile(option, "OPTION\n");
        KxTestWriteFile(Utf8(WzGetPrevFlightFile()), "FLIGHT\n");
    }
    ResetKarvelonDialog &Dialog(void) { return *canvas.GetResetDialog(); }
    // Null when no modal dialog is open and also when the open one is of another type, so one
    // ASSERT_NE covers both. The parent matters: the reset's boxes hang on the dialog, the exit
    // confirmation on the canvas.
    WzGuiMessageBoxDialog *Box(const WzGuiControlBase &parent) { return dynamic_cast<WzGuiMessageBoxDialog *>(parent.GetModalDialog()); }
    // Presses the button through the dialog itself, so no test depends on where a button is laid
    // out.
    void Click(WzGuiButton *button) { Dialog().ProcessClick(button); }
    // Keys enter at the canvas, as the user's do, so the tests also cover the way from there to
    // the menu, the dialog or an open box.
    KXBOOL Key(int key, KXBOOL alt = KXFALSE) { return canvas.KeyIn(key, KXFALSE, KXFALSE, alt); }

    WzGui3DMainCanvas canvas;
    std::string option;
};

TEST_F(ResetDialog, ShowsTheTitleResetExitAndEveryChoiceTicked)
{
    ASSERT_EQ(1, canvas.GetNumDialog());
    EXPECT_EQ(canvas.GetResetDialog(), canvas.GetDialog(0));
    EXPECT_EQ("Reset", Label(Dialog().GetResetButton()));
    EXPECT_EQ("Exit", Label(Dialog().GetExitButton()));
    const char *const labels[WZRESET_NUMCHOICE] = {
        "First-Start File",      "Previous Flight",          "Configuration",       "Key/Btn/Joystick Assignments", "Option",
        "Network Configuration", "Previous Window Position", "Blocked IP Addresses"};
    // The labels stand in the order of WZRESETCHOICE; a choice moved in the enum but not in the
    // dialog's table fails here.
    for (int choice = 0; choice < WZRESET_NUMCHOICE; ++choice) {
        WzGuiButton *button = Dialog().GetChoiceButton((WZRESETCHOICE)choice);
        EXPECT_EQ(labels[choice], Label(button));
        EXPECT_EQ(KXTRUE, button->GetCheck()) << labels[choice];
    }
    // Item 0 is the title because Make adds it before the buttons.
    const WzGuiStatic *title = dynamic_cast<const WzGuiStatic *>(Dialog().GetItem(0));
    ASSERT_NE(nullptr, title);
    EXPECT_STREQ("KARVELON SIMULATOR RESET TOOL", title->GetText().Txt());
}

// Reset asks first; No, N and Esc leave every file and the check marks; Yes and Y reset.
TEST_F(ResetDialog, OnlyAConfirmedResetRemovesTheTickedFiles)
{
    Click(Dialog().GetChoiceButton(WZRESET_PREVFLIGHT));  // the previous flight stays
    // One row per way to answer. The rows that click use the box they are given; the rows that
    // press a key ignore it and go through the canvas, which has to find the open box by itself.
    const struct {
        const char *answer;
        std::function<void(WzGuiMessageBoxDialog &)> give;
        bool removes;
    } cases[] = {
        {"No. Don't Reset", [](WzGuiMessageBoxDialog &box) { box.ProcessClick(box.GetCancelButton()); }, false},
        {"N", [&](WzGuiMessageBoxDialog &) { Key(WZKEY_N); }, false},
        {"Esc", [&](WzGuiMessageBoxDialog &) { Key(WZKEY_ESC); }, false},
        {"Yes. Reset.", [](WzGuiMessageBoxDialog &box) { box.ProcessClick(box.GetOkButton()); }, true},
        {"Y", [&](WzGuiMessageBoxDialog &) { Key(WZKEY_Y); }, true},
    };
    for (const auto &c : cases) {
        // Written again in each round, because a confirmed round removes it and the next one needs
        // it back.
        KxTestWriteFile(option, "OPTION\n");
        // A new recorder in each round, so Take returns the lines of this answer alone.
        KxRecordingOutput output;
        Click(Dialog().GetResetButton());
        WzGuiMessageBoxDialog *box = Box(Dialog());
        ASSERT_NE(nullptr, box) << c.answer;
        EXPECT_EQ("Yes. Reset.", Label(box->GetOkButton()));
        EXPECT_EQ("No. Don't Reset", Label(box->GetCancelButton()));
        // The click on Reset must only open the box; the file has to be there until the answer is
        // given.
        EXPECT_TRUE(KxTestExists(option)) << c.answer << ": removed before the answer";
        c.give(*box);
        EXPECT_EQ(nullptr, Dialog().GetModalDialog()) << c.answer;
        // The file exists exactly when the answer does not remove: for N, removes is false and the
        // file must be there; for Y it must be gone.
        EXPECT_EQ(!c.removes, KxTestExists(option)) << c.answer;
        EXPECT_TRUE(KxTestExists(Utf8(WzGetPrevFlightFile()))) << c.answer << ": an unticked choice";
        const std::string printed = output.Take();
        // The path is printed for a confirmed reset and must be missing from the output after a
        // refusal.
        EXPECT_EQ(c.removes, printed.find(option + "\n") != std::string::npos) << c.answer << ": " << printed;
        EXPECT_EQ(std::string::npos, printed.find("prevflight.dat")) << c.answer;
        // The marks must survive each round, since the next one resets with the same choice: the
        // previous flight off, the option file on.
        EXPECT_EQ(KXFALSE, Dialog().GetChoiceButton(WZRESET_PREVFLIGHT)->GetCheck()) << c.answer;
        EXPECT_EQ(KXTRUE, Dialog().GetChoiceButton(WZRESET_OPTION)->GetCheck()) << c.answer;
        EXPECT_EQ(KXFALSE, WzGui3dAppMustTerminate()) << c.answer;
    }
}

// The dialog takes keys from the start: Tab reaches Reset, Space presses it, Tab and Space
// on the confirmation's buttons answer it.
TEST_F(ResetDialog, KeysReachTheDialogWithoutAClick)
{
    EXPECT_EQ(canvas.GetResetDialog(), canvas.GetActiveDialog());
    // No item was clicked before, so the first Tab lands on Reset, the first button that Make
    // adds.
    Key(WZKEY_TAB);
    EXPECT_EQ(Dialog().GetResetButton(), Dialog().GetFocus());
    Key(WZKEY_SPACE);
    ASSERT_NE(nullptr, Box(Dialog()));
    Key(WZKEY_ESC);
    EXPECT_EQ(nullptr, Dialog().GetModalDialog());
    EXPECT_TRUE(KxTestExists(option));
}

// A file left in place is listed in a message box after the reset.
TEST_F(ResetDialog, AFileLeftInPlaceIsListedInABox)
{
    // The real file has to go first, as symlink fails on a name that is taken. The link's target
    // does not exist; the reset reports the link itself and leaves it.
    remove(option.c_str());
    ASSERT_EQ(0, symlink("/nonexistent-kx-option.cfg", option.c_str()));
    KxRecordingOutput output;
    Click(Dialog().GetResetButton());
    Key(WZKEY_Y);
    // The answer closes the confirmation, and its close handler opens the list at once, so the
    // modal dialog found here is already the second box.
    WzGuiMessageBoxDialog *box = Box(Dialog());
    ASSERT_NE(nullptr, box) << output.Text();
    const std::string message = box->GetMessageItem()->GetText().Txt();
    // Comparing the whole message also shows that no other file is listed: the heading, one line
    // break, then the path with its reason.
    EXPECT_EQ("These files were not removed:\n" + option + ": a symbolic link", message);
    EXPECT_EQ(nullptr, box->GetCancelButton());
    // The printed form differs from the box: the reason stands on an indented line of its own
    // below the path, not after a colon.
    EXPECT_NE(std::string::npos, output.Text().find(option + "\n  not removed: a symbolic link\n")) << output.Text();
    Key(WZKEY_ENTER);
    EXPECT_EQ(nullptr, Dialog().GetModalDialog());
    // Otherwise the link would still hold the option file's name when the SetUp of a later test
    // writes there.
    remove(option.c_str());
}

// In the tool's 512-pixel window the list of files left in place, long paths and all, is
// wrapped inside the window, the message above its button.
TEST_F(ResetDialog, TheNotRemovedBoxFitsTheToolsWindow)
{
    // Gives the boxes a window size to fit into without a real window, so it is set up before
    // Reset is clicked.
    RecordingDrawing drawing;
    drawing.windowWidth = 512;
    drawing.windowHeight = 480;
    remove(option.c_str());
    ASSERT_EQ(0, symlink("/nonexistent-kx-option.cfg", option.c_str()));
    KxRecordingOutput output;
    Click(Dialog().GetResetButton());
    WzGuiMessageBoxDialog *confirmation = Box(Dialog());
    ASSERT_NE(nullptr, confirmation);
    EXPECT_LE(confirmation->GetLeftX() + confirmation->GetWidth(), 512);
    // The lower edge of the message may touch the top of the button but not pass it.
    EXPECT_LE(confirmation->GetMessageItem()->GetY0() + confirmation->GetMessageItem()->GetHeight(), confirmation->GetOkButton()->GetY0());
    Key(WZKEY_Y);
    WzGuiMessageBoxDialog *box = Box(Dialog());
    ASSERT_NE(nullptr, box) << output.Text();
    // Guards the test itself, since a short path would fit without wrapping. It holds from 3
    // characters on: (3 + 40) * 12 is 516, while 2 characters give 504.
    EXPECT_LT(512, (int)(option.size() + 40) * 12) << "the case needs a list wider than the window in one line";
    EXPECT_LE(box->GetLeftX() + box->GetWidth(), 512);
    EXPECT_LE(box->GetMessageItem()->GetY0() + box->GetMessageItem()->GetHeight(), box->GetOkButton()->GetY0());
    Key(WZKEY_ENTER);
    remove(option.c_str());
}

// With the configuration folder a link, every file in it is left in place: the list of them
// is taller than the tool's 480-pixel window, so the box shows it in a scrolling list and
// stays inside the window, its OK button whole under the list.
TEST_F(ResetDialog, TheNotRemovedBoxOfALinkedConfigurationFolderFitsTheToolsWindow)
{
    RecordingDrawing drawing;
    drawing.windowWidth = 512;
    drawing.windowHeight = 480;
    // Moves the folder aside and puts a link to it under its old name for as long as the object
    // lives. The destructor undoes this even when an ASSERT leaves the test early, so later tests
    // find a real folder. The folder is the option path up to its last slash: /a/b/c.cfg gives
    // /a/b.
    struct LinkedFolder {
        explicit LinkedFolder(const std::string &dir) : dir(dir), real(dir + ".real")
        {
            // The order counts: the link needs the name that the rename frees, and && tries no
            // link when the rename failed.
            linked = (rename(dir.c_str(), real.c_str()) == 0 && symlink(real.c_str(), dir.c_str()) == 0);
        }
        ~LinkedFolder()
        {
            // On a link, remove deletes the link and not the folder behind it. It must come before
            // the rename, which cannot put a directory in the place of a link.
            remove(dir.c_str());
            rename(real.c_str(), dir.c_str());
        }
        const std::string dir, real;
        bool linked;
    } const config(option.substr(0, option.rfind('/')));
    // The constructor can only record a failure, so the test checks it here before it resets
    // anything.
    ASSERT_TRUE(config.linked);
    KxRecordingOutput output;
    Click(Dialog().GetResetButton());
    Key(WZKEY_Y);
    WzGuiMessageBoxDialog *box = Box(Dialog());
    ASSERT_NE(nullptr, box) << output.Text();
    EXPECT_LE(box->GetTopY() + box->GetHeight(), 480);
    EXPECT_LE(box->GetLeftX() + box->GetWidth(), 512);
    // A message too tall for the window is held by a list instead of the message item, so exactly
    // one of the two is present.
    const WzGuiListBox *list = box->GetMessageList();
    ASSERT_NE(nullptr, list) << "a box of " << box->GetHeight() << " pixels";
    EXPECT_EQ(nullptr, box->GetMessageItem());
    KxString first;
    // The heading is the first line of the list, so it scrolls together with the files.
    ASSERT_EQ(KXTRUE, list->GetString(first, 0));
    EXPECT_EQ("These files were not removed:", std::string(first.Txt()));
    // The last line in view comes before the last line of the list: with 20 lines, whose last
    // index is 19, the bottom line shown is 18 at most.
    EXPECT_LT(list->GetCurrentShowBottom(), list->GetNumChoice() - 1) << "the list scrolls";
    EXPECT_LE(list->GetY0() + list->GetHeight(), box->GetOkButton()->GetY0());
    EXPECT_LE(box->GetOkButton()->GetY0() + box->GetOkButton()->GetHeight(), box->GetTopY() + box->GetHeight());
    Key(WZKEY_ENTER);
    EXPECT_EQ(nullptr, Dialog().GetModalDialog());
}

TEST_F(ResetDialog, TheFileMenuHoldsExitWithTheFirstItemIdent)
{
    WzGuiPopUpMenu *menu = canvas.GetMainMenu();
    ASSERT_NE(nullptr, menu);
    ASSERT_EQ(1, menu->GetNumItem());
    EXPECT_EQ("File", std::string(menu->GetItem(0)->GetString().GetUTF8String().Txt()));
    EXPECT_EQ(WZKEY_F, menu->GetItem(0)->GetShortcutKey());
    WzGuiPopUpMenu *file = menu->GetItem(0)->GetSubMenu();
    ASSERT_NE(nullptr, file);
    ASSERT_EQ(1, file->GetNumItem());
    EXPECT_EQ(16777216, file->GetItem(0)->GetId());
    EXPECT_EQ(WZKEY_X, file->GetItem(0)->GetShortcutKey());
    EXPECT_EQ("Exit", std::string(file->GetItem(0)->GetString().GetUTF8String().Txt()));

    // Chosen, it asks "Confirm Exit?"; an item the canvas does not know does nothing.
    canvas.OnSelectMenuItem(menu->GetItem(0));
    // The File item selected just before and this null must both be ignored; the next check covers
    // the two calls together.
    canvas.OnSelectMenuItem(nullptr);
    EXPECT_EQ(nullptr, canvas.GetModalDialog());
    // The click is given to the main menu although the item belongs to its submenu, so it also
    // tests that the menu passes it down.
    menu->ProcessClick(file->GetItem(0));
    WzGuiMessageBoxDialog *box = Box(canvas);
    ASSERT_NE(nullptr, box);
    EXPECT_EQ("Yes.", Label(box->GetOkButton()));
    EXPECT_EQ("No.", Label(box->GetCancelButton()));
    EXPECT_STREQ("Confirm Exit?", box->GetMessageItem()->GetText().Txt());
    Key(WZKEY_N);
    EXPECT_EQ(nullptr, canvas.GetModalDialog());
    EXPECT_EQ(KXFALSE, WzGui3dAppMustTerminate());
}

TEST_F(ResetDialog, NoKeyFindsAShortcut)
{
    for (int key = 0; key <= 110; ++key) {
        for (int modifiers = 0; modifiers < 8; ++modifiers) {
            // Each bit of the counter is one modifier, so 0 to 7 covers every combination: 5 is
            // binary 101, shift and alt without ctrl.
            const KXBOOL shift = (modifiers & 1) ? KXTRUE : KXFALSE, ctrl = (modifiers & 2) ? KXTRUE : KXFALSE, alt = (modifiers & 4) ? KXTRUE : KXFALSE;
            EXPECT_EQ(nullptr, canvas.FindShortCut(key, shift, ctrl, alt)) << key << " " << modifiers;
            // Asked directly and not through KeyIn, where the dialog or the menu would take keys
            // such as Tab or Alt+F.
            EXPECT_EQ(KXFALSE, canvas.OnKeyDown(key, shift, ctrl, alt)) << key << " " << modifiers;
        }
    }
}

// A shortcut added to the canvas runs its member function only with its own modifiers, and
// a second one for the same key and modifiers replaces the first.
TEST_F(ResetDialog, AShortcutRunsItsFunctionWithItsModifiersOnly)
{
    // Registered without a function first: were this entry still the one found after the next
    // call, Ctrl+Q would open no box below.
    canvas.AddShortcut(WZKEY_Q, KXFALSE, KXTRUE, KXFALSE, nullptr);
    canvas.AddShortcut(WZKEY_Q, KXFALSE, KXTRUE, KXFALSE, &WzGui3DMainCanvas::File_Exit);
    EXPECT_EQ(KXFALSE, canvas.KeyIn(WZKEY_Q, KXFALSE, KXFALSE, KXFALSE));
    // One modifier too many must fail just as a missing one does; the match is exact.
    EXPECT_EQ(KXFALSE, canvas.KeyIn(WZKEY_Q, KXTRUE, KXTRUE, KXFALSE));
    EXPECT_EQ(nullptr, canvas.GetModalDialog());
    EXPECT_EQ(KXTRUE, canvas.KeyIn(WZKEY_Q, KXFALSE, KXTRUE, KXFALSE));
    WzGuiMessageBoxDialog *box = Box(canvas);
    ASSERT_NE(nullptr, box);
    EXPECT_STREQ("Confirm Exit?", box->GetMessageItem()->GetText().Txt());
    Key(WZKEY_N);
    EXPECT_EQ(KXFALSE, WzGui3dAppMustTerminate());
    EXPECT_EQ(nullptr, canvas.GetViewControlDialog()) << "the tool makes no view control dialog";
}

// The canvas's member functions registered for the mouse events run on them with the
// buttons and the position; an event with none registered runs nothing.
class MouseRecordingCanvas : public WzGui3DMainCanvas {
public:
    // Writes the state as digits in the order left, middle, right: a left press at (400, 300)
    // gives "button 100 400,300".
    KXRESULT Button(KXBOOL lb, KXBOOL mb, KXBOOL rb, int mx, int my)
    {
        calls.push_back("button " + std::to_string(lb) + std::to_string(mb) + std::to_string(rb) + " " + std::to_string(mx) + "," + std::to_string(my));
        return KXOK;
    }
    // The button states are left unnamed because only the way from the previous to the new
    // position is recorded.
    KXRESULT Move(KXBOOL, KXBOOL, KXBOOL, int mx, int my, int prevMx, int prevMy)
    {
        calls.push_back("move " + std::to_string(prevMx) + "," + std::to_string(prevMy) + " to " + std::to_string(mx) + "," + std::to_string(my));
        return KXOK;
    }
    std::vector<std::string> calls;
};

TEST_F(ResetDialog, RegisteredMouseFunctionsRunOnTheirEvents)
{
    // A pointer to a member of the derived class does not convert to the base's type by itself,
    // hence the cast. Calling through it is valid only on an object that really is a
    // MouseRecordingCanvas, as those below are.
    const auto button = static_cast<WzGui3DMainCanvas::MouseButtonMember>(&MouseRecordingCanvas::Button);
    const auto move = static_cast<WzGui3DMainCanvas::MouseMoveMember>(&MouseRecordingCanvas::Move);
    const struct {
        // The six register functions share this type, so one table serves them all; the move
        // function takes another type and is tested after the loop.
        void (WzGui3DMainCanvas::*registerFunction)(WzGui3DMainCanvas::MouseButtonMember);
        KXBOOL lb, mb, rb;      // the press, from all up at (400, 300)
        // Exactly one of the two texts is set in each row, which the choice of the expected text
        // relies on.
        const char *onPress;    // registered for the press
        const char *onRelease;  // registered for the release
    } cases[] = {
        {&WzGui3DMainCanvas::RegisterLButtonDownCallBack, KXTRUE, KXFALSE, KXFALSE, "button 100 400,300", nullptr},
        {&WzGui3DMainCanvas::RegisterLButtonUpCallBack, KXTRUE, KXFALSE, KXFALSE, nullptr, "button 000 400,300"},
        {&WzGui3DMainCanvas::RegisterMButtonDownCallBack, KXFALSE, KXTRUE, KXFALSE, "button 010 400,300", nullptr},
        {&WzGui3DMainCanvas::RegisterMButtonUpCallBack, KXFALSE, KXTRUE, KXFALSE, nullptr, "button 000 400,300"},
        {&WzGui3DMainCanvas::RegisterRButtonDownCallBack, KXFALSE, KXFALSE, KXTRUE, "button 001 400,300", nullptr},
        {&WzGui3DMainCanvas::RegisterRButtonUpCallBack, KXFALSE, KXFALSE, KXTRUE, nullptr, "button 000 400,300"},
    };
    for (const auto &c : cases) {
        // A new canvas for each row, so neither calls nor registered functions carry over from the
        // row before.
        MouseRecordingCanvas mouse;
        mouse.SetWindowSize(512, 480, KXTRUE);
        (mouse.*c.registerFunction)(button);
        // Sets the position with all buttons up, so the next two calls change a button and nothing
        // else.
        mouse.SetMouseState(KXFALSE, KXFALSE, KXFALSE, 400, 300);
        mouse.SetMouseState(c.lb, c.mb, c.rb, 400, 300);
        mouse.SetMouseState(KXFALSE, KXFALSE, KXFALSE, 400, 300);
        // A single entry for a press and a release: it shows that the registered event ran once
        // and that the opposite one ran nothing.
        const std::vector<std::string> expected = {c.onPress != nullptr ? c.onPress : c.onRelease};
        EXPECT_EQ(expected, mouse.calls);
        (mouse.*c.registerFunction)(nullptr);
        // The same press and release after null was registered must add nothing, so the expected
        // list stays as it was.
        mouse.SetMouseState(c.lb, c.mb, c.rb, 400, 300);
        mouse.SetMouseState(KXFALSE, KXFALSE, KXFALSE, 400, 300);
        EXPECT_EQ(expected, mouse.calls) << "unregistered";
    }
    MouseRecordingCanvas mouse;
    mouse.SetWindowSize(512, 480, KXTRUE);
    mouse.RegisterMouseMoveCallBack(move);
    // Gives the move its starting point. Only the last call is compared below, so it does not
    // matter whether this one counts as a move too.
    mouse.SetMouseState(KXFALSE, KXFALSE, KXFALSE, 400, 300);
    mouse.SetMouseState(KXFALSE, KXFALSE, KXFALSE, 410, 305);
    // Calling back() on an empty vector is undefined, so the test has to stop here if no move was
    // recorded.
    ASSERT_FALSE(mouse.calls.empty());
    EXPECT_EQ("move 400,300 to 410,305", mouse.calls.back());
}

// RemoveFile removes one of the simulator's files as the reset does and prints its path; a
// link under the name stays.
TEST_F(ResetDialog, RemoveFileRemovesOneFileAndPrintsItsPath)
{
    const std::string link = Utf8(WzGetNetConfigFile());
    // SetUp writes no network file, so the name is free for the link.
    ASSERT_EQ(0, symlink("/nonexistent-kx-network.cfg", link.c_str()));
    const struct {
        std::string path;
        KXRESULT result;
        const char *printed;
    } cases[] = {
        {option, KXOK, "\n"},
        {option, KXOK, "\n"},  // already gone
        {link, KXERR, "\n  not removed: a symbolic link\n"},
    };
    // The rows depend on their order: the first removes the option file, and the second meets the
    // same path with nothing there and must still succeed and print it.
    for (const auto &c : cases) {
        KxRecordingOutput output;
        // RemoveFile takes a wide path, so the UTF-8 text is converted back, the reverse of Utf8
        // above.
        KxWString path;
        path.SetUTF8String(c.path.c_str());
        EXPECT_EQ(c.result, Dialog().RemoveFile(path.Txt())) << c.path;
        EXPECT_EQ(c.path + c.printed, output.Take());
    }
    EXPECT_NE(0, access(option.c_str(), F_OK));
    remove(link.c_str());
}

// The end flag is never cleared, so these run last and in this order: File/Exit answered
// No, then by keys (Alt+F, X) answered Esc, then Yes; Exit ends at once (in a child).
TEST_F(ResetDialog, ExitEndsAtOnceAndFileExitOnlyOnYes)
{
    // Exit sets the end flag, which would spoil the checks for KXFALSE below, so it is pressed in
    // a child process and only the text comes back. "ends" means that the flag is set and no box
    // is open; a confirmation would add " asks".
    const std::string exitAnswer = RunInChild([&] {
        Click(Dialog().GetExitButton());
        return std::string(WzGui3dAppMustTerminate() == KXTRUE ? "ends" : "runs") + (canvas.GetModalDialog() == nullptr ? "" : " asks");
    });
    EXPECT_EQ("ends", exitAnswer);

    // Alt+F opens the File menu and X then chooses Exit in it; KXTRUE says that each key was
    // taken.
    EXPECT_EQ(KXTRUE, Key(WZKEY_F, KXTRUE));
    EXPECT_EQ(KXTRUE, Key(WZKEY_X));
    ASSERT_NE(nullptr, Box(canvas));
    Key(WZKEY_ESC);
    EXPECT_EQ(nullptr, canvas.GetModalDialog());
    EXPECT_EQ(KXFALSE, WzGui3dAppMustTerminate());

    Key(WZKEY_F, KXTRUE);
    Key(WZKEY_X);
    ASSERT_NE(nullptr, Box(canvas));
    Key(WZKEY_Y);
    EXPECT_EQ(nullptr, canvas.GetModalDialog());
    // From here on the flag stays set in this process, so a test added after this one could no
    // longer expect KXFALSE.
    EXPECT_EQ(KXTRUE, WzGui3dAppMustTerminate());
}

}  // namespace

int main(int argc, char **argv)
{
    // Takes the place of gtest's own main, so that the tests run inside the temporary directories
    // and their resets remove files only there.
    return RunInTemporaryProgramDirectory(argc, argv);
}
