// The option dialog without a window (the toolkit's built-in font): the font-size and
// language lists, the language-file button and its file dialog, Set Default, and OK, which
// keeps the options the dialog does not show, applies what it saved and names an option
// file it cannot write.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "app/shared/wzfilename.h"
#include "base/tests/kxrecordingoutput.h"
#include "dialogs/tests/dialogs_support.h"
#include "dialogs/wzguioptiondialog.h"
#include "gui/tests/gui_support.h"
#include "gui/wzguicanvas.h"
#include "gui/wzguifiledialog.h"
#include "gui/wzguimessagebox.h"
#include "gui/wzguiobject.h"
#include "os/tests/ostest_support.h"

namespace {

// A null list reads "(none)", so a list that was not made fails the comparison with a readable
// text instead of crashing. A list with nothing selected gives "", which the font-height cases
// below rely on.
std::string OptionChoice(const WzGuiDropList *list)
{
    return list != nullptr ? list->GetSelectedString().Txt() : "(none)";
}

// The dialog under a canvas, without an option file.
class OptionDialogTest : public ::testing::Test {
protected:
    // This body runs before the members are destroyed. The dialog is declared after the canvas and
    // so goes first; without the detach the canvas would still point to it.
    ~OptionDialogTest() override { canvas.DetachModalDialog(); }

    // Make runs once per dialog, while Initialize may be called again later to load other options
    // into the same items, as the font-height test does.
    void Open(const WzOption &option)
    {
        dlg.Make();
        dlg.Initialize(option);
        canvas.AttachModalDialog(&dlg);
    }
    // A failed ASSERT leaves only this helper, not the test that called it, so the command text is
    // printed to tell which step went wrong.
    void Command(const std::string &cmd) { ASSERT_EQ(KXOK, canvas.ProcessCommand(KxString(cmd.c_str()))) << cmd; }
    // Reads the file back from disk, so the checks see what was really written and not what the
    // dialog still holds in memory. It uses EXPECT because ASSERT cannot be used in a function
    // that returns a value.
    WzOption Saved(void) const
    {
        WzOption option;
        KxWString fn;
        fn.SetUTF8String(optionFile.c_str());
        EXPECT_EQ(KXOK, option.Load(fn.Txt()));
        return option;
    }

