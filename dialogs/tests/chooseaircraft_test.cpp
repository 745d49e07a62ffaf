// The list chooser's aircraft mode without a window: the list by category switches and filter
// words, the loading keys worked out on the highlighted type, the typed smoke colour, fuel,
// the start-position list, and the category rows that a press hits where they are drawn.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/tests/dialogs_support.h"
#include "dialogs/wzchoose.h"
#include "gui/tests/gui_support.h"
#include "platform/wzkeycode.h"
#include "vehicle/wzairplaneproperty.h"
#include "world/wzairplanetemplate.h"

namespace {

using AirNames = std::vector<std::string>;

class ChooseAircraftTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(1, choose.MakeAirplaneList(&catalogue.World())); }

    AirNames Shown(void) const { return AirNames(choose.choice.begin(), choose.choice.end()); }
    const WzAirplaneProperty &DefaultOf(const char *name) { return *catalogue.World().GetAirplaneTemplate(name)->GetProperty(); }
    void Press(int key, int typed = 0) { choose.KeyIn(key, typed); }
    void TypeText(const char *text)
    {
        for (const char *c = text; *c != 0; ++c) {
            EXPECT_EQ(1, choose.KeyIn(0, (unsigned char)*c)) << *c;
        }
    }
    void CtrlKey(int key)
    {
        FakeGuiInput::Hold(WZKEY_CTRL);
        EXPECT_EQ(1, choose.KeyIn(key, 0));
        FakeGuiInput::ReleaseAll();
    }

    FakeGuiInput input;
    ChooserCatalogue catalogue;
    WzChoose choose{16};
};

TEST_F(ChooseAircraftTest, TheListHoldsTheShownCategoriesAndKeepsTheHighlightedTypeWhenListed)
{
    // EAST_GLIDER's category 10 has no switch: it is never listed.
    EXPECT_EQ((AirNames{"TEST_JET", "TEST_PROP", "TEST_BOMBER"}), Shown());
    EXPECT_EQ(1, choose.airplaneMode);
    const struct {
        const char *highlighted;
        int key;
        AirNames listed;
        const char *after;
    } cases[] = {
        {"TEST_PROP", WZKEY_F4, {"TEST_PROP", "TEST_BOMBER"}, "TEST_PROP"},  // fighters hidden, the trainer stays
        {"TEST_JET", WZKEY_F4, {"TEST_PROP", "TEST_BOMBER"}, "TEST_PROP"},   // where ChooseByName puts TEST_JET
        {"TEST_BOMBER", WZKEY_F6, {"TEST_JET", "TEST_BOMBER"}, "TEST_BOMBER"},
        {"TEST_JET", WZKEY_F1, {"TEST_JET", "TEST_PROP", "TEST_BOMBER"}, "TEST_JET"},  // no normal types: no change
    };
    for (const auto &c : cases) {
        std::fill(std::begin(choose.showCategory), std::end(choose.showCategory), 1);
        choose.MakeAirplaneList(&catalogue.World());
        ASSERT_EQ(1, choose.ChooseByName(c.highlighted));
        EXPECT_EQ(1, choose.KeyIn(c.key, 0)) << c.highlighted;
        EXPECT_EQ(c.listed, Shown()) << c.highlighted << " key " << c.key;
        EXPECT_STREQ(c.after, choose.GetChoice()) << c.highlighted << " key " << c.key;
    }
}

TEST_F(ChooseAircraftTest, WithEverySwitchOffOnlyTheFirstCatalogueTypeIsListed)
{
    for (int key = WZKEY_F1; key <= WZKEY_F9; ++key) {
        Press(key);
    }
    for (int k = 0; k < WzChoose::numCategory; ++k) {
        EXPECT_EQ(0, choose.showCategory[k]) << k;
    }
    EXPECT_EQ((AirNames{"TEST_JET"}), Shown());
    EXPECT_EQ(4, choose.LoadedCount(WZWEAPON_AIM9));  // its default loading
    Press(WZKEY_F7);
    EXPECT_EQ((AirNames{"TEST_BOMBER"}), Shown());
}

