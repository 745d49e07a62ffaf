#ifndef WZ_MENU_WZGUISELECTDAYORNIGHTDIALOG_H
#define WZ_MENU_WZGUISELECTDAYORNIGHTDIALOG_H

#include "gui/wzguidialog.h"
#include "menu/wzguimaincanvas.h"
#include "render/wzenvironment.h"

// The choice of day or night for the loaded flight: Day and Night as one radio group (keys D
// and N, script names "day" and "night"), OK ("ok", ENTER) and Cancel ("cancel", ESC). It
// always opens on Day, whatever the flight's environment; OK closes it with 1 and the
// choice in environment, Cancel with 0. Fixed English texts. Main thread only.
class WzGuiMainCanvas::SelectDayOrNightDialog : public WzGuiDialog {
public:
    ~SelectDayOrNightDialog() override;
    void Make(WzWorld *world);
    void OnButtonClick(WzGuiButton *btn) override;

    WzWorld *world = nullptr;  // not owned
    WzGuiButton *dayButton = nullptr, *nightButton = nullptr, *okButton = nullptr, *cancelButton = nullptr;
    WZENVIRONMENT environment = WZDAY;
};

#endif
