// The vector head-up display's status gauges: throttle, fuel, flaps, spoiler, nozzle, gear,
// brake, elevator trim and control surfaces, each in its box (x, y) to (x + w, y + h).

#include <math.h>

#include <algorithm>

#include "base/kxtolerance.h"
#include "cockpit/wzhud2.h"

void WzHud2::AddBoxOutline(double x, double y, double w, double h, const KxColor &col)
{
    AddLine(x, y, x, y + h, col);
    AddLine(x, y + h, x + w, y + h, col);
    AddLine(x + w, y + h, x + w, y, col);
    AddLine(x + w, y, x, y, col);
}

// The bar filled to level (a fraction of the height) with two verticals and a cap in barCol,
// then the box in boxCol.
void WzHud2::AddBarGauge(double x, double y, double w, double h, double level, const KxColor &barCol, const KxColor &boxCol)
{
    const double top = y + level * h;
    AddTriangle(x, y, x, top, x + w, top, barCol);
    AddTriangle(x + w, top, x + w, y, x, y, barCol);
    AddLine(x + w / 3.0, y, x + w / 3.0, top, barCol);
    AddLine(x + 2.0 * w / 3.0, y, x + 2.0 * w / 3.0, top, barCol);
    AddLine(x + w / 5.0, top, x + 4.0 * w / 5.0, top, barCol);
    AddBoxOutline(x, y, w, h, boxCol);
}

void WzHud2::AddDiamondMarker(double x, double w, double yc)
{
    AddTriangle(x, yc, x + w / 2.0, yc + w / 2.0, x + w, yc, hudColor);
    AddTriangle(x + w, yc, x + w / 2.0, yc - w / 2.0, x, yc, hudColor);
    AddLine(x, yc, x + w / 2.0, yc + w / 2.0, hudColor);
    AddLine(x + w, yc, x + w / 2.0, yc - w / 2.0, hudColor);
}

// White, written upward along the box, the tops of the characters toward its left side.
void WzHud2::AddSideLabel(double x, double y, double w, double h, const char *word)
{
    const double frame[16] = {0.0, -0.8 * w, 0.0, x + 0.9 * w, 0.6 * w, 0.0, 0.0, y + 0.1 * h, 0.0, 0.0, 1.0, hudDistance, 0.0, 0.0, 0.0, 1.0};
    AddText(KxMatrix4x4(frame), word, KxWhite());
}

void WzHud2::AddFramedWord(double x, double y, double w, double h, const char *word, const KxColor &col)
{
    AddText(x + w / 24.0, y + 0.1 * h, w / 12.0, 0.8 * h, word, col);
    AddBoxOutline(x, y, w, h, col);
}

// The arrays are the readings' own, so no more bars than they hold engines are drawn.
void WzHud2::DrawThrottle(const double &x, const double &y, const double &wid, const double &hei, int numEngine, const double throttle[],
                          const KXBOOL afterBurner[])
{
    const int n = std::min(numEngine, (int)WzInstrumentIndication::maxNumEngine);
    for (int i = 0; i < n; ++i) {
        const KxColor &col = afterBurner[i] == KXTRUE ? KxRed() : hudColor;
        AddBarGauge(x + i * wid, y, wid, hei, throttle[i], col, col);
    }
}

// A tank without capacity has no level: it shows empty, in the low-fuel colour.
void WzHud2::DrawFuelLeft(const double &x, const double &y, const double &wid, const double &hei, const double &fuelLeft, const double &fuelCapacity)
{
    const double level = fuelCapacity > 0.0 ? fuelLeft / fuelCapacity : 0.0;
    const KxColor &col = level > 0.2 ? KxGreen() : (level > 0.1 ? KxYellow() : KxRed());
    AddBarGauge(x, y, wid, hei, level, col, col);
    AddSideLabel(x, y, wid, hei, "FUEL");
}

// t is the thrust direction's elevation as a fraction of a right angle, 0 along the
// longitudinal axis or below it, 1 straight up.
void WzHud2::DrawNozzle(const double &x, const double &y, const double &wid, const double &hei, const KxVec3 &thrustDirection)
{
    const double length = thrustDirection.GetLength();
    const double a = length > KxTolerance ? thrustDirection.y / length : thrustDirection.y;
    const double t = std::clamp(asin(std::clamp(a, -1.0, 1.0)) / (M_PI / 2.0), 0.0, 1.0);
    AddDiamondMarker(x, wid, y + hei * (0.9 - 0.8 * t));
    AddBoxOutline(x, y, wid, hei, hudColor);
    AddSideLabel(x, y, wid, hei, "NOZZLE");
}

