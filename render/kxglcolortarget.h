#ifndef KX_RENDER_KXGLCOLORTARGET_H
#define KX_RENDER_KXGLCOLORTARGET_H

#include <vector>

#include "base/kxdefs.h"
#include "render/kxgl.h"

// A picture that OpenGL draws for later use as a texture: an RGBA texture of 8 bits a channel
// and the frame buffer that draws into it. The texture is a square whose side is a power of
// two; a drawing of w by h pixels uses that rectangle in its lower left corner, so that a
// picture whose size changes a little keeps its texture, and the coordinate ranges give the
// texture coordinates of the rectangle's right and upper edges. Made and used with the OpenGL context current.
// After ContextLost (the context that held the objects is gone, or about to go) every target
// forgets its objects without a call to OpenGL and makes new ones at its next Begin; the
// destructor deletes the objects of the current context. Main thread only.
class KxGLColorTarget {
public:
    KxGLColorTarget() = default;
    ~KxGLColorTarget();
    KxGLColorTarget(const KxGLColorTarget &) = delete;
    KxGLColorTarget &operator=(const KxGLColorTarget &) = delete;

    // Drawing goes into the picture: its frame buffer bound, the viewport the w by h
    // rectangle, the whole texture cleared to transparent black (the clear colour kept).
    // KXERR, with frame buffer 0 bound, when a side is not positive or exceeds the largest
    // texture, or the frame buffer is not complete (reported once).
    KXRESULT Begin(int w, int h);
    void End(void);  // drawing goes to frame buffer 0 again

    // The last drawing's w by h pixels, four bytes each (red, green, blue, alpha), rows from
    // the bottom, with frame buffer 0 bound after; KXERR, the array untouched, while the
    // objects are not made.
    KXRESULT ReadDrawing(std::vector<unsigned char> &rgba) const;
    // Its rows first to first + count - 1 alone, in the same form, so that a large drawing
    // can be read a few rows at a time into little storage; KXERR, the array untouched, also
    // when those rows are not all in the drawing.
    KXRESULT ReadDrawingRows(int first, int count, std::vector<unsigned char> &rgba) const;

    KXBOOL IsMade(void) const;                // the objects exist in the current context
    void BindTexture(int textureUnit) const;  // linear filtering, edges clamped; GL_TEXTURE0 active again after
    double GetCoordRangeS(void) const;        // the last drawing's width over the texture's side; 0 before one
    double GetCoordRangeT(void) const;        // its height over the texture's side
    int GetTextureSide(void) const { return textureSide; }

    static void ContextLost(void);  // every target's objects forgotten

private:
    KXRESULT Make(int side);  // texture and frame buffer of that side, the old ones deleted
    void Delete(void);

    GLuint textureId = 0;
    GLuint frameBufferId = 0;
    int textureSide = 0;
    int drawnWidth = 0, drawnHeight = 0;
    unsigned int context = 0;  // the context generation the objects were made in
    bool reported = false;     // an incomplete frame buffer was reported

    static unsigned int contextGeneration;
};

#endif
