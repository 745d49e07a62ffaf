// Frames a second of the flights a pilot flies, drawn as the program draws them: the run loop
// of the program (its makers registered, settings and options at their defaults, so solid
// clouds and shadows are on) steps and draws each frame in a window of 960 by 720 pixels, and
// as in the program a frame shows when the next begins to draw, the renderer drawing it while
// the next step runs: an iteration counts a step and a frame's drawing, the first one the end
// of the frame before it, the last one not its own. The flight's clock moves 40 ms a frame,
// not with the wall clock, so two builds, or two runs on a busy machine, draw the same frames
// and their figures compare. The sample flight flies 20 s of its clock, every other flight
// its first 60 s (KX_RATE_SECONDS in the environment sets another length for all of them).
// The flights: the sample jet (the settings' default airplane, the F-18E) at MISAWA_RW10 of
// AOMORI in the cockpit view, in the clouds of five seeds, and in the outside view; the same
// jet in the air (NORTH10000_01) in the outside and the cockpit view; the close-air-support
// mission at AOMORI in the outside view; the dogfight demonstration; and 250 tanks and 33
// parked jets on the field, with the sample jet standing on the runway among them or flying
// over them at 150 m, each in the cockpit and the outside view. Counters: frames a second of
// the wall clock over the whole flight, and over each 5 s of the flight's clock the median
// and the worst; the main thread's CPU time a frame (ms); the CPU time a frame of all the
// process's threads with the software renderer's (ms; on a busy machine the steadier
// measure of the drawing's work); the draw calls, the vertices they draw, program switches
// and shadow maps drawn a frame that the rendering layer counts; the heap calls (operator
// new and delete, of every thread) and page faults (of the process) a frame, the mean and
// the median frame's (the software renderer's compiler takes the heap for the shader
// variants that a frame first draws with: the median tells the frames of a flight once
// drawn); the times the flight was set up again after it ended; and the rate that the frame
// drawing shows with FRMPERSEC, averaged over the frames that show a rate measured over
// timed frames only, to compare with the benchmark's own. Run with the software renderer's
// threads as asked (LP_NUM_THREADS) and the process bound to the cores to measure (taskset).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <vector>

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
const long long rateFrameStepMs = 40;    // the flight's time a frame
const int rateSampleSeconds = 20;        // of the flight's clock: the sample flight's length
const int rateFlightSeconds = 60;        // every other flight's
const int rateWindowSeconds = 5;         // the windows whose rates the median and the worst are of
const double rateOverFlyHeight = 150.0;  // m above the field that the jet flies over the crowd

// The frames of a flight of the given length, or of KX_RATE_SECONDS when that is set.
int RateFrames(int seconds)
{
    const char *asked = getenv("KX_RATE_SECONDS");
    const int s = (asked != nullptr && atoi(asked) > 0 ? atoi(asked) : seconds);
    return (int)((long long)s * 1000 / rateFrameStepMs);
}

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

double PageFaults(void)
{
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return (double)(use.ru_minflt + use.ru_majflt);
}

// The heap calls of every thread, counted while rateHeapCounting is on: operator new and
// delete are replaced for the program, and each call costs a load of the flag while it is off.
std::atomic<bool> rateHeapCounting{false};
std::atomic<long long> rateHeapCalls{0};

void CountHeapCall(void)
{
    if (rateHeapCounting.load(std::memory_order_relaxed)) {
        rateHeapCalls.fetch_add(1, std::memory_order_relaxed);
    }
}

void *RateAllocate(std::size_t size)
{
    CountHeapCall();
    return malloc(size != 0 ? size : 1);
}

// Inlined where the program deletes, free() on memory from operator new looks to the compiler
// like a mismatched pair, which it would warn of: the replaced operator new takes it from malloc.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void RateFree(void *p)
{
    if (p != nullptr) {
        CountHeapCall();
        free(p);
    }
}
#pragma GCC diagnostic pop

}  // namespace

