#ifndef WZ_SIM_WZREPLAYDIALOGBASE_H
#define WZ_SIM_WZREPLAYDIALOGBASE_H

#include "base/kxdefs.h"
#include "sim/wzguiinflightdialog.h"

// The control strip of a replay as the simulation sees it: a dialog it feeds with the
// mouse, keys and characters and draws while it is shown, that keeps the digit keys while a
// time is typed into it, and that may ask to resume the flight. The replay dialog of
// dialogs/ implements it; the simulation makes one through WzInFlightDialogMaker when a
// replay starts and deletes it when the replay ends. Main thread only.
class WzReplayDialogBase : public WzGuiInFlightDialog {
public:
    virtual KXBOOL IsTakingNumberKey(void) const = 0;  // one of its time boxes has the focus
    virtual KXBOOL IsResumeRequested(void) const = 0;  // the user confirmed resuming the flight
    virtual void ClearResumeRequest(void) = 0;         // the request refused

protected:
    WzReplayDialogBase() = default;
};

#endif
