/*
 * Wraps libpng and zlib so that the image tests can check the project's own codec against them,
 * all in memory. The libpng functions share one pattern: callbacks move bytes to or from a vector,
 * and an error jumps back to a setjmp point that frees the structures and reports failure through
 * the result. The zlib functions do their work in a single call on a buffer sized beforehand. The
 * rest produces input: seeded noise, sorted file lists, temporary names, and PNG files put
 * together chunk by chunk, without checks, so that a test can also build malformed ones.
 */
#include "image_support.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include <unistd.h>

namespace kxtest {

namespace {

// The read position in a file held by the caller. It points to the bytes without owning them, so
// the vector must outlive the read.
struct MemoryReader {
    const Bytes *file;
    size_t pos;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t n)
{
    MemoryReader *reader = static_cast<MemoryReader *>(png_get_io_ptr(png));
    // libpng expects exactly n bytes or an error. png_error does not return: it jumps to the
    // setjmp in ReadPngWithLibpng, so the copy below runs only when all n bytes are there.
    if (reader->pos + n > reader->file->size()) {
        png_error(png, "read past the end");
    }
    std::memcpy(out, reader->file->data() + reader->pos, n);
    reader->pos += n;
}

void WriteToMemory(png_structp png, png_bytep data, png_size_t n)
{
    Bytes *out = static_cast<Bytes *>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}

// Memory needs no flushing, but libpng must be given a function: for a null one it uses its
// default, which takes the io pointer for a FILE.
void FlushNothing(png_structp) {}

// Drops warnings, which damaged test files would otherwise print. Errors keep libpng's default
// handler.
void QuietWarning(png_structp, png_const_charp) {}

}  // namespace

RgbaImage ReadPngWithLibpng(const Bytes &file)
{
    RgbaImage image;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, QuietWarning);
    png_infop info = png_create_info_struct(png);
    MemoryReader reader{&file, 0};
    std::vector<png_bytep> rows;
    // setjmp gives 0 on the first pass. Any later png_error lands here with a nonzero value, and
    // the caller sees ok as false, whatever had been decoded by then.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        image.ok = false;
        return image;
    }
    png_set_read_fn(png, &reader, ReadFromMemory);
    png_read_info(png, info);
    // The transformations must all be set before png_read_update_info, which works out the new row
    // layout from them. Together they bring every colour type and depth to four 8-bit samples per
    // pixel.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_tRNS_to_alpha(png);
    // Adds an opaque alpha byte to the images that have none; where a tRNS chunk or the file
    // itself supplied alpha, that stays.
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    image.width = int(png_get_image_width(png, info));
    image.height = int(png_get_image_height(png, info));
    image.pixels.assign(size_t(image.width) * size_t(image.height) * 4, 0);
    rows.resize(size_t(image.height));
    for (int y = 0; y < image.height; ++y) {
        // The row pointers lead straight into pixels, so the vector must not be resized between
        // here and the end of png_read_image.
        rows[size_t(y)] = image.pixels.data() + size_t(y) * size_t(image.width) * 4;
    }
    png_read_image(png, rows.data());
    // Reads on to IEND, so damage behind the pixel data also makes the result a failure.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    image.ok = true;
    return image;
}

