#ifndef KX_SCENERY_WZUNIT_H
#define KX_SCENERY_WZUNIT_H

#include "base/kxatt3.h"
#include "base/kxdefs.h"
#include "base/kxstring.h"
#include "base/kxvec3.h"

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
// KXERR without output for fewer words or a word that fails.
KXRESULT WzGetVec3(KxVec3 &value, int ac, const char *const av[]);
KXRESULT WzGetVec3(KxVec3 &value, int ac, const KxString av[]);
KXRESULT WzGetAtt3(KxAtt3 &value, int ac, const char *const av[]);
KXRESULT WzGetAtt3(KxAtt3 &value, int ac, const KxString av[]);

// Where the unit message goes: KxErrOut until the program points it at its error output;
// null restores KxErrOut. Set it before any reader runs. The readers themselves may run on
// several threads; the message is given once per run whichever thread fails first.
typedef void (*WzUnitMessageOutput)(const char *text);
void WzSetUnitMessageOutput(WzUnitMessageOutput out);

#endif
