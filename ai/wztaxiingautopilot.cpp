/*
 * Moves an airplane on the ground along a list of points and, for a take-off or catapult, lines it
 * up at the last one. ApplyControl works from mayMove, wantedSpeed and taxiDirection until the
 * path index reaches the last point; LineUp then steers by the centre-line fields and keeps
 * alignedTime, which MissionAccomplished reads for a take-off. SaveIntention and ReadIntention
 * carry the speeds, the path and its index through a text block.
 */
#include "ai/wztaxiingautopilot.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/wzkeywordtable.h"
#include "base/kxprintf.h"
#include "scenery/wzunit.h"
#include "vehicle/wzaircraftcarrierproperty.h"
#include "vehicle/wzdefinitionfile.h"
#include "world/wzairplane.h"
#include "world/wzground.h"

namespace {

const double taxiingDeg = M_PI / 180.0;

// The signed distance of pos from the line through origin with that heading, positive to
// the line's right (+x of its heading frame).
double CrossTrackError(const KxVec3 &pos, const KxVec3 &origin, double heading)
{
    // Only the heading is used, so a slope does not count. With heading 0 and the origin at zero,
    // a position of (3, 0, 50) gives 3.
    KxVec3 rel;
    KxAtt3(heading, 0.0, 0.0).MulInverse(rel, pos - origin);
    return rel.x;
}

// An unknown word leaves the mode as it was and still returns KXOK. The spellings are compared
// exactly, so only those listed are accepted.
KXRESULT ReadTaxiMode(WzTaxiingAutopilot &pilot, const char *word)
{
    if (strcmp(word, "NORMAL") == 0 || strcmp(word, "normal") == 0 || strcmp(word, "Normal") == 0) {
        pilot.mode = WzTaxiingAutopilot::TAXIMODE_NORMAL;
    } else if (strcmp(word, "TAKEOFF") == 0 || strcmp(word, "takeoff") == 0 || strcmp(word, "Takeoff") == 0 || strcmp(word, "TakeOff") == 0) {
        pilot.mode = WzTaxiingAutopilot::TAXIMODE_TAKEOFF;
    }
    return KXOK;
}

// A speed with its unit that must read and be finite; KXERR leaves the value.
KXRESULT ReadTaxiSpeed(double &value, int numWord, const KxString word[])
{
    double v = 0.0;
    if (numWord < 1 || WzGetSpeed(v, word[0].Txt()) != KXOK || !std::isfinite(v)) {
        return KXERR;
    }
    value = v;
    return KXOK;
}

bool IsNonFiniteSpeed(const char *word)
{
    double v = 0.0;
    return WzGetSpeed(v, word) == KXOK && !std::isfinite(v);
}

// Rows with one of these codes are handled by name in ReadIntention; the others read straight into
// their field.
enum TaxiLine { LINE_TAXIING = 1, LINE_TAXIMODE, LINE_TAXIPATH };

const WzKeywordRow<WzTaxiingAutopilot, KxString> taxiRows[] = {
    {"TAXIING_", LINE_TAXIING},  {"HLDSHRWY", &WzTaxiingAutopilot::holdShortOfRunway, WzReadIntentionFlag}, {"TAXIMODE", LINE_TAXIMODE},
    {"TAXIPATH", LINE_TAXIPATH}, {"TAXIINDX", &WzTaxiingAutopilot::taxiPathIndex, WzReadClampedInteger},
};

// The speed lines, which the landing pilot also reads for its own taxiing pilot.
const WzKeywordRow<WzTaxiingAutopilot, KxString> taxiSpeedRows[] = {
    {"SPDONRWY", &WzTaxiingAutopilot::speedOnRunway, ReadTaxiSpeed},
    {"FASTTAXI", &WzTaxiingAutopilot::fastTaxiSpeed, ReadTaxiSpeed},
    {"SLOWTAXI", &WzTaxiingAutopilot::slowTaxiSpeed, ReadTaxiSpeed},
    {"LASTTAXI", &WzTaxiingAutopilot::lastTaxiSpeed, ReadTaxiSpeed},
};

// Only a speed or the index can fail to read: a word without a known unit keeps the value
// silently; KXTRUE for a speed that is not a finite number, which the caller reports.
KXBOOL ReadValueFailedNotFinite(WzTaxiingAutopilot &pilot, const WzKeywordRow<WzTaxiingAutopilot, KxString> &row, long wordCount, const KxString *words)
{
    // The read must come first, since it is also what stores a good value. The caller has to make
    // sure that words[1] exists.
    return row.Read(pilot, (int)wordCount - 1, words + 1) != KXOK && IsNonFiniteSpeed(words[1].Txt()) ? KXTRUE : KXFALSE;
}

const int taxiReaderNumber = 3181;

}  // namespace

