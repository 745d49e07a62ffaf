/*
 * Turns one frame's readings into texts and shapes placed relative to the head-up area, and keeps
 * the cosine and sine table shared by every display. Draw converts the metric readings to knots
 * and feet and hands each to a routine that places its own item from the stored area and colour.
 * SetArea or SetAreaByCenter therefore has to come before Draw, since the area starts as zero. The
 * routines change nothing in the display, so each can also be called singly.
 */
#include "cockpit/wzheadupdisplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/kxtolerance.h"

KxArray<double> WzHeadUpDisplay::trigonomyTable;

namespace {

// Two whole turns, so that a start below 360 degrees plus one full circle still indexes without
// wrapping: 359 + 360 = 719.
const int tableLastDegree = 720;
const double knotInMetrePerSecond = 0.51444444, feetInMetre = 3.2808399;
const float degree = (float)M_PI / 180.0f;

// The turn symbol's outline: wings, a fuselage ring of radius 0.12 and a fin up to 0.3,
// joined in this order.
const float turnSymbol[25][2] = {
    {-0.7f, -0.01f},
    {-0.7f, 0.01f},
    {-0.117694f, 0.023411f},
    {-0.099776f, 0.066668f},
    {-0.066668f, 0.099776f},
    {-0.023411f, 0.117694f},
    {-0.01f, 0.3f},
    {0.01f, 0.3f},
    {0.023411f, 0.117694f},
    {0.066668f, 0.099776f},
    {0.099776f, 0.066668f},
    {0.117694f, 0.023411f},
    {0.7f, 0.01f},
    {0.7f, -0.01f},
    {0.117694f, -0.023411f},
    {0.110866f, -0.045922f},
    {0.084853f, -0.084853f},
    {0.045922f, -0.110866f},
    {0.0f, -0.12f},
    {-0.045922f, -0.110866f},
    {-0.084853f, -0.084853f},
    {-0.110866f, -0.045922f},
    {-0.117694f, -0.023411f},
    {-0.7f, -0.01f},
    {-0.7f, -0.01f},
};

// Positions are worked out in 64 bits, and only here narrowed to the int that the drawing takes.
void AddText(WzCockpit2DDrawing &out, int64_t x, int64_t y, const char *text, const KxColor &col)
{
    out.AddText((int)x, (int)y, text, col);
}

}  // namespace

WzHeadUpDisplay::WzHeadUpDisplay()
{
    color.SetIntRGBA(100, 255, 100, 255);
    FillTrigonometryTable();
}

void WzHeadUpDisplay::FillTrigonometryTable(void)
{
    // A full table has 1442 values, so later calls return at once. When the allocation fails
    // nothing is written, and the next call tries again.
    if (trigonomyTable.GetN() > 2 * tableLastDegree + 1 || trigonomyTable.Alloc(2 * (tableLastDegree + 1), KXFALSE) != KXOK) {
        return;
    }
    for (int a = 0; a <= tableLastDegree; ++a) {
        const double rad = (double)a * M_PI / 180.0;
        trigonomyTable[2 * a] = cos(rad);
        trigonomyTable[2 * a + 1] = sin(rad);
    }
}

// KXFALSE means the table could not be allocated, so a caller must test the result before indexing
// it.
KXBOOL WzHeadUpDisplay::TrigonometryTableReady(void)
{
    FillTrigonometryTable();
    return trigonomyTable.GetN() == 2 * (tableLastDegree + 1) ? KXTRUE : KXFALSE;
}

void WzHeadUpDisplay::SetArea(int64_t left, int64_t top, int64_t width, int64_t height)
{
    x0 = left;
    y0 = top;
    wid = width;
    hei = height;
}

void WzHeadUpDisplay::SetAreaByCenter(int64_t cx, int64_t cy, int64_t width, int64_t height)
{
    // Halves truncate: a width of 101 puts the left edge 50 pixels left of cx.
    SetArea(cx - width / 2, cy - height / 2, width, height);
}

KxColor WzHeadUpDisplay::Opaque(void) const
{
    return WzCockpit2DDrawing::Opaque(color);
}

