// Flight-plan fixes, approaches and each airplane's traffic information: the geometry of an
// instrument approach (five fixes that keep 1000 ft above the terrain, left or right
// pattern), the turn-point and heading tests, and the approach selection.

#include "world/wzairtrafficinfo.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/wzsimulationlookup.h"
#include "base/kxprintf.h"
#include "geometry/kxlinesegment.h"
#include "scenery/kxscenery.h"
#include "scenery/wzunit.h"
#include "vehicle/wzaircraftcarrierproperty.h"
#include "vehicle/wzils.h"
#include "weapon/wzweather.h"
#include "world/wzairplane.h"
#include "world/wzairtrafficcontroller.h"
#include "world/wzground.h"
#include "world/wzregionid.h"

namespace {

const double infoFeet = 0.304799999536704;  // m in one foot
// The spacing is a lower limit, because GetMaxElevationOfLeg rounds the number of intervals down:
// a 1400 m leg gets 2 intervals, so its samples lie 700 m apart.
const double infoLegSampleStep = 500.0;     // m between terrain samples of a leg
const double infoTwentyDegrees = 0.3490658503988659;
const unsigned int noFacility = 0x7fffffffu;

// Indexed directly by the numeric fix type, so the order must follow the enum. StringToFixType
// compares the exact spelling, so changing a word changes which text is recognised.
const char *const fixWords[] = {"NULL", "GROUND", "DONWINDENTRY", "BASEENTRY", "DOGLEGENTRY", "LOCALIZERINTERCEPT", "GLIDESLOPEINTERCEPT", "NULL", "WAYPOINT"};
const char *const approachWords[] = {"NULL", "VISUAL", "ILS"};

KxVec3 Horizontal(const KxVec3 &v)
{
    return KxVec3(v.x, 0.0, v.z);
}

// The horizontal unit vector of a heading.
KxVec3 HeadingVector(double heading)
{
    return KxUnitVector(Horizontal(KxAtt3(heading, 0.0, 0.0).GetForwardVector()));
}

// Rounded down to a multiple of 100 ft above sea level.
double RoundDownTo100Feet(double height, double base)
{
    // The rounding is done on the altitude above sea level, not on the world height. With a base
    // of 50 ft, a world height of 1599 ft is 1649 ft above the sea, becomes 1600 ft, and returns
    // as 1550 ft.
    const double y = height + base;
    return y - fmod(y, 100.0 * infoFeet) - base;
}

// One side (left or right) of a traffic pattern being fitted.
struct PatternSide {
    // A side starts as a candidate. Once a later leg test closes it, the following passes skip it.
    KXBOOL open = KXTRUE;
    KxVec3 dogleg, base, downwind;
};

// The airplane's velocity (m/s, world axes).
KxVec3 InfoVelocityOf(const WzAirplane &air)
{
    KxVec3 v;
    air.Prop().GetVelocity(v);
    return v;
}

}  // namespace

// ---- WzFlightPlanFix ----

void WzFlightPlanFix::CleanUp(void)
{
    facilityKey = noFacility;
    position = KxVec3(0.0, 0.0, 0.0);
    fixType = FIX_NULL;
}

// Dropping the facility key here keeps a fix that was once tied to a ground object from still
// referring to it.
void WzFlightPlanFix::SetPosition(const KxVec3 &pos, FIXTYPE type)
{
    position = pos;
    fixType = type;
    facilityKey = noFacility;
}

// A null ground leaves the fix exactly as it was. The position is copied once, so the fix does not
// follow an object that moves afterwards.
void WzFlightPlanFix::SetPositionFromFacility(const WzSimulationLookup &sim, const WzGround *ground)
{
    if (ground != nullptr) {
        position = sim.GetPosition(ground);
        fixType = FIX_GROUND;
        facilityKey = ground->SearchKey();
    }
}

