/*
 * Works out the geometry and the tests of a landing approach and stores its settings as text.
 * SetAirplaneInfo turns landing speed and bank into times, radii and heights;
 * CalculateTrafficPattern lays the pattern from these, and CanMakeStraightIn uses the results of
 * both, so they must run in that order. While the target moves, the stored points are shifted with
 * it, and a turn beyond the limit lays the pattern anew.
 */
#include "ai/wzlandingautopilot.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/wzkeywordtable.h"
#include "app/wzsimulationlookup.h"
#include "base/kxprintf.h"
#include "scenery/wzunit.h"
#include "vehicle/wzaircraftcarrierproperty.h"
#include "vehicle/wzils.h"
#include "weapon/wzweather.h"
#include "world/wzairplane.h"
#include "world/wzground.h"

namespace {

const double landingDeg = M_PI / 180.0;
const double landingGravity = 9.807;                  // m/s^2
const double landingFeet = 0.304799999536704;         // m
const double tan30 = 0.5773502691896257;              // tan 30 deg
const double tan60 = 1.7320508075688767;              // tan 60 deg
const double tan5 = 0.08748866352592401;              // tan 5 deg
const double carrierTurnLimit = 0.03490658503988659;  // 2 deg

bool IsAgile(WZAIRPLANECATEGORY c)
{
    return c == WZAIRPLANECATEGORY_UTILITY || c == WZAIRPLANECATEGORY_AEROBATIC || c == WZAIRPLANECATEGORY_FIGHTER || c == WZAIRPLANECATEGORY_ATTACKER;
}

// The pattern constants of one set of airplanes.
struct PatternConstants {
    // Angles are in radians, times in seconds, the length in metres. The two sets below are filled
    // by position, so the member order must match theirs.
    double maxBank, baseLegTime, downwindStartTime, extensionTime, glideSlope, requiredRunwayLength;
};
const PatternConstants agileConstants = {45.0 * landingDeg, 15.0, 15.0, 15.0, 4.0 * landingDeg, 1800.0};
const PatternConstants otherConstants = {0.47123889803846897, 20.0, 20.0, 40.0, 3.0 * landingDeg, 2200.0};

enum LandingLine { LINE_LANDING = 1 };

const WzKeywordRow<WzLandingAutopilot, KxString> landingRows[] = {
    {"LANDING_", LINE_LANDING},
    {"GNDTARGT", &WzLandingAutopilot::ilsName, WzReadIntentionText},
    {"VFRAPRCH", &WzLandingAutopilot::vfrApproachName, WzReadIntentionText},
    {"STOPDIST", &WzLandingAutopilot::stopDistance, WzReadIntentionLength},
    {"CLRPATH_", &WzLandingAutopilot::useClearingPath, WzReadIntentionBool},
    {"DONTSTOP", &WzLandingAutopilot::dontStop, WzReadIntentionBool},
};

const int landingReaderNumber = 5663;

// A base-10 integer word read whole; KXERR for anything else.
KXRESULT ReadFlagNumber(KXBOOL &flag, const KxString &word)
{
    char *end = nullptr;
    const long v = strtol(word.Txt(), &end, 10);
    // Catches a word without digits and one with something after them: "2" gives KXTRUE, "0"
    // KXFALSE, "1x" KXERR with the flag untouched.
    if (end == word.Txt() || *end != 0) {
        return KXERR;
    }
    flag = v != 0 ? KXTRUE : KXFALSE;
    return KXOK;
}

}  // namespace

WzLandingAutopilot *WzLandingAutopilot::Create(void)
{
    WzLandingAutopilot *pilot = new WzLandingAutopilot;
    pilot->taxi.Initialize();
    return pilot;
}

