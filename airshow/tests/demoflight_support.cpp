#include "airshow/tests/demoflight_support.h"

#include <cmath>

#include "ai/wzdogfight.h"
#include "ai/wzformation.h"
#include "ai/wzgotoposition.h"
#include "ai/wzlandingautopilot.h"
#include "airshow/wzdemomode.h"
#include "airshow/wzprepareacrobat.h"
#include "app/wzrandom.h"
#include "base/kxarray.h"
#include "base/tests/kxrecordingoutput.h"
#include "sim/wzsimulation.h"
#include "sim/wzworld.h"
#include "world/wzairplane.h"
#include "world/wzground.h"

namespace {

const char *const fighterType = "F-18E_SUPERHORNET";

// One team of the dogfight: its count, its pilots' G limit and floor.
struct DogfightTeam {
    int count;
    double gLimit;
    double minimumAltitude;  // m
};

void GiveDogfightPilot(WzAirplane &air, const DogfightTeam &team)
{
    WzDogfight *pilot = WzDogfight::Create();
    pilot->SetGLimit(team.gLimit);
    pilot->minimumAltitude = team.minimumAltitude;
    air.SetAutopilot(pilot);
    air.gLimit = team.gLimit;
}

// A copy of lead's flight at offset (lead's axes), gear up, 15 % fuel, lead's weapons.
void FlyBeside(WzAirplane &air, const WzAirplane &lead, const KxVec3 &offset)
{
    KxVec3 turned;
    lead.GetAttitude().Mul(turned, offset);
    air.Prop().SendCommand("CTLLDGEA FALSE");
    air.Prop().SetPosition(lead.GetPosition() + turned);
    air.Prop().SetAttitude(lead.GetAttitude());
    air.Prop().SetVelocity(lead.GetAttitude().GetForwardVector() * lead.Prop().GetVelocity());
    air.Prop().SetState(WZFLYING, WZDIEDOF_NULL);
    air.Prop().SendCommand("INITFUEL 15%");
    KxArray<int, 64> config;
    lead.Prop().GetWeaponConfig(config);
    air.Prop().ApplyWeaponConfig(config.GetN(), config.GetArray());
}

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

WzAirplane *AsAirplane(WzExistence *obj)
{
    return obj != nullptr && obj->IsAirplane() == KXTRUE ? static_cast<WzAirplane *>(obj) : nullptr;
}

}  // namespace

long long DemoFlight::clockMs = 0;

DemoFlight::DemoFlight()
{
    clockMs = 0;
    WzSimulation::SetMillisecondClock(FrameClock);
}

DemoFlight::~DemoFlight()
{
    WzSimulation::SetMillisecondClock(nullptr);
}

// Every reading is one frame later: PassedTime gives each frame frameMs.
long long DemoFlight::FrameClock(void)
{
    clockMs += frameMs;
    return clockMs;
}

KXRESULT DemoFlight::LoadTypes(void)
{
    if (World().FindAirplaneTemplate(fighterType) != nullptr) {
        return KXOK;
    }
    return (flight.AddSampleAirplane("aircraft/f18e.dat") == KXOK && flight.AddSampleAirplane("aircraft/e2c.dat") == KXOK) ? KXOK : KXERR;
}