void *operator new(std::size_t size)
{
    if (void *p = RateAllocate(size)) {
        return p;
    }
    throw std::bad_alloc();
}
void *operator new[](std::size_t size)
{
    return operator new(size);
}
void *operator new(std::size_t size, const std::nothrow_t &) noexcept
{
    return RateAllocate(size);
}
void *operator new[](std::size_t size, const std::nothrow_t &) noexcept
{
    return RateAllocate(size);
}
void operator delete(void *p) noexcept
{
    RateFree(p);
}
void operator delete[](void *p) noexcept
{
    RateFree(p);
}
void operator delete(void *p, std::size_t) noexcept
{
    RateFree(p);
}
void operator delete[](void *p, std::size_t) noexcept
{
    RateFree(p);
}
void operator delete(void *p, const std::nothrow_t &) noexcept
{
    RateFree(p);
}
void operator delete[](void *p, const std::nothrow_t &) noexcept
{
    RateFree(p);
}

namespace {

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

// The sample jet in the air, 2 km short of the crowd and rateOverFlyHeight above the
// runway, at the speed and throttle of NORTH10000_01, gear up, flying along the crowd's rows
// (toward +x) over their middle.
FlightSetUp OverTheCrowd(WzFlightViews::WZVIEWMODE view)
{
    return [view](WzRunLoop &loop) {
        WzWorld &world = *loop.GetWorld();
        WzAirplane *player = SetUpFreeFlight(world, "MISAWA_RW10");
        if (player == nullptr || AddCrowd(world, player->GetPosition()) != KXOK) {
            return KXERR;
        }
        const KxVec3 onRunway = player->GetPosition();
        if (world.SettleAirplane(player, "NORTH10000_01") != KXOK) {
            return KXERR;
        }
        const double quarter = M_PI / 2.0;
        const KxAtt3 towardX(KxAtt3(quarter, 0.0, 0.0).GetForwardVector().x > 0.0 ? quarter : -quarter, 0.0, 0.0);
        const KxVec3 start(onRunway.x - 3000.0, onRunway.y + rateOverFlyHeight, -260.0);
        player->Prop().SetPositionAndAttitude(start, towardX);
        if (player->SendCommand("INITSPED 250kt") != KXOK) {  // along the new attitude
            return KXERR;
        }
        player->SetTransformationToCollisionShell(player->GetMatrix());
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
KXRESULT SetUpSeeded(WzRunLoop &loop, const FlightSetUp &setUp, unsigned int seed)
{
    WzSeedRandom(seed);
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

// Frames a second over each rateWindowSeconds of the flight's clock, from the wall-clock
// second at which each timed frame ended: the median and the worst window.
struct WindowRates {
    double median = 0.0, worst = 0.0;
};

double Mean(const std::vector<double> &values)
{
    double sum = 0.0;
    for (double v : values) {
        sum += v;
    }
    return values.empty() ? 0.0 : sum / (double)values.size();
}

double Median(std::vector<double> values)
{
    if (values.empty()) {
        return 0.0;
    }
    std::nth_element(values.begin(), values.begin() + (long)(values.size() / 2), values.end());
    return values[values.size() / 2];
}

WindowRates RatesOfWindows(const std::vector<double> &frameEnds, double start)
{
    const size_t perWindow = (size_t)(rateWindowSeconds * 1000 / rateFrameStepMs);
    std::vector<double> rates;
    for (size_t end = perWindow; end <= frameEnds.size(); end += perWindow) {
        const double from = (end == perWindow ? start : frameEnds[end - perWindow - 1]);
        rates.push_back((double)perWindow / std::max(frameEnds[end - 1] - from, 1e-9));
    }
    if (rates.empty()) {
        return WindowRates();
    }
    return WindowRates{Median(rates), *std::min_element(rates.begin(), rates.end())};
}

double WallSeconds(void)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The frames of one flight; a flight that ends (a demonstration's end, a crash) is set up
// again outside the timing, and the wall clock of the windows stops meanwhile. The first
// frames make the shaders, textures and buffers.
void FlyFlight(benchmark::State &state, const FlightSetUp &setUp, unsigned int seed = 1)
{
    RateProgram &program = Program();
    WzRunLoop &loop = *program.loop;
    KxRecordingOutput quiet;
    if (SetUpSeeded(loop, setUp, seed) != KXOK) {
        state.SkipWithError("the flight did not set up");
        return;
    }
    const int flyingMode = loop.GetCurrentRunMode();
    for (int i = 0; i < 3; ++i) {
        RunFrame(loop);
    }
    const WzSimulation *sim = loop.GetWorld()->GetSimulation();
    const int solidClouds = (sim != nullptr ? sim->GetFlightEnvironment().GetSolidClouds().GetNumCloud() : 0);
    double mainCpuMs = 0.0, allCpuMs = 0.0, pausedSeconds = 0.0;
    int setUpsAgain = 0;
    std::vector<double> frameEnds, heapCalls, pageFaults;
    frameEnds.reserve((size_t)state.max_iterations);
    heapCalls.reserve((size_t)state.max_iterations);
    pageFaults.reserve((size_t)state.max_iterations);
    ShownRateAverage shownFps;
    shownFps.Restart(ShownFrameRate(loop));
    KxGLResetDrawCount();
    KxGLSetDrawCounting(true);
    const double start = WallSeconds();
    for (auto _ : state) {
        if (loop.GetCurrentRunMode() != flyingMode || loop.GetSimulationState() != WZSIMSTATE_RUN) {
            state.PauseTiming();
            const double pause = WallSeconds();
            KxGLSetDrawCounting(false);
            const KXRESULT res = SetUpSeeded(loop, setUp, seed);
            ++setUpsAgain;
            for (int i = 0; res == KXOK && i < 3; ++i) {
                RunFrame(loop);
            }
            KxGLSetDrawCounting(true);
            shownFps.Restart(ShownFrameRate(loop));
            pausedSeconds += WallSeconds() - pause;
            state.ResumeTiming();
            if (res != KXOK) {
                state.SkipWithError("the flight did not set up again");
                break;
            }
        }
        const double mainStart = CpuMs(CLOCK_THREAD_CPUTIME_ID), allStart = CpuMs(CLOCK_PROCESS_CPUTIME_ID), faultsStart = PageFaults();
        rateHeapCalls = 0;
        rateHeapCounting = true;
        RunFrame(loop);
        rateHeapCounting = false;
        heapCalls.push_back((double)rateHeapCalls.load());
        pageFaults.push_back(PageFaults() - faultsStart);
        mainCpuMs += CpuMs(CLOCK_THREAD_CPUTIME_ID) - mainStart;
        allCpuMs += CpuMs(CLOCK_PROCESS_CPUTIME_ID) - allStart;
        frameEnds.push_back(WallSeconds() - pausedSeconds);
        shownFps.Add(ShownFrameRate(loop));
    }
    KxGLSetDrawCounting(false);
    const KxGLDrawCount count = KxGLGetDrawCount();
    const WindowRates windows = RatesOfWindows(frameEnds, start);
    state.counters["frmpersec"] = shownFps.Average();
    state.counters["fps"] = benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
    state.counters["fps_median_5s"] = windows.median;
    state.counters["fps_worst_5s"] = windows.worst;
    state.counters["main_cpu_ms"] = benchmark::Counter(mainCpuMs, benchmark::Counter::kAvgIterations);
    state.counters["all_cpu_ms"] = benchmark::Counter(allCpuMs, benchmark::Counter::kAvgIterations);
    state.counters["draw_calls"] = benchmark::Counter((double)count.drawCalls, benchmark::Counter::kAvgIterations);
    state.counters["vertices"] = benchmark::Counter((double)count.vertices, benchmark::Counter::kAvgIterations);
    state.counters["program_switches"] = benchmark::Counter((double)count.programSwitches, benchmark::Counter::kAvgIterations);
    state.counters["shadow_map_draws"] = benchmark::Counter((double)count.shadowMapDraws, benchmark::Counter::kAvgIterations);
    state.counters["heap_calls"] = Mean(heapCalls);
    state.counters["heap_calls_median"] = Median(heapCalls);
    state.counters["page_faults"] = Mean(pageFaults);
    state.counters["page_faults_median"] = Median(pageFaults);
    state.counters["solid_clouds"] = solidClouds;
    state.counters["set_up_again"] = setUpsAgain;
    // The flight goes now, while the pools its objects came from still exist: they are
    // made during the first flight, after the program, so they go before it at the exit.
    loop.GetWorld()->TerminateSimulation();
    quiet.Take();
}

// The sample flight in the clouds of the seed the benchmark's argument gives.
void BM_SampleFlightCockpitOnRunway(benchmark::State &state)
{
    FlyFlight(state, FreeFlight("MISAWA_RW10", WzFlightViews::WZCOCKPITVIEW, false), (unsigned int)state.range(0));
}
void BM_SampleFlightOutsideOnRunway(benchmark::State &state)
{
    FlyFlight(state, FreeFlight("MISAWA_RW10", WzFlightViews::WZOUTSIDEPLAYERPLANE, false));
}
void BM_SampleFlightOutsideInTheAir(benchmark::State &state)
{
    FlyFlight(state, FreeFlight("NORTH10000_01", WzFlightViews::WZOUTSIDEPLAYERPLANE, false));
}
void BM_SampleFlightCockpitInTheAir(benchmark::State &state)
{
    FlyFlight(state, FreeFlight("NORTH10000_01", WzFlightViews::WZCOCKPITVIEW, false));
}
void BM_CloseAirSupportOutside(benchmark::State &state)
{
    FlyFlight(state, CloseAirSupport);
}
void BM_DogfightDemonstration(benchmark::State &state)
{
    FlyFlight(state, Dogfight);
}
void BM_CrowdStandingCockpit(benchmark::State &state)
{
    FlyFlight(state, FreeFlight("MISAWA_RW10", WzFlightViews::WZCOCKPITVIEW, true));
}
void BM_CrowdStandingOutside(benchmark::State &state)
{
    FlyFlight(state, FreeFlight("MISAWA_RW10", WzFlightViews::WZOUTSIDEPLAYERPLANE, true));
}
void BM_CrowdFlownOverCockpit(benchmark::State &state)
{
    FlyFlight(state, OverTheCrowd(WzFlightViews::WZCOCKPITVIEW));
}
void BM_CrowdFlownOverOutside(benchmark::State &state)
{
    FlyFlight(state, OverTheCrowd(WzFlightViews::WZOUTSIDEPLAYERPLANE));
}
BENCHMARK(BM_SampleFlightCockpitOnRunway)->DenseRange(1, 5)->Unit(benchmark::kMillisecond)->Iterations(RateFrames(rateSampleSeconds))->UseRealTime();
BENCHMARK(BM_SampleFlightOutsideOnRunway)->Unit(benchmark::kMillisecond)->Iterations(RateFrames(rateFlightSeconds))->UseRealTime();
BENCHMARK(BM_SampleFlightOutsideInTheAir)->Unit(benchmark::kMillisecond)->Iterations(RateFrames(rateFlightSeconds))->UseRealTime();
BENCHMARK(BM_SampleFlightCockpitInTheAir)->Unit(benchmark::kMillisecond)->Iterations(RateFrames(rateFlightSeconds))->UseRealTime();
BENCHMARK(BM_CloseAirSupportOutside)->Unit(benchmark::kMillisecond)->Iterations(RateFrames(rateFlightSeconds))->UseRealTime();
BENCHMARK(BM_DogfightDemonstration)->Unit(benchmark::kMillisecond)->Iterations(RateFrames(rateFlightSeconds))->UseRealTime();
BENCHMARK(BM_CrowdStandingCockpit)->Unit(benchmark::kMillisecond)->Iterations(RateFrames(rateFlightSeconds))->UseRealTime();
BENCHMARK(BM_CrowdStandingOutside)->Unit(benchmark::kMillisecond)->Iterations(RateFrames(rateFlightSeconds))->UseRealTime();
BENCHMARK(BM_CrowdFlownOverCockpit)->Unit(benchmark::kMillisecond)->Iterations(RateFrames(rateFlightSeconds))->UseRealTime();
BENCHMARK(BM_CrowdFlownOverOutside)->Unit(benchmark::kMillisecond)->Iterations(RateFrames(rateFlightSeconds))->UseRealTime();

}  // namespace
