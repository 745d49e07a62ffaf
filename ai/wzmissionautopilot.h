#ifndef WZ_AI_WZMISSIONAUTOPILOT_H
#define WZ_AI_WZMISSIONAUTOPILOT_H

#include <cmath>

#include "ai/wzgotoposition.h"
#include "ai/wzlandingautopilot.h"
#include "ai/wztakeoffautopilot.h"
#include "ai/wztaxiingautopilot.h"
#include "base/kxarray.h"
#include "world/wzautopilot.h"
#include "world/wzsiminfo.h"

class KxScenery;
class KxSceneryRectRegion;

// The base of the computer pilots that fly whole sorties from a home base: wait on the
// ground, have a supply truck refuel and re-arm them, taxi (along a take-off taxi path, or on
// a carrier to the catapult), take off, hold over the base or fly the kind's mission, return
// when fuel, weapons or holding time run out, approach, land and start over. The pilot flies
// nothing itself: each state hands the decision and the control to one of four inner pilots
// (landing, go-to-position, taxiing, take-off), each passed through the emergency gate of
// WzAutopilot, and decides only when to switch. Team mates count one another holding, in
// the mission or taking off, so that a set number stays airborne.
//
// Files: wzmissionautopilot.cpp (base, set-ups, queries), wzmissionautopilot_step.cpp (the
// decision and control steps, supply trucks), wzmissionautopilot_intention.cpp (the mission
// lines of the intention block).
//
// Positions are field coordinates, m, y up; horizontal distances use x and z. Main thread only.
class WzMissionAutopilot : public WzAutopilot {
public:
    enum STATE {
        STATE_INITIAL = 0,
        STATE_WAITING_FOR_SETTLING = 1,
        STATE_WAIT_FOR_FUELTRUCK = 2,
        STATE_REFUELING = 3,
        STATE_DISMISS_FUELTRUCK = 4,
        STATE_TAXI_ON_CARRIER = 5,
        STATE_TAXI_FOR_TAKEOFF = 6,
        STATE_TAKEOFF = 7,
        STATE_HOLDING = 8,
        STATE_IN_MISSION = 9,
        STATE_RTB = 10,
        STATE_APPROACH = 11,
        STATE_STATIONARY = 12,
        STATE_REFUELING_ON_CARRIER = 13,
        STATE_ERROR = 14
    };
    // 24HOUR: nMustBeInTheAir hold over the base and are sent into the mission from there.
    // ALERT: the airplanes wait on the ground and launch into the mission when the kind's
    // start condition holds, up to nEngage at a time.
    enum READINESS_TYPE { READINESS_24HOUR = 0, READINESS_ALERT = 1 };

    // Adds the step to sameStateTime when the state at its end is the one at its start, and
    // sets it to 0 otherwise.
    class SameStateGuard {
    public:
        SameStateGuard(WzMissionAutopilot &pilot, const double &dt) : pilot(pilot), state(pilot.state), dt(dt) {}
        ~SameStateGuard() { pilot.sameStateTime = pilot.state == state ? pilot.sameStateTime + dt : 0.0; }
        SameStateGuard(const SameStateGuard &) = delete;
        SameStateGuard &operator=(const SameStateGuard &) = delete;

    private:
        WzMissionAutopilot &pilot;
        STATE state;
        double dt;
    };

    WzMissionAutopilot();              // the defaults of CleanUp, four fresh inner pilots
    ~WzMissionAutopilot() override;    // the inner pilots deleted
    void CleanUp(void);                // every field to its default, team emptied, fresh inner pilots
    void ReallocSubAutoPilot(void);    // four fresh inner pilots
    void ClearSubAutoPilot(void);      // the four deleted, pointers null
    void ResetLandingAutopilot(void);  // a fresh one in place of the old
    void ResetCruiseAutopilot(void);
    void ResetTaxiingAutopilot(void);
    void ResetTakeoffAutopilot(void);

    // Virtual operations of WzAutopilot
    KXBOOL IsTakingOff(void) const override;             // in STATE_TAKEOFF
    KXBOOL DoesRespondToRadioCall(void) const override;  // airborne states; in the approach the landing pilot's answer
    // Nothing: the inner pilot of the state (taxi, take-off, return leg, approach) makes its
    // emergency test at the gate of the decision step, so the mission pilot never recovers
    // itself. KXOK.
    KXRESULT MakePriorityDecision(WzAirplane &air) override;
    KXRESULT MakeDecision(WzAirplane &air, WzSimulationLookup &sim, const double &dt) override;  // the state machine; KXOK
    KXRESULT ApplyControl(WzAirplane &air, WzSimulationLookup &sim, const double &dt) override;  // the state's control; KXOK
    void SaveIntention(FILE *fp, const WzSimulationLookup &sim) const override;                  // the mission lines

