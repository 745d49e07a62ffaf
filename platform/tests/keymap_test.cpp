/*
 * Checks the key tables in both directions: key codes against their names, and key codes against X
 * key symbols and the characters those symbols type. The name tests need no preparation, while the
 * symbol tests use KeyMapTest, which builds the mapping once before the first of them. A lookup
 * that finds nothing answers with a fixed value: WZKEY_NULL for a code, 0 for a symbol or a
 * character, and a fixed text for a name.
 */
#include "platform/wzkeymap.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class KeyMapTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { WzXCreateKeyMapping(); }
};

TEST(KeyNameTest, EveryCodeAndItsNameMapBothWays)
{
    // A name shared by two codes fails here, since it can lead back to only one of them. Two names
    // that changed places would still pass, which is why the next test pins names to codes.
    for (int code = 0; code < WZKEY_NUM_KEYCODE; ++code) {
        const char *name = WzKeyCodeToString(code);
        ASSERT_NE(name, nullptr) << "code " << code;
        EXPECT_STRNE(name, "(Undefined keycode)") << "code " << code;
        EXPECT_EQ(WzStringToKeyCode(name), code) << "name " << name;
    }
}

TEST(KeyNameTest, NamesSitAtTheirCodes)
{
    const struct {
        int code;
        const char *name;
    } cases[] = {
        {WZKEY_NULL, "NULL"},
        {WZKEY_SPACE, "SPACE"},
        {WZKEY_0, "0"},
        {WZKEY_9, "9"},
        {WZKEY_A, "A"},
        {WZKEY_Z, "Z"},
        {WZKEY_ESC, "ESC"},
        {WZKEY_F1, "F1"},
        {WZKEY_F12, "F12"},
        {WZKEY_PRINTSCRN, "PRINTSCRN"},
        {WZKEY_CAPSLOCK, "CAPSLOCK"},
        {WZKEY_PAUSEBREAK, "PAUSEBREAK"},
        {WZKEY_BS, "BS"},
        {WZKEY_ENTER, "ENTER"},
        {WZKEY_SHIFT, "SHIFT"},
        {WZKEY_CTRL, "CTRL"},
        {WZKEY_ALT, "ALT"},
        {WZKEY_PAGEDOWN, "PAGEDOWN"},
        {WZKEY_RIGHT, "RIGHT"},
        {WZKEY_TILDA, "TILDA"},
        {WZKEY_SLASH, "SLASH"},
        {WZKEY_TEN0, "TEN0"},
        {WZKEY_TEN9, "TEN9"},
        {WZKEY_TENENTER, "TENENTER"},
        {WZKEY_WHEELUP, "WHEELUP"},
        {WZKEY_WHEELDOWN, "WHEELDOWN"},
        {WZKEY_KANA, "KANA"},
        {WZKEY_RIGHT_ALT, "RIGHT_ALT"},
    };
    for (const auto &c : cases) {
        EXPECT_STREQ(WzKeyCodeToString(c.code), c.name) << "code " << c.code;
    }
    // The fixed codes other parts of the program rely on.
    EXPECT_EQ(WZKEY_SPACE, 1);
    // Codes are consecutive within a group: WZKEY_A at 12 puts WZKEY_Z at 12 + 25 = 37, just below
    // WZKEY_ESC at 38. A key inserted in the middle of the enum shifts those after it and fails
    // here.
    EXPECT_EQ(WZKEY_A, 12);
    EXPECT_EQ(WZKEY_ESC, 38);
    EXPECT_EQ(WZKEY_F12, 50);
    EXPECT_EQ(WZKEY_CAPSLOCK, 52);
    EXPECT_EQ(WZKEY_SHIFT, 58);
    EXPECT_EQ(WZKEY_CTRL, 59);
    EXPECT_EQ(WZKEY_ALT, 60);
    EXPECT_EQ(WZKEY_TEN0, 83);
    EXPECT_EQ(WZKEY_WHEELUP, 99);
    EXPECT_EQ(WZKEY_WHEELDOWN, 100);
    EXPECT_EQ(WZKEY_RIGHT_ALT, 110);
}

TEST(KeyNameTest, CodesOutsideTheRangeAreUndefined)
{
    // WZKEY_NUM_KEYCODE is itself the first code past the end. The cast gives the list a single
    // element type.
    for (int code : {-1, -1000, (int)WZKEY_NUM_KEYCODE, 1000}) {
        EXPECT_STREQ(WzKeyCodeToString(code), "(Undefined keycode)") << "code " << code;
    }
}