void WzHeadUpDisplay::Draw(WzCockpit2DDrawing &out, KXBOOL showAutopilot, const WzCockpitIndicationSet &set) const
{
    const WzInstrumentIndication &inst = set.inst;
    // The heading is negated here and the bug in the DrawHeading call, so both reach the scale
    // with the same sense.
    const KxAtt3 att(-inst.heading, inst.pitch, inst.bank);
    DrawCrossHair(out);
    DrawHeading(out, att, KXTRUE, -inst.headingBug, inst.headingBugSelected);
    DrawThrottle(out, std::min(inst.numEngine, (int)WzInstrumentIndication::maxNumEngine), inst.throttle, inst.afterBurner);
    if (inst.hasThrustVectoring == KXTRUE) {
        DrawNozzle(out, inst.thrustDirection);
    }
    DrawFuelLeft(out, inst.fuelLeft[0], inst.fuelCapacity[0]);
    DrawG(out, inst.gForce);
    DrawWeapon(out, set.ammo);
    DrawMach(out, inst.mach);
    DrawElevator(out, inst.elevator, inst.elevatorTrim, KXFALSE);
    DrawAileron(out, inst.aileron, KXFALSE);
    DrawRudder(out, inst.rudder);
    DrawSpeed(out, inst.airSpeed / knotInMetrePerSecond);
    DrawAltitude(out, feetInMetre * inst.altitude);
    DrawGearFlapBrake(out, inst.gear, inst.brake, inst.flap, inst.spoiler, showAutopilot);
    // Metres a second become feet a minute: 5 m/s gives about 984.
    DrawClimbRatio(out, feetInMetre * inst.verticalSpeed * 60.0);
    DrawTurnAndSlipIndicator(out, inst.sideSlip, inst.turnRate);
    DrawBank(out, inst.bank);
}

void WzHeadUpDisplay::DrawWeapon(WzCockpit2DDrawing &out, const WzAmmunitionIndication &ammo) const
{
    for (long i = 0; i < (long)ammo.ammo.GetN(); ++i) {
        const WzAmmunitionIndication::Ammunition &a = ammo.ammo[i];
        AddText(out, x0 - 64, y0 + 22 * i, a.FormatString().Txt(), a.ReadyToFire() == KXTRUE ? Opaque() : KxRed());
    }
}

void WzHeadUpDisplay::DrawG(WzCockpit2DDrawing &out, double g) const
{
    char text[64];
    snprintf(text, sizeof(text), "%3.1lfG", g);
    // The red limits are tested first, as they lie inside the yellow range. The limits themselves
    // belong to the milder colour: 9.0 is still yellow and 6.0 still normal.
    const KxColor col = (g < -5.0 || g > 9.0) ? KxRed() : ((g < -3.0 || g > 6.0) ? KxYellow() : Opaque());
    AddText(out, x0 + wid / 12 - 48, y0 + (8 * hei) / 12 + 22, text, col);
}

void WzHeadUpDisplay::DrawMach(WzCockpit2DDrawing &out, double mach) const
{
    char text[64];
    snprintf(text, sizeof(text), "%3.1lfM", mach);
    // Multiplying before dividing keeps the position fine: a height of 100 gives 66, where 8 *
    // (100 / 12) would give 64. The G reading uses the same base, one 22-pixel row lower.
    AddText(out, x0 + wid / 12 - 48, y0 + (8 * hei) / 12, text, Opaque());
}

// A tank without capacity shows 0 % in the low-fuel colour rather than a quotient by zero.
void WzHeadUpDisplay::DrawFuelLeft(WzCockpit2DDrawing &out, double fuelLeft, double fuelCapacity) const
{
    const double percent = fuelCapacity > 0.0 ? 100.0 * fuelLeft / fuelCapacity : 0.0;
    char text[64];
    snprintf(text, sizeof(text), "FUEL:%6.2lf%%", percent);
    // 30 of 400 is 7.5 % and yellow; exactly 5 % is still yellow and exactly 10 % normal.
    const KxColor col = percent >= 10.0 ? Opaque() : (percent >= 5.0 ? KxYellow() : KxRed());
    AddText(out, x0 + wid / 12 - 48, y0 + (10 * hei) / 12 + 22, text, col);
}

void WzHeadUpDisplay::DrawGearFlapBrake(WzCockpit2DDrawing &out, double gear, double brake, double flap, double spoiler, KXBOOL showAutopilot) const
{
    const int64_t x = x0 + (11 * wid) / 12, y = y0 + (8 * hei) / 12;
    const char *gearText = "LDG:";
    KxColor gearCol = KxYellow();
    // The two end positions are tested first, with a tolerance so that rounding does not leave a
    // locked gear yellow. Between them the marks count the quarters passed: 0.6 shows two, and
    // below 0.25 the bare label stays.
    if (gear >= 1.0 - KxTolerance) {
        gearText = "LDG:DWN";
        gearCol = Opaque();
    } else if (gear <= KxTolerance) {
        gearText = "LDG:UP";
        gearCol = Opaque();
    } else if (gear >= 0.75) {
        gearText = "LDG:###";
    } else if (gear >= 0.5) {
        gearText = "LDG:##";
    } else if (gear >= 0.25) {
        gearText = "LDG:#";
    }
    AddText(out, x, y - 22, gearText, gearCol);
    AddText(out, x, y, brake > 0.8 ? "BRK:ON" : "BRK:OFF", Opaque());

    char text[64];
    // The cast drops the fraction, so 0.555 shows 55%.
    snprintf(text, sizeof(text), "FLP:%d%%", (int)(100.0 * flap));
    AddText(out, x, y + 22, text, Opaque());
    snprintf(text, sizeof(text), "SPL:%d%%", (int)(100.0 * spoiler));
    AddText(out, x, y + 44, text, Opaque());
    if (showAutopilot == KXTRUE) {
        AddText(out, x, y + 66, "AUTO", Opaque());
    }
}

