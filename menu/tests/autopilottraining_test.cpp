// The autopilot-training commands: the training and experiment flights they set up, and the
// sample file that the end of a training flight writes in the user directory.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "ai/wzautotestpilot.h"
#include "app/shared/wzfilename.h"
#include "app/wzflightconfig.h"
#include "dialogs/wzguinewflightdialogclass.h"
#include "gui/wzguifiledialog.h"
#include "menu/tests/menuscreen_support.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzflightextensions.h"
#include "sim/wzsimulation.h"
#include "sim/wzworld.h"
#include "vehicle/wzsampledataset.h"
#include "world/wzairplane.h"

namespace {

// Runs the training commands of the canvas through their new-flight dialogs and checks the world,
// the run loop's counters and the sample file. The fixture saves a configuration that names the
// airplane and the field, so a command needs no more than OK to set up its flight. The canvas and
// the tests work on the same world, so what a command does shows up in world at once. Samples go
// from the player's pilot to the canvas's set and from there to a file named after the airplane,
// whose path sampleFile holds.
class AutoPilotTraining : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The members are already constructed when SetUp runs, so this configuration reaches only
        // code that reads the file from here on.
        WzFlightConfig cfg;
        cfg.defAirplane.Set("TEST_PROP");
        cfg.defField.Set("TEST_FIELD");
        ASSERT_EQ(KXOK, cfg.Save(WzGetConfigFile()));
        // A file left by an aborted run would make the check that no flight writes nothing fail.
        // The result is ignored because the file is normally absent.
        remove(sampleFile.c_str());
    }
    void TearDown() override
    {
        remove(WzTestUserFile(WzGetConfigFile).c_str());
        remove(sampleFile.c_str());
    }

    // The command chosen and its new-flight dialog closed with OK; KXERR when no dialog came.
    KXRESULT RunCommandWithOk(void (WzGuiMainCanvas::*command)(WzGuiPopUpMenuItem *))
    {
        (screen.canvas.*command)(nullptr);
        // The cast gives null both when no dialog is open and when another kind is, such as the
        // discard question, so either case ends in KXERR. The same result comes back if the dialog
        // offers wingmen, day or night, formations or Fly Now, none of which belongs to these
        // commands.
        auto *const dialog = dynamic_cast<WzGuiNewFlightDialogClass *>(screen.canvas.GetActiveModalDialog());
        if (dialog == nullptr || dialog->option.canAddWingman != 0 || dialog->option.canSelectDayOrNight != 0 || dialog->option.canSelectFormation != 0 ||
            dialog->option.canFlyNow != 0) {
            return KXERR;
        }
        KxRecordingOutput quiet;
        // The result is kept while the canvas has its turn, so a failed click is still reported
        // after Interval.
        const KXRESULT res = screen.Command("CLICK $activeModalDialog ok");
        screen.canvas.Interval();
        return res;
    }

    // Null stands for no player airplane as well as for an airplane without an autopilot. Tests
    // assert on it before they use the airplane itself.
    const WzAutopilot *PlayersPilot(void)
    {
        const WzAirplane *const air = world.GetPlayerAirplane();
        return air != nullptr ? air->GetAutopilot() : nullptr;
    }

    // The order of these members matters: world refers into fixture and screen is given the same
    // world, so fixture must be constructed first and destroyed last.
    SimulationFixture fixture;
    WzWorld &world = fixture.World();
    WzTestMenuScreen screen{&fixture.World()};
    const std::string sampleFile = WzTestUtf8(WzGuiMainCanvas::AutoPilotTrainingSampleFile("TEST_PROP"));
};

TEST(WzAutoPilotTrainingFile, TheNameKeepsTheIdentifiersSafeCharactersBeforeItsExtension)
{
    // The last dot and what follows are dropped as an extension, and other dots and slashes become
    // underscores: A.B.C loses .C and turns into A_B. A last dot with a slash after it starts no
    // extension, so in ../../etc/passwd nothing is dropped and the six leading characters give six
    // underscores.
    const struct {
        const char *identifier;
        const char *name;
    } cases[] = {
        {"F-16C_FIGHTINGFALCON", "F-16C_FIGHTINGFALCON"}, {"A4.dat", "A4"}, {"A.B.C", "A_B"}, {"../../etc/passwd", "______etc_passwd"},
        {"sub/dir.x/../jet", "sub_dir_x____jet"},         {"", ""},
    };
    // This test has no fixture, so it makes this call itself before it asks for the user
    // directory.
    WzTestUserDir();
    const std::string dir = WzTestUtf8(WzGetUserKarvelonDir());
    for (const auto &c : cases) {
        EXPECT_EQ(dir + "/" + c.name + ".krv_autolearning_sample", WzTestUtf8(WzGuiMainCanvas::AutoPilotTrainingSampleFile(c.identifier))) << c.identifier;
    }
}

