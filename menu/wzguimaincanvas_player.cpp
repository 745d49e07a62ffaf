/*
 * Carries out two menu commands on a prepared flight: giving the player an airplane and moving
 * that airplane to another start position. A command first checks that the flight allows it, then
 * opens a modal dialog, binds a callback and returns. The change itself is made in the callback,
 * once the dialog has closed with KXOK. World and player are looked up again there, because
 * nothing is held over from the time the dialog was opened. Refusals end in a one-button message
 * box.
 */
#include "menu/wzguimaincanvas.h"

#include <cstring>

#include "app/shared/wztextresource.h"
#include "base/kxatt3.h"
#include "base/kxvec3.h"
#include "dialogs/wzguichooseaircraft.h"
#include "dialogs/wzguichoosefield.h"
#include "dialogs/wzguinewflightdialogclass.h"
#include "sim/wzflightevents.h"
#include "sim/wzflightfieldservices.h"
#include "sim/wznewflightdialoginfo.h"
#include "sim/wzsimulation.h"
#include "sim/wzsimulationevent.h"
#include "sim/wzworld.h"
#include "world/wzairplane.h"

namespace {

// A refusal of these commands: one OK button, no next step. The titles are fixed texts.
void Refuse(WzGuiMainCanvas &canvas, const wchar_t *title, const wchar_t *message)
{
    // Held in a named local so that the pointer from Txt() stays valid throughout the call.
    const KxWString ok = WzWTextOf("common/ok", L"OK");
    canvas.StartMessageBox(title, message, ok.Txt(), nullptr, 0, 0);
}

// For messages built with Printf from type and position names, which are char strings, while the
// message box takes wide text.
void RefuseUTF8(WzGuiMainCanvas &canvas, const wchar_t *title, const char *message)
{
    KxWString text;
    text.SetUTF8String(message);
    Refuse(canvas, title, text.Txt());
}

void RefuseWithoutFlight(WzGuiMainCanvas &canvas, const wchar_t *title)
{
    Refuse(canvas, title, WzWTextOf("errmsg/createflt", L"Please create or open flight first").Txt());
}

// The name of the flight's field; KXERR when no field is placed.
KXRESULT LoadedFieldName(const WzWorld &world, KxString &name)
{
    // GetLoadedField fills in position and attitude as well; only the name is used here.
    KxVec3 pos;
    KxAtt3 att;
    return world.GetLoadedField(name, pos, att);
}

}  // namespace

// Returns null, with no dialog opened, when there is no world. The caller binds its own close
// callback to the returned dialog. That callback compares the result with KXOK, so okReturnCode
// has to be a value it accepts.
WzGuiChooseAircraft *WzGuiMainCanvas::StartSelectAircraftDialog(const char *typeName, int okReturnCode)
{
    WzWorld *const world = World();
    if (world == nullptr) {
        return nullptr;
    }
    auto *const chooser = WzGuiDialog::CreateSelfDestructiveDialog<WzGuiChooseAircraft>();
    chooser->Initialize();
    chooser->Create(world, WzGuiChooseAircraftOption(), okReturnCode);
    chooser->SetDefault(typeName);
    AttachModalDialog(chooser);
    SetNeedRedraw(KXTRUE);
    return chooser;
}

// Choose aircraft.

