// Frames a second of the flights a pilot flies, drawn as the program draws them: the run loop
// of the program (its makers registered, settings and options at their defaults, so solid
// clouds and shadows are on) steps and draws each frame in a window of 960 by 720 pixels, and
// as in the program a frame shows when the next begins to draw, the renderer drawing it while
// the next step runs: an iteration counts a step and a frame's drawing, the first one the end
// of the frame before it, the last one not its own. The flight's clock moves 40 ms a frame,
// not with the wall clock, and each flight flies 120 frames: two builds, or two runs on a busy
// machine, then draw the same frames, and their figures compare. The flights: the sample jet
// (the settings' default airplane, the F-18E) at MISAWA_RW10 of AOMORI in the cockpit view and
// in the outside view, the same jet in the air (NORTH10000_01) in the outside view, the
// close-air-support mission at AOMORI in the outside view, the dogfight demonstration, and the
// sample jet on the runway with 250 tanks and 33 parked jets on the field. Counters: frames a
// second of the wall clock, the main thread's CPU time a frame (ms), the CPU time a frame of
// all the process's threads with the software renderer's (ms; on a busy machine the steadier
// measure of the drawing's work), the draw calls and program switches a frame that the
// rendering layer counts, and the rate that the frame drawing shows with FRMPERSEC, averaged
// over the frames that show a rate measured over timed frames only, to compare with the
// benchmark's own. Run with the software renderer's threads as asked (LP_NUM_THREADS) and the
// process bound to the cores to measure (taskset).
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "app/shared/wzfilename.h"
#include "app/wzflightcontrol.h"
#include "app/wzrandom.h"
#include "base/tests/kxrecordingoutput.h"
#include "bench/benchsupport.h"
#include "os/tests/ostest_support.h"
#include "platform/wzwindow.h"
#include "program/wzmakers.h"
#include "program/wzrunloop.h"
#include "render/kxglbuffermanager.h"
#include "render/kxgldrawcounter.h"
#include "render/wzcommontexture.h"
#include "render/wzfontrenderer.h"
#include "render/wzopengl.h"
#include "scenery/kxscenery.h"
#include "sim/wzflightenvironment.h"
#include "sim/wzflightrun.h"
#include "sim/wzflightviews.h"
#include "sim/wzsimulation.h"
#include "sim/wzworld.h"
#include "simdraw/wzsimframedrawing.h"
#include "weapon/wzsolidclouds.h"
#include "weapon/wzweaponholder.h"

namespace {

const char *const rateField = "AOMORI";
const char *const rateJet = "F-18E_SUPERHORNET";  // the settings' default airplane (DEFAIRPLN)
const int rateWindowWidth = 960, rateWindowHeight = 720;
const long long rateFrameStepMs = 40;  // the flight's time a frame
const int rateFrames = 120;            // the frames each flight is measured for

// The flights' clock: rateFrameStepMs further at each reading, one reading a frame.
long long RateFlightClock(void)
{
    static long long ms = 0;
    ms += rateFrameStepMs;
    return ms;
}

double CpuMs(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return (double)t.tv_sec * 1000.0 + (double)t.tv_nsec / 1.0e6;
}

// The program's window, drawing set-up and run loop over the sample data of runtime/, with a
// configuration directory of its own, so that every setting is at its default.
struct RateProgram {
    KxTestDir config;
    std::unique_ptr<WzRunLoop> loop;

