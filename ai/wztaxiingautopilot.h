#ifndef WZ_AI_WZTAXIINGAUTOPILOT_H
#define WZ_AI_WZTAXIINGAUTOPILOT_H

#include "base/kxarray.h"
#include "base/kxmatrix4x4.h"
#include "world/wzautopilot.h"

class WzGround;

// Drives an airplane on the ground along a taxi path: steers with the rudder, holds a taxi
// speed with small throttle settings and the brakes, holds short of a runway when told or
// when entering it would cross traffic, and in its take-off and catapult modes lines up on
// the runway centre line at the end of the path (which a take-off pilot then follows).
// The decision step (wztaxiingautopilot_decision.cpp) chooses the speed, the direction and
// the path point; the control step (wztaxiingautopilot.cpp) flies them. Main thread only.
class WzTaxiingAutopilot : public WzAutopilot {
public:
    enum TAXIINGMODE { TAXIMODE_NORMAL = 0, TAXIMODE_TAKEOFF = 1, TAXIMODE_CATAPULT = 2 };

    static WzTaxiingAutopilot *Create(void);  // a new pilot after Initialize
    void Initialize(void);                    // the start values below, the path empty

    // Set-up
    void SetMode(TAXIINGMODE m) { mode = m; }
    TAXIINGMODE GetMode(void) const { return mode; }
    // n points copied, the index 0; when they cannot be kept the path stays as it was
    // (index 0) with "KxArray::Set()\n  Low Memory Warning!!\n" on the error output. KXERR then.
    KXRESULT SetTaxiPath(int n, const KxVec3 points[]);
    KXRESULT AddTaxiPathPoint(const KxVec3 &point);  // appended; KXERR when it cannot be kept
    void SetTaxiPathIndex(int index) { taxiPathIndex = index; }
    void SetSpeedOnRunway(double v) { speedOnRunway = v; }
    void SetFastTaxiSpeed(double v) { fastTaxiSpeed = v; }
    void SetSlowTaxiSpeed(double v) { slowTaxiSpeed = v; }
    void SetLastTaxiSpeed(double v) { lastTaxiSpeed = v; }
    void SetHoldShortOfRunway(KXBOOL hold) { holdShortOfRunway = hold; }

    // Queries
    // The centre line found at the end of a take-off taxi: KXOK only in take-off mode on the last point.
    KXRESULT GetRunwayCenterLine(KxVec3 &origin, KxVec3 &direction) const;
    KXBOOL IsTurningToAlignForRunwayHeading(void) const;       // take-off or catapult mode at or past the last point
    static KXBOOL IsLinedUpOnCatapult(const WzAirplane &air);  // on its carrier's catapult, within 1 deg of its direction
    // The look-ahead points every 40 m along the rest of the path (points through m), for
    // 160 m plus the airplane's collision radius.
    void GetNextSamplePointArrayFor160m(KxArray<KxVec3, 8> &points, const WzAirplane &air, const KxMatrix4x4 &m) const;

    // Autopilot operations
    int Type(void) const override { return TYPE_TAXIING; }
    KXRESULT MakePriorityDecision(WzAirplane &air) override;                                     // on the ground: never an emergency; KXOK
    KXRESULT MakeDecision(WzAirplane &air, WzSimulationLookup &sim, const double &dt) override;  // KXOK
    KXRESULT ApplyControl(WzAirplane &air, WzSimulationLookup &sim, const double &dt) override;  // KXOK
    // Take-off mode: lined up for more than 1 s. Catapult mode: standing on the catapult
    // within 1 deg of its direction. Normal mode: never.
    KXBOOL MissionAccomplished(WzAirplane &air, WzSimulationLookup &sim) const override;
    void SaveIntention(FILE *fp, const WzSimulationLookup &sim) const override;
    KXRESULT ReadIntention(KxTextInputStream &in, const KxString &firstLine);  // to ENDINTEN; KXERR when the lines end before it
    // A line of one of the four taxi speeds (SPDONRWY, FASTTAXI, SLOWTAXI, LASTTAXI), read as
    // ReadIntention reads it, for an owner's intention lines; KXFALSE for any other line.
    KXBOOL ReadSpeedLine(long wordCount, const KxString *words, const KxTextInputStream &from);

    // Fields; start values after Initialize
    TAXIINGMODE mode = TAXIMODE_NORMAL;
    double speedOnRunway = 15.4333332;             // m/s, 30 kt
    double fastTaxiSpeed = 10.2888888;             // m/s, 20 kt
    double slowTaxiSpeed = 5.1444444;              // m/s, 10 kt
    double lastTaxiSpeed = 3.60111108;             // m/s, 7 kt
    int taxiPathIndex = 0;                         // the path point driven to
    KxArray<KxVec3, 16> taxiPath;                  // field coordinates
    KXBOOL holdShortOfRunway = KXFALSE;            // only KXTRUE holds
    KXBOOL mayMove = KXTRUE;                       // decision: KXFALSE holds the airplane on its brakes
    KxVec3 taxiDirection;                          // decision: unit direction to steer for, world
    double wantedSpeed = 0.0;                      // decision: m/s
    KxVec3 centreLineOrigin, centreLineDirection;  // the runway centre line at the end of a take-off taxi
    double centreLineHeading = 0.0;                // rad
    double alignedTime = 0.0;                      // s lined up on the centre line

private:
    KxVec3 PathPoint(int index, const KxMatrix4x4 &m) const;
    KXBOOL RunwayAhead(const WzAirplane &air, const WzSimulationLookup &sim, const KxMatrix4x4 &m) const;  // a runway ahead it must hold short of
    // The airplane where it will be after its stopping distance may touch an object (the
    // carrier it taxis on left out).
    KXBOOL ObstacleAhead(const WzAirplane &air, const WzSimulationLookup &sim, const KxMatrix4x4 &m, double stopDistance, const WzGround *carrier) const;
    void BuildCatapultPath(const WzAirplane &air, const WzGround &carrier, const KxMatrix4x4 &m, double turnMargin);
    void Steer(const WzAirplane &air, const KxVec3 &target, const KxVec3 &drift, double turnMargin);
    double DecideSpeed(const WzAirplane &air, const KxVec3 &target, double turnMargin) const;
    void LineUp(WzAirplane &air, const double &dt);

    mutable KxArray<const WzExistence *, 8> obstaclesLeftOut;  // ObstacleAhead's list, kept for its storage
};

#endif
