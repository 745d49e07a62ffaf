#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "base/tests/kxrecordingoutput.h"
#include "scenery/kxscenery.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzflightviews.h"
#include "sim/wzflightusercontrol.h"
#include "sim/wzflightenvironment.h"
#include "sim/wzflightterrain.h"

// Where the eye of a view goes, for the user's airplane or ground vehicle and the modes they
// share, and the ghost view. The flight: the user's jet A at (0, 1000, 0) facing +z.

namespace {

using View = WzFlightViews::ActualViewMode;
using Mode = WzFlightViews::WZVIEWMODE;

class ViewpointTest : public ::testing::Test {
public:
    void SetUp() override { NewFlight(); }
    void NewFlight(void)
    {
        sim = fixture.MakeSimulation();
        a = fixture.AddAirplane(*sim, "TEST_JET", KxVec3(0.0, 1000.0, 0.0));
        ASSERT_NE(nullptr, a);
        sim->SetPlayerAirplane(a, KXFALSE);
    }
    WzAirplane *Jet(const KxVec3 &pos) { return fixture.AddAirplane(*sim, "TEST_JET", pos); }
    WzGround *Tank(const KxVec3 &pos) { return fixture.AddGround(*sim, "TEST_TANK", pos); }

    SimulationFixture fixture;
    std::unique_ptr<WzSimulation> sim;
    WzAirplane *a = nullptr;  // the user's
};

void ExpectNear(const KxVec3 &expected, const KxVec3 &actual, double tol = 1e-6)
{
    EXPECT_NEAR(expected.x, actual.x, tol);
    EXPECT_NEAR(expected.y, actual.y, tol);
    EXPECT_NEAR(expected.z, actual.z, tol);
}

// Each row: what the flight is set to, the requested mode, the mode shown, and what the
// view must hold then (the eye, its look, magnification, distance).
struct ViewpointCase {
    const char *name;
    std::function<void(ViewpointTest &)> setUp;
    Mode requested, shown;
    std::function<void(ViewpointTest &, const View &)> check;
};

TEST_F(ViewpointTest, EyeOfEachModeAndItsFallbacks)
{
    const double r = a->GetApproximatedCollideRadius();
    const KxVec3 cockpit(0.0, 1000.9, 4.2);
    const double relPitch = -20.0 * M_PI / 180.0;
    const KxVec3 relForward(0.0, sin(relPitch), cos(relPitch));
    ASSERT_GT(r, 1.0);

    const ViewpointCase cases[] = {
        {"cockpit, turned by the head", [](ViewpointTest &t) { t.sim->GetUserInput().viewHeading = 0.5; }, Mode::WZCOCKPITVIEW, Mode::WZCOCKPITVIEW,
         [&](ViewpointTest &, const View &v) {
             ExpectNear(cockpit, v.viewPoint);
             EXPECT_NEAR(0.5, v.viewAttitude.h(), 1e-12);
             EXPECT_NEAR(0.5, v.headTurnHeading, 1e-12);
         }},
        {"cockpit of an overrun airplane: from the top", [](ViewpointTest &t) { t.a->Prop().Overrun(); }, Mode::WZCOCKPITVIEW, Mode::WZFROMTOPOFPLAYERPLANE,
         [](ViewpointTest &, const View &v) {
             ExpectNear(KxVec3(0.0, 1030.0, -10.0), v.viewPoint);
             EXPECT_NEAR(-0.4 * M_PI, v.viewAttitude.p(), 1e-12);
         }},
        {"cockpit of an airplane spinning down: five sixths from the automatic position",
         [](ViewpointTest &t) {
             t.a->Prop().SetFlightState(WZDEADSPIN, WZDIEDOF_NULL);
             t.sim->GetViews().SetAutoViewPosition(KxVec3(600.0, 1000.0, 0.0));
         },
         Mode::WZCOCKPITVIEW, Mode::WZFIXEDPOINTPLAYERPLANE, [](ViewpointTest &, const View &v) { ExpectNear(KxVec3(100.0, 1000.0, 0.0), v.viewPoint); }},
        {"cockpit of a dead airplane: still the cockpit", [](ViewpointTest &t) { t.a->Prop().SetFlightState(WZDEAD, WZDIEDOF_NULL); }, Mode::WZCOCKPITVIEW,
         Mode::WZCOCKPITVIEW, [&](ViewpointTest &, const View &v) { ExpectNear(cockpit, v.viewPoint); }},
        {"bombing view: 60 degrees down, no head turn", [](ViewpointTest &t) { t.sim->GetUserInput().viewHeading = 0.5; }, Mode::WZBOMBINGVIEW,
         Mode::WZBOMBINGVIEW,
         [&](ViewpointTest &, const View &v) {
             ExpectNear(cockpit, v.viewPoint);
             EXPECT_NEAR(-M_PI / 3.0, v.viewAttitude.p(), 1e-9);
             EXPECT_NEAR(0.0, v.viewAttitude.h(), 1e-9);
         }},
        {"another airplane that is the user's own: the cockpit", [](ViewpointTest &t) { t.sim->GetViews().SetViewTargetAirplane(t.a); },
         Mode::WZANOTHERAIRPLANE, Mode::WZCOCKPITVIEW, [&](ViewpointTest &, const View &v) { ExpectNear(cockpit, v.viewPoint); }},
        {"another airplane: past it toward the user's", [](ViewpointTest &t) { t.sim->GetViews().SetViewTargetAirplane(t.Jet(KxVec3(100.0, 1000.0, 0.0))); },
         Mode::WZANOTHERAIRPLANE, Mode::WZANOTHERAIRPLANE,
         [&](ViewpointTest &, const View &v) {
             EXPECT_NEAR(r * sqrt(1.0 + 0.36 + 9.0), v.viewTargetDistance, 1e-9);
             EXPECT_NEAR(1000.0 + 0.6 * r, v.viewPoint.y, 1e-9);
             const KxVec3 f = v.viewAttitude.GetForwardVector();
             EXPECT_NEAR(-1.0, f.x, 1e-9);  // looking from the target along toward the user
         }},
        {"air to air without a second airplane: the previous eye stays",
         [](ViewpointTest &t) {
             t.sim->GetViews().SetViewTargetAirplane(t.Jet(KxVec3(100.0, 1000.0, 0.0)));
             t.sim->GetViews().GetMainWindowActualViewMode().viewPoint.Set(1.0, 2.0, 3.0);
         },
         Mode::WZAIRTOAIRVIEW, Mode::WZAIRTOAIRVIEW, [](ViewpointTest &, const View &v) { ExpectNear(KxVec3(1.0, 2.0, 3.0), v.viewPoint); }},
        {"carrier view from an object without a carrier part: the default bridge",
         [](ViewpointTest &t) {
             t.sim->GetViews().SetViewTargetAirplane(t.a);
             t.sim->GetViews().SetViewReferenceObject(t.Tank(KxVec3(500.0, 0.0, 0.0)));
         },
         Mode::WZCARRIERVIEW, Mode::WZCARRIERVIEW,
         [](ViewpointTest &, const View &v) {
             ExpectNear(KxVec3(525.0, 52.0, -28.0), v.viewPoint);
             EXPECT_EQ(2.0, v.magnification);
         }},
        {"player to a ground object straight below: from above looking down",
         [](ViewpointTest &t) { t.sim->GetViews().SetViewReferenceObject(t.Tank(KxVec3(0.0, 0.0, 0.0))); }, Mode::WZPLAYERTOGNDVIEW, Mode::WZPLAYERTOGNDVIEW,
         [&](ViewpointTest &, const View &v) {
             const double k = 2.0 * r;
             ExpectNear(KxVec3(0.0, 1000.0 + 1.5 * k, 0.0), v.viewPoint);
             EXPECT_NEAR(-M_PI / 2.0, v.viewAttitude.p(), 1e-9);
             EXPECT_NEAR(k, v.viewTargetDistance, 1e-9);
         }},
        {"player to a ground object straight above: the eye at the airplane",
         [](ViewpointTest &t) { t.sim->GetViews().SetViewReferenceObject(t.Tank(KxVec3(0.0, 2000.0, 0.0))); }, Mode::WZPLAYERTOGNDVIEW, Mode::WZPLAYERTOGNDVIEW,
         [](ViewpointTest &, const View &v) { ExpectNear(KxVec3(0.0, 1000.0, 0.0), v.viewPoint); }},
        {"own weapon with none in flight: the locked-target view", [](ViewpointTest &t) { ASSERT_EQ(KXTRUE, t.a->Prop().SetWeaponOfChoice(WZWEAPON_GUN)); },
         Mode::WZMYWEAPONVIEW_OLD, Mode::WZLOCKEDTARGETVIEW,
         [&](ViewpointTest &, const View &v) {
             ExpectNear(KxVec3(0.0, 1000.0, r), v.viewPoint);
             EXPECT_EQ(40.0, v.magnification);
         }},
        {"own weapon with none in flight, third views forbidden: the cockpit",
         [](ViewpointTest &t) { t.sim->GetFlightEnvironment().SetDisableThirdAirplaneView(KXTRUE); }, Mode::WZMYWEAPONVIEW_NEW, Mode::WZCOCKPITVIEW,
         [&](ViewpointTest &, const View &v) { ExpectNear(cockpit, v.viewPoint); }},
        {"locked target with a gun and no aim: one radius ahead, magnified 40 times",
         [](ViewpointTest &t) { ASSERT_EQ(KXTRUE, t.a->Prop().SetWeaponOfChoice(WZWEAPON_GUN)); }, Mode::WZLOCKEDTARGETVIEW, Mode::WZLOCKEDTARGETVIEW,
         [&](ViewpointTest &, const View &v) {
             ExpectNear(KxVec3(0.0, 1000.0, r), v.viewPoint);
             EXPECT_EQ(40.0, v.magnification);
             EXPECT_NEAR(r, v.viewTargetDistance, 1e-12);
         }},
        {"locked target with a gun and an aim: one radius toward the aim point below the nose",
         [](ViewpointTest &t) {
             ASSERT_EQ(KXTRUE, t.a->Prop().SetWeaponOfChoice(WZWEAPON_GUN));
             t.Jet(KxVec3(30.0, 1000.0, 400.0));
         },
         Mode::WZLOCKEDTARGETVIEW, Mode::WZLOCKEDTARGETVIEW,
         [&](ViewpointTest &t, const View &v) {
             WzAirplane *target = nullptr;
             KxVec3 aim;
             ASSERT_EQ(KXTRUE, t.sim->GetUserControl().SimCalculateGunAim(target, aim));
             KxVec3 d = aim - t.a->GetPosition();
             ASSERT_EQ(KXOK, d.Normalize());
             EXPECT_LT(d.y, -1e-4);  // below straight ahead: where the rounds will have dropped to
             ExpectNear(t.a->GetPosition() + d * r, v.viewPoint);
             ExpectNear(d, v.viewAttitude.GetForwardVector(), 1e-9);
             EXPECT_EQ(40.0, v.magnification);
             EXPECT_NEAR(r, v.viewTargetDistance, 1e-12);
         }},
        {"locked target with a gun and a target faster than the rounds: one radius ahead",
         [](ViewpointTest &t) {
             ASSERT_EQ(KXTRUE, t.a->Prop().SetWeaponOfChoice(WZWEAPON_GUN));
             t.Jet(KxVec3(30.0, 1000.0, 400.0))->Prop().SetVelocity(KxVec3(0.0, 0.0, t.a->Prop().GetBulletSpeed() + 1.0));
         },
         Mode::WZLOCKEDTARGETVIEW, Mode::WZLOCKEDTARGETVIEW, [&](ViewpointTest &, const View &v) { ExpectNear(KxVec3(0.0, 1000.0, r), v.viewPoint); }},
        {"vertical orbit: shown as mode 13 with the bank held at 0",
         [](ViewpointTest &t) {
             t.sim->GetViews().SetViewTargetAirplane(t.a);
             t.sim->GetViews().SetRelViewAttitude(KxAtt3(0.2, -0.3, 0.4));
         },
         Mode::WZVERTICALORBITINGVIEW, Mode::WZOUTSIDEPLAYER2, [](ViewpointTest &, const View &v) { EXPECT_EQ(0.0, v.viewAttitude.b()); }},
        {"45 degrees right from a dead airplane: reported as the cockpit", [](ViewpointTest &t) { t.a->Prop().SetFlightState(WZDEAD, WZDIEDOF_NULL); },
         Mode::WZ45DEGREERIGHTVIEW, Mode::WZCOCKPITVIEW,
         [&](ViewpointTest &, const View &v) {
             ExpectNear(cockpit, v.viewPoint);
             EXPECT_NEAR(-M_PI / 4.0, v.viewAttitude.h(), 1e-12);
         }},
        {"45 degrees right from an airplane spinning down: the cockpit's fallback",
         [](ViewpointTest &t) {
             t.a->Prop().SetFlightState(WZDEADSPIN, WZDIEDOF_NULL);
             t.sim->GetViews().SetAutoViewPosition(KxVec3(600.0, 1000.0, 0.0));
         },
         Mode::WZ45DEGREERIGHTVIEW, Mode::WZFIXEDPOINTPLAYERPLANE, [](ViewpointTest &, const View &v) { ExpectNear(KxVec3(100.0, 1000.0, 0.0), v.viewPoint); }},
        {"an additional viewpoint beyond the airplane's: the cockpit",
         [](ViewpointTest &t) { t.sim->GetViews().SetMainWindowViewMode(Mode::WZADDITIONALAIRPLANEVIEW, 5); }, Mode::WZADDITIONALAIRPLANEVIEW,
         Mode::WZCOCKPITVIEW, [&](ViewpointTest &, const View &v) { ExpectNear(cockpit, v.viewPoint); }},
        {"an additional viewpoint of the outside kind: reported as mode 13",
         [](ViewpointTest &t) { t.sim->GetViews().SetMainWindowViewMode(Mode::WZADDITIONALAIRPLANEVIEW, 0); }, Mode::WZADDITIONALAIRPLANEVIEW,
         Mode::WZOUTSIDEPLAYER2,
         [](ViewpointTest &, const View &v) {
             ExpectNear(KxVec3(0.0, 1003.0, -12.0), v.viewPoint);
             EXPECT_NEAR(-10.0 * M_PI / 180.0, v.viewAttitude.p(), 1e-9);
         }},
        {"an additional viewpoint of the cabin kind: mode 37",
         [](ViewpointTest &t) {
             ASSERT_EQ(KXOK, t.a->Prop().SendCommand("EXCAMERA \"Cabin\" 0m 1m -3m 0deg 0deg 0deg CABIN"));
             t.sim->GetViews().SetMainWindowViewMode(Mode::WZADDITIONALAIRPLANEVIEW, 1);
         },
         Mode::WZADDITIONALAIRPLANEVIEW, Mode::WZADDITIONALAIRPLANEVIEW_CABIN,
         [](ViewpointTest &, const View &v) { ExpectNear(KxVec3(0.0, 1001.0, -3.0), v.viewPoint); }},
        {"chase view with the camera delay and no record: the present attitude",
         [](ViewpointTest &t) {
             t.sim->GetConfig().useDelayedCamera = KXTRUE;
             t.sim->GetViews().SetViewTargetAirplane(t.a);
         },
         Mode::WZOUTSIDEPLAYER3, Mode::WZOUTSIDEPLAYER3,
         [&](ViewpointTest &, const View &v) {
             ExpectNear(KxVec3(0.0, 1000.0, 0.0) - relForward * (2.0 * r), v.viewPoint);
             EXPECT_NEAR(2.0 * r, v.viewTargetDistance, 1e-9);
         }},
        {"outside view 2 follows the view target, not the user's airplane",
         [](ViewpointTest &t) { t.sim->GetViews().SetViewTargetAirplane(t.Jet(KxVec3(100.0, 1000.0, 0.0))); }, Mode::WZOUTSIDEPLAYER2, Mode::WZOUTSIDEPLAYER2,
         [&](ViewpointTest &, const View &v) { ExpectNear(KxVec3(100.0, 1000.0, 0.0) - relForward * (2.0 * r), v.viewPoint); }},
        {"tower view: from the tower, magnified 8 times", [](ViewpointTest &t) { t.sim->GetViews().SetViewTargetAirplane(t.a); }, Mode::WZTOWERVIEW,
         Mode::WZTOWERVIEW,
         [](ViewpointTest &, const View &v) {
             ExpectNear(KxVec3(0.0, 0.0, 0.0), v.viewPoint);
             EXPECT_EQ(8.0, v.magnification);
             EXPECT_NEAR(M_PI / 2.0, v.viewAttitude.p(), 1e-9);
         }},
        {"test views keep the previous eye", [](ViewpointTest &t) { t.sim->GetViews().GetMainWindowActualViewMode().viewPoint.Set(7.0, 8.0, 9.0); },
         Mode::WZTELESCOPEVIEW, Mode::WZTELESCOPEVIEW, [](ViewpointTest &, const View &v) { ExpectNear(KxVec3(7.0, 8.0, 9.0), v.viewPoint); }},
    };
    for (const ViewpointCase &c : cases) {
        SCOPED_TRACE(c.name);
        NewFlight();
        c.setUp(*this);
        View &view = sim->GetViews().GetMainWindowActualViewMode();
        sim->GetViews().SimDecideViewpoint(view, c.requested);
        EXPECT_EQ(c.shown, view.viewMode);
        c.check(*this, view);
    }
}

// The user in a ground vehicle: airplane-only modes give its cockpit; the shared outside
// view follows the vehicle whatever the view target is.
TEST_F(ViewpointTest, GroundVehicleViews)
{
    sim = fixture.MakeSimulation();
    WzAirplane *other = Jet(KxVec3(100.0, 1000.0, 0.0));
    WzGround *tank = Tank(KxVec3(0.0, 0.0, 50.0));
    ASSERT_TRUE(other != nullptr && tank != nullptr);
    sim->SetPlayerGround(tank, KXFALSE);
    sim->GetViews().SetViewTargetAirplane(other);
    KxVec3 eye;
    tank->GetMatrix().Mul(eye, tank->Prop().GetUserViewPoint(), 1.0);

    for (Mode mode : {Mode::WZOUTSIDEPLAYERPLANE, Mode::WZANOTHERAIRPLANE, Mode::WZCOCKPITVIEW}) {
        SCOPED_TRACE(WzFlightViews::ViewmodeToStr(mode));
        View view;
        sim->GetViews().SimDecideViewpoint(view, mode);
        EXPECT_EQ(Mode::WZCOCKPITVIEW, view.viewMode);
        ExpectNear(eye, view.viewPoint);
    }
    View outside;
    sim->GetViews().SimDecideViewpoint(outside, Mode::WZOUTSIDEPLAYER2);
    EXPECT_EQ(Mode::WZOUTSIDEPLAYER2, outside.viewMode);
    const double k = 2.0 * tank->GetApproximatedCollideRadius();
    EXPECT_NEAR(k, outside.viewTargetDistance, 1e-9);
    EXPECT_NEAR((outside.viewPoint - tank->GetPosition()).GetLength(), k, 1e-6);
}

TEST_F(ViewpointTest, WithNothingBoardedAndThirdViewsForbiddenTheDefaultEye)
{
    sim = fixture.MakeSimulation();
    ASSERT_NE(nullptr, Jet(KxVec3(100.0, 1000.0, 0.0)));
    sim->GetFlightEnvironment().SetDisableThirdAirplaneView(KXTRUE);
    View view;
    view.viewAttitude.Set(1.0, 1.0, 1.0);
    sim->GetViews().SimDecideViewpoint(view, Mode::WZOUTSIDEPLAYER2);
    ExpectNear(KxVec3(0.0, 10.0, 0.0), view.viewPoint);
    EXPECT_EQ(0.0, view.viewAttitude.h());
    EXPECT_EQ(0.0, view.viewAttitude.p());
    EXPECT_EQ(0.0, view.viewAttitude.b());

    // Allowed again: the first airplane's cockpit.
    sim->GetFlightEnvironment().SetDisableThirdAirplaneView(KXFALSE);
    sim->GetViews().SimDecideViewpoint(view, Mode::WZ90DEGREELEFTVIEW);
    EXPECT_EQ(Mode::WZCOCKPITVIEW, view.viewMode);
    ExpectNear(KxVec3(100.0, 1000.9, 4.2), view.viewPoint);
    EXPECT_NEAR(M_PI / 2.0, view.viewAttitude.h(), 1e-12);
}

// The ghost view keeps its eye in the view decision and moves only in the control calls.
TEST_F(ViewpointTest, GhostViewFliesWithTheControlsAndKeepsAboveTheGround)
{
    View &view = sim->GetViews().GetMainWindowActualViewMode();
    view.viewPoint.Set(0.0, 500.0, 0.0);
    sim->GetViews().SimDecideViewpoint(view, Mode::WZGHOSTVIEW);
    ExpectNear(KxVec3(0.0, 500.0, 0.0), view.viewPoint);

    WzFlightControl &ctl = sim->GetUserInput();
    ctl.ctlElevator = 1.0;
    ctl.ctlAileron = 0.5;
    view.viewAttitude.Set(0.0, 0.0, 0.4);
    sim->GetViews().SimProcessGhostView(0.5);
    EXPECT_NEAR(M_PI / 4.0, view.viewAttitude.p(), 1e-12);  // 90 degrees a second
    EXPECT_NEAR(M_PI / 4.0, view.viewAttitude.h(), 1e-12);  // 180 degrees a second at full deflection
    EXPECT_NEAR(0.2, view.viewAttitude.b(), 1e-12);
    sim->GetViews().SimProcessGhostView(1.0);
    EXPECT_NEAR(1.2566370614359172, view.viewAttitude.p(), 1e-12);  // held at 72 degrees

    // Both buttons held: forward, 120 m/s more each second up to 280 m/s.
    ctl.ctlElevator = ctl.ctlAileron = 0.0;
    view.viewAttitude.Set(0.0, 0.0, 0.0);
    view.viewPoint.Set(0.0, 500.0, 0.0);
    ctl.buttonHeld[WzFlightControl::BUTTON_FIREWEAPON] = KXTRUE;
    ctl.buttonHeld[WzFlightControl::BUTTON_SELECTWEAPON] = KXTRUE;
    sim->GetViews().SimProcessGhostView(1.0);
    EXPECT_NEAR(120.0, sim->GetViews().GetGhostViewSpeed(), 1e-12);
    ExpectNear(KxVec3(0.0, 500.0, 120.0), view.viewPoint);
    sim->GetViews().SimProcessGhostView(2.0);
    EXPECT_NEAR(280.0, sim->GetViews().GetGhostViewSpeed(), 1e-12);
    ctl.buttonHeld[WzFlightControl::BUTTON_FIREWEAPON] = KXFALSE;
    sim->GetViews().SimProcessGhostView(1.0);
    EXPECT_NEAR(160.0, sim->GetViews().GetGhostViewSpeed(), 1e-12);  // toward -280

    // The floor: 10 m above the sea, 10 m above ground at 500 m (the fixture's flat field raised).
    std::string high = FlatFieldText("");
    for (size_t at = high.find("BLO 0\n"); at != std::string::npos; at = high.find("BLO 0\n")) {
        high.replace(at, 6, "BLO 500\n");
    }
    KxScenery highScenery;
    ASSERT_EQ(KXOK, fixture.LoadScenery(highScenery, "high.fld", high));
    const struct {
        const char *name;
        bool field;
        double floor;
    } floors[] = {{"over the sea", false, 10.0}, {"over ground at 500 m", true, 510.0}};
    for (const auto &f : floors) {
        SCOPED_TRACE(f.name);
        sim = fixture.MakeSimulation();
        if (f.field) {
            KxRecordingOutput quiet;
            WzField fld;
            fld.SetField(&highScenery);
            sim->SetField(fld, KxVec3(0.0, 0.0, 0.0), KxAtt3());
            ASSERT_NEAR(500.0, sim->GetTerrain().GetFieldElevation(10.0, 10.0), 1e-9);
        }
        View &ghost = sim->GetViews().GetMainWindowActualViewMode();
        ghost.viewPoint.Set(10.0, 2.0, 10.0);
        sim->GetViews().SimProcessGhostView(0.1);
        EXPECT_NEAR(f.floor, ghost.viewPoint.y, 1e-9);
    }
    sim.reset();  // before the raised field it placed
}

}  // namespace
