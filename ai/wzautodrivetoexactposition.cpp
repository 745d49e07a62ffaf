/*
 * Drives a ground vehicle to a point and heading as a state machine, and sends supply trucks out
 * and home with it. Each call of Control is one step: a hold, the wait for a standstill and a
 * possible collision are tested in turn and may end the step with a stop; only then does the state
 * choose the driving. Driving leads through alignment to arrival, and a three-point turn leads
 * back into driving. ObjectiveAccomplished reads the state Control left. SetUp must run before a
 * hold or a three-point turn is added, because it resets both.
 */
#include <algorithm>
#include <cmath>

#include "ai/wzautodrivers.h"
#include "app/wzsimulationlookup.h"
#include "base/kxprintf.h"
#include "base/kxtextoutputstream.h"
#include "base/kxtolerance.h"
#include "world/wzground.h"

void WzAutoDriveToExactPosition::SetUp(const WzSimulationLookup *sim, const WzGround *ground, const KxVec3 &goal, const double &goalHeading)
{
    WzAutoDrive::SetUp(sim, ground);
    state = STATE_SETUP;
    goalPos = goal;
    this->goalHeading = goalHeading;
    if (ground != nullptr) {
        prevForward = GetForward2(ground);
    }
    unreachableTurnTotal = 0.0;
    waitForStop = KXTRUE;
    holdUntil.ClearHoldingCondition();
}

void WzAutoDriveToExactPosition::StartWithThreePointTurn(const WzSimulationLookup *, const WzGround *ground)
{
    state = STATE_THREEPOINTTURN;
    threePointTurn.Initialize(1.0, ground != nullptr ? ground->GetAttitude().GetForwardVector() : KxVec3(0.0, 0.0, 1.0));
}

void WzAutoDriveToExactPosition::ExcludeFromCollisionTest(const WzExistence *obj)
{
    excludedObjKey = (obj != nullptr ? (int)obj->SearchKey() : -1);
}

KXRESULT WzAutoDriveToExactPosition::Save(const WzSimulationLookup &, const WzGround *, KxTextOutputStream &out) const
{
    // The list is evaluated in order, so all five lines are attempted even after a failed write.
    // The heading is kept in radians and written in degrees: pi/2 becomes 90.00deg.
    const KXRESULT written[] = {out.Printf("BGNATDRV\n"), out.Printf("DRVEXACT\n"),
                                out.Printf("GOALPOSI %.2lfm %.2lfm %.2lfm\n", goalPos.x, goalPos.y, goalPos.z),
                                out.Printf("GOALHDG_ %.2lfdeg\n", 180.0 * goalHeading / M_PI), out.Printf("ENDATDRV\n")};
    for (KXRESULT r : written) {
        if (r != KXOK) {
            return KXERR;
        }
    }
    return KXOK;
}

KXRESULT WzAutoDriveToExactPosition::ReconnectObjKeyAfterLoading(const WzSimulationLookup &, const KxHashTable<int> &)
{
    return KXOK;
}