TEST_F(ChooseAircraftTest, SearchWordsAndFilterWordsNarrowTheList)
{
    choose.searchMode = 1;
    TypeText("test_");
    choose.searchMode = 0;
    Press(WZKEY_F4);  // the search words are applied to the new list
    EXPECT_EQ((AirNames{"TEST_PROP", "TEST_BOMBER"}), Shown());
    Press(WZKEY_F4);

    choose.searchMode = 1;
    for (int i = 0; i < 5; ++i) {
        Press(WZKEY_BS);
    }
    choose.searchMode = 0;
    const KxString words[] = {KxString("TEST_BOMBER"), KxString("EAST_GLIDER"), KxString("TEST_BOMBER")};
    EXPECT_EQ(1, choose.NetworkAddFilterWord(3, words));
    EXPECT_EQ(2u, choose.filterWordStore.size());  // each word once
    choose.MakeAirplaneList(&catalogue.World());
    EXPECT_EQ((AirNames{"TEST_JET", "TEST_PROP", "TEST_BOMBER"}), Shown());  // not used until switched on
    choose.useFilterWord = 1;
    choose.MakeAirplaneList(&catalogue.World());
    EXPECT_EQ((AirNames{"TEST_BOMBER"}), Shown());
}

TEST_F(ChooseAircraftTest, LoadingKeysChangeWhatTheHighlightedTypeCarries)
{
    const int rockets = DefaultOf("TEST_JET").GetMaxNumWeapon(WZWEAPON_RKT);
    ASSERT_GT(rockets, 1);
    EXPECT_EQ(4, choose.LoadedCount(WZWEAPON_AIM9));  // every hard point taken
    Press(WZKEY_Y);                                   // no room: the rockets go first, and the missiles of their slots drop
    EXPECT_EQ(rockets, choose.LoadedCount(WZWEAPON_RKT));
    EXPECT_EQ(2, choose.LoadedCount(WZWEAPON_AIM9));
    Press(WZKEY_H);
    EXPECT_EQ(0, choose.LoadedCount(WZWEAPON_RKT));
    Press(WZKEY_H);  // nothing left to remove
    EXPECT_EQ(0, choose.LoadedCount(WZWEAPON_RKT));
    Press(WZKEY_Q);
    Press(WZKEY_Q);
    EXPECT_EQ(4, choose.LoadedCount(WZWEAPON_AIM9));
    Press(WZKEY_A);
    EXPECT_EQ(3, choose.LoadedCount(WZWEAPON_AIM9));
    Press(WZKEY_Y);  // room for one pod of rockets: that one is loaded
    EXPECT_EQ(rockets / 2, choose.LoadedCount(WZWEAPON_RKT));
    EXPECT_EQ(3, choose.LoadedCount(WZWEAPON_AIM9));
    EXPECT_EQ(1, choose.KeyIn(WZKEY_J, 0));
    EXPECT_EQ(0, choose.smokeLoaded);
    EXPECT_EQ(1, choose.KeyIn(WZKEY_U, 0));
    EXPECT_EQ(1, choose.smokeLoaded);

    // A move of the cursor loads the newly highlighted type's default.
    Press(WZKEY_DOWN);
    EXPECT_STREQ("TEST_PROP", choose.GetChoice());
    EXPECT_EQ(1, choose.smokeLoaded);  // its 60 kg of smoke oil
    Press(WZKEY_J);
    Press(WZKEY_UP);
    EXPECT_EQ(4, choose.LoadedCount(WZWEAPON_AIM9));
    EXPECT_EQ(0, choose.smokeLoaded);  // the jet's default: no smoke oil

    // A disallowed group is neither loaded nor shown as available.
    EXPECT_EQ(1, choose.IsWeaponAvailable(WZWEAPON_AIM9));
    EXPECT_EQ(0, choose.IsWeaponAvailable(WZWEAPON_B250));  // the jet has no 250 lb bombs
    choose.allowAam = 0;
    EXPECT_EQ(0, choose.IsWeaponAvailable(WZWEAPON_AIM9));
    choose.ResetOrdinanceOfAirplane();
    EXPECT_EQ(0, choose.LoadedCount(WZWEAPON_AIM9));
    Press(WZKEY_Q);
    EXPECT_EQ(0, choose.LoadedCount(WZWEAPON_AIM9));
}

