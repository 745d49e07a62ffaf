// The air traffic controller: take-off clearances, vectors, altitudes and speeds along an
// airplane's approach fixes, the approach clearance, and the answers to radio requests.

#include "world/wzairtrafficcontroller.h"

#include <algorithm>
#include <cmath>

#include "app/wzsimulationlookup.h"
#include "base/kxprintf.h"
#include "scenery/wzunit.h"
#include "world/wzairplane.h"
#include "world/wzairtrafficinfo.h"
#include "world/wzground.h"
#include "world/wzvoicephrase.h"

namespace {

const double feet = 0.304799999536704;  // m in one foot
const double toFeet = 3.2808399;
const double knot = 0.51444444;  // m/s
const double legSampleStep = 500.0;
// The bank angle of the turns the controller plans with; GetNewVectorToWayPoint takes its turn
// radius from it.
const double twentyDegrees = 0.3490658503988659;

KxVec3 VelocityOf(const WzAirplane &air)
{
    KxVec3 v;
    air.Prop().GetVelocity(v);
    return v;
}

double HorizontalDistance(const KxVec3 &a, const KxVec3 &b)
{
    return sqrt((a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z));
}

// The cruise level (ft) for a reference cruising altitude (ft): odd thousands heading into
// the northern half-plane, even thousands otherwise.
double CruiseLevelInFeet(double reference, double cosHeading)
{
    // Due east and due west, with a cosine of 0, count as north. A reference of 33000 ft gives
    // 31000 northbound and 30000 southbound; anything below 15000 ft gives 9000 or 10000, even
    // when that lies above the reference.
    const bool north = cosHeading >= 0.0;
    if (reference >= 35000.0) {
        return north ? 35000.0 : 34000.0;
    }
    if (reference >= 31000.0) {
        return north ? 31000.0 : 30000.0;
    }
    if (reference >= 21000.0) {
        return north ? 21000.0 : 20000.0;
    }
    if (reference >= 18000.0) {
        return north ? 19000.0 : 18000.0;
    }
    if (reference >= 15000.0) {
        return north ? 15000.0 : 14000.0;
    }
    return north ? 9000.0 : 10000.0;
}

// The speed to give before a fix of that kind (m/s); 0 for none.
double SpeedForFix(int fixType, double landingSpeed)
{
    switch (fixType) {
    case WzFlightPlanFix::FIX_DOGLEGENTRY:
        return 1.2 * landingSpeed;
    case WzFlightPlanFix::FIX_LOCALIZERINTERCEPT:
    case WzFlightPlanFix::FIX_GLIDESLOPEINTERCEPT:
        return 1.05 * landingSpeed;
    case WzFlightPlanFix::FIX_NULL:
        return 0.0;
    default:
        return 1.5 * landingSpeed;
    }
}

// "<lead>ILS <name> approach." (the name only while the facility is found).
void AddApproachSentence(WzVoicePhraseAssembly &msg, const WzSimulationLookup &sim, const WzApproach &approach, const char *lead)
{
    msg.AddString(WZVOICE_PHRASE_PLAIN, lead);
    const WzGround *facility = approach.GetFacility(sim);
    if (facility != nullptr) {
        msg.AddString(WZVOICE_PHRASE_ILS, facility->GetName());
        msg.AddSpace();
    }
    msg.AddString(WZVOICE_PHRASE_PLAIN, "approach.");
}

double HeadingCheckDelay(double timeForTurn)
{
    // For headings given on request: a 3 s turn is checked after 10 s, a 120 s turn after 45 s.
    return std::clamp(timeForTurn, 10.0, 45.0);
}

}  // namespace

const char *const WzAirTrafficController::PrimaryAirTrafficControllerName = "PrimaryAirTrafficController";

WzAirTrafficController::WzAirTrafficController() : searchKey(NullAirTrafficControllerKey), jurisdiction(0), needNotice(KXFALSE) {}

// The search key is kept, so the controller can still be found under it.
void WzAirTrafficController::CleanUp(void)
{
    jurisdiction = 0;
    needNotice = KXFALSE;
    name.Set("");
    airplaneKeys.CleanUp();
}

