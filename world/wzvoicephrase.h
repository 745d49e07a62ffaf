#ifndef WZ_WORLD_WZVOICEPHRASE_H
#define WZ_WORLD_WZVOICEPHRASE_H

#include "app/wzsound.h"
#include "base/kxarray.h"
#include "base/kxdefs.h"
#include "base/kxstring.h"

// The kind of one element of a controller message: how the screen shows its text and how
// the voice plug-in speaks it. The values cross into the plug-in and never change.
enum WZVOICE_PHRASE_TYPE {
    WZVOICE_PHRASE_PLAIN = 0,
    WZVOICE_PHRASE_PUNCTUATION = 1,
    WZVOICE_PHRASE_ENDOFSENTENCE = 4,
    WZVOICE_PHRASE_CALLSIGN = 5,
    WZVOICE_PHRASE_HEADING = 6,
    WZVOICE_PHRASE_ALTITUDE = 8,
    WZVOICE_PHRASE_FLIGHTLEVEL = 9,
    WZVOICE_PHRASE_SPEED = 10,
    WZVOICE_PHRASE_RUNWAY = 11,
    WZVOICE_PHRASE_ILS = 13,
    WZVOICE_PHRASE_VOR = 14,
    WZVOICE_PHRASE_NDB = 15,
    WZVOICE_PHRASE_GPS = 16,
};

// One element: its kind and its text, without the screen's decoration.
struct WzVoicePhrasePrep {
    int phraseType = WZVOICE_PHRASE_PLAIN;
    KxString text;
};

// A controller message built once and used twice: cut into screen lines at its
// end-of-sentence marks (AssembleString) and handed to the voice plug-in as one record per
// element (Speak). Short messages live inside the object. Main thread only.
class WzVoicePhraseAssembly {
public:
    void AddString(int phraseType, const char *text);     // a copy of the text
    void AddInt(int phraseType, int value);               // "%d"; "%03d" for a heading
    void AddDouble(int phraseType, const double &value);  // "%.0lf"
    void AddCommaAndSpace(void);
    void AddSpace(void);
    void AddPeriod(void);
    void AddEndOfSentence(void);
    void Clear(void);

    long GetN(void) const { return element.GetN(); }
    const WzVoicePhrasePrep &operator[](long index) const { return element[index]; }

    // The next screen line from element position on, position moved past it and past its
    // end mark; KXFALSE (line untouched) when position is at or past the last element.
    KXBOOL AssembleString(int &position, KxString &line) const;
    // Every element as one record, in order, to the voice plug-in; nothing when empty.
    void Speak(void) const;

private:
    KxArray<WzVoicePhrasePrep, 16> element;
};

#endif
