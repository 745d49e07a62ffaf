#ifndef WZ_AI_WZDEFENDERAUTOPILOT_H
#define WZ_AI_WZDEFENDERAUTOPILOT_H

#include "ai/wzdogfight.h"
#include "ai/wzmissionautopilot.h"

// The mission pilot of an interceptor that defends its home base, a set of positions, or
// both. Its mission starts when an enemy airplane comes within engRadius of a defended
// point: it closes in on the enemy nearest the defended points with the cruise pilot, engages
// it with an inner dogfight pilot within startDfDist, takes another intruder when the target
// is gone or has left the zone (adizRadius), and returns when the engagement time runs out
// or no enemy is left inside the zone. Every decision writes a trace line to the diagnostic
// output (KxDiagOut, off by default). Main thread only.
class WzDefenderAutopilot : public WzMissionAutopilot {
public:
    enum SUBSTATE { SUBSTATE_NONE = 0, SUBSTATE_PATROL = 1, SUBSTATE_CLOSE_IN = 2, SUBSTATE_INTERCEPT = 3, SUBSTATE_ENGAGE = 4, SUBSTATE_RETURN_TO_BASE = 5 };

    static WzDefenderAutopilot *Create(void);  // a new defender with the defaults below
    ~WzDefenderAutopilot() override;           // the dogfight pilot deleted, then the base part

    int Type(void) const override { return TYPE_DEFENDER; }
    KXRESULT MakePriorityDecision(WzAirplane &air) override;  // nothing in the mission, else the base's; KXOK
    KXRESULT MakeDecision(WzAirplane &air, WzSimulationLookup &sim, const double &dt) override;
    KXRESULT ApplyControl(WzAirplane &air, WzSimulationLookup &sim, const double &dt) override;
    void SaveIntention(FILE *fp, const WzSimulationLookup &sim) const override;       // DEFENDER, its lines, the mission lines
    void SetUpMission(WzAirplane &air, WzSimulationLookup &sim) override;             // close in on the nearest enemy
    KXBOOL StartMissionCondition(WzAirplane &air, WzSimulationLookup &sim) override;  // an enemy within engRadius
    // From firstLine (the DEFENDER line) to ENDINTEN; KXERR when the lines end before it.
    KXRESULT ReadIntention(KxTextInputStream &in, const KxString &firstLine);

    // Defended points and enemies
    double TargetDist(const WzExistence &target, const WzSimulationLookup &sim) const;                      // m to the nearest defended point; 1e32 without one
    double GetMinimumEnemyDistance(const WzAirplane &air, const WzSimulationLookup &sim) const;             // 1e32 without an enemy
    WzAirplane *GetNearestEnemyToDefendTarget(const WzAirplane &air, const WzSimulationLookup &sim) const;  // null without one
    void ResetTarget(const WzAirplane &air, const WzSimulationLookup &sim);  // the nearest enemy, when there is one; retarget in 5 s
    void ResetDogfightAutopilot(void);                                       // a fresh one with dfGLimit

    static const char *SubStateToString(int subState);  // SUBSTATE_NONE outside 1 to 5
    static SUBSTATE StringToSubState(const char *str);  // SUBSTATE_NONE for a word that names none

    // Fields; the defaults of Create
    SUBSTATE subState = SUBSTATE_NONE;
    double engRadius = 32186.88;       // m, 20 statute miles ("ENGRADIUS")
    double adizRadius = 48280.32;      // m, 30 statute miles ("ADIZRADIUS")
    double startDfDist = 10000.0;      // m, horizontal ("STARTDFDIST")
    double dfGLimit = 5.0;             // G of every dogfight pilot made ("DFGLIMIT")
    double dfTimeLimit = 600.0;        // s of one engagement ("DFTIMELIMIT")
    KxArray<KxVec3> defTarget;         // the defended positions, m ("DEFTARGET")
    double retargetTimer = 0.0;        // s to the next choice of target while closing in
    double dfTimer = 0.0;              // s of the engagement left ("DFTIMER")
    double checkTimer = 0.0;           // s to the next check of the zone
    KXBOOL defendBase = KXTRUE;        // "DEFENDBASE"
    KXBOOL defendPosition = KXTRUE;    // "DEFENDPOSITION"
    WzDogfight *dogfightAP = nullptr;  // owned
    WzSimInfo::AirRef target;          // the airplane being intercepted

private:
    WzDefenderAutopilot();
    void Trace(const WzAirplane &air, const WzSimulationLookup &sim) const;
    void DecideMission(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    void DecideCloseIn(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    void DecideEngage(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    void Aim(const WzAirplane &enemy, const WzSimulationLookup &sim);  // enemy becomes target: key, id and name
};

#endif