WzGround *WzFlightPlanFix::GetFacility(const WzSimulationLookup &sim) const
{
    return fixType == FIX_GROUND ? static_cast<WzGround *>(sim.FindGround(facilityKey)) : nullptr;
}

const char *WzFlightPlanFix::FixTypeToString(int type)
{
    return 0 <= type && type <= 8 ? fixWords[type] : "NULL";
}

WzFlightPlanFix::FIXTYPE WzFlightPlanFix::StringToFixType(const char *word)
{
    // Starts at 1 because entry 0 is the word for no type, and skips FIX_NAMELESSAPPROACH, which
    // therefore cannot be read back from text. Null and unknown words both end as FIX_NULL.
    for (int type = 1; type <= 8; ++type) {
        if (type != FIX_NAMELESSAPPROACH && word != nullptr && strcmp(word, fixWords[type]) == 0) {
            return (FIXTYPE)type;
        }
    }
    return FIX_NULL;
}

// ---- WzApproach ----

void WzApproach::CleanUp(void)
{
    appType = APP_NULL;
    destinationName.Set("");
    facilityKey = noFacility;
    facilityName.Set("");
}

WzGround *WzApproach::GetFacility(const WzSimulationLookup &sim) const
{
    return static_cast<WzGround *>(sim.FindGround(facilityKey));
}

void WzApproach::SetFacility(const WzSimulationLookup &sim, const WzGround *ground)
{
    facilityKey = sim.GetGroundSearchKey(ground);
}

const char *WzApproach::AppTypeToString(int type)
{
    return 0 <= type && type <= 2 ? approachWords[type] : "NULL";
}

WzApproach::APPROACHTYPE WzApproach::StringToAppType(const char *word)
{
    for (int type = 1; type <= 2; ++type) {
        if (word != nullptr && strcmp(word, approachWords[type]) == 0) {
            return (APPROACHTYPE)type;
        }
    }
    return APP_NULL;
}

// ---- WzAirTrafficInfo: state ----

WzAirTrafficInfo::WzAirTrafficInfo()
{
    CleanUp();
    // CleanUp does not touch this time, so it needs its first value here. SelectApproachByILS sets
    // it back for each new approach.
    nextHeadingCheckTime = -1.0;
}

WzAirTrafficInfo::~WzAirTrafficInfo()
{
    CleanUp();
}

void WzAirTrafficInfo::CleanUp(void)
{
    talkingToAtc = KXFALSE;
    atcKey = WzAirTrafficController::NullAirTrafficControllerKey;
    // Index 0 with an empty fix list fails the range test of IsApproachAlreadySetUp, so this state
    // reads as "no approach".
    nextFix = 0;
    lastAtcContactTime = -1.0;
    fixes.CleanUp();
    stage = STAGE_NOTSET;
    approach.CleanUp();
    assignedAltitude = 0.0;
    assignedHeading = 0.0;
    assignedAirSpeed = 0.0;
    atcName.Set("");
}

void WzAirTrafficInfo::SetAirTrafficController(const WzAirTrafficController &atc)
{
    talkingToAtc = KXTRUE;
    atcKey = atc.SearchKey();
}

void WzAirTrafficInfo::StopTalkingWithAirTrafficController(void)
{
    // The key stays stored. GetAirTrafficController checks the flag first and returns null from
    // now on.
    talkingToAtc = KXFALSE;
}

WzAirTrafficController *WzAirTrafficInfo::GetAirTrafficController(const WzSimulationLookup &sim) const
{
    return talkingToAtc == KXTRUE ? sim.FindAirTrafficController(atcKey) : nullptr;
}

// ---- fixes ----

const WzFlightPlanFix *WzAirTrafficInfo::GetNextWayPoint(void) const
{
    // The result points into the fix array, so it must not be kept across CleanUp or a newly
    // selected approach, both of which replace the contents.
    return IsApproachAlreadySetUp() == KXTRUE ? &fixes[nextFix] : nullptr;
}

