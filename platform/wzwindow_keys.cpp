// The keyboard: key codes and typed characters from the X key events, the held keys, the
// buffers that WzInkey and WzInkeyChar empty, and the native text input this window lacks.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>

#include "platform/wzkeymap.h"
#include "platform/wzwindow.h"
#include "platform/wzwindow_detail.h"

namespace {

int wzKeyPress[WZKEY_NUM_KEYCODE];  // 1 while the key is held

// A key code or a character with its place in the order of everything typed, so that a
// reader of both buffers can take them in the order they came.
struct Typed {
    int value = 0;
    unsigned long long order = 0;
};
InputBuffer<Typed> keyBuffer;
InputBuffer<Typed> charBuffer;
unsigned long long typedSoFar = 0;

void AppendTyped(InputBuffer<Typed> &buffer, int value)
{
    if (buffer.Append(Typed{value, typedSoFar})) {
        ++typedSoFar;
    }
}

int TakeTyped(InputBuffer<Typed> &buffer)
{
    Typed typed;
    return buffer.TakeOldest(typed) ? typed.value : 0;
}

KeySym UpperCaseLatin(KeySym symbol)
{
    return (XK_a <= symbol && symbol <= XK_z) ? symbol - XK_a + XK_A : symbol;
}

// Letters become upper case and the right-hand modifiers their left-hand twins, so that
// both report the same key code.
KeySym NormalizeForKeyCode(KeySym symbol)
{
    switch (symbol) {
    case XK_Alt_R:
        return XK_Alt_L;
    case XK_Shift_R:
        return XK_Shift_L;
    case XK_Control_R:
        return XK_Control_L;
    default:
        return UpperCaseLatin(symbol);
    }
}

int KeyCodeOfSymbol(KeySym symbol)
{
    return symbol <= 0xffff ? WzXKeySymToWzkey((int)symbol) : WZKEY_NULL;
}

KeySym FirstSymbolOfKey(KeyCode key)
{
    int symbolsPerKey = 0;
    KeySym *symbols = XGetKeyboardMapping(display, key, 1, &symbolsPerKey);
    if (symbols == nullptr) {
        return NoSymbol;
    }
    const KeySym first = symbolsPerKey >= 1 ? symbols[0] : NoSymbol;
    XFree(symbols);
    return first;
}

// The key code of a key from its first two symbols; false when the event is to be dropped
// (a first symbol above 0xFFFF). A key whose first symbol has no code may still report the
// code of the key that the server gives for that symbol, or of its second symbol (the
// keypad digits sit second behind the keypad cursor symbols).
bool KeyCodeOfKey(KeySym first, KeySym second, int &keyCode)
{
    const KeySym symbol = NormalizeForKeyCode(first);
    if (symbol > 0xffff) {
        return false;
    }
    keyCode = KeyCodeOfSymbol(symbol);
    if (keyCode == WZKEY_NULL && symbol != NoSymbol) {
        const KeyCode producer = XKeysymToKeycode(display, symbol);
        if (producer != 0) {
            keyCode = KeyCodeOfSymbol(NormalizeForKeyCode(FirstSymbolOfKey(producer)));
        }
    }
    if (keyCode == WZKEY_NULL && second != NoSymbol) {
        keyCode = KeyCodeOfSymbol(NormalizeForKeyCode(second));
    }
    return true;
}

// The typed character: none while ctrl or alt is held; shift takes the second symbol (the
// first, upper-cased, when the key has no second one) and caps lock upper-cases letters.
int CharacterOfKey(unsigned int state, KeySym first, KeySym second)
{
    if ((state & (ControlMask | Mod1Mask)) != 0) {
        return 0;
    }
    KeySym symbol = first;
    if ((state & ShiftMask) != 0) {
        symbol = second != NoSymbol ? second : UpperCaseLatin(first);
    }
    if ((state & LockMask) != 0) {
        symbol = UpperCaseLatin(symbol);
    }
    return symbol <= 0xffff ? WzXKeySymToChar((int)symbol) : 0;
}

void ProcessKeyEvent(const XKeyEvent &event)
{
    int symbolsPerKey = 0;
    KeySym *symbols = XGetKeyboardMapping(display, (KeyCode)event.keycode, 1, &symbolsPerKey);
    const KeySym first = (symbols != nullptr && symbolsPerKey >= 1) ? symbols[0] : NoSymbol;
    const KeySym second = (symbols != nullptr && symbolsPerKey >= 2) ? symbols[1] : NoSymbol;
    if (symbols != nullptr) {
        XFree(symbols);
    }

    int keyCode = WZKEY_NULL;
    if (!KeyCodeOfKey(first, second, keyCode)) {
        return;
    }
    if (event.type == KeyRelease) {
        WzWindowDetail::ReleaseKey(keyCode);
        return;
    }
    if (keyCode == WZKEY_NULL) {
        return;
    }
    WzWindowDetail::PressKey(keyCode);
    const int ch = CharacterOfKey(event.state, first, second);
    if (ch != 0) {
        AppendTyped(charBuffer, ch);
    }
}

}  // namespace

