// The radio menus on a simulation made with this folder's dialogs: whom the player may call,
// the target menu that lists them with its pages of wingmen, the fuel truck called and sent
// away, and air traffic control.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ai/wzautodrivers.h"
#include "base/tests/kxrecordingoutput.h"
#include "dialogs/wzguiradiocommcommanddialog.h"
#include "dialogs/wzguiradiocommdialogs.h"
#include "dialogs/wzinflightdialogs.h"
#include "gui/wzguibutton.h"
#include "platform/wzkeycode.h"
#include "platform/wzwindow.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzatcdialogs.h"
#include "sim/wzflightrun.h"
#include "sim/wzflightusercontrol.h"
#include "sim/wzinflightmenus.h"
#include "sim/wzsimulation.h"

namespace {

// Shared by the tests in this file and not set back between them, so the time goes on rising from
// one flight to the next.
long long radioTimerMs = 0;
// Moves the clock on by 100 ms at every reading: the first gives 100, the second 200. The
// simulation steps thus see time pass without any real waiting.
long long RadioTimer(void)
{
    return radioTimerMs += 100;
}

// The cast gives null for a null item as well as for an item of another type, so both read "(not a
// button)" and show up in a label comparison instead of crashing.
std::string RadioLabel(const WzGuiDialogItem *item)
{
    const WzGuiButton *btn = dynamic_cast<const WzGuiButton *>(item);
    return btn != nullptr ? btn->GetLabel().GetUTF8String().Txt() : "(not a button)";
}

// A prepared flight on the fixture field with the dialogs made: the player's TEST_JET
// standing still on the runway, and at will a fuel truck beside it or far down the runway.
class RadioCommTest : public ::testing::Test {
protected:
    // Chooses where MakeFlight puts the truck: 12 to the side of the player, 600 along the runway,
    // or nowhere.
    enum TRUCK { noTruck, truckNear, truckDownTheRunway };

