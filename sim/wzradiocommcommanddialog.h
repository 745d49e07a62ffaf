#ifndef WZ_SIM_WZRADIOCOMMCOMMANDDIALOG_H
#define WZ_SIM_WZRADIOCOMMCOMMANDDIALOG_H

#include "sim/wzguiinflightdialog.h"

class WzAirplane;

// What the simulation asks of the radio's command menu (made in dialogs/): the wingmen the
// next order goes to. The menu keeps them by search key, so that a receiver gone while it is
// open is left out of the order. Main thread only.
class WzRadioCommCommandDialog : public WzGuiInFlightDialogThatProcessNumberKeyAndEsc {
public:
    virtual void SetCommTarget(int n, WzAirplane *const airplanes[]) = 0;  // the n receivers (null ones skipped), in place of the last ones

protected:
    WzRadioCommCommandDialog() = default;
};

#endif
