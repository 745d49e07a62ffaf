// The control-position models of misc/ (stick, throttle and rudder pedals, drawn while the
// pilot centres the controls and in the cockpit view) and the generic cockpit
// aircraft/cockpit1.srf. The stick tilts with the elevator (class 6) and the aileron (class
// 7), the throttle lever moves from idle (state 0) to full (state 1) by class 0, and the
// pedals move by the rudder (class 8); a deflection has state 1 when positive and 2 when
// negative. Sizes in metres, about the hand's size, the pivot at the origin.
#include <cmath>

#include "tools/datagen/dgfiles.h"
#include "tools/datagen/dgmesh.h"
#include "tools/datagen/dgmodule.h"

namespace {

KxDatagenDnm::State State(const KxVec3 &pos, const KxVec3 &att)
{
    KxDatagenDnm::State s;
    s.pos = pos;
    s.att = att;
    return s;
}

KxDatagenMesh Box(const KxVec3 &mn, const KxVec3 &mx, const KxColor &col)
{
    KxDatagenMesh mesh;
    mesh.AddBox(mn, mx, col);
    return mesh;
}

const KxVec3 zero(0.0, 0.0, 0.0);

KxDatagenDnm Stick(void)
{
    KxDatagenDnm dnm;
    dnm.AddNode("base", Box(KxVec3(-0.06, -0.02, -0.06), KxVec3(0.06, 0.0, 0.06), KxDatagenRgb(60, 60, 60)), -1);
    const double tilt = 20.0 * kxDatagenPi / 180.0;
    const int pitch = dnm.AddNode("pitch", Box(KxVec3(-0.015, 0.0, -0.015), KxVec3(0.015, 0.04, 0.015), KxDatagenRgb(40, 40, 40)), 6);
    dnm[pitch].states = {State(zero, zero), State(zero, KxVec3(0.0, -tilt, 0.0)), State(zero, KxVec3(0.0, tilt, 0.0))};
    KxDatagenMesh grip = Box(KxVec3(-0.01, 0.04, -0.01), KxVec3(0.01, 0.16, 0.01), KxDatagenRgb(40, 40, 40));
    grip.AddBox(KxVec3(-0.018, 0.16, -0.02), KxVec3(0.018, 0.22, 0.02), KxDatagenRgb(25, 25, 25));
    grip.AddBox(KxVec3(-0.006, 0.2, 0.02), KxVec3(0.006, 0.21, 0.03), KxDatagenRgb(200, 30, 30));  // trigger
    const int roll = dnm.AddNode("roll", grip, 7, pitch);
    dnm[roll].states = {State(zero, zero), State(zero, KxVec3(0.0, 0.0, -tilt)), State(zero, KxVec3(0.0, 0.0, tilt))};
    return dnm;
}

KxDatagenDnm Throttle(void)
{
    KxDatagenDnm dnm;
    dnm.AddNode("quadrant", Box(KxVec3(-0.03, -0.03, -0.08), KxVec3(0.03, 0.0, 0.08), KxDatagenRgb(60, 60, 60)), -1);
    KxDatagenMesh lever = Box(KxVec3(-0.008, 0.0, -0.008), KxVec3(0.008, 0.12, 0.008), KxDatagenRgb(40, 40, 40));
    lever.AddBox(KxVec3(-0.03, 0.12, -0.02), KxVec3(0.03, 0.16, 0.02), KxDatagenRgb(30, 30, 30));
    const int n = dnm.AddNode("lever", lever, 0);
    const double travel = 30.0 * kxDatagenPi / 180.0;
    dnm[n].states = {State(zero, KxVec3(0.0, -travel, 0.0)), State(zero, KxVec3(0.0, travel, 0.0))};
    return dnm;
}

KxDatagenDnm Rudder(void)
{
    KxDatagenDnm dnm;
    dnm.AddNode("floor", Box(KxVec3(-0.25, -0.02, -0.1), KxVec3(0.25, 0.0, 0.15), KxDatagenRgb(60, 60, 60)), -1);
    for (int side = -1; side <= 1; side += 2) {
        const double x = side * 0.12;
        const int n =
            dnm.AddNode(side < 0 ? "left_pedal" : "right_pedal", Box(KxVec3(x - 0.05, 0.0, 0.0), KxVec3(x + 0.05, 0.14, 0.03), KxDatagenRgb(35, 35, 35)), 8);
        const KxVec3 push(0.0, 0.0, side < 0 ? 0.05 : -0.05);
        dnm[n].states = {State(zero, zero), State(push, zero), State(-push, zero)};
    }
    return dnm;
}

// The cockpit that a type without its own shows: the panel, glare shield and canopy bow in
// front of the pilot's eye at the origin.
KxDatagenMesh GenericCockpit(void)
{
    KxDatagenMesh mesh;
    const KxColor panel = KxDatagenRgb(45, 48, 52), frame = KxDatagenRgb(70, 72, 75), face = KxDatagenRgb(20, 25, 30);
    mesh.AddBox(KxVec3(-0.4, -0.5, 0.62), KxVec3(0.4, -0.15, 0.68), panel);
    mesh.AddBox(KxVec3(-0.4, -0.15, 0.55), KxVec3(0.4, -0.1, 0.72), frame);
    for (int side = -1; side <= 1; side += 2) {
        mesh.AddBox(KxVec3(side * 0.45 - 0.12, -0.6, -0.4), KxVec3(side * 0.45 + 0.12, -0.45, 0.6), panel);
        mesh.AddBox(KxVec3(side * 0.4 - 0.03, -0.1, 0.7), KxVec3(side * 0.4 + 0.03, 0.35, 0.76), frame);
    }
    mesh.AddBox(KxVec3(-0.4, 0.32, 0.6), KxVec3(0.4, 0.38, 0.76), frame);
    for (int k = 0; k < 4; ++k) {
        const double x = -0.24 + k * 0.16;
        mesh.AddBox(KxVec3(x - 0.06, -0.36, 0.6), KxVec3(x + 0.06, -0.24, 0.62), face);
    }
    return mesh;
}

KXRESULT WriteControlModels(KxDatagenFiles &files)
{
    const bool ok = files.AddText("misc/stick.dnm", Stick().Text()) == KXOK && files.AddText("misc/throttle.dnm", Throttle().Text()) == KXOK &&
                    files.AddText("misc/rudder.dnm", Rudder().Text()) == KXOK && files.AddText("aircraft/cockpit1.srf", GenericCockpit().Srf()) == KXOK;
    return ok ? KXOK : KXERR;
}

}  // namespace

KX_DATAGEN_MODULE(controlmodels, WriteControlModels)
