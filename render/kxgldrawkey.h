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
// changes. While a key is made instead of drawing nothing is drawn and the draw counter
// counts nothing; the renderers' other state changes as when drawing. A key made while
// drawing is the same as the one made instead of the same drawing, for a caller that draws
// anyway and keeps the key for the next time. Main thread only (the OpenGL context).
void KxGLBeginDrawKey(void);               // the drawing from now adds to a new key instead of drawing
void KxGLBeginDrawKeyWhileDrawing(void);   // the drawing from now adds to a new key and draws
uint64_t KxGLEndDrawKey(void);             // drawing only draws again; the key made (never 0)
bool KxGLIsMakingDrawKey(void);            // between either Begin and End
bool KxGLIsDrawKeyInsteadOfDrawing(void);  // between KxGLBeginDrawKey and End
// A caller that added what its arrays hold to the key itself (a gathered batch, whose key
// made instead of drawing holds its models rather than the arrays it would gather) draws
// between these: its drawings join the key without their vertex count and arrays, so that
// the key is the same whether the batch drew or not.
void KxGLBeginArraysKeyedByCaller(void);
void KxGLEndArraysKeyedByCaller(void);
bool KxGLAreArraysKeyedByCaller(void);
void KxGLAddToDrawKey(const void *bytes, std::size_t n);  // n bytes join the key (while making one)
void KxGLNoteBufferObjectChanged(uint32_t name);          // the buffer object of that name was filled or freed
uint64_t KxGLBufferObjectChanges(uint32_t name);          // the changes noted of the buffer object of that name

#endif