    void SetUp() override
    {
        // The clock and the dialog maker are in place before a test makes its simulation, which
        // uses both.
        WzFlightRun::SetMillisecondClock(RadioTimer);
        // Empties the key queue, so that a key left over from before does not reach the flight.
        while (WzInkey() != 0) {
        }
        WzInFlightDialogMaker::maker.Register(WzInFlightDialogs::Make);
    }
    void TearDown() override
    {
        // The simulation goes first, while the maker and the clock it was made with are still
        // registered; only then are those two taken back for the tests that follow.
        sim.reset();
        WzInFlightDialogMaker::maker.Register(nullptr);
        WzFlightRun::SetMillisecondClock(nullptr);
    }
    // Replaces the simulation, so pointers kept from an earlier flight are no longer valid. The
    // player is set anew, but with noTruck the truck pointer is left as it was and the wingmen are
    // never cleared: a test that makes several flights resets those itself.
    void MakeFlight(TRUCK where, double altitude = 0.0)
    {
        sim = fixture.MakeSimulation();
        ASSERT_EQ(KXOK, fixture.PlaceField(*sim));
        player = fixture.AddAirplane(*sim, "TEST_JET", KxVec3(0.0, altitude, 0.0), KxAtt3(), 0, "PLAYER", 1, KXTRUE);
        ASSERT_NE(nullptr, player);
        if (where != noTruck) {
            // With truckNear the position is (12, 0, 0), otherwise (0, 0, 600). The closing 2
            // keeps the truck's number apart from the player's 1 and the wingmen's 11 and up.
            truck =
                fixture.AddGround(*sim, "FUEL_TRUCK", KxVec3(where == truckNear ? 12.0 : 0.0, 0.0, where == truckNear ? 0.0 : 600.0), KxAtt3(), 0, "TRUCK", 2);
            ASSERT_NE(nullptr, truck);
            ASSERT_EQ(WZGROUNDTYPE_VEHICLE, truck->Prop().GetGroundType());
        }
        // One step leaves the prepare state, and three more with the brake held keep the airplane
        // standing. The state variable is carried through all four steps and must end as running.
        WZSIMULATIONSTATE state = WZSIMSTATE_PREPARE;
        sim->GetRun().RunSimulationOneStep(state);
        for (int i = 0; i < 3; ++i) {
            sim->GetUserInput().ctlBrake = 1.0;
            sim->GetRun().RunSimulationOneStep(state);
        }
        ASSERT_EQ(WZSIMSTATE_RUN, state);
        // Without this the stationary dialog would still be the current one, and the tests that
        // expect no dialog after a menu closes would fail.
        sim->SetCurrentInFlightDialog(nullptr);  // the stationary dialog aside
    }
    // Copies the list into a vector, so that tests can use the standard comparisons and size
    // checks. The caller may be any object or null; what those give is part of what is tested.
    std::vector<WzRadioCommCallable> Callable(const WzExistence *who)
    {
        KxArray<WzRadioCommCallable> list;
        WzGuiRadioCommDialogBase::GetCallableList(list, *sim, who);
        return std::vector<WzRadioCommCallable>(list.begin(), list.end());
    }
    // n wingmen on the player's side in a row at 1000 m, named "W1", "W2" ... except those
    // given an empty name.
    void AddWingmen(int n, std::vector<int> unnamed = {})
    {
        // Counts from 1 to match the names, while the vector counts from 0: "W1" is wingmen[0]. A
        // call with (7, {7}) leaves wingmen[6] without a name. The row runs along x at 300, 600
        // and so on.
        for (int i = 1; i <= n; ++i) {
            const std::string name = std::find(unnamed.begin(), unnamed.end(), i) != unnamed.end() ? "" : "W" + std::to_string(i);
            WzAirplane *air = fixture.AddAirplane(*sim, "TEST_JET", KxVec3(300.0 * i, 1000.0, 2000.0), KxAtt3(), 0, name.c_str(), 10 + i);
            ASSERT_NE(nullptr, air);
            wingmen.push_back(air);
        }
    }
    // Each label has the index of its item in the menu, so a position seen in this list can be
    // passed to GetItem for a click.
    std::vector<std::string> TargetLabels(void)
    {
        std::vector<std::string> labels;
        for (long i = 0; i < Target().GetNumItem(); ++i) {
            labels.push_back(RadioLabel(Target().GetItem(i)));
        }
        return labels;
    }
    // Looks the dialog up at each call instead of keeping a reference, because opening a menu
    // again may rebuild it. The cast is dereferenced unchecked, so the dialog must have been made.
    WzGuiRadioCommCommandDialog &Command(void) { return *dynamic_cast<WzGuiRadioCommCommandDialog *>(sim->GetInFlightMenus().GetRadioCommCommandDialog()); }
    // Asks the command menu which airplanes an order would go to now. This is how the tests tell
    // whom a key or a click in the target menu has chosen.
    std::vector<WzAirplane *> Receivers(void)
    {
        KxArray<WzAirplane *> list;
        Command().GetComTarget(list);
        return std::vector<WzAirplane *>(list.begin(), list.end());
    }
    WzGuiRadioCommTargetDialog &Target(void) { return *dynamic_cast<WzGuiRadioCommTargetDialog *>(sim->GetInFlightMenus().GetRadioCommTargetDialog()); }
    WzGuiRadioCommFuelTruckDialog &FuelTruck(void)
    {
        return *dynamic_cast<WzGuiRadioCommFuelTruckDialog *>(sim->GetInFlightMenus().GetRadioCommFuelTruckDialog());
    }
    // Opens the menu directly, without passing through the target menu, so it also opens when no
    // truck is there to call.
    void OpenFuelTruckMenu(void)
    {
        sim->GetInFlightMenus().SetUpCallFuelTruckDialog();
        ASSERT_EQ(&FuelTruck().GetInFlightDialog(), sim->GetCurrentInFlightDialog());
    }

