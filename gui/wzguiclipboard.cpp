/*
 * Carries text between the toolkit and whichever clipboard back end is installed, and recolours
 * rendered bitmaps. Both copy functions go through WzGuiClipBoard, so replacing the back end
 * redirects them together.
 */
#include "gui/wzguiclipboard.h"

#include "platform/wzwindow.h"

namespace {

class WindowClipBoard : public WzGuiClipBoardBackEnd {
public:
    void SetBytes(long long length, const char *bytes) override { WzX11SetClipBoardString(length, bytes); }
    void GetBytes(long long &length, char *&bytes) override { WzX11GetClipBoardString(length, bytes); }
};

WindowClipBoard windowClipBoard;
// Never null: it starts at the built-in back end and WzGuiSetClipBoardBackEnd turns null into that
// one, so WzGuiClipBoard can dereference it unchecked.
WzGuiClipBoardBackEnd *currentClipBoard = &windowClipBoard;

}  // namespace

WzGuiClipBoardBackEnd &WzGuiClipBoard(void)
{
    return *currentClipBoard;
}

void WzGuiSetClipBoardBackEnd(WzGuiClipBoardBackEnd *backEnd)
{
    currentClipBoard = (backEnd != nullptr ? backEnd : &windowClipBoard);
}

KXRESULT WzGuiCopyStringToClipBoard(const KxString &str)
{
    WzGuiClipBoard().SetBytes(str.Strlen(), str.Txt());
    return KXOK;
}

// The clipboard's bytes are outside input: they are taken as they are, up to the byte
// count or the first zero byte; decoding them as UTF-8 later drops what is malformed.
KXRESULT WzGuiCopyStringFromClipBoard(KxString &str)
{
    long long length = 0;
    char *bytes = nullptr;
    WzGuiClipBoard().GetBytes(length, bytes);
    if (length > 0 && bytes != nullptr) {
        long n = 0;
        // The count is tested before the byte, so a buffer without a closing zero is not read past
        // its end. Five bytes a, b, 0, c, d give n = 2.
        while (n < length && bytes[n] != 0) {
            ++n;
        }
        str.Set(n, bytes);
    }
    return KXOK;
}

KXRESULT WzGuiChangeBmpNonTransparentColor(KxBitmapArray &bmp, const KxColor &col)
{
    for (int bx = 0; bx < bmp.GetNumBlockX(); ++bx) {
        for (int by = 0; by < bmp.GetNumBlockY(); ++by) {
            KxBitmap *tile = bmp.GetTileBitmap(bx, by);
            if (tile == nullptr || tile->GetWidth() <= 0) {
                continue;
            }
            for (int x = 0; x < tile->GetWidth(); ++x) {
                for (int y = 0; y < tile->GetHeight(); ++y) {
                    unsigned char *pix = tile->GetEditableRGBAPixelPointer(x, y);
                    // Alpha is only read, so the soft edges of a label keep their transparency
                    // under the new colour; pixels of alpha 0 to 2 stay untouched.
                    if (pix[3] > 2) {
                        pix[0] = (unsigned char)col.Ri();
                        pix[1] = (unsigned char)col.Gi();
                        pix[2] = (unsigned char)col.Bi();
                    }
                }
            }
        }
    }
    return KXOK;
}
