// The panel's default layout, its frame builders and needle, and the frame's order of gauges.

#include "cockpit/wzinstrumentpanel.h"

#include <math.h>

#include "app/wzcockpitindicationset.h"
#include "base/kxtolerance.h"
#include "cockpit/wzgaugeneedle.h"
#include "cockpit/wznavigationgauge.h"
#include "cockpit/wzwirefont_makebuf.h"
#include "vehicle/wzairplaneproperty.h"

namespace {

// Gauges are present unless told otherwise; passing KXFALSE keeps a position and radius in the
// layout for a gauge that is not drawn.
WzInstrumentPanel::CircularInstrument Circle(double x, double y, double radius, KXBOOL present = KXTRUE)
{
    WzInstrumentPanel::CircularInstrument c;
    c.present = present;
    c.pos.Set(x, y);
    c.radius = radius;
    return c;
}

// (x0, y0) must be the lower left corner and (x1, y1) the upper right: RectMatrix scales by max
// minus min, so swapped corners would mirror the gauge's contents.
WzInstrumentPanel::RectangularInstrument Rect(double x0, double y0, double x1, double y1)
{
    WzInstrumentPanel::RectangularInstrument r;
    r.present = KXTRUE;
    r.min.Set(x0, y0);
    r.max.Set(x1, y1);
    return r;
}

// Takes (x, y) in the frame of m on the plane z = 0. The 1.0 is the homogeneous coordinate,
// without which the matrix's translation would not move the point.
void AddPoint(KxGLVertexBuffer &vtx, const KxMatrix4x4 &m, double x, double y)
{
    KxVec3 p;
    m.Mul(p, KxVec3(x, y, 0.0), 1.0);
    vtx.Add(p);
}

// The panel's own airspeed limits where the file gave them (-0.5 or more), else the reading's.
double PanelOrReading(double panel, double reading)
{
    // The threshold lies between the two cases, so no exact comparison of doubles is needed: -1
    // gives the reading, while 0 counts as a limit the panel did give.
    return panel >= -0.5 ? panel : reading;
}

// The navigation builders take "station in range" as a result value.
KXRESULT InRangeResult(KXBOOL inRange)
{
    // Any value other than KXTRUE counts as out of range.
    return inRange == KXTRUE ? KXOK : KXERR;
}

}  // namespace

// Vertices and colours are parallel arrays, entry i of one belonging to entry i of the other, so
// all four buffers are emptied together.
void WzInstrumentPanel::Layer::CleanUp(void)
{
    lineVtxBuf.CleanUp();
    triVtxBuf.CleanUp();
    lineColBuf.CleanUp();
    triColBuf.CleanUp();
}

// Positions are in panel units with y upward. The round gauges stand on a grid of 0.32 with radius
// 0.15, which leaves 0.02 between neighbouring rims. The upper row has no round gauge at x = 0.64;
// the spoiler and fuel boxes fill that gap, so moving either means checking the rims of nav1, adf
// and throttle around them.
WzInstrumentPanel::WzInstrumentPanel()
{
    layout.panelRange[0].Set(-1.0, -1.0);
    layout.panelRange[1].Set(0.95, -0.27);
    layout.airspeed = Circle(-0.64, -0.52, 0.15);
    layout.attitude = Circle(-0.32, -0.52, 0.15);
    layout.altitude = Circle(0.0, -0.52, 0.15);
    layout.nav1 = Circle(0.32, -0.52, 0.15);
    layout.adf = Circle(0.96, -0.52, 0.15);
    layout.turnCoordinator = Circle(-0.64, -0.84, 0.15);
    layout.heading = Circle(-0.32, -0.84, 0.15);
    layout.vsi = Circle(0.0, -0.84, 0.15);
    layout.nav2 = Circle(0.32, -0.84, 0.15);
    layout.throttle = Circle(0.64, -0.84, 0.15);
    // The cross hair and the ammunition gauge have a place but start absent; Draw3d passes over
    // the ammunition gauge until its present flag is set.
    layout.crossHair = Circle(0.0, 0.0, 0.05, KXFALSE);
    layout.ammo = Circle(0.0, 0.0, 0.1, KXFALSE);
    layout.gLoading = Rect(-0.91, -0.99, -0.81, -0.69);
    layout.flap = Rect(0.8, -0.99, 0.92, -0.69);
    layout.elevTrim = Rect(0.94, -0.99, 1.02, -0.69);
    layout.spoiler = Rect(0.5, -0.67, 0.62, -0.37);
    layout.fuel = Rect(0.65, -0.67, 0.77, -0.37);
    layout.brake = Rect(-0.17, -0.35, -0.07, -0.27);
    layout.gear = Rect(-0.05, -0.35, 0.05, -0.27);
}

