// The ground-object start dialog without a window: the placements the user may take by the
// dialog's form, the index handed over, the cross and the closing buttons that follow the
// selection, the Enemy page of the ground-to-air form read back over the record's defaults.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/wzflightconfig.h"
#include "app/wzmissionsetup.h"
#include "base/tests/kxrecordingoutput.h"
#include "dialogs/tests/dialogs_support.h"
#include "dialogs/wzcreatenewsimulationingroundobjectdialogclass.h"
#include "gui/wzguicanvas.h"
#include "platform/wzkeycode.h"
#include "sim/wznewflightdialoginfo.h"

namespace {

using Names = std::vector<std::string>;

// Six placements at indices 0 to 5: the user may drive 0, 2 and 5 (flag 0x80), and defend
// from 2, 3 and 5 (0x100); 1 and 4 are neither.
const char *const depotItems = "GOB\nPOS 100 0 200 0 0 0\nNAM TEST_TANK\nFLG 128\nEND\n"
                               "GOB\nPOS 0 0 0 0 0 0\nNAM TEST_TANK\nFLG 0\nEND\n"
                               "GOB\nPOS -300 0 400 0 0 0\nNAM TEST_TANK\nFLG 384\nEND\n"
                               "GOB\nPOS 0 0 50 0 0 0\nNAM TEST_TANK\nFLG 256\nEND\n"
                               "GOB\nPOS 0 0 60 0 0 0\nNAM TEST_TANK\nFLG 16\nEND\n"
                               "GOB\nPOS 700 0 -500 0 0 0\nNAM FUEL_TRUCK\nFLG 384\nEND\n";

// Gives the integer attribute of each row in row order. For the ground-object list it is the
// placement's index in the field file, not its row: FUEL_TRUCK stands in row 2 of the driving list
// but carries 5.
std::vector<int> Attributes(const WzGuiListBox &list)
{
    std::vector<int> attr;
    for (int i = 0; i < list.GetNumChoice(); ++i) {
        attr.push_back(list.GetIntAttrib(i));
    }
    return attr;
}

// The lines of the output that are three numbers and nothing else (loading adds its own lines).
std::string PositionLines(const std::string &text)
{
    std::string lines;
    // The step to the next line is at the foot of the body, so a last line without a newline is
    // still examined, and an empty text gives an empty result.
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        double x, y, z;
        int used = 0;
        // The count that sscanf returns leaves %n out, so 3 means three numbers were read, and
        // used then holds how far they reached. "1 2 3 m" gives used 5 against a length of 7 and
        // is dropped. On fewer than three numbers used is not looked at.
        if (sscanf(line.c_str(), "%lf %lf %lf%n", &x, &y, &z, &used) == 3 && used == (int)line.size()) {
            lines += line + "\n";
        }
        // The npos case needs its own branch: npos + 1 wraps round to 0 and the loop would start
        // again from the beginning without end.
        at = (end == std::string::npos ? text.size() : end + 1);
    }
    return lines;
}

// Keeps one dialog for a whole test, opened through Open and driven by text commands that the
// canvas resolves. The dialog is a member and not owned by the canvas, so it can be opened again
// after it closes, and its result can still be read then.
class GroundObjectDialogTest : public ::testing::Test {
protected:
    // The default field is set here because Open hands cfg to Initialize, which selects that
    // field. A test that wants another one changes cfg before it calls Open.
    GroundObjectDialogTest() : catalogue({{"DEPOT", {"RAMP"}, depotItems}}) { cfg.defField.Set("DEPOT"); }
    ~GroundObjectDialogTest() override
    {
        // Tests that end with the dialog closed leave nothing attached. The others still have it
        // on the canvas, and it is taken off here while both objects are alive.
        if (canvas.GetModalDialog() != nullptr) {
            canvas.DetachModalDialog();
        }
    }
    void Open(KXBOOL groundToAir)
    {
        // The recorder must exist before Make and Initialize run, since the position lines are
        // printed while the list is filled. Take gathers them after the last step, and
        // PositionLines drops the rest.
        KxRecordingOutput positions;  // one line per listed object
        dlg.Make(&catalogue.World(), groundToAir);
        dlg.Initialize(cfg);
        // Commands name the dialog as $activeModalDialog, so none of them would find it before it
        // is attached.
        canvas.AttachModalDialog(&dlg);
        shown = PositionLines(positions.Take());
    }
    // A failed ASSERT leaves only this helper, not the test that called it; the test goes on with
    // its next line, and the message names the command that was refused.
    void Command(const std::string &cmd) { ASSERT_EQ(KXOK, canvas.ProcessCommand(KxString(cmd.c_str()))) << cmd; }
    std::string Note(void) const { return dlg.noGndObjLabel->GetText().Txt(); }

    ChooserCatalogue catalogue;
    WzFlightConfig cfg;
    WzGuiCanvas canvas;
    WzCreateNewSimulationInGroundObjectDialogClass dlg;
    std::string shown;
};

