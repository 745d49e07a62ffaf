// The mission set-up dialogs without a window: their opening state from the flight
// settings, what OK hands over and Cancel keeps, the weapon groups their aircraft chooser
// offers, and the field list's search, driven through the script names a pilot's script uses.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/wzflightconfig.h"
#include "base/tests/kxrecordingoutput.h"
#include "dialogs/tests/dialogs_support.h"
#include "dialogs/wzguichooseaircraft.h"
#include "dialogs/wzguimissiondialogs.h"
#include "gui/wzguibutton.h"
#include "gui/wzguicanvas.h"
#include "gui/wzguilistbox.h"
#include "gui/wzguinumberbox.h"
#include "gui/wzguistatic.h"
#include "vehicle/wzairplaneproperty.h"
#include "world/wzairplanetemplate.h"

namespace {

// Members are destroyed in reverse order of declaration, so the three dialogs go before the canvas
// and the catalogue goes last. The canvas holds plain pointers to the dialogs, which is why the
// destructor empties it first. The Open helpers read cfg when they run, so a test that wants other
// settings must change cfg before it opens a dialog.
class MissionDialogTest : public ::testing::Test {
protected:
    MissionDialogTest()
    {
        cfg.defAirplane.Set("TEST_JET");
        cfg.defField.Set("WEST_AIRBASE");
    }
    ~MissionDialogTest() override
    {
        // A test may have opened several dialogs, so one detach is not enough. The loop runs in
        // the destructor body, while the dialogs still exist.
        while (canvas.GetModalDialog() != nullptr) {
            canvas.DetachModalDialog();
        }
    }

    // Make comes first because Initialize fills controls that must already exist, and the dialog
    // is attached only once it shows the settings. The 3 given to Make is what GetResult returns
    // after OK. Intercept uses 4 and close air support 5, so a result tells which dialog was
    // accepted, and Cancel gives 0.
    void OpenEndurance(void)
    {
        KxRecordingOutput quiet;
        endurance.Make(&catalogue.World(), 3);
        endurance.Initialize(&catalogue.World(), cfg);
        canvas.AttachModalDialog(&endurance);
    }
    void OpenIntercept(void)
    {
        KxRecordingOutput quiet;
        intercept.Make(&catalogue.World(), 4);
        intercept.Initialize(&catalogue.World(), cfg);
        canvas.AttachModalDialog(&intercept);
    }
    // Unlike the other two, this dialog takes the settings in Make and has no separate Initialize
    // step here.
    void OpenCas(void)
    {
        KxRecordingOutput quiet;
        cas.Make(&catalogue.World(), cfg, 5);
        canvas.AttachModalDialog(&cas);
    }
    // Sends one script line through the canvas, where $activeModalDialog stands for whichever
    // dialog is active at that moment. A failed ASSERT leaves only this helper, so the test itself
    // carries on after a refused command.
    void Command(const std::string &cmd)
    {
        KxRecordingOutput quiet;
        ASSERT_EQ(KXOK, canvas.ProcessCommand(KxString(cmd.c_str()))) << cmd;
    }
    // Reads the loading from the aircraft's template, independently of the dialogs, so it can
    // serve as the expected value. The type must be one the catalogue holds, because the template
    // is dereferenced at once.
    std::vector<int> DefaultLoading(const char *type)
    {
        KxArray<int, 64> cfgOut;
        catalogue.World().GetAirplaneTemplate(type)->GetProperty()->GetWeaponConfig(cfgOut);
        return std::vector<int>(cfgOut.GetArray(), cfgOut.GetArray() + cfgOut.GetN());
    }
    // Sets the text and then calls the change handler directly, so the list is already filtered
    // when the helper returns and no frame or key event is needed.
    void Search(const char *words)
    {
        KxRecordingOutput quiet;
        endurance.fieldSearch->SetText(words);
        endurance.OnTextBoxChange(endurance.fieldSearch);
    }
    static std::vector<int> Loading(const WzNewFlightAirplaneData &air)
    {
        return std::vector<int>(air.weaponCfg.GetArray(), air.weaponCfg.GetArray() + air.weaponCfg.GetN());
    }

