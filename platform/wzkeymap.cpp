#include "platform/wzkeymap.h"

#include <X11/keysym.h>

#include <cctype>
#include <cstring>

namespace {

const char *const keyCodeToStr[WZKEY_NUM_KEYCODE] = {
    "NULL",      "SPACE",     "0",           "1",      "2",        "3",       "4",         "5",          "6",          "7",           "8",
    "9",         "A",         "B",           "C",      "D",        "E",       "F",         "G",          "H",          "I",           "J",
    "K",         "L",         "M",           "N",      "O",        "P",       "Q",         "R",          "S",          "T",           "U",
    "V",         "W",         "X",           "Y",      "Z",        "ESC",     "F1",        "F2",         "F3",         "F4",          "F5",
    "F6",        "F7",        "F8",          "F9",     "F10",      "F11",     "F12",       "PRINTSCRN",  "CAPSLOCK",   "SCROLLLOCK",  "PAUSEBREAK",
    "BS",        "TAB",       "ENTER",       "SHIFT",  "CTRL",     "ALT",     "INS",       "DEL",        "HOME",       "END",         "PAGEUP",
    "PAGEDOWN",  "UP",        "DOWN",        "LEFT",   "RIGHT",    "NUMLOCK", "TILDA",     "MINUS",      "PLUS",       "LBRACKET",    "RBRACKET",
    "BACKSLASH", "SEMICOLON", "SINGLEQUOTE", "COMMA",  "DOT",      "SLASH",   "TEN0",      "TEN1",       "TEN2",       "TEN3",        "TEN4",
    "TEN5",      "TEN6",      "TEN7",        "TEN8",   "TEN9",     "TENDOT",  "TENSLASH",  "TENSTAR",    "TENMINUS",   "TENPLUS",     "TENENTER",
    "WHEELUP",   "WHEELDOWN", "CONTEXT",     "HENKAN", "MUHENKAN", "KANA",    "LEFT_CTRL", "RIGHT_CTRL", "LEFT_SHIFT", "RIGHT_SHIFT", "LEFT_ALT",
    "RIGHT_ALT",
};

// Runs of consecutive key symbols that give runs of consecutive key codes, in both directions.
struct KeySymRun {
    int firstSymbol;
    int firstCode;
    int count;
};

const KeySymRun keySymRuns[] = {
    {XK_space, WZKEY_SPACE, 1},
    {XK_0, WZKEY_0, 10},
    {XK_A, WZKEY_A, 26},
    {XK_Escape, WZKEY_ESC, 1},
    {XK_F1, WZKEY_F1, 12},
    {XK_Cancel, WZKEY_PAUSEBREAK, 1},
    {XK_Caps_Lock, WZKEY_CAPSLOCK, 1},
    {XK_BackSpace, WZKEY_BS, 1},
    {XK_Tab, WZKEY_TAB, 1},
    {XK_Return, WZKEY_ENTER, 1},
    {XK_Shift_L, WZKEY_SHIFT, 1},
    {XK_Control_L, WZKEY_CTRL, 1},
    {XK_Alt_L, WZKEY_ALT, 1},
    {XK_Insert, WZKEY_INS, 1},
    {XK_Delete, WZKEY_DEL, 1},
    {XK_Home, WZKEY_HOME, 1},
    {XK_End, WZKEY_END, 1},
    {XK_Prior, WZKEY_PAGEUP, 1},
    {XK_Next, WZKEY_PAGEDOWN, 1},
    {XK_Up, WZKEY_UP, 1},
    {XK_Down, WZKEY_DOWN, 1},
    {XK_Left, WZKEY_LEFT, 1},
    {XK_Right, WZKEY_RIGHT, 1},
    {XK_Num_Lock, WZKEY_NUMLOCK, 1},
    {XK_minus, WZKEY_MINUS, 1},
    {XK_plus, WZKEY_PLUS, 1},
    {XK_bracketleft, WZKEY_LBRACKET, 1},
    {XK_bracketright, WZKEY_RBRACKET, 1},
    {XK_backslash, WZKEY_BACKSLASH, 1},
    {XK_semicolon, WZKEY_SEMICOLON, 1},
    {XK_apostrophe, WZKEY_SINGLEQUOTE, 1},
    {XK_comma, WZKEY_COMMA, 1},
    {XK_period, WZKEY_DOT, 1},
    {XK_slash, WZKEY_SLASH, 1},
    {XK_KP_0, WZKEY_TEN0, 10},
    {XK_KP_Decimal, WZKEY_TENDOT, 1},
    {XK_KP_Divide, WZKEY_TENSLASH, 1},
    {XK_KP_Multiply, WZKEY_TENSTAR, 1},
    {XK_KP_Subtract, WZKEY_TENMINUS, 1},
    {XK_KP_Add, WZKEY_TENPLUS, 1},
    {XK_KP_Enter, WZKEY_TENENTER, 1},
};

// Symbols that report a key code without being that code's own symbol: the Pause key of
// X keyboards reports PAUSEBREAK beside the Cancel symbol that the code translates back to.
const KeySymRun extraSymbolsToCode[] = {
    {XK_Pause, WZKEY_PAUSEBREAK, 1},
};

// Characters of the symbols outside the printable range, which gives its own code.
struct SymbolChar {
    int symbol;
    char ch;
};

const SymbolChar symbolChars[] = {
    {XK_Escape, 27},      {XK_BackSpace, 8},   {XK_Tab, 9},           {XK_Return, 10},       {XK_KP_0, '0'},   {XK_KP_1, '1'},    {XK_KP_2, '2'},
    {XK_KP_3, '3'},       {XK_KP_4, '4'},      {XK_KP_5, '5'},        {XK_KP_6, '6'},        {XK_KP_7, '7'},   {XK_KP_8, '8'},    {XK_KP_9, '9'},
    {XK_KP_Decimal, '.'}, {XK_KP_Divide, '/'}, {XK_KP_Multiply, '*'}, {XK_KP_Subtract, '-'}, {XK_KP_Add, '+'}, {XK_KP_Enter, 10},
};

const int numKeySymbols = 0x10000;

int mapXKtoWZKEY[numKeySymbols];
unsigned char mapXKtoChar[numKeySymbols];
int mapWZKEYtoXK[WZKEY_NUM_KEYCODE];

bool IsKeySymbol(int keySymbol)
{
    return 0 <= keySymbol && keySymbol < numKeySymbols;
}

}  // namespace

