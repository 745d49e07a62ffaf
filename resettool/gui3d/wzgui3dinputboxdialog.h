#ifndef WZ_RESETTOOL_GUI3D_WZGUI3DINPUTBOXDIALOG_H
#define WZ_RESETTOOL_GUI3D_WZGUI3DINPUTBOXDIALOG_H

#include "base/kxdefs.h"
#include "base/kxvec3.h"
#include "gui/wzguidialog.h"

class WzGui3DInterface;

// The dialog of the manipulator's box input, two rows: the first shows the box's minimum
// corner ("Corner") or its centre ("Center"), the second its maximum corner ("Corner") or its
// size ("Size"); "Maintain Aspect Ration" sets the interface's flag, "Set" takes the typed box.
// Items carry ident 0. Main thread only.
class WzGui3DInputBoxDialog : public WzGuiDialog {
public:
    explicit WzGui3DInputBoxDialog(WzGui3DInterface *owner) : itfc(owner) {}

    void MakeDialog(void);
    void SetCoord(const KxVec3 corner[2]);   // the box of the two corners, in the rows' forms
    void SetMaintainAspectRatio(KXBOOL sw);  // the button only; the interface's flag stays
    void EnableMaintainAspectRatioButton(void);
    void DisableMaintainAspectRatioButton(void);

    void OnButtonClick(WzGuiButton *btn) override;

private:
    void SetTypedBox(void);

    WzGui3DInterface *itfc;  // not owned
    WzGuiTextBox *firstRow[3] = {nullptr, nullptr, nullptr}, *secondRow[3] = {nullptr, nullptr, nullptr};
    WzGuiButton *centerBtn = nullptr, *firstCornerBtn = nullptr, *maintainAspectRatioBtn = nullptr;
    WzGuiButton *sizeBtn = nullptr, *secondCornerBtn = nullptr, *setBtn = nullptr;
};

#endif
