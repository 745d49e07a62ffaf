#ifndef WZ_AIRSHOW_WZAIRSHOWCONTROL_H
#define WZ_AIRSHOW_WZAIRSHOWCONTROL_H

#include "ai/wzformation.h"
#include <cmath>
#include <initializer_list>

#include "base/kxvec3.h"

class WzAirplane;
class WzSimulationLookup;

// The air-show pilot: it flies one airplane of a display team through one aerobatic figure.
// The leader (slot 1) flies the figure; wingmen keep station on it through the formation
// pilot it derives from, and the leader's decision step moves them about by writing into
// their pilots (stations, phases, timers, captured values), reached through slotAirplane.
// Solos (slots 5 and 6 of the figures that have them) fly figures of their own. The
// manoeuvre code selects the figure; code 0 and every code without a figure fly formation.
//
// Files: wzairshowcontrol.cpp (defaults, the figure table and dispatch, the frame shared by
// every figure, leader switch, lookups), wzairshowformation.cpp (slot offsets of the seven
// formations), wzairshowcontrol_roll.cpp (barrel roll, continuous roll, roll on take-off,
// rock-wing pass), wzairshowcontrol_loop.cpp (loop, 360-degree turn, Cuban eight),
// wzairshowcontrol_corkscrew.cpp (corkscrew), wzairshowcontrol_burst.cpp (bomb bursts),
// wzairshowcontrol_break.cpp (breaks, change-over turn, bonton roll),
// wzairshowcontrol_formchange.cpp (the nine-ship formation changes),
// wzairshowcontrol_takeoff.cpp (diamond take-off, level opener, roll back, double farvel),
// wzairshowcontrol_cross.cpp (tack cross, big heart, letter eight, star figures).
//
// Angles rad, lengths m, speeds m/s, times s. Stations are in the leader's axes: x right,
// y up, z forward. turnDirection (+1 or -1) mirrors the turns and rolls. Main thread only:
// a leader writes its wingmen's pilots during its own step, without locks.
// The working values of the air-show pilot, with the start values that InitializeParameter
// gives them; the ones marked "kept" keep their values there. The figures and the scene
// set-up write them directly, the demonstration camera reads them.
struct WzAirshowFigureState {
    enum { numAltitudeStep = 18, numTrailPoint = 9 };

    int maneuver = 0;               // 0 to 38
    int accomplished = KXFALSE;     // the figure is over
    double waitTime = 4.0;          // count-down before the figure, reused for later waits
    double holdTime = 0.0;          // second count-down, mostly the closing level flight
    double progress = 0.0;          // stage counter of the crossing figures and the double farvel
    double rollCount = 0.0;         // rolls counted in halves
    double reverseHeading = 0.0;    // roll on take-off: heading to fly back on
    int slot = 1;                   // 1 the leader, 2 to 9 wingmen and solos
    double refAltitude = 0.0;       // captured at the entry
    double refSpeed = 0.0;          // captured at the entry
    double refHeading = 0.0;        // kept: the crossing figures' heading reference
    double turnDirection = 1.0;     // +1 or -1
    KxVec3 corkScrewAxisPos;        // a point of the line flown around
    KxVec3 corkScrewAxisDir;        // its unit direction
    double corkScrewRadius = 30.0;  // distance kept from the line
    int corkScrewPhase = 0;
    int rollPhase = 0;                          // barrel roll and continuous roll
    double rollRate = 24.0 * M_PI / 180.0;      // barrel roll: 24 deg/s
    double rollG = 1.0;                         // barrel roll: G of the roll
    double rollAltitude[numAltitudeStep] = {};  // kept: barrel roll altitude at every 10 deg of bank
    int loopPhase = 0;                          // loop and Cuban eight
    double loopG = 4.0;
    double loopThrottle = 0.9;
    double loopAltitude[numAltitudeStep] = {};  // loop: altitude at every 10 deg of pitch; Cuban eight: [0] the entry speed
    int turnPhase = 0;                          // 360-degree turn
    double turnBank = 60.0 * M_PI / 180.0;
    int loopAfterTurn = KXFALSE;    // fly a loop after the turn
    double turnEntryHeading = 0.0;  // kept
    double turnSpeed = 0.0;
    // Working values of the bomb bursts
    int burstPhase = 0;
    double burstSpeed = 0.0, entrySpeed = 0.0;
    KxVec3 targetUp1, targetUp2, entryPoint, burstPoint;
    KxVec3 trailPoint[numTrailPoint];  // the leader's pull-up line, one point per 10 deg of pitch
    KxVec3 outwardPoint;               // kept
    // Working values of the change-over turn and the diamond-nine to swan bend
    int changeOverPhase = 0;
    double changeOverBank = 60.0 * M_PI / 180.0;  // kept: given by the scene set-up
    double changeOverAltitude = 0.0, changeOverHeading = 0.0, changeOverSpeed = 0.0;
    int breakPhase = 0;  // pitch-up break, formation break, rolling combat pitch
    int tackPhase = 0;   // tack cross
    double entryHeading = 0.0;
    int rejoinThrottle = 0;       // letter eight
    int takeoffPhase = 0;         // roll on take-off
    double groundAltitude = 0.0;  // roll on take-off: altitude at the start of the run
    int rockPhase = 0;            // rock-wing pass
    int rockGearDown = KXFALSE;   // rock-wing pass with the gear down
    int farvelPhase = 0;          // double farvel
};

