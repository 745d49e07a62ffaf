// The Network menu: its items, the discard question and the no-joystick warning before the
// start dialogs, what the run loop is asked to start from each dialog's OK (and that Cancel,
// or a server without a field, starts nothing), and the settings dialog on network.cfg.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/shared/wzfilename.h"
#include "app/wzcontrolassignment.h"
#include "app/wzflightconfig.h"
#include "app/wznetconfig.h"
#include "dialogs/wzguinetconfigdialog.h"
#include "dialogs/wzguinetstartdialogs.h"
#include "gui/wzguibutton.h"
#include "gui/wzguidroplist.h"
#include "gui/wzguilistbox.h"
#include "menu/tests/menuscreen_support.h"
#include "menu/wzguinojoystickwarningdialogclass.h"
#include "platform/wzjoystick.h"
#include "platform/wzkeycode.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzworld.h"

namespace {

// Each test starts with no flight, no joystick, the settings below in network.cfg, and the
// warning switched off unless the test switches it on.
class NetMenu : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(0, WzGetNumKxJoyReader());
        WriteNetConfig("DEFAULTUSR \"alice\"\nDEFLTFIELD \"TEST_FIELD\"\nPORTNUMBER 7100\n");
        WriteWarningSwitch(KXFALSE);
        remove(WzTestUserFile(WzGetControlAssignFile).c_str());  // the standard set, which needs a joystick
    }
    void TearDown() override
    {
        for (const wchar_t *(*file)(void) : {WzGetNetConfigFile, WzGetConfigFile, WzGetControlAssignFile, WzGetIpBlockFile}) {
            remove(WzTestUserFile(file).c_str());
        }
    }

    static void WriteNetConfig(const char *text) { KxTestWriteFile(WzTestUserFile(WzGetNetConfigFile), text); }
    static void WriteWarningSwitch(KXBOOL sw)
    {
        WzFlightConfig cfg;
        cfg.noJoystickWarning = sw;
        ASSERT_EQ(KXOK, cfg.Save(WzGetConfigFile()));
    }
    static void WriteMouseAssignment(void)
    {
        WzControlAssignment ctl;
        ctl.CleanUp();
        ASSERT_EQ(KXOK, ctl.SetDefaultMouseAsStick());
        ASSERT_EQ(KXOK, ctl.Save(WzGetControlAssignFile()));
    }

    template <class T>
    T *Shown(void)
    {
        return dynamic_cast<T *>(screen.canvas.GetActiveModalDialog());
    }
    // The command lines run in order; KXERR at the first that fails.
    KXRESULT Commands(const std::vector<const char *> &lines)
    {
        for (const char *line : lines) {
            if (screen.Command(line) != KXOK) {
                return KXERR;
            }
        }
        return KXOK;
    }

    SimulationFixture fixture;
    WzWorld &world = fixture.World();
    WzTestMenuScreen screen{&fixture.World()};
};

TEST_F(NetMenu, TheNetworkColumnStandsBetweenOptionAndTheRecordUtilities)
{
    WzGuiPopUpMenu *const bar = screen.canvas.GetMainMenu();
    ASSERT_NE(nullptr, bar);
    ASSERT_EQ(6, bar->GetNumItem());
    EXPECT_EQ("Network(N)", WzTestUtf8(bar->GetItem(3)->GetString()));
    EXPECT_EQ(WZKEY_N, bar->GetItem(3)->GetShortcutKey());
    WzGuiPopUpMenu *const column = WzTestColumn(*bar, "Network(N)");
    ASSERT_NE(nullptr, column);
    EXPECT_EQ("Server (S)\nClient (C)\nNetwork Option (O)\n", WzTestItemLabels(*column));
    const int keys[] = {WZKEY_S, WZKEY_C, WZKEY_O};
    const char *const idents[] = {"network/server", "network/client", "network/config"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(keys[i], column->GetItem(i)->GetShortcutKey()) << i;
        EXPECT_EQ(column->GetItem(i), column->FindMenuItem(bar->FindIdent(idents[i]))) << idents[i];
    }
}

