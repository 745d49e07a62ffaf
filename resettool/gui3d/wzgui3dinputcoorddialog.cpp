/*
 * Shows the interface's point in three number boxes and writes typed or pasted coordinates back to
 * it. The stored point is absolute throughout; the original point is subtracted only on display
 * and added again when typed numbers are read. The base class supplies the shared items and the
 * click handling, and each derived MakeDialog calls BeginCoordItems first, adds its own buttons
 * around AddClipboardItems and ends with Fit. The other methods use the item pointers, so they
 * need MakeDialog to have run.
 */
#include "resettool/gui3d/wzgui3dinputcoorddialog.h"

#include <string>

#include "base/kxstringutil.h"
#include "base/kxtolerance.h"
#include "gui/wzguiclipboard.h"
#include "resettool/gui3d/wzgui3ddialogstyle.h"
#include "resettool/gui3d/wzgui3dinterface.h"

// Has to come first in a MakeDialog, since it empties the dialog before adding items.
void WzGui3DInputCoordDialog::BeginCoordItems(void)
{
    WzGui3DBeginInputDialog(*this);
    SetIdent("inputPoint");
    const char *const coordName[3] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
        coordBox[i] = WzGui3DAddNumberBox(*this, MakeIdent(coordName[i]), KXFALSE);
    }
    absBtn = AddTextButton(MakeIdent("absolute"), 0, WZGUIBUTTONTYPE_RADIO, "Abs", KXFALSE);
    relBtn = AddTextButton(MakeIdent("relative"), 0, WZGUIBUTTONTYPE_RADIO, "Rel", KXFALSE);
    WzGuiButton *const absRel[2] = {absBtn, relBtn};
    SetRadioButtonGroup(2, absRel);
    // "Abs" is the starting form, so ShowRelativeCoord is false until "Rel" gets checked.
    absBtn->SetCheck(KXTRUE);
    setBtn = AddTextButton(MakeIdent("set"), 0, WZGUIBUTTONTYPE_PUSH, "Set", KXFALSE);
}

void WzGui3DInputCoordDialog::AddClipboardItems(void)
{
    copyBtn = AddTextButton(MakeIdent("copy"), 0, WZGUIBUTTONTYPE_PUSH, "Copy", KXFALSE);
    pasteBtn = AddTextButton(MakeIdent("paste"), 0, WZGUIBUTTONTYPE_PUSH, "Paste", KXFALSE);
}

// Changes the display only. With the original point (10, 0, 0) and "Rel" checked, (12, 3, 0) shows
// as (2, 3, 0).
void WzGui3DInputCoordDialog::SetCoord(double x, double y, double z)
{
    KxVec3 shown(x, y, z);
    if (ShowRelativeCoord() == KXTRUE) {
        shown -= itfc->GetOriginalPoint();
    }
    for (int i = 0; i < 3; ++i) {
        coordBox[i]->SetRealNumber(shown[i], 6);
    }
}

KXBOOL WzGui3DInputCoordDialog::ShowRelativeCoord(void) const
{
    return relBtn->GetCheck() == KXTRUE ? KXTRUE : KXFALSE;
}

// Plane, vertical-handle and custom-orientation buttons match no branch here; their states are
// read through the derived classes' getters.
void WzGui3DInputCoordDialog::OnButtonClick(WzGuiButton *btn)
{
    if (btn == setBtn) {
        SetTypedPoint();
    } else if (btn == copyBtn) {
        CopyPoint();
    } else if (btn == pasteBtn) {
        PastePoint();
    } else if (btn == absBtn || btn == relBtn) {
        // Switching the form rewrites the boxes from the stored point, which drops typing not yet
        // taken with "Set"; the point itself does not change, so no callback is made.
        const KxVec3 &p = itfc->GetPoint();
        SetCoord(p.x, p.y, p.z);
    }
}

// The typed numbers, plus the original point while "Rel" is checked, become the point; the
// boxes keep what was typed.
void WzGui3DInputCoordDialog::SetTypedPoint(void)
{
    KxVec3 p = WzGui3DReadVector(coordBox);
    if (ShowRelativeCoord() == KXTRUE) {
        // The inverse of the subtraction in SetCoord: typed (2, 3, 0) with the original point (10,
        // 0, 0) gives (12, 3, 0).
        p += itfc->GetOriginalPoint();
    }
    // The point is stored before the callback runs, so that GetPoint returns the new value there.
    itfc->point = p;
    itfc->needRedraw = KXTRUE;
    itfc->InvokeCallBack();
}

void WzGui3DInputCoordDialog::CopyPoint(void) const
{
    // Copies the stored point and not the boxes: the text is absolute even while "Rel" is checked,
    // has ten decimals where the boxes show six, and leaves out typing not yet taken. PastePoint
    // can read this format back.
    const KxVec3 &p = itfc->GetPoint();
    KxString text;
    text.Printf("%.10lf, %.10lf, %.10lf", p.x, p.y, p.z);
    WzGuiCopyStringToClipBoard(text);
}

