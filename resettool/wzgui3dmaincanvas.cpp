/*
 * Runs the reset tool's canvas: takes queued input, keeps the camera on the window's size and
 * draws the scene with the GUI over it. Input is handled before the redraw test in OnInterval, so
 * a change it causes shows in the same step. A menu choice goes from the popup menu through
 * menuTable to a member function of the canvas. File/Exit spans several steps: File_Exit attaches
 * a question box and returns, the answer comes back through OnModalDialogClosed, and a Yes sets
 * the application's end flag.
 */
#include "resettool/wzgui3dmaincanvas.h"

#include "app/shared/wztextresource.h"
#include "gui/wzguimessagebox.h"
#include "platform/wzkeycode.h"
#include "platform/wzmouse.h"
#include "platform/wzwindow.h"
#include "render/kxgl.h"
#include "render/kxglmath.h"
#include "render/kxglslplain2ddrawing.h"
#include "render/kxglslsharedrenderer.h"
#include "resettool/resetkarvelondialog.h"
#include "resettool/wzgui3dapp.h"

WzGui3DMainMenu::WzGui3DMainMenu(WzGui3DMainCanvas *owner) : canvas(owner) {}

void WzGui3DMainMenu::OnSelectMenuItem(WzGuiPopUpMenuItem *item)
{
    canvas->OnSelectMenuItem(item);
}

WzGui3DMainCanvas::WzGui3DMainCanvas()
{
    MakeMainMenu();
    AddViewControlDialog();
    viewControl.AttachCanvas(this);
}

WzGui3DMainCanvas::~WzGui3DMainCanvas()
{
    DeleteMainMenu();
    // The dialog is taken off the canvas before it is deleted, so the canvas keeps no pointer to a
    // deleted dialog while its base class is torn down.
    RemoveDialog(resetDialog);
    delete resetDialog;
}

void WzGui3DMainCanvas::MakeMainMenu(void)
{
    // The old entries go together with the items they belong to. nextMenuItemIdent is not reset,
    // so a rebuilt menu gets fresh idents: the first Exit item has 16777216, the Exit of a second
    // call 16777217.
    menuTable.CleanUp();
    DeleteMainMenu();
    mainMenu = new WzGui3DMainMenu(this);
    mainMenu->Initialize();
    mainMenu->SetIsPullDownMenu(KXTRUE);
    // File gets ident 0 directly, not through AddMenuItem, so it has no entry in menuTable and
    // choosing it runs no function; it only carries the submenu.
    WzGuiPopUpMenuItem *file = mainMenu->AddTextItem(0, WZKEY_F, WzWTextOf("menu/file", L"File").Txt(), nullptr, nullptr);
    AddMenuItem(file->AddSubMenu(), WZKEY_X, WzWTextOf("menu/file/exit", L"Exit").Txt(), &WzGui3DMainCanvas::File_Exit);
    SetMainMenu(mainMenu);
}

void WzGui3DMainCanvas::DeleteMainMenu(void)
{
    // The null test covers the first MakeMainMenu, when no menu exists yet. The canvas lets go of
    // the menu before the delete, and clearing the pointer allows repeated calls.
    if (mainMenu != nullptr) {
        RemoveMainMenu();
        delete mainMenu;
        mainMenu = nullptr;
    }
}

WzGuiPopUpMenuItem *WzGui3DMainCanvas::AddMenuItem(WzGuiPopUpMenu *menu, int shortcutKey, const wchar_t *label, MenuCallBack callBack)
{
    WzGuiPopUpMenuItem *item = menu->AddTextItem(nextMenuItemIdent, shortcutKey, label, nullptr, nullptr);
    // The item and the table entry must share one ident, so the counter moves on only after both
    // have used it.
    menuTable.Update((unsigned int)nextMenuItemIdent, callBack);
    ++nextMenuItemIdent;
    return item;
}

