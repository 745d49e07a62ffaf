// The joystick calibration dialogs on a pipe-fed joystick: the whole calibration of six
// centred axes, leaving midway, erasing the file, and the dialog's picture.
#include "platform/tests/x11_support.h"

#include <string>

#include "base/tests/kxrecordingoutput.h"
#include "gui/tests/gui_support.h"
#include "gui/wzguimessagebox.h"
#include "menu/wzcalibrationdialog.h"
#include "menu/wzguicalibratejoystickaxisdialog.h"
#include "os/tests/ostest_support.h"
#include "platform/kxjoyreader.h"
#include "platform/tests/joystick_support.h"
#include "platform/wzjoystick.h"
#include "platform/wzkeycode.h"
#include "platform/wzwindow.h"
#include "render/kxglslsharedrenderer.h"
#include "render/tests/render_support.h"

namespace {

// Runs the calibration dialogs on a joystick whose axes and buttons the tests move through a pipe,
// and checks the values in the reader, the saved file and the drawn picture. The dialog is handed
// the shared reader array, and the tests look in that same array for the results. A calibration
// step goes in a fixed order: move the device, run a frame so that the dialog takes in the
// position, press Next, then run another frame. HOME points to a directory of the test's own,
// where the calibration file is expected.
const char *const calibrationTitle = "Joystick calibration dialog test";
const int calibrationWidth = 800, calibrationHeight = 640;
// A position in the stickType list, not a number of axes, though this choice does calibrate six of
// them.
const int allSlidersWithCenter = 6;

// The dialog as the menu command makes it, on one pipe-fed joystick with six axes and eight
// buttons, with a HOME of its own.
class CalibrationDialogX11Test : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenTestWindowWithSharedRenderers(calibrationTitle); }
    static void TearDownTestSuite() { CloseTestWindowWithSharedRenderers(); }
    void SetUp() override
    {
        ASSERT_NE(nullptr, KxGLSLSharedPlain2DRenderer());
        UseWindowPixelDrawing();
        // The device gets its axes and buttons before the readers are asked for below, and the
        // dialog gets its joystick before MakeDialog builds it.
        device().InitialAxes(6);
        device().InitialButtons(8);
        {
            KxRecordingOutput quiet;
            // The tests use element 0 of the reader array without checking, so exactly one reader
            // must have been found.
            ASSERT_EQ(WzGetNumKxJoyReader(), 1);
        }
        dlg.SetJoystick(WzGetNumKxJoyReader(), WzGetKxJoyReaderArray());
        dlg.MakeDialog();
    }
    void TearDown() override { UseGuiScheme(0); }

    WzTestJoystickPipe &device(void) { return joystick.Device(0); }
    std::string CalibFile(void) const { return home.Join(".kxjoycalib"); }
    // Null when no dialog is open or when the open one is of another kind. Tests call it afresh
    // after a frame, since the dialog may have closed in between.
    WzGuiCalibrateJoystickAxisDialog *AxisDialog(void) const { return dynamic_cast<WzGuiCalibrateJoystickAxisDialog *>(dlg.GetModalDialog()); }

    // One frame of the menu on the innermost dialog: its interval, then the drawing.
    void Frame(void)
    {
        // The interval goes to the innermost dialog alone, while drawing always starts from the
        // calibration dialog.
        WzGuiDialog *active = (dlg.GetModalDialog() != nullptr ? dlg.GetModalDialog() : &dlg);
        active->Interval();
        ClearDrawing(0, 0, 0, 1);
        dlg.Show(nullptr);
    }

    // Members are constructed in this order, so HOME is already redirected when the joystick and
    // the dialog come into being, and the dialog is destroyed before what it was given.
    KxTestDir home;
    KxTestEnv homeEnv{"HOME", home.Path().c_str()};
    WzTestJoystickSet joystick{1};
    WzCalibrationDialog dlg;
};