void WzAutoDriveToExactPosition::Control(WzSimulationLookup &sim, WzGround *ground)
{
    WzGroundProperty &prop = ground->Prop();
    const double v = prop.GetVelocity();
    if (holdUntil.NeedToHold(sim, ground) == KXTRUE) {
        Stop(ground);
        return;
    }
    if (waitForStop == KXTRUE && v > KxTolerance) {
        Stop(ground);
        return;
    }
    // Cleared at the first standstill; otherwise the vehicle would be stopped again as soon as it
    // began to move.
    waitForStop = KXFALSE;

    const WzExistence *excluded = FindObject(sim, excludedObjKey);
    const WzExistence *const excludedList[1] = {excluded};
    if (CheckCollisionPotentialAir(sim, ground, excluded != nullptr ? 1 : 0, excludedList, IsBacking()) == KXTRUE) {
        Stop(ground);
        GiveWayFromBehind();
        return;
    }
    if (excluded != nullptr) {
        const double clear = ground->GetApproximatedCollideRadius() + excluded->GetApproximatedCollideRadius();
        const KxVec3 d = excluded->GetPosition() - ground->GetPosition();
        // Once the vehicle is clear by both radii the exclusion ends, and the object counts again
        // in the collision test. With radii of 5 m and 12 m that is past 17 m, tested as 289.
        if (d.x * d.x + d.y * d.y + d.z * d.z > clear * clear) {
            excludedObjKey = -1;
            KxPrintf("Cleared of the excluded object.\n");
        }
    }

    // The turn speed and how near the goal the alignment takes over. The near limit is a
    // length that is compared with the squared distance, so the alignment starts at the
    // square root of it.
    const double u = 0.3 * prop.GetMaxStableSpeed() + 0.7 * prop.GetMinimumManeuvableSpeed();
    const double omega = prop.CalculateTurnRate(1.0, u);
    // u / |omega| is the turning radius, so the limit is three radii; at 4 m/s and 0.5 rad/s that
    // is 24, and alignment starts within about 4.9 m. A turn rate near 0 cannot be divided by, so
    // 3 is used.
    const double nearLimit = (fabs(omega) > KxTolerance ? 3.0 * u / fabs(omega) : 3.0);

    const KxVec2 forward = GetForward2(ground);
    // Rounding can carry the product just past 1, where acos gives NaN; the clamp prevents it.
    const double turned = acos(std::clamp(prevForward.x * forward.x + prevForward.y * forward.y, -1.0, 1.0));
    prevForward = forward;

    const KxVec3 &pos = ground->GetPosition();
    const KxVec3 toGoal = goalPos - pos;
    const double dist2 = toGoal.x * toGoal.x + toGoal.y * toGoal.y + toGoal.z * toGoal.z;

    switch (state) {
    case STATE_SETUP:
        state = STATE_DRIVING;
        break;
    case STATE_IDLE:
        break;
    case STATE_DRIVING: {
        double steering, speed;
        DriveToDestination(steering, speed, sim, ground, 0.0, goalPos, 0.0);
        // Alignment also waits until the vehicle is slower than u, the speed it is started with.
        // The steering just computed still applies for this step.
        if (nearLimit > dist2 && u > v) {
            align.Start(ground, u, goalPos, goalHeading);
            state = STATE_ALIGNING;
        }
        prop.SetSteering(steering);
        prop.SetReverse(0.0);
        if (speed > KxTolerance) {
            prop.SetDesiredSpeed(speed);
            prop.SetBrake(0.0);
        } else {
            prop.SetDesiredSpeed(0.0);
            prop.SetBrake(1.0);
        }
        if (CheckUnreachable(sim, ground, KxVec2(goalPos.x, goalPos.z)) == KXTRUE) {
            unreachableTurnTotal += turned;
            KxPrintf("Unreachable!! %lf deg\n", unreachableTurnTotal * 180.0 / M_PI);
            // Half a turn made while the goal stays out of reach means circling round it, so
            // alignment takes over. A single step with the goal reachable sets the sum back to 0.
            if (unreachableTurnTotal > M_PI) {
                align.Start(ground, u, goalPos, goalHeading);
                state = STATE_ALIGNING;
            }
        } else {
            unreachableTurnTotal = 0.0;
        }
        break;
    }
    case STATE_THREEPOINTTURN:
        threePointTurn.Drive(ground);
        if (threePointTurn.Accomplished() == KXTRUE) {
            state = STATE_SETUP;
        }
        break;
    case STATE_ALIGNING:
        align.Drive(ground);
        // 0.0349 rad is 2 degrees; both errors must be small at once before the vehicle is told to
        // stop on the goal.
        if (fabs(align.lateralError) < 1.0 && fabs(align.headingError) < 0.03490658503988659) {
            align.stopAtGoal = KXTRUE;
            state = STATE_FINALALIGNMENT;
        } else {
            break;
        }
        // The final alignment begins in the same step.
        // fall through
    case STATE_FINALALIGNMENT: {
        align.Drive(ground);
        const double dx = goalPos.x - pos.x, dz = goalPos.z - pos.z;
        // The cosine limit is that of 3 degrees and needs no wrapping: headings of 359 and 1
        // degrees differ by 2 and pass. The squared distance of 4 means 2 m over the ground,
        // height left out.
        if (prop.GetVelocity() < 2.0 && dx * dx + dz * dz < 4.0 && cos(ground->GetAttitude().h() - goalHeading) > 0.998629534755) {
            state = STATE_ARRIVED;
        }
        break;
    }
    case STATE_ARRIVED:
        Stop(ground);
        break;
    default:
        break;
    }
}

