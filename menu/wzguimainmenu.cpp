#include "menu/wzguimainmenu.h"

#include "app/wzapplyoption.h"
#include "menu/wzguimaincanvas.h"
#include "platform/wzkeycode.h"

WzGuiMainMenu::~WzGuiMainMenu() = default;

namespace {

// A command item that calls the canvas's member with itself.
void BindCommand(WzGuiPopUpMenuItem *item, WzGuiMainCanvas *canvas, void (WzGuiMainCanvas::*command)(WzGuiPopUpMenuItem *))
{
    if (item != nullptr) {
        item->callBackFunc = [canvas, item, command]() {
            if (canvas != nullptr) {
                (canvas->*command)(item);
            }
        };
    }
}

}  // namespace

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
    BindCommand(exitItem, canvas, &WzGuiMainCanvas::File_Exit);

    WzGuiPopUpMenuItem *const optionMenuItem = AddTextItem(0, WZKEY_O, WzWTextOf("menu/optionMenu", L"Option(O)").Txt(), nullptr, nullptr);
    WzGuiPopUpMenu *const optionMenu = (optionMenuItem != nullptr ? optionMenuItem->AddSubMenu() : nullptr);
    if (optionMenu == nullptr) {
        return;
    }
    BindCommand(optionMenu->AddTextItem(0, WZKEY_J, WzWTextOf("menu/option-JoyCalib", L"Calibrate Joystick(J)").Txt(), nullptr, nullptr), canvas,
                &WzGuiMainCanvas::Option_CalibrateJoystick);
}
