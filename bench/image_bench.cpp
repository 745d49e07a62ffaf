// PNG decoding against libpng, inflate against zlib, and the deflate compressor's speed and
// size against zlib level 6, on a photographic-style and a flat-colour picture (and the
// photographic one interlaced for decoding).
#include <benchmark/benchmark.h>
#include <png.h>
#include <zlib.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "base/kxprintf.h"
#include "image/kxpngcompressor.h"
#include "image/kxpnginflater.h"
#include "image/kxpnguncompressor.h"
#include "image/kxrawpngdecoder.h"
#include "image/tests/image_support.h"

namespace {

using Bytes = std::vector<unsigned char>;
constexpr int side = 2048;

// Smooth shading with fine noise, as a photograph or an aerial texture has.
Bytes PhotoPixels(int channels)
{
    Bytes p(size_t(side) * side * size_t(channels));
    std::mt19937 rng(5);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            for (int c = 0; c < channels; ++c) {
                const double v = 128 + 60 * std::sin(x * 0.011 + c) * std::cos(y * 0.007 - c) + 30 * std::sin((x + y) * 0.031) + double(rng() % 9) - 4;
                p[(size_t(y) * side + size_t(x)) * size_t(channels) + size_t(c)] = (unsigned char)(v < 0 ? 0 : v > 255 ? 255 : v);
            }
        }
    }
    return p;
}

// Large areas of one colour with sharp edges, as a map or a GUI picture has.
Bytes FlatPixels()
{
    Bytes p(size_t(side) * side * 4);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const int cell = ((x / 160) * 7 + (y / 96) * 3) % 5;
            const unsigned char colour[5][4] = {{20, 60, 160, 255}, {200, 200, 190, 255}, {40, 130, 40, 255}, {0, 0, 0, 0}, {240, 120, 20, 255}};
            std::memcpy(&p[(size_t(y) * side + size_t(x)) * 4], colour[cell], 4);
        }
    }
    return p;
}

// libpng's encoding with its default filters and level, plain or interlaced (Adam7).
Bytes LibpngEncode(const Bytes &pixels, int colorType, int interlace = PNG_INTERLACE_NONE)
{
    return kxtest::WritePngWithLibpng(side, side, 8, colorType, pixels, interlace, PNG_ALL_FILTERS, Z_DEFAULT_COMPRESSION);
}

const Bytes &PhotoRgbFile()
{
    static const Bytes file = LibpngEncode(PhotoPixels(3), PNG_COLOR_TYPE_RGB);
    return file;
}

const Bytes &PhotoRgbaFile()
{
    static const Bytes file = LibpngEncode(PhotoPixels(4), PNG_COLOR_TYPE_RGBA);
    return file;
}

const Bytes &FlatFile()
{
    static const Bytes file = LibpngEncode(FlatPixels(), PNG_COLOR_TYPE_RGBA);
    return file;
}

const Bytes &InterlacedPhotoRgbaFile()
{
    static const Bytes file = LibpngEncode(PhotoPixels(4), PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_ADAM7);
    return file;
}

const Bytes &PictureFile(int which)
{
    switch (which) {
    case 0:
        return PhotoRgbFile();
    case 1:
        return PhotoRgbaFile();
    case 2:
        return FlatFile();
    default:
        return InterlacedPhotoRgbaFile();
    }
}

void BM_DecodeOurs(benchmark::State &state)
{
    KxPrintf::masterSwitch = KXFALSE;
    const Bytes &file = PictureFile(int(state.range(0)));
    for (auto _ : state) {
        KxRawPngDecoder decoder;
        KxPngBinaryMemoryStream source(file.size(), file.data());
        if (decoder.Decode(source) != KXOK) {
            state.SkipWithError("decode failed");
        }
        benchmark::DoNotOptimize(decoder.rgba);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * side * side * 4);
}

