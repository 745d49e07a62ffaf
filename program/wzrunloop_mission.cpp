/*
 * Sets up the mission and practice flights. Each set-up goes through PlaceMissionField, which
 * replaces the flight in world by a new one with the chosen field, and then adds the player,
 * weapons, goal and weather that its mission needs. Most missions hand their further rules to an
 * extension registered with the world, while landing practice computes a trimmed start on the
 * chosen leg instead. A set-up reports KXERR when its field or its start cannot be had, in most
 * cases with an error box.
 */
#include <algorithm>
#include <cmath>

#include "app/shared/wztextresource.h"
#include <cstring>
#include <memory>

#include "ai/wzairtrafficsequence.h"
#include "ai/wzdogfight.h"
#include "airshow/wzsimextension_closeairsupport.h"
#include "airshow/wzsimextension_endurancemode.h"
#include "airshow/wzsimextension_groundtoair.h"
#include "airshow/wzsimextension_interceptmission.h"
#include "app/wzrandom.h"
#include "base/kxstring.h"
#include "menu/wzguimaincanvas.h"
#include "program/wzrunloop.h"
#include "sim/wzflightairtraffic.h"
#include "sim/wzflightlookup.h"
#include "sim/wzmissiongoal.h"
#include "sim/wzmissiontraffic.h"
#include "sim/wzflightenvironment.h"
#include "sim/wzsimulation.h"
#include "vehicle/wzairplaneproperty.h"
#include "world/wzairplane.h"
#include "world/wzairtrafficcontroller.h"
#include "world/wzground.h"

namespace {

const unsigned int everySide = 0xffffffffu;  // the friend-or-foe mask that places every placed object
const unsigned int ownSide = 0x1u;           // the mask that places the objects of side 0 only
const char *const northStart = "NORTH10000_01";
const double missionDuration = 900.0;  // s


// The player's airplane of side 0 at that start position, loaded with the configuration and
// the fuel (the tanks then filled); null when the type is not in the catalogue.
WzAirplane *AddMissionAirplane(WzWorld &world, const char *airplaneName, KXBOOL isPlayer, const char *startPos, const KxArray<int, 64> &config, int fuel)
{
    // The cast gives null both when nothing was added and when the added object is not an
    // airplane, so one test covers the two.
    WzAirplane *air = dynamic_cast<WzAirplane *>(world.AddAirplane(airplaneName, isPlayer, 0));
    if (air == nullptr) {
        return nullptr;
    }
    air->SetIff(0);
    world.SettleAirplane(air, startPos);
    air->AutoSendCommand((int)config.GetN(), config.GetArray(), fuel);
    return air;
}


double Degree(double rad)
{
    return rad * 180.0 / M_PI;
}

// The airplane moved to pos, facing att.
void SendPlacement(WzAirplane &air, const KxVec3 &pos, const KxAtt3 &att)
{
    KxString cmd;
    // The commands are text with the units written after the numbers. Angles are held in radians
    // and sent in degrees: an h of pi/2 goes out as 90.00deg.
    cmd.Printf("POSITION %.2lfm %.2lfm %.2lfm", pos.x, pos.y, pos.z);
    air.SendCommand(cmd.Txt());
    cmd.Printf("ATTITUDE %.2lfdeg %.2lfdeg %.2lfdeg", Degree(att.h()), Degree(att.p()), Degree(att.b()));
    air.SendCommand(cmd.Txt());
}

// The fuel a landing practice starts with on each leg: the fuel for the rest of its pattern.
const char *LandingPracticeFuelCommand(int leg)
{
    switch (leg) {
    case LEG_DOGLEG:
        return "INITFUEL 4%";
    case LEG_FINAL:
        return "INITFUEL 2%";
    case LEG_BASE:
        return "INITFUEL 6%";
    }
    // For other legs the caller sends no fuel command and the load stays as it was.
    return nullptr;
}

// The controller clears the airplane for the ILS of ils and its approach begins at the fix
// before the leg's fix: the airplane starts there, low clouds round it. Nothing without the
// flight's controller or such a fix.
void RequestInstrumentApproach(WzWorld &world, WzAirplane &air, WzGround *ils, int leg, const double &aoa)
{
    // The flight is used unchecked, so this may be called only after a field has been placed.
    WzSimulation *sim = world.GetSimulation();
    WzAirTrafficController *atc = sim->GetAirTraffic().FindAirTrafficController(WzAirTrafficController::PrimaryAirTrafficControllerKey);
    if (atc == nullptr) {
        return;
    }
    // The airplane checks in before it asks for the approach, and the fixes are looked up after
    // that request. Keep the three in this order.
    atc->AirplaneCheckIn(sim->GetLookup(), &air);
    atc->AirplaneRequestApproachByILS(sim->GetLookup(), air, ils, "");
    // The leg is cast straight to a fix type, which relies on the two enumerations using the same
    // numbers from LEG_BASE to LEG_FINAL. Other legs become FIX_NULL.
    const WzFlightPlanFix::FIXTYPE fixKind = (LEG_BASE <= leg && leg <= LEG_FINAL ? (WzFlightPlanFix::FIXTYPE)leg : WzFlightPlanFix::FIX_NULL);
    air.GetAirTrafficInfo().SelectFirstFixForApproach(fixKind);
    KxVec3 fixPos;
    KxAtt3 fixAtt;
    if (air.GetAirTrafficInfo().FindFixBefore(fixPos, fixAtt, fixKind) == KXTRUE) {
        // The fix gives a place and a direction; the pitch is replaced by the angle of attack that
        // the caller worked out for 1 g at the starting speed.
        fixAtt.SetP(aoa);
        SendPlacement(air, fixPos, fixAtt);
        sim->GetFlightEnvironment().MakeSolidCloud(16, KxVec3(fixPos.x, 0.0, fixPos.z), 15000.0, 12000.0, 80.0, 120.0);
    }
}

}  // namespace

