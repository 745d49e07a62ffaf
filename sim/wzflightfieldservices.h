#ifndef WZ_SIM_WZFLIGHTFIELDSERVICES_H
#define WZ_SIM_WZFLIGHTFIELDSERVICES_H

#include "app/wzgndtoairthreat.h"
#include "base/kxarray.h"
#include "base/kxatt3.h"
#include "base/kxdefs.h"
#include "base/kxvec3.h"
#include "world/wzsiminfo.h"

class KxSceneryPointSet;
class KxSceneryRectRegion;
class WzExistence;
class WzGround;
class WzILS;
class WzSimulation;

// The field services of one flight: the runways, taxiways, airports and taxi paths of the
// placed field, the navigation aids (VOR, NDB, ILS, visual approaches) and the ground
// services (supply vehicles, vehicles to change to, air defences along a line, the carrier
// register and its link check, start positions in use).
//
// The flight (WzSimulation) makes one with itself and owns it for its whole life
// (WzSimulation::GetFieldServices); the flight's lookup answers about runways, aids and
// supplies are these. The services keep no state of their own: they read the flight's
// placed field, its weather, its objects and the facility registers that the flight fills
// as ground objects are added. World coordinates; main thread only.
//
// Files: wzflightfieldservices.cpp (runways and taxi paths), wzflightfieldservices_navaid.cpp
// (navigation aids and approaches), wzflightfieldservices_service.cpp (ground services).
class WzFlightFieldServices {
public:
    explicit WzFlightFieldServices(WzSimulation &sim);  // the services of sim's field
    WzFlightFieldServices(const WzFlightFieldServices &) = delete;
    WzFlightFieldServices &operator=(const WzFlightFieldServices &) = delete;

    // Runways and taxi paths: a runway region is one of id 1, a taxiway one of id 2.
    KXBOOL GetRunwayRectFromPosition(const KxSceneryRectRegion *&rgn, KxVec3 rect[4], const KxVec3 &pos) const;  // the longest runway there; KXTRUE above 500 m
    // A start position on the runway of corners rect for an object facing along att: from the
    // end behind it, offset.z along the runway and offset.x to its side (offset.y unused).
    static void AdjustStartPositionByRunwayRect(KxVec3 &pos, const KxVec3 rect[4], const KxVec3 &offset, const KxAtt3 &att);
    void ConstrainRunwayVectorFromRunwayRect(KxVec3 &vec, const KxVec3 &pos) const;  // vec becomes the unit axis of the runway there it matches best
    KXBOOL IsOnRunway(const KxVec3 &p) const;                                        // on a runway or a taxiway
    KXBOOL CheckRunwayLength(const KxVec3 &pos, const KxVec3 &dir, const double &length) const;  // five points along the stretch are paved
    KXBOOL IsRunwayClear(const KxVec3 &pos, const KxVec3 &dir, const double &length) const;      // no airplane on the ground stands on the stretch
    const KxSceneryRectRegion *FindAirportFromPosition(const KxVec3 &p) const;                   // the airport area (id 4) holding p, or null
    const KxSceneryPointSet *SearchMotionPathByTag(const char *tag) const;                       // the first point set of that exact tag, or null
    // The take-off taxi paths (id 11) that start on a runway or taxiway region at pos; KXERR
    // when no region is there.
    KXRESULT FindTakeOffTaxiPathWithinReach(KxArray<const KxSceneryPointSet *> &path, const KxVec3 &pos) const;
    // The path whose take-off leg points most against the wind (then by (1, 0, 0), (0, 0, 1)), or null.
    const KxSceneryPointSet *FindTaxiPathBestForWindFromCandidateArray(const KxArray<const KxSceneryPointSet *> &candidate) const;
    // The runway-clearing paths (id 10) ahead of obj on its runway, with their distance ahead,
    // nearest first; KXERR when none.
    KXRESULT FindRunwayClearingPathCandidate(KxArray<KxPair<const KxSceneryPointSet *, double>> &candidate, const WzExistence &obj) const;
    KXRESULT FindRunwayClearingPath(KxArray<KxVec3> &point, const WzExistence &obj) const;  // the points of the nearest one; KXERR (empty) when none
    // The landing sites best for the wind: each ILS's landing direction, or each visual
    // approach's, taken along the runway at its touch-down point, scored against the wind,
    // then the x axis, then the z axis; null or -1 when none is eligible.
    WzGround *FindIlsBestForWindFromCandidateArray(const KxArray<WzGround *, 16> &candidate) const;
    long FindVisualApproachBestForWindFromCandidateArray(const KxArray<KxVec3, 16> &candidate) const;

    // Navigation aids and approaches: index-taking queries give null outside 0 to count - 1.
    int GetNumVOR(void) const;
    int GetNumNDB(void) const;
    int GetNumILSFacility(void) const;  // the carrier list
    WzGround *GetVOR(int index) const;
    WzGround *GetNDB(int index) const;
    WzGround *GetILS(int index) const;
    WzGround *FindVorByTag(const char *name) const;                                                        // the first of that exact name; null for null
    WzGround *FindNdbByTag(const char *name) const;                                                        // likewise
    WzGround *FindIlsOrCarrierByTag(const char *name) const;                                               // likewise, carriers and ILS transmitters
    const WzILS *FindIlsFromPosition(const KxVec3 &pos, const KxAtt3 &att) const;                          // the covering ILS most nearly ahead, or null
    KxArray<WzGround *> FindILSinRectRegion(const KxSceneryRectRegion *rgn) const;                         // the ILS facilities standing in the region
    KxArray<const KxSceneryPointSet *> FindVFRApproachInRectRegion(const KxSceneryRectRegion *rgn) const;  // visual approaches (id 12) starting there
    KXRESULT GetAirBasePosition(KxVec3 &pos, const WzSimInfo::AirBase &base) const;                        // an airport's centre or a carrier's position

    // Ground services, boarding and threats
    int GetNumSupplyVehicle(void) const;
    WzGround *GetSupplyVehicle(int index) const;  // null outside 0 to count - 1
    // A supply vehicle close enough to serve obj (the last in reach that supplies anything),
    // or null; fuel and ammo tell whether any in reach supplies them.
    WzGround *FindNearbySupplyTruck(KXBOOL &fuel, KXBOOL &ammo, const WzExistence &obj) const;
    WzGround *FindNearestSupplyTruckInTheSameRamp(const KxVec3 &pos) const;  // the nearest idle one on the runway or taxiway there, or null
    KXBOOL FindNearbyBoardableVehicle(KxArray<WzExistence *> &vehicle, const WzExistence &obj) const;  // the vehicles obj's user may change to
    // The hostile ground objects whose air-defence range reaches the line through p1 and p2.
    void FindGroundToAirThreat(KxArray<WzGndToAirThreat> &threat, const KxVec3 &p1, const KxVec3 &p2, const WzExistence *air) const;
    long long GetNumAircraftCarrier(void) const;
    WzGround *GetAircraftCarrier(long long index) const;                     // null outside 0 to count - 1
    KXBOOL TestAircraftCarrierDataIntegrity(void) const;                     // the carrier links agree; one line printed per broken link
    KXBOOL CheckStartPositionIsAvailable(int unused, const char *startPos);  // KXFALSE when an object has that start position

private:
    WzSimulation &sim;  // the flight whose field and registers are served; the owner
};

#endif