void WzAirTrafficInfo::IncrementWayPoint(void)
{
    // Stops at the last fix so that nextFix remains a valid index. The signed cast makes the limit
    // -1 for an empty list, and nothing is incremented.
    if (nextFix < (long)fixes.GetN() - 1) {
        ++nextFix;
    }
}

KXBOOL WzAirTrafficInfo::IsApproachAlreadySetUp(void) const
{
    return 0 <= nextFix && nextFix < (long)fixes.GetN() ? KXTRUE : KXFALSE;
}

double WzAirTrafficInfo::DistanceToNextFix(const WzAirplane &air) const
{
    const WzFlightPlanFix *fix = GetNextWayPoint();
    // Height is ignored. Without a next fix the result is 0.0, which CalculateStage takes as being
    // inside the descent radius.
    return fix != nullptr ? Horizontal(fix->GetPosition() - air.GetPosition()).GetLength() : 0.0;
}

KXBOOL WzAirTrafficInfo::SelectFirstFixForApproach(WzFlightPlanFix::FIXTYPE type)
{
    // Searches forward from the current fix and never goes back to one already passed. When
    // nothing matches, nextFix is left at or past the end of the list, so IsApproachAlreadySetUp
    // then returns KXFALSE.
    for (nextFix = std::max(nextFix, 0); nextFix < (long)fixes.GetN(); ++nextFix) {
        if (fixes[nextFix].GetFixType() == type) {
            return KXTRUE;
        }
    }
    return KXFALSE;
}

// Gives the start and the direction of the leg that leads into the first fix of the wanted type. A
// match at index 0 is not considered, since no leg leads into it.
KXBOOL WzAirTrafficInfo::FindFixBefore(KxVec3 &pos, KxAtt3 &att, WzFlightPlanFix::FIXTYPE type) const
{
    for (long i = 0; i + 1 < (long)fixes.GetN(); ++i) {
        if (fixes[i + 1].GetFixType() == type) {
            pos = fixes[i].GetPosition();
            att = KxAtt3();
            att.SetForwardVector(Horizontal(fixes[i + 1].GetPosition() - fixes[i].GetPosition()));
            att.SetB(0.0);
            return KXTRUE;
        }
    }
    return KXFALSE;
}

void WzAirTrafficInfo::CalculateStage(const WzAirplane &air)
{
    // The ground test comes first, so an airplane standing on the ground is STAGE_ONGROUND even
    // with an approach selected.
    const WZFLIGHTSTATE state = air.Prop().GetFlightState();
    if (state == WZGROUND || state == WZGROUNDSTATIC) {
        stage = STAGE_ONGROUND;
    } else if (approach.appType == WzApproach::APP_NULL) {
        stage = STAGE_ENROUTE;
    } else {
        stage = DistanceToNextFix(air) > WzAirTrafficController::GetRadiusBeginDescendFromEnroute() ? STAGE_ENROUTE : STAGE_APPROACH;
    }
}

// ---- tests of the controller ----

KXBOOL WzAirTrafficInfo::AirplaneReachTurnPoint(const WzAirplane &air) const
{
    // The last fix has no following leg to turn onto, so it is never reported as a turn point.
    if (IsApproachAlreadySetUp() != KXTRUE || nextFix >= (long)fixes.GetN() - 1) {
        return KXFALSE;
    }
    const double radius = WzGetLevelTurnRadius(air.Prop().GetVelocity(), infoTwentyDegrees);
    const KxVec3 a = Horizontal(fixes[nextFix].GetPosition()), b = Horizontal(fixes[nextFix + 1].GetPosition());
    const KxVec3 p = Horizontal(air.GetPosition()), v = Horizontal(InfoVelocityOf(air));
    // Coinciding fixes or an airplane without horizontal speed give no direction, and the unit
    // vectors below would be meaningless.
    if ((b - a).GetLength() <= KxTolerance || v.GetLength() <= KxTolerance) {
        return KXFALSE;
    }
    // Rounding can push the product of two unit vectors slightly outside -1 to 1, where acos
    // yields NaN; the clamp prevents that.
    const double theta = acos(std::clamp(KxUnitVector(b - a) * KxUnitVector(v), -1.0, 1.0));
    KxVec3 onLeg, onTrack;
    if (KxGetNearestPointOfTwoLine(onLeg, onTrack, a, b, p, p + v) != KXOK) {
        return KXFALSE;
    }
    // onLeg is where the present track meets the line of the next leg. With a turn radius of 3000
    // m, a 90-degree turn is due 3000 m from that point and a 30-degree turn 1500 m from it.
    return Horizontal(onLeg - p).GetLength() <= radius * sin(theta) ? KXTRUE : KXFALSE;
}

