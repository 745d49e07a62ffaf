/*
 * Turns command structures into payload bytes and back, one encoder and mostly one decoder per
 * command. The encoders write their fields in wire order through a PayloadWriter, which stores the
 * payload's length when it goes out of scope. The decoders first compare the length with the
 * command's fixed part, then step over the command code without looking at it, so the caller must
 * already have chosen the decoder by that code. Numbers are read in sequence through a packet
 * reader, while texts are mostly fetched by absolute offset with WzNetReadText, which leaves the
 * reader where it was; the Skip calls therefore have to cover the text fields. A decoder that
 * returns a reason may have filled part of its output, so that output counts only after null.
 */
#include "net/wznetpayload.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/kxpacketreader.h"
#include "app/wzsimulationlookup.h"
#include "base/kxpacketwriter.h"
#include "weapon/wzweaponrecordpacket.h"
#include "world/wzexistence.h"

namespace {

// A writer over the payload's whole buffer; Finish records the length written.
class PayloadWriter : public KxPacketWriter {
public:
    explicit PayloadWriter(WzNetPayload &out) : KxPacketWriter(out.bytes, sizeof(out.bytes)), out(out) {}
    // The length is set only here, so an encoder's payload is complete once its writer is
    // destroyed; reading out.length while the writer still lives gives the old value.
    ~PayloadWriter() { out.length = (uint32_t)GetLength(); }

private:
    WzNetPayload &out;
};

// The first n characters of text (all when shorter).
std::string Cut(const char *text, size_t n)
{
    // strnlen looks at no more than n characters, so the text needs a zero byte only when it is
    // shorter than n.
    return text != nullptr ? std::string(text, strnlen(text, n)) : std::string();
}

// Infinities and NaN both fail, so one bad number from the wire rejects the whole group.
bool AllFinite(const float *v, int n)
{
    return std::all_of(v, v + n, [](float f) { return std::isfinite(f); });
}

// The decoders call this before they read or subtract anything from length; null means that the
// fixed part is there. A longer payload passes as well.
const char *Shorter(uint32_t length, uint32_t fixed)
{
    return length < fixed ? "shorter than its fixed part" : nullptr;
}

}  // namespace

std::string WzNetPrintable(const std::string &text)
{
    std::string printable(text);
    for (char &c : printable) {
        // The casts matter where char is signed: a byte from 0x80 up would otherwise be negative,
        // count as below 0x20 and be blanked, which would destroy non-ASCII text.
        if ((unsigned char)c < 0x20 || (unsigned char)c == 0x7f) {
            c = ' ';
        }
    }
    return printable;
}

std::string WzNetErrorMessage(int errorCode, bool atServer, int user)
{
    switch (errorCode) {
    case WZNETERROR_VERSION:
        return "ERROR : Version Conflict.";
    case WZNETERROR_CANNOTADD:
        return "ERROR : Cannot add object.";
    case WZNETERROR_REJECTED:
        return "ERROR : Request is rejected.";
    case WZNETERROR_FATAL:
        return atServer ? "ERROR : Fatal error in the client " + std::to_string(user) + "." : "ERROR : Cannot sustain connection.";
    // A code outside the four known ones still gives a line, with its number, since the code comes
    // from the peer.
    default:
        return "ERROR : Eror code " + std::to_string(errorCode);
    }
}