// ShowMessage raises the flag for each line, so several lines between two calls here make one
// notice.
KXBOOL WzAirTrafficController::GetAndClearNeedNoticeFlag(void)
{
    const KXBOOL flag = needNotice;
    needNotice = KXFALSE;
    return flag;
}

// ---- per frame ----

void WzAirTrafficController::Process(WzSimulationLookup &sim, const double &currentTime)
{
    // No increment in the loop head: a deletion moves another key into slot i, which must then be
    // looked at before going on.
    for (long i = 0; i < (long)airplaneKeys.GetN();) {
        WzExistence *found = sim.FindAirplane(airplaneKeys[i]);
        if (found == nullptr) {
            airplaneKeys.DeleteBySwapping(i);  // gone for good: keys are never reused
            continue;
        }
        WzAirplane &air = *static_cast<WzAirplane *>(found);
        // A replayed airplane, or one without an approach, stays on the list but gets no
        // instructions.
        if (sim.IsPlayingRecord(found) != KXTRUE && air.GetAirTrafficInfo().GetApproach().appType != WzApproach::APP_NULL) {
            ProcessApproach(sim, currentTime, air);
        }
        ++i;
    }
}

void WzAirTrafficController::ProcessApproach(WzSimulationLookup &sim, const double &currentTime, WzAirplane &air)
{
    WzAirTrafficInfo &info = air.GetAirTrafficInfo();
    // The stage must be known before the switch reads it again. A cleared airplane falls to the
    // default case, so the controller stays silent after the approach clearance.
    if (info.GetStage() == WzAirTrafficInfo::STAGE_NOTSET) {
        info.CalculateStage(air);
    }
    switch (info.GetStage()) {
    case WzAirTrafficInfo::STAGE_ONGROUND:
        ProcessApproach_OnGround(sim, currentTime, air);
        break;
    case WzAirTrafficInfo::STAGE_ENROUTE:
    case WzAirTrafficInfo::STAGE_APPROACH:
        ProcessApproach_Approach(sim, currentTime, air);
        break;
    default:
        break;
    }
}

void WzAirTrafficController::ProcessApproach_OnGround(WzSimulationLookup &sim, const double &currentTime, WzAirplane &air)
{
    WzAirTrafficInfo &info = air.GetAirTrafficInfo();
    const double base = sim.GetBaseElevation();
    // A negative contact time means that nothing has been said yet. The first pass gives the
    // take-off clearance; later passes wait until the airplane is less than 50 ft below the
    // assigned altitude, so with 640 m assigned the stage is worked out anew above about 624.8 m.
    if (info.GetLastAtcContactTime() < 0.0) {
        const double climb = RoundUpAltitude(air.GetFieldElevation() + TerrainClearanceApproach(), base, 100.0);
        WzVoicePhraseAssembly msg;
        SetPlayerCallSignMessage(msg, air);
        msg.AddString(WZVOICE_PHRASE_PLAIN, "Fly runway heading, Climb maintain ");
        // Assigned altitudes are heights over the base elevation, as positions are; the base is
        // added for the spoken figure alone.
        msg.AddDouble(WZVOICE_PHRASE_ALTITUDE, (climb + base) * toFeet);
        msg.AddCommaAndSpace();
        msg.AddString(WZVOICE_PHRASE_PLAIN, "Cleared for Take Off.");
        ShowMessage(sim, msg);
        info.AssignAltitude(climb);
        info.SetLastAtcContactTime(currentTime);
    } else if (air.GetPosition().y + 50.0 * feet > info.GetAssignedAltitude()) {
        info.CalculateStage(air);
        info.SetLastAtcContactTime(-1.0);  // the next frame makes the initial contact in the air
    }
}

