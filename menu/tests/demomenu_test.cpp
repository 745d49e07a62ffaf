// The Auto Demo sub-menu: its items, the discard question before each demonstration, the
// reduced new-flight dialogs, and what the run loop is asked to start.

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "app/shared/wzfilename.h"
#include "app/wzflightconfig.h"
#include "dialogs/wzguinewflightdialogclass.h"
#include "gui/wzguitabcontrol.h"
#include "menu/tests/menuscreen_support.h"
#include "menu/wzguimainmenu.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzworld.h"

namespace {

// Each test starts with no flight and settings that preselect TEST_FIELD and TEST_PROP.
class DemoMenu : public ::testing::Test {
protected:
    // The names saved here come back in the run loop's entries once a new-flight dialog is closed
    // with OK.
    void SetUp() override
    {
        WzFlightConfig cfg;
        cfg.defAirplane.Set("TEST_PROP");
        cfg.defField.Set("TEST_FIELD");
        ASSERT_EQ(KXOK, cfg.Save(WzGetConfigFile()));
    }
    // The file lies in the user directory, outside the fixture's objects, so it has to be removed
    // by hand.
    void TearDown() override { remove(WzTestUserFile(WzGetConfigFile).c_str()); }

    // The field is added only once the simulation is prepared, and the airplane only after both
    // succeed. The player gets TEST_JET, not the preselected TEST_PROP.
    KXRESULT LoadFlight(void)
    {
        KxRecordingOutput quiet;
        if (world.PrepareSimulation() != KXOK || world.AddField(nullptr, "TEST_FIELD", KxVec3(), KxAtt3(), KXFALSE, KXFALSE, 0xffffffff) == nullptr) {
            return KXERR;
        }
        return world.AddAirplane("TEST_JET", KXTRUE, 0) != nullptr ? KXOK : KXERR;
    }

    // Null also when the open dialog is the discard question, so a non-null result shows that the
    // chain has reached the new-flight dialog.
    WzGuiNewFlightDialogClass *ShownNewFlightDialog(void) { return dynamic_cast<WzGuiNewFlightDialogClass *>(screen.canvas.GetActiveModalDialog()); }

