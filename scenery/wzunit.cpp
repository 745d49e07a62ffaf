#include "scenery/wzunit.h"

#include <cstdlib>
#include <cstring>

#include "base/kxprintf.h"

namespace {

const char *const lengthUnit[] = {"IN", "FT", "KM", "CM", "M", "SM", "NM", nullptr};
const char *const speedUnit[] = {"MACH", "KM/H", "M/S", "KT", nullptr};

bool unitMessageGiven = false;  // the unit message is printed once per run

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
    if (!unitMessageGiven) {
        unitMessageGiven = true;
        KxErrOut("Unkown or Inproper Unit %s\n", word);
    }
    return -1;
}

}  // namespace

KXRESULT WzGetLength(double &value, const char *word)
{
    if (word == nullptr) {
        return KXERR;
    }
    const double x = strtod(word, nullptr);
    switch (WzGetUnit(word, lengthUnit)) {
    case 0:
        value = x * 0.0254;
        return KXOK;
    case 1:
        value = x * 0.3048;
        return KXOK;
    case 2:
        value = x * 1000.0;
        return KXOK;
    case 3:
        value = x / 100.0;
        return KXOK;
    case 4:
        value = x;
        return KXOK;
    case 5:
        value = x * 1609.0;
        return KXOK;
    case 6:
        value = x * 1852.0;
        return KXOK;
    default:
        return KXERR;
    }
}

KXRESULT WzGetSpeed(double &value, const char *word)
{
    if (word == nullptr) {
        return KXERR;
    }
    const double x = strtod(word, nullptr);
    switch (WzGetUnit(word, speedUnit)) {
    case 0:
        value = x * 340.0;
        return KXOK;
    case 1:
        value = x * 1000.0 / 3600.0;
        return KXOK;
    case 2:
        value = x;
        return KXOK;
    case 3:
        value = x * 1852.0 / 3600.0;
        return KXOK;
    default:
        return KXERR;
    }
}
