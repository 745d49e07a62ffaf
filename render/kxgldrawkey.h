#ifndef KX_RENDER_KXGLDRAWKEY_H
#define KX_RENDER_KXGLDRAWKEY_H

#include <cstddef>
#include <cstdint>

// A key of the 3D drawing asked between Begin and End, made instead of drawing it: for every
// drawing of a 3D renderer, the renderer, its projection and model-view, the primitive, the
// vertex count and the arrays (their contents, or the bound buffer, the count of its changes
// and the offsets into it, so that a buffer filled anew, or a freed name given to another
// buffer, never passes for the old one).
// Two runs of the same drawing code that would draw the same give the same key, so that a
// caller that keeps what a drawing made (a shadow map) draws it again only when its key
// changes. While the key is made nothing is drawn and the draw counter counts nothing; the
// renderers' other state changes as when drawing. Main thread only (the OpenGL context).
void KxGLBeginDrawKey(void);                              // the drawing from now adds to a new key
uint64_t KxGLEndDrawKey(void);                            // drawing draws again; the key made (never 0)
bool KxGLIsMakingDrawKey(void);                           // between Begin and End
void KxGLAddToDrawKey(const void *bytes, std::size_t n);  // n bytes join the key (while making one)
void KxGLNoteBufferObjectChanged(uint32_t name);          // the buffer object of that name was filled or freed
uint64_t KxGLBufferObjectChanges(uint32_t name);          // the changes noted of the buffer object of that name

#endif
