/*
 * Shows the live state of a chosen joystick and leads the user through calibrating its axes and
 * hat switches. SetJoystick lends the dialog an array of readers, and MakeDialog builds the
 * controls that the other methods use. On a redraw, Show reads the chosen joystick once, then
 * feeds both the texts and the drawn axes from that reading. Axis calibration runs in a modal
 * dialog whose close callback saves the result, whereas hat calibration runs its own blocking
 * loop, one HatCaptureStep per position.
 */
#include "menu/wzcalibrationdialog.h"

#include <cmath>
#include <string>

#include "app/wzapplyoption.h"
#include "base/kxcolor.h"
#include "base/kxprintf.h"
#include "gui/wzguimessagebox.h"
#include "menu/wzguicalibratejoystickaxisdialog.h"
#include "platform/kxjoyreader.h"
#include "platform/wzkeycode.h"
#include "platform/wztimer.h"
#include "platform/wzwindow.h"
#include "render/kxgl.h"
#include "render/wz2ddrawing.h"

namespace {

const char *const joystickChoice[WzCalibrationDialog::numJoystickChoice] = {"Joystick 1", "Joystick 2", "Joystick 3", "Joystick 4", "Joystick 5", "Joystick 6"};

// The stick types and the kinds of axes 0 to 5 they give (0 stick pair, 1 lever, 2 centred).
struct StickType {
    const char *text;
    int kind[6];
};
// The row number is the selection in the stick type list, and row 0 is also the fallback in
// GetAxisType. Kinds go by axis index: "1:Stick 2:Rudder 3:Throttle" pairs axes 0 and 1, centres
// axis 2 and makes axis 3 a lever. Zeros must stand side by side, because drawing a pair uses up
// the following axis too.
const StickType stickType[WzCalibrationDialog::numStickType] = {
    {"Only One Stick/Yoke", {0, 0, 2, 2, 2, 2}},         {"1:Stick 2:Throttle", {0, 0, 1, 2, 2, 2}},          {"1:Stick 2:Rudder", {0, 0, 2, 2, 2, 2}},
    {"1:Stick 2:Throttle 3:Rudder", {0, 0, 1, 2, 2, 2}}, {"1:Stick 2:Rudder 3:Throttle", {0, 0, 2, 1, 2, 2}}, {"All Quadrant", {1, 1, 1, 1, 1, 1}},
    {"All Sliders with Center", {2, 2, 2, 2, 2, 2}},
};

// Indexed directly by GetDiscreteValue: 0 is neutral, then 45 degree steps clockwise, so 3 is
// 90deg. ShowHatSwitch relies on the same numbering.
const char *const hatDirectionText[9] = {
    "HAT(Interpreted):Neutral", "HAT(Interpreted):0deg",   "HAT(Interpreted):45deg",  "HAT(Interpreted):90deg",  "HAT(Interpreted):135deg",
    "HAT(Interpreted):180deg",  "HAT(Interpreted):225deg", "HAT(Interpreted):270deg", "HAT(Interpreted):315deg",
};

const KxColor &Grey25(void)
{
    static const KxColor grey(64, 64, 64);
    return grey;
}

// A stick pair: a black square with grey centre lines and a white cross at the pair's values.
void ShowStickPair(int x, int y, const double &a, const double &b)
{
    WzDrawRect(x, y, x + 299, y + 299, KxBlack(), KXTRUE);
    WzDrawLine(x + 150, y, x + 150, y + 299, Grey25());
    WzDrawLine(x, y + 150, x + 299, y + 150, Grey25());
    WzDrawRect(x, y, x + 299, y + 299, KxWhite(), KXFALSE);
    // Values of -1 to 1 span the square around its centre: a = 0.5 puts the cross 75 pixels right
    // of the middle, and b = -0.5 puts it 75 pixels above, since y grows downward.
    const int cx = x + 150 + (int)(150.0 * a), cy = y + 150 + (int)(150.0 * b);
    WzDrawLine(cx - 5, cy, cx + 5, cy, KxWhite());
    WzDrawLine(cx, cy - 5, cx, cy + 5, KxWhite());
}

// A lever or centred axis: a black bar, blue from its bottom up to the value.
void ShowBar(int x, int y, const double &v)
{
    WzDrawRect(x, y, x + 29, y + 299, KxBlack(), KXTRUE);
    // The blue part starts at the value and ends at the bottom, so smaller values give a taller
    // bar: v = 0 fills the lower half, v = -1 the whole bar.
    WzDrawRect(x, y + 150 + (int)(150.0 * v), x + 29, y + 299, KxBlue(), KXTRUE);
    WzDrawRect(x, y, x + 29, y + 299, KxWhite(), KXFALSE);
}

// A hat switch: a circle of 24 points and a diamond at its centre or 30 pixels out in the
// pushed direction, clockwise from straight up.
void ShowHatSwitch(int x, int y, int direction)
{
    const int cx = x + 30, cy = y + 30;
    for (int i = 0; i < 24; ++i) {
        const double a0 = 2.0 * M_PI * i / 24.0, a1 = 2.0 * M_PI * (i + 1) / 24.0;
        WzDrawLine(cx + (int)(30.0 * cos(a0)), cy + (int)(30.0 * sin(a0)), cx + (int)(30.0 * cos(a1)), cy + (int)(30.0 * sin(a1)), KxBlack());
    }
    int dx = cx, dy = cy;
    if (direction != 0) {
        // Direction 1 is straight up, hence the minus one, and sine goes to x with cosine
        // subtracted from y to turn clockwise on screen. Direction 3 gives a quarter turn: the
        // diamond sits 30 pixels right of the centre.
        const double a = (double)(direction - 1) * M_PI / 4.0;
        dx = cx + (int)(30.0 * sin(a));
        dy = cy - (int)(30.0 * cos(a));
    }
    WzDrawDiamond(dx, dy, 4, KxBlack(), KXTRUE);
}

}  // namespace

