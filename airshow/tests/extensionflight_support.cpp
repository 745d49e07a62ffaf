/*
 * Carries flights and overlays between the text or pictures a test states and the simulation's own
 * form. Flight text goes through a real file into the world's loader, and comes back by saving the
 * flight and picking out its extension lines. Overlay pictures are drawn by the extension and
 * compared with ones built here pixel by pixel from the font table.
 */
#include "airshow/tests/extensionflight_support.h"

#include <cstring>
#include <fstream>

#include "airshow/wzknownextensions.h"
#include "sim/tests/simulation_support.h"
#include "sim/wzsimextensionregistry.h"
#include "sim/wzworld.h"

InstalledKnownExtensions::InstalledKnownExtensions()
{
    WzSimExtensionRegistry::InstallKnownExtensions(WzRegisterKnownExtensions);
}

InstalledKnownExtensions::~InstalledKnownExtensions()
{
    // Passes null, not whatever was installed before, so the lifetimes of two such objects must
    // not overlap.
    WzSimExtensionRegistry::InstallKnownExtensions(nullptr);
}

KXRESULT ExtensionFlight::LoadText(const std::string &text)
{
    {
        // The inner block closes the stream, so the text is fully written before Load opens the
        // file. Each call overwrites the same file in the working directory.
        std::ofstream out("extensionflight.krv");
        out << "KRVVERSI 20180930\n" << text;
    }
    return World().Load(L"extensionflight.krv");
}

std::vector<std::string> ExtensionFlight::ExtensionLines(void)
{
    std::vector<std::string> lines;
    for (const std::string &line : SavedFlightLines(Sim())) {
        if (line.compare(0, 8, "EXTENSIO") == 0) {
            lines.push_back(line);
        }
    }
    return lines;
}

KxArray<KxString> ExtensionLineWords(const char *line)
{
    KxArray<KxString> words;
    KxString(line).Arguments(words, " \t", "");
    return words;
}

KxArray<WzSimExtensionBase::LowerLeftAndBitmap> DrawnPictures(const WzSimExtensionBase &ext, const WzSimulation &sim, int windowId, int windowWidth,
                                                              int windowHeight)
{
    KxArray<WzSimExtensionBase::LowerLeftAndBitmap> pictures;
    ext.Draw2D(sim, windowId, windowWidth, windowHeight, pictures);
    return pictures;
}

KxBitmap ExpectedTextPicture(const char *text, KxFontPatternTable font, int cellW, int cellH)
{
    KxBitmap bmp;
    const int w = cellW * (int)strlen(text);
    bmp.PrepareBitmap(w, cellH);
    for (int y = 0; y < cellH; ++y) {
        for (int x = 0; x < w; ++x) {
            // A glyph row takes 4 bytes, its leftmost pixel in the highest bit. With 12-pixel
            // cells, x = 20 is column 8 of the second character: byte 1, mask 0x80.
            const unsigned char *row = font[(unsigned char)text[x / cellW]] + y * 4;
            const int column = x % cellW;
            const bool ink = (row[column / 8] & (0x80 >> (column % 8))) != 0;
            bmp.SetRGBA(x, y, 0, ink ? 255 : 0, ink ? 0 : 255, ink ? 255 : 0);
        }
    }
    return bmp;
}
