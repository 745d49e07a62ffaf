#include <algorithm>

#include "platform/wzsubwindowmanager.h"
#include "platform/wzwindow.h"
#include "render/wzopengl.h"
#include "sim/wzflightviews.h"
#include "sim/wzsimulation.h"

// The whole window, its centre straight ahead, the image plane at the width over the square
// root of 2, the field of view over the larger half side.
void WzFlightViews::GetStandardProjection(WzProjection &prj)
{
    int w = 0, h = 0;
    WzGetWindowSize(w, h);
    prj.projectionMode = 0;
    prj.nearZ = 0.1;
    prj.farZ = 20000.0;
    prj.viewportWidth = w;
    prj.viewportHeight = h;
    prj.centerX = w / 2;
    prj.centerY = h / 2;
    prj.projectionPlaneDistance = (double)w / 1.41421356;
    prj.halfFovTangent = (prj.projectionPlaneDistance > 0.0 ? (double)std::max(w / 2, h / 2) / prj.projectionPlaneDistance : 1.0);
    prj.UncacheMatrix();
}

// The current drawing area, its centre where the pilot looks straight ahead: two thirds
// down with the classic head-up display, the airplane's screen centre in its cockpit view,
// else the middle. The image plane grows with the view's magnification and the zoom.
void WzFlightViews::GetProjection(WzProjection &prj, const ActualViewMode &view) const
{
    int w = 0, h = 0;
    WzGetDrawingAreaSize(w, h);
    const WzAirplane *air = sim.GetPlayerAirplane();
    if ((GetInstrumentDrawSwitch(view) & 1) != 0) {
        prj.centerX = w / 2;
        prj.centerY = (2 * h) / 3;
    } else if (view.viewMode != WZCOCKPITVIEW || air == nullptr) {
        prj.centerX = w / 2;
        prj.centerY = h / 2;
    } else {
        double sx = 0.0, sy = 0.0;
        air->Prop().GetScreenCenter(sx, sy);
        prj.centerX = (int)((double)w * (sx + 1.0) * 0.5);
        prj.centerY = (int)((1.0 - sy) * (double)h * 0.5);
    }
    prj.projectionMode = 0;
    prj.nearZ = 0.1;
    prj.farZ = 18000.0;
    prj.viewportWidth = w;
    prj.viewportHeight = h;
    prj.projectionPlaneDistance = ((double)h / 1.06066017) * ((view.magnification * zoom) / 1.8);
    prj.halfFovTangent = (prj.projectionPlaneDistance > 0.0 ? (double)std::max(w / 2, h / 2) / prj.projectionPlaneDistance : 1.0);
    prj.UncacheMatrix();
}
