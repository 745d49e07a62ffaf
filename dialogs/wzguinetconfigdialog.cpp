/*
 * Builds the dialog's items page by page, translates between each setting and the list entry that
 * stands for it, and saves on OK. MakeDialog has to run before settings are shown, because
 * ShowSettings, RetrieveConfig and OnButtonClick do nothing while ok is null. Values go in through
 * ShowSettings and come back through RetrieveConfig, which use the choice tables in opposite
 * directions, so a change to a table affects both. The remembered world supplies the names of
 * fields and start positions, and the selected default field decides which start positions are
 * listed. Edits stay in the items until SaveAndClose writes them.
 */
#include "dialogs/wzguinetconfigdialog.h"

#include <algorithm>

#include "app/shared/wzfilename.h"
#include "app/shared/wztextresource.h"
#include "gui/wzguimessagebox.h"
#include "net/wznetipblock.h"
#include "platform/wzkeycode.h"
#include "sim/wzworld.h"

namespace {

// The position in this table is the IFF setting itself, stored and selected without conversion.
const char *const iffChoice[] = {"IFF 0", "IFF 1", "IFF 2", "IFF 3"};
// Entry n stands for n * logOnStep seconds, so the texts have to stay evenly spaced and start at
// zero.
const char *const logOnChoice[] = {"No Time Out", "15 seconds", "30 seconds",  "45 seconds", "60 seconds",
                                   "75 seconds",  "90 seconds", "105 seconds", "120 seconds"};
// The position is the stored limit: 0 sets no number, 3 means three connections.
const char *const maxConnChoice[] = {"As many as available", "1 connection",  "2 connections", "3 connections", "4 connections",
                                     "5 connections",        "6 connections", "7 connections", "8 connections"};
const char *const resetChoice[] = {"Never Reset", "1 Hour", "3 Hours", "6 Hours", "12 Hours", "24 Hours", "3 Days", "7 Days"};
// Minutes for the entries of resetChoice, matched by position. The two tables need the same length
// and order, and ResetEntry's limits have to follow any change.
const int resetMinutes[] = {0, 60, 180, 360, 720, 1440, 4320, 10080};
const char *const stopChoice[] = {"Never", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
const char *const showUserChoice[] = {"Always", "Never", "Within 1000m", "Within 2000m", "Within 4000m"};
// Settings for the entries of showUserChoice, by position: 1 and 2 are codes, the larger values
// are distances in metres. ShowUserEntry does the reverse and repeats these numbers.
const int showUserSetting[] = {1, 2, 1000, 2000, 4000};
// Shared by the mid-air collision, black-out and land-anywhere lists, whose settings are stored as
// the position in this table. Reordering it would change the meaning of saved settings.
const char *const ruleChoice[] = {"Don't Control", "Enable", "Disable", "Same as Server"};
const char *const radarAltChoice[] = {"Don't Control", "Same as Server"};

// Takes the array by reference so that its length is known at compile time; a plain pointer would
// not compile here.
template <size_t N>
constexpr long Count(const char *const (&)[N])
{
    return (long)N;
}

const int logOnStep = 15;  // seconds an entry of the log-on time-out list stands for

// Rounds up to the next entry and limits the result to the list. 20 seconds gives (20 + 14) / 15 =
// 2, shown as "30 seconds"; 500 gives 34, limited to 8, "120 seconds". A value between two entries
// therefore comes back from RetrieveConfig as the larger one.
int LogOnEntry(int seconds)
{
    return std::clamp((seconds + logOnStep - 1) / logOnStep, 0, (int)Count(logOnChoice) - 1);
}

// Rounds down to the longest listed period that fits, except that anything below 180 other than 0
// becomes 1 Hour. For example 200 is not below 180 but is below 360, so it gives entry 2, "3
// Hours", which RetrieveConfig stores as 180.
int ResetEntry(int minutes)
{
    // Zero means no reset and has to be caught first, or the loop would take it for 1 Hour.
    if (minutes == 0) {
        return 0;
    }
    const int below[] = {180, 360, 720, 1440, 4320};  // the upper limits of 1 Hour to 24 Hours
    for (int i = 0; i < 5; ++i) {
        if (minutes < below[i]) {
            return i + 1;
        }
    }
    // Here minutes is at least 4320, which leaves 3 Days, or 7 Days from 10080 on.
    return minutes > 10079 ? 7 : 6;
}

int ShowUserEntry(int setting)  // -1: no entry stands for it
{
    // The codes 1 and 2 are entries 0 and 1. They are tested before the distances, which start at
    // 1000.
    if (setting == 1 || setting == 2) {
        return setting - 1;
    }
    // Distances round down to a listed one: 1500 gives entry 2, "Within 1000m". Values such as 0
    // or 500 have no entry.
    return setting >= 4000 ? 4 : setting >= 2000 ? 3 : setting >= 1000 ? 2 : -1;
}

// Looks up the setting for a list's selection. An entry outside the table, such as the -1 of a
// list with nothing selected, gives back keep, so the old setting survives.
template <class Table>
int SettingOfEntry(const Table &table, int entry, int keep)
{
    // The table is passed by reference, so sizeof measures the whole array and not a pointer.
    const int n = (int)(sizeof(table) / sizeof(table[0]));
    return 0 <= entry && entry < n ? table[entry] : keep;
}

// Reduces the check state to exactly KXTRUE or KXFALSE before it is stored.
KXBOOL Checked(const WzGuiButton *button)
{
    return button->GetCheck() == KXTRUE ? KXTRUE : KXFALSE;
}

// Leaves the setting alone when nothing is selected, as in a list that could not be filled because
// there is no world. Otherwise a saved name would be lost on OK.
void KeepSelectedText(KxString &setting, const WzGuiDropList *list)
{
    if (list->GetSelection() >= 0) {
        list->GetSelectedString(setting);
    }
}

// For lists whose entry position is the setting. A negative selection must not be stored, so the
// old value stays.
void KeepIndex(int &setting, const WzGuiDropList *list)
{
    if (list->GetSelection() >= 0) {
        setting = list->GetSelection();
    }
}

}  // namespace

// ---- Layout ------------------------------------------------------------------------------

namespace {

// Text boxes of the pages start empty; ShowSettings fills them later.
WzGuiTextBox *AddBox(WzGuiDialog &dlg, const char *ident, const char *key, const wchar_t *fallback, int width)
{
    return dlg.AddTextBox(dlg.MakeIdent(ident), 0, WzWTextOf(key, fallback).Txt(), L"", width, KXTRUE);
}

WzGuiButton *AddCheck(WzGuiDialog &dlg, const char *ident, const char *key, const wchar_t *fallback)
{
    return dlg.AddTextButton(dlg.MakeIdent(ident), 0, WZGUIBUTTONTYPE_CHECK, WzWTextOf(key, fallback).Txt(), KXTRUE);
}

// A label on a new line and its drop list on the same line.
template <size_t N>
WzGuiDropList *AddLabelledList(WzGuiDialog &dlg, const char *labelKey, const wchar_t *labelFallback, const char *ident, const char *listLabel,
                               const char *const (&choices)[N], int nShow, int width, int listWidth)
{
    dlg.AddStaticText(0, 0, WzWTextOf(labelKey, labelFallback).Txt(), KXTRUE);
    // The number of choices comes from the array's own length, so an entry added to a table
    // reaches the list without another edit here.
    return dlg.AddDropList(dlg.MakeIdent(ident), 0, listLabel, (long)N, choices, nShow, width, listWidth, KXFALSE);
}

// For lists whose choices depend on the world. They get their entries from MakeFieldList or
// MakeStartPosList once the settings are shown.
WzGuiDropList *AddLabelledEmptyList(WzGuiDialog &dlg, const char *labelKey, const wchar_t *labelFallback, const char *ident, const char *listLabel, int nShow,
                                    int width, int listWidth)
{
    dlg.AddStaticText(0, 0, WzWTextOf(labelKey, labelFallback).Txt(), KXTRUE);
    return dlg.AddEmptyDropList(dlg.MakeIdent(ident), 0, listLabel, nShow, width, listWidth, KXFALSE);
}

}  // namespace

// Creates every item the other methods use. The pages come before ok, so a non-null ok tells those
// methods that the page items have been created too.
void WzGuiNetConfigDialog::MakeDialog(void)
{
    Initialize();
    SetTopLeftCorner(0, 0);
    SetTextMessage("-- Network Config --");
    WzGuiTabControl *tab = AddTabControl(0, 0, KXTRUE);
    AddGeneralPage(tab);
    AddClientPage(tab);
    AddServer1Page(tab);
    AddServer2Page(tab);
    AddServer3Page(tab);
    tab->SelectFirstTab();
    // Enter and Esc are the keys of OK and Cancel; Set Default has no key, so it takes a
    // deliberate click.
    ok = AddTextButton(MakeIdent("ok"), WZKEY_ENTER, WZGUIBUTTONTYPE_PUSH, WzWTextOf("common/ok", L"OK").Txt(), KXTRUE);
    cancel = AddTextButton(MakeIdent("cancel"), WZKEY_ESC, WZGUIBUTTONTYPE_PUSH, WzWTextOf("common/cancel", L"Cancel").Txt(), KXFALSE);
    setDefault = AddTextButton(MakeIdent("setDefault"), 0, WZGUIBUTTONTYPE_PUSH, WzWTextOf("common/setdefault", L"Set Default").Txt(), KXFALSE);
    // The tab is expanded and the dialog fitted after the pages and the bottom buttons are in
    // place, because both work on the finished set of items.
    ExpandTab(tab);
    Fit();
    SetTransparency(KXFALSE);
}

// Items added between BeginAddTabItem and EndAddTabItem belong to this page. The two calls have to
// stay paired, or items of the next page or the bottom row would land here.
void WzGuiNetConfigDialog::AddGeneralPage(WzGuiTabControl *tab)
{
    BeginAddTabItem(tab, AddTab(tab, WzWTextOf("netconfig/general", L"General").Txt()));
    portNumber = AddBox(*this, "portNumber", "netconfig/port", L"Network Port", 32);
    // The box holds a number, matching SetInteger in ShowSettings and GetInteger in
    // RetrieveConfig.
    portNumber->SetTextType(WZGUITEXTTYPE_INTEGER);
    defaultUser = AddBox(*this, "defaultUser", "netconfig/username", L"User Name", 32);
    saveChatLog = AddCheck(*this, "saveChatLog", "netconfig/chatlog", L"Save Chat Log");
    EndAddTabItem();
}

void WzGuiNetConfigDialog::AddClientPage(WzGuiTabControl *tab)
{
    BeginAddTabItem(tab, AddTab(tab, WzWTextOf("netconfig/client", L"Client").Txt()));
    defaultHost = AddBox(*this, "defaultHost", "netconfig/defserveraddr", L"Default Host IP Address", 32);
    // Holds start positions of the default field, which is chosen on the Server1 page: client and
    // server share that one field setting.
    cliStartPos = AddLabelledEmptyList(*this, "netconfig/defstp", L"Default Starting Position", "cliStartPos", "Default Start Position", 5, 24, 32);
    cliIff = AddLabelledList(*this, "netconfig/defiff", L"Default IFF", "cliIff", "Default IFF", iffChoice, 4, 10, 10);
    cliRecord = AddCheck(*this, "cliRecord", "netconfig/recordflt", L"Record Flight");
    cliFreeMem = AddCheck(*this, "cliFreeMem", "netconfig/freemem", L"Free Memory When Possible");
    EndAddTabItem();
}

void WzGuiNetConfigDialog::AddServer1Page(WzGuiTabControl *tab)
{
    BeginAddTabItem(tab, AddTab(tab, WzWTextOf("netconfig/server1", L"Server1").Txt()));
    // A new choice in this list refills both start-position lists through OnDropListSelChange.
    svrDefField = AddLabelledEmptyList(*this, "netconfig/deffield", L"Default Field", "svrDefField", "Default Field", 4, 24, 32);
    svrStartPos = AddLabelledEmptyList(*this, "netconfig/defstp", L"Default Starting Position", "svrStartPos", "Default Starting Position", 4, 24, 32);
    configIntercept =
        AddTextButton(MakeIdent("configIntercept"), 0, WZGUIBUTTONTYPE_PUSH, WzWTextOf("netconfig/configintercept", L"Config Intercept Mission").Txt(), KXTRUE);
    svrRecord = AddCheck(*this, "svrRecord", "netconfig/recordflt", L"Record Flight");
    svrFreeMem = AddCheck(*this, "svrFreeMem", "netconfig/freemem", L"Free Memory When Possible");
    disableChat = AddCheck(*this, "disableChat", "netconfig/disablechat", L"Disable Chat");
    // The list's position is not the setting here: LogOnEntry and logOnStep convert between
    // entries and seconds.
    logOnTimeOut = AddLabelledList(*this, "netconfig/logontimeout", L"Log-On Time Out", "logOnTimeOut", "Log-On Time Out", logOnChoice, 4, 20, 20);
    maxConnection =
        AddLabelledList(*this, "netconfig/maxconn", L"Max Connection from Single Address", "maxConnection", "Max Connection", maxConnChoice, 4, 24, 32);
    // Converted by ResetEntry on the way in and by resetMinutes on the way out.
    resetServer = AddLabelledList(*this, "netconfig/svrreset", L"Reset Server Every:", "resetServer", "Reset Server Every:", resetChoice, 4, 20, 20);
    stopServer = AddLabelledList(*this, "netconfig/svrstop", L"Stop Server After ? Times:", "stopServer", "Stop Server After ? Times:", stopChoice, 4, 16, 16);
    welcomeMessage = AddCheck(*this, "welcomeMessage", "netconfig/welcomemsg", L"Send Welcome Message");
    EndAddTabItem();
}

void WzGuiNetConfigDialog::AddServer2Page(WzGuiTabControl *tab)
{
    BeginAddTabItem(tab, AddTab(tab, WzWTextOf("netconfig/server2", L"Server2").Txt()));
    svrIff = AddLabelledList(*this, "netconfig/defiff", L"Default IFF", "svrIff", "Default IFF", iffChoice, 4, 10, 10);
    groundFire = AddCheck(*this, "groundFire", "netconfig/groundfire", L"Enable Ground Fire");
    useMissile = AddCheck(*this, "useMissile", "netconfig/usemissile", L"Enable AAM/AGM");
    useUnguidedWeapon = AddCheck(*this, "useUnguidedWeapon", "netconfig/usegun", L"Enable Gun/Bomb/Rocket");
    noRadarGunSight = AddCheck(*this, "noRadarGunSight", "netconfig/radargunsight", L"Disable Radar Gun Sight");
    noThirdAirplaneView = AddCheck(*this, "noThirdAirplaneView", "netconfig/disable3rdairview", L"Disable Third-Airplane View");
    notifyJoinLeave = AddCheck(*this, "notifyJoinLeave", "netconfig/notifyjoinleave", L"Notify Take Off/Leave");
    // Converted by ShowUserEntry on the way in and by showUserSetting on the way out, unlike the
    // rule lists below, which store their position.
    showUserName = AddLabelledList(*this, "netconfig/showusername", L"Show User Name", "showUserName", "Show User Name", showUserChoice, 5, 20, 20);
    midAirCollision = AddLabelledList(*this, "netconfig/midair", L"Mid-Air Collision", "midAirCollision", "Mid-Air Collision", ruleChoice, 4, 20, 20);
    blackOut = AddLabelledList(*this, "netconfig/blackout", L"Black Out", "blackOut", "Black Out", ruleChoice, 4, 20, 20);
    landAnywhere = AddLabelledList(*this, "netconfig/canlandanywhere", L"Can Land Anywhere", "landAnywhere", "Can Land Anywhere", ruleChoice, 4, 20, 20);
    minRadarAltitude =
        AddLabelledList(*this, "netconfig/minradaralt", L"Minimum Radar Alt", "minRadarAltitude", "Minimum Radar Alt", radarAltChoice, 2, 20, 20);
    EndAddTabItem();
}

// The items of this page have no setting in WzNetConfig. MakeBlockedIpList fills the list, the two
// buttons edit it, and SaveBlockedIpList reads it back on OK.
void WzGuiNetConfigDialog::AddServer3Page(WzGuiTabControl *tab)
{
    BeginAddTabItem(tab, AddTab(tab, WzWTextOf("netconfig/server3", L"Server3").Txt()));
    blockedIpList = AddEmptyListBox(MakeIdent("blockedIpList"), 0, WzWTextOf("netconfig/blockedip", L"Blocked IP Address").Txt(), 5, 32, KXTRUE);
    deleteBlockedIp = AddTextButton(MakeIdent("deleteBlockedIp"), 0, WZGUIBUTTONTYPE_PUSH,
                                    WzWTextOf("netconfig/delblockedip", L"Delete Selected IP Address from List").Txt(), KXTRUE);
    newBlockedIp = AddBox(*this, "newBlockedIp", "netconfig/newblockedip", L"New Blocked IP Address", 32);
    addBlockedIp =
        AddTextButton(MakeIdent("addBlockedIp"), 0, WZGUIBUTTONTYPE_PUSH, WzWTextOf("netconfig/addblockedip", L"Add New IP Address to List").Txt(), KXTRUE);
    EndAddTabItem();
}

// ---- Lists of fields and start positions -------------------------------------------------

void WzGuiNetConfigDialog::MakeFieldList(WzGuiDropList *list, const WzWorld *world)
{
    if (list == nullptr || world == nullptr) {
        return;
    }
    KxArray<KxString> names;
    for (int i = 0; world->GetFieldTemplateName(i) != nullptr; ++i) {
        names.AppendItem(KxString(world->GetFieldTemplateName(i)));
    }
    list->SetChoice(names);
}

// Collects names until the world reports no more for this field, so an unknown field name can
// leave the list empty. Used both for the first filling and after a change of the default field.
void WzGuiNetConfigDialog::MakeStartPosList(WzGuiDropList *list, const WzWorld *world, const char *fieldName)
{
    if (list == nullptr || world == nullptr || fieldName == nullptr) {
        return;
    }
    // Read before SetChoice replaces the entries, so that a position of the same name in the new
    // field can be selected again.
    const KxString previous = list->GetSelectedString();
    KxArray<KxString> names;
    KxString name;
    for (int i = 0; world->GetFieldStartPositionName(name, fieldName, i) == KXOK; ++i) {
        names.AppendItem(name);
    }
    list->SetChoice(names);
    list->SelectByString(previous.Txt(), KXTRUE);
}

// ---- Settings to items and back ----------------------------------------------------------

void WzGuiNetConfigDialog::InitializeDialog(const WzWorld *world, const WzNetConfig &cfg)
{
    this->world = world;
    loaded = cfg;
    ShowSettings(cfg);
}

// Also serves Set Default, and therefore leaves loaded untouched. Only the items change.
void WzGuiNetConfigDialog::ShowSettings(const WzNetConfig &cfg)
{
    if (ok == nullptr) {
        return;
    }
    portNumber->SetInteger(cfg.portNumber);
    defaultUser->SetText(cfg.defUser.Txt());
    saveChatLog->SetCheck(cfg.saveChatLog);

    defaultHost->SetText(cfg.defHost.Txt());
    // The list is filled before the saved position is selected, since the text can be found only
    // among the entries of this field.
    MakeStartPosList(cliStartPos, world, cfg.defField.Txt());
    cliStartPos->SelectByString(cfg.defStartPosClient.Txt(), KXTRUE);
    cliIff->Select(cfg.defIFFWhenClient);
    cliRecord->SetCheck(cfg.recordWhenClientMode);
    cliFreeMem->SetCheck(cfg.freeMemoryWhenPossibleClientMode);

    MakeFieldList(svrDefField, world);
    // If no entry ends up selected, RetrieveConfig leaves the field name in its target as it was.
    svrDefField->SelectByString(cfg.defField.Txt(), KXFALSE);
    MakeStartPosList(svrStartPos, world, cfg.defField.Txt());
    svrStartPos->SelectByString(cfg.defStartPosServer.Txt(), KXTRUE);
    svrRecord->SetCheck(cfg.recordWhenServerMode);
    svrFreeMem->SetCheck(cfg.freeMemoryWhenPossibleServerMode);
    disableChat->SetCheck(cfg.disableChat);
    logOnTimeOut->Select(LogOnEntry(cfg.logOnTimeOut));
    maxConnection->Select(cfg.multiConnLimit);
    resetServer->Select(ResetEntry(cfg.serverResetTime));
    stopServer->Select(cfg.endSvrAfterResetNTimes);
    welcomeMessage->SetCheck(cfg.sendWelcomeMessage);

    svrIff->Select(cfg.defIFFWhenServer);
    groundFire->SetCheck(cfg.groundFire);
    useMissile->SetCheck(cfg.useMissile);
    useUnguidedWeapon->SetCheck(cfg.useUnguidedWeapon);
    noRadarGunSight->SetCheck(cfg.disableRadarGunSight);
    noThirdAirplaneView->SetCheck(cfg.disableThirdAirplaneView);
    notifyJoinLeave->SetCheck(cfg.notifyJoinLeave);
    const int showEntry = ShowUserEntry(cfg.controlShowUserName);
    // A value without an entry leaves the list's selection as it is, since -1 is no entry to
    // select.
    if (showEntry >= 0) {
        showUserName->Select(showEntry);
    }
    midAirCollision->Select(cfg.sendMidAirCollisionSetting);
    blackOut->Select(cfg.sendBlackOutSetting);
    landAnywhere->Select(cfg.sendLandAnywhereSetting);
    // Entry 1, "Same as Server", stands for KXTRUE; RetrieveConfig relies on the same order.
    minRadarAltitude->Select(cfg.sendRadarAltitude == KXTRUE ? 1 : 0);
}

// Overwrites only what the items stand for, so the caller passes settings that already hold
// sensible values. SaveAndClose passes a copy of the loaded ones.
void WzGuiNetConfigDialog::RetrieveConfig(WzNetConfig &cfg) const
{
    if (ok == nullptr) {
        return;
    }
    cfg.portNumber = portNumber->GetInteger();
    defaultUser->GetText(cfg.defUser);
    cfg.saveChatLog = Checked(saveChatLog);

    defaultHost->GetText(cfg.defHost);
    KeepSelectedText(cfg.defStartPosClient, cliStartPos);
    KeepIndex(cfg.defIFFWhenClient, cliIff);
    cfg.recordWhenClientMode = Checked(cliRecord);
    cfg.freeMemoryWhenPossibleClientMode = Checked(cliFreeMem);

    KeepSelectedText(cfg.defField, svrDefField);
    KeepSelectedText(cfg.defStartPosServer, svrStartPos);
    cfg.recordWhenServerMode = Checked(svrRecord);
    cfg.freeMemoryWhenPossibleServerMode = Checked(svrFreeMem);
    cfg.disableChat = Checked(disableChat);
    // The reverse of LogOnEntry: entry 4 gives 60 seconds. No selection counts as entry 0 and so
    // as no time-out, where the other lists keep the old setting.
    cfg.logOnTimeOut = std::max(logOnTimeOut->GetSelection(), 0) * logOnStep;
    KeepIndex(cfg.multiConnLimit, maxConnection);
    cfg.serverResetTime = SettingOfEntry(resetMinutes, resetServer->GetSelection(), cfg.serverResetTime);
    KeepIndex(cfg.endSvrAfterResetNTimes, stopServer);
    cfg.sendWelcomeMessage = Checked(welcomeMessage);

    KeepIndex(cfg.defIFFWhenServer, svrIff);
    cfg.groundFire = Checked(groundFire);
    cfg.useMissile = Checked(useMissile);
    cfg.useUnguidedWeapon = Checked(useUnguidedWeapon);
    cfg.disableRadarGunSight = Checked(noRadarGunSight);
    cfg.disableThirdAirplaneView = Checked(noThirdAirplaneView);
    cfg.notifyJoinLeave = Checked(notifyJoinLeave);
    cfg.controlShowUserName = SettingOfEntry(showUserSetting, showUserName->GetSelection(), cfg.controlShowUserName);
    KeepIndex(cfg.sendMidAirCollisionSetting, midAirCollision);
    KeepIndex(cfg.sendBlackOutSetting, blackOut);
    KeepIndex(cfg.sendLandAnywhereSetting, landAnywhere);
    // With nothing selected the old setting stays; without this test -1 would be stored as
    // KXFALSE.
    if (minRadarAltitude->GetSelection() >= 0) {
        cfg.sendRadarAltitude = minRadarAltitude->GetSelection() == 1 ? KXTRUE : KXFALSE;
    }
}

// ---- The blocked addresses ---------------------------------------------------------------

void WzGuiNetConfigDialog::MakeBlockedIpList(void)
{
    if (blockedIpList != nullptr) {
        blockedIpList->SetChoice(WzNetReadIpBlockList(WzGetIpBlockFile()));
    }
}

// Writes the entries in list order. Without a list it reports failure and does not touch the file,
// so an unmade dialog cannot empty it.
KXBOOL WzGuiNetConfigDialog::SaveBlockedIpList(void) const
{
    if (blockedIpList == nullptr) {
        return KXFALSE;
    }
    KxArray<KxString> entries;
    for (int i = 0; i < blockedIpList->GetNumChoice(); ++i) {
        KxString entry;
        blockedIpList->GetString(entry, i);
        entries.AppendItem(entry);
    }
    return WzNetWriteIpBlockList(WzGetIpBlockFile(), entries);
}

// ---- Buttons -----------------------------------------------------------------------------

void WzGuiNetConfigDialog::ShowWriteFailure(const wchar_t *fileName)
{
    KxWString message = WzWTextOf("filedlg/cannotwrite", L"Cannot Write File.");
    message.Append(L"\n");
    message.Append(fileName);
    WzGuiMessageBoxDialog *box = WzGuiDialog::CreateSelfDestructiveDialog<WzGuiMessageBoxDialog>();
    box->Initialize();
    box->Make(WzWTextOf("common/error", L"Error!").Txt(), message.Txt(), WzWTextOf("common/ok", L"OK").Txt(), nullptr, 0, 0, KXTRUE);
    AttachModalDialog(box);
    SetNeedRedraw(KXTRUE);
}

// Works on a copy, so a failed save leaves loaded as it was. The settings are written first: when
// the address list then fails, they are already on disk, and pressing OK again writes both files
// once more.
void WzGuiNetConfigDialog::SaveAndClose(void)
{
    WzNetConfig cfg = loaded;
    RetrieveConfig(cfg);
    if (cfg.Save(WzGetNetConfigFile()) != KXOK) {
        ShowWriteFailure(WzGetNetConfigFile());
        return;
    }
    if (SaveBlockedIpList() != KXTRUE) {
        ShowWriteFailure(WzGetIpBlockFile());
        return;
    }
    CloseModalDialog(0);
}

// Finds the action by comparing the button with the stored pointers. Until MakeDialog has run
// these are null, hence the test of ok.
void WzGuiNetConfigDialog::OnButtonClick(WzGuiButton *button)
{
    if (button == nullptr || ok == nullptr) {
        return;
    }
    if (button == ok) {
        SaveAndClose();
    } else if (button == cancel) {
        CloseModalDialog(0);
    } else if (button == setDefault) {
        // A default-constructed WzNetConfig holds the defaults. Nothing is written until OK, and
        // Cancel still discards them.
        ShowSettings(WzNetConfig());
    } else if (button == deleteBlockedIp) {
        // Only the list changes here; the file follows on OK. With nothing selected there is no
        // entry to delete.
        const int selected = blockedIpList->GetSelection();
        if (selected >= 0) {
            blockedIpList->DeleteString(selected);
        }
    } else if (button == addBlockedIp) {
        KxString text;
        newBlockedIp->GetText(text);
        // An empty box adds no entry. After an addition the box is emptied, ready for the next
        // address.
        if (text.Strlen() > 0) {
            blockedIpList->AddString(text.Txt(), KXFALSE);
            newBlockedIp->SetText("");
        }
    }
}

// Keeps the start positions in step with the default field. Each list tries to keep its own
// selection by name, so the client and server positions can differ.
void WzGuiNetConfigDialog::OnDropListSelChange(WzGuiDropList *list, int)
{
    if (list != nullptr && list == svrDefField) {
        const KxString field = svrDefField->GetSelectedString();
        MakeStartPosList(cliStartPos, world, field.Txt());
        MakeStartPosList(svrStartPos, world, field.Txt());
    }
}