KXRESULT DemoFlight::SetUpDogfight(void)
{
    leader = nullptr;
    if (LoadTypes() != KXOK || flight.UseSampleField("ATSUGI_AIRBASE") != KXOK) {
        return KXERR;
    }
    int n = 0;
    const char *fighters[256];
    World().GetFighterList(n, fighters, 256);
    if (n == 0) {
        return KXERR;
    }
    const bool twoAgainstTwo = WzRand() % 100 <= 50;
    const DogfightTeam north = twoAgainstTwo ? DogfightTeam{2, 9.0, 1000.0} : DogfightTeam{3, 5.0, 1500.0};
    const DogfightTeam south = twoAgainstTwo ? DogfightTeam{2, 7.0, 1500.0} : DogfightTeam{1, 9.0, 1000.0};
    KxRecordingOutput quiet;  // the settling lines
    for (int i = 1; i <= north.count; ++i) {
        WzAirplane *air = AsAirplane(World().AddAirplane(fighters[WzRand() % n], i == 1 ? KXTRUE : KXFALSE, 0));
        if (air == nullptr) {
            return KXERR;
        }
        air->SetIff(0);
        GiveDogfightPilot(*air, north);
        air->SendCommand(twoAgainstTwo && i == 1 ? "INITIAAM 1" : "INITIAAM 0");
        air->SendCommand("INITIAGM 0");
        air->SendCommand("INITBOMB 0");
        char start[32];
        snprintf(start, sizeof(start), "NORTH10000_%02d", i);
        if (World().SettleAirplane(air, start) != KXOK) {
            return KXERR;
        }
    }
    for (int j = 0; j < south.count; ++j) {
        WzAirplane *air = AsAirplane(World().AddAirplane(fighters[WzRand() % n], KXFALSE, 0));
        if (air == nullptr) {
            return KXERR;
        }
        air->SetIff(1);
        GiveDogfightPilot(*air, south);
        air->Prop().SendCommand("INITIAAM 0");
        air->SendCommand(!twoAgainstTwo && j == 0 ? "INITIAAM 2" : "INITIAAM 0");
        air->SendCommand("INITIAGM 0");
        air->SendCommand("INITBOMB 0");
        char start[32];
        snprintf(start, sizeof(start), "SOUTH10000_%02d", j + 3);
        if (World().SettleAirplane(air, start) != KXOK) {
            return KXERR;
        }
    }
    return KXOK;
}

KXRESULT DemoFlight::SetUpAirshow(WzDemoModeInfo &info, int acroType)
{
    leader = nullptr;
    if (World().FindAirplaneTemplate("T-4_BLUEIMPULSE") == nullptr && flight.AddSampleAirplane("aircraft/t4_bi.dat") != KXOK) {
        return KXERR;
    }
    if (flight.UseSampleField("AOMORI") != KXOK) {
        return KXERR;
    }
    KxRecordingOutput quiet;  // the scene's lines
    if (PrepareAcrobat(World(), info, "T-4_BLUEIMPULSE", acroType) != KXOK) {
        return KXERR;
    }
    info.viewChangeInterval = 6.0 + (double)(WzRand() % 400) / 100.0;
    leader = Sim().FindNextAirplane(nullptr);
    return KXOK;
}

void DemoFlight::AddWingmen(WzAirplane &lead)
{
    KxVec3 mn, mx;
    lead.GetCollisionShellBbx(mn, mx);
    const double w = mx.x - mn.x, l = mx.z - mn.z;
    for (const double side : {1.0, -1.0}) {
        WzAirplane *air = AsAirplane(World().AddAirplane(fighterType, KXFALSE, 0));
        if (air == nullptr) {
            continue;
        }
        const KxVec3 slot(side * 1.1 * w, -0.1 * l, -0.9 * l);
        air->SetIff(0);
        FlyBeside(*air, lead, slot);
        WzFormation *pilot = WzFormation::Create();
        pilot->minimumAltitude = 0.0;
        pilot->SetLeader(&lead);
        pilot->SetShouldBe(slot);
        pilot->buttonSync = KXTRUE;
        pilot->useLandingOffset = KXFALSE;
        air->SetAutopilot(pilot);
    }
}

WzAirplane *DemoFlight::AddTrailingAirplane(const WzAirplane &lead, double maxBank)
{
    WzAirplane *air = AsAirplane(World().AddAirplane(fighterType, KXFALSE, 0));
    const WzLandingAutopilot *leadPilot = dynamic_cast<const WzLandingAutopilot *>(lead.GetAutopilot());
    if (air == nullptr || leadPilot == nullptr) {
        return air;
    }
    FlyBeside(*air, lead, KxVec3(0.0, 0.0, -800.0));
    WzLandingAutopilot *pilot = WzLandingAutopilot::Create();
    pilot->landingSpeedFactor = leadPilot->landingSpeedFactor;
    pilot->SetAirplaneInfo(*air, maxBank);
    pilot->glideSlope = leadPilot->glideSlope;
    pilot->flareHeight = leadPilot->flareHeight;
    pilot->alwaysGoAround = KXTRUE;
    pilot->SetIls(*air, Sim(), leadPilot->GetIlsTarget(Sim()));
    air->SetAutopilot(pilot);
    return air;
}

