/*
 * Places a point in the axes of an approach and derives from that an in-range answer, two
 * deviation angles and a 2D display of them. The range test and the deviations start from the same
 * transformation and use the same limits, so they agree about a point. Drawing for a point runs
 * from the deviations to the static drawing method, which turns them into pixel positions first.
 * Until Set has given a positive range, no point is in range.
 */
#include "vehicle/wzils.h"

#include <cmath>
#include <cstdio>

#include "platform/wzwindow.h"
#include "render/wz2ddrawing.h"
#include "render/wzfontrenderer.h"

namespace {

// An angle moved into [0, 2 pi) by adding 2 pi to a negative value.
double PositiveAngle(double a)
{
    // One addition is enough because atan2 does not go below -pi: -pi/2 becomes 3 pi/2.
    return a < 0.0 ? a + 2.0 * M_PI : a;
}

// full x fraction truncated toward 0 and limited to -full .. full. The limit comes before the
// conversion, so a wild deviation cannot overflow it; a deviation that is not a number is 0.
int Deflection(int full, double fraction)
{
    const double v = full * fraction;
    if (std::isnan(v)) {
        return 0;
    }
    // With full 100, a fraction of 0.356 gives 35 and one of -4 gives -100.
    return v >= full ? full : (v <= -full ? -full : (int)v);
}

}  // namespace

void WzILS::Set(const KxVec3 &pos, const KxAtt3 &att, const double &rng)
{
    position = pos;
    attitude = att;
    range = rng;
}

const double &WzILS::GetRange(void) const
{
    return range;
}

void WzILS::GetLandingPositionAndAttitude(KxVec3 &pos, KxAtt3 &att) const
{
    pos = position;
    att = attitude;
}

void WzILS::ToIlsFrame(KxVec3 &out, const KxVec3 &point) const
{
    attitude.MulInverse(out, point - position);
}

KXBOOL WzILS::GetDeviation(double &localizer, double &glideSlope, const KxVec3 &point) const
{
    KxVec3 ils;
    ToIlsFrame(ils, point);
    // The strict lower bound shuts out points behind or level with the touch-down point, so both
    // angles below stay between -pi/2 and pi/2.
    if (0.0 < ils.z && ils.z < range) {
        localizer = atan2(ils.x, ils.z);
        // The minus makes a point below the path positive: y -52.4 at z 1000 gives about 0.052
        // rad, or 3 degrees.
        glideSlope = atan2(-ils.y, ils.z);
        return KXTRUE;
    }
    return KXFALSE;
}

double WzILS::GetLocalizerHeading(void) const
{
    const KxVec3 f = attitude.GetForwardVector();
    return PositiveAngle(atan2(f.x, -f.z));
}

double WzILS::GetDisplayHeading(void) const
{
    const KxVec3 f = attitude.GetForwardVector();
    return PositiveAngle(atan2(-f.x, -f.z));
}

KXBOOL WzILS::IsInRange(const KxVec3 &point) const
{
    KxVec3 ils;
    ToIlsFrame(ils, point);
    return (0.0 < ils.z && ils.z < range) ? KXTRUE : KXFALSE;
}

KXRESULT WzILS::DrawObjectlay(const KxVec3 &, const KxAtt3 &, const KxColor &) const
{
    return KXOK;
}

KXRESULT WzILS::DrawOverlay(const KxVec3 &point, const KxAtt3 &, const KxColor &col) const
{
    double localizer = 0.0, glideSlope = 0.0;
    if (GetDeviation(localizer, glideSlope, point) == KXTRUE) {
        DrawOverlay(GetDisplayHeading(), localizer, glideSlope, col);
    }
    return KXOK;
}

double WzILS::GetDeviationForScoringPurpose(const KxVec3 &, const KxAtt3 &) const
{
    return 0.0;
}

WzILS::OverlayBars WzILS::GetOverlayBars(int width, int height, double localizer, double glideSlope)
{
    const double fullLocalizer = 5.0 * M_PI / 180.0, fullGlideSlope = 3.0 * M_PI / 180.0;
    OverlayBars bars;
    // A 1200 x 900 window gives d 200, e 150 and the centre (600, 600). A localizer of 2.5 degrees
    // is half deflection and puts its bar at x 700; a glide slope of 1.5 degrees puts the other at
    // y 525.
    bars.d = width / 6;
    bars.e = height / 6;
    bars.cx = width / 2;
    bars.cy = (2 * height) / 3;
    // Limit in double first: a wild deviation must not overflow the integer conversion.
    bars.localizerX = bars.cx + Deflection(bars.d, localizer / fullLocalizer);
    bars.glideSlopeY = bars.cy - Deflection(bars.e, glideSlope / fullGlideSlope);
    return bars;
}

void WzILS::DrawOverlay(const double &heading, const double &localizer, const double &glideSlope, const KxColor &col)
{
    int width = 0, height = 0;
    WzGetWindowSize(width, height);
    const OverlayBars bars = GetOverlayBars(width, height, localizer, glideSlope);

    char text[64];
    snprintf(text, sizeof(text), "LOC[%3.0lfDEG]", heading * 180.0 / M_PI);
    WzDrawLine(bars.localizerX, bars.cy - bars.e, bars.localizerX, bars.cy + bars.e, col);
    WzDrawString(bars.localizerX, bars.cy - bars.e, text, col);

    WzDrawLine(bars.cx + bars.d, bars.glideSlopeY, bars.cx - bars.d, bars.glideSlopeY, col);
    WzDrawString(bars.cx + bars.d, bars.glideSlopeY, "GS", col);
}

KXRESULT WzILS::Load(FILE *, const KxVec3 &, const KxAtt3 &)
{
    return KXERR;
}
