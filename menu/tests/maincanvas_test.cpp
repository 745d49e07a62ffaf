#include <gtest/gtest.h>

#include <string>

#include "app/wzapplyoption.h"
#include "app/wzoption.h"
#include "base/kxstring.h"
#include "base/tests/kxrecordingoutput.h"
#include "gui/wzguimessagebox.h"
#include "menu/wzcalibrationdialog.h"
#include "menu/wzguimaincanvas.h"
#include "menu/wzguimainmenu.h"
#include "os/tests/ostest_support.h"
#include "platform/tests/joystick_support.h"
#include "platform/wzkeycode.h"

namespace {

// What the canvas asks of its run loop, counted.
class FakeRunLoop : public WzRunLoopControl {
public:
    void SetTerminateFlag(KXBOOL sw) override { terminate = sw; }
    void SetNeedReloadOption(KXBOOL sw) override { reload = sw; }
    void PopRunMode(void) override { ++pops; }

    KXBOOL terminate = KXFALSE;
    KXBOOL reload = KXFALSE;
    int pops = 0;
};

// A canvas as start-up leaves it: the main menu made, the run loop attached.
struct MenuScreen {
    MenuScreen()
    {
        canvas.MakeMainMenu(&runLoop);
        canvas.MakeMainDialog(&runLoop);
        canvas.SetRunLoop(&runLoop);
    }
    KXRESULT Command(const char *line) { return canvas.ProcessCommand(KxString(line)); }

