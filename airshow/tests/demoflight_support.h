#ifndef WZ_AIRSHOW_TESTS_DEMOFLIGHT_SUPPORT_H
#define WZ_AIRSHOW_TESTS_DEMOFLIGHT_SUPPORT_H

#include <vector>

#include "sim/tests/pilotflight_support.h"
#include "sim/wzdemomodeinfo.h"

// The demonstrations of the tests, assembled on a PilotFlight over the sample data by the
// program's demonstration scenes (airshow/wzdemosetup.h), and run frame by frame on a simulated
// millisecond clock. The random generator is seeded by the caller. One at a time, main
// thread only.
class DemoFlight {
public:
    static constexpr const char *message = "Press key to exit demonstration.";
    static constexpr long long frameMs = 50;  // ms of the simulated clock between two frames

    DemoFlight();   // the frame clock installed
    ~DemoFlight();  // the window layer's clock back

    // The flights (each begins the flight again). KXERR when a sample type or the field does
    // not load, or the airplanes cannot be placed.
    // Dogfight over ATSUGI_AIRBASE with F-18E fighters: two against two (G limits 9 and 7)
    // or three against one (5 and 9), drawn; north on IFF 0, south on IFF 1.
    KXRESULT SetUpDogfight(void);
    // The F-18E (the player) on a landing pattern of an AOMORI runway ILS, not leaving the
    // runway after the roll-out, two wingmen in formation, a second F-18E 800 m behind that
    // goes around.
    KXRESULT SetUpLanding(void);
    // The same approaching AOMORI's carrier, with the trailing airplane and an E-2C
    // circling 1000 m ahead of the carrier.
    KXRESULT SetUpCarrierLanding(void);

    // A fixture jet (TEST_JET) of side iff flying at 130 m/s at (x, 1000, 0) along att; and
    // the same under a dogfight pilot of that G limit.
    WzAirplane *Jet(double x, int iff, const KxAtt3 &att = KxAtt3());
    WzAirplane *Dogfighter(double x, int iff, double gLimit);

    // An air show of the sample team T-4_BLUEIMPULSE over AOMORI for the acro type, set up
    // into info as the program's air-show demonstration does, with its view change interval.
    KXRESULT SetUpAirshow(WzDemoModeInfo &info, int acroType);

    // The airliner fly-by of that kind over the sample field (HEATHROW has every element the
    // kinds need), set up into info with the sample types CONCORDE, HAWK_REDARROWS, SPITFIRE,
    // HURRICANE, LANCASTER and, with airliners, the jet airliner B737-800 in the catalogue.
    // The set-up's answer; KXERR also when a type or the field does not load.
    KXRESULT SetUpFlyBy(WzDemoModeInfo &info, int flyByType, const char *fieldName = "HEATHROW", bool airliners = true);

    // PrepareRunDemoMode with the message and no time limit.
    void Prepare(WzDemoModeInfo &info);
    // DemoModeOneStep frames until it answers 0 or maxSeconds of the flight's clock have
    // passed; its last answer.
    int Run(WzDemoModeInfo &info, double maxSeconds, KXBOOL record = KXFALSE, KXBOOL keepRecord = KXFALSE);
    int Step(WzDemoModeInfo &info, KXBOOL record = KXFALSE, KXBOOL keepRecord = KXFALSE);  // one frame

    PilotFlight &Flight(void) { return flight; }
    WzSimulation &Sim(void) { return flight.Sim(); }
    WzWorld &World(void) { return flight.World(); }
    WzAirplane *Leader(void) const { return leader; }  // the landing airplane, the team's or the fly-by's first; null for a dogfight

private:
    static long long FrameClock(void);
    KXRESULT LoadTypes(void);
    KXRESULT LoadSampleType(const char *identifier, const char *datFile);  // KXOK when in the catalogue already

    PilotFlight flight;
    WzAirplane *leader = nullptr;
    static long long clockMs;
};

// The flight's airplanes in list order.
std::vector<WzAirplane *> DemoFlightAirplanes(const WzSimulation &sim);

#endif
