#ifndef WZ_DIALOGS_WZCHOOSE_H
#define WZ_DIALOGS_WZCHOOSE_H

#include <deque>
#include <vector>

#include "base/kxstring.h"
#include "net/wznetlistchooser.h"

// A list chooser that is not a toolkit dialog: its owner calls it once a frame with the raw
// key, the typed character and the mouse, and it draws itself in plain 2D text at an origin
// (the baseline of its first row). It shows nShow entries a page, highlights the cursor's
// entry, narrows the list by search words typed after CTRL+F (every word must occur in the
// upper-cased entry), and offers "[ O K ]" and, with canCancel, "[CANCEL]" text buttons: a
// list row is chosen by a press, a button by a release over it. Main thread only.
//
// The page that holds the cursor starts at (cursor / nShow) * nShow. Rows of ProcessMouse
// and Draw: 0 the previous-page row at the origin, 1 to nShow the entries, 16 pixels apart,
// nShow + 1 the next-page row.
//
// An aircraft mode joins in at these points: KeyInForModeChange (its colour-code switch),
// KeyIn after the search (its own keys), ChooseByName and ProcessMouse where they set the
// cursor (the newly highlighted aircraft), ProcessMouse right of the list (its category
// rows) and Draw after the buttons (its right-hand block).
class WzChoose : public WzNetListChooser {
public:
    explicit WzChoose(int nShow);
    static WzNetListChooser *Make(int nShow);  // the server's chooser, for WzNetListChooser::maker

    // Entries
    void Clear(void) override;  // entries, search text and cursor; the search mode and noMatch stay
    int AddChoice(const char *text) override;
    void DeleteChoice(int index) override;  // off `choice` only; the text stays in the store
    int GetNumChoice(void) const override { return (int)choice.size(); }
    int GetChoiceId(void) const override { return cursor; }
    int IsChoiceValid(void) const { return 0 <= cursor && cursor < GetNumChoice() ? 1 : 0; }
    const char *GetChoice(void) const override;
    // The cursor on the entry equal to text, else on the last entry that sorts before it (the
    // first entry for a text before it); 0 when there are no entries or no position fits.
    int ChooseByName(const char *text);
    void SetCanCancel(KXBOOL sw) override { canCancel = sw == KXTRUE ? 1 : 0; }

    // Input
    int KeyIn(int keyCode, int typed) override;         // cursor keys, CTRL+F, the search; 1 when taken
    int KeyInForModeChange(int keyCode, int typed);     // CTRL+F alone; 1 when taken
    int KeyInForSearchKeyWord(int keyCode, int typed);  // the search text in search mode; 1 when taken
    int ProcessMouse(int x, int y, KXBOOL lb, KXBOOL mb, KXBOOL rb, int mx, int my) override;
    int GetOkButtonClicked(void) override;      // 1 once per click after OK was drawn
    int GetCancelButtonClicked(void) override;  // the same for Cancel while canCancel

    // Drawing (the window's 2D drawing; records the buttons' rectangles)
    void Draw(int x, int y) override;

    // The search: narrowing after a character was added, widening from the store after one
    // was removed. A search that leaves nothing keeps the entries and sets noMatch.
    void ReduceChoiceByKeyWord(void);
    void AddChoiceByKeyWord(void);

    int PageStart(void) const { return nShow > 0 ? (cursor / nShow) * nShow : 0; }

    std::vector<const char *> choice;  // the entries on show; each points into choiceStore
    std::deque<KxString> choiceStore;  // every text added since Clear, in order of adding
    int nShow;                         // lines a page
    int cursor = 0;                    // index of the highlighted entry
    int mouseOverLine = -1;            // the row under the pointer, -1 none
    int lastMoveTime = 0;              // GUI-clock ms of the last cursor move; 0 never moved
    int searchMode = 0;                // typing goes to the search text
    KxString searchKeyWord;            // the search text, at most 80 characters
    int noMatch = 0;                   // the last search matched nothing
    int canCancel = 0;
    int okShown = 0;                                  // Draw has drawn OK
    int okRect[4] = {}, cancelRect[4] = {};           // left, top, right, bottom as Draw recorded them
    int mouseOnOk = 0, mouseOnCancel = 0;             // the pointer inside at the last ProcessMouse
    int okClicked = 0, cancelClicked = 0;             // released over the button, not yet fetched
    int lbWasDown = 0, mbWasDown = 0, rbWasDown = 0;  // the buttons at the previous ProcessMouse

private:
    enum { rowHeight = 16, listWidth = 240, maxSearchLength = 80 };
    KXBOOL KeyInForCursor(int keyCode);                 // HOME END PAGEUP PAGEDOWN UP DOWN
    void ClampCursor(void);                             // into the entries; -1 for none
    void RecordMove(void);                              // a key or a press moved the cursor: lastMoveTime
    int ListRowAt(int x, int y, int mx, int my) const;  // the row under the pointer, -1 outside the list
    // Rebuilds `choice` from candidates that hold every search word; keeps it and sets noMatch when none does.
    void ChooseMatching(const std::vector<const char *> &candidates);
};

#endif
