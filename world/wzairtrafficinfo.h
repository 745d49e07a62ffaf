#ifndef WZ_WORLD_WZAIRTRAFFICINFO_H
#define WZ_WORLD_WZAIRTRAFFICINFO_H

#include "base/kxarray.h"
#include "base/kxatt3.h"
#include "base/kxdefs.h"
#include "base/kxstring.h"
#include "base/kxvec3.h"

class KxScenery;

class KxTextOutputStream;
class WzAirplane;
class WzAirTrafficController;
class WzFlightFileLineSource;
class WzGround;
class WzSimulationLookup;

// One point of a flight plan: an en-route way point, a ground facility or one of the five
// fixes of an instrument approach. A plain value.
class WzFlightPlanFix {
public:
    enum FIXTYPE {
        FIX_NULL = 0,
        FIX_GROUND = 1,
        FIX_DOWNWINDENTRY = 2,
        FIX_BASEENTRY = 3,
        FIX_DOGLEGENTRY = 4,
        FIX_LOCALIZERINTERCEPT = 5,
        FIX_GLIDESLOPEINTERCEPT = 6,
        FIX_NAMELESSAPPROACH = 7,
        FIX_WAYPOINT = 8,
    };

    WzFlightPlanFix() { CleanUp(); }
    void CleanUp(void);  // FIX_NULL at the origin, no facility
    void SetPosition(const KxVec3 &pos, FIXTYPE type);
    void SetPositionFromFacility(const WzSimulationLookup &sim, const WzGround *ground);  // FIX_GROUND where it stands
    WzGround *GetFacility(const WzSimulationLookup &sim) const;                           // a FIX_GROUND fix's ground object, or null
    const KxVec3 &GetPosition(void) const { return position; }
    FIXTYPE GetFixType(void) const { return fixType; }
    KXBOOL IsApproachFix(void) const { return IsApproachFixType(fixType); }

    static KXBOOL IsApproachFixType(int type) { return 2 <= type && type <= 7 ? KXTRUE : KXFALSE; }
    static const char *FixTypeToString(int type);      // the flight-file word; "NULL" outside 1 to 8 and for 7
    static FIXTYPE StringToFixType(const char *word);  // the whole word, case counts; FIX_NULL for any other
    const char *GetFixString(void) const { return FixTypeToString(fixType); }

    unsigned int facilityKey;  // FIX_GROUND: its ground object's key; 0x7fffffff none
    KxVec3 position;           // m
    FIXTYPE fixType;
};

// The approach an airplane is cleared to expect: its kind, destination and the ground object
// whose ILS it flies.
class WzApproach {
public:
    enum APPROACHTYPE { APP_NULL = 0, APP_VISUAL = 1, APP_ILS = 2 };

    WzApproach() { CleanUp(); }
    void CleanUp(void);                                          // APP_NULL, no names, no facility
    WzGround *GetFacility(const WzSimulationLookup &sim) const;  // by facilityKey; null when gone
    void SetFacility(const WzSimulationLookup &sim, const WzGround *ground);
    const char *GetApproachTypeString(void) const { return AppTypeToString(appType); }
    static const char *AppTypeToString(int type);           // "NULL", "VISUAL", "ILS"
    static APPROACHTYPE StringToAppType(const char *word);  // APP_NULL for any other word

    // The flight-file block's lines APPROACH to ENDAPPROACH; KXOK. A GROUND line only
    // while the facility is found.
    KXRESULT Save(KxTextOutputStream &out, const WzSimulationLookup &sim) const;
    // The lines after APPROACH up to ENDAPPROACH (KXOK); KXERR at the end of the file or at
    // a flight-file keyword (given back to the reader). Does not clean up first.
    KXRESULT Load(const WzSimulationLookup &sim, WzFlightFileLineSource &in);
    // facilityKey from facilityName once every object exists; KXERR when no ground object has that tag.
    KXRESULT ReconnectGroundFacility(const WzSimulationLookup &sim);

    APPROACHTYPE appType;
    KxString destinationName;
    unsigned int facilityKey;  // 0x7fffffff none
    KxString facilityName;     // read from a flight file, to find the facility again
};

// What an airplane knows of air traffic control: which controller it talks to, its flight
// plan, its approach, its flight stage and the heading, altitude and speed last assigned.
// Each airplane holds one by value. Heights are world y (m), headings magnetic (rad),
// speeds m/s. Main thread only.
class WzAirTrafficInfo {
public:
    enum FLIGHTSTAGE { STAGE_NOTSET = 0, STAGE_ONGROUND = 1, STAGE_ENROUTE = 3, STAGE_APPROACH = 4, STAGE_CLEARED = 5 };

    WzAirTrafficInfo();
    virtual ~WzAirTrafficInfo();
    void CleanUp(void);  // not talking, no fixes, stage not set, approach cleaned; nextHeadingCheckTime kept

    // Controller link
    void SetAirTrafficController(const WzAirTrafficController &atc);
    void StopTalkingWithAirTrafficController(void);
    WzAirTrafficController *GetAirTrafficController(const WzSimulationLookup &sim) const;  // null unless talking
    KXBOOL IsTalkingToAtc(void) const { return talkingToAtc; }
    unsigned int GetAtcKey(void) const { return atcKey; }

