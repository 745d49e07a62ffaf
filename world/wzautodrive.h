#ifndef WZ_WORLD_WZAUTODRIVE_H
#define WZ_WORLD_WZAUTODRIVE_H

#include <cstdio>

#include "base/kxdefs.h"
#include "base/kxhashtable.h"
#include "base/kxkeywordlist.h"
#include "base/kxmaker.h"
#include "base/kxvec2.h"
#include "base/kxvec3.h"

class KxTextInputStream;
class KxTextOutputStream;
class WzExistence;
class WzGround;
class WzSimulationLookup;

// The empty base of the computer behaviours that take over an object.
class WzAIObject {
public:
    virtual ~WzAIObject() = default;
};

// A driver's wait for an object: while the object is alive and close, the driver holds.
// Once the object has gone or moved away the hold ends for good. Main thread only.
class WzHoldUntil {
public:
    WzHoldUntil() { Initialize(); }

    void Initialize(void) { holdForObjKey = -1; }                 // no condition
    void ClearHoldingCondition(void) { holdForObjKey = -1; }      // no condition
    void SetHoldUntilThisObjectGoesAway(const WzExistence *obj);  // its search key; -1 for null
    // KXTRUE while the object exists, is alive and stands nearer to self than twice the sum of
    // the two collision radii; otherwise the condition is cleared and the answer is KXFALSE.
    KXBOOL NeedToHold(const WzSimulationLookup &sim, const WzExistence *self);

    int holdForObjKey;  // search key of the object waited for; -1 none
};

// A driving behaviour of a ground object (the drivers live with the computer pilots). The
// ground object keeps a stack of them, runs the top one each control step, and deletes it
// once it reports its objective accomplished; it owns every driver handed to it. A driver
// only sets the vehicle's drive controls (steering, reverse, desired speed, brake); the
// property moves it. Main thread only.
//
// Conventions of the steps: the ground plane is x-z, a vehicle of heading h faces
// (-sin h, cos h) there, and positive steering turns toward greater headings while driving
// forward. To stop is reverse 0, desired speed 0, brake 1. The stopping distance at speed v
// is v * v / (2 A) with A the full-brake deceleration.
class WzAutoDrive : public WzAIObject {
public:
    enum { TYPE_DRIVETOOBJECT = 0, TYPE_DRIVETOEXACTPOSITION = 1 };

    // A turn on the spot in two legs: backing until the vehicle faces a quarter turn toward
    // side from where it began, then forward until it faces the opposite way.
    class ThreePointTurn {
    public:
        enum { STATE_REVERSING = 0, STATE_FORWARD = 1, STATE_DONE = 2 };
        void Initialize(const double &side, const KxVec3 &refForward);  // state 0
        void Start(const WzGround *ground, const double &side);         // state 0; the reference is the vehicle's forward vector
        KXBOOL Accomplished(void) const { return state == STATE_DONE ? KXTRUE : KXFALSE; }
        void Drive(WzGround *ground);  // one step of the present leg

        int state = STATE_REVERSING;
        KxVec3 refForward{0.0, 0.0, 1.0};  // the vehicle's forward vector when the turn began
        double side = 1.0;                 // +1 or -1: the direction of the first quarter turn
    };

    // Steers onto the line through a goal point along a goal heading and runs along it,
    // backing when the line is met behind the vehicle; once told to stop at the goal it
    // drives or backs toward the point and brakes in time.
    class Align {
    public:
        void Start(const WzGround *ground, const double &speed, const KxVec3 &goal, const double &goalHeading);
        void Drive(WzGround *ground);

        double speed = 0.0;  // m/s
        KxVec2 goalPos;      // x and z of the goal
        KxVec2 goalDir;      // (-sin goalHeading, cos goalHeading)
        KXBOOL reverse = KXFALSE;
        KXBOOL stopAtGoal = KXFALSE;
        double lateralError = 0.0;  // m, of the last step
        double headingError = 0.0;  // rad, the heading change still to make, of the last step
    };

    // The keywords of the driver block, in index order, then null; keyWordList is made from
    // them on the first Load.
    enum { numKeyWord = 9 };
    static const char *const keyWordSource[];
    static KxKeyWordList keyWordList;

