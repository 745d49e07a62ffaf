/*
 * Builds demonstration scenes on a PilotFlight and flies them frame by frame on a simulated clock.
 * A set-up first clears leader, then loads the airplane types it needs, then the field, and only
 * then calls the program's scene builder, returning KXERR at the first loading that fails. Prepare
 * has to follow before Step or Run, because it fills the info that the frames work from. The clock
 * is static and shared, installed by the constructor and removed by the destructor.
 */
#include "airshow/tests/demoflight_support.h"

#include <cmath>
#include <cstring>

#include "ai/wzdogfight.h"
#include "airshow/wzconcordeflyby.h"
#include "airshow/wzdemomode.h"
#include "airshow/wzdemosetup.h"
#include "base/tests/kxrecordingoutput.h"
#include "sim/wzflightrun.h"
#include "sim/wzsimulation.h"
#include "sim/wzworld.h"
#include "world/wzairplane.h"

namespace {

const char *const fighterType = "F-18E_SUPERHORNET";

}  // namespace

std::vector<WzAirplane *> DemoFlightAirplanes(const WzSimulation &sim)
{
    std::vector<WzAirplane *> all;
    // Null asks for the first airplane and a null answer ends the list, so an empty flight gives
    // an empty vector.
    for (WzAirplane *air = sim.FindNextAirplane(nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        all.push_back(air);
    }
    return all;
}

// Static because FrameClock is installed as a plain function and has no object to read from.
long long DemoFlight::clockMs = 0;

DemoFlight::DemoFlight()
{
    // Reset before the clock is installed, so that each DemoFlight starts alike: its first reading
    // is 50 ms, the second 100 ms.
    clockMs = 0;
    WzFlightRun::SetMillisecondClock(FrameClock);
}

DemoFlight::~DemoFlight()
{
    // Without this, later flights in the same process would go on reading the simulated clock.
    WzFlightRun::SetMillisecondClock(nullptr);
}

// Every reading is one frame later: PassedTime gives each frame frameMs.
long long DemoFlight::FrameClock(void)
{
    clockMs += frameMs;
    return clockMs;
}

KXRESULT DemoFlight::LoadTypes(void)
{
    // The fighter stands for both types: when it is in the catalogue, neither file is read again.
    if (World().FindAirplaneTemplate(fighterType) != nullptr) {
        return KXOK;
    }
    return (flight.AddSampleAirplane("aircraft/f18e.dat") == KXOK && flight.AddSampleAirplane("aircraft/e2c.dat") == KXOK) ? KXOK : KXERR;
}

KXRESULT DemoFlight::LoadSampleType(const char *identifier, const char *datFile)
{
    return World().FindAirplaneTemplate(identifier) != nullptr ? KXOK : flight.AddSampleAirplane(datFile);
}

KXRESULT DemoFlight::SetUpFlyBy(WzDemoModeInfo &info, int flyByType, const char *fieldName, bool airliners)
{
    leader = nullptr;
    const struct {
        const char *identifier, *datFile;
    } types[] = {{"CONCORDE", "aircraft/concorde.dat"},   {"HAWK_REDARROWS", "aircraft/hawk_ra.dat"}, {"SPITFIRE", "aircraft/spitfire.dat"},
                 {"HURRICANE", "aircraft/hurricane.dat"}, {"LANCASTER", "aircraft/lancaster.dat"},    {"B737-800", "aircraft/b737.dat"}};
    for (const auto &t : types) {
        // Only the B737-800 is optional; the other five types must load whatever airliners says.
        if ((airliners || strcmp(t.identifier, "B737-800") != 0) && LoadSampleType(t.identifier, t.datFile) != KXOK) {
            return KXERR;
        }
    }
    if (flight.UseSampleField(fieldName) != KXOK) {
        return KXERR;
    }
    KxRecordingOutput quiet;  // the settling, ground-fire and pattern lines
    const KXRESULT res = PrepareConcordeFlyby(World(), info, flyByType);
    // Set whatever the builder answered, so a caller must check the result before using leader; it
    // is null when the list is empty.
    leader = Sim().FindNextAirplane(nullptr);
    return res;
}

KXRESULT DemoFlight::SetUpDogfight(void)
{
    leader = nullptr;
    if (LoadTypes() != KXOK || flight.UseSampleField("ATSUGI_AIRBASE") != KXOK) {
        return KXERR;
    }
    KxRecordingOutput quiet;  // the settling lines
    return BuildDogFightDemoScene(World());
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
    // Unlike the fly-by, a failed scene leaves leader null here.
    if (BuildAirShowDemoScene(World(), info, "T-4_BLUEIMPULSE", acroType) != KXOK) {
        return KXERR;
    }
    leader = Sim().FindNextAirplane(nullptr);
    return KXOK;
}

KXRESULT DemoFlight::SetUpLanding(void)
{
    leader = nullptr;
    if (LoadTypes() != KXOK || flight.UseSampleField("AOMORI") != KXOK) {
        return KXERR;
    }
    KxRecordingOutput quiet;  // the ground fire, candidate and pattern lines
    const KXRESULT res = BuildLandingDemoScene(World(), fighterType);
    // Taken from the player, not from the head of the list, as the wingmen and the trailing
    // airplane are in that list too.
    leader = Sim().GetPlayerAirplane();
    return res;
}

KXRESULT DemoFlight::SetUpCarrierLanding(void)
{
    leader = nullptr;
    if (LoadTypes() != KXOK || flight.UseSampleField("AOMORI") != KXOK) {
        return KXERR;
    }
    KxRecordingOutput quiet;
    const KXRESULT res = BuildCarrierLandingDemoScene(World(), fighterType);
    leader = Sim().GetPlayerAirplane();
    return res;
}

WzAirplane *DemoFlight::Jet(double x, int iff, const KxAtt3 &att)
{
    WzAirplane *air = flight.PlaceAirplane("TEST_JET", "AIR_START", iff);
    // AIR_START only gets the jet into the flight; its position, attitude and speed are then
    // replaced.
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
    // Nothing is silenced here, so a test that steps by hand holds its own KxRecordingOutput if it
    // wants quiet.
    return DemoModeOneStep(Sim(), info, record, keepRecord);
}

int DemoFlight::Run(WzDemoModeInfo &info, double maxSeconds, KXBOOL record, KXBOOL keepRecord)
{
    KxRecordingOutput quiet;  // the pilots' and the camera's lines
    // The limit counts from this call on the flight's own clock: Run with 5.0 after an earlier Run
    // flies up to 5 s more.
    const double start = Sim().CurrentTime();
    // With maxSeconds at zero or below no frame is flown and the answer is 1, the same as for a
    // demonstration still going on.
    int answer = 1;
    while (answer == 1 && Sim().CurrentTime() - start < maxSeconds) {
        answer = Step(info, record, keepRecord);
    }
    return answer;
}
