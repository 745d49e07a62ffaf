/*
 * Checks when an airplane makes, replaces and deletes its instrument panel, and which file the
 * panel is told to read. TestPanel is registered with the panel maker in place of a real panel; it
 * counts its living objects and remembers the path it was given. A test puts an INSTPANL line into
 * the type, calls SetProperty with a base directory, then looks at the panel, the count and the
 * captured error text. The maker and the counter are shared by the tests, so the fixture registers
 * before each one and unregisters after it.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/tests/stderrcapture_support.h"
#include "base/kxmaker.h"
#include "os/tests/ostest_support.h"
#include "vehicle/tests/flightfixture_support.h"
#include "world/tests/testpanel_support.h"

namespace {

class AirplanePanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestPanel::Register();
        ASSERT_EQ(KXOK, LoadFixtureAirplane(type, "jetfighter.dat"));
        // Copied before a test adds an INSTPANL line, so it stays a type without a panel.
        withoutPanel = type;
    }
    void TearDown() override
    {
        WzInstrumentPanelBase::maker.Register(nullptr);
        // The airplanes are locals of the test bodies and are already destroyed when TearDown
        // runs, so a count above 0 means a panel outlived its owner.
        EXPECT_EQ(0, TestPanel::alive) << "every panel made was deleted";
    }
    // The fixture type with an INSTPANL line naming file.
    void GivePanel(const char *file)
    {
        ASSERT_EQ(KXOK, type.SendCommand((std::string("INSTPANL ") + file).c_str()));
        ASSERT_EQ(KXTRUE, type.HasInstPanel());
    }

    WzAirplaneProperty type, withoutPanel;
    WzStderrCapture errors;
};

TEST_F(AirplanePanel, SetPropertyMakesThePanelAndReadsItsFileFromTheBaseDirectory)
{
    GivePanel("aircraft/panel.isp");
    WzAirplane air;
    air.SetProperty(type, L"/data/root");
    ASSERT_NE(nullptr, PanelOf(air));
    EXPECT_EQ(L"/data/root/aircraft/panel.isp", PanelOf(air)->loadedFrom);
    EXPECT_EQ(1, TestPanel::alive);
    EXPECT_EQ("", errors.Take());
}

TEST_F(AirplanePanel, SetPropertyTwiceDeletesTheFirstPanel)
{
    GivePanel("panel.isp");
    WzAirplane air;
    air.SetProperty(type, L"/first");
    const TestPanel *first = PanelOf(air);
    ASSERT_NE(nullptr, first);
    air.SetProperty(type, L"/second");
    ASSERT_NE(nullptr, PanelOf(air));
    EXPECT_EQ(1, TestPanel::alive) << "the first panel is gone";
    EXPECT_EQ(L"/second/panel.isp", PanelOf(air)->loadedFrom);

    // Here no new panel takes the old one's place, so the deletion has to happen even when the new
    // type names none.
    air.SetProperty(withoutPanel, L"/second");
    EXPECT_EQ(nullptr, air.instPanel) << "a type without a panel leaves none behind";
    EXPECT_EQ(0, TestPanel::alive);
}

TEST_F(AirplanePanel, ACopyMakesItsOwnPanel)
{
    GivePanel("panel.isp");
    WzAirplane source;
    source.SetProperty(type, L"/root");
    ASSERT_NE(nullptr, source.instPanel);

    WzAirplane copy(source);
    EXPECT_EQ(nullptr, copy.instPanel) << "a copy starts without a panel";
    // The property came along with the copy but the panel did not; setting the airplane's own
    // property again makes one.
    copy.SetProperty(copy.Prop(), L"/root");
    ASSERT_NE(nullptr, copy.instPanel);
    EXPECT_NE(source.instPanel.get(), copy.instPanel.get());
    EXPECT_EQ(2, TestPanel::alive);

    WzAirplane assigned;
    assigned.SetProperty(type, L"/root");
    assigned = source;
    EXPECT_EQ(nullptr, assigned.instPanel) << "an assignment drops the panel it had";
    // Three panels lived before the assignment; the one of the assigned airplane is deleted, which
    // leaves those of source and copy.
    EXPECT_EQ(2, TestPanel::alive);

    copy.CleanUp();
    EXPECT_EQ(nullptr, copy.instPanel);
    EXPECT_NE(nullptr, source.instPanel) << "the source keeps its own";
    EXPECT_EQ(1, TestPanel::alive);
}

TEST_F(AirplanePanel, WithoutTheMakerThereIsNoPanel)
{
    GivePanel("panel.isp");
    WzInstrumentPanelBase::maker.Register(nullptr);
    WzAirplane air;
    // A missing maker is no error: SetProperty still succeeds and prints nothing.
    EXPECT_EQ(KXOK, air.SetProperty(type, L"/root"));
    EXPECT_EQ(nullptr, air.instPanel);
    EXPECT_EQ("", errors.Take());
}

TEST_F(AirplanePanel, ATypeWithoutAPanelFileKeepsTheDefaultLayout)
{
    GivePanel("");
    WzAirplane air;
    air.SetProperty(type, L"/root");
    ASSERT_NE(nullptr, PanelOf(air));
    EXPECT_EQ(L"", PanelOf(air)->loadedFrom) << "no file is read";
}

TEST_F(AirplanePanel, FileNamesOutsideTheBaseDirectoryAreRefused)
{
    KxTestDir dir;
    struct Case {
        const char *name;
        bool refused;
    };
    // What counts is where the path ends, not whether it contains "..". From aircraft, one step up
    // is the base directory itself and is accepted, two steps up leave it and are refused.
    const Case cases[] = {
        {"/etc/panel.isp", true},
        {"../panel.isp", true},
        {"aircraft/../../panel.isp", true},
        {"aircraft/../panel.isp", false},
    };
    for (const Case &c : cases) {
        // Starts each case from the type without an INSTPANL line, so nothing of the previous name
        // remains.
        type = withoutPanel;
        GivePanel(c.name);
        WzAirplane air;
        KxWString root;
        root.SetUTF8String(dir.Path().c_str());
        air.SetProperty(type, root.Txt());
        ASSERT_NE(nullptr, PanelOf(air)) << c.name << ": the panel is made either way";
        const std::string message = errors.Take();
        EXPECT_EQ(c.refused, PanelOf(air)->loadedFrom.empty()) << c.name;
        // Compares in both directions: a refused name must be reported and an accepted one must
        // not be.
        EXPECT_EQ(c.refused, message.find("Instrument panel file refused: " + std::string(c.name)) != std::string::npos) << c.name << ": " << message;
    }
}

TEST_F(AirplanePanel, AFileThatCannotBeOpenedIsReported)
{
    GivePanel("missing.isp");
    TestPanel::loadResult = KXERR;
    WzAirplane air;
    // A file that fails to load does not fail SetProperty; it only leaves a message with the full
    // path.
    EXPECT_EQ(KXOK, air.SetProperty(type, L"/root"));
    ASSERT_NE(nullptr, air.instPanel) << "the default layout stays";
    EXPECT_NE(std::string::npos, errors.Take().find("Cannot open the instrument panel file /root/missing.isp"));
}

}  // namespace
