#include "shell/kxshellreadsrfvariable.h"

#include <algorithm>
#include <errno.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <cmath>
#include <limits>

#include "base/kxprintf.h"

namespace {

const int MaxErrorMessage = 10;
const long MaxWordInPlace = 32;  // words of a line that are found in place; longer lines are split whole

int ClampByte(long v)
{
    return (int)std::clamp(v, 0L, 255L);
}

bool IsDigit(char c)
{
    return '0' <= c && c <= '9';
}

char Capital(char c)
{
    return ('a' <= c && c <= 'z' ? (char)(c - 'a' + 'A') : c);
}

// The leading decimal number of a word, [sign] digits [. digits] [e [sign] digits], taken
// apart: value = mantissa * 10^scale when nSignificant <= MaxSignificant, else the
// mantissa holds only the first MaxSignificant significant digits.
struct DecimalForm {
    enum { MaxSignificant = 19 };  // digits that a 64-bit mantissa always holds

    bool negative = false;
    uint64_t mantissa = 0;
    int nSignificant = 0;       // significant digits of the word, the first nonzero one on
    int scale = 0;              // power of ten the mantissa is to be multiplied by
    const char *end = nullptr;  // past the number's last character; null when the word has no digits
};

// The exponent after the digits, if any: e or E, an optional sign and at least one digit.
// Its magnitude saturates far beyond any double's range.
int ReadExponent(const char *&p)
{
    if ((*p != 'e' && *p != 'E') || !(IsDigit(p[1]) || ((p[1] == '+' || p[1] == '-') && IsDigit(p[2])))) {
        return 0;
    }
    const bool negative = (p[1] == '-');
    p += (IsDigit(p[1]) ? 1 : 2);
    long exponent = 0;
    for (; IsDigit(*p); ++p) {
        exponent = (exponent < 100000 ? exponent * 10 + (*p - '0') : exponent);
    }
    return (int)(negative ? -exponent : exponent);
}

// Takes the run of digits from p on into the mantissa as far as it holds them and returns
// past the run. Zeros before the first significant digit add nothing but, in the fraction,
// lower the scale; a digit taken from the fraction lowers it, a digit of the whole part that
// is not taken raises it.
const char *TakeDigits(const char *p, bool fraction, uint64_t &mantissa, int &nSignificant, int &scale)
{
    if (nSignificant == 0) {
        const char *zeros = p;
        while (*p == '0') {
            ++p;
        }
        scale -= (fraction ? (int)(p - zeros) : 0);
    }
    const char *first = p;
    for (int room = DecimalForm::MaxSignificant - nSignificant; 0 < room && IsDigit(*p); --room, ++p) {
        mantissa = mantissa * 10 + (uint64_t)(*p - '0');
    }
    const int taken = (int)(p - first);
    const char *rest = p;
    while (IsDigit(*p)) {
        ++p;
    }
    const int dropped = (int)(p - rest);
    nSignificant += taken + dropped;
    scale += (fraction ? -taken : dropped);
    return p;
}

DecimalForm ReadDecimalForm(const char *word)
{
    DecimalForm form;
    const char *p = word;
    form.negative = (*p == '-');
    if (*p == '+' || *p == '-') {
        ++p;
    }
    uint64_t mantissa = 0;
    int nSignificant = 0, scale = 0;
    const char *whole = p;
    p = TakeDigits(p, false, mantissa, nSignificant, scale);
    bool digits = (p != whole);
    if (*p == '.') {
        const char *fraction = ++p;
        p = TakeDigits(p, true, mantissa, nSignificant, scale);
        digits = digits || (p != fraction);
    }
    if (digits) {
        form.mantissa = mantissa;
        form.nSignificant = nSignificant;
        form.scale = scale + ReadExponent(p);
        form.end = p;
    }
    return form;
}

// A mantissa that holds every digit and is at most 2^53 and a power of ten up to 22 are both
// exact in doubles, so their one product or quotient is the correctly rounded value. Most of
// the 16-decimal fractions the writers print are of this form.
bool IsExactInDoubles(const DecimalForm &form)
{
    return form.nSignificant <= DecimalForm::MaxSignificant && form.mantissa <= (1ull << 53) && -22 <= form.scale && form.scale <= 22;
}

double ProductOrQuotient(const DecimalForm &form)
{
    static const double powerOfTen[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                          1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const double mantissa = (double)form.mantissa;
    return form.scale < 0 ? mantissa / powerOfTen[-form.scale] : mantissa * powerOfTen[form.scale];
}

// The forms that the mesh writers print with 16 and more decimals: up to 19 significant
// digits and a fraction of at most 19 places.
bool IsLongFraction(const DecimalForm &form)
{
    return form.nSignificant <= DecimalForm::MaxSignificant && -19 <= form.scale && form.scale < 0 && 0 < form.mantissa;
}

int LeadingZeros(uint64_t v)
{
    return __builtin_clzll(v);
}

// quotient * 2^exponent rounded to a double, half to even; inexact tells that the true
// value lies above quotient * 2^exponent (by less than 2^exponent). quotient has 63 or 64
// significant bits, so the bits below the 53 kept ones decide the rounding.
double RoundToDouble(uint64_t quotient, bool inexact, int exponent)
{
    const int cut = 64 - LeadingZeros(quotient) - 53;
    uint64_t kept = quotient >> cut;
    const uint64_t rest = quotient & ((1ull << cut) - 1), half = 1ull << (cut - 1);
    if (half < rest || (half == rest && (inexact || (kept & 1) != 0))) {
        ++kept;  // 2^53 at most, still exact in a double
    }
    return std::ldexp((double)kept, exponent + cut);
}

// mantissa / 10^places correctly rounded, for a mantissa above 0 and 1 <= places <= 19. The
// mantissa moved up until its top bit is bit 63, then by as many bits as the divisor has
// less one, stays below divisor * 2^64 and gives a 64-bit quotient of 63 or 64 significant
// bits; the remainder only tells whether the division was exact.
double LongFractionQuotient(uint64_t mantissa, int places)
{
    static const uint64_t powerOfTen[20] = {1ull,
                                            10ull,
                                            100ull,
                                            1000ull,
                                            10000ull,
                                            100000ull,
                                            1000000ull,
                                            10000000ull,
                                            100000000ull,
                                            1000000000ull,
                                            10000000000ull,
                                            100000000000ull,
                                            1000000000000ull,
                                            10000000000000ull,
                                            100000000000000ull,
                                            1000000000000000ull,
                                            10000000000000000ull,
                                            100000000000000000ull,
                                            1000000000000000000ull,
                                            10000000000000000000ull};
    const uint64_t divisor = powerOfTen[places];
    const int up = LeadingZeros(mantissa), more = 63 - LeadingZeros(divisor);
    const unsigned __int128 numerator = (unsigned __int128)(mantissa << up) << more;
    const uint64_t quotient = (uint64_t)(numerator / divisor);
    const bool inexact = ((uint64_t)numerator != quotient * divisor);  // the remainder is below 2^64
    return RoundToDouble(quotient, inexact, -(up + more));
}

// The magnitude of a form that is exact in doubles or a long fraction, correctly rounded;
// false for every other form, which only strtod rounds correctly.
inline bool FastMagnitude(const DecimalForm &form, double &magnitude)
{
    if (IsExactInDoubles(form)) {
        magnitude = ProductOrQuotient(form);
        return true;
    }
    if (IsLongFraction(form)) {
        magnitude = LongFractionQuotient(form.mantissa, -form.scale);
        return true;
    }
    return false;
}

bool IsLetter(char c, char lower)
{
    return c == lower || c == (char)(lower - 'a' + 'A');
}

// "nan", "inf" and "infinity" in any case after an optional sign, as the C library reads
// them: a word that names a value no coordinate may have is never taken as 0. value is set
// for such a word.
bool ReadNotFinite(const char *word, double &value)
{
    const char *p = word + ((*word == '+' || *word == '-') ? 1 : 0);
    const double sign = (*word == '-' ? -1.0 : 1.0);
    if (IsLetter(p[0], 'n') && IsLetter(p[1], 'a') && IsLetter(p[2], 'n')) {
        value = std::copysign(std::numeric_limits<double>::quiet_NaN(), sign);
        return true;
    }
    if (IsLetter(p[0], 'i') && IsLetter(p[1], 'n') && IsLetter(p[2], 'f')) {
        value = sign * std::numeric_limits<double>::infinity();
        return true;
    }
    return false;
}

// The eight bytes at p as eight decimal digits, the first the most significant; false when
// one of them is no digit. A byte is a digit when its high half is 3 and adding 6 keeps it
// so; the digits are then paired, the pairs paired and the quadruples joined by three
// multiplications.
bool ReadEightDigits(const char *p, uint64_t &value)
{
    uint64_t x;
    memcpy(&x, p, 8);
    if ((x & 0xf0f0f0f0f0f0f0f0ull) != 0x3030303030303030ull || ((x + 0x0606060606060606ull) & 0xf0f0f0f0f0f0f0f0ull) != 0x3030303030303030ull) {
        return false;
    }
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    x -= 0x3030303030303030ull;                                      // the first digit in the lowest byte
    x = x * 10 + (x >> 8);                                           // pairs in bytes 0, 2, 4, 6
    x = (((x & 0x000000ff000000ffull) * (100 + (1000000ull << 32)))  //
         + (((x >> 16) & 0x000000ff000000ffull) * (1 + (10000ull << 32)))) >>
        32;
    value = x;
#else
    value = 0;
    for (int i = 0; i < 8; ++i) {
        value = value * 10 + (uint64_t)(p[i] - '0');
    }
#endif
    return true;
}

// The form almost every number of a mesh file has: [sign] digits [. digits], at most 19
// digits in all (leading zeros counted) and no exponent. Its digits then fit a 64-bit
// mantissa whole, with the power of ten minus the count of fraction digits, which is the
// mantissa and scale ReadDecimalForm gives, so the value is the one the general path
// computes. Null (value untouched) for every other word, which the general path reads;
// else past the number. The fraction's digits are read eight at a time while they lie
// before limit.
const char *ReadPlainDecimal(const char *word, const char *limit, double &value)
{
    const char *p = word;
    const bool negative = (*p == '-');
    if (*p == '+' || *p == '-') {
        ++p;
    }
    uint64_t mantissa = 0;
    const char *first = p;
    for (; IsDigit(*p); ++p) {
        mantissa = mantissa * 10 + (uint64_t)(*p - '0');
    }
    long nDigit = (long)(p - first), nFraction = 0;
    if (*p == '.') {
        const char *fraction = ++p;
        for (uint64_t eight; 8 <= limit - p && nDigit + (p - fraction) + 8 <= DecimalForm::MaxSignificant && ReadEightDigits(p, eight); p += 8) {
            mantissa = mantissa * 100000000 + eight;
        }
        for (; IsDigit(*p) && nDigit + (p - fraction) < DecimalForm::MaxSignificant; ++p) {
            mantissa = mantissa * 10 + (uint64_t)(*p - '0');
        }
        nFraction = (long)(p - fraction);
        nDigit += nFraction;
    }
    const bool exponent = ((*p == 'e' || *p == 'E') && (IsDigit(p[1]) || ((p[1] == '+' || p[1] == '-') && IsDigit(p[2]))));
    if (nDigit == 0 || DecimalForm::MaxSignificant < nDigit || IsDigit(*p) || exponent) {
        return nullptr;
    }
    DecimalForm form;
    form.mantissa = mantissa;
    form.nSignificant = (int)nDigit;
    form.scale = -(int)nFraction;
    double magnitude;
    if (!FastMagnitude(form, magnitude)) {
        return nullptr;
    }
    value = (negative ? -magnitude : magnitude);
    return p;
}

}  // namespace

// Hexadecimal forms are not numbers in this format. Forms exact in doubles and the long
// fractions the writers print are computed here, correctly rounded as strtod rounds; all
// others go to strtod.
double KxSrfNumber(const char *word, const char *&end, const char *limit)
{
    double value;
    end = ReadPlainDecimal(word, (limit != nullptr ? limit : word), value);
    if (end != nullptr) {
        return value;
    }
    end = word;
    const DecimalForm form = ReadDecimalForm(word);
    if (form.end == nullptr) {
        return ReadNotFinite(word, value) ? value : 0.0;
    }
    end = form.end;
    double magnitude;
    if (!FastMagnitude(form, magnitude)) {
        KxString number;
        number.Set((long)(form.end - word), word);
        return strtod(number.Txt(), nullptr);
    }
    return form.negative ? -magnitude : magnitude;
}

double KxSrfNumber(const char *word, const char *&end)
{
    return KxSrfNumber(word, end, nullptr);
}

double KxSrfNumber(const char *word)
{
    const char *end;
    return KxSrfNumber(word, end, nullptr);
}

// Up to 18 digits always fit in a long and are read here; longer numbers go to strtol,
// which saturates at LONG_MIN / LONG_MAX.
long KxSrfInteger(const char *word, const char *&end)
{
    static_assert(sizeof(long) >= 8, "18 decimal digits fit in a long");
    const char *p = word;
    const bool negative = (*p == '-');
    if (*p == '+' || *p == '-') {
        ++p;
    }
    end = word;
    if (!IsDigit(*p)) {
        return 0;
    }
    long value = 0;
    for (int nDigit = 0; IsDigit(*p) && nDigit < 18; ++p, ++nDigit) {
        value = value * 10 + (*p - '0');
    }
    if (IsDigit(*p)) {
        errno = 0;
        char *last;
        const long saturated = strtol(word, &last, 10);
        end = last;
        return saturated;
    }
    end = p;
    return negative ? -value : value;
}

long KxSrfInteger(const char *word)
{
    const char *end;
    return KxSrfInteger(word, end);
}

// Bytes 1 to 32 are the blank, the tab and the other control bytes, which end a word and
// belong to none; every byte above is part of a word, a comma too unless commas separate.
long KxSrfWordStarts(const char *line, bool commasSeparate, const char *word[], long maxWord)
{
    long n = 0;
    const unsigned char *p = (const unsigned char *)line;
    for (;;) {
        while (1 <= *p && *p <= ' ') {
            ++p;
        }
        if (*p == 0) {
            return n;
        }
        if (*p == '"' || n == maxWord) {
            return -1;
        }
        word[n++] = (const char *)p;
        for (; ' ' < *p; ++p) {
            if (*p == ',' && commasSeparate) {
                return -1;
            }
        }
    }
}

KxShellReadSrfVariable::KxShellReadSrfVariable() : inPolygon(0), bright(0), nErrorMessage(0)
{
    color.SetIntRGB(128, 128, 128);
}

void KxShellReadSrfVariable::PrintErrorMessage(const char *msg)
{
    if (nErrorMessage < MaxErrorMessage) {
        KxStreamOut(KXSTDOUT, "%s\n", msg);
        if (MaxErrorMessage - 1 == nErrorMessage) {
            KxStreamOut(KXSTDOUT, "Error count reaches 10.  No more errors will be printed.\n");
        }
    }
    ++nErrorMessage;
}

int KxShellReadSrfVariable::GetNumErrorMessage(void) const
{
    return nErrorMessage;
}

// Lines of every kind but metadata, which reads its words as texts, take their words where
// they lie unless they need the whole split.
KXRESULT KxShellReadSrfVariable::ReadOneLine(KxShell &shell, const char *line, KxArray<KxShellPolygonHandle> *brightPolygon,
                                             KxArray<KxShellVertexHandle> *roundVertex)
{
    if (line == nullptr || line[0] == '#') {
        return KXOK;
    }
    const char kind = Capital(line[0]);
    const char *start[MaxWordInPlace];
    const char *const *word = start;
    long nWord = (kind != 'M' ? KxSrfWordStarts(line, false, start, MaxWordInPlace) : -1);
    if (nWord < 0) {
        if (args.Split(line) != KXOK) {
            return KXERR;  // the line could not be held: a blank line it is not
        }
        word = args.GetArray();
        nWord = args.GetN();
    }
    if (nWord == 0) {
        return KXOK;
    }
    return inPolygon == 0 ? ReadOutsideFace(shell, kind, word, nWord, roundVertex) : ReadInsideFace(shell, kind, word, nWord, brightPolygon);
}

KXRESULT KxShellReadSrfVariable::ReadOutsideFace(KxShell &shell, char kind, const char *const word[], long nWord, KxArray<KxShellVertexHandle> *roundVertex)
{
    switch (kind) {
    case 'S':
    case 'E':
        return KXOK;
    case 'V': {
        // A short line still makes its vertex so that later face indices keep their meaning.
        if (nWord < 4) {
            PrintErrorMessage("Vertex line with fewer than three coordinates; the missing ones are taken as 0.\n");
        }
        KxVec3 pos(0.0, 0.0, 0.0);
        for (int i = 0; i < 3 && i + 1 < nWord; ++i) {
            pos[i] = KxSrfNumber(word[i + 1]);
        }
        const KxShellVertexHandle vtHd = shell.AddVertexH(pos);
        if (vtHd.IsNull()) {
            return KXERR;
        }
        if (vtHdList.AppendItem(vtHd) != KXOK) {
            return KXERR;  // later face indices would name other vertices
        }
        if (roundVertex != nullptr && 5 <= nWord && Capital(word[4][0]) == 'R') {
            return roundVertex->AppendItem(vtHd);
        }
        return KXOK;
    }
    case 'F':
        inPolygon = 1;
        plVtHd.Set(0, nullptr);
        normal = KxVec3(0.0, 0.0, 0.0);
        bright = 0;
        color.SetIntRGB(128, 128, 128);
        return KXOK;
    case 'M':  // always split whole, so its words are texts
        if (3 <= nWord && (strcmp(word[0], "MDT") == 0 || strcmp(word[0], "mdt") == 0 || strcmp(word[0], "Mdt") == 0)) {
            shell.AddMetaData(word[1], word[2]);
        }
        return KXOK;
    default:
        return KXERR;
    }
}

KXRESULT KxShellReadSrfVariable::ReadInsideFace(KxShell &shell, char kind, const char *const word[], long nWord, KxArray<KxShellPolygonHandle> *brightPolygon)
{
    switch (kind) {
    case 'V':
        for (long i = 1; i < nWord; ++i) {
            const long index = KxSrfInteger(word[i]);
            if (index < 0 || index >= vtHdList.GetN()) {
                KxString msg;
                msg.Printf("Vertex %ld referred from a polygon doesn't exist.\n", index);
                PrintErrorMessage(msg.Txt());
                continue;
            }
            if (plVtHd.AppendItem(vtHdList[index]) != KXOK) {
                return KXERR;
            }
        }
        return KXOK;
    case 'C':
        if (nWord == 1) {
            PrintErrorMessage("Colour line without values; the colour is kept.\n");
        } else if (nWord <= 3) {
            color.Set15BitRGB((int)KxSrfInteger(word[1]));
        } else if (nWord == 4) {
            color.SetIntRGB(ClampByte(KxSrfInteger(word[1])), ClampByte(KxSrfInteger(word[2])), ClampByte(KxSrfInteger(word[3])));
        } else {
            color.SetIntRGBA(ClampByte(KxSrfInteger(word[1])), ClampByte(KxSrfInteger(word[2])), ClampByte(KxSrfInteger(word[3])),
                             ClampByte(KxSrfInteger(word[4])));
        }
        return KXOK;
    case 'N':
        if (nWord == 7 || nWord == 4) {
            const long first = nWord - 3;
            normal = KxVec3(KxSrfNumber(word[first]), KxSrfNumber(word[first + 1]), KxSrfNumber(word[first + 2]));
        }
        return KXOK;
    case 'B':
        bright = 1;
        return KXOK;
    case 'E':
        return CloseFace(shell, brightPolygon);
    default:
        return KXERR;
    }
}

// KXERR when the polygon cannot be added or listed as bright: the file is then not read whole.
KXRESULT KxShellReadSrfVariable::CloseFace(KxShell &shell, KxArray<KxShellPolygonHandle> *brightPolygon)
{
    inPolygon = 0;
    if (plVtHd.GetN() <= 2) {
        return KXOK;
    }
    plHd = shell.AddPolygonH((int)plVtHd.GetN(), plVtHd.GetArray());
    if (plHd.IsNull()) {
        return KXERR;
    }
    shell.SetNormalOfPolygon(plHd, normal);
    shell.SetColorOfPolygon(plHd, color);
    if (bright == 1 && brightPolygon != nullptr) {
        return brightPolygon->AppendItem(plHd);
    }
    return KXOK;
}
