/*
 * Collects 2D shapes and texts and draws them later in the order they were added. The
 * WzCockpit2DDrawing helpers reduce each figure to AddShape or AddText calls. In WzCockpit2DBatch
 * these store vertices by kind and copies of the strings, while a list of runs remembers the order
 * across the kinds. Flush walks the runs, draws each from its list and then empties everything.
 */
#include "cockpit/wzcockpit2ddrawing.h"

#include <cstring>

#include "base/kxcolorcontrast.h"
#include "render/kxglslplain2ddrawing.h"
#include "render/kxglslsharedrenderer.h"
#include "render/wz2ddrawing.h"
#include "render/wzfontrenderer.h"

// Keeps red, green and blue and replaces whatever alpha the colour had with 255.
KxColor WzCockpit2DDrawing::Opaque(const KxColor &col)
{
    KxColor c;
    c.SetIntRGBA(col.Ri(), col.Gi(), col.Bi(), 255);
    return c;
}

// The lines go upward from (x, y), the last line's bottom left there, one font height each.
void WzCockpit2DDrawing::AddTextOnBacking(int x, int y, const char *text, const KxColor &col)
{
    // Counting starts at one line, so empty text still gets a backing one line high. "AB\nCDE"
    // gives 2 lines and a longest of 3; with a font of 8 by 16 the area is then x to x + 24 and y
    // - 31 to y + 1, before the margin.
    int nLine = 1, longest = 0, length = 0;
    for (const char *c = text; *c != 0; ++c) {
        length = (*c == '\n' ? 0 : length + 1);
        nLine += (*c == '\n' ? 1 : 0);
        longest = (length > longest ? length : longest);
    }
    const int fw = wzAsciiRenderer.GetFontWidth(), fh = wzAsciiRenderer.GetFontHeight();  // the same font as WzDrawString's
    AddBackingFor(x, y - nLine * fh + 1, x + longest * fw, y + 1, col);
    // The text has to follow its backing, since later items are drawn over earlier ones.
    AddText(x, y, text, col);
}

void WzCockpit2DDrawing::AddBackingFor(int left, int top, int right, int bottom, const KxColor &col)
{
    const int margin = 2;
    AddRect((float)(left - margin), (float)(top - margin), (float)(right + margin), (float)(bottom + margin), Opaque(KxReadableBacking(col)), KXTRUE);
}

void WzCockpit2DDrawing::AddLine(float x1, float y1, float x2, float y2, const KxColor &col)
{
    const float xy[4] = {x1, y1, x2, y2};
    AddShape(LINES, 2, xy, col);
}

void WzCockpit2DDrawing::AddPoint(float x, float y, const KxColor &col)
{
    const float xy[2] = {x, y};
    AddShape(POINTS, 1, xy, col);
}

// Four single points form a block of 2 by 2, with (x, y) as its lowest coordinates.
void WzCockpit2DDrawing::AddPoint2Pix(float x, float y, const KxColor &col)
{
    const float xy[8] = {x, y, x + 1, y, x + 1, y + 1, x, y + 1};
    AddShape(POINTS, 4, xy, col);
}

// The corners go round the rectangle, as both the outline and the fill need. Any fill value other
// than KXTRUE gives the outline.
void WzCockpit2DDrawing::AddRect(float x1, float y1, float x2, float y2, const KxColor &col, KXBOOL fill)
{
    const float xy[8] = {x1, y1, x2, y1, x2, y2, x1, y2};
    AddShape(fill == KXTRUE ? POLYGON : LINE_LOOP, 4, xy, col);
}

void WzCockpit2DDrawing::AddPolygon(int n, const int xy[], const KxColor &col)
{
    KxArray<float, 32> vtx;
    // A count below 1 or a failed allocation adds nothing.
    if (n < 1 || vtx.Alloc(n * 2, KXFALSE) != KXOK) {
        return;
    }
    for (int i = 0; i < n * 2; ++i) {
        vtx[i] = (float)xy[i];
    }
    AddShape(POLYGON, n, vtx.GetArray(), col);
}

