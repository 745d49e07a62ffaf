#ifndef KX_GUI_WZGUICONTROLBASE_H
#define KX_GUI_WZGUICONTROLBASE_H

#include "base/kxarray.h"
#include "base/kxavltree.h"
#include "base/kxstring.h"
#include "base/kxstringcomparer.h"
#include "gui/wzguiobject.h"

class WzGuiDialog;

// A control that can stand at the top of the input and drawing order (canvas, dialog,
// pop-up menu): a parent link and one modal dialog, so that modal dialogs form a chain whose
// last link takes all input; deferred deletion of self-destructive dialogs, so that a
// one-use dialog may close itself inside its own handler and be deleted later; and an
// ident table that turns names into unique integers (from 1048576 on, never reused).
// Main thread only.
class WzGuiControlBase : public WzGuiObject {
public:
    WzGuiControlBase();
    ~WzGuiControlBase() override;  // deletes the dialogs still scheduled; parent and modal dialog untouched
    WzGuiControlBase(const WzGuiControlBase &) = delete;
    WzGuiControlBase &operator=(const WzGuiControlBase &) = delete;

    // Hooks and command targets.
    virtual void OnModalDialogClosed(int dialogIdent, WzGuiDialog *dialog, int result);  // one of its modal dialogs closed
    virtual void Interval(void) {}                                                       // one step of timed work
    virtual KXBOOL NeedRedraw(void) const = 0;
    virtual void SetNeedRedraw(KXBOOL needRedraw) = 0;
    virtual KXRESULT ProcessCommand(const KxString &cmd);  // KXERR here
    virtual KXBOOL VirtualClick(const KxString &name);     // KXFALSE here: nothing clicked
    virtual KXBOOL VirtualCheck(const KxString &name);
    virtual KXBOOL VirtualUncheck(const KxString &name);
    virtual KXBOOL VirtualSelect(const KxString &name, const KxString &choice);
    virtual KXBOOL VirtualSelect(const KxString &name, int choice);
    virtual KXBOOL IsItemDisabled(const KxString &name) const;  // KXFALSE here: nothing disabled

    // The modal chain.
    void SetParent(WzGuiControlBase *parent);
    WzGuiControlBase *GetParent(void) const { return parent; }
    WzGuiDialog *GetModalDialog(void) const { return modalDialog; }
    void AttachModalDialog(WzGuiDialog *dialog);  // becomes this control's modal dialog, replacing what was there
    void AppendModalDialog(WzGuiDialog *dialog);  // hangs below the innermost modal dialog of the chain
    void DetachModalDialog(void);                 // detaches the modal dialog and everything below it, innermost first
    void PerformScheduledDeletion(void);          // deletes the self-destructive dialogs detached from this control

    // Idents.
    void SetIdent(const KxString &ident);
    const KxString &GetIdent(void) const { return ident; }
    int MakeIdent(const char *name);        // a new ident for a new name; -1 (with a message) for a name already used
    int FindIdent(const char *name) const;  // exact, case-sensitive; -1 for an unknown name
    void ClearStringToIdentTable(void);     // forgets every name; the counter keeps its value

protected:
    void ScheduleDeletion(WzGuiControlBase *control);  // deleted at the next PerformScheduledDeletion (or with this control)

private:
    WzGuiControlBase *parent;                               // not owned
    WzGuiDialog *modalDialog;                               // not owned while attached
    int identCounter;                                       // the next ident
    KxAVLTree<KxString, int, KxStringComparer> identTable;  // name to ident
    KxString ident;                                         // own name for the command language
    KxArray<WzGuiControlBase *, 1> scheduledDeletion;       // owned
};

#endif
