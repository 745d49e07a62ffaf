// The network consoles' windowed side without a window (the toolkit's built-in font): the
// choosers set up from the choice and their OK and Cancel taken into it, the loading within
// the choice's permissions, the console dialog's buttons and boxes, the user chooser's
// answers and removed lines; then the server run mode driving the real console dialog, the
// aircraft chooser and the user chooser.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/wzconsole.h"
#include "dialogs/tests/dialogs_support.h"
#include "dialogs/wzguinetconsoleui.h"
#include "gui/tests/gui_support.h"
#include "gui/wzguibutton.h"
#include "gui/wzguicanvas.h"
#include "gui/wzguilistbox.h"
#include "gui/wzguitextbox.h"
#include "net/tests/netrunmode.h"
#include "net/wznetcommand.h"
#include "net/wznetworkstandby.h"
#include "platform/wzkeycode.h"
#include "platform/wzwindow.h"
#include "weapon/wzweapontype.h"

namespace {

// Builds the input of one console step. Control keys go in as key with ch left at 0, typed
// characters as key 0 with ch set. A default WzNetConsoleInput is used in the tests for a step in
// which nothing is pressed.
WzNetConsoleInput NetUiKey(int key, int ch = 0)
{
    WzNetConsoleInput in;
    in.key = key;
    in.ch = ch;
    return in;
}

// Loaded count of one kind in a (kind, count) loading.
int NetUiLoaded(const std::vector<int> &config, WZWEAPONTYPE kind)
{
    int n = 0;
    // Steps over whole pairs, and the i + 1 test keeps a trailing odd entry from being read as a
    // pair. Entries of the same kind add up: (AIM9, 2), (B500, 3), (AIM9, 2) gives 4 for AIM9. An
    // empty loading gives 0.
    for (size_t i = 0; i + 1 < config.size(); i += 2) {
        n += config[i] == (int)kind ? config[i + 1] : 0;
    }
    return n;
}

// A script line sent to a dialog through a canvas, as the program's scripts send them.
void NetUiScript(WzGuiCanvas &canvas, WzGuiDialog *dlg, const std::string &line)
{
    // Asking for a sub-mode without a dialog yields null, and the assertion returns from this
    // helper before the pointer reaches the canvas.
    ASSERT_NE(nullptr, dlg) << line;
    // Successive lines to the same dialog leave it attached. When the target changes, one detach
    // is enough, because this helper never puts a second dialog on top of the first.
    if (canvas.GetModalDialog() != dlg) {
        canvas.DetachModalDialog();
        canvas.AttachModalDialog(dlg);
    }
    ASSERT_EQ(KXOK, canvas.ProcessCommand(KxString(line.c_str()))) << line;
}

// Drives the client side of the console user interface directly, with no run mode around it. The
// test owns the choice and passes it to each call, which may write to it. The simulation pointer
// is borrowed from the catalogue's world, so the catalogue is declared before it and before the
// interface.
class NetConsoleUiTest : public ::testing::Test {
protected:
    NetConsoleUiTest()
    {
        // The simulation is fetched only after it has been prepared, and the pointer is then kept
        // for the whole test.
        catalogue.World().PrepareSimulation();
        sim = catalogue.World().GetSimulation();
    }
    ~NetConsoleUiTest() override { canvas.DetachModalDialog(); }
    // The choosers set up for EAST_AIRBASE (RWY_A, RWY_B) from a choice of TEST_JET at RWY_B.
    void SetUpChoosers(void)
    {
        // Starting from a new choice clears the fuel, loading and permissions that an earlier
        // table row may have left behind.
        choice = WzNetChoice();
        choice.join.airplane = "TEST_JET";
        choice.join.startPos = "RWY_B";
        ui.SetUpChoosers(*sim, "EAST_AIRBASE", choice);
    }
    // Sub-mode 0 is the console dialog, 1 the aircraft chooser and 2 the start position chooser.
    // The dialog is looked up again for every line, so no stale pointer is kept after the choosers
    // are set up anew.
    void Script(int subMode, const std::string &line) { NetUiScript(canvas, ui.GetDialogOfSubMode(subMode), line); }

