/*
 * Guards an airport, a list of points or both against enemy airplanes. The base class runs the
 * states outside the mission; the mission starts once an enemy comes within engRadius of what is
 * defended. It then has two working sub-states: closing in, flown by cruiseAP, and engaging, flown
 * by dogfightAP, with the sub-state deciding which of them gets both decisions and controls.
 * Enemies are ranked by distance to the defended points, not to this airplane. The mission ends in
 * a return to base when no enemy is within adizRadius, the target is lost while closing in, or the
 * dogfight time runs out.
 */
#include "ai/wzdefenderautopilot.h"

#include <cstdlib>
#include <cstring>

#include "app/wzkeywordtable.h"
#include "app/wzsimulationlookup.h"
#include "base/kxprintf.h"
#include "base/kxstringutil.h"
#include "world/wzairplane.h"

namespace {

// Larger than any sensible radius, so the comparisons with engRadius and adizRadius come out as
// "no threat" without a special case.
const double noDistance = 1e32;  // m: no defended point, or no enemy

// Indexed by the SUBSTATE value, so the order must match the enum. The same texts are written to
// and read from intention lines.
const char *const subStateName[] = {"SUBSTATE_NONE",      "SUBSTATE_PATROL", "SUBSTATE_CLOSE_IN",
                                    "SUBSTATE_INTERCEPT", "SUBSTATE_ENGAGE", "SUBSTATE_RETURN_TO_BASE"};

enum DefenderLine { LINE_DEFENDER = 1, LINE_SUBSTATE, LINE_DEFTARGET };

// Rows with a field and a reader are handled by the default case in ReadIntention; rows with a
// LINE_ value need a case of their own there.
const WzKeywordRow<WzDefenderAutopilot, KxString> defenderRows[] = {
    {"DEFENDER", LINE_DEFENDER},
    {"SUBSTATE", LINE_SUBSTATE},
    {"ENGRADIUS", &WzDefenderAutopilot::engRadius, WzReadIntentionLength},
    {"ADIZRADIUS", &WzDefenderAutopilot::adizRadius, WzReadIntentionLength},
    {"STARTDFDIST", &WzDefenderAutopilot::startDfDist, WzReadIntentionLength},
    {"DFGLIMIT", &WzDefenderAutopilot::dfGLimit, WzMissionAutopilot::ReadLeadingNumber},
    {"DFTIMELIMIT", &WzDefenderAutopilot::dfTimeLimit, WzMissionAutopilot::ReadLeadingNumber},
    {"DFTIMER", &WzDefenderAutopilot::dfTimer, WzMissionAutopilot::ReadLeadingNumber},
    {"DEFTARGET", LINE_DEFTARGET},
    {"DEFENDBASE", &WzDefenderAutopilot::defendBase, WzMissionAutopilot::ReadStrToBool},
    {"DEFENDPOSITION", &WzDefenderAutopilot::defendPosition, WzMissionAutopilot::ReadStrToBool},
};

}  // namespace

WzDefenderAutopilot::WzDefenderAutopilot()
{
    // The dogfight autopilot is needed before any mission: GetNearestEnemyToDefendTarget asks it
    // who can be a target and finds nobody without it.
    ResetDogfightAutopilot();
}

WzDefenderAutopilot *WzDefenderAutopilot::Create(void)
{
    return new WzDefenderAutopilot;
}

WzDefenderAutopilot::~WzDefenderAutopilot()
{
    WzAutopilot::Delete(dogfightAP);
}

// The new autopilot has no target from the old one, so a caller about to engage must set it again.
// dfGLimit is copied here, so a limit changed later takes effect at the next reset.
void WzDefenderAutopilot::ResetDogfightAutopilot(void)
{
    WzAutopilot::Delete(dogfightAP);
    dogfightAP = WzDogfight::Create();
    dogfightAP->gLimit = dfGLimit;
}

const char *WzDefenderAutopilot::SubStateToString(int s)
{
    return s >= SUBSTATE_PATROL && s <= SUBSTATE_RETURN_TO_BASE ? subStateName[s] : subStateName[SUBSTATE_NONE];
}

