#include "cockpit/wzwirefont_makebuf.h"

#include "base/kxvec3.h"
#include "cockpit/wzwirefont.h"
#include "geometry/kxclip.h"

namespace {

const float pitchFactor = 1.1f;  // a glyph fills 1/1.1 of its character cell

// The design cell times the pitch factor, in single precision: design units per character.
float DesignWidth()
{
    return (float)WzWireFontWidth * pitchFactor;
}

float DesignHeight()
{
    return (float)WzWireFontHeight * pitchFactor;
}

// Pen of the plain, trimmed and 2D forms: a design point maps to
// gx · width / designWidth + px, gy · height / designHeight + py, in single precision.
class PlainPen {
public:
    PlainPen(float x, float y, float z, float width, float height) : startX(x), penX(x), penY(y), z(z), width(width), height(height) {}

    float X(int gx) const { return (float)gx * width / DesignWidth() + penX; }
    float Y(int gy) const { return (float)gy * height / DesignHeight() + penY; }
    float Z() const { return z; }
    void Put(KxGLVertexBuffer &buf, const int p[2]) const { buf.Add(X(p[0]), Y(p[1]), z); }
    void Put(KxGLVertexBuffer2D &buf, const int p[2]) const { buf.Add(X(p[0]), Y(p[1])); }

    void BreakLine()
    {
        penX = startX;
        penY += height;
    }
    void Advance() { penX += width; }

private:
    float startX, penX, penY, z, width, height;
};

// Pen of the matrix form: the working matrix is the caller's matrix moved along the line by
// one unit a character and up by one unit a line, in the matrix's own frame.
class MatrixPen {
public:
    explicit MatrixPen(const KxMatrix4x4 &matrix) : lineStart(matrix), working(matrix) {}

    void Put(KxGLVertexBuffer &buf, const int p[2]) const
    {
        const float u = (float)p[0] / DesignWidth(), v = (float)p[1] / DesignHeight();
        KxVec3 out;
        working.Mul(out, KxVec3(u, v, 0.0), 1.0);
        buf.Add(out);
    }

    void BreakLine()
    {
        ++line;
        working = lineStart;
        working.Translate(0.0, (double)line, 0.0);
    }
    void Advance() { working.Translate(1.0, 0.0, 0.0); }

private:
    const KxMatrix4x4 &lineStart;
    KxMatrix4x4 working;
    int line = 0;
};

// Writes segments into the line buffers and filled parts as triangle fans into the triangle
// buffers, one colour per vertex.
template <class VertexBuffer>
class GlyphWriter {
public:
    GlyphWriter(VertexBuffer &lineVtx, KxGLColorBuffer &lineCol, VertexBuffer &triVtx, KxGLColorBuffer &triCol, KxColor color)
        : lineVtx(lineVtx), lineCol(lineCol), triVtx(triVtx), triCol(triCol), color(color)
    {
    }

    template <class Pen>
    void Segment(const Pen &pen, const int a[2], const int b[2])
    {
        pen.Put(lineVtx, a);
        pen.Put(lineVtx, b);
        lineCol.Add(color);
        lineCol.Add(color);
    }

    template <class Pen>
    void Fill(const Pen &pen, int n, const int pt[])
    {
        for (int i = 1; i + 1 < n; ++i) {
            pen.Put(triVtx, pt);
            pen.Put(triVtx, pt + 2 * i);
            pen.Put(triVtx, pt + 2 * i + 2);
            triCol.Add(color);
            triCol.Add(color);
            triCol.Add(color);
        }
    }

private:
    VertexBuffer &lineVtx;
    KxGLColorBuffer &lineCol;
    VertexBuffer &triVtx;
    KxGLColorBuffer &triCol;
    KxColor color;
};

// Writes every segment, and the closed outline of every filled part, trimmed to a polygon.
class TrimmedWriter {
public:
    TrimmedWriter(KxGLVertexBuffer &lineVtx, KxGLColorBuffer &lineCol, KxColor color, KXSIDE side, const KxConstArrayMask<KxVec2> &polygon,
                  const KxRectTemplate<KxVec2> &bbx)
        : lineVtx(lineVtx), lineCol(lineCol), color(color), side(side), polygon(polygon), bbx(bbx)
    {
    }

