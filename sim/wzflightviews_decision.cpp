#include <cmath>

#include "geometry/kxprojectiontransformation.h"
#include "platform/wzsubwindowmanager.h"
#include "render/wzopengl.h"
#include "sim/wzflightviews.h"
#include "sim/wzflightenvironment.h"
#include "sim/wzsimulation.h"

namespace {

// World to eye for an eye at e with attitude att: Rz(-bank)·Rx(pitch)·Ry(heading)·T(-e),
// where Rx takes the y axis to (0, cos, sin), Ry the z axis to (sin, 0, cos) and Rz the x
// axis to (cos, sin, 0).
KxMatrix4x4 EyeMatrix(const KxVec3 &e, const KxAtt3 &att)
{
    const double cb = cos(-att.b()), sb = sin(-att.b()), cp = cos(att.p()), sp = sin(att.p()), ch = cos(att.h()), sh = sin(att.h());
    const double rz[16] = {cb, -sb, 0, 0, sb, cb, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const double rx[16] = {1, 0, 0, 0, 0, cp, -sp, 0, 0, sp, cp, 0, 0, 0, 0, 1};
    const double ry[16] = {ch, 0, sh, 0, 0, 1, 0, 0, -sh, 0, ch, 0, 0, 0, 0, 1};
    KxMatrix4x4 m;
    KxMulMatrix(m, m, KxMatrix4x4(rz));
    KxMulMatrix(m, m, KxMatrix4x4(rx));
    KxMulMatrix(m, m, KxMatrix4x4(ry));
    m.Translate(-e.x, -e.y, -e.z);
    return m;
}

// The main view's automatic change concerns the selected mode for the views that turn or
// follow a target of their own (shown as other modes), else the mode actually shown.
bool AutoChangeFollowsSelectedMode(WzFlightViews::WZVIEWMODE mode)
{
    switch (mode) {
    case WzFlightViews::WZANOTHERAIRPLANE:
    case WzFlightViews::WZTOWERVIEW:
    case WzFlightViews::WZAIRTOTOWERVIEW:
    case WzFlightViews::WZAIRTOTOWERVIEWSOLO:
    case WzFlightViews::WZTOWERVIEW_NOMAGNIFY:
    case WzFlightViews::WZVERTICALORBITINGVIEW:
    case WzFlightViews::WZHORIZONTALORBITINGVIEW:
    case WzFlightViews::WZTURNVIEW:
        return true;
    default:
        return false;
    }
}

// The square of a cascade for the one the view wants, the light's eye at wanted, from the
// one kept: the kept one while the wanted eye lies within its margin across the light and
// along it; moved across the light alone to the wanted eye while that lies within the margin
// along it, so that its map keeps the depths it holds and moves by whole texels across
// (what it held stays, and only what comes into it is drawn); placed at the wanted eye
// otherwise, and for another light or cascade.
WzFlightViews::ActualViewMode::ShadowSquare PlaceShadowSquare(const WzFlightViews::ActualViewMode::ShadowSquare &kept, const KxVec3 &wanted,
                                                              const KxVec3 &toLight, const KxAtt3 &lightAtt, const WzFlightViews::ShadowCascade &cascade)
{
    WzFlightViews::ActualViewMode::ShadowSquare placed{wanted, toLight, cascade.halfSize, cascade.depth};
    if (kept.halfSize != cascade.halfSize || kept.depth != cascade.depth || (kept.toLight - toLight).GetSquareLength() > 1e-18) {
        return placed;
    }
    KxVec3 d;
    EyeMatrix(kept.centre, lightAtt).Mul(d, wanted, 1.0);
    const double margin = WzFlightViews::shadowSquareMargin * cascade.halfSize;
    if (fabs(d.z) > margin) {
        return placed;
    }
    if (fabs(d.x) <= margin && fabs(d.y) <= margin) {
        return kept;
    }
    const KxVec3 along = lightAtt.GetForwardVector();
    placed.centre = wanted - along * (along * (wanted - kept.centre));
    return placed;
}

}  // namespace

WzFlightViews::ShadowCascade WzFlightViews::GetShadowCascade(int cascade, double viewTargetDistance)
{
    if (cascade == 1) {
        return ShadowCascade{1500.0, 5250.0, 1750.0};
    }
    if (cascade == 2) {
        return ShadowCascade{12000.0, 7200.0, 2400.0};
    }
    const double t = std::clamp(viewTargetDistance, 30.0, 200.0);
    return ShadowCascade{t, 30.0 * t, 10.0 * t};
}

void WzFlightViews::DecideAllViewPoint(double dt)
{
    SimDecideViewpointAndCheckIsInCloud(mainWindowActualViewMode, mainWindowViewMode);
    SimAutoViewChange(AutoChangeFollowsSelectedMode(mainWindowViewMode) ? mainWindowViewMode : mainWindowActualViewMode.viewMode, dt);
    for (int i = 0; i < 2; ++i) {
        if (WzIsSubWindowOpen(i) == 1) {
            SimDecideViewpointAndCheckIsInCloud(subWindowActualViewMode[i], subWindowViewMode[i]);
        }
    }
}

void WzFlightViews::SimDecideViewpointAndCheckIsInCloud(ActualViewMode &view, WZVIEWMODE mode) const
{
    SimDecideViewpoint(view, mode);
    view.viewMatrix = EyeMatrix(view.viewPoint, view.viewAttitude);
    view.isInCloud = sim.GetFlightEnvironment().GetWeather().IsInCloudLayer(view.viewPoint);
    if (view.isInCloud != KXTRUE) {
        view.isInCloud = sim.GetFlightEnvironment().GetSolidClouds().IsInCloud(view.viewPoint);
    }
    view.fogVisibility = (view.isInCloud == KXTRUE ? fogVisibilityInCloud : sim.GetFlightEnvironment().GetWeather().GetFogVisibility());
    if (WzIsShadowMapAvailable() != KXTRUE) {
        for (int i = 0; i < 3; ++i) {
            view.shadowProjection[i] = KxMatrix4x4();
            view.shadowView[i] = KxMatrix4x4();
        }
        return;
    }
    DecideShadowCascades(view);
}

// Three squares of shadow map that follow the eye: each pushed ahead along the look
// direction by its half size times the sine of the angle to the light, and seen from the
// light, backed off toward it. The squares turn with the light alone, their up north (east
// for a light near the north-south line), so that a map that the eye's turning leaves
// covering the casters holds them as it did. Each square reaches a margin beyond that on
// every side and along the light, and stays where it was placed while the eye it wants
// lies within the margin, so that its map is kept while the eye moves a little and is
// placed again in steps of up to the margin; across the light alone while the eye stays
// within the margin along it (PlaceShadowSquare).
void WzFlightViews::DecideShadowCascades(ActualViewMode &view) const
{
    const KxVec3 f = view.viewAttitude.GetForwardVector();
    const KxVec3 toLight = sim.GetConfig().GetLightDirection();
    const KxVec3 l = -toLight;
    const KxVec3 north(0.0, 0.0, 1.0), east(1.0, 0.0, 0.0);
    KxAtt3 lightAtt;
    lightAtt.SetTwoVector(l, fabs(l * north) > 0.9 ? east : north);
    const double lf = l * f;
    const double s = (lf * lf > 1.0 ? 0.0 : sqrt(1.0 - lf * lf));
    for (int i = 0; i < 3; ++i) {
        const ShadowCascade cascade = GetShadowCascade(i, view.viewTargetDistance);
        const KxVec3 wanted = view.viewPoint + f * (cascade.halfSize * s) + toLight * cascade.backOff;
        ActualViewMode::ShadowSquare &square = view.shadowSquare[i];
        square = PlaceShadowSquare(square, wanted, toLight, lightAtt, cascade);
        const double margin = shadowSquareMargin * cascade.halfSize;
        view.shadowView[i] = EyeMatrix(square.centre + toLight * margin, lightAtt);
        KxProjectionTransformation prj;
        prj.SetProjectionMode(KxProjectionTransformation::ORTHOGONAL);
        prj.SetAspectRatio(1.0);
        prj.SetOrthogonalProjectionHeight(2.0 * (cascade.halfSize + margin));
        prj.SetNearFar(0.0, cascade.depth + 2.0 * margin);
        view.shadowProjection[i] = prj.GetProjectionMatrix();
    }
}
