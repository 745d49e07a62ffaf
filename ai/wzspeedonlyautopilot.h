#ifndef WZ_AI_WZSPEEDONLYAUTOPILOT_H
#define WZ_AI_WZSPEEDONLYAUTOPILOT_H

#include "world/wzautopilot.h"

// Holds an indicated airspeed of 150 kt with the throttle and leaves every other control
// with the user; it never starts a recovery. The speed-controller training sets it up.
// Main thread only.
class WzSpeedOnlyAutopilot : public WzAutopilot {
public:
    static WzSpeedOnlyAutopilot *Create(void);  // a new pilot with the base's defaults

    int Type(void) const override { return TYPE_SPEEDONLY; }
    unsigned int OverridedControl(void) const override { return ~0x2u; }                         // everything but the throttle stays with the user
    KXRESULT MakePriorityDecision(WzAirplane &air) override;                                     // no emergency test: KXOK, the mode unchanged
    KXRESULT MakeDecision(WzAirplane &air, WzSimulationLookup &sim, const double &dt) override;  // 150 kt indicated; KXOK
    // The speed controller on the true airspeed of that indicated airspeed at the airplane's
    // altitude above sea level (its height plus the field's base elevation). KXOK.
    KXRESULT ApplyControl(WzAirplane &air, WzSimulationLookup &sim, const double &dt) override;

    double targetIndicatedAirspeed = 0.0;  // m/s
};

#endif