    KxRecordingOutput quiet;  // the command echo stays out of the test's output
    FakeRunLoop runLoop;
    WzGuiMainCanvas canvas;
};

std::string Utf8(const KxWString &text)
{
    return std::string(text.GetUTF8String().Txt());
}

// File > Exit from script command lines: the exit question opens, and only its Exit button
// (or a close with result 1) ends the program; Back to Menu, Esc and a close with 0 leave it.
TEST(WzGuiMainCanvas, ExitChosenByCommandLinesEndsOnlyOnConfirmation)
{
    const struct {
        const char *answer;
        KXBOOL terminate;
    } cases[] = {
        {"CLICK $activeModalDialog ok", KXTRUE},
        {"CLICK $activeModalDialog cancel", KXFALSE},
        {"CLOSEMODAL 1", KXTRUE},
        {"CLOSEMODAL 0", KXFALSE},
        {"KEYIN Y", KXTRUE},
        {"KEYIN ESC", KXFALSE},
    };
    for (const auto &c : cases) {
        MenuScreen screen;
        ASSERT_EQ(KXOK, screen.Command("CLICK $mainMenu file/exit")) << c.answer;
        WzGuiDialog *const question = screen.canvas.GetActiveModalDialog();
        ASSERT_NE(nullptr, question) << c.answer;
        EXPECT_EQ(KXFALSE, screen.runLoop.terminate) << "the question alone must not end the program";

        screen.Command(c.answer);
        EXPECT_EQ(nullptr, screen.canvas.GetActiveModalDialog()) << c.answer;
        EXPECT_EQ(c.terminate, screen.runLoop.terminate) << c.answer;
        EXPECT_EQ(0, screen.runLoop.pops) << c.answer;
        screen.canvas.Interval();  // the closed self-destructive box is deleted here
    }
}

TEST(WzGuiMainCanvas, ExitQuestionShowsTheTextsOfTheLanguage)
{
    const struct {
        const char *entries[3];  // lines of a text file
        const char *message, *exitLabel, *backLabel;
    } cases[] = {
        {{nullptr, nullptr, nullptr}, "Exit Program?", "Exit (Y)", "Back to Menu (N)"},
        {{"+exitdlg/message#Quitter ?", "+exitdlg/exit#Quitter (Y)", "+exitdlg/backtomenu#Menu (N)"}, "Quitter ?", "Quitter (Y)", "Menu (N)"},
    };
    for (const auto &c : cases) {
        WzClearTextResource();
        for (const char *entry : c.entries) {
            if (entry != nullptr) {
                wzTextResource.SendCommand(KxString(entry));
            }
        }
        MenuScreen screen;
        ASSERT_EQ(KXOK, screen.Command("CLICK $mainMenu file/exit"));
        auto *const box = dynamic_cast<WzGuiMessageBoxDialog *>(screen.canvas.GetActiveModalDialog());
        ASSERT_NE(nullptr, box);
        ASSERT_NE(nullptr, box->GetMessageItem());
        ASSERT_NE(nullptr, box->GetCancelButton());
        EXPECT_EQ(c.message, std::string(box->GetMessageItem()->GetText().Txt()));
        EXPECT_EQ(c.exitLabel, Utf8(box->GetOkButton()->GetLabel()));
        EXPECT_EQ(c.backLabel, Utf8(box->GetCancelButton()->GetLabel()));
        EXPECT_GT(box->GetMessageItem()->GetY0(), box->GetOkButton()->GetY0()) << "the buttons come above the message";
    }
    WzClearTextResource();
}

// The File menu and its Exit item, labelled from the texts; a language change rebuilds the
// menu in place, with the new labels and the script's ident still reaching Exit.
TEST(WzGuiMainCanvas, MainMenuHoldsFileExitAndRebuildsInPlace)
{
    WzClearTextResource();
    MenuScreen screen;
    WzGuiPopUpMenu *const menu = screen.canvas.GetMainMenu();
    ASSERT_NE(nullptr, dynamic_cast<WzGuiMainMenu *>(menu));
    EXPECT_EQ(KXTRUE, menu->IsPullDownMenu());
    ASSERT_EQ(2, menu->GetNumItem());
    WzGuiPopUpMenuItem *const file = menu->GetItem(0);
    EXPECT_EQ("File(F)", Utf8(file->GetString()));
    EXPECT_EQ(WZKEY_F, file->GetShortcutKey());
    ASSERT_NE(nullptr, file->GetSubMenu());
    ASSERT_EQ(1, file->GetSubMenu()->GetNumItem());
    const WzGuiPopUpMenuItem *const exitItem = file->GetSubMenu()->GetItem(0);
    EXPECT_EQ("Exit (X)", Utf8(exitItem->GetString()));
    EXPECT_EQ(WZKEY_X, exitItem->GetShortcutKey());
    EXPECT_EQ(menu->FindIdent("file/exit"), exitItem->GetId());

    wzTextResource.SendCommand(KxString("+menu/fileMenu#Fichier(F)"));
    wzTextResource.SendCommand(KxString("+menu/file-Exit#Quitter (X)"));
    screen.canvas.AfterReloadOption(WzOption());
    EXPECT_EQ(menu, screen.canvas.GetMainMenu()) << "the menu is rebuilt, not replaced";
    ASSERT_EQ(2, menu->GetNumItem());
    EXPECT_EQ("Fichier(F)", Utf8(menu->GetItem(0)->GetString()));
    EXPECT_EQ("Quitter (X)", Utf8(menu->GetItem(0)->GetSubMenu()->GetItem(0)->GetString()));
    WzClearTextResource();

    ASSERT_EQ(KXOK, screen.Command("CLICK $mainMenu file/exit"));
    ASSERT_EQ(KXOK, screen.Command("CLICK $activeModalDialog ok"));
    EXPECT_EQ(KXTRUE, screen.runLoop.terminate);
}

// The Option menu's Calibrate Joystick item (Alt+O, J) opens the calibration dialog on the
// process-wide joystick readers, here without a joystick.
TEST(WzGuiMainCanvas, OptionCalibrateJoystickOpensTheCalibrationDialog)
{
    WzClearTextResource();
    KxTestDir home;
    KxTestEnv homeEnv("HOME", home.Path().c_str());
    WzTestJoystickSet noJoystick(0);
    MenuScreen screen;
    WzGuiPopUpMenu *const menu = screen.canvas.GetMainMenu();
    ASSERT_EQ(2, menu->GetNumItem());
    WzGuiPopUpMenuItem *const option = menu->GetItem(1);
    EXPECT_EQ("Option(O)", Utf8(option->GetString()));
    EXPECT_EQ(WZKEY_O, option->GetShortcutKey());
    ASSERT_NE(nullptr, option->GetSubMenu());
    WzGuiPopUpMenuItem *const calibrate = option->GetSubMenu()->GetItem(0);
    EXPECT_EQ("Calibrate Joystick(J)", Utf8(calibrate->GetString()));
    EXPECT_EQ(WZKEY_J, calibrate->GetShortcutKey());
    ASSERT_TRUE(calibrate->callBackFunc);
    calibrate->callBackFunc();
    WzCalibrationDialog *const dialog = dynamic_cast<WzCalibrationDialog *>(screen.canvas.GetModalDialog());
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(KXTRUE, dialog->IsSelfDestructive());
    ASSERT_EQ(KXOK, screen.Command("CLICK $activeModalDialog erase"));
    EXPECT_EQ("", KxTestReadFile(home.Join(".kxjoycalib")));
    EXPECT_TRUE(KxTestExists(home.Join(".kxjoycalib")));
    ASSERT_EQ(KXOK, screen.Command("CLICK $activeModalDialog exit"));
    EXPECT_EQ(nullptr, screen.canvas.GetModalDialog());
}

TEST(WzGuiMainCanvas, UnknownMenuIdentChangesNothing)
{
    MenuScreen screen;
    EXPECT_EQ(KXERR, screen.Command("CLICK $mainMenu file/quit"));
    EXPECT_EQ(nullptr, screen.canvas.GetActiveModalDialog());
    EXPECT_EQ(KXFALSE, screen.runLoop.terminate);
}

// Start-up stacks its first-start dialogs below one another and binds this step to each:
// closing the inner one leaves the run mode, closing the outer one pops it once.
TEST(WzGuiMainCanvas, RunModePopsWhenTheLastModalDialogCloses)
{
    MenuScreen screen;
    WzGuiMessageBoxDialog *const outer = screen.canvas.StartMessageBox(L"First", L"Welcome", L"OK", nullptr, 1, 0);
    outer->BindCloseModalCallBack(&WzGuiMainCanvas::PopRunModeWhenLastModalDialogIsClosed, &screen.canvas);
    auto *const inner = WzGuiDialog::CreateSelfDestructiveDialog<WzGuiMessageBoxDialog>();
    inner->Make(L"Second", L"Support", L"OK", nullptr, 1, 0, KXFALSE);
    inner->BindCloseModalCallBack(&WzGuiMainCanvas::PopRunModeWhenLastModalDialogIsClosed, &screen.canvas);
    screen.canvas.AppendModalDialog(inner);
    ASSERT_EQ(inner, screen.canvas.GetActiveModalDialog());

    ASSERT_EQ(KXOK, screen.Command("CLICK $activeModalDialog ok"));
    EXPECT_EQ(outer, screen.canvas.GetActiveModalDialog());
    EXPECT_EQ(0, screen.runLoop.pops);
    ASSERT_EQ(KXOK, screen.Command("CLICK $activeModalDialog ok"));
    EXPECT_EQ(nullptr, screen.canvas.GetActiveModalDialog());
    EXPECT_EQ(1, screen.runLoop.pops);
    screen.canvas.Interval();
}

}  // namespace
