// The ground-attack pilot's aim on a real flight (sim/'s PilotFlight): the lead it gives a
// moving target with the gun, and a heavy bomber's release points along its bomb run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "ai/wzgroundattack.h"
#include "base/tests/kxrecordingoutput.h"
#include "sim/tests/pilotflight_support.h"
#include "sim/wzflightlookup.h"
#include "sim/wzsimulation.h"
#include "world/wzairplane.h"
#include "world/wzground.h"

namespace {

// A tank driving at (8, 0, 3) m/s and a jet with its gun chosen, flying away from it at these
// distances: the aim point is the tank's position moved along its motion by the bullet's
// flight time to the aim point, but never by more than 10 s of it.
TEST(GroundAttackAim, AMovingTargetIsLedByTheGunsFlightTimeUpToTenSeconds)
{
    const struct {
        const char *what;
        double distance;  // m behind the jet
        bool capped;
    } cases[] = {
        {"near", 1200.0, false},
        {"3 km off", 3000.0, false},
        {"30 km off", 30000.0, true},
    };
    const KxVec3 tankVelocity(8.0, 0.0, 3.0);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        KxRecordingOutput quiet;
        PilotFlight flight;
        WzGround *tank = flight.PlaceGround("TEST_TANK", KxVec3(0.0, 0.0, 0.0), KxAtt3(), 1);
        WzAirplane *jet =
            PilotFlight::SetFlying(flight.PlaceAirplane("TEST_JET", "AIR_START"), KxVec3(0.0, 1000.0, -c.distance), KxAtt3(M_PI, 0.0, 0.0), 150.0);
        ASSERT_TRUE(tank != nullptr && jet != nullptr);
        ASSERT_LT(0, jet->Prop().GetNumWeapon(WZWEAPON_GUN));
        const double bulletSpeed = jet->Prop().GetBulletSpeed();
        ASSERT_GT(bulletSpeed, 100.0);
        tank->Prop().SetVelocity(tankVelocity);
        WzGroundAttack *pilot = WzGroundAttack::Create();
        ASSERT_EQ(KXOK, jet->SetAutopilot(pilot));
        pilot->SetTarget(tank);
        pilot->weaponKind = WZWEAPON_GUN;
        // Each decision leads by the flight time to the aim point of the one before: a few
        // settle it.
        for (int i = 0; i < 8; ++i) {
            ASSERT_EQ(KXOK, pilot->MakeDecision(*jet, flight.Sim().GetLookup(), 0.025));
        }
        ASSERT_EQ(WZWEAPON_GUN, pilot->weaponKind) << "flying away, no pass begins";
        const KxVec3 lead = pilot->aimPoint - tank->GetPosition();
        const double t = lead * tankVelocity / tankVelocity.GetSquareLength();  // s of the tank's motion
        EXPECT_LT((lead - tankVelocity * t).GetLength(), 1e-6) << "along the tank's motion";
        const double flightTime = (pilot->aimPoint - jet->GetPosition()).GetLength() / bulletSpeed;
        if (c.capped) {
            ASSERT_GT(flightTime, 10.0);
            EXPECT_NEAR(10.0, t, 1e-9);
        } else {
            EXPECT_NEAR(flightTime, t, 1e-3);
            EXPECT_LT(t, 10.0);
        }
    }
}

// A heavy bomber on its bomb run over a standing tank, flown frame by frame. Each frame's
// predicted impact point is the one the pilot keeps for the next (prevBombImpact). A bomb
// falls in the frames where that point's distance to the aim point, under 200 m before the
// frame, crosses a multiple of 60 m: three crossings coming up to the aim and three going
// away from it, and no other bomb.
TEST(GroundAttackAim, AHeavyBomberReleasesEverySixtyMetresOfImpactTravelNearTheAim)
{
    KxRecordingOutput quiet;
    PilotFlight flight;
    ASSERT_EQ(KXOK, flight.AddSampleAirplane("aircraft/b52h.dat"));
    WzGround *tank = flight.PlaceGround("TEST_TANK", KxVec3(0.0, 0.0, 0.0), KxAtt3(), 1);
    WzAirplane *bomber =
        PilotFlight::SetFlying(flight.PlaceAirplane("B-52H_STRATOFORTRESS", "AIR_START"), KxVec3(0.0, 1500.0, -12000.0), KxAtt3(0.0, 0.0, 0.0), 150.0);
    ASSERT_TRUE(tank != nullptr && bomber != nullptr);
    WzAirplaneProperty &prop = bomber->Prop();
    prop.SetNumWeapon(WZWEAPON_B500, 14);
    ASSERT_EQ(14, prop.GetNumWeapon(WZWEAPON_B500));
    WzGroundAttack *pilot = WzGroundAttack::Create();
    ASSERT_EQ(KXOK, bomber->SetAutopilot(pilot));
    pilot->SetTarget(tank);

    struct Frame {
        double distance;  // m from the predicted impact to the aim point
        int bombs;
    };
    std::vector<Frame> run;  // the frames of the bomb run
    bool runEnded = false;
    flight.FlyUntil(
        [&] {
            if (pilot->state == WzGroundAttack::INBOUND_BOMB) {
                run.push_back({(pilot->prevBombImpact - pilot->aimPoint).GetLength(), prop.GetNumWeapon(WZWEAPON_B500)});
            } else if (!run.empty()) {
                runEnded = true;
            }
            return runEnded;
        },
        300.0);
    ASSERT_TRUE(runEnded) << "the run ended within 300 s";
    EXPECT_EQ(WzGroundAttack::GETTINGTHERE, pilot->state) << "a bomb run ends getting there again, never turning away";
    ASSERT_GT(run.size(), 10u);
    EXPECT_GT(run.front().distance, 1000.0) << "the run began far out";
    EXPECT_LT(std::min_element(run.begin(), run.end(), [](const Frame &a, const Frame &b) { return a.distance < b.distance; })->distance, 60.0)
        << "the impact point swept over the aim point";

    std::vector<size_t> crossings, releases;
    for (size_t k = 1; k < run.size(); ++k) {
        const double before = run[k - 1].distance, now = run[k].distance;
        if (before < 200.0 && floor(before / 60.0) != floor(now / 60.0)) {
            crossings.push_back(k);
        }
        for (int n = run[k].bombs; n < run[k - 1].bombs; ++n) {
            releases.push_back(k);
        }
    }
    EXPECT_EQ(6u, crossings.size());
    ASSERT_EQ(crossings.size(), releases.size()) << "one bomb for each crossing";
    for (size_t i = 0; i < releases.size(); ++i) {
        // The button the control step presses is acted on in that frame or the next.
        EXPECT_LE(crossings[i], releases[i]) << "bomb " << i;
        EXPECT_LE(releases[i], crossings[i] + 1) << "bomb " << i;
    }
}

}  // namespace
