#ifndef WZ_AI_WZVERTICALLANDINGAUTOPILOT_H
#define WZ_AI_WZVERTICALLANDINGAUTOPILOT_H

#include "world/wzautopilot.h"

class WzExistence;

// Lands a helicopter or a thrust-vectoring airplane vertically on the nearest ILS landing
// point (a helipad or a carrier deck): a hover 100 m above it, then 0.5 m above it once
// within 5 m, following a moving deck; without a landing point it hovers where it was. The
// pad is kept by its search key and found again at every step, so a pad that is gone counts
// as none. Main thread only.
class WzVerticalLandingAutopilot : public WzAutopilot {
public:
    enum { STATE_APPROACH = 0, STATE_OVERPAD = 1, STATE_ONGROUND = 3, STATE_NOPAD = 999 };

    static WzVerticalLandingAutopilot *Create(void);

    // The living ILS nearest horizontally among the standing (acceptFixed) or moving
    // (acceptMoving) ones becomes the pad; KXFALSE when there is none.
    KXBOOL AutoChooseILS(const WzAirplane &air, const WzSimulationLookup &sim, KXBOOL acceptFixed, KXBOOL acceptMoving);

    int Type(void) const override { return TYPE_VERTICALLANDING; }
    unsigned int OverridedControl(void) const override { return 0x1004; }
    KXRESULT MakePriorityDecision(WzAirplane &air) override;                                     // no emergency; KXOK
    KXRESULT MakeDecision(WzAirplane &air, WzSimulationLookup &sim, const double &dt) override;  // pad, point, state; KXOK
    KXRESULT ApplyControl(WzAirplane &air, WzSimulationLookup &sim, const double &dt) override;  // KXOK
    KXBOOL MissionAccomplished(WzAirplane &air, WzSimulationLookup &sim) const override;         // on the ground
    void SaveIntention(FILE *fp, const WzSimulationLookup &sim) const override;                  // "VERTLAND"
    KXRESULT ReadIntention(KxTextInputStream &in, const KxString &firstLine);

    KXBOOL acceptFixedPads = KXTRUE;
    KXBOOL acceptMovingPads = KXTRUE;
    int verticalLandingState = STATE_APPROACH;
    unsigned int padKey = 0x7fffffff;  // search key of the object carrying the chosen ILS; none
    KxVec3 landingPoint;               // of the pad's ILS, its height kept
    KxAtt3 landingAttitude;
    KxVec3 padPreviousPosition, padVelocity;  // m, m/s
    KxVec3 hoverPoint;                        // without a pad

private:
    const WzExistence *FindPad(const WzSimulationLookup &sim) const;  // null when it is gone
};

#endif
