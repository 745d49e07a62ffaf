// The front-end information dialogs: the first-start welcome, the support page and About,
// what they show, which page each button opens, and how they close.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/wzapplyoption.h"
#include "app/wzmessagebox.h"
#include "app/wzoption.h"
#include "base/tests/kxrecordingoutput.h"
#include "menu/tests/menuscreen_support.h"
#include "menu/tests/urlopener_support.h"
#include "menu/wzguiaboutdialog.h"
#include "menu/wzguifirstdialogclass.h"
#include "menu/wzguimaincanvas.h"
#include "menu/wzguisupportkarvelondialogclass.h"
#include "menu/wzguivotekarvelondialogclass.h"
#include "platform/wzkeycode.h"

namespace {

// The canvas with a step bound to the dialog's close that records the result.
struct Screen {
    // Clearing wzTextResource first makes each screen start from the built-in fallback texts,
    // whatever an earlier test sent to that shared object.
    Screen()
    {
        WzClearTextResource();
        canvas.SetRunLoop(&runLoop);
    }
    ~Screen()
    {
        canvas.Interval();  // the closed self-destructive dialog is deleted here
        // The language override outlives the canvas, so it is set back to null here; otherwise the
        // language of one case would carry over into the next.
        WzOption::SetLanguageStringOverrideFromCommandLine(nullptr);
    }
    KXRESULT Command(const char *line) { return canvas.ProcessCommand(KxString(line)); }