TEST_F(AutoPilotTraining, TrainingFlightTakesOffUnderTheTrainingPilot)
{
    // OK both sets up the flight and starts it: one take-off is counted, in the regular flying
    // mode.
    ASSERT_EQ(KXOK, RunCommandWithOk(&WzGuiMainCanvas::Learning_TrainAutoPilot));
    ASSERT_NE(nullptr, PlayersPilot());
    EXPECT_EQ(WzAutopilot::TYPE_SPEEDCONTROLLERTRAINING, PlayersPilot()->Type());
    EXPECT_STREQ("TEST_PROP", world.GetPlayerAirplane()->GetIdentifier());
    EXPECT_EQ(1, screen.runLoop.takeOffs);
    EXPECT_EQ(WzRunLoopControl::KXRUNMODE_FLY_REGULAR, screen.runLoop.takeOffRunMode);
    // Both commands give the player the same type of pilot; this extension is what tells them
    // apart, being absent here and present in the experiment.
    EXPECT_EQ(nullptr, world.GetSimulation()->GetExtensions().FindExtension(KxString("AUTOPILOTTRAINING")));
}

TEST_F(AutoPilotTraining, ExperimentStaysPreparedWithTheTrainingMode)
{
    ASSERT_EQ(KXOK, RunCommandWithOk(&WzGuiMainCanvas::Learning_SetUpExperiment));
    ASSERT_NE(nullptr, PlayersPilot());
    EXPECT_EQ(WzAutopilot::TYPE_SPEEDCONTROLLERTRAINING, PlayersPilot()->Type()) << "the speed-holding pilot would end the mode at once";
    EXPECT_NE(nullptr, world.GetSimulation()->GetExtensions().FindExtension(KxString("AUTOPILOTTRAINING")));
    // The experiment stops after the set-up, so the run loop must not have been asked to take off.
    EXPECT_EQ(0, screen.runLoop.takeOffs);
}

TEST_F(AutoPilotTraining, NoToTheDiscardQuestionKeepsTheLoadedFlight)
{
    {
        KxRecordingOutput quiet;
        ASSERT_EQ(KXOK, world.PrepareSimulation());
        // The loaded airplane differs from the configured TEST_PROP, so its identifier shows
        // afterwards whether the flight was replaced.
        ASSERT_NE(nullptr, world.AddAirplane("TEST_JET", KXTRUE, 0));
    }
    screen.canvas.Learning_TrainAutoPilot(nullptr);
    ASSERT_EQ(KXOK, screen.Command("CLICK confirmDeleteDlg cancel"));
    // The canvas gets a turn after the refusal, so a new-flight dialog that opened late would be
    // caught as well.
    screen.canvas.Interval();
    EXPECT_EQ(nullptr, screen.canvas.GetActiveModalDialog());
    ASSERT_NE(nullptr, world.GetPlayerAirplane());
    EXPECT_STREQ("TEST_JET", world.GetPlayerAirplane()->GetIdentifier());
    EXPECT_EQ(0, screen.runLoop.takeOffs);
}

