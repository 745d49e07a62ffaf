#ifndef WZ_COCKPIT_WZHEADUPDISPLAY_H
#define WZ_COCKPIT_WZHEADUPDISPLAY_H

#include <cstdint>

#include "app/wzcockpitindicationset.h"
#include "base/kxarray.h"
#include "base/kxatt3.h"
#include "base/kxcolor.h"
#include "base/kxdefs.h"
#include "base/kxglbuffer.h"
#include "base/kxmatrix4x4.h"
#include "base/kxvec3.h"
#include "cockpit/wzcockpit2ddrawing.h"

// The classic head-up display: flat scales, texts and the 2D navigation dials in window
// pixels (origin top left, y down), drawn inside the head-up area that the owner sets
// before every view, plus the symbols that stand in the 3D scene (flight-path marker, pitch
// ladder, target markers). The flat items append to a WzCockpit2DDrawing, which the owner
// flushes after WzSet2DDrawing; the scene symbols draw at once with the shared flat 3D
// renderer while the scene camera is set.
//
// File map: wzheadupdisplay.cpp (area, colour, the trigonometry table, Draw and its text
// items, the turn-and-slip indicator), wzheadupdisplay_dials.cpp (the NAV and ADF dials),
// wzheadupdisplay_symbols.cpp (cross hair, throttle, nozzle, control positions, the speed,
// altitude, climb, bank and heading scales, the needle), wzheadupdisplay_scene.cpp (the 3D
// symbols).
//
// In the flat items a/b between integers truncates toward zero and products and quotients
// go from left to right. Angles are radians unless a name says otherwise. Every flat item
// is drawn opaque: in the display colour's red, green and blue, or in yellow or red for a
// warning. Main thread only.
class WzHeadUpDisplay {
public:
    WzHeadUpDisplay();  // colour (100, 255, 100); fills the trigonometry table once for the run

    // Area and colour
    void SetArea(int64_t left, int64_t top, int64_t width, int64_t height);       // the head-up area, window pixels
    void SetAreaByCenter(int64_t cx, int64_t cy, int64_t width, int64_t height);  // the same around a centre
    void SetColor(const KxColor &col) { color = col; }                            // the simulation's HUD colour, set every frame
    const KxColor &GetColor(void) const { return color; }

    // The whole flat display from one frame's readings (wzheadupdisplay.cpp)
    void Draw(WzCockpit2DDrawing &out, KXBOOL showAutopilot, const WzCockpitIndicationSet &set) const;
    void DrawWeapon(WzCockpit2DDrawing &out, const WzAmmunitionIndication &ammo) const;  // one line an entry, red while not ready
    void DrawG(WzCockpit2DDrawing &out, double g) const;                                 // yellow beyond -3 and 6, red beyond -5 and 9
    void DrawMach(WzCockpit2DDrawing &out, double mach) const;
    void DrawFuelLeft(WzCockpit2DDrawing &out, double fuelLeft, double fuelCapacity) const;  // yellow below 10 %, red below 5 % and without capacity
    void DrawGearFlapBrake(WzCockpit2DDrawing &out, double gear, double brake, double flap, double spoiler, KXBOOL showAutopilot) const;
    void DrawTurnAndSlipIndicator(WzCockpit2DDrawing &out, double sideSlip, double turnRate) const;  // left of the area

    // Flat symbols (wzheadupdisplay_symbols.cpp)
    void DrawCrossHair(WzCockpit2DDrawing &out) const;
    void DrawThrottle(WzCockpit2DDrawing &out, int numEngine, const double throttle[], const KXBOOL afterBurner[]) const;  // 0 to 1; red with afterburner
    void DrawNozzle(WzCockpit2DDrawing &out, const KxVec3 &nozzleDirection) const;                                         // in the airplane's frame
    void DrawElevator(WzCockpit2DDrawing &out, double elevator, double elevatorTrim, KXBOOL highlight) const;              // -1 to 1, square-root scale
    void DrawAileron(WzCockpit2DDrawing &out, double aileron, KXBOOL highlight) const;                                     // -1 to 1, square-root scale
    void DrawRudder(WzCockpit2DDrawing &out, double rudder) const;                                                         // -1 to 1, linear
    void DrawSpeed(WzCockpit2DDrawing &out, const double &speedKnot) const;
    void DrawAltitude(WzCockpit2DDrawing &out, double altitudeFeet) const;
    void DrawClimbRatio(WzCockpit2DDrawing &out, const double &feetPerMinute) const;  // pointer pinned at +-1500
    void DrawBank(WzCockpit2DDrawing &out, const double &bank) const;                 // pointer hidden from 60 degrees on
    void DrawHeading(WzCockpit2DDrawing &out, const KxAtt3 &att, KXBOOL showBug, const double &bug, KXBOOL bugSelected) const;  // att's heading only
    // A five-cornered needle from the tail behind the pivot to its tip, dark grey outlined in
    // white; angle 0 points up, growing clockwise on the screen.
    static void DrawNeedle(WzCockpit2DDrawing &out, int cx, int cy, int halfWidth, int length, const double &angle, int tailLength);

