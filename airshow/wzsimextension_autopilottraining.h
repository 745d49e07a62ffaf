#ifndef WZ_AIRSHOW_WZSIMEXTENSION_AUTOPILOTTRAINING_H
#define WZ_AIRSHOW_WZSIMEXTENSION_AUTOPILOTTRAINING_H

#include <memory>

#include "sim/wzsimextensionbase.h"
#include "sim/wzsimextensionregistry.h"

// Autopilot training as an unattended batch run: the user's airplane is flown by the speed
// controller's training pilot (WzAutoTestPilot) at 0.05 s of simulated time a frame, without
// user control or recording, and the flight's end time never ends it. It ends when the
// training pilot is done (or the user's airplane has no such pilot), or when ESC is pressed
// twice with no other key between; G switches the drawing of the frames off and on. The keys
// come through the flight's raw-key handler, which offers this mode every key first. Not in
// the registry: a flight file never makes one (its prefix line is saved and skipped on
// reading). Main thread only.
class WzSimExtension_AutoPilotTraining : public WzSimExtensionBase, public WzSimExtensionKeyTaker {
public:
    static constexpr double frameTime = 0.05;  // s of simulated time a frame

    static const char *Ident(void);                             // "AUTOPILOTTRAINING"
    static std::shared_ptr<WzSimExtensionBase> Generate(void);  // drawing on, no ESC pressed
    static WzSimExtensionRegistry::Generator Generator(void);   // calls Generate

    const char *GetIdent(void) const override;
    double UseCustomTimeStep(const WzSimulation &sim) const override;           // frameTime
    WZUSERCONTROL OverrideUserControl(const WzSimulation &sim) const override;  // WZUSERCONTROL_NONE
    KXBOOL OverrideRecording(const WzSimulation &sim) const override;           // KXFALSE
    KXBOOL MustTerminate(const WzSimulation &sim) const override;               // ESC twice, or no training pilot flying, or its training done
    KXBOOL MustKeepRunning(const WzSimulation &sim) const override;             // KXTRUE
    KXBOOL CanContinue(WzSimulation &sim) const override;                       // KXFALSE
    KXBOOL CanResume(WzSimulation &sim) const override;                         // KXFALSE
    KXBOOL OnDraw(const WzSimulation &sim) const override;                      // KXTRUE (nothing drawn) while the drawing is off
    KxArray<KxString> Serialize(const WzSimulation &sim) const override;        // the prefix line alone
    KXRESULT ProcessCommand(WzSimulation &sim, const KxConstArrayMask<KxString> &words) override;  // KXOK, nothing changed
    // Key 0: not taken. ESC counts; G switches the drawing; every other key ends a run of
    // ESCs. Every key but 0 is taken.
    KXBOOL OnKeyDown(WzSimulation &sim, int key) override;

    KXBOOL drawEnabled = KXTRUE;  // frames are drawn
    int escapeCount = 0;          // ESC presses in a row
};

#endif
