/*
 * Shows a list of texts a page at a time and lets the user pick one by keyboard, mouse or search
 * words. The texts belong to choiceStore, while choice holds pointers to those now listed, so a
 * search changes only the pointers and can be widened again. KeyIn and ProcessMouse move the
 * cursor and keep it within the list; in airplane mode a new choice also resets the ordnance. Draw
 * paints the page and stores the button rectangles that ProcessMouse tests, so clicks on OK and
 * CANCEL need an earlier Draw.
 */
#include "dialogs/wzchoose.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "base/kxcolor.h"
#include "base/kxkeywordlist.h"
#include "dialogs/wzguidialogwithfieldandaircraft.h"
#include "gui/wzguiobject.h"
#include "platform/wzkeycode.h"
#include "render/wzfontrenderer.h"
#include "render/wzopengl.h"
#include "scenery/kxscenery.h"

namespace {

// Radians in one degree: the starting view of 170 and 7 degrees becomes about 2.97 and 0.12.
const double degree = 3.14159265358979323846 / 180.0;

// A text button's colour: white while pressed, green under the pointer, else the default green.
const KxColor &ButtonColour(int mouseOn, int leftDown)
{
    // A button held down away from the text changes nothing; the pointer has to be on it.
    if (mouseOn == 1) {
        return leftDown == 1 ? KxWhite() : KxGreen();
    }
    return WzChoose::DefaultGreen();
}

bool Inside(const int rect[4], int mx, int my)
{
    // The left and top edges belong to the rectangle, the right and bottom ones don't. OK ends at
    // x + 64 where CANCEL begins, so a pointer there hits CANCEL alone.
    return rect[0] <= mx && mx < rect[2] && rect[1] <= my && my < rect[3];
}

KXBOOL SpeedKeyHeld(void)
{
    return WzGuiKeyState(WZKEY_SHIFT) != 0 || WzGuiKeyState(WZKEY_CTRL) != 0 ? KXTRUE : KXFALSE;
}

}  // namespace

const KxColor &WzChoose::DefaultGreen(void)
{
    // Made at the first call and kept until the program ends, so the reference handed out stays
    // good.
    static const KxColor green(0.0, 192.0 / 255.0, 0.0, 1.0);
    return green;
}

WzChoose::WzChoose(int nShow) : nShow(nShow), filterWord(new KxKeyWordList), viewAttitude(170.0 * degree, 7.0 * degree, 0.0) {}
WzChoose::~WzChoose() = default;
WzChoose::WzChoose(WzChoose &&) = default;
WzChoose &WzChoose::operator=(WzChoose &&) = default;

WzNetListChooser *WzChoose::Make(int nShow)
{
    // Nothing here deletes the object, so it passes to the caller.
    return new WzChoose(nShow);
}

// ---- Entries -----------------------------------------------------------------------------

void WzChoose::Clear(void)
{
    // Both go together, since the pointers in choice lead into choiceStore.
    choiceStore.clear();
    choice.clear();
    searchKeyWord.Set("");
    cursor = 0;
}

int WzChoose::AddChoice(const char *text)
{
    choiceStore.emplace_back(text != nullptr ? text : "");
    // Points at the stored copy, so the caller's text need not outlive the call. The return value
    // is the new count; the entry's index is one less.
    choice.push_back(choiceStore.back().Txt());
    return GetNumChoice();
}

void WzChoose::DeleteChoice(int index)
{
    if (0 <= index && index < GetNumChoice()) {
        // Only the pointer goes. The text stays in choiceStore, from which AddChoiceByKeyWord
        // builds the list again.
        choice.erase(choice.begin() + index);
    }
}

const char *WzChoose::GetChoice(void) const
{
    // With no valid choice the caller gets this text and not null, so it must not be taken for an
    // entry's name.
    return IsChoiceValid() == 1 ? choice[cursor] : "(Not Chosen Yet)";
}

int WzChoose::ChooseByName(const char *text)
{
    const int index = IndexByName(text);
    // This happens only for an empty list or a null text, and the cursor then stays where it was.
    // Otherwise the nearest entry counts as found.
    if (index < 0) {
        return 0;
    }
    cursor = index;
    if (airplaneMode == 1) {
        ResetOrdinanceOfAirplane();
    }
    return 1;
}

