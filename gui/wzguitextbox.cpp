/*
 * Implements a one-line text entry box and the dialog's builders that make, size and place such
 * boxes. A key or character edits the text, the caret (cursorPos) and the selection anchor
 * (selStart); RefreshView then derives the first visible character, the pixel offsets and the
 * rendered picture, which Draw only reads. Changes to the text therefore have to be followed by
 * that refresh before the next drawing. Accepts filters typed and pasted characters, while text
 * set by the program goes in unfiltered. The builders all end in SetUpTextBox, which fixes the
 * geometry before the first refresh measures anything.
 */
#include "gui/wzguitextbox.h"

#include <cstdlib>
#include <cwchar>

#include "gui/wzguiclipboard.h"
#include "gui/wzguidialog.h"
#include "gui/wzguidrawingbackend.h"
#include "gui/wzguishape.h"
#include "platform/wzkeycode.h"
#include "platform/wzwindow.h"

namespace {

const KxColor white(1.0, 1.0, 1.0), black(0.0, 0.0, 0.0), blue(0.0, 0.0, 1.0);

// Only ASCII letters and digits make up words for the Ctrl+arrow moves; an underscore or an
// accented letter counts as a separator.
bool IsWordCharacter(wchar_t c)
{
    return ('0' <= c && c <= '9') || ('A' <= c && c <= 'Z') || ('a' <= c && c <= 'z');
}

// The character cell of the Unicode renderer, else of the ASCII one.
void TextBoxCharacterCell(int &cw, int &ch)
{
    if (WzGuiObject::GetUnicodeCharacterBitmapSize(cw, ch) != KXOK) {
        WzGuiObject::GetAsciiCharacterBitmapSize(cw, ch);
    }
}

}  // namespace

WzGuiTextBox::WzGuiTextBox()
{
    itemType = WZGUIITEMTYPE_TEXTBOX;
    Initialize(nullptr);
}

// Puts every field back to its starting value, so a box can be set up again for another owner. The
// limit of 16 is provisional: SetUpTextBox replaces it with the number of characters shown.
void WzGuiTextBox::Initialize(WzGuiDialog *newOwner)
{
    WzGuiDialogItem::Initialize(newOwner);
    lengthLimit = 16;
    textType = WZGUITEXTTYPE_TEXT;
    textChanged = KXFALSE;
    selectAllWhenGetFocus = KXTRUE;
    labelX = labelY = 0;
    inputX = inputY = inputWid = inputHei = 0;
    typeX = typeY = typeWid = typeHei = 0;
    caretBlinkPhase = 0;
    text.Set(nullptr);
    textBmp.CleanUp();
    showTop = 0;
    cursorPos = 0;
    // -1 means that there is no anchor; 0 is a real anchor, before the first character.
    selStart = -1;
    cursorPixLeft = cursorPixRight = 0;
    selPixLeft = selPixRight = 0;
    eatEnterKey = KXTRUE;
}

// Reading the flag also resets it, so one edit is reported to one caller only. Typing, deleting
// and pasting set it; SetText and caret moves do not.
KXBOOL WzGuiTextBox::CheckAndClearTextChange(void)
{
    const KXBOOL changed = textChanged;
    textChanged = KXFALSE;
    return changed;
}

void WzGuiTextBox::GetText(KxWString &str) const
{
    str.Set(text.Txt());
}

void WzGuiTextBox::GetText(KxString &str) const
{
    str.EncodeUTF8(text.Txt());
}

KxString WzGuiTextBox::GetString(void) const
{
    KxString str;
    GetText(str);
    return str;
}

// strtol stops at the first character it cannot use, so "12-3" gives 12, and a text without
// leading digits, such as a lone "-", gives 0.
int WzGuiTextBox::GetInteger(void) const
{
    return (int)strtol(GetString().Txt(), nullptr, 10);
}

// Like GetInteger, this reads as far as the number goes and gives 0 when there is none. strtod
// takes its decimal point from the C locale in force.
double WzGuiTextBox::GetRealNumber(void) const
{
    return strtod(GetString().Txt(), nullptr);
}

// The selection runs from the smaller of anchor and caret, as far as the other or the end
// of the text; it is empty without an anchor, from the end on, or of length 0.
KXBOOL WzGuiTextBox::IsSelectionEmpty(long &top, long &length) const
{
    const long L = text.Strlen();
    top = (selStart < cursorPos ? selStart : cursorPos);
    const long span = (selStart > cursorPos ? selStart - cursorPos : cursorPos - selStart);
    // The span is cut at the end of the text: with 5 characters, anchor 3 and caret 9, top is 3,
    // the span is 6 and the length becomes 2.
    length = (span < L - top ? span : L - top);
    if (selStart == -1 || top < 0 || top >= L || length <= 0) {
        top = 0;
        length = 0;
        return KXTRUE;
    }
    return KXFALSE;
}

void WzGuiTextBox::GetSelectionRange(int &top, int &length) const
{
    long t, n;
    IsSelectionEmpty(t, n);
    top = (int)t;
    length = (int)n;
}

