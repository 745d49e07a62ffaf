#ifndef WZ_RESETTOOL_WZGUI3DMAINCANVAS_H
#define WZ_RESETTOOL_WZGUI3DMAINCANVAS_H

#include "base/kxhashtable.h"
#include "gui/wzguicanvas.h"
#include "gui/wzguipopupmenu.h"
#include "resettool/gui3d/wzgui3dinterface.h"
#include "resettool/gui3d/wzgui3dviewcontrol.h"

class ResetKarvelonDialog;
class WzGui3DMainCanvas;
class WzGui3DViewControlDialogBase;

// The reset tool's pull-down menu: it hands every chosen item to its canvas.
class WzGui3DMainMenu : public WzGuiPopUpMenu {
public:
    explicit WzGui3DMainMenu(WzGui3DMainCanvas *canvas);
    void OnSelectMenuItem(WzGuiPopUpMenuItem *item) override;  // the canvas's OnSelectMenuItem

private:
    WzGui3DMainCanvas *canvas;  // the owner
};

// The reset tool's one canvas: the pull-down menu (File/Exit), the reset dialog, and the 3D
// manipulator and view control of its drawing area, with one step of input, layout and
// drawing per call of OnInterval. Keys go to the view control, the manipulator, then the
// GUI; mouse events to the view control, the GUI, then the manipulator. Menu items added through
// AddMenuItem get idents from 16777216 on and run a member function of the canvas when
// chosen; a shortcut added with AddShortcut runs one, with no item, when its key goes down
// with its modifiers (the tool registers none of its own). Member functions registered for
// the mouse events run on them, before the canvas's hooks. Main thread only.
class WzGui3DMainCanvas : public WzGuiCanvas {
public:
    typedef void (WzGui3DMainCanvas::*MenuCallBack)(WzGuiPopUpMenuItem *item);
    typedef void (WzGui3DMainCanvas::*CloseModalCallBack)(WzGuiDialog *closedDialog, int result);
    typedef KXRESULT (WzGui3DMainCanvas::*MouseButtonMember)(KXBOOL lb, KXBOOL mb, KXBOOL rb, int mx, int my);
    typedef KXRESULT (WzGui3DMainCanvas::*MouseMoveMember)(KXBOOL lb, KXBOOL mb, KXBOOL rb, int mx, int my, int prevMx, int prevMy);

    WzGui3DMainCanvas();            // the menu and the reset dialog, built and shown; the view control attached
    ~WzGui3DMainCanvas() override;  // deletes the menu and the reset dialog

    // The drawing area's camera and manipulator.
    WzGui3DViewControl &GetViewControl(void) { return viewControl; }
    WzGui3DInterface &GetThreeDInterface(void) { return threeDInterface; }
    WzGui3DViewControlDialogBase *GetViewControlDialog(void) const { return viewControlDlg; }  // the tool makes none: null

    // Menu.
    void MakeMainMenu(void);    // File with its Exit item, installed on the canvas
    void DeleteMainMenu(void);  // deletes the menu (none afterwards)
    WzGuiPopUpMenuItem *AddMenuItem(WzGuiPopUpMenu *menu, int shortcutKey, const wchar_t *label, MenuCallBack callBack);  // ident nextMenuItemIdent
    void OnSelectMenuItem(WzGuiPopUpMenuItem *item);  // runs the item's member function; an unknown or null item does nothing
    void AddShortcut(int key, KXBOOL shift, KXBOOL ctrl, KXBOOL alt, MenuCallBack callBack);  // replaces the function of the key with those modifiers

    // Mouse: each replaces what was registered for its event; null unregisters.
    void RegisterLButtonDownCallBack(MouseButtonMember func);
    void RegisterLButtonUpCallBack(MouseButtonMember func);
    void RegisterMButtonDownCallBack(MouseButtonMember func);
    void RegisterMButtonUpCallBack(MouseButtonMember func);
    void RegisterRButtonDownCallBack(MouseButtonMember func);
    void RegisterRButtonUpCallBack(MouseButtonMember func);
    void RegisterMouseMoveCallBack(MouseMoveMember func);

    // Dialogs.
    void AddViewControlDialog(void);  // the reset dialog, on the top-left stack
    ResetKarvelonDialog *GetResetDialog(void) const { return resetDialog; }
    void RegisterCloseModalCallBack(CloseModalCallBack func);  // run once, at the next close of a modal dialog of the canvas
    void OnModalDialogClosed(int dialogIdent, WzGuiDialog *dialog, int result) override;

    // One step: keys, characters, mouse events, the window size, and a frame when needed.
    void OnInterval(void) override;
    void Draw(void);  // the frame: cleared, the manipulator in the camera's view, the GUI on top, shown

    // File/Exit: asks "Confirm Exit?"; a Yes ends the tool.
    void File_Exit(WzGuiPopUpMenuItem *item);
    void File_Exit_ConfirmExitCallBack(WzGuiDialog *closedDialog, int result);  // result 1 ends the tool
    void File_Exit_ReallyExit(void);                                            // ends the tool without a question (the dialog's Exit)

private:
    void TakeKeys(void);
    void TakeCharacters(void);
    void TakeMouseEvents(void);
    void FollowWindowSize(void);
    bool AnyoneNeedsRedraw(void) const;  // the canvas, the view control or the manipulator
    void LoadCameraMatrices(const int viewport[4]);
    MouseButtonCallBack Bound(MouseButtonMember func);  // the member function on this canvas; empty for null

    WzGui3DInterface threeDInterface{this};                  // the manipulator, with this canvas as its canvas
    WzGui3DViewControl viewControl;                          // the camera of the drawing area
    WzGui3DViewControlDialogBase *viewControlDlg = nullptr;  // a dialog of the camera; the tool makes none
    WzGui3DMainMenu *mainMenu = nullptr;                     // owned
    ResetKarvelonDialog *resetDialog = nullptr;              // owned
    int nextMenuItemIdent = 16777216;                        // ident of the next item added through AddMenuItem
    KxHashTable<MenuCallBack> menuTable{16};                 // item ident to member function
    CloseModalCallBack closeModalCallBack = nullptr;
};

#endif