// The flags are decimal in the field text: 384 is 128 + 256. The driving form lists indices 0, 2
// and 5, which have 128. The ground-to-air form lists only 2 and 5, which have both bits; index 3
// has 256 alone and appears in neither list. The row text carries the index, which tells apart
// placements of the same name.
TEST_F(GroundObjectDialogTest, TheFormChoosesWhichPlacementsAreListed)
{
    const struct {
        KXBOOL groundToAir;
        Names entries;
        std::vector<int> indices;
        std::string positions;
        int pages;
    } cases[] = {
        {KXFALSE,
         {"TEST_TANK(0)", "TEST_TANK(2)", "FUEL_TRUCK(5)"},
         {0, 2, 5},
         "100.000000   0.000000 200.000000\n-300.000000   0.000000 400.000000\n700.000000   0.000000 -500.000000\n",
         1},
        {KXTRUE, {"TEST_TANK(2)", "FUEL_TRUCK(5)"}, {2, 5}, "-300.000000   0.000000 400.000000\n700.000000   0.000000 -500.000000\n", 2},
    };
    for (const auto &c : cases) {
        Open(c.groundToAir);
        EXPECT_EQ(c.entries, Entries(*dlg.gndObjList)) << c.groundToAir;
        EXPECT_EQ(c.indices, Attributes(*dlg.gndObjList)) << c.groundToAir;
        EXPECT_EQ(c.positions, shown) << c.groundToAir;
        // Nothing is chosen in advance, and this is why both closing buttons start disabled even
        // though the list has rows.
        EXPECT_EQ(-1, dlg.gndObjList->GetSelection());
        EXPECT_EQ("DEPOT", Selected(*dlg.fieldList));
        EXPECT_EQ("", Note());
        EXPECT_EQ(KXFALSE, dlg.okBtn->GetEnabled());
        EXPECT_EQ(KXFALSE, dlg.flyNowBtn->GetEnabled());
        EXPECT_EQ(c.pages, dlg.tab->GetNumTab());
        // The attacker controls exist only in the two-page form. In the other the pointer is null
        // and must not be followed.
        EXPECT_EQ(c.groundToAir == KXTRUE, dlg.numAttackerBox != nullptr);
        // The next round opens the same dialog object again, so it has to leave the canvas first.
        canvas.DetachModalDialog();
    }
}

TEST_F(GroundObjectDialogTest, TheChosenObjectsIndexIsHandedOverWithItsCross)
{
    Open(KXFALSE);
    KxVec3 cross(1.0, 2.0, 3.0);
    EXPECT_EQ(KXFALSE, dlg.NeedToDrawGndObjCursor(cross));
    EXPECT_EQ(3.0, cross.z);           // untouched
    // The handler is called directly, past the disabled state of the button, to show that it
    // checks the selection itself.
    dlg.OnButtonClick(dlg.flyNowBtn);  // nothing chosen yet: the dialog stays
    EXPECT_EQ(&dlg, canvas.GetModalDialog());

    Command("SELECT $activeModalDialog gndObjList FUEL_TRUCK(5)");
    EXPECT_EQ(KXTRUE, dlg.okBtn->GetEnabled());
    EXPECT_EQ(KXTRUE, dlg.flyNowBtn->GetEnabled());
    ASSERT_EQ(KXTRUE, dlg.NeedToDrawGndObjCursor(cross));
    EXPECT_NEAR(700.0, cross.x, 1e-9);
    EXPECT_NEAR(0.0, cross.y, 1e-9);
    EXPECT_NEAR(-500.0, cross.z, 1e-9);
    Command("CLICK $activeModalDialog flynow");
    EXPECT_EQ(nullptr, canvas.GetModalDialog());
    EXPECT_EQ(1, dlg.GetResult());
    WzNewDriveDialogInfo info;
    // A value that is neither the row (2) nor the index (5), so that the check below proves
    // Retrieve wrote the field.
    info.gndObjIndex = 9;
    dlg.Retrieve(info);
    EXPECT_EQ("DEPOT", std::string(info.fieldName.Txt()));
    EXPECT_EQ(5, info.gndObjIndex);
    EXPECT_EQ(1, info.flyNow);
}

TEST_F(GroundObjectDialogTest, AFieldChangeTakesTheCrossAwayAndTurnsOkOff)
{
    {
        KxRecordingOutput quiet;
        Open(KXFALSE);
        Command("SELECT $activeModalDialog gndObjList TEST_TANK(2)");
        // The row chosen in DEPOT must not live on as a choice in the new field, which has no
        // placement to list. Otherwise the cross would still be drawn at the old position.
        Command("SELECT $activeModalDialog fieldList EAST_AIRBASE");
    }
    KxVec3 cross;
    EXPECT_EQ(KXFALSE, dlg.NeedToDrawGndObjCursor(cross));
    EXPECT_EQ(0, dlg.gndObjList->GetNumChoice());
    EXPECT_EQ("No usable ground object is in this map.", Note());
    EXPECT_EQ(KXFALSE, dlg.okBtn->GetEnabled());
    EXPECT_EQ(KXFALSE, dlg.flyNowBtn->GetEnabled());
    dlg.OnButtonClick(dlg.okBtn);
    EXPECT_EQ(&dlg, canvas.GetModalDialog());

    KxRecordingOutput quiet;
    Command("SELECT $activeModalDialog fieldList DEPOT");  // back: listed again, nothing chosen
    EXPECT_EQ(3, dlg.gndObjList->GetNumChoice());
    EXPECT_EQ("", Note());
    EXPECT_EQ(KXFALSE, dlg.okBtn->GetEnabled());
}

