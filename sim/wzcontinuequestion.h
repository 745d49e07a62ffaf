#ifndef WZ_SIM_WZCONTINUEQUESTION_H
#define WZ_SIM_WZCONTINUEQUESTION_H

#include "base/kxdefs.h"

class WzGuiDialog;
class WzGuiDialogItem;
class WzSimulation;

// The question at the end of a flight whether to go on flying, as the simulation asks it:
// made through WzInFlightDialogMaker when the question starts and deleted once answered, fed
// with the mouse, one key and one character a frame, drawn after the current in-flight
// dialog, and read by the button last clicked. The continue dialog of dialogs/ implements it.
// Main thread only.
class WzContinueQuestion {
public:
    virtual ~WzContinueQuestion() = default;

    virtual void MakeDialog(WzSimulation *sim) = 0;  // built for sim's clock and player
    virtual WzGuiDialog &GetDialog(void) = 0;        // the dialog to feed and draw
    virtual const WzGuiDialog &GetDialog(void) const = 0;
    virtual KXBOOL IsContinueButton(const WzGuiDialogItem *item) const = 0;   // the flight goes on
    virtual KXBOOL IsTerminateButton(const WzGuiDialogItem *item) const = 0;  // the flight ends
};

#endif
