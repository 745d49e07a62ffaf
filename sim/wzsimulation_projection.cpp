#include <algorithm>

#include "platform/wzwindow.h"
#include "render/wzopengl.h"
#include "sim/wzsimulation.h"

// The whole window, its centre straight ahead, the image plane at the width over the square
// root of 2, the field of view over the larger half side.
void WzSimulation::GetStandardProjection(WzProjection &prj)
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
