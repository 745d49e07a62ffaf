// The radio's command and formation menus on a simulation made with this folder's dialogs:
// their labels, what each key and button orders which wingmen, the keys they leave, and the
// simulation's openings of them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ai/wzdogfight.h"
#include "ai/wzformation.h"
#include "ai/wzgotoposition.h"
#include "ai/wzgroundattack.h"
#include "dialogs/wzguiradiocommcommanddialog.h"
#include "dialogs/wzguiradiocommtoformationdialog.h"
#include "dialogs/wzinflightdialogs.h"
#include "platform/wzkeycode.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzflightlookup.h"
#include "sim/wzinflightmenus.h"
#include "sim/wzsimulation.h"

namespace {

// Opens the radio menus on a small flight, sends them raw keys and button clicks, and reads the
// outcome from the wingmen's autopilots. The setup registers the dialog maker, builds the
// simulation, and then fetches both menus from it as their concrete classes. An order starts with
// a receiver list given to the menu, passes through a key or click, and ends with a new autopilot
// on the receivers and no current dialog. The helper turns a null button into "(none)", so a
// missing button fails the label comparison and is not dereferenced.
std::string RadioLabel(const WzGuiButton *btn)
{
    return btn != nullptr ? btn->GetLabel().GetUTF8String().Txt() : "(none)";
}

// A flight with the dialogs made: the player in a TEST_JET and four wingmen beside it.
class RadioMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Registered before the simulation is made, so that its menus are the concrete dialogs the
        // casts below look for.
        WzInFlightDialogMaker::maker.Register(WzInFlightDialogs::Make);
        sim = fixture.MakeSimulation();
        player = fixture.AddAirplane(*sim, "TEST_JET", KxVec3(0.0, 1000.0, 0.0), KxAtt3(), 0, "PLAYER", 1, KXTRUE);
        ASSERT_NE(nullptr, player);
        player->Prop().SetVelocity(KxVec3(0.0, 0.0, 100.0));
        // The wingmen stand at x = 200, 400, 600 and 800, at the player's height and velocity.
        for (int i = 0; i < 4; ++i) {
            WzAirplane *air = fixture.AddAirplane(*sim, "TEST_JET", KxVec3(200.0 * (i + 1), 1000.0, 0.0), KxAtt3(), 0, "", 2 + i);
            ASSERT_NE(nullptr, air);
            air->Prop().SetVelocity(KxVec3(0.0, 0.0, 100.0));
            wingmen.push_back(air);
        }
        // The casts give null if the simulation holds dialogs of another class; the asserts then
        // fail the setup and the test body is not run.
        command = dynamic_cast<WzGuiRadioCommCommandDialog *>(sim->GetInFlightMenus().GetRadioCommCommandDialog());
        formation = dynamic_cast<WzGuiRadioCommToFormationDialog *>(sim->GetInFlightMenus().GetRadioCommToFormationDialog());
        ASSERT_NE(nullptr, command);
        ASSERT_NE(nullptr, formation);
    }
    void TearDown() override
    {
        // The simulation goes while the maker is still registered. The maker is static, so it is
        // cleared for the tests that follow in the same program.
        sim.reset();
        WzInFlightDialogMaker::maker.Register(nullptr);
    }
    void OpenCommandMenuForAll(void) { sim->GetInFlightMenus().SetUpRadioCommCommandDialog((int)wingmen.size(), wingmen.data()); }

    SimulationFixture fixture;
    std::unique_ptr<WzSimulation> sim;
    WzAirplane *player = nullptr;
    // In order of creation and not owned here. An entry keeps its old pointer after its airplane
    // is deleted, so it must not be dereferenced from then on.
    std::vector<WzAirplane *> wingmen;
    WzGuiRadioCommCommandDialog *command = nullptr;
    WzGuiRadioCommToFormationDialog *formation = nullptr;
};