const char *WzKeyCodeToString(int code)
{
    if (code < 0 || WZKEY_NUM_KEYCODE <= code) {
        return "(Undefined keycode)";
    }
    return keyCodeToStr[code];
}

// Compares at most the first 255 characters of the name, upper-cased, with every key name.
int WzStringToKeyCode(const char *name)
{
    if (name == nullptr) {
        return WZKEY_NULL;
    }
    char upper[256];
    size_t length = 0;
    for (; length < sizeof(upper) - 1 && name[length] != 0; ++length) {
        upper[length] = (char)toupper((unsigned char)name[length]);
    }
    upper[length] = 0;
    for (int code = 0; code < WZKEY_NUM_KEYCODE; ++code) {
        if (strcmp(upper, keyCodeToStr[code]) == 0) {
            return code;
        }
    }
    return WZKEY_NULL;
}

void WzXCreateKeyMapping(void)
{
    memset(mapXKtoWZKEY, 0, sizeof(mapXKtoWZKEY));
    memset(mapXKtoChar, 0, sizeof(mapXKtoChar));
    memset(mapWZKEYtoXK, 0, sizeof(mapWZKEYtoXK));

    for (const KeySymRun &run : keySymRuns) {
        for (int i = 0; i < run.count; ++i) {
            mapXKtoWZKEY[run.firstSymbol + i] = run.firstCode + i;
            mapWZKEYtoXK[run.firstCode + i] = run.firstSymbol + i;
        }
    }
    for (const KeySymRun &run : extraSymbolsToCode) {
        for (int i = 0; i < run.count; ++i) {
            mapXKtoWZKEY[run.firstSymbol + i] = run.firstCode + i;
        }
    }

    for (int symbol = 0x20; symbol <= 0x7e; ++symbol) {
        mapXKtoChar[symbol] = (unsigned char)symbol;
    }
    for (const SymbolChar &sc : symbolChars) {
        mapXKtoChar[sc.symbol] = (unsigned char)sc.ch;
    }
}

int WzXKeySymToWzkey(int keySymbol)
{
    return IsKeySymbol(keySymbol) ? mapXKtoWZKEY[keySymbol] : 0;
}

int WzXKeySymToChar(int keySymbol)
{
    return IsKeySymbol(keySymbol) ? mapXKtoChar[keySymbol] : 0;
}

int WzXWzkeyToKeySym(int code)
{
    return (0 <= code && code < WZKEY_NUM_KEYCODE) ? mapWZKEYtoXK[code] : 0;
}
