#ifndef WZ_AI_WZDOGFIGHT_H
#define WZ_AI_WZDOGFIGHT_H

#include "base/kxstring.h"
#include "base/kxvec3.h"
#include "weapon/wzweapontype.h"
#include "world/wzautopilot.h"

class WzExistence;
class WzGotoPosition;

// The computer pilot of air-to-air combat. It takes the nearest enemy airplane as its
// target and decides every step which manoeuvre to fly against it: approach, pursuit with
// gun and missiles, break and defensive pull when an enemy sits behind, collision
// avoidance, low-altitude pull-up, a drag that leads its own chaser into the guns of its
// wingman, or one of the hold states read from a flight file. Beyond the combat range it
// closes in under an inner go-to pilot.
//
// Other airplanes (target, wingman, the airplane to cover) are kept by search key
// (0x7fffffff none) and looked up again every step, so an airplane that has gone is simply
// absent. The radio orders set them through SetTarget, SetWingman and SetCover.
//
// Files: wzdogfight.cpp (targets, wingman relations, decisions), wzdogfight_control.cpp
// (the control of each state, pursuit, weapons, speed), wzdogfight_intention.cpp (the
// intention lines). Main thread only.
class WzDogfight : public WzAutopilot {
public:
    enum STATE {
        NO_TARGET = -1,
        APPROACH = 0,
        DEFENSIVE_PULL = 1,
        PURSUIT = 2,
        BREAK = 3,
        LOW_ALTITUDE = 5,
        AVOID_COLLISION = 6,
        FULL_POWER_TURN = 7,
        PASS = 8,
        CLOSE_IN = 9,
        HOLD_PARKED_RANGE = 100,  // wait, every control neutral, until an enemy comes within holdParameter
        HOLD_CIRCLE_RANGE = 101,  // circle until an enemy comes within holdParameter
        HOLD_PARKED_TIME = 102,   // wait, every control neutral, for holdParameter seconds
        DRAG_LEVEL_NOSE = 200,    // the drag states: 200 to 299
        DRAG = 201,
        DRAG_TURN = 202,
        DRAG_PULL_UP = 203,
        DRAG_ROLL = 204
    };
    static const char *StateName(int state);  // "PURSUIT" ...; "UNKNOWN" for a number that is none

    static WzDogfight *Create(void);  // a new pilot with the defaults below
    WzDogfight();                     // the same, with its inner go-to pilot
    ~WzDogfight() override;           // deletes the inner go-to pilot

    // Target, wingman, the airplane to cover (search keys of airplanes; null clears)
    void SetTarget(const WzExistence *airplane);  // no eligibility test: the next decision drops an ineligible target
    WzAirplane *GetTarget(const WzSimulationLookup &sim) const;
    void SetWingman(const WzExistence *airplane);
    WzAirplane *GetWingman(const WzSimulationLookup &sim) const;
    void SetCover(const WzExistence *airplane);  // an enemy attacking it becomes the target
    WzAirplane *GetCover(const WzSimulationLookup &sim) const;
    void SetGLimit(double g) { gLimit = g; }
    double GetGLimit(void) const { return gLimit; }
    void SetCloseInMaxSpeed(KXBOOL on) { closeInMaxSpeed = on; }
    KXBOOL GetCloseInMaxSpeed(void) const { return closeInMaxSpeed; }
    void SetTargetFlyingAircraftOnly(KXBOOL on) { targetFlyingAircraftOnly = on; }
    KXBOOL GetTargetFlyingAircraftOnly(void) const { return targetFlyingAircraftOnly; }
    double GetCombatRange(void) const { return combatRange; }

    // Targets and the wingman relations (wzdogfight.cpp)
    // Not parked static with the AIRFLAGS bit 0x20, airborne when only flying ones count,
    // active, of another side.
    KXBOOL CanBeTarget(const WzAirplane &self, const WzAirplane &other) const;
    KXBOOL TargetIsWithinCombatRange(const WzExistence &a, const WzExistence &b) const;  // horizontal distance below combatRange
    // The nearest eligible airplane (the first of equally near ones) as the target; KXFALSE,
    // NO_TARGET and no target when there is none.
    KXBOOL SearchTarget(const WzAirplane &self, const WzSimulationLookup &sim);
    // The wingman's target while the wingman is a dogfight pilot not dragging; else null.
    WzAirplane *GetWingmansTarget(const WzSimulationLookup &sim) const;
    // The wingman's target is within 1200 m of the wingman, within 600 m of this airplane and
    // has this airplane in a 30-degree square cone ahead of it.
    KXBOOL BeingChasedByWingmansTarget(const WzAirplane &self, const WzSimulationLookup &sim) const;
    KXBOOL WingmanClosingIn(const WzSimulationLookup &sim) const;                      // the wingman within 400 m of its target
    KxVec3 GetRelativePosition(const KxVec3 &worldPos, const WzAirplane &self) const;  // in the body frame
    // The target's attitude in the own body frame; KXFALSE and a zero attitude without a target.
    KXBOOL GetRelativeAttitude(KxAtt3 &att, const WzAirplane &self, const WzSimulationLookup &sim) const;
    double GetRelativeBank(const WzAirplane &self, const WzSimulationLookup &sim) const;  // 0 without a target

