#ifndef WZ_COCKPIT_WZSUBMENU_H
#define WZ_COCKPIT_WZSUBMENU_H

#include "base/kxdefs.h"
#include "base/kxlistcontainer.h"
#include "base/kxstring.h"
#include "cockpit/wzcockpit2ddrawing.h"
#include "image/kxbitmap.h"
#include "sim/wzsubmenubase.h"

class WzAirplane;

// One entry of a menu's item list: a number, two texts and a picture.
class WzSubMenuItem {
public:
    void Initialize(void);  // the number 0, the second text empty and the picture 0 by 0; the first text kept

    int value = 0;
    KxString label, text;
    KxBitmap bmp;
};

// The in-flight keyboard menu: small pages of text in the top left corner of the main window
// through which the user sets up the sub-windows, picks the station of a NAV or ADF receiver,
// changes the graphics settings of this flight and gives orders to the gunners. One key at a
// time is applied to the open page; a choice leaves the menu closing until the menu keys are
// released, so that the chosen key does not reach the flight controls while still held.
//
// Pages: 7 sub-window menu, 8 and 9 the left and right sub-window, 10 and 11 their cockpit
// views, 12 the station page of the selected receiver, 14 graphics settings, 15 gunner
// orders; 1 closing, 0 closed. The station page lists eight stations from its page offset,
// nearest first; its key 9 turns to the next eight. The station page and the gunner page act
// only for a player's airplane that is flown, not played from its record.
//
// File map: wzsubmenu.cpp (state and keys), wzsubmenu_draw.cpp (the pages' texts).
// Main thread only.
class WzSubMenu : public WzSubMenuBase {
public:
    enum { stationsPerPage = 8 };  // stations listed on one station page

    static WzSubMenuBase *Make(void);  // a new closed menu, the caller owning it; the program registers it with WzSubMenuBase::maker

    WzSubMenu() = default;  // closed, offset 0, NAV1 selected

    void CleanUp(void);  // closed, offset 0, NAV1 selected, the item list emptied

    // The open page
    WZSUBMENU GetSubMenu(void) const override { return page; }
    void SetSubMenu(WZSUBMENU newPage) override;                // another page than the open one starts at offset 0
    void PrepareSubMenu(WZSUBMENU newPage) { page = newPage; }  // the page, the offset kept
    void SelectNav(int receiver) override { selectedReceiver = receiver; }
    KXBOOL CheckKeyRelease(void) override;
    int GetPageOffset(void) const { return pageOffset; }              // index of the first station listed, a multiple of 8
    int GetSelectedReceiver(void) const { return selectedReceiver; }  // 0 NAV1, 1 NAV2, 100 ADF, 200 heading bug; negative none
    // The item list: the pages are fixed texts, so no page adds to it.
    KxListContainer<WzSubMenuItem> &GetItemList(void) { return itemList; }

    // Keys
    KXBOOL SubMenuEatRawKey(WZSUBMENU openPage, int key) const override;
    void ProcessSubMenu(WzSimulation &sim, WzFlightConfig &cfg, int key) override;

    // Drawing
    void Draw(const WzSimulation &sim, const WzFlightConfig &cfg, int &x, int &y) const override;  // the page's texts drawn at once
    // The page's lines appended to a flat drawing, the first at (x, y), y stepping by the
    // height of the bitmap font and ending below the last line.
    void DrawPage(WzCockpit2DDrawing &out, const WzSimulation &sim, const WzFlightConfig &cfg, int x, int &y) const;

private:
    void Close(void);  // the closing state, offset 0, unless already closing
    void ProcessStationPage(const WzSimulation &sim, WzAirplane &air, int key);
    void ProcessGunnerPage(WzAirplane &air, int key);
    void ProcessSubWindowPage(WzSimulation &sim, int subWindow, int key);
    void ProcessCockpitViewPage(WzSimulation &sim, int subWindow, int key);
    void ChooseSubWindowView(WzSimulation &sim, int subWindow, int viewMode);  // the view set, the menu closed, the sub-window opened
    void ProcessGraphicsPage(WzSimulation &sim, WzFlightConfig &cfg, int key);

    static void DrawSubWindowPage(WzCockpit2DDrawing &out, int subWindow, int x, int &y);
    static void DrawCockpitViewPage(WzCockpit2DDrawing &out, const WzSimulation &sim, int subWindow, int x, int &y);
    void DrawStationPage(WzCockpit2DDrawing &out, const WzSimulation &sim, int x, int &y) const;
    static void DrawGraphicsPage(WzCockpit2DDrawing &out, const WzSimulation &sim, const WzFlightConfig &cfg, int x, int &y);

    KxListContainer<WzSubMenuItem> itemList;
    WZSUBMENU page = WZSUBMENU_NONE;  // the page shown
    int pageOffset = 0;               // first station listed on the station page, a multiple of 8
    int selectedReceiver = 0;         // 0 NAV1, 1 NAV2, 100 ADF, 200 heading bug; negative selects nothing
    mutable WzCockpit2DBatch batch;   // Draw's scratch store of the page's texts, kept from frame to frame
};

#endif
