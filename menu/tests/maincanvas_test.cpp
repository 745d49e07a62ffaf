/*
 * Drives the main canvas's menus and modal dialogs mostly through script command lines, then
 * checks what reached the recording run loop, the bound close steps and the settings file. Each
 * table row gets a fresh MenuScreen, sends one answer and reads the outcome before Interval
 * deletes the closed self-destructive dialog. The text resource outlives a screen, so tests that
 * read labels clear it first, and tests that load texts clear it again afterwards. The settings
 * file also persists between tests, so those that depend on it write or remove it beforehand.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "app/shared/wzfilename.h"
#include "app/shared/wztextresource.h"
#include "app/wzapplyoption.h"
#include "app/wzflightconfig.h"
#include "app/wzoption.h"
#include "base/kxstring.h"
#include "base/tests/kxrecordingoutput.h"
#include "gui/wzguimessagebox.h"
#include "gui/wzguistatic.h"
#include "menu/wzcalibrationdialog.h"
#include "menu/wzguiconfirmdeleteflightdialog.h"
#include "menu/tests/menuscreen_support.h"
#include "menu/wzguimaincanvas.h"
#include "menu/wzguimainmenu.h"
#include "menu/wzguinojoystickwarningdialogclass.h"
#include "os/tests/ostest_support.h"
#include "platform/tests/joystick_support.h"
#include "platform/wzkeycode.h"

namespace {

using MenuScreen = WzTestMenuScreen;

// Gives the narrow name that remove, mkdir and the file readers need. Going through WzTestUserFile
// also puts the directory override in place, so a test calls this before it passes
// WzGetConfigFile() to Save or Load itself.
std::string ConfigFile(void)
{
    return WzTestUserFile(WzGetConfigFile);
}

// The close results a dialog's bound step heard, as a chain's next step would.
struct ClosedSteps {
    // Bound through BindCloseModalCallBack. It appends instead of overwriting, so comparing
    // results with a one-element vector also proves that the dialog closed exactly once.
    void Closed(WzGuiDialog *dialog, int result)
    {
        lastDialog = dialog;
        results.push_back(result);
    }
    // Not owned. It points at a self-destructive dialog, so it is good only until the canvas's
    // next Interval.
    WzGuiDialog *lastDialog = nullptr;
    std::vector<int> results;
};

// Labels are wide strings; the std::string returned here owns its bytes, so it can be compared
// with narrow literals or joined into a longer text.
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

        // The command's return value is not checked here; the closed dialog and the terminate flag
        // decide the case.
        screen.Command(c.answer);
        EXPECT_EQ(nullptr, screen.canvas.GetActiveModalDialog()) << c.answer;
        EXPECT_EQ(c.terminate, screen.runLoop.terminate) << c.answer;
        // Exit is signalled by the terminate flag alone; neither answer may also pop the run mode.
        EXPECT_EQ(0, screen.runLoop.pops) << c.answer;
        screen.canvas.Interval();  // the closed self-destructive box is deleted here
    }
}

TEST(WzGuiMainCanvas, ExitQuestionShowsTheTextsOfTheLanguage)
{
    // A null entry is skipped, so the first row loads nothing and checks the built-in texts.
    const struct {
        const char *entries[3];  // lines of a text file
        const char *message, *exitLabel, *backLabel;
    } cases[] = {
        {{nullptr, nullptr, nullptr}, "Exit Program?", "Exit (Y)", "Back to Menu (N)"},
        {{"+exitdlg/message#Quitter ?", "+exitdlg/exit#Quitter (Y)", "+exitdlg/backtomenu#Menu (N)"}, "Quitter ?", "Quitter (Y)", "Menu (N)"},
    };
    for (const auto &c : cases) {
        // Needed in every round: the first row must not see texts left by an earlier test.
        WzClearTextResource();
        for (const char *entry : c.entries) {
            if (entry != nullptr) {
                // An entry is "+key#text": "+exitdlg/exit#Quitter (Y)" makes the exit button read
                // "Quitter (Y)". The texts are loaded before the screen and its question are made.
                wzTextResource.SendCommand(KxString(entry));
            }
        }
        MenuScreen screen;
        ASSERT_EQ(KXOK, screen.Command("CLICK $mainMenu file/exit"));
        // Beyond giving access to the message and buttons, the cast checks the dialog's type: any
        // other kind of dialog yields null and stops the test.
        auto *const box = dynamic_cast<WzGuiMessageBoxDialog *>(screen.canvas.GetActiveModalDialog());
        ASSERT_NE(nullptr, box);
        ASSERT_NE(nullptr, box->GetMessageItem());
        ASSERT_NE(nullptr, box->GetCancelButton());
        EXPECT_EQ(c.message, std::string(box->GetMessageItem()->GetText().Txt()));
        EXPECT_EQ(c.exitLabel, Utf8(box->GetOkButton()->GetLabel()));
        EXPECT_EQ(c.backLabel, Utf8(box->GetCancelButton()->GetLabel()));
        // Y grows downward, so the message's bottom edge is Y0 plus its height. Touching the
        // button's top edge still passes, overlapping it does not.
        EXPECT_LE(box->GetMessageItem()->GetY0() + box->GetMessageItem()->GetHeight(), box->GetOkButton()->GetY0()) << "the message comes above the buttons";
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
    ASSERT_EQ(6, menu->GetNumItem());  // File, Simulation, Option, Network, Flight Record Utility, Help
    WzGuiPopUpMenuItem *const file = menu->GetItem(0);
    EXPECT_EQ("File(F)", Utf8(file->GetString()));
    EXPECT_EQ(WZKEY_F, file->GetShortcutKey());
    ASSERT_NE(nullptr, file->GetSubMenu());
    // FindIdent turns the script path into the number that FindMenuItem looks for. Searching only
    // File's submenu proves that Exit sits in that column.
    const WzGuiPopUpMenuItem *const exitItem = file->GetSubMenu()->FindMenuItem(menu->FindIdent("file/exit"));
    ASSERT_NE(nullptr, exitItem);
    EXPECT_EQ("Exit (X)", Utf8(exitItem->GetString()));
    EXPECT_EQ(WZKEY_X, exitItem->GetShortcutKey());

    // The text keys, menu/fileMenu and menu/file-Exit, are separate names from the script ident
    // file/exit, which is why relabelling must not change what a script clicks.
    wzTextResource.SendCommand(KxString("+menu/fileMenu#Fichier(F)"));
    wzTextResource.SendCommand(KxString("+menu/file-Exit#Quitter (X)"));
    screen.canvas.AfterReloadOption(WzOption());
    EXPECT_EQ(menu, screen.canvas.GetMainMenu()) << "the menu is rebuilt, not replaced";
    ASSERT_EQ(6, menu->GetNumItem());  // File, Simulation, Option, Network, Flight Record Utility, Help
    // The items are fetched again through the menu, because file and exitItem were taken before
    // the rebuild and may no longer point at live items.
    EXPECT_EQ("Fichier(F)", Utf8(menu->GetItem(0)->GetString()));
    EXPECT_EQ("Quitter (X)", Utf8(menu->FindMenuItem(menu->FindIdent("file/exit"))->GetString()));
    WzClearTextResource();

    // The click goes by ident, so it does not matter that the texts were cleared after the menu
    // was labelled.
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
    // The calibration file .kxjoycalib is looked up under HOME, so HOME must point at the
    // temporary directory before the dialog erases anything; otherwise the test would touch the
    // user's own file.
    KxTestEnv homeEnv("HOME", home.Path().c_str());
    WzTestJoystickSet noJoystick(0);
    MenuScreen screen;
    WzGuiPopUpMenu *const menu = screen.canvas.GetMainMenu();
    ASSERT_EQ(6, menu->GetNumItem());  // File, Simulation, Option, Network, Flight Record Utility, Help
    WzGuiPopUpMenuItem *const option = menu->GetItem(2);
    EXPECT_EQ("Option(O)", Utf8(option->GetString()));
    EXPECT_EQ(WZKEY_O, option->GetShortcutKey());
    ASSERT_NE(nullptr, option->GetSubMenu());
    WzGuiPopUpMenuItem *const calibrate = option->GetSubMenu()->GetItem(3);  // after the three settings commands
    EXPECT_EQ("Calibrate Joystick(J)", Utf8(calibrate->GetString()));
    EXPECT_EQ(WZKEY_J, calibrate->GetShortcutKey());
    ASSERT_TRUE(calibrate->callBackFunc);
    // Runs the item's callback directly in place of a menu choice, so the position in the menu and
    // the action behind it are checked on the same item.
    calibrate->callBackFunc();
    WzCalibrationDialog *const dialog = dynamic_cast<WzCalibrationDialog *>(screen.canvas.GetModalDialog());
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(KXTRUE, dialog->IsSelfDestructive());
    ASSERT_EQ(KXOK, screen.Command("CLICK $activeModalDialog erase"));
    // Erasing leaves an empty file instead of removing it, so both the content and the file's
    // existence are checked.
    EXPECT_EQ("", KxTestReadFile(home.Join(".kxjoycalib")));
    EXPECT_TRUE(KxTestExists(home.Join(".kxjoycalib")));
    ASSERT_EQ(KXOK, screen.Command("CLICK $activeModalDialog exit"));
    EXPECT_EQ(nullptr, screen.canvas.GetModalDialog());
}

// The column "file" exists but "quit" does not, so a match on the first part of the path is not
// enough. The command reports KXERR and neither opens the exit question nor ends the program.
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
    // The same step is bound to both boxes, so it runs on each close and has to see for itself
    // whether another modal dialog is left.
    outer->BindCloseModalCallBack(&WzGuiMainCanvas::PopRunModeWhenLastModalDialogIsClosed, &screen.canvas);
    auto *const inner = WzGuiDialog::CreateSelfDestructiveDialog<WzGuiMessageBoxDialog>();
    inner->Make(L"Second", L"Support", L"OK", nullptr, 1, 0, KXFALSE);
    inner->BindCloseModalCallBack(&WzGuiMainCanvas::PopRunModeWhenLastModalDialogIsClosed, &screen.canvas);
    // The dialog appended last becomes the active one, so the first "ok" below reaches inner and
    // the second reaches outer.
    screen.canvas.AppendModalDialog(inner);
    ASSERT_EQ(inner, screen.canvas.GetActiveModalDialog());

    ASSERT_EQ(KXOK, screen.Command("CLICK $activeModalDialog ok"));
    EXPECT_EQ(outer, screen.canvas.GetActiveModalDialog());
    // Inner's step has run by now, but outer is still open, so the count stays 0 until outer
    // closes too.
    EXPECT_EQ(0, screen.runLoop.pops);
    ASSERT_EQ(KXOK, screen.Command("CLICK $activeModalDialog ok"));
    EXPECT_EQ(nullptr, screen.canvas.GetActiveModalDialog());
    EXPECT_EQ(1, screen.runLoop.pops);
    screen.canvas.Interval();
}

// The discard question answers to Yes and No, by script name or by key, and to nothing
// else: Esc leaves it open. Yes closes with the result it was started with.
TEST(WzGuiMainCanvas, DiscardQuestionAnswersOnlyYesOrNo)
{
    WzClearTextResource();
    // The result and confirmed values of the rows that do not close are never read: the loop moves
    // on before it compares them.
    const struct {
        const char *answer;
        bool closes;
        int result;
        KXBOOL confirmed;
    } cases[] = {
        {"CLICK confirmDeleteDlg ok", true, 1, KXTRUE},
        {"CLICK $activeModalDialog cancel", true, 0, KXFALSE},
        {"KEYIN Y", true, 1, KXTRUE},
        {"KEYIN N", true, 0, KXFALSE},
        {"KEYIN ESC", false, 0, KXFALSE},
        {"KEYIN ENTER", false, 0, KXFALSE},
    };
    for (const auto &c : cases) {
        MenuScreen screen;
        ClosedSteps steps;
        // The argument is the result a Yes must close with; No closes with 0 regardless.
        WzGuiConfirmDeleteFlightDialog *const question = screen.canvas.StartConfirmDeleteFlightDialog(1);
        question->BindCloseModalCallBack(&ClosedSteps::Closed, &steps);
        ASSERT_EQ(question, screen.canvas.GetActiveModalDialog()) << c.answer;
        EXPECT_EQ(KXTRUE, question->IsSelfDestructive());
        // This ident is what lets a script address the dialog by name, as the first row's "CLICK
        // confirmDeleteDlg ok" does, instead of through $activeModalDialog.
        EXPECT_EQ("confirmDeleteDlg", std::string(question->GetIdent().Txt()));
        EXPECT_EQ("Delete Current Flight?", std::string(question->GetMessageItem()->GetText().Txt()));
        EXPECT_EQ("Yes (Y)", Utf8(question->GetYesButton()->GetLabel()));
        EXPECT_EQ("No (N)", Utf8(question->GetNoButton()->GetLabel()));

        screen.Command(c.answer);
        if (!c.closes) {
            EXPECT_EQ(question, screen.canvas.GetActiveModalDialog()) << c.answer << " must leave the question open";
            EXPECT_TRUE(steps.results.empty()) << c.answer;
            continue;
        }
        EXPECT_EQ(nullptr, screen.canvas.GetActiveModalDialog()) << c.answer;
        ASSERT_EQ(std::vector<int>{c.result}, steps.results) << c.answer;
        EXPECT_EQ(question, steps.lastDialog) << c.answer;
        // Must come before Interval, which deletes the self-destructive dialog and leaves both
        // question and steps.lastDialog dangling.
        EXPECT_EQ(c.confirmed, question->DeleteConfirmed()) << c.answer << ": the step reads the answer while the dialog lives";
        screen.canvas.Interval();
    }
}

TEST(WzGuiMainCanvas, DiscardQuestionClosesYesWithTheGivenResultAndTheTextsOfTheLanguage)
{
    WzClearTextResource();
    wzTextResource.SendCommand(KxString("+deletefltdlg/message#Vol supprimer ?"));
    wzTextResource.SendCommand(KxString("+deletefltdlg/delete#Oui (Y)"));
    wzTextResource.SendCommand(KxString("+deletefltdlg/notdelete#Non (N)"));
    MenuScreen screen;
    ClosedSteps steps;
    // 7 differs from the 1 used in the previous test, so a Yes that always closed with 1 would
    // fail here.
    WzGuiConfirmDeleteFlightDialog *const question = screen.canvas.StartConfirmDeleteFlightDialog(7);
    question->BindCloseModalCallBack(&ClosedSteps::Closed, &steps);
    EXPECT_EQ("Vol supprimer ?", std::string(question->GetMessageItem()->GetText().Txt()));
    EXPECT_EQ("Oui (Y)", Utf8(question->GetYesButton()->GetLabel()));
    EXPECT_EQ("Non (N)", Utf8(question->GetNoButton()->GetLabel()));
    ASSERT_EQ(KXOK, screen.Command("CLICK $activeModalDialog ok"));
    EXPECT_EQ(std::vector<int>{7}, steps.results);
    screen.canvas.Interval();
    WzClearTextResource();
}

// The no-joystick warning: its Close button, or Enter, with the check button checked turns
// JSWARNING off in the settings file and keeps the file's other settings; unchecked, or
// closed with Esc, it leaves the file as it was. Every way closes it with 0.
TEST(WzGuiMainCanvas, NoJoystickWarningTurnsTheWarningOffOnlyWhenCheckedAndClosed)
{
    WzClearTextResource();
    const struct {
        bool check;
        const char *close;
        KXBOOL warnAfter;
    } cases[] = {
        {true, "CLICK noJoystickDialog ok", KXFALSE},   {true, "KEYIN ENTER", KXFALSE}, {true, "KEYIN ESC", KXTRUE},
        {false, "CLICK $activeModalDialog ok", KXTRUE}, {false, "KEYIN ESC", KXTRUE},
    };
    for (const auto &c : cases) {
        // The warning flag keeps its default, which the unchecked rows expect to read back as
        // KXTRUE. The airplane and fog values are there to show that switching the warning off
        // does not reset other settings.
        WzFlightConfig before;
        before.defAirplane.Set("F-15C_EAGLE");
        before.fogVisibility = 12345.0;
        const std::string file = ConfigFile();
        // Written anew for each row: the first two rows turn the warning off, and the third, which
        // expects it on, would fail on the file they leave behind.
        ASSERT_EQ(KXOK, before.Save(WzGetConfigFile()));
        // Kept as whole text, so a close that should not save is caught even if it only changed
        // the file's layout and not a value.
        const std::string written = KxTestReadFile(file);

        MenuScreen screen;
        ClosedSteps steps;
        WzGuiNoJoystickWarningDialogClass *const warning = screen.canvas.StartNoJoystickWarningDialog();
        warning->BindCloseModalCallBack(&ClosedSteps::Closed, &steps);
        ASSERT_EQ(warning, screen.canvas.GetActiveModalDialog());
        EXPECT_EQ(KXTRUE, warning->IsSelfDestructive());
        EXPECT_EQ("noJoystickDialog", std::string(warning->GetIdent().Txt()));
        ASSERT_NE(nullptr, warning->GetDontShowAgainButton());
        EXPECT_EQ(KXFALSE, warning->GetDontShowAgainButton()->GetCheck()) << "not checked at first";
        EXPECT_EQ("Don't show this message again.", Utf8(warning->GetDontShowAgainButton()->GetLabel()));
        if (c.check) {
            // Goes through the dialog as a click would; the check below makes sure the button
            // really changed before the closing command is judged.
            warning->ClickEquivalent(warning->GetDontShowAgainButton());
            ASSERT_EQ(KXTRUE, warning->GetDontShowAgainButton()->GetCheck());
        }

        screen.Command(c.close);
        EXPECT_EQ(nullptr, screen.canvas.GetActiveModalDialog()) << c.close;
        // The result is 0 even for the rows that save, so a following step cannot learn from it
        // whether the warning was turned off.
        EXPECT_EQ(std::vector<int>{0}, steps.results) << c.close;
        WzFlightConfig after;
        ASSERT_EQ(KXOK, after.Load(WzGetConfigFile()));
        EXPECT_EQ(c.warnAfter, after.noJoystickWarning) << c.check << " " << c.close;
        EXPECT_EQ("F-15C_EAGLE", std::string(after.defAirplane.Txt()));
        EXPECT_EQ(12345.0, after.fogVisibility);
        if (c.warnAfter == KXTRUE) {
            EXPECT_EQ(written, KxTestReadFile(ConfigFile())) << "the file stays untouched";
        }
        screen.canvas.Interval();
    }
}

// Without a settings file the check button writes the defaults with the warning off; a file
// that cannot be written is reported, and the warning still closes.
TEST(WzGuiMainCanvas, NoJoystickWarningWithoutOrWithAnUnwritableSettingsFile)
{
    WzClearTextResource();
    // The result is ignored on purpose, since the file may not exist when this test runs alone.
    remove(ConfigFile().c_str());
    {
        MenuScreen screen;
        WzGuiNoJoystickWarningDialogClass *const warning = screen.canvas.StartNoJoystickWarningDialog();
        warning->ClickEquivalent(warning->GetDontShowAgainButton());
        ASSERT_EQ(KXOK, screen.Command("CLICK $activeModalDialog ok"));
        WzFlightConfig after;
        ASSERT_EQ(KXOK, after.Load(WzGetConfigFile()));
        EXPECT_EQ(KXFALSE, after.noJoystickWarning);
        // A default-constructed WzFlightConfig is the reference, so the check follows the default
        // airplane if it changes.
        EXPECT_EQ(std::string(WzFlightConfig().defAirplane.Txt()), std::string(after.defAirplane.Txt()));
        screen.canvas.Interval();
    }
    remove(ConfigFile().c_str());
    // A directory blocks the write even when the tests run as root, which removing write
    // permission from a file would not do.
    ASSERT_EQ(0, mkdir(ConfigFile().c_str(), 0700)) << "a directory in the file's place cannot be written";
    {
        MenuScreen screen;
        WzGuiNoJoystickWarningDialogClass *const warning = screen.canvas.StartNoJoystickWarningDialog();
        warning->ClickEquivalent(warning->GetDontShowAgainButton());
        // Declared after the screen, which already holds a recorder of its own, so that this one
        // receives the error printed by the closing command.
        KxRecordingOutput output;
        ASSERT_EQ(KXOK, screen.Command("CLICK $activeModalDialog ok"));
        EXPECT_EQ(nullptr, screen.canvas.GetActiveModalDialog());
        EXPECT_NE(std::string::npos, output.Text(KXSTDERR).find("Could not write the flight settings file " + ConfigFile())) << output.Text();
        screen.canvas.Interval();
    }
    // rmdir succeeds only on an empty directory, so this also shows that nothing was written
    // inside it, and it frees the name for later tests.
    ASSERT_EQ(0, rmdir(ConfigFile().c_str()));
}


// A menu label without its shortcut mark: "Option(O)" is Option, "Joystick/Key Assignments
// (A)" is Joystick/Key Assignments.
std::string WithoutShortcutMark(std::string label)
{
    const size_t mark = label.rfind('(');
    // Exactly one byte must stand between the brackets: "Option(O)" has its mark at 6 and size 9,
    // so it is cut, while "Menu (Net)" has 5 and 10 and stays whole. The npos test comes first
    // because npos + 3 wraps round to 2, and a two-byte label ending in ")" would then reach erase
    // with a position past its end.
    if (mark != std::string::npos && label.size() == mark + 3 && label.back() == ')') {
        label.erase(mark);
    }
    // Takes off the blank before the mark, so "Exit (X)" becomes "Exit". The empty test guards
    // back(), as a label that is only a mark has nothing left.
    while (!label.empty() && label.back() == ' ') {
        label.pop_back();
    }
    return label;
}

// The no-joystick warning sends the pilot to the key-assignment item by the column's and
// the item's names as the menu shows them, in the built-in texts and in the shipped
// language file alike.
TEST(WzGuiMainCanvas, NoJoystickWarningNamesTheKeyAssignmentItemAsTheMenuShowsIt)
{
    for (const char *language : {"", KX_SOURCE_DIR "/runtime/language/en.uitxt"}) {
        WzClearTextResource();
        if (*language != 0) {
            ASSERT_EQ(KXOK, wzTextResource.LoadFile(language));
        }
        MenuScreen screen;
        WzGuiPopUpMenu *const bar = screen.canvas.GetMainMenu();
        ASSERT_NE(nullptr, bar);
        const int keyAssign = bar->FindIdent("option/keyAssign");
        std::string path;
        for (long i = 0; i < bar->GetNumItem(); ++i) {
            // The ident's number does not tell which column holds the item, so each column's
            // submenu is searched, and the column where it turns up supplies the first half of the
            // path.
            const WzGuiPopUpMenuItem *const item = WzGuiPopUpMenu::FindMenuItem(bar->GetItem(i)->GetSubMenu(), keyAssign);
            if (item != nullptr) {
                path = WithoutShortcutMark(Utf8(bar->GetItem(i)->GetString())) + " -> " + WithoutShortcutMark(Utf8(item->GetString()));
            }
        }
        // Compared with a literal first: if the item were not found, path would be empty and the
        // search in the message below would test nothing useful.
        ASSERT_EQ("Option -> Joystick/Key Assignments", path) << language;
        WzGuiNoJoystickWarningDialogClass *const warning = screen.canvas.StartNoJoystickWarningDialog();
        ASSERT_NE(nullptr, warning);
        const auto *const message = dynamic_cast<const WzGuiStatic *>(warning->GetItem(0));
        ASSERT_NE(nullptr, message);
        const std::string text = message->GetText().Txt();
        // The line breaks are part of the match: the path has to stand unbroken on a line of its
        // own, so renaming the column or the item without changing the warning text fails here.
        EXPECT_NE(std::string::npos, text.find("go to\n" + path + ", \n")) << language << "\n" << text;
        // Esc closes the warning without saving, so this test leaves the shared settings file
        // alone.
        screen.Command("KEYIN ESC");
        screen.canvas.Interval();
    }
    WzClearTextResource();
}

}  // namespace