// Runs each frame in two halves: first the flags collect what has to be said, then one message is
// put together from them and the matching assignments are stored in the traffic info. Later frames
// compare the airplane with those assignments, so whatever is spoken has to be assigned as well.
void WzAirTrafficController::ProcessApproach_Approach(WzSimulationLookup &sim, const double &currentTime, WzAirplane &air)
{
    WzAirTrafficInfo &info = air.GetAirTrafficInfo();
    const WzAirplaneProperty &prop = air.Prop();
    const KxVec3 &pos = air.GetPosition();
    const double base = sim.GetBaseElevation();
    // Read before IncrementWayPoint can move on. Together with nextIsApproach it marks the frame
    // in which the route passes from an ordinary fix to the first approach fix.
    const WzFlightPlanFix *previous = info.GetNextWayPoint();
    const bool previousIsApproach = previous != nullptr && previous->IsApproachFix() == KXTRUE;

    // 1. What calls for an instruction
    bool talk = false, heading = false, altitude = false, speed = false, expect = false, vectorFor = false;
    // The causes are tried in order and the first one wins, so an initial contact is not also
    // handled as a turn point or a deviation.
    if (info.GetLastAtcContactTime() < 0.0) {
        KxDiagOut("Initial Contact\n");
        talk = heading = altitude = expect = true;
    } else if (info.AirplaneReachTurnPoint(air) == KXTRUE) {
        // Has to come before the next fix is fetched below, so that heading, altitude and speed
        // are given for the new leg.
        info.IncrementWayPoint();
        // The margin is about 5.1 m/s: with 105 m/s assigned, a speed instruction follows above
        // roughly 110.1 m/s.
        speed = prop.GetVelocity() > info.GetAssignedAirSpeed() + 10.0 * knot;
        KxDiagOut("Turn point\n");
        talk = heading = altitude = true;
    } else if (currentTime > info.GetNextHeadingCheckTime() && info.HeadingDeviationExceed(sim, air, 0.17453292519943295) == KXTRUE) {
        // The limit is 10 degrees. The check time leaves the airplane time to finish its last turn
        // before it is corrected again.
        KxDiagOut("Heading deviation\n");
        talk = heading = true;
    }
    if (info.GetStage() == WzAirTrafficInfo::STAGE_ENROUTE) {
        // The altitude rules below differ by stage, so leaving the en-route stage calls for a new
        // altitude at once.
        info.CalculateStage(air);
        if (info.GetStage() != WzAirTrafficInfo::STAGE_ENROUTE) {
            talk = altitude = true;
        }
    }

    // 2. and 3. The next fix, and the speed before the first approach fix
    const WzFlightPlanFix *next = info.GetNextWayPoint();
    const bool nextIsApproach = next != nullptr && next->IsApproachFix() == KXTRUE;
    const double landingSpeed = prop.GetEstimatedLandingSpeed();
    if (!previousIsApproach && nextIsApproach) {
        const double d = HorizontalDistance(next->GetPosition(), pos), v = prop.GetVelocity();
        // Time to the fix at the present speed; the tolerance test keeps a standing airplane out
        // of the division.
        if (v > KxTolerance && d / v < TimeToReduceSpeedBeforeIAF()) {
            // An assigned speed of 0 stands for none, so one is given now. Otherwise a new one is
            // needed just when the old exceeds 1.5 times the landing speed: at 70 m/s landing
            // speed, 120 assigned is lowered and 100 is left alone.
            if (fabs(info.GetAssignedAirSpeed()) <= KxTolerance) {
                vectorFor = speed = true;
            } else {
                vectorFor = info.GetAssignedAirSpeed() > 1.5 * landingSpeed + KxTolerance;
                speed = speed || vectorFor;
            }
        }
    }

    // 4. and 5. The altitude to fly
    double target = info.GetAssignedAltitude();
    if (info.GetStage() == WzAirTrafficInfo::STAGE_ENROUTE) {
        const double cruise = CruiseLevelInFeet(prop.GetReferenceCruisingAltitude() * toFeet, cos(info.GetAssignedHeading())) * feet - base;
        // En route the altitude does not drop below the one already assigned, unless the descent
        // below replaces the target.
        target = std::max(cruise, target);
        if (next != nullptr && (previousIsApproach || nextIsApproach)) {
            const double descentTarget = next->GetPosition().y + 2000.0 * feet;
            // The distance flown at cruise speed while descending at 5.08 m/s, which is 1000 ft
            // per minute. From 30000 ft to a fix at 3000 ft the descent target is 5000 ft: 7620 m
            // take 1500 s, or 300 km at 200 m/s.
            const double descentDistance = fabs(cruise - descentTarget) / 5.0799999922784 * prop.GetEstimatedCruiseSpeed();
            const double d = HorizontalDistance(next->GetPosition(), pos);
            if (d < descentDistance) {
                // Two steps down: in the outer half of the distance the middle altitude, in the
                // inner half 2000 ft over the descent target. In the example above that is 17500
                // ft, rounded up to 18000 with a base of 0, and then 7000 ft from 150 km on.
                double step = d < descentDistance / 2.0 ? descentTarget + 2000.0 * feet : (cruise + descentTarget) / 2.0;
                // High ground on the way overrides the step, leaving 2000 ft over the highest
                // point found on the leg.
                step = std::max(step, WzAirTrafficInfo::GetMaxElevationOfLeg(sim, pos, next->GetPosition(), legSampleStep) + 2000.0 * feet);
                target = RoundUpAltitude(step, base, 1000.0);
            }
        }
    } else if (next != nullptr) {
        if (!previousIsApproach && nextIsApproach) {
            // The leg to the first approach fix is flown clear of the ground between; after that
            // the height of each fix itself is the target.
            target = RoundUpAltitude(WzAirTrafficInfo::GetMaxElevationOfLeg(sim, pos, next->GetPosition(), legSampleStep) + 2000.0 * feet, base, 100.0);
        } else {
            target = next->GetPosition().y;
        }
    }
    // Smaller differences cause no instruction of their own: with 5000 ft assigned, a target of
    // 5400 stays unspoken and 5600 is given. An altitude already called for above is spoken in
    // either case.
    if (fabs(info.GetAssignedAltitude() - target) * toFeet >= 500.0) {
        altitude = true;
    }

    // 6. The instruction
    WzVoicePhraseAssembly msg;
    const WzApproach &approach = info.GetApproach();
    if (next != nullptr && (altitude || talk || speed)) {
        SetPlayerCallSignMessage(msg, air);
        if (heading) {
            double newHeading = 0.0, timeForTurn = 0.0;
            // Fails when the airplane has no horizontal speed or the fix lies within its turning
            // circle, which a lower speed makes smaller. Nothing has been added to msg then, so
            // this sentence follows the call sign directly.
            if (AddHeadingMessage(newHeading, timeForTurn, msg, sim, air, next->GetPosition()) != KXTRUE) {
                msg.AddString(WZVOICE_PHRASE_PLAIN, "Reduce Speed to ");
                msg.AddInt(WZVOICE_PHRASE_SPEED, 200);
                msg.AddSpace();
                msg.AddString(WZVOICE_PHRASE_PLAIN, "or slower.");
                ShowMessage(sim, msg);
                // Also ends the initial contact, which would otherwise be made again in the next
                // frame.
                info.SetLastAtcContactTime(currentTime);
                return;
            }
            info.AssignHeading(newHeading);
            // No check before the estimated end of the turn, and none within 10 s; unlike
            // HeadingCheckDelay this has no upper limit.
            info.SetNextHeadingCheckTime(currentTime + std::max(timeForTurn, 10.0));
        }
        if (altitude) {
            double given = 0.0;
            AddAltitudeMessage(given, msg, sim, air, target);
            info.AssignAltitude(target);
        }
        double newSpeed = 0.0;
        if (speed) {
            newSpeed = SpeedForFix(next->GetFixType(), landingSpeed);
            if (newSpeed > KxTolerance) {
                const double v = prop.GetVelocity();
                // Within 10 knots of the new speed the airplane is told to maintain: for 84 m/s
                // that is from about 78.9 to 89.1.
                const char *words = v > newSpeed + 10.0 * knot ? "Reduce speed " : (v < newSpeed - 10.0 * knot ? "Increase speed " : "Maintain ");
                msg.AddString(WZVOICE_PHRASE_PLAIN, words);
                msg.AddDouble(WZVOICE_PHRASE_SPEED, newSpeed / knot);
                msg.AddPeriod();
            }
        }
        // Stored even when no speed was spoken: the 0 then replaces the earlier speed, and the
        // tests above read it as none assigned.
        info.AssignAirSpeed(newSpeed);
        msg.AddEndOfSentence();
        const int kind = next->GetFixType();
        if (kind == WzFlightPlanFix::FIX_LOCALIZERINTERCEPT || kind == WzFlightPlanFix::FIX_GLIDESLOPEINTERCEPT) {
            if (approach.appType == WzApproach::APP_VISUAL) {
                msg.AddString(WZVOICE_PHRASE_PLAIN, "Cleared for Visual Approach.");
                msg.AddEndOfSentence();
            } else if (approach.appType == WzApproach::APP_ILS) {
                msg.AddString(WZVOICE_PHRASE_PLAIN, "Intercept Localizer.");
                msg.AddEndOfSentence();
                AddApproachSentence(msg, sim, approach, "Cleared for ");
            }
            // Ends the vectoring, since ProcessApproach does nothing in this stage. With expect
            // cleared, the message does not announce an approach it has just cleared.
            info.SetStage(WzAirTrafficInfo::STAGE_CLEARED);
            expect = false;
        }
        msg.AddEndOfSentence();
        info.SetLastAtcContactTime(currentTime);
    }

    // 7. to 9. What to expect, then the message
    if (expect && approach.appType == WzApproach::APP_ILS) {
        AddApproachSentence(msg, sim, approach, "Expect ");
    }
    if (vectorFor && approach.appType == WzApproach::APP_ILS) {
        AddApproachSentence(msg, sim, approach, "Vector for ");
    }
    ShowMessage(sim, msg);
}