// Before the player has flown its airplane takes another type; after, or without a player
// airplane, a new one joins the flight on the loaded field.
void WzGuiMainCanvas::Sim_ChooseAircraft(WzGuiPopUpMenuItem *)
{
    WzWorld *const world = World();
    if (world == nullptr || world->SimulationIsPrepared() != KXTRUE) {
        RefuseWithoutFlight(*this, L"ERROR");
        return;
    }
    WzAirplane *const player = world->GetPlayerAirplane();
    // A ready player airplane is the replace case. If either condition fails, control goes on to
    // the new-airplane dialog below.
    if (world->PlayerPlaneIsReady() == KXTRUE && player != nullptr) {
        WzGuiChooseAircraft *const chooser = StartSelectAircraftDialog(player->Prop().GetIdentifier(), 1);
        if (chooser != nullptr) {
            chooser->BindCloseModalCallBack(&WzGuiMainCanvas::Sim_ChooseAircraft_Select, this);
        }
        // Leaves even if no chooser was opened, so that the two dialogs never come up for one
        // command.
        return;
    }
    KxString field;
    if (LoadedFieldName(*world, field) != KXOK) {
        Refuse(*this, L"ERROR", L"Field is not chosen.");
        return;
    }
    WzNewFlightDialogOption option;
    // The flight already exists, so field, environment, wingmen and formation are locked. Start
    // position, loading and flying at once stay open to choice.
    option.canSelectField = 0;
    option.canSelectStartPos = 1;
    option.canChangeLoading = 1;
    option.canChangeEnvironment = 0;
    option.canAddWingman = 0;
    option.canSelectDayOrNight = 0;
    option.canSelectFormation = 0;
    option.canFlyNow = 1;
    option.raceCourseOnly = 0;
    option.fieldName = field;
    // Without a player there is no earlier start position to go on from, and both members keep the
    // option's defaults.
    if (player != nullptr) {
        option.startPosName.Set(player->GetStartPos());
        option.advanceStartPos = 1;  // the start position after the one flown from
    }
    WzGuiNewFlightDialogClass *const choice = StartNewFlightDialog(world, option);
    if (choice != nullptr) {
        choice->BindCloseModalCallBack(&WzGuiMainCanvas::Sim_ChooseAircraft_And_Startpos_Select, this);
    }
}

void WzGuiMainCanvas::Sim_ChooseAircraft_Select(WzGuiDialog *dialog, int result)
{
    // The cast yields null for a dialog of another type, so a cancelled or unexpected dialog
    // changes nothing.
    const auto *const chooser = (result == KXOK ? dynamic_cast<WzGuiChooseAircraft *>(dialog) : nullptr);
    if (chooser != nullptr) {
        Sim_ChooseAircraft_Select(*chooser);
    }
}

// A type the catalogue lacks leaves the airplane's type; the loading and fuel still apply.
void WzGuiMainCanvas::Sim_ChooseAircraft_Select(const WzGuiChooseAircraft &chooser)
{
    WzWorld *const world = World();
    if (world == nullptr) {
        return;
    }
    world->ReplaceAirplane(world->GetPlayerAirplane(), chooser.selectedAirplane.Txt());
    // Looked up after the replacement, so the loading and fuel go to whichever airplane is the
    // player now.
    WzAirplane *const player = world->GetPlayerAirplane();
    if (player != nullptr) {
        player->AutoSendCommand(chooser.selectedWeaponConfig.GetN(), chooser.selectedWeaponConfig.GetArray(), chooser.selectedFuel);
    }
}

void WzGuiMainCanvas::Sim_ChooseAircraft_And_Startpos_Select(WzGuiDialog *dialog, int result)
{
    const auto *const choice = (result == KXOK ? dynamic_cast<WzGuiNewFlightDialogClass *>(dialog) : nullptr);
    if (choice != nullptr) {
        Sim_ChooseAircraft_And_Startpos_Select(choice->info);
    }
}