    FakeGuiInput input;
    ChooserCatalogue catalogue;
    WzSimulation *sim = nullptr;
    WzGuiNetConsoleUi ui{WzNetConsoleUi::SIDE_CLIENT};
    WzGuiCanvas canvas;
    WzNetChoice choice;
};

TEST_F(NetConsoleUiTest, TheChoosersShowTheChoicesNamesOrTheFirstListed)
{
    // An unknown name falls back to the first entry: NO_SUCH_TYPE becomes TEST_JET and
    // NO_SUCH_START becomes RWY_A. An empty start position is not treated as unknown. An aircraft
    // that exists but is not in onlyTypes is replaced as well.
    const struct {
        const char *airplane, *startPos;
        std::vector<std::string> onlyTypes;
        const char *airplaneAfter, *startPosAfter;
    } rows[] = {
        {"TEST_PROP", "RWY_B", {}, "TEST_PROP", "RWY_B"},
        {"NO_SUCH_TYPE", "NO_SUCH_START", {}, "TEST_JET", "RWY_A"},
        {"TEST_JET", "", {}, "TEST_JET", ""},                        // no start position chosen yet stays none
        {"TEST_JET", "RWY_A", {"TEST_PROP"}, "TEST_PROP", "RWY_A"},  // the server offers the trainer alone
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.airplane) + " at " + row.startPos);
        WzNetChoice c;
        c.join.airplane = row.airplane;
        c.join.startPos = row.startPos;
        c.onlyTypes = row.onlyTypes;
        // The call corrects the choice itself as well as the lists, so the choice and the
        // highlighted entry are both checked afterwards.
        ui.SetUpChoosers(*sim, "EAST_AIRBASE", c);
        EXPECT_EQ(row.airplaneAfter, c.join.airplane);
        EXPECT_EQ(row.startPosAfter, c.join.startPos);
        ASSERT_NE(nullptr, ui.GetAircraftChooser().airList);
        EXPECT_EQ(row.airplaneAfter, std::string(ui.GetAircraftChooser().airList->GetSelectedString().Txt()));
        // The catalogue offers four aircraft when onlyTypes is empty, so an empty filter means no
        // restriction and not an empty list.
        EXPECT_EQ(row.onlyTypes.empty() ? 4 : 1, ui.GetAircraftChooser().airList->GetNumChoice());
    }
    EXPECT_EQ(nullptr, ui.GetDialogOfSubMode(3));
}

TEST_F(NetConsoleUiTest, OkTakesTheChoosersSelectionIntoTheChoiceAndCancelShowsTheLastOneAgain)
{
    // Each selection is tried with OK and with Cancel. The aircraft rows must leave the start
    // position at RWY_B and the start position rows must leave the aircraft at TEST_JET, so a
    // chooser that wrote into the other's field would show up.
    const struct {
        int subMode;
        const char *list, *entry, *button;
        WzNetConsoleUi::RESULT result;
        const char *airplane, *startPos;
    } rows[] = {
        {1, "airList", "TEST_PROP", "ok", WzNetConsoleUi::RESULT_OK, "TEST_PROP", "RWY_B"},
        {1, "airList", "TEST_PROP", "cancel", WzNetConsoleUi::RESULT_CANCEL, "TEST_JET", "RWY_B"},
        {2, "startPosList", "RWY_A", "ok", WzNetConsoleUi::RESULT_OK, "TEST_JET", "RWY_A"},
        {2, "startPosList", "RWY_A", "cancel", WzNetConsoleUi::RESULT_CANCEL, "TEST_JET", "RWY_B"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.entry) + " " + row.button);
        SetUpChoosers();
        ui.BeginChooser(row.subMode);
        Script(row.subMode, std::string("SELECT $activeModalDialog ") + row.list + " " + row.entry);
        // A step without keys reports that the chooser is still open, although the list already
        // highlights another entry. The click made later by script is likewise noticed only at the
        // next RunChooser call.
        EXPECT_EQ(WzNetConsoleUi::RESULT_OPEN, ui.RunChooser(row.subMode, WzNetConsoleInput(), choice));
        EXPECT_EQ("TEST_JET", choice.join.airplane);  // nothing taken before OK
        Script(row.subMode, std::string("CLICK $activeModalDialog ") + row.button);
        EXPECT_EQ(row.result, ui.RunChooser(row.subMode, WzNetConsoleInput(), choice));
        EXPECT_EQ(row.airplane, choice.join.airplane);
        EXPECT_EQ(row.startPos, choice.join.startPos);
        // Shown again, the chooser highlights what the choice holds.
        ui.BeginChooser(row.subMode);
        const WzGuiListBox *list = row.subMode == 1 ? ui.GetAircraftChooser().airList : ui.GetStartPosChooser().startPosList;
        EXPECT_EQ(row.subMode == 1 ? row.airplane : row.startPos, std::string(list->GetSelectedString().Txt()));
        // The next row sets the choosers up again, so the canvas lets go of the current dialog
        // first.
        canvas.DetachModalDialog();
    }
}

