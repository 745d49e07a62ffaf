// The readers and writers of a definition value for the keyword tables.

#include "vehicle/wzdefinitionfile.h"

#include <cstdlib>

#include "app/wzkeywordtable.h"
#include "base/kxstringutil.h"
#include "scenery/wzunit.h"

namespace {

// Joins the word list of a keyword row to WzReadFiniteValue, so that the five unit readers below
// differ only in the unit function they pass.
KXRESULT FiniteUnit(double &value, int numWord, const KxString word[], KXRESULT (*reader)(double &, const char *))
{
    // With no word, word[0] is not touched; the null pointer passed instead makes
    // WzReadFiniteValue answer KXERR and leave value as it was.
    return WzReadFiniteValue(value, numWord >= 1 ? word[0].Txt() : nullptr, reader);
}

}  // namespace

KXRESULT WzReadFiniteLength(double &value, int numWord, const KxString word[])
{
    return FiniteUnit(value, numWord, word, WzGetLength);
}

KXRESULT WzReadFiniteMass(double &value, int numWord, const KxString word[])
{
    return FiniteUnit(value, numWord, word, WzGetWeight);
}

KXRESULT WzReadFiniteSpeed(double &value, int numWord, const KxString word[])
{
    return FiniteUnit(value, numWord, word, WzGetSpeed);
}

KXRESULT WzReadFiniteAngle(double &value, int numWord, const KxString word[])
{
    return FiniteUnit(value, numWord, word, WzGetAngle);
}

KXRESULT WzReadFiniteArea(double &value, int numWord, const KxString word[])
{
    return FiniteUnit(value, numWord, word, WzGetArea);
}

KXRESULT WzReadFactor(double &value, int numWord, const KxString word[])
{
    // The count is tested first, so an empty list answers KXERR without word[0] being read.
    return (numWord >= 1 && WzGetNonDimensional(value, word[0].Txt()) == KXOK) ? KXOK : KXERR;
}

KXRESULT WzReadBoolean(KXBOOL &value, int numWord, const KxString word[])
{
    return (numWord >= 1 && WzGetBool(value, word[0].Txt()) == KXOK) ? KXOK : KXERR;
}

KXRESULT WzReadPlainNumber(double &value, int numWord, const KxString word[])
{
    // The lambda hides the second argument of strtod, since the converter is called with the text
    // alone; KxStrToIntClamped below needs no such wrapper.
    return WzConvertFirstWord(value, numWord, word, [](const char *text) { return strtod(text, nullptr); });
}

KXRESULT WzReadClampedInteger(int &value, int numWord, const KxString word[])
{
    return WzConvertFirstWord(value, numWord, word, KxStrToIntClamped);
}

KXRESULT WzReadWord(KxString &value, int numWord, const KxString word[])
{
    if (numWord < 1) {
        return KXERR;
    }
    value = word[0];
    return KXOK;
}

void WzWriteDefinitionInteger(KxString &line, const char *keyword, const int &value)
{
    line.Printf("%s %d", keyword, value);
}

void WzWriteDefinitionPoint(KxString &line, const char *keyword, const KxVec3 &value)
{
    // Each length carries its own unit and is rounded to two decimals: 1.5, 0 and -2.346 are
    // written as "1.50m 0.00m -2.35m".
    line.Printf("%s %.2lfm %.2lfm %.2lfm", keyword, value.x, value.y, value.z);
}
