/*
 * Builds the two console dialogs and turns what the user does in them into console commands. A
 * build runs Start first, then adds the items from top to bottom and ends with Finish, and the
 * pointers kept on the way later tell which button was pressed. A press reaches OnButtonClick,
 * which first takes back confirmations that no longer apply, handles the buttons with a local
 * effect and looks the others up in a table of pointers and commands. Queue appends the result for
 * the run mode. Chat text and the Disable Chat box bypass the queue and act at once.
 */
#include "net/wzguinetconsoledialog.h"

#include <string>

#include "app/shared/wztextresource.h"
#include "app/wznetconfig.h"
#include "net/wznetconsolemenu.h"
#include "net/wzsocketserver.h"
#include "platform/wzkeycode.h"
#include "platform/wzwindow.h"
#include "sim/wzinflightmenus.h"
#include "sim/wzsimulation.h"

namespace {

// The ident is for scripts and stays the same in any language, while the label is looked up by key
// and takes the fallback when there is no such text.
WzGuiButton *AddPush(WzGuiDialog &dlg, const char *ident, const char *key, const wchar_t *fallback, KXBOOL newLine)
{
    return dlg.AddTextButton(dlg.MakeIdent(ident), 0, WZGUIBUTTONTYPE_PUSH, WzWTextOf(key, fallback).Txt(), newLine);
}

WzGuiButton *AddCheck(WzGuiDialog &dlg, const char *ident, const char *key, const wchar_t *fallback, KXBOOL newLine)
{
    return dlg.AddTextButton(dlg.MakeIdent(ident), 0, WZGUIBUTTONTYPE_CHECK, WzWTextOf(key, fallback).Txt(), newLine);
}

}  // namespace

// ---- The shared part ---------------------------------------------------------------------

void WzGuiNetConsoleDialog::Start(WzSimulation *sim, WzNetConsoleCommandQueue *queue)
{
    // Must come before the first item is added, since it empties the dialog.
    Initialize();
    this->sim = sim;
    this->queue = queue;
    // No real window is 0 wide, so the next AutoArrangeDialog moves the rebuilt dialog even if the
    // window is as wide as before.
    arrangedWidth = 0;
}

void WzGuiNetConsoleDialog::AddIffButtons(void)
{
    AddStaticText(0, 0, "IFF", KXTRUE);
    const char *const label[4] = {"1", "2", "3", "4"};
    const char *const ident[4] = {"iff1", "iff2", "iff3", "iff4"};
    // The index ties label, ident and command together: i = 2 is the button "3" with ident iff3,
    // and CommonCommand turns the same index into its command.
    for (int i = 0; i < 4; ++i) {
        iff[i] = AddTextButton(MakeIdent(ident[i]), 0, WZGUIBUTTONTYPE_RADIO, label[i], KXFALSE);
    }
    SetRadioButtonGroup(4, iff);
}

void WzGuiNetConsoleDialog::AddSelectAndJoinRow(void)
{
    // List User is not part of this row because the dialogs place it differently: the server's
    // beside Dispel User, the client's on a row of its own.
    selectAir = AddPush(*this, "selectAir", "netconsole/selectair", L"Select Aircraft", KXTRUE);
    selectStp = AddPush(*this, "selectStp", "netconsole/selectstp", L"Select Starting Pos", KXFALSE);
    join = AddPush(*this, "join", "netconsole/join", L"Join", KXFALSE);
    observer = AddPush(*this, "observer", "netconsole/observermode", L"Observer Mode", KXFALSE);
}

void WzGuiNetConsoleDialog::AddKillReportRow(void)
{
    whoKilledMe = AddPush(*this, "whoKilledMe", "netconsole/whokilledme", L"Who killed me?", KXTRUE);
    whomHaveIKilled = AddPush(*this, "whomHaveIKilled", "netconsole/whomhaveikilled", L"Whom have I killed?", KXFALSE);
}

