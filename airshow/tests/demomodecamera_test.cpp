// The demonstration cameras on the fixture's jets: the dogfight pair, the air show's
// recipes and per-type options, and the landing camera's candidates. A random choice is
// checked against the same draws made beforehand from the same seed.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "ai/wzdogfight.h"
#include "ai/wzlandingautopilot.h"
#include "airshow/tests/demoflight_support.h"
#include "airshow/wzairshowcontrol.h"
#include "airshow/wzdemomodecamera.h"
#include "app/wzrandom.h"
#include "base/tests/kxrecordingoutput.h"
#include "sim/wzflightlookup.h"
#include "sim/wzflightviews.h"
#include "sim/wzsimulation.h"
#include "vehicle/wzaircraftcarrierproperty.h"
#include "vehicle/wzils.h"

namespace {

using VIEW = WzFlightViews::WZVIEWMODE;

// The first seed from which the first draw of draws() answers the wanted value.
unsigned int SeedGiving(int wanted, const std::function<int()> &draw)
{
    // Seeds start at 1, so an answer of 0 means that none was found. The search leaves the
    // generator one call of draw() past its seed, so a caller must seed again with the answer
    // before the code under test draws.
    for (unsigned int seed = 1; seed < 100000; ++seed) {
        WzSeedRandom(seed);
        if (draw() == wanted) {
            return seed;
        }
    }
    return 0;
}

// Shared ground for the dogfight, air-show and landing tests. Jet() and Dogfighter() both put an
// airplane at x with a side given by iff, and Dogfighter() adds the G limit by which the pair is
// picked.
class CameraTest : public ::testing::Test {
protected:
    WzSimulation &Sim(void) { return demo.Sim(); }
    WzAirplane *Jet(double x, int iff = 0) { return demo.Jet(x, iff, KxAtt3(0.3, 0.1, 0.2)); }  // turned: the side towers lie in its own axes
    WzAirplane *Dogfighter(double x, int iff, double gLimit) { return demo.Dogfighter(x, iff, gLimit); }
    // Declared ahead of demo, so it exists before the demo flight is built and is destroyed after
    // it.
    KxRecordingOutput quiet;
    DemoFlight demo;
};

// ---- Dogfight ----

TEST_F(CameraTest, TheDogfightPairIsTheHighestGLimitAndItsOpponent)
{
    // Shares a side with the 9 G airplane and must lose to it, so it appears in neither expected
    // result. The enemy has the lowest limit of the three and is still taken, as the opponent.
    WzAirplane *seven = Dogfighter(0.0, 0, 7.0);
    WzAirplane *nine = Dogfighter(300.0, 0, 9.0);
    WzAirplane *enemy = Dogfighter(3000.0, 1, 5.0);
    for (unsigned int seed = 1; seed <= 20; ++seed) {
        WzSeedRandom(seed);
        // The remainder runs from 0 to 99 and must exceed 50, so 51 to 99 put the opponent first:
        // 49 cases in 100.
        const bool opponentFirst = WzRand() % 100 > 50;  // the only draw: no equal limits
        // Seeding again rewinds the generator, so the call below meets the very draw just
        // predicted.
        WzSeedRandom(seed);
        WzAirplane *target = nullptr, *second = nullptr;
        ASSERT_EQ(KXOK, DemoModeReconsiderViewTarget(Sim(), target, second));
        // The draw changes the order and not the members: the same two airplanes fill target and
        // second either way round.
        EXPECT_EQ(opponentFirst ? enemy : nine, target) << seed;
        EXPECT_EQ(opponentFirst ? nine : enemy, second) << seed;
    }
    (void)seven;
}

TEST_F(CameraTest, AnEqualGLimitReplacesTheEarlierWithAChanceOf49In100)
{
    // Creation order matters here: this airplane is met before its equal, so it holds the place
    // unless the draw hands it to the later one.
    WzAirplane *first = Dogfighter(0.0, 0, 9.0);
    WzAirplane *later = Dogfighter(300.0, 0, 9.0);
    Dogfighter(3000.0, 1, 5.0);
    int replaced = 0;
    const int n = 400;
    for (unsigned int seed = 1; seed <= n; ++seed) {
        WzSeedRandom(seed);
        // The two draws must be made in this order, the tie first and then the order of the pair.
        // Swapped, they would predict the wrong airplane for many seeds.
        const bool laterChosen = WzRand() % 100 > 50;
        const bool opponentFirst = WzRand() % 100 > 50;
        WzSeedRandom(seed);
        WzAirplane *target = nullptr, *second = nullptr;
        ASSERT_EQ(KXOK, DemoModeReconsiderViewTarget(Sim(), target, second));
        // With the opponent first, the airplane picked by G limit stands in second, so the draw
        // also decides which of the two pointers is compared.
        EXPECT_EQ(laterChosen ? later : first, opponentFirst ? second : target) << seed;
        replaced += laterChosen ? 1 : 0;
    }
    // Over 400 tries the standard deviation is about sqrt(0.49 * 0.51 / 400) = 0.025, so 0.08
    // allows a little over three of them. The seeds are fixed at 1 to 400, so the share doesn't
    // vary from run to run.
    EXPECT_NEAR(0.49, (double)replaced / n, 0.08);
}

TEST_F(CameraTest, WithoutDogfightPilotsThereIsNoPairAndTheViewStays)
{
    // The two sides are opposed, so the missing dogfight pilots are what leaves the call without a
    // pair.
    Jet(0.0, 0);
    Jet(3000.0, 1);
    // One pointer starts set and the other null, so a call that cleared or filled either of them
    // on failure would show.
    WzAirplane *target = &*Jet(500.0, 0), *second = nullptr;
    EXPECT_EQ(KXERR, DemoModeReconsiderViewTarget(Sim(), target, second));
    EXPECT_NE(nullptr, target) << "untouched";
    EXPECT_EQ(nullptr, second) << "untouched";
}

TEST_F(CameraTest, ThePlayerFollowsTheActiveAirplaneOfThePairElseTheLivingOne)
{
    WzAirplane *a = Jet(0.0), *b = Jet(500.0), *c = Jet(900.0);
    // The player starts as an airplane outside the pair, so each later answer of a or b must come
    // from the call.
    Sim().SetPlayerAirplane(c, KXFALSE);
    DemoModeReconsiderPlayerAirplane(Sim(), a, b);
    EXPECT_EQ(a, Sim().GetPlayerAirplane());
    // A spinning wreck no longer counts as active, so the choice passes from the first of the pair
    // to the second.
    a->Prop().SetState(WZDEADSPIN, WZDIEDOF_NULL);
    DemoModeReconsiderPlayerAirplane(Sim(), a, b);
    EXPECT_EQ(b, Sim().GetPlayerAirplane());
    b->Prop().SetState(WZDEAD, WZDIEDOF_NULL);
    // Put back to c because the player is now b. Without this, an unchanged player couldn't be
    // told from a wrong choice of the dead b. The null first airplane also shows that an empty
    // place in the pair is passed over.
    Sim().SetPlayerAirplane(c, KXFALSE);
    DemoModeReconsiderPlayerAirplane(Sim(), nullptr, b);
    EXPECT_EQ(c, Sim().GetPlayerAirplane()) << "neither: unchanged";
}

// ---- Air show ----

class AirshowCameraTest : public CameraTest {
protected:
    // Positions 1 to 6 and -1, -2 filled with jets; every one flies an air-show pilot.
    void SetUp() override
    {
        // Array index and position differ by one: formationPos[0] is position 1 at x = 0,
        // formationPos[5] is position 6 at x = 500.
        for (int i = 0; i < 6; ++i) {
            info.formationPos[i] = Show(Jet(100.0 * i));
        }
        info.formationNeg[0] = Show(Jet(-500.0));
        info.formationNeg[1] = Show(Jet(-600.0));
        // Three different coordinates, so a tower placed with its axes mixed up is noticed.
        info.refPoint = KxVec3(10.0, 20.0, 30.0);
    }
    WzAirplane *Show(WzAirplane *air)
    {
        air->SetAutopilot(WzAirshowControl::Create());
        return air;
    }
    // The result is dereferenced unchecked, so the airplane must still fly the pilot that Show()
    // gave it.
    WzAirshowControl &Pilot(WzAirplane *air) { return *WzAirshowControl::GetAirshowAP(air); }
    // Turns a signed position into its array entry: 4 reads formationPos[3], -1 reads
    // formationNeg[0] and -2 reads formationNeg[1]. There is no position 0, which would index
    // before the array.
    WzAirplane *Pos(int n) { return n > 0 ? info.formationPos[n - 1] : info.formationNeg[-n - 1]; }