void WzGui3DMainCanvas::OnSelectMenuItem(WzGuiPopUpMenuItem *item)
{
    if (item == nullptr) {
        return;
    }
    const MenuCallBack *callBack = menuTable.FindElement((unsigned int)item->GetId());
    // AddMenuItem stores the function as given, so an entry can exist and still hold null; both
    // cases end without a call.
    if (callBack != nullptr && *callBack != nullptr) {
        (this->**callBack)(item);
    }
}

void WzGui3DMainCanvas::AddShortcut(int key, KXBOOL shift, KXBOOL ctrl, KXBOOL alt, MenuCallBack callBack)
{
    // An existing shortcut is reused, so a second registration of the same key and modifiers
    // replaces its function instead of adding a rival.
    ShortCutKey *shortcut = FindShortCut(key, shift, ctrl, alt);
    if (shortcut == nullptr) {
        shortcut = CreateShortCut(key, shift, ctrl, alt);
    }
    if (shortcut != nullptr) {
        // The function runs with a null item, as no menu item was chosen. One that serves both a
        // menu item and a shortcut must therefore not rely on its argument; File_Exit ignores it.
        shortcut->callBack = [this, callBack]() {
            if (callBack != nullptr) {
                (this->*callBack)(nullptr);
            }
        };
    }
}

WzGuiCanvas::MouseButtonCallBack WzGui3DMainCanvas::Bound(MouseButtonMember func)
{
    // A null member becomes an empty callback. Wrapped in the lambda below it would look
    // registered and then be called through null.
    if (func == nullptr) {
        return nullptr;
    }
    return [this, func](MouseButtonState s, WzVec2i p) { return (this->*func)(s.lb, s.mb, s.rb, p.x, p.y); };
}

void WzGui3DMainCanvas::RegisterLButtonDownCallBack(MouseButtonMember func)
{
    lButtonDownCallBack = Bound(func);
}

void WzGui3DMainCanvas::RegisterLButtonUpCallBack(MouseButtonMember func)
{
    lButtonUpCallBack = Bound(func);
}

void WzGui3DMainCanvas::RegisterMButtonDownCallBack(MouseButtonMember func)
{
    mButtonDownCallBack = Bound(func);
}

void WzGui3DMainCanvas::RegisterMButtonUpCallBack(MouseButtonMember func)
{
    mButtonUpCallBack = Bound(func);
}

void WzGui3DMainCanvas::RegisterRButtonDownCallBack(MouseButtonMember func)
{
    rButtonDownCallBack = Bound(func);
}

void WzGui3DMainCanvas::RegisterRButtonUpCallBack(MouseButtonMember func)
{
    rButtonUpCallBack = Bound(func);
}

void WzGui3DMainCanvas::RegisterMouseMoveCallBack(MouseMoveMember func)
{
    if (func == nullptr) {
        mouseMoveCallBack = nullptr;
        return;
    }
    mouseMoveCallBack = [this, func](MouseButtonState s, WzVec2i p, WzVec2i prev) { return (this->*func)(s.lb, s.mb, s.rb, p.x, p.y, prev.x, prev.y); };
}

void WzGui3DMainCanvas::AddViewControlDialog(void)
{
    // A repeated call replaces the dialog: the old one leaves the canvas before it is deleted.
    // viewControlDlg is not touched here.
    RemoveDialog(resetDialog);
    delete resetDialog;
    resetDialog = new ResetKarvelonDialog;
    resetDialog->Make(this);
    resetDialog->Fit();
    resetDialog->SetBackgroundAlpha(0.9);
    resetDialog->SetArrangeType(WZDIALOG_ARRANGE_TOP_LEFT);
    AddDialog(resetDialog);
    SetActiveDialog(resetDialog);  // keys reach it before a click: Tab to a button, Space presses it
    ArrangeDialog();
}

void WzGui3DMainCanvas::RegisterCloseModalCallBack(CloseModalCallBack func)
{
    closeModalCallBack = func;
}