WzTaxiingAutopilot *WzTaxiingAutopilot::Create(void)
{
    WzTaxiingAutopilot *pilot = new WzTaxiingAutopilot;
    pilot->Initialize();
    return pilot;
}

void WzTaxiingAutopilot::Initialize(void)
{
    mode = TAXIMODE_NORMAL;
    // The four speeds are 30, 20, 10 and 7 kt in m/s.
    speedOnRunway = 15.4333332;
    fastTaxiSpeed = 10.2888888;
    slowTaxiSpeed = 5.1444444;
    lastTaxiSpeed = 3.60111108;
    taxiPathIndex = 0;
    taxiPath.CleanUp();
    holdShortOfRunway = KXFALSE;
    mayMove = KXTRUE;
    // A zero direction makes ApplyControl leave the rudder alone, and the zero wanted speed below
    // gives no throttle, so a new pilot does not drive off before both are set.
    taxiDirection = KxVec3(0.0, 0.0, 0.0);
    wantedSpeed = 0.0;
    centreLineOrigin = KxVec3(0.0, 0.0, 0.0);
    centreLineDirection = KxVec3(0.0, 0.0, 0.0);
    centreLineHeading = 0.0;
    alignedTime = 0.0;
}

KXRESULT WzTaxiingAutopilot::SetTaxiPath(int n, const KxVec3 points[])
{
    taxiPathIndex = 0;
    // Filled aside and moved in only when complete: a failed append keeps the old path, though its
    // index has already gone back to 0. An n of 0 empties the path.
    KxArray<KxVec3, 16> path;
    for (int i = 0; i < n; ++i) {
        if (path.AppendItem(points[i]) != KXOK) {
            KxErrOut("KxArray::Set()\n  Low Memory Warning!!\n");
            return KXERR;
        }
    }
    taxiPath = std::move(path);
    return KXOK;
}

KXRESULT WzTaxiingAutopilot::AddTaxiPathPoint(const KxVec3 &point)
{
    return taxiPath.AppendItem(point);
}

KXRESULT WzTaxiingAutopilot::GetRunwayCenterLine(KxVec3 &origin, KxVec3 &direction) const
{
    // The line is given out only for a take-off at the last point, index 3 of a path of 4;
    // otherwise the outputs stay untouched. An empty path gives -1 here, which index 0 does not
    // match, so it is an error too.
    if (mode != TAXIMODE_TAKEOFF || taxiPathIndex != (int)taxiPath.GetN() - 1) {
        return KXERR;
    }
    origin = centreLineOrigin;
    direction = centreLineDirection;
    return KXOK;
}

KXBOOL WzTaxiingAutopilot::IsTurningToAlignForRunwayHeading(void) const
{
    // Unlike the exact match in GetRunwayCenterLine, this also holds beyond the last point and for
    // an empty path, where 0 >= -1.
    return ((mode == TAXIMODE_TAKEOFF || mode == TAXIMODE_CATAPULT) && taxiPathIndex >= (int)taxiPath.GetN() - 1) ? KXTRUE : KXFALSE;
}

KXRESULT WzTaxiingAutopilot::MakePriorityDecision(WzAirplane &)
{
    return KXOK;
}

// Brakes or a small throttle toward the wanted speed, then the rudder toward the taxi
// direction, or onto the centre line at the end of a take-off or catapult taxi.
KXRESULT WzTaxiingAutopilot::ApplyControl(WzAirplane &air, WzSimulationLookup &, const double &dt)
{
    WzAirplaneProperty &prop = air.Prop();
    prop.SetThrustReverser(0.0);
    prop.NeutralDirectAttitudeControl();
    prop.TurnOffGController();
    prop.TurnOffAOAController();
    prop.TurnOffPitchController();
    if (prop.CanManeuverPostStall() == KXTRUE) {
        prop.SetElevator(0.0);
        prop.SetElvTrim(0.0);
    } else {
        prop.SetElevator(0.1);
    }

    // Switched off before the throttle and brake are set directly, so that the two do not compete.
    prop.TurnOffSpeedController();
    if (mayMove == KXTRUE) {
        prop.SetBrake(0.0);
        prop.SetSpoiler(0.0);
        prop.SetFlap(0.0);
        const double speed = prop.GetVelocity();
        if (speed < wantedSpeed) {
            // The throttle is 0.1 until the speed is within 0.35 m/s of the wanted one, then
            // shrinks with the gap: with 5.14 wanted and 4.84 reached it is 0.05. This keeps the
            // airplane from overshooting into the brakes.
            prop.SetThrottle(std::min(0.1, wantedSpeed - 0.25 - speed));
        } else {
            // Full brake applies only above the wanted speed. At exactly that speed the brake is
            // released, even at a standstill with a wanted speed of 0; holding still with the
            // brake on needs mayMove to be false.
            prop.SetBrake(speed > wantedSpeed ? 1.0 : 0.0);
            prop.SetThrottle(0.0);
        }
    } else {
        prop.SetThrottle(0.0);
        prop.SetBrake(1.0);
    }

    if (IsTurningToAlignForRunwayHeading() == KXTRUE) {
        LineUp(air, dt);
    } else if (taxiDirection.GetLength() > 1e-5) {
        KxVec3 body;
        prop.GetAttitude().MulInverse(body, taxiDirection);
        // In the airplane's own frame the angle is positive to the left, like the rudder. It is
        // full at 5 degrees, so a direction 2 degrees to the left gives 0.4.
        prop.SetRudder(std::clamp(atan2(-body.x, body.z) / (5.0 * taxiingDeg), -1.0, 1.0));
    }
    return KXOK;
}

