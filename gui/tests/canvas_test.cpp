/*
 * Drives a WzGuiCanvas through listing, removing, arranging, timing and drawing its dialogs, menu
 * and status bars. Probe dialogs write what they are told to one shared journal string, which the
 * tests compare to check both the events and their order. The canvas belongs to the fixture and
 * outlives the dialogs local to a test, so the tests take these off the list before they return.
 * Arranging and drawing go by a window layer of 800 by 600, although the canvas's own window size
 * starts at 100 by 100.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/tests/kxrecordingoutput.h"
#include "gui/tests/gui_support.h"
#include "gui/wzguicanvas.h"

namespace {

// The probes' destructors write here too, after a test's last check, so SetUp must empty it before
// the next test.
std::string journal;  // what the dialogs of a test were told, in order

// A dialog of a given size that writes down its attach, detach, drawing and timed work.
class Probe : public WzGuiDialog {
public:
    explicit Probe(const char *name = "?", int w = 100, int h = 50, int type = WZDIALOG_ARRANGE_TOP_LEFT) : name(name)
    {
        SetSize(w, h);
        SetArrangeType(type);
    }
    ~Probe() override { journal += "delete " + name + ";"; }
    void OnAttach(void) override { journal += "attach " + name + ";"; }
    void OnDetach(void) override { journal += "detach " + name + ";"; }
    void Interval(void) override
    {
        journal += "interval " + name + ";";
        if (onInterval) {
            onInterval();
        }
    }
    // As the excluded dialog a probe writes nothing, which keeps a dialog that is both listed and
    // modal down to one entry. The exclusion is handed on to the base class as well.
    void Show(const WzGuiDialog *excluded) const override
    {
        if (this != excluded) {
            journal += "show " + name + ";";
        }
        WzGuiDialog::Show(excluded);
    }
    std::string name;
    std::function<void(void)> onInterval;
};

// Writes down the canvas's own timed work, so that the journal shows its place before that of the
// dialogs.
class Canvas : public WzGuiCanvas {
public:
    void OnInterval(void) override { journal += "canvas interval;"; }
};

// A bar as high as a picture of the given height plus a quarter unit.
void MakeBar(WzGuiPopUpMenu &bar, int pictureHeight)
{
    // Each call appends one item, so two calls on the same bar give it two. A picture 20 high
    // makes the bar 24 high, and one 40 wide makes an item 50 wide.
    KxBitmap bmp;
    bmp.PrepareBitmap(40, pictureHeight);
    bar.SetIsPullDownMenu(KXTRUE);
    bar.AddBmpItem(1, 0, bmp, L"item", nullptr, nullptr);
}

class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    RecordingDrawing rec;
    Canvas canvas;
};

TEST_F(CanvasTest, DialogsAreListedOnceAndRemovalMovesTheActiveDialog)
{
    Probe a("A"), b("B"), c("C"), d("D");
    EXPECT_EQ(KXOK, canvas.AddDialog(&a));
    EXPECT_EQ(KXERR, canvas.AddDialog(&a));
    EXPECT_EQ(KXERR, canvas.AddDialog(nullptr));
    EXPECT_EQ(1, canvas.GetNumDialog());
    EXPECT_EQ(&canvas, a.GetParent());
    EXPECT_EQ("attach A;", journal);
    EXPECT_EQ(nullptr, canvas.GetActiveDialog());  // adding does not activate

    // When the active dialog goes, the one listed before it takes over; if it was the first, the
    // new first one does. Removing C at index 2 of A, B, C, D activates B, and removing A at index
    // 0 of A, B, C also activates B. Removing the last one left leaves none active.
    const struct {
        int count;          // dialogs listed
        int active;         // index of the active one, which is removed
        const char *after;  // the active dialog afterwards
    } cases[] = {{4, 2, "B"}, {3, 0, "B"}, {1, 0, "none"}, {4, 3, "C"}};
    Probe *all[4] = {&a, &b, &c, &d};
    for (const auto &k : cases) {
        // Unlists what the round before left behind; AddDialog would refuse those dialogs as
        // already listed.
        canvas.RemoveDialogAll();
        for (int i = 0; i < k.count; ++i) {
            canvas.AddDialog(all[i]);
        }
        ASSERT_EQ(KXOK, canvas.SetActiveDialog(all[k.active]));
        EXPECT_EQ(KXOK, canvas.RemoveDialog(all[k.active]));
        // The cast to Probe holds because only probes were added to this canvas.
        const WzGuiDialog *active = canvas.GetActiveDialog();
        EXPECT_EQ(k.after, active == nullptr ? std::string("none") : static_cast<const Probe *>(active)->name) << k.count << " " << k.active;
        EXPECT_EQ(k.count - 1, canvas.GetNumDialog());
    }
    canvas.RemoveDialogAll();
    journal.clear();
    EXPECT_EQ(KXERR, canvas.RemoveDialog(&a));
    EXPECT_EQ("", journal);  // not listed: not told
    EXPECT_EQ(KXERR, canvas.SetActiveDialog(&a));
    EXPECT_EQ(nullptr, canvas.GetDialog(0));
    EXPECT_EQ(nullptr, canvas.GetDialog(-1));

    // A alone is permanent. The others are removed from the end of the list, so C is told before
    // B, and A is not told at all.
    a.SetIsPermanent(KXTRUE);
    canvas.AddDialog(&a);
    canvas.AddDialog(&b);
    canvas.AddDialog(&c);
    journal.clear();
    canvas.RemoveAllNonPermanentDialog();
    EXPECT_EQ("detach C;detach B;", journal);
    ASSERT_EQ(1, canvas.GetNumDialog());
    EXPECT_EQ(&a, canvas.GetDialog(0));
    canvas.RemoveDialogAll();
}

TEST_F(CanvasTest, ARemovedSelfDestructiveDialogIsDeletedAtTheNextInterval)
{
    // The dialog lives on the heap and is not deleted by the test. Removal only detaches it and
    // schedules the deletion, which Interval carries out after OnInterval, so the pointer must not
    // be used past that call.
    Probe *once = WzGuiDialog::CreateSelfDestructiveDialog<Probe>();
    once->name = "once";
    canvas.AddDialog(once);
    KxRecordingOutput out;
    canvas.RemoveDialog(once);
    EXPECT_EQ("attach once;detach once;", journal);
    canvas.Interval();
    EXPECT_EQ("attach once;detach once;canvas interval;delete once;", journal);
    EXPECT_EQ("Deleted 1 dialogs scheduled for deletion.\n", out.Take());
}

TEST_F(CanvasTest, IntervalRunsTheModalDialogAloneAndIsNotReentered)
{
    Probe a("A"), b("B"), modal("M");
    canvas.AddDialog(&a);
    canvas.AddDialog(&b);
    // The canvas does its own work first, then the dialogs run from the last listed to the first,
    // B before A.
    canvas.Interval();
    EXPECT_EQ("attach A;attach B;canvas interval;interval B;interval A;", journal);
    journal.clear();
    // If the inner call did run, the journal would hold a second canvas interval and more dialog
    // entries.
    b.onInterval = [this]() { canvas.Interval(); };  // the inner call returns at once
    canvas.Interval();
    EXPECT_EQ("canvas interval;interval B;interval A;", journal);
    b.AttachModalDialog(&modal);  // modal to a listed dialog: it alone runs
    // Attaching the modal dialog was written down too, so the journal is emptied before the run
    // that is checked.
    journal.clear();
    canvas.Interval();
    EXPECT_EQ("canvas interval;interval M;", journal);
    b.DetachModalDialog();
    canvas.RemoveDialogAll();
}

TEST_F(CanvasTest, ActiveModalDialogAndUseAreFoundInTheirOrder)
{
    // The search order is the canvas's own modal chain, then the chains of the listed dialogs from
    // the first on, then that of the main menu. The dialogs are attached from the lowest rank up,
    // so each new one must displace the answer before it. Within a chain the innermost dialog
    // counts, so inner wins over ofCanvas.
    Probe a("A"), b("B"), ofA("ofA"), ofB("ofB"), ofCanvas("ofCanvas"), inner("inner"), ofMenu("ofMenu");
    WzGuiPopUpMenu bar;
    MakeBar(bar, 20);
    canvas.SetMainMenu(&bar);
    EXPECT_EQ(&canvas, bar.GetParent());
    canvas.AddDialog(&a);
    canvas.AddDialog(&b);
    EXPECT_EQ(nullptr, canvas.GetActiveModalDialog());
    bar.AttachModalDialog(&ofMenu);
    EXPECT_EQ(&ofMenu, canvas.GetActiveModalDialog());
    b.AttachModalDialog(&ofB);
    EXPECT_EQ(&ofB, canvas.GetActiveModalDialog());
    a.AttachModalDialog(&ofA);
    EXPECT_EQ(&ofA, canvas.GetActiveModalDialog());  // the lowest listed dialog's chain first
    canvas.AttachModalDialog(&ofCanvas);
    canvas.AppendModalDialog(&inner);
    EXPECT_EQ(&inner, canvas.GetActiveModalDialog());
    EXPECT_EQ(KXTRUE, canvas.IsDialogUsed(&inner));
    EXPECT_EQ(KXTRUE, canvas.IsDialogUsed(&a));
    EXPECT_EQ(KXFALSE, canvas.IsDialogUsed(&ofA));  // modal to a listed dialog, not to the canvas
    EXPECT_EQ(KXFALSE, canvas.IsDialogUsed(&ofMenu));
    canvas.DetachModalDialog();
    a.DetachModalDialog();
    b.DetachModalDialog();
    bar.DetachModalDialog();
    canvas.RemoveDialogAll();
}

TEST_F(CanvasTest, ArrangementStacksDialogsFromTheCornersAndTheCentre)
{
    WzGuiPopUpMenu bar;
    MakeBar(bar, 20);  // 24 high
    ASSERT_EQ(24, bar.GetHeight());
    canvas.SetMainMenu(&bar);
    // Top stacks start below the menu at 24 and grow down: 24 + 100 = 124, then 124 + 50 = 174 and
    // 174 + 30 = 204. Bottom stacks grow up from 600: 600 - 30 = 570, then 570 - 60 = 510. The
    // centre stack is centred as a whole without regard to the menu: heights 100 and 51 make 151,
    // so it starts at 300 - 75 = 225. Halves are cut to whole numbers, so a width of 101 gives x =
    // 400 - 50 = 350.
    const struct {
        const char *name;
        int w, h, type;
        int x, y;  // expected corner
    } cases[] = {
        {"tl1", 200, 100, WZDIALOG_ARRANGE_TOP_LEFT, 0, 24},
        {"tl2", 200, 50, WZDIALOG_ARRANGE_TOP_LEFT, 0, 124},
        {"tc", 101, 30, WZDIALOG_ARRANGE_TOP_CENTER, 350, 174},  // shares the top-left stack
        {"tl3", 200, 30, WZDIALOG_ARRANGE_TOP_LEFT, 0, 204},
        {"c1", 300, 100, WZDIALOG_ARRANGE_CENTER, 250, 225},
        {"c2", 301, 51, WZDIALOG_ARRANGE_CENTER, 250, 325},
        {"tr", 120, 40, WZDIALOG_ARRANGE_TOP_RIGHT, 680, 24},
        {"bl", 120, 40, WZDIALOG_ARRANGE_BOTTOM_LEFT, 0, 560},
        {"br", 120, 30, WZDIALOG_ARRANGE_BOTTOM_RIGHT, 680, 570},
        {"bc", 121, 60, WZDIALOG_ARRANGE_BOTTOM_CENTER, 340, 510},  // shares the bottom-right stack
        {"none", 10, 10, WZDIALOG_NOARRANGE, 7, 9},
        {"odd", 10, 10, 42, 7, 9},
    };
    std::vector<std::unique_ptr<Probe>> dialogs;
    for (const auto &c : cases) {
        dialogs.emplace_back(new Probe(c.name, c.w, c.h, c.type));
        // A corner that no arrangement in the table yields, so that the dialogs without a known
        // arrangement type can be seen to stay put.
        dialogs.back()->Move(7, 9);
        canvas.AddDialog(dialogs.back().get());
    }
    // Lowered first, because adding dialogs may have raised it; only then does the check show that
    // ArrangeDialog asks for a redraw.
    canvas.SetNeedRedraw(KXFALSE);
    canvas.ArrangeDialog();
    EXPECT_EQ(KXTRUE, canvas.NeedRedraw());
    for (size_t i = 0; i < dialogs.size(); ++i) {
        EXPECT_EQ(cases[i].x, dialogs[i]->GetLeftX()) << cases[i].name;
        EXPECT_EQ(cases[i].y, dialogs[i]->GetTopY()) << cases[i].name;
    }
    // Status bars are counted; the canvas's modal dialog is arranged after the list.
    WzGuiStatusBar top, bottom;
    top.Make(1, 800);
    bottom.Make(1, 800);
    canvas.SetTopStatusBar(&top);
    canvas.SetBottomStatusBar(&bottom);
    Probe modal("modal", 100, 20, WZDIALOG_ARRANGE_TOP_LEFT);
    canvas.AttachModalDialog(&modal);
    canvas.ArrangeDialog();
    // Each status bar is 8 high. Entry 7 is "bl", 40 high, which now sits above the bottom bar.
    // The modal dialog comes below the whole top-left stack, whose heights 100, 50, 30 and 30 add
    // up to 210.
    EXPECT_EQ(24 + 8, dialogs[0]->GetTopY());
    EXPECT_EQ(600 - 8 - 40, dialogs[7]->GetTopY());
    EXPECT_EQ(24 + 8 + 210, modal.GetTopY());
    canvas.DetachModalDialog();
    canvas.RemoveDialogAll();
}

TEST_F(CanvasTest, SetWindowSizeRefitsTheMenuAndArrangesOnlyOnAChange)
{
    WzGuiPopUpMenu bar;
    MakeBar(bar, 20);
    MakeBar(bar, 20);  // two items 50 wide
    canvas.SetMainMenu(&bar);
    Probe a("A", 100, 50, WZDIALOG_ARRANGE_BOTTOM_LEFT);
    canvas.AddDialog(&a);
    EXPECT_EQ(100, canvas.GetWindowWidth());
    // The size is the one the canvas already has, so nothing is arranged even though the last
    // argument asks for it.
    EXPECT_EQ(KXFALSE, canvas.SetWindowSize(100, 100, KXTRUE));
    EXPECT_EQ(0, a.GetTopY());  // not arranged
    // The two items need 100 and no longer fit side by side in 60, so the bar takes two rows of
    // 24. The dialog stays where it is because the last argument is KXFALSE.
    EXPECT_EQ(KXTRUE, canvas.SetWindowSize(60, 90, KXFALSE));
    EXPECT_EQ(48, bar.GetHeight());  // re-flowed into two rows
    EXPECT_EQ(0, a.GetTopY());
    EXPECT_EQ(KXTRUE, canvas.SetWindowSize(800, 600, KXTRUE));
    EXPECT_EQ(24, bar.GetHeight());
    EXPECT_EQ(550, a.GetTopY());  // arranged against the window layer's size
    canvas.RemoveDialogAll();
}

TEST_F(CanvasTest, ShowDrawsBarsDialogsMenuThenMaskAndModalChain)
{
    WzGuiPopUpMenu bar;
    MakeBar(bar, 20);
    canvas.SetMainMenu(&bar);
    WzGuiStatusBar top, bottom;
    top.Make(1, 10);
    bottom.Make(2, 10);
    canvas.SetTopStatusBar(&top);
    canvas.SetBottomStatusBar(&bottom);
    Probe a("A"), both("both"), inner("inner");
    canvas.AddDialog(&a);
    canvas.AddDialog(&both);
    canvas.AttachModalDialog(&both);  // listed and modal: drawn once, above the mask
    both.AttachModalDialog(&inner);
    canvas.Show();
    // The dialog "both" is told twice that it is attached, once for the list and once as modal,
    // but it is shown once and after A.
    EXPECT_EQ("attach A;attach both;attach both;attach inner;show A;show both;show inner;", journal);
    std::vector<std::string> ops = rec.Ops();
    ASSERT_GE(ops.size(), 5u);
    // Both bars are stretched from a width of 10 to the window's 800, so the two cells of the
    // bottom bar get 400 each.
    EXPECT_EQ((std::vector<double>{0, 24, 800, 24 + 8}), rec.calls[0].v);  // top bar under the menu, window width
    EXPECT_EQ((std::vector<double>{0, 592, 400, 600}), rec.calls[2].v);    // bottom bar's first cell
    size_t mask = 0;
    while (mask < ops.size() && ops[mask] != "Mask") {
        ++mask;
    }
    // Without a mask the search ends at ops.size(), and indexing rec.calls with that would read
    // past the end.
    ASSERT_LT(mask, ops.size());
    EXPECT_EQ((std::vector<double>{0, 0, 800, 600}), rec.calls[mask].v);  // the whole window, then the modal chain
    EXPECT_EQ(800, bar.GetWidth());                                       // stretched to the window
    canvas.DetachModalDialog();
    canvas.RemoveDialogAll();
}

TEST_F(CanvasTest, NeedRedrawAsksEveryPart)
{
    WzGuiPopUpMenu bar;
    WzGuiStatusBar top, bottom;
    Probe a("A"), modal("M");
    canvas.SetMainMenu(&bar);
    canvas.SetTopStatusBar(&top);
    canvas.SetBottomStatusBar(&bottom);
    canvas.AddDialog(&a);
    canvas.AttachModalDialog(&modal);
    // Lowers every flag, so that in the loop below the one flag raised afterwards is the only
    // reason for a KXTRUE answer.
    auto quiet = [&]() {
        bar.SetNeedRedraw(KXFALSE);
        top.SetNeedRedraw(KXFALSE);
        bottom.SetNeedRedraw(KXFALSE);
        a.SetNeedRedraw(KXFALSE);
        modal.SetNeedRedraw(KXFALSE);
        canvas.SetNeedRedraw(KXFALSE);
    };
    quiet();
    EXPECT_EQ(KXFALSE, canvas.NeedRedraw());
    std::function<void(void)> raise[] = {[&]() { bar.SetNeedRedraw(KXTRUE); }, [&]() { top.SetNeedRedraw(KXTRUE); },   [&]() { bottom.SetNeedRedraw(KXTRUE); },
                                         [&]() { a.SetNeedRedraw(KXTRUE); },   [&]() { modal.SetNeedRedraw(KXTRUE); }, [&]() { canvas.SetNeedRedraw(KXTRUE); }};
    for (size_t i = 0; i < sizeof(raise) / sizeof(raise[0]); ++i) {
        quiet();
        raise[i]();
        EXPECT_EQ(KXTRUE, canvas.NeedRedraw()) << "part " << i;
    }
    canvas.DetachModalDialog();
    canvas.RemoveDialogAll();
}

TEST_F(CanvasTest, InitializeForgetsTheGuiButKeepsShortcutsAndTheTouchCallback)
{
    WzGuiPopUpMenu bar;
    WzGuiStatusBar top, bottom;
    Probe a("A");
    canvas.SetMainMenu(&bar);
    canvas.SetTopStatusBar(&top);
    canvas.SetBottomStatusBar(&bottom);
    canvas.AddDialog(&a);
    canvas.SetActiveDialog(&a);
    // Differs from the starting size of 100 by 100, so that the checks below can tell that
    // Initialize resets it.
    canvas.SetWindowSize(640, 480, KXFALSE);
    canvas.CreateShortCut(1, KXFALSE, KXFALSE, KXFALSE);
    canvas.lButtonDownCallBack = [](WzGuiCanvas::MouseButtonState, WzVec2i) { return KXOK; };
    canvas.touchStateChangeCallBack = [](const WzGuiObject::TouchState &) { return KXOK; };
    // Initialize drops the name but does not restart the numbering, so an ident handed out earlier
    // is not given to a name made later.
    const int ident = canvas.MakeIdent("name");
    journal.clear();
    // The list is emptied here without OnDetach, so unlike the other tests this one needs no
    // RemoveDialogAll at its end.
    canvas.Initialize();
    EXPECT_EQ("", journal);  // the dialogs are not told
    EXPECT_EQ(nullptr, canvas.GetMainMenu());
    EXPECT_EQ(nullptr, canvas.GetTopStatusBar());
    EXPECT_EQ(nullptr, canvas.GetBottomStatusBar());
    EXPECT_EQ(0, canvas.GetNumDialog());
    EXPECT_EQ(nullptr, canvas.GetActiveDialog());
    EXPECT_EQ(100, canvas.GetWindowWidth());
    EXPECT_EQ(100, canvas.GetWindowHeight());
    EXPECT_FALSE(canvas.lButtonDownCallBack);
    EXPECT_TRUE(canvas.touchStateChangeCallBack);
    EXPECT_EQ(1, canvas.GetNumShortCut());
    EXPECT_EQ(-1, canvas.FindIdent("name"));
    EXPECT_EQ(ident + 1, canvas.MakeIdent("name"));  // the counter goes on
}

TEST_F(CanvasTest, KillDialogFocusAllClearsEveryFocus)
{
    Probe a("A"), b("B"), modal("M");
    WzGuiButton *ab = a.AddTextButton(1, 0, WZGUIBUTTONTYPE_PUSH, "a", KXTRUE);
    WzGuiButton *bb = b.AddTextButton(1, 0, WZGUIBUTTONTYPE_PUSH, "b", KXTRUE);
    WzGuiButton *mb = modal.AddTextButton(1, 0, WZGUIBUTTONTYPE_PUSH, "m", KXTRUE);
    canvas.AddDialog(&a);
    canvas.AddDialog(&b);
    // The focus of A must be set before the modal dialog is attached, since afterwards A would
    // pass the call on and its own focus would stay empty.
    a.SetFocus(ab);
    b.SetFocus(bb);
    a.AttachModalDialog(&modal);
    modal.SetFocus(mb);
    ASSERT_EQ(mb, modal.GetFocus());
    canvas.SetNeedRedraw(KXFALSE);
    // For A the call that clears the focus lands on the modal dialog, so the button of A keeps its
    // focus underneath and has it again after the detach.
    canvas.KillDialogFocusAll();
    EXPECT_EQ(nullptr, modal.GetFocus());
    EXPECT_EQ(nullptr, b.GetFocus());
    a.DetachModalDialog();
    EXPECT_EQ(ab, a.GetFocus());  // a dialog under a modal dialog hands its SetFocus on to that one
    canvas.RemoveDialogAll();
}

}  // namespace
