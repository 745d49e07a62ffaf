/*
 * Keeps outgoing frames in one contiguous buffer, each a length word followed by its payload, and
 * thins them when newer state replaces older or room runs out. Queueing appends at the end; the
 * sender reads from the start and reports back what it took, which shifts the rest down. Since a
 * send may stop inside a frame, the size of that remainder is tracked, and every walk over length
 * words has to start behind it.
 */
#include "net/wznetsendqueue.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "base/kxlittleendian.h"
#include "base/kxpacketwriter.h"
#include "net/wznetcommand.h"

// Raising a small capacity to one largest frame means that any payload passing the size check fits
// an empty queue.
WzNetSendQueue::WzNetSendQueue(size_t capacity) : capacity(capacity < WZNET_FRAME_LIMIT ? (size_t)WZNET_FRAME_LIMIT : capacity) {}

const char *WzNetSendQueue::Refusal(WZNETQUEUED result)
{
    switch (result) {
    case WZNETQUEUED_BADSIZE:
        return "Tried to send huge packet. (larger than queue)";
    case WZNETQUEUED_DROPPED:
        return "low-priority packet dropped (send queue full)";
    case WZNETQUEUED_OVERFLOW:
        return "send queue overflow";
    case WZNETQUEUED_OK:
        break;
    }
    return nullptr;
}

// Walks the whole frames behind the part-taken front once, moving each kept frame forward
// over the removed ones. The queue holds only frames that Queue wrote, so every length word
// is sound.
template <class Predicate>
void WzNetSendQueue::RemoveFrames(Predicate remove)
{
    size_t from = partFront;
    size_t to = partFront;
    while (from < count) {
        const unsigned char *frame = buffer.get() + from;
        const uint32_t length = KxGetLe32(frame);
        const size_t size = WZNET_LENGTH_WORD + (size_t)length;
        if (!remove(frame + WZNET_LENGTH_WORD, length)) {
            if (to != from) {
                memmove(buffer.get() + to, frame, size);
            }
            to += size;
        }
        from += size;
    }
    count = to;
}

WZNETQUEUED WzNetSendQueue::Queue(const unsigned char *payload, uint32_t length, double now)
{
    if (payload == nullptr || length < WZNET_PAYLOAD_MINIMUM || length > WZNET_PAYLOAD_LIMIT) {
        return WZNETQUEUED_BADSIZE;
    }
    const uint32_t code = WzNetPayloadCode(payload, length);
    if (WzIsStatePacket(code) == KXTRUE) {
        const uint32_t key = WzNetStateKey(payload, length);
        // A set bit only says that a search may pay off. Keys 5 and 261 share slot 5, and a bit
        // outlives the removal of its frame, so the predicate still compares code and full key.
        if (stateSlots.test(StateSlot(key))) {
            RemoveFrames([code, key](const unsigned char *queued, uint32_t queuedLength) {
                return WzNetPayloadCode(queued, queuedLength) == code && WzNetStateKey(queued, queuedLength) == key;
            });
        }
    }
    const size_t size = WZNET_LENGTH_WORD + (size_t)length;
    if (count + size > capacity) {
        RemoveFrames(
            [](const unsigned char *queued, uint32_t queuedLength) { return WzIsLowPriorityPacket(WzNetPayloadCode(queued, queuedLength)) == KXTRUE; });
    }
    if (count + size > capacity) {
        return WzIsLowPriorityPacket(code) == KXTRUE ? WZNETQUEUED_DROPPED : WZNETQUEUED_OVERFLOW;
    }
    // Without this restart, the time the queue sat empty would count as waiting, and a long idle
    // connection would look stalled right after its first new frame.
    if (count == 0) {
        lastProgress = now;
    }
    Reserve(count + size);
    if (WzIsStatePacket(code) == KXTRUE) {
        // Set only once the frame is sure to be accepted, so a refused one leaves no bit behind.
        stateSlots.set(StateSlot(WzNetStateKey(payload, length)));
    }
    KxPacketWriter out(buffer.get() + count, size);
    out.Put32(length);
    memcpy(buffer.get() + count + WZNET_LENGTH_WORD, payload, length);
    count += size;
    return WZNETQUEUED_OK;
}

// The first storage holds two largest frames; each growth doubles it.
void WzNetSendQueue::Reserve(size_t bytes)
{
    if (bytes <= storage) {
        return;
    }
    size_t grown = storage > 0 ? storage : 2 * (size_t)WZNET_FRAME_LIMIT;
    while (grown < bytes) {
        grown *= 2;
    }
    // Doubling can overshoot the capacity. Cutting it back still leaves enough, because Queue has
    // already checked that the requested bytes fit.
    grown = std::min(grown, capacity);
    std::unique_ptr<unsigned char[]> larger(new unsigned char[grown]);
    if (count > 0) {
        memcpy(larger.get(), buffer.get(), count);
    }
    buffer = std::move(larger);
    storage = grown;
}

void WzNetSendQueue::Taken(size_t n, double now)
{
    if (n == 0) {
        return;
    }
    if (n > count) {
        n = count;
    }
    // Where the frame that the cut falls into ends: the new part-taken front.
    size_t frameEnd = partFront;
    // With no part-taken front and frames of 12 and 20 bytes in all, taking 15 moves frameEnd to
    // 12, then 32, so 17 bytes of the second frame become the new front. When n ends inside the
    // old front the loop does not run: a front of 10 less 4 leaves 6. This must come before the
    // memmove, which overwrites the length words being read.
    while (frameEnd < n) {
        frameEnd += WZNET_LENGTH_WORD + (size_t)KxGetLe32(buffer.get() + frameEnd);
    }
    partFront = frameEnd - n;
    memmove(buffer.get(), buffer.get() + n, count - n);
    count -= n;
    lastProgress = now;
    if (count == 0) {
        // Several keys may share a bit, so no single one can be cleared when its frame leaves;
        // only an empty queue proves them all stale.
        stateSlots.reset();
    }
}

KXBOOL WzNetSendQueue::IsNotReading(double now) const
{
    return count > 0 && now - lastProgress >= notReadingSeconds ? KXTRUE : KXFALSE;
}

void WzNetSendQueue::Clear(void)
{
    // The storage stays allocated for reuse, and lastProgress can stay as it is because the next
    // Queue on an empty queue sets it.
    count = 0;
    partFront = 0;
    stateSlots.reset();
}

int WzNetSendQueue::GetFrameCount(void) const
{
    int frames = 0;
    for (size_t at = partFront; at < count; at += WZNET_LENGTH_WORD + (size_t)KxGetLe32(buffer.get() + at)) {
        ++frames;
    }
    return frames;
}