// With a flight loaded the question comes first: No keeps the flight and opens nothing, Yes
// goes on to the start dialog (the flight stays until the run loop starts the mode). Without
// one the dialog opens at once. Its OK passes on what the boxes hold.
TEST_F(NetMenu, ServerAsksAboutALoadedFlightThenStartsWithTheDialogsChoice)
{
    const struct {
        const char *name;
        bool loaded;
        const char *answer;  // null: no question expected
        bool dialog;
    } cases[] = {
        {"no flight", false, nullptr, true},
        {"No keeps the flight", true, "CLICK confirmDeleteDlg cancel", false},
        {"Yes", true, "CLICK confirmDeleteDlg ok", true},
    };
    for (const auto &c : cases) {
        screen.runLoop.netStarts.clear();
        world.TerminateSimulation();
        if (c.loaded) {
            ASSERT_EQ(KXOK, world.PrepareSimulation()) << c.name;
        }
        ASSERT_EQ(KXOK, screen.Command("CLICK $mainMenu network/server")) << c.name;
        if (c.answer != nullptr) {
            ASSERT_EQ(nullptr, Shown<WzGuiStartServerDialog>()) << c.name << ": the question comes first";
            ASSERT_EQ(KXOK, screen.Command(c.answer)) << c.name;
        }
        EXPECT_EQ(c.loaded ? KXTRUE : KXFALSE, world.SimulationIsPrepared()) << c.name << ": the question itself discards nothing";
        WzGuiStartServerDialog *const start = Shown<WzGuiStartServerDialog>();
        ASSERT_EQ(c.dialog, start != nullptr) << c.name;
        if (start != nullptr) {
            EXPECT_EQ("TEST_FIELD", std::string(start->fieldList->GetSelectedString().Txt())) << c.name;
            start->userName->SetText("bob");
            start->port->SetText("7200");
            ASSERT_EQ(KXOK, screen.Command("CLICK $activeModalDialog ok")) << c.name;
            EXPECT_EQ(nullptr, screen.canvas.GetActiveModalDialog()) << c.name;
        }
        const std::vector<std::string> expected = c.dialog ? std::vector<std::string>{"server [bob] [TEST_FIELD] 7200"} : std::vector<std::string>{};
        EXPECT_EQ(expected, screen.runLoop.netStarts) << c.name;
        screen.canvas.Interval();  // the self-destructive dialogs freed
    }
}

// The warning shows only when the assignment file needs a joystick that is missing and the
// settings ask for it; closing it in any way opens the start dialog, of either command.
TEST_F(NetMenu, TheNoJoystickWarningComesBeforeEitherStartDialog)
{
    const struct {
        const char *command;
        bool mouseAssignment;
        KXBOOL warningOn;
        const char *close;  // null: no warning expected
    } cases[] = {
        {"CLICK $mainMenu network/server", false, KXTRUE, "CLICK noJoystickDialog ok"},
        {"CLICK $mainMenu network/server", false, KXTRUE, "KEYIN ESC"},
        {"CLICK $mainMenu network/client", false, KXTRUE, "KEYIN ENTER"},
        {"CLICK $mainMenu network/server", false, KXFALSE, nullptr},
        {"CLICK $mainMenu network/client", true, KXTRUE, nullptr},
    };
    for (const auto &c : cases) {
        const std::string name = std::string(c.command) + (c.close != nullptr ? std::string(", ") + c.close : std::string(", no warning"));
        WriteWarningSwitch(c.warningOn);
        if (c.mouseAssignment) {
            WriteMouseAssignment();
        } else {
            remove(WzTestUserFile(WzGetControlAssignFile).c_str());
        }
        ASSERT_EQ(KXOK, screen.Command(c.command)) << name;
        if (c.close != nullptr) {
            ASSERT_NE(nullptr, Shown<WzGuiNoJoystickWarningDialogClass>()) << name;
            ASSERT_EQ(KXOK, screen.Command(c.close)) << name;
        }
        WzGuiDialog *const start = screen.canvas.GetActiveModalDialog();
        EXPECT_TRUE(dynamic_cast<WzGuiStartServerDialog *>(start) != nullptr || dynamic_cast<WzGuiStartClientDialog *>(start) != nullptr) << name;
        ASSERT_EQ(KXOK, screen.Command("CLICK $activeModalDialog cancel")) << name;
        EXPECT_EQ(nullptr, screen.canvas.GetActiveModalDialog()) << name;
        EXPECT_TRUE(screen.runLoop.netStarts.empty()) << name << ": Cancel starts nothing";
        screen.canvas.Interval();
    }
}

