#ifndef WZ_COCKPIT_WZWIREFONT_MAKEBUF_H
#define WZ_COCKPIT_WZWIREFONT_MAKEBUF_H

#include "base/kxarray.h"
#include "base/kxcolor.h"
#include "base/kxglbuffer.h"
#include "base/kxmatrix4x4.h"
#include "base/kxrecttemplate.h"
#include "base/kxvec2.h"
#include "geometry/kxinsidetest.h"

// Stroke-font builders: a short text as vector geometry appended to a caller's buffers.
// Every builder takes a line vertex buffer and its colour buffer (separate segments, two
// vertices each) and a triangle vertex buffer and its colour buffer (separate triangles),
// and gives every vertex it appends one colour, the KxColor's bytes divided by 255, so that
// a vertex buffer and its colour buffer stay in step.
//
// The text is a zero-terminated byte string, never null; the walk ends at its first byte
// that is zero or from 128 to 255. Bytes 7, 10 and 13 break the line: the pen goes back to
// the starting x and up (+y) by one line. Every other byte draws its glyph, when it has one
// (codes 32 to 126), and advances the pen by one character. A glyph fills 100/110 of a
// character's advance and of a line's pitch.
//
// The Add builders only append; the Make builders first empty all four buffers (length 0,
// storage released). The plain, matrix and 2D Add builders allocate nothing of their own:
// they only grow the caller's buffers. Nothing is kept between calls; the builders share only
// the constant glyph table, so they may run on several threads with separate buffers.

// Plain form: glyphs in the plane of constant z, pen from (x, y), character advance width
// and line pitch height.
void WzAddWireFontVertexBuffer(KxGLVertexBuffer &lineVtxBuf, KxGLColorBuffer &lineColBuf, KxGLVertexBuffer &triVtxBuf, KxGLColorBuffer &triColBuf, float x,
                               float y, float z, const char text[], KxColor color, float width, float height);

// Matrix form: one local unit per character and per line in the matrix's local XY plane,
// each point transformed by the matrix (divided by W when |W| exceeds KxTolerance).
void WzAddWireFontVertexBuffer(KxGLVertexBuffer &lineVtxBuf, KxGLColorBuffer &lineColBuf, KxGLVertexBuffer &triVtxBuf, KxGLColorBuffer &triColBuf,
                               const KxMatrix4x4 &matrix, const char text[], KxColor color);

// Trimmed form: the plain form's segments, and the outlines of the filled parts, cut to the
// polygon (bounding box bbx, as the caller gives it): KXINSIDE keeps the pieces inside,
// KXOUTSIDE the pieces outside, any other side nothing. Only the line buffers grow.
void WzAddWireFontVertexBuffer(KxGLVertexBuffer &lineVtxBuf, KxGLColorBuffer &lineColBuf, KxGLVertexBuffer &triVtxBuf, KxGLColorBuffer &triColBuf, float x,
                               float y, float z, const char text[], KxColor color, float width, float height, KXSIDE side, KxConstArrayMask<KxVec2> polygon,
                               KxRectTemplate<KxVec2> bbx);

// One segment trimmed as the trimmed form trims every stroke: the pieces of (x1, y1, z1)-(x2,
// y2, z2) on the chosen side of the polygon (KXINSIDE or KXOUTSIDE; any other side adds
// nothing, as does a segment whose pieces memory cannot hold), one colour per vertex.
void WzAddWireFontVertexBufferLineTrim(KxGLVertexBuffer &lineVtxBuf, KxGLColorBuffer &lineColBuf, float x1, float y1, float z1, float x2, float y2, float z2,
                                       KxColor color, KXSIDE side, const KxConstArrayMask<KxVec2> &polygon, const KxRectTemplate<KxVec2> &bbx);

// 2D form: the plain form with 2D vertices; the third float is not used.
void WzAddWireFontVertexBuffer2D(KxGLVertexBuffer2D &lineVtxBuf, KxGLColorBuffer &lineColBuf, KxGLVertexBuffer2D &triVtxBuf, KxGLColorBuffer &triColBuf,
                                 float x, float y, float unused, const char text[], KxColor color, float width, float height);

// Make builders: empty the four buffers, then the Add builder of the same form.
void WzMakeWireFontVertexBuffer(KxGLVertexBuffer &lineVtxBuf, KxGLColorBuffer &lineColBuf, KxGLVertexBuffer &triVtxBuf, KxGLColorBuffer &triColBuf, float x,
                                float y, float z, const char text[], KxColor color, float width, float height);
void WzMakeWireFontVertexBuffer(KxGLVertexBuffer &lineVtxBuf, KxGLColorBuffer &lineColBuf, KxGLVertexBuffer &triVtxBuf, KxGLColorBuffer &triColBuf,
                                const KxMatrix4x4 &matrix, const char text[], KxColor color);
void WzMakeWireFontVertexBuffer(KxGLVertexBuffer &lineVtxBuf, KxGLColorBuffer &lineColBuf, KxGLVertexBuffer &triVtxBuf, KxGLColorBuffer &triColBuf, float x,
                                float y, float z, const char text[], KxColor color, float width, float height, KXSIDE side, KxConstArrayMask<KxVec2> polygon,
                                KxRectTemplate<KxVec2> bbx);
void WzMakeWireFontVertexBuffer2D(KxGLVertexBuffer2D &lineVtxBuf, KxGLColorBuffer &lineColBuf, KxGLVertexBuffer2D &triVtxBuf, KxGLColorBuffer &triColBuf,
                                  float x, float y, float unused, const char text[], KxColor color, float width, float height);

#endif
