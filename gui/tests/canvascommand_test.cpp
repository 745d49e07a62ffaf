/*
 * Text command lines run through a canvas's ProcessCommand, and the tests check the returned
 * result, the printed text and the effect on the dialogs. Each line is echoed after ">> ", then
 * its target is looked up by name, then the item in it; a lookup that fails prints which of the
 * two was missing. The canvas, the dialogs and the chooser append what reaches them to string
 * logs, so an expected log also proves that nothing else was called. Most logs are compared whole,
 * so they have to be cleared between commands.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/tests/kxrecordingoutput.h"
#include "gui/tests/gui_support.h"
#include "gui/wzguicanvas.h"
#include "gui/wzguidroplist.h"
#include "gui/wzguilistbox.h"
#include "gui/wzguimessagebox.h"
#include "platform/wzkeycode.h"

namespace {

// A canvas that writes down the keys and characters that reach its hooks.
class CommandCanvas : public WzGuiCanvas {
public:
    // The entry ends in three digits for shift, ctrl and alt, so "key 38 110;" is key 38 with
    // shift and ctrl. The answer KXERR leaves the key unused, yet the KEYIN tests still expect
    // KXOK from the command.
    KXRESULT OnKeyDown(int key, KXBOOL shift, KXBOOL ctrl, KXBOOL alt) override
    {
        log += "key " + std::to_string(key) + " " + std::to_string(shift) + std::to_string(ctrl) + std::to_string(alt) + ";";
        return KXERR;
    }
    // Unlike the key hook this one answers KXOK, and that is why TYPE succeeds when a character
    // gets no further than the canvas.
    KXRESULT OnKeyChar(int ch) override
    {
        log += "char " + std::to_string(ch) + ";";
        return KXOK;
    }
    // The first number is the one given with SetDialogIdent, not the ident name that command lines
    // use.
    void OnModalDialogClosed(int ident, WzGuiDialog *, int result) override { log += "closed " + std::to_string(ident) + " " + std::to_string(result) + ";"; }
    std::string log;
};

// An item with entries that notes what it was asked to select, and takes characters.
class Chooser : public WzGuiDialogItem {
public:
    // SELECTN ends in this overload with a parsed number, SELECT in the text overload below. The
    // different log prefixes show which one was chosen.
    KXBOOL VirtualSelect(int index) override
    {
        log += "index " + std::to_string(index) + ";";
        return KXTRUE;
    }
    KXBOOL VirtualSelect(const KxString &text) override
    {
        log += std::string("text ") + text.Txt() + ";";
        return KXTRUE;
    }
    // Characters are logged as decimal numbers, so a space (32) or a byte above 127 can be read in
    // the expected text. They go to their own string, apart from the selections.
    KXBOOL CharIn(int ch) override
    {
        typed += std::to_string(ch) + ";";
        return KXTRUE;
    }
    std::string log, typed;
};

// A dialog with an OK button (closes a modal dialog with 1), a Cancel button (with 0), a
// check button and a chooser, each under an ident name.
class CanvasCommandDialog : public WzGuiDialog {
public:
    // The name is what command lines use as their target, and the MakeIdent names are what they
    // use for items. The order of the buttons matters: the PRINT test expects OK, Cancel, Check.
    explicit CanvasCommandDialog(const char *name)
    {
        SetIdent(name);
        ok = AddTextButton(MakeIdent("ok"), 0, WZGUIBUTTONTYPE_PUSH, "OK", KXTRUE);
        cancel = AddTextButton(MakeIdent("cancel"), 0, WZGUIBUTTONTYPE_PUSH, "Cancel", KXFALSE);
        check = AddTextButton(MakeIdent("check"), 0, WZGUIBUTTONTYPE_CHECK, "Check", KXTRUE);
        AddCustomControl(MakeIdent("list"), 0, &chooser, 40, 20, KXTRUE);
        Fit();
    }
    void OnButtonClick(WzGuiButton *btn) override
    {
        log += std::string("click ") + btn->GetLabel().GetUTF8String().Txt() + ";";
        // The same class serves as a listed dialog, as a modal one and as one on no canvas at all.
        // Only while it is its parent's modal dialog do OK and Cancel close it; otherwise the
        // click is just logged. The null test comes first because a dialog that was never added
        // may have no parent.
        if ((btn == ok || btn == cancel) && GetParent() != nullptr && GetParent()->GetModalDialog() == this) {
            CloseModalDialog(btn == ok ? 1 : 0);
        }
    }
    WzGuiButton *ok, *cancel, *check;
    Chooser chooser;
    std::string log;
};

// Members are destroyed in reverse order, so both dialogs go before the canvas that lists them,
// and the drawing recorder, declared first, goes last.
class CanvasCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        canvas.AddDialog(&first);
        canvas.AddDialog(&second);
    }
    // Runs while the dialogs still exist, so the canvas holds neither of them when they are
    // destroyed. It has to work with no modal dialog attached too, as after most tests.
    void TearDown() override
    {
        canvas.DetachModalDialog();
        canvas.RemoveDialogAll();
    }
    KXRESULT Run(const char *line) { return canvas.ProcessCommand(KxString(line)); }
    RecordingDrawing rec;
    CommandCanvas canvas;
    CanvasCommandDialog first{"first"}, second{"second"};
};

TEST_F(CanvasCommandTest, VerbsClickCheckAndUncheckNamedItems)
{
    // The rows depend on their order, because the check button keeps its state: the third row
    // checks it, the fourth fails as there is nothing left to check, and the fifth unchecks it
    // again. A blank line counts as success, while an unknown verb or a missing word fails with no
    // message beyond the echo.
    const struct {
        const char *line;
        KXRESULT result;
        const char *firstLog, *secondLog;
        const char *printed;
    } cases[] = {
        {"CLICK first ok", KXOK, "click OK;", "", ">> CLICK first ok\n"},
        {"click second cancel", KXOK, "", "click Cancel;", ">> click second cancel\n"},  // the verb in any case
        {"Check first check", KXOK, "click Check;", "", ">> Check first check\n"},
        {"CHECK first check", KXERR, "", "", ">> CHECK first check\nItem [check] not found.\n"},  // already checked
        {"UNCHECK first check", KXOK, "click Check;", "", ">> UNCHECK first check\n"},
        {"CLICK first OK", KXERR, "", "", ">> CLICK first OK\nItem [OK] not found.\n"},  // item names are exact
        {"CLICK First ok", KXERR, "", "", ">> CLICK First ok\nTarget [First] not found.\n"},
        {"CLICK first", KXERR, "", "", ">> CLICK first\n"},  // too few words: nothing
        {"PRESS first ok", KXERR, "", "", ">> PRESS first ok\n"},
        {"CLICK,first,ok", KXOK, "click OK;", "", ">> CLICK,first,ok\n"},
        {"  \t ", KXOK, "", "", ">>   \t \n"},
        {"CLICK \"second\" \"cancel\"", KXOK, "", "click Cancel;", ">> CLICK \"second\" \"cancel\"\n"},
    };
    for (const auto &c : cases) {
        first.log.clear();
        second.log.clear();
        // Made anew for each row and before the command runs, so that Take returns the output of
        // this one line.
        KxRecordingOutput out;
        EXPECT_EQ(c.result, Run(c.line)) << c.line;
        EXPECT_EQ(c.firstLog, first.log) << c.line;
        EXPECT_EQ(c.secondLog, second.log) << c.line;
        EXPECT_EQ(c.printed, out.Take()) << c.line;
    }
}

// A disabled item takes no script click, as it takes no user's click; the canvas says so
// apart from a missing item.
TEST_F(CanvasCommandTest, DisabledItemsAreNotClickedCheckedOrUnchecked)
{
    first.cancel->Disable();
    first.check->Disable();
    // CHECK and UNCHECK are both refused whatever the button's state, so being disabled is
    // reported ahead of being already checked or unchecked.
    const struct {
        const char *line;
        KXRESULT result;
        KXBOOL refused;
        const char *firstLog;
        const char *printed;
    } cases[] = {
        {"CLICK first cancel", KXERR, KXTRUE, "", ">> CLICK first cancel\nItem [cancel] is disabled.\n"},
        {"CHECK first check", KXERR, KXTRUE, "", ">> CHECK first check\nItem [check] is disabled.\n"},
        {"UNCHECK first check", KXERR, KXTRUE, "", ">> UNCHECK first check\nItem [check] is disabled.\n"},
        {"CLICK first nosuch", KXERR, KXFALSE, "", ">> CLICK first nosuch\nItem [nosuch] not found.\n"},
        {"CLICK first ok", KXOK, KXFALSE, "click OK;", ">> CLICK first ok\n"},  // the next line clears the refusal
    };
    for (const auto &c : cases) {
        first.log.clear();
        KxRecordingOutput out;
        EXPECT_EQ(c.result, Run(c.line)) << c.line;
        EXPECT_EQ(c.refused, canvas.RefusedDisabledItem()) << c.line;
        EXPECT_EQ(c.firstLog, first.log) << c.line;
        EXPECT_EQ(c.printed, out.Take()) << c.line;
        // A refused or unknown item must leave the dialog without a clicked item. The one row that
        // succeeds stands last, so no earlier click is there to be seen by the failing rows.
        EXPECT_EQ(c.result == KXOK, first.GetClickedItem() != nullptr) << c.line << ": the dialog's answer";
    }
    first.cancel->Enable();
    KxRecordingOutput out;
    EXPECT_EQ(KXOK, Run("CLICK first cancel"));
    // The log was last cleared before the loop's final row, so that row's OK click still stands in
    // front of the new one.
    EXPECT_EQ("click OK;click Cancel;", first.log);
}

TEST_F(CanvasCommandTest, NamedTargetsStandInForTheCanvasOwnWhileSet)
{
    CanvasCommandDialog flight{"flight"};  // not on the canvas, as a flight's dialog is not
    canvas.SetNamedTarget("$flightDialog", &flight);
    // A name may be set to null. It then behaves like a name that was never set, with the usual
    // "not found" message.
    canvas.SetNamedTarget("$otherDialog", nullptr);
    const struct {
        const char *line;
        KXRESULT result;
        const char *flightLog, *firstLog;
        const char *printed;
    } cases[] = {
        {"CLICK $flightDialog ok", KXOK, "click OK;", "", ">> CLICK $flightDialog ok\n"},
        {"CLICK $otherDialog ok", KXERR, "", "", ">> CLICK $otherDialog ok\nTarget [$otherDialog] not found.\n"},  // none now
        {"CLICK first ok", KXERR, "", "", ">> CLICK first ok\nTarget [first] not found.\n"},                       // the canvas's own hidden
        {"CLICK $mainMenu file/exit", KXERR, "", "", ">> CLICK $mainMenu file/exit\nTarget [$mainMenu] not found.\n"},
    };
    for (const auto &c : cases) {
        flight.log.clear();
        first.log.clear();
        KxRecordingOutput out;
        EXPECT_EQ(c.result, Run(c.line)) << c.line;
        EXPECT_EQ(c.flightLog, flight.log) << c.line;
        EXPECT_EQ(c.firstLog, first.log) << c.line;
        EXPECT_EQ(c.printed, out.Take()) << c.line;
    }
    // The last row cleared the dialog's log, so "click Cancel;" is all that it holds after the
    // next command.
    canvas.SetNamedTarget("$otherDialog", &flight);  // replaced by name
    {
        KxRecordingOutput out;
        EXPECT_EQ(KXOK, Run("CLICK $otherDialog cancel"));
        EXPECT_EQ("click Cancel;", flight.log);
    }
    // The canvas outlives the local dialog, so the names that point to it are dropped before the
    // test ends.
    canvas.ClearNamedTargets();
    KxRecordingOutput out;
    EXPECT_EQ(KXOK, Run("CLICK first ok")) << "the canvas's own again";
    EXPECT_EQ(KXERR, Run("CLICK $flightDialog ok"));
    EXPECT_EQ(">> CLICK first ok\n>> CLICK $flightDialog ok\nTarget [$flightDialog] not found.\n", out.Take());
}

TEST_F(CanvasCommandTest, SelectGoesToTheItemKindAndLeavesTheActiveDialog)
{
    // Makes the first dialog active while the rows act on the second, so a SELECT that changed the
    // active dialog would show.
    canvas.SetActiveDialog(&first);
    // The number is read from the front of the word: "-7x" gives -7, "abc" gives 0, and
    // 99999999999 is cut to the largest 32-bit int, 2147483647. Quotes make "two words" a single
    // word.
    const struct {
        const char *line;
        KXRESULT result;
        const char *log;
    } cases[] = {
        {"SELECTN second list 2", KXOK, "index 2;"},
        {"SELECTN second list abc", KXOK, "index 0;"},
        {"SELECTN second list -7x", KXOK, "index -7;"},
        {"SELECTN second list 99999999999", KXOK, "index 2147483647;"},
        {"SELECT second list \"two words\"", KXOK, "text two words;"},
        {"SELECT second list", KXERR, ""},
        {"SELECT second ok choice", KXERR, ""},  // a button has no entries
    };
    for (const auto &c : cases) {
        second.chooser.log.clear();
        KxRecordingOutput out;
        EXPECT_EQ(c.result, Run(c.line)) << c.line;
        EXPECT_EQ(c.log, second.chooser.log) << c.line;
        EXPECT_EQ(&first, canvas.GetActiveDialog()) << c.line;
    }
    Run("CLICK second check");  // a click on a listed dialog that is not active makes it active
    EXPECT_EQ(&second, canvas.GetActiveDialog());
}

TEST_F(CanvasCommandTest, ReservedTargetsAndTheirMessages)
{
    // Take empties the recorder, so each expected text covers the commands since the previous
    // Take; the second one therefore holds two of them.
    KxRecordingOutput out;
    EXPECT_EQ(KXERR, Run("CLICK $activeDialog ok"));  // none active
    EXPECT_EQ(">> CLICK $activeDialog ok\nTarget [$activeDialog] not found.\n", out.Take());
    EXPECT_EQ(KXERR, Run("CLICK $activeModalDialog ok"));
    EXPECT_EQ(KXERR, Run("CLICK $mainMenu open"));
    EXPECT_EQ(">> CLICK $activeModalDialog ok\nTarget [$activeModalDialog] not found.\n>> CLICK $mainMenu open\nTarget [$mainMenu] not found.\n", out.Take());
    canvas.SetActiveDialog(&second);
    EXPECT_EQ(KXOK, Run("CLICK $activeDialog ok"));
    EXPECT_EQ("click OK;", second.log);

    // No main menu is set yet, so the command has to fail even though a listed dialog has this
    // very ident and an "ok" button.
    CanvasCommandDialog menuNamed("$mainMenu");  // a reserved name never reaches the ident search
    canvas.AddDialog(&menuNamed);
    out.Take();
    EXPECT_EQ(KXERR, Run("CLICK $mainMenu ok"));
    EXPECT_EQ("", menuNamed.log);
    // The dialog is a local and is taken off the canvas as soon as its check is done.
    canvas.RemoveDialog(&menuNamed);

    // The main menu answers CLICK only; both the function object and the callback run.
    WzGuiPopUpMenu bar;
    bar.SetIsPullDownMenu(KXTRUE);
    WzGuiPopUpMenuItem *file = bar.AddTextItem(bar.MakeIdent("file"), WZKEY_F, "File", nullptr, nullptr);
    std::string called;
    // The item sits in the column but gets its ident from the bar. CLICK finds it by that name
    // with no need to open the column first. The string is passed as context, so both kinds of
    // handler write to it and their order can be checked.
    WzGuiPopUpMenuItem *open = file->GetSubMenu()->AddTextItem(
        bar.MakeIdent("open"), WZKEY_O, "Open",
        [](void *context, WzGuiPopUpMenu *, WzGuiPopUpMenuItem *) { *static_cast<std::string *>(context) += "callback;"; }, &called);
    open->callBackFunc = [&called]() { called += "function;"; };
    canvas.SetMainMenu(&bar);
    out.Take();
    EXPECT_EQ(KXOK, Run("CLICK $mainMenu open"));
    EXPECT_EQ("function;callback;", called);
    EXPECT_EQ(KXERR, Run("CLICK $mainMenu file"));  // a bar item owns a column: not clickable
    EXPECT_EQ(KXERR, Run("CHECK $mainMenu open"));
    EXPECT_EQ("function;callback;", called);
    EXPECT_EQ(">> CLICK $mainMenu open\n>> CLICK $mainMenu file\nItem [file] not found.\n>> CHECK $mainMenu open\nItem [open] not found.\n", out.Take());
    // Neither the menu clicks nor the failed lines changed which dialog is active.
    EXPECT_EQ(&second, canvas.GetActiveDialog());
}

TEST_F(CanvasCommandTest, KeyinPressesKeysWithTheNamedModifiers)
{
    // No dialog is active here, so the keys reach the canvas's hook. CTRL and CONTROL mean the
    // same, other extra words are ignored, and an unknown key name is sent as key 0 and still
    // answers KXOK.
    const struct {
        const char *line;
        const char *log;
    } cases[] = {
        {"KEYIN ESC", "key 38 000;"},          {"keyin esc shift ctrl", "key 38 110;"}, {"KEYIN ESC CONTROL Alt", "key 38 011;"},
        {"KEYIN ESC whatever", "key 38 000;"}, {"KEYIN NOSUCHKEY", "key 0 000;"},
    };
    for (const auto &c : cases) {
        canvas.log.clear();
        KxRecordingOutput out;
        EXPECT_EQ(KXOK, Run(c.line)) << c.line;
        EXPECT_EQ(c.log, canvas.log) << c.line;
    }
    KxRecordingOutput out;
    EXPECT_EQ(KXERR, Run("KEYIN"));
}

// The test walks through the possible receivers: the focused item of the active dialog, then the
// canvas's hook when that dialog takes nothing, and a modal dialog that shuts out both.
TEST_F(CanvasCommandTest, TypeSendsEachByteToTheReceiverOfTheMoment)
{
    canvas.SetActiveDialog(&first);
    first.SetFocus(&first.chooser);
    KxRecordingOutput out;
    EXPECT_EQ(KXOK, Run("TYPE abc"));
    EXPECT_EQ("97;98;99;", first.chooser.typed);
    first.chooser.typed.clear();
    EXPECT_EQ(KXOK, Run("TYPE \"a b\""));
    EXPECT_EQ("97;32;98;", first.chooser.typed);
    first.chooser.typed.clear();
    // As a signed char the first byte would be -61 (195 - 256), so the expected 195 proves that
    // bytes are passed on unsigned.
    EXPECT_EQ(KXOK, Run("TYPE \xc3\xa9"));  // bytes above 127 arrive as 0 to 255
    EXPECT_EQ("195;169;", first.chooser.typed);
    first.SetFocus(nullptr);  // the dialog takes nothing: the canvas's hook gets it
    EXPECT_EQ(KXOK, Run("TYPE z"));
    EXPECT_EQ("char 122;", canvas.log);

    CanvasCommandDialog modal("modal");
    canvas.AttachModalDialog(&modal);
    canvas.log.clear();
    EXPECT_EQ(KXERR, Run("TYPE q"));  // the modal dialog has no focus: it takes nothing, and nobody else is asked
    EXPECT_EQ("", canvas.log);
    modal.SetFocus(&modal.chooser);
    EXPECT_EQ(KXOK, Run("TYPE q"));
    EXPECT_EQ("113;", modal.chooser.typed);
    // The modal dialog is a local that dies before TearDown runs, so it is detached here.
    canvas.DetachModalDialog();
}

TEST_F(CanvasCommandTest, CloseModalEndsTheModalDialogWithItsResult)
{
    // A missing result and one that is no number both count as 0; a negative one is passed on as
    // it is.
    const struct {
        const char *line;
        int result;
    } cases[] = {{"CLOSEMODAL", 0}, {"closemodal 1", 1}, {"CLOSEMODAL -3", -3}, {"CLOSEMODAL x", 0}};
    for (const auto &c : cases) {
        // A new dialog for each row, since the ended flag and the result stay with the dialog
        // after it closes.
        CanvasCommandDialog modal("modal");
        modal.SetDialogIdent(5);
        canvas.AttachModalDialog(&modal);
        canvas.log.clear();
        KxRecordingOutput out;
        EXPECT_EQ(KXOK, Run(c.line)) << c.line;
        EXPECT_EQ(KXTRUE, modal.GetEndModal()) << c.line;
        EXPECT_EQ(c.result, modal.GetResult()) << c.line;
        EXPECT_EQ("closed 5 " + std::to_string(c.result) + ";", canvas.log) << c.line;
        // Closing also detaches the dialog, so it can go out of scope at the end of the row
        // without a call to DetachModalDialog.
        EXPECT_EQ(nullptr, canvas.GetModalDialog()) << c.line;
    }
    KxRecordingOutput out;
    EXPECT_EQ(KXERR, Run("CLOSEMODAL"));  // none open
}

// PRINT writes a dialog's title, then its static texts and button labels in its creation
// order, a line each: what a script's log shows of a message box.
TEST_F(CanvasCommandTest, PrintWritesTheTitleTheStaticTextsAndTheButtonsOfADialog)
{
    WzGuiMessageBoxDialog box;
    // The two-line text must come out as two "<<" lines. With null for the second label the box
    // has a single button, and that button is printed before the text because it was created
    // first.
    box.Make(L"ERROR!", L"Not available here\nbecause of that", L"OK", nullptr, 1, 0, KXFALSE);
    box.SetIdent("box");
    canvas.AttachModalDialog(&box);
    const struct {
        const char *line;
        KXRESULT result;
        const char *printed;
    } cases[] = {
        {"PRINT $activeModalDialog", KXOK, ">> PRINT $activeModalDialog\n<< ERROR!\n<< OK\n<< Not available here\n<< because of that\n"},
        {"print box", KXOK, ">> print box\n<< ERROR!\n<< OK\n<< Not available here\n<< because of that\n"},
        {"PRINT first", KXOK, ">> PRINT first\n<< OK\n<< Cancel\n<< Check\n"},  // no title, the chooser has no text
        {"PRINT nobody", KXERR, ">> PRINT nobody\nTarget [nobody] not found.\n"},
        {"PRINT", KXERR, ">> PRINT\n"},
    };
    for (const auto &c : cases) {
        KxRecordingOutput out;
        EXPECT_EQ(c.result, Run(c.line)) << c.line;
        EXPECT_EQ(c.printed, out.Take()) << c.line;
    }
    EXPECT_EQ(&box, canvas.GetModalDialog()) << "printing leaves the dialog open";
    canvas.DetachModalDialog();
}

// Buttons of a modal dialog close it with their results; the modal dialog is found by its
// ident before a listed dialog of the same ident.
TEST_F(CanvasCommandTest, ModalDialogsAreDrivenByTheirIdentsAndClosedByTheirButtons)
{
    // The first row finds the dialog by the reserved name, the others by its ident. The results 1
    // and 0 come from the dialog's own OnButtonClick.
    const struct {
        const char *line;
        int result;
    } cases[] = {{"CLICK $activeModalDialog ok", 1}, {"CLICK ask cancel", 0}, {"click ask ok", 1}};
    for (const auto &c : cases) {
        CanvasCommandDialog modal("ask");
        CanvasCommandDialog shadow("ask");
        canvas.AddDialog(&shadow);
        // Attached to a listed dialog, not to the canvas, so the lookup has to find modal dialogs
        // one level down as well. It also makes this dialog the parent's modal one, which
        // OnButtonClick requires before it closes anything.
        first.AttachModalDialog(&modal);
        KxRecordingOutput out;
        EXPECT_EQ(KXOK, Run(c.line)) << c.line;
        EXPECT_EQ(KXTRUE, modal.GetEndModal()) << c.line;
        EXPECT_EQ(c.result, modal.GetResult()) << c.line;
        EXPECT_EQ(nullptr, first.GetModalDialog()) << c.line;
        // The listed dialog has the same ident and the same buttons, so an empty log proves that
        // the modal one was chosen.
        EXPECT_EQ("", shadow.log) << c.line;
        canvas.RemoveDialog(&shadow);
    }
}

// The list kinds answer SELECT and SELECTN themselves; the dialog hears of a change only.
class Lists : public WzGuiDialog {
public:
    Lists()
    {
        SetIdent("lists");
        const char *const entries[3] = {"alpha", "beta", "gamma"};
        list = AddListBox(MakeIdent("list"), 0, "List", 3, entries, 3, 8, KXTRUE);
        drop = AddDropList(MakeIdent("drop"), 0, "Drop", 3, entries, 3, 8, 8, KXTRUE);
        Fit();
    }
    // The number is the index selected before the change, with -1 for none, so a log entry shows
    // where the selection came from.
    void OnListBoxSelChange(WzGuiListBox *, int before) override { log += "list from " + std::to_string(before) + ";"; }
    void OnDropListSelChange(WzGuiDropList *, int before) override { log += "drop from " + std::to_string(before) + ";"; }
    WzGuiListBox *list;
    WzGuiDropList *drop;
    std::string log;
};

TEST_F(CanvasCommandTest, ListBoxesAndDropDownListsSelectByIndexAndText)
{
    Lists lists;
    canvas.AddDialog(&lists);
    // The selections carry over from row to row: the list goes from -1 to 2, stays at 2, then goes
    // to 1 for "beta"; the drop list goes from -1 to 0, then to 2 for "gamma". Both are checked
    // after each command, so a change in the wrong one would show.
    const struct {
        const char *line;
        int listSelection, dropSelection;
        const char *log;
    } steps[] = {
        {"SELECTN lists list 2", 2, -1, "list from -1;"},  {"SELECTN lists list 2", 2, -1, ""},  // already selected: no hook
        {"SELECT lists list beta", 1, -1, "list from 2;"}, {"SELECTN lists drop 0", 1, 0, "drop from -1;"},
        {"SELECT lists drop gamma", 1, 2, "drop from 0;"},
    };
    KxRecordingOutput out;
    for (const auto &s : steps) {
        lists.log.clear();
        EXPECT_EQ(KXOK, Run(s.line)) << s.line;
        EXPECT_EQ(s.listSelection, lists.list->GetSelection()) << s.line;
        EXPECT_EQ(s.dropSelection, lists.drop->GetSelection()) << s.line;
        EXPECT_EQ(s.log, lists.log) << s.line;
    }
    // The dialog is a local and would be gone by the time TearDown empties the canvas, so it is
    // removed here.
    canvas.RemoveDialog(&lists);
}

}  // namespace