TEST_F(NetConsoleUiTest, TheAircraftChoosersOkTakesFuelAndLoadingAndEscCancels)
{
    SetUpChoosers();
    ui.BeginChooser(1);
    Script(1, "SELECT $activeModalDialog airList TEST_PROP");
    EXPECT_EQ(WzNetConsoleUi::RESULT_CANCEL, ui.RunChooser(1, NetUiKey(WZKEY_ESC), choice));
    EXPECT_EQ("TEST_JET", choice.join.airplane);
    // Beginning again puts the highlight back on TEST_JET, the aircraft in the choice. The
    // TEST_PROP selection dropped by ESC would otherwise be taken by the ENTER below.
    ui.BeginChooser(1);
    ui.GetAircraftChooser().fuelBox->SetNumber(40);
    EXPECT_EQ(WzNetConsoleUi::RESULT_OK, ui.RunChooser(1, NetUiKey(WZKEY_ENTER), choice));
    EXPECT_EQ("TEST_JET", choice.join.airplane);
    EXPECT_EQ(40, choice.join.fuelPercent);
    // ENTER accepts like the OK button and also fills the loading, although no weapon was touched:
    // the chooser's default for TEST_JET has four AIM9.
    EXPECT_EQ(4, NetUiLoaded(choice.weaponConfig, WZWEAPON_AIM9));
}