WzInstrumentPanel::~WzInstrumentPanel() = default;

// The panel is allocated with new and handed out as a bare pointer, so the caller has to delete
// it.
WzInstrumentPanelBase *WzInstrumentPanel::Make(void)
{
    return new WzInstrumentPanel;
}

KXBOOL WzInstrumentPanel::HasHSI(void) const
{
    return layout.hsi.present;
}

// Has to come before the frame's Draw and Add calls: those only append, so without the clearing
// here the last frame's geometry would stay and the buffers would grow. The airplane is kept by
// address, not copied, and must live as long as airplaneProp is used.
void WzInstrumentPanel::BeginDraw3d(const KxVec3 &eye, const KxVec3 &localEye, const WzAirplaneProperty &prop)
{
    face.CleanUp();
    overlay.CleanUp();
    pointVtxBuf.CleanUp();
    pointColBuf.CleanUp();
    viewPos = eye;
    localViewPos = localEye;
    airplaneProp = &prop;
}

// Every present gauge but the navigation ones, in their drawing order. The ammunition gauge
// and the tachometers ask the airplane; the rest read the frame's indications.
void WzInstrumentPanel::Draw3d(const WzAirplaneProperty &prop, const WzCockpitIndicationSet &set)
{
    const WzInstrumentIndication &ind = set.inst;
    // Goes first so that the background's triangles precede the gauges' in the shared face
    // buffers; both lie at z = 0, so depth does not tell them apart.
    DrawBackground();
    if (layout.airspeed.present == KXTRUE) {
        // A negative arc in the layout means none was given, and the built-in one is taken. The
        // tolerance lets a zero that rounding has pushed slightly below still count as given.
        const double arc = layout.speedArc >= -KxTolerance ? layout.speedArc : 5.654866776461628;
        // Each of the four limits falls back on its own, so a panel may fix one of them and leave
        // the others to the airplane's reading.
        DrawSpeed3d(ind.airSpeed, PanelOrReading(layout.speedVfe, ind.speedVfe), PanelOrReading(layout.speedVno, ind.speedVno),
                    PanelOrReading(layout.speedVne, ind.speedVne), PanelOrReading(layout.speedRange, ind.speedRange), ind.mach, arc);
    }
    if (layout.altitude.present == KXTRUE) {
        DrawAltitude3d(ind.altitude);
    }
    if (layout.attitude.present == KXTRUE) {
        DrawAttitude3d(ind.pitch, ind.bank);
    }
    if (layout.heading.present == KXTRUE) {
        DrawHeading3d(ind.heading, KXTRUE, ind.headingBug, ind.headingBugSelected);
    }
    if (layout.vsi.present == KXTRUE) {
        DrawVSI3d(ind.verticalSpeed);
    }
    if (layout.ammo.present == KXTRUE) {
        // Turret rounds under the pilot's control are added to the gun's count and to its maximum
        // alike, so that the two numbers stay comparable.
        DrawAmmo3d(prop.GetNumWeapon(WZWEAPON_GUN) + prop.GetNumPilotControlledTurretBullet(),
                   prop.GetMaxNumWeapon(WZWEAPON_GUN) + prop.GetMaxNumPilotControlledTurretBullet(), prop.GetWeaponOfChoice(),
                   prop.GetNumWeapon(prop.GetWeaponOfChoice()));
    }
    if (layout.throttle.present == KXTRUE) {
        DrawEngine3d(ind.throttle[0], ind.afterBurner[0]);
    }
    if (layout.hasTachometer == KXTRUE) {
        // The tachometer's place in the layout is also the engine number asked for its speed, so
        // reordering the entries reassigns the gauges.
        for (int i = 0; i < (int)layout.tachometer.GetN(); ++i) {
            DrawTach3d(i, prop.GetRealPropRPM(i));
        }
    }
    if (layout.turnCoordinator.present == KXTRUE) {
        DrawTurnCoordinator3d(ind.sideSlip, -ind.turnRate);
    }
    if (layout.gLoading.present == KXTRUE) {
        DrawG3d(ind.gForce);
    }
    if (layout.fuel.present == KXTRUE) {
        // A tank of no capacity shows empty rather than a pointer at no number.
        const double full = ind.fuelCapacity[0] > 0.0 ? ind.fuelLeft[0] / ind.fuelCapacity[0] : 0.0;
        DrawSimpleRectInstrument3d(layout.fuel.min, layout.fuel.max, "FUEL", "EMPTY", "FULL", full);
    }
    if (layout.gear.present == KXTRUE) {
        DrawGear3d(ind.gear);
    }
    if (layout.flap.present == KXTRUE) {
        // The last argument runs from 0 at the first end label to 1 at the second. Flaps fully
        // down are 1 in the reading, so the value is turned round: 1 gives 0, the DOWN end, and 0
        // gives 1, the UP end.
        DrawSimpleRectInstrument3d(layout.flap.min, layout.flap.max, "FLAPS", "DOWN", "UP", 1.0 - ind.flap);
    }
    if (layout.elevTrim.present == KXTRUE) {
        // Trim runs from -1 to 1 and is mapped to 0 to 1: -1 gives 0, neutral gives 0.5 and 1
        // gives 1.
        DrawSimpleRectInstrument3d(layout.elevTrim.min, layout.elevTrim.max, "TRIM", "DOWN", "UP", (1.0 + ind.elevatorTrim) * 0.5);
    }
    if (layout.spoiler.present == KXTRUE) {
        DrawSimpleRectInstrument3d(layout.spoiler.min, layout.spoiler.max, "SPOIL", "", "EXTND", ind.spoiler);
    }
    if (layout.brake.present == KXTRUE) {
        DrawBrake3d(ind.brake);
    }
}

