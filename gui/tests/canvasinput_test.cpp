#include <gtest/gtest.h>

#include <string>

#include "base/tests/kxrecordingoutput.h"
#include "gui/tests/gui_support.h"
#include "gui/wzguicanvas.h"
#include "platform/wzkeycode.h"

namespace {

// A canvas that writes down its hooks; each answers `answer`.
class InputCanvas : public WzGuiCanvas {
public:
    KXRESULT OnKeyDown(int key, KXBOOL, KXBOOL, KXBOOL) override { return Note("key " + std::to_string(key)); }
    KXRESULT OnKeyChar(int ch) override { return Note("char " + std::to_string(ch)); }
    KXRESULT OnLButtonDown(KXBOOL, KXBOOL, KXBOOL, int, int) override { return Note("L down"); }
    KXRESULT OnMButtonDown(KXBOOL, KXBOOL, KXBOOL, int, int) override { return Note("M down"); }
    KXRESULT OnRButtonDown(KXBOOL, KXBOOL, KXBOOL, int, int) override { return Note("R down"); }
    KXRESULT OnMouseMove(KXBOOL, KXBOOL, KXBOOL, int mx, int my, int px, int py) override
    {
        return Note("move " + std::to_string(px) + "," + std::to_string(py) + ">" + std::to_string(mx) + "," + std::to_string(my));
    }
    KXRESULT OnTouchStateChange(const TouchState &s) override
    {
        return Note("touch " + std::to_string(s.movement.GetN()) + std::to_string(s.newTouch.GetN()) + std::to_string(s.endedTouch.GetN()));
    }
    KXRESULT OnLButtonUp(KXBOOL, KXBOOL, KXBOOL, int, int) override { return Note("L up"); }
    KXRESULT OnMButtonUp(KXBOOL, KXBOOL, KXBOOL, int, int) override { return Note("M up"); }
    KXRESULT OnRButtonUp(KXBOOL, KXBOOL, KXBOOL, int, int) override { return Note("R up"); }
    KXRESULT Note(const std::string &what)
    {
        log += what + ";";
        return answer;
    }
    std::string log;
    KXRESULT answer = KXERR;
};

// A dialog that writes down the clicks and keys it gets.
class CanvasInputDialog : public WzGuiDialog {
public:
    void OnButtonClick(WzGuiButton *btn) override { log += "click " + std::string(btn->GetLabel().GetUTF8String().Txt()) + ";"; }
    void OnKeyDown(int key, KXBOOL, KXBOOL, KXBOOL) override { log += "key " + std::to_string(key) + ";"; }
    std::string log;
};

// An item that would eat every key while focused and takes every character.
class Eater : public WzGuiDialogItem {
public:
    KXBOOL MayEatThisKeyStroke(int key, KXBOOL, KXBOOL, KXBOOL alt) const override { return (key != 0 && alt != KXTRUE) ? KXTRUE : KXFALSE; }
    KXBOOL KeyIn(int key, KXBOOL, KXBOOL, KXBOOL) override
    {
        log += "key " + std::to_string(key) + ";";
        return KXTRUE;
    }
    KXBOOL CharIn(int ch) override
    {
        log += std::string(1, (char)ch);
        return KXTRUE;
    }
    std::string log;
};

class CanvasInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dialog.Move(300, 300);
        dialog.SetTopLeftCorner(300, 300);
        button = dialog.AddTextButton(1, WZKEY_B, WZGUIBUTTONTYPE_PUSH, "Btn", KXTRUE);
        dialog.Fit();
        canvas.AddDialog(&dialog);
    }
    void TearDown() override { canvas.RemoveDialogAll(); }
    KXBOOL Mouse(KXBOOL lb, int x, int y, KXBOOL mb = KXFALSE) { return canvas.SetMouseState(lb, mb, KXFALSE, x, y); }
    RecordingDrawing rec;
    InputCanvas canvas;
    CanvasInputDialog dialog;
    WzGuiButton *button;
};

