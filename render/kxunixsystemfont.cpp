#include "render/kxunixsystemfont.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <clocale>
#include <cstdio>
#include <new>
#include <vector>

unsigned char *KxSystemFontTextBitmap::TakeData(void)
{
    unsigned char *taken = dat;
    dat = nullptr;
    wid = 0;
    hei = 0;
    bytePerLine = 0;
    bitPerPixel = 0;
    return taken;
}

namespace {

// The base font name list of a font set: the pixel-size field of ten charsets.
const char *const fontSetPattern = "-*-*-*-*-*-*-%d-*-*-*-*-*-iso8859-1,-*-*-*-*-*-*-%d-*-*-*-*-*-iso8859-2,-*-*-*-*-*-*-%d-*-*-*-*-*-iso8859-4,"
                                   "-*-*-*-*-*-*-%d-*-*-*-*-*-iso8859-5,-*-*-*-*-*-*-%d-*-*-*-*-*-iso8859-6,-*-*-*-*-*-*-%d-*-*-*-*-*-iso8859-7,"
                                   "-*-*-*-*-*-*-%d-*-*-*-*-*-iso8859-8,-*-*-*-*-*-*-%d-*-*-*-*-*-iso8859-9,-*-*-*-*-*-*-%d-*-*-*-*-*-iso8859-15,"
                                   "-*-*-*-*-*-*-%d-*-*-*-*-*-iso10646-1";

// The largest side of a pixmap that the X protocol can describe (its sizes are 16 bits).
const unsigned int maxPixmapSide = 32767;

// One line of a text: its characters and, once measured, its escapement, logical height
// and ascent (the rows of its logical box above the baseline; the descent lies below it).
struct TextLine {
    const wchar_t *begin;
    int length;
    int escapement, height, ascent;
};

}  // namespace

class KxSystemFontCache::InternalData {
public:
    explicit InternalData(int height) : pendingHeight(height) {}
    ~InternalData();

    // The first use: locale, display and a font set of that size (of the pending size when
    // that has none); true with a display. Each font set costs the X server seconds of
    // matching the charsets' patterns against its fonts, so the first use makes only one.
    bool Open(int firstHeight);
    XFontSet MakeFontSet(int height) const;
    KXRESULT SetFontByHeight(int height);  // keeps the set when it is of that size already
    void CleanUp(void);                    // frees the font set
    KXRESULT GetTightBitmapSize(int &wid, int &hei, const wchar_t *text);
    unsigned char *RGBABitmap(unsigned int &wid, unsigned int &hei, unsigned int &bytePerLine, const wchar_t *text, int bitPerPixel, const unsigned char fg[3],
                              const unsigned char bg[3], KXBOOL bottomUp);

private:
    bool Measure(std::vector<TextLine> &lines, int &wid, int &hei, const wchar_t *text) const;
    static void PutPixel(unsigned char *row, unsigned int x, int bitPerPixel, bool ink, const unsigned char fg[3], const unsigned char bg[3]);

    Display *display = nullptr;
    Window rootWindow = 0;  // the drawable for which pixmaps are made
    XFontSet fontSet = nullptr;
    int fontHeight = 0;   // the pixel size of fontSet
    bool opened = false;  // the first use is over
    int pendingHeight;    // the pixel size the first use makes the font set for
};

KxSystemFontCache::InternalData::~InternalData()
{
    CleanUp();
    if (display != nullptr) {
        XCloseDisplay(display);
    }
}

bool KxSystemFontCache::InternalData::Open(int firstHeight)
{
    if (!opened) {
        opened = true;
        if (setlocale(LC_CTYPE, "") == nullptr || XSupportsLocale() == False) {
            setlocale(LC_CTYPE, "en_US.UTF-8");
        }
        display = XOpenDisplay(nullptr);
        if (display != nullptr) {
            rootWindow = RootWindow(display, DefaultScreen(display));
            if (SetFontByHeight(firstHeight) != KXOK && firstHeight != pendingHeight) {
                SetFontByHeight(pendingHeight);
            }
        }
    }
    return display != nullptr;
}

XFontSet KxSystemFontCache::InternalData::MakeFontSet(int height) const
{
    char names[1024];
    snprintf(names, sizeof(names), fontSetPattern, height, height, height, height, height, height, height, height, height, height);
    char **missing = nullptr, *defaultString = nullptr;
    int nMissing = 0;
    XFontSet made = XCreateFontSet(display, names, &missing, &nMissing, &defaultString);
    if (missing != nullptr) {
        XFreeStringList(missing);
    }
    return made;
}

