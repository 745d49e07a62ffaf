#ifndef KX_IMAGE_KXRAWPNGDECODER_H
#define KX_IMAGE_KXRAWPNGDECODER_H

// The PNG decoder that the system uses: undoes the scan-line filters, places interlaced
// pixels and converts every supported kind to 8-bit RGBA in one buffer of width × height × 4
// bytes, rows top first as the file stores them. Bytes arriving one at a time (Output) are
// reconstructed pixel by pixel as they come; pieces of the stream (OutputScanLines) are
// gathered into whole lines, each unfiltered and converted at once, with the same pixels.
//
// Supported: grey 1 and 8 bits, truecolour 8 and 16 bits, palette 1, 2, 4 and 8 bits,
// grey and alpha 8 bits, truecolour and alpha 8 bits, each plain or interlaced.

#include <cstdint>

#include "image/kxpng.h"

class KxRawPngDecoder : public KxGenericPngDecoder {
public:
    int width = 0;  // of the output picture
    int height = 0;
    unsigned char *rgba = nullptr;  // width × height × 4 bytes, rows top first
    int autoDeleteRgbaBuffer = 1;   // 1 while the decoder frees rgba

    KxRawPngDecoder() = default;
    ~KxRawPngDecoder() override;

    KXRESULT PrepareOutput() override;                                             // checks the kind and size, allocates the picture
    KXRESULT Output(unsigned char byte) override;                                  // one inflated byte
    KXRESULT EndOutput() override;                                                 // KXERR unless every line arrived
    KXRESULT OutputScanLines(size_t length, const unsigned char *bytes) override;  // the next inflated bytes

    void ShiftTwoLineBuf();  // swaps the current and previous line
    void Flip();             // reverses the order of the rows

private:
    KXRESULT CheckPicture() const;
    void BeginPass();
    void EndLine();
    void UnfilterByte(int index);
    void ConvertRun(const unsigned char *samples, int firstX, int count, int line);
    void ConvertLine(int line);
    bool WarnsOfMissingPaletteEntry() const;
    void BuildPixelTable();

    int filterType = 0;
    int x = -1;  // next pixel of the line; −1 while the filter-type byte is awaited
    int y = 0;   // line within the current pass
    int lineByteIndex = 0;
    int pixelByteCount = 0;
    int pass = 0;  // current pass, 0 … passes − 1; passes when the picture is complete
    int passes = 1;
    KXBOOL wholeLine = KXFALSE;  // the current line is being gathered whole (OutputScanLines)
    KxPngPassLayout layout{0, 0, 1, 1, 0, 0};
    int bytesPerPixel = 1;             // filter distance
    int lineBytes = 0;                 // of the current pass
    unsigned char *lineBuf = nullptr;  // 2 × the longest line: current and previous
    unsigned char *curLine = nullptr, *prvLine = nullptr;
    unsigned char lookup[256][4];  // RGBA of each grey level or palette index
};

#endif
