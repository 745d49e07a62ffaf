#ifndef WZ_SIM_WZINFLIGHTDIALOGMAKER_H
#define WZ_SIM_WZINFLIGHTDIALOGMAKER_H

#include "base/kxmaker.h"

class WzLoadingDialog;
class WzWorld;

// The maker of the dialogs that a simulation creates with itself and dialogs/ implements:
// one Make per dialog, the caller owning what it makes. The program registers dialogs/'s
// maker at start-up; a simulation made without it (a test of the lower folders) has none of
// these dialogs. Main thread only.
class WzInFlightDialogMaker {
public:
    virtual ~WzInFlightDialogMaker() = default;

    virtual WzLoadingDialog *MakeLoadingDialog(WzWorld *world) const = 0;  // the refuel and rearm chooser of the world's types

    static KxMaker<WzInFlightDialogMaker> maker;  // the registered set's maker; Make gives null without one
};

#endif
