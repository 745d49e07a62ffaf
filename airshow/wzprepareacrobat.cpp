#include "airshow/wzprepareacrobat.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "airshow/wzairshowcontrol.h"
#include "app/wzrandom.h"
#include "base/kxarray.h"
#include "base/kxpointline.h"
#include "base/kxstring.h"
#include "base/kxtolerance.h"
#include "sim/wzdemomodeinfo.h"
#include "sim/wzflightfieldservices.h"
#include "sim/wzsimulation.h"
#include "sim/wzstartposinfo.h"
#include "sim/wzworld.h"
#include "vehicle/wzaircraftcarrierproperty.h"
#include "vehicle/wzairplaneproperty.h"
#include "vehicle/wzgroundproperty.h"
#include "world/wzairplane.h"
#include "world/wzground.h"

namespace {

const double deg = M_PI / 180.0;

// Where the display team starts: the start point P and attitude A, the spectator point T and
// the reference ground object G.
struct StartPlace {
    KxVec3 start;
    KxAtt3 att;
    KxVec3 spectator;
    WzExistence *ground = nullptr;
};

// The spectator point by the side rule: 1500 m ahead of the start, 10 m to a side drawn at
// random, 10 m up.
KxVec3 SpectatorBeside(const KxVec3 &start, const KxAtt3 &att)
{
    const double side = WzRand() % 100 <= 49 ? 10.0 : -10.0;
    KxVec3 w;
    att.Mul(w, KxVec3(side, 10.0, 1500.0));
    return KxVec3(start.x + w.x, 10.0, start.z + w.z);
}

KxAtt3 TurnedAround(KxAtt3 att)
{
    att.AddH(M_PI);
    return att;
}

// Over a viewable carrier near a tower view (the tower view the spectator point), else over
// any viewable carrier, else short of a tower view, else over the origin.
StartPlace StartOverTheField(const WzSimulation &sim)
{
    KxArray<WzGround *> carriers, carriersWithTower;
    KxArray<KxVec3> towerPoints;
    const WzFlightFieldServices &services = sim.GetFieldServices();
    if (services.GetNumILSFacility() > 0 && sim.GetNumTowerView() > 0) {
        for (int i = 0; i < services.GetNumILSFacility(); ++i) {
            WzGround *ils = services.GetILS(i);
            const WzAircraftCarrierProperty *carrier = ils != nullptr ? ils->Prop().GetAircraftCarrierProperty() : nullptr;
            if (carrier == nullptr || carrier->CanBeViewpoint() != KXTRUE) {
                continue;
            }
            carriers.AppendItem(ils);
            for (int k = 0; k < sim.GetNumTowerView(); ++k) {
                const KxVec3 &tower = sim.GetTowerView(k);
                if ((tower - ils->GetPosition()).GetSquareLength() < 16000000.0) {
                    carriersWithTower.AppendItem(ils);
                    towerPoints.AppendItem(tower);
                }
            }
        }
    }
    StartPlace place;
    if (carriersWithTower.GetN() > 0) {
        const long i = WzRand() % (long)carriersWithTower.GetN();
        place.start = carriersWithTower[i]->GetPosition();
        place.att = TurnedAround(carriersWithTower[i]->GetAttitude());
        place.spectator = towerPoints[i];
        place.ground = carriersWithTower[i];
        return place;
    }
    if (carriers.GetN() > 0) {
        WzGround *carrier = carriers[WzRand() % (long)carriers.GetN()];
        place.start = carrier->GetPosition();
        place.att = TurnedAround(carrier->GetAttitude());
        place.ground = carrier;
    } else if (sim.GetNumTowerView() > 0) {
        place.start = sim.GetTowerView(WzRand() % sim.GetNumTowerView()) - KxVec3(0.0, 0.0, 1500.0);
    }
    place.spectator = SpectatorBeside(place.start, place.att);
    return place;
}

// The runways under the field's start positions whose names begin with "RW", each once, with
// their corners at the start position's height.
struct RunwayCorners {
    KxArray<const KxSceneryRectRegion *> regions;
    KxArray<KxVec3> corners;  // four per region
};

RunwayCorners FieldRunways(const WzWorld &world, const WzSimulation &sim, const KxString &fieldName)
{
    RunwayCorners runways;
    KxString name;
    for (int n = 0; world.GetFieldStartPositionName(name, fieldName.Txt(), n) == KXOK; ++n) {
        WzStartPosInfo info;
        KxVec3 pos;
        KxAtt3 att;
        if (strncmp(name.Txt(), "RW", 2) != 0 || world.GetStartPositionInfo(info, fieldName.Txt(), name.Txt()) != KXTRUE ||
            info.InterpretPosition(pos, att) != KXTRUE) {
            continue;  // not a runway start, or one without a position
        }
        const KxSceneryRectRegion *rgn = nullptr;
        KxVec3 rect[4];
        if (sim.GetFieldServices().GetRunwayRectFromPosition(rgn, rect, pos) != KXTRUE) {
            continue;
        }
        bool known = false;
        for (long i = 0; i < (long)runways.regions.GetN(); ++i) {
            known = known || runways.regions[i] == rgn;
        }
        if (!known) {
            runways.regions.AppendItem(rgn);
            for (KxVec3 corner : rect) {
                corner.y = pos.y;
                runways.corners.AppendItem(corner);
            }
        }
    }
    return runways;
}

// A take-off start: at rest, 200 m along a random runway from one of its ends, sideOffset to
// the right of its centre line. KXFALSE without a field or a runway start.
KXBOOL StartOnARunway(StartPlace &place, const WzWorld &world, const WzSimulation &sim, double sideOffset)
{
    KxString fieldName;
    KxVec3 fieldPos;
    KxAtt3 fieldAtt;
    if (sim.GetLoadedField(fieldName, fieldPos, fieldAtt) != KXOK) {
        return KXFALSE;
    }
    const RunwayCorners runways = FieldRunways(world, sim, fieldName);
    if (runways.regions.GetN() == 0) {
        return KXFALSE;
    }
    const long r = WzRand() % (long)runways.regions.GetN();
    KxVec3 c[4] = {runways.corners[4 * r], runways.corners[4 * r + 1], runways.corners[4 * r + 2], runways.corners[4 * r + 3]};
    if ((c[1] - c[0]).GetSquareLength() > (c[2] - c[1]).GetSquareLength()) {
        const KxVec3 c3 = c[3];  // c0-c1 becomes a short side
        c[3] = c[2];
        c[2] = c[1];
        c[1] = c[0];
        c[0] = c3;
    }
    KxVec3 along = c[2] - c[1];
    along.Normalize();
    const KxVec3 middle = (c[0] + c[1]) / 2.0;
    place.att.SetForwardVector(along);
    KxVec3 side;
    place.att.Mul(side, KxVec3(sideOffset, 0.0, 0.0));
    place.start = middle + side + along * 200.0;
    place.ground = nullptr;
    place.spectator = SpectatorBeside(place.start, place.att);
    return KXTRUE;
}

// The team starts as far from the spectator as before and flies straight at it.
void TurnHeadOn(StartPlace &place)
{
    const KxVec3 level(place.start.x, place.spectator.y, place.start.z);
    KxVec3 foot;
    if (KxGetNearestPointOnLine3(foot, level, level + place.att.GetForwardVector(), place.spectator) != KXOK) {
        return;
    }
    KxVec3 n = foot - place.spectator;
    if (n.GetLength() <= KxTolerance) {
        return;  // the flight line passes through the spectator point
    }
    n = n / n.GetLength();
    place.start = place.spectator + n * (level - place.spectator).GetLength();
    const double bank = place.att.b();
    place.att.SetForwardVector(-n);
    place.att.SetB(bank);
}

// The display team as it is built: the leader, the airplanes added by slot, and the start
// state every one of them takes.
class PrepareTeam {
public:
    PrepareTeam(WzWorld &world, WzDemoModeInfo &info, const char *type, WzAirplane &leader, KXBOOL mirrored)
        : world(world), info(info), type(type), leader(leader), mirrored(mirrored)
    {
        slotAir[0] = &leader;
    }