// ---- membership ----

KXBOOL WzAirTrafficController::AirplaneCheckIn(WzSimulationLookup &sim, WzAirplane *air)
{
    if (air == nullptr) {
        return KXFALSE;
    }
    WzAirTrafficController *current = air->GetAirTrafficInfo().GetAirTrafficController(sim);
    // An airplane already with this controller is left as it is, and the caller learns that
    // nothing changed.
    if (current == this) {
        return KXFALSE;
    }
    if (current != nullptr) {
        current->RemoveAirplane(sim, air);
    }
    AddAirplane(sim, air);
    return KXTRUE;
}

KXRESULT WzAirTrafficController::AddAirplane(WzSimulationLookup &sim, WzAirplane *air)
{
    if (air == nullptr) {
        return KXOK;
    }
    WzAirTrafficController *current = air->GetAirTrafficInfo().GetAirTrafficController(sim);
    // An airplane has one controller at a time, so it leaves the old one first. If that is this
    // controller, its key is taken out and appended again.
    if (current != nullptr) {
        current->RemoveAirplane(sim, air);
    }
    const unsigned int key = air->SearchKey();
    for (unsigned int listed : airplaneKeys) {
        if (listed == key) {
            return KXOK;
        }
    }
    // The airplane is tied to the controller after its key is stored; when the list cannot grow it
    // stays without one.
    if (airplaneKeys.AppendItem(key) != KXOK) {
        KxErrOut("The air traffic controller cannot take one more airplane.\n");
        return KXOK;
    }
    air->GetAirTrafficInfo().SetAirTrafficController(*this);
    return KXOK;
}