WzDefenderAutopilot::SUBSTATE WzDefenderAutopilot::StringToSubState(const char *str)
{
    for (int s = SUBSTATE_NONE; s <= SUBSTATE_RETURN_TO_BASE; ++s) {
        if (strcmp(str, subStateName[s]) == 0) {
            return (SUBSTATE)s;
        }
    }
    // An unknown name becomes SUBSTATE_NONE, which DecideMission answers with a return to base if
    // a mission is under way.
    return SUBSTATE_NONE;
}

// Defended points and enemies

double WzDefenderAutopilot::TargetDist(const WzExistence &other, const WzSimulationLookup &sim) const
{
    const KxVec3 p = sim.GetPosition(&other);
    double d = noDistance;
    if (defendBase == KXTRUE) {
        // Distances are in three dimensions. With the base 30 km away and points at 12 km and 20
        // km the result is 12 km; with both flags off it stays at noDistance.
        d = (GetAirportPosition(sim) - p).GetLength();
    }
    if (defendPosition == KXTRUE) {
        for (const KxVec3 &t : defTarget) {
            d = std::min(d, (t - p).GetLength());
        }
    }
    return d;
}

WzAirplane *WzDefenderAutopilot::GetNearestEnemyToDefendTarget(const WzAirplane &air, const WzSimulationLookup &sim) const
{
    WzAirplane *nearest = nullptr;
    double nearestDist = noDistance;
    for (WzExistence *obj = sim.FindNextAirplane(nullptr); obj != nullptr; obj = sim.FindNextAirplane(obj)) {
        WzAirplane *other = static_cast<WzAirplane *>(obj);
        // Comparing the IFF also leaves out this airplane itself.
        if (other->GetIff() == air.GetIff() || dogfightAP == nullptr || dogfightAP->CanBeTarget(air, *other) != KXTRUE) {
            continue;
        }
        const double d = TargetDist(*other, sim);
        // The null test lets the first candidate win even at noDistance, so an enemy is still
        // returned when nothing is defended.
        if (nearest == nullptr || d < nearestDist) {
            nearest = other;
            nearestDist = d;
        }
    }
    return nearest;
}

double WzDefenderAutopilot::GetMinimumEnemyDistance(const WzAirplane &air, const WzSimulationLookup &sim) const
{
    const WzAirplane *enemy = GetNearestEnemyToDefendTarget(air, sim);
    return enemy != nullptr ? TargetDist(*enemy, sim) : noDistance;
}

void WzDefenderAutopilot::Aim(const WzAirplane &enemy, const WzSimulationLookup &)
{
    target.Initialize();
    target.SetKrvIdent(WZEXISTENCE_AIRPLANE, enemy.kvnId);
    target.SetObject(&enemy);
}

void WzDefenderAutopilot::ResetTarget(const WzAirplane &air, const WzSimulationLookup &sim)
{
    const WzAirplane *enemy = GetNearestEnemyToDefendTarget(air, sim);
    // With no enemy found the former target is kept, and the next search still waits 5 s.
    if (enemy != nullptr) {
        Aim(*enemy, sim);
    }
    retargetTimer = 5.0;
}

// The mission

KXBOOL WzDefenderAutopilot::StartMissionCondition(WzAirplane &air, WzSimulationLookup &sim)
{
    // An adizRadius larger than engRadius keeps the mission from flickering on and off: with 20 km
    // and 30 km, an enemy at 25 km neither starts a mission nor ends one.
    return GetMinimumEnemyDistance(air, sim) < engRadius ? KXTRUE : KXFALSE;
}

void WzDefenderAutopilot::SetUpMission(WzAirplane &air, WzSimulationLookup &sim)
{
    // Must come before ResetTarget, which uses this autopilot to choose the enemy.
    ResetDogfightAutopilot();
    ResetCruiseAutopilot();
    dfTimer = dfTimeLimit;
    ResetTarget(air, sim);
    subState = SUBSTATE_CLOSE_IN;
    checkTimer = 3.0;
}

KXRESULT WzDefenderAutopilot::MakePriorityDecision(WzAirplane &air)
{
    // During the mission the base class's priority decision is bypassed.
    return state == STATE_IN_MISSION ? KXOK : WzMissionAutopilot::MakePriorityDecision(air);
}