WzCalibrationDialog::~WzCalibrationDialog() = default;

// The array stays the caller's: the dialog keeps only the pointer, so the n readers must outlive
// its use here. Readers are written to as well, by Read and by calibration.
void WzCalibrationDialog::SetJoystick(int n, KxJoyReader *readers)
{
    nJoystick = n;
    this->readers = readers;
}

void WzCalibrationDialog::MakeDialog(void)
{
    Initialize();
    SetSize(800, 600);
    SetTopLeftCorner(0, 24);
    calibrateBtn = AddTextButton(MakeIdent("calibrate"), 0, WZGUIBUTTONTYPE_PUSH, WzWTextOf("joycalib_calib", L"Calibrate Axes").Txt(), KXTRUE);
    eraseBtn = AddTextButton(MakeIdent("erase"), 0, WZGUIBUTTONTYPE_PUSH, WzWTextOf("joycalib_caliberase", L"Erase All Calibration Data").Txt(), KXFALSE);
    exitBtn = AddTextButton(MakeIdent("exit"), WZKEY_ESC, WZGUIBUTTONTYPE_PUSH, WzWTextOf("joycalib_fileexit", L"Exit").Txt(), KXFALSE);
    // The list has its full set of names however many joysticks were found; ChosenReader turns a
    // choice beyond the count into null.
    joystickList = AddDropList(MakeIdent("joystick"), 0, "", numJoystickChoice, joystickChoice, 10, 20, 20, KXFALSE);
    const char *stickTypeText[numStickType];
    for (int i = 0; i < numStickType; ++i) {
        stickTypeText[i] = stickType[i].text;
    }
    stickTypeList = AddDropList(MakeIdent("stickType"), 0, "", numStickType, stickTypeText, 10, 30, 30, KXTRUE);
    // Start both lists on their first entry, so the first redraw already has a joystick and a
    // stick type to show.
    joystickList->Select(0);
    stickTypeList->Select(0);
    for (int i = 0; i < KxJoyReader::numAxis; ++i) {
        rawText[i] = AddStaticText(0, 0, "AX# Raw:", 16, 1, KXTRUE);
        calibratedText[i] = AddStaticText(0, 0, "AX# Calibrated:", 32, 1, KXFALSE);
    }
    buttonText = AddStaticText(0, 0, "Button:", 48, 1, KXTRUE);
    hatRawText = AddStaticText(0, 0, "HatSwitchRaw:", 16, 1, KXTRUE);
    hatText = AddStaticText(0, 0, "HatSwitchInterpreted:", 48, 1, KXFALSE);
    for (WzGuiStatic *s : {rawText[0], rawText[1], rawText[2], rawText[3], rawText[4], rawText[5], calibratedText[0], calibratedText[1], calibratedText[2],
                           calibratedText[3], calibratedText[4], calibratedText[5], buttonText, hatRawText, hatText}) {
        s->SetFill(KXFALSE);
        s->SetDrawFrame(KXFALSE);
    }
    SetTransparency(KXFALSE);
    Fit();
    finished = KXFALSE;
}

void WzCalibrationDialog::Interval(void)
{
    // The joystick is read only while drawing, so without this request the shown values would
    // stand still.
    SetNeedRedraw(KXTRUE);
}

