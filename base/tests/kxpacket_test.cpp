#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "base/kxpacketreader.h"
#include "base/kxpacketwriter.h"
#include "base/kxstring.h"
#include "base/tests/kxhexbytes.h"

namespace {

// One field of each kind, in the order a payload holds them, with its bytes on the wire.
struct Field {
    const char *what;
    std::function<void(KxPacketWriter &)> put;
    std::function<std::string(KxPacketReader &)> get;  // what was read, as text
    const char *bytes;
};

std::string Text(KxPacketReader &in, size_t width)
{
    KxString text;
    EXPECT_EQ(KXOK, width == 0 ? in.GetString(text) : in.GetString(text, width));
    return text.Txt();
}

const std::vector<Field> fields = {
    {"8 bits of 0x1a5", [](KxPacketWriter &out) { out.Put8(0x1a5); }, [](KxPacketReader &in) { return std::to_string(in.Get8()); }, "a5"},
    {"16 bits of 0x12345", [](KxPacketWriter &out) { out.Put16(0x12345); }, [](KxPacketReader &in) { return std::to_string(in.Get16()); }, "45 23"},
    {"-2 as 16 bits", [](KxPacketWriter &out) { out.Put16((unsigned int)-2); }, [](KxPacketReader &in) { return std::to_string(in.GetSigned16()); }, "fe ff"},
    {"32 bits", [](KxPacketWriter &out) { out.Put32(0xdeadbeef); }, [](KxPacketReader &in) { return std::to_string(in.Get32()); }, "ef be ad de"},
    {"float -1.5", [](KxPacketWriter &out) { out.PutFloat(-1.5f); }, [](KxPacketReader &in) { return std::to_string(in.GetFloat()); }, "00 00 c0 bf"},
    {"text with its zero", [](KxPacketWriter &out) { out.PutString("ab"); }, [](KxPacketReader &in) { return Text(in, 0); }, "61 62 00"},
    {"null text", [](KxPacketWriter &out) { out.PutString(nullptr); }, [](KxPacketReader &in) { return Text(in, 0); }, "00"},
    {"text cut to its field", [](KxPacketWriter &out) { out.PutString("abcdef", 4); }, [](KxPacketReader &in) { return Text(in, 4); }, "61 62 63 64"},
    {"text padded in its field", [](KxPacketWriter &out) { out.PutString("c", 3); }, [](KxPacketReader &in) { return Text(in, 3); }, "63 00 00"},
};
const char *const values[] = {"165", "9029", "-2", "3735928559", "-1.500000", "ab", "", "abcd", "c"};
const size_t total = 24;  // bytes of all fields

std::string AllBytes(void)
{
    std::string all;
    for (const Field &f : fields) {
        all += (all.empty() ? "" : " ") + std::string(f.bytes);
    }
    return all;
}

// Each field is written little-endian where the one before it ended.
TEST(KxPacketWriter, WritesEachFieldAfterTheLast)
{
    unsigned char buffer[total];
    KxPacketWriter out(buffer, sizeof(buffer));
    for (const Field &f : fields) {
        f.put(out);
    }
    EXPECT_FALSE(out.Overflowed());
    ASSERT_EQ(total, out.GetLength());
    EXPECT_EQ(AllBytes(), KxTestHex(buffer, total));
}

// With any capacity short of the payload, the fields that fit whole are written, nothing from
// the first that does not (even when a later, smaller one would fit), no byte beyond the
// capacity is touched, and the writer reports the overflow.
TEST(KxPacketWriter, AFieldThatDoesNotFitEndsTheWriting)
{
    for (size_t capacity = 0; capacity <= total; ++capacity) {
        unsigned char buffer[total + 4];
        memset(buffer, 0xee, sizeof(buffer));
        KxPacketWriter out(buffer, capacity);
        size_t fitting = 0;
        bool full = false;
        for (const Field &f : fields) {
            f.put(out);
            const size_t n = (strlen(f.bytes) + 1) / 3;
            full = full || fitting + n > capacity;
            fitting += full ? 0 : n;
        }
        EXPECT_EQ(capacity < total, out.Overflowed()) << capacity;
        EXPECT_EQ(fitting, out.GetLength()) << capacity;
        EXPECT_EQ(AllBytes().substr(0, fitting == 0 ? 0 : 3 * fitting - 1), KxTestHex(buffer, fitting)) << capacity;
        fields[0].put(out);  // the smallest field, once the payload is complete or has overflowed
        EXPECT_TRUE(out.Overflowed()) << capacity;
        EXPECT_EQ(fitting, out.GetLength()) << capacity;
        for (size_t i = fitting; i < sizeof(buffer); ++i) {
            EXPECT_EQ(0xee, buffer[i]) << capacity << " at " << i;
        }
    }
    KxPacketWriter none(nullptr, 100);
    none.Put8(1);
    EXPECT_TRUE(none.Overflowed());
    EXPECT_EQ(0u, none.GetCapacity());
}

// Read from a payload cut at every length, the fields it holds whole come back as written;
// the first it does not hold and every later one read as 0 (or an empty text), the reader
// never moves past the end, and the short read is reported once at the end.
TEST(KxPacketReader, ReadsWhatWasWrittenAndNothingPastTheEnd)
{
    unsigned char buffer[total];
    KxPacketWriter out(buffer, sizeof(buffer));
    for (const Field &f : fields) {
        f.put(out);
    }
    const char *const zeros[] = {"0", "0", "0", "0", "0.000000", "", "", "", ""};
    for (size_t length = 0; length <= total; ++length) {
        KxPacketReader in(buffer, length);
        size_t offset = 0;
        bool cut = false;
        for (size_t i = 0; i < fields.size(); ++i) {
            const size_t n = (strlen(fields[i].bytes) + 1) / 3;
            cut = cut || offset + n > length;
            offset += cut ? 0 : n;
            EXPECT_EQ(cut ? zeros[i] : values[i], fields[i].get(in)) << fields[i].what << " of a payload of " << length;
            EXPECT_EQ(offset, in.GetOffset()) << fields[i].what << " of a payload of " << length;
        }
        EXPECT_EQ(length < total, in.ShortRead()) << length;
        EXPECT_LE(in.GetOffset(), length);
        EXPECT_EQ(length - in.GetOffset(), in.GetRemaining());
    }
}

// Texts and passing over: a text without its zero byte before the end is a short read, a
// field's text stops at its first zero byte, Skip moves like a read, a null buffer holds nothing.
TEST(KxPacketReader, TextsAndSkips)
{
    const unsigned char noZero[] = {'a', 'b', 'c'};
    KxPacketReader open(noZero, sizeof(noZero));
    EXPECT_EQ("", Text(open, 0));
    EXPECT_TRUE(open.ShortRead());
    EXPECT_EQ(0u, open.GetOffset());

    const unsigned char field[] = {'x', 0, 'y', 'z', 7};
    KxPacketReader in(field, sizeof(field));
    EXPECT_EQ("x", Text(in, 4));
    EXPECT_EQ(4u, in.GetOffset());
    in.Skip(1);
    EXPECT_FALSE(in.ShortRead());
    in.Skip(1);
    EXPECT_TRUE(in.ShortRead());
    EXPECT_EQ(5u, in.GetOffset());

    KxPacketReader none(nullptr, 8);
    EXPECT_EQ(0u, none.GetLength());
    EXPECT_EQ(0u, none.Get8());
    EXPECT_TRUE(none.ShortRead());

    // A float is read as its bits, not a number and infinities included.
    const unsigned char bits[] = {0x00, 0x00, 0xc0, 0x7f, 0x00, 0x00, 0x80, 0xff};
    KxPacketReader floats(bits, sizeof(bits));
    EXPECT_TRUE(std::isnan(floats.GetFloat()));
    EXPECT_EQ(-INFINITY, floats.GetFloat());
    EXPECT_FALSE(floats.ShortRead());
}

}  // namespace