    ChooserCatalogue catalogue;
    WzFlightConfig cfg;
    WzGuiCanvas canvas;
    WzGuiEnduranceModeDialog endurance;
    WzGuiInterceptMissionDialog intercept;
    WzGuiCloseAirSupportMissionDialog cas;
};

TEST_F(MissionDialogTest, EachDialogOpensOnTheSettingsAircraftWithItsDefaultLoadingAndFullFuel)
{
    OpenEndurance();
    OpenIntercept();
    OpenCas();
    const WzGuiMissionDialog *const dialogs[] = {&endurance, &intercept, &cas};
    // This array must keep the order of the one above, since both are read with the same index.
    // The intercept dialog keeps its aircraft inside its info record, the other two hold it
    // directly.
    const WzNewFlightAirplaneData *const aircraft[] = {&endurance.airplane, &intercept.info.playerAirplane, &cas.airplane};
    // Without this guard the loading comparison below would also pass if the template and the
    // dialogs all had empty loadings.
    ASSERT_FALSE(DefaultLoading("TEST_JET").empty());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ("Aircraft: TEST_JET", std::string(dialogs[i]->airTypeLabel->GetText().Txt())) << i;
        EXPECT_EQ("TEST_JET", std::string(aircraft[i]->GetTypeName().Txt())) << i;
        EXPECT_EQ(DefaultLoading("TEST_JET"), Loading(*aircraft[i])) << i;
        EXPECT_EQ(100, aircraft[i]->fuel) << i;
        EXPECT_EQ("WEST_AIRBASE", Selected(*dialogs[i]->fieldList)) << i;
        EXPECT_EQ(5, (int)Entries(*dialogs[i]->fieldList).size()) << i;
    }
}

TEST_F(MissionDialogTest, EnduranceOkHandsOverItsItemsAndTheFightersAreIndependent)
{
    OpenEndurance();
    EXPECT_EQ(KXTRUE, endurance.useAamBtn->GetCheck());
    EXPECT_EQ(0, endurance.numWingmanBox->GetNumber());
    EXPECT_EQ("VETERAN", Selected(*endurance.wingmanLevelList));
    EXPECT_EQ(KXTRUE, endurance.jetBtn->GetCheck());
    EXPECT_EQ(KXFALSE, endurance.ww2Btn->GetCheck());

    // Jets are already checked, so this click adds the second kind instead of replacing the first.
    // The intercept dialog behaves differently: there the same click clears the jets.
    endurance.ClickEquivalent(endurance.ww2Btn);  // both kinds
    endurance.numWingmanBox->SetNumber(2);
    endurance.wingmanLevelList->Select(2);
    endurance.Retrieve();
    EXPECT_EQ(KXTRUE, endurance.jet);
    EXPECT_EQ(KXTRUE, endurance.ww2);
    EXPECT_EQ(&endurance, canvas.GetModalDialog());  // Retrieve does not close

    // Each click toggles its box: jets and ww2 go from checked to unchecked, and so does useAam.
    // OK then accepts a set-up with neither kind of fighter.
    endurance.ClickEquivalent(endurance.jetBtn);  // none
    endurance.ClickEquivalent(endurance.ww2Btn);
    endurance.ClickEquivalent(endurance.useAamBtn);
    Command("SELECT $activeModalDialog fieldList EAST_HARBOUR");
    Command("CLICK $activeModalDialog ok");
    EXPECT_EQ(nullptr, canvas.GetModalDialog());
    EXPECT_EQ(3, endurance.GetResult());
    EXPECT_EQ("EAST_HARBOUR", std::string(endurance.fieldName.Txt()));
    EXPECT_EQ(KXFALSE, endurance.useAam);
    EXPECT_EQ(2, endurance.numWingman);
    // The stored level is the list index, not the text: Select(2) above comes back as 2. The
    // wingman count and level were set before the first Retrieve and survive the later clicks.
    EXPECT_EQ(2, endurance.wingmanLevel);
    EXPECT_EQ(KXFALSE, endurance.jet);
    EXPECT_EQ(KXFALSE, endurance.ww2);
}