void WzGuiTextBox::GetSelectedText(KxWString &str) const
{
    long top, length;
    if (IsSelectionEmpty(top, length) == KXTRUE) {
        str.Set(nullptr);
    } else {
        text.GetSubset(str, top, length);
    }
}

void WzGuiTextBox::GetSelectedText(KxString &str) const
{
    KxWString wide;
    GetSelectedText(wide);
    str.EncodeUTF8(wide.Txt());
}

// Rectangles are stored relative to the item's corner, so moving the item needs no new layout;
// this adds x0 and y0 to give the frame of the entry field. GetTypeRect does the same for the
// smaller area holding the characters.
void WzGuiTextBox::GetInputRect(int &rx0, int &ry0, int &rx1, int &ry1) const
{
    rx0 = x0 + inputX;
    ry0 = y0 + inputY;
    rx1 = x0 + inputX + inputWid;
    ry1 = y0 + inputY + inputHei;
}

void WzGuiTextBox::GetTypeRect(int &rx0, int &ry0, int &rx1, int &ry1) const
{
    rx0 = x0 + typeX;
    ry0 = y0 + typeY;
    rx1 = x0 + typeX + typeWid;
    ry1 = y0 + typeY + typeHei;
}

void WzGuiTextBox::GetCursorPixelOffset(int &left, int &right) const
{
    left = cursorPixLeft;
    right = cursorPixRight;
}

void WzGuiTextBox::GetSelectionPixelOffset(int &left, int &right) const
{
    left = selPixLeft;
    right = selPixRight;
}

// The order matters: offsets and picture are both measured from showTop, so the scroll position
// has to be settled first.
void WzGuiTextBox::RefreshView(void)
{
    UpdateShowTop();
    UpdatePixOffset();
    RemakeBitmap();
}

// Replaces the whole text, drops the selection and puts the caret at the end. Neither Accepts nor
// lengthLimit is applied, and the owner is asked to redraw but gets no OnTextBoxChange.
void WzGuiTextBox::SetText(const wchar_t *str)
{
    text.Set(str);
    selStart = -1;
    cursorPos = text.Strlen();
    RefreshView();
    if (owner != nullptr) {
        owner->SetNeedRedraw(KXTRUE);
    }
}

void WzGuiTextBox::SetText(const char *str)
{
    KxWString wide;
    wide.SetUTF8String(str);
    SetText(wide.Txt());
}

void WzGuiTextBox::SetInteger(int value)
{
    KxString str;
    str.Printf("%d", value);
    SetText(str.Txt());
}

// The format is built in two steps: with nDecimal 2 the first Printf turns "%%.%dlf" into "%.2lf",
// and the second prints 3.14159 as "3.14".
void WzGuiTextBox::SetRealNumber(const double &value, int nDecimal)
{
    KxString fmt, str;
    fmt.Printf("%%.%dlf", nDecimal);
    str.Printf(fmt.Txt(), value);
    SetText(str.Txt());
}

// The anchor goes to the start and the caret to the end, so the view scrolls to the end of a long
// text. The picture needs no explicit remake here, because UpdateShowTop remakes it when the
// scroll position changes.
void WzGuiTextBox::SelectAll(void)
{
    selStart = 0;
    cursorPos = text.Strlen();
    UpdateShowTop();
    UpdatePixOffset();
}

// KXERR means that nothing was selected; Backspace and DeleteKey rely on it to fall back to
// removing a single character. The caret lands where the removed range began.
KXRESULT WzGuiTextBox::DeleteSelected(void)
{
    long top, length;
    if (IsSelectionEmpty(top, length) == KXTRUE) {
        selStart = -1;
        return KXERR;
    }
    text.DeleteRange(top, length);
    cursorPos = top;
    selStart = -1;
    textChanged = KXTRUE;
    RefreshView();
    return KXOK;
}

void WzGuiTextBox::JustGotFocus(void)
{
    if (selectAllWhenGetFocus == KXTRUE && text.Strlen() > 0) {
        selStart = 0;
        cursorPos = text.Strlen();
        UpdatePixOffset();
    }
    // Only the free text type can take composed characters, so the input method is switched off
    // for the number and ASCII types, whose filter would refuse them.
    if (textType == WZGUITEXTTYPE_TEXT) {
        WzEnableIME();
    } else {
        WzDisableIME();
    }
}

// A typed character is a code point; a byte above 127 that reaches here as a negative char
// value is taken as that code point. Text takes every character but the control codes (0 to
// 31, 127 to 159), so a name may hold letters beyond ASCII; ASCII takes 32 to 126 only. The
// decision never depends on the character-type locale.
static bool IsPrintableAscii(int ch)
{
    return 32 <= ch && ch <= 126;
}

