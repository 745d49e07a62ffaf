/*
 * Converts view modes to and from text through one table indexed by the mode's value, so table and
 * enum must keep the same order. It also stores the modes requested of the windows, which take
 * effect when DecideAllViewPoint next turns them into actual views. The instrument switch is
 * worked out afresh on each call from the airplane, the settings and the view.
 * NeedToDrawInstrument and NeedToDrawGameInfo test its bits.
 */
#include "sim/wzflightviews.h"

#include "sim/wzsimulation.h"

namespace {

// The text names of the view modes, in the order of their values.
const char *const viewModeName[WzFlightViews::WZNUMVIEWMODE] = {
    "WZCOCKPITVIEW",
    "WZOUTSIDEPLAYERPLANE",
    "WZFIXEDPOINTPLAYERPLANE",
    "WZVARIABLEPOINTPLAYERPLANE",
    "WZFROMTOPOFPLAYERPLANE",
    "WZANOTHERAIRPLANE",
    "WZMISSILEVIEW",
    "WZAIRTOAIRVIEW",
    "WZAIRFROMAIRVIEW",
    "WZPLAYERPLANEFROMSIDE",
    "WZCARRIERVIEW",
    "WZTESTVIEW1",
    "WZTESTVIEW2",
    "WZOUTSIDEPLAYER2",
    "WZOUTSIDEPLAYER3",
    "WZBOMBINGVIEW",
    "WZTOWERVIEW",
    "WZPLAYERTOGNDVIEW",
    "WZGNDTOPLAYERVIEW",
    "WZSPOTPLANEVIEW",
    "WZMYWEAPONVIEW_OLD",
    "WZMYWEAPONVIEW_NEW",
    "WZBACKMIRRORVIEW",
    "WZ45DEGREERIGHTVIEW",
    "WZ45DEGREELEFTVIEW",
    "WZ90DEGREERIGHTVIEW",
    "WZ90DEGREELEFTVIEW",
    "WZTELESCOPEVIEW",
    "WZLOCKEDTARGETVIEW",
    "WZGHOSTVIEW",
    "WZAIRTOTOWERVIEW",
    "WZAIRTOTOWERVIEWSOLO",
    "WZTOWERVIEW_NOMAGNIFY",
    "WZVERTICALORBITINGVIEW",
    "WZHORIZONTALORBITINGVIEW",
    "WZTURNVIEW",
    "WZADDITIONALAIRPLANEVIEW",
    "WZADDITIONALAIRPLANEVIEW_CABIN",
};

// The ASCII letters a to z folded to upper case; every other byte as it is.
char FoldCase(char c)
{
    return (c >= 'a' && c <= 'z') ? (char)(c - 'a' + 'A') : c;
}

bool SameNameIgnoringCase(const char *str, const char *name)
{
    for (; *str != 0 && *name != 0; ++str, ++name) {
        if (FoldCase(*str) != FoldCase(*name)) {
            return false;
        }
    }
    // The loop stops at the end of the shorter string, so both must have ended: "WZTOWERVIEW" does
    // not match "WZTOWERVIEW_NOMAGNIFY".
    return *str == 0 && *name == 0;
}

}  // namespace

WzFlightViews::WzFlightViews(WzSimulation &sim) : sim(sim) {}

// The zero viewTargetDistance is clamped to 30 m by GetShadowCascade, so cascade 0 has a usable
// size even before a distance is set.
WzFlightViews::ActualViewMode::ActualViewMode()
    : viewMode(WZCOCKPITVIEW), headTurnHeading(0.0), headTurnPitch(0.0), viewPoint(0.0, 0.0, 0.0), magnification(1.0), isInCloud(KXFALSE), fogVisibility(0.0),
      viewTargetDistance(0.0)
{
}

const char *WzFlightViews::ViewmodeToStr(WZVIEWMODE mode)
{
    // WZNUMVIEWMODE (38) is the table's length, not a mode, so it is refused too.
    if (mode < 0 || mode >= WZNUMVIEWMODE) {
        return "Unknown_Viewmode";
    }
    return viewModeName[mode];
}

WzFlightViews::WZVIEWMODE WzFlightViews::StrToViewmode(const char *str)
{
    if (str != nullptr) {
        for (int mode = 0; mode < WZNUMVIEWMODE; ++mode) {
            if (SameNameIgnoringCase(str, viewModeName[mode])) {
                return (WZVIEWMODE)mode;
            }
        }
    }
    // Null and unknown names give the same result as "WZCOCKPITVIEW", so a caller cannot tell them
    // apart.
    return WZCOCKPITVIEW;
}

void WzFlightViews::FlipShowUserNameMasterSwitch(void)
{
    showUserNameMasterSwitch = (showUserNameMasterSwitch != KXTRUE ? KXTRUE : KXFALSE);
}

void WzFlightViews::ForgetObject(const WzExistence *obj)
{
    // Only addresses are compared, and each pointer is tested separately because one object may
    // fill several roles.
    if (viewTargetAirplane == obj) {
        viewTargetAirplane = nullptr;
    }
    if (viewSecondAirplane == obj) {
        viewSecondAirplane = nullptr;
    }
    if (viewReferenceObject == obj) {
        viewReferenceObject = nullptr;
    }
}

void WzFlightViews::SetMainWindowViewMode(WZVIEWMODE mode, int index)
{
    mainWindowViewMode = mode;
    // A call without an index resets it to 0.
    mainWindowViewIndex = index;
}

void WzFlightViews::SetSubWindowViewMode(int subWindow, WZVIEWMODE mode)
{
    // The mask keeps the subscript within the two elements: 2 would land on 0.
    subWindowViewMode[subWindow & 1] = mode;
}

// The displays the user's airplane shows in this view: the head-up display of its kind and
// the panel, then what the cockpit view or the additional viewpoint in use leaves of them.
unsigned int WzFlightViews::GetInstrumentDrawSwitch(const ActualViewMode &view) const
{
    const WzAirplane *air = sim.GetPlayerAirplane();
    if (air == nullptr) {
        return 0;
    }
    enum : unsigned int { classicHud = 1, vectorHud = 4, panel = 8 };
    const WzAirplaneProperty &prop = air->Prop();
    const unsigned int panelBit = (air->instPanel != nullptr ? panel : 0u);
    unsigned int sw = 0;
    if (prop.HasHud() == KXTRUE || sim.GetConfig().noInstrumentPanel == KXTRUE) {
        sw = (sim.GetConfig().useSimpleHud == KXTRUE ? classicHud : vectorHud) | panelBit;
    } else {
        // Without a panel the vector HUD stands in, so some display is set before the view's own
        // limits apply.
        sw = (panelBit != 0 ? panel : vectorHud);
    }
    KXBOOL keepHud = KXTRUE, keepPanel = KXTRUE;
    if (view.viewMode == WZCOCKPITVIEW) {
        keepHud = prop.ShowHudInCockpit();
        keepPanel = prop.ShowInstPanelInCockpit();
    } else if (view.viewMode == WZADDITIONALAIRPLANEVIEW) {
        // The index is the main window's, whichever view is passed; a null viewpoint hides
        // nothing.
        const WzAdditionalViewpoint *extra = air->GetAdditionalView(mainWindowViewIndex);
        if (extra != nullptr) {
            keepHud = extra->showHud;
            keepPanel = extra->showInstPanel;
        }
    }
    // With vector HUD and panel, 12, dropping the HUD leaves 8; dropping both gives 0.
    if (keepHud != KXTRUE) {
        sw &= ~(classicHud | vectorHud);
    }
    if (keepPanel != KXTRUE) {
        sw &= ~panel;
    }
    return sw;
}
