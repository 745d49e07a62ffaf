/*
 * Flies an F-18E under the controller at the sample field AOMORI, from the take-off clearance and
 * the list of approaches to a whole ILS approach and a saved flight. In the approach, each
 * one-second step lets the controller speak, reads its messages and then has FlyAssigned move the
 * airplane by the values assigned, so the controller meets the effect of its own instructions in
 * the next step. A fatal failure in SetUp skips the test body.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/tests/kxrecordingoutput.h"
#include "os/tests/ostest_support.h"
#include "sim/tests/pilotflight_support.h"
#include "sim/wzflightairtraffic.h"
#include "sim/wzflightmessages.h"
#include "sim/wzflightlookup.h"
#include "sim/wzflightusercontrol.h"
#include "sim/wzflightterrain.h"
#include "world/wzairplane.h"
#include "world/wzairtrafficcontroller.h"
#include "world/wzground.h"

namespace {

const double atcFlightFeet = 0.304799999536704;

std::string AtcFlightFile(const std::string &path)
{
    // A file that cannot be opened gives an empty string, which the search for the ATC block in
    // the saved text then reports.
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Flights under the controller at the sample field AOMORI.
class AtcAomoriFlight : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(KXOK, flight.UseSampleField("AOMORI"));
        ASSERT_EQ(KXOK, flight.AddSampleAirplane("aircraft/f18e.dat"));
    }
    WzSimulation &Sim(void) { return flight.Sim(); }
    WzAirTrafficController &Atc(void) { return *Sim().GetAirTraffic().FindAirTrafficController(WzAirTrafficController::PrimaryAirTrafficControllerKey); }
    WzGround *Ils(const char *tag) { return static_cast<WzGround *>(Sim().FindGroundByTag(tag)); }
    WzAirplane *Place(const char *startPosition)
    {
        // A failed placement comes back as null for the test to assert on, since gtest's ASSERT
        // macros cannot be used in a function that returns a value.
        WzAirplane *air = flight.PlaceAirplane("F-18E_SUPERHORNET", startPosition);
        if (air != nullptr) {
            air->name = "Viper1";
        }
        return air;
    }
    std::vector<std::string> Shown(void)
    {
        std::vector<std::string> shown;
        for (const std::wstring &w : ShownTimedMessages(Sim())) {
            shown.push_back(std::string(w.begin(), w.end()));
        }
        Sim().GetMessages().ClearTimedMessage();
        return shown;
    }

    // Declared before flight, so it is already recording while flight is built and is destroyed
    // after it.
    KxRecordingOutput quiet;  // the field's loading lines
    PilotFlight flight;
};

TEST_F(AtcAomoriFlight, TheTakeOffClearanceOnRunway10)
{
    WzAirplane *air = Place("MISAWA_RW10");
    ASSERT_NE(nullptr, air);
    WzGround *ils = Ils("ILS_RW28");
    ASSERT_NE(nullptr, ils);
    flight.Fly(PilotFlight::frameTime);  // the terrain under the airplane and the ILS where its station stands
    Shown();
    ASSERT_EQ(KXTRUE, air->AtcRequestIlsApproach(Sim().GetLookup(), &Atc(), ils));
    EXPECT_NEAR(36.0, Sim().GetTerrain().GetBaseElevation(), 1e-9);
    EXPECT_NEAR(0.0, air->GetFieldElevation(), 1e-9);
    Sim().GetAirTraffic().SimProcessAirTrafficController();
    EXPECT_EQ(std::vector<std::string>{"Viper1, Fly runway heading, Climb maintain 1700, Cleared for Take Off."}, Shown());
    // Altitudes count from the base elevation of 36 m, which is added before comparing with feet
    // above sea level. 36 m is about 118 ft; 1500 ft more makes 1618 ft, rounded up to 1700 ft.
    EXPECT_NEAR(1700.0, (air->GetAirTrafficInfo().GetAssignedAltitude() + 36.0) / atcFlightFeet, 1e-6);
    Sim().GetAirTraffic().SimProcessAirTrafficController();
    EXPECT_TRUE(Shown().empty());  // said once
}

// The approach menu offers the field's ILS facilities, the nearer runway end's first, then
// the carrier 25 km out at sea.
TEST_F(AtcAomoriFlight, TheApproachListHoldsTheFieldsIlsNearestFirst)
{
    const struct {
        const char *start, *nearer, *farther;
    } cases[] = {{"MISAWA_RW10", "ILS_RW10", "ILS_RW28"}, {"RW28", "ILS_RW28", "ILS_RW10"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.start);
        WzAirplane *air = Place(c.start);
        ASSERT_NE(nullptr, air);
        flight.Fly(PilotFlight::frameTime);
        KxArray<WzGround *, 64> station;
        KxArray<double, 64> distance;
        // station and distance are filled side by side: the same index means the same facility in
        // both.
        Sim().GetUserControl().MakeSortedIlsList(station, distance, air->GetPosition());
        ASSERT_EQ(3, station.GetN());
        EXPECT_EQ(Ils(c.nearer), station[0]);
        EXPECT_EQ(Ils(c.farther), station[1]);
        EXPECT_EQ(Ils("MAIN_CARRIER"), station[2]);
        EXPECT_LT(distance[0], 500.0);
        EXPECT_LT(distance[0], distance[1]);
        EXPECT_LT(distance[1], distance[2]);
    }
}

// The test's own pilot: it turns toward the assigned heading at the rate of a 20-degree
// bank, climbs or descends toward the assigned altitude at up to 2000 ft a minute and flies
// the assigned speed, moving the airplane in steps of dt seconds.
void FlyAssigned(WzSimulation &sim, WzAirplane &air, double dt)
{
    const WzAirTrafficInfo &info = air.GetAirTrafficInfo();
    KxVec3 pos = air.GetPosition();
    KxAtt3 att = air.GetAttitude();
    double speed = air.Prop().GetVelocity();
    // A speed of zero means that none is assigned yet, and the airplane keeps its own. The speed
    // has to be above zero, as the turn rate divides by it.
    if (info.GetAssignedAirSpeed() > 0.0) {
        speed = info.GetAssignedAirSpeed();
    }
    const double wanted = sim.GetTerrain().MagneticHeadingToInternalHeading(info.GetAssignedHeading());
    // remainder brings the difference into -180 to 180 degrees, so the turn goes the short way:
    // from 10 to 350 degrees it is -20 and not 340.
    const double turn = remainder(wanted - att.h(), 2.0 * M_PI);
    // A level turn has the rate g * tan(bank) / speed. At 150 m/s that is 3.57 / 150, about 0.024
    // rad or 1.4 degrees a second.
    const double rate = 9.807 * tan(20.0 * M_PI / 180.0) / speed * dt;
    att = KxAtt3(att.h() + std::max(-rate, std::min(rate, turn)), 0.0, 0.0);
    const double climb = 2000.0 * atcFlightFeet / 60.0 * dt;
    const double dy = std::max(-climb, std::min(climb, info.GetAssignedAltitude() - pos.y));
    // The attitude has neither pitch nor bank, so this moves the airplane level and the height
    // changes by dy alone.
    pos += att.GetForwardVector() * (speed * dt);
    pos.y += dy;
    PilotFlight::SetFlying(&air, pos, att, speed);
}

TEST_F(AtcAomoriFlight, AnIlsApproachFromTheNorthIsFlownToTheClearance)
{
    WzAirplane *air = Place("NORTH10000_01");
    ASSERT_NE(nullptr, air);
    WzGround *ils = Ils("ILS_RW28");
    ASSERT_NE(nullptr, ils);
    flight.Fly(PilotFlight::frameTime);
    ASSERT_EQ(KXTRUE, air->AtcRequestIlsApproach(Sim().GetLookup(), &Atc(), ils));
    const WzAirTrafficInfo &info = air->GetAirTrafficInfo();
    ASSERT_EQ(5, info.GetFixes().GetN());

    const double dt = 1.0;
    int lastFix = 0;
    double lowest = 1e9;
    bool cleared = false;
    for (double t = 0.0; t < 1200.0 && !cleared; t += dt) {
        Atc().Process(Sim().GetLookup(), t);
        for (const std::string &line : Shown()) {
            cleared = cleared || line == "Cleared for ILS ILS_RW28 approach.";
        }
        // The next fix may stay or advance by one in a step; going back or skipping a fix fails
        // here.
        EXPECT_GE(info.GetNextFixIndex(), lastFix);
        EXPECT_LE(info.GetNextFixIndex(), lastFix + 1);
        lastFix = info.GetNextFixIndex();
        const KxVec3 &next = info.GetFixes()[lastFix].GetPosition();
        const double terrain = WzAirTrafficInfo::GetMaxElevationOfLeg(Sim().GetLookup(), air->GetPosition(), next, 500.0);
        // Keeps the smallest height over the highest terrain on the way to the next fix. It must
        // not fall below 1000 ft, with 1 m of tolerance.
        lowest = std::min(lowest, air->GetPosition().y - terrain);
        FlyAssigned(Sim(), *air, dt);
    }
    EXPECT_TRUE(cleared);
    EXPECT_GE(lastFix, 3);  // the downwind, base and dogleg entries passed
    EXPECT_EQ(WzAirTrafficInfo::STAGE_CLEARED, info.GetStage());
    EXPECT_GE(lowest, 1000.0 * atcFlightFeet - 1.0);
}

TEST_F(AtcAomoriFlight, AFlightSavedUnderControlLoadsAndSavesTheSame)
{
    WzAirplane *air = Place("NORTH10000_01");
    ASSERT_NE(nullptr, air);
    flight.Fly(PilotFlight::frameTime);
    ASSERT_EQ(KXTRUE, air->AtcRequestIlsApproach(Sim().GetLookup(), &Atc(), Ils("ILS_RW28")));
    KxTestDir dir;
    const std::string first = dir.Join("first.krv"), second = dir.Join("second.krv");
    const std::wstring firstW(first.begin(), first.end()), secondW(second.begin(), second.end());
    ASSERT_EQ(KXOK, flight.World().Save(firstW.c_str(), wzFileCommandPrecision, 0.0));
    const std::string saved = AtcFlightFile(first);
    EXPECT_NE(std::string::npos, saved.find("USERNAME \"Viper1\"\nBEGINATC\nDEFATC\nFIX DONWINDENTRY ")) << saved;

    ASSERT_EQ(KXOK, flight.World().Load(firstW.c_str()));
    // The simulation and the airplane are fetched anew after Load; air and the references from
    // before it are not used again.
    WzSimulation &loaded = *flight.World().GetSimulation();
    WzAirplane *again = loaded.FindAirplaneByName("Viper1");
    ASSERT_NE(nullptr, again);
    const WzAirTrafficInfo &info = again->GetAirTrafficInfo();
    EXPECT_EQ(loaded.GetAirTraffic().FindAirTrafficController(WzAirTrafficController::PrimaryAirTrafficControllerKey),
              info.GetAirTrafficController(loaded.GetLookup()));
    EXPECT_EQ(WzApproach::APP_ILS, info.GetApproach().appType);
    EXPECT_EQ(loaded.FindGroundByTag("ILS_RW28"), (WzExistence *)info.GetApproach().GetFacility(loaded.GetLookup()));
    EXPECT_EQ(5, info.GetFixes().GetN());
    ASSERT_EQ(KXOK, flight.World().Save(secondW.c_str(), wzFileCommandPrecision, 0.0));
    // The text must be equal to the last character, so values written with this precision have to
    // read back and print the same.
    EXPECT_EQ(saved, AtcFlightFile(second));
}

}  // namespace