    RateProgram()
    {
        if (chdir(KX_SOURCE_DIR "/runtime") != 0) {
            abort();
        }
        WzOverrideUserConfigDir(BenchWidePath(config.Path()).c_str());
        WzFlightRun::SetMillisecondClock(RateFlightClock);
        // The missions seed the generator "from the clock": from this seed instead.
        setenv(WzRandomSeedVariable(), "1", 1);
        // The shared managers are made first, so that they outlive the flights, whose
        // buffers and textures go back to them when the run loop is deleted at the end.
        KxGLBufferManager::GetSharedBufferManager();
        WzCommonTexture::GetCommonTexture();
        WzRegisterMakers();
        WzOpenWindow(0, 0, rateWindowWidth, rateWindowHeight, true, "Flight rates benchmark");
        KxRecordingOutput quiet;
        WzInitializeOpenGL();
        WzSetFont("", 16);
        WzWeaponHolder::LoadMissilePattern();
        loop.reset(new WzRunLoop(WzRunLoop::StepByStepInitializationOption()));
        WzWorld::InitializationOption opt;
        opt.airplaneFromProgramDir = opt.groundFromProgramDir = opt.fieldFromProgramDir = KXTRUE;
        loop->Initialize(opt);
    }
    // The program's order at its end: the run loop with the world, then the shared shapes
    // and the sceneries' leftovers, while the managers they give their buffers back to exist.
    ~RateProgram()
    {
        KxRecordingOutput quiet;
        loop.reset();
        WzWeaponHolder::FreeMissilePattern();
        WzFlightControl::FreeJoystickPolygonModel();
        KxScenery::CollectGarbage();
        WzFlightRun::SetMillisecondClock(nullptr);
    }
};

RateProgram &Program(void)
{
    static RateProgram program;
    return program;
}

// A free flight of the sample jet at a start position of the sample field, as the program
// sets up a flight from its settings; null when the data did not load.
WzAirplane *SetUpFreeFlight(WzWorld &world, const char *startPos)
{
    world.TerminateSimulation();
    world.PrepareSimulation();
    if (world.AddField(nullptr, rateField, KxVec3(0.0, 0.0, 0.0), KxAtt3(), KXTRUE, KXTRUE, 0xffffffffu) == nullptr) {
        return nullptr;
    }
    WzExistence *obj = world.AddAirplane(rateJet, KXTRUE, 0);
    if (obj == nullptr || obj->IsAirplane() != KXTRUE) {
        return nullptr;
    }
    WzAirplane *air = static_cast<WzAirplane *>(obj);
    air->SetIff(0);
    return world.SettleAirplane(air, startPos) == KXOK ? air : nullptr;
}

// 250 tanks in a grid of 25 by 10 beside the runway, 1 km each way of the player, and 33 jets
// parked in rows of 11 at the ramp.
KXRESULT AddCrowd(WzWorld &world, const KxVec3 &player)
{
    for (int i = 0; i < 250; ++i) {
        WzGround *tank = world.AddGround("TANK_MBT", KXFALSE, 0);
        if (tank == nullptr) {
            return KXERR;
        }
        tank->Prop().SetPositionAndAttitude(KxVec3(player.x - 1000.0 + 80.0 * (i % 25), 0.0, -80.0 - 40.0 * (i / 25)), KxAtt3());
        tank->SetTransformationToCollisionShell(tank->GetMatrix());
    }
    for (int i = 0; i < 33; ++i) {
        WzExistence *obj = world.AddAirplane(rateJet, KXFALSE, 0);
        if (obj == nullptr || obj->IsAirplane() != KXTRUE) {
            return KXERR;
        }
        WzAirplane *jet = static_cast<WzAirplane *>(obj);
        if (world.SettleAirplane(jet, "MISAWA_RAMP01") != KXOK) {
            return KXERR;
        }
        const KxVec3 ramp = jet->GetPosition();
        jet->Prop().SetPositionAndAttitude(ramp + KxVec3(30.0 * (i % 11), 0.0, 40.0 * (i / 11)), jet->GetAttitude());
        jet->SetTransformationToCollisionShell(jet->GetMatrix());
    }
    return KXOK;
}

// Sets up one flight on the run loop and leaves it ready to fly in the mode it runs in.
using FlightSetUp = std::function<KXRESULT(WzRunLoop &)>;

KXRESULT TakeOffRegular(WzRunLoop &loop, WzFlightViews::WZVIEWMODE view)
{
    WzSimulation *sim = loop.GetWorld()->GetSimulation();
    if (sim == nullptr) {
        return KXERR;
    }
    sim->GetViews().SetMainWindowViewMode(view);
    loop.TakeOff(WzRunLoop::KXRUNMODE_FLY_REGULAR);
    loop.ChangeSimulationState(WZSIMSTATE_PREPARE);  // past the joystick-centring screen
    return KXOK;
}

FlightSetUp FreeFlight(const char *startPos, WzFlightViews::WZVIEWMODE view, bool crowd)
{
    return [startPos, view, crowd](WzRunLoop &loop) {
        WzWorld &world = *loop.GetWorld();
        const WzAirplane *player = SetUpFreeFlight(world, startPos);
        if (player == nullptr || (crowd && AddCrowd(world, player->GetPosition()) != KXOK)) {
            return KXERR;
        }
        return TakeOffRegular(loop, view);
    };
}

KXRESULT CloseAirSupport(WzRunLoop &loop)
{
    loop.GetWorld()->TerminateSimulation();
    if (loop.SetUpCloseAirSupportMission(rateJet, rateField, 0, nullptr, 75) != KXOK) {
        return KXERR;
    }
    return TakeOffRegular(loop, WzFlightViews::WZOUTSIDEPLAYERPLANE);
}

KXRESULT Dogfight(WzRunLoop &loop)
{
    loop.GetWorld()->TerminateSimulation();
    return loop.StartDogFightDemo();
}

// The clouds and the missions' choices are drawn at random, and the clouds' pixel work differs
// by up to four times between draws: every set-up starts from one seed, so that each run of
// a flight flies in the same clouds and the figures of two builds compare.
KXRESULT SetUpSeeded(WzRunLoop &loop, const FlightSetUp &setUp)
{
    WzSeedRandom(1);
    return setUp(loop);
}

// The rate that the flight's frame drawing measured last, the one it shows with FRMPERSEC.
double ShownFrameRate(const WzRunLoop &loop)
{
    const WzSimulation *sim = loop.GetWorld()->GetSimulation();
    const WzSimFrameDrawing *drawing = (sim != nullptr ? dynamic_cast<const WzSimFrameDrawing *>(sim->GetDrawing()) : nullptr);
    return drawing != nullptr ? drawing->GetFramePerSecond() : 0.0;
}

// The rate that FRMPERSEC shows, averaged over the timed frames that show a rate measured
// over timed frames only. The drawing measures the rate at least 500 ms apart, over the time
// since its last measurement; the first after a flight is set up covers the time since the
// timer's first use, and the one after it the set-up's first frames, so a shown rate counts
// from the second measurement during the timed frames on. A new measurement is told by a new
// value.
class ShownRateAverage {
public:
    void Restart(double shown)  // the timed frames (re)begin; shown is the rate shown now
    {
        last = shown;
        measurements = 0;
    }
    void Add(double shown)
    {
        if (shown != last) {
            last = shown;
            ++measurements;
        }
        if (measurements >= 2) {
            sum += shown;
            ++frames;
        }
    }
    double Average(void) const { return frames > 0 ? sum / (double)frames : 0.0; }

private:
    double last = 0.0, sum = 0.0;
    int measurements = 0;
    long frames = 0;
};

// One frame as the program's main loop runs it: a step of the run loop, then its drawing.
void RunFrame(WzRunLoop &loop)
{
    loop.RunOneStep();
    loop.Draw();
}

// The frames of one flight; a flight that ends (a demonstration's end, a crash) is set up
// again outside the timing. The first frames make the shaders, textures and buffers.
void FlyFlight(benchmark::State &state, const FlightSetUp &setUp)
{
    RateProgram &program = Program();
    WzRunLoop &loop = *program.loop;
    KxRecordingOutput quiet;
    if (SetUpSeeded(loop, setUp) != KXOK) {
        state.SkipWithError("the flight did not set up");
        return;
    }
    const int flyingMode = loop.GetCurrentRunMode();
    for (int i = 0; i < 3; ++i) {
        RunFrame(loop);
    }
    const WzSimulation *sim = loop.GetWorld()->GetSimulation();
    const int solidClouds = (sim != nullptr ? sim->GetFlightEnvironment().GetSolidClouds().GetNumCloud() : 0);
    double mainCpuMs = 0.0, allCpuMs = 0.0;
    ShownRateAverage shownFps;
    shownFps.Restart(ShownFrameRate(loop));
    KxGLResetDrawCount();
    KxGLSetDrawCounting(true);
    for (auto _ : state) {
        if (loop.GetCurrentRunMode() != flyingMode || loop.GetSimulationState() != WZSIMSTATE_RUN) {
            state.PauseTiming();
            KxGLSetDrawCounting(false);
            const KXRESULT res = SetUpSeeded(loop, setUp);
            for (int i = 0; res == KXOK && i < 3; ++i) {
                RunFrame(loop);
            }
            KxGLSetDrawCounting(true);
            shownFps.Restart(ShownFrameRate(loop));
            state.ResumeTiming();
            if (res != KXOK) {
                state.SkipWithError("the flight did not set up again");
                break;
            }
        }
        const double mainStart = CpuMs(CLOCK_THREAD_CPUTIME_ID), allStart = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
        RunFrame(loop);
        mainCpuMs += CpuMs(CLOCK_THREAD_CPUTIME_ID) - mainStart;
        allCpuMs += CpuMs(CLOCK_PROCESS_CPUTIME_ID) - allStart;
        shownFps.Add(ShownFrameRate(loop));
    }
    KxGLSetDrawCounting(false);
    const KxGLDrawCount count = KxGLGetDrawCount();
    state.counters["frmpersec"] = shownFps.Average();
    state.counters["fps"] = benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
    state.counters["main_cpu_ms"] = benchmark::Counter(mainCpuMs, benchmark::Counter::kAvgIterations);
    state.counters["all_cpu_ms"] = benchmark::Counter(allCpuMs, benchmark::Counter::kAvgIterations);
    state.counters["draw_calls"] = benchmark::Counter((double)count.drawCalls, benchmark::Counter::kAvgIterations);
    state.counters["program_switches"] = benchmark::Counter((double)count.programSwitches, benchmark::Counter::kAvgIterations);
    state.counters["solid_clouds"] = solidClouds;
    // The flight goes now, while the pools its objects came from still exist: they are
    // made during the first flight, after the program, so they go before it at the exit.
    loop.GetWorld()->TerminateSimulation();
    quiet.Take();
}

void BM_SampleFlightCockpitOnRunway(benchmark::State &state)
{
    FlyFlight(state, FreeFlight("MISAWA_RW10", WzFlightViews::WZCOCKPITVIEW, false));
}
void BM_SampleFlightOutsideOnRunway(benchmark::State &state)
{
    FlyFlight(state, FreeFlight("MISAWA_RW10", WzFlightViews::WZOUTSIDEPLAYERPLANE, false));
}
void BM_SampleFlightOutsideInTheAir(benchmark::State &state)
{
    FlyFlight(state, FreeFlight("NORTH10000_01", WzFlightViews::WZOUTSIDEPLAYERPLANE, false));
}
void BM_CloseAirSupportOutside(benchmark::State &state)
{
    FlyFlight(state, CloseAirSupport);
}
void BM_DogfightDemonstration(benchmark::State &state)
{
    FlyFlight(state, Dogfight);
}
void BM_TanksAndJetsOnOneField(benchmark::State &state)
{
    FlyFlight(state, FreeFlight("MISAWA_RW10", WzFlightViews::WZOUTSIDEPLAYERPLANE, true));
}
BENCHMARK(BM_SampleFlightCockpitOnRunway)->Unit(benchmark::kMillisecond)->Iterations(rateFrames)->UseRealTime();
BENCHMARK(BM_SampleFlightOutsideOnRunway)->Unit(benchmark::kMillisecond)->Iterations(rateFrames)->UseRealTime();
BENCHMARK(BM_SampleFlightOutsideInTheAir)->Unit(benchmark::kMillisecond)->Iterations(rateFrames)->UseRealTime();
BENCHMARK(BM_CloseAirSupportOutside)->Unit(benchmark::kMillisecond)->Iterations(rateFrames)->UseRealTime();
BENCHMARK(BM_DogfightDemonstration)->Unit(benchmark::kMillisecond)->Iterations(rateFrames)->UseRealTime();
BENCHMARK(BM_TanksAndJetsOnOneField)->Unit(benchmark::kMillisecond)->Iterations(rateFrames)->UseRealTime();

}  // namespace
