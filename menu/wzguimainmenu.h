#ifndef WZ_MENU_WZGUIMAINMENU_H
#define WZ_MENU_WZGUIMAINMENU_H

#include "gui/wzguipopupmenu.h"
#include "gui/wzguirecentfiles.h"

class WzGuiMainCanvas;
class WzRunLoopControl;

// The pull-down menu bar of the menu screen. Each command item calls the member of the main
// canvas that runs it; the items the automation script reaches carry idents made from
// their names on this menu ("file/exit"), so "CLICK $mainMenu file/exit" chooses them.
// Labels come from wzTextResource by key, with the English text when the key is missing.
// The menu also keeps the recently used flight files ("recent.txt" in the user directory)
// and shows them as the File menu's Recent Files column, keys 1 to 9 (9 again from the
// tenth on). The canvas makes it (WzGuiMainCanvas::MakeMainMenu) and rebuilds it in place
// after a language change. Main thread only.
class WzGuiMainMenu : public WzGuiPopUpMenu {
public:
    static const long maxRecentFile = 16;  // entries the Recent Files column shows and the list file keeps

    ~WzGuiMainMenu() override;

    // Builds the tree, column by column, and re-reads the recent-file list. The caller resets
    // the menu first (WzGuiPopUpMenu::Initialize, which also forgets the idents) and sets
    // canvas and runLoop.
    void Make(void);

    // Runs a Help item's action (the items have no bound command); for every item, then
    // empties the mouse-event queue, so that the clicks made meanwhile start nothing.
    void OnSelectMenuItem(WzGuiPopUpMenuItem *item) override;

    // Recent files.
    void RefreshRecentlyUsedFileList(void);         // re-reads the list file; an unreadable file leaves list and column as they were
    void AddRecentlyUsedFile(const wchar_t *path);  // path first (moved up when listed), column rebuilt, list file rewritten
    const WzGuiRecentFiles &GetRecentFileList(void) const { return recentFileList; }
    WzGuiPopUpMenu *GetRecentFileSubMenu(void) const { return recentFileSubMenu; }  // null before Make

    WzGuiMainCanvas *canvas = nullptr;    // whose members the items call; not owned
    WzRunLoopControl *runLoop = nullptr;  // the run loop given by MakeMainMenu; not owned

    // Simulation menu's Landing Practice column (Alt+S, L), level 1 first; set by Make.
    static constexpr int numLandingPracticeLevel = 15;
    WzGuiPopUpMenuItem *landingPracticeItem[numLandingPracticeLevel] = {};

    // Help menu (Alt+H): the four documents, About, Support; set by Make.
    WzGuiPopUpMenuItem *helpJapaneseItem = nullptr;
    WzGuiPopUpMenuItem *helpEnglishItem = nullptr;
    WzGuiPopUpMenuItem *defKeyJapaneseItem = nullptr;
    WzGuiPopUpMenuItem *defKeyEnglishItem = nullptr;
    WzGuiPopUpMenuItem *aboutItem = nullptr;
    WzGuiPopUpMenuItem *supportItem = nullptr;

    // Option > Auto Demo > Aerobatics: the 41 air-show items in menu order, set by Make (null
    // when an item could not be made); each item runs the manoeuvre AcroTypeOf gives for it.
    static constexpr int numAcroItem = 41;
    WzGuiPopUpMenuItem *acroItem[numAcroItem] = {};
    int AcroTypeOf(const WzGuiPopUpMenuItem *item) const;  // 1 to 41 for an Aerobatics item; 0 for any other item or null

private:
    void MakeFileMenu(WzGuiPopUpMenu &column);
    void MakeSimulationMenu(WzGuiPopUpMenu &column);
    void MakeMissionItems(WzGuiPopUpMenu &column);  // the special flights and missions, after Create New Flight
    void MakeLandingPracticeMenu(WzGuiPopUpMenu &column);
    void MakeOptionMenu(WzGuiPopUpMenu &column);
    void MakeAutoDemoMenu(WzGuiPopUpMenu &column);
    void MakeAerobaticsMenu(WzGuiPopUpMenu &column);
    void MakeNetworkMenu(WzGuiPopUpMenu &column);  // server, client and the network settings
    void MakeFlightRecordUtilityMenu(WzGuiPopUpMenu &column);
    void MakeHelpMenu(void);                     // the Help column, last on the bar
    void RunHelpItem(WzGuiPopUpMenuItem *item);  // the action of a Help item; other items have none here
    void RebuildRecentFileSubMenu(void);
    KXRESULT WriteRecentFileList(void) const;

    WzGuiPopUpMenu *recentFileSubMenu = nullptr;  // the Recent Files column, owned by its item; null before Make
    WzGuiRecentFiles recentFileList;              // most recent first; no length limit in memory
};

#endif