// The previous character decides whether a line end stands alone or completes a pair. For "a", CR,
// LF, LF, "b" the CR closes "a", the first LF is swallowed as its partner, the second LF closes an
// empty line and "b" is the rest: three lines. An empty text gives one empty line.
std::vector<std::string> WzNetSplitLines(const std::string &text)
{
    std::vector<std::string> lines;
    std::string line;
    char previous = 0;  // the last character, 0 for none
    for (char c : text) {
        const bool lineEnd = c == '\r' || c == '\n';
        const bool previousEnd = previous == '\r' || previous == '\n';
        if (lineEnd && previousEnd && c != previous) {
            // Forgetting the pair keeps its second half from pairing again: in CR LF CR LF the
            // second CR would otherwise be swallowed as the partner of the first LF, and the empty
            // line would be lost.
            previous = 0;  // the second half of a CR LF or LF CR pair
            continue;
        }
        if (lineEnd) {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
        previous = c;
    }
    lines.push_back(line);
    return lines;
}

bool WzNetIsServerConfigLine(const char *line)
{
    for (const char *keyword : {"RADARALTI", "NOEXAIRVW"}) {
        const size_t n = strlen(keyword);
        // The blank or tab behind the keyword is required, so a longer word that begins with it
        // does not match, nor does the keyword alone. line[n] is read only after n characters
        // matched, so it is at worst the closing zero.
        if (line != nullptr && strncmp(line, keyword, n) == 0 && (line[n] == ' ' || line[n] == '\t')) {
            return true;
        }
    }
    return false;
}

std::string WzNetReadText(const unsigned char *payload, uint32_t length, size_t offset, size_t width)
{
    // This test has to come before the subtraction below, which would wrap to a huge field for an
    // offset beyond the length.
    if (payload == nullptr || offset >= length) {
        return std::string();
    }
    // The field ends at its width or at the payload's end, whichever comes first: with length 30,
    // offset 24 and width 200 only 6 bytes are looked at, even when no zero byte is among them.
    const size_t field = std::min(width, (size_t)length - offset);
    const char *text = (const char *)payload + offset;
    return WzNetPrintable(std::string(text, strnlen(text, field)));
}

void WzNetEncodeCode(WzNetPayload &out, uint32_t code)
{
    // The temporary writer dies at the end of this statement, which sets the length.
    PayloadWriter(out).Put32(code);
}

// A name of up to 15 characters gives the short form: code 4, name field 16, version 4, together
// 24 bytes. A longer one still puts its first 15 characters there and then appends the 200-byte
// field and a zero word, 228 bytes in all, so a reader of the short form finds a usable name.
void WzNetEncodeLogOn(WzNetPayload &out, const char *name, uint32_t version)
{
    const std::string whole = Cut(name, WZNET_LOGON_NAME_LONG);
    PayloadWriter w(out);
    w.Put32(WZNETCMD_LOGON);
    w.PutString(whole.substr(0, 15).c_str(), 16);
    w.Put32(version);
    if (whole.size() > 15) {
        w.PutString(whole.c_str(), WZNET_LOGON_NAME_LONG);
        w.Put32(0);
    }
}

const char *WzNetDecodeLogOn(WzNetLogOn &out, const unsigned char *payload, uint32_t length)
{
    if (const char *reason = Shorter(length, WZNET_LOGON_SHORT)) {
        return reason;
    }
    KxPacketReader in(payload, length);
    // Steps over the code and the 16-byte name field to the version at offset 20.
    in.Skip(20);
    out.version = in.Get32();
    // The length alone tells the forms apart: anything beyond 24 bytes is taken to hold the long
    // name at offset 24, otherwise the short one at offset 4 counts.
    out.name = length > WZNET_LOGON_SHORT ? WzNetReadText(payload, length, WZNET_LOGON_SHORT, WZNET_LOGON_NAME_LONG) : WzNetReadText(payload, length, 4, 16);
    return nullptr;
}

void WzNetEncodeError(WzNetPayload &out, int errorCode)
{
    PayloadWriter w(out);
    w.Put32(WZNETCMD_ERROR);
    w.Put32((uint32_t)errorCode);
}

const char *WzNetDecodeError(int &errorCode, const unsigned char *payload, uint32_t length)
{
    // Code and error number, 4 bytes each. The number is not checked against the enumeration, and
    // WzNetErrorMessage copes with any.
    if (const char *reason = Shorter(length, 8)) {
        return reason;
    }
    KxPacketReader in(payload, length);
    in.Skip(4);
    errorCode = (int)in.Get32();
    return nullptr;
}

// The names lie at offsets 8 and 40, each cut to 31 characters so that its 32-byte field keeps a
// zero. The word 1 at offset 72 announces the fuel and smoke words at 74 and 76, which brings the
// size to 78.
void WzNetEncodeJoinRequest(WzNetPayload &out, const WzNetJoinRequest &request)
{
    PayloadWriter w(out);
    w.Put32(WZNETCMD_JOINREQUEST);
    w.Put16((unsigned int)request.iff);
    w.Put16(0);
    w.PutString(Cut(request.airplane.c_str(), 31).c_str(), 32);
    w.PutString(Cut(request.startPos.c_str(), 31).c_str(), 32);
    w.Put16(1);
    w.Put16((unsigned int)request.fuelPercent);
    w.Put16(request.smokeOil ? 1 : 0);
}

// A request shorter than its names is malformed; the fuel and smoke words are read only
// when the payload holds them and the word before says so.
const char *WzNetDecodeJoinRequest(WzNetJoinRequest &out, const unsigned char *payload, uint32_t length)
{
    if (const char *reason = Shorter(length, WZNET_JOINREQUEST_FIXED)) {
        return reason;
    }
    KxPacketReader in(payload, length);
    in.Skip(4);
    out.iff = in.GetSigned16();
    // Reading 31 of the field's 32 bytes holds the name to its limit even when the sender left out
    // the zero byte.
    out.airplane = WzNetReadText(payload, length, 8, 31);
    out.startPos = WzNetReadText(payload, length, 40, 31);
    // From offset 6 over the unused word and both names to the marker at offset 72.
    in.Skip(2 + 64);
    // The order of this and the next two statements is the wire order: Get16 here consumes the
    // marker, and the fuel and smoke reads depend on it. A payload of 72 to 77 bytes stops at the
    // length test and gives fuel 0 and no smoke oil.
    out.hasFuelAndSmoke = length >= WZNET_JOINREQUEST_SIZE && in.Get16() == 1;
    out.fuelPercent = out.hasFuelAndSmoke ? in.GetSigned16() : 0;
    out.smokeOil = out.hasFuelAndSmoke && in.Get16() == 1;
    return nullptr;
}

void WzNetEncodeUnjoin(WzNetPayload &out, uint32_t key, bool flag)
{
    PayloadWriter w(out);
    w.Put32(WZNETCMD_UNJOIN);
    w.Put32(key);
    // The flag takes one byte, and the three zero bytes behind it fill the payload up to its 12
    // bytes.
    w.Put8(flag ? 1 : 0);
    w.Put8(0);
    w.Put16(0);
}

const char *WzNetDecodeUnjoin(WzNetUnjoin &out, const unsigned char *payload, uint32_t length)
{
    if (const char *reason = Shorter(length, WZNET_UNJOIN_SIZE)) {
        return reason;
    }
    KxPacketReader in(payload, length);
    in.Skip(4);
    out.key = in.Get32();
    // Only bit 0 counts: 3 reads as set, 2 as not set.
    out.flag = (in.Get8() & 1) != 0;
    return nullptr;
}

void WzNetEncodeVersionNotify(WzNetPayload &out, uint32_t version)
{
    PayloadWriter w(out);
    w.Put32(WZNETCMD_VERSIONNOTIFY);
    w.Put32(version);
}

const char *WzNetDecodeVersionNotify(uint32_t &version, const unsigned char *payload, uint32_t length)
{
    if (const char *reason = Shorter(length, 8)) {
        return reason;
    }
    KxPacketReader in(payload, length);
    in.Skip(4);
    version = in.Get32();
    return nullptr;
}

// The fixed part is 16 bytes, including a zero word before the name. With the name cut to 239
// characters and its closing zero the payload ends at 256 bytes at most.
void WzNetEncodeListUser(WzNetPayload &out, const WzNetListUserEntry &entry)
{
    PayloadWriter w(out);
    w.Put32(WZNETCMD_LISTUSER);
    w.Put16(entry.flags);
    w.Put16((unsigned int)entry.iff);
    w.Put32(entry.key);
    w.Put32(0);
    w.PutString(Cut(entry.name.c_str(), WZNET_LISTUSER_NAME_LIMIT).c_str());
}

const char *WzNetDecodeListUser(WzNetListUserEntry &out, const unsigned char *payload, uint32_t length)
{
    if (const char *reason = Shorter(length, 16)) {
        return reason;
    }
    KxPacketReader in(payload, length);
    in.Skip(4);
    out.flags = in.Get16();
    // Only the low byte is kept, so the result lies in 0 to 255 whatever the sign of the word:
    // 0x0102 gives 2.
    out.iff = in.GetSigned16() & 0xff;
    out.key = in.Get32();
    out.name = WzNetReadText(payload, length, 16, WZNET_LISTUSER_NAME_LIMIT);
    return nullptr;
}

// To an old peer every "%" goes twice (it prints the text as a format); the doubled text is
// cut to the field, never past the packet.
void WzNetEncodeTextMessage(WzNetPayload &out, const char *text, bool doublePercent)
{
    // The first cut bounds the work of the doubling, the second, further down, bounds its result,
    // since a text full of "%" grows to twice its length.
    std::string sent = Cut(text, WZNET_TEXT_LIMIT);
    if (doublePercent) {
        std::string doubled;
        for (char c : sent) {
            doubled += c;
            if (c == '%') {
                doubled += '%';
            }
        }
        sent = doubled.substr(0, WZNET_TEXT_LIMIT);
    }
    // Rounds header, text and closing zero up to a multiple of 4. "hello" needs 12 + 5 + 1 = 18
    // bytes and gets 20, so its field is 8 wide; the longest text, 243 characters, comes to
    // exactly 256.
    const size_t padded = std::min<size_t>((WZNET_TEXT_OFFSET + sent.size() + 1 + 3) & ~(size_t)3, 256);
    PayloadWriter w(out);
    w.Put32(WZNETCMD_TEXTMESSAGE);
    w.Put32(0);
    w.Put32(0);
    w.PutString(sent.c_str(), padded - WZNET_TEXT_OFFSET);
}

const char *WzNetDecodeTextMessage(std::string &text, const unsigned char *payload, uint32_t length)
{
    if (const char *reason = Shorter(length, WZNET_TEXT_OFFSET)) {
        return reason;
    }
    // Cannot wrap, because Shorter has made sure of the 12 header bytes; a payload of just those
    // gives an empty text.
    const size_t width = length - WZNET_TEXT_OFFSET;
    const char *p = (const char *)payload + WZNET_TEXT_OFFSET;
    // The bounded copy comes first because the payload need not hold a zero byte, and c_str then
    // supplies one for Cut.
    text = Cut(std::string(p, strnlen(p, width)).c_str(), WZNET_TEXT_LIMIT);  // line ends kept: the receiver cuts lines at them
    return nullptr;
}

// Code, the word 1, environment, flags, three wind components and visibility add up to the 28
// bytes the decoder asks for.
void WzNetEncodeEnvironment(WzNetPayload &out, const WzNetEnvironment &env)
{
    PayloadWriter w(out);
    w.Put32(WZNETCMD_ENVIRONMENT);
    w.Put16(1);
    w.Put16((unsigned int)env.environment);
    w.Put32(env.flags);
    for (float v : env.wind) {
        w.PutFloat(v);
    }
    w.PutFloat(env.visibility);
}

const char *WzNetDecodeEnvironment(WzNetEnvironment &out, const unsigned char *payload, uint32_t length)
{
    if (const char *reason = Shorter(length, WZNET_ENVIRONMENT_SIZE)) {
        return reason;
    }
    KxPacketReader in(payload, length);
    // Covers the code and the constant word behind it, which is not examined.
    in.Skip(6);
    out.environment = in.GetSigned16();
    // The defined flag bits all lie in the low byte; higher bits from a peer are dropped.
    out.flags = in.Get32() & 0xff;
    for (float &v : out.wind) {
        v = in.GetFloat();
    }
    out.visibility = in.GetFloat();
    // The test follows the filling, so after this reason the output already holds the bad numbers
    // and must not be used.
    if (!AllFinite(out.wind, 3) || !std::isfinite(out.visibility)) {
        return "wind or visibility not finite";
    }
    return nullptr;
}

void WzNetEncodeConfigString(WzNetPayload &out, const char *line)
{
    PayloadWriter w(out);
    w.Put32(WZNETCMD_CONFIGSTRING);
    w.Put32(0);
    // The text starts at offset 8, so 247 characters and the zero end at 256 bytes.
    w.PutString(Cut(line, WZNET_CONFIG_LIMIT).c_str());
}

const char *WzNetDecodeConfigString(std::string &line, const unsigned char *payload, uint32_t length)
{
    if (const char *reason = Shorter(length, 8)) {
        return reason;
    }
    line = WzNetReadText(payload, length, 8, WZNET_CONFIG_LIMIT);
    return nullptr;
}

// The colour commands share one layout and differ in the code the caller passes. Each channel
// takes one byte, 7 bytes in all without padding.
void WzNetEncodeColor(WzNetPayload &out, uint32_t code, const WzNetColor &color)
{
    PayloadWriter w(out);
    w.Put32(code);
    w.Put8(color.r);
    w.Put8(color.g);
    w.Put8(color.b);
}

const char *WzNetDecodeColor(WzNetColor &out, const unsigned char *payload, uint32_t length)
{
    if (const char *reason = Shorter(length, 7)) {
        return reason;
    }
    KxPacketReader in(payload, length);
    in.Skip(4);
    out.r = in.Get8();
    out.g = in.Get8();
    out.b = in.Get8();
    return nullptr;
}

// The kind says what is being acknowledged and the key which object; the zero word between them
// puts the key at offset 8.
void WzNetEncodeReadBack(WzNetPayload &out, int kind, uint32_t key)
{
    PayloadWriter w(out);
    w.Put32(WZNETCMD_READBACK);
    w.Put16((unsigned int)kind);
    w.Put16(0);
    w.Put32(key);
}

const char *WzNetDecodeReadBack(WzNetReadBack &out, const unsigned char *payload, uint32_t length)
{
    if (const char *reason = Shorter(length, WZNET_READBACK_SIZE)) {
        return reason;
    }
    KxPacketReader in(payload, length);
    in.Skip(4);
    out.kind = in.GetSigned16();
    in.Skip(2);
    out.key = in.Get32();
    return nullptr;
}

// The name field and the ground word come before position and attitude: 4 + 32 + 4 + 12 + 12 = 64
// bytes. The decoder relies on this order.
void WzNetEncodeLoadField(WzNetPayload &out, const WzNetLoadField &field)
{
    PayloadWriter w(out);
    w.Put32(WZNETCMD_LOADFIELD);
    w.PutString(Cut(field.name.c_str(), 31).c_str(), 32);
    w.Put32(field.loadGround);
    for (float v : field.pos) {
        w.PutFloat(v);
    }
    for (float v : field.att) {
        w.PutFloat(v);
    }
}

const char *WzNetDecodeLoadField(WzNetLoadField &out, const unsigned char *payload, uint32_t length)
{
    if (const char *reason = Shorter(length, WZNET_LOADFIELD_SIZE)) {
        return reason;
    }
    KxPacketReader in(payload, length);
    // Passes the code and the 32-byte name, which the next line reads by its own offset.
    in.Skip(36);
    out.name = WzNetReadText(payload, length, 4, 31);
    out.loadGround = in.Get32();
    for (float &v : out.pos) {
        v = in.GetFloat();
    }
    for (float &v : out.att) {
        v = in.GetFloat();
    }
    if (!AllFinite(out.pos, 3) || !AllFinite(out.att, 3)) {
        return "position or attitude not finite";
    }
    return nullptr;
}

void WzNetEncodeSetting(WzNetPayload &out, uint32_t code, int32_t value)
{
    PayloadWriter w(out);
    w.Put32(code);
    // The sign survives the way over the unsigned word, since the decoder casts it back to
    // int32_t.
    w.Put32((uint32_t)value);
}

const char *WzNetDecodeSetting(int32_t &value, const unsigned char *payload, uint32_t length)
{
    if (const char *reason = Shorter(length, 8)) {
        return reason;
    }
    KxPacketReader in(payload, length);
    in.Skip(4);
    value = (int32_t)in.Get32();
    return nullptr;
}

// Serves both removal commands; the flag goes out as a whole 32-bit word, unlike the single byte
// of the unjoin.
void WzNetEncodeRemove(WzNetPayload &out, uint32_t code, uint32_t key, bool flag)
{
    PayloadWriter w(out);
    w.Put32(code);
    w.Put32(key);
    w.Put32(flag ? 1 : 0);
}

// Works in two passes, because the count stands before the names: the first measures how many fit,
// the second writes them. A caller with more names continues at first plus the returned count.
// With first at or past the end the list is empty and 0 is returned.
size_t WzNetEncodeAirplaneList(WzNetPayload &out, const std::vector<std::string> &names, size_t first, size_t most)
{
    size_t count = 0;
    // The header's 8 bytes. The names "A" and "BCD" add 2 and 4 with their zero bytes, 14 in all.
    size_t size = 8;
    // The count has to fit its single byte, hence 255 even when the caller allows more.
    for (size_t i = first; i < names.size() && count < std::min<size_t>(most, 255); ++i, ++count) {
        const size_t nameSize = std::min<size_t>(names[i].size(), 255) + 1;
        // Stops at the first name that does not fit rather than trying a shorter one later, so the
        // names written are a gapless run from first on.
        if (size + nameSize > sizeof(out.bytes)) {
            break;
        }
        size += nameSize;
    }
    PayloadWriter w(out);
    w.Put32(WZNETCMD_AIRPLANELIST);
    w.Put8(1);
    w.Put8((unsigned int)count);
    w.Put16(0);
    for (size_t i = first; i < first + count; ++i) {
        // The cut must match the 255 used in the measuring pass, or the names could outgrow the
        // measured size.
        w.PutString(Cut(names[i].c_str(), 255).c_str());
    }
    return count;
}

const char *WzNetDecodeAirplaneList(std::vector<std::string> &names, const unsigned char *payload, uint32_t length)
{
    if (const char *reason = Shorter(length, 8)) {
        return reason;
    }
    KxPacketReader in(payload, length);
    // Skips the code and the constant byte to reach the count at offset 5.
    in.Skip(5);
    const unsigned int count = in.Get8();
    in.Skip(2);
    // Replaces what the caller had; when a later name turns out cut off, the names before it
    // remain in the list beside the reason.
    names.clear();
    for (unsigned int i = 0; i < count; ++i) {
        const size_t at = in.GetOffset();
        // After the last byte the offset equals length, so the comparison keeps memchr from
        // starting outside the payload and length - at from wrapping.
        const void *zero = at < length ? memchr(payload + at, 0, length - at) : nullptr;
        if (zero == nullptr) {
            return "more names than the payload holds";
        }
        // The name's length without its zero byte; two zeros in a row therefore give an empty
        // name, which still counts.
        const size_t size = (size_t)((const unsigned char *)zero - (payload + at));
        names.push_back(WzNetPrintable(std::string((const char *)payload + at, size)));
        // The extra byte is the zero, so the reader stands at the next name.
        in.Skip(size + 1);
    }
    return nullptr;
}

// Per-object commands ------------------------------------------------------------------------

void WzNetEncodeSmokeColor(WzNetPayload &out, const WzNetSmokeColor &color)
{
    PayloadWriter w(out);
    w.Put32(WZNETCMD_SMOKECOLOR);
    w.Put32(color.key);
    // Generator and channels take a byte each, filling the second half of the 8 bytes behind the
    // code.
    w.Put8(color.generator);
    w.Put8(color.r);
    w.Put8(color.g);
    w.Put8(color.b);
}

const char *WzNetDecodeSmokeColor(WzNetSmokeColor &out, const unsigned char *payload, uint32_t length)
{
    if (const char *reason = Shorter(length, WZNET_SMOKECOLOR_SIZE)) {
        return reason;
    }
    KxPacketReader in(payload, length);
    in.Skip(4);
    out.key = in.Get32();
    out.generator = in.Get8();
    out.r = in.Get8();
    out.g = in.Get8();
    out.b = in.Get8();
    return nullptr;
}

// One layout for the command lines of airplanes and ground objects, told apart by the code. The
// text begins at offset 8 and has no fixed width.
void WzNetEncodeObjectLine(WzNetPayload &out, uint32_t code, uint32_t key, const char *line)
{
    PayloadWriter w(out);
    w.Put32(code);
    w.Put32(key);
    w.PutString(Cut(line, WZNET_OBJECTLINE_LIMIT).c_str());
}

const char *WzNetDecodeObjectLine(WzNetObjectLine &out, const unsigned char *payload, uint32_t length)
{
    if (const char *reason = Shorter(length, WZNET_OBJECTLINE_FIXED)) {
        return reason;
    }
    KxPacketReader in(payload, length);
    in.Skip(4);
    out.key = in.Get32();
    // Accepts up to 255 characters, more than the 247 that the encoder above sends.
    out.line = WzNetReadText(payload, length, 8, 255);
    return nullptr;
}

void WzNetEncodeObjectKey(WzNetPayload &out, uint32_t code, uint32_t key)
{
    PayloadWriter w(out);
    w.Put32(code);
    w.Put32(key);
}

// Needs just the first 8 bytes and ignores the rest, so it also reads the key of a longer payload
// that begins with code and key.
const char *WzNetDecodeObjectKey(uint32_t &key, const unsigned char *payload, uint32_t length)
{
    if (const char *reason = Shorter(length, WZNET_OBJECTKEY_SIZE)) {
        return reason;
    }
    KxPacketReader in(payload, length);
    in.Skip(4);
    key = in.Get32();
    return nullptr;
}

size_t WzNetEncodeQueryAirState(WzNetPayload &out, const std::vector<uint32_t> &keys)
{
    // (240 - 8) / 4 = 58 keys at most, which fill the 240 bytes exactly. Further keys are left
    // out, and the returned number tells the caller where to go on.
    const size_t n = std::min(keys.size(), (size_t)(WZNET_QUERYAIRSTATE_LIMIT - 8) / 4);
    PayloadWriter w(out);
    w.Put32(WZNETCMD_QUERYAIRSTATE);
    w.Put32((uint32_t)n);
    for (size_t i = 0; i < n; ++i) {
        w.Put32(keys[i]);
    }
    return n;
}

const char *WzNetDecodeQueryAirState(std::vector<uint32_t> &keys, const unsigned char *payload, uint32_t length)
{
    if (const char *reason = Shorter(length, 8)) {
        return reason;
    }
    KxPacketReader in(payload, length);
    in.Skip(4);
    const uint32_t n = in.Get32();
    // Dividing the room instead of multiplying the count avoids overflow: a count of 0x40000000
    // times 4 would wrap to 0 and pass. A payload of 20 bytes has room for 3 keys.
    if (n > (length - 8) / 4) {
        return "a key count beyond the payload";
    }
    // Cleared only after the count is accepted, so a rejected payload leaves the caller's keys as
    // they were.
    keys.clear();
    for (uint32_t i = 0; i < n; ++i) {
        keys.push_back(in.Get32());
    }
    return nullptr;
}

// Carries no key, only the two offsets; the assignment below puts the airplane's key in front of
// them.
void WzNetEncodeSideWindowRequest(WzNetPayload &out, float heading, float pitch)
{
    PayloadWriter w(out);
    w.Put32(WZNETCMD_REQUESTTOBESIDEWINDOW);
    w.PutFloat(heading);
    w.PutFloat(pitch);
}

void WzNetEncodeAssignSideWindow(WzNetPayload &out, const WzNetSideWindow &view)
{
    PayloadWriter w(out);
    w.Put32(WZNETCMD_ASSIGNSIDEWINDOW);
    w.Put32(view.key);
    w.PutFloat(view.heading);
    w.PutFloat(view.pitch);
}

namespace {

const char *DecodeViewOffsets(WzNetSideWindow &out, KxPacketReader &in)
{
    // The elements of a braced list are evaluated from left to right, so the heading is read
    // before the pitch; as arguments of a function call the two reads would have no fixed order.
    const float v[2] = {in.GetFloat(), in.GetFloat()};
    if (!AllFinite(v, 2)) {
        return "a view offset that is not a finite number";
    }
    out.heading = v[0];
    out.pitch = v[1];
    return nullptr;
}

}  // namespace

const char *WzNetDecodeSideWindowRequest(WzNetSideWindow &out, const unsigned char *payload, uint32_t length)
{
    if (const char *reason = Shorter(length, WZNET_SIDEWINDOWREQUEST_SIZE)) {
        return reason;
    }
    KxPacketReader in(payload, length);
    in.Skip(4);
    // Resets the key, since the request has none and the caller may pass a used structure.
    out.key = 0;
    return DecodeViewOffsets(out, in);
}

const char *WzNetDecodeAssignSideWindow(WzNetSideWindow &out, const unsigned char *payload, uint32_t length)
{
    if (const char *reason = Shorter(length, WZNET_ASSIGNSIDEWINDOW_SIZE)) {
        return reason;
    }
    KxPacketReader in(payload, length);
    in.Skip(4);
    out.key = in.Get32();
    return DecodeViewOffsets(out, in);
}

namespace {

// A server may send any 16-bit class or category: the ones outside the enumerations are taken
// as a payload too short to hold them is, so that the client still finds a stand-in type.
WZAIRCRAFTCLASS AircraftClassOf(int word)
{
    return word == WZAIRCRAFTCLASS_HELICOPTER ? WZAIRCRAFTCLASS_HELICOPTER : WZAIRCRAFTCLASS_AIRPLANE;
}

WZAIRPLANECATEGORY AirplaneCategoryOf(int word)
{
    // The range test relies on NONE being the lowest and WW2DIVEBOMBER the highest enumerator; a
    // category added beyond them is read as NONE until these bounds change.
    return word >= WZAIRPLANECATEGORY_NONE && word <= WZAIRPLANECATEGORY_WW2DIVEBOMBER ? (WZAIRPLANECATEGORY)word : WZAIRPLANECATEGORY_NONE;
}

}  // namespace

// Reads a payload that comes in three lengths: 120 bytes hold the common part, 128 add the class
// and category words, 176 add the name at offset 128. Kind, key, IFF and numbers are checked after
// the common part has been read; position, attitude, radius, class, category and name are set only
// once all checks have passed.
const char *WzNetDecodeAddObject(WzNetAddObject &out, const unsigned char *payload, uint32_t length)
{
    if (const char *reason = Shorter(length, WZNET_ADDOBJECT_GROUND)) {
        return reason;
    }
    KxPacketReader in(payload, length);
    in.Skip(4);
    out.kind = (int)in.Get16();
    out.netType = in.GetSigned16();
    out.key = in.Get32();
    // Read unsigned on purpose: the word 0xFFFF becomes 65535 and fails the test against 3,
    // whereas a signed read would give -1 and pass it.
    out.iff = (int)in.Get16();
    in.Skip(2);
    // Gathers position (0 to 2), attitude (3 to 5) and radius (6), so that one check covers them
    // before any reaches the output.
    float numbers[7];
    for (int i = 0; i < 6; ++i) {
        numbers[i] = in.GetFloat();
    }
    out.type = WzNetReadText(payload, length, 40, 32);
    out.substitute = WzNetReadText(payload, length, 72, 32);
    // Steps over the two 32-byte texts at offsets 40 and 72 to the object id at 104.
    in.Skip(64);
    out.objectId = in.Get32();
    out.objectFlags = in.Get32();
    out.flags = in.Get32();
    numbers[6] = in.GetFloat();
    if (out.kind != 0 && out.kind != 1) {
        return "an object kind other than 0 and 1";
    }
    // The upper limit also keeps the key positive when it is handled as a signed 32-bit number,
    // where negative means no object.
    if (out.key < 1 || out.key > WZNET_ADDOBJECT_KEY_LIMIT) {
        return "a key outside 1 to 0x7FFFFFFE";
    }
    if (out.iff > 3) {
        return "an IFF outside 0 to 3";
    }
    if (!AllFinite(numbers, 7)) {
        return "a position, angle or radius that is not a finite number";
    }
    std::copy(numbers, numbers + 3, out.pos);
    std::copy(numbers + 3, numbers + 6, out.att);
    out.radius = numbers[6];
    // Set before the length test so that a short payload does not leave values of an earlier use
    // in the structure.
    out.airClass = WZAIRCRAFTCLASS_AIRPLANE;
    out.category = WZAIRPLANECATEGORY_NONE;
    if (length >= WZNET_ADDOBJECT_AIRPLANE) {
        out.airClass = AircraftClassOf(in.GetSigned16());
        out.category = AirplaneCategoryOf(in.GetSigned16());
    }
    out.name = length >= WZNET_ADDOBJECT_NAMED ? WzNetReadText(payload, length, 128, 48) : std::string();
    return nullptr;
}

// The kind follows from which lookup of sim knows the object's search key, airplanes being asked
// first. The defaults set at the start stand for a null object and for one that neither lookup
// finds.
void WzNetFindObject(const WzSimulationLookup &sim, const WzExistence *obj, int32_t &key, uint32_t &isAirplane)
{
    key = -1;
    isAirplane = 0;
    if (obj == nullptr) {
        return;
    }
    const unsigned int searchKey = obj->SearchKey();
    if (sim.FindAirplane(searchKey) != nullptr) {
        key = (int32_t)searchKey;
        isAirplane = 1;
    } else if (sim.FindGround(searchKey) != nullptr) {
        key = (int32_t)searchKey;
    }
}

void WzNetEncodeLockOn(WzNetPayload &out, const WzNetLockOn &lock)
{
    PayloadWriter w(out);
    w.Put32(WZNETCMD_LOCKON);
    // A key of -1 travels as 0xFFFFFFFF and becomes -1 again in the decoder's cast.
    w.Put32((uint32_t)lock.lockerKey);
    w.Put32(lock.lockerIsAirplane);
    w.Put32((uint32_t)lock.targetKey);
    w.Put32(lock.targetIsAirplane);
}

const char *WzNetDecodeLaunch(WzWeaponRecord &record, unsigned int &ownerKey, KXBOOL &ownerIsAirplane, const unsigned char *payload, uint32_t length,
                              const WzSimulationLookup &sim)
{
    // The record's decoder also gives the target's key and kind; they end here, as this function
    // passes on only those of the firing object.
    unsigned int targetKey = 0;
    KXBOOL targetIsAirplane = KXFALSE;
    if (WzDecodeWeaponRecord(record, ownerKey, ownerIsAirplane, targetKey, targetIsAirplane, payload, length, sim) != KXTRUE) {
        return "shorter than its kind, no launchable kind, or a number that is not finite";
    }
    return nullptr;
}

// Takes over keys and kind words unchecked; whether the objects exist is for the receiver to look
// up.
const char *WzNetDecodeLockOn(WzNetLockOn &out, const unsigned char *payload, uint32_t length)
{
    if (const char *reason = Shorter(length, WZNET_LOCKON_SIZE)) {
        return reason;
    }
    KxPacketReader in(payload, length);
    in.Skip(4);
    out.lockerKey = (int32_t)in.Get32();
    out.lockerIsAirplane = in.Get32();
    out.targetKey = (int32_t)in.Get32();
    out.targetIsAirplane = in.Get32();
    return nullptr;
}

void WzNetEncodeGetDamage(WzNetPayload &out, const WzNetGetDamage &damage)
{
    PayloadWriter w(out);
    w.Put32(WZNETCMD_GETDAMAGE);
    w.Put32(damage.victimIsAirplane);
    w.Put32((uint32_t)damage.victimKey);
    w.Put32(damage.firerIsAirplane);
    w.Put32((uint32_t)damage.firerKey);
    // Damage and cause travel as 16-bit words and are read back signed, so only values from -32768
    // to 32767 arrive unchanged.
    w.Put16((unsigned int)damage.damage);
    w.Put16((unsigned int)damage.diedOf);
    if (damage.withWeapon) {
        w.Put16((unsigned int)damage.weapon);
    }
}

// A peer may send any 16-bit code; one outside the enumeration is no value of it.
WZDIEDOF WzNetGetDamage::Cause(void) const
{
    // The comparison needs LANDINGGEAR and BOMB to be the ends of the valid causes. diedOf itself
    // keeps the received number.
    return diedOf >= WZDIEDOF_LANDINGGEAR && diedOf <= WZDIEDOF_BOMB ? (WZDIEDOF)diedOf : WZDIEDOF_NULL;
}

const char *WzNetDecodeGetDamage(WzNetGetDamage &out, const unsigned char *payload, uint32_t length)
{
    if (const char *reason = Shorter(length, WZNET_GETDAMAGE_SERVER)) {
        return reason;
    }
    KxPacketReader in(payload, length);
    in.Skip(4);
    out.victimIsAirplane = in.Get32();
    out.victimKey = (int32_t)in.Get32();
    out.firerIsAirplane = in.Get32();
    out.firerKey = (int32_t)in.Get32();
    out.damage = in.GetSigned16();
    out.diedOf = in.GetSigned16();
    // The length decides the form: 24 or 25 bytes are the server's, and only from 26 on is there a
    // weapon word to read.
    out.withWeapon = length >= WZNET_GETDAMAGE_CLIENT;
    out.weapon = out.withWeapon ? in.GetSigned16() : 127;
    return nullptr;
}

namespace {

// Encoder and decoder must agree on this test, as it decides whether a pair's second word is a
// packed colour or a plain number.
bool IsColorCode(int code)
{
    return code == 8 || (32 <= code && code <= 39);
}

}  // namespace

// Writes into the caller's own buffer instead of a WzNetPayload, so the length is the return
// value. The pairs go out in order, each as two 16-bit words behind the 10-byte header.
int WzEncodeWeaponConfig(unsigned char *buffer, int key, long n, const int *config)
{
    // Brings n to an even number from 0 to 120: 7 becomes 6, 200 becomes 120, -3 becomes 0. At 0
    // the loop does not run and config is never read.
    n = n >= WZNET_WEAPONCONFIG_MOST ? (long)WZNET_WEAPONCONFIG_MOST : (n > 0 ? n & ~1L : 0);
    KxPacketWriter w(buffer, WZNET_WEAPONCONFIG_LIMIT);
    w.Put32(WZNETCMD_WEAPONCONFIG);
    w.Put32((uint32_t)key);
    w.Put16((unsigned int)n);
    for (long i = 0; i + 1 < n; i += 2) {
        const int code = config[i], value = config[i + 1];
        w.Put16((unsigned int)code);
        if (IsColorCode(code)) {
            // Keeps the upper five bits of each channel. 0xFF8040 gives 31, 16 and 8, packed into
            // the word 0x7E08.
            const unsigned int r = ((unsigned int)value >> 19) & 31, g = ((unsigned int)value >> 11) & 31, b = ((unsigned int)value >> 3) & 31;
            w.Put16(r << 10 | g << 5 | b);
        } else {
            w.Put16((unsigned int)value);
        }
    }
    return (int)w.GetLength();
}

const char *WzDecodeWeaponConfig(int &key, KxArray<int, 64> &config, const unsigned char *payload, uint32_t length)
{
    if (const char *reason = Shorter(length, WZNET_WEAPONCONFIG_FIXED)) {
        return reason;
    }
    KxPacketReader in(payload, length);
    in.Skip(4);
    key = (int)in.Get32();
    // Emptied before the count is examined, so a rejected payload and one without pairs both leave
    // an empty configuration.
    config.CleanUp();
    // Clears the odd bit first and then reads the word as signed: 5 becomes 4, 1 becomes 0 and
    // 0xFFFE becomes -2, which counts as no pairs.
    const int n = (int16_t)(in.Get16() & ~1u);
    if (n <= 0) {
        return nullptr;
    }
    if (n > WZNET_WEAPONCONFIG_MOST) {
        return "more than 120 integers in a weapon configuration";
    }
    // Each integer takes 2 bytes, so 4 of them need a payload of at least 18. The subtraction
    // cannot wrap after the length test at the top.
    if ((uint32_t)n * 2 > length - WZNET_WEAPONCONFIG_FIXED) {
        return "a pair count beyond the payload";
    }
    std::vector<int> pairs;
    for (int i = 0; i < n; i += 2) {
        const int code = in.GetSigned16();
        int value = in.GetSigned16();
        if (IsColorCode(code)) {
            // Repeats the upper bits of a channel in its lower ones, so 31 becomes 255 and 0 stays
            // 0. The word 0x7E08 comes back as 0xFF8442: close to the 0xFF8040 that was sent, but
            // not equal.
            auto widen = [](int c) { return (c << 3) | (c >> 2); };
            value = widen((value >> 10) & 31) << 16 | widen((value >> 5) & 31) << 8 | widen(value & 31);
        }
        pairs.push_back(code);
        pairs.push_back(value);
    }
    // The pairs are collected first and handed over in a single call, so there is one result to
    // test for lack of memory.
    return config.Set((long)pairs.size(), pairs.data()) == KXOK ? nullptr : "more pairs than memory holds";
}
