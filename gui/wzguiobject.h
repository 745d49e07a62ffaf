#ifndef KX_GUI_WZGUIOBJECT_H
#define KX_GUI_WZGUIOBJECT_H

#include "base/kxarray.h"
#include "base/kxcolor.h"
#include "base/kxdefs.h"
#include "base/kxstring.h"
#include "base/kxvec2.h"
#include "image/kxbitmap.h"
#include "image/kxbitmaparray.h"
#include "render/kxfontrenderer.h"

// The root of the in-window GUI toolkit and its class-wide look: default colours, spacing
// units, corner radius, drawing style (0 plain, 1 rounded) and the two text renderers
// through which every label becomes a picture. The settings are plain process-wide
// variables that the application sets once at start-up. Coordinates are window pixels, x
// to the right and y downward. Main thread only.

// A raw touch point of the window layer, window pixels.
struct WzVec2i {
    int x, y;
};

// A picture (a rendered label, an icon) cut into tiles that the GPU can take.
class WzGuiBitmapType : public KxBitmapArray {
public:
    KXRESULT SetBitmap(const KxBitmap &bmp);  // cut into tiles of the class-wide limits; KXERR (and empty) for a 0-sized bitmap
    void MakeSmallEmptyBitmap(void);          // 8 × 8 transparent black
    KXBOOL IsEmpty(void) const;               // total width or height is 0
    KXBOOL IsLoaded(void) const;              // both are above 0
    int GetWidth(void) const { return GetTotalWidth(); }
    int GetHeight(void) const { return GetTotalHeight(); }
};

class WzGuiObject {
public:
    virtual ~WzGuiObject() = default;
    virtual void MakeItPolymorphic(void) {}

    // Look of everything built afterwards (a dialog copies six of the colours when it is initialised).
    static KxColor defBgCol, defFgCol, defActiveBgCol, defActiveFgCol, defFrameCol, defDialogBgCol;
    static KxColor defTabBgCol, defTabClosedBgCol, defTabClosedFgCol;
    static KxColor defListBgCol, defListFgCol, defListActiveBgCol, defListActiveFgCol;
    static KxFontRenderer *defAsciiRenderer;               // texts known to be ASCII; the toolkit's 12 × 16 built-in font at start
    static KxFontRenderer *defUnicodeRenderer;             // any wide text; none at start
    static int defHScrollBar;                              // scroll-bar width, pixels
    static int defHAnnotation;                             // check and radio marks, arrows, pixels
    static int defVSpaceUnit, defHSpaceUnit;               // spacing units, pixels
    static int defBitmapWidthLimit, defBitmapHeightLimit;  // largest tile of a picture
    static double defRoundRadius;                          // corner radius, pixels
    static int scheme;                                     // 0 plain style, 1 rounded style
    static KxFontRenderer &DefaultRenderer(void);          // the built-in renderer

    // Text to pictures (a UTF-8 text is converted first; null is the empty text).
    static KXRESULT RenderUnicodeString(KxBitmap &bmp, const wchar_t *text, const KxColor &fg, const KxColor &bg);
    static KXRESULT RenderUnicodeString(KxBitmap &bmp, const char *text, const KxColor &fg, const KxColor &bg);
    static KXRESULT RenderAsciiString(KxBitmap &bmp, const wchar_t *text, const KxColor &fg, const KxColor &bg);
    static KXRESULT RenderAsciiString(KxBitmap &bmp, const char *text, const KxColor &fg, const KxColor &bg);
    static KXRESULT GetTightUnicodeRenderSize(int &wid, int &hei, const wchar_t *text);  // outputs untouched without a renderer
    static KXRESULT GetTightAsciiRenderSize(int &wid, int &hei, const char *text);
    static KXRESULT GetAsciiStringBitmapSize(int &wid, int &hei, const char *text);  // warns and gives 0 × 0 without a renderer
    static KXRESULT GetAsciiCharacterBitmapSize(int &wid, int &hei);                 // the cell of "X"
    static KXRESULT GetUnicodeCharacterBitmapSize(int &wid, int &hei);               // 0 × 0 and KXERR without a renderer

    // Touch matching.
    struct TouchMovement {
        KxVec2 from, to;  // previous and current position
    };
    struct TouchState {
        KxArray<TouchMovement, 1> movement;  // touches that continue, in the previous step's order
        KxArray<KxVec2, 1> newTouch;         // touches that began
        KxArray<KxVec2, 1> endedTouch;       // previous positions of touches that ended
    };
    static KxArray<KxVec2> ConvertTouch(long n, const WzVec2i touch[]);
    static TouchState MatchTouch(const KxArray<KxVec2> &now, const KxArray<KxVec2> &prev);  // greedy in the previous order
};

// The size of one character cell of the ASCII renderer (0 × 0 without one).
class WzGuiFont {
public:
    int GetWidth(void) const;
    int GetHeight(void) const;
};

int WzGuiClock(void);                                               // wall-clock milliseconds modulo 2^31; users take differences
int WzGuiClockFromTime(long long seconds, long long microseconds);  // the same for a given time
int WzGuiKeyState(int keyCode);                                     // 1 while the key is held (the window layer's WzGetKeyState)

// Where the items read time and held keys; headless tests put their own in (null puts the
// wall clock and the window layer back).
void WzGuiSetClockSource(int (*source)(void));
void WzGuiSetKeyStateSource(int (*source)(int keyCode));

// Renders a label for an item: Unicode renderer, then the ASCII renderer, then the small
// empty picture. Returns the renderer that made it (null for the empty picture).
KxFontRenderer *WzGuiRenderLabel(WzGuiBitmapType &picture, const wchar_t *text, const KxColor &fg, const KxColor &bg);

// The text with line feeds put in so that no line is drawn wider than maxWidth pixels by
// the renderer that draws labels: a line breaks at its last space that fits (the space
// dropped), a word wider than maxWidth between characters. The line feeds of the text stay;
// a text that fits, or a width below 1, comes back as it is.
KxWString WzGuiWrapText(const wchar_t *text, int maxWidth);

#endif
