/*
 * Runs the pop-up menus as a state machine: page is the state, pageOffset the place in the station
 * list and selectedReceiver the receiver to tune. ProcessSubMenu passes a key to the handler of
 * the current page, which changes the simulation or the settings, moves to another page through
 * SetSubMenu, or ends the menu through Close. Close leads to WZSUBMENU_CLOSING, where
 * ProcessSubMenu ignores keys, and CheckKeyRelease has to be called until it finds the menu keys
 * up and sets WZSUBMENU_NONE.
 */
#include "cockpit/wzsubmenu.h"

#include "app/wzflightconfig.h"
#include "platform/wzsubwindowmanager.h"
#include "platform/wzwindow.h"
#include "sim/wzflightviews.h"
#include "sim/wzflightusercontrol.h"
#include "sim/wzsimulation.h"
#include "world/wzairplane.h"
#include "world/wzground.h"

namespace {

KXBOOL IsDigit(int key)
{
    // Relies on the ten digit key codes being consecutive, as the station page does when it
    // computes key - WZKEY_1.
    return (WZKEY_0 <= key && key <= WZKEY_9) ? KXTRUE : KXFALSE;
}

KXBOOL Toggled(KXBOOL flag)
{
    return flag == KXTRUE ? KXFALSE : KXTRUE;
}

// The next value of a setting that cycles through 0 to n - 1; a value outside the cycle (a
// damaged settings file) comes back into it.
int NextInCycle(int value, int n)
{
    // With n = 4, a value of 3 gives 4 % 4 = 0. The C++ remainder takes the sign of the dividend,
    // so -3 gives -2, which the next line lifts to 2.
    const int next = (value + 1) % n;
    return next < 0 ? next + n : next;
}

// The settings that the three mode keys of the graphics page set together.
struct GraphicsPreset {
    // The constants below fill these fields by position, so a field added or moved here must be
    // added or moved in all three, and a new one also needs a line in Apply.
    WZSMOKETYPE smokeType;
    int smokeStep;
    KXBOOL drawShadow;
    double smokeTime;  // s
    KXBOOL drawOrdinance, transparency, transparentVapor, transparentSmoke, transparentLater;
    int airLod, gndLod;
    KXBOOL shadowOfDeadAirplane, coarseOrdinance;
    int zbuffQuality;
};
const GraphicsPreset fastMode = {WZSMOKETYPE_CIRCLE, 8, KXFALSE, 15.0, KXFALSE, KXFALSE, KXFALSE, KXFALSE, KXFALSE, 2, 2, KXFALSE, KXFALSE, 0};
const GraphicsPreset defaultMode = {WZSMOKETYPE_TOWEL, 4, KXTRUE, 30.0, KXTRUE, KXTRUE, KXFALSE, KXFALSE, KXFALSE, 0, 0, KXTRUE, KXFALSE, 1};
const GraphicsPreset detailedMode = {WZSMOKETYPE_SOLID, 1, KXTRUE, 60.0, KXTRUE, KXTRUE, KXTRUE, KXTRUE, KXTRUE, 1, 1, KXTRUE, KXFALSE, 2};

void Apply(WzFlightConfig &cfg, const GraphicsPreset &preset)
{
    // Settings outside the preset, such as useParticle and showFps, keep their values.
    cfg.smkType = preset.smokeType;
    cfg.smkStep = preset.smokeStep;
    cfg.drawShadow = preset.drawShadow;
    cfg.smkRemainTime = preset.smokeTime;
    cfg.drawOrdinance = preset.drawOrdinance;
    cfg.drawTransparency = preset.transparency;
    cfg.drawTransparentVapor = preset.transparentVapor;
    cfg.drawTransparentSmoke = preset.transparentSmoke;
    cfg.drawTransparentLater = preset.transparentLater;
    cfg.airLod = preset.airLod;
    cfg.gndLod = preset.gndLod;
    cfg.shadowOfDeadAirplane = preset.shadowOfDeadAirplane;
    cfg.drawCoarseOrdinance = preset.coarseOrdinance;
    cfg.zbuffQuality = preset.zbuffQuality;
}

// The smoke type after CIRCLE, NOODLE, TOWEL and SOLID in turn; any other type stays.
KXBOOL NextSmokeType(WZSMOKETYPE &type)
{
    // The result tells whether the type was one of the four and has moved on; the graphics page
    // clears useParticle only then.
    switch (type) {
    case WZSMOKETYPE_CIRCLE:
        type = WZSMOKETYPE_NOODLE;
        return KXTRUE;
    case WZSMOKETYPE_NOODLE:
        type = WZSMOKETYPE_TOWEL;
        return KXTRUE;
    case WZSMOKETYPE_TOWEL:
        type = WZSMOKETYPE_SOLID;
        return KXTRUE;
    case WZSMOKETYPE_SOLID:
        type = WZSMOKETYPE_CIRCLE;
        return KXTRUE;
    default:
        return KXFALSE;
    }
}

}  // namespace