KxJoyReader *WzCalibrationDialog::ChosenReader(void) const
{
    const int choice = (joystickList != nullptr ? joystickList->GetSelection() : -1);
    // Null covers no readers, no selection (-1) and a choice past the end: with two joysticks,
    // choices 0 and 1 give a reader and choice 2 gives null. Callers must test for it.
    return (readers != nullptr && 0 <= choice && choice < nJoystick) ? &readers[choice] : nullptr;
}

// The texts take the joystick's state before the dialog is drawn, the axes go over it.
void WzCalibrationDialog::Show(const WzGuiDialog *excluded) const
{
    // When this dialog is the excluded one, the reader stays null, so the joystick is neither read
    // nor drawn over the screen.
    KxJoyReader *reader = (this != excluded ? ChosenReader() : nullptr);
    if (reader != nullptr) {
        reader->Read();
        SetValueText(*reader);
    }
    WzGuiDialog::Show(excluded);
    if (reader != nullptr) {
        ShowJoystickAxes(*reader);
    }
}

void WzCalibrationDialog::GetAxisType(int kinds[6]) const
{
    int choice = (stickTypeList != nullptr ? stickTypeList->GetSelection() : 0);
    // A missing or out of range selection falls back to row 0, which keeps the table index valid.
    choice = (0 <= choice && choice < numStickType ? choice : 0);
    for (int i = 0; i < 6; ++i) {
        kinds[i] = stickType[choice].kind[i];
    }
}

void WzCalibrationDialog::SetValueText(const KxJoyReader &reader) const
{
    char text[256];
    for (int k = 0; k < KxJoyReader::numAxis; ++k) {
        if (reader.axis[k].exist != 0) {
            snprintf(text, sizeof(text), "AX%d Raw:%d", k + 1, reader.axis[k].value);
            rawText[k]->SetText(text);
            snprintf(text, sizeof(text), "AX%d Calibrated:%.3lf", k + 1, reader.axis[k].GetCalibratedValue());
            calibratedText[k]->SetText(text);
        } else {
            snprintf(text, sizeof(text), "AX%d Raw:---", k + 1);
            rawText[k]->SetText(text);
            snprintf(text, sizeof(text), "AX%d Calibrated:---", k + 1);
            calibratedText[k]->SetText(text);
        }
    }
    std::string buttons = "BUTTON:";
    // Counts down so that button 0 ends up rightmost, like the lowest digit of a number. With four
    // buttons, the last one absent and only button 0 pressed, the text would be "BUTTON:-001".
    for (int b = KxJoyReader::numButton - 1; b >= 0; --b) {
        buttons.push_back(reader.button[b].exist == 0 ? '-' : (reader.button[b].value != 0 ? '1' : '0'));
    }
    buttonText->SetText(buttons.c_str());
    // The texts cover the first hat switch only; ShowJoystickAxes draws the others as well.
    if (reader.hatSwitch[0].exist != 0) {
        snprintf(text, sizeof(text), "HAT:%d", reader.hatSwitch[0].value);
        hatRawText->SetText(text);
        hatText->SetText(hatDirectionText[reader.hatSwitch[0].GetDiscreteValue()]);
    } else {
        hatRawText->SetText("HAT:---");
        hatText->SetText("HAT(Interpreted):---");
    }
}

// From the left, 320 pixels above the window's bottom: each present axis by its kind (a
// stick pair takes the next axis with it), then the present hat switches one below another.
void WzCalibrationDialog::ShowJoystickAxes(const KxJoyReader &reader) const
{
    int kinds[6];
    GetAxisType(kinds);
    int w = 0, h = 0;
    WzGetWindowSize(w, h);
    // Bars and squares are 300 pixels high, which leaves 20 below them: in a window 600 high they
    // start at y = 280.
    const int y = h - 320;
    int x = 20;
    for (int i = 0; i < KxJoyReader::numAxis; ++i) {
        if (reader.axis[i].exist == 0) {
            continue;
        }
        if (kinds[i] == WzGuiCalibrateJoystickAxisDialog::STICK_PAIR) {
            const double b = (i + 1 < KxJoyReader::numAxis ? reader.axis[i + 1].GetCalibratedValue() : 0.0);
            ShowStickPair(x, y, reader.axis[i].GetCalibratedValue(), b);
            // Skips the partner axis on top of the loop's own step, so it isn't drawn again as a
            // bar. With "1:Stick 2:Throttle" and axes 0 to 2 present, the pair is at x = 20, the
            // lever at 330 and the hats at 370.
            ++i;
            x += 310;
        } else {
            ShowBar(x, y, reader.axis[i].GetCalibratedValue());
            x += 40;
        }
    }
    int hatY = y;
    for (int i = 0; i < KxJoyReader::numHatSwitch; ++i) {
        if (reader.hatSwitch[i].exist != 0) {
            ShowHatSwitch(x, hatY, reader.hatSwitch[i].GetDiscreteValue());
            hatY += 64;
        }
    }
}

