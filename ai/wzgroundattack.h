#ifndef WZ_AI_WZGROUNDATTACK_H
#define WZ_AI_WZGROUNDATTACK_H

#include "base/kxarray.h"
#include "base/kxstring.h"
#include "base/kxvec3.h"
#include "weapon/wzweapontype.h"
#include "world/wzautopilot.h"

class WzExistence;
class WzGround;

// The computer pilot that attacks ground objects. It picks a target, flies away from it at
// the attack altitude until it has room for a run, turns inbound, flies the run with the
// weapon chosen for the pass (AGM65, rockets, gun or bombs), releases by distance, may turn
// away clear of the ground-to-air threats along its path, and repeats until no anti-ground
// weapon is left. Chased by an enemy fighter (or by a missile, when set) it flies evasive
// turns and jettisons bombs. Outside the evasive turns a run that would bottom out below
// 60 m above the terrain at 4 G counts as released, and the pilot climbs away.
//
// The target is kept by its search key (0x7fffffff none) and looked up again every step.
// Files: wzgroundattack.cpp (targets, decisions), wzgroundattack_control.cpp (controls,
// releases), wzgroundattack_intention.cpp (the intention lines). Main thread only.
class WzGroundAttack : public WzAutopilot {
public:
    enum STATE { GETTINGTHERE = 0, TURNINBOUND = 1, INBOUND_AGM_ROCKET = 2, INBOUND_BOMB = 3, TURNAWAY = 4, EVASIVE_0 = 10, EVASIVE_1 = 11 };
    struct GndToAirThreat {
        KxVec3 pos;          // m
        double range = 0.0;  // m
    };
    enum : unsigned int { nullSearchKey = 0x7fffffff };

    static WzGroundAttack *Create(void);        // a new pilot with the defaults below
    static const char *StateToStr(int state);   // its name; "GETTINGTHERE" for the numbers without one
    static STATE StrToState(const char *text);  // the seven names exactly; GETTINGTHERE for any other

    STATE Phase(void) const { return state; }
    void SetPhase(WzAirplane &air, STATE s);  // the state, the airplane's load-factor smoother captured
    void SetAGMReleaseDistance(double d) { agmReleaseDistance = d; }
    double GetAGMReleaseDistance(void) const { return agmReleaseDistance; }
    void SetTurnAwayAfterWeaponRelease(KXBOOL on) { turnAwayAfterRelease = on; }
    void SetTurnAwayAndFlyToAtLeastThisDistance(double d) { turnAwayDistance = d; }
    void SetInboundSpeed(double v) { inboundSpeed = v; }
    void SetAttackerAltitude(double h) { attackerAltitude = h; }
    void SetBomberAltitude(double h) { bomberAltitude = h; }
    void SetTarget(const WzExistence *ground);  // by its search key; null none
    WzGround *GetTarget(const WzSimulationLookup &sim) const;

    // Targets, threats and chasers (wzgroundattack.cpp)
    // AGM65 for one pass: 2 without a target, else the target's damage tolerance over a
    // missile's power rounded up, at least 1 (one with a power that is not positive).
    int GetNumAGMReleasePerPass(const WzAirplane &air, const WzSimulationLookup &sim) const;
    KXBOOL OutOfThreatRange(const WzAirplane &air, double margin) const;  // beyond every threat's range + margin
    // The named ground object, else the nearest primary target of another side (around the
    // designated object when there is one), else the designated object, else the nearest of
    // another side; nothing found leaves the target as it was.
    void SearchTarget(const WzAirplane &air, const WzSimulationLookup &sim);
    // An airplane of another side within 900 m behind, in a cone of atan 0.5, pointing at the tail.
    KXBOOL BeingChasedByEnemy(const WzAirplane &air, const WzSimulationLookup &sim) const;

    // Autopilot operations
    int Type(void) const override { return TYPE_GROUNDATTACK; }
    KXRESULT MakePriorityDecision(WzAirplane &air) override;                                     // no emergency of the base ever; KXOK
    KXRESULT MakeDecision(WzAirplane &air, WzSimulationLookup &sim, const double &dt) override;  // KXOK
    KXRESULT ApplyControl(WzAirplane &air, WzSimulationLookup &sim, const double &dt) override;  // KXOK
    void SaveIntention(FILE *fp, const WzSimulationLookup &sim) const override;                  // GNDATACK and its lines
    // Its lines from firstLine (the GNDATACK line) to ENDINTEN; KXERR when the lines end
    // before it. A value that does not read or is not finite leaves its field unchanged.
    KXRESULT ReadIntention(KxTextInputStream &in, const KxString &firstLine);

    // Fields; start values as made by Create
    STATE state = GETTINGTHERE;
    WZWEAPONTYPE weaponKind = WZWEAPON_GUN;  // of the current pass
    KXBOOL turnAwayAfterRelease = KXFALSE;
    double turnAwayHeading = 0.0;       // rad
    double turnAwayDistance = 15000.0;  // m
    KxArray<GndToAirThreat, 16> threats;
    KxVec3 turnAwayOrigin;
    int turnDirection = -1;
    AutoFlareDispenser flareDispenser;
    double agmReleaseDistance = 3050.0;     // m
    double rocketReleaseDistance = 2550.0;  // m
    double gunReleaseDistance = 700.0;      // m
    double radiusLight = 5000.0;            // m of run-in for light airplanes
    double radiusHeavy = 10000.0;           // m of run-in for the others
    double inboundSpeed = 150.0;            // m/s
    KXBOOL evadeMissile = KXFALSE;
    KXBOOL evasiveAllowed = KXTRUE;
    KxString groundTargetName;
    KxVec3 aimPoint;
    KxVec3 toAim;
    KxVec3 toAimLocal, toAimHorizontalLocal;  // heading frame
    double prevHorizontalDistance = 0.0;
    KxVec3 prevBombImpact;
    double evasiveTimer = 0.0;
    double flareBank = 0.7853981633974483;  // rad (45 deg)
    KXBOOL released = KXFALSE;
    double bomberAltitude = 1523.99999768352;    // m above the field (5000 ft)
    double attackerAltitude = 1523.99999768352;  // m above the field (5000 ft)
    unsigned int targetKey = nullSearchKey;
    unsigned int designatedTargetKey = nullSearchKey;

private:
    // Decision stages (wzgroundattack.cpp)
    void StartEvasive(WzAirplane &air);
    void UpdateAim(const WzAirplane &air, const WzGround &target);
    void ChooseWeapon(WzAirplane &air);
    void StartTurnAway(WzAirplane &air, WzSimulationLookup &sim, const WzGround &target);
    void DecideTurnAway(WzAirplane &air);
    bool IsEvasive(void) const { return state == EVASIVE_0 || state == EVASIVE_1; }

    // Control stages (wzgroundattack_control.cpp)
    double BankTowardAim(const WzAirplane &air) const;
    void ApplyRunRelease(WzAirplane &air, WzSimulationLookup &sim, double distance);
    void ApplyBombRun(WzAirplane &air, const KxVec3 &impact);
    void ApplyTurnAway(WzAirplane &air, const double &dt);
    void ApplyEvasive(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
};

#endif
