/*
 * Fills two rows of number boxes from a box and turns typed rows back into one. What a row means
 * depends on its radio pair, so SetCoord and SetTypedBox read the same buttons and must agree on
 * the four combinations. Display and storage are separate: SetCoord touches only the rows, while
 * SetTypedBox writes the interface's box and notifies its callback. MakeDialog has to run before
 * the other methods, because they use item pointers that are null until then.
 */
#include "resettool/gui3d/wzgui3dinputboxdialog.h"

#include "geometry/kxboundingboxmaker3.h"
#include "resettool/gui3d/wzgui3ddialogstyle.h"
#include "resettool/gui3d/wzgui3dinterface.h"

namespace {

// Sorts each axis on its own: (3, 0, 5) and (1, 2, 4) give mn (1, 0, 4) and mx (3, 2, 5).
void MakeMinMax(KxVec3 &mn, KxVec3 &mx, const KxVec3 &p1, const KxVec3 &p2)
{
    KxBoundingBoxMaker3 maker;
    maker.Begin(p1);
    maker.Add(p2);
    maker.Get(mn, mx);
}

}  // namespace

void WzGui3DInputBoxDialog::MakeDialog(void)
{
    WzGui3DBeginInputDialog(*this);
    for (WzGuiTextBox *&box : firstRow) {
        box = WzGui3DAddNumberBox(*this, 0, KXFALSE);
    }
    centerBtn = AddTextButton(0, 0, WZGUIBUTTONTYPE_RADIO, "Center", KXFALSE);
    firstCornerBtn = AddTextButton(0, 0, WZGUIBUTTONTYPE_RADIO, "Corner", KXFALSE);
    maintainAspectRatioBtn = AddTextButton(0, 0, WZGUIBUTTONTYPE_CHECK, "Maintain Aspect Ration", KXFALSE);
    maintainAspectRatioBtn->Disable();
    for (int i = 0; i < 3; ++i) {
        secondRow[i] = WzGui3DAddNumberBox(*this, 0, i == 0 ? KXTRUE : KXFALSE);
    }
    sizeBtn = AddTextButton(0, 0, WZGUIBUTTONTYPE_RADIO, "Size", KXFALSE);
    secondCornerBtn = AddTextButton(0, 0, WZGUIBUTTONTYPE_RADIO, "Corner", KXFALSE);
    setBtn = AddTextButton(0, 0, WZGUIBUTTONTYPE_PUSH, "Set", KXFALSE);
    WzGuiButton *const first[2] = {centerBtn, firstCornerBtn}, *const second[2] = {sizeBtn, secondCornerBtn};
    // Two separate groups let the form of each row be chosen independently of the other.
    SetRadioButtonGroup(2, first);
    SetRadioButtonGroup(2, second);
    firstCornerBtn->SetCheck(KXTRUE);
    secondCornerBtn->SetCheck(KXTRUE);
    Fit();
}

void WzGui3DInputBoxDialog::SetCoord(const KxVec3 corner[2])
{
    KxVec3 mn, mx;
    MakeMinMax(mn, mx, corner[0], corner[1]);
    // The box (0, 0, 0) to (4, 2, 6) shows as (2, 1, 3) with "Center" checked and as (4, 2, 6) in
    // the second row with "Size" checked.
    WzGui3DShowVector(firstRow, firstCornerBtn->GetCheck() == KXTRUE ? mn : (mn + mx) / 2.0);
    WzGui3DShowVector(secondRow, secondCornerBtn->GetCheck() == KXTRUE ? mx : mx - mn);
}

void WzGui3DInputBoxDialog::SetMaintainAspectRatio(KXBOOL sw)
{
    maintainAspectRatioBtn->SetCheck(sw);
}

void WzGui3DInputBoxDialog::EnableMaintainAspectRatioButton(void)
{
    maintainAspectRatioBtn->Enable();
}

void WzGui3DInputBoxDialog::DisableMaintainAspectRatioButton(void)
{
    maintainAspectRatioBtn->Disable();
}

void WzGui3DInputBoxDialog::OnButtonClick(WzGuiButton *btn)
{
    if (btn == centerBtn || btn == firstCornerBtn || btn == sizeBtn || btn == secondCornerBtn) {
        // A change of form refills both rows from the stored box, so numbers typed but not yet
        // taken with "Set" are lost.
        SetCoord(itfc->box);
        itfc->InvokeCallBack();
    } else if (btn == maintainAspectRatioBtn) {
        // Only the flag changes here; the box keeps its proportions until the next "Set" applies
        // the flag.
        itfc->maintainAspectRatio = (btn->GetCheck() == KXTRUE ? KXTRUE : KXFALSE);
    } else if (btn == setBtn) {
        SetTypedBox();
    }
}

// The typed rows, read in their forms, become the box; while the aspect ratio is kept, the
// axis of the largest extent sets the scale of the other two. The rows keep what was typed.
void WzGui3DInputBoxDialog::SetTypedBox(void)
{
    const KxVec3 r1 = WzGui3DReadVector(firstRow), r2 = WzGui3DReadVector(secondRow);
    const bool firstIsCorner = (firstCornerBtn->GetCheck() == KXTRUE), secondIsCorner = (secondCornerBtn->GetCheck() == KXTRUE);
    KxVec3 p1, p2;
    if (firstIsCorner) {
        p1 = r1;
        p2 = (secondIsCorner ? r2 : r1 + r2);
    } else if (secondIsCorner) {
        // The centre lies halfway between the corners, so the opposite corner is twice the centre
        // less the known one: centre 2 and corner 5 give -1.
        p1 = 2.0 * r1 - r2;
        p2 = r2;
    } else {
        p1 = r1 - r2 / 2.0;
        p2 = p1 + r2;
    }
    KxVec3 corner[2];
    // Sorting lets a negative size or swapped corners through: corner 5 with size -2 becomes 3 to
    // 5.
    MakeMinMax(corner[0], corner[1], p1, p2);
    if (itfc->maintainAspectRatio == KXTRUE) {
        const KxVec3 extent = corner[1] - corner[0];
        // The strict comparisons leave a tie to the earlier axis: extents (2, 5, 5) choose k = 1.
        int k = (extent.y > extent.x ? 1 : 0);
        if (extent.z > extent[k]) {
            k = 2;
        }
        // Axis k stays as typed while the other two are resized around their centres, so a typed
        // corner can move on those axes.
        WzGui3DInterface::KeepAspectRatio(corner, itfc->originalBox, k);
    }
    // Stored directly and not through SetBox, which would refill the rows and overwrite what was
    // typed.
    itfc->box[0] = corner[0];
    itfc->box[1] = corner[1];
    itfc->InvokeCallBack();
    itfc->needRedraw = KXTRUE;
}
