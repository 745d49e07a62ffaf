#ifndef WZ_DIALOGS_WZGUIAUTOPILOTDIALOG_H
#define WZ_DIALOGS_WZGUIAUTOPILOTDIALOG_H

#include "base/kxdefs.h"
#include "sim/wzguiinflightdialog.h"

class WzGuiButton;
class WzSimulation;

// The number-key menus with which the player hands the airplane to a computer pilot during
// a flight, or takes it back. Each choice gives the player's airplane a new pilot (which the
// airplane owns; its previous pilots go), or none, and closes the menu; without a player
// airplane a choice only closes it. The simulation makes one of each menu with itself and
// shows them through its autopilot toggle. They take the digit keys and Esc, not Enter.
// Main thread only.

// The menu of an airplane whose thrust points along its axis: 1 circle here, 2 straight and
// level, 3 land, 4 take off, 5 fly the heading bug, 0 disengage, Esc close.
class WzGuiAutoPilotDialog : public WzGuiInFlightDialogThatProcessNumberKeyAndEsc {
public:
    static WzGuiAutoPilotDialog *Create(void);      // a new, empty menu
    static void Delete(WzGuiAutoPilotDialog *dlg);  // one made by Create; null does nothing
    void Make(WzSimulation *sim);                   // emptied, then built for sim's player, with a row per item

    // The choices. The go-to pilot of the first three flies over the point where the choice
    // was made, with no floor, at 1.2 times the landing speed or the present speed when that
    // is more.
    void Circle(void);    // circles over the point
    void Straight(void);  // flies straight and level
    // The landing pilot: on the carrier tuned on NAV1, else on NAV2, else where it chooses;
    // leaving the runway by a clearing path and taxiing on (11, 5.5 and 4 m/s) without stopping.
    void Landing(void);
    // The take-off pilot, climbing out to 1500 ft above the field under the airplane, along
    // the centre line of the runway it stands on (its own line without one).
    void TakeOff(void);
    void FlyHeadingBug(void);  // turns to and holds the heading bug
    void Disengage(void);      // no pilot; the player's controls take the airplane's settings back

    // Items, null until Make
    WzGuiButton *circleButton = nullptr;
    WzGuiButton *straightButton = nullptr;
    WzGuiButton *landingButton = nullptr;
    WzGuiButton *takeOffButton = nullptr;
    WzGuiButton *flyHeadingBugButton = nullptr;
    WzGuiButton *disengageButton = nullptr;
    WzGuiButton *cancelButton = nullptr;

private:
    void GoToPosition(KXBOOL straight, KXBOOL followHeadingBug);  // the go-to pilot with these switches

    WzSimulation *sim = nullptr;  // not owned; set by Make
};

// The menu of the aircraft that fly vertically: 1 hover here, 2 land vertically, 0
// disengage, Esc close. The thrust-vectoring
// airplanes' and the helicopters' menus are alike and of two classes, so that the simulation
// keeps one of each.
class WzGuiAutoPilotVerticalFlightDialog : public WzGuiInFlightDialogThatProcessNumberKeyAndEsc {
public:
    void Make(WzSimulation *sim);  // emptied, then built for sim's player, with a row per item

    void Hover(void);            // the hovering pilot, over the point where the choice was made
    void VerticalLanding(void);  // the vertical-landing pilot, onto the nearest landing point
    void Disengage(void);        // no pilot; the player's controls take the airplane's settings back

    // Items, null until Make
    WzGuiButton *hoverButton = nullptr;
    WzGuiButton *verticalLandingButton = nullptr;
    WzGuiButton *disengageButton = nullptr;
    WzGuiButton *cancelButton = nullptr;

protected:
    WzGuiAutoPilotVerticalFlightDialog() = default;

private:
    WzSimulation *sim = nullptr;  // not owned; set by Make
};

class WzGuiAutoPilotVTOLDialog : public WzGuiAutoPilotVerticalFlightDialog {
public:
    static WzGuiAutoPilotVTOLDialog *Create(void);
    static void Delete(WzGuiAutoPilotVTOLDialog *dlg);  // null does nothing
};

class WzGuiAutoPilotHelicopterDialog : public WzGuiAutoPilotVerticalFlightDialog {
public:
    static WzGuiAutoPilotHelicopterDialog *Create(void);
    static void Delete(WzGuiAutoPilotHelicopterDialog *dlg);  // null does nothing
};

#endif