    void Segment(const PlainPen &pen, const int a[2], const int b[2])
    {
        WzAddWireFontVertexBufferLineTrim(lineVtx, lineCol, pen.X(a[0]), pen.Y(a[1]), pen.Z(), pen.X(b[0]), pen.Y(b[1]), pen.Z(), color, side, polygon, bbx);
    }

    void Fill(const PlainPen &pen, int n, const int pt[])
    {
        for (int i = 0; i < n; ++i) {
            Segment(pen, pt + 2 * i, pt + 2 * ((i + 1) % n));
        }
    }

private:
    KxGLVertexBuffer &lineVtx;
    KxGLColorBuffer &lineCol;
    KxColor color;
    KXSIDE side;
    const KxConstArrayMask<KxVec2> &polygon;
    const KxRectTemplate<KxVec2> &bbx;
};

// Hands each part of a pattern to the writer: polylines and segment lists as segments, every
// other kind as a filled polygon (parts with too few points draw nothing).
template <class Pen, class Writer>
void WalkGlyph(const int pattern[], const Pen &pen, Writer &writer)
{
    const int *part = pattern + 1;
    while (*part != WZWIREFONT_END) {
        const int kind = part[0], n = part[1];
        const int *pt = part + 2;
        if (kind == WZWIREFONT_POLYLINE) {
            for (int i = 0; i + 1 < n; ++i) {
                writer.Segment(pen, pt + 2 * i, pt + 2 * i + 2);
            }
        } else if (kind == WZWIREFONT_SEGMENTS) {
            for (int i = 0; i + 1 < n; i += 2) {
                writer.Segment(pen, pt + 2 * i, pt + 2 * i + 2);
            }
        } else if (3 <= n) {
            writer.Fill(pen, n, pt);
        }
        part = pt + 2 * n;
    }
}

// Walks the text byte by byte as signed characters, up to the first that is not positive:
// line breaks move the pen to the next line, every other byte draws its glyph (if any) and
// advances the pen.
template <class Pen, class Writer>
void WalkText(const char text[], Pen &pen, Writer &writer)
{
    for (const char *c = text; 0 < (signed char)*c; ++c) {
        const int code = (signed char)*c;
        if (code == 7 || code == 10 || code == 13) {
            pen.BreakLine();
            continue;
        }
        if (const int *pattern = WzFontSet[code]) {
            WalkGlyph(pattern, pen, writer);
        }
        pen.Advance();
    }
}

template <class VertexBuffer>
void EmptyBuffers(VertexBuffer &lineVtxBuf, KxGLColorBuffer &lineColBuf, VertexBuffer &triVtxBuf, KxGLColorBuffer &triColBuf)
{
    lineVtxBuf.CleanUp();
    lineColBuf.CleanUp();
    triVtxBuf.CleanUp();
    triColBuf.CleanUp();
}

}  // namespace

void WzAddWireFontVertexBufferLineTrim(KxGLVertexBuffer &lineVtxBuf, KxGLColorBuffer &lineColBuf, float x1, float y1, float z1, float x2, float y2, float z2,
                                       KxColor color, KXSIDE side, const KxConstArrayMask<KxVec2> &polygon, const KxRectTemplate<KxVec2> &bbx)
{
    if (side != KXINSIDE && side != KXOUTSIDE) {
        return;
    }
    KxArray<KxVec2, 8, long> ins, outs;  // room in place for the pieces of a line across a pointer box
    if (KxClipLineByPolygon(ins, outs, KxVec2(x1, y1), KxVec2(x2, y2), polygon, bbx) != KXOK) {
        return;  // no memory for the pieces: the segment adds nothing
    }
    const KxArray<KxVec2, 8, long> &pieces = side == KXINSIDE ? ins : outs;
    for (long i = 0; i + 1 < pieces.GetN(); i += 2) {
        lineVtxBuf.Add((float)pieces[i].x, (float)pieces[i].y, z1);
        lineVtxBuf.Add((float)pieces[i + 1].x, (float)pieces[i + 1].y, z2);
        lineColBuf.Add(color);
        lineColBuf.Add(color);
    }
}

void WzAddWireFontVertexBuffer(KxGLVertexBuffer &lineVtxBuf, KxGLColorBuffer &lineColBuf, KxGLVertexBuffer &triVtxBuf, KxGLColorBuffer &triColBuf, float x,
                               float y, float z, const char text[], KxColor color, float width, float height)
{
    PlainPen pen(x, y, z, width, height);
    GlyphWriter<KxGLVertexBuffer> writer(lineVtxBuf, lineColBuf, triVtxBuf, triColBuf, color);
    WalkText(text, pen, writer);
}