void WzLandingAutopilot::SetAirplaneInfo(const WzAirplane &air, const double &limit)
{
    const WzAirplaneProperty &prop = air.Prop();
    const bool agile = IsAgile(prop.GetAirplaneCategory());
    const PatternConstants &c = agile ? agileConstants : otherConstants;
    baseLegTime = c.baseLegTime;
    downwindStartTime = c.downwindStartTime;
    extensionTime = c.extensionTime;
    glideSlope = c.glideSlope;
    requiredRunwayLength = c.requiredRunwayLength;
    standingHeight = prop.GetGroundStandingHeight();
    bankLimit = limit;
    maxBank = std::min(limit, c.maxBank);

    landingSpeed = prop.GetEstimatedLandingSpeed() * landingSpeedFactor;
    patternSpeed = 1.2 * landingSpeed;
    // The sideways acceleration of a level turn at maxBank gives the rest: radius v*v/a, rate a/v.
    // At 50 m/s and 45 deg, a is 9.807, the radius 254.9 m, the rate 0.196 rad/s and a quarter
    // turn 8.0 s; the pattern, flown at 60 m/s, needs 367.1 m.
    const double a = landingGravity * tan(maxBank);
    if (landingSpeed > 0.0 && a > 0.0) {
        landingTurnRadius = landingSpeed * landingSpeed / a;
        landingTurnRate = a / landingSpeed;
        quarterTurnTime = (M_PI / 2.0) / landingTurnRate;
        patternTurnRadius = patternSpeed * patternSpeed / a;
    } else {
        landingTurnRadius = landingTurnRate = quarterTurnTime = patternTurnRadius = 0.0;
    }
    // Weight raises the pattern only outside the agile categories: from 50000.0 up it lies 609.6 m
    // above the touch-down point, else 304.8 m.
    if (!agile && prop.GetTotalWeight() >= 50000.0) {
        patternHeight = 2000.0 * landingFeet;
        entryHeightAbovePattern = 1000.0 * landingFeet;
    } else {
        patternHeight = 1000.0 * landingFeet;
        entryHeightAbovePattern = 500.0 * landingFeet;
    }
    airplaneInfoSet = KXTRUE;
}

void WzLandingAutopilot::CalculateTrafficPattern(const WzAirplane &air, KxVec3 t, KxAtt3 a)
{
    a.SetP(0.0);
    a.SetB(0.0);
    touchDownPoint = t;
    runwayAttitude = a;
    KxVec3 f, s;
    a.Mul(f, KxVec3(0.0, 0.0, 1.0));
    a.Mul(s, KxVec3(1.0, 0.0, 0.0));
    patternAltitude = t.y + patternHeight;
    KxPrintf("TDP: %s\n", t.Txt("%10.6lf %10.6lf %10.6lf"));
    KxPrintf("TPA: %.2lfm MSL (%.2lfm AGL)\n", patternAltitude, patternHeight);

    const KxVec3 &p = air.GetPosition();
    // The base turn and the final turn each shift the path sideways by one radius, and the base
    // leg lies between them. With 254.9 m, 50 m/s and 15 s this is 1259.8 m.
    downwindOffset = 2.0 * landingTurnRadius + landingSpeed * baseLegTime;
    const double lu = landingSpeed * downwindStartTime;
    const KxVec3 candidate[2] = {t + downwindOffset * s - lu * f, t - downwindOffset * s - lu * f};
    downwindStart = (candidate[0] - p).GetSquareLength() <= (candidate[1] - p).GetSquareLength() ? candidate[0] : candidate[1];
    // The downwind leg runs along f, so circles centred one radius to either side touch it at the
    // downwind start, one for a left and one for a right turn.
    entryCircleCentres[0] = downwindStart + patternTurnRadius * s;
    entryCircleCentres[1] = downwindStart - patternTurnRadius * s;
    for (KxVec3 &e : entryCircleCentres) {
        e.y = 0.0;
    }
    downwindStart.y = 0.0;
    // Heights are dropped on both sides so that the nearer circle is judged in plan alone.
    KxVec3 flat = p;
    flat.y = 0.0;
    entryCircleCentre =
        (entryCircleCentres[0] - flat).GetSquareLength() <= (entryCircleCentres[1] - flat).GetSquareLength() ? entryCircleCentres[0] : entryCircleCentres[1];
}