// The pilot's samples move to the canvas's set and its file; a flight without the training
// pilot writes nothing.
TEST_F(AutoPilotTraining, TheEndOfATrainingFlightWritesTheTypesSampleFile)
{
    // Called with no player airplane at all, which the function must take without writing a file.
    screen.canvas.OnTerminateAutoPilotTraining();
    EXPECT_FALSE(KxTestExists(sampleFile)) << "no flight";
    ASSERT_EQ(KXOK, RunCommandWithOk(&WzGuiMainCanvas::Learning_TrainAutoPilot));
    auto *const pilot = dynamic_cast<WzAutoTestPilot *>(world.GetPlayerAirplane()->GetAutopilot());
    ASSERT_NE(nullptr, pilot);
    pilot->ChangeState(*world.GetPlayerAirplane());  // training begun: the pilot takes the type's identifier
    // One sample is recorded by hand, so the counts can be followed: one in the pilot before the
    // end, then one in the file, one in the canvas's set and none in the pilot.
    pilot->RecordSpeedControllerSample(*world.GetPlayerAirplane());
    ASSERT_EQ(1, pilot->GetNumSample());

    // Output gathered so far is taken away first, because the next comparison is with the whole
    // text.
    screen.output.Take();
    screen.canvas.OnTerminateAutoPilotTraining();
    EXPECT_EQ("Saved: " + sampleFile + "\n", screen.output.Take());
    ASSERT_TRUE(KxTestExists(sampleFile));
    WzMachineLearning::SampleDataSet saved;
    ASSERT_EQ(KXOK, saved.LoadFile(WzGuiMainCanvas::AutoPilotTrainingSampleFile("TEST_PROP").Txt()));
    EXPECT_EQ("TEST_PROP", std::string(saved.identifier.Txt()));
    EXPECT_EQ(1, (int)saved.samples.GetN());
    EXPECT_EQ(1, (int)screen.canvas.GetAutoPilotTrainingSample().samples.GetN());
    EXPECT_EQ(0, pilot->GetNumSample()) << "moved, not copied";
}

// The file dialog offers the user directory's sample files; only a file read whole replaces
// the set.
TEST_F(AutoPilotTraining, OpeningASampleFileReplacesTheSetOnlyWhenItReads)
{
    // The elapsed time of 42 and the two samples mark this set, so the checks below can tell it
    // from an empty one.
    WzMachineLearning::SampleDataSet written;
    written.identifier.Set("TEST_PROP");
    written.elapsed = 42;
    ASSERT_EQ(KXOK, written.samples.Alloc(2, KXFALSE));
    ASSERT_EQ(KXOK, written.SaveFile(WzGuiMainCanvas::AutoPilotTrainingSampleFile("TEST_PROP").Txt()));
    const std::string missing = WzTestUtf8(WzGuiMainCanvas::AutoPilotTrainingSampleFile("NO_SUCH_TYPE"));
    // The order of the rows matters: the first loads the set, and the other two expect 42 because
    // they must leave that loaded set alone.
    const struct {
        const char *what;
        std::string path;  // empty: the dialog cancelled
        int elapsed;       // of the set afterwards
    } cases[] = {
        {"the sample file", sampleFile, 42},
        {"cancelled", "", 42},
        {"a missing file", missing, 42},
    };
    for (const auto &c : cases) {
        screen.canvas.Learning_OpenTrainingData(nullptr);
        auto *const dialog = dynamic_cast<WzGuiFileDialog *>(screen.canvas.GetActiveModalDialog());
        ASSERT_NE(nullptr, dialog) << c.what;
        EXPECT_EQ(WzGuiFileDialog::MODE_OPEN, dialog->mode);
        ASSERT_EQ(1, (int)dialog->fileExtensionArray.GetN());
        EXPECT_EQ(".krv_autolearning_sample", WzTestUtf8(dialog->fileExtensionArray[0]));
        EXPECT_EQ(WzTestUtf8(WzGetUserKarvelonDir()) + "/*.krv_autolearning_sample", WzTestUtf8(dialog->defaultFileName));
        if (c.path.empty()) {
            dialog->CloseModalDialog(0);
        } else {
            KxWString wide;
            wide.SetUTF8String(c.path.c_str());
            // The dialog's outcome is filled in by hand as if one file had been picked. The array
            // is emptied first so that it holds this path alone, and closing with 1 accepts where
            // 0 above cancels.
            dialog->selectResult = KXOK;
            dialog->selectedFileArray.CleanUp();
            dialog->selectedFileArray.AppendItem(wide);
            dialog->CloseModalDialog(1);
        }
        screen.canvas.Interval();
        const WzMachineLearning::SampleDataSet &set = screen.canvas.GetAutoPilotTrainingSample();
        EXPECT_EQ(c.elapsed, set.elapsed) << c.what;
        EXPECT_EQ(2, (int)set.samples.GetN()) << c.what;
        EXPECT_EQ("TEST_PROP", std::string(set.identifier.Txt())) << c.what;
    }
    // The path in brackets may stand anywhere in the output; the rest of the text is left open.
    EXPECT_NE(std::string::npos, screen.output.Text().find("[" + sampleFile + "]\n")) << screen.output.Text();
}

}  // namespace