int WzChoose::IndexByName(const char *text) const
{
    const int n = GetNumChoice();
    if (n == 0 || text == nullptr) {
        return -1;
    }
    for (int i = 0; i < n; ++i) {
        if (strcmp(choice[i], text) == 0) {
            return i;
        }
    }
    // From here on there is no exact match, and the place the text would have in a sorted list is
    // looked for.
    if (strcmp(text, choice[0]) < 0) {
        return 0;
    }
    for (int i = 0; i < n; ++i) {
        // In the list A, C, E the text D gives 1, the entry before it, and Z gives 2. An entry is
        // passed only when the text sorts after the next one, so the search ends at the last entry
        // at the latest.
        if (strcmp(choice[i], text) <= 0 && (i == n - 1 || strcmp(text, choice[i + 1]) <= 0)) {
            return i;
        }
    }
    return -1;
}

// ---- Keys --------------------------------------------------------------------------------

KXBOOL WzChoose::KeyInForCursor(int keyCode)
{
    switch (keyCode) {
    case WZKEY_HOME:
        cursor = 0;
        break;
    case WZKEY_END:
        // Gives -1 for an empty list, and the page keys can go past either end; ClampCursor has to
        // follow.
        cursor = GetNumChoice() - 1;
        break;
    case WZKEY_PAGEUP:
        cursor -= nShow;
        break;
    case WZKEY_PAGEDOWN:
        cursor += nShow;
        break;
    case WZKEY_UP:
        cursor -= SpeedKeyHeld() == KXTRUE ? 5 : 1;
        break;
    case WZKEY_DOWN:
        cursor += SpeedKeyHeld() == KXTRUE ? 5 : 1;
        break;
    default:
        return KXFALSE;
    }
    return KXTRUE;
}

void WzChoose::ClampCursor(void)
{
    const int n = GetNumChoice();
    // std::clamp needs its lower bound not to exceed the upper one, so the empty list is handled
    // apart and gets -1.
    cursor = n == 0 ? -1 : std::clamp(cursor, 0, n - 1);
}

void WzChoose::RecordMove(void)
{
    lastMoveTime = WzGuiClock();
}

int WzChoose::KeyIn(int keyCode, int typed)
{
    const int before = cursor;
    const KXBOOL cursorKey = KeyInForCursor(keyCode);
    ClampCursor();
    // Compared after clamping, so Up on the first entry is no move, though the key still counts as
    // used.
    if (cursor != before) {
        RecordMove();
    }
    // The first handler that takes the key ends the chain. The mode change comes first so that
    // CTRL+F is not typed into the search.
    if (KeyInForModeChange(keyCode, typed) == 1 || KeyInForSearchKeyWord(keyCode, typed) == 1 || KeyInForSmokeColorCode(keyCode, typed) == 1) {
        return 1;
    }
    if (airplaneMode == 1) {
        if (cursor != before) {
            ResetOrdinanceOfAirplane();
        }
        if (KeyInForLoading(keyCode) == 1) {
            return 1;
        }
    }
    return cursorKey == KXTRUE ? 1 : 0;
}

int WzChoose::KeyInForModeChange(int keyCode, int)
{
    if (WzGuiKeyState(WZKEY_CTRL) == 0) {
        return 0;
    }
    if (keyCode == WZKEY_F) {
        // Switches between 0 and 1. Turning one mode on turns the other off, so typed characters
        // have a single taker.
        searchMode = 1 - searchMode;
        if (searchMode == 1) {
            smokeCodeMode = 0;
        }
        return 1;
    }
    if (keyCode == WZKEY_S && airplaneMode == 1) {
        smokeCodeMode = 1 - smokeCodeMode;
        if (smokeCodeMode == 1) {
            smokeCode.Set("");
            searchMode = 0;
        }
        return 1;
    }
    return 0;
}

int WzChoose::KeyInForSearchKeyWord(int keyCode, int typed)
{
    if (searchMode != 1) {
        return 0;
    }
    if (keyCode == WZKEY_ENTER || keyCode == WZKEY_ESC) {
        // Only the typing ends; the search word and the shortened list stay. The key is used up,
        // so it doesn't also decide the choice.
        searchMode = 0;
        return 1;
    }
    if (keyCode == WZKEY_BS) {
        const long length = searchKeyWord.Strlen();
        if (length == 0) {
            return 0;
        }
        // Writing the terminator over the last character shortens the word: "AB" has length 2, so
        // position 1 is cleared and "A" is left.
        searchKeyWord.Set(length - 1, (char)0);
        if (length == 1) {
            noMatch = 0;
        }
        // A shorter word may match entries dropped before, so the search starts again from the
        // full store. A longer one only has to thin out the present list.
        AddChoiceByKeyWord();
        return 1;
    }
    // The range is tested first because isprint is defined only for values of an unsigned char and
    // EOF.
    if (0 < typed && typed < 256 && isprint(typed) != 0 && searchKeyWord.Strlen() < maxSearchLength) {
        const char add[2] = {(char)typed, 0};
        searchKeyWord.Append(add);
        ReduceChoiceByKeyWord();
        return 1;
    }
    return 0;
}

