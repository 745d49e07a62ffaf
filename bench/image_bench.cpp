// PNG decoding against libpng and stb_image, inflate against zlib, and the deflate compressor's speed and
// size against zlib level 6, on a photographic-style and a flat-colour picture; decoding
// also on the photographic one interlaced in every kind the decoder converts. Compare ours
// with libpng in one run, e.g.
//   taskset -c 3 bench_image --benchmark_filter=Decode --benchmark_repetitions=9
//     --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <png.h>
#include <stb/stb_image.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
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

// libpng's encoding with its default filters and level, plain or interlaced (Adam7).
Bytes LibpngEncode(const Bytes &rows, int bitDepth, int colorType, int interlace)
{
    return kxtest::WritePngWithLibpng(side, side, bitDepth, colorType, rows, interlace, PNG_ALL_FILTERS, Z_DEFAULT_COMPRESSION);
}

// The photographic RGBA picture in the samples of one kind, packed as PNG rows: grey and
// palette indices from the red channel (indices of fewer bits keep its high bits, grey of
// 1 bit is dithered so that it stays photographic), 16 bits by repeating each byte with
// noise in the low one.
Bytes PhotoRows(int colorType, int bitDepth)
{
    static const Bytes rgba = PhotoPixels(4);
    const int channels = colorType == PNG_COLOR_TYPE_RGB ? 3 : colorType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2 : colorType == PNG_COLOR_TYPE_RGBA ? 4 : 1;
    const size_t rowBytes = (size_t(side) * size_t(channels) * size_t(bitDepth) + 7) / 8;
    Bytes rows(rowBytes * side, 0);
    const int sourceChannel[4][4] = {{0}, {0, 3}, {0, 1, 2}, {0, 1, 2, 3}};
    for (int y = 0; y < side; ++y) {
        unsigned char *row = rows.data() + size_t(y) * rowBytes;
        for (int x = 0; x < side; ++x) {
            const unsigned char *pixel = &rgba[(size_t(y) * side + size_t(x)) * 4];
            for (int c = 0; c < channels; ++c) {
                const unsigned char v = pixel[sourceChannel[channels - 1][c]];
                const size_t sample = size_t(x) * size_t(channels) + size_t(c);
                if (bitDepth == 16) {
                    row[2 * sample] = v;
                    row[2 * sample + 1] = (unsigned char)(v ^ (x * 37 + y * 11));
                } else if (bitDepth == 8) {
                    row[sample] = v;
                } else {
                    const int dither = bitDepth == 1 ? ((x * 7 + y * 13) % 16) * 16 - 128 : 0;
                    const int level = std::clamp(int(v) + dither, 0, 255) >> (8 - bitDepth);
                    row[sample * size_t(bitDepth) / 8] |= (unsigned char)(level << (8 - bitDepth - int(sample * size_t(bitDepth) % 8)));
                }
            }
        }
    }
    return rows;
}

// Large areas of one colour with sharp edges, as a map or a GUI picture has.
Bytes FlatRows()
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

// The whole picture in one colour, as a mask or a blank texture is, in rows of the kind's
// samples: RGBA, or grey or palette index 0 of the bit depth.
Bytes OneColourRows(int colorType, int bitDepth)
{
    const unsigned char colour[4] = {70, 140, 210, 255};
    const size_t channels = colorType == PNG_COLOR_TYPE_RGBA ? 4 : 1;
    Bytes p((size_t(side) * channels * size_t(bitDepth) + 7) / 8 * side);
    for (size_t i = 0; i < p.size(); ++i) {
        p[i] = colorType == PNG_COLOR_TYPE_PALETTE ? 0 : bitDepth == 1 ? 0xFF : colour[i % channels];
    }
    return p;
}

