#ifndef KX_RENDER_KXGLSLBITMAPRENDERER_H
#define KX_RENDER_KXGLSLBITMAPRENDERER_H

#include <cstdint>
#include <vector>

#include "render/kxgl.h"

// The bitmap renderer: puts an RGBA picture or a texture on the screen at a window point
// (pixels, y down from the top of the viewport) with an alignment. Horizontal alignment 1
// centres (2·(width/2) pixels), 2 puts the point at the right edge, others at the left;
// vertical alignment 1 centres, 2 puts the point at the bottom edge, others (0 too) at the
// top. Texels whose alpha is at most 0.01 leave the screen untouched; the others are
// written unchanged. Used between KxGLSLUseBitmapRenderer and KxGLSLEndUseBitmapRenderer.
// A small RGBA picture keeps a texture of its own among the last few drawn, found by its
// size and bytes, so that the same picture drawn every frame (a dialog's text) is uploaded
// once rather than every time. Thread that owns the OpenGL context only.

struct KxGLSLBitmapRenderer {
    // A small picture held in a texture of its own.
    struct HeldPicture {
        GLuint texture = 0;                  // made on first use; 0 before
        unsigned int width = 0, height = 0;  // pixels
        uint64_t hash = 0;                   // of the bytes, to pass over most others quickly
        uint64_t lastUse = 0;                // the renderer's use count when last drawn
        std::vector<unsigned char> rgba;     // width·height·4 bytes that the texture holds
    };
    static constexpr int maxHeldPicture = 32;                   // pictures held at most; the least lately drawn gives way
    static constexpr unsigned int maxHeldPictureBytes = 65536;  // larger pictures go through textureIdent, never held

    int inUse;
    GLuint programIdent, vertexShaderIdent, fragmentShaderIdent;
    GLuint textureIdent;  // reserved at creation for the pictures too large to hold
    std::vector<HeldPicture> heldPicture;
    uint64_t useCount;  // pictures drawn through the held ones
    GLint uniformProjectionPos, uniformModelViewPos, uniformViewportWidthPos, uniformViewportHeightPos;
    GLint uniformTexturePos, uniformTransformationTypePos, uniformViewportOriginPos, uniformAlphaCutOffPos;
    GLint attribVertexPos, attribOffsetPos, attribTexCoordPos;
};

KxGLSLBitmapRenderer *KxGLSLCreateBitmapRenderer(void);  // null without memory
void KxGLSLDeleteBitmapRenderer(KxGLSLBitmapRenderer *renderer);
void KxGLSLForgetBitmapRenderer(KxGLSLBitmapRenderer *renderer);  // frees the record without any OpenGL call

GLuint KxGLSLUseBitmapRenderer(KxGLSLBitmapRenderer *renderer);   // the program in use before; null only reports it
void KxGLSLEndUseBitmapRenderer(KxGLSLBitmapRenderer *renderer);  // null ignored

// Width·height RGBA bytes, the first row drawn at the bottom; the active unit and unit 0's
// texture are left as they were.
void KxGLSLRenderRGBABitmap2D(KxGLSLBitmapRenderer *renderer, int x, int y, int hAlign, int vAlign, unsigned int width, unsigned int height,
                              const unsigned char *rgba);
void KxGLSLRenderTexture2D(KxGLSLBitmapRenderer *renderer, int x, int y, int hAlign, int vAlign, unsigned int width, unsigned int height,
                           GLuint texture);  // binds it to unit 0; first row at the bottom
void KxGLSLRenderTexture2DInverted(KxGLSLBitmapRenderer *renderer, int x, int y, int hAlign, int vAlign, unsigned int width, unsigned int height,
                                   GLuint texture);  // first row at the top
void KxGLSLRenderBoundTexture2D(KxGLSLBitmapRenderer *renderer, int x, int y, int hAlign, int vAlign, unsigned int width, unsigned int height,
                                int textureUnit);  // the texture already bound to that unit

#endif
