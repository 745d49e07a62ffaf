#ifndef WZ_WORLD_WZAUTOPILOT_H
#define WZ_WORLD_WZAUTOPILOT_H

#include "base/kxdefs.h"

class WzAirplane;
class WzSimulationLookup;

// A computer pilot that flies an airplane. The airplane keeps a queue of them and asks the
// current one which of the user's controls still apply; the pilots themselves (dog fight,
// landing, air route, ...) derive from this class in ai/. Main thread only.
class WzAutopilot {
public:
    enum { TYPE_DOGFIGHT = 2, TYPE_LANDING = 6, TYPE_VERTICALLANDING = 9, TYPE_AIRROUTE = 11 };

    WzAutopilot() = default;
    WzAutopilot(const WzAutopilot &) = delete;
    WzAutopilot &operator=(const WzAutopilot &) = delete;
    virtual ~WzAutopilot();

    virtual int Type(void) const = 0;  // the kind of pilot (TYPE_ values)
    // Bit mask of the user's controls (WZAPPLYCONTROL_ bits) that still apply while this
    // pilot flies; none in the base.
    virtual unsigned int OverridedControl(void) const { return 0; }
    // One step of dt seconds of flying the airplane (the simulation's computer-control pass).
    virtual KXRESULT Control(WzAirplane &air, WzSimulationLookup &sim, const double &dt) = 0;
    // KXTRUE when the airplane may move on to its next queued pilot; KXFALSE in the base.
    virtual KXBOOL MissionAccomplished(WzAirplane &air, WzSimulationLookup &sim);

    static void Delete(WzAutopilot *pilot);  // deletes a pilot made by new; null does nothing
};

#endif
