/*
 * Answers the flight's questions about time step, control, recording and ending with mostly fixed
 * values, so that a training run proceeds unattended. The only state is the ESC count and the
 * drawing flag; OnKeyDown is the one function here that changes them, MustTerminate reads the
 * count and OnDraw reads the flag. The training pilot itself is not touched: its state is only
 * looked at to see whether the run is over.
 */
#include "airshow/wzsimextension_autopilottraining.h"

#include "ai/wzautotestpilot.h"
#include "platform/wzkeycode.h"
#include "sim/wzsimulation.h"

const char *WzSimExtension_AutoPilotTraining::Ident(void)
{
    return "AUTOPILOTTRAINING";
}

std::shared_ptr<WzSimExtensionBase> WzSimExtension_AutoPilotTraining::Generate(void)
{
    return std::make_shared<WzSimExtension_AutoPilotTraining>();
}

WzSimExtensionRegistry::Generator WzSimExtension_AutoPilotTraining::Generator(void)
{
    return Generate;
}

const char *WzSimExtension_AutoPilotTraining::GetIdent(void) const
{
    return Ident();
}

double WzSimExtension_AutoPilotTraining::UseCustomTimeStep(const WzSimulation &) const
{
    return frameTime;
}

WZUSERCONTROL WzSimExtension_AutoPilotTraining::OverrideUserControl(const WzSimulation &) const
{
    return WZUSERCONTROL_NONE;
}

KXBOOL WzSimExtension_AutoPilotTraining::OverrideRecording(const WzSimulation &) const
{
    return KXFALSE;
}

KXBOOL WzSimExtension_AutoPilotTraining::MustTerminate(const WzSimulation &sim) const
{
    // Tested before the pilot, so two ESC presses end the run whatever state the training is in.
    if (escapeCount > 1) {
        return KXTRUE;
    }
    const WzAirplane *air = sim.GetPlayerAirplane();
    const WzAutopilot *pilot = air != nullptr ? air->GetAutopilot() : nullptr;
    // The type must be checked before the static_cast below, which verifies nothing at run time. A
    // missing airplane also arrives here as a null pilot.
    if (pilot == nullptr || pilot->Type() != WzAutopilot::TYPE_SPEEDCONTROLLERTRAINING) {
        return KXTRUE;
    }
    return static_cast<const WzAutoTestPilot *>(pilot)->GetState() == WzAutoTestPilot::STATE_DONE ? KXTRUE : KXFALSE;
}

KXBOOL WzSimExtension_AutoPilotTraining::MustKeepRunning(const WzSimulation &) const
{
    return KXTRUE;
}

KXBOOL WzSimExtension_AutoPilotTraining::CanContinue(WzSimulation &) const
{
    return KXFALSE;
}

KXBOOL WzSimExtension_AutoPilotTraining::CanResume(WzSimulation &) const
{
    return KXFALSE;
}

KXBOOL WzSimExtension_AutoPilotTraining::OnDraw(const WzSimulation &) const
{
    return drawEnabled != KXTRUE ? KXTRUE : KXFALSE;
}

KxArray<KxString> WzSimExtension_AutoPilotTraining::Serialize(const WzSimulation &) const
{
    KxArray<KxString> lines;
    lines.AppendItem(LinePrefix());
    return lines;
}

KXRESULT WzSimExtension_AutoPilotTraining::ProcessCommand(WzSimulation &, const KxConstArrayMask<KxString> &)
{
    return KXOK;
}

KXBOOL WzSimExtension_AutoPilotTraining::OnKeyDown(WzSimulation &, int key)
{
    // Returns before the reset at the end, so a null key between two ESC presses leaves the count
    // alone.
    if (key == WZKEY_NULL) {
        return KXFALSE;
    }
    if (key == WZKEY_ESC) {
        ++escapeCount;
        return KXTRUE;
    }
    if (key == WZKEY_G) {
        drawEnabled = (drawEnabled == KXTRUE ? KXFALSE : KXTRUE);
    }
    // G falls through to here as well: ESC, G, ESC leaves the count at 1 and the run goes on.
    escapeCount = 0;
    return KXTRUE;
}
