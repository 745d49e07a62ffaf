/*
 * Sets up and clears a dialog, places it, tests which item or area lies under a point, and closes
 * it as a modal dialog. Items live in one store per type, while itemList, focus, mouseOver,
 * clickedItem and popUp merely point at them, so RemoveAllItem resets stores and pointers
 * together. Initialize builds on that and also restores colours, layout origin and callbacks. The
 * alpha of dialogBgCol doubles as the transparency state that hit testing reads. Closing goes
 * through the parent's DetachModalDialog before any callback hears the result.
 */
#include "gui/wzguidialog.h"

#include "platform/wzwindow.h"

namespace {

void CharacterCell(int &cw, int &ch)
{
    WzGuiObject::GetAsciiCharacterBitmapSize(cw, ch);
}

}  // namespace

WzGuiDialog::WzGuiDialog()
    : buttonAllocator(128), buttonStore(buttonAllocator), textBoxAllocator(128), textBoxStore(textBoxAllocator), listBoxAllocator(128),
      listBoxStore(listBoxAllocator), dropListAllocator(128), dropListStore(dropListAllocator), staticAllocator(128), staticStore(staticAllocator),
      numberBoxAllocator(128), numberBoxStore(numberBoxAllocator), colorPaletteAllocator(128), colorPaletteStore(colorPaletteAllocator), sliderAllocator(128),
      sliderStore(sliderAllocator), tabControlAllocator(128), tabControlStore(tabControlAllocator), groupBoxAllocator(128), groupBoxStore(groupBoxAllocator)
{
    Initialize();
    // These three flags are set here because Initialize leaves them alone, so their values survive
    // a later Initialize of the same dialog.
    autoNewColumn = KXTRUE;
    selfDestructive = KXFALSE;
    isPermanent = KXFALSE;
}

WzGuiDialog::~WzGuiDialog() {}

void WzGuiDialog::Initialize(void)
{
    // RemoveAllItem does not forget names, so without this call MakeIdent would refuse, with -1,
    // each name used before the reset.
    ClearStringToIdentTable();
    arrangeType = 1;
    int cw, ch;
    CharacterCell(cw, ch);
    RemoveAllItem();
    titleText.Set(nullptr);
    titleBitmap.CleanUp();
    titleWidth = 0;
    titleHeight = 0;
    leftX = 0;
    topY = 0;
    width = 65535;
    height = 65535;
    minRowStartX = cw;
    columnTopY = ch;
    prevMx = 0;
    prevMy = 0;
    prevLb = KXFALSE;
    prevMb = KXFALSE;
    prevRb = KXFALSE;
    endModal = KXFALSE;
    needRedraw = KXTRUE;
    result = 1;
    dialogBgCol = defDialogBgCol;
    bgCol = defBgCol;
    fgCol = defFgCol;
    activeBgCol = defActiveBgCol;
    activeFgCol = defActiveFgCol;
    frameCol = defFrameCol;
    dialogIdent = 0;
    closeModalCallBack = nullptr;
    closeModalCallBackFunc = nullptr;
}

// The items go back to their stores' free lists, still constructed; they are initialised
// again when handed out again.
void WzGuiDialog::RemoveAllItem(void)
{
    int cw, ch;
    CharacterCell(cw, ch);
    buttonStore.CleanUp();
    textBoxStore.CleanUp();
    listBoxStore.CleanUp();
    dropListStore.CleanUp();
    staticStore.CleanUp();
    numberBoxStore.CleanUp();
    colorPaletteStore.CleanUp();
    sliderStore.CleanUp();
    treeStore.SetN(0);
    tabControlStore.CleanUp();
    groupBoxStore.CleanUp();
    itemList.Alloc(0, KXFALSE);
    tabControlBeingFilled = nullptr;
    tabPageBeingFilled = -1;
    firstTabControl = nullptr;
    // These pointers refer to items just given back to the stores; left set, they would reach
    // items that may be handed out again for another purpose.
    focus = nullptr;
    mouseOver = nullptr;
    clickedItem = nullptr;
    popUp = nullptr;
    rowStartX = cw / 2;
    nextRowY = ch;
}

WzGuiStatic *WzGuiDialog::TakeStatic(void)
{
    KxListItem<WzGuiStatic> *item = staticStore.Create();
    if (item == nullptr) {
        return nullptr;
    }
    // A reused item still carries the state of its last use, so it must be initialised before it
    // is returned. The caller gets null when the store cannot supply one.
    item->value.Initialize(this);
    return &item->value;
}

