#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "gui/tests/clipboard_support.h"
#include "gui/tests/gui_support.h"
#include "gui/wzguidialog.h"
#include "platform/wzkeycode.h"

namespace {

// A dialog that writes down what its text boxes tell it.
class TextBoxDialog : public WzGuiDialog {
public:
    // The sender is ignored, so the count covers every box in the dialog. A test with several
    // boxes must reset it before the action it measures.
    void OnTextBoxChange(WzGuiTextBox *) override { ++changes; }
    void OnTextBoxSpecialKey(WzGuiTextBox *, int key) override { specialKeys += std::to_string(key) + ";"; }
    void OnButtonClick(WzGuiButton *btn) override { clicks += std::string(btn->GetLabel().GetUTF8String().Txt()) + ";"; }
    int changes = 0;
    // Each entry ends in a semicolon, so one string comparison checks which events came, how many
    // and in what order.
    std::string specialKeys, clicks;
};

// Returns a std::string so that EXPECT_EQ compares characters and not pointers.
std::string BoxText(const WzGuiTextBox *box)
{
    return box->GetString().Txt();
}

void Type(WzGuiTextBox *box, const char *text)
{
    for (const char *p = text; *p != 0; ++p) {
        // The cast keeps a byte above 127 from turning negative where char is signed. The answer
        // of CharIn is dropped, so a refused character goes unnoticed here and callers must check
        // the text.
        box->CharIn((unsigned char)*p);
    }
}

// Puts the caret at pos and the anchor at sel (-1 none) with the keyboard alone.
void Place(WzGuiTextBox *box, long pos, long sel)
{
    // HOME without shift drops any old anchor and gives a known start at 0. These keys can notify
    // the dialog, so callers that count changes reset the counter after Place.
    box->KeyIn(WZKEY_HOME, KXFALSE, KXFALSE, KXFALSE);
    // The anchor is set by the first shifted step, so the caret walks to the anchor first and then
    // on to pos. Place(box, 3, 1) is one plain RIGHT and two shifted ones; Place(box, 0, 2) is two
    // plain RIGHT and two shifted LEFT.
    const long first = (sel >= 0 ? sel : pos);
    for (long i = 0; i < first; ++i) {
        box->KeyIn(WZKEY_RIGHT, KXFALSE, KXFALSE, KXFALSE);
    }
    if (sel >= 0) {
        // At most one of these two loops runs. When pos equals sel neither does, and no anchor is
        // set.
        for (long i = sel; i < pos; ++i) {
            box->KeyIn(WZKEY_RIGHT, KXTRUE, KXFALSE, KXFALSE);
        }
        for (long i = pos; i < sel; ++i) {
            box->KeyIn(WZKEY_LEFT, KXTRUE, KXFALSE, KXFALSE);
        }
    }
}

// GoogleTest builds a new fixture object for each test, so the dialog, its counters and the
// clipboard never carry over from one test to the next.
class TextBoxTest : public ::testing::Test {
protected:
    // The box belongs to the dialog, and boxes from earlier calls stay in it. A test must not
    // delete the returned pointer.
    WzGuiTextBox *Box(const char *text, int nShow = 20)
    {
        WzGuiTextBox *const box = dlg.AddTextBox(0, 0, "", text, nShow, KXTRUE);
        // Clears what earlier boxes of the same test have counted, so a table row can expect
        // exactly 0 or 1.
        dlg.changes = 0;
        return box;
    }
    TextBoxDialog dlg;
    FakeClipBoard clip;
};

TEST_F(TextBoxTest, TypingStopsAtTheLengthLimitAndScrollsToKeepTheCaretAwayFromTheEdges)
{
    WzGuiTextBox *const box = Box("", 8);
    ASSERT_EQ(8, box->GetLengthLimit());  // a built box takes as many characters as it shows
    Type(box, "abcdefgh");
    EXPECT_EQ("abcdefgh", BoxText(box));
    EXPECT_EQ(8, dlg.changes);
    // A full box refuses the ninth character, and a refusal neither alters the text nor notifies.
    EXPECT_EQ(KXFALSE, box->CharIn('i'));
    EXPECT_EQ("abcdefgh", BoxText(box));
    EXPECT_EQ(8, dlg.changes);
    // Eight characters in eight shown cells: the caret at the end has not moved the view.
    EXPECT_EQ(0, box->GetShowTop());

    // The limit goes up while the shown width stays, which lets the text outgrow the field and
    // forces it to scroll.
    box->SetLengthLimit(200);
    EXPECT_EQ(KXTRUE, box->CharIn('i'));
    Type(box, "jklmnopqrstuvwxyz");
    EXPECT_EQ("abcdefghijklmnopqrstuvwxyz", BoxText(box));
    // The field shows 8 cells (the one that overflows it counted): the caret at 26 keeps
    // two cells to its right, so the view starts at 26 + 2 - 9.
    const long n = box->GetShowLength();
    EXPECT_EQ(9, n);
    // With n = 9 the view starts at character 19.
    EXPECT_EQ(26 + 2 - n, box->GetShowTop());
    // Walking left, the view follows once the caret comes within two characters of its left edge.
    for (int i = 0; i < 10; ++i) {
        box->KeyIn(WZKEY_LEFT, KXFALSE, KXFALSE, KXFALSE);
        EXPECT_GE(box->GetCursorPosition() - box->GetShowTop(), 2) << "after " << i + 1 << " steps left";
        // Since n is 9, this holds the view start at 19 or below: walking left may move the view
        // left but never further right than where it began.
        EXPECT_LE(box->GetShowTop() + n - 2, 26);
    }
    box->KeyIn(WZKEY_HOME, KXFALSE, KXFALSE, KXFALSE);
    EXPECT_EQ(0, box->GetShowTop());
}

TEST_F(TextBoxTest, EachTextTypeTakesItsOwnCharacters)
{
    // Text boxes refuse control characters, both the low ones and 0x85 and 0x9f, but take 0xa0 and
    // above. Integer boxes take digits and minus, real boxes also the point but no exponent
    // letter. -300 lies outside the range of a signed byte and is refused.
    const struct {
        WZGUITEXTTYPE type;
        int ch;
        KXBOOL taken;
    } cases[] = {
        {WZGUITEXTTYPE_TEXT, 'a', KXTRUE},     {WZGUITEXTTYPE_TEXT, ' ', KXTRUE},        {WZGUITEXTTYPE_TEXT, '\n', KXFALSE},
        {WZGUITEXTTYPE_TEXT, 0x3042, KXTRUE},  {WZGUITEXTTYPE_TEXT, 127, KXFALSE},       {WZGUITEXTTYPE_INTEGER, '7', KXTRUE},
        {WZGUITEXTTYPE_INTEGER, '-', KXTRUE},  {WZGUITEXTTYPE_INTEGER, '.', KXFALSE},    {WZGUITEXTTYPE_INTEGER, 'e', KXFALSE},
        {WZGUITEXTTYPE_INTEGER, '+', KXFALSE}, {WZGUITEXTTYPE_REAL, '.', KXTRUE},        {WZGUITEXTTYPE_REAL, '0', KXTRUE},
        {WZGUITEXTTYPE_REAL, 'e', KXFALSE},    {WZGUITEXTTYPE_ASCII, '~', KXTRUE},       {WZGUITEXTTYPE_ASCII, 0x3042, KXFALSE},
        {WZGUITEXTTYPE_ASCII, '\t', KXFALSE},  {WZGUITEXTTYPE_INTEGER, 0x3042, KXFALSE}, {WZGUITEXTTYPE_TEXT, -300, KXFALSE},
        {WZGUITEXTTYPE_TEXT, 0xe9, KXTRUE},    {WZGUITEXTTYPE_TEXT, 0xa0, KXTRUE},       {WZGUITEXTTYPE_TEXT, 0xff, KXTRUE},
        {WZGUITEXTTYPE_TEXT, 0x85, KXFALSE},   {WZGUITEXTTYPE_TEXT, 0x9f, KXFALSE},      {WZGUITEXTTYPE_ASCII, 0xe9, KXFALSE},
    };
    for (const auto &c : cases) {
        // A new box for each row, because a character taken in one row would still be in the text
        // for the next.
        WzGuiTextBox *const box = Box("");
        box->SetTextType(c.type);
        EXPECT_EQ(c.taken, box->CharIn(c.ch)) << "type " << c.type << " char " << c.ch;
        EXPECT_EQ(c.taken == KXTRUE ? 1 : 0, box->GetString().Strlen() > 0 ? 1 : 0) << "type " << c.type << " char " << c.ch;
        EXPECT_EQ(c.taken == KXTRUE ? 1 : 0, dlg.changes);
    }
}

// The typed characters are code points: a Latin letter above 127 is a letter like any other
// and the name reads back as UTF-8.
TEST_F(TextBoxTest, LettersAboveAsciiMakeAUtf8Name)
{
    WzGuiTextBox *const box = Box("");
    // The casts give all the elements of the braced list the type int; with a plain char among
    // them the loop would not compile.
    for (int ch : {(int)'J', 0xf6, (int)'r', (int)'g', 0x3042}) {
        EXPECT_EQ(KXTRUE, box->CharIn(ch)) << ch;
    }
    // 0xf6 becomes the two bytes c3 b6 and 0x3042 the three bytes e3 81 82. A hex escape runs on
    // as long as hex digits follow, so it matters that the letter after \xb6 is not one of a to f.
    EXPECT_EQ("J\xc3\xb6rg\xe3\x81\x82", BoxText(box));
}

// A byte above 127 that arrives as a negative char value is judged as that byte, under
// whatever character-type locale is in force.
TEST_F(TextBoxTest, ByteAboveAsciiArrivingNegativeIsJudgedAsTheByte)
{
    for (const char *locale : {"C", "C.UTF-8", ""}) {
        // setlocale returns null for a locale the system does not have. That one is skipped and
        // does not fail the test.
        if (setlocale(LC_CTYPE, locale) == nullptr) {
            continue;
        }
        for (int byte = 128; byte < 256; ++byte) {
            for (WZGUITEXTTYPE type : {WZGUITEXTTYPE_TEXT, WZGUITEXTTYPE_ASCII}) {
                WzGuiTextBox *const box = Box("");
                box->SetTextType(type);
                // Byte 233 arrives as -23 when it passes through a signed char, and both values
                // must get the same answer.
                EXPECT_EQ(box->Accepts(byte), box->Accepts((int)(signed char)byte)) << locale << " byte " << byte;
                if (box->CharIn((int)(signed char)byte) == KXTRUE) {
                    // The stored character must be the positive code point, 233 in that example,
                    // and not a sign-extended value.
                    EXPECT_EQ((wchar_t)byte, box->GetWString()[0]);
                }
            }
        }
    }
    // The locale belongs to the whole process, so it is put back to the one a C program starts
    // with before other tests run. The EXPECT macros do not leave the loops, so this is reached
    // after a failed check too.
    setlocale(LC_CTYPE, "C");
}

TEST_F(TextBoxTest, IntegerBoxTakesDigitsAndMinusAndARefusedLetterKeepsTheSelection)
{
    WzGuiTextBox *const box = Box("");
    box->SetTextType(WZGUITEXTTYPE_INTEGER);
    // The filter judges single characters and not the form of the number, so a minus between
    // digits is taken.
    Type(box, "1-2");
    EXPECT_EQ("1-2", BoxText(box));
    box->KeyIn(WZKEY_A, KXFALSE, KXTRUE, KXFALSE);
    int top, length;
    box->GetSelectionRange(top, length);
    EXPECT_EQ(0, top);
    EXPECT_EQ(3, length);
    // The character must be judged before the selection is deleted; in the other order a refused
    // letter would wipe out the text.
    EXPECT_EQ(KXFALSE, box->CharIn('x'));
    EXPECT_EQ("1-2", BoxText(box));
    box->GetSelectionRange(top, length);
    EXPECT_EQ(3, length);
    EXPECT_EQ(KXTRUE, box->CharIn('5'));  // a taken character replaces the selection
    EXPECT_EQ("5", BoxText(box));
    EXPECT_EQ(5, box->GetInteger());
}

TEST_F(TextBoxTest, WholeTextSettersIgnoreTheLimitAndTellNobody)
{
    WzGuiTextBox *const box = Box("", 4);
    box->SetText("abcdefg");
    EXPECT_EQ("abcdefg", BoxText(box));
    EXPECT_EQ(7, box->GetCursorPosition());
    EXPECT_EQ(-1, box->GetSelectionStart());
    EXPECT_EQ(KXFALSE, box->CheckAndClearTextChange());
    EXPECT_EQ(0, dlg.changes);
    // The limit still holds for typing: text already longer than 4 stays whole but takes no more
    // characters.
    EXPECT_EQ(KXFALSE, box->CharIn('h'));
    EXPECT_EQ("abcdefg", BoxText(box));

    // The value is rounded to the given number of decimals, so 3.14159 with 3 gives 3.142, and 0
    // decimals leaves out the point.
    const struct {
        double value;
        int decimals;
        const char *text;
    } reals[] = {{2.5, 2, "2.50"}, {-1.0, 0, "-1"}, {3.14159, 3, "3.142"}};
    for (const auto &r : reals) {
        box->SetRealNumber(r.value, r.decimals);
        EXPECT_EQ(r.text, BoxText(box));
    }
    box->SetInteger(-42);
    EXPECT_EQ("-42", BoxText(box));
    EXPECT_EQ(-42, box->GetInteger());
    // Numbers are read from the front up to the first character that does not fit: "x7" gives 0,
    // while "7.25abc" further down gives 7.25.
    box->SetText(L"x7");
    EXPECT_EQ(0, box->GetInteger());
    EXPECT_DOUBLE_EQ(0.0, box->GetRealNumber());
    box->SetText("7.25abc");
    EXPECT_DOUBLE_EQ(7.25, box->GetRealNumber());
}

// Editing keys: the text, caret and anchor afterwards, what KeyIn answers and whether the
// dialog heard of it.
TEST_F(TextBoxTest, EditingKeys)
{
    // A selection takes precedence over the key's usual reach. Backspace at 4 with the anchor at 1
    // removes "bcd" and leaves "aef". Ctrl+DEL at 2 cuts everything to the end, but with 1 to 3
    // selected it removes only "bc".
    const struct {
        const char *before;
        // Caret and anchor before the key; -1 means no anchor. An anchor equal to the caret is a
        // state of its own, as after shift+LEFT at 0.
        long pos, sel;
        int key;
        KXBOOL shift, ctrl;
        const char *after;
        long newPos, newSel;
        // Three separate answers: used is what KeyIn returns, notified is one change callback,
        // changed is the flag for altered text. Moving the caret notifies without setting changed.
        // A key with no effect, such as UP or F1, is still used, while TAB is left to others.
        KXBOOL used, notified, changed;
    } cases[] = {
        {"abcdef", 6, -1, WZKEY_BS, KXFALSE, KXFALSE, "abcde", 5, -1, KXTRUE, KXTRUE, KXTRUE},
        {"abcdef", 2, -1, WZKEY_BS, KXFALSE, KXFALSE, "acdef", 1, -1, KXTRUE, KXTRUE, KXTRUE},
        {"abcdef", 0, -1, WZKEY_BS, KXFALSE, KXFALSE, "abcdef", 0, -1, KXTRUE, KXFALSE, KXFALSE},
        {"abcdef", 4, 1, WZKEY_BS, KXFALSE, KXFALSE, "aef", 1, -1, KXTRUE, KXTRUE, KXTRUE},
        {"abcdef", 2, -1, WZKEY_DEL, KXFALSE, KXFALSE, "abdef", 2, -1, KXTRUE, KXTRUE, KXTRUE},
        {"abcdef", 2, -1, WZKEY_DEL, KXFALSE, KXTRUE, "ab", 2, -1, KXTRUE, KXTRUE, KXTRUE},
        {"abcdef", 6, -1, WZKEY_DEL, KXFALSE, KXFALSE, "abcdef", 6, -1, KXTRUE, KXFALSE, KXFALSE},
        {"abcdef", 1, 3, WZKEY_DEL, KXFALSE, KXTRUE, "adef", 1, -1, KXTRUE, KXTRUE, KXTRUE},
        {"abcdef", 3, -1, WZKEY_HOME, KXFALSE, KXFALSE, "abcdef", 0, -1, KXTRUE, KXTRUE, KXFALSE},
        {"abcdef", 3, -1, WZKEY_HOME, KXTRUE, KXFALSE, "abcdef", 0, 3, KXTRUE, KXTRUE, KXFALSE},
        {"abcdef", 3, 1, WZKEY_END, KXTRUE, KXFALSE, "abcdef", 6, 1, KXTRUE, KXTRUE, KXFALSE},
        {"abcdef", 3, 1, WZKEY_END, KXFALSE, KXFALSE, "abcdef", 6, -1, KXTRUE, KXTRUE, KXFALSE},
        {"abcdef", 0, 2, WZKEY_LEFT, KXFALSE, KXFALSE, "abcdef", 0, -1, KXTRUE, KXFALSE, KXFALSE},
        {"abcdef", 0, -1, WZKEY_LEFT, KXTRUE, KXFALSE, "abcdef", 0, 0, KXTRUE, KXFALSE, KXFALSE},
        {"abcdef", 6, -1, WZKEY_RIGHT, KXFALSE, KXFALSE, "abcdef", 6, -1, KXTRUE, KXFALSE, KXFALSE},
        {"abcdef", 2, -1, WZKEY_RIGHT, KXTRUE, KXFALSE, "abcdef", 3, 2, KXTRUE, KXTRUE, KXFALSE},
        {"ab cd", 5, -1, WZKEY_LEFT, KXFALSE, KXTRUE, "ab cd", 3, -1, KXTRUE, KXTRUE, KXFALSE},
        {"ab cd", 0, -1, WZKEY_RIGHT, KXFALSE, KXTRUE, "ab cd", 3, -1, KXTRUE, KXTRUE, KXFALSE},
        {"abcdef", 2, -1, WZKEY_A, KXFALSE, KXTRUE, "abcdef", 6, 0, KXTRUE, KXTRUE, KXFALSE},
        {"abcdef", 2, -1, WZKEY_A, KXFALSE, KXFALSE, "abcdef", 2, -1, KXTRUE, KXFALSE, KXFALSE},
        {"abcdef", 2, -1, WZKEY_UP, KXFALSE, KXFALSE, "abcdef", 2, -1, KXTRUE, KXFALSE, KXFALSE},
        {"abcdef", 2, -1, WZKEY_TAB, KXFALSE, KXFALSE, "abcdef", 2, -1, KXFALSE, KXFALSE, KXFALSE},
        {"abcdef", 2, -1, WZKEY_F1, KXFALSE, KXFALSE, "abcdef", 2, -1, KXTRUE, KXFALSE, KXFALSE},
    };
    for (const auto &c : cases) {
        WzGuiTextBox *const box = Box(c.before);
        Place(box, c.pos, c.sel);
        // If the caret is not where the row wants it, the checks below mean nothing, so the test
        // stops here.
        ASSERT_EQ(c.pos, box->GetCursorPosition());
        // Reading the flag also clears it. Both this and the counter must be reset after Place,
        // whose own key strokes may have notified.
        box->CheckAndClearTextChange();
        dlg.changes = 0;
        const std::string what = std::string(c.before) + " key " + std::to_string(c.key) + " at " + std::to_string(c.pos);
        EXPECT_EQ(c.used, box->KeyIn(c.key, c.shift, c.ctrl, KXFALSE)) << what;
        EXPECT_EQ(c.after, BoxText(box)) << what;
        EXPECT_EQ(c.newPos, box->GetCursorPosition()) << what;
        EXPECT_EQ(c.newSel, box->GetSelectionStart()) << what;
        // One key gives one notification at most, even when it changes both the text and the
        // caret.
        EXPECT_EQ(c.notified == KXTRUE ? 1 : 0, dlg.changes) << what;
        EXPECT_EQ(c.changed, box->CheckAndClearTextChange()) << what;
    }
}

TEST_F(TextBoxTest, AltPassesEveryKeyOnAndAltKeysAreNotEaten)
{
    WzGuiTextBox *const box = Box("abc");
    EXPECT_EQ(KXFALSE, box->KeyIn(WZKEY_B, KXFALSE, KXFALSE, KXTRUE));
    EXPECT_EQ(KXFALSE, box->KeyIn(WZKEY_F1, KXFALSE, KXFALSE, KXTRUE));
    EXPECT_EQ("abc", BoxText(box));
    // MayEatThisKeyStroke only asks: it tells beforehand whether the box would keep a key, and Alt
    // turns the answer to no.
    EXPECT_EQ(KXTRUE, box->MayEatThisKeyStroke(WZKEY_B, KXFALSE, KXFALSE, KXFALSE));
    EXPECT_EQ(KXFALSE, box->MayEatThisKeyStroke(WZKEY_B, KXFALSE, KXFALSE, KXTRUE));
    EXPECT_EQ(KXFALSE, box->MayEatThisKeyStroke(WZKEY_NULL, KXFALSE, KXFALSE, KXFALSE));
    dlg.SetFocus(box);  // the dialog answers for its focused box
    EXPECT_EQ(KXTRUE, dlg.MayEatThisKeyStroke(WZKEY_B, KXFALSE, KXFALSE, KXFALSE));
    EXPECT_EQ(KXFALSE, dlg.MayEatThisKeyStroke(WZKEY_B, KXFALSE, KXFALSE, KXTRUE));
}

TEST_F(TextBoxTest, EscAndEnterGoToTheDialogAndEnterPassesOnlyWhenAllowed)
{
    WzGuiTextBox *const box = Box("abc");
    // ESC is reported to the dialog and still passed on, while ENTER is reported and kept.
    EXPECT_EQ(KXFALSE, box->KeyIn(WZKEY_ESC, KXFALSE, KXFALSE, KXFALSE));
    EXPECT_EQ(KXTRUE, box->KeyIn(WZKEY_ENTER, KXFALSE, KXFALSE, KXFALSE));
    EXPECT_EQ(std::to_string(WZKEY_ESC) + ";" + std::to_string(WZKEY_ENTER) + ";", dlg.specialKeys);
    box->SetEatEnterKey(KXFALSE);
    EXPECT_EQ(KXFALSE, box->CheckEatEnterKey());
    EXPECT_EQ(KXFALSE, box->KeyIn(WZKEY_ENTER, KXFALSE, KXFALSE, KXFALSE));
    // Special keys have their own callback and do not count as changes.
    EXPECT_EQ(0, dlg.changes);

    // Through the dialog: ESC still presses a Cancel button with that shortcut key, ENTER
    // reaches an OK button only once the box lets it pass.
    box->SetEatEnterKey(KXTRUE);
    dlg.AddTextButton(0, WZKEY_ENTER, WZGUIBUTTONTYPE_PUSH, "OK", KXTRUE);
    dlg.AddTextButton(0, WZKEY_ESC, WZGUIBUTTONTYPE_PUSH, "Cancel", KXFALSE);
    // The dialog offers keys to the focused box first, and a shortcut fires only for a key that
    // the box passes on.
    dlg.SetFocus(box);
    dlg.KeyIn(WZKEY_ENTER, KXFALSE, KXFALSE, KXFALSE);
    EXPECT_EQ("", dlg.clicks);
    dlg.KeyIn(WZKEY_ESC, KXFALSE, KXFALSE, KXFALSE);
    EXPECT_EQ("Cancel;", dlg.clicks);
    box->SetEatEnterKey(KXFALSE);
    dlg.KeyIn(WZKEY_ENTER, KXFALSE, KXFALSE, KXFALSE);
    EXPECT_EQ("Cancel;OK;", dlg.clicks);
    // A letter typed as a key never reaches a shortcut while the box has the focus.
    dlg.AddTextButton(0, WZKEY_Q, WZGUIBUTTONTYPE_PUSH, "Q", KXTRUE);
    dlg.KeyIn(WZKEY_Q, KXFALSE, KXFALSE, KXFALSE);
    EXPECT_EQ("Cancel;OK;", dlg.clicks);
    // With Alt the box passes the key on, so the same letter now reaches the button.
    dlg.KeyIn(WZKEY_Q, KXFALSE, KXFALSE, KXTRUE);
    EXPECT_EQ("Cancel;OK;Q;", dlg.clicks);
}

TEST_F(TextBoxTest, CopyCutAndPasteGoThroughTheClipboard)
{
    WzGuiTextBox *const box = Box("abcd");
    EXPECT_EQ(KXTRUE, box->KeyIn(WZKEY_C, KXFALSE, KXTRUE, KXFALSE));  // nothing selected: an empty copy
    EXPECT_EQ(1, clip.copies);
    EXPECT_EQ("", clip.contents);
    // Copying notifies the dialog once, though the text stays as it was.
    EXPECT_EQ(1, dlg.changes);

    Place(box, 3, 1);
    box->KeyIn(WZKEY_C, KXFALSE, KXTRUE, KXFALSE);
    EXPECT_EQ("bc", clip.contents);
    // A copy drops the selection but keeps the text.
    EXPECT_EQ(-1, box->GetSelectionStart());
    EXPECT_EQ("abcd", BoxText(box));

    Place(box, 3, 1);
    box->KeyIn(WZKEY_X, KXFALSE, KXTRUE, KXFALSE);
    EXPECT_EQ("bc", clip.contents);
    EXPECT_EQ("ad", BoxText(box));
    EXPECT_EQ(KXTRUE, box->CheckAndClearTextChange());

    box->SetText("abcd");
    // The clipboard is filled with an explicit byte count, here 3, which leaves out the
    // terminating zero.
    clip.SetBytes(3, "xyz");
    Place(box, 2, -1);
    dlg.changes = 0;
    EXPECT_EQ(KXTRUE, box->KeyIn(WZKEY_V, KXFALSE, KXTRUE, KXFALSE));
    EXPECT_EQ("abxyzcd", BoxText(box));
    EXPECT_EQ(2, box->GetCursorPosition());  // the caret stays before the pasted text
    EXPECT_EQ(1, dlg.changes);
    EXPECT_EQ(KXTRUE, box->CheckAndClearTextChange());

    // Pasting over a selection replaces it; an empty box takes the text whole.
    box->SetText("hello");
    // The caret at 4 and the anchor at 1 select "ell", so "h" and "o" stay around the pasted text.
    Place(box, 4, 1);
    box->KeyIn(WZKEY_V, KXFALSE, KXTRUE, KXFALSE);
    EXPECT_EQ("hxyzo", BoxText(box));
    box->SetText("");
    box->KeyIn(WZKEY_V, KXFALSE, KXTRUE, KXFALSE);
    EXPECT_EQ("xyz", BoxText(box));
    EXPECT_EQ(0, box->GetCursorPosition());
}

// What the clipboard holds, what the box's type lets through and where the limit cuts.
TEST_F(TextBoxTest, PastedTextGoesThroughTheFilterAndTheLimit)
{
    // Characters the type refuses are left out one by one and the rest is joined up: "x.5e3" after
    // "1" gives "1.53". The limit cuts the joined text and not just the pasted part: "wxyz" put
    // into "ab" at 1 makes "awxyzb", and a limit of 5 drops the old "b". The limit counts
    // characters and not bytes, so two three-byte letters and "x" fill a limit of 3.
    const struct {
        WZGUITEXTTYPE type;
        const char *before;
        long pos;
        int limit;
        const char *pasted;
        const char *after;
        KXBOOL changed;
    } cases[] = {
        {WZGUITEXTTYPE_INTEGER, "", 0, 16, "12ab-3\n", "12-3", KXTRUE},
        {WZGUITEXTTYPE_INTEGER, "5", 1, 16, "abc", "5", KXFALSE},
        {WZGUITEXTTYPE_REAL, "1", 1, 16, "x.5e3", "1.53", KXTRUE},
        {WZGUITEXTTYPE_TEXT, "ab", 1, 16, "line\none\ttab", "alineonetabb", KXTRUE},
        {WZGUITEXTTYPE_TEXT, "ab", 1, 5, "wxyz", "awxyz", KXTRUE},
        {WZGUITEXTTYPE_TEXT, "", 0, 3, "\xe3\x81\x82\xe3\x81\x84xyz", "\xe3\x81\x82\xe3\x81\x84x", KXTRUE},
        {WZGUITEXTTYPE_ASCII, "", 0, 16, "\xe3\x81\x82z", "z", KXTRUE},
        {WZGUITEXTTYPE_TEXT, "abc", 3, 16, "", "abc", KXFALSE},
    };
    for (const auto &c : cases) {
        WzGuiTextBox *const box = Box(c.before);
        box->SetTextType(c.type);
        box->SetLengthLimit(c.limit);
        Place(box, c.pos, -1);
        box->CheckAndClearTextChange();
        // strlen counts bytes, so a three-byte letter counts as 3 here.
        clip.SetBytes((long long)strlen(c.pasted), c.pasted);
        box->KeyIn(WZKEY_V, KXFALSE, KXTRUE, KXFALSE);
        EXPECT_EQ(c.after, BoxText(box)) << c.pasted;
        // A paste that is filtered away entirely, such as "abc" into an integer box, must not mark
        // the text as changed.
        EXPECT_EQ(c.changed, box->CheckAndClearTextChange()) << c.pasted;
    }
}

TEST_F(TextBoxTest, PasteFromAnEmptyClipboardChangesNothing)
{
    WzGuiTextBox *const box = Box("abc");
    // Guards the precondition: the fixture's clipboard must start out empty for this test to mean
    // anything.
    ASSERT_TRUE(clip.empty);
    box->KeyIn(WZKEY_V, KXFALSE, KXTRUE, KXFALSE);
    EXPECT_EQ("abc", BoxText(box));
    EXPECT_EQ(KXFALSE, box->CheckAndClearTextChange());
}

TEST_F(TextBoxTest, WordPositions)
{
    // Going forward stops at the start of the next word or at the end of the text: in "abc  def" 1
    // leads to 5, and 5 leads to 8. Going back from 5 crosses both spaces to 0, but with three
    // spaces the move from 6 stops among them at 4. A point also parts words, so in "a.b" 3 leads
    // back to 2.
    const struct {
        const char *text;
        long from;
        long previous, next;
    } cases[] = {
        {"abc  def", 8, 5, 8}, {"abc  def", 5, 0, 8}, {"abc   def", 6, 4, 9}, {"abc  def", 0, 0, 5},
        {"abc  def", 1, 0, 5}, {"a.b", 3, 2, 3},      {"", 0, 0, 0},          {"  ab", 4, 2, 4},
    };
    for (const auto &c : cases) {
        WzGuiTextBox *const box = Box(c.text);
        // Both calls work from the position passed in, so the caret need not be placed first.
        EXPECT_EQ(c.previous, box->GetPreviousWordPos(c.from)) << c.text << " from " << c.from;
        EXPECT_EQ(c.next, box->GetNextWordPos(c.from)) << c.text << " from " << c.from;
    }
}

TEST_F(TextBoxTest, FocusSelectsTheWholeTextWhenAsked)
{
    WzGuiTextBox *const box = Box("hello");
    WzGuiTextBox *const other = Box("world");
    // Selecting on focus is on unless switched off, as the first box shows without any setup.
    other->SetSelectAllWhenGetFocus(KXFALSE);
    WzGuiTextBox *const empty = Box("");
    dlg.SetFocus(box);
    int top, length;
    box->GetSelectionRange(top, length);
    EXPECT_EQ(0, top);
    EXPECT_EQ(5, length);
    int left, right;
    box->GetSelectionPixelOffset(left, right);
    EXPECT_EQ(0, left);
    EXPECT_GT(right, left);
    dlg.SetFocus(other);
    other->GetSelectionRange(top, length);
    EXPECT_EQ(0, length);
    dlg.SetFocus(empty);
    EXPECT_EQ(-1, empty->GetSelectionStart());
    // Typing into a focused box through the dialog replaces the selection.
    dlg.SetFocus(box);
    // The character goes through the dialog to the focused box, where it replaces all five
    // selected letters.
    EXPECT_EQ(KXTRUE, dlg.CharIn('J'));
    EXPECT_EQ("J", BoxText(box));
}

TEST_F(TextBoxTest, GeometryFollowsTheLabelAndTheLayout)
{
    int lw = 0, lh = 0;
    // The label is measured and not given as a fixed number, so the expected sizes below follow
    // the font.
    WzGuiObject::GetAsciiStringBitmapSize(lw, lh, "Name");
    int cw = 0, ch = 0;
    WzGuiObject::GetAsciiCharacterBitmapSize(cw, ch);
    ASSERT_EQ(12, cw);  // the built-in font and the default spacing (10 across, 16 down)
    ASSERT_EQ(16, ch);
    ASSERT_GT(lw, 0);
    // The plain box is 5 + 100 + 5 wide and 4 + 22 + 4 high. A label above widens the box only
    // when it is broader than the 100 pixel field. A label beside it puts the field at 5 + lw + 5
    // and makes the width 5 + lw + 5 + 100 + 5, with the taller of the two setting the height.
    const struct {
        const char *label;
        WzGuiTextBox::LAYOUT layout;
        int inputX, inputY, w, h;
    } cases[] = {
        {"", WzGuiTextBox::VERTICAL, 5, 4, 110, 30},
        {"Name", WzGuiTextBox::VERTICAL, 5, lh + 16, (lw > 100 ? lw : 100) + 10, lh + 22 + 24},
        {"Name", WzGuiTextBox::HORIZONTAL, lw + 10, 4, lw + 100 + 15, (lh > 22 ? lh : 22) + 8},
    };
    for (const auto &c : cases) {
        // Each row has its own dialog, so no earlier box can affect the layout.
        TextBoxDialog d;
        WzGuiTextBox *const box = d.AddTextBox(0, 0, c.layout, c.label, "", 8, KXTRUE);
        int ix0, iy0, ix1, iy1, tx0, ty0, tx1, ty1;
        box->GetInputRect(ix0, iy0, ix1, iy1);
        box->GetTypeRect(tx0, ty0, tx1, ty1);
        EXPECT_EQ(c.inputX, ix0 - box->GetX0()) << c.label << " " << c.layout;
        EXPECT_EQ(c.inputY, iy0 - box->GetY0()) << c.label << " " << c.layout;
        // 8 * 12 = 96, plus 12 * 4 / 10 = 4 in whole pixels.
        EXPECT_EQ(100, ix1 - ix0);  // 8 cells and 4/10 of one
        EXPECT_EQ(22, iy1 - iy0);
        EXPECT_EQ(ix0 + 2, tx0);  // a fifth of a cell in
        // The 16 pixel character has 3 pixels above and 3 below, which makes the height of 22.
        EXPECT_EQ(iy0 + 3, ty0);
        EXPECT_EQ(96, tx1 - tx0);
        EXPECT_EQ(c.w, box->GetWidth()) << c.label << " " << c.layout;
        EXPECT_EQ(c.h, box->GetHeight()) << c.label << " " << c.layout;
        EXPECT_EQ(WZGUIITEMTYPE_TEXTBOX, box->GetItemType());
    }
}

TEST_F(TextBoxTest, RebuildingReusesTheStoreAndStartsBoxesAfresh)
{
    WzGuiTextBox *const first = Box("abc");
    ASSERT_NE(nullptr, first);
    // Both settings are moved off their defaults so that a leftover from the old box would show up
    // in the new one.
    first->SetTextType(WZGUITEXTTYPE_INTEGER);
    first->SetEatEnterKey(KXFALSE);
    // Initialize empties the dialog, so the old pointer must not be used after this.
    dlg.Initialize();
    WzGuiTextBox *const again = dlg.AddTextBox(0, 0, "", 5, KXTRUE);
    EXPECT_EQ("", BoxText(again));
    EXPECT_EQ(WZGUITEXTTYPE_TEXT, again->GetTextType());
    EXPECT_EQ(KXTRUE, again->CheckEatEnterKey());
    EXPECT_EQ(5, again->GetLengthLimit());
    // Only the new box counts; the one from before Initialize is gone.
    EXPECT_EQ(1, dlg.GetNumItem());
}

// The caret is drawn in every frame while the box has the focus, as a bar or an underline
// by the clock's half second.
TEST_F(TextBoxTest, FocusedBoxAlwaysDrawsTheCaret)
{
    WzGuiTextBox *const box = Box("abc");
    const KxColor white(1.0, 1.0, 1.0);
    for (int frame = 0; frame < 3; ++frame) {
        RecordingDrawing rec;
        // The clock is read on both sides of the drawing. If the half second turns over in
        // between, the shape cannot be foretold and only the number of lines is checked.
        const int before = (WzGuiClock() / 500) & 1;
        box->Draw(KXTRUE, KXFALSE, KxColor(), KxColor(), KxColor(), KxColor(), KxColor());
        const int after = (WzGuiClock() / 500) & 1;
        int ty, tx, tx1, ty1;
        box->GetTypeRect(tx, ty, tx1, ty1);
        int left, right;
        box->GetCursorPixelOffset(left, right);
        int lines = 0, vertical = 0;
        for (const RecordedDrawing &c : rec.calls) {
            // Picks out the caret's lines by operation and by a full red component, leaving other
            // recorded drawing aside.
            if (c.op == "Line" && c.col[0].Ri() == 255) {
                ++lines;
                // Equal x at both ends makes the line vertical.
                vertical += (c.v[0] == c.v[2]) ? 1 : 0;
                EXPECT_GE(c.v[0], tx + left);
            }
        }
        EXPECT_EQ(2, lines);
        if (before == after) {
            // In an odd half second the caret is an underline of two level lines, in an even one a
            // bar of two upright lines.
            EXPECT_EQ(before == 1 ? 0 : 2, vertical);
        }
        RecordingDrawing idle;
        // Without the focus the box must draw no line at all, in either half second.
        box->Draw(KXFALSE, KXFALSE, KxColor(), KxColor(), KxColor(), KxColor(), KxColor());
        for (const RecordedDrawing &c : idle.calls) {
            EXPECT_NE("Line", c.op);
        }
    }
}

}  // namespace
