#ifndef KX_SCENERY_WZUNIT_H
#define KX_SCENERY_WZUNIT_H

#include "base/kxdefs.h"

// Physical quantities in text files: one word made of a number and a unit suffix with no
// blank between them (12.5m, 300kt). The suffix is compared without regard to case and must
// follow a decimal digit directly; the number is read from the word's start (strtod). A word
// of any length is read. On success the value in SI units is stored and KXOK returned; a
// word without a known suffix gives KXERR with the value unchanged and, the first time in a
// run, the message "Unkown or Inproper Unit <word>". Main thread only (the message flag).

KXRESULT WzGetLength(double &value, const char *word);  // IN, FT, KM, CM, M, SM, NM; metres
KXRESULT WzGetSpeed(double &value, const char *word);   // MACH, KM/H, M/S, KT; metres per second

#endif
