// The program's makers: once registered, the bases of the lower folders make the objects of
// the higher ones.

#include <gtest/gtest.h>

#include <memory>

#include "cockpit/wzinstrumentpanel.h"
#include "program/wzmakers.h"
#include "world/wzinstrumentpanelbase.h"

namespace {

TEST(MakersTest, AirplanePanelIsTheCockpitsInstrumentPanelWithTheDefaultLayout)
{
    WzRegisterMakers();
    ASSERT_TRUE(WzInstrumentPanelBase::maker.IsRegistered());
    std::unique_ptr<WzInstrumentPanelBase> panel(WzInstrumentPanelBase::maker.Make());
    const WzInstrumentPanel *cockpitPanel = dynamic_cast<const WzInstrumentPanel *>(panel.get());
    ASSERT_NE(nullptr, cockpitPanel);
    EXPECT_EQ(KXFALSE, panel->HasHSI());
    EXPECT_EQ(KXTRUE, cockpitPanel->GetLayout().airspeed.present);
}

}  // namespace