KXBOOL WzGuiTextBox::Accepts(int ch) const
{
    // For example -23 becomes 233, which text takes and ASCII refuses, while -100 becomes 156, a
    // control code that both refuse.
    if (-128 <= ch && ch < 0) {
        ch += 256;
    }
    switch (textType) {
    case WZGUITEXTTYPE_INTEGER:
        // The test looks at one character without its place, so a minus sign passes anywhere and
        // "1-2" can be entered.
        return (('0' <= ch && ch <= '9') || ch == '-') ? KXTRUE : KXFALSE;
    case WZGUITEXTTYPE_REAL:
        return (('0' <= ch && ch <= '9') || ch == '-' || ch == '.') ? KXTRUE : KXFALSE;
    case WZGUITEXTTYPE_ASCII:
        return IsPrintableAscii(ch) ? KXTRUE : KXFALSE;
    default:
        return (IsPrintableAscii(ch) || ch >= 160) ? KXTRUE : KXFALSE;
    }
}

// KXTRUE only when the character was inserted. The filter comes before anything is changed, so a
// refused character leaves the text and the selection as they were.
KXBOOL WzGuiTextBox::CharIn(int ch)
{
    if (Accepts(ch) != KXTRUE) {
        RefreshView();
        return KXFALSE;
    }
    // Accepts corrected only its own copy of the value, so the same shift is needed again before
    // the character is stored.
    if (-128 <= ch && ch < 0) {
        ch += 256;
    }
    // The selection goes before the length is checked, so typing over it works in a full box: 16
    // characters with 3 selected shrink to 13, and the new one makes 14.
    DeleteSelected();
    const long L = text.Strlen();
    if (L >= lengthLimit) {
        RefreshView();
        return KXFALSE;
    }
    text.Insert(cursorPos < L ? cursorPos : L, (wchar_t)ch, 1);
    ++cursorPos;
    textChanged = KXTRUE;
    RefreshView();
    if (owner != nullptr) {
        owner->OnTextBoxChange(this);
        owner->SetNeedRedraw(KXTRUE);
    }
    return KXTRUE;
}

// The common end of a key that did something. The owner gets OnTextBoxChange for caret moves and
// copying too, not just for edits; textChanged tells the two apart.
KXBOOL WzGuiTextBox::Notify(void)
{
    RefreshView();
    if (owner != nullptr) {
        owner->OnTextBoxChange(this);
        owner->SetNeedRedraw(KXTRUE);
    }
    return KXTRUE;
}

// The common end of a key that changed no text. The view is still refreshed, since Extend may have
// dropped the selection just before. KXFALSE is returned for Alt combinations, Tab, Esc and,
// unless eatEnterKey is set, Enter; any other key counts as used even though nothing happened.
KXBOOL WzGuiTextBox::Pass(int key, KXBOOL alt)
{
    RefreshView();
    if (alt == KXTRUE || key == WZKEY_TAB || key == WZKEY_ESC || (key == WZKEY_ENTER && eatEnterKey != KXTRUE)) {
        return KXFALSE;
    }
    return KXTRUE;
}

// Has to run before the caret moves, because the old caret becomes the anchor. With the caret at
// 3, Shift+Left sets the anchor to 3 and then the caret to 2, which selects the one character at
// 2. Further shifted moves keep that anchor; a move without Shift drops it.
void WzGuiTextBox::Extend(KXBOOL shift)
{
    if (shift == KXTRUE) {
        if (selStart == -1) {
            selStart = cursorPos;
        }
    } else {
        selStart = -1;
    }
}

// Removes the selection if there is one, else the character before the caret. A caret at or past
// the end takes the last character and is set to the new end. Refreshing and telling the owner are
// left to KeyIn.
KXBOOL WzGuiTextBox::Backspace(void)
{
    KXBOOL removed = (DeleteSelected() == KXOK ? KXTRUE : KXFALSE);
    if (removed != KXTRUE) {
        const long L = text.Strlen();
        if (L >= 1 && cursorPos >= L) {
            text.Delete(L - 1);
            cursorPos = text.Strlen();
            removed = KXTRUE;
        } else if (cursorPos >= 1) {
            text.Delete(cursorPos - 1);
            --cursorPos;
            removed = KXTRUE;
        }
    }
    selStart = -1;
    if (removed == KXTRUE) {
        textChanged = KXTRUE;
    }
    return removed;
}

KXBOOL WzGuiTextBox::DeleteKey(KXBOOL ctrl)
{
    KXBOOL removed = (DeleteSelected() == KXOK ? KXTRUE : KXFALSE);
    if (removed != KXTRUE) {
        const long L = text.Strlen();
        if (0 <= cursorPos && cursorPos < L) {
            // With Ctrl everything from the caret to the end goes, without it just the character
            // at the caret. This is reached only when no selection was removed; a selection is
            // deleted alone, whatever Ctrl says.
            if (ctrl == KXTRUE) {
                text.DeleteRange(cursorPos, L - cursorPos);
            } else {
                text.Delete(cursorPos);
            }
            removed = KXTRUE;
        }
    }
    selStart = -1;
    if (removed == KXTRUE) {
        textChanged = KXTRUE;
    }
    return removed;
}

