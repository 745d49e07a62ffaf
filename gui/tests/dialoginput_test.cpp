#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/tests/gui_support.h"
#include "gui/wzguidialog.h"
#include "platform/wzkeycode.h"

namespace {

// A dialog that writes down the clicks it is told of.
class DialogInputDialog : public WzGuiDialog {
public:
    void OnButtonClick(WzGuiButton *btn) override { clicks += std::string(btn->GetLabel().GetUTF8String().Txt()) + ";"; }
    void OnKeyDown(int key, KXBOOL, KXBOOL, KXBOOL) override { keys += std::to_string(key) + ";"; }
    std::string clicks, keys;
};

// A custom item that writes down its presses and releases.
class InputProbe : public WzGuiDialogItem {
public:
    void LButtonDown(int mx, int my) override { log += "down " + std::to_string(mx) + " " + std::to_string(my) + ";"; }
    void LButtonUp(int mx, int my) override { log += "up " + std::to_string(mx) + " " + std::to_string(my) + ";"; }
    std::string log;
};

class DialogInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        a = dlg.AddTextButton(dlg.MakeIdent("a"), WZKEY_A, WZGUIBUTTONTYPE_PUSH, "A", KXTRUE);
        caption = dlg.AddStaticText(dlg.MakeIdent("caption"), 0, "caption", KXTRUE);  // not a tab stop
        b = dlg.AddTextButton(dlg.MakeIdent("b"), WZKEY_B, WZGUIBUTTONTYPE_CHECK, "B", KXTRUE);
        c = dlg.AddTextButton(dlg.MakeIdent("c"), WZKEY_C, WZGUIBUTTONTYPE_PUSH, "C", KXTRUE);
        d = dlg.AddTextButton(dlg.MakeIdent("d"), WZKEY_D, WZGUIBUTTONTYPE_PUSH, "D", KXTRUE);
    }
    std::string FocusLabel(void) const { return dlg.GetFocus() == nullptr ? "none" : std::string(dlg.GetFocus()->GetLabel().GetUTF8String().Txt()); }
    DialogInputDialog dlg;
    WzGuiButton *a, *b, *c, *d;
    WzGuiStatic *caption;
};

TEST_F(DialogInputTest, TabMovesTheFocusCyclicallyOverVisibleEnabledTabStops)
{
    c->Disable();
    const struct {
        KXBOOL shift;
        const char *focus;
    } steps[] = {
        {KXFALSE, "B"}, {KXFALSE, "D"}, {KXFALSE, "A"},  // no focus counts as the first item; c is disabled; wraps
        {KXTRUE, "D"},  {KXTRUE, "B"},  {KXTRUE, "A"},  {KXTRUE, "D"},
    };
    for (const auto &step : steps) {
        EXPECT_EQ(KXTRUE, dlg.KeyIn(WZKEY_TAB, step.shift, KXFALSE, KXFALSE));
        EXPECT_EQ(step.focus, FocusLabel()) << (step.shift == KXTRUE ? "shift+TAB" : "TAB");
    }
    EXPECT_EQ(KXTRUE, dlg.KeyIn(WZKEY_TAB, KXFALSE, KXTRUE, KXFALSE));  // ctrl+TAB without a tab control: like TAB
    EXPECT_EQ("A", FocusLabel());
    d->Hide();
    b->Disable();
    dlg.KeyIn(WZKEY_TAB, KXFALSE, KXFALSE, KXFALSE);
    EXPECT_EQ("A", FocusLabel());  // nothing else qualifies
    EXPECT_EQ("", dlg.clicks);

    DialogInputDialog single;
    single.AddTextButton(1, 0, WZGUIBUTTONTYPE_PUSH, "only", KXTRUE);
    EXPECT_EQ(KXFALSE, single.KeyIn(WZKEY_TAB, KXFALSE, KXFALSE, KXFALSE));
    EXPECT_EQ(nullptr, single.GetFocus());
}