void WzInstrumentPanel::DrawNav3d(int receiverId, KXBOOL inRange, const char *stationName, KXBOOL tuned, KXBOOL isIls, int toFrom, const double &obs,
                                  const double &lateralDeviation, const double &glideSlopeDeviation, KXBOOL isDme, const double &dmeDistance, KXBOOL selected,
                                  KXBOOL inop)
{
    // Receiver 0 has the first gauge and receiver 1 the second; any other number draws nothing, as
    // does a gauge the layout leaves out.
    const CircularInstrument *gauge = receiverId == 0 ? &layout.nav1 : (receiverId == 1 ? &layout.nav2 : nullptr);
    if (gauge == nullptr || gauge->present != KXTRUE) {
        return;
    }
    // The frame's black disc is added before the dial, since both go to the face layer and the
    // dial's parts have to follow it there.
    AddCircularInstrumentFrameVertexArray(gauge->pos, gauge->radius);
    WzNavigationGauge::AddNavVertexArray(face.lineVtxBuf, face.lineColBuf, face.triVtxBuf, face.triColBuf, KxWhite(), KxGrayScale(0.3),
                                         GaugeMatrix(gauge->pos, gauge->radius), receiverId, InRangeResult(inRange), stationName, tuned, isIls, toFrom, obs,
                                         lateralDeviation, glideSlopeDeviation, isDme, dmeDistance, selected, inop);
}

