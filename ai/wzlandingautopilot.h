#ifndef WZ_AI_WZLANDINGAUTOPILOT_H
#define WZ_AI_WZLANDINGAUTOPILOT_H

#include "ai/wzairtrafficsequence.h"
#include "ai/wztaxiingautopilot.h"
#include "base/kxarray.h"
#include "base/kxatt3.h"
#include "base/kxstring.h"
#include "base/kxvec3.h"
#include "world/wzautopilot.h"

class KxSceneryRectRegion;
class WzGround;

// Lands an airplane on a runway or an aircraft carrier: chooses where (a named ILS or
// carrier, a named visual approach, else the nearest long-enough one, best for the wind),
// lays a rectangular traffic pattern round the touch-down point, joins it (or flies straight
// in when lined up already), flies downwind, base and final, flares, touches down, rolls out
// and leaves the runway with an inner taxiing pilot. The air traffic sequence reads its
// runway regions, touch-down point and leg to keep landing traffic apart.
//
// The runway frame: touch-down point T and attitude runwayAttitude, whose forward axis
// points from T out along the approach (against the landing direction); "rel" of a point is
// the point - T in that frame (rel.z > 0 on the approach side, rel.x the offset from the
// centre line). The carrier or ILS landed on is kept by its search key and looked up again
// every step, so a carrier that has gone is simply absent.
//
// Files: wzlandingautopilot.cpp (set-up, pattern geometry, straight-in test, wind, carrier
// moves, intention lines), wzlandingautopilot_site.cpp (landing-site choice, SetIls, SetVfr,
// GetApproachPath), wzlandingautopilot_decision.cpp (the decision step),
// wzlandingautopilot_control.cpp (the control step). Angles rad, lengths m, speeds m/s.
// Main thread only.
class WzLandingAutopilot : public WzAutopilot {
public:
    enum { APPROACH_NONE = 0, APPROACH_ILS = 1, APPROACH_VFR = 2 };
    enum {
        PHASE_TOPATTERN = 0,
        PHASE_ADJUST = 1,
        PHASE_TAKEDISTANCE = 2,
        PHASE_TURNTODOWNWIND = 3,
        PHASE_DOWNWIND = 4,
        PHASE_DOWNWINDEXTENSION = 5,
        PHASE_BASETURN = 6,
        PHASE_BASELEG = 7,
        PHASE_FINALTURN = 8,
        PHASE_FINAL = 9,
        PHASE_CLEARRUNWAY = 10,
        PHASE_SEARCHTAXIWAY = 11,
        PHASE_STOPPED = 12,
        PHASE_CARRIERTAXI = 13,
        PHASE_STALLRECOVERY = 100,
        PHASE_NORUNWAY = 101,
        PHASE_CARRIERTURNED = 102
    };
    static constexpr double maxLandingSpeedFactor = 1.5;  // the too-low retries raise the factor no further

    static WzLandingAutopilot *Create(void);  // a new pilot with the defaults below

    // Pattern set-up (wzlandingautopilot.cpp)
    // The airplane's constants (agile categories against the others), capped at bankLimit;
    // pass pi/2 for no extra cap. An estimated landing speed that is not positive leaves
    // every speed-derived value 0 (the decision step then sends the pilot to phase 101).
    void SetAirplaneInfo(const WzAirplane &air, const double &bankLimit);
    // Stores the runway (attitude with pitch 0) and lays the pattern: downwind start and
    // entry circle on the side nearer the airplane. Prints "TDP:" and "TPA:".
    void CalculateTrafficPattern(const WzAirplane &air, KxVec3 touchDownPoint, KxAtt3 runwayAttitude);
    KXBOOL CanMakeStraightIn(const WzAirplane &air) const;  // in the envelope, below the glide path, heading in, slow or far enough
    // Moving carrier: the pattern's points move with it; a carrier whose landing heading
    // turned by more than 2 deg sends the pilot to phase 102 with a new pattern ("Going around!").
    void UpdateCarrierTouchDownPosition(const WzSimulationLookup &sim, double dt);
    KXBOOL GoAroundIfCarrierTurned(const WzAirplane &air, const WzSimulationLookup &sim);
    // Wind less the carrier's velocity; the crab angle for a ground track of heading course
    // (0 without wind or airspeed).
    void GetVelocityCorrection(KxVec3 &correction, const WzSimulationLookup &sim) const;
    double GetHeadingCorrection(const WzAirplane &air, const WzSimulationLookup &sim, const double &course) const;

