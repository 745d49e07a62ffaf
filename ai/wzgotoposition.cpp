/*
 * Steers an airplane through a list of destinations taken in turn, starting over after the last.
 * MakeDecision stores the state, the heading error and a held turn direction in the pilot.
 * ApplyControl then turns these into speed, bank and G demands, so a decision has to come before
 * the control of the same step. Altitude is not stored: both steps read it from the current
 * destination. The same settings can be written as keyword lines and read back from them.
 */
#include "ai/wzgotoposition.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "app/wzkeywordtable.h"
#include "scenery/wzunit.h"
#include "world/wzairplane.h"

namespace {

const double gotoPositionDeg = M_PI / 180.0;
const double gotoFeet = 0.304799999536704;        // m
const double feetPerMinute = 0.0050799999922784;  // m/s

bool IsOneOf(WZAIRPLANECATEGORY category, std::initializer_list<WZAIRPLANECATEGORY> list)
{
    return std::find(list.begin(), list.end(), category) != list.end();
}

// The categories that fly steep climbs and hard turns.
bool IsManoeuvring(WZAIRPLANECATEGORY c)
{
    // This list decides who may enter TOOHIGH and who is spared the nose-up emergency, so a
    // category added here changes both.
    return IsOneOf(c, {WZAIRPLANECATEGORY_AEROBATIC, WZAIRPLANECATEGORY_FIGHTER, WZAIRPLANECATEGORY_ATTACKER, WZAIRPLANECATEGORY_TRAINER,
                       WZAIRPLANECATEGORY_WW2FIGHTER, WZAIRPLANECATEGORY_WW2ATTACKER, WZAIRPLANECATEGORY_WW2DIVEBOMBER});
}

// The result lies between -pi and pi, so a heading difference of 340 deg becomes -20 deg and the
// airplane turns the short way.
double WrapAngle(double a)
{
    return remainder(a, 2.0 * M_PI);
}

enum GotoLine { LINE_GOTOPOSI = 1, LINE_AIRSPEED, LINE_STATE };

// Rows with a LINE_ number are handled by the switch in ReadIntention; the others name a field and
// the reader that fills it.
const WzKeywordRow<WzGotoPosition, KxString> gotoRows[] = {
    {"GOTOPOSI", LINE_GOTOPOSI},
    {"AIRSPEED", LINE_AIRSPEED},
    {"THROTTLE", &WzGotoPosition::throttle, WzReadIntentionNumber},
    {"AFTERBURNER", &WzGotoPosition::useAfterburner, WzReadIntentionFlag},
    {"STATE", LINE_STATE},
};

const int gotoReaderNumber = 2990;

}  // namespace

WzGotoPosition *WzGotoPosition::Create(void)
{
    return new WzGotoPosition;
}

void WzGotoPosition::SetSingleDestination(const KxVec3 &pos)
{
    destinations.CleanUp();
    destinations.AppendItem(pos);  // the one inline place: never fails
    // An index kept from a longer list, say 2, would lie outside the one-entry list, and
    // GetNextWayPoint would then return the origin.
    destinationIndex = 0;
}

void WzGotoPosition::SetSingleDestination(const double &x, const double &y, const double &z)
{
    SetSingleDestination(KxVec3(x, y, z));
}

KXRESULT WzGotoPosition::AddDestination(const KxVec3 &pos)
{
    return destinations.AppendItem(pos);
}

// Without a valid destination this gives the origin, so altitude and heading are then computed
// toward (0, 0, 0).
const KxVec3 &WzGotoPosition::GetNextWayPoint(void) const
{
    static const KxVec3 origin;
    return (0 <= destinationIndex && destinationIndex < (int)destinations.GetN()) ? destinations[destinationIndex] : origin;
}

void WzGotoPosition::SetThrottle(double t)
{
    // Speed and throttle exclude each other: ApplyControl flies by airspeed whenever it is above
    // 1e-5, so it must be zeroed for the throttle to count.
    throttle = t;
    airspeed = 0.0;
}

void WzGotoPosition::SetSpeed(double v)
{
    airspeed = v;
    throttle = 0.0;
}

const char *WzGotoPosition::StateToStr(STATE s)
{
    switch (s) {
    case TOOHIGH:
        return "TOOHIGH";
    case CAPTURE:
        return "CAPTURE";
    case NORMAL:
        break;
    }
    return "NORMAL";
}