TEST_F(DialogInputTest, SpaceAndShortcutKeysClickButtons)
{
    dlg.SetFocus(b);
    EXPECT_EQ(KXFALSE, dlg.KeyIn(WZKEY_SPACE, KXFALSE, KXFALSE, KXFALSE));  // clicked, but no item took the key
    EXPECT_EQ(KXTRUE, b->GetCheck());
    EXPECT_EQ(b, dlg.GetClickedItem());
    EXPECT_EQ(nullptr, dlg.GetClickedItem());
    EXPECT_EQ(KXTRUE, dlg.KeyIn(WZKEY_C, KXFALSE, KXFALSE, KXFALSE));
    EXPECT_EQ(c, dlg.GetClickedItem());
    EXPECT_EQ("B", FocusLabel());  // a shortcut key does not move the focus
    c->Disable();                  // a disabled but visible item still answers its key
    EXPECT_EQ(KXTRUE, dlg.KeyIn(WZKEY_C, KXFALSE, KXFALSE, KXFALSE));
    d->Hide();  // a hidden one does not
    EXPECT_EQ(KXFALSE, dlg.KeyIn(WZKEY_D, KXFALSE, KXFALSE, KXFALSE));
    EXPECT_EQ(KXFALSE, dlg.KeyIn(WZKEY_NULL, KXFALSE, KXFALSE, KXFALSE));
    EXPECT_EQ("B;C;C;", dlg.clicks);
    EXPECT_EQ(std::to_string(WZKEY_SPACE) + ";" + std::to_string(WZKEY_C) + ";" + std::to_string(WZKEY_C) + ";" + std::to_string(WZKEY_D) + ";0;", dlg.keys);

    // SPACE on a focused button whose own shortcut is SPACE clicks it twice: once as the
    // focus, once by its key.
    DialogInputDialog spacey;
    WzGuiButton *const e = spacey.AddTextButton(1, WZKEY_SPACE, WZGUIBUTTONTYPE_CHECK, "E", KXTRUE);
    spacey.SetFocus(e);
    EXPECT_EQ(KXTRUE, spacey.KeyIn(WZKEY_SPACE, KXFALSE, KXFALSE, KXFALSE));
    EXPECT_EQ("E;E;", spacey.clicks);
    EXPECT_EQ(KXFALSE, e->GetCheck());
}

TEST_F(DialogInputTest, CheckBoxesToggleAndRadioGroupsKeepOneOn)
{
    DialogInputDialog radio;
    WzGuiButton *r[3];
    for (int i = 0; i < 3; ++i) {
        r[i] = radio.AddTextButton(radio.MakeIdent(("r" + std::to_string(i)).c_str()), 0, WZGUIBUTTONTYPE_RADIO, ("R" + std::to_string(i)).c_str(), KXFALSE);
    }
    WzGuiButton *const loner = radio.AddTextButton(9, 0, WZGUIBUTTONTYPE_RADIO, "L", KXFALSE);
    radio.SetRadioButtonGroup(3, r);
    EXPECT_EQ(3, r[1]->GetRadioGroup().GetN());

    radio.ClickEquivalent(r[0]);
    radio.ClickEquivalent(r[2]);
    EXPECT_EQ((std::vector<int>{0, 0, 1}), (std::vector<int>{r[0]->GetCheck(), r[1]->GetCheck(), r[2]->GetCheck()}));
    r[0]->SetCheck(KXTRUE);  // SetCheck does not touch the group
    EXPECT_EQ(KXTRUE, r[2]->GetCheck());
    radio.ClickEquivalent(r[2]);  // on already: stays on, turns the others off, still reported
    EXPECT_EQ((std::vector<int>{0, 0, 1}), (std::vector<int>{r[0]->GetCheck(), r[1]->GetCheck(), r[2]->GetCheck()}));
    radio.ClickEquivalent(loner);
    radio.ClickEquivalent(loner);
    EXPECT_EQ(KXTRUE, loner->GetCheck());
    EXPECT_EQ("R0;R2;R2;L;L;", radio.clicks);

    b->SetCheck((KXBOOL)2);  // undetermined: a click turns it on
    dlg.ClickEquivalent(b);
    EXPECT_EQ(KXTRUE, b->GetCheck());

    // Script commands find buttons by ident name only.
    EXPECT_EQ(KXFALSE, dlg.VirtualCheck("b"));  // checked already
    EXPECT_EQ(KXTRUE, dlg.VirtualUncheck("b"));
    EXPECT_EQ(KXFALSE, b->GetCheck());
    EXPECT_EQ(KXTRUE, dlg.VirtualCheck("b"));
    EXPECT_EQ(b, dlg.GetFocus());
    EXPECT_EQ(KXFALSE, dlg.VirtualCheck("caption"));  // not a button
    EXPECT_EQ(KXTRUE, dlg.VirtualClick("c"));
    EXPECT_EQ(c, dlg.GetClickedItem());
    EXPECT_EQ(c, dlg.GetFocus());
    // An unknown name matches nothing, not even an item whose id is -1.
    dlg.AddTextButton(-1, 0, WZGUIBUTTONTYPE_PUSH, "nameless", KXTRUE);
    dlg.clicks.clear();
    EXPECT_EQ(KXFALSE, dlg.VirtualClick("misspelt"));
    EXPECT_EQ(KXFALSE, dlg.VirtualClick("C"));
    EXPECT_EQ("", dlg.clicks);
}

