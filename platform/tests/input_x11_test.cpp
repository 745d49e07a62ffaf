/*
 * Drives the window layer's keyboard and mouse input from a second X11 client and checks what the
 * polling calls return. One window serves the whole suite, and each test sends events to it,
 * delivers them, then drains the key, character and mouse buffers. Held keys and buttons live in
 * the window layer and outlast a test, so a test that presses something must also release it or
 * send a focus-out. The cases cover key translation, typing order, motion merging, full buffers,
 * focus loss and the calls that clear pending input.
 */
#include "platform/wzmouse.h"
#include "platform/wztypedinput.h"
#include "platform/wzwindow.h"

#include "platform/tests/x11_support.h"

#include <X11/keysym.h>

#include <string>
#include <vector>

namespace {

const char *const inputTitle = "Window layer input test";

// One result of WzGetMouseEvent: the event code, the three button states and the position.
// Equality covers all six fields, so whole sequences can be compared at once.
struct MouseEvent {
    int code, lb, mb, rb, x, y;
    bool operator==(const MouseEvent &other) const
    {
        return code == other.code && lb == other.lb && mb == other.mb && rb == other.rb && x == other.x && y == other.y;
    }
};

// Lets a failed comparison print readable events; three held buttons show as "buttons 111".
std::ostream &operator<<(std::ostream &out, const MouseEvent &e)
{
    return out << "{code " << e.code << ", buttons " << e.lb << e.mb << e.rb << ", at " << e.x << "," << e.y << "}";
}

// Drains the mouse buffer, oldest event first. The call that finds it empty still fills in the
// current state, which is left out of the result.
std::vector<MouseEvent> TakeMouseEvents()
{
    std::vector<MouseEvent> events;
    for (;;) {
        MouseEvent e = {0, 0, 0, 0, 0, 0};
        e.code = WzGetMouseEvent(e.lb, e.mb, e.rb, e.x, e.y);
        if (e.code == WZMOUSEEVENT_NONE) {
            return events;
        }
        events.push_back(e);
    }
}

// Zero marks the empty buffer, so it can stand for no key. Characters are buffered apart and have
// to be drained by TakeChars.
std::vector<int> TakeKeys()
{
    std::vector<int> keys;
    for (int key = WzInkey(); key != 0; key = WzInkey()) {
        keys.push_back(key);
    }
    return keys;
}

std::vector<int> TakeChars()
{
    std::vector<int> chars;
    for (int ch = WzInkeyChar(); ch != 0; ch = WzInkeyChar()) {
        chars.push_back(ch);
    }
    return chars;
}

class InputTest : public ::testing::Test {
protected:
    // Runs once before the first test; the tests find the window again by its title.
    static void SetUpTestSuite() { OpenTestWindow(inputTitle); }

    // Delivers before draining, so that events still on their way from the previous test end up in
    // the buffers and are thrown away. The last check fails here if an earlier test left a key
    // held, since a drained buffer does not release keys.
    void SetUp() override
    {
        window = client.FindWindow(inputTitle);
        ASSERT_NE(window, 0u);
        client.DeliverToWindowLayer();
        TakeKeys();
        TakeChars();
        TakeMouseEvents();
        ASSERT_EQ(WzCheckKeyHeldDown(), 0);
    }

    // Tests call this between sending events and checking their effect.
    void Deliver() { client.DeliverToWindowLayer(); }

