/*
 * Pins down how colours are stored and converted. Channels are whole numbers from 0 to 255, so a
 * fraction is clamped, scaled by 255 and cut, not rounded. Most tests walk a table of inputs, call
 * one setter on a fresh colour and compare the four channels through Is. Others go back from the
 * channels to the 15-bit and HSV forms, and the last two check the shared named colours, planes,
 * vectors and matrices.
 */
#include "base/kxcolor.h"

#include <gtest/gtest.h>

#include <random>
#include <thread>
#include <vector>

#include "base/kxconstants.h"
#include "base/tests/kxmathtestutil.h"

namespace {

// Expected channels as plain int, the type in which they are compared and printed.
struct ColorBytes {
    int r, g, b, a;
};

::testing::AssertionResult Is(const KxColor &c, ColorBytes want)
{
    if (c.Ri() == want.r && c.Gi() == want.g && c.Bi() == want.b && c.Ai() == want.a) {
        return ::testing::AssertionSuccess();
    }
    // Returning a result with a message, and not a bool, lets a failed EXPECT_TRUE show both
    // colours.
    return ::testing::AssertionFailure() << "got (" << c.Ri() << ", " << c.Gi() << ", " << c.Bi() << ", " << c.Ai() << "), want (" << want.r << ", " << want.g
                                         << ", " << want.b << ", " << want.a << ")";
}

TEST(KxColor, FromDoublesFloatsAndInts)
{
    EXPECT_TRUE(Is(KxColor(), {0, 0, 0, 255}));
    // Half of 255 is 127.5 and is cut to 127. In the same way 0.25 gives 63 and 0.75 gives 191.
    EXPECT_TRUE(Is(KxColor(0.5, 0.5, 0.5), {127, 127, 127, 255}));
    EXPECT_TRUE(Is(KxColor(0.25, 0.75, 1.0, 0.5), {63, 191, 255, 127}));
    KxColor c;
    c.SetDoubleRGB(1.5, -0.2, 0);
    EXPECT_TRUE(Is(c, {255, 0, 0, 255}));
    // A NaN fails ordinary range comparisons, so it needs a defined result of its own: the channel
    // becomes 0.
    c.SetDoubleRGBA(NAN, 0.1, 0.2, 2.0);
    EXPECT_TRUE(Is(c, {0, 25, 51, 255}));
    c.SetFloatRGBA(0.5f, 0.25f, 1.2f, -1.0f);
    EXPECT_TRUE(Is(c, {127, 63, 255, 0}));
    // The setters without alpha make the colour opaque again; the line before had left alpha at 0.
    c.SetFloatRGB(0.1f, 0.2f, 0.3f);
    EXPECT_TRUE(Is(c, {25, 51, 76, 255}));
    c.SetIntRGB(-5, 300, 128);
    EXPECT_TRUE(Is(c, {0, 255, 128, 255}));
    c.SetIntRGBA(1, 2, 3, 400);
    EXPECT_TRUE(Is(c, {1, 2, 3, 255}));
    c.SetIntRGBA(1, 2, 3, -4);
    EXPECT_EQ(0, c.Ai());
    int r, g, b;
    c.GetIntRGB(r, g, b);
    EXPECT_EQ(1, r);
    EXPECT_EQ(3, b);
    double dr, dg, db;
    KxColor(1.0, 0.0, 0.5).GetDoubleRGB(dr, dg, db);
    EXPECT_EQ(1.0, dr);
    // The getter divides the stored whole number, so 0.5 comes back as 127 / 255, about 0.498, and
    // not as it was set.
    EXPECT_EQ(127.0 / 255.0, db);
    EXPECT_EQ(1.0, KxColor(0, 0, 0).Ad());
}

TEST(KxColor, FifteenBitForm)
{
    // Blue takes the lowest five bits, red the next five and green the five above. Bit 15 is
    // ignored: 0x8000 | 0x0421 is level 1 in each channel, and 255 / 31 is cut to 8.
    struct Case {
        int bits;
        ColorBytes color;
    } cases[] = {
        {0x7FFF, {255, 255, 255, 255}}, {0x001F, {0, 0, 255, 255}}, {0x7C00, {0, 255, 0, 255}},
        {0x03E0, {255, 0, 0, 255}},     {0x0000, {0, 0, 0, 255}},   {0x8000 | 0x0421, {8, 8, 8, 255}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.bits);
        KxColor col;
        // Starts from values that no case expects, so a channel or an alpha that the setter leaves
        // alone is noticed.
        col.SetIntRGBA(9, 9, 9, 9);
        col.Set15BitRGB(c.bits);
        EXPECT_TRUE(Is(col, c.color));
    }
    // The way back rounds to the nearest of 32 levels. 4 * 31 / 255 is 0.49 and gives 0, while 5
    // gives 0.61 and so 1. 148 is 17.99 and must become 18; cutting it would lose a level on each
    // save.
    struct Back {
        ColorBytes color;
        int bits;
    } backs[] = {
        {{255, 0, 0, 255}, 0x03E0}, {{251, 0, 0, 255}, 0x03E0},  {{3, 0, 0, 255}, 0x0000}, {{4, 0, 0, 255}, 0x0000},     {{0, 0, 5, 255}, 0x0001},
        {{0, 255, 0, 255}, 0x7C00}, {{148, 0, 0, 255}, 18 << 5}, {{0, 0, 156, 255}, 19},   {{0, 140, 0, 255}, 17 << 10},
    };
    for (const Back &c : backs) {
        SCOPED_TRACE(testing::Message() << c.color.r << " " << c.color.g << " " << c.color.b);
        KxColor col;
        col.SetIntRGB(c.color.r, c.color.g, c.color.b);
        EXPECT_EQ(c.bits, col.Get15BitColor());
    }
}

// Every level of every channel reads back as itself, so saving and loading a colour in
// its 15-bit form any number of times keeps it.
TEST(KxColor, FifteenBitFormRoundTrips)
{
    // Shifting one level at a time leaves the other two channels at 0, so bits that spill into a
    // neighbour would show as well.
    for (int level = 0; level < 32; ++level) {
        for (int shift : {0, 5, 10}) {
            SCOPED_TRACE(testing::Message() << "level " << level << " shift " << shift);
            KxColor col;
            col.Set15BitRGB(level << shift);
            EXPECT_EQ(level << shift, col.Get15BitColor());
        }
    }
}

TEST(KxColor, RainbowScale)
{
    // The scale runs blue, cyan, green, yellow, red, with one channel changing in each quarter. At
    // 0.125, halfway through the first quarter, green has reached 127 beside full blue. Values
    // outside 0 to 1 take the colour of the nearer end.
    struct Case {
        double t;
        ColorBytes color;
    } cases[] = {
        {-1.0, {0, 0, 255, 255}},    {0.0, {0, 0, 255, 255}},     {0.125, {0, 127, 255, 255}}, {0.375, {0, 255, 127, 255}}, {0.5, {0, 255, 0, 255}},
        {0.625, {127, 255, 0, 255}}, {0.875, {255, 127, 0, 255}}, {1.0, {255, 0, 0, 255}},     {2.0, {255, 0, 0, 255}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.t);
        KxColor col;
        col.SetRainbowColor(c.t);
        EXPECT_TRUE(Is(col, c.color));
    }
}

TEST(KxColor, HsvToColour)
{
    // Hue runs from 0 to 1 and is clamped, not wrapped: 1.5 is red like 1.0, where wrapping would
    // give the cyan of 0.5. Saturation 0 gives white at full value whatever the hue. In the last
    // case the hue lies halfway through the fifth sixth of the wheel, so red is 0.75, green 0.5
    // and blue 1.
    struct Case {
        double h, s, v;
        ColorBytes color;
    } cases[] = {
        {0.0, 1.0, 1.0, {255, 0, 0, 255}},      {1.0 / 3.0, 1.0, 1.0, {0, 255, 0, 255}},   {2.0 / 3.0, 1.0, 1.0, {0, 0, 255, 255}},
        {0.3, 0.0, 1.0, {255, 255, 255, 255}},  {0.9, 0.0, 1.0, {255, 255, 255, 255}},     {1.5, 1.0, 1.0, {255, 0, 0, 255}},
        {-0.2, 1.0, 1.0, {255, 0, 0, 255}},     {1.0 / 6.0, 1.0, 1.0, {255, 255, 0, 255}}, {0.5, 1.0, 0.5, {0, 127, 127, 255}},
        {0.75, 0.5, 1.0, {191, 127, 255, 255}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.h << " " << c.s << " " << c.v);
        KxColor col;
        col.SetDoubleHSV(c.h, c.s, c.v);
        EXPECT_TRUE(Is(col, c.color));
    }
    KxColor col;
    col.SetDoubleHSVA(0, 1, 1, 0.5);
    EXPECT_EQ(127, col.Ai());
}

TEST(KxColor, ColourToHsv)
{
    // Hues slightly to either side of red land at opposite ends of the wheel: a little green gives
    // 0.0065, a little blue 0.9935. Greys have no hue and black has no saturation either, and both
    // are given as 0 without dividing by zero.
    struct Case {
        ColorBytes color;
        double h, s, v;
    } cases[] = {
        {{0, 255, 0, 255}, 1.0 / 3.0, 1.0, 1.0},
        {{255, 0, 0, 255}, 1.0, 1.0, 1.0},  // pure red lands on the wheel's end, not its start
        {{255, 0, 10, 255}, 1.0 - 10.0 / 255.0 / 6.0, 1.0, 1.0},
        {{255, 10, 0, 255}, 10.0 / 255.0 / 6.0, 1.0, 1.0},
        {{0, 0, 255, 255}, 2.0 / 3.0, 1.0, 1.0},
        {{255, 0, 255, 255}, 5.0 / 6.0, 1.0, 1.0},
        {{100, 100, 100, 255}, 0.0, 0.0, 100.0 / 255.0},
        {{0, 0, 0, 255}, 0.0, 0.0, 0.0},
        {{255, 255, 0, 255}, 1.0 / 6.0, 1.0, 1.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.color.r << " " << c.color.g << " " << c.color.b);
        KxColor col;
        col.SetIntRGB(c.color.r, c.color.g, c.color.b);
        EXPECT_NEAR(c.h, col.Hd(), 1e-12);
        EXPECT_NEAR(c.s, col.Sd(), 1e-12);
        EXPECT_NEAR(c.v, col.Vd(), 1e-12);
        EXPECT_EQ((int)(c.h * 255.0), col.Hi());
        EXPECT_EQ((int)(c.s * 255.0), col.Si());
        // The integer value is the largest channel itself.
        EXPECT_EQ(c.color.r > c.color.g ? (c.color.r > c.color.b ? c.color.r : c.color.b) : (c.color.g > c.color.b ? c.color.g : c.color.b), col.Vi());
    }
}

TEST(KxColor, HsvRoundTripWithinOneUnit)
{
    // The fixed seed makes a given build meet the same colours on each run, so a failure can be
    // repeated.
    std::mt19937 gen(12);
    std::uniform_int_distribution<int> d(0, 255);
    for (int i = 0; i < 20000; ++i) {
        KxColor col;
        col.SetIntRGB(d(gen), d(gen), d(gen));
        KxColor back;
        back.SetDoubleHSV(col.Hd(), col.Sd(), col.Vd());
        // One unit of difference is allowed because the setter cuts fractions: a channel that
        // comes back a hair below its whole number drops by one.
        ASSERT_LE(abs(back.Ri() - col.Ri()), 1) << col.Ri() << " " << col.Gi() << " " << col.Bi();
        ASSERT_LE(abs(back.Gi() - col.Gi()), 1) << col.Ri() << " " << col.Gi() << " " << col.Bi();
        ASSERT_LE(abs(back.Bi() - col.Bi()), 1) << col.Ri() << " " << col.Gi() << " " << col.Bi();
    }
}

TEST(KxColor, NamedColours)
{
    struct Case {
        const KxColor &color;
        ColorBytes bytes;
    } cases[] = {
        {KxBlack(), {0, 0, 0, 255}},        {KxBlue(), {0, 0, 255, 255}},         {KxRed(), {255, 0, 0, 255}},           {KxMagenta(), {255, 0, 255, 255}},
        {KxGreen(), {0, 255, 0, 255}},      {KxCyan(), {0, 255, 255, 255}},       {KxYellow(), {255, 255, 0, 255}},      {KxWhite(), {255, 255, 255, 255}},
        {KxDarkBlue(), {0, 0, 127, 255}},   {KxDarkRed(), {127, 0, 0, 255}},      {KxDarkMagenta(), {127, 0, 127, 255}}, {KxDarkGreen(), {0, 127, 0, 255}},
        {KxDarkCyan(), {0, 127, 127, 255}}, {KxDarkYellow(), {127, 127, 0, 255}}, {KxGray(), {127, 127, 127, 255}},      {KxDarkGray(), {63, 63, 63, 255}},
    };
    for (const Case &c : cases) {
        EXPECT_TRUE(Is(c.color, c.bytes));
    }
    // The remainder by 8 picks the colour: 1 adds blue, 2 red and 4 green, so 13 is 5, cyan.
    // Remainder 0 gives dark grey and 7 light grey in place of black and white. A negative
    // remainder, as for -3, also falls to dark grey; it is not taken as its low three bits.
    struct Bit {
        int n;
        ColorBytes bytes;
    } bits[] = {
        {9, {0, 0, 255, 255}}, {8, {63, 63, 63, 255}},  {-3, {63, 63, 63, 255}},  {7, {191, 191, 191, 255}}, {2, {255, 0, 0, 255}},
        {4, {0, 255, 0, 255}}, {6, {255, 255, 0, 255}}, {13, {0, 255, 255, 255}}, {-8, {63, 63, 63, 255}},   {3, {255, 0, 255, 255}},
    };
    for (const Bit &b : bits) {
        SCOPED_TRACE(b.n);
        EXPECT_TRUE(Is(KxThreeBitColor(b.n), b.bytes));
    }
    EXPECT_TRUE(Is(KxGrayScale(0.25), {63, 63, 63, 255}));
    // Taking the address works because a reference is returned, and repeated calls must give the
    // same object.
    EXPECT_EQ(&KxRed(), &KxRed());
}

TEST(KxConstants, SharedValues)
{
    EXPECT_TRUE(VecNear(KxXZPlane().GetNormal(), KxVec3(0, -1, 0), 0.0));
    KxPlane member;
    // The plane's own XZPlane faces the opposite way from the shared KxXZPlane, so one cannot
    // replace the other without turning the normal round. The shared one follows the cross product
    // X ^ Z, which is (0, -1, 0).
    EXPECT_TRUE(VecNear(member.XZPlane().GetNormal(), KxVec3(0, 1, 0), 0.0));
    EXPECT_TRUE(VecNear(KxXYPlane().GetNormal(), KxXVec() ^ KxYVec(), 0.0));
    EXPECT_TRUE(VecNear(KxYZPlane().GetNormal(), KxYVec() ^ KxZVec(), 0.0));
    EXPECT_TRUE(VecNear(KxXZPlane().GetNormal(), KxXVec() ^ KxZVec(), 0.0));
    EXPECT_TRUE(VecNear(KxXYPlane().GetOrigin(), KxOrigin(), 0.0));
    EXPECT_TRUE(VecNear(KxXYZ(), KxVec3(1, 1, 1), 0.0));
    EXPECT_EQ(1.0, KxXYVec2().x + KxOrigin2().y + KxYVec2().x);
    EXPECT_EQ(1.0, KxXVec2().x);
    EXPECT_EQ(0.0, KxZeroAtt().h() + KxZeroAtt().p() + KxZeroAtt().b());
    EXPECT_EQ(&KxIdentity4x4(), &KxIdentity4x4());
    // Matrix rows and columns are counted from 1.
    for (int r = 1; r <= 4; ++r) {
        for (int c = 1; c <= 4; ++c) {
            EXPECT_EQ(r == c ? 1.0 : 0.0, KxIdentity4x4().v(r, c));
            // The 3x3 matrix is read only where it has elements.
            if (r <= 3 && c <= 3) {
                EXPECT_EQ(r == c ? 1.0 : 0.0, KxIdentity3x3().v(r, c));
            }
        }
    }
}

}  // namespace
