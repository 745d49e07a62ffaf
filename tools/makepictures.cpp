// Draws the simulator's own pictures of runtime/misc/ (textures, explosion, flash and cloud
// masks, particle sprites, title pictures, banner, the menu's message pictures) from fixed-seed noise and simple shapes,
// and the icons of the reset tool's view control dialog (resettool/gui3d/icons/), and
// writes them as PNG files with the project's encoder.
//
//   kx_make_pictures <repository>          writes every picture into its directory of the repository
//   kx_make_pictures --check <repository>  fails unless every picture there is what it draws
//
// The alpha-mask pictures (explosion, flash, cloud, particle tile) are grey: the start-up
// takes their red channel, the particle drawing their brightest channel, as the alpha.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "base/kxarray.h"
#include "base/kxprintf.h"
#include "image/kxpngenc.h"
#include "os/kxfileio.h"

namespace {

const double pi = 3.14159265358979323846;

// A picture of 1 (grey), 3 (RGB) or 4 (RGBA) bytes a pixel, rows top first.
struct Picture {
    int width, height, channels;
    std::vector<unsigned char> bytes;

    Picture(int w, int h, int c) : width(w), height(h), channels(c), bytes((size_t)w * h * c, 0) {}
    unsigned char *At(int x, int y) { return bytes.data() + ((size_t)y * width + x) * channels; }
};

unsigned char Byte(double v)  // 0 to 1 onto 0 to 255, held within
{
    const double b = std::floor(v * 255.0 + 0.5);
    return b <= 0.0 ? 0 : (b >= 255.0 ? 255 : (unsigned char)b);
}

double Clamp01(double v)
{
    return v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v);
}

double SmoothStep(double t)
{
    return t * t * (3.0 - 2.0 * t);
}

// Value noise on a lattice of `cells` × `cells` random values that wraps around, so that a
// picture made of it tiles; Fractal adds octaves of doubling frequency and halving weight.
class TileNoise {
public:
    TileNoise(uint32_t seed, int cells) : cells(cells), values((size_t)cells * cells)
    {
        std::mt19937 generator(seed);
        for (double &v : values) {
            v = (double)(generator() >> 8) / (double)(1u << 24);
        }
    }
    double At(double u, double v) const  // u, v in cells; any value, wrapped
    {
        const double fu = std::floor(u), fv = std::floor(v);
        const int x0 = Wrap((int)fu), y0 = Wrap((int)fv), x1 = Wrap(x0 + 1), y1 = Wrap(y0 + 1);
        const double tu = SmoothStep(u - fu), tv = SmoothStep(v - fv);
        const double a = Value(x0, y0) + (Value(x1, y0) - Value(x0, y0)) * tu;
        const double b = Value(x0, y1) + (Value(x1, y1) - Value(x0, y1)) * tu;
        return a + (b - a) * tv;
    }
    double Fractal(double s, double t, int octaves) const  // s, t from 0 to 1 across the tile; result 0 to 1
    {
        double sum = 0.0, weight = 0.5, total = 0.0;
        int frequency = 1;
        for (int k = 0; k < octaves; ++k) {
            sum += weight * At(s * cells * frequency, t * cells * frequency);
            total += weight;
            weight *= 0.5;
            frequency *= 2;
        }
        return sum / total;
    }

private:
    int Wrap(int i) const { return ((i % cells) + cells) % cells; }
    double Value(int x, int y) const { return values[(size_t)y * cells + x]; }

    int cells;
    std::vector<double> values;
};

// Distance from the centre of a w × h picture, 1 at the middle of an edge.
double Radius(int x, int y, int w, int h)
{
    const double u = (2.0 * x + 1.0) / w - 1.0, v = (2.0 * y + 1.0) / h - 1.0;
    return std::sqrt(u * u + v * v);
}

