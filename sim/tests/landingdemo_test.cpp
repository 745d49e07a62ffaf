// The set-ups of the landing demonstrations over the sample field AOMORI (runtime/): its two
// runway ILS are marked primary, its carrier MAIN_CARRIER is marked for the carrier landing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ai/wzlandingautopilot.h"
#include "app/wzconsole.h"
#include "base/tests/kxrecordingoutput.h"
#include "sim/tests/pilotflight_support.h"
#include "sim/wzflightlookup.h"
#include "vehicle/wzaircraftcarrierproperty.h"
#include "vehicle/wzils.h"
#include "world/wzground.h"

namespace {

class LandingDemoSetUp : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(KXOK, flight.UseSampleField("AOMORI"));
        ASSERT_EQ(KXOK, flight.AddSampleAirplane("aircraft/f18e.dat"));
        air = flight.PlaceAirplane("F-18E_SUPERHORNET", "MISAWA_RAMP01");
        ASSERT_NE(nullptr, air);
        wzConsole.Clear();
    }
    void TearDown() override { wzConsole.Clear(); }
    const WzLandingAutopilot *Pilot(void) const { return dynamic_cast<const WzLandingAutopilot *>(air->GetAutopilot()); }
    // The first console line.
    std::wstring ConsoleLine(void) const { return wzConsole.GetNumLine() > 0 ? wzConsole.GetLine(0) : L""; }

    KxRecordingOutput quiet;  // the field's loading lines, the pilot's lines
    PilotFlight flight;
    WzAirplane *air = nullptr;
};

// On one of the two patterns of a runway ILS, at the pattern's height and speed, gear up and
// 15 % fuel, under a landing pilot set up for that ILS.
TEST_F(LandingDemoSetUp, TheLandingDemonstrationStartsOnAPatternOfAPrimaryIls)
{
    ASSERT_EQ(KXOK, flight.World().SettleAirplaneForLandingDemo(air, 1800.0, M_PI / 2.0));
    EXPECT_EQ(L"2 ils candidates.", ConsoleLine());
    const WzLandingAutopilot *pilot = Pilot();
    ASSERT_NE(nullptr, pilot);
    EXPECT_EQ(1, air->GetNumAutopilot());
    EXPECT_EQ(WzLandingAutopilot::APPROACH_ILS, pilot->approachKind);
    const WzGround *ils = pilot->GetIlsTarget(flight.Sim().GetLookup());
    ASSERT_NE(nullptr, ils);
    EXPECT_TRUE(std::string(ils->GetName()) == "ILS_RW10" || std::string(ils->GetName()) == "ILS_RW28") << ils->GetName();

    // The start is one of the two the pilot lays for that ILS.
    double speed = 0.0;
    KxVec3 position[2];
    KxAtt3 attitude[2];
    KxArray<KxVec3, 16> path[2];
    ASSERT_EQ(KXOK, pilot->GetApproachPath(speed, position, attitude, path, *ils));
    const KxVec3 &p = air->GetPosition();
    const int side = (p - position[0]).GetLength() < 1e-6 ? 0 : 1;
    EXPECT_LT((p - position[side]).GetLength(), 1e-6);
    EXPECT_NEAR(pilot->touchDownPoint.y + pilot->patternHeight, p.y, 1e-6);
    EXPECT_EQ(7, (int)path[side].GetN());
    EXPECT_NEAR(pilot->patternSpeed, air->Prop().GetVelocity(), 1e-6);
    EXPECT_NEAR(0.15 * air->Prop().GetMaxFuelLoad(), air->Prop().GetFuelLeft(), 1.0);
    EXPECT_EQ(0.0, air->Prop().GetLandingGear());
}

// A runway long enough is needed without primary ILS: none is 10 km long.
TEST_F(LandingDemoSetUp, WithoutACandidateTheDemonstrationFails)
{
    for (WzGround *gnd = flight.Sim().FindNextGround(nullptr); gnd != nullptr; gnd = flight.Sim().FindNextGround(gnd)) {
        gnd->gndFlag &= ~(unsigned int)(WzGround::GNDFLAG_PRIMARYILS | WzGround::GNDFLAG_CARRIERLANDINGDEMO);
    }
    EXPECT_EQ(KXERR, flight.World().SettleAirplaneForLandingDemo(air, 10000.0, M_PI / 2.0));
    EXPECT_EQ(L"0 ils candidates.", ConsoleLine());
    EXPECT_EQ(nullptr, air->GetAutopilot());
    wzConsole.Clear();
    ASSERT_EQ(KXOK, flight.World().SettleAirplaneForLandingDemo(air, 1800.0, M_PI / 2.0)) << "the runway ILS are long enough";
    EXPECT_EQ(L"2 ils candidates.", ConsoleLine());
}

// The carrier landing: three pattern heights out on the carrier's centre line, at that
// height, flying toward it at the pattern speed of 1.1 times the landing speed, on a 5 deg
// glide path without a flare.
TEST_F(LandingDemoSetUp, TheCarrierDemonstrationStartsOnTheCarriersCentreLine)
{
    ASSERT_EQ(KXOK, flight.World().SettleAirplaneForCarrierLandingDemo(air));
    EXPECT_EQ(L"1 ils candidates.", ConsoleLine());
    const WzLandingAutopilot *pilot = Pilot();
    ASSERT_NE(nullptr, pilot);
    const WzGround *carrier = pilot->GetIlsTarget(flight.Sim().GetLookup());
    ASSERT_NE(nullptr, carrier);
    EXPECT_STREQ("MAIN_CARRIER", carrier->GetName());
    EXPECT_NEAR(1.1, pilot->landingSpeedFactor, 1e-12);
    EXPECT_NEAR(5.0 * M_PI / 180.0, pilot->glideSlope, 1e-12);
    EXPECT_EQ(0.1, pilot->flareHeight);
    KxVec3 t;
    KxAtt3 a;
    carrier->Prop().GetAircraftCarrierProperty()->GetILS()->GetLandingPositionAndAttitude(t, a);
    a.SetP(0.0);
    KxVec3 rel;
    a.MulInverse(rel, air->GetPosition() - t);
    const double h = air->GetPosition().y;
    EXPECT_NEAR(0.0, rel.x, 1e-6);
    EXPECT_NEAR(3.0 * h, KxVec3(rel.x, 0.0, rel.z).GetLength(), 1.0);
    EXPECT_GT(rel.z, 0.0) << "out along the approach";
    EXPECT_NEAR(pilot->patternSpeed, air->Prop().GetVelocity(), 1e-6);
}

}  // namespace
