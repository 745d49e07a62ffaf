// An untrusted byte stream cut into network frames, in pieces whose size the first byte
// chooses (1 to 256 bytes), against the same stream cut in one piece. The harness traps when
// the two cuts differ in their frames or their end, when a frame's length lies outside 4 to
// 8188, or when the frames dispatched, with their length words, are not the stream's bytes
// from its start in order; and when an unbroken stream ends corrupt or a corrupt one ends
// unbroken.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "base/kxlittleendian.h"
#include "net/wznetframecutter.h"

namespace {

void CheckCutter(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

// Keeps the frames as the bytes they came as: length word and payload.
class FuzzFrameStream : public WzNetFrameSink {
public:
    KXBOOL Frame(const unsigned char *payload, uint32_t length) override
    {
        CheckCutter(length >= WZNET_PAYLOAD_MINIMUM && length <= WZNET_PAYLOAD_LIMIT);
        unsigned char word[4];
        KxPutLe32(word, length);
        bytes.insert(bytes.end(), word, word + 4);
        bytes.insert(bytes.end(), payload, payload + length);
        ++frames;
        return KXTRUE;
    }
    std::vector<unsigned char> bytes;
    size_t frames = 0;
};

// Whether the stream's whole frames, read from the start, meet a bad length word.
bool StreamIsCorrupt(const uint8_t *data, size_t size)
{
    for (size_t at = 0; size - at >= 4;) {
        const uint32_t length = KxGetLe32(data + at);
        if (length < WZNET_PAYLOAD_MINIMUM || length > WZNET_PAYLOAD_LIMIT) {
            return true;
        }
        if (size - at - 4 < length) {
            return false;
        }
        at += 4 + length;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    const size_t piece = 1 + data[0];
    const uint8_t *stream = data + 1;
    const size_t length = size - 1;

    WzNetFrameCutter whole;
    FuzzFrameStream wholeFrames;
    const WZNETCUT wholeEnd = whole.Feed(stream, length, wholeFrames);

    WzNetFrameCutter pieces;
    FuzzFrameStream pieceFrames;
    WZNETCUT pieceEnd = WZNETCUT_OK;
    for (size_t at = 0; at < length; at += piece) {
        pieceEnd = pieces.Feed(stream + at, std::min(piece, length - at), pieceFrames);
    }

    CheckCutter(wholeEnd == pieceEnd);
    CheckCutter(wholeFrames.bytes == pieceFrames.bytes);
    CheckCutter(wholeFrames.bytes.size() <= length && std::equal(wholeFrames.bytes.begin(), wholeFrames.bytes.end(), stream));
    CheckCutter((wholeEnd == WZNETCUT_CORRUPT) == StreamIsCorrupt(stream, length));
    if (wholeEnd == WZNETCUT_OK) {
        CheckCutter(whole.GetWaiting() == length - wholeFrames.bytes.size());
    }
    return 0;
}