// The ground tile is laid over every ground colour (the field's ground plane, its terrain,
// runways and taxiways), which multiply it: grey levels only, so that grass stays the field's
// green, asphalt its grey and the sea its blue; larger, lighter and darker patches with a
// finer grain over them.
Picture GroundTile(void)
{
    const int size = 128;
    Picture p(size, size, 3);
    const TileNoise coarse(101, 4), fine(102, 16);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double s = (double)x / size, t = (double)y / size;
            const double patch = coarse.Fractal(s, t, 3), grain = fine.Fractal(s, t, 2);
            const unsigned char level = Byte(0.8 + 0.12 * patch + 0.08 * grain);
            unsigned char *px = p.At(x, y);
            px[0] = px[1] = px[2] = level;
        }
    }
    return p;
}

Picture RunwayLight(void)
{
    const int size = 32;
    Picture p(size, size, 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double r = Radius(x, y, size, size);
            const double core = Clamp01(1.0 - r * 2.5), glow = Clamp01(1.0 - r);
            unsigned char *px = p.At(x, y);
            px[0] = 255;
            px[1] = Byte(0.85 + 0.15 * core);
            px[2] = Byte(0.6 + 0.4 * core);
            px[3] = Byte(Clamp01(core + 0.7 * glow * glow));
        }
    }
    return p;
}

// A soft round puff of brightness within a cell, its edge broken by noise.
void DrawPuff(Picture &p, int left, int top, int size, const TileNoise &noise, double offset)
{
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double r = Radius(x, y, size, size);
            const double n = noise.Fractal(offset + (double)x / size * 0.5, (double)y / size * 0.5, 3);
            const double falloff = Clamp01(1.0 - r * (0.7 + 0.4 * n));
            p.At(left + x, top + y)[0] = Byte(SmoothStep(falloff) * (0.7 + 0.3 * n));
        }
    }
}

Picture ParticleTile(void)  // 8 × 8 sprites; each particle uses one
{
    const int cell = 32;
    Picture p(cell * 8, cell * 8, 1);
    const TileNoise noise(201, 8);
    for (int k = 0; k < 64; ++k) {
        DrawPuff(p, (k % 8) * cell, (k / 8) * cell, cell, noise, k / 8.0);
    }
    return p;
}

Picture Particle(void)
{
    const int size = 32;
    Picture p(size, size, 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            unsigned char *px = p.At(x, y);
            px[0] = px[1] = px[2] = 255;
            px[3] = Byte(SmoothStep(Clamp01(1.0 - Radius(x, y, size, size))));
        }
    }
    return p;
}

// Fire: a ball whose edge and inside churn with noise, brightest at the heart.
Picture Explosion(int k)
{
    const int size = 64;
    Picture p(size, size, 1);
    const TileNoise noise(300 + (uint32_t)k, 6);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double n = noise.Fractal((double)x / size, (double)y / size, 4);
            const double r = Radius(x, y, size, size) * (0.7 + 0.6 * n);
            const double body = SmoothStep(Clamp01(1.0 - r));
            p.At(x, y)[0] = Byte(Clamp01(body * (0.45 + 1.1 * n)));
        }
    }
    return p;
}

// A burst: a hot centre and rays whose number and turn change with the picture.
Picture Flash(int k)
{
    const int size = 64;
    Picture p(size, size, 1);
    const int rays = 5 + k % 4;
    const double turn = k * 0.37;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double u = (2.0 * x + 1.0) / size - 1.0, v = (2.0 * y + 1.0) / size - 1.0;
            const double r = std::sqrt(u * u + v * v), angle = std::atan2(v, u);
            const double ray = std::pow(std::fabs(std::cos(rays * angle * 0.5 + turn)), 8.0);
            const double core = Clamp01(1.0 - r * 2.2);
            const double streak = Clamp01(1.0 - r) * ray;
            p.At(x, y)[0] = Byte(Clamp01(core + 0.8 * streak));
        }
    }
    return p;
}

// A layer of cloud that tiles: noise above a threshold, soft at its edges.
Picture Cloud(int k)
{
    const int size = 64;
    Picture p(size, size, 1);
    const TileNoise noise(400 + (uint32_t)k, 4);
    const double threshold = 0.38 + 0.02 * (k % 5);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double n = noise.Fractal((double)x / size, (double)y / size, 4);
            p.At(x, y)[0] = Byte(SmoothStep(Clamp01((n - threshold) * 3.0)));
        }
    }
    return p;
}

