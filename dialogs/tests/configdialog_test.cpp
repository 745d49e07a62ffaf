// The flight configuration dialog without a window (the toolkit's built-in font): the
// settings shown in the dialog's units, the light buttons, the clamped boxes, the start
// positions that follow the field, and OK, which keeps the settings the dialog does not show
// and names a settings file it cannot write.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/shared/wzfilename.h"
#include "base/tests/kxrecordingoutput.h"
#include "dialogs/tests/dialogs_support.h"
#include "dialogs/wzguiconfigdialog.h"
#include "gui/wzguicanvas.h"
#include "gui/wzguimessagebox.h"
#include "os/tests/ostest_support.h"

namespace {

// A missing item reads as "(none)", so a test that meets a null pointer fails on a text comparison
// instead of dereferencing it. The characters are copied into the returned std::string before the
// statement ends, so a temporary from GetString may go away.
std::string ConfigText(const WzGuiTextBox *box)
{
    return box != nullptr ? box->GetString().Txt() : "(none)";
}

std::string ConfigText(const WzGuiStatic *label)
{
    return label != nullptr ? label->GetText().Txt() : "(none)";
}

// Gives an empty text when the list has no selection, as the ADDON_JET case below expects, and
// "(none)" only when there is no list at all.
std::string ConfigChoice(const WzGuiDropList *list)
{
    return list != nullptr ? list->GetSelectedString().Txt() : "(none)";
}

// The dialog on the chooser catalogue, under a canvas, without a settings file.
class ConfigDialogTest : public ::testing::Test {
protected:
    // dlg is declared after canvas and so is destroyed before it. Detaching here, while both still
    // live, keeps the canvas from holding a pointer to a dead dialog when a test ends with the
    // dialog open.
    ~ConfigDialogTest() override { canvas.DetachModalDialog(); }

    // The catalogue's second airplane at WEST_AIRBASE's RAMP.
    static WzFlightConfig CatalogueConfig(void)
    {
        WzFlightConfig cfg;
        cfg.defAirplane.Set("TEST_PROP");
        cfg.defField.Set("WEST_AIRBASE");
        cfg.defStartPos.Set("RAMP");
        return cfg;
    }
    void Open(WzFlightConfig cfg) { OpenDialog(dlg, cfg); }
    // The items exist only after MakeDialog, so the boxes and lists of d may be used only once
    // this has run. cfg is taken by value, which lets a test open a second dialog from the same
    // settings.
    void OpenDialog(WzGuiConfigDialog &d, WzFlightConfig cfg)
    {
        d.world = &catalogue.World();
        d.MakeDialog(d.world, cfg);
        d.InitializeDialog(d.world, cfg);
        canvas.AttachModalDialog(&d);
    }
    // ASSERT_EQ leaves only this helper, not the test that called it: after a refused command the
    // test runs on, with the command's text in the failure message.
    void Command(const std::string &cmd) { ASSERT_EQ(KXOK, canvas.ProcessCommand(KxString(cmd.c_str()))) << cmd; }
    const std::string &ConfigFile(void) const { return configFile; }
    // Reads the file back into a new config, so the checks see what was written rather than what
    // the dialog holds. A failed load is reported, but a config is still returned.
    WzFlightConfig Saved(void) const
    {
        WzFlightConfig cfg;
        KxWString fn;
        fn.SetUTF8String(ConfigFile().c_str());
        EXPECT_EQ(KXOK, cfg.Load(fn.Txt()));
        return cfg;
    }