// Pasted text goes through the same character filter as typing, so a number box never
// receives letters or line breaks from the clipboard; what the filter refuses is dropped.
void WzGuiTextBox::Paste(void)
{
    KxString utf8;
    WzGuiCopyStringFromClipBoard(utf8);
    DeleteSelected();
    KxWString pasted, kept;
    pasted.SetUTF8String(utf8.Txt());
    long n = 0;
    for (long i = 0; i < pasted.Strlen(); ++i) {
        if (Accepts((int)pasted[i]) == KXTRUE) {
            const wchar_t one[2] = {pasted[i], 0};
            kept.Append(one);
            ++n;
        }
    }

    // The copy is taken after the selection was deleted, which has already set textChanged itself.
    // Comparing with it keeps the flag untouched when the paste adds nothing, for example when the
    // filter drops every character.
    const KxWString before(text.Txt());
    const long L = text.Strlen();
    if (L == 0) {
        text.Set(kept.Txt());
    } else if (n > 0) {
        const long at = (cursorPos < 0 ? 0 : (cursorPos > L ? L : cursorPos));
        text.InsertString(at, kept.Txt());
    }
    // The cut is made at the end of the whole text, not of the pasted part: with a limit of 6,
    // "abcd" and the caret at 2, pasting "XYZ" gives "abXYZcd" and then "abXYZc".
    if (lengthLimit >= 0 && text.Strlen() > lengthLimit) {
        text.DeleteRange(lengthLimit, text.Strlen() - lengthLimit);
    }
    if (before.Strlen() != text.Strlen() || wcscmp(before.Txt(), text.Txt()) != 0) {
        textChanged = KXTRUE;
    }
}

// Handles editing and caret keys; printable characters come in through CharIn, so the four letters
// here act only with Ctrl. A key that had an effect ends in Notify, any other in Pass, and both
// refresh the view.
KXBOOL WzGuiTextBox::KeyIn(int key, KXBOOL shift, KXBOOL ctrl, KXBOOL alt)
{
    const long L = text.Strlen();
    switch (key) {
    case WZKEY_A:
    case WZKEY_C:
    case WZKEY_X:
    case WZKEY_V:
        if (ctrl != KXTRUE) {
            return Pass(key, alt);
        }
        if (key == WZKEY_A) {
            selStart = 0;
            cursorPos = L;
        } else if (key == WZKEY_C) {
            KxString selected;
            GetSelectedText(selected);
            WzGuiCopyStringToClipBoard(selected);
            selStart = -1;
        } else if (key == WZKEY_X) {
            KxString selected;
            GetSelectedText(selected);
            WzGuiCopyStringToClipBoard(selected);
            DeleteSelected();
        } else {
            Paste();
        }
        return Notify();
    case WZKEY_ESC:
    case WZKEY_ENTER:
        // The owner hears of Esc and Enter before Pass decides on the return value, so it is told
        // whether or not eatEnterKey is set.
        if (owner != nullptr) {
            owner->OnTextBoxSpecialKey(this, key);
        }
        return Pass(key, alt);
    case WZKEY_BS:
        return Backspace() == KXTRUE ? Notify() : Pass(key, alt);
    case WZKEY_DEL:
        return DeleteKey(ctrl) == KXTRUE ? Notify() : Pass(key, alt);
    case WZKEY_HOME:
        Extend(shift);
        cursorPos = 0;
        return Notify();
    case WZKEY_END:
        Extend(shift);
        cursorPos = L;
        return Notify();
    case WZKEY_LEFT:
        Extend(shift);
        // Without Ctrl the caret moves one place from where it is, even if a selection was just
        // dropped. At position 0 the key goes to Pass, whose refresh shows that the selection is
        // gone.
        if (ctrl == KXTRUE) {
            cursorPos = GetPreviousWordPos(cursorPos);
            return Notify();
        }
        if (cursorPos > 0) {
            --cursorPos;
            return Notify();
        }
        return Pass(key, alt);
    case WZKEY_RIGHT:
        Extend(shift);
        if (ctrl == KXTRUE) {
            cursorPos = GetNextWordPos(cursorPos);
            return Notify();
        }
        if (cursorPos < L) {
            ++cursorPos;
            return Notify();
        }
        return Pass(key, alt);
    default:
        return Pass(key, alt);
    }
}

// A broad answer given in advance: any key without Alt might be used, Tab and Esc included. KeyIn
// gives the exact one.
KXBOOL WzGuiTextBox::MayEatThisKeyStroke(int key, KXBOOL, KXBOOL, KXBOOL alt) const
{
    return (key != 0 && alt != KXTRUE) ? KXTRUE : KXFALSE;
}

// KXTRUE once for each change of blink phase, so the box is not redrawn on every call. The phase
// is 0 for clock values 0 to 499, 1 for 500 to 999, then 0 again; Draw uses the same expression,
// and the two must stay in step.
KXBOOL WzGuiTextBox::NeedRedrawActiveItem(void) const
{
    const int phase = (WzGuiClock() / 500) & 1;
    if (phase != caretBlinkPhase) {
        caretBlinkPhase = phase;
        return KXTRUE;
    }
    return KXFALSE;
}

