// The engine, weapon and status gauges: brake and gear lights, bar gauges, G meter,
// throttle, ammunition and tachometers. Rectangular gauges are laid out from (0, 0) at the
// lower-left to (1, 1) at the upper-right corner, round ones with the rim at radius 1.

#include <math.h>
#include <stdio.h>

#include <algorithm>

#include "base/kxstring.h"
#include "cockpit/wzinstrumentpanel.h"

namespace {

// The dial point at distance r in direction a (radians clockwise from +y).
double DialX(double r, double a)
{
    return r * sin(a);
}
double DialY(double r, double a)
{
    return r * cos(a);
}

// The G meter's scale: -3 G at 0.05 of the height to 9 G at 0.95.
double GHeight(double g)
{
    return (g + 3.0) * 0.8999999999999999 / 12.0 + 0.05;
}

// A pointer triangle aimed from the right at height y of a vertical scale.
void PointerAt(double xy[6], double y)
{
    const double p[6] = {0.75, y, 0.9, y - 0.05, 0.9, y + 0.05};
    std::copy(p, p + 6, xy);
}

// Throttle dial angle: idle at -135 degrees, maximum at +135.
double ThrottleAngle(double t)
{
    return 4.71238898038469 * t - 2.356194490192345;
}

// A tachometer draws its scale only over a range it can step through: from 0 to 100000 rpm,
// the two ends apart.
bool HasUsableRange(int from, int to)
{
    return 0 <= from && from <= 100000 && 0 <= to && to <= 100000;
}

}  // namespace

void WzInstrumentPanel::DrawBrake3d(const double &brake)
{
    AddRectangularInstrumentFrameVertexArray(layout.brake.min, layout.brake.max);
    if (brake > 0.5) {
        AddText(RectMatrix(layout.brake.min, layout.brake.max), 0.19999999999999996, 0.38, 0.2, 0.24, "BRK", KxWhite());
    }
}

void WzInstrumentPanel::DrawGear3d(const double &gear)
{
    AddRectangularInstrumentFrameVertexArray(layout.gear.min, layout.gear.max);
    if (gear > 0.99) {
        const KxMatrix4x4 m = RectMatrix(layout.gear.min, layout.gear.max);
        AddText(m, 0.14, 0.51, 0.18, 0.22, "GEAR", KxGreen());
        AddText(m, 0.14, 0.51 - 1.2 * 0.22, 0.18, 0.22, "DOWN", KxGreen());
    }
}

// The name runs upwards along the left half, the end labels at the bottom and top, eleven
// ticks and a pointer that is not held within the scale.
void WzInstrumentPanel::DrawSimpleRectInstrument3d(const KxVec2 &min, const KxVec2 &max, const char *name, const char *label0, const char *label1,
                                                   const double &value)
{
    AddRectangularInstrumentFrameVertexArray(min, max);
    const KxMatrix4x4 m = RectMatrix(min, max);
    KxMatrix4x4 upwards = m;
    upwards.Translate(0.35, 0.25, 0.0);
    upwards.RotateXY(M_PI / 2.0);
    AddText(upwards, 0.0, 0.0, 0.1, 0.25, name, KxWhite());
    AddText(m, 0.1, 0.05, 0.15, 0.08, label0, KxWhite());
    AddText(m, 0.1, 0.87, 0.15, 0.08, label1, KxWhite());
    for (int i = 0; i <= 10; ++i) {
        const double y = (double)i * 10.0 * 0.71 / 100.0 + 0.16;
        AddFaceLine(m, 0.5, y, 0.7, y, KxWhite());
    }
    double pointer[6];
    PointerAt(pointer, 0.71 * value + 0.16);
    AddFaceTriangle(m, pointer, KxWhite());
}