WzGotoPosition::STATE WzGotoPosition::StrToState(const char *str)
{
    if (str != nullptr && strcmp(str, "TOOHIGH") == 0) {
        return TOOHIGH;
    }
    if (str != nullptr && strcmp(str, "CAPTURE") == 0) {
        return CAPTURE;
    }
    return NORMAL;
}

KXBOOL WzGotoPosition::MissionAccomplished(WzAirplane &air, WzSimulationLookup &) const
{
    // The test counts at the last destination alone, within 100 m horizontally; altitude is
    // ignored. DecideHeading moves on inside 80 m, which in a list of several destinations takes
    // the index back to 0 and makes this KXFALSE again.
    if (destinations.GetN() == 0 || destinationIndex != (int)destinations.GetN() - 1) {
        return KXFALSE;
    }
    const KxVec3 d = destinations[destinationIndex] - air.Prop().GetPosition();
    return d.x * d.x + d.z * d.z < 10000.0 ? KXTRUE : KXFALSE;
}

KXRESULT WzGotoPosition::MakeDecision(WzAirplane &air, WzSimulationLookup &, const double &)
{
    // CAPTURE lasts until the next decision: the present position replaces the whole list and
    // becomes the altitude to hold. It comes first so that the decisions below already use the new
    // destination.
    if (state == CAPTURE) {
        SetSingleDestination(air.Prop().GetPosition());
        state = NORMAL;
    }
    DecideState(air);
    DecideEmergency(air);
    DecideHeading(air);
    return KXOK;
}

// A manoeuvring airplane far above its destination in a steep climb turns back down. It
// enters above 700 ft/min and leaves below 500 ft/min, so that a climb between the two keeps
// the state it has instead of changing it every step.
void WzGotoPosition::DecideState(const WzAirplane &air)
{
    const WzAirplaneProperty &prop = air.Prop();
    const double height = prop.GetPosition().y - GetNextWayPoint().y;
    const double pitch = prop.GetAttitude().p();
    const double climb = prop.GetClimbRatio();
    // All conditions are needed to enter, but one is enough to leave. Height and pitch have gaps
    // like the climb rate: in above 1000 ft and 30 deg, out below 500 ft or -5 deg.
    if (state == NORMAL && IsManoeuvring(prop.GetAirplaneCategory()) && height > 1000.0 * gotoFeet && pitch > 30.0 * gotoPositionDeg &&
        climb > 700.0 * feetPerMinute) {
        state = TOOHIGH;
    } else if (state == TOOHIGH && (height < 500.0 * gotoFeet || pitch < -5.0 * gotoPositionDeg || climb < 500.0 * feetPerMinute)) {
        state = NORMAL;
    }
}

void WzGotoPosition::DecideEmergency(const WzAirplane &air)
{
    const WzAirplaneProperty &prop = air.Prop();
    const double pitch = prop.GetAttitude().p();
    // A steep nose-up pitch is an emergency just for the categories that do not manoeuvre, while a
    // nose-down pitch beyond 70 deg is one for every category and in every state.
    if ((state == NORMAL && !IsManoeuvring(prop.GetAirplaneCategory()) && pitch > 70.0 * gotoPositionDeg) || pitch < -70.0 * gotoPositionDeg) {
        emergencyMode = EMERGENCY_PITCH;
    }
}

void WzGotoPosition::DecideHeading(const WzAirplane &air)
{
    const WzAirplaneProperty &prop = air.Prop();
    const KxAtt3 &att = prop.GetAttitude();
    if (followHeadingBug == KXTRUE) {
        // With the heading bug the destination index stands still, but ApplyNormal still takes its
        // altitude from the current destination.
        headingError = WrapAngle(prop.GetHeadingBug() - att.h());
        destinationRelative = KxVec3(0.0, 0.0, 0.0);
    } else {
        const KxAtt3 headingFrame(att.h(), 0.0, 0.0);
        // The frame has heading alone, so the airplane's pitch and bank do not distort the
        // bearing. A destination on the -x side gives a positive error, which asks for a positive
        // bank.
        headingFrame.MulInverse(destinationRelative, GetNextWayPoint() - prop.GetPosition());
        headingError = atan2(-destinationRelative.x, destinationRelative.z);
        if (destinationRelative.x * destinationRelative.x + destinationRelative.z * destinationRelative.z < 6400.0 && destinations.GetN() > 0) {
            // Within 80 m the next destination is taken, after the error was computed: this step's
            // bank still belongs to the old one, while ApplyNormal already uses the new one's
            // altitude.
            destinationIndex = (destinationIndex + 1) % (int)destinations.GetN();
        }
    }
    // With the destination almost straight behind, the error can jump between +180 and -180 deg
    // and would reverse the bank each time. The side chosen beyond 175 deg is therefore kept until
    // the error is below 90 deg.
    if (turnDirection == 0 && fabs(headingError) > 175.0 * gotoPositionDeg) {
        turnDirection = headingError > 0.0 ? 1 : -1;
    } else if (fabs(headingError) < 90.0 * gotoPositionDeg) {
        turnDirection = 0;
    }
}

