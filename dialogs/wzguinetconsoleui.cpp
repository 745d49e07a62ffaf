/*
 * Runs the user interface of the network console for one side, client or server: the console
 * dialog attached to wzConsole, the airplane and start-position choosers, and the list of users.
 * The caller passes input frame by frame; console buttons put commands in a queue, which
 * TakeButtonCommand empties one at a time. SetUpChoosers prepares the choosers, BeginChooser
 * clears old clicks, and RunChooser is then called until it returns something other than
 * RESULT_OPEN. Sub mode 0 is the console dialog, 1 the airplane chooser and 2 the start-position
 * chooser. Accepted choices go into the caller's WzNetChoice.
 */
#include "dialogs/wzguinetconsoleui.h"

#include <algorithm>

#include "app/wzconsole.h"
#include "base/kxcolor.h"
#include "net/wznetconsolemenu.h"
#include "platform/wzkeycode.h"
#include "platform/wzwindow.h"
#include "render/wzopengl.h"
#include "sim/wzflightusercontrol.h"
#include "sim/wzsimulation.h"

namespace {

// One frame's picture of a chooser that runs alone in the window; nothing without a window.
template <class DrawFunc>
void DrawAlone(const KxColor &background, DrawFunc draw)
{
    if (WzCheckWindowOpen() != 1) {
        return;
    }
    WzClearScreenAndZBuffer(background);
    WzSet2DDrawing();
    draw();
    WzSwapBuffers();
}

// The mouse state goes in on every call, also with no button down, so that the dialog can notice a
// release. A key or character of 0 means none and is not passed on.
void FeedDialog(WzGuiDialog &dlg, const WzNetConsoleInput &in)
{
    dlg.SetMouseState(in.lb != 0 ? KXTRUE : KXFALSE, in.mb != 0 ? KXTRUE : KXFALSE, in.rb != 0 ? KXTRUE : KXFALSE, in.mx, in.my);
    if (in.key != 0) {
        dlg.KeyIn(in.key, in.shift != 0 ? KXTRUE : KXFALSE, in.ctrl != 0 ? KXTRUE : KXFALSE, in.alt != 0 ? KXTRUE : KXFALSE);
    }
    if (in.ch != 0) {
        dlg.CharIn(in.ch);
    }
}

}  // namespace

WzGuiNetConsoleUi::WzGuiNetConsoleUi(SIDE side) : side(side), userChooser(userLinesAPage) {}

// wzConsole holds a plain pointer to the dialog, so it has to let go before the dialog is
// destroyed with this object.
WzGuiNetConsoleUi::~WzGuiNetConsoleUi()
{
    DetachConsoleDialog();
}

// The object comes from new and is not kept here, so the caller has to delete it.
WzNetConsoleUi *WzGuiNetConsoleUi::Make(SIDE side)
{
    return new WzGuiNetConsoleUi(side);
}

// ---- The console dialog ------------------------------------------------------------------

void WzGuiNetConsoleUi::MakeConsoleDialog(WzSimulation &sim, WzSocketServer *server, WzNetConfig *cfg)
{
    DetachConsoleDialog();
    // Commands still waiting came from the old dialog and must not act on the new session.
    buttonCommands.clear();
    serverConsole = nullptr;
    if (side == SIDE_SERVER) {
        auto dlg = std::make_unique<WzGuiServerDialog>();
        dlg->MakeDialog(&sim, server, cfg, &buttonCommands);
        // A second, non-owning pointer for the items only the server's dialog has. It is taken
        // before the move, which leaves dlg empty, and stays null on the client.
        serverConsole = dlg.get();
        console = std::move(dlg);
    } else {
        auto dlg = std::make_unique<WzGuiClientDialog>();
        dlg->MakeDialog(&sim, &buttonCommands);
        console = std::move(dlg);
    }
    console->AutoArrangeDialog();
    wzConsole.SetDialog(console.get());
}

// Clears the pointer only while it still refers to this dialog, so a dialog set by someone else
// stays attached.
void WzGuiNetConsoleUi::DetachConsoleDialog(void)
{
    if (console != nullptr && wzConsole.GetDialog() == console.get()) {
        wzConsole.SetDialog(nullptr);
    }
}

void WzGuiNetConsoleUi::FeedConsoleDialog(const WzNetConsoleInput &in)
{
    if (console == nullptr) {
        return;
    }
    // Arranged again on each call, before the mouse position is handed to the dialog.
    console->AutoArrangeDialog();
    FeedDialog(*console, in);
}

