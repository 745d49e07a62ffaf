/*
 * Flies a take-off as three states that move only forward here: ground roll, climb-out, done.
 * MakeDecision works out the bank and heading that lead back to the centre line and advances the
 * state; ApplyControl turns the state and those wanted values into control settings, so it relies
 * on the last decision. The line is set through UseRunwayCenterLine, which MakeDecision itself
 * calls when captureRunway is set.
 */
#include "ai/wztakeoffautopilot.h"

#include <algorithm>
#include <cmath>

#include "app/wzkeywordtable.h"
#include "app/wzsimulationlookup.h"
#include "base/kxprintf.h"
#include "scenery/kxscenery.h"
#include "scenery/wzunit.h"
#include "world/wzairplane.h"
#include "world/wzregionid.h"

namespace {

const double takeoffDeg = M_PI / 180.0;
const double centreLineLead = 1.0;  // s ahead that the centre-line correction looks

const WzKeywordRow<WzTakeOffAutopilot, KxString> takeOffRows[] = {
    {"TAKEOFF_", &WzTakeOffAutopilot::climbOutAltitude, WzReadIntentionLength},
    {"CAPTRNWY", &WzTakeOffAutopilot::captureRunway, WzReadIntentionBool},
};

const int takeOffReaderNumber = 4412;

}  // namespace

WzTakeOffAutopilot *WzTakeOffAutopilot::Create(void)
{
    WzTakeOffAutopilot *pilot = new WzTakeOffAutopilot;
    pilot->Initialize();
    return pilot;
}

void WzTakeOffAutopilot::Initialize(void)
{
    takeOffState = STATE_GROUNDROLL;
    climbOutAltitude = 3300.0;
    wantedHeading = 0.0;
    wantedBank = 0.0;
    captureRunway = KXFALSE;
    useCentreLine = KXFALSE;
    centreLineOrigin = KxVec3(0.0, 0.0, 0.0);
    centreLineDirection = KxVec3(0.0, 0.0, 1.0);
    centreLineHeading = 0.0;
}

void WzTakeOffAutopilot::UseRunwayCenterLine(const KxVec3 &origin, const KxVec3 &direction)
{
    useCentreLine = KXTRUE;
    centreLineOrigin = origin;
    KxVec3 d = direction;
    // Too short a direction cannot be normalised reliably, so the earlier one stays in force with
    // the new origin.
    if (d.GetLength() >= 1e-5) {
        d.Normalize();
        centreLineDirection = d;
    }
    // Heading 0 lies along +z and grows toward -x: a direction of (-1, 0, 0) gives atan2(1, 0), or
    // 90 degrees.
    centreLineHeading = atan2(-centreLineDirection.x, centreLineDirection.z);
}

KXBOOL WzTakeOffAutopilot::FindRunwayCenterLine(KxVec3 &origin, KxVec3 &direction, const WzAirplane &air, const WzSimulationLookup &sim)
{
    KxArray<const KxSceneryRectRegion *, 4> regions;
    sim.GetRectRegionsAt(regions, air.GetPosition());
    const KxSceneryRectRegion *runway = nullptr;
    int nRunway = 0;
    for (const KxSceneryRectRegion *rgn : regions) {
        if (rgn != nullptr && rgn->GetId() == WZ_RGNID_RUNWAY) {
            runway = rgn;
            ++nRunway;
        }
    }
    KxVec3 corner[4];
    // The count is tested first, so a null runway never reaches GetRegionRect. With two runways
    // under the airplane, at a crossing for example, the choice would be arbitrary and none is
    // taken.
    if (nRunway != 1 || sim.GetRegionRect(corner, runway) != KXOK) {
        return KXFALSE;
    }
    // The corners go round from the region's low corner along its own x axis first.
    const KxVec3 alongX = corner[1] - corner[0], alongZ = corner[2] - corner[1];
    KxVec3 axis = alongX.GetLength() > alongZ.GetLength() ? alongX : alongZ;
    if (axis.Normalize() != KXOK) {
        return KXFALSE;
    }
    const KxVec3 forward = air.GetAttitude().GetForwardVector();
    origin = (corner[0] + corner[1] + corner[2] + corner[3]) / 4.0;
    // The product with the nose vector is positive for the end the airplane faces, so a take-off
    // from either end gets the line in its own direction.
    direction = axis * forward > -axis * forward ? axis : -axis;
    KxPrintf("Identified Runway Center Line\n");
    KxPrintf(" O=%10.6lf %10.6lf %10.6lf\n", origin.x, origin.y, origin.z);
    KxPrintf(" V=%10.6lf %10.6lf %10.6lf\n", direction.x, direction.y, direction.z);
    return KXTRUE;
}

KXRESULT WzTakeOffAutopilot::MakePriorityDecision(WzAirplane &air)
{
    if (air.Prop().GetFlightState() == WZSTALL) {
        emergencyMode = EMERGENCY_STALL;
    }
    return KXOK;
}

