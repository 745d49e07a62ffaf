#ifndef WZ_MENU_WZGUIMAINMENU_H
#define WZ_MENU_WZGUIMAINMENU_H

#include "gui/wzguipopupmenu.h"

class WzGuiMainCanvas;
class WzRunLoopControl;

// The pull-down menu bar of the menu screen. Each command item calls the member of the main
// canvas that runs it; the items the automation script reaches carry idents made from
// their names on this menu ("file/exit"), so "CLICK $mainMenu file/exit" chooses them.
// Labels come from wzTextResource by key, with the English text when the key is missing.
// The canvas makes it (WzGuiMainCanvas::MakeMainMenu) and rebuilds it in place after a
// language change. Main thread only.
class WzGuiMainMenu : public WzGuiPopUpMenu {
public:
    ~WzGuiMainMenu() override;

    // Builds the tree: the File menu with Exit. The caller resets the menu first
    // (WzGuiPopUpMenu::Initialize, which also forgets the idents) and sets canvas and runLoop.
    void Make(void);

    WzGuiMainCanvas *canvas = nullptr;    // whose members the items call; not owned
    WzRunLoopControl *runLoop = nullptr;  // the run loop given by MakeMainMenu; not owned
};

#endif