KXBOOL WzGuiNetConsoleUi::ChatBoxHasFocus(void) const
{
    // The test of chatText matters: without it, a missing box and no focus would both be null and
    // compare as equal.
    return console != nullptr && console->chatText != nullptr && console->GetFocus() == console->chatText ? KXTRUE : KXFALSE;
}

// Hands out the oldest command first, one per call, and WZNET_CONSOLE_NONE once the queue is
// empty.
WZNET_CONSOLE_COMMAND WzGuiNetConsoleUi::TakeButtonCommand(void)
{
    if (buttonCommands.empty()) {
        return WZNET_CONSOLE_NONE;
    }
    const WZNET_CONSOLE_COMMAND command = buttonCommands.front();
    buttonCommands.pop_front();
    return command;
}

KXBOOL WzGuiNetConsoleUi::ConsoleNeedsRedraw(void) const
{
    return console != nullptr ? console->NeedRedraw() : KXFALSE;
}

// Makes the four buttons act as one group: iff 2 checks iff[2] and clears the others. A value
// outside 0 to 3 clears them all.
void WzGuiNetConsoleUi::CheckIffButton(int iff)
{
    if (console == nullptr) {
        return;
    }
    for (int i = 0; i < 4; ++i) {
        if (console->iff[i] != nullptr) {
            console->iff[i]->SetCheck(i == iff ? KXTRUE : KXFALSE);
        }
    }
    console->SetNeedRedraw(KXTRUE);
}

// Does nothing on the client, where serverConsole is null. It only shows the two states; it does
// not change them.
void WzGuiNetConsoleUi::SetLockBoxes(KXBOOL serverLocked, KXBOOL joinLocked)
{
    if (serverConsole == nullptr || serverConsole->lockServer == nullptr || serverConsole->joinLock == nullptr) {
        return;
    }
    serverConsole->lockServer->SetCheck(serverLocked);
    serverConsole->joinLock->SetCheck(joinLocked);
    serverConsole->SetNeedRedraw(KXTRUE);
}

// The result can be null: before the console dialog is made, for a chooser that is not ready, or
// for an unknown sub mode.
WzGuiDialog *WzGuiNetConsoleUi::GetDialogOfSubMode(int subMode)
{
    return subMode == 0 ? console.get() : ChooserOf(subMode);
}

// ---- The choosers ------------------------------------------------------------------------

WzGuiDialog *WzGuiNetConsoleUi::ChooserOf(int subMode)
{
    if (subMode == 1 && aircraftReady == KXTRUE) {
        return &aircraftChooser;
    }
    if (subMode == 2 && startPosReady == KXTRUE) {
        return &startPosChooser;
    }
    return nullptr;
}

// Prepares both choosers from the current choice and may correct that choice to what they offer.
// Without a world it returns at once and leaves the ready flags as they were.
void WzGuiNetConsoleUi::SetUpChoosers(WzSimulation &sim, const char *fieldName, WzNetChoice &choice)
{
    WzWorld *world = sim.GetWorldPtr();
    if (world == nullptr) {
        return;
    }
    aircraftChooser.Initialize();
    // An empty list of types means no restriction, not that no airplane is allowed.
    aircraftChooser.limitToAllowedAirplane = choice.onlyTypes.empty() ? 0 : 1;
    aircraftChooser.allowedAirplane.Initialize();
    for (const std::string &type : choice.onlyTypes) {
        const char *word[] = {type.c_str()};
        aircraftChooser.allowedAirplane.AddKeyWord(1, word);
    }
    // The restrictions are set after Initialize and before Create, so they are in place when the
    // chooser is built.
    aircraftChooser.SetWeaponLimit(choice.guidedMissiles, choice.guidedMissiles, choice.unguidedWeapons, choice.unguidedWeapons);
    aircraftReady = aircraftChooser.Create(world, WzGuiChooseAircraftOption(), 1) == KXOK ? KXTRUE : KXFALSE;
    if (aircraftReady == KXTRUE) {
        if (aircraftChooser.fuelBox != nullptr) {
            aircraftChooser.fuelBox->SetNumber(choice.join.fuelPercent);
        }
        aircraftChooser.SetDefault(choice.join.airplane.c_str());
        // Copies the chooser's selection back so that the choice and the chooser name the same
        // airplane. An empty selection leaves the choice as it was.
        if (aircraftChooser.selectedAirplane.Strlen() > 0) {
            choice.join.airplane = aircraftChooser.selectedAirplane.Txt();
        }
    }

    const char *field = fieldName != nullptr ? fieldName : "";
    startPosChooser.Initialize();
    startPosChooser.showFieldList = 0;
    startPosChooser.showStartPosList = 1;
    // The field is fixed by the caller, so only its start positions are offered.
    startPosChooser.fixedField.Set(field);
    startPosChooser.Create(world);
    startPosChooser.Select(field, choice.join.startPos.c_str());
    startPosChooser.CaptureSelection();
    startPosChooser.ReloadField();
    startPosChooser.ReloadStartPosition();
    // Without a field name there are no positions to choose from, and sub mode 2 stays
    // unavailable.
    startPosReady = field[0] != 0 ? KXTRUE : KXFALSE;
    // A choice the field does not offer becomes the listed one; no choice yet stays none.
    if (!choice.join.startPos.empty() && startPosChooser.selectedStartPos.Strlen() > 0) {
        choice.join.startPos = startPosChooser.selectedStartPos.Txt();
    }
}

