#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/tests/kxrecordingoutput.h"
#include "gui/tests/gui_support.h"
#include "menu/tests/landing_support.h"
#include "menu/wzguiresultdialogclass.h"
#include "sim/tests/navfield_support.h"
#include "sim/tests/simulation_support.h"

namespace {

using ResultDialog = std::unique_ptr<WzGuiResultDialogClass, void (*)(WzGuiResultDialogClass *)>;

ResultDialog MakeResult(const WzSimulation &sim)
{
    ResultDialog dlg(WzGuiResultDialogClass::Create(), WzGuiResultDialogClass::Delete);
    dlg->Initialize();
    EXPECT_EQ(KXOK, dlg->Make(&sim, 0));
    return dlg;
}

// The player's TEST_JET of a fixture flight without a field, flying the samples.
struct LandedFlight {
    explicit LandedFlight(const std::vector<ApproachSample> &samples, double heading = -M_PI / 2.0) : sim(fixture.MakeSimulation())
    {
        air = fixture.AddAirplane(*sim, "TEST_JET", samples.front().pos, KxAtt3(), 0, "USER");
        sim->SetPlayerAirplane(air, KXFALSE);
        EXPECT_EQ(KXTRUE, RecordApproach(*air, samples, heading));
    }
    SimulationFixture fixture;
    std::unique_ptr<WzSimulation> sim;
    WzAirplane *air = nullptr;
};

// The same over the runway test field, whose RWY09 runs along x from -1200 to 1200 m.
struct RunwayFlight {
    explicit RunwayFlight(const std::vector<ApproachSample> &samples)
    {
        air = flight.AddAirplane("USER", samples.front().pos, KxAtt3(), 10.0, WZFLYING);
        flight.Sim().SetPlayerAirplane(air, KXFALSE);
        EXPECT_EQ(KXTRUE, RecordApproach(*air, samples, -M_PI / 2.0));
    }
    NavFlight flight;
    WzAirplane *air = nullptr;
};

std::string Text(const WzGuiStatic *text)
{
    return text != nullptr ? text->GetText().Txt() : "(none)";
}

// The calls of that kind and colour that Show made for the plot, before the dialog's own
// drawing, which begins with its background filled from its top-left corner.
std::vector<RecordedDrawing> CallsIn(const RecordingDrawing &out, const char *op, const KxColor &col, const WzGuiDialog &dlg)
{
    std::vector<RecordedDrawing> calls;
    for (const RecordedDrawing &c : out.calls) {
        if (c.op == "FillRect" && c.v[0] == dlg.GetLeftX() && c.v[1] == dlg.GetTopY()) {
            break;
        }
        if (c.op == op && !c.col.empty() && c.col[0].Ri() == col.Ri() && c.col[0].Gi() == col.Gi() && c.col[0].Bi() == col.Bi()) {
            calls.push_back(c);
        }
    }
    return calls;
}

TEST(LandingAnalysis, FlightWithoutLandingHasNoPage)
{
    KxRecordingOutput out;
    std::vector<ApproachSample> cruise = StraightApproach(KxVec3(0.0, 500.0, 0.0), KxVec3(1.0, 0.0, 0.0), 100.0, 0.0, 100.0);
    LandedFlight flight(cruise);
    ResultDialog dlg = MakeResult(*flight.sim);
    EXPECT_EQ(-1, dlg->GetLandingTab());
    EXPECT_EQ(2, dlg->GetTabControl()->GetNumTab());
    EXPECT_EQ(0, dlg->GetLandings().GetN());
    EXPECT_EQ(nullptr, dlg->GetLandingList());
    EXPECT_NE(std::string::npos, out.Take().find("0 landings.\n"));
}

// Vertical speed in ft/min (a descent negative) and crab angle between the track and the
// heading, for the landing's last airborne interval.
TEST(LandingAnalysis, TouchDownTextsShowSinkRateAndCrabAngle)
{
    const double crab10 = 10.0 * M_PI / 180.0;
    const struct Case {
        const char *name;
        KxVec3 dir;
        double speed, sink, heading;
        const char *vs, *crab;
    } cases[] = {
        {"2.54 m/s sink is 500 ft/min", KxVec3(1.0, 0.0, 0.0), 60.0, 2.54, -M_PI / 2.0, " : -500 ft/min", " : 0.0 deg"},
        {"along z with heading 0", KxVec3(0.0, 0.0, 1.0), 60.0, 1.0, 0.0, " : -197 ft/min", " : 0.0 deg"},
        {"nose 10 degrees off the track", KxVec3(0.0, 0.0, 1.0), 60.0, 1.0, crab10, " : -197 ft/min", " : 10.0 deg"},
        {"vertical landing keeps the zero vector", KxVec3(1.0, 0.0, 0.0), 0.0, 1.0, 0.3, " : -197 ft/min", " : 90.0 deg"},
    };
    for (const Case &c : cases) {
        KxRecordingOutput out;
        LandedFlight flight(StraightApproach(KxVec3(0.0, 0.0, 0.0), c.dir, c.speed, c.sink), c.heading);
        ResultDialog dlg = MakeResult(*flight.sim);
        ASSERT_EQ(2, dlg->GetLandingTab()) << c.name << ": after Summary and Score Detail";
        EXPECT_EQ(3, dlg->GetTabControl()->GetNumTab()) << c.name;
        ASSERT_EQ(1, dlg->GetLandings().GetN()) << c.name;
        EXPECT_DOUBLE_EQ(43.0, dlg->GetLandings()[0].t) << c.name;
        EXPECT_EQ(c.vs, Text(dlg->GetVerticalSpeedText())) << c.name;
        EXPECT_EQ(c.crab, Text(dlg->GetCrabAngleText())) << c.name;
        char sinkLine[96];
        snprintf(sinkLine, sizeof(sinkLine), "Time 43.00 Vertical Speed at touch down: %.2lf m/s\n", -c.sink);
        const std::string printed = out.Take();
        EXPECT_NE(std::string::npos, printed.find("[0]\nTEST_JET from 0.00 sec to 60.00 sec\n1 landings.\n")) << printed;
        EXPECT_NE(std::string::npos, printed.find(sinkLine)) << printed;
    }
}

// Touch down, climb away, touch down again: two entries with their own profiles.
TEST(LandingAnalysis, TouchAndGoGivesTwoLandings)
{
    KxRecordingOutput out;
    std::vector<ApproachSample> samples = StraightApproach(KxVec3(0.0, 0.0, 0.0), KxVec3(1.0, 0.0, 0.0), 50.0, 2.0, 20.0);
    for (ApproachSample &s : samples) {
        if (s.t >= 25.0 && s.t < 50.0) {
            s.pos.y = (s.t < 37.5 ? s.t - 24.0 : 51.0 - s.t) * 3.0;  // up and back down, ground again at 50 s
            s.state = WZFLYING;
        }
    }
    LandedFlight flight(samples);
    ResultDialog dlg = MakeResult(*flight.sim);
    ASSERT_EQ(2, dlg->GetLandings().GetN());
    ASSERT_NE(nullptr, dlg->GetLandingList());
    ASSERT_EQ(2, dlg->GetLandingList()->GetNumChoice());
    KxString first, second;
    dlg->GetLandingList()->GetString(first, 0);
    dlg->GetLandingList()->GetString(second, 1);
    EXPECT_STREQ("#1 at 18.0 sec in TEST_JET", first.Txt());
    EXPECT_STREQ("#2 at 48.0 sec in TEST_JET", second.Txt());
    EXPECT_EQ(0, dlg->GetLandingList()->GetSelection());
    EXPECT_EQ(" : -394 ft/min", Text(dlg->GetVerticalSpeedText()));
    const double firstStart = dlg->GetHorizontalProfile()[0].x;

    // Choosing the second entry, as the drop list tells the dialog, shows that landing.
    dlg->GetLandingList()->Select(1);
    dlg->OnDropListSelChange(dlg->GetLandingList(), 0);
    EXPECT_EQ(" : -591 ft/min", Text(dlg->GetVerticalSpeedText()));
    ASSERT_GT(dlg->GetHorizontalProfile().GetN(), 0);
    EXPECT_GT(dlg->GetHorizontalProfile()[0].x, firstStart) << "the second profile starts later along the track";
    EXPECT_EQ(dlg->GetVerticalProfile().GetN(), dlg->GetHorizontalProfile().GetN());
}

// The profile spans from the last sample before t - 40 s to the one before the first sample
// after t + 10 s; distances are flown along the ground.
TEST(LandingAnalysis, ProfileSpansTheApproachWithDistanceFlown)
{
    KxRecordingOutput out;
    LandedFlight flight(StraightApproach(KxVec3(0.0, 0.0, 0.0), KxVec3(1.0, 0.0, 0.0), 50.0, 2.0));
    ResultDialog dlg = MakeResult(*flight.sim);
    const KxArray<KxVec2> &vt = dlg->GetVerticalProfile();
    // Landing at 43 s: samples 2 (the last before 3 s) to 52 (two before 54, the first after 53 s).
    ASSERT_EQ(51, vt.GetN());
    EXPECT_EQ(41, dlg->GetTouchDownIndex()) << "sample 43";
    EXPECT_DOUBLE_EQ(0.0, vt[0].x);
    EXPECT_DOUBLE_EQ(50 * 50.0, vt[50].x);
    EXPECT_DOUBLE_EQ(2.0 * 43.0, vt[0].y);
    EXPECT_DOUBLE_EQ(-50.0 * 43.0, dlg->GetHorizontalProfile()[0].x);
    EXPECT_EQ(KXFALSE, dlg->IsRunwayFound()) << "no field";
    EXPECT_EQ(-1, dlg->GetRunwayEntryIndex());
}

TEST(LandingAnalysis, HorizontalViewTurnsTheTrackFlat)
{
    const struct Case {
        const char *name;
        KxVec3 dir;
        double angle;
    } cases[] = {
        {"along x: no turn", KxVec3(1.0, 0.0, 0.0), 0.0},
        {"along z: a quarter turn", KxVec3(0.0, 0.0, 1.0), M_PI / 2.0},
        {"against x: no turn either", KxVec3(-1.0, 0.0, 0.0), 0.0},
    };
    for (const Case &c : cases) {
        KxRecordingOutput out;
        LandedFlight flight(StraightApproach(KxVec3(100.0, 0.0, 200.0), c.dir, 50.0, 2.0));
        ResultDialog dlg = MakeResult(*flight.sim);
        EXPECT_NEAR(c.angle, dlg->GetViewAngle(), 1e-9) << c.name;
    }
}

TEST(LandingAnalysis, RunwayEntryIsTheFirstPointOnTheRunway)
{
    const struct Case {
        const char *name;
        KxVec3 touchDown;
        double speed;
        bool found;
        int entry;  // -2: the first point at or past x = -1200
    } cases[] = {
        {"from outside onto RWY09", KxVec3(-610.0, 0.0, 0.0), 60.0, true, -2},
        {"the whole profile over the runway: the next inside point", KxVec3(-100.0, 0.0, 0.0), 20.0, true, 1},
        {"touchdown off every runway", KxVec3(-600.0, 0.0, -950.0), 60.0, false, -1},
    };
    for (const Case &c : cases) {
        KxRecordingOutput out;
        RunwayFlight flight(StraightApproach(c.touchDown, KxVec3(1.0, 0.0, 0.0), c.speed, 2.0));
        ResultDialog dlg = MakeResult(flight.flight.Sim());
        EXPECT_EQ(c.found ? KXTRUE : KXFALSE, dlg->IsRunwayFound()) << c.name;
        const KxArray<KxVec2> &hz = dlg->GetHorizontalProfile();
        ASSERT_GT(hz.GetN(), 2) << c.name;
        if (c.entry != -2) {
            EXPECT_EQ(c.entry, dlg->GetRunwayEntryIndex()) << c.name;
            continue;
        }
        const int entry = dlg->GetRunwayEntryIndex();
        ASSERT_GT(entry, 0) << c.name;
        EXPECT_GE(hz[entry].x, -1200.0) << c.name;
        EXPECT_LT(hz[entry - 1].x, -1200.0) << c.name;
    }
}

// What Show draws on the landing page of an 800 x 600 window: the black plot under the
// dialog with its grid, the glide path and runway or the bare 3-degree path, the track and
// the touchdown marker; nothing on another page.
TEST(LandingAnalysis, ShowDrawsTheChosenProfileOnTheLandingPageOnly)
{
    const struct Case {
        const char *name;
        KxVec3 touchDown;
        bool horizontal;
        size_t blue, green, white;
    } cases[] = {
        {"vertical with runway", KxVec3(-600.0, 0.0, 0.0), false, 2, 3, 49},
        {"vertical without runway: the 3-degree path only", KxVec3(-600.0, 0.0, -950.0), false, 1, 0, 49},
        {"horizontal with runway", KxVec3(-600.0, 0.0, 0.0), true, 0, 4, 50},
        {"horizontal without runway", KxVec3(-600.0, 0.0, -950.0), true, 0, 0, 50},
    };
    for (const Case &c : cases) {
        KxRecordingOutput out;
        RunwayFlight flight(StraightApproach(c.touchDown, KxVec3(1.0, 0.0, 0.0), 60.0, 2.0));
        ResultDialog dlg = MakeResult(flight.flight.Sim());
        ASSERT_EQ(51, dlg->GetVerticalProfile().GetN()) << c.name;
        KxColor grid;
        grid.SetIntRGB(40, 40, 40);
        RecordingDrawing drawing;
        dlg->Show(nullptr);
        EXPECT_TRUE(CallsIn(drawing, "Line", grid, *dlg).empty()) << c.name << ": not on the Summary page";

        dlg->GetTabControl()->SelectCurrentTab(dlg->GetLandingTab());
        if (c.horizontal) {
            dlg->GetHorizontalProfileButton()->SetCheck(KXTRUE);
            dlg->GetVerticalProfileButton()->SetCheck(KXFALSE);
        }
        drawing.calls.clear();
        dlg->Show(nullptr);
        ASSERT_FALSE(drawing.calls.empty());
        const int bottom = dlg->GetTopY() + dlg->GetHeight();
        const std::vector<double> plot = {16.0, (double)bottom, 784.0, 584.0};
        EXPECT_EQ(plot, drawing.calls[0].v) << c.name;
        EXPECT_EQ("FillRect", drawing.calls[0].op) << c.name;
        EXPECT_EQ(22u, CallsIn(drawing, "Line", grid, *dlg).size()) << c.name;
        EXPECT_EQ(c.blue, CallsIn(drawing, "Line", KxBlue(), *dlg).size()) << c.name;
        EXPECT_EQ(c.green, CallsIn(drawing, "Line", KxDarkGreen(), *dlg).size()) << c.name;
        EXPECT_EQ(c.white, CallsIn(drawing, "Line", KxWhite(), *dlg).size()) << c.name;
        const std::vector<RecordedDrawing> marker = CallsIn(drawing, "Polygon", KxWhite(), *dlg);
        ASSERT_EQ(1u, marker.size()) << c.name;
        ASSERT_EQ(6u, marker[0].v.size());
        EXPECT_EQ(marker[0].v[0] - 10.0, marker[0].v[2]) << c.name << ": pointing down at the touchdown";
        EXPECT_EQ(marker[0].v[1] - 17.0, marker[0].v[3]) << c.name;
        if (!c.horizontal) {
            EXPECT_EQ(568.0, marker[0].v[1]) << c.name << ": the touchdown height is the reference";
        }
    }
}

// A touchdown without any ground movement: every point at distance 0 and at one ground
// spot. Both views draw the points unscaled instead of dividing by the empty extent.
TEST(LandingAnalysis, ProfileWithoutGroundMovementIsDrawnUnscaled)
{
    KxRecordingOutput out;
    LandedFlight flight(StraightApproach(KxVec3(300.0, 0.0, 400.0), KxVec3(1.0, 0.0, 0.0), 0.0, 1.0));
    ResultDialog dlg = MakeResult(*flight.sim);
    ASSERT_GT(dlg->GetVerticalProfile().GetN(), 2);
    EXPECT_DOUBLE_EQ(0.0, dlg->GetVerticalProfile()[dlg->GetVerticalProfile().GetN() - 1].x);
    dlg->GetTabControl()->SelectCurrentTab(dlg->GetLandingTab());
    for (bool horizontal : {false, true}) {
        dlg->GetHorizontalProfileButton()->SetCheck(horizontal ? KXTRUE : KXFALSE);
        dlg->GetVerticalProfileButton()->SetCheck(horizontal ? KXFALSE : KXTRUE);
        RecordingDrawing drawing;
        dlg->Show(nullptr);
        const std::vector<RecordedDrawing> track = CallsIn(drawing, "Line", KxWhite(), *dlg);
        ASSERT_FALSE(track.empty()) << horizontal;
        for (const RecordedDrawing &line : track) {
            for (double v : line.v) {
                ASSERT_TRUE(std::isfinite(v)) << horizontal;
            }
            if (horizontal) {
                EXPECT_EQ(400.0, line.v[0]) << "the one ground spot at the plot's centre column";
                EXPECT_EQ(400.0, line.v[2]);
            }
        }
        if (!horizontal) {
            // Samples 2 and 3 at 43 and 42 m, over the touchdown sample's 2 m, a metre three
            // pixels over the plot's bottom row 568.
            const std::vector<double> first = {32.0, 568.0 - 123.0, 32.0, 568.0 - 120.0};
            EXPECT_EQ(first, track[0].v);
        }
    }
}

// An airplane that is gone, or a time outside its record, leaves the profiles empty: the
// texts stay and nothing is plotted.
TEST(LandingAnalysis, LandingOutsideItsRecordDrawsNothing)
{
    KxRecordingOutput out;
    LandedFlight flight(StraightApproach(KxVec3(0.0, 0.0, 0.0), KxVec3(1.0, 0.0, 0.0), 50.0, 2.54));
    ResultDialog dlg = MakeResult(*flight.sim);
    ASSERT_GT(dlg->GetVerticalProfile().GetN(), 0);
    dlg->CacheVerticalProfile(flight.sim.get(), 5);
    EXPECT_EQ(0, dlg->GetVerticalProfile().GetN()) << "no such landing";
    dlg->CacheVerticalProfile(nullptr, 0);
    EXPECT_EQ(0, dlg->GetHorizontalProfile().GetN());
    EXPECT_EQ(-1, dlg->GetTouchDownIndex());

    dlg->GetTabControl()->SelectCurrentTab(dlg->GetLandingTab());
    RecordingDrawing drawing;
    dlg->Show(nullptr);
    EXPECT_TRUE(CallsIn(drawing, "Line", KxWhite(), *dlg).empty());
    EXPECT_TRUE(CallsIn(drawing, "Polygon", KxWhite(), *dlg).empty());
    EXPECT_EQ(" : -500 ft/min", Text(dlg->GetVerticalSpeedText()));
}

}  // namespace