    // The 2D navigation dials at the right of the window (wzheadupdisplay_dials.cpp). Station
    // names show their first 10 characters; OBS and DME distance as the receivers give them.
    static void DrawCircularBackground(WzCockpit2DDrawing &out, int x, int y, int r);                 // black disc, white rim
    static void DrawCircularFrame(WzCockpit2DDrawing &out, int x, int y, int r, const KxColor &col);  // the rim only
    static void DrawIls(WzCockpit2DDrawing &out, int x, int y, int r, int innerRadius, const KxColor &col, KXBOOL isIls, const double &lateralDeviation,
                        const double &glideSlopeDeviation, const double &obs, const char *stationName, int toFrom, KXBOOL isDme, const double &dmeDistance,
                        KXBOOL selected);  // NAV1: localizer and glide-slope needles
    static void DrawVor(WzCockpit2DDrawing &out, int x, int y, int r, int innerRadius, const KxColor &col, KXBOOL isIls, const double &lateralDeviation,
                        const double &obs, const char *stationName, int toFrom, KXBOOL isDme, const double &dmeDistance,
                        KXBOOL selected);  // NAV2: course needle and TO/FR; isIls is not used
    static void DrawAdf(WzCockpit2DDrawing &out, int x, int y, int r, const KxColor &col, const double &bearing, const char *stationName,
                        KXBOOL selected);  // the rose and the bearing needle

    // Symbols in the 3D scene, drawn at once in the current camera's world coordinates with
    // the shared flat 3D renderer over the scene; each leaves the depth test enabled and
    // every renderer's model-view as it found it (wzheadupdisplay_scene.cpp).
    void DrawVelocityVectorIndicator(const KxVec3 &eyePos, const KxAtt3 &att, const KxVec3 &velocity) const;  // nothing unless moving forward
    void DrawAttitude(const KxVec3 &eyePos, const KxAtt3 &flightAtt, const KxVec3 &ladderOrigin, const KxAtt3 &displayAtt) const;  // pitch ladder
    // A label's box on the screen in window pixels, y from the top edge down.
    struct LabelBox {
        double x, y, wid, hei;
    };
    // Where a label goes among the labels already placed: where it is when it overlaps none
    // (touching edges is no overlap), else moved down by whole heights of its own to the
    // first place clear of them; when that would leave the screen's bottom edge, moved up
    // instead to the first clear place below the top edge; where it is when neither exists.
    static LabelBox PlaceLabel(const KxArray<LabelBox> &placed, const LabelBox &box, double screenHei);
    // Target markers, sized by their depth so that they keep their size on the screen. The
    // view matrix takes world coordinates into a frame whose z axis points forward. The
    // circle starts at startDegree (taken modulo 360) and steps by stepDegree (at least 1).
    // With placedLabels, a non-empty label is placed on the screen by PlaceLabel among them
    // and its box is added to them; without, it stands where the marker puts it.
    static void DrawCircleContainer(const KxMatrix4x4 &viewMat, const KxAtt3 &viewerAtt, const KxVec3 &target, const KxVec3 &lineEnd, const KxColor &col,
                                    const char *label, const char *label2, KXBOOL centreDot, int startDegree, int stepDegree, KxArray<LabelBox> *placedLabels);
    static void DrawCrossDesignator(const KxMatrix4x4 &viewMat, const KxAtt3 &viewerAtt, const KxVec3 &target, const KxVec3 &, const KxColor &col,
                                    KXBOOL centreDot);  // upright cross open in the middle
    static void DrawCrossDesignator2(const KxMatrix4x4 &viewMat, const KxAtt3 &viewerAtt, const KxVec3 &target, const KxVec3 &, const KxColor &col,
                                     KXBOOL centreDot);  // the same with diagonal arms

    // The geometry of the scene symbols, which the drawings above send out
    struct LadderLabel {
        KxVec3 anchor;  // world position of the label's left end
        char text[12];  // the rung's angle, "%3d"
    };
    // The flight-path marker's circle (a loop of 12) and its wings and fin (segments);
    // KXFALSE, nothing added, when the velocity does not point forward along the nose.
    static KXBOOL MakeVelocityVectorIndicator(KxGLVertexBuffer &circle, KxGLVertexBuffer &lines, const KxVec3 &eyePos, const KxAtt3 &att,
                                              const KxVec3 &velocity);
    // The ladder's rungs and the zenith and nadir crosses as segments, and a label a rung.
    static void MakeAttitudeLadder(KxGLVertexBuffer &lines, KxArray<LadderLabel> &labels, const KxVec3 &eyePos, const KxAtt3 &flightAtt,
                                   const KxVec3 &ladderOrigin, const KxAtt3 &displayAtt);
    // Where a target's marker stands and its depth: beyond 5000 m brought to 5000 m along its
    // line of sight (at the target itself when the view matrix cannot be inverted).
    static void PlaceTargetMarker(KxVec3 &markerPos, double &depth, const KxMatrix4x4 &viewMat, const KxVec3 &target);
    // The circle's points in the marker frame (z = 0), radius given: at most one a degree
    // once round, held in place so that the markers of a frame take no heap block.
    struct CirclePoints {
        enum { maxPoints = 361 };
        float xyz[3 * maxPoints];
        int n = 0;
    };
    static void MakeCircleContainerPoints(CirclePoints &points, int startDegree, int stepDegree, double radius);

    // The cosine and sine of every whole degree from 0 to 720, as pairs: 1442 values
    static const KxArray<double> &TrigonometryTable(void) { return trigonomyTable; }

private:
    static void FillTrigonometryTable(void);
    static KXBOOL TrigonometryTableReady(void);  // fills the table when a marker is drawn before any display was made
    KxColor Opaque(void) const;                  // the display colour with alpha 255

    static KxArray<double> trigonomyTable;

    int64_t wid = 0, hei = 0;  // head-up area, pixels
    int64_t x0 = 0, y0 = 0;    // its left and top edge
    KxColor color;             // the display colour
};

#endif