TEST_F(CalibrationDialogX11Test, AllSlidersWithCenterTakeEighteenStepsAndSave)
{
    ASSERT_TRUE(dlg.VirtualSelect(KxString("stickType"), allSlidersWithCenter));
    ASSERT_TRUE(dlg.VirtualClick(KxString("calibrate")));
    int steps = 0;
    // The limit of 30 ends the loop if the dialog never closes; the expected count is six axes
    // times three phases, 18.
    for (; AxisDialog() != nullptr && steps < 30; ++steps) {
        WzGuiCalibrateJoystickAxisDialog *axis = AxisDialog();
        // Axis and phase follow from the step number: step 7 must be axis 2, as 7 / 3 is 2, in
        // phase 2, as 7 % 3 + 1 is 2.
        const int a = axis->GetCurrentAxis(), phase = axis->GetCurrentPhase();
        EXPECT_EQ(a, steps / 3) << "step " << steps;
        EXPECT_EQ(phase, steps % 3 + 1) << "step " << steps;
        // Centre at 100 + axis, the range from -20000 to 30000.
        device().Axis(a, phase == 2 ? -20000 : 100 + a);
        Frame();
        // A frame sees just the position of that moment, so the range phase needs one frame at the
        // lower end and another at the upper end. With both moves before a single frame, the lower
        // end could be missed.
        if (phase == 2) {
            device().Axis(a, 30000);
            Frame();
        }
        // Button and key take turns. With three phases to an axis, each phase is finished both
        // ways: phase 1 by the button in step 0 and by Space in step 3.
        if (steps % 2 == 0) {
            ASSERT_TRUE(axis->VirtualClick(KxString("next")));
        } else {
            ASSERT_TRUE(axis->KeyIn(WZKEY_SPACE, KXFALSE, KXFALSE, KXFALSE)) << "Space presses Next";
        }
        Frame();
    }
    EXPECT_EQ(steps, 18);
    const KxJoyReader &reader = WzGetKxJoyReaderArray()[0];
    for (int a = 0; a < 6; ++a) {
        EXPECT_EQ(reader.axis[a].calibCenter, 100 + a) << a;
        EXPECT_EQ(reader.axis[a].calibMin, -20000) << a;
        EXPECT_EQ(reader.axis[a].calibMax, 30000) << a;
    }
    const std::string file = KxTestReadFile(CalibFile());
    // Position 0 means that the file begins with this text, so nothing may come before the first
    // joystick. The check after it has ENDJOY directly behind axis 5, so no further axis is
    // written.
    EXPECT_EQ(file.find("BGNJOY 0\nAXSINF 0 100 -20000 30000\n"), 0u) << file;
    EXPECT_NE(file.find("AXSINF 5 105 -20000 30000\nENDJOY\n"), std::string::npos) << file;
    EXPECT_EQ(dlg.IsFinished(), KXFALSE) << "the calibration dialog stays";
}

TEST_F(CalibrationDialogX11Test, ExitMidwayWritesNothing)
{
    ASSERT_TRUE(dlg.VirtualClick(KxString("calibrate")));  // "Only One Stick/Yoke": the stick pair first
    ASSERT_NE(AxisDialog(), nullptr);
    // The first three clicks finish the stick pair and the fourth falls within the next axis, so
    // Exit comes when some steps are already complete and still nothing may be saved.
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(AxisDialog()->VirtualClick(KxString("next")));
        Frame();
    }
    EXPECT_EQ(AxisDialog()->GetCurrentAxis(), 2) << "the pair took three steps";
    ASSERT_TRUE(AxisDialog()->VirtualClick(KxString("exit")));
    Frame();
    EXPECT_EQ(AxisDialog(), nullptr);
    EXPECT_FALSE(KxTestExists(CalibFile()));
}

TEST_F(CalibrationDialogX11Test, EraseLeavesAnEmptyFileAndTheReadersAsTheyWere)
{
    // The file's centre of 5 differs from the 77 put into the reader below, so a reader that was
    // reloaded or reset by the erasing would show.
    KxTestWriteFile(CalibFile(), "BGNJOY 0\nAXSINF 0 5 -6 7\nENDJOY\n");
    KxJoyReader &reader = WzGetKxJoyReaderArray()[0];
    reader.axis[0].calibCenter = 77;
    ASSERT_TRUE(dlg.VirtualClick(KxString("erase")));
    // Existence is checked apart from the contents, so a deleted file cannot pass for an emptied
    // one.
    EXPECT_TRUE(KxTestExists(CalibFile()));
    EXPECT_EQ(KxTestReadFile(CalibFile()), "");
    EXPECT_EQ(reader.axis[0].calibCenter, 77);
    EXPECT_TRUE(dlg.KeyIn(WZKEY_ESC, KXFALSE, KXFALSE, KXFALSE)) << "Esc is Exit";
    EXPECT_EQ(dlg.IsFinished(), KXTRUE);
}