TEST_F(RadioMenuTest, TheMenusListTheirChoicesWithTheirKeys)
{
    EXPECT_EQ("1...Break and Attack", RadioLabel(command->breakAndAttackButton));
    EXPECT_EQ("2...Attack Ground Target", RadioLabel(command->attackGroundButton));
    EXPECT_EQ("3...Cover Me!", RadioLabel(command->coverMeButton));
    EXPECT_EQ("4...Form on My Wing", RadioLabel(command->formOnMyWingButton));
    EXPECT_EQ("5...Return to Base", RadioLabel(command->returnToBaseButton));
    EXPECT_EQ("6...Stay in Holding Pattern", RadioLabel(command->holdButton));
    EXPECT_EQ("7...Land, Refuel, and Take Off", RadioLabel(command->landRefuelTakeOffButton));
    EXPECT_EQ("0...Don't send a command.", RadioLabel(command->dontSendButton));
    EXPECT_EQ("1...Spread", RadioLabel(formation->spreadButton));
    EXPECT_EQ("2...Tighten", RadioLabel(formation->tightenButton));
    EXPECT_EQ("ESC:Don't call.", RadioLabel(formation->dontCallButton));
    // The command menu is asked about number keys as a group, the formation menu about one raw
    // key.
    EXPECT_EQ(KXTRUE, command->WouldProcessNumberKey());
    EXPECT_EQ(KXTRUE, formation->WouldProcessThisRawKey(WZKEY_ESC));
}

// Each key orders every receiver, with the player as the caller, and closes the menu.
TEST_F(RadioMenuTest, EachKeyOrdersEveryReceiver)
{
    // Keys 1 and 3 both give a dogfight pilot, so the type cannot tell them apart; the cover check
    // further down does that for key 3.
    const struct {
        int key, pilotType;
    } cases[] = {
        {WZKEY_1, WzAutopilot::TYPE_DOGFIGHT},         {WZKEY_2, WzAutopilot::TYPE_GROUNDATTACK}, {WZKEY_3, WzAutopilot::TYPE_DOGFIGHT},
        {WZKEY_4, WzAutopilot::TYPE_FORMATION},        {WZKEY_5, WzAutopilot::TYPE_LANDING},      {WZKEY_6, WzAutopilot::TYPE_GOTOPOSITION},
        {WZKEY_7, WzAutopilot::TYPE_REFUELANDTAKEOFF},
    };
    for (const auto &c : cases) {
        // With the pilots cleared, an order that fails to arrive shows as null and not as the
        // pilot left by the previous key.
        for (WzAirplane *air : wingmen) {
            air->SetAutopilot(nullptr);
        }
        OpenCommandMenuForAll();
        ASSERT_EQ(command, sim->GetCurrentInFlightDialog());
        EXPECT_EQ(4, command->GetNumCommTarget());
        EXPECT_EQ(KXTRUE, command->ProcessRawKeyInput(c.key)) << c.key;
        EXPECT_EQ(nullptr, sim->GetCurrentInFlightDialog()) << c.key;
        // Closing also empties the receiver list, from 4 to 0, so the next opening starts afresh.
        EXPECT_EQ(0, command->GetNumCommTarget()) << c.key;
        for (WzAirplane *air : wingmen) {
            ASSERT_NE(nullptr, air->GetAutopilot()) << c.key;
            EXPECT_EQ(c.pilotType, air->GetAutopilot()->Type()) << c.key;
        }
        if (c.key == WZKEY_3) {
            EXPECT_EQ(player, static_cast<WzDogfight *>(wingmen[0]->GetAutopilot())->GetCover(sim->GetLookup()));
        }
        // The leader is held as a search key, so it is compared with the player's key and not with
        // a pointer.
        if (c.key == WZKEY_4) {
            EXPECT_EQ(player->SearchKey(), static_cast<WzFormation *>(wingmen[3]->GetAutopilot())->GetLeaderKey());
        }
    }
    // A button does what its key does.
    OpenCommandMenuForAll();
    // The pilots are not cleared here: key 7 left refuel pilots, so a ground attack pilot can come
    // only from this click.
    command->OnButtonClick(command->attackGroundButton);
    EXPECT_EQ(nullptr, sim->GetCurrentInFlightDialog());
    EXPECT_EQ(WzAutopilot::TYPE_GROUNDATTACK, wingmen[2]->GetAutopilot()->Type());
}