void WzInstrumentPanel::DrawG3d(const double &g)
{
    AddRectangularInstrumentFrameVertexArray(layout.gLoading.min, layout.gLoading.max);
    const KxMatrix4x4 m = RectMatrix(layout.gLoading.min, layout.gLoading.max);
    AddText(m, 0.1, 0.2, 0.2, 0.1, "G", KxWhite());
    for (int label = -3; label <= 9; label += 3) {
        KxString text;
        text.Printf("% d", label);
        AddText(m, 1.0 / 3.0, GHeight(label) - 1.0 / 30.0, 2.0 / 15.0, 1.0 / 15.0, text.Txt(), KxWhite());
    }
    for (int tick = -3; tick <= 9; ++tick) {
        const KxColor &color = (tick <= -2 || 8 <= tick) ? KxRed() : (6 <= tick ? KxYellow() : KxWhite());
        AddFaceLine(m, 2.0 / 3.0, GHeight(tick), 0.75, GHeight(tick), color);
    }
    // The colour comes from the reading as it is, the position from the reading held on the scale.
    const KxColor &color = ((4.0 < g && g < 6.0) || (-1.0 < g && g < -0.5)) ? KxYellow() : ((g < -1.0 || 6.0 < g) ? KxRed() : KxWhite());
    double pointer[6];
    PointerAt(pointer, GHeight(std::clamp(g, -3.0, 9.0)));
    AddFaceTriangle(m, pointer, color);
}

void WzInstrumentPanel::DrawEngine3d(const double &throttle, KXBOOL afterBurner)
{
    AddCircularInstrumentFrameVertexArray(layout.throttle.pos, layout.throttle.radius);
    const KxMatrix4x4 m = GaugeMatrix(layout.throttle.pos, layout.throttle.radius);
    for (int i = 0; i <= 100; i += 2) {
        const double a = ThrottleAngle((double)i / 100.0);
        const double inner = (i % 10 == 0) ? 0.81 : 0.9;
        AddFaceLine(m, DialX(1.0, a), DialY(1.0, a), DialX(inner, a), DialY(inner, a), KxWhite());
    }
    for (const auto &label : {std::make_pair(0.0, "IDLE"), std::make_pair(1.0, "MAX")}) {
        const double a = ThrottleAngle(label.first);
        AddText(m, DialX(0.72, a) - 0.225, DialY(0.72, a) - 0.075, 0.1125, 0.15, label.second, KxWhite());
    }
    AddNeedle(m, 0.02, 0.9, ThrottleAngle(throttle), 0.02);
    if (afterBurner == KXTRUE) {
        const double x0 = -0.225, y0 = -0.825, x1 = 0.225, y1 = -0.525;
        const double lower[6] = {x0, y0, x1, y0, x1, y1}, upper[6] = {x1, y1, x0, y1, x0, y0};
        AddFaceTriangle(m, lower, KxRed());
        AddFaceTriangle(m, upper, KxRed());
        AddFaceLine(m, x0, y0, x1, y0, KxWhite());
        AddFaceLine(m, x1, y0, x1, y1, KxWhite());
        AddFaceLine(m, x1, y1, x0, y1, KxWhite());
        AddFaceLine(m, x0, y1, x0, y0, KxWhite());
        AddText(m, -0.1125, -0.75, 0.1125, 0.15, "AB", KxWhite());
    }
}

// The selected store's line at the top, "AMMO" at the bottom, and a quarter dial of the gun
// rounds pivoting above "AMMO": -45 degrees empty, +45 full.
void WzInstrumentPanel::DrawAmmo3d(int gunRounds, int maxGunRounds, WZWEAPONTYPE weaponOfChoice, int numWeapon)
{
    AddCircularInstrumentFrameVertexArray(layout.ammo.pos, layout.ammo.radius);
    const KxMatrix4x4 m = GaugeMatrix(layout.ammo.pos, layout.ammo.radius);
    const double w = 0.9 / 7.0, h = 0.18;
    AddText(m, -2.0 * w, -0.72, w, h, "AMMO", KxWhite());

    KxString store;
    switch (weaponOfChoice) {
    case WZWEAPON_GUN:
        store.Set("GUN");
        break;
    case WZWEAPON_AIM9:
        store.Printf("AAM(S) %d", numWeapon);
        break;
    case WZWEAPON_AGM65:
        store.Printf("AGM %d", numWeapon);
        break;
    case WZWEAPON_B500:
        store.Printf("BOM %d", numWeapon);
        break;
    case WZWEAPON_RKT:
        store.Printf("RKT %d", numWeapon);
        break;
    case WZWEAPON_FLR:
        store.Printf("FLR %d", numWeapon);
        break;
    case WZWEAPON_AIM120:
        store.Printf("AIM(M) %d", numWeapon);
        break;
    case WZWEAPON_B250:
        store.Printf("BOM250 %d", numWeapon);
        break;
    case WZWEAPON_SMK:
        store.Printf("SMK %d", numWeapon);
        break;
    case WZWEAPON_FUEL:
        store.Printf("TANK%d", numWeapon);
        break;
    default:
        break;
    }
    AddText(m, -(double)store.Strlen() * 0.9 / 14.0, 0.72, w, h, store.Txt(), KxWhite());

    for (int degree : {135, 105, 75, 45}) {
        const double a = (double)degree * M_PI / 180.0;
        AddFaceLine(m, 0.9 * cos(a), -0.72 + 0.9 * sin(a), 1.08 * cos(a), -0.72 + 1.08 * sin(a), KxWhite());
    }
    const long long dial = (maxGunRounds > 0) ? (long long)gunRounds * 90 / maxGunRounds : 0;  // degrees of the quarter dial
    KxMatrix4x4 pivot = m;
    pivot.Translate(0.0, -0.72, 0.0);
    AddNeedle(pivot, 0.02, 0.9, (double)dial * M_PI / 180.0 - M_PI / 4.0, 0.02);
}

