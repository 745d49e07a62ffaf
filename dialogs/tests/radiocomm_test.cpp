// The radio menus on a simulation made with this folder's dialogs: whom the player may call,
// the target menu that lists them, and the fuel truck called and sent away.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ai/wzautodrivers.h"
#include "base/tests/kxrecordingoutput.h"
#include "dialogs/wzguiradiocommdialogs.h"
#include "dialogs/wzinflightdialogs.h"
#include "gui/wzguibutton.h"
#include "platform/wzkeycode.h"
#include "platform/wzwindow.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzsimulation.h"

namespace {

long long radioTimerMs = 0;
long long RadioTimer(void)
{
    return radioTimerMs += 100;
}

std::string RadioLabel(const WzGuiDialogItem *item)
{
    const WzGuiButton *btn = dynamic_cast<const WzGuiButton *>(item);
    return btn != nullptr ? btn->GetLabel().GetUTF8String().Txt() : "(not a button)";
}

// A prepared flight on the fixture field with the dialogs made: the player's TEST_JET
// standing still on the runway, and at will a fuel truck beside it or far down the runway.
class RadioCommTest : public ::testing::Test {
protected:
    enum TRUCK { noTruck, truckNear, truckDownTheRunway };

    void SetUp() override
    {
        WzSimulation::SetMillisecondClock(RadioTimer);
        while (WzInkey() != 0) {
        }
        WzInFlightDialogMaker::maker.Register(WzInFlightDialogs::Make);
    }
    void TearDown() override
    {
        sim.reset();
        WzInFlightDialogMaker::maker.Register(nullptr);
        WzSimulation::SetMillisecondClock(nullptr);
    }
    void MakeFlight(TRUCK where, double altitude = 0.0)
    {
        sim = fixture.MakeSimulation();
        ASSERT_EQ(KXOK, fixture.PlaceField(*sim));
        player = fixture.AddAirplane(*sim, "TEST_JET", KxVec3(0.0, altitude, 0.0), KxAtt3(), 0, "PLAYER", 1, KXTRUE);
        ASSERT_NE(nullptr, player);
        if (where != noTruck) {
            truck =
                fixture.AddGround(*sim, "FUEL_TRUCK", KxVec3(where == truckNear ? 12.0 : 0.0, 0.0, where == truckNear ? 0.0 : 600.0), KxAtt3(), 0, "TRUCK", 2);
            ASSERT_NE(nullptr, truck);
            ASSERT_EQ(WZGROUNDTYPE_VEHICLE, truck->Prop().GetGroundType());
        }
        WZSIMULATIONSTATE state = WZSIMSTATE_PREPARE;
        sim->RunSimulationOneStep(state);
        for (int i = 0; i < 3; ++i) {
            sim->GetUserInput().ctlBrake = 1.0;
            sim->RunSimulationOneStep(state);
        }
        ASSERT_EQ(WZSIMSTATE_RUN, state);
        sim->SetCurrentInFlightDialog(nullptr);  // the stationary dialog aside
    }
    std::vector<WzRadioCommCallable> Callable(const WzExistence *who)
    {
        KxArray<WzRadioCommCallable> list;
        WzGuiRadioCommDialogBase::GetCallableList(list, *sim, who);
        return std::vector<WzRadioCommCallable>(list.begin(), list.end());
    }
    WzGuiRadioCommTargetDialog &Target(void) { return *dynamic_cast<WzGuiRadioCommTargetDialog *>(sim->GetRadioCommTargetDialog()); }
    WzGuiRadioCommFuelTruckDialog &FuelTruck(void) { return *dynamic_cast<WzGuiRadioCommFuelTruckDialog *>(sim->GetRadioCommFuelTruckDialog()); }
    void OpenFuelTruckMenu(void)
    {
        sim->SetUpCallFuelTruckDialog();
        ASSERT_EQ(&FuelTruck().GetInFlightDialog(), sim->GetCurrentInFlightDialog());
    }

    KxRecordingOutput quiet;
    SimulationFixture fixture;
    std::unique_ptr<WzSimulation> sim;
    WzAirplane *player = nullptr;
    WzGround *truck = nullptr;
};

TEST_F(RadioCommTest, TheFuelTruckServingTheAirplaneOnTheGroundIsCallable)
{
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
        sim.reset();
        truck = nullptr;
        MakeFlight(c.where, c.altitude);
        const std::vector<WzRadioCommCallable> list = Callable(player);
        ASSERT_EQ(c.callable ? 1u : 0u, list.size());
        if (c.callable) {
            EXPECT_EQ(WzRadioCommCallable::TYPE_FUELTRUCK, list[0].type);
            EXPECT_EQ((int)truck->SearchKey(), list[0].key);
        }
    }
    EXPECT_TRUE(Callable(truck).empty()) << "only an airplane calls";
    EXPECT_TRUE(Callable(nullptr).empty());
}