KXBOOL WzAirTrafficInfo::HeadingDeviationExceed(const WzSimulationLookup &sim, const WzAirplane &air, const double &limit) const
{
    const WzFlightPlanFix *fix = GetNextWayPoint();
    KxVec3 newVector;
    double radius = 0.0;
    // With no next fix, or a fix inside the turn circle, there is no heading to compare with, so
    // no deviation is reported.
    if (fix == nullptr ||
        WzAirTrafficController::GetNewVectorToWayPoint(newVector, radius, air.GetPosition(), InfoVelocityOf(air), fix->GetPosition()) != KXTRUE) {
        return KXFALSE;
    }
    const double twoPi = 2.0 * M_PI, halfStep = 0.04363323129985824, step = 0.08726646259971647;
    // Rounds to the nearest 5 degrees, after moving a negative angle up by a full turn: 92 degrees
    // becomes 94.5 and then 90, while 93 becomes 95.5 and then 95.
    auto rounded = [&](double a) {
        if (a < 0.0) {
            a += twoPi;
        }
        return (a + halfStep) - fmod(a + halfStep, step);
    };
    const double assigned = rounded(assignedHeading);
    const double wanted = rounded(WzAirTrafficController::VectorToMagneticHeading(sim, newVector));
    // Comparing cosines avoids trouble at north: 355 against 5 degrees differs by 350, whose
    // cosine equals that of 10. This works for limits between 0 and 180 degrees.
    return cos(assigned - wanted) < cos(limit) ? KXTRUE : KXFALSE;
}

// ---- terrain ----

double WzAirTrafficInfo::GetMaxElevationOfLeg(const WzSimulationLookup &sim, const KxVec3 &from, const KxVec3 &to, const double &step)
{
    const KxVec3 leg = to - from;
    // At least one interval, so both ends are sampled even on a very short leg. The cap is applied
    // before the conversion to int, which a huge quotient would overflow.
    const int n = std::max(1, (int)std::min(leg.GetLength() / step, 1e6));
    // Starting from zero means that terrain below world height 0 counts as 0, so the result is
    // never negative.
    double highest = 0.0;
    for (int i = 0; i <= n; ++i) {
        const KxVec3 p = from + leg * ((double)i / (double)n);
        double elevation = 0.0;
        sim.GetFieldElevation(elevation, p.x, p.z);
        highest = std::max(highest, elevation);
    }
    return highest;
}

double WzAirTrafficInfo::GetMinClearanceOfLeg(const double &altitude, const WzSimulationLookup &sim, const KxVec3 &from, const KxVec3 &to, const double &step)
{
    // Negative when the sampled terrain rises above the given altitude.
    return altitude - GetMaxElevationOfLeg(sim, from, to, step);
}

// ---- approach geometry ----

