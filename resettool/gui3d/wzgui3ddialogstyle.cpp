/*
 * Gives input dialogs a common placement and common number boxes, and carries values between those
 * boxes and doubles. A dialog is begun before boxes are added, because beginning it empties it.
 */
#include "resettool/gui3d/wzgui3ddialogstyle.h"

#include "base/kxstringutil.h"
#include "gui/wzguicanvas.h"
#include "gui/wzguidialog.h"

void WzGui3DBeginInputDialog(WzGuiDialog &dialog)
{
    dialog.Initialize();
    dialog.SetTopLeftCorner(0, 32);
    dialog.SetArrangeType(WZDIALOG_ARRANGE_BOTTOM_LEFT);
}

WzGuiTextBox *WzGui3DAddNumberBox(WzGuiDialog &dialog, int id, KXBOOL newLine)
{
    WzGuiTextBox *box = dialog.AddTextBox(id, 0, L"", L"0.0", 8, newLine);
    box->SetTextType(WZGUITEXTTYPE_ASCII);
    return box;
}

void WzGui3DShowNumber(WzGuiTextBox &box, double value)
{
    char text[KXDOUBLESTRING_SIZE];
    box.SetText(KxOptimizeDoubleString(text, value));
}

void WzGui3DShowVector(WzGuiTextBox *const box[3], const KxVec3 &v)
{
    for (int i = 0; i < 3; ++i) {
        WzGui3DShowNumber(*box[i], v[i]);
    }
}

// Values come back from the text, so one shown as six decimals returns rounded: 0.12345678 is read
// as 0.123457.
KxVec3 WzGui3DReadVector(const WzGuiTextBox *const box[3])
{
    return KxVec3(box[0]->GetRealNumber(), box[1]->GetRealNumber(), box[2]->GetRealNumber());
}