TEST_F(DialogInputTest, MouseReleaseDecidesTheClickAndTheFocus)
{
    const WzVec2i ac = a->GetCenter(), cc = c->GetCenter();
    // Press on A, release on C: A sees nothing it acts on, C clicks and takes the focus.
    EXPECT_EQ(KXTRUE, dlg.SetMouseState(KXTRUE, KXFALSE, KXFALSE, ac.x, ac.y));
    EXPECT_EQ(KXTRUE, dlg.SetMouseState(KXFALSE, KXFALSE, KXFALSE, cc.x, cc.y));
    EXPECT_EQ("C;", dlg.clicks);
    EXPECT_EQ(c, dlg.GetFocus());
    EXPECT_EQ(c, dlg.GetClickedItem());
    // A release over empty space clears the clicked item and keeps the focus.
    dlg.SetMouseState(KXTRUE, KXFALSE, KXFALSE, 2000, 2000);
    EXPECT_EQ(KXFALSE, dlg.SetMouseState(KXFALSE, KXFALSE, KXFALSE, 2000, 2000));
    EXPECT_EQ(nullptr, dlg.GetClickedItem());
    EXPECT_EQ(c, dlg.GetFocus());
    // The right and bottom edges still click a button.
    dlg.SetMouseState(KXTRUE, KXFALSE, KXFALSE, ac.x, ac.y);
    a->LButtonUp(a->GetX0() + a->GetWidth(), a->GetY0() + a->GetHeight());
    EXPECT_EQ("C;A;", dlg.clicks);
    // A disabled button is not under the mouse: its release does nothing.
    a->Disable();
    dlg.SetMouseState(KXFALSE, KXFALSE, KXFALSE, ac.x, ac.y);
    EXPECT_EQ(nullptr, dlg.GetMouseOver());
    EXPECT_EQ("C;A;", dlg.clicks);

    DialogInputDialog touch;
    InputProbe probe;
    touch.AddCustomControl(1, 0, &probe, 40, 20, KXTRUE);
    const int x = probe.GetX0() + 5, y = probe.GetY0() + 5;
    const WzVec2i one[1] = {{x, y}};
    EXPECT_EQ(KXFALSE, touch.SetTouchState(1, one));
    touch.SetMouseState(KXTRUE, KXFALSE, KXFALSE, x, y);  // held touch: the mouse press is ignored
    touch.SetMouseState(KXFALSE, KXFALSE, KXFALSE, x, y);
    touch.SetTouchState(0, one);
    EXPECT_EQ("down " + std::to_string(x) + " " + std::to_string(y) + ";up " + std::to_string(x) + " " + std::to_string(y) + ";", probe.log);
}

