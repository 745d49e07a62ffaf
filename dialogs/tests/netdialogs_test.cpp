// The network configuration and start dialogs without a window (the toolkit's built-in
// font): how settings show in their lists and are written back, the settings the dialog does
// not show kept through OK, a failed write that keeps the dialog open, the blocked-address
// list, the start-server field search and the start-client history.

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "app/shared/wzfilename.h"
#include "app/wznetconfig.h"
#include "dialogs/tests/dialogs_support.h"
#include "dialogs/wzguinetconfigdialog.h"
#include "dialogs/wzguinetstartdialogs.h"
#include "gui/wzguicanvas.h"
#include "gui/wzguimessagebox.h"
#include "net/wznetipblock.h"
#include "os/tests/ostest_support.h"

namespace {

// The catalogue with two more fields for the searches, one for the whole suite: the
// program's file names are fixed at their first use in a process, so its user directory,
// also the configuration directory, stays. Each test starts without the dialogs' files.
class NetDialogsTest : public ::testing::Test {
protected:
    // One catalogue serves the suite, held by a plain pointer that the set-up makes and the
    // tear-down deletes. Its two extra fields, Abc and Bcd, have one start position each, and the
    // search rows below count on those names.
    static void SetUpTestSuite()
    {
        shared = new ChooserCatalogue({{"Abc", {"ABC_RW"}, ""}, {"Bcd", {"BCD_RW"}, ""}});
        WzOverrideUserConfigDir(shared->Dirs().UserDir().c_str());
    }
    // The override is lifted while the catalogue still exists, so the configuration directory does
    // not name a directory of a catalogue already deleted.
    static void TearDownTestSuite()
    {
        WzOverrideUserConfigDir(nullptr);
        delete shared;
        shared = nullptr;
    }
    // The three files live in the shared directory and would outlast the test that wrote them, so
    // they go before the test body runs. Without this, a network.cfg or ipblock.txt written by one
    // test's OK would be there for the next one.
    NetDialogsTest() : catalogue(*shared)
    {
        for (const char *name : {"user/network.cfg", "user/ipblock.txt", "user/serverhistory.txt"}) {
            catalogue.Dirs().Remove(name);
        }
    }
    // A test that stops at a failed ASSERT can leave its dialog attached. This body runs before
    // the members are destroyed, so the canvas lets go of config while both still exist.
    ~NetDialogsTest() override
    {
        if (canvas.GetModalDialog() != nullptr) {
            canvas.DetachModalDialog();
        }
    }

    std::string ConfigPath(const char *name) { return catalogue.Dirs().Path(std::string("user/") + name); }
    // The configuration dialog made, filled from cfg and attached to the canvas.
    WzGuiNetConfigDialog &OpenConfig(const WzNetConfig &cfg)
    {
        // The items have to exist before the settings can fill them, hence this order. The
        // blocked-address list is filled here too, from ipblock.txt, so a test that needs
        // addresses in it writes the file before calling this. The same config object is opened
        // again after a close, both within one test and in a loop.
        config.MakeDialog();
        config.InitializeDialog(&catalogue.World(), cfg);
        config.MakeBlockedIpList();
        canvas.AttachModalDialog(&config);
        return config;
    }
    // The ident is looked up in the innermost modal dialog, so while a message box is open over
    // the configuration dialog, "ok" presses the box's button. A failed ASSERT in here ends only
    // this helper and not the calling test, which goes on with its next line.
    void Click(const char *ident) { ASSERT_EQ(KXOK, canvas.ProcessCommand(KxString((std::string("CLICK $activeModalDialog ") + ident).c_str()))); }

