/*
 * Turns a line of text into a bitmap with a window position, and builds the timed missions' banner
 * on top of that.
 */
#include "airshow/wzextensionoverlay.h"

#include <cfloat>
#include <cstdio>
#include <cstring>

void WzAppendTextPicture(const char *text, KxFontPatternTable font, int cellW, int cellH, int windowWidth, int bottomY,
                         KxArray<WzSimExtensionBase::LowerLeftAndBitmap> &pictures)
{
    WzSimExtensionBase::LowerLeftAndBitmap &picture = pictures.New();
    const int w = cellW * (int)strlen(text);
    // Empty text or a failed bitmap skips the drawing, yet the item stays in the list with its
    // position set.
    if (picture.bmp.PrepareBitmap(w, cellH) == KXOK && w > 0) {
        picture.bmp.Clear(0, 0, 255, 0);
        KxGlWriteStringToRGBA8Bitmap(text, 0, 255, 0, 255, picture.bmp.GetEditableRGBABitmapPointer(), w, cellH, 0, 0, font, cellW, cellH);
    }
    // For "TIME REMAIN : 59.5", 18 cells of 12 make 216 pixels, so an 800-pixel window gives 400 -
    // 108 = 292.
    picture.lowerLeft[0] = windowWidth / 2 - w / 2;
    picture.lowerLeft[1] = bottomY;
}

void WzAppendRemainingTimeBanner(int windowId, int windowWidth, double timeRemain, KxArray<WzSimExtensionBase::LowerLeftAndBitmap> &pictures)
{
    if (windowId != 0) {
        return;
    }
    // On the stack, as the banner is made every frame; room for the longest time a double
    // prints with one decimal.
    char text[sizeof("TIME REMAIN : ") + DBL_MAX_10_EXP + 3] = "TIME IS UP. RETURN TO BASE.";
    if (timeRemain > 0.0) {
        snprintf(text, sizeof(text), "TIME REMAIN : %.1lf", timeRemain);
    }
    WzAppendTextPicture(text, KxFont12x16, 12, 16, windowWidth, 32, pictures);
}