    // The leader's air-show pilot with code c, placed with the team's start state.
    WzAirshowControl *LeadShow(int code, int leaderSlot = 1)
    {
        WzAirshowControl *pilot = Show(code, leaderSlot);
        leader.Prop().SetPosition(start);
        leader.Prop().SetAttitude(att);
        leader.Prop().SetVelocity(velocity);
        leader.SetAutopilot(pilot);
        return pilot;
    }
    // The leader's air-show pilot with code c that waits wait seconds and pulls loopG in loops.
    WzAirshowControl *LeadShowAfter(int code, double wait, double loopG)
    {
        WzAirshowControl *pilot = LeadShow(code);
        pilot->waitTime = wait;
        pilot->loopG = loopG;
        return pilot;
    }
    // A wingman of slot n at station under its pilot (a formation pilot that keeps station on
    // the leader); null, the pilot deleted, when the airplane cannot be added.
    WzAirplane *AddWingman(int n, WzFormation *pilot, const KxVec3 &station)
    {
        WzAirplane *air = static_cast<WzAirplane *>(world.AddAirplane(type, KXFALSE, 0));
        if (air == nullptr) {
            delete pilot;
            return nullptr;
        }
        air->Prop().UnloadAllWeapon();
        air->Prop().SendCommand(onRunway ? "CTLLDGEA TRUE" : "CTLLDGEA FALSE");
        KxVec3 offset;
        att.Mul(offset, station);
        air->Prop().SetPosition(start + offset);
        air->Prop().SetAttitude(att);
        air->Prop().SetVelocity(velocity);
        pilot->SetLeader(&leader);
        pilot->SetShouldBe(station);
        air->SetAutopilot(pilot);
        if (1 <= n && n <= WzAirshowControl::numSlot) {
            slotAir[n - 1] = air;
        }
        members.AppendItem(air);
        return air;
    }
    WzAirshowControl *Show(int code, int n)
    {
        WzAirshowControl *pilot = WzAirshowControl::Create();
        pilot->maneuver = code;
        pilot->slot = n;
        return pilot;
    }
    WzFormation *Form(KXBOOL sync)
    {
        WzFormation *pilot = WzFormation::Create();
        pilot->buttonSync = sync;
        return pilot;
    }
    void Mirror(WzAirshowControl &pilot) const { pilot.turnDirection = mirrored == KXTRUE ? -1.0 : 1.0; }
    void ListSlots(WzAirshowControl &pilot, int first, int last) const
    {
        for (int n = first; n <= last; ++n) {
            pilot.slotAirplane[n - 1] = slotAir[n - 1];
        }
    }
    void Position(int pos, WzAirplane *air)  // 1 to 10 and -1 to -10
    {
        if (1 <= pos && pos <= WzDemoModeInfo::numFormationSlot) {
            info.formationPos[pos - 1] = air;
        } else if (-WzDemoModeInfo::numFormationSlot <= pos && pos <= -1) {
            info.formationNeg[-pos - 1] = air;
        }
    }
    void PositionsBySlot(int last)
    {
        for (int n = 1; n <= last; ++n) {
            Position(n, slotAir[n - 1]);
        }
    }
    KxVec3 Delta(int n) const
    {
        KxVec3 pos;
        WzAirshowControl::GetDeltaPosition(pos, n, spacing);
        return pos;
    }