// The clipboard's first three numbers, parentheses and commas taken for blanks, become the
// (absolute) point unless they are the point already; fewer words change nothing.
void WzGui3DInputCoordDialog::PastePoint(void)
{
    KxString text;
    WzGuiCopyStringFromClipBoard(text);
    std::string blanked(text.Txt());
    for (char &c : blanked) {
        // With these characters blanked, "(1, 2, 3)" and "1 2 3" split into the same three words.
        if (c == '(' || c == ')' || c == ',') {
            c = ' ';
        }
    }
    KxArray<KxString, 16> words;
    KxArguments2(words, blanked.c_str(), " \t", ",");
    // Tests the count before the words are indexed; words after the third are ignored.
    if (words.GetN() < 3) {
        return;
    }
    const KxVec3 p(words[0].Txt(), words[1].Txt(), words[2].Txt());
    // A paste that moves the point by less than the tolerance causes neither a redraw nor a
    // callback.
    if ((p - itfc->GetPoint()).GetLength() < KxTolerance) {
        return;
    }
    itfc->point = p;
    itfc->needRedraw = KXTRUE;
    itfc->InvokeCallBack();
    // Unlike "Set", the numbers did not come from the boxes, so these must be refilled; SetCoord
    // also applies the relative form when "Rel" is checked.
    SetCoord(p.x, p.y, p.z);
}

void WzGui3DInputCoordDialog1::MakeDialog(void)
{
    BeginCoordItems();
    // This order defines the plane codes 0, 1 and 2 that GetBasePlane, SetBasePlane and
    // GetNormalDirection depend on; a reordering has to change them together.
    const char *const planeName[3] = {"xyPlane", "xzPlane", "yzPlane"};
    const char *const planeLabel[3] = {"XY-Pln", "XZ-Pln", "YZ-Pln"};
    for (int i = 0; i < 3; ++i) {
        planeBtn[i] = AddTextButton(MakeIdent(planeName[i]), 0, WZGUIBUTTONTYPE_RADIO, planeLabel[i], KXFALSE);
    }
    SetRadioButtonGroup(3, planeBtn);
    planeBtn[1]->SetCheck(KXTRUE);
    AddClipboardItems();
    vertHandleBtn = AddTextButton(MakeIdent("vertHandle"), 0, WZGUIBUTTONTYPE_CHECK, "Vertical Handle", KXFALSE);
    Fit();
}

int WzGui3DInputCoordDialog1::GetBasePlane(void) const
{
    for (int i = 0; i < 3; ++i) {
        if (planeBtn[i]->GetCheck() == KXTRUE) {
            return i;
        }
    }
    // The same value as for XY, so a caller that must tell "none" from XY asks IsBasePlaneChecked.
    return 0;
}

KXBOOL WzGui3DInputCoordDialog1::IsBasePlaneChecked(void) const
{
    for (const WzGuiButton *btn : planeBtn) {
        if (btn->GetCheck() == KXTRUE) {
            return KXTRUE;
        }
    }
    return KXFALSE;
}

void WzGui3DInputCoordDialog1::SetBasePlane(int plane)
{
    for (int i = 0; i < 3; ++i) {
        // Sets every button explicitly, which is how a plane such as -1 leaves none checked.
        planeBtn[i]->SetCheck(i == plane ? KXTRUE : KXFALSE);
    }
}

void WzGui3DInputCoordDialog1::EnableBasePlaneButton(void)
{
    for (WzGuiButton *btn : planeBtn) {
        btn->Enable();
    }
}

void WzGui3DInputCoordDialog1::DisableBasePlaneButton(void)
{
    for (WzGuiButton *btn : planeBtn) {
        btn->Disable();
    }
}

KxVec3 WzGui3DInputCoordDialog1::GetNormalDirection(void) const
{
    // The subtraction picks the axis that the plane lacks: XZ has code 1, and 2 - 1 = 1 is Y.
    return WzGui3DInterface::CoordinateAxis(2 - GetBasePlane());  // Z of XY, Y of XZ, X of YZ
}

void WzGui3DInputCoordDialog1::SetVerticalHandle(KXBOOL sw)
{
    vertHandleBtn->SetCheck(sw);
}

KXBOOL WzGui3DInputCoordDialog1::ShowVerticalHandle(void) const
{
    return vertHandleBtn->GetCheck() == KXTRUE ? KXTRUE : KXFALSE;
}

void WzGui3DInputCoordDialog2::MakeDialog(void)
{
    BeginCoordItems();
    customOrientationBtn = AddTextButton(MakeIdent("customOrientation"), 0, WZGUIBUTTONTYPE_CHECK, "Custon Orientation", KXFALSE);
    // Added after the orientation button, so the clipboard pair ends this dialog, whereas the
    // point-1 dialog has "Vertical Handle" after it.
    AddClipboardItems();
    Fit();
}

KXBOOL WzGui3DInputCoordDialog2::UseCustomOrientation(void) const
{
    return customOrientationBtn->GetCheck() == KXTRUE ? KXTRUE : KXFALSE;
}

void WzGui3DInputCoordDialog2::SetUseCustomOrientation(KXBOOL sw)
{
    customOrientationBtn->SetCheck(sw);
}

void WzGui3DInputCoordDialog2::EnableCustomOrientationButton(KXBOOL sw)
{
    // Changes only whether the button can be used; its check is set separately by
    // SetUseCustomOrientation.
    customOrientationBtn->SetEnabled(sw);
}