// A dial over a usable range: green band, ticks every 100 rpm (long at the labelled ones),
// red line, labels in hundreds of rpm and the needle, not held on the scale. Any other dial
// shows its frame only.
void WzInstrumentPanel::DrawTach3d(int index, double rpm)
{
    if (index < 0 || layout.tachometer.GetN() <= index) {
        return;
    }
    const Tachometer &t = layout.tachometer[index];
    AddCircularInstrumentFrameVertexArray(t.pos, t.radius);
    if (t.minRpm == t.maxRpm || !HasUsableRange(t.minRpm, t.maxRpm)) {
        return;
    }
    KxMatrix4x4 m;
    m.Translate(t.pos.x, t.pos.y, 0.0);
    m.Scale(t.radius, t.radius, t.radius);
    auto angle = [&t](double v) {
        const float h = ((float)v - (float)t.minRpm) / (float)(t.maxRpm - t.minRpm);
        return (float)t.minRpmAngle * (1.0f - h) + (float)t.maxRpmAngle * h;
    };
    auto band = [&](double a0, double a1, double inner, const KxColor &color) {
        const double near[6] = {DialX(1.0, a0), DialY(1.0, a0), DialX(inner, a0), DialY(inner, a0), DialX(inner, a1), DialY(inner, a1)};
        const double far[6] = {DialX(inner, a1), DialY(inner, a1), DialX(1.0, a1), DialY(1.0, a1), DialX(1.0, a0), DialY(1.0, a0)};
        AddFaceTriangle(m, near, color);
        AddFaceTriangle(m, far, color);
    };

    if (t.greenMinRpm <= t.greenMaxRpm && HasUsableRange(t.greenMinRpm, t.greenMaxRpm)) {
        for (int v = t.greenMinRpm; v + 100 <= t.greenMaxRpm; v += 100) {
            band(angle(v), angle(v + 100), 0.8, KxGreen());
        }
    }
    if (t.minRpm <= t.maxRpm) {
        for (int v = t.minRpm; v <= t.maxRpm; v += 100) {
            const bool labelled = std::find(t.labelRpm.begin(), t.labelRpm.end(), v) != t.labelRpm.end();
            const double a = angle(v), inner = labelled ? 0.72 : 0.8;
            AddFaceLine(m, DialX(1.0, a), DialY(1.0, a), DialX(inner, a), DialY(inner, a), KxWhite());
        }
    }
    const double red = angle(t.redRpm), redFar = red + 0.02617993877991494;
    band(red, redFar, 0.72, KxRed());
    AddFaceLine(m, DialX(0.72, red), DialY(0.72, red), DialX(1.0, red), DialY(1.0, red), KxRed());
    AddFaceLine(m, DialX(0.72, redFar), DialY(0.72, redFar), DialX(1.0, redFar), DialY(1.0, redFar), KxRed());
    for (int label : t.labelRpm) {
        if (label < 0 || 100000 <= label) {
            continue;  // three digits of hundreds cover 0 to 99999 rpm
        }
        KxString digits;
        digits.Printf("%d", label / 100);
        const double a = angle(label);
        AddText(m, DialX(0.6, a) - 0.1, DialY(0.6, a) - 1.0 / 15.0, 0.1, 2.0 / 15.0, digits.Txt(), KxWhite());
    }
    AddNeedle(m, 0.02, 0.8, angle(rpm), 0.02);
}
