/*
 * Turns world positions into pixels of a top-down scope and appends the marks to a flat drawing
 * that the caller passes in. A Scope object holds the whole mapping, built from the rectangle,
 * range, position and heading; the drawing helpers only read it. Each contact takes the same path:
 * its filters, Local, Screen, Inside, then an append at whole pixels. DrawBasic does this for a
 * given viewpoint. Draw calls it with the airplane's own position and attitude, then builds an
 * equal Scope so that the overlay shares its pixels.
 */
#include "cockpit/wzhorizontalradar.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>

#include <algorithm>

#include "base/kxcolor.h"
#include "base/kxmatrix4x4.h"
#include "base/kxpointline.h"
#include "base/kxtolerance.h"
#include "base/kxvec2.h"
#include "cockpit/wzcockpit2ddrawing.h"
#include "sim/wzflightenvironment.h"
#include "sim/wzsimulation.h"
#include "weapon/wzweapon.h"
#include "weapon/wzweaponholder.h"
#include "world/wzairplane.h"
#include "world/wzground.h"

namespace {

const double metresPerMile = 1600.0;  // the scope's own mile
const float tickLength = 8.0f;        // pixels of an airplane's velocity tick

// The scope's frame: the own position as origin, turned by the own heading only, drawn with
// the own vehicle at (cx, cy) and s pixels a metre, forward up.
class Scope {
public:
    Scope(int x0, int y0, int x1, int y1, const double &rangeInMiles, const KxVec3 &ownPos, const KxAtt3 &att, int mode)
        : mn((double)std::min(x0, x1), (double)std::min(y0, y1)), mx((double)std::max(x0, x1), (double)std::max(y0, y1)), heading(att.h(), 0.0, 0.0)
    {
        // The width alone sets the scale for both axes, so a box that is not square covers a
        // different distance vertically. A width of 320 pixels at 10 miles gives 320 / 16000 =
        // 0.02 pixels a metre, or 50 m a pixel. The range divides here and must not be zero.
        s = fabs((double)(x1 - x0)) / (metresPerMile * rangeInMiles);
        cx = (x0 + x1) * 0.5;
        // With y0 = 0 and y1 = 400 the own vehicle stands at 200 in mode 0 and at (0 + 1200) / 4 =
        // 300 in the others, which leaves more room ahead.
        cy = mode == 0 ? (y0 + y1) * 0.5 : (y0 + 3.0 * y1) * 0.25;
        toLocal.MultiplyInverse(ownPos, heading);
    }

    KxVec3 Local(const KxVec3 &world) const
    {
        KxVec3 local;
        // The weight 1.0 lets the matrix apply its translation, so the result is relative to the
        // own position.
        toLocal.Mul(local, world, 1.0);
        return local;
    }
    // For directions such as a velocity: only the rotation is undone, since subtracting the own
    // position would falsify them.
    KxVec3 LocalDirection(const KxVec3 &world) const
    {
        KxVec3 local;
        heading.MulInverse(local, world);
        return local;
    }
    // Height is dropped. Forward is subtracted because pixel y grows downwards: at 0.02 pixels a
    // metre, a contact 500 m right and 1000 m ahead lands 10 pixels right of the own vehicle and
    // 20 above it.
    KxVec2 Screen(const KxVec3 &local) const { return KxVec2(cx + local.x * s, cy - local.z * s); }
    bool Inside(const KxVec2 &p) const { return KxCheckInsideBoundingBox2(p, mn, mx) == KXTRUE; }

