/*
 * Drives a ground vehicle up to another object, which is looked up by key at each step rather than
 * held by pointer. Control tests the hold, then collisions, then steers by the goal's present
 * position. goalObjKey has two meanings: a search key while the simulation runs, and the id
 * written by Save after loading, until ReconnectObjKeyAfterLoading swaps it for a key.
 */
#include <cmath>

#include "ai/wzautodrivers.h"
#include "app/wzsimulationlookup.h"
#include "base/kxtextoutputstream.h"
#include "base/kxtolerance.h"
#include "scenery/wzunit.h"
#include "world/wzground.h"

void WzAutoDriveToObject::SetUp(const WzSimulationLookup *sim, const WzGround *ground, const WzExistence *goal)
{
    WzAutoDrive::SetUp(sim, ground);
    goalObjKey = (goal != nullptr ? (int)goal->SearchKey() : -1);
    holdUntil.ClearHoldingCondition();
}

KXRESULT WzAutoDriveToObject::Save(const WzSimulationLookup &sim, const WzGround *, KxTextOutputStream &out) const
{
    const WzExistence *goal = FindObject(sim, goalObjKey);
    if (goal == nullptr) {
        return KXERR;
    }
    // The braces evaluate the calls from left to right, so the lines keep their order. A failed
    // line does not stop the later ones, so KXERR can leave a partly written block.
    const KXRESULT written[] = {out.Printf("BGNATDRV\n"),
                                out.Printf("DRVTOOBJ\n"),
                                out.Printf("STRTTIME %.2lf\n", startTime),
                                out.Printf("GOALOBJE %d\n", goal->kvnId),
                                out.Printf("DONTSTOP %s\n", WzTrueFalseString(dontStop)),
                                out.Printf("ENDATDRV\n")};
    for (KXRESULT r : written) {
        if (r != KXOK) {
            return KXERR;
        }
    }
    return KXOK;
}

KXRESULT WzAutoDriveToObject::ReconnectObjKeyAfterLoading(const WzSimulationLookup &, const KxHashTable<int> &kvnIdToKey)
{
    int key;
    // On failure goalObjKey still holds the saved id. After a success, a second call would look up
    // a key as if it were an id.
    if (kvnIdToKey.FindElement(key, (unsigned int)goalObjKey) != KXOK) {
        return KXERR;
    }
    goalObjKey = key;
    return KXOK;
}

void WzAutoDriveToObject::Control(WzSimulationLookup &sim, WzGround *ground)
{
    if (holdUntil.NeedToHold(sim, ground) == KXTRUE) {
        Stop(ground);
        return;
    }
    const WzExistence *goal = FindObject(sim, goalObjKey);
    const WzExistence *const excluded[1] = {goal};
    // The goal is left out of the test, or nearing it could count as a collision. With no goal the
    // count is 0.
    if (CheckCollisionPotentialAir(sim, ground, goal != nullptr ? 1 : 0, excluded) == KXTRUE) {
        Stop(ground);
        return;
    }
    if (goal == nullptr) {
        return;  // the controls stay as they are
    }
    double steering, speed;
    DriveToDestination(steering, speed, sim, ground, ground->GetApproximatedCollideRadius(), goal->GetPosition(), goal->GetApproximatedCollideRadius());
    ground->Prop().SetSteering(steering);
    if (speed > KxTolerance) {
        ground->Prop().SetReverse(0.0);
        ground->Prop().SetDesiredSpeed(speed);
        ground->Prop().SetBrake(0.0);
    } else {
        Stop(ground);
    }
}

KXBOOL WzAutoDriveToObject::ObjectiveAccomplished(const WzSimulationLookup &sim, const WzGround *ground) const
{
    if (dontStop == KXTRUE || ground == nullptr || ground->Prop().GetVelocity() >= KxTolerance) {
        return KXFALSE;
    }
    const WzExistence *goal = FindObject(sim, goalObjKey);
    if (goal == nullptr) {
        return KXFALSE;
    }
    // Radii of 4 m and 6 m give a reach of 1.5 * 10 = 15 m between the two positions; exactly 15 m
    // is not near enough.
    const double reach = 1.5 * (ground->GetApproximatedCollideRadius() + goal->GetApproximatedCollideRadius());
    return (goal->GetPosition() - ground->GetPosition()).GetLength() < reach ? KXTRUE : KXFALSE;
}
