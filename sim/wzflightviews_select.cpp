/*
 * Turns view keys and elapsed time into the state that says what the main window shows: its mode
 * and index, the watched airplane, the stored eye points, the relative view attitude and the zoom.
 * ViewingControl handles one key press; its cycles collect candidates, look for the present one
 * and step from it with wrap-around. SimAutoViewChange advances the state of a running mode by a
 * time step. The eye itself is not computed here: SimDecideViewpoint reads this state and falls
 * back to another mode when the chosen one cannot be shown, so a selection may leave a mode
 * without a usable target.
 */
#include <cmath>
#include <vector>

#include "base/kxquicksort.h"
#include "platform/wzwindow.h"
#include "sim/wzflightmessages.h"
#include "sim/wzflightreplay.h"
#include "sim/wzflightviews.h"
#include "sim/wzsimulation.h"
#include "vehicle/wzaircraftcarrierproperty.h"

namespace {

const double zoomInLimit = 12.0;     // VIEWZOOM acts below it
const double zoomOutLimit = 1.0;     // VIEWMOOZ acts above it
// From zoom 1.0, 26 presses give about 11.92, which is still below zoomInLimit, so one more press
// gives about 13.11 and the next is ignored.
const double zoomStep = 1.1;         // factor of one zoom press
const double trailDistance = 300.0;  // m that mode 3's eye keeps behind the airplane

// The item (position + step) of a cycle of n items, wrapping both ways.
long Cycled(long position, long step, long n)
{
    // The % operator keeps the sign of the dividend, so a step back from item 0 of 3 gives -1;
    // adding n and reducing again makes it 2. n must be greater than 0.
    return ((position + step) % n + n) % n;
}

// The sort of the candidate lists: nearest to ref first (not stable).
template <class T>
void SortByDistance(KxArray<T> &list, const KxVec3 &ref, KxVec3 (*positionOf)(const T &))
{
    std::vector<double> key((size_t)list.GetN());
    for (long i = 0; i < list.GetN(); ++i) {
        // Squared distances sort in the same order as distances and need no square root.
        key[(size_t)i] = (positionOf(list[i]) - ref).GetSquareLength();
    }
    // The keys and the items are passed together, so that each item moves with its own key.
    KxQuickSort(list.GetN(), key.data(), list.GetArray());
}

KxVec3 EntryPosition(const WzFlightViews::ViewModeAndIndexAndPosition &entry)
{
    return entry.position;
}

KxVec3 AirplanePosition(const WzAirplane *const &air)
{
    return air->GetPosition();
}

}  // namespace

// KXTRUE means that outside views of other airplanes are forbidden. The setting has no effect
// while every airplane is a recorded one.
KXBOOL WzFlightViews::CheckNoExtAirView(void) const
{
    if (sim.GetConfig().noExtAirView != KXTRUE) {
        return KXFALSE;
    }
    return sim.GetReplay().EveryAirplaneIsRecordedAirplane() == KXTRUE ? KXFALSE : KXTRUE;
}