    // Fix list
    const WzFlightPlanFix *GetNextWayPoint(void) const;  // null when nextFix is outside the list
    void IncrementWayPoint(void);                        // unless at the last fix
    void RewindFix(void) { nextFix = 0; }
    KXBOOL IsApproachAlreadySetUp(void) const;
    KXBOOL IsGuidedByATC(void) const { return fixes.GetN() > 0 ? KXTRUE : KXFALSE; }
    KXBOOL IsHeadingForFinalFix(void) const { return nextFix >= (long)fixes.GetN() - 2 ? KXTRUE : KXFALSE; }
    double DistanceToNextFix(const WzAirplane &air) const;  // horizontal, m; 0 without a next fix
    KXBOOL SelectFirstFixForApproach(WzFlightPlanFix::FIXTYPE type);
    KXBOOL FindFixBefore(KxVec3 &pos, KxAtt3 &att, WzFlightPlanFix::FIXTYPE type) const;
    int GetNextFixIndex(void) const { return nextFix; }
    const KxArray<WzFlightPlanFix, 1> &GetFixes(void) const { return fixes; }

    // Stage and assignments
    void CalculateStage(const WzAirplane &air);
    FLIGHTSTAGE GetStage(void) const { return stage; }
    void SetStage(FLIGHTSTAGE s) { stage = s; }
    double GetLastAtcContactTime(void) const { return lastAtcContactTime; }
    void SetLastAtcContactTime(double t) { lastAtcContactTime = t; }
    double GetNextHeadingCheckTime(void) const { return nextHeadingCheckTime; }
    void SetNextHeadingCheckTime(double t) { nextHeadingCheckTime = t; }
    void AssignHeading(double h) { assignedHeading = h; }
    void AssignAltitude(double a) { assignedAltitude = a; }
    void AssignAirSpeed(double v) { assignedAirSpeed = v; }
    double GetAssignedHeading(void) const { return assignedHeading; }
    double GetAssignedAltitude(void) const { return assignedAltitude; }
    double GetAssignedAirSpeed(void) const { return assignedAirSpeed; }
    const WzApproach &GetApproach(void) const { return approach; }
    WzApproach &GetApproach(void) { return approach; }

    // Tests the controller makes each frame
    KXBOOL AirplaneReachTurnPoint(const WzAirplane &air) const;  // close enough to turn onto the leg after the next fix
    KXBOOL HeadingDeviationExceed(const WzSimulationLookup &sim, const WzAirplane &air, const double &limit) const;
    KXBOOL AirplaneMessedUp(const WzAirplane &) const { return KXFALSE; }

    // Approach selection. A selection that fails changes nothing: the airplane keeps its
    // approach, fixes and stage.
    KXRESULT SelectApproachByILS(const WzSimulationLookup &sim, const WzAirplane &air, const WzGround *facility, const char *destination);
    KXRESULT ResetApproach(const WzSimulationLookup &sim, const WzAirplane &air);  // the ILS approach again from where it is
    KXRESULT CalculateFlightPathForILS(const WzSimulationLookup &sim, const WzAirplane &air, const WzGround *facility);
    // The ILS approach to the airport area of that name: of the ILS facilities standing in it
    // whose range is above the tolerance, the one whose course points most against the wind
    // (the first of equals). KXTRUE when one was chosen, whether or not its pattern could be
    // fitted; KXFALSE without a field, such an area or a facility.
    KXBOOL SelectApproachByAirportName(const WzSimulationLookup &sim, const WzAirplane &air, const char *airportName);
    // A flight path from a scenery alone: none is computed (a field's approaches need its
    // facilities, which the ILS forms take). Always KXERR.
    KXRESULT CalculateFlightPath(const KxScenery *scn, const WzAirplane &air, FLIGHTSTAGE stage) const;
    // The five approach fixes for a touch-down point T and an ILS attitude (heading outward
    // along the course, |pitch| the glide slope), replacing the approach fixes (en-route
    // fixes before them stay). KXERR, nothing changed, when no pattern keeps 1000 ft above
    // the terrain.
    KXRESULT CalculateFlightPathFromTdPosHeadingAndGlideSlope(const WzSimulationLookup &sim, const WzAirplane &air, const KxVec3 &tdPos, const KxAtt3 &ilsAtt,
                                                              int spacing);

    // Terrain under a leg, sampled every step metres; never below 0.
    static double GetMaxElevationOfLeg(const WzSimulationLookup &sim, const KxVec3 &from, const KxVec3 &to, const double &step);
    static double GetMinClearanceOfLeg(const double &altitude, const WzSimulationLookup &sim, const KxVec3 &from, const KxVec3 &to, const double &step);

    // The flight file's BEGINATC block (wzairtrafficinfo_block.cpp)
    KXRESULT Save(KxTextOutputStream &out, const WzSimulationLookup &sim) const;  // nothing unless talking; KXOK
    // The lines after BEGINATC up to ENDATC (KXOK); KXERR at the end of the file or at a
    // flight-file keyword, which is given back to the reader with a message; what was read
    // stays.
    KXRESULT Load(const WzSimulationLookup &sim, WzFlightFileLineSource &in);
    // Names read from the file turned into the facility and the controller, once every object
    // exists; KXOK when the airplane is under control again.
    KXRESULT ReconnectAtcAndApproach(WzSimulationLookup &sim, WzAirplane &air);

private:
    friend class WzAirTrafficController;
    KXRESULT ReadLine(const WzSimulationLookup &sim, WzFlightFileLineSource &in, const KxArray<KxString, 8> &words, KXBOOL &done);

    KXBOOL talkingToAtc;
    unsigned int atcKey;
    FLIGHTSTAGE stage;
    int nextFix;
    double lastAtcContactTime;
    double nextHeadingCheckTime;
    KxArray<WzFlightPlanFix, 1> fixes;
    WzApproach approach;
    double assignedAltitude, assignedHeading, assignedAirSpeed;
    KxString atcName;
};

#endif
