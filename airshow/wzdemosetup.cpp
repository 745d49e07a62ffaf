/*
 * Fills a world with the airplanes of a demonstration and puts a pilot in charge of them.
 * PlaceDemoField has to run first, since it starts the simulation that the scene builders work on.
 * The two landing scenes share one route: a leader is settled by the world under a landing pilot,
 * and the others are then placed from the leader's position and attitude, so the leader must come
 * first. The opening-show picker stands apart, as it only reads constant tables.
 */
#include "airshow/wzdemosetup.h"

#include <cmath>
#include <cstdio>
#include <functional>

#include "ai/wzdogfight.h"
#include "ai/wzformation.h"
#include "ai/wzgotoposition.h"
#include "ai/wzlandingautopilot.h"
#include "airshow/wzprepareacrobat.h"
#include "app/wzrandom.h"
#include "base/kxarray.h"
#include "sim/wzdemomodeinfo.h"
#include "sim/wzflightlookup.h"
#include "sim/wzsimulation.h"
#include "sim/wzworld.h"
#include "world/wzairplane.h"
#include "world/wzground.h"

namespace {

const double landingDemoRunwayLength = 2300.0;  // m
// 30 degrees, used for settling the leader and for the pilot trailing it, so that both approaches
// are planned with one bank limit.
const double landingDemoMaxBank = M_PI / 6.0;
const double carrierTrailMaxBank = M_PI / 2.0;
const double trailDistance = 800.0;  // m behind the leader

// One team of the dogfight: its count, its pilots' G limit and floor.
struct DogfightTeam {
    // The order of the fields matters: teams are built by position, as in DogfightTeam{3, 5.0,
    // 1500.0}.
    int count;
    double gLimit;
    double minimumAltitude;  // m
};

// A failed load and an object of another kind both come out as null, so callers need a single
// test; the IsAirplane check is what makes the static_cast valid.
WzAirplane *AsAirplane(WzExistence *obj)
{
    return obj != nullptr && obj->IsAirplane() == KXTRUE ? static_cast<WzAirplane *>(obj) : nullptr;
}

// An airplane of a dogfight team: a random fighter on side iff under that team's pilot,
// whose later radio dogfight orders keep the same G limit. Null when the type does not load.
WzAirplane *AddDogfighter(WzWorld &world, const char *const fighters[], int n, KXBOOL isPlayer, int iff, const DogfightTeam &team)
{
    // The modulo needs n above 0, which BuildDogFightDemoScene checks before its first call.
    WzAirplane *air = AsAirplane(world.AddAirplane(fighters[WzRand() % n], isPlayer, 0));
    if (air == nullptr) {
        return nullptr;
    }
    air->SetIff(iff);
    WzDogfight *pilot = WzDogfight::Create();
    pilot->SetGLimit(team.gLimit);
    pilot->minimumAltitude = team.minimumAltitude;
    air->SetAutopilot(pilot);
    air->gLimit = team.gLimit;
    return air;
}

// The format must take exactly one int: "NORTH10000_%02d" with 1 gives NORTH10000_01. A name
// longer than 31 characters would be cut and so not match its start.
KXRESULT SettleAtNumberedStart(WzWorld &world, WzAirplane &air, const char *format, int number)
{
    char start[32];
    snprintf(start, sizeof(start), format, number);
    return world.SettleAirplane(&air, start);
}

// A copy of lead's flight at offset (lead's axes), gear up, 15 % fuel, lead's weapons.
void FlyBeside(WzAirplane &air, const WzAirplane &lead, const KxVec3 &offset)
{
    // Turns the offset from the lead's axes into the world's, so the place keeps its relation to
    // the lead whatever its heading or pitch. The lead must already be settled.
    KxVec3 turned;
    lead.GetAttitude().Mul(turned, offset);
    air.Prop().SendCommand("CTLLDGEA FALSE");
    air.Prop().SetPosition(lead.GetPosition() + turned);
    air.Prop().SetAttitude(lead.GetAttitude());
    // Takes the lead's speed along the lead's nose, so the two start with no closing speed.
    air.Prop().SetVelocity(lead.GetAttitude().GetForwardVector() * lead.Prop().GetVelocity());
    air.Prop().SetState(WZFLYING, WZDIEDOF_NULL);
    air.Prop().SendCommand("INITFUEL 15%");
    KxArray<int, 64> config;
    lead.Prop().GetWeaponConfig(config);
    air.Prop().ApplyWeaponConfig(config.GetN(), config.GetArray());
}

// A category not listed gets no wingmen, so a new one must be added here to have them.
bool FliesInFormation(WZAIRPLANECATEGORY category)
{
    switch (category) {
    case WZAIRPLANECATEGORY_AEROBATIC:
    case WZAIRPLANECATEGORY_FIGHTER:
    case WZAIRPLANECATEGORY_ATTACKER:
    case WZAIRPLANECATEGORY_TRAINER:
    case WZAIRPLANECATEGORY_WW2FIGHTER:
    case WZAIRPLANECATEGORY_WW2ATTACKER:
    case WZAIRPLANECATEGORY_WW2DIVEBOMBER:
        return true;
    default:
        return false;
    }
}

// Two wingmen beside, slightly below and behind the leader, by the size of its shell.
void AddLandingWingmen(WzWorld &world, WzAirplane &lead, const char *airplaneType)
{
    // The slot scales with the box: a shell 10 m wide and 15 m long gives 11 m to the side, 1.5 m
    // down and 13.5 m back. As the wingmen are of the leader's type, 1.1 widths between centres
    // leave a tenth of a width between the shells.
    KxVec3 mn, mx;
    lead.GetCollisionShellBbx(mn, mx);
    const double w = mx.x - mn.x, l = mx.z - mn.z;
    for (const double side : {1.0, -1.0}) {
        WzAirplane *air = AsAirplane(world.AddAirplane(airplaneType, KXFALSE, 0));
        if (air == nullptr) {
            // A wingman that does not load is left out without failing the scene.
            continue;
        }
        const KxVec3 slot(side * 1.1 * w, -0.1 * l, -0.9 * l);
        air->SetIff(0);
        FlyBeside(*air, lead, slot);
        WzFormation *pilot = WzFormation::Create();
        pilot->minimumAltitude = 0.0;
        pilot->SetLeader(&lead);
        // The same slot as the starting place, so the wingman begins on station.
        pilot->SetShouldBe(slot);
        pilot->buttonSync = KXTRUE;
        pilot->useLandingOffset = KXFALSE;
        air->SetAutopilot(pilot);
    }
}

// An airplane of the type 800 m behind the leader that flies its approach and goes around.
// Null when the type does not load.
WzAirplane *AddTrailingAirplane(WzWorld &world, const WzAirplane &lead, const WzLandingAutopilot &leadPilot, const char *airplaneType, double maxBank)
{
    WzAirplane *air = AsAirplane(world.AddAirplane(airplaneType, KXFALSE, 0));
    if (air == nullptr) {
        return nullptr;
    }
    FlyBeside(*air, lead, KxVec3(0.0, 0.0, -trailDistance));
    WzLandingAutopilot *pilot = WzLandingAutopilot::Create();
    // Speed factor, glide slope, flare height and ILS all come from the leader's pilot, so the
    // second airplane flies the same approach behind it.
    pilot->landingSpeedFactor = leadPilot.landingSpeedFactor;
    pilot->SetAirplaneInfo(*air, maxBank);
    pilot->glideSlope = leadPilot.glideSlope;
    pilot->flareHeight = leadPilot.flareHeight;
    pilot->alwaysGoAround = KXTRUE;
    // The simulation is used without a test here because AddLandingDemoLeader has already refused
    // a world that has none.
    pilot->SetIls(*air, world.GetSimulation()->GetLookup(), leadPilot.GetIlsTarget(world.GetSimulation()->GetLookup()));
    air->SetAutopilot(pilot);
    return air;
}

// The E-2C circling 1000 m ahead of the carrier and 180 m above it, started 300 m short.
void AddWatchingHawkeye(WzWorld &world, const WzGround &carrier)
{
    WzAirplane *air = AsAirplane(world.AddAirplane("E-2C_HAWKEYE", KXFALSE, 0));
    if (air == nullptr) {
        return;
    }
    // The forward vector counts only in x and z; the height is the carrier's own plus 180 m.
    const KxVec3 f = carrier.GetAttitude().GetForwardVector(), c = carrier.GetPosition();
    const KxVec3 d(c.x + 1000.0 * f.x, c.y + 180.0, c.z + 1000.0 * f.z);
    // Short along the world's z axis, not the carrier's heading, which suits the zero attitude set
    // next: the nose points along +z at the destination. A carrier at the origin facing +z gives d
    // = (0, 180, 1000) and a start at (0, 180, 700).
    air->Prop().SetPosition(d - KxVec3(0.0, 0.0, 300.0));
    air->Prop().SetAttitude(KxAtt3(0.0, 0.0, 0.0));
    air->Prop().SetState(WZFLYING, WZDIEDOF_NULL);
    air->Prop().SendCommand("INITSPED 100m/s");
    air->Prop().SendCommand("CTLLDGEA FALSE");
    WzGotoPosition *circle = WzGotoPosition::Create();
    circle->SetSingleDestination(d);
    circle->minimumAltitude = 0.0;
    // Equal to the INITSPED above, so the circling begins without a change of speed.
    circle->SetSpeed(100.0);
    circle->straight = KXFALSE;
    air->SetAutopilot(circle);
}

// The player's airplane of the type on side 0, ground fire stopped, placed by settle under
// the landing pilot it gives, which stops on the runway: that pilot (leader set), or null
// when the type does not load or settle fails.
WzLandingAutopilot *AddLandingDemoLeader(WzWorld &world, const char *airplaneType, WzAirplane *&leader, const std::function<KXRESULT(WzAirplane *)> &settle)
{
    if (world.GetSimulation() == nullptr) {
        return nullptr;
    }
    world.DisableGroundFire();
    // The leader may be set even when null is returned later, so callers must test the returned
    // pilot, not the leader.
    leader = AsAirplane(world.AddAirplane(airplaneType, KXTRUE, 0));
    if (leader == nullptr) {
        return nullptr;
    }
    leader->SetIff(0);
    if (settle(leader) != KXOK) {
        return nullptr;
    }
    // The settle function is expected to have put a landing pilot in the airplane; any other kind,
    // or none, gives null here and the scene fails.
    WzLandingAutopilot *pilot = dynamic_cast<WzLandingAutopilot *>(leader->GetAutopilot());
    if (pilot != nullptr) {
        pilot->exitRunway = KXFALSE;
    }
    return pilot;
}

}  // namespace

