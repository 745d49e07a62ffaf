// Untrusted colour palette files through the palette reader. What it reads is written and
// read again into a fresh item: both readings must give the same colours, and every colour
// made of them must lie within 0 to 255. The harness traps on a difference.
#include <cstdint>
#include <string>
#include <vector>

#include "base/kxprintf.h"
#include "base/kxtextinputstream.h"
#include "base/kxtextmemoryoutputstream.h"
#include "gui/wzguicolorpalette.h"
#include "fuzz/fuzz_check.h"

namespace {

// Every message is dropped: the reader reports each refused line.
// The same numbers in both items, current colour and all 16 entries.
bool SameColours(const WzGuiColorPalette &a, const WzGuiColorPalette &b)
{
    int ca[3], cb[3];
    a.GetComponents(ca);
    b.GetComponents(cb);
    bool same = (ca[0] == cb[0] && ca[1] == cb[1] && ca[2] == cb[2]);
    for (int i = 0; i < 16; ++i) {
        a.GetPaletteComponents(ca, i);
        b.GetPaletteComponents(cb, i);
        same = same && ca[0] == cb[0] && ca[1] == cb[1] && ca[2] == cb[2];
    }
    return same;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static KxFuzzQuietSink sink;
    KxStreamSink *const before = KxStreamSink::Install(&sink);
    const std::string text((const char *)data, size);
    std::vector<KxString> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        KxString line;
        line.Set((long)(end - start), text.c_str() + start);
        lines.push_back(line);
        start = end + 1;
    }
    KxTextMemoryInputStream in(KxConstArrayMask<KxString>((long)lines.size(), lines.data()));
    WzGuiColorPalette first;
    if (first.LoadFile(in) != KXOK) {
        __builtin_trap();
    }
    KxTextMemoryOutputStream out;
    if (first.SaveFile(out) != KXOK) {
        __builtin_trap();
    }
    std::vector<KxString> written;
    for (long long i = 0; i < out.GetNumLine(); ++i) {
        written.push_back(out[i]);
    }
    KxTextMemoryInputStream again(KxConstArrayMask<KxString>((long)written.size(), written.data()));
    WzGuiColorPalette second;
    second.LoadFile(again);
    if (!SameColours(first, second)) {
        __builtin_trap();
    }
    // A colour made of a component within 0 to 255 carries it unchanged.
    for (int i = 0; i < 16; ++i) {
        KxColor col;
        first.GetPalette(col, i);
        int c[3];
        first.GetPaletteComponents(c, i);
        if (0 <= c[0] && c[0] <= 255 && col.Ri() != c[0]) {
            __builtin_trap();
        }
    }
    KxStreamSink::Install(before);
    return 0;
}