// Single-precision reals throughout, each point truncated to a pixel as it is drawn.
void WzHeadUpDisplay::DrawTurnAndSlipIndicator(WzCockpit2DDrawing &out, double sideSlip, double turnRate) const
{
    const KxColor col = Opaque();
    // The division is done in integers before the cast: a width of 640 gives e = 53. All sizes of
    // the instrument scale from e.
    const float e = (float)(wid / 12), s = 0.9f * e;
    const float cx = (float)x0 - e, cyMid = (float)(hei / 2 + y0), cy = cyMid - 0.6f * e;
    auto pixel = [](float v) { return (float)(int)v; };

    float tube[28];
    for (int i = 0; i < 7; ++i) {
        const float a = (float)(-30 + 10 * i) * degree;
        // The inner arc fills the array from the front and the outer arc from the back, so the
        // loop runs along one edge and returns along the other without crossing itself.
        tube[2 * i] = pixel(cx + 0.9f * e * sinf(a));
        tube[2 * i + 1] = pixel(cy + 0.9f * e * cosf(a));
        tube[26 - 2 * i] = pixel(cx + 1.1f * e * sinf(a));
        tube[27 - 2 * i] = pixel(cy + 1.1f * e * cosf(a));
    }
    out.AddShape(WzCockpit2DDrawing::LINE_LOOP, 14, tube, col);

    // Cosine and sine of 20 degrees, for the two lower marks; y grows downward, so adding s20 puts
    // them below the level pair.
    const float c20 = 0.9396926f, s20 = 0.34202015f;
    const float marks[16] = {pixel(cx - s),       pixel(cyMid),           pixel(cx - e),       pixel(cyMid),
                             pixel(cx + s),       pixel(cyMid),           pixel(cx + e),       pixel(cyMid),
                             pixel(cx - c20 * s), pixel(cyMid + s20 * s), pixel(cx - c20 * e), pixel(cyMid + s20 * e),
                             pixel(cx + c20 * s), pixel(cyMid + s20 * s), pixel(cx + c20 * e), pixel(cyMid + s20 * e)};
    out.AddShape(WzCockpit2DDrawing::LINES, 8, marks, col);

    // The ball moves five times the slip angle and stops at 20 degrees, reached at 4 degrees of
    // slip. The tube extends to 30, so the ball stays inside its ends.
    const float ball = std::clamp(5.0f * (float)sideSlip, -20.0f * degree, 20.0f * degree);
    out.AddCircle(pixel(cx + e * sinf(ball)), pixel(cy + e * cosf(ball)), pixel(0.1f * e), col, KXFALSE);

    // A turn of 3 degrees a second tilts the symbol 20 degrees, which lines its low wing up with a
    // lower mark.
    const float turn = (float)turnRate * 20.0f / 3.0f;
    // Preset to the cosine and sine of 60 degrees, the largest tilt. A larger left or right turn
    // keeps these, with only the sine's sign changed.
    float cosTurn = 0.5f, sinTurn = 0.8660254f;
    if (turn < -60.0f * degree) {
        sinTurn = -sinTurn;
    } else if (turn <= 60.0f * degree) {
        cosTurn = cosf(turn);
        sinTurn = sinf(turn);
    }
    float symbol[50];
    for (int i = 0; i < 25; ++i) {
        const float px = turnSymbol[i][0], py = turnSymbol[i][1];
        // Centre and offset are truncated separately, so offsets shrink toward the centre on both
        // sides alike. Subtracting in the y line turns the symbol's upward y into window y.
        symbol[2 * i] = (float)((int)cx + (int)((px * cosTurn - py * sinTurn) * s));
        symbol[2 * i + 1] = (float)((int)cyMid - (int)((px * sinTurn + py * cosTurn) * s));
    }
    // A strip is enough, because the outline's last point repeats its first.
    out.AddShape(WzCockpit2DDrawing::LINE_STRIP, 25, symbol, col);
}
