#ifndef KX_SCENERY_WZUNIT_H
#define KX_SCENERY_WZUNIT_H

#include "base/kxatt3.h"
#include "base/kxdefs.h"
#include "base/kxstring.h"
#include "base/kxvec3.h"
#include "os/kxfileio.h"

// Physical quantities in text files: one word made of a number and a unit suffix with no
// blank between them (12.5m, 300kt, 90deg). The suffix is compared without regard to case and
// must follow a decimal digit directly; the number is read from the word's start (strtod). A
// word of any length is read. On success the value in SI units is stored and KXOK returned; a
// word without a known suffix gives KXERR with the value unchanged and, the first time in a
// run, the message "Unkown or Inproper Unit <word>" through the unit message output.

KXRESULT WzGetLength(double &value, const char *word);          // IN, FT, KM, CM, M, SM, NM; metres
KXRESULT WzGetArea(double &value, const char *word);            // IN^2, M^2; square metres
KXRESULT WzGetWeight(double &value, const char *word);          // KG, LB, T, N; kilograms
KXRESULT WzGetForce(double &value, const char *word);           // KG, LB, T, N; newtons
KXRESULT WzGetSpeed(double &value, const char *word);           // MACH, KM/H, M/S, KT; metres per second
KXRESULT WzGetAngle(double &value, const char *word);           // RAD, DEG; radians
KXRESULT WzGetJoulePerSecond(double &value, const char *word);  // HP, J/S; joules per second
KXRESULT WzGetNonDimensional(double &value, const char *word);  // the number alone; always KXOK
KXRESULT WzGetBool(KXBOOL &value, const char *word);            // begins with TRUE or FALSE, any case
const char *WzTrueFalseString(KXBOOL flag);                     // "TRUE" for KXTRUE, "FALSE" for any other value
// x, y and z as lengths, or heading, pitch and bank as angles, from the first three words;
// KXERR without output for fewer words, a word that fails or a value that is not finite.
KXRESULT WzGetVec3(KxVec3 &value, int ac, const char *const av[]);
KXRESULT WzGetVec3(KxVec3 &value, int ac, const KxString av[]);
KXRESULT WzGetAtt3(KxAtt3 &value, int ac, const char *const av[]);
KXRESULT WzGetAtt3(KxAtt3 &value, int ac, const KxString av[]);

// Where the unit message goes: KxErrOut until the program points it at its error output;
// null restores KxErrOut. Set it before any reader runs. The readers themselves may run on
// several threads; the message is given once per run whichever thread fails first.
typedef void (*WzUnitMessageOutput)(const char *text);
void WzSetUnitMessageOutput(WzUnitMessageOutput out);

// ---- Small utilities of the text readers and writers (main thread) -----------------------

// Whether every one of the n words occurs in text as a substring (case-sensitive); KXTRUE for
// n of 0 or less, KXFALSE for a null text with words.
KXBOOL WzTestKeyWordMatch(const char *text, int n, const KxString word[]);
// Removes the superfluous trailing zeros after the decimal point of every number of a line, in
// place: 2.500000 becomes 2.5, 1.000 becomes 1.0, 3.14000e10 becomes 3.14e10, 1. stays. A
// number followed directly by a unit suffix (1.500000m) and a word that is not a number
// (a file name such as plane.000) keep their zeros.
void WzCompressNumberInString(char *text);
void WzCompressNumberInString(KxString &text);
// speed squared over tan(bank) times 9.807, in metres (speed in m/s, bank in radians).
double WzGetLevelTurnRadius(const double &speed, const double &bank);
int WzGetDate(void);                           // today's local date as YYYYMMDD; prints "Date %d"
void WzGetTodayFileString(KxString &str);      // today's local date as "%04d%02d%02d"
void WzGetTodayTimeString(KxString &str);      // local date and time as ctime writes them (with the line feed); "" when it cannot be told
const char *WzRegionIdToString(int regionId);  // "WZ_RGNID_RUNWAY" ...; "Unknown Region Type" for other values
// The first and second derivative at x of the quadratic through three points whose x values
// differ (nothing guards a division by zero).
double WzNumerical1stDifferentiation(double x0, double y0, double x1, double y1, double x2, double y2, double x);
double WzNumerical2ndDifferentiation(double x0, double y0, double x1, double y1, double x2, double y2, double x);

// One held file, closed when the holder goes. One thread at a time.
class WzAutoCloseFile {
public:
    FILE *Fopen(const wchar_t *fn, const char *mode);  // the opened file; null when it does not open or a file is already held (that one stays)
    FILE *Fp(void) const { return file.Fp(); }         // the held file, or null
    KXRESULT Fclose(void);                             // closes and forgets the held file; KXERR when the close failed

private:
    KxFileIO::File file;
};

// One text in one language.
class WzInternationalText {
public:
    void SetText(const char *languageCode, const wchar_t *text);  // a null argument stores an empty text
    void CleanUp(void);                                           // both empty
    KXBOOL MatchLanguage(const char *languageCode) const;         // the code equals the stored one exactly
    const char *GetLanguageCode(void) const { return languageCode.Txt(); }
    const wchar_t *GetText(void) const { return text.Txt(); }

private:
    KxString languageCode;
    KxWString text;
};

#endif
