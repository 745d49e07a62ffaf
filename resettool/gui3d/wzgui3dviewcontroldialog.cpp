/*
 * Builds the button panel of a view control and turns its presses into camera changes. Make
 * attaches the dialog to the view control and makes either a single "Open" button or the full set;
 * Refold switches between the two on the canvas. OnButtonClick offers a press to the turn, preset
 * and step commands and then handles the rest itself. A lock can be changed from either side, and
 * the setters of dialog and view control call each other until the view control finds it
 * unchanged. Item pointers are null for whatever the current form does not contain, and the lock
 * members outlast a change of form.
 */
#include "resettool/gui3d/wzgui3dviewcontroldialog.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "base/kxstring.h"

namespace {

const double viewDialogPi = 3.14159265358979323846;
const double smallTurn = viewDialogPi / 36.0;  // 5 degrees
const double stepFraction = 0.1;               // of the visible height or width

// Ticks the lock's check button and enables the buttons it governs only while it is off;
// items not made (null) are passed over.
void ShowLock(KXBOOL lock, WzGuiButton *lockButton, std::initializer_list<WzGuiButton *> governed)
{
    // Set here as well as by the user's click, so the tick follows a lock changed through the view
    // control.
    if (lockButton != nullptr) {
        lockButton->SetCheck(lock);
    }
    for (WzGuiButton *b : governed) {
        if (b != nullptr) {
            b->SetEnabled(lock == KXTRUE ? KXFALSE : KXTRUE);
        }
    }
}

}  // namespace

WzGui3DViewControlDialog *WzGui3DViewControlDialog::Create(void)
{
    return new WzGui3DViewControlDialog;
}

WzGui3DViewControlDialog::WzGui3DViewControlDialog()
{
    // Gives "Last View" a defined target and attitude before any view has been stored.
    lastView.viewTarget = KxVec3(0.0, 0.0, 0.0);
    lastView.viewAttitude = KxAtt3(0.0, 0.0, 0.0);
    SetIsPermanent(KXTRUE);
}

void WzGui3DViewControlDialog::Make(WzGuiCanvas *host, WzGui3DViewControl *driven, KXBOOL folded)
{
    Initialize();
    // The pointers still name the items of the previous form; they are cleared before the view
    // control can ask this dialog for its single-button mode.
    ForgetItems();
    canvas = host;
    viewControl = driven;
    if (viewControl != nullptr) {
        viewControl->AttachViewControlDialog(this);
    }
    // Without a canvas the folded request is ignored, because Refold needs one and the "Open"
    // button could not open anything.
    if (canvas != nullptr && folded == KXTRUE) {
        MakeFolded();
    } else {
        MakeFull();
    }
    SetArrangeType(WZDIALOG_ARRANGE_TOP_RIGHT);
    Fit();
}

void WzGui3DViewControlDialog::ForgetItems(void)
{
    // Null is what the other methods test for: a folded dialog reports no single-button mode,
    // takes no steps and shows no target text.
    openButton = closeButton = nullptr;
    for (WzGuiButton *&b : modeButton) {
        b = nullptr;
    }
    rollLeftButton = tiltUpButton = rollRightButton = nullptr;
    yawLeftButton = straightenButton = yawRightButton = nullptr;
    turnLeft90Button = tiltDownButton = turnRight90Button = nullptr;
    for (WzGuiButton *&b : presetButton) {
        b = nullptr;
    }
    stepUpButton = stepLeftButton = centerButton = stepRightButton = stepDownButton = nullptr;
    lockPicture = nullptr;
    rotationLockButton = scrollLockButton = nullptr;
    zoomButton = moozButton = orthoPersButton = nullptr;
    lookAtText = nullptr;
    lookAtButton = lastViewButton = lookAtCutBufferButton = nullptr;
    saveViewButton = loadViewButton = nullptr;
}

