#ifndef WZ_AI_WZHOVERINGAUTOPILOT_H
#define WZ_AI_WZHOVERINGAUTOPILOT_H

#include "world/wzautopilot.h"

// Holds a helicopter or a thrust-vectoring airplane in a hover at a point: the one given,
// else where it is at its first decision. Main thread only.
class WzHoveringAutopilot : public WzAutopilot {
public:
    static WzHoveringAutopilot *Create(void);

    int Type(void) const override { return TYPE_HOVER; }
    unsigned int OverridedControl(void) const override { return 0x1104; }
    KXRESULT MakePriorityDecision(WzAirplane &air) override;                                     // the pitch recovery beyond 60 deg of pitch
    KXRESULT MakeDecision(WzAirplane &air, WzSimulationLookup &sim, const double &dt) override;  // the hover point once; KXOK
    // The hover; KXERR, nothing commanded, for an airplane that can neither hover nor vector its thrust.
    KXRESULT ApplyControl(WzAirplane &air, WzSimulationLookup &sim, const double &dt) override;
    // Nearly stopped (below 0.5 m/s) within 0.5 m of the hover height.
    KXBOOL MissionAccomplished(WzAirplane &air, WzSimulationLookup &sim) const override;
    void SaveIntention(FILE *fp, const WzSimulationLookup &sim) const override;  // "HOVER___ x y z"
    KXRESULT ReadIntention(KxTextInputStream &in, const KxString &firstLine);

    KxVec3 hoverPoint;               // m ("HOVER___")
    KXBOOL hoverPointSet = KXFALSE;  // a point was given or taken
};

#endif