    // Operations of the kinds
    virtual void InitializeInTheAir(WzAirplane &air, WzSimulationLookup &sim);           // a sortie begun in the air: SetUpHolding here
    virtual void SetUpMission(WzAirplane &air, WzSimulationLookup &sim) = 0;             // the kind's mission, before STATE_IN_MISSION
    virtual KXBOOL StartMissionCondition(WzAirplane &air, WzSimulationLookup &sim) = 0;  // the kind's launch condition

    // Home base
    void SetHomeBaseName(const KxString &name) { homeBase.SetName(name); }
    void SetHomeBaseType(WzSimInfo::BASE_TYPE type) { homeBase.SetType(type); }
    const WzSimInfo::AirBase &GetHomeBase(void) const { return homeBase; }
    void Encache(const WzAirplane &air, const WzSimulationLookup &sim);  // resolves the base once (until Decache)
    void Decache(void) { cached = KXFALSE; }
    KXBOOL IsCached(void) const { return cached; }
    KxVec3 GetAirportPosition(const WzSimulationLookup &sim) const;            // the base point at comeBackAlt
    KxVec3 GetBasePoint(const WzSimulationLookup &sim) const;                  // the base's centre (field origin when unresolved), y 0
    const WzExistence *GetCachedCarrier(const WzSimulationLookup &sim) const;  // null when no carrier is cached or it is gone
    const KxSceneryRectRegion *GetCachedAirportRegion(void) const { return cachedAirportRegion; }

    // Set-ups, each switching the state itself
    KXBOOL SetUpTaxiing(WzAirplane &air, WzSimulationLookup &sim);                   // on a carrier to the catapult, else SetUpTaxiForTakeOff
    KXBOOL SetUpTaxiForTakeOff(WzAirplane &air, WzSimulationLookup &sim);            // the taxi path best for the wind; KXFALSE, unchanged, without one
    KXBOOL SetUpTaxiingOnAircraftCarrier(WzAirplane &air, WzSimulationLookup &sim);  // KXFALSE, unchanged, off a carrier or on one without a deck
    void SetUpForTakeOff(WzAirplane &air, WzSimulationLookup &sim);                  // STATE_TAKEOFF, or STATE_ERROR without a centre line
    void SetUpHolding(WzAirplane &air, WzSimulationLookup &sim);                     // over the base at holdingAlt
    void SetUpRTB(WzAirplane &air, WzSimulationLookup &sim);                         // toward the base at comeBackAlt
    void SetUpApproach(WzAirplane &air, WzSimulationLookup &sim);                    // STATE_APPROACH when an aid suits the wind

    // Queries
    KXBOOL CheckReturnToBaseCondition(const WzAirplane &air) const;
    int GetNumAirplaneInMissionOrTakingOff(const WzAirplane &air, const WzSimulationLookup &sim) const;
    int GetNumAirplaneInHoldingOrTakingOff(const WzAirplane &air, const WzSimulationLookup &sim) const;

    // Evasion and standing still
    void SetUpEvadingFromMissile(void);  // six seconds of evasive turn, the first flare after one
    void SetUpEvasiveManeuverIfMissileIsChasing(const WzAirplane &air, const WzSimulationLookup &sim);          // a missile within 2000 m
    void ClearEmergencyManeuver(WzAirplane &air);                                                               // evading over, every flight controller off
    static void StayStill(WzAirplane &air);                                                                     // speed controller off, idle, brakes on
    static double HorizontalDistance(const KxVec3 &a, const KxVec3 &b) { return hypot(a.x - b.x, a.z - b.z); }  // m, over x and z

    // Text forms of the intention lines
    static const char *StateToString(int state);  // STATE_ERROR above 13
    static STATE StringToState(const char *str);  // STATE_ERROR for a word that names no state
    static const char *ReadinessTypeToString(int readiness);
    static READINESS_TYPE StringToReadinessType(const char *str);  // READINESS_ALERT for exactly that word
    // Value readers of the mission kinds' keyword tables: the finite number at the start of
    // the word (a unit such as "sec", "G" or "%" after it ignored; KXERR, nothing changed,
    // when none begins it); the truth word as KxStrToBool reads it (2 for any other word).
    static KXRESULT ReadLeadingNumber(double &value, int numWord, const KxString word[]);
    static KXRESULT ReadStrToBool(KXBOOL &value, int numWord, const KxString word[]);

