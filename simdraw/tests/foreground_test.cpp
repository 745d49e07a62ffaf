/*
 * Draws single frames of a fixture simulation into a recording device and compares the recorded
 * shapes, texts and calls with the expected foreground, so no real window is opened. The layout
 * tests call static functions of the frame drawing with plain numbers and need no simulation. The
 * other tests share a fixture that fakes a window size, builds a simulation and boards a vehicle;
 * a test then changes the state, draws one frame and reads the recording. The window size and the
 * sub window manager are global state, so the fixture sets both before a test and puts them back
 * afterwards. Expected positions are window pixels with y counted downwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/wzguibutton.h"
#include "platform/wzkeycode.h"
#include "platform/wzsubwindowmanager.h"
#include "platform/wzwindow.h"
#include "render/wzfontrenderer.h"
#include "sim/tests/replay_support.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzflightmessages.h"
#include "sim/wzflightlookup.h"
#include "sim/wzflightreplay.h"
#include "sim/wzflightrun.h"
#include "sim/wzflightviews.h"
#include "sim/wzflightusercontrol.h"
#include "sim/wzguiinflightdialog.h"
#include "simdraw/tests/simdraw_support.h"
#include "sim/wzflightenvironment.h"
#include "sim/wzflightextensions.h"
#include "sim/wzsimextensionbase.h"

// The cockpit and the foreground of one view through the recording device: the layout of
// the radar and the dials, the damage bar, the warnings, the text column, the clock, the
// speed text of a ground vehicle, and when the interiors are drawn.

namespace {

class ForegroundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Sub windows opened by an earlier test would add their own views to the recording and
        // upset the counts, so the global manager starts afresh. The window size has to stand
        // before a frame is drawn, because positions are worked out from it: the centre used below
        // is (400, 300).
        subWindowManager = WzSubWindowManager();
        WzSetWindowSizeWithoutWindow(800, 600);
        sim = fixture.MakeSimulation();
        // Several tests cast this drawing to WzSimFrameDrawing and dereference it, so a simulation
        // without one stops here.
        ASSERT_NE(nullptr, sim->GetDrawing());
        sim->GetConfig().zbuffQuality = 0;
    }
    void TearDown() override
    {
        // The simulation goes first, while the window state it was drawn with still stands; the
        // globals are then reset for whichever test runs next.
        sim.reset();
        subWindowManager = WzSubWindowManager();
        WzSetWindowSizeWithoutWindow(0, 0);
    }
    RecordingSimDrawDevice &Rec(void) { return maker.device; }
    WzAirplane *Jet(const KxVec3 &pos, const char *name = "", int iff = 0) { return fixture.AddAirplane(*sim, "TEST_JET", pos, KxAtt3(), iff, name); }
    // Returns null when the airplane could not be added, and then boards nothing. Callers assert
    // on the result before they use it.
    WzAirplane *BoardedJet(void)
    {
        WzAirplane *air = Jet(KxVec3(0.0, 1000.0, 0.0));
        if (air != nullptr) {
            sim->SetPlayerAirplane(air, KXFALSE);
        }
        return air;
    }
    // Sets the main window's view, then empties the recorder, so that whatever a test reads
    // afterwards belongs to this one frame. Sub windows are drawn in the same call and land in the
    // same recording.
    void DrawFrame(WzFlightViews::WZVIEWMODE mode = WzFlightViews::WZCOCKPITVIEW, KXBOOL demoMode = KXFALSE, KXBOOL showClock = KXFALSE)
    {
        sim->GetViews().GetMainWindowActualViewMode().viewMode = mode;
        Rec().Clear();
        // The options are filled by position and both flags have the same type, so exchanging the
        // demonstration flag and the clock flag would still compile.
        sim->SimDrawAllScreen(WzFrameOptions{demoMode, showClock, KXFALSE});
    }
    // Keeps duplicates and the order of drawing. Tests that count how many windows show a text
    // rely on the duplicates.
    std::vector<std::string> Texts(void) const
    {
        std::vector<std::string> t;
        for (const RecordedText &r : maker.device.flat.texts) {
            t.push_back(r.text);
        }
        return t;
    }
    // Tells whether the text was drawn at least once in the frame, whatever its place, colour or
    // window.
    bool Shows(const std::string &text) const { return maker.device.flat.FindText(text) != nullptr; }

    // Members are destroyed in reverse order, so the simulation goes before the fixture that made
    // it and before the maker whose device records its drawing. Keep the maker first.
    RecordingDrawingMaker maker;
    SimulationFixture fixture;
    std::unique_ptr<WzSimulation> sim;
};

// The radar is a square of 240 pixels, 10 from the top and from the right edge. The dials have
// radius 100 and are centred at x 1100, so they touch the right edge at 1200. Their centres lie
// 200 apart, two radii, so neighbours touch without overlapping, and the first begins at 360 - 100
// = 260, 10 pixels below the radar's lower edge at 250.
TEST(ForegroundLayout, RadarAndDialsOfA1200PixelWindow)
{
    const WzSimFrameDrawing::ScreenRect radar = WzSimFrameDrawing::RadarRect(1200);
    EXPECT_EQ(950, radar.x0);
    EXPECT_EQ(10, radar.y0);
    EXPECT_EQ(1190, radar.x1);
    EXPECT_EQ(250, radar.y1);
    const WzSimFrameDrawing::DialLayout dial = WzSimFrameDrawing::NavDialLayout(1200);
    EXPECT_EQ(1100, dial.centerX);
    EXPECT_EQ(360, dial.centerY[0]);
    EXPECT_EQ(560, dial.centerY[1]);
    EXPECT_EQ(760, dial.centerY[2]);
    EXPECT_EQ(100, dial.radius);
    EXPECT_EQ(90, dial.innerRadius);
}

// The filled bar grows from the middle, x 400, by 100 pixels to each side at full strength.
// Strength 51 of 100 gives 400 - 51 = 349 to 400 + 51 = 451. The colour limits belong to the lower
// band: exactly half is yellow and exactly a quarter is red. A negative strength gives an empty
// bar at 400, while 200 of 100 is not cut off and runs past the frame to 200 and 600.
TEST(ForegroundLayout, DamageBarColoursAndLengths)
{
    const struct {
        int strength;
        KxColor col;
        int x0, x1;  // of the filled bar in an 800-pixel window (frame 300 to 500)
    } cases[] = {
        {100, KxGreen(), 300, 500}, {51, KxGreen(), 349, 451}, {50, KxYellow(), 350, 450}, {26, KxYellow(), 374, 426},
        {25, KxRed(), 375, 425},    {0, KxRed(), 400, 400},    {-10, KxRed(), 400, 400},   {200, KxGreen(), 200, 600},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.strength);
        const WzSimFrameDrawing::DamageBar bar = WzSimFrameDrawing::MakeDamageBar(800, c.strength, 100);
        EXPECT_TRUE(SameColor(bar.col, c.col));
        EXPECT_EQ(c.x0, bar.bar.x0);
        EXPECT_EQ(c.x1, bar.bar.x1);
        EXPECT_EQ(0, bar.bar.y0);
        EXPECT_EQ(4, bar.bar.y1);
        // The frame keeps its place whatever the strength, so it marks the full length against
        // which the bar is read.
        EXPECT_EQ(300, bar.frame.x0);
        EXPECT_EQ(500, bar.frame.x1);
    }
}

// The speed goes in as metres a second: 10 times 3.6 is 36 km/h, and 36 / 1.609 = 22.4 is shown as
// 22 mph. The last case divides by 3.6 first, so that the text has to come back to 100 km/h, or 62
// mph.
TEST(ForegroundLayout, GroundSpeedInKilometresAndMilesAnHour)
{
    EXPECT_EQ(std::string("36 km/h = 22 mph"), WzSimFrameDrawing::GroundSpeedText(10.0).Txt());
    EXPECT_EQ(std::string("0 km/h = 0 mph"), WzSimFrameDrawing::GroundSpeedText(0.0).Txt());
    EXPECT_EQ(std::string("100 km/h = 62 mph"), WzSimFrameDrawing::GroundSpeedText(100.0 / 3.6).Txt());
}

TEST_F(ForegroundTest, DialsOfTunedReceiversAtTheirPlaces)
{
    // Replaces the fixture's 800 by 600, so that the dials stand where the layout test for a width
    // of 1200 puts them.
    WzSetWindowSizeWithoutWindow(1200, 900);
    WzSimFrameDrawing &drawing = *static_cast<WzSimFrameDrawing *>(sim->GetDrawing());
    WzCockpitIndicationSet set;
    set.vor[0].SetTuned(KXTRUE);  // tuned, out of range: the dial, no overlay
    set.vor[0].SetIsILS(KXTRUE);
    set.vor[1].SetTuned(KXTRUE);
    // The ADF dial is asked for by its in-range flag, whereas the two VOR dials are asked for by
    // being tuned.
    set.adf.SetInRange(KXTRUE);
    drawing.SimDraw2dVor1(set);
    drawing.SimDraw2dVor2(set);
    drawing.SimDraw2dAdf(set);
    int frames = 0;
    for (int cy : {360, 560, 760}) {
        for (const RecordedShape &s : Rec().flat.shapes) {
            // A dial's outer circle begins at its rightmost point, centre 1100 plus radius 100, so
            // x is 1200 and y is the centre's. The inner circle of radius 90 would begin at 1190
            // and is not counted.
            if (s.NumPoint() == wzCirclePointCount && s.xy[0] == 1200.0f && s.xy[1] == (float)cy && SameColor(s.col, drawing.GetHud().GetColor())) {
                ++frames;
                // One match is enough for a place; without the break, two circles at one height
                // could hide a missing dial in the total of three.
                break;
            }
        }
    }
    EXPECT_EQ(3, frames);
    EXPECT_EQ(0, Rec().Count("Flush2D"));  // no localizer overlay for an ILS out of range

    Rec().Clear();
    // A set fresh from its constructor has no receiver tuned or in range, and then none of the
    // three calls may leave a shape.
    WzCockpitIndicationSet none;
    drawing.SimDraw2dVor1(none);
    drawing.SimDraw2dVor2(none);
    drawing.SimDraw2dAdf(none);
    EXPECT_TRUE(Rec().flat.shapes.empty());
}

TEST_F(ForegroundTest, TheDamageBarOfTheCockpitView)
{
    WzAirplane *air = BoardedJet();
    ASSERT_NE(nullptr, air);
    // Half the default tolerance, rounded down by the integer division, is at most 50 percent,
    // which is on the yellow side of the limit.
    air->Prop().SetDamageTolerance(air->GetDefaultDamageTolerance() / 2);
    DrawFrame();
    const std::vector<const RecordedShape *> filled = Rec().flat.ShapesOf(WzCockpit2DDrawing::POLYGON);
    bool yellowBar = false;
    for (const RecordedShape *s : filled) {
        // The height of the first point tells the bar, which starts at the window's top edge, from
        // yellow polygons elsewhere in the cockpit.
        yellowBar = yellowBar || (SameColor(s->col, KxYellow()) && s->xy[1] == 0.0f);
    }
    EXPECT_TRUE(yellowBar);
    EXPECT_TRUE(HasSegment(Rec().flat, 300, 0, 500, 0));  // the frame
    EXPECT_EQ(1, Rec().Count("AircraftInterior"));
}

TEST_F(ForegroundTest, LockAndStallWarningsOneAtATimeAndNeverInADemonstration)
{
    WzAirplane *air = BoardedJet();
    WzAirplane *enemy = Jet(KxVec3(0.0, 1000.0, 500.0), "ENEMY", 1);
    ASSERT_TRUE(air != nullptr && enemy != nullptr);
    // The enemy is near but has no target yet, so its presence alone must not raise the warning.
    DrawFrame();
    EXPECT_FALSE(Shows("!!YOU ARE LOCKED ON!!"));
    EXPECT_EQ(KXFALSE, sim->IsLockedOn(air));

    // The lock is built from a loaded weapon and the player's airplane as air target. IsLockedOn
    // is asserted before drawing, so a missing text afterwards points at the drawing and not at
    // the set-up.
    enemy->SendCommand("LOADWEPN AIM9 2");
    ASSERT_EQ(KXTRUE, enemy->Prop().SetAirTargetKey(air->SearchKey()));
    ASSERT_EQ(KXTRUE, sim->IsLockedOn(air));
    DrawFrame();
    ASSERT_TRUE(Shows("!!YOU ARE LOCKED ON!!"));
    EXPECT_TRUE(HasTextAt(Rec().flat, "!!YOU ARE LOCKED ON!!", 400 - 80, 300));
    EXPECT_TRUE(SameColor(Rec().flat.FindText("!!YOU ARE LOCKED ON!!")->col, KxRed()));

    // The enemy keeps its target, so it is the demonstration flag that takes the warning away.
    DrawFrame(WzFlightViews::WZCOCKPITVIEW, KXTRUE);
    EXPECT_FALSE(Shows("!!YOU ARE LOCKED ON!!"));

    enemy->Prop().SetFlightState(WZDEAD, WZDIEDOF_COLLISION);  // a dead airplane locks nothing
    EXPECT_EQ(KXFALSE, sim->IsLockedOn(air));
    // Null is a valid argument and counts as not locked on, so a caller need not check first
    // whether an airplane is boarded.
    EXPECT_EQ(KXFALSE, sim->IsLockedOn(nullptr));
}

TEST_F(ForegroundTest, DeathTextsOnlyForTailStrikeAndOverrunAndNoWarning)
{
    const struct {
        WZDIEDOF cause;
        const char *text;  // null: none
    } cases[] = {
        {WZDIEDOF_TAILSTRIKE, "TAIL STRIKE!!"},
        {WZDIEDOF_OVERRUN, "OVERRUN!!"},
        {WZDIEDOF_TERRAIN, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cause);
        // A fresh simulation for each cause keeps a dead airplane out of the next case. The
        // setting made in SetUp belonged to the old simulation and has to be made again; the
        // window size is global and stays.
        sim = fixture.MakeSimulation();
        sim->GetConfig().zbuffQuality = 0;
        WzAirplane *air = BoardedJet();
        ASSERT_NE(nullptr, air);
        air->Prop().SetFlightState(WZDEAD, c.cause);
        DrawFrame();
        if (c.text != nullptr) {
            // In the 800 by 600 window this is (360, 170): a little left of the middle and 20
            // pixels below the upper quarter.
            EXPECT_TRUE(HasTextAt(Rec().flat, c.text, 400 - 40, 600 / 4 + 20));
        }
        // The stall text is refused for all three causes, and the tail strike text must be absent
        // for the terrain crash, which has no text of its own.
        for (const std::string &t : Texts()) {
            EXPECT_TRUE(t != "TAIL STRIKE!!" || c.text != nullptr) << t;
            EXPECT_NE("STALL", t);
        }
        EXPECT_EQ(0, Rec().Count("AircraftInterior"));  // a dead airplane shows no interior
    }
}

TEST_F(ForegroundTest, TheTextColumnMovesDownLineByLine)
{
    ASSERT_NE(nullptr, BoardedJet());
    // The message serves as a probe: it comes last in the column, so its y shows how much room the
    // lines above it have taken.
    sim->GetMessages().AddTimedMessageWithNoLog("FIRST");
    DrawFrame();
    ASSERT_EQ(1u, Rec().wideTexts.size());
    EXPECT_EQ(std::wstring(L"FIRST"), Rec().wideTexts[0]);
    EXPECT_EQ(22.0, Rec().Find("WideText")[0].v[1]);  // font height 16 + 6

    sim->GetUserControl().SimProcessRawKey(WZKEY_ESC);  // one ESC pending: the picture is missing, so its text
    DrawFrame();
    EXPECT_TRUE(HasTextAt(Rec().flat, "Press ESC Once More to Quit", 20, 22));
    // The prompt takes one line of 16 pixels, which moves the message from 22 to 38.
    EXPECT_EQ(38.0, Rec().Find("WideText")[0].v[1]);

    sim->GetUserControl().SimProcessRawKey(WZKEY_A);  // no ESC pending; a demonstration: two credit lines and an empty one
    DrawFrame(WzFlightViews::WZCOCKPITVIEW, KXTRUE);
    EXPECT_FALSE(Shows("Press ESC Once More to Quit"));
    const RecordedText *credit = Rec().flat.FindText("KARVELON SIMULATOR: DEMONSTRATION");
    ASSERT_NE(nullptr, credit);
    EXPECT_EQ(22, credit->y);
    // Three lines of 16 above the message: 22 + 48 = 70. The empty line counts like a written one.
    EXPECT_EQ(70.0, Rec().Find("WideText")[0].v[1]);
}

// A demonstration's lines and its caption (the hint, or a replay's pause line) read over any
// sky: each stands on its readable backing.
TEST_F(ForegroundTest, TheDemonstrationsLinesAndCaptionStandOnReadableBackings)
{
    ASSERT_NE(nullptr, BoardedJet());
    // The caption is handed over as plain text and must be drawn as given, since the loop below
    // looks for exactly this string.
    sim->SetDemoCaption("Press key to exit demonstration.");
    DrawFrame(WzFlightViews::WZCOCKPITVIEW, KXTRUE);
    const int fw = wzAsciiRenderer.GetFontWidth(), fh = wzAsciiRenderer.GetFontHeight();
    for (const char *line : {"KARVELON SIMULATOR: DEMONSTRATION", "Press ESC to end the demonstration", "Press key to exit demonstration."}) {
        const RecordedText *text = Rec().flat.FindText(line);
        ASSERT_NE(nullptr, text) << line;
        EXPECT_TRUE(StandsOnReadableBacking(Rec().flat, *text, fw, fh));
    }
}

// The flight's own lines of the text column read over any sky as the demonstration's do: the
// hint to end the flight, the second ESC's prompt and the pause line.
TEST_F(ForegroundTest, TheFlightsColumnLinesStandOnReadableBackings)
{
    WzAirplane *air = BoardedJet();
    ASSERT_NE(nullptr, air);
    // The hint to end the flight shows for an airplane standing on the ground, so the jet is put
    // into that state before the first frame.
    air->Prop().SetFlightState(WZGROUNDSTATIC, WZDIEDOF_NULL);
    const int fw = wzAsciiRenderer.GetFontWidth(), fh = wzAsciiRenderer.GetFontHeight();
    // ASSERT_NE leaves the lambda and not the test: a missing line is reported without
    // dereferencing null, and the lines after it are still checked.
    const auto expectOnBacking = [&](const char *line) {
        const RecordedText *text = Rec().flat.FindText(line);
        ASSERT_NE(nullptr, text) << line;
        EXPECT_TRUE(StandsOnReadableBacking(Rec().flat, *text, fw, fh)) << line;
    };
    DrawFrame();
    expectOnBacking("Press ESC Twice to Terminate the Simulation");

    sim->GetUserControl().SimProcessButtonFunction(WZBUTTONFUNCTION_PAUSESIMULATION, WZUSERCONTROL_FULL);
    ASSERT_EQ(KXTRUE, sim->Paused());
    sim->GetUserControl().SimProcessRawKey(WZKEY_ESC);
    DrawFrame();
    expectOnBacking("*** PAUSE ***");
    expectOnBacking("Press ESC Once More to Quit");
}

// An in-flight dialog with one button at a window position, as the stationary dialog
// stands at the top of the window and the chat dialog at its bottom.
class PlacedInFlightDialog : public WzGuiInFlightDialog {
public:
    PlacedInFlightDialog(int x, int y)
    {
        // The button is added before Fit, so that the dialog's size takes it in; the tests below
        // measure from the resulting height.
        Initialize();
        AddTextButton(0, 0, WZGUIBUTTONTYPE_PUSH, "END FLIGHT", KXTRUE);
        Fit();
        Move(x, y);
    }
};

// The dialog starts at x 300 and the text at x 20, so they do not meet sideways. The column still
// moves down, as the dialog's height at the top of the window is what counts here.
TEST_F(ForegroundTest, TheTextColumnStartsBelowADialogAtTheTopOfTheWindow)
{
    ASSERT_NE(nullptr, BoardedJet());
    sim->GetUserControl().SimProcessRawKey(WZKEY_ESC);  // one ESC pending: its prompt is the column's first line
    const struct {
        const char *what;
        int dialogY;
        bool below;
    } cases[] = {
        {"a dialog at the top", 0, true},
        {"a dialog at the bottom", 500, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        PlacedInFlightDialog dialog(300, c.dialogY);
        // With a height of zero both cases would expect y 22, and the test could not tell a moved
        // column from an unmoved one.
        ASSERT_LT(0, dialog.GetHeight());
        sim->SetCurrentInFlightDialog(&dialog);
        DrawFrame();
        // The simulation was given the address of a dialog that lives for one pass of the loop. It
        // is taken back right after the frame, before an assertion can leave the test with the
        // pointer still set.
        sim->SetCurrentInFlightDialog(nullptr);
        const RecordedText *prompt = Rec().flat.FindText("Press ESC Once More to Quit");
        ASSERT_NE(nullptr, prompt);
        EXPECT_EQ(20, prompt->x);
        // A dialog 40 pixels high at the top would put the prompt at 0 + 40 + 22 = 62.
        EXPECT_EQ(c.below ? dialog.GetTopY() + dialog.GetHeight() + 22 : 22, prompt->y) << "the text's bottom, a font height below its top";
    }
}

// A mission reading at the top of the window, as the ground-to-air mission's remaining time
// stands: 228 by 16 pixels, centred, its lower edge 32 pixels down.
class TopReadingExtension : public WzSimExtensionBase {
public:
    const char *GetIdent(void) const override { return "TOPREADING"; }
    KxArray<KxString> Serialize(const WzSimulation &) const override { return KxArray<KxString>(); }
    KXRESULT ProcessCommand(WzSimulation &, const KxConstArrayMask<KxString> &) override { return KXOK; }
    void Draw2D(const WzSimulation &, int windowId, int windowWidth, int, KxArray<LowerLeftAndBitmap> &pictures) const override
    {
        // Sub windows get no reading, so a frame holds one at most. The pixels are left unwritten,
        // because the test looks at the bitmap's place alone.
        if (windowId == 0) {
            LowerLeftAndBitmap &reading = pictures.New();
            EXPECT_EQ(KXOK, reading.bmp.PrepareBitmap(228, 16));
            reading.lowerLeft[0] = windowWidth / 2 - 114;
            reading.lowerLeft[1] = 32;
        }
    }
};

// The stationary bar at the top of the window leaves the mission's readings in sight: they
// go down below it, and stay where they are when nothing covers them.
TEST_F(ForegroundTest, TheMissionsReadingsGoBelowADialogAtTheTopOfTheWindow)
{
    // The reading spans x 286 to 514 in the 800-pixel window. A dialog at x 300 covers part of it
    // and pushes it down; one at x 600 begins to its right and does not, unlike the text column,
    // which moves for a dialog that is not above it.
    ASSERT_NE(nullptr, BoardedJet());
    sim->GetExtensions().RegisterExtension(std::make_shared<TopReadingExtension>());
    const struct {
        const char *what;
        int dialogX, dialogY;  // -1: no dialog
        bool below;
    } cases[] = {
        {"no dialog", -1, -1, false},
        {"a dialog at the top over the reading", 300, 0, true},
        {"a dialog at the top beside the reading", 600, 0, false},
        {"a dialog at the bottom", 300, 500, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        PlacedInFlightDialog dialog(c.dialogX, c.dialogY);
        sim->SetCurrentInFlightDialog(c.dialogY >= 0 ? &dialog : nullptr);
        DrawFrame();
        sim->SetCurrentInFlightDialog(nullptr);
        int found = 0;
        for (const RecordedCall &bmp : Rec().Find("Bmp")) {
            // Other bitmaps may be in the same frame, so the reading is picked by its left edge,
            // 286, which does not change when it moves down.
            if (bmp.v[0] == 400 - 114) {
                ++found;
                // The recorded y is the top edge: uncovered, the lower edge at 32 less the height
                // of 16 gives 16. Below a dialog, a gap of 4 pixels is left.
                EXPECT_EQ(c.below ? dialog.GetTopY() + dialog.GetHeight() + 4 : 16, (int)bmp.v[1]) << "the reading's top";
            }
        }
        // Without this count, a reading that was not drawn at all would pass, as the loop would
        // have compared nothing.
        EXPECT_EQ(1, found);
    }
}

// The hint to end a flight by ESC belongs to the flight: a replay of the airplane standing
// still does not show it.
TEST_F(ForegroundTest, TheEscTwiceHintShowsInTheFlightNotInItsReplay)
{
    WzAirplane *air = BoardedJet();
    ASSERT_NE(nullptr, air);
    // Eleven samples from 0 to 5 seconds, all standing on the ground, so that the replay shows the
    // airplane in the same state as the flight.
    for (int i = 0; i <= 10; ++i) {
        WzFlightRecord sample;
        sample.state = WZGROUNDSTATIC;
        ASSERT_EQ(KXTRUE, air->Record(0.5 * i, sample, KXTRUE));
    }
    air->Prop().SetFlightState(WZGROUNDSTATIC, WZDIEDOF_NULL);
    DrawFrame();
    EXPECT_TRUE(Shows("Press ESC Twice to Terminate the Simulation")) << "in the flight";

    sim->GetRun().PrepareReplaySimulation();
    ReplayRunner replay(*sim);
    replay.Start();
    replay.Frame(0.1);
    // Replaying and still standing: the flight state is as before, so the hint's absence comes
    // from the replay.
    ASSERT_EQ(KXTRUE, sim->GetReplay().IsReplaying());
    ASSERT_EQ(WZGROUNDSTATIC, air->Prop().GetFlightState());
    DrawFrame();
    EXPECT_FALSE(Shows("Press ESC Twice to Terminate the Simulation")) << "in the replay";
}

TEST_F(ForegroundTest, TheClockAndTheColumnShowInTheMainWindowOnly)
{
    ASSERT_NE(nullptr, BoardedJet());
    sim->GetMessages().AddTimedMessageWithNoLog("NOTICE");
    // The sub window shows the cockpit as well, so a clock or message drawn for it would raise the
    // counts below to two.
    ASSERT_EQ(1, WzOpenSubWindow(0));
    sim->GetViews().SetSubWindowViewMode(0, WzFlightViews::WZCOCKPITVIEW);
    DrawFrame(WzFlightViews::WZCOCKPITVIEW, KXFALSE, KXTRUE);
    EXPECT_TRUE(HasTextAt(Rec().flat, "0.00", 800 - 56, 20));
    EXPECT_TRUE(HasSegment(Rec().flat, 800 - 64, 0, 800, 0) || !Rec().flat.ShapesOf(WzCockpit2DDrawing::POLYGON).empty());
    int clocks = 0;
    for (const std::string &t : Texts()) {
        clocks += (t == "0.00" ? 1 : 0);
    }
    EXPECT_EQ(1, clocks);
    EXPECT_EQ(1u, Rec().wideTexts.size());
    EXPECT_EQ(2, Rec().Count("AircraftInterior"));  // both views show the cockpit
}

// The flight's state decides its frame: the running flight with the flags passed on in
// order, the end-of-flight frame as the flight stopped (without the clock), and nothing while
// no centring screen is up.
TEST_F(ForegroundTest, TheFlightsStateDecidesItsFrame)
{
    ASSERT_NE(nullptr, BoardedJet());
    // The view is set by hand because this test goes through the flight's run instead of
    // DrawFrame; the run decides from the state whether and how a frame is drawn.
    sim->GetViews().GetMainWindowActualViewMode().viewMode = WzFlightViews::WZCOCKPITVIEW;
    const struct {
        const char *what;
        WZSIMULATIONSTATE state;
        KXBOOL showClock;
        int swaps;
        bool clock;
    } cases[] = {
        {"running, with the clock", WZSIMSTATE_RUN, KXTRUE, 1, true},
        {"running", WZSIMSTATE_RUN, KXFALSE, 1, false},
        {"the end-of-flight frame", WZSIMSTATE_CONTINUEDIALOG, KXTRUE, 1, false},
        {"no centring screen", WZSIMSTATE_CENTERJOYSTICK, KXTRUE, 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Rec().Clear();
        sim->GetRun().DrawInNormalSimulationMode(c.state, WzFrameOptions{KXFALSE, c.showClock, KXFALSE});
        EXPECT_EQ(c.swaps, Rec().Count("Swap"));
        EXPECT_EQ(c.clock, Shows("0.00"));
        // One window in the cockpit view draws one interior for a frame, so the interiors match
        // the swaps: one where a frame is shown, none for the centring state.
        EXPECT_EQ(c.swaps, Rec().Count("AircraftInterior"));
    }
}

TEST_F(ForegroundTest, AGroundVehicleShowsItsSpeedAndItsInterior)
{
    WzGround *gnd = fixture.AddGround(*sim, "TEST_TANK", KxVec3(0.0, 0.0, 0.0));
    ASSERT_NE(nullptr, gnd);
    ASSERT_EQ(KXTRUE, sim->SetPlayerGround(gnd, KXFALSE));
    DrawFrame();
    // The tank has not moved, so its speed reads zero; the text stands 16 pixels from the left and
    // the lower edge, at (16, 584).
    EXPECT_TRUE(HasTextAt(Rec().flat, "0 km/h = 0 mph", 16, 600 - 16));
    EXPECT_EQ(1, Rec().Count("GroundInterior"));
    EXPECT_EQ(0, Rec().Count("AircraftInterior"));
    DrawFrame(WzFlightViews::WZTOWERVIEW);
    EXPECT_EQ(0, Rec().Count("GroundInterior"));
}

TEST_F(ForegroundTest, TheInteriorIsWantedInsideAndWhereInstrumentsOrGameInformationShow)
{
    // The setting brings the interior into the outside view of the player's airplane but not into
    // the tower view. It stays in the configuration between cases, so the loop sets it every time.
    ASSERT_NE(nullptr, BoardedJet());
    const struct {
        WzFlightViews::WZVIEWMODE mode;
        KXBOOL always;
        int interiors;
    } cases[] = {
        {WzFlightViews::WZCOCKPITVIEW, KXFALSE, 1},       {WzFlightViews::WZBOMBINGVIEW, KXFALSE, 1}, {WzFlightViews::WZOUTSIDEPLAYERPLANE, KXFALSE, 0},
        {WzFlightViews::WZOUTSIDEPLAYERPLANE, KXTRUE, 1}, {WzFlightViews::WZTOWERVIEW, KXTRUE, 0},
    };
    for (const auto &c : cases) {
        sim->GetConfig().alwaysShowHud = c.always;
        DrawFrame(c.mode);
        EXPECT_EQ(c.interiors, Rec().Count("AircraftInterior")) << WzFlightViews::ViewmodeToStr(c.mode) << c.always;
    }
}

}  // namespace

namespace {

// The blackout shows the load factor of the flown, living player's airplane in the cockpit
// view with "GBLACKOUT" on only: the jet pulls hard at 300 m/s until it is beyond 9 G.
TEST_F(ForegroundTest, TheBlackoutNeedsTheCockpitViewAndAFlownLivingAirplane)
{
    WzAirplane *air = BoardedJet();
    ASSERT_NE(nullptr, air);
    WzSimFrameDrawing &drawing = *static_cast<WzSimFrameDrawing *>(sim->GetDrawing());
    WzFlightViews::ActualViewMode view;
    view.viewMode = WzFlightViews::WZCOCKPITVIEW;
    sim->GetConfig().blackOut = KXTRUE;
    double g = 0.0;
    EXPECT_EQ(KXFALSE, drawing.BlackoutLoadFactor(g, view));  // 1 G or less before any step

    air->Prop().SetPositionAndAttitude(KxVec3(0.0, 3000.0, 0.0), KxAtt3());
    air->Prop().SetVelocity(KxVec3(0.0, 0.0, 300.0));
    air->Prop().SetFlightState(WZFLYING, WZDIEDOF_NULL);
    // Full elevator at 300 m/s builds the load up over several steps.
    air->Prop().SetElevator(1.0);
    // At most 400 steps of 0.01 s, 4 seconds of flight. The bound ends the loop even if 9 G is not
    // reached, and the assertion below then fails.
    for (int step = 0; step < 400 && air->Prop().GetG() <= 9.0; ++step) {
        air->Prop().Move(0.01, sim->GetAircraftCarrierList(), sim->GetFlightEnvironment().GetWeather(), sim->GetLookup());
    }
    const double load = air->Prop().GetG();
    ASSERT_GT(load, 9.0);
    ASSERT_EQ(KXTRUE, drawing.BlackoutLoadFactor(g, view));
    EXPECT_DOUBLE_EQ(load, g);

    // From a state in which the blackout applies, each case breaks one condition and then restores
    // it, so a refusal has a single cause. The dead airplane is not revived, which is why it must
    // stay last.
    const struct {
        const char *name;
        std::function<void(void)> change, undo;
    } cases[] = {
        {"the setting off", [&] { sim->GetConfig().blackOut = KXFALSE; }, [&] { sim->GetConfig().blackOut = KXTRUE; }},
        {"an outside view", [&] { view.viewMode = WzFlightViews::WZOUTSIDEPLAYERPLANE; }, [&] { view.viewMode = WzFlightViews::WZCOCKPITVIEW; }},
        {"played from its record", [&] { air->isPlayingRecord = KXTRUE; }, [&] { air->isPlayingRecord = KXFALSE; }},
        {"nobody boarded", [&] { sim->SetPlayerAirplane(nullptr, KXFALSE); }, [&] { sim->SetPlayerAirplane(air, KXFALSE); }},
        {"dead", [&] { air->Prop().SetFlightState(WZDEAD, WZDIEDOF_TERRAIN); }, [] {}},
    };
    for (const auto &c : cases) {
        c.change();
        // Clears the load left by the successful call, so that the check below shows a refusal
        // hands back no load factor.
        g = 0.0;
        EXPECT_EQ(KXFALSE, drawing.BlackoutLoadFactor(g, view)) << c.name;
        EXPECT_EQ(0.0, g) << c.name;
        c.undo();
    }
}

}  // namespace

namespace {

// The radar square at the top right follows the window's width and shows in the main
// window only, while the radar has a range.
TEST_F(ForegroundTest, TheRadarScopeOfA1200PixelWindowInTheMainWindowOnly)
{
    WzSetWindowSizeWithoutWindow(1200, 900);
    WzAirplane *air = BoardedJet();
    ASSERT_NE(nullptr, air);
    ASSERT_EQ(1, WzOpenSubWindow(0));
    // Counts the upper edge of the radar square, from (950, 10) to (1190, 10), drawn in either
    // direction. A square drawn twice would count as two.
    const auto topEdges = [&] {
        int n = 0;
        for (const RecordedSegment &s : Rec().flat.Segments()) {
            n += ((s.y1 == 10.0f && s.y2 == 10.0f && ((s.x1 == 950.0f && s.x2 == 1190.0f) || (s.x1 == 1190.0f && s.x2 == 950.0f))) ? 1 : 0);
        }
        return n;
    };
    // Increasing past the longest range comes round to zero. The loop relies on that step and
    // would not end for a radar without it.
    while (air->Prop().GetCurrentRadarRange() > KxTolerance) {
        air->Prop().IncreaseRadarRange();  // round to the step without range
    }
    DrawFrame();
    EXPECT_EQ(0, topEdges());
    // One more step from zero gives the shortest way back to a range, and the square is expected
    // once although a sub window is open.
    air->Prop().IncreaseRadarRange();
    ASSERT_GT(air->Prop().GetCurrentRadarRange(), KxTolerance);
    DrawFrame();
    EXPECT_EQ(1, topEdges());
}

}  // namespace

namespace {

// A sub window gets the demonstration flag too: no warning in either window of a demonstration.
TEST_F(ForegroundTest, SubWindowsShowWarningsButTakeTheDemonstrationFlag)
{
    WzAirplane *air = BoardedJet();
    WzAirplane *enemy = Jet(KxVec3(0.0, 1000.0, 500.0), "ENEMY", 1);
    ASSERT_TRUE(air != nullptr && enemy != nullptr);
    // The same lock as in the test with one window: a loaded weapon and the player's airplane as
    // target.
    enemy->SendCommand("LOADWEPN AIM9 2");
    ASSERT_EQ(KXTRUE, enemy->Prop().SetAirTargetKey(air->SearchKey()));
    ASSERT_EQ(1, WzOpenSubWindow(1));
    sim->GetViews().SetSubWindowViewMode(1, WzFlightViews::WZCOCKPITVIEW);
    const auto warnings = [&] {
        int n = 0;
        for (const std::string &t : Texts()) {
            n += (t == "!!YOU ARE LOCKED ON!!" ? 1 : 0);
        }
        return n;
    };
    DrawFrame(WzFlightViews::WZCOCKPITVIEW, KXFALSE);
    // One warning for each window, unlike the clock and the messages, which stay in the main
    // window. The second frame changes the demonstration flag alone, and both warnings must go.
    EXPECT_EQ(2, warnings());
    DrawFrame(WzFlightViews::WZCOCKPITVIEW, KXTRUE);
    EXPECT_EQ(0, warnings());
}

}  // namespace
