// Untrusted window-size files: the input is read by the size file's rule from a start that
// no counting line can give. Whatever it holds, the four values either stay as they were
// or form a window (positions and sizes within an X window's limits, at least 320 x 240),
// and the line written for them reads back as the same values with the low bits cleared.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/wzwindowsize.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const int unset = -1000000;
    int x = unset, y = unset, width = unset, height = unset;
    WzReadWindowSizeText(x, y, width, height, reinterpret_cast<const char *>(data), size);
    if (x == unset) {
        KxFuzzCheck(y == unset && width == unset && height == unset);
        return 0;
    }
    KxFuzzCheck(-32768 <= x && x <= 32767 && -32768 <= y && y <= 32767);
    KxFuzzCheck(320 <= width && width <= 32767 && 240 <= height && height <= 32767);
    const std::string line = WzWindowSizeLine(x, y, width, height);
    int rx = unset, ry = unset, rw = unset, rh = unset;
    WzReadWindowSizeText(rx, ry, rw, rh, line.data(), line.size());
    KxFuzzCheck(rx == (x & ~3) && ry == (y & ~3) && rw == (width & ~3) && rh == (height & ~3));
    return 0;
}