// ---- The search --------------------------------------------------------------------------

void WzChoose::ChooseMatching(const std::vector<const char *> &candidates)
{
    KxArray<KxString> words;
    WzGuiDialogWithFieldAndAircraft::SplitSearchWords(words, searchKeyWord.Txt());
    std::vector<const char *> kept;
    for (const char *text : candidates) {
        if (WzGuiDialogWithFieldAndAircraft::MatchesSearchWords(text, words) == KXTRUE) {
            kept.push_back(text);
        }
    }
    // When nothing matches, the list stays as it was and only the flag is set, so there is still
    // something to choose.
    if (kept.empty()) {
        noMatch = 1;
        return;
    }
    noMatch = 0;
    choice.swap(kept);
}

void WzChoose::ReduceChoiceByKeyWord(void)
{
    cursor = 0;
    // Copied before the list changes. The cursor then goes to this entry, or to its nearest
    // neighbour if it was filtered out.
    const std::string first = choice.empty() ? std::string() : std::string(choice[0]);
    ChooseMatching(std::vector<const char *>(choice));
    ChooseByName(first.c_str());
}

void WzChoose::AddChoiceByKeyWord(void)
{
    cursor = 0;
    const std::string first = choice.empty() ? std::string() : std::string(choice[0]);
    std::vector<const char *> all;
    for (const KxString &text : choiceStore) {
        all.push_back(text.Txt());
    }
    ChooseMatching(all);
    ChooseByName(first.c_str());
}

// ---- The mouse ---------------------------------------------------------------------------

int WzChoose::ListRowAt(int x, int y, int mx, int my) const
{
    if (x <= mx && mx < x + listWidth && y - rowHeight <= my && my < y + rowHeight * (nShow + 1)) {
        // Row 0 is the line for the previous page, 1 to nShow are entries and nShow + 1 is the
        // next page. Text stands on its y, so a row reaches upwards from there: with rows 16 high
        // and y at 100, a pointer at 100 is in row 1, whose text is drawn at 116.
        return (my - y + rowHeight) / rowHeight;
    }
    return -1;
}

int WzChoose::ProcessMouse(int x, int y, KXBOOL lb, KXBOOL mb, KXBOOL rb, int mx, int my)
{
    const int leftDown = lb == KXTRUE ? 1 : 0;
    int result = 0;
    mouseOverLine = ListRowAt(x, y, mx, my);
    mouseOverCategory = airplaneMode == 1 ? CategoryRowAt(x, y, mx, my) : -1;
    mouseOnOk = Inside(okRect, mx, my) ? 1 : 0;
    mouseOnCancel = Inside(cancelRect, mx, my) ? 1 : 0;
    // The buttons act when the mouse button is let go, the list when it is pressed. The flag stays
    // set until GetOkButtonClicked or GetCancelButtonClicked collects it.
    if (lbWasDown == 1 && leftDown == 0) {
        if (mouseOnOk == 1) {
            okClicked = 1;
        } else if (mouseOnCancel == 1) {
            cancelClicked = 1;
        }
    } else if (lbWasDown == 0 && leftDown == 1 && mouseOverLine >= 0) {
        const int before = cursor;
        if (mouseOverLine == 0) {
            cursor -= nShow;
        } else if (mouseOverLine == nShow + 1) {
            cursor += nShow;
        } else {
            // Row 1 is the first entry of the page, hence the - 1. A click below the last entry of
            // a short page is brought back to that entry by ClampCursor.
            cursor = PageStart() + mouseOverLine - 1;
        }
        ClampCursor();
        if (cursor != before) {
            result = 1;
            RecordMove();
            if (airplaneMode == 1) {
                ResetOrdinanceOfAirplane();
            }
        }
    } else if (lbWasDown == 0 && leftDown == 1 && mouseOverCategory >= 0) {
        ToggleCategory(mouseOverCategory);
        result = 1;
    }
    // Stored last, because the tests above compare the earlier state with the present one to find
    // a press or a release.
    lbWasDown = leftDown;
    mbWasDown = mb == KXTRUE ? 1 : 0;
    rbWasDown = rb == KXTRUE ? 1 : 0;
    return result;
}