// rows must hold height rows of png_get_rowbytes bytes each, without further padding: 10 pixels of
// 1 bit take 2 bytes. An empty result means that libpng refused the parameters or failed.
Bytes WritePngWithLibpng(int width, int height, int bitDepth, int colorType, const Bytes &rows, int interlace, int filterChoice, int level)
{
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, QuietWarning);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return Bytes();
    }
    png_set_write_fn(png, &out, WriteToMemory, FlushNothing);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), bitDepth, colorType, interlace ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[256];
    if (PNG_COLOR_TYPE_PALETTE == colorType) {
        // A fixed, made-up palette, each channel wrapping at 256: entry 40 has red 280 - 256 = 24.
        // PLTE gets only the entries the depth can address, 16 for 4 bits.
        for (int i = 0; i < 256; ++i) {
            palette[i].red = png_byte(i * 7);
            palette[i].green = png_byte(255 - i);
            palette[i].blue = png_byte(i * 13 + 5);
        }
        png_set_PLTE(png, info, palette, 1 << bitDepth);
    }
    png_set_filter(png, PNG_FILTER_TYPE_BASE, filterChoice);
    png_set_compression_level(png, level);
    png_write_info(png, info);
    const png_size_t rowBytes = png_get_rowbytes(png, info);
    std::vector<png_bytep> rowPointers(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        // The cast is needed because libpng takes pointers to non-const rows; it only reads them
        // here.
        rowPointers[size_t(y)] = const_cast<png_bytep>(rows.data()) + size_t(y) * rowBytes;
    }
    png_write_image(png, rowPointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

Bytes ZlibCompress(const Bytes &data, int level, int strategy, int windowBits, int memLevel)
{
    z_stream zs{};
    if (Z_OK != deflateInit2(&zs, level, Z_DEFLATED, windowBits, memLevel, strategy)) {
        return Bytes();
    }
    // deflateBound gives the largest size the stream can reach, so one deflate call with Z_FINISH
    // is enough. Anything but Z_STREAM_END yields an empty vector, which cannot be mistaken for a
    // stream, since even empty data compress to some bytes.
    Bytes out(deflateBound(&zs, uLong(data.size())) + 16);
    zs.next_in = const_cast<Bytef *>(data.data());
    zs.avail_in = uInt(data.size());
    zs.next_out = out.data();
    zs.avail_out = uInt(out.size());
    const int res = deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return Z_STREAM_END == res ? out : Bytes();
}

bool ZlibUncompress(const Bytes &stream, size_t expectedSize, Bytes &out)
{
    // The spare byte lets a stream that is one byte too long show up as a wrong size, where a
    // longer one fails for lack of room. It also gives zlib a real buffer when expectedSize is 0.
    out.assign(expectedSize + 1, 0);
    z_stream zs{};
    if (Z_OK != inflateInit(&zs)) {
        return false;
    }
    zs.next_in = const_cast<Bytef *>(stream.data());
    zs.avail_in = uInt(stream.size());
    zs.next_out = out.data();
    zs.avail_out = uInt(out.size());
    const int res = inflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    inflateEnd(&zs);
    // Z_STREAM_END includes a matching Adler-32, but the size is not compared with expectedSize:
    // that is left to the caller, and bytes after the stream go unnoticed.
    return Z_STREAM_END == res;
}

// A file that cannot be opened gives an empty result, just as an empty file does.
Bytes ReadFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::string> ListPngFiles(const std::string &dir)
{
    std::vector<std::string> files;
    for (const auto &entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() == ".png") {
            files.push_back(entry.path().string());
        }
    }
    // The directory is walked in no defined order; sorting makes runs repeatable. Subfolders are
    // not entered, and the extension has to be lower case.
    std::sort(files.begin(), files.end());
    return files;
}

std::string TempPath(const std::string &name)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "kx_image_tests";
    std::filesystem::create_directories(dir);
    // The process id keeps test programs running side by side from using the same file. The folder
    // is created here, the file is not.
    return (dir / (std::to_string(::getpid()) + "_" + name)).string();
}

Bytes RandomBytes(uint32_t seed, size_t n)
{
    // The standard fixes the sequence of mt19937, and the low byte is taken directly instead of
    // through a distribution, whose results may differ between libraries. The same seed thus gives
    // the same bytes everywhere.
    std::mt19937 rng(seed);
    Bytes out(n);
    for (auto &b : out) {
        b = (unsigned char)(rng() & 0xFF);
    }
    return out;
}

Bytes MakePng(const std::vector<Chunk> &chunks)
{
    Bytes out = {137, 80, 78, 71, 13, 10, 26, 10};
    for (const Chunk &chunk : chunks) {
        const uint32_t n = uint32_t(chunk.data.size());
        // The length counts the data alone, not the type or the CRC, high byte first: 13 bytes of
        // IHDR give 0, 0, 0, 13.
        const unsigned char len[4] = {(unsigned char)(n >> 24), (unsigned char)(n >> 16), (unsigned char)(n >> 8), (unsigned char)n};
        out.insert(out.end(), len, len + 4);
        const size_t typeAt = out.size();
        out.insert(out.end(), chunk.type.begin(), chunk.type.end());
        out.insert(out.end(), chunk.data.begin(), chunk.data.end());
        // The CRC covers type and data but not the length, hence the start at typeAt.
        const uint32_t crc = uint32_t(crc32(0, out.data() + typeAt, uInt(out.size() - typeAt)));
        const unsigned char c[4] = {(unsigned char)(crc >> 24), (unsigned char)(crc >> 16), (unsigned char)(crc >> 8), (unsigned char)crc};
        out.insert(out.end(), c, c + 4);
    }
    return out;
}

// The 13 bytes of IHDR in file order, with compression and filter method 0. Values are cut to
// their fields without a check, so a test can ask for an invalid depth or colour type.
Bytes IhdrData(uint32_t width, uint32_t height, int bitDepth, int colorType, int interlace)
{
    return Bytes{(unsigned char)(width >> 24),
                 (unsigned char)(width >> 16),
                 (unsigned char)(width >> 8),
                 (unsigned char)width,
                 (unsigned char)(height >> 24),
                 (unsigned char)(height >> 16),
                 (unsigned char)(height >> 8),
                 (unsigned char)height,
                 (unsigned char)bitDepth,
                 (unsigned char)colorType,
                 0,
                 0,
                 (unsigned char)interlace};
}

}  // namespace kxtest
