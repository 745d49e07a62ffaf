#ifndef WZ_AI_WZFORMATION_H
#define WZ_AI_WZFORMATION_H

#include "base/kxarray.h"
#include "world/wzautopilot.h"

class WzExistence;
class WzTakeOffAutopilot;

// The pilot of a wingman: it holds a slot fixed to a leader airplane, recovers the slot when
// it has lost it, flies back when the leader is far away, takes off with the leader from the
// ground, climbs away when it is too low, and hands new slots to other wingmen when its own
// transitions run out. The leader is kept by search key and found again every step, so a
// leader that has gone leaves the wingman without one.
//
// The air-show pilot derives from it: the leader accessors, the slot (shouldBe), the
// transition lists, the inverted flag and the decision and control steps are its interface.
//
// Files: wzformation.cpp (states, decisions, control in every state, intention lines),
// wzformation_laws.cpp (the speed, lateral and vertical laws that hold the slot).
//
// Slots are in the leader's frame (x lateral, y up, z forward; (-9, -1, -11) is 9 m to the
// -x side, 1 m below and 11 m behind). Angles rad, lengths m, times s. Main thread only.
class WzFormation : public WzAutopilot {
public:
    enum STATE {
        INPOSITION = 0,           // holding the slot under the three laws
        LOSTPOSITION = 1,         // pursuing a point 50 m ahead of the slot
        SPEEDCONTROLONLY = 2,     // the user steers; the leader's levers and buttons are copied
        NEEDTAKEOFF = 3,          // an inner take-off pilot flies the take-off
        TOOFAR = 4,               // leader beyond 3000 m: turn toward the slot and climb
        TOOFAR_TOOHIGH = 5,       // as TOOFAR, climbing steeply far above: roll past the vertical
        RECOVER_FROM_LOWALT = 6,  // wings level and climb out
    };
    enum { maxTransition = 4 };

    static WzFormation *Create(void);  // a new pilot with the defaults below
    ~WzFormation() override;           // the take-off pilot goes with it

    // The leader, by search key
    void SetLeader(const WzExistence *leader);                        // null: none
    void SetLeaderKey(unsigned int key) { leaderKey = key; }          // 0x7fffffff: none
    unsigned int GetLeaderKey(void) const { return leaderKey; }       // 0x7fffffff without a leader
    WzAirplane *GetLeader(const WzSimulationLookup &sim) const;       // the leader if it still exists, else null
    KxVec3 GetGoalPosition(const WzAirplane &leader) const;           // slot plus landing offset in the world
    void SetShouldBe(const KxVec3 &slot) { shouldBe = slot; }         // the slot
    const KxVec3 &GetShouldBe(void) const { return shouldBe; }        // the slot
    void SetSpeedControlOnlyMode(void) { state = SPEEDCONTROLONLY; }  // the user steers from now on

    // Slot transitions: slots taken one after the other while the wingman holds its goal,
    // then slots handed to other formation wingmen (by airplane id)
    KXRESULT AddTransition(const KxVec3 &slot);  // appended; KXERR with a message when 4 are queued
    int GetNumTransition(void) const { return numTransition; }
    const KxVec3 &GetTransition(int i) const { return transition[i]; }  // 0 <= i < GetNumTransition()
    KXRESULT AddAfterTransition(int airplaneId, const KxVec3 &slot);    // appended; KXERR when it cannot be kept
    int GetNumAfterTransition(void) const { return (int)afterTransitionId.GetN(); }

    static const char *StateToStr(int state);  // the state's word; INPOSITION outside 1 to 6
    static STATE StrToState(const char *str);  // the exact word's state; INPOSITION for any other text or null
    static double GetDefaultGLimit(const WzAirplane &air) { return (void)air, 5.0; }
    static double GetMinimumAltitude(const WzAirplane &air);  // the field under it plus 100 ft

    // Autopilot operations
    int Type(void) const override { return TYPE_FORMATION; }
    // Buttons, vector marker and turrets stay with the user; stick and rudder too while speed only.
    unsigned int OverridedControl(void) const override;
    KXRESULT MakePriorityDecision(WzAirplane &air) override;                                     // no emergency of its own: KXOK
    KXRESULT MakeDecision(WzAirplane &air, WzSimulationLookup &sim, const double &dt) override;  // leader, goal, state; KXOK
    KXRESULT ApplyControl(WzAirplane &air, WzSimulationLookup &sim, const double &dt) override;  // KXERR without a leader
    void SaveIntention(FILE *fp, const WzSimulationLookup &sim) const override;                  // FORMATIO, FOMSTATE, FOM_TRNS, FOM_AFTR, FOM_SYNC
    // Its lines from firstLine (the FORMATIO line) to ENDINTEN; KXERR when the lines end
    // before it. A line with fewer words than its values, or with a value that is not a finite
    // number, changes nothing.
    KXRESULT ReadIntention(KxTextInputStream &in, const KxString &firstLine);