TEST_F(CanvasInputTest, EmptyAreaReachesTheCanvasHooksAndDialogsKeepActivity)
{
    canvas.SetActiveDialog(&dialog);
    EXPECT_EQ(KXFALSE, Mouse(KXTRUE, 10, 10));
    EXPECT_EQ(KXFALSE, Mouse(KXFALSE, 10, 10));
    EXPECT_EQ("L down;move 0,0>10,10;L up;", canvas.log);  // the mouse starts released at (0, 0)
    canvas.log.clear();
    EXPECT_EQ(&dialog, canvas.GetActiveDialog());
    // On the dialog but on no item: used, active dialog kept, no canvas hook.
    canvas.SetActiveDialog(nullptr);
    const int x = dialog.GetLeftX() + 1, y = dialog.GetTopY() + 1;
    EXPECT_EQ(KXTRUE, Mouse(KXTRUE, x, y));
    EXPECT_EQ(KXTRUE, Mouse(KXFALSE, x, y));
    EXPECT_EQ("", canvas.log);
    EXPECT_EQ(nullptr, canvas.GetActiveDialog());
    // On its button: the dialog takes it and becomes active.
    const WzVec2i c = button->GetCenter();
    EXPECT_EQ(KXTRUE, Mouse(KXTRUE, c.x, c.y));
    EXPECT_EQ(KXTRUE, Mouse(KXFALSE, c.x, c.y));
    EXPECT_EQ("click Btn;", dialog.log);
    EXPECT_EQ(&dialog, canvas.GetActiveDialog());
    // A hook answering KXOK makes the call used.
    canvas.answer = KXOK;
    EXPECT_EQ(KXTRUE, Mouse(KXFALSE, 20, 20));
    EXPECT_EQ("move " + std::to_string(c.x) + "," + std::to_string(c.y) + ">20,20;", canvas.log);
}

TEST_F(CanvasInputTest, ButtonsReportOnePressAndOneReleaseEachWithCallbacksFirst)
{
    std::string order;
    canvas.mButtonDownCallBack = [&](WzGuiCanvas::MouseButtonState b, WzVec2i p) {
        order += "cb M down " + std::to_string(b.mb) + " " + std::to_string(p.x) + ";";
        return KXERR;
    };
    canvas.mouseMoveCallBack = [&](WzGuiCanvas::MouseButtonState, WzVec2i p, WzVec2i prev) {
        order += "cb move " + std::to_string(prev.x) + ">" + std::to_string(p.x) + ";";
        return KXOK;
    };
    Mouse(KXFALSE, 10, 10);
    canvas.log.clear();
    order.clear();
    const struct {
        KXBOOL mb;
        int x;
        const char *hooks;
        KXBOOL result;
    } steps[] = {
        {KXTRUE, 10, "M down;", KXFALSE}, {KXTRUE, 10, "", KXFALSE},       {KXTRUE, 11, "move 10,10>11,10;", KXTRUE},
        {KXTRUE, 11, "", KXFALSE},        {KXFALSE, 11, "M up;", KXFALSE}, {KXFALSE, 11, "", KXFALSE},
    };
    for (const auto &s : steps) {
        canvas.log.clear();
        EXPECT_EQ(s.result, Mouse(KXFALSE, s.x, 10, s.mb)) << s.hooks;
        EXPECT_EQ(s.hooks, canvas.log);
    }
    EXPECT_EQ("cb M down 1 10;cb move 10>11;", order);
    canvas.ClearMouseMoveCallBack();
    canvas.ClearMButtonDownCallBack();
    Mouse(KXFALSE, 12, 10, KXTRUE);
    EXPECT_EQ("cb M down 1 10;cb move 10>11;", order);
}

TEST_F(CanvasInputTest, AModalDialogTakesTheMouseButTheCanvasRemembersIt)
{
    CanvasInputDialog modal;
    canvas.AttachModalDialog(&modal);
    EXPECT_EQ(KXFALSE, Mouse(KXTRUE, 10, 10));
    EXPECT_EQ("", canvas.log);
    canvas.DetachModalDialog();
    Mouse(KXFALSE, 10, 10);
    EXPECT_EQ("L up;", canvas.log);  // the press was recorded while the modal dialog had it
}

TEST_F(CanvasInputTest, WhileAFingerIsDownTheLeftButtonAndMovementAreNotReported)
{
    const WzVec2i finger[1] = {{10, 10}};
    canvas.SetTouchState(1, finger);
    canvas.log.clear();
    Mouse(KXTRUE, 20, 20);
    Mouse(KXFALSE, 30, 30);
    EXPECT_EQ("", canvas.log);
    canvas.SetTouchState(1, finger);  // a resting finger: continuing touch
    canvas.log.clear();
    Mouse(KXFALSE, 40, 40);
    EXPECT_EQ("", canvas.log);
}

