#include "app/shared/wzfilename.h"
#include "app/wzcontrolassignment.h"
#include "app/wzflightconfig.h"
#include "app/wzflightcontrol.h"
#include "sim/wzflightrun.h"
#include "sim/wzflightusercontrol.h"
#include "sim/wzsimulation.h"

// The check works on a scratch copy, so the file and every flight stay as they are.
KXBOOL WzFlightRun::TestAssignJoystick(void)
{
    WzControlAssignment ctl;
    ctl.Load(WzGetControlAssignFile());  // without a file the standard set is checked
    return WzFlightControl::VerifyAndFixJoystickAxisAssignment(ctl) == KXTRUE ? KXTRUE : KXFALSE;
}

KXBOOL WzFlightRun::NeedNoJoystickWarningDialog(void)
{
    WzFlightConfig cfg;
    cfg.Load(WzGetConfigFile());  // what does not read stays at the defaults, which warn
    return cfg.noJoystickWarning == KXTRUE ? KXTRUE : KXFALSE;
}

// The flight's assignment takes the file's (it keeps what it held when the file does not
// open) and is repaired for the joysticks present: a missing elevator or aileron axis falls
// back to the mouse unless keys move it both ways, other missing axes are removed.
KXBOOL WzFlightRun::CheckJoystickAssignmentAndFixIfNecessary(void)
{
    WzControlAssignment &ctlAssign = sim.GetUserControl().GetControlAssignment();
    ctlAssign.Load(WzGetControlAssignFile());
    return WzFlightControl::VerifyAndFixJoystickAxisAssignment(ctlAssign) == KXTRUE ? KXTRUE : KXFALSE;
}
