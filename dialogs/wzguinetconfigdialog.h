#ifndef WZ_DIALOGS_WZGUINETCONFIGDIALOG_H
#define WZ_DIALOGS_WZGUINETCONFIGDIALOG_H

#include "app/wznetconfig.h"
#include "gui/wzguidialog.h"

class WzWorld;

// The modal dialog of network play's settings (network.cfg) and of the blocked client
// addresses (ipblock.txt), on five tab pages: General, Client, Server1, Server2, Server3.
// The menu makes it (MakeDialog), fills it from the loaded settings (InitializeDialog) and
// from the blocked-address file (MakeBlockedIpList) and attaches it. OK writes a copy of the
// loaded settings with every shown item's value, so the settings the dialog does not show
// (SERVERWAIT, SAMEVERSIN) keep theirs, then the blocked-address list; when either file
// cannot be written a message box names it and the dialog stays open. Cancel closes without
// writing. Set Default shows the defaults; the blocked addresses stay. Choosing another
// default field lists its start positions in both start-position lists. Main thread only.
//
// Idents: ok, cancel, setDefault, and the items after their settings: portNumber,
// defaultUser, saveChatLog, defaultHost, cliStartPos, cliIff, cliRecord, cliFreeMem,
// svrDefField, svrStartPos, configIntercept, svrRecord, svrFreeMem, disableChat,
// logOnTimeOut, maxConnection, resetServer, stopServer, welcomeMessage, svrIff, groundFire,
// useMissile, useUnguidedWeapon, noRadarGunSight, noThirdAirplaneView, notifyJoinLeave,
// showUserName, midAirCollision, blackOut, landAnywhere, minRadarAltitude, blockedIpList,
// deleteBlockedIp, newBlockedIp, addBlockedIp.
class WzGuiNetConfigDialog : public WzGuiDialog {
public:
    void MakeDialog(void);
    void InitializeDialog(const WzWorld *world, const WzNetConfig &cfg);  // remembers both; every item from cfg
    void MakeBlockedIpList(void);                                         // the list from the blocked-address file
    void RetrieveConfig(WzNetConfig &cfg) const;                          // every shown item's value into cfg
    KXBOOL SaveBlockedIpList(void) const;                                 // the list into the file; KXFALSE when it cannot be written

    // The choices of a field or start-position list: every field of the world in catalogue
    // order; the start positions of a field, selecting again the text selected before (the
    // first entry when it is gone).
    static void MakeFieldList(WzGuiDropList *list, const WzWorld *world);
    static void MakeStartPosList(WzGuiDropList *list, const WzWorld *world, const char *fieldName);

    void OnButtonClick(WzGuiButton *button) override;
    void OnDropListSelChange(WzGuiDropList *list, int previous) override;

    // General
    WzGuiTextBox *portNumber = nullptr, *defaultUser = nullptr;
    WzGuiButton *saveChatLog = nullptr;
    // Client
    WzGuiTextBox *defaultHost = nullptr;
    WzGuiDropList *cliStartPos = nullptr, *cliIff = nullptr;
    WzGuiButton *cliRecord = nullptr, *cliFreeMem = nullptr;
    // Server1
    WzGuiDropList *svrDefField = nullptr, *svrStartPos = nullptr;
    WzGuiButton *configIntercept = nullptr, *svrRecord = nullptr, *svrFreeMem = nullptr, *disableChat = nullptr;
    WzGuiDropList *logOnTimeOut = nullptr, *maxConnection = nullptr, *resetServer = nullptr, *stopServer = nullptr;
    WzGuiButton *welcomeMessage = nullptr;
    // Server2
    WzGuiDropList *svrIff = nullptr;
    WzGuiButton *groundFire = nullptr, *useMissile = nullptr, *useUnguidedWeapon = nullptr, *noRadarGunSight = nullptr, *noThirdAirplaneView = nullptr,
                *notifyJoinLeave = nullptr;
    WzGuiDropList *showUserName = nullptr, *midAirCollision = nullptr, *blackOut = nullptr, *landAnywhere = nullptr, *minRadarAltitude = nullptr;
    // Server3
    WzGuiListBox *blockedIpList = nullptr;
    WzGuiButton *deleteBlockedIp = nullptr, *addBlockedIp = nullptr;
    WzGuiTextBox *newBlockedIp = nullptr;
    // Below the pages
    WzGuiButton *ok = nullptr, *cancel = nullptr, *setDefault = nullptr;

private:
    void AddGeneralPage(WzGuiTabControl *tab);
    void AddClientPage(WzGuiTabControl *tab);
    void AddServer1Page(WzGuiTabControl *tab);
    void AddServer2Page(WzGuiTabControl *tab);
    void AddServer3Page(WzGuiTabControl *tab);
    void ShowSettings(const WzNetConfig &cfg);  // every item from cfg
    void SaveAndClose(void);
    void ShowWriteFailure(const wchar_t *fileName);  // a message box over the dialog

    const WzWorld *world = nullptr;  // not owned
    WzNetConfig loaded;              // the settings the dialog was filled from
};

#endif