    // Landing sites (wzlandingautopilot_site.cpp)
    // A carrier or ILS object: the touch-down point and attitude of its ILS, no flare on a
    // navy ship or for an airplane that makes none, the runway regions, the pattern, then
    // phase 8 (straight in, holdAltitude at least 330 m) or 0. Nothing for an object
    // without a carrier part.
    void SetIls(const WzAirplane &air, const WzSimulationLookup &sim, const WzGround *ils);
    // A visual approach: the runway attitude faces against landingDirection, then as SetIls.
    void SetVfr(const WzAirplane &air, const WzSimulationLookup &sim, const KxVec3 &touchDownPoint, const KxVec3 &landingDirection);
    // The first living ILS facility of exactly that name; null for a null or empty name.
    const WzGround *ChooseNamedILS(const WzAirplane &air, const WzSimulationLookup &sim, const char *name) const;
    // The nearest stationary long-enough ILS of the airplane's side (or side 8), then the
    // best for the wind among those of its airport; null when none.
    const WzGround *AutoChooseILS(const double &requiredLength, const WzAirplane &air, const WzSimulationLookup &sim) const;
    // Visual approaches (scenery point sets of id 12 with two points or more): by tag, with
    // no length check; or the nearest long-enough one, then the best for the wind in its
    // airport. KXERR when none.
    KXRESULT ChooseNamedVfrLanding(KxVec3 &touchDownPoint, KxVec3 &landingDirection, const char *tag, const WzSimulationLookup &sim) const;
    KXRESULT AutoChooseVfrLanding(KxVec3 &touchDownPoint, KxVec3 &landingDirection, const double &requiredLength, const WzAirplane &air,
                                  const WzSimulationLookup &sim) const;
    // The two patterns to a carrier's ILS for the landing demonstrations, with a start for
    // each (after SetAirplaneInfo): paths P6, P5, P4, P1, P2, P3, P0. KXERR for an object
    // without a carrier part, outputs untouched.
    KXRESULT GetApproachPath(double &speed, KxVec3 position[2], KxAtt3 attitude[2], KxArray<KxVec3, 16> path[2], const WzGround &carrier) const;

    // Queries
    WZTRAFFICPATTERNLEG GetCurrentLeg(void) const;
    KXBOOL IsFinalPhaseOfLanding(void) const { return landingPhase > PHASE_FINALTURN ? KXTRUE : KXFALSE; }
    double RequiredDistanceBeforeTurningToEntry(void) const { return 3.2 * patternTurnRadius; }
    KxVec3 GetRunwayHeadingVector(void) const;                          // the landing direction
    const WzGround *GetIlsTarget(const WzSimulationLookup &sim) const;  // the carrier or ILS landed on, or null

    // Autopilot operations
    int Type(void) const override { return TYPE_LANDING; }
    KXBOOL IsLanding(void) override { return KXTRUE; }
    KXBOOL DoesRespondToRadioCall(void) const override { return landingPhase < PHASE_FINAL ? KXTRUE : KXFALSE; }
    unsigned int OverridedControl(void) const override { return 0x1004; }
    KXRESULT MakePriorityDecision(WzAirplane &air) override;  // a stall outside the flare: phase 100, 5 % faster approach
    KXRESULT MakeDecision(WzAirplane &air, WzSimulationLookup &sim, const double &dt) override;
    KXRESULT ApplyControl(WzAirplane &air, WzSimulationLookup &sim, const double &dt) override;  // KXOK
    void SaveIntention(FILE *fp, const WzSimulationLookup &sim) const override;
    // Its lines from firstLine (the LANDING_ line) to ENDINTEN; KXERR when the lines end
    // before it. A value that does not read, or is not finite, leaves its field.
    KXRESULT ReadIntention(KxTextInputStream &in, const KxString &firstLine);