KXRESULT PlaceDemoField(WzWorld &world, const char *fieldName, KXBOOL withAirplanes)
{
    // The old flight is gone before the field is loaded, so a KXERR does not bring it back.
    world.TerminateSimulation();
    world.PrepareSimulation();
    const WzField *field = world.AddField(nullptr, fieldName, KxVec3(0.0, 0.0, 0.0), KxAtt3(0.0, 0.0, 0.0), KXTRUE, withAirplanes, ~0u);
    return field != nullptr ? KXOK : KXERR;
}

KXRESULT BuildDogFightDemoScene(WzWorld &world)
{
    int n = 0;
    const char *fighters[256];
    world.GetFighterList(n, fighters, 256);
    if (n == 0 || world.GetSimulation() == nullptr) {
        return KXERR;
    }
    // The draws 0 to 50 count, 51 values of 100, so this is slightly the likelier scene.
    const bool twoAgainstTwo = WzRand() % 100 <= 50;
    // Three against one is evened out by the pilots: the lone airplane has 9 G and a 1000 m floor
    // against 5 G and 1500 m.
    const DogfightTeam north = twoAgainstTwo ? DogfightTeam{2, 9.0, 1000.0} : DogfightTeam{3, 5.0, 1500.0};
    const DogfightTeam south = twoAgainstTwo ? DogfightTeam{2, 7.0, 1500.0} : DogfightTeam{1, 9.0, 1000.0};
    for (int i = 1; i <= north.count; ++i) {
        WzAirplane *air = AddDogfighter(world, fighters, n, i == 1 ? KXTRUE : KXFALSE, 0, north);
        if (air == nullptr) {
            return KXERR;
        }
        // In either scene a single airplane gets a nonzero INITIAAM: the player's with 1 in two
        // against two, the lone southern one with 2 otherwise.
        air->SendCommand(twoAgainstTwo && i == 1 ? "INITIAAM 1" : "INITIAAM 0");
        air->SendCommand("INITIAGM 0");
        air->SendCommand("INITBOMB 0");
        if (SettleAtNumberedStart(world, *air, "NORTH10000_%02d", i) != KXOK) {
            return KXERR;
        }
    }
    for (int j = 0; j < south.count; ++j) {
        WzAirplane *air = AddDogfighter(world, fighters, n, KXFALSE, 1, south);
        if (air == nullptr) {
            return KXERR;
        }
        air->Prop().SendCommand("INITIAAM 0");
        air->SendCommand(!twoAgainstTwo && j == 0 ? "INITIAAM 2" : "INITIAAM 0");
        air->SendCommand("INITIAGM 0");
        air->SendCommand("INITBOMB 0");
        // j counts from 0, so two airplanes take SOUTH10000_03 and SOUTH10000_04.
        if (SettleAtNumberedStart(world, *air, "SOUTH10000_%02d", j + 3) != KXOK) {
            return KXERR;
        }
    }
    return KXOK;
}