TEST_F(RadioCommTest, TheRadioFunctionListsTheCallablePartiesAndTheCancelLineLast)
{
    const struct {
        const char *what;
        TRUCK where;
        std::vector<std::string> labels;
    } cases[] = {
        {"neither truck nor gunner", noTruck, {"ESC:Do not call anyone."}},
        {"a fuel truck", truckNear, {"F...Fuel Truck", "ESC:Do not call anyone."}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        sim.reset();
        MakeFlight(c.where);
        sim->SimProcessButtonFunction(WZBUTTONFUNCTION_OPENRADIOCOMMMENU, WZUSERCONTROL_FULL);
        WzGuiRadioCommTargetDialog &menu = Target();
        ASSERT_EQ(&menu.GetInFlightDialog(), sim->GetCurrentInFlightDialog());
        std::vector<std::string> labels;
        for (long i = 0; i < menu.GetNumItem(); ++i) {
            labels.push_back(RadioLabel(menu.GetItem(i)));
        }
        EXPECT_EQ(c.labels, labels);
        EXPECT_EQ(KXFALSE, menu.ProcessRawKeyInput(WZKEY_0)) << "no all-wingmen entry takes 0";
        EXPECT_EQ(KXFALSE, menu.ProcessRawKeyInput(WZKEY_G)) << "no gunner entry takes G";
        EXPECT_EQ(KXTRUE, menu.ProcessRawKeyInput(WZKEY_ESC));
        EXPECT_EQ(nullptr, sim->GetCurrentInFlightDialog());
    }
}

TEST_F(RadioCommTest, KeyFClosesTheTargetMenuAndOpensTheFuelTruckMenu)
{
    MakeFlight(truckNear);
    sim->SetUpRadioCommTargetDialog();
    ASSERT_EQ(KXTRUE, Target().ProcessRawKeyInput(WZKEY_F));
    EXPECT_EQ(&FuelTruck().GetInFlightDialog(), sim->GetCurrentInFlightDialog());
    EXPECT_EQ((int)truck->SearchKey(), FuelTruck().fuelTruckKey);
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
    ASSERT_EQ(2, truck->GetNumAutoDrive());
    EXPECT_EQ(KXTRUE, truck->IsAutoDrivingTo(player)) << "to the player first";

    OpenFuelTruckMenu();
    ASSERT_EQ(KXTRUE, FuelTruck().ProcessRawKeyInput(WZKEY_1));
    EXPECT_EQ(2, truck->GetNumAutoDrive()) << "no second trip";
    EXPECT_EQ((std::vector<std::wstring>{L"Fuel Truck: I'll be right with you.", L"Fuel Truck: I'm on the way."}), ShownTimedMessages(*sim));

    truck->DeleteLastAutoDrive();  // arrived
    const WzAutoDriveToExactPosition *home = dynamic_cast<const WzAutoDriveToExactPosition *>(truck->GetActiveAutoDrive());
    ASSERT_NE(nullptr, home);
    EXPECT_EQ((int)player->SearchKey(), home->holdUntil.holdForObjKey) << "back home once the player left";
    EXPECT_LT((truck->initPosition - home->goalPos).GetLength(), 1e-9);
}

TEST_F(RadioCommTest, DismissingWithNoTruckServingThePlayerSaysSo)
{
    MakeFlight(truckDownTheRunway);
    OpenFuelTruckMenu();
    ASSERT_EQ(KXTRUE, FuelTruck().ProcessRawKeyInput(WZKEY_2));
    EXPECT_EQ(nullptr, sim->GetCurrentInFlightDialog());
    EXPECT_EQ(0, truck->GetNumAutoDrive());
    EXPECT_EQ((std::vector<std::wstring>{L"No fuel truck to dismiss."}), ShownTimedMessages(*sim));

    // Without any truck to talk to.
    sim.reset();
    MakeFlight(noTruck);
    OpenFuelTruckMenu();
    ASSERT_EQ(KXTRUE, FuelTruck().ProcessRawKeyInput(WZKEY_2));
    EXPECT_EQ((std::vector<std::wstring>{L"Lost communication with the fuel truck."}), ShownTimedMessages(*sim));
}

TEST_F(RadioCommTest, TheDismissButtonSendsTheTruckHomeLikeKey2)
{
    for (const bool byButton : {false, true}) {
        SCOPED_TRACE(byButton ? "the button" : "key 2");
        sim.reset();
        MakeFlight(truckDownTheRunway);
        OpenFuelTruckMenu();
        FuelTruck().Call();
        ASSERT_EQ(KXTRUE, truck->IsAutoDrivingTo(player));
        OpenFuelTruckMenu();
        if (byButton) {
            FuelTruck().OnButtonClick(FuelTruck().dismissButton);
        } else {
            ASSERT_EQ(KXTRUE, FuelTruck().ProcessRawKeyInput(WZKEY_2));
        }
        EXPECT_EQ(nullptr, sim->GetCurrentInFlightDialog());
        ASSERT_EQ(1, truck->GetNumAutoDrive()) << "home in place of every other behaviour";
        const WzAutoDriveToExactPosition *home = dynamic_cast<const WzAutoDriveToExactPosition *>(truck->GetActiveAutoDrive());
        ASSERT_NE(nullptr, home);
        EXPECT_EQ(WzAutoDriveToExactPosition::STATE_THREEPOINTTURN, home->state);
        EXPECT_EQ((int)player->SearchKey(), home->excludedObjKey);
        EXPECT_LT((truck->initPosition - home->goalPos).GetLength(), 1e-9);
    }
}

}  // namespace
