#ifndef WZ_MENU_WZKEYMESSAGEBOX_H
#define WZ_MENU_WZKEYMESSAGEBOX_H

#include "gui/wzguidialog.h"

// The simulator's blocking message box, drawn in the window over a grey background and
// answered from the keyboard or the mouse. It runs a small loop of its own (poll, draw, feed
// the input, sleep 25 ms) outside the run loop and returns only with an answer: 1 for the
// first button (a click, Enter, and Y with two buttons or Space with one), 0 for the second
// (a click, Esc or N). Keys typed before it appears do not answer it. When the window is
// closed while it waits, it answers as the button Esc would press with two buttons (0), or
// its only button (1), so that the program can end in order. The program registers it as
// the dialog of WzMessageBox and WzYesNoDialog once its window is open. Main thread only.
//
// title may be null (no title line); a null or empty second label gives one button. All texts UTF-8.
int WzKeyMessageBox(const char *title, const char *message, const char *firstLabel, const char *secondLabel);

// The box's dialog: built once per box, fed by WzKeyMessageBox each pass and asked for the answer.
class WzKeyMessageBoxDialog : public WzGuiDialog {
public:
    // Window-sized, opaque, its corner at (16, 16): title, the message, then the first button
    // (ident 0, Enter) and on its row the second one (ident 1, Esc) when there is one.
    void Make(const char *title, const char *message, const char *firstLabel, const char *secondLabel, int windowWidth, int windowHeight);
    // The answer of one pass, given the key fed during it: 1, 0, or -1 for none yet. Takes
    // (and so clears) the item clicked during the pass.
    int Answer(int key);

    WzGuiButton *firstBtn = nullptr;
    WzGuiButton *secondBtn = nullptr;  // null for a box with one button
};

#endif