void WzGuiNetConsoleDialog::AddChatItems(void)
{
    AddStaticText(0, 0, WzWTextOf("netconsole/chat", L"Chat").Txt(), KXTRUE);
    chatText = AddTextBox(MakeIdent("chatTxt"), 0, L"", L"", 32, KXFALSE);
    // The limit is kept by the box itself, so SendChatText passes the text on without checking its
    // length.
    chatText->SetLengthLimit(chatLengthLimit);
    send = AddPush(*this, "sendChatMsg", "netconsole/send", L"Send", KXFALSE);
}

void WzGuiNetConsoleDialog::Finish(void)
{
    // Fitting needs all items in place, and it must precede the arrangement, which computes the
    // position from the dialog's width.
    Fit();
    SetTransparency(KXFALSE);
}

void WzGuiNetConsoleDialog::AutoArrangeDialog(void)
{
    int width = 0, height = 0;
    WzGetWindowSize(width, height);
    AutoArrangeDialog(width);
}

void WzGuiNetConsoleDialog::AutoArrangeDialog(int windowWidth)
{
    // Called every frame, this does nothing until the width changes. A window 1024 wide and a
    // dialog 300 wide give x = 724. A change of height alone needs no move, as the dialog sits at
    // y = 0.
    if (windowWidth != arrangedWidth) {
        Move(windowWidth - GetWidth(), 0);
        arrangedWidth = windowWidth;
    }
}

void WzGuiNetConsoleDialog::Queue(WZNET_CONSOLE_COMMAND command)
{
    // Dropping WZNET_CONSOLE_NONE here lets callers pass on a lookup's result unchecked, so a
    // press that stands for no command leaves the queue as it was.
    if (queue != nullptr && command != WZNET_CONSOLE_NONE) {
        queue->push_back(command);
    }
}

// The button must not be null: the first loop compares without a null test, and the iff pointers
// are null until MakeDialog. Both OnButtonClick functions return on null before they get here.
WZNET_CONSOLE_COMMAND WzGuiNetConsoleDialog::CommonCommand(const WzGuiButton *button) const
{
    for (int i = 0; i < 4; ++i) {
        if (button == iff[i]) {
            // Relies on the four IFF commands having consecutive values in button order: the
            // button "3" has i = 2 and gives WZNET_CONSOLE_IFF1 + 2.
            return (WZNET_CONSOLE_COMMAND)(WZNET_CONSOLE_IFF1 + i);
        }
    }
    // Filled on each call because the pointers change whenever the dialog is built; a static table
    // would keep those of the first build.
    const struct {
        const WzGuiButton *button;
        WZNET_CONSOLE_COMMAND command;
    } table[] = {
        {selectAir, WZNET_CONSOLE_SELECTAIR},
        {selectStp, WZNET_CONSOLE_SELECTSTP},
        {join, WZNET_CONSOLE_JOIN},
        {observer, WZNET_CONSOLE_OBSERVERMODE},
        {listUser, WZNET_CONSOLE_LISTUSER},
        {whoKilledMe, WZNET_CONSOLE_WHOKILLEDME},
        {whomHaveIKilled, WZNET_CONSOLE_WHOMHAVEIKILLED},
    };
    for (const auto &row : table) {
        if (button != nullptr && button == row.button) {
            return row.command;
        }
    }
    return WZNET_CONSOLE_NONE;
}

void WzGuiNetConsoleDialog::SendChatText(KXBOOL chatAllowed)
{
    // When chat is not allowed the typed text stays in the box and can be sent later.
    if (chatText == nullptr || chatAllowed != KXTRUE) {
        return;
    }
    KxString text;
    chatText->GetText(text);
    if (text.Strlen() == 0) {
        return;
    }
    if (sim != nullptr) {
        sim->GetInFlightMenus().SendNetChatMessage(text.Txt());
    }
    // Emptied only after the text was handed on, so a second Enter finds an empty box and sends
    // nothing.
    chatText->SetText("");
}