TEST_F(NetConsoleUiTest, TheDefaultLoadingKeepsToTheChoicesPermissions)
{
    // Each permission removes only its own weapons. TEST_JET keeps its four AIM9 without unguided
    // weapons and loses them without guided ones, while TEST_BOMBER drops from 24 bombs to 0 when
    // unguided weapons are forbidden.
    const struct {
        const char *airplane;
        KXBOOL guided, unguided;
        int aim9, bombs;  // AIM9, B500 and B250
    } rows[] = {
        {"TEST_JET", KXTRUE, KXTRUE, 4, 0},     {"TEST_JET", KXFALSE, KXTRUE, 0, 0},    {"TEST_JET", KXTRUE, KXFALSE, 4, 0},
        {"TEST_BOMBER", KXTRUE, KXTRUE, 0, 24}, {"TEST_BOMBER", KXTRUE, KXFALSE, 0, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(::testing::Message() << row.airplane << " guided " << row.guided << " unguided " << row.unguided);
        SetUpChoosers();
        choice.join.airplane = row.airplane;
        ui.SetUpChoosers(*sim, "EAST_AIRBASE", choice);
        // The permissions change after the choosers are set up, so it is ResetWeaponLoading that
        // has to apply them, using the choice as it stands at the call.
        choice.guidedMissiles = row.guided;
        choice.unguidedWeapons = row.unguided;
        ui.ResetWeaponLoading(choice);
        EXPECT_EQ(row.aim9, NetUiLoaded(choice.weaponConfig, WZWEAPON_AIM9));
        // The 24 is the sum of the two bomb kinds, so the row does not depend on how the default
        // loading divides them.
        EXPECT_EQ(row.bombs, NetUiLoaded(choice.weaponConfig, WZWEAPON_B500) + NetUiLoaded(choice.weaponConfig, WZWEAPON_B250));
        EXPECT_EQ(row.airplane, choice.join.airplane);
    }
    // A choice narrowed after OK loses the missiles the chooser had loaded.
    SetUpChoosers();
    ui.ResetWeaponLoading(choice);
    ASSERT_EQ(4, NetUiLoaded(choice.weaponConfig, WZWEAPON_AIM9));
    choice.guidedMissiles = KXFALSE;
    ui.ResetWeaponLoading(choice);
    EXPECT_EQ(0, NetUiLoaded(choice.weaponConfig, WZWEAPON_AIM9));
    ui.BeginChooser(1);
    // Opening the chooser and accepting it unchanged must not bring the missiles back, so the
    // permission has to hold in the chooser's own loading too.
    EXPECT_EQ(WzNetConsoleUi::RESULT_OK, ui.RunChooser(1, NetUiKey(WZKEY_ENTER), choice));
    EXPECT_EQ(0, NetUiLoaded(choice.weaponConfig, WZWEAPON_AIM9));
}

TEST_F(NetConsoleUiTest, TheConsoleDialogQueuesItsButtonsAndShowsTheRunModesState)
{
    ui.MakeConsoleDialog(*sim, nullptr, nullptr);
    WzGuiNetConsoleDialog *dlg = ui.GetConsoleDialog();
    ASSERT_NE(nullptr, dlg);
    EXPECT_EQ(dlg, wzConsole.GetDialog());
    EXPECT_EQ(dlg, ui.GetDialogOfSubMode(0));
    Script(0, "CLICK $activeModalDialog join");
    Script(0, "CLICK $activeModalDialog iff3");
    // Clicks wait in a queue and come out one per call in the order they were made, first join and
    // then iff3. An empty queue gives WZNET_CONSOLE_NONE, so a caller can read until it sees that
    // value.
    EXPECT_EQ(WZNET_CONSOLE_JOIN, ui.TakeButtonCommand());
    EXPECT_EQ(WZNET_CONSOLE_IFF3, ui.TakeButtonCommand());
    EXPECT_EQ(WZNET_CONSOLE_NONE, ui.TakeButtonCommand());

    EXPECT_EQ(KXFALSE, ui.ChatBoxHasFocus());
    Script(0, "CLICK $activeModalDialog chatTxt");
    EXPECT_EQ(KXTRUE, ui.ChatBoxHasFocus());
    // Characters reach the chat box only because the click above gave it the focus. They are fed
    // one at a time with key 0, as typed text.
    for (char c : std::string("hi")) {
        ui.FeedConsoleDialog(NetUiKey(0, c));
    }
    EXPECT_EQ(std::wstring(L"hi"), std::wstring(dlg->chatText->GetWString()));
    ui.FeedConsoleDialog(NetUiKey(WZKEY_ESC));  // ESC in the chat box counts towards the end
    EXPECT_EQ(WZNET_CONSOLE_TERMINATE, ui.TakeButtonCommand());

    // The argument counts from zero, so 1 checks the second button, and the loop confirms that the
    // other three are unchecked.
    ui.CheckIffButton(1);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(i == 1 ? KXTRUE : KXFALSE, dlg->iff[i]->GetCheck()) << i;
    }
    // Nothing is asserted here: the call only has to return normally on a side whose dialog lacks
    // these boxes, so shared code may call it for either side.
    ui.SetLockBoxes(KXTRUE, KXFALSE);  // the client has no lock boxes
    // The canvas releases the dialog before the console is detached, after which wzConsole no
    // longer points to any dialog.
    canvas.DetachModalDialog();
    ui.DetachConsoleDialog();
    EXPECT_EQ(nullptr, wzConsole.GetDialog());
}

TEST_F(NetConsoleUiTest, TheServersLockBoxesFollowTheRunModesFlags)
{
    WzGuiNetConsoleUi server(WzNetConsoleUi::SIDE_SERVER);
    server.MakeConsoleDialog(*sim, nullptr, nullptr);
    // The lock boxes belong to the server's dialog type, so the cast also proves that SIDE_SERVER
    // made that type.
    auto *dlg = dynamic_cast<WzGuiServerDialog *>(server.GetConsoleDialog());
    ASSERT_NE(nullptr, dlg);
    const struct {
        KXBOOL server, join;
    } rows[] = {{KXTRUE, KXFALSE}, {KXFALSE, KXTRUE}, {KXFALSE, KXFALSE}};
    // All rows use the same dialog, so the second must clear the server box that the first one
    // checked, and the third must clear the join box.
    for (const auto &row : rows) {
        server.SetLockBoxes(row.server, row.join);
        EXPECT_EQ(row.server, dlg->lockServer->GetCheck());
        EXPECT_EQ(row.join, dlg->joinLock->GetCheck());
    }
}