void WzGui3DViewControlDialog::MakeFolded(void)
{
    openButton = AddTextButton(0, 0, WZGUIBUTTONTYPE_PUSH, L"Open View-Control Dialog", KXTRUE);
    // With a transparent background only the button covers the scene.
    SetBackgroundAlpha(0.0);
}

WzGuiButton *WzGui3DViewControlDialog::AddIconButton(const WzGui3DIconPng &icon, WZGUIBUTTONTYPE type, const wchar_t *label, KXBOOL newLine)
{
    KxBitmap bmp;
    // When the picture cannot be loaded, the label takes its place with the same type and
    // position, so the caller gets a button to work with either way.
    if (WzGui3DIcon::Load(bmp, icon) != KXOK) {
        return AddTextButton(0, 0, type, label, newLine);
    }
    return AddBmpButton(0, 0, type, bmp, label, newLine);
}

// Rows 2 to 7 are a grid of four columns: the turn buttons, the step buttons as a cross of
// arrows around the cross-hair, and the six preset views in the last column.
void WzGui3DViewControlDialog::MakeFull(void)
{
    KXBOOL newLine = KXTRUE;
    if (canvas != nullptr) {
        closeButton = AddTextButton(0, 0, WZGUIBUTTONTYPE_PUSH, L"Close", KXTRUE);
        // "Close" has started the row, so the mode buttons continue it; without a canvas there is
        // no "Close" and the first of them starts the row.
        newLine = KXFALSE;
    }
    modeButton[0] = AddIconButton(WzGui3DIcon::Shift, WZGUIBUTTONTYPE_RADIO, L"-", newLine);
    modeButton[1] = AddIconButton(WzGui3DIcon::Rotation, WZGUIBUTTONTYPE_RADIO, L"Rotation", KXFALSE);
    modeButton[2] = AddIconButton(WzGui3DIcon::Scroll, WZGUIBUTTONTYPE_RADIO, L"Scroll", KXFALSE);
    SetRadioButtonGroup(3, modeButton);
    // With the first button checked, SingleButtonRotation and SingleButtonScroll both answer
    // KXFALSE and the view control uses its own mouse scheme.
    modeButton[0]->SetCheck(KXTRUE);

    rollLeftButton = AddIconButton(WzGui3DIcon::RollLeft, WZGUIBUTTONTYPE_PUSH, L"<", KXTRUE);
    tiltUpButton = AddIconButton(WzGui3DIcon::Up, WZGUIBUTTONTYPE_PUSH, L"^", KXFALSE);
    rollRightButton = AddIconButton(WzGui3DIcon::RollRight, WZGUIBUTTONTYPE_PUSH, L">", KXFALSE);
    // The last column runs Front, Rear, Top, Bottom, Left, Right, which is not the order of
    // PRESETVIEW; PresetCommand translates by the same index.
    presetButton[0] = AddTextButton(0, 0, WZGUIBUTTONTYPE_PUSH, L"Front", KXFALSE);
    yawLeftButton = AddIconButton(WzGui3DIcon::Left, WZGUIBUTTONTYPE_PUSH, L"<", KXTRUE);
    straightenButton = AddIconButton(WzGui3DIcon::AttitudeIndicator, WZGUIBUTTONTYPE_PUSH, L"O", KXFALSE);
    yawRightButton = AddIconButton(WzGui3DIcon::Right, WZGUIBUTTONTYPE_PUSH, L">", KXFALSE);
    presetButton[1] = AddTextButton(0, 0, WZGUIBUTTONTYPE_PUSH, L"Rear", KXFALSE);
    turnLeft90Button = AddIconButton(WzGui3DIcon::Left90, WZGUIBUTTONTYPE_PUSH, L"<", KXTRUE);
    tiltDownButton = AddIconButton(WzGui3DIcon::Down, WZGUIBUTTONTYPE_PUSH, L"v", KXFALSE);
    turnRight90Button = AddIconButton(WzGui3DIcon::Right90, WZGUIBUTTONTYPE_PUSH, L">", KXFALSE);
    presetButton[2] = AddTextButton(0, 0, WZGUIBUTTONTYPE_PUSH, L"Top", KXFALSE);
    // Made as the first item of its row; the grid below moves it to the second column.
    stepUpButton = AddIconButton(WzGui3DIcon::Up, WZGUIBUTTONTYPE_PUSH, L"^", KXTRUE);
    presetButton[3] = AddTextButton(0, 0, WZGUIBUTTONTYPE_PUSH, L"Bottom", KXFALSE);
    stepLeftButton = AddIconButton(WzGui3DIcon::Left, WZGUIBUTTONTYPE_PUSH, L"<", KXTRUE);
    centerButton = AddIconButton(WzGui3DIcon::CrossHair, WZGUIBUTTONTYPE_PUSH, L"O", KXFALSE);
    stepRightButton = AddIconButton(WzGui3DIcon::Right, WZGUIBUTTONTYPE_PUSH, L">", KXFALSE);
    presetButton[4] = AddTextButton(0, 0, WZGUIBUTTONTYPE_PUSH, L"Left", KXFALSE);
    stepDownButton = AddIconButton(WzGui3DIcon::Down, WZGUIBUTTONTYPE_PUSH, L"v", KXTRUE);
    presetButton[5] = AddTextButton(0, 0, WZGUIBUTTONTYPE_PUSH, L"Right", KXFALSE);

    KxArray<KxArray<WzGuiDialogItem *>> grid;
    // A null cell keeps its column empty, which puts the up and down arrows above and below the
    // cross-hair.
    const WzGuiDialogItem *const cells[6][4] = {
        {rollLeftButton, tiltUpButton, rollRightButton, presetButton[0]},       {yawLeftButton, straightenButton, yawRightButton, presetButton[1]},
        {turnLeft90Button, tiltDownButton, turnRight90Button, presetButton[2]}, {nullptr, stepUpButton, nullptr, presetButton[3]},
        {stepLeftButton, centerButton, stepRightButton, presetButton[4]},       {nullptr, stepDownButton, nullptr, presetButton[5]},
    };
    for (const auto &row : cells) {
        KxArray<WzGuiDialogItem *> items;
        for (const WzGuiDialogItem *cell : row) {
            // The items are not const; only the table's type made them so, and the cast takes that
            // back.
            items.AppendItem(const_cast<WzGuiDialogItem *>(cell));
        }
        grid.AppendItem(items);
    }
    AlignLeftMiddle(grid);

    KxBitmap lock;
    if (WzGui3DIcon::Load(lock, WzGui3DIcon::Lock) == KXOK) {
        lockPicture = AddStaticBmp(0, 0, lock, KXTRUE);
    }
    // The picture normally starts this row; if it could not be loaded, the check button has to
    // start it instead.
    rotationLockButton = AddTextButton(0, 0, WZGUIBUTTONTYPE_CHECK, L"Rotation", lockPicture == nullptr ? KXTRUE : KXFALSE);
    scrollLockButton = AddTextButton(0, 0, WZGUIBUTTONTYPE_CHECK, L"Scroll", KXFALSE);

    zoomButton = AddTextButton(0, 0, WZGUIBUTTONTYPE_PUSH, L"Zoom", KXTRUE);
    moozButton = AddTextButton(0, 0, WZGUIBUTTONTYPE_PUSH, L"Mooz", KXFALSE);
    orthoPersButton = AddIconButton(WzGui3DIcon::OrthoPers, WZGUIBUTTONTYPE_PUSH, L"Ortho/Pers", KXFALSE);

    lookAtText = AddTextBox(0, 0, L"", 16, KXTRUE);
    // LookAt takes the text apart byte by byte, which suits ASCII input.
    lookAtText->SetTextType(WZGUITEXTTYPE_ASCII);
    lookAtText->SetLengthLimit(256);
    lookAtButton = AddTextButton(0, 0, WZGUIBUTTONTYPE_PUSH, L"Look At", KXTRUE);
    lastViewButton = AddTextButton(0, 0, WZGUIBUTTONTYPE_PUSH, L"Last View", KXFALSE);
    lookAtCutBufferButton = AddTextButton(0, 0, WZGUIBUTTONTYPE_PUSH, L"Look At Cut-Buffer", KXTRUE);
    saveViewButton = AddTextButton(0, 0, WZGUIBUTTONTYPE_PUSH, L"Save View", KXTRUE);
    loadViewButton = AddTextButton(0, 0, WZGUIBUTTONTYPE_PUSH, L"Load View", KXFALSE);

    SetBackgroundAlpha(0.5);
    // Last, because both calls tick and enable buttons that have to exist by then. They carry
    // locks set before or during the folded state into the new buttons.
    SetOrientationLock(orientationLock);
    SetTranslationLock(translationLock);
}

