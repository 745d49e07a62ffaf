#ifndef KX_RENDER_KXGLDRAWNAREA_H
#define KX_RENDER_KXGLDRAWNAREA_H

#include <cstdint>

#include "render/kxgl.h"

// The part of the viewport that the drawing between Begin and End may have written, for a
// caller that keeps what a drawing made (a shadow map) and clears only that part before it
// draws there again. A drawing counts with the window rectangle of its vertices' box where
// that box bounds what it rasterises: triangles or lines of a depth-only renderer, whose
// vertices its projection and model-view alone place, from arrays or from a buffer object
// whose box was noted when it was filled, the box's part between the near and far planes.
// Separate triangles whose positions are at hand (in arrays, or noted for their buffer
// object) count closer, with the rectangles of each triangle's part in the clip volume,
// leaving out those that face culling leaves out: a terrain grid's box can span a whole
// shadow map while the triangles that reach into the map's depth range lie beside it or face
// away from the light. Every other drawing counts with the whole viewport, a drawing of no
// vertices with nothing.
// A rectangle holds the pixels whose centres lie within a pixel of it, against the rounding
// of rasterisation (a triangle writes the pixels whose centres it covers), for lines within
// their width and a pixel, and the area stays inside the viewport taken at Begin. A drawing
// made into a draw key instead (render/kxgldrawkey.h) counts where it would have drawn, so
// that a caller keys a drawing and learns its area in one walk; a batch gathered into the
// key counts the boxes of its meshes when asked (render/kxshellextbatch.h). Such a drawing
// sets no viewport, so its caller gives Begin the one it stands for. Main thread only (the
// OpenGL context).
struct KxGLDrawnArea {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the window pixels x0 <= x < x1, y0 <= y < y1

    static KxGLDrawnArea Rectangle(int x, int y, int width, int height);  // from the lower left corner and the sides
    bool IsEmpty(void) const;
    void Add(const KxGLDrawnArea &other);                    // the smallest rectangle holding both
    KxGLDrawnArea Moved(int dx, int dy) const;               // the same pixels dx right and dy up
    KxGLDrawnArea Within(const KxGLDrawnArea &limit) const;  // the pixels of both; empty when they share none
};

void KxGLBeginDrawnArea(void);                           // an empty area, in the viewport as it is now
void KxGLBeginDrawnArea(const KxGLDrawnArea &viewport);  // an empty area, in the viewport given (window pixels)
KxGLDrawnArea KxGLEndDrawnArea(void);                    // the area drawn since Begin
bool KxGLIsMakingDrawnArea(void);                        // between Begin and End
bool KxGLWasEveryDrawingBounded(void);                   // since Begin, no drawing counted with the whole viewport for want of a bound
// The next drawing, of triangles or lines as mode says, lies within the box, placed by
// projection times model-view (column-major), its clip depth moved by zOffset times w; only
// what lies between the near and far planes is drawn.
void KxGLBoundNextDrawing(const double projection[16], const double modelView[16], GLfloat zOffset, GLenum mode, const GLfloat boxMin[3],
                          const GLfloat boxMax[3]);
// The next drawing is of the triangles of n vertices (three a triangle, as GL_TRIANGLES
// takes them) from vtx, three floats each, placed as above: it lies within the rectangles of
// their parts in the clip volume, but for those that the face culling in force leaves out.
void KxGLBoundNextTriangles(const double projection[16], const double modelView[16], GLfloat zOffset, const GLfloat *vtx, GLsizei n);
void KxGLAddDrawingToDrawnArea(GLsizei n);  // a drawing of n vertices: within the bound given, else anywhere
// A drawing made into a key instead, within the box placed as KxGLBoundNextDrawing's: it has
// no vertices to count, and adds its bound at once.
void KxGLAddBoxToDrawnArea(const double projection[16], const double modelView[16], GLfloat zOffset, GLenum mode, const GLfloat boxMin[3],
                           const GLfloat boxMax[3]);

// The boxes of the vertices that buffer objects hold, by buffer name, and the positions of
// the separate triangles that a buffer holds from a byte offset on, kept for the drawings of
// GL_TRIANGLES that start there: a buffer filled anew, or freed, forgets both first, so that
// a name given to another buffer never finds them.
void KxGLNoteBufferObjectBox(uint32_t name, const GLfloat boxMin[3], const GLfloat boxMax[3]);
// A buffer filled anew forgets both, keeping the storage of its notes for the next ones.
void KxGLForgetBufferObjectNotes(uint32_t name);
void KxGLNoteBufferObjectTriangles(uint32_t name, uint32_t byteOffset, const GLfloat *vtx, long n);  // n vertices, copied
void KxGLForgetBufferObjectBox(uint32_t name);
bool KxGLGetBufferObjectBox(uint32_t name, GLfloat boxMin[3], GLfloat boxMax[3]);  // false when none is noted
// The first of n noted triangle vertices at byteOffset, valid until the buffer's next note
// or forgetting; nullptr when fewer are noted there.
const GLfloat *KxGLGetBufferObjectTriangles(uint32_t name, uint32_t byteOffset, long n);

#endif