// The user chooser answers for the line the operator picked, by its place among the lines
// given even while a search shows only some of them.
TEST_F(NetConsoleUiTest, TheUserChooserAnswersWithTheChosenLine)
{
    const std::vector<std::string> lines = {"000 BOB ADDR=127.0.0.1", "001 CAROL ADDR=127.0.0.1", "002 DAVE ADDR=127.0.0.1"};
    const struct {
        const char *name;
        std::vector<WzNetConsoleInput> keys;  // the last one answers
        WzNetConsoleUi::RESULT result;
        int line;
    } rows[] = {
        {"enter", {NetUiKey(WZKEY_ENTER)}, WzNetConsoleUi::RESULT_OK, 0},
        {"down, enter", {NetUiKey(WZKEY_DOWN), NetUiKey(WZKEY_ENTER)}, WzNetConsoleUi::RESULT_OK, 1},
        {"end, space", {NetUiKey(WZKEY_END), NetUiKey(WZKEY_SPACE)}, WzNetConsoleUi::RESULT_OK, 2},
        {"esc", {NetUiKey(WZKEY_ESC)}, WzNetConsoleUi::RESULT_CANCEL, -1},
        {"nothing", {WzNetConsoleInput()}, WzNetConsoleUi::RESULT_OPEN, -1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        ui.OpenUserChooser(lines);
        // The start value -5 is one that no row expects. The -1 in the last two rows therefore
        // shows that the call sets line even on Cancel or while the list is still open.
        int line = -5;
        WzNetConsoleUi::RESULT result = WzNetConsoleUi::RESULT_OPEN;
        for (const WzNetConsoleInput &in : row.keys) {
            result = ui.RunUserChooser(in, line);
        }
        EXPECT_EQ(row.result, result);
        EXPECT_EQ(row.line, line);
    }

    // A search for DAVE shows his line alone, first on the list.
    ui.OpenUserChooser(lines);
    int line = -5;
    // The chooser learns about CTRL from the held key state, since the input record carries only
    // the F. CTRL is released before the letters so that they are taken as text and not as key
    // combinations.
    FakeGuiInput::Hold(WZKEY_CTRL);
    EXPECT_EQ(WzNetConsoleUi::RESULT_OPEN, ui.RunUserChooser(NetUiKey(WZKEY_F), line));
    FakeGuiInput::ReleaseAll();
    for (char c : std::string("DAVE")) {
        EXPECT_EQ(WzNetConsoleUi::RESULT_OPEN, ui.RunUserChooser(NetUiKey(0, c), line));
    }
    FakeGuiInput::Hold(WZKEY_CTRL);
    EXPECT_EQ(WzNetConsoleUi::RESULT_OPEN, ui.RunUserChooser(NetUiKey(WZKEY_F), line));
    FakeGuiInput::ReleaseAll();
    ASSERT_EQ(1, ui.GetUserChooser().GetNumChoice());
    EXPECT_EQ(WzNetConsoleUi::RESULT_OK, ui.RunUserChooser(NetUiKey(WZKEY_ENTER), line));
    // DAVE is at index 0 of the narrowed list but at index 2 of the lines given to
    // OpenUserChooser, and the answer is the latter. Returning the visible index would pick BOB.
    EXPECT_EQ(2, line);
}

TEST_F(NetConsoleUiTest, ARemovedUserLineLeavesTheOthersInOrderUntilNoneIsLeft)
{
    // After each removal the answer counts among the lines that remain: CAROL is 1 at first, and
    // once she is gone DAVE is 1 instead of 2. A caller with its own user list must remove the
    // same entry to stay in step.
    ui.OpenUserChooser({"000 BOB", "001 CAROL", "002 DAVE"});
    int line = -5;
    ui.RunUserChooser(NetUiKey(WZKEY_DOWN), line);
    ASSERT_EQ(WzNetConsoleUi::RESULT_OK, ui.RunUserChooser(NetUiKey(WZKEY_ENTER), line));
    ASSERT_EQ(1, line);
    ui.RemoveUserLine(line);
    ASSERT_EQ(2, ui.GetUserChooser().GetNumChoice());
    EXPECT_EQ(std::string("000 BOB"), ui.GetUserChooser().choice[0]);
    EXPECT_EQ(std::string("002 DAVE"), ui.GetUserChooser().choice[1]);
    // The highlight stays in place: now on DAVE.
    ASSERT_EQ(WzNetConsoleUi::RESULT_OK, ui.RunUserChooser(NetUiKey(WZKEY_ENTER), line));
    EXPECT_EQ(1, line);
    // This removes the last line while it is highlighted, so the highlight has to move back to
    // BOB, which the next ENTER reports as 0.
    ui.RemoveUserLine(1);
    ui.RemoveUserLine(5);  // no such line: nothing changes
    ASSERT_EQ(WzNetConsoleUi::RESULT_OK, ui.RunUserChooser(NetUiKey(WZKEY_ENTER), line));
    EXPECT_EQ(0, line);
    ui.RemoveUserLine(0);
    EXPECT_EQ(0, ui.GetUserChooser().GetNumChoice());
    // An empty list still answers ENTER with RESULT_OK, so a caller has to check line as well as
    // the result before using it as an index.
    EXPECT_EQ(WzNetConsoleUi::RESULT_OK, ui.RunUserChooser(NetUiKey(WZKEY_ENTER), line));
    EXPECT_EQ(-1, line);  // nobody to dispel
}

// ---- The server run mode with the real console ---------------------------------------------

void NetUiDropKeys(void)
{
    // Both queues are read until they return 0. They are shared by the whole process, so keys left
    // by an earlier test would otherwise reach the first frame of the next one.
    while (WzInkey() != 0) {
    }
    while (WzInkeyChar() != 0) {
    }
}

// Runs a hosting server with one logged-on user and the real console in place. The ui pointer is
// borrowed from the run loop, which owns it. The canvas here belongs to the test and serves only
// to pass script lines to the console's dialogs.
class NetConsoleUiServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Registration has to come before mode.Make, which creates the console through this maker.
        // If it came later, the loop would hold another console type and the cast below would give
        // null.
        WzNetConsoleUi::maker.Register(WzGuiNetConsoleUi::Make);  // over the fixture's test console
        mode.Make();
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests may
        // use peer and ui without checking them again.
        ASSERT_TRUE(mode.Host());
        peer = mode.LogOnPeer("BOB");
        ASSERT_NE(nullptr, peer);
        ui = dynamic_cast<WzGuiNetConsoleUi *>(mode.loop->ui.get());
        ASSERT_NE(nullptr, ui);
        NetUiDropKeys();
    }
    void TearDown() override { canvas.DetachModalDialog(); }
    void Script(int subMode, const std::string &line) { NetUiScript(canvas, ui->GetDialogOfSubMode(subMode), line); }

    WzTestServerRunMode mode;
    WzTestPeer *peer = nullptr;
    WzGuiNetConsoleUi *ui = nullptr;
    WzGuiCanvas canvas;
};

