#ifndef KX_GUI_WZGUICLIPBOARD_H
#define KX_GUI_WZGUICLIPBOARD_H

#include "base/kxcolor.h"
#include "base/kxdefs.h"
#include "base/kxstring.h"
#include "image/kxbitmaparray.h"

// Where the toolkit's clipboard text goes and comes from: the window layer's X11 clipboard
// unless another one is installed, as headless tests do. Main thread only.
class WzGuiClipBoardBackEnd {
public:
    virtual ~WzGuiClipBoardBackEnd() = default;
    virtual void SetBytes(long long length, const char *bytes) = 0;  // keeps its own copy
    virtual void GetBytes(long long &length, char *&bytes) = 0;      // bytes it owns until its next call; 0 and null when empty
};

WzGuiClipBoardBackEnd &WzGuiClipBoard(void);                    // the current clipboard
void WzGuiSetClipBoardBackEnd(WzGuiClipBoardBackEnd *backEnd);  // null puts the window layer's back; not owned

// UTF-8 text to and from the current clipboard, and the recolouring of a rendered label.
KXRESULT WzGuiCopyStringToClipBoard(const KxString &str);                            // always KXOK
KXRESULT WzGuiCopyStringFromClipBoard(KxString &str);                                // up to the first zero byte; unchanged when empty; always KXOK
KXRESULT WzGuiChangeBmpNonTransparentColor(KxBitmapArray &bmp, const KxColor &col);  // pixels of alpha above 2 take col's RGB

#endif
