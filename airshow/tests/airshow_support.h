#ifndef WZ_AIRSHOW_TESTS_AIRSHOW_SUPPORT_H
#define WZ_AIRSHOW_TESTS_AIRSHOW_SUPPORT_H

#include <functional>
#include <string>
#include <vector>

#include "base/tests/kxrecordingoutput.h"
#include "sim/tests/pilotflight_support.h"
#include "sim/wzdemomodeinfo.h"

class WzAirplane;
class WzAirshowControl;

// An air show on the sample data: the field AOMORI of runtime/ at the origin and the sample
// display-team jet T-4_BLUEIMPULSE (mirrored figures, smoke) in the catalogue, with the
// random generator seeded. Set up with PrepareAcrobat; Fly runs it in frames of 0.05 s as
// the program runs a demonstration, recording the samples (the smoke trails are drawn from
// them). One at a time, main thread only.
class AirshowFlight {
public:
    static constexpr const char *teamType = "T-4_BLUEIMPULSE";

    explicit AirshowFlight(unsigned int seed = 1);
    bool Ready(void) const { return ready; }  // the field and the airplane type loaded

    KXRESULT Prepare(int acroType, const char *type = teamType);  // PrepareAcrobat into info
    // Frames of 0.05 s until the first airplane's air-show pilot has accomplished its figure
    // (or maxSeconds have passed); the simulated seconds flown. Every airplane of the team
    // that leaves controlled flight (dead, stalled or crashed) is noted in lostControl;
    // eachFrame, when given, looks at the team after every frame.
    double FlyShow(double maxSeconds, const std::function<void()> &eachFrame = nullptr);
    // FlyShow, then what went wrong: "" when the first airplane's air-show pilot accomplished
    // its figure with every airplane under control, else the seconds flown and each fault.
    std::string FlyWholeShow(double maxSeconds, const std::function<void()> &eachFrame = nullptr);
    void Fly(double seconds);

    std::vector<WzAirplane *> Team(void);  // the flight's airplanes in list order
    WzAirplane *Leader(void);              // the first airplane
    WzAirshowControl *LeaderPilot(void);   // its air-show pilot, or null

    KxRecordingOutput quiet;  // the field's loading lines
    PilotFlight flight;
    WzDemoModeInfo info{WZDEMOMODE_AIRSHOW};
    std::vector<std::string> lostControl;  // "airplane k at t s: state s"

private:
    double FlyUntil(const std::function<bool()> &done, double maxSeconds);  // the simulated seconds flown
    bool ready = false;
};

#endif
