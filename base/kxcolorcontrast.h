#ifndef KX_BASE_KXCOLORCONTRAST_H
#define KX_BASE_KXCOLORCONTRAST_H

#include "base/kxcolor.h"

// How well a text's colour stands out from what it is drawn on, and the backing that makes
// it stand out: the one rule for every text the program puts over a page or a picture.

double KxRelativeLuminance(const KxColor &col);              // 0 black to 1 white, the sRGB channels made linear
double KxContrastRatio(const KxColor &a, const KxColor &b);  // 1 for the same luminance up to 21 for black on white
// The opaque backing for text of the colour: dark grey (0.2) behind light text, light grey
// (0.9) behind dark text, and black behind a middle colour that reads on neither grey (the
// pure red of a warning); white, black and the pure primaries read at 4.5 to 1 or better on it.
KxColor KxReadableBacking(const KxColor &text);

#endif