void WzGui3DViewControlDialog::Refold(KXBOOL folded)
{
    WzGuiCanvas *host = canvas;
    // Taken off the canvas while its items are replaced, then added again and arranged, since the
    // new form has another size. The canvas must not be null; OnButtonClick checks that.
    host->RemoveDialog(this);
    Make(host, viewControl, folded);
    host->AddDialog(this);
    host->ArrangeDialog();
}

void WzGui3DViewControlDialog::OnButtonClick(WzGuiButton *button)
{
    // A null button would compare equal to every item not made in the current form.
    if (button == nullptr || viewControl == nullptr) {
        return;
    }
    if (canvas != nullptr && (button == openButton || button == closeButton)) {
        // Refold rebuilds the items, the pressed button among them, so the method returns without
        // touching it again.
        Refold(button == closeButton ? KXTRUE : KXFALSE);
        return;
    }
    // Each command returns true only for a button of its own, and the first that does ends the
    // search.
    if (TurnCommand(button) || PresetCommand(button) || StepCommand(button)) {
        return;
    }
    if (button == rotationLockButton) {
        SetOrientationLock(button->GetCheck());
    } else if (button == scrollLockButton) {
        SetTranslationLock(button->GetCheck());
    } else if (button == zoomButton) {
        // "Zoom" and "Mooz" are reciprocal, so one press of each restores the magnification.
        viewControl->Zoom(1.1);
    } else if (button == moozButton) {
        viewControl->Zoom(1.0 / 1.1);
    } else if (button == orthoPersButton) {
        viewControl->SetPerspective(viewControl->GetPerspective() == KXTRUE ? KXFALSE : KXTRUE);
    } else if (button == lookAtButton) {
        LookAt();
    } else if (button == lastViewButton) {
        RecallLastView();
    } else if (button == saveViewButton || button == loadViewButton) {
        // Saving and loading is left to the parent if it is a WzGui3DViewStore; with any other
        // parent, or none, the cast gives null and the two buttons do nothing.
        WzGui3DViewStore *store = dynamic_cast<WzGui3DViewStore *>(GetParent());
        if (store != nullptr && button == saveViewButton) {
            store->OnSaveView(this);
        } else if (store != nullptr) {
            store->OnLoadView(this);
        }
    }
}

