#include "app/wzpacketfield.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace {

TEST(WzPacketField, ClampsToTheFieldInsteadOfWrapping)
{
    struct Case {
        double v;
        long long lo, hi, expected;
    };
    const Case cases[] = {
        {33000.0, -32768, 32767, 32767},  // 3300 m/s x 10 in a 16-bit velocity
        {-33000.0, -32768, 32767, -32768},
        {12.9, 0, 255, 12},  // truncated toward 0
        {-12.9, -99, 99, -12},
        {1e300, 0, 255, 255},
        {-INFINITY, -32768, 32767, -32768},
        {NAN, -32768, 32767, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.expected, WzClampToField(c.v, c.lo, c.hi)) << c.v;
    }
}

TEST(WzPacketField, FloatFieldKeepsFiniteValuesFinite)
{
    EXPECT_EQ(FLT_MAX, WzToFloatField(1e300));
    EXPECT_EQ(-FLT_MAX, WzToFloatField(-1e300));
    EXPECT_EQ(100.5f, WzToFloatField(100.5));
    EXPECT_EQ(INFINITY, WzToFloatField(INFINITY));  // not finite to begin with: kept as it is
    EXPECT_TRUE(std::isnan(WzToFloatField(NAN)));
}

TEST(WzPacketField, AngleCodesKeepTheirLow16Bits)
{
    struct Case {
        double angle;
        unsigned int low16;
    };
    const Case cases[] = {
        {0.0, 0x0000},           {M_PI / 2.0, 0x4000},  {M_PI, 0x8000},     // +pi and -pi share -32768
        {-M_PI, 0x8000},         {-M_PI / 2.0, 0xc000}, {-1.0e-9, 0x0000},  // truncated toward 0
        {3.0 * M_PI, 0x8000},                                               // one turn more gives the same low bits
        {1.0e12 * M_PI, 0x0000},                                            // folded by 65536 before the conversion
        {INFINITY, 0x0000},      {NAN, 0x0000},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.low16, (unsigned int)(WzAngleCode(c.angle) & 0xffff)) << c.angle;
    }
}

TEST(WzPacketField, DecodedAngleCodesAreSigned)
{
    EXPECT_DOUBLE_EQ(-M_PI, WzDecodeAngleCode(0x8000));
    EXPECT_DOUBLE_EQ(M_PI * 32767.0 / 32768.0, WzDecodeAngleCode(0x7fff));
    EXPECT_DOUBLE_EQ(-M_PI / 2.0, WzDecodeAngleCode(0xc000));
    EXPECT_DOUBLE_EQ(-M_PI / 2.0, WzDecodeAngleCode(0xffffc000u));  // only the low 16 bits count
    EXPECT_DOUBLE_EQ(0.0, WzDecodeAngleCode(0));
}

}  // namespace