    // Members are built in this order and destroyed in reverse: the output recorder is there
    // before the catalogue and the dialog are made and outlives both, and the configuration file's
    // path is set up before a dialog can save to it.
    KxRecordingOutput output;
    const std::string configFile = WzTestFreshConfigFile(WzGetConfigFile);
    ChooserCatalogue catalogue;
    WzGuiCanvas canvas;
    WzGuiConfigDialog dlg;
};

TEST_F(ConfigDialogTest, DefaultSettingsShowInTheDialogsUnits)
{
    Open(CatalogueConfig());
    EXPECT_EQ(KXTRUE, dlg.dayBtn->GetCheck());
    EXPECT_EQ(KXFALSE, dlg.nightBtn->GetCheck());
    EXPECT_EQ(KXTRUE, dlg.lightBtn[1]->GetCheck()) << "SOUTH";
    EXPECT_EQ("TEST_PROP", ConfigChoice(dlg.airplaneList));
    EXPECT_EQ("WEST_AIRBASE", ConfigChoice(dlg.fieldList));
    // The whole vector is compared, so the order of the start positions counts as well as their
    // names. RAMP is second here, so its selection below is not just the first entry.
    EXPECT_EQ((std::vector<std::string>{"RWY_B", "RAMP"}), Entries(dlg.startPosList->GetListBox()));
    EXPECT_EQ("RAMP", ConfigChoice(dlg.startPosList));
    EXPECT_EQ("Solid Cloud", ConfigChoice(dlg.cloudList));
    EXPECT_EQ("Solid", ConfigChoice(dlg.smokeTypeList));
    EXPECT_EQ(KXFALSE, dlg.smokeTypeList->GetEnabled()) << "burning smoke is drawn by particles";
    EXPECT_EQ("30", ConfigText(dlg.smokeTimeBox));
    EXPECT_EQ("4", ConfigText(dlg.smokeStepBox));
    EXPECT_EQ("1000", ConfigText(dlg.radarAltBox));
    EXPECT_EQ("12.5", ConfigText(dlg.fogVisibilityBox));
    EXPECT_EQ("2.90", ConfigText(dlg.lightVisibilityBox));
    EXPECT_EQ("95", ConfigText(dlg.reliabilityLabel));
    EXPECT_EQ("0.100", ConfigText(dlg.troubleLabel));
    EXPECT_NEAR(95.0, dlg.reliabilitySlider->GetScaledValue(), 1e-9);
}

TEST(ConfigDialogLightTest, DirectionsPresetTheirButtonAndButtonsGiveTheirDirection)
{
    // The larger of x and z in magnitude picks the axis and its sign the button: (0.3, 0.9, 0.2)
    // has x ahead and positive, so EAST, while (0.1, 0.8, -0.5) has z ahead and negative, so
    // SOUTH. With both zero the answer is UP, even for the null vector.
    const struct {
        double x, y, z;
        int button;  // 0 UP, 1 SOUTH, 2 EAST, 3 WEST, 4 NORTH
    } cases[] = {
        {0.3, 0.9, 0.3, 4},  // equal magnitudes go to the z test
        {0.3, 0.9, 0.2, 2}, {0.0, 1.0, 0.0, 0}, {-0.5, 0.8, 0.1, 3}, {0.1, 0.8, -0.5, 1}, {0.0, 0.9, 0.0, 0}, {0.0, 0.0, 0.0, 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.button, WzGuiConfigDialog::LightButtonOf(KxVec3(c.x, c.y, c.z))) << c.x << " " << c.y << " " << c.z;
    }
    // Each side button must survive the round trip through its direction. UP is left out because
    // its vector is compared exactly below, and the row (0, 1, 0) above already leads back to
    // button 0.
    for (int b = 1; b < 5; ++b) {
        EXPECT_EQ(b, WzGuiConfigDialog::LightButtonOf(WzGuiConfigDialog::LightDirectionOf(b))) << "button " << b;
        EXPECT_NEAR(1.0, WzGuiConfigDialog::LightDirectionOf(b).GetLength(), 1e-12);
    }
    const KxVec3 up = WzGuiConfigDialog::LightDirectionOf(0);
    EXPECT_EQ(0.0, up.x);
    EXPECT_EQ(1.0, up.y);
    EXPECT_EQ(0.0, up.z);
}

TEST_F(ConfigDialogTest, BoxesAreReadBackInMetresAndClamped)
{
    Open(CatalogueConfig());
    // The units differ by box: 500 in the radar box is 500 x 0.3048 = 152.4 m, and 2 in the light
    // box is 2 x 1609.344 = 3218.688 m, but the fog box counts 1600 m to the unit, so 5 gives
    // 8000. There 0.05 would be 80 m and is raised to 160, and 13 would be 20800 m and is cut to
    // 20000. Text that is no number counts as 0 before the limits apply, hence 10 for the smoke
    // time.
    const struct {
        WzGuiTextBox *box;
        const char *text;
        double WzFlightConfig::*setting;
        double expected;
    } reals[] = {
        {dlg.smokeTimeBox, "200", &WzFlightConfig::smkRemainTime, 160.0},
        {dlg.smokeTimeBox, "5", &WzFlightConfig::smkRemainTime, 10.0},
        {dlg.smokeTimeBox, "x", &WzFlightConfig::smkRemainTime, 10.0},
        {dlg.fogVisibilityBox, "0.05", &WzFlightConfig::fogVisibility, 160.0},
        {dlg.fogVisibilityBox, "13", &WzFlightConfig::fogVisibility, 20000.0},
        {dlg.fogVisibilityBox, "5", &WzFlightConfig::fogVisibility, 8000.0},
        {dlg.radarAltBox, "500", &WzFlightConfig::radarAltitudeLimit, 152.4},
        {dlg.radarAltBox, "x", &WzFlightConfig::radarAltitudeLimit, 0.0},
        {dlg.lightVisibilityBox, "2", &WzFlightConfig::lightInDaylightVisibility, 3218.688},
    };
    for (const auto &c : reals) {
        c.box->SetText(c.text);
        // A new config for each row, so that no value can be left over from the row before.
        WzFlightConfig cfg;
        dlg.RetrieveConfig(cfg);
        EXPECT_NEAR(c.expected, cfg.*c.setting, 1e-9) << c.text;
    }
    // The step count is held within 1 to 16, and an empty box ends at the lower limit like "0".
    const struct {
        const char *text;
        int steps;
    } steps[] = {{"0", 1}, {"20", 16}, {"7", 7}, {"", 1}};
    for (const auto &c : steps) {
        dlg.smokeStepBox->SetText(c.text);
        WzFlightConfig cfg;
        dlg.RetrieveConfig(cfg);
        EXPECT_EQ(c.steps, cfg.smkStep) << "\"" << c.text << "\"";
    }
}

TEST_F(ConfigDialogTest, ChoosingAFieldRefillsTheStartPositionsKeepingTheNameChosen)
{
    WzFlightConfig cfg = CatalogueConfig();
    cfg.defStartPos.Set("RWY_B");
    Open(cfg);
    ASSERT_EQ("RWY_B", ConfigChoice(dlg.startPosList));
    // RWY_B is first in the old field's list and second in the new one, so keeping it shows that
    // the selection follows the name and not the index.
    Command("SELECT $activeModalDialog field EAST_AIRBASE");
    EXPECT_EQ((std::vector<std::string>{"RWY_A", "RWY_B"}), Entries(dlg.startPosList->GetListBox()));
    EXPECT_EQ("RWY_B", ConfigChoice(dlg.startPosList)) << "the new field has a start position of that name";
    Command("SELECT $activeModalDialog field north_strip");
    EXPECT_EQ((std::vector<std::string>{"RAMP"}), Entries(dlg.startPosList->GetListBox()));
    EXPECT_EQ("RAMP", ConfigChoice(dlg.startPosList)) << "otherwise the first";
}

TEST_F(ConfigDialogTest, ItemsAreReadBackIntoTheirSettings)
{
    WzFlightConfig cfg = CatalogueConfig();
    // CIRCLE has no entry of its own and is shown as "Towel". Particles are off to begin with, so
    // that the smoke type list starts enabled and the click below turns it off.
    cfg.smkType = WZSMOKETYPE_CIRCLE;
    cfg.useParticle = KXFALSE;
    Open(cfg);
    EXPECT_EQ("Towel", ConfigChoice(dlg.smokeTypeList));
    EXPECT_EQ(KXTRUE, dlg.smokeTypeList->GetEnabled());
    Command("CLICK $activeModalDialog smokeParticle");
    EXPECT_EQ(KXFALSE, dlg.smokeTypeList->GetEnabled()) << "particles draw the burning smoke";

    Command("CHECK $activeModalDialog night");
    Command("CLICK $activeModalDialog lightUp");
    Command("UNCHECK $activeModalDialog blackOut");
    Command("SELECT $activeModalDialog cloudType \"Flat Cloud\"");
    Command("SELECT $activeModalDialog aircraft TEST_BOMBER");
    Command("CLICK $activeModalDialog 3dHud");
    WzFlightConfig out;
    // RetrieveConfig reads the items while the dialog stays open, so the test can change them and
    // read again. The smoke type is still read from its list although the list is disabled by now.
    dlg.RetrieveConfig(out);
    EXPECT_EQ(WZNIGHT, out.env);
    EXPECT_EQ(1.0, out.lightSourceDirection.y);
    EXPECT_EQ(KXFALSE, out.blackOut);
    EXPECT_EQ(KXTRUE, out.drawCloud);
    EXPECT_EQ(1, out.cloudType) << "FLAT";
    EXPECT_STREQ("TEST_BOMBER", out.defAirplane.Txt());
    EXPECT_EQ(KXFALSE, out.useSimpleHud);
    EXPECT_EQ(WZSMOKETYPE_TOWEL, out.smkType) << "CIRCLE is saved as TOWEL";
    EXPECT_EQ(KXTRUE, out.useParticle);

    Command("SELECT $activeModalDialog cloudType \"No Cloud\"");
    // One list feeds two settings. out still holds drawCloud KXTRUE and cloudType 1 from the first
    // reading, so both must be overwritten here, not merely left alone.
    dlg.RetrieveConfig(out);
    EXPECT_EQ(KXFALSE, out.drawCloud);
    EXPECT_EQ(0, out.cloudType);
}

TEST_F(ConfigDialogTest, SlidersShowTheirValues)
{
    Open(CatalogueConfig());
    dlg.reliabilitySlider->SetPositionByScaledValue(50.0);
    // The test calls the handler itself after moving the slider. Both numbers passed are 0.0 and
    // the label still reads 50, so the text comes from the slider's own value.
    dlg.OnSliderPositionChange(dlg.reliabilitySlider, 0.0, 0.0);
    EXPECT_EQ("50", ConfigText(dlg.reliabilityLabel));
    dlg.troubleSlider->SetPositionByScaledValue(2.5);
    dlg.OnSliderPositionChange(dlg.troubleSlider, 0.0, 0.0);
    EXPECT_EQ("2.500", ConfigText(dlg.troubleLabel));
    WzFlightConfig out;
    dlg.RetrieveConfig(out);
    EXPECT_EQ(50, out.reliability);
    EXPECT_NEAR(2.5, out.troubleFrequency, 1e-9);
}

// OK starts from the settings as loaded: what the dialog does not show, and names its lists
// lack, keep their values, also after Set Default.
TEST_F(ConfigDialogTest, OkKeepsTheSettingsTheDialogDoesNotShow)
{
    WzFlightConfig cfg = CatalogueConfig();
    cfg.noJoystickWarning = KXFALSE;
    cfg.useJoystickCalibration = KXFALSE;
    cfg.gndLod = 2;
    cfg.useAntiAliasing = KXFALSE;
    cfg.usePhongShading = KXFALSE;
    cfg.defAirplane.Set("ADDON_JET");
    Open(cfg);
    EXPECT_EQ("", ConfigChoice(dlg.airplaneList)) << "not in the catalogue";
    Command("CHECK $activeModalDialog night");
    Command("CLICK $activeModalDialog ok");
    EXPECT_EQ(nullptr, canvas.GetModalDialog()) << "closed";
    EXPECT_EQ(0, dlg.GetResult());
    // ADDON_JET could not be selected in the list, so its name in the file can only come from the
    // settings the dialog was opened with.
    const WzFlightConfig saved = Saved();
    EXPECT_EQ(WZNIGHT, saved.env);
    EXPECT_EQ(KXFALSE, saved.noJoystickWarning);
    EXPECT_EQ(KXFALSE, saved.useJoystickCalibration);
    EXPECT_EQ(2, saved.gndLod);
    EXPECT_EQ(KXFALSE, saved.useAntiAliasing);
    EXPECT_EQ(KXFALSE, saved.usePhongShading);
    EXPECT_STREQ("ADDON_JET", saved.defAirplane.Txt());
    EXPECT_STREQ("RAMP", saved.defStartPos.Txt());

    // A local dialog is destroyed before the fixture's destructor detaches anything, so it has to
    // be closed by its OK before this test returns.
    WzGuiConfigDialog again;
    OpenDialog(again, cfg);
    Command("CLICK $activeModalDialog reset");
    EXPECT_EQ(KXTRUE, again.dayBtn->GetCheck());
    EXPECT_EQ("Solid Cloud", ConfigChoice(again.cloudList));
    Command("CLICK $activeModalDialog ok");
    EXPECT_EQ(KXFALSE, Saved().noJoystickWarning) << "after Set Default too";
    // The first OK left WZNIGHT in the file, so WZDAY shows that the second OK wrote it anew.
    EXPECT_EQ(WZDAY, Saved().env);
}

TEST_F(ConfigDialogTest, CancelWritesNothing)
{
    Open(CatalogueConfig());
    // Changes a setting first, so that there is something Cancel has to drop. No file exists at
    // the path beforehand, so its absence afterwards proves that nothing was written.
    Command("CHECK $activeModalDialog night");
    Command("CLICK $activeModalDialog cancel");
    EXPECT_EQ(nullptr, canvas.GetModalDialog());
    EXPECT_FALSE(KxTestExists(ConfigFile()));
}

// The settings file is a directory: OK names it in a box, the dialog stays open, and after
// the box the dialog can still be cancelled.
TEST_F(ConfigDialogTest, AFileThatCannotBeWrittenIsNamedAndTheDialogStaysOpen)
{
    // A directory cannot be opened for writing as a file, whatever rights the user running the
    // test has, which a read-only file would not ensure for root.
    ASSERT_EQ(0, mkdir(ConfigFile().c_str(), 0700));
    Open(CatalogueConfig());
    Command("CLICK $activeModalDialog ok");
    EXPECT_EQ(&dlg, canvas.GetModalDialog()) << "still open";
    // The box hangs on the dialog as its own modal dialog, while the canvas still reports the
    // configuration dialog. The cast gives null for no box as well as for another kind of dialog.
    auto *const box = dynamic_cast<WzGuiMessageBoxDialog *>(dlg.GetModalDialog());
    ASSERT_NE(nullptr, box);
    EXPECT_NE(std::string::npos, std::string(box->GetMessageItem()->GetText().Txt()).find(ConfigFile())) << box->GetMessageItem()->GetText().Txt();
    // The active modal dialog is now the box, so this ok closes the box and does not try to save
    // again.
    Command("CLICK $activeModalDialog ok");
    // A closed box is removed only when scheduled deletions are carried out, so they are run
    // before looking for it. The box pointer must not be used from here on.
    canvas.PerformScheduledDeletion();
    dlg.PerformScheduledDeletion();
    EXPECT_EQ(nullptr, dlg.GetModalDialog());
    EXPECT_EQ(&dlg, canvas.GetModalDialog());
    Command("CLICK $activeModalDialog cancel");
    EXPECT_EQ(nullptr, canvas.GetModalDialog());
}

}  // namespace
