#ifndef WZ_AI_WZAUTODRIVERS_H
#define WZ_AI_WZAUTODRIVERS_H

#include "base/kxvec2.h"
#include "base/kxvec3.h"
#include "world/wzautodrive.h"

// Brings a ground vehicle next to an object that may move, such as the player's airplane:
// heads for it, brakes to stand off it by both collision radii, and is done once it stands
// within one and a half times that. Holds while its hold object is near; stops for an
// airplane in its way. Main thread only.
class WzAutoDriveToObject : public WzAutoDrive {
public:
    WzAutoDriveToObject() = default;  // no goal, stops when there, no hold

    // The start time from the simulation's clock, the goal's search key (-1 for null) and no hold.
    void SetUp(const WzSimulationLookup *sim, const WzGround *ground, const WzExistence *goal);

    int GetType(void) const override { return TYPE_DRIVETOOBJECT; }
    // The block with the goal's flight-file number; KXERR, nothing written, when the goal is gone.
    KXRESULT Save(const WzSimulationLookup &sim, const WzGround *ground, KxTextOutputStream &out) const override;
    // The stored flight-file number becomes the search key the table gives it; KXERR, unchanged, when absent.
    KXRESULT ReconnectObjKeyAfterLoading(const WzSimulationLookup &sim, const KxHashTable<int> &kvnIdToKey) override;
    void Control(WzSimulationLookup &sim, WzGround *ground) override;
    KXBOOL ObjectiveAccomplished(const WzSimulationLookup &sim, const WzGround *ground) const override;
    int GetGoalObjKey(void) const override { return goalObjKey; }

    int goalObjKey = -1;        // search key of the goal (a flight-file number between Load and reconnecting); -1 none
    KXBOOL dontStop = KXFALSE;  // KXTRUE: never done
    WzHoldUntil holdUntil;
};

// Brings a ground vehicle to a point and a heading: waits until it stands still, drives
// toward the point, and near it (or when the point lies inside its turning circle) aligns
// with the goal line, then stops on the point facing the heading. It may begin with a
// three-point turn, and may leave one object out of its collision test until it is clear
// of it. Main thread only.
class WzAutoDriveToExactPosition : public WzAutoDrive {
public:
    enum { STATE_SETUP = 0, STATE_IDLE = 1, STATE_DRIVING = 2, STATE_THREEPOINTTURN = 3, STATE_ALIGNING = 4, STATE_FINALALIGNMENT = 5, STATE_ARRIVED = 6 };

    WzAutoDriveToExactPosition() = default;  // state 0 at the origin, heading 0, nothing excluded, no hold

    // The start time, state 0, the goal and its heading (rad), the present forward direction,
    // no turn accumulated, waiting for a standstill, no hold.
    void SetUp(const WzSimulationLookup *sim, const WzGround *ground, const KxVec3 &goal, const double &goalHeading);
    void StartWithThreePointTurn(const WzSimulationLookup *sim, const WzGround *ground);  // state 3, turning toward +1 first
    void ExcludeFromCollisionTest(const WzExistence *obj);                                // its key (-1 for null)

    int GetType(void) const override { return TYPE_DRIVETOEXACTPOSITION; }
    KXRESULT Save(const WzSimulationLookup &sim, const WzGround *ground, KxTextOutputStream &out) const override;      // the block; KXERR when a write failed
    KXRESULT ReconnectObjKeyAfterLoading(const WzSimulationLookup &sim, const KxHashTable<int> &kvnIdToKey) override;  // nothing to reconnect; KXOK
    void Control(WzSimulationLookup &sim, WzGround *ground) override;
    KXBOOL ObjectiveAccomplished(const WzSimulationLookup &sim, const WzGround *ground) const override;  // arrived and standing still

    int state = STATE_SETUP;
    KxVec3 goalPos;
    double goalHeading = 0.0;  // rad
    ThreePointTurn threePointTurn;
    Align align;
    KXBOOL waitForStop = KXFALSE;
    int excludedObjKey = -1;            // left out of the collision test until clear of it; -1 none
    KxVec2 prevForward{0.0, 1.0};       // the forward direction at the last control step
    double unreachableTurnTotal = 0.0;  // rad turned while the goal lay inside the turning circle
    WzHoldUntil holdUntil;

private:
    KXBOOL IsBacking(void) const;  // about to back: the turn's first leg, or an alignment backing onto its line
    void GiveWayFromBehind(void);  // a blocked first leg of the turn ends: the forward leg drives away
};

// A supply truck's errands for an object (an airplane to be served): the call pushes a
// drive home, held until obj has gone away, under a drive to obj, which therefore runs
// first; sending home replaces every driver by one drive home that starts with a
// three-point turn and leaves obj out of its collision test.
void WzCallSupplyTruck(const WzSimulationLookup &sim, WzGround &truck, const WzExistence *obj);
void WzSendSupplyTruckHome(const WzSimulationLookup &sim, WzGround &truck, const WzExistence *obj);
// Every supply truck serving obj sent home so: the one near it and every living one driving
// toward it. Their number.
int WzSendServingSupplyTrucksHome(const WzSimulationLookup &sim, const WzExistence &obj);

// Reads one driver block into a new driver of the kind its driver line names, as
// WzAutoDrive::Load describes; the maker that program/ registers as WzAutoDrive::blockReader.
WzAutoDrive *WzReadAutoDriveBlock(const WzSimulationLookup &sim, KxTextInputStream &in);

#endif