// Skips the rest of the current word and then the separators after it. In "ab, cd" position 0
// moves to 2 and on to 4, the start of "cd"; without a further word the result is the end of the
// text.
long WzGuiTextBox::GetNextWordPos(long p) const
{
    const long L = text.Strlen();
    while (p < L && IsWordCharacter(text[p])) {
        ++p;
    }
    while (p < L && !IsWordCharacter(text[p])) {
        ++p;
    }
    return p;
}

// A position at or past the end reads as the terminator, a separator.
long WzGuiTextBox::GetPreviousWordPos(long p) const
{
    const long L = text.Strlen();
    auto isWord = [&](long i) { return 0 <= i && i < L && IsWordCharacter(text[i]); };
    if (p <= 0) {
        return p;
    }
    // First leaves the word under p, then steps back over a separator and walks to the start of
    // the word before. In "ab cd" position 5, the end, gives 3, and position 3 gives 0. Every step
    // back is followed by a test for 0, so the position does not go negative.
    while (isWord(p)) {
        --p;
        if (p <= 0) {
            return p;
        }
    }
    --p;
    if (p <= 0) {
        return p;
    }
    for (;;) {
        if (isWord(p)) {
            break;
        }
        // Two separators in a row end the walk here, so in a longer gap the caret stops among the
        // separators instead of reaching the earlier word.
        if (!isWord(p - 1)) {
            return p;
        }
        --p;
        if (p <= 0) {
            return p;
        }
    }
    while (isWord(p - 1)) {
        --p;
        if (p <= 0) {
            return p;
        }
    }
    return p;
}

// The width is found by rendering the character, since glyphs may differ in width; if that fails,
// the fixed ASCII cell width stands in.
int WzGuiTextBox::CharWidth(wchar_t c) const
{
    const wchar_t one[2] = {c, 0};
    KxBitmap bmp;
    if (RenderUnicodeString(bmp, one, white, black) == KXOK) {
        return bmp.GetWidth();
    }
    int cw, ch;
    GetAsciiCharacterBitmapSize(cw, ch);
    return cw;
}

// Characters past the end measure as the letter X.
long WzGuiTextBox::GetShowLength(void) const
{
    if (typeWid < 0) {
        return 0;
    }
    const long L = text.Strlen();
    long n = 0;
    int sum = 0;
    for (long i = (showTop > 0 ? showTop : 0);; ++i) {
        const int w = CharWidth(i < L ? text[i] : L'X');
        sum += w;
        ++n;
        // The character that overflows the field is counted too: with a width of 40 and characters
        // of 8, five fill it exactly and the sixth ends the loop, giving 6.
        if (sum > typeWid) {
            break;
        }
        if (w <= 0 && i >= L) {
            break;  // a renderer that gives X no width would never fill the field
        }
    }
    return n;
}

// Distance in pixels from the left edge of the visible part to position pos; positions at or
// before showTop give 0. The whole piece is measured as one string, by the Unicode renderer, then
// the ASCII one, then by cell width.
int WzGuiTextBox::GetPixOffset(long pos) const
{
    if (pos - showTop < 1) {
        return 0;
    }
    const long L = text.Strlen();
    KxWString part;
    text.GetSubset(part, showTop, (pos < L ? pos : L) - showTop);
    // A position past the end measures one extra X, which gives the caret after the last character
    // a width: for "abc" and pos 4 the string measured is "abcX".
    if (pos > L) {
        part.Append(L"X");
    }
    int w = 0, h = 0;
    if (GetTightUnicodeRenderSize(w, h, part.Txt()) == KXOK) {
        return w;
    }
    if (GetTightAsciiRenderSize(w, h, part.GetUTF8String().Txt()) == KXOK) {
        return w;
    }
    int cw, ch;
    GetAsciiCharacterBitmapSize(cw, ch);
    return (int)part.Strlen() * cw;
}

void WzGuiTextBox::UpdatePixOffset(void)
{
    // The caret spans the character at cursorPos, hence the second offset one position on. A
    // selection that starts left of the visible part gets a left offset of 0.
    cursorPixLeft = GetPixOffset(cursorPos);
    cursorPixRight = GetPixOffset(cursorPos + 1);
    long top, length;
    if (IsSelectionEmpty(top, length) != KXTRUE) {
        selPixLeft = GetPixOffset(top);
        selPixRight = GetPixOffset(top + length);
    } else {
        selPixLeft = -1;
        selPixRight = -1;
    }
}

