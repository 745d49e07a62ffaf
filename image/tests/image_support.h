#ifndef KX_IMAGE_TESTS_IMAGE_SUPPORT_H
#define KX_IMAGE_TESTS_IMAGE_SUPPORT_H

// Helpers shared by the image tests: the reference codecs (libpng and zlib, used only
// here) and small file utilities.

#include <cstdint>
#include <string>
#include <vector>

namespace kxtest {

using Bytes = std::vector<unsigned char>;

// An image as libpng reads it with expansion to 8-bit RGBA, rows top first.
struct RgbaImage {
    bool ok = false;
    int width = 0, height = 0;
    Bytes pixels;  // width × height × 4
};

RgbaImage ReadPngWithLibpng(const Bytes &file);  // expand, strip 16 to 8, grey to RGB, tRNS to alpha
Bytes WritePngWithLibpng(int width, int height, int bitDepth, int colorType, const Bytes &rows, int interlace, int filterChoice,
                         int level);  // rows top first, packed as PNG samples

Bytes ZlibCompress(const Bytes &data, int level, int strategy, int windowBits, int memLevel);
bool ZlibUncompress(const Bytes &stream, size_t expectedSize, Bytes &out);

Bytes ReadFile(const std::string &path);
std::vector<std::string> ListPngFiles(const std::string &dir);
std::string TempPath(const std::string &name);  // a file name in the test's temporary folder

// Deterministic random bytes.
Bytes RandomBytes(uint32_t seed, size_t n);

// Builds a PNG file from chunks: the signature, then each (type, data) with its CRC.
struct Chunk {
    std::string type;
    Bytes data;
};
Bytes MakePng(const std::vector<Chunk> &chunks);
Bytes IhdrData(uint32_t width, uint32_t height, int bitDepth, int colorType, int interlace);

}  // namespace kxtest

#endif