void WzHud2::DrawFlap(const double &x, const double &y, const double &wid, const double &hei, const double &flap)
{
    AddDiamondMarker(x, wid, y + hei * (0.9 - 0.8 * flap));
    AddBoxOutline(x, y, wid, hei, hudColor);
    AddSideLabel(x, y, wid, hei, "FLAPS");
}

void WzHud2::DrawSpoiler(const double &x, const double &y, const double &wid, const double &hei, const double &spoiler)
{
    AddBarGauge(x, y, wid, hei, spoiler, KxRed(), hudColor);
    AddSideLabel(x, y, wid, hei, "SPOILER");
}

// Down in the display colour, up in red, in between in yellow with one # a quarter down.
void WzHud2::DrawGear(const double &x, const double &y, const double &wid, const double &hei, const double &gear)
{
    const char *word = "GEAR";
    KxColor col = KxYellow();
    if (gear >= 1.0 - KxTolerance) {
        word = "GEAR DOWN";
        col = hudColor;
    } else if (gear <= KxTolerance) {
        word = "GEAR UP";
        col = KxRed();
    } else if (gear >= 0.75) {
        word = "GEAR ###";
    } else if (gear >= 0.5) {
        word = "GEAR ##";
    } else if (gear >= 0.25) {
        word = "GEAR #";
    }
    AddFramedWord(x, y, wid, hei, word, col);
}

void WzHud2::DrawBrake(const double &x, const double &y, const double &wid, const double &hei, const double &brake)
{
    if (brake > 0.5) {
        AddFramedWord(x, y, wid, hei, "BRAKE", hudColor);
    } else {
        AddBoxOutline(x, y, wid, hei, hudColor);
    }
}

// A pointer at the trim's height (-1 bottom, 1 top) pointing left, across a neutral line.
void WzHud2::DrawElevatorTrim(const double &x, const double &y, const double &wid, const double &hei, double trim)
{
    const double t = trim;
    AddTriangle(x + wid / 2.0, y + hei * (t + 1.0) / 2.0, x + wid, y + hei * (t + 1.0 + 0.05) / 2.0, x + wid, y + hei * (t + 1.0 - 0.05) / 2.0, hudColor);
    AddLine(x, y + hei / 2.0, x + wid, y + hei / 2.0, hudColor);
    AddBoxOutline(x, y, wid, hei, hudColor);
}

// Rudder below the box, ailerons at the sides, elevator and trim in the middle, each moving
// 0.4 of the height (the rudder half the width) for full deflection; dots at the neutral places.
void WzHud2::DrawControlSurface(const double &x, const double &y, const double &wid, const double &hei, const double &elevator, const double &trim,
                                const double &aileron, const double &rudder)
{
    const double w = wid, h = hei, y0 = y + 0.6 * h;
    const double xr = x + (w / 2.0) * (1.0 - rudder);
    AddLine(xr, y, xr, y - 0.3 * h, hudColor);
    AddLine(x, y0 + 0.4 * h * aileron, x + w / 3.0, y0 + 0.4 * h * aileron, hudColor);
    AddLine(x + 2.0 * w / 3.0, y0 - 0.4 * h * aileron, x + w, y0 - 0.4 * h * aileron, hudColor);
    AddLine(x + w / 3.0, y0 + 0.4 * h * elevator, x + 2.0 * w / 3.0, y0 + 0.4 * h * elevator, hudColor);
    AddLine(x + w / 3.0, y0 + 0.4 * h * trim, x + 2.0 * w / 3.0, y0 + 0.4 * h * trim, hudColor);
    AddLine(x + w / 2.0, y0, x + w / 2.0, y0 + 0.4 * h * trim, hudColor);
    const double dots[6][2] = {{x, y0}, {x + w / 3.0, y0}, {x + 2.0 * w / 3.0, y0}, {x + w, y0}, {x + w / 2.0, y}, {x + w / 2.0, y - 0.3 * h}};
    for (const auto &dot : dots) {
        AddPoint(dot[0], dot[1], hudColor);
    }
}
