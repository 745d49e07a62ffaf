#include "base/kxcolor.h"

#include "base/kxtolerance.h"

namespace {

unsigned char ByteFromProduct(double v)
{
    if (!(v > 0.0)) {
        return 0;  // negative, or not a number
    }
    return v >= 255.0 ? 255 : (unsigned char)v;
}

unsigned char ByteFromDouble(double c)
{
    return ByteFromProduct(c * 255.0);
}

unsigned char ByteFromFloat(float c)
{
    return ByteFromProduct((double)(c * 255.0f));
}

unsigned char ByteFromInt(int c)
{
    return c < 0 ? 0 : (c > 255 ? 255 : (unsigned char)c);
}

template <class C, class Convert>
void SetBytes(unsigned char rgba[4], Convert convert, C r, C g, C b, C a)
{
    rgba[0] = convert(r);
    rgba[1] = convert(g);
    rgba[2] = convert(b);
    rgba[3] = convert(a);
}

unsigned char ByteFrom5Bit(int f)
{
    return (unsigned char)(f * 255 / 31);
}

// The inverse of ByteFrom5Bit: the level whose byte lies nearest, c·31/255 rounded, so
// every byte that ByteFrom5Bit makes reads back as its own level and a colour survives any
// number of saves and loads.
int FiveBitFromByte(int c)
{
    return (c * 31 + 127) / 255;
}

}  // namespace

void KxColor::SetDoubleRGB(double r, double g, double b)
{
    SetDoubleRGBA(r, g, b, 1.0);
}

void KxColor::SetDoubleRGBA(double r, double g, double b, double a)
{
    SetBytes(rgba, ByteFromDouble, r, g, b, a);
}

void KxColor::SetFloatRGB(float r, float g, float b)
{
    SetFloatRGBA(r, g, b, 1.0f);
}

void KxColor::SetFloatRGBA(float r, float g, float b, float a)
{
    SetBytes(rgba, ByteFromFloat, r, g, b, a);
}

void KxColor::SetIntRGB(int r, int g, int b)
{
    SetIntRGBA(r, g, b, 255);
}

void KxColor::SetIntRGBA(int r, int g, int b, int a)
{
    SetBytes(rgba, ByteFromInt, r, g, b, a);
}

void KxColor::Set15BitRGB(int v)
{
    rgba[0] = ByteFrom5Bit((v >> 5) & 31);
    rgba[1] = ByteFrom5Bit((v >> 10) & 31);
    rgba[2] = ByteFrom5Bit(v & 31);
    rgba[3] = 255;
}

int KxColor::Get15BitColor() const
{
    return (FiveBitFromByte(rgba[1]) << 10) | (FiveBitFromByte(rgba[0]) << 5) | FiveBitFromByte(rgba[2]);
}

void KxColor::GetIntRGB(int &r, int &g, int &b) const
{
    r = rgba[0];
    g = rgba[1];
    b = rgba[2];
}

void KxColor::GetDoubleRGB(double &r, double &g, double &b) const
{
    r = Rd();
    g = Gd();
    b = Bd();
}

void KxColor::SetRainbowColor(double t)
{
    double r = 0.0, g = 0.0, b = 0.0;
    if (t < 0.0) {
        b = 1.0;
    } else if (t < 0.25) {
        g = 4.0 * t;
        b = 1.0;
    } else if (t < 0.5) {
        g = 1.0;
        b = 1.0 - 4.0 * (t - 0.25);
    } else if (t < 0.75) {
        r = 4.0 * (t - 0.5);
        g = 1.0;
    } else if (t < 1.0) {
        r = 1.0;
        g = 1.0 - 4.0 * (t - 0.75);
    } else {
        r = 1.0;
    }
    SetDoubleRGB(r, g, b);
}

void KxColor::SetDoubleHSV(double h, double s, double v)
{
    SetDoubleHSVA(h, s, v, 1.0);
}

// The hue picks channel weights on six intervals; each channel is its weight lifted toward
// 1 by the missing saturation, times the value.
void KxColor::SetDoubleHSVA(double h, double s, double v, double a)
{
    double x = 6.0 * h;
    if (!(x >= 0.0 && x <= 6.0)) {
        x = 0.0;
    }
    double w[3];
    if (x < 1.0) {
        w[0] = 1.0, w[1] = x, w[2] = 0.0;
    } else if (x < 2.0) {
        w[0] = 2.0 - x, w[1] = 1.0, w[2] = 0.0;
    } else if (x < 3.0) {
        w[0] = 0.0, w[1] = 1.0, w[2] = x - 2.0;
    } else if (x < 4.0) {
        w[0] = 0.0, w[1] = 4.0 - x, w[2] = 1.0;
    } else if (x < 5.0) {
        w[0] = x - 4.0, w[1] = 0.0, w[2] = 1.0;
    } else {
        w[0] = 1.0, w[1] = 0.0, w[2] = 6.0 - x;
    }
    for (int i = 0; i < 3; ++i) {
        rgba[i] = ByteFromProduct((w[i] * s + (1.0 - s)) * v * 255.0);
    }
    rgba[3] = ByteFromDouble(a);
}