// The caret keeps two characters of room on either side of the visible part.
void WzGuiTextBox::UpdateShowTop(void)
{
    const long n = GetShowLength(), L = text.Strlen();
    const long before = showTop;
    // If the text or the limit fits in the field, or the caret is near the start, scrolling is
    // undone. The last test also keeps the final branch, which subtracts 2 from cursorPos, above
    // 0.
    if (n >= L || n >= lengthLimit || cursorPos <= 2) {
        showTop = 0;
    } else if (showTop < cursorPos - 1) {
        // With n 11 and showTop 0, a caret at 8 leaves the view alone, and one at 12 moves it to
        // 3. As the caret is at or beyond showTop + n - 2 here, the new value is never less than
        // the old one.
        if (!(cursorPos < showTop + n - 2)) {
            showTop = cursorPos + 2 - n;
        }
    } else {
        showTop = cursorPos - 2;
    }
    if (showTop != before) {
        UpdatePixOffset();
        RemakeBitmap();
    }
}

void WzGuiTextBox::RemakeBitmap(void)
{
    textBmp.CleanUp();
    // Everything from showTop to the end is rendered, and Draw's clip rectangle cuts off what does
    // not fit. With nothing to show the picture stays empty, which is why Draw tests its width.
    if (0 <= showTop && showTop < text.Strlen()) {
        KxBitmap bmp;
        const wchar_t *const shown = text.Txt() + showTop;
        if (RenderUnicodeString(bmp, shown, white, black) == KXOK || RenderAsciiString(bmp, KxWString(shown).GetUTF8String().Txt(), white, black) == KXOK) {
            textBmp.SetBitmap(bmp);
        }
    }
}

void WzGuiTextBox::Draw(KXBOOL isFocus, KXBOOL isMouseOver, const KxColor &bgCol, const KxColor &fgCol, const KxColor &activeBgCol, const KxColor &activeFgCol,
                        const KxColor &frameCol) const
{
    WzGuiDrawingBackEnd &out = WzGuiDrawing();
    const KXBOOL roundCorner[4] = {KXTRUE, KXTRUE, KXTRUE, KXTRUE};
    // Remembers the fill colour actually used, because the mask over a disabled box at the end
    // needs it.
    const KxColor *background = &bgCol;
    if (scheme == 1) {
        WzGuiDrawRoundRect(x0, y0, x0 + wid - 1, y0 + hei - 1, bgCol, 0.0, defRoundRadius, roundCorner);
        if (isFocus == KXTRUE) {
            WzGuiDrawEmptyRoundRect(x0, y0, x0 + wid - 1, y0 + hei - 1, frameCol, 0.0, defRoundRadius, roundCorner);
        }
    } else {
        background = (isMouseOver == KXTRUE ? &activeBgCol : &bgCol);
        out.DrawRect(x0, y0, x0 + wid - 1, y0 + hei - 1, *background, KXTRUE);
        DrawRect(isFocus, fgCol);
    }

    int ix0, iy0, ix1, iy1;
    GetInputRect(ix0, iy0, ix1, iy1);
    out.DrawRect(ix0, iy0, ix1, iy1, black, KXTRUE);
    if (isMouseOver == KXTRUE) {
        out.DrawRect(ix0 - 1, iy0 - 1, ix1 + 1, iy1 + 1, white, KXFALSE);
    }
    if (picture.GetWidth() > 0 && picture.GetHeight() > 0) {
        out.DrawBmpArray(picture, x0 + labelX, y0 + labelY);
    }

    // Limits selection, text and caret to the entry field, as the picture may be much wider.
    // Within it the order counts: the selection goes first, the text over it, the caret last.
    out.SetClipRect(ix0, iy0, ix1 - ix0, iy1 - iy0);
    const int tx = x0 + typeX, ty = y0 + typeY, by = ty + typeHei, my = (iy0 + iy1) / 2;
    if (isFocus == KXTRUE) {
        if (selStart >= 0) {
            out.DrawRect(tx + selPixLeft, ty, tx + selPixRight, by, blue, KXTRUE);
        }
        if (textBmp.GetWidth() > 0) {
            out.DrawBmpArray(textBmp, tx, my - textBmp.GetHeight() / 2);
        }
        // The caret changes shape instead of vanishing: in one phase a two-pixel underline as wide
        // as its character, in the other a two-pixel upright bar one cell high.
        if (((WzGuiClock() / 500) & 1) == 1) {
            out.DrawLine(tx + cursorPixLeft, by, tx + cursorPixRight, by, white);
            out.DrawLine(tx + cursorPixLeft, by - 1, tx + cursorPixRight, by - 1, white);
        } else {
            int cw, ch;
            GetAsciiCharacterBitmapSize(cw, ch);
            const int x = tx + cursorPixLeft;
            out.DrawLine(x, by, x, by - ch + 1, white);
            out.DrawLine(x + 1, by, x + 1, by - ch + 1, white);
        }
    } else if (textBmp.GetWidth() > 0) {
        out.DrawBmpArray(textBmp, tx, my - textBmp.GetHeight() / 2);
    }
    // Clipping has to end before the mask is drawn, since that covers the whole item and not just
    // the entry field.
    out.ClearClipRect();

    if (enabled != KXTRUE) {
        const KxColor &reference = (scheme == 0 && isMouseOver == KXTRUE ? activeFgCol : fgCol);
        out.DrawMask(reference, *background, x0, y0, wid, hei);
    }
}