    KxRecordingOutput quiet;
    // Declared before the simulation and therefore destroyed after it.
    SimulationFixture fixture;
    std::unique_ptr<WzSimulation> sim;
    WzAirplane *player = nullptr;
    WzGround *truck = nullptr;
    std::vector<WzAirplane *> wingmen;
};

TEST_F(RadioCommTest, TheFuelTruckServingTheAirplaneOnTheGroundIsCallable)
{
    // Distance along the runway does not matter as long as the truck is idle, but the airplane
    // must be on the ground: at 1000 m even the truck right below it is not offered.
    const struct {
        const char *what;
        TRUCK where;
        double altitude;
        bool callable;
    } cases[] = {
        {"no truck", noTruck, 0.0, false},
        {"a truck beside the airplane", truckNear, 0.0, true},
        {"a truck idle on the same runway", truckDownTheRunway, 0.0, true},
        {"in the air", truckNear, 1000.0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The truck belonged to the flight just dropped, and the next one may have none, so the
        // pointer is cleared along with the simulation.
        sim.reset();
        truck = nullptr;
        MakeFlight(c.where, c.altitude);
        const std::vector<WzRadioCommCallable> list = Callable(player);
        // One entry is air traffic control, which is there in every case; a callable truck adds
        // the second and stands before it.
        ASSERT_EQ(c.callable ? 2u : 1u, list.size());
        EXPECT_EQ(WzRadioCommCallable::TYPE_ATC, list.back().type) << "air traffic control always, last";
        EXPECT_EQ((int)WzRadioCommCallable::noKey, list.back().key);
        if (c.callable) {
            EXPECT_EQ(WzRadioCommCallable::TYPE_FUELTRUCK, list[0].type);
            EXPECT_EQ((int)truck->SearchKey(), list[0].key);
        }
    }
    // The last case did make a truck, so this asks on behalf of a real ground vehicle and not of a
    // null pointer.
    EXPECT_TRUE(Callable(truck).empty()) << "only an airplane calls";
    EXPECT_TRUE(Callable(nullptr).empty());
}

TEST_F(RadioCommTest, TheRadioFunctionListsTheCallablePartiesAndTheCancelLineLast)
{
    MakeFlight(truckNear);
    // Goes through the player's button function, which decides by the callable list whether a
    // target menu is needed at all.
    sim->GetUserControl().SimProcessButtonFunction(WZBUTTONFUNCTION_OPENRADIOCOMMMENU, WZUSERCONTROL_FULL);
    WzGuiRadioCommTargetDialog &menu = Target();
    ASSERT_EQ(&menu.GetInFlightDialog(), sim->GetCurrentInFlightDialog());
    EXPECT_EQ((std::vector<std::string>{"F...Fuel Truck", "A...Air Traffic Controller", "ESC:Do not call anyone."}), TargetLabels());
    // A refused key returns KXFALSE and leaves the menu open, which is why ESC can still close it
    // afterwards.
    EXPECT_EQ(KXFALSE, menu.ProcessRawKeyInput(WZKEY_0)) << "no all-wingmen entry takes 0";
    EXPECT_EQ(KXFALSE, menu.ProcessRawKeyInput(WZKEY_G)) << "no gunner entry takes G";
    EXPECT_EQ(KXTRUE, menu.ProcessRawKeyInput(WZKEY_ESC));
    EXPECT_EQ(nullptr, sim->GetCurrentInFlightDialog());

    // A opens the requests to air traffic control, by key or by click.
    sim->GetInFlightMenus().SetUpRadioCommTargetDialog();
    ASSERT_EQ(KXTRUE, Target().ProcessRawKeyInput(WZKEY_A));
    EXPECT_EQ(&sim->GetInFlightMenus().GetAtcRequestDialog()->GetInFlightDialog(), sim->GetCurrentInFlightDialog());
    sim->GetInFlightMenus().SetUpRadioCommTargetDialog();
    // Item 1 is the air traffic control line, after the truck at 0. The menu was set up again for
    // this click because the key before had closed it.
    Target().OnButtonClick(dynamic_cast<WzGuiButton *>(Target().GetItem(1)));
    EXPECT_EQ(&sim->GetInFlightMenus().GetAtcRequestDialog()->GetInFlightDialog(), sim->GetCurrentInFlightDialog());
}

// No wingmen, no truck, no gunner: the radio function goes straight to air traffic control.
TEST_F(RadioCommTest, WithNoOneElseToCallTheRadioOpensTheRequestsToAirTrafficControl)
{
    MakeFlight(noTruck);
    sim->GetUserControl().SimProcessButtonFunction(WZBUTTONFUNCTION_OPENRADIOCOMMMENU, WZUSERCONTROL_FULL);
    // The dialog must exist before its address is taken in the next check.
    ASSERT_NE(nullptr, sim->GetInFlightMenus().GetAtcRequestDialog());
    EXPECT_EQ(&sim->GetInFlightMenus().GetAtcRequestDialog()->GetInFlightDialog(), sim->GetCurrentInFlightDialog());
}

TEST_F(RadioCommTest, KeyFClosesTheTargetMenuAndOpensTheFuelTruckMenu)
{
    MakeFlight(truckNear);
    sim->GetInFlightMenus().SetUpRadioCommTargetDialog();
    ASSERT_EQ(KXTRUE, Target().ProcessRawKeyInput(WZKEY_F));
    EXPECT_EQ(&FuelTruck().GetInFlightDialog(), sim->GetCurrentInFlightDialog());
    // The target menu hands the truck's key over, so the fuel truck menu knows which truck it
    // speaks to.
    EXPECT_EQ((int)truck->SearchKey(), FuelTruck().fuelTruckKey);
    // The fuel truck menu is tested with 1 to call, 2 to dismiss and ESC to close; 3 is refused
    // and leaves it open for the ESC that follows.
    EXPECT_EQ(KXFALSE, FuelTruck().ProcessRawKeyInput(WZKEY_3));
    EXPECT_EQ(KXTRUE, FuelTruck().ProcessRawKeyInput(WZKEY_ESC));
    EXPECT_EQ(nullptr, sim->GetCurrentInFlightDialog());
    EXPECT_EQ((int)WzRadioCommCallable::noKey, FuelTruck().fuelTruckKey) << "closing forgets the truck";
}

TEST_F(RadioCommTest, TheFuelTruckCalledTwiceComesOnce)
{
    MakeFlight(truckDownTheRunway);
    OpenFuelTruckMenu();
    ASSERT_EQ(KXTRUE, FuelTruck().ProcessRawKeyInput(WZKEY_1));
    EXPECT_EQ(nullptr, sim->GetCurrentInFlightDialog());
    // One call gives the truck two drives: the active one to the player and, waiting beneath it,
    // the one back home.
    ASSERT_EQ(2, truck->GetNumAutoDrive());
    EXPECT_EQ(KXTRUE, truck->IsAutoDrivingTo(player)) << "to the player first";

    OpenFuelTruckMenu();
    ASSERT_EQ(KXTRUE, FuelTruck().ProcessRawKeyInput(WZKEY_1));
    // The second call finds the truck already on its way to the player. It changes the answer from
    // "right with you" to "on the way" but adds no drive.
    EXPECT_EQ(2, truck->GetNumAutoDrive()) << "no second trip";
    EXPECT_EQ((std::vector<std::wstring>{L"Fuel Truck: I'll be right with you.", L"Fuel Truck: I'm on the way."}), ShownTimedMessages(*sim));

    // Removing the last drive stands for the arrival at the player. The drive home added by the
    // same call then becomes the active one.
    truck->DeleteLastAutoDrive();  // arrived
    const WzAutoDriveToExactPosition *home = dynamic_cast<const WzAutoDriveToExactPosition *>(truck->GetActiveAutoDrive());
    ASSERT_NE(nullptr, home);
    EXPECT_EQ((int)player->SearchKey(), home->holdUntil.holdForObjKey) << "back home once the player left";
    // The goal is the place where the truck was first put, here 600 along the runway; the
    // tolerance only absorbs rounding.
    EXPECT_LT((truck->initPosition - home->goalPos).GetLength(), 1e-9);
}

TEST_F(RadioCommTest, DismissingWithNoTruckServingThePlayerSaysSo)
{
    MakeFlight(truckDownTheRunway);
    OpenFuelTruckMenu();
    ASSERT_EQ(KXTRUE, FuelTruck().ProcessRawKeyInput(WZKEY_2));
    EXPECT_EQ(nullptr, sim->GetCurrentInFlightDialog());
    // The truck was never called and has no drive, so dismissing it must not send it anywhere.
    EXPECT_EQ(0, truck->GetNumAutoDrive());
    EXPECT_EQ((std::vector<std::wstring>{L"No fuel truck to dismiss."}), ShownTimedMessages(*sim));

    // Without any truck to talk to.
    sim.reset();
    MakeFlight(noTruck);
    OpenFuelTruckMenu();
    ASSERT_EQ(KXTRUE, FuelTruck().ProcessRawKeyInput(WZKEY_2));
    // The new flight has its own messages, so the text from the first half is not in the list.
    EXPECT_EQ((std::vector<std::wstring>{L"Lost communication with the fuel truck."}), ShownTimedMessages(*sim));
}

TEST_F(RadioCommTest, TheDismissButtonSendsTheTruckHomeLikeKey2)
{
    for (const bool byButton : {false, true}) {
        SCOPED_TRACE(byButton ? "the button" : "key 2");
        sim.reset();
        MakeFlight(truckDownTheRunway);
        OpenFuelTruckMenu();
        // Call has the same effect as key 1: the truck drives to the player, and the menu closes,
        // so it has to be opened again for the dismissal.
        FuelTruck().Call();
        ASSERT_EQ(KXTRUE, truck->IsAutoDrivingTo(player));
        OpenFuelTruckMenu();
        if (byButton) {
            FuelTruck().OnButtonClick(FuelTruck().dismissButton);
        } else {
            ASSERT_EQ(KXTRUE, FuelTruck().ProcessRawKeyInput(WZKEY_2));
        }
        EXPECT_EQ(nullptr, sim->GetCurrentInFlightDialog());
        // The call had left two drives. Dismissing does not just drop the one to the player but
        // replaces both with a single new drive home.
        ASSERT_EQ(1, truck->GetNumAutoDrive()) << "home in place of every other behaviour";
        const WzAutoDriveToExactPosition *home = dynamic_cast<const WzAutoDriveToExactPosition *>(truck->GetActiveAutoDrive());
        ASSERT_NE(nullptr, home);
        // Unlike the drive home that waits for the player to leave, this one begins at once with a
        // turn on the spot it stands on, and it carries the player's key as the excluded object.
        EXPECT_EQ(WzAutoDriveToExactPosition::STATE_THREEPOINTTURN, home->state);
        EXPECT_EQ((int)player->SearchKey(), home->excludedObjKey);
        EXPECT_LT((truck->initPosition - home->goalPos).GetLength(), 1e-9);
    }
}

TEST_F(RadioCommTest, WingmenOfThePlayersSideOnThisMachineAreCallableOneByOneAndAllTogether)
{
    // The first case changes nothing and is the measure for the others; each of those alters one
    // property that alone takes a wingman off the list.
    const struct {
        const char *what;
        void (*change)(WzAirplane &air);
        bool callable;
    } cases[] = {
        {"a wingman", [](WzAirplane &) {}, true},
        {"the other side", [](WzAirplane &air) { air.SetIff(2); }, false},
        {"kept off the radio", [](WzAirplane &air) { air.airFlag |= WzAirplane::AIRFLAG_NOT_IN_RADIO; }, false},
        {"flown over the network", [](WzAirplane &air) { air.netType = (WZNETTYPE)1; }, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        sim.reset();
        // These pointers belong to the flight just dropped. Left in place, they would also shift
        // the new wingmen away from indices 0 and 1.
        wingmen.clear();
        MakeFlight(noTruck);
        AddWingmen(2);
        // Only the first wingman is changed, so the second shows that the rest of the list is
        // unaffected.
        c.change(*wingmen[0]);
        std::vector<int> types, keys;
        for (const WzRadioCommCallable &e : Callable(player)) {
            types.push_back(e.type);
            keys.push_back(e.key);
        }
        if (c.callable) {
            // Type 0 is a single wingman, 1 all wingmen together and 4 air traffic control. The
            // last two stand for no one airplane and carry noKey.
            EXPECT_EQ((std::vector<int>{0, 0, 1, 4}), types);
            EXPECT_EQ((std::vector<int>{(int)wingmen[0]->SearchKey(), (int)wingmen[1]->SearchKey(), (int)WzRadioCommCallable::noKey,
                                        (int)WzRadioCommCallable::noKey}),
                      keys);
        } else {
            // The entry for all wingmen remains even when a single wingman is left to call.
            EXPECT_EQ((std::vector<int>{0, 1, 4}), types);
            EXPECT_EQ((int)wingmen[1]->SearchKey(), keys[0]);
        }
    }
    // A wingman flying in formation on the player adds the formation entry.
    sim->GetInFlightMenus().RadioCommSendFormOnMyWing(wingmen[1], player, KXTRUE);
    ASSERT_EQ(KXTRUE, sim->GetInFlightMenus().AirplaneInFormation(player));
    const std::vector<WzRadioCommCallable> list = Callable(player);
    ASSERT_GE(list.size(), 2u);
    // Air traffic control keeps the last place, so the formation entry is the one before it.
    EXPECT_EQ(WzRadioCommCallable::TYPE_FORMATION, list[list.size() - 2].type);
    sim->GetInFlightMenus().SetUpRadioCommTargetDialog();
    // The flight is that of the last case, where the first wingman is flown over the network. The
    // lines are therefore W2 at 0, all wingmen at 1 and the formation at 2.
    EXPECT_EQ("W...All Aircrafts in the Formation", TargetLabels()[2]);
    ASSERT_EQ(KXTRUE, Target().ProcessRawKeyInput(WZKEY_W));
    EXPECT_EQ(sim->GetInFlightMenus().GetRadioCommToFormationDialog(), sim->GetCurrentInFlightDialog());
}

TEST_F(RadioCommTest, ThreeWingmenTakeTheirDigitsAndZeroButNoPageKeysButtons)
{
    MakeFlight(noTruck);
    AddWingmen(3);
    sim->GetInFlightMenus().SetUpRadioCommTargetDialog();
    EXPECT_EQ((std::vector<std::string>{"1...W1[TEST_JET]", "2...W2[TEST_JET]", "3...W3[TEST_JET]", "0...All Wingmen", "A...Air Traffic Controller",
                                        "ESC:Do not call anyone."}),
              TargetLabels());
    // Three wingmen fit on one page of five, so the menu has neither the page buttons nor empty
    // wingman buttons.
    EXPECT_EQ(nullptr, Target().NextPageButton());
    EXPECT_EQ(nullptr, Target().PrevPageButton());
    // Digit 4 has no button here; the key is refused and the next check finds the target menu
    // still open.
    EXPECT_EQ(KXFALSE, Target().ProcessRawKeyInput(WZKEY_4));
    EXPECT_EQ(&Target().GetInFlightDialog(), sim->GetCurrentInFlightDialog());

    // Key 1 closes the target menu and opens the command menu for that wingman alone.
    ASSERT_EQ(KXTRUE, Target().ProcessRawKeyInput(WZKEY_1));
    EXPECT_EQ(sim->GetInFlightMenus().GetRadioCommCommandDialog(), sim->GetCurrentInFlightDialog());
    EXPECT_EQ(std::vector<WzAirplane *>{wingmen[0]}, Receivers());
    Command().Close();

    // A click on wingman 3 opens the same for it.
    sim->GetInFlightMenus().SetUpRadioCommTargetDialog();
    // Item 2 is the third button, counted from 0, and belongs to wingmen[2].
    Target().OnButtonClick(dynamic_cast<WzGuiButton *>(Target().GetItem(2)));
    EXPECT_EQ(std::vector<WzAirplane *>{wingmen[2]}, Receivers());
}

TEST_F(RadioCommTest, AllWingmenSkipsWingmenDestroyedSinceTheMenuOpened)
{
    MakeFlight(noTruck);
    AddWingmen(4);
    sim->GetInFlightMenus().SetUpRadioCommTargetDialog();
    // The menu is open already and still holds the entry of this wingman. The pointer must not be
    // used from here on, so the expected receivers below leave index 1 out.
    ASSERT_EQ(KXTRUE, sim->DeleteAirplane(wingmen[1]));
    // Relabelled, the destroyed wingman's button reads "..." and takes no digit.
    ASSERT_EQ(KXTRUE, Target().ProcessRawKeyInput(WZKEY_N));
    // N is accepted with a single page too and comes back to the same page, which writes the
    // labels anew. The gap stays on its button, and the wingmen behind it do not move up while the
    // menu is open.
    EXPECT_EQ("...", TargetLabels()[1]);
    EXPECT_EQ(KXFALSE, Target().ProcessRawKeyInput(WZKEY_2));
    ASSERT_EQ(KXTRUE, Target().ProcessRawKeyInput(WZKEY_0));
    EXPECT_EQ(sim->GetInFlightMenus().GetRadioCommCommandDialog(), sim->GetCurrentInFlightDialog());
    // The order of the remaining wingmen is kept, and the missing one is passed over instead of
    // ending the list.
    EXPECT_EQ((std::vector<WzAirplane *>{wingmen[0], wingmen[2], wingmen[3]}), Receivers());
    Command().Close();

    sim->GetInFlightMenus().SetUpRadioCommTargetDialog();
    // Setting the menu up again collects the callable parties afresh, so W3 moves up from the
    // third button to the second.
    EXPECT_EQ("2...W3[TEST_JET]", TargetLabels()[1]) << "rebuilt without it";
}

TEST_F(RadioCommTest, SevenWingmenComeFiveToAPageAndEmptyButtonsTakeNoDigit)
{
    MakeFlight(noTruck);
    // Seven wingmen fill one page of five and leave two for the next. The seventh has no name and
    // is labelled by its number among all wingmen, 7, not by its button, 2.
    AddWingmen(7, {7});
    sim->GetInFlightMenus().SetUpRadioCommTargetDialog();
    WzGuiRadioCommTargetDialog &menu = Target();
    ASSERT_NE(nullptr, menu.NextPageButton());
    ASSERT_NE(nullptr, menu.PrevPageButton());
    const std::vector<std::string> firstPage{
        "1...W1[TEST_JET]", "2...W2[TEST_JET]", "3...W3[TEST_JET]", "4...W4[TEST_JET]",           "5...W5[TEST_JET]",
        "<<Prev",           "Next>>",           "0...All Wingmen",  "A...Air Traffic Controller", "ESC:Do not call anyone."};
    // The last page keeps all five wingman buttons, the three unused ones reading "...". The lines
    // below them are the same on both pages.
    const std::vector<std::string> secondPage{
        "1...W6[TEST_JET]",           "2...Wingman #7[TEST_JET]", "...", "...", "...", "<<Prev", "Next>>", "0...All Wingmen",
        "A...Air Traffic Controller", "ESC:Do not call anyone."};
    EXPECT_EQ(firstPage, TargetLabels());

    // The steps build on each other, each starting from the page the one before has left. With two
    // pages they go second, first, second, first, second, and so end on the second page, which the
    // checks after the loop need.
    const struct {
        const char *what;
        int key;
        const std::vector<std::string> &labels;
    } steps[] = {
        {"N pages on", WZKEY_N, secondPage},
        {"N from the last page returns to the first", WZKEY_N, firstPage},
        {"P from the first page goes to the last", WZKEY_P, secondPage},
        {"Left goes back", WZKEY_LEFT, firstPage},
        {"PageUp pages on", WZKEY_PAGEUP, secondPage},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.what);
        ASSERT_EQ(KXTRUE, menu.ProcessRawKeyInput(step.key));
        EXPECT_EQ(step.labels, TargetLabels());
    }
    for (const int key : {WZKEY_3, WZKEY_4, WZKEY_5}) {
        EXPECT_EQ(KXFALSE, menu.ProcessRawKeyInput(key)) << "an empty button takes no digit";
    }
    // Item 4 is the fifth button, empty on the second page. The click must neither open a command
    // menu nor close this one.
    menu.OnButtonClick(dynamic_cast<WzGuiButton *>(menu.GetItem(4)));
    EXPECT_EQ(&menu.GetInFlightDialog(), sim->GetCurrentInFlightDialog()) << "a click on an empty button opens nothing";

    // The seventh wingman, on the second button of the second page, answers key 2.
    ASSERT_EQ(KXTRUE, menu.ProcessRawKeyInput(WZKEY_2));
    // Second page, second button: 5 + 2 = 7, the seventh wingman, which is index 6.
    EXPECT_EQ(std::vector<WzAirplane *>{wingmen[6]}, Receivers());
    Command().Close();

    // The page buttons page as the keys do; a menu rebuilt with fewer wingmen has none.
    sim->GetInFlightMenus().SetUpRadioCommTargetDialog();
    // The menu was left on its second page, yet one step on shows the second page again, so a menu
    // that is set up anew starts on the first.
    Target().OnButtonClick(Target().NextPageButton());
    EXPECT_EQ(secondPage, TargetLabels());
    Target().OnButtonClick(Target().PrevPageButton());
    EXPECT_EQ(firstPage, TargetLabels());
    // Deletes W3 to W7, so W1 and W2 remain.
    for (int i = 2; i < 7; ++i) {
        ASSERT_EQ(KXTRUE, sim->DeleteAirplane(wingmen[i]));
    }
    sim->GetInFlightMenus().SetUpRadioCommTargetDialog();
    // Two wingmen need no second page, so the page buttons are gone from the rebuilt menu, and the
    // line for all wingmen follows directly after W2.
    EXPECT_EQ(nullptr, Target().NextPageButton());
    EXPECT_EQ((std::vector<std::string>{"1...W1[TEST_JET]", "2...W2[TEST_JET]", "0...All Wingmen", "A...Air Traffic Controller", "ESC:Do not call anyone."}),
              TargetLabels());
}

}  // namespace