// Collects the living airplanes, with or without the player's own. Without a player airplane there
// is no reference point, so the list stays in the simulation's order.
KxArray<const WzAirplane *> WzFlightViews::MakeAvailableViewTargetAirplane(KXBOOL includePlayer) const
{
    KxArray<const WzAirplane *> list;
    const WzAirplane *player = sim.GetPlayerAirplane();
    for (const WzAirplane *air = sim.FindNextAirplane((const WzAirplane *)nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        if (air->IsAlive() == KXTRUE && (air != player || includePlayer == KXTRUE)) {
            list.AppendItem(air);
        }
    }
    if (player != nullptr) {
        // With includePlayer the player's own airplane has distance 0 and so belongs at the front.
        SortByDistance(list, player->GetPosition(), AirplanePosition);
    }
    return list;
}

KxArray<WzFlightViews::ViewModeAndIndexAndPosition> WzFlightViews::MakeAvailableILSView(void) const
{
    KxArray<ViewModeAndIndexAndPosition> list;
    for (const WzGround *gnd : sim.GetAircraftCarrierList()) {
        const WzAircraftCarrierProperty *carrier = gnd->Prop().GetAircraftCarrierProperty();
        if (carrier != nullptr && carrier->CanBeViewpoint() == KXTRUE) {
            // The index of a carrier entry is its search key, not its place in the list.
            // CycleFixedViewpoint uses it to recognise the present carrier and to find the object
            // again with FindGround.
            list.AppendItem(ViewModeAndIndexAndPosition{WZCARRIERVIEW, (int)gnd->SearchKey(), gnd->GetPosition()});
        }
    }
    return list;
}

KxArray<WzFlightViews::ViewModeAndIndexAndPosition> WzFlightViews::MakeAvailableTowerView(void) const
{
    KxArray<ViewModeAndIndexAndPosition> list;
    for (int i = 0; i < sim.GetNumTowerView(); ++i) {
        // The index of a tower entry is the tower view's number, which later becomes towerViewId.
        list.AppendItem(ViewModeAndIndexAndPosition{WZTOWERVIEW, i, sim.GetTowerView(i)});
    }
    return list;
}

// The eye point of modes 1 to 3 goes 20 m to the airplane's side, 5 m up and a quarter of
// dist ahead of it, never below 5 m, once the airplane is dist from it (or when forced).
void WzFlightViews::UpdateViewpointAccordingToPlayerAirplane(const double &dist, KXBOOL force)
{
    const WzAirplane *air = sim.GetPlayerAirplane();
    if (air == nullptr) {
        return;
    }
    // Both sides are squared, so the distance test needs no root. force skips the test, for a key
    // press that must move the eye at once.
    if (force == KXTRUE || (air->GetPosition() - autoViewPosition).GetSquareLength() >= dist * dist) {
        KxVec3 offset;
        // The offset is in the airplane's axes and turns with its attitude. With dist 2000 the eye
        // goes 500 m ahead, so the airplane flies toward it, passes it and leaves it behind until
        // the distance test places a new one.
        air->GetAttitude().Mul(offset, KxVec3(20.0, 5.0, 0.25 * dist));
        autoViewPosition = air->GetPosition() + offset;
        autoViewPosition.y = std::max(autoViewPosition.y, 5.0);
    }
}

// Keeps up the state of a mode that changes by itself; dt is the time step in seconds. Modes
// without a case here need no upkeep.
void WzFlightViews::SimAutoViewChange(WZVIEWMODE mode, double dt)
{
    // Orbit step in radians: 15 degrees a second, a full turn in 24 seconds.
    const double g = dt * M_PI / 12.0;
    switch (mode) {
    case WZOUTSIDEPLAYERPLANE:
    case WZFIXEDPOINTPLAYERPLANE:
        UpdateViewpointAccordingToPlayerAirplane(2000.0, KXFALSE);
        return;
    case WZVARIABLEPOINTPLAYERPLANE: {
        const WzAirplane *air = sim.GetPlayerAirplane();
        if (air != nullptr) {
            KxVec3 away = autoViewPosition - air->GetPosition();
            // The eye is dragged along the line to the airplane. At 450 m it is pulled in to 300 m
            // in the same direction; nearer than 300 m it stays where it is.
            if (away.GetSquareLength() >= trailDistance * trailDistance) {
                away /= away.GetLength();
                autoViewPosition = air->GetPosition() + away * trailDistance;
            }
        }
        return;
    }
    case WZANOTHERAIRPLANE: {
        const int n = sim.GetNumAirplane();
        if (CheckNoExtAirView() == KXTRUE || n < 1) {
            return;
        }
        // Moves on from a target that is missing, dead or the player's own, wrapping to the first
        // airplane at the end of the list. The bound of n moves ends the search when no airplane
        // qualifies.
        for (int moves = 0; moves < n; ++moves) {
            if (viewTargetAirplane != nullptr && viewTargetAirplane != sim.GetPlayerAirplane() && viewTargetAirplane->IsAlive() == KXTRUE) {
                return;
            }
            WzAirplane *next = sim.FindNextAirplane(viewTargetAirplane);
            viewTargetAirplane = (next != nullptr ? next : sim.FindNextAirplane((const WzAirplane *)nullptr));
        }
        return;
    }
    case WZTOWERVIEW:
    case WZAIRTOTOWERVIEW:
    case WZAIRTOTOWERVIEWSOLO:
    case WZTOWERVIEW_NOMAGNIFY:
        // A tower mode needs an airplane to look at, so a missing target becomes the first in the
        // simulation's list, which may be the player's own.
        if (viewTargetAirplane == nullptr) {
            viewTargetAirplane = sim.FindNextAirplane((const WzAirplane *)nullptr);
        }
        return;
    case WZSPOTPLANEVIEW:
        if (viewTargetAirplane != nullptr) {
            const WzAirplane *target = viewTargetAirplane;
            // The camera takes half the target's bank, weighted by how far both look the same way.
            // For a target banked 60 degrees that is 30 seen from behind, 0 from the side and -30
            // from the front.
            relViewAtt.SetB((target->GetAttitude().GetForwardVector() * relViewAtt.GetForwardVector()) * target->GetAttitude().b() * 0.5);
        }
        return;
    case WZVERTICALORBITINGVIEW:
        // The eye lies behind the look-at point along relViewAtt, so turning this attitude carries
        // the eye around the object.
        relViewAtt.NoseUp(-g);
        return;
    case WZHORIZONTALORBITINGVIEW:
        relViewAtt.YawLeft(g);
        return;
    case WZTURNVIEW:
        relViewAtt.SetH(relViewAtt.h() + g);
        return;
    default:
        return;
    }
}

void WzFlightViews::ViewingControl(WZBUTTONFUNCTION fnc, WZUSERCONTROL userControl)
{
    // Holding shift runs the cycles backward.
    const int d = (WzGetKeyState(WZKEY_SHIFT) == 1 ? -1 : 1);
    switch (fnc) {
    case WZBUTTONFUNCTION_COCKPITVIEW:
        if (sim.GetPlayerObject() != nullptr) {
            CycleCockpitView(d);
        }
        return;
    case WZBUTTONFUNCTION_OUTSIDEPLAYERVIEW:
        if (sim.GetPlayerAirplane() != nullptr) {
            if (mainWindowViewMode == WZOUTSIDEPLAYERPLANE || mainWindowViewMode == WZFIXEDPOINTPLAYERPLANE ||
                mainWindowViewMode == WZVARIABLEPOINTPLAYERPLANE) {
                // Adding 1 requires the three modes to be consecutive enumerators; the last of
                // them leads on to the enumerator after it.
                mainWindowViewMode = (WZVIEWMODE)(mainWindowViewMode + 1);
                // The forced update puts the eye 125 m ahead of the airplane, a quarter of 500, so
                // the new mode does not start from an old eye point.
                UpdateViewpointAccordingToPlayerAirplane(500.0, KXTRUE);
            } else if (mainWindowViewMode == WZFROMTOPOFPLAYERPLANE) {
                mainWindowViewMode = WZPLAYERPLANEFROMSIDE;
            } else {
                mainWindowViewMode = WZOUTSIDEPLAYERPLANE;
            }
        }
        return;
    case WZBUTTONFUNCTION_COMPUTERAIRPLANEVIEW:
        SelectComputerAirplaneView(d);
        return;
    case WZBUTTONFUNCTION_WEAPONVIEW:
        // Chosen without asking whether a missile is flying; SimDecideViewpoint shows the cockpit
        // while none is found.
        mainWindowViewMode = WZMISSILEVIEW;
        return;
    case WZBUTTONFUNCTION_ILSVIEW:
        CycleFixedViewpoint(MakeAvailableILSView(), d);
        return;
    case WZBUTTONFUNCTION_OUTSIDEPLAYERVIEW2:
    case WZBUTTONFUNCTION_OUTSIDEPLAYERVIEW3:
        // Bank and target are reset just on entry from another mode. Switching between the two
        // modes keeps the view direction and the watched airplane.
        if (mainWindowViewMode != WZOUTSIDEPLAYER2 && mainWindowViewMode != WZOUTSIDEPLAYER3) {
            relViewAtt.SetB(0.0);
            viewTargetAirplane = sim.GetPlayerAirplane();
        }
        mainWindowViewMode = (mainWindowViewMode == WZOUTSIDEPLAYER2 ? WZOUTSIDEPLAYER3 : WZOUTSIDEPLAYER2);
        return;
    case WZBUTTONFUNCTION_CONTROLTOWERVIEW:
        CycleFixedViewpoint(MakeAvailableTowerView(), d);
        return;
    case WZBUTTONFUNCTION_CHANGEAIRPLANE:
        ChangePlayerAirplaneForView(userControl);
        return;
    case WZBUTTONFUNCTION_GHOSTVIEW:
        if (mainWindowViewMode != WZGHOSTVIEW) {
            mainWindowViewMode = WZGHOSTVIEW;
            // The free eye starts from rest, whatever speed it had when it was last used.
            ghostViewSpeed = 0.0;
        }
        return;
    case WZBUTTONFUNCTION_VIEWZOOM:
        if (zoom < zoomInLimit) {
            // The limit is tested before the step, so zoom can end up to one step beyond it.
            zoom *= zoomStep;
        }
        return;
    case WZBUTTONFUNCTION_VIEWMOOZ:
        if (zoom > zoomOutLimit) {
            zoom /= zoomStep;
        }
        return;
    case WZBUTTONFUNCTION_SWITCHVIEWTARGET: {
        const KxArray<const WzAirplane *> list = MakeAvailableViewTargetAirplane(KXTRUE);
        if (list.GetN() == 0) {
            return;
        }
        // The list is sorted anew at each press, so the order follows the present distances. A
        // target that is not in it, such as a dead one, leads to the first item.
        long next = 0;
        for (long j = 0; j < list.GetN(); ++j) {
            if (list[j] == viewTargetAirplane) {
                next = Cycled(j, d, list.GetN());
                break;
            }
        }
        viewTargetAirplane = const_cast<WzAirplane *>(list[next]);
        return;
    }
    default:
        return;
    }
}

// The cockpit cycle: the cockpit, each additional viewpoint of the player's vehicle, then
// the bombing view when an airplane carries free-fall bombs; from outside it, the cockpit.
void WzFlightViews::CycleCockpitView(int d)
{
    // The caller must have checked that a player object exists, since it is used here without a
    // test.
    const WzExistence *obj = sim.GetPlayerObject();
    KxArray<ViewModeAndIndex> cycle;
    cycle.AppendItem(ViewModeAndIndex{WZCOCKPITVIEW, 0});
    for (int i = 0; i < obj->GetNumAdditionalView(); ++i) {
        cycle.AppendItem(ViewModeAndIndex{WZADDITIONALAIRPLANEVIEW, i});
    }
    if (obj->GetType() == WZEXISTENCE_AIRPLANE && static_cast<const WzAirplane *>(obj)->Prop().FreeFallBombIsLoaded() == KXTRUE) {
        cycle.AppendItem(ViewModeAndIndex{WZBOMBINGVIEW, 0});
    }
    // The index counts just for the additional views; in the other modes it is taken as 0 to match
    // their entries. With two additional views, a step forward from index 1 goes from item 2 to
    // item 0, the cockpit, unless a bombing view follows.
    const int currentIndex = (mainWindowViewMode == WZADDITIONALAIRPLANEVIEW ? mainWindowViewIndex : 0);
    ViewModeAndIndex next{WZCOCKPITVIEW, 0};
    for (long j = 0; j < cycle.GetN(); ++j) {
        if (cycle[j].viewMode == mainWindowViewMode && cycle[j].index == currentIndex) {
            next = cycle[Cycled(j, d, cycle.GetN())];
            break;
        }
    }
    mainWindowViewMode = next.viewMode;
    mainWindowViewIndex = next.index;
}

// Mode 5: the next (or previous) airplane past the player's own, or from another mode the
// first (or last).
void WzFlightViews::SelectComputerAirplaneView(int d)
{
    if (mainWindowViewMode != WZANOTHERAIRPLANE) {
        mainWindowViewMode = WZANOTHERAIRPLANE;
        viewTargetAirplane = (d > 0 ? sim.FindNextAirplane((const WzAirplane *)nullptr) : sim.FindPrevAirplane(nullptr));
        return;
    }
    // Two steps are enough to pass over the player's own airplane once. If it is the only one it
    // stays the target, and the viewpoint decision then shows the cockpit.
    for (int step = 0; step < 2; ++step) {
        WzAirplane *next = (d > 0 ? sim.FindNextAirplane(viewTargetAirplane) : sim.FindPrevAirplane(viewTargetAirplane));
        if (next == nullptr) {
            next = (d > 0 ? sim.FindNextAirplane((const WzAirplane *)nullptr) : sim.FindPrevAirplane(nullptr));
        }
        viewTargetAirplane = next;
        if (next == nullptr || next != sim.GetPlayerObject()) {
            return;
        }
    }
}

// The carrier and tower cycles over the candidates, nearest to the watched airplane first.
void WzFlightViews::CycleFixedViewpoint(KxArray<ViewModeAndIndexAndPosition> candidate, int d)
{
    const long n = candidate.GetN();
    if (n == 0) {
        return;
    }
    // Between carrier and tower views the watched airplane is kept. From other modes it becomes
    // the player's own, or a living one if that is missing or dead.
    if (viewTargetAirplane == nullptr || (mainWindowViewMode != WZTOWERVIEW && mainWindowViewMode != WZCARRIERVIEW)) {
        viewTargetAirplane = sim.GetPlayerAirplane();
        if (viewTargetAirplane == nullptr || viewTargetAirplane->IsAlive() != KXTRUE) {
            viewTargetAirplane = sim.FindFirstAliveAirplane(viewTargetAirplane);
        }
        if (viewTargetAirplane == nullptr) {
            return;
        }
    }
    // candidate is passed by value, so sorting it here leaves the caller's list alone.
    SortByDistance(candidate, viewTargetAirplane->GetPosition(), EntryPosition);

    int currentKey = 0;
    if (mainWindowViewMode == WZCARRIERVIEW) {
        currentKey = (viewReferenceObject != nullptr ? (int)viewReferenceObject->SearchKey() : 0);
    } else if (mainWindowViewMode == WZTOWERVIEW) {
        currentKey = towerViewId;
    }
    // If the present viewpoint is not among the candidates, as when coming from another mode, the
    // nearest one is taken.
    long next = 0;
    for (long j = 0; j < n; ++j) {
        if (candidate[j].viewMode == mainWindowViewMode && candidate[j].index == currentKey) {
            next = Cycled(j, d, n);
            break;
        }
    }
    const ViewModeAndIndexAndPosition &entry = candidate[next];
    if (entry.viewMode == WZCARRIERVIEW) {
        viewReferenceObject = sim.FindGround((unsigned int)entry.index);
        // The mode changes only once the carrier has been found by its key.
        if (viewReferenceObject != nullptr) {
            mainWindowViewMode = WZCARRIERVIEW;
        }
    } else {
        mainWindowViewMode = WZTOWERVIEW;
        towerViewId = entry.index;
        // The position is stored with the number because the viewpoint code reads
        // towerViewPosition, not the tower list.
        towerViewPosition = entry.position;
    }
}

// In a replay of recorded airplanes, or while the user only watches, the user boards the
// next living airplane after the present one.
void WzFlightViews::ChangePlayerAirplaneForView(WZUSERCONTROL userControl)
{
    if (sim.GetReplay().EveryAirplaneIsRecordedAirplane() != KXTRUE && userControl != WZUSERCONTROL_VIEWONLY) {
        return;
    }
    if (CheckNoExtAirView() == KXTRUE) {
        sim.GetMessages().AddTimedMessage("The server does not allow third airplane view.");
        return;
    }
    const int n = sim.GetNumAirplane();
    WzAirplane *seek = sim.GetPlayerAirplane();
    // n steps with wrap-around can come back to the starting airplane, so a single living airplane
    // is boarded again. If none is alive, nothing changes.
    for (int step = 0; step < n; ++step) {
        WzAirplane *next = sim.FindNextAirplane(seek);
        seek = (next != nullptr ? next : sim.FindNextAirplane((const WzAirplane *)nullptr));
        if (seek != nullptr && seek->IsAlive() == KXTRUE) {
            sim.SetPlayerAirplane(seek, KXTRUE);
            return;
        }
    }
}