KXRESULT WzAirTrafficController::RemoveAirplane(WzSimulationLookup &, WzAirplane *air)
{
    if (air == nullptr) {
        return KXOK;
    }
    // Runs backward so that the key swapped into slot i has already been checked. The airplane
    // stops talking just when its key was on this list, so a call on the wrong controller leaves
    // it alone.
    for (long i = (long)airplaneKeys.GetN() - 1; i >= 0; --i) {
        if (airplaneKeys[i] == air->SearchKey()) {
            airplaneKeys.DeleteBySwapping(i);
            air->GetAirTrafficInfo().StopTalkingWithAirTrafficController();
        }
    }
    return KXOK;
}

// ---- radio requests ----

KXBOOL WzAirTrafficController::AirplaneRequestHeading(WzSimulationLookup &sim, WzAirplane &air)
{
    WzAirTrafficInfo &info = air.GetAirTrafficInfo();
    const WzFlightPlanFix *next = info.GetNextWayPoint();
    WzVoicePhraseAssembly msg;
    double heading = 0.0, timeForTurn = 0.0;
    // Without a fix, or with one that no turn can reach, nothing is said and the assignments stay
    // as they were.
    if (next == nullptr || AddHeadingMessage(heading, timeForTurn, msg, sim, air, next->GetPosition()) != KXTRUE) {
        return KXFALSE;
    }
    ShowMessage(sim, msg);
    info.AssignHeading(heading);
    info.SetNextHeadingCheckTime(sim.CurrentSimulationTime() + HeadingCheckDelay(timeForTurn));
    return KXTRUE;
}

