#ifndef WZ_COCKPIT_WZINSTRUMENTPANEL_H
#define WZ_COCKPIT_WZINSTRUMENTPANEL_H

#include "base/kxarray.h"
#include "base/kxcolor.h"
#include "base/kxdefs.h"
#include "base/kxglbuffer.h"
#include "base/kxmatrix4x4.h"
#include "base/kxvec2.h"
#include "base/kxvec3.h"
#include "weapon/wzweapontype.h"
#include "world/wzinstrumentpanelbase.h"

class KxTextInputStream;
class WzAirplaneProperty;
class WzCockpitIndicationSet;

// The 3D instrument panel of an airplane: a flat board of round and rectangular gauges in
// panel units (x right, y up, z 0; one unit is the airplane's panel scaling in metres),
// laid out by default as the classic six instruments with navigation, throttle and bar
// gauges, or by the panel file that the aircraft definition names. Each frame BeginDraw3d
// empties the buffers, Draw3d and the navigation gauges append the frame's geometry and
// EndDraw3d places the board before the eye and draws it over the scene: face triangles,
// face lines, points, then the overlay (needles) triangles and lines, so later layers cover
// earlier ones. Gauges are built at the origin with the rim at radius 1 and placed by a
// matrix; dial angles are radians clockwise from +y. Main thread only; not copied.
//
// Files: wzinstrumentpanel.cpp (layout, frames, Draw3d, the navigation gauges' places),
// wzinstrumentpanel_file.cpp (LoadIsp), wzinstrumentpanel_gauges.cpp (engine, weapon and
// status gauges), wzinstrumentpanel_flight.cpp (flight gauges), wzinstrumentpanel_draw.cpp
// (EndDraw3d). The navigation gauges' faces are cockpit/wznavigationgauge.h's.
class WzInstrumentPanel : public WzInstrumentPanelBase {
public:
    struct CircularInstrument {
        KXBOOL present = KXFALSE;
        KxVec2 pos;           // centre, panel units
        double radius = 0.0;  // panel units
    };
    struct RectangularInstrument {
        KXBOOL present = KXFALSE;
        KxVec2 min, max;  // lower-left and upper-right corners, panel units
    };
    // One tachometer dial; a record that "NUMTACHO" makes starts at zero throughout.
    struct Tachometer {
        KxVec2 pos;                                   // centre, panel units
        double radius = 0.0;                          // panel units
        int minRpm = 0, maxRpm = 0;                   // rpm at the scale's two ends
        int greenMinRpm = 0, greenMaxRpm = 0;         // rpm range of the green arc
        int redRpm = 0;                               // rpm of the red line
        KxArray<int, 1> labelRpm;                     // rpm values with a long tick and a number
        double minRpmAngle = 0.0, maxRpmAngle = 0.0;  // needle angle at minRpm and at maxRpm, radians
    };
    // Everything the panel file sets; the constructor gives the default layout.
    struct Layout {
        KxVec2 panelRange[2];  // lower-left and upper-right corner of the board; stored only
        CircularInstrument airspeed;
        KXBOOL speedMach = KXFALSE;                                                   // the airspeed indicator shows the Mach number too
        double speedVfe = -1.0, speedVno = -1.0, speedVne = -1.0, speedRange = -1.0;  // m/s; below -0.5 the indication's value
        double speedArc = -1.0;                                                       // radians of the scale; below -tolerance 324 degrees
        CircularInstrument altitude, attitude, heading, hsi, vsi, throttle, nav1, nav2, adf, turnCoordinator, crossHair, ammo;
        RectangularInstrument gLoading, elevTrim, fuel, gear, flap, spoiler, brake;
        KXBOOL hasTachometer = KXFALSE;
        KxArray<Tachometer, 1> tachometer;
    };
    // A line and a triangle buffer pair: separate segments and separate triangles, one
    // colour (four floats 0 to 1) per vertex.
    struct Layer {
        KxGLVertexBuffer lineVtxBuf, triVtxBuf;
        KxGLColorBuffer lineColBuf, triColBuf;
        void CleanUp(void);  // empties all four
    };

    WzInstrumentPanel();  // the default layout, every buffer empty
    ~WzInstrumentPanel() override;
    static WzInstrumentPanelBase *Make(void);  // a new panel, for the airplane's maker

    // The panel file
    KXRESULT LoadIsp(const wchar_t *fileName) override;             // reads the file over the layout; KXERR (layout kept) when it does not open
    KXRESULT LoadIsp(KxTextInputStream &in, const char *fileName);  // the same from a text stream; fileName names it in messages
    KXBOOL HasHSI(void) const override;                             // the HSI is present
    const Layout &GetLayout(void) const { return layout; }