// Walks the field's start positions by index until no further name is given and takes the first
// that begins with RW. With NORTH10000_01 before RW36_01 in the list, the result is RW36_01. A
// field without such a name gives northStart.
KxString WzRunLoop::FirstRunwayStartPosition(const WzWorld &world, const char *fieldName)
{
    KxString name;
    for (int i = 0; world.GetFieldStartPositionName(name, fieldName, i) == KXOK; ++i) {
        if (strncmp(name.Txt(), "RW", 2) == 0) {
            return name;
        }
    }
    return KxString(northStart);
}

void WzRunLoop::SetDefendPrimaryGroundGoal(WzWorld &world)
{
    if (world.GetSimulation() == nullptr) {
        return;
    }
    WzMissionGoal goal;
    goal.goalFlag |= WzMissionGoal::DEFPRMGND;
    // Half of side 0's primary targets, rounded down but at least one: 5 targets give 2, while 1
    // or 0 gives 1.
    goal.defPrmGnd = std::max(1, world.GetNumPrimaryGroundTarget(0) / 2);
    goal.duration = missionDuration;
    world.GetSimulation()->SetMissionGoal(goal);
}

void WzRunLoop::AttachErrorBox(const wchar_t *title, const wchar_t *message)
{
    AttachGuiMessageBox(title, message, WzWTextOf("common/ok", L"OK").Txt());
}

// A new flight with the field at the origin, its own ground objects placed (those of the
// sides in iffMask) and its own airplanes when loadAir. A field that does not load gives
// the error box with the world's reason and leaves no flight.
KXRESULT WzRunLoop::PlaceMissionField(WzAddedFieldInfo *info, const char *fieldName, KXBOOL loadAir, unsigned int iffMask)
{
    if (world == nullptr) {
        return KXERR;
    }
    // The old flight is ended first, so pointers to its airplanes or ground objects must not be
    // used after this call.
    world->TerminateSimulation();
    world->PrepareSimulation();
    if (world->AddField(info, fieldName, KxVec3(0.0, 0.0, 0.0), KxAtt3(0.0, 0.0, 0.0), KXTRUE, loadAir, iffMask) != nullptr) {
        return KXOK;
    }
    // The world's reason is read before the flight is ended on the next line.
    AttachErrorBox(WzWTextOf("common/error", L"Error!").Txt(), world->GetLastErrorMessage());
    world->TerminateSimulation();
    return KXERR;
}

