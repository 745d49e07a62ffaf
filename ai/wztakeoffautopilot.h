#ifndef WZ_AI_WZTAKEOFFAUTOPILOT_H
#define WZ_AI_WZTAKEOFFAUTOPILOT_H

#include "world/wzautopilot.h"

// Takes an airplane off: the ground roll rotating at an angle of attack that grows with the
// speed, holding a runway centre line when it has one, the climb-out to an altitude, then
// circling there. Main thread only.
class WzTakeOffAutopilot : public WzAutopilot {
public:
    enum { STATE_GROUNDROLL = 0, STATE_CLIMBOUT = 1, STATE_DONE = 2 };

    static WzTakeOffAutopilot *Create(void);
    void Initialize(void);  // the start values below

    // The centre line to hold: direction normalised (kept when shorter than 1e-5) and its heading.
    void UseRunwayCenterLine(const KxVec3 &origin, const KxVec3 &direction);
    void DontUseRunwayCenterLine(void) { useCentreLine = KXFALSE; }
    // The centre line of the one runway region under the airplane: its centre, and the
    // direction of its long axis nearer to the nose. KXFALSE, outputs untouched, under no
    // runway or two.
    static KXBOOL FindRunwayCenterLine(KxVec3 &origin, KxVec3 &direction, const WzAirplane &air, const WzSimulationLookup &sim);

    // Autopilot operations
    int Type(void) const override { return TYPE_TAKEOFF; }
    KXBOOL IsTakingOff(void) const override { return takeOffState != STATE_DONE ? KXTRUE : KXFALSE; }
    unsigned int OverridedControl(void) const override { return 0x1104; }
    KXRESULT MakePriorityDecision(WzAirplane &air) override;                                     // only a stall is an emergency
    KXRESULT MakeDecision(WzAirplane &air, WzSimulationLookup &sim, const double &dt) override;  // centre-line correction, state; KXOK
    KXRESULT ApplyControl(WzAirplane &air, WzSimulationLookup &sim, const double &dt) override;  // KXOK
    KXBOOL MissionAccomplished(WzAirplane &air, WzSimulationLookup &sim) const override;         // at the climb-out altitude
    void SaveIntention(FILE *fp, const WzSimulationLookup &sim) const override;                  // TAKEOFF_, CAPTRNWY when set
    KXRESULT ReadIntention(KxTextInputStream &in, const KxString &firstLine);

    // Fields; start values after Initialize
    int takeOffState = STATE_GROUNDROLL;
    double climbOutAltitude = 3300.0;  // m ("TAKEOFF_")
    double wantedHeading = 0.0;        // rad, on the centre line
    double wantedBank = 0.0;           // rad, on the centre line
    KXBOOL captureRunway = KXFALSE;    // the next decision takes the airplane's own line ("CAPTRNWY")
    KXBOOL useCentreLine = KXFALSE;
    KxVec3 centreLineOrigin;
    KxVec3 centreLineDirection = KxVec3(0.0, 0.0, 1.0);
    double centreLineHeading = 0.0;  // rad
};

#endif