KXBOOL WzAirTrafficController::AirplaneRequestNewVector(WzSimulationLookup &sim, WzAirplane &air)
{
    WzAirTrafficInfo &info = air.GetAirTrafficInfo();
    const WzFlightPlanFix *next = info.GetNextWayPoint();
    if (next == nullptr) {
        return KXFALSE;
    }
    if (next->IsApproachFix() == KXTRUE) {
        // Vectors start over from the beginning of the approach. The next fix must be fetched
        // again afterwards, as the reset can change it.
        info.ResetApproach(sim, air);
        next = info.GetNextWayPoint();
        if (next == nullptr) {
            return KXFALSE;
        }
    }
    const KxVec3 fix = next->GetPosition();
    WzVoicePhraseAssembly msg;
    double heading = 0.0, timeForTurn = 0.0;
    if (AddHeadingMessage(heading, timeForTurn, msg, sim, air, fix) != KXTRUE) {
        return KXFALSE;
    }
    info.AssignHeading(heading);
    info.SetNextHeadingCheckTime(sim.CurrentSimulationTime() + HeadingCheckDelay(timeForTurn));
    const double base = sim.GetBaseElevation();
    // The highest point of the leg plus the clearance, rounded up to 500 ft over sea level: 4120
    // ft becomes 4500.
    const double altitude =
        RoundUpAltitude(WzAirTrafficInfo::GetMaxElevationOfLeg(sim, air.GetPosition(), fix, legSampleStep) + TerrainClearanceAtIAF(), base, 500.0);
    msg.AddSpace();
    double given = 0.0;
    AddAltitudeMessage(given, msg, sim, air, altitude);
    info.AssignAltitude(altitude);
    ShowMessage(sim, msg);
    return KXTRUE;
}

KXRESULT WzAirTrafficController::AirplaneRequestApproachByILS(WzSimulationLookup &sim, WzAirplane &air, const WzGround *facility, const char *destination)
{
    WzAirTrafficInfo &info = air.GetAirTrafficInfo();
    // Refuses an airplane that is not in contact, or is in contact with another controller.
    // Selecting the approach says nothing on the radio here.
    if (info.IsTalkingToAtc() != KXTRUE || info.GetAtcKey() != searchKey) {
        return KXERR;
    }
    return info.SelectApproachByILS(sim, air, facility, destination);
}

KXBOOL WzAirTrafficController::AirplaneDeclareMissedApproach(WzSimulationLookup &sim, WzAirplane &air)
{
    WzAirTrafficInfo &info = air.GetAirTrafficInfo();
    const WzApproach &approach = info.GetApproach();
    const WzGround *facility = approach.GetFacility(sim);
    // An ILS approach is selected again with the same facility and destination; for any other the
    // airplane just gets a new vector.
    if (approach.appType == WzApproach::APP_ILS && facility != nullptr) {
        info.SelectApproachByILS(sim, air, facility, approach.destinationName.Txt());
    }
    return AirplaneRequestNewVector(sim, air);
}

