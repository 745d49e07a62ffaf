#ifndef WZ_RESETTOOL_GUI3D_WZGUI3DINPUTCOORDDIALOG_H
#define WZ_RESETTOOL_GUI3D_WZGUI3DINPUTCOORDDIALOG_H

#include "base/kxdefs.h"
#include "base/kxvec3.h"
#include "gui/wzguidialog.h"

class WzGui3DInterface;

// The coordinate dialogs of the manipulator's point inputs, one row of items: the point's
// x, y and z, absolute ("Abs") or relative to the input's original point ("Rel"), "Set" to
// take the typed numbers, "Copy" and "Paste" of the absolute point through the clipboard,
// and the buttons of each kind of input. Both carry the dialog ident "inputPoint" and item
// idents made from the item names. The buttons write straight into the interface's point,
// ask for a redraw and call its change notification; the interface reads the other
// buttons' states itself. Main thread only.
class WzGui3DInputCoordDialog : public WzGuiDialog {
public:
    explicit WzGui3DInputCoordDialog(WzGui3DInterface *owner) : itfc(owner) {}

    void SetCoord(double x, double y, double z);  // shown with 6 decimals, less the original point while "Rel" is checked
    KXBOOL ShowRelativeCoord(void) const;         // "Rel" is checked

    void OnButtonClick(WzGuiButton *btn) override;

protected:
    void BeginCoordItems(void);    // emptied and placed, then x, y, z, "Abs", "Rel", "Set"
    void AddClipboardItems(void);  // "Copy", "Paste"

    WzGui3DInterface *itfc;  // not owned

private:
    void SetTypedPoint(void);
    void CopyPoint(void) const;
    void PastePoint(void);

    WzGuiTextBox *coordBox[3] = {nullptr, nullptr, nullptr};
    WzGuiButton *absBtn = nullptr, *relBtn = nullptr, *setBtn = nullptr, *copyBtn = nullptr, *pasteBtn = nullptr;
};

// Point-1 input: the point moves in a base plane ("XY-Pln", "XZ-Pln" checked at first,
// "YZ-Pln") and, with "Vertical Handle" checked, along the plane's normal.
class WzGui3DInputCoordDialog1 : public WzGui3DInputCoordDialog {
public:
    explicit WzGui3DInputCoordDialog1(WzGui3DInterface *owner) : WzGui3DInputCoordDialog(owner) {}

    void MakeDialog(void);

    int GetBasePlane(void) const;           // 0 XY, 1 XZ, 2 YZ; 0 when none is checked
    KXBOOL IsBasePlaneChecked(void) const;  // one of the three is checked
    void SetBasePlane(int plane);           // 0 XY, 1 XZ, 2 YZ; anything else unchecks all three
    void EnableBasePlaneButton(void);
    void DisableBasePlaneButton(void);
    KxVec3 GetNormalDirection(void) const;  // Z for XY, Y for XZ, X for YZ, Z when none is checked
    void SetVerticalHandle(KXBOOL sw);
    KXBOOL ShowVerticalHandle(void) const;

private:
    WzGuiButton *planeBtn[3] = {nullptr, nullptr, nullptr};  // XY, XZ, YZ
    WzGuiButton *vertHandleBtn = nullptr;
};

// Point-2 input: the point moves along the coordinate axes or, with "Custon Orientation"
// checked, along the input's custom axes.
class WzGui3DInputCoordDialog2 : public WzGui3DInputCoordDialog {
public:
    explicit WzGui3DInputCoordDialog2(WzGui3DInterface *owner) : WzGui3DInputCoordDialog(owner) {}

    void MakeDialog(void);

    KXBOOL UseCustomOrientation(void) const;
    void SetUseCustomOrientation(KXBOOL sw);
    void EnableCustomOrientationButton(KXBOOL sw);

private:
    WzGuiButton *customOrientationBtn = nullptr;
};

#endif
