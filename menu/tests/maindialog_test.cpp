// The main dialog of the menu screen: what the canvas makes, the three states of its status
// line and buttons, the rebuild after an option reload, the Show Console check box and the
// language switches.
#include <gtest/gtest.h>

#include <string>

#include "app/shared/wzfilename.h"
#include "app/wzapplyoption.h"
#include "app/wzoption.h"
#include "base/tests/kxrecordingoutput.h"
#include "menu/tests/menuscreen_support.h"
#include "menu/wzguimaincanvas.h"
#include "menu/wzguimaindialog.h"
#include "os/tests/ostest_support.h"
#include "sim/tests/world_support.h"
#include "world/wzairplane.h"
#include "world/wzground.h"

namespace {

// A canvas as start-up leaves it: the main menu and the main dialog made, the run loop attached.
struct MainDialogScreen {
    MainDialogScreen()
    {
        // The text table outlives a single test, and the menu and the dialog take their labels
        // from it while they are made. It is therefore emptied first, so that the labels compared
        // below are the built-in English ones.
        WzClearTextResource();
        canvas.MakeMainMenu(&runLoop);
        canvas.MakeMainDialog(&runLoop);
        canvas.SetRunLoop(&runLoop);
    }
    // Emptied again, so that labels a test has added, such as "Nouveau vol", do not turn up in the
    // next test's dialog.
    ~MainDialogScreen() { WzClearTextResource(); }
    // A line names a verb, then the dialog's ident and the item's ident, as in "CLICK mainDialog
    // showConsole". The result tells whether the command was carried out, so a test can assert it
    // before looking at the effect.
    KXRESULT Command(const char *line) { return canvas.ProcessCommand(KxString(line)); }
    WzGuiMainDialog &Dialog(void) { return *canvas.GetMainDialog(); }

