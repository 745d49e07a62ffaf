/*
 * Links controls and dialogs into a chain through modalDialog and the parent pointer, and deletes
 * closed dialogs later than it detaches them. Detaching works from the innermost dialog outwards,
 * and each control queues its own self-destructive dialog until PerformScheduledDeletion or the
 * destructor runs. The command methods are defaults that refuse, and a separate table gives names
 * their idents.
 */
#include "gui/wzguicontrolbase.h"

#include "base/kxprintf.h"
#include "gui/wzguidialog.h"

WzGuiControlBase::WzGuiControlBase() : parent(nullptr), modalDialog(nullptr), identCounter(1048576) {}

WzGuiControlBase::~WzGuiControlBase()
{
    PerformScheduledDeletion();
}

void WzGuiControlBase::OnModalDialogClosed(int, WzGuiDialog *, int) {}

KXRESULT WzGuiControlBase::ProcessCommand(const KxString &)
{
    return KXERR;
}

KXBOOL WzGuiControlBase::VirtualClick(const KxString &)
{
    return KXFALSE;
}

KXBOOL WzGuiControlBase::VirtualCheck(const KxString &)
{
    return KXFALSE;
}

KXBOOL WzGuiControlBase::VirtualUncheck(const KxString &)
{
    return KXFALSE;
}

KXBOOL WzGuiControlBase::VirtualSelect(const KxString &, const KxString &)
{
    return KXFALSE;
}

KXBOOL WzGuiControlBase::IsItemDisabled(const KxString &) const
{
    return KXFALSE;
}

KXBOOL WzGuiControlBase::VirtualSelect(const KxString &, int)
{
    return KXFALSE;
}

void WzGuiControlBase::SetParent(WzGuiControlBase *newParent)
{
    parent = newParent;
}

void WzGuiControlBase::AttachModalDialog(WzGuiDialog *dialog)
{
    modalDialog = dialog;
    if (dialog != nullptr) {
        // The parent is set before OnAttach, so that handler can already reach it.
        dialog->SetParent(this);
        dialog->OnAttach();
    }
    SetNeedRedraw(KXTRUE);
}

void WzGuiControlBase::AppendModalDialog(WzGuiDialog *dialog)
{
    WzGuiControlBase *last = this;
    while (last->modalDialog != nullptr) {
        last = last->modalDialog;
    }
    last->AttachModalDialog(dialog);
}

void WzGuiControlBase::DetachModalDialog(void)
{
    WzGuiDialog *const modal = modalDialog;
    if (modal == nullptr) {
        SetNeedRedraw(KXTRUE);
    } else {
        // The recursion empties the lower chain first, so a self-destructive dialog further down
        // waits in its own parent's list, not in this one.
        modal->DetachModalDialog();
        // Cleared before OnDetach, so a dialog which that handler attaches here stays attached.
        modalDialog = nullptr;
        SetNeedRedraw(KXTRUE);
        modal->OnDetach();
        if (modal->IsSelfDestructive() == KXTRUE) {
            ScheduleDeletion(modal);
        }
    }
    SetNeedRedraw(KXTRUE);
}

void WzGuiControlBase::ScheduleDeletion(WzGuiControlBase *control)
{
    scheduledDeletion.AppendItem(control);
}

void WzGuiControlBase::PerformScheduledDeletion(void)
{
    const long n = scheduledDeletion.GetN();
    for (long i = 0; i < n; ++i) {
        delete scheduledDeletion[i];
    }
    if (n > 0) {
        KxPrintf("Deleted %d dialogs scheduled for deletion.\n", (int)n);
    }
    // An empty list keeps a later call, or the destructor, from deleting the same pointers twice.
    scheduledDeletion = KxArray<WzGuiControlBase *, 1>();
}

void WzGuiControlBase::SetIdent(const KxString &newIdent)
{
    ident = newIdent;
}

int WzGuiControlBase::MakeIdent(const char *name)
{
    const KxString key(name);
    if (FindIdent(key.Txt()) >= 0) {
        KxStreamOut(KXSTDERR, "Item name %s has already been used.\n", key.Txt());
        return -1;
    }
    // The counter advances only after a successful insert: the first name gets 1048576, a refused
    // duplicate uses up nothing, the next new name gets 1048577.
    if (identTable.Insert(key, identCounter) < 0) {
        return -1;
    }
    return identCounter++;
}

int WzGuiControlBase::FindIdent(const char *name) const
{
    const auto node = identTable.FindNode(KxString(name));
    return node >= 0 ? identTable.GetValue(node) : -1;
}

void WzGuiControlBase::ClearStringToIdentTable(void)
{
    identTable.CleanUp();
}