    // Members are built in this order and destroyed in reverse, so the canvas goes first, while
    // the run loop it points to and the recording output still exist.
    KxRecordingOutput quiet;
    WzTestRunLoop runLoop;
    WzGuiMainCanvas canvas;
};

// Every text of the dialog in creation order, static texts and button labels alike.
std::vector<std::string> TextsOf(const WzGuiDialog &dialog)
{
    // The result keeps one entry per item, so an index into it is also the index for GetItem; the
    // checks by position below rely on that.
    std::vector<std::string> texts;
    for (long i = 0; i < dialog.GetNumItem(); ++i) {
        const WzGuiDialogItem *item = dialog.GetItem(i);
        // The item type decides the cast: a static gives its text through GetText, and any other
        // item is read through its label, converted to UTF-8. Both are copied into the vector's
        // own strings at once.
        if (item->GetItemType() == WZGUIITEMTYPE_STATIC) {
            texts.push_back(static_cast<const WzGuiStatic *>(item)->GetText().Txt());
        } else {
            texts.push_back(item->GetLabel().GetUTF8String().Txt());
        }
    }
    return texts;
}

// The vote prompt as start-up makes it: initialised by the caller, then made.
void OpenVotePrompt(WzGuiMainCanvas &canvas)
{
    // The dialog is made on the heap as self-destructive: after it is attached the canvas deletes
    // it once it has closed, so nobody here keeps or frees the pointer.
    auto *vote = WzGuiDialog::CreateSelfDestructiveDialog<WzGuiVoteKarvelonDialogClass>();
    vote->Initialize();
    vote->Make();
    canvas.AttachModalDialog(vote);
}

// The dialog named "first" (the welcome), "support", "vote" or "about", as the menu opens it.
void OpenPageDialog(WzGuiMainCanvas &canvas, const std::string &dialog)
{
    // The names are tried in turn and any name that matches none of the three opens About, so a
    // misspelt name in a table shows up as a wrong dialog and not as an error.
    if (dialog == "first") {
        auto *welcome = WzGuiDialog::CreateSelfDestructiveDialog<WzGuiFirstDialogClass>();
        // The argument is the result the dialog reports when it closes. These callers do not look
        // at it, so 0 will do.
        welcome->Make(0);
        canvas.AttachModalDialog(welcome);
    } else if (dialog == "support") {
        canvas.StartSupportKarvelonDialog(KXFALSE, 0);
    } else if (dialog == "vote") {
        OpenVotePrompt(canvas);
    } else {
        canvas.StartAboutDialog();
    }
}

std::string Label(const WzGuiButton *btn)
{
    // A missing button becomes a readable "(none)", so the comparison fails with a message instead
    // of dereferencing null.
    return btn != nullptr ? std::string(btn->GetLabel().GetUTF8String().Txt()) : std::string("(none)");
}

// The download page follows the language string by exact match: "ja" leads to the Japanese page,
// while "jp" and "jpn" fall back to the English one. The web and vote buttons lead to a single
// page each.
TEST(WzGuiFrontEndDialogs, ButtonsOpenTheProjectsPagesByTheLanguageInUse)
{
    const struct {
        const char *dialog, *button, *language, *page;
    } cases[] = {
        {"first", "web", "en", "https://karvelon.org/"},
        {"first", "download", "en", "https://karvelon.org/download/en/"},
        {"first", "download", "ja", "https://karvelon.org/download/ja/"},
        {"first", "download", "jp", "https://karvelon.org/download/en/"},
        {"support", "web", "ja", "https://karvelon.org/"},
        {"support", "download", "ja", "https://karvelon.org/download/ja/"},
        {"support", "download", "jpn", "https://karvelon.org/download/en/"},
        {"about", "web", "ja", "https://karvelon.org/"},
        {"vote", "vote", "en", "https://karvelon.org/vote/"},
    };
    for (const auto &c : cases) {
        const std::string name = std::string(c.dialog) + " " + c.button + " " + c.language;
        // A fresh opener for each case means that Opened holds the pages of this one click. It is
        // declared before the screen and so outlives the canvas that uses it.
        FakeUrlOpener opener;
        Screen screen;
        // The language has to be in place before the dialog is made, so that it counts both for
        // labels set while making it and for a page chosen at the click.
        WzOption::SetLanguageStringOverrideFromCommandLine(c.language);
        OpenPageDialog(screen.canvas, c.dialog);
        // The pointer is kept to tell later whether the same dialog is still the active one, not
        // merely some dialog.
        WzGuiDialog *const dialog = screen.canvas.GetActiveModalDialog();
        ASSERT_NE(nullptr, dialog) << name;
        ASSERT_EQ(KXOK, screen.Command((std::string("CLICK $activeModalDialog ") + c.button).c_str())) << name;
        // The opener's record has one line per page, so comparing the whole text also proves that
        // the click opened exactly one page.
        EXPECT_EQ(std::string(c.page) + "\n", opener.Opened()) << name;
        EXPECT_EQ(dialog, screen.canvas.GetActiveModalDialog()) << name << ": the dialog stays open after a page was opened";
        EXPECT_EQ(KXTRUE, dialog->IsSelfDestructive()) << name;
    }
}

// RecordBox has no parameter for data of the test's own, so it leaves what it was shown in this
// variable for the test to read.
std::string shownBox;
int RecordBox(const char *title, const char *text, const char *, const char *)
{
    // Title and text are joined with a bar so that one comparison covers both. A null title is
    // written out as "(null)", while the text must not be null.
    shownBox = std::string(title != nullptr ? title : "(null)") + "|" + text;
    return 1;
}

// Without an opener on the search path every page button says so in the box that Help
// shows, naming the address; the dialog stays open.
TEST(WzGuiFrontEndDialogs, AMissingOpenerIsSaidWithTheAddress)
{
    const struct {
        const char *dialog, *button, *page;
    } cases[] = {
        {"first", "web", "https://karvelon.org/"},
        {"first", "banner", "https://karvelon.org/"},
        {"first", "download", "https://karvelon.org/download/en/"},
        {"support", "web", "https://karvelon.org/"},
        {"support", "sponsors", "https://karvelon.org/"},
        {"support", "download", "https://karvelon.org/download/en/"},
        {"about", "web", "https://karvelon.org/"},
        {"about", "banner", "https://karvelon.org/"},
        {"vote", "vote", "https://karvelon.org/vote/"},
    };
    // An empty directory becomes the entire search path, so looking up an opener by name fails
    // even on a machine that has one installed.
    KxTestDir nowhere;
    KxTestEnv path("PATH", nowhere.Path().c_str());
    KxTestEnv attended(WzAutoAnswerVariable(), "");
    // Automatic answers are switched off so that the message reaches RecordBox instead of being
    // answered without it.
    WzSetAutoAnswerMessageBox(KXFALSE);
    WzSetMessageBoxDialog(RecordBox);
    for (const auto &c : cases) {
        const std::string name = std::string(c.dialog) + " " + c.button;
        Screen screen;
        OpenPageDialog(screen.canvas, c.dialog);
        WzGuiDialog *const dialog = screen.canvas.GetActiveModalDialog();
        ASSERT_NE(nullptr, dialog) << name;
        // Several cases in a row expect the same words, such as the web and banner buttons of the
        // welcome. Without clearing, a click that shows no box would pass on the text of the case
        // before.
        shownBox.clear();
        ASSERT_EQ(KXOK, screen.Command((std::string("CLICK $activeModalDialog ") + c.button).c_str())) << name;
        EXPECT_EQ(std::string("Help|No browser could be started to show the web page ") + c.page + ".", shownBox) << name;
        EXPECT_EQ(dialog, screen.canvas.GetActiveModalDialog()) << name;
    }
    // The replacement for the box is global, so it is taken out again before other tests run.
    WzSetMessageBoxDialog(nullptr);
}

// The welcome and the support page hand back the number given when they were made, here 7, while
// About and the vote prompt close with 0. ESC closes About alone; the other three stay open and
// the bound step is not called.
TEST(WzGuiFrontEndDialogs, CloseButtonsAndKeysCloseWithTheirResults)
{
    const struct {
        const char *dialog, *line;
        int result;  // of the bound step; -1 the dialog stays open
    } cases[] = {
        {"first", "CLICK $activeModalDialog close", 7},
        {"first", "KEYIN ENTER", 7},
        {"first", "KEYIN ESC", -1},
        {"support", "CLICK $activeModalDialog close", 7},
        {"support", "KEYIN ESC", -1},
        {"about", "CLICK $activeModalDialog close", 0},
        {"about", "KEYIN ENTER", 0},
        {"about", "KEYIN ESC", 0},
        {"vote", "CLICK $activeModalDialog close", 0},
        {"vote", "KEYIN ENTER", 0},
        {"vote", "KEYIN ESC", -1},
    };
    for (const auto &c : cases) {
        const std::string name = std::string(c.dialog) + ": " + c.line;
        Screen screen;
        WzGuiSupportKarvelonDialogClass *support = nullptr;
        if (std::string(c.dialog) == "first") {
            auto *dialog = WzGuiDialog::CreateSelfDestructiveDialog<WzGuiFirstDialogClass>();
            // 7 differs both from the 0 of the other dialogs and from the -1 of a step that never
            // ran, so seeing it proves that the number was passed through.
            dialog->Make(7);
            screen.canvas.AttachModalDialog(dialog);
        } else if (std::string(c.dialog) == "support") {
            screen.canvas.StartSupportKarvelonDialog(KXTRUE, 7);
            // The canvas makes this dialog itself, so it is fetched back as the active one; the
            // cast gives null if another type was opened.
            support = dynamic_cast<WzGuiSupportKarvelonDialogClass *>(screen.canvas.GetActiveModalDialog());
            ASSERT_NE(nullptr, support);
            EXPECT_EQ(KXTRUE, support->IsFirstStart());
            EXPECT_EQ(KXFALSE, support->IsClosed());
        } else if (std::string(c.dialog) == "vote") {
            OpenVotePrompt(screen.canvas);
        } else {
            screen.canvas.StartAboutDialog();
        }
        WzGuiDialog *const dialog = screen.canvas.GetActiveModalDialog();
        ASSERT_NE(nullptr, dialog) << name;
        // -1 stays in place when the close step is never called, which is how the table marks a
        // dialog that remains open.
        int closedWith = -1;
        struct Step {
            int *to;
            void Closed(WzGuiDialog *, int result) { *to = result; }
        } step{&closedWith};
        // The step is bound after the dialog is open, because two of the dialogs are made inside
        // the canvas. The object lives in this pass of the loop, as does the int it writes to.
        dialog->BindCloseModalCallBack(&Step::Closed, &step);
        screen.Command(c.line);
        EXPECT_EQ(c.result, closedWith) << name;
        // After a close this pointer is compared and not followed; the canvas must then have no
        // active modal dialog at all.
        EXPECT_EQ(c.result < 0 ? dialog : nullptr, screen.canvas.GetActiveModalDialog()) << name;
        if (support != nullptr) {
            // The closed support dialog can still be read here, because the canvas deletes it in
            // Interval, which the screen's destructor calls at the end of this pass.
            EXPECT_EQ(c.result < 0 ? KXFALSE : KXTRUE, support->IsClosed()) << name;
        }
    }
}

TEST(WzGuiFrontEndDialogs, TheDialogsShowTheProjectsAddressesAndTheVersion)
{
    Screen screen;
    // This dialog lives on the stack and is never attached to the canvas: Make alone creates the
    // items, and the test owns them.
    WzGuiFirstDialogClass first;
    first.Make(0);
    EXPECT_EQ("https://karvelon.org/", Label(first.GetWebButton()));
    EXPECT_EQ("https://karvelon.org/download/en/", Label(first.GetDownloadButton()));
    EXPECT_EQ(first.GetWebButton(), first.GetFocus());
    EXPECT_EQ(KXFALSE, first.GetTransparency());
    const std::vector<std::string> firstTexts = TextsOf(first);
    // The positions checked next count in creation order, so the size is asserted first; an item
    // added to the welcome shifts them and has to be followed here.
    ASSERT_EQ(10u, firstTexts.size());
    EXPECT_EQ("Close", firstTexts[1]);
    EXPECT_EQ("Enjoy KARVELON!  Thank you!", firstTexts[6]);
    EXPECT_EQ("karvelon.org", firstTexts[9]) << "the banner";

    WzGuiAboutDialog about;
    about.Make();
    const std::vector<std::string> aboutTexts = TextsOf(about);
    // About may have more texts than these, so the size is just a lower bound for the three
    // indexed below.
    ASSERT_GE(aboutTexts.size(), 3u);
    EXPECT_EQ("KARVELON SIMULATOR", aboutTexts[0]);
    EXPECT_EQ("VERSION", aboutTexts[1]);
    EXPECT_EQ(" 20181124 (Rev.670)", aboutTexts[2]);
    EXPECT_EQ(about.GetWebButton(), about.GetFocus());
    EXPECT_EQ("karvelon.org", Label(about.GetBannerButton()));

    // The support page from the Help menu and the one of the first start look the same.
    WzGuiSupportKarvelonDialogClass fromMenu, atFirstStart;
    // The two dialogs differ in nothing but the first-start flag, so a difference found below
    // comes from that flag.
    fromMenu.Make(KXFALSE, 0);
    atFirstStart.Make(KXTRUE, 0);
    EXPECT_EQ(TextsOf(fromMenu), TextsOf(atFirstStart));
    ASSERT_EQ(fromMenu.GetNumItem(), atFirstStart.GetNumItem());
    // Equal texts could still be laid out differently, so the upper left corner of each pair of
    // items is compared too. The equal counts asserted before keep the index valid for both.
    for (long i = 0; i < fromMenu.GetNumItem(); ++i) {
        EXPECT_EQ(fromMenu.GetItem(i)->GetX0(), atFirstStart.GetItem(i)->GetX0()) << i;
        EXPECT_EQ(fromMenu.GetItem(i)->GetY0(), atFirstStart.GetItem(i)->GetY0()) << i;
    }
    EXPECT_EQ("https://karvelon.org/download/en/", Label(fromMenu.GetDownloadButton()));
    EXPECT_EQ("https://karvelon.org/", Label(fromMenu.GetWebButton(0)));
    EXPECT_EQ("https://karvelon.org/", Label(fromMenu.GetWebButton(1)));
    EXPECT_EQ(fromMenu.GetWebButton(0), fromMenu.GetFocus());

    WzGuiVoteKarvelonDialogClass vote;
    // The vote prompt needs Initialize before Make, unlike the dialogs above.
    vote.Initialize();
    vote.Make();
    const std::vector<std::string> voteTexts = TextsOf(vote);
    ASSERT_EQ(3u, voteTexts.size());
    // A part of the sentence is enough here, which leaves the rest of its wording free to change.
    EXPECT_NE(std::string::npos, voteTexts[0].find("March 15"));
    EXPECT_EQ("https://karvelon.org/vote/", voteTexts[1]);
    EXPECT_EQ("Close", voteTexts[2]);
    EXPECT_EQ(vote.GetLinkButton(), vote.GetFocus());
    EXPECT_EQ(KXFALSE, vote.GetTransparency());

    // A language file's texts replace the fallbacks; the addresses stay.
    wzTextResource.SendCommand(KxString("+firstdlg/4thline#Bon vol !"));
    wzTextResource.SendCommand(KxString("+common/close#Fermer"));
    // Making the same dialog again must replace its items. If Make appended them, positions 1 and
    // 6 would still hold the old texts.
    first.Make(0);
    EXPECT_EQ("Bon vol !", TextsOf(first)[6]);
    EXPECT_EQ("Fermer", TextsOf(first)[1]);
    EXPECT_EQ("https://karvelon.org/", Label(first.GetWebButton()));
    WzClearTextResource();
}

}  // namespace