KXBOOL WzAirTrafficController::AirplaneCancelIFR(WzSimulationLookup &sim, WzAirplane &air)
{
    WzVoicePhraseAssembly msg;
    msg.AddString(WZVOICE_PHRASE_PLAIN, "IFR Cancellation Received.");
    msg.AddEndOfSentence();
    msg.AddString(WZVOICE_PHRASE_PLAIN, "Frequency change approved. Squawk VFR.");
    ShowMessage(sim, msg);
    RemoveAirplane(sim, &air);
    return KXTRUE;
}

// ---- messages ----

void WzAirTrafficController::SetPlayerCallSignMessage(WzVoicePhraseAssembly &msg, const WzAirplane &air)
{
    const char *callSign = air.GetName();
    msg.AddString(WZVOICE_PHRASE_CALLSIGN, callSign != nullptr && callSign[0] != 0 ? callSign : "Player Aircraft");
    msg.AddCommaAndSpace();
}

// On success gives the magnetic heading in radians and the estimated turning time in seconds; on
// failure msg and both results are untouched.
KXBOOL WzAirTrafficController::AddHeadingMessage(double &heading, double &timeForTurn, WzVoicePhraseAssembly &msg, const WzSimulationLookup &sim,
                                                 const WzAirplane &air, const KxVec3 &wayPoint)
{
    KxVec3 newVector;
    double turnRadius = 0.0;
    if (GetNewVectorToWayPoint(newVector, turnRadius, air.GetPosition(), VelocityOf(air), wayPoint) != KXTRUE) {
        return KXFALSE;
    }
    heading = VectorToMagneticHeading(sim, newVector);
    KxVec3 local;
    // In the airplane's own frame x points right and z ahead, so the sign of x tells the side of
    // the turn and the angle from z its size.
    air.GetAttitude().MulInverse(local, newVector);
    const double angle = fabs(atan2(local.x, local.z));
    const double speed = air.Prop().GetVelocity();
    // The turn rate is speed over radius: at 100 m/s and 2800 m, a quarter turn takes about 44 s.
    // Without a usable speed or radius, 3 degrees per second is assumed.
    timeForTurn = (speed > 0.0 && turnRadius > 0.0) ? angle / (speed / turnRadius) : angle / 0.05235987755982988;
    msg.AddString(WZVOICE_PHRASE_PLAIN, local.x < 0.0 ? "turn left heading " : "turn right heading ");
    double degrees = heading * 180.0 / M_PI;
    if (degrees < 0.0) {
        degrees += 360.0;
    }
    // To the nearest 5 degrees, with north spoken as 360: 47.4 gives 45, 47.5 gives 50, and both 2
    // and 358 give 360. The heading handed back is not rounded.
    const int n = (int)(degrees + 2.5) / 5;
    msg.AddInt(WZVOICE_PHRASE_HEADING, n == 0 ? 360 : n * 5);
    msg.AddCommaAndSpace();
    return KXTRUE;
}

KXBOOL WzAirTrafficController::AddAltitudeMessage(double &altitude, WzVoicePhraseAssembly &msg, const WzSimulationLookup &sim, const WzAirplane &air,
                                                  const double &newAltitude)
{
    const double inFeet = (sim.GetBaseElevation() + newAltitude) * toFeet;
    // Thousands of feet, rounded up from 600 on: 17500 ft gives 17 and is spoken in feet, while
    // 17650 gives 18 and is spoken as flight level 180.
    const int level = ((int)(inFeet / 100.0) + 4) / 10;
    const double height = air.GetPosition().y;
    // Compares heights over the base elevation; within 100 ft of the new altitude the word is to
    // maintain it.
    const char *words = newAltitude > height + 100.0 * feet ? "Climb maintain " : (newAltitude < height - 100.0 * feet ? "Descend maintain " : "Maintain ");
    msg.AddString(WZVOICE_PHRASE_PLAIN, words);
    if (level < 18) {
        msg.AddDouble(WZVOICE_PHRASE_ALTITUDE, inFeet);
    } else {
        msg.AddInt(WZVOICE_PHRASE_FLIGHTLEVEL, level * 10);
    }
    msg.AddCommaAndSpace();
    altitude = newAltitude;
    return KXTRUE;
}