TEST_F(DialogInputTest, InputGoesToTheInnermostModalDialog)
{
    DialogInputDialog modal;
    WzGuiButton *const yes = modal.AddTextButton(1, WZKEY_Y, WZGUIBUTTONTYPE_PUSH, "Yes", KXTRUE);
    dlg.AttachModalDialog(&modal);
    EXPECT_EQ(KXTRUE, dlg.KeyIn(WZKEY_Y, KXFALSE, KXFALSE, KXFALSE));
    EXPECT_EQ(KXFALSE, dlg.KeyIn(WZKEY_A, KXFALSE, KXFALSE, KXFALSE));
    EXPECT_EQ("Yes;", modal.clicks);
    EXPECT_EQ("", dlg.clicks);
    EXPECT_EQ("", dlg.keys);
    EXPECT_EQ(KXTRUE, dlg.VirtualClick("a"));  // script commands act on the dialog they are given
    EXPECT_EQ("A;", dlg.clicks);
    const WzVec2i yc = yes->GetCenter();
    dlg.SetMouseState(KXTRUE, KXFALSE, KXFALSE, yc.x, yc.y);
    dlg.SetMouseState(KXFALSE, KXFALSE, KXFALSE, yc.x, yc.y);
    EXPECT_EQ("Yes;Yes;", modal.clicks);
    EXPECT_EQ(yes, modal.GetFocus());
    EXPECT_EQ(a, dlg.GetFocus());  // from the script click only
    modal.SetNeedRedraw(KXTRUE);
    dlg.SetNeedRedraw(KXFALSE);
    EXPECT_EQ(KXTRUE, dlg.NeedRedraw());
    dlg.DetachModalDialog();
}

// An item kind with entries: eats the arrow keys when focused and selects by index or text.
class InputChooser : public WzGuiDialogItem {
public:
    KXBOOL MayEatThisKeyStroke(int key, KXBOOL, KXBOOL, KXBOOL) const override { return (key == WZKEY_UP || key == WZKEY_DOWN) ? KXTRUE : KXFALSE; }
    KXBOOL VirtualSelect(int index) override
    {
        log += "index " + std::to_string(index) + ";";
        return KXTRUE;
    }
    KXBOOL VirtualSelect(const KxString &text) override
    {
        log += std::string("text ") + text.Txt() + ";";
        return KXTRUE;
    }
    std::string log;
};

TEST_F(DialogInputTest, SelectionAndKeyQuestionsGoToTheItemKinds)
{
    InputChooser first, second;
    dlg.AddCustomControl(dlg.MakeIdent("list"), 0, &first, 40, 20, KXTRUE);
    dlg.AddCustomControl(dlg.MakeIdent("other"), 0, &second, 40, 20, KXTRUE);
    const struct {
        const char *name;
        KXBOOL byText;
        KXBOOL result;
        const char *firstLog, *secondLog;
    } cases[] = {
        {"list", KXFALSE, KXTRUE, "index 2;", ""}, {"other", KXTRUE, KXTRUE, "", "text Beta;"}, {"a", KXFALSE, KXFALSE, "", ""},  // a button has no entries
        {"missing", KXTRUE, KXFALSE, "", ""},      {"List", KXFALSE, KXFALSE, "", ""},                                            // names are matched exactly
    };
    for (const auto &c : cases) {
        first.log.clear();
        second.log.clear();
        const KXBOOL got = (c.byText == KXTRUE ? dlg.VirtualSelect(c.name, KxString("Beta")) : dlg.VirtualSelect(c.name, 2));
        EXPECT_EQ(c.result, got) << c.name;
        EXPECT_EQ(c.firstLog, first.log) << c.name;
        EXPECT_EQ(c.secondLog, second.log) << c.name;
    }
    EXPECT_EQ(nullptr, dlg.GetFocus());
    EXPECT_EQ(KXFALSE, dlg.MayEatThisKeyStroke(WZKEY_UP, KXFALSE, KXFALSE, KXFALSE));  // no focus
    dlg.SetFocus(a);
    EXPECT_EQ(KXFALSE, dlg.MayEatThisKeyStroke(WZKEY_UP, KXFALSE, KXFALSE, KXFALSE));  // a button eats nothing
    dlg.SetFocus(&first);
    EXPECT_EQ(KXTRUE, dlg.MayEatThisKeyStroke(WZKEY_UP, KXFALSE, KXFALSE, KXFALSE));
    EXPECT_EQ(KXFALSE, dlg.MayEatThisKeyStroke(WZKEY_A, KXFALSE, KXFALSE, KXFALSE));
    DialogInputDialog modal;
    dlg.AttachModalDialog(&modal);  // the innermost dialog's focus answers
    EXPECT_EQ(KXFALSE, dlg.MayEatThisKeyStroke(WZKEY_UP, KXFALSE, KXFALSE, KXFALSE));
    dlg.DetachModalDialog();
}

}  // namespace