    // The laws of INPOSITION (wzformation_laws.cpp), wingman w and leader l
    void Mode0SpeedControl(WzAirplane &w, const WzAirplane &l, const double &dt);     // speed controller
    void Mode0LateralControl(WzAirplane &w, const WzAirplane &l, const double &dt);   // bank controller
    void Mode0VerticalControl(WzAirplane &w, const WzAirplane &l, const double &dt);  // G controller

    // Fields; start values as made by Create
    KXBOOL formationTakeOff = KXFALSE;  // both stood within 800 m of the slot on the ground: take off together
    int pendingLeaderId = -1;           // leader's airplane id read from a file, resolved by the next decision
    KxVec3 shouldBe = KxVec3(-9.0, -1.0, -11.0);
    KxVec3 landingOffset;             // added to the slot in a formation landing
    KxVec3 goal;                      // world position of slot plus landing offset, by every decision
    double horizontalDistance = 0.0;  // to the goal in x and z
    double climbTarget = 0.0;         // altitude of the far states
    double angleOffNose = 0.0;        // between the longitudinal axis and the line to the goal, 0 to pi/2
    double headingToGoal = 0.0;       // relative to the heading, far states
    KxVec3 transition[maxTransition];
    int numTransition = 0;
    KxArray<int, 6> afterTransitionId;  // airplane ids
    KxArray<KxVec3, 6> afterTransitionSlot;
    KXBOOL inverted = KXFALSE;  // hold the slot upside down relative to the leader
    KXBOOL useLandingOffset = KXTRUE;
    KXBOOL buttonSync = KXTRUE;  // copy the leader's weapon, flare and smoke buttons ("FOM_SYNC")
    KXBOOL gearCopy = KXTRUE;    // copy the leader's gear lever
    int state = INPOSITION;
    double inPositionTimer = 0.0;  // held within 2.5 m of the goal
    KXBOOL airborne = KXFALSE;     // has flown: WZFLYING more than 30 m above the ground
    // Control memories of the laws (previous values and integrators)
    double prevPathHeading = 0.0, prevLateral = 0.0;                                                          // lateral
    double prevVerticalError = 0.0, verticalIntegral = 0.0, prevRelativePitch = 0.0;                          // vertical
    double prevAlongPath = 0.0, alongPathIntegral = 0.0, prevLongitudinal = 0.0, longitudinalIntegral = 0.0;  // speed
    WzTakeOffAutopilot *takeOff = nullptr;                                                                    // owned, made on first need
    double takeOffStartAltitude = 0.0;
    AutoFlareDispenser flareDispenser;

private:
    unsigned int leaderKey = 0x7fffffff;  // search key of the leader

    void ResetSpeedMemories(void);
    void ResetAllMemories(void);
    void ResolvePendingLeader(const WzSimulationLookup &sim);
    void TakeNextTransition(WzSimulationLookup &sim);  // the first queued slot; the hand-over after the last
    KXBOOL DecideFar(const WzAirplane &air);           // the far states; KXTRUE beyond 3000 m in the air
    void DecideByState(WzAirplane &air, const WzAirplane &leader, WzSimulationLookup &sim, const double &dt, double goalDistance);
    void CopyLeaderLevers(WzAirplane &air, const WzAirplane &leader);
    void ApplyInPosition(WzAirplane &air, const WzAirplane &leader, WzSimulationLookup &sim, const double &dt);
    void ApplyLostPosition(WzAirplane &air, const WzAirplane &leader, WzSimulationLookup &sim, const double &dt, double gLimit);
    void ApplyTooFar(WzAirplane &air, const WzAirplane &leader, WzSimulationLookup &sim, const double &dt, double gLimit);
    void ApplyTooFarTooHigh(WzAirplane &air, const WzAirplane &leader, const double &dt, double gLimit);
    void ApplyRecoverFromLowAltitude(WzAirplane &air);
};

#endif