int WzChoose::GetOkButtonClicked(void)
{
    // A click is reported once and then forgotten, and only after Draw has shown the button.
    if (okShown == 1 && okClicked == 1) {
        okClicked = 0;
        return 1;
    }
    return 0;
}

int WzChoose::GetCancelButtonClicked(void)
{
    if (canCancel == 1 && cancelClicked == 1) {
        cancelClicked = 0;
        return 1;
    }
    return 0;
}

// ---- Drawing -----------------------------------------------------------------------------

void WzChoose::Draw(int x, int y)
{
    WzSet2DDrawing();
    const int pageStart = PageStart();
    const int n = GetNumChoice();
    if (pageStart == 0) {
        WzDrawString(x, y, "-----------------", KxYellow());
    } else {
        WzDrawString(x, y, "<<<<PREVIOUS PAGE", mouseOverLine == 0 ? KxBlue() : KxYellow());
    }
    for (int row = 1; row <= nShow && pageStart + row - 1 < n; ++row) {
        const int index = pageStart + row - 1;
        const int rowY = y + rowHeight * row;
        if (index == cursor) {
            std::string line = std::string(">>>") + choice[index];
            // Padded to the three marks and 24 characters, so the closing marks line up for names
            // up to that length; a longer name pushes them right.
            line.resize(std::max<size_t>(line.size(), 3 + 24), ' ');
            line += "<<<";
            WzDrawString(x - 24, rowY, line.c_str(), KxWhite());
            // The same text again one pixel to the right makes the chosen line look bold.
            WzDrawString(x - 23, rowY, line.c_str(), KxWhite());
        } else {
            WzDrawString(x, rowY, choice[index], mouseOverLine == row ? KxGreen() : DefaultGreen());
        }
    }
    if (pageStart + nShow < n) {
        WzDrawString(x, y + rowHeight * (nShow + 1), "NEXT PAGE>>>>", mouseOverLine == nShow + 1 ? KxBlue() : KxYellow());
    }

    const int h = y + rowHeight * (nShow + 1) + 64;
    const char *const hint[] = {"UP AND DOWN KEYS TO MOVE CURSOR", "SHIFT+UP AND SHIFT+DOWN KEYS TO MOVE CURSOR FASTER",
                                "PAGEUP AND PAGEDOWN KEYS TO MOVE A PAGE", "HOME AND END KEYS TO MOVE TO TOP/END", "ENTER KEY TO DECIDE"};
    for (int i = 0; i < 5; ++i) {
        WzDrawString(x, h + rowHeight * i, hint[i], KxWhite());
    }

    WzDrawString(x, h + 96, "Search (CTRL+F)", searchMode == 1 ? KxWhite() : KxGreen());
    std::string search = std::string(">") + searchKeyWord.Txt();
    if (searchMode == 1) {
        // The mark alternates with every 1000 counts of the clock: 2999 gives 2 and "|", 3000
        // gives 3 and "_".
        search += (WzGuiClock() / 1000) % 2 == 1 ? "_" : "|";
    }
    if (noMatch == 1) {
        WzDrawString(x, h + 112, search.c_str(), KxRed());
        WzDrawString(x, h + 128, "(No Match)", KxRed());
    } else {
        WzDrawString(x, h + 112, search.c_str(), searchMode == 1 ? KxWhite() : KxGreen());
    }

    // The rectangle ends at the y the text is drawn on, since the letters stand above it. It is
    // stored anew at each Draw, so the clickable area follows the list when x or y changes.
    const int ok[4] = {x, h + 128, x + 64, h + 144};
    std::copy(ok, ok + 4, okRect);
    WzDrawString(x, h + 144, "[ O K ]", ButtonColour(mouseOnOk, lbWasDown));
    WzDrawString(x + 1, h + 144, "[ O K ]", ButtonColour(mouseOnOk, lbWasDown));
    okShown = 1;
    if (canCancel == 1) {
        const int cancel[4] = {x + 64, h + 128, x + 128, h + 144};
        std::copy(cancel, cancel + 4, cancelRect);
        WzDrawString(x + 64, h + 144, "[CANCEL]", ButtonColour(mouseOnCancel, lbWasDown));
        WzDrawString(x + 65, h + 144, "[CANCEL]", ButtonColour(mouseOnCancel, lbWasDown));
    }
    if (airplaneMode == 1) {
        DrawAirplaneBlock(x, y);
    }
}
