/*
 * Creates the in-flight dialogs behind the interfaces the simulation knows, so that it needs none
 * of the concrete classes. Most methods create a dialog, build it for the given simulation and
 * return it as one of its base classes. The pointers are not stored here, so whoever asked for a
 * dialog has to keep it.
 */
#include "dialogs/wzinflightdialogs.h"

#include "dialogs/wzguiatcdialogs.h"
#include "dialogs/wzguiautopilotdialog.h"
#include "dialogs/wzguichooseaircraft.h"
#include "dialogs/wzcontinuedialog.h"
#include "dialogs/wzguichatdialog.h"
#include "dialogs/wzguiradiocommcommanddialog.h"
#include "dialogs/wzguiradiocommdialogs.h"
#include "dialogs/wzguiradiocommtoformationdialog.h"
#include "dialogs/wzguistationarydialog.h"
#include "dialogs/wzguivehiclechangedialog.h"
#include "dialogs/wzreplaydialog.h"

WzInFlightDialogMaker *WzInFlightDialogs::Make(void)
{
    return new WzInFlightDialogs;
}

WzLoadingDialog *WzInFlightDialogs::MakeLoadingDialog(WzWorld *world) const
{
    return WzGuiChooseAircraft::MakeLoadingDialog(world);
}

namespace {

// Works for any menu class with a static Create, a Make taking only the simulation, and
// WzGuiInFlightDialog as a base. Dialogs returned through another interface are built by hand
// below, since this result type would not convert to theirs.
template <class Menu>
WzGuiInFlightDialog *MadeMenu(WzSimulation *sim)
{
    Menu *menu = Menu::Create();
    menu->Make(sim);
    return menu;
}

}  // namespace

// A kind outside the three cases yields null, so the result needs a test before use.
WzGuiInFlightDialog *WzInFlightDialogs::MakeAutoPilotDialog(WzSimulation *sim, AUTOPILOTMENU kind) const
{
    switch (kind) {
    case AUTOPILOTMENU_AIRPLANE:
        return MadeMenu<WzGuiAutoPilotDialog>(sim);
    case AUTOPILOTMENU_VTOL:
        return MadeMenu<WzGuiAutoPilotVTOLDialog>(sim);
    case AUTOPILOTMENU_HELICOPTER:
        return MadeMenu<WzGuiAutoPilotHelicopterDialog>(sim);
    default:
        return nullptr;
    }
}

WzContinueQuestion *WzInFlightDialogs::MakeContinueDialog(void) const
{
    return WzContinueDialog::Create();
}

WzRadioCommCommandDialog *WzInFlightDialogs::MakeRadioCommCommandDialog(WzSimulation *sim) const
{
    WzGuiRadioCommCommandDialog *menu = WzGuiRadioCommCommandDialog::Create();
    menu->Make(sim);
    return menu;
}

WzGuiInFlightDialog *WzInFlightDialogs::MakeRadioCommToFormationDialog(WzSimulation *sim) const
{
    return MadeMenu<WzGuiRadioCommToFormationDialog>(sim);
}

// Only KXTRUE selects the edit form; any other value builds the replay form.
WzReplayDialogBase *WzInFlightDialogs::MakeReplayDialog(WzSimulation *sim, KXBOOL editForm) const
{
    WzReplayDialog *dlg = WzReplayDialog::Create();
    if (editForm == KXTRUE) {
        dlg->MakeForEdit(sim);
    } else {
        dlg->MakeForReplay(sim);
    }
    return dlg;
}

// The interface is a second base of the dialog, so its address may differ from that of the dialog
// itself. Go through GetInFlightDialog to reach the window part rather than casting the pointer.
WzStationaryDialog *WzInFlightDialogs::MakeStationaryDialog(WzSimulation *sim) const
{
    WzGuiStationaryDialog *dlg = WzGuiStationaryDialog::Create();
    dlg->Make(sim);
    return dlg;
}

WzVehicleChangeDialog *WzInFlightDialogs::MakeVehicleChangeDialog(WzSimulation *sim) const
{
    WzGuiVehicleChangeDialog *dlg = WzGuiVehicleChangeDialog::Create();
    dlg->Make(sim);
    return dlg;
}

WzChatDialog *WzInFlightDialogs::MakeChatDialog(WzSimulation *sim) const
{
    WzGuiChatDialog *dlg = WzGuiChatDialog::Create();
    dlg->MakeDialog(sim);
    return dlg;
}

// Returned without buttons: its Make also needs the list of parties to call, which changes during
// a flight, so the caller runs it when that list is known.
WzRadioCommTargetDialog *WzInFlightDialogs::MakeRadioCommTargetDialog(void) const
{
    return WzGuiRadioCommTargetDialog::Create();
}

WzRadioCommFuelTruckDialog *WzInFlightDialogs::MakeRadioCommFuelTruckDialog(WzSimulation *sim) const
{
    WzGuiRadioCommFuelTruckDialog *dlg = WzGuiRadioCommFuelTruckDialog::Create();
    dlg->Make(sim);
    return dlg;
}

// Also only created here, which is why no simulation is passed in.
WzAtcRequestDialog *WzInFlightDialogs::MakeAtcRequestDialog(void) const
{
    return WzGuiAtcRequestDialog::Create();
}

WzSelectApproachDialog *WzInFlightDialogs::MakeSelectApproachDialog(WzSimulation *sim) const
{
    WzGuiSelectApproachDialog *dlg = WzGuiSelectApproachDialog::Create();
    dlg->Make(sim);
    return dlg;
}
