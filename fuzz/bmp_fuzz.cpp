// Feeds arbitrary bytes to the BMP reader through an in-memory file. A refused file must
// leave the bitmap as it was.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "base/kxprintf.h"
#include "image/kxbitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    KxPrintf::masterSwitch = KXFALSE;
    if (size == 0) {
        return 0;
    }
    FILE *fp = fmemopen(const_cast<uint8_t *>(data), size, "rb");
    if (fp == nullptr) {
        return 0;
    }
    KxBitmap bitmap;
    bitmap.PrepareBitmap(2, 2);
    bitmap.Clear(1, 2, 3, 4);
    const KxBitmap before = bitmap;
    if (bitmap.LoadBmp(fp) != KXOK && bitmap != before) {
        std::abort();
    }
    std::fclose(fp);
    return 0;
}