TEST_F(CanvasInputTest, TouchChangesAreReportedOnce)
{
    const WzVec2i p[1] = {{50, 60}};
    const WzVec2i moved[1] = {{55, 60}};
    const struct {
        long n;
        const WzVec2i *points;
        const char *log;
    } steps[] = {
        {1, p, "touch 010;"}, {1, p, "touch 100;"}, {1, p, ""}, {1, moved, "touch 100;"}, {0, p, "touch 001;"}, {0, p, "touch 000;"}, {0, p, ""},
    };
    int changes = 0;
    canvas.touchStateChangeCallBack = [&](const WzGuiObject::TouchState &) {
        ++changes;
        return KXERR;
    };
    for (const auto &s : steps) {
        canvas.log.clear();
        canvas.SetTouchState(s.n, s.points);
        EXPECT_EQ(s.log, canvas.log);
    }
    EXPECT_EQ(5, changes);
    // A touch on the dialog is the dialog's: the canvas is not told.
    canvas.log.clear();
    const WzVec2i onDialog[1] = {{dialog.GetLeftX() + 1, dialog.GetTopY() + 1}};
    EXPECT_EQ(KXTRUE, canvas.SetTouchState(1, onDialog));
    EXPECT_EQ("", canvas.log);
}

TEST_F(CanvasInputTest, ShortcutKeysWinOverHooksUnlessTheFocusedItemMayEatTheKey)
{
    std::string called;
    WzGuiCanvas::ShortCutKey *first = canvas.CreateShortCut(WZKEY_S, KXFALSE, KXTRUE, KXFALSE);
    first->callBack = [&]() { called += "first;"; };
    canvas.CreateShortCut(WZKEY_S, KXFALSE, KXTRUE, KXFALSE)->callBack = [&]() { called += "second;"; };
    canvas.CreateShortCut(WZKEY_N, KXFALSE, KXFALSE, KXFALSE);  // no callback: nothing is called
    EXPECT_EQ(3, canvas.GetNumShortCut());
    EXPECT_EQ(canvas.FindShortCut(WZKEY_S, KXFALSE, KXTRUE, KXFALSE), canvas.FindShortCut(WZKEY_S, KXFALSE, KXTRUE, KXFALSE));
    EXPECT_EQ(nullptr, canvas.FindShortCut(WZKEY_S, KXFALSE, KXFALSE, KXFALSE));

    canvas.SetActiveDialog(&dialog);
    EXPECT_EQ(KXTRUE, canvas.KeyIn(WZKEY_S, KXFALSE, KXTRUE, KXFALSE));
    EXPECT_EQ("first;", called);
    EXPECT_EQ("", canvas.log);
    EXPECT_EQ("", dialog.log);
    EXPECT_EQ(KXFALSE, canvas.KeyIn(WZKEY_N, KXFALSE, KXFALSE, KXFALSE));  // passes on as if unbound
    EXPECT_EQ("key 25;", canvas.log);
    EXPECT_EQ("key 25;", dialog.log);
    EXPECT_EQ(KXTRUE, canvas.KeyIn(WZKEY_B, KXFALSE, KXFALSE, KXFALSE));  // the dialog's shortcut
    EXPECT_EQ("key 25;key 13;click Btn;", dialog.log);

    // A focused item that may eat the key gets it; the shortcut table is not asked.
    Eater eater;
    dialog.AddCustomControl(2, 0, &eater, 20, 20, KXTRUE);
    dialog.SetFocus(&eater);
    called.clear();
    canvas.log.clear();
    EXPECT_EQ(KXTRUE, canvas.KeyIn(WZKEY_S, KXFALSE, KXTRUE, KXFALSE));
    EXPECT_EQ("", called);
    EXPECT_EQ("key 30;", eater.log);
    EXPECT_EQ(KXTRUE, canvas.KeyIn(WZKEY_S, KXFALSE, KXTRUE, KXTRUE));  // with ALT it does not eat: no such shortcut, hook, dialog
    EXPECT_EQ("key 30;", canvas.log);
    EXPECT_EQ(KXTRUE, canvas.CharIn('x'));
    EXPECT_EQ("key 30;key 30;x", eater.log);

    canvas.ClearKeyCallBack(WZKEY_S, KXFALSE, KXTRUE, KXFALSE);
    EXPECT_EQ(1, canvas.GetNumShortCut());
    EXPECT_EQ(nullptr, canvas.FindShortCut(WZKEY_S, KXFALSE, KXTRUE, KXFALSE));

    KxRecordingOutput out;
    canvas.PrintShortCutKeyWarning(WZKEY_A, KXTRUE, KXFALSE, KXUNDECIDED);
    EXPECT_EQ("  Warning!  Shoft Cut Key A (shift=TRUE,ctrl=FALSE,alt=UNKNOWNBOOL) is already used.\n", out.Take());
}

