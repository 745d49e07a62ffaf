#ifndef WZ_SIM_WZGUIINFLIGHTDIALOGWITHNONCONSTANTTEXTBUTTON_H
#define WZ_SIM_WZGUIINFLIGHTDIALOGWITHNONCONSTANTTEXTBUTTON_H

#include "base/kxarray.h"
#include "sim/wzguiinflightdialog.h"

class WzSimulation;

// The base of the in-flight menus whose numbered buttons change with the situation and come
// in pages: numChoice choices, of which the NShow() variable buttons show those from
// showTop on, the choice i on button i - showTop; a button's label starts with its number on
// the page (1 to NShow()), so the digit key k picks the choice showTop + k - 1. The buttons
// belong to the dialog; the array only refers to them. Abstract: the concrete menus derive
// from it. Main thread only.
class WzGuiInFlightDialogWithNonConstantTextButton : public WzGuiInFlightDialogThatProcessNumberKeyAndEsc {
public:
    ~WzGuiInFlightDialogWithNonConstantTextButton() override = default;

    // Choices and pages
    void Reset(void);           // no choices, the first page
    void SetNumChoice(long n);  // n choices exist
    long GetNumChoice(void) const { return numChoice; }
    long GetShowTop(void) const { return showTop; }                     // the choice on the first variable button
    void NextPage(void);                                                // the next page, from the last back to the first
    void PrevPage(void);                                                // the previous page, from the first round to the last
    long NShow(void) const { return (long)variableTextButton.GetN(); }  // the page size: the variable buttons

    // Buttons
    void MakeVariableTextButton(long n);                          // n push buttons labelled "...", each on a new line, make the page; no page buttons
    void MakePageButton(void);                                    // "<<Prev" on a new line and "Next>>" beside it
    WzGuiButton *PrevPageButton(void) { return prevPageButton; }  // null until made
    const WzGuiButton *PrevPageButton(void) const { return prevPageButton; }
    WzGuiButton *NextPageButton(void) { return nextPageButton; }
    const WzGuiButton *NextPageButton(void) const { return nextPageButton; }
    long ClickedSelection(const WzGuiButton *btn) const;  // the variable button's place on the page (add showTop), -1 for any other
    WzGuiButton *VariableTextButton(long index);          // the variable button at that place on the page; null for none
    // Gives variable button index the UTF-8 label text when it has another one: KXTRUE when
    // the label changed (the caller refits then), KXFALSE when it was the same or index is
    // not a variable button.
    KXBOOL UpdateText(long index, const char *text);

protected:
    WzGuiInFlightDialogWithNonConstantTextButton() = default;

    WzSimulation *sim = nullptr;  // the simulation the menu belongs to, set by the derived Make; not owned
    long long showTop = 0;        // index of the choice on the first variable button
    long long numChoice = 0;      // choices that exist; may exceed the page size

private:
    KxArray<WzGuiButton *, 1> variableTextButton;  // the variable buttons in dialog order
    WzGuiButton *prevPageButton = nullptr;         // "<<Prev", null until made
    WzGuiButton *nextPageButton = nullptr;         // "Next>>", null until made
};

#endif