// r is the distance from the centre to a corner, not to a side.
void WzCockpit2DDrawing::AddDiamond(float x, float y, float r, const KxColor &col, KXBOOL fill)
{
    const float xy[8] = {x + r, y, x, y + r, x - r, y, x, y - r};
    AddShape(fill == KXTRUE ? POLYGON : LINE_LOOP, 4, xy, col);
}

void WzCockpit2DDrawing::AddX(float x, float y, float r, const KxColor &col)
{
    // Each pair of points is one diagonal of a square with side 2r.
    const float xy[8] = {x - r, y - r, x + r, y + r, x + r, y - r, x - r, y + r};
    AddShape(LINES, 4, xy, col);
}

void WzCockpit2DDrawing::AddCircle(float x, float y, float r, const KxColor &col, KXBOOL fill)
{
    float xy[2 * wzCirclePointCount];
    WzMakeCirclePoints(xy, x, y, r);
    AddShape(fill == KXTRUE ? POLYGON : LINE_LOOP, wzCirclePointCount, xy, col);
}

// Each shape becomes the vertices of its run kind: segments for the lines, triangles for the
// filled shapes, so that consecutive shapes of one kind are drawn by one call. The room is
// reserved before the first vertex goes in, so a shape is added whole or not at all.
void WzCockpit2DBatch::AddShape(SHAPE shape, int n, const float xy[], const KxColor &col)
{
    if (n < 1) {
        return;
    }
    long count = 0;
    RUNKIND kind = RUN_LINES;
    switch (shape) {
    case POINTS:
        kind = RUN_POINTS;
        count = n;
        break;
    case LINES:
        // An odd point at the end has no partner and is dropped: 5 points give 2 segments.
        count = n / 2 * 2;
        break;
    case LINE_STRIP:
        count = 2 * (long)(n - 1);
        break;
    case LINE_LOOP:
        // Two points give a segment there and another back, so 4 vertices; a single point gives
        // none.
        count = n < 2 ? 0 : 2 * (long)n;
        break;
    case TRIANGLES:
        kind = RUN_TRIANGLES;
        count = n / 3 * 3;
        break;
    case POLYGON:
        kind = RUN_TRIANGLES;
        // A fan of n - 2 triangles, so 5 points become 9 vertices. All triangles share the first
        // point, which fills a convex polygon correctly.
        count = n < 3 ? 0 : 3 * (long)(n - 2);
        break;
    }
    // Leaving on a count of 0 keeps empty runs out of the list.
    if (count == 0 || ReserveVertices(kind, count) != KXOK) {
        return;
    }
    // Must be read before the vertices go in, as it is the index where this shape begins, counted
    // in vertices and not floats.
    const long first = ListOf(kind).vtx.GetNumElement();
    if (shape == LINE_STRIP || shape == LINE_LOOP) {
        const int nSegment = shape == LINE_LOOP ? n : n - 1;
        for (int i = 0; i < nSegment; ++i) {
            AddVertex(kind, xy + 2 * i, col);
            // The remainder matters only for a loop, whose last segment returns to point 0; in a
            // strip i + 1 stays below n.
            AddVertex(kind, xy + 2 * ((i + 1) % n), col);
        }
    } else if (shape == POLYGON) {
        for (int i = 1; i + 1 < n; ++i) {
            AddVertex(kind, xy, col);
            AddVertex(kind, xy + 2 * i, col);
            AddVertex(kind, xy + 2 * (i + 1), col);
        }
    } else {
        for (long i = 0; i < count; ++i) {
            AddVertex(kind, xy + 2 * i, col);
        }
    }
    ExtendRun(kind, first, count);
}

void WzCockpit2DBatch::AddText(int x, int y, const char *text, const KxColor &col)
{
    // The closing zero is stored too, so each string in chars ends by itself. After "AB" the next
    // text has offset 3. An offset is kept, not a pointer, because chars may move when it grows.
    const long length = (long)strlen(text) + 1;
    const long offset = (long)chars.GetN();
    // The characters are added last, once there is room for the entry and its run, so a failed
    // reserve leaves no stray characters behind.
    if (texts.Reserve(texts.GetN() + 1) != KXOK || run.Reserve(run.GetN() + 1) != KXOK || chars.Add(length, text) != KXOK) {
        return;
    }
    texts.AppendItem(Text{x, y, col, offset});
    ExtendRun(RUN_TEXTS, (long)texts.GetN() - 1, 1);
}

