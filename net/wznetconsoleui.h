#ifndef WZ_NET_WZNETCONSOLEUI_H
#define WZ_NET_WZNETCONSOLEUI_H

#include <string>
#include <vector>

#include "base/kxdefs.h"
#include "base/kxmaker.h"
#include "net/wznetconsolecommand.h"
#include "net/wznetpayload.h"

class WzGuiDialog;
class WzNetConfig;
class WzSimulation;
class WzSocketServer;

// What the user of a network run mode has chosen for the next join: the request's airplane,
// start position, side, fuel and smoke, and the weapons the airplane chooser may load.
struct WzNetChoice {
    WzNetChoice() { join.fuelPercent = 75; }  // the aircraft chooser's default fuel
    WzNetJoinRequest join;                    // iff, airplane, startPos, fuelPercent, smokeOil
    KXBOOL guidedMissiles = KXTRUE;           // the chooser may load air-to-air and air-to-ground missiles
    KXBOOL unguidedWeapons = KXTRUE;          // and guns, bombs and rockets
    std::vector<std::string> onlyTypes;       // client: the airplane types the server offers; empty: every type
    // The airplane chooser's loading: (code, value) pairs as WzAirplane::AutoSendCommand takes
    // them, smoke colours as codes 8 (every generator) and 32 to 39; empty: the type's own.
    std::vector<int> weaponConfig;
};

// One frame's input of a network console: the oldest key and typed character and the mouse.
struct WzNetConsoleInput {
    int key = 0;  // WZKEY_ code, 0 none
    int ch = 0;   // typed character, 0 none
    int shift = 0, ctrl = 0, alt = 0;
    int lb = 0, mb = 0, rb = 0, mx = 0, my = 0;
};

// The windowed side of a network run mode beside its text console: the console dialog, the
// airplane and start-position choosers, the menus and the server's list of users to dispel.
// net/ declares it, dialogs/ implements it and the program registers the maker at start-up.
// A run mode made without the maker (tests, benchmarks) goes on without it: the choice stays
// as the settings and the server's lists give it, a chooser's sub-mode ends in the frame it
// began, no menu is printed and the dispel list closes at once. Main thread only.
class WzNetConsoleUi {
public:
    enum SIDE { SIDE_SERVER = 0, SIDE_CLIENT = 1 };
    enum RESULT { RESULT_OPEN = 0, RESULT_OK = 1, RESULT_CANCEL = 2 };  // of a chooser's frame

    virtual ~WzNetConsoleUi();

    // The console dialog.
    // Built for the flight and attached to the console; the server's dialog shows the server's
    // port and writes the settings' DISABLCHAT (both null on the client).
    virtual void MakeConsoleDialog(WzSimulation &sim, WzSocketServer *server, WzNetConfig *cfg) = 0;
    virtual void DetachConsoleDialog(void) = 0;                       // off the console; kept
    virtual void FeedConsoleDialog(const WzNetConsoleInput &in) = 0;  // placed at the window's top right, then the input
    virtual KXBOOL ChatBoxHasFocus(void) const = 0;                   // keys go to the dialog, not to the command keys
    virtual WZNET_CONSOLE_COMMAND TakeButtonCommand(void) = 0;        // the oldest button's command; NONE
    virtual KXBOOL ConsoleNeedsRedraw(void) const = 0;
    virtual void CheckIffButton(int iff) = 0;                               // that IFF's button checked, the other three not
    virtual void SetLockBoxes(KXBOOL serverLocked, KXBOOL joinLocked) = 0;  // the server's two check boxes
    virtual WzGuiDialog *GetDialogOfSubMode(int subMode) = 0;               // 0 the console dialog, 1 and 2 the choosers; else null

    // The choosers: sub-mode 1 the airplane, 2 the start position.
    virtual void SetUpChoosers(WzSimulation &sim, const char *fieldName, WzNetChoice &choice) = 0;  // lists filled, the choice's names selected
    virtual void BeginChooser(int subMode) = 0;                                                     // the remembered selection shown again
    // One frame of the chooser: drawn, given the input; OK captures its selection into the
    // choice, Cancel returns to the remembered one.
    virtual RESULT RunChooser(int subMode, const WzNetConsoleInput &in, WzNetChoice &choice) = 0;
    virtual void ResetWeaponLoading(WzNetChoice &choice) = 0;  // the airplane's default loading within the choice's permissions

    // Menus on the console.
    virtual void PrintServerMenu(const WzSimulation &sim, const WzNetChoice &choice, KXBOOL serverLocked, KXBOOL joinLocked, int port) = 0;
    virtual void PrintClientMenu(const WzSimulation &sim, const WzNetChoice &choice) = 0;

    // The server's list of users to dispel (16 lines a page, drawn at 32, 32).
    virtual void OpenUserChooser(const std::vector<std::string> &lines) = 0;
    // One frame: OK with the highlighted line's index (or -1 for none), Cancel, or still open.
    virtual RESULT RunUserChooser(const WzNetConsoleInput &in, int &line) = 0;
    virtual void RemoveUserLine(int line) = 0;

    static KxMaker<WzNetConsoleUi, SIDE> maker;  // null without a registered maker
};

#endif