KXRESULT WzAirTrafficInfo::CalculateFlightPathFromTdPosHeadingAndGlideSlope(const WzSimulationLookup &sim, const WzAirplane &air, const KxVec3 &tdPos,
                                                                            const KxAtt3 &ilsAtt, int spacing)
{
    const double glideSlope = fabs(ilsAtt.p());
    // Written as a negated comparison so that a NaN slope is refused too.
    if (!(glideSlope > KxTolerance)) {
        KxStreamOut(KXSTDOUT, "Cannot calculate Lfinal.\n");  // the final's length divides by the slope's tangent
        return KXERR;
    }
    const double vBeforeFinal = 1.5 * air.Prop().GetEstimatedLandingSpeed();
    // Leg lengths are flying times multiplied by speed. For a landing speed of 60 m/s the pattern
    // speed is 90 m/s, and with spacing 1 the legs are 2700 m to the localizer fix, 4050 m dogleg,
    // 8100 m base and 10800 m downwind. Each further step of spacing adds 40 s to the first.
    const double lGsi = ((spacing - 1) * 40.0 + 30.0) * vBeforeFinal, lDog = 45.0 * vBeforeFinal;
    const double lBase = 90.0 * vBeforeFinal, lDown = 120.0 * vBeforeFinal;
    const double base = sim.GetBaseElevation();
    const double clearance = 1000.0 * infoFeet;

    // The ILS attitude faces against the landing direction, so half a turn is added. From here on,
    // u points the way the airplane flies on final, and fixes are found by stepping backwards
    // along it.
    const double course = ilsAtt.h() + M_PI;
    const KxVec3 u = HeadingVector(course);
    const KxVec3 dogDir[2] = {HeadingVector(course + M_PI / 6.0), HeadingVector(course - M_PI / 6.0)};
    const KxVec3 baseDir[2] = {HeadingVector(course + M_PI / 2.0), HeadingVector(course - M_PI / 2.0)};

    // For a touchdown point 30 ft above the sea, the first try is 1629 ft rounded down to 1600 ft
    // above the sea.
    double yGsi = RoundDownTo100Feet(tdPos.y + 1599.0 * infoFeet, base);
    KxVec3 pGsi, pLoc;
    PatternSide side[2];  // left, right
    for (;;) {
        // A higher intercept lengthens the final and moves all fixes outwards, so every round
        // recomputes the positions and samples the terrain again. At 3 degrees, 1500 ft of height
        // needs about 8720 m.
        const double lFinal = yGsi / tan(glideSlope);
        pGsi = KxVec3(tdPos.x - lFinal * u.x, yGsi, tdPos.z - lFinal * u.z);
        pLoc = pGsi - lGsi * u;
        bool fits = yGsi - GetMaxElevationOfLeg(sim, pGsi, pLoc, infoLegSampleStep) >= clearance;
        if (fits) {
            // The sides share the leg before the dogleg, so they are tested only once that leg is
            // clear. One open side is enough to accept the height.
            for (int s = 0; s < 2; ++s) {
                side[s].dogleg = pLoc - lDog * dogDir[s];
                side[s].open = yGsi - GetMaxElevationOfLeg(sim, pLoc, side[s].dogleg, infoLegSampleStep) >= clearance ? KXTRUE : KXFALSE;
            }
            fits = side[0].open == KXTRUE || side[1].open == KXTRUE;
        }
        if (fits) {
            break;
        }
        // Starting from 1500 ft above touchdown, the heights tried are 1500, 2000 and so on up to
        // 4500 ft; on reaching 5000 ft the search gives up.
        yGsi += 500.0 * infoFeet;
        if (yGsi >= tdPos.y + 5000.0 * infoFeet) {
            KxStreamOut(KXSTDOUT, "Cannot calculate Lfinal.\n");
            return KXERR;
        }
    }

    for (PatternSide &s : side) {  // base legs: a dogleg descent steeper than 5 degrees closes the side
        if (s.open != KXTRUE) {
            continue;
        }
        // The pointer difference is the index of the side, 0 or 1, and picks the matching base
        // direction.
        s.base = s.dogleg - lBase * baseDir[&s - side];
        const double yBase = RoundDownTo100Feet(tdPos.y + GetMaxElevationOfLeg(sim, s.dogleg, s.base, infoLegSampleStep), base);
        // Taking the larger value keeps these fixes from lying below the glide slope intercept, so
        // the airplane never has to climb towards the runway.
        s.dogleg.y = s.base.y = std::max(yBase, yGsi);
        // The factor is the tangent of 5 degrees: on a 4050 m dogleg, a height loss of about 354 m
        // or more closes the side.
        if (yBase >= yGsi && (yBase - yGsi) / lDog >= 0.087488663526) {
            s.open = KXFALSE;
        }
    }
    for (PatternSide &s : side) {  // downwind legs: a base-leg descent steeper than 10 degrees closes the side
        if (s.open != KXTRUE) {
            continue;
        }
        s.downwind = s.base + lDown * u;
        const double yDown = RoundDownTo100Feet(tdPos.y + GetMaxElevationOfLeg(sim, s.base, s.downwind, infoLegSampleStep), base);
        // Must be read before the next line overwrites it. Base and downwind entry get the same
        // height, so any extra height is lost on the base leg, between the base and dogleg fixes.
        const double previous = s.base.y;
        s.base.y = s.downwind.y = std::max(yDown, previous);
        if (yDown >= previous && (yDown - previous) / lBase >= 0.176326980708) {
            s.open = KXFALSE;
        }
    }

    const PatternSide *chosen = nullptr;
    if (side[0].open == KXTRUE && side[1].open == KXTRUE) {
        const KxVec3 &p = air.GetPosition();
        // Both sides are usable, so the one whose downwind entry is nearer to the airplane wins.
        // An exact tie goes to the second side.
        chosen = (side[0].downwind - p).GetLength() < (side[1].downwind - p).GetLength() ? &side[0] : &side[1];
    } else if (side[0].open == KXTRUE || side[1].open == KXTRUE) {
        chosen = side[0].open == KXTRUE ? &side[0] : &side[1];
    } else {
        return KXERR;
    }

    // Fixes ahead of the first approach fix are kept. That fix and everything after it are
    // dropped, so calculating again replaces the old pattern instead of adding a second one.
    long keep = 0;
    while (keep < (long)fixes.GetN() && fixes[keep].IsApproachFix() != KXTRUE) {
        ++keep;
    }
    // The new list is built separately and moved into place only when complete, so every error
    // return leaves the present fixes untouched.
    KxArray<WzFlightPlanFix, 1> path;
    if (path.Set(keep, fixes.GetArray()) != KXOK) {
        return KXERR;
    }
    // Listed in the order in which they are flown, which IncrementWayPoint and the turn-point test
    // rely on.
    const KxVec3 point[5] = {chosen->downwind, chosen->base, chosen->dogleg, pLoc, pGsi};
    const WzFlightPlanFix::FIXTYPE kind[5] = {WzFlightPlanFix::FIX_DOWNWINDENTRY, WzFlightPlanFix::FIX_BASEENTRY, WzFlightPlanFix::FIX_DOGLEGENTRY,
                                              WzFlightPlanFix::FIX_LOCALIZERINTERCEPT, WzFlightPlanFix::FIX_GLIDESLOPEINTERCEPT};
    for (int i = 0; i < 5; ++i) {
        WzFlightPlanFix fix;
        fix.SetPosition(point[i], kind[i]);
        if (path.AppendItem(fix) != KXOK) {
            return KXERR;
        }
    }
    fixes = std::move(path);
    return KXOK;
}

