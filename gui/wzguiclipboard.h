#ifndef KX_GUI_WZGUICLIPBOARD_H
#define KX_GUI_WZGUICLIPBOARD_H

#include "base/kxcolor.h"
#include "base/kxdefs.h"
#include "base/kxstring.h"
#include "image/kxbitmaparray.h"

// UTF-8 text to and from the desktop clipboard through the window layer, and the
// recolouring of a rendered label. Main thread only.
KXRESULT WzGuiCopyStringToClipBoard(const KxString &str);                            // always KXOK
KXRESULT WzGuiCopyStringFromClipBoard(KxString &str);                                // up to the first zero byte; unchanged when empty; always KXOK
KXRESULT WzGuiChangeBmpNonTransparentColor(KxBitmapArray &bmp, const KxColor &col);  // pixels of alpha above 2 take col's RGB

#endif
