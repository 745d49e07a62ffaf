#include "base/kxlittleendian.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

TEST(KxLittleEndian, WritesLowByteFirst)
{
    struct Case {
        uint32_t value;
        Bytes le32;
        Bytes le16;  // the low 16 bits only
    };
    const Case cases[] = {
        {0x00000000u, {0x00, 0x00, 0x00, 0x00}, {0x00, 0x00}},
        {0x12345678u, {0x78, 0x56, 0x34, 0x12}, {0x78, 0x56}},
        {0xffff8000u, {0x00, 0x80, 0xff, 0xff}, {0x00, 0x80}},
        {0xffffffffu, {0xff, 0xff, 0xff, 0xff}, {0xff, 0xff}},
    };
    for (const Case &c : cases) {
        unsigned char buf[4];
        KxPutLe32(buf, c.value);
        EXPECT_EQ(c.le32, Bytes(buf, buf + 4)) << std::hex << c.value;
        EXPECT_EQ(c.value, KxGetLe32(buf));
        KxPutLe16(buf, c.value);
        EXPECT_EQ(c.le16, Bytes(buf, buf + 2)) << std::hex << c.value;
        EXPECT_EQ(c.value & 0xffffu, KxGetLe16(buf));
    }
}

TEST(KxLittleEndian, ReadsSigned16AcrossTheSignBit)
{
    struct Case {
        Bytes bytes;
        int value;
    };
    const Case cases[] = {{{0xff, 0x7f}, 32767}, {{0x00, 0x80}, -32768}, {{0xff, 0xff}, -1}, {{0x01, 0x00}, 1}};
    for (const Case &c : cases) {
        EXPECT_EQ(c.value, KxGetLeSigned16(c.bytes.data()));
    }
}

TEST(KxLittleEndian, FloatsTravelAsTheirSinglePrecisionBits)
{
    unsigned char buf[5] = {0, 0, 0, 0, 0};
    KxPutLeFloat(buf + 1, 100.5f);  // an odd offset: no alignment is assumed
    EXPECT_EQ(Bytes({0x00, 0x00, 0xc9, 0x42}), Bytes(buf + 1, buf + 5));
    EXPECT_EQ(100.5f, KxGetLeFloat(buf + 1));

    const float special[] = {-0.0f, INFINITY, -INFINITY, 1.0e-45f};
    for (float f : special) {
        KxPutLeFloat(buf, f);
        const float back = KxGetLeFloat(buf);
        EXPECT_EQ(f, back);
        EXPECT_EQ(std::signbit(f), std::signbit(back));
    }
    KxPutLeFloat(buf, NAN);
    EXPECT_TRUE(std::isnan(KxGetLeFloat(buf)));
}

}  // namespace
