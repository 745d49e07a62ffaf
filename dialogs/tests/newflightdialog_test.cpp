// The new-flight dialog without a window (the toolkit's built-in font): its pages by the
// opener's switches, the record shown and read back, the environment items in their units,
// the overcast layers, the wingmen with their default start positions, a field change, the
// start-position search and the closing buttons.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dialogs/tests/dialogs_support.h"
#include "dialogs/wzguichooseaircraft.h"
#include "dialogs/wzguinewflightdialogclass.h"
#include "gui/wzguicanvas.h"
#include "platform/wzkeycode.h"

namespace {

using Names = std::vector<std::string>;

const double pi = 3.14159265358979323846;
// The overcast test compares metres for exact equality, so this factor has to agree with the
// dialog's to the last digit. With 0.3048, 800 ft would be 243.84 m instead of 243.8399996 m and
// the comparison would fail.
const double metresPerFoot = 0.304799999536704;

std::string Selected(const WzGuiDropList &list)
{
    return list.GetSelectedString().Txt();
}

std::string Text(const WzGuiStatic *label)
{
    return label != nullptr ? label->GetText().Txt() : "(none)";
}

// The dialog opened on the chooser catalogue with one more field of four start positions,
// a canvas as its parent.
class NewFlightDialogTest : public ::testing::Test {
protected:
    NewFlightDialogTest() : catalogue({{"FOUR_POINTS", {"A", "B", "C", "D"}, ""}}) {}
    // The body runs before the members are destroyed, so a dialog left attached by a failed ASSERT
    // is detached while it and the canvas both still exist.
    ~NewFlightDialogTest() override
    {
        if (canvas.GetModalDialog() != nullptr) {
            canvas.DetachModalDialog();
        }
    }

    // The record of a flight from EAST_AIRBASE's RWY_A in the jet.
    static WzNewFlightDialogInfo Record(const char *field = "EAST_AIRBASE", const char *startPos = "RWY_A")
    {
        WzNewFlightDialogInfo info;
        info.fieldName.Set(field);
        info.playerAirplane.SetTypeName("TEST_JET");
        info.playerAirplane.SetStartPos(startPos);
        return info;
    }
    // The option has to be set before Make, which builds the pages and items by its switches. The
    // record comes after Make because it is shown in those items, and the canvas takes the dialog
    // last, ready for commands.
    void Open(const WzNewFlightDialogInfo &info, const WzNewFlightDialogOption &option = WzNewFlightDialogOption())
    {
        dlg.InitialSetUp(option);
        dlg.Make(&catalogue.World());
        dlg.InitializeDialog(&catalogue.World(), info);
        canvas.AttachModalDialog(&dlg);
    }
    // The command is printed on failure, since the line reported is the one in here and not the
    // caller's. A failed ASSERT leaves this helper only, and the test carries on.
    void Command(const std::string &cmd) { ASSERT_EQ(KXOK, canvas.ProcessCommand(KxString(cmd.c_str()))) << cmd; }
    // Items are null when the option leaves them out, so the pointer is checked before use. The
    // click goes straight to the dialog and needs no ident, unlike Command.
    void Click(WzGuiButton *btn)
    {
        ASSERT_NE(nullptr, btn);
        dlg.ClickEquivalent(btn);
    }
    // Sets the number and then calls the dialog's handler by hand. The handler also takes the
    // number from before the change, so that is read first.
    void SetBox(WzGuiNumberBox *box, int value)
    {
        ASSERT_NE(nullptr, box);
        const int previous = box->GetNumber();
        box->SetNumber(value);
        dlg.OnNumberBoxChange(box, previous);
    }