    // Fields set by the users
    KXBOOL checkRunwayClear = KXTRUE;  // go around at the end of the final turn when the runway is busy ("LANDING_")
    KXBOOL exitRunway = KXTRUE;        // leave the runway after the roll-out ("LANDING_")
    KXBOOL alwaysGoAround = KXFALSE;   // go around at the end of every final turn (demonstrations)
    double flareHeight = 15.0;         // wheel height where the flare starts
    KXBOOL centreLineSteering = KXTRUE;
    KXBOOL useClearingPath = KXTRUE;  // "CLRPATH_"
    KXBOOL dontStop = KXFALSE;        // "DONTSTOP"
    double stopDistance = 300.0;      // from the centre line, where the roll-off ends ("STOPDIST")
    double landingSpeedFactor = 1.2;  // Vldg = factor x estimated landing speed, at most maxLandingSpeedFactor
    KxString ilsName;                 // ILS or carrier to land on ("GNDTARGT")
    KxString vfrApproachName;         // visual approach to fly ("VFRAPRCH")
    WzTaxiingAutopilot taxi;          // after landing; its speeds are "FASTTAXI", "SLOWTAXI", "LASTTAXI", "SPDONRWY"

    // State
    int approachKind = APPROACH_NONE;
    int landingPhase = PHASE_TOPATTERN;
    int phaseAtDecision = PHASE_TOPATTERN;
    double timeInPhase = 0.0;
    unsigned int ilsTargetKey = 0x7fffffff;                 // search key of the carrier or ILS object; none
    KxArray<const KxSceneryRectRegion *, 4> runwayRegions;  // the runways under the touch-down point
    KXBOOL airplaneInfoSet = KXFALSE;
    int patternRetries = 0;       // times found too low for the pattern
    double siteSearchWait = 0.0;  // s before a failed landing-site search is tried again
    double phaseTimer = 0.0;      // the wait of the runway-exit searches

    // Pattern (SetAirplaneInfo, CalculateTrafficPattern)
    double bankLimit = M_PI / 2.0;  // the cap SetAirplaneInfo was given
    double landingSpeed = 0.0;      // Vldg
    double patternSpeed = 0.0;      // 1.2 Vldg
    double patternTurnRadius = 0.0;
    double requiredRunwayLength = 0.0;
    double standingHeight = 0.0;
    KxVec3 touchDownPoint;
    KxAtt3 runwayAttitude;
    double maxBank = 0.0;
    double landingTurnRadius = 0.0;
    double landingTurnRate = 0.0;
    double patternAltitude = 0.0;
    double patternHeight = 0.0;
    double entryHeightAbovePattern = 0.0;
    double glideSlope = 0.0;
    double quarterTurnTime = 0.0;
    double baseLegTime = 0.0, downwindStartTime = 0.0, extensionTime = 0.0;
    KxVec3 downwindStart;
    KxVec3 entryCircleCentre;
    KxVec3 entryCircleCentres[2];
    KxVec3 entryTangentPoint;
    double downwindOffset = 0.0;
    KxVec3 baseStart, baseEnd;
    double finalTurnAnticipation = 0.0;
    double remainingPath = 0.0, timeToGo = 0.0, heightToLose = 0.0;  // the current leg's descent plan
    double holdAltitude = 0.0;
    double descentRate = 0.0;
    KxVec3 finalAimPoint;
    KxVec3 toAimPoint;  // to finalAimPoint, corrected for wind, in the heading frame
    double finalLateralOffset = 0.0;
    KXBOOL onGlidePath = KXFALSE;
    double pitchAtLastStep = 0.0;
    KXBOOL inFlare = KXFALSE;

private:
    // wzlandingautopilot_site.cpp
    void FindRunwayRegions(const WzSimulationLookup &sim);
    void EnterPattern(const WzAirplane &air);  // phase 8 straight in, or 0
    KXBOOL ChooseLandingSite(const WzAirplane &air, const WzSimulationLookup &sim);
    // wzlandingautopilot_decision.cpp
    KxVec3 Rel(const KxVec3 &p) const;
    void TooLowCheck(const WzAirplane &air);
    void DecideAimPoint(const WzAirplane &air, const WzSimulationLookup &sim);
    KXRESULT DecidePhase(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    void DecideToPattern(const WzAirplane &air);
    KXBOOL EndFinalTurn(const WzAirplane &air, const WzSimulationLookup &sim) const;
    KXRESULT DecideRollOut(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    KXRESULT DecideDeadLockFreeExit(WzAirplane &air, WzSimulationLookup &sim);
    KXRESULT DecideTaxiwaySearch(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
    KXRESULT DecideCarrierTurned(const WzAirplane &air, const WzSimulationLookup &sim);
    // wzlandingautopilot_control.cpp
    void SteerTo(WzAirplane &air, const WzSimulationLookup &sim, const KxVec3 &direction) const;
    void SteerByAimPoint(WzAirplane &air) const;
    void ControlFinal(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
};

#endif