    double cx, cy;  // pixels of the own vehicle
    double s;       // pixels a metre

private:
    KxVec2 mn, mx;
    KxAtt3 heading;
    KxMatrix4x4 toLocal;
};

// The colour of a weapon in flight on the scope; false for the kinds the scope never shows.
bool WeaponColour(KxColor &col, int type)
{
    switch (type) {
    case WZWEAPON_AIM9:
    case WZWEAPON_AIM120:
        col = KxRed();
        return true;
    case WZWEAPON_AGM65:
    case WZWEAPON_RKT:
        col = KxYellow();
        return true;
    case WZWEAPON_AIM9X:
        col = KxBlue();
        return true;
    default:
        // col is left as it was, so a caller must test the result before using the colour.
        return false;
    }
}

void DrawFrame(WzCockpit2DDrawing &out, int x0, int y0, int x1, int y1, const double &rangeInMiles)
{
    out.AddRect((float)x0, (float)y0, (float)x1, (float)y1, KxGreen(), KXFALSE);
    char label[32];
    // The cast drops the fraction: a range of 2.5 reads "2 MILES".
    snprintf(label, sizeof(label), "%d MILES", (int)rangeInMiles);
    out.AddText(x0 + 8, y0 + 24, label, KxGreen());
}

void DrawOwnCross(WzCockpit2DDrawing &out, const Scope &scope)
{
    const float x = (float)(int)scope.cx, y = (float)(int)scope.cy;
    out.AddLine(x - 5.0f, y, x + 5.0f, y, KxGreen());
    // Line rasterisation, as in OpenGL, can leave out a segment's last pixel; this point and the
    // one below cover the right and lower ends.
    out.AddPoint(x + 5.0f, y, KxGreen());
    out.AddLine(x, y - 5.0f, x, y + 5.0f, KxGreen());
    out.AddPoint(x, y + 5.0f, KxGreen());
}

void DrawGrounds(WzCockpit2DDrawing &out, const Scope &scope, const WzSimulation &sim, const WzExistence &own)
{
    for (const WzGround *gnd = sim.FindNextGround(nullptr); gnd != nullptr; gnd = sim.FindNextGround(gnd)) {
        if (gnd->IsAlive() != KXTRUE || gnd->Prop().IsNonGameObject() == KXTRUE) {
            continue;
        }
        const KxVec2 p = scope.Screen(scope.Local(gnd->GetPosition()));
        if (scope.Inside(p)) {
            out.AddX((float)(int)p.x, (float)(int)p.y, 3.0f, gnd->GetIff() == own.GetIff() ? KxWhite() : KxGreen());
        }
    }
}

// An airplane at rest has no direction to show: its tick is left out.
void DrawAirplanes(WzCockpit2DDrawing &out, const Scope &scope, const WzSimulation &sim, const WzExistence &own, const double &minRadarAltitude)
{
    for (const WzAirplane *air = sim.FindNextAirplane(nullptr); air != nullptr; air = sim.FindNextAirplane(air)) {
        if (air == &own || air->IsAlive() != KXTRUE) {
            continue;
        }
        const WzAirplaneProperty &prop = air->Prop();
        // A smaller cross section raises the height needed to be seen: with a minimum of 500 m, a
        // value of 0.2 hides the airplane up to 500 + 800 = 1300 m, a value of 1 only up to 500 m.
        if (air->GetPosition().y <= minRadarAltitude + 1000.0 * (1.0 - prop.GetRadarCrossSection())) {
            continue;
        }
        const KxVec2 marker = scope.Screen(scope.Local(air->GetPosition()));
        if (!scope.Inside(marker)) {
            continue;
        }
        // Inactivity is tested first, so an inactive airplane is black whichever side it is on.
        const KxColor &col = prop.IsActive() != KXTRUE ? KxBlack() : (air->GetIff() == own.GetIff() ? KxWhite() : KxGreen());
        const float mx = (float)(int)marker.x, my = (float)(int)marker.y;
        out.AddRect(mx - 2.0f, my - 2.0f, mx + 2.0f, my + 2.0f, col, KXTRUE);

        KxVec3 vel;
        prop.GetVelocity(vel);
        const KxVec3 v = scope.LocalDirection(vel);
        const double speed = v.GetLength();
        // Guards the divisions below; written as a negation, it also leaves out a speed that is
        // not a number.
        if (!(speed > 0.0)) {
            continue;
        }
        // The length divided by is the 3D speed, so climbing or diving shortens the tick: at 60
        // degrees of climb only half the velocity is level, and the tick is 4 pixels instead of 8.
        const KxVec2 tickEnd(marker.x + tickLength * v.x / speed, marker.y - tickLength * v.z / speed);
        // A tick that would end outside the rectangle is left out whole, not clipped; the square
        // stays.
        if (scope.Inside(tickEnd)) {
            out.AddLine(mx, my, (float)(int)tickEnd.x, (float)(int)tickEnd.y, col);
        }
    }
}

void DrawWeapons(WzCockpit2DDrawing &out, const Scope &scope, const WzSimulation &sim)
{
    const WzWeaponHolder &holder = sim.GetWeaponHolder();
    for (const WzWeapon *w = holder.FindNextActiveWeapon(nullptr); w != nullptr; w = holder.FindNextActiveWeapon(w)) {
        KxColor col;
        // WeaponColour stands last because it also fills col, which is read only once this test
        // has been passed.
        if (w->lifeRemain <= KxTolerance || w->timeRemain <= KxTolerance || !WeaponColour(col, w->type)) {
            continue;
        }
        const KxVec2 p = scope.Screen(scope.Local(w->pos));
        if (scope.Inside(p)) {
            out.AddPoint2Pix((float)(int)p.x, (float)(int)p.y, col);
        }
    }
}

}  // namespace