// Steers back onto the centre line (a positive rudder turns left: a heading that grows), and
// counts the time it has stayed lined up: near the line with a heading error (the line's
// heading minus the airplane's) that is small or turns it toward the line.
void WzTaxiingAutopilot::LineUp(WzAirplane &air, const double &dt)
{
    WzAirplaneProperty &prop = air.Prop();
    const double e = CrossTrackError(prop.GetPosition(), centreLineOrigin, centreLineHeading);
    const double k = mode == TAXIMODE_CATAPULT ? 8.0 : 4.0;
    // Being right of the line raises the wanted heading, which turns the airplane left. At 3 m the
    // offset is 12 degrees for a take-off; for a catapult it would be 24 and is held to 20. The
    // limit is reached at 5 m and 2.5 m.
    const double offset = std::clamp(k * e, -20.0, 20.0) * taxiingDeg;
    const double wanted = centreLineHeading + offset;
    // The error in radians is the rudder, so 12 degrees gives about 0.21. The remainder keeps the
    // turn on the short side where headings wrap.
    prop.SetRudder(std::clamp(remainder(wanted - prop.GetAttitude().h(), 2.0 * M_PI), -1.0, 1.0));

    const double headingError = remainder(centreLineHeading - prop.GetAttitude().h(), 2.0 * M_PI);
    // Within 2 m of the line, an error under half a degree counts either way, and up to 1 degree
    // when the nose points back to the line. At 1.5 m left, a nose 0.8 degrees to the right is
    // lined up, but 0.8 degrees to the left is not.
    const bool lined = (fabs(e) < 2.0 && fabs(headingError) < 0.5 * taxiingDeg) ||
                       (-2.0 <= e && e < 0.0 && 0.0 <= headingError && headingError < 1.0 * taxiingDeg) ||
                       (0.0 <= e && e < 2.0 && -1.0 * taxiingDeg < headingError && headingError <= 0.0);
    // A single step out of line starts the count again, so the time is unbroken.
    alignedTime = lined ? alignedTime + dt : 0.0;
}

KXBOOL WzTaxiingAutopilot::MissionAccomplished(WzAirplane &air, WzSimulationLookup &) const
{
    // A take-off taxi is done after more than a second in line, even while rolling; a catapult
    // taxi also needs the airplane at rest. A normal taxi never reports itself done here.
    if (mode == TAXIMODE_TAKEOFF) {
        return alignedTime > 1.0 ? KXTRUE : KXFALSE;
    }
    if (mode != TAXIMODE_CATAPULT) {
        return KXFALSE;
    }
    return air.Prop().GetFlightState() == WZGROUNDSTATIC ? IsLinedUpOnCatapult(air) : KXFALSE;
}

KXBOOL WzTaxiingAutopilot::IsLinedUpOnCatapult(const WzAirplane &air)
{
    const WzAirplaneProperty &prop = air.Prop();
    const WzGround *carrier = prop.OnThisCarrier();
    const WzAircraftCarrierProperty *deck = carrier != nullptr ? carrier->Prop().GetAircraftCarrierProperty() : nullptr;
    // The null test must come first, as an airplane off a carrier has no deck to ask.
    if (deck == nullptr || deck->HasCatapult() != KXTRUE || prop.IsOnCatapult() != KXTRUE) {
        return KXFALSE;
    }
    KxVec3 catapult;
    // The catapult vector is fixed to the ship, so it is turned by the carrier's attitude before
    // it can be compared with the nose.
    carrier->Prop().GetAttitude().Mul(catapult, deck->GetCatapultVec());
    KxVec3 forward = prop.GetAttitude().GetForwardVector();
    // Both are flattened so that the pitch of the deck and of the nose does not count; a vector
    // with no horizontal part fails to normalise and gives KXFALSE.
    catapult.y = 0.0;
    forward.y = 0.0;
    if (catapult.Normalize() != KXOK || forward.Normalize() != KXOK) {
        return KXFALSE;
    }
    // The limit is the cosine of 1 degree.
    return catapult * forward >= 0.999847695156 ? KXTRUE : KXFALSE;
}