// Calibrate Axes with nothing to calibrate says why in a box over the dialog, the text above
// its OK button; OK closes it.
TEST_F(CalibrationDialogX11Test, CalibrateWithoutAJoystickSaysWhy)
{
    KxJoyReader noAxis;
    for (int i = 0; i < KxJoyReader::numAxis; ++i) {
        noAxis.axis[i].exist = 0;
    }
    // The first row passes a real reader array with a count of 0, so the count must decide. The
    // second has one joystick, whose only valid choice is 0, and chooses 1.
    const struct {
        const char *name;
        int nJoystick;
        KxJoyReader *readers;  // null: the fixture's pipe-fed joystick
        int choice;
        const char *message;
    } cases[] = {
        {"no joystick at all", 0, nullptr, 0, "No joystick was found."},
        {"a choice without a joystick", 1, nullptr, 1, "The chosen joystick was not found."},
        {"a joystick without axes", 1, &noAxis, 0, "The chosen joystick has no axis to calibrate."},
    };
    for (const auto &c : cases) {
        // Each row builds a dialog of its own, because the joystick has to be set before
        // MakeDialog.
        WzCalibrationDialog dialog;
        dialog.SetJoystick(c.nJoystick, c.readers != nullptr ? c.readers : WzGetKxJoyReaderArray());
        dialog.MakeDialog();
        ASSERT_TRUE(dialog.VirtualSelect(KxString("joystick"), c.choice)) << c.name;
        ASSERT_TRUE(dialog.VirtualClick(KxString("calibrate"))) << c.name;
        auto *const box = dynamic_cast<WzGuiMessageBoxDialog *>(dialog.GetModalDialog());
        ASSERT_NE(nullptr, box) << c.name << ": no message box";
        ASSERT_NE(nullptr, box->GetMessageItem()) << c.name;
        EXPECT_EQ(c.message, std::string(box->GetMessageItem()->GetText().Txt())) << c.name;
        ASSERT_NE(nullptr, box->GetOkButton()) << c.name;
        // Window y grows downwards, so the lower edge of the text must not lie beyond the upper
        // edge of the button.
        EXPECT_LE(box->GetMessageItem()->GetY0() + box->GetMessageItem()->GetHeight(), box->GetOkButton()->GetY0()) << c.name << ": OK above the text";
        ASSERT_TRUE(box->VirtualClick(KxString("ok"))) << c.name;
        // No interval runs between the click and this check: OK itself must take the box away.
        EXPECT_EQ(nullptr, dialog.GetModalDialog()) << c.name;
    }
}

// The hat switch's five steps each take the live raw value until Next (Enter here); keys
// typed ahead finish the following steps, and a step left alone ends at its time limit with
// the values captured so far kept. The steps draw over a screen cleared to grey.
TEST_F(CalibrationDialogX11Test, TheHatStepsCaptureTheRawValueUntilNextIsPressed)
{
    KxJoyReader &reader = WzGetKxJoyReaderArray()[0];
    KxJoyReaderHatSwitch &hat = reader.hatSwitch[0];
    ASSERT_EQ(1, hat.exist);
    // Keys left in the queue would end a step too early, so it is emptied first.
    while (WzInkey() != 0) {
    }
    // The hat is set in the reader directly, not through the device. Five Enters wait for five
    // steps, so the 60-second limit should not come into play.
    hat.value = 6;
    for (int i = 0; i < 5; ++i) {
        WzPushKey(WZKEY_ENTER);
    }
    dlg.InitialSetup();
    EXPECT_EQ(KXOK, dlg.CalibrateHatSwitch(reader, 60.0));
    for (const int captured : {hat.valueNeutral, hat.value0Deg, hat.value90Deg, hat.value180Deg, hat.value270Deg}) {
        EXPECT_EQ(6, captured);
    }
    EXPECT_EQ(0, WzInkey()) << "every Enter taken by its own step";

    // A value other than the earlier 6 shows which steps ran. Two Enters finish the neutral and
    // 0-degree steps; the 90-degree step captures 2, runs out of time and gives KXERR, and the
    // 180-degree value keeps its 6.
    hat.value = 2;
    WzPushKey(WZKEY_ENTER);
    WzPushKey(WZKEY_ENTER);
    EXPECT_EQ(KXERR, dlg.CalibrateHatSwitch(reader, 0.3));
    EXPECT_EQ(2, hat.valueNeutral);
    EXPECT_EQ(2, hat.value0Deg);
    EXPECT_EQ(2, hat.value90Deg) << "captured until its time limit";
    EXPECT_EQ(6, hat.value180Deg) << "never reached";

    dlg.ClearScreen();
    const KxBitmap cleared = ReadDrawnPixels(0, 0, 1, 1);
    // Alpha is set to 255 on both sides, so just the three colours are compared.
    EXPECT_TRUE(PixelNear(Rgba{cleared.GetRGBAPixelPointer(0, 0)[0], cleared.GetRGBAPixelPointer(0, 0)[1], cleared.GetRGBAPixelPointer(0, 0)[2], 255},
                          Rgba{179, 179, 179, 255}, 1));
}

TEST_F(CalibrationDialogX11Test, TheDialogMatchesItsReference)
{
    // One axis part of the way, two at opposite ends of the 16-bit range and one pressed button
    // give the picture different states to show. They are set before the frame that draws it.
    device().Axis(0, 16384);
    device().Axis(1, -32768);
    device().Axis(3, 32767);
    device().Button(2, 1);
    ASSERT_TRUE(dlg.VirtualSelect(KxString("stickType"), 1));  // stick, throttle
    Frame();
    EXPECT_TRUE(MatchesReferenceIn(ReadDrawnPixels(0, 0, calibrationWidth, calibrationHeight), KX_TEST_DATA_DIR, "calibrationdialog", 8));
}

}  // namespace