bool WzGui3DViewControlDialog::TurnCommand(const WzGuiButton *button)
{
    // A turn starts from the current attitude and is worked out on a copy, which is written back
    // only when the button was one of these.
    KxAtt3 att = viewControl->GetViewAttitude();
    if (button == rollLeftButton) {
        att.AddB(smallTurn);
    } else if (button == tiltUpButton) {
        // The camera tips down, so the arrow leads toward the view from the top: from the front
        // view, 18 presses of 5 degrees make the 90 degrees of the "Top" preset.
        att.NoseUp(-smallTurn);
    } else if (button == rollRightButton) {
        att.AddB(-smallTurn);
    } else if (button == yawLeftButton) {
        att.YawLeft(smallTurn);
    } else if (button == straightenButton) {
        att = viewControl->GetStraightAttitude();
    } else if (button == yawRightButton) {
        att.YawLeft(-smallTurn);
    } else if (button == turnLeft90Button) {
        // From the front view this gives the same attitude as the "Right" preset, which is also a
        // yaw to the left by 90 degrees.
        att.YawLeft(viewDialogPi / 2.0);
    } else if (button == tiltDownButton) {
        att.NoseUp(smallTurn);
    } else if (button == turnRight90Button) {
        att.YawLeft(-viewDialogPi / 2.0);
    } else {
        return false;
    }
    viewControl->SetViewAttitude(att);
    viewControl->SetNeedRedraw(KXTRUE);
    return true;
}