TEST(KeyNameTest, NamesAreReadInAnyLetterCase)
{
    const struct {
        const char *name;
        int code;
    } cases[] = {
        {"space", WZKEY_SPACE},    {"Space", WZKEY_SPACE},
        {"SPACE", WZKEY_SPACE},    {"f12", WZKEY_F12},
        {"Ten5", WZKEY_TEN5},      {"left_ctrl", WZKEY_LEFT_CTRL},
        {"esc", WZKEY_ESC},        {"z", WZKEY_Z},
        {"NULL", WZKEY_NULL},      {"", WZKEY_NULL},
        {"NOSUCHKEY", WZKEY_NULL}, {"SPACE ", WZKEY_NULL},
        {"F13", WZKEY_NULL},       {"(Undefined keycode)", WZKEY_NULL},
    };
    // An unknown name gives WZKEY_NULL, the same answer as the name NULL, so the result alone does
    // not tell the two apart. Letter case is ignored but the whole name has to match: one trailing
    // blank after SPACE is enough to miss.
    for (const auto &c : cases) {
        EXPECT_EQ(WzStringToKeyCode(c.name), c.code) << "name '" << c.name << "'";
    }
    EXPECT_EQ(WzStringToKeyCode(nullptr), WZKEY_NULL);
}

TEST(KeyNameTest, ALongNameIsComparedOnItsFirst255Characters)
{
    // A key name beyond the compared part is not found, and the copy does not overrun.
    const std::string longName = std::string(255, 'x') + "SPACE";
    // The first 255 characters are x, so SPACE lies wholly beyond the compared part and must not
    // be found.
    EXPECT_EQ(WzStringToKeyCode(longName.c_str()), WZKEY_NULL);
    const std::string veryLong(100000, 'A');
    // Cut to 255 letters, this is still longer than the one-letter name A and must not match that
    // key.
    EXPECT_EQ(WzStringToKeyCode(veryLong.c_str()), WZKEY_NULL);
}

TEST_F(KeyMapTest, SymbolsAndCodesPairBothWays)
{
    // A row is a run of consecutive symbols and codes: 0x41 with WZKEY_A and a count of 26 pairs
    // 0x41 + 25 = 0x5a with WZKEY_Z, and 0xffb0 with WZKEY_TEN0 and a count of 10 pairs 0xffb9
    // with WZKEY_TEN9. Reordering letters, digits or function keys in the enum breaks the rows
    // longer than one.
    const struct {
        int firstSymbol;
        int firstCode;
        int count;
    } runs[] = {
        {0x20, WZKEY_SPACE, 1},        {0x30, WZKEY_0, 10},        {0x41, WZKEY_A, 26},         {0xff1b, WZKEY_ESC, 1},     {0xffbe, WZKEY_F1, 12},
        {0xff69, WZKEY_PAUSEBREAK, 1}, {0xff08, WZKEY_BS, 1},      {0xff09, WZKEY_TAB, 1},      {0xff0d, WZKEY_ENTER, 1},   {0xffe1, WZKEY_SHIFT, 1},
        {0xffe3, WZKEY_CTRL, 1},       {0xffe9, WZKEY_ALT, 1},     {0xff63, WZKEY_INS, 1},      {0xffff, WZKEY_DEL, 1},     {0xff50, WZKEY_HOME, 1},
        {0xff57, WZKEY_END, 1},        {0xff55, WZKEY_PAGEUP, 1},  {0xff56, WZKEY_PAGEDOWN, 1}, {0xff52, WZKEY_UP, 1},      {0xff54, WZKEY_DOWN, 1},
        {0xff51, WZKEY_LEFT, 1},       {0xff53, WZKEY_RIGHT, 1},   {0xff7f, WZKEY_NUMLOCK, 1},  {0x2d, WZKEY_MINUS, 1},     {0x2b, WZKEY_PLUS, 1},
        {0x5b, WZKEY_LBRACKET, 1},     {0x5d, WZKEY_RBRACKET, 1},  {0x5c, WZKEY_BACKSLASH, 1},  {0x3b, WZKEY_SEMICOLON, 1}, {0x27, WZKEY_SINGLEQUOTE, 1},
        {0x2c, WZKEY_COMMA, 1},        {0x2e, WZKEY_DOT, 1},       {0x2f, WZKEY_SLASH, 1},      {0xffb0, WZKEY_TEN0, 10},   {0xffae, WZKEY_TENDOT, 1},
        {0xffaf, WZKEY_TENSLASH, 1},   {0xffaa, WZKEY_TENSTAR, 1}, {0xffad, WZKEY_TENMINUS, 1}, {0xffab, WZKEY_TENPLUS, 1}, {0xff8d, WZKEY_TENENTER, 1},
        {0xffe5, WZKEY_CAPSLOCK, 1},  // the Caps_Lock symbol
    };
    // Marks the codes covered by the rows, so that a code which gains a symbol without getting a
    // row is reported by the last loop.
    bool paired[WZKEY_NUM_KEYCODE] = {};
    for (const auto &run : runs) {
        for (int i = 0; i < run.count; ++i) {
            const int symbol = run.firstSymbol + i;
            const int code = run.firstCode + i;
            EXPECT_EQ(WzXKeySymToWzkey(symbol), code) << std::hex << "symbol 0x" << symbol;
            EXPECT_EQ(WzXWzkeyToKeySym(code), symbol) << "code " << code;
            paired[code] = true;
        }
    }
    // Every other code has no symbol of its own.
    for (int code = 0; code < WZKEY_NUM_KEYCODE; ++code) {
        if (!paired[code]) {
            EXPECT_EQ(WzXWzkeyToKeySym(code), 0) << "code " << code;
        }
    }
}

