/*
 * Checks the byte layout of the network commands by encoding a payload, comparing its hex text
 * with bytes written out by hand, and decoding the same bytes back into a fresh or reused record.
 * A decoder answers null for success and a reason text for a payload it refuses, so
 * ASSERT_EQ(nullptr, ...) means accepted and EXPECT_NE(nullptr, ...) means refused. The expected
 * strings show numbers low byte first, so 65537 reads 01000100. Most tests encode into one
 * WzNetPayload again and again, so each check depends on the encode just before it and on the
 * encoder setting the length anew.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "base/kxpacketwriter.h"
#include "net/wznetpayload.h"
#include "net/wznetworkscorelog.h"

namespace {

// The payload as lower-case hex, two digits a byte.
std::string PayloadHex(const WzNetPayload &p)
{
    static const char digit[] = "0123456789abcdef";
    std::string hex;
    // Only the first p.length bytes are shown, so bytes left over from a longer, earlier encode do
    // not disturb a comparison, while a wrong length does.
    for (uint32_t i = 0; i < p.length; ++i) {
        hex += digit[p.bytes[i] >> 4];
        hex += digit[p.bytes[i] & 15];
    }
    return hex;
}

// The count is in bytes, not digits: Zeros(11) gives 22 characters, the padding behind a
// five-letter name in a 16-byte field.
std::string Zeros(size_t bytes)
{
    return std::string(bytes * 2, '0');
}

// The bytes of a text as hex.
std::string TextHex(const std::string &text)
{
    WzNetPayload p;
    // Nothing here limits the copy, so the text must fit in the payload's byte array.
    memcpy(p.bytes, text.data(), text.size());
    p.length = (uint32_t)text.size();
    return PayloadHex(p);
}

// The reverse of PayloadHex, for payloads that no encoder would write. It counts up from the
// length of a new payload, which must therefore be 0. An odd last digit is dropped.
WzNetPayload PayloadOf(const std::string &hex)
{
    WzNetPayload p;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        p.bytes[p.length++] = (unsigned char)std::stoi(hex.substr(i, 2), nullptr, 16);
    }
    return p;
}

// Golden encodings, each written from the command's field table.
TEST(NetPayload, EncodesEveryAdmissionCommandAtItsSize)
{
    WzNetPayload p;
    WzNetEncodeLogOn(p, "PILOT", 20180930);
    // Four bytes of code, a 16-byte name field and a four-byte version make 24. The version
    // 20180930 is 0x0133EFC2, hence c2ef3301 at the end.
    ASSERT_EQ(24u, p.length);
    EXPECT_EQ("01000000" + TextHex("PILOT") + Zeros(11) + "c2ef3301", PayloadHex(p));

    // Sixteen characters leave no room for the zero byte in the short field, so the long form is
    // due: the first 15 characters and a zero, the version, then the whole name in a field of 200
    // bytes and four zero bytes. That is 24 + 200 + 4 = 228.
    const std::string sixteen = "ABCDEFGHIJKLMNOP";
    WzNetEncodeLogOn(p, sixteen.c_str(), 20180930);
    ASSERT_EQ(228u, p.length);
    EXPECT_EQ("01000000" + TextHex(sixteen.substr(0, 15)) + "00" + "c2ef3301" + TextHex(sixteen) + Zeros(200 - 16) + Zeros(4), PayloadHex(p));

    // Fifteen characters and their zero byte just fill the 16-byte field, so this is the longest
    // name that still travels in the 24-byte form.
    const std::string fifteen = sixteen.substr(0, 15);
    WzNetEncodeLogOn(p, fifteen.c_str(), 20180930);
    EXPECT_EQ(24u, p.length);

    WzNetEncodeError(p, 4);
    EXPECT_EQ("0300000004000000", PayloadHex(p));

    WzNetJoinRequest join;
    join.iff = 2;
    join.airplane = "F-16C";
    join.startPos = "RW10";
    join.fuelPercent = 50;
    join.smokeOil = true;
    WzNetEncodeJoinRequest(p, join);
    // The sum is 4 for the code, 2 + 2 for the two words, 32 + 32 for the texts and three words of
    // 2 at the end. The last two words are the fuel, 50 = 0x32, and the smoke oil flag.
    EXPECT_EQ(78u, p.length);
    EXPECT_EQ("08000000"
              "0200"
              "0000" +
                  TextHex("F-16C") + Zeros(27) + TextHex("RW10") + Zeros(28) +
                  "0100"
                  "3200"
                  "0100",
              PayloadHex(p));

    WzNetEncodeUnjoin(p, 65537, false);
    EXPECT_EQ("0c000000"
              "01000100"
              "00000000",
              PayloadHex(p));

    WzNetEncodeVersionNotify(p, 20180930);
    EXPECT_EQ("1d000000c2ef3301", PayloadHex(p));

    WzNetListUserEntry entry;
    entry.flags = 1;
    entry.iff = 2;
    entry.key = 65537;
    entry.name = "ACE";
    WzNetEncodeListUser(p, entry);
    EXPECT_EQ(20u, p.length);  // 17 bytes and the name's three
    EXPECT_EQ("25000000"
              "0100"
              "0200"
              "01000100"
              "00000000" +
                  TextHex("ACE") + "00",
              PayloadHex(p));

    WzNetEnvironment env;
    env.environment = 1;
    // The three flags are separate bits that together give 0x31. The floats behind them are IEEE
    // singles, low byte first: -2.0 is 0xC0000000 and 20000.0 is 0x469C4000.
    env.flags = WZNETENV_FOG | WZNETENV_MIDAIR_SENT | WZNETENV_MIDAIR_ON;
    env.wind[0] = 1.0f;
    env.wind[2] = -2.0f;
    env.visibility = 20000.0f;
    WzNetEncodeEnvironment(p, env);
    EXPECT_EQ("21000000"
              "0100"
              "0100"
              "31000000"
              "0000803f"
              "00000000"
              "000000c0"
              "00409c46",
              PayloadHex(p));

    // Eight fixed bytes, the 14 characters and the closing zero byte. Unlike a text message, this
    // command is not padded to a multiple of four.
    WzNetEncodeConfigString(p, "NOEXAIRVW TRUE");
    EXPECT_EQ(8u + 14u + 1u, p.length);
    EXPECT_EQ("2b000000"
              "00000000" +
                  TextHex("NOEXAIRVW TRUE") + "00",
              PayloadHex(p));

    // Blue is left unset and must come out as 00, so the test also relies on a new colour being
    // black. The three components are single bytes without padding, which makes the payload 7
    // bytes long.
    WzNetColor sky;
    sky.r = 255;
    sky.g = 128;
    WzNetEncodeColor(p, WZNETCMD_SKYCOLOR, sky);
    EXPECT_EQ("31000000ff8000", PayloadHex(p));

    for (uint32_t code : {WZNETCMD_JOINAPPROVAL, WZNETCMD_REJECTJOIN, WZNETCMD_KILLSERVER, WZNETCMD_TESTPACKET, WZNETCMD_RESENDJOINAPPROVAL, WZNETCMD_LISTUSER,
                          WZNETCMD_FORCEJOIN, WZNETCMD_LOGON, WZNETCMD_ENVIRONMENT}) {
        // The payload still holds the command before, so a match also shows that the encoder
        // brings the length back to 4.
        WzNetEncodeCode(p, code);
        WzNetPayload expected;
        KxPacketWriter(expected.bytes, 4).Put32(code);
        expected.length = 4;
        EXPECT_EQ(PayloadHex(expected), PayloadHex(p)) << code;
    }
}

TEST(NetPayload, TextMessagesArePaddedAndCut)
{
    // The length is 12 fixed bytes, the text and its zero byte, rounded up to a multiple of four:
    // 3 characters give 16, but 4 give 17 and so 20. The largest payload is 256, which leaves 256
    // - 12 - 1 = 243 characters; 300 are cut to that.
    const struct {
        size_t characters;
        uint32_t length;
    } cases[] = {{0, 16}, {3, 16}, {4, 20}, {243, 256}, {300, 256}};
    for (const auto &c : cases) {
        const std::string text(c.characters, 'x');
        WzNetPayload p;
        WzNetEncodeTextMessage(p, text.c_str(), false);
        EXPECT_EQ(c.length, p.length) << c.characters;
        std::string got;
        ASSERT_EQ(nullptr, WzNetDecodeTextMessage(got, p.bytes, p.length));
        EXPECT_EQ(text.substr(0, 243), got) << c.characters;
    }
    WzNetPayload p;
    WzNetEncodeTextMessage(p, "hi", false);
    EXPECT_EQ("20000000" + Zeros(8) + TextHex("hi") +
                  "00"
                  "00",
              PayloadHex(p));

    std::string got;
    // With the last argument true each percent sign is doubled on the way out, and the decoder
    // does not undo it: the reader gets the doubled text.
    WzNetEncodeTextMessage(p, "5% more", true);
    ASSERT_EQ(nullptr, WzNetDecodeTextMessage(got, p.bytes, p.length));
    EXPECT_EQ("5%% more", got);
    // Doubling makes 486 characters out of 243. The length must still stop at 256, so the limit
    // has to hold for the doubled text and not just for the one passed in.
    const std::string percents(243, '%');
    WzNetEncodeTextMessage(p, percents.c_str(), true);
    EXPECT_EQ(256u, p.length);
}

// Every decoder reads back what its encoder wrote, and refuses the payload one byte short.
TEST(NetPayload, DecodersReadTheGoldenPayloadsAndRefuseShortOnes)
{
    WzNetPayload p;
    WzNetEncodeLogOn(p, "PILOT", 20080220);
    WzNetLogOn logOn;
    ASSERT_EQ(nullptr, WzNetDecodeLogOn(logOn, p.bytes, p.length));
    EXPECT_EQ("PILOT", logOn.name);
    EXPECT_EQ(20080220u, logOn.version);
    EXPECT_NE(nullptr, WzNetDecodeLogOn(logOn, p.bytes, p.length - 1));

    // A name of 250 characters is cut to the 200 of the long field. It fills the field without a
    // zero byte, so the decoder must stop at the field's end.
    const std::string longName(250, 'n');
    WzNetEncodeLogOn(p, longName.c_str(), 20180930);
    ASSERT_EQ(nullptr, WzNetDecodeLogOn(logOn, p.bytes, p.length));
    EXPECT_EQ(std::string(200, 'n'), logOn.name);
    // Of the 30 bytes, 24 are the short form, which leaves 6 bytes of the long name. The decoder
    // takes those rather than the 15 characters in the short field.
    ASSERT_EQ(nullptr, WzNetDecodeLogOn(logOn, p.bytes, 30));  // a long form cut short: the name up to the payload's end
    EXPECT_EQ(std::string(6, 'n'), logOn.name);

    WzNetJoinRequest join;
    join.iff = 3;
    // Texts in a 32-byte field keep at most 31 characters, since the last byte is the closing
    // zero.
    join.airplane = std::string(40, 'A');
    join.startPos = "CARRIER_CAT1";
    join.fuelPercent = 75;
    WzNetEncodeJoinRequest(p, join);
    WzNetJoinRequest read;
    ASSERT_EQ(nullptr, WzNetDecodeJoinRequest(read, p.bytes, p.length));
    EXPECT_EQ(3, read.iff);
    EXPECT_EQ(std::string(31, 'A'), read.airplane);
    EXPECT_EQ("CARRIER_CAT1", read.startPos);
    EXPECT_TRUE(read.hasFuelAndSmoke);
    EXPECT_EQ(75, read.fuelPercent);
    EXPECT_FALSE(read.smokeOil);
    // The 72 bytes are the 78 less the three words at the end. The record was true from the decode
    // before, so the decoder must clear hasFuelAndSmoke itself and not just leave it alone.
    ASSERT_EQ(nullptr, WzNetDecodeJoinRequest(read, p.bytes, 72));  // the old form without fuel and smoke
    EXPECT_FALSE(read.hasFuelAndSmoke);
    EXPECT_NE(nullptr, WzNetDecodeJoinRequest(read, p.bytes, 71));

    WzNetEncodeUnjoin(p, 70000, true);
    WzNetUnjoin unjoin;
    ASSERT_EQ(nullptr, WzNetDecodeUnjoin(unjoin, p.bytes, p.length));
    EXPECT_EQ(70000u, unjoin.key);
    EXPECT_TRUE(unjoin.flag);
    EXPECT_NE(nullptr, WzNetDecodeUnjoin(unjoin, p.bytes, p.length - 1));

    int error = 0;
    WzNetEncodeError(p, 2);
    ASSERT_EQ(nullptr, WzNetDecodeError(error, p.bytes, p.length));
    EXPECT_EQ(2, error);
    EXPECT_NE(nullptr, WzNetDecodeError(error, p.bytes, p.length - 1));

    uint32_t version = 0;
    WzNetEncodeVersionNotify(p, 20180930);
    ASSERT_EQ(nullptr, WzNetDecodeVersionNotify(version, p.bytes, p.length));
    EXPECT_EQ(20180930u, version);
    EXPECT_NE(nullptr, WzNetDecodeVersionNotify(version, p.bytes, p.length - 1));

    WzNetListUserEntry entry;
    entry.flags = 3;
    // The field is 16 bits wide on the wire, but 0x0102 is read back as 2: the high byte is
    // dropped by the decoder.
    entry.iff = 0x0102;  // receivers use the low byte
    entry.key = 65540;
    entry.name = "SERVER";
    WzNetEncodeListUser(p, entry);
    WzNetListUserEntry listed;
    ASSERT_EQ(nullptr, WzNetDecodeListUser(listed, p.bytes, p.length));
    EXPECT_EQ(3u, listed.flags);
    EXPECT_EQ(2, listed.iff);
    EXPECT_EQ(65540u, listed.key);
    EXPECT_EQ("SERVER", listed.name);
    // The length 15 cuts into the 16 fixed bytes in front of the name. The same holds for the 7
    // given to the configuration string below, whose text begins at byte 8.
    EXPECT_NE(nullptr, WzNetDecodeListUser(listed, p.bytes, 15));

    WzNetEnvironment env;
    env.environment = 1;
    env.flags = 0xff;
    env.wind[1] = 0.5f;
    env.visibility = 1000.0f;
    WzNetEncodeEnvironment(p, env);
    WzNetEnvironment got;
    ASSERT_EQ(nullptr, WzNetDecodeEnvironment(got, p.bytes, p.length));
    EXPECT_EQ(1, got.environment);
    EXPECT_EQ(0xffu, got.flags);
    EXPECT_EQ(0.5f, got.wind[1]);
    EXPECT_EQ(1000.0f, got.visibility);
    EXPECT_NE(nullptr, WzNetDecodeEnvironment(got, p.bytes, p.length - 1));
    // The encoder writes a NaN as it comes and the length is right, so it is the decoder that must
    // look at the value and refuse it.
    env.visibility = std::numeric_limits<float>::quiet_NaN();
    WzNetEncodeEnvironment(p, env);
    EXPECT_NE(nullptr, WzNetDecodeEnvironment(got, p.bytes, p.length));

    std::string line;
    WzNetEncodeConfigString(p, "RADARALTI 304.80m");
    ASSERT_EQ(nullptr, WzNetDecodeConfigString(line, p.bytes, p.length));
    EXPECT_EQ("RADARALTI 304.80m", line);
    EXPECT_NE(nullptr, WzNetDecodeConfigString(line, p.bytes, 7));

    WzNetColor color;
    WzNetEncodeColor(p, WZNETCMD_FOGCOLOR, WzNetColor{1, 2, 3});
    ASSERT_EQ(nullptr, WzNetDecodeColor(color, p.bytes, p.length));
    EXPECT_EQ(1u, color.r);
    EXPECT_EQ(3u, color.b);
    EXPECT_NE(nullptr, WzNetDecodeColor(color, p.bytes, p.length - 1));

    WzNetReadBack readBack;
    // The key 65541 is 0x00010005, hence 05000100. It stands behind two 16-bit words, the first of
    // them the code of what is being acknowledged.
    WzNetEncodeReadBack(p, WZNETREADBACK_ADDAIRPLANE, 65541);
    EXPECT_EQ("06000000"
              "0000"
              "0000"
              "05000100",
              PayloadHex(p));
    ASSERT_EQ(nullptr, WzNetDecodeReadBack(readBack, p.bytes, p.length));
    EXPECT_EQ(65541u, readBack.key);
    EXPECT_NE(nullptr, WzNetDecodeReadBack(readBack, p.bytes, p.length - 1));

    WzNetLoadField field;
    field.name = "AOMORI";
    // One component of each vector is set, the first of the position and the last of the attitude,
    // so that swapped vectors or a wrong order of components would show in the bytes.
    field.pos[0] = 1.0f;
    field.att[2] = 0.5f;
    WzNetEncodeLoadField(p, field);
    EXPECT_EQ("04000000" + TextHex("AOMORI") + Zeros(26) +
                  "00000000"
                  "0000803f" +
                  Zeros(8) + Zeros(8) + "0000003f",
              PayloadHex(p));
    WzNetLoadField echoed;
    ASSERT_EQ(nullptr, WzNetDecodeLoadField(echoed, p.bytes, p.length));
    EXPECT_EQ("AOMORI", echoed.name);
    EXPECT_EQ(0.5f, echoed.att[2]);
    EXPECT_NE(nullptr, WzNetDecodeLoadField(echoed, p.bytes, p.length - 1));

    std::vector<std::string> names = {"F-16C", "KFIR"};
    // The result is the number of names packed into this payload, which is also the count in the
    // sixth byte. The names follow one another, each with its own zero byte.
    EXPECT_EQ(2u, WzNetEncodeAirplaneList(p, names, 0, 32));
    EXPECT_EQ("2c000000"
              "01"
              "02"
              "0000" +
                  TextHex("F-16C") + "00" + TextHex("KFIR") + "00",
              PayloadHex(p));
    std::vector<std::string> listed2;
    ASSERT_EQ(nullptr, WzNetDecodeAirplaneList(listed2, p.bytes, p.length));
    EXPECT_EQ(names, listed2);
    // A list needs the zero byte of each name to find the next one, so the last name may not
    // simply end with the payload, as a text message may.
    EXPECT_NE(nullptr, WzNetDecodeAirplaneList(listed2, p.bytes, p.length - 1));  // the last name without its zero byte

    int32_t value = 0;
    WzNetEncodeSetting(p, WZNETCMD_CTRLSHOWUSERNAME, 4000);
    EXPECT_EQ("29000000a00f0000", PayloadHex(p));
    ASSERT_EQ(nullptr, WzNetDecodeSetting(value, p.bytes, p.length));
    EXPECT_EQ(4000, value);
    EXPECT_NE(nullptr, WzNetDecodeSetting(value, p.bytes, p.length - 1));
}

TEST(NetPayload, WireTextsEndAtTheirFieldAndShowControlCharactersAsBlanks)
{
    // A log-on whose short name field holds no zero byte and a line feed and an escape.
    WzNetPayload p = PayloadOf("01000000" + TextHex("AB\nC\x1b") + TextHex("DEFGHIJKLMN") + "c2ef3301");
    ASSERT_EQ(24u, p.length);
    WzNetLogOn logOn;
    ASSERT_EQ(nullptr, WzNetDecodeLogOn(logOn, p.bytes, p.length));
    EXPECT_EQ("AB C DEFGHIJKLMN", logOn.name);  // 16 characters: the field ends it, never the version behind

    // A text message without a zero byte ends with the payload.
    p = PayloadOf("20000000" + Zeros(8) + TextHex("%s%n"));
    std::string text;
    ASSERT_EQ(nullptr, WzNetDecodeTextMessage(text, p.bytes, p.length));
    EXPECT_EQ("%s%n", text);

    // A carriage return and a line feed next to each other are one break in either order, while
    // two line feeds are two breaks with an empty line between. A break at the very end gives a
    // last empty line.
    EXPECT_EQ((std::vector<std::string>{"one", "two"}), WzNetSplitLines("one\r\ntwo"));
    EXPECT_EQ((std::vector<std::string>{"one", "", "two"}), WzNetSplitLines("one\n\ntwo"));
    EXPECT_EQ((std::vector<std::string>{"one", ""}), WzNetSplitLines("one\n"));
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), WzNetSplitLines("a\n\rb"));

    // The first word decides, and it must match as a whole: RADARALTIX begins with a known word
    // and is still refused.
    EXPECT_TRUE(WzNetIsServerConfigLine("RADARALTI 304.80m"));
    EXPECT_TRUE(WzNetIsServerConfigLine("NOEXAIRVW TRUE"));
    EXPECT_FALSE(WzNetIsServerConfigLine("GBLACKOUT FALSE"));
    EXPECT_FALSE(WzNetIsServerConfigLine("RADARALTIX 1m"));
}

}  // namespace

namespace {

// The per-object commands at their sizes, written from their field tables, and each decoder
// reading them back, refusing them a byte short.
TEST(NetObjectPayload, GoldenBytesBothWays)
{
    WzNetPayload p;
    WzNetSmokeColor color;
    // Four different bytes make any mix-up in the byte order visible: 0x01020304 must appear as
    // 04030201. The generator and the three colour components follow as one byte each, 12 bytes in
    // all.
    color.key = 0x01020304;
    color.generator = 2;
    color.r = 255;
    color.g = 128;
    color.b = 1;
    WzNetEncodeSmokeColor(p, color);
    EXPECT_EQ("07000000"
              "04030201"
              "02ff8001",
              PayloadHex(p));
    WzNetSmokeColor readColor;
    ASSERT_EQ(nullptr, WzNetDecodeSmokeColor(readColor, p.bytes, p.length));
    EXPECT_EQ(0x01020304u, readColor.key);
    EXPECT_EQ(2u, readColor.generator);
    EXPECT_EQ(255u, readColor.r);
    EXPECT_EQ(128u, readColor.g);
    EXPECT_EQ(1u, readColor.b);
    EXPECT_NE(nullptr, WzNetDecodeSmokeColor(readColor, p.bytes, 11));

    WzNetEncodeObjectLine(p, WZNETCMD_AIRCMD, 7, "SMOKEOIL 100.0kg");
    EXPECT_EQ(9u + 16u, p.length) << "the length is the text's plus 9";
    EXPECT_EQ("1e000000"
              "07000000" +
                  TextHex("SMOKEOIL 100.0kg") + "00",
              PayloadHex(p));
    WzNetObjectLine line;
    ASSERT_EQ(nullptr, WzNetDecodeObjectLine(line, p.bytes, p.length));
    EXPECT_EQ(7u, line.key);
    EXPECT_EQ("SMOKEOIL 100.0kg", line.line);
    // Eight bytes are code and key, so 12 leave four characters, "SMOK". With 8 bytes there is
    // nothing at all behind the key, and the decoder refuses the payload.
    ASSERT_EQ(nullptr, WzNetDecodeObjectLine(line, p.bytes, 12));  // cut: the text up to the payload's end
    EXPECT_EQ("SMOK", line.line);
    EXPECT_NE(nullptr, WzNetDecodeObjectLine(line, p.bytes, 8));
    // The 256 bytes hold 8 fixed bytes, 247 characters and the zero byte.
    const std::string longLine(300, 'x');
    WzNetEncodeObjectLine(p, WZNETCMD_GNDCMD, 7, longLine.c_str());
    EXPECT_EQ(256u, p.length) << "cut to 247 characters";
    EXPECT_EQ(WZNETCMD_GNDCMD, WzNetPayloadCode(p.bytes, p.length));

    // Both removals share the layout of the unjoin command, code, key and flag in 12 bytes, and
    // are read by its decoder. That decoder therefore must accept more than one command code.
    for (uint32_t code : {WZNETCMD_REMOVEAIRPLANE, WZNETCMD_REMOVEGROUND}) {
        WzNetEncodeRemove(p, code, 0x01020304, true);
        EXPECT_EQ((code == WZNETCMD_REMOVEAIRPLANE ? "0d000000" : "13000000") + std::string("04030201") + "01000000", PayloadHex(p));
        WzNetUnjoin removal;
        ASSERT_EQ(nullptr, WzNetDecodeUnjoin(removal, p.bytes, p.length)) << code;
        EXPECT_EQ(0x01020304u, removal.key);
        EXPECT_TRUE(removal.flag);
        EXPECT_NE(nullptr, WzNetDecodeUnjoin(removal, p.bytes, 11)) << code;
    }
    for (const char *hex : {"0e000000", "10000000", "23000000"}) {  // test airplane, preparation, revival: the code alone
        // Only the first two digits are parsed. They are the low byte, and since the other three
        // are zero they are the whole code.
        const uint32_t code = (uint32_t)std::stoul(std::string(hex, 2), nullptr, 16);
        WzNetEncodeCode(p, code);
        EXPECT_EQ(hex, PayloadHex(p));
    }

    // The key has its top bit set, so a conversion through a signed or narrower type on the way
    // would have to bring back the same 32 bits.
    WzNetEncodeObjectKey(p, WZNETCMD_RESENDAIRREQUEST, 0x80000001u);
    EXPECT_EQ("1b00000001000080", PayloadHex(p));
    uint32_t key = 0;
    ASSERT_EQ(nullptr, WzNetDecodeObjectKey(key, p.bytes, p.length));
    EXPECT_EQ(0x80000001u, key);
    EXPECT_NE(nullptr, WzNetDecodeObjectKey(key, p.bytes, 7));

    WzNetSideWindow view;
    WzNetEncodeSideWindowRequest(p, 1.0f, -0.5f);
    EXPECT_EQ("19000000"
              "0000803f"
              "000000bf",
              PayloadHex(p));
    ASSERT_EQ(nullptr, WzNetDecodeSideWindowRequest(view, p.bytes, p.length));
    EXPECT_EQ(1.0f, view.heading);
    EXPECT_EQ(-0.5f, view.pitch);
    EXPECT_NE(nullptr, WzNetDecodeSideWindowRequest(view, p.bytes, 11));
    // Infinity is refused like NaN, although the payload has its full 12 bytes.
    WzNetEncodeSideWindowRequest(p, std::numeric_limits<float>::infinity(), 0.0f);
    EXPECT_NE(nullptr, WzNetDecodeSideWindowRequest(view, p.bytes, p.length));
    // The refused decode may have left its mark on the record, so all three fields are set again
    // before it is encoded. This command carries the key in front of the two angles and is 16
    // bytes long.
    view.key = 9;
    view.heading = 0.25f;
    view.pitch = 0.0f;
    WzNetEncodeAssignSideWindow(p, view);
    EXPECT_EQ("1a000000"
              "09000000"
              "0000803e"
              "00000000",
              PayloadHex(p));
    WzNetSideWindow readView;
    ASSERT_EQ(nullptr, WzNetDecodeAssignSideWindow(readView, p.bytes, p.length));
    EXPECT_EQ(9u, readView.key);
    EXPECT_EQ(0.25f, readView.heading);
    EXPECT_NE(nullptr, WzNetDecodeAssignSideWindow(readView, p.bytes, 15));
}

// The state query holds the keys that fit below 240 bytes; a count beyond the payload is
// malformed.
TEST(NetObjectPayload, StateQueryKeysStayWithinThePayload)
{
    WzNetPayload p;
    EXPECT_EQ(2u, WzNetEncodeQueryAirState(p, {5, 6}));
    EXPECT_EQ("26000000"
              "02000000"
              "05000000"
              "06000000",
              PayloadHex(p));
    std::vector<uint32_t> keys;
    ASSERT_EQ(nullptr, WzNetDecodeQueryAirState(keys, p.bytes, p.length));
    EXPECT_EQ((std::vector<uint32_t>{5, 6}), keys);
    EXPECT_NE(nullptr, WzNetDecodeQueryAirState(keys, p.bytes, p.length - 1)) << "the second key cut";
    EXPECT_NE(nullptr, WzNetDecodeQueryAirState(keys, p.bytes, 7));
    const std::vector<uint32_t> many(100, 1);
    // Eight fixed bytes and 58 keys of four bytes make exactly 240. The result tells the caller
    // how many keys went in; the other 42 are left out.
    EXPECT_EQ(58u, WzNetEncodeQueryAirState(p, many));
    EXPECT_EQ(240u, p.length);
    // The count is overwritten in place. In 32-bit arithmetic 8 + 4 * 0xffffffff wraps round to 4
    // and would seem to fit into 240 bytes, so the decoder has to compare the count in a way that
    // cannot wrap.
    KxPacketWriter(p.bytes + 4, 4).Put32(0xffffffffu);
    EXPECT_NE(nullptr, WzNetDecodeQueryAirState(keys, p.bytes, p.length));
}

}  // namespace

namespace {

// Lock-on and damage at their sizes, written from their field tables, and read back; a byte
// short is malformed.
TEST(NetCombatPayload, LockOnAndDamageGoldenBytesBothWays)
{
    WzNetPayload p;
    // lockerIsAirplane is not set here, yet 01000000 is expected behind the first key, so the
    // record must start with it at 1. The target's flag is set to 0 to tell the two apart.
    WzNetLockOn lock;
    lock.lockerKey = 0x10203;
    lock.targetKey = -1;
    lock.targetIsAirplane = 0;
    WzNetEncodeLockOn(p, lock);
    EXPECT_EQ("12000000"
              "03020100"
              "01000000"
              "ffffffff"
              "00000000",
              PayloadHex(p));
    WzNetLockOn readLock;
    ASSERT_EQ(nullptr, WzNetDecodeLockOn(readLock, p.bytes, p.length));
    EXPECT_EQ(0x10203, readLock.lockerKey);
    EXPECT_EQ(1u, readLock.lockerIsAirplane);
    EXPECT_EQ(-1, readLock.targetKey);
    EXPECT_EQ(0u, readLock.targetIsAirplane);
    EXPECT_NE(nullptr, WzNetDecodeLockOn(readLock, p.bytes, 19));

    WzNetGetDamage hit;
    hit.victimKey = 7;
    hit.firerIsAirplane = 0;
    hit.firerKey = -1;
    // Damage and cause are signed 16-bit words, unlike the 32-bit keys: -2 becomes feff and must
    // be widened with its sign to read back as -2.
    hit.damage = -2;
    hit.diedOf = 3;
    const std::string serverForm = "16000000"
                                   "01000000"
                                   "07000000"
                                   "00000000"
                                   "ffffffff"
                                   "feff"
                                   "0300";
    WzNetEncodeGetDamage(p, hit);
    EXPECT_EQ(serverForm, PayloadHex(p));
    // withWeapon adds one word at the end, 26 bytes instead of 24. The decoder tells the two forms
    // apart by the length alone, as the 24-byte read of the same bytes below shows.
    hit.withWeapon = true;
    hit.weapon = 6;
    WzNetEncodeGetDamage(p, hit);
    EXPECT_EQ(serverForm + "0600", PayloadHex(p)) << "a client's report names the weapon";
    WzNetGetDamage readHit;
    ASSERT_EQ(nullptr, WzNetDecodeGetDamage(readHit, p.bytes, p.length));
    EXPECT_EQ(7, readHit.victimKey);
    EXPECT_EQ(-1, readHit.firerKey);
    EXPECT_EQ(-2, readHit.damage);
    EXPECT_EQ(3, readHit.diedOf);
    EXPECT_EQ(6, readHit.weapon);
    // The record still holds weapon 6 from the longer form, so the decoder must reset it to 127
    // and clear withWeapon.
    ASSERT_EQ(nullptr, WzNetDecodeGetDamage(readHit, p.bytes, 24));
    EXPECT_FALSE(readHit.withWeapon);
    EXPECT_EQ(127, readHit.weapon) << "the server's form names no weapon";
    EXPECT_NE(nullptr, WzNetDecodeGetDamage(readHit, p.bytes, 23));
}

// A hit report's cause code is any 16-bit word a peer sends: the codes of the enumeration
// are the cause, every other one (the unused 1, beyond the last, negative) none.
TEST(NetCombatPayload, AHitReportsCauseIsOnlyACodeTheEnumerationHas)
{
    // All codes lie in the signed 16-bit range, otherwise they could not come back unchanged. The
    // raw code and the cause are checked apart: 13 stays 13 in diedOf, while Cause() turns it into
    // WZDIEDOF_NULL.
    const struct {
        int code;
        WZDIEDOF cause;
    } cases[] = {
        {0, WZDIEDOF_NULL},  {1, WZDIEDOF_NULL},  {2, WZDIEDOF_LANDINGGEAR}, {7, WZDIEDOF_TERRAIN}, {11, WZDIEDOF_BULLET},  {12, WZDIEDOF_BOMB},
        {13, WZDIEDOF_NULL}, {16, WZDIEDOF_NULL}, {32767, WZDIEDOF_NULL},    {-1, WZDIEDOF_NULL},   {-1536, WZDIEDOF_NULL}, {-32768, WZDIEDOF_NULL},
    };
    for (const auto &c : cases) {
        WzNetGetDamage hit;
        hit.diedOf = c.code;
        WzNetPayload p;
        WzNetEncodeGetDamage(p, hit);
        WzNetGetDamage read;
        ASSERT_EQ(nullptr, WzNetDecodeGetDamage(read, p.bytes, p.length));
        EXPECT_EQ(c.code, read.diedOf) << "the code stays as it came, for the report forwarded on";
        EXPECT_EQ(c.cause, read.Cause()) << c.code;
    }
}

// The weapon configuration: its count rule, the 15-bit colours and the 16-bit counts.
TEST(NetCombatPayload, WeaponConfigurationsTravelAsTheirTableSays)
{
    struct Case {
        const char *what;
        std::vector<int> config;
        int length;                // of the payload
        std::vector<int> arrives;  // what the receiver reads; empty: the sent pairs
    };
    // These are 65 pairs, five more than a configuration carries. The second number of each pair
    // counts up, so the test sees that the first 60 are kept and in their order.
    std::vector<int> many;
    for (int i = 0; i < 65; ++i) {
        many.push_back(1);
        many.push_back(i);
    }
    const std::vector<int> firstSixty(many.begin(), many.begin() + 120);
    // The length is 10 fixed bytes and 4 for each pair. An odd last integer is dropped: seven
    // integers make three pairs and 10 + 12 = 22 bytes, and a single one leaves just the 10.
    const Case cases[] = {
        {"seven integers: three pairs", {1, 2, 2, 1, 0, 500, 9}, 22, {1, 2, 2, 1, 0, 500}},
        {"130 integers: 60 pairs", many, 250, firstSixty},
        {"one integer: none", {1}, 10, {}},
        {"smoke colour 0xFF8000", {8, 0xff8000}, 14, {8, 0xff8400}},
        {"smoke colour 0xFFFFFF of generator 3", {35, 0xffffff}, 14, {35, 0xffffff}},
        {"40000 gun rounds wrap", {0, 40000}, 14, {0, 40000 - 65536}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        WzNetPayload p;
        p.length = (uint32_t)WzEncodeWeaponConfig(p.bytes, 0x55, (long)c.config.size(), c.config.data());
        EXPECT_EQ(c.length, (int)p.length);
        EXPECT_EQ("24000000"
                  "55000000",
                  PayloadHex(p).substr(0, 16));
        // The word at byte 8 counts integers and not pairs, each of them two bytes wide: a length
        // of 22 gives (22 - 10) / 2 = 6.
        EXPECT_EQ((unsigned)(c.length - 10) / 2, (unsigned)(p.bytes[8] | p.bytes[9] << 8)) << "the number of integers";
        int key = 0;
        KxArray<int, 64> got;
        ASSERT_EQ(nullptr, WzDecodeWeaponConfig(key, got, p.bytes, p.length));
        EXPECT_EQ(0x55, key);
        EXPECT_EQ(c.arrives, std::vector<int>(got.begin(), got.end()));
    }
    // Each component keeps its upper five bits: ff becomes 31, 80 becomes 16 and 00 stays 0,
    // packed as 0x7E00. Widened again, 16 of 31 gives 0x84, which is why 0xff8000 arrives as
    // 0xff8400 in the table above.
    const int colour[] = {8, 0xff8000};
    WzNetPayload p;
    p.length = (uint32_t)WzEncodeWeaponConfig(p.bytes, 1, 2, colour);
    EXPECT_EQ("0800"
              "007e",
              PayloadHex(p).substr(20))
        << "0xFF8000 as the 15-bit 0x7E00";

    int key = 0;
    KxArray<int, 64> got;
    const int pair[] = {1, 2};
    p.length = (uint32_t)WzEncodeWeaponConfig(p.bytes, 1, 2, pair);
    ASSERT_EQ(nullptr, WzDecodeWeaponConfig(key, got, p.bytes, p.length));
    EXPECT_EQ(2, (int)got.GetN());
    // The array held two integers from the decode before, so reading none also means that the
    // decoder empties it. The payload is accepted, not refused.
    KxPacketWriter(p.bytes + 8, 2).Put16(0x8000);
    ASSERT_EQ(nullptr, WzDecodeWeaponConfig(key, got, p.bytes, p.length));
    EXPECT_EQ(0, (int)got.GetN()) << "a count of 0x8000 or more gives no pair";
    // Four integers need 10 + 8 = 18 bytes and the payload has 14. The 9 bytes of the next check
    // do not even reach the end of the count.
    KxPacketWriter(p.bytes + 8, 2).Put16(4);
    EXPECT_NE(nullptr, WzDecodeWeaponConfig(key, got, p.bytes, p.length)) << "two pairs named, one held";
    EXPECT_NE(nullptr, WzDecodeWeaponConfig(key, got, p.bytes, 9));

    // A frame may hold far more pairs than the configuration carries: 120 integers are the most.
    std::vector<unsigned char> frame(WZNET_WEAPONCONFIG_FIXED + 2 * 4000, 0);
    for (const int count : {120, 122, 4000}) {
        SCOPED_TRACE(count);
        KxPacketWriter head(frame.data(), WZNET_WEAPONCONFIG_FIXED);
        head.Put32(WZNETCMD_WEAPONCONFIG);
        head.Put32(1);
        head.Put16((unsigned int)count);
        const char *reason = WzDecodeWeaponConfig(key, got, frame.data(), (uint32_t)frame.size());
        if (count <= WZNET_WEAPONCONFIG_MOST) {
            EXPECT_EQ(nullptr, reason);
            EXPECT_EQ(count, (int)got.GetN());
        } else {
            EXPECT_STREQ("more than 120 integers in a weapon configuration", reason);
        }
    }
}

// The kill report at 168 bytes: texts cut to 31 characters, the name of an object no user
// flies, the time; and its messages.
TEST(NetCombatPayload, KillReportsCarryTheirRecord)
{
    WzNetworkScoreLog log;
    // Without a killing user the killerName set next is not sent; the fixed text "a Non-Player
    // Object" takes its place.
    log.killerUser = WzNetworkScoreLog::noUser;
    log.killerName = "ignored";
    log.killerKey = 0x10001;
    log.killerVehicle = "TEST_TANK";
    log.victimUser = 3;
    log.victimKey = 0x10002;
    log.victimName = std::string(40, 'v');
    log.victimVehicle = "TEST_JET";
    log.weapon = 1;
    // The time is a double in the record and a single on the wire. 12.5 is exact in both
    // (0x41480000), so it can be compared without a tolerance.
    log.time = 12.5;
    WzNetPayload p;
    WzNetEncodeReportScore(p, false, log);
    ASSERT_EQ(168u, p.length);
    // A text in its 32-byte field, filled up with zeros. The text must not be longer than 32
    // characters, or the unsigned subtraction would wrap.
    auto text = [](const std::string &t) { return TextHex(t) + Zeros(32 - t.size()); };
    EXPECT_EQ("2e000000"
              "0000"
              "0100" +
                  Zeros(12) + "00004841" + Zeros(4) + "01000100" + text("a Non-Player Object") + text("TEST_TANK") + Zeros(4) + "02000100" +
                  text(std::string(31, 'v')) + text("TEST_JET"),
              PayloadHex(p));

    // The value 9 is neither answer, so the 0 expected below must have been written by the
    // decoder.
    unsigned int scored = 9;
    WzNetworkScoreLog read;
    ASSERT_EQ(nullptr, WzNetDecodeReportScore(scored, read, p.bytes, p.length));
    EXPECT_EQ(0u, scored);
    EXPECT_EQ(WzNetworkScoreLog::noUser, read.killerUser);
    // The victim was user 3 when sent, but the user numbers do not travel: the reader finds noUser
    // on both sides and has just the names to go by.
    EXPECT_EQ(WzNetworkScoreLog::noUser, read.victimUser);
    EXPECT_EQ(0x10001, read.killerKey);
    EXPECT_EQ(12.5, read.time);
    std::string message;
    read.FormatKilledMessage(message);
    EXPECT_EQ("You are killed by a Non-Player Object [TEST_TANK] with AIM9.", message);
    // 127 is the value for no weapon, and the message then says NULL where the weapon's name would
    // be.
    read.weapon = 127;
    read.FormatScoredMessage(message);
    EXPECT_EQ("You killed " + std::string(31, 'v') + " [TEST_JET] with NULL.", message);

    EXPECT_NE(nullptr, WzNetDecodeReportScore(scored, read, p.bytes, 167));
    // Byte 20 is where the time stands, behind the code, two words and 12 zero bytes. The size
    // stays right, so the refusal is for the value.
    KxPacketWriter(p.bytes + 20, 4).PutFloat(std::numeric_limits<float>::quiet_NaN());
    EXPECT_NE(nullptr, WzNetDecodeReportScore(scored, read, p.bytes, p.length));
}

}  // namespace
