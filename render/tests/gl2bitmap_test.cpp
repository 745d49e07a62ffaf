/*
 * Tests WzGL2Bitmap, a picture of four floats per pixel, against byte pictures built in KxBitmap.
 * Each test fills objects with MakeFromKxBitmap or MakeEmpty, then checks size, pointer and
 * contents, often through Floats, whose vectors compare with a single ==. Empty means size 0 and a
 * null pointer, whether it comes from an empty source, an assignment or a refused size.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "render/wzgl2bitmap.h"

namespace {

// A null pointer gives an empty vector, so index the result only when the picture is known to hold
// pixels.
std::vector<float> Floats(const WzGL2Bitmap &bmp)
{
    const float *f = bmp.GetRGBAPointer();
    return f == nullptr ? std::vector<float>() : std::vector<float>(f, f + (size_t)bmp.GetWidth() * bmp.GetHeight() * 4);
}

// Byte i is i * 5 cut to eight bits, so neighbours differ and a shifted row or channel shows. Byte
// 51 is 255 and byte 52 wraps to 4.
KxBitmap Ramp(int w, int h)
{
    KxBitmap bmp;
    bmp.PrepareBitmap(w, h);
    for (int i = 0; i < w * h * 4; ++i) {
        bmp.GetEditableRGBABitmapPointer()[i] = (unsigned char)(i * 5);
    }
    return bmp;
}

TEST(GL2Bitmap, BytesBecomeFloatsInTheBitmapsRowOrder)
{
    KxBitmap bmp;
    bmp.PrepareBitmap(2, 1);
    bmp.SetRGBA(0, 0, 255, 0, 0, 255);
    bmp.SetRGBA(1, 0, 0, 0, 0, 0);
    WzGL2Bitmap gl;
    ASSERT_EQ(KXOK, gl.MakeFromKxBitmap(bmp));
    EXPECT_EQ(2, gl.GetWidth());
    EXPECT_EQ(1, gl.GetHeight());
    EXPECT_EQ((std::vector<float>{1, 0, 0, 1, 0, 0, 0, 0}), Floats(gl));

    const KxBitmap ramp = Ramp(3, 2);
    ASSERT_EQ(KXOK, gl.MakeFromKxBitmap(ramp));
    // Float (1 * 3 + 1) * 4 + 2 = 18; the ramp's byte 18 is 90.
    EXPECT_FLOAT_EQ(ramp.GetRGBAPixelPointer(1, 1)[2] / 255.0f, Floats(gl)[(1 * 3 + 1) * 4 + 2]);

    // An empty source counts as success and drops the 3 by 2 contents made before.
    ASSERT_EQ(KXOK, gl.MakeFromKxBitmap(KxBitmap()));
    EXPECT_EQ(0, gl.GetWidth());
    EXPECT_EQ(nullptr, gl.GetRGBAPointer());
}

TEST(GL2Bitmap, CopiesAreDeep)
{
    WzGL2Bitmap source;
    source.MakeFromKxBitmap(Ramp(4, 4));
    WzGL2Bitmap copy(source);
    EXPECT_EQ(Floats(source), Floats(copy));
    EXPECT_NE(source.GetRGBAPointer(), copy.GetRGBAPointer());
    source.MakeFromKxBitmap(Ramp(4, 4).CutOut(1, 1, 4, 4));
    EXPECT_NE(Floats(source), Floats(copy));
    EXPECT_EQ(4, copy.GetWidth());

    const WzGL2Bitmap empty;
    const WzGL2Bitmap emptyCopy(empty);
    EXPECT_EQ(0, emptyCopy.GetWidth());
    EXPECT_EQ(nullptr, emptyCopy.GetRGBAPointer());
}

TEST(GL2Bitmap, AssignmentReusesAnArrayOfTheSameSize)
{
    WzGL2Bitmap a, b, c;
    a.MakeFromKxBitmap(Ramp(4, 4));
    b.MakeEmpty(4, 4);
    // 2 by 8 has the 16 pixels of 4 by 4, so the assignment has to take over width and height even
    // where the array length already fits.
    c.MakeEmpty(2, 8);
    const float *own = b.GetRGBAPointer();
    b = a;
    EXPECT_EQ(own, b.GetRGBAPointer());
    EXPECT_EQ(Floats(a), Floats(b));
    c = a;
    EXPECT_EQ(4, c.GetWidth());
    EXPECT_EQ(4, c.GetHeight());
    EXPECT_EQ(Floats(a), Floats(c));
    a = WzGL2Bitmap();
    EXPECT_EQ(0, a.GetHeight());
    EXPECT_EQ(nullptr, a.GetRGBAPointer());
}

TEST(GL2Bitmap, ImpossibleSizesLeaveItEmpty)
{
    WzGL2Bitmap gl;
    for (auto size : {std::pair<int, int>(-1, 4), std::pair<int, int>(4, -1), std::pair<int, int>(INT_MAX, INT_MAX)}) {
        // Filled again in each round, so that a refused size has something to drop.
        gl.MakeEmpty(2, 2);
        EXPECT_EQ(KXERR, gl.MakeEmpty(size.first, size.second));
        EXPECT_EQ(0, gl.GetWidth());
        EXPECT_EQ(nullptr, gl.GetRGBAPointer());
    }
}

TEST(GL2Bitmap, SphereLightingNeedsARenderer)
{
    KxBitmap white;
    white.PrepareBitmap(4, 4);
    white.Clear(255, 255, 255, 255);
    WzGL2Bitmap gl;
    gl.MakeFromKxBitmap(white);
    EXPECT_EQ(KXERR, gl.ApplySphereLighting(nullptr));
    EXPECT_EQ(1.0f, Floats(gl)[0]);

    KxGLSL3DRenderer dark{};  // no lights, ambient grey
    dark.ambientColor[0] = dark.ambientColor[1] = dark.ambientColor[2] = 0.5f;
    EXPECT_EQ(KXOK, gl.ApplySphereLighting(&dark));
    const std::vector<float> lit = Floats(gl);
    EXPECT_EQ((std::vector<float>{0, 0, 0, 0}), std::vector<float>(lit.begin(), lit.begin() + 4));  // a corner lies off the sphere
    // Pixel (2, 2) is the sphere's centre: white 1.0 times ambient 0.5 gives 0.5.
    const size_t centre = (2 * 4 + 2) * 4;
    EXPECT_FLOAT_EQ(0.5f, lit[centre]);
}

}  // namespace