void WzDefenderAutopilot::Trace(const WzAirplane &air, const WzSimulationLookup &sim) const
{
    if (state == STATE_RTB) {
        KxDiagOut("%s %s %s\n", StateToString(state), air.GetHomeBaseName().Txt(),
                  cruiseAP != nullptr ? cruiseAP->GetNextWayPoint().Txt("%10.6lf %10.6lf %10.6lf") : "");
    } else {
        KxDiagOut("%s %.1lf %.1lf/%.1lf/%.1lf\n", StateToString(state), sameStateTime, engRadius, adizRadius, GetMinimumEnemyDistance(air, sim));
    }
}

KXRESULT WzDefenderAutopilot::MakeDecision(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    Trace(air, sim);
    if (state != STATE_IN_MISSION) {
        return WzMissionAutopilot::MakeDecision(air, sim, dt);
    }
    innerGated = KXFALSE;
    // A named local, so it lasts until DecideMission has returned, whichever way that ends.
    SameStateGuard guard(*this, dt);
    DecideMission(air, sim, dt);
    return KXOK;
}

void WzDefenderAutopilot::DecideMission(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    checkTimer -= dt;
    // The enemy distance is tested about every 3 s: with dt at 0.5 s, on the sixth step. When the
    // test sends the airplane home, the sub-state gets no decision in this step.
    if (checkTimer <= 0.0) {
        if (GetMinimumEnemyDistance(air, sim) > adizRadius) {
            SetUpRTB(air, sim);
            return;
        }
        checkTimer = 3.0;
    }
    switch (subState) {
    case SUBSTATE_CLOSE_IN:
        DecideCloseIn(air, sim, dt);
        break;
    case SUBSTATE_ENGAGE:
        DecideEngage(air, sim, dt);
        break;
    default:
        // Reached by sub-states with no behaviour here, such as SUBSTATE_PATROL, which an
        // intention line can set.
        SetUpRTB(air, sim);
        break;
    }
}

void WzDefenderAutopilot::DecideCloseIn(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    retargetTimer -= dt;
    if (retargetTimer < 0.0) {
        ResetTarget(air, sim);
    }
    WzAirplane *enemy = static_cast<WzAirplane *>(target.GetAircraft(sim));
    if (enemy == nullptr) {
        SetUpRTB(air, sim);
    } else {
        const KxVec3 p = sim.GetPosition(enemy);
        // Heads for the enemy's ground position but stays at holdingAlt, whatever the enemy's
        // height.
        cruiseAP->SetSingleDestination(p.x, holdingAlt, p.z);
        // Height is left out of the distance: with startDfDist at 8 km, an enemy 7 km away and 5
        // km higher is engaged although it is 8.6 km off in a straight line.
        if (HorizontalDistance(air.GetPosition(), p) < startDfDist && dogfightAP->CanBeTarget(air, *enemy) == KXTRUE) {
            dfTimer = dfTimeLimit;
            // The reset must precede SetTarget, or the target would be lost with the old
            // autopilot.
            ResetDogfightAutopilot();
            dogfightAP->SetTarget(enemy);
            subState = SUBSTATE_ENGAGE;
        }
    }
    // Runs in all cases, so cruiseAP must still be valid after SetUpRTB. A switch to
    // SUBSTATE_ENGAGE gives dogfightAP its first decision at the next step.
    InnerDecision(*cruiseAP, air, sim, dt);
}

void WzDefenderAutopilot::DecideEngage(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    const WzExistence *enemy = target.GetAircraft(sim);
    // A new enemy is sought only when the present one is no longer active or has left the defended
    // zone. If none qualifies, dogfightAP keeps its target, and the periodic check or dfTimer ends
    // the mission.
    if (enemy != nullptr && (sim.IsActive(enemy) != KXTRUE || TargetDist(*enemy, sim) > adizRadius)) {
        WzAirplane *next = GetNearestEnemyToDefendTarget(air, sim);
        if (next != nullptr && dogfightAP->CanBeTarget(air, *next) == KXTRUE) {
            Aim(*next, sim);
            dogfightAP->SetTarget(next);
        }
    }
    InnerDecision(*dogfightAP, air, sim, dt);
    // The limit covers the whole engagement, since changing targets does not renew it: with 120 s
    // allowed and a change after 90 s, 30 s remain for the new enemy.
    dfTimer -= dt;
    if (dfTimer <= 0.0) {
        SetUpRTB(air, sim);
    }
}

