/*
 * Plays the client's end of a connection for tests. Receive drains the transport into the frame
 * cutter, which hands each whole payload to Frame; Frame keeps a copy and lets Answer reply at
 * once over the same connection. Nothing runs by itself, so a test must call Receive repeatedly
 * for the connection to be made and the hand-over to advance. The query methods search the kept
 * frames only and find nothing while keepFrames is false.
 */
#include "net/tests/netpeer.h"

#include <algorithm>

#include "base/kxpacketreader.h"
#include "net/wznetcommand.h"

// This only begins to connect; Connected finds out later whether it was done. A negative handle
// means that there is no connection.
WzTestPeer::WzTestPeer(KxNetTransport &transport, int port, bool answerHandOver)
    : answerHandOver(answerHandOver), transport(transport), handle(transport.BeginConnect("127.0.0.1", port))
{
}

WzTestPeer::~WzTestPeer()
{
    Close();
}

void WzTestPeer::Close(void)
{
    // The handle is set to -1 after closing, so a second Close, such as the destructor's, does
    // nothing.
    if (handle >= 0) {
        transport.Close(handle);
        handle = -1;
    }
}

bool WzTestPeer::Connected(void)
{
    // Once made, the connection is not asked about again, and the answer stays true after Close.
    if (!connected && handle >= 0) {
        connected = transport.CheckConnect(handle) == KXNETCONNECT_DONE;
    }
    return connected;
}

void WzTestPeer::SendBytes(const WzTestBytes &bytes)
{
    size_t sent = 0;
    // The transport may take just part of the bytes, so the loop goes on from where it stopped.
    while (handle >= 0 && sent < bytes.size()) {
        const long n = transport.Send(handle, bytes.data() + sent, (long)(bytes.size() - sent));
        if (n <= 0) {
            return;  // a full pipe: the rest is lost, which the tests that fill pipes do not mind
        }
        sent += (size_t)n;
    }
}

void WzTestPeer::Send(const WzNetPayload &payload)
{
    SendBytes(WzTestFrame(WzTestBytes(payload.bytes, payload.bytes + payload.length)));
}

void WzTestPeer::Receive(void)
{
    unsigned char buffer[16384];
    while (handle >= 0 && !stopReading) {
        if (!Connected()) {
            return;
        }
        const long n = transport.Receive(handle, buffer, sizeof(buffer));
        // Zero means that nothing waits now; a negative result means that the connection has
        // ended.
        if (n == 0) {
            return;
        }
        if (n < 0) {
            closed = true;
            Close();
            return;
        }
        if (cutter.Feed(buffer, (size_t)n, *this) == WZNETCUT_CORRUPT) {
            corrupt = true;
        }
    }
}

KXBOOL WzTestPeer::Frame(const unsigned char *payload, uint32_t length)
{
    if (keepFrames) {
        frames.emplace_back(payload, payload + length);
    }
    const uint32_t code = WzNetPayloadCode(payload, length);
    // A code listed in unanswered is still kept in frames, so a test can see the command arrive
    // and hold back its answer.
    if (answerHandOver && std::find(unanswered.begin(), unanswered.end(), code) == unanswered.end()) {
        Answer(payload, length);
    }
    return KXTRUE;
}

void WzTestPeer::Answer(const unsigned char *payload, uint32_t length)
{
    const uint32_t code = WzNetPayloadCode(payload, length);
    WzNetPayload answer;
    switch (code) {
    case WZNETCMD_LOADFIELD:
    case WZNETCMD_CONFIGSTRING:
    case WZNETCMD_AIRPLANELIST:
        // The echo is the payload unchanged, its code included, in a new frame.
        SendBytes(WzTestFrame(WzTestBytes(payload, payload + length)));
        return;
    case WZNETCMD_USEMISSILE:
        WzNetEncodeReadBack(answer, WZNETREADBACK_USEMISSILE, 0);
        break;
    case WZNETCMD_USEUNGUIDEDWEAPON:
        WzNetEncodeReadBack(answer, WZNETREADBACK_USEUNGUIDEDWEAPON, 0);
        break;
    case WZNETCMD_CTRLSHOWUSERNAME:
        WzNetEncodeReadBack(answer, WZNETREADBACK_CTRLSHOWUSERNAME, 0);
        break;
    case WZNETCMD_ENVIRONMENT:
        WzNetEncodeReadBack(answer, WZNETREADBACK_ENVIRONMENT, 0);
        break;
    case WZNETCMD_PREPARESIMULATION:
        WzNetEncodeReadBack(answer, WZNETREADBACK_PREPARE, 0);
        break;
    case WZNETCMD_JOINAPPROVAL:
        WzNetEncodeReadBack(answer, WZNETREADBACK_JOINAPPROVAL, 0);
        break;
    case WZNETCMD_ADDOBJECT: {
        KxPacketReader in(payload, length);
        // Behind the code come a 16-bit kind, two bytes passed over and the object's key at byte
        // 8, which the read-back must name.
        in.Skip(4);
        const int kind = (int)in.Get16();
        in.Skip(2);
        WzNetEncodeReadBack(answer, kind == 0 ? WZNETREADBACK_ADDAIRPLANE : WZNETREADBACK_ADDGROUND, in.Get32());
        break;
    }
    default:
        return;
    }
    Send(answer);
}

size_t WzTestPeer::Count(uint32_t code) const
{
    size_t n = 0;
    for (const WzTestBytes &f : frames) {
        n += WzNetPayloadCode(f.data(), (uint32_t)f.size()) == code ? 1 : 0;
    }
    return n;
}

std::vector<uint32_t> WzTestPeer::Codes(void) const
{
    std::vector<uint32_t> codes;
    for (const WzTestBytes &f : frames) {
        codes.push_back(WzNetPayloadCode(f.data(), (uint32_t)f.size()));
    }
    return codes;
}

std::vector<std::string> WzTestPeer::Texts(void) const
{
    std::vector<std::string> texts;
    for (const WzTestBytes &f : frames) {
        std::string text;
        // A text message that cannot be decoded is left out, so there may be fewer texts than
        // Count gives.
        if (WzNetPayloadCode(f.data(), (uint32_t)f.size()) == WZNETCMD_TEXTMESSAGE && WzNetDecodeTextMessage(text, f.data(), (uint32_t)f.size()) == nullptr) {
            texts.push_back(text);
        }
    }
    return texts;
}

const WzTestBytes *WzTestPeer::Last(uint32_t code) const
{
    for (auto f = frames.rbegin(); f != frames.rend(); ++f) {
        if (WzNetPayloadCode(f->data(), (uint32_t)f->size()) == code) {
            // The pointer leads into frames and is good only until that vector changes, as the
            // next Receive may do.
            return &*f;
        }
    }
    return nullptr;
}