TEST_F(NetConsoleUiServerTest, TheConsoleDialogsButtonsReachTheRunMode)
{
    ASSERT_NE(nullptr, ui->GetConsoleDialog());
    EXPECT_EQ(ui->GetConsoleDialog(), wzConsole.GetDialog());
    auto *dlg = dynamic_cast<WzGuiServerDialog *>(ui->GetConsoleDialog());
    ASSERT_NE(nullptr, dlg);
    KxString port;
    dlg->port->GetText(port);
    EXPECT_EQ(std::to_string(mode.loop->server.GetPort()), port.Txt());

    // The click by itself only queues a command. The run mode takes it in the following frame,
    // then sets its own flag, locks the server and updates the box, so each click is followed by a
    // frame before the checks.
    Script(0, "CLICK $activeModalDialog lockServer");
    mode.Frame();
    EXPECT_EQ(KXTRUE, mode.loop->serverLocked);
    EXPECT_EQ(KXTRUE, mode.loop->server.IsLocked());
    EXPECT_EQ(KXTRUE, dlg->lockServer->GetCheck());
    EXPECT_EQ(1u, mode.Printed("The Server is LOCKED"));
    // The key C toggles the same flag, and the box follows.
    WzPushKey(WZKEY_C);
    mode.Frame();
    EXPECT_EQ(KXFALSE, mode.loop->server.IsLocked());
    EXPECT_EQ(KXFALSE, dlg->lockServer->GetCheck());
    Script(0, "CLICK $activeModalDialog joinLock");
    mode.Frame();
    EXPECT_EQ(KXTRUE, mode.loop->server.IsJoinLocked());

    Script(0, "CLICK $activeModalDialog iff3");
    mode.Frame();
    // The stored IFF counts from zero, so the button iff3 gives 2.
    EXPECT_EQ(2, mode.loop->choice.join.iff);

    // The order matters: TYPE goes to the control that has the focus, so the chat box is clicked
    // before the text and the send button after it.
    Script(0, "CLICK $activeModalDialog chatTxt");
    Script(0, "TYPE hello-bob");
    Script(0, "CLICK $activeModalDialog sendChatMsg");
    mode.Frame();
    mode.Frame();
    // The peer sees the text once, with the sender's name in front. Counting exact matches catches
    // a message sent twice as well as one that never arrives.
    EXPECT_EQ(1u, WzTestCount(peer->Texts(), "(ALICE)hello-bob"));

    Script(0, "CLICK $activeModalDialog disableChat");
    // No frame runs between the click and this check, so the dialog changes the setting directly
    // and not through the command queue.
    EXPECT_EQ(KXTRUE, mode.cfg.disableChat);
}

