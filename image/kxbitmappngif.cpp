// Loading a bitmap from PNG and saving it as PNG.
#include <cstring>

#include "image/kxbitmap.h"
#include "image/kxpngenc.h"
#include "image/kxrawpngdecoder.h"

KXRESULT KxBitmap::LoadPng(const char *path)
{
    KxRawPngDecoder decoder;
    if (decoder.Decode(path) != KXOK) {
        return KXERR;
    }
    MoveFrom(decoder);
    return KXOK;
}

KXRESULT KxBitmap::LoadPng(FILE *fp)
{
    KxRawPngDecoder decoder;
    if (decoder.Decode(fp) != KXOK) {
        return KXERR;
    }
    MoveFrom(decoder);
    return KXOK;
}

KXRESULT KxBitmap::LoadPng(size_t length, const unsigned char *bytes)
{
    KxRawPngDecoder decoder;
    KxPngBinaryMemoryStream source(length, bytes);
    if (decoder.Decode(source) != KXOK) {
        return KXERR;
    }
    MoveFrom(decoder);
    return KXOK;
}

KxBitmap &KxBitmap::operator=(KxRawPngDecoder &&decoder)
{
    return MoveFrom(decoder);
}

// Flips the decoder's rows so that row 0 is the bottom row and takes its buffer over
// without copying; the decoder no longer frees it. When no row table can be had, the
// bitmap copies nothing and becomes empty.
KxBitmap &KxBitmap::MoveFrom(KxRawPngDecoder &decoder)
{
    decoder.Flip();
    if (decoder.rgba != pixels) {
        CleanUp();
        if (decoder.rgba != nullptr && decoder.autoDeleteRgbaBuffer == 1) {
            decoder.autoDeleteRgbaBuffer = 0;
            Adopt(decoder.width, decoder.height, decoder.rgba);
        }
    }
    decoder.autoDeleteRgbaBuffer = 0;
    return *this;
}

int KxBitmap::SavePng(FILE *fp) const
{
    KxRawPngEncoder encoder;
    encoder.SetBottomRowFirst(1);
    return encoder.EncodeToFile(fp, width, height, 8, 6, pixels);
}