    KxRecordingOutput output;
    // Members are initialized in this order, so the path is settled before the canvas and the
    // dialog are built.
    const std::string optionFile = WzTestFreshConfigFile(WzGetOptionFile);
    WzGuiCanvas canvas;
    WzGuiOptionDialog dlg;
};

// The dialog's background is drawn opaque first: the menu's buttons do not show through
// its texts.
TEST_F(OptionDialogTest, TheBackgroundIsOpaque)
{
    Open(WzOption());
    // Made after Open and right before Show, so that the first recorded call is the first one Show
    // draws.
    RecordingDrawing drawing;
    dlg.Show(nullptr);
    ASSERT_FALSE(drawing.calls.empty());
    // Both lists must be known to be non-empty before the alpha of their first element is read.
    ASSERT_FALSE(drawing.calls[0].col.empty()) << drawing.calls[0].op;
    EXPECT_EQ(255, drawing.calls[0].col[0].Ai()) << drawing.calls[0].op;
}

TEST_F(OptionDialogTest, FontHeightsPresetTheirEntry)
{
    // 13 has no selection of its own and falls back to "12 pixel", while 7 and 6 lie below the 8
    // pixel entry and select nothing. Since 7 comes right after 32, its "" also shows that the
    // former selection is cleared and not kept.
    const struct {
        int height;
        const char *entry;  // "" none
    } cases[] = {{12, "12 pixel"}, {13, "12 pixel"}, {8, "8 pixel"}, {32, "32 pixel"}, {7, ""}, {6, ""}};
    Open(WzOption());
    for (const auto &c : cases) {
        WzOption option;
        option.fontHeight = c.height;
        dlg.Initialize(option);
        EXPECT_EQ(c.entry, OptionChoice(dlg.fontSizeList)) << c.height;
    }
    WzOption option;
    // The height 20 gives a known selection first; 40 must then leave it alone, unlike a height
    // that is too small, which clears it.
    option.fontHeight = 20;
    dlg.Initialize(option);
    option.fontHeight = 40;
    dlg.Initialize(option);
    EXPECT_EQ("20 pixel", OptionChoice(dlg.fontSizeList)) << "a height above 32 keeps the selection";
}

TEST_F(OptionDialogTest, SpecifyFileOpensTheFileDialogOnlyWithoutAFile)
{
    Open(WzOption());
    EXPECT_EQ("AUTOMATIC", OptionChoice(dlg.languageList));
    EXPECT_EQ(KXFALSE, dlg.languageFileBtn->GetEnabled());
    Command("SELECT $activeModalDialog languageType \"SPECIFY FILE\"");
    EXPECT_EQ(KXTRUE, dlg.languageFileBtn->GetEnabled());
    // Choosing SPECIFY FILE opened the file dialog by itself, as a modal dialog of the option
    // dialog and not of the canvas.
    ASSERT_EQ(dlg.fileDialog, dlg.GetModalDialog()) << "no file yet";
    auto *const files = dlg.fileDialog;
    EXPECT_EQ(WzGuiFileDialog::MODE_OPEN, files->mode);
    EXPECT_STREQ(L"en.uitxt", files->defaultFileName.Txt());
    // Plays the user's pick: the path and the result are filled in before the dialog is closed
    // with 1, because the closing is what brings the path into the label.
    files->selectedFileArray.AppendItem(KxWString(L"/data/lang/xx.uitxt"));
    files->selectResult = KXOK;
    files->CloseModalDialog(1);
    EXPECT_STREQ("/data/lang/xx.uitxt", dlg.languageFileLabel->GetText().Txt());

    // Leaving SPECIFY FILE disables the button but keeps the label, which is why choosing it again
    // opens no file dialog.
    Command("SELECT $activeModalDialog languageType AUTOMATIC");
    EXPECT_EQ(KXFALSE, dlg.languageFileBtn->GetEnabled());
    Command("SELECT $activeModalDialog languageType \"SPECIFY FILE\"");
    EXPECT_EQ(nullptr, dlg.GetModalDialog()) << "a file is shown already";
    EXPECT_EQ(KXTRUE, dlg.languageFileBtn->GetEnabled());
    Command("SELECT $activeModalDialog languageType AUTOMATIC");
    Command("SELECT $activeModalDialog fontSize \"20 pixel\"");
    Command("CLICK $activeModalDialog ok");
    // The language type and the font height are checked in the file, the path in the dialog's own
    // option, since with AUTO the path is not written.
    const WzOption saved = Saved();
    EXPECT_EQ(1, saved.languageType) << "AUTO";
    EXPECT_STREQ(L"/data/lang/xx.uitxt", dlg.GetOption().languageFile.Txt()) << "kept with AUTO (the file names it only with FILE)";
    EXPECT_EQ(20, saved.fontHeight);
}

TEST_F(OptionDialogTest, SetDefaultShowsTheDefaultsWithoutALanguageFile)
{
    WzOption option;
    // All five start unchecked, so a check mark seen after the reset can only come from the
    // defaults.
    option.rememberWindowSize = option.sound = option.openingDemo = option.useMapPreview = option.backPicture = KXFALSE;
    option.fontHeight = 24;
    // Type 2 is shown as SPECIFY FILE. Loading it enables the file button but must not open the
    // file dialog, as the reset command goes to the option dialog.
    option.languageType = 2;
    option.languageFile.Set(L"/data/xx.uitxt");
    Open(option);
    EXPECT_EQ("SPECIFY FILE", OptionChoice(dlg.languageList));
    EXPECT_EQ(KXTRUE, dlg.languageFileBtn->GetEnabled());
    Command("CLICK $activeModalDialog reset");
    for (WzGuiButton *btn : {dlg.windowPosBtn, dlg.soundBtn, dlg.openingDemoBtn, dlg.mapPreviewBtn, dlg.backPictureBtn}) {
        EXPECT_EQ(KXTRUE, btn->GetCheck());
    }
    EXPECT_EQ("12 pixel", OptionChoice(dlg.fontSizeList));
    EXPECT_EQ("AUTOMATIC", OptionChoice(dlg.languageList));
    EXPECT_EQ(KXFALSE, dlg.languageFileBtn->GetEnabled());
    EXPECT_STREQ("", dlg.languageFileLabel->GetText().Txt());
    EXPECT_EQ(&dlg, canvas.GetModalDialog()) << "stays open";
}

// OK starts from the options as loaded, saves, applies (the toolkit takes the font height)
// and closes with 1.
TEST_F(OptionDialogTest, OkKeepsTheOptionsTheDialogDoesNotShowAndApplies)
{
    WzOption option;
    option.scrnMode = 3;
    option.useTaskBarIcon = KXFALSE;
    option.alwaysOnTop = KXTRUE;
    option.fontName.Set("Sans");
    // Type 0 is neither the 1 of AUTO nor the 2 of SPECIFY FILE. The language list is not touched
    // here, so OK has to hand the 0 back unchanged.
    option.languageType = 0;
    Open(option);
    Command("UNCHECK $activeModalDialog sound");
    Command("SELECT $activeModalDialog fontSize \"16 pixel\"");
    Command("CLICK $activeModalDialog ok");
    EXPECT_EQ(nullptr, canvas.GetModalDialog());
    EXPECT_EQ(1, dlg.GetResult());
    // The toolkit's scroll bar size follows the applied font height, which makes it a visible sign
    // that the options took effect.
    EXPECT_EQ(16, WzGuiObject::defHScrollBar) << "applied";
    const WzOption saved = Saved();
    EXPECT_EQ(3, saved.scrnMode);
    EXPECT_EQ(KXFALSE, saved.useTaskBarIcon);
    EXPECT_EQ(KXTRUE, saved.alwaysOnTop);
    EXPECT_STREQ("Sans", saved.fontName.Txt());
    EXPECT_EQ(KXFALSE, saved.sound);
    EXPECT_EQ(16, saved.fontHeight);
    EXPECT_EQ(0, saved.languageType);
}

TEST_F(OptionDialogTest, CancelWritesNothing)
{
    Open(WzOption());
    Command("UNCHECK $activeModalDialog sound");
    Command("CLICK $activeModalDialog cancel");
    EXPECT_EQ(0, dlg.GetResult());
    // The fixture starts without an option file, so its absence proves that cancel did not write
    // one.
    EXPECT_FALSE(KxTestExists(optionFile));
}

// The option file is a directory: OK names it, applies nothing and the dialog stays open.
TEST_F(OptionDialogTest, AFileThatCannotBeWrittenIsNamedAndNothingIsApplied)
{
    // A directory at the path makes opening it for writing fail even for a user whom permission
    // bits would not stop.
    ASSERT_EQ(0, mkdir(optionFile.c_str(), 0700));
    // The value is static and may still hold what another test applied, so it is set here to 11,
    // which differs from the 30 chosen below.
    WzGuiObject::defHScrollBar = 11;
    Open(WzOption());
    Command("SELECT $activeModalDialog fontSize \"30 pixel\"");
    Command("CLICK $activeModalDialog ok");
    EXPECT_EQ(&dlg, canvas.GetModalDialog()) << "still open";
    EXPECT_EQ(11, WzGuiObject::defHScrollBar) << "nothing applied";
    // The message box hangs under the option dialog, which itself stays the canvas's modal dialog.
    auto *const box = dynamic_cast<WzGuiMessageBoxDialog *>(dlg.GetModalDialog());
    ASSERT_NE(nullptr, box);
    EXPECT_NE(std::string::npos, std::string(box->GetMessageItem()->GetText().Txt()).find(optionFile));
}

}  // namespace