void WzCalibrationDialog::OnButtonClick(WzGuiButton *btn)
{
    if (btn == nullptr) {
        return;
    }
    if (btn == calibrateBtn) {
        StartAxisDialog();
    } else if (btn == eraseBtn) {
        // Opening for writing empties the file, so closing it at once is the whole erasure. The
        // readers in memory keep their current calibration.
        FILE *fp = KxJoyReaderOpenJoystickCalibrationFile("w");
        if (fp == nullptr || fclose(fp) != 0) {
            KxErrOut("Cannot erase the joystick calibration file.\n");
        }
    } else if (btn == exitBtn) {
        finished = KXTRUE;
        CloseModalDialog(0);
    }
}

// The axis dialog for the chosen joystick from its first axis; a message box instead when
// no joystick was found, the choice has none, or its joystick has no axis.
void WzCalibrationDialog::StartAxisDialog(void)
{
    KxJoyReader *chosen = ChosenReader();
    int first = 0;
    // Stops at the first present axis: if axes 0 and 1 are absent and 2 is present, first is 2.
    // Reaching numAxis means there is none.
    while (chosen != nullptr && first < KxJoyReader::numAxis && chosen->axis[first].exist == 0) {
        ++first;
    }
    if (chosen == nullptr || first >= KxJoyReader::numAxis) {
        // The order of the tests matters: with no joystick at all, chosen is null too, and the
        // more general message must win.
        const wchar_t *const why = nJoystick < 1       ? L"No joystick was found."
                                   : chosen == nullptr ? L"The chosen joystick was not found."
                                                       : L"The chosen joystick has no axis to calibrate.";
        ShowNoAxisMessage(why);
        return;
    }
    int kinds[6];
    GetAxisType(kinds);
    WzGuiCalibrateJoystickAxisDialog *dialog = WzGuiDialog::CreateSelfDestructiveDialog<WzGuiCalibrateJoystickAxisDialog>();
    dialog->SetUp(chosen, kinds, first);
    dialog->Make(first);
    // Bound before the dialog is attached, so that its closing reaches the code that saves the
    // calibration.
    dialog->BindCloseModalCallBack(&WzCalibrationDialog::OnCalibrateAxisDialogClosed, this);
    AttachModalDialog(dialog);
}

void WzCalibrationDialog::ShowNoAxisMessage(const wchar_t *message)
{
    WzGuiMessageBoxDialog *const box = WzGuiDialog::CreateSelfDestructiveDialog<WzGuiMessageBoxDialog>();
    box->Initialize();
    box->Make(WzWTextOf("joycalib_calib", L"Calibrate Axes").Txt(), message, WzWTextOf("common/ok", L"OK").Txt(), nullptr, 0, 0, KXTRUE);
    AttachModalDialog(box);
}

void WzCalibrationDialog::OnCalibrateAxisDialogClosed(WzGuiDialog *dialog, int result)
{
    // Only result 1 from the axis dialog saves; any other result leaves the file as it was. The
    // save is given the whole array, not just the chosen joystick.
    if (dynamic_cast<WzGuiCalibrateJoystickAxisDialog *>(dialog) != nullptr && result == 1) {
        if (KxJoyReaderSaveJoystickCalibrationInfo(nJoystick, readers) != 1) {
            KxErrOut("Cannot save the joystick calibration.\n");
        }
    }
}