// The card brings the compass heading to the top and the bug to its card direction.
void WzInstrumentPanel::DrawHsi3d(const double &heading, KXBOOL inRange, const char *stationName, KXBOOL tuned, KXBOOL isIls, int toFrom, const double &obs,
                                  const double &lateralDeviation, const double &glideSlopeDeviation, KXBOOL isDme, const double &dmeDistance, KXBOOL selected,
                                  KXBOOL showHeadingBug, const double &headingBug, KXBOOL headingBugSelected, KXBOOL inop)
{
    if (layout.hsi.present != KXTRUE) {
        return;
    }
    AddCircularInstrumentFrameVertexArray(layout.hsi.pos, layout.hsi.radius);
    // Heading and bug are both negated, which keeps the bug at its place on the card; changing the
    // sign of one alone would put it on the wrong side.
    WzNavigationGauge::AddHsiVertexArray(face.lineVtxBuf, face.lineColBuf, face.triVtxBuf, face.triColBuf, -heading, KxWhite(),
                                         GaugeMatrix(layout.hsi.pos, layout.hsi.radius), InRangeResult(inRange), stationName, tuned, isIls, toFrom, obs,
                                         lateralDeviation, glideSlopeDeviation, isDme, dmeDistance, selected, showHeadingBug, -headingBug, headingBugSelected,
                                         inop);
}

void WzInstrumentPanel::DrawAdf3d(KXBOOL inRange, const char *stationName, KXBOOL tuned, const double &heading, const double &bearing, KXBOOL selected,
                                  KXBOOL inop)
{
    if (layout.adf.present != KXTRUE) {
        return;
    }
    AddCircularInstrumentFrameVertexArray(layout.adf.pos, layout.adf.radius);
    // Unlike for the HSI, heading and bearing are passed with their signs unchanged.
    WzNavigationGauge::AddAdfVertexArray(face.lineVtxBuf, face.lineColBuf, face.triVtxBuf, face.triColBuf, KxWhite(), KxGrayScale(0.3),
                                         GaugeMatrix(layout.adf.pos, layout.adf.radius), InRangeResult(inRange), stationName, tuned, heading, bearing, selected,
                                         inop);
}

// Fills the outline as a fan from point 0, which suits a convex outline, or at least one seen
// whole from that point. Four points give the triangles 0 1 2 and 0 2 3 and four border segments,
// the modulo closing the last one. With fewer than three points neither area nor border is drawn.
void WzInstrumentPanel::DrawBackground(void)
{
    const long n = background.GetN();
    if (n < 3) {
        return;
    }
    for (long i = 2; i < n; ++i) {
        for (const KxVec2 &p : {background[0], background[i - 1], background[i]}) {
            face.triVtxBuf.Add((float)p.x, (float)p.y, 0.0f);
            face.triColBuf.Add(KxBlack());
        }
    }
    for (long i = 0; i < n; ++i) {
        for (const KxVec2 &p : {background[i], background[(i + 1) % n]}) {
            face.lineVtxBuf.Add((float)p.x, (float)p.y, 0.0f);
            face.lineColBuf.Add(KxWhite());
        }
    }
}

// 37 points every 10 degrees from +x towards +y (the last is the first again): a fan of 35
// black triangles from the point at 0 degrees, and 36 white segments.
void WzInstrumentPanel::AddCircularInstrumentFrameVertexArray(const KxVec2 &pos, double radius)
{
    KxVec2 rim[37];
    for (int k = 0; k <= 36; ++k) {
        const double a = (double)k * M_PI / 18.0;
        // The rim is computed directly in panel units, without GaugeMatrix, so pos and radius must
        // be the same ones the gauge's contents are given.
        rim[k].Set(pos.x + radius * cos(a), pos.y + radius * sin(a));
    }
    // The last triangle, at k = 36, has practically no area because rim[36] falls on rim[0]; the
    // 34 before it already cover the disc.
    for (int k = 2; k <= 36; ++k) {
        for (const KxVec2 &p : {rim[0], rim[k - 1], rim[k]}) {
            face.triVtxBuf.Add((float)p.x, (float)p.y, 0.0f);
            face.triColBuf.Add(KxBlack());
        }
    }
    for (int k = 1; k <= 36; ++k) {
        for (const KxVec2 &p : {rim[k - 1], rim[k]}) {
            face.lineVtxBuf.Add((float)p.x, (float)p.y, 0.0f);
            face.lineColBuf.Add(KxWhite());
        }
    }
}