double KxColor::Hd() const
{
    const double r = Rd(), g = Gd(), b = Bd();
    const double mx = r > g ? (r > b ? r : b) : (g > b ? g : b);
    const double mn = r < g ? (r < b ? r : b) : (g < b ? g : b);
    if (mx - mn < KxTolerance) {
        return 0.0;
    }
    const double rr = (r - mn) / (mx - mn), gg = (g - mn) / (mx - mn), bb = (b - mn) / (mx - mn);
    double h;
    if (r > g && r > b) {
        h = (g > b) ? gg / 6.0 : (6.0 - bb) / 6.0;
    } else if (g > b) {
        h = (r > b) ? (2.0 - rr) / 6.0 : (bb + 2.0) / 6.0;
    } else {
        h = (r < g) ? (4.0 - gg) / 6.0 : (rr + 4.0) / 6.0;
    }
    return h < 0.0 ? 0.0 : (h > 1.0 ? 1.0 : h);
}

double KxColor::Sd() const
{
    const double mx = Vd();
    if (mx < KxTolerance) {
        return 0.0;
    }
    const double r = Rd(), g = Gd(), b = Bd();
    const double mn = r < g ? (r < b ? r : b) : (g < b ? g : b);
    return 1.0 - mn / mx;
}

double KxColor::Vd() const
{
    const double r = Rd(), g = Gd(), b = Bd();
    return r > g ? (r > b ? r : b) : (g > b ? g : b);
}

int KxColor::Hi() const
{
    const double h = Hd();
    if (h <= 0.0) {
        return 0;
    }
    return h > 1.0 ? 255 : (int)(h * 255.0);
}

int KxColor::Si() const
{
    return (int)(Sd() * 255.0);
}

int KxColor::Vi() const
{
    return (int)(Vd() * 255.0);
}

#define KX_SHARED_COLOR(name, r, g, b)       \
    const KxColor &name()                    \
    {                                        \
        static const KxColor color(r, g, b); \
        return color;                        \
    }

KX_SHARED_COLOR(KxBlack, 0.0, 0.0, 0.0)
KX_SHARED_COLOR(KxBlue, 0.0, 0.0, 1.0)
KX_SHARED_COLOR(KxRed, 1.0, 0.0, 0.0)
KX_SHARED_COLOR(KxMagenta, 1.0, 0.0, 1.0)
KX_SHARED_COLOR(KxGreen, 0.0, 1.0, 0.0)
KX_SHARED_COLOR(KxCyan, 0.0, 1.0, 1.0)
KX_SHARED_COLOR(KxYellow, 1.0, 1.0, 0.0)
KX_SHARED_COLOR(KxWhite, 1.0, 1.0, 1.0)
KX_SHARED_COLOR(KxDarkBlue, 0.0, 0.0, 0.5)
KX_SHARED_COLOR(KxDarkRed, 0.5, 0.0, 0.0)
KX_SHARED_COLOR(KxDarkMagenta, 0.5, 0.0, 0.5)
KX_SHARED_COLOR(KxDarkGreen, 0.0, 0.5, 0.0)
KX_SHARED_COLOR(KxDarkCyan, 0.0, 0.5, 0.5)
KX_SHARED_COLOR(KxDarkYellow, 0.5, 0.5, 0.0)
KX_SHARED_COLOR(KxGray, 0.5, 0.5, 0.5)
KX_SHARED_COLOR(KxDarkGray, 0.25, 0.25, 0.25)

#undef KX_SHARED_COLOR

const KxColor &KxThreeBitColor(int n)
{
    static const KxColor table[8] = {
        KxColor(0.25, 0.25, 0.25), KxColor(0.0, 0.0, 1.0), KxColor(1.0, 0.0, 0.0), KxColor(1.0, 0.0, 1.0),
        KxColor(0.0, 1.0, 0.0),    KxColor(0.0, 1.0, 1.0), KxColor(1.0, 1.0, 0.0), KxColor(0.75, 0.75, 0.75),
    };
    const int i = n % 8;
    return table[i > 0 ? i : 0];
}

KxColor KxGrayScale(double level)
{
    return KxColor(level, level, level);
}