    WzWorld &world;
    WzDemoModeInfo &info;
    const char *type;
    WzAirplane &leader;
    KXBOOL mirrored;
    KxVec3 start, velocity;
    KxAtt3 att;
    double spacing = 0.0;
    double speed = 0.0;  // m/s
    bool onRunway = false;
    WzAirplane *slotAir[WzAirshowControl::numSlot] = {};
    KxArray<WzAirplane *> members;  // the leader and every airplane added
};

// Team builders, one per acro type

void Corkscrew(PrepareTeam &t)
{
    WzAirshowControl *lead = t.LeadShow(WzAirshowControl::MANEUVER_CORKSCREW, 5);
    lead->corkScrewPhase = 10;
    lead->waitTime = 2.0;
    WzAirshowControl *flyer = t.Show(WzAirshowControl::MANEUVER_CORKSCREW, 6);
    flyer->corkScrewPhase = 10;
    flyer->corkScrewRadius = 50.0;
    WzAirplane *second = t.AddWingman(6, flyer, KxVec3(-50.0, 0.0, -20.0));
    lead->slotAirplane[5] = second;
    t.Position(-1, &t.leader);
    t.Position(-2, second);
}

// A lone figure of the leader.
WzAirshowControl *Solo(PrepareTeam &t, int code, bool mirror)
{
    WzAirshowControl *lead = t.LeadShow(code);
    if (mirror) {
        t.Mirror(*lead);
    }
    t.Position(-1, &t.leader);
    return lead;
}

void SlowRoll(PrepareTeam &t)
{
    Solo(t, WzAirshowControl::MANEUVER_BARRELROLL, true);
}

// The leader's figure with slots 2 to 6 in the delta under formation pilots.
WzAirshowControl *DeltaOfFormationPilots(PrepareTeam &t, int code)
{
    WzAirshowControl *lead = t.LeadShowAfter(code, 2.0, 4.0);
    for (int n = 2; n <= 6; ++n) {
        t.AddWingman(n, t.Form(KXTRUE), t.Delta(n));
    }
    t.PositionsBySlot(6);
    return lead;
}

void DeltaLoop(PrepareTeam &t)
{
    DeltaOfFormationPilots(t, WzAirshowControl::MANEUVER_LOOP);
}

void DeltaRoll(PrepareTeam &t)
{
    t.Mirror(*DeltaOfFormationPilots(t, WzAirshowControl::MANEUVER_BARRELROLL));
}

void TightTurn(PrepareTeam &t)
{
    WzAirshowControl *lead = Solo(t, WzAirshowControl::MANEUVER_360TURN, true);
    lead->turnBank = 80.0 * deg;
    lead->loopAfterTurn = KXFALSE;
}

void TurnAndLoop(PrepareTeam &t)
{
    WzAirshowControl *lead = Solo(t, WzAirshowControl::MANEUVER_360TURN, true);
    lead->turnBank = 70.0 * deg;
    lead->loopAfterTurn = KXTRUE;
}

void TrailToDiamondRoll(PrepareTeam &t)
{
    WzAirshowControl *lead = t.LeadShow(WzAirshowControl::MANEUVER_TRAILTODIAMONDROLL);
    t.Mirror(*lead);
    lead->waitTime = 2.0;
    for (int i = 1; i <= 3; ++i) {
        t.AddWingman(i + 1, t.Form(KXTRUE), KxVec3(0.0, -3.5 * i, -1.6 * t.spacing * i));
    }
    t.ListSlots(*lead, 2, 4);
    t.PositionsBySlot(4);
}

void CubanEight(PrepareTeam &t)
{
    Solo(t, WzAirshowControl::MANEUVER_CUBANEIGHT, true);
}

void DeltaLoopAndBonton(PrepareTeam &t)
{
    WzAirshowControl *lead = t.LeadShowAfter(WzAirshowControl::MANEUVER_DELTALOOPANDBONTON, 2.0, 4.0);
    for (int n = 2; n <= 6; ++n) {
        t.AddWingman(n, t.Show(WzAirshowControl::MANEUVER_DELTALOOPANDBONTON, n), t.Delta(n));
    }
    t.ListSlots(*lead, 1, 6);
    t.PositionsBySlot(6);
}

void ContinuousRoll(PrepareTeam &t)
{
    Solo(t, WzAirshowControl::MANEUVER_CONTINUOUSROLL, true)->waitTime = 1.0;
}

void RollOnTakeOff(PrepareTeam &t)
{
    WzAirshowControl *lead = t.LeadShow(WzAirshowControl::MANEUVER_ROLLONTAKEOFF, 5);
    t.Mirror(*lead);
    WzAirshowControl *second = t.Show(WzAirshowControl::MANEUVER_ROLLONTAKEOFF, 6);
    t.Mirror(*second);
    WzAirplane *air = t.AddWingman(6, second, KxVec3(-2.2 * t.spacing, 0.0, 200.0));
    if (air != nullptr) {
        second->SetLeader(nullptr);
    }
    t.Position(-1, &t.leader);
    t.Position(-2, air);
}

void RockWingPass(PrepareTeam &t, KXBOOL gearDown, double thrustVector)
{
    WzAirplaneProperty &prop = t.leader.Prop();
    if (prop.GetHasThrustVectoring() == KXTRUE) {
        prop.SetThrustVector(thrustVector);
    }
    if (gearDown == KXTRUE) {
        // Slow with the gear down: nose up by half the critical angle, the path level
        t.velocity = t.att.GetForwardVector() * (1.5 * prop.GetEstimatedLandingSpeed());
        t.att.SetP(prop.GetCriticalAOA() / 2.0);
    }
    Solo(t, WzAirshowControl::MANEUVER_ROCKWING, false)->rockGearDown = gearDown;
}

void RockWingPassClean(PrepareTeam &t)
{
    RockWingPass(t, KXFALSE, 0.4);
}

void RockWingPassDirty(PrepareTeam &t)
{
    RockWingPass(t, KXTRUE, 1.0);
}

void LineAbreastLoop(PrepareTeam &t)
{
    WzAirshowControl *lead = t.LeadShowAfter(WzAirshowControl::MANEUVER_LINEABREASTLOOP, 2.0, 3.0);
    const double abreast[] = {-2.0, 2.0, 4.0};  // slots 2 to 4, in spacings to the right
    for (int n = 2; n <= 4; ++n) {
        t.AddWingman(n, t.Show(WzAirshowControl::MANEUVER_LINEABREASTLOOP, n), KxVec3(abreast[n - 2] * t.spacing, 0.0, 0.0));
    }
    t.ListSlots(*lead, 1, 4);
    t.PositionsBySlot(4);
}

void LineAbreastRoll(PrepareTeam &t)
{
    WzAirshowControl *lead = t.LeadShowAfter(WzAirshowControl::MANEUVER_BARRELROLL, 2.0, 4.0);
    t.Mirror(*lead);
    for (int n = 2; n <= 3; ++n) {
        t.AddWingman(n, t.Form(KXTRUE), KxVec3(2.0 * (n - 1) * t.spacing, 0.0, 0.0));
    }
    t.PositionsBySlot(3);
}

void SwanToApolloRoll(PrepareTeam &t)
{
    WzAirshowControl *lead = t.LeadShowAfter(WzAirshowControl::MANEUVER_SWANTOAPOLLOROLL, 2.0, 4.0);
    t.Mirror(*lead);
    for (int n = 2; n <= 9; ++n) {
        WzAirshowControl *pilot = t.Show(WzAirshowControl::MANEUVER_SWANTOAPOLLOROLL, n);
        pilot->buttonSync = KXFALSE;
        KxVec3 station;
        WzAirshowControl::GetSwan9Position(station, n, t.spacing);
        t.AddWingman(n, pilot, station);
    }
    t.ListSlots(*lead, 1, 9);
    t.PositionsBySlot(9);
}

// The leader's figure of code with the air-show wingmen of the listed slots in the delta,
// without button sync; every pilot's slot list holds slots 1 to lastListed.
WzAirshowControl *DeltaOfShowPilots(PrepareTeam &t, int code, std::initializer_list<int> wingSlots, int lastListed)
{
    WzAirshowControl *lead = t.LeadShow(code);
    for (int n : wingSlots) {
        WzAirshowControl *pilot = t.Show(code, n);
        pilot->buttonSync = KXFALSE;
        t.AddWingman(n, pilot, t.Delta(n));
    }
    t.ListSlots(*lead, 1, lastListed);
    t.Position(1, &t.leader);
    for (int n : wingSlots) {
        t.Position(n, t.slotAir[n - 1]);
    }
    return lead;
}

void BombBurstUpward4(PrepareTeam &t)
{
    WzAirshowControl *lead = DeltaOfShowPilots(t, WzAirshowControl::MANEUVER_BOMBBURST4, {2, 3, 4}, 4);
    WzAirshowControl *solo = t.Show(WzAirshowControl::MANEUVER_BOMBBURST4, 5);
    solo->buttonSync = KXFALSE;
    t.Position(-1, t.AddWingman(5, solo, KxVec3(0.0, 0.0, -1000.0)));
    t.ListSlots(*lead, 1, 5);
}

void BombBurstDownward4(PrepareTeam &t)
{
    DeltaOfShowPilots(t, WzAirshowControl::MANEUVER_BOMBBURSTDOWNWARD4, {2, 3, 4}, 6);
}

void BombBurstDownward6(PrepareTeam &t)
{
    DeltaOfShowPilots(t, WzAirshowControl::MANEUVER_BOMBBURSTDOWNWARD6, {2, 3, 4, 5, 6}, 6);
}

void RainFall(PrepareTeam &t)
{
    DeltaOfShowPilots(t, WzAirshowControl::MANEUVER_RAINFALL, {2, 3, 5, 6}, 6);
}

// The wingmen of slots first to last with air-show pilots of code at the stations that
// station gives for each slot, button sync as given; positions by slot.
template <typename StationOf>
void ShowWingmen(PrepareTeam &t, int code, int first, int last, KXBOOL sync, StationOf station)
{
    for (int n = first; n <= last; ++n) {
        WzAirshowControl *pilot = t.Show(code, n);
        pilot->buttonSync = sync;
        t.AddWingman(n, pilot, station(n));
    }
    t.PositionsBySlot(last);
}

// Every pilot of slots 1 to last lists the team's slots 1 to listed.
void ListInEveryPilot(PrepareTeam &t, int last, int listed)
{
    for (int n = 1; n <= last; ++n) {
        if (WzAirshowControl *pilot = WzAirshowControl::GetAirshowAP(t.slotAir[n - 1])) {
            t.ListSlots(*pilot, 1, listed);
        }
    }
}

// A leader that keeps station on itself, as the breaks in slot order hand the lead on.
void LeadsItself(PrepareTeam &t, WzAirshowControl &lead)
{
    lead.SetLeader(&t.leader);
    lead.SetShouldBe(KxVec3(0.0, 0.0, 0.0));
}

void ChangeOverTurn(PrepareTeam &t)
{
    WzAirshowControl *lead = t.LeadShow(WzAirshowControl::MANEUVER_CHANGEOVERTURN);
    t.Mirror(*lead);
    lead->changeOverBank = 60.0 * deg;
    lead->waitTime = 3.0;
    const double s = t.spacing;
    ShowWingmen(t, WzAirshowControl::MANEUVER_CHANGEOVERTURN, 2, 6, KXFALSE, [s](int n) { return KxVec3(0.0, -3.5 * (n - 1), -1.6 * s * (n - 1)); });
    t.ListSlots(*lead, 1, 6);
}

// The air-show pilots of slots first to last mirrored with the team.
void MirrorSlots(PrepareTeam &t, int first, int last)
{
    for (int n = first; n <= last; ++n) {
        if (WzAirshowControl *pilot = WzAirshowControl::GetAirshowAP(t.slotAir[n - 1])) {
            t.Mirror(*pilot);
        }
    }
}

void BontonRoll(PrepareTeam &t)
{
    WzAirshowControl *lead = t.LeadShowAfter(WzAirshowControl::MANEUVER_BONTONROLL, 4.0, 4.0);
    t.Mirror(*lead);
    ShowWingmen(t, WzAirshowControl::MANEUVER_BONTONROLL, 2, 4, KXTRUE, [&t](int n) { return t.Delta(n) * 3.0; });
    MirrorSlots(t, 2, 4);
    t.ListSlots(*lead, 1, 4);
}

// The echelon of the breaks in slot order: slot 1 + i at (side x s i, -0.2 i, -s i).
void EchelonBreak(PrepareTeam &t, int code, double side, bool mirror)
{
    WzAirshowControl *lead = t.LeadShow(code);
    LeadsItself(t, *lead);
    const double s = t.spacing;
    ShowWingmen(t, code, 2, 4, KXTRUE, [s, side](int n) { return KxVec3(side * s * (n - 1), -0.2 * (n - 1), -s * (n - 1)); });
    ListInEveryPilot(t, 4, 4);
    for (int n = 1; mirror && n <= 4; ++n) {
        if (WzAirshowControl *pilot = WzAirshowControl::GetAirshowAP(t.slotAir[n - 1])) {
            t.Mirror(*pilot);
        }
    }
}

void RollingCombatPitch(PrepareTeam &t)
{
    EchelonBreak(t, WzAirshowControl::MANEUVER_ROLLINGCOMBATPITCH, -1.0, false);
}

void FormationBreak(PrepareTeam &t)
{
    EchelonBreak(t, WzAirshowControl::MANEUVER_FORMATIONBREAK, t.mirrored == KXTRUE ? -1.0 : 1.0, true);
}

void LevelBreak(PrepareTeam &t)
{
    WzAirshowControl *lead = t.LeadShowAfter(WzAirshowControl::MANEUVER_LEVELBREAK, 4.0, 4.0);
    ShowWingmen(t, WzAirshowControl::MANEUVER_LEVELBREAK, 2, 6, KXTRUE, [&t](int n) { return t.Delta(n); });
    t.ListSlots(*lead, 1, 6);
}

void PitchUpBreak(PrepareTeam &t)
{
    t.LeadShowAfter(WzAirshowControl::MANEUVER_PITCHUPBREAK, 2.0, 4.0);
    ShowWingmen(t, WzAirshowControl::MANEUVER_PITCHUPBREAK, 2, 6, KXTRUE, [&t](int n) { return t.Delta(n); });
    ListInEveryPilot(t, 6, 6);
    if (t.slotAir[5] != nullptr) {
        t.world.GetSimulation()->SetPlayerAirplane(t.slotAir[5], KXTRUE);
    }
}

void VixenBreak(PrepareTeam &t)
{
    WzAirshowControl *lead = t.LeadShowAfter(WzAirshowControl::MANEUVER_VIXENBREAK, 2.0, 4.0);
    ShowWingmen(t, WzAirshowControl::MANEUVER_VIXENBREAK, 2, 7, KXTRUE, [&t](int n) {
        KxVec3 pos;
        WzAirshowControl::GetChampaignPosition(pos, n, t.spacing);
        return pos;
    });
    t.ListSlots(*lead, 1, 7);
}

// A nine-ship team of code: slots 2 to 9 at the stations that station gives, without button
// sync; the leader lists every slot.
template <typename StationOf>
WzAirshowControl *NineShip(PrepareTeam &t, int code, StationOf station)
{
    WzAirshowControl *lead = t.LeadShow(code);
    ShowWingmen(t, code, 2, 9, KXFALSE, station);
    t.ListSlots(*lead, 1, 9);
    return lead;
}

void Diamond9ToSwanBend(PrepareTeam &t)
{
    const double s = t.spacing;
    WzAirshowControl *lead = NineShip(t, WzAirshowControl::MANEUVER_DIAMOND9TOSWANBEND,
                                      [s](int n) { return WzAirshowControl::SlotPosition(WzAirshowControl::GetDiamond9Position, n, s); });
    t.Mirror(*lead);
    lead->changeOverBank = 60.0 * deg;
    lead->waitTime = 3.0;
}

void LancasterSplit(PrepareTeam &t)
{
    const double s = t.spacing;
    WzAirshowControl *lead = NineShip(t, WzAirshowControl::MANEUVER_LANCASTERSPLIT,
                                      [s](int n) { return WzAirshowControl::SlotPosition(WzAirshowControl::GetLancasterPosition, n, s); });
    lead->waitTime = 2.0;
    lead->loopG = 4.0;
}

void ChampaignSplit(PrepareTeam &t)
{
    const double s = t.spacing;
    NineShip(t, WzAirshowControl::MANEUVER_CHAMPAIGNSPLIT, [s](int n) { return WzAirshowControl::SlotPosition(WzAirshowControl::GetChampaignPosition, n, s); });
    ListInEveryPilot(t, 9, 9);
}

void BigBattleLoop(PrepareTeam &t)
{
    const double s = t.spacing;
    // Slots 2 to 9 spread along the diamond's two front slots: the slot taken, and how far
    const int base[] = {2, 3, 3, 2, 3, 2, 3, 2};
    const double scale[] = {1.0, 1.0, 2.0, 2.0, 3.0, 3.0, 4.0, 4.0};
    WzAirshowControl *lead = NineShip(t, WzAirshowControl::MANEUVER_BIGBATTLELOOP, [s, &base, &scale](int n) {
        return WzAirshowControl::SlotPosition(WzAirshowControl::GetDiamond9Position, base[n - 2], s) * scale[n - 2];
    });
    t.Mirror(*lead);
    lead->changeOverBank = 60.0 * deg;
    lead->waitTime = 3.0;
    lead->loopThrottle = 0.8;
}

void DiamondTakeoff(PrepareTeam &t)
{
    WzAirshowControl *lead = t.LeadShow(WzAirshowControl::MANEUVER_DIAMONDTAKEOFF);
    LeadsItself(t, *lead);
    const double s = t.spacing;
    const KxVec3 stations[] = {KxVec3(-s, -0.2 * s, -s), KxVec3(s, -0.2 * s, -s), KxVec3(-2.0 * s, -0.4 * s - 4.0, -2.0 * s)};  // slots 2 to 4
    ShowWingmen(t, WzAirshowControl::MANEUVER_DIAMONDTAKEOFF, 2, 4, KXTRUE, [&stations](int n) { return stations[n - 2]; });
    for (int n = 2; n <= 4; ++n) {
        if (WzAirplane *air = t.slotAir[n - 1]) {
            air->Prop().SetPosition(KxVec3(air->GetPosition().x, t.start.y, air->GetPosition().z));  // on the runway
        }
    }
    ListInEveryPilot(t, 4, 4);
}

void RollBackToArrowhead(PrepareTeam &t)
{
    DeltaOfShowPilots(t, WzAirshowControl::MANEUVER_ROLLBACKTOARROWHEAD, {2, 3, 4}, 5)->waitTime = 1.0;
}

void LevelOpener(PrepareTeam &t)
{
    WzAirshowControl *lead = t.LeadShow(WzAirshowControl::MANEUVER_LEVELOPENER);
    t.Mirror(*lead);
    lead->waitTime = 2.0;
    ShowWingmen(t, WzAirshowControl::MANEUVER_LEVELOPENER, 2, 5, KXFALSE, [&t](int n) { return n <= 4 ? t.Delta(n) : t.Delta(4) * 2.0; });
    ListInEveryPilot(t, 5, 6);
    MirrorSlots(t, 2, 5);
}

// The two solos of the crossing figures: the leader flies slot 5, the second airplane slot 6 at
// station, both waiting 1 s; each pilot lists the pair.
WzAirplane *CrossingSolos(PrepareTeam &t, int code, const KxVec3 &station)
{
    WzAirshowControl *lead = t.LeadShow(code, 5);
    lead->waitTime = 1.0;
    WzAirshowControl *pilot = t.Show(code, 6);
    pilot->waitTime = 1.0;
    WzAirplane *second = t.AddWingman(6, pilot, station);
    t.slotAir[4] = &t.leader;
    t.ListSlots(*lead, 5, 6);
    t.ListSlots(*pilot, 5, 6);
    t.Position(-1, &t.leader);
    t.Position(-2, second);
    return second;
}

void TackCross(PrepareTeam &t)
{
    WzAirplane *second = CrossingSolos(t, WzAirshowControl::MANEUVER_TACKCROSS, KxVec3(-2.5 * t.spacing, 0.0, -2.7 * t.spacing));
    if (second != nullptr) {
        t.world.GetSimulation()->SetPlayerAirplane(second, KXTRUE);
    }
}

void BigHeart(PrepareTeam &t)
{
    CrossingSolos(t, WzAirshowControl::MANEUVER_BIGHEART, KxVec3(-t.spacing, -1.5, -t.spacing));
}

void LetterEight(PrepareTeam &t)
{
    WzAirshowControl *lead = t.LeadShow(WzAirshowControl::MANEUVER_LETTEREIGHT);
    ShowWingmen(t, WzAirshowControl::MANEUVER_LETTEREIGHT, 2, 4, KXTRUE, [&t](int n) { return t.Delta(n); });
    t.ListSlots(*lead, 1, 6);
}

// The star figures: the leader and the air-show wingmen of the listed slots in the delta,
// without button sync, every pilot listing slots 1 to 6.
void StarTeam(PrepareTeam &t, int code, std::initializer_list<int> wingSlots)
{
    DeltaOfShowPilots(t, code, wingSlots, 6);
    ListInEveryPilot(t, 6, 6);
}

void StarCross(PrepareTeam &t)
{
    StarTeam(t, WzAirshowControl::MANEUVER_STARCROSS, {2, 3, 5, 6});
}

void BombBurstUpward6(PrepareTeam &t)
{
    StarTeam(t, WzAirshowControl::MANEUVER_BOMBBURST6, {2, 3, 4, 5, 6});
}

void StarOfDavid(PrepareTeam &t)
{
    StarTeam(t, WzAirshowControl::MANEUVER_STAROFDAVID, {2, 3, 4, 5, 6});
}

void DoubleFarvel(PrepareTeam &t)
{
    WzAirshowControl *lead = t.LeadShowAfter(WzAirshowControl::MANEUVER_DOUBLEFARVEL, 1.0, 4.0);
    t.Mirror(*lead);
    ShowWingmen(t, WzAirshowControl::MANEUVER_DOUBLEFARVEL, 2, 4, KXTRUE, [&t](int n) {
        const KxVec3 d = t.Delta(n);
        return KxVec3(3.0 * d.x, -d.y, 1.5 * d.z);
    });
    MirrorSlots(t, 2, 4);
    t.ListSlots(*lead, 1, 4);
}

// The scenes by acro type: altitude (m; the take-off types keep the runway's height), the
// shift of the start along the flight line in seconds of flight, and the team. An acro type
// without a row is not flown.
struct AcroScene {
    int acroType;
    double altitude;
    double shift;
    void (*build)(PrepareTeam &team);
    double runwaySideOffset;  // m; 0 for a start in the air
};

const AcroScene scenes[] = {
    {1, 280.0, -25.0, Corkscrew, 0.0},         {2, 150.0, -20.0, SlowRoll, 0.0},
    {3, 170.0, -5.0, DeltaLoop, 0.0},          {4, 170.0, -20.0, DeltaRoll, 0.0},
    {5, 140.0, 0.0, TightTurn, 0.0},           {6, 140.0, 0.0, TurnAndLoop, 0.0},
    {7, 240.0, 0.0, BombBurstUpward4, 0.0},    {13, 330.0, 0.0, BombBurstDownward4, 0.0},
    {14, 330.0, 0.0, BombBurstDownward6, 0.0}, {24, 330.0, 0.0, RainFall, 0.0},
    {8, 140.0, 0.0, ChangeOverTurn, 0.0},      {12, 120.0, 0.0, BontonRoll, 0.0},
    {15, 330.0, 0.0, RollingCombatPitch, 0.0}, {21, 200.0, 0.0, LevelBreak, 0.0},
    {23, 140.0, 0.0, PitchUpBreak, 0.0},       {31, 330.0, 0.0, FormationBreak, 0.0},
    {39, 170.0, -20.0, VixenBreak, 0.0},       {35, 170.0, -5.0, Diamond9ToSwanBend, 0.0},
    {16, 0.0, 0.0, DiamondTakeoff, 6.0},       {22, 100.0, 0.0, RollBackToArrowhead, 0.0},
    {30, 140.0, 0.0, LevelOpener, 0.0},        {37, 170.0, -5.0, LancasterSplit, 0.0},
    {38, 170.0, 0.0, ChampaignSplit, 0.0},     {40, 170.0, -5.0, BigBattleLoop, 0.0},
    {9, 140.0, -5.0, TrailToDiamondRoll, 0.0}, {10, 140.0, 5.0, CubanEight, 0.0},
    {11, 140.0, 0.0, DeltaLoopAndBonton, 0.0}, {17, 140.0, 0.0, ContinuousRoll, 0.0},
    {18, 0.0, 0.0, RollOnTakeOff, 11.0},       {25, 100.0, 0.0, RockWingPassClean, 0.0},
    {26, 100.0, 0.0, RockWingPassDirty, 0.0},  {32, 170.0, 0.0, LineAbreastLoop, 0.0},
    {33, 170.0, 0.0, LineAbreastRoll, 0.0},    {36, 170.0, -5.0, SwanToApolloRoll, 0.0},
    {34, 80.0, 0.0, DoubleFarvel, 0.0},        {19, 140.0, 0.0, TackCross, 0.0},
    {20, 300.0, -10.0, BigHeart, 0.0},         {27, 140.0, 0.0, LetterEight, 0.0},
    {28, 330.0, 0.0, StarCross, 0.0},          {29, 240.0, 0.0, BombBurstUpward6, 0.0},
    {41, 330.0, 0.0, StarOfDavid, 0.0},
};

const AcroScene *SceneOf(int acroType)
{
    for (const AcroScene &scene : scenes) {
        if (scene.acroType == acroType) {
            return &scene;
        }
    }
    return nullptr;
}

bool TurnsHeadOn(int acroType)
{
    for (int t : {1, 4, 19, 20, 27, 30, 37, 38, 39}) {
        if (t == acroType) {
            return true;
        }
    }
    return false;
}

}  // namespace