KXRESULT WzGotoPosition::ApplyControl(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    WzAirplaneProperty &prop = air.Prop();
    prop.NeutralDirectAttitudeControl();
    if (airspeed > 1e-5) {
        if (useAfterburner == KXTRUE) {
            prop.SpeedController(airspeed);
        } else {
            prop.SpeedControllerDontUseAfterburner(airspeed, 1.0);
        }
    } else {
        prop.TurnOffSpeedController();
        prop.SetThrottle(throttle);
        prop.SetAfterburner(useAfterburner == KXTRUE ? KXTRUE : KXFALSE);
    }
    // MakeDecision has already turned CAPTURE into NORMAL, so after a decision this branch means
    // TOOHIGH.
    if (state != NORMAL) {
        ApplyTooHigh(air);
    } else {
        ApplyNormal(air, sim, dt);
    }
    return KXOK;
}

void WzGotoPosition::ApplyTooHigh(WzAirplane &air)
{
    // The airplane rolls past the vertical so that its lift pulls the nose down, leaning toward
    // the destination. An error of 10 deg gives d = 50 deg and a bank of 130 deg; the limits of
    // 100 and 260 deg keep the lift pointing at least 10 deg below the horizon.
    const double d = 5.0 * headingError;
    double bank = M_PI - d;
    if (d < -80.0 * gotoPositionDeg) {
        bank = 4.537856055185257;  // 260 deg
    } else if (d > 80.0 * gotoPositionDeg) {
        bank = 1.7453292519943295;  // 100 deg
    }
    air.Prop().BankController(bank, 1e32);
    air.Prop().GController(3.0);
}

// The bank limit grows from 20 deg at 1500 ft below the destination to 40 deg 500 ft higher;
// fast agile airplanes bank up to 76 deg and pull harder; airliners and bombers keep 30 deg.
void WzGotoPosition::ApplyNormal(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    WzAirplaneProperty &prop = air.Prop();
    const KxVec3 &dest = GetNextWayPoint();
    const WZAIRPLANECATEGORY category = prop.GetAirplaneCategory();
    double gMax = 3.0;
    double bank = 0.0;
    if (straight != KXTRUE) {
        // A held turn direction asks for 180 deg, which the clamp below cuts to the full limit on
        // that side. Otherwise an error of 4 deg asks for 20 deg of bank.
        const double wanted = turnDirection != 0 ? turnDirection * M_PI : 5.0 * headingError;
        const double floor = dest.y - 1500.0 * gotoFeet;
        const double y = prop.GetPosition().y;
        double limit = 20.0 * gotoPositionDeg;
        if (y > floor) {
            limit = std::min(40.0 * gotoPositionDeg, 20.0 * gotoPositionDeg + 20.0 * gotoPositionDeg * (y - floor) / (500.0 * gotoFeet));
        }
        const double speed = prop.GetVelocity();
        // This list is narrower than IsManoeuvring: the WW2 categories there keep the limit of at
        // most 40 deg.
        if (IsOneOf(category, {WZAIRPLANECATEGORY_AEROBATIC, WZAIRPLANECATEGORY_FIGHTER, WZAIRPLANECATEGORY_ATTACKER, WZAIRPLANECATEGORY_TRAINER}) &&
            speed > 128.61111) {
            limit += 40.0 * gotoPositionDeg * (speed - 128.61111) / 51.444444;
            if (limit > 1.3264502315156903) {
                limit = 1.3264502315156903;  // 76 deg
                gMax = 5.133565494438747;    // 1 / cos 76 deg + 1
            } else {
                // A level turn needs 1 / cos(bank) G, and one more is allowed for altitude
                // corrections. From a 40 deg limit, 38.6 m/s above the threshold adds 30 deg, and
                // 70 deg of bank gives about 3.9 G.
                gMax = std::max(3.0, 1.0 / cos(limit) + 1.0);
            }
        }
        bank = std::clamp(wanted, -limit, limit);
        if (IsOneOf(category, {WZAIRPLANECATEGORY_NORMAL, WZAIRPLANECATEGORY_HEAVYBOMBER, WZAIRPLANECATEGORY_WW2BOMBER})) {
            bank = std::clamp(bank, -30.0 * gotoPositionDeg, 30.0 * gotoPositionDeg);
            gMax = 3.0;
        }
    }
    prop.BankController(bank, 1e32);
    prop.SmartRudder(dt);
    ControlGForAltitude(air, sim, dest.y, 0.0, gMax);
}

