// karvelon's start-up in one process, from the application object's Initialize to the first
// frame of the menu screen (the pull-down menu, the main dialog and the title picture drawn,
// the frame finished on the GPU side): every step of the step-by-step start-up with its
// console frame, reading the sample catalogue of runtime/ included. A second start of this
// version (its first-launch records present: no welcome dialogs), with configuration and user
// directories of its own. Needs an X display: scripts/bench.sh starts its own Xvfb.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/shared/wzfilename.h"
#include "base/tests/kxrecordingoutput.h"
#include "bench/benchsupport.h"
#include "os/tests/ostest_support.h"
#include "platform/wzwindow.h"
#include "program/wzlazywindowapplication.h"
#include "render/kxgl.h"

namespace {

std::string Utf8(const KxWString &text)
{
    return text.GetUTF8String().Txt();
}

struct StartUpBench {
    KxTestDir config, user;
    KxWString record[2];

    StartUpBench()
    {
        if (chdir(KX_SOURCE_DIR "/runtime") != 0) {
            abort();
        }
        WzOverrideUserConfigDir(BenchWidePath(config.Path()).c_str());
        WzOverrideUserDir(BenchWidePath(user.Path()).c_str());
        for (int index = 0; index < 2; ++index) {
            if (WzGetFirstStartFile(record[index], index) != nullptr) {
                KxTestWriteFile(Utf8(record[index]), "KX\n");
            }
        }
        WzOpenWindow(0, 0, 800, 600, true, "Start-up benchmark");
    }
    ~StartUpBench()
    {
        for (const KxWString &name : record) {
            remove(Utf8(name).c_str());
        }
        WzOverrideUserDir(nullptr);
        WzOverrideUserConfigDir(nullptr);
    }
};

// Start-up passes as the main loop makes them, then the menu's first step and frame.
void StartUpToTheFirstMenuFrame(benchmark::State &state)
{
    static StartUpBench bench;
    KxRecordingOutput quiet;
    for (auto _ : state) {
        std::string program = "karvelon";
        char *argv[] = {&program[0], nullptr};
        auto app = std::make_unique<WzLazyWindowApplication>();
        if (app->commandParameter.RecognizeCommandParameter(1, argv) != 1) {
            state.SkipWithError("the command line was not taken");
            break;
        }
        app->Initialize(1, argv);
        for (int passes = 0; passes < 1000 && !app->initialized; ++passes) {
            WzPollDevice();
            app->Interval();
            app->Draw();
        }
        if (!app->initialized) {
            state.SkipWithError("the start-up did not finish");
            break;
        }
        WzPollDevice();
        app->Interval();
        app->Draw();
        glFinish();
        quiet.Take();
    }
}
BENCHMARK(StartUpToTheFirstMenuFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
