#ifndef WZ_AIRSHOW_TESTS_EXTENSIONFLIGHT_SUPPORT_H
#define WZ_AIRSHOW_TESTS_EXTENSIONFLIGHT_SUPPORT_H

#include <string>
#include <vector>

#include "image/kxbitmap.h"
#include "render/kxglfontbitmaputil.h"
#include "sim/tests/pilotflight_support.h"
#include "sim/wzsimextensionbase.h"

// The known mission-mode extensions installed for the worlds made while it lives (as the
// program installs them at start-up); uninstalled again at its end.
class InstalledKnownExtensions {
public:
    InstalledKnownExtensions();
    ~InstalledKnownExtensions();
    InstalledKnownExtensions(const InstalledKnownExtensions &) = delete;
    InstalledKnownExtensions &operator=(const InstalledKnownExtensions &) = delete;
};

// The world's own flight over the simulation fixture (PilotFlight) in a world that knows the
// known extensions, so that flight files read into it make theirs. One at a time; main
// thread only.
class ExtensionFlight {
public:
    PilotFlight &Flight(void) { return flight; }
    WzSimulation &Sim(void) { return flight.Sim(); }
    WzWorld &World(void) { return flight.World(); }
    // A flight file of the version line and text, read by the world (the flight replaced on success).
    KXRESULT LoadText(const std::string &text);
    std::vector<std::string> ExtensionLines(void);  // the EXTENSIO lines that saving the flight writes

private:
    InstalledKnownExtensions installed;  // before the world is made
    PilotFlight flight;
};

// The words of a line as a flight file's reader splits them (blanks and tabs).
KxArray<KxString> ExtensionLineWords(const char *line);

// The pictures that ext draws over window windowId of that size, into an empty array.
KxArray<WzSimExtensionBase::LowerLeftAndBitmap> DrawnPictures(const WzSimExtensionBase &ext, const WzSimulation &sim, int windowId, int windowWidth,
                                                              int windowHeight);

// The picture an overlay of this text must be: cellW × length by cellH, blue with alpha 0,
// the text in green from its lower-left corner (the independent form of the overlays).
KxBitmap ExpectedTextPicture(const char *text, KxFontPatternTable font, int cellW, int cellH);

#endif
