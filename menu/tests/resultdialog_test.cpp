/*
 * Builds short finished flights and checks what the result dialog tells of them: which tabs exist,
 * the wording and order of the lines, and their colours. Most tests start from FinishedFlight, add
 * objects, kill credits or a mission goal to its simulation, and then call Result(), which builds
 * a dialog from what the simulation holds at that moment, so later changes need a new dialog.
 * PageLines() copies a page out as text and colour, and Texts() and FindLine() reduce that to what
 * a test compares. The last two tests reach the dialog through the menu canvas instead, to check
 * how it is opened, kept and closed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/tests/kxrecordingoutput.h"
#include "dialogs/wzcontinuedialog.h"
#include "menu/wzguimaincanvas.h"
#include "menu/tests/menuscreen_support.h"
#include "menu/wzguiresultdialogclass.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzmissiongoal.h"

namespace {

// One static text copied out of a page, so that it can still be read after the dialog is gone.
struct ResultLine {
    std::string text;
    KxColor col;
};

// Two colours count as the same when their Ri, Gi and Bi values agree; nothing else is compared.
bool SameColor(const KxColor &a, const KxColor &b)
{
    return a.Ri() == b.Ri() && a.Gi() == b.Gi() && a.Bi() == b.Bi();
}

// The static texts of one page, in order.
std::vector<ResultLine> PageLines(const WzGuiResultDialogClass &dlg, int page)
{
    std::vector<ResultLine> lines;
    // A tab getter gives -1 for a page the dialog does not have, as the free flight test shows.
    // Such an index yields an empty list here, so the caller's comparison fails with a message
    // instead of reading a tab that is not there.
    if (page < 0 || dlg.GetTabControl() == nullptr || page >= dlg.GetTabControl()->GetNumTab()) {
        return lines;
    }
    for (const WzGuiDialogItem *item : dlg.GetTabControl()->GetTab(page).pageItem) {
        // Items that are not static texts are skipped, so the result holds just the worded lines
        // and its indices are not item indices.
        const WzGuiStatic *line = dynamic_cast<const WzGuiStatic *>(item);
        if (line != nullptr) {
            // Text and colour are copied, which lets a test write PageLines(*flight.Result(), 0):
            // that dialog is deleted at the end of the statement while the lines live on.
            lines.push_back({line->GetText().Txt(), line->GetFgColor()});
        }
    }
    return lines;
}

std::vector<std::string> Texts(const std::vector<ResultLine> &lines)
{
    std::vector<std::string> texts;
    for (const ResultLine &line : lines) {
        texts.push_back(line.text);
    }
    return texts;
}

// Finds the first line whose whole text matches, or null. The pointer leads into the vector passed
// in, so with a temporary vector it may be used only within the same expression, as the null
// checks below do.
const ResultLine *FindLine(const std::vector<ResultLine> &lines, const std::string &text)
{
    for (const ResultLine &line : lines) {
        if (line.text == text) {
            return &line;
        }
    }
    return nullptr;
}

// A finished fixture flight: the user's TEST_JET on side 0 with its last sample, other
// objects added with theirs.
struct FinishedFlight {
    // Members are initialized in the order they are declared, not the order written here. The
    // fixture must stay declared before sim, because it makes the simulation; this order also
    // destroys the simulation before the fixture.
    FinishedFlight() : sim(fixture.MakeSimulation())
    {
        user = AddAir("USER", 0, WZFLYING);
        sim->SetPlayerAirplane(user, KXFALSE);
    }
    // Adds a TEST_JET and ends it in the given state at t seconds. The sample is one entry in the
    // airplane's record, so a test can call EndAir() again with a later time to make the airplane
    // change state, for example flying at 10 s and standing at 11 s.
    WzAirplane *AddAir(const char *name, int iff, WZFLIGHTSTATE state, double t = 10.0)
    {
        WzAirplane *air = fixture.AddAirplane(*sim, "TEST_JET", KxVec3(0.0, 500.0, 0.0), KxAtt3(), iff, name);
        EndAir(*air, state, t);
        return air;
    }
    // Every sample is written at height 500 whatever its state, even for an airplane on the
    // ground, so the tests tell flying from landed by the state and not by the height.
    static void EndAir(WzAirplane &air, WZFLIGHTSTATE state, double t = 10.0)
    {
        WzFlightRecord sample;
        sample.y = 500.0;
        sample.state = (uint8_t)state;
        air.Record(t, sample, KXTRUE);
    }
    // State 0 leaves the object alive and 1 destroyed, as the Alive and Destroyed counts below
    // show. It is a primary target only when asked for, and the Summary page counts no others.
    WzGround *AddGnd(const char *name, int iff, int state, KXBOOL primary = KXFALSE)
    {
        WzGround *gnd = fixture.AddGround(*sim, "TEST_TANK", KxVec3(500.0, 0.0, 0.0), KxAtt3(), iff, name);
        gnd->isPrimaryTarget = primary;
        WzGroundRecord sample;
        sample.x = 500.0;
        sample.state = (uint8_t)state;
        gnd->Record(10.0, sample, KXTRUE);
        return gnd;
    }
    // Appends a kill credit and nothing more: the victim's record is untouched, so a test that
    // wants the victim dead must also give it such a state. The default height of 500 is the low
    // altitude that earns an airplane kill the factor 1.5. A failing ASSERT leaves this function
    // only, and the calling test runs on.
    void Kill(WzExistence *killer, WzExistence *victim, int weapon = WZWEAPON_GUN, double altitude = 500.0)
    {
        WzKillCredit credit;
        credit.killer = killer;
        credit.victim = victim;
        credit.creditOwner = WZWEAPON_CREDIT_OWNER_UNKNOWN;
        credit.weaponType = weapon;
        credit.where = KxVec3(0.0, altitude, 0.0);
        ASSERT_EQ(KXOK, sim->GetWeaponHolder().AppendKillCredit(credit));
    }
    // The dialog comes from Create() and has to go back through Delete(), so the pointer carries
    // Delete() as its deleter and the dialog is released however the test ends. Failure is
    // reported with EXPECT because ASSERT cannot be used in a function that returns a value.
    std::unique_ptr<WzGuiResultDialogClass, void (*)(WzGuiResultDialogClass *)> Result(void)
    {
        std::unique_ptr<WzGuiResultDialogClass, void (*)(WzGuiResultDialogClass *)> dlg(WzGuiResultDialogClass::Create(), WzGuiResultDialogClass::Delete);
        dlg->Initialize();
        EXPECT_EQ(KXOK, dlg->Make(sim.get(), 0));
        return dlg;
    }

    SimulationFixture fixture;
    std::unique_ptr<WzSimulation> sim;
    // Set in the constructor to the airplane that is the player at first. A test may hand the
    // player role to another object, and this pointer then still names the first jet.
    WzAirplane *user = nullptr;
};

// No goal is set, so the mission and landing pages are left out and the remaining pages move up:
// Summary is 0 and Score Detail 1. With an active mission the goal page takes index 0, which is
// why most tests ask the dialog for an index.
TEST(WzGuiResultDialogClass, FreeFlightShowsSummaryAndScoreDetailOnly)
{
    FinishedFlight flight;
    auto dlg = flight.Result();
    ASSERT_NE(nullptr, dlg->GetTabControl());
    EXPECT_EQ(2, dlg->GetTabControl()->GetNumTab());
    EXPECT_EQ(-1, dlg->GetMissionGoalTab());
    EXPECT_EQ(-1, dlg->GetLandingTab());
    EXPECT_EQ(0, dlg->GetSummaryTab());
    EXPECT_EQ(1, dlg->GetScoreDetailTab());
    EXPECT_EQ(dlg->GetSummaryTab(), dlg->GetTabControl()->GetCurrentTab());
    EXPECT_EQ(dlg->GetCloseButton(), dlg->GetFocus());
    // The facilities lines appear even with no ground object in the flight, as zero counts, while
    // missing combat is told by a sentence of its own.
    const std::vector<std::string> expected = {
        "Player flew: TEST_JET", "Final State: Still flying, not landed", "Vehicles/Facilities", "Alive:0 Destroyed:0", "No air combat", "No air strike",
        "Total score: 0"};
    EXPECT_EQ(expected, Texts(PageLines(*dlg, dlg->GetSummaryTab())));
    ASSERT_NE(nullptr, dlg->GetScoreList());
    EXPECT_EQ(0, dlg->GetScoreList()->GetNumChoice());
}

TEST(WzGuiResultDialogClass, SummaryCountsTheUserSidePrimaryTargetsAndLeavesOutWhatIsMissing)
{
    FinishedFlight flight;
    // On side 0 one primary target is alive and two are destroyed. The fourth object is no primary
    // target and the fifth belongs to side 1, so neither may change the expected 1 and 2.
    flight.AddGnd("OWN_1", 0, 0, KXTRUE);
    flight.AddGnd("OWN_2", 0, 1, KXTRUE);
    flight.AddGnd("OWN_3", 0, 1, KXTRUE);
    flight.AddGnd("OWN_NOT_PRIMARY", 0, 1);
    flight.AddGnd("ENEMY", 1, 1, KXTRUE);
    EXPECT_NE(nullptr, FindLine(PageLines(*flight.Result(), 0), "Alive:1 Destroyed:2"));

    // Making a side 1 object the user turns the count round: the truck is alive and ENEMY is
    // destroyed, giving 1 and 1, and the side 0 targets drop out.
    WzGround *truck = flight.AddGnd("TRUCK", 1, 0, KXTRUE);
    flight.sim->SetPlayerObject(truck, KXFALSE);
    std::vector<std::string> lines = Texts(PageLines(*flight.Result(), 0));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ("Vehicles/Facilities", lines[0]) << "a user in a ground vehicle has no aircraft lines";
    EXPECT_EQ("Alive:1 Destroyed:1", lines[1]) << "the vehicle's own side counts";

    // With no user at all the facilities lines go as well as the aircraft lines, although all the
    // ground objects are still in the flight.
    flight.sim->SetPlayerObject(nullptr, KXFALSE);
    lines = Texts(PageLines(*flight.Result(), 0));
    const std::vector<std::string> bare = {"No air combat", "No air strike", "Total score: 0"};
    EXPECT_EQ(bare, lines);
}

// The user's kills: a friendly airplane -100, a friendly ground object -200, an enemy
// airplane at low altitude by gun 10 x 1.5, an enemy tank by gun 5 x 1.0; kills by
// another airplane do not count.
TEST(WzGuiResultDialogClass, ScoresSumByKindAndPenaltiesShowRed)
{
    // Each kind of kill is one bit, so a case can combine them. Failure messages print the sum: 9
    // is the friendly airplane with the enemy tank (1 + 8), 12 the enemy airplane with the enemy
    // tank (4 + 8).
    enum { FRIEND_AIR = 1, FRIEND_GND = 2, ENEMY_AIR = 4, ENEMY_GND = 8, OTHERS_KILL = 16 };
    const struct {
        int kills;
        std::vector<std::string> lines;
        std::vector<int> scores;  // the Score Detail entries' signs
    } cases[] = {
        {FRIEND_AIR, {"Air-to-air Penalty: 100", "Killed 0 aircrafts", "No air strike", "Total score: 0"}, {-1}},
        {FRIEND_AIR | ENEMY_GND,
         {"Air-to-air Penalty: 100", "Killed 0 aircrafts", "Air-to-ground Score: 5", "Killed 1 ground targets", "Total score: 0"},
         {-1, 1}},
        {ENEMY_AIR | ENEMY_GND, {"Air-to-air Score: 15", "Killed 1 aircrafts", "Air-to-ground Score: 5", "Killed 1 ground targets", "Total score: 20"}, {1, 1}},
        {FRIEND_GND, {"No air combat", "Air-to-ground Penalty: 200", "Killed 0 ground targets", "Total score: 0"}, {-1}},
        {OTHERS_KILL, {"No air combat", "No air strike", "Total score: 0"}, {}},
    };
    // All four possible victims end dead or destroyed in every case, and only the credits differ,
    // so the scores must come from the credits and not from the victims' states. The total does
    // not go below zero: a penalty of 100 against a score of 5 still expects 0, while 10 x 1.5 + 5
    // x 1.0 gives 20. A friendly kill brings its penalty but is not counted among the kills.
    for (const auto &c : cases) {
        FinishedFlight flight;
        WzAirplane *friendAir = flight.AddAir("WINGMAN", 0, WZDEAD);
        WzAirplane *enemyAir = flight.AddAir("BANDIT", 1, WZDEAD);
        WzGround *friendGnd = flight.AddGnd("DEPOT", 0, 1);
        WzGround *enemyGnd = flight.AddGnd("TARGET", 1, 1);
        if ((c.kills & FRIEND_AIR) != 0) {
            flight.Kill(flight.user, friendAir);
        }
        if ((c.kills & ENEMY_AIR) != 0) {
            flight.Kill(flight.user, enemyAir);
        }
        if ((c.kills & FRIEND_GND) != 0) {
            flight.Kill(flight.user, friendGnd);
        }
        if ((c.kills & ENEMY_GND) != 0) {
            flight.Kill(flight.user, enemyGnd);
        }
        // The wingman gets the credit for both enemies, so the user's page must read as if there
        // had been no combat and the score list must be empty.
        if ((c.kills & OTHERS_KILL) != 0) {
            flight.Kill(friendAir, enemyAir);
            flight.Kill(friendAir, enemyGnd);
        }
        auto dlg = flight.Result();
        std::vector<ResultLine> lines = PageLines(*dlg, dlg->GetSummaryTab());
        // Erasing four lines from a shorter vector would be undefined, so the test stops here if
        // the page is too short.
        ASSERT_GE(lines.size(), 4u) << c.kills;
        lines.erase(lines.begin(), lines.begin() + 4);  // the aircraft, state and facilities lines
        EXPECT_EQ(c.lines, Texts(lines)) << c.kills;
        for (const ResultLine &line : lines) {
            const bool penalty = line.text.find("Penalty") != std::string::npos;
            // Checks both directions: a penalty line must be red, and any other line must not be.
            EXPECT_EQ(penalty, SameColor(KxRed(), line.col)) << line.text;
        }
        const WzGuiListBox *list = dlg->GetScoreList();
        ASSERT_NE(nullptr, list);
        // An ASSERT, because the loop below runs to the list's count and uses the same index in
        // c.scores.
        ASSERT_EQ((int)c.scores.size(), list->GetNumChoice()) << c.kills;
        for (int i = 0; i < list->GetNumChoice(); ++i) {
            KxColor col;
            ASSERT_EQ(KXTRUE, list->GetStringFgColor(col, i));
            // The order counts too: in case 9 the red entry for the airplane comes first and the
            // green one for the tank second.
            EXPECT_TRUE(SameColor(c.scores[i] < 0 ? KxRed() : KxDarkGreen(), col)) << c.kills << " entry " << i;
        }
    }
}

// Asks the dialog for the words and colour of each kind directly, with no flight and without
// Initialize() or Make(). That also covers UNKNOWN, which none of the recorded flights in the next
// test leads to.
TEST(WzGuiResultDialogClass, FinalStateWordsAndColours)
{
    using F = WzFinalState;
    const struct {
        F::KIND state;
        const char *text;
        // A temporary bound to this reference by the braces lives as long as the array, so the
        // table holds whether a colour function returns a value or a reference.
        const KxColor &col;
    } cases[] = {
        {F::FLYING, "Still flying, not landed", KxWhite()},
        {F::LANDED, "Landed, not stopped", KxWhite()},
        {F::LANDEDSTOPPED, "Landed and safely stopped", KxDarkGreen()},
        {F::NOTTAKENOFF, "On the ground, not taken off", KxWhite()},
        {F::OVERRUN, "Overrun", KxRed()},
        {F::DEAD, "Dead", KxRed()},
        {F::UNKNOWN, "Unknown", KxWhite()},
    };
    std::unique_ptr<WzGuiResultDialogClass, void (*)(WzGuiResultDialogClass *)> dlg(WzGuiResultDialogClass::Create(), WzGuiResultDialogClass::Delete);
    for (const auto &c : cases) {
        // Both are filled in by the call. They are made anew for each case so that nothing can be
        // carried over from the one before.
        KxColor col;
        KxWString text;
        dlg->FinalAirplaneStateString(col, text, c.state);
        EXPECT_EQ(c.text, std::string(text.GetUTF8String().Txt())) << c.state;
        EXPECT_TRUE(SameColor(c.col, col)) << c.state;
    }
}

// One final state on every surface: what the end-of-flight question, the Summary page and a
// landing goal's line tell of the user's airplane, from what its record holds. On the ground
// without having come down from the air since it was put at its start, it has not landed.
TEST(WzGuiResultDialogClass, TheQuestionAndEveryPageTellTheSameFinalState)
{
    struct Sample {
        double t;
        WZFLIGHTSTATE state;
    };
    const WZFLIGHTSTATE stand = WZGROUNDSTATIC, roll = WZGROUND, fly = WZFLYING;
    // The landing goal asks for more than touching down: "landed, rolling" still expects the
    // failure line, and only an airplane that was in the air and then came to a stop expects the
    // success line.
    const char *missed = "FAILURE: You failed to land at the destination.", *arrived = "SUCCESS: You landed at the destination.";
    const struct {
        const char *what;
        std::vector<Sample> before, after;  // the samples before and after a reset to the start (none before: no reset)
        const char *question, *summary, *goal;
    } cases[] = {
        {"ended before moving", {}, {{0, stand}, {5, stand}}, "ON THE GROUND, NOT TAKEN OFF", "On the ground, not taken off", missed},
        {"rolling, never airborne", {}, {{0, stand}, {5, roll}}, "ON THE GROUND, NOT TAKEN OFF", "On the ground, not taken off", missed},
        {"took off, still flying", {}, {{0, stand}, {3, fly}}, "STILL FLYING, NOT LANDED", "Still flying, not landed", missed},
        {"landed, rolling", {}, {{0, stand}, {3, fly}, {6, roll}}, "LANDED, NOT STOPPED", "Landed, not stopped", missed},
        {"landed and stopped", {}, {{0, stand}, {3, fly}, {6, roll}, {9, stand}}, "LANDED AND SAFELY STOPPED", "Landed and safely stopped", arrived},
        {"crashed", {}, {{0, stand}, {3, fly}, {6, WZDEAD}}, "DEAD", "Dead", missed},
        {"ran off the runway", {}, {{0, stand}, {3, roll}, {6, WZOVERRUN}}, "OVERRUN", "Overrun", missed},
        {"flown, then continued from the start, rolling",
         {{0, stand}, {3, fly}},
         {{10, stand}, {12, roll}},
         "ON THE GROUND, NOT TAKEN OFF",
         "On the ground, not taken off",
         missed},
        {"landed, then continued from the start",
         {{0, stand}, {3, fly}, {6, roll}, {9, stand}},
         {{10, stand}},
         "ON THE GROUND, NOT TAKEN OFF",
         "On the ground, not taken off",
         missed},
        {"continued from the start, then landed",
         {{0, stand}, {3, fly}},
         {{10, stand}, {12, fly}, {15, roll}, {18, stand}},
         "LANDED AND SAFELY STOPPED",
         "Landed and safely stopped",
         arrived},
    };
    for (const auto &c : cases) {
        FinishedFlight flight;
        // A fresh airplane takes over as the player because flight.user already has a flying
        // sample at 10 s, which would mix with the table's samples that start at 0.
        WzAirplane *air = flight.fixture.AddAirplane(*flight.sim, "TEST_JET", KxVec3(0.0, 0.0, 0.0), KxAtt3(), 0, "PATROL");
        ASSERT_NE(nullptr, air);
        flight.sim->SetPlayerAirplane(air, KXFALSE);
        for (const Sample &s : c.before) {
            FinishedFlight::EndAir(*air, s.state, s.t);
        }
        // The mark at 9.5 s falls between the two lists, whose samples end at 9 s at the latest
        // and go on at 10 s, so the record stays in time order. What came before it no longer
        // counts: an airplane that flew at 3 s and only rolls at 12 s is expected as not taken
        // off.
        if (!c.before.empty()) {
            air->RecordBeforePlacement(9.5);
        }
        for (const Sample &s : c.after) {
            FinishedFlight::EndAir(*air, s.state, s.t);
        }
        WzMissionGoal goal;
        goal.goalFlag = WzMissionGoal::LAND;
        flight.sim->SetMissionGoal(goal);

        // The question and the result dialog are built separately and share only the simulation,
        // so they agree only if both read the same state from the record. This one too must be
        // released through its own Delete().
        std::unique_ptr<WzContinueDialog, void (*)(WzContinueDialog *)> question(WzContinueDialog::Create(), WzContinueDialog::Delete);
        question->MakeDialog(flight.sim.get());
        ASSERT_NE(nullptr, question->stateText);
        EXPECT_EQ(std::string("PLAYER STATE: ") + c.question, question->stateText->GetText().Txt()) << c.what;
        auto dlg = flight.Result();
        EXPECT_NE(nullptr, FindLine(PageLines(*dlg, dlg->GetSummaryTab()), std::string("Final State: ") + c.summary)) << c.what;
        EXPECT_NE(nullptr, FindLine(PageLines(*dlg, dlg->GetMissionGoalTab()), c.goal)) << c.what;
    }
}

// A failed mission says why, whatever the user flew or drove: the ground-to-air mission's gun
// and the intercept's airplane ended early, alive or destroyed, with the goal to defend the
// base's primary targets for 900 s.
TEST(WzGuiResultDialogClass, AFailedMissionSaysWhyForAGroundVehicleAsForAnAirplane)
{
    // A dead user is told of the death and not of the early end: the destroyed cases stop at 300 s
    // of 900 s as well, yet expect only the second text.
    const char *ended = "FAILURE: You terminated the mission in the middle.", *killed = "FAILURE: You are killed in action.";
    const struct {
        const char *what;
        bool groundVehicle, destroyed;
        double lastSample;
        std::vector<std::string> lines;
    } cases[] = {
        {"the gun, ended early", true, false, 300.0, {"MISSION FAILED.", ended}},
        {"the gun, destroyed early", true, true, 300.0, {"MISSION FAILED.", killed}},
        {"the gun, to the end", true, false, 900.0, {"SUCCESS!", "SUCCESS: 1 vehicles/facilities survived."}},
        {"the airplane, ended early", false, false, 300.0, {"MISSION FAILED.", ended}},
        {"the airplane, shot down early", false, true, 300.0, {"MISSION FAILED.", killed}},
    };
    for (const auto &c : cases) {
        FinishedFlight flight;
        // The one primary target on the user's side, alive in every case, so the required single
        // survivor is always there and a failure can only come from how the user ended. The gun is
        // added without the primary flag, which keeps the survivor count at 1.
        flight.AddGnd("HQ", 0, 0, KXTRUE);
        if (c.groundVehicle) {
            WzGround *gun = flight.AddGnd("GUN", 0, 0);
            WzGroundRecord last;
            last.x = 500.0;
            last.state = (uint8_t)(c.destroyed ? 1 : 0);
            // AddGnd() has already recorded a sample at 10 s; this later one decides how the gun
            // ended.
            ASSERT_EQ(KXTRUE, gun->Record(c.lastSample, last, KXTRUE));
            flight.sim->SetPlayerGround(gun, KXFALSE);
        }
        // The jet is recorded to the same time even when the gun is the user, and it dies only
        // when it is the user itself. In the gun's cases the "killed" text therefore has to come
        // from the gun's own record.
        FinishedFlight::EndAir(*flight.user, c.destroyed && !c.groundVehicle ? WZDEAD : WZFLYING, c.lastSample);  // the flight's last sample
        WzMissionGoal goal;
        goal.goalFlag = WzMissionGoal::DEFPRMGND;
        goal.defPrmGnd = 1;
        goal.duration = 900.0;
        flight.sim->SetMissionGoal(goal);
        auto dlg = flight.Result();
        EXPECT_EQ(c.lines, Texts(PageLines(*dlg, dlg->GetMissionGoalTab()))) << c.what;
    }
}

// A coloured line keeps its colour where that stands out from the tab page (the toolkit's
// own blue page) and gets a dark backing where it does not (the program's light grey page).
TEST(WzGuiResultDialogClass, TheFinalStateStandsOutFromThePageInEveryColourSet)
{
    for (bool programColors : {false, true}) {
        SCOPED_TRACE(programColors ? "the program's colours" : "the toolkit's colours");
        // Put in place before the dialog is made, since the lines and their backing are built
        // along with the dialog.
        WzTestGuiColorSet colors(programColors);
        FinishedFlight flight;
        auto dlg = flight.Result();
        const WzGuiStatic *state = WzTestPageStatic(*dlg->GetTabControl(), dlg->GetSummaryTab(), "Final State: Still flying, not landed");
        ASSERT_NE(nullptr, state);
        EXPECT_TRUE(SameColor(KxWhite(), state->GetFgColor()));
        EXPECT_EQ(programColors ? KXTRUE : KXFALSE, state->GetFill());
        if (programColors) {
            // Only the green component is measured, with a value below 64 taken as dark.
            EXPECT_GT(64, state->GetFillColor().Gi()) << "a dark backing behind the white text";
        }
    }
}

// The mission page, first and selected when the flight has an active mission. The user's
// jet ends flying at 10 s unless a case says otherwise.
TEST(WzGuiResultDialogClass, MissionGoalPageWordsEachGoal)
{
    using G = WzMissionGoal;
    const struct {
        const char *what;
        int goals;
        // Zero asks for no minimum time: those flights end at 11 s without a line about an early
        // end, whereas 600 with the same ending brings one.
        double duration;
        WZFLIGHTSTATE userState;
        bool hqDestroyed, banditAlive, escortFlying;
        std::vector<std::string> lines;
    } cases[] = {
        {"all met",
         G::SURVIVE | G::DEFGND | G::DESTROYAIR | G::DESTROYALLAIR | G::MUSTLAND | G::DEFPRMGND,
         0.0,
         WZFLYING,
         false,
         false,
         false,
         {"SUCCESS!", "SUCCESS: 1 vehicles/facilities survived.", "SUCCESS: HQ has survived.", "SUCCESS: BANDIT has been killed",
          "SUCCESS: All enemy aircrafts hav been killed.", "SUCCESS: ESCORT has landed safely."}},
        {"one fails",
         G::SURVIVE | G::DEFGND | G::DESTROYAIR | G::DESTROYALLAIR | G::MUSTLAND,
         0.0,
         WZFLYING,
         true,
         false,
         false,
         {"MISSION FAILED.", "FAILURE: HQ has been destroyed.", "SUCCESS: All enemy aircrafts hav been killed.", "SUCCESS: ESCORT has landed safely."}},
        {"killed", G::SURVIVE, 0.0, WZDEAD, false, false, false, {"MISSION FAILED.", "FAILURE: You are killed in action."}},
        {"ended early", G::SURVIVE, 600.0, WZFLYING, false, false, false, {"MISSION FAILED.", "FAILURE: You terminated the mission in the middle."}},
        {"targets escape",
         G::DESTROYAIR | G::DESTROYALLAIR | G::DEFPRMGND,
         0.0,
         WZFLYING,
         true,
         true,
         false,
         {"MISSION FAILED.", "FAILURE: Too many vehicles/facilities have been destroyed. (Survived=0, Needed=1)", "FAILURE: Failed to kill BANDIT",
          "FAILURE: Failed to kill all enemy aircrafts."}},
        {"escort airborne", G::MUSTLAND, 0.0, WZFLYING, false, false, true, {"MISSION FAILED.", "FAILURE: ESCORT has not landed."}},
        {"no landing", G::LAND, 0.0, WZFLYING, false, false, false, {"MISSION FAILED.", "FAILURE: You failed to land at the destination."}},
        {"landed", G::LAND, 0.0, WZGROUNDSTATIC, false, false, false, {"SUCCESS!", "SUCCESS: You landed at the destination."}},
    };
    for (const auto &c : cases) {
        FinishedFlight flight;
        // The user was already flying at 10 s, so WZGROUNDSTATIC at 11 s is a landing from the air
        // and meets the landing goal, which a jet that had only stood on the ground would not.
        FinishedFlight::EndAir(*flight.user, c.userState, 11.0);
        flight.AddGnd("HQ", 0, c.hqDestroyed ? 1 : 0, KXTRUE);
        // A dead spin is enough to count as killed. No kill credits are added in this test, so the
        // goals about enemy aircraft are judged from the airplane's state alone.
        flight.AddAir("BANDIT", 1, c.banditAlive ? WZFLYING : WZDEADSPIN);
        WzAirplane *escortAir = flight.AddAir("ESCORT", 0, WZFLYING, 9.0);  // in the air, then on the ground when it landed
        FinishedFlight::EndAir(*escortAir, c.escortFlying ? WZFLYING : WZGROUNDSTATIC, 11.0);
        WzMissionGoal goal;
        // The details below are filled in for every case, but only the goals flagged here are
        // judged. HQ is the single primary target, so with it destroyed the count reads Survived=0
        // against Needed=1.
        goal.goalFlag = c.goals;
        goal.duration = c.duration;
        goal.defPrmGnd = 1;
        goal.defGnd.AppendItem(KxString("HQ"));
        goal.destroyAir.AppendItem(KxString("BANDIT"));
        WzMissionGoal::AircraftMustLand escort;
        escort.aircraftTag.Set("ESCORT");
        goal.mustLand.AppendItem(escort);
        flight.sim->SetMissionGoal(goal);

        auto dlg = flight.Result();
        EXPECT_EQ(3, dlg->GetTabControl()->GetNumTab()) << c.what;
        EXPECT_EQ(0, dlg->GetMissionGoalTab()) << c.what;
        // The mission page is also the one the dialog opens on; without a mission it opens on the
        // Summary page.
        EXPECT_EQ(0, dlg->GetTabControl()->GetCurrentTab()) << c.what;
        const std::vector<ResultLine> lines = PageLines(*dlg, dlg->GetMissionGoalTab());
        EXPECT_EQ(c.lines, Texts(lines)) << c.what;
        for (const ResultLine &line : lines) {
            // "FAIL" occurs both in "FAILURE:" and in the headline "MISSION FAILED.", so one
            // search covers the headline and the goal lines.
            const bool failure = line.text.find("FAIL") != std::string::npos;
            EXPECT_TRUE(SameColor(failure ? KxRed() : KxDarkGreen(), line.col)) << c.what << ": " << line.text;
        }
    }
}

// The canvas keeps one result dialog: made at its first use, rebuilt for each flight, closed
// by its Close item with the close result the canvas gave.
TEST(WzGuiResultDialogClass, CanvasKeepsOneDialogAndRebuildsItForEachFlight)
{
    KxRecordingOutput quiet;
    WzGuiMainCanvas canvas;
    EXPECT_EQ(nullptr, canvas.GetResultDialog());

    FinishedFlight mission;
    WzMissionGoal goal;
    goal.goalFlag = WzMissionGoal::SURVIVE;
    mission.sim->SetMissionGoal(goal);
    canvas.StartSimulationResultDialog(mission.sim.get(), 0);
    WzGuiResultDialogClass *first = canvas.GetResultDialog();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first, canvas.GetActiveModalDialog());
    EXPECT_EQ(3, first->GetTabControl()->GetNumTab());
    // The kept dialog must not free itself on closing, or the canvas and the pointer held here
    // would be left pointing at a deleted object.
    EXPECT_EQ(KXFALSE, first->IsSelfDestructive());
    EXPECT_EQ(KXFALSE, first->GetTransparency());

    ASSERT_EQ(KXOK, canvas.ProcessCommand(KxString("CLICK $activeModalDialog close")));
    EXPECT_EQ(nullptr, canvas.GetActiveModalDialog());
    EXPECT_EQ(KXTRUE, first->GetEndModal());
    EXPECT_EQ(0, first->GetResult());
    // Dialogs that do destroy themselves are freed in this call, so the kept one is looked up
    // again only after it.
    canvas.Interval();
    EXPECT_EQ(first, canvas.GetResultDialog()) << "closing only detaches the kept dialog";

    FinishedFlight freeFlight;
    // Closes with 1 where the first flight used 0, so the last check cannot pass on a result left
    // over from the earlier closing.
    canvas.StartSimulationResultDialog(freeFlight.sim.get(), 1);
    EXPECT_EQ(first, canvas.GetResultDialog());
    EXPECT_EQ(first, canvas.GetActiveModalDialog());
    EXPECT_EQ(2, first->GetTabControl()->GetNumTab()) << "nothing of the earlier flight survives";
    EXPECT_EQ(-1, first->GetMissionGoalTab());
    ASSERT_EQ(KXOK, canvas.ProcessCommand(KxString("CLICK $activeModalDialog close")));
    EXPECT_EQ(1, first->GetResult());
}

// The run loop's notices of a flight's or a replay's end open the result of the world's
// flight, closing with 0; without a world or a flight there is nothing to show.
TEST(WzGuiResultDialogClass, EndOfAFlightOrAReplayShowsTheResultOfTheWorldsFlight)
{
    // The world is shared by both rounds, while each round gets a new screen that starts without a
    // world.
    SimulationFixture fixture;
    WzWorld &world = fixture.World();
    for (int replay = 0; replay < 2; ++replay) {
        WzTestMenuScreen screen;
        // Lets the same three steps run for either kind of ending: no world, a world without a
        // flight, and a world with one.
        const auto notice = [&screen, replay]() {
            if (replay == 1) {
                screen.canvas.OnTerminateReplay();
            } else {
                screen.canvas.OnTerminateSimulation(3);  // a regular flight
            }
        };
        notice();
        EXPECT_EQ(nullptr, screen.canvas.GetActiveModalDialog()) << "no world, replay " << replay;
        screen.runLoop.world = &world;
        // In the second round the world still holds the flight of the first, which has to go
        // before the case without a flight can be tried.
        if (world.GetSimulation() != nullptr) {
            world.TerminateSimulation();
        }
        notice();
        EXPECT_EQ(nullptr, screen.canvas.GetActiveModalDialog()) << "no flight, replay " << replay;

        ASSERT_EQ(KXOK, world.PrepareSimulation());
        // A different type from the TEST_JET of the other tests, so the first line of the page
        // shows that the dialog was built from this world's own player.
        WzAirplane *player = fixture.AddAirplane(*world.GetSimulation(), "TEST_PROP", KxVec3(0.0, 0.0, 0.0));
        ASSERT_NE(nullptr, player);
        world.GetSimulation()->SetPlayerAirplane(player, KXFALSE);
        notice();
        WzGuiResultDialogClass *shown = screen.canvas.GetResultDialog();
        ASSERT_NE(nullptr, shown) << "replay " << replay;
        EXPECT_EQ(shown, screen.canvas.GetActiveModalDialog());
        const std::vector<std::string> lines = Texts(PageLines(*shown, shown->GetSummaryTab()));
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ("Player flew: TEST_PROP", lines[0]) << "the world's flight, replay " << replay;
        ASSERT_EQ(KXOK, screen.Command("CLICK $activeModalDialog close"));
        EXPECT_EQ(0, shown->GetResult());
    }
}

}  // namespace
