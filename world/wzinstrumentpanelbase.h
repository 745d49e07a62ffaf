#ifndef WZ_WORLD_WZINSTRUMENTPANELBASE_H
#define WZ_WORLD_WZINSTRUMENTPANELBASE_H

#include "base/kxdefs.h"
#include "base/kxmaker.h"
#include "base/kxvec3.h"

class WzAirplaneProperty;
class WzCockpitIndicationSet;

// The 3D instrument panel that an airplane owns: what the airplane and the drawing of a
// flight's frame ask of it. The panel itself (layout, panel file, gauges, drawing) is made in
// cockpit/ by the maker that the program registers; an airplane made while no maker is
// registered has no panel, and every caller allows for that. The panel coordinates, the
// readings and the order of one frame's calls are the panel's: BeginDraw3d, Draw3d,
// DrawNav3d for NAV1, DrawHsi3d (only when HasHSI), DrawNav3d for NAV2, DrawAdf3d, EndDraw3d.
// Main thread only; the drawing operations run with the OpenGL context current.
class WzInstrumentPanelBase {
public:
    static KxMaker<WzInstrumentPanelBase> maker;  // a new panel with the default layout; null without a maker

    WzInstrumentPanelBase() = default;
    WzInstrumentPanelBase(const WzInstrumentPanelBase &) = delete;
    WzInstrumentPanelBase &operator=(const WzInstrumentPanelBase &) = delete;
    virtual ~WzInstrumentPanelBase();

    // Layout
    virtual KXRESULT LoadIsp(const wchar_t *fn) = 0;  // reads a panel file over the layout; KXERR, layout kept, when it cannot be opened
    virtual KXBOOL HasHSI(void) const = 0;            // the layout has a horizontal situation indicator

    // One frame's drawing
    // Empties the buffers and keeps the eye relative to the airplane (world axes), the eye in
    // the airplane's own axes and the airplane, which must outlive the frame.
    virtual void BeginDraw3d(const KxVec3 &viewPos, const KxVec3 &localViewPos, const WzAirplaneProperty &prop) = 0;
    virtual void Draw3d(const WzAirplaneProperty &prop, const WzCockpitIndicationSet &ind) = 0;  // every present gauge but NAV, HSI and ADF
    // A NAV receiver's gauge (receiverId 0 NAV1, 1 NAV2) from its reading.
    virtual void DrawNav3d(int receiverId, KXBOOL inRange, const char *stationName, KXBOOL tuned, KXBOOL isIls, int toFrom, const double &obs,
                           const double &lateralDeviation, const double &glideSlopeDeviation, KXBOOL isDme, const double &dmeDistance, KXBOOL selected,
                           KXBOOL inop) = 0;
    // The horizontal situation indicator from the compass heading, NAV1's reading and the heading bug.
    virtual void DrawHsi3d(const double &heading, KXBOOL inRange, const char *stationName, KXBOOL tuned, KXBOOL isIls, int toFrom, const double &obs,
                           const double &lateralDeviation, const double &glideSlopeDeviation, KXBOOL isDme, const double &dmeDistance, KXBOOL selected,
                           KXBOOL showHeadingBug, const double &headingBug, KXBOOL headingBugSelected, KXBOOL inop) = 0;
    // The ADF gauge from the ADF reading and the card heading.
    virtual void DrawAdf3d(KXBOOL inRange, const char *stationName, KXBOOL tuned, const double &heading, const double &bearing, KXBOOL selected,
                           KXBOOL inop) = 0;
    virtual void EndDraw3d(void) = 0;  // places the panel in the cockpit and draws what the frame added
};

#endif