void WzTaxiingAutopilot::SaveIntention(FILE *fp, const WzSimulationLookup &) const
{
    fprintf(fp, "TAXIING_\n");
    fprintf(fp, "SPDONRWY %.2lfm/s\n", speedOnRunway);
    fprintf(fp, "FASTTAXI %.2lfm/s\n", fastTaxiSpeed);
    fprintf(fp, "SLOWTAXI %.2lfm/s\n", slowTaxiSpeed);
    fprintf(fp, "LASTTAXI %.2lfm/s\n", lastTaxiSpeed);
    fprintf(fp, "HLDSHRWY %s\n", WzIntentionFlagText(holdShortOfRunway));
    // A catapult taxi gets no mode line, so reading the block back leaves the reader's mode
    // unchanged.
    if (mode == TAXIMODE_NORMAL || mode == TAXIMODE_TAKEOFF) {
        fprintf(fp, "TAXIMODE %s\n", mode == TAXIMODE_NORMAL ? "NORMAL" : "TAKEOFF");
    }
    for (const KxVec3 &p : taxiPath) {
        fprintf(fp, "TAXIPATH %.2lfm %.2lfm %.2lfm\n", p.x, p.y, p.z);
    }
    fprintf(fp, "TAXIINDX %d\n", taxiPathIndex);
}

KXRESULT WzTaxiingAutopilot::ReadIntention(KxTextInputStream &in, const KxString &firstLine)
{
    static KXBOOL reported = KXFALSE;
    return ReadIntentionLines(in, firstLine, taxiReaderNumber, reported, [this, &in](long wordCount, const KxString *words) {
        // The speed words are in a table of their own, so they are tried before taxiRows; a word
        // found in neither gives KXFALSE.
        if (ReadSpeedLine(wordCount, words, in) == KXTRUE) {
            return KXTRUE;
        }
        const WzKeywordRow<WzTaxiingAutopilot, KxString> *row = WzFindKeyword(taxiRows, words[0].Txt());
        if (row == nullptr) {
            return KXFALSE;
        }
        // A keyword without a value is accepted and changes nothing, which also makes words[1]
        // certain to exist below.
        if (row->GetBehaviour() == LINE_TAXIING || wordCount < 2) {
            return KXTRUE;
        }
        switch (row->GetBehaviour()) {
        case LINE_TAXIMODE:
            ReadTaxiMode(*this, words[1].Txt());
            return KXTRUE;
        case LINE_TAXIPATH: {
            KxVec3 p;
            if (WzGetVec3(p, (int)wordCount - 1, words + 1) == KXOK) {
                if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) {
                    // Points are appended in the order of their lines, so reading into a pilot
                    // that already has a path extends it. A point that cannot be read is left out
                    // and the later ones move up an index.
                    AddTaxiPathPoint(p);
                } else {
                    ReportNotFinite(in, words[0].Txt(), words[1].Txt());
                }
            }
            return KXTRUE;
        }
        default:
            if (ReadValueFailedNotFinite(*this, *row, wordCount, words) == KXTRUE) {
                ReportNotFinite(in, words[0].Txt(), words[1].Txt());
            }
            return KXTRUE;
        }
    });
}

// The result says whether the word is a speed keyword, not whether its value was good: a bad value
// still gives KXTRUE, so a caller does not try the line elsewhere. An empty line gives KXFALSE.
KXBOOL WzTaxiingAutopilot::ReadSpeedLine(long wordCount, const KxString *words, const KxTextInputStream &from)
{
    const WzKeywordRow<WzTaxiingAutopilot, KxString> *row = wordCount > 0 ? WzFindKeyword(taxiSpeedRows, words[0].Txt()) : nullptr;
    if (row == nullptr) {
        return KXFALSE;
    }
    if (wordCount >= 2 && ReadValueFailedNotFinite(*this, *row, wordCount, words) == KXTRUE) {
        ReportNotFinite(from, words[0].Txt(), words[1].Txt());
    }
    return KXTRUE;
}