bool InsideTriangle(double px, double py, const double t[6])
{
    const double d1 = (px - t[2]) * (t[1] - t[3]) - (t[0] - t[2]) * (py - t[3]);
    const double d2 = (px - t[4]) * (t[3] - t[5]) - (t[2] - t[4]) * (py - t[5]);
    const double d3 = (px - t[0]) * (t[5] - t[1]) - (t[4] - t[0]) * (py - t[1]);
    const bool negative = d1 < 0 || d2 < 0 || d3<0, positive = d1> 0 || d2 > 0 || d3 > 0;
    return !(negative && positive);
}

// A jet seen from above in triangles, in units of the picture's height around (cx, cy),
// its nose up or (facingLeft) to the left.
void DrawJet(Picture &p, double cx, double cy, double scale, bool facingLeft, const unsigned char colour[3])
{
    const double shapes[][6] = {
        {0.0, -0.5, -0.08, 0.4, 0.08, 0.4},   // fuselage
        {0.0, -0.12, -0.45, 0.2, 0.45, 0.2},  // wings
        {0.0, 0.2, -0.18, 0.42, 0.18, 0.42},  // tail plane
    };
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            const double across = ((double)x - cx) / (scale * p.height), down = ((double)y - cy) / (scale * p.height);
            const double u = facingLeft ? down : across, v = facingLeft ? across : down;
            for (const double *t : shapes) {
                if (InsideTriangle(u, v, t)) {
                    memcpy(p.At(x, y), colour, 3);
                    break;
                }
            }
        }
    }
}

Picture Title(int k)
{
    const int w = 320, h = 240;
    Picture p(w, h, 3);
    const TileNoise clouds(500 + (uint32_t)k, 4);
    const double horizon = 0.62 + 0.06 * k;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double s = (double)x / w, t = (double)y / h;
            unsigned char *px = p.At(x, y);
            if (t < horizon) {
                const double c = SmoothStep(Clamp01((clouds.Fractal(s, t * 0.75, 3) - 0.5) * 3.0));
                const double up = t / horizon;
                px[0] = Byte(0.15 + 0.45 * up + 0.4 * c);
                px[1] = Byte(0.35 + 0.4 * up + 0.25 * c);
                px[2] = Byte(0.75 + 0.15 * up + 0.1 * c);
            } else {
                const double down = (t - horizon) / (1.0 - horizon);
                px[0] = Byte(0.25 - 0.1 * down);
                px[1] = Byte(0.4 - 0.15 * down);
                px[2] = Byte(0.2 - 0.08 * down);
            }
        }
    }
    const unsigned char dark[3] = {40, 44, 52};
    DrawJet(p, w * (0.35 + 0.3 * k), h * 0.35, 0.45, false, dark);
    return p;
}

Picture Banner(void)
{
    const int w = 128, h = 32;
    Picture p(w, h, 3);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            unsigned char *px = p.At(x, y);
            const double t = (double)y / h;
            px[0] = Byte(0.1 + 0.1 * t);
            px[1] = Byte(0.2 + 0.15 * t);
            px[2] = Byte(0.45 + 0.3 * t);
            if (h / 2 - 2 <= y && y < h / 2 + 2 && 34 <= x) {
                px[0] = px[1] = px[2] = 230;  // a contrail behind the jet
            }
        }
    }
    const unsigned char white[3] = {240, 240, 240};
    DrawJet(p, 18, h * 0.5, 0.9, true, white);
    return p;
}

// The menu's message pictures, shown in the Japanese interface below the middle of the
// window: a jet with a sign after it on a transparent ground (0 new flight: a plus; 1 fly:
// an arrow ahead; 2 replay: an arrow back). The menu recolours the opaque pixels of the
// new-flight and replay pictures as they blink; the fly picture keeps its yellow.
Picture MessagePicture(int kind)
{
    const int w = 64, h = 24;
    Picture p(w, h, 4);
    const unsigned char white[3] = {240, 240, 240}, yellow[3] = {250, 210, 40};
    const unsigned char *colour = kind == 1 ? yellow : white;
    DrawJet(p, 16, h * 0.5, 0.9, true, colour);
    for (int y = 0; y < h; ++y) {
        for (int x = 36; x < w - 4; ++x) {
            const int dx = x - 48, dy = y - h / 2;
            bool sign = false;
            if (kind == 0) {
                sign = (abs(dx) <= 8 && abs(dy) <= 1) || (abs(dy) <= 8 && abs(dx) <= 1);
            } else if (kind == 1) {
                sign = dx >= -8 && dx <= 8 && abs(dy) <= (8 - dx) / 2;
            } else {
                sign = dx >= -8 && dx <= 8 && abs(dy) <= (dx + 8) / 2;
            }
            if (sign) {
                memcpy(p.At(x, y), colour, 3);
            }
        }
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            unsigned char *px = p.At(x, y);
            px[3] = (px[0] != 0 || px[1] != 0 || px[2] != 0) ? 255 : 0;
        }
    }
    return p;
}