void WzAirTrafficController::ShowMessage(WzSimulationLookup &sim, const WzVoicePhraseAssembly &msg)
{
    int position = 0;
    KxString line;
    // AssembleString moves position along, so each pass shows the next line of the same message.
    while (msg.AssembleString(position, line) == KXTRUE) {
        sim.AddTimedMessage(line.Txt());
        needNotice = KXTRUE;
    }
    msg.Speak();
}

// ---- geometry ----

KXBOOL WzAirTrafficController::GetNewVectorToWayPoint(KxVec3 &newVector, double &turnRadius, const KxVec3 &pos, const KxVec3 &vel, const KxVec3 &wayPoint)
{
    // The airplane is taken to turn on a circle until it can fly straight at the way point, so the
    // result is the direction of the tangent from that circle to the point, not the direct
    // bearing.
    turnRadius = WzGetLevelTurnRadius(vel.GetLength(), twentyDegrees);
    KxVec3 side(-vel.z, 0.0, vel.x);
    // Without horizontal speed there is no side to turn to, and normalizing would divide by zero.
    if (side.GetLength() <= KxTolerance) {
        return KXFALSE;
    }
    side.Normalize();
    if ((wayPoint - pos) * side < 0.0) {
        side = -side;  // turn toward the way point's side
    }
    const KxVec3 centre = pos + side * turnRadius;
    const KxVec3 d = wayPoint - centre;
    const double length = d.GetLength();
    // From inside the circle no tangent reaches the way point. The test also keeps the argument of
    // asin below 1 and length above 0.
    if (length <= turnRadius) {
        return KXFALSE;
    }
    const KxVec3 e = d / length;
    // The angle between the line from the centre to the way point and either tangent. Flying north
    // from the origin with a radius of 2800 m and a way point 10 km east, length is 7200 m and the
    // angle 22.9 degrees.
    const double a = asin(turnRadius / length);
    // The two tangent directions are e turned by that angle to either side about the vertical
    // axis.
    const KxVec3 t1(e.x * cos(a) - e.z * sin(a), e.y, e.x * sin(a) + e.z * cos(a));
    const KxVec3 t2(e.x * cos(a) + e.z * sin(a), e.y, -e.x * sin(a) + e.z * cos(a));
    // The tangent whose sense of going round the centre matches the airplane's turn.
    const double k1 = (centre.x - pos.x) * vel.z - (centre.z - pos.z) * vel.x;
    // The point where t1 leaves the circle, found by going back from the way point by the
    // tangent's length.
    const double tx = wayPoint.x - length * cos(a) * t1.x, tz = wayPoint.z - length * cos(a) * t1.z;
    const double k2 = (tz - centre.z) * t1.x - (tx - centre.x) * t1.z;
    // Equal signs mean that t1 continues the turn; otherwise its mirror image does. In the example
    // t2 is taken, a heading of about 113 degrees, since the airplane comes round the far side of
    // the circle.
    newVector = k1 * k2 > 0.0 ? t1 : t2;
    return KXTRUE;
}

double WzAirTrafficController::RoundUpAltitude(const double &altitude, const double &baseElevation, const double &stepInFeet)
{
    // Rounds over sea level, not over the base. Adding one foot less than the step leaves exact
    // levels alone: with a step of 100 and a base of 0, 2000 ft stays 2000 and 2030 becomes 2100.
    const double c = (altitude + baseElevation) * toFeet + stepInFeet - 1.0;
    return (c - fmod(c, stepInFeet)) * feet - baseElevation;
}

double WzAirTrafficController::VectorToMagneticHeading(const WzSimulationLookup &sim, const KxVec3 &vec)
{
    // The true heading is 0 along z and grows toward x, in radians.
    return sim.TrueHeadingToMagneticHeading(atan2(vec.x, vec.z));
}
