#ifndef WZ_WORLD_WZAUTODRIVE_H
#define WZ_WORLD_WZAUTODRIVE_H

#include "base/kxdefs.h"
#include "base/kxhashtable.h"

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
// once it reports its objective accomplished; it owns every driver handed to it.
class WzAutoDrive : public WzAIObject {
public:
    enum { TYPE_DRIVETOOBJECT = 0, TYPE_DRIVETOEXACTPOSITION = 1 };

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

    // The simulation clock becomes the start time when both are given.
    void SetUp(const WzSimulationLookup *sim, const WzGround *ground);

    double startTime = 0.0;  // s, the simulation clock when the driver was set up
};

#endif
