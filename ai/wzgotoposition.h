#ifndef WZ_AI_WZGOTOPOSITION_H
#define WZ_AI_WZGOTOPOSITION_H

#include "base/kxarray.h"
#include "world/wzautopilot.h"

// Flies an airplane through a list of destinations, back to the first after the last, at a
// set airspeed or throttle. With one destination at its own position it circles there; with
// the straight option it flies wings level; with the heading-bug option it flies the heading
// set on the airplane's heading bug. The cruise pilot of other pilots, which fill its
// destinations and options directly. Main thread only.
class WzGotoPosition : public WzAutopilot {
public:
    enum STATE { NORMAL = 0, TOOHIGH = 1, CAPTURE = 2 };  // TOOHIGH: climbing steeply far above the destination

    static WzGotoPosition *Create(void);  // a new pilot with the defaults below

    // Destinations and speed
    void SetSingleDestination(const KxVec3 &pos);  // the only destination; index 0
    void SetSingleDestination(const double &x, const double &y, const double &z);
    KXRESULT AddDestination(const KxVec3 &pos);  // appended; KXERR when it cannot be kept
    const KxVec3 &GetNextWayPoint(void) const;   // the destination flown to; the origin outside the list
    void SetUseAfterburner(KXBOOL use) { useAfterburner = use; }
    KXBOOL GetUseAfterburner(void) const { return useAfterburner; }
    void SetThrottle(double t);                  // throttle mode: this throttle, airspeed 0
    void SetSpeed(double v);                     // speed mode: this airspeed (m/s), throttle 0
    static const char *StateToStr(STATE state);  // "NORMAL", "TOOHIGH", "CAPTURE"
    static STATE StrToState(const char *str);    // TOOHIGH and CAPTURE by their words, anything else NORMAL

    // Autopilot operations
    int Type(void) const override { return TYPE_GOTOPOSITION; }
    unsigned int OverridedControl(void) const override { return 0x1104; }  // buttons, vector marker, turrets stay with the user
    // The state, the emergency of an extreme pitch, the heading error, the way point (the next
    // one within 80 m horizontally) and the turn lock. KXOK.
    KXRESULT MakeDecision(WzAirplane &air, WzSimulationLookup &sim, const double &dt) override;
    KXRESULT ApplyControl(WzAirplane &air, WzSimulationLookup &sim, const double &dt) override;  // speed, bank and load factor; KXOK
    // KXTRUE at the last destination, within 100 m horizontally.
    KXBOOL MissionAccomplished(WzAirplane &air, WzSimulationLookup &sim) const override;
    void SaveIntention(FILE *fp, const WzSimulationLookup &sim) const override;  // GOTOPOSI lines, STATE, AIRSPEED, THROTTLE, AFTERBURNER
    // Its lines of an intention block from firstLine (the first GOTOPOSI line) to ENDINTEN;
    // KXERR when the lines end before it. A value that is not a finite number skips its line.
    KXRESULT ReadIntention(KxTextInputStream &in, const KxString &firstLine);

    // Fields; start values as made by Create
    STATE state = NORMAL;
    int destinationIndex = 0;
    KxArray<KxVec3, 1> destinations;    // field coordinates, m
    double airspeed = 150.0;            // m/s; 0 or less: fixed throttle
    double throttle = 0.0;              // used while airspeed is 0
    KXBOOL useAfterburner = KXFALSE;    // the speed controller may light it; in throttle mode, the switch
    KXBOOL straight = KXFALSE;          // fly wings level
    KXBOOL followHeadingBug = KXFALSE;  // fly the heading bug instead of the destinations
    int turnDirection = 0;              // -1 or 1 while a turn of more than 175 deg is flown
    double headingError = 0.0;          // rad, wanted heading minus heading, -pi..pi
    KxVec3 destinationRelative;         // the destination in the airplane's heading frame

private:
    void DecideState(const WzAirplane &air);      // TOOHIGH entered and left with hysteresis
    void DecideEmergency(const WzAirplane &air);  // an extreme pitch asks for the pitch recovery
    void DecideHeading(const WzAirplane &air);    // heading error, way point, turn lock
    void ApplyTooHigh(WzAirplane &air);           // rolled nearly inverted toward the heading, pulling down
    void ApplyNormal(WzAirplane &air, WzSimulationLookup &sim, const double &dt);
};

#endif
