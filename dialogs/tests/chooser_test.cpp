// The field-and-aircraft dialog base, the aircraft chooser and the field chooser without a
// window (the toolkit's built-in font): field lists by search words and their refills, the
// start-position marker, the aircraft list by categories and words, the loading rules, the
// smoke results, the preview's turn, and the field chooser's lists.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dialogs/tests/dialogs_support.h"
#include "dialogs/wzguichooseaircraft.h"
#include "dialogs/wzguichoosefield.h"
#include "gui/wzguicanvas.h"
#include "sim/wzstartposinfo.h"
#include "sim/wzworld.h"
#include "vehicle/wzairplaneproperty.h"
#include "world/wzairplanetemplate.h"

namespace {

using Names = std::vector<std::string>;

// The base on its own, with a field list and a search box, counting the notices.
class FieldListDialog : public WzGuiDialogWithFieldAndAircraft {
public:
    // The list starts without entries, and the tests fill it through PopulateFieldList. The
    // catalogue is handed in with each call, so this dialog can be built without one.
    FieldListDialog()
    {
        list = AddEmptyListBox(MakeIdent("fieldList"), 0, "Field", 12, 32, KXTRUE);
        search = AddTextBox(MakeIdent("fieldSearch"), 0, "Search", "", 32, KXTRUE);
    }
    // Counts the notices instead of acting on them. A test sets the count back to zero just before
    // the call it measures.
    void FieldSelectionChanged(void) override { ++changes; }
    WzGuiListBox *list;
    WzGuiTextBox *search;
    int changes = 0;
};

// The catalogue is declared before the dialog, so it is built first and destroyed last, and the
// dialog does not outlive the world it was filled from.
class FieldListTest : public ::testing::Test {
protected:
    ChooserCatalogue catalogue;
    FieldListDialog dlg;
};

TEST_F(FieldListTest, SearchWordsListTheFieldsHoldingEveryWordInCatalogueOrder)
{
    // This is the order of the catalogue, not a sorted one: EAST_HARBOUR stands before north_strip
    // and EAST_AIRRACE comes last. The field chooser further down sorts the same five names.
    const Names all = {"EAST_AIRBASE", "WEST_AIRBASE", "EAST_HARBOUR", "north_strip", "EAST_AIRRACE"};
    const struct {
        const char *keyword;
        KXBOOL raceCourse;
        // Words are split at blanks, commas, tabs and quotes, and a name must hold all of them in
        // any order. "aIr EaSt" therefore finds EAST_AIRBASE and EAST_AIRRACE but not
        // EAST_HARBOUR, which lacks AIR. A keyword made of separators has no words and lists
        // everything.
        Names listed;
    } cases[] = {
        {"", KXFALSE, all},
        {nullptr, KXFALSE, all},
        {" , ,\t", KXFALSE, all},
        {"east air", KXFALSE, {"EAST_AIRBASE", "EAST_AIRRACE"}},
        {"EAST,AIR", KXFALSE, {"EAST_AIRBASE", "EAST_AIRRACE"}},
        {"aIr EaSt", KXFALSE, {"EAST_AIRBASE", "EAST_AIRRACE"}},
        {"NORTH", KXFALSE, {"north_strip"}},  // the name is upper-cased too
        {"\"EAST_H\"", KXFALSE, {"EAST_HARBOUR"}},
        {"", KXTRUE, {"EAST_AIRRACE"}},
        {"west", KXTRUE, {"EAST_AIRRACE"}},  // nothing matches: the list stays
    };
    for (const auto &c : cases) {
        // Empties the list first, so entries left by the previous case cannot pass for this one's
        // result.
        dlg.list->SetChoice(0, (const char *const *)nullptr);
        // An unmatched keyword leaves the list as it was, so the case needs a known list to fall
        // back on. For "west" among the race courses that list is EAST_AIRRACE alone, which is why
        // it is still expected afterwards.
        dlg.PopulateFieldList(&catalogue.World(), dlg.list, "", c.raceCourse);  // the starting list
        dlg.PopulateFieldList(&catalogue.World(), dlg.list, c.keyword, c.raceCourse);
        EXPECT_EQ(c.listed, Entries(*dlg.list)) << (c.keyword != nullptr ? c.keyword : "null");
        // A refill of a list without a highlight selects the first entry. Reading listed[0] relies
        // on no case in the table having an empty list.
        EXPECT_EQ(c.listed[0], Selected(*dlg.list)) << (c.keyword != nullptr ? c.keyword : "null");
    }
}

TEST_F(FieldListTest, AWordThatMatchesNothingKeepsTheListAndItsSelection)
{
    dlg.PopulateFieldList(&catalogue.World(), dlg.list, "EAST", KXFALSE);
    // Rows count from 0, so 2 is the third of the EAST fields, EAST_AIRRACE. Picking a row other
    // than the first shows that the failed search did not simply select the first entry again.
    dlg.list->Select(2);
    dlg.PopulateFieldList(&catalogue.World(), dlg.list, "NOWHERE", KXFALSE);
    EXPECT_EQ((Names{"EAST_AIRBASE", "EAST_HARBOUR", "EAST_AIRRACE"}), Entries(*dlg.list));
    EXPECT_EQ("EAST_AIRRACE", Selected(*dlg.list));
    dlg.PopulateFieldList(&catalogue.World(), nullptr, "EAST", KXFALSE);  // no list: nothing happens
}

// The highlight is followed by name, not by row, and the notice is sent when a highlighted field
// is lost. In the full list row 2 is EAST_HARBOUR, which holds EAST and stays selected although it
// moves to row 1. Row 1 is WEST_AIRBASE, which is filtered out, so the first entry takes over and
// one notice comes. With no highlight before, the first entry is selected without a notice.
TEST_F(FieldListTest, RefillingKeepsASurvivingSelectionAndTellsOfAChange)
{
    const struct {
        const char *what;
        int selectBefore;  // in the full list, -1 none
        const char *keyword;
        const char *selected;
        int changes;
    } cases[] = {
        {"still listed", 2, "EAST", "EAST_HARBOUR", 0},
        {"filtered out", 1, "EAST", "EAST_AIRBASE", 1},
        {"nothing selected before", -1, "EAST", "EAST_AIRBASE", 0},
        {"no match", 1, "NOWHERE", "WEST_AIRBASE", 0},
    };
    for (const auto &c : cases) {
        dlg.PopulateFieldList(&catalogue.World(), dlg.list, "", KXFALSE);
        dlg.list->Select(c.selectBefore);
        dlg.search->SetText(c.keyword);
        // Zeroed after the list, the highlight and the search text are prepared, so the count
        // covers the refill alone.
        dlg.changes = 0;
        dlg.ResetFieldListBySearchKeyword(&catalogue.World(), dlg.list, dlg.search, KXFALSE);
        EXPECT_EQ(c.selected, Selected(*dlg.list)) << c.what;
        EXPECT_EQ(c.changes, dlg.changes) << c.what;
    }
    dlg.ResetFieldListBySearchKeyword(&catalogue.World(), nullptr, dlg.search, KXFALSE);  // no list
    // Row 3 of the full list is north_strip. The search box still holds NOWHERE, but a null box is
    // passed, which counts as no words: all five fields are listed, the highlight survives and the
    // count stays 0.
    dlg.list->Select(3);
    dlg.ResetFieldListBySearchKeyword(&catalogue.World(), dlg.list, nullptr, KXFALSE);  // no box: every field
    EXPECT_EQ(5u, Entries(*dlg.list).size());
    EXPECT_EQ(0, dlg.changes);
}

// On the sample field AOMORI: a carrier start is resolved through the carrier's placement in
// the preview; its own POSITION command (the carrier at rest) is the independent answer.
TEST(StartPosMarkerTest, ACarrierStartFollowsTheCarrierAndAnEmptyNameKeepsTheMarker)
{
    SampleCatalogue sample;
    FieldListDialog dlg;
    EXPECT_EQ(KXFALSE, dlg.IsStartPosMarkerValid());
    // The field must be in the preview before a start position is resolved, because a carrier
    // start takes its place from the carrier found there.
    dlg.ReloadField(&sample.World(), "AOMORI");
    const struct {
        const char *startPos;
        KxVec3 expected;  // the start position's POSITION command
        // A negative tolerance marks a case without a fixed expectation: the expected point is
        // then worked out from the start position's own command.
        double tolerance;
    } cases[] = {
        {"CARRIER_CAT1", KxVec3(25008.0, 20.0, -9910.0), 1.0},
        {"CARRIER_DECK2", KxVec3(25015.0, 20.0, -10140.0), 1.0},
        {"RW10", KxVec3(0, 0, 0), -1.0},  // read back from the command below
    };
    for (const auto &c : cases) {
        dlg.ReloadStartPos(&sample.World(), "AOMORI", c.startPos);
        ASSERT_EQ(KXTRUE, dlg.IsStartPosMarkerValid()) << c.startPos;
        KxVec3 expected = c.expected;
        if (c.tolerance < 0.0) {
            WzStartPosInfo info;
            // The runway start stands on land, so its command gives the exact point without any
            // carrier. InterpretPosition also wants an attitude to write to, which is not
            // compared.
            ASSERT_EQ(KXTRUE, sample.World().GetStartPositionInfo(info, "AOMORI", c.startPos));
            KxAtt3 att;
            ASSERT_EQ(KXTRUE, info.InterpretPosition(expected, att));
        }
        const KxVec3 &m = dlg.GetStartPosMarker();
        // The lower bound of 0.01 replaces the -1 that marks a derived case, since EXPECT_NEAR
        // cannot succeed with a negative bound. The carrier cases keep their tolerance of 1.
        EXPECT_NEAR(expected.x, m.x, std::max(c.tolerance, 0.01)) << c.startPos;
        EXPECT_NEAR(expected.y, m.y, std::max(c.tolerance, 0.01)) << c.startPos;
        EXPECT_NEAR(expected.z, m.z, std::max(c.tolerance, 0.01)) << c.startPos;
    }
    const KxVec3 before = dlg.GetStartPosMarker();
    // The cast gives both elements the type const char *, without which the braced list would have
    // no common element type to deduce.
    for (const char *empty : {"", (const char *)nullptr}) {
        dlg.ReloadStartPos(&sample.World(), "AOMORI", empty);
        EXPECT_EQ(KXTRUE, dlg.IsStartPosMarkerValid());
        EXPECT_EQ(before.x, dlg.GetStartPosMarker().x);
    }
    // Unlike an empty name, a name that is not found drops the marker that was valid until now.
    dlg.ReloadStartPos(&sample.World(), "AOMORI", "NO_SUCH_START");
    EXPECT_EQ(KXFALSE, dlg.IsStartPosMarkerValid());
    // A carrier start whose carrier is not in the preview: no marker.
    dlg.ReloadField(&sample.World(), "HEATHROW");
    // The start position is looked up under AOMORI while the preview holds HEATHROW, so the lookup
    // and the preview disagree about the field on purpose.
    dlg.ReloadStartPos(&sample.World(), "AOMORI", "CARRIER_CAT1");
    EXPECT_EQ(KXFALSE, dlg.IsStartPosMarkerValid());
}

// The aircraft chooser built on the fixture catalogue, a canvas as its parent.
class AircraftChooserTest : public ::testing::Test {
protected:
    // The 7 is the code that OK later closes the dialog with. Attaching the dialog makes it the
    // $activeModalDialog that the script commands in the tests address.
    void SetUp() override
    {
        ASSERT_EQ(KXOK, dlg.Create(&catalogue.World(), WzGuiChooseAircraftOption(), 7));
        canvas.AttachModalDialog(&dlg);
    }
    // Members are destroyed in reverse order, so the dialog goes before the canvas. It is detached
    // here to keep the canvas from holding a dialog that no longer exists. Tests that press OK or
    // Cancel have already emptied the canvas, hence the check.
    void TearDown() override
    {
        if (canvas.GetModalDialog() != nullptr) {
            canvas.DetachModalDialog();
        }
    }
    // The working configuration as (code, count) pairs.
    std::vector<std::pair<int, int>> Pairs(void) const
    {
        std::vector<std::pair<int, int>> pairs;
        // The configuration is a flat array in which a code is followed by its value, so the loop
        // moves by two and ignores an unpaired last element.
        for (long i = 0; i + 1 < (long)dlg.weaponConfig.GetN(); i += 2) {
            pairs.emplace_back(dlg.weaponConfig[i], dlg.weaponConfig[i + 1]);
        }
        return pairs;
    }
    // Adds up the values of all pairs with this code, because one code may occur in several pairs.
    // For fuel tanks the value is the amount of fuel, so two tanks of 1200 would give 2400 and not
    // 2; the tank test counts pairs instead.
    int Count(int code) const
    {
        int n = 0;
        for (const auto &p : Pairs()) {
            n += (p.first == code ? p.second : 0);
        }
        return n;
    }
    // The template is dereferenced without a check, so this is meant for type names that the
    // fixture catalogue holds. It returns a reference to the template's own property; a test that
    // wants to change it makes a copy.
    const WzAirplaneProperty &Default(const char *type) { return *catalogue.World().GetAirplaneTemplate(type)->GetProperty(); }