// A server whose settings name a field that is not installed opens with no field selected:
// its OK starts nothing and says nothing. Cancel starts nothing either.
TEST_F(NetMenu, AServerWithoutAFieldOrCancelledStartsNothing)
{
    const struct {
        const char *name;
        const char *settings;
        const char *button;
    } cases[] = {
        {"no field, OK", "DEFLTFIELD \"NO_SUCH_FIELD\"\n", "ok"},
        {"a field, Cancel", "DEFLTFIELD \"TEST_FIELD\"\n", "cancel"},
    };
    for (const auto &c : cases) {
        WriteNetConfig(c.settings);
        KxRecordingOutput output;
        ASSERT_EQ(KXOK, screen.Command("CLICK $mainMenu network/server")) << c.name;
        ASSERT_NE(nullptr, Shown<WzGuiStartServerDialog>()) << c.name;
        ASSERT_EQ(KXOK, screen.Command((std::string("CLICK $activeModalDialog ") + c.button).c_str())) << c.name;
        EXPECT_EQ(nullptr, screen.canvas.GetActiveModalDialog()) << c.name << ": no message box either";
        EXPECT_TRUE(screen.runLoop.netStarts.empty()) << c.name;
        screen.canvas.Interval();
    }
}

// The client's boxes come from the settings; a host left empty goes to the run loop as it is.
TEST_F(NetMenu, ClientPassesItsBoxesOnAndAnEmptyHostToo)
{
    const struct {
        const char *name;
        const char *settings;
        const char *expected;
    } cases[] = {
        {"the settings' host", "DEFAULTUSR \"alice\"\nDEFAULTHST \"127.0.0.1\"\nPORTNUMBER 7100\n", "client [alice] [127.0.0.1] 7100"},
        {"no host", "DEFAULTUSR \"alice\"\nPORTNUMBER 7100\n", "client [alice] [] 7100"},
    };
    for (const auto &c : cases) {
        screen.runLoop.netStarts.clear();
        WriteNetConfig(c.settings);
        ASSERT_EQ(KXOK, screen.Command("CLICK $mainMenu network/client")) << c.name;
        ASSERT_NE(nullptr, Shown<WzGuiStartClientDialog>()) << c.name;
        ASSERT_EQ(KXOK, screen.Command("KEYIN ENTER")) << c.name;
        EXPECT_EQ(nullptr, screen.canvas.GetActiveModalDialog()) << c.name;
        EXPECT_EQ(std::vector<std::string>{c.expected}, screen.runLoop.netStarts) << c.name;
        screen.canvas.Interval();
    }
}

// Network Option shows network.cfg and ipblock.txt; its OK writes the change and keeps the rest.
TEST_F(NetMenu, NetworkOptionEditsTheSettingsFile)
{
    KxTestWriteFile(WzTestUserFile(WzGetIpBlockFile), "192.0.2.7\n");
    ASSERT_EQ(KXOK, screen.Command("CLICK $mainMenu network/config"));
    WzGuiNetConfigDialog *const dialog = Shown<WzGuiNetConfigDialog>();
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(KXFALSE, dialog->svrRecord->GetCheck());
    EXPECT_EQ("TEST_FIELD", std::string(dialog->svrDefField->GetSelectedString().Txt()));
    KxString blocked;
    ASSERT_EQ(1, dialog->blockedIpList->GetNumChoice());
    ASSERT_EQ(KXTRUE, dialog->blockedIpList->GetString(blocked, 0));
    EXPECT_EQ("192.0.2.7", std::string(blocked.Txt()));
    ASSERT_EQ(KXOK, Commands({"CHECK $activeModalDialog svrRecord", "CLICK $activeModalDialog ok"}));
    EXPECT_EQ(nullptr, screen.canvas.GetActiveModalDialog());
    WzNetConfig saved;
    ASSERT_EQ(KXOK, saved.Load(WzGetNetConfigFile()));
    EXPECT_EQ(KXTRUE, saved.recordWhenServerMode);
    EXPECT_EQ(7100, saved.portNumber);
    EXPECT_EQ("alice", std::string(saved.defUser.Txt()));
    EXPECT_TRUE(screen.runLoop.netStarts.empty());
}

}  // namespace
