#ifndef WZ_DIALOGS_WZGUIRADIOCOMMCOMMANDDIALOG_H
#define WZ_DIALOGS_WZGUIRADIOCOMMCOMMANDDIALOG_H

#include "base/kxarray.h"
#include "base/kxdefs.h"
#include "sim/wzradiocommcommanddialog.h"

class WzGuiButton;
class WzSimulation;

// The radio's number-key menu of orders to one wingman or to all of them: 1 break and
// attack, 2 attack ground targets, 3 cover me, 4 form on my wing, 5 return to base, 6 stay
// in a holding pattern, 7 land, refuel and take off again, 0, Esc or Enter send nothing. An
// order goes to every receiver that still exists,
// with the player's airplane as the caller, and closes the menu. The simulation makes it
// once with itself and sets its receivers each time it opens it. Main thread only.
class WzGuiRadioCommCommandDialog : public WzRadioCommCommandDialog {
public:
    static WzGuiRadioCommCommandDialog *Create(void);      // a new, empty menu
    static void Delete(WzGuiRadioCommCommandDialog *dlg);  // one made by Create; null does nothing
    void Make(WzSimulation *sim);                          // emptied, then built for sim, with a row per item

    // Receivers, by search key
    void SetCommTarget(int n, WzAirplane *const airplanes[]) override;
    void GetComTarget(KxArray<WzAirplane *> &airplanes) const;  // the receivers that still exist, in order
    int GetNumCommTarget(void) const { return (int)commTarget.GetN(); }

    // The orders, each to every receiver, then Close
    void BreakAndAttack(void);
    void AttackGroundTarget(void);
    void HelpMe(void);  // cover me
    void FormOnMyWing(void);
    void ReturnToBase(void);  // a landing pilot, unless the receiver lands already
    void StayInHoldingPattern(void);
    void LandRefuelAndTakeOff(void);
    void Close(void);  // closed, the receivers forgotten

    // Items, null until Make
    WzGuiButton *breakAndAttackButton = nullptr;
    WzGuiButton *attackGroundButton = nullptr;
    WzGuiButton *coverMeButton = nullptr;
    WzGuiButton *formOnMyWingButton = nullptr;
    WzGuiButton *returnToBaseButton = nullptr;
    WzGuiButton *holdButton = nullptr;
    WzGuiButton *landRefuelTakeOffButton = nullptr;
    WzGuiButton *dontSendButton = nullptr;

private:
    typedef void (*Order)(WzSimulation &sim, WzAirplane *wingman, WzAirplane *caller);
    void Send(Order order);  // to every receiver that still exists, the player's airplane calling; then Close

    WzSimulation *sim = nullptr;          // not owned; set by Make
    KxArray<unsigned int, 1> commTarget;  // search keys of the receivers
};

#endif
