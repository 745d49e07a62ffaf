#include "scenery/wzunit.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/kxprintf.h"

namespace {

const char *const lengthUnit[] = {"IN", "FT", "KM", "CM", "M", "SM", "NM", nullptr};
const char *const areaUnit[] = {"IN^2", "M^2", nullptr};
const char *const weightUnit[] = {"KG", "LB", "T", "N", nullptr};
const char *const speedUnit[] = {"MACH", "KM/H", "M/S", "KT", nullptr};
const char *const angleUnit[] = {"RAD", "DEG", nullptr};
const char *const powerUnit[] = {"HP", "J/S", nullptr};

std::atomic<bool> unitMessageGiven(false);  // the unit message is given once per run
std::atomic<WzUnitMessageOutput> unitMessageOutput(nullptr);

char UpperCase(char c)
{
    return (c >= 'a' && c <= 'z') ? (char)(c - 'a' + 'A') : c;
}

// Whether the word ends in the suffix (compared upper-cased) with a decimal digit just
// before it.
bool EndsInUnit(const char *word, size_t length, const char *suffix)
{
    const size_t n = strlen(suffix);
    if (n >= length) {
        return false;
    }
    const char *tail = word + length - n;
    if (tail[-1] < '0' || tail[-1] > '9') {
        return false;
    }
    for (size_t i = 0; i < n; ++i) {
        if (UpperCase(tail[i]) != suffix[i]) {
            return false;
        }
    }
    return true;
}

// The index of the first suffix of the table that the word ends in, or -1 (with the
// run's one message).
int WzGetUnit(const char *word, const char *const table[])
{
    const size_t length = strlen(word);
    for (int i = 0; table[i] != nullptr; ++i) {
        if (EndsInUnit(word, length, table[i])) {
            return i;
        }
    }
    if (!unitMessageGiven.exchange(true)) {
        const std::string text = std::string("Unkown or Inproper Unit ") + word + "\n";
        const WzUnitMessageOutput out = unitMessageOutput.load();
        if (out != nullptr) {
            out(text.c_str());
        } else {
            KxErrOut("%s", text.c_str());
        }
    }
    return -1;
}

// One conversion: the number times a, then times b, then divided by d (in that order, as
// the definition files were written for).
struct Conversion {
    double a, b, d;
};

// Reads a word against a table; conversion[i] converts suffix i.
KXRESULT Convert(double &value, const char *word, const char *const table[], const Conversion conversion[])
{
    if (word == nullptr) {
        return KXERR;
    }
    const double x = strtod(word, nullptr);
    const int unit = WzGetUnit(word, table);
    if (unit < 0) {
        return KXERR;
    }
    const Conversion &c = conversion[unit];
    value = x * c.a * c.b / c.d;
    return KXOK;
}

template <class Word>
const char *Text(const Word &w);
template <>
const char *Text(const char *const &w)
{
    return w;
}
template <>
const char *Text(const KxString &w)
{
    return w.Txt();
}

template <class Word>
KXRESULT ReadThree(double v[3], int ac, const Word av[], KXRESULT (*read)(double &, const char *))
{
    if (ac < 3 || av == nullptr) {
        return KXERR;
    }
    for (int i = 0; i < 3; ++i) {
        if (read(v[i], Text(av[i])) != KXOK) {
            return KXERR;
        }
    }
    return KXOK;
}

}  // namespace

namespace {
const double gravity = 9.807;
const double pi = 3.141592653589793;
}  // namespace

KXRESULT WzGetLength(double &value, const char *word)
{
    static const Conversion c[] = {{0.0254, 1, 1}, {0.3048, 1, 1}, {1000, 1, 1}, {1, 1, 100}, {1, 1, 1}, {1609, 1, 1}, {1852, 1, 1}};
    return Convert(value, word, lengthUnit, c);
}

KXRESULT WzGetArea(double &value, const char *word)
{
    static const Conversion c[] = {{0.000645, 1, 1}, {1, 1, 1}};
    return Convert(value, word, areaUnit, c);
}

KXRESULT WzGetWeight(double &value, const char *word)
{
    static const Conversion c[] = {{1, 1, 1}, {0.453597, 1, 1}, {1000, 1, 1}, {1, 1, gravity}};
    return Convert(value, word, weightUnit, c);
}

KXRESULT WzGetForce(double &value, const char *word)
{
    static const Conversion c[] = {{gravity, 1, 1}, {0.453597, gravity, 1}, {1000, gravity, 1}, {1, 1, 1}};
    return Convert(value, word, weightUnit, c);
}

KXRESULT WzGetSpeed(double &value, const char *word)
{
    static const Conversion c[] = {{340, 1, 1}, {1000, 1, 3600}, {1, 1, 1}, {1852, 1, 3600}};
    return Convert(value, word, speedUnit, c);
}

KXRESULT WzGetAngle(double &value, const char *word)
{
    static const Conversion c[] = {{1, 1, 1}, {pi, 1, 180}};
    return Convert(value, word, angleUnit, c);
}

KXRESULT WzGetJoulePerSecond(double &value, const char *word)
{
    static const Conversion c[] = {{740, 1, 1}, {1, 1, 1}};
    return Convert(value, word, powerUnit, c);
}

KXRESULT WzGetNonDimensional(double &value, const char *word)
{
    value = (word != nullptr) ? strtod(word, nullptr) : 0.0;
    return KXOK;
}

KXRESULT WzGetBool(KXBOOL &value, const char *word)
{
    if (word == nullptr) {
        return KXERR;
    }
    auto begins = [word](const char *w) {
        for (size_t i = 0; w[i] != 0; ++i) {
            if (UpperCase(word[i]) != w[i]) {
                return false;
            }
        }
        return true;
    };
    if (begins("TRUE")) {
        value = KXTRUE;
        return KXOK;
    }
    if (begins("FALSE")) {
        value = KXFALSE;
        return KXOK;
    }
    return KXERR;
}

namespace {

// Three words read by one reader into a vector or an attitude, set only when all three pass.
template <class Out, class Word>
KXRESULT SetFromThree(Out &value, int ac, const Word av[], KXRESULT (*read)(double &, const char *))
{
    double v[3];
    if (ReadThree(v, ac, av, read) != KXOK) {
        return KXERR;
    }
    value.Set(v[0], v[1], v[2]);
    return KXOK;
}

}  // namespace

KXRESULT WzGetVec3(KxVec3 &value, int ac, const char *const av[])
{
    return SetFromThree(value, ac, av, WzGetLength);
}

KXRESULT WzGetVec3(KxVec3 &value, int ac, const KxString av[])
{
    return SetFromThree(value, ac, av, WzGetLength);
}

KXRESULT WzGetAtt3(KxAtt3 &value, int ac, const char *const av[])
{
    return SetFromThree(value, ac, av, WzGetAngle);
}

KXRESULT WzGetAtt3(KxAtt3 &value, int ac, const KxString av[])
{
    return SetFromThree(value, ac, av, WzGetAngle);
}

void WzSetUnitMessageOutput(WzUnitMessageOutput out)
{
    unitMessageOutput.store(out);
}

const char *WzTrueFalseString(KXBOOL flag)
{
    return flag == KXTRUE ? "TRUE" : "FALSE";
}