KXRESULT WzTakeOffAutopilot::MakeDecision(WzAirplane &air, WzSimulationLookup &, const double &)
{
    const WzAirplaneProperty &prop = air.Prop();
    const KxVec3 &pos = prop.GetPosition();
    if (captureRunway == KXTRUE) {
        KxVec3 forward = prop.GetAttitude().GetForwardVector();
        // Flattened so that the pitch of the airplane on its wheels does not tilt the line.
        forward.y = 0.0;
        UseRunwayCenterLine(pos, forward);
        // Cleared at once: if it stayed set, each decision would move the line to the airplane and
        // there would be no error left to correct.
        captureRunway = KXFALSE;
    }
    if (useCentreLine == KXTRUE) {
        const KxVec3 &o = centreLineOrigin;
        const double h = centreLineHeading;
        // Signed distance from the line, positive to its right. With h = 0 it is simply pos.x -
        // o.x.
        const double c = -((o.x - pos.x) * cos(-h) - (o.z - pos.z) * sin(-h));
        // The cross-track distance a second ahead at the present cross-track speed: without
        // this damping the correction swings the airplane across the line ever wider
        // (8 m off at the start, more than 10 m by lift-off).
        KxVec3 v;
        prop.GetVelocity(v);
        const double cAhead = c + centreLineLead * (v.x * cos(h) + v.z * sin(h));
        // Two degrees for each metre, at most 20. An airplane 5 m right and drifting back at 2 m/s
        // has cAhead = 3, so it gets 6 degrees; the positive sign raises the heading, which turns
        // it left.
        const double correction = std::clamp(2.0 * cAhead, -20.0, 20.0) * takeoffDeg;
        wantedBank = correction;
        wantedHeading = h + correction;
    } else {
        wantedBank = 0.0;
        wantedHeading = 0.0;
    }
    // At most one step is taken per decision, and touching down again during the climb-out does
    // not bring the ground roll back.
    if (takeOffState == STATE_GROUNDROLL && prop.GetFlightState() == WZFLYING) {
        takeOffState = STATE_CLIMBOUT;
    } else if (takeOffState == STATE_CLIMBOUT && pos.y >= climbOutAltitude) {
        takeOffState = STATE_DONE;
    }
    return KXOK;
}

// The ground roll rotates to the tail-strike angle by 1.2 times the landing speed, the climb
// reaches its full attitude 10 kt above it, and at the altitude the airplane circles.
KXRESULT WzTakeOffAutopilot::ApplyControl(WzAirplane &air, WzSimulationLookup &sim, const double &)
{
    WzAirplaneProperty &prop = air.Prop();
    prop.NeutralDirectAttitudeControl();
    if (useCentreLine == KXTRUE) {
        prop.BankController(wantedBank, 1e32);
        // The remainder takes the short way round: from 359 to 1 degree the error is 2 degrees,
        // not -358. The rudder equals the error in radians, so it reaches its limit at about 17
        // degrees.
        prop.SetRudder(std::clamp(remainder(wantedHeading - prop.GetAttitude().h(), 2.0 * M_PI), -0.3, 0.3));
    }
    const double speed = prop.GetVelocity();
    const double landing = prop.GetEstimatedLandingSpeed();
    switch (takeOffState) {
    case STATE_GROUNDROLL: {
        prop.SpeedController(prop.GetEstimatedCruiseSpeed());
        prop.SetBrake(0.0);
        double angle = prop.GetGroundStaticPitchAngle();
        // The test for a landing speed above zero protects the division. With a landing speed of
        // 60 m/s, 66 m/s gives k = (1.1 - 1) / 0.2 = 0.5, and k stops at 0.95 from 71.4 m/s. The
        // larger angle is used, so rotation never asks for less than the angle at rest.
        if (speed >= landing && landing > 0.0) {
            const double k = std::clamp((speed / landing - 1.0) / 0.2, 0.0, 0.95);
            angle = std::max(prop.GetTailStrikePitchAngle(k), angle);
        }
        prop.AOAController(angle, 9.0);
        break;
    }
    case STATE_CLIMBOUT:
        prop.SetGear(0.0);
        // Comes after the centre-line bank above and asks for level wings instead; the rudder set
        // there still follows the line.
        prop.BankController(0.0, 1e32);
        // The share of the critical angle runs from 0 at 5.14 m/s below the landing speed to 1 at
        // the same amount above it. With a landing speed of 60 m/s it is 0 at 54.86, one half at
        // 60 and 1 at 65.14.
        prop.PitchController(prop.GetCriticalAOA() * std::clamp((speed - (landing - 5.1444444)) / 10.2888888, 0.0, 1.0));
        prop.SpeedController(prop.GetEstimatedCruiseSpeed());
        break;
    default:
        CircleAround(air, sim, climbOutAltitude, 90.0 * takeoffDeg);
        minimumAltitude = climbOutAltitude - 100.0;
        break;
    }
    return KXOK;
}

KXBOOL WzTakeOffAutopilot::MissionAccomplished(WzAirplane &, WzSimulationLookup &) const
{
    return takeOffState == STATE_DONE ? KXTRUE : KXFALSE;
}

void WzTakeOffAutopilot::SaveIntention(FILE *fp, const WzSimulationLookup &) const
{
    // The state and a centre line already held are not written; a pilot made anew from these lines
    // begins with the ground roll.
    fprintf(fp, "TAKEOFF_ %.2lfm\n", climbOutAltitude);
    if (captureRunway == KXTRUE) {
        fprintf(fp, "CAPTRNWY TRUE\n");
    }
}

KXRESULT WzTakeOffAutopilot::ReadIntention(KxTextInputStream &in, const KxString &firstLine)
{
    static KXBOOL reported = KXFALSE;
    return ReadIntentionLines(in, firstLine, takeOffReaderNumber, reported, [this, &in](long wordCount, const KxString *words) {
        const WzKeywordRow<WzTakeOffAutopilot, KxString> *row = WzFindKeyword(takeOffRows, words[0].Txt());
        if (row == nullptr) {
            return KXFALSE;
        }
        // The line counts as understood even when its value fails to read. The second parse tells
        // a length that is not finite, which is reported, from other failures, which pass
        // silently.
        if (wordCount >= 2 && row->Read(*this, (int)wordCount - 1, words + 1) != KXOK) {
            double v = 0.0;
            if (WzGetLength(v, words[1].Txt()) == KXOK && !std::isfinite(v)) {
                ReportNotFinite(in, words[0].Txt(), words[1].Txt());
            }
        }
        return KXTRUE;
    });
}
