#ifndef WZ_PROGRAM_TESTS_RUNLOOP_SUPPORT_H
#define WZ_PROGRAM_TESTS_RUNLOOP_SUPPORT_H

#include <string>

#include "menu/wzrunloopcanvas.h"

class WzRunLoop;
class WzWorld;

// A main canvas for the run loop's tests: it writes down what the run loop tells it and
// what input reaches its own hooks, in order, in journal ("interval;key 12 shift 0;char
// 120;..."), and answers ShowConsole with showConsole.
class RunLoopTestCanvas : public WzRunLoopGuiCanvasBase {
public:
    void OnInterval(void) override;
    KXRESULT OnKeyDown(int key, KXBOOL shift, KXBOOL ctrl, KXBOOL alt) override;       // "key <code> shift <0|1> ctrl <0|1> alt <0|1>;"
    KXRESULT OnKeyChar(int ch) override;                                               // "char <code>;"
    KXRESULT OnLButtonDown(KXBOOL lb, KXBOOL mb, KXBOOL rb, int mx, int my) override;  // "ldown <x> <y>;"
    void OnTerminateSimulation(int runMode) override;                                  // "end flight <mode>;"
    void OnTerminateAutoPilotTraining(void) override;                                  // "end training;"
    void OnTerminateReplay(void) override;                                             // "end replay;"
    KXBOOL ShowConsole(void) override { return showConsole; }
    void AfterReloadOption(const WzOption &option) override;  // "options font <height>;"

    std::string journal;
    KXBOOL showConsole = KXFALSE;
};

// The world's flight as a mission set-up leaves it, for the tests that cannot include the
// simulation's header (the window tests): "<ident> ...; goal" or "; no goal"; then the
// start positions of the mission's own airplanes ("NORTH10000_..." and "RW..."), in list
// order. "no flight" without one.
std::string DescribeMissionFlight(const WzWorld &world);

// A new run loop over the sample catalogue of runtime/ (airplanes, ground objects and fields
// of the program directory), read quietly with runtime/ as the working directory, which is
// put back afterwards. The caller owns it.
WzRunLoop *NewSampleCatalogueRunLoop(void);

// The configuration directory of a test: a fresh temporary directory that the file-name
// functions use while this lives, removed afterwards.
class TestConfigDir {
public:
    TestConfigDir();
    ~TestConfigDir();
    const std::string &Path(void) const { return path; }

private:
    std::string path;
};

#endif