KXRESULT BuildLandingDemoScene(WzWorld &world, const char *airplaneType)
{
    WzAirplane *leader = nullptr;
    // Capturing world by reference is sound, as the function is called only before
    // AddLandingDemoLeader returns.
    WzLandingAutopilot *pilot = AddLandingDemoLeader(world, airplaneType, leader, [&world](WzAirplane *air) {
        return world.SettleAirplaneForLandingDemo(air, landingDemoRunwayLength, landingDemoMaxBank);
    });
    if (pilot == nullptr) {
        return KXERR;
    }
    if (FliesInFormation(leader->Prop().GetAirplaneCategory())) {
        AddLandingWingmen(world, *leader, airplaneType);
    }
    AddTrailingAirplane(world, *leader, *pilot, airplaneType, landingDemoMaxBank);
    return KXOK;
}

KXRESULT BuildCarrierLandingDemoScene(WzWorld &world, const char *airplaneType)
{
    WzAirplane *leader = nullptr;
    WzLandingAutopilot *pilot =
        AddLandingDemoLeader(world, airplaneType, leader, [&world](WzAirplane *air) { return world.SettleAirplaneForCarrierLandingDemo(air); });
    if (pilot == nullptr) {
        return KXERR;
    }
    AddTrailingAirplane(world, *leader, *pilot, airplaneType, carrierTrailMaxBank);
    const WzGround *carrier = pilot->GetIlsTarget(world.GetSimulation()->GetLookup());
    if (carrier != nullptr) {
        AddWatchingHawkeye(world, *carrier);
    }
    return KXOK;
}

