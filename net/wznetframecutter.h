#ifndef WZ_NET_WZNETFRAMECUTTER_H
#define WZ_NET_WZNETFRAMECUTTER_H

#include <cstddef>
#include <cstdint>
#include <memory>

#include "base/kxdefs.h"
#include "net/wznetcommand.h"

// Where the cut frames go: one call per complete frame, in stream order, with the payload
// (code first) and its length, 4 to 8188. KXFALSE stops the cutting: the connection was
// closed or left, and no frame behind it may be dispatched.
class WzNetFrameSink {
public:
    virtual ~WzNetFrameSink();
    virtual KXBOOL Frame(const unsigned char *payload, uint32_t length) = 0;
};

enum WZNETCUT {
    WZNETCUT_OK,       // every complete frame was dispatched; an incomplete rest waits for more bytes
    WZNETCUT_STOPPED,  // the sink stopped the cutting; the rest of the bytes were dropped
    WZNETCUT_CORRUPT   // a length word below 4 or above 8188: the stream cannot be followed; the rest dropped
};

// Cuts the byte stream of one connection into frames, whatever the pieces it comes in: a
// stream handed over one byte at a time gives the same frames as in one piece. Holds at most
// one incomplete frame, in 8192 bytes allocated by the first bytes fed and kept from then on,
// so that a cutter that is never fed (a server's free slot) costs none. After a corrupt or
// stopped stream it keeps refusing until Reset. Single thread.
class WzNetFrameCutter {
public:
    WZNETCUT Feed(const unsigned char *bytes, size_t count, WzNetFrameSink &sink);  // cuts and dispatches what the bytes complete
    void Reset(void);                                                               // empty, for a new connection
    size_t GetWaiting(void) const { return waiting; }                               // bytes of an incomplete frame held

private:
    WZNETCUT DispatchComplete(WzNetFrameSink &sink);  // dispatches the complete frames held and keeps the rest at the front

    std::unique_ptr<unsigned char[]> held;  // WZNET_FRAME_LIMIT bytes from the first bytes fed on
    size_t waiting = 0;
    WZNETCUT ended = WZNETCUT_OK;  // not OK once the stream ended
};

#endif
