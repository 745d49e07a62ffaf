#ifndef WZ_DIALOGS_WZCHOOSE_H
#define WZ_DIALOGS_WZCHOOSE_H

#include <deque>
#include <memory>
#include <vector>

#include "app/wzairplanecategory.h"
#include "base/kxarray.h"
#include "base/kxatt3.h"
#include "base/kxcolor.h"
#include "base/kxstring.h"
#include "net/wznetlistchooser.h"
#include "weapon/wzweapontype.h"

class KxKeyWordList;
class KxScenery;
class WzAirplaneProperty;
class WzWorld;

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
// In aircraft mode (MakeAirplaneList) the entries are the catalogue's aircraft types of the
// shown categories, and single keys change the highlighted type's weapons, smoke and fuel,
// worked out on a scratch copy of its default property so that what is shown is what it can
// carry; F1 to F9 or a press on a category row beside the list toggle a category, CTRL+S
// types a smoke colour as six hexadecimal digits, and Draw shows the loading and the
// categories right of the list. Implemented in wzchoose_aircraft.cpp.
class WzChoose : public WzNetListChooser {
public:
    enum { numLoadKind = 8, numCategory = 9 };

    explicit WzChoose(int nShow);
    ~WzChoose() override;
    WzChoose(WzChoose &&);  // the entries point into the store, which a move keeps in place
    WzChoose &operator=(WzChoose &&);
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

    static const KxColor &DefaultGreen(void);  // (0, 192, 0): entries, loading lines and categories

    int PageStart(void) const { return nShow > 0 ? (cursor / nShow) * nShow : 0; }

    // Aircraft mode (wzchoose_aircraft.cpp)
    int MakeAirplaneList(WzWorld *world);                              // the types of the shown categories; enters aircraft mode; 1
    int NetworkAddFilterWord(int n, const KxString words[]);           // more type names for useFilterWord; 1
    int MakeStartPositionList(WzWorld *world, const char *fieldName);  // the field's start positions as the entries; 1
    int ResetOrdinanceOfAirplane(void);                                // the highlighted type's default loading; 0 for no known type
    void AddRemoveLoading(WZWEAPONTYPE kind, int n);                   // n more (n < 0: fewer) of a kind, as far as they fit
    void ApplyWeaponLimit(KxArray<int, 64> &config) const;             // the pairs of disallowed groups removed
    int IsWeaponAvailable(WZWEAPONTYPE kind) const;                    // 1 when the type can carry the kind and its group is allowed
    int KeyInForSmokeColorCode(int keyCode, int typed);                // the colour-code entry; 1 when taken
    void ToggleCategory(int k);                                        // category k + 1 shown or hidden, the highlighted name kept
    int LoadedCount(WZWEAPONTYPE kind) const;                          // nLoaded of the kind, 0 for a kind without a count
    int PreviewReady(void) const;                                      // 1 unless the cursor moved 300 ms ago or less
    void DrawChosenAirplane(const WzWorld *world) const;               // the highlighted type with its stores behind the chooser
    void Rotate(double angle) { viewAttitude.AddH(angle); }            // the preview turned by angle radians
    // The highlighted field from above over the whole window, its left quarter grey for the
    // list; the field is read into fieldPreview once the cursor rests and the name changed
    // (one that does not read leaves the preview empty). Nothing without fieldPreview.
    void DrawChosenField(const WzWorld *world);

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

    // Aircraft mode
    static const WZWEAPONTYPE loadKind[numLoadKind];                 // AIM9 AIM9X AIM120 AGM65 B500 B250 B500HD RKT: the kinds of nLoaded
    int airplaneMode = 0;                                            // MakeAirplaneList was called; stays on
    int nLoaded[numLoadKind] = {};                                   // loaded counts of loadKind's kinds
    int allowAam = 1, allowAgm = 1, allowBomb = 1, allowRocket = 1;  // weapon groups that may be loaded
    int smokeLoaded = 0;
    KxColor smokeColor = KxColor(1.0, 1.0, 1.0);
    int fuel = 75;                                                // percent
    KxArray<int, 64> weaponConfig;                                // the working loading: (kind, count) pairs
    int useFilterWord = 0;                                        // list only the types named in filterWord
    std::vector<KxString> filterWordStore;                        // every filter word added
    std::unique_ptr<KxKeyWordList> filterWord;                    // built from filterWordStore
    int showCategory[numCategory] = {1, 1, 1, 1, 1, 1, 1, 1, 1};  // index k: category k + 1
    int mouseOverCategory = -1;                                   // the category row under the pointer, -1 none
    int smokeCodeMode = 0;                                        // typing goes to smokeCode
    KxString smokeCode;                                           // the colour being typed, at most six characters
    WzWorld *world = nullptr;                                     // the catalogue of the listed types or fields; not owned
    KxAtt3 viewAttitude;                                          // of the aircraft preview: heading 170, pitch 7 degrees
    std::unique_ptr<KxScenery> fieldPreview;                      // the field preview's scenery, attached by the owner; null: none
    KxString fieldPreviewName;                                    // the field read into fieldPreview

private:
    enum { rowHeight = 16, listWidth = 240, maxSearchLength = 80 };
    KXBOOL KeyInForCursor(int keyCode);                 // HOME END PAGEUP PAGEDOWN UP DOWN
    void ClampCursor(void);                             // into the entries; -1 for none
    void RecordMove(void);                              // a key or a press moved the cursor: lastMoveTime
    int ListRowAt(int x, int y, int mx, int my) const;  // the row under the pointer, -1 outside the list
    // Rebuilds `choice` from candidates that hold every search word; keeps it and sets noMatch when none does.
    void ChooseMatching(const std::vector<const char *> &candidates);
    int IndexByName(const char *text) const;                    // where ChooseByName puts the cursor, -1 nowhere
    const WzAirplaneProperty *HighlightedProperty(void) const;  // the highlighted type's default property, null for none
    void LoadedFrom(const WzAirplaneProperty &prop);            // nLoaded from what prop carries
    int KeyInForLoading(int keyCode);                           // the loading and category keys; 1 when taken
    int CategoryBlockTop(void) const;                           // y offset of the category lines' block: below the loading lines when shown
    int CategoryRowAt(int x, int y, int mx, int my) const;      // the category row under the pointer, -1 none
    void DrawAirplaneBlock(int x, int y) const;                 // the loading lines and the category lines right of the list
};

#endif