KXRESULT BuildAirShowDemoScene(WzWorld &world, WzDemoModeInfo &info, const char *airplaneType, int acroType)
{
    info.Initialize(WZDEMOMODE_AIRSHOW);
    const KXRESULT res = PrepareAcrobat(world, info, airplaneType, acroType);
    if (res != KXOK) {
        return res;
    }
    // Ranges from 6.00 to 9.99 s; a draw of 250 gives 8.5 s. A failed preparation returns before
    // this draw is taken.
    info.viewChangeInterval = 6.0 + (double)(WzRand() % 400) / 100.0;
    return KXOK;
}

namespace {

const int thunderbirdsAcro[] = {2, 3, 4, 5, 7, 8, 9, 10, 14, 16, 17, 19, 23, 30, 32};
const int blueAngelsAcro[] = {2, 3, 4, 5, 9, 10, 14, 16, 17, 19, 21, 23, 29, 30, 32, 34};
const int t4BlueImpulseAcro[] = {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 15, 16, 17, 18, 19, 24, 27, 28, 30, 32, 33, 34};
const int t2BlueImpulseAcro[] = {2, 3, 4, 5, 7, 8, 9, 10, 15, 16, 17, 30, 32};
const int redArrowsAcro[] = {1, 3, 4, 14, 17, 20, 20, 35, 36, 37, 38, 39, 40};  // 20 twice: drawn twice as often
const int kfirAcro[] = {41};

struct OpeningTeam {
    const char *airplaneType;
    const char *fieldName;
    const int *acro;
    unsigned int numAcro;
};

// N is deduced from the array, so a list can grow without a count to update.
template <unsigned int N>
constexpr OpeningTeam Team(const char *type, const char *field, const int (&acro)[N])
{
    return OpeningTeam{type, field, acro, N};
}

// Keep the rows equal in number to wzNumOpeningAirShowTeam: a missing row would be zero-filled,
// and its numAcro of 0 would then be a divisor.
const OpeningTeam openingTeam[wzNumOpeningAirShowTeam] = {
    Team("F-16C_THUNDERBIRDS", "AOMORI", thunderbirdsAcro), Team("F-18C_BLUEANGELS", "AOMORI", blueAngelsAcro),
    Team("T-4_BLUEIMPULSE", "AOMORI", t4BlueImpulseAcro),   Team("T-2_BLUEIMPULSE", "AOMORI", t2BlueImpulseAcro),
    Team("HAWK_REDARROWS", "HEATHROW", redArrowsAcro),      Team("KFIR", "AOMORI", kfirAcro),
};

}  // namespace

WzOpeningAirShow PickOpeningAirShow(unsigned int row, unsigned int c)
{
    // Row 7 gives 7 % 6 = 1, the F-18C_BLUEANGELS; with c = 20 and its 16 entries, 20 % 16 = 4
    // picks figure 9.
    const OpeningTeam &team = openingTeam[row % wzNumOpeningAirShowTeam];
    return WzOpeningAirShow{team.airplaneType, team.fieldName, team.acro[c % team.numAcro]};
}
