// The rows of the flight's number-key menus, as this folder's dialogs build them: every key
// of a menu reaches the row of the button whose label shows that key, so that a key press and
// a click of one item run one action, and no button is left without its row.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dialogs/wzguiradiocommdialogs.h"
#include "dialogs/wzinflightdialogs.h"
#include "gui/wzguibutton.h"
#include "platform/wzkeycode.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzatcdialogs.h"
#include "sim/wzinflightmenus.h"
#include "sim/wzradiocommcommanddialog.h"
#include "sim/wzradiocommdialogs.h"
#include "sim/wzsimulation.h"

namespace {

// Gives a fixed text for a row without a button, so that the table of expected labels can also
// name the rows that only keys reach.
std::string RowButtonLabel(const WzGuiButton *btn)
{
    return btn != nullptr ? btn->GetLabel().GetUTF8String().Txt() : "(no button)";
}

// A flight with the dialogs made: the player in a TEST_JET and the wingman "W1" beside it;
// the target menu lists W1, all wingmen, the formation, the gunner, the fuel truck and air
// traffic control, and the request menu is built for the player (not under control).
class MenuRowsTest : public ::testing::Test {
protected:
    // numMenu stands last and is the number of menus; the loop over all of them counts up to it. A
    // new menu goes before it and needs its case in Menu, where it would otherwise end as null.
    enum MENU { airplaneAutopilot, vtolAutopilot, helicopterAutopilot, command, formation, fuelTruck, target, atcRequest, approach, numMenu };

    void SetUp() override
    {
        // Registered before the simulation is made, so that its menus are built by this folder's
        // dialogs. The maker is one static object shared by all tests, and TearDown clears it for
        // the next one.
        WzInFlightDialogMaker::maker.Register(WzInFlightDialogs::Make);
        sim = fixture.MakeSimulation();
        ASSERT_NE(nullptr, fixture.AddAirplane(*sim, "TEST_JET", KxVec3(0.0, 1000.0, 0.0), KxAtt3(), 0, "PLAYER", 1, KXTRUE));
        WzAirplane *wingman = fixture.AddAirplane(*sim, "TEST_JET", KxVec3(300.0, 1000.0, 0.0), KxAtt3(), 0, "W1", 2);
        ASSERT_NE(nullptr, wingman);
        WzInFlightMenus &menus = sim->GetInFlightMenus();
        WzRadioCommCallable callable[6];
        const int types[6] = {WzRadioCommCallable::TYPE_WINGMAN, WzRadioCommCallable::TYPE_ALLWINGMEN, WzRadioCommCallable::TYPE_FORMATION,
                              WzRadioCommCallable::TYPE_GUNNER,  WzRadioCommCallable::TYPE_FUELTRUCK,  WzRadioCommCallable::TYPE_ATC};
        for (int i = 0; i < 6; ++i) {
            callable[i].type = types[i];
        }
        // Only the wingman entry names a particular aircraft and so needs its search key. It
        // becomes the row "1...W1[TEST_JET]"; the other five are addressed by their type alone.
        callable[0].key = (int)wingman->SearchKey();
        ASSERT_NE(nullptr, menus.GetRadioCommTargetDialog());
        // The rows of this menu depend on who can be called, so it is made again here with the
        // list above. The same holds for the request menu, which is made for the present state of
        // the flight. Its rows would not match the table without these calls.
        menus.GetRadioCommTargetDialog()->Make(sim.get(), 6, callable);
        ASSERT_NE(nullptr, menus.GetAtcRequestDialog());
        menus.GetAtcRequestDialog()->Make(sim.get());
        // Leaves no menu open. The tests ask each dialog for its rows directly and do not send
        // keys through the simulation.
        sim->SetCurrentInFlightDialog(nullptr);
    }
    void TearDown() override
    {
        // The simulation goes first, while the maker that served it is still registered.
        sim.reset();
        WzInFlightDialogMaker::maker.Register(nullptr);
    }
    // Brings the menus to one type. Some getters give the dialog itself, others an object of the
    // simulation's own interface that refers to its dialog through GetInFlightDialog. An unknown
    // value leaves dlg null, the cast passes null on, and the callers assert on it.
    const WzGuiInFlightDialogThatProcessNumberKeyAndEsc *Menu(MENU which) const
    {
        const WzInFlightMenus &menus = sim->GetInFlightMenus();
        const WzGuiInFlightDialog *dlg = nullptr;
        switch (which) {
        case airplaneAutopilot:
            dlg = menus.GetAutoPilotDialog(WzInFlightDialogMaker::AUTOPILOTMENU_AIRPLANE);
            break;
        case vtolAutopilot:
            dlg = menus.GetAutoPilotDialog(WzInFlightDialogMaker::AUTOPILOTMENU_VTOL);
            break;
        case helicopterAutopilot:
            dlg = menus.GetAutoPilotDialog(WzInFlightDialogMaker::AUTOPILOTMENU_HELICOPTER);
            break;
        case command:
            dlg = menus.GetRadioCommCommandDialog();
            break;
        case formation:
            dlg = menus.GetRadioCommToFormationDialog();
            break;
        case fuelTruck:
            // The getter's result is followed without a test here and in the three cases below, so
            // these menus must exist; SetUp asserts that only for the target and request menus.
            dlg = &menus.GetRadioCommFuelTruckDialog()->GetInFlightDialog();
            break;
        case target:
            dlg = &menus.GetRadioCommTargetDialog()->GetInFlightDialog();
            break;
        case atcRequest:
            dlg = &menus.GetAtcRequestDialog()->GetInFlightDialog();
            break;
        case approach:
            dlg = &menus.GetSelectApproachDialog()->GetInFlightDialog();
            break;
        default:
            break;
        }
        // The getters promise only the general in-flight dialog, while GetMenuRows belongs to the
        // class that handles number keys. A menu of another class would give null here and fail
        // the test that asked for it.
        return dynamic_cast<const WzGuiInFlightDialogThatProcessNumberKeyAndEsc *>(dlg);
    }