KXBOOL WzLandingAutopilot::CanMakeStraightIn(const WzAirplane &air) const
{
    const WzAirplaneProperty &prop = air.Prop();
    KxVec3 p, v, vel;
    runwayAttitude.MulInverse(p, air.GetPosition() - touchDownPoint);
    prop.GetVelocity(vel);
    runwayAttitude.MulInverse(v, vel);
    const double speed = prop.GetVelocity();
    KxPrintf("GS: %lf\n", glideSlope / landingDeg);
    KxPrintf("v0: %lf  y0: %lf  yGS: %lf  z0: %lf\n", speed, p.y, p.z * tan(glideSlope), p.z);
    // Needs more than 30 s of flight at landing speed and a place within 30 deg of the centre
    // line: at 50 m/s, z above 1500 m, and at z = 2000 m less than 1154.7 m to the side. It also
    // keeps zero out of the divisions by landingSpeed below.
    if (landingSpeed <= 0.0 || p.z <= 30.0 * landingSpeed || fabs(p.x) >= p.z * tan30) {
        return KXFALSE;
    }
    KxPrintf("In envelope\n");
    if (p.y >= p.z * tan(glideSlope)) {
        return KXFALSE;
    }
    KxPrintf("Below Glide Path\n");
    // Flying at right angles to the final course toward the centre line, far enough out, is
    // the intercept of a final approach (the start of a landing practice from the base leg):
    // going out to the pattern from there would fly past the field and round it.
    const bool closingOnCentreLine = p.x * v.x < 0.0;
    const bool spacious = p.z >= 120.0 * landingSpeed;
    // -v.z is the speed toward the runway, so flying away makes the right side negative and fails
    // the first two tests. They accept a track within 30 deg of the landing direction, or 60 deg
    // when spacious; the third takes a crossing track that points outward by up to 5 deg.
    if (fabs(v.x) <= tan30 * (-v.z)) {
        KxPrintf("Heading to the runway.\n");
    } else if (fabs(v.x) <= tan60 * (-v.z) && spacious) {
        KxPrintf("Not heading to the runway, but have sufficient spacing.\n");
    } else if (closingOnCentreLine && spacious && v.z <= tan5 * fabs(v.x)) {
        KxPrintf("Intercepting the final course at a right angle with sufficient spacing.\n");
    } else {
        return KXFALSE;
    }
    KxPrintf("v %lf Vldg %lf v/Vldg %lf p0z %lf\n", speed, landingSpeed, speed / landingSpeed, p.z);
    if (speed < 1.2 * landingSpeed) {
        KxPrintf("Close to the landing speed.\n");
        return KXTRUE;
    }
    const double vRate = speed / landingSpeed;
    // Twice the landing speed asks for 0.5 * 120 + 90 = 150 s of flight at landing speed, 7500 m
    // at 50 m/s; at 1.2 times it is 54 s.
    const double spacing = ((vRate - 1.5) * 60.0 * 2.0 + 90.0) * landingSpeed;
    KxPrintf("vRate %lf  spacing %lf\n", vRate, spacing);
    if (spacing < p.z) {
        KxPrintf("Fast, but have sufficient spacing.\n");
        return KXTRUE;
    }
    return KXFALSE;
}

const WzGround *WzLandingAutopilot::GetIlsTarget(const WzSimulationLookup &sim) const
{
    const WzExistence *obj = ilsTargetKey != WzSimulationLookup::nullSearchKey ? sim.FindGround(ilsTargetKey) : nullptr;
    return static_cast<const WzGround *>(obj);
}