KXRESULT DemoFlight::SetUpLanding(void)
{
    leader = nullptr;
    if (LoadTypes() != KXOK || flight.UseSampleField("AOMORI") != KXOK) {
        return KXERR;
    }
    KxRecordingOutput quiet;  // the ground fire, candidate and pattern lines
    World().DisableGroundFire();
    leader = AsAirplane(World().AddAirplane(fighterType, KXTRUE, 0));
    if (leader == nullptr || World().SettleAirplaneForLandingDemo(leader, 2300.0, M_PI / 6.0) != KXOK) {
        return KXERR;
    }
    static_cast<WzLandingAutopilot *>(leader->GetAutopilot())->exitRunway = KXFALSE;
    if (FliesInFormation(leader->Prop().GetAirplaneCategory())) {
        AddWingmen(*leader);
    }
    return AddTrailingAirplane(*leader, M_PI / 6.0) != nullptr ? KXOK : KXERR;
}

KXRESULT DemoFlight::SetUpCarrierLanding(void)
{
    leader = nullptr;
    if (LoadTypes() != KXOK || flight.UseSampleField("AOMORI") != KXOK) {
        return KXERR;
    }
    KxRecordingOutput quiet;
    World().DisableGroundFire();
    leader = AsAirplane(World().AddAirplane(fighterType, KXTRUE, 0));
    if (leader == nullptr || World().SettleAirplaneForCarrierLandingDemo(leader) != KXOK) {
        return KXERR;
    }
    WzLandingAutopilot *pilot = static_cast<WzLandingAutopilot *>(leader->GetAutopilot());
    pilot->exitRunway = KXFALSE;
    if (AddTrailingAirplane(*leader, M_PI / 2.0) == nullptr) {
        return KXERR;
    }
    const WzGround *carrier = pilot->GetIlsTarget(Sim());
    WzAirplane *hawkeye = AsAirplane(World().AddAirplane("E-2C_HAWKEYE", KXFALSE, 0));
    if (carrier == nullptr || hawkeye == nullptr) {
        return KXERR;
    }
    const KxVec3 f = carrier->GetAttitude().GetForwardVector(), c = carrier->GetPosition();
    const KxVec3 d(c.x + 1000.0 * f.x, c.y + 180.0, c.z + 1000.0 * f.z);
    PilotFlight::SetFlying(hawkeye, d - KxVec3(0.0, 0.0, 300.0), KxAtt3(0.0, 0.0, 0.0), 100.0);
    hawkeye->Prop().SendCommand("CTLLDGEA FALSE");
    WzGotoPosition *circle = WzGotoPosition::Create();
    circle->SetSingleDestination(d);
    circle->minimumAltitude = 0.0;
    circle->SetSpeed(100.0);
    circle->straight = KXFALSE;
    hawkeye->SetAutopilot(circle);
    return KXOK;
}

WzAirplane *DemoFlight::Jet(double x, int iff, const KxAtt3 &att)
{
    WzAirplane *air = flight.PlaceAirplane("TEST_JET", "AIR_START", iff);
    return PilotFlight::SetFlying(air, KxVec3(x, 1000.0, 0.0), att, 130.0);
}

WzAirplane *DemoFlight::Dogfighter(double x, int iff, double gLimit)
{
    WzAirplane *air = Jet(x, iff);
    if (air != nullptr) {
        WzDogfight *pilot = WzDogfight::Create();
        pilot->SetGLimit(gLimit);
        air->SetAutopilot(pilot);
    }
    return air;
}

void DemoFlight::Prepare(WzDemoModeInfo &info)
{
    KxRecordingOutput quiet;  // the preparation's lines
    PrepareRunDemoMode(Sim(), info, message, 0.0);
}

int DemoFlight::Step(WzDemoModeInfo &info, KXBOOL record, KXBOOL keepRecord)
{
    return DemoModeOneStep(Sim(), info, record, keepRecord);
}

int DemoFlight::Run(WzDemoModeInfo &info, double maxSeconds, KXBOOL record, KXBOOL keepRecord)
{
    KxRecordingOutput quiet;  // the pilots' and the camera's lines
    const double start = Sim().CurrentTime();
    int answer = 1;
    while (answer == 1 && Sim().CurrentTime() - start < maxSeconds) {
        answer = Step(info, record, keepRecord);
    }
    return answer;
}