TEST_F(MissionDialogTest, InterceptOpensOnOneWingmanThreeAttackersAndJetsAndWw2AllowsBombers)
{
    OpenIntercept();
    EXPECT_EQ(1, intercept.numWingmanBox->GetNumber());  // the preset 0 raised to the minimum
    EXPECT_EQ(3, intercept.numAttackerBox->GetNumber());
    EXPECT_EQ(KXTRUE, intercept.jetBtn->GetCheck());
    const WzGuiButton *const flags[] = {intercept.escortBtn, intercept.stealthBtn, intercept.bombBtn, intercept.heavyBomberBtn};
    for (const WzGuiButton *flag : flags) {
        EXPECT_EQ(KXFALSE, flag->GetCheck());
    }
    intercept.Retrieve();  // the record's defaults allow cover, stealth and bombs: the dialog's unchecked boxes win
    EXPECT_EQ(KXFALSE, intercept.info.attackerInfo.allowAirCover);
    EXPECT_EQ(KXFALSE, intercept.info.attackerInfo.allowStealth);
    EXPECT_EQ(KXFALSE, intercept.info.attackerInfo.allowBomb);
    EXPECT_EQ(KXFALSE, intercept.info.attackerInfo.allowHeavyBomber);

    // Choosing ww2 checks both bomber boxes as a side effect of the click. That happens only at
    // the click, so the bomb box unchecked afterwards stays unchecked when OK reads the controls.
    intercept.ClickEquivalent(intercept.ww2Btn);
    EXPECT_EQ(KXTRUE, intercept.bombBtn->GetCheck());
    EXPECT_EQ(KXTRUE, intercept.heavyBomberBtn->GetCheck());
    intercept.ClickEquivalent(intercept.bombBtn);  // unchecked again, and kept
    intercept.ClickEquivalent(intercept.escortBtn);
    intercept.numAttackerBox->SetNumber(5);
    intercept.numWingmanBox->SetNumber(3);
    Command("CLICK $activeModalDialog ok");
    EXPECT_EQ(4, intercept.GetResult());
    const WzMissionEnemyGroundAttackerInfo &enemy = intercept.info.attackerInfo;
    // The six flags are compared in one go, in the order cover, stealth, bomb, heavy bomber, jet,
    // ww2. Cover comes from the escort click, heavy bomber from the ww2 click, and jet is false
    // because the two kinds exclude each other here.
    EXPECT_EQ((std::vector<KXBOOL>{KXTRUE, KXFALSE, KXFALSE, KXTRUE, KXFALSE, KXTRUE}),
              (std::vector<KXBOOL>{enemy.allowAirCover, enemy.allowStealth, enemy.allowBomb, enemy.allowHeavyBomber, enemy.jet, enemy.ww2}));
    EXPECT_EQ(5, enemy.maxNumAttacker);
    EXPECT_EQ(3, intercept.info.numWingman);
    EXPECT_EQ("WEST_AIRBASE", std::string(intercept.info.fieldName.Txt()));
}

// A type and a field the catalogue lacks: no loading, nothing selected; endurance keeps its
// field name, the other two store an empty one.
TEST_F(MissionDialogTest, AnUnknownDefaultAircraftAndFieldLeaveNoLoadingAndNoField)
{
    cfg.defAirplane.Set("NO_SUCH_JET");
    cfg.defField.Set("NO_SUCH_FIELD");
    // The names are filled beforehand so that a field left alone can be told from one overwritten
    // with an empty string. With blank starting values both cases would look the same.
    endurance.fieldName.Set("KEPT");
    intercept.info.fieldName.Set("GONE");
    cas.fieldName.Set("GONE");
    OpenEndurance();
    EXPECT_EQ(-1, endurance.fieldList->GetSelection());
    EXPECT_EQ(0, (int)endurance.airplane.weaponCfg.GetN());
    // The label repeats the configured name even though no such type exists, so the label alone
    // does not show that the aircraft is valid.
    EXPECT_EQ("Aircraft: NO_SUCH_JET", std::string(endurance.airTypeLabel->GetText().Txt()));
    Command("CLICK $activeModalDialog ok");
    EXPECT_EQ("KEPT", std::string(endurance.fieldName.Txt()));
    OpenIntercept();
    Command("CLICK $activeModalDialog ok");
    EXPECT_EQ("", std::string(intercept.info.fieldName.Txt()));
    OpenCas();
    Command("CLICK $activeModalDialog ok");
    EXPECT_EQ(5, cas.GetResult());
    EXPECT_EQ("", std::string(cas.fieldName.Txt()));
}

TEST_F(MissionDialogTest, CancelClosesWithZeroAndLeavesTheResults)
{
    // The list opens on WEST_AIRBASE, so a Cancel that stored the selection would replace BEFORE
    // and be noticed.
    endurance.fieldName.Set("BEFORE");
    OpenEndurance();
    endurance.ClickEquivalent(endurance.ww2Btn);
    Command("CLICK $activeModalDialog cancel");
    EXPECT_EQ(nullptr, canvas.GetModalDialog());
    EXPECT_EQ(0, endurance.GetResult());
    EXPECT_EQ("BEFORE", std::string(endurance.fieldName.Txt()));
    // The box was checked by the click, but the field behind it changes only when the controls are
    // retrieved, which Cancel does not do.
    EXPECT_EQ(KXFALSE, endurance.ww2);
}