// The dialog's text-box builders.

WzGuiTextBox *WzGuiDialog::TakeTextBox(void)
{
    KxListItem<WzGuiTextBox> *item = textBoxStore.Create();
    if (item == nullptr) {
        return nullptr;
    }
    item->value.Initialize(this);
    return &item->value;
}

// Computes the layout from the character cell and the label's size, then places the box and fills
// it. With a cell of 8 by 16 and nShow 10, the typing area is 80 by 16 and the entry field 83 by
// 22; the text starts 1 pixel right of and 3 below the field's corner.
void WzGuiDialog::SetUpTextBox(WzGuiTextBox *box, int labelWid, int labelHei, const wchar_t *defaultText, int nShow, WzGuiTextBox::LAYOUT layout,
                               KXBOOL newLine)
{
    int cw, ch;
    TextBoxCharacterCell(cw, ch);
    const int hS = defHSpaceUnit, vS = defVSpaceUnit;
    box->typeWid = nShow * cw;
    box->typeHei = ch;
    box->inputWid = nShow * cw + (4 * cw) / 10;
    box->inputHei = ch + (4 * ch) / 10;
    box->labelX = hS / 2;
    box->labelY = vS / 2;
    int w, h;
    const int wider = (labelWid > box->inputWid ? labelWid : box->inputWid);
    // A label without size reserves no room, so both layouts come out the same.
    if (labelWid <= 0 || labelHei <= 0) {
        box->inputX = hS / 2;
        box->inputY = vS / 4;
        w = wider + hS;
        h = box->inputHei + vS / 2;
    } else if (layout == WzGuiTextBox::VERTICAL) {
        box->inputX = hS / 2;
        box->inputY = labelHei + vS;
        w = wider + hS;
        h = labelHei + box->inputHei + (3 * vS) / 2;
    } else {
        // For a label 40 wide, the 83-pixel field and hS 8, the field starts at 48 and ends at
        // 131; the item is 135 wide, leaving a margin of 4.
        box->inputX = labelWid + 2 * (hS / 2);
        box->inputY = vS / 4;
        w = labelWid + box->inputWid + (3 * hS) / 2;
        h = (labelHei > box->inputHei ? labelHei : box->inputHei) + vS / 2;
    }
    box->typeX = box->inputX + cw / 5;
    box->typeY = box->inputY + ch / 5;
    PlaceNewItem(box, w, h, newLine);
    itemList.AppendItem(box);
    // Text, caret and limit are set before RefreshView, which reads all three along with typeWid.
    // The default text is neither filtered nor cut to nShow.
    box->text.Set(defaultText);
    box->cursorPos = box->text.Strlen();
    box->lengthLimit = nShow;
    box->RefreshView();
}

// The other AddTextBox overloads lead here. nullptr means that no box could be made. If neither
// renderer can draw the label, its size stays 0 and the box is laid out as if it had none, but
// SetIdKeyLabel still receives the text.
WzGuiTextBox *WzGuiDialog::AddTextBox(int id, int key, WzGuiTextBox::LAYOUT layout, const wchar_t *label, const wchar_t *defaultText, int nShow, KXBOOL newLine)
{
    WzGuiTextBox *const box = TakeTextBox();
    if (box == nullptr) {
        return nullptr;
    }
    int labelWid = 0, labelHei = 0;
    if (label != nullptr && label[0] != 0) {
        KxBitmap bmp;
        if (RenderUnicodeString(bmp, label, defFgCol, defBgCol) == KXOK || RenderAsciiString(bmp, label, defFgCol, defBgCol) == KXOK) {
            box->picture.SetBitmap(bmp);
            labelWid = bmp.GetWidth();
            labelHei = bmp.GetHeight();
        }
    }
    SetUpTextBox(box, labelWid, labelHei, defaultText, nShow, layout, newLine);
    SetIdKeyLabel(box, id, key, label);
    return box;
}

// Overloads without a layout argument put the label above the field.
WzGuiTextBox *WzGuiDialog::AddTextBox(int id, int key, const wchar_t *label, const wchar_t *defaultText, int nShow, KXBOOL newLine)
{
    return AddTextBox(id, key, WzGuiTextBox::VERTICAL, label, defaultText, nShow, newLine);
}

// Narrow strings are taken as UTF-8. The local wide copy lives until the call returns.
WzGuiTextBox *WzGuiDialog::AddTextBox(int id, int key, WzGuiTextBox::LAYOUT layout, const wchar_t *label, const char *defaultText, int nShow, KXBOOL newLine)
{
    KxWString wideText;
    wideText.SetUTF8String(defaultText);
    return AddTextBox(id, key, layout, label, wideText.Txt(), nShow, newLine);
}

WzGuiTextBox *WzGuiDialog::AddTextBox(int id, int key, WzGuiTextBox::LAYOUT layout, const char *label, const wchar_t *defaultText, int nShow, KXBOOL newLine)
{
    KxWString wideLabel;
    wideLabel.SetUTF8String(label);
    return AddTextBox(id, key, layout, wideLabel.Txt(), defaultText, nShow, newLine);
}