    X11TestClient client;
    Window window = 0;
};

TEST_F(InputTest, WithNothingPendingTheBuffersAreEmptyAndThePointerIsCurrent)
{
    EXPECT_EQ(WzInkey(), 0);
    EXPECT_EQ(WzInkeyChar(), 0);

    // The pointer is shared with tests beside this one: retry if one of them moved it.
    MouseEvent now = {-1, -1, -1, -1, -1, -1};
    for (int attempt = 0; attempt < 5; ++attempt) {
        // With no source window, the pointer goes to 37,41 measured from the window's origin,
        // wherever it was before.
        XWarpPointer(client.GetDisplay(), None, window, 0, 0, 0, 0, 37, 41);
        // Waits until the server has carried out the move; without it the request could still sit
        // in this client's output buffer during the query below.
        XSync(client.GetDisplay(), False);
        now.code = WzGetMouseEvent(now.lb, now.mb, now.rb, now.x, now.y);
        if (now.x == 37 && now.y == 41) {
            break;
        }
    }
    // With no event buffered, the call reports NONE together with the live pointer position.
    EXPECT_EQ(now, (MouseEvent{WZMOUSEEVENT_NONE, 0, 0, 0, 37, 41}));
}

// Each row presses and releases one key with a given modifier mask. The mask travels inside the
// event and no modifier key is pressed, so the character has to follow the mask, while the
// held-key check after the release still finds nothing down.
TEST_F(InputTest, KeysGiveTheirCodesAndCharacters)
{
    const struct {
        KeySym symbol;
        unsigned int state;
        int code;
        // Zero means that the key types no character.
        int ch;
    } cases[] = {
        {XK_a, 0, WZKEY_A, 'a'},
        {XK_a, ShiftMask, WZKEY_A, 'A'},
        {XK_a, LockMask, WZKEY_A, 'A'},
        {XK_a, ShiftMask | LockMask, WZKEY_A, 'A'},
        {XK_1, 0, WZKEY_1, '1'},
        {XK_1, ShiftMask, WZKEY_1, '!'},
        {XK_1, LockMask, WZKEY_1, '1'},  // caps lock upper-cases letters only
        {XK_1, ShiftMask | LockMask, WZKEY_1, '!'},
        {XK_bracketleft, ShiftMask, WZKEY_LBRACKET, '{'},
        {XK_a, ControlMask, WZKEY_A, 0},  // ctrl and alt type nothing
        {XK_a, Mod1Mask, WZKEY_A, 0},
        {XK_1, ControlMask | ShiftMask, WZKEY_1, 0},
        {XK_space, 0, WZKEY_SPACE, ' '},
        {XK_space, ShiftMask, WZKEY_SPACE, ' '},  // a key with one symbol types it with shift
        {XK_Return, 0, WZKEY_ENTER, 10},
        {XK_Escape, 0, WZKEY_ESC, 27},
        {XK_BackSpace, 0, WZKEY_BS, 8},
        {XK_Tab, 0, WZKEY_TAB, 9},
        {XK_F1, 0, WZKEY_F1, 0},
        {XK_F12, 0, WZKEY_F12, 0},
        {XK_Delete, 0, WZKEY_DEL, 0},
        {XK_Prior, 0, WZKEY_PAGEUP, 0},
        {XK_Left, 0, WZKEY_LEFT, 0},
        {XK_Shift_L, 0, WZKEY_SHIFT, 0},
        {XK_Shift_R, 0, WZKEY_SHIFT, 0},  // the right-hand modifiers report the left codes
        {XK_Control_R, 0, WZKEY_CTRL, 0},
        {XK_Alt_R, 0, WZKEY_ALT, 0},
        {XK_Caps_Lock, 0, WZKEY_CAPSLOCK, 0},
        {XK_Pause, 0, WZKEY_PAUSEBREAK, 0},
        {XK_KP_Add, 0, WZKEY_TENPLUS, '+'},
        {XK_KP_Enter, 0, WZKEY_TENENTER, 10},
        {XK_KP_End, 0, WZKEY_TEN1, 0},  // the keypad digits sit behind the cursor symbols
        {XK_KP_Delete, 0, WZKEY_TENDOT, 0},
        {XK_equal, 0, WZKEY_PLUS, '='},  // the key of = and + is the plus key
        {XK_equal, ShiftMask, WZKEY_PLUS, '+'},
    };
    for (const auto &c : cases) {
        const std::string name = std::string(XKeysymToString(c.symbol)) + " state " + std::to_string(c.state);
        // A symbol the keyboard map lacks has keycode 0 and could not be sent as a key event, so
        // this stops with a clear message.
        ASSERT_NE(XKeysymToKeycode(client.GetDisplay(), c.symbol), 0) << name << " is not on the keyboard";

        client.SendKey(window, c.symbol, true, c.state);
        Deliver();
        EXPECT_EQ(TakeKeys(), std::vector<int>{c.code}) << name;
        // A row with ch 0 must leave the buffer empty, which differs from a buffer holding one
        // zero.
        EXPECT_EQ(TakeChars(), c.ch != 0 ? std::vector<int>{c.ch} : std::vector<int>{}) << name;
        // Reading the buffers does not release the key: it counts as held until the release
        // arrives.
        EXPECT_EQ(WzGetKeyState(c.code), 1) << name;
        EXPECT_EQ(WzCheckKeyHeldDown(), 1) << name;

        client.SendKey(window, c.symbol, false, c.state);
        Deliver();
        EXPECT_EQ(WzGetKeyState(c.code), 0) << name;
        EXPECT_EQ(WzCheckKeyHeldDown(), 0) << name;
        EXPECT_TRUE(TakeKeys().empty()) << name << ": a release buffers nothing";
    }
}

// Keys with a keycode on the keyboard but no code in the window layer must leave the buffers and
// the held-key state alone.
TEST_F(InputTest, KeysWithoutACodeChangeNothing)
{
    for (KeySym symbol : {XK_grave, XK_Print, XK_Scroll_Lock, XK_Super_L}) {
        ASSERT_NE(XKeysymToKeycode(client.GetDisplay(), symbol), 0) << XKeysymToString(symbol);
        client.SendKey(window, symbol, true, 0);
        Deliver();
        EXPECT_TRUE(TakeKeys().empty()) << XKeysymToString(symbol);
        EXPECT_TRUE(TakeChars().empty()) << XKeysymToString(symbol);
        EXPECT_EQ(WzCheckKeyHeldDown(), 0) << XKeysymToString(symbol);
        // Not delivered at once: the next pass delivers it together with its own press, and the
        // call after the loop takes the last one.
        client.SendKey(window, symbol, false, 0);
    }
    Deliver();
}

// Keeps a key held while asking for codes outside the valid range, so the zeros do not come from
// an idle keyboard. WZKEY_NUM_KEYCODE itself already counts as outside.
TEST_F(InputTest, KeyStatesOutsideTheCodesAreZero)
{
    client.SendKey(window, XK_b, true, 0);
    Deliver();
    EXPECT_EQ(WzGetKeyState(WZKEY_B), 1);
    for (int code : {0, -1, (int)WZKEY_NUM_KEYCODE, 1000, -1000}) {
        EXPECT_EQ(WzGetKeyState(code), 0) << "code " << code;
    }
    client.SendKey(window, XK_b, false, 0);
    Deliver();
}

// The 257th unread key press still shows as held, but neither it nor its character is buffered.
TEST_F(InputTest, FullKeyAndCharacterBuffersDropNewEntries)
{
    for (int i = 0; i < 256; ++i) {
        // Repeated presses without a release each add a key and a character, so 256 of them fill
        // both buffers.
        client.SendKey(window, XK_b, true, 0);
    }
    client.SendKey(window, XK_c, true, 0);
    Deliver();
    EXPECT_EQ(WzGetKeyState(WZKEY_C), 1);
    // Pushed entries meet the same limit as typed ones: both buffers are still full, so this key
    // and the character after it are dropped.
    WzPushKey(WZKEY_D);
    WzPushChar('d');
    EXPECT_EQ(TakeKeys(), std::vector<int>(256, WZKEY_B));
    EXPECT_EQ(TakeChars(), std::vector<int>(256, 'b'));

    // Once drained, the buffers take entries again; being full leaves no lasting effect.
    WzPushKey(WZKEY_D);
    WzPushChar('d');
    EXPECT_EQ(TakeKeys(), std::vector<int>{WZKEY_D});
    EXPECT_EQ(TakeChars(), std::vector<int>{'d'});

    client.SendKey(window, XK_b, false, 0);
    client.SendKey(window, XK_c, false, 0);
    Deliver();
    EXPECT_EQ(WzCheckKeyHeldDown(), 0);
}

// What a reader that takes keys and characters in their order gets, as "K<code>" and "C<ch>".
std::string TakeTypedInOrder(int keyLimit)
{
    // Keys and characters go into one string, so their relative order shows, which two separate
    // lists would lose.
    std::string taken;
    WzTakeTypedInOrder(
        keyLimit, [&](int key) { taken += "K" + std::to_string(key) + " "; }, [&](int ch) { taken += "C" + std::to_string(ch) + " "; });
    return taken;
}

// Keys pressed in one pass of the events, and keys and characters pushed as a script pushes
// them, come out in the order they went in, whatever the key limit leaves for later.
TEST_F(InputTest, KeysAndCharactersAreTakenInTheOrderTheyWereTyped)
{
    // The expected pieces. 97, 98 and 8 are the characters of a, b and backspace; F1 types nothing
    // and so has no C part.
    const std::string a = "K" + std::to_string(WZKEY_A) + " C97 ", b = "K" + std::to_string(WZKEY_B) + " C98 ";
    const std::string bs = "K" + std::to_string(WZKEY_BS) + " C8 ", f1 = "K" + std::to_string(WZKEY_F1) + " ";
    for (KeySym symbol : {XK_a, XK_BackSpace, XK_F1, XK_b}) {
        client.SendKey(window, symbol, true, 0);
        client.SendKey(window, symbol, false, 0);
    }
    Deliver();
    // The limit counts keys, not characters. Two keys are taken here, and the character typed
    // after the second comes with them; the reading then stops in front of F1.
    EXPECT_EQ(TakeTypedInOrder(2), a + bs);
    EXPECT_EQ(TakeTypedInOrder(1), f1);
    EXPECT_EQ(TakeTypedInOrder(1), b);
    EXPECT_EQ(TakeTypedInOrder(1), "");

    // The order is now x, backspace, y, z, F1. With a limit of 0 the x still comes out, because no
    // key stands before it, while y and z wait behind the backspace.
    WzPushChar('x');
    WzPushKey(WZKEY_BS);
    WzPushChar('y');
    WzPushChar('z');
    WzPushKey(WZKEY_F1);
    EXPECT_EQ(TakeTypedInOrder(0), "C120 ") << "no key is taken, only the character before the first";
    EXPECT_EQ(TakeTypedInOrder(wzEveryWaitingKey), "K" + std::to_string(WZKEY_BS) + " C121 C122 " + f1);

    // A character waits behind a key typed before it; the plain readers take either buffer.
    WzPushKey(WZKEY_ESC);
    // Pushed after the escape key, so the order-aware reader returns 0 while that key waits.
    // WzInkeyChar ignores the order and takes the character anyway. The last check returns 0
    // because nothing is left.
    WzPushChar('q');
    EXPECT_EQ(WzInkeyCharBeforeNextKey(), 0);
    EXPECT_EQ(WzInkeyChar(), 'q');
    EXPECT_EQ(WzInkey(), WZKEY_ESC);
    EXPECT_EQ(WzInkeyCharBeforeNextKey(), 0);
}

// Presses and releases the three buttons one after another, with a new position for each event so
// that a mix-up shows.
TEST_F(InputTest, ButtonsMakeEventsWithTheButtonStatesAfterTheChange)
{
    client.SendButton(window, Button1, true, 10, 20, ShiftMask);
    client.SendButton(window, Button2, true, 11, 21, ControlMask);
    // The mask says that no button is down, yet the expected event has all three held: the states
    // come from the presses seen so far, not from the mask.
    client.SendButton(window, Button3, true, 12, 22, 0);
    client.SendButton(window, Button1, false, 13, 23, Button1Mask);
    client.SendButton(window, Button2, false, 14, 24, 0);
    client.SendButton(window, Button3, false, 15, 25, 0);
    Deliver();
    const std::vector<MouseEvent> expected = {
        {WZMOUSEEVENT_LBUTTONDOWN, 1, 0, 0, 10, 20}, {WZMOUSEEVENT_MBUTTONDOWN, 1, 1, 0, 11, 21}, {WZMOUSEEVENT_RBUTTONDOWN, 1, 1, 1, 12, 22},
        {WZMOUSEEVENT_LBUTTONUP, 0, 1, 1, 13, 23},   {WZMOUSEEVENT_MBUTTONUP, 0, 0, 1, 14, 24},   {WZMOUSEEVENT_RBUTTONUP, 0, 0, 0, 15, 25},
    };
    EXPECT_EQ(TakeMouseEvents(), expected);
}

TEST_F(InputTest, TheMouseStateKeepsTheLastKnownButtons)
{
    client.SendButton(window, Button3, true, 5, 5, 0);
    Deliver();
    int lb = -1, mb = -1, rb = -1, x = 0, y = 0;
    // Reads the state without taking an event: the press is still buffered and already counts. The
    // variables start at -1, so an output left unwritten would show.
    WzGetMouseState(lb, mb, rb, x, y);
    EXPECT_EQ(lb, 0);
    EXPECT_EQ(mb, 0);
    EXPECT_EQ(rb, 1);
    TakeMouseEvents();
    EXPECT_EQ(WzGetMouseEvent(lb, mb, rb, x, y), WZMOUSEEVENT_NONE);
    EXPECT_EQ(rb, 1);  // an empty buffer reports the current state

    client.SendButton(window, Button3, false, 5, 5, 0);
    Deliver();
    TakeMouseEvents();
    WzGetMouseState(lb, mb, rb, x, y);
    EXPECT_EQ(rb, 0);
}

// Consecutive motions collapse into one event with the newest position. Five motions from 10,50 to
// 14,46 give the single event at 14,46.
TEST_F(InputTest, MotionsMergeUntilTheButtonsOrModifiersChange)
{
    const struct {
        const char *name;
        // The lambdas capture nothing and so convert to this plain function pointer; the client
        // and the window are passed in.
        void (*send)(X11TestClient &, Window);
        std::vector<MouseEvent> expected;
    } cases[] = {
        {"plain motions",
         [](X11TestClient &c, Window w) {
             for (int i = 0; i < 5; ++i) {
                 c.SendMotion(w, 10 + i, 50 - i, 0);
             }
         },
         {{WZMOUSEEVENT_MOVE, 0, 0, 0, 14, 46}}},
        {"a press between motions",
         [](X11TestClient &c, Window w) {
             c.SendMotion(w, 1, 1, 0);
             c.SendMotion(w, 2, 2, 0);
             // Ends the run of motions. Those before it merge to 2,2 and those after it to 5,5,
             // and neither run may cross the press.
             c.SendButton(w, Button1, true, 3, 3, 0);
             c.SendMotion(w, 4, 4, Button1Mask);
             c.SendMotion(w, 5, 5, Button1Mask);
             c.SendButton(w, Button1, false, 6, 6, Button1Mask);
         },
         {{WZMOUSEEVENT_MOVE, 0, 0, 0, 2, 2},
          {WZMOUSEEVENT_LBUTTONDOWN, 1, 0, 0, 3, 3},
          {WZMOUSEEVENT_MOVE, 1, 0, 0, 5, 5},
          {WZMOUSEEVENT_LBUTTONUP, 0, 0, 0, 6, 6}}},
        {"a modifier change between motions",
         [](X11TestClient &c, Window w) {
             c.SendMotion(w, 7, 7, 0);
             // The modifiers differ from the motion before, so a new event starts; the next motion
             // has the same mask and moves it on to 9,9. The modifiers are not part of the result,
             // only their effect on merging is.
             c.SendMotion(w, 8, 8, ShiftMask);
             c.SendMotion(w, 9, 9, ShiftMask);
             c.SendMotion(w, 10, 10, ControlMask);
         },
         {{WZMOUSEEVENT_MOVE, 0, 0, 0, 7, 7}, {WZMOUSEEVENT_MOVE, 0, 0, 0, 9, 9}, {WZMOUSEEVENT_MOVE, 0, 0, 0, 10, 10}}},
    };
    for (const auto &c : cases) {
        c.send(client, window);
        Deliver();
        EXPECT_EQ(TakeMouseEvents(), c.expected) << c.name;
    }
}

// X reports a wheel step as a press and release of button 4 or 5. The window layer turns these
// into key codes, which count as held between the two events and buffer one key on the press.
TEST_F(InputTest, TheWheelGivesKeyCodesAndNoMouseEvents)
{
    const struct {
        unsigned int button;
        int code;
    } cases[] = {{Button4, WZKEY_WHEELUP}, {Button5, WZKEY_WHEELDOWN}};
    for (const auto &c : cases) {
        client.SendButton(window, c.button, true, 20, 20, 0);
        Deliver();
        EXPECT_EQ(WzGetKeyState(c.code), 1) << "button " << c.button;
        EXPECT_EQ(TakeKeys(), std::vector<int>{c.code}) << "button " << c.button;
        client.SendButton(window, c.button, false, 20, 20, 0);
        Deliver();
        EXPECT_EQ(WzGetKeyState(c.code), 0) << "button " << c.button;
        EXPECT_TRUE(TakeKeys().empty()) << "button " << c.button;
        EXPECT_TRUE(TakeMouseEvents().empty()) << "button " << c.button;
    }
}

TEST_F(InputTest, ButtonsBeyondTheWheelAreIgnored)
{
    // Given as numbers because Xlib has names for buttons 1 to 5 only.
    for (unsigned int button : {6u, 7u, 8u}) {
        client.SendButton(window, button, true, 30, 30, 0);
        client.SendButton(window, button, false, 30, 30, 0);
    }
    Deliver();
    EXPECT_TRUE(TakeMouseEvents().empty());
    EXPECT_TRUE(TakeKeys().empty());
}

// A full mouse buffer drops a button event entirely, its button state included, and a
// motion that cannot merge.
TEST_F(InputTest, AFullMouseBufferDropsNewEvents)
{
    // 128 clicks make 256 events, which fill the buffer exactly. The x coordinate numbers the
    // click, and y is 0 for a press and 1 for a release.
    for (int i = 0; i < 128; ++i) {
        client.SendButton(window, Button1, true, i, 0, 0);
        client.SendButton(window, Button1, false, i, 1, 0);
    }
    // The 257th event. It is dropped, so the left button must still read as up below, and no
    // release is needed at the end.
    client.SendButton(window, Button1, true, 200, 200, 0);
    // The newest buffered event is a release, so there is no motion to merge into and this one is
    // dropped as well.
    client.SendMotion(window, 201, 201, 0);
    Deliver();
    int lb = -1, mb = -1, rb = -1, x = 0, y = 0;
    WzGetMouseState(lb, mb, rb, x, y);
    EXPECT_EQ(lb, 0);
    const std::vector<MouseEvent> events = TakeMouseEvents();
    ASSERT_EQ(events.size(), 256u);
    EXPECT_EQ(events.front(), (MouseEvent{WZMOUSEEVENT_LBUTTONDOWN, 1, 0, 0, 0, 0}));
    // The last event is the release of click 127, which shows that the new events were lost and no
    // old ones were overwritten.
    EXPECT_EQ(events.back(), (MouseEvent{WZMOUSEEVENT_LBUTTONUP, 0, 0, 0, 127, 1}));
}

// A window without the focus may not see the releases, so the focus-out has to clear the held
// state. No releases are sent here: the focus-out alone must leave no key held.
TEST_F(InputTest, LosingTheFocusForgetsHeldKeys)
{
    client.SendKey(window, XK_Control_L, true, 0);
    client.SendKey(window, XK_x, true, ControlMask);
    Deliver();
    EXPECT_EQ(WzGetKeyState(WZKEY_CTRL), 1);
    EXPECT_EQ(WzGetKeyState(WZKEY_X), 1);
    client.SendFocusOut(window);
    Deliver();
    EXPECT_EQ(WzCheckKeyHeldDown(), 0);
    EXPECT_EQ(TakeKeys(), (std::vector<int>{WZKEY_CTRL, WZKEY_X}));  // the presses stay buffered
}

// A window given the focus and typed to at once takes the focus-out that the change sends
// and the keys in one poll: the keys pressed after it stay held.
TEST_F(InputTest, KeysPressedAfterTheFocusLeftStayHeld)
{
    client.SendKey(window, XK_Shift_L, true, 0);
    // Its place in the sequence matters: shift is pressed before it and is forgotten, alt and f
    // are pressed after it and stay held. Clearing the state only after the whole batch would lose
    // those two.
    client.SendFocusOut(window);
    client.SendKey(window, XK_Alt_L, true, 0);
    client.SendKey(window, XK_f, true, Mod1Mask);
    Deliver();
    EXPECT_EQ(WzGetKeyState(WZKEY_SHIFT), 0);  // held before the focus left
    EXPECT_EQ(WzGetKeyState(WZKEY_ALT), 1);
    EXPECT_EQ(WzGetKeyState(WZKEY_F), 1);
    EXPECT_EQ(TakeKeys(), (std::vector<int>{WZKEY_SHIFT, WZKEY_ALT, WZKEY_F}));
    // Stands in for releasing alt and f, so the next test starts with no key held.
    client.SendFocusOut(window);
    Deliver();
    EXPECT_EQ(WzCheckKeyHeldDown(), 0);
}

// The clear has to process the pending releases, not just empty the buffers; otherwise the key and
// the button would go on reading as held.
TEST_F(InputTest, ClearingTheEventQueueWaitsForHeldKeysAndEmptiesEveryBuffer)
{
    client.SendKey(window, XK_q, true, 0);
    client.SendButton(window, Button1, true, 3, 3, 0);
    Deliver();
    ASSERT_EQ(WzGetKeyState(WZKEY_Q), 1);
    // The releases are on their way but not yet polled: the clear must take them.
    client.SendKey(window, XK_q, false, 0);
    client.SendButton(window, Button1, false, 3, 3, 0);
    client.SendMotion(window, 4, 4, 0);
    // Makes sure that the server has the releases and the motion before the clear looks for them.
    // Deliver is left out on purpose, since it would hand them to the window layer too early.
    XSync(client.GetDisplay(), False);
    // The pushed key, character and paint request fill the other buffers, so the clear has
    // something to remove from each.
    WzPushKey(WZKEY_W);
    WzPushChar('w');
    WzPushOnPaintEvent();

    WzClearEventQueue();

    EXPECT_EQ(WzCheckKeyHeldDown(), 0);
    EXPECT_EQ(WzInkey(), 0);
    EXPECT_EQ(WzInkeyChar(), 0);
    EXPECT_EQ(WzCheckWindowExposure(), 0);
    EXPECT_TRUE(TakeMouseEvents().empty());
    int lb = -1, mb = -1, rb = -1, x = 0, y = 0;
    WzGetMouseState(lb, mb, rb, x, y);
    // The button's release was taken into account although its event was thrown away.
    EXPECT_EQ(lb, 0);
}

// The flag forms carry the same events and states, each held button as KXTRUE.
TEST_F(InputTest, FlagFormsOfTheMouse)
{
    client.SendButton(window, Button2, true, 7, 8, 0);
    client.SendButton(window, Button1, true, 9, 10, Button2Mask);
    Deliver();
    const struct {
        int event;
        KXBOOL left, middle, right;
        int x, y;
    } expected[] = {
        {WZMOUSEEVENT_MBUTTONDOWN, KXFALSE, KXTRUE, KXFALSE, 7, 8},
        {WZMOUSEEVENT_LBUTTONDOWN, KXTRUE, KXTRUE, KXFALSE, 9, 10},
        {WZMOUSEEVENT_NONE, KXTRUE, KXTRUE, KXFALSE, -1, -1},  // the current state; the pointer may be anywhere
    };
    for (const auto &e : expected) {
        // Start from a value that is neither true nor false, so a flag left unset fails.
        KXBOOL left = KXUNDECIDED, middle = KXUNDECIDED, right = KXUNDECIDED;
        int x = 0, y = 0;
        EXPECT_EQ(e.event, WzGetMouseEvent(left, middle, right, x, y));
        EXPECT_EQ(e.left, left) << e.event;
        EXPECT_EQ(e.middle, middle) << e.event;
        EXPECT_EQ(e.right, right) << e.event;
        // A negative x marks the row whose position is not checked.
        if (e.x >= 0) {
            EXPECT_EQ(e.x, x);
            EXPECT_EQ(e.y, y);
        }
    }
    KXBOOL left = KXUNDECIDED, middle = KXUNDECIDED, right = KXUNDECIDED;
    int x = 0, y = 0;
    // Reports the current state like the last row above: both buttons are still held.
    WzMouse(left, middle, right, x, y);
    EXPECT_EQ(KXTRUE, left);
    EXPECT_EQ(KXTRUE, middle);
    EXPECT_EQ(KXFALSE, right);

    // Releases both buttons, since their state would carry over into the next test.
    client.SendButton(window, Button1, false, 9, 10, Button1Mask | Button2Mask);
    client.SendButton(window, Button2, false, 9, 10, Button2Mask);
    Deliver();
    TakeMouseEvents();
    WzMouse(left, middle, right, x, y);
    EXPECT_EQ(KXFALSE, left);
    EXPECT_EQ(KXFALSE, middle);
    EXPECT_EQ(KXFALSE, right);
}

// The clicks made while a menu item ran are dropped, those delivered and those still pending
// alike; the keys stay.
TEST_F(InputTest, DiscardingMouseEventsKeepsTheKeys)
{
    client.SendButton(window, Button1, true, 4, 4, 0);
    client.SendButton(window, Button1, false, 4, 4, Button1Mask);
    Deliver();
    // The left click is already in the window layer, while this right click and the key go no
    // further than the X connection, so the discard meets both kinds.
    client.SendButton(window, Button3, true, 5, 5, 0);
    client.SendButton(window, Button3, false, 5, 5, Button3Mask);
    client.SendKey(window, XK_a, true, 0);
    client.SendKey(window, XK_a, false, 0);
    XSync(client.GetDisplay(), False);
    WzDiscardMouseEvents();
    Deliver();  // what the discard did not take would come now
    EXPECT_TRUE(TakeMouseEvents().empty());
    // One code for the press; the release buffers nothing.
    EXPECT_EQ(std::vector<int>{WZKEY_A}, TakeKeys());
}

}  // namespace