// The decoded pictures: the photographic one in every kind the decoder converts, plain in
// the two commonest kinds and interlaced in all of them, the flat-colour one and the
// one-colour ones.
enum class Look { photo, flat, oneColour };
struct Picture {
    const char *name;
    int colorType, bitDepth, interlace;
    Look look;
};
constexpr Picture pictures[] = {
    {"photo_rgb8", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE, Look::photo},
    {"photo_rgba8", PNG_COLOR_TYPE_RGBA, 8, PNG_INTERLACE_NONE, Look::photo},
    {"flat_rgba8", PNG_COLOR_TYPE_RGBA, 8, PNG_INTERLACE_NONE, Look::flat},
    {"interlaced_grey1", PNG_COLOR_TYPE_GRAY, 1, PNG_INTERLACE_ADAM7, Look::photo},
    {"interlaced_grey8", PNG_COLOR_TYPE_GRAY, 8, PNG_INTERLACE_ADAM7, Look::photo},
    {"interlaced_greyalpha8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, PNG_INTERLACE_ADAM7, Look::photo},
    {"interlaced_rgb8", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_ADAM7, Look::photo},
    {"interlaced_rgb16", PNG_COLOR_TYPE_RGB, 16, PNG_INTERLACE_ADAM7, Look::photo},
    {"interlaced_rgba8", PNG_COLOR_TYPE_RGBA, 8, PNG_INTERLACE_ADAM7, Look::photo},
    {"interlaced_palette1", PNG_COLOR_TYPE_PALETTE, 1, PNG_INTERLACE_ADAM7, Look::photo},
    {"interlaced_palette2", PNG_COLOR_TYPE_PALETTE, 2, PNG_INTERLACE_ADAM7, Look::photo},
    {"interlaced_palette4", PNG_COLOR_TYPE_PALETTE, 4, PNG_INTERLACE_ADAM7, Look::photo},
    {"interlaced_palette8", PNG_COLOR_TYPE_PALETTE, 8, PNG_INTERLACE_ADAM7, Look::photo},
    {"onecolour_rgba8", PNG_COLOR_TYPE_RGBA, 8, PNG_INTERLACE_NONE, Look::oneColour},
    {"onecolour_grey8", PNG_COLOR_TYPE_GRAY, 8, PNG_INTERLACE_NONE, Look::oneColour},
    {"onecolour_grey1", PNG_COLOR_TYPE_GRAY, 1, PNG_INTERLACE_NONE, Look::oneColour},
    {"onecolour_palette1", PNG_COLOR_TYPE_PALETTE, 1, PNG_INTERLACE_NONE, Look::oneColour},
};
constexpr int pictureCount = int(sizeof(pictures) / sizeof(pictures[0]));

const Bytes &PictureFile(int which)
{
    static Bytes files[pictureCount];
    Bytes &file = files[which];
    if (file.empty()) {
        const Picture &p = pictures[which];
        const Bytes rows = p.look == Look::flat        ? FlatRows()
                           : p.look == Look::oneColour ? OneColourRows(p.colorType, p.bitDepth)
                                                       : PhotoRows(p.colorType, p.bitDepth);
        file = LibpngEncode(rows, p.bitDepth, p.colorType, p.interlace);
    }
    return file;
}

void BM_DecodeOurs(benchmark::State &state, int which)
{
    KxPrintf::masterSwitch = KXFALSE;
    const Bytes &file = PictureFile(which);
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

void BM_DecodeLibpng(benchmark::State &state, int which)
{
    const Bytes &file = PictureFile(which);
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

// stb_image's decoding into RGBA, as ours gives.
void BM_DecodeStbImage(benchmark::State &state, int which)
{
    const Bytes &file = PictureFile(which);
    for (auto _ : state) {
        int w = 0, h = 0, channels = 0;
        unsigned char *pixels = stbi_load_from_memory(file.data(), int(file.size()), &w, &h, &channels, 4);
        if (pixels == nullptr || w != side || h != side) {
            state.SkipWithError("decode failed");
        }
        benchmark::DoNotOptimize(pixels);
        stbi_image_free(pixels);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * side * side * 4);
}

// BM_DecodeOurs/<picture>, BM_DecodeLibpng/<picture> and BM_DecodeStbImage/<picture> for
// each picture.
const bool decodeBenchmarksRegistered = [] {
    for (int which = 0; which < pictureCount; ++which) {
        const std::string name = pictures[which].name;
        benchmark::RegisterBenchmark(("BM_DecodeOurs/" + name).c_str(), BM_DecodeOurs, which)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_DecodeLibpng/" + name).c_str(), BM_DecodeLibpng, which)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_DecodeStbImage/" + name).c_str(), BM_DecodeStbImage, which)->Unit(benchmark::kMillisecond);
    }
    return true;
}();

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
    const Bytes p = which == 0 ? PhotoPixels(4) : FlatRows();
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

BENCHMARK(BM_InflateOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InflateZlib)->Unit(benchmark::kMillisecond);
// Argument: 0 photographic RGBA, 1 flat-colour RGBA.
BENCHMARK(BM_DeflateOurs)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DeflateZlib6)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
