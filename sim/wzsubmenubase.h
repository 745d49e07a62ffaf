#ifndef WZ_SIM_WZSUBMENUBASE_H
#define WZ_SIM_WZSUBMENUBASE_H

#include "base/kxdefs.h"
#include "base/kxmaker.h"

class WzFlightConfig;
class WzSimulation;

// The pages of the in-flight keyboard menu.
enum WZSUBMENU {
    WZSUBMENU_NONE = 0,               // no page open
    WZSUBMENU_CLOSING = 1,            // a choice was made: waiting until the menu keys are released
    WZSUBMENU_SUBWINDOW = 7,          // which sub-window to set up
    WZSUBMENU_LEFTSUBWINDOW = 8,      // what the left sub-window shows
    WZSUBMENU_RIGHTSUBWINDOW = 9,     // what the right sub-window shows
    WZSUBMENU_LEFTCOCKPITVIEW = 10,   // the cockpit views for the left sub-window
    WZSUBMENU_RIGHTCOCKPITVIEW = 11,  // the cockpit views for the right sub-window
    WZSUBMENU_STATIONSELECT = 12,     // the station of the selected receiver
    WZSUBMENU_GRAPHICSCONFIG = 14,    // the in-flight graphics settings
    WZSUBMENU_GUNNERORDER = 15        // orders to the aircraft's gunners
};

// The in-flight keyboard menu that a simulation owns: what user control and the drawing of a
// flight's frame ask of it. The menu itself (its pages, their keys and their texts) is made in
// cockpit/ by the maker that the program registers; a simulation made while no maker is
// registered has no menu, and every caller allows for that. Main thread only; Draw runs
// with the OpenGL context current, in the flat 2D drawing state of the main window.
class WzSubMenuBase {
public:
    static KxMaker<WzSubMenuBase> maker;  // a new closed menu with NAV1 selected; null without a maker

    WzSubMenuBase() = default;
    WzSubMenuBase(const WzSubMenuBase &) = delete;
    WzSubMenuBase &operator=(const WzSubMenuBase &) = delete;
    virtual ~WzSubMenuBase();

    // The open page
    virtual WZSUBMENU GetSubMenu(void) const = 0;  // the page shown; WZSUBMENU_NONE when closed
    virtual void SetSubMenu(WZSUBMENU page) = 0;   // opens the page; another page than the open one starts at the first station
    virtual void SelectNav(int receiver) = 0;      // the receiver the station page serves: 0 NAV1, 1 NAV2, 100 ADF, 200 heading bug
    // While closing: KXTRUE as long as a menu key is held, else the menu closes and KXFALSE.
    // On any other page KXFALSE, nothing changed.
    virtual KXBOOL CheckKeyRelease(void) = 0;

    // Keys
    // Whether a key is kept from the flight controls while the page was open: every key on
    // the graphics page, the digit keys on any other open page, nothing while closed.
    virtual KXBOOL SubMenuEatRawKey(WZSUBMENU page, int key) const = 0;
    virtual void ProcessSubMenu(WzSimulation &sim, WzFlightConfig &cfg, int key) = 0;  // the key applied to the open page

    // Drawing: the open page as lines of text from (x, y) down; y ends below the last line
    virtual void Draw(const WzSimulation &sim, const WzFlightConfig &cfg, int &x, int &y) const = 0;
};

#endif