// Letters, page keys and the numbers without an order are left to the flight;
// 0, Esc and Enter close without an order.
TEST_F(RadioMenuTest, KeysNotTakenAndClosingKeys)
{
    OpenCommandMenuForAll();
    // 8 and 9 are digits too, but lie beyond the command menu's last order, 7. The formation menu
    // is asked directly, without being opened.
    for (int key : {WZKEY_8, WZKEY_9, WZKEY_A, WZKEY_N, WZKEY_SPACE}) {
        EXPECT_EQ(KXFALSE, command->ProcessRawKeyInput(key)) << key;
        EXPECT_EQ(KXFALSE, formation->ProcessRawKeyInput(key)) << key;
    }
    EXPECT_EQ(command, sim->GetCurrentInFlightDialog());
    for (int key : {WZKEY_0, WZKEY_ESC, WZKEY_ENTER}) {
        // Opened again for each key, because the key before it closed the menu.
        OpenCommandMenuForAll();
        EXPECT_EQ(KXTRUE, command->ProcessRawKeyInput(key)) << key;
        EXPECT_EQ(nullptr, sim->GetCurrentInFlightDialog()) << key;
        // No order has been given in this test, so null means the wingman was left untouched.
        EXPECT_EQ(nullptr, wingmen[0]->GetAutopilot()) << key;
    }
    EXPECT_EQ(KXFALSE, formation->ProcessRawKeyInput(WZKEY_3));
}

// A receiver destroyed while the menu is open is left out of the order.
TEST_F(RadioMenuTest, AReceiverGoneIsSkipped)
{
    OpenCommandMenuForAll();
    ASSERT_EQ(KXTRUE, sim->DeleteAirplane(wingmen[1]));
    KxArray<WzAirplane *> receivers;
    // The remaining receivers close up without a gap: wingman 2 moves from place 2 to place 1, and
    // wingman 3 to place 2.
    command->GetComTarget(receivers);
    ASSERT_EQ(3, (int)receivers.GetN());
    EXPECT_EQ(wingmen[0], receivers[0]);
    EXPECT_EQ(wingmen[2], receivers[1]);
    EXPECT_EQ(wingmen[3], receivers[2]);
    EXPECT_EQ(KXTRUE, command->ProcessRawKeyInput(WZKEY_6));
    EXPECT_EQ(WzAutopilot::TYPE_GOTOPOSITION, wingmen[3]->GetAutopilot()->Type());
}

// The formation menu opens only with a wingman in the player's formation; its keys spread
// and tighten the slots.
TEST_F(RadioMenuTest, TheFormationMenuSpreadsAndTightens)
{
    sim->GetInFlightMenus().SetUpRadioCommToFormationDialog();
    EXPECT_EQ(nullptr, sim->GetCurrentInFlightDialog());
    sim->GetInFlightMenus().RadioCommSendFormOnMyWing(wingmen[0], player, KXTRUE);
    // Held across both changes below, which alter the slot inside this same pilot; the slot itself
    // is copied on the next line as the base for comparison.
    const WzFormation *pilot = static_cast<WzFormation *>(wingmen[0]->GetAutopilot());
    const KxVec3 slot = pilot->GetShouldBe();
    sim->GetInFlightMenus().SetUpRadioCommToFormationDialog();
    ASSERT_EQ(formation, sim->GetCurrentInFlightDialog());
    EXPECT_EQ(KXTRUE, formation->ProcessRawKeyInput(WZKEY_1));
    EXPECT_EQ(nullptr, sim->GetCurrentInFlightDialog());
    EXPECT_NEAR((slot * 1.5 - pilot->GetShouldBe()).GetLength(), 0.0, 1e-9);
    sim->GetInFlightMenus().SetUpRadioCommToFormationDialog();
    formation->OnButtonClick(formation->tightenButton);
    EXPECT_EQ(nullptr, sim->GetCurrentInFlightDialog());
    // Measured from the first slot, not from the spread one: a coordinate of 40 goes to 60 on
    // spreading and to 50 on tightening, not back to 40.
    EXPECT_NEAR((slot * 1.25 - pilot->GetShouldBe()).GetLength(), 0.0, 1e-9);
    sim->GetInFlightMenus().SetUpRadioCommToFormationDialog();
    EXPECT_EQ(KXTRUE, formation->ProcessRawKeyInput(WZKEY_ESC));
    EXPECT_NEAR((slot * 1.25 - pilot->GetShouldBe()).GetLength(), 0.0, 1e-9);
}

}  // namespace
