/*
 * Formats into a stack buffer first, so that the length is known before any ring byte is
 * overwritten.
 */
#include "base/kxvectortext.h"

#include <stdio.h>
#include <string.h>

namespace {

const int ringSize = 4096;
const int lineSize = 1024;

struct TextRing {
    char text[ringSize];
    int fill = 0;  // where the next text starts
};

thread_local TextRing ring;

}  // namespace

const char *KxFormatIntoVectorTextRing(const char *overflowText, const char *format, int n, const double values[])
{
    char line[lineSize];
    const int length =
        (n == 2) ? snprintf(line, sizeof(line), format, values[0], values[1]) : snprintf(line, sizeof(line), format, values[0], values[1], values[2]);
    if (length < 0 || length >= lineSize) {
        return overflowText;
    }
    // No text straddles the end: with fill at 4090, length 5 and its zero just fit, while length 6
    // starts over at 0.
    const int start = (length < ringSize - ring.fill) ? ring.fill : 0;
    memcpy(ring.text + start, line, length + 1);
    ring.fill = start + length + 1;
    return ring.text + start;
}
