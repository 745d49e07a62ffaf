/*
 * Flies a display team on the sample data and reports how its figure went. The constructor seeds
 * the random generator and loads the field and the airplane, Prepare sets up the team, and FlyShow
 * and Fly then step the simulation through FlyUntil, which holds the frame loop. FlyShow gathers
 * losses of control in lostControl, and FlyWholeShow turns that list and the leader's accomplished
 * flag into one text. Prepare has to come before flying, because the team is read from the
 * simulation's airplane list.
 */
#include "airshow/tests/airshow_support.h"

#include "airshow/wzairshowcontrol.h"
#include "airshow/wzprepareacrobat.h"
#include "app/wzrandom.h"
#include "sim/wzflightrun.h"
#include "sim/wzsimulation.h"
#include "world/wzairplane.h"

AirshowFlight::AirshowFlight(unsigned int seed)
{
    WzSeedRandom(seed);
    ready = flight.UseSampleField("AOMORI") == KXOK && flight.AddSampleAirplane("aircraft/t4_bi.dat") == KXOK;
}

KXRESULT AirshowFlight::Prepare(int acroType, const char *type)
{
    if (PrepareAcrobat(flight.World(), info, type, acroType) != KXOK) {
        return KXERR;
    }
    flight.Sim().GetRun().PrepareRunSimulation();  // as a demonstration starts: the team settled for the first frame
    return KXOK;
}

std::vector<WzAirplane *> AirshowFlight::Team(void)
{
    std::vector<WzAirplane *> team;
    WzSimulation &sim = flight.Sim();
    for (WzAirplane *air = sim.FindNextAirplane(nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        team.push_back(air);
    }
    return team;
}

WzAirplane *AirshowFlight::Leader(void)
{
    return flight.Sim().FindNextAirplane(nullptr);
}

WzAirshowControl *AirshowFlight::LeaderPilot(void)
{
    return WzAirshowControl::GetAirshowAP(Leader());
}

double AirshowFlight::FlyShow(double maxSeconds, const std::function<void()> &eachFrame)
{
    // Taken once before the first frame, so index k means the same airplane in noted and in the
    // lostControl text for the whole flight.
    const std::vector<WzAirplane *> team = Team();
    std::vector<bool> noted(team.size(), false);
    return FlyUntil(
        [&] {
            if (eachFrame) {
                eachFrame();
            }
            for (size_t k = 0; k < team.size(); ++k) {
                const WZFLIGHTSTATE state = team[k]->Prop().GetFlightState();
                const bool controlled = state == WZFLYING || state == WZGROUND || state == WZGROUNDSTATIC;
                // noted limits the report to the first frame out of control; a crashed airplane
                // would otherwise add a line per frame.
                if (!controlled && !noted[k]) {
                    noted[k] = true;
                    lostControl.push_back("airplane " + std::to_string(k) + " at " + std::to_string(flight.Sim().CurrentTime()) + " s: state " +
                                          std::to_string((int)state));
                }
            }
            WzAirshowControl *pilot = LeaderPilot();
            // A leader without an air-show pilot counts as not accomplished, so the flight then
            // lasts until maxSeconds.
            return pilot != nullptr && pilot->accomplished == KXTRUE;
        },
        maxSeconds);
}

std::string AirshowFlight::FlyWholeShow(double maxSeconds, const std::function<void()> &eachFrame)
{
    const double flown = FlyShow(maxSeconds, eachFrame);
    const WzAirshowControl *pilot = LeaderPilot();
    std::string faults;
    if (pilot == nullptr || pilot->accomplished != KXTRUE) {
        faults += "not accomplished after " + std::to_string(flown) + " s; ";
    }
    for (const std::string &lost : lostControl) {
        faults += lost + "; ";
    }
    return faults;
}

void AirshowFlight::Fly(double seconds)
{
    FlyUntil([] { return false; }, seconds);
}

double AirshowFlight::FlyUntil(const std::function<bool()> &done, double maxSeconds)
{
    WzSimulation &sim = flight.Sim();
    const double start = sim.CurrentTime();
    // The 1e-9 keeps rounding in the summed frame times from adding a frame: 1 s is 20 frames of
    // 0.05 s. done is asked before a step, the first included, and not again once the time is up.
    while (sim.CurrentTime() - start < maxSeconds - 1e-9 && !done()) {
        double dt = PilotFlight::frameTime;
        sim.SimulateOneStep(dt, WzSimulation::stepDemonstration, WzSimulation::stepRecorded, WzSimulation::stepNotReplaying, WzSimulation::stepFlying,
                            WZUSERCONTROL_NONE, WzSimulation::stepReserved);
    }
    return sim.CurrentTime() - start;
}
