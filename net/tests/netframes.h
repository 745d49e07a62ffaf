#ifndef WZ_NET_TESTS_NETFRAMES_H
#define WZ_NET_TESTS_NETFRAMES_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "net/wznetframecutter.h"

using WzTestBytes = std::vector<unsigned char>;

// A payload of length bytes (at least 12): the code, a filler word, the object key, then
// bytes counting up from fill, so that every payload of a test differs from the others.
WzTestBytes WzTestPayload(uint32_t code, uint32_t key, uint32_t length, unsigned char fill = 0);
WzTestBytes WzTestFrame(const WzTestBytes &payload);           // the length word and the payload
WzTestBytes WzTestLengthWord(uint32_t length);                 // the length word alone
void WzTestAppend(WzTestBytes &to, const WzTestBytes &bytes);  // bytes at the end of to

// Keeps every frame dispatched to it; stops the cutting after stopAfter frames (0: never).
class WzTestFrameRecord : public WzNetFrameSink {
public:
    explicit WzTestFrameRecord(size_t stopAfter = 0) : stopAfter(stopAfter) {}
    KXBOOL Frame(const unsigned char *payload, uint32_t length) override;

    std::vector<WzTestBytes> frames;

private:
    size_t stopAfter;
};

#endif
