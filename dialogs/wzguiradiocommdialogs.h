#ifndef WZ_DIALOGS_WZGUIRADIOCOMMDIALOGS_H
#define WZ_DIALOGS_WZGUIRADIOCOMMDIALOGS_H

#include "base/kxarray.h"
#include "base/kxdefs.h"
#include "sim/wzguiinflightdialogwithnonconstanttextbutton.h"
#include "sim/wzradiocommdialogs.h"

class WzAirplane;
class WzGround;
class WzGuiButton;

// The radio menus of a flight. The simulation makes one of each with itself, lists whom the
// player may call (GetCallable) and opens the target menu on the radio function; a choice
// there opens what follows for that party. They take the digit keys and Esc. Main thread only.

// Who can be called: each wingman (an airplane of the player's side and of this machine,
// active, not a helicopter, not played from a record, not kept off the radio by its flags,
// whose pilot if any answers radio calls), all wingmen when there is one, all aircraft when
// some fly in formation on the player, the fuel truck serving the player's airplane on the
// ground (one driving to it, else one near it, else, standing still, the nearest idle one on
// the same ramp; a vehicle or tank only), the gunner of an airplane with a gunner's turret,
// and always last air traffic control.
class WzGuiRadioCommDialogBase : public WzGuiInFlightDialogWithNonConstantTextButton {
public:
    using Callable = WzRadioCommCallable;

    static void GetCallableList(KxArray<Callable> &callable, WzSimulation &sim, const WzExistence *player);  // emptied first
    // Whether air answers the player's radio as a wingman, by the rule above.
    static bool IsCallableWingman(const WzSimulation &sim, const WzAirplane &air, const WzAirplane &player);
    // The fuel truck the player's airplane on the ground would talk to, by the rule above; null for none.
    static WzGround *FindCallableFuelTruck(const WzSimulation &sim, const WzAirplane &air);

protected:
    WzGuiRadioCommDialogBase() = default;
};

// Whom to call, one button per party with its key: the wingmen five to a page on buttons
// "1..." to "5..." (N, PageUp and Right page on, P, PageDown and Left back, with "<<Prev" and
// "Next>>" when there are more than five), "0..." all wingmen (0), "W..." all aircraft in the
// formation (W), "F..." the fuel truck (F), "G..." the gunner (G), "A..." air traffic
// control (A), and last "ESC:Do not call anyone.". A key or a click closes the menu before it
// opens what follows; an empty wingman button does nothing. Enter, Esc and BS close it.
class WzGuiRadioCommTargetDialog : public WzGuiRadioCommDialogBase, public WzRadioCommTargetDialog {
public:
    // One button that calls someone: the key that selects it (0 none) and whom it calls.
    struct KeyButtonCallablePair {
        int key = 0;
        WzGuiButton *button = nullptr;
        Callable callable;
    };

    static WzGuiRadioCommTargetDialog *Create(void);
    static void Delete(WzGuiRadioCommTargetDialog *dlg);  // null does nothing

    WzGuiInFlightDialog &GetInFlightDialog(void) override { return *this; }
    void GetCallable(KxArray<Callable> &callable, WzSimulation &sim, const WzExistence *player) const override { GetCallableList(callable, sim, player); }
    void Make(WzSimulation *sim, long n, const Callable callable[]) override;  // emptied, then one button per party of a kind it lists
    void CallableSelected(const Callable &callable);                           // opens what follows for that party
    void ResetVariableTextButton(void);  // the wingman buttons labelled, keyed and aimed for the present page, and the rows made again

    WzGuiButton *cancelButton = nullptr;                   // null until Make
    KxArray<Callable, 16> wingman;                         // the single wingmen given to Make, in order
    KxArray<KeyButtonCallablePair, 16> keyButtonCallable;  // one per button that calls someone, in button order

private:
    void Close(void);
    void AppendPair(int key, WzGuiButton *button, const Callable &callable);  // left out when the array cannot grow (it reports that)
    void MakeRows(void);                                                      // a row per page key set, the cancel line and each pair
};

// Talk to the fuel truck: "1...Call" sends it to the player's airplane (it drives back to
// where it stood once the airplane left), "2...Dismiss" sends every truck serving the player
// home, "ESC:Cancel" (or 0) closes. The truck is the one chosen when the menu opened.
class WzGuiRadioCommFuelTruckDialog : public WzGuiInFlightDialogThatProcessNumberKeyAndEsc, public WzRadioCommFuelTruckDialog {
public:
    static WzGuiRadioCommFuelTruckDialog *Create(void);
    static void Delete(WzGuiRadioCommFuelTruckDialog *dlg);  // null does nothing

    void Make(WzSimulation *sim);  // emptied, then built for sim
    WzGuiInFlightDialog &GetInFlightDialog(void) override { return *this; }
    void CacheCallableFuelTruck(void) override;

    void Call(void);     // the truck to the player, with a timed message; closes
    void Dismiss(void);  // every truck serving the player home, with a timed message when none; closes
    void Close(void);    // no truck held; no dialog current

    // Items, null until Make
    WzGuiButton *callButton = nullptr;
    WzGuiButton *dismissButton = nullptr;
    WzGuiButton *cancelButton = nullptr;
    int fuelTruckKey = WzRadioCommCallable::noKey;  // the truck the menu talks to

private:
    WzSimulation *sim = nullptr;  // not owned; set by Make
};

#endif