TEST_F(CanvasInputTest, AnOpenPullDownColumnTakesTheKeysFirst)
{
    WzGuiPopUpMenu bar;
    bar.SetIsPullDownMenu(KXTRUE);
    WzGuiPopUpMenuItem *file = bar.AddTextItem(0, WZKEY_F, "File", nullptr, nullptr);
    std::string selected;
    file->GetSubMenu()->AddTextItem(0, WZKEY_B, "Bye", nullptr, nullptr)->callBackFunc = [&]() { selected += "Bye;"; };
    canvas.SetMainMenu(&bar);
    canvas.SetActiveDialog(&dialog);
    std::string called;
    canvas.CreateShortCut(WZKEY_F, KXFALSE, KXFALSE, KXTRUE)->callBack = [&]() { called += "alt F;"; };
    EXPECT_EQ(KXTRUE, canvas.KeyIn(WZKEY_F, KXFALSE, KXFALSE, KXTRUE));  // the shortcut table comes before the menu
    EXPECT_EQ("alt F;", called);
    EXPECT_EQ(nullptr, bar.GetOpenSubMenu());
    canvas.ClearKeyCallBack(WZKEY_F, KXFALSE, KXFALSE, KXTRUE);
    EXPECT_EQ(KXTRUE, canvas.KeyIn(WZKEY_F, KXFALSE, KXFALSE, KXTRUE));  // ALT and the menu's key open its column
    EXPECT_EQ(file, bar.GetOpenSubMenu());
    dialog.log.clear();
    canvas.log.clear();
    EXPECT_EQ(KXTRUE, canvas.KeyIn(WZKEY_B, KXFALSE, KXFALSE, KXFALSE));  // the column's B, not the dialog's
    EXPECT_EQ("Bye;", selected);
    EXPECT_EQ("", dialog.log);
    EXPECT_EQ("", canvas.log);
}

TEST_F(CanvasInputTest, TheMenuTakingAPressKeepsTheDialogsOutOfIt)
{
    WzGuiPopUpMenu bar;
    bar.SetIsPullDownMenu(KXTRUE);
    WzGuiPopUpMenuItem *file = bar.AddTextItem(0, WZKEY_F, "File", nullptr, nullptr);
    canvas.SetMainMenu(&bar);
    const WzVec2i c = button->GetCenter();
    Mouse(KXTRUE, c.x, c.y);                                                 // the dialog sees the press on its button
    EXPECT_EQ(KXTRUE, Mouse(KXTRUE, file->GetX0() + 1, file->GetY0() + 1));  // nothing new for the menu: not a press
    Mouse(KXFALSE, file->GetX0() + 1, file->GetY0() + 1);
    EXPECT_EQ(KXTRUE, Mouse(KXTRUE, file->GetX0() + 1, file->GetY0() + 1));  // the menu takes this press
    EXPECT_EQ(file, bar.GetOpenSubMenu());
    Mouse(KXFALSE, c.x, c.y);   // a release away from the menu, over the button
    EXPECT_EQ("", dialog.log);  // the dialog forgot its held button: no click on release
}

// A dialog that, when its button is clicked, makes another dialog the active one.
class Handover : public WzGuiDialog {
public:
    void OnButtonClick(WzGuiButton *) override { canvas->SetActiveDialog(next); }
    WzGuiCanvas *canvas = nullptr;
    WzGuiDialog *next = nullptr;
};

TEST_F(CanvasInputTest, ADialogMadeActiveDuringTheCallStaysActive)
{
    Handover hand;
    hand.canvas = &canvas;
    hand.next = &dialog;
    WzGuiButton *go = hand.AddTextButton(1, 0, WZGUIBUTTONTYPE_PUSH, "Go", KXTRUE);
    hand.Fit();
    canvas.AddDialog(&hand);  // on top, at the window's top left
    const WzVec2i c = go->GetCenter();
    EXPECT_EQ(KXTRUE, Mouse(KXTRUE, c.x, c.y));
    EXPECT_EQ(&hand, canvas.GetActiveDialog());  // the dialog that took the press
    EXPECT_EQ(KXTRUE, Mouse(KXFALSE, c.x, c.y));
    EXPECT_EQ(&dialog, canvas.GetActiveDialog());  // chosen inside the release
    canvas.RemoveDialog(&hand);
}

}  // namespace
