#ifndef WZ_SIM_TESTS_PILOTFLIGHT_SUPPORT_H
#define WZ_SIM_TESTS_PILOTFLIGHT_SUPPORT_H

#include <functional>
#include <string>
#include <vector>

#include "base/kxatt3.h"
#include "base/kxvec3.h"
#include "sim/tests/simulation_support.h"
#include "vehicle/wzairplaneproperty.h"

class WzAutopilot;
class WzSimulationLookup;

// A real flight for the tests of the computer pilots and drivers (ai/) and of every other
// user of the lookup: the world's own flight over the simulation fixture's catalogue
// (SimulationFixture: airplanes TEST_JET and TEST_PROP, ground objects TEST_TANK, FUEL_TRUCK,
// TEST_BEACON, TEST_CARRIER), with the fixture field "TEST_FIELD" placed at the origin and
// these start positions in it:
//   "RWY09_START"  on the runway at (0, 0, -900) m facing +z (heading 0), standing: 0 kt,
//                  gear down, brakes set, throttle 0, fuel 75 %
//   "AIR_START"    at (0, 1000, 0) m facing +z, 250 kt, gear up, throttle 0.8, fuel 75 %
// A sample airplane of runtime/ joins the catalogue by AddSampleAirplane. Steps are frames
// of SimulateOneStep, as the program runs them. The working directory is the fixture's
// while it lives; one at a time, main thread only.
class PilotFlight {
public:
    static constexpr double frameTime = 0.05;  // s simulated by one frame of Fly

    PilotFlight();
    ~PilotFlight();
    PilotFlight(const PilotFlight &) = delete;
    PilotFlight &operator=(const PilotFlight &) = delete;

    // The type of runtime/aircraft/airsample.lst's line for this definition file ("aircraft/
    // f18e.dat"), with its models and shells, added to the catalogue; KXERR when the list
    // has no such line or the type does not load.
    KXRESULT AddSampleAirplane(const char *datFile);

    // The flight begun again over a sample field of runtime/ ("AOMORI") placed at the
    // origin with the objects its scenery places (the sample ground types join the
    // catalogue: ILS, VOR, PAPI, hangars ...); its start positions then serve PlaceAirplane.
    // KXERR when the field does not load. With withAirplanes the airplanes its scenery places
    // join too, each with the pilot of its placement's action (their types must be loaded).
    KXRESULT UseSampleField(const char *fieldName, KXBOOL withAirplanes = KXFALSE);

    // An airplane of a catalogue type (fixture or sample) added to the flight and settled
    // at a start position of the field, as a flight file's start does it; null when the type
    // or the start position is unknown.
    WzAirplane *PlaceAirplane(const char *type, const char *startPosition, int iff = 0);
    // air (when not null) flying at pos along att at speed, its state FLYING; air.
    static WzAirplane *SetFlying(WzAirplane *air, const KxVec3 &pos, const KxAtt3 &att, double speed);
    // A ground object of a catalogue type added at pos, facing att; null for an unknown type.
    WzGround *PlaceGround(const char *type, const KxVec3 &pos, const KxAtt3 &att = KxAtt3(), int iff = 0);

    void Fly(double seconds);  // frames of frameTime until that much simulated time has passed
    // Frames (of frame seconds) until done() holds or maxSeconds have passed; the simulated
    // seconds flown. Long flights take the longest frame their flight model flies well.
    double FlyUntil(const std::function<bool()> &done, double maxSeconds, double frame = frameTime);

    WzSimulation &Sim(void);
    WzWorld &World(void) { return fixture.World(); }

private:
    SimulationFixture fixture;
};

// What a pilot test reads of an airplane.
struct AirplaneState {
    KxVec3 position;  // m
    KxAtt3 attitude;
    double speed = 0.0;  // m/s
    WZFLIGHTSTATE flightState = WZFLYING;
    KXBOOL onGround = KXFALSE;
    double landingGear = 0.0;  // 0 up to 1 down
    double throttle = 0.0;
    double fuel = 0.0;  // kg
};
AirplaneState ReadState(const WzAirplane &air);

// The pilot that the intention reader makes of these lines (those after INTENTIO, up to its
// ENDINTEN); null where it makes none. The caller owns it.
WzAutopilot *ReadIntentionLines(const std::vector<std::string> &lines);
// The intention block a pilot saves, INTENTIO to ENDINTEN, as one text.
std::string SavedIntentionText(const WzAutopilot &pilot, const WzSimulationLookup &sim);

#endif