    // Autopilot operations
    int Type(void) const override { return TYPE_DOGFIGHT; }
    // While it has a target and is not stalled, no emergency of the base: LOW_ALTITUDE is
    // its own recovery.
    KXRESULT MakePriorityDecision(WzAirplane &air) override;
    KXRESULT MakeDecision(WzAirplane &air, WzSimulationLookup &sim, const double &dt) override;  // the state; KXOK
    // The state's controls, weapons and speed (wzdogfight_control.cpp); KXOK.
    KXRESULT ApplyControl(WzAirplane &air, WzSimulationLookup &sim, const double &dt) override;
    void SaveIntention(FILE *fp, const WzSimulationLookup &sim) const override;  // DOGFIGHT and its lines
    // Its lines from firstLine (the DOGFIGHT line) to ENDINTEN; KXERR when the lines end
    // before it. A value that does not read or is not finite leaves its field unchanged.
    KXRESULT ReadIntention(KxTextInputStream &in, const KxString &firstLine);

    // Fields; start values as made by Create
    WzGotoPosition *gotoPilot = nullptr;  // owned; flies CLOSE_IN
    KXBOOL closeInMaxSpeed = KXFALSE;     // the afterburner in CLOSE_IN
    KXBOOL targetFlyingAircraftOnly = KXFALSE;
    double longRangeThreshold = 5000.0;         // m; beyond it without AIM120 a lead approach
    double combatRange = 31484.0;               // m, horizontal; beyond it CLOSE_IN
    int pendingWingmanId = -1;                  // airplane id read from a file, resolved at the next decision
    KxString airTargetName;                     // read from a file, resolved at the next decision
    double giveUpDistance = 20000.0;            // m; a target farther is dropped for a new search
    double closeInAltitude = 9143.99998610112;  // m (30000 ft)
    unsigned int targetKey = nullSearchKey;
    unsigned int coverKey = nullSearchKey;
    unsigned int wingmanKey = nullSearchKey;
    int state = APPROACH;
    int prevState = APPROACH;
    double angleOff = 0.0;  // rad between the own axis and the line to the target (from the tail when behind)
    KxVec3 relPos;          // the target in the own body frame, m
    KxVec3 prevRelPos;
    double gLimit = 9.0;
    double breakAngle = 0.3490658503988659;  // rad (20 deg)
    double clock = 0.0;                      // s accumulated by the decisions
    double breakEndTime = 0.0;
    double missileTimer = 0.0;
    double flareTimer = 0.0;
    double holdParameter = 0.0;  // m of the range holds, s of the time hold
    double closeInSearchTimer = 0.0;
    double dragBank = 0.0;  // rad
    double dragTimer = 0.0;
    double dragDirection = 0.0;  // +1 or -1
    int passedInverted = 0;
    double timeInState = 0.0;

    enum : unsigned int { nullSearchKey = 0x7fffffff };

private:
    // Decision stages (wzdogfight.cpp)
    void ResolvePendingReferences(const WzAirplane &air, const WzSimulationLookup &sim);
    KXBOOL KeepOrFindTarget(const WzAirplane &air, const WzSimulationLookup &sim);  // KXFALSE: NO_TARGET
    void DecideTransition(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    void DecideDragTransition(const WzAirplane &air, const WzSimulationLookup &sim);
    void UpdateAngleOff(void);
    void ReadDogfightWord(const KxString &word);  // one word of the DOGFIGHT line (wzdogfight_intention.cpp)

    // Control stages (wzdogfight_control.cpp)
    void ApplyFlares(WzAirplane &air, WzSimulationLookup &sim);
    void ApplyLowAltitude(WzAirplane &air, const WzAirplane *target);
    void ApplyFullPowerTurn(WzAirplane &air, const WzAirplane *target);
    void ApplyDrag(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    // KXFALSE: the state said done (no ground handling).
    KXBOOL ApplyPursuit(WzAirplane &air, WzSimulationLookup &sim, const WzAirplane &target, const double &dt);
    void ApplyLeadApproach(WzAirplane &air, WzSimulationLookup &sim, const WzAirplane &target);
    void ApplyMissiles(WzAirplane &air, WzSimulationLookup &sim);
    // Locks with kind on board; KXTRUE when a target is locked, newLock when it is another than before.
    KXBOOL LockWith(WzAirplane &air, WzSimulationLookup &sim, WZWEAPONTYPE kind, KXBOOL &newLock, WzExistence *&locked);
    void ApplyPursuitSpeed(WzAirplane &air, const WzAirplane &target, const double &dt);
    void ApplyChaserSpeed(WzAirplane &air, double distance, double chaserSpeed);
    void ApplyGroundHandling(WzAirplane &air);
};

#endif