class WzAirshowControl : public WzFormation, public WzAirshowFigureState {
public:
    // A figure's step: decision or control of the code's figure, KXOK or KXERR.
    using Step = KXRESULT (WzAirshowControl::*)(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    // One row of the figure table: the pair of steps a manoeuvre code calls.
    struct Figure {
        const char *name;  // the figure's name; codes that share a figure share its name
        Step decision;
        Step control;
    };
    enum { numSlot = 9 };
    static constexpr double deg = M_PI / 180.0;  // rad
    static constexpr double unlimited = 1e32;    // rad/s: a bank controller without a roll-rate limit
    enum MANEUVER {
        MANEUVER_FORMATION = 0,
        MANEUVER_CORKSCREW = 1,
        MANEUVER_BARRELROLL = 2,
        MANEUVER_LOOP = 3,
        MANEUVER_360TURN = 4,
        MANEUVER_BOMBBURST4 = 5,
        MANEUVER_CHANGEOVERTURN = 6,
        MANEUVER_TRAILTODIAMONDROLL = 7,
        MANEUVER_CUBANEIGHT = 8,
        MANEUVER_DELTALOOPANDBONTON = 9,
        MANEUVER_BONTONROLL = 10,
        MANEUVER_BOMBBURSTDOWNWARD4 = 11,
        MANEUVER_BOMBBURSTDOWNWARD6 = 12,
        MANEUVER_ROLLINGCOMBATPITCH = 13,
        MANEUVER_PITCHUPBREAK = 14,
        MANEUVER_DIAMONDTAKEOFF = 15,
        MANEUVER_CONTINUOUSROLL = 16,
        MANEUVER_ROLLONTAKEOFF = 17,
        MANEUVER_TACKCROSS = 18,
        MANEUVER_BIGHEART = 19,
        MANEUVER_LEVELBREAK = 20,
        MANEUVER_ROLLBACKTOARROWHEAD = 21,
        MANEUVER_RAINFALL = 22,
        MANEUVER_ROCKWING = 23,
        MANEUVER_LETTEREIGHT = 24,
        MANEUVER_STARCROSS = 25,
        MANEUVER_BOMBBURST6 = 26,
        MANEUVER_LEVELOPENER = 27,
        MANEUVER_FORMATIONBREAK = 28,
        MANEUVER_LINEABREASTLOOP = 29,
        MANEUVER_DOUBLEFARVEL = 30,
        MANEUVER_DIAMOND9TOSWANBEND = 31,
        MANEUVER_SWANTOAPOLLOROLL = 32,
        MANEUVER_LANCASTERSPLIT = 33,
        MANEUVER_CHAMPAIGNSPLIT = 34,
        MANEUVER_VIXENBREAK = 35,
        MANEUVER_DOUBLEFARVEL36 = 36,  // set by no scene: flown as the double farvel
        MANEUVER_BIGBATTLELOOP = 37,
        MANEUVER_STAROFDAVID = 38,
    };

    static WzAirshowControl *Create(void);  // a new pilot with the defaults; the caller hands it to WzAirplane::SetAutopilot
    // The lone corkscrew flyer of the form-on-my-wing order: code 1 from phase 0, 60 m around
    // the leader's flight path (the maker of WzCorkScrewWingman).
    static WzAutopilot *MakeCorkScrewWingman(const WzAirplane &leader);
    WzAirshowControl();  // no slot airplanes, then InitializeParameter
    ~WzAirshowControl() override;
    void InitializeParameter(void);  // every working value to its start value, except the "kept" ones; slotAirplane stays

    // The figure of a manoeuvre code; null for formation flight (0, above 38, and codes
    // whose figure is not flown).
    static const Figure *FigureOf(int maneuver);

    // Autopilot operations
    int Type(void) const override { return TYPE_AIRSHOW; }
    unsigned int OverridedControl(void) const override;                                          // 0 in a figure, the formation's mask in code 0
    KXRESULT MakePriorityDecision(WzAirplane &air) override;                                     // KXOK: no emergency recovery of its own
    KXRESULT MakeDecision(WzAirplane &air, WzSimulationLookup &sim, const double &dt) override;  // the figure's decision step
    KXRESULT ApplyControl(WzAirplane &air, WzSimulationLookup &sim, const double &dt) override;  // neutral direct attitude, then the figure's control step

    // Figures (one pair each; see the figure table in wzairshowcontrol.cpp)
    KXRESULT MakeDecisionCorkScrew(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    KXRESULT ApplyControlCorkScrew(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    KXRESULT MakeDecisionBarrelRoll(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    KXRESULT ApplyControlBarrelRoll(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    KXRESULT MakeDecisionLoop(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    KXRESULT ApplyControlLoop(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    KXRESULT MakeDecision360Turn(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    KXRESULT ApplyControl360Turn(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    KXRESULT MakeDecisionCubanEight(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    KXRESULT ApplyControlCubanEight(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    KXRESULT MakeDecisionContinuousRoll(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    KXRESULT ApplyControlContinuousRoll(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    KXRESULT MakeDecisionRollOnTakeoff(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    KXRESULT ApplyControlRollOnTakeoff(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    KXRESULT MakeDecisionRockWing(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    KXRESULT ApplyControlRockWing(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    KXRESULT MakeDecision4ShipBombBurst(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    KXRESULT ApplyControl4ShipBombBurst(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    KXRESULT MakeDecisionBombBurstDownward(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    KXRESULT ApplyControlBombBurstDownward(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    KXRESULT MakeDecisionLevelBreak(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    KXRESULT ApplyControlLevelBreak(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    KXRESULT MakeDecisionPitchUpBreak(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    KXRESULT ApplyControlPitchUpBreak(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    KXRESULT MakeDecisionFormationBreak(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    KXRESULT ApplyControlFormationBreak(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    KXRESULT MakeDecisionRollingCombatPitch(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    KXRESULT ApplyControlRollingCombatPitch(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    KXRESULT MakeDecisionVixenBreak(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    KXRESULT ApplyControlVixenBreak(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    KXRESULT MakeDecisionChangeOverTurn(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    KXRESULT ApplyControlChangeOverTurn(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    KXRESULT MakeDecisionBontonRoll(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    KXRESULT ApplyControlBontonRoll(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    KXRESULT MakeDecisionDiamond9ToSwanBend(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    KXRESULT ApplyControlDiamond9ToSwanBend(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    KXRESULT MakeDecisionLancasterTo5_4Split(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    KXRESULT ApplyControlLancasterTo5_4Split(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    KXRESULT MakeDecisionChampaignSplit(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    KXRESULT ApplyControlChampaignSplit(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    KXRESULT MakeDecisionBigBattleToShortDiamondLoop(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    KXRESULT ApplyControlBigBattleToShortDiamondLoop(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    KXRESULT MakeDecisionDiamondTakeoff(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    KXRESULT ApplyControlDiamondTakeoff(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    KXRESULT MakeDecisionLevelOpener(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    KXRESULT ApplyControlLevelOpener(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    KXRESULT MakeDecisionRollBackToArrowhead(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    KXRESULT ApplyControlRollBackToArrowhead(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    KXRESULT MakeDecisionDoubleFarvel(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    KXRESULT ApplyControlDoubleFarvel(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    static double TakeoffG(double pitch);  // the diamond take-off's G at a pitch (rad): 1 at 5 deg, 0.9 to 1.1
    KXRESULT MakeDecisionTackCrossAndVerticalClimbRoll(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    KXRESULT ApplyControlTackCrossAndVerticalClimbRoll(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    KXRESULT MakeDecisionBigHeart(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    KXRESULT ApplyControlBigHeart(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    KXRESULT MakeDecisionLetterEight(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    KXRESULT ApplyControlLetterEight(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    KXRESULT MakeDecisionStarCross(WzAirplane &air, WzSimulationLookup &sim, const double &dt);  // codes 25, 26 and 38
    KXRESULT ApplyControlStarCross(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    // The star figures: the airplane that slot n crosses behind, from this pilot's slot list
    // and code; null for slot 4 of code 25, for slots outside 1 to 6 and for an empty slot.
    WzAirplane *GetStarCrossRefAir(int n) const;
    // The tack cross's turn onto a heading: 7 deg of bank per degree of error, at most 70 deg.
    static double TackTurnBank(double target, double heading);
    // The tack cross's correction (rad, at most 1 deg) of the heading target for slot 6 to pass
    // the partner at twice its collision radius; 0 when it passes wider.
    static double PassCorrection(const KxVec3 &own, const KxVec3 &partner, double target, double radius);
    // Code 32: slot 1 flies the barrel roll; every other slot flies formation, slots 5 to 9
    // with smoke on, slots 2 and 3 with smoke on while their rollPhase is 0; KXOK.
    KXRESULT MakeDecisionRollWithTeamSmoke(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    KXRESULT ApplyControlRollWithTeamSmoke(WzAirplane &air, WzSimulationLookup &sim, const double &dt);

    // The pilot of an airplane: the formation or air-show pilot (kind 4 or 5), the air-show
    // pilot (kind 5); null for another kind, no pilot or a null airplane.
    static WzFormation *GetFormationAP(WzAirplane *air);
    static WzAirshowControl *GetAirshowAP(WzAirplane *air);
    // The wingman keeps station on newLeader from where it is now: KXFALSE, nothing changed,
    // for a null airplane or a wingman without a formation or air-show pilot.
    static KXBOOL SwitchLeader(WzAirplane *newLeader, WzAirplane *wingman);

    // Slot offsets of the formations (wzairshowformation.cpp): the table entry of the slot
    // times the spacing, KXTRUE; the origin and KXFALSE for a slot the formation does not have.
    static KXBOOL GetDeltaPosition(KxVec3 &pos, int slot, const double &spacing);     // slots 1 to 6
    static KXBOOL GetDiamond9Position(KxVec3 &pos, int slot, const double &spacing);  // 1 to 9
    static KXBOOL GetArrowheadPosition(KxVec3 &pos, int slot, const double &spacing);
    static KXBOOL GetLancasterPosition(KxVec3 &pos, int slot, const double &spacing);
    static KXBOOL GetChampaignPosition(KxVec3 &pos, int slot, const double &spacing);
    static KXBOOL GetSwan9Position(KxVec3 &pos, int slot, const double &spacing);
    static KXBOOL GetApollo9Position(KxVec3 &pos, int slot, const double &spacing);
    // The offset that one of the tables above gives a slot (the origin for a slot it lacks).
    static KxVec3 SlotPosition(KXBOOL (*table)(KxVec3 &, int, const double &), int slot, double spacing);
    static double GetSpacing(const WzAirplane &air);  // 0.85 x the radius of its collision shell

    WzAirplane *slotAirplane[numSlot] = {};  // element n - 1 flies slot n (element 0 the leader); set by the constructor only

protected:
    // The frame shared by the figures (wzairshowcontrol.cpp)
    static KXBOOL TimerRunning(double &timer, const double &dt);  // above tolerance: counted down, KXTRUE; else KXFALSE
    static KXBOOL CountDownOut(double &timer, const double &dt);  // counted down; KXTRUE once below tolerance
    void EndAfter(double &timer, const double &dt);               // timer counted down; accomplished once below tolerance
    void EndAfterHold(const double &dt);                          // holdTime counted down while above 0, then 0 and accomplished
    KXRESULT FlyLevel(WzAirplane &air, WzSimulationLookup &sim);  // vertical speed 0 at most 3 G
    WzFormation *SlotFormationAP(int n) const;                    // the formation or air-show pilot of slot n's airplane, or null
    WzAirshowControl *SlotAirshowAP(int n) const;                 // the air-show pilot of slot n's airplane, or null
    // The altitude of a profile recorded every 10 deg (refAltitude at 0, profile[k] at
    // (k + 1) x 10 deg), interpolated at angle a.
    double ProfileAltitude(const double profile[numAltitudeStep], double a) const;
    static void SetSmoke(WzAirplane &air, bool on);                                                 // the smoke button
    static void RecordProfile(double profile[numAltitudeStep], int from, int to, double altitude);  // from to to, clamped to the profile
    static double VerticalSpeed(const WzAirplane &air);                                             // m/s
    static double RollRate(const WzAirplane &air);                                                  // rad/s
    static bool LevelAndSteady(const WzAirplane *air);  // within 1 deg of bank and 1 deg/s of roll rate; false for null
    // Points and vectors seen from an airplane (wzairshowcontrol_burst.cpp)
    static KxVec3 InAttitudeFrame(const WzAirplane &air, const KxVec3 &point);  // x sideways, y to the top, z forward
    static KxVec3 InHeadingFrame(const WzAirplane &air, const KxVec3 &point);   // the same turned by the heading alone
    static KxVec3 UpAtBank(KxAtt3 att, double bank);                            // the up vector of att banked to bank
    static KXBOOL RolledOnto(const WzAirplane &air, const KxVec3 &v);           // v straight over the top, within 0.05 across
    // The transition list of a formation pilot emptied, then the stations queued in order.
    static void SetTransitions(WzFormation &pilot, std::initializer_list<KxVec3> stations);
    static KxVec3 ToWorld(const WzAirplane &air, const KxVec3 &v);             // a vector of the attitude frame in the world
    static double HalfRollTime(const WzAirplane &air);                         // s: pi at the maximum roll rate; 0 when it cannot roll
    static double SplitSG(double bank);                                        // the split-S's G: 0 up to 170 deg of bank, 5 inverted
    void FlyOutLevel(WzAirplane &air, WzSimulationLookup &sim, double speed);  // wings and path level at speed, fire and smoke off
    void PullUnderEntry(WzAirplane &air, WzSimulationLookup &sim);             // the bursts' pull-out onto the entry altitude
    static void PullStraight(WzAirplane &air, double g);                       // g with the bank controller off and aileron 0
    void RollingClimbControl(WzAirplane &air);                                 // the solos' rolling vertical climb
    // The breaks' pieces (wzairshowcontrol_break.cpp)
    bool HalfRollSeen(double bank, double upper, double lower);              // rollCount 0.5 past upper; true once back below lower
    static void SetPower(WzAirplane &air, double throttle);                  // throttle without afterburner
    static void RollWithAileron(WzAirplane &air, double aileron);            // bank controller off, the aileron set
    static KXBOOL IsAgile(const WzAirplane &air);                            // an aerobatic, fighter, attacker or trainer category
    static void HoldHeading(WzAirplane &air, double heading, double limit);  // the bank toward heading, at most limit
    static double KnifeEdgeRudder(double bank);                              // -1 or +1 on the knife edges, else 0
    // The leader's full turns of the change-over turn and the swan bend
    bool StartChangeOver(const WzAirplane &air, const double &dt);
    void EndChangeOverTurn(const WzAirplane &air, int closingPhase);
    void ChangeOverLeaderControl(WzAirplane &air, WzSimulationLookup &sim, bool turning);

private:
    KXRESULT FormationDecision(WzAirplane &air, WzSimulationLookup &sim, const double &dt);  // WzFormation's
    KXRESULT FormationControl(WzAirplane &air, WzSimulationLookup &sim, const double &dt);   // WzFormation's
    void RollOutControl(WzAirplane &air);                                                    // phase 3 of the barrel roll
    double RockSign(void) const;                                                             // +1 in odd rock phases, -1 in even ones
    KxVec3 ReverseHeadingAhead(const WzAirplane &air) const;                                 // roll on take-off
    bool LoopsItself(void) const;                                                            // the loop's own steps, not the formation's
    bool TeamFliesLevel(void) const;                                                         // the delta loop's wait for the bonton roll
    void LoopRecordAndSpread(WzAirplane &air);                                               // phase 1 of the loop
    void LoopPullControl(WzAirplane &air);                                                   // phases 1 and 2 of the loop
    void FollowLeaderLine(WzSimulationLookup &sim);                                          // the corkscrew's line from the leader
    KXBOOL NearestOnAxis(KxVec3 &nearest, const KxVec3 &p) const;                            // KXFALSE while the line has no direction
    char BurstPart(void) const;                                                              // code 5: who flies which part
    void BurstLeaderDecision(WzAirplane &air, const double &dt);                             // code 5, slot 1, phases 0 to 4
    void BurstLeaderControl(WzAirplane &air, WzSimulationLookup &sim);
    void RecordTrail(const WzAirplane &air);                                                // the solo's trail points
    void BurstUpward(const WzAirplane &air);                                                // the top of the four-ship burst
    void BurstWingmanDecision(WzAirplane &air, WzSimulationLookup &sim, const double &dt);  // slots 2 to 4, phases 0 to 4
    void BurstWingmanControl(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    KxVec3 CrossOverPoint(void) const;                          // slots 1 to 4
    double CrossOverAltitude(void) const;                       // m
    void CrossOverDecision(WzAirplane &air, const double &dt);  // phases 5 to 9
    void CrossOverControl(WzAirplane &air, WzSimulationLookup &sim);
    void BurstSoloDecision(WzAirplane &air, const double &dt);  // slot 5
    void BurstSoloControl(WzAirplane &air, WzSimulationLookup &sim);
    KxVec3 TrailTarget(const WzAirplane &air) const;                   // the solo's point on the line
    void BurstDownward(const WzAirplane &air);                         // the bottom of the downward burst
    void StartLevelBreak(const WzAirplane &air, int first, int last);  // slots still in phase 0
    void MoveStation(int n, const KxVec3 &station) const;              // slot n's formation pilot
    bool FliesTheSplit(void) const;                                    // the Lancaster split's own steps
    void SplitLancaster(const WzAirplane &air);
    void SplitChampaignFront(const WzAirplane &air);
    void SplitChampaignRear(const WzAirplane &air);
    void CloseToShortDiamond(const WzAirplane &air, double pitch);
    void OpenTo(int n, double heading);  // the level opener's fan
    void RollBackLeaderDecision(const WzAirplane &air, const double &dt);
    void FarvelRollDecision(const WzAirplane &air);
    void HandOverBreak(double nextWait);                                                             // the breaks in slot order
    void BreakLineDecision(double nextWait, const double &dt);                                       // phases 10 to 12
    void CircleTheLine(WzAirplane &air, WzSimulationLookup &sim, const KxVec3 &n, const KxVec3 &q);  // phase 1 of the flyer
    WzAirplane *SoloPartner(void) const;                                                             // the crossing solos: slot 6 for slot 5, else slot 5
    double TackHeading(void) const;                                                                  // the tack cross's outbound heading
    void TackTurnControl(WzAirplane &air, WzSimulationLookup &sim, double target);
    void HeartPart(const WzAirplane &air);                   // the top of the big heart
    bool CircleComplete(double heading, double closingCos);  // the letter eight's circle stages
    void EightLeaderDecision(const WzAirplane &air, const double &dt);
    KxVec3 RejoinStation(const WzAirplane &leader) const;  // slot 4's station in the world
    void RejoinThrottleDecision(const WzAirplane &air, WzSimulationLookup &sim);
    void RejoinPursuit(WzAirplane &air, const WzAirplane &leader);
    bool IsUpwardBurst6(void) const;  // code 26: the pass over the burst point instead of the crossing
    void StarBurst(const WzAirplane &air);
    void StarLevelOff(const WzAirplane &air);
    void StarTurnBack(void);
    void SteerOnStarRef(WzAirplane &air, WzSimulationLookup &sim);
};

#endif