// To be called once before a run of RunChooser. It goes back to the last captured selection and
// forgets the mouse buttons, so that the press which opened the chooser is not taken for one
// inside it.
void WzGuiNetConsoleUi::BeginChooser(int subMode)
{
    WzGuiDialog *dlg = ChooserOf(subMode);
    if (dlg == nullptr) {
        return;
    }
    if (subMode == 1) {
        aircraftChooser.ResetSelection();
    } else {
        startPosChooser.ResetSelection();
    }
    dlg->ForgetPreviousMouseButtonState();
    dlg->GetClickedItem();  // a click left from an earlier run does not end this one
}

// Runs one frame: draws, feeds the input, then looks for a click on OK or Cancel. The picture
// shows the state before this frame's input. RESULT_OPEN asks for another call, and only OK
// changes choice.
WzNetConsoleUi::RESULT WzGuiNetConsoleUi::RunChooser(int subMode, const WzNetConsoleInput &in, WzNetChoice &choice)
{
    WzGuiDialog *dlg = ChooserOf(subMode);
    if (dlg == nullptr) {
        return RESULT_CANCEL;
    }
    DrawAlone(subMode == 1 ? KxGrayScale(0.25) : KxBlack(), [dlg]() { dlg->Show(nullptr); });
    FeedDialog(*dlg, in);
    const WzGuiDialogItem *clicked = dlg->GetClickedItem();
    const bool aircraft = subMode == 1;
    const WzGuiButton *ok = aircraft ? aircraftChooser.okBtn : startPosChooser.okBtn;
    const WzGuiButton *cancel = aircraft ? aircraftChooser.cancelBtn : startPosChooser.cancelBtn;
    // The null test keeps a frame without a click from matching a button pointer that is itself
    // null.
    if (clicked != nullptr && clicked == ok) {
        if (aircraft) {
            CaptureAircraft(choice);
        } else {
            CaptureStartPos(choice);
        }
        return RESULT_OK;
    }
    if (clicked != nullptr && clicked == cancel) {
        if (aircraft) {
            // Drops what was highlighted, so the next opening starts from the earlier selection.
            aircraftChooser.ResetSelection();
        } else {
            startPosChooser.ResetSelection();
        }
        return RESULT_CANCEL;
    }
    return RESULT_OPEN;
}

// Copies airplane, fuel, smoke and weapons together, or nothing when no airplane is selected, so
// that a loading is not paired with another airplane.
void WzGuiNetConsoleUi::CaptureAircraft(WzNetChoice &choice) const
{
    const WzGuiChooseAircraft &dlg = aircraftChooser;
    if (dlg.selectedAirplane.Strlen() == 0) {
        return;
    }
    choice.join.airplane = dlg.selectedAirplane.Txt();
    choice.join.fuelPercent = dlg.selectedFuel;
    choice.join.smokeOil = dlg.SmokeLoaded() == KXTRUE;
    // Copies GetN() elements from the start of the array and replaces the old loading completely;
    // with none, it becomes empty.
    choice.weaponConfig.assign(dlg.selectedWeaponConfig.GetArray(), dlg.selectedWeaponConfig.GetArray() + dlg.selectedWeaponConfig.GetN());
}

void WzGuiNetConsoleUi::CaptureStartPos(WzNetChoice &choice) const
{
    if (startPosChooser.selectedStartPos.Strlen() > 0) {
        choice.join.startPos = startPosChooser.selectedStartPos.Txt();
    }
}