void WzGuiNetConsoleDialog::OnTextBoxSpecialKey(WzGuiTextBox *box, int key)
{
    if (key == WZKEY_ESC) {
        Queue(WZNET_CONSOLE_TERMINATE);
    } else if (key == WZKEY_ENTER && box != nullptr && box == chatText) {
        SendChatText(ChatAllowed());
    }
}

// ---- The server's dialog -----------------------------------------------------------------

void WzGuiServerDialog::MakeDialog(WzSimulation *sim, WzSocketServer *server, WzNetConfig *cfg, WzNetConsoleCommandQueue *queue)
{
    Start(sim, queue);
    this->server = server;
    this->cfg = cfg;

    AddStaticText(0, 0, "IP Address:", KXTRUE);
    address = AddStaticText(MakeIdent("address"), 0, "255.255.255.255", 20, 1, KXFALSE);
    address->SetText(WzNetShownHostAddress(WzNetGetHostAddresses()).c_str());
    AddStaticText(0, 0, "Port:", KXTRUE);
    port = AddStaticText(MakeIdent("port"), 0, "9999", 5, 1, KXFALSE);
    // Without a server the label keeps the text it was made with, 9999.
    if (server != nullptr) {
        port->SetText(std::to_string(server->GetPort()).c_str());
    }
    AddIffButtons();

    disableChat = AddCheck(*this, "disableChat", "netconsole/disablechat", L"Disable Chat", KXTRUE);
    lockServer = AddCheck(*this, "lockServer", "netconsole/lockserver", L"Lock Server", KXFALSE);
    joinLock = AddCheck(*this, "joinLock", "netconsole/joinlock", L"Join Lock", KXFALSE);

    AddSelectAndJoinRow();
    dispelUser = AddPush(*this, "dispelUser", "netconsole/dispeluser", L"Dispel User", KXTRUE);
    listUser = AddPush(*this, "listUser", "netconsole/listuser", L"List User", KXFALSE);
    AddKillReportRow();
    enduranceJet = AddPush(*this, "enduranceJet", "netconsole/eudnrance_jet", L"Start Enducrance Mode (Jet)", KXTRUE);
    enduranceWw2 = AddPush(*this, "enduranceWw2", "netconsole/endurance_ww2", L"Start Enducrance Mode (Ww2)", KXFALSE);
    intercept = AddPush(*this, "intercept", "netconsole/intercept", L"Start Intercept Mission", KXTRUE);
    closeAirSupport = AddPush(*this, "closeAirSupport", "netconsole/closeairsupport", L"Start Close Air Support", KXFALSE);

    AddStaticText(0, 0, "", 16, 2, KXTRUE);
    endServer = AddPush(*this, "endServer", "netconsole/endserver", L"End Server", KXTRUE);
    confirmEndServer = AddPush(*this, "confirmEndServer", "netconsole/confirmendserver", L"Confirm End Server", KXFALSE);
    // Starts disabled, so End Server has to be pressed first.
    confirmEndServer->Disable();
    reviveGround = AddPush(*this, "reviveGround", "netconsole/reviveground", L"Revive Ground", KXTRUE);
    confirmReviveGround = AddPush(*this, "confirmReviveGround", "netconsole/confirmreviveground", L"Confirm Revive Ground", KXFALSE);
    confirmReviveGround->Disable();

    AddChatItems();
    Finish();
}

KXBOOL WzGuiServerDialog::ChatAllowed(void) const
{
    // Reads the check box rather than the settings, so it also works with null settings. Before
    // MakeDialog there is no box and chat counts as allowed.
    return disableChat != nullptr && disableChat->GetCheck() == KXTRUE ? KXFALSE : KXTRUE;
}

