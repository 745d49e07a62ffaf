#ifndef WZ_COCKPIT_WZWIREFONT_H
#define WZ_COCKPIT_WZWIREFONT_H

// The stroke font's glyphs: one constant stroke pattern for each printable ASCII character
// (32 space to 126 tilde), in design units of a cell 100 wide and 100 high. The builders
// that turn texts into geometry are in "cockpit/wzwirefont_makebuf.h".
//
// A pattern is an array of ints: the character code, then parts, each as its kind, its point
// count n and n points (x, y), then WZWIREFONT_END where the next kind would stand.
// x runs from 0 (left) to 100 (right); y from 0 (baseline) to 100 (top of capitals, digits
// and ascenders); lower-case letters reach 58 (the dots of "i" and "j" and the stem of "t"
// 75) and descenders go down to -25. Filled parts are convex.
//
// Constant data from start-up to exit: any thread may read it.

// Kinds of a pattern's parts.
enum {
    WZWIREFONT_END = -1,      // no more parts
    WZWIREFONT_FILLED = 0,    // convex polygon, filled as a fan (any kind but the two below)
    WZWIREFONT_POLYLINE = 1,  // consecutive points joined
    WZWIREFONT_SEGMENTS = 2   // points taken in pairs, one segment each
};

extern const int *const WzFontSet[256];  // pattern of each byte value; null outside 32..126
extern const int WzWireFontWidth;        // design cell width, 100
extern const int WzWireFontHeight;       // design cell height, 100

#endif