WzSubMenuBase *WzSubMenu::Make(void)
{
    return new WzSubMenu;
}

void WzSubMenuItem::Initialize(void)
{
    value = 0;
    text.Set("");
    bmp.PrepareBitmap(0, 0);
}

void WzSubMenu::CleanUp(void)
{
    itemList.CleanUp();
    // Goes to WZSUBMENU_NONE directly, without the wait for released keys that Close starts.
    page = WZSUBMENU_NONE;
    pageOffset = 0;
    selectedReceiver = 0;
}

void WzSubMenu::SetSubMenu(WZSUBMENU newPage)
{
    // Setting the page that is already shown changes nothing, so the place in a station list
    // survives; a real change starts at the first entry.
    if (newPage != page) {
        page = newPage;
        pageOffset = 0;
    }
}

// The keys that made the choice, and the keys that confirm one, are the menu keys.
KXBOOL WzSubMenu::CheckKeyRelease(void)
{
    // KXTRUE comes back only while the menu is closing and a menu key is still down. The first
    // call that finds them all up ends the menu and returns KXFALSE. In any other state the keys
    // are not looked at.
    if (page != WZSUBMENU_CLOSING) {
        return KXFALSE;
    }
    static const int menuKey[] = {WZKEY_1, WZKEY_2, WZKEY_3, WZKEY_4, WZKEY_5, WZKEY_6, WZKEY_7, WZKEY_8, WZKEY_9, WZKEY_0, WZKEY_F, WZKEY_BS, WZKEY_ENTER};
    for (int key : menuKey) {
        if (WzGetKeyState(key) == 1) {
            return KXTRUE;
        }
    }
    page = WZSUBMENU_NONE;
    return KXFALSE;
}

void WzSubMenu::Close(void)
{
    if (page != WZSUBMENU_CLOSING) {
        page = WZSUBMENU_CLOSING;
        pageOffset = 0;
    }
}

KXBOOL WzSubMenu::SubMenuEatRawKey(WZSUBMENU openPage, int key) const
{
    // The graphics page uses letters as well as digits and so claims every key. Any other page
    // claims digits only; WZSUBMENU_CLOSING counts as such a page, so a digit still held after a
    // choice is claimed too.
    if (openPage == WZSUBMENU_GRAPHICSCONFIG) {
        return KXTRUE;
    }
    return (openPage != WZSUBMENU_NONE && IsDigit(key) == KXTRUE) ? KXTRUE : KXFALSE;
}

void WzSubMenu::ProcessSubMenu(WzSimulation &sim, WzFlightConfig &cfg, int key)
{
    WzAirplane *air = sim.GetPlayerAirplane();
    // The station and gunner pages change the airplane itself, so they need one that exists and is
    // not playing a record. The null test must come first, before the member is read.
    const KXBOOL flown = (air != nullptr && air->isPlayingRecord != KXTRUE) ? KXTRUE : KXFALSE;
    switch (page) {
    case WZSUBMENU_STATIONSELECT:
        if (flown == KXTRUE) {
            ProcessStationPage(sim, *air, key);
        }
        break;
    case WZSUBMENU_GUNNERORDER:
        if (flown == KXTRUE) {
            ProcessGunnerPage(*air, key);
        }
        break;
    case WZSUBMENU_SUBWINDOW:
        if (key == WZKEY_1) {
            SetSubMenu(WZSUBMENU_LEFTSUBWINDOW);
        } else if (key == WZKEY_2) {
            SetSubMenu(WZSUBMENU_RIGHTSUBWINDOW);
        } else if (key == WZKEY_ENTER) {
            Close();
        }
        break;
    case WZSUBMENU_LEFTSUBWINDOW:
    case WZSUBMENU_RIGHTSUBWINDOW:
        // The difference is 0 for the left subwindow and 1 for the right, which needs the two page
        // values to be consecutive. The cockpit view pages need the same order, since the handlers
        // go from one pair to the other by adding subWindow.
        ProcessSubWindowPage(sim, page - WZSUBMENU_LEFTSUBWINDOW, key);
        break;
    case WZSUBMENU_LEFTCOCKPITVIEW:
    case WZSUBMENU_RIGHTCOCKPITVIEW:
        ProcessCockpitViewPage(sim, page - WZSUBMENU_LEFTCOCKPITVIEW, key);
        break;
    case WZSUBMENU_GRAPHICSCONFIG:
        ProcessGraphicsPage(sim, cfg, key);
        break;
    default:
        break;
    }
}