void WzGotoPosition::SaveIntention(FILE *fp, const WzSimulationLookup &) const
{
    // An empty list is written as the origin, the point GetNextWayPoint returns for it, and reads
    // back as one real destination.
    if (destinations.GetN() == 0) {
        fprintf(fp, "GOTOPOSI 0 0 0\n");
    }
    for (const KxVec3 &d : destinations) {
        // %g keeps six significant digits, so 12345.67 is written as 12345.7.
        fprintf(fp, "GOTOPOSI %g %g %g\n", d.x, d.y, d.z);
    }
    fprintf(fp, "STATE %s\n", StateToStr(state));
    fprintf(fp, "AIRSPEED %lfm/s\n", airspeed);
    fprintf(fp, "THROTTLE %lf\n", throttle);
    fprintf(fp, "AFTERBURNER %s\n", WzIntentionFlagText(useAfterburner));
}

KXRESULT WzGotoPosition::ReadIntention(KxTextInputStream &in, const KxString &firstLine)
{
    static KXBOOL reported = KXFALSE;
    // The callback returns KXFALSE for an unknown keyword and KXTRUE for a known one, even when
    // its value was unusable. Destinations are appended to those already in the list.
    return ReadIntentionLines(in, firstLine, gotoReaderNumber, reported, [this, &in](long wordCount, const KxString *words) {
        const WzKeywordRow<WzGotoPosition, KxString> *row = WzFindKeyword(gotoRows, words[0].Txt());
        if (row == nullptr) {
            return KXFALSE;
        }
        if (wordCount < 2) {
            return KXTRUE;  // a line without its value changes nothing
        }
        switch (row->GetBehaviour()) {
        case LINE_GOTOPOSI: {
            double v[3];
            for (int i = 0; i < 3; ++i) {
                // A destination is added when all three numbers are good. Missing words drop the
                // line silently, while a bad number is reported.
                if (i + 1 >= wordCount || WzReadIntentionNumber(v[i], 1, words + i + 1) != KXOK) {
                    if (i + 1 < wordCount) {
                        ReportNotFinite(in, words[0].Txt(), words[i + 1].Txt());
                    }
                    return KXTRUE;
                }
            }
            AddDestination(KxVec3(v[0], v[1], v[2]));
            return KXTRUE;
        }
        case LINE_AIRSPEED: {
            double speed = 0.0;
            if (WzGetSpeed(speed, words[1].Txt()) != KXOK) {
                // Text that is no speed at all gives 150 m/s, whereas a value that is not finite
                // is reported and leaves the old speed.
                airspeed = 150.0;
            } else if (!std::isfinite(speed)) {
                ReportNotFinite(in, words[0].Txt(), words[1].Txt());
            } else {
                airspeed = speed;
            }
            return KXTRUE;
        }
        case LINE_STATE:
            state = StrToState(words[1].Txt());
            return KXTRUE;
        default:
            // THROTTLE is stored straight into its field. SetThrottle would zero the airspeed that
            // SaveIntention writes one line earlier.
            if (row->Read(*this, (int)wordCount - 1, words + 1) != KXOK) {
                ReportNotFinite(in, words[0].Txt(), words[1].Txt());
            }
            return KXTRUE;
        }
    });
}