WzGuiTextBox *WzGuiDialog::AddTextBox(int id, int key, const char *label, const wchar_t *defaultText, int nShow, KXBOOL newLine)
{
    return AddTextBox(id, key, WzGuiTextBox::VERTICAL, label, defaultText, nShow, newLine);
}

// Widens only the default text; the overload it calls widens the label, so each conversion is
// written once.
WzGuiTextBox *WzGuiDialog::AddTextBox(int id, int key, WzGuiTextBox::LAYOUT layout, const char *label, const char *defaultText, int nShow, KXBOOL newLine)
{
    KxWString wideText;
    wideText.SetUTF8String(defaultText);
    return AddTextBox(id, key, layout, label, wideText.Txt(), nShow, newLine);
}

WzGuiTextBox *WzGuiDialog::AddTextBox(int id, int key, const wchar_t *label, const char *defaultText, int nShow, KXBOOL newLine)
{
    return AddTextBox(id, key, WzGuiTextBox::VERTICAL, label, defaultText, nShow, newLine);
}

WzGuiTextBox *WzGuiDialog::AddTextBox(int id, int key, WzGuiTextBox::LAYOUT layout, const wchar_t *label, int nShow, KXBOOL newLine)
{
    return AddTextBox(id, key, layout, label, L"", nShow, newLine);
}

WzGuiTextBox *WzGuiDialog::AddTextBox(int id, int key, const wchar_t *label, int nShow, KXBOOL newLine)
{
    return AddTextBox(id, key, WzGuiTextBox::VERTICAL, label, L"", nShow, newLine);
}

WzGuiTextBox *WzGuiDialog::AddTextBox(int id, int key, WzGuiTextBox::LAYOUT layout, const char *label, int nShow, KXBOOL newLine)
{
    return AddTextBox(id, key, layout, label, L"", nShow, newLine);
}

WzGuiTextBox *WzGuiDialog::AddTextBox(int id, int key, const char *label, int nShow, KXBOOL newLine)
{
    return AddTextBox(id, key, WzGuiTextBox::VERTICAL, label, L"", nShow, newLine);
}

WzGuiTextBox *WzGuiDialog::AddTextBox(int id, int key, const char *label, const char *defaultText, int nShow, KXBOOL newLine)
{
    return AddTextBox(id, key, WzGuiTextBox::VERTICAL, label, defaultText, nShow, newLine);
}

// The bitmap stands where the label's picture would be. The label text is not drawn but only
// handed to SetIdKeyLabel, with nullptr replaced by an empty string.
WzGuiTextBox *WzGuiDialog::AddBmpTextBox(int id, int key, WzGuiTextBox::LAYOUT layout, const KxBitmap &bmp, const char *label, const wchar_t *defaultText,
                                         int nShow, KXBOOL newLine)
{
    WzGuiTextBox *const box = TakeTextBox();
    if (box == nullptr) {
        return nullptr;
    }
    box->picture.SetBitmap(bmp);
    SetUpTextBox(box, bmp.GetWidth(), bmp.GetHeight(), defaultText, nShow, layout, newLine);
    SetIdKeyLabel(box, id, key, label != nullptr ? label : "");
    return box;
}

WzGuiTextBox *WzGuiDialog::AddBmpTextBox(int id, int key, const KxBitmap &bmp, const char *label, const wchar_t *defaultText, int nShow, KXBOOL newLine)
{
    return AddBmpTextBox(id, key, WzGuiTextBox::VERTICAL, bmp, label, defaultText, nShow, newLine);
}

WzGuiTextBox *WzGuiDialog::AddBmpTextBox(int id, int key, WzGuiTextBox::LAYOUT layout, const KxBitmap &bmp, const char *label, const char *defaultText,
                                         int nShow, KXBOOL newLine)
{
    KxWString wideText;
    wideText.SetUTF8String(defaultText);
    return AddBmpTextBox(id, key, layout, bmp, label, wideText.Txt(), nShow, newLine);
}

WzGuiTextBox *WzGuiDialog::AddBmpTextBox(int id, int key, const KxBitmap &bmp, const char *label, int nShow, KXBOOL newLine)
{
    return AddBmpTextBox(id, key, WzGuiTextBox::VERTICAL, bmp, label, L"", nShow, newLine);
}

WzGuiTextBox *WzGuiDialog::AddBmpTextBox(int id, int key, const KxBitmap &bmp, const char *label, const char *defaultText, int nShow, KXBOOL newLine)
{
    return AddBmpTextBox(id, key, WzGuiTextBox::VERTICAL, bmp, label, defaultText, nShow, newLine);
}

WzGuiTextBox *WzGuiDialog::AddBmpTextBox(int id, int key, WzGuiTextBox::LAYOUT layout, const KxBitmap &bmp, const char *label, int nShow, KXBOOL newLine)
{
    return AddBmpTextBox(id, key, layout, bmp, label, L"", nShow, newLine);
}
