/*
 * Formats numbers, points and keyword lines as text, each built on the simpler helper before it.
 */
#include "tools/datagen/dgtext.h"

#include <cmath>
#include <cstdio>

std::string KxDatagenNumber(double value, int decimals, const char *unit)
{
    char buf[64];
    snprintf(buf, sizeof(buf), "%.*f", decimals, value);
    std::string s(buf);
    // Without a point nothing is trimmed, so 100 at 0 decimals keeps its zeros; 12.50 becomes
    // 12.5.
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') {
            s.pop_back();
        }
        if (s.back() == '.') {
            s.pop_back();
        }
    }
    // Must follow the trimming: -0.001 at 2 decimals prints as "-0.00" and only then shrinks to
    // "-0".
    if (s == "-0") {
        s = "0";
    }
    return s + unit;
}

std::string KxDatagenPoint(const KxVec3 &p, int decimals)
{
    return KxDatagenNumber(p.x, decimals, "m") + " " + KxDatagenNumber(p.y, decimals, "m") + " " + KxDatagenNumber(p.z, decimals, "m");
}

KxDatagenText &KxDatagenText::Line(const std::string &line)
{
    text += line;
    text += "\n";
    return *this;
}

KxDatagenText &KxDatagenText::Line(const std::string &keyword, const std::string &value)
{
    return Line(keyword + " " + value);
}
