/*
 * Flies an airplane through an air show figure, or in formation when its manoeuvre code has no
 * figure. A static table maps each code to a pair of member functions; MakeDecision calls the
 * first and ApplyControl the second, each looking the code up afresh. The figures share the state
 * in WzAirshowFigureState, the countdown helpers that set accomplished, and the slot lookups
 * through which one airplane reaches another's autopilot. InitializeParameter puts the figure
 * state back to its defaults, apart from a few values it carries over.
 */
#include "airshow/wzairshowcontrol.h"

#include <algorithm>
#include <cmath>

#include "base/kxtolerance.h"
#include "vehicle/wzairplaneproperty.h"
#include "world/wzairplane.h"

namespace {

using Figure = WzAirshowControl::Figure;
using Self = WzAirshowControl;

// The figures by manoeuvre code. A code without a row flies formation; a new figure joins
// as a row.
const struct {
    // The search key. Several codes may share one figure, as the trail-to-diamond roll does with
    // the barrel roll, but a code should stand in one row only, since the first match is taken.
    int maneuver;
    Figure figure;
} figureTable[] = {
    {Self::MANEUVER_CORKSCREW, {"CorkScrew", &Self::MakeDecisionCorkScrew, &Self::ApplyControlCorkScrew}},
    {Self::MANEUVER_BARRELROLL, {"BarrelRoll", &Self::MakeDecisionBarrelRoll, &Self::ApplyControlBarrelRoll}},
    {Self::MANEUVER_LOOP, {"Loop", &Self::MakeDecisionLoop, &Self::ApplyControlLoop}},
    {Self::MANEUVER_360TURN, {"360Turn", &Self::MakeDecision360Turn, &Self::ApplyControl360Turn}},
    {Self::MANEUVER_BOMBBURST4, {"4ShipBombBurst", &Self::MakeDecision4ShipBombBurst, &Self::ApplyControl4ShipBombBurst}},
    {Self::MANEUVER_CHANGEOVERTURN, {"ChangeOverTurn", &Self::MakeDecisionChangeOverTurn, &Self::ApplyControlChangeOverTurn}},
    {Self::MANEUVER_TRAILTODIAMONDROLL, {"BarrelRoll", &Self::MakeDecisionBarrelRoll, &Self::ApplyControlBarrelRoll}},
    {Self::MANEUVER_CUBANEIGHT, {"CubanEight", &Self::MakeDecisionCubanEight, &Self::ApplyControlCubanEight}},
    {Self::MANEUVER_DELTALOOPANDBONTON, {"Loop", &Self::MakeDecisionLoop, &Self::ApplyControlLoop}},
    {Self::MANEUVER_BONTONROLL, {"BontonRoll", &Self::MakeDecisionBontonRoll, &Self::ApplyControlBontonRoll}},
    {Self::MANEUVER_BOMBBURSTDOWNWARD4, {"BombBurstDownward", &Self::MakeDecisionBombBurstDownward, &Self::ApplyControlBombBurstDownward}},
    {Self::MANEUVER_BOMBBURSTDOWNWARD6, {"BombBurstDownward", &Self::MakeDecisionBombBurstDownward, &Self::ApplyControlBombBurstDownward}},
    {Self::MANEUVER_ROLLINGCOMBATPITCH, {"RollingCombatPitch", &Self::MakeDecisionRollingCombatPitch, &Self::ApplyControlRollingCombatPitch}},
    {Self::MANEUVER_PITCHUPBREAK, {"PitchUpBreak", &Self::MakeDecisionPitchUpBreak, &Self::ApplyControlPitchUpBreak}},
    {Self::MANEUVER_DIAMONDTAKEOFF, {"DiamondTakeoff", &Self::MakeDecisionDiamondTakeoff, &Self::ApplyControlDiamondTakeoff}},
    {Self::MANEUVER_CONTINUOUSROLL, {"ContinuousRoll", &Self::MakeDecisionContinuousRoll, &Self::ApplyControlContinuousRoll}},
    {Self::MANEUVER_ROLLONTAKEOFF, {"RollOnTakeoff", &Self::MakeDecisionRollOnTakeoff, &Self::ApplyControlRollOnTakeoff}},
    {Self::MANEUVER_TACKCROSS,
     {"TackCrossAndVerticalClimbRoll", &Self::MakeDecisionTackCrossAndVerticalClimbRoll, &Self::ApplyControlTackCrossAndVerticalClimbRoll}},
    {Self::MANEUVER_BIGHEART, {"BigHeart", &Self::MakeDecisionBigHeart, &Self::ApplyControlBigHeart}},
    {Self::MANEUVER_LEVELBREAK, {"LevelBreak", &Self::MakeDecisionLevelBreak, &Self::ApplyControlLevelBreak}},
    {Self::MANEUVER_ROLLBACKTOARROWHEAD, {"RollBackToArrowhead", &Self::MakeDecisionRollBackToArrowhead, &Self::ApplyControlRollBackToArrowhead}},
    {Self::MANEUVER_RAINFALL, {"BombBurstDownward", &Self::MakeDecisionBombBurstDownward, &Self::ApplyControlBombBurstDownward}},
    {Self::MANEUVER_ROCKWING, {"RockWing", &Self::MakeDecisionRockWing, &Self::ApplyControlRockWing}},
    {Self::MANEUVER_LETTEREIGHT, {"LetterEight", &Self::MakeDecisionLetterEight, &Self::ApplyControlLetterEight}},
    {Self::MANEUVER_STARCROSS, {"StarCross", &Self::MakeDecisionStarCross, &Self::ApplyControlStarCross}},
    {Self::MANEUVER_BOMBBURST6, {"StarCross", &Self::MakeDecisionStarCross, &Self::ApplyControlStarCross}},
    {Self::MANEUVER_LEVELOPENER, {"LevelOpener", &Self::MakeDecisionLevelOpener, &Self::ApplyControlLevelOpener}},
    {Self::MANEUVER_FORMATIONBREAK, {"FormationBreak", &Self::MakeDecisionFormationBreak, &Self::ApplyControlFormationBreak}},
    {Self::MANEUVER_LINEABREASTLOOP, {"Loop", &Self::MakeDecisionLoop, &Self::ApplyControlLoop}},
    {Self::MANEUVER_DOUBLEFARVEL, {"DoubleFarvel", &Self::MakeDecisionDoubleFarvel, &Self::ApplyControlDoubleFarvel}},
    {Self::MANEUVER_DIAMOND9TOSWANBEND, {"Diamond9ToSwanBend", &Self::MakeDecisionDiamond9ToSwanBend, &Self::ApplyControlDiamond9ToSwanBend}},
    {Self::MANEUVER_SWANTOAPOLLOROLL, {"RollWithTeamSmoke", &Self::MakeDecisionRollWithTeamSmoke, &Self::ApplyControlRollWithTeamSmoke}},
    {Self::MANEUVER_LANCASTERSPLIT, {"LancasterTo5_4Split", &Self::MakeDecisionLancasterTo5_4Split, &Self::ApplyControlLancasterTo5_4Split}},
    {Self::MANEUVER_CHAMPAIGNSPLIT, {"ChampaignSplit", &Self::MakeDecisionChampaignSplit, &Self::ApplyControlChampaignSplit}},
    {Self::MANEUVER_VIXENBREAK, {"VixenBreak", &Self::MakeDecisionVixenBreak, &Self::ApplyControlVixenBreak}},
    {Self::MANEUVER_DOUBLEFARVEL36, {"DoubleFarvel", &Self::MakeDecisionDoubleFarvel, &Self::ApplyControlDoubleFarvel}},
    {Self::MANEUVER_BIGBATTLELOOP,
     {"BigBattleToShortDiamondLoop", &Self::MakeDecisionBigBattleToShortDiamondLoop, &Self::ApplyControlBigBattleToShortDiamondLoop}},
    {Self::MANEUVER_STAROFDAVID, {"StarCross", &Self::MakeDecisionStarCross, &Self::ApplyControlStarCross}},
};

}  // namespace

