#ifndef WZ_COCKPIT_WZHUD2_H
#define WZ_COCKPIT_WZHUD2_H

#include "app/wzcockpitindicationset.h"
#include "base/kxatt3.h"
#include "base/kxcolor.h"
#include "base/kxdefs.h"
#include "base/kxglbuffer.h"
#include "base/kxmatrix4x4.h"
#include "base/kxrecttemplate.h"
#include "base/kxstring.h"
#include "base/kxvec2.h"
#include "base/kxvec3.h"
#include "geometry/kxinsidetest.h"

// The vector head-up display: symbols laid out in 3D in the airplane's axes in front of the
// pilot's eye, so that they stay at fixed angles in the view and move with the cockpit.
// Each frame BeginDrawHud empties the six buffers and ties the HUD frame to the eye, every
// item only appends vertices and colours, and EndDrawHud draws the collected triangles, then
// lines, then points over everything already on the screen.
//
// HUD frame: origin at the eye, x right, y up, z forward, along the airplane's axes, 1 unit a
// metre. Items lie in the plane z = hudDistance (1.2) with (0, 0) the boresight; the pitch
// ladder lies on a sphere about the eye. Angles are radians unless a name says degrees.
// Boxes of the gauges and tapes are given by their lower-left corner (x, y), width and height.
// Invariant: after every item each colour buffer holds one colour per vertex of its vertex
// buffer. Text goes through the stroke font (cockpit/wzwirefont_makebuf.h).
//
// Files: wzhud2.cpp (object, pitch ladder, bank, cross hair, turn and slip, navigation gauges,
// texts), wzhud2_scales.cpp (speed, altitude and vertical-speed tapes), wzhud2_gauges.cpp
// (status gauges), wzhud2_draw.cpp (BeginDrawHud, EndDrawHud and the renderer resource).
// Main thread only (the OpenGL context); not copied.
class WzHud2 {
public:
    // What the display keeps of the renderer between BeginDrawHud and EndDrawHud.
    struct SpecificResource {
        float savedModelView[16] = {};  // the shared flat 3D renderer's model-view, column after column
    };

    WzHud2();  // colour (100, 255, 100), opaque; buffers empty; the resource made
    ~WzHud2();
    WzHud2(const WzHud2 &) = delete;
    WzHud2 &operator=(const WzHud2 &) = delete;

    // Colour
    void SetColor(const KxColor &col);                        // all four components; items drawn afterwards use it
    const KxColor &GetColor(void) const { return hudColor; }  // the display colour

    // Frame (wzhud2_draw.cpp)
    void BeginDrawHud(const KxVec3 &viewPos, const KxAtt3 &att);                          // empties the buffers, ties the HUD frame to the eye
    void EndDrawHud(void);                                                                // draws the buffers, restores model-view, culling, depth function
    void ReleaseSpecificResource(void);                                                   // frees the resource and forgets it; again does nothing
    const SpecificResource *GetSpecificResource(void) const { return specificResource; }  // null once released

    // Flight symbols (wzhud2.cpp)
    void DrawAttitude(const double &ladderRadius, const double &barHalfWidth, const double &charWidth, const double &charHeight, const KxVec3 &viewPos,
                      const KxAtt3 &airAtt, const KxAtt3 &indicatedAtt, const KxVec3 &eyePos, const KxAtt3 &viewAtt);  // pitch ladder
    void DrawBank(const double &bank);                                                                 // bank arc and marks turned by -bank, fixed pointer
    void DrawCrossHair(const double &armX, const double &armY, const double &gap);                     // four arms about the boresight
    void DrawTurnAndSlipIndicator(double x, double y, double size, double sideSlip, double turnRate);  // tube, ball, turn symbol

    // Navigation gauges (wzhud2.cpp): the panel's builders at (x, y) scaled by radius
    void DrawHSI(double x, double y, double radius, double heading, KXRESULT inRange, const char *stationName, KXBOOL tuned, KXBOOL isIls, int toFrom,
                 const double &obs, const double &lateralDeviation, const double &glideSlopeDeviation, KXBOOL isDme, const double &dmeDistance, KXBOOL selected,
                 KXBOOL showHeadingBug, const double &headingBug, KXBOOL headingBugSelected, KXBOOL inop);
    void DrawNav(const double &x, const double &y, const double &radius, int receiverId, KXRESULT inRange, const char *stationName, KXBOOL tuned, KXBOOL isIls,
                 int toFrom, const double &obs, const double &lateralDeviation, const double &glideSlopeDeviation, KXBOOL isDme, const double &dmeDistance,
                 KXBOOL selected, KXBOOL inop);
    void DrawAdf(const double &x, const double &y, const double &radius, KXRESULT inRange, const char *stationName, KXBOOL tuned, const double &heading,
                 const double &bearing, KXBOOL selected, KXBOOL inop);

    // Texts (wzhud2.cpp)
    void DrawMachAndG(const double &x, const double &y, const double &charWidth, const double &charHeight, const double &mach,
                      const double &gForce);  // "%5.2lf M" over "%5.2lf G"
    void DrawAmmo(const double &x, const double &y, const double &charWidth, const double &charHeight,
                  const WzAmmunitionIndication &ammo);                                                           // one line a store, red when not ready to fire
    void DrawAutoPilot(const double &x, const double &y, const double &wid, const double &hei, KXBOOL engaged);  // "AUTO"