// Digits 1 to 8 tune the receiver to a listed station, 9 turns the page (back to the first
// after the last), 0 tunes to none. The list is made afresh at each key, from where the
// airplane is now.
void WzSubMenu::ProcessStationPage(const WzSimulation &sim, WzAirplane &air, int key)
{
    if (key == WZKEY_ESC) {
        Close();
        return;
    }
    const KXBOOL nav = (selectedReceiver == 0 || selectedReceiver == 1) ? KXTRUE : KXFALSE;
    const KXBOOL adf = (selectedReceiver == WzFlightControl::NAV_ADF) ? KXTRUE : KXFALSE;
    if (nav != KXTRUE && adf != KXTRUE) {
        return;
    }
    WzAirplaneProperty &prop = air.Prop();
    const auto tune = [&](unsigned int stationKey) {
        if (nav == KXTRUE) {
            prop.SetVorStation(selectedReceiver, stationKey);
        } else {
            prop.SetNdbStation(stationKey);
        }
    };
    // Must come before the range test below, which drops WZKEY_0, and needs no station list.
    if (key == WZKEY_0) {
        tune(WzExistence::nullSearchKey);
        Close();
        return;
    }
    if (key < WZKEY_1 || WZKEY_9 < key) {
        return;
    }
    KxArray<WzGround *, 64> station;
    KxArray<double, 64> distance;
    if (nav == KXTRUE) {
        sim.GetUserControl().MakeSortedVorList(station, distance, air.GetPosition());
    } else {
        sim.GetUserControl().MakeSortedNdbList(station, distance, air.GetPosition());
    }
    const long n = (long)station.GetN();
    if (key == WZKEY_9) {
        // With eight stations to a page and 20 in the list, the offsets run 0, 8, 16 and, as 24 is
        // not below 20, back to 0. An empty list also gives 0.
        pageOffset += stationsPerPage;
        if (pageOffset >= n) {
            pageOffset = 0;
        }
        return;
    }
    const long index = pageOffset + (key - WZKEY_1);
    // At offset 8, key 3 gives index 8 + 2 = 10. The last page may be short and the list may have
    // shrunk since the previous key, so a digit beyond the end is ignored and the page stays open.
    if (index < n) {
        tune(WzExistence::GetSearchKey(station[index]));
        Close();
    }
}

void WzSubMenu::ProcessGunnerPage(WzAirplane &air, int key)
{
    if (key == WZKEY_1 || key == WZKEY_2) {
        air.Prop().SetGunnerFirePermission(key == WZKEY_1 ? KXTRUE : KXFALSE);
        Close();
    } else if (key == WZKEY_ESC) {
        Close();
    }
}

void WzSubMenu::ProcessSubWindowPage(WzSimulation &sim, int subWindow, int key)
{
    switch (key) {
    case WZKEY_1:
        // The main window is selected only when a subwindow has just been closed, while the menu
        // closes in either case.
        if (WzIsSubWindowOpen(subWindow) == 1) {
            WzCloseSubWindow(subWindow);
            WzSelectMainWindow();
        }
        Close();
        break;
    case WZKEY_2:
        SetSubMenu((WZSUBMENU)(WZSUBMENU_LEFTCOCKPITVIEW + subWindow));
        break;
    case WZKEY_3:
        ChooseSubWindowView(sim, subWindow, WzFlightViews::WZMYWEAPONVIEW_OLD);
        break;
    case WZKEY_4:
        ChooseSubWindowView(sim, subWindow, WzFlightViews::WZMYWEAPONVIEW_NEW);
        break;
    case WZKEY_5:
        ChooseSubWindowView(sim, subWindow, WzFlightViews::WZLOCKEDTARGETVIEW);
        break;
    case WZKEY_ENTER:
        SetSubMenu(WZSUBMENU_SUBWINDOW);
        break;
    default:
        break;
    }
}

