/*
 * Builds small flights without a field for the simulation-step tests: the constructor makes a
 * simulation with no world and fills it with a grid of jets and a grid of tanks. Each object is
 * set up as a local value and handed to the simulation, and the pointer that comes back is what
 * the lists keep. Those pointers are of use only while the simulation lives.
 */
#include "sim/tests/simstep_support.h"

#include <cmath>

#include "app/tests/stderrcapture_support.h"
#include "base/kxprintf.h"
#include "sim/wzsimulation.h"
#include "vehicle/tests/flightfixture_support.h"

namespace {

// A tank with a cannon, made up for these tests.
const char *const tankLines[] = {"IDENTIFY STEP_TANK", "GRNDTYPE TANK",  "STRENGTH 40",    "MAXSPEED 40km/h", "MAXROTAT 20deg",
                                 "ANTIGRND TRUE",      "INITIGUN 0",     "INITISAM 0",     "INITCANO 40",     "CANRANGE 3000m",
                                 "CANMINPI -8deg",     "CANMAXPI 20deg", "AIMROTAT 25deg", "AIMPITCH 8deg"};

}  // namespace

StepFlight::StepFlight(int nAirplane, int nGround)
{
    const KXBOOL printing = KxPrintf::masterSwitch;
    KxPrintf::masterSwitch = KXFALSE;  // the thread pool's readiness lines
    sim.reset(new WzSimulation(nullptr));
    KxPrintf::masterSwitch = printing;
    // The side is the smallest square that holds all the jets; a count of 0 is raised to 1 so that
    // the side is never 0. Five jets give side 3, and jet 4 lands at column 1, row 1, which is the
    // origin.
    const int side = (int)std::ceil(std::sqrt((double)(nAirplane > 0 ? nAirplane : 1)));
    for (int i = 0; i < nAirplane; ++i) {
        AddJet(KxVec3(300.0 * (i % side - side / 2), 1000.0, 300.0 * (i / side - side / 2)));
    }
    const int gndSide = (int)std::ceil(std::sqrt((double)(nGround > 0 ? nGround : 1)));
    for (int i = 0; i < nGround; ++i) {
        AddTank(KxVec3(50.0 * (i % gndSide - gndSide / 2), 0.0, 50.0 * (i / gndSide - gndSide / 2)));
    }
}

StepFlight::~StepFlight() = default;

WzAirplane *StepFlight::AddJet(const KxVec3 &position)
{
    return AddAirplane("jetfighter.dat", position);
}

WzAirplane *StepFlight::AddAirplane(const char *fixture, const KxVec3 &position)
{
    WzAirplane jet;
    WzAirplaneProperty type;
    LoadFixtureAirplane(type, fixture);
    jet.SetProperty(type, L".");
    FlyLevel(jet.Prop(), position.y, 150.0);
    // Set after levelling off, which is told only the height, so that x and z are placed too.
    jet.Prop().SetPosition(position);
    WzStderrCapture quiet;
    WzAirplane *added = sim->AddAirplane(jet, KXFALSE, L".", 0);
    air.push_back(added);
    return added;
}

WzGround *StepFlight::AddTank(const KxVec3 &position)
{
    WzGround tank;
    for (const char *line : tankLines) {
        tank.Prop().SendCommand(line);
    }
    tank.Settle(position);
    WzStderrCapture quiet;
    WzGround *added = sim->AddGround(tank, KXFALSE, L".", nullptr, 0);
    gnd.push_back(added);
    return added;
}
