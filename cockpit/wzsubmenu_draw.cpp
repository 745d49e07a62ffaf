// The texts of the sub-menu's pages, one line each on its backing, white unless said otherwise.

#include <stdio.h>

#include "app/wzflightconfig.h"
#include "cockpit/wzcockpit2ddrawing.h"
#include "cockpit/wzsubmenu.h"
#include "platform/wzsubwindowmanager.h"
#include "render/wzfontrenderer.h"
#include "sim/wzflightviews.h"
#include "sim/wzflightusercontrol.h"
#include "sim/wzsimulation.h"
#include "vehicle/wzaircraftcarrierproperty.h"
#include "world/wzairplane.h"
#include "world/wzground.h"

namespace {

// Metres in a mile as a divisor, rounded to a whole number: 16090 m is listed as 10 miles. The
// factor on the next line corresponds to about 1609.344 m, so the two constants are close but not
// exact inverses of each other.
const double stationMetresPerMile = 1609.0;          // the station page's distances
const double milesPerMetre = 0.0006213711922373339;  // the daylight-lights visibility
const char *const emptyChoice = "------------";

// Each line is drawn at y, which then steps down by the bitmap font's line height.
class PageWriter {
public:
    // The caller's y is held by reference, so each line written moves the caller's own variable
    // and a page function has nothing to hand back. The drawing and y must both outlive the
    // writer.
    PageWriter(WzCockpit2DDrawing &out, int x, int &y) : out(out), x(x), y(y) {}

    void Line(const char *text, const KxColor &col = KxWhite())
    {
        out.AddTextOnBacking(x, y, text, col);
        Skip();
    }
    void Skip(void) { y += wzAsciiRenderer.GetFontHeight(); }
    // The first text for a setting that is false, the second for true; for any other value
    // nothing, though the line is taken.
    void Choice(KXBOOL value, const char *whenFalse, const char *whenTrue)
    {
        if (value == KXFALSE) {
            Line(whenFalse);
        } else if (value == KXTRUE) {
            Line(whenTrue);
        } else {
            Skip();
        }
    }
    // One of the four texts by a setting from 0 to 3, else the plain text.
    void Quality(int value, const char *plain, const char *const byValue[4]) { Line((0 <= value && value < 4) ? byValue[value] : plain); }

private:
    WzCockpit2DDrawing &out;
    int x;
    int &y;
};

// True only for a ground object that has aircraft carrier properties with an ILS among them. The
// carrier pointer is tested first because it is null for other objects.
KXBOOL IsIlsCarrier(const WzGround &gnd)
{
    const WzAircraftCarrierProperty *carrier = gnd.Prop().GetAircraftCarrierProperty();
    return (carrier != nullptr && carrier->GetILS() != nullptr) ? KXTRUE : KXFALSE;
}

}  // namespace

// x is passed on by value and so comes back unchanged, while y comes back below the last line
// written. The batch is a mutable member, which lets this const method fill it.
void WzSubMenu::Draw(const WzSimulation &sim, const WzFlightConfig &cfg, int &x, int &y) const
{
    DrawPage(batch, sim, cfg, x, y);
    // The page has to be written into the batch before this call, which draws its texts together.
    batch.Flush();
}

// Chooses the page function by the open page and changes nothing in the menu itself. In the closed
// and closing states no case matches, so nothing is added and y keeps its value.
void WzSubMenu::DrawPage(WzCockpit2DDrawing &out, const WzSimulation &sim, const WzFlightConfig &cfg, int x, int &y) const
{
    switch (page) {
    // The braces give the writer a scope of its own; without them the later case labels would jump
    // past its initialisation, which C++ forbids.
    case WZSUBMENU_SUBWINDOW: {
        PageWriter w(out, x, y);
        w.Line("Sub-Window");
        w.Line("1:Left Sub-Window  2:Right Sub-Window");
        w.Line("Enter: Back");
        break;
    }
    case WZSUBMENU_LEFTSUBWINDOW:
    case WZSUBMENU_RIGHTSUBWINDOW:
        // The difference gives the sub-window index, 0 for left and 1 for right: page 9 less page
        // 8 is 1. This relies on the right page's number following the left one's directly, as it
        // does for pages 10 and 11 below.
        DrawSubWindowPage(out, page - WZSUBMENU_LEFTSUBWINDOW, x, y);
        break;
    case WZSUBMENU_LEFTCOCKPITVIEW:
    case WZSUBMENU_RIGHTCOCKPITVIEW:
        DrawCockpitViewPage(out, sim, page - WZSUBMENU_LEFTCOCKPITVIEW, x, y);
        break;
    case WZSUBMENU_STATIONSELECT:
        DrawStationPage(out, sim, x, y);
        break;
    case WZSUBMENU_GRAPHICSCONFIG:
        DrawGraphicsPage(out, sim, cfg, x, y);
        break;
    case WZSUBMENU_GUNNERORDER: {
        PageWriter w(out, x, y);
        w.Line("1..... Fire at will");
        w.Line("2..... Ceasefire");
        w.Line("ESC... (Say nothing to the gunner)");
        break;
    }
    default:
        break;
    }
}

