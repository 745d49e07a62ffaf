#ifndef WZ_AI_WZREFUELANDTAKEOFFAUTOPILOT_H
#define WZ_AI_WZREFUELANDTAKEOFFAUTOPILOT_H

#include "ai/wzmissionautopilot.h"

// The pilot of the wingman order to land, refuel and take off: a mission pilot without a
// mission of its own. It flies home (its airplane's home base, else the airport of the best
// ILS with a runway of 1800 m), lands, has a supply truck refuel and re-arm it, takes off
// again, holds over the base and says "[name] is ready." each time it enters holding. It
// never reports itself accomplished. Main thread only.
class WzRefuelAndTakeOffAutopilot : public WzMissionAutopilot {
public:
    static WzRefuelAndTakeOffAutopilot *Create(void);  // a new pilot with the mission defaults

    int Type(void) const override { return TYPE_REFUELANDTAKEOFF; }
    KXRESULT MakeDecision(WzAirplane &air, WzSimulationLookup &sim, const double &dt) override;  // home from the mission state; KXOK
    KXRESULT ApplyControl(WzAirplane &air, WzSimulationLookup &sim, const double &dt) override;  // nothing in the mission state; KXOK
    void SaveIntention(FILE *fp, const WzSimulationLookup &sim) const override;                  // REFUEL__, then the mission lines
    void InitializeInTheAir(WzAirplane &air, WzSimulationLookup &sim) override;                  // finds the base and heads home
    void SetUpMission(WzAirplane &, WzSimulationLookup &) override {}                            // no mission of its own
    KXBOOL StartMissionCondition(WzAirplane &, WzSimulationLookup &) override { return KXFALSE; }
    // From firstLine (the REFUEL__ line) to ENDINTEN; KXERR when the lines end before it.
    KXRESULT ReadIntention(KxTextInputStream &in, const KxString &firstLine);

    STATE prevState = STATE_INITIAL;  // the state at the previous decision

private:
    WzRefuelAndTakeOffAutopilot() = default;
};

#endif