// Looks among the server-only buttons first and leaves the rest to CommonCommand. Buttons that
// OnButtonClick handles itself, such as End Server and Revive Ground, have no row here.
WZNET_CONSOLE_COMMAND WzGuiServerDialog::ServerCommand(const WzGuiButton *button) const
{
    const struct {
        const WzGuiButton *button;
        WZNET_CONSOLE_COMMAND command;
    } table[] = {
        {dispelUser, WZNET_CONSOLE_DISPELUSER},           {intercept, WZNET_CONSOLE_INTERCEPT},
        {enduranceJet, WZNET_CONSOLE_ENDURANCE_JET},      {enduranceWw2, WZNET_CONSOLE_ENDURANCE_WW2},
        {closeAirSupport, WZNET_CONSOLE_CLOSEAIRSUPPORT}, {confirmEndServer, WZNET_CONSOLE_CONFIRMTERMINATE},
        {lockServer, WZNET_CONSOLE_LOCKSERVER},           {joinLock, WZNET_CONSOLE_JOINLOCK},
    };
    for (const auto &row : table) {
        if (button != nullptr && button == row.button) {
            return row.command;
        }
    }
    return CommonCommand(button);
}

void WzGuiServerDialog::OnButtonClick(WzGuiButton *button)
{
    // A null confirmEndServer means the dialog was not built yet. The one test also covers
    // confirmReviveGround, which the same MakeDialog creates.
    if (button == nullptr || confirmEndServer == nullptr) {
        return;
    }
    // Runs before the press is handled. End Server followed by Join disables the confirm button
    // again, and End Server also takes back a pending Revive Ground.
    if (button != endServer && button != confirmEndServer) {
        confirmEndServer->Disable();
    }
    if (button != reviveGround && button != confirmReviveGround) {
        confirmReviveGround->Disable();
    }
    if (button == send) {
        SendChatText(ChatAllowed());
    } else if (button == disableChat) {
        if (cfg != nullptr) {
            cfg->disableChat = disableChat->GetCheck();
        }
    } else if (button == endServer) {
        confirmEndServer->Enable();
    } else if (button == reviveGround) {
        confirmReviveGround->Enable();
    } else if (button == confirmReviveGround) {
        Queue(WZNET_CONSOLE_REVIVEGROUND);
        // Disables itself so that each revival needs a new press of Revive Ground.
        confirmReviveGround->Disable();
    } else {
        Queue(ServerCommand(button));
    }
}

// ---- The client's dialog -----------------------------------------------------------------

void WzGuiClientDialog::MakeDialog(WzSimulation *sim, WzNetConsoleCommandQueue *queue)
{
    Start(sim, queue);
    AddIffButtons();
    AddSelectAndJoinRow();
    listUser = AddPush(*this, "listUser", "netconsole/listuser", L"List User", KXTRUE);
    AddKillReportRow();
    // Empty rows that set Log Out apart from the command buttons above.
    for (int i = 0; i < 3; ++i) {
        AddStaticText(0, 0, "", 20, 1, KXTRUE);
    }
    logOut = AddPush(*this, "logOut", "netconsole/logout", L"Log Out", KXTRUE);
    confirmLogOut = AddPush(*this, "confirmLogOut", "netconsole/confirmlogout", L"Confirm Log Out", KXFALSE);
    confirmLogOut->Disable();
    AddChatItems();
    Finish();
}

void WzGuiClientDialog::OnButtonClick(WzGuiButton *button)
{
    // Null until MakeDialog has run, and used without a further test below.
    if (button == nullptr || confirmLogOut == nullptr) {
        return;
    }
    if (button != logOut && button != confirmLogOut) {
        confirmLogOut->Disable();
    }
    if (button == send) {
        // The client has no box to disable chat, so the button passes KXTRUE, the same answer the
        // base ChatAllowed gives for Enter.
        SendChatText(KXTRUE);
    } else if (button == logOut) {
        confirmLogOut->Enable();
    } else if (button == confirmLogOut) {
        // The same command as the server's Confirm End Server; Log Out itself queues nothing.
        Queue(WZNET_CONSOLE_CONFIRMTERMINATE);
    } else {
        Queue(CommonCommand(button));
    }
}
