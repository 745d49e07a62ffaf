#ifndef WZ_COCKPIT_WZNAVIGATIONGAUGE_H
#define WZ_COCKPIT_WZNAVIGATIONGAUGE_H

#include "base/kxcolor.h"
#include "base/kxdefs.h"
#include "base/kxglbuffer.h"
#include "base/kxmatrix4x4.h"

// Geometry of the navigation gauges: the two NAV receivers' faces, the horizontal situation
// indicator (HSI), the ADF and the compass cards and heading bug that the heading indicator
// shares. Each builder appends to a line vertex and colour buffer (separate segments) and a
// triangle vertex and colour buffer (separate triangles), one colour per vertex, and keeps
// nothing: the instrument panel calls them with its face buffers and the vector head-up
// display with its own.
//
// Gauge plane: centre at the origin, rim at radius 1, x right, y up, z = 0; every point is
// transformed as a point (w = 1) by the matrix given. The direction at angle t is
// (sin t, cos t), clockwise from the top; a card drawn under matrix·RotateXY(a) is turned
// counterclockwise by a. Angles are radians, the DME distance metres; flags count only when
// they equal KXTRUE. The full-scale lateral deviation F is 2.5 degrees for an ILS, else 10;
// deviations beyond full scale are pinned.
//
// A failed receiver (inop) shows "INOP" ("VOR INOP" on the HSI) for its station name, no DME
// readout, and none of its needles, bars and TO/FROM flag. inRange and tuned do not change
// what is drawn. The builders only read their arguments: they may run on several threads
// with separate buffers.
class WzNavigationGauge {
public:
    // Compass cards: 72 ticks, one every 5 degrees, and the labels N 3 6 E 12 ... 33.
    static void AddDirectionVertexArray(KxGLVertexBuffer &lineVtxBuf, KxGLColorBuffer &lineColBuf, KxGLVertexBuffer &triVtxBuf, KxGLColorBuffer &triColBuf,
                                        KxColor color, const KxMatrix4x4 &matrix);  // ticks at the rim, labels inside them
    static void AddReverseDirectionVertexArray(KxGLVertexBuffer &lineVtxBuf, KxGLColorBuffer &lineColBuf, KxGLVertexBuffer &triVtxBuf,
                                               KxGLColorBuffer &triColBuf, KxColor color,
                                               const KxMatrix4x4 &matrix);  // ticks inside, labels outside them

    // NAV receiver: course card under the course index, DME readout, station name, selection
    // ring, then receiver 0's crossed needles or receiver 1's needle hinged at the top of the
    // rim (subColor for its dots, bar and flag); any other receiver gets no face.
    static void AddNavVertexArray(KxGLVertexBuffer &lineVtxBuf, KxGLColorBuffer &lineColBuf, KxGLVertexBuffer &triVtxBuf, KxGLColorBuffer &triColBuf,
                                  KxColor color, KxColor subColor, const KxMatrix4x4 &matrix, int receiverId, KXRESULT inRange, const char *stationName,
                                  KXBOOL tuned, KXBOOL isIls, int toFrom, const double &obs, const double &lateralDeviation, const double &glideSlopeDeviation,
                                  KXBOOL isDme, const double &dmeDistance, KXBOOL selected, KXBOOL inop);

    // HSI: fixed marks and aircraft, the compass card turned by -heading with the heading bug,
    // and on it the course pointer turned by obs with the deviation bar and TO/FROM flag.
    static void AddHsiVertexArray(KxGLVertexBuffer &lineVtxBuf, KxGLColorBuffer &lineColBuf, KxGLVertexBuffer &triVtxBuf, KxGLColorBuffer &triColBuf,
                                  double heading, KxColor color, const KxMatrix4x4 &matrix, KXRESULT inRange, const char *stationName, KXBOOL tuned,
                                  KXBOOL isIls, int toFrom, const double &obs, const double &lateralDeviation, const double &glideSlopeDeviation, KXBOOL isDme,
                                  const double &dmeDistance, KXBOOL selected, KXBOOL showHeadingBug, const double &headingBug, KXBOOL headingBugSelected,
                                  KXBOOL inop);

    // Heading bug: a block on the rim pointing to the centre, under matrix·RotateXY(headingBug);
    // filled when selected, else outlined.
    static void AddHeadingBugVertexArray(KxGLVertexBuffer &lineVtxBuf, KxGLColorBuffer &lineColBuf, KxGLVertexBuffer &triVtxBuf, KxGLColorBuffer &triColBuf,
                                         double headingBug, KXBOOL selected, KxColor color, const KxMatrix4x4 &matrix);

    // ADF: card turned by -heading, station name, selection ring and the needle at -bearing
    // (outline color, fill subColor).
    static void AddAdfVertexArray(KxGLVertexBuffer &lineVtxBuf, KxGLColorBuffer &lineColBuf, KxGLVertexBuffer &triVtxBuf, KxGLColorBuffer &triColBuf,
                                  KxColor color, KxColor subColor, const KxMatrix4x4 &matrix, KXRESULT inRange, const char *stationName, KXBOOL tuned,
                                  const double &heading, const double &bearing, KXBOOL selected, KXBOOL inop);
};

#endif
