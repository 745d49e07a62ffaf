/*
 * Runs the file browser and the file dialog around it against a real temporary directory tree, and
 * checks the listing, the filters, moving about, the names given back and how the dialogs close.
 * Listings and chosen paths are turned into one line of text, so a single comparison covers
 * content, order and duplicates. The browser tests build the browser directly, while the file
 * dialog tests attach the outer dialog to a parent and draw it once, which starts the browser
 * inside. Keys then go in at the parent and must reach the innermost dialog. The outer tests also
 * change the process's working directory and HOME, which are put back after each test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "base/tests/kxrecordingoutput.h"
#include "gui/tests/gui_support.h"
#include "gui/wzguifiledialog.h"
#include "gui/wzguirealfiledialog.h"
#include "platform/wzkeycode.h"
#include "os/tests/ostest_support.h"

namespace {

// Returns a copy, so the result does not depend on how long the converted string lives.
std::string Utf8(const KxWString &w)
{
    return w.GetUTF8String().Txt();
}

// The list's entries as "name" or "[dir]" joined by blanks.
std::string Entries(const WzGuiListBox *list)
{
    std::string text;
    KxString entry;
    for (int i = 0; i < list->GetNumChoice(); ++i) {
        list->GetString(entry, i);
        // The ".." entry counts as a directory and so appears as "[..]".
        text += (i > 0 ? " " : "") + (list->IsDirectory(i) == KXTRUE ? "[" + std::string(entry.Txt()) + "]" : std::string(entry.Txt()));
    }
    return text;
}

// Keeps the array's order and repeats, so a path chosen twice would show up twice in the text.
std::string Paths(const KxArray<KxWString> &paths)
{
    std::string text;
    for (long i = 0; i < paths.GetN(); ++i) {
        text += (i > 0 ? " " : "") + Utf8(paths[i]);
    }
    return text;
}

// Compares exactly, since the tree holds "a.png" and "A.PNG" side by side. Gives -1 if the name is
// not listed.
int EntryIndex(const WzGuiListBox *list, const char *name)
{
    KxString entry;
    for (int i = 0; i < list->GetNumChoice(); ++i) {
        list->GetString(entry, i);
        if (strcmp(entry.Txt(), name) == 0) {
            return i;
        }
    }
    return -1;
}

// A press on the entry as the user makes it, later than any press before by more than a
// double click's time unless soon is set.
void PressEntry(WzGuiListBox *list, const char *name, bool soon = false)
{
    const int i = EntryIndex(list, name);
    // A failed assertion leaves this helper only; the calling test goes on after it.
    ASSERT_GE(i, 0) << name;
    int cx0, cy0, cx1, cy1;
    list->GetChoiceRect(cx0, cy0, cx1, cy1);
    // The clock moves before the press. 200 after the press before makes a double click on the
    // same entry, 5000 a fresh single press.
    FakeGuiInput::now += (soon ? 200 : 5000);
    // The entry's location counts from the top of the whole list, so the scroll offset is taken
    // off to get a point on the screen.
    list->LButtonDown(cx0 + 4, cy0 + list->GetVerticalLocation(i) - list->GetShowTopY() + 4);
}

// Creates empty files, and empties one that is already there. Call it before the directory is
// listed, because the browser reads the directory only once.
void MakeFiles(const std::string &dir, std::initializer_list<const char *> names)
{
    for (const char *name : names) {
        FILE *fp = fopen((dir + "/" + name).c_str(), "w");
        ASSERT_NE(nullptr, fp) << name;
        fclose(fp);
    }
}

// A temporary directory with directories, files, hidden names and links, removed afterwards.
class TempTree {
public:
    TempTree()
    {
        // "sub" comes before "sub/deeper", since mkdir does not create missing parents.
        for (const char *d : {"sub", "Beta", ".hidden_dir", "sub/deeper"}) {
            mkdir((root + "/" + d).c_str(), 0755);
        }
        // The names test the edges of the rules: the same name in two cases, an extension in the
        // middle, "png" without a dot, and a leading dot. Eight are listed in the top directory,
        // which with three directories and ".." gives the 12 entries that later tests count.
        for (const char *f : {"B.txt", "a.png", "A.PNG", "b.png", "x.png.bak", "png", ".hidden.png", "abcd.txt", "Abcd", "sub/inner.png"}) {
            FILE *fp = fopen((root + "/" + f).c_str(), "w");
            // EXPECT and not ASSERT, because ASSERT returns from the function, which a constructor
            // does not allow.
            EXPECT_NE(nullptr, fp) << f;
            if (fp != nullptr) {
                fclose(fp);
            }
        }
        EXPECT_EQ(0, symlink((root + "/sub").c_str(), (root + "/link_to_sub").c_str()));
        EXPECT_EQ(0, symlink((root + "/nowhere").c_str(), (root + "/dangling").c_str()));  // left out: its status cannot be read
    }
    KxTestDir tmp;
    // Must stay below tmp: members are initialised in the order of declaration, and this one calls
    // tmp.
    std::string root = tmp.Path();
};

class FileBrowserTest : public ::testing::Test {
protected:
    void Build(KXBOOL saveMode, KXBOOL multi, std::initializer_list<const wchar_t *> ext)
    {
        std::vector<KxWString> e;
        for (const wchar_t *x : ext) {
            e.push_back(KxWString(x));
        }
        // Starts the browser over, so that one test can build it several times with other
        // extensions or another mode.
        browser.Initialize();
        browser.SetExtensionArray((long)e.size(), e.data());
        // The second argument asks for open mode, hence the reversed flag.
        browser.MakeDialog(L"Files", saveMode == KXTRUE ? KXFALSE : KXTRUE, multi);
        // "start" becomes the current file name, which tests later find back in the name box after
        // a new listing.
        ASSERT_EQ(KXOK, browser.MakeFileList(tree.root.c_str(), "start"));
    }
    WzGuiListBox *List(void) { return browser.GetFileListBox(); }
    int Index(const char *name) { return EntryIndex(List(), name); }
    void Press(const char *name) { PressEntry(List(), name); }  // ctrl held for a multiple selection
    // Selects the type and then calls the handler directly, as the list's notification would, so
    // that the entries are filtered anew.
    void SetType(int index)
    {
        browser.GetFileTypeDropList()->Select(index);
        browser.OnDropListSelChange(browser.GetFileTypeDropList(), -1);
    }
    void SetSearch(const char *text)
    {
        browser.GetSearchTextBox()->SetText(text);
        browser.OnTextBoxChange(browser.GetSearchTextBox());
    }
    FakeGuiInput input;
    // Declared before the browser, so the directory tree is still there when the browser is
    // destroyed.
    TempTree tree;
    WzGuiRealFileDialog browser;
};

TEST_F(FileBrowserTest, ListsDirectoriesThenFilesInByteOrderWithoutHiddenNames)
{
    Build(KXFALSE, KXFALSE, {});
    // Byte order puts capitals first, so "Abcd" and "B.txt" come before "a.png". The link to a
    // directory is listed as a directory; the dangling link and the names with a leading dot are
    // missing.
    EXPECT_EQ("[..] [Beta] [link_to_sub] [sub] A.PNG Abcd B.txt a.png abcd.txt b.png png x.png.bak", Entries(List()));
    EXPECT_EQ(tree.root, browser.GetCurrentDir().Txt());
    EXPECT_STREQ("start", browser.GetCurrentFile().Txt());
    EXPECT_EQ(tree.root, browser.GetDirStatic()->GetText().Txt());
    EXPECT_EQ(nullptr, browser.GetFileNameTextBox());  // open mode
    WzGuiDropList *types = browser.GetFileTypeDropList();
    // Without extensions the list has a single type, and it is already selected.
    ASSERT_EQ(1, types->GetNumChoice());
    EXPECT_EQ(0, types->GetSelection());
    // Nothing is selected yet, and the button needs a selected directory.
    EXPECT_EQ(KXFALSE, browser.GetMoveButton()->IsEnabled());
}

TEST_F(FileBrowserTest, TheTypeListOffersAllThenTheJoinedExtensionsThenEachAndFilters)
{
    Build(KXTRUE, KXFALSE, {L".png", L".txt"});
    WzGuiDropList *types = browser.GetFileTypeDropList();
    KxString text;
    const char *const expected[] = {"*.*", ".png.txt", ".png", ".txt"};
    ASSERT_EQ(4, types->GetNumChoice());
    for (int i = 0; i < 4; ++i) {
        types->GetString(text, i);
        EXPECT_STREQ(expected[i], text.Txt());
    }
    // The joined type is chosen at the start and accepts any of its extensions. The comparison
    // ignores case, so "A.PNG" passes as ".png".
    EXPECT_EQ(1, types->GetSelection());
    EXPECT_EQ("[..] [Beta] [link_to_sub] [sub] A.PNG B.txt a.png abcd.txt b.png", Entries(List()));
    // Directories pass whatever type is chosen; only files are filtered.
    const struct {
        int type;
        const char *entries;
    } cases[] = {
        {2, "[..] [Beta] [link_to_sub] [sub] A.PNG a.png b.png"},  // not x.png.bak, not png
        {0, "[..] [Beta] [link_to_sub] [sub] A.PNG Abcd B.txt a.png abcd.txt b.png png x.png.bak"},
        {3, "[..] [Beta] [link_to_sub] [sub] B.txt abcd.txt"},
    };
    for (const auto &c : cases) {
        SetType(c.type);
        EXPECT_EQ(c.entries, Entries(List())) << c.type;
    }
    EXPECT_EQ(1, browser.GetNumDirectoryRead());  // filtering reads nothing again
}

// The open dialog as the menu builds it for flights: no name box, the one type ".krv",
// offered once. Whichever way the pilot opens the entry pressed in the list, that file is
// chosen.
TEST_F(FileBrowserTest, TheFlightOpenDialogOpensThePressedEntry)
{
    MakeFiles(tree.root, {"first.krv", "second.krv"});
    const struct {
        const char *way;
        // The lambdas capture nothing, so they convert to plain function pointers, and the parent
        // and browser are handed in.
        void (*open)(WzGuiDialog &parent, WzGuiRealFileDialog &browser);
    } ways[] = {
        {"Open button", [](WzGuiDialog &, WzGuiRealFileDialog &b) { b.OnButtonClick(b.GetOpenButton()); }},
        {"double click", [](WzGuiDialog &, WzGuiRealFileDialog &b) { PressEntry(b.GetFileListBox(), "second.krv", true); }},
        {"Enter key", [](WzGuiDialog &p, WzGuiRealFileDialog &) { p.KeyIn(WZKEY_ENTER, KXFALSE, KXFALSE, KXFALSE); }},
    };
    for (const auto &w : ways) {
        // Each way gets a freshly built browser, so a result left by the way before cannot satisfy
        // the checks.
        Build(KXFALSE, KXFALSE, {L".krv"});
        WzGuiDropList *types = browser.GetFileTypeDropList();
        KxString text;
        ASSERT_EQ(2, types->GetNumChoice());
        types->GetString(text, 0);
        EXPECT_STREQ("*.*", text.Txt());
        types->GetString(text, 1);
        EXPECT_STREQ(".krv", text.Txt());
        EXPECT_EQ(1, types->GetSelection());
        EXPECT_EQ("[..] [Beta] [link_to_sub] [sub] first.krv second.krv", Entries(List()));
        WzGuiDialog parent;
        parent.AttachModalDialog(&browser);
        browser.StartModalDialog();
        Press("second.krv");
        // The double click relies on the press just before it: the second one comes 200 later on
        // the same entry.
        w.open(parent, browser);
        EXPECT_EQ(KXOK, browser.GetSelectResult()) << w.way;
        EXPECT_EQ(tree.root + "/second.krv", Paths(browser.GetSelectedFileArray())) << w.way;
        EXPECT_EQ(KXTRUE, browser.GetEndModal()) << w.way;
        EXPECT_EQ(1, browser.GetResult()) << w.way;
        // The parent is local to this round and the browser is not, so the tie is cut before the
        // parent goes out of scope.
        parent.DetachModalDialog();
    }
    KxWString none;
    browser.AddExtension(none);
    EXPECT_EQ("", Utf8(none));  // no name typed stays no name
}

TEST_F(FileBrowserTest, SearchWordsMustAllOccurCaseSensitively)
{
    Build(KXTRUE, KXFALSE, {});
    browser.GetFileNameTextBox()->SetText("typed");
    // Comma and blank both separate words, and each word may occur anywhere in the name:
    // "abcd.txt" holds "ab" and "cd".
    SetSearch("ab, cd");
    EXPECT_EQ("[..] abcd.txt", Entries(List()));  // Abcd does not match ab
    KxString typed;
    browser.GetFileNameTextBox()->GetText(typed);
    EXPECT_STREQ("start", typed.Txt());  // a listing puts currentFile back
    SetSearch("u");
    // The search applies to directories as well, and ".." stays in view whatever the words are.
    EXPECT_EQ("[..] [link_to_sub] [sub]", Entries(List()));
    SetSearch("");
    EXPECT_EQ(12, List()->GetNumChoice());
    EXPECT_EQ(1, browser.GetNumDirectoryRead());
    EXPECT_EQ(KXTRUE, browser.PassFilterTest("anything"));
}

TEST_F(FileBrowserTest, MovingReadsTheNewDirectoryAndAFailedMoveStays)
{
    Build(KXFALSE, KXFALSE, {});
    SetSearch("e");
    browser.MoveDirectoryRelative("sub");  // down: the search stays
    EXPECT_EQ(tree.root + "/sub", browser.GetCurrentDir().Txt());
    EXPECT_EQ("[..] [deeper] inner.png", Entries(List()));
    EXPECT_EQ(2, browser.GetNumDirectoryRead());
    browser.MoveDirectoryRelative("missing");
    EXPECT_EQ(tree.root + "/sub", browser.GetCurrentDir().Txt());
    // The failed move leaves the path, the entries and the shown directory text as they were.
    EXPECT_EQ("[..] [deeper] inner.png", Entries(List()));
    EXPECT_EQ(tree.root + "/sub", browser.GetDirStatic()->GetText().Txt());
    browser.MoveDirectoryRelative(".");
    // Still 2: neither the failed move nor the move to "." counts as a reading.
    EXPECT_EQ(2, browser.GetNumDirectoryRead());
    browser.MoveDirectoryRelative("..");  // up clears the search
    EXPECT_EQ(tree.root, browser.GetCurrentDir().Txt());
    // Had the search "e" stayed, only ".." and "Beta" would be listed here.
    EXPECT_EQ(12, List()->GetNumChoice());
    ASSERT_EQ(KXTRUE, browser.MoveToDirectory(Index("link_to_sub")));  // a link to a directory is a directory
    EXPECT_EQ("[..] [deeper] inner.png", Entries(List()));
    // An entry that is a file, or an index past the end, is refused with KXFALSE.
    EXPECT_EQ(KXFALSE, browser.MoveToDirectory(Index("inner.png")));
    EXPECT_EQ(KXFALSE, browser.MoveToDirectory(99));
}

TEST_F(FileBrowserTest, UpFromTheRootStaysAndDownFromItDoublesTheSlash)
{
    Build(KXFALSE, KXFALSE, {});
    // Takes the first part of the temporary path: for "/tmp/x" the next slash is at 4, so three
    // characters from 1 give "tmp".
    const std::string top = tree.root.substr(1, tree.root.find('/', 1) - 1);  // "tmp"
    const struct {
        // A null start means going on from where the row before ended, so the third row moves up
        // from the double slash path. A null result stands for that path, which is known only at
        // run time.
        const char *start, *move, *after;
    } cases[] = {
        {"/", "..", "/"},
        {"/", top.c_str(), nullptr},  // "//" and the name
        {nullptr, "..", "/"},
    };
    std::string twoSlashes = "//" + top;
    for (const auto &c : cases) {
        if (c.start != nullptr) {
            ASSERT_EQ(KXOK, browser.MakeFileList(c.start, ""));
        }
        browser.MoveDirectoryRelative(c.move);
        EXPECT_STREQ(c.after != nullptr ? c.after : twoSlashes.c_str(), browser.GetCurrentDir().Txt()) << c.move;
        EXPECT_EQ(0, Index("..")) << "\"..\" is always first";
    }
    ASSERT_EQ(KXOK, browser.MakeFileList((tree.root + "/sub/").c_str(), ""));
    browser.MoveDirectoryRelative("..");  // the final separator goes first
    EXPECT_EQ(tree.root, browser.GetCurrentDir().Txt());
}

TEST_F(FileBrowserTest, TheSelectedTypeIsAddedToANameWithoutAnAcceptedExtension)
{
    Build(KXTRUE, KXFALSE, {L".png"});
    // Type 1 is ".png" and type 0 accepts everything, so it adds nothing. An accepted extension
    // counts in any case, another one such as ".jpg" is kept and followed by ".png", and a dot in
    // a directory part is not taken for an extension.
    const struct {
        int type;
        const wchar_t *typed, *result;
    } cases[] = {
        {1, L"shot", L"shot.png"}, {1, L"shot.PNG", L"shot.PNG"},           {1, L"shot.jpg", L"shot.jpg.png"},
        {0, L"shot", L"shot"},     {1, L"dir.v2/shot", L"dir.v2/shot.png"},
    };
    for (const auto &c : cases) {
        browser.GetFileTypeDropList()->Select(c.type);
        KxWString name(c.typed);
        browser.AddExtension(name);
        EXPECT_EQ(Utf8(KxWString(c.result)), Utf8(name)) << Utf8(KxWString(c.typed));
    }
    Build(KXTRUE, KXFALSE, {L".png", L".bmp"});
    KxWString name(L"shot");
    browser.AddExtension(name);
    EXPECT_EQ("shot.png.bmp", Utf8(name));
    Build(KXTRUE, KXFALSE, {L"*.png"});  // a leading "*" counts as the plain extension
    EXPECT_EQ("[..] [Beta] [link_to_sub] [sub] A.PNG a.png b.png", Entries(List()));
    name.Set(L"shot.png");
    browser.AddExtension(name);
    EXPECT_EQ("shot.png", Utf8(name));
}

TEST_F(FileBrowserTest, OpenPrefersTheTypedNameAndEntersATypedDirectory)
{
    Build(KXTRUE, KXFALSE, {L".png"});
    Press("a.png");
    KxString typed;
    browser.GetFileNameTextBox()->GetText(typed);
    EXPECT_STREQ("a.png", typed.Txt());  // the selection writes the name
    browser.GetFileNameTextBox()->SetText("chosen");
    browser.Open();
    EXPECT_EQ(KXOK, browser.GetSelectResult());
    // The typed name wins over the selected "a.png" and gets the selected type's extension.
    EXPECT_EQ(tree.root + "/chosen.png", Paths(browser.GetSelectedFileArray()));

    Build(KXTRUE, KXFALSE, {L".png"});
    // Typed in capitals, the name still finds the directory "sub".
    browser.GetFileNameTextBox()->SetText("SUB");
    browser.Open();  // enters sub instead of closing
    EXPECT_EQ(tree.root + "/sub", browser.GetCurrentDir().Txt());
    // Entering a directory is not a choice, so the result is still KXERR.
    EXPECT_EQ(KXERR, browser.GetSelectResult());

    Build(KXFALSE, KXFALSE, {});
    browser.Open();  // neither a name nor a selection
    EXPECT_EQ(KXERR, browser.GetSelectResult());
    Press("Beta");
    EXPECT_EQ(KXTRUE, browser.GetMoveButton()->IsEnabled());
    browser.OnButtonClick(browser.GetMoveButton());
    EXPECT_EQ(tree.root + "/Beta", browser.GetCurrentDir().Txt());
    browser.OnButtonClick(browser.GetUpButton());
    EXPECT_EQ(tree.root, browser.GetCurrentDir().Txt());
    Press("b.png");
    EXPECT_EQ(KXFALSE, browser.GetMoveButton()->IsEnabled());
    // Open mode has no name box, so the selected entry alone decides.
    browser.Open();
    EXPECT_EQ(tree.root + "/b.png", Paths(browser.GetSelectedFileArray()));
}

// A type chosen with the keys filters the entries already read at once, puts currentFile
// back into the file-name box and is the extension that a typed name gets.
TEST_F(FileBrowserTest, ChoosingATypeByKeyLeavesTheTypedNameAndFilters)
{
    Build(KXTRUE, KXFALSE, {L".png", L".txt"});
    browser.GetFileNameTextBox()->SetText("report");
    WzGuiDropList *types = browser.GetFileTypeDropList();
    // End picks the last type, 3. The browser hears of it through the drop list's own
    // notification, not by a direct call as in SetType.
    EXPECT_EQ(KXTRUE, types->KeyIn(WZKEY_END, KXFALSE, KXFALSE, KXFALSE));  // ".txt"
    EXPECT_EQ(3, types->GetSelection());
    EXPECT_EQ("[..] [Beta] [link_to_sub] [sub] B.txt abcd.txt", Entries(List()));
    KxString typed;
    browser.GetFileNameTextBox()->GetText(typed);
    EXPECT_STREQ("start", typed.Txt());  // the listing's currentFile, not the type's text
    KxWString name(L"report");
    browser.AddExtension(name);
    EXPECT_EQ("report.txt", Utf8(name));
    EXPECT_EQ(1, browser.GetNumDirectoryRead());
}

TEST_F(FileBrowserTest, MultipleSelectionListsEachChosenFileOnce)
{
    Build(KXTRUE, KXTRUE, {L".png"});
    Press("a.png");
    // With Ctrl held the second press adds to the selection instead of replacing it.
    FakeGuiInput::Hold(WZKEY_CTRL);
    Press("b.png");
    FakeGuiInput::ReleaseAll();
    browser.GetFileNameTextBox()->SetText("b.png");
    browser.Open();
    // The typed "b.png" is also selected in the list and appears once.
    EXPECT_EQ(tree.root + "/a.png " + tree.root + "/b.png", Paths(browser.GetSelectedFileArray()));
    browser.GetFileNameTextBox()->SetText("b");  // becomes b.png: not added twice
    browser.Open();
    EXPECT_EQ(tree.root + "/a.png " + tree.root + "/b.png", Paths(browser.GetSelectedFileArray()));
    browser.GetFileNameTextBox()->SetText("new");
    browser.Open();
    // A typed name that is not selected comes after the selected files. Each Open builds the array
    // anew, so the paths do not pile up over the three calls.
    EXPECT_EQ(tree.root + "/a.png " + tree.root + "/b.png " + tree.root + "/new.png", Paths(browser.GetSelectedFileArray()));
}

TEST_F(FileBrowserTest, CancelAndTheKeysEndTheDialog)
{
    Build(KXFALSE, KXFALSE, {});
    WzGuiDialog parent;
    parent.AttachModalDialog(&browser);
    Press("a.png");
    browser.Open();
    ASSERT_EQ(KXTRUE, browser.GetEndModal());
    EXPECT_EQ(1, browser.GetResult());
    parent.AttachModalDialog(&browser);
    // Starts a second round on a browser that has already ended with a choice. The checks below
    // would fail if the result or path of the first round were still there.
    browser.StartModalDialog();
    parent.KeyIn(WZKEY_ESC, KXFALSE, KXFALSE, KXFALSE);  // Cancel's shortcut
    EXPECT_EQ(KXTRUE, browser.GetEndModal());
    EXPECT_EQ(0, browser.GetResult());
    EXPECT_EQ(KXERR, browser.GetSelectResult());
    EXPECT_EQ(0, browser.GetSelectedFileArray().GetN());
    // Closing the browser also made the parent let go of it, without a call to detach.
    EXPECT_EQ(nullptr, parent.GetModalDialog());
}

// A plain callback function carries no test object, so the result goes through this variable.
// Tests set it to -1 first, which means that no close was reported.
int lastCloseResult = -1;

void RecordClose(WzGuiControlBase *, WzGuiDialog *, int result)
{
    lastCloseResult = result;
}

// The file dialog's start rules: where the browser starts and with which file-name text.
class FileDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char buf[4096];
        ASSERT_NE(nullptr, getcwd(buf, sizeof(buf)));
        before = buf;
        // Relative default names and an empty one are resolved against the working directory, so
        // it must be the tree.
        ASSERT_EQ(0, chdir(tree.root.c_str()));
        const char *home = getenv("HOME");
        // Copied at once, because setenv may invalidate the pointer that getenv gave. The flag
        // beside it tells an unset HOME from an empty one.
        homeBefore = (home != nullptr ? home : "");
        hadHome = (home != nullptr);
        setenv("HOME", (tree.root + "/sub").c_str(), 1);
    }
    // Runs before the members are destroyed, so the process has left the temporary directory by
    // the time it is removed.
    void TearDown() override
    {
        chdir(before.c_str());
        if (hadHome) {
            setenv("HOME", homeBefore.c_str(), 1);
        } else {
            unsetenv("HOME");
        }
    }
    // Attaches, draws once (the start), and gives the line printed.
    std::string Start(void)
    {
        // Must exist before Show, since the browser starts, and prints its line, during the first
        // drawing.
        KxRecordingOutput out;
        parent.AttachModalDialog(&dialog);
        RecordingDrawing drawing;
        dialog.Show(nullptr);
        return out.Take();
    }
    TempTree tree;
    std::string before, homeBefore;
    bool hadHome = false;
    WzGuiDialog parent;
    WzGuiFileDialog dialog;
};

TEST_F(FileDialogTest, TheDefaultNameGivesTheStartDirectoryAndText)
{
    const std::string cwd = tree.root;
    // The row with "data/" needs this directory, or its start would fall back like the row with
    // the missing one.
    mkdir((tree.root + "/data").c_str(), 0755);
    // An empty name starts in the working directory with a pattern made from the first extension:
    // ".png" and "*.png" both give "*.png", none gives "*.*". A given path is split after its last
    // slash, and "./" becomes the working directory.
    const struct {
        const wchar_t *defaultName, *firstExt;
        std::string dir;
        const char *file;
    } cases[] = {
        {L"", L".png", cwd, "*.png"},      {L"", nullptr, cwd, "*.*"},
        {L"", L"*.png", cwd, "*.png"},     {L"/tmp/a.png", L".png", "/tmp/", "a.png"},
        {L"a.png", nullptr, cwd, "a.png"}, {L"./a.png", nullptr, cwd, "a.png"},
        {L"data/", nullptr, "data/", ""},  {L"/no/such/dir/x.png", nullptr, tree.root + "/sub", "x.png"},  // falls back to HOME
    };
    for (const auto &c : cases) {
        // Clears the extension and default name of the row before.
        dialog.Initialize();
        dialog.defaultFileName.Set(c.defaultName);
        if (c.firstExt != nullptr) {
            dialog.fileExtensionArray.AppendItem(KxWString(c.firstExt));
        }
        const std::string printed = Start();
        EXPECT_NE(std::string::npos, printed.find(std::string(" ") + c.file + "\n")) << printed;
        WzGuiRealFileDialog *browser = dialog.GetBrowser();
        EXPECT_EQ(c.dir, browser->GetCurrentDir().Txt()) << Utf8(KxWString(c.defaultName));
        EXPECT_STREQ(c.file, browser->GetCurrentFile().Txt()) << Utf8(KxWString(c.defaultName));
        EXPECT_EQ(browser, dialog.GetModalDialog());
        // The inner dialog is detached first and then the outer one, so the next round can attach
        // both again.
        dialog.DetachModalDialog();
        parent.DetachModalDialog();
    }
    dialog.Initialize();
    unsetenv("HOME");
    dialog.defaultFileName.Set(L"/no/such/dir/x.png");
    Start();
    // With HOME missing as well, the last fallback is the root directory. TearDown restores HOME.
    EXPECT_STREQ("/", dialog.GetBrowser()->GetCurrentDir().Txt());
}

TEST_F(FileDialogTest, CancelClosesBothWithResultZeroAndAChoiceHandsThePathsOver)
{
    lastCloseResult = -1;
    dialog.title.Set(L"Pick");
    dialog.SetCloseModalCallBack(RecordClose);
    Start();
    ASSERT_EQ(KXTRUE, dialog.IsStarted());
    // The key enters at the parent and reaches the browser two levels down, whose cancel then
    // closes the outer dialog too.
    parent.KeyIn(WZKEY_ESC, KXFALSE, KXFALSE, KXFALSE);
    EXPECT_EQ(0, lastCloseResult);
    EXPECT_EQ(KXERR, dialog.selectResult);
    EXPECT_EQ(0, dialog.selectedFileArray.GetN());
    EXPECT_EQ(KXFALSE, dialog.IsStarted());
    EXPECT_EQ(nullptr, parent.GetModalDialog());

    dialog.Initialize();  // the title stays
    EXPECT_STREQ(L"Pick", dialog.title.Txt());
    dialog.mode = WzGuiFileDialog::MODE_SAVE;
    Start();
    // The name box is there only after Start, which builds the browser, and only in save mode.
    dialog.GetBrowser()->GetFileNameTextBox()->SetText("picked.txt");
    parent.KeyIn(WZKEY_ENTER, KXFALSE, KXFALSE, KXFALSE);
    // The callback was not set again, so it survives Initialize as the title does.
    EXPECT_EQ(1, lastCloseResult);
    EXPECT_EQ(KXOK, dialog.selectResult);
    EXPECT_EQ(tree.root + "/picked.txt", Paths(dialog.selectedFileArray));
}

// File > Open Flight's dialog: the user directory's "*.krv", an entry pressed, Enter.
TEST_F(FileDialogTest, TheFlightOpenDialogHandsOverThePressedEntry)
{
    MakeFiles(tree.root, {"hop.krv"});
    lastCloseResult = -1;
    dialog.SetCloseModalCallBack(RecordClose);
    dialog.mode = WzGuiFileDialog::MODE_OPEN;
    dialog.fileExtensionArray.AppendItem(KxWString(L".krv"));
    // The path supplies the start directory and the last part is only a pattern. Open mode shows
    // no name box for it, and the files are filtered by the extension set above.
    dialog.defaultFileName.SetUTF8String((tree.root + "/*.krv").c_str());
    Start();
    WzGuiRealFileDialog *const browser = dialog.GetBrowser();
    EXPECT_EQ(nullptr, browser->GetFileNameTextBox());
    EXPECT_EQ("[..] [Beta] [link_to_sub] [sub] hop.krv", Entries(browser->GetFileListBox()));
    PressEntry(browser->GetFileListBox(), "hop.krv");
    parent.KeyIn(WZKEY_ENTER, KXFALSE, KXFALSE, KXFALSE);
    EXPECT_EQ(1, lastCloseResult);
    EXPECT_EQ(KXOK, dialog.selectResult);
    EXPECT_EQ(tree.root + "/hop.krv", Paths(dialog.selectedFileArray));
}

// File > Save Flight's dialog as the menu builds it: the pilot types a name into the name
// box and presses Enter there, which saves under that name in the listed directory, the
// flight's extension added once.
TEST_F(FileDialogTest, TheFlightSaveDialogSavesTheNameTypedOnEnter)
{
    const struct {
        // A bare name gets the extension, while one that has it in either case is kept as typed:
        // "Hop.KRV" does not become "Hop.KRV.krv".
        const char *typed, *saved;
    } cases[] = {{"second_flight", "second_flight.krv"}, {"hop.krv", "hop.krv"}, {"Hop.KRV", "Hop.KRV"}};
    // Set once outside the loop, since Initialize leaves it in place.
    dialog.SetCloseModalCallBack(RecordClose);
    for (const auto &c : cases) {
        lastCloseResult = -1;
        dialog.Initialize();
        dialog.mode = WzGuiFileDialog::MODE_SAVE;
        dialog.fileExtensionArray.AppendItem(KxWString(L".krv"));
        dialog.defaultFileName.SetUTF8String((tree.root + "/untitled.krv").c_str());
        Start();
        WzGuiRealFileDialog *const browser = dialog.GetBrowser();
        WzGuiTextBox *const nameBox = browser->GetFileNameTextBox();
        ASSERT_NE(nullptr, nameBox);
        browser->SetFocus(nameBox);  // as a click into it gives: the default name selected
        for (const char *ch = c.typed; *ch != 0; ++ch) {
            parent.CharIn(*ch);
        }
        KxString typed;
        nameBox->GetText(typed);
        // Shows that the first character replaced the selected default name; otherwise
        // "untitled.krv" would still be part of the text.
        ASSERT_STREQ(c.typed, typed.Txt());
        EXPECT_EQ(KXTRUE, parent.KeyIn(WZKEY_ENTER, KXFALSE, KXFALSE, KXFALSE)) << c.typed;
        EXPECT_EQ(1, lastCloseResult) << c.typed;
        EXPECT_EQ(KXOK, dialog.selectResult) << c.typed;
        EXPECT_EQ(tree.root + "/" + c.saved, Paths(dialog.selectedFileArray)) << c.typed;
        EXPECT_EQ(nullptr, parent.GetModalDialog()) << c.typed;
        parent.DetachModalDialog();
    }
}

TEST_F(FileDialogTest, AWorkingDirectoryOfAnyLengthIsListed)
{
    std::string deep = tree.root;
    for (int i = 0; i < 12; ++i) {
        // Twelve levels of 61 characters with the slash make 732, while each single name stays
        // short enough for the file system. Every level is created before the next one, which
        // needs it as its parent.
        deep += "/" + std::string(60, (char)('a' + i));
        ASSERT_EQ(0, mkdir(deep.c_str(), 0755));
    }
    ASSERT_EQ(0, chdir(deep.c_str()));
    ASSERT_GT(deep.size(), 700u);
    EXPECT_EQ(deep, Utf8(WzGuiGetWorkingDirectory()));
    Start();
    EXPECT_EQ(deep, dialog.GetBrowser()->GetCurrentDir().Txt());
}

}  // namespace