// The object comes from new and no pointer to it is kept here, so it is the caller's to release.
WzAirshowControl *WzAirshowControl::Create(void)
{
    return new WzAirshowControl;
}

WzAirshowControl::WzAirshowControl()
{
    InitializeParameter();
}

WzAirshowControl::~WzAirshowControl() = default;

void WzAirshowControl::InitializeParameter(void)
{
    // Copies only the WzAirshowFigureState part of this object, and must come before the reset,
    // which overwrites the values read back below.
    WzAirshowFigureState kept = *this;
    // Assigns through the base class, so the members inherited from WzFormation stay as they are.
    // A field added to WzAirshowFigureState is reset here without further work, unless it is also
    // restored below.
    static_cast<WzAirshowFigureState &>(*this) = WzAirshowFigureState();
    refHeading = kept.refHeading;
    std::copy(kept.rollAltitude, kept.rollAltitude + numAltitudeStep, rollAltitude);
    turnEntryHeading = kept.turnEntryHeading;
    outwardPoint = kept.outwardPoint;
    changeOverBank = kept.changeOverBank;
}

// The result points into the static table, so it stays valid and is not to be freed. Null means
// the code has no row, which both callers take as formation flight.
const WzAirshowControl::Figure *WzAirshowControl::FigureOf(int code)
{
    for (const auto &row : figureTable) {
        if (row.maneuver == code) {
            return &row.figure;
        }
    }
    return nullptr;
}