WzGuiButton *WzGuiDialog::TakeButton(void)
{
    KxListItem<WzGuiButton> *item = buttonStore.Create();
    if (item == nullptr) {
        return nullptr;
    }
    item->value.Initialize(this);
    return &item->value;
}

WzGuiGroupBox *WzGuiDialog::AddGroupBox(void)
{
    KxListItem<WzGuiGroupBox> *item = groupBoxStore.Create();
    if (item == nullptr) {
        return nullptr;
    }
    // Unlike the other items, a group box is initialised without its owner; it is then registered
    // with the tab page being filled.
    item->value.Initialize();
    AddGroupBoxToTabPageBeingFilled(&item->value);
    return &item->value;
}

void WzGuiDialog::SetTopLeftCorner(int x, int y)
{
    int cw, ch;
    CharacterCell(cw, ch);
    leftX = x;
    topY = y;
    // The layout limits only ever grow here. With cw 8, x 100 raises minRowStartX from 8 to 108,
    // and a later x of 50 leaves it at 108. Items already placed stay where they are; Move shifts
    // them.
    minRowStartX = (minRowStartX > x + cw ? minRowStartX : x + cw);
    columnTopY = (columnTopY > y + ch ? columnTopY : y + ch);
    rowStartX = (rowStartX > minRowStartX ? rowStartX : minRowStartX);
    nextRowY = (nextRowY > columnTopY ? nextRowY : columnTopY);
}

void WzGuiDialog::SetSize(int w, int h)
{
    width = w;
    height = h;
}

void WzGuiDialog::Move(int x, int y)
{
    // The offsets must be taken before leftX and topY are overwritten below.
    const int dx = x - leftX, dy = y - topY;
    for (WzGuiDialogItem *item : itemList) {
        item->x0 += dx;
        item->y0 += dy;
    }
    // Group boxes are reached through their own store and keep both corners as positions, so all
    // four coordinates shift.
    for (KxListItem<WzGuiGroupBox> *box = groupBoxStore.GetFirst(); box != nullptr; box = groupBoxStore.FindNext(box)) {
        box->value.x0 += dx;
        box->value.y0 += dy;
        box->value.x1 += dx;
        box->value.y1 += dy;
    }
    minRowStartX += dx;
    columnTopY += dy;
    leftX = x;
    topY = y;
}

void WzGuiDialog::SetTransparency(KXBOOL sw)
{
    // Only the alpha changes. Switching transparency off gives full opacity, not an earlier
    // partial alpha.
    dialogBgCol.SetIntRGBA(dialogBgCol.Ri(), dialogBgCol.Gi(), dialogBgCol.Bi(), sw == KXTRUE ? 0 : 255);
}

void WzGuiDialog::SetBackgroundAlpha(double a)
{
    const double product = a * 255.0;
    // The fraction is cut off: 0.5 gives 127.5 and so 127. A product outside 0 to 255, or a NaN,
    // which fails both comparisons, gives 255. The test comes before the cast because converting
    // an out-of-range double to int is undefined.
    const int alpha = (0.0 <= product && product <= 255.0) ? (int)product : 255;
    dialogBgCol.SetIntRGBA(dialogBgCol.Ri(), dialogBgCol.Gi(), dialogBgCol.Bi(), alpha);
}

void WzGuiDialog::SetBackgroundColor(const KxColor &col)
{
    dialogBgCol = col;
}

KXBOOL WzGuiDialog::GetTransparency(void) const
{
    // Alpha 1 counts as transparent too, the same limit that IsMouseOnDialog uses.
    return dialogBgCol.Ai() < 2 ? KXTRUE : KXFALSE;
}

void WzGuiDialog::SetNeedRedraw(KXBOOL sw)
{
    needRedraw = sw;
}

KXBOOL WzGuiDialog::NeedRedraw(void) const
{
    // The modal dialog asks its own modal dialog in turn, so a request anywhere down the chain is
    // seen here. Asking does not clear the flag.
    if (GetModalDialog() != nullptr && GetModalDialog()->NeedRedraw() == KXTRUE) {
        return KXTRUE;
    }
    if (needRedraw == KXTRUE) {
        return KXTRUE;
    }
    return (focus != nullptr && focus->NeedRedrawActiveItem() == KXTRUE) ? KXTRUE : KXFALSE;
}

WzGuiDialogItem *WzGuiDialog::GetClickedItem(void)
{
    WzGuiDialogItem *const item = clickedItem;
    // Reading consumes the click: a second call returns null until another item is recorded.
    clickedItem = nullptr;
    return item;
}

