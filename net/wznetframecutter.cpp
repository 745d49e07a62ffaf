#include "net/wznetframecutter.h"

#include <algorithm>
#include <cstring>

#include "base/kxpacketreader.h"

WzNetFrameSink::~WzNetFrameSink() = default;

void WzNetFrameCutter::Reset(void)
{
    waiting = 0;
    ended = WZNETCUT_OK;
}

WZNETCUT WzNetFrameCutter::Feed(const unsigned char *bytes, size_t count, WzNetFrameSink &sink)
{
    if (held == nullptr && count > 0) {
        held.reset(new unsigned char[WZNET_FRAME_LIMIT]);
    }
    while (ended == WZNETCUT_OK && count > 0) {
        const size_t take = std::min(count, (size_t)WZNET_FRAME_LIMIT - waiting);
        memcpy(held.get() + waiting, bytes, take);
        waiting += take;
        bytes += take;
        count -= take;
        ended = DispatchComplete(sink);
    }
    if (ended != WZNETCUT_OK) {
        waiting = 0;
    }
    return ended;
}

// A length word is tested as soon as its four bytes are held, so a corrupt stream ends
// before its frame would have been waited for. Since no frame exceeds the buffer, a full
// buffer always starts with a complete frame and every pass makes room.
WZNETCUT WzNetFrameCutter::DispatchComplete(WzNetFrameSink &sink)
{
    size_t at = 0;
    while (waiting - at >= WZNET_LENGTH_WORD) {
        KxPacketReader in(held.get() + at, waiting - at);
        const uint32_t length = in.Get32();
        if (length < WZNET_PAYLOAD_MINIMUM || length > WZNET_PAYLOAD_LIMIT) {
            return WZNETCUT_CORRUPT;
        }
        if (in.GetRemaining() < length) {
            break;
        }
        if (sink.Frame(held.get() + at + WZNET_LENGTH_WORD, length) != KXTRUE) {
            return WZNETCUT_STOPPED;
        }
        at += WZNET_LENGTH_WORD + length;
    }
    memmove(held.get(), held.get() + at, waiting - at);
    waiting -= at;
    return WZNETCUT_OK;
}