void WzLandingAutopilot::UpdateCarrierTouchDownPosition(const WzSimulationLookup &sim, double dt)
{
    const WzGround *target = approachKind == APPROACH_ILS ? GetIlsTarget(sim) : nullptr;
    if (target == nullptr) {
        return;
    }
    KxVec3 vel;
    target->Prop().GetVelocity(vel);
    if (vel.GetLength() <= 1e-5) {
        return;
    }
    // Each call adds one step of travel, so it belongs once in a time step: 10 m/s over 0.05 s
    // shifts the five points by 0.5 m and keeps their layout.
    const KxVec3 move = vel * dt;
    for (KxVec3 *p : {&touchDownPoint, &downwindStart, &entryCircleCentre, &entryCircleCentres[0], &entryCircleCentres[1]}) {
        *p += move;
    }
}

KXBOOL WzLandingAutopilot::GoAroundIfCarrierTurned(const WzAirplane &air, const WzSimulationLookup &sim)
{
    const WzGround *target = approachKind == APPROACH_ILS ? GetIlsTarget(sim) : nullptr;
    const WzAircraftCarrierProperty *deck = target != nullptr ? target->Prop().GetAircraftCarrierProperty() : nullptr;
    if (deck == nullptr || target->Prop().GetVelocity() <= 1e-5) {
        return KXFALSE;
    }
    KxVec3 t;
    KxAtt3 a;
    deck->GetILS()->GetLandingPositionAndAttitude(t, a);
    // remainder folds the difference into -pi to pi, so 359.5 deg against 0.5 deg counts as 1 deg.
    // The comparison is with the heading the pattern was laid for, so slow turns add up until the
    // limit is passed; the new pattern then becomes the reference.
    if (fabs(remainder(a.h() - runwayAttitude.h(), 2.0 * M_PI)) <= carrierTurnLimit) {
        return KXFALSE;
    }
    KxPrintf("Going around!\n");
    landingPhase = PHASE_CARRIERTURNED;
    CalculateTrafficPattern(air, t, a);
    return KXTRUE;
}

void WzLandingAutopilot::GetVelocityCorrection(KxVec3 &correction, const WzSimulationLookup &sim) const
{
    const WzWeather *weather = sim.GetCurrentWeather();
    correction = weather != nullptr ? weather->GetWind() : KxVec3(0.0, 0.0, 0.0);
    const WzGround *target = GetIlsTarget(sim);
    if (target != nullptr) {
        KxVec3 vel;
        target->Prop().GetVelocity(vel);
        // Subtracting the target's motion gives the drift relative to the deck: a carrier moving
        // exactly with the wind leaves none.
        correction -= vel;
    }
}

double WzLandingAutopilot::GetHeadingCorrection(const WzAirplane &air, const WzSimulationLookup &sim, const double &course) const
{
    KxVec3 w;
    GetVelocityCorrection(w, sim);
    const double airspeed = air.Prop().GetVelocity();
    if (w.GetLength() < 1e-5 || airspeed <= 1e-5) {
        return 0.0;
    }
    // A crosswind stronger than the airspeed has no solution; the clamp then gives 90 deg instead
    // of NaN. On course 0 with w.x = 10 and 50 m/s the angle is asin 0.2, about 11.5 deg.
    return asin(std::clamp((w.x * cos(-course) - w.z * sin(-course)) / airspeed, -1.0, 1.0));
}

WZTRAFFICPATTERNLEG WzLandingAutopilot::GetCurrentLeg(void) const
{
    switch (landingPhase) {
    case PHASE_TOPATTERN:
        return LEG_ENTRY;
    case PHASE_TURNTODOWNWIND:
    case PHASE_DOWNWIND:
    case PHASE_DOWNWINDEXTENSION:
        return LEG_DOWNWIND;
    case PHASE_BASETURN:
    case PHASE_BASELEG:
        return LEG_BASE;
    case PHASE_FINALTURN:
    case PHASE_FINAL:
    case PHASE_CLEARRUNWAY:
    case PHASE_SEARCHTAXIWAY:
        return LEG_FINAL;
    default:
        return LEG_NONE;
    }
}

