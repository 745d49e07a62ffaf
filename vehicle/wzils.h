#ifndef WZ_VEHICLE_WZILS_H
#define WZ_VEHICLE_WZILS_H

#include <cstdio>

#include "base/kxatt3.h"
#include "base/kxcolor.h"
#include "base/kxdefs.h"
#include "base/kxvec3.h"

// An instrument landing system: a localizer and a glide slope given by a touch-down point,
// an approach attitude whose forward axis points from the touch-down point out toward
// arriving aircraft (its pitch is the glide-path angle) and a range along that axis.
// A point's ILS coordinates are its offset from the touch-down point in the axes of the
// approach attitude: z along the approach path, y along its up axis, x to the side.
// The owner (a carrier) moves it with Set. Main thread only.
class WzILS {
public:
    // Where the deviation bars of the 2D display stand, in window pixels.
    struct OverlayBars {
        int cx, cy;       // centre of the display
        int d, e;         // half width and half height of the display
        int localizerX;   // x of the vertical (localizer) bar, cx - d .. cx + d
        int glideSlopeY;  // y of the horizontal (glide-slope) bar, cy - e .. cy + e
    };

    void Set(const KxVec3 &position, const KxAtt3 &attitude, const double &range);
    const double &GetRange(void) const;
    void GetLandingPositionAndAttitude(KxVec3 &position, KxAtt3 &attitude) const;

    // When 0 < z < range: localizer = atan2(x, z) and glideSlope = atan2(-y, z) in radians
    // (the glide slope is positive below the path) and KXTRUE; otherwise KXFALSE with both
    // outputs left as they were.
    KXBOOL GetDeviation(double &localizer, double &glideSlope, const KxVec3 &point) const;

    // Heading of the approach's forward axis by atan2(fx, -fz), in [0, 2 pi).
    double GetLocalizerHeading(void) const;

    // The compass heading shown on the display, atan2(-fx, -fz), in [0, 2 pi).
    double GetDisplayHeading(void) const;

    virtual KXBOOL IsInRange(const KxVec3 &point) const;                                                     // 0 < z < range; the distance test alone
    virtual KXRESULT DrawObjectlay(const KxVec3 &eye, const KxAtt3 &eyeAttitude, const KxColor &col) const;  // draws nothing, KXOK
    // Draws the deviation bars of point when it is in range; always KXOK.
    virtual KXRESULT DrawOverlay(const KxVec3 &point, const KxAtt3 &attitude, const KxColor &col) const;
    virtual double GetDeviationForScoringPurpose(const KxVec3 &point, const KxAtt3 &attitude) const;  // 0

    // The bars for a window of width x height: full deflection at 5 degrees of localizer and
    // 3 degrees of glide-slope deviation (integer pixels, truncated, then limited).
    static OverlayBars GetOverlayBars(int width, int height, double localizer, double glideSlope);
    // The 2D deviation display in the current window: the two bars, "LOC[...DEG]" with the
    // heading in degrees at the top of the localizer bar and "GS" at the glide-slope bar's end.
    static void DrawOverlay(const double &heading, const double &localizer, const double &glideSlope, const KxColor &col);

    // An ILS is not read from a file of its own: reads nothing and answers KXERR.
    static KXRESULT Load(FILE *fp, const KxVec3 &position, const KxAtt3 &attitude);

private:
    void ToIlsFrame(KxVec3 &out, const KxVec3 &point) const;

    KxVec3 position;     // touch-down point, world, m
    KxAtt3 attitude;     // approach attitude
    double range = 0.0;  // range along the approach path, m; 0 = never in range
};

#endif