// The chooser each dialog opens, with the weapon groups it offers; Cancel there keeps the
// aircraft, OK takes the chosen type, loading and fuel.
TEST_F(MissionDialogTest, ChangeAircraftOffersTheMissionsWeaponGroups)
{
    OpenEndurance();
    endurance.ClickEquivalent(endurance.useAamBtn);  // unchecked before the chooser opens
    OpenIntercept();
    OpenCas();
    // Expected permissions for each mission. Endurance gets 0 for aam because its useAam box was
    // unchecked above, and the rocket flag is expected to be 1 in every row.
    const struct {
        WzGuiMissionDialog *dialog;
        int aam, agm, bomb;
    } cases[] = {{&endurance, 0, 0, 0}, {&intercept, 1, 0, 0}, {&cas, 1, 1, 1}};
    for (const auto &c : cases) {
        // The canvas still holds the dialogs opened above and, from the second round on, the
        // chooser of the row before. All are removed so that $activeModalDialog means this row's
        // dialog.
        while (canvas.GetModalDialog() != nullptr) {
            canvas.DetachModalDialog();
        }
        canvas.AttachModalDialog(c.dialog);
        Command("CLICK $activeModalDialog changeAircraft");
        ASSERT_EQ(c.dialog->chooseAircraft.get(), canvas.GetActiveModalDialog());
        EXPECT_EQ((std::vector<int>{c.aam, c.agm, c.bomb, 1}), (std::vector<int>{c.dialog->chooseAircraft->allowAam, c.dialog->chooseAircraft->allowAgm,
                                                                                 c.dialog->chooseAircraft->allowBomb, c.dialog->chooseAircraft->allowRocket}));
    }

    // The loop ends with the close air support row and its chooser still open, so these lines go
    // to that chooser. Moving that row from the last place would break the rest of the test.
    Command("SELECT $activeModalDialog airList TEST_PROP");
    Command("CLICK $activeModalDialog cancel");
    EXPECT_EQ(&cas, canvas.GetActiveModalDialog());
    EXPECT_EQ("Aircraft: TEST_JET", std::string(cas.airTypeLabel->GetText().Txt()));
    EXPECT_EQ(DefaultLoading("TEST_JET"), Loading(cas.airplane));
    EXPECT_EQ(100, cas.airplane.fuel);

    Command("CLICK $activeModalDialog changeAircraft");
    Command("SELECT $activeModalDialog airList TEST_PROP");
    Command("CLICK $activeModalDialog ok");
    EXPECT_EQ(&cas, canvas.GetActiveModalDialog());
    EXPECT_EQ("Aircraft: TEST_PROP", std::string(cas.airTypeLabel->GetText().Txt()));
    EXPECT_EQ("TEST_PROP", std::string(cas.airplane.GetTypeName().Txt()));
    // Fuel and loading are compared with what the chooser holds, not with fixed numbers, so the
    // check follows whatever the catalogue gives TEST_PROP.
    EXPECT_EQ(cas.chooseAircraft->selectedFuel, cas.airplane.fuel);
    const KxArray<int, 64> &chosen = cas.chooseAircraft->selectedWeaponConfig;
    EXPECT_EQ(std::vector<int>(chosen.GetArray(), chosen.GetArray() + chosen.GetN()), Loading(cas.airplane));
}

// A word matching no field keeps the list; one that drops the selected field selects the
// first left and marks the preview for a deferred reload.
TEST_F(MissionDialogTest, TheFieldSearchKeepsOrMovesTheSelectionAndDefersThePreview)
{
    OpenEndurance();
    // Zero means that no preview reload is waiting. It stays zero after opening and after a search
    // that leaves the selection alone.
    EXPECT_EQ(0u, endurance.fieldChangeClock);
    Search("ZZZ");
    EXPECT_EQ(5, (int)Entries(*endurance.fieldList).size());
    EXPECT_EQ("WEST_AIRBASE", Selected(*endurance.fieldList));
    EXPECT_EQ(0u, endurance.fieldChangeClock);

    // The match ignores case, and it narrows five fields to three in their list order.
    // WEST_AIRBASE does not contain the word, so the selection has to move to EAST_AIRBASE, and
    // this sets the clock.
    Search("east");
    EXPECT_EQ((std::vector<std::string>{"EAST_AIRBASE", "EAST_HARBOUR", "EAST_AIRRACE"}), Entries(*endurance.fieldList));
    EXPECT_EQ("EAST_AIRBASE", Selected(*endurance.fieldList));
    EXPECT_NE(0u, endurance.fieldChangeClock);
}

}  // namespace