void WzSubMenu::DrawSubWindowPage(WzCockpit2DDrawing &out, int subWindow, int x, int &y)
{
    PageWriter w(out, x, y);
    w.Line(subWindow == 0 ? "Left Sub-Window" : "Right Sub-Window");
    // With the sub-window not open, dashes replace the choice but the line stays, so the lines
    // below keep their places.
    w.Line(WzIsSubWindowOpen(subWindow) == 1 ? "1. Close" : "1. ------------");
    w.Line("2. Cockpit View");
    w.Line("3. Player Weapon View (Oldest)");
    w.Line("4. Player Weapon View (Newest)");
    w.Line("5. Locked Target View");
    w.Line("Enter: Back");
}

void WzSubMenu::DrawCockpitViewPage(WzCockpit2DDrawing &out, const WzSimulation &sim, int subWindow, int x, int &y)
{
    const WzAirplane *air = sim.GetPlayerAirplane();
    // Without a player airplane this is false, so the page is still drawn, with dashes for key 6.
    const KXBOOL bomb = (air != nullptr && air->Prop().FreeFallBombIsLoaded() == KXTRUE) ? KXTRUE : KXFALSE;
    PageWriter w(out, x, y);
    w.Line(subWindow == 0 ? "Cockpit View in Left Sub-Window" : "Cockpit View in Right Sub-Window");
    w.Line("1. Rear Camera");
    w.Line("2. 45 Degree Left");
    w.Line("3. 45 Degree Right");
    w.Line("4. 90 Degree Left");
    w.Line("5. 90 Degree Right");
    w.Line(bomb == KXTRUE ? "6. Bombing View" : "6. ------------");
    w.Line("7. Forward View");
    w.Line("Enter: Back");
}

// The stations as ProcessSubMenu picks them: eight from the page offset, nearest first.
void WzSubMenu::DrawStationPage(WzCockpit2DDrawing &out, const WzSimulation &sim, int x, int &y) const
{
    const WzAirplane *air = sim.GetPlayerAirplane();
    // Leaves before anything is written, so y is unchanged and not even a title appears.
    if (air == nullptr) {
        return;
    }
    PageWriter w(out, x, y);
    const KXBOOL nav = (selectedReceiver == 0 || selectedReceiver == 1) ? KXTRUE : KXFALSE;
    // The heading bug has no stations to list, so its title is the whole page.
    if (selectedReceiver == WzFlightControl::NAV_FOURTH) {
        w.Line("HEADING BUG", KxYellow());
        return;
    }
    // A negative receiver, which selects nothing, ends here with nothing drawn.
    if (nav != KXTRUE && selectedReceiver != WzFlightControl::NAV_ADF) {
        return;
    }
    // The two arrays run in parallel: distance[i] belongs to station[i]. They are filled afresh on
    // each draw from the airplane's present position, so a station's number can change while the
    // page is open.
    KxArray<WzGround *, 64> station;
    KxArray<double, 64> distance;
    char line[256];
    if (nav == KXTRUE) {
        snprintf(line, sizeof(line), "STATION FOR NAV %d", selectedReceiver + 1);
        w.Line(line, KxYellow());
        sim.GetUserControl().MakeSortedVorList(station, distance, air->GetPosition());
    } else {
        w.Line("NDB STATION", KxYellow());
        sim.GetUserControl().MakeSortedNdbList(station, distance, air->GetPosition());
    }
    w.Line("0. Select None");
    const long n = (long)station.GetN();
    // With 11 stations and offset 8, i runs from 1 to 3 and shows indices 8 to 10. An empty list
    // leaves just the title and the "Select None" line.
    for (int i = 1; i <= stationsPerPage && pageOffset + i - 1 < n; ++i) {
        const long index = pageOffset + i - 1;
        const WzGround *gnd = station[index];
        // A null entry still takes its line, with an empty name, so the numbers after it go on
        // matching the list indices.
        const char *name = (gnd != nullptr ? gnd->GetName() : "");
        if (nav != KXTRUE) {
            snprintf(line, sizeof(line), "%d. [%s]", i, name);
        } else if (gnd != nullptr && IsIlsCarrier(*gnd) == KXTRUE) {
            // The distance is rounded to whole miles: 2400 m gives 1.49 and reads "1 miles". A
            // name too long for the buffer is cut off by snprintf.
            snprintf(line, sizeof(line), "%d. ILS [%s] (%.0lf miles)", i, name, distance[index] / stationMetresPerMile);
        } else {
            snprintf(line, sizeof(line), "%d. [%s] (%.0lf miles)", i, name, distance[index] / stationMetresPerMile);
        }
        w.Line(line);
    }
    // True only if a station lies beyond this page: with 11 stations, 8 < 11 offers the next page
    // at offset 0, and 16 < 11 fails at offset 8. Exactly eight stations offer none.
    if (pageOffset + stationsPerPage < n) {
        w.Line("9. Next Page");
    }
}

