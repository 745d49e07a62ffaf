/*
 * Offers a list of vehicles and passes the chosen one's search key to the in-flight menus. SetUp
 * needs the list box that Make creates and may be called again with a new set. OnButtonClick then
 * reads the key back from the selected entry.
 */
#include "dialogs/wzguivehiclechangedialog.h"

#include "app/shared/wztextresource.h"
#include "gui/wzguilistbox.h"
#include "sim/wzinflightmenus.h"
#include "sim/wzsimulation.h"
#include "world/wzexistence.h"

WzGuiVehicleChangeDialog *WzGuiVehicleChangeDialog::Create(void)
{
    return new WzGuiVehicleChangeDialog;
}

void WzGuiVehicleChangeDialog::Delete(WzGuiVehicleChangeDialog *dlg)
{
    delete dlg;
}

void WzGuiVehicleChangeDialog::Make(WzSimulation *sim)
{
    Initialize();
    this->sim = sim;
    okButton = AddTextButton(MakeIdent("ok"), 0, WZGUIBUTTONTYPE_PUSH, WzWTextOf("common/ok", L"OK").Txt(), KXTRUE);
    cancelButton = AddTextButton(MakeIdent("cancel"), 0, WZGUIBUTTONTYPE_PUSH, WzWTextOf("common/cancel", L"Cancel").Txt(), KXFALSE);
    vehicleList = AddEmptyListBox(MakeIdent("vehicleList"), 0, "Vehicle", 20, 20, KXTRUE);
    Fit();
    SetBackgroundAlpha(0.5);
}

void WzGuiVehicleChangeDialog::SetUp(long n, WzExistence *const vehicle[])
{
    if (vehicleList == nullptr) {
        return;  // not made
    }
    KxArray<KxString> names;
    for (long i = 0; i < n; ++i) {
        names.Append(KxString(vehicle[i]->GetIdentifier()));
    }
    vehicleList->SetChoice(names);
    // Keys go in after SetChoice has created the entries, under the same index: with three
    // vehicles, entry 2 carries the key of vehicle[2]. Holding keys instead of pointers means no
    // vehicle is dereferenced after SetUp returns.
    for (long i = 0; i < n; ++i) {
        vehicleList->SetIntAttrib((int)i, (int)vehicle[i]->SearchKey());
    }
    // An empty list gets -1, which makes OK return early and leaves the dialog open.
    vehicleList->Select(n > 0 ? 0 : -1);
}

void WzGuiVehicleChangeDialog::OnButtonClick(WzGuiButton *button)
{
    if (button == okButton && okButton != nullptr) {
        const int sel = vehicleList->GetSelection();
        if (sel < 0) {
            return;
        }
        if (sim != nullptr) {
            // The key was stored as an int, and casting it back to unsigned restores its value
            // even when the int was negative.
            sim->GetInFlightMenus().PlayerChangeVehicleIfPossible((unsigned int)vehicleList->GetIntAttrib(sel));
            sim->GetInFlightMenus().CloseVehicleChangeDialog();
        }
    } else if (button == cancelButton && cancelButton != nullptr && sim != nullptr) {
        sim->GetInFlightMenus().CloseVehicleChangeDialog();
    }
}