// The player and its wingmen at the north start positions, with neither air-to-ground
// missiles nor bombs (nor air-to-air missiles unless allowed); the wingmen fly under dogfight
// pilots that pull 5 + 2 x level g.
KXRESULT WzRunLoop::SetUpEnduranceMode(const char *airplaneName, KXBOOL jet, KXBOOL ww2, const char *fieldName, int numWingman, int wingmanLevel,
                                       KXBOOL allowAAM, int nWeaponConfig, const int weaponConfig[], int fuel)
{
    if (PlaceMissionField(nullptr, fieldName, KXFALSE, everySide) != KXOK) {
        return KXERR;
    }
    WzSimulation &sim = *GetFlight();  // the placed field's flight
    world->DisableGroundFire();
    sim.GetFlightEnvironment().AllowAAM(allowAAM);
    KxArray<int, 64> config;
    // A negative count becomes an empty list.
    config.Set(std::max(0, nWeaponConfig), weaponConfig);
    if (allowAAM != KXTRUE) {
        // The list is edited in place and keeps its length. This is done before the loop, so the
        // player and the wingmen are loaded from the same trimmed list.
        WzAirplaneProperty::RemoveWeaponFromWeaponConfig((long)config.GetN(), config.GetArray(), WZWEAPON_AIM9);
        WzAirplaneProperty::RemoveWeaponFromWeaponConfig((long)config.GetN(), config.GetArray(), WZWEAPON_AIM120);
    }
    // Level 0 gives 5 g and level 2 gives 9 g. Both the pilot and the airplane are given this
    // limit further down.
    const double gLimit = 5.0 + 2.0 * wingmanLevel;
    WzAirplane *player = nullptr;
    // Number 1 is the player and the wingmen follow: two wingmen make i run from 1 to 3, at
    // NORTH10000_01 to NORTH10000_03.
    for (int i = 1; i <= numWingman + 1; ++i) {
        KxString startPos;
        startPos.Printf("NORTH10000_%02d", i);
        WzAirplane *air = AddMissionAirplane(*world, airplaneName, i == 1 ? KXTRUE : KXFALSE, startPos.Txt(), config, fuel);
        if (air == nullptr) {
            // An airplane that could not be added is passed over. If it was the player's, player
            // stays null and the radar step below is skipped.
            continue;
        }
        // These must follow AddMissionAirplane, which loads the configuration; sent earlier, they
        // would be overridden by any such weapons in it.
        air->SendCommand("INITIAGM 0");
        air->SendCommand("INITBOMB 0");
        air->Prop().LoadFuel();
        if (i == 1) {
            player = air;
            continue;
        }
        WzDogfight *pilot = WzDogfight::Create();
        pilot->SetGLimit(gLimit);
        pilot->minimumAltitude = 0.0;
        air->SetAutopilot(pilot);
        air->gLimit = gLimit;
    }
    if (player != nullptr) {
        player->Prop().TurnOnRadar();
    }
    sim.GetFlightEnvironment().AllowAAM(allowAAM);
    auto endurance = std::make_shared<WzSimExtension_EnduranceMode>();
    endurance->jet = jet;
    endurance->ww2 = ww2;
    endurance->allowAAM = allowAAM;
    world->RegisterExtension(endurance);
    return KXOK;
}

KXRESULT WzRunLoop::SetUpCloseAirSupportMission(const char *airplaneName, const char *fieldName, int nWeaponConfig, const int weaponConfig[], int fuel)
{
    if (PlaceMissionField(nullptr, fieldName, KXFALSE, ownSide) != KXOK) {
        return KXERR;
    }
    // The question is put to the placed flight's mission traffic, so it can't be asked before the
    // field is in. On a refusal the flight is ended again.
    if (world->GetSimulation()->GetMissionTraffic().CheckCloseAirSupportMissionAvailable() != KXTRUE) {
        world->TerminateSimulation();
        AttachErrorBox(L"ERROR", L"Close Air Support Mission is not available for this map\nbecause ground target information is missing");
        return KXERR;
    }
    KxArray<int, 64> config;
    config.Set(std::max(0, nWeaponConfig), weaponConfig);
    WzAirplane *player = AddMissionAirplane(*world, airplaneName, KXTRUE, FirstRunwayStartPosition(*world, fieldName).Txt(), config, fuel);
    // Without a player airplane the goal and the extension are still set and the result is KXOK.
    if (player != nullptr) {
        player->Prop().LoadFuel();
        player->Prop().TurnOnRadar();
    }
    SetDefendPrimaryGroundGoal(*world);
    world->RegisterExtension(std::make_shared<WzSimExtension_CloseAirSupport>());
    return KXOK;
}