void WzSubMenu::DrawGraphicsPage(WzCockpit2DDrawing &out, const WzSimulation &sim, const WzFlightConfig &cfg, int x, int &y)
{
    // The setting's value is the index, so the order of the texts carries the meaning. It differs
    // between tables: 0 is AUTO for airplanes and ground objects but FAST for the Z-buffer.
    static const char *const airQuality[4] = {"A: Airplane Graphics Quality (Now:AUTO)", "A: Airplane Graphics Quality (Now:DETAILED)",
                                              "A: Airplane Graphics Quality (Now:FAST)", "A: Airplane Graphics Quality (Now:VERY FAST)"};
    static const char *const gndQuality[4] = {"G: Ground Object Graphics Quality (Now:AUTO)", "G: Ground Object Graphics Quality (Now:DETAILED)",
                                              "G: Ground Object Graphics Quality (Now:FAST)", "G: Ground Object Graphics Quality (Now:VERY FAST)"};
    static const char *const smokeType[4] = {"M: Smoke Type (Now: DOT)", "M: Smoke Type (Now: NOODLE)", "M: Smoke Type (Now: TOWEL)",
                                             "M: Smoke Type (Now: SOLID)"};
    static const char *const zbuffQuality[4] = {"Z: Z-Buffer Quality (Now: FAST)", "Z: Z-Buffer Quality (Now: MEDIUM)", "Z: Z-Buffer Quality (Now: DETAILED)",
                                                "Z: Z-Buffer Quality (Now: VERY DETAILED)"};
    PageWriter w(out, x, y);
    w.Line("Enter: Back");
    w.Line("1: Fast Mode");
    w.Line("2: Default Mode");
    w.Line("3: Detailed Mode");
    w.Line("----------------");
    w.Quality(cfg.airLod, "A: Airplane Graphics Quality", airQuality);
    w.Quality(cfg.gndLod, "G: Ground Object Graphics Quality", gndQuality);
    // The setting asks for coarse drawing, so true is the FAST text, the second one.
    w.Choice(cfg.drawCoarseOrdinance, "W: Weapon Graphics Quality (Now:NORMAL)", "W: Weapon Graphics Quality (Now:FAST)");
    w.Choice(cfg.drawShadow, "S: Shadow Graphics (Now:FAST)", "S: Shadow Graphics (Now:AUTO)");
    w.Choice(cfg.shadowOfDeadAirplane, "D: Shadow of Dead Airplanes (Now:Don't Draw)", "D: Shadow of Dead Airplanes (Now:Draw)");
    w.Choice(cfg.drawLightsInDaylight, "L: Runway/City Lights in Daylight (Now: Don't Draw)", "L: Runway/City Lights in Daylight (Now: Draw)");
    // This extra line exists only while the lights are on, so everything below moves down one line
    // when the setting changes.
    if (cfg.drawLightsInDaylight == KXTRUE) {
        char line[128];
        // The visibility is held in metres: 8000 m reads as 5.0 miles.
        snprintf(line, sizeof(line), "   When visibility is lower than %.1lf miles.", cfg.lightInDaylightVisibility * milesPerMetre);
        w.Line(line);
    }
    w.Choice(cfg.noInstrumentPanel, "H: Always Use Head Up Display (Now: Off)", "H: Always Use Head Up Display (Now: On)");
    w.Choice(cfg.useSimpleHud, "U: Use Simple Head Up Display (Now: Off)", "U: Use Simple Head Up Display (Now: On)");
    w.Choice(cfg.drawVirtualJoystick, "J: Virtual Joystick (Now: Don't Draw)", "J: Virtual Joystick (Now: Draw)");
    w.Choice(cfg.useParticle, "Q: Use Particle Rendering (Now: Off)", "Q: Use Particle Rendering (Now: On)");
    // Particle rendering takes the place of the smoke type here, so the value of cfg.smkType is
    // shown only while particles are off.
    if (cfg.useParticle == KXTRUE) {
        w.Line("M: Smoke Type (Now: Particle)");
    } else {
        w.Quality(cfg.smkType, "M: Smoke Type", smokeType);
    }
    w.Quality(cfg.zbuffQuality, "Z: Z-Buffer Quality", zbuffQuality);
    w.Choice(cfg.drawTransparency, "T: Transparency (Now: OFF)", "T: Transparency (Now: ON)");
    w.Choice(cfg.drawTransparentLater, "P: Reduce Peep Hole Effect by Transparent Polygon  (Now: OFF)",
             "P: Reduce Peep Hole Effect by Transparent Polygon (Now: ON)");
    w.Choice(cfg.showFps, "F: Show Frames Per Second (Now: OFF)", "F: Show Frames Per Second (Now: ON)");
    // For the value 2 the line is left out altogether, with no gap. Otherwise the state shown
    // comes from the simulation's views and not from cfg.
    if (cfg.showUserName != 2) {
        w.Choice(sim.GetViews().GetShowUserNameMasterSwitch(), "C: Show User Name and Circle (Now: OFF)", "C: Show User Name and Circle (Now: ON)");
    }
    // Unlike Choice, this writes a text for every value: anything other than KXTRUE reads as TAS.
    w.Line(cfg.showIAS == KXTRUE ? "I: Speed Indication (Now: IAS)" : "I: Speed Indication (Now: TAS)");
}
