// The air-show camera: at every change of view one option drawn among the tower, cockpit,
// chase and pair views that the acro type offers, some of them only as far as the team's
// figure has gone.

#include <cmath>
#include <utility>

#include "airshow/wzairshowcontrol.h"
#include "airshow/wzdemomodecamera.h"
#include "app/wzrandom.h"
#include "sim/wzflightviews.h"
#include "sim/wzsimulation.h"

namespace {

using VIEW = WzFlightViews::WZVIEWMODE;

// The airplane of formation position n (1 to 10, -1 to -10); null for an empty one.
WzAirplane *Pos(const WzDemoModeInfo &info, int n)
{
    // Position n sits at index n - 1 of its array: 4 reads formationPos[3] and -2 reads
    // formationNeg[1]. Zero and numbers beyond numFormationSlot on either side fall through to
    // null, so the arrays are not read outside their bounds.
    if (n >= 1 && n <= WzDemoModeInfo::numFormationSlot) {
        return info.formationPos[n - 1];
    }
    if (n <= -1 && n >= -WzDemoModeInfo::numFormationSlot) {
        return info.formationNeg[-n - 1];
    }
    return nullptr;
}

// Gives the callers read access to the phases of the figure (burst, break, roll). The answer can
// be null, so they test it before they read a phase.
const WzAirshowControl *AirshowAP(WzAirplane *air)
{
    return WzAirshowControl::GetAirshowAP(air);
}

// The tower recipes' airplane: the first choice, else pos 4, else pos 1, else one drawn
// among every position.
WzAirplane *TowerChain(const WzDemoModeInfo &info, WzAirplane *first)
{
    if (first != nullptr) {
        return first;
    }
    if (Pos(info, 4) != nullptr) {
        return Pos(info, 4);
    }
    if (Pos(info, 1) != nullptr) {
        return Pos(info, 1);
    }
    // The slot is needed only to satisfy the call and is dropped. The two KXTRUE flags admit the
    // positive and the negative positions to the draw.
    int slot = 0;
    return info.PickRandomAirplane(slot, KXTRUE, KXTRUE);
}

// Shared body of the tower recipes: it picks the airplane through TowerChain, then sets mode,
// tower point and view target together. With no airplane it answers KXERR before the tower point
// or the target is touched.
KXRESULT TowerView(WzSimulation &sim, const WzDemoModeInfo &info, WzAirplane *first, VIEW mode)
{
    WzAirplane *air = TowerChain(info, first);
    // For the solo mode a KXERR therefore does not mean an unchanged view: the mode has switched
    // while the tower point and target of the earlier view remain.
    if (mode == WzFlightViews::WZAIRTOTOWERVIEWSOLO) {
        sim.GetViews().SetMainWindowViewMode(mode);  // also without an airplane
    }
    if (air == nullptr) {
        return KXERR;
    }
    sim.GetViews().SetMainWindowViewMode(mode);
    sim.GetViews().SetTowerViewPosition(info.refPoint);
    sim.GetViews().SetViewTargetAirplane(air);
    return KXOK;
}

// The cockpit and chase recipes' airplane and its position: the given one, else one drawn
// among the positive positions, else among the negative ones.
WzAirplane *BoardingChoice(int &pos, const WzDemoModeInfo &info, WzAirplane *given)
{
    // A given airplane still needs its position looked up, because the callers choose the
    // direction of view from pos; for a drawn airplane PickRandomAirplane supplies it.
    if (given != nullptr) {
        pos = info.GetFormationPosition(given);
        return given;
    }
    WzAirplane *air = info.PickRandomAirplane(pos, KXTRUE, KXFALSE);
    // The second draw happens only when the first found nothing. If both fail the result is null,
    // which the callers must test before boarding.
    return air != nullptr ? air : info.PickRandomAirplane(pos, KXFALSE, KXTRUE);
}

// Only positive positions have a direction of their own. Position -2 does not share the right-hand
// view of position 2: like 0 and 4, it takes the default, straight ahead.
VIEW CockpitViewOfPosition(int pos)
{
    switch (pos) {
    case 1:
        return WzFlightViews::WZBACKMIRRORVIEW;
    case 2:
    case 5:
        return WzFlightViews::WZ45DEGREERIGHTVIEW;
    case 3:
    case 6:
        return WzFlightViews::WZ45DEGREELEFTVIEW;
    default:
        return WzFlightViews::WZCOCKPITVIEW;
    }
}

// Angles are heading, pitch and bank in radians, relative to the airplane boarded. Position 1 gets
// heading 180 and pitch -18 degrees, 2 and 5 get -45 and -10, 3 and 6 get +45 and -10; others,
// negative ones included, keep heading 0 and pitch -10.
KxAtt3 ChaseAttitudeOfPosition(int pos)
{
    switch (pos) {
    case 1:
        return KxAtt3(M_PI, -M_PI / 10.0, 0.0);
    case 2:
    case 5:
        return KxAtt3(-M_PI / 4.0, -M_PI / 18.0, 0.0);
    case 3:
    case 6:
        return KxAtt3(M_PI / 4.0, -M_PI / 18.0, 0.0);
    default:
        return KxAtt3(0.0, -M_PI / 18.0, 0.0);
    }
}

// Boards nobody, so the player stays in the airplane of the earlier view. Neither airplane is
// tested here: an empty position is handed on as null, with no fallback as in the recipes.
void Pair(WzSimulation &sim, WzAirplane *target, WzAirplane *second)
{
    sim.GetViews().SetMainWindowViewMode(WzFlightViews::WZAIRTOAIRVIEW);
    sim.GetViews().SetViewTargetAirplane(target);
    sim.GetViews().SetViewSecondAirplane(second);
}

// The player boards air (null: nothing) and the view mode is set.
void Board(WzSimulation &sim, WzAirplane *air, VIEW mode)
{
    // Unlike the cockpit and chase recipes, this looks for no substitute when air is null and
    // still sets the mode. It sets no view distance or attitude either; callers that need an
    // attitude follow it with Att.
    sim.SetPlayerAirplane(air, KXTRUE);
    sim.GetViews().SetMainWindowViewMode(mode);
}

// Heading and pitch in radians, bank 0. When used after the chase recipe it must come second,
// since that recipe writes the attitude belonging to the position.
void Att(WzSimulation &sim, double h, double p)
{
    sim.GetViews().SetRelViewAttitude(KxAtt3(h, p, 0.0));
}

// The formation position of the airplane the player boards; 0 for none.
int BoardedPosition(const WzSimulation &sim, const WzDemoModeInfo &info)
{
    return info.GetFormationPosition(sim.GetPlayerAirplane());
}

// The four options most types offer: tower, air to tower, cockpit, chase.
void TowerAirCockpitChase(WzSimulation &sim, WzDemoModeInfo &info, int r)
{
    // The null airplane leaves the choice to each recipe. Their results are ignored, so an option
    // that finds no airplane keeps the previous view until the next change. Any r other than 0 to
    // 2 gives the chase view.
    switch (r) {
    case 0:
        DemoModeSetAcrobatViewModeTowerToAirplane(sim, info, nullptr);
        break;
    case 1:
        DemoModeSetAcrobatViewModeAirplaneToTower(sim, info, nullptr);
        break;
    case 2:
        DemoModeSetAcrobatViewModeCockpitView(sim, info, nullptr);
        break;
    default:
        DemoModeSetAcrobatViewModeOutsideView3(sim, info, nullptr);
        break;
    }
}

// Type 7's fifth option: near the burst, from the lead of the upward team; after it, a
// pair drawn among positions 1 to 4.
void BurstOption(WzSimulation &sim, const WzDemoModeInfo &info)
{
    WzAirplane *lead = Pos(info, -1);
    const WzAirshowControl *ap = AirshowAP(lead);
    // Without an air-show pilot at position -1 the phase counts as 4, which leads to the pair at
    // the end, so the lead is not boarded.
    const int phase = ap != nullptr ? ap->burstPhase : 4;
    int draw = 0;
    if (phase == 2) {
        // In phase 2 the draw of 0 to 89 splits into three equal parts: 0 to 29 chase, 30 to 59
        // from the top, 60 to 89 the outside view at a random heading. A draw of 45 fails the
        // first test and passes the second.
        draw = WzRand() % 90;
    }
    if (phase < 2 || (phase == 2 && draw < 30)) {
        Board(sim, lead, WzFlightViews::WZOUTSIDEPLAYER3);
        Att(sim, M_PI / 18.0, -M_PI / 18.0);
    } else if (phase == 3 || (phase == 2 && draw < 60)) {
        Board(sim, lead, WzFlightViews::WZFROMTOPOFPLAYERPLANE);
    } else if (phase == 2) {
        Board(sim, lead, WzFlightViews::WZOUTSIDEPLAYER2);
        // The heading is a multiple of 1.8 degrees from 0 to 358.2; a remainder of 50 gives 90
        // degrees.
        Att(sim, (WzRand() % 200) * M_PI / 100.0, 0.0);
    } else {
        WzAirplane *four[4] = {Pos(info, 1), Pos(info, 2), Pos(info, 3), Pos(info, 4)};
        for (int i = 0; i < 4; ++i) {
            // Swapping only reorders the array, so the two entries used below come from different
            // positions.
            std::swap(four[i], four[WzRand() % 4]);
        }
        Pair(sim, four[0], four[1]);
    }
}

// Type 20's side towers: 1500 m to the side of the lead of the heart, in its own axes.
void SideTower(WzSimulation &sim, const WzDemoModeInfo &info, double side)
{
    // The lead is used without a null test. This relies on NumOptions, which offers the two side
    // towers only when position -1 has an air-show pilot whose burstPhase is at least 3.
    const WzAirplane *lead = Pos(info, -1);
    KxVec3 offset;
    // Turns the sideways offset from the lead's axes into world axes. The tower point is computed
    // once, at the change of view, so it stays put while the lead flies on; the view target is
    // left as it was.
    lead->GetAttitude().Mul(offset, KxVec3(side, 0.0, 0.0));
    sim.GetViews().SetMainWindowViewMode(WzFlightViews::WZTOWERVIEW_NOMAGNIFY);
    sim.GetViews().SetTowerViewPosition(lead->GetPosition() + offset);
}

void ReconsiderType1(WzSimulation &sim, WzDemoModeInfo &info, int r)
{
    // If position -2 is empty, the recipes of options 1 and 2 fall back on another airplane; the
    // chase and pair options use it directly and have no such fallback.
    WzAirplane *left = Pos(info, -2);
    switch (r) {
    case 0:
        DemoModeSetAcrobatViewModeTowerToAirplane(sim, info, nullptr);
        break;
    case 1:
        DemoModeSetAcrobatViewModeAirplaneToTower(sim, info, left);
        break;
    case 2:
        DemoModeSetAcrobatViewModeCockpitView(sim, info, left);
        break;
    case 3:
        Board(sim, left, WzFlightViews::WZOUTSIDEPLAYER3);
        Att(sim, -M_PI / 4.0, -M_PI / 18.0);
        break;
    default:
        Pair(sim, left, Pos(info, -1));
        break;
    }
}

void ReconsiderSolo(WzSimulation &sim, WzDemoModeInfo &info, int r, bool withCockpit)
{
    // Option 1 is the solo tower view for all these types. Without the cockpit there are only
    // three options, so r == 2, which would mean cockpit in the shared recipe, is sent to the
    // chase view instead.
    if (r == 1) {
        TowerView(sim, info, nullptr, WzFlightViews::WZAIRTOTOWERVIEWSOLO);
    } else if (withCockpit || r == 0) {
        TowerAirCockpitChase(sim, info, r);
    } else {
        DemoModeSetAcrobatViewModeOutsideView3(sim, info, nullptr);  // types 25 and 26: tower, solo, chase
    }
}

// Types 8 and 23: the recipes on the airplane drawn before the option (null: the recipes'
// own choice); for type 23 the cockpit view is the plain one once the airplane breaks.
void ReconsiderOnDrawnAirplane(WzSimulation &sim, WzDemoModeInfo &info, WzAirplane *x, int r, bool cockpitAfterBreak)
{
    switch (r) {
    case 0:
        DemoModeSetAcrobatViewModeTowerToAirplane(sim, info, x);
        break;
    case 1:
        DemoModeSetAcrobatViewModeAirplaneToTower(sim, info, x);
        break;
    case 2: {
        // The recipe must run first, because it sets the mode by position. A type 23 airplane at
        // position 5 gets the right-hand view, which the break then replaces with the plain
        // cockpit view.
        DemoModeSetAcrobatViewModeCockpitView(sim, info, x);
        const WzAirshowControl *ap = AirshowAP(x);
        if (cockpitAfterBreak && ap != nullptr && ap->breakPhase != 0) {
            sim.GetViews().SetMainWindowViewMode(WzFlightViews::WZCOCKPITVIEW);
        }
        break;
    }
    default:
        DemoModeSetAcrobatViewModeOutsideView3(sim, info, x);
        break;
    }
}

void ReconsiderType9(WzSimulation &sim, WzDemoModeInfo &info, int r)
{
    WzAirplane *lead = Pos(info, 1);
    TowerAirCockpitChase(sim, info, r);
    const WzAirshowControl *ap = AirshowAP(lead);
    // Evaluated after the recipe, which may have boarded another airplane. The lead is excluded
    // and so keeps the rearward views of position 1; the others look straight ahead while its
    // rollPhase is 0 or 1.
    const bool rolling = ap != nullptr && ap->rollPhase <= 1 && sim.GetPlayerAirplane() != lead;
    if (rolling && r == 2) {
        sim.GetViews().SetMainWindowViewMode(WzFlightViews::WZCOCKPITVIEW);
    } else if (rolling && r == 3) {
        // Only the heading is cleared, the pitch of the recipe stays: position 2 goes from heading
        // -45, pitch -10 degrees to heading 0, pitch -10.
        KxAtt3 att = sim.GetViews().GetRelViewAttitude();
        att.SetH(0.0);
        sim.GetViews().SetRelViewAttitude(att);
    }
}

void ReconsiderBurstDownward(WzSimulation &sim, WzDemoModeInfo &info, int r)
{
    TowerAirCockpitChase(sim, info, r);
    const WzAirshowControl *ap = AirshowAP(Pos(info, 1));
    // The phase of position 1 decides for the whole team, whichever airplane was boarded. From
    // phase 2 on the cockpit and chase views turn to the rear, the chase to heading -170 degrees;
    // this overrides what the recipe just set.
    const bool burst = ap != nullptr && ap->burstPhase >= 2;
    if (burst && r == 2) {
        sim.GetViews().SetMainWindowViewMode(WzFlightViews::WZBACKMIRRORVIEW);
    } else if (burst && r == 3) {
        Att(sim, -17.0 * M_PI / 18.0, -M_PI / 18.0);
    }
}

void ReconsiderType15(WzSimulation &sim, WzDemoModeInfo &info, int r)
{
    WzAirplane *four = Pos(info, 4);
    if (r < 2) {
        TowerAirCockpitChase(sim, info, r);
    } else if (r == 2) {
        const WzAirshowControl *ap = AirshowAP(four);
        // A missing pilot is treated like a completed break: both give the view from the top. The
        // 45 degree right view is used only while breakPhase is still 0.
        Board(sim, four, (ap == nullptr || ap->breakPhase != 0) ? WzFlightViews::WZFROMTOPOFPLAYERPLANE : WzFlightViews::WZ45DEGREERIGHTVIEW);
    } else {
        Board(sim, four, WzFlightViews::WZOUTSIDEPLAYER3);
        Att(sim, -M_PI / 4.0, -M_PI / 18.0);
    }
}

void ReconsiderType18(WzSimulation &sim, WzDemoModeInfo &info, int r)
{
    if (r < 4) {
        TowerAirCockpitChase(sim, info, r);
    } else if (r == 4) {
        // The two extra options use the negative positions directly: -1 watched together with -2,
        // or -2 boarded with the view turned 180 degrees in heading.
        Pair(sim, Pos(info, -1), Pos(info, -2));
    } else {
        Board(sim, Pos(info, -2), WzFlightViews::WZOUTSIDEPLAYER3);
        Att(sim, M_PI, -M_PI / 18.0);
    }
}

void ReconsiderType27(WzSimulation &sim, WzDemoModeInfo &info, int r)
{
    WzAirplane *one = Pos(info, 1), *four = Pos(info, 4);
    switch (r) {
    case 0:
        DemoModeSetAcrobatViewModeTowerToAirplane(sim, info, one);
        break;
    case 1:
        // With null the tower chain tries position 4 first, so this option normally differs from
        // the one above, which prefers position 1. Options 2 and 3 are paired the same way.
        DemoModeSetAcrobatViewModeTowerToAirplane(sim, info, nullptr);
        break;
    case 2:
        DemoModeSetAcrobatViewModeAirplaneToTower(sim, info, one);
        break;
    case 3:
        DemoModeSetAcrobatViewModeAirplaneToTower(sim, info, nullptr);
        break;
    case 4:
        DemoModeSetAcrobatViewModeCockpitView(sim, info, four);
        break;
    case 5:
        DemoModeSetAcrobatViewModeOutsideView3(sim, info, one);
        break;
    case 6:
        DemoModeSetAcrobatViewModeOutsideView3(sim, info, four);
        break;
    case 7:
        Pair(sim, one, four);
        break;
    default:
        Pair(sim, four, one);
        break;
    }
}

void ReconsiderStarCross(WzSimulation &sim, WzDemoModeInfo &info, int r)
{
    const WzAirshowControl *ap = AirshowAP(Pos(info, 1));
    const int phase = ap != nullptr ? ap->burstPhase : -1;  // -1: every condition false
    switch (r) {
    case 0:
        DemoModeSetAcrobatViewModeTowerToAirplane(sim, info, nullptr);
        // The recipe has already set tower point and target; past phase 7 only the mode is
        // exchanged.
        if (phase > 7) {
            sim.GetViews().SetMainWindowViewMode(WzFlightViews::WZTOWERVIEW_NOMAGNIFY);
        }
        break;
    case 1:
        // A phase above 7 can only have come from a real pilot, since the substitute is -1, so ap
        // may be dereferenced inside this branch. The tower point is fixed relative to the burst
        // point, and the view target is not changed.
        if (info.acroType == 28 && phase > 7) {
            sim.GetViews().SetMainWindowViewMode(WzFlightViews::WZTOWERVIEW_NOMAGNIFY);
            sim.GetViews().SetTowerViewPosition(ap->burstPoint + KxVec3(100.0, 2500.0, 0.0));
        } else {
            DemoModeSetAcrobatViewModeAirplaneToTower(sim, info, nullptr);
        }
        break;
    case 2:
        DemoModeSetAcrobatViewModeCockpitView(sim, info, nullptr);
        if (phase >= 3) {
            sim.GetViews().SetMainWindowViewMode(WzFlightViews::WZCOCKPITVIEW);
        }
        break;
    case 3:
        DemoModeSetAcrobatViewModeOutsideView3(sim, info, nullptr);
        // The later phase is tested first: from 5 on the view is at heading 0, in 3 and 4 at
        // heading 180. Before phase 3 the attitude chosen by position stands.
        if (phase >= 5) {
            Att(sim, 0.0, -M_PI / 18.0);
        } else if (phase == 3 || phase == 4) {
            Att(sim, M_PI, -M_PI / 18.0);
        }
        break;
    default:
        if (info.refObj != nullptr) {
            sim.GetViews().SetMainWindowViewMode(WzFlightViews::WZCARRIERVIEW);
            sim.GetViews().SetViewReferenceObject(info.refObj);
        } else {
            DemoModeSetAcrobatViewModeTowerToAirplane(sim, info, nullptr);
        }
        break;
    }
}

void ReconsiderType30(WzSimulation &sim, WzDemoModeInfo &info, int r)
{
    TowerAirCockpitChase(sim, info, r);
    // Must be read after the recipe, which for options 2 and 3 boards a new airplane.
    const int pos = BoardedPosition(sim, info);
    if (r == 2) {
        // Entry 0 is a filler that lets the position serve as index. The range test keeps out 0,
        // negative positions and those above 5, which retain the recipe's view.
        const VIEW byPos[6] = {WzFlightViews::WZCOCKPITVIEW,      WzFlightViews::WZBACKMIRRORVIEW, WzFlightViews::WZ90DEGREERIGHTVIEW,
                               WzFlightViews::WZ90DEGREELEFTVIEW, WzFlightViews::WZCOCKPITVIEW,    WzFlightViews::WZCOCKPITVIEW};
        if (pos >= 1 && pos <= 5) {
            sim.GetViews().SetMainWindowViewMode(byPos[pos]);
        }
    } else if (r == 3) {
        const KxAtt3 byPos[6] = {KxAtt3(),
                                 KxAtt3(M_PI, -M_PI / 17.0, 0.0),
                                 KxAtt3(-M_PI / 2.0, -M_PI / 18.0, 0.0),
                                 KxAtt3(M_PI / 2.0, -M_PI / 18.0, 0.0),
                                 KxAtt3(0.0, -M_PI / 18.0, 0.0),
                                 KxAtt3(0.0, -M_PI / 18.0, 0.0)};
        if (pos >= 1 && pos <= 5) {
            sim.GetViews().SetRelViewAttitude(byPos[pos]);
        }
    }
}

// Types 32 and 33: the side views of the line abreast from right, then from left.
void ReconsiderLineAbreast(WzSimulation &sim, WzDemoModeInfo &info, int r, int rightPos)
{
    WzAirplane *right = Pos(info, rightPos), *left = Pos(info, 3);
    if (r < 2) {
        TowerAirCockpitChase(sim, info, r);
    } else if (r == 2 || r == 3) {
        int pos = 0;
        // An empty side position is replaced by a drawn airplane; pos is not used, because the
        // direction depends on the option alone. The view mode below is set even when nobody could
        // be boarded.
        WzAirplane *air = BoardingChoice(pos, info, r == 2 ? right : left);
        if (air != nullptr) {
            sim.SetPlayerAirplane(air, KXTRUE);
        }
        sim.GetViews().SetMainWindowViewMode(r == 2 ? WzFlightViews::WZ90DEGREERIGHTVIEW : WzFlightViews::WZ90DEGREELEFTVIEW);
    } else {
        DemoModeSetAcrobatViewModeOutsideView3(sim, info, r == 4 ? right : left);
        // Replaces the heading given by position with a square side view, -90 degrees for the
        // right airplane and +90 for the left. With position 1 as the right one, the recipe alone
        // would have looked to the rear.
        Att(sim, r == 4 ? -M_PI / 2.0 : M_PI / 2.0, -M_PI / 18.0);
    }
}

void ReconsiderType34(WzSimulation &sim, WzDemoModeInfo &info, int r)
{
    switch (r) {
    case 0:
    case 1:
        TowerAirCockpitChase(sim, info, r);
        break;
    case 2:
    case 3:
        DemoModeSetAcrobatViewModeCockpitView(sim, info, Pos(info, r == 2 ? 1 : 4));
        break;
    case 4:
    case 5:
        DemoModeSetAcrobatViewModeOutsideView3(sim, info, Pos(info, r == 4 ? 1 : 4));
        break;
    default:
        DemoModeSetAcrobatViewModeOutsideView3(sim, info, Pos(info, r == 6 ? 2 : 3));
        // Options 6 and 7 look from the side at -90 and +90 degrees, with a steeper pitch of -30
        // degrees in place of the recipe's -10.
        Att(sim, r == 6 ? -M_PI / 2.0 : M_PI / 2.0, -M_PI / 6.0);
        break;
    }
}

// The number of options of the acro type.
int NumOptions(const WzDemoModeInfo &info)
{
    // These counts bound the r passed to the type's function and must agree with its branches: a
    // count too small hides the last options, one too large sends extra draws to the default or
    // final branch.
    switch (info.acroType) {
    case 1:
    case 7:
    case 28:
    case 29:
    case 41:
        return 5;
    case 25:
    case 26:
        return 3;
    case 18:
    case 32:
    case 33:
        return 6;
    case 20: {
        const WzAirshowControl *ap = AirshowAP(Pos(info, -1));
        // The side towers, options 4 and 5, join the draw only from burstPhase 3 on; before that,
        // or without a pilot, r stays within the four common options.
        return ap != nullptr && ap->burstPhase >= 3 ? 6 : 4;
    }
    case 27:
        return 9;
    case 34:
        return 8;
    default:
        return 4;
    }
}

}  // namespace

