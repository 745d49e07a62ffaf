// The Auto Demo sub-menu: the dogfight, landing, carrier-landing and air-show demonstrations.
// The run loop builds each scene and runs it; a scene that cannot be built leaves the
// program in the menu without a message, so the starters' results are not shown.

#include "menu/wzguimaincanvas.h"

#include "dialogs/wzguinewflightdialogclass.h"
#include "menu/wzguimainmenu.h"
#include "sim/wznewflightdialoginfo.h"

namespace {

// The new-flight dialog of a demonstration: the field, start position, loading and
// environment can be chosen, with or without the wingmen page and the day or night buttons;
// never the formation page or Fly Now.
WzNewFlightDialogOption DemoNewFlightOption(int wingmenAndDayOrNight)
{
    WzNewFlightDialogOption option;
    option.canAddWingman = wingmenAndDayOrNight;
    option.canSelectDayOrNight = wingmenAndDayOrNight;
    option.canSelectFormation = 0;
    option.canFlyNow = 0;
    return option;
}

// The choice of a new-flight dialog closed with OK; null for another dialog or result.
const WzNewFlightDialogInfo *ConfirmedChoice(WzGuiDialog *dialog, int result)
{
    auto *const newFlight = dynamic_cast<WzGuiNewFlightDialogClass *>(dialog);
    return (newFlight != nullptr && result == KXOK) ? &newFlight->info : nullptr;
}

// The landing or carrier landing (start) on the field and airplane of a new-flight dialog closed
// with OK; wingmen, environment and start position chosen in it are not passed on.
void StartChosenLandingDemo(WzRunLoopControl *runLoop, WzGuiDialog *dialog, int result, KXRESULT (WzRunLoopControl::*start)(const char *, const char *))
{
    const WzNewFlightDialogInfo *const choice = ConfirmedChoice(dialog, result);
    if (choice != nullptr && runLoop != nullptr) {
        (void)(runLoop->*start)(choice->fieldName.Txt(), choice->playerAirplane.GetTypeName().Txt());
    }
}

}  // namespace

void WzGuiMainCanvas::Option_DogFightDemo(WzGuiPopUpMenuItem *)
{
    AskToDiscardFlightThen(&WzGuiMainCanvas::Option_DogFightDemo_DeleteConfirmed);
}

void WzGuiMainCanvas::Option_DogFightDemo_DeleteConfirmed(WzGuiDialog *dialog, int result)
{
    if (DiscardConfirmed(dialog, result) && GetRunLoop() != nullptr) {
        (void)GetRunLoop()->StartDogFightDemo();
    }
}

void WzGuiMainCanvas::Option_LandingDemo(WzGuiPopUpMenuItem *)
{
    AskToDiscardFlightThen(&WzGuiMainCanvas::Option_LandingDemo_DeleteConfirmed);
}

void WzGuiMainCanvas::Option_LandingDemo_DeleteConfirmed(WzGuiDialog *dialog, int result)
{
    StartNewFlightChoice(dialog, result, DemoNewFlightOption(1), &WzGuiMainCanvas::Option_LandingDemo_OptionSelected);
}

void WzGuiMainCanvas::Option_LandingDemo_OptionSelected(WzGuiDialog *dialog, int result)
{
    StartChosenLandingDemo(GetRunLoop(), dialog, result, &WzRunLoopControl::StartLandingDemo);
}

void WzGuiMainCanvas::Option_CarrierLandingDemo(WzGuiPopUpMenuItem *)
{
    AskToDiscardFlightThen(&WzGuiMainCanvas::Option_CarrierLandingDemo_DeleteConfirmed);
}

void WzGuiMainCanvas::Option_CarrierLandingDemo_DeleteConfirmed(WzGuiDialog *dialog, int result)
{
    StartNewFlightChoice(dialog, result, DemoNewFlightOption(1), &WzGuiMainCanvas::Option_CarrierLandingDemo_OptionSelected);
}

void WzGuiMainCanvas::Option_CarrierLandingDemo_OptionSelected(WzGuiDialog *dialog, int result)
{
    StartChosenLandingDemo(GetRunLoop(), dialog, result, &WzRunLoopControl::StartCarrierLandingDemo);
}

void WzGuiMainCanvas::Option_AirShowDemo(WzGuiPopUpMenuItem *item)
{
    const int acroType = (mainMenu != nullptr ? mainMenu->AcroTypeOf(item) : 0);
    if (acroType != 0) {
        Option_AirShowDemo(acroType);
    }
}

void WzGuiMainCanvas::Option_AirShowDemo(int acroType)
{
    airShowType = acroType;
    AskToDiscardFlightThen(&WzGuiMainCanvas::Option_AirShowDemo_DeleteConfirmed);
}

void WzGuiMainCanvas::Option_AirShowDemo_DeleteConfirmed(WzGuiDialog *dialog, int result)
{
    StartNewFlightChoice(dialog, result, DemoNewFlightOption(0), &WzGuiMainCanvas::Option_AirShowDemo_OptionSelected);
}

void WzGuiMainCanvas::Option_AirShowDemo_OptionSelected(WzGuiDialog *dialog, int result)
{
    const WzNewFlightDialogInfo *const choice = ConfirmedChoice(dialog, result);
    if (choice != nullptr && GetRunLoop() != nullptr) {
        (void)GetRunLoop()->StartAirShowDemo(choice->fieldName.Txt(), choice->playerAirplane.GetTypeName().Txt(), airShowType);
    }
}