void WzGui3DMainCanvas::OnModalDialogClosed(int, WzGuiDialog *dialog, int result)
{
    // The registration is copied and cleared before the call, so the function may open another
    // modal dialog and register for its close. Clearing afterwards would wipe out that new
    // registration.
    const CloseModalCallBack callBack = closeModalCallBack;
    closeModalCallBack = nullptr;
    if (callBack != nullptr) {
        (this->*callBack)(dialog, result);
    }
}

void WzGui3DMainCanvas::OnInterval(void)
{
    TakeKeys();
    TakeCharacters();
    TakeMouseEvents();
    // The size is passed on before the redraw test because Draw takes its viewport from the view
    // control.
    FollowWindowSize();
    // Asking for an exposure clears it, so it is asked only when nothing else needs a frame.
    if (AnyoneNeedsRedraw() || WzCheckWindowExposure() != 0) {
        Draw();
    }
}

bool WzGui3DMainCanvas::AnyoneNeedsRedraw(void) const
{
    return NeedRedraw() == KXTRUE || viewControl.NeedRedraw() == KXTRUE || threeDInterface.NeedRedraw() == KXTRUE;
}

void WzGui3DMainCanvas::TakeKeys(void)
{
    for (int key = WzInkey(); key != WZKEY_NULL; key = WzInkey()) {
        const KXBOOL shift = WzGetKeyState(WZKEY_SHIFT) != 0 ? KXTRUE : KXFALSE;
        const KXBOOL ctrl = WzGetKeyState(WZKEY_CTRL) != 0 ? KXTRUE : KXFALSE;
        const KXBOOL alt = WzGetKeyState(WZKEY_ALT) != 0 ? KXTRUE : KXFALSE;
        // A result of KXTRUE means the key was taken, and the short-circuit keeps it from the
        // later receivers. The modifiers are those held when the key leaves the queue.
        if (viewControl.KeyIn(key, shift, ctrl, alt) != KXTRUE && threeDInterface.KeyIn(key, shift, ctrl, alt) != KXTRUE) {
            KeyIn(key, shift, ctrl, alt);
        }
    }
}

void WzGui3DMainCanvas::TakeCharacters(void)
{
    for (int ch = WzInkeyChar(); ch != 0; ch = WzInkeyChar()) {
        CharIn(ch);
    }
}

void WzGui3DMainCanvas::TakeMouseEvents(void)
{
    int lb = 0, mb = 0, rb = 0, x = 0, y = 0;
    while (WzGetMouseEvent(lb, mb, rb, x, y) != WZMOUSEEVENT_NONE) {
        const KXBOOL left = lb != 0 ? KXTRUE : KXFALSE, middle = mb != 0 ? KXTRUE : KXFALSE, right = rb != 0 ? KXTRUE : KXFALSE;
        // The GUI comes before the manipulator here, unlike for keys, so a click taken by a dialog
        // does not also act on the scene behind it.
        if (viewControl.SetMouseState(left, middle, right, x, y) != KXTRUE && SetMouseState(left, middle, right, x, y) != KXTRUE) {
            threeDInterface.SetMouseState(left, middle, right, x, y);
        }
    }
}

void WzGui3DMainCanvas::FollowWindowSize(void)
{
    int width = 0, height = 0;
    WzGetWindowSize(width, height);
    SetWindowSize(width, height, KXTRUE);
    viewControl.SetWindowSize(width, height);
    viewControl.SetViewportByTwoCorner(0, 0, width, height);
}