void WzGuiDialog::SetPopUp(WzGuiDialogItem *item)
{
    if (item != popUp) {
        popUp = item;
        needRedraw = KXTRUE;
    }
}

WzGuiDialogItem *WzGuiDialog::FindItem(int x, int y) const
{
    for (WzGuiDialogItem *item : itemList) {
        // The qualified call uses the base class range test even if the item's class overrides it.
        // The first match in list order wins, hidden items included.
        if (item->WzGuiDialogItem::IsInRange(x, y) == KXTRUE) {
            return item;
        }
    }
    return nullptr;
}

WzGuiDialogItem *WzGuiDialog::FindVisibleItem(int x, int y) const
{
    for (WzGuiDialogItem *item : itemList) {
        if (item->IsVisible() == KXTRUE && item->WzGuiDialogItem::IsInRange(x, y) == KXTRUE) {
            return item;
        }
    }
    return nullptr;
}

// A transparent dialog (alpha 0 or 1) lets points between its items through.
KXBOOL WzGuiDialog::IsMouseOnDialog(int x, int y) const
{
    const int alpha = dialogBgCol.Ai();
    // Both edges count: leftX 10 and width 100 accept x from 10 to 110.
    if (alpha > 1 && leftX <= x && x <= leftX + width && topY <= y && y <= topY + height) {
        return KXTRUE;
    }
    // Tested apart from the rectangle, since a pop-up may reach outside the dialog.
    if (popUp != nullptr && popUp->IsInRange(x, y) == KXTRUE) {
        return KXTRUE;
    }
    if (alpha >= 2) {
        return KXFALSE;
    }
    for (WzGuiDialogItem *item : itemList) {
        if (item->IsInRange(x, y) == KXTRUE) {
            return KXTRUE;
        }
    }
    return KXFALSE;
}

WzGuiDialog *WzGuiDialog::GetActiveModalDialog(void) const
{
    WzGuiDialog *dialog = GetModalDialog();
    // Ends at the innermost dialog; the result is null, not this dialog, when nothing is attached.
    while (dialog != nullptr && dialog->GetModalDialog() != nullptr) {
        dialog = dialog->GetModalDialog();
    }
    return dialog;
}

void WzGuiDialog::HideAll(void)
{
    for (WzGuiDialogItem *item : itemList) {
        item->Hide();
    }
    SetNeedRedraw(KXTRUE);
}

void WzGuiDialog::ShowAll(void)
{
    for (WzGuiDialogItem *item : itemList) {
        item->Show();
    }
    RefreshTabControls();  // the pages not shown stay hidden
    SetNeedRedraw(KXTRUE);
}

void WzGuiDialog::ForgetPreviousMouseButtonState(void)
{
    prevLb = KXFALSE;
    prevMb = KXFALSE;
    prevRb = KXFALSE;
}

void WzGuiDialog::SetCloseModalCallBack(void (*func)(WzGuiControlBase *, WzGuiDialog *, int))
{
    closeModalCallBack = func;
}

void WzGuiDialog::UnbindCloseModalCallBack(void)
{
    // Clears the bound function alone; a callback set through SetCloseModalCallBack remains and is
    // still called on closing.
    closeModalCallBackFunc = nullptr;
}

// Input method off, end flag and result, detached from the parent (a self-destructive
// dialog then waits in the parent's deletion list, so it stays valid here), then the bound
// function, the plain callback and the parent's hook.
KXRESULT WzGuiDialog::CloseModalDialog(int value)
{
    WzDisableIME();
    endModal = KXTRUE;
    result = value;
    WzGuiControlBase *const parent = GetParent();
    if (parent != nullptr) {
        // Detaching comes before the callbacks, so a follow-up dialog that one of them attaches to
        // the parent is not removed by this close.
        parent->DetachModalDialog();
    }
    // From here on a self-destructive dialog exists only until the parent's
    // PerformScheduledDeletion, so no callback may run that: this object is still used below.
    if (closeModalCallBackFunc) {
        closeModalCallBackFunc(value);
    }
    if (closeModalCallBack != nullptr) {
        closeModalCallBack(parent, this, value);
    }
    if (parent != nullptr) {
        parent->OnModalDialogClosed(dialogIdent, this, value);
        return KXOK;
    }
    // Without a parent the callbacks have still run and the result is stored; KXERR only tells
    // that there was no parent to notify.
    return KXERR;
}
