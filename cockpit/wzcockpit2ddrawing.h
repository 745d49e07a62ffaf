#ifndef WZ_COCKPIT_WZCOCKPIT2DDRAWING_H
#define WZ_COCKPIT_WZCOCKPIT2DDRAWING_H

#include "base/kxarray.h"
#include "base/kxcolor.h"
#include "base/kxdefs.h"
#include "base/kxglbuffer.h"
#include "render/wz2ddrawing.h"

struct KxGLSLPlain2DRenderer;

// The flat drawing of the cockpit displays (the classic head-up display, the 2D navigation
// dials, the radar scope, the sub-menus): shapes and texts in window pixels of the current
// viewport, origin at the top left, y down. A display only appends to a WzCockpit2DDrawing;
// what becomes of the items is the drawing's own business. WzCockpit2DBatch collects them
// and draws them all at Flush with the shared plain 2D renderer and the bitmap font; a test
// records them instead and reads them back (cockpit/tests/cockpit2d_support.h).
//
// Every shape has one colour, the colour's four bytes divided by 255: its alpha counts (the
// graphics context blends), so a display that must be opaque passes an opaque colour. Texts
// are drawn as WzDrawString draws them (the bitmap font, the colour's red, green and blue).
// Items are drawn in the order they were added, so a later item covers an earlier one.
class WzCockpit2DDrawing {
public:
    enum SHAPE {
        POINTS,      // one pixel a point
        LINES,       // points taken in pairs, one segment each
        LINE_STRIP,  // consecutive points joined
        LINE_LOOP,   // consecutive points joined and the last to the first
        TRIANGLES,   // points taken in threes, one filled triangle each
        POLYGON      // a filled convex polygon: a fan from the first point
    };

    virtual ~WzCockpit2DDrawing() = default;

    // What a drawing does with the items
    virtual void AddShape(SHAPE shape, int n, const float xy[], const KxColor &col) = 0;  // n points x, y, x, y, ...; nothing when n < 1
    virtual void AddText(int x, int y, const char *text, const KxColor &col) = 0;         // a line of the bitmap font at (x, y) as WzDrawString
    // The text on an opaque box of its readable backing (KxReadableBacking) that holds its
    // lines with a margin, so that it reads over any picture: the sky, the panel, other texts.
    void AddTextOnBacking(int x, int y, const char *text, const KxColor &col);
    // The opaque box of the readable backing of text in col, (left, top) to (right, bottom)
    // grown by the backing's margin, for a text drawn otherwise (a prompt's picture).
    void AddBackingFor(int left, int top, int right, int bottom, const KxColor &col);

    static KxColor Opaque(const KxColor &col);  // the colour with alpha 255, as the 2D primitives draw every colour

    // The primitives of render/wz2ddrawing.h as shapes, with the same corners
    void AddLine(float x1, float y1, float x2, float y2, const KxColor &col);               // one segment
    void AddPoint(float x, float y, const KxColor &col);                                    // one pixel
    void AddPoint2Pix(float x, float y, const KxColor &col);                                // a 2 by 2 dot from (x, y) right and down
    void AddRect(float x1, float y1, float x2, float y2, const KxColor &col, KXBOOL fill);  // loop or polygon through the four corners
    void AddPolygon(int n, const int xy[], const KxColor &col);                             // filled fan of n integer points
    void AddDiamond(float x, float y, float r, const KxColor &col, KXBOOL fill);            // corners r right, below, left and above
    void AddX(float x, float y, float r, const KxColor &col);                               // two diagonal strokes
    void AddCircle(float x, float y, float r, const KxColor &col, KXBOOL fill);             // the points of WzDrawCircle, the first at (x + r, y)
};

// The drawing that puts the items on the screen: Flush draws what was added since the last
// Flush or Clear, one draw call for every run of consecutive points, segments or triangles,
// then the texts in their place. Line strips and loops go in as segments and polygons as
// triangles, so every shape of a run shares the call. The storage is kept from frame to
// frame: after the first frames adding allocates nothing.
//
// Flush needs the 2D state that WzSet2DDrawing leaves (the shared plain 2D renderer in window
// pixels) and leaves no renderer current; without the shared plain 2D renderer it draws only
// the texts. A shape that does not fit in memory is dropped whole (the array reports it).
// Main thread only (the OpenGL context).
class WzCockpit2DBatch : public WzCockpit2DDrawing {
public:
    void AddShape(SHAPE shape, int n, const float xy[], const KxColor &col) override;
    void AddText(int x, int y, const char *text, const KxColor &col) override;

    void Flush(void);  // draws every item in order, then Clear
    void Clear(void);  // forgets every item, keeping the storage

    long GetNumRun(void) const { return (long)run.GetN(); }  // draw runs waiting: the draw calls of the next Flush, each text run counted once

private:
    enum RUNKIND { RUN_POINTS, RUN_LINES, RUN_TRIANGLES, RUN_TEXTS };
    struct Run {
        RUNKIND kind;
        long first;  // the run's first vertex in its kind's buffers, or its first text
        long count;  // vertices, or texts
    };
    struct Text {
        int x, y;
        KxColor col;
        long offset;  // of its first character in chars
    };
    struct VertexList {
        KxGLVertexBuffer2D vtx;
        KxGLColorBuffer col;
    };

    VertexList &ListOf(RUNKIND kind);
    KXRESULT ReserveVertices(RUNKIND kind, long n);
    void AddVertex(RUNKIND kind, const float xy[], const KxColor &col);
    void ExtendRun(RUNKIND kind, long first, long count);
    void DrawRun(KxGLSLPlain2DRenderer *renderer, const Run &r);

    VertexList points, lines, triangles;
    KxArray<Text> texts;
    KxArray<char> chars;  // the texts one after another, each with its terminating zero
    KxArray<Run> run;
};

#endif