TEST_F(KeyMapTest, SymbolsWithoutACodeOfTheirOwn)
{
    const struct {
        int symbol;
        int code;
    } cases[] = {
        {0x0, WZKEY_NULL},           // no symbol is no key
        {0x61, WZKEY_NULL},          // lower-case a: upper-cased by the window layer first
        {0x7a, WZKEY_NULL},          // lower-case z
        {0x60, WZKEY_NULL},          // grave: no symbol reports TILDA
        {0xff61, WZKEY_NULL},        // Print: no symbol reports PRINTSCRN
        {0xff14, WZKEY_NULL},        // Scroll_Lock
        {0xffe2, WZKEY_NULL},        // Shift_R: turned into Shift_L by the window layer first
        {0xff95, WZKEY_NULL},        // KP_Home
        {0xff13, WZKEY_PAUSEBREAK},  // the Pause key
        {0x10000, WZKEY_NULL},      {0x1008ff12, WZKEY_NULL}, {-1, WZKEY_NULL},
    };
    // These symbols are checked in one direction. 0xff13 gives WZKEY_PAUSEBREAK, yet that code
    // leads back to 0xff69, as the pairs in the test before show, so going through the code can
    // change the symbol.
    for (const auto &c : cases) {
        EXPECT_EQ(WzXKeySymToWzkey(c.symbol), c.code) << std::hex << "symbol 0x" << c.symbol;
    }
    // These two are the nearest codes on either side of the valid range.
    EXPECT_EQ(WzXWzkeyToKeySym(-1), 0);
    EXPECT_EQ(WzXWzkeyToKeySym(WZKEY_NUM_KEYCODE), 0);
}

TEST_F(KeyMapTest, CharactersOfSymbols)
{
    // Printable ASCII symbols are their own characters. The neighbours just outside the range,
    // 0x1f and 0x7f, are in the table below and give 0.
    for (int symbol = 0x20; symbol <= 0x7e; ++symbol) {
        EXPECT_EQ(WzXKeySymToChar(symbol), symbol) << std::hex << "symbol 0x" << symbol;
    }
    const struct {
        int symbol;
        int ch;
    } cases[] = {
        {0xff1b, 27},  {0xff08, 8},   {0xff09, 9},   {0xff0d, 10},  {0xff8d, 10},  {0xffb0, '0'}, {0xffb5, '5'}, {0xffb9, '9'},
        {0xffae, '.'}, {0xffaf, '/'}, {0xffaa, '*'}, {0xffad, '-'}, {0xffab, '+'}, {0x1f, 0},     {0x7f, 0},     {0xe9, 0},
        {0xffbe, 0},   {0xffe1, 0},   {0xffff, 0},   {0x0, 0},      {0x10000, 0},  {-5, 0},
    };
    // Return and the keypad's Enter both give 10, a line feed and not a carriage return, and
    // keypad digits give the same characters as the main ones. Backspace has a character, 8, but
    // Delete, 0xffff, has none.
    for (const auto &c : cases) {
        EXPECT_EQ(WzXKeySymToChar(c.symbol), c.ch) << std::hex << "symbol 0x" << c.symbol;
    }
}

}  // namespace