    // Keep this order: world refers into fixture, and screen is built on that same world and must
    // be destroyed before it.
    SimulationFixture fixture;
    WzWorld &world = fixture.World();
    WzTestMenuScreen screen{&fixture.World()};
};

// A null column is passed on as null, so a caller can nest the lookups and catch a missing menu at
// either level with one assertion.
WzGuiPopUpMenu *DemoSubMenu(WzGuiPopUpMenu *column, const char *label)
{
    return column != nullptr ? WzTestColumn(*column, label) : nullptr;
}

TEST_F(DemoMenu, TheAutoDemoMenuHoldsTheDemonstrationsAndEveryManoeuvreOnce)
{
    WzGuiPopUpMenu *const autoDemo = DemoSubMenu(WzTestColumn(*screen.canvas.GetMainMenu(), "Option(O)"), "Auto Demo (D)");
    ASSERT_NE(nullptr, autoDemo);
    EXPECT_EQ("Aerobatics (A)\nDogfight (D)\nLanding (L)\nCarrier Landing (C)\n", WzTestItemLabels(*autoDemo));
    WzGuiPopUpMenu *const acro = DemoSubMenu(autoDemo, "Aerobatics (A)");
    ASSERT_NE(nullptr, acro);
    ASSERT_EQ(WzGuiMainMenu::numAcroItem, acro->GetNumItem());
    auto *const menu = dynamic_cast<WzGuiMainMenu *>(screen.canvas.GetMainMenu());
    ASSERT_NE(nullptr, menu);
    std::set<int> acroTypes;
    // The sub-menu and the acroItem array must hold the same items in the same order, since both
    // are used to reach a manoeuvre.
    for (int i = 0; i < WzGuiMainMenu::numAcroItem; ++i) {
        EXPECT_EQ(acro->GetItem(i), menu->acroItem[i]) << i;
        acroTypes.insert(menu->AcroTypeOf(acro->GetItem(i)));
    }
    // A set drops duplicates, so 41 entries with 1 as the smallest and 41 as the largest mean that
    // every number from 1 to 41 occurs.
    EXPECT_EQ(41u, acroTypes.size());
    EXPECT_EQ(1, *acroTypes.begin());
    EXPECT_EQ(41, *acroTypes.rbegin());
    // This first item is manoeuvre 41, as the table of started demonstrations below shows, so an
    // item's position must not be taken for its type.
    EXPECT_EQ("Star of David", WzTestUtf8(acro->GetItem(0)->GetString())) << "the menu is not in numeric order";
    // Type 0 means no manoeuvre, for a foreign item and for null alike; real types start at 1.
    EXPECT_EQ(0, menu->AcroTypeOf(autoDemo->GetItem(1))) << "the Dogfight item is no manoeuvre";
    EXPECT_EQ(0, menu->AcroTypeOf(nullptr));
}

TEST_F(DemoMenu, DogfightStartsAtOnceWithoutAFlightAndAsksFirstWithOne)
{
    // In the last row the demonstration starts straight after Yes, without a new-flight dialog,
    // unlike the landings and the air show.
    const struct {
        const char *name;
        bool loaded;
        const char *answer;  // null: no question expected
        size_t demos;
    } cases[] = {
        {"no flight", false, nullptr, 1},
        {"No keeps the flight", true, "CLICK confirmDeleteDlg cancel", 0},
        {"Yes", true, "CLICK confirmDeleteDlg ok", 1},
    };
    for (const auto &c : cases) {
        screen.runLoop.demos.clear();
        // Ends the flight that an earlier row loaded, so that whether the question appears depends
        // on this row alone.
        world.TerminateSimulation();
        if (c.loaded) {
            ASSERT_EQ(KXOK, LoadFlight()) << c.name;
        }
        ASSERT_EQ(KXOK, screen.Command("CLICK $mainMenu demo/dogFight")) << c.name;
        if (c.answer != nullptr) {
            EXPECT_TRUE(screen.runLoop.demos.empty()) << c.name << ": nothing before the answer";
            ASSERT_EQ(KXOK, screen.Command(c.answer)) << c.name;
        }
        EXPECT_EQ(nullptr, screen.canvas.GetActiveModalDialog()) << c.name;
        ASSERT_EQ(c.demos, screen.runLoop.demos.size()) << c.name;
        if (c.demos == 1) {
            // Entries consist of a kind, a field, an airplane and a number with spaces between
            // them. The dogfight passes no names on, which leaves three spaces in a row.
            EXPECT_EQ("dogfight   0", screen.runLoop.demos[0]) << c.name;
        }
        // Holds after Yes too: the flight stays prepared although the demonstration has been asked
        // for.
        EXPECT_EQ(c.loaded ? KXTRUE : KXFALSE, world.SimulationIsPrepared()) << c.name << ": the question itself discards nothing";
        screen.canvas.Interval();  // the self-destructive question freed
    }
}

// The landing ones show the wingmen page and day or night, the air show neither; none has a
// formation page or an enabled Fly Now. OK passes the chosen field and airplane on.
TEST_F(DemoMenu, EachDemonstrationsNewFlightDialogHasItsSwitchesAndOkStartsIt)
{
    // In an air-show entry the last number is the manoeuvre's type, for example 29 for
    // acro/bombburst6; the landings have 0 there.
    const struct {
        const char *ident;
        int wingmenAndDayOrNight;
        const char *started;
    } cases[] = {
        {"demo/landing", 1, "landing TEST_FIELD TEST_PROP 0"},      {"demo/carrierLanding", 1, "carrier TEST_FIELD TEST_PROP 0"},
        {"acro/bombburst6", 0, "airshow TEST_FIELD TEST_PROP 29"},  {"acro/rockwinggear", 0, "airshow TEST_FIELD TEST_PROP 26"},
        {"acro/starofdavid", 0, "airshow TEST_FIELD TEST_PROP 41"}, {"acro/corkscrew", 0, "airshow TEST_FIELD TEST_PROP 1"},
    };
    // OK adds an entry to the run loop's list and no row loads a flight, so the discard question
    // appears in none of them.
    for (const auto &c : cases) {
        screen.runLoop.demos.clear();
        ASSERT_EQ(KXOK, screen.Command((std::string("CLICK $mainMenu ") + c.ident).c_str())) << c.ident;
        WzGuiNewFlightDialogClass *const dialog = ShownNewFlightDialog();
        ASSERT_NE(nullptr, dialog) << c.ident << ": no flight, so no question";
        // A self-destructive dialog is freed by the canvas in the Interval at the end of the row,
        // so this pointer must not be used after that.
        EXPECT_EQ(KXTRUE, dialog->IsSelfDestructive()) << c.ident;
        // What a dialog does not offer is never made, so its pointer stays null and can be
        // compared with the row's switch.
        EXPECT_EQ(c.wingmenAndDayOrNight == 1, dialog->wingmanLabel[0] != nullptr) << c.ident << ": the wingmen page";
        EXPECT_EQ(c.wingmenAndDayOrNight == 1, dialog->dayBtn != nullptr && dialog->nightBtn != nullptr) << c.ident << ": day or night";
        EXPECT_EQ(nullptr, dialog->formationList) << c.ident;
        // Fly Now is handled differently from the formation list: the button must exist but be
        // disabled.
        ASSERT_NE(nullptr, dialog->flyNowBtn) << c.ident;
        EXPECT_EQ(KXFALSE, dialog->flyNowBtn->GetEnabled()) << c.ident;
        EXPECT_EQ(1, dialog->option.canChangeLoading) << c.ident;
        EXPECT_EQ(1, dialog->option.canChangeEnvironment) << c.ident;
        ASSERT_EQ(KXOK, screen.Command("CLICK $activeModalDialog ok")) << c.ident;
        EXPECT_EQ(nullptr, screen.canvas.GetActiveModalDialog()) << c.ident;
        ASSERT_EQ(1u, screen.runLoop.demos.size()) << c.ident;
        EXPECT_EQ(c.started, screen.runLoop.demos[0]) << c.ident;
        screen.canvas.Interval();  // the self-destructive dialog freed
    }
    // The value stays after the dialog is gone: the last row, acro/corkscrew, is manoeuvre 1.
    EXPECT_EQ(1, screen.canvas.GetAirShowType()) << "the last manoeuvre chosen";
}

TEST_F(DemoMenu, NoCancelOrEscEndsADemonstrationChainWithTheFlightKept)
{
    // A refused question ends the chain, so those rows have no second answer. The others accept
    // the question and then leave the new-flight dialog, by its Cancel button or by Esc.
    const struct {
        const char *ident;
        const char *answers[2];  // to the question, then to the new-flight dialog (null: none)
    } cases[] = {
        {"demo/landing", {"CLICK confirmDeleteDlg cancel", nullptr}},
        {"demo/carrierLanding", {"CLICK confirmDeleteDlg ok", "CLICK $activeModalDialog cancel"}},
        {"acro/rockwing", {"CLICK confirmDeleteDlg ok", "KEYIN ESC"}},
        {"acro/letter8", {"CLICK confirmDeleteDlg cancel", nullptr}},
    };
    // Loaded once for all rows. Each row must keep the flight, or the next would meet no question
    // and its first answer would fail.
    ASSERT_EQ(KXOK, LoadFlight());
    for (const auto &c : cases) {
        ASSERT_EQ(KXOK, screen.Command((std::string("CLICK $mainMenu ") + c.ident).c_str())) << c.ident;
        for (const char *answer : c.answers) {
            if (answer != nullptr) {
                ASSERT_NE(nullptr, screen.canvas.GetActiveModalDialog()) << c.ident << ": " << answer;
                ASSERT_EQ(KXOK, screen.Command(answer)) << c.ident << ": " << answer;
            }
        }
        // After a refusal this also shows that no new-flight dialog followed the question.
        EXPECT_EQ(nullptr, screen.canvas.GetActiveModalDialog()) << c.ident;
        EXPECT_TRUE(screen.runLoop.demos.empty()) << c.ident;
        EXPECT_EQ(KXTRUE, world.SimulationIsPrepared()) << c.ident;
        EXPECT_NE(nullptr, world.GetPlayerAirplane()) << c.ident;
        // Gives the canvas a turn so that closed dialogs are freed before the next row opens its
        // own.
        screen.canvas.Interval();
    }
}

TEST_F(DemoMenu, TheAirShowCommandIgnoresAnItemThatIsNoManoeuvre)
{
    WzGuiPopUpMenu *const autoDemo = DemoSubMenu(WzTestColumn(*screen.canvas.GetMainMenu(), "Option(O)"), "Auto Demo (D)");
    ASSERT_NE(nullptr, autoDemo);
    // Items count from 0, so this is Landing, which has no manoeuvre type. The null item below
    // must be ignored in the same way.
    screen.canvas.Option_AirShowDemo(autoDemo->GetItem(2));
    screen.canvas.Option_AirShowDemo(static_cast<WzGuiPopUpMenuItem *>(nullptr));
    EXPECT_EQ(nullptr, screen.canvas.GetActiveModalDialog());
    // Neither call may store a type; 0 means that no manoeuvre has been chosen yet.
    EXPECT_EQ(0, screen.canvas.GetAirShowType());
}

}  // namespace