struct Named {
    std::string name;
    Picture picture;
};

// The icons of the reset tool's view control dialog (resettool/gui3d/icons/): light shapes
// with a dark rim on a transparent ground, so that they read on any button colour. A shape
// is a test of a point in pixel units (x right, y down, the picture's top-left corner at
// 0, 0); each pixel takes the share of 4 × 4 sample points inside it.
typedef std::function<bool(double, double)> Shape;

struct Layer {
    Shape shape;
    unsigned char colour[3];
};

const unsigned char iconLight[3] = {235, 235, 235}, iconRim[3] = {30, 30, 30};

Shape Union(std::vector<Shape> parts)
{
    return [parts](double x, double y) {
        for (const Shape &part : parts) {
            if (part(x, y)) {
                return true;
            }
        }
        return false;
    };
}

Shape Capsule(double x0, double y0, double x1, double y1, double r)  // a stroke of half width r
{
    return [=](double x, double y) {
        const double dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
        double t = len2 > 0.0 ? ((x - x0) * dx + (y - y0) * dy) / len2 : 0.0;
        t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
        const double ex = x - (x0 + t * dx), ey = y - (y0 + t * dy);
        return ex * ex + ey * ey <= r * r;
    };
}

Shape Triangle(double ax, double ay, double bx, double by, double cx, double cy)
{
    return [=](double x, double y) {
        const double d1 = (x - bx) * (ay - by) - (ax - bx) * (y - by);
        const double d2 = (x - cx) * (by - cy) - (bx - cx) * (y - cy);
        const double d3 = (x - ax) * (cy - ay) - (cx - ax) * (y - ay);
        const bool negative = d1 < 0.0 || d2 < 0.0 || d3<0.0, positive = d1> 0.0 || d2 > 0.0 || d3 > 0.0;
        return !(negative && positive);
    };
}

Shape Box(double x0, double y0, double x1, double y1)
{
    return [=](double x, double y) { return x0 <= x && x <= x1 && y0 <= y && y <= y1; };
}

