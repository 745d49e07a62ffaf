#include "base/kxcolorcontrast.h"

#include <cmath>

double KxRelativeLuminance(const KxColor &col)
{
    const double channel[3] = {col.Rd(), col.Gd(), col.Bd()};
    double linear[3];
    for (int i = 0; i < 3; ++i) {
        linear[i] = (channel[i] <= 0.04045 ? channel[i] / 12.92 : std::pow((channel[i] + 0.055) / 1.055, 2.4));
    }
    return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2];
}

double KxContrastRatio(const KxColor &a, const KxColor &b)
{
    const double la = KxRelativeLuminance(a), lb = KxRelativeLuminance(b);
    return (la > lb ? (la + 0.05) / (lb + 0.05) : (lb + 0.05) / (la + 0.05));
}

KxColor KxReadableBacking(const KxColor &text)
{
    if (KxRelativeLuminance(text) > 0.3) {
        return KxGrayScale(0.2);
    }
    const KxColor light = KxGrayScale(0.9);
    return (KxContrastRatio(text, light) >= 4.5 ? light : KxBlack());
}
