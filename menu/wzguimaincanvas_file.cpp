// The File menu's commands of the main canvas.
#include "base/kxarray.h"
#include "menu/wzguimaincanvas.h"
#include "menu/wzguiselectmissiondialog.h"
#include "platform/wzfilelist.h"

namespace {

const wchar_t *const missionDir = L"mission";  // relative to the program directory

}  // namespace

WzGuiSelectMissionDialog *WzGuiMainCanvas::StartSelectMissionDialog(void)
{
    KxArray<KxWString> files;
    if (WzFindFileList(files, missionDir, L"", L".krv") != KXOK || files.GetN() == 0) {
        return nullptr;
    }
    WzGuiSelectMissionDialog *const dialog = WzGuiDialog::CreateSelfDestructiveDialog<WzGuiSelectMissionDialog>();
    dialog->Make(KxWString(missionDir), files);
    AttachModalDialog(dialog);
    SetNeedRedraw(KXTRUE);
    return dialog;
}