// Interceptors carry no bombs and no air-to-ground missiles, whatever the set-up holds.
KXRESULT WzRunLoop::SetUpInterceptMission(const WzInterceptMissionInfo &info)
{
    // A copy is trimmed, so the caller's record keeps its full weapon list, and the extension is
    // given that record as it came.
    KxArray<int, 64> config(info.playerAirplane.weaponCfg);
    for (WZWEAPONTYPE kind : {WZWEAPON_B500, WZWEAPON_AGM65, WZWEAPON_B250}) {
        WzAirplaneProperty::RemoveWeaponFromWeaponConfig((long)config.GetN(), config.GetArray(), kind);
    }
    if (PlaceMissionField(nullptr, info.fieldName.Txt(), KXFALSE, ownSide) != KXOK) {
        return KXERR;
    }
    world->DisableGroundFire();
    if (world->GetSimulation()->GetMissionTraffic().CheckInterceptMissionAvailable() != KXTRUE) {
        AttachErrorBox(L"ERROR!", L"Intercept Mission is not available for this map\nbecause ground target information is missing");
        world->TerminateSimulation();
        return KXERR;
    }
    world->RegisterExtension(std::make_shared<WzSimExtension_InterceptMission>(info));
    // The player starts from the field's first runway position, or from the north start when the
    // field has none.
    WzAirplane *player = AddMissionAirplane(*world, info.playerAirplane.GetTypeName().Txt(), KXTRUE,
                                            FirstRunwayStartPosition(*world, info.fieldName.Txt()).Txt(), config, info.playerAirplane.fuel);
    if (player != nullptr) {
        player->Prop().LoadFuel();
        player->Prop().TurnOnRadar();
    }
    SetDefendPrimaryGroundGoal(*world);
    return KXOK;
}

// The user mans the field's ground object of the record's index, by day.
KXRESULT WzRunLoop::SetUpGroundToAirMission(const WzGroundToAirDefenseMissionInfo &info)
{
    WzAddedFieldInfo added;
    // Unlike the other set-ups, this one also loads the field's own airplanes. The field's ground
    // objects come back in added, where gobId picks one.
    if (PlaceMissionField(&added, info.fieldName.Txt(), KXTRUE, everySide) != KXOK) {
        return KXERR;
    }
    WzSimulation &sim = *GetFlight();  // the placed field's flight
    sim.GetFlightEnvironment().SetEnvironment(WZDAY);
    SetDefendPrimaryGroundGoal(*world);
    // The range is tested before the element is read. With three ground objects, 0 to 2 are
    // accepted, provided the entry isn't null.
    if (info.gobId < 0 || info.gobId >= (int)added.gndArray.GetN() || added.gndArray[info.gobId] == nullptr) {
        return KXERR;
    }
    sim.SetPlayerGround(added.gndArray[info.gobId], KXFALSE);
    world->RegisterExtension(std::make_shared<WzSimExtension_GroundToAir>(info));
    return KXOK;
}