    WzDemoModeInfo info{WZDEMOMODE_AIRSHOW};
};

TEST_F(AirshowCameraTest, LetterEightsPairOptionsLookBetweenPositions1And4)
{
    // This type draws among nine options, and remainders 7 and 8 are the two that pair positions 1
    // and 4.
    info.acroType = 27;
    for (const int r : {7, 8}) {
        // The lambda must use the same divisor as the camera's own draw, or the seed found would
        // lead to another option.
        WzSeedRandom(SeedGiving(r, [] { return WzRand() % 9; }));
        ASSERT_EQ(KXOK, DemoModeReconsiderAcrobatViewMode(Sim(), info));
        EXPECT_EQ(WzFlightViews::WZAIRTOAIRVIEW, Sim().GetViews().GetMainWindowViewMode());
        // Option 7 has position 1 as target and 4 as second; option 8 swaps them.
        EXPECT_EQ(Pos(r == 7 ? 1 : 4), Sim().GetViews().GetViewTargetAirplane()) << r;
        EXPECT_EQ(Pos(r == 7 ? 4 : 1), Sim().GetViews().GetViewSecondAirplane()) << r;
    }
}

// The side towers 1500 m to either side of pos -1 in its own axes, only from burst phase 3.
TEST_F(AirshowCameraTest, TheBigHeartsSideTowersComeOnlyFromBurstPhase3)
{
    info.acroType = 20;
    // Phase 2 is the last one before the towers are offered, so it guards the edge of the
    // condition; phase 0 stands for the start.
    for (const int phase : {0, 2}) {
        Pilot(Pos(-1)).burstPhase = phase;
        for (unsigned int seed = 1; seed <= 60; ++seed) {
            WzSeedRandom(seed);
            DemoModeReconsiderAcrobatViewMode(Sim(), info);
            EXPECT_NE(WzFlightViews::WZTOWERVIEW_NOMAGNIFY, Sim().GetViews().GetMainWindowViewMode()) << phase << " " << seed;
        }
    }
    Pilot(Pos(-1)).burstPhase = 3;
    std::set<double> sides;
    // The same 60 seeds that gave no side tower in the earlier phases are run again, so the burst
    // phase alone makes the difference.
    for (unsigned int seed = 1; seed <= 60; ++seed) {
        WzSeedRandom(seed);
        DemoModeReconsiderAcrobatViewMode(Sim(), info);
        if (Sim().GetViews().GetMainWindowViewMode() == WzFlightViews::WZTOWERVIEW_NOMAGNIFY) {
            KxVec3 local;
            // Turns the offset from world axes into the lead's own. The jets are yawed, pitched
            // and banked, so a tower set 1500 m along a world axis would leave y and z parts here.
            Pos(-1)->GetAttitude().MulInverse(local, Sim().GetViews().GetTowerViewPosition() - Pos(-1)->GetPosition());
            EXPECT_NEAR(0.0, local.y, 1e-6);
            EXPECT_NEAR(0.0, local.z, 1e-6);
            EXPECT_NEAR(1500.0, fabs(local.x), 1e-6);
            // Keeps just the side, as +1 or -1, so that rounding in the distance can't add more
            // members to the set.
            sides.insert(local.x > 0.0 ? 1.0 : -1.0);
        }
    }
    EXPECT_EQ(2u, sides.size()) << "both towers are offered";
}

// Type 7's fifth option follows the lead of the upward burst (pos -1) by its burst phase.
TEST_F(AirshowCameraTest, TheUpwardBurstsOwnOptionFollowsItsLeadByPhase)
{
    info.acroType = 7;
    // One seed serves all four cases: remainder 4 of 5 is the fifth option, and from there the
    // lead's burst phase decides the view.
    const unsigned int seed = SeedGiving(4, [] { return WzRand() % 5; });
    struct Case {
        int phase;
        VIEW view;
    } cases[] = {
        {0, WzFlightViews::WZOUTSIDEPLAYER3},
        {1, WzFlightViews::WZOUTSIDEPLAYER3},
        {3, WzFlightViews::WZFROMTOPOFPLAYERPLANE},
        {4, WzFlightViews::WZAIRTOAIRVIEW},
    };
    for (const Case &c : cases) {
        Pilot(Pos(-1)).burstPhase = c.phase;
        WzSeedRandom(seed);
        ASSERT_EQ(KXOK, DemoModeReconsiderAcrobatViewMode(Sim(), info));
        EXPECT_EQ(c.view, Sim().GetViews().GetMainWindowViewMode()) << c.phase;
        if (c.view == WzFlightViews::WZAIRTOAIRVIEW) {
            const int a = info.GetFormationPosition(Sim().GetViews().GetViewTargetAirplane()),
                      b = info.GetFormationPosition(Sim().GetViews().GetViewSecondAirplane());
            // Which two airplanes are paired is left to chance, so the test asks for two different
            // ones from positions 1 to 4 and doesn't predict them.
            EXPECT_TRUE(a >= 1 && a <= 4 && b >= 1 && b <= 4 && a != b) << a << " " << b;
        } else {
            EXPECT_EQ(Pos(-1), Sim().GetPlayerAirplane()) << c.phase;
        }
        if (c.phase < 2) {
            // Before phase 2 the chase view is turned 10 degrees in heading and 10 degrees down in
            // pitch (pi / 18 each). The later phases have no such check.
            EXPECT_NEAR(M_PI / 18.0, Sim().GetViews().GetRelViewAttitude().h(), 1e-12);
            EXPECT_NEAR(-M_PI / 18.0, Sim().GetViews().GetRelViewAttitude().p(), 1e-12);
        }
    }
    // Without its air-show pilot the lead offers the pair too.
    Pos(-1)->SetAutopilot(nullptr);
    // The same seed still leads to the fifth option, so the change of view comes from the missing
    // pilot and not from another draw.
    WzSeedRandom(seed);
    DemoModeReconsiderAcrobatViewMode(Sim(), info);
    EXPECT_EQ(WzFlightViews::WZAIRTOAIRVIEW, Sim().GetViews().GetMainWindowViewMode());
}

// Types 8 and 23 draw their airplane before the option: X among pos 2 to 6, or 4 to 6.
TEST_F(AirshowCameraTest, ChangeOverAndPitchUpBreakWatchTheAirplaneDrawnFirst)
{
    for (const int type : {8, 23}) {
        info.acroType = type;
        for (unsigned int seed = 1; seed <= 30; ++seed) {
            WzSeedRandom(seed);
            // Drawn ahead of the option, as the camera does it. For type 8 a remainder of 0 to 4
            // becomes position 2 to 6; for type 23 a remainder of 0 to 2 becomes 4 to 6.
            const int x = type == 8 ? WzRand() % 5 + 2 : WzRand() % 3 + 4;
            const int r = WzRand() % 4;
            WzSeedRandom(seed);
            DemoModeReconsiderAcrobatViewMode(Sim(), info);
            // Options 0 and 1 show the drawn airplane as the view target, while 2 and 3 make it
            // the player's airplane, so the place to look depends on the second draw.
            if (r == 0 || r == 1) {
                EXPECT_EQ(Pos(x), Sim().GetViews().GetViewTargetAirplane()) << type << " " << seed;
            } else {
                EXPECT_EQ(Pos(x), Sim().GetPlayerAirplane()) << type << " " << seed;
            }
        }
    }
}

TEST_F(AirshowCameraTest, TheChaseViewsAttitudeAndDistanceFollowThePosition)
{
    struct Case {
        int pos;
        double h, p;
    } cases[] = {
        {1, M_PI, -M_PI / 10.0},       {2, -M_PI / 4.0, -M_PI / 18.0}, {5, -M_PI / 4.0, -M_PI / 18.0}, {3, M_PI / 4.0, -M_PI / 18.0},
        {6, M_PI / 4.0, -M_PI / 18.0}, {4, 0.0, -M_PI / 18.0},         {-1, 0.0, -M_PI / 18.0},
    };
    for (const Case &c : cases) {
        // Set away from 2.0 for each case, so the distance checked below must have been written by
        // this very call.
        Sim().GetViews().SetRelViewDist(5.0);
        ASSERT_EQ(KXOK, DemoModeSetAcrobatViewModeOutsideView3(Sim(), info, Pos(c.pos)));
        EXPECT_EQ(WzFlightViews::WZOUTSIDEPLAYER3, Sim().GetViews().GetMainWindowViewMode());
        EXPECT_EQ(Pos(c.pos), Sim().GetPlayerAirplane()) << c.pos;
        EXPECT_EQ(2.0, Sim().GetViews().GetRelViewDist());
        EXPECT_NEAR(c.h, Sim().GetViews().GetRelViewAttitude().h(), 1e-12) << c.pos;
        EXPECT_NEAR(c.p, Sim().GetViews().GetRelViewAttitude().p(), 1e-12) << c.pos;
        EXPECT_EQ(0.0, Sim().GetViews().GetRelViewAttitude().b());
    }
}

TEST_F(AirshowCameraTest, TheCockpitViewFollowsThePosition)
{
    struct Case {
        int pos;
        VIEW view;
    } cases[] = {
        {4, WzFlightViews::WZCOCKPITVIEW},       {1, WzFlightViews::WZBACKMIRRORVIEW},   {2, WzFlightViews::WZ45DEGREERIGHTVIEW},
        {5, WzFlightViews::WZ45DEGREERIGHTVIEW}, {3, WzFlightViews::WZ45DEGREELEFTVIEW}, {6, WzFlightViews::WZ45DEGREELEFTVIEW},
        {-2, WzFlightViews::WZCOCKPITVIEW},
    };
    for (const Case &c : cases) {
        ASSERT_EQ(KXOK, DemoModeSetAcrobatViewModeCockpitView(Sim(), info, Pos(c.pos)));
        EXPECT_EQ(c.view, Sim().GetViews().GetMainWindowViewMode()) << c.pos;
        EXPECT_EQ(Pos(c.pos), Sim().GetPlayerAirplane()) << c.pos;
    }
}

TEST_F(AirshowCameraTest, TheTowerViewsTakePosition4ThenPosition1)
{
    // A null first choice sends the recipe to its own order of preference, which begins with
    // position 4.
    ASSERT_EQ(KXOK, DemoModeSetAcrobatViewModeTowerToAirplane(Sim(), info, nullptr));
    EXPECT_EQ(WzFlightViews::WZTOWERVIEW, Sim().GetViews().GetMainWindowViewMode());
    EXPECT_EQ(Pos(4), Sim().GetViews().GetViewTargetAirplane());
    // The tower stands at the show's reference point, (10, 20, 30); x and z are compared, the
    // height is not.
    EXPECT_EQ(10.0, Sim().GetViews().GetTowerViewPosition().x);
    EXPECT_EQ(30.0, Sim().GetViews().GetTowerViewPosition().z);
    // With position 4 empty the choice falls to position 1. It stays empty for the last call too,
    // where position 1 is still available and must yield to the airplane passed in.
    info.formationPos[3] = nullptr;
    ASSERT_EQ(KXOK, DemoModeSetAcrobatViewModeAirplaneToTower(Sim(), info, nullptr));
    EXPECT_EQ(WzFlightViews::WZAIRTOTOWERVIEW, Sim().GetViews().GetMainWindowViewMode());
    EXPECT_EQ(Pos(1), Sim().GetViews().GetViewTargetAirplane());
    ASSERT_EQ(KXOK, DemoModeSetAcrobatViewModeTowerToAirplane(Sim(), info, Pos(-2)));
    EXPECT_EQ(Pos(-2), Sim().GetViews().GetViewTargetAirplane()) << "a first choice goes first";
}

TEST_F(AirshowCameraTest, ARecipeWithoutAnAirplaneLeavesTheView)
{
    WzDemoModeInfo empty(WZDEMOMODE_AIRSHOW);
    // None of the four recipes sets this view, so any of them that switched before finding its
    // airplane would be caught.
    Sim().GetViews().SetMainWindowViewMode(WzFlightViews::WZSPOTPLANEVIEW);
    WzAirplane *player = Sim().GetPlayerAirplane();
    EXPECT_EQ(KXERR, DemoModeSetAcrobatViewModeTowerToAirplane(Sim(), empty, nullptr));
    EXPECT_EQ(KXERR, DemoModeSetAcrobatViewModeAirplaneToTower(Sim(), empty, nullptr));
    EXPECT_EQ(KXERR, DemoModeSetAcrobatViewModeCockpitView(Sim(), empty, nullptr));
    EXPECT_EQ(KXERR, DemoModeSetAcrobatViewModeOutsideView3(Sim(), empty, nullptr));
    EXPECT_EQ(WzFlightViews::WZSPOTPLANEVIEW, Sim().GetViews().GetMainWindowViewMode());
    EXPECT_EQ(player, Sim().GetPlayerAirplane());
    // Unlike the recipes, which answer KXERR, the choice by type answers KXOK even when no
    // airplane can be shown. No seed is set, so this must hold whichever option is drawn.
    empty.acroType = 3;
    EXPECT_EQ(KXOK, DemoModeReconsiderAcrobatViewMode(Sim(), empty)) << "the camera keeps the view";
    EXPECT_EQ(WzFlightViews::WZSPOTPLANEVIEW, Sim().GetViews().GetMainWindowViewMode());
}

// ---- Landing ----

class LandingCameraTest : public CameraTest {
protected:
    void SetUp() override
    {
        player = Jet(0.0);
        Sim().SetPlayerAirplane(player, KXFALSE);
        // Turned by 0.7 in heading, so the landing heading differs from both zero and the player's
        // own.
        carrier = demo.Flight().PlaceGround("TEST_CARRIER", KxVec3(0.0, 0.0, 5000.0), KxAtt3(0.7, 0.0, 0.0));
        ASSERT_NE(nullptr, carrier);
        pilot = WzLandingAutopilot::Create();
        player->SetAutopilot(pilot);
        // Ties the approach to the carrier's ILS. The assertion below confirms it, because the
        // ground views are later expected to have this carrier as their reference object.
        pilot->SetIls(*player, Sim().GetLookup(), carrier);
        ASSERT_EQ(carrier, pilot->GetIlsTarget(Sim().GetLookup()));
    }
    // The views chosen over many seeds: every candidate, as each is drawn with equal chance.
    std::set<int> Chosen(void)
    {
        std::set<int> views;
        // With six equal candidates, one given view is missed by 120 independent draws with a
        // chance of (5/6)^120, about 3 in ten billion, so the set can be compared exactly.
        for (unsigned int seed = 1; seed <= 120; ++seed) {
            WzSeedRandom(seed);
            EXPECT_EQ(KXOK, DemoModeReconsiderLandingViewMode(Sim(), info));
            views.insert(Sim().GetViews().GetMainWindowViewMode());
        }
        return views;
    }
    double LandingHeading(void) const
    {
        KxVec3 p;
        KxAtt3 a;
        // Reads the heading from the carrier's ILS, so the expected value follows the ship's
        // attitude. The carrier must have both its property and an ILS, as neither pointer is
        // checked.
        carrier->Prop().GetAircraftCarrierProperty()->GetILS()->GetLandingPositionAndAttitude(p, a);
        return a.h();
    }