KXRESULT KxSystemFontCache::InternalData::SetFontByHeight(int height)
{
    if (display == nullptr) {
        return KXERR;
    }
    if (fontSet != nullptr && height == fontHeight) {
        return KXOK;
    }
    XFontSet made = MakeFontSet(height);
    if (made == nullptr) {
        return KXERR;
    }
    CleanUp();
    fontSet = made;
    fontHeight = height;
    return KXOK;
}

void KxSystemFontCache::InternalData::CleanUp(void)
{
    if (fontSet != nullptr) {
        XFreeFontSet(display, fontSet);
        fontSet = nullptr;
    }
}

// Splits the text at line feeds (a final line feed gives a last, empty line) and measures
// each line; false when the text is empty or there is nothing to measure with.
bool KxSystemFontCache::InternalData::Measure(std::vector<TextLine> &lines, int &wid, int &hei, const wchar_t *text) const
{
    if (text == nullptr || text[0] == 0 || display == nullptr || fontSet == nullptr) {
        return false;
    }
    const wchar_t *begin = text;
    for (const wchar_t *c = text;; ++c) {
        if (*c == L'\n' || *c == 0) {
            lines.push_back(TextLine{begin, (int)(c - begin), 0, 0, 0});
            begin = c + 1;
            if (*c == 0) {
                break;
            }
        }
    }
    wid = 0;
    hei = 0;
    for (TextLine &line : lines) {
        XRectangle ink, logical;
        line.escapement = XwcTextExtents(fontSet, line.begin, line.length, &ink, &logical);
        line.height = logical.height;
        line.ascent = -logical.y;
        wid = (wid < line.escapement ? line.escapement : wid);
        hei += line.height;
    }
    return true;
}

KXRESULT KxSystemFontCache::InternalData::GetTightBitmapSize(int &wid, int &hei, const wchar_t *text)
{
    if (text == nullptr || text[0] == 0) {
        wid = 0;
        hei = 0;
        return KXOK;
    }
    std::vector<TextLine> lines;
    int w = 0, h = 0;
    if (!Open(pendingHeight) || !Measure(lines, w, h, text)) {
        return KXOK;
    }
    if (w < 1 || h < 1) {
        wid = 0;
        hei = 0;
        return KXERR;
    }
    wid = w;
    hei = h;
    return KXOK;
}

void KxSystemFontCache::InternalData::PutPixel(unsigned char *row, unsigned int x, int bitPerPixel, bool ink, const unsigned char fg[3],
                                               const unsigned char bg[3])
{
    const unsigned char *col = (ink ? fg : bg);
    if (bitPerPixel == 1) {
        if (ink) {
            row[x >> 3] |= (unsigned char)(0x80 >> (x & 7));
        }
    } else if (bitPerPixel == 16) {
        row[x * 2] = col[0];
        row[x * 2 + 1] = (ink ? 255 : 0);
    } else {
        row[x * 4] = col[0];
        row[x * 4 + 1] = col[1];
        row[x * 4 + 2] = col[2];
        row[x * 4 + 3] = (ink ? 255 : 0);
    }
}

