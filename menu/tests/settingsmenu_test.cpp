// The Option menu's settings commands: their items in the column, each dialog opened on its
// file, OK and Cancel, and the option reload after the option dialog's OK.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/shared/wzfilename.h"
#include "dialogs/wzguiconfigdialog.h"
#include "dialogs/wzguikeyassigndialogclass.h"
#include "dialogs/wzguioptiondialog.h"
#include "menu/tests/menuscreen_support.h"

namespace {

// A configuration file's path, the file removed.
std::string FreshSettingsFile(const wchar_t *(*fileName)(void))
{
    const std::string path = WzTestUserFile(fileName);
    // The error_code overload reports failure through its argument instead of throwing, and a path
    // that does not exist counts as nothing removed, so a first run with no file passes here too.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
    return path;
}

TEST(WzSettingsMenu, TheOptionColumnBeginsWithTheSettingsCommands)
{
    WzTestMenuScreen screen;
    WzGuiPopUpMenu *const column = WzTestColumn(*screen.canvas.GetMainMenu(), "Option(O)");
    ASSERT_NE(nullptr, column);
    const std::string labels = WzTestItemLabels(*column);
    // Position 0 ties the four labels to the top of the column in this order; items after them are
    // free to change.
    EXPECT_EQ(0u, labels.find("Config (C)\nOption (O)\nJoystick/Key Assignments (A)\nCalibrate Joystick(J)\n")) << labels;
}

TEST(WzSettingsMenu, ConfigOpensOnTheSettingsFileAndOkKeepsWhatItDoesNotShow)
{
    const std::string file = FreshSettingsFile(WzGetConfigFile);
    // Written before the dialog opens so that the checks below can tell values read from this file
    // from defaults.
    KxTestWriteFile(file, "ENVIRONME NIGHT\nJSWARNING FALSE\n");
    WzTestMenuScreen screen;
    ASSERT_EQ(KXOK, screen.Command("CLICK $mainMenu option/config"));
    // The cast gives null both when no dialog opened and when another kind did, so the assertion
    // must come before the first use of the pointer.
    auto *const dialog = dynamic_cast<WzGuiConfigDialog *>(screen.canvas.GetModalDialog());
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(KXTRUE, dialog->nightBtn->GetCheck());
    ASSERT_EQ(KXOK, screen.Command("UNCHECK $activeModalDialog blackOut"));
    ASSERT_EQ(KXOK, screen.Command("CLICK $activeModalDialog ok"));
    EXPECT_EQ(nullptr, screen.canvas.GetModalDialog());
    // Read back from disk into a fresh object: blackOut proves that OK saved an edit, while the
    // night setting and the JSWARNING value were never touched and must survive the rewrite.
    WzFlightConfig saved;
    ASSERT_EQ(KXOK, saved.Load(WzGetConfigFile()));
    EXPECT_EQ(WZNIGHT, saved.env);
    EXPECT_EQ(KXFALSE, saved.blackOut);
    EXPECT_EQ(KXFALSE, saved.noJoystickWarning);
    EXPECT_EQ(KXFALSE, screen.runLoop.reload) << "only the option dialog asks for a reload";
}

TEST(WzSettingsMenu, OptionOkAsksTheRunLoopToReloadAndCancelDoesNot)
{
    const std::string file = FreshSettingsFile(WzGetOptionFile);
    {
        // The inner scope destroys this screen before the next is built, so the reload flag
        // checked after OK belongs to a run loop that saw no Cancel.
        WzTestMenuScreen screen;
        ASSERT_EQ(KXOK, screen.Command("CLICK $mainMenu option/option"));
        ASSERT_NE(nullptr, dynamic_cast<WzGuiOptionDialog *>(screen.canvas.GetModalDialog()));
        ASSERT_EQ(KXOK, screen.Command("CLICK $activeModalDialog cancel"));
        EXPECT_EQ(KXFALSE, screen.runLoop.reload);
        // The file was removed at the start, so its absence shows that Cancel wrote nothing.
        EXPECT_FALSE(KxTestExists(file));
    }
    WzTestMenuScreen screen;
    ASSERT_EQ(KXOK, screen.Command("CLICK $mainMenu option/option"));
    ASSERT_EQ(KXOK, screen.Command("UNCHECK $activeModalDialog openingDemo"));
    ASSERT_EQ(KXOK, screen.Command("CLICK $activeModalDialog ok"));
    EXPECT_EQ(KXTRUE, screen.runLoop.reload);
    EXPECT_NE(std::string::npos, KxTestReadFile(file).find("OPENDEMO FALSE"));
}

TEST(WzSettingsMenu, KeyAssignmentEnterWritesTheFileAndEscLeavesIt)
{
    const std::string file = FreshSettingsFile(WzGetControlAssignFile);
    KxTestWriteFile(file, "VER 20181124\nDZELV2 0.100000\n");
    {
        WzTestMenuScreen screen;
        ASSERT_EQ(KXOK, screen.Command("CLICK $mainMenu option/keyAssign"));
        auto *const dialog = dynamic_cast<WzGuiKeyAssignDialogClass *>(screen.canvas.GetModalDialog());
        ASSERT_NE(nullptr, dialog);
        // The box shows the file's fraction times one hundred: 0.100000 reads as 10.
        EXPECT_EQ(10, dialog->elvDeadZoneBox->GetNumber()) << "the file's dead zone";
        // Pressed before Esc so that the file comparison follows a use of the dialog, not a mere
        // open and close.
        ASSERT_EQ(KXOK, screen.Command("CLICK $activeModalDialog setMouse"));
        ASSERT_EQ(KXOK, screen.Command("KEYIN ESC"));
        EXPECT_EQ(nullptr, screen.canvas.GetModalDialog());
        EXPECT_EQ("VER 20181124\nDZELV2 0.100000\n", KxTestReadFile(file));
    }
    WzTestMenuScreen screen;
    ASSERT_EQ(KXOK, screen.Command("CLICK $mainMenu option/keyAssign"));
    ASSERT_EQ(KXOK, screen.Command("KEYIN ENTER"));
    EXPECT_EQ(nullptr, screen.canvas.GetModalDialog());
    const std::string text = KxTestReadFile(file);
    EXPECT_EQ(0u, text.find("VER 20181124\n"));
    // The two lines written at the start hold no AXS, so finding it shows that Enter wrote the
    // file even with nothing edited.
    EXPECT_NE(std::string::npos, text.find("AXS")) << "the whole assignment written";
}

}  // namespace