TEST_F(GroundObjectDialogTest, ADefaultFieldThatIsNotListedSelectsNothing)
{
    // Set before Open, because the default field is read in Initialize. With no field selected the
    // object list stays empty and shows the same note as a field without usable objects.
    cfg.defField.Set("NO_SUCH_FIELD");
    Open(KXFALSE);
    EXPECT_EQ(-1, dlg.fieldList->GetSelection());
    EXPECT_EQ(0, dlg.gndObjList->GetNumChoice());
    EXPECT_EQ("No usable ground object is in this map.", Note());
    EXPECT_EQ(KXFALSE, dlg.okBtn->GetEnabled());
    EXPECT_EQ("", shown);
}

TEST_F(GroundObjectDialogTest, TheEnemyPageIsReadBackOverTheRecordsDefaults)
{
    Open(KXTRUE);
    WzGroundToAirDefenseMissionInfo preset;
    preset.attackerInfo.allowStealth = KXTRUE;
    preset.attackerInfo.allowAGM = KXTRUE;
    preset.attackerInfo.maxNumAttacker = 5;
    preset.attackerInfo.jet = KXFALSE;
    preset.attackerInfo.ww2 = KXTRUE;
    {
        KxRecordingOutput quiet;
        // The second Initialize works on the dialog that is already open and puts the preset on
        // the Enemy page. The flags not named in the preset, bomb and heavy bomber, show up
        // unchecked.
        dlg.Initialize(cfg, preset);
    }
    EXPECT_EQ((std::vector<KXBOOL>{KXTRUE, KXFALSE, KXTRUE, KXFALSE, KXFALSE, KXTRUE}),
              (std::vector<KXBOOL>{dlg.stealthBtn->GetCheck(), dlg.bombBtn->GetCheck(), dlg.agmBtn->GetCheck(), dlg.heavyBomberBtn->GetCheck(),
                                   dlg.jetBtn->GetCheck(), dlg.ww2Btn->GetCheck()}));
    EXPECT_EQ(5, dlg.numAttackerBox->GetNumber());
    // Commands find a button by its ident, so two buttons sharing one could not be told apart.
    EXPECT_NE(dlg.bombBtn->GetIdent(), dlg.agmBtn->GetIdent());

    // Each click flips the button: bomb goes from off to on, stealth from on to off. The result
    // below then differs from the preset in one flag each way.
    dlg.ClickEquivalent(dlg.bombBtn);
    dlg.ClickEquivalent(dlg.stealthBtn);
    Command("SELECT $activeModalDialog gndObjList TEST_TANK(2)");
    Command("CLICK $activeModalDialog flynow");
    EXPECT_EQ(1, dlg.GetResult());

    WzGroundToAirDefenseMissionInfo info;
    // The record is filled with stale values first. Retrieve must replace the field name and the
    // index, and must reset what the page has no control for.
    info.fieldName.Set("ELSEWHERE");
    info.gobId = 9;
    info.attackerInfo.allowAirCover = KXTRUE;  // not on the page: back to its default
    dlg.Retrieve(info);
    const WzMissionEnemyGroundAttackerInfo &a = info.attackerInfo;
    EXPECT_EQ("DEPOT", std::string(info.fieldName.Txt()));
    EXPECT_EQ(2, info.gobId);
    EXPECT_EQ((std::vector<KXBOOL>{KXFALSE, KXFALSE, KXTRUE, KXTRUE, KXFALSE, KXFALSE, KXTRUE}),
              (std::vector<KXBOOL>{a.allowAirCover, a.allowStealth, a.allowBomb, a.allowAGM, a.allowHeavyBomber, a.jet, a.ww2}));
    EXPECT_EQ(5, a.maxNumAttacker);
}

TEST_F(GroundObjectDialogTest, EscAndCancelCloseWithZero)
{
    for (const bool esc : {true, false}) {
        Open(KXFALSE);
        // With an object chosen the dialog could be accepted, so the result 0 comes from the way
        // of closing and not from an empty selection.
        Command("SELECT $activeModalDialog gndObjList TEST_TANK(0)");
        if (esc) {
            canvas.KeyIn(WZKEY_ESC, KXFALSE, KXFALSE, KXFALSE);
        } else {
            Command("CLICK $activeModalDialog cancel");
        }
        EXPECT_EQ(nullptr, canvas.GetModalDialog()) << esc;
        EXPECT_EQ(0, dlg.GetResult()) << esc;
    }
}

}  // namespace