TEST_F(NetConsoleUiServerTest, TheAircraftChooserOpensAndItsChoiceIsJoinedWith)
{
    // Makes sure that the aircraft differs at the start, since the later comparison would
    // otherwise pass without the chooser doing anything.
    EXPECT_NE("TEST_PROP", mode.loop->choice.join.airplane);
    Script(0, "CLICK $activeModalDialog selectAir");
    mode.Frame();
    ASSERT_EQ(WZNET_SUBMODE_CHOOSEAIRPLANE, mode.loop->subMode);
    Script(1, "SELECT $activeModalDialog airList TEST_PROP");
    // A frame with a new selection but no OK must leave the chooser open, so the run mode does not
    // leave the sub-mode on a mere selection.
    mode.Frame();
    EXPECT_EQ(WZNET_SUBMODE_CHOOSEAIRPLANE, mode.loop->subMode);
    Script(1, "CLICK $activeModalDialog ok");
    mode.Frame();
    EXPECT_EQ(WZNET_SUBMODE_CONSOLE, mode.loop->subMode);
    EXPECT_EQ("TEST_PROP", mode.loop->choice.join.airplane);
    // The printed IFF is one higher than the stored value: a stored 2 is shown as 3.
    EXPECT_EQ(1u, mode.Printed("Airplane : TEST_PROP          IFF : " + std::to_string(mode.loop->choice.join.iff + 1)));

    Script(0, "CLICK $activeModalDialog selectStp");
    mode.Frame();
    ASSERT_EQ(WZNET_SUBMODE_CHOOSESTARTPOS, mode.loop->subMode);
    // Selection and OK are both sent before the next frame here, and that single frame takes the
    // start position and returns to the console.
    Script(2, "SELECT $activeModalDialog startPosList AIR_START");
    Script(2, "CLICK $activeModalDialog ok");
    mode.Frame();
    EXPECT_EQ(WZNET_SUBMODE_CONSOLE, mode.loop->subMode);
    EXPECT_EQ("AIR_START", mode.loop->choice.join.startPos);

    Script(0, "CLICK $activeModalDialog join");
    mode.Frame();
    ASSERT_EQ(WZNET_SERVER_FLYING, mode.loop->serverState);
    ASSERT_NE(nullptr, mode.loop->server.GetPlayerAirplane());
    // The aircraft actually flying is checked, which shows that the chooser's selection got
    // through the join and did not stop at the choice.
    EXPECT_EQ(std::string("TEST_PROP"), mode.loop->server.GetPlayerAirplane()->Prop().GetIdentifier());
}

