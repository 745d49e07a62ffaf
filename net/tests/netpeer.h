#ifndef WZ_NET_TESTS_NETPEER_H
#define WZ_NET_TESTS_NETPEER_H

#include <cstdint>
#include <string>
#include <vector>

#include "net/kxnettransport.h"
#include "net/tests/netframes.h"
#include "net/wznetclock.h"
#include "net/wznetframecutter.h"
#include "net/wznetpayload.h"

// A peer that speaks the protocol by hand over a transport: what it sends goes out as given,
// what arrives is cut into frames and kept. With answerHandOver it acknowledges the server's
// log-on hand-over as a well-behaved client does: echoes of the load-field, configuration and
// airplane-list commands, read-backs of the settings, the environment and the preparation,
// and of each added object. Single thread.
class WzTestPeer : public WzNetFrameSink {
public:
    WzTestPeer(KxNetTransport &transport, int port, bool answerHandOver = true);
    ~WzTestPeer() override;
    WzTestPeer(const WzTestPeer &) = delete;
    WzTestPeer &operator=(const WzTestPeer &) = delete;

    void SendBytes(const WzTestBytes &bytes);  // as they stand
    void Send(const WzNetPayload &payload);    // one frame
    void Receive(void);                        // what waits; answers the hand-over
    void Close(void);
    bool Connected(void);  // the connection is made

    size_t Count(uint32_t code) const;             // frames of that code received
    std::vector<std::string> Texts(void) const;    // the text messages received, in order
    std::vector<uint32_t> Codes(void) const;       // the code of every frame received, in order
    const WzTestBytes *Last(uint32_t code) const;  // the last frame of that code, or null
    bool LoggedOn(void) const { return Count(1) > 0; }

    KXBOOL Frame(const unsigned char *payload, uint32_t length) override;

    std::vector<WzTestBytes> frames;  // payloads received, while keepFrames
    bool keepFrames = true;           // false: frames are answered and not kept (a long run that inspects none)
    bool closed = false;              // the server closed the connection
    bool corrupt = false;             // the server sent a stream that cannot be cut
    bool answerHandOver;
    bool stopReading = false;          // Receive reads nothing
    std::vector<uint32_t> unanswered;  // codes of the hand-over left without their answer

private:
    void Answer(const unsigned char *payload, uint32_t length);

    KxNetTransport &transport;
    int handle;
    bool connected = false;
    WzNetFrameCutter cutter;
};

#endif