    static ChooserCatalogue *shared;
    ChooserCatalogue &catalogue;
    WzGuiCanvas canvas;
    WzGuiNetConfigDialog config;
};

ChooserCatalogue *NetDialogsTest::shared = nullptr;

// The three lists do not round alike in these rows. A log-on time goes up to the next entry (20 s
// becomes 30) and stops at the last one (200 s becomes 120). A reset time goes down: 100 min
// becomes 60, 10079 becomes 4320 and 1439 becomes 720. The show-user setting takes 1 for always
// and 2 for never, while larger numbers are distances, with 3000 m going down to 2000.
TEST_F(NetDialogsTest, IndexSettingsShowAsTheirNearestEntryAndSaveAsThatEntrysValue)
{
    // The three groups follow a setting's way through the dialog: the numbers in the given
    // settings, the entries the lists select for them, and the numbers read back from those
    // entries.
    struct Case {
        const char *name;
        int logOn, reset, showUser;
        const char *logOnShown, *resetShown, *showUserShown;
        int logOnSaved, resetSaved, showUserSaved;
    };
    const Case cases[] = {
        {"20 s, 100 min, 3000 m", 20, 100, 3000, "30 seconds", "1 Hour", "Within 2000m", 30, 60, 2000},
        {"200 s, 20000 min, always", 200, 20000, 1, "120 seconds", "7 Days", "Always", 120, 10080, 1},
        {"negative, never, never", -5, 0, 2, "No Time Out", "Never Reset", "Never", 0, 0, 2},
        {"15 s, 10079 min, 4000 m", 15, 10079, 4000, "15 seconds", "3 Days", "Within 4000m", 15, 4320, 4000},
        {"0 s, 1439 min, 1000 m", 0, 1439, 1000, "No Time Out", "12 Hours", "Within 1000m", 0, 720, 1000},
    };
    for (const Case &c : cases) {
        WzNetConfig cfg;
        cfg.logOnTimeOut = c.logOn;
        cfg.serverResetTime = c.reset;
        cfg.controlShowUserName = c.showUser;
        WzGuiNetConfigDialog dlg;
        dlg.MakeDialog();
        dlg.InitializeDialog(&catalogue.World(), cfg);
        EXPECT_STREQ(c.logOnShown, dlg.logOnTimeOut->GetSelectedString().Txt()) << c.name;
        EXPECT_STREQ(c.resetShown, dlg.resetServer->GetSelectedString().Txt()) << c.name;
        EXPECT_STREQ(c.showUserShown, dlg.showUserName->GetSelectedString().Txt()) << c.name;
        // The dialog writes into a second, default record, not into cfg. A value that was merely
        // left alone in cfg therefore cannot pass for one that came from the selected entry.
        WzNetConfig saved;
        dlg.RetrieveConfig(saved);
        EXPECT_EQ(c.logOnSaved, saved.logOnTimeOut) << c.name;
        EXPECT_EQ(c.resetSaved, saved.serverResetTime) << c.name;
        EXPECT_EQ(c.showUserSaved, saved.controlShowUserName) << c.name;
    }
}

// The settings are given values that can be recognised later, the dialog is edited and closed with
// OK, and the file is then loaded into a new record. What is checked is what reached the disk, not
// what the dialog holds.
TEST_F(NetDialogsTest, OkWritesEveryShownItemAndKeepsTheSettingsItDoesNotShow)
{
    WzNetConfig cfg;
    cfg.serverWait = KXFALSE;
    cfg.sameVersionOnly = KXTRUE;
    cfg.defField.Set("WEST_AIRBASE");
    cfg.defStartPosServer.Set("RAMP");
    cfg.defStartPosClient.Set("NO_SUCH_START");  // not a start position of the field: the first is shown
    cfg.defIFFWhenClient = 2;
    cfg.sendBlackOutSetting = 1;
    cfg.sendRadarAltitude = KXFALSE;
    cfg.groundFire = KXFALSE;
    OpenConfig(cfg);
    EXPECT_EQ((std::vector<std::string>{"RWY_B", "RAMP"}), Entries(*config.svrStartPos));
    EXPECT_EQ((std::vector<std::string>{"RWY_B", "RAMP"}), Entries(*config.cliStartPos));
    EXPECT_STREQ("RAMP", config.svrStartPos->GetSelectedString().Txt());
    EXPECT_STREQ("RWY_B", config.cliStartPos->GetSelectedString().Txt());
    EXPECT_STREQ("Don't Control", config.minRadarAltitude->GetSelectedString().Txt());
    // These two items are set directly, with no change handler called, so the edited values can
    // reach the file only if OK reads the items themselves.
    config.portNumber->SetInteger(8000);
    config.defaultUser->SetText("alice");
    Click("useMissile");  // on by default: off now
    Click("ok");
    EXPECT_EQ(nullptr, canvas.GetModalDialog());  // closed

    // The file is loaded into a default record. The client's start position comes back as RWY_B:
    // OK wrote the entry that the list had fallen back to, and the unknown NO_SUCH_START is gone
    // from the settings.
    WzNetConfig written;
    ASSERT_EQ(KXOK, written.Load(WzGetNetConfigFile()));
    EXPECT_EQ(KXFALSE, written.serverWait);
    EXPECT_EQ(KXTRUE, written.sameVersionOnly);
    EXPECT_EQ(8000, written.portNumber);
    EXPECT_STREQ("alice", written.defUser.Txt());
    EXPECT_EQ(KXFALSE, written.useMissile);
    EXPECT_EQ(KXFALSE, written.groundFire);
    EXPECT_STREQ("WEST_AIRBASE", written.defField.Txt());
    EXPECT_STREQ("RAMP", written.defStartPosServer.Txt());
    EXPECT_STREQ("RWY_B", written.defStartPosClient.Txt());
    EXPECT_EQ(2, written.defIFFWhenClient);
    EXPECT_EQ(1, written.sendBlackOutSetting);
    EXPECT_EQ(KXFALSE, written.sendRadarAltitude);
}

// north_strip has RAMP as its only start position. A count of 1 in both lists shows that the
// entries of EAST_AIRBASE were replaced and not added to, for the client's list as well as the
// server's.
TEST_F(NetDialogsTest, ChoosingAnotherDefaultFieldListsItsStartPositions)
{
    WzNetConfig cfg;
    cfg.defField.Set("EAST_AIRBASE");
    OpenConfig(cfg);
    EXPECT_EQ(KXOK, canvas.ProcessCommand(KxString("SELECT $activeModalDialog svrDefField north_strip")));
    EXPECT_STREQ("RAMP", config.svrStartPos->GetSelectedString().Txt());
    EXPECT_EQ(1, config.svrStartPos->GetNumChoice());
    EXPECT_EQ(1, config.cliStartPos->GetNumChoice());
}

TEST_F(NetDialogsTest, AFileThatCannotBeWrittenIsNamedAndTheDialogStaysOpen)
{
    struct Case {
        const char *name;
        const char *blocker;  // made a directory holding a file, so the file cannot be replaced
    };
    const Case cases[] = {{"network.cfg", "network.cfg"}, {"ipblock.txt", "ipblock.txt"}};
    // Both rounds use the same dialog and directory. A round must leave nothing in the way, or the
    // second one would fail on network.cfg before it came to ipblock.txt.
    for (const Case &c : cases) {
        catalogue.Dirs().Write(std::string("user/") + c.blocker + "/keep", "x");
        WzNetConfig cfg;
        OpenConfig(cfg);
        Click("ok");
        ASSERT_EQ(&config, canvas.GetModalDialog()) << c.name;
        // The message box is modal to the configuration dialog and not to the canvas, whose own
        // modal dialog is still config. That is why the box is asked for from config.
        const WzGuiMessageBoxDialog *box = dynamic_cast<const WzGuiMessageBoxDialog *>(config.GetModalDialog());
        ASSERT_NE(nullptr, box) << c.name;
        KxString message;
        box->GetMessageItem()->GetText(message);
        EXPECT_NE(std::string::npos, std::string(message.Txt()).find(c.name)) << message.Txt();
        Click("ok");  // the message box closes; the dialog is still there
        EXPECT_EQ(&config, canvas.GetModalDialog()) << c.name;
        Click("cancel");
        EXPECT_EQ(nullptr, canvas.GetModalDialog()) << c.name;
        // The inner file goes first because rmdir removes only an empty directory. The ASSERT
        // stops the test if the directory remains, since the next round needs that name free.
        catalogue.Dirs().Remove(std::string("user/") + c.blocker + "/keep");
        ASSERT_EQ(0, rmdir(ConfigPath(c.blocker).c_str()));
    }
}

TEST_F(NetDialogsTest, BlockedAddressesAreEditedInTheListAndWrittenOnlyOnOk)
{
    // The first line ends in CR LF and the second is a remark, not an address. The list shows both
    // as plain entries without their line ends, and the OK below writes the entries back with LF
    // alone.
    catalogue.Dirs().Write("user/ipblock.txt", "10.1.*.*\r\n# office\n");
    OpenConfig(WzNetConfig());
    EXPECT_EQ((std::vector<std::string>{"10.1.*.*", "# office"}), Entries(*config.blockedIpList));
    config.newBlockedIp->SetText("192.168.0.7");
    Click("addBlockedIp");
    Click("addBlockedIp");  // the box is empty now: nothing more
    EXPECT_EQ(std::wstring(), config.newBlockedIp->GetWString());
    // Entry 1 is the "# office" line, as the new address was added after it. Remarks can be
    // deleted like addresses.
    config.blockedIpList->Select(1);
    Click("deleteBlockedIp");
    // The port is moved off its default first, so that the check after setDefault can tell a
    // restored value from one that was not touched.
    config.portNumber->SetInteger(1);
    Click("setDefault");  // the settings' defaults shown; the blocked addresses stay
    EXPECT_EQ(WzNetConfig().portNumber, config.portNumber->GetInteger());
    EXPECT_EQ((std::vector<std::string>{"10.1.*.*", "192.168.0.7"}), Entries(*config.blockedIpList));
    EXPECT_EQ("10.1.*.*\r\n# office\n", KxTestReadFile(ConfigPath("ipblock.txt")));
    Click("ok");
    EXPECT_EQ("10.1.*.*\n192.168.0.7\n", KxTestReadFile(ConfigPath("ipblock.txt")));

    // The second opening reads the file that OK has just written. Deleting an entry and then
    // cancelling must leave that file as it is.
    OpenConfig(WzNetConfig());
    config.blockedIpList->Select(0);
    Click("deleteBlockedIp");
    Click("cancel");
    EXPECT_EQ("10.1.*.*\n192.168.0.7\n", KxTestReadFile(ConfigPath("ipblock.txt")));
}

TEST_F(NetDialogsTest, TheServerFieldListIsSortedAndNarrowedBySearchWords)
{
    WzNetConfig cfg;
    cfg.defUser.Set("alice");
    cfg.defField.Set("WEST_AIRBASE");
    WzGuiStartServerDialog dlg;
    dlg.Make(&catalogue.World(), cfg);
    // The opening order compares character codes, so capitals come before small letters and
    // north_strip stands last, after WEST_AIRBASE.
    EXPECT_EQ((std::vector<std::string>{"Abc", "Bcd", "EAST_AIRBASE", "EAST_AIRRACE", "EAST_HARBOUR", "WEST_AIRBASE", "north_strip"}), Entries(*dlg.fieldList));
    EXPECT_EQ("WEST_AIRBASE", Selected(*dlg.fieldList));

    struct Case {
        const char *search;
        std::vector<std::string> listed;
    };
    // The rows run on one dialog and depend on their order: "zzz" keeps the Abc that the row
    // before it left. Words are split at commas and spaces, ignore case and must all occur in the
    // name. "ab, c" finds Abc but not Bcd, which has a c but no ab, and "east air" leaves out
    // EAST_HARBOUR and WEST_AIRBASE.
    const Case cases[] = {
        {"ab, c", {"Abc"}},
        {"zzz", {"Abc"}},  // nothing matches: the list stays
        {"east air", {"EAST_AIRBASE", "EAST_AIRRACE"}},
        {"", {"EAST_AIRBASE", "WEST_AIRBASE", "EAST_HARBOUR", "north_strip", "EAST_AIRRACE", "Abc", "Bcd"}},  // catalogue order
    };
    for (const Case &c : cases) {
        dlg.fieldSearch->SetText(c.search);
        // The handler is called by hand after SetText, because the dialog is not yet attached to a
        // canvas at this point.
        dlg.OnTextBoxChange(dlg.fieldSearch);
        EXPECT_EQ(c.listed, Entries(*dlg.fieldList)) << c.search;
    }
    canvas.AttachModalDialog(&dlg);
    dlg.fieldList->SelectByString("Bcd", KXFALSE);
    dlg.port->SetText("7000");
    Click("ok");
    const WzNetServerStartChoice choice = dlg.GetChoice();
    EXPECT_EQ(KXTRUE, choice.ok);
    EXPECT_STREQ("alice", choice.userName.Txt());
    EXPECT_STREQ("Bcd", choice.fieldName.Txt());
    EXPECT_EQ(7000, choice.port);
}

TEST_F(NetDialogsTest, AHistoryLineFillsTheHostAndThePort)
{
    // The file has five lines but the list must have four entries, as the empty last line is
    // skipped.
    catalogue.Dirs().Write("user/serverhistory.txt", "myhost(7915)\nplainhost\nmyhost()\nmyhost(7916\n\n");
    WzNetConfig cfg;
    cfg.defHost.Set("start");
    cfg.portNumber = 1234;
    struct Case {
        const char *entry;
        const char *host, *port;
    };
    // The host is the text before the parenthesis and the port is what follows it. With no port,
    // or with empty parentheses, the box keeps the 1234 from the settings. A missing closing
    // parenthesis does no harm: "myhost(7916" still gives 7916.
    const Case cases[] = {
        {"myhost(7915)", "myhost", "7915"},
        {"plainhost", "plainhost", "1234"},
        {"myhost()", "myhost", "1234"},
        {"myhost(7916", "myhost", "7916"},
    };
    for (const Case &c : cases) {
        // A new dialog for each entry starts again from port 1234, so a port filled in by the
        // entry before cannot pass for the kept one. Cancel at the end of the round takes the
        // dialog off the canvas before it is destroyed.
        WzGuiStartClientDialog dlg;
        dlg.Make(cfg);
        ASSERT_EQ(4, dlg.history->GetNumChoice());
        canvas.AttachModalDialog(&dlg);
        ASSERT_EQ(KXOK, canvas.ProcessCommand(KxString((std::string("SELECT $activeModalDialog history ") + c.entry).c_str()))) << c.entry;
        EXPECT_STREQ(c.host, dlg.hostName->GetString().Txt()) << c.entry;
        EXPECT_STREQ(c.port, dlg.port->GetString().Txt()) << c.entry;
        Click("cancel");
        EXPECT_EQ(KXFALSE, dlg.GetChoice().ok);
    }
    // OK without touching the history returns the host and port of the settings. The host "start"
    // is not in the history file, so it can only have come from cfg.
    WzGuiStartClientDialog dlg;
    dlg.Make(cfg);
    canvas.AttachModalDialog(&dlg);
    Click("ok");
    const WzNetClientStartChoice choice = dlg.GetChoice();
    EXPECT_EQ(KXTRUE, choice.ok);
    EXPECT_STREQ("start", choice.hostName.Txt());
    EXPECT_EQ(1234, choice.port);
}

}  // namespace