KXRESULT WzDefenderAutopilot::ApplyControl(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    if (state != STATE_IN_MISSION) {
        return WzMissionAutopilot::ApplyControl(air, sim, dt);
    }
    if (subState == SUBSTATE_CLOSE_IN) {
        // Once sameStateTime reaches 180 s the afterburner goes off while the throttle stays full.
        cruiseAP->SetUseAfterburner(sameStateTime < 180.0 ? KXTRUE : KXFALSE);
        cruiseAP->SetThrottle(1.0);
        InnerControl(cruiseAP, air, sim, dt);
    } else if (subState == SUBSTATE_ENGAGE) {
        InnerControl(dogfightAP, air, sim, dt);
    }
    return KXOK;
}

// Intention lines

void WzDefenderAutopilot::SaveIntention(FILE *fp, const WzSimulationLookup &sim) const
{
    // Values are rounded to one decimal, so 1234.56 is saved as 1234.6m. The target, checkTimer
    // and retargetTimer are not among these lines.
    fprintf(fp, "DEFENDER\n");
    fprintf(fp, "SUBSTATE %s\n", SubStateToString(subState));
    fprintf(fp, "ENGRADIUS %.1lfm\n", engRadius);
    fprintf(fp, "ADIZRADIUS %.1lfm\n", adizRadius);
    fprintf(fp, "DFGLIMIT %.1lfG\n", dfGLimit);
    fprintf(fp, "DFTIMELIMIT %.1lfsec\n", dfTimeLimit);
    fprintf(fp, "DFTIMER %.1lfsec\n", dfTimer);
    fprintf(fp, "STARTDFDIST %.1lfm\n", startDfDist);
    for (const KxVec3 &t : defTarget) {
        fprintf(fp, "DEFTARGET %.1lfm %.1lfm %.1lfm\n", t.x, t.y, t.z);
    }
    fprintf(fp, "DEFENDBASE %s\n", WzIntentionFlagText(defendBase));
    fprintf(fp, "DEFENDPOSITION %s\n", WzIntentionFlagText(defendPosition));
    WzMissionAutopilot::SaveIntention(fp, sim);
}

KXRESULT WzDefenderAutopilot::ReadIntention(KxTextInputStream &in, const KxString &firstLine)
{
    return ReadMissionIntention(in, firstLine, [this, &in](long wordCount, const KxString *words) {
        const WzKeywordRow<WzDefenderAutopilot, KxString> *row = WzFindKeyword(defenderRows, words[0].Txt());
        if (row == nullptr) {
            // KXFALSE tells the caller that the keyword is not one of these rows. A known keyword
            // returns KXTRUE even if its value is absent or cannot be read.
            return KXFALSE;
        }
        switch (row->GetBehaviour()) {
        case LINE_DEFENDER:
            break;
        case LINE_SUBSTATE:
            if (wordCount >= 2) {
                subState = StringToSubState(words[1].Txt());
            }
            break;
        case LINE_DEFTARGET: {
            // A point whose three lengths do not all read is not added.
            KxVec3 p;
            if (wordCount >= 4 && WzReadIntentionLength(p.x, 1, words + 1) == KXOK && WzReadIntentionLength(p.y, 1, words + 2) == KXOK &&
                WzReadIntentionLength(p.z, 1, words + 3) == KXOK) {
                // Points are added to those already held; nothing here empties the list first.
                defTarget.AppendItem(p);
            } else if (wordCount >= 4) {
                ReportNotFinite(in, words[0].Txt(), words[1].Txt());
            }
            break;
        }
        default:
            // The keyword itself is not counted among the values passed to the reader. A line
            // without a value leaves the field as it was.
            if (wordCount >= 2 && row->Read(*this, (int)wordCount - 1, words + 1) != KXOK) {
                ReportNotFinite(in, words[0].Txt(), words[1].Txt());
            }
            break;
        }
        return KXTRUE;
    });
}
