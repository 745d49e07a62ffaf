#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/shared/wzfilename.h"
#include "gui/wzguifiledialog.h"
#include "gui/wzguimessagebox.h"
#include "menu/tests/menuscreen_support.h"
#include "menu/wzguiconfirmdeleteflightdialog.h"
#include "menu/wzguimainmenu.h"
#include "menu/wzguiselectmissiondialog.h"
#include "platform/wzkeycode.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzsimulation.h"
#include "sim/wzworld.h"
#include "world/wzairplane.h"

namespace {

std::string FlightText(const char *tag)
{
    return std::string("KRVVERSI 20180930\nAIRPLANE TEST_JET FALSE\nIDANDTAG 5 \"") + tag + "\"\n";
}

std::wstring Wide(const std::string &text)
{
    KxWString wide;
    wide.SetUTF8String(text.c_str());
    return std::wstring(wide.Txt());
}

// The menu screen over a world with the fixture catalogue, the program directory the
// working directory; "Before" is the flight loaded at the start unless a test says otherwise.
class FileMenuTest : public ::testing::Test {
protected:
    FileMenuTest()
    {
        WzTestForgetRecentFiles();
        std::filesystem::remove(PrevFlightFile());
        screen.runLoop.world = &fixture.World();
    }
    ~FileMenuTest() override
    {
        WzTestForgetRecentFiles();
        std::filesystem::remove(PrevFlightFile());
    }

    // A flight file in the program directory; its absolute path.
    std::string Write(const std::string &name, const std::string &text)
    {
        fixture.Dirs().Write("prog/" + name, text);
        return fixture.Dirs().Path("prog/" + name);
    }
    void LoadBefore(void) { ASSERT_EQ(KXOK, World().Load(Wide(Write("before.krv", FlightText("Before"))).c_str())); }
    static std::string PrevFlightFile(void) { return std::string(KxWString(WzGetPrevFlightFile()).GetUTF8String().Txt()); }

    // The tag of the loaded flight's first airplane; "none" without a flight.
    std::string Loaded(void)
    {
        WzSimulation *const sim = World().GetSimulation();
        if (sim == nullptr) {
            return "none";
        }
        const WzAirplane *const air = sim->FindNextAirplane(nullptr);
        return air != nullptr ? air->GetName() : "no airplane";
    }

    // A File menu command by its keys: Alt+F, then the letter.
    void Key(const char *letter)
    {
        ASSERT_EQ(KXOK, screen.Command("KEYIN F ALT"));
        screen.Command((std::string("KEYIN ") + letter).c_str());
    }
    WzGuiDialog *Modal(void) { return screen.canvas.GetActiveModalDialog(); }
    // The message of the message box on top; "" when the top dialog is none.
    std::string BoxMessage(void)
    {
        auto *const box = dynamic_cast<WzGuiMessageBoxDialog *>(Modal());
        return box != nullptr && box->GetMessageItem() != nullptr ? std::string(box->GetMessageItem()->GetText().Txt()) : "";
    }
    // The open file dialog closes with the file chosen, or cancelled for an empty name.
    void ChooseFile(const std::string &path)
    {
        auto *const dialog = dynamic_cast<WzGuiFileDialog *>(Modal());
        ASSERT_NE(nullptr, dialog) << "no file dialog";
        if (path.empty()) {
            dialog->CloseModalDialog(0);
            return;
        }
        dialog->selectResult = KXOK;
        dialog->selectedFileArray.CleanUp();
        dialog->selectedFileArray.AppendItem(KxWString(Wide(path).c_str()));
        dialog->CloseModalDialog(1);
    }
    void ConfirmDiscard(void)
    {
        ASSERT_NE(nullptr, dynamic_cast<WzGuiConfirmDeleteFlightDialog *>(Modal())) << "no discard question";
        ASSERT_EQ(KXOK, screen.Command("CLICK confirmDeleteDlg ok"));
    }
    void CloseBox(void)
    {
        ASSERT_NE(nullptr, dynamic_cast<WzGuiMessageBoxDialog *>(Modal())) << "no message box";
        ASSERT_EQ(KXOK, screen.Command("CLICK $activeModalDialog ok"));
        screen.canvas.Interval();
    }
    std::string RecentFirst(void)
    {
        const WzGuiRecentFiles &list = dynamic_cast<WzGuiMainMenu &>(*screen.canvas.GetMainMenu()).GetRecentFileList();
        return list.GetN() > 0 ? std::string(list.GetFile(0).GetUTF8String().Txt()) : "";
    }
    WzWorld &World(void) { return fixture.World(); }

