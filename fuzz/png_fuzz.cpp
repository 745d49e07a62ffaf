// Feeds arbitrary bytes to the PNG decoder, through the fast path and through the
// byte-at-a-time path, both as given and with every chunk CRC made right (so that mutations
// reach the chunk contents and the compressed data). The two paths must agree on the
// result and on every pixel.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/kxprintf.h"
#include "image/kxpng.h"
#include "image/kxrawpngdecoder.h"

namespace {

void RepairChunkCrcs(std::vector<unsigned char> &file)
{
    size_t pos = 8;
    while (pos + 12 <= file.size()) {
        const uint32_t length = KxPngGetUInt32BE(file.data() + pos);
        if (length > file.size() - pos - 12) {
            return;
        }
        const uint32_t crc = KxPngCRCCalculator::Compute(4 + size_t(length), file.data() + pos + 4);
        KxPngPutUInt32BE(file.data() + pos + 8 + length, crc);
        pos += 12 + size_t(length);
    }
}

void DecodeBothWays(const std::vector<unsigned char> &file)
{
    KxRawPngDecoder fast, reference;
    reference.SetReferenceDecoding(KXTRUE);
    KxPngBinaryMemoryStream fastSource(file.size(), file.data());
    KxPngBinaryMemoryStream referenceSource(file.size(), file.data());
    const KXRESULT fastResult = fast.Decode(fastSource);
    const KXRESULT referenceResult = reference.Decode(referenceSource);
    if (fastResult != referenceResult) {
        std::abort();
    }
    if (fastResult == KXOK) {
        if (fast.width != reference.width || fast.height != reference.height ||
            std::memcmp(fast.rgba, reference.rgba, size_t(fast.width) * size_t(fast.height) * 4) != 0) {
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    KxPrintf::masterSwitch = KXFALSE;
    std::vector<unsigned char> file(data, data + size);
    DecodeBothWays(file);
    RepairChunkCrcs(file);
    DecodeBothWays(file);
    return 0;
}
