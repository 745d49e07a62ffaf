#ifndef WZ_NET_WZNETLISTCHOOSER_H
#define WZ_NET_WZNETLISTCHOOSER_H

#include "base/kxdefs.h"
#include "base/kxmaker.h"

// What the server run mode asks of the plain list chooser with which its operator picks a
// user to disconnect (dialogs/ implements it): a list of text lines shown a page at a time
// in the window, with a highlighted entry, search words and OK and Cancel text buttons. The
// owner calls it once a frame: Draw, then ProcessMouse at the same origin, then KeyIn when
// the mouse changed nothing. Main thread only.
class WzNetListChooser {
public:
    virtual ~WzNetListChooser() = default;

    virtual void Clear(void) = 0;                                                                 // no entries, no search text, cursor 0
    virtual int AddChoice(const char *text) = 0;                                                  // a copy appended; the new number of entries
    virtual void DeleteChoice(int index) = 0;                                                     // off the list on show; a widening search may bring it back
    virtual int GetNumChoice(void) const = 0;                                                     // entries on show
    virtual int GetChoiceId(void) const = 0;                                                      // the highlighted entry's index
    virtual const char *GetChoice(void) const = 0;                                                // its text, "(Not Chosen Yet)" for none
    virtual void SetCanCancel(KXBOOL sw) = 0;                                                     // Cancel shown and reported
    virtual int KeyIn(int keyCode, int typed) = 0;                                                // 1 when the key was taken
    virtual int ProcessMouse(int x, int y, KXBOOL lb, KXBOOL mb, KXBOOL rb, int mx, int my) = 0;  // 1 when the cursor or the list changed
    virtual void Draw(int x, int y) = 0;                                                          // in the window's 2D drawing, the list's first row at (x, y)
    virtual int GetOkButtonClicked(void) = 0;                                                     // 1 once per click released over OK
    virtual int GetCancelButtonClicked(void) = 0;                                                 // the same for Cancel

    static KxMaker<WzNetListChooser, int> maker;  // made with its lines per page; null without a maker
};

#endif