void WzHorizontalRadar::DrawBasic(WzCockpit2DDrawing &out, const WzSimulation &sim, int x0, int y0, int x1, int y1, const double &rangeInMiles,
                                  const WzExistence &own, const KxVec3 &ownPos, const KxAtt3 &att, int mode, const double &minRadarAltitude) const
{
    // Position and heading come from ownPos and att alone; own serves to tell sides apart and to
    // leave itself out among the airplanes.
    const Scope scope(x0, y0, x1, y1, rangeInMiles, ownPos, att, mode);
    DrawFrame(out, x0, y0, x1, y1, rangeInMiles);
    DrawOwnCross(out, scope);
    DrawGrounds(out, scope, sim, own);
    DrawAirplanes(out, scope, sim, own, minRadarAltitude);
    DrawWeapons(out, scope, sim);
}

// Modes 0 and 1 show the seeker cone of the air-to-air or air-to-ground missile up to the
// scope's top; mode 2 the bomb's impact point and two guide lines, only when there is one.
void WzHorizontalRadar::Draw(WzCockpit2DDrawing &out, const WzSimulation &sim, int x0, int y0, int x1, int y1, const double &rangeInMiles,
                             const WzAirplane &own, int mode, const double &minRadarAltitude) const
{
    const KxVec3 &pos = own.GetPosition();
    const KxAtt3 &att = own.GetAttitude();
    DrawBasic(out, sim, x0, y0, x1, y1, rangeInMiles, own, pos, att, mode, minRadarAltitude);
    const Scope scope(x0, y0, x1, y1, rangeInMiles, pos, att, mode);
    const float cx = (float)(int)scope.cx, cy = (float)(int)scope.cy;
    if (mode == 0 || mode == 1) {
        const double angle = mode == 0 ? WzAirplaneProperty::GetAAMRadarAngle() : WzAirplaneProperty::GetAGMRadarAngle();
        // The spread depends on the angle and the box height, not on the range: 30 degrees in a
        // box 400 pixels high puts each line's end 0.5 * 400 * 0.5 = 100 pixels off centre.
        const double half = sin(angle) * abs(y1 - y0) * 0.5;
        out.AddLine(cx, cy, (float)(int)(scope.cx - half), (float)y0, KxGreen());
        out.AddLine(cx, cy, (float)(int)(scope.cx + half), (float)y0, KxGreen());
    } else if (mode == 2) {
        KxVec3 impact;
        if (own.Prop().ComputeEstimatedBombLandingPosition(impact, sim.GetFlightEnvironment().GetWeather()) != KXTRUE) {
            return;
        }
        const KxVec2 p = scope.Screen(scope.Local(impact));
        // Only the diamond depends on this test; the guide lines follow even when the impact point
        // is off the scope.
        if (scope.Inside(p)) {
            out.AddDiamond((float)(int)p.x, (float)(int)p.y, 3.0f, KxGreen(), KXFALSE);
        }
        out.AddLine(cx - 3.0f, (float)y0, cx - 3.0f, (float)y1, KxGreen());
        out.AddLine(cx + 3.0f, (float)y0, cx + 3.0f, (float)y1, KxGreen());
    }
}