KXRESULT DemoModeSetAcrobatViewModeTowerToAirplane(WzSimulation &sim, WzDemoModeInfo &info, WzAirplane *air)
{
    return TowerView(sim, info, air, WzFlightViews::WZTOWERVIEW);
}

KXRESULT DemoModeSetAcrobatViewModeAirplaneToTower(WzSimulation &sim, WzDemoModeInfo &info, WzAirplane *air)
{
    return TowerView(sim, info, air, WzFlightViews::WZAIRTOTOWERVIEW);
}

KXRESULT DemoModeSetAcrobatViewModeCockpitView(WzSimulation &sim, WzDemoModeInfo &info, WzAirplane *air)
{
    int pos = 0;
    air = BoardingChoice(pos, info, air);
    // Tested before anything is set, so a failure leaves both the boarding and the view as they
    // were.
    if (air == nullptr) {
        return KXERR;
    }
    sim.SetPlayerAirplane(air, KXTRUE);
    sim.GetViews().SetMainWindowViewMode(CockpitViewOfPosition(pos));
    return KXOK;
}

KXRESULT DemoModeSetAcrobatViewModeOutsideView3(WzSimulation &sim, WzDemoModeInfo &info, WzAirplane *air)
{
    int pos = 0;
    air = BoardingChoice(pos, info, air);
    if (air == nullptr) {
        return KXERR;
    }
    sim.SetPlayerAirplane(air, KXTRUE);
    sim.GetViews().SetMainWindowViewMode(WzFlightViews::WZOUTSIDEPLAYER3);
    sim.GetViews().SetRelViewDist(2.0);
    sim.GetViews().SetRelViewAttitude(ChaseAttitudeOfPosition(pos));
    return KXOK;
}