void WzWindowDetail::ForgetHeldKeys(void)
{
    memset(wzKeyPress, 0, sizeof(wzKeyPress));
}

void WzWindowDetail::PressKey(int keyCode)
{
    wzKeyPress[keyCode] = 1;
    AppendTyped(keyBuffer, keyCode);
}

void WzWindowDetail::ReleaseKey(int keyCode)
{
    wzKeyPress[keyCode] = 0;
}

// The key and focus events in the order they came: the releases of keys held while the
// focus leaves go to the other window, so a focus-out forgets the keys held before it, but
// not a key pressed after it (the focus may come back at once, as when a window is given
// the focus and typed to).
void WzWindowDetail::PollKeyboardAndFocus(void)
{
    XEvent event;
    while (XCheckWindowEvent(display, window, KeyPressMask | KeyReleaseMask | FocusChangeMask, &event)) {
        if (event.type == FocusOut) {
            ForgetHeldKeys();
        } else if (event.type == KeyPress || event.type == KeyRelease) {
            ProcessKeyEvent(event.xkey);
        }
    }
}

int WzInkey(void)
{
    return TakeTyped(keyBuffer);
}

int WzInkeyChar(void)
{
    return TakeTyped(charBuffer);
}

int WzInkeyCharBeforeNextKey(void)
{
    const Typed *ch = charBuffer.Oldest(), *key = keyBuffer.Oldest();
    if (ch == nullptr || (key != nullptr && key->order < ch->order)) {
        return 0;
    }
    return TakeTyped(charBuffer);
}

void WzPushKey(int keyCode)
{
    AppendTyped(keyBuffer, keyCode);
}

void WzPushChar(int ch)
{
    AppendTyped(charBuffer, ch);
}

int WzGetKeyState(int keyCode)
{
    return (1 <= keyCode && keyCode < WZKEY_NUM_KEYCODE) ? wzKeyPress[keyCode] : 0;
}

void WzSetKeyState(int keyCode, int held)
{
    if (1 <= keyCode && keyCode < WZKEY_NUM_KEYCODE) {
        wzKeyPress[keyCode] = (held != 0 ? 1 : 0);
    }
}

int WzCheckKeyHeldDown(void)
{
    for (int keyCode = 1; keyCode < WZKEY_NUM_KEYCODE; ++keyCode) {
        if (WzGetKeyState(keyCode) == 1) {
            return 1;
        }
    }
    return 0;
}

void WzEnableIME(void) {}

void WzDisableIME(void) {}

bool WzIsNativeTextInputAvailable(void)
{
    return false;
}

void WzOpenNativeTextInput(int, int, int, int) {}

void WzCloseNativeTextInput(void) {}

void WzSetNativeTextInputText(const wchar_t *) {}

int WzGetNativeTextInputTextLength(void)
{
    return 0;
}

void WzGetNativeTextInputText(wchar_t *buf, int len)
{
    if (buf != nullptr && len > 0) {
        buf[0] = 0;
    }
}

int WzGetNativeTextInputEvent(void)
{
    return 0;
}