    // Declared first, so it is already recording while the constructor makes the menu and the
    // dialog, and is destroyed after them.
    KxRecordingOutput quiet;  // the command echo stays out of the test's output
    // The canvas is given a pointer to this run loop. Declared before the canvas, it is destroyed
    // after it.
    WzTestRunLoop runLoop;
    WzGuiMainCanvas canvas;
};

// Returns a copy, so comparisons go by content and a later SetText does not change a result
// already taken.
std::string StatusOf(WzGuiMainDialog &dialog)
{
    return std::string(dialog.statusText->GetText().Txt());
}

TEST(WzGuiMainDialog, TheCanvasListsItPermanentWithFourRowsOfTwoAndTheCheckBox)
{
    MainDialogScreen screen;
    WzGuiMainDialog *const dialog = screen.canvas.GetMainDialog();
    ASSERT_NE(nullptr, dialog);
    ASSERT_EQ(1, screen.canvas.GetNumDialog());
    EXPECT_EQ(dialog, screen.canvas.GetDialog(0));
    EXPECT_EQ(KXTRUE, dialog->IsPermanent());
    EXPECT_EQ(KXFALSE, dialog->GetTransparency());  // its texts on its own background, not over the title picture
    EXPECT_STREQ("mainDialog", dialog->GetIdent().Txt());
    // The text the line is made with; it stays until a state is shown, and no interval has run
    // here.
    EXPECT_EQ("(Status)", StatusOf(*dialog));

    const struct {
        WzGuiButton *btn;
        const char *ident, *label;
        int row, column;
    } items[] = {
        {dialog->createBtn, "create", "Create New Flight", 0, 0},
        {dialog->retryBtn, "retry", "Retry Previous Flight", 0, 1},
        {dialog->openBtn, "open", "Load Flight", 1, 0},
        {dialog->saveBtn, "save", "Save Flight", 1, 1},
        {dialog->flyNowBtn, "flynow", "Fly Now!", 2, 0},
        {dialog->playRecordBtn, "playRecord", "Play Record", 2, 1},
        {dialog->englishBtn, "english", "English", 3, 0},
        {dialog->autoLanguageBtn, "autoLanguage", "Language Auto Select", 3, 1},
        {dialog->showConsoleBtn, "showConsole", "Show Console", 4, 0},
    };
    for (const auto &item : items) {
        ASSERT_NE(nullptr, item.btn) << item.ident;
        // Commands find items by ident, so the name must lead to the very ident this button
        // carries.
        EXPECT_EQ(dialog->FindIdent(item.ident), item.btn->GetIdent()) << item.ident;
        EXPECT_EQ(item.label, WzTestUtf8(item.btn->GetLabel())) << item.ident;
        // The table runs row by row with two items to a row, so row * 2 is the index of the row's
        // left button: "save" in row 1 is compared with items[2], "open". The check box is alone
        // in row 4 and is items[8] itself.
        const WzGuiButton *const first = items[item.row * 2].btn;
        EXPECT_EQ(first->GetY0(), item.btn->GetY0()) << item.ident << " shares the row of " << WzTestUtf8(first->GetLabel());
        // Row 0 has no row before it, and its index would be -2. For row 4 the index is 4 * 2 - 2
        // = 6, the English button.
        if (item.row > 0) {
            EXPECT_GT(item.btn->GetY0(), items[item.row * 2 - 2].btn->GetY0()) << item.ident << " is below the row before";
        }
        if (item.column == 1) {
            EXPECT_GT(item.btn->GetX0(), first->GetX0()) << item.ident;
        }
    }
    EXPECT_EQ(WZGUIBUTTONTYPE_CHECK, dialog->showConsoleBtn->GetButtonType());
    EXPECT_GT(dialog->createBtn->GetY0(), dialog->statusText->GetY0()) << "the status line comes above the buttons";

    screen.canvas.RemoveAllNonPermanentDialog();
    EXPECT_EQ(1, screen.canvas.GetNumDialog()) << "the main dialog survives the menu's clean-up";

    // The pointers gathered above belong to the first dialog, so from here on only the canvas is
    // asked.
    screen.canvas.MakeMainDialog(&screen.runLoop);
    EXPECT_NE(nullptr, screen.canvas.GetMainDialog());
    EXPECT_EQ(1, screen.canvas.GetNumDialog()) << "a second MakeMainDialog replaces the first";
}

// The three classes of the world's flight, and what the dialog shows for each.
TEST(WzGuiMainDialog, TheStatusFollowsTheFlight)
{
    KxRecordingOutput quiet;
    WorldFixture fixture;
    WzWorld &world = fixture.World();
    WzSimulation &sim = fixture.Sim();
    WzAirplane *const air = fixture.Base().AddAirplane(sim, "TEST_JET", KxVec3(0.0, 1000.0, 0.0));
    WzGround *const gnd = fixture.Base().AddGround(sim, "TEST_TANK", KxVec3(500.0, 0.0, 0.0));
    ASSERT_NE(nullptr, air);
    ASSERT_NE(nullptr, gnd);

    typedef WzGuiMainCanvas C;
    EXPECT_EQ(C::MAINDIALOG_NOFLIGHT, C::MainDialogStateOf(nullptr));
    EXPECT_EQ(C::MAINDIALOG_FLIGHTRECORD, C::MainDialogStateOf(&world)) << "a flight without a player has nothing to fly";
    sim.SetPlayerAirplane(air, KXFALSE);
    EXPECT_EQ(C::MAINDIALOG_READYTOFLY, C::MainDialogStateOf(&world)) << "an airplane that has not flown";
    // A single record, at time zero, is enough to turn the state from ready to fly into flight
    // record.
    air->Record(0.0, KXTRUE);
    EXPECT_EQ(C::MAINDIALOG_FLIGHTRECORD, C::MainDialogStateOf(&world)) << "the airplane has flown";
    // The airplane keeps its record, yet the state goes back to ready to fly: only the present
    // player object counts, not what others in the world have done.
    sim.SetPlayerGround(gnd, KXFALSE);
    EXPECT_EQ(C::MAINDIALOG_READYTOFLY, C::MainDialogStateOf(&world)) << "a ground object that has not driven";
    gnd->Record(0.0, KXTRUE);
    EXPECT_EQ(C::MAINDIALOG_FLIGHTRECORD, C::MainDialogStateOf(&world));
    // The world object still exists but holds no flight any more, which gives the same answer as a
    // null world.
    world.TerminateSimulation();
    EXPECT_EQ(C::MAINDIALOG_NOFLIGHT, C::MainDialogStateOf(&world));

    // The states are shown in this order on one dialog, and each differs from the one before,
    // since a repeated state writes nothing. Ready to fly comes again at the end to prove that
    // Save and Fly Now are enabled again after no flight has disabled them.
    const struct {
        C::MAINDIALOGSTATE state;
        const char *status;
        KXBOOL save, flyNow, playRecord;
    } looks[] = {
        {C::MAINDIALOG_READYTOFLY, "Select \"Simulation\"->\"Fly\" to Start Flying", KXTRUE, KXTRUE, KXFALSE},
        {C::MAINDIALOG_FLIGHTRECORD, "Select \"Simulation\"->\"Replay Flight Record\" to play flight record", KXTRUE, KXFALSE, KXTRUE},
        {C::MAINDIALOG_NOFLIGHT, "Please Load Flight or Create New Flight", KXFALSE, KXFALSE, KXFALSE},
        {C::MAINDIALOG_READYTOFLY, "Select \"Simulation\"->\"Fly\" to Start Flying", KXTRUE, KXTRUE, KXFALSE},
    };
    MainDialogScreen screen;
    WzGuiMainDialog &dialog = screen.Dialog();
    // Before the first call the canvas holds a value that is none of the three states, so the
    // first state shown counts as a change and is written.
    EXPECT_EQ(C::MAINDIALOG_NOSTATE, screen.canvas.GetMainDialogState());
    for (const auto &look : looks) {
        screen.canvas.ShowMainDialogState(look.state);
        EXPECT_EQ(look.state, screen.canvas.GetMainDialogState());
        EXPECT_EQ(look.status, StatusOf(dialog)) << look.state;
        EXPECT_EQ(look.save, dialog.saveBtn->GetEnabled()) << look.state;
        EXPECT_EQ(look.flyNow, dialog.flyNowBtn->GetEnabled()) << look.state;
        EXPECT_EQ(look.playRecord, dialog.playRecordBtn->GetEnabled()) << look.state;
        // The buttons that are not in the table must stay usable in each state; without a flight,
        // for instance, Create and Load are the way to get one.
        for (WzGuiButton *other : {dialog.createBtn, dialog.retryBtn, dialog.openBtn, dialog.englishBtn, dialog.autoLanguageBtn, dialog.showConsoleBtn}) {
            EXPECT_EQ(KXTRUE, other->GetEnabled()) << look.state << " " << WzTestUtf8(other->GetLabel());
        }

        // The same state again writes nothing: the line keeps what was put there since.
        dialog.statusText->SetText("written since");
        // The button is set against the state on purpose. In ready to fly, Save should be enabled,
        // so it is disabled here, and a call that wrote the state again would enable it and fail
        // the check below.
        dialog.saveBtn->SetEnabled(look.save == KXTRUE ? KXFALSE : KXTRUE);
        screen.canvas.ShowMainDialogState(look.state);
        EXPECT_EQ("written since", StatusOf(dialog)) << look.state;
        EXPECT_NE(look.save, dialog.saveBtn->GetEnabled()) << look.state;
        dialog.saveBtn->SetEnabled(look.save);
    }
}

// Every interval of the canvas, also under a modal dialog, classifies the run loop's world.
TEST(WzGuiMainDialog, EachIntervalShowsTheStateOfTheRunLoopsWorld)
{
    KxRecordingOutput quiet;
    WorldFixture fixture;
    WzWorld &world = fixture.World();
    // Declared after the fixture, so the screen goes first and its run loop never points to a
    // world already destroyed.
    MainDialogScreen screen;
    WzGuiMainDialog &dialog = screen.Dialog();
    screen.canvas.Interval();
    EXPECT_EQ(WzGuiMainCanvas::MAINDIALOG_NOFLIGHT, screen.canvas.GetMainDialogState()) << "no world yet";
    EXPECT_EQ("Please Load Flight or Create New Flight", StatusOf(dialog));

    // The canvas asks the run loop for its world at each interval, so setting this member is
    // enough; the dialog is not told separately.
    screen.runLoop.world = &world;
    WzAirplane *const air = fixture.Base().AddAirplane(fixture.Sim(), "TEST_JET", KxVec3(0.0, 1000.0, 0.0));
    ASSERT_NE(nullptr, air);
    fixture.Sim().SetPlayerAirplane(air, KXFALSE);
    // The message box is left open over the next interval, to show that a modal dialog does not
    // hold up the status.
    screen.canvas.StartMessageBox(L"", L"modal", L"OK", nullptr, 1, 0);
    screen.canvas.Interval();
    EXPECT_EQ(WzGuiMainCanvas::MAINDIALOG_READYTOFLY, screen.canvas.GetMainDialogState());
    EXPECT_EQ(KXTRUE, dialog.flyNowBtn->GetEnabled());
    ASSERT_EQ(KXOK, screen.Command("CLOSEMODAL"));

    air->Record(0.0, KXTRUE);
    screen.canvas.Interval();
    EXPECT_EQ(WzGuiMainCanvas::MAINDIALOG_FLIGHTRECORD, screen.canvas.GetMainDialogState());
    EXPECT_EQ(KXTRUE, dialog.playRecordBtn->GetEnabled());
    // The run loop still points to the world, so this reaches no flight through an ended
    // simulation and not through a null pointer as at the start.
    world.TerminateSimulation();
    screen.canvas.Interval();
    EXPECT_EQ(WzGuiMainCanvas::MAINDIALOG_NOFLIGHT, screen.canvas.GetMainDialogState());
    EXPECT_EQ(KXFALSE, dialog.saveBtn->GetEnabled());
}

// A language change rebuilds the dialog where it is: still listed and permanent, the new
// labels, the idents reaching the new items, and the state written again by the next interval.
TEST(WzGuiMainDialog, AnOptionReloadRebuildsItInPlace)
{
    MainDialogScreen screen;
    WzGuiMainDialog *const dialog = screen.canvas.GetMainDialog();
    screen.canvas.ShowMainDialogState(WzGuiMainCanvas::MAINDIALOG_NOFLIGHT);
    ASSERT_EQ(KXFALSE, dialog->saveBtn->GetEnabled());
    // Shows the console before the reload, so that the checks at the end can tell a kept check
    // mark from a fresh, empty box.
    ASSERT_EQ(KXOK, screen.Command("CHECK mainDialog showConsole"));

    // The part before the # is the key and the part after it the label. Only two keys are given,
    // so the Load Flight button keeps its built-in label and shows that a missing key falls back
    // to it.
    wzTextResource.SendCommand(KxString("+maindlg/create#Nouveau vol"));
    wzTextResource.SendCommand(KxString("+maindlg/showconsole#Console"));
    screen.canvas.AfterReloadOption(WzOption());
    EXPECT_EQ(dialog, screen.canvas.GetMainDialog());
    ASSERT_EQ(1, screen.canvas.GetNumDialog());
    EXPECT_EQ(dialog, screen.canvas.GetDialog(0));
    EXPECT_EQ(KXTRUE, dialog->IsPermanent());
    EXPECT_STREQ("mainDialog", dialog->GetIdent().Txt());
    EXPECT_EQ("Nouveau vol", WzTestUtf8(dialog->createBtn->GetLabel()));
    EXPECT_EQ("Console", WzTestUtf8(dialog->showConsoleBtn->GetLabel()));
    EXPECT_EQ("Load Flight", WzTestUtf8(dialog->openBtn->GetLabel()));
    // The rebuild must forget the state shown. The new items start with their own text and
    // enabling, and if no flight were still remembered, the next call with no flight would count
    // as a repeat and leave them so.
    EXPECT_EQ(WzGuiMainCanvas::MAINDIALOG_NOSTATE, screen.canvas.GetMainDialogState());
    screen.canvas.ShowMainDialogState(WzGuiMainCanvas::MAINDIALOG_NOFLIGHT);
    EXPECT_EQ("Please Load Flight or Create New Flight", StatusOf(*dialog));
    EXPECT_EQ(KXFALSE, dialog->saveBtn->GetEnabled());

    EXPECT_EQ(KXTRUE, screen.canvas.ShowConsole()) << "the console stays shown";
    // The box is still checked, so one click clears it and hides the console.
    ASSERT_EQ(KXOK, screen.Command("CLICK mainDialog showConsole"));
    EXPECT_EQ(KXFALSE, screen.canvas.ShowConsole()) << "the ident reaches the rebuilt check box";
}

// The steps share one screen, so each starts from what the last one left. CLICK toggles, giving
// shown and then hidden, while CHECK and UNCHECK set the box to a given value.
TEST(WzGuiMainDialog, ShowConsoleFollowsTheCheckBox)
{
    MainDialogScreen screen;
    EXPECT_EQ(KXFALSE, screen.canvas.ShowConsole());
    const struct {
        const char *line;
        KXBOOL shown;
    } steps[] = {
        {"CLICK mainDialog showConsole", KXTRUE},
        {"CLICK mainDialog showConsole", KXFALSE},
        {"CHECK mainDialog showConsole", KXTRUE},
        {"UNCHECK mainDialog showConsole", KXFALSE},
    };
    for (const auto &step : steps) {
        screen.Command(step.line);
        EXPECT_EQ(step.shown, screen.canvas.ShowConsole()) << step.line;
    }
    EXPECT_EQ(KXFALSE, WzGuiMainCanvas().ShowConsole()) << "no console without a main dialog";
}

// The language switches rewrite the option file and ask the run loop for an option reload;
// the other buttons ask for none.
TEST(WzGuiMainDialog, LanguageButtonsRewriteTheOptionFileAndAskForAReload)
{
    const KxTestDir tmp;
    const std::string dir = tmp.Path();
    const std::wstring wide(dir.begin(), dir.end());
    // From here on the option file's path lies in the temporary directory, so the clicks do not
    // touch the user's own options.
    WzOverrideUserConfigDir(wide.c_str());
    const struct {
        const char *line;
        int languageType;  // after the click; -1: the file is not written
        KXBOOL reload;
    } cases[] = {
        {"CLICK mainDialog showConsole", -1, KXFALSE},
        {"CLICK mainDialog english", 0, KXTRUE},
        {"CLICK mainDialog autoLanguage", 1, KXTRUE},
    };
    for (const auto &c : cases) {
        // Each case starts without the file, so a file found afterwards was written by this click.
        // That the first removal finds nothing does not matter.
        remove((dir + "/option.cfg").c_str());
        // A new screen for each case also brings a new run loop, so a reload asked for in one case
        // is not counted in the next.
        MainDialogScreen screen;
        ASSERT_EQ(KXOK, screen.Command(c.line)) << c.line;
        EXPECT_EQ(c.reload, screen.runLoop.reload) << c.line;
        if (c.languageType < 0) {
            EXPECT_FALSE(KxTestExists(dir + "/option.cfg")) << c.line;
        } else {
            // Read back through the program's own path and loader, which also proves that the
            // click wrote where the program will look.
            WzOption written;
            ASSERT_EQ(KXOK, written.Load(WzGetOptionFile())) << c.line;
            EXPECT_EQ(c.languageType, written.languageType) << c.line;
        }
    }
    WzOverrideUserConfigDir(nullptr);
}

}  // namespace