    ChooserCatalogue catalogue;
    WzGuiCanvas canvas;
    WzGuiChooseAircraft dlg;
};

TEST_F(AircraftChooserTest, CreateListsEveryTypeAndShowsTheFirstWithItsDefaultLoading)
{
    ASSERT_NE(nullptr, dlg.airList);
    EXPECT_EQ((Names{"TEST_JET", "TEST_PROP", "TEST_BOMBER", "EAST_GLIDER"}), Entries(*dlg.airList));
    EXPECT_EQ("TEST_JET", Selected(*dlg.airList));
    EXPECT_EQ(Default("TEST_JET").GetNumWeapon(WZWEAPON_AIM9), dlg.aim9Box->GetNumber());
    // Pins the number itself. The line above would also hold if the template and the box were both
    // 0, and later tests build on the jet starting with four of these missiles.
    EXPECT_EQ(4, dlg.aim9Box->GetNumber());
    EXPECT_EQ(Default("TEST_JET").GetMaxNumWeapon(WZWEAPON_AIM120), dlg.aim120Box->GetMax());
    EXPECT_EQ(4, Count(WZWEAPON_AIM9));
    EXPECT_EQ(75, dlg.fuelBox->GetNumber());
    // All category buttons start checked, which is one reason why every type is listed after
    // Create.
    for (int i = 0; i < WzGuiChooseAircraft::numCategoryButton; ++i) {
        EXPECT_EQ(KXTRUE, dlg.categoryBtn[i]->GetCheck()) << i;
    }
    // The idents the script reaches.
    EXPECT_EQ(dlg.FindIdent("airList"), dlg.airList->GetIdent());
    EXPECT_EQ(dlg.FindIdent("airSearch"), dlg.searchBox->GetIdent());
    EXPECT_EQ(dlg.FindIdent("ok"), dlg.okBtn->GetIdent());
    EXPECT_EQ(dlg.FindIdent("cancel"), dlg.cancelBtn->GetIdent());

    // An unknown type leaves the highlight where it is, while a known one moves it, loads its
    // default weapons and captures it as the selection.
    dlg.SetDefault("NO_SUCH_TYPE");
    EXPECT_EQ("TEST_JET", Selected(*dlg.airList));
    dlg.SetDefault("TEST_BOMBER");
    EXPECT_EQ("TEST_BOMBER", Selected(*dlg.airList));
    EXPECT_EQ("TEST_BOMBER", std::string(dlg.selectedAirplane.Txt()));  // captured
    EXPECT_EQ(Default("TEST_BOMBER").GetNumWeapon(WZWEAPON_B500), dlg.b500Box->GetNumber());
}

// A rebuild (a language change) keeps the settings that Initialize keeps and the names the
// script addresses the items by.
TEST_F(AircraftChooserTest, ARebuiltChooserKeepsItsIdentNamesAndTheKeptSettings)
{
    // The dialog leaves the canvas before Initialize removes its items, and is attached again once
    // Create has built new ones.
    canvas.DetachModalDialog();
    const char *const allowed[] = {"TEST_PROP", "TEST_BOMBER"};
    // Added before Initialize, while limitToAllowedAirplane is set after it. The two names still
    // restricting the rebuilt list therefore shows that the word list itself is kept.
    dlg.allowedAirplane.AddKeyWord(2, allowed);
    dlg.Initialize();
    EXPECT_EQ(nullptr, dlg.airList);
    EXPECT_EQ(0, dlg.GetNumItem());
    EXPECT_EQ(10, dlg.nAirListLine);
    dlg.limitToAllowedAirplane = 1;
    ASSERT_EQ(KXOK, dlg.Create(&catalogue.World(), WzGuiChooseAircraftOption(), 3));
    EXPECT_EQ((Names{"TEST_PROP", "TEST_BOMBER"}), Entries(*dlg.airList));
    canvas.AttachModalDialog(&dlg);
    ASSERT_EQ(KXOK, canvas.ProcessCommand(KxString("SELECT $activeModalDialog airList TEST_BOMBER")));
    EXPECT_EQ("TEST_BOMBER", Selected(*dlg.airList));
    EXPECT_EQ(Default("TEST_BOMBER").GetNumWeapon(WZWEAPON_B500), dlg.b500Box->GetNumber());  // the selection's handler ran
    ASSERT_EQ(KXOK, canvas.ProcessCommand(KxString("CLICK $activeModalDialog ok")));
    // The result is the code of the latest Create, 3, and not the 7 given in SetUp.
    EXPECT_EQ(3, dlg.GetResult());
    EXPECT_EQ("TEST_BOMBER", std::string(dlg.selectedAirplane.Txt()));
}

// With the Loading page switched off its items still exist, but the page cannot be chosen.
TEST(AircraftChooserOptionTest, TheOptionCanSwitchTheLoadingPageOff)
{
    ChooserCatalogue catalogue;
    WzGuiChooseAircraft dlg;
    WzGuiChooseAircraftOption option;
    option.enableLoadingTab = 0;
    ASSERT_EQ(KXOK, dlg.Create(&catalogue.World(), option, 1));
    EXPECT_EQ(dlg.aircraftTab, dlg.tab->GetCurrentTab());
    // The tab is disabled and not left out, so loadingTab still is a valid index to ask about.
    EXPECT_EQ(KXFALSE, dlg.tab->GetTab(dlg.loadingTab).enabled);
    EXPECT_EQ(KXTRUE, dlg.tab->GetTab(dlg.categoryTab).enabled);
}

TEST_F(AircraftChooserTest, CategoryButtonsAndSearchWordsFilterTheList)
{
    // Sets the checked buttons to exactly the given ones and then filters once, so no half-set
    // state reaches the list.
    auto setCategories = [this](std::vector<int> on) {
        for (int i = 0; i < WzGuiChooseAircraft::numCategoryButton; ++i) {
            dlg.categoryBtn[i]->SetCheck(KXFALSE);
        }
        for (int i : on) {
            dlg.categoryBtn[i]->SetCheck(KXTRUE);
        }
        dlg.ResetAircraftList();
    };
    const struct {
        std::vector<int> buttons;  // checked, in page order
        const char *search;
        // An empty entry stands for a filter that nothing passes, where the list keeps its
        // contents. A type passes when it is in one of the checked categories and its name holds
        // every word. With Fighter and WW2 Attacker checked, TEST_JET and EAST_GLIDER remain, and
        // "east" leaves the glider. "ET PRO" fails because TEST_JET lacks PRO and TEST_PROP lacks
        // ET.
        Names listed;
    } cases[] = {
        {{}, "", {"TEST_JET", "TEST_PROP", "TEST_BOMBER", "EAST_GLIDER"}},  // none checked: no category filter
        {{3}, "", {"TEST_JET"}},                                            // Fighter
        {{5, 6}, "", {"TEST_PROP", "TEST_BOMBER"}},                         // Trainer, Bomber
        {{8}, "", {"EAST_GLIDER"}},                                         // WW2 Attacker, category 10
        {{9}, "", {}},                                                      // WW2 Bomber, category 9: none, the list stays
        {{}, "test", {"TEST_JET", "TEST_PROP", "TEST_BOMBER"}},
        {{}, "TeSt, jet", {"TEST_JET"}},
        {{}, "ET PRO", {}},  // nothing: the list stays
        {{3, 8}, "east", {"EAST_GLIDER"}},
    };
    for (const auto &c : cases) {
        // Returns to all four types before the case's own filter is applied. As an unmatched
        // filter changes nothing, the previous case's shorter list would otherwise show through.
        dlg.searchBox->SetText("");
        setCategories({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
        dlg.searchBox->SetText(c.search);
        setCategories(c.buttons);
        // The cases that match nothing are expected to show the full list restored just above.
        const Names expected = c.listed.empty() ? Names{"TEST_JET", "TEST_PROP", "TEST_BOMBER", "EAST_GLIDER"} : c.listed;
        EXPECT_EQ(expected, Entries(*dlg.airList)) << c.search << " with " << c.buttons.size() << " buttons";
    }
}

TEST_F(AircraftChooserTest, AFilterThatDropsTheHighlightShowsTheNewFirstTypesLoading)
{
    dlg.SetDefault("TEST_BOMBER");
    dlg.searchBox->SetText("JET");
    dlg.ResetAircraftList();
    EXPECT_EQ("TEST_JET", Selected(*dlg.airList));
    // The working configuration follows the highlight: the jet's four missiles are in and the
    // bomber's B500 bombs are out, although no type was picked by hand.
    EXPECT_EQ(4, Count(WZWEAPON_AIM9));
    EXPECT_EQ(0, Count(WZWEAPON_B500));
    // The allowed-names setting.
    const char *const allowed[] = {"TEST_PROP"};
    dlg.allowedAirplane.AddKeyWord(1, allowed);
    dlg.limitToAllowedAirplane = 1;
    // The word JET has to go first. Together with the allowed name TEST_PROP it would match
    // nothing, and the list would keep showing TEST_JET.
    dlg.searchBox->SetText("");
    dlg.ResetAircraftList();
    EXPECT_EQ((Names{"TEST_PROP"}), Entries(*dlg.airList));
}

TEST_F(AircraftChooserTest, RocketsAreAllOrNothing)
{
    const int max = Default("TEST_JET").GetMaxNumWeapon(WZWEAPON_RKT);
    // With a maximum of 1, all-or-nothing could not be told apart from ordinary steps of one.
    ASSERT_GT(max, 1);
    EXPECT_EQ(max, dlg.rocketBox->GetStep());  // a press on the box jumps from 0 to the maximum
    EXPECT_EQ(max, dlg.rocketBox->GetMax());
    // The jet starts with four of these missiles; going down to two frees slots that rockets can
    // use.
    dlg.ChangeLoading(WZWEAPON_AIM9, 2);  // room on the outer slots only
    dlg.ChangeLoading(WZWEAPON_RKT, max);
    EXPECT_EQ(max, dlg.rocketBox->GetNumber());
    EXPECT_EQ(max, Count(WZWEAPON_RKT));
    dlg.ChangeLoading(WZWEAPON_RKT, 0);
    EXPECT_EQ(0, dlg.rocketBox->GetNumber());
    EXPECT_EQ(0, Count(WZWEAPON_RKT));
}

TEST_F(AircraftChooserTest, MoreShortRangeMissilesTakeTheSlotsOfMidRangeOnes)
{
    KxArray<int, 64> config;
    for (int v : {(int)WZWEAPON_AIM9, 2, (int)WZWEAPON_AIM120, 2}) {
        config.AppendItem(v);
    }
    dlg.SetOrdinance(config);
    // The same pairs are also assigned to the working configuration, so both counts start at
    // exactly 2 whatever SetOrdinance arranges.
    dlg.weaponConfig = config;
    ASSERT_EQ(2, Count(WZWEAPON_AIM9));
    ASSERT_EQ(2, Count(WZWEAPON_AIM120));
    // From 2 and 2, one mid-range missile gives up its slot, which makes 3 and 1. Going down to 1
    // afterwards leaves the other kind at 1: the displaced missile does not come back when slots
    // become free.
    dlg.ChangeLoading(WZWEAPON_AIM9, 3);  // no free slot takes one more
    EXPECT_EQ(3, dlg.aim9Box->GetNumber());
    EXPECT_EQ(1, dlg.aim120Box->GetNumber());
    EXPECT_EQ(3, Count(WZWEAPON_AIM9));
    EXPECT_EQ(1, Count(WZWEAPON_AIM120));
    dlg.ChangeLoading(WZWEAPON_AIM9, 1);  // a reduction drops the last loaded first
    EXPECT_EQ(1, dlg.aim9Box->GetNumber());
    EXPECT_EQ(1, dlg.aim120Box->GetNumber());
}

TEST_F(AircraftChooserTest, TanksAreAddedFullAndRemovedFromTheEnd)
{
    // Two of the jet's four missiles are taken off first to make room for the tanks.
    dlg.ChangeLoading(WZWEAPON_AIM9, 2);
    dlg.ChangeLoading(WZWEAPON_FUEL, 2);
    EXPECT_EQ(2, dlg.fuelTankBox->GetNumber());
    std::vector<std::pair<int, int>> pairs = Pairs();
    // A tank is a pair of its own whose value is the fuel inside, so the number of tanks is the
    // number of pairs with this code.
    int tanks = 0;
    for (const auto &p : pairs) {
        if (p.first == WZWEAPON_FUEL) {
            ++tanks;
            EXPECT_EQ(1200, p.second);  // filled to the slot's capacity
        }
    }
    EXPECT_EQ(2, tanks);
    dlg.ChangeLoading(WZWEAPON_FUEL, 1);
    EXPECT_EQ(1, dlg.fuelTankBox->GetNumber());
    // Taking a tank off leaves the missiles alone.
    EXPECT_EQ(2, Count(WZWEAPON_AIM9));
    dlg.ChangeLoading(WZWEAPON_FUEL, 0);
    EXPECT_EQ(0, dlg.fuelTankBox->GetNumber());
    EXPECT_EQ(0, Count(WZWEAPON_FUEL));
    dlg.ChangeLoading(WZWEAPON_FUEL, 2000000000);  // far more than the slots take: as many as fit
    EXPECT_EQ(2, dlg.fuelTankBox->GetNumber());
    // The loading stops when the slots are full: the array stays below ten pairs instead of
    // growing with the number asked for.
    EXPECT_LT(dlg.weaponConfig.GetN(), 20);
}

TEST_F(AircraftChooserTest, ForbiddenBombsReadZeroAndNeverSurvive)
{
    // The third argument stands for bombs, and 0 forbids them. It is set before the bomber is
    // chosen, so that type's default bombs are already filtered when its loading is shown.
    dlg.SetWeaponLimit(1, 1, 0, 1);
    dlg.SetDefault("TEST_BOMBER");
    for (WzGuiNumberBox *box : {dlg.b500Box, dlg.b250Box, dlg.b500hdBox}) {
        EXPECT_EQ(0, box->GetNumber());
        EXPECT_EQ(0, box->GetMin());
        EXPECT_EQ(0, box->GetMax());
    }
    EXPECT_EQ(0, Count(WZWEAPON_B500) + Count(WZWEAPON_B250));
    // Asking for a forbidden weapon adds nothing, and no other bomb takes its place.
    dlg.ChangeLoading(WZWEAPON_B500, 5);
    EXPECT_EQ(0, Count(WZWEAPON_B500));
    EXPECT_EQ(0, Count(WZWEAPON_B500) + Count(WZWEAPON_B250) + Count(WZWEAPON_B500HD));
    KxArray<int, 64> config;
    for (int v : {(int)WZWEAPON_B250, 4, (int)WZWEAPON_AIM9, 1, (int)WZWEAPON_B500HD, 2}) {
        config.AppendItem(v);
    }
    // The limit works in place on any configuration handed in. Of the three pairs, the B250 and
    // B500HD ones are removed and the AIM9 pair moves to the front, so six numbers become two.
    dlg.ApplyWeaponLimit(config);
    ASSERT_EQ(2, config.GetN());
    EXPECT_EQ(WZWEAPON_AIM9, config[0]);
}

TEST_F(AircraftChooserTest, SameColourRecoloursEveryPaletteAndTheCaptureAddsTheEnabledOnes)
{
    dlg.SetDefault("TEST_PROP");
    const WzAirplaneProperty &prop = Default("TEST_PROP");
    // The checks below rest on exactly two generators: palettes 0 and 1 are enabled and the others
    // are not.
    ASSERT_EQ(2, prop.GetNumSmokeGenerator());
    EXPECT_EQ(KXTRUE, dlg.smokeBtn->GetCheck());
    for (int i = 0; i < WzGuiChooseAircraft::numSmokePalette; ++i) {
        EXPECT_EQ(i < 2 ? KXTRUE : KXFALSE, dlg.smokePalette[i]->GetEnabled()) << i;
    }
    EXPECT_EQ(prop.GetSmokeColor(1).Ri(), dlg.smokePalette[1]->GetColor().Ri());
    dlg.sameSmokeColorBtn->SetCheck(KXTRUE);
    KxColor blue;
    blue.SetIntRGB(0, 0, 255);
    dlg.smokePalette[1]->SetColor(blue);
    // The handler is called by hand after the colour is set, and it copies the colour of the
    // palette it is given to all the others, disabled ones included.
    dlg.OnColorPaletteChange(dlg.smokePalette[1]);
    for (int i = 0; i < WzGuiChooseAircraft::numSmokePalette; ++i) {
        EXPECT_EQ(255, dlg.smokePalette[i]->GetColor().Bi()) << i;
        EXPECT_EQ(0, dlg.smokePalette[i]->GetColor().Ri()) << i;
    }
    dlg.CaptureSelection();
    std::vector<std::pair<int, int>> appended;
    // The captured configuration begins with the working pairs, so whatever the capture added
    // starts at the working configuration's length. Generator g is stored under code 32 + g with
    // its colour as 0xRRGGBB. The plane has two generators, so 32 and 33 appear, and the
    // recoloured but disabled palettes add nothing.
    for (long i = dlg.weaponConfig.GetN(); i + 1 < (long)dlg.selectedWeaponConfig.GetN(); i += 2) {
        appended.emplace_back(dlg.selectedWeaponConfig[i], dlg.selectedWeaponConfig[i + 1]);
    }
    EXPECT_EQ((std::vector<std::pair<int, int>>{{32, 0x0000ff}, {33, 0x0000ff}}), appended);
    EXPECT_EQ(KXTRUE, dlg.SmokeLoaded());
}

TEST_F(AircraftChooserTest, SmokeColoursReadTheLastPairThatNamesAGenerator)
{
    const struct {
        // Code 8 colours all generators and 32 + g colours generator g, with later pairs
        // overriding earlier ones. Red under 8 followed by green under 35 gives red for 0 to 2 and
        // green for 3; in the opposite order the red comes last and covers all four. A generator
        // that no pair names is white, and other codes do not count as smoke.
        std::vector<int> config;
        KXBOOL loaded;
        std::vector<int> rgb;  // generators 0 to 3
    } cases[] = {
        {{}, KXFALSE, {0xffffff, 0xffffff, 0xffffff, 0xffffff}},
        {{8, 0xff0000, 35, 0x00ff00}, KXTRUE, {0xff0000, 0xff0000, 0xff0000, 0x00ff00}},
        {{35, 0x00ff00, 8, 0xff0000}, KXTRUE, {0xff0000, 0xff0000, 0xff0000, 0xff0000}},
        {{1, 4, 33, 0x123456}, KXTRUE, {0xffffff, 0x123456, 0xffffff, 0xffffff}},
        {{1, 4, 12, 1200}, KXFALSE, {0xffffff, 0xffffff, 0xffffff, 0xffffff}},
    };
    for (const auto &c : cases) {
        dlg.selectedWeaponConfig.CleanUp();
        for (int v : c.config) {
            dlg.selectedWeaponConfig.AppendItem(v);
        }
        EXPECT_EQ(c.loaded, dlg.SmokeLoaded()) << c.config.size();
        for (int g = 0; g < 4; ++g) {
            const KxColor col = dlg.SmokeColor(g);
            // Packs the three channels into one number that can be compared with the table, so
            // 0x12, 0x34 and 0x56 become 0x123456.
            EXPECT_EQ(c.rgb[g], col.Ri() * 65536 + col.Gi() * 256 + col.Bi()) << "generator " << g;
        }
    }
}

TEST_F(AircraftChooserTest, ResetSelectionShowsTheLastCapturedChoiceAgain)
{
    dlg.SetDefault("TEST_PROP");
    KxColor green;
    green.SetIntRGB(0, 255, 0);
    dlg.smokePalette[0]->SetColor(green);
    dlg.CaptureSelection();
    dlg.SetDefault("TEST_JET");  // captured again: take the propeller plane's choice back
    dlg.selectedAirplane.Set("TEST_PROP");
    dlg.selectedWeaponConfig.CleanUp();
    // One pair with code 8 is enough to turn every palette green, beyond the two generators the
    // plane has.
    for (int v : {8, 0x00ff00}) {
        dlg.selectedWeaponConfig.AppendItem(v);
    }
    // Switched off by hand, so that the check further down shows ResetSelection turning it on
    // again because the captured configuration holds smoke.
    dlg.smokeBtn->SetCheck(KXFALSE);
    dlg.ResetSelection();
    EXPECT_EQ("TEST_PROP", Selected(*dlg.airList));
    EXPECT_EQ(KXTRUE, dlg.smokeBtn->GetCheck());
    for (int i = 0; i < WzGuiChooseAircraft::numSmokePalette; ++i) {
        EXPECT_EQ(255, dlg.smokePalette[i]->GetColor().Gi()) << i;
        // White also has a full green channel, so the empty red channel is what proves the colour.
        EXPECT_EQ(0, dlg.smokePalette[i]->GetColor().Ri()) << i;
    }
    dlg.selectedAirplane.Set("NO_SUCH_TYPE");  // gone: the first
    dlg.ResetSelection();
    EXPECT_EQ("TEST_JET", Selected(*dlg.airList));
}

TEST_F(AircraftChooserTest, EachEnableAndDisablePairSwitchesItsItemsOnly)
{
    using Op = void (WzGuiChooseAircraft::*)(void);
    // The pairs are kept as member function pointers, so one loop can try every group the same
    // way. Each group is enabled again before the next one is disabled.
    const struct {
        const char *group;
        Op disable, enable;
        std::vector<WzGuiDialogItem *> items;
    } groups[] = {
        {"list", &WzGuiChooseAircraft::DisableSelectListBox, &WzGuiChooseAircraft::EnableSelectListBox, {dlg.airList, dlg.searchBox}},
        {"AAM", &WzGuiChooseAircraft::DisableAamButton, &WzGuiChooseAircraft::EnableAamButton, {dlg.aim9Box, dlg.aim120Box, dlg.aim9xBox}},
        {"AGM", &WzGuiChooseAircraft::DisableAgmButton, &WzGuiChooseAircraft::EnableAgmButton, {dlg.agm65Box}},
        {"bombs", &WzGuiChooseAircraft::DisableBombButton, &WzGuiChooseAircraft::EnableBombButton, {dlg.b500Box, dlg.b250Box, dlg.b500hdBox}},
        {"rockets", &WzGuiChooseAircraft::DisableRocketButton, &WzGuiChooseAircraft::EnableRocketButton, {dlg.rocketBox}},
        {"fuel", &WzGuiChooseAircraft::DisableFuelButton, &WzGuiChooseAircraft::EnableFuelButton, {dlg.fuelBox}},
    };
    // None of these items belongs to a group in the table, so they must stay enabled throughout.
    // They include the flare and fuel tank boxes, which the fuel pair does not touch.
    const std::vector<WzGuiDialogItem *> untouched = {dlg.flarePodBox, dlg.fuelTankBox, dlg.okBtn, dlg.categoryBtn[0]};
    for (const auto &g : groups) {
        (dlg.*g.disable)();
        for (WzGuiDialogItem *item : g.items) {
            EXPECT_EQ(KXFALSE, item->GetEnabled()) << g.group;
        }
        for (WzGuiDialogItem *item : untouched) {
            EXPECT_EQ(KXTRUE, item->GetEnabled()) << g.group;
        }
        (dlg.*g.enable)();
        for (WzGuiDialogItem *item : g.items) {
            EXPECT_EQ(KXTRUE, item->GetEnabled()) << g.group;
        }
    }
    // Comes after the loop, because the first category button is among the items that the loop
    // expects to be enabled.
    dlg.DisableCategoryButton();
    for (WzGuiButton *b : dlg.categoryBtn) {
        EXPECT_EQ(KXFALSE, b->GetEnabled());
    }
    // Without the search box the list's pair passes over it.
    WzGuiChooseAircraft small;
    // Set before Create, which is where the items are built. The search box pointer then stays
    // null, and the list's pair has to cope with that.
    small.useSearchBox = 0;
    ASSERT_EQ(KXOK, small.Create(&catalogue.World(), WzGuiChooseAircraftOption(), 1));
    EXPECT_EQ(nullptr, small.searchBox);
    small.DisableSelectListBox();
    EXPECT_EQ(KXFALSE, small.airList->GetEnabled());
}

TEST_F(AircraftChooserTest, DraggingFiftyPixelsRightTurnsThePreviewAQuarterTurn)
{
    const KxVec3 forward = dlg.viewAttitude.GetForwardVector(), up = dlg.viewAttitude.GetUpVector();
    EXPECT_NEAR(170.0, dlg.viewAttitude.h() * 180.0 / M_PI, 1e-9);
    EXPECT_NEAR(7.0, dlg.viewAttitude.p() * 180.0 / M_PI, 1e-9);
    // The first three flags and the point are the present buttons and position, the next ones the
    // previous state, and the last argument the item under the mouse. From x = 100 to 150 are 50
    // pixels for 90 degrees, or 1.8 degrees a pixel.
    dlg.OnMouseMove(KXTRUE, KXFALSE, KXFALSE, 150, 40, KXTRUE, KXFALSE, KXFALSE, 100, 40, nullptr);
    const KxVec3 f = dlg.viewAttitude.GetForwardVector(), u = dlg.viewAttitude.GetUpVector();
    // A quarter turn in the x-z plane: x' = -z, z' = x.
    EXPECT_NEAR(-forward.z, f.x, 1e-9);
    EXPECT_NEAR(forward.y, f.y, 1e-9);
    EXPECT_NEAR(forward.x, f.z, 1e-9);
    EXPECT_NEAR(-up.z, u.x, 1e-9);
    EXPECT_NEAR(up.x, u.z, 1e-9);
    // Over an item, or without the left button, nothing turns.
    dlg.OnMouseMove(KXTRUE, KXFALSE, KXFALSE, 150, 40, KXTRUE, KXFALSE, KXFALSE, 100, 40, dlg.okBtn);
    dlg.OnMouseMove(KXFALSE, KXFALSE, KXFALSE, 150, 40, KXFALSE, KXFALSE, KXFALSE, 100, 40, nullptr);
    // Compared with the direction after the first drag, so neither of the two ignored moves may
    // have turned it.
    EXPECT_NEAR(f.x, dlg.viewAttitude.GetForwardVector().x, 1e-12);
}

TEST_F(AircraftChooserTest, OkCapturesAndClosesWithItsCodeAndCancelWithZero)
{
    dlg.SetDefault("TEST_PROP");
    dlg.fuelBox->SetNumber(40);
    ASSERT_EQ(KXOK, canvas.ProcessCommand(KxString("CLICK $activeModalDialog ok")));
    EXPECT_EQ(nullptr, canvas.GetModalDialog());
    EXPECT_EQ(7, dlg.GetResult());
    EXPECT_EQ(40, dlg.selectedFuel);
    EXPECT_EQ("TEST_PROP", std::string(dlg.selectedAirplane.Txt()));
    // OK took the dialog off the canvas. It is attached again without a second Create, so its
    // items and the earlier captured results are still there.
    canvas.AttachModalDialog(&dlg);
    dlg.fuelBox->SetNumber(90);
    ASSERT_EQ(KXOK, canvas.ProcessCommand(KxString("CLICK $activeModalDialog cancel")));
    EXPECT_EQ(0, dlg.GetResult());
    EXPECT_EQ(40, dlg.selectedFuel);  // not captured
}

TEST_F(AircraftChooserTest, TheRefuelFormTakesTheLimitsAndTheFlyingAirplanesLoading)
{
    // The form is driven through the base class, while the boxes are read through the chooser
    // itself. This shows that the WzLoadingDialog interface is enough to set up the form and to
    // collect its results.
    WzLoadingDialog &loading = dlg;
    loading.DisableSelectListBox();
    loading.DisableCategoryButton();
    loading.SetDefault("TEST_JET");
    // The first argument stands for the air-to-air missiles, and 0 forbids them.
    loading.SetWeaponLimit(0, 1, 1, 1);
    loading.DisableFuelButton();
    // A copy, so that loading the flying airplane does not alter the catalogue's template, from
    // which the default loading is taken.
    WzAirplaneProperty flying(Default("TEST_JET"));
    KxArray<int, 64> config;
    for (int v : {(int)WZWEAPON_AGM65, 1}) {
        config.AppendItem(v);
    }
    flying.ApplyWeaponConfig((long)config.GetN(), config.GetArray());
    loading.SetOrdinanceByAirplaneProp(flying);
    EXPECT_EQ(KXFALSE, dlg.airList->IsEnabled());
    EXPECT_EQ(KXFALSE, dlg.categoryBtn[0]->IsEnabled());
    EXPECT_EQ(KXFALSE, dlg.fuelBox->IsEnabled());
    EXPECT_EQ(1, dlg.agm65Box->GetNumber());
    EXPECT_EQ(0, dlg.aim9Box->GetMax());  // missiles forbidden
    loading.FocusOkButton();
    EXPECT_EQ(dlg.okBtn, dlg.GetFocus());
    EXPECT_EQ(KXTRUE, loading.IsOkButton(dlg.okBtn));
    EXPECT_EQ(KXFALSE, loading.IsOkButton(dlg.cancelBtn));
    EXPECT_EQ(KXTRUE, loading.IsCancelButton(dlg.cancelBtn));
    loading.CaptureSelection();
    // Summed over all captured pairs, since the capture may hold other codes besides the missile
    // that was loaded.
    int agm = 0, aam = 0;
    const KxArray<int, 64> &selected = loading.GetSelectedWeaponConfig();
    for (long i = 0; i + 1 < (long)selected.GetN(); i += 2) {
        agm += (selected[i] == WZWEAPON_AGM65 ? selected[i + 1] : 0);
        aam += (selected[i] == WZWEAPON_AIM9 || selected[i] == WZWEAPON_AIM120 ? selected[i + 1] : 0);
    }
    EXPECT_EQ(1, agm);
    EXPECT_EQ(0, aam);
    // Disabling the fuel box stops the user from changing it, but its value of 75 is still
    // captured.
    EXPECT_EQ(75, loading.GetSelectedFuel());
}

// The field chooser on the fixture catalogue.
class FieldChooserTest : public ::testing::Test {
protected:
    ChooserCatalogue catalogue;
    // Create is left to the tests, because some of them first change settings that decide which
    // lists are built.
    WzGuiChooseField dlg;
};

TEST_F(FieldChooserTest, FieldsAreInByteOrderAndAStartPositionOfTheSameNameIsKept)
{
    dlg.Create(&catalogue.World());
    ASSERT_NE(nullptr, dlg.fieldList);
    ASSERT_NE(nullptr, dlg.fieldSearch);
    // Sorted by byte value, so capitals come before small letters and north_strip is last.
    // EAST_AIRBASE stands before EAST_AIRRACE because B is lower than R.
    EXPECT_EQ((Names{"EAST_AIRBASE", "EAST_AIRRACE", "EAST_HARBOUR", "WEST_AIRBASE", "north_strip"}), Entries(*dlg.fieldList));
    EXPECT_EQ("EAST_AIRBASE", Selected(*dlg.fieldList));
    EXPECT_EQ((Names{"RWY_A", "RWY_B"}), Entries(*dlg.startPosList));
    EXPECT_EQ("RWY_A", Selected(*dlg.startPosList));
    EXPECT_EQ(dlg.FindIdent("fieldList"), dlg.fieldList->GetIdent());
    EXPECT_EQ(dlg.FindIdent("fieldSearch"), dlg.fieldSearch->GetIdent());
    EXPECT_EQ(dlg.FindIdent("startPosList"), dlg.startPosList->GetIdent());

    dlg.Select("EAST_AIRBASE", "RWY_B");
    // Selecting by name also runs the selection's handler, which refills the start positions for
    // the new field. RWY_B is in both fields' lists and stays, while north_strip has just RAMP.
    ASSERT_EQ(KXTRUE, dlg.VirtualSelect(KxString("fieldList"), KxString("WEST_AIRBASE")));
    EXPECT_EQ((Names{"RWY_B", "RAMP"}), Entries(*dlg.startPosList));
    EXPECT_EQ("RWY_B", Selected(*dlg.startPosList));  // the same name survives
    ASSERT_EQ(KXTRUE, dlg.VirtualSelect(KxString("fieldList"), KxString("north_strip")));
    EXPECT_EQ("RAMP", Selected(*dlg.startPosList));  // gone: the first
    EXPECT_EQ(KXTRUE, dlg.IsStartPosMarkerValid());
    // The marker moved along with the replaced start position, without a separate selection in
    // that list.
    EXPECT_NEAR(-900.0, dlg.GetStartPosMarker().z, 1e-6);

    // Names that are not found fall back to the first entry: first for the start position in a
    // known field, then for the field itself.
    dlg.Select("WEST_AIRBASE", "NO_SUCH_START");
    EXPECT_EQ("RWY_B", Selected(*dlg.startPosList));
    dlg.Select("NO_SUCH_FIELD", nullptr);
    EXPECT_EQ("EAST_AIRBASE", Selected(*dlg.fieldList));

    dlg.fieldSearch->SetText("harbour");
    // The handler is called by hand after the text is set. The highlighted EAST_AIRBASE does not
    // hold the word, so EAST_HARBOUR takes over and the start positions are listed for it.
    dlg.OnTextBoxChange(dlg.fieldSearch);
    EXPECT_EQ((Names{"EAST_HARBOUR"}), Entries(*dlg.fieldList));
    EXPECT_EQ((Names{"RWY_A", "RWY_B"}), Entries(*dlg.startPosList));
}

TEST_F(FieldChooserTest, AFixedFieldHasNoFieldListAndATallStartPositionList)
{
    // A chooser with the default settings, built to compare the list heights with.
    WzGuiChooseField withList;
    withList.Create(&catalogue.World());
    dlg.showFieldList = 0;
    dlg.fixedField.Set("WEST_AIRBASE");
    dlg.Create(&catalogue.World());
    EXPECT_EQ(nullptr, dlg.fieldList);
    EXPECT_EQ(nullptr, dlg.fieldSearch);
    ASSERT_NE(nullptr, dlg.startPosList);
    EXPECT_EQ((Names{"RWY_B", "RAMP"}), Entries(*dlg.startPosList));
    // Three times the lines need not give exactly three times the height, so the check asks for
    // more than double.
    EXPECT_GT(dlg.startPosList->GetHeight(), 2 * withList.startPosList->GetHeight());  // 18 lines against 6
    // Without a field list the chosen field is kept in fixedField, so Select writes the new name
    // there and refills the start positions from it.
    dlg.Select("north_strip", "RAMP");
    EXPECT_EQ("north_strip", std::string(dlg.fixedField.Txt()));
    EXPECT_EQ((Names{"RAMP"}), Entries(*dlg.startPosList));
    dlg.CaptureSelection();
    EXPECT_EQ("north_strip", std::string(dlg.selectedField.Txt()));
    EXPECT_EQ("RAMP", std::string(dlg.selectedStartPos.Txt()));
}

TEST_F(FieldChooserTest, OkWithoutAStartPositionListGivesAnEmptyStartPosition)
{
    WzGuiCanvas canvas;
    dlg.showStartPosList = 0;
    dlg.Create(&catalogue.World());
    EXPECT_EQ(nullptr, dlg.startPosList);
    // Without a start-position list the focus goes to the field list.
    EXPECT_EQ(dlg.fieldList, dlg.GetFocus());
    canvas.AttachModalDialog(&dlg);
    ASSERT_EQ(KXOK, canvas.ProcessCommand(KxString("SELECT $activeModalDialog fieldList WEST_AIRBASE")));
    ASSERT_EQ(KXOK, canvas.ProcessCommand(KxString("CLICK $activeModalDialog ok")));
    EXPECT_EQ(1, dlg.closedByOk);
    EXPECT_EQ(1, dlg.GetResult());
    EXPECT_EQ("WEST_AIRBASE", std::string(dlg.selectedField.Txt()));
    EXPECT_EQ("", std::string(dlg.selectedStartPos.Txt()));
    // Attached again to show that Cancel clears both the flag and the result that OK had set to 1.
    canvas.AttachModalDialog(&dlg);
    ASSERT_EQ(KXOK, canvas.ProcessCommand(KxString("CLICK $activeModalDialog cancel")));
    EXPECT_EQ(0, dlg.closedByOk);
    EXPECT_EQ(0, dlg.GetResult());
    // The results are highlighted again; a name that is not listed leaves no highlight.
    dlg.selectedField.Set("NO_SUCH_FIELD");
    // Unlike Select, which falls back to the first field, this leaves the list without a highlight
    // when the stored name is not in it.
    dlg.ResetSelection();
    EXPECT_EQ("", Selected(*dlg.fieldList));
}

}  // namespace