bool WzGui3DViewControlDialog::PresetCommand(const WzGuiButton *button)
{
    // In the order of presetButton, so index 1 is "Rear" here but PRESET_TOP in the enum. The
    // attitudes are made afresh and do not follow those set for F1 to F6.
    static const WzGui3DViewControl::PRESETVIEW presets[6] = {WzGui3DViewControl::PRESET_FRONT, WzGui3DViewControl::PRESET_REAR,
                                                              WzGui3DViewControl::PRESET_TOP,   WzGui3DViewControl::PRESET_BOTTOM,
                                                              WzGui3DViewControl::PRESET_LEFT,  WzGui3DViewControl::PRESET_RIGHT};
    for (int i = 0; i < 6; ++i) {
        if (button == presetButton[i]) {
            viewControl->SetViewAttitude(viewControl->MakePresetAttitude(presets[i]));
            viewControl->SetNeedRedraw(KXTRUE);
            return true;
        }
    }
    return false;
}

bool WzGui3DViewControlDialog::StepCommand(const WzGuiButton *button)
{
    if (button == stepUpButton) {
        // The target goes the opposite way of the arrow: it drops by a tenth of the visible
        // height, and the scene rises by as much.
        Translate(0.0, -stepFraction);
    } else if (button == stepLeftButton) {
        Translate(stepFraction, 0.0);
    } else if (button == stepRightButton) {
        Translate(-stepFraction, 0.0);
    } else if (button == stepDownButton) {
        Translate(0.0, stepFraction);
    } else if (button == centerButton) {
        KxVec3 min, max;
        viewControl->GetTargetBoundingBox(min, max);
        // The middle of the target's box: corners (0, 0, 0) and (4, 2, 6) give (2, 1, 3). This
        // does not pass through Translate and its lock test; the scroll lock acts by disabling the
        // button.
        viewControl->SetViewTarget((min + max) / 2.0);
    } else {
        return false;
    }
    return true;
}

// In perspective the visible height at the target serves both directions; in orthographic
// projection the zoomed range gives width and height. The arrows move the scene their way.
void WzGui3DViewControlDialog::Translate(double fx, double fy)
{
    // A missing check button means the full form is not built, so there is nothing to step with.
    if (viewControl == nullptr || scrollLockButton == nullptr || scrollLockButton->GetCheck() == KXTRUE) {
        return;
    }
    double width, height;
    if (viewControl->GetPerspective() == KXTRUE) {
        // As in the view control's Scroll, GetFOVY counts as half the visible angle. With distance
        // 10, tangent 0.5 and zoom 2 the height is 2 * 10 * 0.5 / 2 = 5, so a step moves the
        // target by 0.5.
        height = 2.0 * viewControl->GetViewDistance() * tan(viewControl->GetFOVY()) / viewControl->GetZoom();
        width = height;
    } else {
        double left, right, top, bottom;
        viewControl->GetOrthogonalRangeWithZoom(left, right, top, bottom);
        width = right - left;
        height = top - bottom;
    }
    viewControl->SetViewTarget(viewControl->GetViewTarget() + viewControl->ViewToWorldOffset(fx * width, fy * height));
}