    // Fields; the defaults of CleanUp
    READINESS_TYPE readiness = READINESS_24HOUR;
    KxArray<WzSimInfo::AirRef> team;     // airplanes of the same team, by label, flight-file id or search key
    WzSimInfo::AirBase homeBase;         // airport (region tag) or carrier (tag)
    double holdingAlt = 4571.99999305;   // m, 15000 ft
    double holdingTime = 3600.0;         // s, the longest holding
    double takeOffAlt = 1523.99999768;   // m above the take-off point, 5000 ft
    double comeBackAlt = 1828.79999722;  // m, the return leg's altitude, 6000 ft
    double approachDist = 8046.72;       // m from the base where the return hands over to the approach, 5 statute miles
    double rtbFuelThr = 0.2;             // of the capacity: the reserve that forces the return
    KXBOOL rtbRunOutSAAM = KXTRUE;       // return when no AIM9 or AIM9X is left
    KXBOOL rtbRunOutAAM = KXTRUE;        // return when no AIM9, AIM9X or AIM120 is left
    KXBOOL rtbRunOutAGM = KXFALSE;       // return when no AGM65 is left
    KXBOOL rtbRunOutGun = KXTRUE;        // return when no gun round is left
    int nMustBeInTheAir = 1;             // team airplanes to keep airborne
    int nEngage = 1;                     // team airplanes to send into the mission
    double evasiveGLimit = 5.0;          // G of the missile-evasion turn
    STATE state = STATE_INITIAL;
    double sameStateTime = 0.0;  // s in the present state
    KXBOOL evading = KXFALSE;
    double evasionTimer = 0.0;  // s of the evasion left
    double flareTimer = 0.0;    // s to the next flare of the evasion
    KXBOOL fuelTruckCalled = KXFALSE;
    KXBOOL fuelTruckDismissed = KXFALSE;

    WzLandingAutopilot *landingAP = nullptr;  // owned
    WzGotoPosition *cruiseAP = nullptr;       // owned: holding and the return leg
    WzTaxiingAutopilot *taxiingAP = nullptr;  // owned
    WzTakeOffAutopilot *takeOffAP = nullptr;  // owned

protected:
    // The kind's reader loop: the mission lines first, then classLine; other lines skipped
    // without a word. KXOK at ENDINTEN.
    template <class ClassLine>
    KXRESULT ReadMissionIntention(KxTextInputStream &in, const KxString &firstLine, ClassLine classLine);
    void NoteSortieLoadout(const WzAirplane &air);  // the weapon kinds the return rules count from now on
    // The inner pilot's decision behind the emergency gate: KXFALSE, its decision not made,
    // when the gate flew the step (its control is then skipped too).
    KXBOOL InnerDecision(WzAutopilot &inner, WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    void InnerControl(WzAutopilot *inner, WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    KXBOOL innerGated = KXFALSE;  // this step's inner pilot flew its emergency at the gate; reset by each decision step

public:
    // The mission lines (wzmissionautopilot_intention.cpp): KXTRUE when the first word is one
    // of them (taken, also when its value is missing or does not read, nothing changed then).
    KXBOOL ReadIntentionMissionPart(long wordCount, const KxString *words, const KxTextInputStream &from);

private:
    void DecideState(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    void ControlState(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    void ControlEvasion(WzAirplane &air, const double &dt);
    void FollowCarrier(const WzSimulationLookup &sim, const double &altitude);  // the cruise destination over the moving ship
    void DecideTaxiForTakeOff(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    void DecideHolding(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    void DecideStationary(WzAirplane &air, WzSimulationLookup &sim);
    void CallSupplyTruck(const WzAirplane &air, WzSimulationLookup &sim);
    void Refuel(WzAirplane &air, const WzSimulationLookup &sim);
    KXBOOL FindCarrierCentreLine(KxVec3 &origin, KxVec3 &direction, const WzAirplane &air, const WzSimulationLookup &sim) const;
    const WzGround *ChooseIls(const WzSimulationLookup &sim) const;
    KXBOOL ChooseVfr(KxVec3 &point, KxVec3 &direction, const WzSimulationLookup &sim) const;

    KXBOOL cached = KXFALSE;                                   // the home base has been resolved
    const KxScenery *cachedField = nullptr;                    // the field's scenery when resolved; not owned
    const KxSceneryRectRegion *cachedAirportRegion = nullptr;  // not owned
    unsigned int cachedCarrierKey = 0x7fffffff;                // search key of the base carrier; none
    // The weapon kinds carried when the sortie began (take-off or InitializeInTheAir): the
    // return rules count only these, so an airplane that never had an AIM9 does not return
    // as soon as it holds. Unknown until first noted (a flight file): then from the present load.
    KXBOOL sortieLoadoutKnown = KXFALSE;
    KXBOOL sortieHadSAAM = KXFALSE, sortieHadAAM = KXFALSE, sortieHadAGM = KXFALSE, sortieHadGun = KXFALSE;
};

template <class ClassLine>
KXRESULT WzMissionAutopilot::ReadMissionIntention(KxTextInputStream &in, const KxString &firstLine, ClassLine classLine)
{
    KXBOOL silent = KXTRUE;  // the mission kinds skip lines they do not know without a word
    return ReadIntentionLines(in, firstLine, 0, silent, [this, &in, &classLine](long wordCount, const KxString *words) {
        if (ReadIntentionMissionPart(wordCount, words, in) == KXTRUE) {
            return KXTRUE;
        }
        return classLine(wordCount, words);
    });
}

#endif