// leftPattern is a reference passed on to the start position lookup, so the caller should read it
// again afterwards.
KXRESULT WzRunLoop::SetUpLandingPracticeMode(const char *fieldName, const char *airplaneName, KXBOOL &leftPattern, int leg, const double &crossWind,
                                             KXBOOL lowCeiling, KXBOOL lowVisibility)
{
    if (PlaceMissionField(nullptr, fieldName, KXFALSE, everySide) != KXOK) {
        return KXERR;
    }
    WzSimulation &sim = *GetFlight();  // the placed field's flight
    world->DisableGroundFire();
    // The navigation setting below names the ILS by its kvnId, which works only if no other object
    // shares that number.
    world->AssignUniqueKvnId();
    sim.SetCanContinue(KXFALSE);
    WzAirplane *air = dynamic_cast<WzAirplane *>(world->AddAirplane(airplaneName, KXTRUE, 0));
    if (air != nullptr) {
        air->SetIff(0);
    }

    WzGround *ils = nullptr;
    double course = 0.0, speed = 0.0;
    KxVec3 pos, runwayPos;
    KxAtt3 att, runwayAtt;
    // One call supplies the ILS, its course, the airplane's place, attitude and speed, and the
    // runway's place and attitude. All that follows is built on these values.
    if (world->GetLandingPracticeStartPosition(leftPattern, ils, course, air, pos, att, runwayPos, runwayAtt, speed, leg) != KXTRUE) {
        AttachErrorBox(WzWTextOf("common/error", L"Error!").Txt(),
                       WzWTextOf("errmsg/landingpracticenotavailable", L"Landing Practice Mode is not available in this Scenery.").Txt());
        return KXERR;
    }
    KxVec3 wind(crossWind, 0.0, 0.0);
    // Remainders 0 to 49 of the hundred turn the wind round, so it blows from either side about
    // equally often.
    if (WzRand() % 100 <= 49) {
        wind = -wind;
    }

    WzAirplaneProperty &prop = air->Prop();
    // This is the angle of attack at which the wings carry the airplane's weight at the starting
    // speed. The trim is then found for that angle and held within -1 to 1, so a computed 1.3
    // becomes 1.0.
    const double aoa = prop.ComputeAOAForRequiredG(1.0, speed);
    const double trim = std::clamp(prop.ComputeElevatorTrimForAOA(aoa), -1.0, 1.0);
    prop.SendCommand("CTLLDGEA FALSE");
    // The airplane is placed twice. It first takes the attitude from the lookup, and the speed is
    // sent while it points that way; then the same place is sent again with the pitch set to aoa.
    SendPlacement(*air, pos, att);
    KxString cmd;
    cmd.Printf("INITSPED %lfm/s", speed);
    air->SendCommand(cmd.Txt());
    att.SetP(aoa);
    SendPlacement(*air, pos, att);
    if (LandingPracticeFuelCommand(leg) != nullptr) {
        air->SendCommand(LandingPracticeFuelCommand(leg));
    }

    const bool instrument = (lowCeiling == KXTRUE || lowVisibility == KXTRUE);
    cmd.Printf("SETCNTRL TRIM:%.2lf", trim);
    // The navigation part is added only for an instrument start with an ILS. With trim 0.12, kvnId
    // 5 and course 90 the command reads SETCNTRL TRIM:0.12 NAV1:5 OBS1:90.00.
    if (instrument && ils != nullptr) {
        KxString nav;
        nav.Printf(" NAV1:%d OBS1:%.2lf", ils->kvnId, course);
        cmd.Append(nav);
    }
    air->SendCommand(cmd.Txt());

    if (lowCeiling == KXTRUE) {
        // The same figures are used as for the cloud that RequestInstrumentApproach puts round its
        // fix, but here it is centred on the runway.
        sim.GetFlightEnvironment().MakeSolidCloud(16, runwayPos, 15000.0, 12000.0, 80.0, 120.0);
        world->AddOvercastLayer(220.0, 260.0);
        sim.GetFlightEnvironment().MakeSolidCloud(16, runwayPos, 15000.0, 4500.0, 1000.0, 1200.0);
    }
    if (lowVisibility == KXTRUE) {
        sim.GetFlightEnvironment().SetFog(KXTRUE, 800.0);
    }
    // This follows the placement above because it may move the airplane to an approach fix. Low
    // visibility alone is enough to ask for it.
    if (instrument) {
        RequestInstrumentApproach(*world, *air, ils, leg, aoa);
    }
    KxVec3 acrossRunway;
    // The wind was set along the runway's own x axis; the runway's attitude turns it into world
    // directions. A crossWind of 5 is (5, 0, 0) or (-5, 0, 0) before this.
    runwayAtt.Mul(acrossRunway, wind);
    world->SetWind(acrossRunway);
    // Written last, so that the wind, the weather and the final placement are already in the
    // world.
    WzGuiMainCanvas::WritePreviousFlightFile(*world);
    return KXOK;
}

KXRESULT WzRunLoop::StartShowLandingPracticeInfoMode(KXBOOL leftPattern, int leg, const KxVec3 &wind, KXBOOL lowCeiling, KXBOOL lowVisibility)
{
    if (landingPracticeInfo == nullptr) {
        landingPracticeInfo.reset(new WzShowLandingPracticeInfo);
    }
    // The mode is entered before SetUp runs, so a failing result reaches the caller with the mode
    // already changed.
    ChangeRunMode(KXRUNMODE_SHOWLANDINGPRACTICEINFO);
    return landingPracticeInfo->SetUp(leftPattern, leg, wind, lowCeiling, lowVisibility);
}
