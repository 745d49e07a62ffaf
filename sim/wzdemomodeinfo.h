#ifndef WZ_SIM_WZDEMOMODEINFO_H
#define WZ_SIM_WZDEMOMODEINFO_H

#include "base/kxdefs.h"
#include "base/kxvec3.h"

class WzAirplane;
class WzExistence;

// The kinds of unattended demonstration.
enum WZDEMOMODETYPE {
    WZDEMOMODE_DOGFIGHT = 0,
    WZDEMOMODE_LANDING = 1,  // also the carrier landing
    WZDEMOMODE_AIRSHOW = 2,
    WZDEMOMODE_FLYBY = 3
};

// The state of one demonstration: its time rules and view schedule, the views its camera may
// choose, and for an air show its reference point and object, manoeuvre and formation slots
// 1 to 10 and -1 to -10. The demonstrations own the meaning of the reference and fly-by
// fields; this record only holds them. The airplanes and the object are not owned. Main
// thread only.
class WzDemoModeInfo {
public:
    enum { numFormationSlot = 10 };

    explicit WzDemoModeInfo(WZDEMOMODETYPE type) { Initialize(type); }
    // The kind, every view allowed, a change of view every 20 s, the reference at the origin
    // and no object, manoeuvre 0, every slot empty, fly-by kind and value 0. The times, the
    // user's ending and the fly-by stage are the preparation's and stay.
    void Initialize(WZDEMOMODETYPE type);

    int GetFormationPosition(const WzAirplane *air) const;  // k for slot k of formationPos, -k for formationNeg, 0 for none; 1 to 10 searched first
    // A formation airplane drawn at random (WzRand) among the occupied slots of the chosen
    // signs, walked 1 to 10 then -1 to -10, and its slot; null and slot 0 when there is none.
    WzAirplane *PickRandomAirplane(int &slot, KXBOOL usePositive, KXBOOL useNegative) const;

    WZDEMOMODETYPE demoType;
    double endTime = 0.0;             // s of simulated time at which it ends; not above KxTolerance for none
    double nextViewChangeTime = 0.0;  // s of simulated time
    KXBOOL endedByUser = KXFALSE;     // a key, a mouse button or a touch ended it
    double terminateTime = 0.0;       // s at which it is cut short; not above KxTolerance for none
    // The views a camera may choose (the landing camera's candidates)
    KXBOOL useCockpitView;
    KXBOOL useSpotPlaneView;
    KXBOOL useCarrierView;
    KXBOOL usePlayerToGroundView;
    KXBOOL useGroundToPlayerView;
    KXBOOL useAirToAirView;
    KXBOOL useAirFromAirView;
    double viewChangeInterval;                   // s between changes of view
    KxVec3 refPoint;                             // reference point of the views
    WzExistence *refObj;                         // reference object of the fly-by
    int acroType;                                // the air-show manoeuvre
    WzAirplane *formationPos[numFormationSlot];  // slots 1 to 10
    WzAirplane *formationNeg[numFormationSlot];  // slots -1 to -10
    int flyByType;
    int flyByStage = 0;
    double flyByValue;  // kept by the fly-by between steps
};

#endif
