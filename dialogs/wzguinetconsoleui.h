#ifndef WZ_DIALOGS_WZGUINETCONSOLEUI_H
#define WZ_DIALOGS_WZGUINETCONSOLEUI_H

#include <memory>
#include <string>
#include <vector>

#include "dialogs/wzchoose.h"
#include "dialogs/wzguichooseaircraft.h"
#include "dialogs/wzguichoosefield.h"
#include "net/wzguinetconsoledialog.h"
#include "net/wznetconsoleui.h"

// The windowed side of a network run mode: the side's console dialog over the text console,
// the aircraft chooser (sub-mode 1) and the start-position chooser of the served field
// (sub-mode 2), each drawn alone while it runs, the menus, and the server's list of users to
// dispel, a plain list chooser of 16 lines a page at (32, 32). The dialog's buttons queue
// their commands here for the run mode's TakeButtonCommand. The choosers' OK takes their
// selection into the run mode's choice; their Cancel shows the selection of the last OK
// again. Main thread only.
class WzGuiNetConsoleUi : public WzNetConsoleUi {
public:
    explicit WzGuiNetConsoleUi(SIDE side);
    ~WzGuiNetConsoleUi() override;           // the console dialog off the console
    static WzNetConsoleUi *Make(SIDE side);  // for WzNetConsoleUi::maker

    void MakeConsoleDialog(WzSimulation &sim, WzSocketServer *server, WzNetConfig *cfg) override;
    void DetachConsoleDialog(void) override;
    void FeedConsoleDialog(const WzNetConsoleInput &in) override;
    KXBOOL ChatBoxHasFocus(void) const override;
    WZNET_CONSOLE_COMMAND TakeButtonCommand(void) override;
    KXBOOL ConsoleNeedsRedraw(void) const override;
    void CheckIffButton(int iff) override;
    void SetLockBoxes(KXBOOL serverLocked, KXBOOL joinLocked) override;
    WzGuiDialog *GetDialogOfSubMode(int subMode) override;

    void SetUpChoosers(WzSimulation &sim, const char *fieldName, WzNetChoice &choice) override;
    void BeginChooser(int subMode) override;
    RESULT RunChooser(int subMode, const WzNetConsoleInput &in, WzNetChoice &choice) override;
    void ResetWeaponLoading(WzNetChoice &choice) override;

    void PrintServerMenu(const WzSimulation &sim, const WzNetChoice &choice, KXBOOL serverLocked, KXBOOL joinLocked, int port) override;
    void PrintClientMenu(const WzSimulation &sim, const WzNetChoice &choice) override;

    void OpenUserChooser(const std::vector<std::string> &lines) override;
    RESULT RunUserChooser(const WzNetConsoleInput &in, int &line) override;
    void RemoveUserLine(int line) override;

    enum { userLinesAPage = 16, userChooserX = 32, userChooserY = 32 };

    // What the run mode shows, for scripts and tests.
    WzGuiNetConsoleDialog *GetConsoleDialog(void) const { return console.get(); }
    WzGuiChooseAircraft &GetAircraftChooser(void) { return aircraftChooser; }
    WzGuiChooseField &GetStartPosChooser(void) { return startPosChooser; }
    const WzChoose &GetUserChooser(void) const { return userChooser; }

private:
    WzGuiDialog *ChooserOf(int subMode);  // the set-up chooser of sub-mode 1 or 2, else null
    void CaptureAircraft(WzNetChoice &choice) const;
    void CaptureStartPos(WzNetChoice &choice) const;
    int HighlightedUserLine(void) const;  // the highlighted entry's index in userLines; -1 none
    void FillUserChooser(int cursor);     // userLines as the entries, the cursor kept in range

    const SIDE side;
    WzNetConsoleCommandQueue buttonCommands;         // queued by the console dialog's buttons
    std::unique_ptr<WzGuiNetConsoleDialog> console;  // the side's dialog; null until made
    WzGuiServerDialog *serverConsole = nullptr;      // console as the server's dialog; null on the client
    WzGuiChooseAircraft aircraftChooser;
    WzGuiChooseField startPosChooser;
    KXBOOL aircraftReady = KXFALSE, startPosReady = KXFALSE;  // set up by SetUpChoosers
    WzChoose userChooser;
    std::vector<std::string> userLines;  // the lines on offer, in the run mode's order
};

#endif