namespace {

// A column of buttons taller and wider than a 200 by 150 window: the wheel that no item uses
// moves it so that every button comes into the window, its edges going no further than the
// window's; TAB brings the focused button in; a dialog that fits stays where it is.
TEST(DialogScrollTest, TheWheelAndTabBringEveryPartOfALargeDialogIntoTheWindow)
{
    RecordingDrawing window;
    window.windowWidth = 200;
    window.windowHeight = 150;
    WzGuiDialog dlg;
    dlg.Initialize();
    dlg.SetTopLeftCorner(8, 8);
    std::vector<WzGuiButton *> buttons;
    for (int i = 0; i < 20; ++i) {
        buttons.push_back(dlg.AddTextButton(0, 0, WZGUIBUTTONTYPE_PUSH, (std::string(40, 'W') + std::to_string(i)).c_str(), KXTRUE));
    }
    dlg.Fit();
    ASSERT_LT(150, dlg.GetHeight());
    ASSERT_LT(200, dlg.GetWidth());
    const auto inside = [&](const WzGuiButton *b) { return 0 <= b->GetY0() && b->GetY0() + b->GetHeight() <= 150; };
    std::vector<bool> seen(buttons.size(), false);
    for (int step = 0; step < 100; ++step) {
        for (size_t i = 0; i < buttons.size(); ++i) {
            seen[i] = seen[i] || inside(buttons[i]);
        }
        if (dlg.KeyIn(WZKEY_WHEELDOWN, KXFALSE, KXFALSE, KXFALSE) != KXTRUE) {
            break;
        }
    }
    EXPECT_EQ(std::vector<bool>(buttons.size(), true), seen);
    EXPECT_EQ(150, dlg.GetTopY() + dlg.GetHeight()) << "the bottom stops at the window's";
    EXPECT_EQ(8, dlg.GetLeftX()) << "up and down only";
    EXPECT_EQ(KXTRUE, dlg.KeyIn(WZKEY_WHEELDOWN, KXTRUE, KXFALSE, KXFALSE)) << "Shift: sideways";
    while (dlg.KeyIn(WZKEY_WHEELDOWN, KXTRUE, KXFALSE, KXFALSE) == KXTRUE) {
    }
    EXPECT_EQ(200, dlg.GetLeftX() + dlg.GetWidth()) << "the right edge stops at the window's";
    while (dlg.KeyIn(WZKEY_WHEELUP, KXFALSE, KXFALSE, KXFALSE) == KXTRUE) {
    }
    EXPECT_EQ(0, dlg.GetTopY());
    dlg.SetFocus(buttons[0]);
    dlg.KeyIn(WZKEY_TAB, KXTRUE, KXFALSE, KXFALSE);  // backwards, to the last button
    ASSERT_EQ(buttons.back(), dlg.GetFocus());
    EXPECT_TRUE(inside(buttons.back())) << "at " << buttons.back()->GetY0();

    WzGuiDialog small;
    small.Initialize();
    small.SetTopLeftCorner(8, 8);
    small.AddTextButton(0, 0, WZGUIBUTTONTYPE_PUSH, "OK", KXTRUE);
    small.Fit();
    EXPECT_EQ(KXFALSE, small.KeyIn(WZKEY_WHEELDOWN, KXFALSE, KXFALSE, KXFALSE));
    EXPECT_EQ(8, small.GetTopY());
}

}  // namespace