KXBOOL WzAutoDriveToExactPosition::IsBacking(void) const
{
    if (state == STATE_THREEPOINTTURN) {
        return threePointTurn.state == ThreePointTurn::STATE_REVERSING ? KXTRUE : KXFALSE;
    }
    return (state == STATE_ALIGNING || state == STATE_FINALALIGNMENT) ? align.reverse : KXFALSE;
}

// An airplane in the way of the turn's backing leg may itself wait for the vehicle to move
// (a taxiing airplane that has it in its look-ahead): the turn goes on with its forward leg,
// away from the airplane, rather than both waiting for ever.
void WzAutoDriveToExactPosition::GiveWayFromBehind(void)
{
    if (state == STATE_THREEPOINTTURN && threePointTurn.state == ThreePointTurn::STATE_REVERSING) {
        threePointTurn.state = ThreePointTurn::STATE_FORWARD;
    }
}

KXBOOL WzAutoDriveToExactPosition::ObjectiveAccomplished(const WzSimulationLookup &, const WzGround *ground) const
{
    // Arrival is declared while the vehicle may still be rolling at just under 2 m/s, so the
    // standstill is tested as well; Control keeps calling Stop until then.
    if (state == STATE_ARRIVED && ground != nullptr && ground->Prop().GetVelocity() < KxTolerance) {
        KxPrintf("%s Done!\n", "ObjectiveAccomplished");
        return KXTRUE;
    }
    return KXFALSE;
}

void WzCallSupplyTruck(const WzSimulationLookup &sim, WzGround &truck, const WzExistence *obj)
{
    WzAutoDriveToExactPosition *home = new WzAutoDriveToExactPosition;
    home->SetUp(&sim, &truck, truck.initPosition, truck.initAttitude.h());
    home->holdUntil.SetHoldUntilThisObjectGoesAway(obj);
    truck.PushAutoDrive(home);
    WzAutoDriveToObject *toObject = new WzAutoDriveToObject;
    toObject->SetUp(&sim, &truck, obj);
    truck.PushAutoDrive(toObject);
}

void WzSendSupplyTruckHome(const WzSimulationLookup &sim, WzGround &truck, const WzExistence *obj)
{
    WzAutoDriveToExactPosition *home = new WzAutoDriveToExactPosition;
    home->SetUp(&sim, &truck, truck.initPosition, truck.initAttitude.h());
    home->StartWithThreePointTurn(&sim, &truck);
    // The truck may still be right beside obj, and the collision test would then keep it from
    // leaving.
    home->ExcludeFromCollisionTest(obj);
    truck.SetAutoDrive(home);
}

int WzSendServingSupplyTrucksHome(const WzSimulationLookup &sim, const WzExistence &obj)
{
    KxArray<WzGround *> serving;
    KXBOOL fuel, ammo;
    WzGround *near = sim.FindNearbySupplyTruck(fuel, ammo, obj);
    if (near != nullptr) {
        serving.AppendItem(near);
    }
    for (int i = 0; i < sim.GetNumSupplyVehicle(); ++i) {
        WzGround *v = sim.GetSupplyVehicle(i);
        // near may also be driving to obj, so it is left out here; it would otherwise be sent home
        // and counted twice.
        if (v != nullptr && v != near && v->IsAlive() == KXTRUE && v->IsAutoDrivingTo(&obj) == KXTRUE) {
            serving.AppendItem(v);
        }
    }
    for (WzGround *v : serving) {
        WzSendSupplyTruckHome(sim, *v, &obj);
    }
    return (int)serving.GetN();
}
