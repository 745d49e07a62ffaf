/*
 * Wires one run loop and one recording canvas into a script, so that tests can queue lines and
 * then step them by count or by time.
 */
#include "program/tests/script_support.h"

#include <chrono>
#include <thread>

KXRESULT ScriptCanvas::ProcessCommand(const KxString &line)
{
    commands.push_back(line.Txt());
    return WzRunLoopGuiCanvasBase::ProcessCommand(line);
}

ScriptRig::ScriptRig() : runLoop(std::make_shared<WzRunLoop>(WzRunLoop::StepByStepInitializationOption{})), canvas(std::make_shared<ScriptCanvas>())
{
    runLoop->SetMainCanvas(canvas.get());
    runLoop->ChangeRunMode(WzRunLoop::KXRUNMODE_MENU);
    script.SetKARVELON(runLoop, canvas);
}

ScriptRig::~ScriptRig()
{
    // Members are destroyed in reverse order, canvas before runLoop, so the raw pointer set in the
    // constructor must be cleared first.
    runLoop->SetMainCanvas(nullptr);
}

void ScriptRig::Add(std::initializer_list<const char *> lines)
{
    for (const char *line : lines) {
        script.AddLine(line);
    }
}

void ScriptRig::Steps(int n)
{
    for (int i = 0; i < n; ++i) {
        script.RunOneStep();
    }
}

void ScriptRig::StepFor(int ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    // The deadline is checked before each step, so an ms of 0 runs none.
    while (std::chrono::steady_clock::now() < end) {
        script.RunOneStep();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}