void WzAddWireFontVertexBuffer(KxGLVertexBuffer &lineVtxBuf, KxGLColorBuffer &lineColBuf, KxGLVertexBuffer &triVtxBuf, KxGLColorBuffer &triColBuf,
                               const KxMatrix4x4 &matrix, const char text[], KxColor color)
{
    MatrixPen pen(matrix);
    GlyphWriter<KxGLVertexBuffer> writer(lineVtxBuf, lineColBuf, triVtxBuf, triColBuf, color);
    WalkText(text, pen, writer);
}

void WzAddWireFontVertexBuffer(KxGLVertexBuffer &lineVtxBuf, KxGLColorBuffer &lineColBuf, KxGLVertexBuffer &, KxGLColorBuffer &, float x, float y, float z,
                               const char text[], KxColor color, float width, float height, KXSIDE side, KxConstArrayMask<KxVec2> polygon,
                               KxRectTemplate<KxVec2> bbx)
{
    PlainPen pen(x, y, z, width, height);
    TrimmedWriter writer(lineVtxBuf, lineColBuf, color, side, polygon, bbx);
    WalkText(text, pen, writer);
}

void WzAddWireFontVertexBuffer2D(KxGLVertexBuffer2D &lineVtxBuf, KxGLColorBuffer &lineColBuf, KxGLVertexBuffer2D &triVtxBuf, KxGLColorBuffer &triColBuf,
                                 float x, float y, float, const char text[], KxColor color, float width, float height)
{
    PlainPen pen(x, y, 0.0f, width, height);
    GlyphWriter<KxGLVertexBuffer2D> writer(lineVtxBuf, lineColBuf, triVtxBuf, triColBuf, color);
    WalkText(text, pen, writer);
}

void WzMakeWireFontVertexBuffer(KxGLVertexBuffer &lineVtxBuf, KxGLColorBuffer &lineColBuf, KxGLVertexBuffer &triVtxBuf, KxGLColorBuffer &triColBuf, float x,
                                float y, float z, const char text[], KxColor color, float width, float height)
{
    EmptyBuffers(lineVtxBuf, lineColBuf, triVtxBuf, triColBuf);
    WzAddWireFontVertexBuffer(lineVtxBuf, lineColBuf, triVtxBuf, triColBuf, x, y, z, text, color, width, height);
}

void WzMakeWireFontVertexBuffer(KxGLVertexBuffer &lineVtxBuf, KxGLColorBuffer &lineColBuf, KxGLVertexBuffer &triVtxBuf, KxGLColorBuffer &triColBuf,
                                const KxMatrix4x4 &matrix, const char text[], KxColor color)
{
    EmptyBuffers(lineVtxBuf, lineColBuf, triVtxBuf, triColBuf);
    WzAddWireFontVertexBuffer(lineVtxBuf, lineColBuf, triVtxBuf, triColBuf, matrix, text, color);
}

void WzMakeWireFontVertexBuffer(KxGLVertexBuffer &lineVtxBuf, KxGLColorBuffer &lineColBuf, KxGLVertexBuffer &triVtxBuf, KxGLColorBuffer &triColBuf, float x,
                                float y, float z, const char text[], KxColor color, float width, float height, KXSIDE side, KxConstArrayMask<KxVec2> polygon,
                                KxRectTemplate<KxVec2> bbx)
{
    EmptyBuffers(lineVtxBuf, lineColBuf, triVtxBuf, triColBuf);
    WzAddWireFontVertexBuffer(lineVtxBuf, lineColBuf, triVtxBuf, triColBuf, x, y, z, text, color, width, height, side, polygon, bbx);
}

void WzMakeWireFontVertexBuffer2D(KxGLVertexBuffer2D &lineVtxBuf, KxGLColorBuffer &lineColBuf, KxGLVertexBuffer2D &triVtxBuf, KxGLColorBuffer &triColBuf,
                                  float x, float y, float unused, const char text[], KxColor color, float width, float height)
{
    EmptyBuffers(lineVtxBuf, lineColBuf, triVtxBuf, triColBuf);
    WzAddWireFontVertexBuffer2D(lineVtxBuf, lineColBuf, triVtxBuf, triColBuf, x, y, unused, text, color, width, height);
}
