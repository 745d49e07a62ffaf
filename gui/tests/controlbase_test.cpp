/*
 * Checks how a control gives out idents and how modal dialogs are attached, detached, closed and
 * deleted. The control and the dialogs append what they are told to one shared string, so a single
 * comparison shows both which calls came and in what order. A self-destructive dialog is not
 * deleted when it is detached or closed: it is scheduled with its parent, and goes when the parent
 * performs the scheduled deletion or is itself destroyed.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/tests/kxrecordingoutput.h"
#include "gui/wzguidialog.h"

namespace {

std::string events;  // what the dialogs below were told, in order

// The smallest usable control: it supplies the redraw flag and records the dialogs closed directly
// above it.
class Control : public WzGuiControlBase {
public:
    KXBOOL NeedRedraw(void) const override { return redraw; }
    void SetNeedRedraw(KXBOOL sw) override { redraw = sw; }
    void OnModalDialogClosed(int ident, WzGuiDialog *, int result) override
    {
        events += "closed " + std::to_string(ident) + " " + std::to_string(result) + ";";
    }
    KXBOOL redraw = KXFALSE;
};

// The destructor records itself too, which makes the moment of a deferred deletion visible.
class ControlBaseDialog : public WzGuiDialog {
public:
    explicit ControlBaseDialog(const char *n = "") : name(n) {}
    ~ControlBaseDialog() override { events += std::string("deleted ") + name + ";"; }
    void OnAttach(void) override { events += std::string("attach ") + name + ";"; }
    void OnDetach(void) override { events += std::string("detach ") + name + ";"; }
    void OnModalDialogClosed(int ident, WzGuiDialog *, int result) override
    {
        events += std::string("closed below ") + name + " " + std::to_string(ident) + " " + std::to_string(result) + ";";
    }
    std::string name;
};

// CreateSelfDestructiveDialog is called without arguments, so the name has to come from a default
// constructor.
struct NamedDialog : public ControlBaseDialog {
    NamedDialog() : ControlBaseDialog("one-use") {}
};

TEST(ControlBaseTest, IdentsAreUniqueAndNeverReused)
{
    KxRecordingOutput out;
    Control c;
    EXPECT_EQ(1048576, c.MakeIdent("ok"));
    EXPECT_EQ(1048577, c.MakeIdent("cancel"));
    // A name already taken gives -1 and uses up no number: the next new name gets 1048578.
    EXPECT_EQ(-1, c.MakeIdent("ok"));
    EXPECT_EQ("Item name ok has already been used.\n", out.Text(KXSTDERR));
    EXPECT_EQ(1048578, c.MakeIdent("OK"));  // names are case-sensitive
    EXPECT_EQ(1048576, c.FindIdent("ok"));
    EXPECT_EQ(1048578, c.FindIdent("OK"));
    EXPECT_EQ(-1, c.FindIdent("Ok"));
    // A null name counts as the empty one, and FindIdent finds it under "".
    EXPECT_EQ(1048579, c.MakeIdent(nullptr));
    EXPECT_EQ(1048579, c.FindIdent(""));

    // Clearing forgets the names but does not reset the counter, so "ok" comes back with a new
    // ident and an old one is never given out twice.
    c.ClearStringToIdentTable();
    EXPECT_EQ(-1, c.FindIdent("ok"));
    EXPECT_EQ(1048580, c.MakeIdent("ok"));
    EXPECT_EQ("", out.Text(KXSTDOUT));
}

TEST(ControlBaseTest, ModalChainAttachesDetachesInnermostFirstAndDefersDeletion)
{
    KxRecordingOutput out;
    events.clear();
    Control canvas;
    ControlBaseDialog a("A");
    // The test never deletes b itself, whereas a lives on the stack and must not be deleted by
    // anyone.
    ControlBaseDialog *const b = WzGuiDialog::CreateSelfDestructiveDialog<NamedDialog>();
    EXPECT_EQ(KXTRUE, b->IsSelfDestructive());
    EXPECT_EQ(KXFALSE, a.IsSelfDestructive());

    canvas.AppendModalDialog(&a);  // no modal dialog yet: attaches to the canvas itself
    EXPECT_EQ(&a, canvas.GetModalDialog());
    EXPECT_EQ(&canvas, a.GetParent());
    EXPECT_EQ(KXTRUE, canvas.redraw);
    // The canvas already has a modal dialog, so b goes on the innermost one, a, and gets a as its
    // parent.
    canvas.AppendModalDialog(b);
    EXPECT_EQ(b, a.GetModalDialog());
    EXPECT_EQ(&a, b->GetParent());
    EXPECT_EQ(b, a.GetActiveModalDialog());
    EXPECT_EQ("attach A;attach one-use;", events);

    events.clear();
    // Takes the whole chain off, from the inside out, and schedules b for deletion with its parent
    // a.
    canvas.DetachModalDialog();
    EXPECT_EQ("detach one-use;detach A;", events);
    EXPECT_EQ(nullptr, canvas.GetModalDialog());
    EXPECT_EQ(nullptr, a.GetModalDialog());
    EXPECT_EQ(&a, b->GetParent());  // left as it was

    events.clear();
    canvas.PerformScheduledDeletion();  // A is not self-destructive: nothing scheduled here
    EXPECT_EQ("", out.Take());
    a.PerformScheduledDeletion();
    EXPECT_EQ("deleted one-use;", events);
    EXPECT_EQ("Deleted 1 dialogs scheduled for deletion.\n", out.Take());
    a.PerformScheduledDeletion();
    EXPECT_EQ("", out.Take());

    // Detaching asks for a redraw even when no dialog is attached.
    canvas.redraw = KXFALSE;
    canvas.DetachModalDialog();
    EXPECT_EQ(KXTRUE, canvas.redraw);
}

TEST(ControlBaseTest, ClosingAModalDialogNotifiesInOrderAndDeletesItLater)
{
    KxRecordingOutput out;
    events.clear();
    Control canvas;
    ControlBaseDialog *const d = WzGuiDialog::CreateSelfDestructiveDialog<NamedDialog>();
    d->SetDialogIdent(7);
    d->SetCloseModalCallBack([](WzGuiControlBase *parent, WzGuiDialog *, int result) {
        events += "callback " + std::to_string(result) + (parent != nullptr ? " with parent;" : ";");
    });
    struct Listener {
        void Closed(WzGuiDialog *, int result) { events += "bound " + std::to_string(result) + ";"; }
    } listener;
    // The binding refers to listener, which has to live until the dialog is closed.
    d->BindCloseModalCallBack(&Listener::Closed, &listener);
    canvas.AttachModalDialog(d);
    events.clear();

    EXPECT_EQ(KXOK, d->CloseModalDialog(3));
    // The dialog is detached first, then the bound method, the plain callback and the parent hear
    // of it in that order. Deletion waits, which is why d can still be read below.
    EXPECT_EQ("detach one-use;bound 3;callback 3 with parent;closed 7 3;", events);
    EXPECT_EQ(KXTRUE, d->GetEndModal());
    EXPECT_EQ(3, d->GetResult());
    events.clear();
    canvas.PerformScheduledDeletion();
    EXPECT_EQ("deleted one-use;", events);
    EXPECT_EQ("Deleted 1 dialogs scheduled for deletion.\n", out.Take());

    ControlBaseDialog alone("alone");
    events.clear();
    EXPECT_EQ(1, alone.GetResult());
    // Without a parent there is nothing to detach from, so the call fails and notifies no one, yet
    // the dialog is marked as ended.
    EXPECT_EQ(KXERR, alone.CloseModalDialog(5));
    EXPECT_EQ(KXTRUE, alone.GetEndModal());
    EXPECT_EQ("", events);
}

TEST(ControlBaseTest, ADestroyedControlDeletesWhatIsStillScheduled)
{
    KxRecordingOutput out;
    events.clear();
    {
        ControlBaseDialog parent("parent");
        ControlBaseDialog *const child = WzGuiDialog::CreateSelfDestructiveDialog<NamedDialog>();
        parent.AttachModalDialog(child);
        EXPECT_EQ(KXOK, child->CloseModalDialog(0));
        EXPECT_EQ(KXTRUE, parent.NeedRedraw());
    }
    // The parent's entry comes before the child's because the body of a derived destructor runs
    // before the base destructors, where the scheduled child is deleted.
    EXPECT_EQ("attach one-use;detach one-use;closed below parent 0 0;deleted parent;deleted one-use;", events);
    EXPECT_EQ("Deleted 1 dialogs scheduled for deletion.\n", out.Take());
}

}  // namespace
