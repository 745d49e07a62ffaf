#ifndef KX_RENDER_KXGLSLDRAWFONTBITMAP_H
#define KX_RENDER_KXGLSLDRAWFONTBITMAP_H

#include "render/kxgl.h"

// The bitmap-font renderer: ASCII text in one of the built-in fixed-width fonts
// (render/kxglfontdata.h) through a program of its own, anchored at a window pixel (2D) or
// at a point in 3D drawn at constant pixel size. The chosen font is rasterised once into an
// atlas texture, ten glyphs a row; each glyph is one triangle with legs twice the cell,
// whose fragments outside the glyph's cell are discarded, so a string costs one draw call
// per 32 glyphs. Uniform setters and the string drawers act on the program in use: call
// them between KxGLSLUseBitmapFontRenderer and KxGLSLEndUseBitmapFontRenderer. Null is
// accepted by Use, EndUse, the font-size queries (1), the viewport-size and matrix setters
// and the string drawers (nothing drawn). Thread that owns the OpenGL context only.

const int KxGLSLBitmapFontBatch = 32;  // glyphs drawn per call

struct KxGLSLBitmapFontRenderer {
    int inUse;
    int atlasWid, atlasHei;                      // atlas texture in pixels, powers of two
    int fontWid, fontHei;                        // cell of the font in the atlas; 0 before the first request
    int windowCoord;                             // last sent to windowCoord: 1 in 2D, 0 in 3D
    int viewportWid, viewportHei;                // last sent to viewportWid, viewportHei
    int viewportOrigin;                          // last sent to viewportOrigin: 0 top left, else bottom left
    int firstLineAlignment;                      // 1: the anchor is the first line's bottom left; 0: its top left
    GLfloat vtx[KxGLSLBitmapFontBatch * 3 * 3];  // anchor of every vertex of the batch
    GLfloat texCoord[KxGLSLBitmapFontBatch * 3 * 2];
    GLfloat texCoordRange[KxGLSLBitmapFontBatch * 3 * 4];  // the glyph's cell: s min, s max, t min, t max
    GLfloat pixelOffset[KxGLSLBitmapFontBatch * 3 * 2];    // from the anchor, in pixels
    GLuint programIdent, vertexShaderIdent, fragmentShaderIdent;
    GLint uniformViewportWidPos, uniformViewportHeiPos, uniformWindowCoordPos, uniformProjectionPos;
    GLint uniformModelViewPos, uniformColorPos, uniformTexturePos, uniformViewportOriginPos;
    GLint attribVertexPos, attribPixelOffsetPos, attribTexCoordPos, attribTexCoordRangePos;
    GLuint atlasTextureIdent;
};

// Compiles the program (printing the compile and link logs and the locations), builds the
// atlas of the 12 by 16 font and sets the uniforms; null only without memory.
KxGLSLBitmapFontRenderer *KxGLSLCreateBitmapFontRenderer(void);
void KxGLSLDeleteBitmapFontRenderer(KxGLSLBitmapFontRenderer *renderer);  // program, shaders, atlas, record

GLuint KxGLSLUseBitmapFontRenderer(KxGLSLBitmapFontRenderer *renderer);   // the program in use before
void KxGLSLEndUseBitmapFontRenderer(KxGLSLBitmapFontRenderer *renderer);  // the program in use stays

// Font: the built-in font for the height (the width is not used); the atlas is rebuilt only
// when that font's cell differs from the current one.
void KxGLSLBitmapFontRendererRequestFontSize(KxGLSLBitmapFontRenderer *renderer, int width, int height);
int KxGLSLGetBitmapFontRendererFontWidth(const KxGLSLBitmapFontRenderer *renderer);
int KxGLSLGetBitmapFontRendererFontHeight(const KxGLSLBitmapFontRenderer *renderer);

// Uniforms
void KxGLSLSetBitmapFontRendererColor4ub(KxGLSLBitmapFontRenderer *renderer, GLubyte r, GLubyte g, GLubyte b, GLubyte a);
void KxGLSLSetBitmapFontRendererColor3ub(KxGLSLBitmapFontRenderer *renderer, GLubyte r, GLubyte g, GLubyte b);  // alpha 1
void KxGLSLSetBitmapFontRendererColor4f(KxGLSLBitmapFontRenderer *renderer, GLfloat r, GLfloat g, GLfloat b, GLfloat a);
void KxGLSLSetBitmapFontRendererColor3f(KxGLSLBitmapFontRenderer *renderer, GLfloat r, GLfloat g, GLfloat b);  // alpha 1
void KxGLSLSetBitmapFontRendererViewportSize(KxGLSLBitmapFontRenderer *renderer, int width, int height);       // sent when changed
void KxGLSLSetBitmapFontRendererViewportOrigin(KxGLSLBitmapFontRenderer *renderer, int origin);                // sent when changed
void KxGLSLSetBitmapFontRendererFirstLineAlignment(KxGLSLBitmapFontRenderer *renderer, int alignment);         // for the next string
void KxGLSLSetBitmapFontRendererModelViewfv(KxGLSLBitmapFontRenderer *renderer, const GLfloat m[16]);          // column order
void KxGLSLSetBitmapFontRendererProjectionfv(KxGLSLBitmapFontRenderer *renderer, const GLfloat m[16]);

// Strings: line feeds start a line one font height lower, tabs advance four cells, bytes
// outside '!' to '~' advance one cell and draw nothing. Binds the atlas to unit 0.
void KxGLSLRenderBitmapFontString2D(KxGLSLBitmapFontRenderer *renderer, int x, int y, const char *text);  // at a window pixel
void KxGLSLRenderBitmapFontString3D(KxGLSLBitmapFontRenderer *renderer, const char *text, GLfloat x, GLfloat y, GLfloat z);

// The shared renderer of the OpenGL context
void KxGLSLCreateSharedBitmapFontRenderer(void);                 // when none exists
void KxGLSLSharedBitmapFontRendererLost(void);                   // forgets it without OpenGL calls (context lost)
void KxGLSLDeleteSharedBitmapFontRenderer(void);                 // deletes it in its context and forgets it
KxGLSLBitmapFontRenderer *KxGLSLSharedBitmapFontRenderer(void);  // null before creation

#endif
