#ifndef WZ_SIM_WZGUIINFLIGHTDIALOG_H
#define WZ_SIM_WZGUIINFLIGHTDIALOG_H

#include "base/kxdefs.h"
#include "gui/wzguidialog.h"
#include "sim/wzinflightmenurows.h"

// A dialog shown during a flight. The simulation, not the main canvas, holds, feeds and
// draws it (WzHasInFlightDialog): every raw key is offered to the current dialog first
// (ProcessRawKeyInput), the digit keys stop being control keys while WouldProcessNumberKey
// holds, and UpdateDialog refreshes it once a simulation step. The defaults take nothing.
// A dialog placed against an edge of the window (PlaceInWindow) keeps to it when the window
// takes another size (FollowWindowSize, once a step by its owner), so that a smaller window
// never leaves it outside. Nothing makes one of these bases on its own: the concrete dialogs
// derive from them. Main thread only.
class WzGuiInFlightDialog : public WzGuiDialog {
public:
    enum WINDOWPLACE {
        WINDOWPLACE_NONE,       // where it was made or moved
        WINDOWPLACE_TOPCENTRE,  // at the top, centred across
        WINDOWPLACE_BOTTOMLEFT  // in the bottom left corner
    };

    ~WzGuiInFlightDialog() override = default;

    virtual KXBOOL ProcessRawKeyInput(int key);            // KXTRUE: the dialog took the key; here nothing is taken
    virtual KXBOOL WouldProcessNumberKey(void) const;      // the dialog takes the digit keys while current; KXFALSE here
    virtual KXBOOL WouldProcessThisRawKey(int key) const;  // the dialog would take this key; KXFALSE here
    virtual void UpdateDialog(void);                       // refreshes the contents once a simulation step; nothing here

    // Moves the dialog to that place in the window as large as it is now; a dialog wider or
    // taller than the window keeps its left or top edge in it.
    void PlaceInWindow(WINDOWPLACE place);
    void FollowWindowSize(void);  // placed again when the window's size differs from its placing's

protected:
    WzGuiInFlightDialog() = default;

private:
    WINDOWPLACE windowPlace = WINDOWPLACE_NONE;
    int placedWindowWidth = 0, placedWindowHeight = 0;
};

// The base of the in-flight dialogs that take the digit keys.
class WzGuiInFlightDialogThatProcessNumberKey : public WzGuiInFlightDialog {
public:
    KXBOOL WouldProcessNumberKey(void) const override;  // KXTRUE

protected:
    WzGuiInFlightDialogThatProcessNumberKey() = default;
};

// The base of the in-flight menus that take the digit keys and Esc. Each item of such a
// menu is one of its rows: a key press and a click of the item run the row's one action.
class WzGuiInFlightDialogThatProcessNumberKeyAndEsc : public WzGuiInFlightDialog {
public:
    KXBOOL WouldProcessNumberKey(void) const override;      // KXTRUE
    KXBOOL WouldProcessThisRawKey(int key) const override;  // KXTRUE for WZKEY_ESC only
    KXBOOL ProcessRawKeyInput(int key) override;            // KXTRUE: the row with the key acted; KXFALSE for a key of no row
    void OnButtonClick(WzGuiButton *button) override;       // the row of the button acts; nothing for another button
    const WzInFlightMenuRows &GetMenuRows(void) const { return rows; }

protected:
    WzGuiInFlightDialogThatProcessNumberKeyAndEsc() = default;

    WzInFlightMenuRows rows;  // one per item, filled by the derived menu as it builds its buttons
};

#endif
