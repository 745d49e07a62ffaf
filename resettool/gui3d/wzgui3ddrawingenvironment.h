#ifndef WZ_RESETTOOL_GUI3D_WZGUI3DDRAWINGENVIRONMENT_H
#define WZ_RESETTOOL_GUI3D_WZGUI3DDRAWINGENVIRONMENT_H

#include "base/kxarray.h"
#include "base/kxatt3.h"
#include "base/kxdefs.h"
#include "base/kxstring.h"
#include "base/kxtextinputstream.h"
#include "base/kxtextoutputstream.h"
#include "base/kxvec3.h"
#include "geometry/kx3ddrawingenvironment.h"

// The camera of the reset tool's 3D framework: the library's drawing environment (view
// point, projection, window size and viewport) framed on a target box, with a "straight"
// reference attitude, zoom, picking and rubber-band tests and a viewpoint text that saves and
// restores the whole camera.
//
// Window coordinates (mouse positions, rectangle corners) count y downward from the top, as
// the window layer reports them; the tests turn a window y into the viewport's upward y as
// H - 1 - y, H being the window height the host last set (SetWindowSize; the canvas sets it
// from the window layer on every interval). Depths are projected z after the homogeneous
// divide through projection × view: -1 on the near plane, +1 on the far plane, smaller is
// nearer. A test that answers KXFALSE leaves the depth alone.
//
// Viewpoint text (eleven lines, each value line written with "%s\n" by the stream and file
// forms, so that in a file an empty line follows it): "V20120831", 1 perspective or 0
// orthographic, view target x y z, view attitude heading pitch bank, view distance, two
// reserved lines of three zeros, field of view, orthographic height, zoom, and the caller's
// two integers. The reader takes every field from the next non-empty line; a text without
// the version line is read in the earlier layout, whose orthographic-height line holds four
// numbers (the height is the fourth minus the second). A missing, malformed or unusable value
// line keeps that setting, is reported with its line number, and makes the load answer KXERR;
// a newer version is refused without any change.
//
// Files: wzgui3ddrawingenvironment.cpp (framing, zoom, near and far distances),
// wzgui3ddrawingenvironment_pick.cpp (picking and rectangle tests),
// wzgui3ddrawingenvironment_viewpoint.cpp (viewpoint text). Main thread only.
class WzGui3DDrawingEnvironment : public Kx3DDrawingEnvironment {
public:
    WzGui3DDrawingEnvironment();  // framed on the cube ±1, target at its centre, straight attitude, zoom 1

    // Framing
    KXRESULT SetTargetBoundingBox(const KxVec3 &corner1, const KxVec3 &corner2);  // the cube around the box; distance, height, field of view follow
    KXRESULT SetTargetBoundingBox(const KxVec3 corner[2]);                        // the same from an array of two
    void GetTargetBoundingBox(KxVec3 &min, KxVec3 &max) const;                    // the stored cube
    KXRESULT Straighten(void);                                                    // target := box centre, straight attitude, zoom 1; distance kept
    KXRESULT StraightenAttitude(void);                                            // view attitude := straight attitude
    void SetStraightAttitude(const KxAtt3 &att);                                  // the reference "front" attitude
    const KxAtt3 &GetStraightAttitude(void) const;                                // the reference "front" attitude

    // Projection
    void SetPerspective(KXBOOL perspective);  // KXTRUE perspective, anything else orthographic
    KXBOOL GetPerspective(void) const;        // KXTRUE exactly in perspective projection
    KXRESULT Zoom(double factor);             // perspective: distance ÷ factor; orthographic: zoom × factor, not below 0.005
    void UpdateNearFar(void);                 // near and far distances from the target box and the current view

    // Picking (window coordinates, radius in pixels)
    KXBOOL IsPointPicked(double &depth, int mx, int my, int pickRadius, const KxVec3 &p) const;                    // p strictly within the radius
    KXBOOL IsLinePicked(double &depth, int mx, int my, int pickRadius, const KxVec3 &p1, const KxVec3 &p2) const;  // the visible part of p1p2 within the radius
    KXBOOL IsPolygonPicked(double &depth, int mx, int my, int nVertex, const KxVec3 vertex[]) const;               // the mouse inside or on the outline
    KXBOOL IsPointWithinRect(double &depth, int x0, int y0, int x1, int y1, const KxVec3 &p) const;                // p inside the rectangle, edges included
    KXBOOL IsLineWithinRect(double &depth, int x0, int y0, int x1, int y1, const KxVec3 &p1, const KxVec3 &p2) const;  // both ends inside; the nearer depth
    KXBOOL IsLineWithinRect(double &depth, int x0, int y0, int x1, int y1, const KxVec3 p[2]) const;                   // the same from an array of two
    KXBOOL IsPolygonWithinRect(double &depth, int x0, int y0, int x1, int y1, long long nVertex,
                               const KxVec3 vertex[]) const;  // every vertex inside; no vertex: KXTRUE, depth 1e32

    // Viewpoint text
    KxArray<KxString> SaveViewpoint(int a, int b) const;                       // the eleven lines, each ending in a line feed
    KXRESULT SaveViewpoint(int a, int b, KxTextOutputStream &out) const;       // writes them; KXERR when a write failed
    KXRESULT SaveViewpoint(int a, int b, const char fileName[]) const;         // writes the file; KXERR when it cannot be opened or written
    KXRESULT LoadViewpoint(int &a, int &b, KxTextInputStream &in);             // reads the text; KXERR as the class comment says
    KXRESULT LoadViewpoint(int &a, int &b, const char fileName[]);             // reads the file; KXERR also when it cannot be opened
    KXRESULT LoadViewpoint(int &a, int &b, KxConstArrayMask<KxString> lines);  // reads lines held in memory

private:
    KXRESULT LoadViewpoint(int &a, int &b, KxTextInputStream &in, const char source[]);  // reads, naming source in messages
    int WindowHeight(void) const;                                                        // H of the y conversion
    KXBOOL ProjectVisiblePoint(KxVec3 &scrn, const KxVec3 &p) const;                     // p through projection × view; KXFALSE before the near plane
    KXRESULT GetPickRay(KxVec3 &org, KxVec3 &dir, double x, double y) const;             // the line of sight through a viewport pixel

    KxVec3 targetMin{-1.0, -1.0, -1.0};  // minimum corner of the target cube
    KxVec3 targetMax{1.0, 1.0, 1.0};     // maximum corner of the target cube
    KxAtt3 straightAttitude;             // the reference "front" attitude
};

#endif
