// The airliner fly-by's scenes (PrepareConcordeFlyby) and the per-step script of each kind
// (ConcordeFlyByOneStep).
#include "airshow/wzconcordeflyby.h"

#include <cmath>
#include <cstring>

#include "ai/wzformation.h"
#include "ai/wzgotoposition.h"
#include "ai/wzlandingautopilot.h"
#include "ai/wztakeoffautopilot.h"
#include "airshow/wzprepareacrobat.h"
#include "app/wzatmosphere.h"
#include "app/wzrandom.h"
#include "base/kxstring.h"
#include "base/kxtolerance.h"
#include "sim/wzdemomodeinfo.h"
#include "sim/wzflightfieldservices.h"
#include "sim/wzflightlookup.h"
#include "sim/wzflightterrain.h"
#include "sim/wzsimulation.h"
#include "sim/wzworld.h"
#include "vehicle/wzaircraftcarrierproperty.h"
#include "world/wzairplane.h"
#include "world/wzground.h"

namespace {

// Builds the scene of one airliner fly-by and then steers it step by step. PrepareConcordeFlyby
// resets the info and lets PrepareKind choose the builder, which adds, places and pilots the
// airplanes; ConcordeFlyByOneStep later swaps or retunes those pilots as distances, heights and
// times are reached. The two halves meet in WzDemoModeInfo: refPoint is the point distances are
// measured to, refObj the ILS, flyByStage the place in the script and formationPos[0] the lead. A
// script does not stop the run itself: it sets terminateTime through EndIn, and the demonstration
// loop stops when that time comes.
const char *const airliner = "CONCORDE";
const char *const showCentre = "BUCKINGHAM_SHOWCENTER";
const double flyByThrustVector = 0.4;
const double tan30 = 0.5773502691896257;

// The nine display jets' stations of kind 2 behind and below the airliner, before the 42 m
// that they keep further back.
const KxVec3 hawkStation[9] = {
    KxVec3(0.0, -2.0, 0.0),     KxVec3(-10.0, -2.5, -7.0), KxVec3(10.0, -2.5, -7.0),   KxVec3(-20.0, -2.5, -14.0), KxVec3(20.0, -2.5, -14.0),
    KxVec3(-30.0, -3.0, -21.0), KxVec3(30.0, -3.0, -21.0), KxVec3(-40.0, -3.5, -28.0), KxVec3(40.0, -3.5, -28.0),
};

// Null when nothing was added or the added object is not a WzAirplane; callers must test it before
// use.
WzAirplane *AddFlyByAirplane(WzWorld &world, const char *type, KXBOOL isPlayer)
{
    return dynamic_cast<WzAirplane *>(world.AddAirplane(type, isPlayer, 0));
}

// Takes v from the axes of att to world axes. MulInverse, used further down, goes the other way.
KxVec3 Turned(const KxAtt3 &att, const KxVec3 &v)
{
    KxVec3 w;
    att.Mul(w, v);
    return w;
}

// Height is left out, so the distance limits of the scripts mean the same at any altitude.
double HorizontalDistance(const KxVec3 &a, const KxVec3 &b)
{
    return sqrt((a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z));
}

// In the air at pos along att with the velocity vel (world), gear up or down.
void PlaceFlying(WzAirplane &air, const KxVec3 &pos, const KxAtt3 &att, const KxVec3 &vel, KXBOOL gearDown)
{
    air.Prop().SetPosition(pos);
    air.Prop().SetAttitude(att);
    air.Prop().SetVelocity(vel);
    air.Prop().SetState(WZFLYING, WZDIEDOF_NULL);
    air.SendCommand(gearDown == KXTRUE ? "CTLLDGEA TRUE" : "CTLLDGEA FALSE");
}

// A go-to pilot toward one destination at airspeed (m/s), without an altitude floor.
WzGotoPosition *GiveGotoPilot(WzAirplane &air, const KxVec3 &destination, double airspeed, KXBOOL wingsLevel)
{
    // The pilot is filled in completely before SetAutopilot hands it to the airplane. Several
    // scenes pass the airplane's own start point as destination together with wingsLevel, where
    // the point only gives the pilot a target and is soon behind the airplane.
    WzGotoPosition *pilot = WzGotoPosition::Create();
    pilot->SetSingleDestination(destination);
    pilot->SetSpeed(airspeed);
    pilot->straight = wingsLevel;
    pilot->minimumAltitude = 0.0;
    air.SetAutopilot(pilot);
    return pilot;
}

// A landing pilot of up to 90 deg of bank on that ILS; stopping on the runway unless exit.
void GiveLandingPilot(WzAirplane &air, const WzSimulation &sim, const WzGround *ils, KXBOOL exit)
{
    WzLandingAutopilot *pilot = WzLandingAutopilot::Create();
    pilot->SetAirplaneInfo(air, M_PI / 2.0);
    pilot->SetIls(air, sim.GetLookup(), ils);
    pilot->exitRunway = exit;
    air.SetAutopilot(pilot);
}

// A wingman of leader at station (the leader's axes), its own buttons and gear.
void GiveFormationPilot(WzAirplane &air, const WzAirplane &leader, const KxVec3 &station, KXBOOL gearCopy)
{
    WzFormation *pilot = WzFormation::Create();
    pilot->SetLeader(&leader);
    pilot->SetShouldBe(station);
    pilot->buttonSync = KXFALSE;
    // Kind 2 copies the leader's gear. Kinds 10 and 11 do not, because there the leader flies gear
    // down while the escorts are placed gear up.
    pilot->gearCopy = gearCopy;
    air.SetAutopilot(pilot);
}

// The airliner settled at one of four start positions, drawn by the low two bits of r.
KXRESULT SettleAtOneOf(WzWorld &world, WzAirplane &air, const char *const start[4], int r)
{
    // The mask keeps the index within the four names whatever r is: r = 6 gives 6 & 3 = 2, the
    // third name.
    if (world.SettleAirplane(&air, start[r & 3]) != KXOK) {
        return KXERR;
    }
    air.Prop().SetThrustVector(flyByThrustVector);
    return KXOK;
}

// Kind 0: on one of the four runway ends, ready to take off.
KXRESULT PrepareTakeOffAndPass(WzWorld &world, WzDemoModeInfo &info)
{
    static const char *const start[4] = {"RW9R", "RW9L", "RW27R", "RW27L"};
    // Drawn before the airplane is added, so the draw is used up even when the scene then fails.
    // The airplane gets no pilot here; stage 0 of StepTakeOffAndPass gives it one.
    const int r = WzRand();
    WzAirplane *air = AddFlyByAirplane(world, airliner, KXTRUE);
    if (air == nullptr) {
        return KXERR;
    }
    info.formationPos[0] = air;
    return SettleAtOneOf(world, *air, start, r);
}

// Kind 1: the twins 900 m up, 100 m off the parallel runways' centre lines, each on its ILS.
KXRESULT PrepareParallelLanding(WzWorld &world, WzDemoModeInfo &info)
{
    WzSimulation &sim = *world.GetSimulation();
    // Both ILS are looked up before any airplane is added, so a field lacking one of them leaves
    // the flight as it was.
    const WzGround *ils[2] = {sim.FindGroundByTag("LHR_27R"), sim.FindGroundByTag("LHR_27L")};
    if (ils[0] == nullptr || ils[1] == nullptr) {
        return KXERR;
    }
    for (int k = 0; k < 2; ++k) {
        WzAirplane *air = AddFlyByAirplane(world, airliner, KXTRUE);
        if (air == nullptr) {
            return KXERR;
        }
        info.formationPos[k] = air;
        KxAtt3 att = ils[k]->GetAttitude();
        // The ILS attitude turned by half a circle is the direction the airplane flies;
        // PrepareWarbirdEscort makes the same turn.
        att.AddH(M_PI);
        KxVec3 pos = ils[k]->GetPosition();
        pos.y = 900.0;
        // The offset is taken in the turned axes, so it is 100 m along the airplane's own x axis,
        // across its path, and leaves the height at 900 m.
        pos = pos + Turned(att, KxVec3(100.0, 0.0, 0.0));
        PlaceFlying(*air, pos, att, Turned(att, KxVec3(0.0, 0.0, air->Prop().GetEstimatedLandingSpeed())), KXFALSE);
        air->Prop().SetThrustVector(flyByThrustVector);
        GiveLandingPilot(*air, sim, ils[k], KXFALSE);
    }
    return KXOK;
}

// Kind 2: 9 km out from the show centre (else an ILS), heading at it a little askew, with
// the nine display jets in their stations.
KXRESULT PrepareEscortedPass(WzWorld &world, WzDemoModeInfo &info)
{
    WzSimulation &sim = *world.GetSimulation();
    // The show centre is preferred; an ILS picked at random stands in for it, so kind 2 needs only
    // one of the two. The height is overwritten with 300 m in both cases.
    if (sim.GetTerrain().GetRegionCenterByTag(info.refPoint, showCentre) != KXOK) {
        const WzGround *ils = world.PickRandomPrimaryIls();
        if (ils == nullptr) {
            return KXERR;
        }
        info.refPoint = ils->GetPosition();
    }
    info.refPoint.y = 300.0;
    // One of 100 directions, 3.6 deg apart. A draw of 25 gives 90 deg, and start then lies 9 km
    // behind the reference point as seen along that heading.
    double h = (double)(WzRand() % 100) * 2.0 * M_PI / 100.0;
    const KxVec3 start = info.refPoint + Turned(KxAtt3(h, 0.0, 0.0), KxVec3(0.0, 0.0, -9000.0));
    // Adds -10 to +9 deg after start is fixed, so only the initial heading is off the reference
    // point, not the start position. The go-to pilot still has the reference point as its
    // destination.
    h += (double)(WzRand() % 20 - 10) * M_PI / 180.0;
    const KxAtt3 att(h, 0.0, 0.0);

    WzAirplane *lead = AddFlyByAirplane(world, airliner, KXTRUE);
    if (lead == nullptr) {
        return KXERR;
    }
    info.formationPos[0] = lead;
    const double speed = 2.2 * lead->Prop().GetEstimatedLandingSpeed();
    const KxVec3 vel = Turned(att, KxVec3(0.0, 0.0, speed));
    PlaceFlying(*lead, start, att, vel, KXFALSE);
    lead->Prop().SetThrustVector(flyByThrustVector);
    GiveGotoPilot(*lead, info.refPoint, speed, KXFALSE);
    for (int i = 0; i < 9; ++i) {
        WzAirplane *hawk = AddFlyByAirplane(world, "HAWK_REDARROWS", KXFALSE);
        if (hawk == nullptr) {
            return KXERR;
        }
        info.formationNeg[i] = hawk;
        // The same station serves for placing the jet and for its pilot, so the escort begins in
        // formation. The second jet, for example, is at (-10, -2.5, -49) from the airliner.
        const KxVec3 station = hawkStation[i] + KxVec3(0.0, 0.0, -42.0);
        // The jets get the airliner's attitude and velocity unchanged; with speeds of their own
        // they would drift off station from the first step.
        PlaceFlying(*hawk, start + Turned(att, station), att, vel, KXFALSE);
        GiveFormationPilot(*hawk, *lead, station, KXTRUE);
    }
    return KXOK;
}

// Kind 3: three airliners in echelon at 330 m over a turn mark, heading east.
KXRESULT PrepareTurnToLand(WzWorld &world, WzDemoModeInfo &info)
{
    WzSimulation &sim = *world.GetSimulation();
    const bool right = WzRand() % 100 < 50;
    if (sim.GetTerrain().GetRegionCenterByTag(info.refPoint, right ? "LHR_27R_TURN" : "LHR_27L_TURN") != KXOK) {
        return KXERR;
    }
    info.refObj = sim.FindGroundByTag("LHR_27R");
    if (info.refObj == nullptr) {
        return KXERR;
    }
    // The whole group shares this fixed heading, whichever turn mark was drawn.
    const KxAtt3 att(-M_PI / 2.0, 0.0, 0.0);
    double speed = 0.0;
    for (int k = 0; k < 3; ++k) {
        WzAirplane *air = AddFlyByAirplane(world, airliner, k == 2 ? KXTRUE : KXFALSE);
        if (air == nullptr) {
            return KXERR;
        }
        info.formationPos[k] = air;
        if (k == 0) {
            // The speed comes from the first airliner and is kept for the other two, so the group
            // moves as one. The loop must therefore start with k = 0.
            speed = 1.9 * air->Prop().GetEstimatedLandingSpeed();
        }
        // a is 0, -1, -2, so each airliner is 64 m further back and 48 m further to the side. For
        // the right-hand mark the second is at (-48, -1, -64), 80 m from the first in plan; for
        // the left-hand one x is +48.
        const double a = -k;
        const KxVec3 offset = Turned(att, KxVec3(right ? 48.0 * a : -48.0 * a, a, 64.0 * a));
        // Only x and z of the turned offset are used, so all three fly at exactly 330 m and the
        // small step in y has no effect.
        const KxVec3 pos(info.refPoint.x + offset.x, 330.0, info.refPoint.z + offset.z);
        PlaceFlying(*air, pos, att, Turned(att, KxVec3(0.0, 0.0, speed)), KXFALSE);
        air->Prop().SetThrustVector(flyByThrustVector);
        GiveGotoPilot(*air, KxVec3(info.refPoint.x, 330.0, info.refPoint.z), speed, KXTRUE);
    }
    return KXOK;
}

// Kind 4: on a Gatwick runway end, taking off for Heathrow.
KXRESULT PrepareGatwickToHeathrow(WzWorld &world, WzDemoModeInfo &info)
{
    static const char *const start[4] = {"GATWICK_26R", "GATWICK_26L", "GATWICK_8L", "GATWICK_8R"};
    static const char *const ils[4] = {"LHR_27R", "LHR_27L", "LHR_9R", "LHR_9L"};
    WzSimulation &sim = *world.GetSimulation();
    const int r1 = WzRand();
    WzAirplane *air = AddFlyByAirplane(world, airliner, KXTRUE);
    if (air == nullptr) {
        return KXERR;
    }
    info.formationPos[0] = air;
    // The region is looked up only once the airplane is settled. refPoint then stays the Heathrow
    // centre that StepGatwickToHeathrow measures its distances to.
    if (SettleAtOneOf(world, *air, start, r1) != KXOK || sim.GetTerrain().GetRegionCenterByTag(info.refPoint, "HEATHROW") != KXOK) {
        return KXERR;
    }
    // A second draw, independent of the start position, so any of the four departures can end on
    // any of the four ILS.
    const int r2 = WzRand();
    info.refObj = sim.FindGroundByTag(ils[r2 & 3]);
    if (info.refObj == nullptr) {
        return KXERR;
    }
    WzTakeOffAutopilot *pilot = WzTakeOffAutopilot::Create();
    // Higher than the 1300 m at which StepGatwickToHeathrow takes over, so the change of pilot
    // falls within the climb. A value below 1300 m could leave that script waiting in stage 0.
    pilot->climbOutAltitude = 2000.0;
    air->SetAutopilot(pilot);
    return KXOK;
}

// Kinds 5 and 6: over a start position drawn of the loaded field, at altitude, 30 s short of
// it at 1.95 times the speed of sound, flying straight on. The airliner, or null.
WzAirplane *PrepareSupersonicCruise(WzWorld &world, WzDemoModeInfo &info, double altitude, KxAtt3 &levelAtt, KxVec3 &start)
{
    WzSimulation &sim = *world.GetSimulation();
    WzAirplane *air = AddFlyByAirplane(world, airliner, KXTRUE);
    if (air == nullptr) {
        return nullptr;
    }
    info.formationPos[0] = air;
    world.DisableGroundFire();
    KxString field, startName;
    KxVec3 fieldPos;
    KxAtt3 fieldAtt;
    if (sim.GetLoadedField(field, fieldPos, fieldAtt) != KXOK) {
        return nullptr;
    }
    int count = 0;
    // Counts the names by asking for index 0, 1, 2 and so on until one fails. startName is only
    // scratch space here and is filled again with the drawn name.
    while (world.GetFieldStartPositionName(startName, field.Txt(), count) == KXOK) {
        ++count;
    }
    // The order matters: count == 0 must be tested first, or the modulo would divide by zero.
    // Settling the airplane on the drawn position supplies the heading and the ground point that
    // the cruise is built from.
    if (count == 0 || world.GetFieldStartPositionName(startName, field.Txt(), WzRand() % count) != KXOK || world.SettleAirplane(air, startName.Txt()) != KXOK) {
        return nullptr;
    }
    levelAtt = air->GetAttitude();
    // Only the pitch is cleared, for the caller that places other airplanes level along the same
    // heading. The airliner's own velocity below uses the settled attitude as it is.
    levelAtt.SetP(0.0);
    const double mach = WzGetMachOne(altitude);
    const KxVec3 vel = Turned(air->GetAttitude(), KxVec3(0.0, 0.0, 1.95 * mach));
    // Backs off along the velocity from the point above the start position. If WzGetMachOne gave
    // 300 m/s, vel would be 585 m/s and start 17550 m back, so the airplane passes over the field
    // half a minute into the scene at that speed.
    start = KxVec3(air->GetPosition().x, altitude, air->GetPosition().z) - vel * 30.0;
    air->Prop().SetPosition(start);
    air->Prop().SetVelocity(vel);
    air->Prop().SetState(WZFLYING, WZDIEDOF_NULL);
    // The pilot is asked for 2.2 times the speed of sound although the airplane starts at 1.95
    // times, so it begins below its commanded speed.
    GiveGotoPilot(*air, start, 2.2 * mach, KXTRUE);
    air->SendCommand("INITFUEL 50%");
    air->SendCommand("CTLLDGEA FALSE");
    return air;
}

// Kind 6's airliners ahead, alternately 600 m to either side, 4 km apart; a CONCORDE drawn
// leaves its place empty.
void AddAirlinersAhead(WzWorld &world, const KxAtt3 &levelAtt, const KxVec3 &start)
{
    int n = 0;
    const char *list[256];
    // An empty list is no failure: kind 6 then shows the airliner alone and still counts as
    // prepared. The test also keeps n from being zero in the modulo below.
    if (world.GetJetAirlinerList(n, list, 256) != KXTRUE || n == 0) {
        return;
    }
    // Gives 3 to 6 places.
    const int count = (WzRand() & 3) + 3;
    for (int i = 0; i < count; ++i) {
        // The first place is at +600 m and 4 km ahead, the second at -600 m and 8 km, the sixth at
        // -600 m and 24 km; the height differs from the airliner's by -150 to +149 m.
        const double side = (i % 2 == 0 ? 600.0 : -600.0), up = (double)(WzRand() % 300 - 150);
        const KxVec3 offset = Turned(levelAtt, KxVec3(side, up, 4000.0 * i + 4000.0));
        // Height and type are drawn for a place before it can be skipped, so a skipped one uses as
        // many random draws as a filled one and the later places do not depend on it.
        const char *type = list[WzRand() % n];
        if (strcmp(type, airliner) == 0) {
            continue;
        }
        WzAirplane *air = AddFlyByAirplane(world, type, KXFALSE);
        if (air == nullptr) {
            continue;
        }
        const double cruise = air->Prop().GetEstimatedCruiseSpeed();
        PlaceFlying(*air, start + offset, levelAtt, Turned(levelAtt, KxVec3(0.0, 0.0, cruise)), KXFALSE);
        air->SendCommand("INITFUEL 50%");
        // start lies behind these airplanes, as it does for the airliner that comes up from there;
        // the wings-level flag is on for them too.
        GiveGotoPilot(*air, start, cruise, KXTRUE);
    }
}

// Kind 7: a landing demonstration of the airliner, stopping on the runway.
KXRESULT PrepareLandingDemo(WzWorld &world, WzDemoModeInfo &info)
{
    WzAirplane *air = AddFlyByAirplane(world, airliner, KXTRUE);
    if (air == nullptr || world.SettleAirplaneForLandingDemo(air, 2200.0, M_PI / 6.0) != KXOK) {
        return KXERR;
    }
    WzLandingAutopilot *pilot = dynamic_cast<WzLandingAutopilot *>(air->GetAutopilot());
    // The landing pilot is the one left on the airplane by the settling call. If it has none, or
    // one of another type, the cast is null and nothing is changed.
    if (pilot != nullptr) {
        pilot->exitRunway = KXFALSE;
    }
    // Changes the kind of demonstration from fly-by to landing, so the end rule in DemoModeOneStep
    // follows the player airplane and does not call ConcordeFlyByOneStep. That is why formationPos
    // need not be filled here.
    info.Initialize(WZDEMOMODE_LANDING);
    return KXOK;
}

// Kinds 10 and 11: 1500 m out from an ILS that can be a viewpoint, 150 m up, slow and nose
// up with the gear down, two Spitfires and two Hurricanes (11: and a Lancaster) beside.
KXRESULT PrepareWarbirdEscort(WzWorld &world, WzDemoModeInfo &info, bool withLancaster)
{
    WzSimulation &sim = *world.GetSimulation();
    KxArray<WzGround *> viewpoints;
    for (int i = 0; i < sim.GetFieldServices().GetNumILSFacility(); ++i) {
        WzGround *ils = sim.GetFieldServices().GetILS(i);
        const WzAircraftCarrierProperty *carrier = ils != nullptr ? ils->Prop().GetAircraftCarrierProperty() : nullptr;
        // Only an ILS with a carrier property that allows a viewpoint is kept; one without that
        // property is passed over.
        if (carrier != nullptr && carrier->CanBeViewpoint() == KXTRUE) {
            viewpoints.AppendItem(ils);
        }
    }
    // Must come before the draw below, whose modulo needs at least one entry.
    if (viewpoints.GetN() == 0) {
        return KXERR;
    }
    const WzGround *ils = viewpoints[WzRand() % (long)viewpoints.GetN()];
    KxAtt3 att = ils->GetAttitude();
    att.AddH(M_PI);
    KxVec3 p = ils->GetPosition() + Turned(att, KxVec3(0.0, 0.0, -1500.0));
    p.y = 150.0;
    KxAtt3 att2 = att;
    // Pitches up by 9 deg in a copy only. Position and velocity keep using att, so the airliner
    // moves level along the approach with its nose raised.
    att2.SetP(M_PI / 20.0);

    WzAirplane *lead = AddFlyByAirplane(world, airliner, KXTRUE);
    if (lead == nullptr) {
        return KXERR;
    }
    info.formationPos[0] = lead;
    const double speed = 1.15 * lead->Prop().GetEstimatedLandingSpeed();
    const KxVec3 vel = Turned(att, KxVec3(0.0, 0.0, speed));
    PlaceFlying(*lead, p, att2, vel, KXTRUE);
    lead->Prop().SetThrustVector(1.0);
    GiveGotoPilot(*lead, p, speed, KXTRUE);

    const struct {
        const char *type;
        KxVec3 offset;
        int slot;  // of the negative positions
    } escort[] = {
        {"SPITFIRE", KxVec3(20.0, 0.0, -29.0), 2},   {"SPITFIRE", KxVec3(30.0, 0.0, -37.0), 3}, {"HURRICANE", KxVec3(-20.0, 0.0, -29.0), 2},
        {"HURRICANE", KxVec3(-30.0, 0.0, -37.0), 3}, {"LANCASTER", KxVec3(0.0, 0.0, -44.0), 3},
    };
    // The Lancaster must stay last in the table: it is recognised by index 4, and kind 10 leaves
    // the loop on reaching it.
    for (const auto &e : escort) {
        const bool lancaster = (&e == &escort[4]);
        if (lancaster && !withLancaster) {
            break;
        }
        WzAirplane *air = AddFlyByAirplane(world, e.type, KXFALSE);
        if (air == nullptr) {
            return KXERR;
        }
        info.formationNeg[e.slot - 1] = air;
        PlaceFlying(*air, p + Turned(att, e.offset), att, vel, KXFALSE);
        KxVec3 station = e.offset;
        if (lancaster) {
            air->Prop().UnloadAllWeapon();
            // The pilot reads the station in the leader's axes, and the leader is pitched up by 9
            // deg. The level offset (0, 0, -44) becomes about (0, 6.9, -43.5) there, which keeps
            // the bomber at the airliner's height. The other four use their table offset
            // unchanged.
            att2.MulInverse(station, Turned(att, e.offset));  // in the airliner's pitched axes
        }
        GiveFormationPilot(*air, *lead, station, KXFALSE);
    }
    return KXOK;
}

KXRESULT PrepareKind(WzWorld &world, WzDemoModeInfo &info, int flyByType)
{
    // Filled by PrepareSupersonicCruise; only kind 6 reads them, to set out the other airliners.
    KxAtt3 levelAtt;
    KxVec3 start;
    switch (flyByType) {
    case 0:
        return PrepareTakeOffAndPass(world, info);
    case 1:
        return PrepareParallelLanding(world, info);
    case 2:
        return PrepareEscortedPass(world, info);
    case 3:
        return PrepareTurnToLand(world, info);
    case 4:
        return PrepareGatwickToHeathrow(world, info);
    case 5:
        return PrepareSupersonicCruise(world, info, 16000.0, levelAtt, start) != nullptr ? KXOK : KXERR;
    case 6:
        if (PrepareSupersonicCruise(world, info, 12000.0, levelAtt, start) == nullptr) {
            return KXERR;
        }
        AddAirlinersAhead(world, levelAtt, start);
        return KXOK;
    case 7:
        return PrepareLandingDemo(world, info);
    case 8:
    case 9:
        PrepareAcrobat(world, info, airliner, flyByType == 8 ? 26 : 25);
        return KXOK;
    case 10:
    case 11:
        return PrepareWarbirdEscort(world, info, flyByType == 11);
    default:
        return KXOK;
    }
}

// ----- The step -----

void EndIn(const WzSimulation &sim, WzDemoModeInfo &info, double seconds)
{
    // The first end scheduled stands. The scripts can therefore call this on every step while
    // their condition holds without pushing the end further away.
    if (!IsDemoTimeScheduled(info.terminateTime)) {
        info.terminateTime = sim.CurrentTime() + seconds;
    }
}

bool IsStanding(const WzAirplane &air)
{
    return air.Prop().GetFlightState() == WZGROUNDSTATIC;
}

// Null when no reference object is set or it is not a WzGround.
const WzGround *ReferenceIls(const WzDemoModeInfo &info)
{
    return dynamic_cast<const WzGround *>(info.refObj);
}

// The type tag is tested before the static_cast. Null means that another pilot, or none, is
// flying; the scripts use this to leave alone an airplane that is already taking off or landing.
WzGotoPosition *GotoPilotOf(WzAirplane &air)
{
    WzAutopilot *pilot = air.GetAutopilot();
    return pilot != nullptr && pilot->Type() == WzAutopilot::TYPE_GOTOPOSITION ? static_cast<WzGotoPosition *>(pilot) : nullptr;
}

// Kind 0: take-off, the pass over the show centre, on to the tower, down to land.
int StepTakeOffAndPass(WzSimulation &sim, WzDemoModeInfo &info, WzAirplane &lead)
{
    const double landing = lead.Prop().GetEstimatedLandingSpeed();
    // Measured before the switch, so a stage that moves refPoint acts on the new distance only
    // from the next step on.
    const double d = HorizontalDistance(lead.GetPosition(), info.refPoint);
    const double altitude = lead.GetPosition().y;
    WzGotoPosition *gotoPilot = GotoPilotOf(lead);
    switch (info.flyByStage) {
    case 0: {
        KxVec3 centre;
        // Leaves stage 0 unchanged on failure, so the pilot is created only once the centre has
        // been found.
        if (sim.GetTerrain().GetRegionCenterByTag(centre, showCentre) != KXOK) {
            return 0;
        }
        WzTakeOffAutopilot *pilot = WzTakeOffAutopilot::Create();
        pilot->climbOutAltitude = 300.0;
        lead.SetAutopilot(pilot);
        info.refPoint = KxVec3(centre.x, 500.0, centre.z);
        info.flyByStage = 1;
        break;
    }
    case 1:
        // Half of the 300 m climb-out altitude, so the go-to pilot takes over while the airplane
        // is still climbing.
        if (altitude >= 150.0) {
            GiveGotoPilot(lead, info.refPoint, 2.5 * landing, KXFALSE);
            info.flyByStage = 2;
        }
        break;
    case 2:
        // From 12 km in, the lower height and speed are set again on every step, which does no
        // harm. The stage advances only within 200 m of the centre, where straight is switched on
        // for the pass.
        if (d < 12000.0 && gotoPilot != nullptr) {
            if (gotoPilot->destinations.GetN() > 0) {
                gotoPilot->destinations[0].y = 200.0;
            }
            gotoPilot->SetSpeed(2.0 * landing);
            if (d < 200.0) {
                gotoPilot->straight = KXTRUE;
                info.flyByStage = 3;
            }
        }
        break;
    case 3:
        // Stage 3 begins within 200 m of the centre, so a distance above 500 m means that the
        // centre has been passed.
        if (d > 500.0 && gotoPilot != nullptr) {
            KxVec3 tower;
            if (sim.GetTerrain().GetRegionCenterByTag(tower, "LHR-TOWER") != KXOK) {
                return 0;
            }
            info.refPoint = KxVec3(tower.x, 450.0, tower.z);
            gotoPilot->straight = KXFALSE;
            gotoPilot->SetSpeed(3.0 * landing);
            gotoPilot->SetSingleDestination(info.refPoint);
            info.flyByStage = 4;
        }
        break;
    case 4:
        // The climb to the tower's 450 m is flown at 3 times the landing speed and cut to 2 times
        // from 400 m up.
        if (altitude >= 400.0 && gotoPilot != nullptr) {
            gotoPilot->SetSpeed(2.0 * landing);
        }
        // If the tower is already this near when stage 4 begins, the landing pilot takes over on
        // the next step.
        if (d < 20000.0) {
            WzLandingAutopilot *pilot = WzLandingAutopilot::Create();  // it finds its runway itself
            pilot->exitRunway = KXFALSE;
            lead.SetAutopilot(pilot);
            info.flyByStage = 5;
        }
        break;
    default:
        if (IsStanding(lead)) {
            EndIn(sim, info, 1.0);
        }
        break;
    }
    return 1;
}

// Kind 2: two passes over the centre, the escort smoking within 1200 m of it.
void StepEscortedPass(WzSimulation &sim, WzDemoModeInfo &info, WzAirplane &lead)
{
    const double d = HorizontalDistance(lead.GetPosition(), info.refPoint);
    WzGotoPosition *pilot = GotoPilotOf(lead);
    const int stage = info.flyByStage;
    // Even stages fly toward the centre, odd ones away from it. Within 2 km straight is set,
    // beyond 5 km it is released so that the pilot can turn back to the same destination: 0 in, 1
    // out, 2 in again, 3 out and end.
    if (stage == 0 || stage == 2) {
        if (d < 2000.0) {
            if (pilot != nullptr) {
                pilot->straight = KXTRUE;
            }
            ++info.flyByStage;
        }
    } else if (stage == 1 || stage == 3) {
        for (WzAirplane *escort : info.formationNeg) {
            if (escort != nullptr) {
                // Set on every step of a pass, so the smoke goes on within 1200 m and off again
                // outside without any state of its own.
                escort->Prop().SetSmokeButton(d < 1200.0 ? KXTRUE : KXFALSE);
            }
        }
        if (d > 5000.0) {
            if (pilot != nullptr) {
                pilot->straight = KXFALSE;
            }
            ++info.flyByStage;
        } else if (stage == 3 && d > 2000.0) {
            EndIn(sim, info, 1.0);
        }
    }
}

// Kind 3, an airliner under its go-to pilot: on the ILS's centre line it turns for the ILS,
// and with the ILS ahead within 30 deg it lands there.
void CaptureTheIls(WzSimulation &sim, WzAirplane &air, const WzGround &ils)
{
    WzGotoPosition *pilot = GotoPilotOf(air);
    // Also the way out for an airliner that already has its landing pilot, so none is given a
    // second one.
    if (pilot == nullptr) {
        return;
    }
    KxVec3 fromIls;
    // In the ILS's own axes x is the distance to the side of its centre line, whatever the
    // runway's heading. Airliners 1800 m or more off it keep their present destination.
    ils.GetAttitude().MulInverse(fromIls, air.GetPosition() - ils.GetPosition());
    if (fabs(fromIls.x) >= 1800.0) {
        return;
    }
    if (pilot->destinations.GetN() > 0) {
        // Only x and z are replaced; the destination keeps the height it had.
        pilot->destinations[0].x = ils.GetPosition().x;
        pilot->destinations[0].z = ils.GetPosition().z;
    }
    pilot->turnDirection = 0;
    KxAtt3 level = air.GetAttitude();
    // Taking out the bank keeps x a sideways measure while the airplane is turning; otherwise part
    // of the height difference would be counted in it.
    level.SetB(0.0);
    KxVec3 ahead;
    level.MulInverse(ahead, ils.GetPosition() - air.GetPosition());
    // ahead.z > 0 rules out an ILS behind and keeps the division from meeting zero. An ILS 5000 m
    // ahead and 2000 m aside gives 0.4, below 0.577, and the landing begins; 3000 m aside gives
    // 0.6 and it waits.
    if (ahead.z > 0.0 && fabs(ahead.x / ahead.z) < tan30) {
        GiveLandingPilot(air, sim, &ils, KXTRUE);
    }
}

// Kind 3: after 5 s, then every 30 s, one more airliner breaks toward the runway's side.
void StepTurnToLand(WzSimulation &sim, WzDemoModeInfo &info, WzAirplane &lead)
{
    const WzGround *ils = ReferenceIls(info);
    if (info.flyByStage == 0) {
        info.flyByStage = 1;
        info.flyByValue = sim.CurrentTime() + 5.0;
    }
    // flyByValue holds the time of the next break, so the airliners break 5, 35 and 65 s after the
    // first step, in the order of formationPos.
    if (1 <= info.flyByStage && info.flyByStage <= 3 && sim.CurrentTime() >= info.flyByValue) {
        WzAirplane *air = info.formationPos[info.flyByStage - 1];
        WzGotoPosition *pilot = air != nullptr ? GotoPilotOf(*air) : nullptr;
        if (pilot != nullptr && ils != nullptr) {
            KxVec3 toIls;
            air->GetAttitude().MulInverse(toIls, ils->GetPosition() - air->GetPosition());
            // A point 100 km to the side, in the airplane's own axes, makes it turn that way;
            // CaptureTheIls replaces the point later.
            pilot->SetSingleDestination(air->GetPosition() + Turned(air->GetAttitude(), KxVec3(toIls.x > 0.0 ? 100000.0 : -100000.0, 0.0, 0.0)));
            pilot->straight = KXFALSE;
            pilot->turnDirection = 0;
        }
        // Advances even if the airliner is missing or flown by another pilot, so one lost airplane
        // does not hold up the rest.
        ++info.flyByStage;
        info.flyByValue = sim.CurrentTime() + 30.0;
    }
    // Stage 4 has no more breaks but must stay included, because the last airliner is still
    // turning in then. All three are tried on each step, and CaptureTheIls sorts out those not yet
    // due.
    if (1 <= info.flyByStage && info.flyByStage <= 4 && ils != nullptr) {
        for (int k = 0; k < 3; ++k) {
            if (info.formationPos[k] != nullptr) {
                CaptureTheIls(sim, *info.formationPos[k], *ils);
            }
        }
    }
    if (IsStanding(lead)) {
        EndIn(sim, info, 1.0);
    }
}

// Kind 4: the climb, the cruise to Heathrow slowing down, the landing on the reference ILS.
void StepGatwickToHeathrow(WzSimulation &sim, WzDemoModeInfo &info, WzAirplane &lead)
{
    const double landing = lead.Prop().GetEstimatedLandingSpeed();
    const double d = HorizontalDistance(lead.GetPosition(), info.refPoint);
    WzGotoPosition *pilot = GotoPilotOf(lead);
    switch (info.flyByStage) {
    case 0:
        if (lead.GetPosition().y >= 1300.0) {
            GiveGotoPilot(lead, KxVec3(info.refPoint.x, 1500.0, info.refPoint.z), 3.0 * landing, KXFALSE);
            // The 0.4 thrust vector from the settling is taken off for the cruise and set again
            // when the landing pilot takes over in stage 3.
            lead.Prop().SetThrustVector(0.0);
            info.flyByStage = 1;
        }
        break;
    case 1:
        // The speed falls from 3 to 2 and then 1.2 times the landing speed at 30 and 22 km, before
        // the landing pilot takes over at 15 km. One stage at most passes per step, so no
        // reduction is skipped even if the airplane is already nearer.
        if (d < 30000.0 && pilot != nullptr) {
            pilot->SetSpeed(2.0 * landing);
            if (pilot->destinations.GetN() > 0) {
                pilot->destinations[0].y = 915.0;
            }
            info.flyByStage = 2;
        }
        break;
    case 2:
        if (d < 22000.0 && pilot != nullptr) {
            pilot->SetSpeed(1.2 * landing);
            info.flyByStage = 3;
        }
        break;
    case 3:
        if (d < 15000.0) {
            GiveLandingPilot(lead, sim, ReferenceIls(info), KXFALSE);
            info.flyByStage = 4;
            lead.Prop().SetThrustVector(flyByThrustVector);
        }
        break;
    default:
        if (IsStanding(lead)) {
            EndIn(sim, info, 1.0);
        }
        break;
    }
}

}  // namespace

