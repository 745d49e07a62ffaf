#ifndef WZ_WORLD_WZAIRTRAFFICCONTROLLER_H
#define WZ_WORLD_WZAIRTRAFFICCONTROLLER_H

#include "base/kxarray.h"
#include "base/kxdefs.h"
#include "base/kxstring.h"
#include "base/kxvec3.h"

class WzAirplane;
class WzGround;
class WzSimulationLookup;
class WzVoicePhraseAssembly;

// The controller that talks airplanes through an instrument approach. Once a frame it looks
// at each airplane that reported to it: it clears one on the ground for take-off with a
// climb altitude, gives one in the air headings, altitudes and speeds along the fixes of its
// approach (WzAirTrafficInfo) and finally clears it for the approach. It also answers the
// radio requests of the in-flight dialogs. Every instruction is shown as timed messages and
// spoken by the voice plug-in; nobody flies by it but the user. Altitudes are world heights
// (m) inside and said in feet above sea level. Main thread only.
class WzAirTrafficController {
public:
    enum : unsigned int { JURIS_ENROUTE = 1, JURIS_APPROACH = 2, JURIS_TOWER = 4, JURIS_GROUND = 8 };
    static constexpr unsigned int NullAirTrafficControllerKey = 0x6ffffffe;
    static constexpr unsigned int PrimaryAirTrafficControllerKey = 0x6fffffff;
    static const char *const PrimaryAirTrafficControllerName;  // "PrimaryAirTrafficController"

    static double TerrainClearanceAtIAF(void) { return 609.599999073408; }     // 2000 ft
    static double TerrainClearanceApproach(void) { return 457.199999305056; }  // 1500 ft
    static double TimeToReduceSpeedBeforeIAF(void) { return 60.0; }            // s
    static double GetRadiusBeginDescendFromEnroute(void) { return 18520.0; }   // 10 NM

    WzAirTrafficController();
    void CleanUp(void);  // no jurisdiction, name or airplanes; the key stays

    void AssignSearchKey(unsigned int key) { searchKey = key; }
    unsigned int SearchKey(void) const { return searchKey; }
    void SetName(const char *n) { name.Set(n); }
    const char *GetName(void) const { return name.Txt(); }
    void SetAllJurisdiction(void) { jurisdiction = JURIS_ENROUTE | JURIS_APPROACH | JURIS_TOWER | JURIS_GROUND; }
    void SetIsEnrouteController(KXBOOL on) { SetJurisdiction(JURIS_ENROUTE, on); }
    void SetIsApproachController(KXBOOL on) { SetJurisdiction(JURIS_APPROACH, on); }
    void SetIsTowerController(KXBOOL on) { SetJurisdiction(JURIS_TOWER, on); }
    void SetIsGroundController(KXBOOL on) { SetJurisdiction(JURIS_GROUND, on); }
    KXBOOL IsEnrouteController(void) const { return HasJurisdiction(JURIS_ENROUTE); }
    KXBOOL IsApproachController(void) const { return HasJurisdiction(JURIS_APPROACH); }
    KXBOOL IsTowerController(void) const { return HasJurisdiction(JURIS_TOWER); }
    KXBOOL IsGroundController(void) const { return HasJurisdiction(JURIS_GROUND); }
    KXBOOL GetAndClearNeedNoticeFlag(void);  // whether something was shown since the last call
    long GetNumAirplane(void) const { return airplaneKeys.GetN(); }
    unsigned int GetAirplaneKey(long index) const { return airplaneKeys[index]; }

    // Once a frame: every airplane of the list that still exists, flies live and has an
    // approach. Keys of airplanes that are gone leave the list.
    void Process(WzSimulationLookup &sim, const double &currentTime);

    // Membership
    KXBOOL AirplaneCheckIn(WzSimulationLookup &sim, WzAirplane *air);  // KXFALSE for null or when already here
    KXRESULT AddAirplane(WzSimulationLookup &sim, WzAirplane *air);
    KXRESULT RemoveAirplane(WzSimulationLookup &sim, WzAirplane *air);

    // Radio requests
    KXBOOL AirplaneRequestHeading(WzSimulationLookup &sim, WzAirplane &air);
    KXBOOL AirplaneRequestNewVector(WzSimulationLookup &sim, WzAirplane &air);
    KXRESULT AirplaneRequestApproachByILS(WzSimulationLookup &sim, WzAirplane &air, const WzGround *facility, const char *destination);
    KXBOOL AirplaneDeclareMissedApproach(WzSimulationLookup &sim, WzAirplane &air);
    KXBOOL AirplaneCancelIFR(WzSimulationLookup &sim, WzAirplane &air);

    // Message building
    static void SetPlayerCallSignMessage(WzVoicePhraseAssembly &msg, const WzAirplane &air);
    static KXBOOL AddHeadingMessage(double &heading, double &timeForTurn, WzVoicePhraseAssembly &msg, const WzSimulationLookup &sim, const WzAirplane &air,
                                    const KxVec3 &wayPoint);
    static KXBOOL AddAltitudeMessage(double &altitude, WzVoicePhraseAssembly &msg, const WzSimulationLookup &sim, const WzAirplane &air,
                                     const double &newAltitude);
    void ShowMessage(WzSimulationLookup &sim, const WzVoicePhraseAssembly &msg);

    // Geometry
    // The direction to fly from position pos at velocity vel so that a 20-degree level turn
    // ends heading for wayPoint; KXFALSE when the way point lies inside the turn circle.
    static KXBOOL GetNewVectorToWayPoint(KxVec3 &newVector, double &turnRadius, const KxVec3 &pos, const KxVec3 &vel, const KxVec3 &wayPoint);
    static double RoundUpAltitude(const double &altitude, const double &baseElevation, const double &stepInFeet);
    static double VectorToMagneticHeading(const WzSimulationLookup &sim, const KxVec3 &vec);

private:
    void SetJurisdiction(unsigned int bit, KXBOOL on) { jurisdiction = (on == KXTRUE ? jurisdiction | bit : jurisdiction & ~bit); }
    KXBOOL HasJurisdiction(unsigned int bit) const { return (jurisdiction & bit) != 0 ? KXTRUE : KXFALSE; }
    void ProcessApproach(WzSimulationLookup &sim, const double &currentTime, WzAirplane &air);
    void ProcessApproach_OnGround(WzSimulationLookup &sim, const double &currentTime, WzAirplane &air);
    void ProcessApproach_Approach(WzSimulationLookup &sim, const double &currentTime, WzAirplane &air);

    unsigned int searchKey;
    unsigned int jurisdiction;
    KxString name;
    KxArray<unsigned int, 8> airplaneKeys;
    KXBOOL needNotice;
};

#endif
