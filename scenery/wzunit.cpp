#include "scenery/wzunit.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <ctime>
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

// Three words read by one reader into a vector or an attitude, set only when all three pass
// and are finite (a word such as 1e400m reads as an infinity).
template <class Out, class Word>
KXRESULT SetFromThree(Out &value, int ac, const Word av[], KXRESULT (*read)(double &, const char *))
{
    double v[3];
    if (ReadThree(v, ac, av, read) != KXOK || !std::isfinite(v[0]) || !std::isfinite(v[1]) || !std::isfinite(v[2])) {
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

// ---- Small utilities -------------------------------------------------------------------------

KXBOOL WzTestKeyWordMatch(const char *text, int n, const KxString word[])
{
    if (n <= 0) {
        return KXTRUE;
    }
    if (text == nullptr) {
        return KXFALSE;
    }
    for (int i = 0; i < n; ++i) {
        if (strstr(text, word[i].Txt()) == nullptr) {
            return KXFALSE;
        }
    }
    return KXTRUE;
}

namespace {

bool IsDigit(char c)
{
    return '0' <= c && c <= '9';
}

bool IsWordEnd(char c)
{
    return 0 == c || ' ' == c || '\t' == c || '\n' == c || ',' == c;
}

// Whether text[start, end) with the point at dot is the mantissa of a number: an optional
// sign, digits, the point, digits; and what follows at end is the word's end or an exponent
// made of E or e, an optional sign and digits.
bool IsNumberMantissa(const char *text, long start, long dot, long end)
{
    long i = start;
    if (i < dot && ('+' == text[i] || '-' == text[i])) {
        ++i;
    }
    bool digit = false;
    for (; i < end; ++i) {
        if (i == dot) {
            continue;
        }
        if (!IsDigit(text[i])) {
            return false;
        }
        digit = true;
    }
    if (!digit) {
        return false;
    }
    if (IsWordEnd(text[end])) {
        return true;
    }
    long k = end + 1;  // text[end] is E or e
    if ('+' == text[k] || '-' == text[k]) {
        ++k;
    }
    if (!IsDigit(text[k])) {
        return false;
    }
    while (IsDigit(text[k])) {
        ++k;
    }
    return IsWordEnd(text[k]);
}

}  // namespace

void WzCompressNumberInString(char *text)
{
    if (text == nullptr) {
        return;
    }
    long length = (long)strlen(text);
    long tokenEnd = length;
    for (long i = length - 1; i >= 0; --i) {
        const char c = text[i];
        if (IsWordEnd(c) || 'E' == c || 'e' == c) {
            tokenEnd = i;
        } else if ('.' == c) {
            long j = tokenEnd - 1;
            while (j > i && '0' == text[j]) {
                --j;
            }
            long nZero = tokenEnd - 1 - j;
            if (j == i && nZero > 0) {
                --nZero;  // only zeros after the point: one stays
            }
            long start = i;
            while (start > 0 && !IsWordEnd(text[start - 1])) {
                --start;
            }
            if (nZero > 0 && IsNumberMantissa(text, start, i, tokenEnd)) {
                memmove(text + tokenEnd - nZero, text + tokenEnd, (size_t)(length - tokenEnd + 1));
                length -= nZero;
            }
            tokenEnd = i;
        }
    }
}

void WzCompressNumberInString(KxString &text)
{
    std::string buf(text.Txt());
    WzCompressNumberInString(&buf[0]);
    text.Set(buf.c_str());
}

double WzGetLevelTurnRadius(const double &speed, const double &bank)
{
    return speed * speed / (tan(bank) * 9.807);
}

namespace {

bool LocalNow(struct tm &t)
{
    const time_t now = time(nullptr);
    return localtime_r(&now, &t) != nullptr;
}

}  // namespace

int WzGetDate(void)
{
    struct tm t = {};
    int date = 0;
    if (LocalNow(t)) {
        date = (t.tm_year + 1900) * 10000 + (t.tm_mon + 1) * 100 + t.tm_mday;
    }
    KxPrintf("Date %d\n", date);
    return date;
}

void WzGetTodayFileString(KxString &str)
{
    struct tm t = {};
    if (!LocalNow(t)) {
        str.Set("");
        return;
    }
    char buf[64];
    snprintf(buf, sizeof(buf), "%04d%02d%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    str.Set(buf);
}

void WzGetTodayTimeString(KxString &str)
{
    const time_t now = time(nullptr);
    char buf[64];  // ctime_r needs 26
    if (ctime_r(&now, buf) == nullptr) {
        str.Set("");
        return;
    }
    str.Set(buf);
}

const char *WzRegionIdToString(int regionId)
{
    switch (regionId) {
    case 1:
        return "WZ_RGNID_RUNWAY";
    case 2:
        return "WZ_RGNID_TAXIWAY";
    case 4:
        return "WZ_RGNID_AIRPORT_AREA";
    case 6:
        return "WZ_RGNID_ENEMY_TANK_GENERATOR";
    case 7:
        return "WZ_RGNID_FRIENDLY_TANK_GENERATOR";
    case 10:
        return "WZ_RGNID_VIEWPOINT";
    default:
        return "Unknown Region Type";
    }
}

double WzNumerical1stDifferentiation(double x0, double y0, double x1, double y1, double x2, double y2, double x)
{
    return y0 * (2.0 * x - x1 - x2) / ((x0 - x1) * (x0 - x2)) + y1 * (2.0 * x - x2 - x0) / ((x1 - x0) * (x1 - x2)) +
           y2 * (2.0 * x - x1 - x0) / ((x2 - x0) * (x2 - x1));
}

double WzNumerical2ndDifferentiation(double x0, double y0, double x1, double y1, double x2, double y2, double)
{
    return 2.0 * y0 / ((x0 - x1) * (x0 - x2)) + 2.0 * y1 / ((x1 - x0) * (x1 - x2)) + 2.0 * y2 / ((x2 - x0) * (x2 - x1));
}

FILE *WzAutoCloseFile::Fopen(const wchar_t *fn, const char *mode)
{
    if (file.Fp() != nullptr) {
        return nullptr;
    }
    return (file.Fopen(fn, mode) != nullptr) ? file.Fp() : nullptr;
}

KXRESULT WzAutoCloseFile::Fclose(void)
{
    return file.Fclose();
}

void WzInternationalText::SetText(const char *code, const wchar_t *txt)
{
    languageCode.Set(code != nullptr ? code : "");
    text.Set(txt != nullptr ? txt : L"");
}

void WzInternationalText::CleanUp(void)
{
    languageCode.Set("");
    text.Set(L"");
}

KXBOOL WzInternationalText::MatchLanguage(const char *code) const
{
    return (code != nullptr && 0 == strcmp(languageCode.Txt(), code)) ? KXTRUE : KXFALSE;
}
