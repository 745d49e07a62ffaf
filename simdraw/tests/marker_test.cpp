/*
 * Checks which markers the frame drawing decides on, without opening a window: the fixture builds
 * a simulation with one player airplane, and tests read the resulting marker lists instead of
 * drawn pixels. Each fixture test adds airplanes or ground objects at chosen distances, asks the
 * drawing for markers as seen from the player's starting position, and then finds the wanted
 * marker by its shape and target position. The two text tests need no simulation and call the
 * label formatting directly. Velocities, weapons and settings are changed between calls, so a
 * later check often depends on the state left by an earlier one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/tests/kxallocationfailure.h"
#include "base/tests/kxrecordingoutput.h"
#include "platform/wzsubwindowmanager.h"
#include "platform/wzwindow.h"
#include "sim/tests/simulation_support.h"
#include "simdraw/tests/simdraw_support.h"
#include "sim/wzflightviews.h"
#include "sim/wzflightenvironment.h"

// Target markers and aiming aids as the frame drawing decides them: the labels of other
// airplanes with their relative speeds in knots of 1852 m, the lock diamond, the ground
// crosses, the gun aim and the bomb impact marker.

namespace {

using Marker = WzSimFrameDrawing::TargetMarker;

class MarkerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The size is set by a free function and not held by the fixture, so TearDown sets it back
        // to 0 by 0 to keep it from reaching later tests.
        WzSetWindowSizeWithoutWindow(800, 600);
        sim = fixture.MakeSimulation();
        ASSERT_NE(nullptr, sim->GetDrawing());
        player = fixture.AddAirplane(*sim, "TEST_JET", KxVec3(0.0, 1000.0, 0.0));
        ASSERT_NE(nullptr, player);
        sim->SetPlayerAirplane(player, KXFALSE);
        view.viewMode = WzFlightViews::WZCOCKPITVIEW;
        view.viewPoint = player->GetPosition();
    }
    void TearDown() override
    {
        sim.reset();
        WzSetWindowSizeWithoutWindow(0, 0);
    }
    // The cast is unchecked: it relies on the simulation's drawing being a WzSimFrameDrawing.
    // SetUp has already ruled out null.
    WzSimFrameDrawing &Drawing(void) { return *static_cast<WzSimFrameDrawing *>(sim->GetDrawing()); }
    WzAirplane *Jet(const KxVec3 &pos, const char *name, int iff = 1) { return fixture.AddAirplane(*sim, "TEST_JET", pos, KxAtt3(), iff, name); }
    KxArray<Marker> Markers(void)
    {
        KxArray<Marker> marker;
        Drawing().MakeContainerMarkers(marker, view);
        return marker;
    }
    // Finds a label by place, not by name: a circle starting at degree 0 whose target lies on the
    // airplane. The start degree keeps the lock diamond, which starts at 90, from being taken for
    // a label. The result points into the array passed in, so that array must be kept while the
    // pointer is used. Of two airplanes at one position the first match would be returned.
    const Marker *LabelOf(const KxArray<Marker> &marker, const WzAirplane *air) const
    {
        for (const Marker &m : marker) {
            if (m.kind == Marker::CIRCLE && m.startDegree == 0 && (m.target - air->GetPosition()).GetLength() < 1e-9) {
                return &m;
            }
        }
        return nullptr;
    }

    RecordingDrawingMaker maker;
    SimulationFixture fixture;
    std::unique_ptr<WzSimulation> sim;
    WzAirplane *player = nullptr;
    WzFlightViews::ActualViewMode view;
};

TEST(MarkerTexts, RelativeSpeedsInKnotsOf1852Metres)
{
    // The text is speed * 3600 / 1852 with one decimal below 10 kt in magnitude and none from
    // there on: 5.0 m/s gives 9.72, shown as +9.7kt, while 5.2 m/s gives 10.1, shown as +10kt.
    // Zero carries a plus sign.
    const struct {
        double speed;  // m/s
        const char *text;
    } cases[] = {
        {5.0, "+9.7kt"},  {4.9, "+9.5kt"},   {-3.0, "-5.8kt"}, {0.0, "+0.0kt"}, {5.2, "+10kt"}, {10.0 * 1852.0 / 3600.0, "+10kt"},  // 10 kt is not below 10
        {-20.0, "-39kt"}, {100.0, "+194kt"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(std::string(c.text), WzSimFrameDrawing::RelativeSpeedText(c.speed).Txt()) << c.speed;
    }
}

TEST(MarkerTexts, LabelsCutNamesLongerThanSixteen)
{
    // A name of exactly 16 characters stays whole; at 17 the first 16 are kept and three dots
    // follow, so the bracketed part can hold 19 characters. An empty or null name drops the
    // brackets too.
    const KxString speed("+9.7kt");
    const struct {
        const char *name;
        const char *label;
    } cases[] = {
        {"", "+9.7kt"},
        {nullptr, "+9.7kt"},
        {"VIPER", "[VIPER]+9.7kt"},
        {"ABCDEFGHIJKLMNOP", "[ABCDEFGHIJKLMNOP]+9.7kt"},
        {"ABCDEFGHIJKLMNOPQ", "[ABCDEFGHIJKLMNOP...]+9.7kt"},
    };
    for (const auto &c : cases) {
        KxString label("[AN EARLIER, LONGER LABEL]-123kt");  // a label of an earlier frame leaves nothing
        WzSimFrameDrawing::AirplaneLabel(label, c.name, speed);
        EXPECT_EQ(std::string(c.label), label.Txt()) << (c.name != nullptr ? c.name : "null");
    }
}

TEST_F(MarkerTest, LabelsOfOtherAirplanesInTheirSidesColours)
{
    WzAirplane *friendly = Jet(KxVec3(0.0, 1000.0, 300.0), "WINGMAN", 0);
    WzAirplane *hostile = Jet(KxVec3(0.0, 1000.0, -300.0), "BANDIT", 1);
    ASSERT_TRUE(friendly != nullptr && hostile != nullptr);
    // The bandit sits 300 m behind at negative z and moves toward the player, so the expected
    // relative speed is positive for closing.
    hostile->Prop().SetVelocity(KxVec3(0.0, 0.0, 5.0));
    const KxArray<Marker> marker = Markers();
    EXPECT_EQ(2, (int)marker.GetN());  // the player's own airplane gets none
    const Marker *f = LabelOf(marker, friendly);
    const Marker *h = LabelOf(marker, hostile);
    ASSERT_TRUE(f != nullptr && h != nullptr);
    EXPECT_TRUE(SameColor(f->col, KxWhite()));
    EXPECT_TRUE(SameColor(h->col, Drawing().GetHud().GetColor()));
    EXPECT_EQ(std::string("[BANDIT]+9.7kt"), h->label.Txt());
    EXPECT_EQ(30, h->stepDegree);
    EXPECT_EQ(KXFALSE, h->centreDot);

    sim->GetFlightEnvironment().SetShowUserName(2);
    EXPECT_EQ(0, (int)Markers().GetN());
}

TEST_F(MarkerTest, DistantLowAirplanesStayBelowTheRadarHorizon)
{
    // The cross section is read from a probe airplane, which is deleted at once so that it gets no
    // label in the list checked below.
    const double rcs = [&] {
        WzAirplane *probe = Jet(KxVec3(0.0, 1000.0, 100.0), "PROBE");
        const double r = probe->Prop().GetRadarCrossSection();
        sim->DeleteAirplane(probe);
        return r;
    }();
    // Solves limit + (1 - rcs) * 1000 = 500 for the limit, so the test holds for whatever cross
    // section the jet has. With an rcs of 0.8, for example, the limit would be 300 and the horizon
    // 300 + 200 = 500 m.
    sim->GetConfig().radarAltitudeLimit = 500.0 - (1.0 - rcs) * 1000.0;  // the horizon at 500 m
    // Only this one is both low and distant, about 1342 m from the eye. The other two each change
    // one condition, which shows that neither low altitude nor distance hides an airplane by
    // itself.
    WzAirplane *far = Jet(KxVec3(0.0, 400.0, 1200.0), "FAR");
    WzAirplane *nearLow = Jet(KxVec3(0.0, 400.0, 0.0), "NEAR");  // 600 m from the eye
    WzAirplane *farHigh = Jet(KxVec3(0.0, 600.0, -1200.0), "HIGH");
    ASSERT_TRUE(far != nullptr && nearLow != nullptr && farHigh != nullptr);
    const KxArray<Marker> marker = Markers();
    EXPECT_EQ(nullptr, LabelOf(marker, far));
    EXPECT_NE(nullptr, LabelOf(marker, nearLow));
    EXPECT_NE(nullptr, LabelOf(marker, farHigh));
}

TEST_F(MarkerTest, TheLockDiamondAndTheDisplayRange)
{
    player->SendCommand("LOADWEPN AIM9 2");
    ASSERT_EQ(KXTRUE, player->Prop().SetWeaponOfChoice(WZWEAPON_AIM9));
    const double r = WzAirplaneProperty::GetAAMRange(WZWEAPON_AIM9);
    ASSERT_GT(r, 0.0);
    WzAirplane *target = Jet(KxVec3(0.0, 1000.0, r / 2.0), "TARGET");
    ASSERT_NE(nullptr, target);
    ASSERT_EQ(KXTRUE, player->Prop().SetAirTargetKey(target->SearchKey()));

    // The diamond is told from a label by its angles: starting at 90 degrees in steps of 90 gives
    // four corners, where a label's circle takes steps of 30.
    const auto diamond = [](const KxArray<Marker> &marker) -> const Marker * {
        for (const Marker &m : marker) {
            if (m.startDegree == 90 && m.stepDegree == 90) {
                return &m;
            }
        }
        return nullptr;
    };
    KxArray<Marker> marker = Markers();
    const Marker *d = diamond(marker);
    ASSERT_NE(nullptr, d);
    EXPECT_TRUE(SameColor(d->col, KxYellow()));  // exactly at half the range
    EXPECT_EQ(std::string(""), d->label.Txt());

    target->Prop().SetPosition(KxVec3(0.0, 1000.0, r / 4.0));
    marker = Markers();
    // Looked up again because the assignment replaced the array's contents, and the earlier
    // pointer referred to those.
    d = diamond(marker);
    ASSERT_NE(nullptr, d);
    EXPECT_TRUE(SameColor(d->col, Drawing().GetHud().GetColor()));  // nearer: blinking, at clock 0 in the display colour

    sim->GetFlightEnvironment().SetShowUserName(500);  // labels within 500 m only
    target->Prop().SetPosition(KxVec3(0.0, 1000.0, 600.0));
    marker = Markers();
    EXPECT_EQ(nullptr, diamond(marker));
    EXPECT_EQ(nullptr, LabelOf(marker, target));
}

TEST_F(MarkerTest, CrossesOverHostileGroundObjectsWithin5000Metres)
{
    // The three tanks differ in side and distance: one friendly, two hostile. Measured from the
    // eye 1000 m up, the hostile ones are about 4123 m and 6083 m away, so ground distance and
    // slant distance fall on the same side of 5000 m.
    WzGround *own = fixture.AddGround(*sim, "TEST_TANK", KxVec3(0.0, 0.0, 100.0), KxAtt3(), 0, "OWN");
    WzGround *nearEnemy = fixture.AddGround(*sim, "TEST_TANK", KxVec3(0.0, 0.0, 4000.0), KxAtt3(), 1, "NEAR");
    WzGround *farEnemy = fixture.AddGround(*sim, "TEST_TANK", KxVec3(0.0, 0.0, 6000.0), KxAtt3(), 1, "FAR");
    ASSERT_TRUE(own != nullptr && nearEnemy != nullptr && farEnemy != nullptr);
    int crosses = 0;
    for (const Marker &m : Markers()) {
        if (m.kind == Marker::CROSS) {
            ++crosses;
            EXPECT_LT((m.target - nearEnemy->GetPosition()).GetLength(), 1e-9);
        }
    }
    EXPECT_EQ(1, crosses);
}

// The markers of a frame take the place of the last frame's in the array the drawing keeps:
// a place that held a cross or a second label holds a label alone, and a frame with as many
// markers and labels no longer than the last takes no heap block (the failing allocator
// refuses every block that arrays and texts take, which would show as an error).
TEST_F(MarkerTest, AFrameOfAsManyMarkersTakesTheLastFramesPlacesWithoutTheHeap)
{
    WzGround *tanks[2] = {fixture.AddGround(*sim, "TEST_TANK", KxVec3(0.0, 0.0, 1000.0), KxAtt3(), 1, "TANK1"),
                          fixture.AddGround(*sim, "TEST_TANK", KxVec3(0.0, 0.0, 1200.0), KxAtt3(), 1, "TANK2")};
    ASSERT_TRUE(tanks[0] != nullptr && tanks[1] != nullptr);
    // One array is passed to every call here, unlike Markers(), which starts with an empty one
    // each time. Reuse of its places is what this test observes.
    KxArray<Marker> marker;
    Drawing().MakeContainerMarkers(marker, view);
    ASSERT_EQ(2, (int)marker.GetN());
    for (Marker &m : marker) {
        ASSERT_EQ(Marker::CROSS, m.kind);
        // Planted by hand so that the next frame has something to clear from each place.
        m.label2.Set("AN EARLIER SECOND LABEL");
    }

    WzAirplane *bandits[2] = {Jet(KxVec3(0.0, 1000.0, -300.0), "A_BANDIT_OF_A_LONG_NAME", 1), Jet(KxVec3(0.0, 1000.0, 300.0), "ANOTHER_BANDIT_NAMED", 1)};
    ASSERT_TRUE(bandits[0] != nullptr && bandits[1] != nullptr);
    // Removing both tanks as two bandits arrive keeps the count at two, so each circle lands where
    // a cross was.
    for (WzGround *tank : tanks) {
        ASSERT_EQ(KXTRUE, sim->DeleteGround(tank));
    }
    Drawing().MakeContainerMarkers(marker, view);
    ASSERT_EQ(2, (int)marker.GetN());
    for (const Marker &m : marker) {
        EXPECT_EQ(Marker::CIRCLE, m.kind);
        EXPECT_EQ(std::string(""), m.label2.Txt());
    }
    ASSERT_NE(nullptr, LabelOf(marker, bandits[0]));
    EXPECT_EQ(std::string("[A_BANDIT_OF_A_LO...]+0.0kt"), LabelOf(marker, bandits[0])->label.Txt());

    // Changes the text but not its length: +0.0kt and +9.7kt both have six characters, so the new
    // label fits the room of the old one.
    bandits[0]->Prop().SetVelocity(KxVec3(0.0, 0.0, 5.0));
    {
        KxRecordingOutput recorded;
        // Zero makes the very next block request fail; -1 turns the failures off again before the
        // checks, so only the one call runs under them.
        kxAllocationsBeforeFailure = 0;
        Drawing().MakeContainerMarkers(marker, view);
        kxAllocationsBeforeFailure = -1;
        EXPECT_EQ("", recorded.Take()) << "no array refused";
    }
    ASSERT_EQ(2, (int)marker.GetN());
    ASSERT_NE(nullptr, LabelOf(marker, bandits[0]));
    EXPECT_EQ(std::string("[A_BANDIT_OF_A_LO...]+9.7kt"), LabelOf(marker, bandits[0])->label.Txt());
    ASSERT_NE(nullptr, LabelOf(marker, bandits[1]));
    EXPECT_EQ(std::string("[ANOTHER_BANDIT_N...]+0.0kt"), LabelOf(marker, bandits[1])->label.Txt());
}

TEST_F(MarkerTest, TheBombMarkerNeedsABombAndALookAhead)
{
    ASSERT_EQ(KXOK, player->Prop().SendCommand("UNLOADWP"));
    ASSERT_EQ(KXOK, player->Prop().SendCommand("LOADWEPN B500 2"));
    player->Prop().SetVelocity(KxVec3(0.0, 0.0, 100.0));
    Marker bomb;
    // A loaded bomb is not enough; it must also be the selected weapon.
    EXPECT_EQ(KXFALSE, Drawing().MakeBombingAimMarker(bomb, view));  // the gun is selected
    ASSERT_EQ(KXTRUE, player->Prop().SetWeaponOfChoice(WZWEAPON_B500));
    ASSERT_EQ(KXTRUE, Drawing().MakeBombingAimMarker(bomb, view));
    EXPECT_EQ(std::string("BOMB"), bomb.label.Txt());
    EXPECT_EQ(KXTRUE, bomb.centreDot);
    EXPECT_LT((bomb.lineEnd - (view.viewPoint + KxVec3(0.0, 0.0, 10.0))).GetLength(), 1e-9);  // 10 m ahead along the nose
    EXPECT_LT(bomb.target.y, 1.0);                                                            // on the ground

    // With the head turned 15 degrees the cockpit view loses the marker. The heading stays turned
    // for the last check, so the marker's return there is due to the bombing view alone.
    sim->GetUserInput().viewHeading = 15.0 * M_PI / 180.0;
    EXPECT_EQ(KXFALSE, Drawing().MakeBombingAimMarker(bomb, view));
    view.viewMode = WzFlightViews::WZBOMBINGVIEW;
    EXPECT_EQ(KXTRUE, Drawing().MakeBombingAimMarker(bomb, view));
}

TEST_F(MarkerTest, TheGunAimFollowsTheGunSight)
{
    WzAirplane *ahead = Jet(KxVec3(0.0, 1000.0, 400.0), "AHEAD");
    ASSERT_NE(nullptr, ahead);
    ASSERT_EQ(KXTRUE, player->Prop().SetWeaponOfChoice(WZWEAPON_GUN));
    KxArray<Marker> marker;
    for (const char *sight : {"GUNSIGHT FALSE", "GUNSIGHT TRUE"}) {
        ASSERT_EQ(KXOK, player->Prop().SendCommand(sight));
        Drawing().MakeGunAimMarkers(marker);
        // The expected count is read back from the airplane after each command, and the same array
        // serves both passes.
        const bool wanted = (player->Prop().GetLeadGunSight() == KXTRUE);
        ASSERT_EQ(wanted ? 1 : 0, (int)marker.GetN()) << sight;
        if (wanted) {
            EXPECT_TRUE(SameColor(marker[0].col, KxRed()));
            EXPECT_EQ(KXTRUE, marker[0].centreDot);
            EXPECT_LT((marker[0].lineEnd - ahead->GetPosition()).GetLength(), 1e-9);
        }
    }
}

}  // namespace