    WzAutoDrive() = default;
    ~WzAutoDrive() override = default;

    virtual int GetType(void) const = 0;  // TYPE_DRIVETOOBJECT or TYPE_DRIVETOEXACTPOSITION
    virtual KXRESULT Save(const WzSimulationLookup &sim, const WzGround *ground, KxTextOutputStream &out) const = 0;  // the driver block
    // Turns the flight-file numbers a loaded driver stores into search keys (table: number to key).
    virtual KXRESULT ReconnectObjKeyAfterLoading(const WzSimulationLookup &sim, const KxHashTable<int> &kvnIdToKey) = 0;
    virtual void Control(WzSimulationLookup &sim, WzGround *ground) = 0;                                    // one control step
    virtual KXBOOL ObjectiveAccomplished(const WzSimulationLookup &sim, const WzGround *ground) const = 0;  // done: the object pops it
    // The search key of the object a drive-to-object driver heads for (-1 none); the ground
    // object asks it of its active driver. Other drivers head for no object.
    virtual int GetGoalObjKey(void) const { return -1; }

    // The reader of a driver block, which lives with the drivers (WzReadAutoDriveBlock,
    // ai/wzautodrivers.h) and which program/ registers at start-up.
    static KxMaker<WzAutoDrive, const WzSimulationLookup &, KxTextInputStream &> blockReader;
    // Reads one driver block through the registered reader, from the line after "BGNATDRV"
    // (a "BGNATDRV" line is passed over) up to "ENDATDRV" or the end of the input: a new
    // driver, which the caller owns and must reconnect (ReconnectObjKeyAfterLoading) before
    // it drives, or null when the block makes none. Lines of no keyword are passed over; a
    // keyword line whose values do not read is passed over with a message naming its line.
    // Without a registered reader: null, and nothing is read.
    static WzAutoDrive *Load(const WzSimulationLookup &sim, KxTextInputStream &in);
    // The same from an open file, which is left just after the last line read (null for a null file).
    static WzAutoDrive *Load(const WzSimulationLookup &sim, FILE *fp);

    // The simulation clock becomes the start time when both are given.
    void SetUp(const WzSimulationLookup *sim, const WzGround *ground);

    // Shared steps of the drivers
    // The steering and speed that head for goal: full steering toward it (none while faster
    // than the stable speed), full speed when it lies within a degree ahead, else 0.95 of the
    // stable speed, and 0 when turning while too fast or once the stopping distance exceeds
    // the distance left less both margins (m).
    void DriveToDestination(double &steering, double &speed, const WzSimulationLookup &sim, const WzGround *ground, const double &margin1, const KxVec3 &goal,
                            const double &margin2) const;
    // Whether the vehicle may run into an airplane (other than the excluded objects) at the
    // point where it would stand after braking fully from its present velocity. Airplanes
    // behind its direction of travel do not count: along its velocity while it moves, else
    // backward when it is about to back (backing) and forward otherwise.
    KXBOOL CheckCollisionPotentialAir(const WzSimulationLookup &sim, const WzGround *ground, int nExcluded, const WzExistence *const excluded[],
                                      KXBOOL backing = KXFALSE) const;
    // Whether the goal (x, z) lies strictly inside one of the two circles the vehicle drives
    // at full steering and its present speed; KXFALSE while it cannot turn (standing still).
    KXBOOL CheckUnreachable(const WzSimulationLookup &sim, const WzGround *ground, const KxVec2 &goal) const;

    // Small helpers of the steps
    static void Stop(WzGround *ground);                                            // reverse 0, desired speed 0, brake 1
    static double GetStoppingDistance(const WzGround *ground);                     // m at its present speed; huge when it moves and cannot brake
    static KxVec2 GetForward2(const WzGround *ground);                             // (-sin h, cos h) of its heading
    static const WzExistence *FindObject(const WzSimulationLookup &sim, int key);  // the airplane, else the ground object of key; null for -1

    double startTime = 0.0;  // s, the simulation clock when the driver was set up

private:
    mutable KxArray<const WzExistence *, 8> airplanesLeftOut;  // CheckCollisionPotentialAir's list, kept for its storage
};

#endif
