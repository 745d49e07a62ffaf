#ifndef KX_FUZZ_SCENERY_FUZZ_TEXTFILE_H
#define KX_FUZZ_SCENERY_FUZZ_TEXTFILE_H

#include <cstddef>
#include <cstdint>

#include "scenery/kxtextfile.h"

// The bytes of a fuzz input as a packed text file named name: one line per line feed, each
// line's bytes kept exactly (zero bytes and carriage returns included).
inline void KxFuzzFillTextFile(KxTextFile &file, const char *name, const uint8_t *data, size_t size)
{
    file.fileName.Set(name);
    size_t start = 0;
    while (start <= size) {
        size_t end = start;
        while (end < size && data[end] != '\n') {
            ++end;
        }
        file.CreateNewLine()->value.Set((long)(end - start), (const char *)data + start);
        start = end + 1;
    }
}

#endif