    // One frame
    void BeginDraw3d(const KxVec3 &viewPos, const KxVec3 &localViewPos, const WzAirplaneProperty &prop) override;  // empties the buffers, keeps the eye
    void Draw3d(const WzAirplaneProperty &prop, const WzCockpitIndicationSet &set) override;                       // every present gauge but NAV, HSI and ADF
    // The navigation gauges where the layout has them: receiver 0 on nav1, 1 on nav2, the
    // HSI and the ADF, each in its frame; arguments as the base class gives them.
    void DrawNav3d(int receiverId, KXBOOL inRange, const char *stationName, KXBOOL tuned, KXBOOL isIls, int toFrom, const double &obs,
                   const double &lateralDeviation, const double &glideSlopeDeviation, KXBOOL isDme, const double &dmeDistance, KXBOOL selected,
                   KXBOOL inop) override;
    void DrawHsi3d(const double &heading, KXBOOL inRange, const char *stationName, KXBOOL tuned, KXBOOL isIls, int toFrom, const double &obs,
                   const double &lateralDeviation, const double &glideSlopeDeviation, KXBOOL isDme, const double &dmeDistance, KXBOOL selected,
                   KXBOOL showHeadingBug, const double &headingBug, KXBOOL headingBugSelected, KXBOOL inop) override;
    void DrawAdf3d(KXBOOL inRange, const char *stationName, KXBOOL tuned, const double &heading, const double &bearing, KXBOOL selected, KXBOOL inop) override;
    void EndDraw3d(void) override;                           // the cross hair when present, then the buffers, placed before the eye
    void DrawBackground(void);                               // the background polygon (none is ever set)
    const Layer &GetFace(void) const { return face; }        // frames, scales, texts
    const Layer &GetOverlay(void) const { return overlay; }  // needles and the fixed aircraft symbol
    const KxGLVertexBuffer &GetPointVtxBuf(void) const { return pointVtxBuf; }

    // Frames, every gauge's first building block (needles: cockpit/wzgaugeneedle.h)
    void AddCircularInstrumentFrameVertexArray(const KxVec2 &pos, double radius);         // black disc, white ring of 36 segments
    void AddRectangularInstrumentFrameVertexArray(const KxVec2 &min, const KxVec2 &max);  // black fill, white edges

    // Engine, weapon and status gauges (wzinstrumentpanel_gauges.cpp)
    void DrawBrake3d(const double &brake);  // "BRK" above 0.5
    void DrawGear3d(const double &gear);    // "GEAR DOWN" above 0.99
    void DrawSimpleRectInstrument3d(const KxVec2 &min, const KxVec2 &max, const char *name, const char *label0, const char *label1,
                                    const double &value);                                          // a bar gauge, value 0 at the bottom to 1 at the top
    void DrawG3d(const double &g);                                                                 // -3 to 9 G
    void DrawEngine3d(const double &throttle, KXBOOL afterBurner);                                 // 270-degree throttle dial
    void DrawAmmo3d(int gunRounds, int maxGunRounds, WZWEAPONTYPE weaponOfChoice, int numWeapon);  // gun quarter dial and the selected store
    void DrawTach3d(int index, double rpm);                                                        // tachometer record index; nothing outside the records

    // Flight gauges (wzinstrumentpanel_flight.cpp)
    void DrawSpeed3d(const double &airSpeed, const double &speedVfe, const double &speedVno, const double &speedVne, const double &speedRange,
                     const double &mach, const double &speedArc);  // speeds m/s, arc radians
    void DrawAltitude3d(const double &altitude);                   // metres
    void DrawAttitude3d(const double &pitch, const double &bank);  // radians
    void DrawHeading3d(const double &heading, KXBOOL showHeadingBug, const double &headingBug, KXBOOL headingBugSelected);
    void DrawVSI3d(const double &verticalSpeed);                                 // m/s
    void DrawTurnCoordinator3d(const double &sideSlip, const double &turnRate);  // radians, radians per second (already negated)

private:
    KxMatrix4x4 GaugeMatrix(const KxVec2 &pos, double radius) const;     // translation to pos, scaling by radius
    KxMatrix4x4 RectMatrix(const KxVec2 &min, const KxVec2 &max) const;  // translation to min, scaling by the size
    void AddText(const KxMatrix4x4 &m, double x, double y, double w, double h, const char *text, const KxColor &color);  // cell (w, h) at (x, y)
    void AddNeedle(const KxMatrix4x4 &m, double halfWidth, double length, double angle, double tailLength);              // into the overlay, white on grey
    void AddFaceLine(const KxMatrix4x4 &m, double x0, double y0, double x1, double y1, const KxColor &color);
    void AddFaceTriangle(const KxMatrix4x4 &m, const double xy[6], const KxColor &color);
    void AddOverlayTriangle(const KxMatrix4x4 &m, const double xy[6], const KxColor &color);
    void DrawCrossHair3d(void);  // the white cross 0.5 m ahead of the eye, in the flat renderer's model-view
    void DrawBuffers(void);      // the five buffer pairs with the plain renderer, in layer order

    Layer face;                    // face layer
    KxGLVertexBuffer pointVtxBuf;  // points; no gauge writes them
    KxGLColorBuffer pointColBuf;
    Layer overlay;  // overlay layer, drawn last
    Layout layout;
    KxArray<KxVec2, 1> background;                     // background polygon, panel units; nothing fills it
    KxVec3 viewPos;                                    // eye relative to the airplane, world axes
    KxVec3 localViewPos;                               // eye in the airplane's axes
    const WzAirplaneProperty *airplaneProp = nullptr;  // not owned; set by BeginDraw3d
};

#endif
