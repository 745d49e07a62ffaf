#ifndef WZ_NET_WZGUINETCONSOLEDIALOG_H
#define WZ_NET_WZGUINETCONSOLEDIALOG_H

#include <deque>

#include "gui/wzguidialog.h"
#include "net/wznetconsolecommand.h"

class WzNetConfig;
class WzSimulation;
class WzSocketServer;

// The console commands that keys and the console dialogs queue for the stand-by state of a
// network run mode, which takes one from the front each frame.
typedef std::deque<WZNET_CONSOLE_COMMAND> WzNetConsoleCommandQueue;

// The console dialogs of the network run modes, at the window's top right corner over the
// text console while the mode stands by: buttons for what can also be typed on the console.
// They act almost only by appending commands to the run mode's queue; chat goes out from
// their own text box ("chatTxt", at most 140 characters) through the simulation. A press of
// End Server, Revive Ground or Log Out enables its confirm button, and any other press
// disables it again, so a confirmation must be the very next press. ESC typed in a text box
// queues WZNET_CONSOLE_TERMINATE. Every item has an ident for scripts (listed below). The run
// mode owns its dialog, and the simulation, server, settings and queue outlive it.
// Main thread only.
//
// Idents shared by both: iff1 to iff4, selectAir, selectStp, join, observer, listUser,
// whoKilledMe, whomHaveIKilled, chatTxt, sendChatMsg.

// The shared part: the common buttons, the chat box, the queue and the arrangement.
class WzGuiNetConsoleDialog : public WzGuiDialog {
public:
    enum { chatLengthLimit = 140 };

    // Places the dialog at the window's top right corner when the window's width is not the
    // one it was last arranged for; the run modes call it after MakeDialog and every frame.
    void AutoArrangeDialog(void);
    void AutoArrangeDialog(int windowWidth);  // the same for a window of that width

    void OnTextBoxSpecialKey(WzGuiTextBox *box, int key) override;

    // Items, null until MakeDialog
    WzGuiButton *iff[4] = {};  // "1" to "4", one radio group
    WzGuiButton *selectAir = nullptr, *selectStp = nullptr, *join = nullptr, *observer = nullptr;
    WzGuiButton *listUser = nullptr, *whoKilledMe = nullptr, *whomHaveIKilled = nullptr;
    WzGuiTextBox *chatText = nullptr;
    WzGuiButton *send = nullptr;

protected:
    void Start(WzSimulation *sim, WzNetConsoleCommandQueue *queue);  // emptied, for the items that follow
    void AddIffButtons(void);
    void AddSelectAndJoinRow(void);  // Select Aircraft, Select Starting Pos, Join, Observer Mode
    void AddKillReportRow(void);     // Who killed me?, Whom have I killed?
    void AddChatItems(void);
    void Finish(void);  // fitted, opaque, not yet arranged
    void Queue(WZNET_CONSOLE_COMMAND command);
    // The command of a common button, WZNET_CONSOLE_NONE for another item.
    WZNET_CONSOLE_COMMAND CommonCommand(const WzGuiButton *button) const;
    // Sends the chat box's text when it is not empty and chat is allowed, then empties the box.
    void SendChatText(KXBOOL chatAllowed);

private:
    virtual KXBOOL ChatAllowed(void) const { return KXTRUE; }

    WzSimulation *sim = nullptr;                // not owned
    WzNetConsoleCommandQueue *queue = nullptr;  // not owned
    int arrangedWidth = 0;                      // the window width last arranged for; 0 after MakeDialog
};

// The server's console dialog. Its own idents: address, port, disableChat, lockServer,
// joinLock, dispelUser, enduranceJet, enduranceWw2, intercept, closeAirSupport, endServer,
// confirmEndServer, reviveGround, confirmReviveGround. Disable Chat starts unchecked
// whatever the settings hold and sets their DISABLCHAT; Lock Server and Join Lock queue the
// commands of the keys C and K, so the run mode, which keeps both flags for its menu and the
// server, toggles them as for the keys and checks the boxes as the flags are.
class WzGuiServerDialog : public WzGuiNetConsoleDialog {
public:
    // Built for the server (its port shown) with the host's first address, or
    // "255.255.255.255" when the host's name does not resolve. The settings are those the
    // server was made with.
    void MakeDialog(WzSimulation *sim, WzSocketServer *server, WzNetConfig *cfg, WzNetConsoleCommandQueue *queue);
    void OnButtonClick(WzGuiButton *button) override;

    WzGuiStatic *address = nullptr, *port = nullptr;
    WzGuiButton *disableChat = nullptr, *lockServer = nullptr, *joinLock = nullptr;
    WzGuiButton *dispelUser = nullptr, *enduranceJet = nullptr, *enduranceWw2 = nullptr, *intercept = nullptr, *closeAirSupport = nullptr;
    WzGuiButton *endServer = nullptr, *confirmEndServer = nullptr, *reviveGround = nullptr, *confirmReviveGround = nullptr;

private:
    KXBOOL ChatAllowed(void) const override;
    WZNET_CONSOLE_COMMAND ServerCommand(const WzGuiButton *button) const;  // the command a server-only button queues

    WzSocketServer *server = nullptr;  // not owned
    WzNetConfig *cfg = nullptr;        // not owned
};

// The client's console dialog. Its own idents: logOut, confirmLogOut.
class WzGuiClientDialog : public WzGuiNetConsoleDialog {
public:
    void MakeDialog(WzSimulation *sim, WzNetConsoleCommandQueue *queue);
    void OnButtonClick(WzGuiButton *button) override;

    WzGuiButton *logOut = nullptr, *confirmLogOut = nullptr;
};

#endif