TEST_F(ChooseAircraftTest, FuelStepsByFiveBetweenNoneAndFull)
{
    EXPECT_EQ(75, choose.fuel);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(1, choose.KeyIn(WZKEY_I, 'i'));
    }
    EXPECT_EQ(100, choose.fuel);
    for (int i = 0; i < 21; ++i) {
        Press(WZKEY_K);
    }
    EXPECT_EQ(0, choose.fuel);
    Press(WZKEY_DOWN);  // the fuel survives a change of type
    EXPECT_EQ(0, choose.fuel);
}

TEST_F(ChooseAircraftTest, ASixDigitColourCodeSetsTheSmokeColourAndEndsTheEntry)
{
    const struct {
        const char *typed;
        int r, g, b;
    } cases[] = {
        {"ff8000", 255, 128, 0},
        {"ff80zz", 255, 128, 0},  // characters outside the digits count as 0
        {"FF8000", 255, 128, 0},
        {"0a0B0c", 10, 11, 12},
    };
    for (const auto &c : cases) {
        choose.smokeColor = KxWhite();
        CtrlKey(WZKEY_S);
        ASSERT_EQ(1, choose.smokeCodeMode) << c.typed;
        TypeText(c.typed);
        EXPECT_EQ(0, choose.smokeCodeMode) << c.typed;
        EXPECT_EQ(c.r, choose.smokeColor.Ri()) << c.typed;
        EXPECT_EQ(c.g, choose.smokeColor.Gi()) << c.typed;
        EXPECT_EQ(c.b, choose.smokeColor.Bi()) << c.typed;
    }
}

TEST_F(ChooseAircraftTest, WhileTheColourCodeIsTypedLetterKeysTypeText)
{
    CtrlKey(WZKEY_S);
    EXPECT_EQ(1, choose.KeyIn(WZKEY_A, 'a'));
    EXPECT_EQ(1, choose.KeyIn(WZKEY_F, 'f'));
    EXPECT_STREQ("af", choose.smokeCode.Txt());
    EXPECT_EQ(4, choose.LoadedCount(WZWEAPON_AIM9));
    EXPECT_EQ(DefaultOf("TEST_JET").GetNumWeapon(WZWEAPON_B500), choose.LoadedCount(WZWEAPON_B500));
    Press(WZKEY_BS);
    EXPECT_STREQ("a", choose.smokeCode.Txt());
    EXPECT_EQ(1, choose.KeyIn(WZKEY_ESC, 0));  // ends the entry, the colour as it was
    EXPECT_EQ(0, choose.smokeCodeMode);
    EXPECT_EQ(255, choose.smokeColor.Gi());

    // The search and the colour code exclude each other.
    CtrlKey(WZKEY_S);
    CtrlKey(WZKEY_F);
    EXPECT_EQ(1, choose.searchMode);
    EXPECT_EQ(0, choose.smokeCodeMode);
    CtrlKey(WZKEY_S);
    EXPECT_EQ(0, choose.searchMode);
    EXPECT_EQ(1, choose.smokeCodeMode);
    EXPECT_STREQ("", choose.smokeCode.Txt());
}