KXRESULT WzAirTrafficInfo::CalculateFlightPathForILS(const WzSimulationLookup &sim, const WzAirplane &air, const WzGround *facility)
{
    const WzAircraftCarrierProperty *carrier = facility != nullptr ? facility->Prop().GetAircraftCarrierProperty() : nullptr;
    // Only ground objects with a carrier property supply ILS data here; a null facility ends in
    // the same error.
    if (carrier == nullptr) {
        return KXERR;
    }
    KxVec3 tdPos;
    KxAtt3 ilsAtt;
    carrier->GetILS()->GetLandingPositionAndAttitude(tdPos, ilsAtt);
    return CalculateFlightPathFromTdPosHeadingAndGlideSlope(sim, air, tdPos, ilsAtt, 1);
}

KXBOOL WzAirTrafficInfo::SelectApproachByAirportName(const WzSimulationLookup &sim, const WzAirplane &air, const char *airportName)
{
    const KxScenery *scn = sim.GetFieldScenery();
    if (scn == nullptr || airportName == nullptr) {
        return KXFALSE;
    }
    KxArray<const KxSceneryRectRegion *, 16> tagged;
    scn->SearchRegionByTag(tagged, airportName);
    const KxSceneryRectRegion *airport = nullptr;
    for (const KxSceneryRectRegion *rgn : tagged) {
        // Other regions may carry the same tag, so the first one marked as an airport area is
        // taken.
        if (rgn->GetId() == WZ_RGNID_AIRPORT_AREA) {
            airport = rgn;
            break;
        }
    }
    if (airport == nullptr) {
        return KXFALSE;
    }
    const KxVec3 wind = sim.GetCurrentWeather() != nullptr ? sim.GetCurrentWeather()->GetWind() : KxVec3(0.0, 0.0, 0.0);
    const WzGround *best = nullptr;
    double bestAlongWind = 0.0;
    for (const WzGround *gnd : sim.FindILSinRectRegion(airport)) {
        const WzAircraftCarrierProperty *carrier = gnd->Prop().GetAircraftCarrierProperty();
        if (carrier == nullptr || carrier->GetILS()->GetRange() <= KxTolerance) {
            continue;
        }
        KxVec3 tdPos;
        KxAtt3 ilsAtt;
        carrier->GetILS()->GetLandingPositionAndAttitude(tdPos, ilsAtt);
        const KxVec3 course = ilsAtt.GetForwardVector();
        const double alongWind = course.x * wind.x + course.z * wind.z;
        if (best == nullptr || alongWind < bestAlongWind) {
            best = gnd;
            bestAlongWind = alongWind;
        }
    }
    if (best == nullptr) {
        return KXFALSE;
    }
    SelectApproachByILS(sim, air, best, airportName);  // a pattern that cannot be fitted leaves the approach as it was
    return KXTRUE;
}