// Replaces the loading after the weapon permissions have changed. The order matters: new limits
// first, then the default loading built under them, then its capture, from which CaptureAircraft
// fills choice.
void WzGuiNetConsoleUi::ResetWeaponLoading(WzNetChoice &choice)
{
    if (aircraftReady != KXTRUE) {
        return;
    }
    aircraftChooser.SetWeaponLimit(choice.guidedMissiles, choice.guidedMissiles, choice.unguidedWeapons, choice.unguidedWeapons);
    aircraftChooser.ResetSelection();  // the chosen airplane highlighted, its loading to be replaced
    aircraftChooser.ResetOrdinance();
    aircraftChooser.CaptureSelection();
    CaptureAircraft(choice);
}

// ---- Menus -------------------------------------------------------------------------------

void WzGuiNetConsoleUi::PrintServerMenu(const WzSimulation &sim, const WzNetChoice &choice, KXBOOL serverLocked, KXBOOL joinLocked, int port)
{
    WzPrintServerMenu(sim.GetUserControl().GetControlAssignment(), choice.join.airplane.c_str(), choice.join.startPos.c_str(), choice.join.iff, serverLocked,
                      joinLocked, port);
}

void WzGuiNetConsoleUi::PrintClientMenu(const WzSimulation &sim, const WzNetChoice &choice)
{
    WzPrintClientMenu(sim.GetUserControl().GetControlAssignment(), choice.join.airplane.c_str(), choice.join.startPos.c_str(), choice.join.iff);
}

// ---- The server's list of users to dispel ------------------------------------------------

void WzGuiNetConsoleUi::OpenUserChooser(const std::vector<std::string> &lines)
{
    userLines = lines;
    userChooser.searchMode = 0;
    userChooser.SetCanCancel(KXTRUE);
    FillUserChooser(0);
}

void WzGuiNetConsoleUi::FillUserChooser(int cursor)
{
    userChooser.Clear();
    for (const std::string &line : userLines) {
        userChooser.AddChoice(line.c_str());
    }
    // Limits the cursor to the remaining lines: with two left, a cursor of 2 becomes 1. The empty
    // list is handled apart, since std::clamp needs an upper limit not below the lower one.
    userChooser.cursor = userLines.empty() ? 0 : std::clamp(cursor, 0, (int)userLines.size() - 1);
}

// Turns the highlighted entry into a position in userLines, or -1 when there is none. The validity
// test comes first because cursor is used as an index below.
int WzGuiNetConsoleUi::HighlightedUserLine(void) const
{
    if (userChooser.IsChoiceValid() != 1) {
        return -1;
    }
    // A search shows a part of the lines: the entry is found by its place in the store,
    // which holds every line in the order given.
    const char *shown = userChooser.choice[(size_t)userChooser.cursor];
    for (size_t i = 0; i < userChooser.choiceStore.size() && i < userLines.size(); ++i) {
        // Compares the pointers and not the texts, so two users with identical lines are still
        // told apart.
        if (userChooser.choiceStore[i].Txt() == shown) {
            return (int)i;
        }
    }
    return -1;
}

// Runs one frame of the list. RESULT_OK can come with line -1 when nothing is highlighted, so the
// caller has to check it.
WzNetConsoleUi::RESULT WzGuiNetConsoleUi::RunUserChooser(const WzNetConsoleInput &in, int &line)
{
    line = -1;
    DrawAlone(KxGrayScale(0.25), [this]() { userChooser.Draw(userChooserX, userChooserY); });
    const KXBOOL lb = in.lb != 0 ? KXTRUE : KXFALSE, mb = in.mb != 0 ? KXTRUE : KXFALSE, rb = in.rb != 0 ? KXTRUE : KXFALSE;
    // Keys are offered to the list only when the mouse did nothing. A key the list uses itself
    // ends the frame here, so it does not also count as Esc, Enter or Space below.
    if (userChooser.ProcessMouse(userChooserX, userChooserY, lb, mb, rb, in.mx, in.my) == 0 && userChooser.KeyIn(in.key, in.ch) == 1) {
        return RESULT_OPEN;
    }
    if (userChooser.GetCancelButtonClicked() == 1 || in.key == WZKEY_ESC) {
        return RESULT_CANCEL;
    }
    if (userChooser.GetOkButtonClicked() == 1 || in.key == WZKEY_ENTER || in.key == WZKEY_SPACE) {
        line = HighlightedUserLine();
        return RESULT_OK;
    }
    return RESULT_OPEN;
}

void WzGuiNetConsoleUi::RemoveUserLine(int line)
{
    if (line < 0 || line >= (int)userLines.size()) {
        return;
    }
    userLines.erase(userLines.begin() + line);
    // The cursor is passed by value, so its place is kept although FillUserChooser clears the list
    // first.
    FillUserChooser(userChooser.cursor);
}