Shape Disc(double cx, double cy, double r)
{
    return [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}

// A stroke of half width w along the circle of radius r from angle a0 to a1 (degrees,
// counter-clockwise as seen, 0 to the right).
Shape Arc(double cx, double cy, double r, double w, double a0, double a1)
{
    return [=](double x, double y) {
        const double dx = x - cx, dy = cy - y, d = std::sqrt(dx * dx + dy * dy);
        double a = std::atan2(dy, dx) * 180.0 / pi;
        while (a < a0) {
            a += 360.0;
        }
        return std::fabs(d - r) <= w && a <= a1;
    };
}

// The point of a circle at an angle (degrees, counter-clockwise as seen).
void OnCircle(double &x, double &y, double cx, double cy, double r, double a)
{
    x = cx + r * std::cos(a * pi / 180.0);
    y = cy - r * std::sin(a * pi / 180.0);
}

// An arrowhead at the end of an arc at angle a, pointing along the turn (turn +1
// counter-clockwise, -1 clockwise).
Shape ArcHead(double cx, double cy, double r, double a, int turn)
{
    double tipX, tipY, outX, outY, inX, inY;
    OnCircle(tipX, tipY, cx, cy, r, a + turn * 40.0);
    OnCircle(outX, outY, cx, cy, r + 3.5, a);
    OnCircle(inX, inY, cx, cy, r - 3.5, a);
    return Triangle(tipX, tipY, outX, outY, inX, inY);
}

Picture DrawIcon(int w, int h, const std::vector<Layer> &layers)
{
    std::vector<double> rgb((size_t)w * h * 3, 0.0), alpha((size_t)w * h, 0.0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const size_t i = (size_t)y * w + x;
            for (const Layer &layer : layers) {
                int hits = 0;
                for (int sy = 0; sy < 4; ++sy) {
                    for (int sx = 0; sx < 4; ++sx) {
                        hits += layer.shape(x + (sx + 0.5) / 4.0, y + (sy + 0.5) / 4.0) ? 1 : 0;
                    }
                }
                const double c = hits / 16.0;
                for (int k = 0; k < 3; ++k) {
                    rgb[i * 3 + k] = layer.colour[k] / 255.0 * c + rgb[i * 3 + k] * (1.0 - c);
                }
                alpha[i] = c + alpha[i] * (1.0 - c);
            }
        }
    }
    Picture p(w, h, 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            double rim = 0.0;  // the shape's cover grown by one pixel
            for (int ny = std::max(0, y - 1); ny <= std::min(h - 1, y + 1); ++ny) {
                for (int nx = std::max(0, x - 1); nx <= std::min(w - 1, x + 1); ++nx) {
                    rim = std::max(rim, alpha[(size_t)ny * w + nx]);
                }
            }
            const size_t i = (size_t)y * w + x;
            const double a = alpha[i], total = a + rim * (1.0 - a);
            unsigned char *px = p.At(x, y);
            for (int k = 0; k < 3; ++k) {
                const double premultiplied = rgb[i * 3 + k] + iconRim[k] / 255.0 * rim * (1.0 - a);
                px[k] = total > 0.0 ? Byte(premultiplied / total) : 0;
            }
            px[3] = Byte(total);
        }
    }
    return p;
}

Picture LightIcon(const Shape &shape)
{
    return DrawIcon(16, 16, {{shape, {iconLight[0], iconLight[1], iconLight[2]}}});
}

Picture ShiftIcon(void)  // the Shift key's upward arrow
{
    return LightIcon(Union({Triangle(8.0, 1.5, 14.5, 8.0, 1.5, 8.0), Box(5.0, 8.0, 11.0, 14.5)}));
}

Picture RotationIcon(void)  // a circular arrow
{
    return LightIcon(Union({Arc(8.0, 8.0, 5.0, 1.0, 60.0, 330.0), ArcHead(8.0, 8.0, 5.0, 330.0, -1)}));
}

Picture ScrollIcon(void)  // arrows to the four sides
{
    return LightIcon(Union({Capsule(3.0, 8.0, 13.0, 8.0, 1.0), Capsule(8.0, 3.0, 8.0, 13.0, 1.0), Triangle(8.0, 0.5, 11.0, 4.0, 5.0, 4.0),
                            Triangle(8.0, 15.5, 11.0, 12.0, 5.0, 12.0), Triangle(0.5, 8.0, 4.0, 5.0, 4.0, 11.0), Triangle(15.5, 8.0, 12.0, 5.0, 12.0, 11.0)}));
}

Picture RollIcon(int turn)  // wings under an arc that turns left (+1) or right (-1)
{
    const double end = turn > 0 ? 160.0 : 20.0;
    return LightIcon(Union({Arc(8.0, 9.0, 5.5, 1.0, 20.0, 160.0), ArcHead(8.0, 9.0, 5.5, end, turn), Box(4.5, 12.8, 11.5, 13.8), Disc(8.0, 13.3, 1.2)}));
}

Picture ArrowIcon(int dx, int dy)  // a triangle pointing to one side
{
    // The upward triangle turned so that its tip points along (dx, dy).
    auto turned = [dx, dy](double u, double v, double &x, double &y) {  // u across, v along the tip (from the centre)
        x = 8.0 + u * (dy != 0 ? 1.0 : 0.0) + v * dx;
        y = 8.0 + u * (dx != 0 ? 1.0 : 0.0) + v * dy;
    };
    double ax, ay, bx, by, cx, cy;
    turned(0.0, 6.0, ax, ay);
    turned(-6.0, -4.5, bx, by);
    turned(6.0, -4.5, cx, cy);
    return LightIcon(Triangle(ax, ay, bx, by, cx, cy));
}