void BM_DecodeLibpng(benchmark::State &state)
{
    const Bytes &file = PictureFile(int(state.range(0)));
    for (auto _ : state) {
        // a fresh picture each time, as our decoder makes one
        const kxtest::RgbaImage image = kxtest::ReadPngWithLibpng(file);
        if (!image.ok) {
            state.SkipWithError("decode failed");
        }
        benchmark::DoNotOptimize(image.pixels.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * side * side * 4);
}

// The scan lines of the photographic picture with zlib's level 6, about 12 MB inflated.
const Bytes &InflateInput(Bytes *raw = nullptr)
{
    static Bytes original;
    static Bytes stream;
    if (stream.empty()) {
        const Bytes p = PhotoPixels(3);
        for (int y = 0; y < side; ++y) {
            original.push_back(1);
            for (int x = 0; x < side * 3; ++x) {
                const size_t i = size_t(y) * side * 3 + size_t(x);
                original.push_back((unsigned char)(p[i] - (x >= 3 ? p[i - 3] : 0)));
            }
        }
        uLongf n = compressBound(uLong(original.size()));
        stream.resize(n);
        compress2(stream.data(), &n, original.data(), uLong(original.size()), 6);
        stream.resize(n);
    }
    if (raw != nullptr) {
        *raw = original;
    }
    return stream;
}

// Copies the inflated pieces into one block, as zlib's uncompress does.
class BlockSink : public KxGenericPngDecoder {
public:
    explicit BlockSink(Bytes &out) : out(out) {}
    KXRESULT OutputScanLines(size_t length, const unsigned char *bytes) override
    {
        if (length > out.size() - filled) {
            return KXERR;
        }
        std::memcpy(out.data() + filled, bytes, length);
        filled += length;
        return KXOK;
    }
    Bytes &out;
    size_t filled = 0;
};

void BM_InflateOurs(benchmark::State &state)
{
    Bytes raw;
    const Bytes &stream = InflateInput(&raw);
    Bytes out(raw.size());
    for (auto _ : state) {
        BlockSink sink(out);
        KxPngInflater inflater;
        if (inflater.Inflate(stream.size(), stream.data(), &sink) != KXOK) {
            state.SkipWithError("inflate failed");
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(raw.size()));
}

void BM_InflateZlib(benchmark::State &state)
{
    Bytes raw;
    const Bytes &stream = InflateInput(&raw);
    Bytes out(raw.size());
    for (auto _ : state) {
        uLongf n = uLongf(out.size());
        if (Z_OK != uncompress(out.data(), &n, stream.data(), uLong(stream.size()))) {
            state.SkipWithError("inflate failed");
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(raw.size()));
}

// The unfiltered scan lines (filter byte 0) that the PNG encoder hands to the compressor.
Bytes ScanLines(int which)
{
    const Bytes p = which == 0 ? PhotoPixels(4) : FlatPixels();
    Bytes lines;
    lines.reserve(size_t(side) * (size_t(side) * 4 + 1));
    for (int y = 0; y < side; ++y) {
        lines.push_back(0);
        lines.insert(lines.end(), p.begin() + long(size_t(y) * side * 4), p.begin() + long(size_t(y + 1) * side * 4));
    }
    return lines;
}

void BM_DeflateOurs(benchmark::State &state)
{
    KxPrintf::masterSwitch = KXFALSE;
    const Bytes lines = ScanLines(int(state.range(0)));
    const unsigned int unit = 256 * (side * 4 + 1);
    int compressed = 0;
    for (auto _ : state) {
        KxPngCompressor compressor;
        compressor.BeginCompression(unsigned(lines.size()));
        for (size_t at = 0; at < lines.size(); at += unit) {
            compressor.AddCompressionBlock(unit, lines.data() + at, at + unit >= lines.size() ? 1 : 0);
        }
        compressor.EndCompression();
        compressed = compressor.GetCompressedLength();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(lines.size()));
    state.counters["compressed_bytes"] = double(compressed);
    state.counters["ratio_to_raw"] = double(compressed) / double(lines.size());
}

void BM_DeflateZlib6(benchmark::State &state)
{
    const Bytes lines = ScanLines(int(state.range(0)));
    Bytes out(compressBound(uLong(lines.size())));
    uLongf compressed = 0;
    for (auto _ : state) {
        compressed = uLongf(out.size());
        compress2(out.data(), &compressed, lines.data(), uLong(lines.size()), 6);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(lines.size()));
    state.counters["compressed_bytes"] = double(compressed);
    state.counters["ratio_to_raw"] = double(compressed) / double(lines.size());
}

}  // namespace

// Argument: 0 photographic RGB, 1 photographic RGBA, 2 flat-colour RGBA, 3 photographic
// RGBA interlaced.
BENCHMARK(BM_DecodeOurs)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeLibpng)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InflateOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InflateZlib)->Unit(benchmark::kMillisecond);
// Argument: 0 photographic RGBA, 1 flat-colour RGBA.
BENCHMARK(BM_DeflateOurs)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DeflateZlib6)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