KXRESULT DemoModeReconsiderAcrobatViewMode(WzSimulation &sim, WzDemoModeInfo &info)
{
    // Types 8 and 23 draw their airplane before the option.
    WzAirplane *drawn = nullptr;
    if (info.acroType == 8) {
        // Draws positions 2 to 6; a random value of 7 gives 7 % 5 + 2 = 4. Type 23 draws 4 to 6.
        // An empty position yields null, and the recipes then choose for themselves.
        drawn = Pos(info, WzRand() % 5 + 2);
    } else if (info.acroType == 23) {
        drawn = Pos(info, WzRand() % 3 + 4);
    }
    const int r = WzRand() % NumOptions(info);
    switch (info.acroType) {
    case 1:
        ReconsiderType1(sim, info, r);
        break;
    case 2:
    case 5:
    case 6:
        ReconsiderSolo(sim, info, r, true);
        break;
    case 7:
        if (r < 4) {
            TowerAirCockpitChase(sim, info, r);
        } else {
            BurstOption(sim, info);
        }
        break;
    case 8:
    case 23:
        ReconsiderOnDrawnAirplane(sim, info, drawn, r, info.acroType == 23);
        break;
    case 9:
        ReconsiderType9(sim, info, r);
        break;
    case 13:
    case 14:
    case 24:
        ReconsiderBurstDownward(sim, info, r);
        break;
    case 15:
        ReconsiderType15(sim, info, r);
        break;
    case 18:
        ReconsiderType18(sim, info, r);
        break;
    case 20:
        if (r < 4) {
            TowerAirCockpitChase(sim, info, r);
        } else {
            // Option 4 puts the tower on the positive side of the lead's x axis, option 5 on the
            // negative side.
            SideTower(sim, info, r == 4 ? 1500.0 : -1500.0);
        }
        break;
    case 25:
    case 26:
        ReconsiderSolo(sim, info, r, false);
        break;
    case 27:
        ReconsiderType27(sim, info, r);
        break;
    case 28:
    case 29:
    case 41:
        ReconsiderStarCross(sim, info, r);
        break;
    case 30:
        ReconsiderType30(sim, info, r);
        break;
    case 32:
        ReconsiderLineAbreast(sim, info, r, 2);
        break;
    case 33:
        ReconsiderLineAbreast(sim, info, r, 1);
        break;
    case 34:
        ReconsiderType34(sim, info, r);
        break;
    default:
        TowerAirCockpitChase(sim, info, r);
        break;
    }
    // KXOK is returned even when the chosen recipe found no airplane, so the caller cannot tell
    // from it whether the view changed.
    return KXOK;
}