// The new airplane becomes the player; the one flown before stays in the flight with its
// record, and the flight forgets who its first player was.
void WzGuiMainCanvas::Sim_ChooseAircraft_And_Startpos_Select(const WzNewFlightDialogInfo &info)
{
    WzWorld *const world = World();
    if (world == nullptr) {
        return;
    }
    const WzNewFlightAirplaneData &air = info.playerAirplane;
    KxString text;
    WzSimulation *const sim = world->GetSimulation();
    // Checked before anything is added, so a refusal leaves the flight as it was. Passing this
    // test also means sim is not null for the calls further down.
    if (sim == nullptr || sim->GetFieldServices().CheckStartPositionIsAvailable(0, air.GetStartPos().Txt()) != KXTRUE) {
        text.Printf("Start Position\n [%s]is already used.", air.GetStartPos().Txt());
        RefuseUTF8(*this, L"ERROR!", text.Txt());
        return;
    }
    // The side comes from the dialog's data here, whereas AssembleNewFlight puts its player on
    // side 0.
    if (AddFlightAirplane(*world, air, KXTRUE, air.iff) == nullptr) {
        text.Printf("There is no airplane type named %s.", air.GetTypeName().Txt());
        RefuseUTF8(*this, L"ERROR!", text.Txt());
        return;
    }
    // Done only once the airplane has been added: an unknown type has returned above with the
    // events and the first player untouched.
    sim->GetEvents().DeleteEventByTypeAll(WZSIMEVENT_PLRAIR);
    sim->ClearFirstPlayer();
    // Sim_Fly makes its own checks and saves the flight before take-off. It ignores its menu item,
    // so null will do.
    if (info.flyNow == 1) {
        Sim_Fly(nullptr);
    }
}

// Choose start position.

void WzGuiMainCanvas::Sim_ChooseStartPosition(WzGuiPopUpMenuItem *)
{
    WzWorld *const world = World();
    if (world == nullptr || world->SimulationIsPrepared() != KXTRUE) {
        RefuseWithoutFlight(*this, L"ERROR!");
        return;
    }
    const WzAirplane *const player = world->GetPlayerAirplane();
    // Unlike Sim_ChooseAircraft, this command has no fallback for a flown or absent player
    // airplane; it needs one that is ready.
    if (player == nullptr || world->PlayerPlaneIsReady() != KXTRUE) {
        Refuse(*this, L"ERROR!", L"Select Player Airplane First.");
        return;
    }
    KxString field;
    if (LoadedFieldName(*world, field) != KXOK) {
        Refuse(*this, L"ERROR!", L"Field is not selected.");
        return;
    }
    auto *const chooser = WzGuiDialog::CreateSelfDestructiveDialog<WzGuiChooseField>();
    chooser->Initialize();
    // The loaded field is fixed and its list hidden, so only the start position is left to choose.
    chooser->showFieldList = 0;
    chooser->fixedField = field;
    chooser->Create(world);
    // Opens on the player's present start position; if that name comes back unchanged, the
    // callback accepts it.
    chooser->Select(field.Txt(), player->GetStartPos());
    chooser->ReloadField();
    chooser->ReloadStartPosition();
    chooser->BindCloseModalCallBack(&WzGuiMainCanvas::Sim_ChooseStartPosition_Selected, this);
    AttachModalDialog(chooser);
    SetNeedRedraw(KXTRUE);
}

// The player's own start position settles it there again rather than counting as used. A
// field without start positions gives no choice, and nothing changes.
void WzGuiMainCanvas::Sim_ChooseStartPosition_Selected(WzGuiDialog *dialog, int result)
{
    const auto *const chooser = (result == KXOK ? dynamic_cast<WzGuiChooseField *>(dialog) : nullptr);
    WzWorld *const world = World();
    WzAirplane *const player = (world != nullptr ? world->GetPlayerAirplane() : nullptr);
    if (chooser == nullptr || player == nullptr || chooser->selectedStartPos.Strlen() == 0) {
        return;
    }
    // Points into the dialog's own string, so it can be used only while the dialog exists.
    const char *const startPos = chooser->selectedStartPos.Txt();
    // The name comparison comes first and skips the availability check. A player at A who picks A
    // again is settled at once; one who picks B is settled only if B is free.
    if (strcmp(startPos, player->GetStartPos()) == 0 || world->GetSimulation()->GetFieldServices().CheckStartPositionIsAvailable(0, startPos) == KXTRUE) {
        world->SettleAirplane(player, startPos);
        return;
    }
    KxString text;
    text.Printf("Position %s is Already Used.", startPos);
    // The airplane stays where it was and the chooser is not opened again; another try starts from
    // the menu.
    RefuseUTF8(*this, L"Error", text.Txt());
}