bool IsDemoTimeScheduled(double t)
{
    return t >= KxTolerance;
}

KXRESULT PrepareConcordeFlyby(WzWorld &world, WzDemoModeInfo &info, int flyByType)
{
    // Must come before the two assignments below, so that resetting the info cannot undo them. It
    // also happens when the call then fails for want of a simulation.
    info.Initialize(WZDEMOMODE_FLYBY);
    info.flyByType = flyByType;
    info.flyByStage = 0;
    if (world.GetSimulation() == nullptr) {
        return KXERR;
    }
    return PrepareKind(world, info, flyByType);
}

int ConcordeFlyByOneStep(WzSimulation &sim, WzDemoModeInfo &info)
{
    WzAirplane *lead = info.formationPos[0];
    // A lost lead ends every kind handled here, but an end already scheduled stays: in kinds 5 and
    // 6 the 90 s from the first step still hold.
    if (lead == nullptr || lead->Prop().IsActive() != KXTRUE) {
        EndIn(sim, info, 0.5);
        return 0;
    }
    switch (info.flyByType) {
    case 0:
        return StepTakeOffAndPass(sim, info, *lead);
    case 1:
        // Only the first of the two airliners is watched, so the scene can end while the second is
        // still rolling.
        if (IsStanding(*lead)) {
            EndIn(sim, info, 1.0);
        }
        break;
    case 2:
        StepEscortedPass(sim, info, *lead);
        break;
    case 3:
        StepTurnToLand(sim, info, *lead);
        break;
    case 4:
        StepGatwickToHeathrow(sim, info, *lead);
        break;
    case 5:
    case 6:
        // Takes effect on the first step only, which makes it the length of the scene: 90 s here,
        // 50 s for the escorted kinds 10 and 11.
        EndIn(sim, info, 90.0);
        break;
    case 10:
    case 11:
        EndIn(sim, info, 50.0);
        break;
    default:
        break;  // kinds 7 to 9 run as a landing demonstration or an air show
    }
    return 1;
}
