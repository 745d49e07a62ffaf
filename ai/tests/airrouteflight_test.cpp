// The YS-11 that AOMORI's scenery places with FLYAIRROUTE flying AOMORI_ROUTE from MISAWA's
// ramp: taxi, take-off, AOMORI_VOR, a landing at NORTHSTRIP, NORTH_NDB, a landing at
// MISAWA with a supply truck's service, within 90 simulated minutes. The flights take the
// flight model's longest good frame and stop as soon as what they check has happened.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/wzairrouteautopilot.h"
#include "base/tests/kxrecordingoutput.h"
#include "sim/tests/pilotflight_support.h"
#include "sim/wzsimulation.h"
#include "world/wzairplane.h"

namespace {

const double routeFrame = 0.1;  // s: the longest frame the route's flights keep their landings with

// What one air-route pilot went through, each state once per visit with the segment it
// headed for then.
struct RouteLog {
    struct Visit {
        int state;
        std::string segment;
    };
    std::vector<Visit> visits;
    void Note(const WzAirRouteAutopilot &pilot)
    {
        if (visits.empty() || visits.back().state != pilot.routeState || visits.back().segment != pilot.CurrentSegmentLabel()) {
            visits.push_back({pilot.routeState, pilot.CurrentSegmentLabel()});
        }
    }
    // The position, from from on, of the first visit of that state at that segment; -1 for
    // none (and for a negative from, a step not found before).
    int Find(int state, const char *segment, int from = 0) const
    {
        for (int i = from; i >= 0 && i < (int)visits.size(); ++i) {
            if (visits[i].state == state && visits[i].segment == segment) {
                return i;
            }
        }
        return -1;
    }
    std::string Text(void) const
    {
        std::string s;
        for (const Visit &v : visits) {
            s += std::to_string(v.state) + "@" + v.segment + " ";
        }
        return s;
    }
};

class AirRouteFlight : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(KXOK, flight.AddSampleAirplane("aircraft/ys11.dat"));
        ASSERT_EQ(KXOK, flight.UseSampleField("AOMORI", KXTRUE));
        for (WzExistence *obj = flight.Sim().FindNextAirplane(nullptr); obj != nullptr; obj = flight.Sim().FindNextAirplane(obj)) {
            WzAirplane *air = static_cast<WzAirplane *>(obj);
            if (air->GetAutopilot() != nullptr && air->GetAutopilot()->Type() == WzAutopilot::TYPE_AIRROUTE) {
                placed = air;
            }
        }
        ASSERT_NE(nullptr, placed) << "the placed YS-11 flies the route";
    }
    static WzAirRouteAutopilot &RoutePilotOf(WzAirplane &air) { return static_cast<WzAirRouteAutopilot &>(*air.GetAutopilot()); }

    KxRecordingOutput quiet;
    PilotFlight flight;
    WzAirplane *placed = nullptr;
};

TEST_F(AirRouteFlight, TheYs11FliesTheRouteRoundToMisawa)
{
    WzAirRouteAutopilot &pilot = RoutePilotOf(*placed);
    EXPECT_STREQ("AOMORI_ROUTE", pilot.airRouteTag.Txt());
    RouteLog log;
    bool servedAtMisawa = false;
    const int landing = WzAirRouteAutopilot::STATE_APPROACH;
    flight.FlyUntil(
        [&] {
            log.Note(pilot);
            servedAtMisawa = servedAtMisawa || (pilot.routeState == WzAirRouteAutopilot::STATE_REFUELING &&
                                                std::string(pilot.CurrentSegmentLabel()) == "MISAWA" && log.Find(landing, "NORTHSTRIP") >= 0);
            return servedAtMisawa || placed->IsAlive() != KXTRUE || pilot.routeState == WzAirRouteAutopilot::STATE_ERROR;
        },
        90.0 * 60.0, routeFrame);
    EXPECT_EQ(KXTRUE, placed->IsAlive()) << log.Text();
    const int taxi = log.Find(WzAirRouteAutopilot::STATE_TAXI_FOR_TAKEOFF, "AOMORI_VOR");
    const int takeOff = log.Find(WzAirRouteAutopilot::STATE_TAKEOFF, "AOMORI_VOR", taxi);
    const int toVor = log.Find(WzAirRouteAutopilot::STATE_EN_ROUTE, "AOMORI_VOR", takeOff);
    const int northStrip = log.Find(landing, "NORTHSTRIP", toVor);
    const int departNorth = log.Find(WzAirRouteAutopilot::STATE_TAXI_FOR_TAKEOFF, "NORTH_NDB", northStrip);
    const int toNdb = log.Find(WzAirRouteAutopilot::STATE_EN_ROUTE, "NORTH_NDB", departNorth);
    const int misawa = log.Find(landing, "MISAWA", toNdb);
    EXPECT_TRUE(taxi >= 0 && takeOff > taxi && toVor > takeOff && northStrip > toVor && departNorth > northStrip && toNdb > departNorth && misawa > toNdb)
        << log.Text();
    EXPECT_TRUE(servedAtMisawa) << log.Text() << placed->GetPosition().Txt() << " " << placed->GetAttitude().h();
}

// Two YS-11 on the route, both starting at MISAWA, never occupy it together once one of
// them has come back to land there, and both keep flying: each takes off twice (MISAWA,
// NORTHSTRIP) and one lands at MISAWA again.
TEST_F(AirRouteFlight, TwoAirplanesNeverOccupyMisawaTogether)
{
    WzAirplane *second = flight.PlaceAirplane("YS-11", "MISAWA_RAMP01");
    ASSERT_NE(nullptr, second);
    WzAirRouteAutopilot *secondPilot = WzAirRouteAutopilot::Create();
    secondPilot->SetAirRouteTag("AOMORI_ROUTE");
    ASSERT_EQ(KXOK, second->SetAutopilot(secondPilot));
    const WzAirRouteAutopilot *pilots[2] = {&RoutePilotOf(*placed), secondPilot};
    const auto atMisawa = [](const WzAirRouteAutopilot &p) { return std::string(p.OccupyingSegmentLabel()) == "MISAWA"; };
    bool together = false, returned = false;
    bool arrived[2] = {false, false};  // landing at MISAWA since its last take-off
    int departures[2] = {0, 0};
    int before[2] = {pilots[0]->routeState, pilots[1]->routeState};
    flight.FlyUntil(
        [&] {
            for (int k = 0; k < 2; ++k) {
                const int state = pilots[k]->routeState;
                if (state == WzAirRouteAutopilot::STATE_APPROACH && std::string(pilots[k]->CurrentSegmentLabel()) == "MISAWA") {
                    arrived[k] = returned = true;
                }
                if (state == WzAirRouteAutopilot::STATE_EN_ROUTE && before[k] == WzAirRouteAutopilot::STATE_TAKEOFF) {
                    ++departures[k];
                    arrived[k] = false;
                }
                before[k] = state;
            }
            together = together || (atMisawa(*pilots[0]) && atMisawa(*pilots[1]) && (arrived[0] || arrived[1]));
            return together || (returned && departures[0] >= 2 && departures[1] >= 2) || placed->IsAlive() != KXTRUE || second->IsAlive() != KXTRUE;
        },
        90.0 * 60.0, routeFrame);
    EXPECT_FALSE(together);
    EXPECT_TRUE(returned) << "one came back to MISAWA";
    EXPECT_EQ(KXTRUE, placed->IsAlive());
    EXPECT_EQ(KXTRUE, second->IsAlive());
    EXPECT_GE(departures[0], 2);
    EXPECT_GE(departures[1], 2);
}

}  // namespace
