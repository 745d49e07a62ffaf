#ifndef WZ_PROGRAM_TESTS_SCRIPT_SUPPORT_H
#define WZ_PROGRAM_TESTS_SCRIPT_SUPPORT_H

#include <memory>
#include <string>
#include <vector>

#include "menu/wzrunloopcanvas.h"
#include "program/wzrunloop.h"
#include "program/wzscript.h"

// A main canvas that records the GUI command lines it is given (and carries them out as the
// toolkit does), for tests of the script and the run loop's command words.
class ScriptCanvas : public WzRunLoopGuiCanvasBase {
public:
    KXRESULT ProcessCommand(const KxString &line) override;  // recorded, then the canvas's own
    void OnTerminateSimulation(int) override {}
    void OnTerminateAutoPilotTraining(void) override {}
    void OnTerminateReplay(void) override {}
    KXBOOL ShowConsole(void) override { return KXTRUE; }
    void AfterReloadOption(const WzOption &) override {}

    std::vector<std::string> commands;  // every line ProcessCommand received, in order
};

// A run loop without a world, in menu mode, with a ScriptCanvas as its main canvas, and a
// script that shares both.
struct ScriptRig {
    ScriptRig();
    ~ScriptRig();
    void Add(std::initializer_list<const char *> lines);  // AddLine of each
    void Steps(int n);                                    // n RunOneStep calls
    // Steps the script every 2 ms for up to ms milliseconds, for a line that must end the
    // process (run it inside a death test); returns if it did not.
    void StepFor(int ms);

    std::shared_ptr<WzRunLoop> runLoop;
    std::shared_ptr<ScriptCanvas> canvas;
    WzScript script;
};

#endif