    SimulationFixture fixture;
    std::unique_ptr<WzSimulation> sim;
};

TEST_F(MenuRowsTest, EachKeyReachesTheRowOfTheButtonThatShowsIt)
{
    // Several keys may lead to one row: in the command menu 0, ESC and ENTER all reach the button
    // labelled with 0. The label therefore need not name the pressed key, but the key it does name
    // is always among those tested. An entry with "(no button)" demands a row all the same, so
    // that the menu takes the key.
    const struct {
        MENU menu;
        int key;
        const char *label;  // of the button on the key's row
    } items[] = {
        {airplaneAutopilot, WZKEY_1, "1...Circle"},
        {airplaneAutopilot, WZKEY_2, "2...Straight and Level"},
        {airplaneAutopilot, WZKEY_3, "3...Landing"},
        {airplaneAutopilot, WZKEY_4, "4...Take Off"},
        {airplaneAutopilot, WZKEY_5, "5...Fly Heading Bug"},
        {airplaneAutopilot, WZKEY_0, "0...Disengage Autopilot"},
        {airplaneAutopilot, WZKEY_ESC, "ESC:Cancel"},
        {vtolAutopilot, WZKEY_1, "1:Hover"},
        {vtolAutopilot, WZKEY_2, "2:Vertical Landing"},
        {vtolAutopilot, WZKEY_0, "0:Disengage Autopilot"},
        {vtolAutopilot, WZKEY_ESC, "ESC:Cancel"},
        {helicopterAutopilot, WZKEY_1, "1:Hover"},
        {helicopterAutopilot, WZKEY_2, "2:Vertical Landing"},
        {helicopterAutopilot, WZKEY_0, "0:Disengage Autopilot"},
        {helicopterAutopilot, WZKEY_ESC, "ESC:Cancel"},
        {command, WZKEY_1, "1...Break and Attack"},
        {command, WZKEY_2, "2...Attack Ground Target"},
        {command, WZKEY_3, "3...Cover Me!"},
        {command, WZKEY_4, "4...Form on My Wing"},
        {command, WZKEY_5, "5...Return to Base"},
        {command, WZKEY_6, "6...Stay in Holding Pattern"},
        {command, WZKEY_7, "7...Land, Refuel, and Take Off"},
        {command, WZKEY_0, "0...Don't send a command."},
        {command, WZKEY_ESC, "0...Don't send a command."},
        {command, WZKEY_ENTER, "0...Don't send a command."},
        {formation, WZKEY_1, "1...Spread"},
        {formation, WZKEY_2, "2...Tighten"},
        {formation, WZKEY_0, "ESC:Don't call."},
        {formation, WZKEY_ESC, "ESC:Don't call."},
        {formation, WZKEY_ENTER, "ESC:Don't call."},
        {fuelTruck, WZKEY_1, "1...Call"},
        {fuelTruck, WZKEY_2, "2...Dismiss"},
        {fuelTruck, WZKEY_0, "ESC:Cancel"},
        {fuelTruck, WZKEY_ESC, "ESC:Cancel"},
        {target, WZKEY_1, "1...W1[TEST_JET]"},
        {target, WZKEY_0, "0...All Wingmen"},
        {target, WZKEY_W, "W...All Aircrafts in the Formation"},
        {target, WZKEY_G, "G...Gunner"},
        {target, WZKEY_F, "F...Fuel Truck"},
        {target, WZKEY_A, "A...Air Traffic Controller"},
        {target, WZKEY_ESC, "ESC:Do not call anyone."},
        {target, WZKEY_BS, "ESC:Do not call anyone."},
        {target, WZKEY_ENTER, "ESC:Do not call anyone."},
        {target, WZKEY_N, "(no button)"},  // one page: the page keys without page buttons
        {target, WZKEY_P, "(no button)"},
        {atcRequest, WZKEY_1, "1...Request Approach"},
        {atcRequest, WZKEY_0, "ESC: (Don't request approach.)"},
        {atcRequest, WZKEY_ESC, "ESC: (Don't request approach.)"},
        {atcRequest, WZKEY_ENTER, "ESC: (Don't request approach.)"},
        {approach, WZKEY_1, "..."},  // the facilities fill in at the first refresh
        {approach, WZKEY_5, "..."},
        {approach, WZKEY_6, "(no button)"},  // past the page: taken, picks nothing
        {approach, WZKEY_9, "(no button)"},
        {approach, WZKEY_N, "Next>>"},
        {approach, WZKEY_PAGEUP, "Next>>"},
        {approach, WZKEY_RIGHT, "Next>>"},
        {approach, WZKEY_P, "<<Prev"},
        {approach, WZKEY_PAGEDOWN, "<<Prev"},
        {approach, WZKEY_LEFT, "<<Prev"},
        {approach, WZKEY_0, "ESC: (Don't request approach.)"},
        {approach, WZKEY_ESC, "ESC: (Don't request approach.)"},
        {approach, WZKEY_ENTER, "ESC: (Don't request approach.)"},
    };
    for (const auto &item : items) {
        // Names the menu, label and key in the message of any failure below, which would otherwise
        // show only the line shared by all entries.
        SCOPED_TRACE(std::string("menu ") + std::to_string(item.menu) + ", " + item.label + ", key " + std::to_string(item.key));
        const WzGuiInFlightDialogThatProcessNumberKeyAndEsc *menu = Menu(item.menu);
        ASSERT_NE(nullptr, menu);
        const WzInFlightMenuRows::Row *row = menu->GetMenuRows().FindByKey(item.key);
        ASSERT_NE(nullptr, row);
        // Checked for rows without a button too: a key that picks nothing still has an action to
        // run.
        EXPECT_TRUE(row->action != nullptr);
        EXPECT_EQ(item.label, RowButtonLabel(row->button));
        if (row->button != nullptr) {
            // The addresses are compared and not the contents. Key and click must end at the very
            // same row, since a second row with an equal label could carry another action.
            EXPECT_EQ(row, menu->GetMenuRows().FindByButton(row->button)) << "the click runs the key's row";
        }
    }
}

// A key or a button on two rows would give the item two actions; a button on none would
// give its click nothing to do.
TEST_F(MenuRowsTest, EveryButtonHasOneRowAndNoKeyOrButtonTwo)
{
    // Goes the opposite way from the table above: it starts from the rows and items that the menus
    // really have, so an item added to a menu is covered without a new entry.
    for (int m = 0; m < numMenu; ++m) {
        SCOPED_TRACE("menu " + std::to_string(m));
        const WzGuiInFlightDialogThatProcessNumberKeyAndEsc *menu = Menu((MENU)m);
        ASSERT_NE(nullptr, menu);
        const WzInFlightMenuRows &rows = menu->GetMenuRows();
        for (long i = 0; i < rows.GetN(); ++i) {
            for (const int key : rows[i].key) {
                // A row has a fixed number of key places, and 0 marks an unused one. Looking it up
                // would compare rows by a key that none of them has.
                if (key != 0) {
                    // FindByKey gives a single row for a key. If rows 2 and 5 both held the key 3,
                    // the lookup would return one of them for both, and the comparison would fail
                    // at the other.
                    EXPECT_EQ(&rows[i], rows.FindByKey(key)) << "row " << i << ", key " << key;
                }
            }
            // Rows reached by keys alone have no button to look up, such as the page keys of a
            // target menu with a single page.
            if (rows[i].button != nullptr) {
                EXPECT_EQ(&rows[i], rows.FindByButton(rows[i].button)) << "row " << i;
            }
        }
        for (long i = 0; i < menu->GetNumItem(); ++i) {
            // The items of a dialog are not all buttons; for the others the cast gives null and
            // they need no row.
            const WzGuiButton *btn = dynamic_cast<const WzGuiButton *>(menu->GetItem(i));
            if (btn != nullptr) {
                // The loop over the rows cannot notice a button that none of them mentions. This
                // one can, because it starts from the items of the dialog.
                EXPECT_NE(nullptr, rows.FindByButton(btn)) << RowButtonLabel(btn);
            }
        }
    }
}

}  // namespace