    const KxTestDir &user = WzTestUserDir();  // before the fixture: the user directory's names are built once
    SimulationFixture fixture;
    WzTestMenuScreen screen;
};

// The File column, keys and idents as the menu table gives them.
TEST_F(FileMenuTest, FileColumnHoldsItsCommandsInOrder)
{
    WzGuiPopUpMenu *const file = WzTestColumn(*screen.canvas.GetMainMenu(), "File(F)");
    ASSERT_NE(nullptr, file);
    EXPECT_EQ("Open Flight (O)\nSave Flight (S)\nOpen Mission (M)\nOpen Previous Mission (V)\nClose Flight (C)\nExit (X)\nRecent Files\n",
              WzTestItemLabels(*file));
    const int keys[] = {WZKEY_O, WZKEY_S, WZKEY_M, WZKEY_V, WZKEY_C, WZKEY_X, WZKEY_R};
    for (long i = 0; i < file->GetNumItem(); ++i) {
        EXPECT_EQ(keys[i], file->GetItem(i)->GetShortcutKey()) << i;
        EXPECT_EQ(i == 5 ? screen.canvas.GetMainMenu()->FindIdent("file/exit") : 0, file->GetItem(i)->GetId()) << i;
        EXPECT_TRUE(i == 6 || file->GetItem(i)->callBackFunc) << i;
    }
}

// Without a flight each command opens its first real dialog at once; with one, the discard
// question comes first, and No leaves the flight and the program as they were.
TEST_F(FileMenuTest, CommandsAskToDiscardOnlyWithAFlight)
{
    Write("mission/m.krv", FlightText("Mission"));
    const struct {
        const char *key;
        const char *firstDialog;  // without a flight: "file", "mission", "exit", a box's message, or "" for none
    } cases[] = {
        {"O", "file"}, {"M", "mission"}, {"V", "Previous Mission Data is not available or corrupted."}, {"C", ""}, {"X", "exit"},
    };
    for (const auto &c : cases) {
        World().TerminateSimulation();
        Key(c.key);
        WzGuiDialog *const first = Modal();
        const std::string kind = dynamic_cast<WzGuiFileDialog *>(first) != nullptr            ? "file"
                                 : dynamic_cast<WzGuiSelectMissionDialog *>(first) != nullptr ? "mission"
                                 : BoxMessage() == "Exit Program?"                            ? "exit"
                                                                                              : BoxMessage();
        EXPECT_EQ(c.firstDialog, kind) << c.key;
        EXPECT_EQ(nullptr, dynamic_cast<WzGuiConfirmDeleteFlightDialog *>(first)) << c.key;
        if (first != nullptr) {
            screen.Command("CLOSEMODAL 0");
        }
        screen.canvas.Interval();

        LoadBefore();
        Key(c.key);
        ASSERT_NE(nullptr, dynamic_cast<WzGuiConfirmDeleteFlightDialog *>(Modal())) << c.key;
        ASSERT_EQ(KXOK, screen.Command("CLICK confirmDeleteDlg cancel"));
        EXPECT_EQ(nullptr, Modal()) << c.key;
        EXPECT_EQ("Before", Loaded()) << c.key;
        EXPECT_EQ(KXFALSE, screen.runLoop.terminate) << c.key;
        screen.canvas.Interval();
    }
}

// Open, Recent, Open Mission and Open Previous drop the flight only for one that loaded: a
// cancelled dialog, a missing or damaged file keep it and show the command's box.
TEST_F(FileMenuTest, ReplacingCommandsKeepTheFlightUntilTheNewOneLoads)
{
    const std::string good = Write("good.krv", FlightText("Good"));
    const std::string damaged = Write("damaged.krv", "KRVVERSI 20180930\nAIRPLANE TEST_JET FALSE\nXYZZY\n");
    const std::string missing = fixture.Dirs().Path("prog/missing.krv");
    Write("mission/good.krv", "KRVVERSI 20180930\nSIMTITLE GoodMission\nAIRPLANE TEST_JET FALSE\nIDANDTAG 5 \"Mission\"\n");
    Write("mission/bad.krv", "KRVVERSI 20180930\nSIMTITLE BadMission\nXYZZY\n");
    const struct {
        const char *name;
        const char *key;      // File menu key
        std::string file;     // the file dialog's choice ("" cancels), the mission's title, or the previous flight's text
        const char *loaded;   // the flight afterwards
        const char *message;  // the box shown, "" for none
        bool listed;          // the file became the most recent one
    } cases[] = {
        {"open", "O", good, "Good", "", true},
        {"open cancelled", "O", "", "Before", "", false},
        {"open missing", "O", missing, "Before", "Cannot Load File.", false},
        {"open damaged", "O", damaged, "Before", "Cannot Load File.", false},
        {"mission", "M", "GoodMission", "Mission", "", false},
        {"mission damaged", "M", "BadMission", "Before", "Cannot Load File", false},
        {"mission cancelled", "M", "", "Before", "", false},
        {"mission fly now", "M", "GoodMission", "Mission", "Please Select Field.", false},  // loaded, then Fly refuses a flight without a field
        {"previous", "V", FlightText("Previous"), "Previous", "", false},
        {"previous damaged", "V", "KRVVERSI 20180930\nXYZZY\n", "Before", "Failed to load the previous mission.", false},
    };
    for (const auto &c : cases) {
        LoadBefore();
        if (std::string(c.key) == "V") {
            KxTestWriteFile(PrevFlightFile(), c.file);
        }
        const std::string recentBefore = RecentFirst();
        Key(c.key);
        ConfirmDiscard();
        if (std::string(c.key) == "O") {
            ChooseFile(c.file);
        } else if (std::string(c.key) == "M") {
            if (!c.file.empty()) {
                ASSERT_EQ(KXOK, screen.Command(("SELECT $activeModalDialog missionList " + c.file).c_str())) << c.name;
            }
            const char *const button = c.file.empty() ? "cancel" : std::string(c.name) == "mission fly now" ? "flynow" : "ok";
            ASSERT_EQ(KXOK, screen.Command((std::string("CLICK $activeModalDialog ") + button).c_str())) << c.name;
        }
        EXPECT_EQ(c.loaded, Loaded()) << c.name;
        EXPECT_EQ(c.message, BoxMessage()) << c.name;
        EXPECT_EQ(c.listed ? c.file : recentBefore, RecentFirst()) << c.name;
        if (Modal() != nullptr) {
            CloseBox();
        }
        screen.canvas.Interval();
    }
}

// Recent entries by their keys: with a flight the discard question carries the entry's file;
// a listed file moves to the top again; one that is gone keeps the flight.
TEST_F(FileMenuTest, RecentEntryLoadsTheFileItNames)
{
    const std::string first = Write("first.krv", FlightText("First"));
    const std::string second = Write("second.krv", FlightText("Second"));
    KxTestWriteFile(WzTestRecentFile(), second + "\n" + first + "\n/gone/flight.krv\n");
    WzTestMenuScreen screen2;  // reads the list as start-up does
    screen2.runLoop.world = &World();
    LoadBefore();

    ASSERT_EQ(KXOK, screen2.Command("KEYIN F ALT"));
    screen2.Command("KEYIN R");
    screen2.Command("KEYIN 2");
    auto *const question = dynamic_cast<WzGuiConfirmDeleteFlightDialog *>(screen2.canvas.GetActiveModalDialog());
    ASSERT_NE(nullptr, question);
    EXPECT_EQ(first, std::string(question->fileName.GetUTF8String().Txt()));
    EXPECT_EQ("Before", Loaded()) << "the question removes nothing";
    ASSERT_EQ(KXOK, screen2.Command("CLICK confirmDeleteDlg ok"));
    EXPECT_EQ("First", Loaded());
    EXPECT_EQ(first + "\n" + second + "\n/gone/flight.krv\n", KxTestReadFile(WzTestRecentFile()));
    screen2.canvas.Interval();

    ASSERT_EQ(KXOK, screen2.Command("KEYIN F ALT"));
    screen2.Command("KEYIN R");
    screen2.Command("KEYIN 3");
    ASSERT_EQ(KXOK, screen2.Command("CLICK confirmDeleteDlg ok"));
    EXPECT_EQ("First", Loaded()) << "a file that is gone keeps the flight";
    auto *const box = dynamic_cast<WzGuiMessageBoxDialog *>(screen2.canvas.GetActiveModalDialog());
    ASSERT_NE(nullptr, box);
    EXPECT_EQ("Cannot Load File.", std::string(box->GetMessageItem()->GetText().Txt()));
    EXPECT_EQ(first + "\n" + second + "\n/gone/flight.krv\n", KxTestReadFile(WzTestRecentFile()));
}

// Save asks a name; an existing file is overwritten only after Yes; a file that cannot be
// written shows the error box and keeps the flight.
TEST_F(FileMenuTest, SaveWritesOnlyWhatWasConfirmed)
{
    Key("S");
    EXPECT_EQ("Please create or open flight first", BoxMessage());
    CloseBox();

    LoadBefore();
    const std::string fresh = fixture.Dirs().Path("prog/fresh.krv");
    Key("S");
    ChooseFile(fresh);
    EXPECT_EQ("Saved.", BoxMessage());
    EXPECT_EQ(0u, KxTestReadFile(fresh).find("KRVVERSI 20180930\n"));
    CloseBox();

    const std::string existing = Write("existing.krv", "old\n");
    const struct {
        const char *answer;
        const char *message;  // after the answer
        bool written;
    } answers[] = {{"cancel", "", false}, {"ok", "Saved.", true}};
    for (const auto &a : answers) {
        KxTestWriteFile(existing, "old\n");
        Key("S");
        ChooseFile(existing);
        EXPECT_EQ("File Exists. Overwrite?", BoxMessage()) << a.answer;
        ASSERT_EQ(KXOK, screen.Command((std::string("CLICK $activeModalDialog ") + a.answer).c_str()));
        EXPECT_EQ(a.message, BoxMessage()) << a.answer;
        EXPECT_EQ(a.written, KxTestReadFile(existing) != "old\n") << a.answer;
        if (Modal() != nullptr) {
            CloseBox();
        }
        screen.canvas.Interval();
    }

    Key("S");
    ChooseFile(fixture.Dirs().Path("prog/no/such/dir/x.krv"));
    EXPECT_EQ("Cannot Write File.", BoxMessage());
    EXPECT_EQ("Before", Loaded());
    EXPECT_EQ("", RecentFirst()) << "a saved file is not listed";
}

// What the first line of the previous-flight file lets Open Previous do.
TEST_F(FileMenuTest, PreviousFlightIsOpenedByItsFirstLine)
{
    const struct {
        const char *text;  // null: no file
        const char *loaded;
        const char *message;
    } cases[] = {
        {nullptr, "none", "Previous Mission Data is not available or corrupted."},
        {"", "none", "Previous Mission Data is not available or corrupted."},
        {"KRVVERS\n", "none", "Previous Mission Data is not available or corrupted."},
        {"NOTAFLIGHT\n", "none", "Previous Mission Data is not available or corrupted."},
        {"KRVVERSI 20180930\nAIRPLANE TEST_JET FALSE\nIDANDTAG 5 \"Previous\"\n", "Previous", ""},
        // Taken for a flight file, but the flight-file reader knows its keyword in capitals only.
        {"krvversi 20180930\nAIRPLANE TEST_JET FALSE\n", "none", "Failed to load the previous mission."},
        {"INTERCEPT3\n", "none", "Endurance Mode and Intercept Mission cannot be loaded.\nUse \"Flight\"->\"Retry Previous Mission\""},
        {"endurance 1\n", "none", "Endurance Mode and Intercept Mission cannot be loaded.\nUse \"Flight\"->\"Retry Previous Mission\""},
        {"CLSAIRSPT\n", "none", "Endurance Mode and Intercept Mission cannot be loaded.\nUse \"Flight\"->\"Retry Previous Mission\""},
    };
    for (const auto &c : cases) {
        World().TerminateSimulation();
        std::filesystem::remove(PrevFlightFile());
        if (c.text != nullptr) {
            KxTestWriteFile(PrevFlightFile(), c.text);
        }
        Key("V");
        EXPECT_EQ(c.loaded, Loaded()) << (c.text ? c.text : "no file");
        EXPECT_EQ(c.message, BoxMessage()) << (c.text ? c.text : "no file");
        if (Modal() != nullptr) {
            CloseBox();
        }
    }
}

// Close drops the flight after Yes; Exit with a flight asks twice and keeps the flight.
TEST_F(FileMenuTest, CloseAndExitAfterTheDiscardQuestion)
{
    LoadBefore();
    Key("C");
    ConfirmDiscard();
    EXPECT_EQ("none", Loaded());
    EXPECT_EQ(nullptr, Modal());
    screen.canvas.Interval();

    LoadBefore();
    Key("X");
    ConfirmDiscard();
    EXPECT_EQ("Exit Program?", BoxMessage());
    EXPECT_EQ("Before", Loaded());
    EXPECT_EQ(KXFALSE, screen.runLoop.terminate);
    ASSERT_EQ(KXOK, screen.Command("CLICK $activeModalDialog ok"));
    EXPECT_EQ(KXTRUE, screen.runLoop.terminate);
}

// Open Mission with nothing to list says so in a box instead of opening nothing; the flight stays.
TEST_F(FileMenuTest, OpenMissionWithNoMissionSaysSo)
{
    const struct {
        const char *name;
        const char *file;  // written into the program directory first; null for none
    } cases[] = {
        {"no mission folder", nullptr},
        {"no flight file in it", "mission/readme.txt"},
    };
    for (const auto &c : cases) {
        LoadBefore();
        if (c.file != nullptr) {
            Write(c.file, "SIMTITLE NotAMission\n");
        }
        Key("M");
        ConfirmDiscard();
        EXPECT_EQ("No mission was found: the program directory's folder \"mission\" holds no flight file (.krv).", BoxMessage()) << c.name;
        EXPECT_EQ("Before", Loaded()) << c.name;
        CloseBox();
        EXPECT_EQ(nullptr, Modal()) << c.name;
    }
}

// A step handed a dialog of another kind, or none, does nothing; the mission step says so
// and the program goes on.
TEST_F(FileMenuTest, StepsGivenTheWrongDialogDoNothing)
{
    LoadBefore();
    const std::string target = fixture.Dirs().Path("prog/never.krv");
    WzGuiMessageBoxDialog other;
    screen.canvas.File_Open_FileSelected(&other, 1);
    screen.canvas.File_SaveStep2(&other, 1);
    screen.canvas.File_SaveStep3(&other, 1);
    screen.canvas.File_Recent_DeleteConfirmed(&other, 1);
    screen.canvas.File_Recent_DeleteConfirmed(nullptr, 1);
    screen.canvas.File_OpenMission_MissionSelected(&other, 0);
    screen.canvas.File_OpenMission_MissionSelected(nullptr, 0);
    EXPECT_EQ("Before", Loaded());
    EXPECT_EQ(nullptr, Modal());
    EXPECT_EQ(KXFALSE, screen.runLoop.terminate);
    const std::string out = screen.output.Text();
    EXPECT_NE(std::string::npos, out.find("File_OpenMission_MissionSelected: called without the mission selection dialog")) << out;
}

}  // namespace
