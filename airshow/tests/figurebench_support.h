#ifndef WZ_AIRSHOW_TESTS_FIGUREBENCH_SUPPORT_H
#define WZ_AIRSHOW_TESTS_FIGUREBENCH_SUPPORT_H

#include <cmath>
#include <vector>

#include "airshow/wzairshowcontrol.h"
#include "base/tests/kxrecordingoutput.h"
#include "sim/tests/pilotflight_support.h"
#include "sim/wzflightlookup.h"
#include "sim/wzsimulation.h"
#include "world/wzairplane.h"

const double figureDeg = M_PI / 180.0;
const double figureDt = 0.025;  // s, the autopilot's step

// Airplanes flying at AIR_START, 60 m apart sideways, each with an air-show pilot of one code
// that the test steps by hand after setting the attitude and velocity it wants.
class FigureBench {
public:
    explicit FigureBench(int code, int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            WzAirplane *air = flight.PlaceAirplane("TEST_JET", "AIR_START");
            WzAirshowControl *pilot = WzAirshowControl::Create();
            pilot->maneuver = code;
            if (air == nullptr || air->SetAutopilot(pilot) != KXOK) {
                return;
            }
            air->Prop().SetPosition(air->GetPosition() + KxVec3(60.0 * i, 0.0, 0.0));
            airplanes.push_back(air);
            pilots.push_back(pilot);
        }
    }
    bool Ready(size_t n = 1) const { return airplanes.size() == n; }
    WzAirplane &Air(int i = 0) { return *airplanes[i]; }
    WzAirshowControl &Pilot(int i = 0) { return *pilots[i]; }
    void Attitude(int i, double pitchDeg, double bankDeg) { Air(i).Prop().SetAttitude(KxAtt3(0.0, pitchDeg * figureDeg, bankDeg * figureDeg)); }
    void VerticalSpeed(int i, double vy) { Air(i).Prop().SetVelocity(KxVec3(0.0, vy, 120.0)); }
    KXRESULT Decide(int i = 0) { return Pilot(i).MakeDecision(Air(i), flight.Sim().GetLookup(), figureDt); }
    KXRESULT Control(int i = 0) { return Pilot(i).ApplyControl(Air(i), flight.Sim().GetLookup(), figureDt); }
    // Decision steps until the pilot's figure is accomplished; the simulated seconds, or
    // maxSeconds when it is not.
    double DecideUntilAccomplished(int i, double maxSeconds)
    {
        double t = 0.0;
        for (; t < maxSeconds && Pilot(i).accomplished != KXTRUE; t += figureDt) {
            Decide(i);
        }
        return t;
    }
    // A team of the bench's airplanes: airplane i flies slot slots[i] (0 leaves it out of the
    // team), every pilot lists the team by slot and the wingmen keep station on airplane 0.
    void MakeTeam(const std::vector<int> &slots)
    {
        for (size_t i = 0; i < slots.size() && i < airplanes.size(); ++i) {
            Pilot(i).slot = slots[i];
            if (i > 0) {
                Pilot(i).SetLeader(airplanes[0]);
            }
            for (size_t k = 0; k < slots.size() && k < airplanes.size(); ++k) {
                if (1 <= slots[k] && slots[k] <= WzAirshowControl::numSlot) {
                    Pilot(i).slotAirplane[slots[k] - 1] = airplanes[k];
                }
            }
        }
    }

    KxRecordingOutput quiet;
    PilotFlight flight;
    std::vector<WzAirplane *> airplanes;
    std::vector<WzAirshowControl *> pilots;
};

#endif