    WzAirplane *player = nullptr;
    WzGround *carrier = nullptr;
    WzLandingAutopilot *pilot = nullptr;
    WzDemoModeInfo info{WZDEMOMODE_LANDING};
};

TEST_F(LandingCameraTest, TheCandidatesSuitThePhaseOfTheApproach)
{
    // The views that need a second airplane depend on this one: the pair is seen air-to-air on the
    // downwind leg and air-from-air on the base leg and in the final.
    Jet(800.0);  // an escort
    struct Case {
        int phase;
        std::set<int> views;
    } cases[] = {
        {WzLandingAutopilot::PHASE_DOWNWIND,
         {WzFlightViews::WZCOCKPITVIEW, WzFlightViews::WZSPOTPLANEVIEW, WzFlightViews::WZPLAYERTOGNDVIEW, WzFlightViews::WZAIRTOAIRVIEW}},
        {WzLandingAutopilot::PHASE_BASELEG,
         {WzFlightViews::WZCOCKPITVIEW, WzFlightViews::WZSPOTPLANEVIEW, WzFlightViews::WZPLAYERTOGNDVIEW, WzFlightViews::WZAIRFROMAIRVIEW}},
        {WzLandingAutopilot::PHASE_FINAL,
         {WzFlightViews::WZCOCKPITVIEW, WzFlightViews::WZSPOTPLANEVIEW, WzFlightViews::WZCARRIERVIEW, WzFlightViews::WZPLAYERTOGNDVIEW,
          WzFlightViews::WZGNDTOPLAYERVIEW, WzFlightViews::WZAIRFROMAIRVIEW}},
    };
    for (const Case &c : cases) {
        // The pilot is not stepped here: its phase stays as set.
        pilot->landingPhase = c.phase;
        // Comparing whole sets fails on a missing view as well as on one that doesn't belong to
        // the phase.
        EXPECT_EQ(c.views, Chosen()) << c.phase;
    }
}

TEST_F(LandingCameraTest, AloneEveryGroundViewStaysInTheFinal)
{
    pilot->landingPhase = WzLandingAutopilot::PHASE_FINAL;
    // The list for the final without the air-from-air view, the one that needs an escort.
    const std::set<int> expected = {WzFlightViews::WZCOCKPITVIEW, WzFlightViews::WZSPOTPLANEVIEW, WzFlightViews::WZCARRIERVIEW,
                                    WzFlightViews::WZPLAYERTOGNDVIEW, WzFlightViews::WZGNDTOPLAYERVIEW};
    EXPECT_EQ(expected, Chosen());
}

TEST_F(LandingCameraTest, EveryFlagClearedLeavesCockpitAndSpotPlane)
{
    Jet(800.0);
    // The flags for the cockpit and the spot plane are cleared as well, yet these two views
    // remain, so there is still something to choose.
    info.useCockpitView = info.useSpotPlaneView = info.useCarrierView = KXFALSE;
    info.usePlayerToGroundView = info.useGroundToPlayerView = info.useAirToAirView = info.useAirFromAirView = KXFALSE;
    pilot->landingPhase = WzLandingAutopilot::PHASE_FINAL;
    EXPECT_EQ((std::set<int>{WzFlightViews::WZCOCKPITVIEW, WzFlightViews::WZSPOTPLANEVIEW}), Chosen());
}

TEST_F(LandingCameraTest, TheViewsLookAtThePlayerTheEscortAndTheCarrier)
{
    WzAirplane *escort = Jet(800.0);
    pilot->landingPhase = WzLandingAutopilot::PHASE_FINAL;
    for (unsigned int seed = 1; seed <= 60; ++seed) {
        WzSeedRandom(seed);
        // Cleared for every seed. Otherwise a carrier or escort left by an earlier choice could
        // satisfy the checks for a view that failed to set its own.
        Sim().GetViews().SetViewReferenceObject(nullptr);
        Sim().GetViews().SetViewSecondAirplane(nullptr);
        DemoModeReconsiderLandingViewMode(Sim(), info);
        switch (Sim().GetViews().GetMainWindowViewMode()) {
        case WzFlightViews::WZAIRFROMAIRVIEW:
            EXPECT_EQ(player, Sim().GetViews().GetViewTargetAirplane());
            EXPECT_EQ(escort, Sim().GetViews().GetViewSecondAirplane());
            break;
        case WzFlightViews::WZCARRIERVIEW:
            EXPECT_EQ(player, Sim().GetViews().GetViewTargetAirplane());
            EXPECT_EQ(carrier, Sim().GetViews().GetViewReferenceObject());
            break;
        case WzFlightViews::WZPLAYERTOGNDVIEW:
        case WzFlightViews::WZGNDTOPLAYERVIEW:
            EXPECT_EQ(carrier, Sim().GetViews().GetViewReferenceObject());
            break;
        // The cockpit and spot-plane views name neither escort nor carrier, so there is nothing to
        // compare.
        default:
            break;
        }
    }
}

// A new spot-plane view stands behind along the landing heading, 3 deg to a side; chosen
// again it stays where it is.
TEST_F(LandingCameraTest, TheSpotPlaneChosenTwiceKeepsItsOffset)
{
    pilot->landingPhase = WzLandingAutopilot::PHASE_FINAL;
    // The camera must start in another view, or the first spot plane would count as chosen again
    // and keep the old offset.
    Sim().GetViews().SetMainWindowViewMode(WzFlightViews::WZCOCKPITVIEW);
    Sim().GetViews().SetRelViewDist(7.0);
    auto toSpotPlane = [this] {
        // Goes on drawing from the current seed until the spot plane comes up, passing through
        // other views on the way.
        do {
            DemoModeReconsiderLandingViewMode(Sim(), info);
        } while (Sim().GetViews().GetMainWindowViewMode() != WzFlightViews::WZSPOTPLANEVIEW);
    };
    WzSeedRandom(5);
    toSpotPlane();
    const KxAtt3 first = Sim().GetViews().GetRelViewAttitude();
    EXPECT_EQ(2.0, Sim().GetViews().GetRelViewDist());
    // pi / 60 is 3 degrees. The absolute value accepts either side, since the side is left to the
    // draw.
    EXPECT_NEAR(M_PI / 60.0, fabs(first.h() - (LandingHeading() + M_PI)), 1e-9);
    EXPECT_NEAR(-M_PI / 18.0, first.p(), 1e-12);
    for (unsigned int seed = 6; seed < 40; ++seed) {
        WzSeedRandom(seed);
        DemoModeReconsiderLandingViewMode(Sim(), info);
        // The run ends at the first other view: a spot plane chosen after that would be a new one,
        // free to take another offset.
        if (Sim().GetViews().GetMainWindowViewMode() != WzFlightViews::WZSPOTPLANEVIEW) {
            break;
        }
        // Compared exactly, with no tolerance, because a kept heading is the same number and not
        // one worked out again.
        EXPECT_EQ(first.h(), Sim().GetViews().GetRelViewAttitude().h()) << "chosen again: kept";
    }
}

TEST_F(LandingCameraTest, WithoutALandingPilotTheSpotPlaneStartsFromTheAirplanesHeading)
{
    player->SetAutopilot(nullptr);
    const std::set<int> views = Chosen();
    EXPECT_EQ((std::set<int>{WzFlightViews::WZCOCKPITVIEW, WzFlightViews::WZSPOTPLANEVIEW}), views);
    // Chosen() may have ended on the spot plane, whose offset would then be kept. Leaving it first
    // makes the next one new.
    Sim().GetViews().SetMainWindowViewMode(WzFlightViews::WZCOCKPITVIEW);
    do {
        DemoModeReconsiderLandingViewMode(Sim(), info);
    } while (Sim().GetViews().GetMainWindowViewMode() != WzFlightViews::WZSPOTPLANEVIEW);
    // With no ILS to give a landing heading, the airplane's own takes its place, with the same
    // half turn and 3 degrees to a side.
    EXPECT_NEAR(M_PI / 60.0, fabs(Sim().GetViews().GetRelViewAttitude().h() - (player->GetAttitude().h() + M_PI)), 1e-9);
}

TEST_F(LandingCameraTest, WithoutAPlayerNothingChanges)
{
    Sim().SetPlayerAirplane(nullptr, KXFALSE);
    // This view is in none of the candidate sets above, so finding it afterwards shows that
    // nothing was chosen.
    Sim().GetViews().SetMainWindowViewMode(WzFlightViews::WZGHOSTVIEW);
    EXPECT_EQ(KXERR, DemoModeReconsiderLandingViewMode(Sim(), info));
    EXPECT_EQ(WzFlightViews::WZGHOSTVIEW, Sim().GetViews().GetMainWindowViewMode());
}

}  // namespace
