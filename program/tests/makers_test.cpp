// The program's makers: once registered, the bases of the lower folders make the objects of
// the higher ones.

#include <gtest/gtest.h>

#include <memory>

#include "base/tests/kxrecordingoutput.h"
#include "cockpit/wzinstrumentpanel.h"
#include "cockpit/wzsubmenu.h"
#include "dialogs/wzchoose.h"
#include "dialogs/wzguichooseaircraft.h"
#include "dialogs/wzguinetconsoleui.h"
#include "net/wznetconsoleui.h"
#include "net/wznetlistchooser.h"
#include "program/wzmakers.h"
#include "sim/wzinflightdialogmaker.h"
#include "sim/wzsimdrawing.h"
#include "sim/wzsimextensionbase.h"
#include "sim/wzinflightmenus.h"
#include "sim/wzsimulation.h"
#include "sim/wzworld.h"
#include "simdraw/wzsimframedrawing.h"
#include "world/wzinstrumentpanelbase.h"

namespace {

TEST(MakersTest, AirplanePanelIsTheCockpitsInstrumentPanelWithTheDefaultLayout)
{
    // The makers are static members shared by the whole test program, so each test registers them
    // itself and passes when run alone or in another order. In a full run this call therefore
    // happens repeatedly in one process and has to bear repetition.
    WzRegisterMakers();
    ASSERT_TRUE(WzInstrumentPanelBase::maker.IsRegistered());
    // The test owns what Make returns and deletes it through the base pointer, which requires a
    // virtual destructor in the base.
    std::unique_ptr<WzInstrumentPanelBase> panel(WzInstrumentPanelBase::maker.Make());
    const WzInstrumentPanel *cockpitPanel = dynamic_cast<const WzInstrumentPanel *>(panel.get());
    // The cast gives null for a panel of another class, so the test must end here before the
    // layout is read through it.
    ASSERT_NE(nullptr, cockpitPanel);
    EXPECT_EQ(KXFALSE, panel->HasHSI());
    EXPECT_EQ(KXTRUE, cockpitPanel->GetLayout().airspeed.present);
}

}  // namespace

namespace {

TEST(MakersTest, ASimulationGetsTheAircraftChooserAsItsRefuelAndRearmDialog)
{
    WzRegisterMakers();
    ASSERT_TRUE(WzInFlightDialogMaker::maker.IsRegistered());
    // Declared outside the block so that the simulation outlives the recorder, whose life covers
    // the construction alone.
    std::unique_ptr<WzSimulation> sim;
    {
        KxRecordingOutput quiet;  // the thread pool's readiness lines
        sim.reset(new WzSimulation(nullptr));
    }
    const WzGuiChooseAircraft *chooser = dynamic_cast<const WzGuiChooseAircraft *>(sim->GetInFlightMenus().GetLoadingDialog());
    ASSERT_NE(nullptr, chooser);
    EXPECT_EQ(0, chooser->useSearchBox);
    EXPECT_EQ(1, chooser->nAirListLine);
    EXPECT_EQ(0, chooser->showPreview);
    EXPECT_EQ(nullptr, chooser->searchBox);
    ASSERT_NE(nullptr, chooser->tab);
    // The page in front must be the loading page, compared by address, so merely having a tab
    // control with some page open does not pass.
    EXPECT_EQ(chooser->loadingTab, chooser->tab->GetCurrentTab());
    // The menus hold the dialog through one interface and show it through another; equal addresses
    // prove that both lead to the same object.
    EXPECT_EQ(chooser, &sim->GetInFlightMenus().GetLoadingDialog()->GetInFlightDialog());
    EXPECT_EQ(nullptr, sim->GetCurrentInFlightDialog());  // made, not shown
}

}  // namespace

namespace {

TEST(MakersTest, ASimulationGetsTheCockpitsKeyboardMenuClosedWithNav1Selected)
{
    WzRegisterMakers();
    ASSERT_TRUE(WzSubMenuBase::maker.IsRegistered());
    std::unique_ptr<WzSimulation> sim;
    {
        KxRecordingOutput quiet;  // the thread pool's readiness lines
        sim.reset(new WzSimulation(nullptr));
    }
    const WzSubMenu *menu = dynamic_cast<const WzSubMenu *>(sim->GetInFlightSubMenu());
    ASSERT_NE(nullptr, menu);
    EXPECT_EQ(WZSUBMENU_NONE, sim->GetOpenSubMenu());
    // Receivers count from zero, so 0 is the NAV1 of the test's name.
    EXPECT_EQ(0, menu->GetSelectedReceiver());
    EXPECT_EQ(0, menu->GetPageOffset());
}

TEST(MakersTest, ASimulationIsDrawnByTheFrameDrawingOfTheWindow)
{
    WzRegisterMakers();
    ASSERT_TRUE(WzSimDrawing::maker.IsRegistered());
    std::unique_ptr<WzSimulation> sim;
    {
        KxRecordingOutput quiet;
        sim.reset(new WzSimulation(nullptr));
    }
    const WzSimFrameDrawing *drawing = dynamic_cast<const WzSimFrameDrawing *>(sim->GetDrawing());
    ASSERT_NE(nullptr, drawing);
    // Constructing the simulation draws nothing, so both the count and the rate are still at zero.
    EXPECT_EQ(0, drawing->GetFrameCount());
    EXPECT_DOUBLE_EQ(0.0, drawing->GetFramePerSecond());
}

}  // namespace

namespace {

TEST(MakersTest, AWorldKnowsTheMissionModesThatFlightFilesName)
{
    WzRegisterMakers();
    const WzWorld world;
    for (const char *ident : {"RACINGMODE", "ENDURANCE"}) {
        const std::shared_ptr<WzSimExtensionBase> made = world.GetExtensionRegistry().Create(ident);
        ASSERT_NE(nullptr, made) << ident;
        // Compares the text, not the pointers: an extension has to report the same name it was
        // created by.
        EXPECT_STREQ(ident, made->GetIdent());
    }
}

}  // namespace

namespace {

TEST(MakersTest, TheServersUserListIsThePlainListChooserWithItsLinesAPage)
{
    WzRegisterMakers();
    ASSERT_TRUE(WzNetListChooser::maker.IsRegistered());
    std::unique_ptr<WzNetListChooser> made(WzNetListChooser::maker.Make(16));
    const WzChoose *chooser = dynamic_cast<const WzChoose *>(made.get());
    ASSERT_NE(nullptr, chooser);
    // The maker's argument sets the lines on a page, not the number of entries: Make(16) gives
    // nShow 16 while the list itself starts empty.
    EXPECT_EQ(16, chooser->nShow);
    EXPECT_EQ(0, made->GetNumChoice());
}

TEST(MakersTest, TheNetworkRunModesGetTheWindowedConsoleOfTheirSide)
{
    WzRegisterMakers();
    ASSERT_TRUE(WzNetConsoleUi::maker.IsRegistered());
    for (WzNetConsoleUi::SIDE side : {WzNetConsoleUi::SIDE_SERVER, WzNetConsoleUi::SIDE_CLIENT}) {
        std::unique_ptr<WzNetConsoleUi> made(WzNetConsoleUi::maker.Make(side));
        // One class serves both sides, so the failure message prints the side to tell which pass
        // of the loop failed.
        EXPECT_NE(nullptr, dynamic_cast<WzGuiNetConsoleUi *>(made.get())) << side;
        EXPECT_EQ(nullptr, made->GetDialogOfSubMode(0));  // no console dialog before the run mode makes it
    }
}

}  // namespace