unsigned int WzAirshowControl::OverridedControl(void) const
{
    // Compares the code itself and does not ask the table: every code but MANEUVER_FORMATION gives
    // 0.
    return maneuver != MANEUVER_FORMATION ? 0 : WzFormation::OverridedControl();
}

KXRESULT WzAirshowControl::MakePriorityDecision(WzAirplane &)
{
    return KXOK;
}

KXRESULT WzAirshowControl::MakeDecision(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    const Figure *figure = FigureOf(maneuver);
    // The row is fetched before the call. If a decision changes maneuver, the present call still
    // finishes in the old figure and the next lookup, in ApplyControl or the next decision, finds
    // the new one.
    return figure != nullptr ? (this->*figure->decision)(air, sim, dt) : FormationDecision(air, sim, dt);
}

KXRESULT WzAirshowControl::ApplyControl(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    // Comes before the figure's control, so that direct attitude control from an earlier step does
    // not linger in a figure that sets none. After it, the call would wipe out what the figure has
    // just set.
    air.Prop().NeutralDirectAttitudeControl();
    const Figure *figure = FigureOf(maneuver);
    return figure != nullptr ? (this->*figure->control)(air, sim, dt) : FormationControl(air, sim, dt);
}

KXRESULT WzAirshowControl::FormationDecision(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    // The class name in the call is needed: a plain MakeDecision would come back to this class's
    // own dispatch and, for a code without a row, recurse without end. The same holds for
    // ApplyControl below.
    return WzFormation::MakeDecision(air, sim, dt);
}

KXRESULT WzAirshowControl::FormationControl(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    return WzFormation::ApplyControl(air, sim, dt);
}

KXRESULT WzAirshowControl::MakeDecisionRollWithTeamSmoke(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    // Only slot 1 rolls by itself; the other slots follow in formation, and the formation's result
    // is dropped in favour of KXOK.
    if (slot == 1) {
        return MakeDecisionBarrelRoll(air, sim, dt);
    }
    FormationDecision(air, sim, dt);  // a wingman without its leader flies on
    return KXOK;
}

KXRESULT WzAirshowControl::ApplyControlRollWithTeamSmoke(WzAirplane &air, WzSimulationLookup &sim, const double &dt)
{
    if (slot == 1) {
        return ApplyControlBarrelRoll(air, sim, dt);
    }
    FormationControl(air, sim, dt);
    // Slots 5 and up smoke throughout, slots 2 and 3 only while rollPhase is 0. Slot 4 has its
    // button left alone here.
    if (slot >= 5) {
        air.Prop().SetSmokeButton(KXTRUE);
    } else if (slot == 2 || slot == 3) {
        air.Prop().SetSmokeButton(rollPhase == 0 ? KXTRUE : KXFALSE);
    }
    return KXOK;
}

// The frame of a figure

KXBOOL WzAirshowControl::TimerRunning(double &timer, const double &dt)
{
    // Tests first and subtracts after. With a timer of 1.0, dt 0.4 and a tolerance well under 0.2,
    // three calls return true and leave 0.6, 0.2 and -0.2; the fourth returns false and changes
    // nothing.
    if (timer > KxTolerance) {
        timer -= dt;
        return KXTRUE;
    }
    return KXFALSE;
}

KXBOOL WzAirshowControl::CountDownOut(double &timer, const double &dt)
{
    // Subtracts first and tests after, so the same 1.0 and 0.4 report the end on the third call,
    // one step before TimerRunning turns false. Further calls keep subtracting and keep reporting
    // the end.
    timer -= dt;
    return timer < KxTolerance ? KXTRUE : KXFALSE;
}

void WzAirshowControl::EndAfter(double &timer, const double &dt)
{
    if (CountDownOut(timer, dt) == KXTRUE) {
        accomplished = KXTRUE;
    }
}

void WzAirshowControl::EndAfterHold(const double &dt)
{
    // The step that uses up the time does not end the figure yet: 0.5 with dt 0.25 takes two calls
    // to reach 0, and the third sets accomplished. A negative rest is cleared to 0 at that point.
    if (holdTime > 0.0) {
        holdTime -= dt;
    } else {
        holdTime = 0.0;
        accomplished = KXTRUE;
    }
}

KXRESULT WzAirshowControl::FlyLevel(WzAirplane &air, WzSimulationLookup &sim)
{
    // Aims at a vertical speed of 0 and names no altitude, so height lost earlier is not regained.
    return ControlGForVerticalSpeed(air, sim, 0.0, 3.0);
}

