#ifndef KX_TOOLS_DATAGEN_DGTEXT_H
#define KX_TOOLS_DATAGEN_DGTEXT_H

// Text helpers of the definition, carrier and list writers: numbers written the same way on
// every run and machine, and a text built line by line.

#include <string>

#include "base/kxvec3.h"

// The value rounded to at most the given decimals, trailing zeros and point cut, "-0" as "0",
// with the unit glued on ("12.5m", "115600N").
std::string KxDatagenNumber(double value, int decimals, const char *unit = "");

// Three lengths in metres, "x y z" ("0m 1.2m -0.5m").
std::string KxDatagenPoint(const KxVec3 &p, int decimals = 2);

// A text made of lines, each ended by "\n".
class KxDatagenText {
public:
    KxDatagenText &Line(const std::string &line);                               // appends the line
    KxDatagenText &Line(const std::string &keyword, const std::string &value);  // "KEYWORD value"
    const std::string &Text(void) const { return text; }

private:
    std::string text;
};

#endif