void WzGui3DMainCanvas::Draw(void)
{
    // The requests are cleared before anything is drawn, so one raised during drawing survives and
    // brings another frame in the next step.
    SetNeedRedraw(KXFALSE);
    viewControl.SetNeedRedraw(KXFALSE);
    threeDInterface.SetNeedRedraw(KXFALSE);
    int viewport[4];
    viewControl.GetOpenGlCompatibleViewport(viewport);
    viewControl.SetVerticalOrientation(KXTRUE);
    // The near and far planes are updated before LoadCameraMatrices reads the projection; in the
    // other order the frame would use the previous planes.
    viewControl.UpdateNearFar();
    glUseProgram(0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    LoadCameraMatrices(viewport);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    threeDInterface.Draw();

    glUseProgram(0);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // One unit is one pixel with y running down: in a window of 800 by 600, (0, 0) is the top left
    // corner and (800, 600) the bottom right. This replaces the camera matrices for the GUI.
    glOrtho(0.0, viewport[2], viewport[3], 0.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    KxGLSLPlain2DRenderer *plain = KxGLSLSharedPlain2DRenderer();
    KxGLSLUsePlain2DRenderer(plain);
    // The plain 2D shader does not read the fixed-function matrices set above, so it is switched
    // to window coordinates separately.
    KxGLSLUseWindowCoordinateInPlain2DDrawing(plain, 1);
    KxGLSLEndUsePlain2DRenderer(plain);
    // Without this, depth values left by the manipulator could hide parts of the GUI drawn by
    // Show.
    glDisable(GL_DEPTH_TEST);
    glUseProgram(0);
    Show();
    WzSwapBuffers();
}

// The manipulator gets the viewport and projection times view; the fixed-function matrices
// and every shared 3D renderer get both.
void WzGui3DMainCanvas::LoadCameraMatrices(const int viewport[4])
{
    const KxMatrix4x4 &proj = viewControl.GetProjectionMatrix();
    const KxMatrix4x4 &view = viewControl.GetViewMatrix();
    KxMatrix4x4 projView;
    KxMulMatrix(projView, proj, view);
    threeDInterface.SetViewport(viewport);
    threeDInterface.SetProjViewModelMatrix(projView);

    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glMatrixMode(GL_PROJECTION);
    // glLoadTransposeMatrixd takes row-major arrays, so the matrices go in as they are stored. The
    // shared renderers below need floats instead, hence the converted copies.
    glLoadTransposeMatrixd(proj.GetArray());
    glMatrixMode(GL_MODELVIEW);
    glLoadTransposeMatrixd(view.GetArray());
    GLfloat projColumns[16], viewColumns[16];
    KxGLMakeFromMatrix4x4fv(projColumns, proj);
    KxGLMakeFromMatrix4x4fv(viewColumns, view);
    KxGLSLSetShared3DRendererProjection(projColumns);
    KxGLSLSetShared3DRendererModelView(viewColumns);
}

void WzGui3DMainCanvas::File_Exit(WzGuiPopUpMenuItem *)
{
    const KxWString question = WzWTextOf("dlg/confirmexit/message", L"Confirm Exit?");
    // The box is neither kept in a member nor deleted here; the toolkit deletes it in a later
    // step, after it has closed.
    WzGuiMessageBoxDialog *box = WzGuiDialog::CreateSelfDestructiveDialog<WzGuiMessageBoxDialog>();
    box->Make(question.Txt(), question.Txt(), WzWTextOf("common/yes", L"Yes.").Txt(), WzWTextOf("common/no", L"No.").Txt(), 1, 0, KXTRUE);
    AttachModalDialog(box);
    // Nothing waits for the answer here. The registration serves the next modal close only, so
    // each question registers anew.
    RegisterCloseModalCallBack(&WzGui3DMainCanvas::File_Exit_ConfirmExitCallBack);
}

void WzGui3DMainCanvas::File_Exit_ConfirmExitCallBack(WzGuiDialog *, int result)
{
    // Any other result leaves the tool running, and the next File/Exit asks again.
    if (result == 1) {
        File_Exit_ReallyExit();
    }
}

void WzGui3DMainCanvas::File_Exit_ReallyExit(void)
{
    // Only the flag is set; the canvas stays alive, so the menu or dialog code that led here can
    // still return through it.
    WzGui3dAppSetMustTerminate();
}
