#ifndef WZ_SIM_WZLOADINGDIALOG_H
#define WZ_SIM_WZLOADINGDIALOG_H

#include "base/kxarray.h"
#include "base/kxdefs.h"

class WzAirplaneProperty;
class WzGuiDialogItem;
class WzGuiInFlightDialog;

// The refuel and rearm dialog of a flight as the simulation sees it: what the simulation
// sets before it shows the dialog, the dialog itself to make current, feed and draw, and the
// choice it reads once OK was clicked. The aircraft chooser of dialogs/ implements it; the
// simulation makes one through WzInFlightDialogMaker. Main thread only.
class WzLoadingDialog {
public:
    virtual ~WzLoadingDialog() = default;

    virtual WzGuiInFlightDialog &GetInFlightDialog(void) = 0;  // the dialog to make current, feed and draw

    // Set-up before showing
    virtual void DisableSelectListBox(void) = 0;                                                  // the aircraft stays as given
    virtual void DisableCategoryButton(void) = 0;                                                 // the category filter stays as it is
    virtual void SetDefault(const char *airplaneName) = 0;                                        // that type highlighted with its default loading
    virtual void SetWeaponLimit(int allowAam, int allowAgm, int allowBomb, int allowRocket) = 0;  // 1 allows a group
    virtual void EnableFuelButton(void) = 0;
    virtual void DisableFuelButton(void) = 0;
    virtual void EnableAamButton(void) = 0;
    virtual void DisableAamButton(void) = 0;
    virtual void EnableAgmButton(void) = 0;
    virtual void DisableAgmButton(void) = 0;
    virtual void EnableBombButton(void) = 0;
    virtual void DisableBombButton(void) = 0;
    virtual void EnableRocketButton(void) = 0;
    virtual void DisableRocketButton(void) = 0;
    virtual void SetOrdinanceByAirplaneProp(const WzAirplaneProperty &prop) = 0;  // the airplane's present loading shown
    virtual void FocusOkButton(void) = 0;

    // The answer
    virtual KXBOOL IsOkButton(const WzGuiDialogItem *item) const = 0;
    virtual KXBOOL IsCancelButton(const WzGuiDialogItem *item) const = 0;
    virtual void CaptureSelection(void) = 0;                                  // the shown choice into the results below
    virtual const KxArray<int, 64> &GetSelectedWeaponConfig(void) const = 0;  // (code, count) pairs
    virtual KXBOOL SmokeLoaded(void) const = 0;
    virtual int GetSelectedFuel(void) const = 0;  // percent
};

#endif