void WzCockpit2DBatch::Flush(void)
{
    KxGLSLPlain2DRenderer *renderer = KxGLSLSharedPlain2DRenderer();
    bool inUse = false;
    for (const Run &r : run) {
        if (r.kind == RUN_TEXTS) {
            // The shape renderer is released before any string is drawn and taken up again at the
            // next shape run. Shape runs that follow each other share one use of it.
            if (inUse) {
                KxGLSLEndUsePlain2DRenderer(renderer);
                inUse = false;
            }
            for (long i = r.first; i < r.first + r.count; ++i) {
                WzDrawString(texts[i].x, texts[i].y, chars.GetArray() + texts[i].offset, texts[i].col);
            }
        } else if (renderer != nullptr) {
            if (!inUse) {
                KxGLSLUsePlain2DRenderer(renderer);
                inUse = true;
            }
            DrawRun(renderer, r);
        }
    }
    if (inUse) {
        KxGLSLEndUsePlain2DRenderer(renderer);
    }
    // Happens even when the shapes could not be drawn, so they do not pile up for the next flush.
    Clear();
}

// Everything is emptied together, because the runs and text offsets are indexes into the other
// lists.
void WzCockpit2DBatch::Clear(void)
{
    for (VertexList *list : {&points, &lines, &triangles}) {
        list->vtx.Alloc(0, KXFALSE);
        list->col.Alloc(0, KXFALSE);
    }
    texts.Alloc(0, KXFALSE);
    chars.Alloc(0, KXFALSE);
    run.Alloc(0, KXFALSE);
}

WzCockpit2DBatch::VertexList &WzCockpit2DBatch::ListOf(RUNKIND kind)
{
    // Texts have no vertex list and would fall through to triangles; the callers here pass only
    // the three shape kinds.
    return kind == RUN_POINTS ? points : (kind == RUN_LINES ? lines : triangles);
}

KXRESULT WzCockpit2DBatch::ReserveVertices(RUNKIND kind, long n)
{
    VertexList &list = ListOf(kind);
    // A vertex takes 2 floats and its colour 4. Room for a run is reserved even if the shape may
    // end up extending the last one.
    if (list.vtx.Reserve(list.vtx.GetN() + 2 * n) != KXOK || list.col.Reserve(list.col.GetN() + 4 * n) != KXOK || run.Reserve(run.GetN() + 1) != KXOK) {
        return KXERR;
    }
    return KXOK;
}

// Position and colour are added together, so vertex k lies at float 2k in one list and 4k in the
// other.
void WzCockpit2DBatch::AddVertex(RUNKIND kind, const float xy[], const KxColor &col)
{
    VertexList &list = ListOf(kind);
    list.vtx.Add(xy[0], xy[1]);
    list.col.Add(col);
}

// Appends count items from first to the last run when that run is of the same kind (its
// items end where these begin), else starts a run. The room was reserved by the caller.
void WzCockpit2DBatch::ExtendRun(RUNKIND kind, long first, long count)
{
    // Only the last run may grow; joining an earlier one would change the drawing order. Two
    // lines, a text and another line give three runs: lines from 0 with 4 vertices, texts from 0
    // with 1, and lines from 4 with 2.
    if (run.GetN() > 0 && run.GetEnd().kind == kind) {
        run.GetEnd().count += count;
    } else {
        run.AppendItem(Run{kind, first, count});
    }
}

void WzCockpit2DBatch::DrawRun(KxGLSLPlain2DRenderer *renderer, const Run &r)
{
    const GLenum mode = r.kind == RUN_POINTS ? GL_POINTS : (r.kind == RUN_LINES ? GL_LINES : GL_TRIANGLES);
    const VertexList &list = ListOf(r.kind);
    // Turns the run's first vertex into float positions: a run starting at vertex 4 begins at
    // float 8 of the coordinates and 16 of the colours.
    KxGLSLDrawPlain2DPrimitivefv(renderer, mode, (GLsizei)r.count, list.vtx.GetArray() + 2 * r.first, list.col.GetArray() + 4 * r.first);
}