// "(1, 2, 3)" and "1 2 3" alike: brackets and commas count as blanks; coordinates without a
// word keep their value, and a word that is not a number gives 0.
void WzGui3DViewControlDialog::LookAt(void)
{
    // Before the target changes, so that "Last View" can return to the view being left.
    SaveLastView();
    KxString text = lookAtText != nullptr ? lookAtText->GetString() : KxString("");
    KxArray<char> chars;
    // The extra character is the terminating zero, which strspn, strcspn and atof need to stop at.
    chars.Set(text.Strlen() + 1, text.Txt());
    for (long i = 0; i < chars.GetN(); ++i) {
        if (chars[i] == '(' || chars[i] == ')' || chars[i] == ',') {
            chars[i] = ' ';
        }
    }
    // Starts from the current target, so "(1, 2)" sets x and y to 1 and 2 and leaves z alone, and
    // an empty box changes nothing.
    KxVec3 target = viewControl->GetViewTarget();
    char *word = chars.GetArray();
    for (int axis = 0; axis < 3; ++axis) {
        word += strspn(word, " \t");
        if (*word == 0) {
            break;
        }
        const size_t length = strcspn(word, " \t");
        const char end = word[length];
        // Ends the word in place so that atof sees it alone. The character is then put back: after
        // the last word it is the zero that ends the loop in the next round.
        word[length] = 0;
        target[axis] = atof(word);
        word[length] = end;
        word += length;
    }
    // The view control calls UpdateViewTarget in turn, so the box is rewritten in its standard
    // form: "1 2 3" becomes "1.000, 2.000, 3.000".
    viewControl->SetViewTarget(target);
}

KXBOOL WzGui3DViewControlDialog::SingleButtonRotation(void) const
{
    // The view control asks this on every mouse event, also while the dialog is folded and has no
    // mode buttons.
    return modeButton[1] != nullptr ? modeButton[1]->GetCheck() : KXFALSE;
}

KXBOOL WzGui3DViewControlDialog::SingleButtonScroll(void) const
{
    return modeButton[2] != nullptr ? modeButton[2]->GetCheck() : KXFALSE;
}

KXBOOL WzGui3DViewControlDialog::SingleButtonZoom(void) const
{
    // None of the three mode buttons stands for zooming.
    return KXFALSE;
}

void WzGui3DViewControlDialog::SetOrientationLock(KXBOOL lock)
{
    orientationLock = lock;
    if (viewControl != nullptr) {
        // When the lock is new to the view control, it stores it and calls this method once more;
        // that inner call finds it unchanged there and stops. The buttons are then updated twice
        // with the same value.
        viewControl->SetOrientationLock(lock);
    }
    // The "Rotation" mode button is disabled but not unchecked; if it was selected, a left drag
    // still arrives as a rotation and the view control refuses it.
    ShowLock(lock, rotationLockButton,
             {rollLeftButton, tiltUpButton, rollRightButton, yawLeftButton, straightenButton, yawRightButton, turnLeft90Button, tiltDownButton,
              turnRight90Button, presetButton[0], presetButton[1], presetButton[2], presetButton[3], presetButton[4], presetButton[5], modeButton[1]});
}

void WzGui3DViewControlDialog::SetTranslationLock(KXBOOL lock)
{
    translationLock = lock;
    if (viewControl != nullptr) {
        viewControl->SetTranslationLock(lock);
    }
    // The cross-hair is governed too, since centring moves the target as a step does.
    ShowLock(lock, scrollLockButton, {stepUpButton, stepLeftButton, centerButton, stepRightButton, stepDownButton, modeButton[2]});
}

void WzGui3DViewControlDialog::UpdateViewTarget(const KxVec3 &target)
{
    if (lookAtText != nullptr) {
        KxString text;
        // Written in a form that LookAt can read back, with commas as separators; a coordinate of
        // 1.23456 is shown as 1.235.
        text.Printf("%.3lf, %.3lf, %.3lf", target.x, target.y, target.z);
        lookAtText->SetText(text.Txt());
    }
}