KxVec3 WzLandingAutopilot::GetRunwayHeadingVector(void) const
{
    const double h = runwayAttitude.h();
    // runwayAttitude faces out along the approach, and half a turn gives the way the airplane
    // lands: heading 0 yields (0, 0, -1).
    return KxVec3(-sin(h + M_PI), 0.0, cos(h + M_PI));
}

KXRESULT WzLandingAutopilot::MakePriorityDecision(WzAirplane &air)
{
    if (air.Prop().GetFlightState() == WZSTALL && inFlare != KXTRUE) {
        emergencyMode = EMERGENCY_STALL;
        landingPhase = PHASE_STALLRECOVERY;
        // Each call that finds a stall adds again. Turn radii and pattern speed stay as they are
        // until SetAirplaneInfo runs, which also sets landingSpeed afresh.
        landingSpeed += 0.05 * air.Prop().GetEstimatedLandingSpeed();
    }
    return KXOK;
}

void WzLandingAutopilot::SaveIntention(FILE *fp, const WzSimulationLookup &) const
{
    fprintf(fp, "LANDING_ %d %d\n", checkRunwayClear == KXTRUE ? 1 : 0, exitRunway == KXTRUE ? 1 : 0);
    if (ilsName.Strlen() > 0) {
        fprintf(fp, "GNDTARGT %s\n", WzIntentionWord(ilsName.Txt(), "GNDTARGT").Txt());
    }
    if (vfrApproachName.Strlen() > 0) {
        fprintf(fp, "VFRAPRCH %s\n", WzIntentionWord(vfrApproachName.Txt(), "VFRAPRCH").Txt());
    }
    fprintf(fp, "FASTTAXI %.2lfm/s\n", taxi.fastTaxiSpeed);
    fprintf(fp, "SLOWTAXI %.2lfm/s\n", taxi.slowTaxiSpeed);
    fprintf(fp, "LASTTAXI %.2lfm/s\n", taxi.lastTaxiSpeed);
    fprintf(fp, "CLRPATH_ %s\n", useClearingPath == KXTRUE ? "TRUE" : "FALSE");
    fprintf(fp, "DONTSTOP %s\n", dontStop == KXTRUE ? "TRUE" : "FALSE");
    fprintf(fp, "STOPDIST %.2lfm\n", stopDistance);
}

KXRESULT WzLandingAutopilot::ReadIntention(KxTextInputStream &in, const KxString &firstLine)
{
    static KXBOOL reported = KXFALSE;
    return ReadIntentionLines(in, firstLine, landingReaderNumber, reported, [this, &in](long wordCount, const KxString *words) {
        // The taxiing pilot sees each line first and takes its own speed lines; what it leaves
        // goes to the table.
        if (taxi.ReadSpeedLine(wordCount, words, in) == KXTRUE) {
            return KXTRUE;
        }
        const WzKeywordRow<WzLandingAutopilot, KxString> *row = WzFindKeyword(landingRows, words[0].Txt());
        if (row == nullptr) {
            return KXFALSE;
        }
        if (wordCount < 2) {
            return KXTRUE;  // a line without its value changes nothing
        }
        if (row->GetBehaviour() == LINE_LANDING) {
            KXBOOL check = checkRunwayClear, exit = exitRunway;
            if (ReadFlagNumber(check, words[1]) == KXOK) {
                checkRunwayClear = check;
            }
            if (wordCount >= 3 && ReadFlagNumber(exit, words[2]) == KXOK) {
                exitRunway = exit;
            }
        } else if (row->Read(*this, (int)wordCount - 1, words + 1) != KXOK) {
            double v = 0.0;
            // A failed value is reported only when it reads as a length that is not finite; other
            // unreadable words pass without a report.
            if (WzGetLength(v, words[1].Txt()) == KXOK && !std::isfinite(v)) {
                ReportNotFinite(in, words[0].Txt(), words[1].Txt());
            }
        }
        return KXTRUE;
    });
}
