#ifndef WZ_AI_WZREADINTENTION_H
#define WZ_AI_WZREADINTENTION_H

#include <cstdio>

#include "base/kxstring.h"

class KxTextInputStream;
class WzAutopilot;

// The readers that make a computer pilot from its intention block or from one word; each
// result is a new pilot owned by the caller, or null. Main thread only.

// The lines after "INTENTIO" up to and including "ENDINTEN": lines before the class line
// whose first word begins with no intention word are skipped, a MINIALTI line there is kept
// for the pilot made, the class line makes that class's pilot, which reads its own lines.
// Null for a block without a class line, a class this version cannot make (reported, its
// lines skipped to ENDINTEN), or a class reader that fails (the pilot is deleted).
WzAutopilot *WzReadIntention(KxTextInputStream &in);
WzAutopilot *WzReadIntention(FILE *fp);  // the same from an open file, left after the last line read

// The one-word form, any letter case: LANDING lands at the best landing site, CIRCLE
// circles where the airplane is, STRAIGHT flies on wings level; null for any other word or none.
WzAutopilot *WzReadIntentionEZ(long wordCount, const KxString words[]);

#endif