TEST_F(NetConsoleUiServerTest, TheDispelListDisconnectsTheChosenUserAndStaysOpen)
{
    // CAROL logs on after BOB, so she is on the second line and one DOWN reaches her.
    WzTestPeer *carol = mode.LogOnPeer("CAROL");
    ASSERT_NE(nullptr, carol);
    Script(0, "CLICK $activeModalDialog dispelUser");
    mode.Frame();
    ASSERT_EQ(WZNET_SERVER_DISPELUSER, mode.loop->serverState);
    ASSERT_EQ(2, ui->GetUserChooser().GetNumChoice());
    EXPECT_EQ(std::string("001 CAROL ADDR=127.0.0.1"), ui->GetUserChooser().choice[1]);
    // Each key gets its own frame, so the highlight has moved before ENTER is handled.
    WzPushKey(WZKEY_DOWN);
    mode.Frame();
    WzPushKey(WZKEY_ENTER);
    mode.Frame();
    mode.Frame();
    EXPECT_TRUE(carol->closed);
    // BOB's connection must survive, which proves that the line picked was matched to the right
    // user.
    EXPECT_FALSE(peer->closed);
    EXPECT_EQ(WZNET_SERVER_DISPELUSER, mode.loop->serverState);
    // The list shrinks at once and the server stays in the dispel state, so the operator can
    // remove several users in a row. ESC is what returns it to standby.
    ASSERT_EQ(1, ui->GetUserChooser().GetNumChoice());
    WzPushKey(WZKEY_ESC);
    mode.Frame();
    EXPECT_EQ(WZNET_SERVER_STANDBY, mode.loop->serverState);
}

// The client's canvas holds the dialog of the sub-mode, so a script's lines reach the
// console dialog and the choosers by their idents as the program passes them on.
TEST(NetConsoleUiClient, AScriptChatsPicksAStartAndJoinsThroughTheClientsCanvas)
{
    WzTestClientRunMode mode;
    // As on the server side, the maker is replaced after the run mode object exists and before
    // Make creates the console from it.
    WzNetConsoleUi::maker.Register(WzGuiNetConsoleUi::Make);  // over the fixture's test console
    mode.Make();
    ASSERT_TRUE(mode.LogOn());
    ASSERT_NE(nullptr, dynamic_cast<WzGuiNetConsoleUi *>(mode.loop->ui.get()));
    NetUiDropKeys();
    // This canvas belongs to the client's run loop, which changes the attached dialog itself. The
    // test therefore never attaches or detaches anything, unlike the server tests with their own
    // canvas.
    WzGuiCanvas &canvas = mode.loop->GetCanvas();
    // The assertion inside the lambda ends only the lambda, so later lines of the test still run
    // after a refused command. The line is printed to show which one failed.
    const auto script = [&](const char *line) { ASSERT_EQ(KXOK, canvas.ProcessCommand(KxString(line))) << line; };
    ASSERT_NE(nullptr, dynamic_cast<WzGuiClientDialog *>(canvas.GetModalDialog()));
    EXPECT_EQ(canvas.GetModalDialog(), wzConsole.GetDialog());

    script("CLICK $activeModalDialog chatTxt");
    script("TYPE hello-alice");
    script("CLICK $activeModalDialog sendChatMsg");
    mode.Frame();
    EXPECT_EQ(1u, mode.Sent(WZNETCMD_TEXTMESSAGE));

    script("CLICK $activeModalDialog selectStp");
    mode.Frame();
    ASSERT_EQ(WZNET_SUBMODE_CHOOSESTARTPOS, mode.loop->subMode);
    // After the frame $activeModalDialog means the start position chooser, so the same prefix now
    // reaches another dialog. Without that frame the SELECT below would still go to the console
    // dialog.
    ASSERT_NE(nullptr, dynamic_cast<WzGuiChooseField *>(canvas.GetModalDialog()));
    script("SELECT $activeModalDialog startPosList AIR_START");
    script("CLICK $activeModalDialog ok");
    mode.Frame();
    EXPECT_EQ(WZNET_SUBMODE_CONSOLE, mode.loop->subMode);
    EXPECT_EQ("AIR_START", mode.loop->choice.join.startPos);
    // Once the chooser is accepted, the loop has to put the console dialog back on the canvas, or
    // the join click below would find no such button.
    ASSERT_NE(nullptr, dynamic_cast<WzGuiClientDialog *>(canvas.GetModalDialog()));

    script("CLICK $activeModalDialog join");
    mode.Frame();
    mode.Frame();
    // Exactly one request may go out for one click, even though two frames have run since.
    EXPECT_EQ(1u, mode.Sent(WZNETCMD_JOINREQUEST));
    EXPECT_EQ(1u, mode.Printed("Sent Join Request."));
}

}  // namespace
