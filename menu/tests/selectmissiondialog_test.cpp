/*
 * Checks how mission titles are read from flight files and how the selection dialog lists, selects
 * and reports missions. The title cases feed text straight to the reader through a temporary file,
 * while the dialog cases run on a menu screen with the working directory changed, because missions
 * are looked up in the relative folder mission/. The files must therefore be in place before the
 * dialog is started. Choices and buttons are driven by script commands, and a closed dialog can
 * still be queried until the canvas runs its next interval.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "base/kxtextinputstream.h"
#include "gui/wzguibutton.h"
#include "gui/wzguilistbox.h"
#include "menu/tests/menuscreen_support.h"
#include "menu/wzguiselectmissiondialog.h"

namespace {

// Returns the title as UTF-8, or "(none)" when the reader leaves its argument untouched, so the
// preset value tells a missing title from one that was read.
std::string TitleOf(const std::string &text)
{
    FILE *const fp = tmpfile();
    fwrite(text.data(), 1, text.size(), fp);
    // The same stream was just written, so it has to be repositioned before reading; without this
    // the reader would start at the end of the text.
    rewind(fp);
    KxWString title(L"(none)");
    {
        // The inner block ends the reader's life before the file under it is closed.
        KxTextFileInputStream in(fp);
        WzGuiSelectMissionDialog::ReadMissionTitle(in, title);
    }
    fclose(fp);
    return WzTestUtf8(title);
}

// Repeats a line n times, each with its line feed: Lines(2, "REM") gives "REM\nREM\n", and an
// empty line gives bare line feeds.
std::string Lines(int n, const char *line)
{
    std::string text;
    for (int i = 0; i < n; ++i) {
        text += line;
        text += "\n";
    }
    return text;
}

// The title line and its words, as a flight file writes them and as people edit them.
TEST(WzGuiSelectMissionDialog, TitleIsTheSecondWordOfTheFirstTitleLine)
{
    const struct {
        std::string text;
        const char *title;  // "(none)": the file is listed under its name
    } cases[] = {
        {"KRVVERSI 20180930\nSIMTITLE Alpha\n", "Alpha"},
        {"SIMTITLE \"Dawn Patrol over Aomori\"\n", "Dawn Patrol over Aomori"},
        {"SIMTITLE Dawn Patrol\n", "Dawn"},
        {"SIMTITLE,Comma\n", "Comma"},
        {"   \tSIMTITLE  Indented\n", "Indented"},
        {"simtitle lower\n", "(none)"},
        {"SIMTITLES Plural\n", "(none)"},
        {"REM SIMTITLE Hidden\n", "(none)"},
        {"SIMTITLE First\nSIMTITLE Second\n", "First"},
        {"SIMTITLE Crlf\r\n", "Crlf"},
        {"SIMTITLE\nSIMTITLE Later\n", "(none)"},
        {Lines(19, "REM") + "SIMTITLE Twentieth\n", "Twentieth"},
        {Lines(20, "REM") + "SIMTITLE TwentyFirst\n", "(none)"},
        {Lines(19, "") + "SIMTITLE EmptyLinesCount\n", "EmptyLinesCount"},
        {Lines(20, "") + "SIMTITLE EmptyLinesCount\n", "(none)"},
        {std::string(1000, 'x') + "\n" + Lines(18, "REM") + "SIMTITLE AfterLongLine\n", "AfterLongLine"},
        {"SIMTITLE \xC3\x89t\xC3\xA9\n", "\xC3\x89t\xC3\xA9"},
        {"SIMTITLE NoLineFeed", "NoLineFeed"},
        {"", "(none)"},
        {std::string("SIMTITLE Zero\0Byte\n", 19), "Zero"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.title, TitleOf(c.text)) << c.text.substr(0, 60);
    }
}

// A directory of mission files as the dialog sees it; the program directory is the working
// directory while it lives.
struct MissionFolder {
    explicit MissionFolder(const char *subDir = "mission") : dir(root.Join(subDir))
    {
        std::filesystem::create_directories(dir);
        EXPECT_EQ(0, chdir(root.Path().c_str()));
    }
    void Add(const char *name, const std::string &text) { KxTestWriteFile(dir + "/" + name, text); }

    // Declaration order matters: the guard is built before the constructor body changes the
    // directory, and root must exist before dir, which is computed from it.
    KxTestCwdGuard cwd;
    KxTestDir root;
    std::string dir;
};

// The lines in list order, and the file behind each.
std::string ListedMissions(WzGuiSelectMissionDialog &dialog)
{
    // Walks the list by selecting each line in turn, so the last line stays selected afterwards;
    // checks of the initial selection have to come before this call.
    std::string listed;
    WzGuiListBox *list = nullptr;
    for (long i = 0; i < dialog.GetNumItem() && list == nullptr; ++i) {
        list = dynamic_cast<WzGuiListBox *>(dialog.GetItem(i));
    }
    if (list == nullptr) {
        return "no list";
    }
    for (int i = 0; i < list->GetNumChoice(); ++i) {
        // Fresh strings per line, so a failed lookup shows as an empty name after the "=" and not
        // as the previous line's file.
        KxWString line, file;
        list->GetString(line, i);
        list->Select(i);
        dialog.GetSelectedMission(file);
        listed += WzTestUtf8(line) + "=" + WzTestUtf8(file) + "\n";
    }
    return listed;
}

// Titles sorted by code point (capitals first), each line still giving its own file; files
// without a title line, or that cannot be opened, under their names; only flight files are
// listed, and nothing is selected at first.
TEST(WzGuiSelectMissionDialog, ListsTitlesSortedWithTheirFiles)
{
    MissionFolder folder;
    folder.Add("b.krv", "SIMTITLE alpha\n");
    folder.Add("a.krv", "SIMTITLE Zulu\n");
    folder.Add("c.krv", "SIMTITLE Same\n");
    folder.Add("d.krv", "SIMTITLE Same\n");
    folder.Add("untitled.krv", "KRVVERSI 20180930\n");
    folder.Add("notes.txt", "SIMTITLE NotAMission\n");
    // A directory whose name ends like a flight file must not appear in the list.
    std::filesystem::create_directory(folder.dir + "/folder.krv");

    WzTestMenuScreen screen;
    WzGuiSelectMissionDialog *const dialog = screen.canvas.StartSelectMissionDialog();
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(dialog, screen.canvas.GetActiveModalDialog());
    EXPECT_EQ(KXTRUE, dialog->IsSelfDestructive());
    // The preset text shows that a failed query leaves the caller's string alone.
    KxWString file(L"unchanged");
    EXPECT_EQ(KXERR, dialog->GetSelectedMission(file)) << "no line is selected at first";
    EXPECT_EQ("unchanged", WzTestUtf8(file));

    const std::string listed = ListedMissions(*dialog);
    // By code point S (83) < Z (90) < a (97) < u (117). The two files titled "Same" may come in
    // either order, so both are accepted below.
    const std::string tail = "Zulu=a.krv\nalpha=b.krv\nuntitled.krv=untitled.krv\n";
    EXPECT_TRUE(listed == "Same=c.krv\nSame=d.krv\n" + tail || listed == "Same=d.krv\nSame=c.krv\n" + tail) << listed;

    // A file that does not exist falls back to its name. The folder may be given with or without a
    // trailing slash, or be empty with the path in the file name.
    EXPECT_EQ("gone.krv", WzTestUtf8(dialog->TryToGetMissionTitle(KxWString(L"mission"), KxWString(L"gone.krv"))));
    EXPECT_EQ("alpha", WzTestUtf8(dialog->TryToGetMissionTitle(KxWString(L"mission/"), KxWString(L"b.krv"))));
    EXPECT_EQ("alpha", WzTestUtf8(dialog->TryToGetMissionTitle(KxWString(L""), KxWString(L"mission/b.krv"))));
}

// The missions shipped in the program directory's mission/, under their titles.
TEST(WzGuiSelectMissionDialog, ListsTheShippedMissionsByTitle)
{
    KxTestCwdGuard cwd;
    ASSERT_EQ(0, chdir(KX_SOURCE_DIR "/runtime"));
    WzTestMenuScreen screen;
    WzGuiSelectMissionDialog *const dialog = screen.canvas.StartSelectMissionDialog();
    ASSERT_NE(nullptr, dialog);
    // The whole list is compared, so adding, removing or retitling a shipped mission means
    // updating this text.
    EXPECT_EQ("Patrol=patrol.krv\nStrike=strike.krv\n", ListedMissions(*dialog));
}

TEST(WzGuiSelectMissionDialog, NoDialogWithoutMissionFiles)
{
    // No folder content at all, a file of another type, and a flight file outside mission/ must
    // each give a null dialog and leave no modal dialog active.
    const struct {
        const char *subDir;
        const char *file;  // null: none
    } cases[] = {
        {"mission", nullptr},
        {"mission", "readme.txt"},
        {"elsewhere", "a.krv"},
    };
    for (const auto &c : cases) {
        MissionFolder folder(c.subDir);
        if (c.file != nullptr) {
            folder.Add(c.file, "SIMTITLE X\n");
        }
        WzTestMenuScreen screen;
        EXPECT_EQ(nullptr, screen.canvas.StartSelectMissionDialog()) << c.subDir << " " << (c.file ? c.file : "");
        EXPECT_EQ(nullptr, screen.canvas.GetActiveModalDialog());
    }
}

// Each button closes the dialog with 0 and is remembered; the choice is read afterwards.
TEST(WzGuiSelectMissionDialog, ButtonsCloseWithZeroAndAreRemembered)
{
    // Cancel does not clear the choice, and ok with nothing selected still counts as pressed, so a
    // caller has to check the result of GetSelectedMission as well as the button.
    const struct {
        const char *lines[2];  // script lines before the button; null ends
        const char *button;
        KXBOOL ok, flyNow;
        const char *file;  // "" when nothing is selected
    } cases[] = {
        {{"SELECT $activeModalDialog missionList alpha", nullptr}, "ok", KXTRUE, KXFALSE, "b.krv"},
        {{"SELECT $activeModalDialog missionList Zulu", nullptr}, "flynow", KXFALSE, KXTRUE, "a.krv"},
        {{"SELECT $activeModalDialog missionList Zulu", nullptr}, "cancel", KXFALSE, KXFALSE, "a.krv"},
        {{nullptr, nullptr}, "ok", KXTRUE, KXFALSE, ""},
    };
    MissionFolder folder;
    folder.Add("b.krv", "SIMTITLE alpha\n");
    folder.Add("a.krv", "SIMTITLE Zulu\n");
    for (const auto &c : cases) {
        WzTestMenuScreen screen;
        WzGuiSelectMissionDialog *const dialog = screen.canvas.StartSelectMissionDialog();
        ASSERT_NE(nullptr, dialog);
        // A value other than the expected 0, so that the check after the click also proves the
        // callback ran.
        int closedWith = -1;
        // Carries the result out of the member callback through a pointer to the local above; both
        // stay alive until the end of the pass.
        struct Step {
            int *closedWith;
            void Closed(WzGuiDialog *, int result) { *closedWith = result; }
        } step{&closedWith};
        dialog->BindCloseModalCallBack(&Step::Closed, &step);
        for (const char *line : c.lines) {
            if (line != nullptr) {
                EXPECT_EQ(KXOK, screen.Command(line)) << line;
            }
        }
        // Selecting a line must not count as pressing a button.
        EXPECT_EQ(nullptr, dialog->GetPressedButton());
        ASSERT_EQ(KXOK, screen.Command((std::string("CLICK $activeModalDialog ") + c.button).c_str()));
        EXPECT_EQ(0, closedWith) << c.button;
        EXPECT_EQ(nullptr, screen.canvas.GetActiveModalDialog()) << c.button;
        EXPECT_EQ(c.ok, dialog->OkPressed()) << c.button;
        EXPECT_EQ(c.flyNow, dialog->FlyNowPressed()) << c.button;
        KxWString file;
        EXPECT_EQ(c.file[0] != 0 ? KXOK : KXERR, dialog->GetSelectedMission(file)) << c.button;
        EXPECT_EQ(c.file, WzTestUtf8(file)) << c.button;
        // The dialog pointer must not be used after this call, which is why the queries come
        // first.
        screen.canvas.Interval();  // the closed dialog is deleted here
    }
}

}  // namespace