    // Tapes (wzhud2_scales.cpp)
    void DrawAltitude(const double &x, const double &y, const double &wid, const double &hei, const double &altitude);  // metres, shown in feet
    void DrawAirSpeed(const double &x, const double &y, const double &wid, const double &hei, const double &airSpeed);  // m/s, shown in knots
    void DrawVSI(const double &x, const double &y, const double &wid, const double &hei, const double &feetPerMinute);  // pointer on a fixed scale

    // Status gauges (wzhud2_gauges.cpp)
    void DrawThrottle(const double &x, const double &y, const double &wid, const double &hei, int numEngine, const double throttle[],
                      const KXBOOL afterBurner[]);  // one bar an engine up to the readings' 16, red with afterburner
    void DrawFuelLeft(const double &x, const double &y, const double &wid, const double &hei, const double &fuelLeft,
                      const double &fuelCapacity);  // bar green, yellow or red; capacity 0 shows level 0
    void DrawNozzle(const double &x, const double &y, const double &wid, const double &hei, const KxVec3 &thrustDirection);  // diamond by elevation
    void DrawFlap(const double &x, const double &y, const double &wid, const double &hei, const double &flap);               // diamond, up at the top
    void DrawSpoiler(const double &x, const double &y, const double &wid, const double &hei, const double &spoiler);         // red bar
    void DrawGear(const double &x, const double &y, const double &wid, const double &hei, const double &gear);               // framed word
    void DrawBrake(const double &x, const double &y, const double &wid, const double &hei, const double &brake);             // "BRAKE" above 0.5
    void DrawElevatorTrim(const double &x, const double &y, const double &wid, const double &hei, double trim);              // pointer, -1 to 1
    void DrawControlSurface(const double &x, const double &y, const double &wid, const double &hei, const double &elevator, const double &trim,
                            const double &aileron, const double &rudder);  // lines of the surfaces and neutral dots

    // The collected geometry
    void CleanUpBuffers(void);  // empties the six buffers, which keep their room for the next frame
    const KxGLVertexBuffer &GetPointVtxBuf(void) const { return pointVtxBuf; }
    const KxGLVertexBuffer &GetLineVtxBuf(void) const { return lineVtxBuf; }
    const KxGLVertexBuffer &GetTriVtxBuf(void) const { return triVtxBuf; }
    const KxGLColorBuffer &GetPointColBuf(void) const { return pointColBuf; }
    const KxGLColorBuffer &GetLineColBuf(void) const { return lineColBuf; }
    const KxGLColorBuffer &GetTriColBuf(void) const { return triColBuf; }
    float GetHudDistance(void) const { return hudDistance; }

private:
    SpecificResource *TakeSpecificResource(void);  // makes the resource and keeps it; the constructor's, before any exists

    // Appending in the HUD plane (z = hudDistance) unless a 3D point is given
    void AddPoint(double x, double y, const KxColor &col);
    void AddLine(double x0, double y0, double x1, double y1, const KxColor &col);
    void AddLine(const KxVec3 &p0, const KxVec3 &p1, const KxColor &col);
    void AddTriangle(double x0, double y0, double x1, double y1, double x2, double y2, const KxColor &col);
    // Plain form, on an opaque box of the text's readable backing (KxReadableBacking) behind
    // its lines, so that it reads over any picture behind the display: sky or a light panel.
    void AddText(double x, double y, double charWidth, double charHeight, const char *text, const KxColor &col);
    void AddText(const KxMatrix4x4 &frame, const char *text, const KxColor &col);  // matrix form
    void AddTrimmedLine(double x0, double y0, double x1, double y1, KXSIDE side, const KxConstArrayMask<KxVec2> &polygon,
                        const KxRectTemplate<KxVec2> &bbx);  // pieces on the side, in hudColor
    void AddTrimmedText(double x, double y, double charWidth, double charHeight, const char *text, KXSIDE side, const KxConstArrayMask<KxVec2> &polygon,
                        const KxRectTemplate<KxVec2> &bbx);  // trimmed form, in hudColor

    // Shapes of the status gauges (wzhud2_gauges.cpp)
    void AddBoxOutline(double x, double y, double w, double h, const KxColor &col);
    void AddBarGauge(double x, double y, double w, double h, double level, const KxColor &barCol, const KxColor &boxCol);
    void AddDiamondMarker(double x, double w, double yc);  // centred at height yc, as wide as the box
    void AddSideLabel(double x, double y, double w, double h, const char *word);
    void AddFramedWord(double x, double y, double w, double h, const char *word, const KxColor &col);

    // Parts of the tapes (wzhud2_scales.cpp)
    void AddTapeOutline(double x, double y, double sx, double hei, const KxVec2 window[], int nWindow);

    float hudDistance = 1.2f;                      // z of the HUD plane, metres ahead of the eye
    float eyeDistance = 1.2f;                      // the ladder's sphere is centred at z = hudDistance - eyeDistance
    SpecificResource *specificResource = nullptr;  // owned
    KxColor hudColor;
    KxGLVertexBuffer pointVtxBuf, lineVtxBuf, triVtxBuf;  // dots, separate segments, separate triangles
    KxGLColorBuffer pointColBuf, lineColBuf, triColBuf;   // one colour a vertex of the buffer of the same kind
    KxString ammoLine;                                    // the stores' line being drawn, its storage kept between frames
};

#endif