    // The members are destroyed in reverse order, so the dialog goes first and the catalogue whose
    // world it was given goes last. Keep the catalogue at the top.
    ChooserCatalogue catalogue;
    WzGuiCanvas canvas;
    WzGuiNewFlightDialogClass dlg;
};

// Two kinds of switch are told apart here. Some leave items or whole pages out, so their pointers
// stay null; others make the items but disable them. Code that uses the dialog has to test
// pointers for the first kind only.
TEST_F(NewFlightDialogTest, TheOpenersSwitchesChooseThePagesAndItems)
{
    WzNewFlightDialogOption landing;  // landing practice: only the field may be chosen
    landing.canSelectStartPos = landing.canChangeLoading = landing.canChangeEnvironment = 0;
    landing.canAddWingman = landing.canSelectDayOrNight = landing.canSelectFormation = landing.canFlyNow = 0;
    WzNewFlightDialogOption noWingman;
    noWingman.canAddWingman = 0;
    // The last row differs from the default in one switch, yet the pages drop from 4 to 2 and the
    // formation list is missing, although its own switch is still on. Formation therefore needs
    // wingmen as well, while the day and night buttons do not.
    const struct {
        const char *what;
        WzNewFlightDialogOption option;
        int pages;
        bool wingmen, formation, dayNight;
        KXBOOL startPosEnabled, environmentEnabled, flyNowEnabled;
    } cases[] = {
        {"default", WzNewFlightDialogOption(), 4, true, true, true, KXTRUE, KXTRUE, KXTRUE},
        {"landing practice", landing, 2, false, false, false, KXFALSE, KXFALSE, KXFALSE},
        {"formation without wingmen", noWingman, 2, false, false, true, KXTRUE, KXTRUE, KXTRUE},
    };
    for (const auto &c : cases) {
        WzGuiNewFlightDialogClass d(c.option);
        d.Make(&catalogue.World());
        ASSERT_NE(nullptr, d.tab) << c.what;
        EXPECT_EQ(c.pages, d.tab->GetNumTab()) << c.what;
        // The first row's button and the last row's start-position list stand for the whole block
        // of wingman rows.
        EXPECT_EQ(c.wingmen, d.changeWingmanBtn[0] != nullptr && d.wingmanStpList[4] != nullptr) << c.what;
        EXPECT_EQ(c.formation, d.formationList != nullptr) << c.what;
        EXPECT_EQ(c.dayNight, d.dayBtn != nullptr && d.nightBtn != nullptr) << c.what;
        EXPECT_EQ(KXTRUE, d.fieldList->GetEnabled()) << c.what;
        EXPECT_EQ(c.startPosEnabled, d.playerStpList->GetEnabled()) << c.what;
        EXPECT_EQ(c.startPosEnabled, d.startPosSearch->GetEnabled()) << c.what;
        // The Environment page is the last one whatever the page count, so it is found from the
        // end: index 3 with four pages, index 1 with two.
        EXPECT_EQ(c.environmentEnabled, d.tab->GetTab(d.tab->GetNumTab() - 1).enabled) << c.what;
        EXPECT_NE(nullptr, d.windDirBox) << c.what;  // the Environment page is there, enabled or not
        EXPECT_EQ(c.flyNowEnabled, d.flyNowBtn->GetEnabled()) << c.what;
        EXPECT_EQ(KXTRUE, d.addComputerAircraftBtn->GetCheck()) << c.what;
    }
    WzNewFlightDialogOption fixedField;
    fixedField.canSelectField = 0;
    WzGuiNewFlightDialogClass d(fixedField);
    d.Make(&catalogue.World());
    EXPECT_EQ(KXFALSE, d.fieldList->GetEnabled());
    EXPECT_EQ(KXFALSE, d.fieldSearch->GetEnabled());

    // The short constructor sets four switches only. Formation is on here but its list is still
    // absent, because wingmen are off. canChangeLoading, which has no argument, keeps its default
    // of 1.
    WzGuiNewFlightDialogClass fourSwitches(KXFALSE, KXTRUE, KXTRUE, KXFALSE);  // wingmen, day or night, formation, Fly Now
    fourSwitches.Make(&catalogue.World());
    EXPECT_EQ(2, fourSwitches.tab->GetNumTab());
    EXPECT_NE(nullptr, fourSwitches.dayBtn);
    EXPECT_EQ(nullptr, fourSwitches.formationList);
    EXPECT_EQ(KXFALSE, fourSwitches.flyNowBtn->GetEnabled());
    EXPECT_EQ(1, fourSwitches.option.canChangeLoading);
}

TEST_F(NewFlightDialogTest, TheRecordIsShownWithItsFieldStartPositionAndAircraft)
{
    // A name that is not found is treated differently for the two lists. An unknown field is
    // replaced in the record too, by EAST_AIRBASE, the catalogue's first. An unknown start
    // position only shows the first entry: the record keeps NOWHERE, while the marker already
    // stands at A. For the marker, the second position of a field gives -900 + 100 = -800.
    const struct {
        const char *field, *startPos;
        int advance;
        const char *shownField, *shownStartPos, *recordStartPos;
        int markerZ;  // the fixture's start positions stand 100 m apart from z = -900 m
    } cases[] = {
        {"WEST_AIRBASE", "RAMP", 0, "WEST_AIRBASE", "RAMP", "RAMP", -800},     {"EAST_AIRBASE", "RWY_A", 1, "EAST_AIRBASE", "RWY_B", "RWY_B", -800},
        {"EAST_AIRBASE", "RWY_B", 1, "EAST_AIRBASE", "RWY_B", "RWY_B", -800},   // the last one stays
        {"FOUR_POINTS", "NOWHERE", 0, "FOUR_POINTS", "A", "NOWHERE", -900},     // the first is shown
        {"NO_SUCH_FIELD", "RWY_B", 0, "EAST_AIRBASE", "RWY_B", "RWY_B", -800},  // the first field
    };
    for (const auto &c : cases) {
        WzNewFlightDialogInfo info = Record(c.field, c.startPos);
        // The advance moves the player on from the record's start position when the record is
        // shown: RWY_A with 1 becomes RWY_B in the list and in the record alike. At the last
        // position it changes nothing.
        info.advanceStartPos = c.advance;
        WzGuiNewFlightDialogClass d;
        d.Make(&catalogue.World());
        d.InitializeDialog(&catalogue.World(), info);
        EXPECT_EQ(c.shownField, Selected(*d.fieldList)) << c.field << " " << c.startPos;
        EXPECT_EQ(c.shownField, std::string(d.info.fieldName.Txt())) << c.field << " " << c.startPos;
        EXPECT_EQ(c.shownStartPos, Selected(*d.playerStpList)) << c.field << " " << c.startPos;
        EXPECT_EQ(c.recordStartPos, std::string(d.info.playerAirplane.GetStartPos().Txt())) << c.field << " " << c.startPos;
        // The label has no space after the colon when it is filled from the record, but has one
        // after a choice in the chooser. The tests compare the whole text, so the two forms are
        // not interchangeable.
        EXPECT_EQ("Aircraft:TEST_JET", Text(d.airplaneLabel));
        ASSERT_EQ(KXTRUE, d.IsStartPosMarkerValid()) << c.field << " " << c.startPos;
        EXPECT_NEAR(c.markerZ, d.GetStartPosMarker().z, 1e-6) << c.field << " " << c.startPos;
        EXPECT_EQ(0, d.info.envInfo.specifyEnvironment);  // applied only when the user asks
    }
}

TEST_F(NewFlightDialogTest, TheRecordsEnvironmentShowsInWholeDegreesKnotsAndMiles)
{
    // Directions are brought into 0 to 359, so -10 shows as 350 and -350 as 10. Fractions are
    // dropped, not rounded: 45.5 degrees shows 45 and 7.9 knots shows 7. A mile counts as 1609 m,
    // so 30000 m is 18.6 and shows 18, and 8045 m is exactly 5. With fog off the same 30000 m
    // shows 20, the box's maximum.
    const struct {
        double windDeg, windKnots;
        int fog;
        double visibility;  // m
        WZENVIRONMENT env;
        int dirShown, speedShown, visibilityShown;
        KXBOOL day;
    } cases[] = {
        {-10.0, 0.0, 1, 30000.0, WZDAY, 350, 0, 18, KXTRUE},
        {-350.0, 12.0, 0, 30000.0, WZNIGHT, 10, 12, 20, KXFALSE},
        {90.0, 5.0, 1, 8045.0, WZDAY, 90, 5, 5, KXTRUE},
        {45.5, 7.9, 1, 1e30, WZNIGHT, 45, 7, 20, KXFALSE},  // past the box's range: its maximum
    };
    for (const auto &c : cases) {
        WzNewFlightDialogInfo info = Record();
        // The record holds radians and metres per second. The table is in degrees and knots, one
        // knot being 1852 m in 3600 s, so the values are converted on the way in.
        info.envInfo.windDir = c.windDeg * pi / 180.0;
        info.envInfo.windSpeed = c.windKnots * 1852.0 / 3600.0;
        info.envInfo.fog = c.fog;
        info.envInfo.fogVisibility = c.visibility;
        info.envInfo.dayOrNight = c.env;
        WzGuiNewFlightDialogClass d;
        d.Make(&catalogue.World());
        d.InitializeDialog(&catalogue.World(), info);
        EXPECT_EQ(c.dirShown, d.windDirBox->GetNumber()) << c.windDeg;
        EXPECT_EQ(c.speedShown, d.windSpeedBox->GetNumber()) << c.windKnots;
        EXPECT_EQ(c.visibilityShown, d.visibilityBox->GetNumber()) << c.visibility;
        EXPECT_EQ(c.day, d.dayBtn->GetCheck()) << c.env;
        EXPECT_EQ(c.day != KXTRUE ? KXTRUE : KXFALSE, d.nightBtn->GetCheck()) << c.env;
    }
}

TEST_F(NewFlightDialogTest, EnvironmentItemsSetTheRecordInSIUnitsAndTickSpecifyEnvironment)
{
    WzNewFlightDialogInfo info = Record();
    // Fog starts off so that the check below can see that entering a visibility turns it on.
    info.envInfo.fog = 0;
    Open(info);
    EXPECT_EQ(KXFALSE, dlg.specifyEnvironmentBtn->GetCheck());
    SetBox(dlg.visibilityBox, 5);
    EXPECT_EQ(KXTRUE, dlg.specifyEnvironmentBtn->GetCheck());
    EXPECT_EQ(1, dlg.info.envInfo.fog);
    // 5 miles at 1609 m each. The visibility is stored in metres, by the same factor that the
    // display divides by.
    EXPECT_DOUBLE_EQ(8045.0, dlg.info.envInfo.fogVisibility);
    SetBox(dlg.windDirBox, 350);
    // 350 degrees is stored as it was entered and is not turned into -10, although a record
    // holding -10 would show the same number.
    EXPECT_DOUBLE_EQ(350.0 * pi / 180.0, dlg.info.envInfo.windDir);
    SetBox(dlg.windSpeedBox, 10);
    EXPECT_DOUBLE_EQ(10.0 * 1852.0 / 3600.0, dlg.info.envInfo.windSpeed);
    // Day and night exclude each other, so pressing night must also release the day button.
    Click(dlg.nightBtn);
    EXPECT_EQ(WZNIGHT, dlg.info.envInfo.dayOrNight);
    EXPECT_EQ(KXFALSE, dlg.dayBtn->GetCheck());
    Command("CLICK $activeModalDialog ok");
    // The tick is what the closing dialog hands on as specifyEnvironment. It was set by the
    // changes above, not by a click on the box itself.
    EXPECT_EQ(1, dlg.info.envInfo.specifyEnvironment);

    WzGuiNewFlightDialogClass untouched;  // OK alone leaves the environment to the opener
    untouched.Make(&catalogue.World());
    untouched.InitializeDialog(&catalogue.World(), Record());
    // The canvas is free again because OK closed the fixture's dialog, so a second one can be
    // attached to it.
    canvas.AttachModalDialog(&untouched);
    Command("CLICK $activeModalDialog ok");
    EXPECT_EQ(0, untouched.info.envInfo.specifyEnvironment);
}

// The layers in the record are a packed list of pairs without row numbers. When row 1 is unticked,
// row 3's pair moves from places 2 and 3 to places 0 and 1, so a pair's place does not tell which
// row it came from.
TEST_F(NewFlightDialogTest, TickedOvercastRowsBecomeFloorAndTopPairsInMetres)
{
    Open(Record());
    const struct {
        WzGuiButton *click;
        std::vector<double> feet;  // floor, top, ...
    } steps[] = {
        {dlg.overcastLayerBtn[0], {800, 1100}},
        {dlg.overcastLayerBtn[2], {800, 1100, 6800, 7100}},
        {dlg.overcastLayerBtn[0], {6800, 7100}},
    };
    for (const auto &s : steps) {
        Click(s.click);
        std::vector<double> metres;
        for (double ft : s.feet) {
            metres.push_back(ft * metresPerFoot);
        }
        const KxArray<double, 1> &layers = dlg.info.envInfo.cloudLayer;
        EXPECT_EQ(metres, std::vector<double>(layers.GetArray(), layers.GetArray() + layers.GetN()));
    }
    EXPECT_EQ(KXTRUE, dlg.specifyEnvironmentBtn->GetCheck());
    // The box holds a thickness and the record a top. With the floor at 6800 ft, 1000 ft of
    // thickness puts the top at 7800 ft, and the change reaches the record without the row being
    // ticked again.
    SetBox(dlg.overcastThicknessBox[2], 1000);
    const KxArray<double, 1> &layers = dlg.info.envInfo.cloudLayer;
    ASSERT_EQ(2u, layers.GetN());
    EXPECT_DOUBLE_EQ(7800.0 * metresPerFoot, layers[1]);
}

TEST_F(NewFlightDialogTest, DeletingAWingmanKeepsItsAircraftButTakesItOutOfUse)
{
    WzNewFlightDialogInfo info = Record();
    // The slots count from 0 and the labels from 1, so slot 2 is shown as Wingman 3.
    info.useWingman[2] = 1;
    info.wingman[2].SetTypeName("TEST_PROP");
    info.wingman[2].SetStartPos("RWY_B");
    Open(info);
    EXPECT_EQ("Wingman 1:None", Text(dlg.wingmanLabel[0]));
    EXPECT_EQ(KXFALSE, dlg.wingmanStpList[0]->GetEnabled());
    EXPECT_EQ("Wingman 3:TEST_PROP", Text(dlg.wingmanLabel[2]));
    EXPECT_EQ(KXTRUE, dlg.wingmanStpList[2]->GetEnabled());
    EXPECT_EQ("RWY_B", Selected(*dlg.wingmanStpList[2]));

    Click(dlg.deleteWingmanBtn[2]);
    Command("CLICK $activeModalDialog ok");
    EXPECT_EQ(nullptr, canvas.GetModalDialog());
    EXPECT_EQ(1, dlg.GetResult());
    // useWingman alone says whether a slot flies. The type name outlives the deletion, so code
    // reading the record must look at the flag and not at whether a name is present.
    EXPECT_EQ(0, dlg.info.useWingman[2]);
    EXPECT_EQ("TEST_PROP", std::string(dlg.info.wingman[2].GetTypeName().Txt()));
    EXPECT_EQ("Wingman 3: None", Text(dlg.wingmanLabel[2]));
    EXPECT_EQ(KXFALSE, dlg.wingmanStpList[2]->GetEnabled());
}

TEST_F(NewFlightDialogTest, AChosenWingmanStartsFromTheDefaultAfterThePlayer)
{
    // The defaults are the field's positions that follow the player's. With the player at B they
    // are C and D, and each slot takes the one with its own number, so the second wingman gets D
    // even though the first slot is unused.
    Open(Record("FOUR_POINTS", "B"));
    Click(dlg.changeWingmanBtn[1]);
    // The chooser opens as a modal dialog over this one and becomes the active one. The next two
    // commands therefore go to the chooser, and the same words "CLICK ... ok" address this dialog
    // again once it has closed.
    ASSERT_EQ(dlg.chooseAircraft.get(), canvas.GetActiveModalDialog());
    EXPECT_EQ("TEST_JET", Selected(*dlg.chooseAircraft->airList));  // the player's aircraft when the slot has none
    Command("SELECT $activeModalDialog airList TEST_PROP");
    Command("CLICK $activeModalDialog ok");
    EXPECT_EQ(&dlg, canvas.GetActiveModalDialog());
    EXPECT_EQ(1, dlg.info.useWingman[1]);
    EXPECT_EQ("TEST_PROP", std::string(dlg.info.wingman[1].GetTypeName().Txt()));
    EXPECT_EQ("D", std::string(dlg.info.wingman[1].GetStartPos().Txt()));  // the defaults are C, D
    EXPECT_EQ("Wingman 2: TEST_PROP", Text(dlg.wingmanLabel[1]));
    EXPECT_EQ((Names{"A", "B", "C", "D"}), Entries(*dlg.wingmanStpList[1]));
    EXPECT_EQ("D", Selected(*dlg.wingmanStpList[1]));
    EXPECT_EQ(KXTRUE, dlg.wingmanStpList[1]->GetEnabled());
    EXPECT_EQ(0, dlg.info.useWingman[0]);

    // Moving the player to C leaves only D behind it, so the remaining slots get empty names.
    // Positions before the player are not used to fill them.
    Command("SELECT $activeModalDialog playerStpList C");
    EXPECT_EQ("C", std::string(dlg.info.playerAirplane.GetStartPos().Txt()));
    KxString defaults[WzGuiNewFlightDialogClass::numWingmanRow];
    dlg.MakeDefaultWingmanPosition(defaults);
    EXPECT_EQ((Names{"D", "", "", "", ""}), (Names{defaults[0].Txt(), defaults[1].Txt(), defaults[2].Txt(), defaults[3].Txt(), defaults[4].Txt()}));
    // The record is changed directly, past the list. A start position that the field does not have
    // has no successors, so even the first default is empty.
    dlg.info.playerAirplane.SetStartPos("NOWHERE");
    dlg.MakeDefaultWingmanPosition(defaults);
    EXPECT_EQ("", std::string(defaults[0].Txt()));
}

TEST_F(NewFlightDialogTest, ThePlayersAircraftComesFromTheChooserAndCancelKeepsIt)
{
    Open(Record());
    // The first visit changes the chooser's selection and cancels, the second makes the same
    // choice and accepts it. Only the accepted one may reach the record and the label.
    Command("CLICK $activeModalDialog playerAirBtn");
    ASSERT_EQ(dlg.chooseAircraft.get(), canvas.GetActiveModalDialog());
    EXPECT_EQ("TEST_JET", Selected(*dlg.chooseAircraft->airList));
    Command("SELECT $activeModalDialog airList TEST_BOMBER");
    Command("CLICK $activeModalDialog cancel");
    EXPECT_EQ("TEST_JET", std::string(dlg.info.playerAirplane.GetTypeName().Txt()));
    EXPECT_EQ("Aircraft:TEST_JET", Text(dlg.airplaneLabel));

    Command("CLICK $activeModalDialog playerAirBtn");
    Command("SELECT $activeModalDialog airList TEST_BOMBER");
    Command("CLICK $activeModalDialog ok");
    EXPECT_EQ(&dlg, canvas.GetActiveModalDialog());
    EXPECT_EQ("TEST_BOMBER", std::string(dlg.info.playerAirplane.GetTypeName().Txt()));
    EXPECT_EQ("Aircraft: TEST_BOMBER", Text(dlg.airplaneLabel));
    // The choice carries more than the type name: the loading and the fuel set in the chooser must
    // arrive in the record as well. The arrays are copied into vectors so that length and contents
    // are compared together and a failure prints them.
    const KxArray<int, 64> &chosen = dlg.chooseAircraft->selectedWeaponConfig;
    EXPECT_EQ(std::vector<int>(chosen.GetArray(), chosen.GetArray() + chosen.GetN()),
              std::vector<int>(dlg.info.playerAirplane.weaponCfg.GetArray(),
                               dlg.info.playerAirplane.weaponCfg.GetArray() + dlg.info.playerAirplane.weaponCfg.GetN()));
    EXPECT_EQ(dlg.chooseAircraft->selectedFuel, dlg.info.playerAirplane.fuel);
}

TEST_F(NewFlightDialogTest, AFieldChangeMovesThePlayerToTheSameNameAndResetsTheWingmen)
{
    // The wingman starts at RWY_A, which is none of the default positions in the steps below, so a
    // start position that was not reset would be noticed at once.
    WzNewFlightDialogInfo info = Record("EAST_AIRBASE", "RWY_B");
    info.useWingman[0] = 1;
    info.wingman[0].SetTypeName("TEST_PROP");
    info.wingman[0].SetStartPos("RWY_A");
    Open(info);
    // The steps build on each other. RWY_B exists in WEST_AIRBASE and is kept, north_strip lacks
    // it and gives its first, RAMP, and FOUR_POINTS lacks RAMP and gives A. The marker is at -900
    // each time because the player ends up at the first position of the field.
    const struct {
        const char *field, *player;
        Names playerList, wingmen;
        int markerZ;
    } steps[] = {
        {"WEST_AIRBASE", "RWY_B", {"RWY_B", "RAMP"}, {"RAMP", "", "", "", ""}, -900},
        {"north_strip", "RAMP", {"RAMP"}, {"", "", "", "", ""}, -900},
        {"FOUR_POINTS", "A", {"A", "B", "C", "D"}, {"B", "C", "D", "", ""}, -900},
    };
    for (const auto &s : steps) {
        Command(std::string("SELECT $activeModalDialog fieldList ") + s.field);
        EXPECT_EQ(s.field, std::string(dlg.info.fieldName.Txt()));
        EXPECT_EQ(s.playerList, Entries(*dlg.playerStpList)) << s.field;
        EXPECT_EQ(s.player, Selected(*dlg.playerStpList)) << s.field;
        // Unlike at the opening of a record, the fallback is written to the record here, so list
        // and record agree after a field change.
        EXPECT_EQ(s.player, std::string(dlg.info.playerAirplane.GetStartPos().Txt())) << s.field;
        // The unused rows are reset and refilled along with the used one. A row beyond the last
        // default gets an empty name, and its list then has no selected text.
        for (int i = 0; i < WzGuiNewFlightDialogClass::numWingmanRow; ++i) {
            EXPECT_EQ(s.wingmen[i], std::string(dlg.info.wingman[i].GetStartPos().Txt())) << s.field << " wingman " << i + 1;
            EXPECT_EQ(s.playerList, Entries(*dlg.wingmanStpList[i])) << s.field << " wingman " << i + 1;
            EXPECT_EQ(s.wingmen[i], Selected(*dlg.wingmanStpList[i])) << s.field << " wingman " << i + 1;
        }
        ASSERT_EQ(KXTRUE, dlg.IsStartPosMarkerValid()) << s.field;
        EXPECT_NEAR(s.markerZ, dlg.GetStartPosMarker().z, 1e-6) << s.field;
    }
    EXPECT_EQ("TEST_PROP", std::string(dlg.info.wingman[0].GetTypeName().Txt()));
}

TEST_F(NewFlightDialogTest, StartPositionSearchWordsFilterTheListAndKeepTheSelection)
{
    Open(Record("FOUR_POINTS", "C"));
    // The rows run on one dialog in this order. The empty search brings back all four positions
    // with C still selected. "b" then removes C, and the selection falls to B; the last row finds
    // nothing and keeps what "b" left.
    const struct {
        const char *words;
        Names listed;
        const char *selected;
    } cases[] = {
        {"c", {"C"}, "C"},
        {"", {"A", "B", "C", "D"}, "C"},
        {"b", {"B"}, "B"},     // C is gone: the first
        {"NONE", {"B"}, "B"},  // nothing matches: the list stays
    };
    for (const auto &c : cases) {
        dlg.startPosSearch->SetText(c.words);
        dlg.OnTextBoxChange(dlg.startPosSearch);
        EXPECT_EQ(c.listed, Entries(*dlg.playerStpList)) << c.words;
        EXPECT_EQ(c.selected, Selected(*dlg.playerStpList)) << c.words;
    }
    EXPECT_EQ("C", std::string(dlg.info.playerAirplane.GetStartPos().Txt()));  // the record follows at the next selection or close
}

TEST_F(NewFlightDialogTest, TheFormationListAndTheComputerAircraftBoxSetTheRecord)
{
    Open(Record());
    Command("SELECT $activeModalDialog fieldList WEST_AIRBASE");
    // Select changes only the list, so the handler is called by hand with the selection from
    // before, -1 for none.
    dlg.formationList->Select(2);
    dlg.OnListBoxSelChange(dlg.formationList, -1);
    EXPECT_EQ(2, dlg.info.formation);
    dlg.formationList->Select(-1);
    dlg.OnListBoxSelChange(dlg.formationList, 2);
    EXPECT_EQ(2, dlg.info.formation);  // no selection leaves it
    // The box is ticked when the dialog opens, so one click clears it, and the record follows at
    // once without waiting for the dialog to close.
    Click(dlg.addComputerAircraftBtn);
    EXPECT_EQ(0, dlg.info.addComputerAircraft);
    Command("CLICK $activeModalDialog flynow");
    EXPECT_EQ(1, dlg.GetResult());
    EXPECT_EQ(1, dlg.info.flyNow);
    EXPECT_EQ("WEST_AIRBASE", std::string(dlg.info.fieldName.Txt()));
    EXPECT_EQ("RWY_B", std::string(dlg.info.playerAirplane.GetStartPos().Txt()));  // RWY_A is not there: the first
}

TEST_F(NewFlightDialogTest, OkFlyNowCancelAndEscCloseWithTheirResults)
{
    // OK and Fly Now both give result 1 and differ only in flyNow, so a caller has to read both.
    // Cancel and Esc give 0.
    const struct {
        const char *what;
        int key;  // 0: the command
        const char *command;
        int result, flyNow;
    } cases[] = {
        {"OK", 0, "CLICK $activeModalDialog ok", 1, 0},
        {"Fly Now", 0, "CLICK $activeModalDialog flynow", 1, 1},
        {"Cancel", 0, "CLICK $activeModalDialog cancel", 0, 0},
        {"Esc", WZKEY_ESC, nullptr, 0, 0},
    };
    for (const auto &c : cases) {
        // A new dialog for each row, so that a result or flyNow left by the row before cannot
        // satisfy the checks.
        WzGuiNewFlightDialogClass d;
        d.Make(&catalogue.World());
        d.InitializeDialog(&catalogue.World(), Record());
        canvas.AttachModalDialog(&d);
        if (c.key != 0) {
            canvas.KeyIn(c.key, KXFALSE, KXFALSE, KXFALSE);
        } else {
            Command(c.command);
        }
        EXPECT_EQ(nullptr, canvas.GetModalDialog()) << c.what;
        EXPECT_EQ(c.result, d.GetResult()) << c.what;
        EXPECT_EQ(c.flyNow, d.info.flyNow) << c.what;
        // Reached with a dialog still attached only when the close check above has failed. It is
        // detached then, since d is destroyed at the end of the round and the canvas would keep
        // pointing to it.
        if (canvas.GetModalDialog() != nullptr) {
            canvas.DetachModalDialog();
        }
    }
}

// The second Make replaces the items while the dialog is attached, so the record has to be shown
// again afterwards. The commands find items by ident alone and would fail if the new items had
// other names.
TEST_F(NewFlightDialogTest, ARebuildKeepsTheIdentsTheScriptUses)
{
    Open(Record());
    dlg.Make(&catalogue.World());  // as after a language change
    dlg.InitializeDialog(&catalogue.World(), Record());
    Command("SELECT $activeModalDialog fieldList WEST_AIRBASE");
    Command("SELECT $activeModalDialog playerStpList RAMP");
    Command("CLICK $activeModalDialog ok");
    EXPECT_EQ("WEST_AIRBASE", std::string(dlg.info.fieldName.Txt()));
    EXPECT_EQ("RAMP", std::string(dlg.info.playerAirplane.GetStartPos().Txt()));
}

}  // namespace