void WzCalibrationDialog::ClearScreen(void) const
{
    glClearColor(0.7f, 0.7f, 0.7f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Asks for neutral and the four main directions of each present hat switch, blocking until done.
// The first failed step ends it with KXERR, and values captured up to then stay in the reader. The
// time limit applies to each step anew, not to the whole run.
KXRESULT WzCalibrationDialog::CalibrateHatSwitch(KxJoyReader &reader, double stepTimeLimit)
{
    for (int hat = 0; hat < KxJoyReader::numHatSwitch; ++hat) {
        KxJoyReaderHatSwitch &sw = reader.hatSwitch[hat];
        if (sw.exist == 0) {
            continue;
        }
        // Rebuilt for each hat switch, as the value pointers lead into that switch's own fields,
        // where CaptureHat writes directly.
        const struct {
            const char *key;
            const wchar_t *fallback;
            int *value;
        } steps[] = {
            {"joycalib_hatneutral", L"Release the hat switch to its neutral position, then click Next.", &sw.valueNeutral},
            {"joycalib_hat0deg", L"Hold the hat switch forward (0 degrees), then click Next.", &sw.value0Deg},
            {"joycalib_hat90deg", L"Hold the hat switch to the right (90 degrees), then click Next.", &sw.value90Deg},
            {"joycalib_hat180deg", L"Hold the hat switch backward (180 degrees), then click Next.", &sw.value180Deg},
            {"joycalib_hat270deg", L"Hold the hat switch to the left (270 degrees), then click Next.", &sw.value270Deg},
        };
        for (const auto &s : steps) {
            HatCaptureStep step;
            step.Make(hat, WzWTextOf(s.key, s.fallback).Txt());
            if (CaptureHat(reader, hat, s.value, step, stepTimeLimit) != KXOK) {
                return KXERR;
            }
        }
    }
    return KXOK;
}

void WzCalibrationDialog::HatCaptureStep::Make(int hat, const wchar_t *instruction)
{
    Initialize();
    SetSize(800, 600);
    KxString title;
    title.Printf("HatSwitch: %d\n", hat);
    AddStaticText(0, 0, title.Txt(), KXTRUE);
    AddStaticText(0, 0, instruction, 60, 2, KXTRUE);
    valueText = AddStaticText(0, 0, "HAT:---", KXTRUE);
    nextBtn = AddTextButton(0, WZKEY_ENTER, WZGUIBUTTONTYPE_PUSH, WzWTextOf("common/next", L"Next").Txt(), KXTRUE);
    SetTransparency(KXFALSE);
    done = false;
}

// Once set, done stays set, so a later click in the same pass can't undo it. CaptureHat polls it
// to learn that Next was pressed.
void WzCalibrationDialog::HatCaptureStep::OnButtonClick(WzGuiButton *btn)
{
    done = done || (btn != nullptr && btn == nextBtn);
}

// Runs one step as its own loop of reading, input and drawing, until Next, a closed window or the
// deadline. The value is stored on every pass, so what remains is the last reading before the loop
// ended, also after a failure.
KXRESULT WzCalibrationDialog::CaptureHat(KxJoyReader &reader, int hat, int *value, HatCaptureStep &step, double timeLimit) const
{
    // The limit is scaled by 1000 to the timer's units: 2.5 puts the deadline 2500 ahead.
    const long long deadline = WzSubSecondTimer() + (long long)(timeLimit * 1000.0);
    for (;;) {
        reader.Read();
        *value = reader.hatSwitch[hat].value;
        KxString shown;
        shown.Printf("HAT: %d\n", *value);
        step.valueText->SetText(shown.Txt());
        WzPollDevice();
        int lb = 0, mb = 0, rb = 0, mx = 0, my = 0;
        // Takes the waiting mouse events one by one, so a quick press and release both reach the
        // step instead of only the latest state.
        while (WzGetMouseEvent(lb, mb, rb, mx, my) != WZMOUSEEVENT_NONE) {
            step.SetMouseState(lb != 0 ? KXTRUE : KXFALSE, mb != 0 ? KXTRUE : KXFALSE, rb != 0 ? KXTRUE : KXFALSE, mx, my);
        }
        // One key at a time until the step is done: keys typed ahead belong to the next steps.
        for (int key = 0; !step.done && (key = WzInkey()) != 0;) {
            step.KeyIn(key, WzGetKeyState(WZKEY_SHIFT) != 0 ? KXTRUE : KXFALSE, WzGetKeyState(WZKEY_CTRL) != 0 ? KXTRUE : KXFALSE,
                       WzGetKeyState(WZKEY_ALT) != 0 ? KXTRUE : KXFALSE);
        }
        for (int ch = WzInkeyChar(); ch != 0; ch = WzInkeyChar()) {
            step.CharIn(ch);
        }
        // Tested before the deadline, so a Next handled in the last pass still counts. The tests
        // come after the input, so even a limit of zero gives one full pass of it.
        if (step.done) {
            return KXOK;
        }
        if (WzCheckWindowOpen() == 0 || WzSubSecondTimer() > deadline) {
            return KXERR;
        }
        ClearScreen();
        step.Show(nullptr);
        WzSwapBuffers();
        // A short pause keeps the loop from taking a whole processor core while it waits.
        WzSleep(10);
    }
}