WzFormation *WzAirshowControl::SlotFormationAP(int n) const
{
    // Slots count from 1 and the array from 0. A number out of range gives null, and so does a
    // slot without an airplane, which GetFormationAP checks.
    return (1 <= n && n <= numSlot) ? GetFormationAP(slotAirplane[n - 1]) : nullptr;
}

WzAirshowControl *WzAirshowControl::SlotAirshowAP(int n) const
{
    return (1 <= n && n <= numSlot) ? GetAirshowAP(slotAirplane[n - 1]) : nullptr;
}

double WzAirshowControl::ProfileAltitude(const double profile[numAltitudeStep], double a) const
{
    const double step = 10.0 * M_PI / 180.0;
    // profile[k] is the altitude at (k + 1) * 10 degrees, with refAltitude standing for 0 degrees;
    // a is in radians. For 25 degrees k is 2, and the result lies midway between profile[1] at 20
    // and profile[2] at 30 degrees.
    const int k = std::clamp((int)std::floor(a / step), 0, numAltitudeStep - 1);
    const double lower = k == 0 ? refAltitude : profile[k - 1];
    const double upper = profile[k];
    // Only k is clamped, not a, so an angle outside the profile continues the line of the first or
    // last step instead of stopping at its end value.
    return lower + (a - k * step) / step * (upper - lower);
}

void WzAirshowControl::RecordProfile(double profile[numAltitudeStep], int from, int to, double altitude)
{
    // Both ends are included and cut to the array, so a range reaching past it is harmless and one
    // with from above to writes nothing.
    for (int k = std::max(from, 0); k <= std::min(to, numAltitudeStep - 1); ++k) {
        profile[k] = altitude;
    }
}

void WzAirshowControl::SetSmoke(WzAirplane &air, bool on)
{
    air.Prop().SetSmokeButton(on ? KXTRUE : KXFALSE);
}

double WzAirshowControl::GetSpacing(const WzAirplane &air)
{
    return 0.85 * air.GetRadiusFromCollision();
}

double WzAirshowControl::VerticalSpeed(const WzAirplane &air)
{
    KxVec3 vel;
    air.Prop().GetVelocity(vel);
    return vel.y;
}

double WzAirshowControl::RollRate(const WzAirplane &air)
{
    KxAtt3 rate;
    air.Prop().GetRotationSpeed(rate);
    return rate.b();
}

bool WzAirshowControl::LevelAndSteady(const WzAirplane *air)
{
    // Bank alone is not enough: an airplane rolling through wings level has a bank near 0 for a
    // moment, and the roll rate rules it out. A null airplane counts as not steady.
    return air != nullptr && fabs(air->GetAttitude().b()) < deg && fabs(RollRate(*air)) < deg;
}

// Lookups and the leader switch

WzFormation *WzAirshowControl::GetFormationAP(WzAirplane *air)
{
    WzAutopilot *pilot = air != nullptr ? air->GetAutopilot() : nullptr;
    // The type check is what makes the static_cast valid. An air show autopilot is accepted too,
    // because it is built on WzFormation.
    if (pilot != nullptr && (pilot->Type() == TYPE_FORMATION || pilot->Type() == TYPE_AIRSHOW)) {
        return static_cast<WzFormation *>(pilot);
    }
    return nullptr;
}

WzAirshowControl *WzAirshowControl::GetAirshowAP(WzAirplane *air)
{
    WzAutopilot *pilot = air != nullptr ? air->GetAutopilot() : nullptr;
    return (pilot != nullptr && pilot->Type() == TYPE_AIRSHOW) ? static_cast<WzAirshowControl *>(pilot) : nullptr;
}

KXBOOL WzAirshowControl::SwitchLeader(WzAirplane *newLeader, WzAirplane *wingman)
{
    // Null arguments and a wingman without a formation or air show autopilot end here, before
    // anything is changed.
    WzFormation *pilot = newLeader != nullptr ? GetFormationAP(wingman) : nullptr;
    if (pilot == nullptr) {
        return KXFALSE;
    }
    KxVec3 place;
    // Turns the offset into the new leader's own axes, so the wingman's present position becomes
    // its place and the switch asks for no sudden move. With an unrotated leader at (100, 0, 100)
    // and the wingman at (110, 0, 80), place is (10, 0, -20).
    newLeader->GetAttitude().MulInverse(place, wingman->GetPosition() - newLeader->GetPosition());
    pilot->SetLeader(newLeader);
    pilot->SetShouldBe(place);
    return KXTRUE;
}
