#ifndef WZ_NET_WZNETSENDQUEUE_H
#define WZ_NET_WZNETSENDQUEUE_H

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "base/kxdefs.h"

enum WZNETQUEUED {
    WZNETQUEUED_OK,       // the frame waits at the end of the queue
    WZNETQUEUED_BADSIZE,  // a payload below 4 or above 8188 bytes: nothing queued
    WZNETQUEUED_DROPPED,  // a low-priority frame that did not fit: nothing queued, the connection stays
    WZNETQUEUED_OVERFLOW  // any other frame that did not fit: nothing queued, the connection must be dropped
};

// The frames waiting to go out on one connection, whole frames back to back, oldest first.
// The storage comes with the first frame queued and doubles whenever the waiting frames
// need more, up to the capacity, and is kept: a connection that is never sent to costs
// none, one whose peer keeps up costs a few frames' worth, and once grown queueing and
// sending do not allocate.
//
// Queueing a state frame first removes every queued state frame of the same code and object
// key, so at most one state per object waits. A frame that does not fit makes room by
// removing the queued low-priority frames; if it still does not fit, a low-priority frame is
// dropped and any other frame overflows, and the connection is dropped by its owner: no frame
// that changes what the peer holds is ever lost silently.
//
// The socket takes the front of the queue (GetBytes, GetCount) as much as it can and says how
// much (Taken); a frame taken in part stays at the front, and no thinning ever removes it.
// The owner's clock is passed in: IsNotReading tells that bytes have waited for
// notReadingSeconds without the socket taking one. Single thread.
class WzNetSendQueue {
public:
    enum : size_t {
        serverCapacity = 256 * 1024,  // bytes a server's queue for one user holds
        clientCapacity = 64 * 1024    // bytes the client's queue holds
    };
    static constexpr double notReadingSeconds = 10.0;  // a peer that takes no byte for this long while data waits is dropped

    explicit WzNetSendQueue(size_t capacity);  // empty; capacity at least one largest frame

    // Queueing.
    WZNETQUEUED Queue(const unsigned char *payload, uint32_t length, double now);  // one frame of payload (code first); now in seconds
    static const char *Refusal(WZNETQUEUED result);                                // the message of a refused frame, null for OK

    // Sending.
    const unsigned char *GetBytes(void) const { return buffer.get(); }  // the bytes to send, oldest first (null before the first frame)
    size_t GetCount(void) const { return count; }                       // bytes waiting
    void Taken(size_t n, double now);                                   // the socket took the first n (at most GetCount) bytes
    KXBOOL IsNotReading(double now) const;                              // bytes have waited notReadingSeconds with none taken
    void Clear(void);                                                   // forgets every waiting byte

    // Inspection.
    size_t GetCapacity(void) const { return capacity; }
    size_t GetStorage(void) const { return storage; }  // bytes allocated so far, at most the capacity
    int GetFrameCount(void) const;                     // whole frames waiting behind a frame taken in part

private:
    template <class Predicate>
    void RemoveFrames(Predicate remove);  // removes every whole frame the predicate names, keeping the order of the rest

    static size_t StateSlot(uint32_t key) { return key % 256u; }  // the keys of one flight are consecutive: mostly a slot each
    void Reserve(size_t bytes);                                   // storage for at least bytes (at most the capacity), the waiting ones kept

    size_t capacity;                          // bytes
    size_t storage = 0;                       // bytes of buffer
    std::unique_ptr<unsigned char[]> buffer;  // storage bytes, the first count of them written
    std::bitset<256> stateSlots;              // a slot set for every state frame queued since the queue was last empty: an unset one needs no search
    size_t count = 0;                         // bytes waiting
    size_t partFront = 0;                     // bytes at the front left of a frame taken in part: never removed, no length word
    double lastProgress = 0.0;                // seconds: when bytes began to wait or the socket last took some
};

#endif
