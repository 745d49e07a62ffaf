/*
 * Owns a float RGBA array whose sizes and pointer change together. MakeEmpty does every allocation
 * and releases the old array first, so a failed copy or conversion leaves the picture empty, not
 * with its former contents.
 */
#include "render/wzgl2bitmap.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "render/kxglbitmap.h"

WzGL2Bitmap::WzGL2Bitmap() : width(0), height(0), rgba(nullptr) {}

WzGL2Bitmap::WzGL2Bitmap(const WzGL2Bitmap &from) : width(0), height(0), rgba(nullptr)
{
    // The members must already be zero and null here, since CopyFrom compares the sizes and may
    // delete the array.
    CopyFrom(from);
}

WzGL2Bitmap &WzGL2Bitmap::operator=(const WzGL2Bitmap &from)
{
    CopyFrom(from);
    return *this;
}

WzGL2Bitmap::~WzGL2Bitmap()
{
    CleanUp();
}

KXRESULT WzGL2Bitmap::CopyFrom(const WzGL2Bitmap &from)
{
    if (&from == this) {
        return KXOK;
    }
    // Equal sizes skip the allocation. An empty source leaves rgba null, and the copy below is
    // skipped.
    if ((from.width != width || from.height != height) && MakeEmpty(from.width, from.height) != KXOK) {
        return KXERR;
    }
    if (rgba != nullptr) {
        memcpy(rgba, from.rgba, sizeof(float) * 4 * (size_t)width * (size_t)height);
    }
    return KXOK;
}

void WzGL2Bitmap::CleanUp(void)
{
    delete[] rgba;
    rgba = nullptr;
    width = 0;
    height = 0;
}

// The floats of w × h pixels, counted without overflow; nothing is kept on failure.
KXRESULT WzGL2Bitmap::MakeEmpty(int w, int h)
{
    CleanUp();
    if (w < 0 || h < 0) {
        return KXERR;
    }
    if (w == 0 || h == 0) {
        return KXOK;
    }
    const uint64_t nFloat = (uint64_t)w * (uint64_t)h * 4;  // below 2^64
    // With a 32-bit size_t the limit is 1073741823 floats, so 16384 × 16384 pixels, needing
    // 1073741824, are refused.
    if (SIZE_MAX / sizeof(float) < nFloat) {
        return KXERR;
    }
    rgba = new (std::nothrow) float[(size_t)nFloat];
    if (rgba == nullptr) {
        return KXERR;
    }
    width = w;
    height = h;
    return KXOK;
}

KXRESULT WzGL2Bitmap::MakeFromKxBitmap(const KxBitmap &bmp)
{
    if (MakeEmpty(bmp.GetWidth(), bmp.GetHeight()) != KXOK) {
        return KXERR;
    }
    if (rgba != nullptr) {
        KxGLCopyUCharBitmapToGLFloatBitmap(width, height, rgba, bmp.GetRGBABitmapPointer());
    }
    return KXOK;
}

// Works on the stored floats, so a second call lights the already lit picture again.
KXRESULT WzGL2Bitmap::ApplySphereLighting(const KxGLSL3DRenderer *renderer)
{
    return KxGLSL3DRendererApplySphereMap(width, height, rgba, renderer, 0);
}
