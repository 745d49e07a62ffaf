#ifndef WZ_MENU_WZGUIMAINDIALOG_H
#define WZ_MENU_WZGUIMAINDIALOG_H

#include "gui/wzguidialog.h"

class WzGuiMainCanvas;
class WzRunLoopControl;

// The permanent, see-through dialog in the top-left corner of the menu screen: the title
// "-- KARVELON --", a status line, quick buttons for the most used commands, the two
// language switches and the Show Console check box. The canvas makes it (MakeMainDialog),
// keeps its status line and the Save, Fly Now and Play Record buttons current (its
// OnInterval) and reads the check box (its ShowConsole). Its ident is "mainDialog"; the items
// carry idents for scripts: "create", "retry", "open", "save", "flynow", "playRecord",
// "english", "autoLanguage" and "showConsole". Main thread only.
class WzGuiMainDialog : public WzGuiDialog {
public:
    ~WzGuiMainDialog() override;

    // Builds the dialog; the caller resets it first (WzGuiDialog::Initialize) and sets canvas
    // and runLoop. Called at creation and after every option reload.
    void Make(void);

    // Runs the clicked button's command, then empties the mouse-event queue (the clicks that
    // came while the command ran start nothing).
    void OnButtonClick(WzGuiButton *btn) override;

    WzGuiStatic *statusText = nullptr;       // the status line the canvas writes
    WzGuiButton *createBtn = nullptr;        // Create New Flight
    WzGuiButton *openBtn = nullptr;          // Load Flight
    WzGuiButton *saveBtn = nullptr;          // Save Flight
    WzGuiButton *flyNowBtn = nullptr;        // Fly Now!
    WzGuiButton *playRecordBtn = nullptr;    // Play Record
    WzGuiButton *retryBtn = nullptr;         // Retry Previous Flight
    WzGuiButton *englishBtn = nullptr;       // switch to English
    WzGuiButton *autoLanguageBtn = nullptr;  // automatic language
    WzGuiButton *showConsoleBtn = nullptr;   // the Show Console check box, read by the run loop through the canvas

    WzGuiMainCanvas *canvas = nullptr;    // whose commands the buttons run; not owned
    WzRunLoopControl *runLoop = nullptr;  // told to reload the options after a language switch; not owned
};

#endif