KXRESULT WzAirTrafficInfo::CalculateFlightPath(const KxScenery *, const WzAirplane &, FLIGHTSTAGE) const
{
    return KXERR;
}

KXRESULT WzAirTrafficInfo::SelectApproachByILS(const WzSimulationLookup &sim, const WzAirplane &air, const WzGround *facility, const char *destination)
{
    const KxString name(destination != nullptr ? destination : "");  // the destination may be this approach's own name
    // Comes before any state is changed, so a failure keeps the old approach. Success also proves
    // that facility is not null, which the key lookup below depends on.
    if (CalculateFlightPathForILS(sim, air, facility) != KXOK) {
        return KXERR;
    }
    approach.CleanUp();
    // Guidance restarts at the first fix of the list, including any fixes kept from before the
    // approach. The controller link and the assigned heading, altitude and speed are not reset.
    nextFix = 0;
    stage = STAGE_NOTSET;
    lastAtcContactTime = -1.0;
    nextHeadingCheckTime = -1.0;
    approach.appType = WzApproach::APP_ILS;
    approach.destinationName = name;
    approach.facilityKey = facility->SearchKey();
    return KXOK;
}

KXRESULT WzAirTrafficInfo::ResetApproach(const WzSimulationLookup &sim, const WzAirplane &air)
{
    if (approach.appType != WzApproach::APP_ILS) {
        return KXERR;
    }
    const WzGround *facility = approach.GetFacility(sim);
    // A facility that can no longer be found counts as success and leaves the approach and its
    // fixes unchanged, so KXOK does not prove that the path was recalculated.
    if (facility == nullptr) {
        return KXOK;
    }
    return SelectApproachByILS(sim, air, facility, approach.destinationName.Txt());
}