Picture Turn90Icon(int side)  // a bent arrow: up, then off to the left (-1) or right (+1)
{
    const double foot = 8.0 - 4.0 * side, tip = 8.0 + 6.5 * side;
    return LightIcon(Union({Capsule(foot, 14.0, foot, 6.0, 1.0), Capsule(foot, 6.0, tip - 2.5 * side, 6.0, 1.0),
                            Triangle(tip, 6.0, tip - 4.0 * side, 2.5, tip - 4.0 * side, 9.5)}));
}

Picture AttitudeIndicatorIcon(void)  // sky over ground in a round face, the aircraft symbol across it
{
    const Shape face = Disc(8.0, 8.0, 6.8);
    const Shape sky = [face](double x, double y) { return face(x, y) && y < 8.0; };
    const Shape ground = [face](double x, double y) { return face(x, y) && y >= 8.0; };
    return DrawIcon(16, 16,
                    {{sky, {80, 150, 235}},
                     {ground, {160, 105, 55}},
                     {Box(3.0, 7.6, 13.0, 8.4), {iconLight[0], iconLight[1], iconLight[2]}},
                     {Union({Box(4.0, 9.0, 6.5, 10.0), Box(9.5, 9.0, 12.0, 10.0), Disc(8.0, 9.5, 1.0)}), {250, 210, 40}}});
}

Picture CrossHairIcon(void)  // a ring with a cross through it
{
    return LightIcon(Union({Arc(8.0, 8.0, 4.5, 0.7, 0.0, 360.0), Box(7.4, 1.0, 8.6, 15.0), Box(1.0, 7.4, 15.0, 8.6)}));
}

Picture LockIcon(void)  // a padlock
{
    const Shape shackle = Union({Arc(8.0, 6.5, 3.3, 0.9, 0.0, 180.0), Box(3.8, 6.5, 5.6, 8.0), Box(10.4, 6.5, 12.2, 8.0)});
    const Shape body = Box(2.5, 8.0, 13.5, 14.5);
    const Shape keyhole = Union({Disc(8.0, 10.5, 1.3), Box(7.5, 10.5, 8.5, 13.0)});
    return DrawIcon(16, 16, {{shackle, {iconLight[0], iconLight[1], iconLight[2]}}, {body, {225, 180, 45}}, {keyhole, {iconRim[0], iconRim[1], iconRim[2]}}});
}

Picture OrthoPersIcon(void)  // a square, a slash and a frustum: orthographic or perspective
{
    auto outline = [](std::vector<double> xy) {  // a closed polyline of strokes
        std::vector<Shape> strokes;
        const size_t n = xy.size() / 2;
        for (size_t i = 0; i < n; ++i) {
            const size_t j = (i + 1) % n;
            strokes.push_back(Capsule(xy[2 * i], xy[2 * i + 1], xy[2 * j], xy[2 * j + 1], 0.8));
        }
        return Union(strokes);
    };
    return DrawIcon(40, 16,
                    {{Union({outline({2.5, 2.5, 13.5, 2.5, 13.5, 13.5, 2.5, 13.5}), Capsule(17.5, 13.5, 22.5, 2.5, 0.8),
                             outline({29.5, 4.5, 34.5, 4.5, 37.5, 13.5, 26.5, 13.5})}),
                      {iconLight[0], iconLight[1], iconLight[2]}}});
}

// The view control dialog's icons under the names the build gives them (lower-case file
// names of WzGui3DIcon's members).
void AddIcons(std::vector<Named> &all)
{
    const std::string dir = "resettool/gui3d/icons/";
    all.push_back({dir + "shift.png", ShiftIcon()});
    all.push_back({dir + "rotation.png", RotationIcon()});
    all.push_back({dir + "scroll.png", ScrollIcon()});
    all.push_back({dir + "rollleft.png", RollIcon(1)});
    all.push_back({dir + "rollright.png", RollIcon(-1)});
    all.push_back({dir + "up.png", ArrowIcon(0, -1)});
    all.push_back({dir + "down.png", ArrowIcon(0, 1)});
    all.push_back({dir + "left.png", ArrowIcon(-1, 0)});
    all.push_back({dir + "right.png", ArrowIcon(1, 0)});
    all.push_back({dir + "left90.png", Turn90Icon(-1)});
    all.push_back({dir + "right90.png", Turn90Icon(1)});
    all.push_back({dir + "attitudeindicator.png", AttitudeIndicatorIcon()});
    all.push_back({dir + "crosshair.png", CrossHairIcon()});
    all.push_back({dir + "lock.png", LockIcon()});
    all.push_back({dir + "orthopers.png", OrthoPersIcon()});
}