// Renders the text into a new buffer of the form bitPerPixel chooses (1, 16 or 32); null,
// with wid and hei 0, for an empty text, another bit count, no display or font set, a zero
// size or a failed read-back. Every X resource it takes is released on every path.
unsigned char *KxSystemFontCache::InternalData::RGBABitmap(unsigned int &wid, unsigned int &hei, unsigned int &bytePerLine, const wchar_t *text,
                                                           int bitPerPixel, const unsigned char fg[3], const unsigned char bg[3], KXBOOL bottomUp)
{
    wid = 0;
    hei = 0;
    std::vector<TextLine> lines;
    int textWid = 0, textHei = 0;
    if ((bitPerPixel != 1 && bitPerPixel != 16 && bitPerPixel != 32) || !Open(pendingHeight) || !Measure(lines, textWid, textHei, text) || textWid < 1 ||
        textHei < 1) {
        return nullptr;
    }
    const unsigned int bmpWid = ((unsigned int)textWid + 3u) & ~3u, bmpHei = (unsigned int)textHei;
    if (maxPixmapSide < bmpWid || maxPixmapSide < bmpHei) {
        return nullptr;  // the server would refuse the pixmap, and Xlib's default error handler ends the program
    }
    const int screen = DefaultScreen(display);
    Pixmap pixmap = XCreatePixmap(display, rootWindow, bmpWid, bmpHei, (unsigned int)DefaultDepth(display, screen));
    GC gc = XCreateGC(display, pixmap, 0, nullptr);
    if (gc == nullptr) {
        XFreePixmap(display, pixmap);
        return nullptr;
    }
    XSetForeground(display, gc, BlackPixel(display, screen));
    XFillRectangle(display, pixmap, gc, 0, 0, bmpWid, bmpHei);
    XSetForeground(display, gc, WhitePixel(display, screen));
    int top = 0;
    for (const TextLine &line : lines) {  // the baseline below the ascent, so that the descent is drawn too
        XwcDrawString(display, pixmap, fontSet, gc, 0, top + line.ascent, line.begin, line.length);
        top += line.height;
    }
    XImage *image = XGetImage(display, pixmap, 0, 0, bmpWid, bmpHei, AllPlanes, ZPixmap);
    XFreeGC(display, gc);
    XFreePixmap(display, pixmap);
    if (image == nullptr) {
        return nullptr;
    }

    const unsigned int lineBytes = (bitPerPixel == 1 ? (bmpWid + 31) / 32 * 4 : bmpWid * (unsigned int)bitPerPixel / 8);
    unsigned char *buffer = new (std::nothrow) unsigned char[(size_t)lineBytes * bmpHei]();
    if (buffer != nullptr) {
        const unsigned long black = BlackPixel(display, screen);
        for (unsigned int k = 0; k < bmpHei; ++k) {
            const int imageRow = (int)(bottomUp == KXTRUE ? bmpHei - 1 - k : k);
            unsigned char *row = buffer + (size_t)k * lineBytes;
            for (unsigned int x = 0; x < bmpWid; ++x) {
                const bool ink = (x < (unsigned int)image->width && XGetPixel(image, (int)x, imageRow) != black);
                PutPixel(row, x, bitPerPixel, ink, fg, bg);
            }
        }
        wid = bmpWid;
        hei = bmpHei;
        bytePerLine = lineBytes;
    }
    XDestroyImage(image);
    return buffer;
}

namespace {

// Fills the record with a new rendering; the record stays as it was on failure.
KXRESULT Fill(KxSystemFontTextBitmap &bmp, KxSystemFontCache::InternalData *internal, const wchar_t *text, int bitPerPixel, const unsigned char fg[3],
              const unsigned char bg[3], KXBOOL bottomUp)
{
    unsigned int wid = 0, hei = 0, bytePerLine = 0;
    unsigned char *made = internal->RGBABitmap(wid, hei, bytePerLine, text, bitPerPixel, fg, bg, bottomUp);
    if (made == nullptr) {
        return KXERR;
    }
    delete[] bmp.dat;
    bmp.wid = wid;
    bmp.hei = hei;
    bmp.bytePerLine = bytePerLine;
    bmp.bitPerPixel = bitPerPixel;
    bmp.dat = made;
    return KXOK;
}

}  // namespace

KxSystemFontCache::KxSystemFontCache(int pendingHeight) : internal(new InternalData(pendingHeight)) {}

KxSystemFontCache::~KxSystemFontCache()
{
    delete internal;
}

KXRESULT KxSystemFontCache::RequestDefaultFont(void)
{
    return RequestDefaultFontWithHeight(16);
}

KXRESULT KxSystemFontCache::RequestDefaultFontWithHeight(int height)
{
    if (!internal->Open(height)) {
        return KXERR;
    }
    return internal->SetFontByHeight(height);
}

KXRESULT KxSystemFontCache::GetTightBitmapSize(int &wid, int &hei, const wchar_t *text) const
{
    return internal->GetTightBitmapSize(wid, hei, text);
}

KXRESULT KxSystemFontCache::MakeSingleBitBitmap(KxSystemFontTextBitmap &bmp, const wchar_t *text, KXBOOL bottomUp) const
{
    const unsigned char none[3] = {0, 0, 0};
    return Fill(bmp, internal, text, 1, none, none, bottomUp);
}

KXRESULT KxSystemFontCache::MakeRGBABitmap(KxSystemFontTextBitmap &bmp, const wchar_t *text, const unsigned char fgCol[3], const unsigned char bgCol[3],
                                           KXBOOL bottomUp) const
{
    return Fill(bmp, internal, text, 32, fgCol, bgCol, bottomUp);
}

KXRESULT KxSystemFontCache::MakeGrayScaleAndAlphaBitmap(KxSystemFontTextBitmap &bmp, const wchar_t *text, unsigned char fgCol, unsigned char bgCol,
                                                        KXBOOL bottomUp) const
{
    const unsigned char fg[3] = {fgCol, fgCol, fgCol}, bg[3] = {bgCol, bgCol, bgCol};
    return Fill(bmp, internal, text, 16, fg, bg, bottomUp);
}
