#ifndef KX_FUZZ_SHELLEXT_FUZZ_LINES_H
#define KX_FUZZ_SHELLEXT_FUZZ_LINES_H

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "base/kxarray.h"
#include "base/kxprintf.h"
#include "base/kxstring.h"
#include "base/kxtextinputstream.h"
#include "base/kxtextmemoryoutputstream.h"

// The bytes of a fuzz input as text lines (split at line feeds, a carriage return before one
// dropped), ready for a KxTextMemoryInputStream.
inline KxArray<KxString> KxFuzzLines(const uint8_t *data, size_t size)
{
    KxArray<KxString> lines;
    size_t start = 0;
    for (size_t i = 0; i <= size; ++i) {
        if (i == size || data[i] == '\n') {
            size_t end = i;
            if (start < end && data[end - 1] == '\r') {
                --end;
            }
            if (i < size || start < size) {
                lines.Append(KxString());
                lines.GetEnd().Set((long)(end - start), (const char *)data + start);
            }
            start = i + 1;
        }
    }
    return lines;
}

// The lines a memory stream holds, as a memory input stream's source.
inline KxArray<KxString> KxFuzzLines(const KxTextMemoryOutputStream &out)
{
    KxArray<KxString> lines;
    for (long long i = 0; i < out.GetNumLine(); ++i) {
        lines.AppendItem(out[i]);
    }
    return lines;
}

// Reads what a writer wrote back into a new mesh with read (the mesh and a stream); aborts
// unless that read succeeds with the vertices and polygons of shl.
template <class Shell, class Read>
void KxFuzzExpectReadBack(const KxTextMemoryOutputStream &out, const Shell &shl, Read read)
{
    const KxArray<KxString> written = KxFuzzLines(out);
    Shell again;
    KxTextMemoryInputStream back{KxConstArrayMask<KxString>(written)};
    if (read(again, back) != KXOK || again.GetNumVertex() != shl.GetNumVertex() || again.GetNumPolygon() != shl.GetNumPolygon()) {
        std::abort();
    }
}

#endif