void WzInstrumentPanel::AddRectangularInstrumentFrameVertexArray(const KxVec2 &min, const KxVec2 &max)
{
    // Corners run round the box from min, so neighbours in the array share a side. The two
    // triangles meet along the diagonal from min to max.
    const KxVec2 corner[4] = {min, KxVec2(max.x, min.y), max, KxVec2(min.x, max.y)};
    for (int i : {0, 1, 2, 2, 3, 0}) {
        face.triVtxBuf.Add((float)corner[i].x, (float)corner[i].y, 0.0f);
        face.triColBuf.Add(KxBlack());
    }
    for (int i = 0; i < 4; ++i) {
        for (const KxVec2 &p : {corner[i], corner[(i + 1) % 4]}) {
            face.lineVtxBuf.Add((float)p.x, (float)p.y, 0.0f);
            face.lineColBuf.Add(KxWhite());
        }
    }
}

// Maps the unit circle onto the gauge. A point is scaled first and then moved, so swapping the two
// calls would scale the position too. For nav1, at (0.32, -0.52) with radius 0.15, the point (1,
// 0) lands on the rim at (0.47, -0.52).
KxMatrix4x4 WzInstrumentPanel::GaugeMatrix(const KxVec2 &pos, double radius) const
{
    KxMatrix4x4 m;
    m.Translate(pos.x, pos.y, 0.0);
    m.Scale(radius, radius, radius);
    return m;
}

// Maps the unit square onto the box, (0, 0) to min and (1, 1) to max. For the default flap box
// (0.5, 0.5) lands at (0.86, -0.84). The two axes scale separately, so in a box that is not square
// a circle comes out as an ellipse.
KxMatrix4x4 WzInstrumentPanel::RectMatrix(const KxVec2 &min, const KxVec2 &max) const
{
    KxMatrix4x4 m;
    m.Translate(min.x, min.y, 0.0);
    m.Scale(max.x - min.x, max.y - min.y, 1.0);
    return m;
}

void WzInstrumentPanel::AddText(const KxMatrix4x4 &m, double x, double y, double w, double h, const char *text, const KxColor &color)
{
    KxMatrix4x4 textMatrix = m;
    textMatrix.Translate(x, y, 0.0);
    textMatrix.Scale(w, h, 1.0);
    WzAddWireFontVertexBuffer(face.lineVtxBuf, face.lineColBuf, face.triVtxBuf, face.triColBuf, textMatrix, text, color);
}

// Needles go to the overlay layer, which keeps them apart from the dials in face whatever the
// order in which gauges are added.
void WzInstrumentPanel::AddNeedle(const KxMatrix4x4 &m, double halfWidth, double length, double angle, double tailLength)
{
    WzAddNeedleVertexArray(overlay.lineVtxBuf, overlay.lineColBuf, overlay.triVtxBuf, overlay.triColBuf, KxWhite(), KxGrayScale(0.3), m, halfWidth, length,
                           angle, tailLength);
}

// Both ends get the colour, one entry for each vertex, to keep the colour buffer in step with the
// vertex buffer.
void WzInstrumentPanel::AddFaceLine(const KxMatrix4x4 &m, double x0, double y0, double x1, double y1, const KxColor &color)
{
    AddPoint(face.lineVtxBuf, m, x0, y0);
    AddPoint(face.lineVtxBuf, m, x1, y1);
    face.lineColBuf.Add(color);
    face.lineColBuf.Add(color);
}

// xy holds three corners as x, y pairs in the frame of m. The 6 in the parameter is not enforced
// by the language, so the caller must supply all six values.
void WzInstrumentPanel::AddFaceTriangle(const KxMatrix4x4 &m, const double xy[6], const KxColor &color)
{
    for (int i = 0; i < 3; ++i) {
        AddPoint(face.triVtxBuf, m, xy[2 * i], xy[2 * i + 1]);
        face.triColBuf.Add(color);
    }
}

// Same corner layout as AddFaceTriangle, but the triangle joins the needles' layer, for marks that
// must not be mixed with the dial.
void WzInstrumentPanel::AddOverlayTriangle(const KxMatrix4x4 &m, const double xy[6], const KxColor &color)
{
    for (int i = 0; i < 3; ++i) {
        AddPoint(overlay.triVtxBuf, m, xy[2 * i], xy[2 * i + 1]);
        overlay.triColBuf.Add(color);
    }
}
