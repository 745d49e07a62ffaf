#ifndef WZ_AIRSHOW_WZEXTENSIONOVERLAY_H
#define WZ_AIRSHOW_WZEXTENSIONOVERLAY_H

#include "base/kxarray.h"
#include "render/kxglfontdata.h"
#include "render/kxglfontbitmaputil.h"
#include "sim/wzsimextensionbase.h"

// The text overlays of the mission-mode extensions: one line of green text in a built-in
// bitmap font on a transparent picture, centred across the window with its bottom edge a
// given number of pixels below the window's top. Fixed English texts, not the text resource.

// Appends to pictures the picture of text (cellW × length by cellH pixels, background blue
// with alpha 0, text green with alpha 255 from its lower-left corner), placed at x =
// windowWidth / 2 - width / 2 and y = bottomY. The item appended is drawn over whole, so
// that a bitmap it holds from an earlier frame serves again when it has the size.
void WzAppendTextPicture(const char *text, KxFontPatternTable font, int cellW, int cellH, int windowWidth, int bottomY,
                         KxArray<WzSimExtensionBase::LowerLeftAndBitmap> &pictures);

// Appends to pictures the remaining-time banner of the timed missions over the main window
// (windowId 0; nothing over another): "TIME REMAIN : <s with one decimal>" while timeRemain
// is above 0, else "TIME IS UP. RETURN TO BASE.", in the 12 × 16 font, its bottom 32 pixels
// below the top.
void WzAppendRemainingTimeBanner(int windowId, int windowWidth, double timeRemain, KxArray<WzSimExtensionBase::LowerLeftAndBitmap> &pictures);

#endif
