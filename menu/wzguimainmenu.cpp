#include "menu/wzguimainmenu.h"

#include "app/wzapplyoption.h"
#include "menu/wzguimaincanvas.h"
#include "platform/wzkeycode.h"

WzGuiMainMenu::~WzGuiMainMenu() = default;

void WzGuiMainMenu::Make(void)
{
    SetIsPullDownMenu(KXTRUE);

    WzGuiPopUpMenuItem *const fileMenuItem = AddTextItem(0, WZKEY_F, WzWTextOf("menu/fileMenu", L"File(F)").Txt(), nullptr, nullptr);
    if (fileMenuItem == nullptr) {
        return;
    }
    WzGuiPopUpMenu *const fileMenu = fileMenuItem->AddSubMenu();
    if (fileMenu == nullptr) {
        return;
    }
    WzGuiPopUpMenuItem *const exitItem =
        fileMenu->AddTextItem(MakeIdent("file/exit"), WZKEY_X, WzWTextOf("menu/file-Exit", L"Exit (X)").Txt(), nullptr, nullptr);
    if (exitItem != nullptr) {
        WzGuiMainCanvas *const target = canvas;
        exitItem->callBackFunc = [target, exitItem]() {
            if (target != nullptr) {
                target->File_Exit(exitItem);
            }
        };
    }
}