void WzSubMenu::ProcessCockpitViewPage(WzSimulation &sim, int subWindow, int key)
{
    static const struct {
        int key;
        WzFlightViews::WZVIEWMODE view;
    } views[] = {{WZKEY_1, WzFlightViews::WZBACKMIRRORVIEW},   {WZKEY_2, WzFlightViews::WZ45DEGREELEFTVIEW},  {WZKEY_3, WzFlightViews::WZ45DEGREERIGHTVIEW},
                 {WZKEY_4, WzFlightViews::WZ90DEGREELEFTVIEW}, {WZKEY_5, WzFlightViews::WZ90DEGREERIGHTVIEW}, {WZKEY_6, WzFlightViews::WZBOMBINGVIEW},
                 {WZKEY_7, WzFlightViews::WZCOCKPITVIEW}};
    if (key == WZKEY_ENTER) {
        SetSubMenu((WZSUBMENU)(WZSUBMENU_LEFTSUBWINDOW + subWindow));
        return;
    }
    if (key == WZKEY_6) {
        const WzAirplane *air = sim.GetPlayerAirplane();
        // The bombing view needs a player's airplane with a free-fall bomb loaded; otherwise the
        // key is ignored and the page stays open. The null test is needed because ProcessSubMenu
        // calls this page without an airplane too.
        if (air == nullptr || air->Prop().FreeFallBombIsLoaded() != KXTRUE) {
            return;
        }
    }
    for (const auto &v : views) {
        if (v.key == key) {
            ChooseSubWindowView(sim, subWindow, v.view);
            return;
        }
    }
}

void WzSubMenu::ChooseSubWindowView(WzSimulation &sim, int subWindow, int viewMode)
{
    // The mode is stored before the window opens, so a new window has its view from the start; one
    // that is already open only changes its view.
    sim.GetViews().SetSubWindowViewMode(subWindow, (WzFlightViews::WZVIEWMODE)viewMode);
    Close();
    if (WzIsSubWindowOpen(subWindow) != 1) {
        WzOpenSubWindow(subWindow);
    }
}

// The settings change in memory for this flight; the mode keys and the toggles keep the
// page open.
void WzSubMenu::ProcessGraphicsPage(WzSimulation &sim, WzFlightConfig &cfg, int key)
{
    switch (key) {
    case WZKEY_1:
        Apply(cfg, fastMode);
        break;
    case WZKEY_2:
        Apply(cfg, defaultMode);
        break;
    case WZKEY_3:
        Apply(cfg, detailedMode);
        break;
    case WZKEY_A:
        cfg.airLod = NextInCycle(cfg.airLod, 4);
        break;
    case WZKEY_C:
        sim.GetViews().FlipShowUserNameMasterSwitch();
        break;
    case WZKEY_D:
        cfg.shadowOfDeadAirplane = Toggled(cfg.shadowOfDeadAirplane);
        break;
    case WZKEY_F:
        cfg.showFps = Toggled(cfg.showFps);
        break;
    case WZKEY_G:
        cfg.gndLod = NextInCycle(cfg.gndLod, 3);
        break;
    case WZKEY_H:
        cfg.noInstrumentPanel = Toggled(cfg.noInstrumentPanel);
        break;
    case WZKEY_I:
        cfg.showIAS = Toggled(cfg.showIAS);
        break;
    case WZKEY_J:
        cfg.drawVirtualJoystick = Toggled(cfg.drawVirtualJoystick);
        break;
    case WZKEY_L:
        cfg.drawLightsInDaylight = Toggled(cfg.drawLightsInDaylight);
        break;
    case WZKEY_M:
        if (NextSmokeType(cfg.smkType) == KXTRUE) {
            cfg.useParticle = KXFALSE;
        }
        break;
    case WZKEY_P:
        cfg.drawTransparentLater = Toggled(cfg.drawTransparentLater);
        break;
    case WZKEY_Q:
        cfg.useParticle = Toggled(cfg.useParticle);
        break;
    case WZKEY_S:
        cfg.drawShadow = Toggled(cfg.drawShadow);
        break;
    case WZKEY_T:
        // The vapor and smoke flags copy the new value instead of toggling by themselves, so all
        // three agree afterwards. After defaultMode, which turns on drawTransparency but not the
        // other two, one press turns all three off and the next turns all three on.
        cfg.drawTransparency = Toggled(cfg.drawTransparency);
        cfg.drawTransparentVapor = cfg.drawTransparency;
        cfg.drawTransparentSmoke = cfg.drawTransparency;
        break;
    case WZKEY_U:
        cfg.useSimpleHud = Toggled(cfg.useSimpleHud);
        break;
    case WZKEY_W:
        cfg.drawCoarseOrdinance = Toggled(cfg.drawCoarseOrdinance);
        break;
    case WZKEY_Z:
        cfg.zbuffQuality = NextInCycle(cfg.zbuffQuality, 4);
        break;
    case WZKEY_ESC:
    case WZKEY_ENTER:
        Close();
        break;
    default:
        break;
    }
}
