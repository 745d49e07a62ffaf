/*
 * Builds payloads, length words and whole frames for the network tests, and records the frames a
 * cutter dispatches. WzTestFrame joins the other helpers: length word first, then the payload.
 */
#include "net/tests/netframes.h"

#include "base/kxpacketwriter.h"

WzTestBytes WzTestPayload(uint32_t code, uint32_t key, uint32_t length, unsigned char fill)
{
    // The buffer has room for the three head words even when less is asked for; the resize below
    // then cuts it, so length 4 leaves only the code.
    WzTestBytes payload(length < 12 ? 12 : length);
    for (size_t i = 12; i < payload.size(); ++i) {
        // The sum wraps at 256: with fill 0, byte 256 is 0 again.
        payload[i] = (unsigned char)(fill + i);
    }
    KxPacketWriter out(payload.data(), payload.size());
    out.Put32(code);
    out.Put32(0x55aa55aa);
    out.Put32(key);
    payload.resize(length);
    return payload;
}

WzTestBytes WzTestLengthWord(uint32_t length)
{
    WzTestBytes word(4);
    KxPacketWriter out(word.data(), word.size());
    out.Put32(length);
    return word;
}

void WzTestAppend(WzTestBytes &to, const WzTestBytes &bytes)
{
    to.insert(to.end(), bytes.begin(), bytes.end());
}

WzTestBytes WzTestFrame(const WzTestBytes &payload)
{
    WzTestBytes frame = WzTestLengthWord((uint32_t)payload.size());
    WzTestAppend(frame, payload);
    return frame;
}

KXBOOL WzTestFrameRecord::Frame(const unsigned char *payload, uint32_t length)
{
    frames.emplace_back(payload, payload + length);
    return stopAfter != 0 && frames.size() >= stopAfter ? KXFALSE : KXTRUE;
}