KXBOOL IsMirroredDisplayTeam(const char *airplaneType)
{
    KxString upper(airplaneType != nullptr ? airplaneType : "");
    upper.Capitalize();
    return (strstr(upper.Txt(), "BLUE") != nullptr && strstr(upper.Txt(), "IMPULSE") != nullptr) ? KXTRUE : KXFALSE;
}

KXRESULT PrepareAcrobat(WzWorld &world, WzDemoModeInfo &info, const char *airplaneType, int acroType)
{
    info.Initialize(WZDEMOMODE_AIRSHOW);
    WzSimulation *sim = world.GetSimulation();
    const AcroScene *scene = SceneOf(acroType);  // every acro type from 1 to 41 has one
    if (sim == nullptr) {
        return KXERR;
    }
    const bool onRunway = scene != nullptr && scene->runwaySideOffset > 0.0;
    StartPlace place;
    if (onRunway) {
        if (StartOnARunway(place, world, *sim, scene->runwaySideOffset) != KXTRUE) {
            return KXERR;
        }
    } else {
        place = StartOverTheField(*sim);
        if (TurnsHeadOn(acroType)) {
            TurnHeadOn(place);
        }
    }

    info.refPoint = place.spectator;
    info.refObj = place.ground;
    info.acroType = acroType;
    WzAirplane *leader = static_cast<WzAirplane *>(world.AddAirplane(airplaneType, KXTRUE, 0));
    if (leader == nullptr) {
        return KXERR;
    }
    WzAirplaneProperty &prop = leader->Prop();
    prop.UnloadAllWeapon();
    prop.SendCommand("CTLLDGEA FALSE");
    if (scene == nullptr) {
        return KXERR;  // an acro type outside 1 to 41
    }

    PrepareTeam team(world, info, airplaneType, *leader, IsMirroredDisplayTeam(airplaneType));
    team.members.AppendItem(leader);
    team.speed = prop.IsJet() == KXTRUE ? 140.0 : 70.0;
    team.spacing = WzAirshowControl::GetSpacing(*leader);
    team.att = place.att;
    team.start = place.start;
    team.onRunway = onRunway;
    if (onRunway) {
        prop.SendCommand("CTLLDGEA TRUE");
    } else {
        team.start.y = scene->altitude;
        team.start += place.att.GetForwardVector() * (scene->shift * team.speed);
        team.velocity = place.att.GetForwardVector() * team.speed;
    }
    scene->build(team);

    for (long i = 0; i < (long)team.members.GetN(); ++i) {
        team.members[i]->Prop().SendCommand("INITFUEL 20%");
        team.members[i]->Prop().SetSmokeOil(100.0);
    }
    return KXOK;
}
