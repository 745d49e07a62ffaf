// The run loop's set-ups of the missions and of the hardest landing practice (level 15: the
// left or right base leg, 7.5 m/s across, low ceiling and low visibility, the controller's
// ILS approach) on the sample field AOMORI of runtime/: each one the whole set-up, the old
// flight thrown away, the field loaded and placed, the airplanes, extension, goal and
// weather made, and for landing practice the previous-flight file written. The catalogue is
// read once; configuration and user directories of their own. No window.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/shared/wzfilename.h"
#include "app/wzmissionsetup.h"
#include "app/wzrandom.h"
#include "base/tests/kxrecordingoutput.h"
#include "bench/benchsupport.h"
#include "os/tests/ostest_support.h"
#include "program/wzrunloop.h"
#include "weapon/wzweapontype.h"

namespace {

const int loading[] = {WZWEAPON_GUN, 500, WZWEAPON_AIM9, 2, WZWEAPON_RKT, 19, WZWEAPON_B500, 2};
const int loadingInts = (int)(sizeof(loading) / sizeof(loading[0]));

struct MissionSetUpBench {
    KxTestDir config, user;
    std::unique_ptr<WzRunLoop> loop;

    MissionSetUpBench()
    {
        if (chdir(KX_SOURCE_DIR "/runtime") != 0) {
            abort();
        }
        WzOverrideUserConfigDir(BenchWidePath(config.Path()).c_str());
        WzOverrideUserDir(BenchWidePath(user.Path()).c_str());
        KxRecordingOutput quiet;
        WzWorld::InitializationOption opt;
        opt.airplaneFromProgramDir = opt.groundFromProgramDir = opt.fieldFromProgramDir = KXTRUE;
        loop = std::make_unique<WzRunLoop>(opt);
    }
};

MissionSetUpBench &Bench(void)
{
    static MissionSetUpBench bench;
    return bench;
}

template <class SetUp>
void Measure(benchmark::State &state, SetUp setUp)
{
    WzRunLoop &loop = *Bench().loop;
    KxRecordingOutput quiet;
    WzSeedRandom(20181124);
    for (auto _ : state) {
        if (setUp(loop) != KXOK) {
            state.SkipWithError("the set-up failed");
            break;
        }
    }
}

void EnduranceSetUp(benchmark::State &state)
{
    Measure(state,
            [](WzRunLoop &loop) { return loop.SetUpEnduranceMode("F-18E_SUPERHORNET", KXTRUE, KXFALSE, "AOMORI", 2, 1, KXTRUE, loadingInts, loading, 75); });
}

void InterceptSetUp(benchmark::State &state)
{
    WzInterceptMissionInfo info;
    info.playerAirplane.SetTypeName("F-16_FIGHTING_FALCON");
    info.playerAirplane.weaponCfg.Set(loadingInts, loading);
    info.fieldName.Set("AOMORI");
    Measure(state, [&info](WzRunLoop &loop) { return loop.SetUpInterceptMission(info); });
}

void CloseAirSupportSetUp(benchmark::State &state)
{
    Measure(state, [](WzRunLoop &loop) { return loop.SetUpCloseAirSupportMission("F-16_FIGHTING_FALCON", "AOMORI", loadingInts, loading, 75); });
}

void GroundToAirSetUp(benchmark::State &state)
{
    WzGroundToAirDefenseMissionInfo info;
    info.fieldName.Set("AOMORI");
    Measure(state, [&info](WzRunLoop &loop) { return loop.SetUpGroundToAirMission(info); });
}

void LandingPracticeLevel15SetUp(benchmark::State &state)
{
    Measure(state, [](WzRunLoop &loop) {
        KXBOOL left = KXFALSE;
        return loop.SetUpLandingPracticeMode("AOMORI", "F-16_FIGHTING_FALCON", left, 4, 7.5, KXTRUE, KXTRUE);
    });
}

}  // namespace

BENCHMARK(EnduranceSetUp)->Unit(benchmark::kMillisecond);
BENCHMARK(InterceptSetUp)->Unit(benchmark::kMillisecond);
BENCHMARK(CloseAirSupportSetUp)->Unit(benchmark::kMillisecond);
BENCHMARK(GroundToAirSetUp)->Unit(benchmark::kMillisecond);
BENCHMARK(LandingPracticeLevel15SetUp)->Unit(benchmark::kMillisecond);