TEST_F(ChooseAircraftTest, CategoryRowsAreHitWhereTheyAreDrawn)
{
    const int x = 32, y = 32;
    // A known type shows the loading lines, and the category lines follow 144 pixels lower:
    // line k's baseline at y + 176 + 16 k, its row the 16 pixels above it.
    const struct {
        int mx, my;
        int row;
    } cases[] = {
        {x + 240, y + 160, 0},  {x + 479, y + 175, 0},  {x + 300, y + 176, 1},  {x + 300, y + 303, 8},
        {x + 300, y + 304, -1}, {x + 300, y + 159, -1}, {x + 239, y + 170, -1}, {x + 480, y + 170, -1},
    };
    for (const auto &c : cases) {
        choose.ProcessMouse(x, y, KXFALSE, KXFALSE, KXFALSE, c.mx, c.my);
        EXPECT_EQ(c.row, choose.mouseOverCategory) << c.mx << "," << c.my;
    }
    choose.ProcessMouse(x, y, KXTRUE, KXFALSE, KXFALSE, x + 300, y + 176 + 16 * 3 - 4);  // the fighters' row
    EXPECT_EQ(0, choose.showCategory[3]);
    EXPECT_EQ((AirNames{"TEST_PROP", "TEST_BOMBER"}), Shown());
    EXPECT_EQ(0, choose.ProcessMouse(x, y, KXTRUE, KXFALSE, KXFALSE, x + 300, y + 176 + 16 * 3 - 4));  // held: no new press
    choose.ProcessMouse(x, y, KXFALSE, KXFALSE, KXFALSE, x + 300, y + 100);
    EXPECT_EQ(0, choose.ProcessMouse(x, y, KXTRUE, KXFALSE, KXFALSE, x + 300, y + 100));  // a loading line: nothing
    EXPECT_EQ(0, choose.showCategory[3]);

    // Without a known type there are no loading lines: the categories start at y + 32.
    choose.MakeStartPositionList(&catalogue.World(), "EAST_AIRBASE");
    choose.ProcessMouse(x, y, KXFALSE, KXFALSE, KXFALSE, x + 300, y + 32 - 4);
    EXPECT_EQ(0, choose.mouseOverCategory);
}

TEST_F(ChooseAircraftTest, TheStartPositionListKeepsAircraftModeAndTheFuel)
{
    choose.fuel = 40;
    EXPECT_EQ(1, choose.MakeStartPositionList(&catalogue.World(), "WEST_AIRBASE"));
    EXPECT_EQ((AirNames{"RWY_B", "RAMP"}), Shown());
    EXPECT_EQ(1, choose.airplaneMode);
    EXPECT_EQ(40, choose.fuel);
    EXPECT_EQ(0, choose.ResetOrdinanceOfAirplane());  // no type highlighted
    EXPECT_EQ(0, choose.KeyIn(WZKEY_Q, 'q'));         // nothing to load
    EXPECT_EQ(1, choose.MakeStartPositionList(&catalogue.World(), "NO_SUCH_FIELD"));
    EXPECT_EQ(0, choose.GetNumChoice());
}

TEST_F(ChooseAircraftTest, ThePreviewWaitsUntilTheCursorRestedFor300Milliseconds)
{
    EXPECT_EQ(1, choose.PreviewReady());  // never moved
    FakeGuiInput::now = 10000;
    Press(WZKEY_DOWN);
    ASSERT_EQ(10000, choose.lastMoveTime);
    const struct {
        int now;
        int ready;
    } cases[] = {{10000, 0}, {10300, 0}, {10301, 1}, {20000, 1}};
    for (const auto &c : cases) {
        FakeGuiInput::now = c.now;
        EXPECT_EQ(c.ready, choose.PreviewReady()) << c.now;
    }
    const double heading = choose.viewAttitude.h();
    EXPECT_NEAR(170.0 * 3.14159265358979 / 180.0, heading, 1e-9);
    EXPECT_NEAR(7.0 * 3.14159265358979 / 180.0, choose.viewAttitude.p(), 1e-9);
    choose.Rotate(0.25);
    EXPECT_NEAR(heading + 0.25, choose.viewAttitude.h(), 1e-12);
}

}  // namespace
