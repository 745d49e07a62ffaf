#ifndef WZ_VEHICLE_WZDEFINITIONFILE_H
#define WZ_VEHICLE_WZDEFINITIONFILE_H

#include <functional>

#include "base/kxatt3.h"
#include "base/kxdefs.h"
#include "base/kxstring.h"
#include "base/kxvec3.h"

class KxTextInputStream;

// What the airplane and ground-object definition readers share.

// Opens the definition file of path and answers what read answers on its text, given the
// file's name in UTF-8 for the messages that name a line; KXERR, with no message, when the
// file does not open or is not a regular file (a directory, a device).
KXRESULT WzReadDefinitionFile(const wchar_t *path, const std::function<KXRESULT(KxTextInputStream &, const char *)> &read);

// A value read by reader (a unit reader of scenery/wzunit.h) from word, stored only when it
// reads and is finite: a bad word leaves the value as it was, and an infinite value could
// not be written back for peers. KXERR for a null word.
KXRESULT WzReadFiniteValue(double &value, const char *word, KXRESULT (*reader)(double &, const char *));
// Three lengths, or heading, pitch and bank, from the first of the ac words; stored only
// when all three read and are finite.
KXRESULT WzReadFinitePoint(KxVec3 &value, int ac, const KxString av[]);
KXRESULT WzReadFiniteAttitude(KxAtt3 &value, int ac, const KxString av[]);

// In a definition file's keyword table (app/wzkeywordtable.h) a keyword with behaviour of its
// own has its index plus one as the behaviour number, as 0 marks a plain value.
constexpr int WzBehaviourOfKeyword(int keyword)
{
    return keyword + 1;
}
constexpr int WzKeywordOfBehaviour(int behaviour)
{
    return behaviour - 1;
}

// Readers of a definition value for the keyword tables (app/wzkeywordtable.h), on the words
// after the keyword; each reads the first word, KXERR when there is none
// (wzdefinitionfile_values.cpp).
KXRESULT WzReadFiniteLength(double &value, int numWord, const KxString word[]);  // WzReadFiniteValue by WzGetLength, metres
KXRESULT WzReadFiniteMass(double &value, int numWord, const KxString word[]);    // by WzGetWeight, kilograms
KXRESULT WzReadFiniteSpeed(double &value, int numWord, const KxString word[]);   // by WzGetSpeed, m/s
KXRESULT WzReadFiniteAngle(double &value, int numWord, const KxString word[]);   // by WzGetAngle, radians
KXRESULT WzReadFiniteArea(double &value, int numWord, const KxString word[]);    // by WzGetArea, m^2
KXRESULT WzReadFactor(double &value, int numWord, const KxString word[]);        // a plain number, as WzGetNonDimensional reads it
KXRESULT WzReadBoolean(KXBOOL &value, int numWord, const KxString word[]);       // WzGetBool: begins with TRUE or FALSE in any case
KXRESULT WzReadPlainNumber(double &value, int numWord, const KxString word[]);   // strtod: text after the number is ignored, none reads 0
KXRESULT WzReadClampedInteger(int &value, int numWord, const KxString word[]);   // KxStrToIntClamped
KXRESULT WzReadWord(KxString &value, int numWord, const KxString word[]);        // the word as it stands

// Writers of a definition line, "KEYWORD value", for the keyword tables.
void WzWriteDefinitionInteger(KxString &line, const char *keyword, const int &value);   // %d
void WzWriteDefinitionPoint(KxString &line, const char *keyword, const KxVec3 &value);  // three lengths, %.2lfm each

#endif
