/*
 * Pages a list of choices through a fixed set of relabelled buttons. MakeVariableTextButton sets
 * the page size, SetNumChoice the length of the list, and NextPage and PrevPage move showTop by
 * whole pages. A click gives only a place on the page, to which the caller adds showTop.
 */
#include "sim/wzguiinflightdialogwithnonconstanttextbutton.h"

#include <cstring>

void WzGuiInFlightDialogWithNonConstantTextButton::Reset(void)
{
    numChoice = 0;
    showTop = 0;
}

void WzGuiInFlightDialogWithNonConstantTextButton::SetNumChoice(long n)
{
    numChoice = n;
}

void WzGuiInFlightDialogWithNonConstantTextButton::NextPage(void)
{
    const long long nShow = NShow();
    if (nShow < numChoice) {
        showTop += nShow;
        // With 23 choices and 10 buttons showTop runs 0, 10, 20; the next step gives 30, past the
        // end, so it returns to 0.
        if (showTop >= numChoice) {
            showTop = 0;
        }
    } else {
        showTop = 0;
    }
}

void WzGuiInFlightDialogWithNonConstantTextButton::PrevPage(void)
{
    const long long nShow = NShow();
    if (nShow < numChoice) {
        if (showTop == 0) {
            // A page without buttons would divide by zero below.
            if (nShow >= 1) {
                // The start of the last page: 23 choices by 10 give 10 * (22 / 10) = 20. The - 1
                // keeps 20 choices from giving an empty third page: 10 * (19 / 10) = 10.
                showTop = nShow * ((numChoice - 1) / nShow);
            }
        } else if (showTop >= nShow) {
            showTop -= nShow;
        } else {
            showTop = 0;
        }
    } else {
        showTop = 0;
    }
}

// A button that the array cannot take stays in the dialog, but is never relabelled nor
// counted in the page size (the array reports the failure). Page buttons of an earlier
// build are forgotten: a menu rebuilt after Initialize no longer holds them.
void WzGuiInFlightDialogWithNonConstantTextButton::MakeVariableTextButton(long n)
{
    variableTextButton.CleanUp();
    prevPageButton = nullptr;
    nextPageButton = nullptr;
    for (long i = 0; i < n; ++i) {
        WzGuiButton *btn = AddTextButton(0, 0, WZGUIBUTTONTYPE_PUSH, "...", KXTRUE);
        if (btn != nullptr) {
            variableTextButton.AppendItem(btn);
        }
    }
}

void WzGuiInFlightDialogWithNonConstantTextButton::MakePageButton(void)
{
    prevPageButton = AddTextButton(0, 0, WZGUIBUTTONTYPE_PUSH, "<<Prev", KXTRUE);
    nextPageButton = AddTextButton(0, 0, WZGUIBUTTONTYPE_PUSH, "Next>>", KXFALSE);
}

long WzGuiInFlightDialogWithNonConstantTextButton::ClickedSelection(const WzGuiButton *btn) const
{
    for (long i = 0; i < (long)variableTextButton.GetN(); ++i) {
        if (btn != nullptr && variableTextButton[i] == btn) {
            return i;
        }
    }
    return -1;
}

WzGuiButton *WzGuiInFlightDialogWithNonConstantTextButton::VariableTextButton(long index)
{
    return index >= 0 && index < NShow() ? variableTextButton[index] : nullptr;
}

KXBOOL WzGuiInFlightDialogWithNonConstantTextButton::UpdateText(long index, const char *text)
{
    if (index < 0 || index >= NShow() || text == nullptr) {
        return KXFALSE;
    }
    WzGuiButton *btn = variableTextButton[index];
    // An unchanged label is not set again, which spares the caller a refit.
    if (strcmp(btn->GetLabel().GetUTF8String().Txt(), text) == 0) {
        return KXFALSE;
    }
    btn->SetText(text);
    return KXTRUE;
}