std::vector<Named> AllPictures(void)
{
    std::vector<Named> all;
    const std::string misc = "runtime/misc/";
    all.push_back({misc + "groundtile.png", GroundTile()});
    all.push_back({misc + "rwlight.png", RunwayLight()});
    all.push_back({misc + "particle_tile.png", ParticleTile()});
    all.push_back({misc + "particle01.png", Particle()});
    char name[32];
    for (int k = 1; k <= 10; ++k) {
        snprintf(name, sizeof(name), "explosion%02d.png", k);
        all.push_back({misc + name, Explosion(k)});
        snprintf(name, sizeof(name), "flash%02d.png", k);
        all.push_back({misc + name, Flash(k)});
        snprintf(name, sizeof(name), "cloud%02d.png", k);
        all.push_back({misc + name, Cloud(k)});
    }
    for (int k = 0; k < 2; ++k) {
        snprintf(name, sizeof(name), "title%02d.png", k);
        all.push_back({misc + name, Title(k)});
    }
    all.push_back({misc + "banner.png", Banner()});
    all.push_back({misc + "newfltmsg.png", MessagePicture(0)});
    all.push_back({misc + "simflymsg.png", MessagePicture(1)});
    all.push_back({misc + "simrepmsg.png", MessagePicture(2)});
    AddIcons(all);
    return all;
}

// The PNG file of a picture; empty when it cannot be encoded. The encoder's progress lines
// are silenced.
KxArray<unsigned char> Encode(const Picture &p)
{
    static const int colorType[5] = {0, 0, 0, 2, 6};
    KxMemoryPngEncoder encoder;
    const KXBOOL before = KxPrintf::masterSwitch;
    KxPrintf::masterSwitch = KXFALSE;
    const int ok = encoder.Encode(p.width, p.height, 8, colorType[p.channels], p.bytes.data());
    KxPrintf::masterSwitch = before;
    KxArray<unsigned char> file;
    if (ok == 1) {
        file.Set((long)encoder.GetLength(), encoder.GetByteData());
    }
    return file;
}

bool SameBytes(const KxArray<unsigned char> &a, const KxArray<unsigned char> &b)
{
    return a.GetN() == b.GetN() && (a.GetN() == 0 || memcmp(a.GetArray(), b.GetArray(), (size_t)a.GetN()) == 0);
}

}  // namespace

int main(int argc, char **argv)
{
    const bool check = argc == 3 && strcmp(argv[1], "--check") == 0;
    if (argc != 2 && !check) {
        KxErrOut("Usage: kx_make_pictures [--check] <repository>\n");
        return 2;
    }
    const std::string dir = argv[argc - 1];
    int nBad = 0;
    for (const Named &n : AllPictures()) {
        const std::string path = dir + "/" + n.name;
        const KxArray<unsigned char> png = Encode(n.picture);
        if (png.GetN() == 0) {
            KxErrOut("Cannot encode %s\n", n.name.c_str());
            ++nBad;
        } else if (check) {
            KxFileIO::File file(path.c_str(), "rb");
            if (!SameBytes(png, file.Fread())) {
                KxErrOut("%s is not the picture that kx_make_pictures draws\n", path.c_str());
                ++nBad;
            }
        } else {
            KxFileIO::File file(path.c_str(), "wb");
            if (file.Fwrite(png) != KXOK || file.Fclose() != KXOK) {
                KxErrOut("Cannot write %s\n", path.c_str());
                ++nBad;
            }
        }
    }
    return nBad == 0 ? 0 : 1;
}
